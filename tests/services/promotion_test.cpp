/*
 * Tests the promotion button from download to click: a loopback server delivers the bytes, a
 * routine in the world waits for them, a worker decodes them and the GUI pass draws the texture.
 * The fixture installs a codec that counts decodes and notes their threads, which lets tests tell
 * pictures refused by their header from pictures the decoder rejected. Hand-made PNG, JPEG and SVG
 * bytes probe the size and format limits. Most download tests step frames until the world has no
 * routine left, because a missing texture means nothing before that.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "engine/gui.h"
#include "engine/log.h"
#include "engine/ui/frame.h"
#include "loopback_http_server.h"
#include "platform/sdl/image_codec.h"
#include "services/downloaded_picture.h"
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

// The picture keeps 10 pixels from the edges of its corner: 1080 - 200 - 10 = 870 and 1920 - 100 -
// 10 = 1810. The value 7 matches none of the four corners and yields the origin with the size
// unchanged.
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

// The game's own decoder, remembering on which threads it was asked to decode.
class WatchedCodec : public platform::SdlImageCodec {
  public:
    std::optional<engine::Image> Decode(const std::vector<std::uint8_t>& bytes,
                                        std::string* error) override {
        {
            // Decoding runs on a worker while the test thread reads these fields, so both sides
            // take the mutex. It is released before the decoding itself, which needs none of them.
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
            ++decodes;
        }
        return SdlImageCodec::Decode(bytes, error);
    }
    std::mutex mutex;
    std::set<std::thread::id> threads;
    int decodes = 0;
};

// A PNG as the game's encoder writes it.
std::vector<std::uint8_t> Png(int width, int height, engine::Color fill) {
    platform::SdlImageCodec codec;
    return codec.EncodePng(engine::Image(width, height, fill), engine::PngChannels::Rgba);
}

class Promotion : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Skipping in SetUp also keeps the test body from running, so promo is never used while it
        // is still null.
        if (!HttpDownloadsAvailable()) GTEST_SKIP() << "built without libcurl";
        engine::Media::SetImageCodec(&real);
        world->screen = {1080, 1920};
        promo = world->CreateObject("Services")->AddComponent<ZKPROMO>();
        engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
        // Throws away whatever the first frame drew, so that a test counts only its own commands.
        TakeGuiCommands();
    }
    // Steps until the download routine has ended.
    bool Settle() {
        // The download is a routine of the world, so a count of zero means it has ended, whether
        // it succeeded or failed. The result is false if that did not happen in the time StepUntil
        // allows.
        return StepUntil([&] { return world->routineCount() == 0; });
    }
    // The GUI commands of the last frame that draw the promotion picture.
    int PromotionDraws() {
        int n = 0;
        // The null check matters: without it, an untextured command would equal a TextureLoaded
        // that is still null and be counted as the promotion.
        for (const auto& c : TakeGuiCommands())
            if (c.texture && c.texture == promo->TextureLoaded) ++n;
        return n;
    }
    ZKPROMO* promo = nullptr;
    WatchedCodec real;
};

TEST_F(Promotion, ADownloadedPictureShowsTheButtonFromTheNextGuiPass) {
    // Width and height differ, so a swap of the two would show in the checks below.
    LoopbackHttpServer server({200, Png(4, 2, {0, 0, 1, 1})});
    promo->ShowPromotion();
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/button.img"),
                               {200, 100}, CrossPromotionPosition::BottomRight);
    int framesWithoutPicture = 0;
    const bool arrived = StepUntil([&] {
        // Checked before the commands are taken, so those of the frame in which the picture
        // arrived stay available for the drawing checks further down.
        if (promo->TextureLoaded) return true;
        EXPECT_TRUE(TakeGuiCommands().empty());  // nothing drawn before it arrives
        ++framesWithoutPicture;
        return false;
    });
    ASSERT_TRUE(arrived);
    // On a busy machine the transfer can finish before the routine first
    // looks: the picture is then there before any frame, and the first GUI
    // pass is the one that draws it.
    if (framesWithoutPicture == 0) engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(promo->TextureLoaded->width(), 4);
    EXPECT_EQ(promo->TextureLoaded->height(), 2);
    // The pixel in the last column and last row shows that the whole picture was decoded, not just
    // its start.
    EXPECT_EQ(promo->TextureLoaded->image().GetPixel(3, 1), (engine::Color{0, 0, 1, 1}));
    {
        // Decoded once, on a worker: the main loop never waits for a picture.
        std::lock_guard lock(real.mutex);
        EXPECT_EQ(real.decodes, 1);
        EXPECT_EQ(real.threads.count(mainThread), 0u);
    }

    // The frame in which it arrived already drew it in its GUI pass.
    const auto commands = TakeGuiCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].texture, promo->TextureLoaded);
    EXPECT_EQ(commands[0].vertices[0].x, 870);
    EXPECT_EQ(commands[0].vertices[0].y, 1810);
    // The far corner of the drawn rectangle: 870 + 200 = 1070 across and 1810 + 100 = 1910 down.
    EXPECT_EQ(commands[0].vertices[2].x, 1070);
    EXPECT_EQ(commands[0].vertices[2].y, 1910);
    // The shared button style now carries the picture.
    EXPECT_EQ(engine::GUI::skin().button.normal.background, promo->TextureLoaded);
}

TEST_F(Promotion, PressingTheButtonOpensTheClickAddress) {
    // Setting the texture and address directly leaves the network out of this test.
    promo->TextureLoaded = engine::MakeTexture(engine::Image(2, 2));
    promo->CrossPromotionUrl = "https://games.example.invalid/other";
    promo->ShowPromotion();
    // The point (900, 1850) lies within the bottom-right rectangle, x 870 to 1070 and y 1810 to
    // 1910. The press alone must open nothing; the address opens on the release.
    world->input.pointer = {true, true, false, {900, 1850}};
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_TRUE(platform.lastOpenedURL.empty());
    world->input.pointer = {false, false, true, {900, 1850}};
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(platform.lastOpenedURL, "https://games.example.invalid/other");
}

TEST_F(Promotion, HidingStopsDrawingFromTheNextPassAndKeepsThePicture) {
    promo->TextureLoaded = engine::MakeTexture(engine::Image(2, 2));
    promo->ShowPromotion();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(PromotionDraws(), 1);
    promo->HidePromotion();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(PromotionDraws(), 0);
    // Hiding only stops the drawing, so showing the promotion again needs no second download.
    EXPECT_NE(promo->TextureLoaded, nullptr);
}

// Pictures that declare more pixels than a promotion needs: a few bytes on
// the wire that would decode to gigabytes. Refused before any decoding.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // Starts from a real 1 x 1 PNG so that the signature and chunk layout are valid and only the
    // declared size is false.
    std::vector<std::uint8_t> png = Png(1, 1, {1, 1, 1, 1});
    for (int i = 0; i < 4; ++i) {
        // An 8-byte signature, a 4-byte chunk length and a 4-byte chunk type put the width at
        // offset 16 and the height at 20, both big-endian. A width of 12000 (0x2EE0) is written as
        // 00 00 2E E0.
        png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return png;  // the header's checksum no longer matches: the decoder never looks
}

std::vector<std::uint8_t> JpegFrame(int width, int height) {
    // The frame header stores the height before the width, each as two big-endian bytes: 640 x 480
    // becomes 01 E0 02 80. There is no picture data, so this serves only checks that stop at the
    // header.
    return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F',  // SOI, a short APP0
            0xFF, 0xC0, 0x00, 0x0B, 0x08,                   // SOF0, 8-bit
            static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width),
            0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
}

std::vector<std::uint8_t> Svg(int width, int height) {
    const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                             std::to_string(width) + "' height='" + std::to_string(height) +
                             "'><rect width='100%' height='100%' fill='red'/></svg>";
    return {text.begin(), text.end()};
}

struct BadDownload {
    const char* name;
    LoopbackHttpServer::Response response;
};

class BadDownloads : public Promotion, public ::testing::WithParamInterface<BadDownload> {};

TEST_P(BadDownloads, LeaveNoPicture) {
    LoopbackHttpServer server(GetParam().response);
    // Applies to all rows, so the small bodies have to fail for another reason than their length.
    promo->downloadLimits.maxBytes = 1024;
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    promo->ShowPromotion();
    // Without waiting for the routine to end, the null texture below would also pass for a
    // download still under way.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(promo->TextureLoaded, nullptr);
    // The promotion is switched on, so an empty pass here shows that the missing picture alone
    // keeps the button away.
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_TRUE(TakeGuiCommands().empty());
}

std::vector<std::uint8_t> Html() {
    const std::string page = "<html><body>not a picture</body></html>";
    return {page.begin(), page.end()};
}

// BrokenPng declares 4 x 2, well within the pixel limits, so it is the decoder that has to reject
// it. The oversized body comes with and without Content-Length, since the byte limit must also
// hold when no length is announced. NotFound carries a picture, so the status has to be what
// refuses it. The lambda turns each row's name into the test's name, which must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BadDownloads,
    ::testing::Values(BadDownload{"NotAPicture", {200, Html(), true}},
                      BadDownload{"BrokenPng", {200, PngHeaderOnly(4, 2), true}},
                      BadDownload{"OversizedWithLength",
                                  {200, testing_services::TrivialImageBytes(20, 20, {}), true}},
                      BadDownload{"OversizedWithoutLength",
                                  {200, testing_services::TrivialImageBytes(20, 20, {}), false}},
                      BadDownload{"NotFound",
                                  {404, testing_services::TrivialImageBytes(2, 2, {}), true}}),
    [](const auto& row) { return std::string(row.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<std::uint8_t> body;
    // Text that has to occur somewhere in a log line, so a picture refused for the wrong reason
    // still fails the test.
    const char* reason;
};

class RefusedPictures : public Promotion, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPictures, AreNeverDecoded) {
    LoopbackHttpServer server({200, GetParam().body, true});
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    promo->ShowPromotion();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(promo->TextureLoaded, nullptr);
    std::lock_guard lock(real.mutex);
    // Zero decodes is the point of the test: the header alone must be enough to refuse, before
    // memory is spent on pixels.
    EXPECT_EQ(real.decodes, 0);
    bool said = false;
    for (const auto& line : engine::Log::Lines())
        said = said || line.text.find(GetParam().reason) != std::string::npos;
    EXPECT_TRUE(said) << GetParam().reason;
}

// The 1 x 4096 row has only 4096 pixels, so it is the side limit that refuses it, not the pixel
// count. The small SVG shows that the format is refused whatever its size.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RefusedPictures,
    ::testing::Values(
        RefusedCase{"PngOf12000Square", PngHeaderOnly(12000, 12000), "declares 12000 x 12000"},
        RefusedCase{"PngTallAndNarrow", PngHeaderOnly(1, 4096), "declares 1 x 4096"},
        RefusedCase{"PngOfNoPixels", PngHeaderOnly(0, 5), "declares no pixels"},
        RefusedCase{"JpegOf12000Square", JpegFrame(12000, 12000), "declares 12000 x 12000"},
        RefusedCase{"SvgOf12000Square", Svg(12000, 12000), "not a PNG or JPEG picture"},
        RefusedCase{"SmallSvg", Svg(20, 10), "not a PNG or JPEG picture"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PictureHeader, ReadsTheDeclaredSizeOfPngAndJpeg) {
    const auto png = ReadPictureHeader(Png(7, 3, {}));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->format, PictureFormat::Png);
    EXPECT_EQ(std::make_pair(png->width, png->height), std::make_pair(7, 3));
    const auto jpeg = ReadPictureHeader(JpegFrame(640, 480));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->format, PictureFormat::Jpeg);
    EXPECT_EQ(std::make_pair(jpeg->width, jpeg->height), std::make_pair(640, 480));
    // Cut short, another format, or a JPEG whose pixels come before any frame.
    std::vector<std::uint8_t> cut = Png(7, 3, {});
    // Twenty bytes end right after the width, before the height at offsets 20 to 23.
    cut.resize(20);
    EXPECT_FALSE(ReadPictureHeader(cut));
    std::vector<std::uint8_t> cutJpeg = JpegFrame(640, 480);
    // Fourteen bytes keep only the first of the two height bytes, which sit at offsets 13 and 14.
    cutJpeg.resize(14);
    EXPECT_FALSE(ReadPictureHeader(cutJpeg));
    EXPECT_FALSE(ReadPictureHeader(Svg(10, 10)));
    // FF DA starts the scan data, and no frame header has given a size before it.
    EXPECT_FALSE(ReadPictureHeader({0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}));
    EXPECT_FALSE(ReadPictureHeader({}));
}

TEST(PictureLimitsCheck, TheLargestAllowedPictureDecodes) {
    platform::SdlImageCodec codec;
    std::string error;
    const PictureLimits limits{};  // 1 M pixels, 2048 a side
    // 1024 x 1024 is 1,048,576 pixels, exactly the limit, which is still allowed. One more column
    // makes 1,049,600 and is refused. 2049 x 1 has few pixels but one side over 2048.
    EXPECT_TRUE(DecodeDownloadedPicture(codec, Png(1024, 1024, {1, 0, 0, 1}), limits, &error))
        << error;
    EXPECT_FALSE(DecodeDownloadedPicture(codec, Png(1025, 1024, {1, 0, 0, 1}), limits, &error));
    EXPECT_NE(error.find("declares 1025 x 1024"), std::string::npos) << error;
    EXPECT_FALSE(DecodeDownloadedPicture(codec, Png(2049, 1, {1, 0, 0, 1}), limits, &error));
}

TEST_F(Promotion, AServerThatNeverAnswersTimesOut) {
    LoopbackHttpServer::Response silent;
    silent.stall = true;
    LoopbackHttpServer server(silent);
    promo->downloadLimits.timeoutSeconds = 1;
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Settle());
    // The timeout is one second; the wider bound leaves room for a slow machine while still
    // catching a download that ignores it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(promo->TextureLoaded, nullptr);
}

TEST_F(Promotion, DestroyingTheComponentCancelsARunningDownload) {
    LoopbackHttpServer::Response silent;
    silent.stall = true;
    LoopbackHttpServer server(silent);
    promo->SetupCrossPromotion("https://games.example.invalid/other", server.Url("/x"), {200, 100},
                               CrossPromotionPosition::TopLeft);
    // Waits until the server has read the request, so the component is destroyed in the middle of
    // a transfer and not before it began.
    ASSERT_TRUE(StepUntil([&] { return server.requests() == 1; }));
    const auto start = std::chrono::steady_clock::now();
    world->Destroy(&promo->gameObject());
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);  // removed at the end of the frame, with its routine
    EXPECT_EQ(world->routineCount(), 0u);
    // The server never answers, so a short time here means the removal cancelled the transfer
    // instead of waiting for a reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(Promotion, AnEmptyAddressOrANonHttpOneDownloadsNothing) {
    promo->SetupCrossPromotion("", "http://127.0.0.1:9/x", {200, 100},
                               CrossPromotionPosition::TopLeft);
    // Checked without stepping a frame: when either address is empty, no routine may even be
    // started.
    EXPECT_EQ(world->routineCount(), 0u);
    promo->SetupCrossPromotion("https://games.example.invalid/other", "", {200, 100},
                               CrossPromotionPosition::TopLeft);
    EXPECT_EQ(world->routineCount(), 0u);
    promo->SetupCrossPromotion("https://games.example.invalid/other", "file:///etc/passwd",
                               {200, 100}, CrossPromotionPosition::TopLeft);
    // With a non-HTTP address a routine may start, so the test lets it finish and then looks at
    // the texture.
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
    // Compares the texture objects, not their pixels: the reply was a 200 with a web page, so the
    // old picture must still be the very same one.
    EXPECT_EQ(promo->TextureLoaded, old);  // the failed download replaced nothing
}

}  // namespace
