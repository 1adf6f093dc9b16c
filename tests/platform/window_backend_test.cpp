// The window back end on SDL's offscreen video driver: a real SDL window with
// no display, fed with made-up window-system events.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/draw_list.h"
#include "platform/backends.h"
#include "platform/sdl/event_injection.h"

using namespace engine;
namespace ev = platform::events;

namespace {

// Owns one back end per test and the Input that its frames update. It also puts the process-wide
// SDL_VIDEODRIVER variable back as it was, so the choice of driver does not reach other tests.
class WindowBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // The value is copied into a string because the pointer from getenv may no longer hold it
        // after setenv. hadDriver_ is kept apart so that a variable set to nothing is not confused
        // with one that was unset.
        saved_ = old ? old : "";
        hadDriver_ = old != nullptr;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // asked for by name, so it is allowed
        std::string error;
        backend_ = platform::CreateWindowBackend({540, 960, false, "test"}, &info_, &error);
        // Skipping in SetUp leaves out the test body, but TearDown still runs. It copes with this
        // case, since resetting a null backend_ does nothing and the environment is restored
        // either way.
        if (!backend_) GTEST_SKIP() << "no offscreen video driver: " << error;
    }
    void TearDown() override {
        // The back end goes first, while the driver it was created with is still the one named in
        // the environment.
        backend_.reset();
        if (hadDriver_)
            setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // Plays one frame of the main loop: StartFrame drops what belonged to the last frame, then the
    // queued events are applied. input_ lives on between calls, so a button stays held across
    // frames, while the copy returned is a snapshot that later polls do not change.
    Input Poll(bool* keepRunning = nullptr) {
        input_.StartFrame();
        const bool running = backend_->PollEvents(input_);
        if (keepRunning) *keepRunning = running;
        return input_;
    }

    std::unique_ptr<Backend> backend_;
    platform::BackendInfo info_;
    Input input_;
    std::string saved_;
    bool hadDriver_ = false;
};

TEST_F(WindowBackendTest, ReportsTheDrawableSizeAndRealTime) {
    EXPECT_EQ(backend_->ScreenSize().width, 540);
    EXPECT_EQ(backend_->ScreenSize().height, 960);
    EXPECT_TRUE(info_.realTime);
    EXPECT_FALSE(info_.renderer.empty());
}

TEST_F(WindowBackendTest, MouseClickBecomesThePointer) {
    // Both events fall into one frame, and the later position (10, 20) is the one that must
    // remain.
    ev::PushMouseMotion(5, 6);
    ev::PushMouseButton(true, 10, 20);
    Input in = Poll();
    EXPECT_TRUE(in.pointer.wentDown);
    EXPECT_TRUE(in.pointer.held);
    EXPECT_FLOAT_EQ(in.pointer.position.x, 10);
    EXPECT_FLOAT_EQ(in.pointer.position.y, 20);
    ev::PushMouseMotion(30, 40);
    in = Poll();
    EXPECT_FALSE(in.pointer.wentDown);
    EXPECT_TRUE(in.pointer.held);
    EXPECT_FLOAT_EQ(in.pointer.position.x, 30);
    ev::PushMouseButton(false, 31, 41);
    in = Poll();
    EXPECT_TRUE(in.pointer.wentUp);
    EXPECT_FALSE(in.pointer.held);
    EXPECT_FLOAT_EQ(in.pointer.position.y, 41);
}

TEST_F(WindowBackendTest, TouchCountsOnceAndItsMouseCopyIsIgnored) {
    // SDL sends the mouse copy of a touch before the finger event itself.
    ev::PushMouseMotion(1, 1, true);
    ev::PushMouseButton(true, 1, 1, true);
    ev::PushFinger(ev::FingerAction::Down, 3, 0.5f, 0.25f);
    Input in = Poll();
    EXPECT_TRUE(in.pointer.wentDown);
    // Finger positions are fractions of the window: 0.5 * 540 = 270 across and 0.25 * 960 = 240
    // down.
    EXPECT_FLOAT_EQ(in.pointer.position.x, 270) << "finger positions are scaled to pixels";
    EXPECT_FLOAT_EQ(in.pointer.position.y, 240);
    // The copy's release arrives in a frame without any finger event. If it were counted, the
    // press would end here while the finger is still down.
    ev::PushMouseButton(false, 1, 1, true);
    in = Poll();
    EXPECT_FALSE(in.pointer.wentUp) << "the mouse copy of the touch does not release it";
    EXPECT_TRUE(in.pointer.held);
    ev::PushFinger(ev::FingerAction::Up, 3, 1.0f, 1.0f);
    in = Poll();
    EXPECT_TRUE(in.pointer.wentUp);
    EXPECT_FLOAT_EQ(in.pointer.position.x, 540);
}

TEST_F(WindowBackendTest, KeysAreMappedAndF11TogglesFullscreen) {
    const bool before = backend_->fullscreen();
    // All ten presses are queued before one Poll, so keysDown must keep their order. X has no key
    // of its own and arrives as Key::Other. F11 is both listed and acted on by the back end, which
    // changes fullscreen.
    for (const char* name : {"Escape", "Return", "R", "F11", "Tab", "C", "Q", "E", "Space", "X"})
        ev::PushKey(name);
    ev::PushKey("H", true);  // auto-repeat is not a new press
    const Input in = Poll();
    EXPECT_EQ(in.keysDown, (std::vector<Key>{Key::Escape, Key::Enter, Key::R, Key::F11, Key::Tab,
                                             Key::C, Key::Q, Key::E, Key::Space, Key::Other}));
    EXPECT_FALSE(in.shiftHeld);
    EXPECT_NE(backend_->fullscreen(), before);
}

// A held key's auto-repeat steps again where the key steps (the focus, the
// fold, the cut line's turn) and is no new press where the key acts.
TEST_F(WindowBackendTest, HeldKeysRepeatWhereTheyStepAndNotWhereTheyAct) {
    struct Case {
        const char* name;
        Key key;
        bool repeats;
    };
    // The first press is reported for all of these keys; the last column says what the repeats do.
    // Left is thus seen in four frames running, whereas Return is seen once and followed by three
    // empty frames.
    const Case cases[] = {
        {"Left", Key::Left, true},          {"Right", Key::Right, true},
        {"Up", Key::Up, true},              {"Down", Key::Down, true},
        {"PageUp", Key::PageUp, true},      {"PageDown", Key::PageDown, true},
        {"Q", Key::Q, true},                {"E", Key::E, true},
        {"Return", Key::Enter, false},      {"Space", Key::Space, false},
        {"Escape", Key::Escape, false},     {"Tab", Key::Tab, false},
        {"R", Key::R, false},               {"H", Key::H, false},
        {"C", Key::C, false},               {"Application", Key::Menu, false},
    };
    for (const Case& c : cases) {
        // Names the key in any failure below, since the checks are the same lines for all cases.
        SCOPED_TRACE(c.name);
        ev::PushKey(c.name);
        EXPECT_EQ(Poll().keysDown, std::vector<Key>{c.key});
        // The window system's repeats while the key stays down, one per frame.
        for (int frame = 0; frame < 3; ++frame) {
            ev::PushKey(c.name, true);
            EXPECT_EQ(Poll().keysDown, c.repeats ? std::vector<Key>{c.key} : std::vector<Key>{});
        }
    }
    // Shift held through a repeat still makes it a fine step.
    ev::PushKey("Left", true, true);
    const Input in = Poll();
    EXPECT_EQ(in.keysDown, std::vector<Key>{Key::Left});
    EXPECT_TRUE(in.shiftHeld);
}

TEST_F(WindowBackendTest, ShiftHeldWithAKeyIsReportedForThatFrameOnly) {
    ev::PushKey("Tab", false, true);
    Input in = Poll();
    EXPECT_EQ(in.keysDown, std::vector<Key>{Key::Tab});
    EXPECT_TRUE(in.shiftHeld);
    in = Poll();
    // A frame without events must clear the key and the shift flag alike; shift belongs to the key
    // press that carried it.
    EXPECT_TRUE(in.keysDown.empty());
    EXPECT_FALSE(in.shiftHeld);
}

TEST_F(WindowBackendTest, QuitEventEndsTheRun) {
    // A quiet frame first shows that the run goes on by default, so the false further down can
    // come from the quit event alone.
    bool running = true;
    Poll(&running);
    EXPECT_TRUE(running);
    ev::PushQuit();
    Poll(&running);
    EXPECT_FALSE(running);
}

TEST_F(WindowBackendTest, FocusChangesAreReportedTheLastOneWinning) {
    EXPECT_EQ(Poll().focus, FocusChange::None);
    ev::PushFocus(false);
    EXPECT_EQ(Poll().focus, FocusChange::Lost);
    EXPECT_EQ(Poll().focus, FocusChange::None) << "reported once";
    // Two changes in one frame leave a single report, the later one. A window that lost and
    // regained the focus between two polls therefore counts as having gained it.
    ev::PushFocus(false);
    ev::PushFocus(true);
    EXPECT_EQ(Poll().focus, FocusChange::Gained);
}

TEST_F(WindowBackendTest, WhatTheWindowSystemDidToTheWindowIsReported) {
    // Takes in whatever events creating the window left in the queue, so they are not mistaken for
    // the changes pushed below.
    Poll();
    // Reading the request also clears it. The value is ignored here and the next line shows that
    // nothing is left over, which the later checks build on.
    backend_->TakeRedrawRequest();  // the first frame draws anyway
    EXPECT_FALSE(backend_->TakeRedrawRequest());
    ev::PushWindowChange(ev::WindowChange::Exposed);
    Poll();
    EXPECT_TRUE(backend_->TakeRedrawRequest()) << "the picture on screen was lost";
    EXPECT_FALSE(backend_->TakeRedrawRequest()) << "reported once";
    for (auto gone : {ev::WindowChange::Hidden, ev::WindowChange::Minimised}) {
        ev::PushWindowChange(gone);
        Poll();
        EXPECT_FALSE(backend_->visible());
        // Each way of going out of sight is paired with its own way back: Hidden with Shown,
        // Minimised with Restored.
        ev::PushWindowChange(gone == ev::WindowChange::Hidden ? ev::WindowChange::Shown
                                                              : ev::WindowChange::Restored);
        Poll();
        EXPECT_TRUE(backend_->visible());
        EXPECT_TRUE(backend_->TakeRedrawRequest()) << "back in sight: drawn again";
    }
}

TEST_F(WindowBackendTest, WaitingForAnEventEndsWithTheEventAndLeavesItQueued) {
    ev::PushKey("R");
    backend_->WaitForEvent(5.0);  // returns at once: something is there
    // Had the wait taken the event out of the queue, the key press would be lost and this frame
    // would be empty.
    EXPECT_EQ(Poll().keysDown.size(), 1u);
}

TEST_F(WindowBackendTest, ADrawnOnlyPictureLeavesItsPixelsToVideoMemory) {
    // Two equal textures that differ in the drawn-only mark. The unmarked one is the control: its
    // pixels must stay in main memory whatever the renderer.
    auto texture = MakeTexture(Image(8, 8, Color::White()));
    texture->SetDrawnOnly(true);
    auto kept = MakeTexture(Image(8, 8, Color::White()));
    DrawList list;
    for (const TexturePtr& t : {texture, kept}) {
        DrawCommand c;
        c.texture = t;
        // A square of 8 x 8 from four corners, given as x, y, then picture coordinates, then
        // colour. The two triangles 0, 1, 2 and 2, 1, 3 share the diagonal between corners 1 and
        // 2.
        c.vertices = {{0, 0, 0, 0, {}}, {8, 0, 1, 0, {}}, {0, 8, 0, 1, {}}, {8, 8, 1, 1, {}}};
        c.indices = {0, 1, 2, 2, 1, 3};
        list.Add(c);
    }
    backend_->Render(list);
    backend_->Render(list);  // and is drawn again without them
    EXPECT_FALSE(kept->pixelsReleased());
    // What is expected depends on the renderer SDL picked. Releasing pixels pays where the texture
    // has a copy in video memory; with the software renderer they must be kept.
    if (info_.renderer == "software")
        EXPECT_FALSE(texture->pixelsReleased()) << "software textures share the process's memory";
    else
        EXPECT_TRUE(texture->pixelsReleased()) << "renderer " << info_.renderer;
    EXPECT_EQ(texture->width(), 8) << "the size stays known";
}

TEST_F(WindowBackendTest, ResizingKeepsTheWindowedGeometry) {
    ASSERT_TRUE(platform::ResizeBackend(*backend_, 800, 450));
    // A frame is polled before the size is read, so that events raised by the resize have been
    // taken in.
    Poll();
    EXPECT_EQ(backend_->ScreenSize().width, 800);
    EXPECT_EQ(backend_->ScreenSize().height, 450);
    platform::WindowGeometry g;
    ASSERT_TRUE(platform::GeometryOf(*backend_, &g));
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 450);
    EXPECT_FALSE(g.fullscreen);
    // A width of zero is refused, and the refusal is reported by the return value.
    EXPECT_FALSE(platform::ResizeBackend(*backend_, 0, 450));
}

TEST_F(WindowBackendTest, DrawsAndReadsBackLikeTheHeadlessBackEnd) {
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    DrawCommand tri;
    // The triangle has its right angle at (10, 10) and reaches to x = 500 and y = 900. The sample
    // (50, 50) is inside, as 40/490 + 40/890 is about 0.13 and below 1. The sample (500, 900)
    // gives 2, so it is outside and shows the black clear colour.
    tri.vertices = {
        {10, 10, 0, 0, {1, 0, 0, 1}}, {500, 10, 0, 0, {1, 0, 0, 1}}, {10, 900, 0, 0, {1, 0, 0, 1}}};
    tri.indices = {0, 1, 2};
    list.Add(tri);
    backend_->Render(list);
    const Image image = backend_->ReadPixels();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    EXPECT_GT(image.GetPixel(50, 50).r, 0.95f);
    EXPECT_LT(image.GetPixel(500, 900).r, 0.05f);
    // Presenting comes after the read, because SDL does not promise that the drawn picture is
    // still there once it has been presented.
    backend_->Present();
}

}  // namespace

// SDL hears pads only while one of its windows has the keyboard focus, which
// a window without a display never gets: the test lets it hear them anyway.
class GamepadWindowTest : public WindowBackendTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp brings SDL up, so that it is already in place when pads are
        // handled. TearDown goes the other way round: the window closes first, then the variable
        // is removed.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        WindowBackendTest::SetUp();
    }
    void TearDown() override {
        WindowBackendTest::TearDown();
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    }
};

// A virtual game controller plugged in while the window runs: its buttons and
// its stick arrive as the keys they stand for, and it goes away cleanly.
TEST_F(GamepadWindowTest, APadPluggedInActsAsItsKeys) {
    const int pad = ev::AttachVirtualPad();
    if (pad < 0) GTEST_SKIP() << "SDL cannot make a virtual game controller here";
    // A pad's change may take more than one poll to arrive, so frames are played until done
    // accepts one, at most 50 with 2 ms between them. On giving up, an empty Input is returned;
    // the caller's comparison then fails instead of the test hanging.
    auto pollUntil = [&](auto done) {
        for (int i = 0; i < 50; ++i) {
            Input in = Poll();
            if (done(in)) return in;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return Input{};
    };
    Poll();  // the pad is announced and opened
    struct Case {
        const char* button;
        Key key;
        bool shift;
    };
    // Buttons share keys: "y" and "back" both arrive as Tab and differ in shift alone, which is
    // why shift is compared as well.
    for (const Case c :
         {Case{"a", Key::Enter, false}, Case{"b", Key::Escape, false}, Case{"x", Key::Space, false},
          Case{"y", Key::Tab, false}, Case{"back", Key::Tab, true}, Case{"start", Key::Menu, false},
          Case{"dpdown", Key::Down, false}, Case{"leftshoulder", Key::Q, false},
          Case{"rightshoulder", Key::E, false}}) {
        ASSERT_TRUE(ev::SetVirtualPadButton(pad, c.button, true)) << c.button;
        const Input in = pollUntil([](const Input& i) { return !i.keysDown.empty(); });
        EXPECT_EQ(in.keysDown, std::vector<Key>{c.key}) << c.button;
        EXPECT_EQ(in.shiftHeld, c.shift) << c.button;
        ev::SetVirtualPadButton(pad, c.button, false);
        // The release is taken in before the next button is pressed, so each round starts with no
        // button down.
        Poll();
    }
    // Up is negative on the vertical axis, and -0.9 is close to the full travel of -1.
    ASSERT_TRUE(ev::SetVirtualPadStick(pad, 0.0f, -0.9f));
    const Input up = pollUntil([](const Input& i) { return !i.keysDown.empty(); });
    EXPECT_EQ(up.keysDown, std::vector<Key>{Key::Up}) << "the stick pushed up";
    // Back to the centre, with a frame to notice it, so the stick is no longer pushed when the pad
    // is removed.
    ev::SetVirtualPadStick(pad, 0.0f, 0.0f);
    Poll();
    ev::DetachVirtualPad(pad);
    // The removal is handled in this last frame, while the window is still running; the test
    // passes if that goes without trouble.
    Poll();
}
