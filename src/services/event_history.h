// Analytics events: every name logged in this run is kept in memory (for the
// state dump) and handed to the installed analytics provider.
#pragma once

#include <string>
#include <vector>

namespace services {

void LogAnalyticsEvent(const std::string& name);
std::vector<std::string> RecordedEvents();
void ClearRecordedEvents();

}  // namespace services
