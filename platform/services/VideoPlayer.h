#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIImage;

// A video asset as the player sees it: a name, a length in seconds and, for a clip
// read from a file (VideoClipFile), its frames as TextureStore ids at fps a second.
// A clip without frames only keeps time.
struct VideoClip {
  std::string name;
  double length = 0;
  int fps = 0;
  std::vector<uint32_t> frames;
};

// Plays a video clip in real time (unscaled, so a paused game does not hold it),
// showing the frame due on its screen image when one is set; a stopped player
// leaves the last frame shown. The end of a clip calls the finished callback
// (owned by the player, dies with it); a looping clip starts over and calls it at
// every end. The time advances from the frame after play().
class VideoPlayer : public Component {
 public:
  Ref<UIImage> screen;  // where the frames are drawn; absent: nothing is drawn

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
  // Index into clip().frames of the frame due at time(); 0 for a clip without frames.
  [[nodiscard]] size_t frameIndex() const;

  void update() override;
  void onDisable() override;

 private:
  void showFrame();

  VideoClip m_clip;
  std::function<void(VideoPlayer&)> m_finished;
  double m_time = 0;
  uint64_t m_startFrame = 0;
  bool m_looping = false;
  bool m_playing = false;
};
