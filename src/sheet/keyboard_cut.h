// Cutting and folding with keys, for players without a pointer.
//
// Before the cut, C (or Space or Enter) lays a cut line across the sheet
// through its centre; the arrows move it, Q and E turn it, Enter cuts along
// it and Esc takes it away. The cut goes through the sheet's own
// confirmation of a drawn cut, so snapping, the handles and the cut bar are
// the same.
//
// After the cut the keys play a pointer: Space presses inside a part (the
// small one first, Space again the other), the arrows move the held press
// along the fold direction and Enter lets go. The sheet sees that pointer
// in place of the device's for its own update, so the fold step, the stop
// tests, the spring-back and the win are the drag's.
//
// In tap mode the arrows choose an answer half and Enter taps it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace crease {

class Slice169;

class KeyboardCut {
  public:
    // The line moves by half a world unit: the snap window onto an answer
    // line is 0.3, so a line moved in these steps always passes within
    // reach of it; Shift moves by a fifth of that to place it by eye. It
    // turns by 5 degrees, the snap window's angle, and Shift by 1 degree.
    static constexpr float kLineStep = 0.5f;
    static constexpr float kLineFineStep = 0.1f;
    static constexpr float kTurnStep = 5.0f;
    static constexpr float kTurnFineStep = 1.0f;
    // A push moves the press one world unit along the fold direction: the
    // two answer points meet within 1.0, so whole steps always land on a
    // win; a single step is also the shortest fold a release keeps. Shift
    // pushes a quarter of that.
    static constexpr float kPushStep = 1.0f;
    static constexpr float kPushFineStep = 0.25f;
    // An arrow closer than this (a cosine, 75 degrees) to square with the
    // fold direction pushes nothing: the part cannot move that way.
    static constexpr float kArrowAlongFold = 0.26f;
    // The line's pivot keeps this far inside the border, so the line always crosses the sheet.
    static constexpr float kPivotMargin = 0.5f;
    // A press the keys make stays this far from the cut's ends, where the
    // handles would take it.
    static constexpr float kClearOfHandles = 1.3f;

    // One update of the sheet with the keys read: made at the start of the
    // sheet's update, it acts on this frame's keys and, while the keys hold
    // a press, gives the sheet the keys' pointer until it goes out of scope.
    class Frame {
      public:
        Frame(KeyboardCut& keys, Slice169& sheet);
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

      private:
        KeyboardCut& keys_;
        Slice169& sheet_;
        std::optional<engine::PointerState> device_;
        engine::PointerOwner deviceOwner_ = engine::PointerOwner::None;
        float foldBefore_ = 0;
    };

    // --- what the game and the dump read ---
    bool lineShown() const { return lineShown_; }
    bool holding() const { return holding_; }
    // A key drove the sheet in this level (the tutorial then shows keys).
    bool used() const { return used_; }
    engine::Vector2 pivot() const { return pivot_; }
    float angle() const { return angle_; }
    int chosenHalf() const { return chosenHalf_; }  // tap mode: 0 none, 1 or 2
    int pushes() const { return pushes_; }          // pushes the fold took
    // Esc went to the line this frame (shown or just taken away), not to the level.
    bool TakesEscape(std::uint64_t frame) const { return lineShown_ || escapeFrame_ == frame; }
    // The line's two crossings with the border (valid while it is shown).
    engine::Vector3 end1() const { return end1_; }
    engine::Vector3 end2() const { return end2_; }

  private:
    void ReadLineKeys(Slice169& sheet, const engine::Input& input);
    void ReadFoldKeys(Slice169& sheet, const engine::Input& input);
    void ReadTapKeys(Slice169& sheet, const engine::Input& input);
    void ShowLine(Slice169& sheet);
    void HideLine(Slice169& sheet);
    void PlaceLine(Slice169& sheet);
    void CutAlongLine(Slice169& sheet);
    void PressInside(Slice169& sheet, bool smallPart);
    void Push(float along);
    void Release();
    bool DefaultPick(const Slice169& sheet) const;
    void ShowHalfOutline(Slice169& sheet, bool on);
    std::vector<engine::Vector2> HalfOnSheet(const Slice169& sheet) const;
    void ChooseHalf(Slice169& sheet, int half);
    engine::Vector2 ScreenOf(const Slice169& sheet, engine::Vector2 world) const;

    bool lineShown_ = false;
    bool used_ = false;
    engine::Vector2 pivot_{0, 0};
    float angle_ = 0;  // degrees, counter-clockwise from the sheet's x axis
    engine::Vector3 end1_, end2_;
    std::uint64_t escapeFrame_ = UINT64_MAX;

    // The keys' press: where it is (world), what happened to it this frame.
    bool holding_ = false;
    engine::Vector2 press_{0, 0};
    engine::Vector2 pushDirection_{0, 0};
    bool pressedNow_ = false, releasedNow_ = false, pushedNow_ = false;
    std::optional<bool> queuedPress_;   // next frame: press inside the small part (true) or the big
    float queuedPush_ = 0;              // pushed on the frame after the queued press
    std::optional<bool> lastPick_;      // the part the keys pressed last (small = true)
    int pushes_ = 0;

    int chosenHalf_ = 0;
    bool tapNow_ = false, tapRelease_ = false;
    engine::Vector2 tapAt_{0, 0};
};

}  // namespace crease
