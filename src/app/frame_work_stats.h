// How long each frame's work took (the frame loop says what it counts), kept
// as a histogram so a run of any length costs the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

class FrameWorkStats {
  public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;  // one frame at 60 Hz

    void Add(double seconds);
    std::uint64_t frames() const { return frames_; }
    // The work time below which `fraction` of the frames stayed, in ms.
    double PercentileMs(double fraction) const;
    double worstMs() const { return worstMs_; }
    std::uint64_t overBudget() const { return overBudget_; }
    // "frame work: median 2.1 ms, 99th percentile 6.3 ms, worst 11.0 ms,
    // 0 of 5400 frames over 16.7 ms"; another label replaces "frame work".
    std::string Summary(const char* label = "frame work") const;

  private:
    static constexpr double kBinMs = 0.01;
    static constexpr int kBins = 20000;  // the last bin holds everything from 200 ms up
    std::array<std::uint32_t, kBins> bins_{};
    std::uint64_t frames_ = 0;
    std::uint64_t overBudget_ = 0;
    double worstMs_ = 0;
};

// How many pixels each drawn frame filled, in multiples of the window's
// pixels (1.0: every pixel once), counted from the draw list as the back end
// draws it.
class FillStats {
  public:
    void Add(double windowsFilled);
    std::uint64_t frames() const { return frames_; }
    double median() const;
    double worst() const { return worst_; }
    // "pixels filled: median 1.02, worst 1.31 times the window, 600 frames drawn"
    std::string Summary() const;

  private:
    static constexpr double kBin = 0.01;
    static constexpr int kBins = 5000;  // the last bin holds everything from 50 windows up
    std::array<std::uint32_t, kBins> bins_{};
    std::uint64_t frames_ = 0;
    double worst_ = 0;
};

}  // namespace app
