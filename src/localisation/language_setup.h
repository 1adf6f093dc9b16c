// Creates the language controller (once: it lives across scene loads).
#pragma once

#include <memory>

#include "engine/world.h"
#include "localisation/phrase_table.h"

namespace crease {

class LanguageController;
LanguageController* CreateLanguageController(engine::World& world,
                                             std::shared_ptr<const TranslateFinal> table);

}  // namespace crease
