#include "app/layouts/screen_layouts.h"

namespace crease {

void BuildMenuScreens(engine::World&, engine::GameObject*, Game&, const InLevelScreens&) {}

}  // namespace crease
