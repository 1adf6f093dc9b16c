/*
 * Checks where Grid puts its children, given columns, cell size and pivot. The fixture hangs
 * twelve children under one grid and keeps them in `cells` in the same order, so an index there is
 * also a cell number. Layout is asked for in three ways: Reposition acts at once, switching the
 * grid's object off and on acts on the switch, and repositionNow waits for a frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/grid.h"
#include "engine/ui/sprite_widget.h"
#include "ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using crease_test::UiTest;

namespace {

// Twelve cells as the level select fills a group: nine tiles, a spacer, the
// special tile, a spacer.
class GridTest : public UiTest {
  protected:
    Grid* grid = nullptr;
    std::vector<GameObject*> cells;

    void SetUp() override {
        UiTest::SetUp();
        GameObject* g = world.CreateObject("grid", rootObject);
        grid = g->AddComponent<Grid>();
        grid->columns = 3;
        grid->cellSize = {320, 300};
        // Top centre: three columns of 320 span -480 to 480, so the first cell's centre is at x
        // -320, y -150.
        grid->pivot = {0.5f, 1.0f};
        for (int n = 1; n <= 9; ++n) AddTile("Map" + std::to_string(n));
        // A bare object with no widget still takes up a cell.
        cells.push_back(world.CreateObject("empty", g));
        AddTile("Map10");
        cells.push_back(world.CreateObject("empty", g));
    }
    void AddTile(const std::string& name) {
        GameObject* t = world.CreateObject(name, &grid->gameObject());
        t->AddComponent<SpriteWidget>()->size = {280, 280};
        cells.push_back(t);
    }
};

TEST_F(GridTest, LaysCellsOutRowByRowIncludingEmptyOnes) {
    grid->Reposition();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cell 10 is column 1 of row 3, so it is expected at x 0, y -1050.
        const int col = static_cast<int>(i) % 3, row = static_cast<int>(i) / 3;
        const Vector3 p = cells[i]->transform().localPosition;
        EXPECT_FLOAT_EQ(p.x, -320 + 320 * col) << cells[i]->name;
        EXPECT_FLOAT_EQ(p.y, -150 - 300 * row) << cells[i]->name;
    }
    // The special tile sits between the two spacers, in the middle of the last row.
    EXPECT_FLOAT_EQ(cells[10]->transform().localPosition.x, 0);
}

TEST_F(GridTest, TopLeftPivotAndSkippingInactiveChildren) {
    grid->pivot = {0, 1};
    grid->skipInactive = true;
    // The hidden cell gives up its place: cells[1] becomes the first, half a cell in from the
    // corner at (160, -150), and cells[4] becomes the fourth and opens the second row.
    cells[0]->SetActive(false);
    grid->Reposition();
    EXPECT_FLOAT_EQ(cells[1]->transform().localPosition.x, 160);
    EXPECT_FLOAT_EQ(cells[1]->transform().localPosition.y, -150);
    EXPECT_FLOAT_EQ(cells[4]->transform().localPosition.x, 160);
    EXPECT_FLOAT_EQ(cells[4]->transform().localPosition.y, -450);
}

TEST_F(GridTest, SwitchingTheGridOffAndOnLaysItOutAgain) {
    grid->Reposition();
    GameObject* late = world.CreateObject("late", &grid->gameObject());
    grid->gameObject().SetActive(false);
    grid->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(late->transform().localPosition.x, -320);  // 13th cell: row 4, column 0
    EXPECT_FLOAT_EQ(late->transform().localPosition.y, -150 - 300 * 4);
}

TEST_F(GridTest, RepositionNowWaitsForTheNextFrame) {
    GameObject* late = world.CreateObject("late", &grid->gameObject());
    late->transform().localPosition = {9, 9, 0};
    grid->repositionNow = true;
    // Setting the flag alone moves nothing. The frame does the layout and clears the flag.
    EXPECT_FLOAT_EQ(late->transform().localPosition.x, 9);
    Frame();
    EXPECT_FLOAT_EQ(late->transform().localPosition.x, -320);
    EXPECT_FALSE(grid->repositionNow);
}

}  // namespace
