/*
 * Advances m_time in update() and derives the picture from it, so play() and stop() mainly reset
 * that clock.
 */
#include "platform/services/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/UIImage.h"

void VideoPlayer::setClip(VideoClip clip) {
  stop();
  m_clip = std::move(clip);
}

void VideoPlayer::setFinishedCallback(std::function<void(VideoPlayer&)> callback) {
  m_finished = std::move(callback);
}

void VideoPlayer::play() {
  m_time = 0;
  // A zero length never plays, which also keeps the fmod in update() from a zero divisor.
  m_playing = m_clip.length > 0;
  m_startFrame = Time::frameCount();
  showFrame();
}

void VideoPlayer::stop() {
  m_playing = false;
  m_time = 0;
}

void VideoPlayer::update() {
  if (!m_playing || Time::frameCount() == m_startFrame) return;
  m_time += Time::unscaledDeltaTime();
  if (m_time < m_clip.length) {
    showFrame();
    return;
  }
  if (m_looping) {
    // Carries the overshoot into the next round: 3.1 s in a 3 s clip becomes 0.1.
    m_time = std::fmod(m_time, m_clip.length);
  } else {
    m_playing = false;
    m_time = m_clip.length;
  }
  showFrame();
  // A copy: the callback may replace itself. Nothing of this runs after it.
  if (auto finished = m_finished) finished(*this);
}

void VideoPlayer::onDisable() {
  stop();
}

size_t VideoPlayer::frameIndex() const {
  if (m_clip.frames.empty()) return 0;
  // At 15 fps, 1.5 s gives 22. The end of a 45-frame clip gives 45, which the clamp turns into 44.
  const auto due = static_cast<size_t>(m_time * m_clip.fps);
  return std::min(due, m_clip.frames.size() - 1);
}

void VideoPlayer::showFrame() {
  if (UIImage* image = screen.get(); image && !m_clip.frames.empty())
    image->texture = m_clip.frames[frameIndex()];
}
