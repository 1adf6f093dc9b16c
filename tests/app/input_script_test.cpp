/*
 * Parses short scripts of frame-numbered commands and checks both the parsed list and its effect
 * on a world's input. Parsing gives commands sorted by frame, or an error naming the file and
 * line. Pointer, key, wheel and focus commands take effect through ApplyFrameStart, which a caller
 * runs once per frame and which returns false when the run should end; outputs and resizes are
 * instead asked for by frame. The edges in the input last one frame, so the tests clear them
 * between frames as the loop would.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/world.h"

using app::InputScript;
using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

namespace {

// A failed parse is recorded and an empty script returned, so the calling test goes on to its own
// checks and does not read an empty optional.
InputScript MustParse(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "t.txt", &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
}

TEST(InputScript, ParsesEveryCommandSkippingCommentsAndBlankLines) {
    const InputScript s = MustParse(
        "# a press and a drag\n"
        "\n"
        "2 down w 1.5 -2\n"
        "   3   move s 100 200   # in pixels\n"
        "4 up w 0 0\n"
        "4 dump out/state.json\n"
        "5 shot shot.png\n"
        "9 quit\n");
    const auto& c = s.commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].frame, 2u);
    EXPECT_EQ(c[0].kind, Kind::Down);
    EXPECT_TRUE(c[0].world);
    EXPECT_FLOAT_EQ(c[0].x, 1.5f);
    EXPECT_FLOAT_EQ(c[0].y, -2.0f);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Move);
    EXPECT_FALSE(c[1].world);
    EXPECT_FLOAT_EQ(c[1].x, 100.0f);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Kind::Up);
    EXPECT_EQ(c[3].kind, Kind::Dump);
    EXPECT_EQ(c[3].path, "out/state.json");
    EXPECT_EQ(c[4].kind, Kind::Shot);
    EXPECT_EQ(c[4].path, "shot.png");
    EXPECT_EQ(c[5].kind, Kind::Quit);
    EXPECT_TRUE(s.QuitsAt(9));
    EXPECT_FALSE(s.QuitsAt(8));
    ASSERT_EQ(s.OutputsAt(4).size(), 1u);
    EXPECT_EQ(s.OutputsAt(4)[0]->path, "out/state.json");
    EXPECT_TRUE(s.OutputsAt(3).empty());
}

TEST(InputScript, OrdersByFrameAndKeepsFileOrderWithinAFrame) {
    // Frame 1 is written second and must come first. The three outputs of frame 5 keep their
    // written order, even with a dump between two shots, so the sort has to be stable.
    const InputScript s = MustParse("5 shot b.png\n1 down s 0 0\n5 dump a.json\n5 shot c.png\n");
    const auto out = s.OutputsAt(5);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]->path, "b.png");
    EXPECT_EQ(out[1]->path, "a.json");
    EXPECT_EQ(out[2]->path, "c.png");
    EXPECT_EQ(s.commands().front().frame, 1u);
}

TEST(InputScript, MalformedLinesAreReportedWithFileAndLine) {
    struct Row {
        std::string line;
        std::string says;
    };
    // Each text is only a part of the expected message. Some rows look almost right: "0x5" has the
    // form of a size but no width, "nan" can be read as a number but lies in no range, and "Tab"
    // fails because key names are matched by case.
    const std::vector<Row> rows = {
        {"x down w 1 2", "expected a frame number"},
        {"-1 quit", "expected a frame number"},
        {"1.5 quit", "expected a frame number"},
        {"3", "missing command"},
        {"3 jump", "unknown command 'jump'"},
        {"3 down q 1 2", "w (world) or s (screen)"},
        {"3 down w 1", "'down' expects: w|s X Y"},
        {"3 move w 1 2 3", "'move' expects: w|s X Y"},
        {"3 up s a b", "'up' expects two numbers"},
        {"3 dump", "'dump' expects one path"},
        {"3 shot a b", "'shot' expects one path"},
        {"3 quit now", "'quit' takes nothing"},
        {"3 size 100", "'size' expects WIDTHxHEIGHT"},
        {"3 size 0x5", "'size' expects WIDTHxHEIGHT"},
        {"3 focus away", "'focus' expects lost or gained"},
        {"3 focus", "'focus' expects lost"},
        {"3 wheel s 1 2", "'wheel' expects: w|s X Y NOTCHES"},
        {"3 wheel s 1 2 x", "'wheel' expects three numbers"},
        {"3 wheel s 1 2 nan", "'wheel' expects"},
        {"3 wheel s 1 2 1e30", "between -1000 and 1000"},
        {"3 key z", "'key' expects one of"},
        {"3 key", "'key' expects one of"},
        {"3 key shift+", "'key' expects one of"},
        {"3 key shift+shift+tab", "'key' expects one of"},
        {"3 key Tab", "'key' expects one of"},
        {"3 key tab tab", "'key' expects one of"},
    };
    for (const Row& row : rows) {
        std::string error;
        // The bad line is the third, after a comment and a good line.
        auto script = InputScript::Parse("# start\n0 down w 0 0\n" + row.line + "\n4 quit\n",
                                         "my.script", &error);
        // The good lines around the bad one do not rescue the script: one bad line refuses all of
        // it.
        EXPECT_FALSE(script) << row.line;
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message begins with the file and line.
        EXPECT_EQ(error.rfind("my.script:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
    }
}

TEST(InputScript, KeysArriveOnTheirFrameWithShiftWhereAsked) {
    struct Row {
        std::string name;
        engine::Key key;
        bool shift;
    };
    const std::vector<Row> rows = {
        {"escape", engine::Key::Escape, false}, {"enter", engine::Key::Enter, false},
        {"space", engine::Key::Space, false},   {"tab", engine::Key::Tab, false},
        {"shift+tab", engine::Key::Tab, true},  {"left", engine::Key::Left, false},
        {"shift+right", engine::Key::Right, true}, {"up", engine::Key::Up, false},
        {"down", engine::Key::Down, false},     {"pageup", engine::Key::PageUp, false},
        {"pagedown", engine::Key::PageDown, false}, {"r", engine::Key::R, false},
        {"h", engine::Key::H, false},           {"c", engine::Key::C, false},
        {"q", engine::Key::Q, false},           {"shift+e", engine::Key::E, true},
    };
    for (const Row& row : rows) {
        const InputScript s = MustParse("2 key " + row.name + "\n");
        // A new world for each row, so no key or shift state is carried over from the row before.
        engine::World world;
        world.input.StartFrame();
        ASSERT_TRUE(s.ApplyFrameStart(1, world));
        // Frame 1 is applied first to show that a key waits for its own frame and does not arrive
        // as soon as the script is in use.
        EXPECT_TRUE(world.input.keysDown.empty()) << row.name << ": not before its frame";
        ASSERT_TRUE(s.ApplyFrameStart(2, world));
        EXPECT_EQ(world.input.keysDown, std::vector<engine::Key>{row.key}) << row.name;
        // Shift is a state beside the key, not a key of its own: "shift+tab" puts only Tab in the
        // list.
        EXPECT_EQ(world.input.shiftHeld, row.shift) << row.name;
    }
}

TEST(InputScript, SizeAndFocusCommands) {
    const InputScript s =
        MustParse("2 size 960x540\n2 focus lost\n2 size 400x1600\n5 focus gained\n");
    const auto sizes = s.ResizesAt(2);
    // Both sizes of frame 2 are given, in file order; the later one does not replace the earlier.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0]->width, 960);
    EXPECT_EQ(sizes[0]->height, 540);
    EXPECT_EQ(sizes[1]->width, 400);
    EXPECT_TRUE(s.ResizesAt(5).empty());
    // A resize is not an output, so a caller that asks only for outputs would miss it.
    EXPECT_TRUE(s.OutputsAt(2).empty());

    engine::World world;
    world.screen = {540, 960};
    struct Case {
        std::uint64_t frame;
        engine::FocusChange expected;
    };
    for (const Case c : {Case{1, engine::FocusChange::None}, Case{2, engine::FocusChange::Lost},
                         Case{5, engine::FocusChange::Gained}}) {
        // Reset by hand, as no loop runs here. Otherwise the Lost of frame 2 could be taken for
        // the result of a later case.
        world.input.focus = engine::FocusChange::None;
        EXPECT_TRUE(s.ApplyFrameStart(c.frame, world));
        EXPECT_EQ(world.input.focus, c.expected) << c.frame;
    }
}

TEST(InputScript, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/no/such/script.txt", &error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

TEST(InputScript, PointerFollowsPressDragAndRelease) {
    engine::World world;
    world.screen = {540, 960};
    auto* cam = world.CreateObject("cam")->AddComponent<engine::Camera>();
    cam->orthographicSize = 10;  // 20 units tall, 11.25 wide: 48 pixels per unit
    const InputScript s = MustParse("1 down w 0 0\n2 move w 1 1\n4 up s 10 20\n");
    engine::PointerState& p = world.input.pointer;
    struct Expect {
        bool down, held, up;
        float x, y;
    };
    // One row per frame from 0. World (0, 0) is the centre, (270, 480), and (1, 1) lies 48 pixels
    // right and up from it, at (318, 432). Frame 3 has no command and keeps that place and the
    // held button. Frame 4 gives pixels, which are used as they are. In frame 5 the release edge
    // is gone and the position stays.
    const std::vector<Expect> frames = {
        {false, false, false, 0, 0},    {true, true, false, 270, 480},
        {false, true, false, 318, 432}, {false, true, false, 318, 432},
        {false, false, true, 10, 20},   {false, false, false, 10, 20}};
    for (size_t f = 0; f < frames.size(); ++f) {
        p.wentDown = p.wentUp = false;  // the loop clears the edges at the start of each frame
        ASSERT_TRUE(s.ApplyFrameStart(f, world));
        const Expect& e = frames[f];
        EXPECT_EQ(p.wentDown, e.down) << "frame " << f;
        EXPECT_EQ(p.held, e.held) << "frame " << f;
        EXPECT_EQ(p.wentUp, e.up) << "frame " << f;
        EXPECT_NEAR(p.position.x, e.x, 1e-3) << "frame " << f;
        EXPECT_NEAR(p.position.y, e.y, 1e-3) << "frame " << f;
    }
}

TEST(InputScript, WheelMovesThePointerWithoutAButtonAndTurnsTheWheel) {
    engine::World world;
    world.screen = {540, 960};
    // Two turns on one frame add up: -2 + 0.5 = -1.5. The points are in pixels, so this world
    // needs no camera.
    const InputScript s = MustParse("1 wheel s 100 200 -2\n1 wheel s 100 200 0.5\n");
    // Zeroed first because the commands add to what is already there.
    world.input.wheel = 0;
    ASSERT_TRUE(s.ApplyFrameStart(1, world));
    EXPECT_FLOAT_EQ(world.input.wheel, -1.5f);
    EXPECT_FALSE(world.input.pointer.held);
    EXPECT_FALSE(world.input.pointer.wentDown);
    EXPECT_NEAR(world.input.pointer.position.x, 100, 1e-3);
    EXPECT_NEAR(world.input.pointer.position.y, 200, 1e-3);
}

TEST(InputScript, QuitEndsTheRunBeforeItsFrame) {
    engine::World world;
    // The press is written before the quit on the same frame and is still not applied, so the quit
    // has to be looked for before any command of the frame takes effect.
    const InputScript s = MustParse("3 down s 5 5\n3 quit\n");
    EXPECT_TRUE(s.ApplyFrameStart(2, world));
    EXPECT_FALSE(s.ApplyFrameStart(3, world));
    EXPECT_FALSE(world.input.pointer.wentDown) << "nothing of frame 3 is applied";
}

}  // namespace
