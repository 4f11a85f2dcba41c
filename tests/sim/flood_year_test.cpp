// A year of the river on the demo map River Bend, seeded: the flood clock unit by unit with its phase, level
// index and the flood plain under water, farms on the flood plain submerged and standing again on renewed
// soil. The figures of every unit go to "flood_year.txt" beside the test binary; with MERVASK_TEST_SHOTS
// naming a folder, the city view at high water and after the flood is written there as BMP files.
#include "app/frame.h"
#include "cityview/city_view.h"
#include "core/bmp.h"
#include "core/random.h"
#include "gfx/image_draw.h"
#include "map/building_footprint.h"
#include "records/flood_state.h"
#include "records/scenario_record.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"
#include "tools/demo_maps.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The map picture of a floodplain farm.
constexpr int32_t FLOODPLAIN_FARM_GROUP = 306;
constexpr int32_t TICKS_PER_YEAR = GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH * GAME_MONTHS_PER_YEAR;

struct UnitRow {
    int32_t unit;
    int32_t phase;
    int32_t index;
    int32_t flooded;
};

// Flood-plain tiles under water.
int32_t flooded_tiles()
{
    int32_t n = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        if (flood_tile_on_floodplain(o) && (terrain_grid[o] & TERRAIN_WATER))
            n++;
    return n;
}

// One game tick of the clock alone, as the day schedule advances it.
void clock_step()
{
    if (++game_tick_number < GAME_TICKS_PER_DAY)
        return;
    game_tick_number = 0;
    if (++game_day < GAME_DAYS_PER_MONTH)
        return;
    game_day = 0;
    if (++game_month < GAME_MONTHS_PER_YEAR)
        return;
    game_month = 0;
    game_year++;
}

// The first 3 x 3 block of dry flood plain whose highest level is `top`, away from (avoid_x, avoid_y).
bool find_farm_site(int32_t top, int32_t avoid_x, int32_t avoid_y, int32_t *fx, int32_t *fy)
{
    for (int32_t y = 2; y < map_view_record.map_height - 4; y++) {
        for (int32_t x = 2; x < map_view_record.map_width - 4; x++) {
            if (std::abs(x - avoid_x) < 4 && std::abs(y - avoid_y) < 4)
                continue;
            bool ok = true;
            int32_t highest = 0;
            for (int32_t dy = 0; dy < 3 && ok; dy++)
                for (int32_t dx = 0; dx < 3 && ok; dx++) {
                    const int32_t o = map_grid_offset(x + dx, y + dy);
                    ok = flood_tile_on_floodplain(o) &&
                         !(terrain_grid[o] & (TERRAIN_WATER | TERRAIN_ROAD | TERRAIN_BUILDING));
                    highest = std::max(highest, flood_tile_level(o));
                }
            if (ok && highest == top) {
                *fx = x;
                *fy = y;
                return true;
            }
        }
    }
    return false;
}

class FloodYear : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        ASSERT_TRUE(city_scene_load_sprites(root()));
        image_scratch_set(scratch_.data(), static_cast<int32_t>(scratch_.size()));
    }
    void TearDown() override
    {
        building_clear_all();
        flood_tiles_reset();
        SpriteFolderTest::TearDown();
    }
    void shot(const std::string &name, int32_t centre_x, int32_t centre_y)
    {
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (!folder || !*folder)
            return;
        TestBackBuffer buffer(1024, 768);
        display_state.width = 1024;
        display_state.height = 768;
        city_scene().centre_x = centre_x;
        city_scene().centre_y = centre_y;
        city_scene_view(1024, 0);
        view_scrolling = 0;
        city_view_draw();
        const std::string path = std::string(folder) + "/" + name + ".bmp";
        std::vector<uint16_t> pixels(buffer.store().begin() + TestBackBuffer::GUARD,
                                     buffer.store().begin() + TestBackBuffer::GUARD + 1024 * 768);
        screenshot_write_bmp_from(path.c_str(), pixels.data(), 1024, 768, 2048, PIXEL_FORMAT_555);
    }
    std::vector<uint8_t> scratch_ = std::vector<uint8_t>(1600000);
};

TEST_F(FloodYear, TheRiverRisesHoldsAndFallsAndTheFarmsStandOnRenewedSoil)
{
    demo_map_build(1); // River Bend: the city bank's flood plain holds whole farms
    building_clear_all();
    ASSERT_TRUE(flood_has_floodplain());
    // The seeded year: the game generator from fixed registers, the mission's first year, the forecast.
    random_registers_set(0x1234567u, 0x7654321u);
    game_year = scenario_record.start_year;
    game_month = game_day = game_tick_number = 0;
    flood_state_init(flood_state);
    flood_state_begin_year(flood_state);
    flood_state.effective_quality = flood_state.quality;

    // Two farms: one beside the river, one a level further out.
    int32_t farms[2] = {};
    int32_t farm_x[2] = {};
    int32_t farm_y[2] = {};
    for (int32_t i = 0; i < 2; i++) {
        ASSERT_TRUE(i == 0 ? find_farm_site(FLOOD_LEVELS, -10, -10, &farm_x[i], &farm_y[i])
                           : find_farm_site(FLOOD_LEVELS - 1, farm_x[0], farm_y[0], &farm_x[i], &farm_y[i]))
            << "levels " << flood_level_count();
        farms[i] = city_scene_detail::add_building(BUILD_WHEAT_FARM, farm_x[i], farm_y[i], 3,
                                                   city_scene_detail::picture(FLOODPLAIN_FARM_GROUP));
        for (int32_t dy = 0; dy < 3; dy++)
            for (int32_t dx = 0; dx < 3; dx++)
                fertility_grid[map_grid_offset(farm_x[i] + dx, farm_y[i] + dy)] = 5;
    }

    std::vector<UnitRow> rows;
    int32_t max_flooded = 0;
    bool shot_high = false;
    bool shot_after = false;
    bool farm_submerged = false;
    for (int32_t tick = 0; tick < TICKS_PER_YEAR; tick++) {
        flood_tick();
        const int32_t h =
            GAME_TICKS_PER_DAY * (GAME_DAYS_PER_MONTH * game_month + game_day) + game_tick_number;
        if (h % 25 == 24) {
            rows.push_back({h / 25, flood_phase(), flood_current_level_index(), flooded_tiles()});
            max_flooded = std::max(max_flooded, rows.back().flooded);
        }
        farm_submerged =
            farm_submerged || !(terrain_grid[map_grid_offset(farm_x[0], farm_y[0])] & TERRAIN_BUILDING);
        if (!shot_high && flood_phase() == FLOOD_PHASE_HIGH_WATER && h % 25 == 24 && rows.size() >= 2 &&
            rows[rows.size() - 2].phase == FLOOD_PHASE_HIGH_WATER) {
            shot("flood_high_water", farm_x[0] + 1, farm_y[0] + 1);
            shot_high = true;
        }
        if (!shot_after && flood_phase() == FLOOD_PHASE_AFTER) {
            shot("flood_after", farm_x[0] + 1, farm_y[0] + 1);
            shot_after = true;
        }
        clock_step();
    }

    // The figures of every unit, and the units where something changed on the console.
    std::ofstream out("flood_year.txt");
    out << "unit phase index flooded\n";
    for (size_t i = 0; i < rows.size(); i++) {
        const UnitRow &r = rows[i];
        out << r.unit << ' ' << r.phase << ' ' << r.index << ' ' << r.flooded << '\n';
        if (i == 0 || r.phase != rows[i - 1].phase || r.index != rows[i - 1].index ||
            r.flooded != rows[i - 1].flooded)
            std::printf("unit %3d phase %d index %2d flooded %4d\n", r.unit, r.phase, r.index, r.flooded);
    }
    out.close();
    std::rename("flood_year.txt", (previous_ / "flood_year.txt").c_str());

    // The year's course: quiet, coming, rising, high water, receding, after, quiet again.
    std::vector<int32_t> phases;
    for (const UnitRow &r : rows)
        if (phases.empty() || phases.back() != r.phase)
            phases.push_back(r.phase);
    EXPECT_EQ(phases, (std::vector<int32_t>{6, 1, 2, 3, 4, 5, 6}));
    EXPECT_GT(max_flooded, 100) << "the flood covers the flood plain";
    EXPECT_EQ(rows.back().flooded, 0) << "and leaves it again";
    EXPECT_TRUE(farm_submerged) << "the farm near the river goes under";
    // Levels above 30 - reach went under; their soil now holds the fertility of their level.
    const int32_t reach = flood_state.effective_quality * flood_level_count() / 100;
    for (int32_t i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        const Building &b = building_get(farms[i]);
        EXPECT_EQ(b.state, BUILDING_STATE_IN_USE);
        for (int32_t dy = 0; dy < 3; dy++)
            for (int32_t dx = 0; dx < 3; dx++) {
                const int32_t o = map_grid_offset(farm_x[i] + dx, farm_y[i] + dy);
                EXPECT_TRUE(terrain_grid[o] & TERRAIN_BUILDING) << "the farm stands again";
                const bool reached = flood_tile_level(o) > FLOOD_LEVELS - reach;
                EXPECT_EQ(fertility_grid[o],
                          reached ? static_cast<uint8_t>(flood_tile_level(o) * (1.0 / 30) * 99) : 5)
                    << "the soil is renewed by its level where the water came";
            }
    }
    std::printf("level count %d, reach %d levels, quality %d, farms at levels %d and %d\n",
                flood_level_count(), reach, flood_state.effective_quality,
                flood_tile_level(map_grid_offset(farm_x[0], farm_y[0])),
                flood_tile_level(map_grid_offset(farm_x[1], farm_y[1])));
}

} // namespace
