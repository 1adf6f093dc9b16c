/*
 * Builds one JSON document from the engine's state and from sections that other code registers,
 * and writes it to disk. Registered collectors sit in one map shared by the whole program; Collect
 * runs each of them at the moment of the dump and adds the saved preferences, the log and the
 * audio events. Write is a separate step, so a caller can use the collected document without
 * making a file.
 */
#include "app/state_dump.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/motion.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/world.h"

namespace app {
namespace {

// The map is created on first use, so a section can be registered even during static
// initialisation, whatever order that runs in. Being ordered, it also runs the collectors sorted
// by name.
std::map<std::string, std::function<nlohmann::json()>>& Sections() {
    static std::map<std::string, std::function<nlohmann::json()>> sections;
    return sections;
}

// Any level other than warning and error reads as "info".
const char* LevelName(engine::LogLine::Level level) {
    switch (level) {
        case engine::LogLine::Level::Warning:
            return "warning";
        case engine::LogLine::Level::Error:
            return "error";
        default:
            return "info";
    }
}

}  // namespace

void RegisterDumpSection(std::string name, std::function<nlohmann::json()> collect) {
    Sections()[std::move(name)] = std::move(collect);
}

void UnregisterDumpSection(const std::string& name) {
    // Erasing a name that was not registered does nothing.
    Sections().erase(name);
}

nlohmann::json StateDump::Collect(const engine::World& world, const engine::SceneManager* scenes,
                                  std::uint64_t frame) {
    nlohmann::json dump;
    dump["frame"] = frame;
    dump["time"] = world.time.time;
    dump["unscaledTime"] = world.time.unscaledTime;
    dump["scene"] = scenes ? scenes->activeScene() : "";
    dump["screen"] = {{"width", world.screen.width}, {"height", world.screen.height}};
    // Where world points land on the screen, so that a driver outside the
    // game (a browser test) can touch a world point.
    if (const engine::Camera* camera = world.mainCamera()) {
        // Two world points give an offset and a scale for each axis. If the origin lands at (540,
        // 960) and (1, 1) at (640, 1060), the scale is 100 by 100, and world (2, 3) is at 540 +
        // 200, 960 + 300. This holds for an orthographic camera that is not rotated.
        const engine::Vector3 o = camera->WorldToScreenPoint({0, 0, 0});
        const engine::Vector3 u = camera->WorldToScreenPoint({1, 1, 0});
        dump["camera"] = {{"orthographicSize", camera->orthographicSize},
                          {"screenOfWorldOrigin", {o.x, o.y}},
                          {"screenPerWorldUnit", {u.x - o.x, u.y - o.y}}};
    }

    nlohmann::json sections = nlohmann::json::object();
    // An empty function gives null for its section. The map is being walked here, so a collector
    // must not unregister or replace its own section while it runs.
    for (const auto& [name, collect] : Sections()) sections[name] = collect ? collect() : nullptr;
    dump["sections"] = std::move(sections);

    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : engine::PlayerPrefs().Entries()) prefs[key] = value;
    dump["prefs"] = std::move(prefs);

    // Plain texts are easy to search; the levels of the lines that are not info beside them.
    nlohmann::json log = nlohmann::json::array();
    nlohmann::json problems = nlohmann::json::array();
    for (const engine::LogLine& line : engine::Log::Lines()) {
        log.push_back(line.text);
        // Lines that are not info appear twice: in "log", in their place among the others, and
        // here with their level.
        if (line.level != engine::LogLine::Level::Info)
            problems.push_back({{"level", LevelName(line.level)}, {"text", line.text}});
    }
    dump["log"] = std::move(log);
    dump["logLinesDropped"] = engine::Log::DroppedLines();
    dump["logProblems"] = std::move(problems);

    nlohmann::json audio = nlohmann::json::array();
    for (const engine::AudioEvent& e : engine::Audio::Events())
        audio.push_back({{"kind", e.kind}, {"clip", e.clip}, {"volume", e.volume}});
    dump["audio"] = std::move(audio);
    dump["desktop"] = {{"soundPausedInBackground", engine::Audio::PausedForBackground()},
                       {"pauseInBackground", engine::Audio::PauseInBackground()},
                       {"reduceMotion", engine::ReduceMotion()}};
    return dump;
}

bool StateDump::Write(const std::string& path, const nlohmann::json& dump, std::string* error) {
    // Binary mode keeps line ends the same on every platform; an earlier file at this path is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    // Log lines may hold bytes that are not UTF-8; replace them rather than fail.
    out << dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Closing flushes what is still buffered, so a full disk shows up in the test below. Left to
    // the destructor, that failure would go unnoticed and Write would return true.
    out.close();
    if (!out) {
        if (error) *error = "cannot finish writing " + path;
        return false;
    }
    return true;
}

}  // namespace app
