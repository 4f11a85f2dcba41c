// Mission start: each demo map starts as a custom map with the city set up from its scenario; a missing
// or unreadable map or pack leaves the game as it was; the unlocks of each mission; the funds rule; the
// rebuild after a load gives the derived data the set-up computed; and the checks of loaded buildings.
#include "app/screen_dispatch.h"
#include "cityview/city_view.h"
#include "core/calc.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/flood_state.h"
#include "records/map_grid.h"
#include "records/saved_values.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/load_rebuild.h"
#include "scenario/map_file.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "scenario/tutorial.h"
#include "sim/city_coverage.h"
#include "sim/game_clock.h"
#include "sim/water_supply.h"
#include "tests/support/chunk_rows.h"
#include "tests/support/custom_map_settings.h"
#include "tests/support/demo_tree_test.h"
#include "tests/support/player_construction.h"
#include "tools/demo_campaign.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{

int32_t message_boxes;

int32_t count_box(const char *, const char *, int32_t)
{
    message_boxes++;
    return 0;
}

template <typename T> std::vector<uint8_t> bytes_of(const T &object)
{
    const auto *p = reinterpret_cast<const uint8_t *>(&object);
    return std::vector<uint8_t>(p, p + sizeof object);
}

// The state a refused start must not touch.
std::vector<uint8_t> game_state()
{
    std::vector<uint8_t> out;
    for (const std::vector<uint8_t> &part :
         {bytes_of(g_city_records), bytes_of(scenario_record), bytes_of(terrain_grid), bytes_of(image_grid),
          bytes_of(land_routing_grid), bytes_of(empire_objects), bytes_of(trade_cities),
          bytes_of(settings_record), bytes_of(tutorial_flags), bytes_of(map_view_record)})
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The grids a load derives again rather than reads.
std::map<std::string, std::vector<uint8_t>> derived_grids()
{
    return {
        {"image", bytes_of(image_grid)},
        {"terrain", bytes_of(terrain_grid)},
        {"groundwater", bytes_of(groundwater_grid)},
        {"land routing", bytes_of(land_routing_grid)},
        {"non-citizen routing", bytes_of(noncitizen_routing_grid)},
        {"water routing", bytes_of(water_routing_grid)},
        {"wall routing", bytes_of(wall_routing_grid)},
        {"road networks", bytes_of(road_network_grid)},
    };
}

std::vector<std::string> differing(const std::map<std::string, std::vector<uint8_t>> &a,
                                   const std::map<std::string, std::vector<uint8_t>> &b)
{
    std::vector<std::string> out;
    for (const auto &[name, bytes] : a)
        if (b.at(name) != bytes)
            out.push_back(name);
    return out;
}

class MissionStartTest : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        message_boxes = 0;
        message_box_set_answer_hook(count_box);
        custom_map_settings_set();
        current_screen_id = 0;
        screen_redraw_request = 0;
    }
    void TearDown() override
    {
        message_box_set_answer_hook(nullptr);
        DemoTreeTest::TearDown();
    }
};

TEST_F(MissionStartTest, EachDemoMapStartsAsACustomMap)
{
    for (size_t i = 0; i < demo_maps.size(); i++) {
        const DemoMap &m = demo_maps[i];
        SCOPED_TRACE(m.name);
        g_city_records[CITY_PLAYER].treasury = 123;
        ASSERT_EQ(mission_start(m.name, 0), MISSION_STARTED);
        const CityRecord &city = city_current();
        EXPECT_EQ(current_city_index, CITY_PLAYER);
        EXPECT_STREQ(chosen_map_name, m.name);
        EXPECT_EQ(scenario_record.climate, m.climate);
        EXPECT_EQ(map_view_record.map_width, map_size_classes[m.size_class].width);
        EXPECT_EQ(current_empire, m.empire);
        // Difficulty 2: the funds as the scenario gives them.
        EXPECT_EQ(city.treasury, scenario_record.funds);
        EXPECT_EQ(game_year, scenario_record.start_year);
        EXPECT_EQ(mission_end_year, scenario_record.start_year + (scenario_record.survival_enabled
                                                                      ? scenario_record.survival_years
                                                                      : SCENARIO_NO_END_YEARS));
        EXPECT_EQ(city.rank, scenario_record.rank);
        EXPECT_EQ(city.salary, salary_levels[city.salary_level]);
        EXPECT_EQ(city.kingdom_rating, start_kingdom_by_difficulty[2]);
        EXPECT_EQ(city.personal_savings, 0);
        EXPECT_EQ(city.difficulty, 2);
        EXPECT_EQ(city.player_city, 1);
        EXPECT_STREQ(city_player_names[CITY_PLAYER], "Tamit");
        EXPECT_EQ(city.entry_x, scenario_record.entry_point.x);
        EXPECT_EQ(city.exit_y, scenario_record.exit_point.y);
        EXPECT_EQ(city.entry_offset, map_grid_offset(city.entry_x, city.entry_y));
        EXPECT_EQ(empire_map_locked, 0);
        for (uint8_t flag : tutorial_flags)
            EXPECT_EQ(flag, 1);
        EXPECT_EQ(advisor_available_flags[14], 1);
        // The empire's cities are trade partners, their routes still to be opened.
        EXPECT_EQ(trade_cities[1].in_use, 1);
        EXPECT_EQ(trade_cities[1].role, EMPIRE_ROLE_OWN);
        EXPECT_EQ(trade_cities[2].route_open, 0);
        // The road from the entry is on the land routing grid.
        EXPECT_NE(land_routing_grid[city.entry_offset], 255);
        EXPECT_EQ(message_boxes, 0);
    }
}

// The city's funds get the difficulty factor twice on a custom map: once with the scenario's funds, once
// more at the end of the reset. A balance the game has always had, kept as it is.
TEST_F(MissionStartTest, CustomMapFundsGetTheDifficultyFactorTwice)
{
    demo_map_build(0);
    scenario_record.funds = 1000;
    ASSERT_EQ(map_file_write("maps\\Thousand.map"), 0);
    const std::pair<int32_t, int32_t> cases[] = {{0, 4000}, {1, 1000}, {2, 1000}, {3, 1000}, {4, 562}};
    for (auto [difficulty, treasury] : cases) {
        SCOPED_TRACE(difficulty);
        settings_record.difficulty = difficulty;
        ASSERT_EQ(mission_start("Thousand", 0), MISSION_STARTED);
        EXPECT_EQ(city_current().treasury, treasury);
        EXPECT_EQ(city_current().kingdom_rating, start_kingdom_by_difficulty[difficulty]);
    }
}

// Regression: a custom start left the player city's pair flag at 0, so that chunk of a saved game was
// written differently from the original's.
TEST_F(MissionStartTest, ACustomStartSetsThePlayerCitysPairFlag)
{
    saved_values.city_pair_flags[0] = saved_values.city_pair_flags[1] = 7;
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    EXPECT_EQ(saved_values.city_pair_flags[CITY_PLAYER], 1);
    EXPECT_EQ(saved_values.city_pair_flags[0], 0) << "the other is cleared with the saved values";
}

TEST_F(MissionStartTest, AMapWithoutEntryStartsAtTheEastCorner)
{
    demo_map_build(0);
    scenario_record.entry_point = {-1, 12};
    scenario_record.exit_point = {3, -1};
    ASSERT_EQ(map_file_write("maps\\No Entry.map"), 0);
    ASSERT_EQ(mission_start("No Entry", 0), MISSION_STARTED);
    const int16_t w = static_cast<int16_t>(scenario_record.map_width);
    const int16_t h = static_cast<int16_t>(scenario_record.map_height);
    EXPECT_EQ(scenario_record.entry_point.x, w - 1);
    EXPECT_EQ(scenario_record.entry_point.y, h / 2);
    EXPECT_EQ(scenario_record.exit_point.x, w - 1);
    EXPECT_EQ(scenario_record.exit_point.y, h / 2);
    EXPECT_EQ(city_current().exit_x, w - 1);
}

// The city's entry and exit come from the map's points (an unset entry is the east corner, an unset exit
// the entry): where one is no land tile of the map, the city's migrants, traders and leaving walkers would
// set out from the river or from a corner of the square that is no tile of the map. The old start took
// each such map without a word; no mission starts on it now, as on a map that cannot be read.
TEST_F(MissionStartTest, AMapWhoseEntryOrExitIsNoLandTileStartsNoMission)
{
    demo_map_build(0);
    const int16_t w = static_cast<int16_t>(scenario_record.map_width);
    const int16_t h = static_cast<int16_t>(scenario_record.map_height);
    ScenarioPoint river = {-1, -1};
    for (int16_t y = 0; y < h && river.x < 0; y++)
        for (int16_t x = 0; x < w && river.x < 0; x++) {
            const uint32_t t = terrain_grid[map_grid_offset(x, y)];
            if ((t & TERRAIN_WATER) && !(t & (TERRAIN_OFFMAP | TERRAIN_FLOODPLAIN)))
                river = {x, y};
        }
    ASSERT_GE(river.x, 0);
    const ScenarioRecord sound = scenario_record;
    struct Case {
        const char *name;
        ScenarioPoint entry;
        ScenarioPoint exit;
        bool east_corner_water;
    };
    const Case cases[] = {
        {"the entry on the river", river, sound.exit_point, false},
        {"the exit on the river", sound.entry_point, river, false},
        {"the entry on the map's first tile, outside its diamond", {0, 0}, sound.exit_point, false},
        {"the exit beyond the map's east edge", sound.entry_point, {w, 3}, false},
        {"no entry, the east corner under water", {-1, -1}, sound.exit_point, true},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        demo_map_build(0);
        scenario_record.entry_point = cases[i].entry;
        scenario_record.exit_point = cases[i].exit;
        if (cases[i].east_corner_water)
            terrain_grid[map_grid_offset(w - 1, h / 2)] = TERRAIN_WATER;
        ASSERT_EQ(map_file_write(("maps\\Wet Entry " + std::to_string(i) + ".map").c_str()), 0);
    }
    ASSERT_EQ(mission_start(demo_maps[1].name, 0), MISSION_STARTED);
    g_city_records[CITY_PLAYER].treasury = 4321;
    const std::vector<uint8_t> before = game_state();
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(cases[i].name);
        message_boxes = 0;
        const size_t log_before = read("status.txt").size();
        EXPECT_EQ(mission_start(("Wet Entry " + std::to_string(i)).c_str(), 0), MISSION_START_REFUSED);
        EXPECT_EQ(message_boxes, 1) << "the refusal is shown";
        EXPECT_NE(read("status.txt").find("no land tile", log_before), std::string::npos) << "and logged";
        std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", demo_maps[1].name);
        EXPECT_TRUE(game_state() == before);
    }
    // The same map with its own points starts.
    demo_map_build(0);
    ASSERT_EQ(map_file_write("maps\\Wet Entry.map"), 0);
    message_boxes = 0;
    EXPECT_EQ(mission_start("Wet Entry", 0), MISSION_STARTED);
    EXPECT_EQ(message_boxes, 0);
}

TEST_F(MissionStartTest, ACampaignMissionChosenWithoutALinkGetsLinkZero)
{
    settings_record.campaign_mission = 99;
    settings_record.campaign_previous_link = 2;
    settings_record.campaign_current_link = 3;
    settings_record.carried_savings = 700;
    settings_record.period_missions_won = 0x1203;
    mission_start_mode = MISSION_START_CAMPAIGN_CHOSEN;
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    EXPECT_EQ(settings_record.campaign_current_link, 0);
    EXPECT_EQ(static_cast<uint8_t>(settings_record.campaign_previous_link), 0xff);
    EXPECT_EQ(settings_record.campaign_mission, 99);
    EXPECT_EQ(settings_record.carried_savings, 700);
    EXPECT_EQ(settings_record.period_missions_won, 0x1203);
    EXPECT_EQ(mission_start_mode, MISSION_START_CAMPAIGN_CHOSEN);
    // Another mode puts the remembered links back.
    mission_start_mode = MISSION_START_CUSTOM_MAP;
    settings_record.campaign_previous_link = 2;
    settings_record.campaign_current_link = 3;
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    EXPECT_EQ(settings_record.campaign_previous_link, 2);
    EXPECT_EQ(settings_record.campaign_current_link, 3);
}

// Fault: the per-type building counts and the service coverage were the previous city's until the first
// day pass of the new one, so the build menu, the goals and the gods' first day read a city that was no
// longer there.
TEST_F(MissionStartTest, TheBuildingCountsAreTheNewCitysFromTheStart)
{
    std::fill(std::begin(city_coverage), std::end(city_coverage), 88);
    building_count_by_type[BUILD_PALACE1] = 3;
    building_working_by_type[BUILD_GRANARY] = 2;
    industry_count_by_resource[1] = 4;
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    const std::vector<int32_t> counts(std::begin(building_count_by_type), std::end(building_count_by_type));
    const std::vector<int32_t> working(std::begin(building_working_by_type),
                                       std::end(building_working_by_type));
    const std::vector<int32_t> industries(std::begin(industry_count_by_resource),
                                          std::end(industry_count_by_resource));
    city_building_counts_update();
    EXPECT_EQ(counts,
              std::vector<int32_t>(std::begin(building_count_by_type), std::end(building_count_by_type)));
    EXPECT_EQ(working,
              std::vector<int32_t>(std::begin(building_working_by_type), std::end(building_working_by_type)));
    EXPECT_EQ(industries, std::vector<int32_t>(std::begin(industry_count_by_resource),
                                               std::end(industry_count_by_resource)));
    EXPECT_EQ(building_count_by_type[BUILD_PALACE1], 0);
    EXPECT_EQ(std::vector<int32_t>(std::begin(city_coverage), std::end(city_coverage)),
              std::vector<int32_t>(CITY_COVERAGE_SLOTS, 0))
        << "a new city has no temple, show or physician reaching anyone";
}

// A new game once kept the undo of the city played before it: the held building ids were skipped by the new
// city's buildings, and the undo button handed back the old placement's cost in the new city. Started after
// a city whose last placement could still be undone, the map is the same as when it is started alone.
TEST_F(MissionStartTest, AStartAfterAnUndoablePlacementIsTheSameAsAStartAlone)
{
    const char *map = demo_maps[demo_campaign_map(0)].name;
    struct City {
        int32_t treasury = 0;
        std::vector<uint8_t> buildings;
    };
    const auto city = [] {
        return City{
            city_current().treasury,
            std::vector<uint8_t>(reinterpret_cast<const uint8_t *>(g_buildings),
                                 reinterpret_cast<const uint8_t *>(g_buildings) + sizeof g_buildings)};
    };
    ASSERT_EQ(mission_start(map, 0), MISSION_STARTED);
    const City alone = city();

    // The first city: a street of houses, the last placement still undoable.
    ASSERT_EQ(mission_start(map, 0), MISSION_STARTED);
    city_current().treasury = 100000;
    constexpr int32_t ROAD = 5;
    player_construction_drag(ROAD, 21, 26, 40, 26);
    player_construction_drag(BUILD_HOUSE1, 22, 27, 36, 28);
    ASSERT_TRUE(undo_armed && undo_possible) << "the houses can be undone";
    ASSERT_GT(undo_count, 0);

    ASSERT_EQ(mission_start(map, 0), MISSION_STARTED);
    EXPECT_EQ(undo_possible, 0) << "the new city offers no undo";
    construction_undo_last(); // the undo button
    const City after = city();
    EXPECT_EQ(after.treasury, alone.treasury) << "no cost of the old city handed back";
    EXPECT_TRUE(after.buildings == alone.buildings) << "the new city's buildings are those of a start alone";
}

// A custom map that is missing shows the city screen; one that cannot be read, or a campaign mission
// without a start position, is refused: in every case the running game stays as it was.
TEST_F(MissionStartTest, AFailedStartLeavesTheGameAsItWas)
{
    ASSERT_EQ(mission_start(demo_maps[1].name, 0), MISSION_STARTED);
    g_city_records[CITY_PLAYER].treasury = 4321;
    const std::vector<uint8_t> before = game_state();

    EXPECT_EQ(mission_start("Nowhere", 0), MISSION_START_NO_MAP);
    EXPECT_EQ(current_screen_id, 1);
    EXPECT_EQ(screen_redraw_request, 1);
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", demo_maps[1].name);
    EXPECT_TRUE(game_state() == before);

    std::string damaged = read(std::string("maps/") + demo_maps[0].name + ".map");
    damaged.resize(damaged.size() / 2);
    put("maps/Half.map", damaged);
    EXPECT_EQ(mission_start("Half", 0), MISSION_START_REFUSED);
    EXPECT_EQ(message_boxes, 1);
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", demo_maps[1].name);
    EXPECT_TRUE(game_state() == before);

    // The campaign path: no pack at all, then a pack without a position for the mission.
    std::filesystem::remove(MISSION_PACK_FILE_NAME);
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 2;
    const std::vector<uint8_t> campaign_before = game_state();
    EXPECT_EQ(mission_start(demo_maps[0].name, 1), MISSION_START_REFUSED);
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", demo_maps[1].name);
    EXPECT_TRUE(game_state() == campaign_before);
    put("mission1.pak", std::string(64, '\0'));
    EXPECT_EQ(mission_start(demo_maps[0].name, 1), MISSION_START_REFUSED);
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", demo_maps[1].name);
    EXPECT_TRUE(game_state() == campaign_before);
}

// The demo tree's pack holds a start position for every mission of the demo campaign, written by the game's
// own writer: each starts on its demo map with the scenario's funds times the difficulty's factor.
TEST_F(MissionStartTest, EveryDemoCampaignMissionStartsFromTheMissionPack)
{
    settings_record.difficulty = 0;
    for (int32_t mission = 0; mission < demo_campaign_mission_count(); mission++) {
        SCOPED_TRACE(mission);
        const DemoMap &map = demo_maps[demo_campaign_map(mission)];
        settings_record.custom_map_flag = 1;
        settings_record.campaign_mission = static_cast<int8_t>(mission);
        g_city_records[CITY_PLAYER].cheat_penalty = 9;
        ASSERT_EQ(mission_start("Nowhere", 1), MISSION_STARTED) << "the campaign argument forces the pack";
        EXPECT_EQ(settings_record.custom_map_flag, 0);
        EXPECT_EQ(settings_record.campaign_mission, mission);
        EXPECT_EQ(settings_record.difficulty, 0);
        EXPECT_EQ(map_view_record.map_width, map_size_classes[map.size_class].width);
        EXPECT_EQ(scenario_record.climate, map.climate);
        EXPECT_EQ(city_current().treasury, scenario_record.funds * 2) << "the factor of difficulty 0";
        EXPECT_EQ(city_current().cheat_penalty, 0);
        EXPECT_EQ(current_city_index, CITY_PLAYER);
        EXPECT_STREQ(city_player_names[CITY_PLAYER], "Tamit");
        EXPECT_NE(land_routing_grid[city_current().entry_offset], 255) << "the load rebuilt the routing";
        EXPECT_EQ(message_boxes, 0);
    }
}

TEST_F(MissionStartTest, APackWithoutAUsablePositionChangesNothing)
{
    ASSERT_EQ(mission_start(demo_maps[1].name, 0), MISSION_STARTED);
    const SettingsRecord settings = settings_record;
    const std::vector<uint8_t> before = game_state();
    // A choice screen comes next: the pack is not opened.
    settings_record.campaign_mission = CAMPAIGN_CHOICE_SCREEN_MISSION;
    EXPECT_FALSE(mission_pack_load(0, 1));
    settings_record.campaign_mission = 40; // no position
    EXPECT_FALSE(mission_pack_load(0, 1));
    settings_record.campaign_mission = 2;
    EXPECT_FALSE(mission_pack_load(5, 1)) << "packs 0..4 only";
    // A position whose chunks do not read puts the difficulty back and keeps the game.
    std::string pack(200, '\0');
    const int32_t offset = 64;
    std::memcpy(pack.data() + 8, &offset, 4);
    put(MISSION_PACK_FILE_NAME, pack);
    settings_record.difficulty = 3;
    EXPECT_FALSE(mission_pack_load(0, 1));
    EXPECT_EQ(settings_record.difficulty, 3);
    settings_record.difficulty = 2;
    settings_record.campaign_mission = 120; // past the file
    EXPECT_FALSE(mission_pack_load(0, 1));
    settings_record.campaign_mission = settings.campaign_mission;
    settings_record.difficulty = settings.difficulty;
    EXPECT_TRUE(game_state() == before);
}

// Silent refusals: a campaign start whose position cannot be read, or reads as no game, logged its refusal
// and showed nothing (the briefing then led into whatever game was there, at the first mission a city of
// nothing). Each refusal is told with the box of a file that cannot be loaded, once, and the game is kept;
// the new-game list's preview of the same position only logs.
TEST_F(MissionStartTest, ACampaignStartThatIsRefusedIsToldOnceAndChangesNothing)
{
    const std::string good = read(MISSION_PACK_FILE_NAME);
    int32_t first = 0, second = 0;
    ASSERT_GT(good.size(), 8u);
    std::memcpy(&first, good.data(), 4);
    std::memcpy(&second, good.data() + 4, 4);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    // The first mission's position alone, its rows changed.
    auto first_position = [&](const std::function<void(SaveGameImage &)> &change) {
        SaveGameImage image;
        FILE *f = fmemopen(const_cast<char *>(good.data() + first), size_t(second - first), "rb");
        bool shown = false;
        const bool read = f && save_game_decode(f, image, "position", &shown);
        if (f)
            std::fclose(f);
        if (!read)
            return std::string();
        change(image);
        const std::vector<uint8_t> position =
            chunk_file_from_rows(image.rows, SAVE_CHUNK_COUNT, save_chunk_table);
        std::string pack = good.substr(0, size_t(first)) + std::string(position.begin(), position.end());
        std::memset(pack.data() + 4, 0, size_t(first) - 4);
        return pack;
    };
    // Its packed chunks streams that unpack to zeros.
    const std::string hollow = first_position([](SaveGameImage &image) {
        for (int32_t row = 7; row < SAVE_CHUNK_COUNT; row++)
            if (save_chunk_table[row].compressed)
                std::fill(image.rows[row].begin(), image.rows[row].end(), 0);
    });
    // Values no game reaches, as in a saved game: a flood that never comes in its year, the city's entry
    // on the map's first tile (a corner of the square outside the map's diamond).
    const std::string late_flood = first_position([](SaveGameImage &image) {
        const int32_t start = 0x7f7f7f7f;
        std::memcpy(image.rows[147].data() + offsetof(FloodState, start), &start, 4);
    });
    const std::string cornered = first_position([](SaveGameImage &image) {
        CityRecord city;
        std::memcpy(&city, image.rows[28].data() + sizeof city * CITY_PLAYER, sizeof city);
        city.entry_offset -= city.entry_x + MAP_GRID_SIZE * city.entry_y;
        city.entry_x = 0;
        city.entry_y = 0;
        std::memcpy(image.rows[28].data() + sizeof city * CITY_PLAYER, &city, sizeof city);
    });
    ASSERT_FALSE(hollow.empty() || late_flood.empty() || cornered.empty());
    std::string no_position = good;
    std::memset(no_position.data(), 0, 4);
    struct Case {
        const char *name;
        std::string pack; // empty: no pack at all
    };
    const Case cases[] = {
        {"no pack", ""},
        {"cut inside the offsets", good.substr(0, 2)},
        {"cut where the position begins", good.substr(0, size_t(first))},
        {"cut inside the writer's table", good.substr(0, size_t(first) + 400)},
        {"cut inside the first packed chunk", good.substr(0, size_t(first) + 6100)},
        {"cut a byte before the next position", good.substr(0, size_t(second) - 1)},
        {"no position for the mission", no_position},
        {"a position whose packed chunks unpack to zeros", hollow},
        {"a position whose flood starts at 0x7f7f7f7f", late_flood},
        {"a position whose entry is the map's first tile", cornered},
    };
    ASSERT_EQ(mission_start(demo_maps[1].name, 0), MISSION_STARTED);
    city_current().treasury = 31337;
    settings_record.campaign_mission = 0;
    const std::vector<uint8_t> before = game_state();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(MISSION_PACK_FILE_NAME);
        if (!c.pack.empty())
            put(MISSION_PACK_FILE_NAME, c.pack);
        message_boxes = 0;
        EXPECT_FALSE(mission_pack_load(0, 1)) << "the preview";
        EXPECT_EQ(message_boxes, 0) << "the preview only logs";
        const size_t log_before = read("status.txt").size();
        EXPECT_EQ(mission_start("Nowhere", 1), MISSION_START_REFUSED);
        EXPECT_EQ(message_boxes, 1) << "the refusal is shown, once";
        EXPECT_NE(read("status.txt").find("ERR:", log_before), std::string::npos) << "and logged";
        EXPECT_TRUE(game_state() == before);
        EXPECT_EQ(city_current().treasury, 31337);
    }
    put(MISSION_PACK_FILE_NAME, good);
    message_boxes = 0;
    EXPECT_EQ(mission_start("Nowhere", 1), MISSION_STARTED);
    EXPECT_EQ(message_boxes, 0);
}

// The tables a mission starts from: funds and kingdom rating by difficulty, the salary by level, the six
// map sizes with the offset of their first tile and the row skip.
TEST(MissionTables, StartValuesByDifficultyRankAndMapSize)
{
    const int32_t funds[] = {200, 100, 100, 100, 75};
    const int32_t kingdom[] = {70, 60, 50, 50, 40};
    for (int32_t d = 0; d < DIFFICULTY_LEVELS; d++) {
        SCOPED_TRACE(d);
        EXPECT_EQ(funds_factor_by_difficulty[d], funds[d]);
        EXPECT_EQ(start_kingdom_by_difficulty[d], kingdom[d]);
    }
    const int32_t salaries[] = {0, 2, 5, 8, 12, 20, 30, 40, 60, 80, 100};
    for (int32_t level = 0; level < SALARY_LEVELS; level++)
        EXPECT_EQ(salary_levels[level], salaries[level]) << level;
    const MapSizeClass sizes[] = {{56, 56, 19694, 172},  {84, 84, 16488, 144}, {112, 112, 13282, 116},
                                  {140, 140, 10076, 88}, {170, 170, 6641, 58}, {226, 226, 229, 2}};
    for (int32_t k = 0; k < MAP_SIZE_CLASS_COUNT; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(map_size_classes[k].width, sizes[k].width);
        EXPECT_EQ(map_size_classes[k].height, sizes[k].height);
        EXPECT_EQ(map_size_classes[k].start_offset, sizes[k].start_offset);
        EXPECT_EQ(map_size_classes[k].row_skip, sizes[k].row_skip);
    }
}

TEST(MissionUnlocks, ByMission)
{
    struct Case {
        int32_t mission;
        bool all_open;
        std::vector<int32_t> tutorial_on;
        std::vector<int32_t> advisors_on;
    };
    const std::vector<Case> cases = {
        {0, false, {}, {}},
        {1, false, {0, 1, 2, 3, 12}, {0, 7}},
        {3, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14}, {0, 1, 4, 7, 8, 9, 10, 11, 12, 13, 14}},
        {5,
         false,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0, 1, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
        {11, true, {}, {}},
        {2, true, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mission);
        std::fill(std::begin(tutorial_flags), std::end(tutorial_flags), 7);
        std::fill(std::begin(advisor_available_flags), std::end(advisor_available_flags), 7);
        tutorial_countdown = 5;
        mission_unlocks_apply(c.mission, c.all_open);
        for (int32_t row = 0; row < MISSION_UNLOCK_ROWS; row++) {
            const bool on = c.all_open || std::count(c.tutorial_on.begin(), c.tutorial_on.end(), row);
            EXPECT_EQ(tutorial_flags[row], on ? 1 : 0) << "tutorial flag " << row;
        }
        for (int32_t advisor = 0; advisor < ADVISOR_FLAGS; advisor++) {
            const bool on = c.all_open || std::count(c.advisors_on.begin(), c.advisors_on.end(), advisor);
            EXPECT_EQ(advisor_available_flags[advisor], on ? 1 : 0) << "advisor " << advisor;
        }
        EXPECT_EQ(tutorial_countdown, c.all_open || c.mission > 2 ? 5 : 0);
    }
}

// After a load the rebuild derives the pictures, groundwater, routing grids and road networks again:
// they come out as the set-up of the same map computed them, which is also what the map's writer built.
TEST_F(MissionStartTest, TheRebuildAfterALoadGivesWhatTheSetUpComputed)
{
    // Pictures as the game draws them, every group at its own first image.
    std::vector<SpriteGroupEntry> groups(std::begin(sprite_group_table), std::end(sprite_group_table));
    for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
        sprite_group_table[g].first_image = g * 1000;
    for (size_t i = 0; i < demo_maps.size(); i++) {
        SCOPED_TRACE(demo_maps[i].name);
        ASSERT_EQ(mission_start(demo_maps[i].name, 0), MISSION_STARTED);
        map_road_networks_update(); // the first day's tick 7 labels them; the set-up leaves that to it
        const auto set_up = derived_grids();
        std::memset(image_grid, 0, sizeof image_grid);
        std::memset(land_routing_grid, 0, sizeof land_routing_grid);
        std::memset(noncitizen_routing_grid, 0, sizeof noncitizen_routing_grid);
        std::memset(water_routing_grid, 0, sizeof water_routing_grid);
        std::memset(wall_routing_grid, 0, sizeof wall_routing_grid);
        std::memset(road_network_grid, 0, sizeof road_network_grid);
        save_game_rebuild_derived();
        EXPECT_EQ(differing(set_up, derived_grids()), std::vector<std::string>{});

        demo_map_build(i);
        EXPECT_EQ(differing(set_up, derived_grids()), std::vector<std::string>{});
    }
    std::copy(groups.begin(), groups.end(), std::begin(sprite_group_table));
}

// Files older than the monument countdown get it from the rebuild: a file of version 137 starts it,
// one of 138 keeps its own. A view turned to an odd or unknown side faces north again.
TEST_F(MissionStartTest, TheRebuildFillsWhatOlderFilesLackAtTheVersionEdge)
{
    ASSERT_EQ(mission_start(demo_maps[0].name, 0), MISSION_STARTED);
    const struct {
        int32_t version;
        int32_t orientation;
        int32_t countdown;
        int32_t view;
    } cases[] = {
        {137, 6, TUTORIAL_MONUMENT_COUNTDOWN_START, 6}, {138, 8, 5, 0}, {138, -2, 5, 0}, {138, 2, 5, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", view " << c.orientation);
        chunk_file_version = c.version;
        tutorial_countdown = 5;
        view_orientation = c.orientation;
        save_game_rebuild_derived();
        EXPECT_EQ(tutorial_countdown, c.countdown);
        EXPECT_EQ(view_orientation, c.view);
    }
    view_orientation = 0;
    save_game_rebuild_derived();
    tutorial_countdown = 0;
}

TEST(LoadedBuildings, GranarySpaceAndLimits)
{
    std::memset(g_buildings, 0, sizeof g_buildings);
    std::memset(storage_records, 0, sizeof storage_records);
    Building &granary = g_buildings[4];
    granary.state = BUILDING_STATE_IN_USE;
    granary.type = BUILD_GRANARY;
    granary.storage_record = 3;
    granary.granary.stock[1] = 2000;
    granary.granary.stock[7] = 1000;
    granary.granary.stock[0] = 55;
    StorageRecord &limits = storage_records[3];
    const std::pair<int16_t, int16_t> cases[] = {{0, 800},     {800, 800},   {801, 1600},  {1600, 1600},
                                                 {2399, 2400}, {3200, 3200}, {3300, 3300}, {-5, 800}};
    for (size_t k = 0; k < std::size(cases); k++) {
        limits.accept_limit[k] = cases[k].first;
        limits.get_limit[k + 10] = cases[k].first;
    }
    limits.accept_limit[31] = 5; // past the 30 slots of the granary: kept
    Building &full = g_buildings[5];
    full = granary;
    full.storage_record = 0;
    full.granary.stock[2] = 900;
    granary_space_fix();
    EXPECT_EQ(granary.granary.stock[0], 200);
    EXPECT_EQ(full.granary.stock[0], 0) << "never below 0";
    for (size_t k = 0; k < std::size(cases); k++) {
        SCOPED_TRACE(cases[k].first);
        EXPECT_EQ(limits.accept_limit[k], cases[k].second);
        EXPECT_EQ(limits.get_limit[k + 10], cases[k].second);
    }
    EXPECT_EQ(limits.accept_limit[31], 5);
    EXPECT_EQ(storage_records[0].accept_limit[0], 0) << "the shared unbound record stays zero";
    std::memset(g_buildings, 0, sizeof g_buildings);
    std::memset(storage_records, 0, sizeof storage_records);
}

// Regression: the free space summed only the eight food words; it sums the 30 words from byte 0x58 to
// 0x93 of the record, and nothing after them.
TEST(LoadedBuildings, GranaryFreeSpaceSumsThirtyWords)
{
    std::memset(g_buildings, 0, sizeof g_buildings);
    Building &granary = g_buildings[4];
    granary.state = BUILDING_STATE_IN_USE;
    granary.type = BUILD_GRANARY;
    granary.granary.stock[1] = 2000;
    granary.granary.stock[8] = 1000;
    auto *bytes = reinterpret_cast<uint8_t *>(&granary);
    const std::pair<size_t, int16_t> words[] = {{0x68, 100}, {0x92, 7}, {0x94, 999}};
    for (const auto &[offset, value] : words)
        std::memcpy(bytes + offset, &value, sizeof value);
    granary_space_fix();
    EXPECT_EQ(granary.granary.stock[0], 3200 - 3000 - 100 - 7);
    std::memset(g_buildings, 0, sizeof g_buildings);
}

TEST(LoadedBuildings, FestivalSquare)
{
    std::memset(g_buildings, 0, sizeof g_buildings);
    current_city_index = CITY_PLAYER;
    CityRecord &city = city_current();
    city.festival_square_x = 10;
    city.festival_square_y = 12;
    g_buildings[9].state = BUILDING_STATE_IN_USE;
    g_buildings[9].type = BUILD_FESTIVAL;
    festival_square_check();
    EXPECT_EQ(city.festival_square_x, 10);
    g_buildings[9].state = 0;
    festival_square_check();
    EXPECT_EQ(city.festival_square_x, -1);
    EXPECT_EQ(city.festival_square_y, -1);
}

} // namespace
