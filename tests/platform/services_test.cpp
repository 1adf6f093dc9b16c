/*
 * Checks a whole set of platform services through the engine's own interfaces: picture codec, text
 * rasterizer and sound device, plus the plain helpers DecodeUtf8 and MakeWav. The fixture builds
 * the services for a test, which then encodes, decodes, draws or plays and looks at the returned
 * bytes, pixels, voice numbers and reason strings. Creating services installs them in engine-wide
 * globals and destroying them clears these again, so the sound tests that make their own set stay
 * outside the fixture. Sound runs on real time, so those tests poll against a deadline instead of
 * expecting a result at once. Files written along the way share one temporary directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio.h"
#include "engine/media.h"
#include "engine/services.h"
#include "platform/backends.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/text_rasterizer.h"
#include "support/recording_audio_device.h"
#include "support/work_dir.h"

using namespace engine;

namespace {

// The fonts are read from fixed system paths. Tests that draw or probe with them first check that
// the files exist and skip themselves otherwise, so a machine without the fonts reports skips, not
// failures.
const std::string kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
const std::string kNotoDeva = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
const std::string kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// An empty script leaves shaping without a named script. The Devanagari test depends on the
// difference between that default and "Deva".
FontFace Face(const std::string& path, int index = 0, std::string script = "") {
    return {path, index, std::move(script)};
}

std::string TempPath(const std::string& name) {
    // A function-local static, so the directory is made on the first call and then shared by the
    // tests in this process. File names must therefore differ between tests, or one would find
    // what another left behind.
    static const auto dir = crease::testing::UniqueTempDir("crease-platform-services");
    return (dir / name).string();
}

class ServicesTest : public ::testing::Test {
  protected:
    // The flag true asks for the silent sound driver, so sound tests need no sound card. Services
    // are built afresh for each test, which keeps voices from leaking into the next one.
    void SetUp() override { services_ = platform::CreateServices({TempPath("data"), true}); }
    std::unique_ptr<platform::Services> services_;
};

// Red grows with x, green with y, and alpha runs from 0.2 in the first column to 1.0 in the last.
// Swapped axes, swapped channels or a lost alpha therefore change the bytes. Alpha never reaches
// 0, so no pixel is fully transparent with a colour that could be dropped unnoticed.
Image Gradient() {
    Image image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixel(x, y, {x / 4.0f, y / 2.0f, 0.5f, (x + 1) / 5.0f});
    return image;
}

TEST_F(ServicesTest, InstallsThemselvesAsTheEngineServicesAndUninstallOnDestruction) {
    // The engine's static accessors must hand out the very objects the services own, so addresses
    // are compared. After the reset the same accessors must give null and not a pointer to a
    // destroyed object.
    EXPECT_EQ(Media::Codec(), &services_->codec());
    EXPECT_EQ(Media::Text(), &services_->text());
    EXPECT_EQ(Audio::Device(), services_->audio());
    EXPECT_EQ(&CurrentPlatform(), &services_->platform());
    services_.reset();
    EXPECT_EQ(Media::Codec(), nullptr);
    EXPECT_EQ(Media::Text(), nullptr);
    EXPECT_EQ(Audio::Device(), nullptr);
}

TEST_F(ServicesTest, AnRgbPngHasThreeChannelsAndKeepsTheColours) {
    const Image original = Gradient();
    const std::vector<std::uint8_t> png = services_->codec().EncodePng(original, PngChannels::Rgb);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (4 bytes
    // each), then width and height (4 each). That puts the bit depth at byte 24 and the colour
    // type at byte 25. The size check must come first and be fatal, since both are then read by
    // index.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[24], 8);  // bits per channel
    EXPECT_EQ(png[25], 2);  // colour type: RGB, no alpha
    std::string error;
    auto decoded = services_->codec().Decode(png, &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->rgba.size(), original.rgba.size());
    // The bytes run r, g, b, a, so index i % 4 == 3 is an alpha byte. The file stored no alpha, so
    // decoding must fill in 255 there, while the colours must come back as they were and not
    // blended by the alpha that was left out.
    for (size_t i = 0; i < original.rgba.size(); ++i)
        EXPECT_EQ(decoded->rgba[i], i % 4 == 3 ? 255 : original.rgba[i]) << i;
}

TEST_F(ServicesTest, PngRoundTripKeepsEveryPixel) {
    const Image original = Gradient();
    const std::vector<std::uint8_t> png = services_->codec().EncodePng(original, PngChannels::Rgba);
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], 6);  // colour type: RGB with alpha
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
    std::string error;
    auto decoded = services_->codec().Decode(png, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->height, 3);
    EXPECT_EQ(decoded->rgba, original.rgba);

    // The same picture goes through the file path as well: SavePng, then LoadFile with width 0,
    // which asks for no particular size.
    const std::string path = TempPath("roundtrip.png");
    ASSERT_TRUE(services_->codec().SavePng(original, path, &error)) << error;
    auto loaded = services_->codec().LoadFile(path, 0, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->rgba, original.rgba);
}

TEST_F(ServicesTest, SvgIsDrawnAtTheWidthAskedFor) {
    const std::string path = TempPath("half.svg");
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                           R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/>)"
                           R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";
    std::string error;
    // The drawing is 20 x 10, so a width of 200 scales it by 10 and the height follows as 100. The
    // red and blue halves then meet at x = 100, and the samples at x = 50 and x = 150 lie in the
    // middle of each half.
    auto image = services_->codec().LoadFile(path, 200, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 200);
    EXPECT_EQ(image->height, 100);
    EXPECT_GT(image->GetPixel(50, 50).r, 0.9f);
    EXPECT_GT(image->GetPixel(150, 50).b, 0.9f);
    // Width 0 means the size the file itself states, here 20.
    auto natural = services_->codec().LoadFile(path, 0, &error);
    ASSERT_TRUE(natural) << error;
    EXPECT_EQ(natural->width, 20);
}

// A 16 x 8 JPEG: the left half red, the right half blue.
const char* const kSmallJpegHex =
    "ffd8ffe000104a46494600010100000100010000ffdb004300030202030202030303030403030405080505040405"
    "0a070706080c0a0c0c0b0a0b0b0d0e12100d0e110e0b0b1016101113141515150c0f171816141812141514ffdb00"
    "430103040405040509050509140d0b0d141414141414141414141414141414141414141414141414141414141414"
    "1414141414141414141414141414141414141414ffc00011080008001003012200021101031101ffc4001f000001"
    "0501010101010100000000000000000102030405060708090a0bffc400b510000201030302040305050404000001"
    "7d01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25"
    "262728292a3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a8384"
    "85868788898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5"
    "d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9faffc4001f0100030101010101010101010000000000"
    "000102030405060708090a0bffc400b5110002010204040304070504040001027700010203110405213106124151"
    "0761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a35363738393a43"
    "4445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a929394959697"
    "98999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8"
    "e9eaf2f3f4f5f6f7f8f9faffda000c03010002110311003f00f9d2bc0a8a2bf70fa32ffcce3fee07fee63fa37e90"
    "dff32aff00b8dffb88ffd9";

// Two digits make one byte: "ffd8" gives 0xFF, 0xD8. The condition i + 1 < size keeps substr on
// whole pairs, so an empty string gives no bytes and an odd last digit is left out. std::stoi
// throws on a pair that does not begin with a number.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST_F(ServicesTest, DecodesJpeg) {
    std::string error;
    auto image = services_->codec().Decode(FromHex(kSmallJpegHex), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    // JPEG is lossy, so the colours are checked against wide limits, not exact values. Columns 2
    // and 13 stay well away from the border at x = 8, where red and blue may bleed into each
    // other.
    EXPECT_GT(image->GetPixel(2, 4).r, 0.8f);
    EXPECT_LT(image->GetPixel(2, 4).b, 0.2f);
    EXPECT_GT(image->GetPixel(13, 4).b, 0.8f);
    EXPECT_LT(image->GetPixel(13, 4).r, 0.2f);
}

TEST_F(ServicesTest, BadPicturesFailWithAReason) {
    std::string error;
    EXPECT_FALSE(services_->codec().Decode({1, 2, 3, 4, 5, 6, 7, 8}, &error));
    EXPECT_FALSE(error.empty());
    // Bytes in memory are never rendered as SVG, however small they are.
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='8'><rect width='16' "
        "height='8' fill='red'/></svg>";
    // The reason is cleared before each further attempt; otherwise text left by the previous
    // failure would satisfy the check even if this call wrote none.
    error.clear();
    EXPECT_FALSE(services_->codec().Decode({svg.begin(), svg.end()}, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(services_->codec().LoadFile(TempPath("missing.png"), 0, &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    // Saving can fail for lack of content too: a default Image has no pixels to encode.
    EXPECT_FALSE(services_->codec().SavePng(Image{}, TempPath("empty.png"), &error));
    EXPECT_FALSE(error.empty());
}

// Nothing to decode, from a file or from memory, is refused before SDL sees
// it, with a reason that names the file; a folder is a refusal too, not an
// exception out of the read.
TEST_F(ServicesTest, EmptyPicturesAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(services_->codec().Decode({}, &error));
    EXPECT_EQ(error, "no bytes to decode");
    const std::string empty = TempPath("empty-file.png");
    // The temporary creates a zero-length file and closes it at the end of the statement. The
    // braces matter: with parentheses this would declare a variable named empty.
    std::ofstream{empty};
    EXPECT_FALSE(services_->codec().LoadFile(empty, 0, &error));
    EXPECT_EQ(error, empty + " is empty");
    const std::string folder = TempPath("a-folder.png");
    std::filesystem::create_directories(folder);
    error.clear();
    EXPECT_FALSE(services_->codec().LoadFile(folder, 0, &error));
    EXPECT_EQ(error, folder + " cannot be read");
}

TEST_F(ServicesTest, TextIsWhiteOnTransparent) {
    if (!std::filesystem::exists(kNotoSans)) GTEST_SKIP() << "Noto fonts not installed";
    const Image line = services_->text().RenderLine(Face(kNotoSans), 40, "Hello");
    ASSERT_FALSE(line.empty());
    EXPECT_GT(line.width, line.height);
    EXPECT_GE(line.height, 40);
    int opaque = 0, clear = 0;
    for (int y = 0; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x) {
            const Color c = line.GetPixel(x, y);
            // Antialiased edge pixels have partial alpha and are left out of the colour check. For
            // a solid pixel the three channels must add up to more than 2.9 out of 3, which is
            // practically white, so that a tint applied later gives the tint's own colour.
            if (c.a > 0.99f) {
                ++opaque;
                EXPECT_GT(c.r + c.g + c.b, 2.9f);
            }
            if (c.a < 0.01f) ++clear;
        }
    EXPECT_GT(opaque, 50);
    EXPECT_GT(clear, opaque);
    // An empty text and a font that cannot be opened both come back as an empty image, so a caller
    // tests empty() and needs no separate error path.
    EXPECT_TRUE(services_->text().RenderLine(Face(kNotoSans), 40, "").empty());
    EXPECT_TRUE(services_->text().RenderLine(Face("/no/such/font.ttf"), 40, "Hello").empty());
}

TEST_F(ServicesTest, ShapesDevanagariWhenTheScriptIsNamed) {
    if (!std::filesystem::exists(kNotoDeva)) GTEST_SKIP() << "Noto fonts not installed";
    // "कि": the vowel sign goes before the consonant only when shaped as Devanagari.
    const std::string ki = "\xe0\xa4\x95\xe0\xa4\xbf";
    // Same font, size and text; the script name alone differs. If it were ignored, both images
    // would hold identical pixels and the last check would fail.
    const Image shaped = services_->text().RenderLine(Face(kNotoDeva, 0, "Deva"), 48, ki);
    const Image plain = services_->text().RenderLine(Face(kNotoDeva), 48, ki);
    ASSERT_FALSE(shaped.empty());
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(shaped.rgba, plain.rgba);
}

TEST_F(ServicesTest, CanRenderChecksEveryCodePoint) {
    if (!std::filesystem::exists(kNotoSans) || !std::filesystem::exists(kNotoCjk))
        GTEST_SKIP() << "Noto fonts not installed";
    const std::string hindi =
        "\xe0\xa4\xb9\xe0\xa4\xbf\xe0\xa4\x82\xe0\xa4\xa6\xe0\xa5\x80";   // हिंदी
    const std::string japanese = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
    struct Row {
        engine::FontFace face;
        std::string text;
        bool expected;
    };
    // One character the face lacks makes the answer false, as with Hindi or Japanese in the Latin
    // font, and so does malformed UTF-8, where the byte 0xFF can never occur. The same texts turn
    // true with a face that covers them.
    for (const Row& r :
         {Row{Face(kNotoSans), "Level 12", true}, Row{Face(kNotoSans), "G\xc3\xbc\xc3\x9f", true},
          Row{Face(kNotoSans), hindi, false}, Row{Face(kNotoDeva, 0, "Deva"), hindi, true},
          Row{Face(kNotoCjk, 0), japanese, true}, Row{Face(kNotoSans), japanese, false},
          Row{Face(kNotoSans), "bad \xff utf8", false}})
        EXPECT_EQ(services_->text().CanRender(r.face, r.text), r.expected) << r.text;
}

TEST_F(ServicesTest, ProbeFaceTellsAFontFromOtherFilesAndCountsFaces) {
    if (!std::filesystem::exists(kNotoSans) || !std::filesystem::exists(kNotoCjk))
        GTEST_SKIP() << "Noto fonts not installed";
    const std::string text = TempPath("probe-not-a-font.ttf");
    std::ofstream(text) << "this is not a font\n";
    struct Row {
        engine::FontFace face;
        std::string why;  // empty: the face opens
    };
    // Face numbers count from 0, so face 1 of a file with one face is already out of range. The
    // collection opens at 0 and 1 but not at 40. A missing file gets the same reason as a file
    // that is no font.
    for (const Row& r :
         {Row{Face(kNotoSans), ""}, Row{Face(kNotoCjk, 0), ""}, Row{Face(kNotoCjk, 1), ""},
          Row{Face(kNotoSans, 1), "no face 1 (it has 1)"}, Row{Face(kNotoCjk, 40), "no face 40"},
          Row{Face(text), "not a font"}, Row{Face(TempPath("probe-no-such.ttf")), "not a font"}}) {
        // A fresh string for each row, so that a face that opens can be shown to leave it empty.
        // Failures are matched by substring, which leaves the rest of the wording free.
        std::string why;
        EXPECT_EQ(services_->text().ProbeFace(r.face, &why), r.why.empty())
            << r.face.path << " " << r.face.faceIndex;
        if (r.why.empty())
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(r.why), std::string::npos) << why;
    }
}

TEST(Utf8, DecodesAndRejectsMalformedText) {
    std::u32string out;
    // Sequences of 1, 2, 3 and 4 bytes in a row: ten bytes must become exactly four code points.
    EXPECT_TRUE(platform::DecodeUtf8("a\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80", &out));
    EXPECT_EQ(out, (std::u32string{U'a', U'\u00e9', U'\u65e5', U'\U0001F600'}));
    // In order: a two-byte and a three-byte sequence cut short, a continuation byte with no lead,
    // a lead followed by a plain character, and a five-byte form, which UTF-8 does not allow.
    for (const char* bad : {"\xc3", "\xe6\x97", "\x80", "\xc3\x28", "\xf8\x88\x80\x80\x80"})
        EXPECT_FALSE(platform::DecodeUtf8(bad, &out)) << bad;
}

TEST_F(ServicesTest, PlaysStopsAndFinishesSounds) {
    AudioDevice* audio = services_->audio();
    ASSERT_NE(audio, nullptr) << "the silent driver is always there";
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    // Samples are interleaved stereo, so 2 * 441 values are 441 frames, which at 44100 Hz last 10
    // ms.
    clip->samples.assign(2 * 441, 1000);  // 10 ms
    const int looped = audio->Play(clip, 0.5f, true);
    const int once = audio->Play(clip, 1.0f, false);
    ASSERT_GT(looped, 0);
    ASSERT_GT(once, 0);
    EXPECT_NE(looped, once);
    EXPECT_TRUE(audio->IsPlaying(looped));
    audio->SetVolume(looped, 0.25f);
    // The deadline keeps a device that never finishes a sound from hanging the run. It is far
    // longer than the clip, so a slow machine does not fail, and the steady clock is not moved by
    // changes of the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (audio->IsPlaying(once) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio->IsPlaying(once)) << "a 10 ms sound ends";
    EXPECT_TRUE(audio->IsPlaying(looped)) << "a looping sound goes on";
    audio->Stop(looped);
    EXPECT_FALSE(audio->IsPlaying(looped));
    // Voice 0 stands for no voice: Play returns it for a clip without samples, and asking whether
    // it plays is allowed and gives false.
    EXPECT_EQ(audio->Play(std::make_shared<AudioClip>(), 1.0f, false), 0) << "nothing to play";
    EXPECT_FALSE(audio->IsPlaying(0));
}

// The device plays a clip from the clip's own samples where it can: it holds
// the clip while it is wanted and lets go of it (stopping it) once nobody else
// holds it, as it did with a copy of its own.
TEST_F(ServicesTest, AClipLeftByEveryoneElseIsLetGo) {
    AudioDevice* audio = services_->audio();
    ASSERT_NE(audio, nullptr);
    auto clip = std::make_shared<AudioClip>();
    // One second of stereo, looped below, so the voice cannot end by itself while the test runs.
    // When it is found stopped, the device must have stopped it.
    clip->samples.assign(2 * 44100, 1000);
    // A weak pointer sees whether the clip is still alive without keeping it alive, so after
    // clip.reset() the device is the one holder left to observe.
    const std::weak_ptr<const AudioClip> watch = clip;
    const int voice = audio->Play(clip, 1.0f, true);
    ASSERT_GT(voice, 0);
    EXPECT_EQ(audio->Play(clip, 1.0f, false) > 0, true) << "one chunk for both voices";
    clip.reset();
    EXPECT_TRUE(audio->IsPlaying(voice)) << "still playing from memory the device keeps";
    auto other = std::make_shared<AudioClip>();
    other->samples.assign(2 * 441, 0);
    // Dropping the last outside reference does not free the clip by itself; the device tidies up
    // when it loads a different one. This Play is therefore the step that releases the first clip
    // and ends its looping voice.
    EXPECT_GT(audio->Play(other, 1.0f, false), 0);
    EXPECT_TRUE(watch.expired()) << "let go once the next sound is loaded";
    EXPECT_FALSE(audio->IsPlaying(voice));
}

TEST_F(ServicesTest, ManyVoicesAtOnceGetChannels) {
    AudioDevice* audio = services_->audio();
    ASSERT_NE(audio, nullptr);
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(2 * 44100, 0);
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(audio->Play(clip, 1.0f, true));
    // The voices are checked after all 40 have started, not while starting them. That way a later
    // Play which took over the channel of an earlier voice would show up as one no longer playing.
    for (int v : voices) {
        EXPECT_GT(v, 0);
        EXPECT_TRUE(audio->IsPlaying(v));
    }
}

// Polls the services as the frame loop does until the sound device is settled.
bool PollUntilSoundSettled(platform::Services& services) {
    // A sound device that never settles gives false after 20 seconds instead of an endless loop.
    // The answer is read once more at the end, so settling during the last pause still counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!services.audioSettled() && std::chrono::steady_clock::now() < until) {
        services.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return services.audioSettled();
}

TEST(BackgroundSound, TheMachinesDeviceOpensInTheBackgroundWithoutALibraryComplaining) {
    // Here there is no sound card: ALSA is tried (and prints a page of
    // complaints unless silenced), then the silent driver plays.
    ::testing::internal::CaptureStderr();
    // Capturing has to begin before this call, because opening the device, and any complaint
    // printed by it, starts here.
    auto services = platform::CreateServices({TempPath("background"), false});
    AudioDevice* audio = services->audio();
    ASSERT_NE(audio, nullptr) << "a device still opening takes calls already";
    EXPECT_EQ(Audio::Device(), audio);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "music";
    clip->samples.assign(2 * 4410, 1000);
    const int music = audio->Play(clip, 0.5f, true);
    // The outcome is kept and checked after the capture has ended, so a fatal failure here cannot
    // leave stderr redirected for the tests that follow.
    const bool settled = PollUntilSoundSettled(*services);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(settled);
    EXPECT_TRUE(audio->IsPlaying(music)) << "the music asked for meanwhile plays";
    const int effect = audio->Play(clip, 1.0f, false);
    EXPECT_GT(effect, 0);
    EXPECT_TRUE(audio->IsPlaying(effect));
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    services.reset();
    EXPECT_EQ(Audio::Device(), nullptr);
}

TEST(BackgroundSound, AnInjectedOpenerRunsInTheBackgroundEvenForQuietServices) {
    // The gate is declared before the services and so is destroyed after them; the opener and
    // device it hands out stay valid for as long as the services may use them.
    crease::testing::GatedOpener gate;
    auto services = platform::CreateServices({TempPath("injected"), true, gate.opener()});
    // Waiting until the opener has begun makes the next check meaningful: sound is unsettled
    // because the opener is held at the gate, not because nobody has called it yet. Poll must
    // return meanwhile without waiting for it.
    ASSERT_TRUE(gate.WaitStarted());
    services->Poll();
    EXPECT_FALSE(services->audioSettled());
    gate.Release();
    ASSERT_TRUE(PollUntilSoundSettled(*services));
    ASSERT_NE(gate.device(), nullptr);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->samples.assign(2, 0);
    // The call goes through the services' own device and must arrive at the injected one, which
    // records the clip by name.
    services->audio()->Play(clip, 1.0f, false);
    ASSERT_EQ(gate.device()->voices.size(), 1u);
    EXPECT_EQ(gate.device()->voices[0].clip, "beep");
    services.reset();
    EXPECT_EQ(gate.closed(), 1);
}

TEST(Wav, HeaderDescribesSixteenBitStereo) {
    AudioClip clip;
    clip.samples = {1, -1, 256, -256};
    const auto wav = platform::MakeWav(clip);
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 2);                       // channels
    // The rate is stored low byte first: 44100 is 0xAC44, so byte 24 is 0x44 and byte 25 is 0xAC,
    // and 68 + 172 * 256 = 44100.
    EXPECT_EQ(wav[24] | (wav[25] << 8), 44100);  // rate
    EXPECT_EQ(wav[34], 16);                      // bits
    EXPECT_EQ(wav[40], 8);                       // data bytes
    // Sample data starts at byte 44. The first sample, 1, takes bytes 44 and 45, so the second,
    // -1, is at 46 and 47 with all bits set.
    EXPECT_EQ(wav[46], 0xFF);                    // -1, little-endian
    EXPECT_EQ(wav[47], 0xFF);
}

}  // namespace
