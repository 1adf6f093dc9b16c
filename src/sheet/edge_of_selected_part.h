// Draws the outline of the part of the sheet that the player folds. It follows
// the moving part and goes away once the level is won.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/renderers.h"

namespace crease {

using engine::Ref;

class Slice169;

class EdgeOfSelectedPart : public engine::Component {
    CREASE_COMPONENT(EdgeOfSelectedPart, engine::Component, slice169, lineRenderer)
  public:
    Ref<Slice169> slice169;
    Ref<engine::LineRenderer> lineRenderer;

    void Update() override;
};

}  // namespace crease
