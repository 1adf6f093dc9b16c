// The game's sounds, synthesized at start-up: seven short effects and two
// looping music pieces. Deterministic: the same samples on every run.
#pragma once

#include "engine/audio.h"

namespace crease::content {

struct GameSounds {
    engine::AudioClipPtr button, correct, hint, slice, movePaper, win;
    engine::AudioClipPtr refused;  // a press that moves nothing
    engine::AudioClipPtr ingame, menu;  // loops of about 30 and 24 seconds
};

GameSounds SynthesizeGameSounds();
// The same sounds, made once per process and shared.
const GameSounds& SharedGameSounds();

}  // namespace crease::content
