/*
 * Turns the world's active renderers into draw commands. DrawWorld visits them and hands each the
 * camera and the shared DrawList; each Draw places its vertices in the world, projects them
 * through ToScreen and adds commands carrying one depth each. Depth is a world z value, not a
 * distance from the camera. Sort is a separate step that puts the collected commands into drawing
 * order.
 */
#include "engine/renderers.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void DrawList::Sort() {
    std::stable_sort(commands.begin(), commands.end(),
                     [](const DrawCommand& a, const DrawCommand& b) {
                         // Layers come first. Inside the World layer a larger depth is drawn
                         // earlier, so a command at z = 5 ends up beneath one at z = 1; other
                         // layers ignore depth. Equal keys fall back to order.
                         if (a.layer != b.layer) return a.layer < b.layer;
                         if (a.layer == DrawLayer::World && a.depth != b.depth)
                             return a.depth > b.depth;
                         return a.order < b.order;
                     });
}

size_t DrawList::triangleCount() const {
    size_t n = 0;
    for (auto& c : commands) n += c.indices.size() / 3;
    return n;
}

// Sets the clear colour but does not empty the list, so commands already in it stay.
void DrawWorld(const World& world, const Camera& camera, DrawList& out) {
    out.clearColor = camera.backgroundColor;
    world.ForEachActiveComponent([&](Component* c) {
        if (auto* r = dynamic_cast<Renderer*>(c)) r->Draw(camera, out);
    });
}

namespace {
// The projected z is dropped here; ordering relies on the depth stored in the command.
DrawVertex ToScreen(const Camera& cam, const Vector3& world, float u, float v, Color col) {
    const Vector3 s = cam.WorldToScreenPoint(world);
    return {s.x, s.y, u, v, col};
}
}  // namespace

namespace {
Color Tint(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

// Needs a MeshFilter on the same object and draws nothing without one. The triangle list must hold
// valid vertex numbers, since they index the projected vertices unchecked.
void MeshRenderer::Draw(const Camera& camera, DrawList& out) const {
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter) return;
    const Mesh& mesh = filter->mesh;
    if (mesh.triangles().empty()) return;
    const Matrix4 m = transform().localToWorldMatrix();
    const float depth = transform().position().z;
    // Picture coordinates and vertex colours count only when there is exactly one per vertex.
    // Otherwise each vertex gets the same coordinate, so a textured mesh is drawn entirely through
    // the single-colour path below, and the tint is just the material colour.
    const bool hasUv = mesh.uv().size() == mesh.vertices().size();
    const bool hasColors = mesh.colors().size() == mesh.vertices().size();
    std::vector<DrawVertex> screen;
    screen.reserve(mesh.vertices().size());
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vector2 uv = hasUv ? mesh.uv()[i] : Vector2{};
        const Color tint = hasColors ? Tint(material.color, mesh.colors()[i]) : material.color;
        // Picture coordinates have v up; the draw list has v down.
        screen.push_back(ToScreen(camera, m.MultiplyPoint(mesh.vertices()[i]), uv.x, 1.0f - uv.y,
                                  tint));
    }
    // A triangle whose three picture coordinates coincide shows one colour of
    // the picture: it is drawn in that colour, untextured, since software
    // rasterisers cannot map a texture onto a single texel. Runs of triangles
    // of either kind become commands in list order, so the order is kept.
    DrawCommand cmd;
    bool flat = false;
    // Adds the command built so far, if it has triangles, and starts a fresh one, because cmd must
    // not be reused in its moved-from state.
    auto flush = [&] {
        if (cmd.indices.empty()) return;
        cmd.depth = depth;
        out.Add(std::move(cmd));
        cmd = DrawCommand{};
    };
    const std::vector<int>& t = mesh.triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const DrawVertex& a = screen[static_cast<size_t>(t[k])];
        const DrawVertex& b = screen[static_cast<size_t>(t[k + 1])];
        const DrawVertex& c = screen[static_cast<size_t>(t[k + 2])];
        const bool single =
            material.texture && a.u == b.u && a.u == c.u && a.v == b.v && a.v == c.v;
        // The second condition catches the first triangle: flat starts as false, so a textured
        // first triangle would otherwise never set the texture and vertices. Three triangles of
        // kinds flat, flat, textured give two commands.
        if (single != flat || (cmd.indices.empty() && cmd.vertices.empty())) {
            flush();
            flat = single;
            if (!flat) {
                cmd.texture = material.texture;
                // The whole vertex list is copied, so the mesh's own indices stay valid in this
                // command.
                cmd.vertices = screen;
            }
        }
        if (flat) {
            const Color sample = material.texture->image().Sample(a.u, a.v);
            // Flat triangles bring their own three vertices, so their indices count from the
            // current end of the list. The references a, b and c point into screen and survive the
            // growth of cmd.vertices.
            const int base = static_cast<int>(cmd.vertices.size());
            for (const DrawVertex* v : {&a, &b, &c})
                cmd.vertices.push_back({v->x, v->y, 0, 0, Tint(sample, v->color)});
            cmd.indices.insert(cmd.indices.end(), {base, base + 1, base + 2});
        } else {
            cmd.indices.insert(cmd.indices.end(), {t[k], t[k + 1], t[k + 2]});
        }
    }
    flush();
}

// Builds one command for the whole line, with the positions taken as world coordinates; the
// object's transform is not used. The depth is the mean z of the points.
void LineRenderer::Draw(const Camera& camera, DrawList& out) const {
    if (positions.size() < 2) return;
    // Long thick segments are split: a software rasteriser pays for a
    // triangle's bounding box.
    constexpr float kMaxPiece = 1.5f;
    DrawCommand cmd;
    float depth = 0;
    for (auto& p : positions) depth += p.z;
    cmd.depth = depth / static_cast<float>(positions.size());
    // A loop has one more segment, from the last point back to the first, reached by the modulo
    // below.
    const size_t segs = loop ? positions.size() : positions.size() - 1;
    float total = 0;
    for (size_t i = 0; i < segs; ++i)
        total += Vector3::Distance(positions[i], positions[(i + 1) % positions.size()]);
    float run = 0;
    for (size_t i = 0; i < segs; ++i) {
        const Vector3 a = positions[i], b = positions[(i + 1) % positions.size()];
        const float len = Vector3::Distance(a, b);
        // Coinciding points have no direction, and dividing by their distance would spoil the
        // vertices.
        if (len <= 1e-6f) continue;
        const Vector3 dir = (b - a) / len;
        const Vector3 normal{-dir.y, dir.x, 0};
        // A segment of length 4 becomes ceil(4 / 1.5) = 3 pieces of about 1.33 each.
        const int pieces = std::max(1, static_cast<int>(std::ceil(len / kMaxPiece)));
        for (int k = 0; k < pieces; ++k) {
            const float t0 = static_cast<float>(k) / pieces,
                        t1 = static_cast<float>(k + 1) / pieces;
            // Width and colour run along the whole line, not each segment. With segments of length
            // 1 and 3, the second one's first piece goes from f0 = 1 / 4 = 0.25 to f1 = (1 + 1.5)
            // / 4 = 0.625.
            const float f0 = total > 0 ? (run + len * t0) / total : 0;
            const float f1 = total > 0 ? (run + len * t1) / total : 0;
            const float w0 = (startWidth + (endWidth - startWidth) * f0) * 0.5f;
            const float w1 = (startWidth + (endWidth - startWidth) * f1) * 0.5f;
            const Color c0 = Color::Lerp(startColor, endColor, f0);
            const Color c1 = Color::Lerp(startColor, endColor, f1);
            // The ends reach half a width past the points so joints close; the
            // pieces overlap a little so rasterised seams leave no gap.
            constexpr float kOverlap = 0.02f;
            const Vector3 p0 = a + (b - a) * t0 - dir * (k == 0 ? w0 : kOverlap);
            const Vector3 p1 = a + (b - a) * t1 + dir * (k == pieces - 1 ? w1 : kOverlap);
            const int base = static_cast<int>(cmd.vertices.size());
            cmd.vertices.push_back(ToScreen(camera, p0 + normal * w0, 0, 0, c0));
            cmd.vertices.push_back(ToScreen(camera, p0 - normal * w0, 0, 1, c0));
            cmd.vertices.push_back(ToScreen(camera, p1 + normal * w1, 1, 0, c1));
            cmd.vertices.push_back(ToScreen(camera, p1 - normal * w1, 1, 1, c1));
            cmd.indices.insert(cmd.indices.end(),
                               {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        run += len;
    }
    if (!cmd.indices.empty()) out.Add(std::move(cmd));
}

void SpriteRenderer::Draw(const Camera& camera, DrawList& out) const {
    if (!sprite || color.a <= 0.0f) return;
    const Matrix4 m = transform().localToWorldMatrix();
    const float hw = sprite.size.x * 0.5f, hh = sprite.size.y * 0.5f;
    DrawCommand cmd;
    cmd.depth = transform().position().z;
    cmd.texture = sprite.texture;
    // Corners of a quad centred on the object, in the order that the indices expect: upper left,
    // upper right, lower left, lower right. The v value is 0 on the upper edge, as the draw list
    // has v down.
    cmd.vertices = {ToScreen(camera, m.MultiplyPoint({-hw, hh, 0}), 0, 0, color),
                    ToScreen(camera, m.MultiplyPoint({hw, hh, 0}), 1, 0, color),
                    ToScreen(camera, m.MultiplyPoint({-hw, -hh, 0}), 0, 1, color),
                    ToScreen(camera, m.MultiplyPoint({hw, -hh, 0}), 1, 1, color)};
    cmd.indices = {0, 1, 2, 2, 1, 3};
    out.Add(std::move(cmd));
}

}  // namespace engine
