// Marks a screen that lays itself out afresh on screens wider than tall.
//
// In portrait nothing changes. In landscape the object is scaled by
// UIRoot::LandscapeFrameScale() and everything below it anchors to the
// visible area divided by that scale: a design frame at least 1920 units wide
// or 1080 tall (the portrait frame turned), where buttons keep a size a thumb
// can press on a short screen. The widgets below it say where they go there
// with their LandscapePlacement.
#pragma once

#include "engine/component.h"

namespace engine::ui {

class LandscapeFrame : public Component {
    CREASE_COMPONENT(LandscapeFrame, Component)
};

}  // namespace engine::ui
