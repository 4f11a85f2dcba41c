// Construction placement with its refusal ladder, and the preview of each drag step.
#include "map/construction.h"

#include "core/calc.h"
#include "figure/figure_action.h"
#include "figure/figure_queries.h"
#include "figure/formation_legion.h"
#include "figure/herd_update.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction_drag.h"
#include "map/construction_undo.h"
#include "map/map_rings.h"
#include "map/map_routing.h"
#include "map/map_spans.h"
#include "map/road_venue.h"
#include "map/tile_setters.h"
#include "monument/monument_slots.h"
#include "monument/pyramid.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/city_finance.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"
#include "sim/docks.h"
#include "sim/gatehouse.h"
#include "sim/placement_advice.h"
#include "sim/storage_yard.h"
#include "sim/temple_complex.h"

#include <algorithm>
#include <cstdlib>

// Decides whether a building or a drag may be placed, carries it out and charges the city, and
// prices the same act while it is being previewed. construction_place runs a ladder of refusals
// that stops at the first failure; what passes is built and ends in finish, which refreshes
// routing, spends the money and arms the undo. construction_update_preview uses the same type
// tables but asks the builders only to count, and leaves its answer in preview_cost. Results
// travel through shared globals such as construction_cost, placement_size and
// construction_tiles_placed, so one placement must end before the next begins.
int32_t construction_warship_wharf_count;

namespace
{

// Building stops once the treasury is at this value or lower: at -4999 a placement still passes
// the funds test, at -5000 it is refused.
constexpr int32_t TREASURY_FLOOR = -5000;
// The masks name the terrain bits that block a footprint; a bit left out of the mask is tolerated
// under the building.
constexpr uint32_t ALL_BITS = 0xffffffffu;
constexpr uint32_t ALL_BUT_ROAD = 0xffffffbfu;
// The inverse of the three wall masks joined: 0x4000, 0x400000 and 0x800000 make 0xc04000, and
// clearing those bits from all ones gives 0xff3fbfff. A new wall bit would have to be cleared here
// too, or towers could not stand on that wall.
constexpr uint32_t ALL_BUT_WALLS = 0xff3fbfffu;
constexpr uint32_t WALL_BITS_MUD = 0x4000;
// Brick and stone walls carry the mud wall's 0x4000 plus a bit of their own, so a test for 0x4000
// alone finds all three kinds.
constexpr uint32_t WALL_BITS_BRICK = 0x404000;
constexpr uint32_t WALL_BITS_STONE = 0x804000;
constexpr int32_t MAX_LEGIONS = 6;
constexpr int32_t MAX_WARSHIP_WHARVES = 6;
constexpr int32_t MAX_DOCKS = 10;
constexpr int32_t PYRAMID_PARTS = 144;
constexpr int32_t SUN_TEMPLE_PARTS = 100;
constexpr int32_t MAUSOLEUM_PARTS = 116;
constexpr int32_t PYRAMID_REASON_COMPLEX_ONLY = 2;

// Build types handled here by number (they have no shared name).
enum : int32_t {
    TYPE_ROAD = 5,
    TYPE_MUD_WALL = 6,
    TYPE_WATER_LIFT = 7,
    TYPE_CANAL = 8,
    TYPE_FORT_A = 40,
    TYPE_FORT_B = 44,
    TYPE_FORT_C = 45,
    TYPE_GATEHOUSE_MUD = 58,
    TYPE_TOWER_MUD = 59,
    TYPE_FOOT_BRIDGE = 82,
    TYPE_ROAD_BRIDGE = 83,
    TYPE_BRICK_WALL = 168,
    TYPE_STONE_WALL = 169,
    TYPE_GATEHOUSE_BRICK = 170,
    TYPE_TOWER_BRICK = 172,
    TYPE_DOCK2 = 192,
};

// Goods a placement took from the storage yards before its building was created: they go back when the
// creation fails, so nothing is lost.
int32_t goods_taken_now[RESOURCE_COUNT];

// 0xaf is 1010 1111 in binary, so bits 0x10 and 0x40 of a cell are dropped and the other six are
// kept. The whole grid is walked because no record is kept here of which cells were marked.
void clear_marks()
{
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        bitfields_grid[o] &= 0xaf;
}

// Shows the warning and nothing more: it does not stop the placement, so the caller must return or
// set its own refused flag. Some refusals leave the marks on the map by passing false.
void refuse(int32_t warning, bool with_marks_cleared)
{
    if (with_marks_cleared)
        clear_marks();
    city_warning_show(warning);
}

bool is_wall_type(int32_t type)
{
    return type == TYPE_MUD_WALL || type == TYPE_BRICK_WALL || type == TYPE_STONE_WALL;
}

bool is_fort_type(int32_t type)
{
    return type == TYPE_FORT_A || type == TYPE_FORT_B || type == TYPE_FORT_C;
}

bool is_temple_complex_type(int32_t type)
{
    return type >= BUILD_TEMP_OSIRIS_LARGE && type <= BUILD_TEMP_BAST_LARGE;
}

bool is_palace_type(int32_t type)
{
    return type >= BUILD_PALACE1 && type <= BUILD_PALACE3;
}

// Scans the building records instead of a counter, so a building that is only in the created state
// already counts. Slot 0 is skipped, as id 0 stands for no building in this code. The test is a
// plain function pointer, so the lambdas passed in cannot capture anything.
bool city_has_type(bool test(int32_t type))
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if ((b.state == BUILDING_STATE_IN_USE || b.state == BUILDING_STATE_CREATED) && test(b.type))
            return true;
    }
    return false;
}

bool city_has_mansion()
{
    return city_has_type([](int32_t type) { return building_type_is_mansion(type); });
}

bool city_has_academy()
{
    return city_has_type([](int32_t type) { return type == BUILD_MILITARY_ACADEMY; });
}

bool city_has_sphinx()
{
    return city_has_type([](int32_t type) { return type == BUILD_SPHINX; });
}

bool city_has_distribution_centre()
{
    return city_has_type([](int32_t type) { return type == BUILD_DIST_CENTRE; });
}

// Takes goods from the yards for a monument or a special building: false (with the warning) when the
// city holds too little; the amount taken goes to the undo store and to this placement's account.
bool take_goods(int32_t city, int32_t resource, int32_t amount, int32_t warning)
{
    // Free building takes nothing and records nothing, so return_goods_taken_now later has nothing
    // to hand back.
    if (debug_free_build)
        return true;
    // The stock is compared before anything is taken, so a refusal here leaves the yards
    // untouched. Holding exactly the amount is enough.
    if (city_record_get(city).goods_stock[resource] < amount) {
        refuse(warning, warning == WARNING_LIBRARY_GOODS || warning == WARNING_OBELISK_GOODS ||
                            warning == WARNING_LARGE_OBELISK_GOODS);
        return false;
    }
    // Both accounts get what the yards really gave, not what was asked for. The undo account lasts
    // beyond this placement, while goods_taken_now is emptied at the start of each
    // construction_place. The sums are made in 64 bits and clamped, so they cannot wrap.
    int32_t taken = storage_yards_take_round_robin(city, resource, amount);
    undo_goods_taken[resource] = calc_saturate_i32(int64_t{undo_goods_taken[resource]} + taken);
    goods_taken_now[resource] = calc_saturate_i32(int64_t{goods_taken_now[resource]} + taken);
    return true;
}

// Rolls back the takings of the current placement. The amount must leave the undo account as well,
// or a later undo would hand out the same goods a second time. Zeroing the entry makes a second
// call harmless: after 500 papyrus went back, the next call finds 0 and skips it.
void return_goods_taken_now()
{
    for (int32_t r = 0; r < RESOURCE_COUNT; r++) {
        int32_t amount = goods_taken_now[r];
        if (amount <= 0)
            continue;
        storage_store_citywide(r, amount, 0);
        undo_goods_taken[r] = calc_saturate_i32(int64_t{undo_goods_taken[r]} - amount);
        goods_taken_now[r] = 0;
    }
}

} // namespace

// Returns 0 when the need is met, otherwise the warning to show. The first need that is set
// decides alone: with both need_trees and need_water set, only the trees are looked for. The order
// of the tests is therefore part of the rule.
int32_t construction_need_refusal(int32_t x, int32_t y, int32_t size)
{
    if (need_floodplain_or_meadow)
        return map_any_bit_around(x, y, 3, 1, TERRAIN_FLOODPLAIN | TERRAIN_MEADOW) ? 0
                                                                                   : WARNING_NEED_FARM_GROUND;
    if (need_tile_test)
        return map_any_tile_matches_around(x, y, 2, 1, need_tile_test) ? 0 : WARNING_NEED_ROCK;
    if (need_trees)
        return map_any_bit_around(x, y, 2, 1, TERRAIN_TREES) ? 0 : WARNING_NEED_TREES;
    if (need_reeds)
        return map_any_bit_around(x, y, 2, 1, TERRAIN_REEDS) ? 0 : WARNING_NEED_REEDS;
    if (need_water)
        return map_any_bit_around(x, y, 2, 3, TERRAIN_WATER | TERRAIN_FLOODPLAIN) ? 0 : WARNING_NEED_WATER;
    if (need_wall)
        return map_all_tiles_have_bit_around(x, y, 2, 0, TERRAIN_WALL) ? 0 : WARNING_NEED_WALL;
    if (need_road) {
        int32_t o = map_grid_offset(x, y);
        // The map bounds are tested first, so the terrain grid is not read for a tile outside the
        // map.
        if (!map_tile_in_rect(x, y) || !(terrain_grid[o] & TERRAIN_ROAD))
            return WARNING_NEED_ROAD;
        // A bridge tile can carry the road bit too, but nothing that needs a road may stand on it,
        // so it is refused with a different warning.
        return bridge_grid[o] != 0 ? WARNING_CONSTRUCTION_BLOCKED : 0;
    }
    // Here need_bit80 is a number, not just a switch: at least that many tiles of the footprint
    // must have groundwater.
    if (need_bit80)
        return map_count_bit_around_at_least(x, y, size, 0, TERRAIN_GROUNDWATER, need_bit80)
                   ? 0
                   : WARNING_NEED_BIT80;
    return 0;
}

// Gives the terrain bits that refuse a type. Gatehouses and the arch may stand over a road, and
// towers on a wall; for BUILD_NO_ACCESS only an existing building is in the way. Types not listed
// get the strictest mask, so a new type that has to cover a road or wall needs a case here.
uint32_t construction_forbidden_mask(int32_t type)
{
    switch (type) {
    case BUILD_ARCH:
    case TYPE_GATEHOUSE_MUD:
    case TYPE_GATEHOUSE_BRICK:
    case BUILD_STONE_GATEHOUSE:
    case 200:
    case 201:
    case BUILD_LARGE_STONE_GATEHOUSE:
        return ALL_BUT_ROAD;
    case TYPE_TOWER_MUD:
    case TYPE_TOWER_BRICK:
    case BUILD_STONE_TOWER:
        return ALL_BUT_WALLS;
    case BUILD_NO_ACCESS:
        return TERRAIN_BUILDING;
    default:
        return ALL_BITS;
    }
}

// Answers for the kinds whose uniqueness is found from building records or counts. Temple
// complexes and festival squares are not known here; second_stage and place_drag_type test those
// through flags in the city record.
bool construction_one_per_city_taken(int32_t type)
{
    // A palace placed today counts, as the other kinds' buildings do, though the daily sweep has not made
    // it live yet.
    if (is_palace_type(type))
        return city_has_type([](int32_t t) { return building_type_is_palace(t); });
    if (building_type_is_mansion(type))
        return city_has_mansion();
    switch (type) {
    case BUILD_MILITARY_ACADEMY:
        return city_has_academy();
    case BUILD_BARRACKS:
        // Relies on the type counter rather than a scan, which is why construction_place sets that
        // counter itself right after creating a barracks.
        return building_count_by_type[BUILD_BARRACKS] > 0;
    case BUILD_SPHINX:
        return city_has_sphinx();
    default:
        return false;
    }
}

namespace
{

// Goods a monument or a special building takes, and its warning.
struct GoodsNeed {
    int16_t type;
    int16_t resource;
    int32_t amount;
    int32_t warning;
};
constexpr GoodsNeed goods_needs[] = {
    {BUILD_LIBRARY, RESOURCE_PAPYRUS, 500, WARNING_LIBRARY_GOODS},
    {BUILD_OBELISK3x3, RESOURCE_GRANITE, 10000, WARNING_OBELISK_GOODS},
    {BUILD_OBELISK5x5, RESOURCE_GRANITE, 20000, WARNING_LARGE_OBELISK_GOODS},
};

// The 3 x 3 shore fit of docks and shipyards, and a water route from the river to the site.
bool shore_3x3_reached_by_boats(int32_t x, int32_t y)
{
    // The shore fit returns 0 for a good site, so any other value refuses. The route is looked for
    // only once the shape fits.
    if (map_shore_fit_3x3(x, y, 0) != 0) {
        refuse(WARNING_SHORE_OR_SPAN, false);
        return false;
    }
    if (!dock_site_has_water_route(x, y)) {
        refuse(WARNING_NO_WATER_ROUTE, false);
        return false;
    }
    return true;
}

// The site tests by type; false after a refusal. May create the water lift (then *created is set).
bool site_tests(int32_t city, int32_t type, int32_t x, int32_t y, int32_t size, uint32_t forbidden,
                int32_t &created)
{
    CityRecord &c = city_record_get(city);
    bool floodplain = building_type_allowed_on_floodplain(type);
    switch (type) {
    case BUILD_FISHING_WHARF:
    case BUILD_TRANSPORT_WHARF:
        if (map_shore_fit_2x2(x, y, 0, 0) != 0) {
            refuse(WARNING_SHORE_OR_SPAN, false);
            return false;
        }
        return true;
    case TYPE_WATER_LIFT: {
        if (map_shore_fit_2x2(x, y, 0, 1) != 0) {
            refuse(WARNING_SHORE_OR_SPAN, true);
            return false;
        }
        // The lift is created here, ahead of the common creation step, under the building type
        // BUILD_WATERLIFT and not the build type 7 that was chosen. From this point a refusal
        // elsewhere would leave it standing, because the failure path in construction_place
        // returns goods but removes no building.
        int32_t id = building_create(city, BUILD_WATERLIFT, x, y, 1, 0);
        if (id <= 0)
            return false;
        placement_advice_workers(BUILD_WATERLIFT);
        placement_advice_well(BUILD_WATERLIFT, x, y);
        construction_undo_remember(id);
        // The water value at the lift's origin is cleared before the canals of the whole map are
        // worked out again, so the update does not start from what the tile held before.
        canal_water_grid[map_grid_offset(x, y)] = 0;
        map_tiles_update_canals_between(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1,
                                        0);
        // Routing is refreshed for the footprint and a border as wide as the footprint itself:
        // with x = 20 and size = 2 the columns run from 18 to 24.
        map_routing_update_land(x - size, y - size, x + 2 * size, y + 2 * size, 1);
        map_routing_update_noncitizen(x - size, y - size, x + 2 * size, y + 2 * size);
        // Handing back the id makes construction_place skip building_create, which would otherwise
        // make a second lift.
        created = id;
        return true;
    }
    case BUILD_STONE_GATEHOUSE:
    case BUILD_LARGE_STONE_GATEHOUSE:
        if (!gatehouse_placement_check(x, y, construction_rotation)) {
            refuse(WARNING_CONSTRUCTION_BLOCKED, true);
            return false;
        }
        return true;
    case BUILD_SHIPYARD:
    case BUILD_WARSHIP_WHARF:
        if (!shore_3x3_reached_by_boats(x, y))
            return false;
        if (type == BUILD_WARSHIP_WHARF && construction_warship_wharf_count >= MAX_WARSHIP_WHARVES) {
            refuse(WARNING_WARSHIP_WHARVES_FULL, false);
            return false;
        }
        return true;
    case BUILD_FERRY:
        // The flag ferry_site_ok must have been settled before the placement. Without it the ferry
        // is refused, and the warning is held back when ferry_click_taken says that the click has
        // already been used.
        if (ferry_site_ok) {
            if (map_shore_fit_2x2(x, y, 0, 0) != 0) {
                refuse(WARNING_SHORE_OR_SPAN, false);
                return false;
            }
            return true;
        }
        if (!ferry_click_taken)
            refuse(WARNING_FERRY_SITE, false);
        return false;
    case BUILD_DOCK:
    case TYPE_DOCK2:
        // Both dock types are held to the limit by the one counter of BUILD_DOCK.
        if (building_count_by_type[BUILD_DOCK] >= MAX_DOCKS) {
            refuse(WARNING_DOCKS_FULL, false);
            return false;
        }
        return shore_3x3_reached_by_boats(x, y);
    default:
        break;
    }
    // The size is 0 for types without a footprint, and the test is then left out. Whether
    // floodplain is acceptable depends on the type, apart from the forbidden mask.
    if (size > 0 && !map_footprint_is_free(x, y, size, size, forbidden, 0, floodplain)) {
        refuse(WARNING_CONSTRUCTION_BLOCKED, true);
        return false;
    }
    // A type in the table ends its site tests here, whatever the result, so the need flags are not
    // consulted for it. The goods come after the footprint test, so a blocked site costs nothing.
    for (const GoodsNeed &need : goods_needs)
        if (need.type == type)
            return take_goods(city, need.resource, need.amount, need.warning);
    if (type == BUILD_GOLD_MINE) {
        // Uses the tile test set for the current type, and falls back on the ore rock test when
        // none is set.
        if (!map_any_tile_matches_around(x, y, 2, 1, need_tile_test ? need_tile_test : need_ore_rock)) {
            refuse(WARNING_NEED_ROCK, false);
            return false;
        }
        // A missing palace only brings up the warning; the mine is still built.
        if (!city_has_palace())
            city_warning_show(WARNING_GOLD_MINE_NO_PALACE);
        return true;
    }
    if (int32_t warning = construction_need_refusal(x, y, size)) {
        refuse(warning, false);
        return false;
    }
    (void)c;
    return true;
}

// The second stage of the tests; false after a refusal.
bool second_stage(int32_t city, int32_t type, int32_t x, int32_t y, uint32_t forbidden)
{
    CityRecord &c = city_record_get(city);
    bool floodplain = building_type_allowed_on_floodplain(type);
    if (is_fort_type(type)) {
        // Besides its own footprint a fort needs a free 4 x 4 square, three tiles along x and one
        // back along y. A fort at (20, 30) needs columns 23 to 26 and rows 29 to 32.
        if (!map_footprint_is_free(x + 3, y - 1, 4, 4, forbidden, 0, floodplain)) {
            refuse(WARNING_CONSTRUCTION_BLOCKED, false);
            return false;
        }
        if (formation_legion_count >= MAX_LEGIONS) {
            refuse(WARNING_LEGIONS_FULL, false);
            return false;
        }
        return true;
    }
    switch (type) {
    case BUILD_SPHINX:
        if (construction_one_per_city_taken(type)) {
            refuse(WARNING_CONSTRUCTION_ONE_PER_CITY, false);
            return false;
        }
        // The first 6 x 6 block passed in site_tests; these are the other two. For an origin of
        // (10, 40) they cover columns 16 to 21 and 22 to 27, rows 40 to 45.
        if (!map_footprint_is_free(x + 6, y, 6, 6, forbidden, 0, floodplain) ||
            !map_footprint_is_free(x + 12, y, 6, 6, forbidden, 0, floodplain)) {
            refuse(WARNING_CONSTRUCTION_BLOCKED, false);
            return false;
        }
        // construction_place tested herd points for the first block alone, so the remaining twelve
        // columns are tested here.
        if (construction_area_has_herd_points(x + 6, y, x + 17, y + 5)) {
            refuse(WARNING_HERD_POINT, true);
            return false;
        }
        return true;
    case BUILD_SUN_TEMPLE:
        if (!sun_temple_placement_check(construction_tile.grid_offset)) {
            refuse(WARNING_CONSTRUCTION_BLOCKED, false);
            return false;
        }
        if (sun_temple_complete_exists()) {
            refuse(WARNING_SUN_TEMPLE_EXISTS, false);
            return false;
        }
        // Taking the goods is the last step, so that none of the refusals above has to put
        // sandstone back.
        return take_goods(city, RESOURCE_SANDSTONE, 22000, WARNING_SUN_TEMPLE_GOODS);
    case BUILD_MAUSOLEUM:
        if (!mausoleum_placement_check(map_view_record.drag_start_grid_offset)) {
            refuse(WARNING_CONSTRUCTION_BLOCKED, false);
            return false;
        }
        return take_goods(city, RESOURCE_SANDSTONE, 24000, WARNING_MAUSOLEUM_GOODS);
    case BUILD_TEMP_UPGRADE1:
    case BUILD_TEMP_UPGRADE2: {
        // The add-on is judged by the building under the cursor tile. That tile may belong to any
        // part of a complex, so the links are followed to the main part, whose type and add-ons
        // are the ones that count.
        int32_t main = building_main_part(building_grid[construction_tile.grid_offset]);
        int32_t main_type = building_get(main).type;
        int32_t warning = 0;
        // Only the first failing condition is reported. The order goes from the city to the
        // clicked building, then to its stage and its add-ons, so the add-on question is put only
        // for a main part already known to be a temple complex.
        if (!c.has_temple_complex)
            warning = WARNING_ADDON_NO_COMPLEX;
        else if (!is_temple_complex_type(main_type))
            warning = WARNING_ADDON_NOT_A_COMPLEX;
        else if (temple_complex_stage(city) < 2)
            warning = WARNING_ADDON_STAGE;
        else if (temple_complex_has_addon(main, type == BUILD_TEMP_UPGRADE1 ? 1 : 2))
            warning = WARNING_ADDON_PRESENT;
        if (warning) {
            refuse(warning, true);
            return false;
        }
        return true;
    }
    case BUILD_MILITARY_ACADEMY:
    case BUILD_BARRACKS:
        if (construction_one_per_city_taken(type)) {
            refuse(WARNING_CONSTRUCTION_ONE_PER_CITY, true);
            return false;
        }
        return true;
    case 86:
        if (!city_has_palace()) {
            refuse(WARNING_NO_PALACE, true);
            return false;
        }
        return true;
    case BUILD_PYRAMID: {
        // The site test reports through reason why it failed; the value 2 selects the warning
        // about pyramid complexes and other values share the general one.
        int32_t reason = 0;
        if (!pyramid_site_test(map_grid_offset(x, y), pyramid_size_index, &reason)) {
            refuse(reason == PYRAMID_REASON_COMPLEX_ONLY ? WARNING_PYRAMID_COMPLEX : WARNING_PYRAMID_SITE,
                   false);
            return false;
        }
        return true;
    }
    default:
        break;
    }
    if (is_temple_complex_type(type)) {
        if (c.has_temple_complex) {
            refuse(WARNING_CONSTRUCTION_ONE_PER_CITY, true);
            return false;
        }
        int32_t site = temple_complex_area_check(x, y);
        // The area check returns -1 for blocked ground and -2 for a herd point. Other values pass.
        if (site == -1 || site == -2) {
            refuse(site == -1 ? WARNING_CONSTRUCTION_BLOCKED : WARNING_HERD_POINT, true);
            return false;
        }
        return true;
    }
    if (construction_one_per_city_taken(type)) {
        refuse(WARNING_CONSTRUCTION_ONE_PER_CITY, true);
        return false;
    }
    return true;
}

// The three wall functions differ only in the bits they lay. They give construction_build_wall,
// which takes an extra argument, the signature that the TileBuilder table needs.
void build_mud_wall(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    construction_build_wall(count_only, x0, y0, x1, y1, WALL_BITS_MUD);
}

void build_brick_wall(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    construction_build_wall(count_only, x0, y0, x1, y1, WALL_BITS_BRICK);
}

void build_stone_wall(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    construction_build_wall(count_only, x0, y0, x1, y1, WALL_BITS_STONE);
}

// The builders that lay tiles along a drag, with whether an animal herd point in the dragged rectangle
// refuses them.
struct TileBuilder {
    int32_t type;
    bool herd_test;
    // With count_only set to 1 the preview asks for a count, with 0 the placement asks for the
    // real work. The number of tiles comes back through construction_tiles_placed, not through a
    // return value.
    void (*build)(int32_t count_only, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
};
// clang-format off
constexpr TileBuilder tile_builders[] = {
    {TYPE_ROAD,        true,  construction_build_road},
    {TYPE_MUD_WALL,    true,  build_mud_wall},
    {TYPE_BRICK_WALL,  true,  build_brick_wall},
    {TYPE_STONE_WALL,  true,  build_stone_wall},
    {TYPE_CANAL,       false, construction_build_canal},
    {BUILD_HOUSE1,     true,  construction_build_house_plots},
    {BUILD_PLAZA,      false, construction_build_plaza},
    {BUILD_SMALL_PARK, true,  construction_build_park_area},
};
// clang-format on

const TileBuilder *tile_builder_of(int32_t type)
{
    for (const TileBuilder &builder : tile_builders)
        if (builder.type == type)
            return &builder;
    return nullptr;
}

} // namespace

// Must name the same types that place_drag_type handles. Types that lay tiles follow by themselves
// from the table, but a type added to the switch there needs a case here as well.
bool construction_builds_by_drag(int32_t type)
{
    switch (type) {
    case BUILD_DIG:
    case BUILD_MUSICIAN:
    case BUILD_JUGGLER:
    case BUILD_DANCER:
    case BUILD_FESTIVAL:
    case TYPE_FOOT_BRIDGE:
    case TYPE_ROAD_BRIDGE:
        return true;
    default:
        return tile_builder_of(type) != nullptr;
    }
}

namespace
{

// The drag types of step 6; false when the type is none of them. Sets construction_cost.
bool place_drag_type(int32_t city, int32_t type, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                     bool &refused, bool &pending_confirmation)
{
    // The price of one unit is kept before any builder runs, in 64 bits, so that the product below
    // cannot overflow before it is clamped. At a price of 4, 25 tiles cost 100.
    int64_t cost = construction_cost;
    auto herd = [&](int32_t ax, int32_t ay, int32_t bx, int32_t by) {
        if (!construction_area_has_herd_points(ax, ay, bx, by))
            return false;
        refuse(WARNING_HERD_POINT, true);
        refused = true;
        return true;
    };
    auto charge_count = [&]() { construction_cost = calc_saturate_i32(cost * construction_tiles_placed); };
    if (const TileBuilder *builder = tile_builder_of(type)) {
        if (builder->herd_test && herd(x0, y0, x1, y1))
            return true;
        builder->build(0, x0, y0, x1, y1);
        charge_count();
        if (type == BUILD_SMALL_PARK) {
            int32_t s = placement_size;
            map_routing_update_land(x1 - s, y1 - s, x1 + s, y1 + s, 1);
            map_routing_update_noncitizen(x1 - s, y1 - s, x1 + s, y1 + s);
        }
        return true;
    }
    switch (type) {
    case BUILD_DIG:
        // A dig that returns false is waiting for an answer. construction_place then zeroes the
        // cost and stops, and construction_dig_finish does the charging once the dig goes ahead.
        if (!construction_dig(0, x0, y0, x1, y1))
            pending_confirmation = true;
        charge_count();
        return true;
    case BUILD_MUSICIAN:
    case BUILD_JUGGLER:
    case BUILD_DANCER: {
        int32_t s = road_venue_size(type);
        // The venue's square is counted from the start of the drag: size 3 at (10, 10) tests tiles
        // 10 to 12 both ways. Venues and the festival square keep the plain price, as no tile
        // count is applied to them.
        if (herd(x0, y0, x0 + s - 1, y0 + s - 1))
            return true;
        int32_t built = type == BUILD_JUGGLER  ? road_venue_build_juggler(0, x0, y0, x1, y1)
                        : type == BUILD_DANCER ? road_venue_build_dancer(0, x0, y0, x1, y1)
                                               : road_venue_build_musician(0, x0, y0, x1, y1);
        if (!built) {
            refuse(WARNING_VENUE_FIT, type == BUILD_JUGGLER);
            refused = true;
            return true;
        }
        placement_advice_after_place(type, x1, y1, s);
        return true;
    }
    case BUILD_FESTIVAL:
        if (city_record_get(city).has_festival_square) {
            refuse(WARNING_CONSTRUCTION_ONE_PER_CITY, false);
            refused = true;
            return true;
        }
        if (herd(x0, y0, x0 + 4, y0 + 4))
            return true;
        if (!road_venue_build_festival(0, x0, y0, x1, y1)) {
            refuse(WARNING_FESTIVAL_FIT, false);
            refused = true;
        }
        return true;
    case TYPE_FOOT_BRIDGE:
    case TYPE_ROAD_BRIDGE: {
        map_bridge_scan(x1, y1);
        int32_t length = map_bridge_build(x1, y1, type == TYPE_ROAD_BRIDGE);
        // A span of one tile or less is no bridge. For a longer one the price is per tile, so 5
        // tiles at 30 cost 150.
        if (length <= 1) {
            refuse(WARNING_SHORE_OR_SPAN, false);
            refused = true;
            return true;
        }
        construction_cost = calc_saturate_i32(cost * length);
        return true;
    }
    default:
        return false;
    }
}

// Step 3's roll-back of the preview's tentative work before the enemy warning.
void undo_preview_work(int32_t type)
{
    if (type == TYPE_ROAD || type == TYPE_CANAL || is_wall_type(type)) {
        undo_restore_terrain_and_canals();
    } else if (type == BUILD_PLAZA || type == BUILD_SMALL_PARK) {
        undo_restore_terrain_and_canals();
        undo_restore_bitfields_and_edges();
    } else if (type == TYPE_FOOT_BRIDGE || type == TYPE_ROAD_BRIDGE) {
        bridge_scan.length = 0;
    } else {
        clear_marks();
    }
}

// Picks the types for which finish notes the action in the undo. House plots, venues and ordinary
// buildings are not among them.
bool grid_restoring_type(int32_t type)
{
    return type == BUILD_DIG || type == TYPE_ROAD || type == TYPE_WATER_LIFT || type == TYPE_CANAL ||
           is_wall_type(type) || type == TYPE_FOOT_BRIDGE || type == TYPE_ROAD_BRIDGE ||
           type == BUILD_PLAZA || type == BUILD_SMALL_PARK;
}

// Step 12: routing, the legions' look, the charge, the undo and the monument slots.
void finish(int32_t city, int32_t type, int32_t x1, int32_t y1)
{
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    map_routing_update_walls_all();
    formation_legions_look_at(x1, y1);
    formation_herds_alarm(x1, y1);
    // Refunds gathered during the work are deducted: a cost of 120 with refunds of 50 charges 70.
    // If the refunds are larger, the charge is negative.
    int64_t charge = int64_t{construction_cost} - construction_refunds;
    // A ferry is free when its pairing step left the state at FERRY_PAIRING_NONE, so
    // ferry_pairing_step has to run before this.
    if (type == BUILD_FERRY && ferry_pairing_state == FERRY_PAIRING_NONE)
        charge = 0;
    construction_cost = calc_saturate_i32(charge);
    // The editor builds without spending, but construction_cost is still set for whoever reads it.
    if (!editor_mode)
        city_finance_spend(city, construction_cost);
    if (grid_restoring_type(type))
        construction_undo_note_action();
    if (type != BUILD_ARCH && type != BUILD_DIG)
        construction_undo_arm();
    city_monuments_recount();
}

// The count handed to building_create. The big monuments ask for their whole run of parts in a
// single call; other types ask for one building.
int32_t creation_run_length(int32_t type)
{
    switch (type) {
    case BUILD_PYRAMID:
        return PYRAMID_PARTS;
    case BUILD_SUN_TEMPLE:
        return SUN_TEMPLE_PARTS;
    case BUILD_MAUSOLEUM:
        return MAUSOLEUM_PARTS;
    default:
        return 1;
    }
}

// Preview of the single buildings with needs, and of plain ones.
void preview_needs(int32_t type, int32_t x1, int32_t y1)
{
    int32_t size = placement_size > 0 ? placement_size : 1;
    int32_t x = x1;
    int32_t y = y1;
    anchor_by_orientation(map_view_record.orientation, size, x, y);
    bool floodplain = building_type_allowed_on_floodplain(type);
    // Both opposite corners must be on the map before the loops read the terrain grid. The price
    // drops to 0 only when the whole footprint is floodplain; one dry tile ends the scan and lets
    // the other tests decide.
    if (!floodplain && map_tile_in_rect(x, y) && map_tile_in_rect(x + size - 1, y + size - 1)) {
        bool all_floodplain = true;
        for (int32_t dy = 0; dy < size && all_floodplain; dy++)
            for (int32_t dx = 0; dx < size && all_floodplain; dx++)
                all_floodplain = terrain_grid[map_grid_offset(x + dx, y + dy)] & TERRAIN_FLOODPLAIN;
        if (all_floodplain) {
            preview_cost = 0;
            return;
        }
    }
    if (!map_tile_in_rect(x, y)) {
        preview_cost = 0;
        return;
    }
    auto verdict = [](bool pass) {
        if (!pass)
            preview_cost = 0;
    };
    if (need_floodplain_or_meadow)
        return verdict(map_any_bit_around(x, y, 3, 1, TERRAIN_FLOODPLAIN | TERRAIN_MEADOW));
    if (need_tile_test)
        return verdict(map_any_tile_matches_around(x, y, 2, 1, need_tile_test));
    if (need_trees)
        return verdict(map_any_bit_around(x, y, 2, 1, TERRAIN_TREES));
    if (need_water)
        return verdict(map_any_bit_around(x, y, 2, 3, TERRAIN_WATER));
    if (need_wall)
        return verdict(map_all_tiles_have_bit_around(x, y, 2, 0, TERRAIN_WALL));
    if (need_road) {
        // The footprint check gets the cursor tile and the size, while the road bit is read at the
        // anchored tile. The road itself is left out of the mask, because this kind of building
        // has to stand on one.
        construction_footprint_check_floodplain(size, x1, y1, ALL_BUT_ROAD, 0, floodplain);
        return verdict((terrain_grid[map_grid_offset(x, y)] & TERRAIN_ROAD) != 0);
    }
    if (need_bit80)
        return verdict(map_count_bit_around_at_least(x, y, size, 0, TERRAIN_GROUNDWATER, need_bit80));
    if (need_reeds)
        return verdict(map_any_bit_around(x, y, 2, 1, TERRAIN_REEDS));
    if (type != BUILD_PYRAMID)
        construction_footprint_check_floodplain(size, x1, y1, ALL_BITS, 0, floodplain);
}

void preview_drag(int32_t type, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // The count starts from 0, so a builder that finds nothing to do brings the price to 0 and a
    // count from an earlier step cannot leak in.
    construction_tiles_placed = 0;
    if (const TileBuilder *builder = tile_builder_of(type)) {
        builder->build(1, x0, y0, x1, y1);
    } else {
        switch (type) {
        case BUILD_DIG:
            construction_clear_land(1, x0, y0, x1, y1);
            break;
        case BUILD_JUGGLER:
            construction_tiles_placed = road_venue_build_juggler(1, x0, y0, x1, y1);
            break;
        case BUILD_MUSICIAN:
            construction_tiles_placed = road_venue_build_musician(1, x0, y0, x1, y1);
            break;
        case BUILD_DANCER:
            construction_tiles_placed = road_venue_build_dancer(1, x0, y0, x1, y1);
            break;
        case BUILD_FESTIVAL:
            construction_tiles_placed = road_venue_build_festival(1, x0, y0, x1, y1);
            break;
        default:
            break;
        }
    }
    // A negative count leaves the single price standing instead of turning it into a negative one.
    if (construction_tiles_placed >= 0)
        preview_cost = calc_saturate_i32(int64_t{preview_cost} * construction_tiles_placed);
}

// Leaves out the two bridges, though they are built by drag: construction_update_preview prices
// those from the scanned span in its own switch.
bool is_previewed_drag(int32_t type)
{
    return tile_builder_of(type) != nullptr || type == BUILD_DIG || road_venue_size(type) != 0;
}

} // namespace

// The corners may come in either order and the edges are included: a drag from (12, 9) to (8, 5)
// covers columns 8 to 12 and rows 5 to 9.
bool construction_area_has_herd_points(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    int32_t lx = std::min(x0, x1);
    int32_t hx = std::max(x0, x1);
    int32_t ly = std::min(y0, y1);
    int32_t hy = std::max(y0, y1);
    auto inside = [&](int32_t x, int32_t y) { return x >= lx && x <= hx && y >= ly && y <= hy; };
    for (int32_t k = 0; k < 4; k++) {
        // A point with a negative coordinate is passed over. Without this test a rectangle
        // reaching past the map's edge could match one.
        if (scenario_record.predator_points_x[k] >= 0 && scenario_record.predator_points_y[k] >= 0 &&
            inside(scenario_record.predator_points_x[k], scenario_record.predator_points_y[k]))
            return true;
        if (scenario_record.prey_points_x[k] >= 0 && scenario_record.prey_points_y[k] >= 0 &&
            inside(scenario_record.prey_points_x[k], scenario_record.prey_points_y[k]))
            return true;
    }
    return false;
}

// Drag types are finished by the first half; single buildings go on through the site tests,
// creation and map set-up. A refusal returns before finish, so nothing is spent and the undo is
// not armed.
void construction_place(int32_t city, int32_t orientation, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        int32_t type)
{
    placement_warning_shown = 0;
    construction_cost = 0;
    construction_refunds = 0;
    // Cleared on entry, so that a failure can only hand back goods taken by this placement.
    std::fill(std::begin(goods_taken_now), std::end(goods_taken_now), 0);
    if (type == 0)
        return;
    if (city_record_get(city).treasury <= TREASURY_FLOOR) {
        refuse(WARNING_CONSTRUCTION_FUNDS, true);
        return;
    }
    if (type != BUILD_DIG && figure_enemy_near_points(x0, y0, x1, y1)) {
        // The preview may already have changed the terrain, so its work is undone before the
        // warning; the plain clearing of marks would not be enough for roads, canals, walls,
        // plazas or parks.
        undo_preview_work(type);
        city_warning_show(WARNING_ENEMIES_NEAR);
        return;
    }
    if ((type == BUILD_OBELISK3x3 || type == BUILD_OBELISK5x5) && obelisk_find_unfinished() != 0) {
        refuse(WARNING_OBELISK_UNFINISHED, true);
        return;
    }
    construction_cost = building_model_get(type).cost;
    placement_size = building_properties_get(type).size;
    bool refused = false;
    bool pending_confirmation = false;
    if (place_drag_type(city, type, x0, y0, x1, y1, refused, pending_confirmation)) {
        // Nothing is charged for a refusal or an open question, so the cost is zeroed and finish
        // is not reached.
        if (refused || pending_confirmation) {
            construction_cost = 0;
            return;
        }
        finish(city, type, x1, y1);
        return;
    }

    uint32_t forbidden = construction_forbidden_mask(type);
    placement_size = type == BUILD_WAREHOUSE ? 3 : building_properties_get(type).size;
    // Types without a footprint of their own (the temple add-ons) test nothing under them and stay at
    // the cursor.
    int32_t size = placement_size;
    // Herd test and anchoring need at least one tile. With size 0 the edge is 1 and the herd test
    // covers just (x0, y0), while the footprint test still sees 0 and is left out.
    int32_t edge = size > 0 ? size : 1;
    if (construction_area_has_herd_points(x0, y0, x0 + edge - 1, y0 + edge - 1)) {
        refuse(WARNING_HERD_POINT, true);
        return;
    }
    int32_t x = x1;
    int32_t y = y1;
    // The stone gatehouses keep the cursor tile, since gatehouse_placement_check works from it
    // together with the rotation. For the others the tile is moved to the footprint origin, which
    // depends on how the map is turned.
    if (type != BUILD_STONE_GATEHOUSE && type != BUILD_LARGE_STONE_GATEHOUSE)
        anchor_by_orientation(orientation, edge, x, y);
    int32_t created = 0;
    // Goods may be taken in either stage. If site_tests took 500 papyrus for a library and
    // second_stage then refuses, the 500 go back here.
    if (!site_tests(city, type, x, y, size, forbidden, created) ||
        !second_stage(city, type, x, y, forbidden)) {
        return_goods_taken_now();
        return;
    }
    // The water lift is chosen by one number and recorded under another; the advice and the map
    // set-up need the recorded one.
    int32_t build_type = type == TYPE_WATER_LIFT ? BUILD_WATERLIFT : type;
    placement_advice_after_place(build_type, x, y, edge);
    construction_tile_locked = 0;
    int32_t id = created;
    if (id == 0) {
        id =
            building_create(city, is_fort_type(type) ? BUILD_FORT : type, x, y, creation_run_length(type), 0);
        if (id <= 0) {
            // Nothing was built: the goods go back and the undo stays unarmed.
            return_goods_taken_now();
            construction_cost = 0;
            return;
        }
    }
    // Counted at once, so that a second barracks is refused by construction_one_per_city_taken
    // straight after this one.
    if (type == BUILD_BARRACKS)
        building_count_by_type[BUILD_BARRACKS] = 1;
    if (type != BUILD_SUN_TEMPLE && type != BUILD_MAUSOLEUM)
        construction_undo_remember(id);
    building_map_setup(city, build_type, id, x, y, placement_size, 1);
    // Comes before finish, which reads the pairing state to decide whether this ferry is charged.
    if (type == BUILD_FERRY)
        ferry_pairing_step(id);
    finish(city, type, x1, y1);
}

// Completes a dig that construction_place left waiting. The cost was zeroed there, so it is worked
// out again from the price and construction_tiles_placed; that count and the end of the drag must
// still be those of the waiting dig.
void construction_dig_finish()
{
    construction_cost =
        calc_saturate_i32(int64_t{building_model_get(BUILD_DIG).cost} * construction_tiles_placed);
    finish(current_city_index, BUILD_DIG, construction_drag_end_x, construction_drag_end_y);
}

// Run for each drag step, it starts from the price of one unit, lets the type's branch scale it or
// drop it to 0, and takes refunds off last. Footprint checks are run here for their marks and
// flags; their results are not returned to the caller.
void construction_update_preview(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t type)
{
    preview_cost = 0;
    construction_refunds = 0;
    if (type == 0 || city_current().treasury <= TREASURY_FLOOR)
        return;
    // Removes the marks of the previous step before new ones are drawn; otherwise the footprint
    // would leave a trail behind the cursor.
    clear_marks();
    preview_cost = building_model_get(type).cost;
    placement_size = building_properties_get(type).size;
    int32_t size = placement_size;
    if (is_previewed_drag(type)) {
        preview_drag(type, x0, y0, x1, y1);
    } else {
        switch (type) {
        case TYPE_WATER_LIFT:
            water_lift_route_preview(1, x0, y0, x1, y1);
            map_tiles_update_canals_between(0, 0, map_view_record.map_width - 1,
                                            map_view_record.map_height - 1, 0);
            preview_footprint_ok = 0;
            break;
        case TYPE_FOOT_BRIDGE:
        case TYPE_ROAD_BRIDGE: {
            int32_t length = map_bridge_scan(x1, y1);
            if (length > 1)
                preview_cost = calc_saturate_i32(int64_t{preview_cost} * length);
            break;
        }
        case TYPE_GATEHOUSE_MUD:
        case TYPE_GATEHOUSE_BRICK:
        case 200:
        case 201:
            construction_footprint_check_floodplain(2, x1, y1, ALL_BUT_ROAD, 0, 0);
            break;
        case BUILD_ARCH:
        case BUILD_OBELISK3x3:
            construction_footprint_check_floodplain(3, x1, y1, ALL_BUT_ROAD, 0, 0);
            break;
        case BUILD_OBELISK5x5:
            construction_footprint_check_floodplain(5, x1, y1, ALL_BUT_ROAD, 0, 0);
            break;
        case BUILD_WAREHOUSE:
        case BUILD_WAREHOUSE2:
            construction_footprint_check_floodplain(3, x1, y1, ALL_BITS, 0, 0);
            break;
        case BUILD_STONE_GATEHOUSE:
        case BUILD_LARGE_STONE_GATEHOUSE:
            gatehouse_preview_check(x1, y1, construction_rotation);
            break;
        case TYPE_FORT_A:
        case TYPE_FORT_B:
        case TYPE_FORT_C:
            // With all legion places taken no footprint check is made, matching the refusal that
            // second_stage would give.
            if (formation_legion_count < MAX_LEGIONS)
                construction_footprint_check_margin(3, x1, y1, ALL_BITS, 1);
            break;
        case BUILD_SPHINX:
            construction_footprint_check_margin(6, x1, y1, ALL_BITS, 1);
            break;
        case BUILD_FISHING_WHARF:
        case BUILD_TRANSPORT_WHARF:
            // The third argument is 1 in a preview and 0 in a placement. As in the placement, 0 is
            // the answer for a good fit.
            if (map_shore_fit_2x2(x1, y1, 1, 0) == 0)
                preview_footprint_ok = 1;
            break;
        case BUILD_WATERLIFT:
            if (map_shore_fit_2x2(x1, y1, 1, 1) == 0)
                preview_footprint_ok = 1;
            break;
        case BUILD_SHIPYARD:
        case BUILD_DOCK:
            if (map_shore_fit_3x3(x1, y1, 1) == 0)
                preview_footprint_ok = 1;
            break;
        case BUILD_WARSHIP_WHARF:
            if (construction_warship_wharf_count < MAX_WARSHIP_WHARVES && map_shore_fit_3x3(x1, y1, 1) == 0)
                preview_footprint_ok = 1;
            break;
        case BUILD_FERRY:
            ferry_pairing_preview(x1, y1);
            break;
        // Listed with an empty body to keep them out of the default branch, where preview_needs
        // would test an ordinary footprint.
        case BUILD_SUN_TEMPLE:
        case BUILD_MAUSOLEUM:
            break;
        default:
            if (is_temple_complex_type(type) || (type >= BUILD_TEMP_LARGE5 && type <= BUILD_TEMP_LARGE9)) {
                construction_footprint_check_margin(3, x1, y1, ALL_BITS, 1);
            } else if ((type >= 84 && type <= 87) || is_palace_type(type)) {
                // For the one-per-city kinds the footprint is checked only while the city has
                // none; otherwise the check is skipped and the price stays as it is.
                if (!city_has_palace())
                    construction_footprint_check_floodplain(size, x1, y1, ALL_BITS, 0, 0);
            } else if (type == BUILD_MILITARY_ACADEMY) {
                if (!city_has_academy())
                    construction_footprint_check_floodplain(size, x1, y1, ALL_BITS, 0, 0);
            } else if (type == BUILD_BARRACKS) {
                if (building_count_by_type[BUILD_BARRACKS] == 0)
                    construction_footprint_check_floodplain(size, x1, y1, ALL_BITS, 0, 0);
            } else if (type == BUILD_DIST_CENTRE) {
                if (!city_has_distribution_centre())
                    construction_footprint_check_floodplain(size, x1, y1, ALL_BITS, 0, 0);
            } else if (building_type_is_mansion(type)) {
                // The groundwater count needs the footprint origin, while the footprint check
                // takes the cursor tile. A copy is anchored so that x1 and y1 stay unchanged for
                // the second call.
                int32_t ax = x1;
                int32_t ay = y1;
                anchor_by_orientation(map_view_record.orientation, size, ax, ay);
                if (!city_has_mansion() &&
                    (!need_bit80 ||
                     map_count_bit_around_at_least(ax, ay, size, 0, TERRAIN_GROUNDWATER, need_bit80)))
                    construction_footprint_check_floodplain(size, x1, y1, ALL_BITS, 0, 0);
            } else {
                preview_needs(type, x1, y1);
            }
            break;
        }
    }
    preview_cost = calc_saturate_i32(int64_t{preview_cost} - construction_refunds);
}
