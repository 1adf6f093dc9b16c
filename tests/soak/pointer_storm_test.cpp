// The pointer storm on levels in both modes: no crash, every sheet vertex
// finite, a replay always brings back a playable level, and the stored
// progress never goes backwards. CREASE_SOAK_FRAMES sets the frames of each
// run (bench/soak runs a million); the default is a short run for CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/ui/frame.h"
#include "menus/main_menu_ui.h"
#include "menus/select_language_ui.h"
#include "menus/select_map_ui.h"
#include "menus/setting_ui.h"
#include "save/data_player.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "screens/special_level_ui.h"
#include "screens/tutorial_controller.h"
#include "sheet/slice169.h"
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

// Where a storm starts: on a level, on level 1 with the tutorial running, or
// in the main menu of a player who has reached level 12 (the storm's presses
// then spread over the whole screen, through the menus and panels).
enum class Start { Level, Tutorial, MainMenu };

struct StormCase {
    int level;
    Control_Type mode;
    std::uint32_t seed;
    Start start = Start::Level;
};
void PrintTo(const StormCase& c, std::ostream* os) {
    *os << (c.mode == Control_Type::Tap ? "tap" : "slice") << ", seed " << c.seed;
    if (c.start == Start::MainMenu)
        *os << ", from the main menu";
    else
        *os << ", level " << c.level << (c.start == Start::Tutorial ? " with the tutorial" : "");
}

// The real game scene, from a level or the main menu,, played by the storm.
class LevelSubject : public crease::soak::StormSubject {
  public:
    explicit LevelSubject(const StormCase& c)
        : mode_(c.mode), wholeScreen_(c.start == Start::MainMenu) {
        FixtureOptions o;
        o.level = c.level;
        o.mode = c.mode;
        o.tutorialDone = c.start != Start::Tutorial;
        if (c.start == Start::MainMenu) {
            o.level = 0;  // the main menu decides, and shows itself past level 1
            o.storedKeys = {{"PlayingMap", 12}};
            o.beforeScene = [](engine::World&) {
                for (int n = 1; n <= 12; ++n) DataPlayer::UnlockedMap(n);
                for (int n = 1; n < 12; ++n) DataPlayer::CompletedMap(n);
            };
        }
        fixture_ = std::make_unique<LevelFixture>(o);
        progress_ = Progress::Read();
    }
    LevelFixture& fixture() { return *fixture_; }

    engine::PointerState& pointer() override { return fixture_->world.input.pointer; }
    void Resize(Vector2 size) override {
        fixture_->world.screen = {static_cast<int>(size.x), static_cast<int>(size.y)};
    }
    Vector2 screenSize() const override {
        return {static_cast<float>(fixture_->world.screen.width),
                static_cast<float>(fixture_->world.screen.height)};
    }
    ScreenRect focus() const override {
        if (wholeScreen_) return {{0, 0}, screenSize()};
        // The sheet and a margin around it, where cuts start and parts are taken.
        const Vector2 a = fixture_->ToScreen({-11, 14}), b = fixture_->ToScreen({11, -14});
        return {a, b};
    }
    void Step() override {
        // Step() clears went-down/up after the frame; the storm sets them before it.
        engine::StepFrame(fixture_->world, 1.0f / 60.0f);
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
        ++framesOn[Screens::Of(*game).Describe()];
        const Progress now = Progress::Read();
        if (std::string lost = Progress::Lost(progress_, now); !lost.empty()) return lost;
        progress_ = now;
        return "";
    }
    // The player's way back from wherever the storm left the game, through
    // the keys a player has on each screen (Enter and Esc on the completion
    // screen and the offer, Esc in the level select, Enter or Esc in the main
    // menu, R or Esc in a level), until a fresh level is on screen. Every
    // other recovery leaves the level by its back button and comes back
    // through the menus; the others press replay.
    std::string Recover() override {
        crease::Game* game = fixture_->game;
        const bool throughTheMenus = ++recoveries_ % 2 == 0;
        bool leftTheLevel = false;
        std::string route;
        for (int press = 0; press < 12; ++press) {
            fixture_->Step(30);  // let the screens finish sliding
            const Screens on = Screens::Of(*game);
            route += " > " + on.Describe();
            if (on.offer) {
                Key(engine::Key::Escape);  // no thanks
            } else if (on.complete) {
                Key(engine::Key::Enter);  // next
                ++completionsTaken;
            } else if (on.select) {
                Key(engine::Key::Escape);  // to the main menu
            } else if (on.menu) {
                Key(on.menuPanel ? engine::Key::Escape : engine::Key::Enter);  // close, then play
            } else if (game->IsLevelOnScreenWon()) {
                fixture_->Step(6 * 60);  // its celebration ends in the completion screen
            } else if (on.level) {
                if (throughTheMenus && !leftTheLevel) {
                    leftTheLevel = true;
                    Key(engine::Key::Escape);  // back to the level select
                    continue;
                }
                Key(engine::Key::R);
                fixture_->Step(3);
                if (std::string why = CheckFresh(route); !why.empty()) return why;
                if (wholeScreen_) Wander();
                return "";
            } else if (on.tutorial) {
                // The tutorial hides the HUD: no replay, no back. The way on is
                // the sheet itself (the cut's ends slide anywhere on the border).
                return CheckTutorial();
            } else {
                return "nothing on screen to press:" + route + LastLogLines();
            }
        }
        return "no way back after twelve presses:" + route + LastLogLines();
    }

    long long cuts = 0, folds = 0;  // how often the storm really cut and took a part
    std::map<int, std::vector<size_t>>
        liveAfterReplay;                        // per level: active components after each replay
    std::map<std::string, long long> framesOn;  // frames the storm spent on each screen
    long long completionsTaken = 0;  // wins that had to go on through the completion screen

  private:
    // What is on screen, as the keys see it.
    struct Screens {
        bool level = false, complete = false, offer = false, select = false, menu = false,
             menuPanel = false, tutorial = false;
        static bool Open(const crease::GameUI* ui) {
            return ui && ui->Panel && ui->Panel->activeInHierarchy();
        }
        static Screens Of(const crease::Game& game) {
            Screens on;
            const crease::InGameUI* hud = game.InGameUI.get();
            const crease::LevelComplete* done = hud ? hud->LevelComplete.get() : nullptr;
            const auto* select =
                dynamic_cast<const crease::SelectMapUI*>(hud ? hud->SelectStageUI.get() : nullptr);
            const crease::MainMenuUI* menu = select ? select->MainMenuUI.get() : nullptr;
            on.level = Open(hud) && game.playingMap && !game.playingMap->gameObject().isDestroyed();
            on.complete = Open(done);
            on.offer = done && Open(done->SpecialLevelUI.get());
            on.select = Open(select);
            on.tutorial = Open(game.TutorialController.get()) && game.playingMap;
            on.menu = Open(menu);
            on.menuPanel =
                menu && (Open(menu->SettingUI.get()) || Open(menu->SelectLanguageUI.get()));
            return on;
        }
        std::string Describe() const {
            std::string d;
            for (auto [open, name] : {std::pair{level, "level"},
                                      {complete, "complete"},
                                      {offer, "offer"},
                                      {select, "select"},
                                      {menu, "menu"},
                                      {menuPanel, "panel"},
                                      {tutorial, "tutorial"}})
                if (open) d += d.empty() ? name : std::string("+") + name;
            return d.empty() ? "nothing" : d;
        }
    };

    void Key(engine::Key k) {
        fixture_->world.input.keysDown = {k};
        fixture_->Step();
    }

    static std::string LastLogLines() {
        std::string last;  // what the game said just before
        const auto lines = engine::Log::Texts();
        for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
            last += " | " + lines[i];
        return last;
    }

    // From the main menu the storm goes on, in turn, on the level, in the
    // level select and in the main menu.
    void Wander() {
        const int stay = recoveries_ % 3;
        for (int i = 0; i < stay; ++i) {
            Key(engine::Key::Escape);
            fixture_->Step(30);
        }
    }

    // The tutorial's sheet is whole and the overlay shows one of its steps.
    std::string CheckTutorial() {
        crease::Game* game = fixture_->game;
        const crease::Slice169* s = game->playingMap.get();
        if (!s || !Finite(s->vertices)) return "the tutorial's sheet is not whole";
        const crease::TutorialController* tut = game->TutorialController.get();
        if (!tut->tutPanel || !tut->tutPanel->activeInHierarchy())
            return "the tutorial shows no step";
        return "";
    }

    // The level just replayed is whole, uncut, has its answer, and takes a cut.
    std::string CheckFresh(const std::string& route) {
        crease::Game* game = fixture_->game;
        wasSliced_ = wasFolding_ = false;
        crease::Slice169* s = game->playingMap.get();
        if (!s) return "no level after the replay:" + route + LastLogLines();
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
                return "the replayed level takes no cut:" + route;
            Key(engine::Key::R);
            fixture_->Step(3);
        }
        return "";
    }
    int recoveries_ = 0;
    bool wasSliced_ = false, wasFolding_ = false;
    Control_Type mode_;
    bool wholeScreen_;
    std::unique_ptr<LevelFixture> fixture_;
    Progress progress_;
};

class PointerStormOnLevels : public ::testing::TestWithParam<StormCase> {};

TEST_P(PointerStormOnLevels, NeverBreaksTheGame) {
    const StormCase c = GetParam();
    LevelSubject subject(c);
    PointerStorm storm(c.seed, subject.screenSize(), subject.focus());
    StormCounts counts;
    StormPlan plan;
    plan.frames = SoakFrames();
    plan.recoverEvery = 600;
    plan.resizeEvery = 700;  // and extreme window sizes now and then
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
    // Every replay leaves the same scene behind: nothing piles up. A few
    // objects appear once and stay (the main menu's backdrop stays on after
    // its "out" animation), so the count may rise by a handful, never on and on.
    ASSERT_FALSE(subject.liveAfterReplay.empty());
    constexpr size_t kMadeOnce = 4;
    for (const auto& [level, live] : subject.liveAfterReplay)
        EXPECT_LE(*std::max_element(live.begin(), live.end()), live.front() + kMadeOnce)
            << "level " << level << " piles up objects over its " << live.size() << " replays";
    if (counts.frames >= 100000 && std::getenv("CREASE_SOAK_FLAT_MEMORY")) {
        EXPECT_LT(after - before, 16LL << 20) << "memory grew from " << before << " to " << after;
    }
    std::printf("storm: %lld wins went on through the completion screen; frames on",
                subject.completionsTaken);
    for (const auto& [screen, frames] : subject.framesOn)
        std::printf(" %s %lld,", screen.c_str(), frames);
    std::printf("\n");
    if (c.start == Start::MainMenu) {
        for (const char* screen : {"menu", "select", "level"})
            EXPECT_GT(subject.framesOn[screen], 0) << "the storm never reached the " << screen;
    }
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
                      StormCase{1, Control_Type::Tap, 3}, StormCase{33, Control_Type::Tap, 4},
                      StormCase{1, Control_Type::Slice, 5, Start::Tutorial},
                      StormCase{0, Control_Type::Slice, 6, Start::MainMenu},
                      StormCase{0, Control_Type::Tap, 7, Start::MainMenu}),
    [](const auto& row) {
        const StormCase& c = row.param;
        const std::string mode = c.mode == Control_Type::Tap ? "Tap" : "Slice";
        if (c.start == Start::MainMenu) return mode + "FromTheMainMenu";
        return mode + (c.start == Start::Tutorial ? "Tutorial" : "Level") + std::to_string(c.level);
    });

// The storm itself: the same seed gives the same pointers, and every press
// is matched by a release.
TEST(PointerStorm, IsRepeatableAndBalanced) {
    const ScreenRect focus{{100, 200}, {900, 1700}};
    PointerStorm a(7, {1080, 1920}, focus), b(7, {1080, 1920}, focus);
    StormCounts ca, cb;
    engine::PointerState pa, pb;
    bool held = false;
    int unreachable = 0;  // points no window reports
    for (int i = 0; i < 20000; ++i) {
        pa = a.Next(pa, ca);
        pb = b.Next(pb, cb);
        const bool bothNaN = std::isnan(pa.position.x) && std::isnan(pb.position.x);
        ASSERT_TRUE(bothNaN || pa.position.x == pb.position.x) << i;
        ASSERT_EQ(pa.wentDown, pb.wentDown);
        if (!std::isfinite(pa.position.x) || !std::isfinite(pa.position.y) ||
            std::fabs(pa.position.x) > engine::kPointerReach ||
            std::fabs(pa.position.y) > engine::kPointerReach)
            ++unreachable;
        if (pa.wentDown) {
            EXPECT_FALSE(held) << "pressed twice without a release at " << i;
        }
        if (pa.wentUp) held = false;
        if (pa.wentDown && !pa.wentUp) held = true;
    }
    EXPECT_NEAR(static_cast<double>(ca.presses), static_cast<double>(ca.releases), 1);
    EXPECT_GT(ca.drags, 100);
    EXPECT_GT(unreachable, 20) << "the storm tries the input layer's guard";
}

}  // namespace
