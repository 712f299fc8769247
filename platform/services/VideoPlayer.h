#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

// A video asset as the player sees it: a name and a length in seconds.
struct VideoClip {
  std::string name;
  double length = 0;
};

// Plays a video clip in real time (unscaled, so a paused game does not hold it).
// The desktop build has no decoder: the player keeps time and reports the end but
// draws nothing. The end of a clip calls the finished callback (owned by the
// player, dies with it); a looping clip starts over and calls it at every end.
// The time advances from the frame after play().
class VideoPlayer : public Component {
 public:
  // Stops what is playing.
  void setClip(VideoClip clip);
  [[nodiscard]] const VideoClip& clip() const { return m_clip; }
  void setLooping(bool looping) { m_looping = looping; }
  [[nodiscard]] bool isLooping() const { return m_looping; }
  void setFinishedCallback(std::function<void(VideoPlayer&)> callback);

  // From the start of the clip; does nothing for a clip without length.
  void play();
  void stop();
  [[nodiscard]] bool isPlaying() const { return m_playing; }
  // Seconds into the clip.
  [[nodiscard]] double time() const { return m_time; }

  void update() override;
  void onDisable() override;

 private:
  VideoClip m_clip;
  std::function<void(VideoPlayer&)> m_finished;
  double m_time = 0;
  uint64_t m_startFrame = 0;
  bool m_looping = false;
  bool m_playing = false;
};
