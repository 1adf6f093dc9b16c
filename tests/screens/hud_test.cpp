// The HUD on a level: its label, the keyword, the video badge, the timed
// picture hint and the hint button's paid and free presses.
#include "screens_fixture.h"

#include "engine/ui/frame.h"
#include "engine/ui/ui_system.h"
#include "rules/game_events.h"
#include "support/case_name.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;
using save::DataPlayer;

namespace {

struct LabelCase {
    int level;
    std::string text;
    bool badge;
};
// GoogleTest finds this overload by the argument's type and uses it to print the case in failure
// messages.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}
class HudLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(HudLabel, ShowsTheLevelNumberKeywordAndBadge) {
    const LabelCase c = GetParam();
    ScreenOptions o;
    o.level = c.level;
    ScreenScenario s(o);
    EXPECT_TRUE(ScreenScenario::IsOpen(s.hud()));
    EXPECT_EQ(s.hud().currentLevel->text, c.text);
    EXPECT_EQ(s.hud().Sprite_Ads->activeSelf(), c.badge);
    // Levels count from 1 and `images` from 0, hence the minus one.
    EXPECT_EQ(s.hud().BackgroundImageUI->Hint->text, s.f->game->images[c.level - 1]->KeyWord);
}

// Every tenth level in the table is a special one with its own count, and it uses up no ordinary
// number. So level 10 is "Special level 1", level 11 is "Level 10" and level 20 is "Special level
// 2".
INSTANTIATE_TEST_SUITE_P(Table, HudLabel,
                         ::testing::Values(LabelCase{1, "Level 1", false},
                                           LabelCase{3, "Level 3", true},
                                           LabelCase{10, "Special level 1", true},
                                           LabelCase{11, "Level 10", true},
                                           LabelCase{20, "Special level 2", true}),
                         crease::testing::CaseName());

// Steps whole seconds with an exact frame time, so the timer is exact too.
void Wait(ScreenScenario& s, float seconds, float dt) {
    // The small tolerance keeps the last frame from being lost to rounding in `t`. A step of 0.25
    // is exact in binary, so 15 seconds are exactly 60 frames.
    for (float t = dt; t <= seconds + 1e-4f; t += dt) engine::StepFrame(s.f->world, dt);
}

TEST(PictureHint, LevelThreeShowsItJustAfterFifteenSecondsAndOnce) {
    ScreenScenario s;
    s.hud().Show();  // the timer starts from zero here
    Wait(s, 15.0f, 0.25f);
    // At exactly 15 seconds the hint is still hidden, so the delay has to be exceeded and not just
    // reached.
    EXPECT_FLOAT_EQ(s.hud().sinceLoadGame, 15.0f);
    EXPECT_FALSE(s.hud().Hint_BlackImage_2Dsprite->gameObject().activeSelf());
    engine::StepFrame(s.f->world, 0.1f);
    EXPECT_TRUE(s.hud().Hint_BlackImage_2Dsprite->gameObject().activeSelf());
    // The finished picture, scaled down to the size it is shown at.
    const engine::Sprite& shown = s.hud().Hint_BlackImage_2Dsprite->sprite;
    const engine::Sprite& finished = s.f->game->images[2]->BackAnswer;
    ASSERT_TRUE(shown.texture && finished.texture);
    EXPECT_EQ(shown.texture->width(), 256);
    // The two textures may differ in size, so they are compared at relative points down the middle
    // column, with room for the blending that scaling causes.
    for (float v : {0.3f, 0.5f, 0.7f}) {
        const engine::Color a = shown.texture->image().Sample(0.5f, v);
        const engine::Color b = finished.texture->image().Sample(0.5f, v);
        EXPECT_NEAR(a.r, b.r, 0.1f);
        EXPECT_NEAR(a.g, b.g, 0.1f);
    }
    // Once: taken away, it does not come back until the HUD opens again.
    s.hud().ShowHint_BlackImage(false);
    // Longer than the 15 second delay, so a hint that could fire twice would be back by the end.
    Wait(s, 20.0f, 0.25f);
    EXPECT_FALSE(s.hud().Hint_BlackImage_2Dsprite->gameObject().activeSelf());
    s.hud().Show();
    // Show() resets both the shown flag and the timer, which is what allows the hint to come
    // again.
    EXPECT_FALSE(s.hud().isShowBlackImage);
    EXPECT_FLOAT_EQ(s.hud().sinceLoadGame, 0.0f);
}

struct DelayCase {
    int level;
    float seconds;  // 0: never
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << "level " << c.level;
}
class PictureHintDelay : public ::testing::TestWithParam<DelayCase> {};
TEST_P(PictureHintDelay, FiveTimesTheLevelOnLevelsTwoToFive) {
    const DelayCase c = GetParam();
    ScreenOptions o;
    o.level = c.level;
    ScreenScenario s(o);
    s.hud().Show();
    // Levels without a hint are watched for 60 seconds, well past the longest delay in the table
    // and past the 30 that five times the level would give for level 6.
    const float until = c.seconds > 0 ? c.seconds : 60.0f;
    Wait(s, until, 0.25f);
    EXPECT_FALSE(s.hud().isShowBlackImage);
    // One frame past the limit. On level 2 the wait ends at 10 seconds with nothing shown, and the
    // frame to 10.25 brings the picture.
    engine::StepFrame(s.f->world, 0.25f);
    EXPECT_EQ(s.hud().isShowBlackImage, c.seconds > 0);
    EXPECT_EQ(s.hud().Hint_BlackImage_2Dsprite->gameObject().activeSelf(), c.seconds > 0);
}
INSTANTIATE_TEST_SUITE_P(Table, PictureHintDelay,
                         ::testing::Values(DelayCase{2, 10}, DelayCase{4, 20}, DelayCase{5, 25},
                                           DelayCase{1, 0}, DelayCase{6, 0}, DelayCase{12, 0}),
                         crease::testing::CaseName());

bool HintLinesShown(ScreenScenario& s) {
    auto& check = s.f->checker();
    // The pointer is tested first because the line may not exist, which counts as not shown.
    return check.hintP1 && check.hintP1->enabled;
}

TEST(HintButton, UnpaidLevelRunsTheVideoThenShowsTheLinesAndTheSecondPressIsFree) {
    ScreenOptions o;
    o.level = 7;
    ScreenScenario s(o);
    // The badge marks a hint that is still unpaid, the state this test has to start from.
    ASSERT_TRUE(s.hud().Sprite_Ads->activeSelf());
    s.Tap("Btn_WatchAds");
    EXPECT_EQ(s.ads.shows.load(), 1);
    EXPECT_EQ(ScreenScenario::LogCount("Xem quang cao"), 1u);
    EXPECT_FALSE(HintLinesShown(s)) << "the lines wait for the video";
    EXPECT_FALSE(DataPlayer::IsWatchedAdsMap(7));

    // Finishing the video is what shows the lines, records the level as paid and removes the
    // badge; the press alone did none of these.
    s.WatchVideo();
    EXPECT_TRUE(HintLinesShown(s));
    EXPECT_TRUE(DataPlayer::IsWatchedAdsMap(7));
    EXPECT_FALSE(s.hud().Sprite_Ads->activeSelf());

    s.f->Step(30);
    s.Tap("Btn_WatchAds");
    EXPECT_EQ(s.ads.shows.load(), 1) << "a paid hint needs no second video";
    EXPECT_EQ(ScreenScenario::LogCount("Ko Can Xem"), 1u);
    EXPECT_TRUE(HintLinesShown(s));
    EXPECT_LT(s.hud().sinceLoadGame, 0.05f) << "the press reopens the HUD";
    const auto& events = crease::GameEventsSent();
    // The paid and the free press each send the event, whose name carries the level padded to
    // three digits.
    EXPECT_EQ(std::count(events.begin(), events.end(), "game_hint_007"), 2);
}

TEST(HintButton, WithoutAVideoOnlyTheEventIsLogged) {
    ScreenOptions o;
    o.level = 7;
    o.videoReady = false;
    ScreenScenario s(o);
    s.Tap("Btn_WatchAds");
    // A few extra frames give a late result the chance to appear before its absence is checked.
    s.f->Step(3);
    EXPECT_EQ(s.ads.shows.load(), 0);
    EXPECT_FALSE(HintLinesShown(s));
    EXPECT_TRUE(s.hud().Sprite_Ads->activeSelf());
    EXPECT_FALSE(DataPlayer::IsWatchedAdsMap(7));
    const auto& events = crease::GameEventsSent();
    EXPECT_EQ(std::count(events.begin(), events.end(), "game_hint_007"), 1);
}

TEST(HudButtons, BackLeavesTheLevelForTheLevelSelectAndReplayStartsItAgain) {
    ScreenScenario s;
    // Kept only to compare addresses. The replay puts another sheet in its place, so this pointer
    // must not be followed afterwards.
    crease::Slice169* first = s.f->game->playingMap.get();
    s.Tap("Btn_Replay");
    // Null would also differ from `first`, so the new sheet is shown to exist before the two are
    // compared.
    ASSERT_TRUE(s.f->game->playingMap);
    EXPECT_NE(s.f->game->playingMap.get(), first);
    EXPECT_TRUE(ScreenScenario::IsOpen(s.hud()));

    s.Tap("Btn_Back");
    EXPECT_FALSE(ScreenScenario::IsOpen(s.hud()));
    EXPECT_FALSE(ScreenScenario::IsOpen(*s.hud().BackgroundImageUI));
    EXPECT_TRUE(ScreenScenario::IsOpen(*s.select));
    EXPECT_FALSE(s.f->game->playingMap) << "the level on screen is gone";
}

}  // namespace
