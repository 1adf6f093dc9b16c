// "Make a puzzle": the player's own pictures from the Pictures folder as
// small copies (made on a worker), a choice of three difficulties, and a
// picture dropped onto the window; the chosen picture is made into a puzzle
// and played. A picture dropped while the main menu shows is taken too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/player_pictures.h"
#include "engine/background_task.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"
#include "generator/generate.h"
#include "screens/game_ui.h"

namespace crease {

class MainMenuUI;

class MakePuzzleUI : public GameUI {
    CREASE_COMPONENT(MakePuzzleUI, GameUI, MainMenuUI, title, hint, emptyLine, folderLine,
                     difficultyButtons, difficultyLabels, pictureButtons, pictureImages)
  public:
    static constexpr int kPictures = 6;  // the first six by name
    static constexpr int kThumbSide = 280;

    Ref<crease::MainMenuUI> MainMenuUI;
    Ref<engine::ui::Label> title, hint, emptyLine, folderLine;
    std::vector<Ref<engine::ui::Button>> difficultyButtons;  // easy, medium, hard
    std::vector<Ref<engine::ui::Label>> difficultyLabels;
    std::vector<Ref<engine::ui::Button>> pictureButtons;  // kPictures of them
    std::vector<Ref<engine::ui::SpriteWidget>> pictureImages;
    // Where the pictures are listed from; empty: the desktop's Pictures folder.
    std::string picturesFolder;

    void Awake() override;
    void Update() override;  // Esc goes back; a dropped file is made into a puzzle
    void Show();
    void Hide() { GameUI::Hide(); }
    void Back();
    void ChooseDifficulty(generator::Difficulty d);
    void ClickPicture(int index);
    // Makes a puzzle of `path` at the chosen difficulty; this screen opens
    // again if it is refused.
    void MakeFrom(const std::string& path);
    bool InvokeByName(const std::string& name) override;

    generator::Difficulty difficulty() const { return difficulty_; }
    const std::vector<std::string>& pictures() const { return paths_; }
    bool listing() const { return listing_ != nullptr; }
    const std::string& folder() const { return folder_; }

  private:
    void ShowDifficulty();
    void ShowPictures(std::vector<content::PlayerPicture> pictures);
    generator::Difficulty difficulty_ = generator::Difficulty::Easy;
    std::shared_ptr<engine::BackgroundTask<std::vector<content::PlayerPicture>>> listing_;
    std::vector<std::string> paths_;
    std::string folder_;
    bool keysArmed_ = false;
    bool leaving_ = false;  // a picture or Back was chosen: one answer per opening
};

}  // namespace crease
