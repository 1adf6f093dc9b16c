// The level select: every level as a tile, in six groups of ten, stacked in
// one vertical scroll view.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/focus.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "screens/level_select.h"

namespace crease {

class Exhibit;
class SelectMapFrameUI;
class MainMenuUI;
class InGameUI;

class SelectMapUI : public LevelSelect {
    CREASE_COMPONENT(SelectMapUI, LevelSelect, MainMenuUI, InGameUI, CompletedMapCount, scrollView,
                     exhibitTemplate, focus)
  public:
    static constexpr int kGroups = 6;
    static constexpr float kGroupSpacing = 2150;
    static constexpr float kScrollStep = 2146;
    static constexpr float kScrollTop = -692;
    static constexpr float kHeaderHeight = 200;

    // On a screen wider than tall, in units of the landscape frame: the
    // groups show five columns of two rows each (the empty cells beside the
    // special tile left out), so a group fits below the header on one screen.
    static constexpr int kWideColumns = 5;
    static constexpr float kWideTileScale = 0.76f;
    static constexpr float kWideGroupSpacing = 960;
    static constexpr float kWideGridBelowTitle = 60;    // the title's middle to the tiles' top
    static constexpr float kWideTitleBelowHeader = 60;  // the header's foot to the title's middle

    // Shared by every level select; filled by InstantiateSelectMap.
    static std::vector<SelectMapFrameUI*> selectMapFrameUIs;
    static std::vector<Exhibit*> exhibits;

    Ref<crease::MainMenuUI> MainMenuUI;
    Ref<crease::InGameUI> InGameUI;
    Ref<engine::ui::Label> CompletedMapCount;
    Ref<engine::ui::ScrollView> scrollView;
    Ref<Exhibit> exhibitTemplate;
    // The keyboard focus: it starts on the current level's tile.
    Ref<engine::ui::FocusScope> focus;
    bool canClick = false;

    void Awake() override;   // first active: lists emptied, building scheduled
    void Update() override;  // keyboard: Esc, Page Up/Down

    void InstantiateSelectMap();
    void Show();
    void Open() override;
    void Hide() { GameUI::Hide(); }
    void UpdateStateOfSelectMap();
    // Leaves for level `level`.
    void StartLevel(int level);
    void BackToMainMenu();
    // Destroys every group and title; the lists are emptied too, so that a
    // later build starts clean.
    void DeleteSelectMap();
    // Deletes the kept puzzle of level `level` and builds the tiles anew.
    void DeleteKeptPuzzle(int level);

    // Puts the keyboard focus on the current level's tile.
    void FocusCurrentLevel();
    // Scrolls by `dy` design units, kept inside the content.
    void ScrollBy(float dy);
    bool InvokeByName(const std::string& name) override;

  private:
    // Lays the groups out for the screen's shape when it has changed.
    void FitShape();
    float ScrollStep() const { return wide_ ? kWideGroupSpacing : kScrollStep; }
    float ScrollTop() const { return wide_ ? wideTop_ : kScrollTop; }
    // Scrolls to show group `e` (from 0) at the top.
    void ScrollToGroup(int e);

    bool wide_ = false;     // the groups are laid out for landscape
    float wideTop_ = 0;     // landscape: the scroll view's place showing the first group
    float laidOutTop_ = 0;  // landscape: the top of the frame they were laid out for
    bool portraitClipKept_ = false;
    engine::Vector2 portraitClipSize_, portraitClipCentre_;
    void InstantiateKeptChapter();
    bool keysArmed_ = false;
    double quietUntil_ = 0;  // presses wait for the screen above to leave
};

}  // namespace crease
