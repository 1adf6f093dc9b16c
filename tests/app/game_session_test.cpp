/*
 * Starts the game session inside the test process, runs it a few frames at a time and reads its
 * world, services and sound state between runs. One test feeds the session a pointer script. The
 * other two hold the sound device's opening behind a gate, so the test decides whether frames, or
 * the session's end, come before the device is ready. The gate is declared ahead of the session in
 * both, so it outlives the session that uses its opener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/game_session.h"
#include "app/input_script.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/media.h"
#include "support/recording_audio_device.h"
#include "support/work_dir.h"

namespace {

TEST(GameSession, HeadlessSessionRunsTheGameSceneUnderAScript) {
    app::GameSession::Failure failure{};
    std::string error;
    app::SessionOptions options;
    options.width = 270;
    options.height = 480;
    options.dataDir = crease::testing::FreshWorkDir("crease-session").string();
    options.assetsDir = CREASE_TEST_ASSETS;
    options.level = 1;  // a chosen level opens the game scene at once
    auto session = app::GameSession::Start(options, &failure, &error);
    ASSERT_NE(session, nullptr) << error;
    EXPECT_EQ(failure, app::GameSession::Failure::None);
    EXPECT_FALSE(session->info().realTime);
    EXPECT_EQ(session->scenes().activeScene(), "GamePlayOldUI");
    EXPECT_EQ(session->world().screen.width, 270);
    ASSERT_NE(session->world().mainCamera(), nullptr);

    // The press is given in world units (w), the move in screen pixels (s), so the final position
    // can be compared with 10, 20 directly.
    auto script = app::InputScript::Parse("1 down w 0 0\n2 move s 10 20\n", "inline", &error);
    ASSERT_TRUE(script) << error;
    app::LoopOptions loop;
    // Four frames go past both script lines. The press from frame 1 is never let go, so at the end
    // the pointer is still held but no longer newly down.
    loop.frames = 4;
    // The loop gets a plain pointer into the optional, so script has to stay alive until Run
    // returns.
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

// Each caller passes its own dataName, which keeps the tests' data directories apart.
app::SessionOptions LevelOne(const std::string& dataName) {
    app::SessionOptions options;
    options.width = 270;
    options.height = 480;
    options.dataDir = crease::testing::FreshWorkDir("crease-session-" + dataName).string();
    options.assetsDir = CREASE_TEST_ASSETS;
    options.level = 1;
    return options;
}

// One-shot sounds are left out, so a caller can count music voices whatever effects happen to be
// playing.
std::vector<crease::testing::RecordingAudioDevice::Voice> LoopingVoices(
    const crease::testing::RecordingAudioDevice& device) {
    std::vector<crease::testing::RecordingAudioDevice::Voice> out;
    for (const auto& v : device.Playing())
        if (v.loop) out.push_back(v);
    return out;
}

TEST(GameSession, TheFirstFramesDoNotWaitForASlowSoundDeviceAndItsMusicStartsOnceOpen) {
    crease::testing::GatedOpener gate;
    app::SessionOptions options = LevelOne("slow-sound");
    options.openAudio = gate.opener();
    std::string error;
    auto session = app::GameSession::Start(options, nullptr, &error);
    ASSERT_NE(session, nullptr) << error;
    // Drops what Start logged, so the music request found below must come from the three frames.
    engine::Audio::ClearEvents();
    app::LoopOptions loop;
    loop.frames = 3;
    EXPECT_EQ(session->Run(loop), 0);
    EXPECT_EQ(session->world().time.frameCount, 3u);
    EXPECT_FALSE(gate.finished()) << "the frames ran while the device was still opening";
    EXPECT_FALSE(session->services().audioSettled());
    bool musicAsked = false;
    for (const engine::AudioEvent& e : engine::Audio::Events())
        musicAsked = musicAsked || (e.kind == "play" && e.clip == "sound_ingame");
    EXPECT_TRUE(musicAsked) << "the level asked for its music before the device was open";

    gate.Release();
    ASSERT_TRUE(gate.WaitFinished());
    // The opener has answered; wait until the worker has handed its device
    // over too (a bounded wait: it is a few instructions away).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!session->services().audioOpenEnded() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    ASSERT_TRUE(session->services().audioOpenEnded());
    EXPECT_FALSE(session->services().audioSettled()) << "only a frame takes the device over";
    loop.frames = 1;  // the next frame takes the device over
    EXPECT_EQ(session->Run(loop), 0);
    EXPECT_TRUE(session->services().audioSettled());
    ASSERT_NE(gate.device(), nullptr);
    const auto music = LoopingVoices(*gate.device());
    // Exactly one voice: the request made before the device opened is neither lost nor played
    // twice.
    ASSERT_EQ(music.size(), 1u) << "the level's music plays once the device is open";
    EXPECT_EQ(music[0].clip, "sound_ingame");
    EXPECT_FLOAT_EQ(music[0].volume, engine::kMixHeadroom)
        << "full volume, with the mix's headroom";
    EXPECT_FALSE(gate.device()->paused);
}

TEST(GameSession, EndingWhileTheSoundDeviceIsStillOpeningIsClean) {
    crease::testing::GatedOpener gate;
    app::SessionOptions options = LevelOne("slow-sound-end");
    options.openAudio = gate.opener();
    std::string error;
    auto session = app::GameSession::Start(options, nullptr, &error);
    ASSERT_NE(session, nullptr) << error;
    app::LoopOptions loop;
    loop.frames = 2;
    EXPECT_EQ(session->Run(loop), 0);
    // Without this wait the session could end before the opener was even entered, and the case
    // would go untested.
    ASSERT_TRUE(gate.WaitStarted());
    // The reset runs on its own thread because it may block until the opener returns, and only
    // this thread can release the gate.
    std::thread end([&] { session.reset(); });
    // Gives the reset time to begin while the gate is still shut; the checks below hold for either
    // order.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.Release();
    // Joining first means the session is fully gone before the closed count and the global device
    // are read.
    end.join();
    EXPECT_EQ(gate.closed(), 1) << "the device that opened as the game ended is closed";
    EXPECT_EQ(engine::Audio::Device(), nullptr);
}

}  // namespace
