// Service walkers that leave through their building: the shared leave, roam, return and re-enter actions,
// the fire fighter's fires and the policeman's chase.
#include "figure/figure_building_walkers.h"

#include "audio/sound.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_roam.h"
#include "figure/figure_route.h"
#include "figure/figure_walker_images.h"
#include "figure/formation_update.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "map/map_directions.h"
#include "map/route_search.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/fire.h"

#include <cstdlib>

namespace
{

// Runs one tick for each of six kinds of service walker, with action_state deciding the step. A
// walker waits inside, crosses the open ground to a road, roams until its counter reaches the roam
// length, walks to a road by its home and crosses back in, where it ends. Fire fighters and
// policemen can be pulled out of roaming or returning by a search, and rejoin the shared path by
// turning home. In each tick tick_start must run first, because it resets fields the later steps
// override, and set_image last, because it draws the action just reached. Road lookups hand over
// their tile in the global search_result_tile.
constexpr uint8_t ACTION_LEAVING = 8;
constexpr uint8_t ACTION_CROSSING = 9;
constexpr uint8_t ACTION_ROAMING = 10;
constexpr uint8_t ACTION_RETURNING = 11;
constexpr uint8_t ACTION_TO_FIRE = 12;
constexpr uint8_t ACTION_SPRAYING = 13;
constexpr uint8_t ACTION_CHASING = 14;
constexpr uint8_t ACTION_UNUSED_15 = 15;

constexpr int32_t ROAD_RADIUS = 2;
constexpr int16_t ROAM_TICKS_TAXMAN = 512;
constexpr int16_t ROAM_TICKS_OTHERS = 640;

// Fire fighters: a search every 20 ticks, for ruins within 25 tiles; a spray of 36 to 50 ticks.
constexpr uint8_t FIRE_SEARCH_TICKS = 20;
constexpr int32_t FIRE_RANGE = 25;
// Loaded into wait_ticks, which falls by one per spray tick, while load_amount counts up and must
// reach SPRAY_FRAMES. With the ruin in reach throughout, the spray ends on tick 50. With it gone
// from the start, it ends on tick 37, when load_amount is 36.
constexpr int16_t SPRAY_TICKS = 50;
constexpr int16_t SPRAY_FRAMES = 36;
constexpr int16_t RUIN_BURNT_OUT = 32;

// Policemen: a search every 10 frame cycles (120 ticks), for hostile figures within a weighted 30 tiles.
constexpr uint8_t TARGET_SEARCH_CYCLES = 10;
constexpr int32_t TARGET_RANGE = 30;
constexpr int32_t TARGET_CANDIDATES_MAX = 100;
constexpr uint8_t BARBARIAN_RAIDING = 11;
constexpr int32_t SOUND_KIND_POLICE_FIGHT = 7;
constexpr int32_t SOUND_ACTION_FIGHT = 2;

// Asked again on every tick by tick_start, so the plague walker's wait_ticks must keep its value
// for its whole life: changing it would change the roam length under way.
int16_t roam_ticks(const Figure &f)
{
    switch (f.type) {
    case FIG_TAXMAN:
        return ROAM_TICKS_TAXMAN;
    case FIG_PLAGUE_DUDE:
        return f.wait_ticks; // given at creation instead of a start delay
    default:
        return ROAM_TICKS_OTHERS;
    }
}

// Engineers and fire fighters step out to the building's access tile, the others to the road found.
bool leaves_to_access_tile(int32_t type)
{
    return type == FIG_ENGINEER || type == FIG_FIREMAN;
}

int32_t walk_group(int32_t type)
{
    switch (type) {
    case FIG_TAXMAN:
        return WALKER_GROUP_TAXMAN;
    case FIG_ENGINEER:
        return WALKER_GROUP_ENGINEER;
    case FIG_FIREMAN:
        return WALKER_GROUP_FIREMAN;
    case FIG_POLICEMAN:
        return WALKER_GROUP_POLICEMAN;
    case FIG_MAGISTRATE:
        return WALKER_GROUP_MAGISTRATE;
    default:
        return WALKER_GROUP_PLAGUE;
    }
}

// On success the road tile is left in search_result_tile. Callers must read it before another
// search replaces it.
bool road_near_home(const Figure &f)
{
    const Building &home = building_get(f.home_building);
    return map_road_access_in_radius(home.x, home.y, home.size, ROAD_RADIUS);
}

// Turns home: action 11 towards the road beside the building, or ends when there is none.
void head_home(int32_t id, Figure &f)
{
    if (!road_near_home(f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.action_state = ACTION_RETURNING;
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    figure_route_free(id);
}

// The destination is kept in whole tiles, while the cross-country target is in substeps, hence the
// multiplication by FIGURE_TILE_SUBSTEPS.
void aim_cross_country(int32_t id, Figure &f, int32_t x, int32_t y)
{
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    figure_set_cross_country_target(id, f.precise_x, f.precise_y, FIGURE_TILE_SUBSTEPS * x,
                                    FIGURE_TILE_SUBSTEPS * y, false);
}

void action_leaving(int32_t id, Figure &f)
{
    f.draw_apart = 1;
    f.anim_frame = 0;
    // Only the other five count down here. The plague walker leaves at once, and its wait_ticks is
    // spared because it holds the roam length.
    if (f.type != FIG_PLAGUE_DUDE) {
        f.wait_ticks--;
        if (f.wait_ticks > 0)
            return;
    }
    // Required even of engineers and fire fighters, who do not walk to the tile found: without a
    // road near the home they end too.
    if (!road_near_home(f)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.action_state = ACTION_CROSSING;
    const Building &home = building_get(f.home_building);
    if (leaves_to_access_tile(f.type))
        aim_cross_country(id, f, home.access_x, home.access_y);
    else
        aim_cross_country(id, f, search_result_tile.x, search_result_tile.y);
    f.roam_counter = 0;
}

// Serves both directions, out to the road and back into the building. Nothing records which one is
// under way; the tile reached decides.
void action_crossing(int32_t id, Figure &f)
{
    f.cross_country = 1;
    f.draw_apart = 1;
    if (!figure_move_cross_country(id, 1))
        return;
    // The bounds test must come before the grid is read. The test for home 0 keeps a walker
    // without a home from matching a cell that holds 0.
    const bool at_home = f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS &&
                         building_grid[f.grid_offset] == f.home_building && f.home_building != 0;
    if (at_home) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    f.action_state = ACTION_ROAMING;
    figure_roam_start(id);
    // The count starts afresh here, so a taxman with a roam length of 512 turns home on his 512th
    // roaming tick.
    f.roam_counter = 0;
}

void action_roaming(int32_t id, Figure &f)
{
    f.draw_apart = 0;
    f.roam_counter++;
    if (f.roam_counter >= f.roam_length) {
        // The plague walker vanishes when its roam is over, road home or not.
        if (f.type == FIG_PLAGUE_DUDE)
            f.state = FIGURE_STATE_DEAD;
        else
            head_home(id, f);
    }
    figure_roam_step(id, 1);
}

// Covers the road part of the way home. On arrival the target becomes the building's own tile, and
// action_crossing ends the walker once it stands on its home.
void action_returning(int32_t id, Figure &f)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        const Building &home = building_get(f.home_building);
        f.action_state = ACTION_CROSSING;
        aim_cross_country(id, f, home.x, home.y);
        f.roam_counter = 0;
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

// The actions every one of the six shares; false for an action that is not among them.
bool shared_action(int32_t id, Figure &f)
{
    switch (f.action_state) {
    case ACTION_LEAVING:
        action_leaving(id, f);
        return true;
    case ACTION_CROSSING:
        action_crossing(id, f);
        return true;
    case ACTION_ROAMING:
        action_roaming(id, f);
        return true;
    case ACTION_RETURNING:
        action_returning(id, f);
        return true;
    default:
        return false;
    }
}

// Fighting and dying for the five that can; the plague walker has neither and ends instead.
void corpse_or_fight(int32_t id, Figure &f)
{
    if (f.type == FIG_PLAGUE_DUDE) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    if (f.action_state == FIGURE_ACTION_DYING) {
        figure_corpse_tick(id);
        return;
    }
    figure_fight_action(id);
    if (f.type == FIG_POLICEMAN)
        sound_play_figure_action(id, SOUND_KIND_POLICE_FIGHT, SOUND_ACTION_FIGHT);
}

// The start of every tick: usage, roam length, the building test and the animation frame. True when
// the animation cycle wrapped.
bool tick_start(int32_t id, Figure &f)
{
    // Roads are the default of every tick. The walk to a fire and the chase widen it again
    // afterwards, and action_crossing sets cross_country again, so none of these outlasts its
    // action.
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    f.cross_country = 0;
    f.roam_length = roam_ticks(f);
    if (f.type != FIG_PLAGUE_DUDE) {
        // The id is checked before it indexes g_buildings. The home must also still name this
        // figure as its agent, so a walker whose home has taken another one ends. The rest of the
        // tick still runs after the state is set.
        const bool named = building_id_valid(f.home_building) &&
                           g_buildings[f.home_building].state == BUILDING_STATE_IN_USE &&
                           g_buildings[f.home_building].agent == id;
        if (!named)
            f.state = FIGURE_STATE_DEAD;
    }
    // The frames run from 0 to 11, so the cycle wraps every 12 ticks. The policeman uses the wrap
    // as the clock for his search.
    f.anim_frame++;
    if (f.anim_frame >= 12) {
        f.anim_frame = 0;
        return true;
    }
    return false;
}

// Takes whatever shared_action turned down. Fights and corpses get their own step; any other
// action is reset to leaving, which begins the walk from the building again.
void run_other_action(int32_t id, Figure &f)
{
    if (f.action_state == FIGURE_ACTION_DYING || f.action_state == FIGURE_ACTION_FIGHTING) {
        corpse_or_fight(id, f);
        return;
    }
    if (f.type == FIG_PLAGUE_DUDE) {
        // Put into an action of nobody else's making, the plague walker ends rather than stand forever.
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // With the wait cleared, action_leaving lets the engineer out on the next tick. The others
    // still sit out what is left in wait_ticks.
    if (f.type == FIG_ENGINEER)
        f.wait_ticks = 0;
    f.action_state = ACTION_LEAVING;
}

// For attacks both arguments are the attack direction, so the previous walking direction has no
// influence on the picture.
int32_t facing_of(const Figure &f, bool use_attack_direction)
{
    if (use_attack_direction)
        return figure_view_direction(f.attack_direction, f.attack_direction);
    return figure_view_direction(f.direction, f.previous_direction);
}

void set_image(Figure &f)
{
    const int32_t group = walk_group(f.type);
    if (f.action_state == FIGURE_ACTION_DYING) {
        f.image_id = walker_image(f, group);
        return;
    }
    if (f.type == FIG_FIREMAN && f.action_state == ACTION_SPRAYING) {
        // Each frame has eight pictures, one per facing: a load_amount of 5 gives offset 40 plus
        // the facing. From 36 on, the first frame is shown while the remaining wait runs out.
        const int32_t frame = f.load_amount < SPRAY_FRAMES ? f.load_amount * 8 : 0;
        f.image_id = sprite_group_first_image(WALKER_GROUP_FIREMAN_SPRAY) + frame + facing_of(f, true);
        return;
    }
    // Taxmen, engineers and plague walkers are left out and fall through to the ordinary walking
    // picture at the end.
    if (f.action_state == FIGURE_ACTION_FIGHTING && f.type != FIG_TAXMAN && f.type != FIG_ENGINEER &&
        f.type != FIG_PLAGUE_DUDE) {
        // A fighting fire fighter is drawn with the first frame of his walking group, turned
        // towards the opponent, without animation.
        if (f.type == FIG_FIREMAN) {
            f.image_id = sprite_group_first_image(group) + facing_of(f, true);
            return;
        }
        const int32_t fight_group = f.type == FIG_POLICEMAN ? WALKER_GROUP_POLICEMAN_FIGHT : group;
        // The first frame holds until the timer reaches 12, then each frame lasts two ticks: 12
        // and 13 give offset 0, 14 and 15 give 8, 16 gives 16.
        const int32_t frame = f.fight_timer > 11 ? (f.fight_timer - 12) / 2 * 8 : 0;
        f.image_id = sprite_group_first_image(fight_group) + frame + facing_of(f, true);
        return;
    }
    f.image_id = walker_image(f, group);
}

// Chebyshev distance between two tiles.
int32_t tile_distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const int32_t dx = std::abs(x1 - x2);
    const int32_t dy = std::abs(y1 - y2);
    return dx > dy ? dx : dy;
}

void fireman_to_fire(int32_t id, Figure &f)
{
    // Must be set on every tick of the walk, since tick_start has just put it back to roads.
    f.terrain_usage = TERRAIN_USAGE_ANY;
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        f.action_state = ACTION_SPRAYING;
        figure_route_free(id);
        f.roam_counter = 0;
        f.wait_ticks = SPRAY_TICKS;
        f.load_amount = 0;
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

void fireman_spray(int32_t id, Figure &f)
{
    Building &ruin = building_get(f.destination_building);
    const int dir = direction_8way(f.tile_x, f.tile_y, ruin.x, ruin.y);
    f.attack_direction = static_cast<uint8_t>(dir == DIR_NONE ? 0 : dir);
    // The timer is written on each tick the ruin is in use, still a ruin and at most one tile
    // away, diagonals included. Otherwise wait_ticks drops to 1 and the decrement below uses it
    // up, leaving only the animation to finish.
    if (building_id_valid(f.destination_building) && ruin.state == BUILDING_STATE_IN_USE &&
        ruin.type == BUILD_RUIN && tile_distance(f.tile_x, f.tile_y, ruin.x, ruin.y) < 2)
        ruin.fire_timer = RUIN_BURNT_OUT;
    else
        f.wait_ticks = 1;
    f.wait_ticks--;
    if (f.wait_ticks < 1 && f.load_amount >= SPRAY_FRAMES) {
        // Done: the next fire search runs at the next tick.
        f.action_timer = FIRE_SEARCH_TICKS;
        // Returning is not among the paused actions, so with the timer already full the fire
        // fighter can be sent to another ruin before he gets home.
        head_home(id, f);
    }
    f.load_amount++;
}

// Ends by itself only when the target stops being valid or the way fails; reaching the target's
// tile is not the end.
void policeman_chase(int32_t id, Figure &f)
{
    f.terrain_usage = TERRAIN_USAGE_ANY;
    if (!figure_target_valid(id)) {
        head_home(id, f);
        f.roam_counter = 0;
        return;
    }
    figure_move_by_speed(id, figure_speed_class(f.type));
    // The walk led to where the target stood when it was last looked up. It may have moved since,
    // so its present tile becomes the new destination and the old route is dropped.
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        const Figure &target = *figure_get(f.target_figure);
        f.destination_x = target.tile_x;
        f.destination_y = target.tile_y;
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
    }
}

// Roaming and returning are the ordinary actions in which a search may redirect a walker. A walker
// still inside, crossing, fighting or already on a task is left alone.
bool searches_paused(uint8_t action)
{
    switch (action) {
    case FIGURE_ACTION_DYING:
    case FIGURE_ACTION_FIGHTING:
    case ACTION_LEAVING:
    case ACTION_CROSSING:
    case ACTION_TO_FIRE:
    case ACTION_SPRAYING:
    case ACTION_CHASING:
    case ACTION_UNUSED_15:
        return true;
    default:
        return false;
    }
}

} // namespace

bool fireman_find_fire(int32_t id)
{
    Figure &f = *figure_get(id);
    if (burning_ruins_count() <= 0 || searches_paused(f.action_state))
        return false;
    // The timer stops at 20 and is cleared only when a ruin is taken. After the first 20 ticks a
    // fruitless search is therefore repeated on every tick until one is in range. It stands still
    // while nothing burns or searches are paused.
    if (f.action_timer < FIRE_SEARCH_TICKS)
        f.action_timer++;
    if (f.action_timer < FIRE_SEARCH_TICKS)
        return false;
    const int32_t ruin_id = burning_ruin_find_nearest(f.tile_x, f.tile_y);
    if (!building_id_valid(ruin_id))
        return false;
    Building &ruin = g_buildings[ruin_id];
    if (tile_distance(f.tile_x, f.tile_y, ruin.x, ruin.y) > FIRE_RANGE)
        return false;
    f.action_timer = 0;
    f.action_state = ACTION_TO_FIRE;
    f.destination_x = ruin.access_x;
    f.destination_y = ruin.access_y;
    f.destination_building = static_cast<int16_t>(ruin_id);
    figure_route_free(id);
    ruin.agent_3 = static_cast<int16_t>(id); // the ruin's fire fighter
    return true;
}

int32_t hostile_figure_find_nearest(int32_t x, int32_t y, int32_t range)
{
    int32_t candidates[TARGET_CANDIDATES_MAX];
    int32_t ids[TARGET_CANDIDATES_MAX];
    int32_t count = 0;
    // Figures are taken in id order, so once 100 candidates are held, those with higher ids are
    // not looked at.
    for (int32_t id = 1; id < MAX_FIGURES && count < TARGET_CANDIDATES_MAX; id++) {
        const Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE || f.targeted_by)
            continue;
        const int32_t d = tile_distance(x, y, f.tile_x, f.tile_y);
        int32_t weighted;
        if (f.type == FIG_BARBARIAN && f.action_state == BARBARIAN_RAIDING)
            weighted = d;
        else if ((f.type >= FIG_ENEMY_MISS && f.type <= FIG_ENEMY_LEG_HEAVY) || f.type == FIG_BEDOUIN)
            weighted = 2 * d;
        else if (f.type == FIG_CROC || f.type == FIG_HYENA || f.type == FIG_HIPPO)
            weighted = 3 * d;
        else
            continue;
        // With a range of 30 a raiding barbarian counts up to 29 tiles away, enemy soldiers and
        // bedouins up to 14, and predators up to 9. The weight only admits candidates and plays no
        // part in the choice among them.
        if (weighted >= range)
            continue;
        // The two arrays run in parallel: the route search sees only grid offsets, and ids turns
        // its answer back into a figure.
        candidates[count] = f.grid_offset;
        ids[count] = id;
        count++;
    }
    if (count == 0)
        return 0;
    const int32_t found = route_nearest_usage0(x, y, candidates, count);
    // The answer counts from 1, so 3 means ids[2]. Anything outside 1 to count is treated as no
    // target.
    return found >= 1 && found <= count ? ids[found - 1] : 0;
}

bool policeman_find_target(int32_t id)
{
    Figure &f = *figure_get(id);
    if (city_current().criminal_alarm <= 0 && formation_enemy_count <= 0)
        return false;
    if (searches_paused(f.action_state))
        return false;
    // Called once per animation cycle, so 10 counts make 120 ticks. Counting goes on only while
    // there is an alarm or an enemy and the action allows a search.
    f.action_timer++;
    if (f.action_timer < TARGET_SEARCH_CYCLES)
        return false;
    // Cleared before the search, so a failed one costs another ten cycles, unlike the fire
    // fighter's.
    f.action_timer = 0;
    const int32_t target_id = hostile_figure_find_nearest(f.tile_x, f.tile_y, TARGET_RANGE);
    if (!target_id)
        return false;
    Figure &target = figure_array[target_id];
    f.action_state = ACTION_CHASING;
    f.destination_x = target.tile_x;
    f.destination_y = target.tile_y;
    // The link is made on both sides: targeted_by hides the target from the searches of other
    // policemen, and the creation sequence is kept along with the id.
    f.target_figure = static_cast<int16_t>(target_id);
    target.targeted_by = static_cast<int16_t>(id);
    f.target_sequence = target.creation_sequence;
    figure_route_free(id);
    return true;
}

// Also does the work for the engineer, the magistrate and the plague walker. Their differences lie
// in the tests on f.type further down, so a change here reaches all four.
void taxman_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    tick_start(id, f);
    if (!shared_action(id, f))
        run_other_action(id, f);
    set_image(f);
}

void engineer_action()
{
    taxman_action();
}

void fireman_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    tick_start(id, f);
    // Runs before the action is dispatched, so a fire fighter who finds a ruin takes his first
    // step towards it in the same tick.
    fireman_find_fire(id);
    if (f.action_state == ACTION_TO_FIRE)
        fireman_to_fire(id, f);
    else if (f.action_state == ACTION_SPRAYING)
        fireman_spray(id, f);
    else if (!shared_action(id, f))
        run_other_action(id, f);
    set_image(f);
}

void policeman_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    if (tick_start(id, f))
        policeman_find_target(id);
    if (f.action_state == ACTION_CHASING)
        policeman_chase(id, f);
    else if (!shared_action(id, f))
        run_other_action(id, f);
    set_image(f);
}

void magistrate_action()
{
    taxman_action();
}

void plague_walker_action()
{
    taxman_action();
}
