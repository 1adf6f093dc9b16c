// The state dump: a JSON picture of the running game for tests and reviewers.
// Subsystems add their own part by registering a named section.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class SceneManager;
class World;
}  // namespace engine

namespace app {

// Adds (or replaces) the section `name`; `collect` runs at every dump.
void RegisterDumpSection(std::string name, std::function<nlohmann::json()> collect);
void UnregisterDumpSection(const std::string& name);

class StateDump {
  public:
    // {"frame", "time", "unscaledTime", "scene", "screen", "sections", "prefs",
    //  "log", "audio"}; `frame` is the frame the dump is taken in.
    static nlohmann::json Collect(const engine::World& world, const engine::SceneManager* scenes,
                                  std::uint64_t frame);
    // Writes the dump, indented; false with the reason in `error`.
    static bool Write(const std::string& path, const nlohmann::json& dump, std::string* error);
};

}  // namespace app
