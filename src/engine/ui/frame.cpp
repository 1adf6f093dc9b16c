/*
 * Steps the world and draws it in one fixed sequence, leaving input, time and display to the host.
 * StepFrame goes through the same RunFrame with a host that supplies only a constant time step.
 */
#include "engine/ui/frame.h"

#include <utility>

#include "engine/camera.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/ui_system.h"
#include "engine/world.h"

namespace engine {

bool RunFrame(World& world, SceneManager* scenes, FrameHost& host, DrawList& list) {
    Log::AppendWorkerLines();
    if (!host.ReadInput(world)) return false;
    host.PollServices();
    world.BeginFrame(host.DeltaTime());
    ui::HandleInput(world);
    world.RunUpdateSteps();
    if (scenes) scenes->Update();
    host.BeforeDraw();

    // The caller may pass the same list every frame, so last frame's commands have to go first.
    list.commands.clear();
    // Without a main camera the world is not drawn, but the UI still is.
    if (const Camera* camera = world.mainCamera()) DrawWorld(world, *camera, list);
    ui::Draw(world, list);
    world.RunGUI();
    for (DrawCommand& c : GUI::TakeDrawCommands()) list.Add(std::move(c));
    list.Sort();
    host.Render(world, list);

    world.EndFrame();
    return true;
}

namespace {

class FixedStep : public FrameHost {
  public:
    explicit FixedStep(float dt) : dt_(dt) {}
    float DeltaTime() override { return dt_; }

  private:
    float dt_;
};

}  // namespace

void StepFrame(World& world, float dt, SceneManager* scenes, DrawList* list) {
    FixedStep host(dt);
    DrawList own;
    RunFrame(world, scenes, host, list ? *list : own);
}

}  // namespace engine
