#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/log.h"
#include "platform/backends.h"

    using namespace engine;

namespace {

constexpr int kW = 64, kH = 48;
const Color kClear{0.0f, 0.0f, 0.0f, 1.0f};
const Color kRed{1, 0, 0, 1};

std::unique_ptr<Backend> MakeBackend(int w = kW, int h = kH) {
    std::string error;
    auto backend = platform::CreateHeadlessBackend({w, h}, nullptr, &error);
    EXPECT_NE(backend, nullptr) << error;
    return backend;
}

DrawCommand Triangle(Vector2 a, Vector2 b, Vector2 c, Color color, TexturePtr texture = nullptr) {
    DrawCommand cmd;
    cmd.texture = std::move(texture);
    cmd.vertices = {{a.x, a.y, 0, 0, color}, {b.x, b.y, 1, 0, color}, {c.x, c.y, 0, 1, color}};
    cmd.indices = {0, 1, 2};
    return cmd;
}

// Two triangles covering the rectangle, picture coordinates 0..1.
DrawCommand Quad(float x0, float y0, float x1, float y1, Color color,
                 TexturePtr texture = nullptr) {
    DrawCommand cmd;
    cmd.texture = std::move(texture);
    cmd.vertices = {
        {x0, y0, 0, 0, color}, {x1, y0, 1, 0, color}, {x0, y1, 0, 1, color}, {x1, y1, 1, 1, color}};
    cmd.indices = {0, 1, 2, 2, 1, 3};
    return cmd;
}

DrawList ListWith(std::initializer_list<DrawCommand> commands) {
    DrawList list;
    list.clearColor = kClear;
    for (auto& c : commands) list.Add(c);
    return list;
}

void ExpectColor(const Image& image, int x, int y, Color want, float tolerance = 0.02f) {
    const Color got = image.GetPixel(x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

Image SolidImage(int w, int h, Color c) {
    return Image(w, h, c);
}

TEST(HeadlessBackend, ReportsItsSizeAndRefusesAnEmptySurface) {
    auto backend = MakeBackend(120, 200);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->ScreenSize().width, 120);
    EXPECT_EQ(backend->ScreenSize().height, 200);
    platform::BackendInfo info;
    info.realTime = true;
    std::string error;
    EXPECT_EQ(platform::CreateHeadlessBackend({0, 10}, &info, &error), nullptr);
    EXPECT_FALSE(error.empty());
    auto ok = platform::CreateHeadlessBackend({10, 10}, &info, &error);
    ASSERT_NE(ok, nullptr) << error;
    EXPECT_FALSE(info.realTime);
    EXPECT_FALSE(info.vsync);
}

TEST(HeadlessBackend, DrawsARedTriangleOverTheClearColour) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    // Right angle at the top left, legs of 40 pixels.
    backend->Render(ListWith({Triangle({4, 4}, {44, 4}, {4, 44}, kRed)}));
    const Image image = backend->ReadPixels();
    ASSERT_EQ(image.width, kW);
    ASSERT_EQ(image.height, kH);
    struct Probe {
        int x, y;
        Color want;
    };
    for (const Probe& p : {Probe{10, 10, kRed}, Probe{6, 40, kRed}, Probe{40, 6, kRed},
                           Probe{40, 40, kClear}, Probe{2, 2, kClear}, Probe{60, 10, kClear}})
        ExpectColor(image, p.x, p.y, p.want);
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        ASSERT_EQ(image.rgba[i], 255) << "screen is opaque";
}

TEST(HeadlessBackend, LaterCommandsCoverEarlierOnesAndClipRectsCut) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    DrawCommand green = Quad(0, 0, kW, kH, {0, 1, 0, 1});
    green.clipped = true;
    green.clip = {0, 0, 32, static_cast<float>(kH)};  // left half only
    backend->Render(ListWith({Quad(0, 0, kW, kH, kRed), green}));
    const Image image = backend->ReadPixels();
    ExpectColor(image, 10, 20, {0, 1, 0, 1});
    ExpectColor(image, 31, 20, {0, 1, 0, 1});
    ExpectColor(image, 33, 20, kRed);
    ExpectColor(image, 60, 40, kRed);
}

TEST(HeadlessBackend, BlendsByAlphaAndTintsTexturesByVertexColour) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    auto white = MakeTexture(SolidImage(8, 8, {1, 1, 1, 1}), false);
    backend->Render(ListWith({Quad(0, 0, 32, kH, {1, 1, 1, 0.5f}),  // half white over black
                              Quad(32, 0, kW, kH, {0, 0, 1, 1}, white)}));
    const Image image = backend->ReadPixels();
    ExpectColor(image, 16, 20, {0.5f, 0.5f, 0.5f, 1}, 0.03f);
    ExpectColor(image, 48, 20, {0, 0, 1, 1});
}

TEST(HeadlessBackend, UploadsATextureAgainAfterSetImage) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    auto texture = MakeTexture(SolidImage(8, 8, kRed), true);
    const DrawList list = ListWith({Quad(0, 0, kW, kH, Color::White(), texture)});
    backend->Render(list);
    ExpectColor(backend->ReadPixels(), 30, 20, kRed);

    texture->SetImage(SolidImage(8, 8, {0, 0, 1, 1}));
    backend->Render(list);
    ExpectColor(backend->ReadPixels(), 30, 20, {0, 0, 1, 1});

    texture->SetImage(SolidImage(16, 4, {0, 1, 0, 1}));  // a new size too
    backend->Render(list);
    ExpectColor(backend->ReadPixels(), 30, 20, {0, 1, 0, 1});
}

TEST(HeadlessBackend, SamplesThePictureWhereTheUvsSay) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    // The software renderer maps picture coordinates 0..1 onto texels 0..w-1,
    // so a picture of a few texels would lose its last column; real pictures
    // are drawn near their own size.
    Image split(32, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) split.SetPixel(x, y, x < 16 ? kRed : Color{0, 0, 1, 1});
    auto texture = MakeTexture(std::move(split), false);
    backend->Render(ListWith({Quad(0, 0, kW, kH, Color::White(), texture)}));
    const Image image = backend->ReadPixels();
    ExpectColor(image, 16, 20, kRed);
    ExpectColor(image, 48, 20, {0, 0, 1, 1});
}

// A folded sheet has vertices past the picture's edge (the tip of a strip that
// passed a corner) and cut ends a rounding error outside it; the mesh must
// still be drawn.
TEST(HeadlessBackend, DrawsATexturedMeshWhosePictureCoordinatesLeaveTheUnitSquare) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    auto texture = MakeTexture(SolidImage(8, 8, kRed), false);
    DrawCommand cmd = Quad(0, 0, kW, kH, Color::White(), texture);
    cmd.vertices[0].v = -4e-8f;
    cmd.vertices.push_back({0, 0, 1.05f, 0.5f, Color::White()});  // not named by a triangle
    backend->Render(ListWith({cmd}));
    ExpectColor(backend->ReadPixels(), 30, 20, kRed);
}

TEST(HeadlessBackend, SkipsACommandWithABadIndexAndDrawsTheRest) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    Log::Clear();
    DrawCommand bad = Quad(0, 0, kW, kH, {0, 1, 0, 1});
    bad.indices = {0, 1, 7};
    backend->Render(ListWith({Quad(0, 0, kW, kH, kRed), bad}));
    ExpectColor(backend->ReadPixels(), 30, 20, kRed);
    EXPECT_TRUE(Log::Contains("draw command with an index out of range skipped"));
}

TEST(HeadlessBackend, UploadsOnlyChangedTexturesAndFreesTheOnesThatAreGone) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    auto kept = MakeTexture(SolidImage(4, 4, kRed), false);
    auto dropped = MakeTexture(SolidImage(4, 4, kRed), false);
    const auto draw = [&] {
        DrawList list = ListWith({Quad(0, 0, 10, 10, Color::White(), kept)});
        if (dropped) list.Add(Quad(10, 0, 20, 10, Color::White(), dropped));
        backend->Render(list);
    };
    draw();
    EXPECT_EQ(platform::StatsOf(*backend).uploads, 2u);
    EXPECT_EQ(platform::StatsOf(*backend).cachedTextures, 2u);
    draw();
    EXPECT_EQ(platform::StatsOf(*backend).uploads, 2u) << "unchanged pictures are not sent again";
    kept->SetImage(SolidImage(4, 4, {0, 0, 1, 1}));
    draw();
    EXPECT_EQ(platform::StatsOf(*backend).uploads, 3u);
    dropped.reset();
    draw();
    EXPECT_EQ(platform::StatsOf(*backend).cachedTextures, 1u);
}

}  // namespace

namespace {

// Left half red, right half blue.
TexturePtr SplitPicture(int w, int h) {
    Image split(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) split.SetPixel(x, y, x < w / 2 ? kRed : Color{0, 0, 1, 1});
    return MakeTexture(std::move(split), true);
}

// A big picture on a big screen, as the level-complete screen shows it while
// it slides up into place and is revealed from black. SDL's software triangle
// filler read outside its surfaces here and crashed the game.
TEST(HeadlessBackend, DrawsABigTintedPictureSlidingOntoABigScreen) {
    auto backend = MakeBackend(1536, 2048);
    ASSERT_TRUE(backend);
    auto picture = SplitPicture(1024, 1365);
    const Color dim{0.5f, 0.5f, 0.5f, 1};
    for (float top = 2100; top > 384; top -= 37.3f)
        backend->Render(ListWith({Quad(288.6f, top, 1247.4f, top + 1278.4f, dim, picture)}));
    const Image image = backend->ReadPixels();
    ExpectColor(image, 500, 1000, {0.5f, 0, 0, 1}, 0.03f);
    ExpectColor(image, 1000, 1000, {0, 0, 0.5f, 1}, 0.03f);
    ExpectColor(image, 100, 1000, kClear);
}

TEST(HeadlessBackend, AMirroredRectangleShowsItsPictureMirrored) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    DrawCommand mirrored = Quad(0, 0, kW, kH, Color::White(), SplitPicture(32, 8));
    for (DrawVertex& v : mirrored.vertices) v.u = 1 - v.u;
    backend->Render(ListWith({mirrored}));
    const Image image = backend->ReadPixels();
    ExpectColor(image, 16, 20, {0, 0, 1, 1});
    ExpectColor(image, 48, 20, kRed);
}

// Four corners that are not a screen-aligned rectangle: a diamond.
TEST(HeadlessBackend, ATexturedDiamondIsDrawnAsTriangles) {
    auto backend = MakeBackend();
    ASSERT_TRUE(backend);
    DrawCommand diamond;
    diamond.texture = SplitPicture(32, 8);
    diamond.vertices = {{32, 0, 0.5f, 0, Color::White()},
                        {64, 24, 1, 0.5f, Color::White()},
                        {32, 48, 0.5f, 1, Color::White()},
                        {0, 24, 0, 0.5f, Color::White()}};
    diamond.indices = {0, 1, 2, 0, 2, 3};
    backend->Render(ListWith({diamond}));
    const Image image = backend->ReadPixels();
    ExpectColor(image, 20, 24, kRed);
    ExpectColor(image, 44, 24, {0, 0, 1, 1});
    ExpectColor(image, 3, 3, kClear);  // outside the diamond
}

// A picture whose colour says where it was sampled: red the column, green
// the row.
TexturePtr CoordinatePicture(int size) {
    Image image(size, size);
    const float last = static_cast<float>(size - 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetPixel(x, y,
                           {static_cast<float>(x) / last, static_cast<float>(y) / last, 0.5f, 1});
    return MakeTexture(std::move(image), false);
}

// A moved part of a folded sheet: two big slanted triangles sharing an edge,
// drawn on a surface of the given size (corners given for 1080 x 1920).
// Every sampled pixel must show the picture where the corners' picture
// coordinates, interpolated, say.
void ExpectBigSlantedPartSampledInPlace(int w, int h) {
    auto backend = MakeBackend(w, h);
    ASSERT_TRUE(backend);
    const float sx = static_cast<float>(w) / 1080, sy = static_cast<float>(h) / 1920;
    DrawCommand part;
    part.texture = CoordinatePicture(1024);
    const std::array<Vector2, 4> at{{{40, 60}, {1040, 100}, {100, 1860}, {1000, 1880}}};
    const std::array<Vector2, 4> uv{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    for (size_t i = 0; i < 4; ++i)
        part.vertices.push_back({at[i].x * sx, at[i].y * sy, uv[i].x, uv[i].y, Color::White()});
    part.indices = {0, 1, 2, 1, 3, 2};
    backend->Render(ListWith({part}));
    const Image image = backend->ReadPixels();
    int compared = 0, wrong = 0;
    for (size_t t = 0; t < part.indices.size(); t += 3) {
        const auto& a = part.vertices[static_cast<size_t>(part.indices[t])];
        const auto& b = part.vertices[static_cast<size_t>(part.indices[t + 1])];
        const auto& c = part.vertices[static_cast<size_t>(part.indices[t + 2])];
        for (float wa = 0.05f; wa < 0.95f; wa += 0.06f)
            for (float wb = 0.05f; wa + wb < 0.95f; wb += 0.06f) {
                const float wc = 1 - wa - wb;
                const float x = a.x * wa + b.x * wb + c.x * wc, y = a.y * wa + b.y * wb + c.y * wc;
                const Color want{a.u * wa + b.u * wb + c.u * wc, a.v * wa + b.v * wb + c.v * wc,
                                 0.5f, 1};
                const Color got = image.GetPixel(static_cast<int>(x), static_cast<int>(y));
                ++compared;
                // A few texels of rounding at the corners, no more.
                if (std::fabs(got.r - want.r) > 0.01f || std::fabs(got.g - want.g) > 0.01f) {
                    if (wrong++ < 5)
                        ADD_FAILURE()
                            << "triangle " << t / 3 << " at " << x << "," << y << ": sampled "
                            << got.r << "," << got.g << ", want " << want.r << "," << want.g;
                }
            }
    }
    EXPECT_GT(compared, 200);
    EXPECT_EQ(wrong, 0) << "of " << compared << " pixels";
}

TEST(HeadlessBackend, ABigSlantedPartIsSampledInPlaceAt1080x1920) {
    ExpectBigSlantedPartSampledInPlace(1080, 1920);
}

TEST(HeadlessBackend, ABigSlantedPartIsSampledInPlaceAt1800x1400) {
    ExpectBigSlantedPartSampledInPlace(1800, 1400);
}

TEST(HeadlessBackend, ABigSlantedPartIsSampledInPlaceAt540x960) {
    ExpectBigSlantedPartSampledInPlace(540, 960);
}

}  // namespace

namespace {

// Geometry no renderer can take, or that SDL's software rasteriser overflows
// on: corners that are not numbers or lie far off the surface, and triangles
// large against their picture. Each is drawn as far as it is on the surface.
TEST(HeadlessBackend, GeometrySdlCannotTakeIsCutToWhatItDraws) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    auto backend = MakeBackend(kW, kH);
    backend->Render(ListWith({Triangle({kNaN, 0}, {10, 0}, {0, 10}, kRed),
                              Triangle({1e28f, -1e28f}, {1e28f, 1e28f}, {-1e28f, 0}, kRed)}));
    Image image = backend->ReadPixels();
    ASSERT_FALSE(image.empty());
    ExpectColor(image, 2, 2, kRed);  // the far triangle covers the surface
    ExpectColor(image, 60, 44, kRed);
    const Color blue{0, 0, 1, 1};
    backend->Render(ListWith({Quad(-1e30f, 10, 1e30f, 20, blue)}));
    image = backend->ReadPixels();
    ExpectColor(image, 32, 15, blue);
    ExpectColor(image, 32, 30, kClear);
}

TEST(HeadlessBackend, ARotatedPictureLargeAgainstItsTextureDrawsWhole) {
    // A tinted rotated shadow, 1,600 pixels wide, of a 2048-pixel picture:
    // the rasteriser read outside the picture for it (a crash at 6000 x 6000).
    auto backend = MakeBackend(6000, 6000);
    auto texture = MakeTexture(SolidImage(2048, 1024, {1, 1, 1, 1}));
    const Color tint{0.45f, 0.15f, 0.1f, 1};
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.vertices = {{2237.5f, 1734.9f, 0, 0, tint},
                    {3808.5f, 1789.8f, 1, 0, tint},
                    {2215.2f, 2373.5f, 0, 1, tint},
                    {3786.2f, 2428.4f, 1, 1, tint}};
    cmd.indices = {0, 1, 2, 2, 1, 3};
    backend->Render(ListWith({cmd}));
    const Image image = backend->ReadPixels();
    ExpectColor(image, 3000, 2080, tint);
    ExpectColor(image, 2300, 1760, tint, 0.05f);
    ExpectColor(image, 3700, 2380, tint, 0.05f);
    ExpectColor(image, 2000, 1500, kClear);
}

}  // namespace
