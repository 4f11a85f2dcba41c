// The natives who walk from their huts to the chief's hut and back, and the bedouin soldiers of a bedouin
// invasion.
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_walker_images.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"

namespace
{

constexpr uint8_t NATIVE_AT_HUT = 10;
constexpr uint8_t NATIVE_TO_CHIEF = 8;
constexpr uint8_t NATIVE_HOME = 9;
// Hostile natives march on the city. Nothing in play makes natives hostile; a native saved in this state
// finishes its march and goes back to its hut.
constexpr uint8_t NATIVE_MARCHING = 11;
constexpr int16_t NATIVE_ROAM_LENGTH = 800;
constexpr int32_t WALKER_GROUP_NATIVE = 45;
// The hostile natives' pictures follow the walking ones.
constexpr int32_t HOSTILE_FRAMES = 96;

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

} // namespace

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
}
