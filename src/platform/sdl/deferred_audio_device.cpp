#include "platform/sdl/deferred_audio_device.h"

#include <utility>

#include "engine/log.h"
#include "engine/thread_start.h"

namespace platform {

DeferredAudioDevice::DeferredAudioDevice(AudioDeviceOpener openInBackground,
                                         AudioDeviceOpener openOnMainThread)
    : openOnMainThread_(std::move(openOnMainThread)) {
    worker_ = engine::StartOrRunHere(
        [this, open = std::move(openInBackground)] {
            opened_ = open ? open(&workerError_) : nullptr;
            workerDone_.store(true, std::memory_order_release);
        },
        "opening the sound device");
}

DeferredAudioDevice::~DeferredAudioDevice() {
    if (worker_.joinable()) worker_.join();
    // A device opened after the last Poll is closed with opened_, here.
}

void DeferredAudioDevice::Poll() {
    if (settled_ || !workerDone_.load(std::memory_order_acquire)) return;
    Settle();
}

void DeferredAudioDevice::Settle() {
    if (worker_.joinable()) worker_.join();  // done already: this only releases the thread
    settled_ = true;
    device_ = std::move(opened_);
    error_ = std::move(workerError_);
    if (!device_ && openOnMainThread_) {
        engine::Log::Info("sound device: " + error_ + "; trying again on the main thread");
        error_.clear();
        device_ = openOnMainThread_(&error_);
    }
    if (!device_) {
        engine::Log::Warning("sound is off: " + error_);
        waiting_.clear();
        return;
    }
    // The music asked for meanwhile starts now, at its latest volume, then the
    // pause (window in the background) applies to it like to any other voice.
    for (const auto& [voice, wanted] : waiting_)
        if (int started = device_->Play(wanted.clip, wanted.volume, true)) early_[voice] = started;
    waiting_.clear();
    if (paused_) device_->PauseAll(true);
}

int DeferredAudioDevice::DeviceVoice(int voice) const {
    if (voice < kFirstEarlyVoice) return voice;
    const auto it = early_.find(voice);
    return it == early_.end() ? 0 : it->second;
}

int DeferredAudioDevice::Play(const engine::AudioClipPtr& clip, float volume, bool loop) {
    Poll();
    if (settled_) return device_ ? device_->Play(clip, volume, loop) : 0;
    // Only looping sounds (music) wait for the device. An effect asked for
    // before it is open is dropped: played late, it would no longer belong to
    // what the player did.
    if (!loop || !clip || clip->samples.empty()) return 0;
    const int voice = nextEarlyVoice_++;
    waiting_[voice] = {clip, volume};
    return voice;
}

void DeferredAudioDevice::Stop(int voice) {
    Poll();
    if (!settled_) {
        waiting_.erase(voice);
        return;
    }
    if (const int v = DeviceVoice(voice); v && device_) device_->Stop(v);
    early_.erase(voice);
}

void DeferredAudioDevice::SetVolume(int voice, float volume) {
    Poll();
    if (!settled_) {
        if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
        return;
    }
    if (const int v = DeviceVoice(voice); v && device_) device_->SetVolume(v, volume);
}

bool DeferredAudioDevice::IsPlaying(int voice) const {
    if (!settled_) return waiting_.contains(voice);
    const int v = DeviceVoice(voice);
    return v && device_ && device_->IsPlaying(v);
}

void DeferredAudioDevice::PauseAll(bool paused) {
    Poll();
    paused_ = paused;
    if (device_) device_->PauseAll(paused);
}

}  // namespace platform
