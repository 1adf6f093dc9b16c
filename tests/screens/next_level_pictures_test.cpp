// While a won level celebrates, the level that comes next is made off the
// main loop; the next button then puts up exactly the pictures it would have
// made itself.
#include "screens_fixture.h"
#include "win_by_slicing.h"

#include "rules/image_properties.h"
#include "support/case_name.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;
using crease::testing::WinBySlicing;
using save::DataPlayer;

namespace {

// Levels count from 1 and the list from 0, so level 5 is images[4]. The reference is to the game's
// own definition, so later changes show through it.
crease::ImageProperties& Definition(ScreenScenario& s, int level) {
    return *s.f->game->images[static_cast<size_t>(level - 1)].get();
}

// A missing texture on either side gives false, so two empty sprites do not pass as equal.
bool SamePixels(const engine::Sprite& a, const engine::Sprite& b) {
    return a.texture && b.texture && a.texture->image().rgba == b.texture->image().rgba;
}

struct NextCase {
    int won;
    int madeAhead;  // the level whose pictures are made during the celebration
    const char* why;
};
void PrintTo(const NextCase& c, std::ostream* os) {
    *os << "level " << c.won << " won: " << c.why;
}

class NextLevelMadeAhead : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextLevelMadeAhead, DuringTheCelebrationAndTakenByTheNextButton) {
    const NextCase c = GetParam();
    ScreenOptions o;
    o.level = c.won;
    ScreenScenario s(o);
    crease::ImageProperties& next = Definition(s, c.madeAhead);
    // Both flags must start out false, or the checks after the win would prove nothing.
    ASSERT_FALSE(next.picturesReady);
    ASSERT_FALSE(next.picturesPending());
    WinBySlicing(s);
    ASSERT_TRUE(s.f->game->IsLevelOnScreenWon());
    s.f->Step();
    // Pending covers pictures started ahead and not yet taken by the level; ready means they are
    // on it. Making them ahead must set the first and leave the second alone.
    EXPECT_TRUE(next.picturesPending()) << "under way while the win is celebrated";
    EXPECT_FALSE(next.picturesReady) << "put on the level only when it starts";
    // Nothing else may be prepared. In the row for 9 this includes level 10, the special level
    // without a watched video.
    for (int other = 1; other <= 20; ++other) {
        if (other == c.madeAhead || other == c.won) continue;
        EXPECT_FALSE(Definition(s, other).picturesPending()) << "level " << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NextLevelMadeAhead,
                         ::testing::Values(NextCase{4, 5, "the next level"},
                                           NextCase{9, 11, "past the special level, not paid for"}),
                         crease::testing::CaseName());

TEST(NextLevelMadeAhead, TheNextButtonShowsThePicturesTheLevelWouldHaveMade) {
    ScreenOptions o;
    o.level = 4;
    ScreenScenario s(o);
    WinBySlicing(s);
    // Time for the win effect to finish and the completion screen to open. The pictures stay
    // pending all the while, waiting for the button.
    s.Seconds(8);
    ASSERT_TRUE(ScreenScenario::IsOpen(s.complete()));
    crease::ImageProperties& five = Definition(s, 5);
    ASSERT_TRUE(five.picturesPending());
    s.Tap("BtnNext");
    ASSERT_EQ(s.f->game->currentMap, 5);
    EXPECT_TRUE(five.picturesReady);
    EXPECT_FALSE(five.picturesPending());
    // Copies, because the release and remake below change the sprites held by the level itself.
    const engine::Sprite madeAhead = five.Image, finishedAhead = five.BackAnswer;
    // The same level made again on the main loop, from nothing.
    five.ReleasePictures();
    five.PreparePictures();
    EXPECT_TRUE(SamePixels(five.Image, madeAhead));
    EXPECT_TRUE(SamePixels(five.BackAnswer, finishedAhead));
}

TEST(NextLevelMadeAhead, AReplayOfTheWonLevelLetsThePicturesMadeAheadGo) {
    ScreenOptions o;
    o.level = 4;
    ScreenScenario s(o);
    WinBySlicing(s);
    s.Seconds(8);
    ASSERT_TRUE(Definition(s, 5).picturesPending());
    // A replay stays on level 4, so the work for level 5 is dropped altogether: afterwards it is
    // neither pending nor ready.
    s.f->game->Replay();
    EXPECT_FALSE(Definition(s, 5).picturesPending());
    EXPECT_FALSE(Definition(s, 5).picturesReady);
    EXPECT_EQ(s.f->game->currentMap, 4);
}

}  // namespace
