// Walker service visits: the visit counters, the roamers' exit reading, the service operations over the
// square around a walker's tile, and the edge-grid area marks.
#include "map/service_visits.h"

#include "map/building_setup.h"
#include "map/tile_match.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "sim/building_model.h"
#include "sim/model_files.h"

#include <algorithm>
#include <iterator>

// Serves the buildings near a walker and keeps the counters that spread walkers over the roads.
// The service operations hand a small function to for_each_tile, which calls it for each tile of
// the clipped square; that function looks up the building record and changes it in place. Taxman,
// engineer and police visits restart their service_max value at 0, so it must be read before the
// next visit of that sort. Separately, service_visits_add raises a tile's counter,
// service_visits_decay lowers them all over time, and service_visits_read_area compares those of
// the neighbouring exits. That reading leaves its answer in the shared tile_neighbour_snapshot,
// which the next reading overwrites.
int32_t visit_decay_counter;
int32_t service_max_damage_seen;
int32_t service_max_crime_seen;
int32_t service_max_tax_multiplier_seen;

// clang-format off
const int8_t service_kind_by_figure_type[FIG_TYPE_COUNT] = {
    -1, -1, -1, -1, -1,  7, -1,  7,  2, -1, //   0..9: ghost 5, taxman 7, engineer 8
     1, -1, -1, -1, -1,  4,  4,  4,  4, -1, //  10..19: fireman 10, entertainers 15..18
    -1, -1, -1, -1, -1, -1,  8,  6, -1,  5, //  20..29: market girl 26, priest 27, teacher 29
     5,  9,  9,  9,  9, -1, -1, -1, -1,  8, //  30..39: librarian 30, health 31..34, buyer 39
     3, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  40..49: patrician 40
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  50..59
    -1, -1, -1, -1,  6, -1,  8, -1, -1, -1, //  60..69: missionary 64, granary boy 66
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  70..79
    -1, -1, -1, -1, -1, -1, -1,  0,  3,  3, //  80..89: water carrier 87, policeman 88, magistrate 89
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, //  90..99
    -1, -1,                                 // 100..101
};
// clang-format on
static_assert(std::size(service_kind_by_figure_type) == FIG_TYPE_COUNT);

namespace
{

// The largest value three bits can hold; one more would carry into the counter of the next kind.
constexpr int32_t VISIT_COUNTER_MAX = 7;
constexpr int32_t VISIT_DECAY_DAYS = 20;
constexpr int32_t SERVICE_RADIUS = 2;
constexpr int32_t MISSIONARY_RADIUS = 4;
// Stored, not added: a second visit sets the access byte back to this value and does not build it
// up.
constexpr uint8_t ACCESS_VISITED = 96;
constexpr int32_t CRIME_MAX = 1000;
constexpr uint8_t EDGE_AREA_MARK = 0x80;
// Market stock entries and house inventory slots 8..11 hold these goods.
constexpr int32_t MARKET_GOODS_FIRST_SLOT = 8;
// A market's demand counters (links) are kept for goods 13, 19, 17 and 15 in that order.
constexpr int32_t MARKET_DEMAND_SET = 10;
// Grid steps of the exits a roamer reads: north, east, south, west at slots 0, 2, 4, 6.
constexpr int32_t ORTHOGONAL_STEP[8] = {-MAP_GRID_SIZE, 0, 1, 0, MAP_GRID_SIZE, 0, -1, 0};

bool grid_offset_ok(int32_t offset)
{
    return offset >= 0 && offset < MAP_GRID_CELLS;
}

// Calls visit(grid offset, building id) for each tile of the square of radius r around (x, y), clipped to
// the map rectangle, row by row from the top; search_result_tile follows the scan.
template <typename Visit> void for_each_tile(int32_t x, int32_t y, int32_t r, Visit &&visit)
{
    // Both ends are inclusive. With x = 1 and r = 2 the columns run from 0 to 3, so a walker at
    // the border serves a smaller square and not a shifted one.
    const int32_t x0 = std::max(x - r, 0);
    const int32_t y0 = std::max(y - r, 0);
    const int32_t x1 = std::min(x + r, map_view_record.map_width - 1);
    const int32_t y1 = std::min(y + r, map_view_record.map_height - 1);
    for (int32_t ty = y0; ty <= y1; ty++) {
        for (int32_t tx = x0; tx <= x1; tx++) {
            // Written before the offset test, so the cursor also moves over tiles that are then
            // skipped.
            search_result_tile = {tx, ty};
            const int32_t offset = map_grid_offset(tx, ty);
            if (!grid_offset_ok(offset))
                continue;
            // The id is passed on as the grid holds it, 0 included, so each visitor must check its
            // range before using it as an index.
            visit(offset, static_cast<int32_t>(building_grid[offset]));
        }
    }
}

// Gives the record named by the tile itself, without going to the main part. Null covers an id out
// of range, a record without a house class and a house nobody lives in, so callers need this one
// test only.
Building *occupied_house(int32_t id)
{
    if (id <= 0 || id >= MAX_BUILDINGS)
        return nullptr;
    Building &b = g_buildings[id];
    return b.house_class != 0 && b.pop > 0 ? &b : nullptr;
}

// The twelve walkers that only mark one access byte of the houses they pass.
int32_t mark_access(int32_t x, int32_t y, int32_t slot)
{
    int32_t count = 0;
    for_each_tile(x, y, SERVICE_RADIUS, [&](int32_t, int32_t id) {
        if (Building *h = occupied_house(id)) {
            // A negative slot marks nothing but still lets the house be counted; the ghost and a
            // priest of an unknown god rely on this.
            if (slot >= 0)
                h->service_access[slot] = ACCESS_VISITED;
            count++;
        }
    });
    return count;
}

// A risk lowered by a visit stops at 0.
template <typename T> void lower_not_below_zero(T &value, int32_t by)
{
    // The difference is taken in 64 bits and clamped before the cast back, so a small or unsigned
    // field cannot wrap: 5 lowered by 8 gives -3 and is stored as 0.
    const int64_t v = int64_t{value} - by;
    value = static_cast<T>(v < 0 ? 0 : v);
}

// Wider than occupied_house: it goes by type and state and ignores the population, so an empty
// house still has its risks and its disease mark cleared.
bool is_house_record(const Building &b)
{
    return building_type_is_house(b.type) && b.state != BUILDING_STATE_FREE;
}

// The constant 0 lets the clearing services return this call directly as their own result.
template <typename Apply> int32_t for_each_house_record(int32_t x, int32_t y, Apply &&apply)
{
    for_each_tile(x, y, SERVICE_RADIUS, [&](int32_t, int32_t id) {
        if (id > 0 && id < MAX_BUILDINGS && is_house_record(g_buildings[id]))
            apply(g_buildings[id]);
    });
    return 0;
}

// Food kinds a market girl hands out: those of the next level's row, raised by one for the levels that
// eat one to three kinds.
int32_t market_food_kinds(const HouseModel &row)
{
    // A row with 0 kinds stays at 0, 1 becomes 2, 3 becomes 4, and 4 or more is left alone.
    const int32_t kinds = row.food_types;
    return kinds >= 1 && kinds <= 3 ? kinds + 1 : kinds;
}

// kinds is the allowance still open for this call and is counted down here. The order of
// foods_list therefore decides which foods a house gets when the market stocks more kinds than
// allowed.
void market_give_foods(Building &market, Building &house, int32_t &kinds)
{
    for (int32_t i = 0; i < foods_list_count && i < FOODS_LIST_MAX; i++) {
        const int32_t food = foods_list[i];
        // Foods are numbered from 1 while stock and inventory start at 0, so anything outside 1..8
        // must be dropped before the index is formed.
        if (food < 1 || food > 8)
            continue;
        const int32_t e = food - 1;
        const int32_t stock = market.market.stock[e];
        if (stock <= 0 || kinds == 0)
            continue;
        // A house is filled up to 6 units a head, but takes at most 2 a head per call. With 20
        // people and 90 in store the gap is 120 - 90 = 30, below the cap of 40, so it wants 30;
        // with an empty store it wants 40.
        const int32_t want = std::min(6 * house.pop - house.inventory[e], 2 * house.pop);
        if (want <= 0)
            continue;
        // Foods 1 and 7 are the staples and go out in full measure; the others at half.
        const int32_t give = food == 1 || food == 7 ? std::min(stock, want) : std::min(stock, want / 2);
        house.inventory[e] = static_cast<int16_t>(house.inventory[e] + give);
        market.market.stock[e] = static_cast<int16_t>(stock - give);
        // Only a food that gets this far uses up a kind. One that is out of stock, or that the
        // house already holds in full, leaves the allowance to a later food on the list.
        kinds--;
    }
}

void market_give_goods(Building &market, Building &house, const HouseModel &row)
{
    struct Good {
        int32_t need;
        int32_t slot;         // house inventory and market stock entry
        int32_t demand_index; // the market's links entry
    };
    // The inventory slots run in order but the demand entries do not, so the two indices are
    // paired by hand in each row and must be changed together.
    const Good goods[] = {
        {row.beer, MARKET_GOODS_FIRST_SLOT, 3},
        {row.pottery, MARKET_GOODS_FIRST_SLOT + 1, 0},
        {row.linen, MARKET_GOODS_FIRST_SLOT + 2, 2},
        {row.luxury_goods, MARKET_GOODS_FIRST_SLOT + 3, 1},
    };
    for (const Good &g : goods) {
        // A house larger than one tile needs four times the amount in its row: a need of 2 becomes
        // 8.
        const int32_t need = house.size > 1 ? 4 * g.need : g.need;
        if (need == 0)
            continue;
        // Set before the stock is looked at, so a good the market has run out of is still recorded
        // as asked for. A house that already holds enough sets it too.
        market.links[g.demand_index] = MARKET_DEMAND_SET;
        const int32_t stock = market.market.stock[g.slot];
        if (stock <= 0)
            continue;
        // The house is stocked to twice its need. With a need of 8 and 5 in store it asks for 16 -
        // 5 = 11, then gets no more than the market has.
        int32_t give = 2 * need - house.inventory[g.slot];
        if (give <= 0)
            continue;
        give = std::min(give, stock);
        house.inventory[g.slot] = static_cast<int16_t>(house.inventory[g.slot] + give);
        market.market.stock[g.slot] = static_cast<int16_t>(stock - give);
    }
}

bool exit_closed_by_building(int32_t offset, int32_t figure_type)
{
    // The terrain bit decides first: a tile that names a building but lacks the bit does not close
    // the exit. The caller must have checked the offset.
    if (!(terrain_grid[offset] & TERRAIN_BUILDING))
        return false;
    switch (building_get(building_grid[offset]).type) {
    case BUILD_STONE_GATEHOUSE:
    case BUILD_LARGE_STONE_GATEHOUSE:
    case BUILD_FERRY:
        return true;
    case BUILD_NO_ACCESS:
        return figure_type != FIG_PLAGUE_DUDE;
    default:
        return false;
    }
}

void edge_mark(int32_t x, int32_t y, int32_t size, int32_t r, bool set)
{
    const int32_t x0 = std::max(x - r, 0);
    const int32_t y0 = std::max(y - r, 0);
    // The - 1 makes the end inclusive. For x = 10, size = 3 and r = 2 the columns are 8 to 14: the
    // three of the footprint and two on either side.
    const int32_t x1 = std::min(x + size + r - 1, map_view_record.map_width - 1);
    const int32_t y1 = std::min(y + size + r - 1, map_view_record.map_height - 1);
    for (int32_t ty = y0; ty <= y1; ty++) {
        for (int32_t tx = x0; tx <= x1; tx++) {
            const int32_t offset = map_grid_offset(tx, ty);
            if (!grid_offset_ok(offset))
                continue;
            // Both branches touch only the mark bit; the other seven bits of the edge byte hold
            // unrelated data and must survive.
            if (set)
                edge_grid[offset] |= EDGE_AREA_MARK;
            else
                edge_grid[offset] &= static_cast<uint8_t>(~EDGE_AREA_MARK);
        }
    }
}

} // namespace

int32_t service_kind_of_figure_type(int32_t type)
{
    return figure_type_is_valid(type) ? service_kind_by_figure_type[type] : -1;
}

int32_t service_visits_get(int32_t kind, int32_t grid_offset)
{
    if (kind < 0 || kind >= SERVICE_KIND_COUNT || !grid_offset_ok(grid_offset))
        return 0;
    // The shift is done before the mask. For kind 2 the counter lies in bits 6..8, so a word of
    // 0x140 gives 5.
    return static_cast<int32_t>(service_visit_grid[grid_offset] >> (3 * kind) & 7);
}

void service_visits_add(int32_t kind, int32_t grid_offset)
{
    // The getter answers 0 for a bad kind or offset, which looks like an unvisited tile, so the
    // range must be tested again below before anything is shifted or written.
    const int32_t v = service_visits_get(kind, grid_offset);
    if (kind < 0 || kind >= SERVICE_KIND_COUNT || !grid_offset_ok(grid_offset) || v >= VISIT_COUNTER_MAX)
        return;
    service_visit_grid[grid_offset] += 1u << (3 * kind);
}

void service_visits_decay()
{
    visit_decay_counter++;
    if (visit_decay_counter < VISIT_DECAY_DAYS)
        return;
    visit_decay_counter = 0;
    for (int32_t r = 0; r < map_view_record.map_height && r < MAP_GRID_SIZE; r++) {
        // offset and x advance together along the row, from its first playable tile up to, but not
        // including, map_row_end_x.
        int32_t offset = map_row_first_offset[r];
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, offset++) {
            if (!grid_offset_ok(offset))
                continue;
            uint32_t word = service_visit_grid[offset];
            if (word == 0)
                continue;
            // Only non-zero counters are lowered. Taking 1 from a counter at 0 would borrow from
            // the kinds above it in the same word.
            for (int32_t k = 0; k < SERVICE_KIND_COUNT; k++)
                if (word >> (3 * k) & 7)
                    word -= 1u << (3 * k);
            service_visit_grid[offset] = word;
        }
    }
}

int32_t service_visits_read_area(int32_t grid_offset, int32_t figure_id)
{
    const int32_t type = figure_get(figure_id)->type;
    // Clears the last reading, diagonals included; the loop below writes only the open exits.
    for (int32_t &slot : tile_neighbour_snapshot)
        slot = 0;
    int32_t open = 0;
    for (int32_t dir = 0; dir < 8; dir += 2) {
        const int32_t n = grid_offset + ORTHOGONAL_STEP[dir];
        if (!grid_offset_ok(n))
            continue;
        const int32_t exit = static_cast<int32_t>(terrain_grid[n] & (TERRAIN_ROAD | TERRAIN_RAMP));
        if (exit == 0 || exit_closed_by_building(n, type))
            continue;
        tile_neighbour_snapshot[dir] = exit;
        open++;
    }
    // With one or two exits there is no real choice at a junction, so the counters are left out
    // and every open exit stays.
    if (open < 3)
        return open;
    // The least-visited exits of the walker's own service stay open, so walkers of one service spread out.
    const int32_t kind = service_kind_of_figure_type(type);
    int32_t visits[8] = {};
    // Starts one above the highest counter, so the first open exit always replaces it.
    int32_t least = VISIT_COUNTER_MAX + 1;
    for (int32_t dir = 0; dir < 8; dir += 2) {
        if (!tile_neighbour_snapshot[dir])
            continue;
        // A figure without a service has kind -1 and reads 0 everywhere, so all its exits tie and
        // stay open.
        visits[dir] = service_visits_get(kind, grid_offset + ORTHOGONAL_STEP[dir]);
        least = std::min(least, visits[dir]);
    }
    // Counted afresh while the busier exits are closed. Visits of 2, 0 and 0 leave two exits; the
    // least-visited one passes its own test, so the result is at least 1 here.
    open = 0;
    for (int32_t dir = 0; dir < 8; dir += 2) {
        if (!tile_neighbour_snapshot[dir])
            continue;
        if (visits[dir] > least)
            tile_neighbour_snapshot[dir] = 0;
        else
            open++;
    }
    return open;
}

int32_t service_juggler_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_JUGGLER);
}

int32_t service_musician_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_MUSICIAN);
}

int32_t service_dancer_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_DANCER);
}

int32_t service_bullfighter_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_BULLFIGHTER);
}

int32_t service_water_carrier_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_WATER_CARRIER);
}

int32_t service_teacher_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_TEACHER);
}

int32_t service_librarian_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_LIBRARIAN);
}

int32_t service_dentist_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_DENTIST);
}

int32_t service_physician_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_PHYSICIAN);
}

int32_t service_apothecary_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_APOTHECARY);
}

int32_t service_embalmer_visit(int32_t x, int32_t y)
{
    return mark_access(x, y, SERVICE_EMBALMER);
}

int32_t service_magistrate_visit(int32_t x, int32_t y)
{
    // The number of houses marked is dropped on purpose of the return value, which callers get as
    // 0.
    mark_access(x, y, SERVICE_MAGISTRATE);
    return 0;
}

int32_t service_priest_visit(int32_t x, int32_t y, int32_t god)
{
    return mark_access(x, y, god >= 0 && god < 5 ? SERVICE_PRIEST_GOD0 + god : -1);
}

int32_t service_ghost_count_houses(int32_t x, int32_t y)
{
    return mark_access(x, y, -1);
}

int32_t service_taxman_visit(int32_t x, int32_t y)
{
    service_max_tax_multiplier_seen = 0;
    int32_t count = 0;
    for_each_tile(x, y, SERVICE_RADIUS, [&](int32_t, int32_t id) {
        Building *h = occupied_house(id);
        if (!h)
            return;
        // Stays 0 when the square holds no occupied house.
        service_max_tax_multiplier_seen =
            std::max(service_max_tax_multiplier_seen, house_model_get(h->sub_type).tax_multiplier);
        h->tax_cvr = 50;
        count++;
    });
    return count;
}

int32_t service_engineer_visit(int32_t x, int32_t y)
{
    // The highest damage met starts from nothing, so that the engineer shows what it really saw.
    service_max_damage_seen = 0;
    const int32_t reduction = building_model_get(BUILD_ENG_POST).visit_reduction;
    int32_t count = 0;
    for_each_tile(x, y, SERVICE_RADIUS, [&](int32_t offset, int32_t id) {
        if (id > 0 && id < MAX_BUILDINGS) {
            // Damage is kept on the main part, so a tile of any other part leads there first. The
            // occupancy test below then also looks at the main part, unlike the house services,
            // which use the tile's own record.
            Building &b = building_get(building_main_part(id));
            // Read before the repair. A building with damage 50 on three tiles of the square, at a
            // reduction of 20, is seen at 50, 30 and 10: the maximum stays 50 and the damage ends
            // at 0.
            service_max_damage_seen = std::max(service_max_damage_seen, static_cast<int32_t>(b.damage));
            lower_not_below_zero(b.damage, reduction);
            if (b.house_class != 0 && b.pop > 0)
                count++;
        } else if (id == 0 && (terrain_grid[offset] & TERRAIN_WALL)) {
            // A wall tile has no building record, so its damage lives in the grid and is repaired
            // tile by tile. It never adds to the house count.
            service_max_damage_seen =
                std::max(service_max_damage_seen, static_cast<int32_t>(damage_grid[offset]));
            lower_not_below_zero(damage_grid[offset], reduction);
        }
    });
    return count;
}

int32_t service_fireman_visit(int32_t x, int32_t y)
{
    const int32_t reduction = building_model_get(BUILD_FIREHOUSE).visit_reduction;
    int32_t count = 0;
    for_each_tile(x, y, SERVICE_RADIUS, [&](int32_t, int32_t id) {
        if (id <= 0 || id >= MAX_BUILDINGS)
            return;
        // Like the engineer, the fireman works on the main part, but he reports no highest value
        // and passes over walls.
        Building &b = building_get(building_main_part(id));
        lower_not_below_zero(b.fire_risk, reduction);
        if (b.house_class != 0 && b.pop > 0)
            count++;
    });
    return count;
}

int32_t service_police_visit(int32_t x, int32_t y, int32_t amount)
{
    service_max_crime_seen = 0;
    for_each_tile(x, y, SERVICE_RADIUS, [&](int32_t, int32_t id) {
        if (id <= 0 || id >= MAX_BUILDINGS)
            return;
        Building &b = g_buildings[id];
        const int32_t crime = b.crime;
        service_max_crime_seen = std::max(service_max_crime_seen, crime);
        // The floor comes after the subtraction and the ceiling last. Crime 30 lowered by 20 gives
        // 10, which a floor of 15 lifts to 15; crime already under its floor is raised to it. The
        // 64-bit difference cannot overflow whatever amount is passed.
        int64_t lowered = int64_t{crime} - amount;
        lowered = std::max<int64_t>(lowered, house_model_get(b.sub_type).crime_floor);
        b.crime = static_cast<int32_t>(std::min<int64_t>(lowered, CRIME_MAX));
    });
    return 0;
}

int32_t service_apothecary_clear_risk(int32_t x, int32_t y, int32_t amount)
{
    return for_each_house_record(x, y, [&](Building &b) { lower_not_below_zero(b.malaria_risk, amount); });
}

int32_t service_physician_clear_risk(int32_t x, int32_t y, int32_t amount)
{
    return for_each_house_record(x, y, [&](Building &b) { lower_not_below_zero(b.disease_risk, amount); });
}

int32_t service_priest_clear_flag(int32_t x, int32_t y)
{
    return for_each_house_record(x, y, [](Building &b) { b.disease_struck = 0; });
}

int32_t service_missionary_visit(int32_t x, int32_t y)
{
    for_each_tile(x, y, MISSIONARY_RADIUS, [](int32_t, int32_t id) {
        if (id <= 0 || id >= MAX_BUILDINGS)
            return;
        Building &b = g_buildings[id];
        if (b.type == BUILD_NATIVE_HUT || b.type == BUILD_NATIVE_CHEIF)
            b.sentiment = 0;
    });
    return 1;
}

int32_t service_market_girl_visit(int32_t market_id, int32_t x, int32_t y)
{
    // Record 0 answers a bad id and must stay zero: without a market nothing is handed out or asked for.
    const bool market_ok = building_id_valid(market_id);
    Building &market = building_get(market_id);
    int32_t count = 0;
    for_each_tile(x, y, SERVICE_RADIUS, [&](int32_t, int32_t id) {
        Building *h = occupied_house(id);
        if (!h)
            return;
        // Counted before the market is checked, so the result is the same with a bad market id.
        count++;
        if (!market_ok)
            return;
        // Supplies follow the level above the present one, so that a house can collect what it
        // needs to rise: level 4 reads row 5. Level 19 has no row above it to use and reads its
        // own.
        const HouseModel &row = house_model_get(h->sub_type < 19 ? h->sub_type + 1 : h->sub_type);
        // Worked out anew for each tile, so a house with several tiles in the square gets a fresh
        // allowance of kinds at each of them.
        int32_t kinds = market_food_kinds(row);
        market_give_foods(market, *h, kinds);
        market_give_goods(market, *h, row);
    });
    return count;
}

void map_edge_mark_square(int32_t x, int32_t y, int32_t size, int32_t r)
{
    edge_mark(x, y, size, r, true);
}

void map_edge_unmark_square(int32_t x, int32_t y, int32_t size, int32_t r)
{
    edge_mark(x, y, size, r, false);
}
