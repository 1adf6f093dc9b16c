/*
 * Checks how a picture of the screen is shared: ZKBridge takes the request, the screen is captured
 * and written as a PNG to the cache directory when the frame ends, and the share sheet starts
 * xdg-email with its path. A shell script takes the place of that program, so the tests read back
 * recorded arguments and no mail window opens. The program runs as a separate process, so its
 * files are polled for with a time limit. Opening the store page needs no frame at all.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/log.h"
#include "engine/media.h"
#include "engine/ui/frame.h"
#include "platform/sdl/image_codec.h"
#include "services/desktop_providers.h"
#include "services/desktop_services.h"
#include "services/provider_registry.h"
#include "services/zk_bridge.h"
#include "services/zk_so.h"
#include "test_support.h"

using namespace services;
using testing_services::ServicesTest;

namespace {

// Puts a stand-in xdg-email first on PATH; each run records its arguments,
// one per line, in a file of its own.
class Share : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bin = temp.path() / "bin";
        calls = temp.path() / "calls";
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(calls);
        // The script writes to a .tmp file and renames it when done, so a finished name never
        // holds half a record. The shell's process id, $$, in the name keeps two runs apart.
        const std::filesystem::path script = bin / "xdg-email";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\""
                              << calls.string()
                              << "/call-$$\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        // The PATH search only accepts a file with its executable bit set.
        chmod(script.c_str(), 0755);
        const char* old = std::getenv("PATH");
        savedPath = old ? old : "";
        setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

        // Only the address is stored, so the sheet is a fixture field that lives until after
        // TearDown.
        Current().share = &sheet;
        world->screen = {64, 48};
        // The capture takes the screen size when it is called. Its alpha of 0 is deliberate: the
        // PNG test checks that the shared picture comes out opaque.
        engine::Media::SetScreenCapture([this] {
            return engine::Image(world->screen.width, world->screen.height,
                                 engine::Color{1.0f, 0.5f, 0.0f, 0.0f});
        });
        engine::GameObject* o = world->CreateObject("Services");
        bridge = o->AddComponent<ZKBridge>();
        so = o->AddComponent<ZKSO>();
        so->url = "https://store.example.invalid/crease";
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a changed PATH would carry over into
        // later tests.
        setenv("PATH", savedPath.c_str(), 1);
        ServicesTest::TearDown();
    }
    // The share program runs on its own: wait (in real time) for its records.
    std::vector<std::vector<std::string>> WaitForCalls(size_t count) {
        // Returns as soon as enough records exist. After ten seconds it returns whatever is there,
        // so a missing call shows up as a wrong count and not as a hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Calls().size() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Calls();
    }
    // Directory order is unspecified, so callers must not rely on which record comes first.
    // Arguments are split at line ends and therefore must not contain any.
    std::vector<std::vector<std::string>> Calls() {
        std::vector<std::vector<std::string>> out;
        for (const auto& entry : std::filesystem::directory_iterator(calls)) {
            if (entry.path().extension() == ".tmp") continue;
            std::ifstream in(entry.path());
            std::vector<std::string> args;
            for (std::string line; std::getline(in, line);) args.push_back(line);
            out.push_back(args);
        }
        return out;
    }
    std::filesystem::path SharedFile() const {
        return std::filesystem::path(platform.cacheDir) / "shared img.png";
    }

    XdgShareSheet sheet;
    std::filesystem::path bin, calls;
    std::string savedPath;
    ZKBridge* bridge = nullptr;
    ZKSO* so = nullptr;
};

TEST_F(Share, WritesAnRgbPngOfTheScreenAtTheEndOfTheFrame) {
    // The fixture's own codec is swapped out here because this test reads the real bytes of the
    // file.
    platform::SdlImageCodec real;  // the game's own encoder writes the file
    engine::Media::SetImageCodec(&real);
    bridge->Share();
    EXPECT_FALSE(std::filesystem::exists(SharedFile()));  // waits for the end of the frame
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    ASSERT_TRUE(std::filesystem::exists(SharedFile()));
    const auto png = testing_services::ReadFile(SharedFile());
    // The codec is registered by address and real is a local, so the fixture's codec is put back.
    engine::Media::SetImageCodec(&codec);
    EXPECT_EQ(testing_services::PngSize(png), std::make_pair(64, 48));
    // A PNG starts with an 8-byte signature, then 4 bytes of length, 4 of chunk type, 4 of width
    // and 4 of height. That makes 24, so the bit depth is at index 24 and the colour type at 25.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 8);  // bits per channel
    EXPECT_EQ(png[25], 2);  // colour type 2: RGB, no alpha channel
    std::string error;
    const std::optional<engine::Image> picture = real.Decode(png, &error);
    ASSERT_TRUE(picture) << error;
    // The screen read back with alpha 0 is shared opaque, colours kept.
    const engine::Image screen(1, 1, engine::Color{1.0f, 0.5f, 0.0f, 0.0f});
    // The pixel at column 10, row 10 starts at byte (10 * 64 + 10) * 4 = 2600. The expected colour
    // comes from an Image made with the same floats, so the rounding of 0.5 to a byte is the same
    // on both sides.
    const std::uint8_t* p = &picture->rgba[(10 * 64 + 10) * 4];
    EXPECT_EQ(std::vector<std::uint8_t>(p, p + 4),
              (std::vector<std::uint8_t>{screen.rgba[0], screen.rgba[1], screen.rgba[2], 255}));
}

// The apostrophe in the subject and the space in the path must both arrive unchanged, which needs
// no quoting when the arguments are passed as a vector.
TEST_F(Share, StartsTheShareProgramWithAnArgumentVector) {
    bridge->Share();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    const auto all = WaitForCalls(1);
    ASSERT_EQ(all.size(), 1u);
    // The space in the file name stays inside one argument.
    EXPECT_EQ(all[0], (std::vector<std::string>{"--subject", "I'm playing this awesome game!",
                                                "--attach", SharedFile().string(), "--body",
                                                "https://store.example.invalid/crease"}));
}

// Both requests fall into one frame, yet each is encoded and sent by itself; the second picture
// goes to the same file. With six arguments, index 3 is the path that follows --attach.
TEST_F(Share, TwoSharesGiveTwoRequestsForTheSamePath) {
    bridge->Share();
    bridge->Share();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    const auto all = WaitForCalls(2);
    ASSERT_EQ(all.size(), 2u);
    for (const auto& args : all) {
        ASSERT_EQ(args.size(), 6u);
        EXPECT_EQ(args[3], SharedFile().string());
    }
    EXPECT_EQ(codec.encoded.size(), 2u);
}

TEST_F(Share, WithoutTheShareProgramThePathIsLogged) {
    setenv("PATH", temp.path().string().c_str(), 1);  // no xdg-email there
    bridge->Share();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_TRUE(std::filesystem::exists(SharedFile()));
    EXPECT_TRUE(engine::Log::Contains("Shared picture saved to " + SharedFile().string()));
    EXPECT_TRUE(Calls().empty());
}

// A mail program that stays open until the test ends it (its pid in a file).
TEST_F(Share, EndingTheGameDoesNotWaitForTheShareProgram) {
    const std::filesystem::path pidFile = temp.path() / "mail.pid";
    // Rewriting the existing script keeps its executable bit. Because exec turns the shell into
    // sleep, the recorded process id stays that of the running program, and the rename makes sure
    // the pid file is complete once it exists.
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\necho $$ > \"" << pidFile.string()
                                     << ".tmp\"\nmv \"" << pidFile.string() << ".tmp\" \""
                                     << pidFile.string() << "\"\nexec sleep 300\n";
    // The game's own services: their share sheet starts the program.
    auto services = std::make_unique<DesktopServices>(ServiceSettings{}, platform.dataDir);
    bridge->Share();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(pidFile) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(pidFile));
    pid_t mail = 0;
    std::ifstream(pidFile) >> mail;
    // A failed read leaves 0 here, and kill with process id 0 would signal the test's own process
    // group.
    ASSERT_GT(mail, 0);

    const auto start = std::chrono::steady_clock::now();
    services.reset();  // the game ends
    const auto took = std::chrono::steady_clock::now() - start;
    // Signal 0 sends nothing and only tells whether the process exists. The answer is kept so that
    // the program can be ended before the expectations run.
    const bool stillOpen = kill(mail, 0) == 0;
    kill(mail, SIGTERM);
    EXPECT_TRUE(stillOpen);  // the mail program outlives the game
    // The program would sleep for 300 seconds, so a shutdown that waited for it would go far past
    // this limit.
    EXPECT_LT(took, std::chrono::seconds(5));
}

// The address is the url given to ZKSO in SetUp, and it is opened during the call itself.
TEST_F(Share, RateOpensTheStorePage) {
    bridge->RateGame();
    EXPECT_EQ(platform.lastOpenedURL, "https://store.example.invalid/crease");
}

}  // namespace
