/*
 * Runs a promotional panel as a chain of events: start() shows it at once or after a fetch, show()
 * wires the buttons and plays the opening animation, and the animation's end picks and starts a
 * clip. Hiding is also split in two and ends by stopping the clip. With no animator the second
 * halves are called directly, so the chain still completes.
 */
#include "services/CrossPromotionVideo.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UIButton.h"
#include "services/JsonRequest.h"

void CrossPromotionVideo::awake() {
  if (Animator* a = anim.get()) {
    // These events carry show() and hide() on to their second halves; without them no clip would
    // start and the panel object would stay active.
    a->on("doneShow", *this, &CrossPromotionVideo::startVid);
    a->on("doneHide", *this, &CrossPromotionVideo::doneHide);
    a->sceneObject().setActive(false);
  }
}

void CrossPromotionVideo::start() {
  if (!showOnFirstFrame) return;
  if (configUrl.empty()) {
    show();
    return;
  }
  if (!Services::network().isReachable()) {
    Log::write("Cross promotion: no network; the panel shows without its configuration");
    show();
    return;
  }
  m_asking = true;
  // The callbacks may run after the panel is gone, so they test a Ref before using it.
  const Ref<CrossPromotionVideo> self = *this;
  startTask(JsonRequest::GetJSONRequest(
      "Cross promotion", configUrl,
      [self](const nlohmann::json& result) {
        if (self) self->onConfig(result);
      },
      [self](const std::string&) {
        if (!self) return;
        self->m_asking = false;
        self->show();
      },
      configTimeoutSeconds));
}

void CrossPromotionVideo::onConfig(const nlohmann::json& result) {
  m_asking = false;
  // The order matters: the const operator[] needs the key to exist. {"willShow": false} keeps the
  // panel hidden, while {"willShow": "no"} is not a boolean and shows it.
  if (result.is_object() && result.contains("willShow") && result["willShow"].is_boolean()) {
    getConfigCallback(result);
    return;
  }
  Log::write("Cross promotion: the configuration has no \"willShow\" flag; the panel shows");
  show();
}

void CrossPromotionVideo::show() {
  m_showing = true;
  // Bound once: appending them at every show would open a link twice after a second show.
  bindButtons();
  if (Animator* a = anim.get()) {
    a->sceneObject().setActive(true);
    a->play("show");
  } else {
    startVid();
  }
}

void CrossPromotionVideo::bindButtons() {
  if (m_bound) return;
  m_bound = true;
  const Ref<CrossPromotionVideo> self = *this;
  if (UIButton* close = closeButton.get()) {
    close->onClick.addListener([self] {
      if (self) self->hide();
    });
  }
  if (UIButton* video = vidButton.get()) {
    video->onClick.addListener([self] {
      if (self) self->showDeveloperPage();
    });
  }
}

void CrossPromotionVideo::hide() {
  m_showing = false;
  if (Animator* a = anim.get()) {
    a->play("hide");
  } else {
    doneHide();
  }
}

void CrossPromotionVideo::doneHide() {
  if (VideoPlayer* v = vid.get()) v->stop();
  if (Animator* a = anim.get()) a->sceneObject().setActive(false);
}

void CrossPromotionVideo::startVid() {
  const bool first = Random::range(0, 100) < 50;
  // Link and clip come from the same draw, so a tap opens the app being advertised.
  link = first ? firstAppLink : secondAppLink;
  if (VideoPlayer* v = vid.get()) {
    v->setClip(first ? firstAppClip : secondAppClip);
    v->play();
  }
}

void CrossPromotionVideo::showDeveloperPage() {
  // A tap before any clip was chosen has no app to open.
  if (link.empty()) return;
  if (!Services::linkOpener().openURL(link))
    Log::info("Cross promotion: the store link of {} bytes was not opened", link.size());
}

void CrossPromotionVideo::getConfigCallback(const nlohmann::json& result) {
  // Checked again because this method is public; find() on a non-object returns end().
  const auto flag = result.find("willShow");
  if (flag != result.end() && flag->is_boolean() && flag->get<bool>()) show();
}
