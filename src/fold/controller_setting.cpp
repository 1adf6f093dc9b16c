/*
 * Reads a stored integer flag: unset counts as on, and any value but 1 is off.
 */
#include "fold/controller_setting.h"

#include "engine/services.h"

namespace crease::fold {

bool IsControllerPoint() {
    return engine::PlayerPrefs().GetInt("IsControllerPoint", 1) == 1;
}

}  // namespace crease::fold
