#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/AnimationClip.h"

class SceneObject;

// Plays named states (AnimationClip copies) on its object and the children the tracks
// name. play() restarts a state and applies its first pose at once; the AnimatorSystem
// then advances it once a frame in the animator phase (after tasks), by scaled time
// (Normal) or real time (UnscaledTime, which runs while the time scale is 0), times
// speed. A non-looping state stops at its length on its last pose; every event fires
// exactly once per pass, an end event when the state's time reaches its length.
// Event handlers are bound by name with on(); a handler may play another state (the
// rest of the old state's events are then dropped) or destroy objects. A handler that
// captures another object should hold a Ref to it. An event nobody handles is logged
// once per name, as wiring mistakes otherwise fail silently.
class Animator final : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1;

  // Joins the scene's AnimatorSystem.
  void awake() override;

  // Adds a state, or replaces the one of the same name (stopping it if it is playing).
  void addState(AnimationClip clip);
  // The common screen pair: "show" pops in and ends with showEvent, "hide" pops out
  // and ends with hideEvent.
  void addShowHide(float seconds = 0.25f, std::string showEvent = "doneShow",
                   std::string hideEvent = "doneHide");
  // False (and a log line naming the state and the object) for an unknown state,
  // which leaves the current one running.
  bool play(std::string_view state);
  // Leaves the pose where it is.
  void stop();

  // Binds (or rebinds) the handler of a named event.
  void on(const std::string& eventName, std::function<void()> handler);
  // Binds the event to a method of target, which is skipped once target is gone.
  template <class T>
  void on(const std::string& eventName, T& target, void (T::*method)()) {
    on(eventName, [ref = Ref<T>(target), method] {
      if (T* t = ref.get()) (t->*method)();
    });
  }
  // Binds the setter of Custom tracks with this name.
  void bindCustom(const std::string& name, std::function<void(float)> setter);

  [[nodiscard]] const std::string& currentState() const;
  [[nodiscard]] bool isPlaying() const { return m_current >= 0 && !m_finished; }
  [[nodiscard]] bool isPlaying(std::string_view state) const {
    return isPlaying() && currentState() == state;
  }
  // Seconds into the current state.
  [[nodiscard]] float stateTime() const { return static_cast<float>(m_time); }

  // Moves the current state on by seconds (before speed); the AnimatorSystem calls it.
  void advance(float seconds);

 private:
  [[nodiscard]] const AnimationClip& clip() const {
    return m_states[static_cast<size_t>(m_current)];
  }
  void resolveTargets();
  void applyPose(float t);
  void apply(SceneObject& target, const AnimationClip::Track& track, float v);
  static void applyAlpha(SceneObject& target, float v);
  // Fires the events due up to time t; false when a handler restarted or stopped playback.
  bool fireDue(double t);

  std::vector<AnimationClip> m_states;
  std::map<std::string, std::function<void()>, std::less<>> m_handlers;
  std::map<std::string, std::function<void(float)>, std::less<>> m_custom;
  std::set<std::string, std::less<>> m_reportedUnbound;
  std::vector<Ref<SceneObject>> m_targets;  // per track of the current state
  int m_current = -1;
  double m_time = 0;
  size_t m_nextEvent = 0;
  bool m_finished = false;
  uint64_t m_generation = 0;  // bumped by play/stop/addState, so handlers can restart safely
};
