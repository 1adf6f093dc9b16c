/*
 * Converts between screen pixels and world points through fractions of the visible rectangle,
 * which is centred on the camera. Both directions flip y, since it runs down on the screen and up
 * in the world.
 */
#include "engine/camera.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

float Camera::aspect() const {
    const Screen& s = world().screen;
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Screen& s = world().screen;
    const Vector3 c = transform().position();
    const float halfH = orthographicSize, halfW = halfWidth();
    const float u = screen.x / static_cast<float>(s.width);
    const float v = screen.y / static_cast<float>(s.height);
    // On a 1000 x 500 screen with size 5 and the camera at the origin, pixel (750, 125) gives (5,
    // 2.5).
    return {c.x - halfW + 2.0f * halfW * u, c.y + halfH - 2.0f * halfH * v, c.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Screen& s = this->world().screen;
    const Vector3 c = transform().position();
    const float halfH = orthographicSize, halfW = halfWidth();
    const float u = (world.x - c.x + halfW) / (2.0f * halfW);
    const float v = (c.y + halfH - world.y) / (2.0f * halfH);
    // z is the depth from the camera, which ScreenToWorldPoint ignores.
    return {u * static_cast<float>(s.width), v * static_cast<float>(s.height), world.z - c.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return {ScreenToWorldPoint(screen), {0, 0, 1}};
}

}  // namespace engine
