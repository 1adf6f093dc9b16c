// A scripted run's state dump is the same from run to run: the loading
// scene, the services' start on their worker threads, a level won in tap
// mode. Compared byte for byte, also with several runs at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/run_crease.h"
#include "support/work_dir.h"

namespace fs = std::filesystem;
using crease::testing::ReadTextFile;
using crease::testing::RunCrease;

namespace {

// From the loading scene into level 1; its two halves tapped (the answer
// line is x = 0 from y = -2 to 2), which wins it.
constexpr const char* kScript =
    "300 down w 0 -2.5\n302 up w 0 -2.5\n310 down w 0 2.5\n312 up w 0 2.5\n500 quit\n";
constexpr const char* kArgs =
    "--headless --set PlayTutorial=1 --mode tap --script script.txt --dump-state end.json";

// A run's own folder appears in the log (the progress store's path).
std::string WithFolderAs(std::string dump, const fs::path& dir, const std::string& as) {
    const std::string path = dir.string();
    for (size_t at = dump.find(path); at != std::string::npos; at = dump.find(path, at))
        dump.replace(at, path.size(), as);
    return dump;
}

std::string PlayAndDump(const fs::path& dir) {
    fs::remove_all(dir / "data");
    fs::remove(dir / "end.json");
    const auto run = RunCrease(dir, kArgs);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.log.find("Win"), std::string::npos) << "the script wins level 1";
    EXPECT_NE(run.log.find("Fetching data..."), std::string::npos) << "the services started";
    return ReadTextFile(dir / "end.json");
}

fs::path Prepared(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << kScript;
    return dir;
}

TEST(DumpRepeat, TwoRunsOfAScriptWriteTheSameDump) {
    const fs::path dir = Prepared(crease::testing::FreshWorkDir("crease-dump-repeat") / "run");
    const std::string first = PlayAndDump(dir);
    const std::string second = PlayAndDump(dir);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST(DumpRepeat, RunsAtTheSameTimeWriteTheSameDump) {
    const fs::path root = crease::testing::FreshWorkDir("crease-dump-repeat-load");
    constexpr int kRuns = 4;
    std::vector<fs::path> dirs;
    for (int i = 0; i < kRuns; ++i) dirs.push_back(Prepared(root / ("run" + std::to_string(i))));
    std::vector<std::string> dumps(kRuns);
    std::vector<std::thread> runs;
    for (int i = 0; i < kRuns; ++i)
        runs.emplace_back([&, i] { dumps[i] = WithFolderAs(PlayAndDump(dirs[i]), dirs[i], "RUN"); });
    for (std::thread& t : runs) t.join();
    ASSERT_FALSE(dumps[0].empty());
    for (int i = 1; i < kRuns; ++i) EXPECT_EQ(dumps[0], dumps[i]) << "run " << i;
}

}  // namespace
