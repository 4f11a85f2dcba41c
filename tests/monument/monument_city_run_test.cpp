// A seeded whole-city run on the demo map that asks for a small obelisk, a sun temple and a mausoleum:
// the three stand side by side above a road with two lodges, work camps and a storage yard of sandstone
// below it; the real day schedule and the real walkers work their jobs and parts until all three are
// complete. Their progress is printed month by month (and written to monument_city_run.txt beside the
// test binary); with MERVASK_TEST_SHOTS naming a folder, the city view is written there while all three
// are rising and when they are done (monuments_rising.ppm, monuments_complete.ppm).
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
#include "monument/mausoleum.h"
#include "monument/monument_models.h"
#include "monument/monument_tables.h"
#include "monument/obelisk.h"
#include "monument/sun_temple.h"
#include "monument/worker_animations.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/game_clock.h"
#include "sim/game_tick_schedule.h"
#include "sim/storage_yard.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/support/demo_mission.h"
#include "tests/support/goods_town.h"
#include "tools/demo_balance.h"
#include "tools/demo_maps.h"
#include "tools/demo_monument_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr int32_t MONTHS_MAX = 90;
constexpr int32_t SHOT_W = 1600;
constexpr int32_t SHOT_H = 1024;
constexpr int32_t YARD_STOCK = 1200; // units of sandstone the yard is kept at (trade brings it)

class MonumentCityRun : public DemoMissionTest
{
  protected:
    void SetUp() override
    {
        DemoMissionTest::SetUp();
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (folder && *folder)
            shots_folder = folder;
        // The demo sprites, so that each monument's pictures come from its own archives; the scene's
        // general archives come with placeholder monument archives: the real ones again.
        const std::string here = std::filesystem::current_path().string();
        ASSERT_TRUE(city_scene_load_sprites(here));
        ASSERT_EQ(demo_monument_archives_write(here), 0);
    }
    void TearDown() override
    {
        sprite_manager_reset();
        DemoMissionTest::TearDown();
    }

    std::string shots_folder;
    int32_t obelisk = 0, temple = 0, mausoleum = 0, yard = 0, masons = 0, carpenters = 0;
    // The road row and the mausoleum's corner; the sun temple and the obelisk follow to its right.
    int32_t road_y = 0, maus_x = 0;

    int32_t temple_x() const
    {
        return maus_x + 29;
    }
    int32_t temple_y() const
    {
        return road_y - 12;
    }
    int32_t obelisk_x() const
    {
        return temple_x() + 6;
    }

    void picture(const char *name)
    {
        if (shots_folder.empty())
            return;
        static std::vector<uint8_t> scratch(1600000);
        image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
        // Wide enough for the three sites side by side.
        display_state.width = SHOT_W;
        display_state.height = SHOT_H;
        view_orientation = 0;
        // The 1024-wide layout's geometry, with as many cells as the wider picture holds.
        city_view_set_geometry(228, 228, 0, 30, SHOT_W / 60, SHOT_H / 15 - 2, 58, 30);
        city_view_build_tile_table(0);
        camera_bounds_compute();
        city_view_go_to(map_grid_offset(maus_x + 22, road_y - 8));
        camera_clamp();
        view_scrolling = 0;
        frame_time_ms = 1000;
        anim_timers_reset();
        anim_timers_update();
        TestBackBuffer buffer(SHOT_W, SHOT_H);
        city_view_draw();
        // Wider than the game's screenshot buffer: written as a plain 24-bit PPM.
        std::ofstream out(shots_folder + "/" + name + ".ppm", std::ios::binary);
        out << "P6\n" << SHOT_W << " " << SHOT_H << "\n255\n";
        for (int32_t i = 0; i < SHOT_W * SHOT_H; i++) {
            const uint16_t p = buffer.pixels()[i];
            const char rgb[3] = {static_cast<char>(((p >> 10) & 31) << 3),
                                 static_cast<char>(((p >> 5) & 31) << 3), static_cast<char>((p & 31) << 3)};
            out.write(rgb, 3);
        }
    }

    // The three sites above the road, the road, and the town's buildings below it.
    bool town_fits(int32_t x, int32_t y)
    {
        maus_x = x;
        road_y = y;
        if (!mausoleum_placement_check(map_grid_offset(x, y - 9)) ||
            !sun_temple_placement_check(map_grid_offset(temple_x(), temple_y())) ||
            !goods_town_tiles_free(obelisk_x(), y - 3, 3))
            return false;
        for (int32_t rx = x - 1; rx <= obelisk_x() + 4; rx++)
            if (!goods_town_tiles_free(rx, y, 1) || !goods_town_tiles_free(rx, y - 1, 1))
                return false;
        return goods_town_tiles_free(x, y + 1, 3) && goods_town_tiles_free(x + 3, y + 1, 16);
    }

    void build_town()
    {
        const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
        bool found = false;
        for (int32_t y = 24; y < h - 20 && !found; y++)
            for (int32_t x = 4; x < w - 48 && !found; x++)
                found = town_fits(x, y);
        ASSERT_TRUE(found) << "no room for the three monuments";
        for (int32_t rx = maus_x - 1; rx <= obelisk_x() + 4; rx++)
            terrain_grid[map_grid_offset(rx, road_y)] |= TERRAIN_ROAD;
        yard = goods_town_storage_yard(maus_x, road_y + 1);
        masons = goods_town_building(BUILD_STONEMASON_LODGE, maus_x + 4, road_y + 1);
        carpenters = goods_town_building(BUILD_CARPENTER_LODGE, maus_x + 7, road_y + 1);
        int32_t camps = 0;
        for (int32_t k = 0; k < 4; k++)
            camps += goods_town_building(BUILD_PEASANT_HOUSE, maus_x + 10 + 3 * k, road_y + 1) ? 1 : 0;
        ASSERT_TRUE(yard && masons && carpenters && camps == 4);
        goods_town_show_buildings();
        StorageRecord &st = *storage_record_get(g_buildings[yard].storage_record);
        st.mode[RESOURCE_SANDSTONE] = STORAGE_ACCEPT;
        st.accept_limit[RESOURCE_SANDSTONE] = st.get_limit[RESOURCE_SANDSTONE] = 1600;

        obelisk = building_create(CITY_PLAYER, BUILD_OBELISK3x3, obelisk_x(), road_y - 3, 1, 0);
        ASSERT_GT(obelisk, 0);
        building_map_setup(CITY_PLAYER, BUILD_OBELISK3x3, obelisk, obelisk_x(), road_y - 3, 0, 1);
        temple = building_create(CITY_PLAYER, BUILD_SUN_TEMPLE, temple_x(), temple_y(), SUN_TEMPLE_PARTS, 0);
        ASSERT_GT(temple, 0);
        building_map_setup(CITY_PLAYER, BUILD_SUN_TEMPLE, temple, temple_x(), temple_y(), 0, 1);
        mausoleum = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, maus_x, road_y - 9, MAUSOLEUM_PARTS, 0);
        ASSERT_GT(mausoleum, 0);
        building_map_setup(CITY_PLAYER, BUILD_MAUSOLEUM, mausoleum, maus_x, road_y - 9, 0, 1);
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        map_routing_update_walls_all();
        goods_town_yard_spaces_follow(yard);
    }

    void keep_supplied()
    {
        goods_town_keep_monument_site_supplied(carpenters, yard, {RESOURCE_SANDSTONE}, YARD_STOCK);
    }
};

TEST_F(MonumentCityRun, AnObeliskASunTempleAndAMausoleumAreWorkedToCompletion)
{
    plat_srand(23);
    random_seed();
    std::memset(service_visit_grid, 0, sizeof service_visit_grid);
    ASSERT_EQ(mission_start(DEMO_MONUMENTS_MAP_NAME, 0), MISSION_STARTED);
    for (int32_t k = 0; k < 3; k++)
        ASSERT_EQ(scenario_record.monuments[k], DEMO_MONUMENTS_MODELS[k]);
    figure_creation_counter = 0;
    demo_balance_buildings(NORMAL, g_building_models);
    demo_balance_figures(NORMAL, g_figure_type_properties);
    if (g_building_models[BUILD_PEASANT_HOUSE].laborers == 0)
        g_building_models[BUILD_PEASANT_HOUSE].laborers = 10;
    monument_offset_tables_init();
    monument_layout_tables_init();
    build_town();
    const CityRecord &city = g_city_records[CITY_PLAYER];
    EXPECT_EQ(city.monument_buildings[0], obelisk);
    EXPECT_EQ(city.monument_buildings[1], temple);
    EXPECT_EQ(city.monument_buildings[2], mausoleum);

    std::string table = "month | obelisk % stage | sun temple % phase temple-stage | mausoleum % phase\n";
    int32_t last_month = game_month, months = 0;
    bool rising_shot = false;
    int32_t obelisk_pct = 0, temple_pct = 0, maus_pct = 0;
    SunTempleProgress tp{};
    MausoleumProgress mp{};
    while (months < MONTHS_MAX) {
        keep_supplied();
        random_generate();
        game_tick_run();
        figure_action_all();
        worker_animations_tick_all();
        obelisk_pct = g_buildings[obelisk].obelisk.progress;
        temple_pct = sun_temple_progress(temple, &tp);
        maus_pct = mausoleum_progress(mausoleum, &mp);
        if (!rising_shot && obelisk_pct >= 60 && temple_pct >= 30 && maus_pct >= 30) {
            rising_shot = true;
            picture("monuments_rising");
        }
        if (game_month == last_month)
            continue;
        last_month = game_month;
        months++;
        char line[200];
        std::snprintf(line, sizeof line, "%5d | %9d %5d | %12d %5d %12d | %11d %5d\n", months, obelisk_pct,
                      obelisk_stage(obelisk), temple_pct, tp.phase, g_buildings[temple].monument_site.stage,
                      maus_pct, mp.phase);
        table += line;
        if (obelisk_pct == 100 && temple_pct == 100 && maus_pct == 100)
            break;
    }
    // A few more days: the daily completion check announces each of them once.
    for (int32_t t = 0; t < 3 * GAME_TICKS_PER_DAY; t++) {
        keep_supplied();
        random_generate();
        game_tick_run();
        figure_action_all();
        worker_animations_tick_all();
    }
    picture("monuments_complete");
    std::fputs(table.c_str(), stdout);
    std::ofstream("monument_city_run.txt") << table;
    EXPECT_EQ(obelisk_pct, 100) << table;
    EXPECT_EQ(temple_pct, 100) << table;
    EXPECT_EQ(maus_pct, 100) << table;
    EXPECT_EQ(g_buildings[temple].monument_site.stage, SUN_TEMPLE_STAGE_COMPLETE);
    EXPECT_EQ(g_buildings[obelisk].house_entertainment, 1) << "announced";
    EXPECT_TRUE(g_buildings[temple].monument_site.completion_flags & SUN_FLAG_ANNOUNCED);
    EXPECT_EQ(g_buildings[mausoleum].monument_site.mausoleum_mark, 1);

    // Each monument shows its own finished picture, from the archive of its own slot: the obelisk's last
    // progress archive, the sun temple's last stage archive, each chamber's finished archive.
    auto shows = [](int32_t id, int32_t image) {
        const Building &b = g_buildings[id];
        for (int32_t dy = 0; dy < b.size; dy++)
            for (int32_t dx = 0; dx < b.size; dx++)
                if (image_grid[map_grid_offset(b.x + dx, b.y + dy)] == image)
                    return true;
        return false;
    };
    auto archive_in = [](int32_t monument_slot, int32_t archive) {
        return std::string(sprite_manager.slots[monument_archive_place(monument_slot, archive).slot].name);
    };
    auto first_image = [](int32_t monument_slot, int32_t archive) {
        return sprite_group_first_image(monument_archive_place(monument_slot, archive).group);
    };
    const int32_t os = g_buildings[obelisk].sub_type, ts = g_buildings[temple].monument_site.slot,
                  ms = g_buildings[mausoleum].monument_site.slot;
    EXPECT_TRUE(shows(obelisk, first_image(os, os)));
    EXPECT_EQ(archive_in(os, os), "Obelisk3x3d");
    EXPECT_EQ(archive_in(ts, ts), "suntemple3");
    EXPECT_TRUE(shows(temple, first_image(ts, ts)) || shows(temple, first_image(ts, ts) + 1));
    for (int32_t c = 0; c < MAUSOLEUM_CHAMBERS; c++) {
        SCOPED_TRACE(c);
        EXPECT_EQ(archive_in(ms, c), std::string("maus0_3") + static_cast<char>('a' + c));
        const int32_t chamber = mausoleum + c;
        EXPECT_TRUE(shows(chamber, first_image(ms, c)) || shows(chamber, first_image(ms, c) + 1));
    }
    EXPECT_EQ(archive_in(ts, MONUMENT_ARCHIVE_EXTRA), "SUN_TEMPLE_EXTRA");
    EXPECT_EQ(archive_in(ms, MONUMENT_ARCHIVE_EXTRA), "MAUSOLEUM0_EXTRA");
    EXPECT_EQ(archive_in(os, MONUMENT_ARCHIVE_EXTRA), "OBELISK_EXTRA");

    // The finished site saves as a game a load accepts: each part's tiles inside its footprint.
    SaveGameImage image;
    save_game_snapshot(image);
    image.state.version = SAVE_FILE_VERSION;
    image.state.file_name = "monument city";
    EXPECT_TRUE(save_game_image_is_a_game(image));
}

} // namespace
