// A skeleton drawn as a widget: its parts follow the bones as the animation
// state moves them. The widget's rectangle is not drawn; it only places the
// skeleton (the root bone sits at the object's origin).
#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/widget.h"

namespace engine::skeleton {

class SkeletonAnimation : public ui::Widget {
    CREASE_COMPONENT(SkeletonAnimation, ui::Widget)
  public:
    std::shared_ptr<const SkeletonData> skeleton;
    AnimationState state;
    float timeScale = 1;

    bool SetAnimation(int track, const std::string& name, bool loop);
    bool AddAnimation(int track, const std::string& name, bool loop, float delay);
    // The name of the animation playing on a track ("" when none).
    std::string CurrentName(int track = 0) const;

    // Each bone's transform into the widget's local space (affine, 2 x 3:
    // x' = a x + b y + tx, y' = c x + d y + ty).
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    };
    std::vector<Affine> BoneTransforms() const;

    void Update() override;
    ui::Rect PaintRect() const override;
    void DrawWidget(const ui::WidgetDrawContext& ctx, DrawList& out) const override;
};

}  // namespace engine::skeleton
