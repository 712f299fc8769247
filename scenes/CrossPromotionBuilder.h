#pragma once

class CrossPromotionVideo;
class GameContent;
class Scene;

// The cross-promotion panel on a canvas of its own above the other screens: a title, the
// clip (tap it for the app's store page) and a close button, with the two shipped clips and
// the promoted apps' links and the configuration address from the content's "links".
class CrossPromotionBuilder {
 public:
  // Object names found by tests and the bot.
  static constexpr const char* kPanel = "CrossPromotion";
  static constexpr const char* kScreen = "CrossPromotionScreen";
  static constexpr const char* kVideo = "Video";
  static constexpr const char* kClose = "Close";
  static constexpr const char* kFirstClip = "clips/first_app.bwv";
  static constexpr const char* kSecondClip = "clips/second_app.bwv";
  static constexpr int kScreenOrder = 35;
  static constexpr float kConfigTimeoutSeconds = 4;

  // showOnFirstFrame: the panel asks the configuration and shows itself (the menu's);
  // otherwise it waits for show(). A clip that cannot be read is logged, naming the file,
  // and the panel plays nothing in its place.
  static CrossPromotionVideo& build(Scene& scene, const GameContent& content,
                                    bool showOnFirstFrame);
  // The game scene's: the panel, opened by the play field's MORE GAMES button (replacing
  // that button's direct store link), and the rating prompt's store link. After the play
  // field's effects and the result screens are built: both are found by name.
  static void buildForGame(Scene& scene, const GameContent& content);
};
