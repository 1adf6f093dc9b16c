// The authored scenes of the game.
#pragma once

namespace engine {
class SceneManager;
}

namespace app {

// Registers every scene in build order; the first one is loaded at start.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace app
