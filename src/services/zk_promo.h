// One cross-promotion button: a downloaded picture in a screen corner, drawn
// in the immediate-mode GUI pass; pressing it opens an address.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/gui.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"
#include "services/downloaded_picture.h"
#include "services/http_download.h"

namespace services {

enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The button's rectangle on a screen of the given size, 10 px from the corner.
engine::Rect PromotionRect(CrossPromotionPosition position, engine::Vector2 size, int screenWidth,
                           int screenHeight);

class ZKPROMO;

// The picture is drawn over every widget, so a press on it is its own and must
// not reach a widget below (the HUD's hint button shares that corner): a UI
// root above all others holds an invisible widget where the picture was drawn.
class PromotionPressArea : public engine::Component, public engine::ui::PointerHandler {
    CREASE_COMPONENT(PromotionPressArea, engine::Component)
  public:
    ZKPROMO* promotion = nullptr;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
};

class ZKPROMO : public engine::Component {
    CREASE_COMPONENT(ZKPROMO, engine::Component)
  public:
    static ZKPROMO* instance;

    std::string CrossPromotionUrl;
    std::string ImageUrl;
    engine::TexturePtr TextureLoaded;  // none until a download has arrived
    bool canShow = false;
    engine::Vector2 size{200, 100};
    CrossPromotionPosition position = CrossPromotionPosition::BottomRight;
    DownloadLimits downloadLimits;
    PictureLimits pictureLimits;

    ~ZKPROMO() override;
    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

    void SetupCrossPromotion(std::string clickUrl, std::string imageUrl, engine::Vector2 buttonSize,
                             CrossPromotionPosition corner);
    void LoadImage();
    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }
    // Pressed (down and up on the picture): opens the click address.
    void Clicked();

    // Above every screen's root; below the immediate-mode GUI, as drawn.
    static constexpr int kPressRootOrder = 1 << 20;

  private:
    engine::Routine DownloadImage(std::string address);
    void BuildPressArea();
    // Puts the press area where the picture was drawn (none: not drawn).
    void PlacePressArea(const engine::Rect* drawn);

    engine::GameObject* pressRoot_ = nullptr;
    engine::ui::Widget* pressWidget_ = nullptr;
};

}  // namespace services
