// The game's sections of the state dump: the controller, the live sheet and
// its answer, the in-level screens, analytics events.
#pragma once

namespace app {

void RegisterGameDumpSections();

}  // namespace app

namespace app {

// The menus' section ("menus"), kept apart from the in-level screens'.
void RegisterMenusDumpSection();
// Who holds the keyboard focus ("focus").
void RegisterFocusDumpSection();
// The screen's shape, the sheet's place and the buttons' ("layout").
void RegisterLayoutDumpSection();

}  // namespace app
