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
    // Opens the mixer on the machine's sound device (or the driver
    // SDL_AUDIODRIVER names); without one, on the silent driver, so that
    // timing stays real. Safe on a worker thread once the main thread has set
    // up SDL (SDL_Init and any video and events) and sets no more hints: it
    // reads hints but sets none. nullptr with the reason in `error` when SDL
    // finds no driver at all; then OpenSilent may still work.
    static std::unique_ptr<SdlAudioDevice> OpenSoundCard(std::string* error);
    // Opens the mixer on the silent driver, unless SDL_AUDIODRIVER names one.
    // Main thread only: it sets a hint. nullptr with the reason in `error`.
    static std::unique_ptr<SdlAudioDevice> OpenSilent(std::string* error);
    ~SdlAudioDevice() override;

    int Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void PauseAll(bool paused) override;
    const std::string& driver() const { return driver_; }

  private:
    SdlAudioDevice() = default;
    // Wraps the open mixer; the audio subsystem is released with the device.
    static std::unique_ptr<SdlAudioDevice> Opened();
    struct LoadedClip {
        std::weak_ptr<const engine::AudioClip> source;
        // Set when the chunk plays the clip's own samples (no copy): the
        // device then holds the clip, and lets go once nobody else does.
        engine::AudioClipPtr playedInPlace;
        Mix_Chunk* chunk = nullptr;
        bool unused() const {
            return playedInPlace ? playedInPlace.use_count() == 1 : source.expired();
        }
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
