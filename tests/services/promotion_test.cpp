#include <gtest/gtest.h>

#include "engine/gui.h"
#include "loopback_http_server.h"
#include "services/zk_promo.h"
#include "test_support.h"

using namespace services;
using testing_services::LoopbackHttpServer;
using testing_services::ServicesTest;

namespace {

struct CornerCase {
    CrossPromotionPosition position;
    engine::Rect expected;
};

TEST(PromotionRect, CornersOfAPortraitScreen) {
    const CornerCase cases[] = {
        {CrossPromotionPosition::TopLeft, {10, 10, 200, 100}},
        {CrossPromotionPosition::BottomLeft, {10, 1810, 200, 100}},
        {CrossPromotionPosition::TopRight, {870, 10, 200, 100}},
        {CrossPromotionPosition::BottomRight, {870, 1810, 200, 100}},
        {static_cast<CrossPromotionPosition>(7), {0, 0, 200, 100}},
    };
    for (const CornerCase& c : cases) {
        const engine::Rect r = PromotionRect(c.position, {200, 100}, 1080, 1920);
        EXPECT_EQ(r, c.expected) << static_cast<int>(c.position) << ": " << r.x << "," << r.y;
    }
}

class Promotion : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        world->screen = {1080, 1920};
        promo = world->CreateObject("Services")->AddComponent<ZKPROMO>();
        world->Step(0.02f);
        engine::GUI::TakeDrawCommands();
    }
    // Steps until the download routine has ended.
    bool Settle() {
        return StepUntil([&] { return world->routineCount() == 0; });
    }
    // The GUI commands of the last frame that draw the promotion picture.
    int PromotionDraws() {
        int n = 0;
        for (const auto& c : engine::GUI::TakeDrawCommands())
            if (c.texture && c.texture == promo->TextureLoaded) ++n;
        return n;
    }
    ZKPROMO* promo = nullptr;
};

TEST_F(Promotion, ADownloadedPictureShowsTheButtonFromTheNextGuiPass) {
    LoopbackHttpServer server({200, testing_services::TrivialImageBytes(4, 2, {0, 0, 1, 1})});
    promo->ShowPromotion();
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/button.img"),
                               {200, 100}, CrossPromotionPosition::BottomRight);
    int framesWithoutPicture = 0;
    const bool arrived = StepUntil([&] {
        if (promo->TextureLoaded) return true;
        EXPECT_TRUE(engine::GUI::TakeDrawCommands().empty());  // nothing drawn before it arrives
        ++framesWithoutPicture;
        return false;
    });
    ASSERT_TRUE(arrived);
    // On a busy machine the transfer can finish before the routine first
    // looks: the picture is then there before any frame, and the first GUI
    // pass is the one that draws it.
    if (framesWithoutPicture == 0) world->Step(0.02f);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(promo->TextureLoaded->width(), 4);
    EXPECT_EQ(promo->TextureLoaded->height(), 2);

    // The frame in which it arrived already drew it in its GUI pass.
    const auto commands = engine::GUI::TakeDrawCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].texture, promo->TextureLoaded);
    EXPECT_EQ(commands[0].vertices[0].x, 870);
    EXPECT_EQ(commands[0].vertices[0].y, 1810);
    EXPECT_EQ(commands[0].vertices[2].x, 1070);
    EXPECT_EQ(commands[0].vertices[2].y, 1910);
    // The shared button style now carries the picture.
    EXPECT_EQ(engine::GUI::skin().button.normal.background, promo->TextureLoaded);
}

TEST_F(Promotion, PressingTheButtonOpensTheClickAddress) {
    promo->TextureLoaded = engine::MakeTexture(engine::Image(2, 2));
    promo->CrossPromotionUrl = "https://games.example.invalid/other";
    promo->ShowPromotion();
    world->input.pointer = {true, true, false, {900, 1850}};
    world->Step(0.02f);
    EXPECT_TRUE(platform.lastOpenedURL.empty());
    world->input.pointer = {false, false, true, {900, 1850}};
    world->Step(0.02f);
    EXPECT_EQ(platform.lastOpenedURL, "https://games.example.invalid/other");
}

TEST_F(Promotion, HidingStopsDrawingFromTheNextPassAndKeepsThePicture) {
    promo->TextureLoaded = engine::MakeTexture(engine::Image(2, 2));
    promo->ShowPromotion();
    world->Step(0.02f);
    EXPECT_EQ(PromotionDraws(), 1);
    promo->HidePromotion();
    world->Step(0.02f);
    EXPECT_EQ(PromotionDraws(), 0);
    EXPECT_NE(promo->TextureLoaded, nullptr);
}

struct BadDownload {
    const char* name;
    LoopbackHttpServer::Response response;
};

class BadDownloads : public Promotion, public ::testing::WithParamInterface<BadDownload> {};

TEST_P(BadDownloads, LeaveNoPicture) {
    LoopbackHttpServer server(GetParam().response);
    promo->downloadLimits.maxBytes = 1024;
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    promo->ShowPromotion();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(promo->TextureLoaded, nullptr);
    world->Step(0.02f);
    EXPECT_TRUE(engine::GUI::TakeDrawCommands().empty());
}

std::vector<std::uint8_t> Html() {
    const std::string page = "<html><body>not a picture</body></html>";
    return {page.begin(), page.end()};
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, BadDownloads,
    ::testing::Values(BadDownload{"NotAPicture", {200, Html(), true}},
                      BadDownload{"OversizedWithLength",
                                  {200, testing_services::TrivialImageBytes(20, 20, {}), true}},
                      BadDownload{"OversizedWithoutLength",
                                  {200, testing_services::TrivialImageBytes(20, 20, {}), false}},
                      BadDownload{"NotFound",
                                  {404, testing_services::TrivialImageBytes(2, 2, {}), true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Promotion, AServerThatNeverAnswersTimesOut) {
    LoopbackHttpServer::Response silent;
    silent.stall = true;
    LoopbackHttpServer server(silent);
    promo->downloadLimits.timeoutSeconds = 1;
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Settle());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(promo->TextureLoaded, nullptr);
}

TEST_F(Promotion, DestroyingTheComponentCancelsARunningDownload) {
    LoopbackHttpServer::Response silent;
    silent.stall = true;
    LoopbackHttpServer server(silent);
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    ASSERT_TRUE(StepUntil([&] { return server.requests() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    world->Destroy(&promo->gameObject());
    world->Step(0.02f);  // removed at the end of the frame, with its routine
    EXPECT_EQ(world->routineCount(), 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(Promotion, AnEmptyAddressOrANonHttpOneDownloadsNothing) {
    promo->SetupCrossPromotion("", "http://127.0.0.1:9/x", {200, 100},
                               CrossPromotionPosition::TopLeft);
    EXPECT_EQ(world->routineCount(), 0u);
    promo->SetupCrossPromotion("https://games.example.invalid/other", "", {200, 100},
                               CrossPromotionPosition::TopLeft);
    EXPECT_EQ(world->routineCount(), 0u);
    promo->SetupCrossPromotion("https://games.example.invalid/other", "file:///etc/passwd",
                               {200, 100}, CrossPromotionPosition::TopLeft);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(promo->TextureLoaded, nullptr);
}

TEST_F(Promotion, AnEarlierPictureStaysUntilTheNewOneArrives) {
    const auto old = engine::MakeTexture(engine::Image(2, 2));
    promo->TextureLoaded = old;
    LoopbackHttpServer server({200, Html(), true});
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(promo->TextureLoaded, old);  // the failed download replaced nothing
}

}  // namespace
