// One frame of the game, written once. The game loop, headless runs and every
// test fixture step the world through RunFrame, so a test sees its frames in
// the order the player's frames run.
#pragma once

#include "engine/draw_list.h"

namespace engine {

class SceneManager;
class World;

// What a frame needs from outside the world. Each call has its fixed place in
// the frame (see RunFrame).
class FrameHost {
  public:
    virtual ~FrameHost() = default;
    // Reads this frame's input into world.input. False: the run ends before
    // this frame, and nothing of it runs.
    virtual bool ReadInput(World&) { return true; }
    // Takes over what the machine's services finished opening in the
    // background (the sound device).
    virtual void PollServices() {}
    // The frame's time in seconds, before the time scale; asked once the
    // input is read.
    virtual float DeltaTime() = 0;
    // The world's steps and a finished scene load are done; drawing starts.
    virtual void BeforeDraw() {}
    // Shows the frame's sorted draw list. Routines waiting for the end of the
    // frame run after it, so they read what it drew.
    virtual void Render(World&, const DrawList&) {}
};

// Runs one frame:
//   0. lines other threads logged since the last frame join the kept log
//      (Log::AppendWorkerLines)
//   1. host.ReadInput, then host.PollServices
//   2. World::BeginFrame(host.DeltaTime()): scaled time advances
//   3. ui::HandleInput: the immediate-mode GUI's buttons drawn in the last
//      pass, then the widgets, take their presses before game code sees them
//   4. World::RunUpdateSteps: fixed steps, Starts, Updates, frame routines,
//      delayed calls, tweens
//   5. SceneManager::Update: a scene whose asynchronous preparation is done
//      is built (scenes may be null); then host.BeforeDraw
//   6. drawing into `list` (cleared first): the world through the main
//      camera, the UI, the immediate-mode GUI pass (World::RunGUI); sorted
//   7. host.Render
//   8. World::EndFrame: routines waiting for the end of the frame, then
//      marked objects go
// Returns false when ReadInput ended the run.
bool RunFrame(World& world, SceneManager* scenes, FrameHost& host, DrawList& list);

// One frame of `dt` seconds with the input as the caller set it, drawn into
// `list` (or a list of its own) and shown nowhere: tests and tools.
void StepFrame(World& world, float dt, SceneManager* scenes = nullptr, DrawList* list = nullptr);

}  // namespace engine
