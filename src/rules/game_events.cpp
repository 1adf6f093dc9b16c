#include "rules/game_events.h"

namespace crease {
namespace {
std::vector<std::string>& Sent() {
    static std::vector<std::string> events;
    return events;
}
}  // namespace

void LogGameEvent(const std::string& name) { Sent().push_back(name); }
const std::vector<std::string>& GameEventsSent() { return Sent(); }
void ClearGameEventsSent() { Sent().clear(); }

}  // namespace crease
