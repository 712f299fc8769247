/*
 * Plays a timed placeholder advertisement and reports how it ended through one callback. open()
 * stores the callback and the length before build() creates the canvas, because the countdown text
 * and the progress bar read them at once. update() then runs the clock down. The end of the clock,
 * the skip button and the object's destruction each try to take m_close; the first one empties it,
 * so the others find nothing to report.
 */
#include "platform/services/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr Color kShade{0.02f, 0.02f, 0.05f, 0.94f};
constexpr Color kScreen{0.12f, 0.18f, 0.36f, 1};
constexpr Color kButton{0.35f, 0.35f, 0.4f, 1};
constexpr Color kProgress{0.95f, 0.75f, 0.2f, 1};
constexpr Vec2 kProgressSize{860, 16};

// A centred rectangle of size canvas units at offset from its parent's centre.
RectTransform& place(SceneObject& o, Vec2 size, Vec2 offset) {
  RectTransform& r = o.addComponent<RectTransform>();
  r.sizeDelta = size;
  r.anchoredPosition = offset;
  return r;
}

UILabel& addLabel(Scene& scene, SceneObject& parent, const std::string& name, std::string text,
                  Vec2 size, Vec2 offset, float fontSize) {
  SceneObject& o = scene.createObject(name, &parent);
  place(o, size, offset);
  UILabel& label = o.addComponent<UILabel>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.overflow = UILabel::Overflow::Shrink;
  return label;
}
}  // namespace

AdOverlay& AdOverlay::open(Scene& scene, const std::string& /*placement*/, double seconds,
                           std::function<void(ShowResult)> close) {
  SceneObject& root = scene.createObject(kObjectName);
  AdOverlay& overlay = root.addComponent<AdOverlay>();
  overlay.m_close = std::move(close);
  overlay.m_length = seconds;
  overlay.m_remaining = seconds;
  overlay.build();
  return overlay;
}

StandInAdService::Presenter AdOverlay::presenter() {
  return [](const std::string& placement, double seconds, std::function<void(ShowResult)> close) {
    // With no scene, close runs at once, before the presenter returns.
    if (!Engine::exists() || !Engine::current().hasActiveScene()) {
      close(ShowResult::Failed);
      return;
    }
    (void)open(Engine::current().scene(), placement, seconds, std::move(close));
  };
}

void AdOverlay::build() {
  Scene& s = scene();
  SceneObject& root = sceneObject();
  root.addComponent<Canvas>().setSortingOrder(kSortingOrder);

  // The shade is a raycast target over the whole screen: nothing behind it is touched.
  SceneObject& shade = s.createObject("Shade", &root);
  shade.addComponent<RectTransform>().stretch();
  shade.addComponent<UIImage>().color = kShade;

  SceneObject& video = s.createObject("Video", &root);
  place(video, {900, 560}, {0, 200});
  video.addComponent<UIImage>().color = kScreen;
  addLabel(s, video, "Title", "ADVERTISEMENT", {820, 120}, {0, 60}, 64);
  addLabel(s, video, "Text", "Watch to the end for your reward", {820, 80}, {0, -70}, 40);
  SceneObject& progress = s.createObject("Progress", &video);
  // The bar's left edge sits at -430, half its full 860 units, so a full bar is centred under the
  // text.
  RectTransform& bar = place(progress, kProgressSize, {-kProgressSize.x / 2, -250});
  bar.pivot = {0, 0.5f};  // grows to the right
  progress.addComponent<UIImage>().color = kProgress;
  m_progress = bar;
  showProgress();

  m_countdown = addLabel(s, root, "Countdown", countdownText(), {900, 100}, {0, -200}, 52);

  SceneObject& skipObject = s.createObject("Skip", &root);
  place(skipObject, {360, 130}, {0, -420});
  skipObject.addComponent<UIImage>().color = kButton;
  UIButton& skipButton = skipObject.addComponent<UIButton>();
  addLabel(s, skipObject, "Label", "Skip", {320, 110}, {0, 0}, 52);
  // The listener holds a Ref instead of a bare this, so a click that arrives after the overlay is
  // gone does nothing.
  Ref<AdOverlay> self(this);
  skipButton.onClick.addListener([self] {
    if (self) self->skip();
  });
}

std::string AdOverlay::countdownText() const {
  // Rounded up, so 4.2 seconds left reads "5 s" and 0 shows only once the time is up.
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(m_remaining))) + " s";
}

void AdOverlay::showProgress() {
  if (!m_progress) return;
  // A length of zero counts as fully played, which avoids dividing by it. With 7.5 of 30 seconds
  // left, played is 0.75 and the bar is 645 units wide.
  const double played = m_length > 0 ? 1 - m_remaining / m_length : 1;
  m_progress->sizeDelta.x = kProgressSize.x * static_cast<float>(played);
}

void AdOverlay::update() {
  // An empty m_close means the result has been handed over, so the clock stops.
  if (!m_close) return;
  m_remaining = std::max(0.0, m_remaining - Time::unscaledDeltaTime());
  if (m_countdown) m_countdown->text = countdownText();
  showProgress();
  if (m_remaining <= 0) finish(ShowResult::Finished);
}

void AdOverlay::finish(ShowResult result) {
  if (!m_close) return;
  // Taken out before destroy(), so that onDestroy() finds it empty and does not report Skipped on
  // top of this result. The callback runs last, from a local that does not depend on the overlay's
  // members.
  auto close = std::exchange(m_close, {});
  sceneObject().destroy();
  close(result);
}

// Already on its way out: report without destroying again.
void AdOverlay::onDestroy() {
  if (auto close = std::exchange(m_close, {})) close(ShowResult::Skipped);
}
