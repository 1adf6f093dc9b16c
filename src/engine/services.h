// The engine-wide services a back end or the app installs at start: the
// persistent store and the platform. Defaults keep everything in memory.
#pragma once

#include "engine/key_value_store.h"
#include "engine/platform.h"

namespace engine {

KeyValueStore& PlayerPrefs();
void SetPlayerPrefs(KeyValueStore* store);  // not owned; nullptr restores the default

Platform& CurrentPlatform();
void SetPlatform(Platform* platform);  // not owned; nullptr restores the default

}  // namespace engine
