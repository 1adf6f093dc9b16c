// Analytics events: the names logged in this run are kept in memory (the most
// recent ones, for the state dump) and handed to the installed analytics provider.
#pragma once

#include <string>
#include <vector>

namespace services {

void LogAnalyticsEvent(const std::string& name);
std::vector<std::string> RecordedEvents();
void ClearRecordedEvents();

}  // namespace services
