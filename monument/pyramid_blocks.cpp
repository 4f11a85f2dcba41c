// Block laying on a pyramid-family site: the open parts that may take the next block, laying a block
// upwards or on the downward pass, the work spots carpenters build, and what the last block changes.
#include "monument/monument_models.h"
#include "monument/pyramid_site.h"
#include "monument/pyramid_workers.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"

// Decides where a pyramid's next block or work spot goes and applies it to the part. Blocks go up
// layer by layer while a part is in the laying stage; then, except for the stepped and mastaba
// kinds, a downward pass counts the top stage's blocks back to zero. Both passes draw on
// blocks_remaining in the main part, and the last block removes the entrance. Carpenters add the
// work spots of the fixed tables once a part is high enough. A part's worker field ties it to one
// worker at a time, and the kind is read from the global pyramid_kind, not from the part.
int32_t pyramid_open_parts[PYRAMID_PARTS_MAX];
// Only this many leading entries of pyramid_open_parts are valid; the rest may be left over from
// an earlier build of the list.
int32_t pyramid_open_part_count;

namespace
{

// Work-spot rows per pyramid size: the part index (spot 1 level = row + 1) and the stepped pyramid's
// mirror part (-1 none).
struct SpotRow {
    int16_t part;
    // A mirror part has no row of its own, so pyramid_spot_needed gives 0 for it and it receives
    // its spot together with its partner.
    int16_t linked;
};
// clang-format off
constexpr SpotRow SPOTS_0[] = {{13, -1}, {14, 15}, {11, -1}, {9, 7}, {6, -1}, {5, -1}};
// Row order carries meaning in these tables: moving or inserting a row changes the level of the
// spots after it.
constexpr SpotRow SPOTS_1[] = {{31, -1}, {32, -1}, {33, -1}, {34, 35}, {29, -1}, {27, -1}, {9, 7}, {6, -1},
                               {5, -1}, {8, -1}, {10, 12}, {13, -1}};
constexpr SpotRow SPOTS_2[] = {{57, -1}, {58, -1}, {59, -1}, {60, -1}, {61, -1}, {62, -1}, {29, -1}, {27, -1},
                               {25, -1}, {23, 21}, {20, -1}, {19, -1}, {5, 4}, {8, -1}, {10, -1}, {13, -1},
                               {14, 15}, {11, -1}};
constexpr SpotRow SPOTS_3[] = {{91, -1}, {92, -1}, {93, -1}, {94, -1}, {95, -1}, {96, -1}, {62, 63}, {55, -1},
                               {53, -1}, {51, -1}, {49, -1}, {47, -1}, {20, -1}, {19, -1}, {18, -1}, {17, 16},
                               {22, -1}, {24, -1}, {10, 12}, {13, -1}, {14, -1}, {11, -1}, {9, 7}, {6, -1}};
constexpr SpotRow SPOTS_4[] = {{133, -1}, {134, -1}, {135, -1}, {136, -1}, {137, -1}, {138, -1}, {96, -1},
                               {97, -1}, {98, -1}, {89, -1}, {87, -1}, {85, -1}, {51, -1}, {49, -1}, {47, -1},
                               {45, 43}, {42, -1}, {41, -1}, {19, -1}, {18, -1}, {17, -1}, {22, -1}, {24, -1},
                               {26, -1}, {13, -1}, {14, 15}, {11, -1}, {9, 7}, {6, -1}, {5, -1}};
// clang-format on
struct SpotTable {
    const SpotRow *rows;
    int32_t count;
};
// Indexed by size number; each count must match the length of its row array, as the loops rely on
// it.
constexpr SpotTable SPOT_TABLES[5] = {
    {SPOTS_0, 6}, {SPOTS_1, 12}, {SPOTS_2, 18}, {SPOTS_3, 24}, {SPOTS_4, 30},
};

Building *part_of(int32_t id)
{
    if (!building_id_valid(id) || g_buildings[id].type != BUILD_PYRAMID)
        return nullptr;
    return &g_buildings[id];
}

int32_t spot_row_index(int32_t size, int32_t index)
{
    // A mastaba has no work spots, and a size outside 0..4 has no table.
    if (pyramid_kind == PYRAMID_KIND_MASTABA || size < 0 || size > 4)
        return -1;
    for (int32_t r = 0; r < SPOT_TABLES[size].count; r++)
        if (SPOT_TABLES[size].rows[r].part == index)
            return r;
    return -1;
}

int32_t blocks_in(const Building &p, int32_t layer)
{
    return pyramid_layer_blocks(pyramid_kind, p.pyramid.size_index, p.sub_type, layer);
}

bool finished_or_skipped(const Building &p)
{
    // A part at the surveyed stage or above takes no block. In the top stage it is closed once the
    // downward pass has brought its count to 0, while the stepped and mastaba kinds have no such
    // pass and close as soon as they reach that stage.
    const int32_t stage = p.pyramid.stage;
    if (stage >= PYRAMID_STAGE_SURVEYED)
        return true;
    if (stage == PYRAMID_STAGE_TOP) {
        if (p.pyramid.blocks_in_layer == 0)
            return true;
        if (pyramid_kind == PYRAMID_KIND_STEPPED || pyramid_kind == PYRAMID_KIND_MASTABA)
            return true;
    }
    return false;
}

} // namespace

bool pyramid_spot_row(int32_t size, int32_t index, int32_t *spot1_level, int32_t *linked)
{
    const int32_t r = spot_row_index(size, index);
    if (r < 0)
        return false;
    *spot1_level = r + 1;
    *linked = SPOT_TABLES[size].rows[r].linked;
    return true;
}

void pyramid_open_parts_build(int32_t part_id)
{
    pyramid_open_part_count = 0;
    const int32_t main_id = pyramid_main_of(part_id);
    int32_t ids[PYRAMID_PARTS_MAX];
    const int32_t n = pyramid_parts_of(main_id, ids);
    int32_t best = -1;
    // The first pass finds the part that sets the pace: laying goes before another stage, the
    // lowest level first among laying parts and the highest first otherwise, so the pyramid rises
    // evenly and is then worked from the top down. With laying parts at levels 3, 2 and 2 and a
    // top-stage part at level 5, the first part at level 2 is chosen.
    for (int32_t i = 0; i < n; i++) {
        const Building &p = g_buildings[ids[i]];
        if (finished_or_skipped(p))
            continue;
        if (best < 0) {
            best = ids[i];
            continue;
        }
        const Building &b = g_buildings[best];
        const int32_t lp = pyramid_part_level(p), lb = pyramid_part_level(b);
        if (p.pyramid.stage != b.pyramid.stage) {
            if (p.pyramid.stage == PYRAMID_STAGE_LAYING)
                best = ids[i];
        } else if (p.pyramid.stage == PYRAMID_STAGE_LAYING ? lp < lb : lp > lb) {
            best = ids[i];
        }
    }
    if (best < 0)
        return;
    const Building &b = g_buildings[best];
    // The second pass lists the parts that share that stage and level; in the example above, both
    // parts at level 2.
    for (int32_t i = 0; i < n; i++) {
        const Building &p = g_buildings[ids[i]];
        if (!finished_or_skipped(p) && p.pyramid.stage == b.pyramid.stage &&
            pyramid_part_level(p) == pyramid_part_level(b))
            pyramid_open_parts[pyramid_open_part_count++] = ids[i];
    }
}

bool pyramid_part_is_body(int32_t part_id)
{
    const Building *p = part_of(part_id);
    if (!p)
        return false;
    const PyramidPart &pp = p->pyramid;
    // Blocks of the top layer do not count as body. With top_layer 3 and 8 blocks to a layer, a
    // part in layer 2 is body at 7 blocks but no longer at 8.
    if (pp.stage != PYRAMID_STAGE_LAYING || pp.layer >= pp.top_layer)
        return false;
    // The layer just below the top is full: the next block opens the top layer.
    return !(pp.layer + 1 == pp.top_layer && pp.blocks_in_layer >= blocks_in(*p, pp.layer));
}

void pyramid_lay_block(int32_t part_id, int32_t worker_id)
{
    Building *p = part_of(part_id);
    Figure *w = figure_get(worker_id);
    const int32_t main_id = pyramid_main_of(part_id);
    if (!p || !w || !main_id)
        return;
    Building &main = g_buildings[main_id];
    // Action numbers for a worker who is finished, who carries on around the ring, or who moves to
    // another part. They stay 0 for a figure that is neither mason nor brick layer.
    int32_t done = 0, carry_on = 0, move = 0;
    if (w->type == FIG_STONE_MASON) {
        done = 12;
        carry_on = 16;
        move = 15;
    } else if (w->type == FIG_BRICK_LAYER) {
        done = 9;
        carry_on = 9;
        move = 15;
    }
    if (main.pyramid.blocks_remaining < 1) {
        w->action_state = static_cast<uint8_t>(done);
        w->site_substate = 0;
        return;
    }
    // Another active worker holds this part. A brick layer gives up, while a mason walks on along
    // the ring during the downward pass or looks for a different part during the upward one.
    if (p->pyramid.worker != worker_id && pyramid_part_worker_active(part_id)) {
        if (w->type == FIG_BRICK_LAYER) {
            w->action_state = static_cast<uint8_t>(done);
            w->site_substate = 0;
        } else if (p->pyramid.stage == PYRAMID_STAGE_TOP) {
            w->action_state = 16;
            pyramid_worker_move_to_part(worker_id, pyramid_ring_next_part(part_id), w->site_to_level, false);
        } else {
            pyramid_worker_choose_part(worker_id, true, done, carry_on, move);
        }
        return;
    }
    w->wait_ticks++;
    const bool down = p->pyramid.stage == PYRAMID_STAGE_TOP;
    // Until the ticks are up, nothing but the worker's counter changes, so a block is laid whole
    // or not at all.
    if (w->wait_ticks < (down ? PYRAMID_BLOCK_TICKS_DOWN : PYRAMID_BLOCK_TICKS_UP))
        return;
    PyramidPart &pp = p->pyramid;
    // The part is released before the worker's next part is chosen, and blocks_remaining drops by
    // one in either pass.
    pp.worker = 0;
    main.pyramid.blocks_remaining--;
    w->wait_ticks = 0;
    if (!down) {
        pp.blocks_in_layer++;
        const int32_t a = blocks_in(*p, pp.layer);
        // A full layer below the top stays as it is until one more block arrives: with 8 to a
        // layer, the eighth leaves 8 and the ninth opens the next layer with a count of 1. On the
        // top layer the eighth block switches to the top stage at once and keeps the 8, from which
        // the downward pass counts back.
        if (pp.blocks_in_layer >= a && pp.layer >= pp.top_layer) {
            pp.stage = PYRAMID_STAGE_TOP;
            pp.blocks_in_layer = static_cast<uint8_t>(a);
        } else if (pp.blocks_in_layer > a) {
            pp.layer++;
            pp.blocks_in_layer = 1;
        }
    } else {
        pp.blocks_in_layer--;
        // A spot goes once the remaining blocks no longer reach its level: a spot at level 4 is
        // kept at 4 blocks and cleared at 3.
        if (pp.spot1_level > pp.blocks_in_layer)
            pp.spot1_level = 0;
        if (pp.spot2_level > pp.blocks_in_layer)
            pp.spot2_level = 0;
    }
    pyramid_part_set_images(part_id);
    if (main.pyramid.blocks_remaining <= 0) {
        pyramid_entrance_remove(main_id, 0);
        // A stepped pyramid is complete here, so the spots come off its parts. The return leaves
        // the worker's action alone; the blocks_remaining test at the top ends its work on the
        // next call.
        if (pyramid_kind == PYRAMID_KIND_STEPPED) {
            int32_t ids[PYRAMID_PARTS_MAX];
            const int32_t n = pyramid_parts_of(main_id, ids);
            for (int32_t i = 0; i < n; i++) {
                g_buildings[ids[i]].pyramid.spot1_level = 0;
                g_buildings[ids[i]].pyramid.spot2_level = 0;
                pyramid_part_set_images(ids[i]);
            }
            return;
        }
    }
    // The ring walk starts only when the main part has reached the top stage too; until then the
    // worker looks for another part that still needs blocks.
    if (pp.stage == PYRAMID_STAGE_TOP && main.pyramid.stage == PYRAMID_STAGE_TOP) {
        if (carry_on == 0) {
            w->action_state = static_cast<uint8_t>(done);
            w->site_substate = 0;
        } else {
            w->action_state = static_cast<uint8_t>(carry_on);
            pyramid_worker_move_to_part(worker_id, pyramid_ring_next_part(w->site_to_part), w->site_to_level,
                                        false);
        }
        return;
    }
    pyramid_worker_choose_part(worker_id, false, done, carry_on, move);
}

int32_t pyramid_spot_needed(int32_t part_id)
{
    const Building *p = part_of(part_id);
    const int32_t main_id = pyramid_main_of(part_id);
    if (!p || !main_id || pyramid_kind == PYRAMID_KIND_MASTABA)
        return 0;
    // Once both the part and the main part are in the top stage no new spots are wanted. A part
    // that gets there before the main part can still receive one.
    if (p->pyramid.stage == PYRAMID_STAGE_TOP && g_buildings[main_id].pyramid.stage == PYRAMID_STAGE_TOP)
        return 0;
    if (p->pyramid.stage != PYRAMID_STAGE_LAYING && p->pyramid.stage != PYRAMID_STAGE_TOP)
        return 0;
    int32_t level, linked;
    if (!pyramid_spot_row(p->pyramid.size_index, p->sub_type, &level, &linked))
        return 0;
    // In size 0, part 11 is the third row, so its spot is due from part level 3 on, as long as
    // none has been built.
    if (pyramid_part_level(*p) >= level && p->pyramid.spot1_level == 0)
        return 1;
    return 0;
}

void pyramid_spot_build(int32_t part_id)
{
    if (pyramid_spot_needed(part_id) != 1)
        return;
    Building &p = g_buildings[part_id];
    int32_t level = 0, linked = -1;
    if (!pyramid_spot_row(p.pyramid.size_index, p.sub_type, &level, &linked))
        return;
    // Storing the level also makes pyramid_spot_needed return 0, so a repeated call builds nothing
    // more.
    p.pyramid.spot1_level = static_cast<uint8_t>(level);
    pyramid_part_set_images(part_id);
    if (pyramid_kind == PYRAMID_KIND_STEPPED && linked >= 0) {
        const int32_t other = pyramid_part_id(pyramid_main_of(part_id), linked);
        if (Building *o = part_of(other)) {
            o->pyramid.spot1_level = static_cast<uint8_t>(level);
            pyramid_part_set_images(other);
        }
    }
}

void pyramid_carpenter_work(int32_t part_id, int32_t carpenter_id)
{
    Figure *c = figure_get(carpenter_id);
    Building *p = part_of(part_id);
    if (!c || !p)
        return;
    c->site_substate = 0;
    // The need is tested again each tick, because the spot may have been built or the part taken
    // over since the carpenter was sent.
    if (!pyramid_spot_needed(part_id) ||
        (p->pyramid.worker != carpenter_id && pyramid_part_worker_active(part_id))) {
        c->action_state = 11;
        return;
    }
    c->wait_ticks++;
    if (c->wait_ticks < PYRAMID_SPOT_TICKS)
        return;
    pyramid_spot_build(part_id);
    c->action_state = 11;
    p->pyramid.worker = 0;
}

int32_t pyramid_carpenter_find_work(int32_t carpenter_id)
{
    if (pyramid_kind == PYRAMID_KIND_MASTABA)
        return 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &m = g_buildings[id];
        // Only main parts pass: part index 0 with no previous part.
        if (m.state != BUILDING_STATE_IN_USE || m.type != BUILD_PYRAMID || m.sub_type != 0 ||
            m.prev_part != 0)
            continue;
        const int32_t size = m.pyramid.size_index;
        if (size > 4)
            continue;
        for (int32_t r = 0; r < SPOT_TABLES[size].count; r++) {
            const int32_t part = pyramid_part_id(id, SPOT_TABLES[size].rows[r].part);
            if (!part || !pyramid_spot_needed(part))
                continue;
            // Spots are handed out in row order. If the first one needed already has an active
            // worker, the carpenter skips this whole pyramid and tries the next instead of
            // starting a higher spot.
            if (g_buildings[part].pyramid.worker && pyramid_part_worker_active(part))
                break;
            // The part is bound before the walk begins, so that another carpenter searching
            // meanwhile finds it taken.
            g_buildings[part].pyramid.worker = static_cast<int16_t>(carpenter_id);
            return pyramid_worker_go_to_start_part(carpenter_id, id);
        }
    }
    return 0;
}

bool pyramid_work_spot_pending(int32_t main_id)
{
    const Building *m = part_of(main_id);
    if (!m || pyramid_kind == PYRAMID_KIND_MASTABA || m->pyramid.size_index > 4)
        return false;
    const int32_t size = m->pyramid.size_index;
    // Bound workers are not considered, so a spot a carpenter is still building counts as pending.
    for (int32_t r = 0; r < SPOT_TABLES[size].count; r++)
        if (pyramid_spot_needed(pyramid_part_id(main_id, SPOT_TABLES[size].rows[r].part)))
            return true;
    return false;
}
