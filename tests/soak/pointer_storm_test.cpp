// The pointer storm on levels in both modes: no crash, every sheet vertex
// finite, a replay always brings back a playable level, and the stored
// progress never goes backwards. CREASE_SOAK_FRAMES sets the frames of each
// run (bench/soak runs a million); the default is a short run for CI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "save/data_player.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "soak/pointer_storm.h"
#include "support/level_fixture.h"

namespace {

using crease::Control_Type;
using crease::soak::PointerStorm;
using crease::soak::ScreenRect;
using crease::soak::StormCounts;
using crease::soak::StormPlan;
using crease::testing::FixtureOptions;
using crease::testing::LevelFixture;
using engine::Vector2;
using engine::Vector3;
using save::DataPlayer;

long long SoakFrames() {
    const char* v = std::getenv("CREASE_SOAK_FRAMES");
    return v ? std::atoll(v) : 10000;
}

// What the store says about progress, read after every frame.
struct Progress {
    int current = 0, completedCount = 0;
    std::vector<bool> completed, unlocked;

    static Progress Read() {
        Progress p;
        p.current = DataPlayer::CurrentPlayingMap();
        p.completedCount = DataPlayer::CompletedMapCount();
        for (int n = 1; n <= 60; ++n) {
            p.completed.push_back(DataPlayer::IsCompletedMap(n));
            p.unlocked.push_back(DataPlayer::IsUnlockedMap(n));
        }
        return p;
    }
    // Empty when `now` lost nothing of `before`.
    static std::string Lost(const Progress& before, const Progress& now) {
        std::ostringstream why;
        if (now.current < before.current)
            why << "the current level went back from " << before.current << " to " << now.current;
        if (now.completedCount < before.completedCount)
            why << "the completed count went back from " << before.completedCount << " to "
                << now.completedCount;
        for (size_t i = 0; i < before.completed.size(); ++i) {
            if (before.completed[i] && !now.completed[i])
                why << "level " << i + 1 << " lost its completion; ";
            if (before.unlocked[i] && !now.unlocked[i])
                why << "level " << i + 1 << " was locked again; ";
        }
        return why.str();
    }
};

bool Finite(const std::vector<Vector3>& points) {
    for (const Vector3& v : points)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
}

// A level of the real game scene, played by the storm.
class LevelSubject : public crease::soak::StormSubject {
  public:
    LevelSubject(int level, Control_Type mode) : mode_(mode) {
        FixtureOptions o;
        o.level = level;
        o.mode = mode;
        fixture_ = std::make_unique<LevelFixture>(o);
        progress_ = Progress::Read();
    }
    LevelFixture& fixture() { return *fixture_; }

    engine::PointerState& pointer() override { return fixture_->world.input.pointer; }
    Vector2 screenSize() const override {
        return {static_cast<float>(fixture_->world.screen.width),
                static_cast<float>(fixture_->world.screen.height)};
    }
    ScreenRect focus() const override {
        // The sheet and a margin around it, where cuts start and parts are taken.
        const Vector2 a = fixture_->ToScreen({-11, 14}), b = fixture_->ToScreen({11, -14});
        return {a, b};
    }
    void Step() override {
        // Step() clears went-down/up after the frame; the storm sets them before it.
        engine::ui::StepWorld(fixture_->world, 1.0f / 60.0f);
    }
    std::string Check() override {
        crease::Game* game = fixture_->game;
        if (crease::Slice169* s = game->playingMap.get()) {
            cuts += s->isSliced && !wasSliced_;
            folds += s->isChoosePart && !wasFolding_;
            wasSliced_ = s->isSliced;
            wasFolding_ = s->isChoosePart;
            if (!Finite(s->vertices) || !Finite(s->smallPartVertices) ||
                !Finite(s->bigPartVerteces))
                return "a sheet vertex is not finite";
            if (!std::isfinite(s->point1.x) || !std::isfinite(s->point2.y))
                return "a cut end is not finite";
        }
        const Progress now = Progress::Read();
        if (std::string lost = Progress::Lost(progress_, now); !lost.empty()) return lost;
        progress_ = now;
        return "";
    }
    std::string Recover() override {
        crease::Game* game = fixture_->game;
        crease::Slice169* before = game->playingMap.get();
        if (before && before->winCheckSliceMode && before->winCheckSliceMode->isWin) {
            // A won level goes on through its celebration to the completion
            // screen, whose Next button is the way on. (Replay pressed during
            // the celebration leaves no sheet and no completion screen: kept
            // out of the storm until the screens settle what it should do.)
            fixture_->Step(6 * 60);
            crease::LevelComplete* done =
                game->InGameUI ? game->InGameUI->LevelComplete.get() : nullptr;
            if (!done || !done->gameObject().activeInHierarchy())
                return "a won level shows no completion screen";
            ++completionsTaken;
            liveAfterReplay.clear();  // the screens opened on the way make a new baseline
            done->ClickNext();
            fixture_->Step(3);
            game->Replay();  // and the next level replays like any other
        } else {
            game->Replay();
        }
        fixture_->Step(3);
        wasSliced_ = wasFolding_ = false;
        crease::Slice169* s = game->playingMap.get();
        if (!s) {
            std::string last;  // what the game said just before
            const auto lines = engine::Log::Texts();
            for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
                last += " | " + lines[i];
            return "no level after the replay (level " + std::to_string(game->currentMap) + ")" +
                   last;
        }
        if (s->isSliced || s->isChoosePart) return "the replayed level is already cut";
        if (s->vertices.size() < 4 || !Finite(s->vertices))
            return "the replayed sheet is not whole";
        if (!s->winCheckSliceMode || !s->winCheckSliceMode->answer)
            return "the replayed level has no answer";
        size_t live = 0;
        fixture_->world.ForEachActiveComponent([&](engine::Component*) { ++live; });
        liveAfterReplay[game->currentMap].push_back(live);
        if (mode_ == Control_Type::Slice) {
            // It takes a cut at once: a short stroke across the middle.
            fixture_->Drag({-1.0f, 2.0f}, {1.4f, 2.3f}, 6);
            fixture_->Step();
            if (!game->playingMap || !game->playingMap->isSliced)
                return "the replayed level takes no cut";
            game->Replay();
            fixture_->Step(3);
        }
        return "";
    }

    long long cuts = 0, folds = 0;  // how often the storm really cut and took a part
    std::map<int, std::vector<size_t>>
        liveAfterReplay;             // per level: active components after each replay
    long long completionsTaken = 0;  // wins that had to go on through the completion screen

  private:
    bool wasSliced_ = false, wasFolding_ = false;
    Control_Type mode_;
    std::unique_ptr<LevelFixture> fixture_;
    Progress progress_;
};

struct StormCase {
    int level;
    Control_Type mode;
    std::uint32_t seed;
};

class PointerStormOnLevels : public ::testing::TestWithParam<StormCase> {};

TEST_P(PointerStormOnLevels, NeverBreaksTheGame) {
    const StormCase c = GetParam();
    LevelSubject subject(c.level, c.mode);
    PointerStorm storm(c.seed, subject.screenSize(), subject.focus());
    StormCounts counts;
    StormPlan plan;
    plan.frames = SoakFrames();
    plan.recoverEvery = 600;
    // Memory may grow while caches fill; after the first tenth it must stay flat.
    const long long warmUp = plan.frames / 10;
    StormPlan first = plan;
    first.frames = warmUp;
    ASSERT_EQ(crease::soak::RunStorm(subject, storm, first, counts), "");
    const long long before = crease::soak::ResidentBytes();
    plan.frames -= warmUp;
    ASSERT_EQ(crease::soak::RunStorm(subject, storm, plan, counts), "");
    const long long after = crease::soak::ResidentBytes();
    EXPECT_GT(counts.presses, counts.frames / 200);
    EXPECT_GT(counts.drags, 0);
    EXPECT_GT(counts.recoveries, 0);
    EXPECT_GT(subject.cuts, 0) << "the storm never cut the sheet";
    EXPECT_GT(subject.folds, 0) << "the storm never took a part";
    // Between two wins every replay leaves the same scene behind: nothing piles up.
    ASSERT_FALSE(subject.liveAfterReplay.empty());
    for (const auto& [level, live] : subject.liveAfterReplay)
        EXPECT_EQ(live.back(), live.front())
            << "level " << level << " piles up objects over its replays";
    if (counts.frames >= 100000 && std::getenv("CREASE_SOAK_FLAT_MEMORY")) {
        EXPECT_LT(after - before, 16LL << 20) << "memory grew from " << before << " to " << after;
    }
    std::printf("storm: %lld wins went on through the completion screen\n",
                subject.completionsTaken);
    std::printf(
        "storm: %lld frames, %lld presses, %lld drags, %lld releases, %lld replays, "
        "%lld cuts, %lld parts taken; resident %lld -> %lld KiB; log %zu lines, %zu events, "
        "%zu routines\n",
        counts.frames, counts.presses, counts.drags, counts.releases, counts.recoveries,
        subject.cuts, subject.folds, before >> 10, after >> 10, engine::Log::Lines().size(),
        crease::GameEventsSent().size(), subject.fixture().world.routineCount());
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, PointerStormOnLevels,
    ::testing::Values(StormCase{1, Control_Type::Slice, 1}, StormCase{12, Control_Type::Slice, 2},
                      StormCase{1, Control_Type::Tap, 3}, StormCase{33, Control_Type::Tap, 4}),
    [](const auto& info) {
        return std::string(info.param.mode == Control_Type::Tap ? "Tap" : "Slice") + "Level" +
               std::to_string(info.param.level);
    });

// The storm itself: the same seed gives the same pointers, and every press
// is matched by a release.
TEST(PointerStorm, IsRepeatableAndBalanced) {
    const ScreenRect focus{{100, 200}, {900, 1700}};
    PointerStorm a(7, {1080, 1920}, focus), b(7, {1080, 1920}, focus);
    StormCounts ca, cb;
    engine::PointerState pa, pb;
    bool held = false;
    for (int i = 0; i < 20000; ++i) {
        pa = a.Next(pa, ca);
        pb = b.Next(pb, cb);
        ASSERT_EQ(pa.position.x, pb.position.x);
        ASSERT_EQ(pa.wentDown, pb.wentDown);
        if (pa.wentDown) {
            EXPECT_FALSE(held) << "pressed twice without a release at " << i;
        }
        if (pa.wentUp) held = false;
        if (pa.wentDown && !pa.wentUp) held = true;
    }
    EXPECT_NEAR(static_cast<double>(ca.presses), static_cast<double>(ca.releases), 1);
    EXPECT_GT(ca.drags, 100);
}

}  // namespace
