// Sound through SDL_mixer: one mixer channel per playing voice.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioDevice : public engine::AudioDevice {
  public:
    // Opens the mixer; with no sound card (or when `quiet`) the silent driver
    // is used instead, unless SDL_AUDIODRIVER names one. nullptr when even
    // that fails, with the reason in `error`.
    static std::unique_ptr<SdlAudioDevice> Open(bool quiet, std::string* error);
    ~SdlAudioDevice() override;

    int Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void PauseAll(bool paused) override;
    const std::string& driver() const { return driver_; }

  private:
    SdlAudioDevice() = default;
    struct LoadedClip {
        std::weak_ptr<const engine::AudioClip> source;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip);
    void DropExpiredClips();
    int ChannelOf(int voice) const;

    std::map<const engine::AudioClip*, LoadedClip> clips_;
    std::vector<int> channelVoice_;  // the voice each channel last started
    int nextVoice_ = 1;
    std::string driver_;
};

// A WAV file image of 16-bit stereo samples at 44100 Hz.
std::vector<unsigned char> MakeWav(const engine::AudioClip& clip);

}  // namespace platform
