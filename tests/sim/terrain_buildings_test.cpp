// A map file keeps its native village only as pictures on building tiles: the set-up of a new map turns
// them back into huts, chiefs and fields, drops the claim of a building tile it does not recognise, and
// links each hut to its nearest chief.
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/terrain_buildings.h"
#include "tests/map/map_fixture.h"
#include "tests/sim/sim_state_fixture.h"

#include <cstring>

namespace
{

constexpr int32_t HUT = 1000, CHIEF = 1002, FIELD = 1100;

class TerrainBuildings : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        std::memset(g_city_records, 0, sizeof g_city_records);
        saved_images[0] = scenario_record.terrain_building_images[0];
        saved_images[1] = scenario_record.terrain_building_images[1];
        saved_images[2] = scenario_record.terrain_building_images[2];
        scenario_record.terrain_building_images[0] = HUT;
        scenario_record.terrain_building_images[1] = CHIEF;
        scenario_record.terrain_building_images[2] = FIELD;
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < 3; i++)
            scenario_record.terrain_building_images[i] = saved_images[i];
        map_fixture_new(MAP_CLASS_56);
        SimStateTest::TearDown();
    }
    // A building tile as a map file leaves it: the picture and the building bit, no building.
    static void marked(int32_t x, int32_t y, int32_t image, int32_t size = 1)
    {
        for (int32_t dy = 0; dy < size; dy++) {
            for (int32_t dx = 0; dx < size; dx++) {
                const int32_t o = map_grid_offset(x + dx, y + dy);
                terrain_grid[o] |= TERRAIN_BUILDING;
                image_grid[o] = image;
            }
        }
    }
    static const Building &at(int32_t x, int32_t y)
    {
        return g_buildings[building_grid[map_grid_offset(x, y)]];
    }
    int32_t saved_images[3] = {};
};

TEST_F(TerrainBuildings, NativePicturesBecomeTheirBuildingsAndHutsLinkToTheNearestChief)
{
    marked(24, 20, CHIEF, 2);
    marked(40, 40, CHIEF, 2);
    marked(20, 20, HUT);     // 4 tiles from the first chief
    marked(36, 37, HUT + 1); // the hut's other look, 4 tiles from the second
    marked(22, 26, FIELD + 1);
    marked(23, 26, FIELD);
    marked(30, 30, 777); // a building tile with a picture of nothing the village holds

    map_spawn_terrain_buildings();

    const Building &chief = at(24, 20);
    ASSERT_EQ(chief.type, BUILD_NATIVE_CHEIF);
    EXPECT_EQ(chief.state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(chief.size, 2);
    EXPECT_EQ(&at(25, 21), &chief) << "one chief's hut covers its four tiles";
    EXPECT_EQ(chief.sentiment, 100);
    EXPECT_EQ(at(40, 40).type, BUILD_NATIVE_CHEIF);
    EXPECT_NE(&at(40, 40), &chief);
    EXPECT_EQ(city_current().native_chief_x, 24);
    EXPECT_EQ(city_current().native_chief_y, 20);

    const Building &near_first = at(20, 20), &near_second = at(36, 37);
    ASSERT_EQ(near_first.type, BUILD_NATIVE_HUT);
    ASSERT_EQ(near_second.type, BUILD_NATIVE_HUT);
    EXPECT_EQ(near_first.sentiment, 100);
    // The link to the chief's hut is the hut's sub-type, which its walker spawning reads; a hut is no part
    // of its chief's hut.
    EXPECT_EQ(near_first.sub_type, building_grid[map_grid_offset(24, 20)]);
    EXPECT_EQ(near_second.sub_type, building_grid[map_grid_offset(40, 40)]);
    EXPECT_EQ(near_first.prev_part, 0);
    EXPECT_EQ(near_second.prev_part, 0);

    EXPECT_EQ(at(22, 26).type, BUILD_NATIVE_FEILD);
    EXPECT_EQ(at(22, 26).inventory[0], 1) << "the field's second look";
    EXPECT_EQ(at(23, 26).inventory[0], 0);
    EXPECT_EQ(image_grid[map_grid_offset(20, 20)], HUT) << "the map's pictures stay";

    const int32_t stray = map_grid_offset(30, 30);
    EXPECT_EQ(building_grid[stray], 0);
    EXPECT_EQ(terrain_grid[stray] & TERRAIN_BUILDING, 0u);
}

TEST_F(TerrainBuildings, TilesThatAlreadyHoldABuildingAreLeftAlone)
{
    marked(20, 20, HUT);
    building_grid[map_grid_offset(20, 20)] = 7;
    map_spawn_terrain_buildings();
    EXPECT_EQ(building_grid[map_grid_offset(20, 20)], 7);
    EXPECT_EQ(highest_building_id, 0) << "nothing created";
}

} // namespace
