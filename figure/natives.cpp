// The natives who walk from their huts to the chief's hut and back, the chief's trade donkeys that buy
// goods at the city's storage yards, and the bedouin soldiers of a bedouin invasion.
#include "audio/sound.h"
#include "figure/figure_action.h"
#include "figure/figure_cart.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "scenario/trade.h"
#include "sim/storage_yard.h"

namespace
{

constexpr uint8_t NATIVE_AT_HUT = 10;
constexpr uint8_t NATIVE_TO_CHIEF = 8;
constexpr uint8_t NATIVE_HOME = 9;
// Hostile natives march on the city. Nothing in play makes natives hostile; a native saved in this state
// finishes its march and goes back to its hut.
constexpr uint8_t NATIVE_MARCHING = 11;
constexpr int16_t NATIVE_ROAM_LENGTH = 800;
// A marching native keeps the city's enemies-near countdown (the policemen's alarm) at this value.
constexpr int32_t NATIVE_ALARM_TICKS = 10;
constexpr int32_t WALKER_GROUP_NATIVE = 45;
// The hostile natives' pictures follow the walking ones.
constexpr int32_t HOSTILE_FRAMES = 96;

constexpr uint8_t DONKEY_AT_CHIEF = 10;
constexpr uint8_t DONKEY_TO_YARD = 8;
constexpr uint8_t DONKEY_AT_YARD = 11;
constexpr uint8_t DONKEY_HOME = 9;
constexpr int16_t DONKEY_WAIT_TICKS = 10;
// Each load bought counts three towards the trader's limit of loads, so a donkey carries at most three.
constexpr uint8_t DONKEY_LOAD_WEIGHT = 3;
// The donkeys share the caravans' pictures (walk, then dying).
constexpr int32_t WALKER_GROUP_DONKEY = 90;

// A fighting bedouin's sound: its kind, the attack action.
constexpr int32_t SOUND_KIND_BEDOUIN_FIGHT = 7;
constexpr int32_t SOUND_ACTION_FIGHT = 2;

struct DrawOffset {
    int8_t x;
    int8_t y;
};
// The load on the donkey's back, by the direction relative to the view.
constexpr DrawOffset DONKEY_LOAD_OFFSETS[8] = {{13, -7}, {18, -1},  {12, 7},   {0, 11},
                                               {-13, 6}, {-18, -1}, {-13, -7}, {0, -12}};

bool on_flooded_plain(const Figure &f)
{
    return f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS &&
           (terrain_grid[f.grid_offset] & TERRAIN_WATER) &&
           (terrain_grid[f.grid_offset] & TERRAIN_FLOODPLAIN);
}

bool walk_ended(const Figure &f)
{
    return f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_BLOCKED ||
           f.direction == FIGURE_DIRECTION_NO_ROUTE;
}

void donkey_head_to(int32_t id, Figure &f, uint8_t action, int32_t x, int32_t y)
{
    f.action_state = action;
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    figure_route_free(id);
}

// Sends the donkey to the next yard that trades with it; false when there is none.
bool donkey_choose_yard(int32_t id, Figure &f)
{
    const int32_t yard = trader_storage_yard_choose(id, f.tile_x, f.tile_y, f.trade_city, 0);
    if (!yard)
        return false;
    f.destination_building = static_cast<int16_t>(yard);
    donkey_head_to(id, f, DONKEY_TO_YARD, search_result_tile.x, search_result_tile.y);
    f.anim_frame = 0;
    return true;
}

void donkey_at_yard(int32_t id, Figure &f)
{
    if (++f.wait_ticks <= DONKEY_WAIT_TICKS)
        return;
    f.wait_ticks = 0;
    const int32_t yard = f.destination_building;
    if (storage_yard_has_load_for_trader(id, current_city_index, yard, f.trade_city)) {
        const int32_t r = storage_yard_sell_to_trader(current_city_index, yard, f.trade_city);
        if (r) {
            trader_stats_record_export(id, r);
            f.trade_state = static_cast<uint8_t>(f.trade_state + DONKEY_LOAD_WEIGHT);
            // The last load bought rides on the donkey's back.
            f.resource = static_cast<uint8_t>(r);
            return;
        }
    }
    if (!donkey_choose_yard(id, f))
        donkey_head_to(id, f, DONKEY_HOME, f.source_x, f.source_y);
}

void donkey_image(Figure &f)
{
    f.image_id = walker_image(f, WALKER_GROUP_DONKEY);
    if (f.action_state == FIGURE_ACTION_DYING || f.resource == 0)
        return;
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    f.cart_image_id = sprite_group_first_image(cart_load_group(f.resource)) + facing;
    f.draw_offset_x = DONKEY_LOAD_OFFSETS[facing].x;
    f.draw_offset_y = DONKEY_LOAD_OFFSETS[facing].y;
}

} // namespace

void figure_barb_donkey_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.draw_apart = 0;
    f.terrain_usage = 0;
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    f.cart_image_id = 0;
    const int32_t speed = figure_speed_class(f.type);
    switch (f.action_state) {
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case DONKEY_AT_CHIEF:
        f.draw_apart = 1;
        if (++f.wait_ticks <= DONKEY_WAIT_TICKS)
            break;
        f.wait_ticks = 0;
        if (!donkey_choose_yard(id, f))
            f.state = FIGURE_STATE_DEAD;
        break;
    case DONKEY_TO_YARD: {
        const Building &yard = building_get(f.destination_building);
        if (yard.state != BUILDING_STATE_IN_USE) {
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.action_state = DONKEY_AT_YARD;
            f.wait_ticks = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.state = FIGURE_STATE_DEAD;
            f.draw_apart = 1;
        }
        break;
    }
    case DONKEY_AT_YARD:
        if (building_get(f.destination_building).state != BUILDING_STATE_IN_USE) {
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        donkey_at_yard(id, f);
        break;
    case DONKEY_HOME:
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        break;
    default:
        f.action_state = DONKEY_AT_CHIEF;
        break;
    }
    donkey_image(f);
}

void figure_barbarian_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    if (on_flooded_plain(f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.terrain_usage = 0;
    f.cross_country = 0;
    f.roam_length = NATIVE_ROAM_LENGTH;
    const Building &hut = building_get(f.home_building);
    if (hut.state != BUILDING_STATE_IN_USE || hut.agent != id) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    const int32_t speed = figure_speed_class(f.type);
    switch (f.action_state) {
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case NATIVE_AT_HUT: {
        f.anim_frame = 0;
        if (++f.wait_ticks <= (id & 3) + 10)
            break;
        f.wait_ticks = 0;
        const Building &chief = building_get(hut.sub_type);
        if (chief.state == BUILDING_STATE_IN_USE && chief.type == BUILD_NATIVE_CHEIF &&
            map_free_tile_around(chief.x, chief.y, chief.size)) {
            f.action_state = NATIVE_TO_CHIEF;
            f.destination_x = static_cast<int16_t>(search_result_tile.x);
            f.destination_y = static_cast<int16_t>(search_result_tile.y);
            figure_route_free(id);
        }
        break;
    }
    case NATIVE_TO_CHIEF:
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.action_state = NATIVE_HOME;
            f.destination_x = f.source_x;
            f.destination_y = f.source_y;
        } else if (walk_ended(f)) {
            f.state = FIGURE_STATE_DEAD;
        }
        break;
    case NATIVE_HOME:
        figure_move_by_speed(id, speed);
        if (walk_ended(f))
            f.state = FIGURE_STATE_DEAD;
        break;
    case NATIVE_MARCHING:
        f.terrain_usage = 2;
        city_current().criminal_alarm = NATIVE_ALARM_TICKS;
        city_current().barbarians++;
        figure_move_by_speed(id, speed);
        if (walk_ended(f))
            f.action_state = NATIVE_AT_HUT;
        break;
    default:
        f.action_state = NATIVE_AT_HUT;
        break;
    }
    f.image_id = walker_image(f, WALKER_GROUP_NATIVE);
    if (f.action_state == NATIVE_MARCHING)
        f.image_id += HOSTILE_FRAMES;
}

void figure_bedouin_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    if (on_flooded_plain(f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    f.cart_image_id = 0;
    f.cc_speed = 2;
    // A herd that took over the record of the bedouins' formation leaves them without an army.
    if (formation_get(f.formation)->herd_kind != 0) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    enemy_soldier_action();
    if (f.action_state == FIGURE_ACTION_FIGHTING)
        sound_play_figure_action(id, SOUND_KIND_BEDOUIN_FIGHT, SOUND_ACTION_FIGHT);
}
