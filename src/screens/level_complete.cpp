#include "screens/level_complete.h"

namespace crease {

void LevelComplete::Show() {
    GameUI::Show();
    ++timesShown;
}

}  // namespace crease
