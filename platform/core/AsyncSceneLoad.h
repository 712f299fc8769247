#pragma once

// Progress of a background scene load. Progress climbs to 0.9 while the scene is
// built off-screen; it holds there until allowSceneActivation is set, then the new
// scene replaces the current one at the end of a frame and progress reads 1.
struct AsyncSceneLoad {
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};
