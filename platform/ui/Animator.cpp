/*
 * Turns elapsed time into poses and event calls for one state at a time. play() picks the state,
 * looks up one target per track and applies the first pose; advance() then adds time, applies the
 * new pose and only afterwards calls the handlers, so they see the object already moved. Handlers
 * may call back into play(), stop() or addState(), so m_generation is compared after each one to
 * tell whether the pass being worked on is still the current one.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/AnimatorSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGraphic.h"

namespace {
// Frame times summed in floating point land a hair short of round lengths.
constexpr double kTimeSlack = 1e-5;
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

void Animator::awake() {
  scene().system<AnimatorSystem>().add(*this);
}

void Animator::addState(AnimationClip c) {
  for (size_t i = 0; i < m_states.size(); ++i) {
    if (m_states[i].name() != c.name()) continue;
    // The targets match the old clip's tracks one to one, so a playing state cannot be swapped in
    // place.
    if (static_cast<int>(i) == m_current) stop();
    m_states[i] = std::move(c);
    return;
  }
  m_states.push_back(std::move(c));
}

void Animator::addShowHide(float seconds, std::string showEvent, std::string hideEvent) {
  addState(AnimationClip::popIn("show", seconds, std::move(showEvent)));
  addState(AnimationClip::popOut("hide", seconds, std::move(hideEvent)));
}

bool Animator::play(std::string_view state) {
  for (size_t i = 0; i < m_states.size(); ++i) {
    if (m_states[i].name() != state) continue;
    // Counted even when the same state restarts, so a handler that replays its own state still
    // ends the old pass.
    ++m_generation;
    m_current = static_cast<int>(i);
    m_time = 0;
    m_nextEvent = 0;
    m_finished = false;
    // applyPose() indexes m_targets by track, so the targets come first. Events at time 0 wait for
    // the first advance().
    resolveTargets();
    applyPose(0);
    return true;
  }
  Log::info("Animator on \"{}\": no state named \"{}\"", sceneObject().name(), state);
  return false;
}

void Animator::stop() {
  ++m_generation;
  m_current = -1;
  m_time = 0;
  m_targets.clear();
}

void Animator::on(const std::string& eventName, std::function<void()> handler) {
  m_handlers[eventName] = std::move(handler);
}

void Animator::bindCustom(const std::string& name, std::function<void(float)> setter) {
  m_custom[name] = std::move(setter);
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return m_current >= 0 ? clip().name() : kNone;
}

void Animator::resolveTargets() {
  m_targets.clear();
  // Children are looked up once per play(); one added later is not animated until the state is
  // played again.
  for (const AnimationClip::Track& t : clip().tracks()) {
    m_targets.emplace_back(t.path.empty() ? &sceneObject() : sceneObject().findChild(t.path));
  }
}

void Animator::advance(float seconds) {
  const double step = static_cast<double>(seconds) * speed;
  // A zero, negative or NaN step leaves the state where it is, so playback never runs backwards.
  if (m_current < 0 || m_finished || !(step > 0)) return;
  const uint64_t generation = m_generation;
  double now = m_time + step;
  const double len = clip().length();
  // A long step plays the cycles it crosses: with length 0.5, time 0.4 and step 0.8, now goes 1.2,
  // 0.7, 0.2 and the end is reached twice.
  for (int loops = 0; clip().loop() && len > 0 && now >= len - kTimeSlack; ++loops) {
    // Each cycle ends on its last pose and fires its remaining events, then starts over.
    m_time = len;
    applyPose(static_cast<float>(len));
    if (!fireDue(len) || generation != m_generation) return;
    m_nextEvent = 0;
    now = loops < kMaxLoopsPerStep ? now - len : 0;
  }
  if (!clip().loop() && now >= len - kTimeSlack) {
    now = len;
    // Set before the events fire, so an end handler sees isPlaying() false and its own play() can
    // clear the flag again.
    m_finished = true;
  }
  m_time = now;
  applyPose(static_cast<float>(now));
  fireDue(now);
}

bool Animator::fireDue(double t) {
  const std::vector<AnimationClip::Event>& events = clip().events();
  // Names are copied before any handler runs, since a handler's addState() can replace the clip or
  // move m_states, leaving events dangling.
  std::vector<std::string> due;
  while (m_nextEvent < events.size() && events[m_nextEvent].time <= t + kTimeSlack) {
    due.push_back(events[m_nextEvent++].name);
  }
  const uint64_t generation = m_generation;
  for (const std::string& name : due) {
    auto it = m_handlers.find(name);
    if (it == m_handlers.end()) {
      if (m_reportedUnbound.insert(name).second) {
        Log::info("Animator on \"{}\": event \"{}\" has no handler", sceneObject().name(), name);
      }
      continue;
    }
    // Copy: the handler may rebind itself.
    const std::function<void()> handler = it->second;
    handler();
    if (generation != m_generation) return false;
  }
  return true;
}

void Animator::applyPose(float t) {
  const std::vector<AnimationClip::Track>& tracks = clip().tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    // Targets destroyed since play() are skipped.
    if (SceneObject* target = m_targets[i].get()) apply(*target, tracks[i], tracks[i].evaluate(t));
  }
}

void Animator::apply(SceneObject& target, const AnimationClip::Track& track, float v) {
  if (track.property == AnimationClip::Property::Alpha) {
    applyAlpha(target, v);
    return;
  }
  if (track.property == AnimationClip::Property::Custom) {
    if (auto it = m_custom.find(track.customName); it != m_custom.end()) it->second(v);
    return;
  }
  Transform& tf = target.transform();
  RectTransform* rect = target.getComponent<RectTransform>();
  switch (track.property) {
    case AnimationClip::Property::Scale:
      tf.localScale.x = tf.localScale.y = v;
      break;
    case AnimationClip::Property::ScaleX:
      tf.localScale.x = v;
      break;
    case AnimationClip::Property::ScaleY:
      tf.localScale.y = v;
      break;
    case AnimationClip::Property::PositionX:
      (rect ? rect->anchoredPosition.x : tf.localPosition.x) = v;
      break;
    case AnimationClip::Property::PositionY:
      (rect ? rect->anchoredPosition.y : tf.localPosition.y) = v;
      break;
    case AnimationClip::Property::RotationZ:
      tf.localEulerAngles.z = v;
      break;
    case AnimationClip::Property::Alpha:
    case AnimationClip::Property::Custom:
      break;
  }
}

void Animator::applyAlpha(SceneObject& target, float v) {
  const RectTransform* r = target.getComponent<RectTransform>();
  // Alpha has no effect on a target without a RectTransform. When there is a group, it takes the
  // value and the graphics keep their own alpha.
  if (!r) return;
  if (CanvasGroup* g = r->group()) {
    g->alpha = v;
    return;
  }
  for (UIGraphic* graphic : r->graphics()) graphic->setAlpha(v);
}
