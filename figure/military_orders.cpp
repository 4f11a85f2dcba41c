// Orders given on the city map: a click on a legion or ship selects it and enters its order mode, the next
// click gives the order at the tile under the cursor.

#include "figure/military_orders.h"

#include "figure/figure_action.h"
#include "figure/figure_queries.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/map_directions.h"
#include "map/water_routes.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/settings_record.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"

#include <cstdlib>

// Turns clicks on the city map into orders. A select function finds a legion or ship at the
// cursor, keeps its id in the variables below and switches to the matching order screen; the order
// functions read that id back, so a selection has to come first. Legion orders are passed on to
// the formation order calls, while ship orders are written straight into the ship's figure record
// as action, sub-state and destination. What a click means to a ship depends on its action_state
// at that moment. The armed flags go up at selection and down when an order completes the mode.
int32_t selected_legion;
int32_t transport_order_ship;
int32_t transport_order_armed;
int32_t warship_order_ship;
int32_t warship_order_armed;

namespace
{

constexpr uint8_t SCREEN_CITY_VIEW = 1;
constexpr uint8_t SCREEN_LEGION_ORDERS = 30;
constexpr uint8_t SCREEN_TRANSPORT_ORDERS = 31;
constexpr uint8_t SCREEN_WARSHIP_ORDERS = 32;

constexpr int32_t CURSOR_RESOURCE_LANDING = 145;
constexpr int32_t CURSOR_RESOURCE_PICK_UP = 146;
constexpr int32_t ORDER_RETURN_SHIP_ACTION = 14;

// Ship actions of the order modes.
constexpr uint8_t SHIP_IN_PORT = 8;
constexpr uint8_t SHIP_SAILING = 9;
constexpr uint8_t SHIP_GUARDING = 10;
constexpr uint8_t SHIP_PICK_UP = 12;
constexpr uint8_t SHIP_LAND_TROOPS = 13;
constexpr uint8_t SHIP_PATROLLING = 23;
constexpr uint8_t SHIP_ATTACK = 24;

// The eight neighbours in direction order 0..7: north, north-east, east, south-east, south, south-west,
// west, north-west.
constexpr int32_t NEIGHBOUR_STEPS[8] = {-228, -227, 1, 229, 228, 227, -1, -229};

// Sets the redraw request together with the id, so that callers need not ask for the new screen to
// be drawn.
void change_screen(uint8_t id)
{
    current_screen_id = id;
    screen_redraw_request = 1;
}

// An offset outside the grid answers false instead of reading past the array. With several bits
// asked for, one match is enough.
bool terrain_at(int32_t offset, uint32_t bits)
{
    return offset >= 0 && offset < MAP_GRID_CELLS && (terrain_grid[offset] & bits) != 0;
}

// The first ship of the type on the tile, then on its eight neighbours, that accept() takes.
template <typename Accept> int32_t ship_at_or_around(int32_t grid_offset, int32_t type, Accept accept)
{
    // Follows the chain of figures on one tile from figure_grid through next_on_tile; an id of 0
    // or one outside the figure table ends it. The offset is checked here because a neighbour of a
    // tile in the first or last grid row can lie outside the grid.
    const auto on_tile = [&](int32_t offset) {
        if (offset < 0 || offset >= MAP_GRID_CELLS)
            return 0;
        for (int32_t id = figure_grid[offset]; id > 0 && id < MAX_FIGURES; id = figure_array[id].next_on_tile)
            if (figure_array[id].type == type && accept(figure_array[id]))
                return id;
        return 0;
    };
    // The clicked tile goes first, so a ship right under the cursor wins over one beside it.
    if (const int32_t id = on_tile(grid_offset))
        return id;
    for (int32_t step : NEIGHBOUR_STEPS)
        if (const int32_t id = on_tile(grid_offset + step))
            return id;
    return 0;
}

// The line runs from the ship's present tile towards the target, so a click on land still gives
// the ship a water tile to make for.
void farthest_water(const Figure &ship, int32_t tx, int32_t ty, int32_t *x, int32_t *y)
{
    route_farthest_water_tile_on_line(ship.tile_x, ship.tile_y, tx, ty, x, y);
}

// The route the ship holds belongs to its old destination, so it is given up whenever the
// destination changes.
void sail_to(int32_t id, Figure &ship, int32_t x, int32_t y)
{
    ship.destination_x = static_cast<int16_t>(x);
    ship.destination_y = static_cast<int16_t>(y);
    figure_route_free(id);
}

// The legion order modes share their checks; false when the click does nothing more.
bool legion_order_possible(Formation **legion, int32_t *tile)
{
    // A click while paused is dropped and the order screen stays, whereas a click off the map ends
    // the order mode. A legion with distant_battle at 0 or above takes no order, and the screen is
    // left alone. Callers may use the two out values after a true answer.
    if (settings_record.paused)
        return false;
    *tile = map_tile_under_cursor();
    if (*tile == 0) {
        change_screen(SCREEN_CITY_VIEW);
        return false;
    }
    *legion = formation_get(selected_legion);
    return (*legion)->distant_battle < 0;
}

void tile_xy(int32_t grid_offset, int32_t *x, int32_t *y)
{
    // Grid offsets count from the start of the whole grid, so the offset of the map's first tile
    // comes off before the split. With 228 tiles to a grid row, a difference of 457 gives x = 1
    // and y = 2.
    const int32_t local = grid_offset - map_view_record.map_first_tile;
    *x = local % MAP_GRID_SIZE;
    *y = local / MAP_GRID_SIZE;
}

// The tile a selecting click names: none while a building type is chosen or off the map.
int32_t selection_tile()
{
    return construction_type != 0 ? 0 : map_tile_under_cursor();
}

// Selects the ship of the type at or around the clicked tile (a warship only when it is not away at a
// distant battle) and arms its order mode.
int32_t select_ship(int32_t type, int32_t *ship, int32_t *armed, uint8_t screen)
{
    const int32_t tile = selection_tile();
    if (tile == 0)
        return 0;
    // The filter tests order_target for warships alone; a transport is accepted whatever that
    // field holds.
    const int32_t id = ship_at_or_around(
        tile, type, [type](const Figure &f) { return type != FIG_WARSHIP || f.order_target < 0; });
    if (!id)
        return 0;
    *ship = id;
    *armed = 1;
    change_screen(screen);
    return 1;
}

} // namespace

int32_t military_select_legion_at_cursor()
{
    const int32_t tile = selection_tile();
    if (tile == 0)
        return 0;
    const int32_t id = figure_tile_find_legion(tile);
    if (id <= 0)
        return 0;
    const Formation &legion = *formation_get(id);
    // A legion at a distant battle or with a member aboard a ship cannot be selected. Returning
    // here leaves the earlier selection and the screen as they were.
    if (legion.distant_battle >= 0 || formation_has_member_aboard(legion))
        return 0;
    selected_legion = id;
    change_screen(SCREEN_LEGION_ORDERS);
    return 1;
}

int32_t military_select_warship_at_cursor()
{
    return select_ship(FIG_WARSHIP, &warship_order_ship, &warship_order_armed, SCREEN_WARSHIP_ORDERS);
}

int32_t military_select_transport_at_cursor()
{
    return select_ship(FIG_TRANSPORT, &transport_order_ship, &transport_order_armed, SCREEN_TRANSPORT_ORDERS);
}

void military_order_legion_at_cursor()
{
    Formation *legion = nullptr;
    int32_t tile = 0;
    if (!legion_order_possible(&legion, &tile))
        return;
    const int32_t id = selected_legion;
    int32_t x, y;
    tile_xy(tile, &x, &y);
    // The legion's own fort is tested before enemies, so a click on it means a return even when an
    // enemy stands on that tile.
    if (building_fort_formation_at(tile) == id) {
        formation_order_return_to_fort(id, ORDER_RETURN_SHIP_ACTION);
    } else if (const int32_t enemy = figure_find_enemy_on_tile(tile)) {
        const Figure &e = *figure_get(enemy);
        const bool ship = e.type == FIG_ENEMY_WARSHIP || e.type == FIG_ENEMY_TRANSPORT ||
                          e.type == FIG_EGYPT_WARSHIP || e.type == FIG_EGYPT_TRANSPORT;
        // An attack on a ship is ordered with -1 in place of a formation number; other enemies are
        // named by their formation.
        formation_order_attack(x, y, id, ship ? -1 : e.formation);
    } else {
        formation_order_move(x, y, id, 0);
    }
    change_screen(SCREEN_CITY_VIEW);
}

// Differs from military_order_legion_at_cursor in that enemies on the tile are not looked for: a
// tile other than the legion's own fort gives a move through formation_order_move_layout_reset.
void military_order_legion_other_at_cursor()
{
    Formation *legion = nullptr;
    int32_t tile = 0;
    if (!legion_order_possible(&legion, &tile))
        return;
    const int32_t id = selected_legion;
    int32_t x, y;
    tile_xy(tile, &x, &y);
    if (building_fort_formation_at(tile) == id)
        formation_order_return_to_fort(id, ORDER_RETURN_SHIP_ACTION);
    else
        formation_order_move_layout_reset(x, y, id);
    change_screen(SCREEN_CITY_VIEW);
}

void military_order_warship_at_cursor()
{
    const int32_t id = warship_order_ship;
    Figure &ship = *figure_get(id);
    const int32_t tile = map_tile_under_cursor();
    if (id < 1 || ship.order_target >= 0 || ship.action_state == SHIP_IN_PORT || tile == 0) {
        change_screen(SCREEN_CITY_VIEW);
        return;
    }
    if (const int32_t enemy = figure_find_enemy_on_tile(tile)) {
        // The present action must be saved before the next line overwrites it, or saved_action
        // would hold SHIP_ATTACK itself.
        ship.saved_action = ship.action_state;
        ship.action_state = SHIP_ATTACK;
        ship.sub_state = 16;
        ship.target_figure = static_cast<int16_t>(enemy);
        warship_order_armed = 0;
        change_screen(SCREEN_CITY_VIEW);
        return;
    }
    int32_t cx, cy, x, y;
    tile_xy(tile, &cx, &cy);
    switch (ship.action_state) {
    // A sailing ship gets a new destination but the order mode stays open, so the next click can
    // redirect it.
    case SHIP_SAILING:
        farthest_water(ship, cx, cy, &x, &y);
        sail_to(id, ship, x, y);
        break;
    case SHIP_GUARDING:
    case 11:
    case SHIP_PICK_UP:
    case SHIP_LAND_TROOPS:
    case 20:
    case SHIP_PATROLLING:
        farthest_water(ship, cx, cy, &x, &y);
        sail_to(id, ship, x, y);
        // The guard point is the water tile the ship will reach, not the clicked tile, which may
        // be land.
        ship.guard_x = static_cast<int16_t>(x);
        ship.guard_y = static_cast<int16_t>(y);
        // Patrolling and the remaining actions of this group leave the order mode open; guarding
        // closes it after one click.
        if (ship.action_state == SHIP_PATROLLING) {
            ship.sub_state = 22;
        } else if (ship.action_state == SHIP_GUARDING) {
            ship.sub_state = 16;
            warship_order_armed = 0;
            change_screen(SCREEN_CITY_VIEW);
        }
        break;
    default:
        break;
    }
}

void military_order_transport_at_cursor()
{
    if (settings_record.paused)
        return;
    const int32_t id = transport_order_ship;
    Figure &ship = *figure_get(id);
    const int32_t tile = map_tile_under_cursor();
    if (id < 1 || ship.action_state == SHIP_IN_PORT || tile == 0) {
        change_screen(SCREEN_CITY_VIEW);
        return;
    }
    // The cursor shown at the click can change the ship's action before the switch below reads it.
    // Any cursor other than the two named ones leaves the action as it is. The range test protects
    // the table lookup.
    if (transport_order_armed && cursor_current >= 0 && cursor_current < CURSOR_COUNT) {
        const int32_t resource = cursor_resource_table[cursor_current];
        if (resource == CURSOR_RESOURCE_PICK_UP)
            ship.action_state = SHIP_PICK_UP;
        else if (resource == CURSOR_RESOURCE_LANDING)
            ship.action_state = SHIP_LAND_TROOPS;
    }
    int32_t cx, cy, x, y;
    tile_xy(tile, &cx, &cy);
    const auto done = [] {
        transport_order_armed = 0;
        change_screen(SCREEN_CITY_VIEW);
    };
    switch (ship.action_state) {
    case SHIP_SAILING:
    case 11:
    case 20:
        farthest_water(ship, cx, cy, &x, &y);
        sail_to(id, ship, x, y);
        break;
    case SHIP_GUARDING:
        farthest_water(ship, cx, cy, &x, &y);
        sail_to(id, ship, x, y);
        // The heading is taken towards the water tile the ship is sent to, not towards the clicked
        // tile.
        ship.direction = static_cast<uint8_t>(direction_8way_by_slope(ship.tile_x, ship.tile_y, x, y));
        ship.sub_state = 9;
        done();
        break;
    case SHIP_PICK_UP: {
        int32_t wx, wy;
        farthest_water(ship, cx, cy, &wx, &wy);
        const int32_t legion = figure_tile_find_legion(tile);
        // Without a legion on the clicked tile the ship still sails to the water tile, and
        // carried_formation keeps its old value.
        if (legion <= 0) {
            sail_to(id, ship, wx, wy);
        } else {
            int32_t lx, ly;
            // The legion's line starts at the clicked tile and runs towards the ship's water tile,
            // so both are sent to meet along the same line, the legion on land and the ship on
            // water.
            route_farthest_land_tile_on_line(cx, cy, wx, wy, &lx, &ly);
            // The legion is ordered first, and the ship is bound to it and sent off only if that
            // move is accepted. A refusal sets the ship's action to SHIP_IN_PORT and gives it no
            // new destination.
            if (!formation_order_move(lx, ly, legion, 0)) {
                ship.action_state = SHIP_IN_PORT;
            } else {
                ship.carried_formation = static_cast<uint8_t>(legion);
                sail_to(id, ship, wx, wy);
            }
        }
        done();
        break;
    }
    case SHIP_LAND_TROOPS:
        // With no troops aboard the click has no destination to set, and the order screen stays
        // open.
        if (!ship.troops_aboard)
            break;
        // Troops cannot be put down on water, so such a click sends the ship nowhere.
        if (terrain_at(tile, TERRAIN_WATER)) {
            change_screen(SCREEN_CITY_VIEW);
            break;
        }
        farthest_water(ship, cx, cy, &x, &y);
        sail_to(id, ship, x, y);
        // Two places are kept: the destination is the water tile for the ship, the formation spot
        // the clicked tile.
        ship.formation_spot_x = static_cast<int16_t>(cx);
        ship.formation_spot_y = static_cast<int16_t>(cy);
        done();
        break;
    default:
        break;
    }
}

bool transport_ship_has_troops(int32_t figure_id)
{
    return figure_get(figure_id)->troops_aboard != 0;
}
