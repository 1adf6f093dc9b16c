// The world: every live object, and the order of one frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace engine {

class Camera;
struct DrawList;
class FrameHost;
class SceneManager;
class Tween;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running (or the last one created).
    static World& Current();
    static World* CurrentOrNull();

    Time time;
    Input input;
    Screen screen;

    // Creates an object (active) under `parent`, or as a root.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Creates an object under the template holder: it is never active, so its
    // components never run; copy it with Instantiate.
    GameObject* CreateTemplate(std::string name);
    GameObject* templateRoot() const { return templateRoot_; }
    // Copies a subtree under `parent` (nullptr: a root). References inside the
    // subtree point to the copies; "when created" runs at once for active copies.
    GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // Marks an object and its subtree; it is removed at the end of the frame.
    void Destroy(GameObject* object);
    void KeepOnSceneLoad(GameObject* object);
    // Destroys every root object not kept across scene loads.
    void DestroySceneObjects();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(std::string_view path) const;  // "root/child/..."

    // Cameras, in creation order; main camera = the first enabled one.
    Camera* mainCamera() const;

    template <class F>
    void ForEachActiveComponent(F&& f) const {
        const size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && !c->destroyed_ && c->isActiveAndEnabled()) f(c);
        }
    }

    // Routine and delayed-call plumbing used by Component.
    void AddRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);
    void ScheduleInvoke(Component* owner, std::string method, float delay);
    void CancelInvokes(const Component* owner);
    size_t routineCount() const { return routines_.size(); }

    // When the world next needs a frame, for a loop that sleeps while nothing
    // moves: a routine waiting for a frame or for the end of one wants the very
    // next frame; timed waits and delayed calls are due at a game time.
    struct Wake {
        bool nextFrame = false;
        bool endOfFrame = false;       // someone reads what the next frame draws
        double dueInSeconds = 1e300;   // unscaled seconds until the nearest timed wait
    };
    Wake NextWake() const;

  private:
    friend class GameObject;
    // The frame's order is written once, there (engine/ui/frame.h).
    friend bool RunFrame(World&, SceneManager*, FrameHost&, DrawList&);
    friend struct WaitSeconds;
    friend struct WaitFrame;
    friend struct WaitEndOfFrame;

    struct RunningRoutine {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct PendingInvoke {
        Ref<Component> owner;
        std::string method;
        double dueAt;
        std::uint64_t frame;
    };

    // The parts of a frame, in the order RunFrame calls them.
    void BeginFrame(float unscaledDeltaTime);  // scaled time advances
    void RunUpdateSteps();  // fixed steps, Starts, Updates, routines, delayed calls, tweens
    void RunGUI();
    void EndFrame();  // routines waiting for the end of the frame; marked objects go

    void Register(Component* c);
    void Activate(GameObject* root);  // lifecycle for newly active objects
    void RunFixedSteps();
    void RunStarts();
    void ResumeRoutines(WaitKind kind);
    void RunInvokes();
    void RemoveDestroyed();
    void Resume(RunningRoutine& r);
    GameObject* CloneTree(const GameObject& original, GameObject* parent, RefMap& map,
                          std::vector<Component*>& created);

    std::vector<std::unique_ptr<GameObject>> roots_;
    GameObject* templateRoot_ = nullptr;
    std::vector<Component*> components_;  // creation order
    std::vector<RunningRoutine> routines_;
    std::vector<PendingInvoke> invokes_;
    bool hasDestroyed_ = false;
    int routinePasses_ = 0;  // routine passes running (a routine may start one)
    double fixedAccumulator_ = 0.0;
    World* previous_ = nullptr;
};

}  // namespace engine
