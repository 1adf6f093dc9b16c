#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "app/input_script.h"
#include "engine/camera.h"
#include "engine/media.h"

namespace {

TEST(GameSession, HeadlessSessionRunsTheGameSceneUnderAScript) {
    app::GameSession::Failure failure{};
    std::string error;
    app::SessionOptions options;
    options.width = 270;
    options.height = 480;
    options.dataDir = std::string(CREASE_TEST_BINARY_DIR) + "/test-data/session";
    options.assetsDir = CREASE_TEST_ASSETS;
    options.level = 1;  // a chosen level opens the game scene at once
    auto session = app::GameSession::Start(options, &failure, &error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_EQ(failure, app::GameSession::Failure::None);
    EXPECT_FALSE(session->info().realTime);
    EXPECT_EQ(session->scenes().activeScene(), "GamePlayOldUI");
    EXPECT_EQ(session->world().screen.width, 270);
    ASSERT_NE(session->world().mainCamera(), nullptr);

    auto script = app::InputScript::Parse("1 down w 0 0\n2 move s 10 20\n", "inline", &error);
    ASSERT_TRUE(script) << error;
    app::LoopOptions loop;
    loop.frames = 4;
    loop.script = &*script;
    EXPECT_EQ(session->Run(loop), 0);
    EXPECT_EQ(session->world().time.frameCount, 4u);
    const engine::PointerState& p = session->world().input.pointer;
    EXPECT_TRUE(p.held);
    EXPECT_FALSE(p.wentDown);
    EXPECT_FLOAT_EQ(p.position.x, 10.0f);
    EXPECT_FLOAT_EQ(p.position.y, 20.0f);
    EXPECT_EQ(engine::Media::Codec(), &session->services().codec());
}

}  // namespace
