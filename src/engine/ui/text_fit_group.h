// Labels of one kind on one panel (the captions of a list, the rows of a
// settings card) fitted by one rule, so that none looks bigger, smaller or
// broken differently from its neighbours:
// - when one of them is too wide to stay on one line (by the label's own
//   rule, see Label::maxLines), every one wider than its maxWidth wraps
//   rather than being drawn smaller;
// - all are drawn at the scale of the one drawn smallest.
// Lines still break only between words (or Japanese phrases); a translation
// keeps words that belong together on one line with no-break spaces (U+00A0).
// A label takes part by pointing its `fitGroup` here.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine::ui {

class Label;

class TextFitGroup : public Component {
    CREASE_COMPONENT(TextFitGroup, Component, labels)
  public:
    std::vector<Ref<Label>> labels;

    // Adds `label` to the group and the group to the label.
    void Add(Label* label);
    // Whether the labels wrap a line too wide rather than shrink it.
    bool WrapsFirst() const;
    // The scale every label of the group is drawn at, at most.
    float SharedScale() const;

  private:
    // What the decision to wrap was taken for, and the decision.
    mutable std::string decidedFor_;
    mutable bool wrapsFirst_ = false;
};

}  // namespace engine::ui
