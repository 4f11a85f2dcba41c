// The editor's new maps: a map read from an atlas region carries its size into the scenario, a failed read
// keeps the old map whole, and a new empty map starts with empire 0 of the library and its trade table.
#include "cityview/map_atlas.h"
#include "core/file_io.h"
#include "records/empire.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_objects.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_map_atlas.h"
#include "tools/demo_maps.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

class EditorNewMapsTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        saved_view_ = map_view_record;
        saved_scenario_ = scenario_record;
        // The editor's default map: 140 x 140.
        map_view_record.map_width = map_view_record.map_height = 140;
        map_view_record.map_first_tile = 10076;
        map_view_record.map_row_skip = 88;
        map_compute_bounds();
        scenario_record.map_width = scenario_record.map_height = 140;
        scenario_record.map_first_tile = 10076;
        scenario_record.map_row_skip = 88;
    }
    void TearDown() override
    {
        map_view_record = saved_view_;
        scenario_record = saved_scenario_;
        map_compute_bounds();
        TempFolderTest::TearDown();
    }
    MapViewRecord saved_view_{};
    ScenarioRecord saved_scenario_{};
};

TEST_F(EditorNewMapsTest, AnAtlasMapCarriesItsSizeIntoTheScenario)
{
    const std::vector<uint8_t> atlas = demo_map_atlas_bytes();
    ASSERT_EQ(file_write_all(MAP_ATLAS_FILE, atlas.data(), static_cast<int32_t>(atlas.size())), 1);
    map_view_record.region = 3;
    editor_map_from_atlas_region();
    const MapViewRecord region = map_atlas_template(3);
    EXPECT_EQ(map_view_record.map_width, 60);
    // A map saved now must be read back with the atlas map's geometry.
    EXPECT_EQ(scenario_record.map_width, 60);
    EXPECT_EQ(scenario_record.map_height, 60);
    EXPECT_EQ(scenario_record.map_first_tile, region.map_first_tile);
    EXPECT_EQ(scenario_record.map_row_skip, region.map_row_skip);
}

// A failed atlas read left the region's size on the old map's tiles: the view and a later save read the
// 140 x 140 map as a 40 x 40 one.
TEST_F(EditorNewMapsTest, AFailedAtlasReadKeepsTheOldMapAndItsSize)
{
    const int32_t tile = map_view_record.map_first_tile + MAP_GRID_SIZE * 70 + 70;
    terrain_grid[tile] = TERRAIN_ROCK;
    map_view_record.region = 0; // no atlas file in the folder
    editor_map_from_atlas_region();
    EXPECT_EQ(map_view_record.map_width, 140);
    EXPECT_EQ(map_view_record.map_first_tile, 10076);
    EXPECT_EQ(scenario_record.map_width, 140);
    EXPECT_EQ(terrain_grid[tile], TERRAIN_ROCK);
    terrain_grid[tile] = 0;
}

TEST_F(EditorNewMapsTest, ANewMapStartsWithTheFirstEmpireOfTheLibrary)
{
    const std::vector<uint8_t> library = demo_empire_file_bytes();
    ASSERT_EQ(file_write_all(EMPIRE_FILE_NAME, library.data(), static_cast<int32_t>(library.size())), 1);
    std::memset(static_cast<void *>(empire_objects), 0, sizeof empire_objects);
    std::memset(static_cast<void *>(trade_cities), 0, sizeof trade_cities);
    current_empire = 5;
    editor_new_map_empire_reset();
    EXPECT_EQ(current_empire, 0);
    EXPECT_EQ(empire_objects[0].in_use, 1);
    EXPECT_EQ(empire_objects[0].role, EMPIRE_ROLE_OWN);
    EXPECT_EQ(trade_cities[1].in_use, 1) << "the trade table follows the empire just read";
    EXPECT_EQ(trade_cities[1].object_index, 0);
}

} // namespace
