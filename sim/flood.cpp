// The yearly river flood: the flood levels of the flood plain's tiles, the flood clock with its phases,
// flooding and drying tiles, the quality and its yearly walk, canal fills, the flood message and the
// floodplain farms' need of laborers.
#include "sim/flood.h"

#include "core/log.h"
#include "core/random.h"
#include "figure/figure_store.h"
#include "map/construction_undo.h"
#include "map/free_tiles.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/flood_state.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/terrain_shape.h"
#include "sim/building_lifecycle.h"
#include "sim/city_message.h"
#include "sim/farm.h"
#include "sim/game_clock.h"
#include "sim/gods.h"
#include "sim/labor.h"
#include "sim/water_supply.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

uint8_t flood_flag_rose;
void *(*flood_records_allocate)(size_t bytes) = std::malloc;

namespace
{

// The flood clock counts units of 25 ticks; a year of 9792 ticks has 391.68 of them.
constexpr int32_t TICKS_PER_UNIT = 25;
constexpr int32_t TICKS_PER_YEAR = GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH * GAME_MONTHS_PER_YEAR;
const double flood_units_per_year = TICKS_PER_YEAR / static_cast<double>(TICKS_PER_UNIT);
// Where a whole number of units per year is needed: the year truncated.
const int32_t whole_units_per_year = static_cast<int32_t>(flood_units_per_year);
const double half_year_units = flood_units_per_year / 2;
// Phase 1 covers the 28 units before the flood, phase 5 the 42 after it.
constexpr int32_t COMING_UNITS = 27;
constexpr int32_t AFTER_UNITS = 41;
// Units before the flood of the food warning.
constexpr int32_t FOOD_WARNING_UNITS = 49;
// The drying sweep takes six steps a unit, ten rounds over the levels.
constexpr int32_t SWEEP_STEPS_PER_UNIT = 6;
constexpr int32_t SWEEP_ROUNDS = 10;
// Quality drifts at tick 1 of a day by at most this much.
constexpr int32_t QUALITY_DRIFT = 5;
constexpr int32_t TEMPLE_COMPLEX_QUALITY_BONUS = 10;
constexpr int32_t FERTILITY_MAX = 99;
// Flood messages by (quality + 19) / 20; rows 1 and 2 differ when the Nile god is worshipped.
constexpr int32_t FLOOD_MESSAGES[6] = {344, 343, 342, 347, 348, 349};
constexpr int32_t FLOOD_MESSAGES_WORSHIPPED[6] = {344, 345, 346, 347, 348, 349};
// A figure's precise position counts 15 units a tile.
constexpr int32_t PRECISE_PER_TILE = 15;
// Boats sit out the flood's end in these action states: fishing boats waiting at their wharf, trade
// ships at their dock.
constexpr uint8_t FISHING_BOAT_AT_WHARF = 12;
constexpr uint8_t JUNK_MOORED = 10;
constexpr uint8_t JUNK_AT_DOCK = 12;

// The weighted yearly step of the quality target.
struct QualityStep {
    int32_t weight;
    int32_t delta;
};
// clang-format off
constexpr QualityStep QUALITY_WALK[] = {
    {2, 100}, {3, 80}, {5, 60}, {10, 40}, {15, 20}, {30, 0},
    {15, -20}, {10, -40}, {5, -60}, {3, -80}, {2, -100},
};
// clang-format on

// One tile of the flood plain (or a river-edge water tile bordering it).
struct FloodTileRecord {
    int32_t grid_offset;
    int32_t x;
    int32_t y;
    int32_t level;    // 1..30
    int32_t sort_key; // the tile's random byte: the order within its level
    int32_t sequence; // filing order, for the order of equal keys
    uint8_t on_floodplain;
    uint8_t inserted_first; // filed at the front of its key's run
};

// The records of one level in ascending order of their random bytes, with a resumable cursor.
struct FloodLevelList {
    int32_t count;
    int32_t recede_passes; // 0..5
    int32_t level;
    int32_t first;  // index of its first entry in the manager's order
    int32_t cursor; // next entry to process, -1 none
};

// Not saved: rebuilt from the terrain after a load.
struct FloodManager {
    FloodTileRecord *records = nullptr; // one block with the order after it
    int32_t *order = nullptr;           // record indices, level by level
    int32_t record_count = 0;
    int32_t tile_index[MAP_GRID_CELLS] = {}; // record index + 1, 0 none
    FloodLevelList levels[FLOOD_LEVELS] = {};
    int32_t current_level_index = FLOOD_LEVELS;
    int32_t start_month = 0;
    int32_t phase = FLOOD_PHASE_QUIET;
    int32_t level_count = 0;
    bool has_floodplain = false;
    int32_t last_sweep_step = 0;
};
FloodManager manager;

// Scratch of the level build: the level of each filed cell and the filing order.
uint8_t scratch_levels[MAP_GRID_CELLS];
int32_t filed_offsets[MAP_GRID_CELLS];
uint8_t filed_levels[MAP_GRID_CELLS];

const FloodTileRecord *record_at(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS || !manager.records)
        return nullptr;
    const int32_t index = manager.tile_index[grid_offset];
    return index > 0 && index <= manager.record_count ? &manager.records[index - 1] : nullptr;
}

void lists_clear()
{
    for (int32_t i = 0; i < FLOOD_LEVELS; i++)
        manager.levels[i] = FloodLevelList{0, 0, i + 1, 0, -1};
}

// The level a tile takes in pass `pass_level`: 30 beside open river water, else one below the best
// flood-plain neighbour filed in an earlier pass; 0 while it has to wait or takes no part.
int32_t tile_level_in_pass(int32_t o, int32_t pass_level)
{
    const uint32_t t = terrain_grid[o];
    const int32_t p = map_count_neighbours_with(TERRAIN_FLOODPLAIN, o);
    const int32_t w = map_count_neighbours_gained(TERRAIN_WATER, TERRAIN_FLOODPLAIN | TERRAIN_OFFMAP, o);
    if (!(t & TERRAIN_FLOODPLAIN) && p == 0)
        return 0;
    if (p + w == 8 && (t & TERRAIN_WATER) && !(t & TERRAIN_FLOODPLAIN))
        return 0;
    if (w > 0)
        return FLOOD_LEVELS;
    int32_t best = 0;
    for (int32_t step : {-MAP_GRID_SIZE, -MAP_GRID_SIZE + 1, 1, MAP_GRID_SIZE + 1, MAP_GRID_SIZE,
                         MAP_GRID_SIZE - 1, -1, -MAP_GRID_SIZE - 1}) {
        const int32_t n = o + step;
        if (n < 0 || n >= MAP_GRID_CELLS || !(terrain_grid[n] & TERRAIN_FLOODPLAIN))
            continue;
        const int32_t e = scratch_levels[n];
        if (e > 0 && (e == 1 || e != pass_level))
            best = std::max(best, std::max(e - 1, 1));
    }
    return best;
}

// Orders each level's records: a record goes first when its level's smallest key is not below its own
// key, last when the largest is not above it, otherwise before the first record whose key is not
// smaller. Within one key the records filed first come last, except those appended at the end.
void order_levels()
{
    int32_t min_key[FLOOD_LEVELS];
    int32_t max_key[FLOOD_LEVELS];
    int32_t seen[FLOOD_LEVELS] = {};
    for (int32_t i = 0; i < manager.record_count; i++) {
        FloodTileRecord &r = manager.records[i];
        const int32_t l = r.level - 1;
        if (seen[l] == 0 || min_key[l] >= r.sort_key) {
            r.inserted_first = 1;
        } else if (max_key[l] <= r.sort_key) {
            r.inserted_first = 0;
        } else {
            r.inserted_first = 1;
        }
        min_key[l] = seen[l] ? std::min(min_key[l], r.sort_key) : r.sort_key;
        max_key[l] = seen[l] ? std::max(max_key[l], r.sort_key) : r.sort_key;
        seen[l]++;
    }
    int32_t next = 0;
    for (int32_t l = 0; l < FLOOD_LEVELS; l++) {
        manager.levels[l].first = next;
        manager.levels[l].count = seen[l];
        manager.levels[l].cursor = -1;
        next += seen[l];
    }
    int32_t fill[FLOOD_LEVELS];
    for (int32_t l = 0; l < FLOOD_LEVELS; l++)
        fill[l] = manager.levels[l].first;
    for (int32_t i = 0; i < manager.record_count; i++)
        manager.order[fill[manager.records[i].level - 1]++] = i;
    const FloodTileRecord *records = manager.records;
    for (int32_t l = 0; l < FLOOD_LEVELS; l++) {
        int32_t *begin = manager.order + manager.levels[l].first;
        std::sort(begin, begin + manager.levels[l].count, [records](int32_t a, int32_t b) {
            const FloodTileRecord &ra = records[a];
            const FloodTileRecord &rb = records[b];
            if (ra.sort_key != rb.sort_key)
                return ra.sort_key < rb.sort_key;
            if (ra.inserted_first != rb.inserted_first)
                return ra.inserted_first > rb.inserted_first;
            return ra.inserted_first ? ra.sequence > rb.sequence : ra.sequence < rb.sequence;
        });
    }
}

void count_levels()
{
    manager.level_count = 0;
    for (int32_t i = FLOOD_LEVELS - 1; i >= 0 && manager.levels[i].count > 0; i--)
        manager.level_count++;
}

// Walks the tile's figure list, calling visit(id) for each; bounded and stopping at a figure that links
// to itself, so that a damaged list cannot hang the flood. Collects first: visit may move figures.
template <typename Visit> void for_each_figure_on(int32_t grid_offset, Visit &&visit)
{
    int32_t ids[MAX_FIGURES];
    int32_t n = 0;
    int32_t id = figure_grid[grid_offset];
    while (id > 0 && id < MAX_FIGURES && n < MAX_FIGURES) {
        ids[n++] = id;
        const int32_t next = figure_array[id].next_on_tile;
        if (next == id)
            break;
        id = next;
    }
    for (int32_t i = 0; i < n; i++)
        visit(ids[i]);
}

bool is_drying_boat(int32_t type)
{
    return type == FIG_JUNK || type == FIG_FISHING_BOAT || type == FIG_TRANSPORT || type == FIG_WARSHIP ||
           type == FIG_EGYPT_WARSHIP || type == FIG_EGYPT_TRANSPORT;
}

bool building_untouched_by_flood(const Building &b)
{
    switch (b.type) {
    case BUILD_RUIN:
    case BUILD_NATIVE_HUT:
    case BUILD_NATIVE_CHEIF:
    case BUILD_NATIVE_FEILD:
    case BUILD_ENG_POST:
    case BUILD_WATERLIFT:
    case BUILD_NO_ACCESS:
        return true;
    default:
        return b.state == BUILDING_STATE_CLEARED;
    }
}

// Moves a figure by (dx, dy) tiles: off its tile list, tile, grid offset and precise position, back on.
void move_figure_by(int32_t id, int32_t dx, int32_t dy)
{
    Figure &f = figure_array[id];
    figure_tile_list_remove(id);
    f.tile_x = static_cast<int16_t>(f.tile_x + dx);
    f.tile_y = static_cast<int16_t>(f.tile_y + dy);
    f.grid_offset = map_grid_offset(f.tile_x, f.tile_y);
    f.precise_x = static_cast<int16_t>(f.precise_x + PRECISE_PER_TILE * dx);
    f.precise_y = static_cast<int16_t>(f.precise_y + PRECISE_PER_TILE * dy);
    figure_tile_list_add(id);
}

// The middle of the longest run of water among the eight neighbours (a run may wrap from 7 to 0); 7 when
// no neighbour is water.
int32_t direction_towards_water(int32_t grid_offset)
{
    static constexpr int32_t STEPS[8] = {-MAP_GRID_SIZE, -MAP_GRID_SIZE + 1, 1,  MAP_GRID_SIZE + 1,
                                         MAP_GRID_SIZE,  MAP_GRID_SIZE - 1,  -1, -MAP_GRID_SIZE - 1};
    int32_t best_start = 0;
    int32_t best_length = 0;
    int32_t run_start = 0;
    int32_t run_length = 0;
    for (int32_t i = 0; i < 16; i++) {
        const int32_t n = grid_offset + STEPS[i % 8];
        if (n >= 0 && n < MAP_GRID_CELLS && (terrain_grid[n] & TERRAIN_WATER)) {
            if (run_length == 0)
                run_start = i % 8;
            run_length++;
            if (run_length > best_length) {
                best_length = run_length;
                best_start = run_start;
            }
        } else {
            run_length = 0;
        }
    }
    return best_length == 0 ? 7 : (best_start + best_length / 2) % 8;
}

void move_boat_towards_water(int32_t id, int32_t grid_offset)
{
    static constexpr int32_t DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int32_t DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    const int32_t dir = direction_towards_water(grid_offset);
    const Figure &f = figure_array[id];
    if (!map_tile_in_rect(f.tile_x + 2 * DX[dir], f.tile_y + 2 * DY[dir]))
        return;
    move_figure_by(id, 2 * DX[dir], 2 * DY[dir]);
}

// A farm under the rising water: its tiles lose their building marks row by row (ending after the first
// row with a tile that had none), its crop, workers and labour counters go.
void farm_submerge(Building &b, int32_t x, int32_t y)
{
    for (int32_t row = 0; row < 3; row++) {
        bool gap = false;
        for (int32_t col = 0; col < 3; col++) {
            const int32_t o = map_grid_offset_checked(b.x + col, b.y + row);
            if (o < 0)
                continue;
            if (!(terrain_grid[o] & TERRAIN_BUILDING))
                gap = true;
            terrain_grid[o] &= ~static_cast<uint32_t>(TERRAIN_BUILDING);
            bitfields_grid[o] = 0;
        }
        if (gap)
            break;
    }
    b.production_progress = 0;
    b.employees = 0;
    b.shows = 0;
    b.show_days[0] = 0;
    map_tiles_update_region_floodplain(x - 2, y - 2, x + 2, y + 2);
    map_tiles_update_region_water(x - 2, y - 2, x + 2, y + 2, 0);
}

void flood_building_on(int32_t grid_offset, int32_t x, int32_t y)
{
    const int32_t id = building_grid[grid_offset];
    if (!(terrain_grid[grid_offset] & TERRAIN_BUILDING) || id <= 0 || id >= MAX_BUILDINGS)
        return;
    Building &b = building_get(id);
    if (building_untouched_by_flood(b))
        return;
    if (building_type_is_farm(b.type)) {
        if (city_farm_flood_destroys() != 0) {
            city_farm_flood_destroys_set(2);
            b.state = BUILDING_STATE_CLEARED;
        } else {
            farm_submerge(b, x, y);
        }
        return;
    }
    b.state = BUILDING_STATE_CLEARED;
    b.marked_for_removal = 1;
}

// A dried farm whose footprint holds no water any more stands again.
void farm_resurface(int32_t grid_offset)
{
    const int32_t id = building_grid[grid_offset];
    if (id <= 0 || id >= MAX_BUILDINGS)
        return;
    const Building &b = building_get(id);
    if (b.state != BUILDING_STATE_IN_USE || !building_type_is_farm(b.type) || farm_footprint_flooded(id))
        return;
    for (int32_t dy = 0; dy < 3; dy++) {
        for (int32_t dx = 0; dx < 3; dx++) {
            const int32_t o = map_grid_offset_checked(b.x + dx, b.y + dy);
            if (o < 0)
                continue;
            bitfields_grid[o] = 2; // size code of a 3 x 3 building
            terrain_grid[o] |= TERRAIN_BUILDING;
        }
    }
    // The footprint is a building again for those who route around buildings: the grids were last
    // figured while it lay open under the water.
    map_routing_update_land(b.x, b.y, b.x + 2, b.y + 2, 0);
    map_routing_update_noncitizen(b.x, b.y, b.x + 2, b.y + 2);
    farm_update_images(id, 0, 0, 0);
}

void flood_tile(const FloodTileRecord &r)
{
    const int32_t o = r.grid_offset;
    const int32_t x = r.x;
    const int32_t y = r.y;
    uint32_t &t = terrain_grid[o];
    terrain_shape_note(t, t | TERRAIN_WATER);
    t &= ~static_cast<uint32_t>(TERRAIN_RUBBLE);
    t |= TERRAIN_WATER;
    bridge_grid[o] = 0;
    if (t & TERRAIN_ROAD) {
        t &= ~static_cast<uint32_t>(TERRAIN_ROAD);
        t |= TERRAIN_SUBMERGED_ROAD;
    }
    fertility_grid[o] =
        r.on_floodplain ? static_cast<uint8_t>(r.level * (1.0 / FLOOD_LEVELS) * FERTILITY_MAX) : 0;
    map_routing_update_water(x - 1, y - 1, x + 1, y + 1);
    map_routing_update_land(x - 1, y - 1, x + 1, y + 1, 0);
    map_routing_update_noncitizen(x - 1, y - 1, x + 1, y + 1);
    map_tiles_update_region_floodplain(x - 1, y - 1, x + 1, y + 1);
    map_tiles_update_region_water(x - 2, y - 2, x + 2, y + 2, 0);
    map_tiles_update_roads_in_area(x - 2, y - 2, x + 2, y + 2);
    map_tiles_update_region_canals(x - 2, y - 2, x + 2, y + 2);
    flood_building_on(o, x, y);
    for_each_figure_on(o, [](int32_t id) {
        const int32_t type = figure_array[id].type;
        if (type != FIG_STANDARD && type != FIG_BUBBLES)
            figure_mark_dead(id);
    });
}

void dry_tile(const FloodTileRecord &r)
{
    const int32_t o = r.grid_offset;
    const int32_t x = r.x;
    const int32_t y = r.y;
    uint32_t &t = terrain_grid[o];
    if (t & TERRAIN_WATER) {
        terrain_shape_changed();
        t &= ~static_cast<uint32_t>(TERRAIN_WATER | TERRAIN_OPEN_WATER);
        if (t & TERRAIN_SUBMERGED_ROAD) {
            t &= ~static_cast<uint32_t>(TERRAIN_SUBMERGED_ROAD);
            t |= TERRAIN_ROAD;
        }
        map_tiles_update_region_canals(x - 3, y - 3, x + 3, y + 3);
        map_routing_update_water(x - 1, y - 1, x + 1, y + 1);
        map_routing_update_land(x - 1, y - 1, x + 1, y + 1, 0);
        map_routing_update_noncitizen(x - 1, y - 1, x + 1, y + 1);
        map_tiles_update_region_floodplain(x - 2, y - 2, x + 2, y + 2);
        map_tiles_update_region_water(x - 2, y - 2, x + 2, y + 2, 0);
        map_tiles_update_roads_in_area(x - 3, y - 3, x + 3, y + 3);
        for_each_figure_on(o, [o](int32_t id) {
            if (is_drying_boat(figure_array[id].type))
                move_boat_towards_water(id, o);
        });
    } else {
        map_tiles_update_region_floodplain(x, y, x + 1, y + 1);
        map_tiles_update_region_water(x - 1, y - 1, x + 1, y + 1, 0);
        map_tiles_update_roads_in_area(x - 2, y - 2, x + 2, y + 2);
    }
    farm_resurface(o);
}

// Floods or dries the records of a list from its cursor: all of them, or with per_tick a 25th (at least
// one). An empty cursor starts at the first record, moved on by start_percent of the list. Without live
// only the cursor moves: the tiles are left as they are.
void flood_level_list_process(FloodLevelList &list, bool flood, int32_t start_percent, bool per_tick,
                              bool live = true)
{
    if (list.count <= 0)
        return;
    if (list.cursor < 0) {
        list.cursor = 0;
        if (start_percent != 0) {
            list.cursor = std::max(start_percent, 0) * list.count / 100;
            if (list.cursor >= list.count)
                list.cursor = -1;
        }
    }
    int32_t todo = list.count;
    if (per_tick)
        todo = std::max(static_cast<int32_t>(list.count * 100.0 / 2500.0) + 1, 1);
    if (!live) {
        if (list.cursor >= 0)
            list.cursor = list.cursor + todo >= list.count ? -1 : list.cursor + todo;
        return;
    }
    for (int32_t i = 0; i < todo && list.cursor >= 0; i++) {
        const FloodTileRecord &r = manager.records[manager.order[list.first + list.cursor]];
        if (r.on_floodplain)
            flood_tile_apply(r.grid_offset, flood);
        if (++list.cursor >= list.count)
            list.cursor = -1;
    }
}

void recede_pass(FloodLevelList &list, bool live = true)
{
    if (list.recede_passes >= FLOOD_RECEDE_PASSES)
        return;
    list.recede_passes++;
    flood_level_list_process(list, false, 0, false, live);
}

void quality_drift()
{
    int32_t &q = flood_state.quality;
    const int32_t target = flood_state.quality_target;
    if (q < target)
        q = std::min(q + QUALITY_DRIFT, target);
    else if (q > target)
        q = std::max(q - QUALITY_DRIFT, target);
}

void clamp_target()
{
    flood_state.quality_target = std::clamp(flood_state.quality_target, 0, 100);
}

} // namespace

// ---- tile records -------------------------------------------------------------------------------------

void flood_tiles_reset()
{
    std::free(manager.records);
    manager.records = nullptr;
    manager.order = nullptr;
    manager.record_count = 0;
    std::memset(manager.tile_index, 0, sizeof manager.tile_index);
    lists_clear();
    manager.current_level_index = FLOOD_LEVELS;
    manager.start_month = 0;
    manager.has_floodplain = false;
    manager.level_count = 0;
}

void flood_build_tile_levels(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    flood_tiles_reset();
    std::memset(scratch_levels, 0, sizeof scratch_levels);
    const int32_t w = map_view_record.map_width;
    const int32_t h = map_view_record.map_height;
    x0 = std::max(x0 - 1, 0);
    y0 = std::max(y0 - 1, 0);
    x1 = std::min(x1 + 1, w - 1);
    y1 = std::min(y1 + 1, h - 1);
    int32_t filed = 0;
    for (int32_t pass_level = FLOOD_LEVELS;; pass_level--) {
        int32_t filed_this_pass = 0;
        for (int32_t y = y0; y <= y1; y++) {
            for (int32_t x = x0; x <= x1; x++) {
                const int32_t o = map_grid_offset_checked(x, y);
                if (o < 0 || scratch_levels[o] != 0)
                    continue;
                const int32_t level = tile_level_in_pass(o, pass_level);
                if (level <= 0)
                    continue;
                scratch_levels[o] = static_cast<uint8_t>(level);
                filed_offsets[filed] = o;
                filed_levels[filed] = static_cast<uint8_t>(level);
                filed++;
                filed_this_pass++;
            }
        }
        if (filed_this_pass == 0)
            break;
    }
    if (filed > 0) {
        const size_t bytes = static_cast<size_t>(filed) * (sizeof(FloodTileRecord) + sizeof(int32_t));
        void *block = flood_records_allocate(bytes);
        if (!block) {
            log_write("ERR:Flood tile records could not be allocated, flood plain tiles", nullptr, filed + 1);
            flood_tiles_reset();
            map_terrain_recompute();
            return;
        }
        manager.records = static_cast<FloodTileRecord *>(block);
        manager.order = reinterpret_cast<int32_t *>(manager.records + filed);
        manager.record_count = filed;
        const int32_t first = map_view_record.map_first_tile;
        for (int32_t i = 0; i < filed; i++) {
            const int32_t o = filed_offsets[i];
            const int32_t rel = o - first;
            FloodTileRecord &r = manager.records[i];
            r.grid_offset = o;
            r.x = rel % MAP_GRID_SIZE;
            r.y = rel / MAP_GRID_SIZE;
            r.level = filed_levels[i];
            r.sort_key = random_grid[o];
            r.sequence = i;
            r.on_floodplain = (terrain_grid[o] & TERRAIN_FLOODPLAIN) ? 1 : 0;
            r.inserted_first = 0;
            manager.tile_index[o] = i + 1;
            terrain_grid[o] &= ~static_cast<uint32_t>(TERRAIN_MEADOW);
        }
        order_levels();
        manager.has_floodplain = true;
    }
    count_levels();
    map_terrain_recompute();
}

bool flood_tile_record_file(int32_t grid_offset, int32_t level, bool on_floodplain)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS || level < 1 || level > FLOOD_LEVELS)
        return false;
    if (manager.tile_index[grid_offset] != 0)
        return true;
    const int32_t n = manager.record_count + 1;
    void *block =
        flood_records_allocate(static_cast<size_t>(n) * (sizeof(FloodTileRecord) + sizeof(int32_t)));
    if (!block)
        return false;
    auto *records = static_cast<FloodTileRecord *>(block);
    if (manager.records)
        std::memcpy(records, manager.records, sizeof(FloodTileRecord) * manager.record_count);
    std::free(manager.records);
    manager.records = records;
    manager.order = reinterpret_cast<int32_t *>(records + n);
    const int32_t rel = grid_offset - map_view_record.map_first_tile;
    records[n - 1] = FloodTileRecord{grid_offset,
                                     rel % MAP_GRID_SIZE,
                                     rel / MAP_GRID_SIZE,
                                     level,
                                     random_grid[grid_offset],
                                     n - 1,
                                     static_cast<uint8_t>(on_floodplain),
                                     0};
    manager.record_count = n;
    manager.tile_index[grid_offset] = n;
    order_levels();
    manager.has_floodplain = true;
    count_levels();
    return true;
}

bool flood_tile_is_bank(int32_t grid_offset)
{
    const FloodTileRecord *r = record_at(grid_offset);
    return r && !r->on_floodplain;
}

bool flood_tile_on_floodplain(int32_t grid_offset)
{
    const FloodTileRecord *r = record_at(grid_offset);
    return r && r->on_floodplain;
}

int32_t flood_tile_recede_step(int32_t grid_offset)
{
    const FloodTileRecord *r = record_at(grid_offset);
    return r ? manager.levels[r->level - 1].recede_passes : -1;
}

void flood_level_list_recede_pass(int32_t index)
{
    if (index >= 0 && index < FLOOD_LEVELS)
        recede_pass(manager.levels[index]);
}

int32_t flood_tile_level(int32_t grid_offset)
{
    const FloodTileRecord *r = record_at(grid_offset);
    return r ? r->level : 0;
}

int32_t flood_level_list_size(int32_t index)
{
    return index >= 0 && index < FLOOD_LEVELS ? manager.levels[index].count : 0;
}

int32_t flood_phase()
{
    return manager.phase;
}

int32_t flood_start_month()
{
    return manager.start_month;
}

int32_t flood_current_level_index()
{
    return manager.current_level_index;
}

int32_t flood_level_count()
{
    return manager.level_count;
}

bool flood_has_floodplain()
{
    return manager.has_floodplain;
}

void flood_tile_apply(int32_t grid_offset, bool flood)
{
    const FloodTileRecord *r = record_at(grid_offset);
    if (!r)
        return;
    if (flood)
        flood_tile(*r);
    else
        dry_tile(*r);
}

// ---- the clock -----------------------------------------------------------------------------------------

namespace
{
// Ticks from the start of the scenario's first year to the running game's clock.
int32_t mission_tick(int32_t years)
{
    return static_cast<int32_t>(years * static_cast<double>(TICKS_PER_YEAR)) +
           GAME_TICKS_PER_DAY * (GAME_DAYS_PER_MONTH * game_month + game_day) + game_tick_number;
}

// One tick of the flood clock at tick h of the mission, `years` whole years in: the phase, the list in
// hand, the recede passes, the drying sweep and the lists' cursors. With live also what the flood does to
// the city: the tiles flooded and dried, the food warning, the flood's preparation and end, the marks of
// the rising water and of the curse.
void clock_step(int32_t years, int32_t h, bool live)
{
    FloodManager &m = manager;
    const FloodState &s = flood_state;
    int32_t t = static_cast<int32_t>(years * flood_units_per_year) + (105 * s.start) / 100 + 15;
    int32_t f = t + s.duration + 2 * m.level_count;
    const int32_t a = static_cast<int32_t>(s.effective_quality * m.level_count * 0.01);
    const int32_t o = static_cast<int32_t>(h / static_cast<double>(TICKS_PER_UNIT));
    const int32_t u = static_cast<int32_t>((h - 1) / static_cast<double>(TICKS_PER_UNIT));
    if (t - o > half_year_units) {
        t -= whole_units_per_year;
        f -= whole_units_per_year;
    }
    m.start_month = s.start / 30;

    const bool in_flood = t <= o && o < f;
    if (in_flood) {
        int32_t index;
        if (o < t + a) {
            m.phase = FLOOD_PHASE_RISING;
            index = t - o + 29;
        } else if (o >= f - a) {
            m.phase = FLOOD_PHASE_RECEDING;
            index = o - f + 30;
        } else {
            m.phase = FLOOD_PHASE_HIGH_WATER;
            index = 29 - a;
        }
        m.current_level_index = std::clamp(index, 0, FLOOD_LEVELS);
    } else {
        m.current_level_index = FLOOD_LEVELS;
        if (t - o >= 0 && t - o <= COMING_UNITS)
            m.phase = FLOOD_PHASE_COMING;
        else if (o - f >= 0 && o - f <= AFTER_UNITS)
            m.phase = FLOOD_PHASE_AFTER;
        else
            m.phase = FLOOD_PHASE_QUIET;
    }

    if (o != u) {
        if (in_flood) {
            if (live && (m.phase == FLOOD_PHASE_RISING || m.phase == FLOOD_PHASE_RECEDING))
                flood_flag_rose = 1;
            if (m.phase == FLOOD_PHASE_HIGH_WATER && o == t + m.level_count)
                for (FloodLevelList &list : m.levels)
                    list.recede_passes = 0;
        } else if (live) {
            if (t - o == FOOD_WARNING_UNITS)
                farm_food_harvest_warning();
            if (t - o == 1)
                flood_state_prepare();
            if (o - f == 1)
                flood_end();
        }
    }

    if (m.level_count > 0 && o >= f - m.level_count) {
        int32_t e = o - f + m.level_count;
        if (e < 0)
            e += whole_units_per_year;
        const int32_t b =
            static_cast<int32_t>(h / (TICKS_PER_UNIT * (1.0 / SWEEP_STEPS_PER_UNIT))) % SWEEP_STEPS_PER_UNIT +
            SWEEP_STEPS_PER_UNIT * e;
        if (b < SWEEP_STEPS_PER_UNIT * SWEEP_ROUNDS * m.level_count && b != m.last_sweep_step) {
            m.last_sweep_step = b;
            const int32_t k = std::min(b % m.level_count, m.level_count - 1);
            const int32_t index = m.current_level_index - k;
            if (index >= 0 && index < m.current_level_index && index < FLOOD_LEVELS)
                recede_pass(m.levels[index], live);
        }
    }

    if ((m.phase == FLOOD_PHASE_RISING || m.phase == FLOOD_PHASE_RECEDING) &&
        m.current_level_index < FLOOD_LEVELS) {
        flood_level_list_process(m.levels[m.current_level_index], m.phase == FLOOD_PHASE_RISING,
                                 4 * (h % TICKS_PER_UNIT), true, live);
        if (live)
            undo_possible = 0;
    }

    // One curse costs the farms of one flood: the mark of a destroyed farm goes at high water.
    if (live && m.phase == FLOOD_PHASE_HIGH_WATER && city_farm_flood_destroys() == 2)
        city_farm_flood_destroys_set(0);
}
} // namespace

void flood_tick()
{
    FloodManager &m = manager;
    if (!m.has_floodplain) {
        m.phase = FLOOD_PHASE_QUIET;
        flood_state.quality = 0;
        return;
    }
    if (game_tick_number == 1 && m.phase != FLOOD_PHASE_RISING)
        quality_drift();
    const int32_t years = game_year - scenario_record.start_year;
    clock_step(years, mission_tick(years), true);
}

void flood_clock_replay_since(int32_t first_year)
{
    FloodManager &m = manager;
    for (FloodLevelList &list : m.levels) {
        list.recede_passes = 0;
        list.cursor = -1;
    }
    m.current_level_index = FLOOD_LEVELS;
    m.start_month = 0;
    m.phase = FLOOD_PHASE_QUIET;
    m.last_sweep_step = 0;
    if (!m.has_floodplain)
        return;
    // The ticks as a game runs them, from the first one of that year (or of the mission) to the clock's;
    // the clock's state is a function of them alone.
    const int32_t now = mission_tick(game_year - scenario_record.start_year);
    const int32_t first = first_year > 0 ? first_year * TICKS_PER_YEAR : 1;
    for (int32_t h = first; h <= now; h++)
        clock_step(h / TICKS_PER_YEAR, h, false);
}

void flood_clock_restore()
{
    flood_clock_replay_since(game_year - scenario_record.start_year - FLOOD_RESTORE_YEARS);
}

FloodClockState flood_clock_state()
{
    FloodClockState state{};
    for (int32_t i = 0; i < FLOOD_LEVELS; i++) {
        state.recede_passes[i] = manager.levels[i].recede_passes;
        state.cursors[i] = manager.levels[i].cursor;
    }
    state.last_sweep_step = manager.last_sweep_step;
    state.phase = manager.phase;
    state.current_level_index = manager.current_level_index;
    state.start_month = manager.start_month;
    return state;
}

// ---- quality ----------------------------------------------------------------------------------------

int32_t flood_effective_quality()
{
    int32_t q = flood_state.quality;
    const CityRecord &city = city_current();
    if (city.has_temple_complex && building_temple_god(city.temple_complex_id) == GOD_OSIRIS)
        q += TEMPLE_COMPLEX_QUALITY_BONUS;
    return std::min(q, 100);
}

void flood_quality_target_adjust(int32_t n)
{
    flood_state.quality_target += n;
    clamp_target();
}

void flood_quality_target_fall()
{
    flood_state.quality_target -= 30 + 10 * (plat_rand() % 8);
    clamp_target();
}

void flood_quality_target_rise()
{
    flood_state.quality_target += 30 + 10 * (plat_rand() % 8);
    clamp_target();
}

void flood_quality_random_walk()
{
    random_generate();
    const int32_t r = random_state.random_b_15 % 99 + 1;
    int32_t total = 0;
    for (const QualityStep &step : QUALITY_WALK) {
        total += step.weight;
        if (total > r) {
            flood_state.quality_target += step.delta;
            break;
        }
    }
    clamp_target();
}

void flood_state_prepare()
{
    FloodState &s = flood_state;
    s.start = s.next_start;
    s.duration = s.next_duration;
    s.quality_target = s.next_quality;
    s.effective_quality = flood_effective_quality();
    flood_quality_random_walk();
}

void flood_end()
{
    flood_state.start = flood_state.next_start;
    flood_state.duration = flood_state.next_duration;
    flood_relocate_boats();
}

void flood_relocate_boat(int32_t id)
{
    if (id <= 0 || id >= MAX_FIGURES)
        return;
    const Figure &f = figure_array[id];
    if (f.state != FIGURE_STATE_ALIVE)
        return;
    bool boat = false;
    switch (f.type) {
    case FIG_TRANSPORT:
    case FIG_WARSHIP:
    case FIG_ENEMY_TRANSPORT:
    case FIG_ENEMY_WARSHIP:
    case FIG_EGYPT_WARSHIP:
    case FIG_EGYPT_TRANSPORT:
        boat = true;
        break;
    case FIG_FISHING_BOAT:
        boat = f.action_state != FISHING_BOAT_AT_WHARF;
        break;
    case FIG_JUNK:
        boat = f.action_state != JUNK_MOORED && f.action_state != JUNK_AT_DOCK;
        break;
    default:
        break;
    }
    if (!boat || f.grid_offset < 0 || f.grid_offset >= MAP_GRID_CELLS ||
        water_routing_grid[f.grid_offset] < 128)
        return;
    int32_t x = f.tile_x;
    int32_t y = f.tile_y;
    if (map_find_free_tile_spiral(&x, &y))
        move_figure_by(id, x - f.tile_x, y - f.tile_y);
}

void flood_relocate_boats()
{
    for (int32_t id = 1; id < MAX_FIGURES; id++)
        flood_relocate_boat(id);
}

// ---- canals, the message and the farms --------------------------------------------------------------

void flood_canals_fill()
{
    const int32_t index = manager.current_level_index;
    auto fill_list = [](int32_t l) {
        const FloodLevelList &list = manager.levels[l];
        for (int32_t i = 0; i < list.count; i++) {
            const int32_t o = manager.records[manager.order[list.first + i]].grid_offset;
            if ((terrain_grid[o] & TERRAIN_CANAL) && canal_water_grid[o] == 0)
                canal_fill_from(o);
        }
    };
    if (index < FLOOD_LEVELS) {
        for (int32_t l = index; l <= index + 2 && l < FLOOD_LEVELS; l++)
            fill_list(l);
    } else {
        fill_list(FLOOD_LEVELS - 1);
    }
}

void flood_month_message()
{
    if (manager.phase != FLOOD_PHASE_AFTER || !manager.has_floodplain)
        return;
    const int32_t q = std::clamp(flood_effective_quality(), 0, 100);
    const int32_t row = (q + 19) / 20;
    const bool worshipped = scenario_record.gods_known[GOD_OSIRIS] != GOD_STATUS_ABSENT;
    city_message_popup_request = 1;
    city_message_post(worshipped ? FLOOD_MESSAGES_WORSHIPPED[row] : FLOOD_MESSAGES[row], 0, 0, nullptr);
}

bool flood_farm_needs_worker()
{
    const int32_t phase = manager.phase;
    if (phase >= FLOOD_PHASE_COMING && phase <= FLOOD_PHASE_HIGH_WATER)
        return false;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = building_get(id);
        if (b.state == BUILDING_STATE_IN_USE && building_type_is_farm(b.type) && b.boat_id <= 0 &&
            building_is_floodplain_farm(id) && !building_industry_is_mothballed(id))
            return true;
    }
    return false;
}
