#include "menus/menu_backdrop.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/media.h"
#include "engine/ui/theme.h"

namespace crease {

namespace sk = engine::skeleton;
using engine::Color;
using engine::Image;
using engine::Vector2;

namespace {

// A sheet of paper: a rounded rectangle with a faint grain.
Image PaperPicture(int w, int h, int radius) {
    // Needs 2 * radius <= w - 1, and the same for h, or the clamp bounds below would cross.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cx =
                std::clamp(static_cast<float>(x), float(radius), float(w - 1 - radius));
            const float cy =
                std::clamp(static_cast<float>(y), float(radius), float(h - 1 - radius));
            // Distance to the nearest point of a rectangle inset by radius, which rounds the
            // corners. For 128 x 128 and radius 14 the inset runs from 14 to 113: pixel (0, 0) is
            // 19.8 away and stays undrawn, while (64, 0) is 14 away and gets alpha 0.5.
            const float d = std::hypot(x - cx, y - cy);
            const float a = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            if (a <= 0) continue;
            // The grain is computed from the pixel position, so the picture is the same on each
            // run. The products are unsigned and may wrap; the grain stays between 0.96 and
            // 0.9996.
            const unsigned hash = static_cast<unsigned>(x * 73856093u ^ y * 19349663u);
            const float grain = 0.96f + 0.04f * static_cast<float>(hash % 100) / 100.0f;
            // A thin darker cut edge.
            const float edge =
                d > radius - 2.5f || x < 2 || y < 2 || x > w - 3 || y > h - 3 ? 0.9f : 1.0f;
            const float v = grain * edge;
            img.SetPixel(x, y, {v, v, v, a});
        }
    return img;
}

// A right triangle filling the lower-left half of a w x h picture, with a
// crease shading; its long edge is smoothed over one pixel.
Image TrianglePicture(int w, int h) {
    Image img(w, h);
    const float len = std::hypot(static_cast<float>(w), static_cast<float>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Signed distance, in pixels, below the diagonal from top-left to bottom-right.
            const float s = (static_cast<float>(y) * w - static_cast<float>(x) * h) / len;
            const float a = std::clamp(s + 0.5f, 0.0f, 1.0f);
            if (a <= 0) continue;
            const float shade = 0.88f + 0.12f * static_cast<float>(x) / static_cast<float>(w);
            img.SetPixel(x, y, {shade, shade, shade, a});
        }
    return img;
}

engine::Sprite SpriteOf(Image img) {
    // The size is read before img is moved into the texture.
    const Vector2 size{static_cast<float>(img.width), static_cast<float>(img.height)};
    return {engine::MakeTexture(std::move(img)), size};
}

engine::Sprite TitlePicture() {
    engine::TextRasterizer* text = engine::Media::Text();
    // With no rasteriser, or nothing rendered, the sprite is empty and the caller leaves the title
    // card without text.
    if (!text) return {};
    Image img = text->RenderLine(engine::ui::Theme::Get().bold, 150, "Crease");
    if (img.empty()) return {};
    return SpriteOf(std::move(img));
}

// Position, rotation in degrees and scale; the defaults give a neutral pose with no turn and scale
// 1.
sk::BonePose At(float x, float y, float rot = 0, float sx = 1, float sy = 1) {
    return {{x, y}, rot, {sx, sy}};
}

// The pictures are made at the pixels a part covers on a 1080-pixel-wide
// portrait screen (one pixel a design unit), so the card is as sharp as the
// text drawn beside it, and a rotated part is sampled about one texel a pixel.
constexpr float kArtPixelsPerUnit = 1.0f;
// The paper's corner, as a share of its shorter side.
constexpr float kPaperCorner = 14.0f / 128.0f;

enum class Shape { Paper, Triangle };

struct Builder {
    sk::SkeletonData d;
    std::map<std::tuple<Shape, int, int>, engine::Sprite> pictures;

    const engine::Sprite& Picture(Shape shape, Vector2 size) {
        const int w = std::max(2, static_cast<int>(std::lround(size.x * kArtPixelsPerUnit)));
        const int h = std::max(2, static_cast<int>(std::lround(size.y * kArtPixelsPerUnit)));
        engine::Sprite& s = pictures[{shape, w, h}];
        if (!s.texture)
            s = SpriteOf(shape == Shape::Paper
                             ? PaperPicture(w, h, std::max(2, static_cast<int>(std::lround(
                                                                  std::min(w, h) * kPaperCorner))))
                             : TrianglePicture(w, h));
        return s;
    }

    void Part(const char* name, int bone, Shape shape, Vector2 size, Vector2 offset, float rot,
              Color color, bool shadow = true) {
        const engine::Sprite& s = Picture(shape, size);
        if (shadow)
            d.parts.push_back({std::string(name) + "Shadow", bone, s, size,
                               offset + Vector2{10, -14}, rot, Color{0.2f, 0.12f, 0.05f, 0.22f}});
        d.parts.push_back({name, bone, s, size, offset, rot, color});
    }
    sk::BoneTimeline& Line(sk::Animation& a, const char* bone) {
        a.timelines.push_back({d.FindBone(bone), {}});
        return a.timelines.back();
    }
};

void Key(sk::BoneTimeline& line, float t, sk::BonePose pose) {
    line.keys.push_back({t, pose});
}

}  // namespace

std::shared_ptr<const sk::SkeletonData> MenuBackdrop() {
    static std::shared_ptr<const sk::SkeletonData> shared;
    if (shared) return shared;
    Builder b;
    sk::SkeletonData& d = b.d;
    namespace P = engine::ui::Palette;

    const int root = d.AddBone("root", -1, At(0, 0));
    const int page = d.AddBone("page", root, At(0, -40, -3));
    const int title = d.AddBone("title", root, At(0, 560, -2));
    const int crane = d.AddBone("crane", root, At(0, 40));
    const int wingL = d.AddBone("wingL", crane, At(-40, 30));
    const int wingR = d.AddBone("wingR", crane, At(40, 30));
    const int boat = d.AddBone("boat", root, At(300, -250, 4, 0.8f, 0.8f));
    const int sail = d.AddBone("sail", boat, At(0, 60));
    const int fan = d.AddBone("fan", root, At(-310, -330, -6, 0.75f, 0.75f));

    // The page and a folded-over corner.
    b.Part("page", page, Shape::Paper, {880, 1380}, {0, 0}, 0, P::kKraft);
    b.Part("pageFold", page, Shape::Triangle, {170, 170}, {355, 605}, 180, Color::FromRGB(200, 170, 128),
           false);
    // The title card.
    b.Part("titleCard", title, Shape::Paper, {780, 250}, {0, 0}, 0, P::kCoral);
    if (engine::Sprite t = TitlePicture()) {
        const float h = 150;
        const Vector2 size{t.size.x * h / t.size.y, h};
        d.parts.push_back(
            {"titleTextShade", title, t, size, {4, -6}, 0, Color{0.45f, 0.15f, 0.1f, 0.5f}});
        d.parts.push_back({"titleText", title, t, size, {0, 0}, 0, P::kCard});
    }
    // The crane: a folded body, two wings, neck and tail.
    b.Part("wingL", wingL, Shape::Triangle, {230, 230}, {-115, 115}, 0, P::kSky);
    b.Part("wingR", wingR, Shape::Triangle, {230, 230}, {115, 115}, -90, Color::FromRGB(108, 152, 196));
    b.Part("body", crane, Shape::Paper, {230, 230}, {0, 0}, 45, P::kCard);
    b.Part("bodyCrease", crane, Shape::Triangle, {162, 162}, {0, -57}, -45,
           Color::FromRGB(230, 222, 205), false);
    b.Part("neck", crane, Shape::Triangle, {190, 70}, {-205, 70}, 200, P::kCard);
    b.Part("tail", crane, Shape::Triangle, {190, 70}, {205, 70}, -20, P::kCard);
    // The boat: hull and sail.
    b.Part("hull", boat, Shape::Paper, {260, 80}, {0, 0}, 0, P::kTeal);
    b.Part("hullL", boat, Shape::Triangle, {80, 80}, {-170, 0}, 90, P::kTeal, false);
    b.Part("hullR", boat, Shape::Triangle, {80, 80}, {170, 0}, 0, P::kTeal, false);
    b.Part("sail", sail, Shape::Triangle, {170, 170}, {0, 85}, 0, P::kCard);
    // The fan: three folded blades.
    for (int i = 0; i < 5; ++i) {
        const Color c = i % 2 ? P::kMustard : Color::FromRGB(246, 210, 120);
        const float r = -40.0f + 20.0f * static_cast<float>(i);
        const float rad = r * 3.14159265f / 180.0f;
        b.Part(("blade" + std::to_string(i)).c_str(), fan, Shape::Paper, {56, 230},
               {-std::sin(rad) * 110, std::cos(rad) * 110}, r, c, i == 0);
    }

    // "in": the page rises, the title drops in, the crane unfolds, the
    // boat and fan slide in from the sides.
    sk::Animation in{"in", 1.6f, {}};
    {
        auto& pg = b.Line(in, "page");
        Key(pg, 0, At(0, -1500));
        Key(pg, 0.6f, At(0, 0));
        auto& ti = b.Line(in, "title");
        Key(ti, 0, At(0, 900, -12, 0.6f, 0.6f));
        Key(ti, 0.4f, At(0, 900, -12, 0.6f, 0.6f));
        Key(ti, 1.0f, At(0, -20, 3, 1.05f, 1.05f));
        Key(ti, 1.2f, At(0, 0));
        auto& cr = b.Line(in, "crane");
        Key(cr, 0, At(0, 0, -90, 0, 0));
        Key(cr, 0.6f, At(0, 0, -90, 0, 0));
        Key(cr, 1.3f, At(0, 0, 0, 1, 1));
        auto& wl = b.Line(in, "wingL");
        Key(wl, 0.8f, At(0, 0, -80));
        Key(wl, 1.5f, At(0, 0, 0));
        auto& wr = b.Line(in, "wingR");
        Key(wr, 0.8f, At(0, 0, 80));
        Key(wr, 1.5f, At(0, 0, 0));
        auto& bo = b.Line(in, "boat");
        Key(bo, 0.3f, At(800, 0));
        Key(bo, 1.1f, At(0, 0));
        auto& fa = b.Line(in, "fan");
        Key(fa, 0.3f, At(-800, 0, -60));
        Key(fa, 1.1f, At(0, 0));
    }
    // "idle": the crane floats and beats its wings, the boat rocks, the
    // fan sways, the title breathes; every line starts where it ends.
    sk::Animation idle{"idle", 4.0f, {}};
    {
        auto& cr = b.Line(idle, "crane");
        Key(cr, 0, At(0, 0));
        Key(cr, 2, At(0, 28, 3));
        Key(cr, 4, At(0, 0));
        for (const char* wing : {"wingL", "wingR"}) {
            const float s = wing[4] == 'L' ? -1.0f : 1.0f;
            auto& w = b.Line(idle, wing);
            Key(w, 0, At(0, 0));
            Key(w, 1, At(0, 0, 14 * s));
            Key(w, 2, At(0, 0));
            Key(w, 3, At(0, 0, 14 * s));
            Key(w, 4, At(0, 0));
        }
        auto& bo = b.Line(idle, "boat");
        Key(bo, 0, At(0, 0, 0));
        Key(bo, 1, At(0, 6, 5));
        Key(bo, 3, At(0, -6, -5));
        Key(bo, 4, At(0, 0, 0));
        auto& fa = b.Line(idle, "fan");
        Key(fa, 0, At(0, 0));
        Key(fa, 2, At(0, 0, 6));
        Key(fa, 4, At(0, 0));
        auto& ti = b.Line(idle, "title");
        Key(ti, 0, At(0, 0));
        Key(ti, 2, At(0, 0, 0, 1.03f, 1.03f));
        Key(ti, 4, At(0, 0));
    }
    // "out": everything is blown off the screen, the crane flying up.
    sk::Animation out{"out", 0.8f, {}};
    {
        auto& cr = b.Line(out, "crane");
        Key(cr, 0, At(0, 0));
        Key(cr, 0.7f, At(300, 1600, 30, 0.5f, 0.5f));
        auto& ti = b.Line(out, "title");
        Key(ti, 0, At(0, 0));
        Key(ti, 0.5f, At(0, 1000, 10));
        auto& pg = b.Line(out, "page");
        Key(pg, 0.1f, At(0, 0));
        Key(pg, 0.8f, At(0, -2000, 8));
        auto& bo = b.Line(out, "boat");
        Key(bo, 0, At(0, 0));
        Key(bo, 0.6f, At(1000, 0));
        auto& fa = b.Line(out, "fan");
        Key(fa, 0, At(0, 0));
        Key(fa, 0.6f, At(-1000, 0, -90));
    }
    d.animations = {in, idle, out};
    (void)sail;
    shared = std::make_shared<const sk::SkeletonData>(std::move(d));
    return shared;
}

}  // namespace crease
