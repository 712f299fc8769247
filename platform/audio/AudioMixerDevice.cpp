/*
 * Plays clips through SDL_mixer, one voice to a channel. play() drops what has finished, takes a
 * free channel, gets the clip's chunk from the cache or loads it, and records voice, volume and
 * clip in m_channels. The other calls find the channel again through channelOf(), so an id whose
 * sound has ended is ignored. The master volume and pause are kept here as well, since voices
 * started later need them.
 */
#include "platform/audio/AudioMixerDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

std::unique_ptr<AudioMixerDevice> AudioMixerDevice::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(Synth::kSampleRate, AUDIO_S16SYS, 2, 1024) < 0) {
    if (error) *error = Mix_GetError();
    // Undoes the SDL_InitSubSystem() above, as no device object will exist to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<AudioMixerDevice>(new AudioMixerDevice());
}

AudioMixerDevice::~AudioMixerDevice() {
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [id, cached] : m_chunks) Mix_FreeChunk(cached.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string AudioMixerDevice::name() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("mixer (") + (driver ? driver : "unknown") + ")";
}

int AudioMixerDevice::channelOf(uint64_t voice) const {
  if (voice == 0) return -1;
  for (int c = 0; c < kChannels; ++c) {
    // A sound that ends by itself leaves its id in the slot, so the mixer is asked too.
    // Mix_Playing() also counts paused channels, which keeps held voices valid.
    if (m_channels[static_cast<size_t>(c)].voice == voice) return Mix_Playing(c) ? c : -1;
  }
  return -1;
}

int AudioMixerDevice::freeChannel() const {
  for (int c = 0; c < kChannels; ++c) {
    if (!Mix_Playing(c)) return c;
  }
  return -1;
}

Mix_Chunk* AudioMixerDevice::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = m_chunks.find(clip->id()); it != m_chunks.end()) return it->second.chunk;
  const std::vector<uint8_t> wav = clip->toWav();
  // The final 1 makes SDL_mixer close the stream. The chunk has its own samples, so the WAV bytes
  // may go when this returns.
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  // A failed load is not cached, so the next play() tries again.
  if (chunk) m_chunks[clip->id()] = Cached{clip, chunk};
  return chunk;
}

// Channels hold their clip while they play, so a chunk whose clip has expired is
// mixed by no channel and may be freed.
void AudioMixerDevice::forgetUnusedChunks() {
  // Finished slots are cleared first: the clip they hold would otherwise keep its chunk from
  // expiring in the second loop.
  for (int c = 0; c < kChannels; ++c) {
    if (!Mix_Playing(c)) m_channels[static_cast<size_t>(c)] = Channel{};
  }
  for (auto it = m_chunks.begin(); it != m_chunks.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    Mix_FreeChunk(it->second.chunk);
    it = m_chunks.erase(it);
  }
}

uint64_t AudioMixerDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume,
                                bool loop) {
  forgetUnusedChunks();
  const int c = freeChannel();
  if (c < 0) return 0;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return 0;
  Channel& ch = m_channels[static_cast<size_t>(c)];
  ch = Channel{nextVoiceId(), volume, clip};
  // Silent until the pause state is applied, so a sound started during a pause makes no blip.
  Mix_Volume(c, 0);
  if (Mix_PlayChannel(c, chunk, loop ? -1 : 0) < 0) {
    // Clears the slot so that a failed start does not hold on to the clip.
    ch = Channel{};
    return 0;
  }
  if (m_paused) Mix_Pause(c);
  applyVolume(c);
  return ch.voice;
}

void AudioMixerDevice::stop(uint64_t voice) {
  const int c = channelOf(voice);
  if (c < 0) return;
  Mix_HaltChannel(c);
  m_channels[static_cast<size_t>(c)] = Channel{};
}

void AudioMixerDevice::stopAll() {
  Mix_HaltChannel(-1);
  m_channels.fill(Channel{});
}

bool AudioMixerDevice::isPlaying(uint64_t voice) const {
  return channelOf(voice) >= 0;
}

void AudioMixerDevice::setVolume(uint64_t voice, float volume) {
  const int c = channelOf(voice);
  if (c < 0) return;
  m_channels[static_cast<size_t>(c)].volume = volume;
  applyVolume(c);
}

float AudioMixerDevice::mixedVolume(uint64_t voice) const {
  const int c = channelOf(voice);
  // A volume of -1 only queries. Voice 0.5 under master 0.5 was set as 0.25 * 128 = 32 and reads
  // back as 0.25; levels between steps come back rounded.
  return c < 0 ? 0.0f : static_cast<float>(Mix_Volume(c, -1)) / MIX_MAX_VOLUME;
}

void AudioMixerDevice::setMasterVolume(float volume) {
  m_master = volume;
  for (int c = 0; c < kChannels; ++c) {
    // Empty slots can be skipped, because play() applies m_master when it fills one.
    if (m_channels[static_cast<size_t>(c)].voice != 0) applyVolume(c);
  }
}

void AudioMixerDevice::setPaused(bool paused) {
  // Mix_Pause(-1) holds only the channels in use now; play() reads this flag to pause the ones
  // started later.
  m_paused = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void AudioMixerDevice::applyVolume(int channel) {
  const float level = m_channels[static_cast<size_t>(channel)].volume * m_master;
  Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}
