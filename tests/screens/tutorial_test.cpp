// The tutorial on level 1 of a fresh installation: cut, drag, release.
#include <cmath>

#include "localisation/language_controller.h"
#include "screens_fixture.h"
#include "sheet/slice169.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;
using engine::Vector2;
using save::DataPlayer;

namespace {

// ScreenOptions takes the tutorial as done by default, so both the level and this flag must be set
// to see it.
ScreenOptions FreshStore() {
    ScreenOptions o;
    o.level = 1;
    o.tutorialDone = false;
    return o;
}

TEST(Tutorial, StepsFollowTheSheetAndTheWinHidesTheOverlay) {
    ScreenScenario s(FreshStore());
    crease::TutorialController& tut = s.tutorial();
    ASSERT_TRUE(tut.gameObject().activeSelf());
    EXPECT_TRUE(ScreenScenario::IsOpen(tut));
    EXPECT_TRUE(tut.tutPanel->activeSelf());
    EXPECT_FALSE(ScreenScenario::IsOpen(s.hud())) << "the HUD gives way to the tutorial";
    EXPECT_FALSE(s.hud().currentLevelPanel->gameObject().activeSelf());
    EXPECT_EQ(s.hud().currentLevel->text, "");

    // 1: cut. Presses elsewhere do not change it.
    EXPECT_EQ(tut.shownStep, 1);
    EXPECT_EQ(tut.textTut->text, "Slice to separate the picture");
    EXPECT_TRUE(tut.hand1->gameObject().activeSelf());
    EXPECT_TRUE(tut.netDut->gameObject().activeSelf());
    EXPECT_FALSE(tut.hand2->gameObject().activeSelf());
    EXPECT_TRUE(tut.arrow1->activeSelf()) << "left as it was";
    // A press and release on one spot, with no stroke across the sheet, must leave the tutorial at
    // its first step.
    s.f->Press({0, -8});
    s.f->Release({0, -8});
    EXPECT_EQ(tut.shownStep, 1);

    // The cut along the second answer line.
    const crease::ImageProperties& answer = s.f->answer();
    // The height comes from the level's own answer, so the cut stays right if the level's data
    // changes.
    const float y = answer.p1MatchedOfPoint2.y;
    // The stroke starts 0.1 above the answer line and ends on it, so a slightly slanted cut must
    // be accepted too.
    s.f->Drag({-7, y + 0.1f}, {7, y}, 8);
    ASSERT_TRUE(s.f->sheet().isSliced);
    // The overlay changes its step on the frame after the cut.
    s.f->Step();
    EXPECT_EQ(tut.shownStep, 2);
    EXPECT_EQ(tut.textTut->text, "Drag the cut-off part to the right place");
    EXPECT_FALSE(tut.hand1->gameObject().activeSelf());
    EXPECT_FALSE(tut.arrow1->activeSelf());
    EXPECT_TRUE(tut.hand2->gameObject().activeSelf());
    EXPECT_TRUE(tut.arrow2->activeSelf());

    // Drag the small part down; it stops once its answer point is within 0.2.
    const Vector2 from{0, y + 3};
    s.f->Press(from);
    int frames = 0;
    // The pointer goes down 0.1 per frame, less than the 0.2 tolerance, so it cannot jump over the
    // fitting place. The loop ends at step 3 or after 6 units, and the next check fails if the
    // step was not reached.
    for (float d = 0.1f; d <= 6.0f && tut.shownStep != 3; d += 0.1f, ++frames)
        s.f->Hold({from.x, from.y - d});
    ASSERT_EQ(tut.shownStep, 3);
    EXPECT_FALSE(s.f->sheet().canMove);
    EXPECT_LE(Vector2::Distance(answer.solution.point1, answer.solution.point2), 0.2f);
    EXPECT_EQ(tut.textTut->text, "Let go when the picture fits");
    EXPECT_FALSE(tut.hand2->gameObject().activeSelf());
    // Dragging further does not move the part any more.
    const Vector2 stopped = s.f->sheet().VectorMove;
    s.f->Hold({from.x, from.y - 6});
    EXPECT_EQ(s.f->sheet().VectorMove, stopped);

    s.f->Release({from.x, from.y - 6});
    s.f->Step();
    ASSERT_TRUE(s.f->checker().isWin);
    // The overlay leaves in two stages: its panel closes at the win, but its object stays active
    // until the level is completed.
    EXPECT_FALSE(ScreenScenario::IsOpen(tut)) << "the overlay leaves with the win";
    EXPECT_TRUE(tut.gameObject().activeSelf()) << "until the level is completed";
    // This is just over the three seconds between the fold and the level's completion.
    s.Seconds(3.2f);
    EXPECT_FALSE(tut.gameObject().activeSelf());
    EXPECT_TRUE(DataPlayer::IsPlayTutorial());
    EXPECT_TRUE(ScreenScenario::IsOpen(s.complete()));
}

// The language changes while the tutorial is up, so the text already shown must be replaced within
// one step, together with its font.
TEST(Tutorial, StepTextsFollowTheLanguage) {
    ScreenScenario s(FreshStore());
    DataPlayer::SetGameLanguage(save::Language::German);
    s.f->Step();
    EXPECT_EQ(s.tutorial().textTut->text, "Zieh einen Schnitt quer durchs Bild");
    EXPECT_EQ(s.tutorial().textTut->font, crease::LanguageController::instance->GermanFont);
}

// The done flag is on by default, so level 1 opens with the normal HUD and its level label.
TEST(Tutorial, NotShownOnceDone) {
    ScreenOptions o;
    o.level = 1;
    ScreenScenario s(o);
    EXPECT_FALSE(s.tutorial().gameObject().activeSelf());
    EXPECT_TRUE(ScreenScenario::IsOpen(s.hud()));
    EXPECT_EQ(s.hud().currentLevel->text, "Level 1");
}

}  // namespace
