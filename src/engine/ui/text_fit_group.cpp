#include "engine/ui/text_fit_group.h"

#include <algorithm>

#include "engine/ui/label.h"

namespace engine::ui {

void TextFitGroup::Add(Label* label) {
    if (!label) return;
    labels.emplace_back(label);
    label->fitGroup = this;
}

bool TextFitGroup::WrapsFirst() const {
    // Decided from each label's width on one line, which does not depend on
    // the decision; taken again only when a text, size or width changes.
    std::string what;
    for (const auto& ref : labels)
        if (const Label* l = ref.get())
            what += l->text + '\x1f' + std::to_string(l->fontSize) + '\x1f' +
                    std::to_string(l->maxWidth) + '\x1f' + std::to_string(l->maxLines) + '\x1e' +
                    l->font.path + '\x1e';
    if (what == decidedFor_) return wrapsFirst_;
    decidedFor_ = what;
    wrapsFirst_ = false;
    for (const auto& ref : labels) {
        const Label* l = ref.get();
        if (!l || l->maxWidth <= 0 || l->maxLines < 2 || l->text.find('\n') != std::string::npos)
            continue;
        if (l->PrintedWidthOf(l->text) * Label::kLeastShrinkOfOneLine > l->maxWidth) {
            wrapsFirst_ = true;
            break;
        }
    }
    return wrapsFirst_;
}

float TextFitGroup::SharedScale() const {
    float scale = 1.0f;
    for (const auto& ref : labels)
        if (const Label* l = ref.get()) scale = std::min(scale, l->OwnDrawScale());
    return scale;
}

}  // namespace engine::ui
