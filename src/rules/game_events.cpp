#include "rules/game_events.h"

#include "services/zk_bridge.h"

namespace crease {
namespace {
std::vector<std::string>& Sent() {
    static std::vector<std::string> events;
    return events;
}
}  // namespace

void LogGameEvent(const std::string& name) {
    Sent().push_back(name);
    if (services::ZKBridge* bridge = services::ZKBridge::instance) bridge->LogGameEvent(name);
}
const std::vector<std::string>& GameEventsSent() {
    return Sent();
}
void ClearGameEventsSent() {
    Sent().clear();
}

}  // namespace crease
