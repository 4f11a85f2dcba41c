// Creation, the daily sweep, detaching, ruins and destruction of building records.
#include "sim/building_lifecycle.h"

#include "audio/sound.h"
#include "figure/figure_ferry.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction.h"
#include "map/construction_undo.h"
#include "map/groundwater.h"
#include "map/map_destinations.h"
#include "map/map_routing.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "map/terrain_images.h"
#include "monument/monument_slots.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/storage_record.h"
#include "sim/building_pools.h"
#include "sim/city_health.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"
#include "sim/gatehouse.h"
#include "sim/model_files.h"
#include "sim/temple_complex.h"

#include <cstring>

namespace
{

// Free space of a new granary, units.
constexpr int16_t GRANARY_CAPACITY = 3200;
constexpr int32_t SOUND_EFFECT_DESTROYED = 17;
constexpr int32_t GROUP_RUIN = 533;

// Output resource, input code and second input code set at creation.
struct BuildingIo {
    // The search key. A type without a row keeps the zeros or the house level that building_create
    // gave it.
    int16_t type;
    uint8_t output;
    // Stored in the record's sub_type, which houses use for their level instead.
    int16_t input;
    int16_t input_2;
};

// clang-format off
const BuildingIo building_io[] = {
    {BUILD_BARLEY_FARM,          14,  0,  0},
    {BUILD_FLAX_FARM,            16,  0,  0},
    {BUILD_WHEAT_FARM,            1,  0,  0},
    {BUILD_LETTUCE_FARM,          3,  0,  0},
    {BUILD_POM_FARM,              5,  0,  0},
    {BUILD_CHICPEAS_FARM,         4,  0,  0},
    {BUILD_FIGS_FARM,             6,  0,  0},
    {BUILD_MEAT_FARM,             2, 13,  0},
    {BUILD_REED_FARM,            22,  0,  0},
    {BUILD_QUARRY,               24,  0,  0},
    {BUILD_SPECIAL_QUARRY,       25,  0,  0},
    {BUILD_GRANITE_QUARRY,       26,  0,  0},
    {BUILD_SANDSTONE_QUARRY,     30,  0,  0},
    {BUILD_GOLD_MINE,            21,  0,  0},
    {BUILD_GEM_MINE,             18,  0,  0},
    {BUILD_COPPER_MINE,          29,  0,  0},
    {BUILD_LUMBER_MILL,          20,  0,  0},
    {BUILD_CLAY_PIT,             11,  0,  0},
    {BUILD_BREWERY,              15,  9,  0},
    {BUILD_LINEN_WORKSHOP,       17,  1,  0},
    {BUILD_WEAPONS_WORKSHOP,     10, 17,  0},
    {BUILD_LUX_GOODS_WORKSHOP,   19, 10,  0},
    {BUILD_POTTERY_WORKSHOP,     13,  5,  0},
    {BUILD_PAPYRUS_WORKSHOP,     23, 11,  0},
    {BUILD_BRICK_MAKER,          12,  5, 13},
    {BUILD_CHARIOT_BUILDER,      28,  4,  0},
    {BUILD_SENET_HOUSE,           0, 19,  0},
    {BUILD_MORTUARY,              0, 16,  0},
    {BUILD_SCHOOL,                0, 12,  0},
    {BUILD_LIBRARY,               0, 12,  0},
    {BUILD_SHIPYARD,              0,  4,  0},
    {BUILD_BARRACKS,              0,  8, 14},
    {BUILD_CARPENTER_LODGE,       0,  4,  0},
    {BUILD_BRICKLAYER_LODGE,      0,  0,  0},
    {BUILD_STONEMASON_LODGE,      0,  0,  0},
    {BUILD_PALACE1,               0, 15,  0},
    {BUILD_PALACE2,               0, 15,  0},
    {BUILD_PALACE3,               0, 15,  0},
};
// clang-format on

const BuildingIo *building_io_of(int32_t type)
{
    for (const BuildingIo &row : building_io)
        if (row.type == type)
            return &row;
    return nullptr;
}

// Types that keep the construction rotation current at their creation as their variant.
bool takes_variant(int32_t type)
{
    return (type >= 140 && type <= 149) || (type >= 41 && type <= 43) || type == BUILD_LARGE_STONE_GATEHOUSE;
}

// These leave the map through road_venue_remove, called for the main part only, instead of by
// their own tiles.
bool is_venue(int32_t type)
{
    return type == BUILD_MUSICIAN || type == BUILD_JUGGLER || type == BUILD_DANCER || type == BUILD_FESTIVAL;
}

// Gatehouses and towers standing on walls or roads: their removal redraws the walls.
bool stands_on_wall(int32_t type)
{
    return type == 58 || type == 59 || (type >= 170 && type <= 173) || (type >= 200 && type <= 202);
}

// Burning one of these also calls for an update of the water routes.
bool is_shore_building(int32_t type)
{
    return (type >= BUILD_SHIPYARD && type <= BUILD_FISHING_WHARF) || type == BUILD_TRANSPORT_WHARF ||
           type == BUILD_WARSHIP_WHARF || type == 192;
}

// A free record is not enough: an id still held by the undo is refused too, so that no new
// building takes it.
bool id_free_for_create(int32_t id)
{
    return building_id_valid(id) && g_buildings[id].state == BUILDING_STATE_FREE &&
           !construction_undo_contains(id);
}

// The id building_create uses, or 0.
int32_t choose_id(int32_t run_length, int32_t wanted_id)
{
    // A wanted id is taken or refused; there is no search for another one.
    if (wanted_id != 0)
        return id_free_for_create(wanted_id) ? wanted_id : 0;
    if (run_length < 1)
        run_length = 1;
    // Looks for the lowest run of free ids that ends below MAX_BUILDINGS. The whole run is tested,
    // but building_create fills only its first id. Id 0 is left out because it means none.
    for (int32_t first = 1; first + run_length <= MAX_BUILDINGS; first++) {
        int32_t taken = 0;
        for (int32_t i = 0; i < run_length; i++) {
            if (!id_free_for_create(first + i)) {
                taken = first + i;
                break;
            }
        }
        if (taken == 0)
            return first;
        // With a run of 3 starting at 1 and id 2 taken, first becomes 2 and the loop's step goes
        // on at 3.
        first = taken; // no run starting before the taken id can pass it
    }
    return 0;
}

// A tile without a valid map offset counts as water, so burning places no ruin there.
bool tile_is_water(int32_t x, int32_t y)
{
    int32_t offset = map_grid_offset_checked(x, y);
    return offset < 0 || (terrain_grid[offset] & TERRAIN_WATER) != 0;
}

// Sets the ruin fields on a 1x1 record at its origin tile and writes it to the map with one of the four
// ruin pictures, chosen by the tile's random byte.
void make_ruin(int32_t id, int32_t fire_kind)
{
    Building &b = g_buildings[id];
    b.agent_3 = 0;
    // The low three bits give a timer of 1 to 8: a tile_variant of 13 gives 5 + 1 = 6.
    b.fire_timer = static_cast<int16_t>((b.tile_variant & 7) + 1);
    b.properties_flag = 1;
    b.size = 1;
    b.fire_kind = static_cast<uint8_t>(fire_kind);
    const int32_t o = map_grid_offset_checked(b.x, b.y);
    // The four pictures lie nine images apart. A random byte of 6 has the low bits 2, which gives
    // the group's first image + 18; a tile off the map takes the first picture.
    const int32_t picture = sprite_group_first_image(GROUP_RUIN) + 9 * ((o < 0 ? 0 : random_grid[o]) & 3);
    map_building_tiles_add(id, b.x, b.y, 1, 1, picture, TERRAIN_BUILDING);
}

} // namespace

// The counters must go back with the records, as the sweeps take their upper limit from
// highest_building_id.
void building_clear_all()
{
    std::memset(g_buildings, 0, sizeof g_buildings);
    highest_building_id = 0;
    highest_building_id_ever = 0;
    building_creation_counter = 0;
}

int32_t building_create(int32_t city, int32_t type, int32_t x, int32_t y, int32_t run_length,
                        int32_t wanted_id)
{
    // An invalid type ends like a full table: the same warning and the result 0, with no record
    // changed.
    int32_t id = building_type_is_valid(type) ? choose_id(run_length, wanted_id) : 0;
    if (id == 0) {
        city_warning_show(WARNING_NO_FREE_BUILDING_ID);
        return 0;
    }
    Building &b = g_buildings[id];
    // The whole record is wiped first, so that nothing of an earlier building with this id shows
    // through.
    std::memset(&b, 0, sizeof b);
    const BuildingProperties &props = building_properties_get(type);
    b.state = BUILDING_STATE_CREATED;
    b.owner = static_cast<uint8_t>(city);
    b.size = props.size;
    b.type = static_cast<int16_t>(type);
    b.creation_sequence = static_cast<int16_t>(building_creation_counter);
    building_creation_counter++;
    b.sentiment = 50;
    b.rome = 0;

    b.house_class = static_cast<uint8_t>(house_class_of_type(type));
    // A house stores its distance from the first house type, so the third type gets 2. The crime
    // floor below is looked up with this value, so it has to be set first.
    b.sub_type = static_cast<int16_t>(building_type_is_house(type) ? type - BUILD_HOUSE_FIRST : 0);
    b.input_2 = 0;
    if (b.house_class != 0) {
        b.crime = house_model_get(b.sub_type).crime_floor;
        b.malaria_risk = 0;
        b.disease_risk = 0;
    } else {
        b.crime = 0;
    }
    if (takes_variant(type))
        b.variant = static_cast<uint8_t>(construction_rotation);
    // Comes after the sub_type above because it overwrites it: a brewery ends with output 15 and
    // sub_type 9.
    if (const BuildingIo *io = building_io_of(type)) {
        b.output_resource = io->output;
        b.sub_type = io->input;
        b.input_2 = io->input_2;
    }
    // Entry 0 of the stock holds the free space, so an empty granary starts with its full capacity
    // there.
    if (type == BUILD_GRANARY || type == BUILD_GRANARY2)
        b.granary.stock[0] = GRANARY_CAPACITY;

    b.x = static_cast<int16_t>(x);
    b.y = static_cast<int16_t>(y);
    int32_t offset = map_grid_offset_checked(x, y);
    b.grid_offset = offset < 0 ? 0 : offset;
    uint8_t random_byte = offset < 0 ? 0 : random_grid[offset];
    // Both values come from the tile's random byte. A byte of 173 gives 45 here and 4 in
    // tile_variant_even, which can only be 0, 2, 4 or 6.
    b.tile_variant = random_byte & 0x7f;
    b.tile_variant_even = random_byte & 6;
    b.properties_flag = props.fireproof;
    b.near_water = map_has_water_around(x, y, b.size) ? 1 : 0;

    // The sweep and the link clearing stop at this id, so a record above it would be missed.
    // Freeing a building does not lower it.
    if (id > highest_building_id)
        highest_building_id = id;
    if (id > highest_building_id_ever)
        highest_building_id_ever = id;

    // Set-ups that look the record up by id come last, once it is filled.
    if (b.house_class != 0)
        house_health_risks_update(id, 1);
    if (type == BUILD_SHIPYARD)
        shipyard_repair_queue_assign(id);
    if (type == BUILD_FERRY)
        ferry_pairing_link(id);
    return id;
}

// Gives back what the rest of the program holds for this building: pooled records, city entries,
// monument slots and its ferry partner. It reads type, owner and grid_offset, so it has to run
// before the record is wiped or its type changes. The map tiles and the links between parts are
// left to the callers.
void building_detach_links(int32_t id)
{
    if (!building_id_valid(id))
        return;
    Building &b = g_buildings[id];
    // A pooled record goes back only while it is still this building's: one the player cleared gave its
    // storage record and ferry queue up at once, and a building placed before the daily sweep takes this
    // one off the map may have been given them since.
    if (b.storage_record > 0 && b.storage_record < MAX_STORAGE_RECORDS &&
        storage_records[b.storage_record].building_id == id) {
        storage_records[b.storage_record].in_use = 0;
        storage_records[b.storage_record].building_id = 0;
    }
    b.storage_record = 0;
    // reserved_16 holds the id of the ferry using the queue, and the queue is released only if
    // that is this building.
    if (b.ferry_queue > 0 && b.ferry_queue < FERRY_QUEUE_COUNT &&
        ferry_queues[b.ferry_queue].reserved_16 == id) {
        ferry_queues[b.ferry_queue].reserved_0 = 0;
        ferry_queues[b.ferry_queue].reserved_16 = 0;
    }
    shipyard_repair_queue_free(id);

    // An owner outside the table falls back to record 1, so that the index stays in range.
    CityRecord &city = g_city_records[b.owner < CITY_RECORD_COUNT ? b.owner : 1];
    switch (b.type) {
    case BUILD_FORT:
        formation_delete(b.formation_id);
        b.formation_id = 0;
        break;
    case BUILD_TEMP_OSIRIS_LARGE:
    case BUILD_TEMP_RA_LARGE:
    case BUILD_TEMP_PTAH_LARGE:
    case BUILD_TEMP_SETH_LARGE:
    case BUILD_TEMP_BAST_LARGE:
        // The city entry is cleared only if it names this building; the entry of another complex
        // stays.
        if (city.temple_complex_id == id) {
            temple_complex_clear_surroundings(id);
            city.temple_complex_id = 0;
            city.has_temple_complex = 0;
            city.temple_complex_state = 0;
            city.temple_complex_bast_flag = 0;
        }
        break;
    case BUILD_DIST_CENTRE:
        // Here the map offset tells whether the city's entry means this building. The barracks and
        // the palaces below are compared in the same way.
        if (city.dist_centre_offset == b.grid_offset) {
            city.has_dist_centre = 0;
            city.dist_centre_x = city.dist_centre_y = 0;
            city.dist_centre_offset = city.dist_centre_id = 0;
        }
        break;
    case BUILD_GOV_MANSION1:
    case BUILD_GOV_MANSION2:
    case BUILD_GOV_MANSION3:
        city.has_mansion = 0;
        break;
    case BUILD_MILITARY_ACADEMY:
        city.has_military_academy = 0;
        break;
    case BUILD_BARRACKS:
        if (city.barracks_offset == b.grid_offset) {
            city.barracks_x = city.barracks_y = 0;
            city.barracks_offset = city.barracks_id = 0;
        }
        break;
    case BUILD_WARSHIP_WHARF:
        if (construction_warship_wharf_count > 0)
            construction_warship_wharf_count--;
        break;
    case BUILD_FERRY:
        // The type is checked as well because the partner's id may no longer belong to a ferry.
        // The partner is set to -1 so that it stops naming this one.
        if (b.partner_id > 0 && b.partner_id < MAX_BUILDINGS && g_buildings[b.partner_id].type == BUILD_FERRY)
            g_buildings[b.partner_id].partner_id = -1;
        ferry_release_queued_figures(id);
        break;
    case BUILD_PYRAMID:
    case BUILD_SUN_TEMPLE:
    case BUILD_MAUSOLEUM:
        city_monument_slot_release(id);
        break;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        obelisk_remove(id);
        break;
    case BUILD_PALACE1:
    case BUILD_PALACE2:
    case BUILD_PALACE3:
        if (city.palace_offset == b.grid_offset) {
            city.has_palace = 0;
            city.palace_x = city.palace_y = 0;
            city.palace_offset = city.palace_id = 0;
        }
        break;
    case BUILD_FESTIVAL:
        city.has_festival_square = 0;
        city.festival_square_x = -1;
        city.festival_square_y = -1;
        break;
    case BUILD_SPHINX:
        sphinx_release(id);
        break;
    default:
        break;
    }
}

namespace
{

// No record keeps naming a free one as its previous or next part: the id may go to an unrelated building
// next, and a chain walked through it (the ruins of a burnt building keep the links of its parts) would
// reach that building, or stop at the free record and leave its own parts standing. A native hut whose
// chief's house is gone likewise forgets it (its sub-type), and sends no more natives. The load's building
// check calls such a link damaged.
void part_links_to_free_records_clear()
{
    // Zero, negative and too large ids do not count as free records, so such links are left as
    // they are.
    const auto free_record = [](int32_t id) {
        return id > 0 && id < MAX_BUILDINGS && g_buildings[id].state == BUILDING_STATE_FREE;
    };
    const int32_t last = highest_building_id < MAX_BUILDINGS ? highest_building_id : MAX_BUILDINGS - 1;
    for (int32_t id = 1; id <= last; id++) {
        Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE)
            continue;
        if (free_record(b.prev_part))
            b.prev_part = 0;
        if (free_record(b.next_part))
            b.next_part = 0;
        if (b.type == BUILD_NATIVE_HUT && free_record(b.sub_type))
            b.sub_type = 0;
    }
}

// The links go first, since detaching needs the fields that the wipe destroys. Links from other
// records to this id remain, and the callers clear them with part_links_to_free_records_clear.
void building_free(int32_t id)
{
    building_detach_links(id);
    std::memset(&g_buildings[id], 0, sizeof(Building));
    if (undo_type == BUILD_DIG)
        construction_undo_arm();
}

} // namespace

// Frees one record at once, without waiting for the sweep. It does not call for the removal of the
// building's tiles, which is up to the caller.
void building_delete(int32_t id)
{
    if (!building_id_valid(id))
        return;
    building_free(id);
    part_links_to_free_records_clear();
}

// Moves each record one step on: new ones come into use, and those marked for removal are taken
// off the map and freed. Costly map updates are only noted in flags during the loop and run once
// at the end, after all the tiles have changed.
void building_sweep()
{
    bool water_update = false;
    bool walls_update = false;
    bool routing_update = false;
    bool freed = false;
    int32_t last = highest_building_id < MAX_BUILDINGS ? highest_building_id : MAX_BUILDINGS - 1;
    for (int32_t id = 1; id <= last; id++) {
        Building &b = g_buildings[id];
        switch (b.state) {
        case BUILDING_STATE_CREATED:
            b.state = BUILDING_STATE_IN_USE;
            break;
        case BUILDING_STATE_REMOVE:
        case BUILDING_STATE_CLEARED:
            if (stands_on_wall(b.type))
                walls_update = true;
            if (is_venue(b.type)) {
                // Only the main part takes the venue off the map; the other parts just have their
                // records freed below.
                if (building_main_part(id) == id) {
                    road_venue_remove(id);
                    routing_update = true;
                }
            } else if (b.type == BUILD_STONE_GATEHOUSE || b.type == BUILD_LARGE_STONE_GATEHOUSE) {
                gatehouse_remove_tiles(id);
                routing_update = true;
            } else {
                // Needs the position still in the record, so the tiles must go before
                // building_free wipes it.
                map_building_tiles_remove(id, b.x, b.y);
                routing_update = true;
                if (b.type == BUILD_PYRAMID)
                    water_update = true;
            }
            building_free(id);
            freed = true;
            break;
        // No tiles are removed here: building_destroy_first_of_type has already turned them to
        // rubble and updated the routes. The people are still in the record, so their loss is
        // counted now.
        case BUILDING_STATE_DESTROYED:
            if (b.house_class != 0 && b.pop > 0)
                city_population_lost(b.owner, b.pop);
            building_free(id);
            freed = true;
            break;
        // Set by building_burn_to_ruins when the origin tile is water; the tiles are gone by then
        // and only the record is left.
        case BUILDING_STATE_FREE_ONLY:
            building_free(id);
            freed = true;
            break;
        default:
            break;
        }
    }
    // Only now: the venue test above follows the part links of records that are still to be freed.
    if (freed)
        part_links_to_free_records_clear();
    if (water_update) {
        water_derived_dirty = 1;
        map_water_distance_update();
    }
    if (walls_update)
        map_tiles_update_walls_all();
    if (routing_update) {
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
    }
}

// Turns a building into single-tile ruins. The record itself becomes the ruin on the origin tile
// and keeps its id, while each further land tile gets a new record.
void building_burn_to_ruins(int32_t id, int32_t fire_kind)
{
    if (!building_id_valid(id) || g_buildings[id].state == BUILDING_STATE_FREE)
        return;
    Building &b = g_buildings[id];
    // Handed on before any field changes, so that gatehouse_burn finds the record whole.
    if (b.type == BUILD_LARGE_STONE_GATEHOUSE) {
        gatehouse_burn(id, fire_kind);
        return;
    }
    b.fire_risk = 0;
    b.damage = 0;
    undo_possible = 0;
    // The loss must be reported before pop and house_class are set to 0 below.
    if (b.house_class != 0 && b.pop > 0)
        city_population_lost(b.owner, b.pop);
    b.pop = 0;
    b.house_class = 0;
    b.output_resource = 0;
    b.rome = 0;
    // Kept because the record's type turns into BUILD_RUIN, while the venue and shore tests still
    // need the old one.
    int32_t old_type = b.type;
    building_detach_links(id);
    if (is_venue(old_type) && building_main_part(id) == id)
        road_venue_remove(id);

    int32_t x = b.x;
    int32_t y = b.y;
    // Read before make_ruin sets the record's size to 1, or only the origin tile would be burnt. A
    // size out of range counts as 1.
    int32_t size = b.size >= 1 && b.size <= FOOTPRINT_MAX_SIZE ? b.size : 1;
    // The old footprint has to go before the ruins write their own tiles, or it would wipe them
    // again.
    map_building_tiles_remove(id, x, y);

    if (tile_is_water(x, y)) {
        // No ruin stands on water, so the record is left for the next sweep to free.
        b.state = BUILDING_STATE_FREE_ONLY;
    } else {
        b.type = BUILD_RUIN;
        make_ruin(id, fire_kind);
    }
    for (int32_t dy = 0; dy < size; dy++) {
        for (int32_t dx = 0; dx < size; dx++) {
            // The origin was dealt with above. A 3x3 building wholly on land thus needs eight new
            // records.
            if ((dx == 0 && dy == 0) || tile_is_water(x + dx, y + dy))
                continue;
            int32_t ruin = building_create(b.owner, BUILD_RUIN, x + dx, y + dy, 1, 0);
            // When no id is free the result is 0 and this tile stays without a ruin; the loop goes
            // on with the next one.
            if (ruin)
                make_ruin(ruin, fire_kind);
        }
    }
    if (is_shore_building(old_type))
        map_routing_update_water_all();
}

// Takes the lowest id of the type that is in use and returns its map offset, or 0 when there is
// none. The record is only marked here, and the next building_sweep counts its people as lost and
// frees it.
int32_t building_destroy_first_of_type(int32_t type)
{
    int32_t last = highest_building_id < MAX_BUILDINGS ? highest_building_id : MAX_BUILDINGS - 1;
    for (int32_t id = 1; id <= last; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.type != type)
            continue;
        undo_possible = 0;
        b.state = BUILDING_STATE_DESTROYED;
        map_building_tiles_to_rubble(id, b.x, b.y, b.size, b.size);
        sound_play_effect(SOUND_EFFECT_DESTROYED);
        // The area reaches past the building by its own size: at (20, 30) with size 3 it runs from
        // (17, 27) to (26, 36).
        map_routing_update_land(b.x - b.size, b.y - b.size, b.x + 2 * b.size, b.y + 2 * b.size, 1);
        map_routing_update_noncitizen(b.x - b.size, b.y - b.size, b.x + 2 * b.size, b.y + 2 * b.size);
        return b.grid_offset;
    }
    return 0;
}

// A wharf created since the last sweep is not counted yet, because it is not in the in-use state.
int32_t city_count_type_182()
{
    int32_t count = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++)
        if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].type == BUILD_WARSHIP_WHARF)
            count++;
    return count;
}

int32_t house_taxes_paid(int32_t id)
{
    const Building &b = building_get(id);
    if (b.house_class == 0)
        return 0;
    // Adding half the divisor rounds to the nearest whole: 14999 gives 1 and 15000 gives 2. The
    // sum is formed in 64 bits so that it cannot overflow.
    return static_cast<int32_t>((static_cast<int64_t>(b.taxes_paid) + 5000) / 10000);
}
