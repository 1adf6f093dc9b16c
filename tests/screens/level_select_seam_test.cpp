// The in-level screens reach the level select only through their LevelSelect
// base: every way back opens it once, with its own entrance (not only its
// panel), and a level select that is gone is skipped without harm.
#include "screens_fixture.h"

#include <functional>
#include <ostream>

#include "support/case_name.h"

using crease::testing::ScreenOptions;
using crease::testing::ScreenScenario;

namespace {

// Counts how often the screens open it.
class CountingLevelSelect : public crease::LevelSelect {
    CREASE_COMPONENT(CountingLevelSelect, crease::LevelSelect)
  public:
    int opened = 0;
    void Open() override {
        ++opened;
        GameUI::Show();
    }
};

struct WayBack {
    const char* name;
    int level;
    bool won;  // played to the win first: the completion screen is up
    std::function<void(ScreenScenario&)> take;
};
void PrintTo(const WayBack& w, std::ostream* os) {
    *os << w.name;
}

const WayBack kWaysBack[] = {
    {"hud back", 3, false, [](ScreenScenario& s) { s.Tap("Btn_Back"); }},
    {"hud escape", 3, false, [](ScreenScenario& s) { s.Key(engine::Key::Escape); }},
    {"completion close", 12, true, [](ScreenScenario& s) { s.Tap("BtnClose"); }},
    {"completion next after the last level", 60, true, [](ScreenScenario& s) { s.Tap("BtnNext"); }},
    {"offer declined past the last level", 59, true,
     [](ScreenScenario& s) {
         s.Tap("BtnNext");
         s.Tap("BtnNoThanks");
     }},
};

std::unique_ptr<ScreenScenario> At(const WayBack& w) {
    ScreenOptions o;
    o.level = w.level;
    auto s = std::make_unique<ScreenScenario>(o);
    if (w.won) {
        save::DataPlayer::SetCurrentPlayingMap(w.level);
        s->f->game->LevelCompleted();
        s->f->Step();
    }
    return s;
}

class LevelSelectSeam : public ::testing::TestWithParam<WayBack> {};

TEST_P(LevelSelectSeam, OpensTheLevelSelectWithItsOwnEntrance) {
    auto s = At(GetParam());
    ASSERT_FALSE(s->select->canClick);
    GetParam().take(*s);
    EXPECT_TRUE(ScreenScenario::IsOpen(*s->select));
    EXPECT_FALSE(ScreenScenario::IsOpen(s->hud()));
    // Only the level select's own opening lets its tiles be pressed, once
    // the screen it came from has slid out: a second press meant for that
    // screen is not a press on a tile.
    EXPECT_FALSE(s->select->canClick);
    s->Seconds(0.35f);
    EXPECT_TRUE(s->select->canClick);
}

TEST_P(LevelSelectSeam, OpensWhatTheLayoutWiredExactlyOnce) {
    auto s = At(GetParam());
    engine::GameObject* root = s->f->world.Find("UI Root");
    auto* counting = engine::ui::MakeObject(s->f->world, root, "CountingLevelSelect")
                         ->AddComponent<CountingLevelSelect>();
    counting->Panel = &counting->gameObject();
    counting->gameObject().SetActive(false);
    crease::WireLevelSelect(s->Screens(), counting);
    GetParam().take(*s);
    EXPECT_EQ(counting->opened, 1);
    EXPECT_TRUE(ScreenScenario::IsOpen(*counting));
    EXPECT_FALSE(ScreenScenario::IsOpen(*s->select)) << "the old level select was opened";
}

TEST_P(LevelSelectSeam, ALevelSelectThatIsGoneIsSkipped) {
    auto s = At(GetParam());
    s->f->world.Destroy(&s->select->gameObject());
    s->select = nullptr;
    s->f->Step();
    EXPECT_FALSE(s->hud().SelectStageUI);
    GetParam().take(*s);
    EXPECT_FALSE(ScreenScenario::IsOpen(s->hud()));
}

INSTANTIATE_TEST_SUITE_P(WaysBack, LevelSelectSeam, ::testing::ValuesIn(kWaysBack),
                         crease::testing::CaseName());

}  // namespace
