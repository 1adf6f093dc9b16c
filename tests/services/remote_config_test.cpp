/*
 * Checks how ZKFA starts up and how a remote configuration fetch ends, in success, in failure or
 * after the component is gone. The dependency check's answer starts the fetch, the fetch's answer
 * logs its outcome and on success activates the values and raises fetchDone, and the next frame
 * lowers that flag and reads the data. Tests script the providers' results first and then call
 * StartAndSettle, which stops between those two frames. Others run FileRemoteConfig alone against
 * different things placed at remote-config.json, and one holds an answer back until the world is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/ui/frame.h"
#include "services/desktop_providers.h"
#include "services/provider_registry.h"
#include "services/zk_fa.h"
#include "test_support.h"
#include "support/case_name.h"

using namespace services;
using testing_services::ServicesTest;

namespace {

class RemoteConfig : public ServicesTest {
  protected:
    // Creates ZKFA, runs its first frame, then lets its start (dependency
    // check, fetch) finish: the answer arrives after that frame's Update,
    // however fast the worker threads are.
    void StartAndSettle() {
        fa = world->CreateObject("Services")->AddComponent<ZKFA>();
        // Held before the frame and released after it, so the dependency answer cannot slip into
        // the frame and let that same frame consume fetchDone.
        library.Hold();
        engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
        library.Release();
        // The library goes first because its answer is what requests the fetch; draining
        // remoteConfig earlier could find nothing under way.
        library.Drain();
        remoteConfig.Drain();
    }
    bool LogHasLineStartingWith(const std::string& prefix) {
        // Searching backwards from position 0 can match only at the start of the text. An empty
        // prefix matches any text, so callers must skip the check when they expect no line.
        for (const std::string& t : engine::Log::Texts())
            if (t.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Owned by the world, so it dangles once the world is reset; null until a test creates the
    // component.
    ZKFA* fa = nullptr;
};

// fetchDone hands the result from the fetch's answer to the frame loop: it is up with dataReads
// still 0 after settling, then down with dataReads at 1 after one frame. The three further frames
// show that a lowered flag causes no second read and no second fetch.
TEST_F(RemoteConfig, SuccessSetsFetchDoneAndTheNextFrameRunsGetDataOnce) {
    StartAndSettle();
    EXPECT_EQ(fa->dependencyStatus.load(), DependencyStatus::Available);
    EXPECT_EQ(remoteConfig.fetches.load(), 1);
    EXPECT_EQ(remoteConfig.lastCacheExpiration.load(), 0);
    EXPECT_EQ(remoteConfig.activations.load(), 1);
    EXPECT_TRUE(fa->fetchDone.load());
    EXPECT_EQ(fa->dataReads, 0);
    EXPECT_EQ(engine::Log::Count("Fetching data..."), 1u);
    EXPECT_EQ(engine::Log::Count("Fetch completed successfully!"), 1u);
    EXPECT_EQ(engine::Log::Count("Call fetch done"), 1u);

    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_FALSE(fa->fetchDone.load());
    EXPECT_EQ(fa->dataReads, 1);
    for (int i = 0; i < 3; ++i) engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(fa->dataReads, 1);
    EXPECT_EQ(remoteConfig.fetches.load(), 1);  // one fetch per run
}

// One way a fetch can go wrong and the log lines it must leave. The task's state and the fetch's
// status are separate: a task can be Completed while its status is Failure or Pending, so a
// finished task alone must not count as success.
struct FailedFetch {
    const char* name;
    TaskState task;
    LastFetchStatus status;
    FetchFailureReason reason;
    const char* taskLine;
    const char* statusLine;  // a prefix; empty: no status line
};

class FailedFetches : public RemoteConfig, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedFetches, LogTheirLinesAndLeaveTheFlagDown) {
    const FailedFetch& c = GetParam();
    // The outcome has to be in place before StartAndSettle, which runs the whole fetch.
    remoteConfig.taskState = c.task;
    remoteConfig.outcome.lastFetchStatus = c.status;
    remoteConfig.outcome.lastFetchFailureReason = c.reason;
    remoteConfig.outcome.throttledEndTime = std::chrono::system_clock::from_time_t(1900000000);
    StartAndSettle();
    EXPECT_EQ(engine::Log::Count(c.taskLine), 1u);
    const std::string statusLine = c.statusLine;
    if (!statusLine.empty()) {
        EXPECT_TRUE(LogHasLineStartingWith(statusLine)) << statusLine;
    }
    // Each status line other than the row's own must be absent. For OtherReason the expected line
    // is empty, differs from all four, and so all four are checked.
    for (const char* other : {"Fetch throttled until ", "Fetch failed for unknown reason",
                              "Latest Fetch call still pending.", "Call fetch done"})
        if (statusLine != other) {
            EXPECT_FALSE(LogHasLineStartingWith(other)) << other;
        }
    EXPECT_FALSE(fa->fetchDone.load());
    EXPECT_EQ(remoteConfig.activations.load(), 0);
    // With the flag down, a further frame must not read data that was never activated.
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    EXPECT_EQ(fa->dataReads, 0);
}

// Throttled and Pending pair a Completed task with an unsuccessful status, while OtherReason has a
// reason that gets no status line. The names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailedFetches,
    ::testing::Values(FailedFetch{"Throttled", TaskState::Completed, LastFetchStatus::Failure,
                                  FetchFailureReason::Throttled, "Fetch completed successfully!",
                                  "Fetch throttled until "},
                      FailedFetch{"Error", TaskState::Faulted, LastFetchStatus::Failure,
                                  FetchFailureReason::Error, "Fetch encountered an error.",
                                  "Fetch failed for unknown reason"},
                      FailedFetch{"OtherReason", TaskState::Canceled, LastFetchStatus::Failure,
                                  FetchFailureReason::Invalid, "Fetch canceled.", ""},
                      FailedFetch{"Pending", TaskState::Completed, LastFetchStatus::Pending,
                                  FetchFailureReason::Invalid, "Fetch completed successfully!",
                                  "Latest Fetch call still pending."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RemoteConfig, TheThrottlingLineCarriesTheEndOfThePeriod) {
    remoteConfig.outcome = {LastFetchStatus::Failure, FetchFailureReason::Throttled,
                            std::chrono::system_clock::from_time_t(1900000000)};  // March 2030
    StartAndSettle();
    bool found = false;
    // Only the year is compared, which leaves the date format free. The moment falls in mid-March,
    // so no time zone can move it into another year.
    for (const std::string& t : engine::Log::Texts())
        if (t.rfind("Fetch throttled until ", 0) == 0) found = t.find("2030") != std::string::npos;
    EXPECT_TRUE(found);
}

// A failed dependency check must end the start there: one line names the status, and neither the
// fetch nor the messaging subscription follows.
TEST_F(RemoteConfig, UnavailableDependenciesStopEverythingButEvents) {
    library.status = DependencyStatus::UnavailableMissing;
    StartAndSettle();
    EXPECT_EQ(fa->dependencyStatus.load(), DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(
        engine::Log::Contains("Could not resolve all service dependencies: UnavailableMissing"));
    EXPECT_EQ(remoteConfig.fetches.load(), 0);
    EXPECT_FALSE(messaging.subscribed());
    EXPECT_FALSE(engine::Log::Contains("Fetching data..."));
}

TEST_F(RemoteConfig, MessagingLogsTheSenderButNeverTheToken) {
    StartAndSettle();
    ASSERT_TRUE(messaging.subscribed());
    messaging.DeliverToken("token-7f3a9c-secret");
    messaging.DeliverMessage("news@example.invalid");
    bool sawToken = false, sawTokenLine = false;
    for (const std::string& t : engine::Log::Texts()) {
        // Looks for the middle of the token rather than the whole, so a shortened or partly masked
        // token that still shows it is caught too. The second flag makes sure that the arrival
        // itself is logged.
        sawToken |= t.find("7f3a9c") != std::string::npos;
        sawTokenLine |= t.find("token") != std::string::npos;
    }
    EXPECT_FALSE(sawToken);
    EXPECT_TRUE(sawTokenLine);
    EXPECT_TRUE(engine::Log::Contains("Received a new message from: news@example.invalid"));
}

// The desktop provider reads remote-config.json from the data directory.
struct ConfigFile {
    // Also the suffix of the test's name, so it must be unique and alphanumeric.
    const char* name;
    const char* contents;  // nullptr: no file
    TaskState task;
    LastFetchStatus status;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes, which hold pointers.
void PrintTo(const ConfigFile& c, std::ostream* os) {
    *os << c.name;
}
class FileRemoteConfigCases : public ServicesTest,
                              public ::testing::WithParamInterface<ConfigFile> {};

TEST_P(FileRemoteConfigCases, FetchReportsWhatTheFileHolds) {
    const ConfigFile& c = GetParam();
    std::filesystem::create_directories(platform.dataDir);
    // With nullptr nothing is created, so the provider meets a missing path. Otherwise the
    // temporary stream closes at the end of the statement, and the contents are on disk before the
    // fetch.
    if (c.contents)
        std::ofstream(std::filesystem::path(platform.dataDir) / "remote-config.json") << c.contents;
    FileRemoteConfig config(platform.dataDir);
    // Stays empty unless the continuation runs, which tells a fetch that never answered from one
    // that answered with any state.
    std::optional<TaskState> ended;
    config.Fetch(std::chrono::seconds(0), [&](TaskState s) { ended = s; });
    // The continuation writes to a local by reference, so the fetch must be over before that local
    // is read or goes out of scope.
    config.Drain();
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, c.task);
    EXPECT_EQ(config.Info().lastFetchStatus, c.status);
    EXPECT_EQ(config.ActivateFetched(), c.status == LastFetchStatus::Success);
    if (c.status == LastFetchStatus::Success) {
        // The default of 0 differs from the file's 3, so a missing key cannot pass.
        EXPECT_EQ(config.activeValues().value("speed", 0), 3);
    } else {
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(config.activeValues().empty());
    }
}

// Malformed fails to parse, while NotAnObject is valid JSON of the wrong kind; both must fault
// just as a missing file does.
INSTANTIATE_TEST_SUITE_P(
    Files, FileRemoteConfigCases,
    ::testing::Values(
        ConfigFile{"Valid", R"({"speed": 3})", TaskState::Completed, LastFetchStatus::Success},
        ConfigFile{"Missing", nullptr, TaskState::Faulted, LastFetchStatus::Failure},
        ConfigFile{"Malformed", "{speed", TaskState::Faulted, LastFetchStatus::Failure},
        ConfigFile{"NotAnObject", "[1, 2]", TaskState::Faulted, LastFetchStatus::Failure}),
    [](const auto& row) { return std::string(row.param.name); });

// A server that answers only when told to, from its own thread.
class HeldRemoteConfig : public RemoteConfigProvider {
  public:
    // Keeps the continuation instead of calling it, which leaves the fetch open until Answer. Only
    // one is kept: a second fetch would replace the first.
    void Fetch(std::chrono::seconds, std::function<void(TaskState)> continuation) override {
        std::lock_guard lock(mutex_);
        held_ = std::move(continuation);
    }
    FetchInfo Info() const override {
        return {LastFetchStatus::Success, FetchFailureReason::Invalid, {}};
    }
    bool ActivateFetched() override { return true; }
    bool holding() {
        std::lock_guard lock(mutex_);
        return static_cast<bool>(held_);
    }
    // Needs a held fetch, since calling an empty std::function throws and here that would end the
    // program; check holding() first. The continuation is moved out under the lock but called
    // after it is released, so it could call Fetch again without deadlock. The join means the
    // answer has been fully handled on return.
    void Answer() {
        std::function<void(TaskState)> c;
        {
            std::lock_guard lock(mutex_);
            c = std::move(held_);
        }
        std::thread([c] { c(TaskState::Completed); }).join();
    }

  private:
    std::mutex mutex_;
    std::function<void(TaskState)> held_;
};

// The game may quit, and its providers go, while a fetch is still out; the
// late answer must find nobody rather than the freed component.
TEST_F(RemoteConfig, AnAnswerArrivingAfterTheComponentIsGoneIsDropped) {
    HeldRemoteConfig slow;
    // StartAndSettle is not used here, because it drains the fixture's own remoteConfig and this
    // fetch goes to the held provider.
    services::Install({&ads, nullptr, &library, &slow, &messaging, &share, &social});
    fa = world->CreateObject("Services")->AddComponent<ZKFA>();
    engine::StepFrame(*world, 0.02f, nullptr, &lastFrame);
    library.Drain();
    ASSERT_TRUE(slow.holding());
    services::Uninstall();  // nothing left to drain when the component goes
    world.reset();
    slow.Answer();
    // The answer is Completed with status Success, which makes a live component log this line; its
    // absence shows that the answer was dropped.
    EXPECT_EQ(engine::Log::Count("Fetch completed successfully!"), 0u);
    world = std::make_unique<engine::World>();  // for the fixture's tear-down
}

}  // namespace

namespace {

// What stands where remote-config.json should be: a FIFO (which used to hold
// the worker, and a run waiting for it, for ever) or a file far larger than
// any configuration. Each fails the fetch at once with one line.
TEST_F(RemoteConfig, AFifoOrAnOversizedFileFailsTheFetchAtOnce) {
    // The large file is well-formed JSON holding 3 << 20 = 3,145,728 letters, so only its size can
    // fail it. The link leads to a device that never reaches an end of file.
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* said;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "FIFO"},
        {"a 3 MB file",
         [](const std::string& p) { std::ofstream(p) << "{\"a\": \"" << std::string(3 << 20, 'x') << "\"}"; },
         "more than the 1 MB"},
        {"a link to /dev/zero",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        std::filesystem::create_directories(platform.dataDir);
        const std::string file = (std::filesystem::path(platform.dataDir) / "remote-config.json").string();
        // mkfifo and create_symlink both fail if the path already exists. On a link, remove takes
        // away the link and not its target.
        std::filesystem::remove(file);
        c.make(file);
        FileRemoteConfig config(platform.dataDir);
        std::optional<TaskState> ended;
        config.Fetch(std::chrono::seconds(0), [&](TaskState s) { ended = s; });
        // This would not return if the worker were stuck opening the FIFO or reading the endless
        // device.
        config.Drain();
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, TaskState::Faulted);
        // The log was cleared for this case, so the count covers this fetch alone: one line, with
        // the cause in it.
        EXPECT_EQ(engine::Log::Lines().size(), 1u);
        EXPECT_TRUE(LogHasLineStartingWith("remote configuration: "));
        EXPECT_NE(engine::Log::Lines().front().text.find(c.said), std::string::npos)
            << engine::Log::Lines().front().text;
        std::filesystem::remove(file);
    }
}

}  // namespace
