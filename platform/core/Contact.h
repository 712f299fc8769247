#pragma once
#include "platform/math/Vector.h"

class SceneObject;
class Collider2D;

// A contact-begin event as one side sees it. The pointers are valid for the
// duration of the onContactBegin call only; keep a Ref to hold on to them.
struct Contact {
  SceneObject* other = nullptr;         // the object touched
  Collider2D* otherCollider = nullptr;  // its collider
  Collider2D* ownCollider = nullptr;    // our collider that touched it
  Vec2 point;                           // world-space contact point
  Vec2 normal;                          // world-space normal, pointing from other toward us
};
