// Audio clips and sources. Sources play through the device the back end
// provides; without one nothing is heard but every call is still recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

// 16-bit stereo samples at 44100 Hz.
struct AudioClip {
    std::string name;
    std::vector<std::int16_t> samples;  // interleaved left, right
    static constexpr int kRate = 44100;
    float length() const { return static_cast<float>(samples.size() / 2) / kRate; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Every voice reaches the device at this share of its volume: the game's
// music and effects sound together (a click, the hint's chime and the music
// at a level's start) and their sum must stay under full scale.
inline constexpr float kMixHeadroom = 0.5f;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Returns a voice id (> 0), or 0 when nothing could be played.
    virtual int Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void PauseAll(bool paused) = 0;
};

// One recorded audio call, for the state dump and tests.
struct AudioEvent {
    std::string kind;  // "oneshot", "play", "stop", "volume"
    std::string clip;
    float volume = 0;
};

class AudioSource : public Component {
    CREASE_COMPONENT(AudioSource, Component)
  public:
    AudioClipPtr clip;
    bool loop = false;

    // Like changing the clip of a playing source: it stops first.
    void SetClip(const AudioClipPtr& c) {
        if (c == clip) return;
        Stop();
        clip = c;
    }
    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.0f);
    bool isPlaying() const;
    void OnDestroy() override { Stop(); }

  private:
    float volume_ = 1.0f;
    int voice_ = 0;
    std::vector<int> oneShots_;
    bool playingWithoutDevice_ = false;  // no device: a started source counts as playing
};

namespace Audio {
void SetDevice(AudioDevice* device);  // not owned; nullptr for none
AudioDevice* Device();
const std::vector<AudioEvent>& Events();  // the most recent calls, oldest first
void ClearEvents();

// Music and effects pause while the window is in the background (on by
// default). The back end reports focus through Input::focus; the frame loop
// passes it to WindowFocusChanged, which pauses or resumes the device.
void SetPauseInBackground(bool enabled);
bool PauseInBackground();
void WindowFocusChanged(bool focused);
bool PausedForBackground();  // the device is paused because the window lost focus
}  // namespace Audio

}  // namespace engine
