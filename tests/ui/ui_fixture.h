// A world with a UI root and a fake text rasteriser, and helpers that drive
// the pointer frame by frame in design units.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/media.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/frame.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace crease_test {

// Solid white lines, half the pixel size wide per code point and as tall as
// the pixel size. Faces whose path starts with "latin" render no code point
// above U+024F.
class FakeRasterizer : public engine::TextRasterizer {
  public:
    int renderCalls = 0;
    std::vector<std::string> rendered;
    engine::Image RenderLine(const engine::FontFace&, int pixelSize,
                             const std::string& utf8) override {
        ++renderCalls;
        rendered.push_back(utf8);
        const int n = static_cast<int>(engine::ui::DecodeUtf8(utf8).size());
        if (n == 0) return {};
        return engine::Image(n * pixelSize / 2, pixelSize, engine::Color::White());
    }
    bool CanRender(const engine::FontFace& font, const std::string& utf8) override {
        if (font.path.rfind("latin", 0) != 0) return true;
        for (char32_t c : engine::ui::DecodeUtf8(utf8))
            if (c > 0x24F) return false;
        return true;
    }
    // Every face opens: these tests draw, they do not check font files.
    bool ProbeFace(const engine::FontFace&, std::string*) override { return true; }
};

// Records what game code sees of the pointer during the per-frame steps.
class PointerSpy : public engine::Component {
    CREASE_COMPONENT(PointerSpy, engine::Component)
  public:
    int downs = 0, helds = 0, ups = 0;
    void Update() override {
        const auto& in = world().input;
        downs += in.GetMouseButtonDown();
        helds += in.GetMouseButton();
        ups += in.GetMouseButtonUp();
    }
};

// Counts the operations it is asked to run by name.
class Recorder : public engine::Component {
    CREASE_COMPONENT(Recorder, engine::Component)
  public:
    std::vector<std::string> calls;
    bool InvokeByName(const std::string& name) override {
        calls.push_back(name);
        return true;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (auto& c : calls) n += c == name;
        return n;
    }
};

class UiTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    engine::World world;
    FakeRasterizer raster;
    engine::GameObject* rootObject = nullptr;
    engine::ui::UIRoot* root = nullptr;
    engine::DrawList list;
    engine::SceneManager* scenes = nullptr;  // scene loads finish at their place in the frame

    void SetUp() override {
        world.screen = {1080, 1920};
        engine::Media::SetTextRasterizer(&raster);
        rootObject = world.CreateObject("UI Root");
        root = rootObject->AddComponent<engine::ui::UIRoot>();
    }
    void TearDown() override { engine::Media::SetTextRasterizer(nullptr); }

    // One frame; like the game loop, this frame's edges (press, release,
    // wheel) are gone afterwards while held and the position carry over.
    void Frame() {
        engine::StepFrame(world, kDt, scenes, &list);
        world.input.pointer.wentDown = false;
        world.input.pointer.wentUp = false;
        world.input.wheel = 0;
    }
    void Pointer(bool down, bool held, bool up, engine::Vector2 design) {
        auto& p = world.input.pointer;
        p.wentDown = down;
        p.held = held;
        p.wentUp = up;
        p.position = root->DesignToScreen(design);
        Frame();
    }
    // The pointer as the window delivers it: the button-down event sets held
    // once, moves only move it, the button-up event clears it.
    void Press(engine::Vector2 d) { Pointer(true, true, false, d); }
    void Hold(engine::Vector2 d) {
        world.input.pointer.position = root->DesignToScreen(d);
        Frame();
    }
    void Release(engine::Vector2 d) { Pointer(false, false, true, d); }
    void Wheel(engine::Vector2 d, float notches) {
        world.input.pointer.position = root->DesignToScreen(d);
        world.input.wheel = notches;
        Frame();
    }
    void Idle() {
        auto& p = world.input.pointer;
        p.wentDown = p.held = p.wentUp = false;
        Frame();
    }
    // The UI commands of the last frame.
    std::vector<const engine::DrawCommand*> UiCommands() const {
        std::vector<const engine::DrawCommand*> out;
        for (auto& c : list.commands)
            if (c.layer == engine::DrawLayer::UI) out.push_back(&c);
        return out;
    }
};

}  // namespace crease_test
