// The demo maps and the empire library as written: every natural terrain kind and no rubble, every map point
// where it belongs, three sizes and climates, and an empire with trading cities on land and sea routes; the
// first mission's flood plain with room for farms beside the town, two of which feed the town its goal asks
// for; no goal in the first two missions that no screen shows; no more foods in a mission than its pages
// show.
#include "app/game_tick.h"
#include "cityview/camera.h"
#include "cityview/construction_ghost.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "core/calc.h"
#include "figure/figure_store.h"
#include "gfx/message_box.h"
#include "map/build_menu.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "map/floodplain_rules.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_route.h"
#include "scenario/campaign_screens.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "scenario/tutorial.h"
#include "screens/advisor_frame.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/screen_dispatch.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/gods.h"
#include "sim/work_camp.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/support/demo_mission.h"
#include "tests/support/demo_tree_test.h"
#include "tools/demo_campaign.h"
#include "tools/demo_maps.h"
#include "tools/demo_text_files.h"
#include "tools/demo_texts_flow.h"
#include "tools/demo_texts_messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

class DemoMapsTest : public DemoTreeTest
{
  protected:
};

uint32_t terrain_at(int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    return o < 0 ? TERRAIN_OFFMAP_WORD : terrain_grid[o];
}

bool inside(int32_t x, int32_t y)
{
    return map_tile_in_rect(x, y) &&
           map_inside_playable(x + map_view_record.map_start_x, y + map_view_record.map_start_y);
}

bool water(int32_t x, int32_t y)
{
    return inside(x, y) && (terrain_at(x, y) & TERRAIN_WATER);
}

bool land(int32_t x, int32_t y)
{
    return inside(x, y) && !(terrain_at(x, y) & (TERRAIN_WATER | TERRAIN_ROCK | TERRAIN_TREES));
}

TEST_F(DemoMapsTest, EveryMapHasEveryTerrainAndEveryPoint)
{
    std::set<int32_t> climates, sizes;
    const std::vector<std::string> ruler_names = demo_text_groups()[151];
    for (size_t i = 0; i < demo_maps.size(); i++) {
        const DemoMap &m = demo_maps[i];
        SCOPED_TRACE(m.name);
        ASSERT_EQ(map_file_load((std::string("maps\\") + m.name + ".map").c_str(), 1), MAP_FILE_LOADED);
        const ScenarioRecord &s = scenario_record;
        map_view_record.map_width = s.map_width;
        map_view_record.map_height = s.map_height;
        map_view_record.map_first_tile = s.map_first_tile;
        map_view_record.map_row_skip = s.map_row_skip;
        ASSERT_TRUE(map_compute_bounds());
        climates.insert(s.climate);
        sizes.insert(s.map_width);
        EXPECT_EQ(s.climate, m.climate);
        EXPECT_STREQ(s.name, m.name);
        // The ruler the mission's messages and the editor name has words of its own in the demo texts.
        ASSERT_LT(static_cast<size_t>(s.king_name), ruler_names.size());
        EXPECT_NE(ruler_names[static_cast<size_t>(s.king_name)], demo_text_placeholder(151, s.king_name))
            << "ruler " << s.king_name;

        struct Kind {
            const char *name;
            uint32_t mask;
            uint32_t value;
        };
        const Kind kinds[] = {
            {"water", TERRAIN_WATER, TERRAIN_WATER},
            {"open water", TERRAIN_OPEN_WATER, TERRAIN_OPEN_WATER},
            {"flood plain", TERRAIN_FLOODPLAIN, TERRAIN_FLOODPLAIN},
            {"reeds", TERRAIN_REEDS, TERRAIN_REEDS},
            {"trees", TERRAIN_TREES, TERRAIN_TREES},
            {"rock", TERRAIN_ROCK | TERRAIN_ROCK_KIND, TERRAIN_ROCK},
            {"gold rock", TERRAIN_ROCK | TERRAIN_ROCK_KIND, TERRAIN_ROCK | 0x100000},
            {"gem rock", TERRAIN_ROCK | TERRAIN_ROCK_KIND, TERRAIN_ROCK | 0x200000},
            {"dunes", TERRAIN_DUNES, TERRAIN_DUNES},
            {"meadow", TERRAIN_MEADOW, TERRAIN_MEADOW},
            {"road", TERRAIN_ROAD, TERRAIN_ROAD},
            {"groundwater", TERRAIN_GROUNDWATER, TERRAIN_GROUNDWATER},
        };
        for (const Kind &k : kinds) {
            int32_t n = 0;
            for (int32_t y = 0; y < s.map_height; y++)
                for (int32_t x = 0; x < s.map_width; x++)
                    n += inside(x, y) && (terrain_at(x, y) & k.mask) == k.value;
            EXPECT_GT(n, 0) << k.name;
        }
        // Rubble is what a building leaves when it burns or falls down, and its page says so: a fresh map
        // holds none. The writer laid three rubble tiles on every map's city side, where no building had
        // stood.
        int32_t rubble = 0;
        for (int32_t y = 0; y < s.map_height; y++)
            for (int32_t x = 0; x < s.map_width; x++)
                rubble += inside(x, y) && (terrain_at(x, y) & TERRAIN_RUBBLE);
        EXPECT_EQ(rubble, 0);
        // No dry land is left pinched between flood-plain tiles: the writer's shape pass has run.
        for (int32_t y = 0; y < s.map_height; y++) {
            for (int32_t x = 0; x < s.map_width; x++) {
                if (land(x, y) && !(terrain_at(x, y) & (TERRAIN_FLOODPLAIN | FLOODPLAIN_BLOCKING_KINDS))) {
                    EXPECT_TRUE(editor_tile_not_pinched(map_grid_offset(x, y), TERRAIN_FLOODPLAIN, 1))
                        << x << "," << y;
                }
            }
        }

        // Walkers enter and leave at the map's edge, over land.
        const auto on_edge = [&s](ScenarioPoint p) {
            return p.x == 0 || p.y == 0 || p.x == s.map_width - 1 || p.y == s.map_height - 1;
        };
        EXPECT_TRUE(on_edge(s.entry_point) && land(s.entry_point.x, s.entry_point.y));
        EXPECT_TRUE(on_edge(s.exit_point) && land(s.exit_point.x, s.exit_point.y));
        // Ships and flotsam enter and leave on the river, in the band along the map's edge.
        for (ScenarioPoint p : {s.river_entry_point, s.river_exit_point}) {
            EXPECT_TRUE(water(p.x, p.y)) << p.x << "," << p.y;
            EXPECT_TRUE(
                map_in_edge_band(p.x + map_view_record.map_start_x, p.y + map_view_record.map_start_y, 3));
        }
        for (int32_t k = 0; k < 8; k++)
            EXPECT_TRUE(water(s.fishing_points_x[k], s.fishing_points_y[k])) << "fishing point " << k;
        for (int32_t k = 0; k < 4; k++) {
            EXPECT_TRUE(land(s.prey_points_x[k], s.prey_points_y[k])) << "prey point " << k;
            EXPECT_TRUE(land(s.predator_points_x[k], s.predator_points_y[k])) << "predator point " << k;
        }
        for (int32_t k = 0; k < 8; k++) {
            EXPECT_TRUE(land(s.invasion_points_x[k], s.invasion_points_y[k])) << "land invasion " << k;
            EXPECT_TRUE(water(s.invasion_points_x[8 + k], s.invasion_points_y[8 + k]))
                << "sea invasion " << k;
        }
        for (int32_t k = 0; k < 3; k++) {
            const int32_t x = s.landing_points_x[k], y = s.landing_points_y[k];
            EXPECT_TRUE(land(x, y) &&
                        (water(x + 1, y) || water(x, y + 1) || water(x - 1, y) || water(x, y - 1)))
                << "landing point " << k;
        }
        EXPECT_TRUE(inside(s.earthquake_point.x, s.earthquake_point.y));

        // The empire: the own city, trading cities on land and sea routes bound to both ends.
        int32_t own = -1, trading = 0, sea = 0, land_routes = 0;
        for (int32_t o = 0; o < MAX_EMPIRE_OBJECTS; o++) {
            const EmpireObject &e = empire_objects[o];
            if (!e.in_use || e.kind != EMPIRE_OBJECT_CITY)
                continue;
            if (e.role == EMPIRE_ROLE_OWN)
                own = o;
            if (e.role == EMPIRE_ROLE_TRADING || e.role == EMPIRE_ROLE_UNIQUE_TRADING ||
                e.role == EMPIRE_ROLE_TRADING_PICTURE)
                trading++;
        }
        ASSERT_GE(own, 0);
        EXPECT_GE(trading, 3);
        for (int32_t r = 1; r < MAX_TRADE_ROUTES; r++) {
            const TradeRoute &route = trade_routes[r];
            if (route.waypoint_count < 2)
                continue;
            EXPECT_EQ(route.start_city, own) << "route " << r;
            EXPECT_GT(route.end_city, own) << "route " << r;
            (route.kind == TRADE_ROUTE_KIND_SEA ? sea : land_routes)++;
        }
        EXPECT_GE(sea, 1);
        EXPECT_GE(land_routes, 1);
    }
    EXPECT_EQ(climates, (std::set<int32_t>{0, 1, 2}));
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_EQ(*sizes.rbegin(), MAP_MAX_SIZE) << "the largest map size";
}

TEST_F(DemoMapsTest, TheEmpireLibraryHoldsFortyEmpires)
{
    const std::string file = read(EMPIRE_FILE_NAME);
    ASSERT_EQ(file.size(), static_cast<size_t>(EMPIRE_FILE_SIZE));
    for (int32_t e = 0; e < EMPIRE_COUNT; e++) {
        SCOPED_TRACE(e);
        const auto *objects = reinterpret_cast<const EmpireObject *>(file.data() + EMPIRE_FILE_HEADER_SIZE +
                                                                     e * EMPIRE_FILE_OBJECT_BLOCK);
        EXPECT_EQ(objects[0].role, EMPIRE_ROLE_OWN);
        EXPECT_EQ(objects[0].in_use, 1);
        const auto *routes = reinterpret_cast<const TradeRoute *>(file.data() + EMPIRE_FILE_ROUTES_AT +
                                                                  e * EMPIRE_FILE_ROUTE_BLOCK);
        EXPECT_EQ(routes[0].waypoint_count, 0);
        EXPECT_EQ(routes[2].kind, TRADE_ROUTE_KIND_SEA);
        EXPECT_EQ(routes[1].point_buffer, 0u);
    }
    // A map's empire is its library block: loading the library for the map's empire gives the same cities.
    for (const DemoMap &m : demo_maps) {
        SCOPED_TRACE(m.name);
        ASSERT_EQ(map_file_load((std::string("maps\\") + m.name + ".map").c_str(), 1), MAP_FILE_LOADED);
        EmpireObject from_map[MAX_EMPIRE_OBJECTS];
        std::memcpy(from_map, empire_objects, sizeof from_map);
        current_empire = m.empire;
        empire_load();
        for (int32_t o = 0; o < 12; o++) {
            EXPECT_EQ(empire_objects[o].role, from_map[o].role);
            EXPECT_EQ(empire_objects[o].x, from_map[o].x);
            EXPECT_EQ(std::memcmp(empire_objects[o].sells, from_map[o].sells, EMPIRE_OBJECT_SELLS), 0);
        }
        EXPECT_EQ(read(EMPIRE_FILE_NAME).size(), static_cast<size_t>(EMPIRE_FILE_SIZE));
    }
}

// The first mission's flood plain beside its town: the top-corner tiles of the plain where a wheat farm's
// ghost is green, within 20 tiles (either way) of a tile of the map's road, as the mission starts. The
// plain was four diagonals wide, one fewer than a farm spans, but for one bay: 34 sites, all in the bay,
// which looked like the rest of the plain.
struct FarmSites {
    int32_t count = 0;
    std::set<int32_t> steps;                        // x - y of the sites, the step along the river
    std::vector<std::pair<int32_t, int32_t>> tiles; // the sites' top corners, row by row
};

FarmSites first_mission_farm_sites()
{
    FarmSites sites;
    const int32_t w = map_view_record.map_width, h = map_view_record.map_height;
    std::vector<std::pair<int32_t, int32_t>> road;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            if (terrain_grid[map_grid_offset(x, y)] & TERRAIN_ROAD)
                road.emplace_back(x, y);
    display_state.width = 1024;
    display_state.height = 768;
    city_view_layout_panel_collapsed();
    city_view_build_tile_table(0);
    camera_bounds_compute();
    TestBackBuffer buffer(1024, 768);
    city_current().treasury = 100000;
    construction_needs_clear();
    construction_type = BUILD_WHEAT_FARM;
    need_floodplain_or_meadow = 1;
    // The ghost follows the mouse on the city screen.
    const uint8_t screen = current_screen_id;
    current_screen_id = SCREEN_ID_CITY;
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const int32_t o = map_grid_offset(x, y);
            if (!(terrain_grid[o] & TERRAIN_FLOODPLAIN) || (terrain_grid[o] & TERRAIN_WATER))
                continue;
            const bool near_road = std::any_of(road.begin(), road.end(), [x, y](const auto &r) {
                return std::max(std::abs(r.first - x), std::abs(r.second - y)) <= 20;
            });
            if (!near_road)
                continue;
            construction_tile = ConstructionTile{o, x, y};
            city_view_go_to(o);
            city_view_geometry.camera_column = map_view_record.camera_x;
            city_view_geometry.camera_row = map_view_record.camera_y;
            view_scrolling = 0;
            construction_ghost_draw();
            if (ghost_verdict.grid_offset == o && ghost_verdict.red == 0 && ghost_verdict.green > 0) {
                sites.count++;
                sites.steps.insert(x - y);
                sites.tiles.emplace_back(x, y);
            }
        }
    current_screen_id = screen;
    construction_type = 0;
    construction_needs_clear();
    construction_tile = ConstructionTile{};
    return sites;
}

// Wheat farms laid at the first sites that take one, as the player lays them; the new farms in use, as the
// next game tick finds them.
std::vector<int32_t> plant_wheat_farms(const FarmSites &sites, int32_t count)
{
    construction_type = BUILD_WHEAT_FARM;
    need_floodplain_or_meadow = 1;
    std::vector<int32_t> farms;
    for (const auto &[x, y] : sites.tiles) {
        if (static_cast<int32_t>(farms.size()) == count)
            break;
        construction_place(CITY_PLAYER, 0, x, y, x, y, BUILD_WHEAT_FARM);
        const int32_t id = building_grid[map_grid_offset(x, y)];
        if (id > 0 && g_buildings[id].type == BUILD_WHEAT_FARM &&
            std::find(farms.begin(), farms.end(), id) == farms.end())
            farms.push_back(id);
    }
    construction_type = 0;
    construction_needs_clear();
    building_sweep();
    return farms;
}

// The demo missions started as a player starts them.
class DemoMissionsTest : public DemoMissionTest
{
};

TEST_F(DemoMissionsTest, TheFirstMissionsFloodPlainHasRoomForFarmsAllAlongTheTown)
{
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 0;
    ASSERT_EQ(mission_start(demo_maps[demo_campaign_map(0)].name, 1), MISSION_STARTED);
    const FarmSites sites = first_mission_farm_sites();
    EXPECT_GE(sites.count, 100);
    // Along the river beside the town (the steps x - y from the map's road corner at column 20 and row 41
    // to the corner at column 41 and row 20), a site at every step but a few.
    int32_t steps = 0, with_site = 0;
    for (int32_t t = 20 - 41; t <= 41 - 20; t++) {
        steps++;
        with_site += sites.steps.count(t) > 0;
    }
    EXPECT_GE(with_site * 10, steps * 8) << with_site << " of " << steps << " steps along the town";
}

// The goals of every campaign mission, each with what shows it to the player as the mission starts (its
// introduction opens advisors at once): the population is on the top bar; a rating and its goal are on the
// ratings advisor, the kingdom's favour also on the kingdom advisor; no screen counts the houses of a level.
// Flint Hills asked for a culture of 5 and the kingdom's favour at 30 while both advisors said "Not
// available here" all mission (its tutorial opens neither); Palm Oasis and Red Cliffs asked for culture,
// prosperity and monuments with the ratings advisor closed.
TEST_F(DemoMissionsTest, EveryCampaignMissionAsksOnlyForGoalsItsScreensShow)
{
    for (int32_t m = 0; m < demo_campaign_mission_count(); m++) {
        const int8_t mission = static_cast<int8_t>(m);
        SCOPED_TRACE("mission " + std::to_string(mission));
        settings_record.custom_map_flag = 0;
        settings_record.campaign_mission = mission;
        ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
        tutorial_mission_intro_check();
        const ScenarioRecord &s = scenario_record;
        EXPECT_NE(s.goal_population_enabled, 0) << "the top bar shows the population";
        EXPECT_EQ(s.goal_houses_count, 0) << "no screen counts the houses of a level";
        for (int32_t r = 0; r < 4; r++) {
            if (!s.rating_goals_enabled[r])
                continue;
            const bool kingdom = r == 3 && advisor_available_flags[ADVISOR_KINGDOM];
            EXPECT_TRUE(advisor_available_flags[ADVISOR_RATINGS] || kingdom) << "rating " << r;
        }
    }
}

// Each campaign briefing names the population its mission asks for, the goal the top bar follows: Palm
// Oasis, Red Cliffs and Delta Crossing said only "Meet the goals of the mission", and Palm Oasis asked for
// 4,500 people, which no town of its words reaches in years.
TEST_F(DemoMissionsTest, EveryCampaignBriefingNamesItsPopulationGoal)
{
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    demo_messages_flow(messages);
    for (int32_t m = 0; m < demo_campaign_mission_count(); m++) {
        SCOPED_TRACE("mission " + std::to_string(m));
        settings_record.custom_map_flag = 0;
        settings_record.campaign_mission = static_cast<int8_t>(m);
        ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
        ASSERT_NE(scenario_record.goal_population_enabled, 0);
        const std::string &body = messages[static_cast<size_t>(200 + m)].body;
        EXPECT_NE(body.find(std::to_string(scenario_record.goal_population) + " people"), std::string::npos)
            << body;
        if (const int32_t goal = demo_campaign_population_goal(m); goal > 0) {
            EXPECT_EQ(scenario_record.goal_population, goal);
            EXPECT_EQ(scenario_record.survival_enabled, 0) << "no goal the briefing leaves out";
        }
    }
}

// The food lesson of the first mission says how many farms a town of its goal's size needs: "A town of 500
// needs two farms." Two farms on the plain beside the town, kept staffed as a work camp staffs them, are
// run through the river's year from the mission's start, the first flood and the season after it: what
// they bring in at the second flood feeds 500 people until the next (a farm planted in winter has not
// grown full by the first, as the lesson says too).
TEST_F(DemoMissionsTest, TwoFarmsOnTheFirstMissionsPlainFeedATownOf500ForAYear)
{
    constexpr int32_t FARMS = 2, PEOPLE = 500;
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    demo_messages_words(messages);
    const std::string &lesson = messages[239].body;
    EXPECT_NE(lesson.find("A town of 500 needs two farms."), std::string::npos) << lesson;

    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 0;
    ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
    city_current().treasury = 10000;
    const FarmSites sites = first_mission_farm_sites();
    const std::vector<int32_t> farms = plant_wheat_farms(sites, FARMS);
    ASSERT_EQ(static_cast<int32_t>(farms.size()), FARMS);
    // A laborer of a work camp comes to each farm whenever it has none and the river leaves the plain dry.
    const auto staff = [&farms] {
        const int32_t phase = flood_phase();
        if (phase >= FLOOD_PHASE_COMING && phase <= FLOOD_PHASE_HIGH_WATER)
            return;
        for (int32_t id : farms) {
            Building &b = g_buildings[id];
            if (b.shows != 0)
                continue;
            const int32_t laborer = figure_create(CITY_PLAYER, FIG_LABORER, b.x, b.y, 0);
            ASSERT_GT(laborer, 0);
            figure_array[laborer].destination_building = static_cast<int16_t>(id);
            laborer_arrive_at_farm(laborer);
        }
    };
    // Day by day over two of the river's years: the clock, the flood, the farms' growth (tick 20 of the day)
    // and the harvests at the second flood.
    int32_t floods = 0, harvest = 0;
    bool coming = false;
    for (int32_t day = 0; day < 2 * GAME_MONTHS_PER_YEAR * GAME_DAYS_PER_MONTH; day++) {
        staff();
        for (game_tick_number = 0; game_tick_number < GAME_TICKS_PER_DAY; game_tick_number++) {
            flood_tick();
            if (game_tick_number == 20)
                building_production_update();
        }
        game_tick_number = 0;
        floods += !coming && flood_phase() == FLOOD_PHASE_COMING;
        coming = flood_phase() == FLOOD_PHASE_COMING;
        for (int32_t id : farms)
            if (floods == 2)
                harvest += farm_harvest(id);
        if (++game_day == GAME_DAYS_PER_MONTH) {
            game_day = 0;
            if (++game_month == GAME_MONTHS_PER_YEAR) {
                game_month = 0;
                game_year++;
            }
        }
    }
    ASSERT_EQ(floods, 2) << "a flood a year";
    const int32_t year_of_food =
        GAME_MONTHS_PER_YEAR * calc_percent_of(PEOPLE, god_food_consumption(CITY_PLAYER));
    EXPECT_GE(harvest, year_of_food);
}

// The first two missions' food lessons come when the town has some 150 people, a few months into the
// first year. Farms planted then (in April), as many as the lesson or the briefing asks for and kept
// staffed as a work camp staffs them, bring in before the first flood food for the goal's town for half a
// year: the river floods in the autumn. It flooded in July, and a newcomer's farms brought in a few weeks'
// growth, so that the town went hungry until the second flood.
TEST_F(DemoMissionsTest, FarmsPlantedAtTheFoodLessonFeedTheTownBeforeTheFirstFlood)
{
    struct Case {
        int8_t mission;
        int32_t farms, people;
    };
    constexpr int32_t PLANTED_IN_MONTH = 3, MONTHS_FED = 6;
    for (const Case &c : {Case{0, 2, 500}, Case{1, 3, FLINT_HILLS_POPULATION_GOAL}}) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        settings_record.custom_map_flag = 0;
        settings_record.campaign_mission = c.mission;
        ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
        city_current().treasury = 10000;
        const FarmSites sites = first_mission_farm_sites();
        const auto next_day = [] {
            for (game_tick_number = 0; game_tick_number < GAME_TICKS_PER_DAY; game_tick_number++) {
                flood_tick();
                if (game_tick_number == 20)
                    building_production_update();
            }
            game_tick_number = 0;
            if (++game_day == GAME_DAYS_PER_MONTH) {
                game_day = 0;
                game_month++;
            }
        };
        while (game_month < PLANTED_IN_MONTH)
            next_day();
        const std::vector<int32_t> farms = plant_wheat_farms(sites, c.farms);
        ASSERT_EQ(static_cast<int32_t>(farms.size()), c.farms);
        int32_t harvest = 0;
        while (game_month < GAME_MONTHS_PER_YEAR && (harvest == 0 || flood_phase() == FLOOD_PHASE_COMING)) {
            for (int32_t id : farms) {
                Building &b = g_buildings[id];
                if (b.shows == 0 && flood_phase() > FLOOD_PHASE_HIGH_WATER) {
                    const int32_t laborer = figure_create(CITY_PLAYER, FIG_LABORER, b.x, b.y, 0);
                    ASSERT_GT(laborer, 0);
                    figure_array[laborer].destination_building = static_cast<int16_t>(id);
                    laborer_arrive_at_farm(laborer);
                }
                harvest += farm_harvest(id);
            }
            next_day();
        }
        EXPECT_GE(harvest, MONTHS_FED * calc_percent_of(c.people, god_food_consumption(CITY_PLAYER)))
            << "brought in by month " << game_month + 1 << " of the first year";
        figures_clear_all();
    }
}

// The types the build menu offers now.
std::set<int32_t> offered_types()
{
    std::set<int32_t> offered;
    for (int32_t category = 0; category < BUILD_MENU_CATEGORIES; category++)
        for (int32_t i = build_menu_next_enabled(category, -1); i >= 0;
             i = build_menu_next_enabled(category, i))
            offered.insert(build_menu_items[category][i]);
    return offered;
}

// The first mission's tutorial offers the fire house only after a first fire and the engineer's post only
// after a first building fell down. Both lessons come from the old huts across the river while the town is
// new: before the earliest day any building the mission offers (a house of any level included) could burn
// or fall if it were raised on the mission's first day, even were every day a fire day of the greatest
// strength. A town once burned for want of a fire house and then fell down for want of an engineer's post.
TEST_F(DemoMissionsTest, TheFirstMissionTeachesFireAndCollapseBeforeAnyBuildingOfThePlayersCanBurnOrFall)
{
    constexpr int32_t STAGE_FIRE = 0, STAGE_COLLAPSE = 3, RISK_LIMIT = 1000, STRONGEST_FIRE_DAY = 5;
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 0;
    ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
    // Every type the mission offers, with all its stages open.
    for (int32_t row = 0; row < TUTORIAL_STAGE_COUNT; row++)
        tutorial_flags[row] = mission_unlock_row_mission(row) == 0 ? 1 : tutorial_flags[row];
    build_menu_update_availability();
    std::set<int32_t> offered = offered_types();
    for (int32_t level = BUILD_HOUSE1; level <= BUILD_HOUSE20; level++)
        offered.insert(level);
    ASSERT_TRUE(offered.count(BUILD_FIREHOUSE) && offered.count(BUILD_ENG_POST));
    int32_t earliest = 1 << 30;
    for (int32_t type : offered) {
        const BuildingModel &m = building_model_get(type);
        if (m.damage_risk > 0)
            earliest = std::min(earliest, RISK_LIMIT / m.damage_risk);
        if (m.fire_risk > 0)
            earliest = std::min(earliest, RISK_LIMIT / (m.fire_risk * STRONGEST_FIRE_DAY));
    }
    // The mission played from its start, with nothing built.
    ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
    EXPECT_FALSE(tutorial_flags[STAGE_FIRE] || tutorial_flags[STAGE_COLLAPSE]);
    int32_t days = 0, fire_day = -1, collapse_day = -1;
    for (; days < earliest && (fire_day < 0 || collapse_day < 0); days++) {
        for (int32_t t = 0; t < GAME_TICKS_PER_DAY; t++)
            game_tick();
        fire_day = fire_day < 0 && tutorial_flags[STAGE_FIRE] ? days : fire_day;
        collapse_day = collapse_day < 0 && tutorial_flags[STAGE_COLLAPSE] ? days : collapse_day;
    }
    EXPECT_GE(fire_day, 0) << "the fire lesson within " << earliest << " days";
    EXPECT_GE(collapse_day, 0) << "the collapse lesson within " << earliest << " days";
    const std::set<int32_t> now = offered_types();
    EXPECT_TRUE(now.count(BUILD_FIREHOUSE) && now.count(BUILD_ENG_POST)) << "offered now";
    std::printf("the fire lesson on day %d, the collapse lesson on day %d; a building could burn or fall "
                "on day %d at the earliest\n",
                fire_day, collapse_day, earliest);
}

// The first mission's tutorial never offers the police station, so it offers nothing a thief robs: no
// palace, palace office or tax office keeps the city's money there, and no mansion the governor's.
TEST_F(DemoMissionsTest, TheFirstMissionOffersNothingAThiefCouldRob)
{
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 0;
    ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
    for (int32_t row = 0; row < TUTORIAL_STAGE_COUNT; row++)
        tutorial_flags[row] = mission_unlock_row_mission(row) == 0 ? 1 : tutorial_flags[row];
    build_menu_update_availability();
    const std::set<int32_t> offered = offered_types();
    EXPECT_FALSE(offered.count(BUILD_PREFECTURE));
    for (int32_t type : offered)
        EXPECT_FALSE(building_type_is_palace_or_mansion(type)) << "type " << type;
}

// The bazaar's wanted list, and the bazaar's, a house's and a granary's pages, hold four foods. The demo's
// empire once offered seven in every mission (five of the own land, two sold by partners), and the pages
// drew the fifth and later over the minimap.
TEST_F(DemoMissionsTest, EveryDemoMissionHasAtMostFourFoods)
{
    constexpr int32_t FOODS_A_PAGE_HOLDS = 4;
    for (const DemoMap &m : demo_maps) {
        SCOPED_TRACE(m.name);
        settings_record.custom_map_flag = 1;
        ASSERT_EQ(mission_start(m.name, 0), MISSION_STARTED);
        goods_lists_update();
        EXPECT_LE(foods_list_count, FOODS_A_PAGE_HOLDS);
        EXPECT_GE(foods_list_count, 3) << "houses that want three foods can have them";
    }
    for (int32_t mission = 0; mission < demo_campaign_mission_count(); mission++) {
        SCOPED_TRACE(mission);
        settings_record.custom_map_flag = 0;
        settings_record.campaign_mission = static_cast<int8_t>(mission);
        ASSERT_EQ(mission_start("", 1), MISSION_STARTED);
        goods_lists_update();
        EXPECT_LE(foods_list_count, FOODS_A_PAGE_HOLDS);
    }
}

} // namespace
