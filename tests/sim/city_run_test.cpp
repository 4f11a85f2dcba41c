// A small city run headless for years through the real day schedule: houses fill, evolve to the level
// their services allow and decline when a service goes; the yearly figures are the same on a second run.
//
// The walkers are stood in for by the test: at tick 31 each building's reach is the houses within a few
// tiles (its labour seeker's count), and a staffed service building sets the access bytes its walker would;
// a staffed fire house lowers the fire risk of the buildings in its reach and puts out the burning ruins
// there, a staffed engineer's post lowers their damage; the coverage percentages of tick 33 are computed
// from the staffed buildings; immigrants move in at once.
//
// The same city without its fire house and engineer's post burns and falls down: buildings catch fire,
// fire spreads downwind, ruins burn out to rubble, and buildings collapse to rubble.
#include "app/anim_timers.h"
#include "app/display_state.h"
#include "app/frame.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "core/bmp.h"
#include "core/file_io.h"
#include "core/random.h"
#include "figure/figure_store.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/map_routing.h"
#include "platform/platform.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "scenario/goods_lists.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_records.h"
#include "sim/fire.h"
#include "sim/game_tick_schedule.h"
#include "sim/house_footprint.h"
#include "sim/house_model.h"
#include "sim/model_files.h"
#include "sim/population.h"
#include "sim_state_fixture.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/map/map_fixture.h"
#include "tools/demo_balance.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

constexpr int32_t NORMAL = 2;
constexpr int32_t ROAD_Y = 27;
constexpr int32_t FIRST_HOUSE_X = 19;
constexpr int32_t LAST_HOUSE_X = 31;
// Tiles from a building's origin within which its walkers reach houses.
constexpr int32_t WALKER_REACH = 30;
constexpr int32_t VISIT_DAYS = 96;
constexpr int32_t TAX_VISIT_DAYS = 50;
constexpr int32_t YEARS_WITH_TEMPLE = 4;
constexpr int32_t YEARS_WITHOUT_TEMPLE = 1;
constexpr int32_t RUBBLE_GROUP = 531;
constexpr int32_t RUIN_GROUP = 533;
constexpr int32_t HOUSE_GROUP = 295; // a picture for every two levels
constexpr int32_t FIRE_HOUSE_X = 34, FIRE_HOUSE_Y = ROAD_Y - 1;
constexpr int32_t ENGINEER_X = 34, ENGINEER_Y = ROAD_Y + 1;

class CityRun : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        pending_call_recorder = nullptr; // years of stand-in calls are not worth keeping
    }
    void TearDown() override
    {
        figures_clear_all();
        std::memset(city_coverage, 0, sizeof city_coverage);
        foods_list_count = 0;
        SimStateTest::TearDown();
    }

    static int32_t build(int32_t type, int32_t x, int32_t y)
    {
        const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
        const Building &b = g_buildings[id];
        map_building_tiles_add(id, x, y, b.size, b.size, 0, TERRAIN_BUILDING);
        return id;
    }

    // Water behind both rows of houses, a road between them from the entry to the exit, houses on every
    // other tile with a garden or a well between them; the services and workshops east of the houses,
    // and between the two, when asked, a fire house and an engineer's post.
    static void build_city(bool fire_services)
    {
        for (int32_t x = FIRST_HOUSE_X - 2; x <= LAST_HOUSE_X + 3; x++) {
            terrain_grid[map_grid_offset(x, ROAD_Y - 2)] |= TERRAIN_WATER;
            terrain_grid[map_grid_offset(x, ROAD_Y + 2)] |= TERRAIN_WATER;
        }
        for (int32_t x = 2; x <= 53; x++)
            terrain_grid[map_grid_offset(x, ROAD_Y)] |= TERRAIN_ROAD;
        for (int32_t y : {ROAD_Y - 1, ROAD_Y + 1}) {
            for (int32_t x = FIRST_HOUSE_X - 1; x <= LAST_HOUSE_X + 1; x++) {
                if (x % 2 == 1)
                    build(BUILD_HOUSE1, x, y);
                else if (x % 4 == 0)
                    build(BUILD_WELL, x, y);
                else
                    terrain_grid[map_grid_offset(x, y)] |= TERRAIN_PARK;
            }
        }
        build(BUILD_TEMP_OSIRIS_SMALL, 36, ROAD_Y - 3);
        build(BUILD_SCHOOL, 40, ROAD_Y - 2);
        build(BUILD_JUGGLER, 43, ROAD_Y - 1);
        build(BUILD_MARKET, 45, ROAD_Y - 2);
        build(86, 48, ROAD_Y - 2); // tax office
        build(BUILD_POTTERY_WORKSHOP, 36, ROAD_Y + 1);
        build(BUILD_CLAY_PIT, 39, ROAD_Y + 1);
        if (fire_services) {
            build(BUILD_FIREHOUSE, FIRE_HOUSE_X, FIRE_HOUSE_Y);
            build(BUILD_ENG_POST, ENGINEER_X, ENGINEER_Y);
        }
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
    }

    static void new_city(bool fire_services = true)
    {
        clear_all();
        figures_clear_all();
        random_seed();
        plat_srand(1234);
        map_fixture_new(MAP_CLASS_56);
        settings_record.difficulty = NORMAL;
        settings_record.custom_map_flag = 1;
        demo_balance_buildings(NORMAL, g_building_models);
        demo_balance_houses(NORMAL, g_house_models);
        demo_balance_tax_sentiment(NORMAL, g_tax_sentiment_table);
        city_records_reset();
        CityRecord &c = city_current();
        c.player_city = 1;
        c.kingdom_rating = 50;
        c.treasury = 10000;
        c.entry_x = 2;
        c.entry_y = ROAD_Y;
        c.exit_x = 53;
        c.exit_y = ROAD_Y;
        c.exit_offset = map_grid_offset(53, ROAD_Y);
        scenario_record.gods_known[0] = 1; // Osiris is a local god
        scenario_record.start_year = static_cast<int16_t>(game_year);
        foods_list_count = 1;
        foods_list[0] = 1;
        std::memset(city_coverage, 0, sizeof city_coverage);
        city_house_list_count = 0;
        house_crime_pass_calls = 0;
        fire_collapse_disabled = 0;
        scenario_record.climate = 0;
        ruin_wind_direction = 0;
        build_city(fire_services);
    }

    static int32_t distance(const Building &a, const Building &b)
    {
        return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
    }

    static bool staffed(int32_t type)
    {
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == type &&
                g_buildings[id].employees > 0)
                return true;
        return false;
    }

    // What the fire fighters and engineers of a staffed building would do within their reach: lower the
    // fire risk and the damage as their visits do, and spray the burning ruins until they burn out.
    static void fire_services_stand_in(const Building &b)
    {
        if (b.employees <= 0 || (b.type != BUILD_FIREHOUSE && b.type != BUILD_ENG_POST))
            return;
        const int32_t reduction = building_model_get(b.type).visit_reduction;
        for (int32_t id = 1; id <= highest_building_id; id++) {
            Building &other = g_buildings[id];
            if (other.state != BUILDING_STATE_IN_USE || distance(b, other) > WALKER_REACH)
                continue;
            if (b.type == BUILD_ENG_POST) {
                other.damage = static_cast<int16_t>(std::max(0, other.damage - reduction));
                continue;
            }
            other.fire_risk = static_cast<int16_t>(std::max(0, other.fire_risk - reduction));
            if (other.type == BUILD_RUIN && other.fire_kind == 0)
                other.fire_timer = RUIN_BURN_OUT;
        }
    }

    // What the walkers of tick 31 would leave on the houses, and their reach.
    static void walkers_stand_in()
    {
        const bool pottery = staffed(BUILD_POTTERY_WORKSHOP) && staffed(BUILD_CLAY_PIT);
        for (int32_t id = 1; id <= highest_building_id; id++) {
            Building &b = g_buildings[id];
            if (b.state != BUILDING_STATE_IN_USE || b.house_class != 0 || b.type == BUILD_WELL ||
                b.type == BUILD_RUIN)
                continue;
            fire_services_stand_in(b);
            int32_t reached = 0;
            for (int32_t h = 1; h <= highest_building_id; h++) {
                Building &house = g_buildings[h];
                if (house.state != BUILDING_STATE_IN_USE || house.house_class == 0 ||
                    distance(b, house) > WALKER_REACH)
                    continue;
                reached++;
                if (b.employees <= 0)
                    continue;
                switch (b.type) {
                case BUILD_TEMP_OSIRIS_SMALL:
                    house.service_access[SERVICE_PRIEST_GOD0] = VISIT_DAYS;
                    break;
                case BUILD_SCHOOL:
                    house.service_access[SERVICE_TEACHER] = VISIT_DAYS;
                    break;
                case BUILD_JUGGLER:
                    house.service_access[SERVICE_JUGGLER] = VISIT_DAYS;
                    break;
                case 86:
                    house.tax_cvr = TAX_VISIT_DAYS;
                    break;
                case BUILD_MARKET:
                    house.inventory[0] = std::max<int16_t>(house.inventory[0], 40);
                    if (pottery)
                        house.inventory[9] = std::max<int16_t>(house.inventory[9], 4);
                    house.house_food_level = 2;
                    break;
                default:
                    break;
                }
            }
            b.acc = static_cast<int16_t>(std::min(reached * 4, 300));
        }
        // The coverages: staffed buildings times the people each serves, over the population.
        const CityRecord &c = city_current();
        const auto coverage = [&](int32_t type, int32_t capacity, int32_t people) {
            int32_t working = 0;
            for (int32_t id = 1; id <= highest_building_id; id++)
                working += g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == type &&
                           g_buildings[id].employees > 0;
            return std::min(100, people > 0 ? working * capacity * 100 / people : 0);
        };
        city_coverage[COVERAGE_JUGGLER] = coverage(BUILD_JUGGLER, 400, c.population);
        city_coverage[COVERAGE_RELIGION] = coverage(BUILD_TEMP_OSIRIS_SMALL, 750, c.population);
        city_coverage[COVERAGE_SCHOOL] = coverage(BUILD_SCHOOL, 300, population_ages_0_13(CITY_PLAYER));
    }

    // Immigrants move in at once; emigrants, vagrants and thieves walk off the map.
    static void migrants_stand_in()
    {
        for (int32_t id = 1; id <= highest_figure_id && id < MAX_FIGURES; id++) {
            Figure &f = figure_array[id];
            if (f.state != FIGURE_STATE_ALIVE)
                continue;
            if (f.type == FIG_IMMIGRANT) {
                Building &house = building_get(f.home_building);
                if (house.state == BUILDING_STATE_IN_USE && house.house_class != 0 && house.immigrant == id) {
                    const int32_t capacity = house_capacity(house);
                    const int32_t people = std::min<int32_t>(f.people, std::max(0, capacity - house.pop));
                    if (house.pop == 0)
                        house_change_level(f.home_building, BUILD_HOUSE1);
                    house.pop = static_cast<int16_t>(house.pop + people);
                    city_population_change(house.owner, people);
                    house.immigrant = 0;
                }
            }
            figure_delete(id);
        }
    }

    static std::string year_line()
    {
        const CityRecord &c = city_current();
        int32_t by_level[HOUSE_LEVEL_COUNT] = {};
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].house_class != 0)
                by_level[g_buildings[id].type - BUILD_HOUSE1]++;
        std::string levels;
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
    static inline int32_t collapses_seen = 0;
    static inline int32_t most_burning = 0;

    static void run_tick()
    {
        const int32_t tick = game_tick_number;
        random_generate();
        game_tick_run();
        if (tick == 31)
            walkers_stand_in();
        if (tick == 44) {
            fires_seen += city_current().fires_today;
            collapses_seen += city_current().collapses_today;
        }
        if (tick == 43 && burning_ruins_count() > most_burning) {
            most_burning = burning_ruins_count();
            map_picture("city_burning");
        }
        migrants_stand_in();
    }

    static void run_year()
    {
        const int32_t year = game_year;
        while (game_year == year)
            run_tick();
    }

    static void run_days(int32_t days)
    {
        for (int32_t i = 0; i < days * GAME_TICKS_PER_DAY; i++)
            run_tick();
    }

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
                EXPECT_EQ(image_grid[o], first + (random_grid[o] & 7)) << x << ", " << y;
                n++;
            }
        return n;
    }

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
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (!folder || !*folder)
            return;
        constexpr int32_t X0 = 15, Y0 = 21, W = 36, H = 16, S = 12;
        const auto rgb = [](int32_t r, int32_t g, int32_t b) {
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
                        if (b.state != BUILDING_STATE_FREE && building_grid[o]) {
                            const bool edge = px == 0 || py == 0;
                            if (b.type == BUILD_RUIN) {
                                const int32_t heat = std::max(0, 32 - b.fire_timer) * 4;
                                const bool flame = ((px + py + b.fire_timer) & 3) != 0;
                                c = flame ? rgb(255, 90 + heat, 0) : rgb(120, 20, 10);
                            } else if (b.house_class) {
                                const int32_t level = b.type - BUILD_HOUSE1;
                                c = edge ? rgb(90, 60, 30) : rgb(200 - 8 * level, 140, 60 + 10 * level);
                            } else {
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
        static std::filesystem::path sprites;
        static std::vector<uint8_t> scratch(1600000);
        const std::filesystem::path previous = std::filesystem::current_path();
        if (sprites.empty()) {
            sprites =
                std::filesystem::temp_directory_path() / ("mervask_city_run_" + std::to_string(getpid()));
            std::filesystem::create_directories(sprites);
            std::filesystem::current_path(sprites);
            start_folder_take();
            if (!city_scene_load_sprites(sprites.string())) {
                std::filesystem::current_path(previous);
                start_folder_take();
                return;
            }
        } else {
            std::filesystem::current_path(sprites);
            start_folder_take();
        }
        image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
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
            int32_t picture = 0;
            if (b.type == BUILD_RUIN)
                picture = sprite_group_first_image(RUIN_GROUP) + 9 * (random_grid[b.grid_offset] & 3);
            else if (b.house_class)
                picture = sprite_group_first_image(HOUSE_GROUP + (b.type - BUILD_HOUSE1) / 2);
            else if (const BuildingProperties &p = building_properties_get(b.type); p.image_group)
                picture = sprite_group_first_image(p.image_group) + p.image_offset;
            if (picture)
                map_building_tiles_add(id, b.x, b.y, b.size, b.size, picture, TERRAIN_BUILDING);
        }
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
            TestBackBuffer buffer(1024, 768);
            city_view_draw();
            const std::string path = std::string(folder) + "/" + name + "_view.bmp";
            screenshot_write_bmp_from(path.c_str(), buffer.pixels(), 1024, 768, 1024 * 2, PLAT_PIXEL_555);
        }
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
        new_city();
        fires_seen = collapses_seen = most_burning = 0;
        std::string out = year_line();
        for (int32_t y = 0; y < YEARS_WITH_TEMPLE; y++) {
            run_year();
            out += year_line();
        }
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
        while (game_tick_number != 44)
            run_tick();
        g_buildings[pottery].fire_risk = FIRE_COLLAPSE_LIMIT;
        run_tick();
        EXPECT_EQ(g_buildings[pottery].type, BUILD_RUIN);
        run_days(3);
        if (fire_services)
            EXPECT_EQ(burning_ruins(), 0) << "sprayed out within a few days";
        else
            EXPECT_GT(burning_ruins(), 0) << "ruins burn for weeks";
    }
}

} // namespace
