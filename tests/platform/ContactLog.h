#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

struct Contact;

// Records every contact its object begins, with whether the world was still locked then
// and whether the contact named this object's own collider.
class ContactLog : public Component {
 public:
  struct Hit {
    std::string other;
    Vec2 point;
    Vec2 normal;
    bool worldLocked = false;
    bool ownColliderIsMine = false;
  };

  void onContactBegin(const Contact& c) override;

  std::vector<Hit> hits;
};
