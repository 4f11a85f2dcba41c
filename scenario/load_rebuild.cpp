// The mission pack reader and the fixed-order rebuild after a saved game or pack position was read.
#include "scenario/load_rebuild.h"

#include "audio/sound.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "core/file_io.h"
#include "core/log.h"
#include "figure/figure_cargo.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/building_setup.h"
#include "map/construction.h"
#include "map/construction_undo.h"
#include "map/groundwater.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "monument/monument_slots.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/flood_state.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/campaign.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/map_file.h"
#include "scenario/mission_start.h"
#include "scenario/save_game.h"
#include "scenario/scenario_rules.h"
#include "scenario/trade_permissions.h"
#include "scenario/trade_routes.h"
#include "shell/frame.h"
#include "sim/building_images.h"
#include "sim/building_lifecycle.h"
#include "sim/city_coverage.h"
#include "sim/city_finance.h"
#include "sim/city_message.h"
#include "sim/farm.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/granary.h"
#include "sim/model_files.h"
#include "sim/population.h"
#include "sim/water_supply.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr const char *mission_pack_names[MISSION_PACK_COUNT] = {
    MISSION_PACK_FILE_NAME, "mission2.pak", "mission3.pak", "mission4.pak", "mission5.pak"};
// Granary storage limits are whole quarters of the granary.
constexpr int32_t GRANARY_LIMIT_STEP = 800;
constexpr int32_t GRANARY_LIMIT_SLOTS = 30;
// A granary's free space counts its 30 food words, bytes 0x58 to 0x93 of the record: the eight foods and
// the words after them.
constexpr size_t GRANARY_FOOD_WORDS_OFFSET = 0x58;
constexpr int32_t GRANARY_FOOD_WORDS = 30;
static_assert(GRANARY_FOOD_WORDS_OFFSET == offsetof(Building, granary.stock) + 2, "the first food word");
static_assert(GRANARY_FOOD_WORDS_OFFSET + 2 * GRANARY_FOOD_WORDS == 0x94);
} // namespace

bool mission_pack_load(int32_t pack, int32_t preview)
{
    const int32_t mission = settings_record.campaign_mission;
    if (mission == CAMPAIGN_CHOICE_SCREEN_MISSION || mission < 0 || pack < 0 || pack >= MISSION_PACK_COUNT)
        return false;
    const char *name = mission_pack_names[pack];
    const int32_t difficulty = settings_record.difficulty;
    data_dir_restore();
    // Silent refusals: a start that cannot be read is told as a saved game that cannot be loaded is, once
    // (the version checks show their own box), or the briefing would lead into a city of nothing. The
    // new-game list's preview only logs.
    bool shown = false;
    auto refuse = [&] {
        if (!preview && !shown)
            message_box_run(text_get(5, 25), text_get(5, 24), 0);
        return false;
    };
    int32_t offset = 0;
    if (file_read_at(name, &offset, sizeof offset, 4 * mission) != sizeof offset || offset <= 0) {
        log_writef("ERR:%s holds no start position for mission %d", name, mission);
        return refuse();
    }
    FILE *file = file_open(name, "rb");
    if (!file) {
        log_writef("ERR:%s could not be opened", name);
        return refuse();
    }
    // The whole position is read and judged before anything live changes.
    auto image = std::make_unique<SaveGameImage>();
    const bool read =
        std::fseek(file, offset, SEEK_SET) == 0 && save_game_read_shown(file, *image, name, &shown);
    std::fclose(file);
    if (!read) {
        log_writef("ERR:%s: the start position of mission %d could not be read", name, mission);
        return refuse();
    }
    save_game_image_apply(*image);
    settings_record.difficulty = difficulty;
    city_current().cheat_penalty = 0;
    if (!preview) {
        flood_state_begin_year(flood_state);
        save_game_rebuild_derived();
    }
    return true;
}

void save_game_rebuild_derived()
{
    const std::vector<int32_t> file_pictures(std::begin(image_grid), std::end(image_grid));
    std::fill(std::begin(image_grid), std::end(image_grid), 0);
    current_empire = scenario_record.empire_id;
    current_empire = empire_current_index();
    map_geometry_from_scenario();
    building_model_load();
    figure_model_load();
    tax_sentiment_model_load();
    pyramid_load_kind_sprites();
    monument_archive_load_extra();
    enemy_nation_load();
    map_tiles_bit10_to_trees();
    scenario_invasion_points_drop_outside();
    city_building_counts_after_load();
    city_coverage_after_load();
    city_population_milestones_after_load();
    if (view_orientation < 0 || view_orientation > 6 || view_orientation % 2)
        view_orientation = 0;
    obelisk_load_all_sprites();
    building_map_setup_all();
    if (chunk_file_version < 141) {
        water_derived_dirty = 1;
        map_water_distance_update();
    }
    if (chunk_file_version < 142)
        farm_scale_growth_after_load();
    if (chunk_file_version < 138)
        tutorial_countdown = TUTORIAL_MONUMENT_COUNTDOWN_START;
    // The level build draws the whole terrain once, before the flood's clock is put back.
    flood_build_tile_levels(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1);
    // The flood plain shows how far each level has dried since the last high water, which the file keeps
    // only in its pictures: the clock puts it back as the game's ticks made it.
    flood_clock_restore();
    // The whole terrain again with the flood's state whole: the flood plain's drying steps, a flooded tile's
    // water, a rubble or road tile on the plain drawn over its flood-plain picture. This second pass also
    // settles what the first drew from an empty picture grid (ground blocks beside the flood plain, which
    // the first laid over flood-plain tiles still without a picture; a road's crossing of a canal).
    map_terrain_recompute();
    city_view_build_tile_table(view_orientation);
    camera_bounds_compute();
    camera_clamp();
    map_routing_clear_land();
    map_routing_update_water_all();
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
    figure_routes_validate();
    formations_validate_after_load();
    map_road_networks_update();
    // The day's road access pass is not run again: it ran on the day of the save, and a second run would
    // count a cut-off house's checks once more, measure distances over roads the flood has covered since
    // and could open a way through walls; the file holds what it found.
    granary_list_update();
    build_menu_update_availability();
    build_menu_refresh();
    city_message_problem_reset();
    ambient_channels_init();
    ambient_channels_reset();
    undo_possible = 0;
    map_tiles_park_from_images();
    building_images_refresh_all();
    map_ground_pictures_keep(file_pictures.data());
    map_floodplain_pictures_keep(file_pictures.data());
    map_road_pictures_keep(file_pictures.data());
    farm_floodplain_pictures_keep(file_pictures.data());
    // A building created on the day of the save goes live at the next sweep; the set-up draws only the
    // buildings in use, so its tiles show what the file holds.
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        const int32_t id = building_grid[o];
        if (id > 0 && id < MAX_BUILDINGS && g_buildings[id].state == BUILDING_STATE_CREATED &&
            image_grid[o] == 0)
            image_grid[o] = file_pictures[o];
    }
    settings_record.paused = 0;
    buildings_recount_incoming_goods();
    int32_t warships = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        warships +=
            f.state == FIGURE_STATE_ALIVE && (f.type == FIG_ENEMY_WARSHIP || f.type == FIG_EGYPT_WARSHIP);
    }
    city_current().enemy_ships = warships;
    empire_objects_set_images();
    empire_city_icons_set();
    // The routes' end cities are found by the city pictures' boxes, which the pictures just set.
    trade_routes_rebuild_all();
    construction_warship_wharf_count = city_count_type_182();
    granary_space_fix();
    festival_square_check();
    if (settings_record.custom_map_flag)
        empire_map_locked = 0;
    chunk_file_version = MAP_FILE_VERSION;
    trade_stock_targets_update();
    goods_lists_update();
    building_ids_update_highest();
    city_monuments_recount();
}

void granary_space_fix()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_GRANARY)
            continue;
        int32_t food = 0;
        const auto *bytes = reinterpret_cast<const uint8_t *>(&b);
        for (int32_t k = 0; k < GRANARY_FOOD_WORDS; k++) {
            int16_t word;
            std::memcpy(&word, bytes + GRANARY_FOOD_WORDS_OFFSET + 2 * k, sizeof word);
            food += word;
        }
        const int32_t space = GRANARY_CAPACITY - food;
        b.granary.stock[0] = static_cast<int16_t>(space > 0 ? space : 0);
        StorageRecord *record = storage_record_get(b.storage_record);
        if (record == &storage_records[0])
            continue; // the unbound record is shared and stays zero
        for (int16_t *limits : {record->accept_limit, record->get_limit}) {
            for (int32_t r = 0; r < GRANARY_LIMIT_SLOTS; r++) {
                const int32_t limit = limits[r];
                if (limit <= GRANARY_LIMIT_STEP)
                    limits[r] = GRANARY_LIMIT_STEP;
                else if (limit <= GRANARY_CAPACITY)
                    limits[r] = static_cast<int16_t>((limit + GRANARY_LIMIT_STEP - 1) / GRANARY_LIMIT_STEP *
                                                     GRANARY_LIMIT_STEP);
            }
        }
    }
}

void festival_square_check()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++)
        if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == BUILD_FESTIVAL)
            return;
    CityRecord &city = city_current();
    city.festival_square_x = -1;
    city.festival_square_y = -1;
}
