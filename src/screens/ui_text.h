// Texts of the screens through the language controller, when there is one.
#pragma once

#include "engine/ui/label.h"
#include "localisation/language_controller.h"

namespace crease {

inline void SetUiText(engine::ui::Label* label, Type_Of_Text type, int row) {
    if (!label) return;
    if (LanguageController* lang = LanguageController::instance) lang->SetText(*label, type, row);
}

}  // namespace crease
