// While a won level celebrates, the level that comes next is made off the
// main loop; the next button then puts up exactly the pictures it would have
// made itself.
#include <algorithm>
#include <vector>

#include "screens_fixture.h"
#include "win_by_slicing.h"

#include "rules/image_properties.h"
#include "support/case_name.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;
using crease::testing::WinBySlicing;
using save::DataPlayer;

namespace {

// Levels count from 1 and the list from 0, so level 5 is entry 4. Level 0 must not be passed: the
// cast would turn -1 into a huge index.
crease::ImageProperties& Definition(ScreenScenario& s, int level) {
    return *s.f->game->images[static_cast<size_t>(level - 1)].get();
}

// Compares the pixel bytes, not the texture objects, because remade pictures live in new textures.
// A missing texture counts as different, so two empty sprites cannot pass as equal.
bool SamePixels(const engine::Sprite& a, const engine::Sprite& b) {
    return a.texture && b.texture && a.texture->image().rgba == b.texture->image().rgba;
}

struct NextCase {
    int won;
    int madeAhead;  // the level whose pictures are made during the celebration
    int alsoAhead;  // and the one after an offered level (0: none)
    const char* why;
};
void PrintTo(const NextCase& c, std::ostream* os) {
    *os << "level " << c.won << " won: " << c.why;
}

class NextLevelMadeAhead : public ::testing::TestWithParam<NextCase> {};

// Pending means a picture is being made or waits to be taken; ready means it has been put on the
// level. The test wants the first without the second during the celebration.
TEST_P(NextLevelMadeAhead, DuringTheCelebrationAndTakenByTheNextButton) {
    const NextCase c = GetParam();
    ScreenOptions o;
    o.level = c.won;
    ScreenScenario s(o);
    std::vector<int> ahead{c.madeAhead};
    if (c.alsoAhead) ahead.push_back(c.alsoAhead);
    // Neither state may hold before the win, or the checks after it would prove nothing.
    for (int level : ahead) {
        ASSERT_FALSE(Definition(s, level).picturesReady) << "level " << level;
        ASSERT_FALSE(Definition(s, level).picturesPending()) << "level " << level;
    }
    // The level is won by a real cut here, because the work ahead belongs to the celebration,
    // before the completion screen opens.
    WinBySlicing(s);
    ASSERT_TRUE(s.f->game->IsLevelOnScreenWon());
    s.f->Step();
    for (int level : ahead) {
        crease::ImageProperties& next = Definition(s, level);
        EXPECT_TRUE(next.picturesPending()) << "level " << level << " under way while the win is celebrated";
        EXPECT_FALSE(next.picturesReady) << "level " << level << " put on only when it is shown";
    }
    // No other level among the first 20 may be under way, so work is not spent on pictures nobody
    // is about to see. The won level itself is left out.
    for (int other = 1; other <= 20; ++other) {
        if (std::ranges::find(ahead, other) != ahead.end() || other == c.won) continue;
        EXPECT_FALSE(Definition(s, other).picturesPending()) << "level " << other;
    }
}

// Winning 4 has one way on, to 5. Winning 9 has two, to 10 by accepting or to 11 by declining, so
// both are made.
INSTANTIATE_TEST_SUITE_P(Table, NextLevelMadeAhead,
                         ::testing::Values(NextCase{4, 5, 0, "the next level"},
                                           NextCase{9, 10, 11,
                                                    "the special level on offer and the one "
                                                    "after it, where no thanks goes"}),
                         crease::testing::CaseName());

TEST(NextLevelMadeAhead, TheNextButtonShowsThePicturesTheLevelWouldHaveMade) {
    ScreenOptions o;
    o.level = 4;
    ScreenScenario s(o);
    WinBySlicing(s);
    // Eight seconds outlast the celebration, so the completion screen is open. The pictures stay
    // pending all that time, because finishing them does not put them on.
    s.Seconds(8);
    ASSERT_TRUE(ScreenScenario::IsOpen(s.complete()));
    crease::ImageProperties& five = Definition(s, 5);
    ASSERT_TRUE(five.picturesPending());
    s.Tap("BtnNext");
    ASSERT_EQ(s.f->game->currentMap, 5);
    EXPECT_TRUE(five.picturesReady);
    EXPECT_FALSE(five.picturesPending());
    // The sprites are copied before ReleasePictures, so the first set is still at hand to compare
    // with the one made afterwards.
    const engine::Sprite madeAhead = five.Image, finishedAhead = five.BackAnswer;
    // The same level made again on the main loop, from nothing.
    five.ReleasePictures();
    five.PreparePictures();
    EXPECT_TRUE(SamePixels(five.Image, madeAhead));
    EXPECT_TRUE(SamePixels(five.BackAnswer, finishedAhead));
}

// The offer shows the special level's picture: it comes from the worker, and
// declining starts the level after it from the worker too.
TEST(NextLevelMadeAhead, TheOfferAndItsNoThanksTakeThePicturesMadeAhead) {
    ScreenOptions o;
    o.level = 9;
    ScreenScenario s(o);
    WinBySlicing(s);
    s.Seconds(8);
    ASSERT_TRUE(ScreenScenario::IsOpen(s.complete()));
    crease::ImageProperties& special = Definition(s, 10);
    crease::ImageProperties& after = Definition(s, 11);
    ASSERT_TRUE(special.picturesPending());
    ASSERT_TRUE(after.picturesPending());
    s.Tap("BtnNext");
    // The offer needs time to open and take its picture before the states are read.
    s.Seconds(1);
    ASSERT_TRUE(ScreenScenario::IsOpen(s.offer()));
    EXPECT_TRUE(special.picturesReady);
    EXPECT_FALSE(special.picturesPending()) << "the worker's pictures were taken";
    // Opening the offer takes the pictures of level 10 alone; those of 11 must survive until the
    // player decides.
    EXPECT_TRUE(after.picturesPending()) << "still waiting for no thanks";
    const engine::Sprite offered = special.OfferPicture;
    special.ReleasePictures();
    special.PreparePictures();
    EXPECT_TRUE(SamePixels(special.OfferPicture, offered));
}

// A replay means the next level is not coming now, so its pictures are dropped. Both states must
// be false: dropped, not put on early.
TEST(NextLevelMadeAhead, AReplayOfTheWonLevelLetsThePicturesMadeAheadGo) {
    ScreenOptions o;
    o.level = 4;
    ScreenScenario s(o);
    WinBySlicing(s);
    s.Seconds(8);
    ASSERT_TRUE(Definition(s, 5).picturesPending());
    s.f->game->Replay();
    EXPECT_FALSE(Definition(s, 5).picturesPending());
    EXPECT_FALSE(Definition(s, 5).picturesReady);
    EXPECT_EQ(s.f->game->currentMap, 4);
}

}  // namespace
