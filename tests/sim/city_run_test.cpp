// A small city run headless for years through the real day schedule: houses fill, evolve to the level
// their services allow and decline when a service goes; the yearly figures are the same on a second run.
//
// The same city without its fire house and engineer's post burns and falls down: buildings catch fire,
// fire spreads downwind, ruins burn out to rubble, and buildings collapse to rubble.
#include "app/frame.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "core/bmp.h"
#include "core/file_io.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "records/building_properties.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "sim/fire.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/sim/city_run_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

constexpr int32_t YEARS_WITH_TEMPLE = 4;
constexpr int32_t YEARS_WITHOUT_TEMPLE = 1;
constexpr int32_t RUBBLE_GROUP = 531;
constexpr int32_t RUIN_GROUP = 533;
constexpr int32_t HOUSE_GROUP = 295; // a picture for every two levels

class CityRun : public CityRunFixture
{
  protected:
    // House types follow one another from BUILD_HOUSE1, so the type less that constant is the
    // level and the index of the count. The line is part of the text compared between two runs, so
    // a figure added here is also held to be the same on both.
    static std::string year_line()
    {
        const CityRecord &c = city_current();
        int32_t by_level[HOUSE_LEVEL_COUNT] = {};
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].house_class != 0)
                by_level[g_buildings[id].type - BUILD_HOUSE1]++;
        std::string levels;
        // Levels without a house are left out: three houses at level 0 and nine at level 5 read "
        // L0:3 L5:9".
        for (int32_t level = 0; level < HOUSE_LEVEL_COUNT; level++) {
            if (by_level[level] == 0)
                continue;
            char part[16];
            std::snprintf(part, sizeof part, " L%d:%d", level, by_level[level]);
            levels += part;
        }
        char line[200];
        std::snprintf(line, sizeof line,
                      "%d population %4d houses%-24s unemployment %3d%% culture %3d prosperity %3d "
                      "monument %3d kingdom %3d\n",
                      game_year, c.population, levels.c_str(), c.unemployment_percent, c.culture_rating,
                      c.prosperity_rating, c.monument_rating, c.kingdom_rating);
        return line;
    }

    // Gives -1 when no house stands, which tells an empty city from one whose houses are all at
    // level 0.
    static int32_t highest_house_level()
    {
        int32_t highest = -1;
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].house_class != 0)
                highest = std::max(highest, g_buildings[id].type - BUILD_HOUSE1);
        return highest;
    }

    // Fires and collapses seen since the city was founded, and the most ruins burning at once.
    static inline int32_t fires_seen = 0;
    // Static members outlive a single test, so a test that reads these counters sets them to zero
    // after founding its city.
    static inline int32_t collapses_seen = 0;
    static inline int32_t most_burning = 0;

    static void run_tick()
    {
        // Read before the game runs, since game_tick_run moves the number on; the comparisons
        // below are about the tick just run.
        const int32_t tick = game_tick_number;
        random_generate();
        game_tick_run();
        if (tick == 31)
            walkers_stand_in();
        // The fire update belongs to tick 44, so the day's counts are taken once it has run, and
        // once a day so that no fire is added twice.
        if (tick == 44) {
            fires_seen += city_current().fires_today;
            collapses_seen += city_current().collapses_today;
        }
        // A picture is made at each new peak under the same name, so the file left at the end
        // shows the moment with the most ruins burning.
        if (tick == 43 && burning_ruins_count() > most_burning) {
            most_burning = burning_ruins_count();
            map_picture("city_burning");
        }
        migrants_stand_in();
    }

    // Hides the fixture's method of the same name: going through run_tick is what keeps the
    // counters and the peak picture up to date.
    static void run_year()
    {
        const int32_t year = game_year;
        while (game_year == year)
            run_tick();
    }

    // Counts ticks from wherever the day stands, so the run ends at the same tick of a later day
    // and passes tick 31 once per day.
    static void run_days(int32_t days)
    {
        for (int32_t i = 0; i < days * GAME_TICKS_PER_DAY; i++)
            run_tick();
    }

    // Recounts from the building records; a ruin burns while its fire_kind is 0. The comparison
    // adds 1 or 0 to the sum.
    static int32_t burning_ruins()
    {
        int32_t n = 0;
        for (int32_t id = 1; id <= highest_building_id; id++)
            n += g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == BUILD_RUIN &&
                 g_buildings[id].fire_kind == 0;
        return n;
    }

    // Rubble tiles of the city, each checked to show one of the eight rubble pictures.
    static int32_t rubble_tiles()
    {
        const int32_t first = sprite_group_first_image(RUBBLE_GROUP);
        int32_t n = 0;
        for (int32_t y = 0; y < map_view_record.map_height; y++)
            for (int32_t x = 0; x < map_view_record.map_width; x++) {
                const int32_t o = map_grid_offset(x, y);
                if (!(terrain_grid[o] & TERRAIN_RUBBLE))
                    continue;
                // The low three bits of the tile's random number choose the picture: a tile
                // holding 13 shows first + 5. EXPECT is used because an ASSERT returns without a
                // value and does not compile in a method that returns one.
                EXPECT_EQ(image_grid[o], first + (random_grid[o] & 7)) << x << ", " << y;
                n++;
            }
        return n;
    }

    // Ids start at 1, so 0 stands for no such building and callers have to check for it.
    static int32_t first_of_type(int32_t type)
    {
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == type)
                return id;
        return 0;
    }

    // With MERVASK_TEST_SHOTS naming a folder, a picture of the city seen from above, 12 pixels a tile:
    // water, road, gardens, houses by level, other buildings by type, burning ruins by their burn
    // counter, rubble with the variant of its picture, and the explosions' pieces.
    static void map_picture(const char *name)
    {
        // Unset or empty, the variable turns pictures off and the run goes on without touching a
        // grid.
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (!folder || !*folder)
            return;
        // The window covers tiles 15 to 50 across and 21 to 36 down, 432 by 192 pixels, which
        // takes in the houses, the services and the quarter of potteries.
        constexpr int32_t X0 = 15, Y0 = 21, W = 36, H = 16, S = 12;
        const auto rgb = [](int32_t r, int32_t g, int32_t b) {
            // Packs a colour into 15 bits, five for each part, by dropping the low three bits: 255
            // becomes 31 and 60 becomes 7. Parts have to stay within 0 to 255 or they spill into
            // their neighbour.
            return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        };
        std::vector<uint16_t> pixels(W * S * H * S);
        const int32_t rubble_first = sprite_group_first_image(RUBBLE_GROUP);
        for (int32_t ty = 0; ty < H; ty++) {
            for (int32_t tx = 0; tx < W; tx++) {
                const int32_t o = map_grid_offset(X0 + tx, Y0 + ty);
                const uint32_t t = terrain_grid[o];
                const Building &b = building_get(building_grid[o]);
                for (int32_t py = 0; py < S; py++) {
                    for (int32_t px = 0; px < S; px++) {
                        // Later choices paint over earlier ones: ground, then rubble, then the
                        // building on the tile.
                        uint16_t c = rgb(214, 190, 140); // sand
                        if (t & TERRAIN_WATER)
                            c = rgb(40, 90, 200);
                        else if (t & TERRAIN_ROAD)
                            c = rgb(150, 150, 150);
                        else if (t & TERRAIN_PARK)
                            c = rgb(70, 160, 60);
                        if (t & TERRAIN_RUBBLE) {
                            // The picture's variant shows as the place of its dark stones.
                            const int32_t variant = image_grid[o] - rubble_first;
                            const bool stone = ((px * 3 + py * 5 + variant) % 7) < 2;
                            c = stone ? rgb(60, 50, 45) : rgb(115, 100, 90);
                        }
                        // Grid value 0 means no building, so the record fetched for it above must
                        // not be drawn.
                        if (b.state != BUILDING_STATE_FREE && building_grid[o]) {
                            const bool edge = px == 0 || py == 0;
                            if (b.type == BUILD_RUIN) {
                                // The flame's green falls from 218 at timer 0 to 90 at timer 32
                                // and stays there, so a fresh fire is yellower than an old one.
                                const int32_t heat = std::max(0, 32 - b.fire_timer) * 4;
                                // Leaves one diagonal in four dark and moves it with the timer, so
                                // two pictures of the same ruin can be told apart.
                                const bool flame = ((px + py + b.fire_timer) & 3) != 0;
                                c = flame ? rgb(255, 90 + heat, 0) : rgb(120, 20, 10);
                            } else if (b.house_class) {
                                const int32_t level = b.type - BUILD_HOUSE1;
                                // Higher levels turn from orange to violet: level 0 has red 200
                                // and blue 60, level 5 has red 160 and blue 110.
                                c = edge ? rgb(90, 60, 30) : rgb(200 - 8 * level, 140, 60 + 10 * level);
                            } else {
                                // Spreads the types over the colours while keeping red within 100
                                // to 219 and green within 60 to 159. Type 86 gives 3182, so red
                                // 162 and green 120.
                                const int32_t k = b.type * 37;
                                c = edge ? rgb(40, 40, 60) : rgb(100 + k % 120, 60 + (k / 3) % 100, 140);
                            }
                        }
                        pixels[(ty * S + py) * W * S + tx * S + px] = c;
                    }
                }
            }
        }
        for (const Figure &f : figure_array) {
            if (f.state != FIGURE_STATE_ALIVE || f.type != FIG_EXPLOSION)
                continue;
            // Precise positions count 15 to a tile: 307 lies in tile 20, and (307 - 225) * 12 / 15
            // gives pixel 65, inside that tile's 60 to 71. The pixels of the dot are tested one by
            // one because a piece may fly out of the window.
            const int32_t px = (f.precise_x - 15 * X0) * S / 15, py = (f.precise_y - 15 * Y0) * S / 15;
            for (int32_t dy = 0; dy < 2; dy++)
                for (int32_t dx = 0; dx < 2; dx++)
                    if (px + dx >= 0 && px + dx < W * S && py + dy >= 0 && py + dy < H * S)
                        pixels[(py + dy) * W * S + px + dx] = rgb(255, 255, 60);
        }
        const std::string path = std::string(folder) + "/" + name + ".bmp";
        screenshot_write_bmp_from(path.c_str(), pixels.data(), W * S, H * S, W * S * 2, PLAT_PIXEL_555);
        city_view_picture(folder, name);
    }

    // The same moment through the city view on the demo pictures, centred on the potteries. The pictures
    // the fixture does not give (terrain, buildings; ruins made before the pictures were loaded) are
    // chosen for the frame only: every grid the frame's pictures touch is put back afterwards.
    static void city_view_picture(const char *folder, const char *name)
    {
        // The folder of the demo pictures goes when the test process ends.
        static struct SpriteFolder {
            // Empty until the first picture is made, which is also how the code below knows that
            // the demo pictures have yet to be loaded.
            std::filesystem::path path;
            ~SpriteFolder()
            {
                // The error code overload keeps a failed removal from throwing out of a destructor
                // at the end of the process.
                std::error_code ignored;
                if (!path.empty())
                    std::filesystem::remove_all(path, ignored);
            }
        } folder_holder;
        std::filesystem::path &sprites = folder_holder.path;
        // Static because image_scratch_set receives its address, which has to stay valid after
        // this method returns.
        static std::vector<uint8_t> scratch(1600000);
        const std::filesystem::path previous = std::filesystem::current_path();
        if (sprites.empty()) {
            // The process id keeps test processes that run side by side out of each other's
            // folder.
            sprites =
                std::filesystem::temp_directory_path() / ("mervask_city_run_" + std::to_string(getpid()));
            std::filesystem::create_directories(sprites);
            std::filesystem::current_path(sprites);
            start_folder_take();
            if (!city_scene_load_sprites(sprites.string())) {
                // Nothing on the map has been changed yet, so going back to the earlier directory
                // is all there is to undo.
                std::filesystem::current_path(previous);
                start_folder_take();
                return;
            }
        } else {
            std::filesystem::current_path(sprites);
            start_folder_take();
        }
        image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
        // Copies of the grids that are put back after the frame. A step added below that writes
        // another grid needs a copy here and a line at the end, or the picture would change the
        // rest of the run.
        const std::vector<uint32_t> terrain(terrain_grid, terrain_grid + MAP_GRID_CELLS);
        const std::vector<int32_t> images(image_grid, image_grid + MAP_GRID_CELLS);
        const std::vector<int16_t> ids(building_grid, building_grid + MAP_GRID_CELLS);
        const std::vector<uint8_t> edges(edge_grid, edge_grid + MAP_GRID_CELLS);
        const std::vector<uint8_t> bits(bitfields_grid, bitfields_grid + MAP_GRID_CELLS);

        city_scene_terrain_images();
        for (int32_t id = 1; id <= highest_building_id; id++) {
            const Building &b = g_buildings[id];
            if (b.state != BUILDING_STATE_IN_USE && b.state != BUILDING_STATE_CREATED)
                continue;
            // Stays 0 when there is no picture to show, and the building's tiles are then left as
            // they are.
            int32_t picture = 0;
            // Ruins choose among four pictures set 9 apart, at offsets 0, 9, 18 or 27 by the low
            // two bits of the tile's random number. Houses at levels 4 and 5 share group 297, as
            // 295 + 5 / 2 is 297.
            if (b.type == BUILD_RUIN)
                picture = sprite_group_first_image(RUIN_GROUP) + 9 * (random_grid[b.grid_offset] & 3);
            else if (b.house_class)
                picture = sprite_group_first_image(HOUSE_GROUP + (b.type - BUILD_HOUSE1) / 2);
            else if (const BuildingProperties &p = building_properties_get(b.type); p.image_group)
                picture = sprite_group_first_image(p.image_group) + p.image_offset;
            if (picture)
                map_building_tiles_add(id, b.x, b.y, b.size, b.size, picture, TERRAIN_BUILDING);
        }
        // Size and orientation are set first because the layout, the tile table and the camera
        // bounds are worked out after them; the camera is clamped once it has been moved.
        display_state.width = 1024;
        display_state.height = 768;
        view_orientation = 0;
        city_view_layout_panel_collapsed();
        city_view_build_tile_table(0);
        camera_bounds_compute();
        city_view_go_to(map_grid_offset(42, ROAD_Y + 5));
        camera_clamp();
        view_scrolling = 0;
        frame_time_ms = 1000;
        anim_timers_reset();
        anim_timers_update();
        {
            // The block ends the buffer's life as soon as its pixels are written out, before the
            // grids are put back.
            TestBackBuffer buffer(1024, 768);
            city_view_draw();
            const std::string path = std::string(folder) + "/" + name + "_view.bmp";
            screenshot_write_bmp_from(path.c_str(), buffer.pixels(), 1024, 768, 1024 * 2, PLAT_PIXEL_555);
        }
        // The city runs on after the picture, so it has to find the grids as it left them.
        std::copy(terrain.begin(), terrain.end(), terrain_grid);
        std::copy(images.begin(), images.end(), image_grid);
        std::copy(ids.begin(), ids.end(), building_grid);
        std::copy(edges.begin(), edges.end(), edge_grid);
        std::copy(bits.begin(), bits.end(), bitfields_grid);
        std::filesystem::current_path(previous);
        start_folder_take();
    }

    // The whole run: the figures of each year, the highest house level with the temple and at the end.
    static std::string run(int32_t &level_with_temple, int32_t &level_without)
    {
        // Clears the globals and seeds both random sources again, which is what lets a second call
        // repeat the first.
        new_city();
        fires_seen = collapses_seen = most_burning = 0;
        std::string out = year_line();
        for (int32_t y = 0; y < YEARS_WITH_TEMPLE; y++) {
            run_year();
            out += year_line();
        }
        // Taken before the temple goes, as the houses begin to decline in the year that follows.
        level_with_temple = highest_house_level();
        building_destroy_first_of_type(BUILD_TEMP_OSIRIS_SMALL);
        out += "the temple is destroyed\n";
        for (int32_t y = 0; y < YEARS_WITHOUT_TEMPLE; y++) {
            run_year();
            out += year_line();
        }
        level_without = highest_house_level();
        return out;
    }
};

TEST_F(CityRun, HousesGrowWithTheirServicesAndDeclineWithoutThemTheSameWayTwice)
{
    int32_t with_temple = 0, without = 0;
    const std::string first = run(with_temple, without);
    int32_t again_with = 0, again_without = 0;
    const std::string second = run(again_with, again_without);

    std::printf("%s", first.c_str());
    std::ofstream("city_run_years.txt") << first;
    EXPECT_EQ(first, second) << "seeded runs give the same figures";
    EXPECT_GE(with_temple, 5) << "water, food, a temple, a school, shows and pottery take houses to level 5";
    EXPECT_LE(without, 2) << "without the temple no house keeps a level that needs religion";
    EXPECT_GT(city_current().population, 0);
    // The counters start again in each run, so these two checks speak of the second one, which the
    // comparison above ties to the first.
    EXPECT_EQ(fires_seen, 0) << "the fire fighters keep every fire risk down";
    EXPECT_EQ(collapses_seen, 0) << "the engineers keep every building standing";
}

TEST_F(CityRun, WithoutFireFightersAndEngineersTheCityBurnsAndFallsToRubble)
{
    new_city(false);
    // A quarter of potteries wall to wall south of the road, where a fire spreads from one to the next.
    for (int32_t y = ROAD_Y + 4; y <= ROAD_Y + 6; y += 2)
        for (int32_t x = 36; x <= 46; x += 2)
            build(BUILD_POTTERY_WORKSHOP, x, y);
    fires_seen = collapses_seen = most_burning = 0;
    std::string out = year_line();
    for (int32_t y = 0; y < 6; y++) {
        run_year();
        out += year_line();
    }
    // Counts what is still in use and not a ruin, wells and houses included.
    int32_t standing = 0;
    for (int32_t id = 1; id <= highest_building_id; id++)
        standing += g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type != BUILD_RUIN;
    char line[160];
    std::snprintf(
        line, sizeof line,
        "fires %d, collapses %d, most ruins burning at once %d, rubble tiles %d, buildings standing %d\n",
        fires_seen, collapses_seen, most_burning, rubble_tiles(), standing);
    out += line;
    std::printf("%s", out.c_str());
    map_picture("city_rubble");
    EXPECT_GT(fires_seen, 0);
    EXPECT_GT(collapses_seen, 0);
    EXPECT_GT(most_burning, 0);
    EXPECT_GT(rubble_tiles(), 10) << "burnt-out ruins and collapsed buildings leave rubble";
}

TEST_F(CityRun, AFireIsPutOutWhereFireFightersWorkAndBurnsOnWhereThereAreNone)
{
    for (bool fire_services : {true, false}) {
        SCOPED_TRACE(fire_services ? "with fire fighters" : "without");
        new_city(fire_services);
        run_year();
        // The pottery catches fire at the fire update of the day.
        const int32_t pottery = first_of_type(BUILD_POTTERY_WORKSHOP);
        ASSERT_GT(pottery, 0);
        // Stops with tick 44 still to be run. The risk is raised only then, because a staffed fire
        // house would lower it again at tick 31.
        while (game_tick_number != 44)
            run_tick();
        g_buildings[pottery].fire_risk = FIRE_COLLAPSE_LIMIT;
        run_tick();
        EXPECT_EQ(g_buildings[pottery].type, BUILD_RUIN);
        // Three days bring three passes of tick 31, and at each a staffed fire house in reach sets
        // the ruin's timer to its end.
        run_days(3);
        if (fire_services)
            EXPECT_EQ(burning_ruins(), 0) << "sprayed out within a few days";
        else
            EXPECT_GT(burning_ruins(), 0) << "ruins burn for weeks";
    }
}

} // namespace
