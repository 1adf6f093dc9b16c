/*
 * Drives immediate-mode buttons through whole frames with a scripted pointer, then checks the
 * clicks counted and the commands drawn. A component draws the button from OnGUI, and the fixture
 * keeps each frame's draw list for inspection. The GUI's pressed button, skin, capture and pending
 * commands are shared by the whole process, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/gui.h"
#include "engine/object.h"
#include "engine/ui/frame.h"
#include "engine/world.h"

using namespace engine;

namespace {

// A component drawing one button, `passes` times per GUI pass.
class OneButton : public Component {
    CREASE_COMPONENT(OneButton, Component)
  public:
    Rect rect{100, 100, 50, 20};
    int passes = 1;
    int clicks = 0;
    void OnGUI() override {
        // Drawing the same rectangle several times stands for several GUI passes in one frame, and
        // zero passes for a button that has gone away.
        for (int i = 0; i < passes; ++i)
            if (GUI::Button(rect)) ++clicks;
    }
};

class ImmediateGui : public ::testing::Test {
  protected:
    void SetUp() override {
        GUI::Reset();
        button = world.CreateObject("b")->AddComponent<OneButton>();
        engine::StepFrame(world, 0.02f, nullptr, &list);
    }
    void TearDown() override { GUI::Reset(); }
    // Runs one frame with exactly this pointer state. Nothing is derived between calls, so a test
    // has to spell out press, hold and release itself.
    void Frame(bool down, bool held, bool up, Vector2 at) {
        world.input.pointer = {down, held, up, at};
        engine::StepFrame(world, 0.02f, nullptr, &list);
    }
    // The commands of the last frame's GUI pass, in the frame's list.
    std::vector<DrawCommand> Drawn() const {
        std::vector<DrawCommand> out;
        // The list also holds the other layers of the frame, so only GUI commands are kept.
        for (const DrawCommand& c : list.commands)
            if (c.layer == DrawLayer::GUI) out.push_back(c);
        return out;
    }
    World world;
    DrawList list;
    OneButton* button = nullptr;
};

struct Gesture {
    const char* name;
    Vector2 press, release;
    int clicks;
};

TEST_F(ImmediateGui, AClickIsAPressAndAReleaseBothInside) {
    // The button spans x from 100 to 150 and y from 100 to 120, so (120, 110) is inside. The left
    // and top edges belong to it, the right edge does not: x = 150 misses.
    const Vector2 in{120, 110}, out{10, 10};
    const Gesture cases[] = {
        {"inside", in, in, 1},
        {"pressed outside", out, in, 0},
        {"released outside", in, out, 0},
        {"right edge is outside", {150, 110}, {150, 110}, 0},
        {"top-left corner is inside", {100, 100}, {100, 100}, 1},
    };
    for (const Gesture& g : cases) {
        button->clicks = 0;
        Frame(true, true, false, g.press);
        EXPECT_EQ(button->clicks, 0) << g.name;
        Frame(false, true, false, g.release);
        Frame(false, false, true, g.release);
        // An idle frame after the release would bring out a click that is reported late or twice.
        Frame(false, false, false, g.release);
        EXPECT_EQ(button->clicks, g.clicks) << g.name;
    }
}

TEST_F(ImmediateGui, APressOnAButtonThatWentAwayDoesNotClickLater) {
    Frame(true, true, false, {120, 110});
    button->passes = 0;  // the button is not drawn while the pointer is released
    Frame(false, false, true, {120, 110});
    button->passes = 1;
    // This press has to replace the one remembered from the vanished button; otherwise the release
    // over the button two frames later would count as a click.
    Frame(true, true, false, {10, 10});  // the next press starts elsewhere
    Frame(false, true, false, {120, 110});
    Frame(false, false, true, {120, 110});
    EXPECT_EQ(button->clicks, 0);
}

TEST_F(ImmediateGui, SeveralPassesInOneFrameReportOneClick) {
    button->passes = 3;
    Frame(true, true, false, {120, 110});
    Frame(false, false, true, {120, 110});
    EXPECT_EQ(button->clicks, 1);
}

TEST_F(ImmediateGui, ButtonsDrawWithTheSkinsStateBackgrounds) {
    auto normal = MakeTexture(Image(1, 1)), hover = MakeTexture(Image(1, 1)),
         pressed = MakeTexture(Image(1, 1));
    GUI::skin().button.normal.background = normal;
    GUI::skin().button.hover.background = hover;
    GUI::skin().button.active.background = pressed;
    auto drawn = [&] {
        auto commands = Drawn();
        // Not fatal inside the lambda, so the empty case is handled on the next line instead of
        // indexing an empty vector.
        EXPECT_EQ(commands.size(), 1u);
        return commands.empty() ? nullptr : commands[0].texture;
    };
    Frame(false, false, false, {10, 10});
    EXPECT_EQ(drawn(), normal);
    Frame(false, false, false, {120, 110});
    EXPECT_EQ(drawn(), hover);
    Frame(true, true, false, {120, 110});
    EXPECT_EQ(drawn(), pressed);
    Frame(false, false, true, {120, 110});
    const auto commands = Drawn();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].layer, DrawLayer::GUI);
    // Vertex 0 is the top-left corner and vertex 2 the opposite one, so its y is 100 + 20 = 120.
    EXPECT_EQ(commands[0].vertices[0].x, 100);
    EXPECT_EQ(commands[0].vertices[2].y, 120);
}

TEST_F(ImmediateGui, EachFrameDrawsOnlyItsOwnPass) {
    Frame(false, false, false, {0, 0});
    Frame(false, false, false, {0, 0});
    EXPECT_EQ(Drawn().size(), 1u);
    EXPECT_TRUE(GUI::TakeDrawCommands().empty()) << "the frame took its pass's commands";
}

TEST_F(ImmediateGui, UncollectedCommandsOfEarlierFramesAreDropped) {
    button->OnGUI();  // drawn outside a frame, never taken
    // Moving the frame count on by hand is what makes the first call's commands stale: only the
    // second call's single command is left to take.
    ++world.time.frameCount;
    button->OnGUI();
    EXPECT_EQ(GUI::TakeDrawCommands().size(), 1u);
    EXPECT_TRUE(GUI::TakeDrawCommands().empty());
}

TEST_F(ImmediateGui, ACapturedPointerReachesOnlyTheOverlaysButtons) {
    button->passes = 0;  // drawn below, in and out of the overlay scope
    struct Pass {
        bool inOverlay;
        int clicks;
    };
    for (const Pass p : {Pass{false, 0}, Pass{true, 1}}) {
        GUI::SetPointerCapture(true);
        int clicks = 0;
        auto draw = [&] {
            if (p.inOverlay) {
                GUI::OverlayScope scope;
                clicks += GUI::Button(button->rect);
            } else {
                clicks += GUI::Button(button->rect);
            }
        };
        Frame(true, true, false, {120, 110});
        // Drawn after the frame and outside OnGUI, with the pointer state that Frame has just set.
        // The click count therefore depends only on whether the overlay scope is open.
        draw();
        // While the pointer is captured the game's own input reports no press, in both passes,
        // even though the overlay's button still gets its click.
        EXPECT_FALSE(world.input.GetMouseButtonDown());
        EXPECT_FALSE(world.input.GetMouseButton());
        Frame(false, false, true, {120, 110});
        draw();
        EXPECT_FALSE(world.input.GetMouseButtonUp());
        EXPECT_EQ(clicks, p.clicks) << p.inOverlay;
    }
    GUI::SetPointerCapture(false);
    // Away from the button drawn in the last pass, which would take the press.
    Frame(true, true, false, {10, 10});
    EXPECT_TRUE(world.input.GetMouseButtonDown());
}

}  // namespace
