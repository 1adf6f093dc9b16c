/*
 * Plays clips through an optional device and logs the calls whether or not one is set. Sources
 * share the device pointer, the event log and the focus state; each source keeps the voice ids it
 * got from the device, one for its main clip and a list for its one-shots. Logged volumes leave
 * out kMixHeadroom, which is applied only on the way to the device.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/recent_history.h"

namespace engine {
namespace {
AudioDevice* g_device = nullptr;
RecentHistory<AudioEvent> g_events;
bool g_pauseInBackground = true;
bool g_focused = true;
bool g_pausedForBackground = false;

// Pauses or resumes the device so that it matches the focus and the setting.
void UpdateBackgroundPause() {
    const bool pause = g_pauseInBackground && !g_focused;
    // The device is told only of changes. Turning the setting off while unfocused therefore
    // resumes it at once.
    if (pause == g_pausedForBackground) return;
    g_pausedForBackground = pause;
    if (g_device) g_device->PauseAll(pause);
}
void Record(std::string kind, const AudioClipPtr& clip, float volume) {
    g_events.Add({std::move(kind), clip ? clip->name : "", volume});
}
}  // namespace

namespace Audio {
void SetDevice(AudioDevice* device) {
    g_device = device;
    g_focused = true;  // a new device starts playing
    g_pausedForBackground = false;
}
AudioDevice* Device() {
    return g_device;
}
const std::vector<AudioEvent>& Events() {
    return g_events.Items();
}
void ClearEvents() {
    g_events.Clear();
}
void SetPauseInBackground(bool enabled) {
    g_pauseInBackground = enabled;
    UpdateBackgroundPause();
}
bool PauseInBackground() {
    return g_pauseInBackground;
}
void WindowFocusChanged(bool focused) {
    g_focused = focused;
    UpdateBackgroundPause();
}
bool PausedForBackground() {
    return g_pausedForBackground;
}
}  // namespace Audio

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Record("volume", clip, volume_);
    if (g_device && voice_) g_device->SetVolume(voice_, volume_ * kMixHeadroom);
}

void AudioSource::Play() {
    // Also ends this source's one-shots, and logs "stop" before "play" on a restart.
    Stop();
    Record("play", clip, volume_);
    if (g_device && clip) voice_ = g_device->Play(clip, volume_ * kMixHeadroom, loop);
    playingWithoutDevice_ = clip != nullptr;
}

void AudioSource::Stop() {
    if (voice_ && g_device) g_device->Stop(voice_);
    // Tested before the fields are reset, so stopping an idle source logs nothing.
    if (voice_ || playingWithoutDevice_) Record("stop", clip, volume_);
    voice_ = 0;
    playingWithoutDevice_ = false;
    if (g_device)
        for (int v : oneShots_) g_device->Stop(v);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    Record("oneshot", c, volume_ * volumeScale);
    if (!g_device || !c) return;
    // Ended voices are dropped here, which keeps the list from growing with each effect played.
    std::erase_if(oneShots_, [](int v) { return !g_device->IsPlaying(v); });
    if (int v = g_device->Play(c, volume_ * volumeScale * kMixHeadroom, false))
        oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
    // With a device, a clip that ran out counts as stopped; without one, the flag holds until
    // Stop.
    if (g_device) return voice_ != 0 && g_device->IsPlaying(voice_);
    return playingWithoutDevice_;
}

}  // namespace engine
