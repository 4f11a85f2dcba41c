// Workers on a pyramid-family site: work searches, the way up the scaffold, the rings of parts, and the
// pairing of laborers hauling blocks with the masons and brick layers waiting for them.
#include "monument/pyramid_workers.h"

#include "figure/figure_store.h"
#include "map/map_directions.h"
#include "monument/monument_models.h"
#include "monument/monument_slots.h"
#include "monument/pyramid_site.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

// One stop on the way up the scaffold: the part index to stand on and the level reached there.
// Rows are in climbing order, and a level may repeat where the way runs sideways, as from part 9
// to part 7 at level 4 in PATH_0.
struct PathRow {
    int16_t part;
    int16_t level;
};

// clang-format off
constexpr PathRow PATH_0[] = {{13,1},{14,2},{15,2},{11,3},{9,4},{7,4},{6,5},{5,6},{0,7},{2,8},{3,9},{1,10},{0,11},
                              {2,12}};
// A part can occur twice at different heights, as part 3 does here at levels 13 and 17, so a place
// on the path is identified by part and level together.
constexpr PathRow PATH_1[] = {{31,1},{32,2},{33,3},{34,4},{35,4},{29,5},{27,6},{9,7},{7,7},{6,8},{5,9},{4,9},{8,10},
                              {10,11},{12,11},{13,12},{3,13},{1,14},{0,15},{2,16},{3,17},{1,18}};
constexpr PathRow PATH_2[] = {{57,1},{58,2},{59,3},{60,4},{61,5},{62,6},{63,6},{55,6},{29,7},{27,8},{25,9},{23,10},
                              {21,10},{20,11},{19,12},{5,13},{4,13},{8,14},{10,15},{12,15},{13,16},{14,17},{15,17},
                              {11,18},{1,19},{0,20},{2,21},{3,22},{1,23},{0,24}};
constexpr PathRow PATH_3[] = {{91,1},{92,2},{93,3},{94,4},{95,5},{96,6},{62,7},{63,7},{55,8},{53,9},{51,10},{49,11},
                              {47,12},{45,12},{43,12},{42,12},{20,13},{19,14},{18,15},{17,16},{16,16},{22,17},
                              {24,18},{10,19},{12,19},{13,20},{14,21},{15,21},{11,22},{9,23},{7,23},{6,24},{0,25},
                              {2,26},{3,27},{1,28},{3,29},{1,30}};
constexpr PathRow PATH_4[] = {{133,1},{134,2},{135,3},{136,4},{137,5},{138,6},{96,7},{97,8},{98,9},{99,9},{89,10},
                              {87,11},{85,12},{51,13},{49,14},{47,15},{45,16},{43,16},{42,17},{41,18},{19,19},
                              {18,20},{17,21},{16,21},{22,22},{24,23},{26,24},{28,24},{30,24},{31,24},{13,25},
                              {14,26},{15,26},{11,27},{9,28},{7,28},{6,29},{5,30},{0,31},{2,32},{3,33},{1,34},
                              {3,35},{1,36}};
// On a mastaba the climb stays on one part while the level rises; the largest size changes from
// part 33 to part 18 after level 6.
constexpr PathRow MPATH_0[] = {{8,1},{8,2},{8,3},{8,4},{8,5},{8,6}};
constexpr PathRow MPATH_1[] = {{19,1},{19,2},{19,3},{19,4},{19,5},{19,6}};
constexpr PathRow MPATH_2[] = {{33,1},{33,2},{33,3},{33,4},{33,5},{33,6},{18,7},{18,8},{18,9},{18,10},{18,11},
                               {18,12}};
// Ring index ranges: first part, last of the first row, first of the last row, last part.
constexpr int16_t RINGS[6][4] = {{0, 1, 2, 3}, {4, 7, 12, 15}, {16, 21, 30, 35}, {36, 43, 56, 63},
                                 {64, 73, 90, 99}, {100, 111, 132, 143}};
// Mastaba pairs in serving order.
constexpr int8_t MASTABA_PAIRS_0[][2] = {{1,2},{3,4},{0,5},{6,7},{8,9}};
// The order inside a pair matters, since the second entry is the one that waits for its twin. It
// can't be derived from the indices: in {13,10} the higher index comes first.
constexpr int8_t MASTABA_PAIRS_1[][2] = {{11,12},{13,10},{1,2},{3,4},{15,14},{0,5},{6,7},{8,9},{17,16},{19,20}};
constexpr int8_t MASTABA_PAIRS_2[][2] = {{21,22},{23,24},{25,10},{11,12},{26,13},{1,2},{27,14},{3,4},{28,15},
                                         {0,5},{29,16},{6,7},{30,17},{8,9},{31,18},{19,20},{32,33},{34,35}};
// clang-format on

struct Path {
    const PathRow *rows;
    int32_t count;
};

// Depends on the global pyramid_kind as well as the size. An unknown size gives a null row pointer
// with count 0, so callers must look at count before they read a row.
Path path_of(int32_t size)
{
    if (pyramid_kind == PYRAMID_KIND_MASTABA) {
        switch (size) {
        case 0:
            return {MPATH_0, 6};
        case 1:
            return {MPATH_1, 6};
        case 2:
            return {MPATH_2, 12};
        default:
            return {nullptr, 0};
        }
    }
    switch (size) {
    case 0:
        return {PATH_0, static_cast<int32_t>(std::size(PATH_0))};
    case 1:
        return {PATH_1, static_cast<int32_t>(std::size(PATH_1))};
    case 2:
        return {PATH_2, static_cast<int32_t>(std::size(PATH_2))};
    case 3:
        return {PATH_3, static_cast<int32_t>(std::size(PATH_3))};
    case 4:
        return {PATH_4, static_cast<int32_t>(std::size(PATH_4))};
    default:
        return {nullptr, 0};
    }
}

// Gives null for an invalid id or a building of another type, which lets callers use it both as
// lookup and as check. It does not test the building's state.
Building *part_of(int32_t id)
{
    if (!building_id_valid(id) || g_buildings[id].type != BUILD_PYRAMID)
        return nullptr;
    return &g_buildings[id];
}

// Parts and figures refer to each other by plain ids, which can outlive the figure. Going through
// here treats a figure that is not alive like a missing one.
Figure *live_figure(int32_t id)
{
    Figure *f = figure_get(id);
    return f && f->state == FIGURE_STATE_ALIVE ? f : nullptr;
}

int32_t effective_action(const Figure &f)
{
    // In actions 6 and 7 the figure's real task is in saved_action. Judging by that one keeps a
    // worker's claim on his part while he is in either of them.
    return f.action_state == 6 || f.action_state == 7 ? f.saved_action : f.action_state;
}

// Shapes 0 to 3 and 4 to 7 are two separate cycles of four that turn with the view; higher shapes
// look the same from all sides here. With orientation 6 the turn is 3, so shape 2 becomes 1 and
// shape 5 becomes 4.
int32_t turned_shape(int32_t shape)
{
    const int32_t v = map_view_record.orientation / 2;
    if (shape < 4)
        return (shape + v) % 4;
    if (shape < 8)
        return 4 + (shape - 4 + v) % 4;
    return shape;
}

int32_t isqrt(int32_t v)
{
    return v <= 0 ? 0 : static_cast<int32_t>(std::sqrt(static_cast<double>(v)));
}

// An off-map or unchanged position leaves the figure alone. Otherwise it must leave the tile list
// before its coordinates change and join again afterwards, because the list calls are given the id
// alone.
void place_figure(int32_t id, Figure &f, int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    if (o < 0 || o == f.grid_offset)
        return;
    figure_tile_list_remove(id);
    f.tile_x = static_cast<int16_t>(x);
    f.tile_y = static_cast<int16_t>(y);
    f.grid_offset = o;
    figure_tile_list_add(id);
}

// On a mudbrick pyramid brick layers take body parts and other figures take the casing; on the
// other kinds the trade makes no difference.
bool is_mudbrick_match(const Figure &f, int32_t part_id)
{
    if (pyramid_kind != PYRAMID_KIND_MUDBRICK)
        return true;
    const bool body = pyramid_part_is_body(part_id);
    return f.type == FIG_BRICK_LAYER ? body : !body;
}

int32_t main_of_destination(const Figure &f)
{
    // The offset can be out of range, so it is tested before it indexes building_grid. The result
    // 0 means that the destination is on no pyramid.
    if (f.destination_grid_offset < 0 || f.destination_grid_offset >= MAP_GRID_CELLS)
        return 0;
    return pyramid_main_of(building_grid[f.destination_grid_offset]);
}

// A block layer that waits for its block: brick layer in 11, mason in 10.
bool waits_for_block(const Figure &w)
{
    return (w.type == FIG_BRICK_LAYER && w.action_state == BRICK_LAYER_ACTION_WAITING) ||
           (w.type == FIG_STONE_MASON && w.action_state == MASON_ACTION_WAITING);
}

// Searches the shared list as it was last built, so pyramid_open_parts_build must have run for the
// same monument before this is called.
bool in_open_list(int32_t part_id)
{
    for (int32_t i = 0; i < pyramid_open_part_count; i++)
        if (pyramid_open_parts[i] == part_id)
            return true;
    return false;
}

// Finds the part where the scaffold path reaches the given level: for a size 0 pyramid, level 4
// first occurs at part 9. A level above the path takes its last row, and an empty path falls back
// to the main part.
int32_t path_reference_tile(int32_t main_id, int32_t level, int32_t *x, int32_t *y)
{
    const Building &m = g_buildings[main_id];
    const Path path = path_of(m.pyramid.size_index);
    int32_t row = path.count - 1;
    for (int32_t i = 0; i < path.count; i++) {
        if (path.rows[i].level >= level) {
            row = i;
            break;
        }
    }
    const int32_t part = row >= 0 ? pyramid_part_id(main_id, path.rows[row].part) : main_id;
    const Building &p = building_get(part);
    *x = p.x;
    *y = p.y;
    return part;
}

// The squared distance is enough, as the results are compared with each other and never used as a
// length.
int32_t dist2(const Building &p, int32_t x, int32_t y)
{
    return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
}

// The three directions towards the viewer (drawn after the tile), by view orientation.
int32_t probe_direction(int32_t k)
{
    return (DIR_EAST + k + map_view_record.orientation) % DIR_COUNT;
}

bool same_monument(int32_t x, int32_t y, int32_t main)
{
    const int32_t o = map_grid_offset_checked(x, y);
    // The offset test has to come first, because a negative offset must not index building_grid.
    return o >= 0 && map_tile_in_rect(x, y) && pyramid_main_of(building_grid[o]) == main;
}

// The tile a worker stepping between two parts is listed on, so that the city view draws it with the part
// it stands on: mid-step at working height the tile under the point reached (or a neighbour towards the
// viewer on the same monument); otherwise by the target's turned shape, the origin's tile (corrected to a
// neighbouring part towards the viewer for shapes 0 and 7) or the target's.
void step_tile(const Figure &f, int32_t main, const Building &from, const Building &to, int32_t *x,
               int32_t *y)
{
    *x = from.x;
    *y = from.y;
    if (f.site_substate == 4) {
        // Two parts on the same tile give length 0, and the minimum of 1 prevents a division by
        // zero. The point reached is a plain interpolation: from x 10 to 14 at step 30 of 60 it is
        // 12.
        const int32_t len = std::max<int32_t>(f.site_step_length, 1);
        const int32_t px = from.x + (to.x - from.x) * f.site_step / len;
        const int32_t py = from.y + (to.y - from.y) * f.site_step / len;
        if (same_monument(px, py, main)) {
            *x = px;
            *y = py;
            return;
        }
        for (int32_t k = 0; k < 3; k++) {
            const DirectionStep st = route_direction_steps[probe_direction(k)];
            if (same_monument(px + st.dx, py + st.dy, main)) {
                *x = px + st.dx;
                *y = py + st.dy;
                return;
            }
        }
        // No tile of the monument lies at the point or next to it towards the viewer, so the
        // figure stays listed on the origin's tile.
        return;
    }
    switch (turned_shape(pyramid_part_layout(pyramid_kind, to.pyramid.size_index, to.sub_type).shape)) {
    case 0:
    case 7:
        for (int32_t k = 0; k < 3; k++) {
            const DirectionStep st = route_direction_steps[probe_direction(k)];
            // Two tiles are probed because a part is two tiles wide, so one step could end on the
            // same part. The hit is then replaced by that part's own top-left tile.
            const int32_t nx = from.x + 2 * st.dx, ny = from.y + 2 * st.dy;
            if (same_monument(nx, ny, main)) {
                const Building &n = g_buildings[building_grid[map_grid_offset(nx, ny)]];
                *x = n.x;
                *y = n.y;
                return;
            }
        }
        return;
    case 1:
    case 3:
        *x = to.x;
        *y = to.y;
        return;
    case 5: {
        // Facing away from the viewer: towards the top of the screen.
        const int32_t facing = (f.direction - map_view_record.orientation + 8) % 8;
        if (facing == DIR_WEST || facing == DIR_NORTH_WEST || facing == DIR_NORTH) {
            *x = to.x;
            *y = to.y;
        }
        return;
    }
    default:
        return;
    }
}

} // namespace

int32_t pyramid_start_part_index(int32_t size)
{
    // The climb begins at the first path row, which is part 13 for a size 0 pyramid and part 8 for
    // a size 0 mastaba. Without a path the main part serves as start.
    const Path path = path_of(size);
    return path.count > 0 ? path.rows[0].part : 0;
}

// Walks once round a ring: the first row downwards, one side, the last row upwards, then back up
// the other side. The ring of 4 to 15 goes 7, 6, 5, 4, 8, 10, 12, 13, 14, 15, 11, 9 and back to 7.
// An index outside the rings returns itself.
int32_t pyramid_ring_next_index(int32_t index)
{
    for (const auto &r : RINGS) {
        if (index < r[0] || index > r[3])
            continue;
        // The first part of the row is a corner, from which the walk turns onto the even side; the
        // last part of the ring likewise turns onto the odd side.
        if (index <= r[1])
            return index == r[0] ? r[1] + 1 : index - 1;
        if (index >= r[2])
            return index == r[3] ? r[2] - 1 : index + 1;
        // Down the -x side on even ids, up the +x side on odd ones.
        return index % 2 == 0 ? index + 2 : index - 2;
    }
    return index;
}

int32_t pyramid_ring_next_part(int32_t part_id)
{
    const Building *p = part_of(part_id);
    const int32_t main = pyramid_main_of(part_id);
    if (!p || !main)
        return 0;
    return pyramid_part_id(main, pyramid_ring_next_index(p->sub_type));
}

// Twins are two parts that are supplied together. Mastabas look them up in the tables; pyramids
// compute them from the position in the ring. The relation works both ways, and -1 means that the
// part has no twin.
int32_t pyramid_part_twin_index(int32_t size, int32_t index)
{
    if (pyramid_kind == PYRAMID_KIND_MASTABA) {
        const int8_t(*pairs)[2] = size == 0 ? MASTABA_PAIRS_0 : size == 1 ? MASTABA_PAIRS_1 : MASTABA_PAIRS_2;
        const int32_t n = size == 0 ? 5 : size == 1 ? 10 : 18;
        for (int32_t i = 0; i < n; i++) {
            if (pairs[i][0] == index)
                return pairs[i][1];
            if (pairs[i][1] == index)
                return pairs[i][0];
        }
        return -1;
    }
    if (index < 4)
        return index ^ 1;
    for (const auto &r : RINGS) {
        if (index < r[0] || index > r[3])
            continue;
        // Flipping the lowest bit of the position in the row pairs neighbours: in the row 4 to 7
        // that gives 4 with 5 and 6 with 7.
        if (index <= r[1])
            return r[0] + ((index - r[0]) ^ 1);
        if (index >= r[2])
            return r[2] + ((index - r[2]) ^ 1);
        // Sides: the first side part of a pair is followed by the next on the same side (index + 2).
        const int32_t k = index - r[1] - 1;
        // Side indices alternate between the two sides, so neighbours on one side are 2 apart. In
        // the ring of 4 to 15, part 8 pairs with 10 and 9 with 11.
        return (k / 2) % 2 == 0 ? index + 2 : index - 2;
    }
    return -1;
}

bool pyramid_part_is_second_of_pair(int32_t size, int32_t index)
{
    if (pyramid_kind == PYRAMID_KIND_MASTABA) {
        const int8_t(*pairs)[2] = size == 0 ? MASTABA_PAIRS_0 : size == 1 ? MASTABA_PAIRS_1 : MASTABA_PAIRS_2;
        const int32_t n = size == 0 ? 5 : size == 1 ? 10 : 18;
        for (int32_t i = 0; i < n; i++)
            if (pairs[i][1] == index)
                return true;
        return false;
    }
    // A pyramid's pairs are listed in index order.
    const int32_t twin = pyramid_part_twin_index(size, index);
    // The higher index is the second one; a part without a twin is not second.
    return twin >= 0 && twin < index;
}

// Turns the twin's index back into a building id through the chain. Both a missing twin and a
// chain too short to hold it give -1, so callers test for a result above 0.
int32_t pyramid_part_twin(int32_t part_id)
{
    const Building *p = part_of(part_id);
    const int32_t main = pyramid_main_of(part_id);
    if (!p || !main)
        return -1;
    const int32_t t = pyramid_part_twin_index(p->pyramid.size_index, p->sub_type);
    const int32_t twin = t < 0 ? 0 : pyramid_part_id(main, t);
    return twin > 0 ? twin : -1;
}

// Needs the open list built for this monument. is_second is written only when the twin is found in
// the list, so the caller has to initialise it.
int32_t pyramid_twin_in_open_list(int32_t part_id, bool *is_second)
{
    const int32_t twin = pyramid_part_twin(part_id);
    if (twin <= 0 || !in_open_list(twin))
        return -1;
    if (is_second) {
        const Building &p = g_buildings[part_id];
        *is_second = pyramid_part_is_second_of_pair(p.pyramid.size_index, p.sub_type);
    }
    return twin;
}

bool pyramid_part_waits_for_twin(int32_t part_id)
{
    bool second = false;
    // True for the second part of a pair while the first is still open. Such a part gets no
    // delivery of its own, as one block supplies both.
    return pyramid_twin_in_open_list(part_id, &second) > 0 && second;
}

// Has three outcomes that callers tell apart: -1 when no twin is open, 0 when the twin is open but
// no block layer waits there, and otherwise the id of the waiting figure.
int32_t pyramid_twin_waiting_worker(int32_t part_id)
{
    const int32_t twin = pyramid_twin_in_open_list(part_id, nullptr);
    if (twin <= 0)
        return -1;
    const int32_t id = g_buildings[twin].pyramid.worker;
    const Figure *w = live_figure(id);
    return w && waits_for_block(*w) ? id : 0;
}

// Tells whether the claim on a part still holds, judged by trade and action. It is not a pure
// query: it clears the worker field when the figure is gone or a mason's claim has lapsed, so
// calling it can free the part for others.
bool pyramid_part_worker_active(int32_t part_id)
{
    Building *p = part_of(part_id);
    if (!p || p->pyramid.worker == 0)
        return false;
    const int32_t wid = p->pyramid.worker;
    const Figure *w = live_figure(wid);
    if (!w) {
        p->pyramid.worker = 0;
        return false;
    }
    const int32_t a = effective_action(*w);
    switch (w->type) {
    case FIG_CARPENTER:
        return a == 9 || a == 10 || a == 12;
    case FIG_BRICK_LAYER:
        return a >= 10 && a <= 15;
    case FIG_STONE_MASON:
        // A mason can't work on a part that lacks its work spot, so his claim is dropped.
        if (pyramid_spot_needed(part_id)) {
            p->pyramid.worker = 0;
            return false;
        }
        if (a == MASON_ACTION_WAITING) {
            // A waiting mason holds the part only while his destination tile lies on it. Otherwise
            // he has moved on and the claim left behind is cleared.
            const bool here = w->destination_grid_offset >= 0 &&
                              w->destination_grid_offset < MAP_GRID_CELLS &&
                              building_grid[w->destination_grid_offset] == part_id;
            if (!here)
                p->pyramid.worker = 0;
            return here;
        }
        return a == 9 || a == 11 || a == 13 || a == 14 || a == 15 || a == 16;
    case FIG_LABORER:
        return (a >= 15 && a <= 22) || a == 29 || a == 30;
    default:
        return false;
    }
}

// Gives the tile from which a part is entered. For shapes 4 to 7 it lies just outside the
// two-tile-wide part: at (20,30), shape 6 gives (22,30) and shape 4 gives (19,30). The layout
// shape is used unturned because this is a map position, independent of the view.
bool pyramid_access_tile(int32_t part_id, int32_t *grid_offset, int32_t *x, int32_t *y)
{
    const Building &p = building_get(part_id);
    int32_t tx = p.x, ty = p.y;
    if (pyramid_kind == PYRAMID_KIND_MASTABA) {
        ty += 2;
    } else {
        const PyramidPartLayout l = pyramid_part_layout(pyramid_kind, p.pyramid.size_index, p.sub_type);
        switch (l.shape) {
        case 4:
            tx -= 1;
            break;
        case 5:
            ty += 2;
            break;
        case 6:
            tx += 2;
            break;
        case 7:
            ty -= 1;
            break;
        default:
            break;
        }
    }
    *x = tx;
    *y = ty;
    *grid_offset = map_grid_offset(tx, ty);
    return true;
}

int32_t pyramid_worker_go_to_start_part(int32_t figure_id, int32_t part_id)
{
    Figure *f = figure_get(figure_id);
    const int32_t main = pyramid_main_of(part_id);
    if (!f || !main)
        return 0;
    const int32_t start =
        pyramid_part_id(main, pyramid_start_part_index(g_buildings[main].pyramid.size_index));
    if (!start)
        return 0;
    int32_t o, x, y;
    pyramid_access_tile(start, &o, &x, &y);
    f->destination_x = static_cast<int16_t>(x);
    f->destination_y = static_cast<int16_t>(y);
    // The walking target is the access tile beside the part, but the offset names the part's own
    // tile. Code that later looks up building_grid with this offset finds the start part through
    // it.
    f->destination_grid_offset = g_buildings[start].grid_offset;
    f->roam_counter = 0;
    return start;
}

// Looks through the monuments in id order and claims the first open part that has its work spot,
// no active worker and the right trade. The result is the part id, the main id when a mason is
// sent to the temple complex, or 0 when there is nothing to do.
int32_t pyramid_find_part_for_worker(int32_t figure_id, bool is_mason)
{
    Figure *f = figure_get(figure_id);
    if (!f)
        return 0;
    for (int32_t id = 1; id < MAX_BUILDINGS && id <= highest_building_id; id++) {
        const Building &m = g_buildings[id];
        // Only main parts pass, so each monument is looked at once and not again for each of its
        // parts.
        if (m.state != BUILDING_STATE_IN_USE || m.type != BUILD_PYRAMID || m.sub_type != 0 ||
            m.prev_part != 0)
            continue;
        if (m.pyramid.blocks_remaining > 0) {
            pyramid_open_parts_build(id);
            for (int32_t i = 0; i < pyramid_open_part_count; i++) {
                const int32_t part = pyramid_open_parts[i];
                if (pyramid_spot_needed(part) || pyramid_part_worker_active(part) ||
                    !is_mudbrick_match(*f, part))
                    continue;
                // The claim is made here, but the figure is sent to the start part, since the way
                // to the working level begins there.
                g_buildings[part].pyramid.worker = static_cast<int16_t>(figure_id);
                pyramid_worker_go_to_start_part(figure_id, id);
                return part;
            }
        }
        // A mason with no block to lay here builds the next missing piece of the temple complex.
        int32_t piece = 0;
        if (is_mason && m.pyramid.stage <= PYRAMID_STAGE_TOP && pyramid_complex_next_piece(id, &piece)) {
            // Turns a grid offset back into coordinates: an offset of 3 * MAP_GRID_SIZE + 5 past
            // the first tile is x 5, y 3.
            f->destination_x = static_cast<int16_t>((piece - map_view_record.map_first_tile) % MAP_GRID_SIZE);
            f->destination_y = static_cast<int16_t>((piece - map_view_record.map_first_tile) / MAP_GRID_SIZE);
            f->destination_grid_offset = piece;
            f->destination_building = static_cast<int16_t>(id);
            return id;
        }
    }
    return 0;
}

int32_t pyramid_mason_find_work(int32_t figure_id)
{
    // Mastabas are built of bricks alone, so masons are turned away before the search.
    return pyramid_kind == PYRAMID_KIND_MASTABA ? 0 : pyramid_find_part_for_worker(figure_id, true);
}

int32_t pyramid_brick_layer_find_work(int32_t figure_id)
{
    return pyramid_find_part_for_worker(figure_id, false);
}

// ---- moving on the monument --------------------------------------------------------------------------

void pyramid_worker_start_on_site(int32_t figure_id)
{
    Figure *f = figure_get(figure_id);
    if (!f)
        return;
    const int32_t o = f->destination_grid_offset;
    const int32_t part = o >= 0 && o < MAP_GRID_CELLS ? building_grid[o] : 0;
    // Substate 1 marks a figure that is on the site but not yet on the path; pyramid_worker_arrive
    // then sends it to the first row. Origin and target are the same part, so the 15 steps pass
    // without a change of place.
    f->site_substate = 1;
    f->site_from_part = static_cast<int16_t>(part);
    f->site_to_part = static_cast<int16_t>(part);
    f->site_from_level = 0;
    f->site_to_level = 0;
    f->site_step = 1;
    f->site_step_length = 15;
}

void pyramid_worker_move_to_part(int32_t figure_id, int32_t part_id, int32_t level, bool facing)
{
    Figure *f = figure_get(figure_id);
    const Building *p = part_of(part_id);
    if (!f || !p)
        return;
    // The old target becomes the new origin, so these two copies must come before the target is
    // overwritten.
    f->site_from_part = f->site_to_part;
    f->site_from_level = f->site_to_level;
    f->site_to_part = static_cast<int16_t>(part_id);
    f->site_to_level = static_cast<int16_t>(level);
    f->destination_x = p->x;
    f->destination_y = p->y;
    f->destination_grid_offset = p->grid_offset;
    f->site_step = 0;
    const int32_t dx = p->x - f->tile_x, dy = p->y - f->tile_y;
    // A move takes 15 steps per tile of distance, with the root cut to a whole number: 2 tiles on
    // both axes give the root of 8, cut to 2, and so 30 steps. A figure already on the target tile
    // gets length 0.
    f->site_step_length = static_cast<int16_t>(15 * isqrt(dx * dx + dy * dy));
    const Building &from = building_get(f->site_from_part);
    const int32_t d = direction_8way_by_slope(from.x, from.y, p->x, p->y);
    if (d >= 0 && d < 8)
        f->direction = static_cast<uint8_t>(d);
    if (facing) {
        const int32_t s =
            turned_shape(pyramid_part_layout(pyramid_kind, p->pyramid.size_index, p->sub_type).shape);
        // The substate follows the part's shape as seen in the current view, so the same part can
        // give 3 in one orientation and 2 in another.
        f->site_substate = (s == 0 || s == 1 || s == 4 || s == 7) ? 3 : 2;
    }
}

// Advances the move and relists the figure on a suitable tile; true means that it has arrived. A
// missing figure also gives true, so a caller does not wait for it.
bool pyramid_worker_step(int32_t figure_id, int32_t increment)
{
    Figure *f = figure_get(figure_id);
    if (!f)
        return true;
    const Building *to = part_of(f->site_to_part);
    const Building *from = part_of(f->site_from_part);
    bool done = false;
    // A length of 0 counts as arrival at once.
    if (f->site_step_length < 1) {
        done = true;
    } else {
        // The step is held at the length, so further calls after arrival keep returning true.
        // pyramid_worker_arrive relies on this when it holds a laborer back.
        f->site_step = static_cast<int16_t>(std::min<int32_t>(f->site_step + increment, f->site_step_length));
        done = f->site_step >= f->site_step_length;
    }
    if (!to)
        return done;
    int32_t x = to->x, y = to->y;
    if (from) {
        const int32_t d = direction_8way_by_slope(from->x, from->y, to->x, to->y);
        if (d >= 0 && d < 8)
            f->direction = static_cast<uint8_t>(d);
        step_tile(*f, pyramid_main_of(f->site_to_part), *from, *to, &x, &y);
    } else {
        f->direction = DIR_NORTH;
    }
    place_figure(figure_id, *f, x, y);
    return done;
}

void pyramid_worker_place_on_part(int32_t figure_id)
{
    Figure *f = figure_get(figure_id);
    if (!f)
        return;
    place_figure(figure_id, *f, f->destination_x, f->destination_y);
    // The level is read from the part again, because it may have changed since the move was
    // started.
    if (const Building *p = part_of(f->site_to_part))
        f->site_to_level = static_cast<int16_t>(pyramid_part_level(*p));
    f->wait_ticks = 0;
}

// Run repeatedly while a figure climbs. When the current move is finished it decides between three
// outcomes: start work at the right height, give up with done_action, or go on to the next path
// row. Carpenters look for their claimed part, the others for the level of the open parts.
void pyramid_worker_arrive(int32_t figure_id, int32_t kind, uint8_t done_action, uint8_t work_action)
{
    Figure *f = figure_get(figure_id);
    if (!f)
        return;
    const int32_t o = f->destination_grid_offset;
    const int32_t here = o >= 0 && o < MAP_GRID_CELLS ? building_grid[o] : 0;
    // Without a pyramid part under the destination there is nothing left to stand on, so the
    // figure is removed.
    if (!part_of(here)) {
        f->state = FIGURE_STATE_DEAD;
        return;
    }
    if (!pyramid_worker_step(figure_id, 1))
        return;
    place_figure(figure_id, *f, f->destination_x, f->destination_y);
    const int32_t main = pyramid_main_of(here);
    const Path path = path_of(g_buildings[main].pyramid.size_index);
    if (kind == SITE_WORKER_CARPENTER) {
        Building &p = g_buildings[here];
        if (p.pyramid.worker == figure_id) {
            if (pyramid_spot_needed(here)) {
                f->action_state = work_action;
                f->site_substate = 4;
                return;
            }
            f->action_state = done_action;
            f->site_substate = 0;
            return;
        }
        // The carpenter is not on his own part yet. He keeps climbing only if a part on the path
        // is claimed by him and still needs its spot; otherwise the climb would have no goal.
        bool holds = false;
        for (int32_t i = 0; i < path.count && !holds; i++) {
            const int32_t pid = pyramid_part_id(main, path.rows[i].part);
            holds = pid && g_buildings[pid].pyramid.worker == figure_id && pyramid_spot_needed(pid);
        }
        if (!holds) {
            f->action_state = done_action;
            f->site_substate = 0;
            return;
        }
    } else {
        pyramid_open_parts_build(here);
        if (pyramid_open_part_count == 0) {
            f->action_state = done_action;
            f->site_substate = 0;
            return;
        }
        // The first open part gives the working height. A figure at or above it has climbed far
        // enough.
        const int32_t height = pyramid_part_level(g_buildings[pyramid_open_parts[0]]);
        if (f->site_to_level >= height) {
            f->site_substate = 4;
            f->action_state = work_action;
            return;
        }
    }
    // Climb: the next row of the scaffold path after the figure's place on it.
    int32_t row = -1;
    // A figure in substate 1 keeps row -1, so the next row is 0, the start of the path. For the
    // others part and level must both match, since a part can occur at two heights.
    if (f->site_substate != 1) {
        const int32_t index = g_buildings[here].sub_type;
        for (int32_t i = 0; i < path.count; i++)
            if (path.rows[i].part == index && path.rows[i].level == f->site_to_level)
                row = i;
        if (row < 0) {
            f->action_state = done_action;
            f->site_substate = 0;
            return;
        }
    }
    if (row + 1 >= path.count) {
        if (kind == SITE_WORKER_CARPENTER) {
            f->action_state = done_action;
            // At the end of the path a carpenter has found nothing to build. A mason goes on to
            // walk the ring if the main part has reached the top stage, and the remaining workers
            // start where they stand.
            f->site_substate = 0;
        } else if (kind == SITE_WORKER_BLOCK_LAYER && f->type == FIG_STONE_MASON &&
                   g_buildings[main].pyramid.stage == PYRAMID_STAGE_TOP) {
            f->action_state = MASON_ACTION_RING;
            pyramid_worker_move_to_part(figure_id, pyramid_ring_next_part(here), f->site_to_level, false);
        } else {
            f->site_substate = 4;
            f->action_state = work_action;
        }
        return;
    }
    const int32_t next = pyramid_part_id(main, path.rows[row + 1].part);
    // A laborer can't step onto a part without its work spot. He stands still with his move left
    // finished, so the next call tries the same row again.
    if (kind == SITE_WORKER_LABORER && pyramid_spot_needed(next)) {
        f->anim_frame = 0;
        return;
    }
    pyramid_worker_move_to_part(figure_id, next, path.rows[row + 1].level, true);
}

// Picks the next part at the figure's level. A part nobody else is working on wins first, then the
// one whose pair lies farthest from the scaffold path, then one whose twin's layer is already
// waiting, then one with an open twin.
void pyramid_worker_choose_part(int32_t figure_id, bool reset_level, int32_t done_action, int32_t wait_action,
                                int32_t move_action)
{
    Figure *f = figure_get(figure_id);
    if (!f)
        return;
    auto done = [&] {
        f->action_state = static_cast<uint8_t>(done_action);
        f->site_substate = 0;
    };
    const int32_t o = f->destination_grid_offset;
    const int32_t here = o >= 0 && o < MAP_GRID_CELLS ? building_grid[o] : 0;
    if (!part_of(here))
        return done();
    pyramid_open_parts_build(here);
    if (pyramid_open_part_count == 0)
        return done();
    const int32_t height = pyramid_part_level(g_buildings[pyramid_open_parts[0]]);
    if (reset_level)
        f->site_to_level = static_cast<int16_t>(height);
    // The open parts are at another height than the figure, so it can't reach them from here and
    // is finished.
    if (f->site_to_level != height)
        return done();
    int32_t rx, ry;
    path_reference_tile(pyramid_main_of(here), height, &rx, &ry);
    int32_t best = 0, best_score = -1;
    bool best_other = false;
    for (int32_t i = 0; i < pyramid_open_part_count; i++) {
        const int32_t part = pyramid_open_parts[i];
        if (!is_mudbrick_match(*f, part))
            continue;
        const Building &p = g_buildings[part];
        int32_t score = dist2(p, rx, ry);
        const int32_t twin = pyramid_part_twin(part);
        // Both twins take the larger of their two distances and so rank equal, which keeps a pair
        // together in the order.
        if (twin > 0 && in_open_list(twin))
            score = std::max(score, dist2(g_buildings[twin], rx, ry));
        score *= 2;
        const bool other =
            p.pyramid.worker != 0 && p.pyramid.worker != figure_id && pyramid_part_worker_active(part);
        bool take;
        if (best == 0)
            take = true;
        else if (other != best_other)
            take = !other;
        else if (score != best_score)
            take = score > best_score;
        else
            take = (pyramid_twin_waiting_worker(part) > 0 && pyramid_twin_waiting_worker(best) <= 0) ||
                   (pyramid_twin_in_open_list(part, nullptr) > 0 && pyramid_twin_in_open_list(best, nullptr) <= 0);
        if (take) {
            best = part;
            best_score = score;
            best_other = other;
        }
    }
    // If even the best candidate is held by another active worker, no suitable part is free.
    if (!best || best_other)
        return done();
    Building &b = g_buildings[best];
    // At the top stage no part is claimed here: an existing claim is dropped and the figure
    // changes to wait_action without moving.
    if (b.pyramid.stage == PYRAMID_STAGE_TOP) {
        b.pyramid.worker = 0;
        f->action_state = static_cast<uint8_t>(wait_action);
        return;
    }
    b.pyramid.worker = static_cast<int16_t>(figure_id);
    f->site_substate = 4;
    f->action_state = static_cast<uint8_t>(move_action);
    pyramid_worker_move_to_part(figure_id, best, f->site_to_level, false);
}

// Leads a mason round the ring one part at a time. After each step he takes the part he stands on
// if it is free; otherwise he looks ahead for a free one and moves a single part further.
void pyramid_worker_find_ring_part(int32_t mason_id)
{
    Figure *f = figure_get(mason_id);
    if (!f)
        return;
    if (f->site_substate == 0) {
        f->action_state = MASON_ACTION_HOME;
        return;
    }
    if (!pyramid_worker_step(mason_id, 1))
        return;
    pyramid_worker_place_on_part(mason_id);
    const int32_t start = f->site_to_part;
    pyramid_open_parts_build(start);
    // A part is free if it is open and no other mason or brick layer is actually laying there. A
    // claim by someone who is still waiting or walking does not block it.
    auto free_for_mason = [&](int32_t part) {
        const Building &p = g_buildings[part];
        const Figure *w = live_figure(p.pyramid.worker);
        const bool layer_at_work =
            w && p.pyramid.worker != mason_id &&
            ((w->type == FIG_STONE_MASON && w->action_state == MASON_ACTION_WORKING) ||
             (w->type == FIG_BRICK_LAYER && w->action_state == BRICK_LAYER_ACTION_LAYING));
        return in_open_list(part) && !layer_at_work;
    };
    // The part check must come first, as the lambda indexes g_buildings without testing the id.
    if (part_of(start) && free_for_mason(start)) {
        g_buildings[start].pyramid.worker = static_cast<int16_t>(mason_id);
        f->action_state = MASON_ACTION_WORKING;
        f->wait_ticks = 0;
        return;
    }
    // Ends on return to the start or a missing part; the step limit stops a walk that would never
    // come back to it.
    for (int32_t part = pyramid_ring_next_part(start), steps = 0;
         part && part != start && steps < PYRAMID_PARTS_MAX; part = pyramid_ring_next_part(part), steps++) {
        if (free_for_mason(part)) {
            g_buildings[part].pyramid.worker = static_cast<int16_t>(mason_id);
            // The part found is claimed, but he moves only to the neighbour of his present part.
            // That keeps him on the ring instead of crossing the monument, and the search runs
            // again there.
            pyramid_worker_move_to_part(mason_id, pyramid_ring_next_part(start), f->site_to_level, true);
            return;
        }
    }
    f->action_state = MASON_ACTION_HOME;
    f->site_substate = 0;
}

// ---- hauling -------------------------------------------------------------------------------------------

int32_t pyramid_block_resource(int32_t part_id)
{
    // Body or casing decides the material on mudbrick pyramids and on the kinds handled by the
    // default case; stepped pyramids and mastabas use one material throughout.
    const bool body = pyramid_part_is_body(part_id);
    switch (pyramid_kind) {
    case PYRAMID_KIND_MUDBRICK:
        return body ? RESOURCE_BRICKS : RESOURCE_SPECIAL_STONE;
    case PYRAMID_KIND_STEPPED:
        return RESOURCE_STONE;
    case PYRAMID_KIND_MASTABA:
        return RESOURCE_BRICKS;
    default:
        return body ? RESOURCE_STONE : RESOURCE_SPECIAL_STONE;
    }
}

// Puts the pairs farthest from the scaffold path first, which sets the order in which blocks are
// delivered. It needs the list filled for one monument, and reads the level from the first entry
// before the sort moves it.
void pyramid_open_parts_sort()
{
    if (pyramid_open_part_count < 2)
        return;
    const int32_t main = pyramid_main_of(pyramid_open_parts[0]);
    int32_t rx, ry;
    path_reference_tile(main, pyramid_part_level(g_buildings[pyramid_open_parts[0]]), &rx, &ry);
    auto key = [&](int32_t part) {
        int32_t d = dist2(g_buildings[part], rx, ry);
        const int32_t twin = pyramid_part_twin(part);
        // Twins share the larger distance: with 4 and 20 both get the key 20. As the sort is
        // stable, parts with equal keys keep their listed order.
        if (twin > 0)
            d = std::max(d, dist2(g_buildings[twin], rx, ry));
        return d;
    };
    std::stable_sort(pyramid_open_parts, pyramid_open_parts + pyramid_open_part_count,
                     [&](int32_t a, int32_t b) { return key(a) > key(b); });
}

// The bond must hold from the laborer's side too, so a worker's leftover leader_figure does not
// count. Actions 21 and 22 still keep a part claimed in pyramid_part_worker_active but are not
// serving.
bool pyramid_laborer_serves(int32_t laborer_id, int32_t worker_id)
{
    const Figure *l = live_figure(laborer_id);
    if (!l || l->type != FIG_LABORER || l->leader_figure != worker_id)
        return false;
    const int32_t a = effective_action(*l);
    return (a >= 15 && a <= 20) || a == 29 || a == 30;
}

// Returns the first block layer in delivery order who needs a laborer, or 0. It rebuilds and sorts
// the shared list and clears claims that no longer hold.
int32_t pyramid_find_worker_awaiting_block(int32_t part_id, bool steal)
{
    pyramid_open_parts_build(part_id);
    pyramid_open_parts_sort();
    for (int32_t i = 0; i < pyramid_open_part_count; i++) {
        const int32_t part = pyramid_open_parts[i];
        // The second part of a listed pair is served with the first.
        if (pyramid_part_waits_for_twin(part))
            continue;
        Building &p = g_buildings[part];
        if (!pyramid_part_worker_active(part)) {
            p.pyramid.worker = 0;
            continue;
        }
        Figure &w = figure_array[p.pyramid.worker];
        // One block serves a pair: the first part's layer is served once the twin's layer waits too.
        if (!waits_for_block(w) || pyramid_twin_waiting_worker(part) == 0)
            continue;
        if (!pyramid_laborer_serves(w.leader_figure, p.pyramid.worker))
            return p.pyramid.worker;
        const Figure &l = figure_array[w.leader_figure];
        // With steal set, a laborer still in action 15 or 16 can lose his block layer to the
        // caller. The bond is cut on the worker's side here; the caller has to write the new one.
        if (steal && (l.action_state == 15 || l.action_state == 16)) {
            w.leader_figure = 0;
            return p.pyramid.worker;
        }
    }
    return 0;
}

namespace
{

bool partner_part_worked(const Figure &partner)
{
    const int32_t o = partner.destination_grid_offset;
    return o >= 0 && o < MAP_GRID_CELLS && pyramid_part_worker_active(building_grid[o]);
}

} // namespace

// Bonds a laborer to a block layer in two steps: first replace a partner who is dead or whose part
// is no longer worked, then trade for a block layer who is earlier in the delivery order.
void pyramid_hauler_bind(int32_t laborer_id)
{
    Figure *l = figure_get(laborer_id);
    if (!l)
        return;
    const Figure *partner = live_figure(l->leader_figure);
    if (!partner || !partner_part_worked(*partner)) {
        const int32_t w = pyramid_find_worker_awaiting_block(l->site_to_part, true);
        l->leader_figure = static_cast<int16_t>(w);
        if (w)
            figure_array[w].leader_figure = static_cast<int16_t>(laborer_id);
    }
    if (!l->leader_figure)
        return;
    // The laborer already on the site takes over the earliest block layer of the sorted list that another
    // laborer with the same block serves, whatever that block layer is doing; that laborer gets this
    // one's block layer.
    const int32_t mine = l->leader_figure;
    pyramid_open_parts_build(l->site_to_part);
    pyramid_open_parts_sort();
    for (int32_t i = 0; i < pyramid_open_part_count; i++) {
        const int32_t wid = g_buildings[pyramid_open_parts[i]].pyramid.worker;
        // Reaching his own block layer first means that nobody earlier is worth trading for.
        if (wid == mine)
            return;
        const Figure *w = live_figure(wid);
        if (!w)
            continue;
        const int32_t other = w->leader_figure;
        if (other == laborer_id || !pyramid_laborer_serves(other, wid) ||
            figure_array[other].cart_kind != l->cart_kind)
            continue;
        // All four links change together, because serving requires both sides to agree. If laborer
        // 50 serves 70 and laborer 51 serves the earlier 71, then afterwards 50 serves 71 and 51
        // serves 70.
        l->leader_figure = static_cast<int16_t>(wid);
        figure_array[wid].leader_figure = static_cast<int16_t>(laborer_id);
        figure_array[other].leader_figure = static_cast<int16_t>(mine);
        figure_array[mine].leader_figure = static_cast<int16_t>(other);
        return;
    }
}

// Compares how much of the route is left for this laborer and for others in action 17 bound for
// the same monument. A laborer without a route or a pyramid as destination may go.
bool pyramid_hauler_spacing_ok(int32_t laborer_id)
{
    const Figure *l = figure_get(laborer_id);
    if (!l || l->route_slot <= 0)
        return true;
    const int32_t main = main_of_destination(*l);
    if (!main)
        return true;
    const int32_t left = l->route_length - l->route_index;
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &o = figure_array[id];
        if (id == laborer_id || o.state != FIGURE_STATE_ALIVE || o.type != FIG_LABORER ||
            o.action_state != 17)
            continue;
        if (main_of_destination(o) != main || o.route_slot <= 0)
            continue;
        // Only a hauler whose block layer waits for its block keeps others at a distance.
        const Figure *served = live_figure(o.leader_figure);
        if (!served || !waits_for_block(*served))
            continue;
        // A difference of 7 or less is too close: 30 and 24 left differ by 6 and hold the laborer
        // back, while 30 and 22 do not.
        if (std::abs((o.route_length - o.route_index) - left) <= 7)
            return false;
    }
    return true;
}

// The block brought to one block layer also supplies the twin part, so the twin's waiting layer is
// set to work here. The figure passed in is not changed; without a waiting twin nothing happens.
void pyramid_hauler_deliver(int32_t block_layer_id)
{
    const Figure *w = figure_get(block_layer_id);
    if (!w || w->destination_grid_offset < 0 || w->destination_grid_offset >= MAP_GRID_CELLS)
        return;
    const int32_t twin = pyramid_part_twin(building_grid[w->destination_grid_offset]);
    if (twin <= 0)
        return;
    Figure *t = live_figure(g_buildings[twin].pyramid.worker);
    if (!t || !waits_for_block(*t))
        return;
    t->action_state = t->type == FIG_BRICK_LAYER ? BRICK_LAYER_ACTION_LAYING : MASON_ACTION_WORKING;
    t->wait_ticks = 0;
}

bool monument_road_access_tile(int32_t building_id)
{
    // Only the pyramid family is reached through a start part; the other monuments have no such tile yet.
    const int32_t main = pyramid_main_of(building_id);
    if (!main)
        return false;
    // The result is the access tile of the start part, where workers also enter the site.
    // search_result_tile is written only on success.
    const int32_t start =
        pyramid_part_id(main, pyramid_start_part_index(g_buildings[main].pyramid.size_index));
    int32_t o, x, y;
    if (!start || !pyramid_access_tile(start, &o, &x, &y))
        return false;
    search_result_tile.x = x;
    search_result_tile.y = y;
    return true;
}
