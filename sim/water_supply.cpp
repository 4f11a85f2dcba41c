// Water supply and road networks: the canal fill, water lifts, wells and the road network labels.
#include "sim/water_supply.h"

#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/map_rings.h"
#include "map/map_routing.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/flood.h"

#include <cstring>
#include <iterator>

// Rebuilt by each city_water_update in id order, so an entry is a building id, good only until the
// next rebuild; the first water_lift_list_count entries count.
int16_t water_lift_list[WATER_LIFT_LIST_MAX];
int32_t water_lift_list_count;
// Ids of the wells of type BUILD_WELL only, gathered by city_wells_update; large wells are not
// entered.
int16_t well_list[WELL_LIST_MAX + 1];
int32_t well_list_count;

namespace
{

// Up, right, down, left in grid offsets.
constexpr int32_t FILL_DIRECTIONS[4] = {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1};

// Where a water lift pours its water, by its orientation byte: the two tiles past its 2 x 2 footprint.
constexpr int32_t WATER_LIFT_OUTLETS[4][2] = {
    {2 * MAP_GRID_SIZE, 2 * MAP_GRID_SIZE + 1}, // below
    {-1, MAP_GRID_SIZE - 1},                    // left
    {-MAP_GRID_SIZE, -MAP_GRID_SIZE + 1},       // above
    {2, MAP_GRID_SIZE + 2},                     // right
};

// Fixed ring of tile offsets. A push into a full ring is dropped rather than overwriting a tile still
// waiting; the tile keeps its mark, only its further spread is lost.
struct FillQueue {
    // Left uninitialised on purpose of no cost: only the count slots starting at head are ever
    // read.
    int32_t items[SUPPLY_FILL_QUEUE_SIZE];
    int32_t head = 0;
    int32_t count = 0;

    // The write slot wraps round the end: with head on the last slot and two tiles waiting, the
    // next tile goes to slot 1.
    void push(int32_t v)
    {
        if (count == SUPPLY_FILL_QUEUE_SIZE)
            return;
        items[(head + count) % SUPPLY_FILL_QUEUE_SIZE] = v;
        count++;
    }
    int32_t pop()
    {
        // An empty queue gives -1, which no grid offset can be; both fills run while current >= 0,
        // so this is what ends them.
        if (count == 0)
            return -1;
        int32_t v = items[head];
        head = (head + 1) % SUPPLY_FILL_QUEUE_SIZE;
        count--;
        return v;
    }
};

// Road fill stamp: 1 at the start of every network update, +1 after every 31 direct steps.
int32_t road_fill_stamp = 1;
// Steps on which road_network_fill went straight on to a neighbour. It carries over from one
// network to the next within an update and is reset only by map_road_networks_update.
int32_t road_fill_direct_steps;

// Guards the array bounds only. Margin cells outside the map rectangle pass as well.
bool offset_in_grid(int32_t o)
{
    return o >= 0 && o < MAP_GRID_CELLS;
}

// Tile (x, y) of the map rectangle for a grid offset; outside the rectangle for margin cells.
void offset_to_tile(int32_t o, int32_t &x, int32_t &y)
{
    // Column and row are taken relative to the map's first tile: two rows down and three columns
    // right of it gives x = 3, y = 2.
    const int32_t first = map_view_record.map_first_tile;
    x = o % MAP_GRID_SIZE - first % MAP_GRID_SIZE;
    y = o / MAP_GRID_SIZE - first / MAP_GRID_SIZE;
}

bool building_in_use(const Building &b)
{
    return b.state == BUILDING_STATE_IN_USE;
}

// Canal tiles whose picture follows the water: bare canal, or under a building of type 138.
bool canal_image_follows_water(int32_t o)
{
    int32_t id = building_grid[o];
    // The test for id 0 comes first, so building_get is reached only for a tile that has a
    // building.
    return id == 0 || building_get(id).type == BUILD_NO_ACCESS;
}

// In this file water_sup of a lift means 0 for no water, 2 for fed but not pumping, 1 for pumping.
// An unchanged value returns early, which spares the picture update.
void water_lift_set_supply(int32_t id, Building &b, uint8_t value)
{
    if (b.water_sup == value)
        return;
    b.water_sup = value;
    building_set_oriented_images(id);
}

// Covers the 5 x 5 square centred on the well: one at (10, 10) reaches x and y from 8 to 12. A
// building counts as supplied as soon as one of its tiles lies inside.
void mark_well_supply_around(const Building &well)
{
    for (int32_t y = well.y - 2; y <= well.y + 2; y++) {
        for (int32_t x = well.x - 2; x <= well.x + 2; x++) {
            if (!map_tile_in_rect(x, y))
                continue;
            int32_t id = building_grid[map_grid_offset(x, y)];
            if (building_id_valid(id))
                building_get(id).well_sup = 1;
        }
    }
}

// Keeps the table sorted from largest to smallest. Unused entries have a count of 0, so the table
// must be cleared before the first insert. With 40, 25, 10 in it, 30 passes the 40 and takes the
// place of the 25; a tie goes behind the entry already there.
void road_network_top_insert(CityRecord &city, int32_t id, int32_t count)
{
    RoadNetworkEntry *top = city.road_network_top;
    constexpr int32_t n = static_cast<int32_t>(std::size(CityRecord{}.road_network_top));
    for (int32_t i = 0; i < n; i++) {
        if (top[i].tile_count >= count)
            continue;
        // Shifting runs from the back so that each entry is copied before it is overwritten; the
        // smallest one drops out.
        for (int32_t k = n - 1; k > i; k--)
            top[k] = top[k - 1];
        top[i] = RoadNetworkEntry{id, count};
        return;
    }
}

} // namespace

// Each canal picture exists twice, CANAL_DRY_IMAGE_SHIFT apart. Pictures from this number on are
// the dry set, so comparing with it tells which set a tile shows.
int32_t canal_dry_image_threshold()
{
    return sprite_group_first_image(CANAL_IMAGE_GROUP) + CANAL_DRY_IMAGE_SHIFT;
}

void canals_mark_dry()
{
    const int32_t threshold = canal_dry_image_threshold();
    for (int32_t r = 0; r < map_view_record.map_height; r++) {
        int32_t o = map_row_first_offset[r];
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, o++) {
            uint32_t t = terrain_grid[o];
            if (!(t & TERRAIN_CANAL) || (t & TERRAIN_WATER) || !canal_image_follows_water(o))
                continue;
            canal_water_grid[o] = 0;
            // The threshold test keeps a picture that is already dry from being shifted a second
            // time.
            if (building_grid[o] == 0 && !(bitfields_grid[o] & CANAL_IMAGE_LOCKED) &&
                image_grid[o] < threshold)
                image_grid[o] += CANAL_DRY_IMAGE_SHIFT;
        }
    }
}

// Spreads water along connected canal tiles and feeds the lifts beside them. Tiles already marked
// in canal_water_grid are not entered, so canals_mark_dry has to come before a new round of fills.
// A start off the grid or without a canal does nothing, which lets callers pass lift outlets
// unchecked.
void canal_fill_from(int32_t grid_offset)
{
    if (!offset_in_grid(grid_offset) || !(terrain_grid[grid_offset] & TERRAIN_CANAL))
        return;
    const int32_t threshold = canal_dry_image_threshold();
    FillQueue queue;
    int32_t current = grid_offset;
    for (int32_t step = 0; step < SUPPLY_FILL_MAX_STEPS && current >= 0; step++) {
        int32_t next = -1;
        if (terrain_grid[current] & TERRAIN_WATER) {
            // Taken as a canal neighbour, but the river's own water is neither filled nor spread from.
            canal_water_grid[current] = 0;
        } else {
            if (canal_image_follows_water(current) && image_grid[current] >= threshold &&
                !(bitfields_grid[current] & CANAL_IMAGE_LOCKED))
                image_grid[current] -= CANAL_DRY_IMAGE_SHIFT;
            canal_water_grid[current] = 1;
            for (int32_t d : FILL_DIRECTIONS) {
                int32_t n = current + d;
                if (!offset_in_grid(n))
                    continue;
                int32_t id = building_grid[n];
                // Looked at before the canal test, because a lift beside the canal need not stand
                // on a canal tile. Only a lift at 0 is raised, so one that is already pumping is
                // not put back to merely fed.
                if (building_id_valid(id)) {
                    Building &b = building_get(id);
                    if (building_in_use(b) && b.type == BUILD_WATERLIFT && b.water_sup == 0)
                        water_lift_set_supply(id, b, 2);
                }
                if (!(terrain_grid[n] & TERRAIN_CANAL) || canal_water_grid[n])
                    continue;
                // Claimed now so that no other tile queues it again.
                canal_water_grid[n] = 1;
                int32_t x, y;
                offset_to_tile(n, x, y);
                map_set_bits_in_square(x, y, 1, 2, TERRAIN_WATER_SUPPLY_REACH);
                // The first free neighbour is followed directly and only the others are queued. At
                // a junction with three free arms, one is walked on and two wait, which keeps the
                // ring short on long canals.
                if (next < 0)
                    next = n;
                else
                    queue.push(n);
            }
        }
        current = next >= 0 ? next : queue.pop();
    }
}

// Rebuilds the water state from nothing, and the order matters: clear the reach marks, dry the
// canals, reset the lifts, fill the canals, let the lifts pump until nothing changes, then mark
// what lifts and wells reach.
void city_water_update()
{
    for (uint32_t &t : terrain_grid)
        t &= ~(TERRAIN_WATER_SUPPLY_REACH | TERRAIN_WELL_REACH);
    canals_mark_dry();

    water_lift_list_count = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (!building_in_use(b) || b.type != BUILD_WATERLIFT || water_lift_list_count >= WATER_LIFT_LIST_MAX)
            continue;
        water_lift_list[water_lift_list_count++] = static_cast<int16_t>(id);
        // Has to precede the fills: canal_fill_from raises a lift from 0 to 2, and a later reset
        // would wipe that out.
        water_lift_set_supply(id, b, building_front_is_water(id) ? 2 : 0);
    }

    flood_canals_fill();

    // Each lift goes from fed to pumping at most once, so the passes end.
    for (bool changed = true; changed;) {
        // One pass is not enough, since a lift may feed another earlier in the list. If the second
        // entry waters the first, pass one pumps the second, pass two the first, and pass three
        // finds no change and stops.
        changed = false;
        for (int32_t i = 0; i < water_lift_list_count; i++) {
            int32_t id = water_lift_list[i];
            Building &b = building_get(id);
            // A lift without workers stays at 2: it has water but passes none on.
            if (b.water_sup != 2 || b.employees <= 0)
                continue;
            water_lift_set_supply(id, b, 1);
            changed = true;
            // The mask keeps the index within the four rows. The offsets count from the
            // footprint's top left tile: variant 1 gives -1 and MAP_GRID_SIZE - 1, the tiles left
            // of its upper and lower row.
            for (int32_t d : WATER_LIFT_OUTLETS[b.variant & 3])
                canal_fill_from(b.grid_offset + d);
        }
    }

    for (int32_t i = 0; i < water_lift_list_count; i++) {
        const Building &b = building_get(water_lift_list[i]);
        // Done after the loop, when each lift's final state is known; a fed lift without workers
        // marks nothing.
        if (b.employees > 0 && b.water_sup != 0)
            map_set_bits_in_square(b.x, b.y, 2, 2, TERRAIN_WATER_SUPPLY_REACH);
    }

    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (!building_in_use(b))
            continue;
        if (b.type == BUILD_WELL) {
            map_building_tiles_add(id, b.x, b.y, 1, 1, sprite_group_first_image(WELL_IMAGE_GROUP),
                                   TERRAIN_BUILDING);
            map_set_bits_in_square(b.x, b.y, 1, 2, TERRAIN_WELL_REACH);
            b.water_sup = 1;
        } else if (b.type == BUILD_LARGE_WELL) {
            int32_t image = sprite_group_first_image(LARGE_WELL_IMAGE_GROUP);
            // The bounds test guards the grid read. Desirability 29 keeps the first picture, 30
            // moves on by two.
            if (offset_in_grid(b.grid_offset) && desirability_grid[b.grid_offset] >= 30)
                image += 2;
            map_building_tiles_add(id, b.x, b.y, 2, 2, image, TERRAIN_BUILDING);
            b.water_sup = 1;
        }
    }
}

// Farms read the reach marks left in terrain_grid, so city_water_update must have run first for
// them to be current. Houses take water_sup from the water carrier's access and well_sup from
// nearby wells.
void city_wells_update()
{
    well_list_count = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (!building_in_use(b))
            continue;
        if (b.type == BUILD_WELL) {
            if (well_list_count < WELL_LIST_MAX)
                well_list[well_list_count++] = static_cast<int16_t>(id);
        } else if (building_type_is_house(b.type)) {
            b.water_sup = b.service_access[SERVICE_WATER_CARRIER] ? 1 : 0;
            b.well_sup = 0;
        } else if (building_type_is_farm(b.type)) {
            b.water_sup = map_any_bit_in_square(b.x, b.y, b.size, TERRAIN_WATER_SUPPLY_REACH) ? 1 : 0;
        }
    }
    // Kept apart from the loop above, which clears well_sup house by house: a mark set by well 5
    // on house 9 would be wiped when the loop got to 9.
    for (int32_t i = 0; i < well_list_count; i++)
        mark_well_supply_around(building_get(well_list[i]));
}

// Labels all it can reach from the start and returns the number of tiles labelled, the start
// included, or 0 if it could not begin. Id 0 is refused because a 0 label means unvisited, so
// tiles would never count as done. The start's own routing is not checked; that is left to the
// caller.
int32_t road_network_fill(int32_t start_grid_offset, uint8_t id)
{
    if (id == 0 || !offset_in_grid(start_grid_offset) || road_network_grid[start_grid_offset])
        return 0;
    FillQueue queue;
    road_network_grid[start_grid_offset] = id;
    road_network_pass_grid[start_grid_offset] = static_cast<uint8_t>(road_fill_stamp);
    int32_t count = 1;
    int32_t current = start_grid_offset;
    for (int32_t step = 0; step < SUPPLY_FILL_MAX_STEPS && current >= 0; step++) {
        int32_t next = -1;
        for (int32_t d : FILL_DIRECTIONS) {
            int32_t n = current + d;
            if (!offset_in_grid(n) || road_network_grid[n] || (terrain_grid[n] & TERRAIN_OFFMAP))
                continue;
            uint8_t route = land_routing_grid[n];
            // Spreading goes by land_routing_grid rather than the road bit, so that grid must be
            // up to date. Ferry and ramp tiles join networks and add to their size.
            bool joins = route == LAND_ROUTE_ROAD || route == LAND_ROUTE_FERRY_STAFFED ||
                         (route == LAND_ROUTE_ROUGH && (terrain_grid[n] & TERRAIN_RAMP));
            if (!joins)
                continue;
            road_network_grid[n] = id;
            road_network_pass_grid[n] = static_cast<uint8_t>(road_fill_stamp);
            count++;
            if (next < 0)
                next = n;
            else
                queue.push(n);
        }
        if (next >= 0) {
            // On a straight 40-tile road filled first and from its end, the start and the next 31
            // tiles get stamp 1 and the last 8 get stamp 2. Tiles taken from the queue do not
            // advance the counter.
            if (++road_fill_direct_steps > 30) {
                road_fill_stamp++;
                road_fill_direct_steps = 0;
            }
            current = next;
        } else {
            current = queue.pop();
        }
    }
    return count;
}

// Each road tile still unlabelled when the scan gets to it starts a new network, and the fill
// labels the rest of that network, so it is counted once. The label grid must be zeroed first, or
// old labels would hide roads from the scan.
void map_road_networks_update()
{
    CityRecord &city = city_current();
    std::memset(city.road_network_top, 0, sizeof(city.road_network_top));
    std::memset(road_network_grid, 0, sizeof(road_network_grid));
    std::memset(road_network_pass_grid, 0, sizeof(road_network_pass_grid));
    road_fill_stamp = 1;
    road_fill_direct_steps = 0;

    // Ids are one byte and 0 means none: past 255 areas they wrap to 1 again. Each area's count comes
    // from its own fill, so the ten largest are still found.
    int32_t networks = 0;
    for (int32_t r = 0; r < map_view_record.map_height; r++) {
        int32_t o = map_row_first_offset[r];
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, o++) {
            uint32_t t = terrain_grid[o];
            if (!(t & TERRAIN_ROAD) || (t & TERRAIN_WATER) || road_network_grid[o])
                continue;
            // The first network gets 1, the 255th gets 255 and the 256th gets 1 again, so equal
            // ids do not prove that two tiles are connected.
            uint8_t id = static_cast<uint8_t>(networks % 255 + 1);
            networks++;
            road_network_top_insert(city, id, road_network_fill(o, id));
        }
    }
}
