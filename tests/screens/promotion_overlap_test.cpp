// The cross-promotion picture in the bottom right corner overlaps the HUD's
// hint button: a press on the overlap belongs to the picture, drawn on top.

#include <gtest/gtest.h>

#include "engine/gui.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "screens_fixture.h"
#include "services/zk_promo.h"

using namespace crease;
using namespace crease::testing;

namespace {

class PromotionOverHint : public ::testing::Test {
  protected:
    void SetUp() override {
        s = std::make_unique<ScreenScenario>(ScreenOptions{.level = 7});
        previous = &engine::CurrentPlatform();
        engine::SetPlatform(&platform);  // records the address instead of opening it
        promo = s->f->world.Find("Services")->AddComponent<services::ZKPROMO>();
        promo->CrossPromotionUrl = "https://games.example.invalid/other";
        promo->TextureLoaded = engine::MakeTexture(engine::Image(4, 2, {0, 0, 1, 1}));
        promo->ShowPromotion();  // the shipped size and corner: 200 x 100, bottom right
        s->Seconds(0.5f);
    }
    void TearDown() override {
        engine::SetPlatform(previous);
        s.reset();
    }

    // A point under both the hint button and the picture, on screen.
    engine::Vector2 Overlap() {
        auto* hint = s->ButtonNamed("Btn_WatchAds").gameObject().GetComponent<engine::ui::Widget>();
        const engine::ui::UIRoot* root = hint->root();
        const engine::ui::Rect r = engine::ui::TransformRect(hint->DesignMatrix(), hint->LocalRect());
        const engine::Vector2 a = root->DesignToScreen({r.xMin, r.yMax});  // top left on screen
        const engine::Vector2 b = root->DesignToScreen({r.xMax, r.yMin});
        const engine::Rect picture = services::PromotionRect(promo->position, promo->size, 1080, 1920);
        const float x0 = std::max(a.x, picture.x), x1 = std::min(b.x, picture.x + picture.width);
        const float y0 = std::max(a.y, picture.y), y1 = std::min(b.y, picture.y + picture.height);
        EXPECT_LT(x0, x1);
        EXPECT_LT(y0, y1);
        // Near the button's centre line, so the round button's own hit test takes it.
        const engine::Vector2 p{(a.x + b.x) / 2, y0 + (y1 - y0) * 0.25f};
        EXPECT_TRUE(hint->ContainsDesignPoint(root->ScreenToDesign(p)));
        EXPECT_TRUE(picture.Contains(p));
        return p;
    }
    // Down once, held a few frames, up once: as the window delivers it.
    void Press(engine::Vector2 p) {
        engine::World& w = s->f->world;
        w.input.pointer = {true, true, false, p};
        s->f->Step();
        for (int i = 0; i < 3; ++i) {
            w.input.pointer = {false, true, false, p};
            s->f->Step();
        }
        w.input.pointer = {false, false, true, p};
        s->f->Step();
        w.input.pointer = {false, false, false, p};
        s->f->Step();
    }

    engine::FixedPlatform platform;
    engine::Platform* previous = nullptr;
    std::unique_ptr<ScreenScenario> s;
    services::ZKPROMO* promo = nullptr;
};

TEST_F(PromotionOverHint, APressOnTheOverlapOpensThePromotionAndNotTheHint) {
    const engine::Vector2 p = Overlap();
    Press(p);
    EXPECT_EQ(platform.lastOpenedURL, "https://games.example.invalid/other");
    EXPECT_EQ(s->ads.shows.load(), 0) << "the hint button below heard the press";
}

TEST_F(PromotionOverHint, TheHintButtonOutsideThePictureStillWorks) {
    auto* hint = s->ButtonNamed("Btn_WatchAds").gameObject().GetComponent<engine::ui::Widget>();
    const engine::Vector3 top = hint->DesignMatrix().MultiplyPoint({0, hint->size.y * 0.4f, 0});
    const engine::Vector2 p = hint->root()->DesignToScreen({top.x, top.y});
    ASSERT_FALSE(services::PromotionRect(promo->position, promo->size, 1080, 1920).Contains(p));
    Press(p);
    EXPECT_EQ(s->ads.shows.load(), 1);
    EXPECT_TRUE(platform.lastOpenedURL.empty());
}

TEST_F(PromotionOverHint, AHiddenPictureLeavesThePressToTheHint) {
    const engine::Vector2 p = Overlap();
    promo->HidePromotion();
    s->f->Step();
    Press(p);
    EXPECT_EQ(s->ads.shows.load(), 1);
    EXPECT_TRUE(platform.lastOpenedURL.empty());
}

}  // namespace
