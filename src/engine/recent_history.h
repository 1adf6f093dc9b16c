// A record that keeps only its most recent entries. The run's log lines and
// event records feed the state dump and the tests; in a session of many hours
// they must not grow without end, so the oldest are let go in blocks.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class RecentHistory {
  public:
    // The last `keep` entries are always there; never more than twice that.
    static constexpr size_t kDefaultKeep = 4096;
    explicit RecentHistory(size_t keep = kDefaultKeep) : keep_(keep > 0 ? keep : 1) {}

    void Add(T entry) {
        if (items_.size() >= 2 * keep_) {  // one erase per `keep` additions
            const size_t drop = items_.size() - keep_ + 1;
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(drop));
            dropped_ += drop;
        }
        items_.push_back(std::move(entry));
    }
    void Clear() {
        items_.clear();
        dropped_ = 0;
    }
    const std::vector<T>& Items() const { return items_; }
    // How many older entries have been let go since the last Clear().
    size_t Dropped() const { return dropped_; }

  private:
    size_t keep_;
    std::vector<T> items_;
    size_t dropped_ = 0;
};

}  // namespace engine
