// The single long-lived controller of play: level definitions, the sheet of
// the level being played, progression, camera, music and sound effects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/background_task.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "engine/object.h"
#include "rules/level_screens.h"
#include "rules/progression.h"
#include "sheet/control_type.h"
#include "sheet/sheet_events.h"

namespace crease {

using engine::Ref;

class Slice169;
class ImageProperties;
// Screens the controller holds only for the app (the state dump, the start
// of a level given on the command line); it tells them through `screens`.
class InGameUI;
class TutorialController;

class Game : public engine::Component {
    CREASE_COMPONENT(Game, engine::Component, TutorialController, mainCam, InGameUI, images,
                     mapTemplate, playingMap, SFx, Sound)
  public:
    static Game* Instance();
    // The sheet's events as sounds and analytics.
    static void HearSheet(SheetEvent event);

    Ref<crease::TutorialController> TutorialController;
    Ref<engine::Camera> mainCam;
    Ref<crease::InGameUI> InGameUI;
    std::vector<Ref<ImageProperties>> images;  // level n at index n - 1
    Ref<Slice169> mapTemplate;
    Ref<Slice169> playingMap;
    Ref<engine::AudioSource> SFx;    // effects: the source on the controller's own object
    Ref<engine::AudioSource> Sound;  // music
    engine::AudioClipPtr sfx_button, sfx_correct, sfx_hint, sfx_slice, sfx_movePaper, sfx_win;
    engine::AudioClipPtr sfx_refused;  // a press that moves nothing
    engine::AudioClipPtr sound_ingame, sound_menu;
    bool isTutorial = false;  // no rule reads it
    // The level on screen, or the one last played. Written by StartLevel;
    // tests set it to stage a level.
    int currentMap = 1;
    crease::Control_Type control_Type = crease::Control_Type::Slice;
    engine::AnimationCurve curveOfShowPart;
    // Told what happens at the turns of play; none: nothing is shown.
    std::shared_ptr<LevelScreens> screens;
    // Told at the frame a puzzle made from a picture (numbered past the pack)
    // is won, in place of storing any progress.
    std::function<void()> madePuzzleWon;
    // Saves the made puzzle being played as one picture file for a friend;
    // none: it cannot be shared (a pack level, the daily puzzle).
    struct SharedFile {
        std::string path;   // where it was saved
        std::string error;  // why it was not, for the log
    };
    // Whether level `n` (a made or kept puzzle) can be shared, and sharing it.
    std::function<bool(int n)> sharesLevel;
    std::function<SharedFile(int n)> shareMadePuzzle;
    // The kept puzzles' levels, numbered after the pack's: the level
    // select's chapter of the player's own puzzles.
    struct KeptLevel {
        int level = 0;
        int id = 0;  // the kept puzzle's id
    };
    std::vector<KeptLevel> keptLevels;
    // Deletes the kept puzzle of level `n`, its file and its keys; its tile
    // goes from the level select.
    std::function<bool(int n)> deleteKeptPuzzle;
    // Told at the win of level `n` past the pack (a made or kept puzzle).
    std::function<void(int n)> keptPuzzleWon;

    void Awake() override;  // the creation step
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // 19.224 up to 16:9; taller screens keep the visible width.
    static float OrthographicSizeFor(int screenWidth, int screenHeight);
    std::string CurrentMapToString() const;
    // The one way into a level: level `n` becomes current and starts. In a
    // window a person watches, a level whose pictures are still being made
    // on a worker starts on the first frame they are ready (its HUD shows
    // meanwhile) instead of stalling this frame.
    void StartLevel(int n);
    // Level `n` becomes current and its HUD opens; LoadMap starts it (a start
    // that waits for the level's pictures).
    void OpenLevel(int n);
    // (Re)starts the current level; one whose pictures have not arrived
    // starts when they do, the HUD saying it is loading meanwhile.
    void LoadMap();
    // The level opened waits for its pictures to arrive.
    bool AwaitingPictures() const { return static_cast<bool>(awaiting_); }
    // What the player has reached, as stored.
    Progression progression() const;
    // The same for a game of `levelCount` levels, before any game is built.
    static Progression StoredProgression(int levelCount);
    // Stores `change` in one batch.
    static void Store(const ProgressChange& change);
    void Replay();
    // The level on screen is won: its progress is stored at once, in one
    // batch (a crash or a closed tab during the celebration keeps it).
    void LevelWon();
    // The celebration of the win ended: the completion screen opens.
    void LevelCompleted();
    void DestroyMap();
    void ShowHint();
    // True from the moment the level on screen is won until the sheet goes:
    // the celebration that ends in the completion screen. (In tap mode the
    // automatic fold comes first and is not a win yet: a cut end dragged
    // meanwhile can stop it short, and then a replay is the way out.)
    bool IsLevelOnScreenWon() const;

    void PlayFXButton();
    void PlayFXCorrect();
    void PlayFXHint();
    void PlayFXSlice();
    void PlayFXMovePaper();
    void PlayFXWin();
    void PlayFXRefused();
    void PlaySoundInGame();
    void PlaySoundMenu();
    void OnOffSound();

    // Starts making a level's pictures off the main loop for a start that is
    // likely soon (a pressed tile); one level at a time: one that was under
    // way for another start is let go.
    void PrepareLevelAhead(ImageProperties* def);

  private:
    // While a won level celebrates, the level that comes next is made off the
    // main loop, so that the next button starts it without a stall.
    void PrepareNextLevelInBackground();
    Ref<Slice169> preparedAfter_;  // the won sheet whose next level is under way
    Ref<Slice169> winStored_;      // the won sheet whose progress is stored
    // Makes both off the main loop (the second may be none); levels under
    // way for another start are let go.
    void PrepareLevelsAhead(ImageProperties* first, ImageProperties* second);
    Ref<ImageProperties> awaiting_;         // the level opened, its pictures not here yet
    void StopAwaiting();
    Ref<ImageProperties> ahead_;            // the level being made ahead
    Ref<ImageProperties> aheadAfterOffer_;  // the level after an offered one, if any
    // Pictures let go while still being made: kept until their worker ends,
    // so that nobody waits for it.
    std::vector<std::shared_ptr<engine::BackgroundWork>> abandoned_;
    Ref<ImageProperties> startWhenReady_;  // a started level waiting for its pictures

    void PlayFX(const engine::AudioClipPtr& clip);
    void PlayMusic(const engine::AudioClipPtr& clip);
};

}  // namespace crease
