// Scenes: named builders of objects, loaded at once or asynchronously.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class World;

// Progress of an asynchronous load, read once per frame on the main loop.
struct AsyncOperation {
    std::atomic<float> progress{0.0f};
    std::atomic<bool> isDone{false};
};

struct SceneDefinition {
    std::string name;
    // Work that touches no engine state (pictures, fonts); runs on a worker
    // thread during an asynchronous load and reports progress 0..1.
    std::function<void(std::atomic<float>& progress)> prepare;
    // Creates the scene's objects, on the main loop.
    std::function<void(World&)> build;
    // Runs on the main loop just before `prepare` starts: reads what the
    // preparation needs from engine or game state.
    std::function<void()> beforePrepare = {};
};

class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();

    static SceneManager* Current();

    // Build index = order of registration.
    void Register(SceneDefinition scene);
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Starts a scene's preparation ahead of its load (while a loading screen
    // waits): LoadSceneAsync or LoadScene of that scene then takes it over
    // and waits only for what is left of it.
    bool PrepareSceneAsync(const std::string& name);
    // Finishes an asynchronous load whose preparation is done; call once per frame.
    void Update();
    // Under a fixed clock (headless runs, input scripts) a frame takes no real
    // time, so how many frames a load spans would depend on the machine: then
    // Update() waits for the preparation instead, and a load always ends on
    // the frame after it began.
    void SetFinishLoadsOnFixedFrames(bool wait) { waitForPreparation_ = wait; }
    // Frames that must come out the same wherever they run (a script or a
    // fixed clock drives them): work that could go on off the main loop
    // while frames are shown is waited for instead.
    void SetFramesReplayed(bool replayed) { framesReplayed_ = replayed; }
    bool framesReplayed() const { return framesReplayed_; }
    const std::string& activeScene() const { return active_; }

  private:
    const SceneDefinition* FindScene(const std::string& name) const;
    void Build(const SceneDefinition& scene);
    // Starts `scene`'s preparation unless it is already under way.
    void StartPreparation(const SceneDefinition* scene);
    void DropPending();

    World& world_;
    std::vector<SceneDefinition> scenes_;
    std::string active_;
    bool waitForPreparation_ = false;
    bool framesReplayed_ = true;
    struct Pending {
        const SceneDefinition* scene = nullptr;
        std::shared_ptr<AsyncOperation> op;  // null while only prepared ahead
        std::shared_ptr<std::atomic<float>> prepProgress;
        std::shared_ptr<std::atomic<bool>> prepDone;
        std::thread worker;
    };
    std::unique_ptr<Pending> pending_;
};

}  // namespace engine
