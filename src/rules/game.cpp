/*
 * Carries a level from being opened to being won: it waits for the pictures, builds the sheet and
 * its answer, stores the win and has the next pictures made ahead. StartLevel and LoadMap either
 * go on at once or leave a mark, startWhenReady_ or awaiting_, which Update follows up frame by
 * frame. Progress is read afresh from DataPlayer into a Progression, whose steps come back as a
 * ProgressChange for Store to write. Awake makes the first Game the instance that sheet events
 * reach, and `screens`, when set, hears of the level's stages.
 */
#include "rules/game.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "rules/first_run.h"
#include "rules/game_events.h"
#include "rules/image_properties.h"
#include "rules/win_check_slice_mode.h"
#include "save/data_player.h"
#include "sheet/sheet_events.h"
#include "sheet/slice169.h"

namespace crease {

using save::DataPlayer;

namespace {
Game* g_instance = nullptr;
}

Game* Game::Instance() {
    return g_instance;
}

void Game::Awake() {
    if (!g_instance) {
        g_instance = this;
        SetSheetListener(HearSheet);
        world().KeepOnSceneLoad(&gameObject());
    } else {
        world().Destroy(&gameObject());  // at the end of the frame; the steps below still run
    }
    SFx = gameObject().GetComponent<engine::AudioSource>();
    world().time.targetFrameRate = 60;
    PlaySoundMenu();
    OnOffSound();
    const DataPlayer::Batch batch;  // the start's writes are saved together
    DataPlayer::UnlockedMap(1);
    DataPlayer::WatchedAdsMap(1);
    DataPlayer::WatchedAdsMap(2);
    RunFirstRunStep();
}

void Game::Start() {
    if (auto* cam = mainCam.get())
        cam->orthographicSize = OrthographicSizeFor(world().screen.width, world().screen.height);
    // Only the pack's levels are special (a made puzzle after them never is).
    const size_t pack = std::min(images.size(), static_cast<size_t>(DataPlayer::NumberOfMap()));
    // Levels count from 1 and `images` from 0, so level i is images[i - 1].
    for (size_t i = 1; i <= pack; ++i)
        if (Progression::IsSpecial(static_cast<int>(i)))
            if (auto* def = images[i - 1].get()) def->isSpecialLevel = true;
}

void Game::OnDestroy() {
    // A second Game destroyed by Awake also comes through here, and must not clear the pointer and
    // listener of the one that stays.
    if (g_instance != this) return;
    g_instance = nullptr;
    SetSheetListener(nullptr);
}

void Game::HearSheet(SheetEvent event) {
    Game* game = Instance();
    switch (event) {
        case SheetEvent::CutStarted:
            if (game) game->PlayFXSlice();
            return;
        case SheetEvent::PaperMoved:
            if (game) game->PlayFXMovePaper();
            return;
        case SheetEvent::NothingMoves:
            if (game) game->PlayFXRefused();
            return;
        case SheetEvent::HandleTaken:
            LogGameEvent("MovePoint");
            return;
    }
}

float Game::OrthographicSizeFor(int screenWidth, int screenHeight) {
    constexpr float kSize = 19.224f;
    constexpr float kTall = 1.7777778f;
    const float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    // Up to 16:9 the size is fixed; taller screens enlarge it in proportion. 1080 x 2400 has a
    // ratio of 2.222, 1.25 times kTall, and gets about 24.03.
    return r <= kTall ? kSize : r / kTall * kSize;
}

std::string Game::CurrentMapToString() const {
    const std::string n = std::to_string(currentMap);
    // Padded to three digits, so level 7 is logged as "level_007" and level 42 as "level_042".
    if (currentMap <= 9) return "00" + n;
    if (currentMap <= 99) return "0" + n;
    return n;
}

void Game::StartLevel(int n) {
    OpenLevel(n);
    ImageProperties* def =
        n >= 1 && n <= static_cast<int>(images.size()) ? images[static_cast<size_t>(n - 1)].get()
                                                        : nullptr;
    const auto* scenes = engine::SceneManager::Current();
    // The start is put off only while the background task is still running and the scene manager
    // does not report replayed frames. In other cases LoadMap is called at once and makes its own
    // check that the pictures have arrived.
    if (def && def->picturesPending() && !def->picturesInBackground->ready() && scenes &&
        !scenes->framesReplayed()) {
        // The sheet now in play stays up meanwhile, as LoadMap is what replaces it.
        startWhenReady_ = Ref<ImageProperties>(def);
        return;
    }
    LoadMap();
}

void Game::OpenLevel(int n) {
    // A level opened later cancels an earlier one still waiting to start.
    startWhenReady_ = nullptr;
    currentMap = n;
    if (screens) screens->LevelStarting(n);
}

Progression Game::progression() const {
    return StoredProgression(static_cast<int>(images.size()));
}

Progression Game::StoredProgression(int levelCount) {
    // Limited by both the pack and the definitions at hand, so levels beyond either are not part
    // of the progression.
    const int count = std::min(DataPlayer::NumberOfMap(), levelCount);
    Progression p(count);
    for (int n = 1; n <= count; ++n) {
        if (DataPlayer::IsUnlockedMap(n)) p.Unlock(n);
        if (DataPlayer::IsCompletedMap(n)) p.Complete(n);
        if (DataPlayer::IsWatchAdsSpecialLevel(n)) p.Pay(n);
        if (DataPlayer::IsShowedSpecialLevel(n)) p.Show(n);
    }
    p.SetCurrent(DataPlayer::CurrentPlayingMap());
    return p;
}

void Game::Store(const ProgressChange& change) {
    if (change.empty()) return;
    const DataPlayer::Batch batch;  // a step is saved whole or not at all
    // Unlocks first: the front is checked against them when it is written.
    for (int n : change.unlock) DataPlayer::UnlockedMap(n);
    // The count goes up only on the first completion; winning a completed level again leaves it as
    // it is.
    if (const auto n = change.complete; n && !DataPlayer::IsCompletedMap(*n)) {
        DataPlayer::CompletedMap(*n);
        DataPlayer::SetCompletedMapCount(DataPlayer::CompletedMapCount() + 1);
    }
    if (const auto n = change.paid) {
        DataPlayer::WatchAdsSpecialLevel(*n);
        DataPlayer::ShowedSpecialLevel(*n);
    }
    if (change.front) DataPlayer::SetCurrentPlayingMap(*change.front);
}

void Game::LoadMap() {
    startWhenReady_ = nullptr;
    if (auto* sheet = playingMap.get()) world().Destroy(&sheet->gameObject());
    ImageProperties* def = currentMap >= 1 && currentMap <= static_cast<int>(images.size())
                               ? images[static_cast<size_t>(currentMap - 1)].get()
                               : nullptr;
    // With pictures still to come there is no sheet for now: playingMap is null, and Update calls
    // LoadMap again once they arrive. The early return keeps a repeated call for the same level
    // from telling the screens twice.
    if (def && !def->PicturesArrived()) {
        playingMap = nullptr;
        if (awaiting_.get() == def) return;
        awaiting_ = Ref<ImageProperties>(def);
        engine::Log::Info("level " + std::to_string(currentMap) + " waits for its pictures");
        if (screens) screens->PicturesAwaited(true);
        return;
    }
    StopAwaiting();
    const std::string event = "level_" + CurrentMapToString();
    engine::Log::Info(event);
    LogGameEvent(event);
    Slice169* templ = mapTemplate.get();
    if (!templ || !def) {
        engine::Log::Error("there is no level " + std::to_string(currentMap));
        playingMap = nullptr;
        return;
    }
    engine::GameObject* sheetObject = world().Instantiate(templ->gameObject(), &gameObject());
    playingMap = sheetObject->GetComponent<Slice169>();
    // The sheet is told how it is played and seen (it knows nothing of the game).
    playingMap->Control_Type = control_Type;
    playingMap->mainCamera = mainCam ? mainCam.get() : nullptr;
    // A puzzle made from the player's picture has no tutorial.
    if (!DataPlayer::IsPlayTutorial() && progression().InPack(currentMap)) {
        playingMap->isTutorial = true;
        if (screens) screens->TutorialStarted(*playingMap);
    }
    // The other levels give up their pictures before this one prepares its own. `def` is skipped,
    // as its pictures may already have been made ahead.
    for (const Ref<ImageProperties>& other : images)
        if (ImageProperties* o = other.get(); o && o != def) o->ReleasePictures();
    def->PreparePictures();
    engine::GameObject* answerObject = world().Instantiate(def->gameObject(), sheetObject);
    // The check is given the answer just made under this sheet, not the definition in `images`
    // that it was copied from.
    if (auto* check = playingMap->winCheckSliceMode.get())
        check->answer = answerObject->GetComponent<ImageProperties>();
    Store(progression().Start(currentMap));
    if (currentMap == 2 && screens) screens->HintWanted();
}

void Game::Replay() {
    Slice169* sheet = playingMap.get();
    // Both points are copied before the old sheet is destroyed. If LoadMap has to wait for
    // pictures there is no fresh sheet, and the points are not handed on.
    const Vector3 a = sheet ? sheet->point1 : Vector3{}, b = sheet ? sheet->point2 : Vector3{};
    if (sheet) world().Destroy(&sheet->gameObject());
    LoadMap();
    if (auto* fresh = playingMap.get()) fresh->DisplayGiayNhan(a, b);
}

void Game::LevelWon() {
    Slice169* sheet = playingMap.get();
    // Compared by sheet, not by level number, so a replayed level has its win handled again on its
    // new sheet. Without a sheet this test does not stop the call.
    if (sheet && sheet == winStored_.get()) return;  // stored once per won sheet
    winStored_ = Ref<Slice169>(sheet);
    const Progression p = progression();
    if (p.IsMadePuzzle(currentMap)) {  // the pack's progress stays as it is
        engine::Log::Info("made puzzle won");
        if (madePuzzleWon) madePuzzleWon();
        if (keptPuzzleWon) keptPuzzleWon(currentMap);
        return;
    }
    const ProgressChange win = p.Win(currentMap);
    if (win.unlock.size() > 1) engine::Log::Info("nextMapIsSpecialLevel");
    Store(win);  // one batch: a win is saved whole or not at all
}

void Game::LevelCompleted() {
    // Opened before LevelWon, so a win stored late and the tutorial flag fall within the same
    // batch.
    const DataPlayer::Batch batch;
    // Stored at the win already, unless the celebration was skipped.
    if (!playingMap || playingMap.get() != winStored_.get()) LevelWon();
    // Completing a made puzzle leaves the flag unset, so the tutorial still comes up on the next
    // pack level.
    if (!DataPlayer::IsPlayTutorial() && progression().InPack(currentMap)) {
        if (screens) screens->TutorialFinished();
        DataPlayer::SetIsPlayTutorial(true);
    }
    if (screens) screens->LevelCompleted();
}

void Game::Update() {
    // Abandoned tasks are held until they report ready, so this list does not drop one that is
    // still running.
    std::erase_if(abandoned_, [](const auto& task) { return task->ready(); });
    if (ImageProperties* def = startWhenReady_.get()) {
        // While a start is pending the rest of the frame's work is held back too, including the
        // preparing of further levels.
        if (def->picturesPending() && !def->picturesInBackground->ready()) return;
        startWhenReady_ = nullptr;
        LoadMap();
    }
    if (ImageProperties* awaited = awaiting_.get()) {
        // The player may have moved to another level, or `images` may have changed, since the wait
        // began. The wait then ends without a load; otherwise LoadMap ends it through
        // StopAwaiting.
        const bool stillOpen = currentMap >= 1 && currentMap <= static_cast<int>(images.size()) &&
                               images[static_cast<size_t>(currentMap - 1)].get() == awaited;
        if (!stillOpen)
            StopAwaiting();
        else if (awaited->PicturesArrived())
            LoadMap();
    }
    if (!IsLevelOnScreenWon()) return;
    Slice169* sheet = playingMap.get();
    // Runs once for each won sheet, though the sheet stays won over many frames.
    if (sheet == preparedAfter_.get()) return;
    preparedAfter_ = Ref<Slice169>(sheet);
    PrepareNextLevelInBackground();
}

void Game::PrepareNextLevelInBackground() {
    // A special level not paid for is offered first: its offer shows its
    // picture, so it is made too, and then the level after it, where "No
    // thanks", the likelier answer, goes.
    const Progression p = progression();
    const Step next = p.Next(currentMap);
    auto definition = [this](const Step& step) -> ImageProperties* {
        const int n = step.to.level;
        return n >= 1 && n <= static_cast<int>(images.size())
                   ? images[static_cast<size_t>(n - 1)].get()
                   : nullptr;
    };
    ImageProperties* def = definition(next);
    if (!def) return;
    ImageProperties* afterOffer = nullptr;
    // If the step after level 4 were an offer of level 5, and declining led to level 6, both 5 and
    // 6 would be prepared. When declining leads to no level, the second stays null.
    if (next.to.kind == Destination::Kind::Offer)
        if (const Step declined = p.Decline(currentMap);
            declined.to.kind == Destination::Kind::Level)
            afterOffer = definition(declined);
    PrepareLevelsAhead(def, afterOffer);
}

void Game::PrepareLevelAhead(ImageProperties* def) {
    PrepareLevelsAhead(def, nullptr);
}

void Game::PrepareLevelsAhead(ImageProperties* first, ImageProperties* second) {
    if (!first) return;
    // Must run before the two slots are overwritten. With levels 5 and 6 held and 6 and 7 wanted,
    // 5 is abandoned if its pictures are still being made, while 6 carries on. The task itself
    // moves to abandoned_, where Update drops it once ready.
    for (Ref<ImageProperties>* held : {&ahead_, &aheadAfterOffer_}) {
        ImageProperties* old = held->get();
        if (old && old != first && old != second && !old->picturesReady && old->picturesPending())
            abandoned_.push_back(old->AbandonBackgroundPictures());
    }
    ahead_ = Ref<ImageProperties>(first);
    aheadAfterOffer_ = Ref<ImageProperties>(second);
    first->PreparePicturesInBackground();
    if (second) second->PreparePicturesInBackground();
}

void Game::StopAwaiting() {
    // The screens are told that the wait is over only if one was under way.
    if (!awaiting_) return;
    awaiting_ = nullptr;
    if (screens) screens->PicturesAwaited(false);
}

void Game::DestroyMap() {
    startWhenReady_ = nullptr;  // left before it started
    StopAwaiting();
    if (auto* sheet = playingMap.get()) world().Destroy(&sheet->gameObject());
    if (screens) screens->LevelLeft();
}

bool Game::IsLevelOnScreenWon() const {
    const Slice169* sheet = playingMap.get();
    // playingMap can still point at a sheet that has been destroyed, as DestroyMap does not clear
    // it.
    if (!sheet || sheet->gameObject().isDestroyed()) return false;
    const WinCheckSliceMode* check = sheet->winCheckSliceMode.get();
    return check && check->isWin;
}

void Game::ShowHint() {
    if (auto* sheet = playingMap.get())
        if (auto* check = sheet->winCheckSliceMode.get()) check->ShowHint();
}

void Game::PlayFX(const engine::AudioClipPtr& clip) {
    if (!DataPlayer::Fx()) return;
    if (auto* s = SFx.get()) s->PlayOneShot(clip);
}

void Game::PlayFXButton() {
    PlayFX(sfx_button);
}
void Game::PlayFXCorrect() {
    PlayFX(sfx_correct);
}
void Game::PlayFXHint() {
    PlayFX(sfx_hint);
}
void Game::PlayFXSlice() {
    PlayFX(sfx_slice);
}
void Game::PlayFXMovePaper() {
    PlayFX(sfx_movePaper);
}
void Game::PlayFXRefused() {
    PlayFX(sfx_refused);
}

void Game::PlayFXWin() {
    // The music stays this low until PlayMusic next sets the volume back to 1.
    if (auto* m = Sound.get()) m->SetVolume(0.1f);  // whether or not effects are on
    PlayFX(sfx_win);
}

void Game::PlayMusic(const engine::AudioClipPtr& clip) {
    // An effect still sounding is cut off when the music is set, even if there is no music source.
    if (auto* s = SFx.get()) s->Stop();
    engine::AudioSource* music = Sound.get();
    if (!music) return;
    music->SetVolume(1.0f);
    music->SetClip(clip);
    // Music already playing is not started again. Otherwise OnOffSound decides: with sound off the
    // clip is set but stays silent, ready for when sound is turned on.
    if (!music->isPlaying()) OnOffSound();
}

void Game::PlaySoundInGame() {
    PlayMusic(sound_ingame);
}
void Game::PlaySoundMenu() {
    PlayMusic(sound_menu);
}

void Game::OnOffSound() {
    engine::AudioSource* music = Sound.get();
    if (!music) return;
    if (DataPlayer::Sound())
        music->Play();
    else
        music->Stop();
}

}  // namespace crease
