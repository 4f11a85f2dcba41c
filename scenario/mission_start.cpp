// Mission start on both paths, the reset order of a new game, the city set up from the scenario, the
// unlocks of each mission, the interface reset and the editor's new map.
#include "scenario/mission_start.h"

#include "audio/sound.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "core/calc.h"
#include "core/log.h"
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "gfx/font.h"
#include "gfx/message_box.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_clear.h"
#include "map/map_rings.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/map_grid.h"
#include "records/saved_values.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/worker_animation.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/load_rebuild.h"
#include "scenario/loaded_values.h"
#include "scenario/map_file.h"
#include "scenario/mission.h"
#include "scenario/scenario_events.h"
#include "scenario/scenario_rules.h"
#include "scenario/trade.h"
#include "scenario/tutorial.h"
#include "screens/city_chrome.h"
#include "shell/anim_timers.h"
#include "shell/screen_dispatch.h"
#include "sim/building_lifecycle.h"
#include "sim/building_pools.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/city_records.h"
#include "sim/city_warning.h"
#include "sim/game_clock.h"
#include "sim/mission_goals.h"
#include "sim/terrain_buildings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

const int32_t funds_factor_by_difficulty[DIFFICULTY_LEVELS] = {200, 100, 100, 100, 75};
const int32_t start_kingdom_by_difficulty[DIFFICULTY_LEVELS] = {70, 60, 50, 50, 40};
const int32_t salary_levels[SALARY_LEVELS] = {0, 2, 5, 8, 12, 20, 30, 40, 60, 80, 100};

// clang-format off
const MissionUnlock mission_unlock_table[MISSION_UNLOCK_ROWS] = {
    {0,  0, {},                       252}, //  0 tutorial stages
    {0,  2, {7, 0},                   239}, //  1 (advisor 0 belongs to no advisor)
    {0,  0, {},                       255}, //  2
    {0,  0, {},                       253}, //  3
    {1,  1, {11},                     258}, //  4
    {1,  1, {10},                     240}, //  5
    {2,  1, {8},                      250}, //  6
    {2,  1, {1},                      259}, //  7
    {2,  1, {4},                      251}, //  8
    {2,  0, {},                       256}, //  9
    {2,  7, {2, 3, 5, 12, 13, 9, 14}, 257}, // 10
    {4,  0, {},                       282}, // 11
    {0,  0, {},                       249}, // 12 introductions of missions 0..10
    {1,  0, {},                       241}, // 13
    {2,  0, {},                       242}, // 14
    {3,  0, {},                       243}, // 15
    {4,  1, {5},                      244}, // 16
    {5,  2, {2, 3},                   245}, // 17
    {6,  0, {},                       246}, // 18
    {7,  0, {},                       247}, // 19
    {8,  0, {},                       248}, // 20
    {9,  0, {},                       284}, // 21
    {10, 0, {},                       285}, // 22
};
// clang-format on
static_assert(MISSION_UNLOCK_ROWS == TUTORIAL_STAGE_COUNT, "one tutorial flag per unlock row");

uint8_t tutorial_flags[TUTORIAL_STAGE_COUNT];
int32_t mission_end_year;
uint8_t advisor_available_flags[ADVISOR_FLAGS];
uint8_t mission_start_mode;
int32_t first_mission_flag;
int32_t empire_map_locked;
int32_t mission_flags[MISSION_FLAGS];
uint8_t high_score_unranked;
char chosen_map_name[CHOSEN_MAP_NAME_SIZE];
char file_dialog_game_name[33];
char command_text[257];
char city_player_names[2][CITY_PLAYER_NAME_SIZE];

namespace
{
constexpr int32_t NEW_GAME_CAMERA_X = 109;
constexpr int32_t NEW_GAME_CAMERA_Y = 218;
constexpr int32_t LAST_TUTORIAL_MISSION = 10;
constexpr int32_t COUNTDOWN_ROW = 10;

// A map read whole before anything was reset; the set-up takes it instead of reading the file again.
std::unique_ptr<MapFileImage> prepared_map;
std::string prepared_path;
// Set while a start position is set up away from the game (the mission pack writer): the map's extra
// sprite archives are left alone.
bool setting_up_without_sprites = false;

int32_t difficulty()
{
    return std::clamp(settings_record.difficulty, 0, DIFFICULTY_LEVELS - 1);
}

std::string chosen_map_path()
{
    return std::string("maps\\") + chosen_map_name + ".map";
}

void copy_player_name()
{
    std::snprintf(city_player_names[CITY_PLAYER], CITY_PLAYER_NAME_SIZE, "%s", settings_record.player_name);
}

void define_scenario_text_fields()
{
    text_input_define(5, scenario_record.name, 24, 280, 0, font_id(FONT_GROUP_SMALL));
    // The description buffer holds 500 bytes with its NUL.
    text_input_define(6, scenario_record.description, SCENARIO_DESCRIPTION_SIZE - 1, 400, 0,
                      font_id(FONT_GROUP_SMALL));
}

void routing_rebuild_all()
{
    map_routing_clear_land();
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
}

bool river_points_set()
{
    const ScenarioRecord &s = scenario_record;
    return s.river_entry_point.x != -1 && s.river_entry_point.y != -1 && s.river_exit_point.x != -1 &&
           s.river_exit_point.y != -1;
}

} // namespace

void map_geometry_from_scenario()
{
    map_view_record.map_width = scenario_record.map_width;
    map_view_record.map_height = scenario_record.map_height;
    map_view_record.map_first_tile = scenario_record.map_first_tile;
    map_view_record.map_row_skip = scenario_record.map_row_skip;
    map_compute_bounds();
}

void mission_unlocks_apply(int32_t mission, bool all_open)
{
    if (all_open) {
        std::fill(std::begin(tutorial_flags), std::end(tutorial_flags), 1);
        std::fill(advisor_available_flags, advisor_available_flags + ADVISOR_FLAGS, 1);
        return;
    }
    std::fill(advisor_available_flags, advisor_available_flags + ADVISOR_FLAGS, 0);
    for (int32_t row = 0; row < MISSION_UNLOCK_ROWS; row++) {
        const MissionUnlock &unlock = mission_unlock_table[row];
        const uint8_t open = unlock.mission < mission ? 1 : 0;
        tutorial_flags[row] = open;
        for (int32_t k = 0; k < unlock.advisor_count; k++)
            advisor_available_flags[unlock.advisors[k]] = open;
        if (!open && row == COUNTDOWN_ROW)
            tutorial_countdown = 0;
    }
}

void game_ui_reset()
{
    mission_result = 0;
    overlay_id = 0;
    overlay_id_previous = 0;
    map_ring_tables_init();
    view_orientation = 0;
    city_view_build_tile_table(0);
    if (side_panel_collapsed)
        city_view_layout_panel_collapsed();
    else
        city_view_layout_panel_expanded();
    map_view_record.camera_x = NEW_GAME_CAMERA_X;
    map_view_record.camera_y = NEW_GAME_CAMERA_Y;
    camera_bounds_compute();
    camera_clamp();
    random_fill_history();
    text_input.current = 0;
    // Names of files and folders: no punctuation and no path characters.
    constexpr uint8_t file_name = TEXT_INPUT_NO_PUNCTUATION | TEXT_INPUT_NAMES_FILE;
    text_input_define(1, settings_record.player_name, SETTINGS_PLAYER_NAME_SIZE - 1, 104, file_name,
                      font_id(FONT_GROUP_SMALL));
    text_input_define(2, file_dialog_game_name, 32, 280, file_name, font_id(FONT_GROUP_BODY));
    text_input_define(4, chosen_map_name, 32, 280, file_name, font_id(FONT_GROUP_BODY));
    define_scenario_text_fields();
    text_input_define(7, command_text, 256, 280, 0, font_id(FONT_GROUP_SMALL));
    city_warning_layout_reset();
}

void editor_new_map(int32_t size_class)
{
    scenario_record_new_map_defaults(size_class);
    // The events belong to the map they were made for: a new map starts without any.
    scenario_event_list_reset();
    map_geometry_from_scenario();
    map_grids_clear_all();
    map_images_fill_playable();
    city_view_build_tile_table(view_orientation);
    map_tiles_update_region_buildings(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1, 0,
                                      0);
    camera_bounds_compute();
    camera_clamp();
    map_routing_clear_land();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
    view_orientation = 0;
    map_view_record.camera_x = NEW_GAME_CAMERA_X;
    map_view_record.camera_y = NEW_GAME_CAMERA_Y;
}

bool map_file_setup()
{
    const std::string path = chosen_map_path();
    std::unique_ptr<MapFileImage> image = std::move(prepared_map);
    if (!image || path != prepared_path) {
        image = std::make_unique<MapFileImage>();
        if (map_file_read(path.c_str(), *image) != MAP_FILE_LOADED)
            return false;
    }
    image->state.file_name = path.c_str();
    map_grids_clear_all();
    map_file_load_image(*image, setting_up_without_sprites ? 1 : 0);
    empire_objects_normalise_trade_levels();
    map_geometry_from_scenario();
    scenario_invasion_points_drop_outside();
    define_scenario_text_fields();
    if (editor_mode) {
        figures_reset_with_map_flags();
        if (river_points_set())
            figures_spawn_seagulls_flotsam(scenario_record.river_entry_point.x,
                                           scenario_record.river_entry_point.y, 1);
    }
    figures_spawn_jumping_fish();
    figures_spawn_herds();
    map_loaded_scenario_reset();
    map_terrain_recompute();
    map_spawn_terrain_buildings();
    // The view's table holds only tiles with a picture: built after the pictures are recomputed, or the
    // tiles a map file stores without one stay out of sight and out of reach of the mouse.
    city_view_build_tile_table(view_orientation);
    camera_bounds_compute();
    camera_clamp();
    routing_rebuild_all();
    return true;
}

bool scenario_city_setup()
{
    current_city_index = CITY_PLAYER;
    if (!map_file_setup())
        return false;
    if (!editor_mode)
        figures_spawn_seagulls_flotsam(scenario_record.river_entry_point.x,
                                       scenario_record.river_entry_point.y, river_points_set() ? 1 : 0);
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();

    scenario_entry_exit_defaults();
    CityRecord &city = city_current();
    const ScenarioPoint entry = scenario_record.entry_point;
    const ScenarioPoint exit = scenario_record.exit_point;
    city.entry_x = static_cast<int16_t>(entry.x & 0xff);
    city.entry_y = static_cast<int16_t>(entry.y & 0xff);
    city.entry_offset = map_view_record.map_first_tile + entry.x + MAP_GRID_SIZE * entry.y;
    city.exit_x = static_cast<int16_t>(exit.x & 0xff);
    city.exit_y = static_cast<int16_t>(exit.y & 0xff);
    city.exit_offset = map_view_record.map_first_tile + exit.x + MAP_GRID_SIZE * exit.y;

    city.treasury = calc_percent_of(scenario_record.funds, funds_factor_by_difficulty[difficulty()]);
    city.treasury_year_start = city.treasury;
    game_year = scenario_record.start_year;
    mission_end_year = scenario_end_year();

    current_empire = scenario_record.empire_id;
    current_empire = empire_current_index();
    trade_city_table_build();
    trader_stats_clear_all();
    // The goods lists and their seen marks follow the new trade table, as after any load.
    goods_lists_update();
    empire_map_scroll_x = empire_descriptors[current_empire].scroll_x;
    empire_map_scroll_y = empire_descriptors[current_empire].scroll_y;
    empire_map_clamp_scroll();
    // The per-type counts and the coverage are otherwise the previous city's until the day's count pass:
    // the build menu, the goals and the gods read them from the first frame of the new city.
    city_building_counts_update();
    city_coverage_calculate();
    build_menu_update_availability();
    build_menu_refresh();
    return true;
}

bool game_state_reset_new(const char *)
{
    mission_result = 0;
    mission_force_win = 0;
    high_score_unranked = 0;
    construction_type = 0;
    // The undo of the last placement belongs to the city left behind: held, its building ids were kept
    // from the new city's buildings, and the undo button would have handed back its cost and taken away
    // the new city's buildings of those ids. A loaded game ends it the same way.
    undo_possible = 0;
    city_records_reset();
    current_city_index = CITY_PLAYER;
    g_city_records[CITY_PLAYER].player_city = 1;
    g_city_records[CITY_PLAYER].player_city_2 = 1;
    city_message_clear_all();
    game_ui_reset();
    anim_timers_reset();
    ambient_channels_init();
    ambient_channels_reset();
    build_menu_enable_all();
    building_clear_all();
    storage_records_clear();
    ferry_queues_clear();
    figure_aux_pool_clear();
    shipyard_repair_queues_clear();
    figures_clear_all();
    invasion_armies_clear();
    figure_phrase_counters_randomize();
    formations_clear_all();
    figure_routes_clear();
    game_clock_reset();
    // What a new game holds of the saved values no subsystem keeps yet.
    std::memset(&saved_values, 0, sizeof saved_values);
    worker_animations_clear();
    if (editor_mode) {
        current_empire = 0;
        editor_new_map(EDITOR_NEW_MAP_CLASS);
        empire_load();
        trade_city_table_build();
        trader_stats_clear_all();
        figures_reset_with_map_flags();
    }
    const bool set_up = scenario_city_setup();
    current_city_index = CITY_PLAYER;
    copy_player_name();
    g_city_records[CITY_PLAYER].player_city_2 = 1;
    g_city_records[CITY_PLAYER].player_city = 1;
    saved_values.city_pair_flags[CITY_PLAYER] = 1;
    // The set-up scaled the scenario's funds by the difficulty already; a custom map gets the factor
    // twice, as the game has always balanced it.
    CityRecord &city = city_current();
    city.treasury =
        calc_percent_of(g_city_records[CITY_PLAYER].treasury, funds_factor_by_difficulty[difficulty()]);
    return set_up;
}

bool game_state_reset_from_map(const char *map_name, MapFileImage &image)
{
    std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", map_name);
    prepared_path = chosen_map_path();
    prepared_map = std::make_unique<MapFileImage>(std::move(image));
    setting_up_without_sprites = true;
    const bool set_up = game_state_reset_new(prepared_path.c_str());
    setting_up_without_sprites = false;
    prepared_map.reset();
    return set_up;
}

int32_t mission_start(const char *map_name, int32_t campaign)
{
    if (map_name != chosen_map_name)
        std::snprintf(chosen_map_name, sizeof chosen_map_name, "%s", map_name ? map_name : "");
    const std::string path = std::string("maps\\") + chosen_map_name;
    SettingsRecord &settings = settings_record;
    const int8_t mission = settings.campaign_mission;
    const int8_t period = settings.campaign_period;
    const int8_t previous_link = settings.campaign_previous_link;
    const int8_t current_link = settings.campaign_current_link;
    const int32_t carried_savings = settings.carried_savings;
    const int32_t missions_won = settings.period_missions_won;
    const uint8_t mode = mission_start_mode;

    const bool custom = settings.custom_map_flag != 0 && campaign == 0;
    if (custom) {
        if (!map_file_check(path.c_str())) {
            log_writef("ERR:Map %s.map not found", path.c_str());
            current_screen_id = 1;
            screen_redraw_request = 1;
            return MISSION_START_NO_MAP;
        }
        // Read the whole map before anything is reset: a map that cannot be read leaves the game as it was.
        prepared_map = std::make_unique<MapFileImage>();
        prepared_path = chosen_map_path();
        if (map_file_read(prepared_path.c_str(), *prepared_map) != MAP_FILE_LOADED) {
            prepared_map.reset();
            return MISSION_START_REFUSED;
        }
        // A map whose entry or exit is no land tile would send the city's migrants and traders in from the
        // river or from outside the map: no mission starts on it, as on a map that cannot be read.
        if (!map_file_city_reachable(*prepared_map)) {
            prepared_map.reset();
            message_box_run(text_get(5, 25), text_get(5, 24), 0);
            return MISSION_START_REFUSED;
        }
        view_bookmarks_clear();
        const bool set_up = game_state_reset_new(path.c_str());
        prepared_map.reset();
        if (!set_up)
            return MISSION_START_REFUSED;
    } else {
        view_bookmarks_clear();
        copy_player_name();
        if (!mission_pack_load(0, 0))
            return MISSION_START_REFUSED;
        settings.custom_map_flag = 0;
        city_current().treasury =
            calc_percent_of(city_current().treasury, funds_factor_by_difficulty[difficulty()]);
        copy_player_name();
    }

    settings.campaign_mission = mission;
    settings.campaign_period = period;
    settings.carried_savings = carried_savings;
    settings.period_missions_won = (settings.period_missions_won & ~0xff) | (missions_won & 0xff);
    mission_start_mode = mode;
    if (mode == MISSION_START_CAMPAIGN_CHOSEN) {
        const int32_t link = campaign_link_find_by_mission(campaign_record, mission);
        settings.campaign_current_link = static_cast<int8_t>(link < 0 ? 0 : link);
        settings.campaign_previous_link = static_cast<int8_t>(0xff);
    } else {
        settings.campaign_previous_link = previous_link;
        settings.campaign_current_link = current_link;
    }

    CityRecord &city = city_current();
    settings.start_kingdom_rating = start_kingdom_by_difficulty[difficulty()];
    city.kingdom_rating = settings.start_kingdom_rating;
    city.personal_savings = settings.custom_map_flag ? 0 : settings.carried_savings;
    city.rank = std::clamp<int32_t>(scenario_record.rank, 0, SCENARIO_MAX_RANK);
    city.salary_level = std::min(city.rank, SALARY_LEVELS - 1);
    city.salary = salary_levels[city.salary_level];

    first_mission_flag = 0;
    empire_map_locked = 0;
    std::fill(std::begin(mission_flags), std::end(mission_flags), 1);
    if (!settings.custom_map_flag) {
        if (mission == 0) {
            first_mission_flag = 1;
            empire_map_locked = 1;
        } else if (mission >= 1 && mission <= 4) {
            empire_map_locked = 1;
        }
    }
    mission_unlocks_apply(mission, mission > LAST_TUTORIAL_MISSION || settings.custom_map_flag);
    build_menu_update_availability();
    build_menu_refresh();
    city_message_clear_all();
    if (!settings.custom_map_flag) {
        city.kingdom_rating = settings.start_kingdom_rating;
        city.personal_savings = settings.carried_savings;
    }
    city.difficulty = settings.difficulty;
    figure_action_init_timers();
    return MISSION_STARTED;
}
