// Analytics events of the game, sent through the service facade.
#pragma once

#include <string>
#include <vector>

namespace crease {

void LogGameEvent(const std::string& name);
// The events sent in this run, in order (for the state dump and tests); a
// long run keeps the most recent ones.
const std::vector<std::string>& GameEventsSent();
void ClearGameEventsSent();

}  // namespace crease
