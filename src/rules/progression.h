// What the player has reached, as a plain value: which levels are unlocked,
// completed and paid for, and where Play from the menu starts. It answers
// where each press leads and returns the changes a step stores; it never
// writes anything itself. Every answer keeps the stored front (`current`) on
// a level that is unlocked. Level numbers are 1-based.
#pragma once

#include <optional>
#include <vector>

namespace crease {

// Where a press leads.
struct Destination {
    enum class Kind {
        Nothing,      // the press is refused (a locked tile)
        Level,        // `level` starts
        Offer,        // the special `level` is offered; a video opens it
        Video,        // a rewarded video first; its end starts `level`
        LevelSelect,  // back to the level select
    };
    Kind kind = Kind::Nothing;
    int level = 0;

    static Destination To(Kind kind, int level = 0) { return {kind, level}; }
    bool operator==(const Destination&) const = default;
};

// What one step changes in the store; written in one batch, unlocks first.
struct ProgressChange {
    std::vector<int> unlock;
    std::optional<int> complete;  // counted once, the first time
    std::optional<int> paid;      // a special level's video watched
    std::optional<int> front;     // the stored current level

    bool empty() const { return unlock.empty() && !complete && !paid && !front; }
    bool operator==(const ProgressChange&) const = default;
};

// A press's answer: where it leads and what is stored first.
struct Step {
    Destination to;
    ProgressChange store;
};

class Progression {
  public:
    // The daily puzzle opens once this level is completed (the tutorial and
    // the first chapter come first).
    static constexpr int kDailyOpensAfterLevel = 10;
    bool DailyOpen() const { return IsCompleted(kDailyOpensAfterLevel); }

    // Every tenth level is special: it opens with a rewarded video.
    static constexpr bool IsSpecial(int n) { return n >= 1 && n % 10 == 0; }

    // A pack of `levelCount` levels where only level 1 is unlocked.
    explicit Progression(int levelCount);

    int levelCount() const { return static_cast<int>(unlocked_.size()); }
    // A level of the pack; a puzzle numbered past it is one made from a
    // picture, played like any level but stored nowhere in the pack's
    // progress, without the tutorial, and left for the level select.
    bool InPack(int n) const { return n >= 1 && n <= levelCount(); }
    bool IsMadePuzzle(int n) const { return n > levelCount(); }
    int current() const { return current_; }
    bool IsUnlocked(int n) const { return At(unlocked_, n); }
    bool IsCompleted(int n) const { return At(completed_, n); }
    bool IsPaid(int n) const { return At(paid_, n); }
    // The special level `n` was offered and its video watched to the end.
    bool IsShown(int n) const { return At(shown_, n); }
    int HighestUnlocked() const;

    void SetCurrent(int n) { current_ = n; }
    void Unlock(int n) { Set(unlocked_, n); }
    void Complete(int n) { Set(completed_, n); }
    void Pay(int n) { Set(paid_, n); }
    void Show(int n) { Set(shown_, n); }

    // The stored changes of a win of level `n`.
    ProgressChange Win(int n) const;
    // The stored changes when level `n` starts: the front moves up to it.
    ProgressChange Start(int n) const;
    // The stored changes when level `n` is chosen from outside the screens
    // (at start, on the command line): it counts as reached.
    ProgressChange Reach(int n) const;
    // The stored changes when the video for special level `n` ends.
    ProgressChange Reward(int n) const;

    // Next on the completion screen of `won`.
    Step Next(int won) const;
    // Close on the completion screen of `won`.
    Step Close(int won) const;
    // "No thanks" on the offer shown after `won`.
    Step Decline(int won) const;
    // Play on the offer shown after `won`.
    Step PlayOffer(int won) const;
    // A press on the level select's tile `n`.
    Step Tile(int n) const;
    // Play on the main menu.
    Step MenuPlay() const;

    // This value with `change` applied.
    Progression With(const ProgressChange& change) const;
    // The front after `change` is stored: never past the highest unlocked.
    int FrontAfter(const ProgressChange& change) const;

  private:
    bool At(const std::vector<bool>& v, int n) const { return InPack(n) && v[n - 1]; }
    void Set(std::vector<bool>& v, int n) {
        if (InPack(n)) v[n - 1] = true;
    }

    int current_ = 1;
    std::vector<bool> unlocked_, completed_, paid_, shown_;
};

}  // namespace crease
