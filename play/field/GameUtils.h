#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Vector.h"

class SceneObject;

// The game's shared static helpers: saving and loading the player record, and turning tick
// counts and seconds into numbers and texts. Main thread only.
class GameUtils {
 public:
  // The save file and the shared record's save and load; see RecordStore.
  [[nodiscard]] static std::string savePath();
  static void saveGame();
  static void loadGame();

  // pTicks / 10 000 000 (100 ns ticks to seconds), truncated toward zero.
  [[nodiscard]] static int64_t ticksToSeconds(int64_t pTicks);
  // "m:ss" of pValue seconds, truncated; minutes unpadded.
  [[nodiscard]] static std::string floatToMinSec(float pValue);
  // "h:mm:ss" of pValue seconds, truncated; hours unpadded.
  [[nodiscard]] static std::string floatToHourMinSec(float pValue);

  // Where the ray from the main camera through screenPosition (pixels) meets the plane
  // z = const, also behind the camera; the ray's origin when it runs parallel to it.
  [[nodiscard]] static Vec3 GetWorldPositionOnPlane(Vec3 screenPosition, float z);
  // Gives transform the world scale globalScale whatever its parents' scales.
  static void SetGlobalScale(SceneObject& transform, Vec3 globalScale);
};
