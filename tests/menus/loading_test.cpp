// The loading scene: caption dots, the wait, the load with its progress, and
// the backdrop's scale for the screen.
#include "menu_fixture.h"
#include "menus/loading_scene.h"
#include "support/work_dir.h"

namespace crease::testing {
namespace {

TEST(LoadingCaption, DotsFollowTheClockModuloFour) {
    // The count is the clock modulo 4, rounded up: 5.5 leaves 1.5 and gives 2 dots, 3.2 gives 4,
    // and exact multiples such as 8 give none.
    const std::pair<float, int> cases[] = {{4.0f, 0},  {2.5f, 3}, {3.0f, 3}, {3.2f, 4},
                                           {0.05f, 1}, {0.0f, 0}, {8.0f, 0}, {5.5f, 2}};
    for (const auto& [clock, dots] : cases) {
        EXPECT_EQ(LoadingDots(clock), dots) << clock;
        // The space after the word stays even with no dots.
        EXPECT_EQ(LoadingCaption("Loading", clock), "Loading " + std::string(dots, '.')) << clock;
    }
}

TEST(BackdropScale, FollowsTheScreensAspect) {
    struct Case {
        int w, h;
        float factor;
    };
    // 0.5625 is 1080 / 1920, the reference shape. A taller screen scales by the ratio of the
    // aspects, 0.5625 / 0.4615 = about 1.219 for 1080x2340; both wider shapes get a flat 1.15.
    const Case cases[] = {{1080, 1920, 1.0f},
                          {1080, 2340, 0.5625f / (1080.0f / 2340.0f)},
                          {1200, 1920, 1.15f},
                          {1536, 2048, 1.15f}};
    for (const Case& c : cases) {
        // Three different base values show that x and y keep their own scale and that z passes
        // through unchanged.
        const engine::Vector3 s = BackdropScale({2, 3, 7}, c.w, c.h);
        EXPECT_NEAR(s.x, 2 * c.factor, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(s.y, 3 * c.factor, 1e-4) << c.w << "x" << c.h;
        EXPECT_EQ(s.z, 7) << c.w << "x" << c.h;
    }
}

TEST(BackdropScale, TheGameScenesBackdropIsScaledOnce) {
    MenuOptions o;
    o.screenWidth = 1080;
    o.screenHeight = 2340;
    MenuFixture f(o);
    const float want = 0.5625f / (1080.0f / 2340.0f);
    // Scaling a second time would give about 1.485 here instead of 1.219.
    EXPECT_NEAR(BackgroundManager::instance->mainMenu->transform().localScale.x, want, 1e-4);
}

TEST(LoadingScene, WaitsTwoSecondsThenLoadsTheGameSceneWithRisingProgress) {
    MenuOptions o;
    o.fromLoadingScene = true;
    o.stored = [](engine::KeyValueStore& s) { s.SetInt("PlayingMap", 2); };
    MenuFixture f(o);
    ASSERT_NE(LanguageController::instance, nullptr);  // already in the loading scene
    auto* loading = f.Find<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    // 118 frames are about 1.97 s, just inside the wait; the four below bring the clock to about
    // 2.03 s, when the load must have begun.
    f.Step(118);
    EXPECT_EQ(loading->load(), nullptr);
    EXPECT_EQ(loading->progressSlider->value, 0.0f);
    f.Step(4);
    ASSERT_NE(loading->load(), nullptr);
    // The caption runs on every frame of the load.
    const std::string row16 = LanguageController::instance->GetText(Type_Of_Text::ui, 16);
    // rfind from position 0 matches only at the start, so this checks the prefix whatever the dots
    // are.
    EXPECT_EQ(loading->label->text.rfind(row16 + " ", 0), 0u);
    float last = 0;
    bool sawPartial = false;
    const LanguageController* controller = LanguageController::instance;
    // The scene is checked before each read, because the slider belongs to the loading scene and
    // goes away with it.
    while (f.scenes->activeScene() == "Loading") {
        const float v = loading->progressSlider->value;
        EXPECT_GE(v, last);
        // At least one value between 0 and 0.9 must be seen; a bar that jumps straight to the end
        // would also never fall, and so pass the check above.
        sawPartial = sawPartial || (v > 0 && v < 0.9f);
        last = v;
        f.Step();
        // Gives the loader's thread real time, since the frames here run without waiting for a
        // display.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(f.scenes->activeScene(), "GamePlayOldUI");
    EXPECT_EQ(LanguageController::instance, controller);  // lived on
    f.Step(2);
    EXPECT_TRUE(MenuFixture::IsOpen(f.Find<MainMenuUI>()));
}

}  // namespace
}  // namespace crease::testing

namespace crease::testing {
namespace {

TEST(LoadingScene, FirstRunTakesTheLanguageFromTheSystemOnce) {
    struct Case {
        const char* system;
        int stored;
    };
    for (const Case c : {Case{"pt", 4}, Case{"hi", 0}, Case{"ja", 2}}) {
        engine::FixedPlatform platform;
        platform.language = c.system;
        platform.dataDir = crease::testing::FreshWorkDir("crease-first-run").string();
        MenuOptions o;
        o.fromLoadingScene = true;
        // The fixture calls this just before it loads the scene, so the platform is in place when
        // the first run asks for the language.
        o.stored = [&](engine::KeyValueStore&) { engine::SetPlatform(&platform); };
        {
            // The inner scope ends the fixture before the platform is taken away below, as its
            // teardown still runs a frame.
            MenuFixture f(o);
            // The default of -1 tells a missing key from a stored 0, which is the value expected
            // for hi.
            EXPECT_EQ(f.store.GetInt("Language", -1), c.stored) << c.system;
            EXPECT_EQ(f.store.GetInt("IsRunOnceTIme", 0), 1) << c.system;
            // A later start keeps what the player chose since.
            f.store.SetInt("Language", 1);
            // Loading the scene again on the same store plays the part of a second start; the
            // run-once flag is now set.
            f.scenes->LoadScene(0);
            EXPECT_EQ(f.store.GetInt("Language", -1), 1) << c.system;
        }
        engine::SetPlatform(nullptr);
    }
}

}  // namespace
}  // namespace crease::testing
