// The screens section of the state dump reads what is on screen.
#include "app/screens_dump.h"

#include <nlohmann/json.hpp>

#include "screens_fixture.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;

namespace {

TEST(ScreensDump, TellsTheOpenScreensTheirTextsAndTheTutorialStep) {
    ScreenOptions o;
    o.level = 1;
    // With the tutorial still to be done, level 1 opens without the HUD, which is why its label is
    // empty below.
    o.tutorialDone = false;
    ScreenScenario s(o);
    nlohmann::json j = app::DumpScreens();
    EXPECT_EQ(j["hud"]["open"], false);
    EXPECT_EQ(j["hud"]["levelText"], "");
    EXPECT_EQ(j["keywordPanel"]["text"], "Apple");
    EXPECT_EQ(j["tutorial"]["step"], 1);
    EXPECT_EQ(j["tutorial"]["text"], "Slice to separate the picture");
    EXPECT_EQ(j["levelComplete"]["open"], false);

    // Completes the level directly, with no slicing; the short wait then lets the completion
    // screen open.
    s.f->game->LevelCompleted();
    s.Seconds(0.3f);
    // The earlier dump is a snapshot and does not follow the screens, so it is taken again.
    j = app::DumpScreens();
    EXPECT_EQ(j["levelComplete"]["open"], true);
    EXPECT_EQ(j["levelComplete"]["count"], "1/60");
    EXPECT_EQ(j["levelComplete"]["fireworks"], true);
    EXPECT_EQ(j["tutorial"]["active"], false);
}

TEST(ScreensDump, BadgeAndPictureHint) {
    ScreenOptions o;
    o.level = 2;
    ScreenScenario s(o);
    EXPECT_EQ(app::DumpScreens()["hud"]["videoBadge"], false);
    EXPECT_EQ(app::DumpScreens()["hud"]["pictureHint"], false);
    // On level 2 the picture hint is due after 10 seconds, so this stops just past it.
    s.Seconds(10.1f);
    EXPECT_EQ(app::DumpScreens()["hud"]["pictureHint"], true);
    EXPECT_EQ(app::DumpScreens()["hud"]["levelText"], "Level 2");
}

}  // namespace
