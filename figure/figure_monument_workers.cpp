// The monument builders: carpenters, brick layers and stone masons from their lodges, and laborers from
// the work camps with the stone pullers and the block they drag to a block layer.
#include "figure/figure_monument_workers.h"

#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_roam.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "figure/figure_view.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "monument/monument_labor.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/storage_yard.h"
#include "sim/work_camp.h"

#include <algorithm>

namespace
{

constexpr uint8_t IDLE = 8;
constexpr int16_t ROAM_LENGTH = 512;
constexpr int32_t BLOCK_UNITS = 400;
constexpr int32_t TEAM_PULLERS = 5;
constexpr int16_t FERRY_CHECK = 100;
constexpr int16_t FIGURE_DYING_TICKS = 128;

// Carpenter actions.
constexpr uint8_t CARP_TO_WORK = 9;
constexpr uint8_t CARP_WORKING = 10;
constexpr uint8_t CARP_DONE = 11;
constexpr uint8_t CARP_ON_SITE = 12;
constexpr uint8_t CARP_HOME = 13;
// Brick layer actions.
constexpr uint8_t BRICK_HOME = 9;
constexpr uint8_t BRICK_TO_WORK = 10;
constexpr uint8_t BRICK_WAITING = 11;
constexpr uint8_t BRICK_LAYING = 12;
constexpr uint8_t BRICK_ARRIVE = 13;
constexpr uint8_t BRICK_CHOOSE = 14;
constexpr uint8_t BRICK_STEP = 15;
// Stone mason actions.
constexpr uint8_t MASON_TO_WORK = 9;
constexpr uint8_t MASON_WAITING = 10;
constexpr uint8_t MASON_WORKING = 11;
constexpr uint8_t MASON_HOME = 12;
constexpr uint8_t MASON_ARRIVE = 13;
constexpr uint8_t MASON_CHOOSE = 14;
constexpr uint8_t MASON_STEP = 15;
constexpr uint8_t MASON_RING = 16;
// Laborer actions.
constexpr uint8_t LAB_STEP_OUT = 9;
constexpr uint8_t LAB_TO_FARM = 10;
constexpr uint8_t LAB_ROAMING = 12;
constexpr uint8_t LAB_BACK = 13;
constexpr uint8_t LAB_TO_YARD = 15;
constexpr uint8_t LAB_TAKING = 16;
constexpr uint8_t LAB_TO_SITE = 17;
constexpr uint8_t LAB_HAULING = 18;
constexpr uint8_t LAB_TURNING = 19;
constexpr uint8_t LAB_DELIVERING = 20;
constexpr uint8_t LAB_TO_PREP_TILE = 21;
constexpr uint8_t LAB_LEVELLING = 22;
constexpr uint8_t LAB_DELIVERED = 29;
constexpr uint8_t LAB_SETTING_OFF = 30;

Building *building_at(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS || building_grid[grid_offset] <= 0)
        return nullptr;
    return &g_buildings[building_grid[grid_offset]];
}

bool is_part(const Building *b)
{
    return b && b->type == BUILD_PYRAMID;
}

bool lodge_valid(const Figure &f, int32_t lodge_type)
{
    const Building &b = building_get(f.home_building);
    return b.state == BUILDING_STATE_IN_USE && b.type == lodge_type;
}

void mark_dead(Figure &f)
{
    f.state = FIGURE_STATE_DEAD;
    Building &home = building_get(f.home_building);
    if (building_id_valid(f.home_building) && home.shows > 0)
        home.shows--;
}

void head_for(int32_t id, Figure &f, uint8_t action, int32_t x, int32_t y)
{
    f.action_state = action;
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    figure_route_free(id);
}

void head_home(int32_t id, Figure &f, uint8_t action)
{
    const Building &home = building_get(f.home_building);
    head_for(id, f, action, home.access_x, home.access_y);
}

void move(int32_t id, Figure &f)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
}

void common_frame(Figure &f)
{
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = ROAM_LENGTH;
}

void ferry_wait(int32_t id, Figure &f)
{
    f.anim_frame = 0;
    if (++f.wait_ticks > FERRY_CHECK) {
        f.wait_ticks = 0;
        if (!figure_is_waiting_for_ferry(id))
            f.action_state = IDLE;
    }
}

// Idle near the lodge: a work search every 31 to 60 ticks, and home or collapse after roaming too long.
void idle(int32_t id, Figure &f, uint8_t to_work, uint8_t to_home, bool (*find)(int32_t))
{
    f.wait_ticks++;
    random_generate();
    if (f.wait_ticks > random_state.random_a_15 % 30 + 30) {
        if (find(id)) {
            f.action_state = to_work;
            figure_route_free(id);
            f.roam_counter = 0;
        }
        f.wait_ticks = 0;
    }
    if (f.action_state == IDLE) {
        f.roam_counter++;
        if (f.roam_counter >= f.roam_length) {
            const Building &home = building_get(f.home_building);
            if (!map_road_access_in_radius(home.x, home.y, home.size, 2)) {
                f.action_state = FIGURE_ACTION_DYING;
            } else {
                head_for(id, f, to_home, search_result_tile.x, search_result_tile.y);
                f.roam_counter = 0;
            }
        }
        figure_roam_step(id, 1);
    }
    if (f.action_state != IDLE)
        f.anim_frame = 0;
}

// The corpse: its frames run for the dying time, then the figure is marked dead (and its lodge's count
// drops). The shared corpse step may leave the figure alive; the dying time ends it all the same.
// The actions every builder shares: fighting, the ferry, and any unknown state back to idle.
void shared_action(int32_t id, Figure &f)
{
    switch (f.action_state) {
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    case FIGURE_ACTION_ON_FERRY:
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_wait(id, f);
        break;
    default:
        f.action_state = IDLE;
        break;
    }
}

// A brick layer or stone mason walking to its site: on arrival at a pyramid part it starts on the site,
// anywhere else it turns home; a walk that finds no way ends in idleness.
void walk_to_site(int32_t id, Figure &f, uint8_t usage, uint8_t arrive, uint8_t home)
{
    f.terrain_usage = usage;
    move(id, f);
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        if (is_part(building_at(f.destination_grid_offset))) {
            f.action_state = arrive;
            pyramid_worker_start_on_site(id);
        } else {
            f.action_state = home;
        }
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        figure_route_free(id);
        f.action_state = IDLE;
        f.wait_ticks = 0;
    }
}

void dying(int32_t id, Figure &f)
{
    figure_corpse_tick(id);
    if (f.state == FIGURE_STATE_ALIVE && ++f.wait_ticks > FIGURE_DYING_TICKS)
        f.state = FIGURE_STATE_DEAD;
    if (f.state == FIGURE_STATE_DEAD)
        mark_dead(f);
}

bool brick_layer_find(int32_t id)
{
    return pyramid_brick_layer_find_work(id) != 0;
}

bool mason_find(int32_t id)
{
    return pyramid_mason_find_work(id) != 0;
}

bool carpenter_find(int32_t id)
{
    return carpenter_find_work(id);
}

void set_image(Figure &f, int32_t group)
{
    f.image_id = walker_image(f, group);
}

// A member of a block team: the laborer at the head of its line, or 0 when the line is broken.
int32_t team_laborer(int32_t id, int32_t *position)
{
    int32_t chain = 0;
    const int32_t laborer = figure_follower_laborer(id, &chain);
    *position = chain;
    return laborer;
}

void create_team(int32_t laborer_id, Figure &l)
{
    int32_t leader = laborer_id;
    for (int32_t k = 0; k <= TEAM_PULLERS; k++) {
        const bool block = k == TEAM_PULLERS;
        const int32_t id =
            figure_create(l.owner, block ? FIG_PULLED_STONE : FIG_STONE_PULLER, l.tile_x, l.tile_y, 0);
        if (!id)
            return;
        Figure &m = figure_array[id];
        m.action_state = IDLE;
        m.leader_figure = static_cast<int16_t>(leader);
        m.home_building = 0;
        m.wait_ticks = 0;
        m.resource = static_cast<uint8_t>(block ? l.cart_kind : k % 2);
        leader = id;
    }
}

} // namespace

bool carpenter_find_work(int32_t figure_id)
{
    return pyramid_carpenter_find_work(figure_id) != 0;
}

void carpenter_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    common_frame(f);
    if (!lodge_valid(f, BUILD_CARPENTER_LODGE)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    Building *dest = building_at(f.destination_grid_offset);
    switch (f.action_state) {
    case IDLE:
        if (f.draw_apart) {
            if (++f.wait_ticks > 10)
                f.draw_apart = 0;
            break;
        }
        idle(id, f, CARP_TO_WORK, CARP_HOME, carpenter_find);
        break;
    case CARP_TO_WORK:
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            if (is_part(building_at(f.destination_grid_offset))) {
                f.action_state = CARP_ON_SITE;
                pyramid_worker_start_on_site(id);
            } else {
                f.action_state = CARP_DONE;
            }
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        }
        break;
    case CARP_WORKING:
        f.draw_apart = 0;
        if (!dest) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (dest->type == BUILD_PYRAMID) {
            pyramid_carpenter_work(building_grid[f.destination_grid_offset], id);
        } else {
            head_home(id, f, CARP_DONE);
        }
        break;
    case CARP_DONE:
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        if (f.site_substate == 0 && (f.destination_x != building_get(f.home_building).access_x ||
                                     f.destination_y != building_get(f.home_building).access_y))
            head_home(id, f, CARP_DONE);
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_BLOCKED ||
            f.direction == FIGURE_DIRECTION_NO_ROUTE)
            mark_dead(f);
        break;
    case CARP_ON_SITE:
        f.draw_apart = 0;
        pyramid_worker_arrive(id, SITE_WORKER_CARPENTER, CARP_DONE, CARP_WORKING);
        break;
    case CARP_HOME:
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
            f.draw_apart = 1;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            figure_route_free(id);
            mark_dead(f);
        }
        break;
    case FIGURE_ACTION_DYING:
        dying(id, f);
        break;
    case FIGURE_ACTION_FIGHTING:
        f.draw_apart = 0;
        figure_fight_action(id);
        break;
    default:
        shared_action(id, f);
        break;
    }
    set_image(f, f.action_state == CARP_WORKING ? WALKER_GROUP_CARPENTER : WALKER_GROUP_CARPENTER);
}

void brick_layer_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    common_frame(f);
    if (f.wait_ticks < 0)
        f.wait_ticks = 0;
    if (!lodge_valid(f, BUILD_BRICKLAYER_LODGE)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    Building *dest = building_at(f.destination_grid_offset);
    switch (f.action_state) {
    case IDLE:
        idle(id, f, BRICK_TO_WORK, BRICK_HOME, brick_layer_find);
        break;
    case BRICK_HOME:
        f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
        if (f.site_substate == 0 && (f.destination_x != building_get(f.home_building).access_x ||
                                     f.destination_y != building_get(f.home_building).access_y))
            head_home(id, f, BRICK_HOME);
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            mark_dead(f);
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        break;
    case BRICK_TO_WORK:
        walk_to_site(id, f, TERRAIN_USAGE_PREFER_ROADS, BRICK_ARRIVE, BRICK_HOME);
        break;
    case BRICK_WAITING:
        if (f.site_substate == 0) {
            f.action_state = BRICK_HOME;
            break;
        }
        f.wait_ticks++;
        if (building_get(f.site_to_part).pyramid.worker != id) {
            f.action_state = BRICK_HOME;
            f.site_substate = 0;
        }
        break;
    case BRICK_LAYING:
        if (!dest) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (dest->type == BUILD_PYRAMID) {
            pyramid_lay_block(building_grid[f.destination_grid_offset], id);
        } else {
            head_home(id, f, BRICK_HOME);
        }
        break;
    case BRICK_ARRIVE:
        pyramid_worker_arrive(id, SITE_WORKER_BLOCK_LAYER, BRICK_HOME, BRICK_CHOOSE);
        break;
    case BRICK_CHOOSE:
        pyramid_worker_choose_part(id, true, BRICK_HOME, BRICK_HOME, BRICK_STEP);
        break;
    case BRICK_STEP:
        if (pyramid_worker_step(id, 1)) {
            pyramid_worker_place_on_part(id);
            f.action_state = building_get(f.site_to_part).pyramid.stage == PYRAMID_STAGE_LAYING
                                 ? BRICK_WAITING
                                 : BRICK_LAYING;
            f.wait_ticks = 0;
        }
        break;
    case FIGURE_ACTION_DYING:
        dying(id, f);
        break;
    default:
        shared_action(id, f);
        break;
    }
    set_image(f, WALKER_GROUP_BRICK_LAYER);
}

void stone_mason_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    common_frame(f);
    f.draw_apart = 0;
    if (f.wait_ticks < 0)
        f.wait_ticks = 0;
    if (!lodge_valid(f, BUILD_STONEMASON_LODGE)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    if (f.site_substate > 0) {
        const Building &part = building_get(f.site_to_part);
        if (part.type != BUILD_PYRAMID || part.state != BUILDING_STATE_IN_USE) {
            f.action_state = MASON_HOME;
            f.site_substate = 0;
        }
    }
    Building *dest = building_at(f.destination_grid_offset);
    switch (f.action_state) {
    case IDLE:
        idle(id, f, MASON_TO_WORK, MASON_HOME, mason_find);
        break;
    case MASON_TO_WORK:
        walk_to_site(id, f, TERRAIN_USAGE_MONUMENT, MASON_ARRIVE, MASON_HOME);
        break;
    case MASON_WAITING:
        f.wait_ticks++;
        if (f.direction >= 8) {
            random_generate();
            f.direction = static_cast<uint8_t>(random_state.random_a_15 & 7);
        }
        if (!dest || dest->type != BUILD_PYRAMID) {
            figure_route_free(id);
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (f.site_substate == 0) {
            f.action_state = MASON_HOME;
        } else if (dest->pyramid.worker != id) {
            f.action_state = MASON_HOME;
            f.site_substate = 0;
        }
        break;
    case MASON_WORKING:
        if (!dest) {
            f.action_state = IDLE;
            f.wait_ticks = 0;
        } else if (dest->type == BUILD_PYRAMID) {
            pyramid_lay_block(building_grid[f.destination_grid_offset], id);
        } else {
            head_home(id, f, MASON_HOME);
        }
        break;
    case MASON_HOME: {
        const Building &home = building_get(f.home_building);
        if (f.destination_x != home.access_x || f.destination_y != home.access_y) {
            f.site_substate = 0;
            head_home(id, f, MASON_HOME);
        }
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_BLOCKED ||
            f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            figure_route_free(id);
            mark_dead(f);
        }
        break;
    }
    case MASON_ARRIVE:
        pyramid_worker_arrive(id, SITE_WORKER_BLOCK_LAYER, MASON_HOME, MASON_CHOOSE);
        break;
    case MASON_CHOOSE:
        pyramid_worker_choose_part(id, true, MASON_HOME, MASON_RING, MASON_STEP);
        break;
    case MASON_STEP:
        if (pyramid_worker_step(id, 1)) {
            pyramid_worker_place_on_part(id);
            f.action_state = building_get(f.site_to_part).pyramid.stage == PYRAMID_STAGE_LAYING
                                 ? MASON_WAITING
                                 : MASON_WORKING;
            f.wait_ticks = 0;
        }
        break;
    case MASON_RING:
        pyramid_worker_find_ring_part(id);
        break;
    case FIGURE_ACTION_DYING:
        dying(id, f);
        break;
    default:
        shared_action(id, f);
        break;
    }
    set_image(f, WALKER_GROUP_STONE_MASON);
}

// ---- laborers and their block teams ----------------------------------------------------------------------

bool laborer_serve_worker(int32_t laborer_id)
{
    Figure &l = figure_array[laborer_id];
    if (!l.leader_figure) {
        l.action_state = IDLE;
        return false;
    }
    const Figure &w = figure_array[l.leader_figure];
    const int32_t part = w.destination_grid_offset >= 0 && w.destination_grid_offset < MAP_GRID_CELLS
                             ? building_grid[w.destination_grid_offset]
                             : 0;
    if (is_part(building_at(w.destination_grid_offset)) && pyramid_part_worker_active(part))
        return true;
    const int32_t other = part ? pyramid_find_worker_awaiting_block(part, true) : 0;
    if (other) {
        l.leader_figure = static_cast<int16_t>(other);
        figure_array[other].leader_figure = static_cast<int16_t>(laborer_id);
        return true;
    }
    const int32_t main = pyramid_main_of(part);
    if (!main || g_buildings[main].pyramid.blocks_remaining == 0)
        l.action_state = IDLE;
    return false;
}

void laborer_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = ROAM_LENGTH;
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    f.action_timer = static_cast<uint8_t>(f.action_timer >= 119 ? 0 : f.action_timer + 1);
    const Building &camp = building_get(f.home_building);
    if (camp.state != BUILDING_STATE_IN_USE) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    const Figure *partner =
        f.leader_figure > 0 && f.leader_figure < MAX_FIGURES ? &figure_array[f.leader_figure] : nullptr;
    switch (f.action_state) {
    case IDLE:
        f.draw_apart = 1;
        f.retry_count = 0;
        f.anim_frame = 0;
        f.action_timer = 0;
        f.leader_figure = 0;
        f.wait_ticks--;
        if (f.wait_ticks < 1) {
            if (!map_road_access_in_radius(camp.x, camp.y, camp.size, 2)) {
                f.action_state = FIGURE_ACTION_DYING;
            } else {
                f.action_state = LAB_STEP_OUT;
                figure_set_cross_country_target(id, f.tile_x * 15, f.tile_y * 15, search_result_tile.x * 15,
                                                search_result_tile.y * 15, false);
                f.roam_counter = 0;
            }
        }
        break;
    case LAB_STEP_OUT:
        f.cross_country = 1;
        f.draw_apart = 1;
        if (figure_move_cross_country(id, 1)) {
            f.cross_country = 0;
            laborer_find_work(id);
        }
        break;
    case LAB_TO_FARM:
        if (building_get(f.destination_building).state != BUILDING_STATE_IN_USE) {
            laborer_find_work(id);
            break;
        }
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        f.draw_apart = 0;
        if (++f.roam_counter > 3199) {
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        move(id, f);
        if (f.direction == FIGURE_DIRECTION_ARRIVED)
            laborer_arrive_at_farm(id);
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case LAB_ROAMING:
        f.draw_apart = 0;
        if (++f.roam_counter >= f.roam_length) {
            if (!map_road_access_in_radius(camp.x, camp.y, camp.size, 2))
                f.state = FIGURE_STATE_DEAD;
            else
                head_for(id, f, LAB_BACK, search_result_tile.x, search_result_tile.y);
        }
        figure_roam_step(id, 1);
        break;
    case LAB_BACK:
        move(id, f);
        if (f.direction >= FIGURE_DIRECTION_ARRIVED && f.direction <= FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case LAB_TO_YARD:
    case LAB_TAKING: {
        f.draw_apart = 0;
        f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
        const bool bound = partner && partner->leader_figure == id &&
                           building_at(partner->destination_grid_offset) != nullptr;
        if (!bound) {
            figure_route_free(id);
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        if (f.action_state == LAB_TO_YARD) {
            move(id, f);
            if (f.direction == FIGURE_DIRECTION_ARRIVED) {
                f.action_state = LAB_TAKING;
                f.wait_ticks = 0;
            } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
                figure_route_free(id);
                f.state = FIGURE_STATE_DEAD;
            }
            break;
        }
        const int32_t part = building_grid[partner->destination_grid_offset];
        if (!pyramid_part_worker_active(part)) {
            figure_route_free(id);
            f.state = FIGURE_STATE_DEAD;
            break;
        }
        if (++f.wait_ticks <= 4)
            break;
        f.load_amount = 0;
        const int32_t missing =
            storage_yard_remove_resource(f.owner, f.destination_building, f.cart_kind, BLOCK_UNITS);
        if (missing > 0) {
            // A yard short of a whole block gets back what was taken.
            storage_yard_add_resource(f.owner, f.destination_building, f.cart_kind, BLOCK_UNITS - missing);
            f.resource = 0;
            f.action_state = IDLE;
            figure_route_free(id);
            f.anim_frame = 0;
            break;
        }
        figure_route_free(id);
        const int32_t yard = f.destination_building;
        f.action_state = LAB_SETTING_OFF;
        f.wait_ticks = 0;
        f.destination_building = static_cast<int16_t>(part);
        pyramid_worker_go_to_start_part(id, part);
        f.site_to_part = static_cast<int16_t>(part);
        const bool there = f.tile_x == f.destination_x && f.tile_y == f.destination_y;
        if (!there) {
            figure_route_compute(id);
            if (f.route_slot <= 0) {
                // No way to the site: the block goes back into the yard and no team sets off.
                storage_yard_add_resource(f.owner, yard, f.cart_kind, BLOCK_UNITS);
                f.action_state = IDLE;
                f.anim_frame = 0;
                break;
            }
        }
        create_team(id, f);
        if (there) {
            f.action_state = LAB_HAULING;
            pyramid_hauler_bind(id);
            pyramid_worker_start_on_site(id);
        }
        f.anim_frame = 0;
        break;
    }
    case LAB_SETTING_OFF:
        if (!laborer_serve_worker(id))
            break;
        if (f.route_slot <= 0) {
            f.wait_ticks++;
            if (f.wait_ticks >= 120) {
                f.action_state = IDLE;
                break;
            }
            if (f.wait_ticks % 30 == 0)
                figure_route_compute(id);
            break;
        }
        if (!pyramid_hauler_spacing_ok(id))
            break;
        f.action_state = LAB_TO_SITE;
        [[fallthrough]];
    case LAB_TO_SITE:
        f.terrain_usage = TERRAIN_USAGE_MONUMENT;
        f.draw_apart = 0;
        move(id, f);
        if (++f.wait_ticks > 30) {
            f.wait_ticks = 0;
            const Building *d = &building_get(f.destination_building);
            int32_t x, y;
            if (is_part(d) && d->pyramid.stage >= PYRAMID_STAGE_SURVEYED &&
                !pyramid_prep_find_tile(pyramid_main_of(f.destination_building), &x, &y, true)) {
                f.action_state = IDLE;
                break;
            }
        }
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            Building *here = building_at(f.destination_grid_offset);
            if (!is_part(here)) {
                f.action_state = IDLE;
            } else if (here->pyramid.stage <= PYRAMID_STAGE_TOP) {
                f.action_state = LAB_HAULING;
                f.site_to_part = building_grid[f.destination_grid_offset];
                pyramid_hauler_bind(id);
                pyramid_worker_start_on_site(id);
            } else {
                f.destination_building = building_grid[f.destination_grid_offset];
                f.precise_x = static_cast<int16_t>(f.tile_x * 15);
                f.precise_y = static_cast<int16_t>(f.tile_y * 15);
                f.action_state = pyramid_prep_send_laborer(id) ? LAB_TO_PREP_TILE : IDLE;
            }
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
            figure_route_free(id);
        } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            f.state = FIGURE_STATE_DEAD;
        }
        break;
    case LAB_HAULING: {
        f.draw_apart = 0;
        const Figure *w = partner;
        const Building *wp = w ? building_at(w->destination_grid_offset) : nullptr;
        if (!w || !wp || !pyramid_part_worker_active(building_grid[w->destination_grid_offset])) {
            const int32_t other = pyramid_find_worker_awaiting_block(f.site_to_part, true);
            if (other) {
                f.leader_figure = static_cast<int16_t>(other);
                figure_array[other].leader_figure = static_cast<int16_t>(id);
            } else {
                const int32_t main = pyramid_main_of(f.site_to_part);
                if (main && g_buildings[main].pyramid.blocks_remaining > 0)
                    break;
                f.action_state = IDLE;
                f.site_substate = 0;
                break;
            }
        }
        pyramid_worker_arrive(id, SITE_WORKER_LABORER, IDLE, LAB_TURNING);
        if (f.action_state == IDLE)
            f.site_substate = 0;
        break;
    }
    case LAB_TURNING: {
        f.draw_apart = 0;
        const Building *wp = partner ? building_at(partner->destination_grid_offset) : nullptr;
        if (!is_part(wp)) {
            f.action_state = IDLE;
            f.site_substate = 0;
            break;
        }
        pyramid_worker_move_to_part(id, building_grid[partner->destination_grid_offset], f.site_to_level,
                                    false);
        f.action_state = LAB_DELIVERING;
        break;
    }
    case LAB_DELIVERING:
        f.draw_apart = 0;
        if (pyramid_worker_step(id, 1)) {
            if (partner) {
                Figure &w = figure_array[f.leader_figure];
                if (w.type == FIG_STONE_MASON && w.action_state == MASON_WAITING)
                    w.action_state = MASON_WORKING;
                else if (w.type == FIG_BRICK_LAYER && w.action_state == BRICK_WAITING)
                    w.action_state = BRICK_LAYING;
                w.wait_ticks = 0;
                pyramid_hauler_deliver(f.leader_figure);
            }
            f.action_state = LAB_DELIVERED;
            f.wait_ticks = 0;
        }
        break;
    case LAB_TO_PREP_TILE:
        f.cross_country = 1;
        f.draw_apart = 0;
        if (figure_move_cross_country(id, 1)) {
            f.action_state = LAB_LEVELLING;
            f.wait_ticks = 0;
        }
        break;
    case LAB_LEVELLING:
        if (pyramid_prep_work(id))
            break;
        if (++f.retry_count > 3) {
            f.action_state = IDLE;
            break;
        }
        f.action_state = pyramid_prep_send_laborer(id) ? LAB_TO_PREP_TILE : IDLE;
        break;
    case LAB_DELIVERED:
        if (++f.wait_ticks > 42) {
            f.action_state = IDLE;
            f.site_substate = 0;
            f.wait_ticks = 0;
            f.draw_apart = 1;
        }
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        if (f.state == FIGURE_STATE_ALIVE && ++f.wait_ticks > FIGURE_DYING_TICKS)
            f.state = FIGURE_STATE_DEAD;
        break;
    default:
        shared_action(id, f);
        break;
    }
    if (f.state == FIGURE_STATE_DEAD) {
        Building &home = building_get(f.home_building);
        if (building_id_valid(f.home_building) && home.shows > 0)
            home.shows--;
    }
    const bool pulling =
        f.action_state == LAB_TURNING || f.action_state == LAB_DELIVERING ||
        ((f.action_state == LAB_TO_SITE || f.action_state == LAB_SETTING_OFF) && f.leader_figure);
    set_image(f, pulling                           ? WALKER_GROUP_LABORER_PULLING
                 : f.action_state == LAB_LEVELLING ? WALKER_GROUP_LABORER_WORKING
                                                   : WALKER_GROUP_LABORER);
}

namespace
{

void team_member_action(bool block)
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    int32_t position = 0;
    const int32_t laborer = team_laborer(id, &position);
    const Figure *leader =
        f.leader_figure > 0 && f.leader_figure < MAX_FIGURES ? &figure_array[f.leader_figure] : nullptr;
    f.draw_apart = 0;
    f.cross_country = 0;
    const Figure *l = laborer ? &figure_array[laborer] : nullptr;
    auto hauling = [](int32_t a) {
        return a == LAB_TO_SITE || a == LAB_HAULING || a == LAB_TURNING || a == LAB_DELIVERING || a == 23 ||
               a == 26 || a == LAB_DELIVERED || a == LAB_SETTING_OFF || a == 6 || a == 7;
    };
    const bool follows = leader && leader->state == FIGURE_STATE_ALIVE &&
                         ((leader->type == FIG_LABORER && hauling(leader->action_state)) ||
                          (leader->type == FIG_STONE_PULLER && leader->action_state == IDLE));
    if (!follows || !l) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.anim_frame = static_cast<uint8_t>((f.anim_frame + 1) % 12);
    if (l->action_state != FIGURE_ACTION_ON_FERRY) {
        const int32_t cap = block ? 12 : 7;
        int32_t lag = cap;
        if (l->action_state == LAB_DELIVERED)
            lag = std::clamp(position * 7 - l->wait_ticks + (block ? 5 : 0), 1, cap);
        follow_figure_closely(id, f.leader_figure, 1, lag);
    } else {
        f.draw_apart = 1;
    }
    const int32_t facing = (f.direction - map_view_record.orientation + 8) % 8;
    if (block)
        f.image_id =
            sprite_group_first_image(WALKER_GROUP_PULLED_BLOCK) + facing % 8 + (f.site_substate ? 8 : 0);
    else
        set_image(f, WALKER_GROUP_PULLER + (f.resource & 1));
}

} // namespace

void stone_puller_action()
{
    team_member_action(false);
}

void pulled_stone_action()
{
    team_member_action(true);
}

int32_t figure_monument_work(const Figure &f)
{
    switch (f.type) {
    case FIG_CARPENTER:
    case FIG_BRICK_LAYER:
    case FIG_STONE_MASON:
    case FIG_LABORER:
    case FIG_STONE_PULLER:
    case FIG_PULLED_STONE:
        return f.site_substate > 0 ? 1 : 0;
    default:
        return 0;
    }
}
