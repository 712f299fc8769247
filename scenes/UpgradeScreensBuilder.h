#pragma once

#include "platform/math/Vector.h"

class LevelUpItem;
class ScrollListBehavior;
class Scene;
class SceneObject;
class SkillContent;
struct SkillRowContent;

// The skill and upgrade screens of the game scene, on their own canvases above the in-play
// overlay: the after-victory skill panel with one level-up row per skill, the upgrade menu of
// the three counter rows, the overdrive dialog, the feature-unlocked banner, and two buttons
// that open the panel and the menu. Prices, caps and feature names are copied from content.
class UpgradeScreensBuilder {
 public:
  // The screens' object names, and the names of the buttons on them that are found by name.
  static constexpr const char* kUnlockedSkillPanel = "UnlockedSkillPanel";
  static constexpr const char* kUpgradeMenu = "UpgradeMenu";
  static constexpr const char* kDialogOverdrive = "DialogOverdrive";
  static constexpr const char* kUnlockPanel = "UnlockPanel";
  static constexpr const char* kBuy = "Buy";            // on every level-up and counter row
  static constexpr const char* kOk = "OK";              // the banner's close, the dialog's gold
  static constexpr const char* kCancel = "Cancel";      // the overdrive dialog
  static constexpr const char* kRowList = "RowList";    // a scrolling list of skill rows
  static constexpr const char* kScrollUp = "ScrollUp";  // its arrows
  static constexpr const char* kScrollDown = "ScrollDown";
  static void build(Scene& scene, const SkillContent& content);
  // One level-up row (name, level, and a buy button showing the price) under parent, sized
  // by the parent's GridLayout; the result screens use it for their rows too.
  static LevelUpItem& buildLevelUpItem(Scene& scene, SceneObject& parent, const SkillRowContent& c);
  // One row per skill in a list that shows visibleRows at a time and scrolls, with its arrows
  // to the right, centred at pos on parent (object kRowList); returns the list.
  static ScrollListBehavior& buildRowList(Scene& scene, SceneObject& parent, Vec2 pos,
                                          int visibleRows, const SkillContent& content);
  // The width and height of a row list of that many visible rows.
  [[nodiscard]] static Vec2 rowListSize(int visibleRows);

 private:
  // The screens go on canvas, the buttons that open them on buttons (drawn below them).
  static void buildSkillPanel(Scene& scene, SceneObject& canvas, SceneObject& buttons,
                              const SkillContent& content);
  static void buildUpgradeMenu(Scene& scene, SceneObject& canvas, SceneObject& buttons,
                               const SkillContent& content);
  static void buildOverdriveDialog(Scene& scene, SceneObject& canvas);
  static void buildUnlockBanner(Scene& scene, SceneObject& canvas, const SkillContent& content);
};
