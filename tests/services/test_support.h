// What the service tests share: a picture codec of a trivial format (and a
// real, uncompressed PNG writer), temporary directories, and a fixture with
// the scripted providers installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/draw_list.h"
#include "engine/media.h"
#include "engine/platform.h"
#include "engine/ui/frame.h"
#include "engine/world.h"
#include "services/scripted_providers.h"

namespace testing_services {

// Decodes only "IMG1" + width + height (one byte each) + RGBA bytes; encodes
// a real PNG (RGB, stored deflate blocks) and remembers what it was given.
class TrivialCodec : public engine::ImageCodec {
  public:
    std::optional<engine::Image> LoadFile(const std::string&, int, std::string* error) override;
    std::optional<engine::Image> Decode(const std::vector<std::uint8_t>& bytes,
                                        std::string* error) override;
    bool SavePng(const engine::Image&, const std::string&, std::string*) override { return false; }
    std::vector<std::uint8_t> EncodePng(const engine::Image& image,
                                        engine::PngChannels channels) override;

    std::vector<engine::Image> encoded;  // every picture handed to EncodePng
};

std::vector<std::uint8_t> TrivialImageBytes(int width, int height, engine::Color fill);

// Width and height from a PNG's header; {-1, -1} when it is not a PNG.
std::pair<int, int> PngSize(const std::vector<std::uint8_t>& png);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A world with the scripted providers, a fixed platform pointing into a
// temporary directory, the trivial codec, and a clean log.
class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames of `dt` until `done` holds or `seconds` of real time pass.
    template <class F>
    bool StepUntil(F done, float dt = 0.02f, double seconds = 5.0) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine::StepFrame(*world, dt, nullptr, &lastFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The GUI-layer commands of the last frame's draw list; taken once.
    std::vector<engine::DrawCommand> TakeGuiCommands() {
        std::vector<engine::DrawCommand> out;
        for (engine::DrawCommand& c : lastFrame.commands)
            if (c.layer == engine::DrawLayer::GUI) out.push_back(std::move(c));
        lastFrame.commands.clear();
        return out;
    }

    engine::DrawList lastFrame;
    TempDir temp;
    engine::FixedPlatform platform;
    TrivialCodec codec;
    services::ScriptedAds ads;
    services::ScriptedServiceLibrary library;
    services::ScriptedRemoteConfig remoteConfig;
    services::ScriptedMessaging messaging;
    services::RecordingShare share;
    services::ScriptedSocial social;
    std::unique_ptr<engine::World> world;
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace testing_services
