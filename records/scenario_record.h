// The scenario record: a mission's settings and goals apart from terrain, events and empire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int SCENARIO_GOD_COUNT = 5;
constexpr int SCENARIO_RESOURCE_COUNT = 36;
constexpr int SCENARIO_ALLOWED_BUILDINGS = 100;
constexpr int SCENARIO_NAME_SIZE = 64;
constexpr int SCENARIO_DESCRIPTION_SIZE = 500;

// A map point relative to the playable map's top-left corner; -1 in either half: not placed.
struct ScenarioPoint {
    int16_t x;
    int16_t y;
};
static_assert(sizeof(ScenarioPoint) == 4);

// 1592 bytes, written whole into map files and saved games. The reserved stretches are read and written
// back unchanged. Points come as separate x and y arrays except the single points, which are x/y pairs.
struct ScenarioRecord {
    int16_t start_year; // negative before the era turn; event dates count from it
    uint8_t reserved_2[2];
    int16_t empire_id; // empire of the empire file the mission uses
    uint8_t reserved_6[4];
    int16_t gods_known[SCENARIO_GOD_COUNT]; // per god 0..2: absent, local, patron
    uint8_t reserved_20[12];
    int32_t funds;        // starting treasury before the difficulty factor
    int16_t enemy_nation; // 0..7
    uint8_t reserved_38[6];
    int32_t map_width;
    int32_t map_height;
    int32_t map_first_tile; // grid offset of the playable map's first tile
    int32_t map_row_skip;   // 228 - width
    char name[SCENARIO_NAME_SIZE];
    char description[SCENARIO_DESCRIPTION_SIZE];
    uint8_t reserved_624[22];
    int16_t picture;   // 0..18
    int16_t open_play; // nonzero: the goal test is skipped
    int16_t rank;      // the player's rank in this mission
    int16_t predator_points_x[4];
    int16_t predator_points_y[4];
    int16_t fishing_points_x[8];
    int16_t fishing_points_y[8];
    uint8_t reserved_700[40];
    int32_t granary_flag;          // 0/1, read by the market-buyer and granary searches
    int16_t invasion_points_x[16]; // 0..7 over land, 8..15 from the sea
    int16_t invasion_points_y[16];
    uint8_t reserved_808[36];
    int32_t rating_goals[4];   // culture, prosperity, monument, kingdom
    int32_t goal_houses_count; // 0 switches the goal off
    int32_t goal_houses_level;
    uint8_t rating_goals_enabled[4];
    uint8_t reserved_872[8];
    int32_t time_limit_enabled; // reaching the end year loses
    int32_t time_limit_years;
    int32_t survival_enabled; // reaching the end year wins
    int32_t survival_years;
    int32_t goal_population_enabled;
    int32_t goal_population;
    ScenarioPoint earthquake_point;
    ScenarioPoint entry_point;
    ScenarioPoint exit_point;
    uint8_t reserved_916[32];
    ScenarioPoint river_entry_point;
    ScenarioPoint river_exit_point;
    int32_t rescue_funds;
    int32_t milestone_years[3];         // years after the start: 25 %, 50 %, 75 % of the way
    int32_t terrain_building_images[3]; // images of the native hut, chief and field tiles when written
    uint8_t climate;                    // 0..2
    uint8_t flotsam_enabled;
    uint8_t reserved_986[2];
    int32_t empire_editor_object;
    int32_t editor_number;
    uint8_t reserved_996[2];
    uint8_t goal_panel_number;
    uint8_t reserved_999;
    int32_t prey_points_x[4];
    int32_t prey_points_y[4];
    int16_t allowed_buildings[SCENARIO_ALLOWED_BUILDINGS];
    uint8_t reserved_1232[8];
    int16_t large_temples_allowed[SCENARIO_GOD_COUNT];
    uint8_t reserved_1250[10];
    int32_t landing_points_x[3];
    int32_t landing_points_y[3];
    int32_t debt_interest; // yearly percent on a negative treasury
    int16_t monuments[3];  // monument model ids, 0 none
    uint8_t reserved_1294[2];
    int32_t goods_goal[SCENARIO_RESOURCE_COUNT];
    int32_t goods_goal_reached[SCENARIO_RESOURCE_COUNT];
    int32_t king_name;    // text number in group 151
    int32_t player_title; // text number in group 152, 0 none
};

// Map chunk 14 and save chunk 75 hold this record byte for byte; a failing assert breaks every map and save.
static_assert(sizeof(ScenarioRecord) == 1592);
static_assert(std::is_trivially_copyable_v<ScenarioRecord>);
static_assert(std::is_standard_layout_v<ScenarioRecord>);
static_assert(offsetof(ScenarioRecord, start_year) == 0);
static_assert(offsetof(ScenarioRecord, reserved_2) == 2);
static_assert(offsetof(ScenarioRecord, empire_id) == 4);
static_assert(offsetof(ScenarioRecord, reserved_6) == 6);
static_assert(offsetof(ScenarioRecord, gods_known) == 10);
static_assert(offsetof(ScenarioRecord, reserved_20) == 20);
static_assert(offsetof(ScenarioRecord, funds) == 32);
static_assert(offsetof(ScenarioRecord, enemy_nation) == 36);
static_assert(offsetof(ScenarioRecord, reserved_38) == 38);
static_assert(offsetof(ScenarioRecord, map_width) == 44);
static_assert(offsetof(ScenarioRecord, map_height) == 48);
static_assert(offsetof(ScenarioRecord, map_first_tile) == 52);
static_assert(offsetof(ScenarioRecord, map_row_skip) == 56);
static_assert(offsetof(ScenarioRecord, name) == 60);
static_assert(offsetof(ScenarioRecord, description) == 124);
static_assert(offsetof(ScenarioRecord, reserved_624) == 624);
static_assert(offsetof(ScenarioRecord, picture) == 646);
static_assert(offsetof(ScenarioRecord, open_play) == 648);
static_assert(offsetof(ScenarioRecord, rank) == 650);
static_assert(offsetof(ScenarioRecord, predator_points_x) == 652);
static_assert(offsetof(ScenarioRecord, predator_points_y) == 660);
static_assert(offsetof(ScenarioRecord, fishing_points_x) == 668);
static_assert(offsetof(ScenarioRecord, fishing_points_y) == 684);
static_assert(offsetof(ScenarioRecord, reserved_700) == 700);
static_assert(offsetof(ScenarioRecord, granary_flag) == 740);
static_assert(offsetof(ScenarioRecord, invasion_points_x) == 744);
static_assert(offsetof(ScenarioRecord, invasion_points_y) == 776);
static_assert(offsetof(ScenarioRecord, reserved_808) == 808);
static_assert(offsetof(ScenarioRecord, rating_goals) == 844);
static_assert(offsetof(ScenarioRecord, goal_houses_count) == 860);
static_assert(offsetof(ScenarioRecord, goal_houses_level) == 864);
static_assert(offsetof(ScenarioRecord, rating_goals_enabled) == 868);
static_assert(offsetof(ScenarioRecord, reserved_872) == 872);
static_assert(offsetof(ScenarioRecord, time_limit_enabled) == 880);
static_assert(offsetof(ScenarioRecord, time_limit_years) == 884);
static_assert(offsetof(ScenarioRecord, survival_enabled) == 888);
static_assert(offsetof(ScenarioRecord, survival_years) == 892);
static_assert(offsetof(ScenarioRecord, goal_population_enabled) == 896);
static_assert(offsetof(ScenarioRecord, goal_population) == 900);
static_assert(offsetof(ScenarioRecord, earthquake_point) == 904);
static_assert(offsetof(ScenarioRecord, entry_point) == 908);
static_assert(offsetof(ScenarioRecord, exit_point) == 912);
static_assert(offsetof(ScenarioRecord, reserved_916) == 916);
static_assert(offsetof(ScenarioRecord, river_entry_point) == 948);
static_assert(offsetof(ScenarioRecord, river_exit_point) == 952);
static_assert(offsetof(ScenarioRecord, rescue_funds) == 956);
static_assert(offsetof(ScenarioRecord, milestone_years) == 960);
static_assert(offsetof(ScenarioRecord, terrain_building_images) == 972);
static_assert(offsetof(ScenarioRecord, climate) == 984);
static_assert(offsetof(ScenarioRecord, flotsam_enabled) == 985);
static_assert(offsetof(ScenarioRecord, reserved_986) == 986);
static_assert(offsetof(ScenarioRecord, empire_editor_object) == 988);
static_assert(offsetof(ScenarioRecord, editor_number) == 992);
static_assert(offsetof(ScenarioRecord, reserved_996) == 996);
static_assert(offsetof(ScenarioRecord, goal_panel_number) == 998);
static_assert(offsetof(ScenarioRecord, reserved_999) == 999);
static_assert(offsetof(ScenarioRecord, prey_points_x) == 1000);
static_assert(offsetof(ScenarioRecord, prey_points_y) == 1016);
static_assert(offsetof(ScenarioRecord, allowed_buildings) == 1032);
static_assert(offsetof(ScenarioRecord, reserved_1232) == 1232);
static_assert(offsetof(ScenarioRecord, large_temples_allowed) == 1240);
static_assert(offsetof(ScenarioRecord, reserved_1250) == 1250);
static_assert(offsetof(ScenarioRecord, landing_points_x) == 1260);
static_assert(offsetof(ScenarioRecord, landing_points_y) == 1272);
static_assert(offsetof(ScenarioRecord, debt_interest) == 1284);
static_assert(offsetof(ScenarioRecord, monuments) == 1288);
static_assert(offsetof(ScenarioRecord, reserved_1294) == 1294);
static_assert(offsetof(ScenarioRecord, goods_goal) == 1296);
static_assert(offsetof(ScenarioRecord, goods_goal_reached) == 1440);
static_assert(offsetof(ScenarioRecord, king_name) == 1584);
static_assert(offsetof(ScenarioRecord, player_title) == 1588);

// The one scenario record of the running mission or the edited map.
extern ScenarioRecord scenario_record;

constexpr int32_t SCENARIO_PICTURE_COUNT = 19;     // new-game window pictures 0..18
constexpr int32_t SCENARIO_ENEMY_NATIONS = 8;      // 0..7
constexpr int32_t SCENARIO_CLIMATES = 3;           // 0..2
constexpr int32_t SCENARIO_MAX_RANK = 10;          // ranks 0..10
constexpr int32_t SCENARIO_NEW_MAP_ALLOWED = 47;   // allowed_buildings entries a new map switches on
constexpr int32_t SCENARIO_NO_END_YEARS = 1000000; // years to the end year of a mission without a limit
constexpr int16_t SCENARIO_POINT_UNSET = -1;
