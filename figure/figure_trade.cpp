// Traders on the map: the caravan that walks to storage yards and trades there load by load, the trade
// ship that berths at a dock, and the dockers who carry the ship's loads to and from the storage yards.
#include "figure/figure_trade.h"

#include "figure/figure_action.h"
#include "figure/figure_cart.h"
#include "figure/figure_combat.h"
#include "figure/figure_ferry.h"
#include "figure/figure_handlers.h"
#include "figure/figure_movement.h"
#include "figure/figure_route.h"
#include "figure/figure_ship.h"
#include "figure/figure_store.h"
#include "figure/figure_walker_images.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "scenario/trade.h"
#include "sim/city_message.h"
#include "sim/city_records.h"
#include "sim/storage_yard.h"

// Moves trade figures one tick at a time: a handler takes the record named by current_figure_id,
// runs the step for its action_state and then sets the image. Steps that look for a yard or dock
// leave the target in the shared search_result_tile, which must be copied into the figure before
// another search runs. A ship and its dockers work together through the dock's building record:
// boat_id names the ship, dock_hold the docker at the crane, and walker_ids the dockers the ship
// watches to learn whether work is still going on. docker_take_import and docker_fetch_export
// change the current figure, so they belong inside that docker's own turn.
int32_t trade_ship_unreachable_reports;

namespace
{

// Values of Figure.action_state. The three kinds of figure reuse the same numbers from 8 up, so a
// value means something only together with the figure's type.
constexpr uint8_t CARAVAN_CHOOSING = 8;
constexpr uint8_t CARAVAN_TO_YARD = 9;
constexpr uint8_t CARAVAN_TRADING = 10;
constexpr uint8_t CARAVAN_LEAVING = 11;

constexpr uint8_t SHIP_ARRIVING = 8;
constexpr uint8_t SHIP_TO_DOCK = 9;
constexpr uint8_t SHIP_DOCKED = 10;
constexpr uint8_t SHIP_TO_WAIT = 11;
constexpr uint8_t SHIP_WAITING = 12;
constexpr uint8_t SHIP_LEAVING = 13;

// figure_dest_dock_activity tests these values as plain numbers, so renumbering them means
// changing its cases as well.
constexpr uint8_t DOCKER_IDLE = 8;
constexpr uint8_t DOCKER_UNLOADING = 9;
constexpr uint8_t DOCKER_LOADING = 10;
constexpr uint8_t DOCKER_IMPORT_TO_YARD = 11;
constexpr uint8_t DOCKER_TO_YARD_FOR_EXPORT = 12;
constexpr uint8_t DOCKER_EXPORT_TO_DOCK = 13;
constexpr uint8_t DOCKER_BACK_TO_DOCK = 14;
constexpr uint8_t DOCKER_AT_YARD_IMPORT = 15;
constexpr uint8_t DOCKER_AT_YARD_EXPORT = 16;

constexpr int32_t ANIM_FRAMES = 12;
// Most waits here raise the counter first and go on only when it exceeds the limit, so a limit of
// 100 acts on the 101st tick. CARAVAN_ENTRY_TICKS and DOCKER_LOAD_TICKS are compared the other way
// and act on reaching the number itself.
constexpr int16_t FERRY_CHECK_TICKS = 100;
constexpr int16_t CARAVAN_ENTRY_TICKS = 21;
constexpr int16_t CARAVAN_TRADE_TICKS = 10;
constexpr int16_t SHIP_ARRIVAL_TICKS = 20;
constexpr int16_t SHIP_WAIT_TICKS = 40;
constexpr uint8_t SHIP_IDLE_CHECKS = 10;
constexpr int16_t DOCKER_UNLOAD_TICKS = 79;
constexpr int16_t DOCKER_LOAD_TICKS = 20;
constexpr int16_t DOCKER_YARD_TICKS = 10;
constexpr uint8_t DOCK_ACTIVITY_BUSY = 120;
constexpr int32_t DOCKER_LOADS = 4;
constexpr int32_t SHIP_LOADS_MAX = 12;
constexpr int32_t MESSAGE_DOCK_UNREACHABLE = 114;
constexpr int32_t DOCK_SLOTS = 10;
constexpr int32_t BUILD_DOCK2 = 192; // the second dock type

// Frame 11 is followed by 0, so the result stays within 0..11 and can index a group laid out as 12
// frames of 8 directions.
uint8_t next_frame(uint8_t frame)
{
    return static_cast<uint8_t>(frame + 1 >= ANIM_FRAMES ? 0 : frame + 1);
}

bool is_dock(int32_t type)
{
    return type == BUILD_DOCK || type == BUILD_DOCK2;
}

bool is_yard(int32_t type)
{
    return type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE2;
}

// Null for id 0, an id outside the array or a building not in use, so callers can pass a stored id
// that may have gone stale. The type is not checked: an id can by now name another kind of
// building, which is why callers test is_dock or is_yard too.
Building *building_in_use(int32_t id)
{
    if (id <= 0 || id >= MAX_BUILDINGS || g_buildings[id].state != BUILDING_STATE_IN_USE)
        return nullptr;
    return &g_buildings[id];
}

// The same filter for figures: null unless the id is within range and the figure is alive. The
// type is left to the caller, since a stored id may name some other figure.
const Figure *alive(int32_t id)
{
    const Figure *f = id > 0 && id < MAX_FIGURES ? &figure_array[id] : nullptr;
    return f && f->state == FIGURE_STATE_ALIVE ? f : nullptr;
}

// Reads search_result_tile, so it must follow the search directly. The old route stays in place
// here; callers free it themselves.
void head_to_result(Figure &f, uint8_t action)
{
    f.action_state = action;
    f.destination_x = static_cast<int16_t>(search_result_tile.x);
    f.destination_y = static_cast<int16_t>(search_result_tile.y);
    f.wait_ticks = 0;
}

// Dropping the route matters because it still leads to the old destination. destination_building
// is not touched, so a caller bound for a building sets that itself.
void head_to(int32_t id, Figure &f, uint8_t action, int32_t x, int32_t y)
{
    f.action_state = action;
    f.destination_x = static_cast<int16_t>(x);
    f.destination_y = static_cast<int16_t>(y);
    f.wait_ticks = 0;
    figure_route_free(id);
}

// A moving step; true on arrival. Blocked re-plans; with no route the figure ends when ends_on_no_route.
bool move(int32_t id, Figure &f, bool ends_on_no_route = true)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED)
        return true;
    if (f.direction == FIGURE_DIRECTION_BLOCKED)
        figure_route_free(id);
    else if (f.direction == FIGURE_DIRECTION_NO_ROUTE && ends_on_no_route)
        f.state = FIGURE_STATE_DEAD;
    // False also covers a figure that was just marked dead, so a caller that goes on working with
    // it has to look at its state.
    return false;
}

// Stands still and asks only once every 101 ticks whether the figure is still waiting. When it is
// not, the figure restarts from back_to with a wait of 0 instead of resuming the step it was in
// before the ferry.
void ferry_wait(int32_t id, Figure &f, uint8_t back_to)
{
    f.anim_frame = 0;
    if (++f.wait_ticks > FERRY_CHECK_TICKS) {
        f.wait_ticks = 0;
        if (!figure_is_waiting_for_ferry(id))
            f.action_state = back_to;
    }
}

// ---- caravan ----

void caravan_leave(int32_t id, Figure &f)
{
    const CityRecord &c = city_current();
    head_to(id, f, CARAVAN_LEAVING, c.exit_x, c.exit_y);
}

void caravan_choose(int32_t id, Figure &f)
{
    // The caravan stands at its entry for 20 ticks and chooses on the 21st. A caller that sets the
    // wait to 20 gets a choice on the very next tick.
    if (++f.wait_ticks < CARAVAN_ENTRY_TICKS) {
        f.draw_apart = 1;
        f.anim_frame = 0;
        return;
    }
    const int32_t yard = trader_storage_yard_choose(id, f.tile_x, f.tile_y, f.trade_city, 0);
    if (yard) {
        f.destination_building = static_cast<int16_t>(yard);
        head_to(id, f, CARAVAN_TO_YARD, search_result_tile.x, search_result_tile.y);
    } else {
        caravan_leave(id, f);
    }
    f.anim_frame = 0;
}

// Row of route_traded_amounts for the trader's city, or -1 when the city is unknown. Callers test
// for a negative row before they index with it.
int32_t traded_row(const Figure &f)
{
    const TradeCity *city = trade_city_get(f.trade_city);
    return city ? trade_quota_row(city->route_id) : -1;
}

// Every 11th tick the caravan tries to buy one load from the yard and sell one to it. It stays as
// long as either succeeds; the first round with neither sends it to another yard or off the map.
void caravan_trade(int32_t id, Figure &f)
{
    f.anim_frame = 0;
    if (++f.wait_ticks <= CARAVAN_TRADE_TICKS)
        return;
    f.wait_ticks = 0;
    const int32_t yard = f.destination_building;
    const int32_t row = traded_row(f);
    bool traded = false;
    if (storage_yard_has_load_for_trader(id, current_city_index, yard, f.trade_city)) {
        const int32_t r = storage_yard_sell_to_trader(current_city_index, yard, f.trade_city);
        // A load can pass the check above and the sale still yield 0, so counters change only for
        // a resource really moved. trade_state counts loads the caravan took, load_amount below
        // those it handed over.
        if (r) {
            if (row >= 0)
                route_traded_amounts[row][r]++;
            trader_stats_record_export(id, r);
            f.trade_state++;
            traded = true;
        }
    }
    if (storage_yard_can_take_import(id, current_city_index, yard, f.trade_city)) {
        const int32_t r = storage_yard_buy_from_trader(current_city_index, yard, f.trade_city);
        if (r) {
            if (row >= 0)
                route_traded_amounts[row][r]++;
            trader_stats_record_import(id, r);
            f.load_amount++;
            traded = true;
        }
    }
    if (traded)
        return;
    const int32_t next = trader_storage_yard_choose(id, f.tile_x, f.tile_y, f.trade_city, -1);
    if (next) {
        f.destination_building = static_cast<int16_t>(next);
        head_to(id, f, CARAVAN_TO_YARD, search_result_tile.x, search_result_tile.y);
    } else {
        caravan_leave(id, f);
    }
}

void caravan_image(Figure &f)
{
    if (f.action_state == FIGURE_ACTION_DYING) {
        f.image_id = walker_image(f, GROUP_CARAVAN);
        return;
    }
    // Images lie in blocks of 8 directions per frame: frame 5 with facing 3 is image 5 * 8 + 3 =
    // 43 of the group.
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    f.image_id = sprite_group_first_image(GROUP_CARAVAN) + f.anim_frame * 8 + facing;
}

// ---- trade ship ----

Building *ship_dock(const Figure &f)
{
    Building *dock = building_in_use(f.destination_building);
    return dock && is_dock(dock->type) ? dock : nullptr;
}

void ship_leave(int32_t id, Figure &f)
{
    const ScenarioPoint &p = scenario_record.river_exit_point;
    head_to(id, f, SHIP_LEAVING, p.x, p.y);
}

// The next dock slot after the ship's dock (0 for a dock no longer in the slots), then on to the next dock
// or away.
void ship_next_dock(int32_t id, Figure &f)
{
    // A dock in slot 3 gives slot 4. Slot 9 gives 10, which is past the last slot, and the ship
    // leaves. An index of -1 gives 0, so the round starts again from the first slot.
    const int32_t index = dock_index_of(f.destination_building);
    f.dock_slot = static_cast<uint8_t>(index >= 0 ? index + 1 : 0);
    if (f.dock_slot < DOCK_SLOTS) {
        f.action_state = SHIP_ARRIVING;
        f.wait_ticks = 0;
        figure_route_free(id);
    } else {
        ship_leave(id, f);
    }
}

// On success the ship is bound for the reserved dock and its wait is 0. On failure nothing in the
// figure is changed here, so the caller can still choose between waiting and leaving.
bool ship_try_reserve(int32_t id, Figure &f)
{
    const int32_t dock = dock_reserve_for_ship(id);
    if (!dock)
        return false;
    f.destination_building = static_cast<int16_t>(dock);
    head_to(id, f, SHIP_TO_DOCK, search_result_tile.x, search_result_tile.y);
    return true;
}

// On the 21st tick the ship tries for a berth, then for a place to wait, and leaves only when both
// fail.
void ship_arriving(int32_t id, Figure &f)
{
    if (++f.wait_ticks <= SHIP_ARRIVAL_TICKS)
        return;
    if (!ship_try_reserve(id, f)) {
        if (dock_find_free(id))
            head_to(id, f, SHIP_TO_WAIT, search_result_tile.x, search_result_tile.y);
        else
            ship_leave(id, f);
    }
    f.wait_ticks = 0;
    f.anim_frame = 0;
}

void ship_waiting(int32_t id, Figure &f)
{
    if (++f.wait_ticks <= SHIP_WAIT_TICKS)
        return;
    if (!ship_try_reserve(id, f)) {
        // Of several figures on one tile, only the first in the tile's list counts as being in
        // place. A ship behind it looks for another waiting tile, so two ships sharing a tile do
        // not both move off. The range check comes first because figure_grid is indexed with the
        // offset.
        const bool other_first = f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS &&
                                 figure_grid[f.grid_offset] != 0 && figure_grid[f.grid_offset] != id;
        if (other_first && dock_find_free(id))
            head_to(id, f, SHIP_TO_WAIT, search_result_tile.x, search_result_tile.y);
    }
    f.wait_ticks = 0;
    f.anim_frame = 0;
}

void ship_to_dock(int32_t id, Figure &f)
{
    figure_move_by_speed(id, figure_speed_class(f.type));
    if (f.direction == FIGURE_DIRECTION_ARRIVED) {
        f.action_state = SHIP_DOCKED;
        f.wait_ticks = 0;
    } else if (f.direction == FIGURE_DIRECTION_BLOCKED) {
        figure_route_free(id);
    } else if (f.direction == FIGURE_DIRECTION_NO_ROUTE) {
        f.state = FIGURE_STATE_DEAD;
        // One message stands for a whole run of failing ships: the counter blocks further ones
        // until some ship lies docked, which sets it back to 0.
        if (!trade_ship_unreachable_reports) {
            city_message_post(MESSAGE_DOCK_UNREACHABLE, 0, 0, nullptr);
            trade_ship_unreachable_reports++;
        }
    }
    // The dock may vanish during the voyage, or on the tick of arrival, when this replaces the
    // docked state set above. The test for being alive keeps a ship that just ended from being
    // sent on.
    if (f.state == FIGURE_STATE_ALIVE && !ship_dock(f))
        ship_next_dock(id, f);
}

void ship_docked(int32_t id, Figure &f)
{
    // Fetched before the ship may be sent on, because the branches below still have to clean up
    // this dock.
    Building *dock = ship_dock(f);
    if (trade_ship_lost_dock(id)) {
        f.idle_checks = 0;
        ship_next_dock(id, f);
        // A lost dock may already be registered to another ship, so the entry is cleared only when
        // it still names this one.
        if (f.action_state == SHIP_LEAVING && dock && dock->boat_id == id)
            dock->boat_id = 0;
    } else if (trade_ship_done_at_dock(id)) {
        // A hold left by a docker of this visit would keep the next ship's dockers waiting until
        // one of them found it stale.
        if (dock) {
            dock->dock_hold = 0;
            dock->dock_activity = 0;
        }
        f.idle_checks = 0;
        ship_next_dock(id, f);
    }
    // Only a ship that stays is turned to its berth; one sent on above has another action by now.
    // Variants 0, 1 and 2 give directions 2, 4 and 6, and anything from 3 up gives 0.
    if (f.action_state == SHIP_DOCKED && dock) {
        static constexpr uint8_t facing[4] = {2, 4, 6, 0};
        f.direction = facing[dock->variant < 3 ? dock->variant : 3];
    }
    f.anim_frame = 0;
    trade_ship_unreachable_reports = 0;
}

void ship_image(Figure &f)
{
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    switch (f.action_state) {
    case FIGURE_ACTION_DYING:
        // The wreck's wait_ticks drives the animation: ticks 0..32 show images 0..10, three ticks
        // each. Sinking then starts at image 0 on tick 33 and reaches image 22 on tick 55, where
        // it stays.
        f.image_id = f.wait_ticks < 33 ? sprite_group_first_image(GROUP_SHIP_DYING) + f.wait_ticks / 3
                                       : sprite_group_first_image(GROUP_SHIP_SINKING) +
                                             std::min<int32_t>(f.wait_ticks - 33, 22);
        return;
    case SHIP_TO_DOCK:
    case SHIP_TO_WAIT:
    case SHIP_LEAVING:
        // The 12 animation steps cover 4 sailing frames of three ticks each: step 7 with facing 2
        // is image 2 * 8 + 2 = 18.
        f.image_id = sprite_group_first_image(GROUP_SHIP_MOVING) + (f.anim_frame / 3) * 8 + facing;
        return;
    default:
        f.image_id = sprite_group_first_image(GROUP_SHIP_STILL) + facing;
        return;
    }
}

// ---- docker ----

// The ship registered at the dock when it lies docked, else nullptr.
Figure *docked_ship(const Building &dock)
{
    // boat_id is checked before it is used as an index. The type test catches an id that now
    // belongs to another figure, and the action test keeps dockers from serving a ship that is
    // still on its way or has already been sent on.
    if (dock.boat_id <= 0 || dock.boat_id >= MAX_FIGURES)
        return nullptr;
    Figure &ship = figure_array[dock.boat_id];
    return ship.state == FIGURE_STATE_ALIVE && ship.type == FIG_JUNK && ship.action_state == SHIP_DOCKED
               ? &ship
               : nullptr;
}

bool docker_holds_hold(const Building &dock, int32_t id)
{
    return dock.dock_hold == id;
}

// A docker that does not hold the crane clears it when its holder no longer works it.
void docker_release_stale_hold(Building &dock)
{
    const Figure *holder = alive(dock.dock_hold);
    if (!holder || (holder->action_state != DOCKER_UNLOADING && holder->action_state != DOCKER_LOADING))
        dock.dock_hold = 0;
}

void docker_back(int32_t id, Figure &f)
{
    // source_x and source_y hold the dock's access tile, stored when the job was given, so the way
    // back needs no search.
    head_to(id, f, DOCKER_BACK_TO_DOCK, f.source_x, f.source_y);
}

void docker_unloading(int32_t id, Figure &f, Building &dock)
{
    f.anim_frame = 0;
    // Only one docker at a time unloads. Taking the crane restarts the count, so the job lasts 80
    // ticks from that tick on, however long the docker stood waiting.
    if (!dock.dock_hold) {
        dock.dock_hold = static_cast<int16_t>(id);
        f.wait_ticks = 0;
    }
    if (!docker_holds_hold(dock, id)) {
        // The crane freed here is not taken until a later tick, by whichever docker of the dock
        // runs first.
        docker_release_stale_hold(dock);
        return;
    }
    dock.dock_activity = DOCK_ACTIVITY_BUSY;
    // The load, resource and yard were settled in docker_take_import, so only the action changes
    // and the docker sets off. The crane is given up at once for the next docker.
    if (++f.wait_ticks > DOCKER_UNLOAD_TICKS) {
        f.action_state = DOCKER_IMPORT_TO_YARD;
        f.wait_ticks = 0;
        cart_set_cart_image(id);
        dock.dock_hold = 0;
    }
}

void docker_loading(int32_t id, Figure &f, Building &dock)
{
    // Loading does not depend on the crane but is quicker with it: 2 per tick reaches 20 in 10
    // ticks, while 1 per tick needs 20. Taking the crane resets the count to 0.
    if (!dock.dock_hold) {
        dock.dock_hold = static_cast<int16_t>(id);
        f.wait_ticks = 0;
    }
    if (docker_holds_hold(dock, id)) {
        dock.dock_activity = DOCK_ACTIVITY_BUSY;
        f.wait_ticks = static_cast<int16_t>(f.wait_ticks + 2);
    } else {
        docker_release_stale_hold(dock);
        f.wait_ticks++;
    }
    // The crane is not handed back here. The next docker that wants it finds its holder neither
    // loading nor unloading and clears it.
    if (f.wait_ticks >= DOCKER_LOAD_TICKS) {
        f.action_state = DOCKER_IDLE;
        f.wait_ticks = 0;
    }
}

void docker_at_yard_import(int32_t id, Figure &f, Building &dock)
{
    if (++f.wait_ticks <= DOCKER_YARD_TICKS)
        return;
    // The ship need not lie docked any more, only be alive and a trade ship. Otherwise ship and
    // city are passed on as 0.
    const Figure *ship_named = alive(dock.boat_id);
    const int32_t ship = ship_named && ship_named->type == FIG_JUNK ? dock.boat_id : 0;
    const int32_t t = ship ? ship_named->trade_city : 0;
    const Building *yard = building_in_use(f.destination_building);
    const int32_t carried = f.load_amount;
    // A yard that takes nothing has the trade code put the loads back aboard; a yard that is gone never
    // sees them. Either way the docker takes the goods back to its dock, where they are lost.
    const bool delivered = yard && is_yard(yard->type) &&
                           trader_deliver_imports(f.destination_building, f.resource, t, ship, carried);
    if (delivered) {
        f.resource = 0;
        f.load_amount = 0;
    }
    // Must come before docker_fetch_export: a new export job overwrites action and destination,
    // and when there is none, the way back set here stands. A docker still carrying its load skips
    // the fetch, which would replace its resource.
    docker_back(id, f);
    if (delivered)
        docker_fetch_export(f.home_building);
    f.anim_frame = 0;
}

void docker_at_yard_export(int32_t id, Figure &f, Building &dock)
{
    if (++f.wait_ticks <= DOCKER_YARD_TICKS)
        return;
    const int32_t yard = f.destination_building;
    // Sets the way to the dock first, since both good outcomes build on it. With goods collected
    // only the action changes and the route home is kept; without, docker_fetch_export may send
    // the docker straight to another yard, or else it walks back.
    docker_back(id, f);
    const Figure *ship_named = alive(dock.boat_id);
    const int32_t ship = ship_named && ship_named->type == FIG_JUNK ? dock.boat_id : 0;
    const int32_t t = ship ? ship_named->trade_city : 0;
    if (trader_collect_exports(yard, f.resource, t, ship)) {
        f.action_state = DOCKER_EXPORT_TO_DOCK;
    } else {
        docker_fetch_export(f.home_building);
    }
    f.anim_frame = 0;
}

void docker_run(int32_t id, Figure &f, Building &dock)
{
    switch (f.action_state) {
    case DOCKER_IDLE:
        // Whatever the docker still carried is gone from here on. Imports are tried first, exports
        // only when there is nothing to unload.
        f.resource = 0;
        f.load_amount = 0;
        if (!docker_take_import(f.home_building))
            docker_fetch_export(f.home_building);
        f.anim_frame = 0;
        // A docker that found no job and does not stand on a road is ended. The offset is checked
        // before terrain_grid is indexed with it.
        if (f.action_state == DOCKER_IDLE && f.grid_offset >= 0 && f.grid_offset < MAP_GRID_CELLS &&
            !(terrain_grid[f.grid_offset] & TERRAIN_ROAD))
            f.state = FIGURE_STATE_DEAD;
        break;
    case DOCKER_UNLOADING:
        docker_unloading(id, f, dock);
        break;
    case DOCKER_IMPORT_TO_YARD:
    case DOCKER_TO_YARD_FOR_EXPORT:
        cart_set_cart_image(id);
        if (move(id, f)) {
            f.action_state =
                f.action_state == DOCKER_IMPORT_TO_YARD ? DOCKER_AT_YARD_IMPORT : DOCKER_AT_YARD_EXPORT;
            f.wait_ticks = 0;
        }
        // Checked after the step, so a docker whose yard is gone ends even on the tick it arrives.
        if (!building_in_use(f.destination_building))
            f.state = FIGURE_STATE_DEAD;
        break;
    case DOCKER_AT_YARD_IMPORT:
        cart_set_cart_image(id);
        docker_at_yard_import(id, f, dock);
        break;
    case DOCKER_AT_YARD_EXPORT:
        cart_set_cart_image(id);
        docker_at_yard_export(id, f, dock);
        break;
    case DOCKER_EXPORT_TO_DOCK:
        cart_set_cart_image(id);
        if (move(id, f)) {
            f.action_state = DOCKER_LOADING;
            f.wait_ticks = 0;
        }
        if (!building_in_use(f.destination_building))
            f.state = FIGURE_STATE_DEAD;
        break;
    case DOCKER_BACK_TO_DOCK:
        cart_set_cart_image(id);
        if (move(id, f)) {
            f.action_state = DOCKER_IDLE;
            f.wait_ticks = 0;
        }
        break;
    case DOCKER_LOADING:
        cart_set_cart_image(id);
        docker_loading(id, f, dock);
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        cart_set_cart_image(id);
        // The docker restarts as idle, and the idle step drops any load it had when it began to
        // queue.
        ferry_wait(id, f, DOCKER_IDLE);
        break;
    case FIGURE_ACTION_ON_FERRY:
        f.cart_image_id = 0;
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = DOCKER_IDLE;
        break;
    }
}

void docker_image(int32_t id, Figure &f)
{
    if (f.action_state == FIGURE_ACTION_DYING) {
        f.image_id = walker_image(f, GROUP_DOCKER);
        f.cart_image_id = 0;
        return;
    }
    // docker_action clears the cart image each tick and only the steps that show the docker set it
    // again. So one that is idle, waiting for the crane or on a ferry gets image 0.
    if (!f.cart_image_id) {
        f.image_id = 0;
        return;
    }
    const int32_t facing = figure_view_direction(f.direction, f.previous_direction);
    f.image_id = sprite_group_first_image(GROUP_DOCKER) + f.anim_frame * 8 + facing;
    (void)id;
    cart_place_image(f, facing);
}

} // namespace

void caravan_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    // Cleared each tick, and set again by caravan_choose only while the caravan stands at its
    // entry.
    f.draw_apart = 0;
    f.terrain_usage = TERRAIN_USAGE_PREFER_ROADS;
    f.anim_frame = next_frame(f.anim_frame);
    f.cart_image_id = 0;
    switch (f.action_state) {
    case CARAVAN_CHOOSING:
        caravan_choose(id, f);
        break;
    case CARAVAN_TO_YARD:
        // Unlike the other moves here, a missing route does not end the caravan; it keeps its
        // action and the yard check below still applies.
        if (move(id, f, false)) {
            f.action_state = CARAVAN_TRADING;
            f.wait_ticks = 0;
        }
        if (f.state == FIGURE_STATE_ALIVE && f.action_state == CARAVAN_TO_YARD) {
            const Building *yard = building_in_use(f.destination_building);
            // A yard that is gone or has no workers is given up on the way. Setting the wait one
            // short of the entry time makes the caravan choose again on the next tick instead of
            // standing for another 21.
            if (!yard || yard->workers <= 0) {
                figure_route_free(id);
                f.action_state = CARAVAN_CHOOSING;
                f.wait_ticks = CARAVAN_ENTRY_TICKS - 1;
            }
        }
        break;
    case CARAVAN_TRADING:
        caravan_trade(id, f);
        break;
    case CARAVAN_LEAVING:
        if (move(id, f))
            f.state = FIGURE_STATE_DEAD;
        break;
    case FIGURE_ACTION_FERRY_QUEUE:
        ferry_wait(id, f, CARAVAN_CHOOSING);
        break;
    case FIGURE_ACTION_ON_FERRY:
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = CARAVAN_CHOOSING;
        break;
    }
    caravan_image(f);
}

void trade_ship_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    // destination_building keeps naming the old dock after the ship is sent to a waiting tile or
    // the exit, but its destination tile no longer matches the berth. That mismatch frees the dock
    // on the ship's next turn. An entry naming another ship is left alone.
    if (Building *dock = ship_dock(f); dock && dock->boat_id == id) {
        // A dock keeps no ship that heads for another berth than its own.
        int32_t bx = 0;
        int32_t by = 0;
        dock_berth_tile(*dock, &bx, &by);
        if (bx != f.destination_x || by != f.destination_y)
            dock->boat_id = 0;
    }
    f.draw_apart = 0;
    f.boat_kind = 1;
    f.anim_frame = next_frame(f.anim_frame);
    f.cart_image_id = 0;
    switch (f.action_state) {
    case SHIP_ARRIVING:
        ship_arriving(id, f);
        break;
    case SHIP_TO_WAIT:
        if (move(id, f)) {
            f.action_state = SHIP_WAITING;
            f.wait_ticks = 0;
        }
        break;
    case SHIP_WAITING:
        ship_waiting(id, f);
        break;
    case SHIP_TO_DOCK:
        ship_to_dock(id, f);
        break;
    case SHIP_DOCKED:
        ship_docked(id, f);
        break;
    case SHIP_LEAVING:
        if (move(id, f))
            f.state = FIGURE_STATE_DEAD;
        break;
    case FIGURE_ACTION_DYING:
        figure_corpse_tick(id);
        break;
    case FIGURE_ACTION_FIGHTING:
        figure_fight_action(id);
        break;
    default:
        f.action_state = SHIP_ARRIVING;
        break;
    }
    ship_image(f);
}

void docker_action()
{
    const int32_t id = current_figure_id;
    Figure &f = figure_array[id];
    f.anim_frame = next_frame(f.anim_frame);
    f.cart_image_id = 0;
    f.draw_apart = 0;
    Building *home = building_in_use(f.home_building);
    // Without a home of the right kind the docker ends at once; the steps below all rely on the
    // building.
    if (!home || (!is_dock(home->type) && home->type != BUILD_FISHING_WHARF)) {
        f.state = FIGURE_STATE_DEAD;
        return;
    }
    // Each docker of the dock lowers this on its turn, so with three dockers a value of 120 runs
    // out in about 40 ticks once nobody works the crane. A docker at the crane sets it back to 120
    // later in the same turn.
    if (home->dock_activity > 0)
        home->dock_activity--;
    if (home->boat_id) {
        const Figure *ship = alive(home->boat_id);
        // Frees the berth when its ship has died, is leaving, or the id now names another kind of
        // figure. This comes before docker_run so that no job is given for such a ship.
        if (!ship || ship->type != FIG_JUNK || ship->action_state == SHIP_LEAVING)
            home->boat_id = 0;
    }
    f.terrain_usage = TERRAIN_USAGE_ROADS;
    docker_run(id, f, *home);
    if (f.state == FIGURE_STATE_ALIVE)
        docker_image(id, f);
}

// An unknown ship or a missing dock also counts as lost. So does a dock without workers, or one
// now registered to another ship.
bool trade_ship_lost_dock(int32_t ship_id)
{
    const Figure *ship = figure_get(ship_id);
    const Building *dock = ship ? building_in_use(ship->destination_building) : nullptr;
    return !dock || !is_dock(dock->type) || dock->workers <= 0 || dock->boat_id != ship_id;
}

// Not a plain query: each call that finds all dockers idle raises idle_checks, and the tenth such
// call returns true. A busy docker gives false without resetting the count, so ship_docked sets it
// to 0 when the ship moves on.
bool trade_ship_done_at_dock(int32_t ship_id)
{
    Figure *ship = figure_get(ship_id);
    const Building *dock = ship ? building_in_use(ship->destination_building) : nullptr;
    if (!dock || !is_dock(dock->type) || dock->workers <= 0)
        return true;
    for (int16_t docker : dock->walker_ids) {
        const Figure *d = alive(docker);
        if (d && d->action_state != DOCKER_IDLE)
            return false;
    }
    if (++ship->idle_checks >= SHIP_IDLE_CHECKS) {
        ship->idle_checks = SHIP_IDLE_CHECKS + 1;
        return true;
    }
    return false;
}

bool docker_take_import(int32_t dock_id)
{
    Building *dock = building_in_use(dock_id);
    Figure &f = figure_array[current_figure_id];
    Figure *ship = dock ? docked_ship(*dock) : nullptr;
    // A ship with nothing left, or with 12 or more loads already booked as bought from it, gives
    // no further work.
    if (!ship || ship->load_amount < 1 || trader_stats_loads_bought(dock->boat_id) > SHIP_LOADS_MAX - 1)
        return false;
    const int32_t yard = trader_import_target_choose(f.tile_x, f.tile_y, ship->trade_city,
                                                     dock->entry_distance, dock->road_network);
    if (!yard)
        return false;
    // A docker never takes more than the ship still has, so the ship's count never goes below zero.
    const int32_t loads = std::min<int32_t>(DOCKER_LOADS, ship->load_amount);
    // Taken off the ship now, before unloading begins, so the next docker sees only what remains:
    // a ship with 10 loads gives out 4, 4 and 2.
    ship->load_amount = static_cast<int16_t>(ship->load_amount - loads);
    f.load_amount = static_cast<int16_t>(loads);
    f.destination_building = static_cast<int16_t>(yard);
    // The resource is read from the city's cursor after the yard was chosen, so the two lines
    // belong in this order.
    f.resource = static_cast<uint8_t>(city_current().docker_import_cursor);
    f.source_x = dock->access_x;
    f.source_y = dock->access_y;
    head_to_result(f, DOCKER_UNLOADING);
    figure_route_free(current_figure_id);
    return true;
}

bool docker_fetch_export(int32_t dock_id)
{
    Building *dock = building_in_use(dock_id);
    Figure &f = figure_array[current_figure_id];
    Figure *ship = dock ? docked_ship(*dock) : nullptr;
    // No more exports once the ship's trade_state reaches 12.
    if (!ship || ship->trade_state > SHIP_LOADS_MAX - 1)
        return false;
    const int32_t yard = trader_export_target_choose(f.tile_x, f.tile_y, ship->trade_city,
                                                     dock->entry_distance, dock->road_network);
    if (!yard)
        return false;
    f.destination_building = static_cast<int16_t>(yard);
    f.resource = static_cast<uint8_t>(city_current().docker_export_cursor);
    // Stored again because this may start at a yard, after a delivery or an empty-handed visit,
    // and the docker later returns by these coordinates.
    f.source_x = dock->access_x;
    f.source_y = dock->access_y;
    head_to_result(f, DOCKER_TO_YARD_FOR_EXPORT);
    figure_route_free(current_figure_id);
    return true;
}

// Gives 0 when no docker is at work, 1 for import work and 2 for export work. The first busy
// docker in walker_ids decides: with actions 8, 12 and 9 the answer is 2. A figure without a dock
// as destination gets 1.
int32_t figure_dest_dock_activity(int32_t figure_id)
{
    const Figure *f = figure_get(figure_id);
    const Building *dock = f ? building_in_use(f->destination_building) : nullptr;
    if (!dock || !is_dock(dock->type))
        return 1;
    for (int16_t docker : dock->walker_ids) {
        const Figure *d = alive(docker);
        if (!d)
            continue;
        switch (d->action_state) {
        // Unloading, carrying an import to the yard, walking back to the dock and handing over at
        // the yard.
        case 9:
        case 11:
        case 14:
        case 15:
            return 1;
        // Loading at the dock, walking to the yard for an export, bringing it to the dock and
        // collecting it at the yard.
        case 10:
        case 12:
        case 13:
        case 16:
            return 2;
        default:
            break;
        }
    }
    return 0;
}
