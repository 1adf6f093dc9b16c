// From a won level to the next one: the level-complete screen, the
// special-level offer with its video, and the ways back to the level select.
#include "screens_fixture.h"

#include <algorithm>

#include "engine/tween.h"
#include "support/case_name.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;
using save::DataPlayer;

namespace {

// Plays level n up to the win: what the win effect does three seconds after the fold.
std::unique_ptr<ScreenScenario> WonLevel(int n, bool videoReady = true) {
    // LevelCompleted is called directly, with no sheet cut or folded. The one step after it means
    // callers begin a single frame into the screen's entrance, which the slide and fireworks
    // timings below count from.
    ScreenOptions o;
    o.level = n;
    o.videoReady = videoReady;
    auto s = std::make_unique<ScreenScenario>(o);
    s->f->game->LevelCompleted();
    s->f->Step();
    return s;
}

// The waits bracket the delay: after the first frame and 0.1 s more the fireworks must still be
// off, and a further 0.15 s brings the total past 0.25 s, when they must be on. The last second
// lets the slide and the fade reach their end values.
TEST(LevelComplete, SlidesInRevealsThePictureAndFiresTheFireworksAfterAFifthOfASecond) {
    auto s = WonLevel(12);
    crease::LevelComplete& c = s->complete();
    EXPECT_TRUE(ScreenScenario::IsOpen(c));
    EXPECT_EQ(c.textOfLevelComplete->text, "Level complete!");
    EXPECT_EQ(c.textOfNext->text, "Next");
    // The number counts completed levels, so a win on level 12 alone reads 1 and not 12.
    EXPECT_EQ(c.CompletedMapCount->text, "1/60");
    // images starts at index 0, so level 12 is entry 11.
    EXPECT_EQ(c.blackImage_2DSprite->sprite, s->f->game->images[11]->BackAnswer);
    // One frame in: still high above, still dark, no fireworks yet.
    EXPECT_GT(c.gameObject().transform().localPosition.y, 1000.0f);
    EXPECT_LT(c.blackImage->color.r, 0.1f);
    EXPECT_FALSE(c.phaoHoa->isPlaying());
    s->Seconds(0.1f);
    EXPECT_FALSE(c.phaoHoa->isPlaying());
    s->Seconds(0.15f);
    EXPECT_TRUE(c.phaoHoa->isPlaying());
    s->Seconds(1.0f);
    EXPECT_NEAR(c.gameObject().transform().localPosition.y, 0.0f, 1e-3f);
    EXPECT_NEAR(c.blackImage->color.r, 1.0f, 1e-3f);
}

// The burst must read on the paper-coloured card: at its height the sparks
// cover a good part of the fireworks' area (the first version, specks of 22
// units, covered a tenth of it; now about three fifths).
TEST(LevelComplete, TheFireworksBurstCoversAGoodPartOfItsArea) {
    auto s = WonLevel(12);
    crease::LevelComplete& c = s->complete();
    // A quarter of a second is past the fireworks' delay, so sampling starts with the burst
    // already running.
    s->Seconds(0.25f);
    ASSERT_TRUE(c.phaoHoa->isPlaying());
    // The burst grows and fades, so the test keeps the largest cover of twelve samples taken 0.1 s
    // apart instead of trusting one moment.
    float most = 0;
    for (int i = 0; i < 12; ++i) {
        s->Seconds(0.1f);
        float covered = 0;
        // Each spark counts as a full square and overlaps are not subtracted, so this is an upper
        // estimate of the cover, not an exact one.
        for (const auto& spark : c.phaoHoa->sparks()) covered += spark.size * spark.size;
        most = std::max(most, covered);
    }
    const engine::Vector2 area = c.phaoHoa->size;
    // The measured share goes into the test report even when the check passes, so a slow drift
    // towards the 0.25 limit can be seen.
    RecordProperty("spark_cover", std::to_string(most / (area.x * area.y)));
    EXPECT_GT(most / (area.x * area.y), 0.25f);
}

TEST(LevelComplete, NextStartsTheFollowingLevelAndSlidesOut) {
    auto s = WonLevel(12);
    s->Tap("BtnNext");
    EXPECT_EQ(s->f->game->currentMap, 13);
    ASSERT_TRUE(s->f->game->playingMap);
    EXPECT_EQ(s->f->checker().answer->indexOfMap, 13);
    // The label and the map index differ: map 13 has one special level before it, so it reads 13 -
    // 1 = 12.
    EXPECT_EQ(s->hud().currentLevel->text, "Level 12") << "the special level 10 is not counted";
    EXPECT_TRUE(ScreenScenario::IsOpen(s->complete())) << "still sliding out";
    s->Seconds(0.35f);
    EXPECT_FALSE(ScreenScenario::IsOpen(s->complete()));
    // The screen leaves downwards, below -1000, although it came in from above +1000.
    EXPECT_LT(s->complete().gameObject().transform().localPosition.y, -1000.0f);
}

// The level select opens and the HUD closes at once, but the completion screen stays active while
// it slides: still open 0.2 s after the tap, gone after 0.35 s in total.
TEST(LevelComplete, CloseGoesToTheLevelSelectAndHidesAfterTheSlide) {
    auto s = WonLevel(12);
    s->Tap("BtnClose");
    EXPECT_TRUE(ScreenScenario::IsOpen(*s->select));
    EXPECT_FALSE(ScreenScenario::IsOpen(s->hud()));
    EXPECT_TRUE(ScreenScenario::IsOpen(s->complete()));
    s->Seconds(0.2f);
    EXPECT_TRUE(ScreenScenario::IsOpen(s->complete()));
    s->Seconds(0.15f);
    EXPECT_FALSE(ScreenScenario::IsOpen(s->complete()));
    s->f->Step();
    EXPECT_FALSE(s->f->game->playingMap);
}

TEST(SpecialLevel, NineWonNextOffersTenAndAWatchedVideoStartsItWithBothKeys) {
    auto s = WonLevel(9);
    s->Tap("BtnNext");
    ASSERT_TRUE(ScreenScenario::IsOpen(s->offer()));
    EXPECT_TRUE(ScreenScenario::IsOpen(s->complete())) << "the offer lies over the screen";
    EXPECT_EQ(s->offer().textOfSpecialLevel->text, "Special level");
    EXPECT_EQ(s->offer().textOfPlay->text, "Watch a video to play");
    EXPECT_EQ(s->offer().textOfNoThanks->text, "No thanks");
    EXPECT_EQ(s->offer().specialImageMap->sprite, s->f->game->images[9]->Image);
    // Opening the offer must not move the current level. It stays 9 until the player chooses.
    EXPECT_EQ(s->f->game->currentMap, 9);

    s->Tap("BtnPlay");
    EXPECT_EQ(s->ads.shows.load(), 1);
    // The log line tells which branch the play button took; a level whose video was already
    // watched logs LoadGameLuon instead.
    EXPECT_EQ(ScreenScenario::LogCount("XemQuangCaoVaLoadGame"), 1u);
    EXPECT_EQ(s->f->game->currentMap, 9) << "nothing before the video ends";
    // WatchVideo also runs three frames, because the outcome is handled on a later step and not
    // inside the provider's call.
    s->WatchVideo();
    EXPECT_EQ(s->f->game->currentMap, 10);
    // The reward sets two separate marks: the watched one lets play start without a video, and the
    // showed one lets the next button skip the offer.
    EXPECT_TRUE(DataPlayer::IsWatchAdsSpecialLevel(10));
    EXPECT_TRUE(DataPlayer::IsShowedSpecialLevel(10));
    EXPECT_EQ(s->f->checker().answer->indexOfMap, 10);
    // Special levels have their own numbering, so map 10 is the first of them.
    EXPECT_EQ(s->hud().currentLevel->text, "Special level 1");
    EXPECT_FALSE(ScreenScenario::IsOpen(s->offer()));
    s->Seconds(0.35f);
    EXPECT_FALSE(ScreenScenario::IsOpen(s->complete()));
}

TEST(SpecialLevel, AVideoClosedEarlyLeavesTheOfferOpen) {
    auto s = WonLevel(9);
    s->Tap("BtnNext");
    s->Tap("BtnPlay");
    s->ads.CloseEarly();
    // These are the same three frames that WatchVideo allows, so the unchanged state below is a
    // real result and not an outcome still on its way.
    s->f->Step(3);
    EXPECT_TRUE(ScreenScenario::IsOpen(s->offer()));
    EXPECT_EQ(s->f->game->currentMap, 9);
    EXPECT_FALSE(DataPlayer::IsWatchAdsSpecialLevel(10));
}

TEST(SpecialLevel, AnAlreadyWatchedSpecialLevelStartsAtOnce) {
    auto s = WonLevel(9);
    // Just the watched mark is set. The offer therefore still opens on next, and the play button
    // starts level 10 without showing a video.
    DataPlayer::WatchAdsSpecialLevel(10);
    s->Tap("BtnNext");
    s->Tap("BtnPlay");
    EXPECT_EQ(s->ads.shows.load(), 0);
    EXPECT_EQ(ScreenScenario::LogCount("LoadGameLuon"), 1u);
    EXPECT_EQ(s->f->game->currentMap, 10);
}

// Declining passes over the level on offer: 9 + 2 = 11, with 10 left unplayed.
TEST(SpecialLevel, DeclineSkipsToElevenAndBothScreensLeave) {
    auto s = WonLevel(9);
    s->Tap("BtnNext");
    s->Tap("BtnNoThanks");
    EXPECT_EQ(s->f->game->currentMap, 11);
    EXPECT_EQ(s->f->checker().answer->indexOfMap, 11);
    EXPECT_TRUE(ScreenScenario::IsOpen(s->hud()));
    s->Seconds(0.35f);
    EXPECT_FALSE(ScreenScenario::IsOpen(s->offer()));
    EXPECT_FALSE(ScreenScenario::IsOpen(s->complete())) << "hidden under the offer already";
    // A second wait makes sure the completion screen does not come back after the offer has slid
    // out.
    s->Seconds(0.35f);
    EXPECT_FALSE(ScreenScenario::IsOpen(s->complete()));
}

// Under the offer the completion screen is hidden once the offer is in: its
// wider title bar would show at the offer's sides.
TEST(SpecialLevel, TheCompletionScreenIsHiddenOnceTheOfferIsIn) {
    auto s = WonLevel(9);
    s->Tap("BtnNext");
    ASSERT_TRUE(ScreenScenario::IsOpen(s->offer()));
    s->Seconds(0.35f);
    EXPECT_TRUE(ScreenScenario::IsOpen(s->offer()));
    EXPECT_FALSE(ScreenScenario::IsOpen(s->complete()));
}

// The reward belongs to the level on offer when the video started, whatever
// is current when the video's outcome arrives (the stand-in provider here
// lets the screens beneath take presses during the video).
TEST(SpecialLevel, TheRewardOpensTheOfferedLevelNotTheCurrentOne) {
    auto s = WonLevel(9);
    s->Tap("BtnNext");
    s->Tap("BtnPlay");
    s->Tap("BtnNoThanks");  // level 11 starts while the video still plays
    ASSERT_EQ(s->f->game->currentMap, 11);
    s->WatchVideo();
    EXPECT_TRUE(DataPlayer::IsWatchAdsSpecialLevel(10));
    EXPECT_TRUE(DataPlayer::IsShowedSpecialLevel(10));
    // Level 12 is what a reward worked out as current level plus one would open, since 11 is
    // current by now.
    EXPECT_FALSE(DataPlayer::IsWatchAdsSpecialLevel(12));
    EXPECT_FALSE(DataPlayer::IsShowedSpecialLevel(12));
    EXPECT_EQ(s->f->game->currentMap, 11) << "the level being played was replaced";
    EXPECT_EQ(s->f->checker().answer->indexOfMap, 11);
}

// Declining at 59 leaves the current level at 59 and starts nothing, so the late reward has no
// running level to lean on. It must still mark 60, and must not start a level behind the level
// select.
TEST(SpecialLevel, TheLastLevelsRewardIsKeptAfterLeavingTheOfferAndNeverPassesThePack) {
    auto s = WonLevel(59);
    s->Tap("BtnNext");
    s->Tap("BtnPlay");
    s->Tap("BtnNoThanks");  // past the last level: the level select
    ASSERT_TRUE(ScreenScenario::IsOpen(*s->select));
    s->WatchVideo();
    EXPECT_TRUE(DataPlayer::IsWatchAdsSpecialLevel(60)) << "the paid reward was lost";
    EXPECT_TRUE(DataPlayer::IsShowedSpecialLevel(60));
    // The stored playing map is 60 after the decline, so adding one to it would mark 61, beyond
    // the last level.
    EXPECT_FALSE(DataPlayer::IsWatchAdsSpecialLevel(61));
    EXPECT_FALSE(DataPlayer::IsShowedSpecialLevel(61));
    EXPECT_EQ(s->f->game->currentMap, 59) << "nothing was started";
    EXPECT_FALSE(ScreenScenario::IsOpen(s->hud())) << "a level was started under the menus";
    EXPECT_TRUE(ScreenScenario::IsOpen(*s->select));
}

// Skipping 60 would lead to 61, which does not exist. The stored playing map moves to 60 for the
// level select, while the game's own current level stays 59.
TEST(SpecialLevel, FiftyNineDeclinedGoesToTheLevelSelectAtSixty) {
    auto s = WonLevel(59);
    s->Tap("BtnNext");
    ASSERT_TRUE(ScreenScenario::IsOpen(s->offer()));
    s->Tap("BtnNoThanks");
    EXPECT_EQ(s->f->game->currentMap, 59) << "nothing was started";
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 60);
    EXPECT_TRUE(ScreenScenario::IsOpen(*s->select));
    EXPECT_FALSE(ScreenScenario::IsOpen(s->hud()));
    s->f->Step();
    EXPECT_FALSE(s->f->game->playingMap);
}

// One row for the next button: the level won, whether the following special level was shown
// before, and where the tap must lead.
struct NextCase {
    int won;
    bool specialShownBefore;
    int expectedLevel;  // 0: no new level (the offer, or the level select)
    bool offer, levelSelect;
};
// GoogleTest finds this by argument lookup and prints the words in place of the raw bytes of the
// struct.
void PrintTo(const NextCase& c, std::ostream* os) {
    *os << "level " << c.won << (c.specialShownBefore ? " special shown before" : "");
}
class NextButton : public ::testing::TestWithParam<NextCase> {};
TEST_P(NextButton, Branches) {
    const NextCase c = GetParam();
    ScreenOptions o;
    o.level = c.won;
    ScreenScenario s(o);
    // The mark belongs to the level after the won one: for a win on 9 it is set on 10.
    if (c.specialShownBefore) DataPlayer::ShowedSpecialLevel(c.won + 1);
    DataPlayer::SetCurrentPlayingMap(c.won);
    s.f->game->LevelCompleted();
    s.f->Step();
    s.Tap("BtnNext");
    EXPECT_EQ(ScreenScenario::IsOpen(s.offer()), c.offer);
    EXPECT_EQ(ScreenScenario::IsOpen(*s.select), c.levelSelect);
    // A row with 0 skips this check, so the current level goes unchecked when the offer opens.
    if (c.expectedLevel) {
        EXPECT_EQ(s.f->game->currentMap, c.expectedLevel);
    }
    if (c.levelSelect) {
        EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 60);
    }
}
// Winning 9 opens the offer, or starts 10 directly if it was shown before. Winning 10 goes on to
// 11. Winning 59 offers 60, and winning 60 keeps 60 and opens the level select.
INSTANTIATE_TEST_SUITE_P(Table, NextButton,
                         ::testing::Values(NextCase{9, false, 0, true, false},
                                           NextCase{9, true, 10, false, false},
                                           NextCase{10, false, 11, false, false},
                                           NextCase{59, false, 0, true, false},
                                           NextCase{60, false, 60, false, true}),
                         crease::testing::CaseName());

// Unlike the table's last row, this does not store the playing map itself before the win, and it
// also waits for the completion screen to slide away.
TEST(LevelComplete, SixtyWonNextBehavesLikeClose) {
    auto s = WonLevel(60);
    s->Tap("BtnNext");
    EXPECT_EQ(DataPlayer::CurrentPlayingMap(), 60);
    EXPECT_TRUE(ScreenScenario::IsOpen(*s->select));
    EXPECT_FALSE(ScreenScenario::IsOpen(s->hud()));
    s->Seconds(0.35f);
    EXPECT_FALSE(ScreenScenario::IsOpen(s->complete()));
}

}  // namespace
