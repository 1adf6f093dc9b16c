// Runs the real crease binary in a folder, as a player's shell would, and
// collects its exit code, what it told the player and its log.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace crease::testing {

inline std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The binary of the build the tests belong to (CTest sets CREASE_BINARY_DIR).
inline std::string CreaseBinary() {
    const char* dir = std::getenv("CREASE_BINARY_DIR");
    return std::string(dir ? dir : ".") + "/crease";
}

struct CreaseRun {
    int exitCode = -1;
    std::string err;
    std::string log;  // crease.log in the run's data folder
};

// Runs `crease ARGS --data-dir DIR/data` in DIR; `prefix` goes before the
// binary (an environment to change, xvfb-run).
inline CreaseRun RunCrease(const std::filesystem::path& dir, const std::string& args,
                           const std::string& prefix = "") {
    const std::filesystem::path errPath = dir / "stderr.txt";
    const std::string cmd = "cd '" + dir.string() + "' && " + prefix + "'" + CreaseBinary() + "' " +
                            args + " --data-dir '" + (dir / "data").string() + "' >/dev/null 2>'" +
                            errPath.string() + "'";
    const int status = std::system(cmd.c_str());
    CreaseRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadTextFile(errPath);
    run.log = ReadTextFile(dir / "data" / "crease.log");
    return run;
}

}  // namespace crease::testing
