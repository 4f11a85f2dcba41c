// Construction undo: the store, its lifetime, and taking the last action back.
#include "map/construction_undo.h"

#include "core/calc.h"
#include "core/log.h"
#include "figure/figure_ferry.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction.h"
#include "map/construction_state.h"
#include "map/map_routing.h"
#include "map/road_venue.h"
#include "monument/monument_slots.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/terrain_shape.h"
#include "shell/screen_dispatch.h"
#include "sim/building_pools.h"
#include "sim/farm.h"
#include "sim/gatehouse.h"
#include "sim/house_footprint.h"
#include "sim/storage_yard.h"

#include <cstring>

// Takes back the last construction action from a store filled while that action runs.
// construction_undo_backup empties the store and copies six grids at mouse down,
// construction_undo_remember adds copies of building records, construction_undo_note_action lists
// the tiles that changed, and construction_undo_arm starts the lifetime. From then on
// construction_undo_tick withdraws the offer when time runs out or the result has been altered,
// and construction_undo_last reverses the action. An undo needs both undo_possible and undo_armed
// to be 1. The grid copies also serve the whole-map restore functions at the end, which do not
// depend on either flag.
int32_t undo_possible;
int32_t undo_armed;
int32_t undo_lifetime;
int32_t undo_cost;
int32_t undo_type;
int32_t undo_count;
// Slot i here belongs to slot i of undo_building_copies; id 0 marks a free slot.
int16_t undo_building_ids[UNDO_BUILDING_SLOTS];
Building undo_building_copies[UNDO_BUILDING_SLOTS];
int32_t undo_goods_taken[UNDO_RESOURCE_SLOTS];
static_assert(UNDO_RESOURCE_SLOTS == RESOURCE_COUNT);

// Copied to and from the live grids by memcpy with the size of the backup, so each array must keep
// the element type and length of its grid.
int32_t undo_image_backup[MAP_GRID_CELLS];
uint32_t undo_terrain_backup[MAP_GRID_CELLS];
uint8_t undo_canal_water_backup[MAP_GRID_CELLS];
uint8_t undo_bitfields_backup[MAP_GRID_CELLS];
uint8_t undo_edge_backup[MAP_GRID_CELLS];
uint8_t undo_bridge_backup[MAP_GRID_CELLS];

namespace
{

// What a finished drag action left on the tiles it changed. Undo restores only these tiles, so that
// rubble, house merges or the flood that came later elsewhere are never overwritten by old grid copies.
struct ActionTiles {
    // offsets is a packed list of count entries, while terrain, bitfields and bridge are indexed
    // by the grid offset itself. With offsets[0] = 500 the recorded terrain is terrain[500], not
    // terrain[0]; entries for tiles outside the list are stale.
    int32_t count;
    int32_t offsets[MAP_GRID_CELLS];
    uint32_t terrain[MAP_GRID_CELLS];
    uint8_t bitfields[MAP_GRID_CELLS];
    uint8_t bridge[MAP_GRID_CELLS];
};
ActionTiles action_tiles;

// Terrain bits the daily passes recompute by themselves (groundwater, the two water reaches): they never
// count as a change of the simulation and are never brought back from a backup.
constexpr uint32_t DERIVED_TERRAIN_BITS =
    TERRAIN_GROUNDWATER | TERRAIN_WELL_REACH | TERRAIN_WATER_SUPPLY_REACH;
// Bitfields bits that are map content: the size code and the plaza bit.
constexpr uint8_t BITFIELDS_CONTENT = 0x8f;

// The top speed is a jump beyond the scale: a tick every 2 ms where 90 % gives one every 22 ms, and the
// lifetime's ticks went by in a second, before the player could reach the undo button. At that speed the
// lifetime counts one for every eleven ticks, so that it lasts as long as at 90 %.
constexpr int32_t TOP_SPEED = 100;
constexpr int32_t TOP_SPEED_TICKS_PER_LIFETIME_TICK = 11;
// Ticks at top speed since the lifetime last went down.
int32_t top_speed_ticks;

// Types whose undo depends on the recorded tiles: both the tick and the undo first check that
// those tiles are unchanged. Other types are undone through their remembered buildings alone.
bool is_grid_restoring_type(int32_t type)
{
    switch (type) {
    case BUILD_DIG:
    case 5: // road
    case 6: // mud wall
    case 7: // water lift route
    case 8: // canal
    case 168:
    case 169:
    case 82: // foot bridge
    case 83: // road bridge
    case BUILD_PLAZA:
    case BUILD_SMALL_PARK:
        return true;
    default:
        return false;
    }
}

// Drag types: their lifetime is not tied to the buildings they hold.
bool is_drag_type(int32_t type)
{
    // Type 7 restores tiles but also holds buildings, so it is left out here and the tick checks
    // both its tiles and its buildings.
    return is_grid_restoring_type(type) && type != 7;
}

// Withdraws the offer only; the ids and copies stay in the store until something empties it, at
// the latest the next construction_undo_backup.
void end_undo()
{
    undo_possible = 0;
    screen_redraw_request = 1;
}

// Compares the live grids with the state at the end of the action, not at mouse down. Pictures,
// edges and canal water are not compared, so a redraw alone does not end the undo, and neither
// does a tile that merely gains or loses groundwater.
bool action_tiles_untouched()
{
    for (int32_t i = 0; i < action_tiles.count; i++) {
        int32_t o = action_tiles.offsets[i];
        if ((terrain_grid[o] & ~DERIVED_TERRAIN_BITS) != (action_tiles.terrain[o] & ~DERIVED_TERRAIN_BITS) ||
            (bitfields_grid[o] & BITFIELDS_CONTENT) != (action_tiles.bitfields[o] & BITFIELDS_CONTENT) ||
            bridge_grid[o] != action_tiles.bridge[o])
            return false;
    }
    return true;
}

// One tile back, every byte as it was at mouse down; only the derived bits keep their present values.
void restore_tile(int32_t o)
{
    // For example, a tile that had no groundwater at mouse down but has it now gets its old
    // terrain back and keeps the groundwater bit.
    terrain_grid[o] =
        (undo_terrain_backup[o] & ~DERIVED_TERRAIN_BITS) | (terrain_grid[o] & DERIVED_TERRAIN_BITS);
    canal_water_grid[o] = undo_canal_water_backup[o];
    bridge_grid[o] = undo_bridge_backup[o];
    bitfields_grid[o] = undo_bitfields_backup[o];
    edge_grid[o] = undo_edge_backup[o];
    image_grid[o] = undo_image_backup[o];
}

// The tiles the action changed; a tile that holds a building now keeps its footprint bytes.
void restore_action_tiles()
{
    for (int32_t i = 0; i < action_tiles.count; i++) {
        int32_t o = action_tiles.offsets[i];
        if (building_grid[o] == 0)
            restore_tile(o);
    }
}

// A cleared building's footprint comes back from the backups with the tiles it covered.
void restore_footprint_tiles(const Building &b)
{
    // A size outside 1 to FOOTPRINT_MAX_SIZE would index past the footprint table, so it is
    // treated as a single tile.
    int32_t size = b.size >= 1 && b.size <= FOOTPRINT_MAX_SIZE ? b.size : 1;
    // Testing two opposite corners is enough, because the footprint is a square and the map area a
    // rectangle.
    if (!map_tile_in_rect(b.x, b.y) || !map_tile_in_rect(b.x + size - 1, b.y + size - 1))
        return;
    int32_t base = map_grid_offset(b.x, b.y);
    for (int32_t i = 0; i < size; i++)
        for (int32_t j = 0; j < size; j++)
            restore_tile(base + footprint_offsets[i][j].delta);
}

bool uses_storage_record(int32_t type)
{
    return type == BUILD_MARKET || type == BUILD_GRANARY || type == BUILD_WAREHOUSE || type == 190 ||
           type == BUILD_GRANARY2 || type == BUILD_WAREHOUSE2;
}

// The building keeps its former record, and with it the settings stored there, if nobody has
// claimed it since; otherwise it gets a new one. Index 0 counts as no record.
void rebind_storage_record(int32_t id)
{
    Building &b = g_buildings[id];
    int32_t index = b.storage_record;
    if (index > 0 && index < MAX_STORAGE_RECORDS && !storage_records[index].in_use) {
        storage_records[index].in_use = 1;
        storage_records[index].building_id = static_cast<int16_t>(id);
        // The highest index in use must not fall below a record that has just been taken again.
        if (index > storage_records_highest_in_use)
            storage_records_highest_in_use = index;
        return;
    }
    b.storage_record = static_cast<uint8_t>(storage_record_create(id));
}

// Same scheme as for the storage records: the former queue if it is still free, else a newly
// allocated one.
void rebind_ferry_queue(int32_t id)
{
    Building &b = g_buildings[id];
    int32_t index = b.ferry_queue;
    if (index > 0 && index < FERRY_QUEUE_COUNT && !ferry_queue_in_use(index)) {
        ferry_queues[index].reserved_0 = 1;
        ferry_queues[index].reserved_16 = id;
        return;
    }
    b.ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(id));
}

// The one-per-city records a building in use keeps in the city record come back with it.
void restore_city_records(int32_t id)
{
    Building &b = g_buildings[id];
    CityRecord &city = city_record_get(b.owner);
    switch (b.type) {
    case BUILD_DIST_CENTRE:
        city.has_dist_centre = 1;
        city.dist_centre_x = b.x;
        city.dist_centre_y = b.y;
        city.dist_centre_offset = b.grid_offset;
        city.dist_centre_id = id;
        break;
    case BUILD_BARRACKS:
        city.barracks_x = b.x;
        city.barracks_y = b.y;
        city.barracks_offset = b.grid_offset;
        city.barracks_id = id;
        break;
    case BUILD_GOV_MANSION1:
    case BUILD_GOV_MANSION2:
    case BUILD_GOV_MANSION3:
        city.has_mansion = 1;
        break;
    case BUILD_MILITARY_ACADEMY:
        city.has_military_academy = 1;
        break;
    case BUILD_WARSHIP_WHARF:
        // This is a counter, not a flag, so restore_city_records must run just once for each
        // building put back.
        construction_warship_wharf_count++;
        break;
    case BUILD_TEMP_OSIRIS_LARGE:
    case BUILD_TEMP_RA_LARGE:
    case BUILD_TEMP_PTAH_LARGE:
    case BUILD_TEMP_SETH_LARGE:
    case BUILD_TEMP_BAST_LARGE:
        city.has_temple_complex = 1;
        city.temple_complex_id = id;
        break;
    case BUILD_PALACE1:
    case BUILD_PALACE2:
    case BUILD_PALACE3:
        city.has_palace = 1;
        city.palace_x = b.x;
        city.palace_y = b.y;
        city.palace_offset = b.grid_offset;
        city.palace_id = id;
        break;
    case BUILD_FESTIVAL:
        city.festival_square_x = b.x;
        city.festival_square_y = b.y;
        city.has_festival_square = 1;
        break;
    case BUILD_FERRY:
        // The pair is linked both ways, so the remaining landing must point to this one again,
        // provided its id still belongs to a ferry landing.
        if (building_id_valid(b.partner_id) && g_buildings[b.partner_id].type == BUILD_FERRY)
            g_buildings[b.partner_id].partner_id = id;
        break;
    default:
        break;
    }
    switch (b.type) {
    case BUILD_PYRAMID:
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
    case BUILD_SUN_TEMPLE:
    case BUILD_MAUSOLEUM:
    case BUILD_SPHINX:
        if (b.type == BUILD_SPHINX)
            sphinx_stage_restore();
        city_monument_slot_assign(id);
        break;
    default:
        break;
    }
}

// Puts a building the clearing removed back on the map, from its copy.
void put_back(int32_t slot)
{
    int32_t id = undo_building_ids[slot];
    if (!building_id_valid(id))
        return;
    Building &b = g_buildings[id];
    // Overwrites the whole record, including its state and its links to other records. The steps
    // below therefore correct what no longer holds, and the state is set to in use last.
    b = undo_building_copies[slot];
    if (building_type_is_farm(b.type) || b.type == BUILD_MEAT_FARM || b.type == BUILD_REED_FARM) {
        farm_refresh_images(id);
    } else if ((b.type >= BUILD_TEMP_OSIRIS_LARGE && b.type <= BUILD_TEMP_BAST_LARGE) ||
               b.type == BUILD_LARGE_STONE_GATEHOUSE) {
        building_map_setup(b.owner, b.type, id, b.x, b.y, b.size, 0);
    } else {
        map_building_tiles_add(id, b.x, b.y, b.size, b.size, 0, 0);
    }
    // The boat link in the copy dates from before the clearing, so the wharf starts again without
    // a boat.
    if (b.type == BUILD_FISHING_WHARF || b.type == BUILD_TRANSPORT_WHARF || b.type == BUILD_WARSHIP_WHARF)
        b.boat_id = 0;
    // Houses return without residents; undo_clearing then turns these empty houses into vacant
    // plots.
    if (b.house_class != 0)
        b.pop = 0;
    b.marked_for_removal = 0;
    if (uses_storage_record(b.type))
        rebind_storage_record(id);
    if (b.type == BUILD_FERRY)
        rebind_ferry_queue(id);
    if (b.type == BUILD_SHIPYARD) {
        // The old place in the repair queue is given up before a new one is assigned.
        shipyard_repair_queue_free(id);
        shipyard_repair_queue_assign(id);
    }
    restore_city_records(id);
    b.state = BUILDING_STATE_IN_USE;
}

// The removal of a cleared building and its putting back redraw the pictures around the footprint; where
// the terrain is as it was at mouse down, the pictures come back too.
void restore_pictures_around(const Building &b)
{
    constexpr int32_t MARGIN = 6;
    int32_t size = b.size >= 1 && b.size <= FOOTPRINT_MAX_SIZE ? b.size : 1;
    // For a 3 x 3 building at x = 10 the columns run from 4 to 18, which is six tiles beyond the
    // footprint on either side.
    for (int32_t y = b.y - MARGIN; y < b.y + size + MARGIN; y++) {
        for (int32_t x = b.x - MARGIN; x < b.x + size + MARGIN; x++) {
            if (!map_tile_in_rect(x, y))
                continue;
            int32_t o = map_grid_offset(x, y);
            // Left alone are tiles with a building now, tiles that had one at mouse down, and
            // tiles whose terrain differs by more than the derived bits: the old picture would not
            // match what stands there.
            if (building_grid[o] != 0 || (undo_terrain_backup[o] & TERRAIN_BUILDING) ||
                (terrain_grid[o] & ~DERIVED_TERRAIN_BITS) != (undo_terrain_backup[o] & ~DERIVED_TERRAIN_BITS))
                continue;
            image_grid[o] = undo_image_backup[o];
            edge_grid[o] = undo_edge_backup[o];
            bitfields_grid[o] = undo_bitfields_backup[o];
        }
    }
}

// The order matters. Buildings go back first, so that building_grid is filled and
// restore_action_tiles skips their tiles. Their footprints are then overwritten from the backups,
// which replaces whatever the set-up routines drew.
void undo_clearing()
{
    for (int32_t slot = 0; slot < UNDO_BUILDING_SLOTS; slot++) {
        if (undo_building_ids[slot] <= 0)
            continue;
        put_back(slot);
        mausoleum_images_refresh(undo_building_ids[slot]);
    }
    restore_action_tiles();
    // A second pass, because the margin around one building can overlap the footprint of another:
    // all of them must be on the map before the pictures between them are judged.
    for (int32_t slot = 0; slot < UNDO_BUILDING_SLOTS; slot++) {
        if (undo_building_ids[slot] <= 0)
            continue;
        restore_pictures_around(undo_building_copies[slot]);
        restore_footprint_tiles(undo_building_copies[slot]);
    }
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        bitfields_grid[o] &= 0xaf;
    // Every empty house of the city goes back to plots, not only the ones the clearing held.
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE && building_type_is_house(b.type) && b.pop == 0)
            house_reset_to_vacant_plots(id);
    }
}

// Undoes the links a new building made elsewhere, then marks it for removal. The record is not
// freed here, and while the mark remains construction_undo_backup refuses to start another action.
void take_back_buildings()
{
    for (int32_t slot = 0; slot < UNDO_BUILDING_SLOTS; slot++) {
        int32_t id = undo_building_ids[slot];
        if (!building_id_valid(id))
            continue;
        Building &b = g_buildings[id];
        switch (b.type) {
        case BUILD_FERRY:
            // -1 leaves the other landing without a partner.
            if (building_id_valid(b.partner_id))
                g_buildings[b.partner_id].partner_id = -1;
            ferry_release_queued_figures(id);
            break;
        case BUILD_MUSICIAN:
        case BUILD_JUGGLER:
        case BUILD_DANCER:
            // A venue may consist of several buildings, so only the main part takes the venue off
            // the road, once for the whole group.
            if (building_main_part(id) == id)
                road_venue_remove(id);
            break;
        case BUILD_STONE_GATEHOUSE:
        case BUILD_LARGE_STONE_GATEHOUSE:
            gatehouse_remove_tiles(id);
            break;
        default:
            break;
        }
        b.state = BUILDING_STATE_REMOVE;
    }
}

// Returns the goods the action took, resource by resource. What finds no room is lost and only
// logged: with 400 taken and room for 300, the log reports 100.
void hand_back_goods()
{
    for (int32_t r = 0; r < RESOURCE_COUNT; r++) {
        int32_t amount = undo_goods_taken[r];
        if (amount <= 0)
            continue;
        int32_t stored = storage_store_citywide(r, amount, 0);
        if (stored < amount)
            log_writef("Err:undo found no room in the storage yards for %d units of resource %d",
                       amount - stored, r);
    }
}

} // namespace

// Returns 0 when the action must not start, and construction_mouse_down then begins no drag. The
// store is emptied before that test, so the previous action can no longer be undone after a
// refused press either.
int32_t construction_undo_backup()
{
    std::memset(undo_goods_taken, 0, sizeof undo_goods_taken);
    undo_armed = 0;
    undo_lifetime = 0;
    undo_cost = 0;
    undo_count = 0;
    std::memset(undo_building_ids, 0, sizeof undo_building_ids);
    std::memset(static_cast<void *>(undo_building_copies), 0, sizeof undo_building_copies);
    action_tiles.count = 0;
    undo_possible = 1;
    undo_type = construction_type;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        // A building still awaiting removal is about to change the grids, so a copy taken now
        // would be out of date.
        if (g_buildings[id].state == BUILDING_STATE_REMOVE) {
            undo_possible = 0;
            return 0;
        }
        // A cleared building only rules out the undo. The function goes on and returns 1, because
        // the drag builders need the grid copies to restart each preview step.
        if (g_buildings[id].state == BUILDING_STATE_CLEARED)
            undo_possible = 0;
    }
    std::memcpy(undo_image_backup, image_grid, sizeof undo_image_backup);
    std::memcpy(undo_terrain_backup, terrain_grid, sizeof undo_terrain_backup);
    std::memcpy(undo_canal_water_backup, canal_water_grid, sizeof undo_canal_water_backup);
    std::memcpy(undo_bitfields_backup, bitfields_grid, sizeof undo_bitfields_backup);
    std::memcpy(undo_edge_backup, edge_grid, sizeof undo_edge_backup);
    std::memcpy(undo_bridge_backup, bridge_grid, sizeof undo_bridge_backup);
    return 1;
}

// Empties the list of held buildings without touching the grid copies or the flags. Buildings that
// are only in the cleared state return to use; one in any other state keeps it.
void construction_undo_clear()
{
    for (int32_t slot = 0; slot < UNDO_BUILDING_SLOTS; slot++) {
        int32_t id = undo_building_ids[slot];
        if (building_id_valid(id) && g_buildings[id].state == BUILDING_STATE_CLEARED) {
            g_buildings[id].state = BUILDING_STATE_IN_USE;
            g_buildings[id].marked_for_removal = 0;
        }
    }
    undo_count = 0;
    std::memset(undo_building_ids, 0, sizeof undo_building_ids);
    std::memset(static_cast<void *>(undo_building_copies), 0, sizeof undo_building_copies);
}

// Returns 1 only when the building was newly stored, and 0 for an invalid id, one already held, or
// a full store. The copy is taken at this moment, so call it before the action alters the record.
int32_t construction_undo_remember(int32_t building_id)
{
    if (building_id <= 0)
        return 0;
    // The count is the number of ids held, whether or not this one is among them: a building remembered a
    // second time (the water lift is, by its site test and by the placement) must not lower it.
    undo_count = 0;
    bool held_already = false;
    for (int16_t held : undo_building_ids) {
        held_already |= held == building_id;
        undo_count += held != 0;
    }
    if (held_already)
        return 0;
    for (int32_t slot = 0; slot < UNDO_BUILDING_SLOTS; slot++) {
        if (undo_building_ids[slot] != 0)
            continue;
        undo_building_ids[slot] = static_cast<int16_t>(building_id);
        undo_building_copies[slot] = building_get(building_id);
        undo_count++;
        return 1;
    }
    // With no slot left the action could be taken back only in part, so undo is given up for all
    // of it.
    undo_possible = 0;
    return 0;
}

bool construction_undo_contains(int32_t building_id)
{
    // Ids collected while a drag is still running do not count, since undo_armed stays 0 until the
    // action is complete.
    if (building_id <= 0 || undo_armed != 1 || undo_possible != 1 || undo_count <= 0)
        return false;
    for (int16_t held : undo_building_ids)
        if (held == building_id)
            return true;
    return false;
}

// Called once the action is finished and its cost is final: the amount is copied here, as
// construction_cost serves the next action too.
void construction_undo_arm()
{
    undo_armed = 1;
    undo_lifetime = UNDO_LIFETIME_TICKS;
    top_speed_ticks = 0;
    undo_cost = construction_cost;
    screen_redraw_request = 1;
}

// Lists each tile that differs from the mouse-down copies in at least one of the six grids. It has
// to run after the action has drawn its last picture, since a tile changed later is missing from
// the list and would not be restored.
void construction_undo_note_action()
{
    action_tiles.count = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (terrain_grid[o] == undo_terrain_backup[o] && image_grid[o] == undo_image_backup[o] &&
            canal_water_grid[o] == undo_canal_water_backup[o] &&
            bitfields_grid[o] == undo_bitfields_backup[o] && edge_grid[o] == undo_edge_backup[o] &&
            bridge_grid[o] == undo_bridge_backup[o])
            continue;
        // A tile where only a picture or an edge changed is listed as well, so that the undo
        // redraws the surroundings too.
        action_tiles.offsets[action_tiles.count++] = o;
        action_tiles.terrain[o] = terrain_grid[o];
        action_tiles.bitfields[o] = bitfields_grid[o];
        action_tiles.bridge[o] = bridge_grid[o];
    }
}

void construction_undo_tick()
{
    if (undo_possible != 1 || undo_armed != 1)
        return;
    if (undo_lifetime <= 0) {
        end_undo();
        undo_count = 0;
        std::memset(undo_building_ids, 0, sizeof undo_building_ids);
        std::memset(static_cast<void *>(undo_building_copies), 0, sizeof undo_building_copies);
        return;
    }
    // Below top speed every tick lowers the lifetime and resets the counter. At top speed the
    // first ten ticks only raise the counter to 10; the eleventh lowers the lifetime by one.
    if (settings_record.game_speed < TOP_SPEED || ++top_speed_ticks >= TOP_SPEED_TICKS_PER_LIFETIME_TICK) {
        top_speed_ticks = 0;
        undo_lifetime--;
    }
    if (is_grid_restoring_type(undo_type) && !action_tiles_untouched()) {
        end_undo();
        return;
    }
    if (is_drag_type(undo_type))
        return;
    // Past this point the undo consists of removing buildings, so without any there is nothing to
    // offer.
    if (undo_count <= 0) {
        end_undo();
        return;
    }
    for (int32_t slot = 0; slot < UNDO_BUILDING_SLOTS; slot++) {
        int32_t id = undo_building_ids[slot];
        if (id <= 0)
            continue;
        const Building &b = building_get(id);
        const Building &copy = undo_building_copies[slot];
        // New house plots can be taken back only until someone moves in. Comparing position and
        // type with the copy also catches a record that has been reused for another building under
        // the same id.
        if ((undo_type == BUILD_HOUSE1 && b.house_class != 0 && b.pop > 0) ||
            b.state == BUILDING_STATE_REMOVE || b.state == BUILDING_STATE_DESTROYED ||
            b.state == BUILDING_STATE_FREE_ONLY || b.grid_offset != copy.grid_offset || b.type != copy.type) {
            end_undo();
            return;
        }
    }
}

void construction_undo_last()
{
    if (undo_armed != 1 || undo_possible != 1)
        return;
    // Checked again here, because the tiles may have changed since the last tick.
    if (is_grid_restoring_type(undo_type) && !action_tiles_untouched()) {
        end_undo();
        return;
    }
    CityRecord &city = city_current();
    // The sum is formed in 64 bits and then limited, so a treasury near the 32-bit maximum cannot
    // wrap round to a debt. A cost of 60 raises the treasury by 60 and lowers this year's
    // construction spending by the same amount.
    city.treasury = calc_saturate_i32(int64_t{city.treasury} + undo_cost);
    city.construction_this_year = calc_saturate_i32(int64_t{city.construction_this_year} - undo_cost);
    // Cleared before the work begins, so one action can be undone only once.
    undo_possible = 0;
    hand_back_goods();
    switch (undo_type) {
    case BUILD_DIG:
        undo_clearing();
        break;
    case 8:
    case 5:
    case 6:
    case 168:
    case 169:
    case 82:
    case 83:
    case BUILD_PLAZA:
    case BUILD_SMALL_PARK:
        restore_action_tiles();
        break;
    default:
        if (undo_count > 0) {
            // The water lift route also changed tiles that hold no building. Those are restored
            // here; tiles under its buildings are skipped and go with the buildings.
            if (undo_type == 7)
                restore_action_tiles();
            take_back_buildings();
        }
        break;
    }
    // Tiles and buildings have changed without the usual placement steps, so the three routing
    // maps are rebuilt for the whole map.
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
    undo_count = 0;
    storage_records_rebind();
    ferry_queues_rebind();
    shipyard_repair_queues_rebind();
    city_monuments_recount();
}

// Puts the whole map back to mouse down, unlike restore_tile also with the old derived bits. That
// suits a running drag, during which the simulation is held, but not a later undo.
void undo_restore_terrain_and_canals()
{
    std::memcpy(terrain_grid, undo_terrain_backup, sizeof undo_terrain_backup);
    terrain_shape_changed();
    std::memcpy(canal_water_grid, undo_canal_water_backup, sizeof undo_canal_water_backup);
    undo_restore_free_tile_images();
}

// The other half of the reset between drag steps; bridge_grid belongs to neither half.
void undo_restore_bitfields_and_edges()
{
    std::memcpy(bitfields_grid, undo_bitfields_backup, sizeof undo_bitfields_backup);
    std::memcpy(edge_grid, undo_edge_backup, sizeof undo_edge_backup);
}

// Tiles with a building keep their present picture, as do tiles outside the map.
void undo_restore_free_tile_images()
{
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        if (building_grid[o] == 0 && !map_offset_is_offmap(o))
            image_grid[o] = undo_image_backup[o];
}
