// What the screens over a level are told by the game controller. The
// controller decides the turns of play and says what happened; the screens
// (wired by the app when it builds the scene) decide what that looks like.
#pragma once

namespace crease {

class Slice169;

class LevelScreens {
  public:
    virtual ~LevelScreens() = default;

    // Level `n` is about to start (it is current already): the HUD opens
    // over it.
    virtual void LevelStarting(int n) = 0;
    // A level started while the tutorial is not yet done: the tutorial
    // teaches on `sheet`, in place of the level's number.
    virtual void TutorialStarted(Slice169& sheet) = 0;
    // Level 2 started: it asks for its hint at once, as the hint button does
    // (the video for it counts as watched from the first start).
    virtual void HintWanted() = 0;
    // The tutorial's level was won: the tutorial is done for good.
    virtual void TutorialFinished() = 0;
    // The level on screen was won and its progress stored.
    virtual void LevelCompleted() = 0;
    // The level on screen was taken away (back to the level select).
    virtual void LevelLeft() = 0;
    // The level opened waits for its pictures to arrive (true) or has
    // stopped waiting (false: it starts, or it was left).
    virtual void PicturesAwaited(bool waiting) = 0;
};

}  // namespace crease
