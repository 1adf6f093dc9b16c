// The orthographic camera: looks along +z; size is half the visible height.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
};

class Camera : public Component {
    CREASE_COMPONENT(Camera, Component)
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor{0.93f, 0.90f, 0.84f, 1.0f};

    float aspect() const;  // width / height of the screen
    // Screen pixels (origin top left, y down) to a world point on the
    // camera's plane (z of the camera).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    float halfWidth() const { return orthographicSize * aspect(); }
};

}  // namespace engine
