/*
 * Scales a wide picture down to a pixel limit, keeping its proportions and its size on screen.
 */
#include "screens/screen_picture.h"

namespace crease {

engine::Sprite PictureAtMostWide(const engine::Sprite& sprite, int maxWidth) {
    const engine::Texture* tex = sprite.texture.get();
    if (!tex || tex->width() <= maxWidth || maxWidth <= 0) return sprite;
    // Multiplying first keeps the integer division exact enough: 1000 x 500 at most 300 wide gives
    // 500 * 300 / 1000 = 150.
    const int height = tex->height() * maxWidth / tex->width();
    return {engine::MakeTexture(engine::Resized(tex->image(), maxWidth, height)), sprite.size};
}

}  // namespace crease
