/*
 * Builds a JSON snapshot of the in-level screens by walking references from the game object: first
 * to the HUD, then from the HUD to the keyword and level-complete panels, and from the latter to
 * the special-level offer. The tutorial hangs off the game itself and the video notice has its own
 * static instance, but both are reached only once a HUD exists. Small null-tolerant helpers turn
 * unset references into false or empty text. Whole groups are left out when their screen is
 * absent, so readers must check for a key first.
 */
#include "app/screens_dump.h"

#include <nlohmann/json.hpp>

#include "rules/game.h"
#include "screens/background_image_ui.h"
#include "screens/in_game_ui.h"
#include "screens/level_complete.h"
#include "screens/special_level_ui.h"
#include "screens/tutorial_controller.h"
#include "screens/video_look.h"
#include "screens/video_notice.h"

namespace app {

namespace {
// A null screen or an unset panel counts as closed, so callers can pass references that were never
// filled.
bool IsOpen(const crease::GameUI* screen) {
    const engine::GameObject* panel = screen ? screen->Panel.get() : nullptr;
    return panel && panel->activeInHierarchy();
}
// For references to components: visibility is that of the object the component sits on, parents
// included.
template <class T>
bool Shown(const engine::Ref<T>& r) {
    const T* c = r.get();
    return c && c->gameObject().activeInHierarchy();
}
// Overload for references that point at an object directly; being an exact non-template match, it
// is chosen over the template above.
bool Shown(const engine::Ref<engine::GameObject>& r) {
    const engine::GameObject* o = r.get();
    return o && o->activeInHierarchy();
}
// Whether the control on `o` shows that no video can be had.
bool ShowsNoVideo(const engine::GameObject* o) {
    const crease::VideoLook* look = o ? o->GetComponent<crease::VideoLook>() : nullptr;
    return look && look->showsNoVideo();
}
// Returns a copy, empty when the label is unset; an unset label and a blank one look the same in
// the dump.
std::string TextOf(const engine::Ref<engine::ui::Label>& label) {
    const engine::ui::Label* l = label.get();
    return l ? l->text : "";
}
}  // namespace

nlohmann::json DumpScreens() {
    nlohmann::json j;
    crease::Game* game = crease::Game::Instance();
    crease::InGameUI* hud = game ? game->InGameUI.get() : nullptr;
    // With no game or no HUD the result is JSON null, not an empty object.
    if (!hud) return j;
    j["videoReady"] = crease::RewardedVideoReady();
    j["hud"] = {{"open", IsOpen(hud)},
                {"levelText", TextOf(hud->currentLevel)},
                {"levelPlate", Shown(hud->currentLevelPanel)},
                {"videoBadge", Shown(hud->Sprite_Ads)},
                {"hintNoVideo", ShowsNoVideo(hud->Btn_WatchAds.get())},
                {"pictureHint", Shown(hud->Hint_BlackImage_2Dsprite)},
                {"sinceLoadGame", hud->sinceLoadGame}};
    if (const crease::BackgroundImageUI* keyword = hud->BackgroundImageUI.get())
        j["keywordPanel"] = {{"open", IsOpen(keyword)}, {"text", TextOf(keyword->Hint)}};
    if (const crease::LevelComplete* complete = hud->LevelComplete.get()) {
        j["levelComplete"] = {{"open", IsOpen(complete)},
                              {"title", TextOf(complete->textOfLevelComplete)},
                              {"count", TextOf(complete->CompletedMapCount)},
                              {"shareButton", Shown(complete->btnShare)},
                              {"shared", Shown(complete->textOfShared) ? TextOf(complete->textOfShared) : ""},
                              {"sharedPath", Shown(complete->textOfSharedPath) ? TextOf(complete->textOfSharedPath) : ""},
                              {"fireworks", complete->phaoHoa && complete->phaoHoa->isPlaying()}};
        // Nested because the offer is referenced by the level-complete screen: without that screen
        // there is no `specialLevel` key.
        if (const crease::SpecialLevelUI* offer = complete->SpecialLevelUI.get())
            j["specialLevel"] = {
                {"open", IsOpen(offer)},
                {"title", TextOf(offer->textOfSpecialLevel)},
                {"play", TextOf(offer->textOfPlay)},
                {"playVideoMark", offer->playLook && Shown(offer->playLook->videoMark)},
                {"playNoVideo", offer->playLook && offer->playLook->showsNoVideo()}};
    }
    // The text is blanked while the notice is hidden, so a message left in the label is not
    // mistaken for a current one.
    if (const crease::VideoNotice* notice = crease::VideoNotice::instance)
        j["videoNotice"] = {{"open", notice->showing()},
                            {"text", notice->showing() ? TextOf(notice->label) : ""}};
    // `tapHand` is 1 or 2 for the hand that is switched on and 0 for neither; if both are on, the
    // first wins. `padButton` stays empty unless the key was shown for a pad.
    if (const crease::TutorialController* tut = game->TutorialController.get())
        j["tutorial"] = {{"active", tut->gameObject().activeInHierarchy()},
                         {"open", IsOpen(tut)},
                         {"step", tut->shownStep},
                         {"text", TextOf(tut->textTut)},
                         {"hand1", Shown(tut->hand1)},
                         {"hand2", Shown(tut->hand2)},
                         {"tapHand", tut->tapHand1 && tut->tapHand1->activeSelf()   ? 1
                                     : tut->tapHand2 && tut->tapHand2->activeSelf() ? 2
                                                                                    : 0},
                         {"key", crease::KeyHintName(tut->shownKey)},
                         {"padButton", tut->shownOnPad ? crease::PadHintName(tut->shownKey) : ""}};
    return j;
}

}  // namespace app
