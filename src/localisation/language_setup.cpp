/*
 * Fills in the controller's table and fonts while its object is inactive, and only then activates
 * it.
 */
#include "localisation/language_setup.h"

#include "localisation/language_controller.h"

namespace crease {

LanguageController* CreateLanguageController(engine::World& world,
                                             std::shared_ptr<const TranslateFinal> table) {
    // An existing controller keeps the table it has; the one passed in is not used.
    if (LanguageController::instance) return LanguageController::instance;
    engine::GameObject* o = world.CreateObject("LanguageController");
    o->SetActive(false);
    auto* controller = o->AddComponent<LanguageController>();
    controller->languagePhrase = std::move(table);
    controller->UseNotoFonts();
    o->SetActive(true);
    return controller;
}

}  // namespace crease
