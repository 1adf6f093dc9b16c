/*
 * Picks the lesson step anew each frame from the state of the sheet, so the overlay follows the
 * player forwards or back without a script of its own. Update tests in order: won, tap mode, not
 * yet cut, part close to its place, and otherwise dragging. Each PlayTut method sets the text and
 * hands for its step, and ShowKey then adds the key cap that matches it. Tap mode goes through
 * PlayTapStep alone and never reaches ShowKey.
 */
#include "screens/tutorial_controller.h"

#include <cmath>

#include "engine/world.h"
#include "rules/check_tap.h"
#include "rules/image_properties.h"
#include "rules/win_check_slice_mode.h"
#include "screens/in_game_ui.h"
#include "screens/ui_text.h"
#include "sheet/slice169.h"

namespace crease {

namespace {
// For references to components: the switch acts on the object that carries the component. An empty
// reference is skipped, so a scene may leave out a hand or a net.
template <class T>
void SetShown(const Ref<T>& r, bool on) {
    if (auto* c = r.get()) c->gameObject().SetActive(on);
}
// Chosen over the template for plain objects, which are switched directly.
void SetShown(const Ref<engine::GameObject>& r, bool on) {
    if (auto* o = r.get()) o->SetActive(on);
}
}  // namespace

// Takes the level plate and the panel of the in-game screen away while the lesson is up.
void TutorialController::Show() {
    GameUI::Show();
    if (auto* hud = InGameUI.get()) {
        if (auto* plate = hud->currentLevelPanel.get()) plate->gameObject().SetActive(false);
        if (auto* panel = hud->Panel.get()) panel->SetActive(false);
    }
}

void TutorialController::Update() {
    // The crease:: prefix is needed because the member of the same name hides the class inside
    // this scope.
    crease::Slice169* sheet = Slice169.get();
    if (!sheet) return;
    if (!first) {
        // The panel is opened once only; later frames leave it as it is, so a Hide after the win
        // is not undone here.
        first = true;
        if (auto* panel = tutPanel.get()) panel->SetActive(true);
    }
    WinCheckSliceMode* check = sheet->winCheckSliceMode.get();
    const bool won = check && check->isWin;
    if (won) GameUI::Hide();
    if (sheet->Control_Type == Control_Type::Tap) {
        // Tapping teaches tapping: one half, then the other; the sheet then
        // cuts and folds by itself.
        const CheckTap* taps = sheet->checkTap.get();
        // Half 1 takes precedence if both are hit; without a CheckTap the lesson stays at 0, its
        // first step.
        const int tapped = !taps ? 0 : taps->hitPart1 ? 1 : taps->hitPart2 ? 2 : 0;
        if (!won) PlayTapStep(tapped);
        return;
    }
    if (!sheet->isSliced) {
        PlayTut1();
        ShowKey(1);
        return;
    }
    if (const ImageProperties* answer = check ? check->answer.get() : nullptr)
        if (Vector2::Distance(answer->Point1(), answer->Point2()) <= kStopDistance) {
            // With kStopDistance at 0.2, answer points 0.15 apart stop the part and ask for
            // release, while points 0.5 apart fall through to the drag step.
            sheet->canMove = false;  // the part stops where it fits
            PlayTut3();
            ShowKey(3);
            return;
        }
    if (!won) {
        PlayTut2();
        ShowKey(2);
    }
}

void TutorialController::ShowKey(int step) {
    const crease::Slice169* sheet = Slice169.get();
    const KeyboardCut* keys = sheet ? &sheet->keyboard : nullptr;
    KeyHint key = KeyHint::None;
    // The caps follow the input in use: none once the pointer is used again.
    const engine::InputKind using_ = world().input.lastUsed;
    if (keys && keys->used() && using_ != engine::InputKind::Pointer) {
        if (step == 1 && !keys->lineShown()) {
            key = KeyHint::C;
        } else if (step == 1) {
            // The line must come within the taught band before Enter cuts.
            const WinCheckSliceMode* check = sheet->winCheckSliceMode.get();
            // Without an answer the taught height falls back to 0.
            const float y = check && check->answer ? check->answer->p1MatchedOfPoint2.y : 0;
            const float lowest = std::fmin(keys->end1().y, keys->end2().y);
            const float highest = std::fmax(keys->end1().y, keys->end2().y);
            // The upper end is tested first, so a steep line that leaves the band on both sides
            // gets Down. If the band were 0.5 and y were 1, ends at 1.2 and 1.6 would give Down
            // (0.6 above), ends at 0.3 and 1.2 Up (0.7 below), and ends at 0.8 and 1.3 Enter.
            key = highest - y >= Slice169::kTutorialBand  ? KeyHint::Down
                  : y - lowest >= Slice169::kTutorialBand ? KeyHint::Up
                                                          : KeyHint::Enter;
        } else if (step == 2) {
            // The taught fold carries the small part down.
            key = keys->holding() ? KeyHint::Down : KeyHint::Space;
        } else {
            key = KeyHint::Enter;
        }
    }
    shownKey = key;
    shownOnPad = using_ == engine::InputKind::Pad;
    // Cap i belongs to step i + 1. The other two are given None on every call, which clears the
    // cap of the step just left.
    KeyCap* caps[] = {keyCap1.get(), keyCap2.get(), keyCap3.get()};
    for (int i = 0; i < 3; ++i)
        if (caps[i]) caps[i]->Show(i + 1 == step ? key : KeyHint::None, shownOnPad);
}

void TutorialController::SetStepText(const char* english, int row) {
    if (auto* label = textTut.get()) {
        // The English text goes in first because SetUiText changes nothing when there is no
        // language controller.
        label->text = english;
        SetUiText(label, Type_Of_Text::ui, row);
    }
}

void TutorialController::PlayTut1() {
    shownStep = 1;
    SetStepText("Slice to seperate the image", 13);
    SetShown(hand1, true);
    SetShown(netDut, true);
    SetShown(hand2, false);
    SetShown(arrow2, false);
}

void TutorialController::PlayTut2() {
    shownStep = 2;
    SetStepText("Drag the seperated part to the right position", 14);
    SetShown(hand1, false);
    SetShown(netDut, false);
    SetShown(arrow1, false);
    SetShown(hand2, true);
    SetShown(arrow2, true);
}

void TutorialController::PlayTut3() {
    shownStep = 3;
    SetStepText("Release hand at the correct position", 15);
    SetShown(hand1, false);
    SetShown(netDut, false);
    SetShown(arrow1, false);
    SetShown(hand2, false);
    SetShown(arrow2, false);
}

void TutorialController::PlayTapStep(int tapped) {
    shownStep = tapped == 0 ? 1 : 2;
    if (tapped == 0)
        SetStepText("Tap one half of the picture", kUiRowTutorialTapOneHalf);
    else
        SetStepText("Now tap the other half", kUiRowTutorialTapOtherHalf);
    for (const Ref<engine::GameObject>& o : {arrow1, arrow2}) SetShown(o, false);
    SetShown(hand1, false);
    SetShown(hand2, false);
    SetShown(netDut, false);
    // ShowKey is not called in tap mode, so the caps are cleared here.
    for (KeyCap* cap : {keyCap1.get(), keyCap2.get(), keyCap3.get()})
        if (cap) cap->Show(KeyHint::None);
    // After half 1 the hand moves to half 2, and the other way round.
    SetShown(tapHand1, tapped != 1);
    // Exactly one tapping hand is asked to show: hand 1 for tapped 0 or 2, hand 2 for tapped 1.
    SetShown(tapHand2, tapped == 1);
}

bool TutorialController::InvokeByName(const std::string& name) {
    if (name == "Show") return Show(), true;
    if (name == "PlayTut1") return PlayTut1(), true;
    if (name == "PlayTut2") return PlayTut2(), true;
    if (name == "PlayTut3") return PlayTut3(), true;
    return GameUI::InvokeByName(name);
}

}  // namespace crease
