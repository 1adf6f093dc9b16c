// Components that write down each part of a frame they take part in, in one
// list, so a test can pin the order of a frame and compare two ways of
// running frames.
#pragma once

#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/renderers.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"
#include "engine/world.h"

namespace crease_test {

using PhaseTrace = std::vector<std::string>;

// Every step of the world's frame: the fixed steps, Start, Update, a routine
// waiting frame by frame, one waiting for the end of each frame, a delayed
// call due every frame, tweens, the GUI pass; and on frame 2 it loads a scene
// asynchronously, which removes the object holding a DoomedPart.
class PhaseRecorder : public engine::Component {
    CREASE_COMPONENT(PhaseRecorder, engine::Component)
  public:
    PhaseTrace* trace = nullptr;
    engine::SceneManager* scenes = nullptr;

    void Start() override {
        Add("start");
        StartRoutine(EveryFrame());
        StartRoutine(EveryEndOfFrame());
        Invoke("delayed", 0.0f);
    }
    void FixedUpdate() override { Add("fixed update"); }
    void Update() override {
        Add("update");
        if (world().time.frameCount == 2 && scenes) scenes->LoadSceneAsync("next");
    }
    void TweenUpdate(float) override { Add("tweens"); }
    void OnGUI() override { Add("gui pass"); }
    bool InvokeByName(const std::string& name) override {
        if (name != "delayed") return false;
        Add("delayed call");
        Invoke("delayed", 0.0f);
        return true;
    }
    void Add(const std::string& what) {
        if (trace) trace->push_back(what);
    }

  private:
    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::WaitFrame();
            Add("routine");
        }
    }
    engine::Routine EveryEndOfFrame() {
        for (;;) {
            co_await engine::WaitEndOfFrame();
            Add("end of frame routine");
        }
    }
};

// Says when it is removed.
class DoomedPart : public engine::Component {
    CREASE_COMPONENT(DoomedPart, engine::Component)
  public:
    PhaseTrace* trace = nullptr;
    void OnDestroy() override {
        if (trace) trace->push_back("destroyed");
    }
};

// A world object that says when the world is drawn.
class RecordingRenderer : public engine::Renderer {
    CREASE_COMPONENT(RecordingRenderer, engine::Renderer)
  public:
    PhaseTrace* trace = nullptr;
    void Draw(const engine::Camera&, engine::DrawList&) const override {
        if (trace) trace->push_back("world drawn");
    }
};

// A widget that says when the UI is drawn and when the UI pass hands it a press.
class RecordingWidget : public engine::ui::Widget, public engine::ui::PointerHandler {
    CREASE_COMPONENT(RecordingWidget, engine::ui::Widget)
  public:
    PhaseTrace* trace = nullptr;
    void DrawWidget(const engine::ui::WidgetDrawContext&, engine::DrawList&) const override {
        if (trace) trace->push_back("ui drawn");
    }
    void OnPointerDown(const engine::ui::PointerEvent&) override {
        if (trace) trace->push_back("ui press");
    }
};

// Puts the recorders into `world`: a camera, a recording renderer, a UI root
// with a recording widget of 400 x 400 design units in the middle, the phase
// recorder and a part that the scene "next" (registered here; its build says
// so) removes. The scene manager waits for a scene's preparation, as under
// the fixed clock of headless runs.
inline PhaseRecorder* AddPhaseRecorders(engine::World& world, engine::SceneManager& scenes,
                                        PhaseTrace& trace) {
    scenes.Register({"next", [](std::atomic<float>&) {},
                     [&trace](engine::World&) { trace.push_back("scene built"); }});
    scenes.SetFinishLoadsOnFixedFrames(true);
    engine::GameObject* cam = world.CreateObject("cam");
    cam->AddComponent<engine::Camera>()->orthographicSize = 10;
    world.KeepOnSceneLoad(cam);
    engine::GameObject* drawn = world.CreateObject("drawn");
    drawn->AddComponent<RecordingRenderer>()->trace = &trace;
    world.KeepOnSceneLoad(drawn);
    engine::GameObject* ui = world.CreateObject("UI Root");
    ui->AddComponent<engine::ui::UIRoot>();
    world.KeepOnSceneLoad(ui);
    auto* widget = world.CreateObject("widget", ui)->AddComponent<RecordingWidget>();
    widget->size = {400, 400};
    widget->trace = &trace;
    world.CreateObject("doomed")->AddComponent<DoomedPart>()->trace = &trace;
    engine::GameObject* recorderObject = world.CreateObject("recorder");
    world.KeepOnSceneLoad(recorderObject);
    auto* recorder = recorderObject->AddComponent<PhaseRecorder>();
    recorder->trace = &trace;
    recorder->scenes = &scenes;
    return recorder;
}

// What the recorders write in frames 0 to 3 when the pointer goes down in the
// middle on frame 1 and up on frame 2 (at 60 frames a second; `host` adds the calls a frame
// host records: input, services, render).
inline PhaseTrace ExpectedPhases(bool host) {
    PhaseTrace want;
    auto add = [&](std::initializer_list<const char*> items) {
        for (const char* i : items) want.emplace_back(i);
    };
    auto frameStart = [&] {
        if (host) add({"input", "services"});
    };
    auto drawing = [&] {
        add({"world drawn", "ui drawn", "gui pass"});
        if (host) add({"render"});
    };
    // Frame 0: no fixed step is due yet (1/60 s of 0.02 s); the routine and
    // the delayed call started in Start wait for the next frame.
    frameStart();
    add({"start", "update", "tweens"});
    drawing();
    add({"end of frame routine"});
    // Frame 1: the UI pass takes the press before the steps.
    frameStart();
    add({"ui press", "fixed update", "update", "routine", "delayed call", "tweens"});
    drawing();
    add({"end of frame routine"});
    // Frame 2: the scene asked for in Update is built after the steps; what it
    // replaces goes at the end of the frame.
    frameStart();
    add({"fixed update", "update", "routine", "delayed call", "tweens", "scene built"});
    drawing();
    add({"end of frame routine", "destroyed"});
    // Frame 3: 4/60 s hold three fixed steps of 0.02 s.
    frameStart();
    add({"fixed update", "update", "routine", "delayed call", "tweens"});
    drawing();
    add({"end of frame routine"});
    return want;
}

}  // namespace crease_test
