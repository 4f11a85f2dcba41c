// A seeded whole-city run on the demo map that asks for a small pyramid: the pyramid is placed beside a
// road with a work camp, a stonemason lodge, a carpenter lodge and a storage yard of stone; the real day
// schedule and the real walkers prepare its ground, haul and lay its blocks and build its work spots,
// until its status reads complete. The status is printed month by month (and written to
// pyramid_city_run.txt beside the test binary); with MERVASK_TEST_SHOTS naming a folder, the city view is
// written there at three stages (pyramid_prepared.bmp, pyramid_rising.bmp, pyramid_complete.bmp).
#include "app/frame.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "core/bmp.h"
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "gfx/image_draw.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "map/map_routing.h"
#include "map/service_visits.h"
#include "monument/monument_models.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/mission_start.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/game_clock.h"
#include "sim/game_tick_schedule.h"
#include "sim/model_files.h"
#include "sim/storage_yard.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/support/city_view_shot.h"
#include "tests/support/demo_mission.h"
#include "tests/support/goods_town.h"
#include "tools/demo_balance.h"
#include "tools/demo_maps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr int32_t MONTHS_MAX = 72;
constexpr int32_t YARD_STOCK = 1200; // units of each block good the yard is kept at (trade brings them)

class PyramidCityRun : public DemoMissionTest
{
  protected:
    void SetUp() override
    {
        DemoMissionTest::SetUp();
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (folder && *folder)
            shots_folder = folder;
        if (!shots_folder.empty()) {
            ASSERT_TRUE(city_scene_load_sprites(std::filesystem::current_path().string()));
        }
    }
    void TearDown() override
    {
        if (!shots_folder.empty())
            sprite_manager_reset();
        DemoMissionTest::TearDown();
    }

    std::string shots_folder;
    int32_t main_part = 0, yard = 0, camp = 0, masons = 0, carpenters = 0;
    int32_t site_x = 0, site_y = 0;

    void picture(const char *name)
    {
        if (shots_folder.empty())
            return;
        city_view_write_bmp(shots_folder + "/" + name + ".bmp", site_x + 1, site_y + 3);
    }

    // The tiles of a site and its town: the pyramid with its entrance row, a road below that, and the
    // town's buildings below the road.
    bool town_fits(int32_t x, int32_t y)
    {
        int32_t flags = 0;
        if (!pyramid_placement_check(map_grid_offset(x, y), 0, &flags))
            return false;
        for (int32_t dx = -9; dx <= 9; dx++)
            if (!goods_town_tiles_free(x + dx, y + 7, 1))
                return false;
        return goods_town_tiles_free(x - 9, y + 8, 3) && goods_town_tiles_free(x - 5, y + 8, 2) &&
               goods_town_tiles_free(x - 2, y + 8, 2) && goods_town_tiles_free(x + 2, y + 8, 2) &&
               goods_town_tiles_free(x + 5, y + 8, 2);
    }

    void build_town()
    {
        pyramid_load_kind_sprites();
        pyramid_size_index = monument_model_size(DEMO_PYRAMID_MODEL);
        ASSERT_EQ(pyramid_size_index, 0);
        const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
        bool found = false;
        for (int32_t y = 6; y < h - 14 && !found; y++)
            for (int32_t x = 12; x < w - 12 && !found; x++)
                if (town_fits(x, y)) {
                    site_x = x;
                    site_y = y;
                    found = true;
                }
        ASSERT_TRUE(found) << "no room for the pyramid town";
        for (int32_t dx = -9; dx <= 9; dx++)
            terrain_grid[map_grid_offset(site_x + dx, site_y + 7)] |= TERRAIN_ROAD;
        yard = goods_town_storage_yard(site_x - 9, site_y + 8);
        masons = goods_town_building(BUILD_STONEMASON_LODGE, site_x - 5, site_y + 8);
        carpenters = goods_town_building(BUILD_CARPENTER_LODGE, site_x - 2, site_y + 8);
        camp = goods_town_building(BUILD_PEASANT_HOUSE, site_x + 2, site_y + 8);
        goods_town_building(BUILD_PEASANT_HOUSE, site_x + 5, site_y + 8);
        ASSERT_TRUE(yard && masons && carpenters && camp);
        // The lodges and camps show their pictures (the yard's spaces have theirs).
        goods_town_show_buildings();
        StorageRecord &st = *storage_record_get(g_buildings[yard].storage_record);
        for (int32_t r : {RESOURCE_STONE, RESOURCE_SPECIAL_STONE}) {
            st.mode[r] = STORAGE_ACCEPT;
            st.accept_limit[r] = st.get_limit[r] = 1600;
        }
        main_part = building_create(CITY_PLAYER, BUILD_PYRAMID, site_x, site_y, PYRAMID_PARTS_MAX, 0);
        ASSERT_GT(main_part, 0);
        building_map_setup(CITY_PLAYER, BUILD_PYRAMID, main_part, site_x, site_y, 2, 1);
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        map_routing_update_walls_all();
        goods_town_yard_spaces_follow(yard);
    }

    void keep_supplied()
    {
        goods_town_keep_monument_site_supplied(carpenters, yard, {RESOURCE_STONE, RESOURCE_SPECIAL_STONE},
                                               YARD_STOCK);
    }
};

TEST_F(PyramidCityRun, ASmallPyramidIsPreparedLaidAndCompleted)
{
    plat_srand(17);
    random_seed();
    std::memset(service_visit_grid, 0, sizeof service_visit_grid);
    ASSERT_EQ(mission_start(DEMO_PYRAMID_MAP_NAME, 0), MISSION_STARTED);
    ASSERT_EQ(scenario_record.monuments[0], DEMO_PYRAMID_MODEL);
    figure_creation_counter = 0;
    demo_balance_buildings(NORMAL, g_building_models);
    demo_balance_figures(NORMAL, g_figure_type_properties);
    // The demo balance leaves the work camp without a staff figure; a camp of ten.
    if (g_building_models[BUILD_PEASANT_HOUSE].laborers == 0)
        g_building_models[BUILD_PEASANT_HOUSE].laborers = 10;
    build_town();
    ASSERT_EQ(g_city_records[CITY_PLAYER].monument_buildings[0], main_part);

    std::string table = "month | phase | phase % | overall % | stage low-high | level | laid body casing | "
                        "blocks left | masons carpenters laborers\n";
    int32_t last_month = game_month, months = 0;
    bool prepared_shot = false, rising_shot = false;
    PyramidStatus s{};
    while (months < MONTHS_MAX) {
        keep_supplied();
        random_generate();
        game_tick_run();
        figure_action_all();
        pyramid_get_status(main_part, &s);
        if (!prepared_shot && s.phase >= 2) {
            prepared_shot = true;
            picture("pyramid_prepared");
        }
        if (!rising_shot && s.phase >= 2 && s.overall_percent >= 50) {
            rising_shot = true;
            picture("pyramid_rising");
        }
        if (game_month == last_month)
            continue;
        last_month = game_month;
        months++;
        char line[200];
        std::snprintf(line, sizeof line,
                      "%5d | %5d | %7d | %9d | %6d-%-7d | %5d | %9d %6d | %11d | %6d %10d %8d\n", months,
                      s.phase, s.phase_percent, s.overall_percent, s.phase == 1 ? s.lowest_stage : 0,
                      s.highest_stage, s.level, s.body_laid, s.casing_laid,
                      g_buildings[main_part].pyramid.blocks_remaining, s.masons, s.carpenters, s.laborers);
        table += line;
        if (s.phase == 4)
            break;
    }
    picture("pyramid_complete");
    std::fputs(table.c_str(), stdout);
    std::ofstream("pyramid_city_run.txt") << table;
    EXPECT_EQ(s.phase, 4) << table;
    EXPECT_EQ(s.overall_percent, 100);
    EXPECT_EQ(g_buildings[main_part].pyramid.blocks_remaining, 0);
    EXPECT_TRUE(pyramid_is_complete(main_part));
}

} // namespace
