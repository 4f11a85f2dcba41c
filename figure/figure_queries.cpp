// Figure queries over tile lists and the store, and the store-wide operations: wrecks, recounts after a
// load and the enemy nation's properties.
#include "figure/figure_queries.h"

#include "figure/figure_action.h"
#include "figure/figure_cargo.h"
#include "figure/figure_route.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "sim/model_files.h"

#include <cstdlib>

namespace
{

// Answers questions about figures in two ways: by walking the linked list of one tile, or by
// scanning the whole figure store from id 1. The tile searches share first_on_tile and differ in
// the test they hand it; 0 means nothing was found, since no figure lives at id 0. The remaining
// functions change records: they turn ships into wrecks, send a ship home, rebuild the counts of
// enemy ships and incoming goods from the figures, and load one enemy nation's images and
// properties.
constexpr int32_t ENEMY_NEAR_TILES = 12;
constexpr uint8_t BARBARIAN_RAIDING = 11;
constexpr uint8_t SHIP_ACTION_GOING_HOME = 11;
// Enemy property rows per nation, and the figure type each row is copied over.
constexpr int32_t ENEMY_ROWS_PER_NATION = 5;
// The order has to match the order of the rows within each nation's block of the property table,
// because the rows are copied by position.
constexpr int32_t ENEMY_ROW_TYPES[ENEMY_ROWS_PER_NATION] = {FIG_ENEMY_AUX, FIG_ENEMY_MISS, FIG_ENEMY_HEAVY,
                                                            FIG_ENEMY_WARSHIP, FIG_ENEMY_TRANSPORT};
// Indexed by the same nation number that selects the property rows, so the two orders must stay
// alike.
constexpr const char *ENEMY_NATION_ARCHIVES[ENEMY_NATION_COUNT] = {
    "HYKSOS", "SEAPEOPLE", "HITTITE", "MITANI", "KUSHITE", "LIBIAN", "NUBIAN", "CANAANITE",
};

// Calls match(figure) along the tile's list from its first figure and returns the first id it accepts.
// The walk stops at a link outside the store and after MAX_FIGURES links, so a damaged list cannot loop.
template <typename Match> int32_t first_on_tile(int32_t grid_offset, Match &&match)
{
    // An offset outside the grid gives the same answer as an empty tile.
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return 0;
    int32_t id = figure_grid[grid_offset];
    for (int32_t walked = 0; id > 0 && id < MAX_FIGURES && walked < MAX_FIGURES; walked++) {
        const Figure &f = figure_array[id];
        if (match(f))
            return id;
        id = f.next_on_tile;
    }
    return 0;
}

bool is_enemy(const Figure &f)
{
    const int32_t t = f.type;
    // The ranges depend on the order of the figure type values: a type added between two bounds
    // would count as an enemy at once. A barbarian counts only while raiding.
    return (t >= FIG_ENEMY_MISS && t <= FIG_ENEMY_LEG_HEAVY) ||
           (t == FIG_BARBARIAN && f.action_state == BARBARIAN_RAIDING) || (t >= FIG_CROC && t <= FIG_HIPPO) ||
           t == FIG_ENEMY_TRANSPORT || t == FIG_ENEMY_WARSHIP || t == FIG_BEDOUIN || t == FIG_EGYPT_WARSHIP ||
           t == FIG_EGYPT_TRANSPORT;
}

bool is_citizen(const Figure &f)
{
    const int32_t t = f.type;
    // The whole range up to the warship counts, less the exceptions below, so a new type inside
    // the range becomes a citizen unless it is excluded.
    if (t < 1 || t > FIG_WARSHIP)
        return false;
    return t != FIG_EXPLOSION && t != FIG_STANDARD && t != FIG_MAP_FLAG && t != FIG_FLOTSAM &&
           !(t >= FIG_BARBARIAN && t <= FIG_FERRY_BOAT);
}

bool is_dying(const Figure &f)
{
    return f.action_state == FIGURE_ACTION_DYING;
}

bool takes_counted_delivery(int32_t type)
{
    // Buildings with one plain counter of carts on the way. The brick maker, barracks and granary
    // are left out because they count in their own ways.
    switch (type) {
    case BUILD_SENET_HOUSE:
    case BUILD_MORTUARY:
    case BUILD_SCHOOL:
    case BUILD_LIBRARY:
    case BUILD_SHIPYARD:
    case BUILD_CARPENTER_LODGE:
    case BUILD_BRICKLAYER_LODGE:
    case BUILD_PALACE1:
    case BUILD_PALACE2:
    case BUILD_PALACE3:
    case BUILD_MEAT_FARM:
    case BUILD_PAPYRUS_WORKSHOP:
    case BUILD_CHARIOT_BUILDER:
        return true;
    default:
        return type >= BUILD_BREWERY && type <= BUILD_POTTERY_WORKSHOP;
    }
}

// The brick maker and the barracks count their two inputs apart: the second count for one resource, the
// first for the other.
void count_two_input_delivery(Building &d, int32_t resource, int32_t second, int32_t first)
{
    // Any other resource changes neither count.
    if (resource == second)
        d.deliveries_2++;
    else if (resource == first)
        d.deliveries++;
}

} // namespace

int32_t figure_count_on_tile(int32_t grid_offset)
{
    int32_t count = 0;
    first_on_tile(grid_offset, [&](const Figure &) {
        // The test accepts nobody, so the walk goes through the whole list and the count is
        // complete.
        count++;
        return false;
    });
    return count;
}

int32_t figure_tile_find_legion(int32_t grid_offset)
{
    // The range takes in the standard as well as the soldiers. The result is the formation number,
    // not the figure's id.
    const int32_t id = first_on_tile(
        grid_offset, [](const Figure &f) { return f.type >= FIG_LEG_MISS && f.type <= FIG_STANDARD; });
    return id ? figure_array[id].formation : 0;
}

int32_t figure_find_transport_on_tile(int32_t grid_offset)
{
    return first_on_tile(grid_offset, [](const Figure &f) { return f.type == FIG_TRANSPORT; });
}

int32_t figure_find_warship_on_tile(int32_t grid_offset)
{
    return first_on_tile(grid_offset, [](const Figure &f) { return f.type == FIG_WARSHIP; });
}

int32_t building_fort_formation_at(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return 0;
    const Building &b = building_get(building_grid[grid_offset]);
    // A fort and its training ground both answer with their formation; a building that is not in
    // use gives 0.
    if (b.state != BUILDING_STATE_IN_USE || (b.type != BUILD_FORT && b.type != BUILD_TRAINING_GROUND))
        return 0;
    return b.formation_id;
}

int32_t figure_find_enemy_on_tile(int32_t grid_offset)
{
    return first_on_tile(grid_offset, [](const Figure &f) { return !is_dying(f) && is_enemy(f); });
}

int32_t figure_first_enemy_on_own_tile(int32_t figure_id)
{
    return figure_find_enemy_on_tile(figure_get(figure_id)->grid_offset);
}

int32_t figure_first_citizen_on_own_tile(int32_t figure_id)
{
    return first_on_tile(figure_get(figure_id)->grid_offset,
                         [](const Figure &f) { return !is_dying(f) && is_citizen(f); });
}

int32_t figure_first_of_type_on_own_tile(int32_t figure_id, int32_t type)
{
    // Dying figures are found too, unlike in the enemy and citizen searches.
    return first_on_tile(figure_get(figure_id)->grid_offset,
                         [type](const Figure &f) { return f.type == type; });
}

int32_t figure_enemy_near_points(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    auto near = [](const Figure &f, int32_t x, int32_t y) {
        // Each axis is tested apart, so the area is a square of 25 by 25 tiles around the point,
        // not a circle.
        return std::abs(f.tile_x - x) <= ENEMY_NEAR_TILES && std::abs(f.tile_y - y) <= ENEMY_NEAR_TILES;
    };
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE)
            continue;
        // Narrower than is_enemy: ships, animals and barbarians do not count here.
        if (!((f.type >= FIG_ENEMY_MISS && f.type <= FIG_ENEMY_LEG_HEAVY) || f.type == FIG_BEDOUIN))
            continue;
        if (near(f, x1, y1) || near(f, x2, y2))
            return 1;
    }
    return 0;
}

int32_t figure_nth_warship(int32_t n)
{
    int32_t seen = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_FREE || f.type != FIG_WARSHIP || f.owner != current_city_index)
            continue;
        // Counting starts at 1 and follows store order, so the ships behind a removed one move up
        // by a place. An n of 0 finds nothing.
        if (++seen == n)
            return id;
    }
    return 0;
}

void figure_ships_to_wrecks()
{
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE ||
            (f.type != FIG_FISHING_BOAT && f.type != FIG_TRANSPORT && f.type != FIG_WARSHIP))
            continue;
        // The building forgets the boat only if it still names this one; it may have another by
        // now. This has to happen before the home is cleared below.
        if (building_id_valid(f.home_building) && g_buildings[f.home_building].boat_id == id)
            g_buildings[f.home_building].boat_id = 0;
        f.type = FIG_SHIPWRECK;
        f.home_building = 0;
        f.wait_ticks = 0;
    }
}

void figure_ship_go_home(int32_t ship_id)
{
    if (ship_id <= 0 || ship_id >= MAX_FIGURES)
        return;
    Figure &f = figure_array[ship_id];
    f.action_state = SHIP_ACTION_GOING_HOME;
    f.source_x = f.tile_x;
    f.source_y = f.tile_y;
    // The water search leaves its answer in this shared variable, so the earlier value is kept and
    // put back for whoever was using it.
    const SearchResultTile saved = search_result_tile;
    const Building &home = building_get(f.home_building);
    // When no open water is found next to the home building, the ship keeps its earlier
    // destination.
    if (map_open_water_next_to(home.x, home.y, home.size)) {
        f.destination_x = static_cast<int16_t>(search_result_tile.x);
        f.destination_y = static_cast<int16_t>(search_result_tile.y);
    }
    search_result_tile = saved;
    // The old route led elsewhere; without it the next move has to plan one to the new
    // destination.
    figure_route_free(ship_id);
}

void figures_recount_warships()
{
    int32_t count = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        // Enemy transports are not counted. The total replaces the stored number, so repeated
        // calls give the same result.
        if (f.state != FIGURE_STATE_FREE && (f.type == FIG_ENEMY_WARSHIP || f.type == FIG_EGYPT_WARSHIP))
            count++;
    }
    city_current().enemy_ships = count;
}

void buildings_recount_incoming_goods()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // All counts are cleared before any figure is looked at. Clearing and adding in one pass
        // would wipe out deliveries already counted for a later building.
        if (takes_counted_delivery(b.type) || b.type == BUILD_BRICK_MAKER || b.type == BUILD_GRANARY ||
            b.type == BUILD_BARRACKS) {
            b.deliveries = 0;
            b.deliveries_2 = 0;
        }
    }
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        // Figures with an empty load bring nothing and are skipped, as are those whose destination
        // is no valid building.
        if (f.state == FIGURE_STATE_FREE || !f.load_amount || !building_id_valid(f.destination_building))
            continue;
        Building &d = g_buildings[f.destination_building];
        if (takes_counted_delivery(d.type))
            d.deliveries++;
        else if (d.type == BUILD_BRICK_MAKER)
            count_two_input_delivery(d, f.resource, RESOURCE_STRAW, RESOURCE_CLAY);
        else if (d.type == BUILD_BARRACKS)
            count_two_input_delivery(d, f.resource, RESOURCE_CHARIOTS, RESOURCE_WEAPONS);
        else if (d.type == BUILD_GRANARY) {
            // The granary keeps both the number of carts and the sum of their loads: two carts
            // with 4 and 3 give 2 and 7.
            d.deliveries++;
            d.deliveries_2 = static_cast<int16_t>(d.deliveries_2 + f.load_amount);
        }
    }
}

void enemy_nation_load()
{
    // The number comes from a file: held within the eight nations at both ends.
    int32_t nation = scenario_record.enemy_nation;
    // A number of -1 becomes 0 and 9 becomes 7. The held value is written back, so later readers
    // of the record get the same nation as the tables used here.
    if (nation < 0)
        nation = 0;
    if (nation >= ENEMY_NATION_COUNT)
        nation = ENEMY_NATION_COUNT - 1;
    scenario_record.enemy_nation = static_cast<int16_t>(nation);
    sprite_archive_load(ENEMY_NATION_ARCHIVES[nation], ENEMY_NATION_ARCHIVE_SLOT);
    // Each nation owns five rows in a line: nation 2 with k = 1 reads row 11 and copies it over
    // the enemy missile type. The rows of the nation loaded before are overwritten.
    for (int32_t k = 0; k < ENEMY_ROWS_PER_NATION; k++)
        g_figure_type_properties[ENEMY_ROW_TYPES[k]] =
            g_enemy_type_properties[nation * ENEMY_ROWS_PER_NATION + k];
}
