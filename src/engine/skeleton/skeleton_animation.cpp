/*
 * Draws a posed skeleton as flat quads. Updating advances the track state by scaled world time;
 * drawing then asks that state for parent-relative bone poses, turns them into matrices, chains
 * them onto their parents' and places the parts on the results. No transforms are kept between
 * calls, so a draw shows the state as it stands. Without a skeleton, setting or adding an
 * animation returns false and drawing does nothing.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <cmath>

#include "engine/ui/quad_batch.h"
#include "engine/ui/sprite_widget.h"
#include "engine/world.h"

namespace engine::skeleton {

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    return skeleton && state.SetAnimation(*skeleton, track, name, loop);
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    return skeleton && state.AddAnimation(*skeleton, track, name, loop, delay);
}

std::string SkeletonAnimation::CurrentName(int track) const {
    const TrackEntry* e = state.Current(track);
    // The name is read through the entry's raw pointer, so the animation must still exist when
    // this runs.
    return e && e->animation ? e->animation->name : "";
}

void SkeletonAnimation::Update() {
    state.Update(world().time.deltaTime * timeScale);
}

namespace {
// Scales, then turns, then moves: with rotation 90 and scale (2, 1) the point (1, 0) becomes (0,
// 2), and position is added last.
SkeletonAnimation::Affine Local(const BonePose& p) {
    const float r = p.rotation * 3.14159265f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * p.scale.x, -sn * p.scale.y, sn * p.scale.x,
            cs * p.scale.y, p.position.x,    p.position.y};
}
// The child applies first: its translation passes through the parent's turn and scale before the
// parent's own is added.
SkeletonAnimation::Affine Then(const SkeletonAnimation::Affine& parent,
                               const SkeletonAnimation::Affine& child) {
    SkeletonAnimation::Affine m;
    m.a = parent.a * child.a + parent.b * child.c;
    m.b = parent.a * child.b + parent.b * child.d;
    m.c = parent.c * child.a + parent.d * child.c;
    m.d = parent.c * child.b + parent.d * child.d;
    m.tx = parent.a * child.tx + parent.b * child.ty + parent.tx;
    m.ty = parent.c * child.tx + parent.d * child.ty + parent.ty;
    return m;
}
}  // namespace

std::vector<SkeletonAnimation::Affine> SkeletonAnimation::BoneTransforms() const {
    std::vector<Affine> out;
    if (!skeleton) return out;
    const std::vector<BonePose> poses = state.Pose(*skeleton);
    out.resize(poses.size());
    for (size_t i = 0; i < poses.size(); ++i) {
        const int parent = skeleton->bones[i].parent;
        const Affine local = Local(poses[i]);
        // Parents must come earlier in the list, since out[parent] has to be finished by now; a
        // bone with any other parent index is treated as a root.
        out[i] = parent >= 0 && parent < static_cast<int>(i)
                     ? Then(out[static_cast<size_t>(parent)], local)
                     : local;
    }
    return out;
}

ui::Rect SkeletonAnimation::PaintRect() const {
    // Parts may reach anywhere; never skip the skeleton as off the clip.
    return ui::Rect::FromCenter({0, 0}, {1e6f, 1e6f});
}

void SkeletonAnimation::DrawWidget(const ui::WidgetDrawContext& ctx, DrawList& out) const {
    if (!skeleton) return;
    const std::vector<Affine> bones = BoneTransforms();
    for (const Part& part : skeleton->parts) {
        if (part.bone < 0 || part.bone >= static_cast<int>(bones.size())) continue;
        const Affine m = Then(bones[static_cast<size_t>(part.bone)],
                              Local({part.offset, part.rotation, {1, 1}}));
        const float hw = part.size.x / 2, hh = part.size.y / 2;
        const Vector2 corners[4] = {m.Apply({-hw, hh}), m.Apply({hw, hh}), m.Apply({-hw, -hh}),
                                    m.Apply({hw, -hh})};
        // One batch per part, submitted in turn, keeps the list order even when textures differ.
        ui::QuadBatch batch(ctx, part.sprite.texture ? part.sprite.texture : ui::WhiteTexture());
        batch.AddQuad(corners, ui::UvRect{}, ui::Multiply(part.color, color));
        batch.Submit(out);
    }
}

}  // namespace engine::skeleton
