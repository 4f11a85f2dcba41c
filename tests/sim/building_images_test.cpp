// After a quarter turn of the view, a building whose picture depends on the orientation shows the picture
// of the new orientation; a building already removed stays off the map.
#include "cityview/city_view.h"
#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "map/construction_state.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "sim/building_images.h"
#include "sim/building_lifecycle.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"

namespace
{

// Sprite group of the causeway's pictures: the test expects its first image at orientations 0 and
// 4 and the one after it at 2.
constexpr int32_t CAUSEWAY_GROUP = 573;

class BuildingImages : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        view_orientation = 0;
    }
    // The orientation and the map are globals, so both are put back before the base fixture's own
    // teardown, in the reverse order of SetUp.
    void TearDown() override
    {
        view_orientation = 0;
        map_fixture_new(MAP_CLASS_56);
        SimStateTest::TearDown();
    }
    // Puts a finished causeway on the map and returns its id. The state is set by hand because no
    // sweep runs here to bring the new record into use.
    static int32_t causeway(int32_t x, int32_t y)
    {
        const int32_t id = building_create(CITY_PLAYER, BUILD_CAUSEWAY, x, y, 1, 0);
        g_buildings[id].state = BUILDING_STATE_IN_USE;
        placement_size = g_buildings[id].size;
        building_map_setup(CITY_PLAYER, BUILD_CAUSEWAY, id, x, y, placement_size, 1);
        return id;
    }
};

TEST_F(BuildingImages, ATurnGivesOrientedBuildingsTheNewViewsPicture)
{
    const int32_t standing = causeway(20, 20);
    const int32_t removed = causeway(30, 30);
    const int32_t first = sprite_group_first_image(CAUSEWAY_GROUP);
    ASSERT_EQ(image_grid[map_grid_offset(20, 20)], first);
    // The removed one has left the map already.
    g_buildings[removed].state = BUILDING_STATE_REMOVE;
    // No sweep has freed the record, so it still holds its position; with both grids cleared by
    // hand, a refresh that drew it again would leave a nonzero id or image here.
    building_grid[map_grid_offset(30, 30)] = 0;
    image_grid[map_grid_offset(30, 30)] = 0;

    view_orientation = 2;
    building_images_refresh_all();
    EXPECT_EQ(image_grid[map_grid_offset(20, 20)], first + 1) << "the causeway seen from the turned view";
    EXPECT_EQ(building_grid[map_grid_offset(20, 20)], standing);
    EXPECT_EQ(building_grid[map_grid_offset(30, 30)], 0) << "a removed building does not come back";
    EXPECT_EQ(image_grid[map_grid_offset(30, 30)], 0);

    // Orientation counts in steps of 2 per quarter turn, so 4 is the half turn and the picture
    // goes from first + 1 back to first.
    view_orientation = 4;
    building_images_refresh_all();
    EXPECT_EQ(image_grid[map_grid_offset(20, 20)], first);
}

} // namespace
