#include "menus/select_map_frame_ui.h"

#include "engine/log.h"
#include "engine/motion.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "menus/select_map_ui.h"
#include "rules/game.h"
#include "rules/image_properties.h"
#include "localisation/phrase_table.h"
#include "save/data_player.h"
#include "save/kept_puzzles.h"
#include "screens/video_notice.h"
#include "services/zk_bridge.h"

namespace crease {

bool SelectMapFrameUI::InvokeByName(const std::string& name) {
    if (name == "OnSelectThis") return OnSelectThis(), true;
    if (name == "OnPressThis") return OnPressThis(), true;
    if (name == "OnDeleteThis") return OnDeleteThis(), true;
    return false;
}

// A press on a playable tile starts making its level's pictures on a worker:
// by the time the finger lifts, most of the work is done and the level starts
// without a stall. (A press that becomes a scroll just lets them go later.)
void SelectMapFrameUI::OnPressThis() {
    crease::SelectMapUI* screen = SelectMapUI.get();
    Game* game = Game::Instance();
    if (!isUnlock || !screen || !screen->canClick || !game) return;
    const size_t i = static_cast<size_t>(indexOfMap - 1);
    ImageProperties* def = i < game->images.size() ? game->images[i].get() : nullptr;
    if (!def || (def->isSpecialLevel && !save::DataPlayer::IsWatchAdsSpecialLevel(indexOfMap)))
        return;  // a video comes first
    game->PrepareLevelAhead(def);
}

void SelectMapFrameUI::UpdateStateOfMap() {
    pictureAwaited_ = false;
    // The player's own puzzles are always open; their marks are their own.
    isUnlock = keptId != 0 || save::DataPlayer::IsUnlockedMap(indexOfMap);
    isCompleted = keptId != 0 ? save::KeptPuzzles::IsCompleted(keptId) : save::DataPlayer::IsCompletedMap(indexOfMap);
    if (engine::GameObject* del = deleteButton.get()) del->SetActive(keptId != 0);
    auto show = [](const Ref<engine::ui::SpriteWidget>& w, bool on) {
        if (auto* p = w.get()) p->gameObject().SetActive(on);
    };
    show(mapImage, isUnlock);
    show(lockedImage, !isUnlock);
    if (isUnlock) {
        Game* game = Game::Instance();
        const size_t i = static_cast<size_t>(indexOfMap - 1);
        if (game && i < game->images.size())
            if (ImageProperties* def = game->images[i].get()) {
                // Tiles show the printed picture at tile size, and the
                // finished one once the level is completed.
                pictureAwaited_ = !def->PrepareThumbnail();
                if (auto* pic = mapImage.get()) {
                    if (isCompleted)
                        pic->sprite =
                            def->FinishedThumbnail ? def->FinishedThumbnail : def->BackAnswer;
                    else
                        pic->sprite = def->Thumbnail ? def->Thumbnail : def->Image;
                }
            }
    }
    if (auto* label = index.get()) {
        const std::string number =
            std::to_string(keptId != 0 ? keptNumber : save::DataPlayer::Get10to9(indexOfMap));
        LanguageController* lc = LanguageController::instance;
        label->text = isSpecialLevel && lc
                          ? FillPlaceholders(lc->GetText(Type_Of_Text::ui, 7), {{"n", number}})
                      : deleteArmed && lc ? lc->GetText(Type_Of_Text::ui, kUiRowDelete)
                                          : number;
        if (lc) label->font = lc->GetFont();
    }
    if (auto* mark = isCom.get()) mark->gameObject().SetActive(isCompleted);
    if (engine::GameObject* badge = videoBadge.get())
        badge->SetActive(isSpecialLevel && isUnlock &&
                         !save::DataPlayer::IsWatchAdsSpecialLevel(indexOfMap));
}

void SelectMapFrameUI::Update() {
    if (!pictureAwaited_) return;
    Game* game = Game::Instance();
    const size_t i = static_cast<size_t>(indexOfMap - 1);
    ImageProperties* def = game && i < game->images.size() ? game->images[i].get() : nullptr;
    if (!def || def->PrepareThumbnail()) UpdateStateOfMap();
}

// A locked tile answers a press: a soft knock and a shake of its lock.
void SelectMapFrameUI::ShakeLock() {
    if (Game* game = Game::Instance()) game->PlayFXRefused();
    engine::ui::SpriteWidget* lock = lockedImage.get();
    if (!lock || engine::ReduceMotion()) return;
    engine::GameObject& o = lock->gameObject();
    auto* tween = o.GetComponent<engine::TweenPosition>();
    if (!tween) {
        tween = o.AddComponent<engine::TweenPosition>();
        lockRest = o.transform().localPosition;
    }
    tween->from = lockRest;
    tween->to = lockRest + engine::Vector3{kLockShake, 0, 0};
    tween->duration = 0.3f;
    tween->curve = engine::AnimationCurve(
        {{0, 0}, {0.15f, 1}, {0.35f, -0.8f}, {0.55f, 0.5f}, {0.75f, -0.25f}, {1, 0}});
    tween->ResetToBeginning();
    tween->PlayForward();
}

void SelectMapFrameUI::OnDeleteThis() {
    crease::SelectMapUI* screen = SelectMapUI.get();
    if (keptId == 0 || !screen || !screen->canClick) return;
    // The tile under the button hears the same press: it lets this one be.
    deletePressFrame_ = world().time.frameCount;
    if (!deleteArmed) {
        deleteArmed = true;
        if (Game* game = Game::Instance()) game->PlayFXButton();
        UpdateStateOfMap();
        return;
    }
    screen->DeleteKeptPuzzle(indexOfMap);  // this tile goes with the others, built anew
}

void SelectMapFrameUI::OnSelectThis() {
    crease::SelectMapUI* screen = SelectMapUI.get();
    Game* game = Game::Instance();
    if (!screen || !screen->canClick || !game) return;
    if (keptId != 0) {  // the player's own puzzle: always open, never a video
        if (deletePressFrame_ == world().time.frameCount) return;
        if (deleteArmed) {
            deleteArmed = false;  // a press on the tile takes the question back
            UpdateStateOfMap();
            return;
        }
        game->PlayFXButton();
        screen->StartLevel(indexOfMap);
        return;
    }
    const Step step = game->progression().Tile(indexOfMap);
    switch (step.to.kind) {
        case Destination::Kind::Video: {
            // The reward opens this tile's level, whatever is current when it comes.
            Ref<crease::SelectMapUI> screenRef = screen;
            const int level = step.to.level;
            auto onDone = [screenRef, level] {
                Game* g = Game::Instance();
                if (!g) return;
                const ProgressChange paid = g->progression().Reward(level);
                if (paid.empty()) return;
                Game::Store(paid);
                g->PlayFXButton();
                crease::SelectMapUI* s = screenRef.get();
                // Paid for even if the screen has gone meanwhile: the tile then
                // opens the level without another video.
                if (!s || !s->Panel || !s->Panel->activeInHierarchy()) return;
                s->StartLevel(level);
            };
            services::ZKBridge* bridge = services::ZKBridge::instance;
            if (!bridge || !bridge->ShowRewarded(services::MakeCallback(onDone), std::nullopt))
                VideoNotice::Tell(kUiRowNoVideo);
            engine::Log::Info("XemQuangCaoVaLoadGame");
            return;
        }
        case Destination::Kind::Level:
            game->PlayFXButton();
            screen->StartLevel(step.to.level);
            engine::Log::Info("LoadGameLuon");
            return;
        default:
            ShakeLock();
            return;
    }
}

}  // namespace crease
