// The figure store: creation, deletion with everything it detaches, the per-tile lists, the combat sounds.
#include "figure/figure_store.h"

#include "audio/sound.h"
#include "figure/figure_action.h"
#include "figure/figure_ferry.h"
#include "figure/figure_ship.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "scenario/trade.h"
#include "sim/building_pools.h"
#include "sim/farm.h"

#include <cstring>

// Keeps the figure records and the lists of figures standing on each tile. figure_create takes the
// lowest free slot, fills it and links it to its tile; figure_delete first undoes what other
// records hold about the figure and then zeroes the slot, which frees it. A tile's list starts in
// figure_grid and runs through next_on_tile to 0. The list functions find the list by the figure's
// grid_offset, so a figure has to be removed before that offset changes and added again
// afterwards. Delivery bookings and the choice of combat sounds are also settled here.
int32_t highest_figure_id;
// Counts creations and is not reset by figures_clear_all. creation_sequence keeps only 16 bits of
// it, so it wraps and does not order figures over a long game.
int32_t figure_creation_counter;

namespace
{

// Id 0 means no figure, which is why a zeroed slot or link can be read as empty.
bool figure_id_valid(int32_t id)
{
    return id > 0 && id < MAX_FIGURES;
}

bool grid_offset_in_grid(int32_t grid_offset)
{
    return grid_offset >= 0 && grid_offset < MAP_GRID_CELLS;
}

// A slot of a building that names the figure is cleared; one that names another figure is kept, since
// that figure is the one the building now counts on.
void clear_if_holds(int16_t &slot, int32_t id)
{
    if (slot == id)
        slot = 0;
}

// The resource a brick maker's second-input code stands for; 0 for none.
int32_t second_input_resource(int32_t code)
{
    // clang-format off
    static constexpr int8_t by_code[19] = {
        0, 16, 0, 24, 20, 11, 25, 12, 10, 14, 18, 22, 23, 9, 28, 21, 17, 29, 30,
    };
    // clang-format on
    return code >= 0 && code < 19 ? by_code[code] : 0;
}

// A true answer makes figure_delivery_booking_change count whole carts, one each whatever the
// load. A type that answers false and is no granary gets no booking.
bool takes_delivery_booking(int32_t type)
{
    if (type >= 110 && type <= 114)
        return true;
    switch (type) {
    case 32:
    case 47:
    case 51:
    case 53:
    case 74:
    case 177:
    case 178:
    case 187:
    case 188:
    case 189:
    case 194:
    case 203:
    case 204:
    case 205:
        return true;
    default:
        return false;
    }
}

void lower_workers_out(Building &home)
{
    // The floor at 0 keeps the count from going negative when it has already been cleared.
    if (home.shows > 0)
        home.shows -= 1;
}

// Clears whatever the figure's home, or for some types another building, still holds about it;
// otherwise the freed id would later point at an unrelated figure. Cases that return are finished,
// while those that break go on to the common agent slots and the cart's booking below.
void detach_from_home(int32_t id, const Figure &f)
{
    const bool home_valid = building_id_valid(f.home_building);
    Building &home = building_get(f.home_building); // record 0 is only written through when valid
    switch (f.type) {
    case FIG_GHOST:
    case FIG_BUYER:
        if (home_valid)
            clear_if_holds(home.second_agent, id);
        return;
    case FIG_TRANSPORT:
    case FIG_WARSHIP:
        // The repair queue holds ids, so the ship has to leave it before its id is given to
        // another figure.
        ship_leave_repair_queue(id);
        return;
    case FIG_BALLISTA:
        if (home_valid)
            clear_if_holds(home.agent_3, id);
        return;
    case FIG_EXPLOSION:
    case FIG_STANDARD:
    case FIG_PATRICIAN:
    case FIG_ARROW:
    case FIG_PLAYER_MISSILE:
    case FIG_BOLT:
    case FIG_SEAGULLS:
    case FIG_GRANARY_BOY:
    case FIG_BIRDS:
    case FIG_ANTELOPE:
    case FIG_ENEMY_MISSILE:
    case FIG_CROC:
    case FIG_HYENA:
    case FIG_HIPPO:
        return;
    case FIG_LUMBERJACK:
    case FIG_REED_CUTTER:
        if (home_valid)
            lower_workers_out(home);
        return;
    case FIG_PLAGUE_DUDE: {
        CityRecord &city = city_current();
        if (city.plague_walkers > 0)
            city.plague_walkers -= 1;
        return;
    }
    case FIG_JUGGLER:
    case FIG_MUSICIAN:
    case FIG_DANCER:
        if (home_valid)
            clear_if_holds(home.links[f.type - FIG_JUGGLER], id);
        return;
    case FIG_LABORER:
        // A floodplain farm names its laborer in boat_id, so the farm the laborer was sent to is
        // cleared as well as the home.
        if (building_id_valid(f.destination_building) && building_is_floodplain_farm(f.destination_building))
            clear_if_holds(building_get(f.destination_building).boat_id, id);
        // The camp names its last laborer as its walker: the id is free now and may go to any figure.
        if (home_valid)
            clear_if_holds(home.agent, id);
        return;
    case FIG_DOCKER:
        if (home_valid)
            for (int16_t &slot : home.walker_ids)
                clear_if_holds(slot, id);
        return;
    case FIG_HUNTER:
        // While the home still counts hunters out, deletion only lowers that count. At 0 the
        // hunter is treated like an ordinary walker and looked for in the agent slots.
        if (home_valid && home.shows > 0) {
            home.shows -= 1;
            return;
        }
        break;
    default:
        break;
    }
    if (home_valid) {
        if (home.agent == id)
            home.agent = 0;
        else
            clear_if_holds(home.agent_4, id);
    }
    // Needs the load and destination still in the record, so it has to run before figure_delete
    // zeroes it.
    if (f.type == FIG_CART || f.type == FIG_WAREHOUSEMAN)
        figure_undo_delivery_booking(f);
}

// Reads the grid without a check; the callers test grid_offset first.
int32_t tile_list_head(const Figure &f)
{
    return figure_grid[f.grid_offset];
}

} // namespace

// Adds (sign 1) or takes back (sign -1) the booking of one cart at a building. Taking back a load
// of 8 at a granary lowers deliveries by 1 and deliveries_2 by 8; elsewhere only a cart count
// changes.
void figure_delivery_booking_change(const Figure &f, int32_t building_id, int32_t sign)
{
    // An empty cart holds no booking, so a caller that clears load_amount first can no longer take
    // one back.
    if (!f.load_amount || !building_id_valid(building_id))
        return;
    Building &d = building_get(building_id);
    if (takes_delivery_booking(d.type)) {
        // A brick maker counts carts for its second input apart from the others. The test for
        // resource 0 keeps an unset code, which also maps to 0, from matching.
        if (d.type == BUILD_BRICK_MAKER && f.resource != 0 && second_input_resource(d.input_2) == f.resource)
            d.deliveries_2 = static_cast<int16_t>(d.deliveries_2 + sign);
        else
            d.deliveries = static_cast<int16_t>(d.deliveries + sign);
    } else if (d.type == BUILD_GRANARY || d.type == BUILD_GRANARY2) {
        d.deliveries = static_cast<int16_t>(d.deliveries + sign);                     // incoming carts
        d.deliveries_2 = static_cast<int16_t>(d.deliveries_2 + sign * f.load_amount); // incoming amount
    }
}

// Balances the earlier booking only if destination and load are still those that were booked.
void figure_undo_delivery_booking(const Figure &f)
{
    figure_delivery_booking_change(f, f.destination_building, -1);
}

// Ferry queues and passenger slots hold plain ids, and figure_delete does not search them. A new
// figure given such an id would be taken for the old one waiting or aboard, so figure_create skips
// it. Queues, records and slots are numbered from 1.
bool figure_id_still_referenced(int32_t id)
{
    for (int32_t q = 1; q < FERRY_QUEUE_COUNT; q++)
        if (ferry_queue_in_use(q) && int_queue_contains(&ferry_queues[q], id))
            return true;
    for (int32_t r = 1; r < FIGURE_AUX_RECORD_COUNT; r++) {
        if (!figure_ferry_records[r].in_use)
            continue;
        for (int32_t slot = 1; slot <= FERRY_PASSENGER_SLOTS; slot++)
            if (figure_aux_int_get(r, slot) == id)
                return true;
    }
    return false;
}

int32_t figure_create(int32_t owner, int32_t type, int32_t x, int32_t y, int32_t direction)
{
    int32_t id = 0;
    // Slot 0 is skipped because 0 is the answer when no slot is available.
    for (int32_t i = 1; i < MAX_FIGURES; i++) {
        if (figure_array[i].state == FIGURE_STATE_FREE && !figure_id_still_referenced(i)) {
            id = i;
            break;
        }
    }
    if (!id)
        return 0;

    Figure &f = figure_array[id];
    std::memset(&f, 0, sizeof f);
    f.state = FIGURE_STATE_ALIVE;
    f.owner = static_cast<uint8_t>(owner);
    f.type = static_cast<uint8_t>(type);
    f.direction = static_cast<uint8_t>(direction);
    f.cross_country = 0;
    f.yields_tile = 1;
    f.order_target = -1;
    // Only the low 16 bits are kept.
    f.creation_sequence = static_cast<int16_t>(figure_creation_counter);
    figure_creation_counter++;

    f.tile_x = f.previous_tile_x = f.destination_x = f.source_x = static_cast<int16_t>(x);
    f.tile_y = f.previous_tile_y = f.destination_y = f.source_y = static_cast<int16_t>(y);
    f.grid_offset = map_grid_offset(x, y);
    // A tile measures 15 precise units, so a figure created at x = 10 starts at 150.
    f.precise_x = static_cast<int16_t>(15 * x);
    f.precise_y = static_cast<int16_t>(15 * y);
    f.tile_progress = 15;

    // The C-library stand-in, not the game generator: speech variety must not shift the game's draws.
    const int32_t r = plat_rand();
    // The low two bits give 0..3, and both fields share the one draw.
    f.speech_variant = static_cast<uint8_t>(r & 3);
    f.byte_126 = static_cast<uint8_t>(r & 3);

    figure_assign_phrase(id);
    // Possible only now: the list is chosen by grid_offset, which was set above.
    figure_tile_list_add(id);
    if (type == FIG_CARAVAN || type == FIG_JUNK)
        trader_stats_assign(id);
    // Only ever raised here. Deleting the highest figure does not lower it, so a walk up to it
    // must expect free slots.
    if (id > highest_figure_id)
        highest_figure_id = id;
    return id;
}

// Lets go of everything that names the figure and then frees its slot. An invalid id or an already
// free slot is ignored, so a repeated call does not lower the counters twice.
void figure_delete(int32_t id)
{
    if (!figure_id_valid(id) || figure_array[id].state == FIGURE_STATE_FREE)
        return;
    Figure &f = figure_array[id];

    if (f.type == FIG_ENEMY_WARSHIP || f.type == FIG_EGYPT_WARSHIP)
        city_current().enemy_ships -= 1;

    if (f.type == FIG_TRANSPORT || f.type == FIG_ENEMY_TRANSPORT || f.type == FIG_EGYPT_TRANSPORT) {
        // An enemy transport counts with this byte; only a formation that names the ship lets go of it.
        const int32_t carried = f.carried_formation;
        if (carried >= 1 && carried < MAX_FORMATIONS && formation_array[carried].transport_figure == id)
            formation_array[carried].transport_figure = 0;
    }

    detach_from_home(id, f);

    if (f.trade_city)
        trade_city_release_trader(f.trade_city, id);
    // Once the record is out of use, figure_id_still_referenced no longer looks at its passengers,
    // and their ids can be given out again if nothing else holds them.
    if (f.ferry_record > 0 && f.ferry_record < FIGURE_AUX_RECORD_COUNT)
        figure_ferry_records[f.ferry_record].in_use = 0;
    if (f.immigrant_registered) {
        // An immigrant is announced at its home; a vagrant keeps the house it heads for in the field itself.
        const int32_t house = f.type == FIG_VAGRANT ? f.immigrant_registered : f.home_building;
        if (building_id_valid(house))
            clear_if_holds(building_get(house).immigrant, id);
    }

    figure_route_free(id);
    figure_tile_list_remove(id);
    // Last, because the steps above still read the type, home, load, tile and other fields.
    std::memset(&f, 0, sizeof f);
}

void figure_mark_dead(int32_t id)
{
    // A stale id must not turn a free record into a dead one that the loop would then "delete".
    if (figure_id_valid(id) && figure_array[id].state != FIGURE_STATE_FREE)
        figure_array[id].state = FIGURE_STATE_DEAD;
}

// Resets only the records and the highest id; figure_grid and the buildings' slots are not touched
// here.
void figures_clear_all()
{
    std::memset(figure_array, 0, sizeof figure_array);
    highest_figure_id = 0;
}

// The walks below stop after MAX_FIGURES links and at any link outside 1..1999, so a list corrupted into a
// cycle or a wild id (a damaged save) cannot hang the game or read outside the array.

void figure_tile_list_add(int32_t id)
{
    if (!figure_id_valid(id))
        return;
    Figure &f = figure_array[id];
    if (!grid_offset_in_grid(f.grid_offset))
        return;
    f.tile_list_position = 0;
    const int32_t head = tile_list_head(f);
    if (!figure_id_valid(head)) {
        figure_grid[f.grid_offset] = static_cast<int16_t>(id);
        f.next_on_tile = 0;
        return;
    }
    int32_t last = head;
    // Counts the figures ahead of the newcomer. Adding 30 to the list 7, 12 ends with last = 12
    // and count = 2, so 30 gets position 2.
    int32_t count = 1;
    for (int32_t steps = 0; steps < MAX_FIGURES; steps++) {
        // The figure is already listed; linking it again would close the list into a cycle.
        if (last == id)
            return;
        const int32_t next = figure_array[last].next_on_tile;
        if (!figure_id_valid(next))
            break;
        last = next;
        count++;
    }
    // Appending at the end leaves the positions of the figures already there unchanged.
    figure_array[last].next_on_tile = static_cast<int16_t>(id);
    f.next_on_tile = 0;
    // Later figures on a crowded tile share the highest position.
    f.tile_list_position =
        static_cast<uint8_t>(count < FIGURE_TILE_LIST_POSITION_MAX ? count : FIGURE_TILE_LIST_POSITION_MAX);
}

// Unlinks the figure but leaves the positions of those behind it as they were;
// figure_tile_list_reposition brings one up to date. A figure not found on the list changes
// nothing.
void figure_tile_list_remove(int32_t id)
{
    if (!figure_id_valid(id))
        return;
    Figure &f = figure_array[id];
    if (!grid_offset_in_grid(f.grid_offset))
        return;
    const int32_t head = tile_list_head(f);
    if (head == id) {
        figure_grid[f.grid_offset] = f.next_on_tile;
        f.next_on_tile = 0;
        return;
    }
    int32_t previous = head;
    for (int32_t steps = 0; steps < MAX_FIGURES && figure_id_valid(previous); steps++) {
        const int32_t next = figure_array[previous].next_on_tile;
        if (next == id) {
            figure_array[previous].next_on_tile = f.next_on_tile;
            f.next_on_tile = 0;
            return;
        }
        previous = next;
    }
}

// Recounts the links ahead of the figure. Once 12 has left the list 7, 12, 30, figure 30 moves
// from position 2 to 1.
void figure_tile_list_reposition(int32_t id)
{
    if (!figure_id_valid(id))
        return;
    Figure &f = figure_array[id];
    if (!grid_offset_in_grid(f.grid_offset))
        return;
    int32_t index = 0;
    int32_t current = tile_list_head(f);
    for (int32_t steps = 0; steps < MAX_FIGURES && figure_id_valid(current) && current != id; steps++) {
        index++;
        current = figure_array[current].next_on_tile;
    }
    f.tile_list_position =
        static_cast<uint8_t>(index < FIGURE_TILE_LIST_POSITION_MAX ? index : FIGURE_TILE_LIST_POSITION_MAX);
}

void figure_play_death_sound(int32_t id)
{
    if (!figure_id_valid(id))
        return;
    int32_t kind;
    switch (figure_array[id].type) {
    case FIG_LEG_HEAVY:
    case FIG_ENEMY_HEAVY:
    case FIG_EGYPT_HEAVY:
        kind = 10;
        break;
    case FIG_MARKET_GIRL:
        // Draws from 0..32767 are scaled to 0..3 by multiplying before dividing: 16384 gives 2 and
        // so sound 28.
        kind = 26 + plat_rand() * 4 / 32768;
        break;
    case FIG_BIRDS:
        kind = 5;
        break;
    case FIG_OSTRICH:
        kind = 1;
        break;
    case FIG_ANTELOPE:
        kind = 2;
        break;
    case FIG_TRANSPORT:
    case FIG_WARSHIP:
    case FIG_ENEMY_TRANSPORT:
    case FIG_ENEMY_WARSHIP:
    case FIG_EGYPT_WARSHIP:
    case FIG_EGYPT_TRANSPORT:
        kind = 14;
        break;
    case FIG_CROC:
        kind = 4;
        break;
    case FIG_HYENA:
        kind = 0;
        break;
    case FIG_HIPPO:
        kind = 3;
        break;
    default:
        // Types without a sound of their own get one of eight, 18 to 25.
        kind = 18 + plat_rand() * 8 / 32768;
        break;
    }
    sound_play_figure_action(id, kind, 3);
}

void figure_play_hit_sound(int32_t id)
{
    if (!figure_id_valid(id))
        return;
    int32_t kind;
    switch (figure_array[id].type) {
    case FIG_LEG_MISS:
    case FIG_ENEMY_MISS:
    case FIG_EGYPT_MISS:
        kind = 8;
        break;
    case FIG_LEG_AUX:
    case FIG_ENEMY_AUX:
    case FIG_EGYPT_AUX:
        kind = 9;
        break;
    case FIG_LEG_HEAVY:
    case FIG_ENEMY_HEAVY:
    case FIG_EGYPT_HEAVY:
    case FIG_BEDOUIN:
        kind = 10;
        break;
    case FIG_WARSHIP:
    case FIG_ENEMY_WARSHIP:
    case FIG_EGYPT_WARSHIP:
        kind = 14;
        break;
    default:
        // Other types make no sound when hit, whereas the death sound has a default for them.
        return;
    }
    sound_play_figure_action(id, kind, 2);
}
