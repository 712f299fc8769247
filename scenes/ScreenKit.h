#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/ui/UILabel.h"

class Scene;
class SceneObject;
class UIButton;
class UIImage;

// The pieces the level screens are made of, on the 1080 x 1920 reference canvas: anchored
// rectangles, labels, images, captioned buttons and screens (a dimmed backdrop over the
// whole canvas with a panel on it). Positions are canvas units from the anchor.
class ScreenKit {
 public:
  static constexpr Color kPanel{0.09f, 0.11f, 0.18f, 0.97f};
  static constexpr Color kBackdrop{0, 0, 0, 0.55f};
  static constexpr Color kGo{0.26f, 0.62f, 0.36f, 1};
  static constexpr Color kBack{0.62f, 0.26f, 0.28f, 1};
  static constexpr Color kNeutral{0.25f, 0.3f, 0.45f, 1};
  static constexpr Color kGold{0.95f, 0.75f, 0.25f, 1};
  // The name of a plain closing button (the item grid's, the skill panel's, the upgrade menu's).
  static constexpr const char* kClose = "Close";

  static SceneObject& rect(Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos,
                           Vec2 size, Vec2 anchor = {0.5f, 0.5f});
  static UILabel& label(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos,
                        Vec2 size, float fontSize, const std::string& text = {},
                        UILabel::Alignment align = UILabel::Alignment::MiddleCenter);
  static UIImage& image(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos,
                        Vec2 size, Color color);
  // A coloured button with a caption label ("Caption"); the pad stops following the pointer
  // while the pointer is over it.
  static UIButton& button(Scene& scene, SceneObject& parent, const std::string& name, Vec2 pos,
                          Vec2 size, Color color, const std::string& caption,
                          std::function<void()> onClick);
  // A full-canvas root holding a backdrop that catches the pointer and a centred panel;
  // returns the root. The panel is its child "Panel".
  static SceneObject& screen(Scene& scene, SceneObject& canvas, const std::string& name,
                             Vec2 panelSize);
  [[nodiscard]] static SceneObject& panelOf(SceneObject& screen);
  // A canvas of its own above the in-play overlay.
  static SceneObject& canvas(Scene& scene, const std::string& name, int sortingOrder);
};
