#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "engine/log.h"
#include "engine/media.h"
#include "services/desktop_providers.h"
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
        const std::filesystem::path script = bin / "xdg-email";
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\""
                              << calls.string()
                              << "/call-$$\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        chmod(script.c_str(), 0755);
        const char* old = std::getenv("PATH");
        savedPath = old ? old : "";
        setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

        Current().share = &sheet;
        world->screen = {64, 48};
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
        sheet.WaitForPrograms();
        setenv("PATH", savedPath.c_str(), 1);
        ServicesTest::TearDown();
    }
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
    bridge->Share();
    EXPECT_FALSE(std::filesystem::exists(SharedFile()));  // waits for the end of the frame
    world->Step(0.02f);
    ASSERT_TRUE(std::filesystem::exists(SharedFile()));
    const auto png = testing_services::ReadFile(SharedFile());
    EXPECT_EQ(testing_services::PngSize(png), std::make_pair(64, 48));
    ASSERT_EQ(codec.encoded.size(), 1u);
    const engine::Image picture = codec.encoded[0];
    EXPECT_EQ(picture.GetPixel(10, 10).a, 1.0f);  // no transparency in the shared picture
    EXPECT_NEAR(picture.GetPixel(10, 10).g, 0.5f, 0.01f);
    EXPECT_EQ(png, codec.EncodePng(picture));
}

TEST_F(Share, StartsTheShareProgramWithAnArgumentVector) {
    bridge->Share();
    world->Step(0.02f);
    sheet.WaitForPrograms();
    const auto all = Calls();
    ASSERT_EQ(all.size(), 1u);
    // The space in the file name stays inside one argument.
    EXPECT_EQ(all[0], (std::vector<std::string>{"--subject", "I'm playing this awesome game!",
                                                "--attach", SharedFile().string(), "--body",
                                                "https://store.example.invalid/crease"}));
}

TEST_F(Share, TwoSharesGiveTwoRequestsForTheSamePath) {
    bridge->Share();
    bridge->Share();
    world->Step(0.02f);
    sheet.WaitForPrograms();
    const auto all = Calls();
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
    world->Step(0.02f);
    EXPECT_TRUE(std::filesystem::exists(SharedFile()));
    EXPECT_TRUE(engine::Log::Contains("Shared picture saved to " + SharedFile().string()));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Share, RateOpensTheStorePage) {
    bridge->RateGame();
    EXPECT_EQ(platform.lastOpenedURL, "https://store.example.invalid/crease");
}

}  // namespace
