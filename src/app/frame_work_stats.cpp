/*
 * Sorts one value per frame into equal-width histogram bins: work time in milliseconds, or pixels
 * filled in multiples of the window. Add updates the counts and the exact worst value; the
 * percentile, median and summary calls only read them. Percentiles are therefore accurate to about
 * a bin, while the worst is exact.
 */
#include "app/frame_work_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void FrameWorkStats::Add(double seconds) {
    // Negative input counts as 0, and so does NaN, because max keeps its first argument when the
    // comparison fails.
    const double ms = std::max(0.0, seconds * 1000.0);
    // Capped while still a double, so a huge value lands in the last bin instead of overflowing
    // the int.
    const int bin = static_cast<int>(std::min(ms / kBinMs, static_cast<double>(kBins - 1)));
    ++bins_[static_cast<size_t>(bin)];
    ++frames_;
    if (ms > kBudgetMs) ++overBudget_;
    worstMs_ = std::max(worstMs_, ms);
}

double FrameWorkStats::PercentileMs(double fraction) const {
    if (frames_ == 0) return 0;
    // Rank of the wanted frame, rounded up: 0.99 of 250 frames is 247.5, so the 248th shortest.
    const auto wanted = static_cast<std::uint64_t>(
        std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(frames_)));
    std::uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        // At least 1, or fraction 0 would stop at an empty first bin.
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

void FillStats::Add(double windowsFilled) {
    const double v = std::max(0.0, windowsFilled);
    const int bin = static_cast<int>(std::min(v / kBin, static_cast<double>(kBins - 1)));
    ++bins_[static_cast<size_t>(bin)];
    ++frames_;
    worst_ = std::max(worst_, v);
}

double FillStats::median() const {
    if (frames_ == 0) return 0;
    // The lower middle for even counts: 2nd of 4, 3rd of 5.
    const std::uint64_t wanted = (frames_ + 1) / 2;
    std::uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += bins_[static_cast<size_t>(i)];
        if (seen >= wanted) return std::min(worst_, (i + 0.5) * kBin);  // the bin's middle
    }
    return worst_;
}

std::string FillStats::Summary() const {
    char line[160];
    std::snprintf(line, sizeof line,
                  "pixels filled: median %.2f, worst %.2f times the window, %llu frames drawn",
                  median(), worst_, static_cast<unsigned long long>(frames_));
    return line;
}

}  // namespace app
