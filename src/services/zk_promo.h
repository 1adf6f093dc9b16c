// One cross-promotion button: a downloaded picture in a screen corner, drawn
// in the immediate-mode GUI pass; pressing it opens an address.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/gui.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "services/http_download.h"

namespace services {

enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The button's rectangle on a screen of the given size, 10 px from the corner.
engine::Rect PromotionRect(CrossPromotionPosition position, engine::Vector2 size, int screenWidth,
                           int screenHeight);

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

    ~ZKPROMO() override;
    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

    void SetupCrossPromotion(std::string clickUrl, std::string imageUrl, engine::Vector2 buttonSize,
                             CrossPromotionPosition corner);
    void LoadImage();
    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }

  private:
    engine::Routine DownloadImage(std::string address);
};

}  // namespace services
