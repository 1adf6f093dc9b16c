/*
 * Keeps logged event names in a mutex-guarded history and forwards each to the analytics provider,
 * if one is installed.
 */
#include "services/event_history.h"

#include <mutex>

#include "engine/recent_history.h"

#include "services/provider_registry.h"

namespace services {
namespace {
std::mutex g_mutex;
engine::RecentHistory<std::string> g_events;
}  // namespace

void LogAnalyticsEvent(const std::string& name) {
    {
        std::lock_guard lock(g_mutex);
        g_events.Add(name);
    }
    // Called after the lock is released, so a slow provider does not hold up the history.
    if (AnalyticsProvider* analytics = Current().analytics) analytics->LogEvent(name);
}

std::vector<std::string> RecordedEvents() {
    std::lock_guard lock(g_mutex);
    return g_events.Items();
}

void ClearRecordedEvents() {
    std::lock_guard lock(g_mutex);
    g_events.Clear();
}

}  // namespace services
