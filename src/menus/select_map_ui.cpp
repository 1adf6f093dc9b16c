/*
 * Builds the level tiles a moment after the screen wakes: the fixed groups first, then the
 * player's own puzzles, stacked down one scroll view. The group and tile lists are static and hold
 * raw pointers, so they are emptied whenever the tiles are destroyed or a new screen wakes.
 * FitShape moves the built groups between the portrait and landscape layouts, and scrolling
 * depends on the layout it chose last. Update runs that check on each open frame and holds back
 * presses and keys just after opening.
 */
#include "menus/select_map_ui.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/clip_panel.h"
#include "engine/ui/grid.h"
#include "engine/ui/ui_root.h"
#include "engine/world.h"
#include "localisation/language_controller.h"
#include "menus/exhibit.h"
#include "menus/main_menu_ui.h"
#include "menus/select_map_frame_ui.h"
#include "rules/game.h"
#include "save/data_player.h"
#include "screens/background_manager.h"
#include "screens/in_game_ui.h"

namespace crease {

std::vector<SelectMapFrameUI*> SelectMapUI::selectMapFrameUIs;
std::vector<Exhibit*> SelectMapUI::exhibits;

namespace {
// Without a language controller the text is empty rather than an error, so tiles can be built
// before one exists.
std::string UiText(int row) {
    LanguageController* lc = LanguageController::instance;
    return lc ? lc->GetText(Type_Of_Text::ui, row) : std::string();
}
void UseLanguageFont(engine::ui::Label& label) {
    if (LanguageController* lc = LanguageController::instance) label.font = lc->GetFont();
}
}  // namespace

void SelectMapUI::Awake() {
    // The static lists outlive any one screen, so pointers left by an earlier one are dropped
    // before the delayed build appends to them.
    selectMapFrameUIs.clear();
    exhibits.clear();
    Invoke("InstantiateSelectMap", 0.1f);
}

bool SelectMapUI::InvokeByName(const std::string& name) {
    if (name == "InstantiateSelectMap") return InstantiateSelectMap(), true;
    if (name == "Show") return Show(), true;
    if (name == "BackToMainMenu") return BackToMainMenu(), true;
    return GameUI::InvokeByName(name);
}

void SelectMapUI::InstantiateSelectMap() {
    Exhibit* tmpl = exhibitTemplate.get();
    engine::ui::ScrollView* view = scrollView.get();
    if (!tmpl || !view) return;
    engine::GameObject* content = &view->gameObject();
    for (int k = 1; k <= kGroups; ++k) {
        engine::GameObject* copy = world().Instantiate(tmpl->gameObject(), content);
        copy->name = "Ex" + std::to_string(k);
        copy->SetActive(true);
        // Groups stack downwards from zero: k = 1 sits at y = 0, k = 2 at -2150, k = 3 at -4300.
        copy->transform().localPosition = {0, kGroupSpacing - kGroupSpacing * k, 0};
        Exhibit* ex = copy->GetComponent<Exhibit>();
        if (auto* title = ex->numberOfExh.get()) {
            title->text = FillPlaceholders(UiText(6), {{"n", std::to_string(k)}});
            UseLanguageFont(*title);
            // The title leaves the group, so it is not laid out as a cell.
            title->gameObject().SetParent(content, true);
        }
        ex->SelectMapUI = this;
        ex->sttExh = k;
        ex->InstantiateExh();
        exhibits.push_back(ex);
    }
    InstantiateKeptChapter();
    // Fresh copies have the template's layout whatever the screen showed before. Without this
    // reset, a rebuild in landscape would look already laid out and FitShape would return early.
    wide_ = false;  // built in the portrait layout
    FitShape();
    FocusCurrentLevel();
}

void SelectMapUI::FitShape() {
    engine::ui::ScrollView* view = scrollView.get();
    const auto* root = gameObject().GetComponentInParent<engine::ui::UIRoot>();
    if (!view || !root || exhibits.empty()) return;
    const bool wide = root->Landscape();
    // The visible area in the units the panel lays out in.
    const float k = root->LandscapeFrameScale();
    const engine::ui::Rect visible = root->VisibleRect();
    const float top = visible.yMax / k, bottom = visible.yMin / k;
    // Portrait is laid out again only when the shape flips. Landscape also follows the top of the
    // frame, because the clip window and the scroll origin are measured from it.
    if (wide == wide_ && (!wide || top == laidOutTop_)) return;
    engine::ui::ClipPanel* clip = view->panel();
    if (!clip) return;
    // The portrait clip is kept once, before landscape first overwrites it. A rebuild in landscape
    // passes here again with wide_ reset, and copying then would keep the landscape window as the
    // portrait one.
    if (!portraitClipKept_) {
        portraitClipKept_ = true;
        portraitClipSize_ = clip->size;
        portraitClipCentre_ = clip->clipCenter;
    }
    wide_ = wide;
    laidOutTop_ = top;
    for (size_t i = 0; i < exhibits.size(); ++i) {
        Exhibit* ex = exhibits[i];
        engine::ui::Grid* grid = ex->grid.get();
        if (!grid) continue;
        const float n = static_cast<float>(i);
        // The title is the group's sibling, so its place includes the group's own offset. For the
        // second group (n = 1) it is at -2150 + 1320 = -830 in portrait; in landscape title and
        // group share -960 and the grid hangs 60 below.
        const float title = wide ? -kWideGroupSpacing * n : -kGroupSpacing * n + 1320;
        ex->transform().localPosition = {0, wide ? title : -kGroupSpacing * n, 0};
        if (auto* caption = ex->numberOfExh.get())
            caption->transform().localPosition = {0, title, 0};
        grid->transform().localPosition = {0, wide ? -kWideGridBelowTitle : 1230.0f, 0};
        const float scale = wide ? kWideTileScale : 1.0f;
        grid->transform().localScale = {scale, scale, 1};
        grid->columns = wide ? kWideColumns : 3;
        // Cells without a tile are switched off for landscape and back on for portrait. This has
        // to precede Reposition, which places the cells.
        grid->skipInactive = wide;
        for (const auto& cell : grid->gameObject().children())
            if (!cell->GetComponent<SelectMapFrameUI>()) cell->SetActive(!wide);
        grid->Reposition();
    }
    if (wide) {
        // The clip window: the whole width below the header.
        const float windowTop = top - kHeaderHeight;
        wideTop_ = windowTop - kWideTitleBelowHeader;
        clip->size = {visible.width() / k, windowTop - bottom};
        // The centre is relative to the scroll view's resting place. With top 540 and bottom -540,
        // windowTop is 340 and wideTop_ 280, so the window is 880 high and its centre is -100 -
        // 280 = -380.
        clip->clipCenter = {0, (windowTop + bottom) / 2 - wideTop_};
    } else {
        clip->size = portraitClipSize_;
        clip->clipCenter = portraitClipCentre_;
    }
    // Stay with the focused tile's group.
    int group = save::DataPlayer::CurrentExhibit();
    if (engine::ui::FocusScope* scope = focus.get())
        if (const engine::ui::Button* b = scope->focused())
            if (const auto* tile = b->gameObject().GetComponent<SelectMapFrameUI>())
                group = (tile->indexOfMap - 1) / 10;
    ScrollToGroup(group);
}

void SelectMapUI::ScrollToGroup(int e) {
    engine::ui::ScrollView* view = scrollView.get();
    if (!view) return;
    // The view moves up by the distance scrolled and the clip offset moves down by the same
    // amount, so the window stays still on screen while the content passes. Group 2 in portrait
    // gives 4292: the view goes to 3600 and the offset to -4292.
    const float at = ScrollStep() * static_cast<float>(e);
    view->transform().localPosition = {0, at + ScrollTop(), 0};
    if (engine::ui::ClipPanel* clip = view->panel()) clip->clipOffset = {0, -at};
}

// The player's own puzzles after the pack, ten to a group.
void SelectMapUI::InstantiateKeptChapter() {
    const Game* game = Game::Instance();
    Exhibit* tmpl = exhibitTemplate.get();
    engine::ui::ScrollView* view = scrollView.get();
    if (!game || !tmpl || !view || game->keptLevels.empty()) return;
    const std::vector<Game::KeptLevel>& kept = game->keptLevels;
    // Numbering goes on from the pack's groups, so the first kept group is 7 and lands just below
    // the sixth.
    int k = kGroups;
    for (std::size_t first = 0; first < kept.size(); first += 10) {
        ++k;
        engine::GameObject* copy = world().Instantiate(tmpl->gameObject(), &view->gameObject());
        copy->name = "MyPuzzles" + std::to_string(k - kGroups);
        copy->SetActive(true);
        copy->transform().localPosition = {0, kGroupSpacing - kGroupSpacing * static_cast<float>(k), 0};
        Exhibit* ex = copy->GetComponent<Exhibit>();
        if (auto* title = ex->numberOfExh.get()) {
            title->text = UiText(kUiRowMyPuzzles);
            UseLanguageFont(*title);
            title->gameObject().SetParent(&view->gameObject(), true);
        }
        ex->SelectMapUI = this;
        ex->sttExh = k;
        std::vector<Exhibit::KeptTile> tiles;
        // The last group may be short. With 25 puzzles the groups start at 0, 10 and 20, the third
        // holds five tiles, and their numbers start at 1, 11 and 21.
        for (std::size_t i = first; i < std::min(kept.size(), first + 10); ++i)
            tiles.push_back({kept[i].level, kept[i].id});
        ex->InstantiateKept(tiles, static_cast<int>(first) + 1);
        exhibits.push_back(ex);
    }
}

void SelectMapUI::DeleteKeptPuzzle(int level) {
    Game* game = Game::Instance();
    // With no delete handler set, or when it reports failure, the tiles stay as they are.
    if (!game || !game->deleteKeptPuzzle || !game->deleteKeptPuzzle(level)) return;
    game->PlayFXButton();
    // The old tiles go first because building appends to the lists. All groups are rebuilt, since
    // a deletion shifts the later puzzles' numbers and may empty the last group.
    DeleteSelectMap();
    InstantiateSelectMap();
    UpdateStateOfSelectMap();
}

void SelectMapUI::FocusCurrentLevel() {
    engine::ui::FocusScope* scope = focus.get();
    if (!scope) return;
    // Cleared first, so that no tile of an earlier build stays the starting point when no tile
    // matches the current level.
    scope->initial = nullptr;
    for (SelectMapFrameUI* tile : selectMapFrameUIs)
        if (tile->indexOfMap == save::DataPlayer::CurrentPlayingMap())
            scope->initial = tile->gameObject().GetComponent<engine::ui::Button>();
    scope->Reset();
}

void SelectMapUI::Show() {
    GameUI::Show();
    if (BackgroundManager* bg = BackgroundManager::instance) bg->SetBackGround(bg->selectMap);
    if (Game* game = Game::Instance()) game->PlaySoundMenu();
    UpdateStateOfSelectMap();
    if (auto* count = CompletedMapCount.get())
        count->text = FillPlaceholders(
            UiText(kUiRowLevelsCompleted),
            {{"n", std::to_string(save::DataPlayer::CompletedMapCount())},
             {"total", std::to_string(save::DataPlayer::NumberOfMap())}});
    canClick = true;
    // The layout is settled before scrolling, because the scroll step and origin differ between
    // the two shapes. If the groups are not built yet, FitShape does nothing and the delayed build
    // calls it again.
    FitShape();
    ScrollToGroup(save::DataPlayer::CurrentExhibit());
    FocusCurrentLevel();
}

void SelectMapUI::Open() {
    Show();
    // Show has just allowed clicks, so this must come after it. Update allows them again once
    // quietUntil_ has passed.
    canClick = false;
    quietUntil_ = world().time.time + kSlideOutSeconds;
}

void SelectMapUI::UpdateStateOfSelectMap() {
    int k = 1;
    for (Exhibit* ex : exhibits) {
        if (auto* title = ex->numberOfExh.get()) {
            // Titles are written again on each refresh, so a language changed since the build
            // takes effect here.
            title->text = ex->kept ? UiText(kUiRowMyPuzzles) : FillPlaceholders(UiText(6), {{"n", std::to_string(k)}});
            UseLanguageFont(*title);
        }
        ++k;
    }
    for (SelectMapFrameUI* tile : selectMapFrameUIs) tile->UpdateStateOfMap();
}

void SelectMapUI::StartLevel(int level) {
    Hide();
    if (Game* game = Game::Instance()) game->StartLevel(level);
}

void SelectMapUI::BackToMainMenu() {
    Hide();
    if (auto* menu = MainMenuUI.get()) menu->Show();
    if (Game* game = Game::Instance()) game->PlayFXButton();
}

void SelectMapUI::DeleteSelectMap() {
    if (engine::ui::ScrollView* view = scrollView.get())
        for (const auto& child : view->gameObject().children()) world().Destroy(child.get());
    selectMapFrameUIs.clear();
    exhibits.clear();
}

void SelectMapUI::ScrollBy(float dy) {
    engine::ui::ScrollView* view = scrollView.get();
    if (!view) return;
    view->MoveBy(dy);
    // A whole page may overshoot either end, so the view is pulled back inside the content after
    // the move.
    view->RestrictWithinBounds();
}

void SelectMapUI::Update() {
    const bool open = Panel && Panel->activeInHierarchy();
    if (open) FitShape();
    // Keys count from the frame after the screen opened: the key that
    // opened it (Esc on the HUD) must not close it again.
    const bool armed = keysArmed_;
    keysArmed_ = open;
    if (open && !canClick && world().time.time >= quietUntil_) canClick = true;
    if (!open || !armed || !canClick) return;
    const engine::Input& in = world().input;
    if (in.GetKeyDown(engine::Key::Escape)) return BackToMainMenu();
    // Content moves up (positive) to show later groups; the arrows move the
    // keyboard focus, whose tile the view follows.
    if (in.GetKeyDown(engine::Key::PageDown)) ScrollBy(ScrollStep());
    if (in.GetKeyDown(engine::Key::PageUp)) ScrollBy(-ScrollStep());
}

}  // namespace crease
