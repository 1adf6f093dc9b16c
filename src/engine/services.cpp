/*
 * Hands out the installed store and platform, or a built-in default created on first use. Only
 * pointers are kept, so an installed object must outlive its use or be replaced first.
 */
#include "engine/services.h"

namespace engine {
namespace {
MemoryKeyValueStore& DefaultStore() {
    static MemoryKeyValueStore store;
    return store;
}
FixedPlatform& DefaultPlatform() {
    static FixedPlatform platform;
    return platform;
}
KeyValueStore* g_store = nullptr;
Platform* g_platform = nullptr;
}  // namespace

KeyValueStore& PlayerPrefs() {
    return g_store ? *g_store : DefaultStore();
}
void SetPlayerPrefs(KeyValueStore* store) {
    g_store = store;
}
Platform& CurrentPlatform() {
    return g_platform ? *g_platform : DefaultPlatform();
}
void SetPlatform(Platform* platform) {
    g_platform = platform;
}

}  // namespace engine
