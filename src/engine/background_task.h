// One piece of work on its own thread, whose result the main loop takes when
// it needs it (waiting only for what is left of it). The work must not touch
// engine or game state; it hands back a value.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace engine {

// What anyone holding a task of any result type may ask of it.
class BackgroundWork {
  public:
    virtual ~BackgroundWork() = default;
    virtual bool ready() const = 0;
};

template <class T>
class BackgroundTask : public BackgroundWork {
  public:
    explicit BackgroundTask(std::function<T()> work) {
        try {
            thread_ = std::thread([this, work = std::move(work)]() mutable { Finish(work()); });
        } catch (const std::system_error&) {
            Finish(work());  // no thread to be had: the work is done now
        }
    }
    ~BackgroundTask() override {
        if (thread_.joinable()) thread_.join();
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    bool ready() const override {
        std::lock_guard lock(mutex_);
        return result_.has_value();
    }
    // Waits for the work and hands over its result (once).
    T Take() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return result_.has_value(); });
        T out = std::move(*result_);
        result_.reset();
        taken_ = true;
        return out;
    }
    bool taken() const {
        std::lock_guard lock(mutex_);
        return taken_;
    }

  private:
    void Finish(T value) {
        {
            std::lock_guard lock(mutex_);
            result_ = std::move(value);
        }
        done_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::optional<T> result_;
    bool taken_ = false;
    std::thread thread_;  // last: started once everything it uses is there
};

}  // namespace engine
