/*
 * Feeds a test subject random pointer gestures, one frame at a time, and stops at the first frame
 * its check rejects. RunStorm drives the loop: it asks Next for a pointer, bounds its position,
 * steps the subject and checks it, with resizes and recoveries on their own schedules. Next plays
 * one gesture across successive calls, counting left_ down, and relies on receiving the state it
 * returned before, since previous.held decides whether a release is still due.
 */
#include "soak/pointer_storm.h"

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

namespace crease::soak {

using engine::PointerState;
using engine::Vector2;

PointerStorm::PointerStorm(std::uint32_t seed, Vector2 screen, ScreenRect focus)
    : rng_(seed), screen_(screen), focus_(focus) {}

// What no window reports but a script or a broken driver may send: the input
// layer must keep it from the game.
Vector2 PointerStorm::UnreachablePoint() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kMax = std::numeric_limits<float>::max();
    static constexpr float kValues[] = {kNaN, kInf, -kInf, 1e28f, -1e28f, kMax, -kMax, 1e9f, -3e5f};
    const auto pick = [this] { return kValues[Between(0, std::size(kValues) - 1)]; };
    // A third of the points are bad in x only, a third in y only (half of the remaining two
    // thirds) and a third in both.
    return Between(0, 2) == 0   ? Vector2{pick(), Uniform(0, screen_.y)}
           : Between(0, 1) == 0 ? Vector2{Uniform(0, screen_.x), pick()}
                                : Vector2{pick(), pick()};
}

Vector2 PointerStorm::RandomPoint() {
    // One draw splits the points: 1% unreachable, 69% in the focus, 25% anywhere on the screen and
    // 5% from an area reaching a fifth of the screen past each edge.
    const float r = Uniform(0, 1);
    if (r < 0.01f) return UnreachablePoint();
    if (r < 0.7f) return {Uniform(focus_.min.x, focus_.max.x), Uniform(focus_.min.y, focus_.max.y)};
    if (r < 0.95f) return {Uniform(0, screen_.x), Uniform(0, screen_.y)};
    // Off the screen: a drag that leaves the window, or a touch at its very edge.
    return {Uniform(-0.2f * screen_.x, 1.2f * screen_.x),
            Uniform(-0.2f * screen_.y, 1.2f * screen_.y)};
}

void PointerStorm::StartGesture() {
    const int pick = Between(0, 99);
    from_ = RandomPoint();
    to_ = RandomPoint();
    // The bounds are cumulative over 0 to 99: a pick of 40 fails < 15 and < 35, so it is a drag,
    // which has 35 chances in 100.
    if (pick < 15) {
        gesture_ = Gesture::Idle;
        length_ = Between(1, 30);
    } else if (pick < 35) {
        gesture_ = Gesture::Tap;
        length_ = Between(2, 6);
        to_ = from_;
    } else if (pick < 70) {
        gesture_ = Gesture::Drag;
        length_ = Between(3, 45);
    } else if (pick < 78) {
        gesture_ = Gesture::Hold;
        length_ = Between(20, 120);
        to_ = from_;
    } else if (pick < 88) {
        gesture_ = Gesture::Flick;
        length_ = Between(2, 3);
    } else if (pick < 97) {
        gesture_ = Gesture::Jitter;
        length_ = Between(10, 60);
    } else {
        gesture_ = Gesture::ClickInOneFrame;
        length_ = 1;
    }
    left_ = length_;
}

PointerState PointerStorm::Next(const PointerState& previous, StormCounts& counts) {
    PointerState p;
    p.position = previous.position;
    // Zero or less means no gesture is running, whether it played out or Abandon cut it short. A
    // pointer still held gets one release frame first, so two presses never run together.
    if (left_ <= 0) {
        if (previous.held) {  // the last gesture ends with a release
            p.wentUp = true;
            ++counts.releases;
            left_ = -1;
            return p;
        }
        StartGesture();
    }
    const int step = length_ - left_;  // 0 on the gesture's first frame
    --left_;
    // Runs from 0 to 1 inclusive: a length of 5 gives 0, 0.25, 0.5, 0.75, 1, while a flick of 2
    // frames jumps from one end to the other.
    const float t = length_ > 1 ? static_cast<float>(step) / static_cast<float>(length_ - 1) : 1.0f;
    switch (gesture_) {
        case Gesture::Idle:
            p.position = from_;
            return p;
        case Gesture::ClickInOneFrame:  // down and up in the same frame
            // Leaves held false, so the next call starts a new gesture without a second release.
            p = {true, false, true, from_};
            ++counts.presses;
            ++counts.releases;
            return p;
        case Gesture::Jitter:
            p.position = step == 0 ? from_ : RandomPoint();
            break;
        default:
            // With an infinite from_ this yields NaN even at t = 0, as infinity times zero is NaN.
            p.position = from_ + (to_ - from_) * t;
            break;
    }
    p.held = true;
    if (step == 0) {
        p.wentDown = true;
        ++counts.presses;
        if (gesture_ == Gesture::Drag || gesture_ == Gesture::Flick) ++counts.drags;
    }
    return p;
}

std::string RunStorm(StormSubject& subject, PointerStorm& storm, const StormPlan& plan,
                     StormCounts& counts) {
    const Vector2 usualSize = subject.screenSize();
    size_t nextSize = 0;
    for (long long f = 0; f < plan.frames; ++f) {
        // With resizeEvery 700 and resizeFor 40, the size changes at f = 699 and returns at f =
        // 739, where f % 700 is 39. The restore at f = 39 merely sets the usual size again.
        if (plan.resizeEvery > 0 && f % plan.resizeEvery == plan.resizeEvery - 1) {
            subject.Resize(kExtremeWindowSizes[nextSize++ % std::size(kExtremeWindowSizes)]);
        } else if (plan.resizeEvery > 0 &&
                   f % plan.resizeEvery ==
                       (plan.resizeEvery - 1 + plan.resizeFor) % plan.resizeEvery) {
            subject.Resize(usualSize);
        }
        PointerState& pointer = subject.pointer();
        // Copied before the write below, because pointer is a reference into the subject.
        const PointerState previous = pointer;
        // Delivered as a back end delivers what it read.
        const PointerState read = storm.Next(previous, counts);
        pointer = read;
        pointer.position = engine::ReachablePointerPosition(read.position, previous.position);
        subject.Step();
        ++counts.frames;
        if (std::string why = subject.Check(); !why.empty())
            return "frame " + std::to_string(counts.frames) + ": " + why;
        if (plan.recoverEvery > 0 && (f + 1) % plan.recoverEvery == 0) {
            // Without this, a gesture cut off midway would resume as held with no press to begin
            // it.
            storm.Abandon();
            if (pointer.held) {  // let go first, as a player would before pressing replay
                pointer = {false, false, true, pointer.position};
                subject.Step();
                ++counts.releases;
            }
            ++counts.recoveries;
            if (std::string why = subject.Recover(); !why.empty())
                return "frame " + std::to_string(counts.frames) +
                       ": not playable after recovery: " + why;
        }
    }
    // The run may end during a visit to an extreme size.
    if (plan.resizeEvery > 0) subject.Resize(usualSize);
    return "";
}

long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    // The first two fields of statm are total and resident size, both in pages.
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace crease::soak
