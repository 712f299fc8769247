#pragma once
#include <string>
#include <vector>

// One animator state as data: a name, a length in seconds, keyframed tracks and named
// events. A plain value, copied into each Animator (templates copy it freely); the
// animator binds event names to callbacks. Between keys a track interpolates linearly;
// before the first key it holds the first value, after the last the last.
class AnimationClip {
 public:
  enum class Property {
    Scale,  // local scale x and y together
    ScaleX,
    ScaleY,
    Alpha,      // a CanvasGroup on the target, else the alpha of its UI graphics
    PositionX,  // anchoredPosition of a RectTransform, else the local position
    PositionY,
    RotationZ,  // local z rotation, degrees
    Custom      // a setter bound on the animator under the track's customName
  };
  struct Key {
    float time;
    float value;
  };
  struct Track {
    Property property = Property::Scale;
    std::string path;        // child path from the animator's object; empty = itself
    std::string customName;  // Custom only
    std::vector<Key> keys;   // ascending time
    [[nodiscard]] float evaluate(float t) const;
  };
  struct Event {
    float time;
    std::string name;
  };

  // Throws std::invalid_argument when the length is negative or not a number.
  AnimationClip(std::string name, float length, bool loop = false);

  // Adds a key to the track of (property, path), creating the track; keys may come in
  // any order. Throws std::invalid_argument for a time outside 0..length.
  AnimationClip& key(Property property, float time, float value, const std::string& path = {});
  AnimationClip& customKey(const std::string& customName, float time, float value);
  // An event fires once each time playback passes its moment; one at the length fires
  // when the state ends (each cycle for a looping state).
  AnimationClip& event(float time, std::string name);
  AnimationClip& endEvent(std::string name) { return event(m_length, std::move(name)); }

  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] float length() const { return m_length; }
  [[nodiscard]] bool loop() const { return m_loop; }
  [[nodiscard]] const std::vector<Track>& tracks() const { return m_tracks; }
  [[nodiscard]] const std::vector<Event>& events() const { return m_events; }

  // Screen helpers. popIn: scale 0 -> 1.1 -> 1 and alpha 0 -> 1; popOut the reverse to
  // nothing; fadeIn alpha only. Each ends with the given event name (none if empty).
  [[nodiscard]] static AnimationClip popIn(std::string name, float seconds, std::string endEvent);
  [[nodiscard]] static AnimationClip popOut(std::string name, float seconds, std::string endEvent);
  [[nodiscard]] static AnimationClip fadeIn(std::string name, float seconds, std::string endEvent);

 private:
  Track& trackFor(Property property, const std::string& path, const std::string& customName);
  void checkTime(float time) const;
  static void insertKey(std::vector<Key>& keys, float time, float value);

  std::string m_name;
  float m_length;
  bool m_loop;
  std::vector<Track> m_tracks;
  std::vector<Event> m_events;  // ascending time
};
