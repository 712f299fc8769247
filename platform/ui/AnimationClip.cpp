/*
 * Builds keyframe data and samples it. Each adding method checks the time first, so a rejected key
 * leaves no empty track behind, then inserts in sorted position and returns the clip for chaining.
 * That ordering lets evaluate() search by bisection and lets a player walk the events with a
 * single index.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

float AnimationClip::Track::evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Here t lies strictly between the first and last key times, so hi has a key before it. With
  // keys (0, 0) and (0.5, 2), t = 0.125 gives u = 0.25 and the value 0.5.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float x, const Key& k) { return x < k.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float u = span > 0 ? (t - lo->time) / span : 1;
  return lo->value + (hi->value - lo->value) * u;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : m_name(std::move(name)), m_length(length), m_loop(loop) {
  // The negated test also catches NaN, for which length < 0 would be false.
  if (!(length >= 0)) {
    throw std::invalid_argument("animation state \"" + m_name +
                                "\": length must be 0 or more seconds");
  }
}

void AnimationClip::checkTime(float time) const {
  if (!(time >= 0 && time <= m_length)) {
    throw std::invalid_argument("animation state \"" + m_name + "\": time " + std::to_string(time) +
                                " is outside 0.." + std::to_string(m_length));
  }
}

// The reference is good only until another track is added, since growing m_tracks can move its
// elements; callers use it at once.
AnimationClip::Track& AnimationClip::trackFor(Property property, const std::string& path,
                                              const std::string& customName) {
  for (Track& t : m_tracks) {
    if (t.property == property && t.path == path && t.customName == customName) return t;
  }
  m_tracks.push_back({property, path, customName, {}});
  return m_tracks.back();
}

void AnimationClip::insertKey(std::vector<Key>& keys, float time, float value) {
  // A key at an existing time goes after the older one, which makes a jump: keys (0, 0), (0.5, 0),
  // (0.5, 1) read 1 at 0.5.
  auto at = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float x, const Key& k) { return x < k.time; });
  keys.insert(at, {time, value});
}

AnimationClip& AnimationClip::key(Property property, float time, float value,
                                  const std::string& path) {
  checkTime(time);
  insertKey(trackFor(property, path, {}).keys, time, value);
  return *this;
}

AnimationClip& AnimationClip::customKey(const std::string& customName, float time, float value) {
  checkTime(time);
  insertKey(trackFor(Property::Custom, {}, customName).keys, time, value);
  return *this;
}

AnimationClip& AnimationClip::event(float time, std::string name) {
  checkTime(time);
  // Events at the same time keep the order they were added in.
  auto at = std::upper_bound(m_events.begin(), m_events.end(), time,
                             [](float x, const Event& e) { return x < e.time; });
  m_events.insert(at, {time, std::move(name)});
  return *this;
}

AnimationClip AnimationClip::popIn(std::string name, float seconds, std::string endEvent) {
  AnimationClip c(std::move(name), seconds);
  // With seconds = 0.25 the scale peaks at 0.175 and alpha is full at 0.125.
  c.key(Property::Scale, 0, 0).key(Property::Scale, seconds * 0.7f, 1.1f);
  c.key(Property::Scale, seconds, 1)
      .key(Property::Alpha, 0, 0)
      .key(Property::Alpha, seconds * 0.5f, 1);
  if (!endEvent.empty()) c.endEvent(std::move(endEvent));
  return c;
}

AnimationClip AnimationClip::popOut(std::string name, float seconds, std::string endEvent) {
  AnimationClip c(std::move(name), seconds);
  // Alpha holds 1 until its first key at the halfway point: with seconds = 0.25 the swell peaks at
  // 0.075 and fading starts at 0.125.
  c.key(Property::Scale, 0, 1).key(Property::Scale, seconds * 0.3f, 1.1f);
  c.key(Property::Scale, seconds, 0)
      .key(Property::Alpha, seconds * 0.5f, 1)
      .key(Property::Alpha, seconds, 0);
  if (!endEvent.empty()) c.endEvent(std::move(endEvent));
  return c;
}

AnimationClip AnimationClip::fadeIn(std::string name, float seconds, std::string endEvent) {
  AnimationClip c(std::move(name), seconds);
  c.key(Property::Alpha, 0, 0).key(Property::Alpha, seconds, 1);
  if (!endEvent.empty()) c.endEvent(std::move(endEvent));
  return c;
}
