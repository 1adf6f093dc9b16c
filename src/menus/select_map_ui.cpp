#include "menus/select_map_ui.h"

namespace crease {

void SelectMapUI::Show() {
    GameUI::Show();
}

}  // namespace crease
