// Tower sentries: sent by the recruiter to a staffed stone tower, they walk the walls around it and shoot
// at enemies in range.

#include "figure/figure_wallguy.h"

#include "audio/sound.h"
#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "figure/formation.h"
#include "figure/legion_soldier.h"
#include "map/map_destinations.h"
#include "map/map_directions.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/settings_record.h"
#include "sim/model_files.h"
#include "sim/walker_spawn.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// The sentry's fight sound: its kind, the attack action.
constexpr int32_t SOUND_KIND_SENTRY = 6;
constexpr int32_t SOUND_ACTION_FIGHT = 2;

// A sentry starts in ACTION_TO_TOWER on the roads, is lifted onto the tower on arrival, then
// alternates between ACTION_ON_TOWER, ACTION_PATROL and ACTION_BACK_TO_TOWER. ACTION_SHOOTING can
// interrupt these and ends in the walk back to the tower.
constexpr uint8_t ACTION_DYING = 4;
constexpr uint8_t ACTION_FIGHTING = 5;
constexpr uint8_t ACTION_AT_FERRY = 6;
constexpr uint8_t ACTION_FERRY_QUEUE = 7;
constexpr uint8_t ACTION_ON_TOWER = 8;
constexpr uint8_t ACTION_PATROL = 9;
constexpr uint8_t ACTION_SHOOTING = 10;
constexpr uint8_t ACTION_BACK_TO_TOWER = 11;
constexpr uint8_t ACTION_TO_TOWER = 12;

constexpr int32_t PATROL_WAIT_TICKS = 41;
constexpr int32_t ENEMY_CHECK_TICKS = 40;
constexpr int32_t SHOOT_START_DISTANCE = 10;
constexpr int32_t FERRY_CHECK_TICKS = 100;
// Refreshed every tick on a wall building's tile, so it only runs down once the sentry has left;
// until it reaches zero the sentry neither looks for enemies nor keeps its height_ticks.
constexpr uint8_t GATEHOUSE_TICKS = 24;
constexpr uint8_t WALL_HEIGHT = 18;
constexpr int16_t SENTRY_ROAM_LENGTH = 800;

// These states are spent off the walls. They are exempt from the enemy check and from the rule
// that ends a sentry found on a tile without a wall.
bool in_transit(const Figure &f)
{
    return f.action_state == ACTION_TO_TOWER || f.action_state == ACTION_FERRY_QUEUE ||
           f.action_state == ACTION_AT_FERRY;
}

// The source tile holds the tower's position, set on arrival there, so it must not be overwritten
// during a patrol. The old route is freed because it leads to the former destination.
void go_back_to_tower(int32_t id, Figure &f)
{
    f.action_state = ACTION_BACK_TO_TOWER;
    f.destination_x = f.source_x;
    f.destination_y = f.source_y;
    figure_route_free(id);
}

// A step of 8 from a tower near the edge can leave the map: y 3 going north gives -5, which is
// clamped to 0 before the search. A found tile is left in search_result_tile.
bool search_wall_spot(int32_t x, int32_t y)
{
    x = std::clamp(x, 0, static_cast<int32_t>(map_view_record.map_width) - 1);
    y = std::clamp(y, 0, static_cast<int32_t>(map_view_record.map_height) - 1);
    return map_free_tile_in_radius(x, y, 1, 6);
}

// Expects an even direction, as the callers' mask with 6 guarantees: 0 lowers y, 2 raises x, 4
// raises y, and 6 falls to the default and lowers x.
void step_towards(int32_t d, int32_t distance, int32_t *x, int32_t *y)
{
    switch (d) {
    case 0:
        *y -= distance;
        break;
    case 2:
        *x += distance;
        break;
    case 4:
        *y += distance;
        break;
    default:
        *x -= distance;
        break;
    }
}

void shoot(int32_t id, Figure &f)
{
    figure_move_ticks_in_tile(id, 1);
    f.action_timer++;
    // The shot comes on the tick after the reload time is used up: with reload_ticks 20, counts 1
    // to 20 return here and 21 fires.
    if (f.action_timer <= figure_type_properties_get(f.type).reload_ticks)
        return;
    // The target is looked up anew for each shot, so a sentry may switch enemies between shots,
    // and it leaves its post once none is within missile range.
    const int32_t target = legion_missile_target(id, figure_type_properties_get(f.type).missile_range);
    if (!target) {
        go_back_to_tower(id, f);
        return;
    }
    const Figure &t = *figure_get(target);
    sound_play_figure_action(id, SOUND_KIND_SENTRY, SOUND_ACTION_FIGHT);
    f.direction = static_cast<uint8_t>(direction_8way_by_slope(f.tile_x, f.tile_y, t.tile_x, t.tile_y));
    f.action_timer = 0;
    missile_launch(id, f.tile_x, f.tile_y, t.tile_x, t.tile_y, FIG_PLAYER_MISSILE);
}

void set_image(Figure &f)
{
    if (f.action_state == ACTION_SHOOTING) {
        // walker_image reads anim_frame, so the shooting frame is lent to it for the call and the
        // walking frame is put back afterwards.
        const uint8_t frame = f.anim_frame;
        // The reload count drives the picture, two ticks a frame: count 7 shows frame 3, and from
        // 22 on the last frame, 11, is held.
        f.anim_frame = static_cast<uint8_t>(std::min(f.action_timer / 2, 11));
        f.image_id = walker_image(f, LEGION_GROUP_ARCHER);
        f.anim_frame = frame;
        return;
    }
    // Needed here as well as in the handler, since a sentry that came to this state during the
    // tick still carries an advanced walking frame.
    if (f.action_state == ACTION_ON_TOWER)
        f.anim_frame = 0;
    f.image_id = walker_image(f, LEGION_GROUP_ARCHER);
}

} // namespace

// Towers are tried in id order and the first match ends the search, even when no figure can be
// created for it. sentries_wanted is only tested here, not lowered.
bool wallguy_send_to_tower(int32_t building_id)
{
    if (sentries_wanted <= 0)
        return false;
    const Building &recruiter = building_get(building_id);
    for (int32_t id = 1; id <= highest_building_id; id++) {
        Building &tower = building_get(id);
        if (tower.state != BUILDING_STATE_IN_USE || tower.type != BUILD_STONE_TOWER ||
            tower.road_network != recruiter.road_network || tower.employees <= 0 || tower.agent != 0)
            continue;
        // The recruiter's road tile must be read before the tower's road access is searched below,
        // because that search puts its own result in search_result_tile.
        const int32_t x = search_result_tile.x;
        const int32_t y = search_result_tile.y;
        const int32_t sentry = figure_create(recruiter.owner, FIG_WALLGUY, x, y, 0);
        if (!sentry)
            return false;
        Figure &f = *figure_get(sentry);
        f.action_state = ACTION_TO_TOWER;
        // Sentry and tower name each other. The handler ends a sentry whose tower's agent is
        // another id, so both links have to be set together.
        f.home_building = static_cast<int16_t>(id);
        tower.agent = static_cast<int16_t>(sentry);
        // The destination is the road tile beside the tower, not the tower itself; the handler
        // makes the last step onto it.
        if (map_road_access_for_building(tower.x, tower.y, tower.size)) {
            f.destination_x = static_cast<int16_t>(search_result_tile.x);
            f.destination_y = static_cast<int16_t>(search_result_tile.y);
        } else {
            figure_mark_dead(sentry);
        }
        return true;
    }
    return false;
}

void wallguys_remove_near(int32_t x, int32_t y)
{
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        // Dying sentries are passed over so that their corpse animation can run to its end.
        if (f.state != FIGURE_STATE_ALIVE || f.type != FIG_WALLGUY || f.action_state == ACTION_DYING)
            continue;
        // The larger of the two distances counts, so diagonal neighbours are included: offsets (1,
        // -1) match, (2, 0) does not.
        if (std::max(std::abs(f.tile_x - x), std::abs(f.tile_y - y)) <= 1)
            figure_mark_dead(id);
    }
}

void figure_wallguys_relocate()
{
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE || f.type != FIG_WALLGUY || f.grid_offset < 0 ||
            f.grid_offset >= MAP_GRID_CELLS || wall_routing_grid[f.grid_offset] == WALL_ROUTE_OPEN)
            continue;
        if (!map_free_tile_in_radius(f.tile_x, f.tile_y, 1, 2)) {
            // With no free tile close by, the sentry is set straight onto its tower and the source
            // is renewed, so later walks back still end there.
            const Building &tower = building_get(f.home_building);
            figure_place_on_tile(id, tower.x, tower.y);
            f.source_x = tower.x;
            f.source_y = tower.y;
            f.action_state = ACTION_ON_TOWER;
            figure_route_free(id);
            continue;
        }
        figure_route_free(id);
        // Progress, previous tile and precise position all describe a step from the old tile; they
        // are reset together so that the figure does not glide across from it. A tile is 15
        // precise units wide: tile 20 gives 300.
        f.tile_progress = 0;
        f.previous_tile_x = static_cast<int16_t>(search_result_tile.x);
        f.previous_tile_y = static_cast<int16_t>(search_result_tile.y);
        figure_place_on_tile(id, search_result_tile.x, search_result_tile.y);
        f.precise_x = static_cast<int16_t>(f.tile_x * 15);
        f.precise_y = static_cast<int16_t>(f.tile_y * 15);
        go_back_to_tower(id, f);
    }
}

bool wallguy_patrol_spot(int32_t sentry)
{
    Figure &f = *figure_get(sentry);
    Building &tower = building_get(f.home_building);
    // The tower's tile_variant_even serves as the patrol direction; the mask keeps it to 0, 2, 4
    // or 6. A spot 8 tiles out is tried first, and success turns the direction for the next
    // patrol, 6 wrapping round to 0.
    int32_t d = tower.tile_variant_even & 6;
    int32_t x = tower.x, y = tower.y;
    step_towards(d, 8, &x, &y);
    if (search_wall_spot(x, y)) {
        tower.tile_variant_even = static_cast<uint8_t>((d + 2) & 6);
        return true;
    }
    // The far search failed, so all four sides are tried 3 tiles out, beginning with the same
    // direction. Starting at 6 the order is 6, 0, 2, 4; if all fail, the stored direction is back
    // at 6.
    for (int32_t tries = 0; tries < 4; tries++) {
        const int32_t taken = tower.tile_variant_even & 6;
        tower.tile_variant_even = static_cast<uint8_t>((taken + 2) & 6);
        x = tower.x;
        y = tower.y;
        step_towards(taken, 3, &x, &y);
        if (search_wall_spot(x, y))
            return true;
    }
    return false;
}

void wallguy_enemy_check(int32_t sentry)
{
    Figure &f = *figure_get(sentry);
    if (army_formation_count <= 0 || f.action_state == ACTION_FIGHTING || f.action_state == ACTION_DYING ||
        f.in_building_ticks)
        return;
    // The count advances only on ticks that pass the test above, so a target is searched for on
    // every fortieth such tick.
    if (++f.byte_128 < ENEMY_CHECK_TICKS)
        return;
    f.byte_128 = 0;
    const int32_t target = legion_missile_target(sentry, figure_type_properties_get(f.type).missile_range);
    if (!target)
        return;
    const Figure &t = *figure_get(target);
    // Shooting starts only within 10 tiles on both axes, even if the missile range is longer. Once
    // started, shoot() uses the full range, so an enemy stepping back from 10 to 11 need not end
    // it.
    if (std::max(std::abs(t.tile_x - f.tile_x), std::abs(t.tile_y - f.tile_y)) > SHOOT_START_DISTANCE)
        return;
    f.action_state = ACTION_SHOOTING;
    f.destination_x = f.tile_x;
    f.destination_y = f.tile_y;
}

void figure_wallguy_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    const Building &tower = building_get(f.home_building);
    // Wall walking is the default for every state; the road and ferry states below override what
    // they need before moving.
    f.terrain_usage = TERRAIN_USAGE_WALLS;
    f.cross_country = 0;
    f.draw_apart = 1;
    f.height_ticks = 10;
    f.roam_length = SENTRY_ROAM_LENGTH;
    const int32_t speed = figure_speed_class(f.type);
    // Marking the sentry dead does not leave the handler: the rest of the tick still runs on the
    // record.
    if (tower.state != BUILDING_STATE_IN_USE || tower.agent != id)
        figure_mark_dead(id);
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    if (!in_transit(f))
        wallguy_enemy_check(id);

    switch (f.action_state) {
    case ACTION_FIGHTING:
        sound_play_figure_action(id, SOUND_KIND_SENTRY, SOUND_ACTION_FIGHT);
        figure_fight_action(id);
        break;
    case ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case ACTION_ON_TOWER:
        f.anim_frame = 0;
        // If no spot is found the sentry stays and tries again after another full wait.
        if (++f.wait_ticks >= PATROL_WAIT_TICKS) {
            f.wait_ticks = 0;
            if (wallguy_patrol_spot(id)) {
                f.action_state = ACTION_PATROL;
                f.destination_x = static_cast<int16_t>(search_result_tile.x);
                f.destination_y = static_cast<int16_t>(search_result_tile.y);
                figure_route_free(id);
            }
        }
        break;
    case ACTION_PATROL:
        // A patrol that cannot go on makes the sentry wait where it stands and then choose a new
        // spot, while a failed walk back to the tower ends it.
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED)
            go_back_to_tower(id, f);
        else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.action_state = ACTION_ON_TOWER;
        break;
    case ACTION_BACK_TO_TOWER:
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED)
            f.action_state = ACTION_ON_TOWER;
        else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            figure_mark_dead(id);
        break;
    case ACTION_SHOOTING:
        shoot(id, f);
        break;
    case ACTION_TO_TOWER:
        f.terrain_usage = TERRAIN_USAGE_TRAINING;
        f.draw_apart = 0;
        f.height_ticks = 0;
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            // The road walk ends beside the tower, so the sentry is placed on it and the tile kept
            // as source for every later return. This must precede the terrain check below, which
            // no longer exempts the sentry once its state is ACTION_ON_TOWER.
            figure_place_on_tile(id, tower.x, tower.y);
            f.source_x = tower.x;
            f.source_y = tower.y;
            f.action_state = ACTION_ON_TOWER;
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            figure_mark_dead(id);
        }
        break;
    case ACTION_AT_FERRY:
        f.terrain_usage = TERRAIN_USAGE_TRAINING;
        break;
    case ACTION_FERRY_QUEUE:
        f.terrain_usage = TERRAIN_USAGE_TRAINING;
        // The ferry queue is checked on every 101st tick only; a sentry no longer waiting for a
        // ferry then ends.
        if (++f.wait_ticks > FERRY_CHECK_TICKS) {
            f.wait_ticks = 0;
            if (!figure_is_waiting_for_ferry(id))
                figure_mark_dead(id);
        }
        break;
    default:
        f.action_state = ACTION_ON_TOWER;
        break;
    }

    // Runs after the state's movement, so it judges the tile and state the tick ended with.
    // Outside the transit states a sentry must be on a wall or a wall building, or it ends.
    if (f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS) {
        const uint32_t terrain = terrain_grid[f.grid_offset];
        if (terrain & TERRAIN_WALL)
            f.height = WALL_HEIGHT;
        else if (terrain & TERRAIN_WALL_BUILDING)
            f.in_building_ticks = GATEHOUSE_TICKS;
        else if (!in_transit(f))
            figure_mark_dead(id);
    }
    if (f.in_building_ticks) {
        // On a wall building the count is set to 24 and lowered to 23 in the same tick; after
        // leaving, it takes 23 more ticks to reach zero.
        f.in_building_ticks--;
        f.height_ticks = 0;
    }
    set_image(f);
}
