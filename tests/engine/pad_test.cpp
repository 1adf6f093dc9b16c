/*
 * Checks the table that ties pad buttons to keys, then the state that turns button, stick and time
 * events into key presses. Presses land in an `Input`, so the tests read `keysDown` to see what a
 * frame would receive. Times are passed in as plain numbers, which lets repeat delays be tested
 * without waiting. Held buttons live in `PadInput` between calls, while each `Input` gathers only
 * the presses made into it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/pad.h"

using namespace engine;

namespace {

// `insert(...).second` is false for a duplicate, so a button or name listed twice fails at its own
// row. The final count then shows that no button is left out of the table, and an unknown name
// such as "z" gives an empty result.
TEST(PadBindings, EveryButtonHasOneKeyAndOneName) {
    std::set<int> buttons;
    std::set<std::string_view> names;
    for (const PadBinding& b : kPadBindings) {
        EXPECT_TRUE(buttons.insert(static_cast<int>(b.button)).second) << b.name;
        EXPECT_TRUE(names.insert(b.name).second) << b.name;
        EXPECT_EQ(PadButtonNamed(b.name), b.button);
        EXPECT_EQ(BindingOf(b.button).key, b.key);
    }
    EXPECT_EQ(buttons.size(), static_cast<std::size_t>(kPadButtonCount));
    EXPECT_FALSE(PadButtonNamed("z"));
}

// Y and Back both give Tab and differ only in `shiftHeld`, so the key alone can't tell them apart.
TEST(PadBindings, TheButtonsActAsTheirKeys) {
    struct Case {
        PadButton button;
        Key key;
        bool shift;
    };
    for (const Case c :
         {Case{PadButton::A, Key::Enter, false}, Case{PadButton::B, Key::Escape, false},
          Case{PadButton::X, Key::Space, false}, Case{PadButton::Y, Key::Tab, false},
          Case{PadButton::Back, Key::Tab, true}, Case{PadButton::Start, Key::Menu, false},
          Case{PadButton::Up, Key::Up, false}, Case{PadButton::Down, Key::Down, false},
          Case{PadButton::Left, Key::Left, false}, Case{PadButton::Right, Key::Right, false},
          Case{PadButton::LB, Key::Q, false}, Case{PadButton::RB, Key::E, false}}) {
        // A fresh `Input` per case keeps the previous button's key and shift state out of the
        // comparison.
        Input in;
        PressPadButton(in, c.button);
        EXPECT_EQ(in.keysDown, std::vector<Key>{c.key}) << BindingOf(c.button).name;
        EXPECT_EQ(in.shiftHeld, c.shift) << BindingOf(c.button).name;
    }
}

// Presses of one frame at time `now`.
struct Frames {
    PadInput pads;
    // Returns only the repeats due at `now`, because the `Input` starts empty on each call. The
    // holds and repeat times stay in `pads`, so calls must follow one another in time order.
    std::vector<Key> Repeat(double now) {
        Input in;
        pads.Repeat(now, in);
        return in.keysDown;
    }
};

TEST(PadInput, AButtonPressesOnceAndAHeldDirectionRepeatsLikeAKey) {
    Frames f;
    Input in;
    f.pads.ButtonDown(1, PadButton::A, 0.0, in);
    f.pads.ButtonDown(1, PadButton::Down, 0.0, in);
    EXPECT_EQ(in.keysDown, (std::vector<Key>{Key::Enter, Key::Down}));
    // The first repeat falls due between 0.39 and 0.41 s after the press, and the next one between
    // 0.5 and 0.53 s.
    EXPECT_TRUE(f.Repeat(0.39).empty());
    EXPECT_EQ(f.Repeat(0.41), std::vector<Key>{Key::Down}) << "A does not repeat";
    EXPECT_TRUE(f.Repeat(0.5).empty());
    EXPECT_EQ(f.Repeat(0.53), std::vector<Key>{Key::Down});
    // A long stall gives one press, not a pile of them.
    EXPECT_EQ(f.Repeat(5.0), std::vector<Key>{Key::Down});
    // The repeat after a stall is timed from the stall's end: 5.05 is too soon after 5.0, and the
    // missed repeats are not made up.
    EXPECT_TRUE(f.Repeat(5.05).empty());
    f.pads.ButtonUp(1, PadButton::Down);
    EXPECT_TRUE(f.Repeat(9.0).empty());
}

TEST(PadInput, TheStickHasADeadZoneAndHysteresis) {
    Frames f;
    struct Step {
        float x, y;
        std::vector<Key> presses;
    };
    // A push must pass a limit between 0.45 and 0.55 to press, but a held direction lets go only
    // between 0.35 and 0.25. The gap stops a stick resting near one limit from pressing again and
    // again.
    const Step steps[] = {
        {0.0f, 0.45f, {}},           // inside the dead zone
        {0.0f, 0.55f, {Key::Down}},  // pushed down (y grows downwards)
        {0.0f, 0.35f, {}},           // eased, still held: no second press
        {0.0f, 0.6f, {}},            // pushed again without letting go
        {0.0f, 0.25f, {}},           // let go
        {0.0f, 0.55f, {Key::Down}},  // a second push
        {-0.7f, 0.0f, {Key::Left}},  // over to the left
        {0.0f, -0.9f, {Key::Up}},    // and up
        {0.8f, 0.8f, {Key::Down, Key::Right}},
    };
    // The steps share one pad and build on each other, so their order matters: 0.6 gives no press
    // only because Down is still held from 0.55.
    for (const Step& s : steps) {
        Input in;
        f.pads.Stick(7, s.x, s.y, 0.0, in);
        EXPECT_EQ(in.keysDown, s.presses) << s.x << ", " << s.y;
    }
    Input in;
    f.pads.Stick(7, NAN, 0.0f, 0.0, in);
    EXPECT_TRUE(in.keysDown.empty()) << "a broken reading changes nothing";
}

TEST(PadInput, SeveralPadsActAsOneAndARemovedPadLetsGo) {
    Frames f;
    Input in;
    f.pads.ButtonDown(1, PadButton::Left, 0.0, in);
    f.pads.ButtonDown(2, PadButton::Left, 0.1, in);
    // A stick pushed fully left counts as the same hold as the Left button, so it adds no second
    // press.
    f.pads.Stick(3, -1.0f, 0.0f, 0.2, in);
    EXPECT_EQ(in.keysDown, std::vector<Key>{Key::Left}) << "held by any pad is one hold";
    f.pads.ButtonUp(1, PadButton::Left);
    EXPECT_TRUE(f.pads.Held(PadButton::Left));
    f.pads.Remove(2);
    // Removing the last pad that holds Left ends the hold without a `ButtonUp`, so no repeat is
    // left running.
    f.pads.Remove(3);
    EXPECT_FALSE(f.pads.Held(PadButton::Left));
    EXPECT_TRUE(f.Repeat(3.0).empty());
    f.pads.ButtonUp(9, PadButton::A);  // a pad never seen
    f.pads.Remove(9);
}

}  // namespace
