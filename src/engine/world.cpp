/*
 * Owns the object tree and runs the stages of a frame over it. Objects are held by unique_ptr
 * through roots_ and their children, while components_ is a flat list of plain pointers into that
 * tree, in registration order, which the passes walk. Destroy only marks; RemoveDestroyed later
 * notifies components, drops what refers to them and frees the objects last. Routines and delayed
 * calls wait in their own lists and are checked against game time and the frame count, which
 * EndFrame advances as its final step. Callbacks may add to these lists during a pass, so loops
 * use indexes and fixed or re-read sizes.
 */
#include "engine/world.h"

#include <algorithm>
#include <atomic>

#include "engine/camera.h"
#include "engine/log.h"

namespace engine {
namespace {
World* g_current = nullptr;
// Sums the unscaled frame times of all worlds in the process, unlike World::time, which belongs to
// one world. Atomic so that worlds on different threads can add to it.
std::atomic<double> g_engineClock{0.0};
}  // namespace

double EngineClockSeconds() {
    return g_engineClock.load();
}

// The world that was current is remembered, so that destroying this one can put it back.
World::World() : previous_(g_current) {
    g_current = this;
    auto holder = std::unique_ptr<GameObject>(new GameObject(this, "templates"));
    // The inactive holder keeps everything below it inactive, which is what stops templates from
    // running.
    holder->activeSelf_ = false;
    holder->keepOnSceneLoad_ = true;
    templateRoot_ = holder.get();
    roots_.push_back(std::move(holder));
}

World::~World() {
    // Everything goes: components hear of it first, as on any removal.
    g_current = this;
    // All are marked before the first OnDestroy, so a handler that looks at another component
    // already sees it as destroyed.
    for (Component* c : components_) c->destroyed_ = true;
    // The size is read again each round because an OnDestroy may register more components, which
    // must be told too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        c->destroyed_ = true;  // also those made by an OnDestroy before it
        if (c->destroyNotified_) continue;
        c->destroyNotified_ = true;
        c->OnDestroy();
    }
    // Routine frames go before the objects, as their locals may still refer to them when
    // destructed.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    components_.clear();
    roots_.clear();
    // Left alone if another world has become current in the meantime.
    if (g_current == this) g_current = previous_;
}

// For code that cannot work without a world: it aborts where CurrentOrNull would return null.
World& World::Current() {
    if (!g_current) {
        std::fprintf(stderr, "crease: internal error: no world\n");
        std::abort();
    }
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

// --- objects -----------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    raw->activeInHierarchy_ = raw->ActiveByParent();
    return raw;
}

GameObject* World::CreateTemplate(std::string name) {
    return CreateObject(std::move(name), templateRoot_);
}

void World::Register(Component* c) {
    components_.push_back(c);
}

// Copies objects and components depth first and records each original and its copy in the map. The
// copies are not yet registered and their references still point at the originals; Instantiate
// finishes both.
GameObject* World::CloneTree(const GameObject& original, GameObject* parent, RefMap& map,
                             std::vector<Component*>& created) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, original.name));
    GameObject* copy = obj.get();
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.localPosition = original.transform_.localPosition;
    copy->transform_.localEulerAngles = original.transform_.localEulerAngles;
    copy->transform_.localScale = original.transform_.localScale;
    copy->parent_ = parent;
    map[&original] = copy;
    for (auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->CloneComponent();
        cc->gameObject_ = copy;
        map[c.get()] = cc.get();
        created.push_back(cc.get());
        copy->components_.push_back(std::move(cc));
    }
    for (auto& child : original.children_) CloneTree(*child, copy, map, created);
    // Joins its parent only when whole: a copy may be placed inside its own
    // original, which must not grow while it is being copied.
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    RefMap map;
    std::vector<Component*> created;
    GameObject* copy = CloneTree(original, parent, map, created);
    // Needs the complete map, since a component may refer to an object cloned after it. It also
    // comes before activation, so that lifecycle code finds references to the copies.
    for (Component* c : created) c->RemapRefs(map);
    for (Component* c : created) Register(c);
    copy->PropagateActivation();
    return copy;
}

// Null, an object already marked and the template holder are ignored. Nothing is freed here, so
// pointers to the object hold until RemoveDestroyed runs in EndFrame.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_ || object == templateRoot_) return;
    struct Marker {
        static void Mark(GameObject& o) {
            o.destroyed_ = true;
            for (auto& c : o.components_) c->destroyed_ = true;
            for (auto& ch : o.children_) Mark(*ch);
        }
    };
    Marker::Mark(*object);
    hasDestroyed_ = true;
}

void World::KeepOnSceneLoad(GameObject* object) {
    // The flag goes on the topmost ancestor because DestroySceneObjects tests roots, not the
    // objects deeper in a scene tree.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    root->keepOnSceneLoad_ = true;
}

void World::DestroySceneObjects() {
    for (auto& r : roots_)
        if (!r->keepOnSceneLoad_) Destroy(r.get());
    // The holder itself is kept, so its templates are checked one by one.
    for (auto& t : templateRoot_->children_)
        if (!t->keepOnSceneLoad_) Destroy(t.get());
}

// For "menu/panel/title" the head "menu" is matched against the roots and "panel/title" is
// searched below. Root names may repeat: when the rest is not found under one match, the next is
// tried.
GameObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != head) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->FindDescendant(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Camera* World::mainCamera() const {
    for (Component* c : components_)
        if (!c->destroyed_ && c->isActiveAndEnabled())
            if (auto* cam = dynamic_cast<Camera*>(c)) return cam;
    return nullptr;
}

// --- the frame ---------------------------------------------------------------

void World::BeginFrame(float unscaledDeltaTime) {
    // Awaiters and other users of Current must reach this world while its frame runs, even if
    // another was created since.
    g_current = this;
    time.unscaledDeltaTime = unscaledDeltaTime;
    // At a time scale of 0.5, a 0.016 s frame advances game time by 0.008 s; unscaled time still
    // gains 0.016.
    time.deltaTime = unscaledDeltaTime * time.timeScale;
    time.unscaledTime += unscaledDeltaTime;
    time.time += time.deltaTime;
    // A compare-and-swap loop: libc++ 13 (the browser build's) has no
    // fetch_add for a floating-point atomic.
    double clock = g_engineClock.load();
    // On failure the exchange reloads clock with the present value, so the next try adds to the
    // newest sum.
    while (!g_engineClock.compare_exchange_weak(clock, clock + unscaledDeltaTime)) {
    }
}

// Starts come before Updates, so a component gets Start and its first Update in the same frame.
// One activated during the Updates has started_ still false and waits for the next frame.
void World::RunUpdateSteps() {
    RunFixedSteps();
    RunStarts();
    ForEachActiveComponent([](Component* c) {
        if (c->started_) c->Update();
    });
    ResumeRoutines(WaitKind::Frame);  // also the timed waits
    RunInvokes();
    const float dt = time.deltaTime;
    ForEachActiveComponent([dt](Component* c) {
        if (c->started_) c->TweenUpdate(dt);
    });
}

void World::RunGUI() {
    ForEachActiveComponent([](Component* c) {
        if (c->started_) c->OnGUI();
    });
}

// The count rises last, so a wait begun anywhere in this frame, even in an OnDestroy, carries this
// frame's number and a Frame or Seconds wait cannot end before the next.
void World::EndFrame() {
    ResumeRoutines(WaitKind::EndOfFrame);
    RemoveDestroyed();
    ++time.frameCount;
}

// Turns a varying frame time into whole fixed steps and carries the rest over. With a step of
// 0.02, a frame of 0.05 runs two steps and leaves about 0.01. Runs before RunStarts, so a
// component gets no FixedUpdate until a frame after its Start.
void World::RunFixedSteps() {
    fixedAccumulator_ += time.deltaTime;
    const float saved = time.deltaTime;
    // The small tolerance keeps rounding error from delaying a step that is due.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-9) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        time.inFixedStep = true;
        // Code that reads deltaTime inside FixedUpdate gets the step's length; the frame's own
        // value is restored after the loop.
        time.deltaTime = Time::kFixedDeltaTime;
        ForEachActiveComponent([](Component* c) {
            if (c->started_) c->FixedUpdate();
        });
        time.inFixedStep = false;
    }
    time.deltaTime = saved;
}

void World::RunStarts() {
    ForEachActiveComponent([](Component* c) {
        if (c->awoken_ && !c->started_) {
            // Set before the call, so that Start cannot run twice.
            c->started_ = true;
            c->Start();
        }
    });
}

// --- routines and delayed calls ---------------------------------------------

void World::AddRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    routines_.push_back({Ref<Component>(owner), h});
    const size_t index = routines_.size() - 1;
    // Looked up by index again after this call, because the routine may add others and make the
    // vector reallocate.
    Resume(routines_[index]);
    if (routines_[index].handle && routines_[index].handle.done()) {
        routines_[index].handle.destroy();
        routines_[index].handle = {};
    }
}

void World::Resume(RunningRoutine& r) {
    Routine::Handle h = r.handle;
    // None means "running now": StopRoutines relies on it to spare the frame being executed. The
    // next awaiter overwrites it.
    h.promise().wait = WaitKind::None;
    h.resume();  // may push to routines_: r must not be used afterwards
}

void World::ResumeRoutines(WaitKind phase) {
    // A routine may stop others (or start new ones) while this pass runs:
    // stopped ones are only emptied here, and the list is compacted after it.
    ++routinePasses_;
    // Routines added during the pass lie beyond n; AddRoutine has already run them to their first
    // wait.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Routine::Handle h = routines_[i].handle;
        if (!h || h.done()) continue;
        Component* owner = routines_[i].owner.get();
        // Routines of destroyed owners are not resumed; RemoveDestroyed frees their frames.
        if (!owner || owner->destroyed_) continue;
        auto& p = h.promise();
        bool due = false;
        if (phase == WaitKind::EndOfFrame) {
            due = p.wait == WaitKind::EndOfFrame;
        } else if (p.wait == WaitKind::Frame) {
            // A wait begun in frame 7 ends in frame 8 at the earliest. Without the frame test, a
            // routine started in an Update would be resumed by this pass of the same frame.
            due = p.waitedInFrame < time.frameCount;
        } else if (p.wait == WaitKind::Seconds) {
            // The frame test holds here too, so a wait of zero seconds still lasts until the next
            // frame.
            due = p.waitedInFrame < time.frameCount && time.time >= p.resumeAt;
        }
        if (!due) continue;
        Resume(routines_[i]);
        if (routines_[i].handle.done()) {
            routines_[i].handle.destroy();
            routines_[i].handle = {};
        }
    }
    // Only the outermost pass compacts the list, as erasing entries would shift the indexes of a
    // pass still running around it.
    if (--routinePasses_ == 0)
        std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

World::Wake World::NextWake() const {
    Wake wake;
    // Stands for "nothing is due" and matches the default of dueInSeconds.
    double due = 1e300;
    for (const RunningRoutine& r : routines_) {
        if (!r.handle || r.handle.done()) continue;
        const Component* owner = r.owner.get();
        if (!owner || owner->destroyed_) continue;
        const auto& p = r.handle.promise();
        if (p.wait == WaitKind::Frame) wake.nextFrame = true;
        // The end of a frame is reached only by running one, so this asks for the next frame as
        // well.
        if (p.wait == WaitKind::EndOfFrame) wake.endOfFrame = wake.nextFrame = true;
        if (p.wait == WaitKind::Seconds) due = std::min(due, p.resumeAt);
    }
    for (const PendingInvoke& p : invokes_) {
        const Component* owner = p.owner.get();
        if (owner && !owner->destroyed_) due = std::min(due, p.dueAt);
    }
    if (due < 1e300) {
        // Game time runs at the time scale; a stopped clock never brings it nearer.
        if (time.timeScale > 0.0f)
            wake.dueInSeconds = std::max(0.0, (due - time.time) / time.timeScale);
    }
    return wake;
}

void World::StopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r.handle && r.owner.get() == owner) {
            // A routine stopping itself must not destroy its own frame while running.
            if (r.handle.promise().wait == WaitKind::None) continue;
            r.handle.destroy();
            r.handle = {};
        }
    // During a pass the emptied entries stay, and the pass removes them when it ends.
    if (routinePasses_ == 0)
        std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// The method is kept by name and looked up when the call is due. The delay is in game time, and
// the frame number keeps even a zero delay from firing in the frame that scheduled it.
void World::ScheduleInvoke(Component* owner, std::string method, float delay) {
    invokes_.push_back(
        {Ref<Component>(owner), std::move(method), time.time + delay, time.frameCount});
}

void World::CancelInvokes(const Component* owner) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.owner.get() == owner; });
}

// Due calls are moved out before any is made, because a called method may schedule or cancel
// others and so change invokes_. Calls whose owner is gone are dropped on the way.
void World::RunInvokes() {
    std::vector<PendingInvoke> due;
    std::erase_if(invokes_, [&](PendingInvoke& p) {
        Component* c = p.owner.get();
        if (!c || c->destroyed_) return true;
        if (p.frame < time.frameCount && time.time >= p.dueAt - 1e-9) {
            due.push_back(std::move(p));
            return true;
        }
        return false;
    });
    for (auto& p : due) {
        Component* c = p.owner.get();
        // Checked again, since an earlier call in this batch may have destroyed the owner.
        if (!c || c->destroyed_) continue;
        if (!c->InvokeByName(p.method))
            Log::Error(std::string("no operation named \"") + p.method + "\" on " + c->TypeName());
    }
}

// --- removal at the end of the frame ----------------------------------------

void World::RemoveDestroyed() {
    if (!hasDestroyed_) return;
    // An OnDestroy may destroy other objects (or make new ones): everyone
    // marked hears of it once, until a round marks no one new.
    for (bool told = true; told;) {
        told = false;
        // Cleared before the handlers run, so that a Destroy made by one of them sets it again.
        hasDestroyed_ = false;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c->destroyed_ || c->destroyNotified_) continue;
            c->destroyNotified_ = true;
            c->OnDestroy();
            told = true;
        }
    }
    // From here on, everything that refers to the marked components is dropped before Prune frees
    // them: routines, delayed calls, then the plain pointers in components_.
    for (auto& r : routines_) {
        Component* owner = r.owner.get();
        if (r.handle && (!owner || owner->destroyed_)) {
            r.handle.destroy();
            r.handle = {};
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
    std::erase_if(invokes_, [](const PendingInvoke& p) {
        return !p.owner.get() || p.owner.get()->destroyed_;
    });
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    struct Remover {
        static void Prune(std::vector<std::unique_ptr<GameObject>>& list) {
            // Erasing an object frees its whole subtree with it, so the recursion visits only
            // survivors, which may still have marked children.
            std::erase_if(list, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
            for (auto& o : list) Prune(o->children_);
        }
    };
    Remover::Prune(roots_);
}

// --- awaiters ----------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
    World& w = World::Current();
    h.promise().wait = WaitKind::Seconds;
    // A point in game time, so the wait stretches when the time scale drops and stands still at
    // zero.
    h.promise().resumeAt = w.time.time + seconds;
    h.promise().waitedInFrame = w.time.frameCount;
}

void WaitFrame::await_suspend(Routine::Handle h) const {
    World& w = World::Current();
    h.promise().wait = WaitKind::Frame;
    h.promise().waitedInFrame = w.time.frameCount;
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    World& w = World::Current();
    // ResumeRoutines makes no frame test for this kind: a wait begun in an Update ends in the same
    // frame's EndFrame.
    h.promise().wait = WaitKind::EndOfFrame;
    h.promise().waitedInFrame = w.time.frameCount;
}

}  // namespace engine
