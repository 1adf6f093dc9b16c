/*
 * Checks what widgets put into the draw list: order, colour, alpha, geometry and layer. Most tests
 * build a small tree under the fixture's root, step a frame, and read the UI commands back in
 * drawing order, so an index into them stands for a place in the stack. Vertices are in screen
 * pixels with y down, and the 1080 x 1920 screen puts the root's origin at (540, 960). Widgets may
 * change between frames, but the commands must then be fetched again, because the pointers refer
 * to the last frame's list.
 */
#include <gtest/gtest.h>

#include "engine/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_widget.h"
#include "engine/ui/theme.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::UiTest;

namespace {

// The plate gets no position, so it sits centred on its parent; the screen coordinates expected by
// the tests rely on that.
SpriteWidget* Plate(World& world, GameObject* parent, const std::string& name,
                    Color c = Color::White()) {
    auto* w = world.CreateObject(name, parent)->AddComponent<SpriteWidget>();
    w->size = {100, 100};
    w->color = c;
    return w;
}

// Screen y grows downwards, so the smallest y is the top edge. A command without vertices would
// give 1e9.
float Top(const DrawCommand& c) {
    float y = 1e9f;
    for (auto& v : c.vertices) y = std::min(y, v.y);
    return y;
}

TEST_F(UiTest, DrawOrderIsTreeOrderUnlessADepthSaysOtherwise) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Plate(world, rootObject, "a", red);
    SpriteWidget* b = Plate(world, rootObject, "b", green);
    Plate(world, &b->gameObject(), "b child", blue);
    Frame();
    auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0]->vertices[0].color, red);
    EXPECT_EQ(cmds[1]->vertices[0].color, green);
    EXPECT_EQ(cmds[2]->vertices[0].color, blue);  // children over their parent
    b->depth = -1;                                // b and its subtree go under a
    Frame();
    cmds = UiCommands();
    EXPECT_EQ(cmds[0]->vertices[0].color, green);
    EXPECT_EQ(cmds[1]->vertices[0].color, blue);
    EXPECT_EQ(cmds[2]->vertices[0].color, red);
}

TEST_F(UiTest, AlphaMultipliesDownTheTreeAndDisabledWidgetsHide) {
    SpriteWidget* panel = Plate(world, rootObject, "panel", {1, 1, 1, 0.5f});
    GameObject* holder = world.CreateObject("holder", &panel->gameObject());
    Plate(world, holder, "icon", {1, 1, 1, 0.5f});
    Frame();
    auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 2u);
    // 0.5 from the panel times 0.5 from the icon; the holder between them has no widget and passes
    // the alpha on unchanged.
    EXPECT_FLOAT_EQ(cmds[1]->vertices[0].color.a, 0.25f);
    panel->enabled = false;  // hidden itself; its alpha no longer applies below
    Frame();
    cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_FLOAT_EQ(cmds[0]->vertices[0].color.a, 0.5f);
    // Deactivating an object takes its whole subtree out of the drawing, while clearing enabled
    // above hid just the one widget.
    holder->SetActive(false);
    Frame();
    EXPECT_TRUE(UiCommands().empty());
}

TEST_F(UiTest, TweensMoveAndFadeWidgets) {
    SpriteWidget* panel = Plate(world, rootObject, "panel");
    SpriteWidget* child = Plate(world, &panel->gameObject(), "title");
    auto* slide = panel->gameObject().AddComponent<TweenPosition>();
    slide->from = {0, 2000, 0};
    slide->to = {0, 0, 0};
    slide->duration = 0.5f;
    slide->ResetToBeginning();
    slide->PlayForward();
    auto* fade = panel->gameObject().AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    fade->ResetToBeginning();
    fade->PlayForward();
    auto* tint = child->gameObject().AddComponent<TweenColor>();
    tint->from = Color::Black();
    tint->to = Color::White();
    tint->duration = 0.5f;
    tint->PlayForward();

    for (int i = 0; i < 15; ++i) Frame();  // a quarter second
    auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 2u);
    // Halfway from 2000 to 0 the centre is 1000 above the origin, and half the plate's height adds
    // 50. From 960 that puts the top at -90, still above the screen.
    EXPECT_NEAR(Top(*cmds[0]), 960 - (1000 + 50), 1.0);
    EXPECT_NEAR(cmds[0]->vertices[0].color.a, 0.5f, 0.02);
    EXPECT_NEAR(cmds[1]->vertices[0].color.a, 0.5f, 0.02);  // the child fades with it
    EXPECT_NEAR(cmds[1]->vertices[0].color.r, 0.5f, 0.02);
    // 35 frames make about 0.58 seconds, past the duration of 0.5, so the tweens must have come to
    // rest on their end values.
    for (int i = 0; i < 20; ++i) Frame();
    cmds = UiCommands();
    EXPECT_NEAR(Top(*cmds[0]), 960 - 50, 1e-3);
    EXPECT_FLOAT_EQ(cmds[1]->vertices[0].color.a, 1.0f);
}

TEST_F(UiTest, NineSliceKeepsItsBordersAndAddsAShadowUnderneath) {
    const Theme& theme = Theme::Get();
    SpriteWidget* w = Plate(world, rootObject, "card");
    w->sprite = theme.card;
    w->border = theme.cardBorder;
    w->size = {600, 300};
    w->shadow = theme.PanelShadow();
    Frame();
    auto cmds = UiCommands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0]->texture, theme.shadow.texture);
    EXPECT_EQ(cmds[1]->texture, theme.card.texture);
    // Nine pieces, each of two triangles with three indices: 54.
    EXPECT_EQ(cmds[1]->indices.size(), 9u * 6);
    // The top-left corner piece is 36 x 36 design units, as its borders.
    const auto& v = cmds[1]->vertices;
    EXPECT_NEAR(v[1].x - v[0].x, 36, 1e-3);
    EXPECT_NEAR(v[2].y - v[0].y, 36, 1e-3);
    // The 36 unit border samples 36 of the texture's 96 pixels, so u is 0.375 and the corner is
    // drawn unstretched.
    EXPECT_NEAR(v[1].u, 36.0f / 96, 1e-5);
    // The shadow reaches below the card.
    EXPECT_GT(cmds[0]->vertices.back().y, cmds[1]->vertices.back().y);
    // A card smaller than its borders shrinks them instead of folding over.
    w->size = {40, 40};
    // With the shadow gone, the card's own command is the first one, which the loop below reads.
    w->shadow = {};
    Frame();
    for (auto& vert : UiCommands()[0]->vertices) {
        EXPECT_GE(vert.x, 540 - 20 - 1e-3);
        EXPECT_LE(vert.x, 540 + 20 + 1e-3);
    }
}

TEST_F(UiTest, SliderFillFollowsTheValue) {
    auto* s = world.CreateObject("bar", rootObject)->AddComponent<Slider>();
    s->size = {800, 40};
    s->fillInset = 0;
    // Value and expected fill width: 0.25 of 800 is 200, and a value of 3 stops at the full 800.
    const std::vector<std::pair<float, float>> cases = {
        {0.0f, 0}, {0.25f, 200}, {1.0f, 800}, {3.0f, 800}};
    for (auto [value, width] : cases) {
        s->value = value;
        EXPECT_NEAR(s->FillRect().width(), width, 1e-3) << value;
        Frame();
        // At zero the fill adds no command, which leaves one for the bar itself.
        EXPECT_EQ(UiCommands().size(), value > 0 ? 2u : 1u) << value;
    }
    s->fillBorder = {20, 20, 20, 20};  // rounded ends never overlap
    s->value = 0.01f;
    // 0.01 of 800 would be 8, but the left and right borders of 20 each hold the width at 40.
    EXPECT_NEAR(s->FillRect().width(), 40, 1e-3);
}

TEST_F(UiTest, ABackgroundRootDrawsBehindTheWorld) {
    GameObject* backObject = world.CreateObject("Background");
    auto* back = backObject->AddComponent<UIRoot>();
    back->drawBehindWorld = true;
    back->sortOrder = -1;
    Plate(world, backObject, "picture", {0.2f, 0.2f, 0.2f, 1});
    Plate(world, rootObject, "hud");
    DrawList l;
    DrawCommand sheet;  // a world object at the sheet's depth
    sheet.layer = DrawLayer::World;
    sheet.depth = 0;
    l.Add(sheet);
    // Drawing into a separate list instead of stepping a frame keeps the hand-made sheet in it, so
    // the sort has to place all three commands.
    Draw(world, l);
    l.Sort();
    ASSERT_EQ(l.commands.size(), 3u);
    EXPECT_EQ(l.commands[0].layer, DrawLayer::World);
    EXPECT_FLOAT_EQ(l.commands[0].vertices[0].color.r, 0.2f);  // background first
    EXPECT_TRUE(l.commands[1].vertices.empty());               // then the sheet
    EXPECT_EQ(l.commands[2].layer, DrawLayer::UI);             // then the HUD
}

TEST_F(UiTest, PreserveAspectFitsThePicture) {
    SpriteWidget* w = Plate(world, rootObject, "picture");
    w->sprite = {MakeTexture(Image(200, 100)), {2, 1}};
    w->size = {400, 400};
    w->preserveAspect = true;
    // A 2:1 picture in a 400 square is limited by its width: 400 x 200, centred.
    EXPECT_EQ(w->PictureRect(), (Rect{-200, -100, 200, 100}));
    w->sprite = {MakeTexture(Image(100, 400)), {1, 4}};
    // A 1:4 picture is limited by its height instead: 100 x 400.
    EXPECT_EQ(w->PictureRect(), (Rect{-50, -200, 50, 200}));
}

}  // namespace
