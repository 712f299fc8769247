#pragma once
#include "platform/math/Color.h"

// How one stage looks: the colour behind the field and the turn of hue its blocks take. The
// turn keeps each block colour's brightness (Rec. 601 luma) and saturation and moves only its
// hue, so the kinds stay apart from each other and a rule that tells blocks apart by
// brightness still holds in every stage.
struct StageLook {
  Color background{0.19f, 0.30f, 0.47f, 1};
  float hueShift = 0;  // degrees round the colour wheel

  // base with its hue turned by hueShift at its own brightness, alpha kept.
  [[nodiscard]] Color tinted(Color base) const;
  [[nodiscard]] static float luma(Color c);
};
