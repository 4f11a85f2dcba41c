// Ship mechanics shared by every fighting ship: rowing and fatigue, the ram with its angle table, boat
// scans, the flight from a threat, facing enemy warships, berths, repair trips and sinking.
#include "figure/figure_ship.h"

#include "audio/sound.h"
#include "core/calc.h"
#include "core/int_queue.h"
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_movement.h"
#include "figure/figure_store.h"
#include "figure/formation_update.h"
#include "gfx/sprite_archive.h"
#include "map/free_tiles.h"
#include "map/map_destinations.h"
#include "map/map_directions.h"
#include "map/water_routes.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "sim/model_files.h"

#include <algorithm>
#include <cstdlib>

// clang-format off
const uint8_t ram_angle_table[64] = {
    5, 3, 1, 2, 4, 2, 1, 3,
    3, 5, 3, 1, 2, 4, 2, 1,
    1, 3, 5, 3, 1, 2, 4, 2,
    2, 1, 3, 5, 3, 1, 2, 4,
    4, 2, 1, 3, 5, 3, 1, 2,
    2, 4, 2, 1, 3, 5, 3, 1,
    1, 2, 4, 2, 1, 3, 4, 3,
    3, 1, 2, 4, 3, 1, 3, 5,
};
// clang-format on

// clang-format off
const ShipOffset flee_offsets[8][3] = {
    {{0, -10}, {10, -10}, {-10, -10}},
    {{0, -10}, {10, -10}, {10, 0}},
    {{10, -10}, {10, 0}, {10, 10}},
    {{10, 0}, {10, 10}, {0, 10}},
    {{10, 10}, {0, 10}, {-10, 10}},
    {{0, 10}, {-10, 0}, {-10, 10}},
    {{-10, 0}, {-10, 10}, {-10, -10}},
    {{-10, 0}, {-10, -10}, {0, -10}},
};
// clang-format on

namespace
{

// A saved tick count raised by one; at the top of its width it stays there.
int32_t raised(int32_t &count)
{
    count = count < INT32_MAX ? count + 1 : INT32_MAX;
    return count;
}

// The sprint is twice the speed class, at most this.
constexpr int32_t SPRINT_SPEED_MAX = 18;
constexpr int32_t TIRED_SPEED_PERCENT = 40;
// Compared with squared distances: a boat 500 tiles off on both axes gives exactly 500000 and is
// no longer picked.
constexpr int32_t NEAREST_DISTANCE_BOUND = 500000;
// Taken off before the division by the angle value: a base of 60 at angle value 2 does 20 damage
// instead of 30.
constexpr int32_t ENEMY_RAM_HOLDING_PENALTY = 20;
// The angle table holds 1 to 5, so a ram plays one of the effects 11 to 15.
constexpr int32_t RAM_SOUND_BASE = 10;
constexpr int32_t FACE_INTERVAL = 20;
// The comparison is strict, so a warship must be within 4 tiles to be faced.
constexpr int32_t FACE_RANGE = 5;
// Also an exclusive bound: a yard with 200 or more ships queued is not chosen.
constexpr int32_t REPAIR_LOAD_BOUND = 200;
constexpr int32_t SINKING_TICKS = SHIP_SINKING_TICKS;
constexpr int32_t DROWNING_GROUP = SHIP_DROWNING_GROUP;
constexpr int32_t DROWNING_FRAMES_MAX = SHIP_DROWNING_FRAMES - 1;
constexpr int32_t ANIM_FRAMES = 12;
constexpr int32_t FORMATION_MEMBERS = 16;

// Slot 0 stands for "no figure", so it fails here just like an id past the array.
bool figure_id_ok(int32_t id)
{
    return id > 0 && id < MAX_FIGURES;
}

// The two EGYPT ship types count as enemies; the player's own boats are listed in boat_in_group.
bool is_enemy_boat(int32_t type)
{
    return type == FIG_ENEMY_TRANSPORT || type == FIG_ENEMY_WARSHIP || type == FIG_EGYPT_WARSHIP ||
           type == FIG_EGYPT_TRANSPORT;
}

// The first figure of the tile's list, other than self, whose type belongs to the group; the walk is
// bounded and stops at a figure that links to itself.
int32_t tile_boat(int32_t grid_offset, int32_t self, int32_t group)
{
    // Callers may pass the offset of a neighbouring tile without checking it; one outside the grid
    // simply holds no boat.
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return 0;
    int32_t id = figure_grid[grid_offset];
    for (int32_t walked = 0; figure_id_ok(id) && walked < MAX_FIGURES; walked++) {
        const Figure &f = figure_array[id];
        if (id != self && boat_in_group(f.type, group))
            return id;
        if (f.next_on_tile == id)
            break;
        id = f.next_on_tile;
    }
    return 0;
}

// The tile change of a step comes at its middle (progress 8), in the figure's direction at that moment.
constexpr int32_t STEP_TILE_CHANGE = 8;
// Water routing values from here up are closed to boats.
constexpr uint8_t BOAT_ROUTE_LIMIT = 128;

// The direction a ram's knock gives a ship: `dir` (0..7), unless the ship is in the first half of a step
// and `dir` would carry it at the step's middle onto a tile a boat may not enter (land, or shore water that
// no boat route leaves): then it holds its course, as a ship pushed there could never sail or ram again.
uint8_t knocked_direction(const Figure &f, int32_t current, int32_t dir)
{
    // Past the middle of a step the tile change is already done, and a ship with no heading is not
    // stepping, so in both cases the turn is taken as it is.
    if (f.direction >= FIGURE_DIRECTION_ARRIVED || f.tile_progress >= STEP_TILE_CHANGE)
        return static_cast<uint8_t>(dir);
    const int32_t next = f.grid_offset + direction_grid_offset(dir);
    // The grid bounds are tested first because both grids are indexed with the result. The tile
    // must be water and also open to boat routes.
    const bool sailable = next >= 0 && next < MAP_GRID_CELLS && (terrain_grid[next] & TERRAIN_WATER) &&
                          water_routing_grid[next] < BOAT_ROUTE_LIMIT;
    return static_cast<uint8_t>(sailable ? dir : current);
}

int32_t sprint_speed(int32_t speed_class)
{
    return std::min(2 * speed_class, SPRINT_SPEED_MAX);
}

} // namespace

// Any group value other than BOATS_ENEMY selects the player's boats, fishing boats included.
bool boat_in_group(int32_t type, int32_t group)
{
    if (group == BOATS_ENEMY)
        return is_enemy_boat(type);
    return type == FIG_TRANSPORT || type == FIG_WARSHIP || type == FIG_FISHING_BOAT;
}

// Moves a ship one tick through the cycle rowing, resting, tired and back to rowing. fatigue_ticks
// counts the time in the current phase and is cleared at each change.
void ship_move(int32_t ship_id, bool use_fatigue)
{
    Figure &f = *figure_get(ship_id);
    // A ship lying at its destination neither moves nor builds up fatigue.
    if (f.tile_x == f.destination_x && f.tile_y == f.destination_y && f.direction == FIGURE_DIRECTION_ARRIVED)
        return;
    const FigureTypeProperties &p = figure_type_properties_get(f.type);
    switch (f.fatigue_mode) {
    case SHIP_ROWING:
        // Without fatigue a rowing ship sprints without end and its counters stand still. The flag
        // has no effect in the other two modes, so a resting ship still sits out its pause.
        if (!use_fatigue) {
            figure_move_by_speed(ship_id, sprint_speed(p.speed_class));
            return;
        }
        // The tick that reaches the endurance only changes the mode; the ship does not move in it.
        if (raised(f.fatigue_ticks) >= p.rowing_endurance) {
            f.fatigue_ticks = 0;
            f.fatigue_mode = SHIP_RESTING;
            return;
        }
        // A turn costs the ship its run-up, which ship_ram needs for full damage.
        if (f.direction != f.previous_direction)
            f.straight_run = 0;
        // formation_spot holds the last tile counted here, so straight_run grows once per tile
        // entered, not once per tick.
        if (f.tile_x != f.formation_spot_x || f.tile_y != f.formation_spot_y) {
            f.formation_spot_x = f.tile_x;
            f.formation_spot_y = f.tile_y;
            if (f.straight_run < INT32_MAX) // a saved count at the top of its width stays there
                f.straight_run++;
        }
        // The sprint lasts until the run-up is complete, then the ship goes on at its plain speed.
        // With straight_run_tiles at 6, counts 0 to 5 sprint and 6 does not.
        figure_move_by_speed(ship_id, f.straight_run < p.straight_run_tiles ? sprint_speed(p.speed_class)
                                                                            : p.speed_class);
        return;
    // The ship moves first and is counted afterwards, so it still crawls in the tick that returns
    // it to rowing.
    case SHIP_TIRED:
        figure_move_by_speed(ship_id, calc_percent_of(p.speed_class, TIRED_SPEED_PERCENT));
        if (raised(f.fatigue_ticks) >= SHIP_FATIGUE_PHASE_TICKS) {
            f.fatigue_ticks = 0;
            f.fatigue_mode = SHIP_ROWING;
        }
        return;
    // Resting, and any mode value without a case: the ship stays where it is until the phase ends
    // and it may crawl on tired.
    default:
        if (raised(f.fatigue_ticks) >= SHIP_FATIGUE_PHASE_TICKS) {
            f.fatigue_ticks = 0;
            f.fatigue_mode = SHIP_TIRED;
        }
        return;
    }
}

int32_t tile_player_boat(int32_t grid_offset, int32_t self)
{
    return tile_boat(grid_offset, self, BOATS_PLAYER);
}

int32_t tile_enemy_boat(int32_t grid_offset, int32_t self)
{
    return tile_boat(grid_offset, self, BOATS_ENEMY);
}

// Looks on the ship's own tile first and only then on the next one in its heading. A ship without
// a heading finds nothing, even on its own tile.
int32_t ship_boat_ahead(int32_t ship_id, int32_t group)
{
    const Figure &f = *figure_get(ship_id);
    if (f.direction >= FIGURE_DIRECTION_ARRIVED)
        return 0;
    if (const int32_t here = tile_boat(f.grid_offset, ship_id, group))
        return here;
    return tile_boat(f.grid_offset + direction_grid_offset(f.direction), ship_id, group);
}

int32_t ship_nearest_boat_in_square(int32_t ship_id, int32_t n, int32_t group)
{
    const Figure &f = *figure_get(ship_id);
    int32_t best = 0;
    int32_t best_distance = NEAREST_DISTANCE_BOUND;
    // For n = 5 the square reaches from -2 to +2 around the ship; an even n leans to the low side,
    // n = 4 giving -2 to +1.
    const int32_t x0 = f.tile_x - n / 2;
    const int32_t y0 = f.tile_y - n / 2;
    for (int32_t y = y0; y < y0 + n; y++) {
        for (int32_t x = x0; x < x0 + n; x++) {
            if (!map_tile_in_rect(x, y))
                continue;
            const int32_t boat = tile_boat(map_grid_offset(x, y), ship_id, group);
            if (!boat)
                continue;
            // Squared distance is enough for comparing. On a tie the boat met first in the
            // row-by-row scan stays.
            const int32_t d = (x - f.tile_x) * (x - f.tile_x) + (y - f.tile_y) * (y - f.tile_y);
            if (d < best_distance) {
                best_distance = d;
                best = boat;
            }
        }
    }
    return best;
}

// Carries out one ram: checks cooldown and reach, works out damage from run-up and angle, then
// knocks both ships off course and starts the cooldown.
void ship_ram(int32_t ship_id, int32_t target_id)
{
    Figure &ship = *figure_get(ship_id);
    // Each call during the cooldown only counts it down by one, so the caller has to keep calling.
    // The clamp brings a stored value outside the range back into it.
    if (ship.ram_cooldown != 0) {
        ship.ram_cooldown = std::clamp(ship.ram_cooldown - 1, 0, SHIP_RAM_COOLDOWN);
        return;
    }
    if (!figure_id_ok(target_id) || target_id == ship_id)
        return;
    Figure &target = figure_array[target_id];
    // The target must still be on the ship's tile or on the one ahead, since it may have moved
    // after it was picked.
    const int32_t ahead = ship.direction < FIGURE_DIRECTION_ARRIVED
                              ? ship.grid_offset + direction_grid_offset(ship.direction)
                              : ship.grid_offset;
    if (target.grid_offset != ship.grid_offset && target.grid_offset != ahead)
        return;
    // A ship standing still has a marker instead of a heading. Its last heading is used then, and
    // the remainder keeps the table index within 64 entries.
    const int32_t target_dir = target.direction < 8 ? target.direction : target.previous_direction % 8;
    const int32_t ship_dir = ship.direction < 8 ? ship.direction : ship.previous_direction % 8;
    // Rows are the target's heading and columns the ship's; the value divides the damage. With the
    // target heading 0, a ship heading 2 reads 1 and does full damage, while one also heading 0
    // reads 5 and does a fifth.
    const int32_t c = ram_angle_table[target_dir * 8 + ship_dir];
    const FigureTypeProperties &p = figure_type_properties_get(ship.type);
    // Full ram strength needs the unbroken run that ship_move counts in straight_run.
    int32_t base = ship.straight_run >= p.straight_run_tiles ? ship.ram_damage_full : ship.ram_damage_low;
    if (is_enemy_boat(ship.type) && target.type == FIG_WARSHIP &&
        target.action_state == WARSHIP_ACTION_HOLDING)
        base -= ENEMY_RAM_HOLDING_PENALTY;
    // A weak ram against a ship holding its position does no damage; it never mends the target's hull.
    const int32_t damage = std::max(base / c, 0);
    sound_play_effect(RAM_SOUND_BASE + c);
    // The subtraction is done in 64 bits and then limited, so an extreme hull value cannot wrap
    // around. The result may be below zero, which ship_damage_check treats as sunk.
    target.damage_capacity = calc_saturate_i32(int64_t{target.damage_capacity} - damage);
    // The knock changes the heading, so the steps of the old route no longer fit.
    figure_route_free(ship_id);
    // One random bit picks the side: the masked value is 0 or 2, giving -1 or +1.
    const int32_t r = (random_state.random_a_7 & 2) - 1;
    // The ships turn opposite ways, by one direction each. The clamp does not wrap: heading 0
    // turned by -1 stays 0, and 7 turned by +1 stays 7.
    ship.direction = knocked_direction(ship, ship.direction, std::clamp(ship_dir + r, 0, 7));
    target.direction = knocked_direction(target, target.direction, std::clamp(target_dir - r, 0, 7));
    ship.ram_cooldown = SHIP_RAM_COOLDOWN;
    ship.action_state = SHIP_ACTION_RAMMED;
    ship.target_figure = 0;
    figure_spawn_explosions(target.tile_x, target.tile_y, 0, 0);
}

// Tries three points ten tiles off on the side away from the threat and takes the one whose line
// offers the farthest water.
ShipTile ship_flee_target(int32_t ship_id, int32_t threat_id)
{
    const Figure &ship = *figure_get(ship_id);
    const Figure &threat = *figure_get(threat_id);
    // Measured from the threat to the ship, so the result points away from danger. A value above 7
    // is no compass direction and falls back to the last row of offsets.
    int32_t d = direction_8way(threat.tile_x, threat.tile_y, ship.tile_x, ship.tile_y);
    if (d > 7)
        d = 7;
    ShipTile result{ship.tile_x, ship.tile_y};
    int32_t best = -1;
    for (const ShipOffset &o : flee_offsets[d]) {
        int32_t x = 0;
        int32_t y = 0;
        const int32_t distance = route_farthest_water_tile_on_line(
            ship.tile_x, ship.tile_y, ship.tile_x + o.dx, ship.tile_y + o.dy, &x, &y);
        // "None" (-1) never replaces a found tile: the ship keeps to its own water then.
        if (distance >= 0 && distance >= best) {
            // An equal distance replaces the earlier find, so the later offset of the row wins a
            // tie.
            best = distance;
            result = ShipTile{x, y};
        }
    }
    // The tile found may be occupied, so the search moves on from it to a free one. This also
    // applies when the ship's own tile was kept.
    map_find_free_tile_spiral(&result.x, &result.y);
    return result;
}

// Turns a ship towards a near enemy warship, with a full figure scan on every twentieth call only.
// The interval is counted in wait_ticks, which the repair trip and the sinking also use.
void ship_face_nearest_enemy_warship(int32_t ship_id)
{
    Figure &ship = *figure_get(ship_id);
    if (++ship.wait_ticks < FACE_INTERVAL)
        return;
    ship.wait_ticks = 0;
    // A resting warship does not turn, yet the interval has already started over, so its next
    // chance comes 20 calls later.
    if (ship.type == FIG_WARSHIP && ship.fatigue_mode == SHIP_RESTING)
        return;
    int32_t best = 0;
    int32_t best_distance = FACE_RANGE;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE || f.type != FIG_ENEMY_WARSHIP ||
            f.action_state == FIGURE_ACTION_DYING)
            continue;
        // The larger of the two axis distances counts: 3 across and 4 down is 4 and in range, 5 on
        // either axis is not.
        const int32_t distance = std::max(std::abs(f.tile_x - ship.tile_x), std::abs(f.tile_y - ship.tile_y));
        if (distance < best_distance && line_of_flight_clear(ship.tile_x, ship.tile_y, f.tile_x, f.tile_y)) {
            best_distance = distance;
            best = id;
        }
    }
    // Only the last heading is changed, not the movement direction, so the ship is turned without
    // being set in motion.
    if (best)
        ship.previous_direction = static_cast<uint8_t>(direction_8way_by_slope(
            ship.tile_x, ship.tile_y, figure_array[best].tile_x, figure_array[best].tile_y));
}

// Reads the mark that ship_berth_update leaves in the home building, so the answer is as fresh as
// that ship's last update.
bool figure_is_home_ship(int32_t ship_id)
{
    const Figure &f = *figure_get(ship_id);
    return f.home_building > 0 && building_get(f.home_building).ship_at_berth == ship_id;
}

void ship_berth_update(int32_t ship_id)
{
    const Figure &f = *figure_get(ship_id);
    if (f.home_building <= 0)
        return;
    Building &home = building_get(f.home_building);
    // map_open_water_next_to answers through the global search_result_tile. It is saved and put
    // back so that a search in progress elsewhere keeps its result.
    const SearchResultTile kept = search_result_tile;
    const bool at_berth = map_open_water_next_to(home.x, home.y, home.size) &&
                          search_result_tile.x == f.tile_x && search_result_tile.y == f.tile_y;
    search_result_tile = kept;
    // Both outcomes are written, so the mark also goes when the ship leaves the berth tile.
    home.ship_at_berth = static_cast<int16_t>(at_berth ? ship_id : 0);
}

// Gives the number of ships queued, or -1 for a building that cannot repair. An empty queue is 0,
// so callers must not treat 0 as failure.
int32_t shipyard_repair_queue_load(int32_t building_id)
{
    if (building_id < 1 || building_id >= MAX_BUILDINGS)
        return -1;
    const Building &b = building_get(building_id);
    // The queue byte is read from a save: one naming no queue counts as none.
    if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_SHIPYARD || b.repair_queue < 1 ||
        b.repair_queue > REPAIR_QUEUE_COUNT)
        return -1;
    // Queue numbers in buildings start at 1 and the array at 0: number 1 reads entry 0.
    return repair_queues[b.repair_queue - 1].count;
}

// Picks the staffed shipyard with the shortest queue and, among equal queues, the nearest. Returns
// 0 if there is none.
int32_t ship_find_repair_shipyard(int32_t ship_id)
{
    const Figure &f = *figure_get(ship_id);
    int32_t best = 0;
    int32_t best_load = REPAIR_LOAD_BOUND;
    int32_t best_distance = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = building_get(id);
        const int32_t load = shipyard_repair_queue_load(id);
        if (load == -1 || b.employees == 0)
            continue;
        const int32_t distance = (b.x - f.tile_x) * (b.x - f.tile_x) + (b.y - f.tile_y) * (b.y - f.tile_y);
        // The distance counts only once a yard has been found; otherwise a load equal to the
        // starting bound of 200 would pass as a tie.
        if (load < best_load || (best && load == best_load && distance < best_distance)) {
            best = id;
            best_load = load;
            best_distance = distance;
        }
    }
    return best;
}

// Starts the trip to the best shipyard, or leaves the ship where it is if there is no yard or no
// open water beside it. The global search tile is restored on both ways out.
void ship_send_to_shipyard(int32_t ship_id)
{
    Figure &f = *figure_get(ship_id);
    const SearchResultTile kept = search_result_tile;
    const int32_t shipyard = ship_find_repair_shipyard(ship_id);
    // The building is fetched before the id is tested, but its fields are read only after the id
    // has proved nonzero.
    const Building &b = building_get(shipyard);
    if (!shipyard || !map_open_water_next_to(b.x, b.y, b.size)) {
        // The ship goes idle rather than keeping a trip state with no valid goal. If it is still
        // damaged, the next ship_damage_check tries again.
        if (f.type == FIG_TRANSPORT || f.type == FIG_WARSHIP)
            f.action_state = SHIP_ACTION_IDLE;
        search_result_tile = kept;
        return;
    }
    f.action_state = f.type == FIG_TRANSPORT ? TRANSPORT_ACTION_TO_SHIPYARD : WARSHIP_ACTION_TO_SHIPYARD;
    // The starting tile is kept as the source, since the destination fields are about to be
    // overwritten.
    f.source_x = f.tile_x;
    f.source_y = f.tile_y;
    // An arrival or failure marker from the last move would be read as the outcome of the new
    // trip, so a real heading is put back.
    f.direction = f.previous_direction;
    f.destination_building = static_cast<int16_t>(shipyard);
    // Must be read before the saved search tile is restored below.
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    figure_route_free(ship_id);
    search_result_tile = kept;
}

// False means the ship is dying, the yard has no valid queue, or the queue did not take the ship.
bool ship_join_repair_queue(int32_t ship_id, int32_t shipyard_id)
{
    const Figure &f = *figure_get(ship_id);
    const Building &b = building_get(shipyard_id);
    if (f.action_state == FIGURE_ACTION_DYING || b.repair_queue < 1 || b.repair_queue > REPAIR_QUEUE_COUNT)
        return false;
    return repair_queue_push(&repair_queues[b.repair_queue - 1], ship_id) != 0;
}

// Finds the queue through destination_building, so it has to be called before the ship is given
// another destination.
bool ship_leave_repair_queue(int32_t ship_id)
{
    const Figure &f = *figure_get(ship_id);
    const Building &b = building_get(f.destination_building);
    // Every one of the ten queues counts: a ship left behind in the last one would be repaired after
    // its id went to another figure.
    if (b.repair_queue < 1 || b.repair_queue > REPAIR_QUEUE_COUNT)
        return false;
    return repair_queue_remove(&repair_queues[b.repair_queue - 1], ship_id);
}

void ship_repair_trip_step(int32_t ship_id)
{
    Figure &f = *figure_get(ship_id);
    const bool transport = f.type == FIG_TRANSPORT;
    // A transport travels at its plain speed. A warship uses ship_move without fatigue, so it
    // sprints if rowing but still sits out a rest already begun.
    if (transport)
        figure_move_by_speed(ship_id, figure_speed_class(f.type));
    else
        ship_move(ship_id, false);
    switch (f.direction) {
    case FIGURE_DIRECTION_ARRIVED: {
        f.wait_ticks = 0;
        const int32_t chosen = f.destination_building;
        // The queues may have changed during the trip. With ships waiting here and a better yard
        // elsewhere the ship sails on; if the chosen queue is empty it stays.
        const int32_t now = ship_find_repair_shipyard(ship_id);
        if (shipyard_repair_queue_load(chosen) >= 1 && now && now != chosen) {
            ship_send_to_shipyard(ship_id);
            return;
        }
        ship_join_repair_queue(ship_id, chosen);
        f.action_state = SHIP_ACTION_AWAITING_REPAIR;
        return;
    }
    // Dropping the route lets the next move look for a new way round the obstacle, with the
    // destination unchanged.
    case FIGURE_DIRECTION_BLOCKED:
        figure_route_free(ship_id);
        return;
    case FIGURE_DIRECTION_NO_ROUTE:
        figure_route_free(ship_id);
        // A warship that cannot reach the yard is lost, while a transport keeps its trip state.
        if (!transport)
            f.action_state = FIGURE_ACTION_DYING;
        return;
    default:
        return;
    }
}

// Returns true only when the hull is used up and the ship has just been set to dying. A damaged
// ship may be sent for repair, but the result is still false.
bool ship_damage_check(int32_t ship_id)
{
    Figure &f = *figure_get(ship_id);
    if (f.damage_capacity <= 0) {
        f.action_state = FIGURE_ACTION_DYING;
        return true;
    }
    const int32_t percent = calc_percentage(f.damage_capacity, f.damage_capacity_max);
    const uint8_t trip = f.type == FIG_TRANSPORT ? TRANSPORT_ACTION_TO_SHIPYARD : WARSHIP_ACTION_TO_SHIPYARD;
    // Ships already on the trip, waiting at the yard or dying are left out, as a new order would
    // reset a trip under way. A hull whose percentage comes out as 0 is not sent either.
    if (percent >= 1 && percent <= SHIP_REPAIR_PERCENT && f.action_state != FIGURE_ACTION_DYING &&
        f.action_state != trip && f.action_state != SHIP_ACTION_AWAITING_REPAIR)
        ship_send_to_shipyard(ship_id);
    return false;
}

void ship_sink_tick(int32_t ship_id)
{
    figure_corpse_tick(ship_id);
}

void transport_sink_tick(int32_t ship_id)
{
    figure_corpse_tick(ship_id);
    Figure &f = *figure_get(ship_id);
    // The loss of the troops is settled at a single count of the sinking, not again on every tick.
    if (f.wait_ticks != 2)
        return;
    if (f.type == FIG_TRANSPORT && f.troops_aboard) {
        Formation *legion = formation_get(f.carried_formation);
        // The legion must let go of the ship, whose figure slot can later go to another figure.
        legion->transport_figure = 0;
        // The member list ends at its first 0 or after 16 entries. Each id is checked before it is
        // used as an index.
        for (int32_t i = 0; i < FORMATION_MEMBERS && legion->members[i]; i++)
            if (figure_id_ok(legion->members[i]))
                figure_array[legion->members[i]].state = FIGURE_STATE_DEAD;
    }
    // Comes after the deaths so that the formations no longer count the drowned soldiers.
    formations_recount_members();
}

int32_t boat_sinking_image(int32_t sinking_group, int32_t wait_ticks)
{
    // The sinking shows one image for three ticks: count 7 gives image 2. A negative count shows
    // the first.
    if (wait_ticks < SINKING_TICKS)
        return sprite_group_first_image(sinking_group) + std::max(wait_ticks, 0) / 3;
    // From here the drowning images advance by one each tick, and the last one stays once they run
    // out.
    return sprite_group_first_image(DROWNING_GROUP) +
           std::min<int32_t>(wait_ticks - SINKING_TICKS, DROWNING_FRAMES_MAX);
}

void ship_advance_frame(int32_t ship_id)
{
    Figure &f = *figure_get(ship_id);
    // Twelve counts at three per image, as ship_update_image divides them, make a cycle of four
    // images.
    if (++f.anim_frame >= ANIM_FRAMES)
        f.anim_frame = 0;
}

void ship_update_image(int32_t ship_id, int32_t sinking_group, int32_t moving_group, int32_t standing_group,
                       bool moving)
{
    Figure &f = *figure_get(ship_id);
    // Dying comes before moving, so a ship sunk under way shows its sinking images, which do not
    // depend on the direction.
    const int32_t r = figure_view_direction(f.direction, f.previous_direction);
    if (f.action_state == FIGURE_ACTION_DYING)
        f.image_id = boat_sinking_image(sinking_group, f.wait_ticks);
    else if (moving)
        f.image_id = sprite_group_first_image(moving_group) + (f.anim_frame / 3) * 8 + r;
    else
        f.image_id = sprite_group_first_image(standing_group) + r;
}
