// The per-type set-up of buildings on the map: the plain picture table and the set-ups with more to do.
#include "map/building_setup.h"

#include "figure/formation_legion.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "map/tile_setters.h"
#include "monument/monument_slots.h"
#include "monument/pyramid.h"
#include "monument/sun_temple.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "sim/building_lifecycle.h"
#include "sim/building_pools.h"
#include "sim/city_coverage.h"
#include "sim/farm.h"
#include "sim/gatehouse.h"
#include "sim/house_footprint.h"
#include "sim/storage_yard.h"
#include "sim/temple_complex.h"
#include "sim/terrain_buildings.h"

namespace
{

// Puts buildings on the map, both when they are newly placed (is_new set) and when the whole map
// is set up again from the building records (is_new 0). building_map_setup sorts a building by
// type: houses, farms and temple complexes first, then setup_special, then the plain picture
// table, then a last switch; the first match ends the search. Creating parts, allocating storage
// records and raising counters happen only for a new building, while drawing runs in both cases
// and so must bear repeating. Buildings of several parts are linked through next_part and
// prev_part, and a later set-up finds the parts again along those links.
constexpr uint32_t BUILDING_BITS = TERRAIN_BUILDING;
// Bound for building_main_part_walk, so that a chain of parts leading back into itself cannot hold
// it forever.
constexpr int32_t MAX_PART_STEPS = 144;

// Pictures of the buildings whose set-up is only their footprint: group, offset and terrain bits.
struct PlainPicture {
    int16_t type;
    int16_t group;
    // Counted from the first image of the group; in the table only type 89 uses one other than 0.
    int16_t offset;
};
// clang-format off
constexpr PlainPicture plain_pictures[] = {
    {32, 286, 0}, {37, 286, 0},
    {34, 320, 0}, {35, 321, 0}, {36, 315, 0},
    {41, 330, 0}, {42, 277, 0}, {43, 276, 0},
    {46, 337, 0}, {47, 444, 0}, {49, 336, 0}, {206, 339, 0},
    {51, 311, 0}, {53, 312, 0}, {55, 333, 0},
    {60, 294, 0}, {151, 294, 0}, {152, 294, 0}, {153, 294, 0}, {154, 294, 0}, {155, 294, 0},
    {61, 288, 0}, {62, 289, 0}, {63, 290, 0}, {64, 345, 0},
    {80, 453, 0}, {81, 350, 0}, {86, 332, 0}, {92, 292, 0}, {180, 338, 0},
    {89, 452, 2},
    {93, 325, 0},
    {106, 456, 0}, {221, 466, 0}, {161, 454, 0}, {217, 465, 0}, {162, 457, 0},
    {107, 439, 0}, {216, 307, 0},
    {108, 334, 0}, {109, 309, 0}, {110, 385, 0}, {111, 391, 0}, {112, 392, 0}, {113, 388, 0},
    {114, 394, 0}, {115, 445, 0},
    {203, 313, 0}, {204, 393, 0}, {205, 389, 0},
    {177, 360, 0}, {178, 326, 0}, {179, 357, 0},
    {167, 347, 0}, {184, 331, 0}, {199, 346, 0},
    {185, 442, 0}, {186, 442, 0},
};
// clang-format on

const PlainPicture *plain_picture_of(int32_t type)
{
    // A linear search, first match wins. A type that setup_special handles never gets this far, so
    // adding such a type to the table would have no effect.
    for (const PlainPicture &p : plain_pictures)
        if (p.type == type)
            return &p;
    // Tells building_map_setup to go on to its last switch.
    return nullptr;
}

// Groups are turned into image numbers at the moment of drawing, so the tables hold group numbers
// and not images.
int32_t picture(int32_t group, int32_t offset = 0)
{
    return sprite_group_first_image(group) + offset;
}

// Square footprints only. The writer leaves the map untouched when the square does not lie wholly
// inside the map rectangle or size is not 1..6, and nothing is reported back here.
void footprint(int32_t id, int32_t x, int32_t y, int32_t size, int32_t image, uint32_t bits = BUILDING_BITS)
{
    map_building_tiles_add(id, x, y, size, size, image, bits);
}

// Masks the view orientation down to 0, 2, 4 or 6. Callers halve it to get a table row or picture
// offset of 0..3; orientation 6 gives row 3.
int32_t map_orientation()
{
    return map_view_record.orientation & 6;
}

// Chains part after previous: previous -> part.
void chain(int32_t previous, int32_t part)
{
    // Only the two facing links are written. The part's own next_part stays as it was, which is
    // why setup_fort clears it by hand for the training ground.
    building_get(previous).next_part = static_cast<int16_t>(part);
    building_get(part).prev_part = static_cast<int16_t>(previous);
}

void setup_house(int32_t id, int32_t type)
{
    // A house with people in it, or one marked as struck by disease even if empty, gets its
    // pictures through its level; any other goes back to vacant plots.
    const Building &b = building_get(id);
    if (b.disease_struck == 1 || b.pop > 0)
        house_change_level(id, type);
    else
        house_reset_to_vacant_plots(id);
}

// Draws the stage of the type itself, then lets the main part draw the venue around it. Stage
// sizes are fixed here, 1 for the juggler and 2 for the dancer. A musician stage is restored only
// from a part that is followed by another musician part.
void setup_venue(int32_t id, int32_t type, int32_t x, int32_t y, int32_t size)
{
    Building &b = building_get(id);
    if (type == BUILD_JUGGLER)
        footprint(id, x, y, 1, picture(383));
    else if (type == BUILD_DANCER)
        footprint(id, x, y, 2, picture(317));
    else if (type == BUILD_MUSICIAN && building_get(b.next_part).type == BUILD_MUSICIAN)
        road_venue_restore_parts(id, x, y);
    (void)size;
    // The venue is drawn once, from the main part, and only when its links have been filled in;
    // the other parts stop here.
    if (building_main_part(id) == id && b.venue_links[VENUE_LINK_SET] != 0)
        road_venue_set_images(b.venue_links[VENUE_LINK_ORIGIN], type, id);
}

// A fort is two buildings: the fort at (x, y) and a 4 x 4 training ground at (x + 3, y - 1),
// chained as fort -> ground. A new fort also gets a legion, whose number both buildings carry. On
// a later set-up the ground is taken from next_part.
void setup_fort(int32_t city, int32_t type, int32_t id, int32_t x, int32_t y, int32_t size, int32_t is_new)
{
    Building &fort = building_get(id);
    footprint(id, x, y, size, picture(335));
    int32_t ground = 0;
    if (is_new) {
        int32_t formation = formation_create_legion(id);
        fort.prev_part = 0;
        fort.formation_id = static_cast<int16_t>(formation);
        // The soldier type kept in sub_type is what building_map_setup later turns back into 40,
        // 44 or 45; the two mappings must stay in step.
        int16_t member = type == 40 ? 13 : type == 44 ? 11 : 12;
        fort.sub_type = member;
        if (Formation *f = formation_get(formation); formation > 0)
            f->member_type = member;
        ground = building_create(city, BUILD_TRAINING_GROUND, x + 3, y - 1, 1, 0);
        if (ground > 0) {
            construction_undo_remember(ground);
            Building &g = building_get(ground);
            g.formation_id = static_cast<int16_t>(formation);
            chain(id, ground);
            g.next_part = 0;
        }
    } else {
        // No legion or ground is made again here, or each map set-up would add another pair.
        ground = fort.next_part;
    }
    // Without a ground, because creation failed or the link is empty, the fort stands alone on the
    // map.
    if (ground > 0)
        map_building_tiles_add(ground, x + 3, y - 1, 4, 4, picture(335, 1), BUILDING_BITS);
}

// Lays a yard of 3 x 3 single tiles: the main building at k = 0 and eight spaces after it. The
// spaces are chained in the order of k, and a later set-up walks the chain in that same order, so
// the k-th part returns to its own tile.
void setup_storage_yard(int32_t city, int32_t id, int32_t x, int32_t y, int32_t is_new)
{
    if (is_new) {
        Building &main = building_get(id);
        main.storage_record = static_cast<uint8_t>(storage_record_create(id));
        main.prev_part = 0;
    }
    int32_t part = id;
    for (int32_t k = 0; k < 9; k++) {
        // Row by row: k = 5 gives x + 2, y + 1.
        int32_t px = x + k % 3;
        int32_t py = y + k / 3;
        if (k > 0) {
            if (is_new) {
                int32_t space = building_create(city, BUILD_WAREHOUSE_SPACE, px, py, 1, 0);
                if (space <= 0)
                    return;
                // Each space is a building of its own, so each is handed to the undo record
                // separately.
                construction_undo_remember(space);
                chain(part, space);
                part = space;
            } else {
                // A chain that ends early or runs into another building type stops the set-up; the
                // tiles laid so far stay and the rest are not drawn.
                part = building_get(part).next_part;
                if (part <= 0 || building_get(part).type != BUILD_WAREHOUSE_SPACE)
                    return;
            }
        }
        const Building &b = building_get(part);
        int32_t image = k == 0 ? picture(351) : picture(352);
        // A space holding goods shows its fill picture; an empty one keeps the plain picture of
        // group 352.
        if (k > 0 && b.sub_type > 0 && b.goods > 0)
            image = storage_space_fill_image(b);
        footprint(part, px, py, 1, image);
    }
}

// The fit leaves its answer in the shared shore_fit variables, so they must be read before another
// fit runs. The pattern is in map terms and is stored in the building; the orientation is relative
// to the view and only picks the picture, which is why the fit is repeated at each set-up.
void setup_shore_3x3(int32_t id, int32_t x, int32_t y, int32_t group)
{
    map_shore_fit_3x3(x, y, 0);
    Building &b = building_get(id);
    b.variant = static_cast<uint8_t>(shore_fit_pattern);
    map_building_tiles_add_oriented_3x3(id, x, y, picture(group, shore_fit_orientation));
}

// The 2 x 2 counterpart of setup_shore_3x3, with the same use of the shared fit results. The last
// argument of 0 means a flood bank is not accepted as shore.
void setup_shore_2x2(int32_t id, int32_t x, int32_t y, int32_t group)
{
    map_shore_fit_2x2(x, y, 0, 0);
    Building &b = building_get(id);
    b.variant = static_cast<uint8_t>(shore_fit_pattern);
    map_building_tiles_add_oriented_2x2(id, x, y, picture(group, shore_fit_orientation));
}

void setup_ferry(int32_t id, int32_t x, int32_t y, int32_t is_new)
{
    Building &b = building_get(id);
    if (is_new) {
        b.ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(id));
        // The partner is cleared only when no pairing is under way; during one, the link already
        // in the record is left alone.
        if (ferry_pairing_state == FERRY_PAIRING_NONE)
            b.partner_id = 0;
    }
    setup_shore_2x2(id, x, y, 520);
    if (!is_new)
        return;
    // While a second landing is awaited, both the first landing and this one go into the undo
    // record, so that the pair is covered together; in the hover state only this one does.
    if (ferry_pairing_state == FERRY_PAIRING_WAITING) {
        construction_undo_remember(ferry_first_landing);
        construction_undo_remember(id);
    } else if (ferry_pairing_state == FERRY_PAIRING_HOVER) {
        construction_undo_remember(id);
    }
}

void setup_ruin(int32_t id, int32_t x, int32_t y)
{
    const Building &b = building_get(id);
    if (b.state == BUILDING_STATE_DESTROYED) {
        // A destroyed building shows rubble over its full size, whereas a ruin proper covers a
        // single tile.
        map_building_tiles_to_rubble(id, x, y, b.size, b.size);
        return;
    }
    int32_t o = map_grid_offset_checked(x, y);
    uint8_t random_byte = o >= 0 ? random_grid[o] : 0;
    // Random variants lie 9 images apart: a random byte of 23 gives 23 & 3 = 3, so offset 27. The
    // byte comes from the tile's entry in random_grid, so setting up the map again does not by
    // itself change the picture.
    int32_t image =
        b.house_class != 0 && b.sub_type <= 1 ? picture(532) : picture(533, 9 * (random_byte & 3));
    // A ruin is never made on water, but the flood rises over one on the flood plain and leaves it
    // standing: the tile keeps the flood's water, which the flood dries again as it falls.
    const uint32_t flooded = o >= 0 && (terrain_grid[o] & TERRAIN_FLOODPLAIN)
                                 ? terrain_grid[o] & (TERRAIN_WATER | TERRAIN_OPEN_WATER)
                                 : 0;
    footprint(id, x, y, 1, image, BUILDING_BITS | flooded);
}

// Archive names of the temple-complex pictures by god 0..4.
constexpr const char *temple_image_keys[5] = {"TEMPLE_NILE", "TEMPLE_RA", "TEMPLE_PTAH", "TEMPLE_SETH",
                                              "TEMPLE_BAST"};
// The complexes of all five gods load into this one slot.
constexpr int32_t TEMPLE_ARCHIVE_SLOT = 11;

void setup_temple_complex(int32_t city, int32_t type, int32_t id, int32_t x, int32_t y, int32_t is_new)
{
    // Two type ranges lead to the same gods: from 156 up the god is type - 156, so 158 gives 2,
    // TEMPLE_PTAH; below that it is counted from BUILD_TEMP_OSIRIS_LARGE. The caller must pass
    // only types of those ranges, since the result indexes a table of five.
    int32_t god = type >= 156 ? type - 156 : type - BUILD_TEMP_OSIRIS_LARGE;
    sprite_archive_load(temple_image_keys[god], TEMPLE_ARCHIVE_SLOT);
    temple_complex_build(id, x, y, city, type, is_new);
}

// An addon draws nothing of its own: it is noted in the city's temple complex, which is then set
// up again as a whole. Without a valid complex nothing happens.
void setup_temple_addon(int32_t city, int32_t type, int32_t is_new)
{
    int32_t complex = city_record_get(city).temple_complex_id;
    if (!building_id_valid(complex))
        return;
    // The first upgrade adds 1 and the second 2, so from 0 both together make 3. Adding again on a
    // later set-up would spoil the sum, hence the test for a new building.
    if (is_new)
        building_get(complex).show_days[2] =
            static_cast<uint8_t>(building_get(complex).show_days[2] + (type == BUILD_TEMP_UPGRADE1 ? 1 : 2));
    temple_complex_map_setup(complex, 0);
}

void setup_stone_tower(int32_t id, int32_t x, int32_t y)
{
    for (int32_t dy = 0; dy < 2; dy++)
        for (int32_t dx = 0; dx < 2; dx++) {
            int32_t o = map_grid_offset_checked(x + dx, y + dy);
            // Clears bits 14, 22 and 23 and leaves the others for the footprint writer that
            // follows.
            if (o >= 0 && map_tile_in_rect(x + dx, y + dy))
                terrain_grid[o] &= 0xff3fbfffu;
        }
    footprint(id, x, y, 2, picture(404), TERRAIN_WALL_BUILDING | TERRAIN_BUILDING);
    // Runs after the footprint, so the wall pass finds the tower's terrain bits already on its
    // tiles.
    map_tiles_update_walls_area(x, y, 10);
}

// Sphinx pictures by map orientation for its three 6 x 6 squares at x, x + 6 and x + 12.
struct SphinxPicture {
    // The order of the groups is reversed at orientations 2 and 4, while the offset is 1 at
    // orientations 0 and 4 and 0 at 2 and 6.
    int16_t group;
    int16_t offset;
};
// clang-format off
constexpr SphinxPicture sphinx_pictures[4][3] = {
    {{576, 1}, {577, 1}, {578, 1}},
    {{578, 0}, {577, 0}, {576, 0}},
    {{578, 1}, {577, 1}, {576, 1}},
    {{576, 0}, {577, 0}, {578, 0}},
};
// clang-format on
constexpr int32_t SPHINX_SQUARE = 6;

// The sphinx is 18 tiles long, more than one footprint may be, so it is three chained buildings of
// 6 x 6. Creation numbers them through sub_type, 0..2 or, in a turned view, 3..5; drawing is done
// from the main part for all three.
void setup_sphinx(int32_t city, int32_t id, int32_t x, int32_t y, int32_t is_new)
{
    Building &main = building_get(id);
    bool turned = map_orientation() == 2 || map_orientation() == 6;
    if (is_new) {
        // The flag is the stage's first value: the sphinx's first jobs open.
        city_record_get(city).has_sphinx = 1;
        sphinx_jobs_reset();
        main.sub_type = turned ? 3 : 0;
        main.prev_part = 0;
        int32_t previous = id;
        for (int32_t k = 1; k <= 2; k++) {
            int32_t part = building_create(city, BUILD_SPHINX, x + SPHINX_SQUARE * k, y, 1, 0);
            // A failed part ends the chain early. The drawing loop below follows next_part and so
            // lays only the parts that exist.
            if (part <= 0)
                break;
            construction_undo_remember(part);
            building_get(part).sub_type = static_cast<int16_t>(turned ? 3 + k : k);
            chain(previous, part);
            previous = part;
        }
        city_monument_slot_assign(id);
    }
    // The second and third part are set up in their own right too, but draw nothing, as the main
    // part has already covered their squares.
    if (main.prev_part == 0) {
        const SphinxPicture *row = sphinx_pictures[map_orientation() / 2];
        int32_t part = id;
        for (int32_t k = 0; k < 3 && part > 0; k++) {
            map_building_tiles_add(part, x + SPHINX_SQUARE * k, y, SPHINX_SQUARE, SPHINX_SQUARE,
                                   picture(row[k].group, row[k].offset), BUILDING_BITS);
            part = building_get(part).next_part;
        }
    }
    monument_archives_load_sphinx();
}

// A one-per-city position record (x, y, grid offset, id) takes the building only while it is empty, or
// names a building no longer standing: the player may place a palace, barracks or distribution centre
// while the one the record names waits, cleared, for the daily sweep, whose removal then leaves the
// record to the new one (a palace's forums send their tax collectors by it).
template <typename X>
void fill_record(X &rx, X &ry, int32_t &offset, int32_t &record_id, int32_t id, int32_t x, int32_t y)
{
    // An invalid record number counts as free, so its building is not looked up.
    const uint8_t held_by =
        building_id_valid(record_id) ? building_get(record_id).state : BUILDING_STATE_FREE;
    // An offset of 0 marks an empty record. A standing holder also keeps the record against
    // itself, so setting up the same building again changes nothing.
    if (offset != 0 && (held_by == BUILDING_STATE_IN_USE || held_by == BUILDING_STATE_CREATED))
        return;
    rx = static_cast<X>(x);
    ry = static_cast<X>(y);
    offset = map_grid_offset(x, y);
    record_id = id;
}

// Returns true when the type belongs here, even if its set-up gave up early or drew nothing; false
// sends the caller on to the plain table. The city flags are set on each set-up, not only for a
// new building, so they also come back when the whole map is set up.
bool setup_special(int32_t city, int32_t type, int32_t id, int32_t x, int32_t y, int32_t size, int32_t is_new)
{
    CityRecord &c = city_record_get(city);
    Building &b = building_get(id);
    switch (type) {
    case BUILD_MUSICIAN:
    case BUILD_JUGGLER:
    case BUILD_DANCER:
        setup_venue(id, type, x, y, size);
        return true;
    case BUILD_FESTIVAL:
        road_venue_set_images(b.venue_links[VENUE_LINK_ORIGIN], type, id);
        c.has_festival_square = 1;
        return true;
    case 40:
    case 44:
    case 45:
        setup_fort(city, type, id, x, y, size, is_new);
        return true;
    case BUILD_DIST_CENTRE:
        c.has_dist_centre = 1;
        footprint(id, x, y, size, picture(435));
        fill_record(c.dist_centre_x, c.dist_centre_y, c.dist_centre_offset, c.dist_centre_id, id, x, y);
        return true;
    case BUILD_BARRACKS:
        footprint(id, x, y, size, picture(435));
        fill_record(c.barracks_x, c.barracks_y, c.barracks_offset, c.barracks_id, id, x, y);
        return true;
    case 84:
    case 85:
    case BUILD_PALACE1:
    case BUILD_PALACE2:
    case BUILD_PALACE3:
        c.has_palace = 1;
        footprint(id, x, y, size, picture(type == BUILD_PALACE2 ? 308 : type == BUILD_PALACE3 ? 287 : 316));
        fill_record(c.palace_x, c.palace_y, c.palace_offset, c.palace_id, id, x, y);
        return true;
    case 77:
    case 78:
    case 79:
        c.has_mansion = 1;
        // Consecutive groups by type: 77 uses 354, 78 uses 355, 79 uses 356.
        footprint(id, x, y, size, picture(354 + type - 77));
        return true;
    case BUILD_MILITARY_ACADEMY:
        c.has_military_academy = 1;
        footprint(id, x, y, size, picture(442));
        return true;
    case BUILD_MARKET:
    case 190:
    case BUILD_GRANARY:
    case BUILD_GRANARY2:
        // A later set-up must keep the storage record the building already has; allocating another
        // would replace its number.
        if (is_new) {
            goods_lists_update();
            b.storage_record = static_cast<uint8_t>(storage_record_create(id));
        }
        footprint(id, x, y, size, picture(type == BUILD_MARKET || type == 190 ? 291 : 368));
        return true;
    case BUILD_WAREHOUSE:
    case BUILD_WAREHOUSE2:
        setup_storage_yard(city, id, x, y, is_new);
        return true;
    case BUILD_SHIPYARD:
        setup_shore_3x3(id, x, y, 523);
        return true;
    case BUILD_DOCK:
    case 192:
        // Both dock types count as docks.
        setup_shore_3x3(id, x, y, 546);
        if (is_new)
            building_count_by_type[BUILD_DOCK]++;
        return true;
    case BUILD_WARSHIP_WHARF:
        setup_shore_3x3(id, x, y, 525);
        // Counted at placement only, or setting up the map again would count the same wharf twice.
        if (is_new)
            construction_warship_wharf_count++;
        return true;
    case BUILD_FISHING_WHARF:
        setup_shore_2x2(id, x, y, 515);
        return true;
    case BUILD_TRANSPORT_WHARF:
        setup_shore_2x2(id, x, y, 514);
        return true;
    case BUILD_FERRY:
        setup_ferry(id, x, y, is_new);
        return true;
    case BUILD_WATERLIFT:
        // Unlike the wharves, the water lift is fitted to the shore only once, with flood banks
        // allowed; later set-ups draw from the building without changing the stored pattern.
        if (is_new) {
            map_shore_fit_2x2(x, y, 0, 1);
            b.variant = static_cast<uint8_t>(shore_fit_pattern);
        }
        building_set_oriented_images(id);
        return true;
    case BUILD_VALLEY_TEMPLE:
        map_building_tiles_add_oriented_2x2(id, x, y, picture(574, map_orientation() / 2));
        return true;
    case BUILD_RUIN:
        setup_ruin(id, x, y);
        return true;
    case BUILD_TEMP_UPGRADE1:
    case BUILD_TEMP_UPGRADE2:
        setup_temple_addon(city, type, is_new);
        return true;
    case BUILD_STONE_GATEHOUSE:
    case BUILD_LARGE_STONE_GATEHOUSE:
        gatehouse_map_setup(id);
        return true;
    case BUILD_STONE_TOWER:
        setup_stone_tower(id, x, y);
        return true;
    case BUILD_PYRAMID:
        if (is_new)
            pyramid_create(city, x, y, size, id);
        // Only the main part places the pictures; for other parts this is skipped.
        if (b.prev_part == 0)
            pyramid_place_images(id);
        if (is_new)
            construction_cancel_click();
        return true;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        if (is_new)
            obelisk_create(id);
        obelisk_set_images(id, x, y);
        return true;
    case BUILD_SPHINX:
        setup_sphinx(city, id, x, y, is_new);
        return true;
    case BUILD_SUN_TEMPLE:
        // A new temple is created whole from its main building. Later each part comes through here
        // by itself and places its own pictures.
        if (is_new) {
            sun_temple_create(x, y, id);
            sun_temple_jobs_reset();
        } else {
            sun_temple_part_place_images(id);
        }
        return true;
    case BUILD_MAUSOLEUM:
        if (is_new)
            mausoleum_create(x, y, id);
        else
            mausoleum_part_place_images(id);
        return true;
    default:
        return false;
    }
}

} // namespace

// The entry for one building; an invalid id is ignored, and a type that no step knows leaves the
// map unchanged. The order of the steps matters, because each one returns as soon as it has taken
// the type.
void building_map_setup(int32_t city, int32_t type, int32_t building_id, int32_t x, int32_t y, int32_t size,
                        int32_t is_new)
{
    if (!building_id_valid(building_id))
        return;
    if (type == BUILD_FORT) {
        // A fort stored under the general type is told apart by its soldiers: 13 becomes 40, 11
        // becomes 44 and anything else 45, which setup_special expects.
        int32_t kind = building_get(building_id).sub_type;
        type = kind == 13 ? 40 : kind == 11 ? 44 : 45;
    }
    if (building_type_is_house(type)) {
        setup_house(building_id, type);
        return;
    }
    if (building_type_is_farm(type) || type == BUILD_MEAT_FARM || type == BUILD_REED_FARM) {
        farm_refresh_images(building_id);
        return;
    }
    if ((type >= BUILD_TEMP_OSIRIS_LARGE && type <= BUILD_TEMP_BAST_LARGE) ||
        (type >= BUILD_TEMP_LARGE5 && type <= BUILD_TEMP_LARGE9)) {
        setup_temple_complex(city, type, building_id, x, y, is_new);
        return;
    }
    if (setup_special(city, type, building_id, x, y, size, is_new))
        return;
    if (const PlainPicture *p = plain_picture_of(type)) {
        footprint(building_id, x, y, size, picture(p->group, p->offset));
        return;
    }
    switch (type) {
    case BUILD_NATIVE_HUT:
        // The runtime's own generator, not the game's: the hut's picture is no game state.
        footprint(building_id, x, y, size, picture(IMAGE_GROUP_NATIVE_HUT, plat_rand() & 1));
        break;
    case BUILD_THINGAMABOB:
        footprint(building_id, x, y, size, picture(497), TERRAIN_BUILDING | TERRAIN_ROAD);
        break;
    case BUILD_NO_ACCESS: {
        int32_t o = map_grid_offset_checked(x, y);
        // The canal bit is read before the footprint is written and handed to it, so a canal under
        // the origin tile remains marked.
        uint32_t canal = o >= 0 ? terrain_grid[o] & TERRAIN_CANAL : 0;
        footprint(building_id, x, y, size, picture(367), TERRAIN_BUILDING | TERRAIN_ROAD | canal);
        break;
    }
    case BUILD_MORTUARY_TEMPLE:
    case BUILD_CAUSEWAY:
        // Only two pictures are needed, as opposite views share one: orientations 0 and 4 give
        // offset 0, 2 and 6 give offset 1.
        footprint(building_id, x, y, size,
                  picture(type == BUILD_MORTUARY_TEMPLE ? 572 : 573, (map_orientation() / 2) & 1));
        break;
    default:
        // Shrines take group and offset from their properties; any other type left over is not
        // drawn.
        if (type >= BUILD_SHRINE_FIRST && type <= BUILD_SHRINE_GOD9) {
            const BuildingProperties &props = building_properties_get(type);
            footprint(building_id, x, y, size, picture(props.image_group, props.image_offset));
        }
        break;
    }
}

// Sets up each building in use again with is_new 0, in order of id, then repairs the figure lists
// of the tiles. Id 0 stands for no building and is passed over.
void building_map_setup_all()
{
    int32_t city = current_city_index;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // The shared placement size is set along with the argument, so both agree during the
        // set-up.
        placement_size = building_properties_get(b.type).size;
        building_map_setup(city, b.type, id, b.x, b.y, placement_size, 0);
    }
    // A figure list that leads back to its own figure would make every tile walk loop: cut it there.
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE || f.next_on_tile <= 0)
            continue;
        int32_t current = id;
        // The step limit ends a walk caught in a loop that does not contain the starting figure.
        // With 3 -> 5 -> 9 -> 5, the walk from 3 runs out its steps; the walk from 5 then finds 9
        // pointing back to it and ends the list at 9.
        for (int32_t steps = 0; steps < MAX_FIGURES; steps++) {
            int32_t next = figure_array[current].next_on_tile;
            // The end of the list, or a number outside the figure table, which must not be used as
            // an index.
            if (next <= 0 || next >= MAX_FIGURES)
                break;
            if (next == id) {
                figure_array[current].next_on_tile = 0;
                break;
            }
            current = next;
        }
    }
}

// Follows prev_part back to the building that has none, the main part; a single building returns
// itself. The main part may lie at most 143 links back; a longer chain, or one that loops, gives
// 0, so callers must be ready for 0.
int32_t building_main_part_walk(int32_t building_id)
{
    for (int32_t steps = 0; steps < MAX_PART_STEPS; steps++) {
        int32_t previous = building_get(building_id).prev_part;
        if (previous <= 0)
            return building_id;
        building_id = previous;
    }
    return 0;
}
