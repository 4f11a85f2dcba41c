// The status of a pyramid-family monument, computed from its parts on demand: phase, levels, blocks laid
// and remaining by body and casing, the progress percentages and the workers on the site.
#include "monument/monument_models.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"

#include <algorithm>
#include <cstring>

namespace
{

// Highest level by pyramid size (pyramid, mudbrick, stepped), bent pyramid and mastaba.
constexpr int32_t HIGHEST_PYRAMID[5] = {12, 18, 24, 30, 36};
constexpr int32_t HIGHEST_BENT[5] = {9, 12, 18, 30, 36};
constexpr int32_t HIGHEST_MASTABA[3] = {6, 6, 12};
// Blocks of the downward pass of the bent pyramid by size.
constexpr int32_t BENT_DOWNWARD[5] = {84, 168, 336, 0, 0};

// The table is picked by the global pyramid_kind, so that must match the monument being asked
// about. A size outside 0 to 4 gives 0, and so does a mastaba of size 3 or 4, because its table
// stops at size 2.
int32_t highest_level(int32_t size)
{
    if (size < 0 || size > 4)
        return 0;
    if (pyramid_kind == PYRAMID_KIND_MASTABA)
        return size < 3 ? HIGHEST_MASTABA[size] : 0;
    return pyramid_kind == PYRAMID_KIND_BENT ? HIGHEST_BENT[size] : HIGHEST_PYRAMID[size];
}

int32_t layer_blocks(const Building &p, int32_t layer)
{
    // A part's sub_type is its index in the layout, so it can be passed as the part index.
    return pyramid_layer_blocks(pyramid_kind, p.pyramid.size_index, p.sub_type, layer);
}

// A percentage of a phase; a phase of no blocks counts as done rather than dividing by zero.
int32_t percent(int32_t done, int32_t total)
{
    // Multiplying before dividing keeps the precision of the integer division: 2 of 3 gives 66,
    // where dividing first would give 0.
    return total > 0 ? done * 100 / total : 100;
}

} // namespace

void pyramid_get_status(int32_t building_id, PyramidStatus *s)
{
    // The record is cleared before the early returns, so a building that is no pyramid part
    // reports phase 0 and zeros instead of whatever the caller's memory held.
    std::memset(s, 0, sizeof *s);
    if (building_get(building_id).type != BUILD_PYRAMID)
        return;
    const int32_t main_id = pyramid_main_of(building_id);
    if (!main_id)
        return;
    const Building &main = g_buildings[main_id];
    const int32_t size = main.pyramid.size_index;
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    const bool down = pyramid_kind_has_downward_pass(pyramid_kind);
    const int32_t preparation_total = pyramid_prep_units_total(pyramid_kind, size);
    // During preparation the record holds the phase, the stages, the laborers and the work done only.
    if (main.pyramid.stage >= PYRAMID_STAGE_SURVEYED) {
        s->phase = 1;
        // Starts above the stage numbers in use so that the first part replaces it; highest_stage
        // can start from the cleared 0.
        s->lowest_stage = 999;
        for (int32_t i = 0; i < n; i++) {
            const Building &p = g_buildings[ids[i]];
            s->lowest_stage = std::min<int32_t>(s->lowest_stage, p.pyramid.stage);
            s->highest_stage = std::max<int32_t>(s->highest_stage, p.pyramid.stage);
            const Figure *w = figure_get(p.pyramid.worker);
            if (p.pyramid.worker && w && w->type == FIG_LABORER && pyramid_part_worker_active(ids[i]))
                s->laborers++;
        }
        s->preparation_done = pyramid_prep_units_done(main_id);
        s->phase_percent = percent(s->preparation_done, preparation_total);
        // Preparation makes up the first 5 percent of the whole work: 60 percent of the phase
        // gives 60 * 5 / 100 = 3 overall.
        s->overall_percent = s->phase_percent * 5 / 100;
        return;
    }
    s->highest_level = highest_level(size);
    s->preparation_total = preparation_total;
    s->preparation_done = preparation_total;
    // This refills the shared list pyramid_open_parts. Its first entry stands for the current
    // working level; with an empty list the main part is used instead.
    pyramid_open_parts_build(main_id);
    const int32_t first = pyramid_open_part_count > 0 ? pyramid_open_parts[0] : main_id;
    s->level = pyramid_part_level(g_buildings[first]);
    s->next_level = s->level + 1;
    const int32_t f = pyramid_blocks_needed(pyramid_kind, size);
    // f is the block count of the whole monument and g the share laid in the downward pass. Bent
    // pyramids take g from the table, other kinds with that pass count one layer of 6 per part,
    // and the rest have none.
    const int32_t g = pyramid_kind == PYRAMID_KIND_BENT ? (size >= 0 && size < 5 ? BENT_DOWNWARD[size] : 0)
                      : down                            ? PYRAMID_LAYER_BLOCKS * n
                                                        : 0;
    const int32_t remaining = main.pyramid.blocks_remaining;
    if (pyramid_open_part_count > 0) {
        // blocks_remaining runs down over both passes, so each phase takes out its own share. With
        // f = 1000 and g = 200, 600 remaining gives 400 of 800, or 50 percent of phase 2, and 43
        // overall; 50 remaining in phase 3 gives 150 of 200, or 75 percent.
        if (g_buildings[first].pyramid.stage == PYRAMID_STAGE_TOP) {
            s->phase = 3;
            s->phase_percent = percent(g - remaining, g);
        } else {
            s->phase = 2;
            s->phase_percent = percent(f - remaining, f - g);
        }
        s->overall_percent = f > 0 ? (f - remaining) * 95 / f + 5 : 100;
    } else {
        s->phase = 4;
        s->phase_percent = 100;
        s->overall_percent = 100;
    }
    int32_t body_laid = 0, casing_laid = 0, body_total = 0, casing_total = 0;
    for (int32_t i = 0; i < n; i++) {
        const Building &p = g_buildings[ids[i]];
        const PyramidPart &pp = p.pyramid;
        const int32_t top = pp.top_layer;
        // Layers below top_layer are body. The top one is casing on kinds with a downward pass and
        // body on the others, which the code below decides.
        for (int32_t layer = 0; layer < top; layer++)
            body_total += layer_blocks(p, layer);
        // The casing counts by the bent mark of the part's current layer, as the status always did.
        const int32_t top_blocks = layer_blocks(p, pp.layer);
        if (down)
            casing_total += top_blocks;
        else
            body_total += top_blocks;
        // While laying, the layers under the current one are complete and blocks_in_layer holds
        // the unfinished rest: layer 4 with 2 blocks, at 6 blocks a layer, is 4 * 6 + 2 = 26.
        if (pp.stage == PYRAMID_STAGE_LAYING) {
            for (int32_t layer = 0; layer < pp.layer && layer < top; layer++)
                body_laid += layer_blocks(p, layer);
            if (pp.layer >= top && down)
                casing_laid += pp.blocks_in_layer;
            else
                body_laid += pp.blocks_in_layer;
        } else if (pp.stage == PYRAMID_STAGE_TOP) {
            for (int32_t layer = 0; layer < top; layer++)
                body_laid += layer_blocks(p, layer);
            if (down)
                casing_laid += layer_blocks(p, pp.layer);
            else
                body_laid += layer_blocks(p, pp.layer);
        }
        // Workers on the part.
        if (!pp.worker || !pyramid_part_worker_active(ids[i]))
            continue;
        // Direct indexing is fine here because pyramid_part_worker_active returned true, which
        // needs a living figure.
        const Figure &w = figure_array[pp.worker];
        if (w.type == FIG_CARPENTER) {
            s->carpenters++;
        } else if (w.type == FIG_LABORER) {
            s->laborers++;
        } else if (w.type == FIG_BRICK_LAYER || w.type == FIG_STONE_MASON) {
            (w.type == FIG_BRICK_LAYER ? s->brick_layers : s->masons)++;
            s->block_layers++;
            const bool waiting =
                (w.type == FIG_BRICK_LAYER && w.action_state == BRICK_LAYER_ACTION_WAITING) ||
                (w.type == FIG_STONE_MASON && w.action_state == MASON_ACTION_WAITING);
            // A block layer whose block is already assigned to a laborer does not count as
            // waiting, so the wanted amounts at the end leave him out.
            if (waiting && !pyramid_laborer_serves(w.leader_figure, pp.worker)) {
                s->waiting++;
                if (pyramid_part_is_body(ids[i]) || !down)
                    s->waiting_for_body++;
                else
                    s->waiting_for_casing++;
            }
        }
    }
    if (s->phase == 2) {
        pyramid_open_parts_build(main_id);
        for (int32_t i = 0; i < pyramid_open_part_count; i++) {
            if (pyramid_part_is_body(pyramid_open_parts[i]) || !down)
                s->open_body_parts++;
            else
                s->open_casing_parts++;
        }
    }
    s->body_laid = body_laid / 2;
    s->casing_laid = casing_laid / 2;
    s->body_total = body_total / 2;
    s->casing_total = casing_total / 2;
    s->open_body_parts /= 2;
    s->open_casing_parts /= 2;
    // The difference is halved as a whole, so rounding can make it differ from total minus laid: 6
    // and 1 give a total of 3, laid 0, but 2 remaining.
    s->body_remaining = (body_total - body_laid) / 2;
    s->casing_remaining = (casing_total - casing_laid) / 2;
    s->body_wanted = s->waiting_for_body * 200;
    s->casing_wanted = s->waiting_for_casing * 200;
}

// Stricter than phase 4 of the status, which looks at the open parts alone: here the blocks must
// be used up and no piece of the temple complex may be left to build. A building that is no
// pyramid part gives false.
bool pyramid_is_complete(int32_t building_id)
{
    const int32_t main_id = pyramid_main_of(building_id);
    if (!main_id || g_buildings[main_id].pyramid.blocks_remaining > 0)
        return false;
    int32_t offset;
    return pyramid_complex_next_piece(main_id, &offset) == 0;
}

int32_t pyramid_percent_complete(int32_t building_id)
{
    PyramidStatus s;
    pyramid_get_status(building_id, &s);
    return s.overall_percent;
}
