/*
 * Lets the player pick a difficulty and a picture, and hands both to the PuzzleMaker. Show starts
 * a listing of the folder on a worker; Update polls it and gives the result to ShowPictures, which
 * fills the buttons and paths_. A click becomes a path through its index in paths_, while a
 * dropped file brings its own path, and both end in MakeFrom. leaving_ allows one exit per opening
 * and is cleared by Show or by the maker's callback.
 */
#include "menus/make_puzzle_ui.h"

#include "engine/log.h"
#include "engine/ui/theme.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "localisation/phrase_table.h"
#include "menus/main_menu_ui.h"
#include "menus/puzzle_maker.h"
#include "rules/game.h"
#include "screens/background_manager.h"

namespace crease {

namespace {

// The order must match difficultyButtons, difficultyLabels and the phrase rows: index 1 is Medium,
// the second button, and row 37 + 1 = 38.
constexpr generator::Difficulty kDifficulties[] = {
    generator::Difficulty::Easy, generator::Difficulty::Medium, generator::Difficulty::Hard};

void SetRow(engine::ui::Label* label, int row) {
    if (!label) return;
    if (const LanguageController* lc = LanguageController::instance)
        lc->SetText(*label, Type_Of_Text::ui, row);
}

}  // namespace

void MakePuzzleUI::Awake() {
    ShowDifficulty();
}

bool MakePuzzleUI::InvokeByName(const std::string& name) {
    if (name == "Back") return Back(), true;
    if (name == "Show") return Show(), true;
    if (name == "ChooseEasy") return ChooseDifficulty(generator::Difficulty::Easy), true;
    if (name == "ChooseMedium") return ChooseDifficulty(generator::Difficulty::Medium), true;
    if (name == "ChooseHard") return ChooseDifficulty(generator::Difficulty::Hard), true;
    // The picture's index is part of the name: with kPictures at 6, ClickPicture0 to ClickPicture5
    // are taken, and a higher number falls through to GameUI.
    for (int i = 0; i < kPictures; ++i)
        if (name == "ClickPicture" + std::to_string(i)) return ClickPicture(i), true;
    return GameUI::InvokeByName(name);
}

void MakePuzzleUI::Show() {
    GameUI::Show();
    leaving_ = false;
    SetRow(title.get(), kUiRowMakePuzzle);
    SetRow(hint.get(), kUiRowMakePuzzleHint);
    for (size_t i = 0; i < difficultyLabels.size(); ++i)
        SetRow(difficultyLabels[i].get(), kUiRowDifficultyEasy + static_cast<int>(i));
    ShowDifficulty();
    // The pictures are read again at every opening (the folder may have
    // changed), on a worker: the screen answers meanwhile.
    folder_ = picturesFolder.empty() ? content::PicturesFolder() : picturesFolder;
    if (auto* l = folderLine.get()) l->text = folder_;
    if (auto* e = emptyLine.get()) e->gameObject().SetActive(false);
    // The old paths and buttons go before the new listing starts, so a click during the wait
    // cannot pick a picture from the earlier list.
    paths_.clear();
    for (auto& b : pictureButtons)
        if (auto* p = b.get()) p->gameObject().SetActive(false);
    // The folder is copied into the task, so the worker never reads folder_, which a later Show
    // may rewrite. Reopening replaces listing_, and Update then takes the newer list.
    listing_ = std::make_shared<engine::BackgroundTask<std::vector<content::PlayerPicture>>>(
        [folder = folder_] { return content::ListPlayerPictures(folder, kPictures, kThumbSide); });
    if (BackgroundManager* bg = BackgroundManager::instance) bg->SetBackGround(bg->selectMap);
}

void MakePuzzleUI::ShowPictures(std::vector<content::PlayerPicture> pictures) {
    paths_.clear();
    for (size_t i = 0; i < pictureButtons.size(); ++i) {
        engine::ui::Button* b = pictureButtons[i].get();
        if (!b) continue;
        // With 4 pictures and 6 buttons, buttons 0 to 3 are shown, and 4 and 5 are hidden.
        const bool shown = i < pictures.size();
        b->gameObject().SetActive(shown);
        if (!shown) continue;
        paths_.push_back(pictures[i].path);
        if (i < pictureImages.size())
            if (auto* image = pictureImages[i].get()) {
                // Cleared first, so that a picture without a thumbnail does not keep the sprite of
                // an earlier listing.
                image->sprite = {};
                if (pictures[i].thumbnail) {
                    // The size is read before the thumbnail is moved into MakeTexture; its fields
                    // should not be relied on afterwards.
                    const engine::Vector2 size{static_cast<float>(pictures[i].thumbnail->width),
                                               static_cast<float>(pictures[i].thumbnail->height)};
                    image->sprite = {engine::MakeTexture(std::move(*pictures[i].thumbnail)), size};
                }
            }
    }
    if (auto* e = emptyLine.get()) {
        e->gameObject().SetActive(paths_.empty());
        SetRow(e, kUiRowNoPictures);
    }
    engine::Log::Info("pictures to make a puzzle of: " + std::to_string(paths_.size()) + " in " +
                      folder_);
}

// Recolours the whole row, so the button chosen before loses its mark. The loop stops at the
// shorter of the two lists.
void MakePuzzleUI::ShowDifficulty() {
    for (size_t i = 0; i < difficultyButtons.size() && i < std::size(kDifficulties); ++i)
        if (auto* b = difficultyButtons[i].get())
            if (auto* w = b->gameObject().GetComponent<engine::ui::SpriteWidget>())
                w->color = kDifficulties[i] == difficulty_ ? engine::ui::Palette::kTeal
                                                           : engine::ui::Palette::kKraft;
}

// The choice outlasts the opening: Show does not reset difficulty_, it only marks it again.
void MakePuzzleUI::ChooseDifficulty(generator::Difficulty d) {
    difficulty_ = d;
    ShowDifficulty();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void MakePuzzleUI::ClickPicture(int index) {
    // paths_ is empty while the list is being read, so every index is turned away until
    // ShowPictures has run.
    if (index < 0 || index >= static_cast<int>(paths_.size())) return;
    MakeFrom(paths_[static_cast<size_t>(index)]);
}

void MakePuzzleUI::Back() {
    if (leaving_) return;
    leaving_ = true;
    Hide();
    if (auto* menu = MainMenuUI.get()) menu->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void MakePuzzleUI::MakeFrom(const std::string& path) {
    PuzzleMaker* maker = PuzzleMaker::instance;
    // Tested before anything is hidden: a path arriving while another puzzle is being made is
    // dropped, and the screens stay as they were.
    if (leaving_ || !maker || maker->making()) return;
    leaving_ = true;
    // Has to be read before Hide closes the panel. It tells a picture chosen on this screen from
    // one dropped on the main menu, which decides where a refusal leads.
    const bool fromHere = Panel && Panel->activeSelf();
    Hide();
    auto* menu = MainMenuUI.get();
    if (menu) menu->Hide();
    if (BackgroundManager* bg = BackgroundManager::instance)
        if (auto* backdrop = bg->mainMenu.get()) backdrop->gameObject().SetActive(false);
    // Refused, the screen the picture came from opens again.
    maker->MakeFromPicture(path, difficulty_, [screen = Ref<MakePuzzleUI>(this), fromHere,
                                               back = Ref<crease::MainMenuUI>(menu)] {
        if (auto* s = screen.get()) {
            // After a drop on the main menu, the menu opens again and this screen's Show is not
            // called, so the flag is cleared here. Left set, it would turn away the next drop
            // there.
            s->leaving_ = false;
            if (fromHere) return s->Show();
        }
        if (auto* m = back.get()) m->Show();
    });
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void MakePuzzleUI::Update() {
    if (listing_ && listing_->ready()) {
        // Moving the pointer out leaves listing_ null, so the next frame does not take the same
        // list twice and listing() reports false.
        auto task = std::move(listing_);
        ShowPictures(task->Take());
    } else if (listing_) {
        // Frames that must come out the same everywhere take the list at once.
        const auto* scenes = engine::SceneManager::Current();
        // Having no scene manager is treated like replayed frames.
        if (!scenes || scenes->framesReplayed()) {
            auto task = std::move(listing_);
            ShowPictures(task->Take());
        }
    }
    // From here on the code also runs with this screen closed, because drops on the main menu are
    // handled here.
    const engine::Input& in = world().input;
    const bool shown = Panel && Panel->activeInHierarchy();
    const auto* menu = MainMenuUI.get();
    const bool menuShown = menu && menu->Panel && menu->Panel->activeInHierarchy();
    // A picture dropped onto the window, here or on the main menu.
    if (!in.droppedFiles.empty() && (shown || menuShown)) {
        engine::Log::Info("a picture was dropped onto the window");
        // Of several files dropped together only the first is used, and the return skips the keys
        // for this frame.
        MakeFrom(in.droppedFiles.front());
        return;
    }
    // Keys count from the frame after the screen opened (see the main menu).
    const bool armed = keysArmed_;
    keysArmed_ = shown;
    if (!shown || !armed) return;
    if (in.GetKeyDown(engine::Key::Escape)) Back();
}

}  // namespace crease
