// Makes a puzzle from one of the player's pictures, or the day's puzzle, on
// a worker, then plays it as any level is played: the loading caption shows
// while it is made, so no frame waits for it (frames that must replay the
// same everywhere wait for it instead). A picture that cannot be used is told
// in one line on screen and in the log, and nothing is kept of it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/level_picture.h"
#include "content/made_puzzle.h"
#include "engine/background_task.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/label.h"

namespace crease {

class ImageProperties;

class PuzzleMaker : public engine::Component {
    CREASE_COMPONENT(PuzzleMaker, engine::Component, panel, label)
  public:
    static PuzzleMaker* instance;

    engine::Ref<engine::GameObject> panel;  // the caption's card, shown while a puzzle is made
    engine::Ref<engine::ui::Label> label;
    std::string assetDir;  // the pack, whose pictures the day's puzzle is made from
    content::SheetSize sheet;
    int pictureWidth = 540;
    // Keeps a made puzzle (not the daily one) numbered `number`; the level to
    // play it at: `number`, or the level of its tile when it was kept before.
    std::function<int(const content::MadePuzzle& made, int number)> keepMade;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Both return false while another puzzle is being made. `refused` is
    // called when the picture yields no puzzle (the screen that asked opens
    // again).
    bool MakeFromPicture(const std::string& path, generator::Difficulty difficulty,
                         std::function<void()> refused);
    bool MakeDaily(int day, std::function<void()> refused);

    bool making() const { return task_ != nullptr; }
    // The line the player was last told of a refused picture (none: "").
    content::PictureRefusal lastRefusal() const { return lastRefusal_; }
    const std::string& captionText() const;

  private:
    void Begin(std::function<content::MadePuzzle()> work, int dailyDay,
               std::function<void()> refused);
    void Finish(content::MadePuzzle made);
    void ShowCaption(bool shown);

    std::shared_ptr<engine::BackgroundTask<content::MadePuzzle>> task_;
    int dailyDay_ = -1;  // the puzzle being made is this day's
    std::function<void()> refused_;
    float timer_ = 0;
    content::PictureRefusal lastRefusal_ = content::PictureRefusal::None;
    // Made, and its pictures being composed before it starts.
    engine::Ref<ImageProperties> waiting_;
    int waitingLevel_ = 0;
};

// The interface row that tells the player why a picture was refused.
int RefusalRow(content::PictureRefusal why);

}  // namespace crease
