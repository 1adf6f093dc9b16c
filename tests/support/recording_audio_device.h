// A sound device that plays nothing and remembers what it was asked, and an
// opener for it that takes as long as the test wants (a slow sound driver).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "platform/backends.h"

namespace crease::testing {

class RecordingAudioDevice : public engine::AudioDevice {
  public:
    struct Voice {
        std::string clip;
        float volume = 0;
        bool loop = false;
        bool playing = false;
    };
    // `closed` (may be null) counts destroyed devices.
    explicit RecordingAudioDevice(std::shared_ptr<std::atomic<int>> closed = nullptr)
        : closed_(std::move(closed)) {}
    ~RecordingAudioDevice() override {
        if (closed_) ++*closed_;
    }

    int Play(const engine::AudioClipPtr& clip, float volume, bool loop) override {
        if (!clip) return 0;
        voices.push_back({clip->name, volume, loop, true});
        return static_cast<int>(voices.size());
    }
    void Stop(int voice) override {
        if (Voice* v = Find(voice)) v->playing = false;
    }
    void SetVolume(int voice, float volume) override {
        if (Voice* v = Find(voice)) v->volume = volume;
    }
    bool IsPlaying(int voice) const override {
        const Voice* v = const_cast<RecordingAudioDevice*>(this)->Find(voice);
        return v && v->playing;
    }
    void PauseAll(bool p) override { paused = p; }

    std::vector<Voice> Playing() const {
        std::vector<Voice> out;
        for (const Voice& v : voices)
            if (v.playing) out.push_back(v);
        return out;
    }

    std::vector<Voice> voices;  // in the order played; voice id = index + 1
    bool paused = false;

  private:
    Voice* Find(int voice) {
        if (voice <= 0 || voice > static_cast<int>(voices.size())) return nullptr;
        return &voices[static_cast<size_t>(voice - 1)];
    }
    std::shared_ptr<std::atomic<int>> closed_;
};

// Opens a RecordingAudioDevice once released. It gives up waiting after
// `limit`, so that code which wrongly waits for the open makes its test fail
// (the open then finished too early) instead of hanging it.
class GatedOpener {
  public:
    explicit GatedOpener(bool fails = false,
                         std::chrono::milliseconds limit = std::chrono::seconds(10))
        : state_(std::make_shared<State>()) {
        state_->fails = fails;
        state_->limit = limit;
    }

    platform::AudioDeviceOpener opener() const {
        return [state = state_](std::string* error) -> std::unique_ptr<engine::AudioDevice> {
            std::unique_lock lock(state->mutex);
            state->started = true;
            state->changed.notify_all();
            state->changed.wait_for(lock, state->limit, [&] { return state->released; });
            state->finished = true;
            state->changed.notify_all();
            if (state->fails) {
                if (error) *error = "no sound here";
                return nullptr;
            }
            auto device = std::make_unique<RecordingAudioDevice>(state->closed);
            state->device = device.get();
            return device;
        };
    }

    void Release() {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
        state_->changed.notify_all();
    }
    // Bounded waits: true when it happened.
    bool WaitStarted() {
        return Wait([&] { return state_->started; });
    }
    bool WaitFinished() {
        return Wait([&] { return state_->finished; });
    }
    bool finished() const {
        std::lock_guard lock(state_->mutex);
        return state_->finished;
    }
    // The device it opened (owned by whoever took it), and how many are closed.
    RecordingAudioDevice* device() const {
        std::lock_guard lock(state_->mutex);
        return state_->device;
    }
    int closed() const { return *state_->closed; }

  private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool started = false, released = false, finished = false, fails = false;
        std::chrono::milliseconds limit{};
        RecordingAudioDevice* device = nullptr;
        std::shared_ptr<std::atomic<int>> closed = std::make_shared<std::atomic<int>>(0);
    };
    template <typename Done>
    bool Wait(Done done) {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::seconds(20), done);
    }
    std::shared_ptr<State> state_;
};

}  // namespace crease::testing
