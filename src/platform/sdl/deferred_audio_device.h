// A sound device that opens on a worker thread, so that the first frame does
// not wait for the sound driver probe. The engine talks to this object from
// the start; what it asks for before the real device is open is kept and
// applied, on the main thread, once it is.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio.h"
#include "platform/backends.h"

namespace platform {

class DeferredAudioDevice : public engine::AudioDevice {
  public:
    // Starts `openInBackground` on a worker thread at once. When it fails,
    // `openOnMainThread` (may be empty) is tried by the first Poll that sees
    // the failure, for what is only safe on the main thread.
    DeferredAudioDevice(AudioDeviceOpener openInBackground, AudioDeviceOpener openOnMainThread);
    // Waits for an open still under way (a driver cannot be interrupted), then
    // closes the device on this thread.
    ~DeferredAudioDevice() override;
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;

    // Main thread, once a frame (and before every call below): once the worker
    // is done, takes the device over and starts what was asked for meanwhile.
    void Poll();
    bool settled() const { return settled_; }  // Poll has taken the outcome over
    // The worker is done (the next Poll takes its outcome over). Any thread.
    bool openEnded() const { return workerDone_.load(std::memory_order_acquire); }
    engine::AudioDevice* device() { return device_.get(); }  // nullptr: not open (yet)
    const std::string& error() const { return error_; }      // why no device opened

    int Play(const engine::AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void PauseAll(bool paused) override;

  private:
    // Voices handed out before the device opened count from here, so that they
    // never meet the device's own numbers (which start at 1).
    static constexpr int kFirstEarlyVoice = 1'000'000'000;
    struct EarlyVoice {
        engine::AudioClipPtr clip;
        float volume = 1.0f;
    };
    void Settle();
    int DeviceVoice(int voice) const;  // 0: no such voice on the device

    // Written by the worker before `workerDone_` is set, read after.
    std::unique_ptr<engine::AudioDevice> opened_;
    std::string workerError_;
    std::atomic<bool> workerDone_{false};

    AudioDeviceOpener openOnMainThread_;
    std::thread worker_;

    // Main thread only.
    bool settled_ = false;
    std::unique_ptr<engine::AudioDevice> device_;
    std::string error_;
    std::map<int, EarlyVoice> waiting_;  // looping voices asked for before the device opened
    std::map<int, int> early_;           // early voice -> the device's voice once started
    int nextEarlyVoice_ = kFirstEarlyVoice;
    bool paused_ = false;
};

}  // namespace platform
