/*
 * Each event name goes into an in-process history before it is passed to the service bridge, so it
 * is recorded even while no bridge exists.
 */
#include "rules/game_events.h"

#include "engine/recent_history.h"
#include "services/zk_bridge.h"

namespace crease {
namespace {
engine::RecentHistory<std::string>& Sent() {
    static engine::RecentHistory<std::string> events;
    return events;
}
}  // namespace

void LogGameEvent(const std::string& name) {
    Sent().Add(name);
    if (services::ZKBridge* bridge = services::ZKBridge::instance) bridge->LogGameEvent(name);
}
const std::vector<std::string>& GameEventsSent() {
    return Sent().Items();
}
void ClearGameEventsSent() {
    Sent().Clear();
}

}  // namespace crease
