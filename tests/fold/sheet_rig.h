// A live sheet copied from the level template, driven frame by frame with a
// scripted pointer through the sheet's own dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/layouts/level_template.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/ui/frame.h"
#include "engine/world.h"
#include "sheet/slice169.h"

namespace crease::testing {

using engine::Vector2;
using engine::Vector3;

class SheetRig {
  public:
    explicit SheetRig(float W = 9.0f, float H = 12.0f) {
        world.screen = {1080, 1920};
        engine::GameObject* camObject = world.CreateObject("Camera");
        camObject->transform().localPosition = {0, 0, -10};
        camera = camObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 16;
        LevelTemplateOptions options;
        options.widthRatio = W;
        options.heightRatio = H;
        sheetTemplate = BuildLevelTemplate(world, options);
        NewSheet();
    }

    // Replaces the live sheet by a fresh copy of the template (as a new level does).
    void NewSheet() {
        if (sheet) world.Destroy(&sheet->gameObject());
        engine::GameObject* copy = world.Instantiate(sheetTemplate->gameObject(), nullptr);
        sheet = copy->GetComponent<Slice169>();
        Idle();  // start step
    }

    void Frame(bool down, bool held, bool up, Vector3 at) {
        const Vector3 screen = camera->WorldToScreenPoint(at);
        world.input.pointer.wentDown = down;
        world.input.pointer.held = held;
        world.input.pointer.wentUp = up;
        world.input.pointer.position = {screen.x, screen.y};
        pointer = at;
        engine::StepFrame(world, 1.0f / 60.0f);
    }
    void Press(Vector3 at) { Frame(true, true, false, at); }
    void DragTo(Vector3 at) { Frame(false, true, false, at); }
    void Release() { Frame(false, false, true, pointer); }
    void Idle() { Frame(false, false, false, pointer); }

    // Draws a cut through a and b (both inside the sheet); it runs on to the border.
    void Cut(Vector3 a, Vector3 b) {
        Press(a);
        DragTo(b);
        Release();
    }
    // Cuts along the line through two border points.
    void CutBetween(Vector3 borderA, Vector3 borderB) {
        Cut(borderA + (borderB - borderA) * 0.3f, borderA + (borderB - borderA) * 0.7f);
    }

    // Drags from `from` by `delta` in `steps` equal frames (press, drags; no release).
    void PressAndDrag(Vector3 from, Vector3 delta, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) DragTo(from + delta * (static_cast<float>(i) / steps));
    }

    Vector3 V(int k) const { return sheet->vertices.at(static_cast<size_t>(k)); }
    Vector3 O(int k) const { return sheet->verticesOriginal.at(static_cast<size_t>(k)); }

    engine::World world;
    engine::Camera* camera = nullptr;
    Slice169* sheetTemplate = nullptr;
    Slice169* sheet = nullptr;
    Vector3 pointer;
};

inline Vector3 Centroid(const std::vector<Vector3>& pts) {
    Vector3 c;
    for (const Vector3& p : pts) c += p;
    return c / static_cast<float>(pts.size());
}

// Unit normal of the cut line of the sheet.
inline Vector3 CutNormal(const Slice169& s) {
    const Vector3 d = s.point2 - s.point1;
    return Vector3{-d.y, d.x, 0}.normalized();
}

// The direction that carries the chosen part across the cut onto the other part.
inline Vector3 AcrossCut(const Slice169& s, bool smallPart) {
    const Vector3 n = CutNormal(s);
    const Vector3 towardBig = Centroid(s.bigPartVerteces) - Centroid(s.smallPartVertices);
    const float side = Vector3::Dot(towardBig, n) >= 0 ? 1.0f : -1.0f;
    return n * (smallPart ? side : -side);
}

// Mirror image of p across the crease: the cut line moved by D/2 along u.
inline Vector3 AcrossCrease(const Slice169& s, Vector3 p) {
    const Vector3 u = s.moveDirection;
    const Vector3 c = s.point1 + s.diffP * 0.5f;
    return p - u * (2 * Vector3::Dot(p - c, u));
}

// Signed distance of p from the cut line along u.
inline float FromCutAlongU(const Slice169& s, Vector3 p) {
    return Vector3::Dot(p - s.point1, s.moveDirection);
}

#define EXPECT_VEC_NEAR(a, b, tol)                  \
    do {                                            \
        const ::engine::Vector3 a_ = (a), b_ = (b); \
        EXPECT_NEAR(a_.x, b_.x, tol);               \
        EXPECT_NEAR(a_.y, b_.y, tol);               \
        EXPECT_NEAR(a_.z, b_.z, tol);               \
    } while (0)

}  // namespace crease::testing
