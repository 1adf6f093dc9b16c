#include "rules/progression.h"

#include <algorithm>

namespace crease {

using Kind = Destination::Kind;

Progression::Progression(int levelCount)
    : unlocked_(static_cast<size_t>(std::max(1, levelCount)), false),
      completed_(unlocked_.size(), false),
      paid_(unlocked_.size(), false),
      shown_(unlocked_.size(), false) {
    unlocked_[0] = true;
}

int Progression::HighestUnlocked() const {
    for (int n = levelCount(); n > 1; --n)
        if (IsUnlocked(n)) return n;
    return 1;  // level 1 is always open
}

ProgressChange Progression::Win(int n) const {
    ProgressChange c;
    if (!InPack(n)) return c;
    c.complete = n;
    int next = n + 1;
    if (InPack(next)) c.unlock.push_back(next);
    // The special level that follows is opened by its video: "No thanks" goes
    // past it, so the level after it is open too, and so is the front.
    if (IsSpecial(next) && InPack(next)) {
        if (InPack(next + 1)) c.unlock.push_back(next + 1);
        ++next;
    }
    // A level replayed behind the front leaves the front where it is.
    if (current_ == n) c.front = std::min(next, levelCount());
    return c;
}

ProgressChange Progression::Start(int n) const {
    ProgressChange c;
    if (InPack(n) && current_ < n) c.front = n;
    return c;
}

ProgressChange Progression::Reach(int n) const {
    ProgressChange c = Start(n);
    if (InPack(n) && !IsUnlocked(n)) c.unlock.push_back(n);
    return c;
}

ProgressChange Progression::Reward(int n) const {
    ProgressChange c;
    if (InPack(n)) c.paid = n;
    return c;
}

Step Progression::Next(int won) const {
    if (won >= levelCount()) return Close(won);  // the last level, or a made puzzle
    const int next = won + 1;
    if (IsSpecial(next) && !IsShown(next)) return {Destination::To(Kind::Offer, next), {}};
    return {Destination::To(Kind::Level, next), {}};
}

Step Progression::Close(int won) const {
    Step s{Destination::To(Kind::LevelSelect), {}};
    // After the last level, Play from the menu comes back to it.
    if (won == levelCount()) s.store.front = levelCount();
    return s;
}

Step Progression::Decline(int won) const {
    const int after = won + 2;
    if (InPack(after)) return {Destination::To(Kind::Level, after), {}};
    Step s{Destination::To(Kind::LevelSelect), {}};
    s.store.front = levelCount();
    return s;
}

Step Progression::PlayOffer(int won) const {
    const int offered = won + 1;
    if (!InPack(offered)) return {};
    if (IsSpecial(offered) && !IsPaid(offered)) return {Destination::To(Kind::Video, offered), {}};
    return {Destination::To(Kind::Level, offered), {}};
}

Step Progression::Tile(int n) const {
    if (!IsUnlocked(n)) return {};
    if (IsSpecial(n) && !IsPaid(n)) return {Destination::To(Kind::Video, n), {}};
    return {Destination::To(Kind::Level, n), {}};
}

Step Progression::MenuPlay() const {
    const int level = std::clamp(current_, 1, HighestUnlocked());
    Step s{Destination::To(Kind::Level, level), {}};
    // A front past the open levels (a damaged file) is mended as it is used.
    if (level != current_) s.store.front = level;
    return s;
}

Progression Progression::With(const ProgressChange& change) const {
    Progression p = *this;
    for (int n : change.unlock) p.Unlock(n);
    if (change.complete) p.Complete(*change.complete);
    if (change.paid) {
        p.Pay(*change.paid);
        p.Show(*change.paid);
    }
    if (change.front) {
        ProgressChange front;
        front.front = change.front;
        p.current_ = p.FrontAfter(front);
    }
    return p;
}

int Progression::FrontAfter(const ProgressChange& change) const {
    if (!change.front) return current_;
    Progression p = *this;
    for (int n : change.unlock) p.Unlock(n);
    return std::clamp(*change.front, 1, p.HighestUnlocked());
}

}  // namespace crease
