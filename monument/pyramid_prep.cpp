// Preparation of a pyramid-family site: the stages each part goes through, the tile a laborer is sent to,
// the work a tile takes, and the switch to block laying once every part is prepared.
#include "figure/figure_movement.h"
#include "monument/monument_models.h"
#include "monument/pyramid_pictures.h"
#include "monument/pyramid_site.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/terrain_shape.h"

#include <bit>

namespace
{

// Corner-marker parts: (part index, grid step of the marked tile inside the part) by size.
struct CornerMark {
    int16_t part;
    // Offset from the part's first tile, compared directly with a grid offset difference: in {15,
    // STEP_SE} the marked tile of part 15 lies one column and one row on from that part's first
    // tile.
    int16_t step;
};
constexpr int32_t STEP_E = 1;
constexpr int32_t STEP_S = MAP_GRID_SIZE;
constexpr int32_t STEP_SE = MAP_GRID_SIZE + 1;
// clang-format off
constexpr CornerMark PYRAMID_MARKS[5][12] = {
    {{4, 0}, {7, STEP_E}, {12, STEP_S}, {15, STEP_SE}},
    {{16, 0}, {21, STEP_E}, {30, STEP_S}, {35, STEP_SE}},
    {{36, 0}, {43, STEP_E}, {56, STEP_S}, {63, STEP_SE}},
    {{64, 0}, {73, STEP_E}, {90, STEP_S}, {99, STEP_SE}},
    {{100, 0}, {104, 0}, {107, STEP_E}, {111, STEP_E}, {118, 0}, {119, STEP_E}, {124, STEP_S},
     {125, STEP_SE}, {132, STEP_S}, {136, STEP_S}, {139, STEP_SE}, {143, STEP_SE}},
};
// Entries past these counts in PYRAMID_MARKS are zero-filled and would read as a mark on part 0,
// so loops must stop at the count.
constexpr int32_t PYRAMID_MARK_COUNTS[5] = {4, 4, 4, 4, 12};
constexpr CornerMark MASTABA_MARKS[3][4] = {
    {{1, 0}, {2, STEP_E}, {8, STEP_S}, {9, STEP_SE}},
    {{10, 0}, {12, STEP_E}, {18, STEP_S}, {20, STEP_SE}},
    {{21, 0}, {24, STEP_E}, {32, STEP_S}, {35, STEP_SE}},
};
// Tile choice mode by stage 0..10: 0 nearest the main part, 1 nearest the reference part, 2 farthest
// from it, 3 never chosen.
constexpr int8_t STAGE_MODE[11] = {3, 3, 0, 0, 0, 0, 1, 0, 2, 1, 0};
// Reference part by pyramid size: the part at (4 + 2 size, 2), on the +x side.
constexpr int16_t REFERENCE_PART[5] = {11, 27, 51, 83, 123};
constexpr int32_t PYRAMID_PREP_TOTALS[5] = {401, 901, 1601, 2501, 3601};
// The mastaba of size 1 is counted against 126 although its work comes to 105 units: kept, since the
// status of such a site never reads 100 % before block laying starts.
constexpr int32_t MASTABA_PREP_TOTALS[3] = {50, 126, 180};
// clang-format on
constexpr int32_t TILE_STEPS[4] = {0, STEP_E, STEP_S, STEP_SE};

// Null for an invalid id or a building of another type, so ids read straight from building_grid
// can be passed in, but the result must be tested.
Building *part_of(int32_t id)
{
    if (!building_id_valid(id) || g_buildings[id].type != BUILD_PYRAMID)
        return nullptr;
    return &g_buildings[id];
}

// Picks the mark table by the global pyramid_kind and the size. On false neither output is
// written, so callers must test the result before reading them.
bool marks_of(int32_t size, const CornerMark **marks, int32_t *count)
{
    if (pyramid_kind == PYRAMID_KIND_MASTABA) {
        if (size < 0 || size > 2)
            return false;
        *marks = MASTABA_MARKS[size];
        *count = 4;
        return true;
    }
    if (size < 0 || size > 4)
        return false;
    *marks = PYRAMID_MARKS[size];
    *count = PYRAMID_MARK_COUNTS[size];
    return true;
}

// Last stage that laborers are sent to work on tile by tile. A finished part whose next stage lies
// beyond it drops out of the search in pyramid_prep_find_tile.
int32_t stage_limit()
{
    return pyramid_kind == PYRAMID_KIND_MASTABA ? PYRAMID_STAGE_COURSE : PYRAMID_STAGE_FOUNDATION_LAST;
}

int32_t next_stage(int32_t stage)
{
    return stage == PYRAMID_STAGE_SURVEYED ? PYRAMID_STAGE_LEVELLING : stage + 1;
}

int32_t tile_x_of(int32_t grid_offset)
{
    // The grid is stored row by row, so the distance from the first map tile splits into row and
    // column: 3 * MAP_GRID_SIZE + 5 gives x 5 and y 3.
    return (grid_offset - map_view_record.map_first_tile) % MAP_GRID_SIZE;
}

int32_t tile_y_of(int32_t grid_offset)
{
    return (grid_offset - map_view_record.map_first_tile) / MAP_GRID_SIZE;
}

void level_tile(int32_t o)
{
    terrain_set(o, TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING);
    image_grid[o] = pyramid_prep_tile_image(o, PYRAMID_STAGE_LEVELLING);
}

// Worker field of the part holds a working figure.
bool part_busy(Building &p, int32_t part_id)
{
    // A non-zero worker id is not enough: the figure must still be active, or a leftover id would
    // keep the part out of the tile search.
    return p.pyramid.worker != 0 && pyramid_part_worker_active(part_id);
}

} // namespace

int32_t pyramid_prep_units_total(int32_t kind, int32_t size)
{
    if (kind == PYRAMID_KIND_MASTABA)
        return size >= 0 && size < 3 ? MASTABA_PREP_TOTALS[size] : 0;
    return size >= 0 && size < 5 ? PYRAMID_PREP_TOTALS[size] : 0;
}

// Turns stage and tile mask of each part into work units, to be set against
// pyramid_prep_units_total.
int32_t pyramid_prep_units_done(int32_t main_id)
{
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    int32_t done = 0;
    bool cornerstone = false;
    for (int32_t i = 0; i < n; i++) {
        const Building &p = g_buildings[ids[i]];
        const int32_t bits = std::popcount(static_cast<unsigned>(p.pyramid.tile_mask & 15));
        const int32_t stage = p.pyramid.stage;
        // Levelling gives one unit per tile, and the course brings the part to 5 whatever its
        // mask, as it is laid for the whole part at once. Later stages add four each: stage 7 with
        // two tiles done counts 2 + 5 + 4 = 11.
        if (stage == PYRAMID_STAGE_LEVELLING)
            done += bits;
        else if (stage == PYRAMID_STAGE_COURSE)
            done += 5;
        else if (stage >= 6 && stage <= PYRAMID_STAGE_FOUNDATION_LAST)
            done += bits + 5 + 4 * (stage - 6);
        // Four parts carry the cornerstone stage together, so it is gathered as a flag and adds
        // one unit, not four.
        cornerstone |= stage == PYRAMID_STAGE_CORNERSTONE;
    }
    return done + (cornerstone ? 1 : 0);
}

void pyramid_mark_corners(int32_t main_id)
{
    const Building *main = part_of(main_id);
    const CornerMark *marks;
    int32_t count;
    if (!main || !marks_of(main->pyramid.size_index, &marks, &count))
        return;
    for (int32_t k = 0; k < count; k++) {
        const int32_t id = pyramid_part_id(main_id, marks[k].part);
        // Clearing the mask along with the stage makes all four tiles count as still to be
        // levelled.
        if (Building *p = part_of(id)) {
            p->pyramid.stage = PYRAMID_STAGE_MARKER;
            p->pyramid.tile_mask = 0;
            pyramid_part_set_images(id);
        }
    }
    pyramid_complex_run(main_id, PYRAMID_TRACE_MARK, 0);
}

// Stage that a single tile has reached, worked out from its part's stage and mask; -1 off the grid
// or where no pyramid part stands.
int32_t pyramid_tile_stage(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return -1;
    const int32_t id = building_grid[grid_offset];
    const Building *p = part_of(id);
    if (!p)
        return -1;
    const int32_t rel = grid_offset - p->grid_offset;
    int32_t tile = -1;
    for (int32_t j = 0; j < 4; j++)
        if (TILE_STEPS[j] == rel)
            tile = j;
    // A marker part has just one marked tile, found by part index and step; its other tiles still
    // count as surveyed.
    if (p->pyramid.stage == PYRAMID_STAGE_MARKER) {
        const Building *main = part_of(pyramid_main_of(id));
        const CornerMark *marks;
        int32_t count;
        if (main && marks_of(main->pyramid.size_index, &marks, &count))
            for (int32_t k = 0; k < count; k++)
                if (marks[k].part == p->sub_type && marks[k].step == rel)
                    return PYRAMID_STAGE_MARKER;
        return PYRAMID_STAGE_SURVEYED;
    }
    if (tile < 0)
        return PYRAMID_STAGE_SURVEYED;
    const int32_t stage = p->pyramid.stage;
    // A set bit means the tile has reached the part's stage, a clear one that it is a stage
    // behind. At stage 7 with mask 5, tiles 0 and 2 give 7 while tiles 1 and 3 give 6.
    if (p->pyramid.tile_mask >> tile & 1)
        return stage;
    // Undoes next_stage: levelling is entered from surveyed, so subtracting one would not do here.
    return stage == PYRAMID_STAGE_LEVELLING ? PYRAMID_STAGE_SURVEYED : stage - 1;
}

// Same as pyramid_tile_stage, except that a corner part in levelling shows all four tiles as
// levelled, matching pyramid_prep_tile_done, which levels the whole part when its first tile is
// worked.
int32_t pyramid_tile_picture_stage(int32_t grid_offset)
{
    const int32_t stage = pyramid_tile_stage(grid_offset);
    if (stage != PYRAMID_STAGE_SURVEYED)
        return stage;
    const int32_t id = building_grid[grid_offset];
    const Building *p = part_of(id);
    const Building *main = part_of(pyramid_main_of(id));
    const CornerMark *marks;
    int32_t count;
    if (!p || p->pyramid.stage != PYRAMID_STAGE_LEVELLING || !main ||
        !marks_of(main->pyramid.size_index, &marks, &count))
        return stage;
    const int32_t rel = grid_offset - p->grid_offset;
    if (rel != 0 && rel != STEP_E && rel != STEP_S && rel != STEP_SE)
        return stage;
    // Only the part index is compared, not the step, because the exception covers the whole corner
    // part and not just its marked tile.
    for (int32_t k = 0; k < count; k++)
        if (marks[k].part == p->sub_type)
            return PYRAMID_STAGE_LEVELLING;
    return stage;
}

// Finds the next tile to work: the lowest open stage on the site wins, then the best score for
// that stage. With skip_busy, parts that already have a working laborer are passed over. The
// outputs are written only when it returns true.
bool pyramid_prep_find_tile(int32_t main_id, int32_t *x, int32_t *y, bool skip_busy)
{
    Building *main = part_of(main_id);
    if (!main)
        return false;
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    const int32_t size = main->pyramid.size_index;
    const int32_t ref_id = pyramid_kind != PYRAMID_KIND_MASTABA && size >= 0 && size < 5
                               ? pyramid_part_id(main_id, REFERENCE_PART[size])
                               : main_id;
    // Without a usable reference part, distances are measured from the main part.
    const Building &ref = ref_id ? g_buildings[ref_id] : *main;
    bool busy_seen = false;
    int32_t best_stage = 999, best_score = 0x7fffffff, best_offset = -1;
    for (int32_t i = 0; i < n; i++) {
        Building &p = g_buildings[ids[i]];
        if (skip_busy && part_busy(p, ids[i])) {
            busy_seen = true;
            continue;
        }
        // Marker parts compete as levelling work, since the first tile worked on them moves them
        // to that stage.
        int32_t stage = p.pyramid.stage == PYRAMID_STAGE_MARKER ? PYRAMID_STAGE_LEVELLING : p.pyramid.stage;
        int32_t mask = p.pyramid.tile_mask & 15;
        // A full mask means the part waits for its next stage with all four tiles open: stage 6
        // with mask 15 is searched as stage 7 with mask 0. The part itself changes only when
        // pyramid_prep_tile_done runs.
        if (mask == 15) {
            stage = next_stage(stage);
            mask = 0;
        }
        // Drops parts with no tile work left and keeps the stage within the range STAGE_MODE is
        // read with.
        if (stage < PYRAMID_STAGE_SURVEYED || stage > stage_limit())
            continue;
        const int32_t mode = STAGE_MODE[stage];
        if (mode == 3)
            continue;
        int32_t part_score = 0x7fffffff, part_offset = -1;
        for (int32_t j = 0; j < 4; j++) {
            if (mask >> j & 1)
                continue;
            // Bit j maps to column j & 1 and row j >> 1, the same order as TILE_STEPS: bit 2 is
            // the tile one row down.
            const int32_t tx = p.x + (j & 1);
            const int32_t ty = p.y + (j >> 1);
            const Building &from = mode == 0 ? *main : ref;
            const int32_t ddx = tx - from.x;
            const int32_t ddy = ty - from.y;
            const int32_t d2 = ddx * ddx + ddy * ddy;
            // The smallest score wins, so the farthest mode turns the squared distance round: 100
            // becomes 900 and beats 36, which becomes 964.
            const int32_t score = mode == 2 ? 1000 - d2 : d2;
            if (score < part_score) {
                part_score = score;
                part_offset = map_grid_offset(tx, ty);
            }
        }
        if (part_offset < 0)
            continue;
        // Stage comes before distance, so parts that lag behind are served first. On a full tie
        // the earlier part is kept.
        if (stage < best_stage || (stage == best_stage && part_score < best_score)) {
            best_stage = stage;
            best_score = part_score;
            best_offset = part_offset;
        }
    }
    if (best_offset >= 0) {
        *x = tile_x_of(best_offset);
        *y = tile_y_of(best_offset);
        return true;
    }
    // No open tile was found. If a part was skipped as busy, its work is still running, so the
    // closing step has to wait; a mastaba has no such step.
    if (busy_seen || pyramid_kind == PYRAMID_KIND_MASTABA)
        return false;
    // The closing step needs the main part's foundation complete. It sends the laborer to the main
    // part's own tile at (+1, +1), because pyramid_prep_tile_done accepts this step on the main
    // part alone.
    if (main->pyramid.stage != PYRAMID_STAGE_FOUNDATION_LAST || main->pyramid.tile_mask != 15)
        return false;
    if (skip_busy)
        for (int32_t i = 0; i < 4 && i < n; i++)
            if (part_busy(g_buildings[ids[i]], ids[i]))
                return false;
    *x = main->x + 1;
    *y = main->y + 1;
    return true;
}

bool pyramid_prep_send_laborer(int32_t laborer_id)
{
    Figure *f = figure_get(laborer_id);
    if (!f)
        return false;
    const Building *dest = part_of(f->destination_building);
    if (!dest || dest->pyramid.stage < PYRAMID_STAGE_SURVEYED)
        return false;
    // The old destination building only tells which site the laborer belongs to; it is replaced
    // below by the part that owns the chosen tile.
    const int32_t main = pyramid_main_of(f->destination_building);
    int32_t x, y;
    if (!pyramid_prep_find_tile(main, &x, &y, true))
        return false;
    f->destination_x = static_cast<int16_t>(x);
    f->destination_y = static_cast<int16_t>(y);
    f->destination_grid_offset = map_grid_offset(x, y);
    // Cross-country targets are given in fifteenths of a tile, so tile 10 becomes 150.
    figure_set_cross_country_target(laborer_id, f->precise_x, f->precise_y, x * 15, y * 15, false);
    f->wait_ticks = 0;
    const int32_t part = building_grid[map_grid_offset(x, y)];
    f->destination_building = static_cast<int16_t>(part);
    // Claims the part, so that later searches with skip_busy pass it over until pyramid_prep_work
    // clears the field.
    if (Building *p = part_of(part))
        p->pyramid.worker = static_cast<int16_t>(laborer_id);
    return true;
}

// Gives 0 for a tile outside the preparation stages, including the -1 of a tile without a part;
// pyramid_prep_work then ends on its next call.
int32_t pyramid_prep_tile_work_ticks(int32_t grid_offset)
{
    const int32_t stage = pyramid_tile_stage(grid_offset);
    return stage >= PYRAMID_STAGE_SURVEYED && stage <= 12 ? PYRAMID_PREP_TILE_TICKS : 0;
}

// Called repeatedly while the laborer works: true means keep working, false means the tile is done
// or there is nothing to work on here. It relies on wait_ticks having been reset by
// pyramid_prep_send_laborer.
bool pyramid_prep_work(int32_t laborer_id)
{
    Figure *f = figure_get(laborer_id);
    if (!f || f->grid_offset < 0 || f->grid_offset >= MAP_GRID_CELLS || building_grid[f->grid_offset] <= 0)
        return false;
    f->wait_ticks++;
    if (f->wait_ticks < pyramid_prep_tile_work_ticks(f->grid_offset))
        return true;
    // When no part is reported for the tile, the destination building is used instead, so the
    // claim made on sending is still released.
    const int32_t part = pyramid_prep_tile_done(f->destination_x, f->destination_y);
    if (Building *p = part_of(part ? part : f->destination_building))
        p->pyramid.worker = 0;
    return false;
}

// Books one finished tile and moves its part, and perhaps the whole site, onward. Returns the
// part's id, or 0 when nothing was booked.
int32_t pyramid_prep_tile_done(int32_t x, int32_t y)
{
    const int32_t o = map_grid_offset_checked(x, y);
    if (o < 0)
        return 0;
    const int32_t id = building_grid[o];
    Building *p = part_of(id);
    const int32_t main_id = pyramid_main_of(id);
    if (!p || !main_id)
        return 0;
    int32_t j = -1;
    for (int32_t k = 0; k < 4; k++)
        if (p->grid_offset + TILE_STEPS[k] == o)
            j = k;
    if (j < 0)
        return 0;
    const uint8_t bit = static_cast<uint8_t>(1 << j);
    PyramidPart &pp = p->pyramid;
    // The finished tile is the first of the next stage, so the part advances here and keeps only
    // that bit: stage 6 with mask 15 and tile 2 done becomes stage 7 with mask 4. The course fills
    // all four bits at once.
    if (pp.tile_mask == 15 && pp.stage < PYRAMID_STAGE_FOUNDATION_LAST) {
        pp.stage = static_cast<uint8_t>(next_stage(pp.stage));
        pp.tile_mask = pp.stage == PYRAMID_STAGE_COURSE ? 15 : bit;
    } else if (pp.tile_mask == 15) {
        // Past the last foundation stage only the main part has a step left, the cornerstone.
        if (id != main_id)
            return 0;
        if (pp.stage + 1 <= PYRAMID_STAGE_CORNERSTONE) {
            // The cornerstone covers part indices 0 to 3, the same four that
            // pyramid_prep_check_done requires to be beyond the foundation.
            for (int32_t i = 0; i < 4; i++) {
                if (Building *c = part_of(pyramid_part_id(main_id, i))) {
                    c->pyramid.stage = PYRAMID_STAGE_CORNERSTONE;
                    c->pyramid.tile_mask = 15;
                }
            }
        }
        pyramid_images_refresh(main_id);
        pyramid_prep_check_done(main_id);
        return id;
    } else {
        pp.tile_mask |= pp.stage == PYRAMID_STAGE_COURSE ? 15 : bit;
        // The first tile worked on a marker part levels the ground of all four, yet the mask holds
        // only the worked tile, so the other three must still be worked.
        if (pp.stage == PYRAMID_STAGE_MARKER) {
            pp.stage = PYRAMID_STAGE_LEVELLING;
            for (int32_t k = 0; k < 4; k++)
                level_tile(p->grid_offset + TILE_STEPS[k]);
        }
    }
    if (pp.stage <= PYRAMID_STAGE_LEVELLING)
        level_tile(o);
    pyramid_prep_check_done(main_id);
    // The stage is read afresh because the check above may just have switched every part to block
    // laying.
    if (part_of(main_id) && g_buildings[main_id].pyramid.stage >= PYRAMID_STAGE_SURVEYED)
        pyramid_images_refresh(main_id);
    return id;
}

// Starts block laying once no part is left unfinished; the first unfinished one ends the check. An
// empty part list returns early, since the loop would otherwise pass without testing anything.
void pyramid_prep_check_done(int32_t main_id)
{
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    if (n == 0)
        return;
    for (int32_t i = 0; i < n; i++) {
        const PyramidPart &pp = g_buildings[ids[i]].pyramid;
        if (pyramid_kind == PYRAMID_KIND_MASTABA) {
            if (pp.stage < PYRAMID_STAGE_COURSE || pp.tile_mask != 15)
                return;
        } else if (i < 4) {
            // A full foundation is not enough for the first four parts: they must have received
            // the cornerstone. The remaining parts are finished with the last foundation stage and
            // a full mask.
            if (pp.stage <= PYRAMID_STAGE_FOUNDATION_LAST)
                return;
        } else if (pp.stage < PYRAMID_STAGE_FOUNDATION_LAST || pp.tile_mask != 15) {
            return;
        }
    }
    pyramid_start_building(main_id);
}

void pyramid_start_building(int32_t main_id)
{
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    // All parts switch together and only their stage changes. The pictures are refreshed after the
    // loop so that they are drawn from the new stage throughout.
    for (int32_t i = 0; i < n; i++)
        g_buildings[ids[i]].pyramid.stage = PYRAMID_STAGE_LAYING;
    pyramid_images_refresh(main_id);
}
