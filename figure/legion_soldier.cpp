// The player's soldiers (one handler for the three legion types) and the legion's standard bearer.

#include "figure/legion_soldier.h"

#include "cityview/city_view.h"
#include "core/random.h"
#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "figure/figure_view.h"
#include "figure/figure_walker_images.h"
#include "figure/formation.h"
#include "gfx/sprite_archive.h"
#include "map/map_directions.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "sim/model_files.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Six full rings round a spot: 8 * (1 + 2 + 3 + 4 + 5 + 6) = 168 tiles.
constexpr int32_t SPREAD_MAX = 168;
constexpr int32_t CHARGE_TIMER_END = 2000;
// A new target starts the phase at 1, so the first missile leaves on the 7th call in range. The
// phase then runs to 100 and restarts at 0, which puts 101 calls between shots.
constexpr int32_t SHOT_PHASE_FIRE = 7;
constexpr int32_t SHOT_PHASE_WRAP = 100;
constexpr int16_t FERRY_CHECK_TICKS = 100;

struct DrawOffset {
    int8_t x, y;
};
// Where a heavy soldier's second picture stands from its own, in pixels, by its facing relative to the view.
constexpr DrawOffset HEAVY_SECOND_OFFSETS[8] = {{22, -18}, {27, -3},  {23, 17},   {0, 11},
                                                {-21, 17}, {-25, -1}, {-23, -17}, {0, -12}};

// A diagonal step counts as one, so offsets of 3 and 5 tiles give a distance of 5.
int32_t chebyshev(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    return std::max(std::abs(x1 - x0), std::abs(y1 - y0));
}

bool is_shooter(int type)
{
    return type == FIG_LEG_MISS || type == FIG_LEG_HEAVY;
}

const FigureTypeProperties &props(const Figure &f)
{
    return figure_type_properties_get(f.type);
}

// Walks to the fort spot; arrived rests, blocked re-plans, lost ends the soldier.
void go_to_fort(int32_t id, Figure &f, int32_t speed)
{
    // The fort spot must be up to date before this call; figure_legion_soldier_action works it out
    // ahead of its switch. Setting at_fort makes the next call use the fort layout for that spot.
    f.wait_ticks = 0;
    f.at_fort = 1;
    figure_walk_to(id, f.formation_spot_x, f.formation_spot_y);
    figure_move_by_speed(id, speed);
    if (f.direction == FIGURE_DIRECTION_ARRIVED)
        f.action_state = LEGION_ACTION_AT_FORT;
    else if (f.direction == FIGURE_DIRECTION_BLOCKED)
        figure_route_free(id);
    else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
        f.state = FIGURE_STATE_DEAD;
}

// The link is written on both sides. The target's side stores current_figure_id, so f has to be
// the figure whose action is running.
void take_target(Figure &f, int32_t target)
{
    Figure &t = *figure_get(target);
    f.target_figure = static_cast<int16_t>(target);
    f.target_sequence = t.creation_sequence;
    t.targeted_by = static_cast<int16_t>(current_figure_id);
}

// The shooter's reload counter: the target query runs only once it passes the reload time.
int32_t shooter_query(Figure &f, int32_t range)
{
    // With a reload time of 10 the query runs on the 11th call. The counter is reset whether or
    // not a target turns up, so a failed look costs another full wait.
    if (++f.action_timer <= props(f).reload_ticks)
        return 0;
    f.action_timer = 0;
    const int32_t target = legion_missile_target(current_figure_id, range);
    if (target) {
        take_target(f, target);
        f.fight_timer = 1;
        const Figure &t = *figure_get(target);
        f.direction = static_cast<uint8_t>(direction_8way_by_slope(f.tile_x, f.tile_y, t.tile_x, t.tile_y));
    }
    return target;
}

// Fires at the target when it stands within range; true when in range.
bool fire_if_in_range(int32_t id, Figure &f, Formation &legion)
{
    // The caller must have made sure that target_figure holds a usable target; it is not checked
    // here.
    const Figure &t = *figure_get(f.target_figure);
    if (chebyshev(f.tile_x, f.tile_y, t.tile_x, t.tile_y) > props(f).missile_range)
        return false;
    f.direction = static_cast<uint8_t>(direction_8way_by_slope(f.tile_x, f.tile_y, t.tile_x, t.tile_y));
    if (f.fight_timer == SHOT_PHASE_FIRE) {
        missile_launch(id, f.tile_x, f.tile_y, t.tile_x, t.tile_y, FIG_PLAYER_MISSILE);
        // While this timer is above 0, soldiers standing off their spot in LEGION_ACTION_ON_SPOT
        // do not start walking.
        legion.shooting_timer = 6;
    }
    // The phase runs on while the target stays in range: after 100 it starts again from 0.
    f.fight_timer = static_cast<uint8_t>(f.fight_timer >= SHOT_PHASE_WRAP ? 0 : f.fight_timer + 1);
    return true;
}

// Keeps a living target or takes a new one: shooters by the missile query, others by the melee query.
bool keep_or_find_target(Figure &f, int32_t shooter_range, int32_t melee_distance)
{
    if (figure_target_valid(current_figure_id))
        return true;
    f.target_figure = 0;
    int32_t target;
    if (is_shooter(f.type))
        target = shooter_query(f, shooter_range);
    else
        target = legion_melee_target(f.tile_x, f.tile_y, melee_distance, current_figure_id);
    // Shooters are already linked to their target inside shooter_query, so only the melee choice
    // is recorded here.
    if (target && !is_shooter(f.type))
        take_target(f, target);
    return target != 0;
}

// A shooter in range stands and fires; one out of range, like a melee soldier at any distance,
// walks towards the target's present tile. If the way fails, the target is dropped and the
// fallback action takes over.
void chase_or_fire(int32_t id, Figure &f, Formation &legion, int32_t speed, int32_t fallback_action)
{
    if (is_shooter(f.type) && fire_if_in_range(id, f, legion))
        return;
    const Figure &t = *figure_get(f.target_figure);
    figure_walk_to(id, t.tile_x, t.tile_y);
    figure_move_by_speed(id, speed);
    if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.action_state = static_cast<uint8_t>(fallback_action);
        f.target_figure = 0;
    }
}

void field_walk_result(int32_t id, Figure &f, Formation &legion, int32_t arrived_action)
{
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        f.action_state = static_cast<uint8_t>(arrived_action);
        f.anim_frame = 0;
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        // An unreachable spot is replaced by the next one of the spiral: the caller adds
        // legion_spread_offset(spot_offset) to the destination on the next call. After all 168
        // places have failed the soldier is removed.
        if (++f.spot_offset > SPREAD_MAX)
            f.state = FIGURE_STATE_DEAD;
        f.anim_frame = 0;
        figure_route_free(id);
    }
    (void)legion;
}

void set_image(Figure &f)
{
    const int32_t group = f.type == FIG_LEG_MISS    ? LEGION_GROUP_ARCHER
                          : f.type == FIG_LEG_HEAVY ? LEGION_GROUP_HEAVY
                                                    : LEGION_GROUP_INFANTRY;
    // Soldiers aboard, away or on a ferry get picture 0, and the return also leaves the second
    // picture at the 0 set earlier in the call.
    if (f.action_state == LEGION_ACTION_ABOARD || f.action_state == LEGION_ACTION_AWAY ||
        f.action_state == FIGURE_ACTION_ON_FERRY) {
        f.image_id = 0;
        return;
    }
    f.image_id = walker_image(f, group);
    // A heavy soldier draws its second picture beside it, in step with its own; its corpse has none.
    if (f.type != FIG_LEG_HEAVY || f.action_state == FIGURE_ACTION_DYING)
        return;
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    // Each frame has eight pictures, one per facing: frame 3 with facing 2 is the group's first
    // picture plus 26.
    f.cart_image_id = sprite_group_first_image(LEGION_GROUP_HEAVY_SECOND) + f.anim_frame * 8 + facing;
    f.draw_offset_x = HEAVY_SECOND_OFFSETS[facing].x;
    f.draw_offset_y = HEAVY_SECOND_OFFSETS[facing].y;
}

} // namespace

// Turns a running number into a place on square rings round (0, 0). Numbers outside 1..168 give
// the centre, so a soldier with spot_offset 0 aims at its own layout spot.
FormationOffset legion_spread_offset(int32_t index)
{
    if (index < 1 || index > SPREAD_MAX)
        return {0, 0};
    // Ring r holds 8r places, and full rings are subtracted first. Index 10 leaves 2 on ring 2, so
    // k is 1 and the result is (1, -2); index 168 ends at (-1, -6).
    int32_t ring = 1;
    while (index > 8 * ring) {
        index -= 8 * ring;
        ring++;
    }
    // index 1..8r along the ring: from (0, -r) east along the top, down the east side, west along the
    // bottom, up the west side, ending at (-1, -r).
    int32_t k = index - 1;
    int32_t x = 0, y = -ring;
    // Each side uses up at most its own length of k. Once k is 0 the remaining sides add nothing,
    // so the walk stops at the right place without a test.
    const auto take = [&k](int32_t steps) {
        const int32_t n = std::min(k, steps);
        k -= n;
        return n;
    };
    x += take(ring);
    y += take(2 * ring);
    x -= take(2 * ring);
    y -= take(2 * ring);
    x += take(ring);
    return {static_cast<int8_t>(x), static_cast<int8_t>(y)};
}

// Each call first settles what all actions share, namely the count, frame, charge timer and both
// spots, then runs one step of the current action and picks the image last.
void figure_legion_soldier_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    const int32_t offset = f.grid_offset;
    // A tile that is both floodplain and water is under the flood. The soldier is lost at once and
    // returns before it is counted.
    if (offset >= 0 && offset < MAP_GRID_CELLS && (terrain_grid[offset] & TERRAIN_WATER) &&
        (terrain_grid[offset] & TERRAIN_FLOODPLAIN)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    city_current().own_soldiers++;
    f.terrain_usage = 9;
    f.anim_frame = static_cast<uint8_t>(f.anim_frame >= 11 ? 0 : f.anim_frame + 1);
    f.cart_image_id = 0;
    Formation &legion = *formation_get(f.formation);
    // A legion that is no longer in use turns its soldiers into corpses. This comes before the
    // switch, so the corpse step already runs in this call.
    if (!legion.in_use)
        f.action_state = 4;
    int32_t speed = props(f).speed_class;
    // The timer belongs to the legion but every soldier's call advances it, so a larger legion
    // ends its charge sooner: 16 soldiers reach the limit in about 125 ticks.
    if (legion.charge_flag) {
        if (legion.charge_timer++ > CHARGE_TIMER_END)
            legion.charge_flag = 0;
    }
    // The fort spot uses the fort layout for soldiers belonging at the fort and the legion's
    // current layout otherwise, while the field spot uses the current layout in both cases.
    const int32_t fort_layout = (f.at_fort == 1 || f.action_state == 9) ? LAYOUT_AT_FORT : legion.layout;
    const FormationOffset home = formation_layout_offset(fort_layout, f.formation_slot, legion.member_type);
    const FormationOffset field =
        formation_layout_offset(legion.layout, f.formation_slot, legion.member_type);
    const FormationOffset spread = legion_spread_offset(f.spot_offset);
    // With destination (40, 30), layout offset (1, 0) and spot_offset 1, which gives (0, -1), the
    // soldier aims at (41, 29).
    const int32_t field_x = legion.destination_x + field.x + spread.x;
    const int32_t field_y = legion.destination_y + field.y + spread.y;
    f.formation_spot_x = static_cast<int16_t>(legion.home_x + home.x);
    f.formation_spot_y = static_cast<int16_t>(legion.home_y + home.y);

    switch (f.action_state) {
    case LEGION_ACTION_ROUT:
        // While the legion is tied to a transport, a routed soldier stays where it is.
        if (legion.transport_figure == 0)
            go_to_fort(id, f, speed);
        break;
    case 4:
        figure_corpse_tick(id);
        break;
    case 5:
        figure_fight_action(id);
        break;
    case LEGION_ACTION_AT_FORT:
        f.wait_ticks = 0;
        f.at_fort = 1;
        f.anim_frame = 0;
        // Looking at new construction nearby: a resting soldier shows the legion's facing.
        if (legion.facing_hold && f.direction >= FIGURE_DIRECTION_ARRIVED)
            f.previous_direction = legion.facing;
        // A changed home point or layout slot moves the spot away from the soldier, who then walks
        // after it.
        if (f.tile_x != f.formation_spot_x || f.tile_y != f.formation_spot_y)
            f.action_state = LEGION_ACTION_TO_FORT;
        break;
    case LEGION_ACTION_TO_FORT:
    case LEGION_ACTION_BACK_FROM_BATTLE:
        // Undoes the mark that LEGION_ACTION_AWAY sets on soldiers at the distant battle.
        f.draw_apart = 0;
        go_to_fort(id, f, speed);
        break;
    case LEGION_ACTION_LEAVE:
        f.at_fort = 1;
        figure_walk_to(id, f.source_x, f.source_y);
        figure_move_by_speed(id, speed);
        // Having no route ends the walk in the same way as arriving: the soldier leaves the map
        // either way.
        if (f.direction == FIGURE_DIRECTION_ARRIVED || f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        break;
    case LEGION_ACTION_TO_SPOT:
        f.at_fort = 0;
        figure_walk_to(id, field_x, field_y);
        figure_move_by_speed(id, speed);
        field_walk_result(id, f, legion,
                          legion.layout == LAYOUT_CHARGE_HOLD ? LEGION_ACTION_HOLD : LEGION_ACTION_ON_SPOT);
        break;
    case LEGION_ACTION_ON_SPOT: {
        f.at_fort = 0;
        f.anim_frame = 0;
        const bool on_spot = f.tile_x == field_x && f.tile_y == field_y;
        if (!on_spot) {
            // A soldier off its spot holds its ground until the legion's shooting, engaged and
            // shot-at timers have run out. The spread then restarts at 0, so its own spot is tried
            // first again.
            if (legion.shooting_timer <= 0 && legion.engaged_timer <= 0 && legion.shot_at_timer <= 0) {
                f.action_state = LEGION_ACTION_TO_SPOT;
                f.spot_offset = 0;
            }
        } else if (legion.layout == LAYOUT_CHARGE_HOLD) {
            // Passing through LEGION_ACTION_TO_SPOT leads to LEGION_ACTION_HOLD, because arriving
            // in this layout selects that action.
            f.action_state = LEGION_ACTION_TO_SPOT;
        }
        // The action may have changed just above, so this test must follow it: a soldier sent
        // walking in this call does not shoot.
        const bool may_shoot = (f.type == FIG_LEG_MISS && f.action_state == LEGION_ACTION_ON_SPOT) ||
                               (f.type == FIG_LEG_HEAVY && f.action_state != LEGION_ACTION_TO_SPOT);
        if (may_shoot) {
            if (keep_or_find_target(f, props(f).missile_range, 0))
                fire_if_in_range(id, f, legion);
            else if (f.type == FIG_LEG_HEAVY)
                figure_melee_contact_around(id);
        }
        break;
    }
    case LEGION_ACTION_ACADEMY:
        f.terrain_usage = 10;
        // The legion counts as trained from the first step of this action, before anyone arrives.
        // No destination is set here, so the walk relies on a route given beforehand.
        legion.trained = 1;
        f.at_fort = 1;
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED)
            f.action_state = LEGION_ACTION_FROM_ACADEMY;
        else if (f.direction == FIGURE_DIRECTION_BLOCKED)
            figure_route_free(id);
        else if (f.direction == FIGURE_DIRECTION_NO_ROUTE)
            f.state = FIGURE_STATE_DEAD;
        break;
    case LEGION_ACTION_MOP_UP:
        f.at_fort = 0;
        // Shooters look 20 tiles beyond their firing range and others look 20 tiles in all. A
        // shooter's find may thus be out of range, and chase_or_fire then brings it closer.
        if (!keep_or_find_target(f, props(f).missile_range + 20, 20)) {
            f.action_state = LEGION_ACTION_ON_SPOT;
            break;
        }
        if (f.target_figure)
            chase_or_fire(id, f, legion, speed, LEGION_ACTION_ON_SPOT);
        break;
    case LEGION_ACTION_TO_BATTLE:
        figure_walk_to(id, city_current().exit_x, city_current().exit_y);
        figure_move_by_speed(id, speed);
        // Codes above the arrived one end the walk too, so a soldier without a way to the exit
        // still counts as gone. It leaves the tile list so that its last tile no longer holds it.
        if (f.direction >= FIGURE_DIRECTION_ARRIVED) {
            f.action_state = LEGION_ACTION_AWAY;
            figure_route_free(id);
            figure_tile_list_remove(id);
        }
        break;
    case LEGION_ACTION_AWAY:
        f.draw_apart = 1;
        f.at_fort = 1;
        break;
    case LEGION_ACTION_ABOARD:
        f.wait_ticks = 0;
        f.at_fort = 0;
        break;
    case LEGION_ACTION_CHARGE: {
        // The count grows per tile entered, not per call, so the speed bonus below depends on
        // ground covered: tiles 6 to 19 are run at double speed.
        if (f.tile_x != f.run_last_x || f.tile_y != f.run_last_y) {
            if (f.run_tiles < INT32_MAX) // a saved count at the top of its width stays there
                f.run_tiles++;
            f.run_last_x = f.tile_x;
            f.run_last_y = f.tile_y;
        }
        if (f.run_tiles > 5 && f.run_tiles < 20)
            speed *= 2;
        figure_walk_to(id, field_x, field_y);
        figure_move_by_speed(id, speed);
        if (f.direction == FIGURE_DIRECTION_ARRIVED) {
            f.action_state = LEGION_ACTION_HOLD;
            f.anim_frame = 0;
            // The layout is shared by the whole legion: arriving soldiers write the hold layout
            // and running ones write 0. The field spot of this call was worked out before either
            // write.
            legion.layout = LAYOUT_CHARGE_HOLD;
            f.run_tiles = 0;
        } else if (f.direction == FIGURE_DIRECTION_BLOCKED || f.direction == FIGURE_DIRECTION_NO_ROUTE) {
            field_walk_result(id, f, legion, LEGION_ACTION_HOLD);
        } else {
            legion.layout = 0;
        }
        break;
    }
    case LEGION_ACTION_HOLD:
        // This leash keeps a chase near the line: more than 5 tiles from its spot the soldier
        // gives up the target, and LEGION_ACTION_ON_SPOT then leads it back.
        if (chebyshev(f.tile_x, f.tile_y, field_x, field_y) > 5) {
            f.action_state = LEGION_ACTION_ON_SPOT;
            f.target_figure = 0;
            break;
        }
        if (!keep_or_find_target(f, props(f).missile_range + 6, 6)) {
            if (f.tile_x != field_x || f.tile_y != field_y)
                f.action_state = LEGION_ACTION_ON_SPOT;
            break;
        }
        if (f.target_figure)
            chase_or_fire(id, f, legion, speed, LEGION_ACTION_ON_SPOT);
        break;
    case LEGION_ACTION_ATTACK: {
        // A living target is not enough; it must also belong to the formation the legion was
        // ordered to attack.
        const bool valid =
            figure_target_valid(id) && figure_get(f.target_figure)->formation == legion.attack_target;
        if (!valid) {
            f.target_figure = 0;
            int32_t target = 0;
            if (legion.attack_target >= 0) {
                // The missile query is called directly, without the reload wait of shooter_query,
                // so a shooter gets its next target in the same call.
                if (f.type == FIG_LEG_AUX)
                    target = legion_melee_target(f.tile_x, f.tile_y, 100, id);
                else
                    target = legion_missile_target(id, 100);
            }
            if (!target) {
                // One soldier's empty search calls off the order for the legion: with
                // attack_target at -1 the others start no new search.
                legion.attack_target = -1;
                f.action_state = LEGION_ACTION_TO_SPOT;
                break;
            }
            take_target(f, target);
            f.fight_timer = 1;
        }
        chase_or_fire(id, f, legion, speed, LEGION_ACTION_TO_SPOT);
        break;
    }
    case LEGION_ACTION_RECRUIT:
    case LEGION_ACTION_FROM_ACADEMY:
        f.terrain_usage = 10;
        go_to_fort(id, f, speed);
        break;
    case FIGURE_ACTION_ON_FERRY:
        f.terrain_usage = 10;
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        // Queued at a landing: every 101st tick it asks whether a queue still holds it; a soldier no queue
        // holds any more leaves the map.
        f.terrain_usage = 10;
        f.anim_frame = 0;
        if (++f.wait_ticks > FERRY_CHECK_TICKS) {
            f.wait_ticks = 0;
            if (!figure_is_waiting_for_ferry(id))
                f.state = FIGURE_STATE_DEAD;
        }
        break;
    default:
        // An action without a case of its own sends the soldier to the fort state, from which it
        // walks to its spot.
        f.action_state = LEGION_ACTION_AT_FORT;
        break;
    }
    // The image depends on the action, which the switch may have changed, so it is chosen last.
    set_image(f);
}

void figure_standard_action()
{
    const int32_t id = current_figure_id;
    Figure &f = *figure_get(id);
    Formation &legion = *formation_get(f.formation);
    f.terrain_usage = 0;
    f.anim_frame = static_cast<uint8_t>(f.anim_frame >= 15 ? 0 : f.anim_frame + 1);
    if (!legion.in_use) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // The legion's look at new construction lasts one tick less each tick of its standard.
    if (legion.facing_hold)
        legion.facing_hold--;
    // The standard must leave the list of its old tile before the coordinates change, and it is
    // added again once grid_offset matches the new tile.
    figure_tile_list_remove(id);
    const Figure &ship = *figure_get(legion.transport_figure);
    if (!legion.at_rest && legion.transport_figure > 0 && ship.state == FIGURE_STATE_ALIVE) {
        // Aboard a transport the standard sails with it, drawn where the ship is between two tiles.
        f.tile_x = ship.tile_x;
        f.tile_y = ship.tile_y;
        f.precise_x = ship.precise_x;
        f.precise_y = ship.precise_y;
        f.tile_progress = ship.tile_progress;
        f.direction = ship.direction;
    } else {
        // Ashore it stands at the centre of its tile, also after a voyage left it between two.
        f.tile_x = legion.at_rest ? legion.home_x : legion.destination_x;
        f.tile_y = legion.at_rest ? legion.home_y : legion.destination_y;
        f.precise_x = static_cast<int16_t>(f.tile_x * FIGURE_TILE_SUBSTEPS + 7);
        f.precise_y = static_cast<int16_t>(f.tile_y * FIGURE_TILE_SUBSTEPS + 7);
        f.tile_progress = FIGURE_TILE_SUBSTEPS;
    }
    f.grid_offset = map_grid_offset(f.tile_x, f.tile_y);
    figure_tile_list_add(id);
    // Higher morale gives an earlier picture: 100 gives 0, 57 gives 9 and 0 gives 20. The clamp
    // keeps morale above 100 or below 0 within these 21 pictures.
    f.image_id = sprite_group_first_image(LEGION_GROUP_STANDARD) + std::clamp(20 - legion.morale / 5, 0, 20);
    int32_t frame;
    // Each legion type has nine flag pictures, eight for moving and one for standing. The frame
    // 0..15 is halved, so frame 13 of a moving FIG_LEG_MISS legion gives 9 + 6 = 15.
    const bool moving = !legion.all_arrived;
    if (legion.member_type == FIG_LEG_AUX)
        frame = moving ? f.anim_frame / 2 : 8;
    else if (legion.member_type == FIG_LEG_MISS)
        frame = moving ? 9 + f.anim_frame / 2 : 17;
    else
        frame = moving ? 18 + f.anim_frame / 2 : 26;
    f.cart_image_id = sprite_group_first_image(LEGION_GROUP_FLAG) + frame;
}

// A legion with a distant battle number of 0 or more cannot be selected, even before its soldiers
// have left the map.
bool formation_is_selectable(int32_t formation_id)
{
    const Formation &f = *formation_get(formation_id);
    return f.in_use && f.is_legion && f.distant_battle < 0;
}

bool formation_standard_top_only(int32_t formation_id)
{
    return formation_get(formation_id)->transport_figure != 0;
}

// The value is the legion's experience; morale is shown separately, through the picture chosen in
// figure_standard_action.
int32_t formation_standard_strength(int32_t formation_id)
{
    return formation_get(formation_id)->experience;
}
