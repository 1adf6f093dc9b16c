/*
 * Sorts each frame's work time into a fixed bin and finds percentiles by counting up from the
 * shortest times, so the answers are rounded to a bin's edge while the worst time stays exact.
 */
#include "app/frame_work_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void FrameWorkStats::Add(double seconds) {
    const double ms = std::max(0.0, seconds * 1000.0);
    // Capped while still a double, so a huge time lands in the last bin instead of overflowing the
    // int; 2.137 ms goes to bin 213.
    const int bin = static_cast<int>(std::min(ms / kBinMs, static_cast<double>(kBins - 1)));
    ++bins_[static_cast<size_t>(bin)];
    ++frames_;
    if (ms > kBudgetMs) ++overBudget_;
    worstMs_ = std::max(worstMs_, ms);
}

double FrameWorkStats::PercentileMs(double fraction) const {
    if (frames_ == 0) return 0;
    const auto wanted = static_cast<std::uint64_t>(
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames_)));
    std::uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        // The rank is at least 1, or a fraction of 0 would stop at an empty first bin.
        if (seen >= std::max<std::uint64_t>(wanted, 1))
            return std::min(worstMs_, (i + 1) * kBinMs);  // the bin's upper edge
    }
    return worstMs_;
}

std::string FrameWorkStats::Summary(const char* label) const {
    char line[240];
    std::snprintf(line, sizeof line,
                  "%s: median %.1f ms, 99th percentile %.1f ms, worst %.1f ms, %llu of "
                  "%llu frames over %.1f ms",
                  label, PercentileMs(0.5), PercentileMs(0.99), worstMs_,
                  static_cast<unsigned long long>(overBudget_),
                  static_cast<unsigned long long>(frames_), kBudgetMs);
    return line;
}

}  // namespace app
