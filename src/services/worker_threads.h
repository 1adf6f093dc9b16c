// Short-lived worker threads of a provider, joined together before the
// listeners they call go away.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/thread_start.h"

namespace services {

// Under a fixed clock (headless runs, input scripts) the main loop waits for
// the short workers of the service start (the dependency check and the fetch
// it starts, the ads SDK's start) where it starts them: their completions,
// and the lines they log, then come at the same point of the same frame on
// any machine. The work still runs on a worker thread.
inline std::atomic<bool>& WorkersAwaitedFlag() {
    static std::atomic<bool> awaited{false};
    return awaited;
}
inline void SetWorkersAwaited(bool awaited) {
    WorkersAwaitedFlag().store(awaited);
}
inline bool WorkersAwaited() {
    return WorkersAwaitedFlag().load();
}

class WorkerThreads {
  public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { JoinAll(); }

    void Start(std::function<void()> work) {
        // The work may need a lock its caller holds: it is never run here.
        std::thread thread = engine::StartOrEnd(std::move(work), "a service");
        std::lock_guard lock(mutex_);
        threads_.push_back(std::move(thread));
    }

    // Waits for every thread started so far, and for those they start.
    // Must not be called from one of the workers.
    void JoinAll() {
        for (;;) {
            std::vector<std::thread> batch;
            {
                std::lock_guard lock(mutex_);
                batch.swap(threads_);
            }
            if (batch.empty()) return;
            for (std::thread& t : batch)
                if (t.joinable()) t.join();
        }
    }

  private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

}  // namespace services
