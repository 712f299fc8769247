#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/VideoPlayer.h"

class Animator;
class UIButton;

// The panel that advertises two other apps with a short clip each. It sits on an object
// that stays active; anim's object is the visible panel, which show() activates and the end
// of "hide" deactivates. The end of "show" starts a clip of one of the two apps, drawn at
// random from the game's random source; a tap on it opens that app's store link through the
// link opener (an https: link only); the close button hides the panel.
// On its first frame, when showOnFirstFrame is set, the panel shows itself; with a
// configUrl it first fetches that JSON document (on a reachable network) and obeys its
// "willShow" flag, and any other outcome (no network, an error, a time-out, a document
// without the flag) leaves the default: it shows.
class CrossPromotionVideo : public Component {
 public:
  Ref<Animator> anim;
  Ref<VideoPlayer> vid;
  Ref<UIButton> vidButton;
  Ref<UIButton> closeButton;
  VideoClip firstAppClip;
  VideoClip secondAppClip;
  std::string link;  // the store link of the app whose clip plays; empty until one is chosen
  std::string firstAppLink;
  std::string secondAppLink;
  bool showOnFirstFrame = true;
  std::string configUrl;  // empty: no fetch
  double configTimeoutSeconds = 4;

  void awake() override;
  void start() override;

  void show();
  void hide();
  void startVid();
  void showDeveloperPage();
  void getConfigCallback(const nlohmann::json& result);

  [[nodiscard]] bool isShowing() const { return m_showing; }
  // True while the first frame's fetch is out.
  [[nodiscard]] bool isAskingConfig() const { return m_asking; }

 private:
  void bindButtons();
  void onConfig(const nlohmann::json& result);
  void doneHide();

  bool m_showing = false;
  bool m_asking = false;
  bool m_bound = false;
};
