// Analytics events of the game, sent through the service facade.
#pragma once

#include <string>
#include <vector>

namespace crease {

void LogGameEvent(const std::string& name);
// Every event sent in this run, in order (for the state dump and tests).
const std::vector<std::string>& GameEventsSent();
void ClearGameEventsSent();

}  // namespace crease
