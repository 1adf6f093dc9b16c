// Where every press leads and what it stores, as a plain value: every path
// from a win to the next level, the level select and the main menu, and the
// stored front held on what is unlocked along any walk through them.
#include "rules/progression.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/case_name.h"

using crease::Destination;
using crease::ProgressChange;
using crease::Progression;
using crease::Step;
using Kind = Destination::Kind;

namespace {

// A player whose front is `current`, with 1 … `open` unlocked and `paid`
// special levels paid for.
Progression Reached(int current, int open, std::vector<int> paid = {}) {
    Progression p(60);
    for (int n = 1; n <= open; ++n) p.Unlock(n);
    for (int n : paid) {
        p.Pay(n);
        p.Show(n);
    }
    p.SetCurrent(current);
    return p;
}

// A win of `n` stored, as the game does at the frame of the win.
Progression Won(const Progression& p, int n) {
    return p.With(p.Win(n));
}

struct PathCase {
    const char* name;
    std::function<Progression()> before;
    std::function<Step(const Progression&)> press;
    Destination to;
    int front;  // stored after the press
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(EveryPath, LeadsWhereThePlayerExpectsAndStoresAFrontThatIsOpen) {
    const PathCase& c = GetParam();
    const Progression before = c.before();
    const Step step = c.press(before);
    EXPECT_EQ(step.to.kind, c.to.kind);
    EXPECT_EQ(step.to.level, c.to.level);
    const Progression after = before.With(step.store);
    EXPECT_EQ(after.current(), c.front);
    EXPECT_LE(after.current(), after.HighestUnlocked());
    if (step.to.kind == Kind::Level) {
        EXPECT_TRUE(after.IsUnlocked(step.to.level)) << "a locked level starts";
        // Starting the level moves the front no further than it.
        const Progression started = after.With(after.Start(step.to.level));
        EXPECT_LE(started.current(), std::max(after.current(), step.to.level));
        EXPECT_LE(started.current(), started.HighestUnlocked());
    }
}

const Progression kWon3 = Won(Reached(3, 3), 3);
const Progression kWon8 = Won(Reached(8, 8), 8);
const Progression kWon9 = Won(Reached(9, 9), 9);
const Progression kWon9Paid = Won(Reached(9, 9, {10}), 9);
const Progression kWon59 = Won(Reached(59, 59), 59);
const Progression kWon60 = Won(Reached(60, 60, {10, 20, 30, 40, 50, 60}), 60);

INSTANTIATE_TEST_SUITE_P(
    Table, EveryPath,
    ::testing::Values(PathCase{"next_after_3",
                               [] { return kWon3; },
                               [](const Progression& p) { return p.Next(3); },
                               {Kind::Level, 4},
                               4},
                      PathCase{"close_after_3",
                               [] { return kWon3; },
                               [](const Progression& p) { return p.Close(3); },
                               {Kind::LevelSelect, 0},
                               4},
                      PathCase{"next_after_8_is_9",
                               [] { return kWon8; },
                               [](const Progression& p) { return p.Next(8); },
                               {Kind::Level, 9},
                               9},
                      PathCase{"next_after_9_offers_10",
                               [] { return kWon9; },
                               [](const Progression& p) { return p.Next(9); },
                               {Kind::Offer, 10},
                               11},
                      PathCase{"next_after_9_paid_plays_10",
                               [] { return kWon9Paid; },
                               [](const Progression& p) { return p.Next(9); },
                               {Kind::Level, 10},
                               11},
                      PathCase{"decline_after_9_is_11",
                               [] { return kWon9; },
                               [](const Progression& p) { return p.Decline(9); },
                               {Kind::Level, 11},
                               11},
                      PathCase{"play_on_the_offer_asks_a_video",
                               [] { return kWon9; },
                               [](const Progression& p) { return p.PlayOffer(9); },
                               {Kind::Video, 10},
                               11},
                      PathCase{"play_on_the_offer_once_paid",
                               [] { return kWon9.With(kWon9.Reward(10)); },
                               [](const Progression& p) { return p.PlayOffer(9); },
                               {Kind::Level, 10},
                               11},
                      PathCase{"decline_after_59_goes_to_the_level_select",
                               [] { return kWon59; },
                               [](const Progression& p) { return p.Decline(59); },
                               {Kind::LevelSelect, 0},
                               60},
                      PathCase{"next_after_60",
                               [] { return kWon60; },
                               [](const Progression& p) { return p.Next(60); },
                               {Kind::LevelSelect, 0},
                               60},
                      PathCase{"next_after_60_replayed_behind_the_front",
                               [] { return Won(Reached(25, 60), 60); },
                               [](const Progression& p) { return p.Next(60); },
                               {Kind::LevelSelect, 0},
                               60},
                      PathCase{"tile_open",
                               [] { return Reached(12, 12); },
                               [](const Progression& p) { return p.Tile(5); },
                               {Kind::Level, 5},
                               12},
                      PathCase{"tile_locked",
                               [] { return Reached(12, 12); },
                               [](const Progression& p) { return p.Tile(13); },
                               {Kind::Nothing, 0},
                               12},
                      PathCase{"tile_special_unpaid",
                               [] { return Reached(12, 12); },
                               [](const Progression& p) { return p.Tile(10); },
                               {Kind::Video, 10},
                               12},
                      PathCase{"tile_special_paid",
                               [] { return Reached(12, 12, {10}); },
                               [](const Progression& p) { return p.Tile(10); },
                               {Kind::Level, 10},
                               12},
                      PathCase{"reward_of_a_tile",
                               [] { return Reached(12, 12); },
                               [](const Progression& p) { return p.With(p.Reward(10)).Tile(10); },
                               {Kind::Level, 10},
                               12},
                      PathCase{"menu_play",
                               [] { return Reached(7, 7); },
                               [](const Progression& p) { return p.MenuPlay(); },
                               {Kind::Level, 7},
                               7},
                      PathCase{"menu_play_with_a_front_past_the_open_levels",
                               [] { return Reached(13, 11); },
                               [](const Progression& p) { return p.MenuPlay(); },
                               {Kind::Level, 11},
                               11}),
    crease::testing::CaseName());

// The faults of a second press: each press, run again on what the first one
// stored, still never stores a front past what is unlocked, and the first
// press alone leads to the next level (the screens answer only that one).
struct SecondPress {
    const char* name;
    Progression before;
    std::function<Step(const Progression&)> press;
};

TEST(SecondPress, RunAgainNeverStoresAFrontPastWhatIsUnlocked) {
    const SecondPress cases[] = {
        {"next", kWon3, [](const Progression& p) { return p.Next(p.current() - 1); }},
        {"decline", kWon9, [](const Progression& p) { return p.Decline(p.current()); }},
        {"close", kWon60, [](const Progression& p) { return p.Close(60); }},
        {"menu", Reached(13, 11), [](const Progression& p) { return p.MenuPlay(); }},
    };
    for (const SecondPress& c : cases) {
        Progression p = c.before;
        for (int press = 0; press < 2; ++press) {
            const Step s = c.press(p);
            p = p.With(s.store);
            if (s.to.kind == Kind::Level) p = p.With(p.Start(s.to.level));
            EXPECT_LE(p.current(), p.HighestUnlocked()) << c.name << " press " << press + 1;
        }
    }
}

TEST(Progression, AWinStoresTheLevelTheUnlocksAndTheFrontInOneChange) {
    const ProgressChange win = Reached(9, 9).Win(9);
    EXPECT_EQ(win.complete, 9);
    EXPECT_EQ(win.unlock, (std::vector<int>{10, 11}));
    EXPECT_EQ(win.front, 11);
    // Behind the front: the next level opens, the front stays.
    const ProgressChange behind = Reached(12, 12).Win(3);
    EXPECT_EQ(behind.unlock, std::vector<int>{4});
    EXPECT_FALSE(behind.front.has_value());
    // The last level: nothing past it.
    const ProgressChange last = Reached(60, 60).Win(60);
    EXPECT_TRUE(last.unlock.empty());
    EXPECT_EQ(last.front, 60);
}

TEST(Progression, AFrontPastTheUnlockedLevelsIsBoundedWhenStored) {
    const Progression p = Reached(3, 5);
    ProgressChange far;
    far.front = 13;
    EXPECT_EQ(p.FrontAfter(far), 5);
    far.unlock = {13};
    EXPECT_EQ(p.FrontAfter(far), 13);
    EXPECT_EQ(p.With(p.Start(40)).current(), 5) << "a level given on the command line";
}

// A puzzle made from a picture is numbered past the pack: wherever the
// player stands, nothing of the pack's progress is stored from it, and both
// buttons of its completion screen go back to the level select.
TEST(Progression, AMadePuzzleStoresNothingAndLeadsToTheLevelSelect) {
    for (const Progression& p : {Reached(1, 1), Reached(14, 20, {10}), Reached(60, 60)}) {
        const int made = p.levelCount() + 1;
        EXPECT_TRUE(p.IsMadePuzzle(made));
        EXPECT_FALSE(p.InPack(made));
        EXPECT_FALSE(p.IsMadePuzzle(p.levelCount()));
        EXPECT_TRUE(p.Win(made).empty());
        EXPECT_TRUE(p.Start(made).empty());
        EXPECT_TRUE(p.Reach(made).empty());
        EXPECT_TRUE(p.Reward(made).empty());
        for (const Step& s : {p.Next(made), p.Close(made)}) {
            EXPECT_EQ(s.to, Destination::To(Kind::LevelSelect));
            EXPECT_TRUE(s.store.empty());
        }
        EXPECT_EQ(p.With(p.Win(made)).current(), p.current());
    }
}

TEST(Progression, EveryTenthLevelIsSpecial) {
    for (int n = 1; n <= 60; ++n) EXPECT_EQ(Progression::IsSpecial(n), n % 10 == 0) << n;
    EXPECT_FALSE(Progression::IsSpecial(0));
}

// Any walk through the screens' presses keeps the stored front on an open
// level, and a win opens only the next level (and the one after a special
// level): each press is one the screens can offer at that point.
TEST(Progression, ARandomWalkThroughEveryPressKeepsTheFrontOpen) {
    std::mt19937 random(31);
    for (int walk = 0; walk < 200; ++walk) {
        Progression p(60);
        int won = 0;  // the level whose completion screen is open; 0: the level select
        for (int move = 0; move < 150; ++move) {
            Step s;
            const bool offer = won > 0 && Progression::IsSpecial(won + 1) && won < 60;
            switch (random() % 6) {
                case 0:
                    s = won ? p.Next(won) : p.MenuPlay();
                    break;
                case 1:
                    s = won ? p.Close(won) : p.MenuPlay();
                    break;
                case 2:
                    s = offer ? p.Decline(won) : p.Tile(1 + static_cast<int>(random() % 60));
                    break;
                case 3:
                    s = offer ? p.PlayOffer(won) : p.MenuPlay();
                    break;
                case 4:
                    s = p.Tile(1 + static_cast<int>(random() % 60));
                    break;
                default:
                    s = p.MenuPlay();
                    break;
            }
            if (s.to.kind == Kind::Video || s.to.kind == Kind::Offer) {
                // The video watched to its end opens the level.
                p = p.With(p.Reward(s.to.level));
                s = {Destination::To(Kind::Level, s.to.level), {}};
            }
            p = p.With(s.store);
            won = 0;
            if (s.to.kind == Kind::Level) {
                const int n = s.to.level;
                ASSERT_TRUE(p.IsUnlocked(n))
                    << "walk " << walk << " move " << move << " level " << n;
                p = p.With(p.Start(n));
                const int highestBefore = p.HighestUnlocked();
                p = p.With(p.Win(n));
                won = n;
                ASSERT_LE(p.HighestUnlocked(), std::max(highestBefore, n + 2));
            }
            ASSERT_LE(p.current(), p.HighestUnlocked()) << "walk " << walk << " move " << move;
            ASSERT_GE(p.current(), 1);
        }
    }
}

}  // namespace
