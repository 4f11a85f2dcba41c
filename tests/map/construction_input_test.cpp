// Construction by mouse: press, drag and release; the pause, the locked tile, the cancel, the backup's
// refusal, the first ferry landing, and the map editor's tools.
#include "app/screen_dispatch.h"
#include "construction_fixture.h"
#include "map/construction_input.h"
#include "map/editor_brush.h"
#include "records/building_types.h"
#include "shell/mouse.h"

namespace
{

void aim(int32_t x, int32_t y)
{
    if (!construction_tile_locked)
        construction_tile = ConstructionTile{map_grid_offset(x, y), x, y};
}

} // namespace

class ConstructionInput : public ConstructionTest
{
  public:
    void TearDown() override
    {
        current_screen_id = 0;
        ConstructionTest::TearDown();
    }
};

// A press, two drag steps and a release build the road of the last step; the simulation is held
// meanwhile.
TEST_F(ConstructionInput, PressDragReleaseBuilds)
{
    construction_type = 5;
    aim(24, 28);
    construction_mouse_down();
    EXPECT_EQ(construction_in_progress, 1);
    EXPECT_EQ(undo_possible, 1) << "the press backs the grids up";
    aim(26, 28);
    construction_mouse_drag();
    EXPECT_EQ(preview_cost, 3 * (10 + 5));
    aim(30, 28);
    construction_mouse_drag();
    EXPECT_EQ(construction_drag_end_x, 30);
    construction_mouse_up();
    EXPECT_EQ(construction_in_progress, 0);
    EXPECT_EQ(charged(), 7 * (10 + 5));
    EXPECT_EQ(construction_type, 5) << "the chosen type stays for the next press";
}

// A press while the game is paused starts nothing, and the drag and release that follow do nothing.
TEST_F(ConstructionInput, PausedPressDoesNothing)
{
    settings_record.paused = 1;
    construction_type = 5;
    aim(24, 28);
    construction_mouse_down();
    aim(30, 28);
    construction_mouse_drag();
    construction_mouse_up();
    EXPECT_EQ(construction_in_progress, 0);
    EXPECT_EQ(charged(), 0);
    EXPECT_EQ(terrain_grid[at(24, 28)] & TERRAIN_ROAD, 0u);
}

// With the construction tile locked, moving the mouse changes neither the tile nor the drag end; the
// release builds at the locked tile.
TEST_F(ConstructionInput, LockedTileHoldsTheDragEnd)
{
    construction_type = 92;
    aim(28, 28);
    construction_tile_locked = 1;
    construction_mouse_down();
    aim(33, 33);
    construction_mouse_drag();
    EXPECT_EQ(construction_drag_end_x, 28);
    construction_mouse_up();
    EXPECT_GT(building_grid[at(28, 28)], 0);
    EXPECT_EQ(construction_tile_locked, 0) << "a placement unlocks the tile";
}

// A building waiting in state 2 refuses the backup: the press starts no construction at all.
TEST_F(ConstructionInput, PressWhileABuildingWaitsForRemovalStartsNothing)
{
    const int32_t id = put(92, 40, 40);
    g_buildings[id].state = BUILDING_STATE_REMOVE;
    construction_type = 5;
    aim(24, 28);
    construction_mouse_down();
    EXPECT_EQ(construction_in_progress, 0);
}

// The first landing of a pair takes no backup; the undo of the previous action is not armed with the
// landing's money (it would take back the previous action's buildings).
TEST_F(ConstructionInput, FirstFerryLandingDoesNotArmAStaleUndo)
{
    drag_and_place(92, 30, 30, 30, 30);
    ASSERT_EQ(undo_armed, 1);
    const int32_t well = undo_building_ids[0];
    set_terrain(18, 18, 38, 25, TERRAIN_WATER | TERRAIN_OPEN_WATER);
    construction_type = BUILD_FERRY;
    aim(26, 25);
    construction_mouse_down();
    ferry_site_ok = 1;
    construction_in_progress = 0;
    construction_place(CITY_PLAYER, 0, 26, 25, 26, 25, BUILD_FERRY);
    ASSERT_GT(building_grid[at(26, 25)], 0);
    construction_undo_last();
    EXPECT_EQ(g_buildings[well].state, BUILDING_STATE_CREATED) << "the well of the earlier action stays";
}

// A right release cancels the chosen type and a waiting landing; it tells the caller whether it took
// the click.
TEST_F(ConstructionInput, CancelReturnsToIdle)
{
    current_screen_id = 1;
    construction_type = 5;
    construction_in_progress = 1;
    EXPECT_TRUE(construction_cancel_click());
    EXPECT_EQ(construction_type, 0);
    EXPECT_EQ(construction_in_progress, 0);
    EXPECT_FALSE(construction_cancel_click()) << "nothing chosen on the city screen";
    current_screen_id = 6;
    EXPECT_TRUE(construction_cancel_click()) << "from the build list it only closes";
    EXPECT_EQ(current_screen_id, 1);
}

// In the map editor the drag paints with the brush; a map tool's release places nothing; the elevation
// tools finish at release. Roads are still built as in the game.
TEST_F(ConstructionInput, EditorToolsPaintAndPlaceNothing)
{
    editor_mode = 1;
    construction_type = BUILD_MAP_TREES;
    aim(28, 28);
    construction_mouse_down();
    construction_mouse_drag();
    EXPECT_NE(terrain_grid[at(28, 28)] & TERRAIN_TREES, 0u);
    construction_mouse_up();
    EXPECT_EQ(buildings_in_use(), 0) << "no building of the tool's type";
    EXPECT_EQ(construction_in_progress, 0);

    construction_type = 5;
    aim(24, 33);
    construction_mouse_down();
    aim(28, 33);
    construction_mouse_drag();
    construction_mouse_up();
    EXPECT_NE(terrain_grid[at(26, 33)] & TERRAIN_ROAD, 0u);
    EXPECT_EQ(charged(), 0) << "nothing is charged in the editor";

    // The press keeps the height of its tile: the raise stroke lifts only the tiles at that height.
    for (int32_t x = 26; x <= 30; x++)
        height_grid[at(x, 22)] = x == 28 ? 2 : 1;
    construction_drag_start_height = 0;
    editor_brush_size = 0;
    construction_type = BUILD_MAP_PLATEAU;
    aim(28, 22);
    construction_mouse_down();
    construction_mouse_drag();
    EXPECT_EQ(height_grid[at(28, 22)], 3) << "the pressed tile";
    aim(29, 22);
    construction_mouse_drag();
    EXPECT_EQ(height_grid[at(29, 22)], 1) << "a lower tile on the way";
    construction_mouse_up();
    editor_brush_size = 2;
    editor_mode = 0;
}
