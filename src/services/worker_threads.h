// Short-lived worker threads of a provider, joined together before the
// listeners they call go away.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class WorkerThreads {
  public:
    WorkerThreads() = default;
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() { JoinAll(); }

    void Start(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        threads_.emplace_back(std::move(work));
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
