#pragma once

class GameMonitor;
class Scene;

// The pad of the game scene: body and collider tagged "Pad", the two gun children, the
// clone counter label and the world-space energy slider above it, the energy glow.
class GamePadBuilder {
 public:
  static void build(Scene& scene, GameMonitor& gm);
};
