// The load-time check of the figure array and the per-tile figure lists.
#include "figure/figure_validate.h"

#include "core/log.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "sim/building_pools.h"

#include <cstring>
#include <vector>

namespace
{

bool figure_ref_ok(int32_t id)
{
    return id >= 0 && id < MAX_FIGURES;
}

bool building_ref_ok(int32_t id)
{
    return id >= 0 && id < MAX_BUILDINGS;
}

bool tile_ok(int32_t x, int32_t y)
{
    const int32_t offset = map_grid_offset_checked(x, y);
    return offset >= 0;
}

// Records that cannot be repaired: a state or type outside its table, or a position that names no tile.
const char *fatal_fault(const Figure &f)
{
    if (f.state > FIGURE_STATE_DEAD)
        return "state";
    if (!figure_type_is_valid(f.type))
        return "type";
    if (!tile_ok(f.tile_x, f.tile_y))
        return "position";
    return nullptr;
}

struct Repairs {
    const char *first = nullptr;
    void note(const char *field)
    {
        if (!first)
            first = field;
    }
};

template <typename T> void clear_figure_ref(Repairs &r, T &field, const char *name)
{
    if (!figure_ref_ok(field)) {
        field = 0;
        r.note(name);
    }
}

template <typename T> void clear_building_ref(Repairs &r, T &field, const char *name)
{
    if (!building_ref_ok(field)) {
        field = 0;
        r.note(name);
    }
}

void repair_record(int32_t id, Figure &f, Repairs &r)
{
    clear_building_ref(r, f.home_building, "home");
    clear_building_ref(r, f.destination_building, "destination");
    clear_building_ref(r, f.immigrant_registered, "registered house");
    // Without a slot the step counters are never read: a walk that ended leaves them as they were, and a
    // sound game must load unchanged.
    if (f.route_slot < 0 || f.route_slot >= ROUTE_POOL_SLOTS ||
        (f.route_slot != 0 &&
         (f.route_index < 0 || f.route_length < 0 || f.route_length > ROUTE_MAX_STEPS))) {
        f.route_slot = 0;
        f.route_index = 0;
        f.route_length = 0;
        r.note("route slot");
    }
    if (f.formation < 0 || f.formation >= MAX_FORMATIONS) {
        f.formation = 0;
        r.note("formation");
    }
    clear_figure_ref(r, f.leader_figure, "leader");
    clear_figure_ref(r, f.target_figure, "target");
    clear_figure_ref(r, f.targeted_by, "aimed at by");
    clear_figure_ref(r, f.opponent_1, "opponent");
    clear_figure_ref(r, f.opponent_2, "opponent");
    clear_figure_ref(r, f.current_opponent, "opponent");
    if (f.ferry_record < 0 || f.ferry_record >= FIGURE_AUX_RECORD_COUNT) {
        f.ferry_record = 0;
        r.note("ferry record");
    }
    if (!figure_ref_ok(f.next_on_tile) || f.next_on_tile == id) {
        f.next_on_tile = 0;
        r.note("next on tile");
    }
    const int32_t offset = map_grid_offset(f.tile_x, f.tile_y);
    if (f.grid_offset != offset) {
        f.grid_offset = offset;
        r.note("grid offset");
    }
}

// A tile's list is sound when every link names a figure in use standing on that tile, each once, and it
// ends within MAX_FIGURES links. Members found are marked in listed.
bool tile_list_sound(int32_t offset, std::vector<uint8_t> &listed)
{
    int32_t id = figure_grid[offset];
    for (int32_t walked = 0; id != 0; walked++) {
        if (walked >= MAX_FIGURES || id < 0 || id >= MAX_FIGURES)
            return false;
        const Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_FREE || f.grid_offset != offset || listed[id])
            return false;
        listed[id] = 1;
        id = f.next_on_tile;
    }
    return true;
}

// Rebuilds the lists of the tiles marked bad from the figures standing there, in id order.
int32_t rebuild_bad_tiles(std::vector<uint8_t> &bad_tile)
{
    int32_t rebuilt = 0;
    for (int32_t offset = 0; offset < MAP_GRID_CELLS; offset++) {
        if (!bad_tile[offset])
            continue;
        figure_grid[offset] = 0;
        rebuilt++;
    }
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_FREE || !bad_tile[f.grid_offset])
            continue;
        f.next_on_tile = 0;
        figure_tile_list_add(id);
    }
    return rebuilt;
}

int32_t repair_tile_lists()
{
    std::vector<uint8_t> listed(MAX_FIGURES, 0);
    std::vector<uint8_t> bad_tile(MAP_GRID_CELLS, 0);
    for (int32_t offset = 0; offset < MAP_GRID_CELLS; offset++) {
        if (figure_grid[offset] == 0)
            continue;
        std::vector<uint8_t> seen(listed);
        if (tile_list_sound(offset, seen))
            listed.swap(seen);
        else
            bad_tile[offset] = 1;
    }
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_FREE && !listed[id])
            bad_tile[f.grid_offset] = 1;
    }
    const int32_t rebuilt = rebuild_bad_tiles(bad_tile);
    if (rebuilt)
        log_write("ERR:figure tile lists rebuilt, tiles ", nullptr, rebuilt + 1);
    return rebuilt;
}

} // namespace

int32_t figure_array_validate()
{
    int32_t touched = 0;
    int32_t highest = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        Figure &f = figure_array[id];
        if (f.state == FIGURE_STATE_FREE)
            continue;
        if (const char *fault = fatal_fault(f)) {
            log_write("ERR:figure record refused, bad ", fault, id + 1);
            std::memset(&f, 0, sizeof f);
            touched++;
            continue;
        }
        Repairs repairs;
        repair_record(id, f, repairs);
        if (repairs.first) {
            log_write("ERR:figure record repaired, bad ", repairs.first, id + 1);
            touched++;
        }
        highest = id;
    }
    // Heads of tile lists that name nothing in the store are dropped before the lists are checked.
    for (int16_t &head : figure_grid)
        if (head < 0 || head >= MAX_FIGURES || (head > 0 && figure_array[head].state == FIGURE_STATE_FREE))
            head = 0;
    repair_tile_lists();
    // The file does not hold it: the highest record in use stands for the highest ever created.
    highest_figure_id = highest;
    figure_routes_validate();
    return touched;
}
