/*
 * Runs one puzzle request at a time: a job goes to a background task, Update polls it each frame,
 * and Finish turns the result into a level in the game's image list and opens it. A second wait
 * follows while that level's pictures are composed, and only then is the map loaded. The task
 * pointer doubles as the busy flag for new requests. When frames are replayed, both waits are
 * skipped, so the outcome does not depend on how fast the worker is.
 */
#include "menus/puzzle_maker.h"

#include <algorithm>

#include "content/daily_puzzle.h"
#include "content/level_pack.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "localisation/phrase_table.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "save/daily_record.h"
#include "screens/in_game_ui.h"
#include "screens/loading_caption.h"
#include "screens/video_notice.h"

namespace crease {

PuzzleMaker* PuzzleMaker::instance = nullptr;

int RefusalRow(content::PictureRefusal why) {
    using enum content::PictureRefusal;
    switch (why) {
        case TooSmall:
            return kUiRowPictureTooSmall;
        case TooPlain:
            return kUiRowPictureTooPlain;
        case Unsupported:
            return kUiRowPictureUnsupported;
        case TooBig:
            return kUiRowPictureTooBig;
        case None:
        case Unreadable:
        case Damaged:
            break;
    }
    // Unreadable and Damaged share this row, and so does any value the switch does not name.
    return kUiRowPictureDamaged;
}

void PuzzleMaker::Awake() {
    instance = this;
}

void PuzzleMaker::OnDestroy() {
    // Another maker may have registered itself since; destroying this one must not unregister it.
    if (instance == this) instance = nullptr;
}

bool PuzzleMaker::MakeFromPicture(const std::string& path, generator::Difficulty difficulty,
                                  std::function<void()> refused) {
    // Busy covers only the making itself. A request that comes while the last puzzle's pictures
    // are being composed is accepted, and `refused` is not called when this returns false.
    if (making()) return false;
    engine::Log::Info("making a puzzle (" + std::string(generator::DifficultyName(difficulty)) +
                      ") from " + path);
    Begin([path, difficulty] { return content::MakePuzzleFromFile(path, difficulty); }, -1,
          std::move(refused));
    return true;
}

bool PuzzleMaker::MakeDaily(int day, std::function<void()> refused) {
    if (making()) return false;
    engine::Log::Info("making the daily puzzle of day " + std::to_string(day));
    // The job holds its own copies of the directory and the day, so it never reads this component
    // from the worker. An unreadable pack comes back as a refused puzzle and takes the same path
    // through Finish as a bad picture.
    Begin(
        [dir = assetDir, day]() -> content::MadePuzzle {
            const content::LoadResult pack = content::LoadLevelPack(dir + "/levels.json", 0);
            if (!pack.ok()) {
                content::MadePuzzle none;
                none.why = content::PictureRefusal::Unreadable;
                none.refusal = "The daily puzzle cannot be made: the level pack cannot be read.";
                return none;
            }
            return content::MakeDailyPuzzle(*pack.pack, dir + "/pictures", day);
        },
        day, std::move(refused));
    return true;
}

void PuzzleMaker::Begin(std::function<content::MadePuzzle()> work, int dailyDay,
                        std::function<void()> refused) {
    dailyDay_ = dailyDay;
    refused_ = std::move(refused);
    timer_ = 0;
    lastRefusal_ = content::PictureRefusal::None;
    // Gives up the start of an earlier level still waiting for its pictures, so it cannot open
    // over the new request.
    waiting_ = nullptr;
    task_ = std::make_shared<engine::BackgroundTask<content::MadePuzzle>>(std::move(work));
    ShowCaption(true);
}

const std::string& PuzzleMaker::captionText() const {
    static const std::string kNone;
    const engine::ui::Label* l = label.get();
    return l && panel && panel->activeSelf() ? l->text : kNone;
}

void PuzzleMaker::ShowCaption(bool shown) {
    if (auto* p = panel.get()) p->SetActive(shown);
    if (!shown) return;
    if (auto* l = label.get()) {
        const LanguageController* lc = LanguageController::instance;
        const std::string row = lc ? lc->GetText(Type_Of_Text::ui, kUiRowLoading) : "";
        l->text = LoadingCaption(row, timer_);
    }
}

void PuzzleMaker::Update() {
    if (task_) {
        // Ten units a second: after half a second the caption is drawn for 5.
        timer_ += world().time.deltaTime * 10.0f;
        ShowCaption(true);
        // Frames that must come out the same everywhere take the puzzle on
        // the frame after it was asked for, however fast the worker is.
        const auto* scenes = engine::SceneManager::Current();
        const bool replayed = !scenes || scenes->framesReplayed();
        if (!replayed && !task_->ready()) return;
        // Emptied before Finish runs, so making() is already false if the refusal callback asks
        // for another puzzle.
        std::shared_ptr<engine::BackgroundTask<content::MadePuzzle>> task = std::move(task_);
        Finish(task->Take());
        return;
    }
    ImageProperties* def = waiting_.get();
    if (!def) return;
    if (def->picturesPending() && !def->picturesInBackground->ready()) return;
    // Cleared before the checks below, so a level the player has left is dropped, not tried again
    // each frame.
    waiting_ = nullptr;
    ShowCaption(false);
    // Only if the player is still waiting for it on the HUD.
    Game* game = Game::Instance();
    if (!game || game->currentMap != waitingLevel_ || game->playingMap) return;
    const auto* hud = game->InGameUI.get();
    if (hud && hud->Panel && hud->Panel->activeInHierarchy()) game->LoadMap();
}

void PuzzleMaker::Finish(content::MadePuzzle made) {
    Game* game = Game::Instance();
    if (!made.level || !game) {
        ShowCaption(false);
        // A puzzle made with no game to play it in is reported as Damaged.
        lastRefusal_ = made.level ? content::PictureRefusal::Damaged : made.why;
        engine::Log::Error(made.refusal.empty() ? "no game to play the puzzle in" : made.refusal);
        VideoNotice::Show(RefusalRow(lastRefusal_));
        // Moved out before the call, because the callback may start a new request that stores its
        // own `refused_`.
        if (auto back = std::move(refused_)) back();
        return;
    }
    // One made puzzle at a time: it takes the place after the pack's levels
    // and the kept puzzles (a made puzzle that was kept stays among them).
    int number = game->progression().levelCount() + 1;
    // Levels count from 1 and sit at index number - 1. With 60 pack levels and kept ones at 61 and
    // 62, the new puzzle is 63.
    for (const Game::KeptLevel& k : game->keptLevels) number = std::max(number, k.level + 1);
    // Drops the previous made puzzle, so that the push below lands at index number - 1.
    while (static_cast<int>(game->images.size()) >= number) {
        if (ImageProperties* old = game->images.back().get()) world().Destroy(&old->gameObject());
        game->images.pop_back();
    }
    engine::Log::Info(std::string(made.shared ? "shared puzzle: " : "made puzzle: ") +
                      generator::DifficultyName(made.difficulty) + ", seed " + std::to_string(made.seed));
    if (!made.plainPictureNote.empty()) engine::Log::Info(made.plainPictureNote);
    const int kept = dailyDay_ < 0 && keepMade ? keepMade(made, number) : number;
    ImageProperties* def = nullptr;
    // A different number means the puzzle is already among the kept ones: its existing definition
    // is used and nothing is added.
    if (kept != number) {
        number = kept;  // kept before: played at its tile's level
        def = game->images[static_cast<std::size_t>(number - 1)].get();
    } else {
        def = content::BuildMadePuzzleDefinition(world(), made, sheet, number, pictureWidth);
        game->images.push_back(def);
    }
    // Otherwise a win here would still run the callback of an earlier daily puzzle.
    game->madePuzzleWon = nullptr;
    if (const int day = dailyDay_; day >= 0) {
        engine::Log::Info("daily puzzle: day " + std::to_string(day) + ", picture of " + made.source);
        game->madePuzzleWon = [day] {
            const save::DailyRecord r = save::DailyPuzzleRecord::Won(day);
            engine::Log::Info("daily puzzle won: streak " + std::to_string(r.streak) +
                              ", days played " + std::to_string(r.daysPlayed));
        };
    }
    game->OpenLevel(number);  // the HUD opens before the level
    const auto* scenes = engine::SceneManager::Current();
    if (!scenes || scenes->framesReplayed()) {
        ShowCaption(false);
        game->LoadMap();
        return;
    }
    // Its pictures are composed on a worker too; the caption stays meanwhile.
    game->PrepareLevelAhead(def);
    // Update starts the level once its pictures are ready, provided this number is still the
    // current map.
    waiting_ = engine::Ref<ImageProperties>(def);
    waitingLevel_ = number;
}

}  // namespace crease
