// A won level goes on through its celebration to the completion screen
// whatever the player presses meanwhile: back and replay wait until the win
// is recorded, in both modes.
#include "screens_fixture.h"
#include "win_by_slicing.h"

#include <ostream>

#include "rules/win_check_slice_mode.h"
#include "support/answer_taps.h"
#include "support/case_name.h"

using crease::Control_Type;
using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;
using crease::testing::WinBySlicing;
using engine::Vector2;
using save::DataPlayer;

namespace {

constexpr int kLevel = 4;

// Tap mode: a tap on each half-picture.
void TapBothHalves(ScreenScenario& s) {
    const crease::testing::Answer a = crease::testing::AnswerOf(*s.f);
    s.f->Tap(crease::testing::OnHalf1(a));
    s.f->Tap(crease::testing::OnHalf2(a));
}

// ...and the sheet cuts and folds itself until the level is won.
void WinByTapping(ScreenScenario& s) {
    TapBothHalves(s);
    for (int frame = 0; frame < 600 && !s.f->checker().isWin; ++frame) s.f->Step();
}

struct PressCase {
    const char* button;
    Control_Type mode;
};
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.button << (c.mode == Control_Type::Tap ? " in tap mode" : " in slice mode");
}

class PressDuringTheCelebration : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressDuringTheCelebration, IsIgnoredAndTheWinIsRecorded) {
    const PressCase c = GetParam();
    ScreenOptions o;
    o.level = kLevel;
    o.mode = c.mode;
    ScreenScenario s(o);
    if (c.mode == Control_Type::Tap)
        WinByTapping(s);
    else
        WinBySlicing(s);
    ASSERT_TRUE(s.f->game->IsLevelOnScreenWon());
    crease::Slice169* won = s.f->game->playingMap.get();
    s.Tap(c.button);  // while the halves glide together
    s.Tap(c.button);
    ASSERT_EQ(s.f->game->playingMap.get(), won) << "the won sheet was replaced";
    EXPECT_TRUE(ScreenScenario::IsOpen(s.hud()));
    s.Seconds(8);
    EXPECT_TRUE(s.f->checker().isWin);
    EXPECT_TRUE(ScreenScenario::IsOpen(s.complete()));
    EXPECT_TRUE(DataPlayer::IsCompletedMap(kLevel));
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), kLevel + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, PressDuringTheCelebration,
                         ::testing::Values(PressCase{"Btn_Replay", Control_Type::Slice},
                                           PressCase{"Btn_Back", Control_Type::Slice},
                                           PressCase{"Btn_Replay", Control_Type::Tap},
                                           PressCase{"Btn_Back", Control_Type::Tap}),
                         crease::testing::CaseName());

TEST(PressDuringTheCelebration, KeysWaitToo) {
    ScreenScenario s(ScreenOptions{kLevel});
    WinBySlicing(s);
    s.Key(engine::Key::R);
    s.Key(engine::Key::Escape);
    s.Seconds(8);
    EXPECT_TRUE(ScreenScenario::IsOpen(s.complete()));
    EXPECT_TRUE(DataPlayer::IsCompletedMap(kLevel));
}

// The automatic fold is not a win yet: if a cut end dragged meanwhile stops
// it short, the replay is the way out, so it must still work.
TEST(PressDuringTheCelebration, ReplayStillWorksWhileTapModeFoldsTheSheet) {
    ScreenOptions o;
    o.level = kLevel;
    o.mode = Control_Type::Tap;
    ScreenScenario s(o);
    TapBothHalves(s);
    ASSERT_TRUE(s.f->sheet().isSliceTap);
    crease::Slice169* folding = s.f->game->playingMap.get();
    s.Key(engine::Key::R);
    EXPECT_NE(s.f->game->playingMap.get(), folding);
    EXPECT_FALSE(s.f->sheet().isSliceTap);
    EXPECT_FALSE(DataPlayer::IsCompletedMap(kLevel));
}

TEST(PressDuringTheCelebration, ReplayWorksAgainOnTheNextLevel) {
    ScreenScenario s(ScreenOptions{kLevel});
    WinBySlicing(s);
    s.Seconds(8);
    s.Tap("BtnNext");
    s.Seconds(1);
    ASSERT_EQ(s.f->game->currentMap, kLevel + 1);
    crease::Slice169* before = s.f->game->playingMap.get();
    ASSERT_FALSE(s.f->game->IsLevelOnScreenWon());
    s.Tap("Btn_Replay");
    EXPECT_NE(s.f->game->playingMap.get(), before);
    EXPECT_NE(s.f->game->playingMap.get(), nullptr);
}

}  // namespace
