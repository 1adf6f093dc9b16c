/*
 * Replaces the world's scene objects with those of a named scene, either in one blocking call or
 * over several frames. An asynchronous load runs beforePrepare on the calling thread, hands
 * prepare to a worker and stays in pending_ until Update() joins the worker and builds. At most
 * one preparation is held; one started ahead has no operation attached, so Update() leaves it
 * alone until a load claims it.
 */
#include "engine/scene.h"

#include "engine/log.h"
#include "engine/thread_start.h"
#include "engine/world.h"

namespace engine {
namespace {
SceneManager* g_manager = nullptr;
}

SceneManager* SceneManager::Current() {
    return g_manager;
}

SceneManager::~SceneManager() {
    // Destroying a joinable std::thread terminates the program, so the worker is joined before
    // pending_ goes.
    if (pending_ && pending_->worker.joinable()) pending_->worker.join();
    if (g_manager == this) g_manager = nullptr;
}

// Call while nothing is pending: pending_ points into scenes_, and growing the vector can move its
// elements.
void SceneManager::Register(SceneDefinition scene) {
    g_manager = this;
    scenes_.push_back(std::move(scene));
}

const SceneDefinition* SceneManager::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

void SceneManager::Build(const SceneDefinition& scene) {
    world_.DestroySceneObjects();
    active_ = scene.name;
    if (scene.build) scene.build(world_);
}

void SceneManager::DropPending() {
    if (!pending_) return;
    if (pending_->worker.joinable()) pending_->worker.join();
    pending_.reset();
}

bool SceneManager::LoadScene(const std::string& name) {
    const SceneDefinition* scene = FindScene(name);
    if (!scene) {
        Log::Error("no scene named \"" + name + "\"");
        return false;
    }
    // Pointers are enough to compare scenes, as both point into scenes_.
    if (pending_ && pending_->scene == scene && !pending_->op) {
        DropPending();  // prepared ahead: what is left of it is waited for
    } else {
        if (scene->beforePrepare) scene->beforePrepare();
        if (scene->prepare) {
            std::atomic<float> progress{0};
            scene->prepare(progress);
        }
    }
    Build(*scene);
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        Log::Error("no scene at build index " + std::to_string(buildIndex));
        return false;
    }
    return LoadScene(scenes_[static_cast<size_t>(buildIndex)].name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    const SceneDefinition* scene = FindScene(name);
    if (!scene) {
        Log::Error("no scene named \"" + name + "\"");
        return op;  // never done, as a stalled load
    }
    // A preparation of this scene that no load has claimed is kept, and StartPreparation then
    // returns at once.
    if (pending_ && (pending_->scene != scene || pending_->op)) DropPending();
    StartPreparation(scene);
    pending_->op = op;
    return op;
}

bool SceneManager::PrepareSceneAsync(const std::string& name) {
    const SceneDefinition* scene = FindScene(name);
    if (!scene) {
        Log::Error("no scene named \"" + name + "\"");
        return false;
    }
    StartPreparation(scene);
    return true;
}

void SceneManager::StartPreparation(const SceneDefinition* scene) {
    if (pending_ && pending_->scene == scene) return;
    DropPending();
    pending_ = std::make_unique<Pending>();
    pending_->scene = scene;
    if (scene->beforePrepare) scene->beforePrepare();
    pending_->prepProgress = std::make_shared<std::atomic<float>>(0.0f);
    pending_->prepDone = std::make_shared<std::atomic<bool>>(false);
    // The worker's lambda holds its own copies, so it reads neither pending_ nor the scene
    // definition.
    auto progress = pending_->prepProgress;
    auto done = pending_->prepDone;
    auto prepare = scene->prepare;
    pending_->worker = StartOrRunHere(
        [prepare, progress, done] {
            if (prepare) prepare(*progress);
            done->store(true);
        },
        "a scene's preparation");
}

void SceneManager::Update() {
    if (!pending_ || !pending_->op) return;
    // The last tenth of the bar is the build on the main loop.
    pending_->op->progress.store(0.9f * pending_->prepProgress->load());
    // With waitForPreparation_ set, an unfinished worker is not put off to a later frame: the join
    // below blocks until it ends.
    if (!pending_->prepDone->load() && !waitForPreparation_) return;
    if (pending_->worker.joinable()) pending_->worker.join();
    // Taken out before the reset, so a build that starts another load finds pending_ free and its
    // new entry is not wiped afterwards.
    auto op = pending_->op;
    const SceneDefinition* scene = pending_->scene;
    pending_.reset();
    Build(*scene);
    // Progress goes first, so a reader that sees isDone also sees 1.
    op->progress.store(1.0f);
    op->isDone.store(true);
}

}  // namespace engine
