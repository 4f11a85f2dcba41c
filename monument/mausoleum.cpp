// The mausoleum: its layout and how it turns with the view, creation, pictures, the work its parts offer
// laborers, carpenters and stone masons, and its progress.
#include "monument/mausoleum.h"

#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_undo.h"
#include "monument/monument_jobs.h"
#include "monument/monument_site_parts.h"
#include "monument/monument_slots.h"
#include "monument/pyramid_pictures.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/scenario_record.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{
// Lays out the mausoleum as a fixed table of parts and runs its building work from bare ground to
// the finished tomb. A part is a building of its own whose id is the main part's id plus its table
// index, so the code finds the main part first and keeps the shared completion flags there.
// mausoleum_part_find_work matches a worker to a part; mausoleum_part_work then counts ticks,
// advances the part or its chamber, redraws it and sets the flags that open the next kind of work.
// When the view turns, the parts trade places within the same ground and bound workers follow
// them.
constexpr int32_t STEP_TICKS = 50;
constexpr int32_t UNITS = 288; // 112 ground parts x 2 steps + 4 chambers x 16 bits
constexpr int32_t GROUND_GROUP = PYRAMID_GROUND_GROUP;
constexpr int32_t MODEL_FIRST = 25; // the three mausoleum models 25..27 give its size 0..2

// These two are the action states given to a worker on being bound to a part;
// mausoleum_part_relayout tests for the same numbers 9 and 27 to recognise a worker still on its
// way, so they must change together.
constexpr uint8_t TO_WORK = 9; // carpenters and masons
constexpr uint8_t LABORER_TO_PART = 27;

// Builds the table in a fixed order that other code depends on: an index is both a part's sub_type
// and its distance in ids from the main part. The chambers come first, so index, kind and chamber
// number agree for them, and each piece of kind 10 or 12 is followed directly by its partner of
// kind 11 or 13. The four chambers of 4 by 4 tiles and the 112 single tiles fill 22 by 8 tiles
// without gap or overlap.
std::array<MausoleumRow, MAUSOLEUM_PARTS> mausoleum_layout_init()
{
    std::array<MausoleumRow, MAUSOLEUM_PARTS> r{};
    int32_t n = 0;
    // There is no bounds check on n, so the calls below must add up to exactly MAUSOLEUM_PARTS
    // rows. chamber stays -1 for a tile nobody builds a chamber from; position 1 to 4 is only
    // given together with a chamber.
    auto add = [&](int32_t x, int32_t y, int32_t kind, int32_t size = 1, int32_t chamber = -1,
                   int32_t position = 0, bool marker = false) {
        r[n++] = {static_cast<int8_t>(x),     static_cast<int8_t>(y),       static_cast<int8_t>(kind),
                  static_cast<int8_t>(size),  static_cast<int8_t>(chamber), static_cast<int8_t>(position),
                  static_cast<int8_t>(marker)};
    };
    for (int32_t c = 0; c < MAUSOLEUM_CHAMBERS; c++)
        add(2 + 4 * c, 2, c, 4);
    for (int32_t y = 0; y < 8; y++) {
        add(0, y, 4, 1, -1, 0, y == 0 || y == 7);
        add(1, y, 4);
    }
    // Each chamber gets four work positions on the rows just above and below it. Chamber 0 covers
    // x 2 to 5, so its positions 1 and 3 are at (2,1) and (2,6), and the later loop adds 2 and 4
    // at (5,1) and (5,6).
    for (int32_t c = 0; c < MAUSOLEUM_CHAMBERS; c++) {
        const int32_t x0 = 2 + 4 * c;
        add(x0, 1, 4, 1, c, 1);
        add(x0 + 1, 1, 4);
        add(x0, 6, 4, 1, c, 3);
        add(x0 + 1, 6, 4);
    }
    for (int32_t y : {1, 2, 5, 6})
        add(18, y, 4);
    for (int32_t c = 0; c < MAUSOLEUM_CHAMBERS; c++) {
        const int32_t x0 = 4 + 4 * c;
        add(x0, 0, 5);
        add(x0 + 1, 0, 5);
        add(x0, 1, 5);
        add(x0 + 1, 1, 5, 1, c, 2);
        add(x0, 6, 5);
        add(x0 + 1, 6, 5, 1, c, 4);
        add(x0, 7, 5);
        add(x0 + 1, 7, 5);
    }
    for (int32_t y : {3, 4})
        for (int32_t x = 18; x <= 21; x++)
            add(x, y, 5);
    // Keep the two calls in this loop together: the laborer's work on the first piece also
    // advances the part at the next index.
    for (int32_t x = 19; x <= 21; x++) {
        add(x, 1, 10);
        add(x, 2, 11);
    }
    for (int32_t x = 19; x <= 21; x++) {
        add(x, 5, 12);
        add(x, 6, 13);
    }
    for (int32_t y : {0, 7})
        for (int32_t x : {2, 3, 6, 7, 10, 11, 14, 15})
            add(x, y, y == 0 ? 8 : 9);
    add(18, 0, 6);
    add(20, 0, 6);
    add(18, 7, 6);
    add(20, 7, 6);
    add(19, 0, 7);
    add(21, 0, 7, 1, -1, 0, true);
    add(19, 7, 7);
    add(21, 7, 7, 1, -1, 0, true);
    return r;
}

// Filled during static initialisation, so mausoleum_row must not be called from the static
// initialisers of another source file.
const std::array<MausoleumRow, MAUSOLEUM_PARTS> layout = mausoleum_layout_init();

// The mausoleum's size 0..2 (its pictures' set), from the model of its monument slot.
int32_t size_of(const Building &b)
{
    // The clamp lets a slot outside 0 to 2 read a valid entry, and the second clamp keeps an
    // unrelated model number within the three picture sets.
    const int32_t model = g_city_records[CITY_PLAYER].monument_models[std::clamp(b.monument_site.slot, 0, 2)];
    return std::clamp(model - MODEL_FIRST, 0, 2);
}

// A sub_type outside the table counts as index 0, so the part is then treated as the first chamber
// and as its own main part.
int32_t index_of(const Building &b)
{
    return b.sub_type >= 0 && b.sub_type < MAUSOLEUM_PARTS ? b.sub_type : 0;
}

// Kinds below the number of chambers double as the chamber's number, which is why r.kind can be
// used as a shift and as an archive index.
bool is_chamber(int32_t kind)
{
    return kind < MAUSOLEUM_CHAMBERS;
}

int32_t view()
{
    return map_view_record.orientation;
}

Building &main_of(int32_t main_id)
{
    return g_buildings[main_id];
}

// The flags live only in the main part and are returned by reference, so callers can set bits in
// place. Nothing here clears a bit except the reset in mausoleum_create.
int32_t &flags_of(int32_t main_id)
{
    return main_of(main_id).monument_site.completion_flags;
}

Building &chamber(int32_t main_id, int32_t n)
{
    return g_buildings[main_id + n];
}

// For a chamber, stage is a mask of 16 laid bits, four per work position: the low byte is the
// first pass, the high byte the second. For a ground part the same field is a plain step from 0 to
// 2.
int32_t mask_of(int32_t main_id, int32_t n)
{
    return chamber(main_id, n).monument_site.stage & 0xFFFF;
}

// The next bit a mason lays at a work position: the two low bits first, the high ones only on the second
// pass; 0 when none is left.
int32_t next_bit(int32_t mask, int32_t position, bool second_pass)
{
    // position must be 1 to 4, since 0 would shift by a negative amount. Position 2 gives low =
    // 0xC, so its bits come in the order 0x4, 0x8, and on the second pass 0x400, 0x800.
    const int32_t low = 0x3 << (2 * (position - 1));
    for (int32_t bit : {low & -low, low & ~(low & -low)})
        if (!(mask & bit))
            return bit;
    if (!second_pass)
        return 0;
    for (int32_t bit : {(low & -low) << 8, (low & ~(low & -low)) << 8})
        if (!(mask & bit))
            return bit;
    return 0;
}

// The first-pass flag needs the low byte of all four chambers, not just one, so masons cannot
// start the second pass anywhere until the slowest chamber has caught up.
void update_chamber_flags(int32_t main_id)
{
    bool first = true, all = true;
    for (int32_t n = 0; n < MAUSOLEUM_CHAMBERS; n++) {
        first = first && (mask_of(main_id, n) & 0xFF) == 0xFF;
        all = all && mask_of(main_id, n) == 0xFFFF;
    }
    flags_of(main_id) |= (first ? MAUS_FLAG_FIRST_PASS : 0) | (all ? MAUS_FLAG_CHAMBERS : 0);
}

// One ground part still at stage 0 holds back the prepared flag, and with it the second step of
// every other ground part.
void update_ground_flags(int32_t main_id)
{
    bool prepared = true, finished = true;
    for (int32_t i = MAUSOLEUM_CHAMBERS; i < MAUSOLEUM_PARTS && main_id + i < MAX_BUILDINGS; i++) {
        const int32_t stage = g_buildings[main_id + i].monument_site.stage;
        prepared = prepared && stage >= 1;
        finished = finished && stage >= 2;
    }
    flags_of(main_id) |= (prepared ? MAUS_FLAG_PREPARED : 0) | (finished ? MAUS_FLAG_GROUND : 0);
}

void send(int32_t part_id, int32_t worker_id, uint8_t action)
{
    const Building &b = g_buildings[part_id];
    monument_part_send(part_id, worker_id, b.x, b.y, action);
}

// The laborer in action 26 that fetches sandstone for the mason.
bool alive_partner(int32_t laborer_id, int32_t mason_id)
{
    // The link has to hold in both directions: the mason names the laborer, and the laborer must
    // still be alive, in the fetching action and name this mason as its leader. A stale id
    // therefore fails the test.
    const Figure *l = figure_get(laborer_id);
    return laborer_id && l && l->state == FIGURE_STATE_ALIVE && l->type == FIG_LABORER &&
           l->action_state == 26 && l->leader_figure == mason_id;
}

void refresh_chamber(int32_t main_id, int32_t n)
{
    mausoleum_part_place_images(main_id + n);
}

// Releases the part before the worker leaves, so that it can be offered again; the caller decides
// which action the worker goes on with.
void finish(Building &part, Figure &f, int32_t done_action)
{
    part.monument_site.worker = 0;
    f.action_state = static_cast<uint8_t>(done_action);
}
} // namespace

const MausoleumRow &mausoleum_row(int32_t index)
{
    return layout[index >= 0 && index < MAUSOLEUM_PARTS ? index : 0];
}

// v is the current view and p the view at placement. Only p decides whether the axes are swapped,
// so turning the view never changes the ground covered; it only turns the parts half around within
// it.
MausoleumRow mausoleum_layout_row(int32_t index, int32_t v, int32_t p)
{
    MausoleumRow r = mausoleum_row(index);
    const bool across = p == 2 || p == 6;
    const bool mirror = across ? (v == 4 || v == 6) : (v == 2 || v == 4);
    if (mirror) {
        // Subtracting the size keeps x and y at the part's lowest corner. Across 22 by 8 tiles,
        // chamber 0 at (2,2) with size 4 moves to (22-2-4, 8-2-4) = (16,2).
        r.x = static_cast<int8_t>(MAUSOLEUM_WIDTH - r.x - r.size);
        r.y = static_cast<int8_t>(MAUSOLEUM_DEPTH - r.y - r.size);
    }
    if (across)
        std::swap(r.x, r.y);
    return r;
}

// Steps back by the part's index, which works only while the parts have consecutive ids. The type
// and main_flag checks give 0 when the id reached is not a main part.
int32_t mausoleum_main(int32_t building_id)
{
    const Building &b = building_get(building_id);
    if (b.type != BUILD_MAUSOLEUM)
        return 0;
    const int32_t main_id = building_id - index_of(b);
    const Building &m = building_get(main_id);
    return m.type == BUILD_MAUSOLEUM && m.monument_site.main_flag == 1 ? main_id : 0;
}

bool mausoleum_placement_check(int32_t grid_offset)
{
    const int32_t rel = grid_offset - map_view_record.map_first_tile;
    const int32_t x = rel % MAP_GRID_SIZE;
    const int32_t y = rel / MAP_GRID_SIZE;
    for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
        // Nothing is placed yet, so the current view serves as the placement view too;
        // mausoleum_create uses the same pair and thus covers exactly the tiles tested here.
        const MausoleumRow r = mausoleum_layout_row(i, view(), view());
        if (!monument_square_is_open(x + r.x, y + r.y, r.size))
            return false;
    }
    return true;
}

void mausoleum_create(int32_t x, int32_t y, int32_t main_building_id)
{
    if (main_building_id <= 0 || main_building_id >= MAX_BUILDINGS)
        return;
    Building &main = g_buildings[main_building_id];
    main.prev_part = 0;
    main.next_part = 0;
    // The slot is assigned first because setup wipes monument_site and then writes the slot back.
    // A negative result is stored as slot 0.
    const int32_t slot = std::max(city_monument_slot_assign(main_building_id), 0);
    auto setup = [&](Building &b, int32_t index) {
        const MausoleumRow r = mausoleum_layout_row(index, view(), view());
        b.x = static_cast<int16_t>(x + r.x);
        b.y = static_cast<int16_t>(y + r.y);
        b.grid_offset = map_grid_offset(b.x, b.y);
        b.size = static_cast<uint8_t>(r.size);
        b.sub_type = static_cast<int16_t>(index);
        b.monument_site = {};
        b.monument_site.slot = slot;
        b.monument_site.main_flag = index == 0;
        b.monument_site.placement_x = x;
        b.monument_site.placement_y = y;
        b.monument_site.placement_orientation = view();
    };
    // The main part must be complete before the others: their pictures look it up through
    // mausoleum_main, which needs its main_flag, and read its flags. Likewise each part is set up
    // before its picture is placed.
    setup(main, 0);
    mausoleum_part_place_images(main_building_id);
    construction_undo_remember(main_building_id);
    monument_parts_chain(
        main_building_id, BUILD_MAUSOLEUM, MAUSOLEUM_PARTS,
        [&](int32_t i, int32_t *tx, int32_t *ty) {
            const MausoleumRow r = mausoleum_layout_row(i, view(), view());
            *tx = x + r.x;
            *ty = y + r.y;
        },
        [&](int32_t id, int32_t i) {
            setup(g_buildings[id], i);
            mausoleum_part_place_images(id);
        });
}

// Returns the picture for the part's present state and sets mode to 0 for a chamber, 1 for a
// finished ground part of kind 8 or above and 5 otherwise. It is also 5, with picture 0, when the
// part has no main part.
int32_t mausoleum_part_image(int32_t part_id, int32_t *mode)
{
    const Building &b = building_get(part_id);
    const int32_t main_id = mausoleum_main(part_id);
    *mode = 5;
    if (!main_id)
        return 0;
    const MausoleumRow &r = mausoleum_row(index_of(b));
    const int32_t placed = b.monument_site.placement_orientation;
    const int32_t flags = flags_of(main_id);
    if (is_chamber(r.kind)) {
        *mode = 0;
        const int32_t mask = b.monument_site.stage & 0xFFFF;
        // Variant 2 needs both this chamber's scaffold and its complete low byte, variant 3 the
        // full mask. Size 0, variant 2 and chamber 1 give the name "maus0_2b".
        int32_t variant = 1;
        if (mask == 0xFFFF)
            variant = 3;
        else if ((flags & (MAUS_FLAG_SCAFFOLD << r.kind)) && (mask & 0xFF) == 0xFF)
            variant = 2;
        char name[16];
        std::snprintf(name, sizeof name, "maus%d_%d%c", size_of(b), variant, 'a' + r.kind);
        // Each name has two pictures, chosen by the placement and view orientations together: 0
        // and 0 take the second, 0 and 2 the first.
        return monument_archive_load_image(b.monument_site.slot, r.kind, name) +
               (((placed + view()) / 2 & 1) ^ 1);
    }
    const int32_t stage = b.monument_site.stage;
    if (stage < 2) {
        const int32_t ground = sprite_group_first_image(GROUND_GROUP);
        if (stage == 1)
            return ground + PYRAMID_PIC_LEVELLED;
        return r.marker ? ground + PYRAMID_PIC_MARKER : 0;
    }
    // s counts how many of the two orientations have their second bit set, 0 to 2, and t is s
    // turned by two: 2, 3 or 0. For s = 1, kind 10 gets base + 15 and kind 11 base + 14, while
    // kind 12 gets base + 10 and kind 13 base + 11.
    const int32_t s = (placed / 2 & 1) + (view() / 2 & 1);
    const int32_t base = monument_archive_load_image(b.monument_site.slot, MONUMENT_ARCHIVE_EXTRA,
                                                     monument_extra_archive_name(4, size_of(b)));
    const int32_t t = (s - 2) & 3;
    if (r.kind >= 8)
        *mode = 1;
    switch (r.kind) {
    case 8:
        return base + 4 + s;
    case 9:
        return base + (t | 4);
    case 10:
        return base + 2 * t + 9;
    case 11:
        return base + 2 * t + 8;
    case 12:
        return base + 2 * s + 8;
    case 13:
        return base + 2 * s + 9;
    default:
        return base + r.kind - 4;
    }
}

void mausoleum_part_place_images(int32_t part_id)
{
    const Building &b = building_get(part_id);
    if (b.type != BUILD_MAUSOLEUM)
        return;
    int32_t mode = 0;
    const int32_t image = mausoleum_part_image(part_id, &mode);
    // Mode 0 means a chamber, which covers a whole footprint; the main part is marked as plain
    // building and the other three also as monument site. Everything else is one ground tile.
    if (mode == 0) {
        const uint32_t bits = b.sub_type == 0 ? TERRAIN_BUILDING : TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
        map_building_tiles_add(part_id, b.x, b.y, b.size, b.size, image, bits);
        return;
    }
    if (map_tile_in_rect(b.x, b.y))
        monument_part_ground_tile(part_id, b.x, b.y, image);
}

void mausoleum_images_refresh(int32_t building_id)
{
    const int32_t main_id = mausoleum_main(building_id);
    for (int32_t i = 0; main_id && i < MAUSOLEUM_PARTS && main_id + i < MAX_BUILDINGS; i++)
        mausoleum_part_place_images(main_id + i);
}

bool mausoleum_access_tile(int32_t part_id, int32_t *x, int32_t *y)
{
    const Building &b = building_get(part_id);
    *x = b.x;
    *y = b.y;
    return true;
}

bool mausoleum_part_worker_active(int32_t part_id)
{
    return monument_part_worker_active(part_id, {15, 16, 26, 27, 28});
}

// Tells whether the part has work for this worker, and with bind set also sends the worker there.
// Without bind nothing is assigned, so it can serve as a pure question.
bool mausoleum_part_find_work(int32_t part_id, int32_t worker_id, bool bind)
{
    const int32_t main_id = mausoleum_main(part_id);
    Figure *f = figure_get(worker_id);
    if (!main_id || !f || !worker_id)
        return false;
    const Building &b = g_buildings[part_id];
    const MausoleumRow &r = mausoleum_row(index_of(b));
    // Chambers are built from their work positions, never directly, and kinds 11 and 13 advance
    // together with the piece before them, so none of these is offered.
    if (is_chamber(r.kind) || r.kind == 11 || r.kind == 13)
        return false;
    const int32_t flags = flags_of(main_id);
    const bool first_pass = flags & MAUS_FLAG_FIRST_PASS;
    if (f->type == FIG_CARPENTER) {
        bool lacking = false;
        for (int32_t n = 0; n < MAUSOLEUM_CHAMBERS; n++)
            lacking = lacking || !(flags & (MAUS_FLAG_SCAFFOLD << n));
        // Scaffolds are wanted only after the first pass of all chambers, and only while at least
        // one chamber lacks its own.
        if (!first_pass || !lacking)
            return false;
    }
    const int32_t stage = b.monument_site.stage;
    // A position serves its chamber only once it is levelled and until all chambers are done.
    // Before and after that it falls through to the laborers' ground work below, like any other
    // tile.
    if (r.chamber >= 0 && stage >= 1 && !(flags & MAUS_FLAG_CHAMBERS)) {
        const bool scaffold = flags & (MAUS_FLAG_SCAFFOLD << r.chamber);
        if (f->type == FIG_CARPENTER) {
            if (scaffold || mausoleum_part_worker_active(part_id))
                return false;
            if (bind)
                send(part_id, worker_id, TO_WORK);
            return true;
        }
        if (f->type == FIG_STONE_MASON) {
            // On the first pass a mason needs no scaffold; once that pass is over, the chamber
            // must have one. A position whose bits for the current pass are all laid offers
            // nothing.
            if ((!scaffold && first_pass) || !next_bit(mask_of(main_id, r.chamber), r.position, first_pass) ||
                mausoleum_part_worker_active(part_id))
                return false;
            if (bind)
                send(part_id, worker_id, TO_WORK);
            return true;
        }
        // A laborer only fetches the sandstone of the position's mason waiting for it.
        const Figure *mason = figure_get(b.monument_site.worker);
        const bool waiting = b.monument_site.worker && mason && mason->state == FIGURE_STATE_ALIVE &&
                             mason->type == FIG_STONE_MASON && mason->action_state == 10;
        return f->type == FIG_LABORER && waiting &&
               monument_sandstone_fetcher(part_id, worker_id, bind, {6, 7, 15, 16, 26});
    }
    if (f->type != FIG_LABORER || mausoleum_part_worker_active(part_id))
        return false;
    // Levelling is open from the start, but the second step waits until all ground is levelled and
    // all chambers are complete, so the finished paving never covers a position still in use.
    if (stage != 0 && !(stage == 1 && (flags & MAUS_FLAG_PREPARED) && (flags & MAUS_FLAG_CHAMBERS)))
        return false;
    if (bind)
        send(part_id, worker_id, LABORER_TO_PART);
    return true;
}

int32_t mausoleum_find_with_work(int32_t worker_id)
{
    return monument_parts_find_with_work(BUILD_MAUSOLEUM, mausoleum_part_find_work, worker_id);
}

// Called repeatedly while the worker is at the part: each call adds one tick, and the call that
// reaches STEP_TICKS does the step and releases the worker. A worker with nothing left to do is
// released at once.
void mausoleum_part_work(int32_t part_id, int32_t worker_id, int32_t done_action)
{
    Building &b = g_buildings[part_id];
    Figure &f = *figure_get(worker_id);
    const int32_t main_id = mausoleum_main(part_id);
    if (!main_id) {
        f.action_state = static_cast<uint8_t>(done_action);
        return;
    }
    const int32_t index = index_of(b);
    const MausoleumRow &r = mausoleum_row(index);
    int32_t &stage = b.monument_site.stage;
    if (f.type == FIG_LABORER) {
        stage = std::clamp(stage, 0, 2);
        if (stage < 2 && ++f.wait_ticks < STEP_TICKS)
            return;
        if (stage < 2) {
            stage++;
            // The second row of the far gate's pieces is laid with its first.
            if ((r.kind == 10 || r.kind == 12) && index + 1 < MAUSOLEUM_PARTS) {
                // The partner gets the same stage before its picture is placed, since the picture
                // is derived from the stage.
                g_buildings[part_id + 1].monument_site.stage = stage;
                mausoleum_part_place_images(part_id + 1);
            }
            mausoleum_part_place_images(part_id);
            update_ground_flags(main_id);
        }
        finish(b, f, done_action);
        return;
    }
    if (r.chamber < 0 || is_chamber(r.kind)) {
        finish(b, f, done_action);
        return;
    }
    if (f.type == FIG_CARPENTER) {
        if (f.wait_ticks < 0)
            f.wait_ticks = 0;
        if (++f.wait_ticks < STEP_TICKS)
            return;
        // The flag has to be set before the refresh, because the chamber's picture with scaffold
        // depends on it.
        flags_of(main_id) |= MAUS_FLAG_SCAFFOLD << r.chamber;
        refresh_chamber(main_id, r.chamber);
        finish(b, f, done_action);
        return;
    }
    // The bit is worked out anew on each call and written to the chamber, not to the tile the
    // mason stands on, whose own stage stays at its ground step.
    const int32_t bit =
        next_bit(mask_of(main_id, r.chamber), r.position, flags_of(main_id) & MAUS_FLAG_FIRST_PASS);
    if (f.type == FIG_STONE_MASON && bit) {
        if (++f.wait_ticks < STEP_TICKS)
            return;
        chamber(main_id, r.chamber).monument_site.stage |= bit;
        refresh_chamber(main_id, r.chamber);
        update_chamber_flags(main_id);
    }
    finish(b, f, done_action);
}

int32_t mausoleum_progress(int32_t building_id, MausoleumProgress *out)
{
    MausoleumProgress p{};
    // The total matches four chambers of 16 bits at 400 each. A chamber with 5 bits laid still
    // needs 6400 - 2000 = 4400.
    p.total = 25600;
    const int32_t main_id = mausoleum_main(building_id);
    if (!main_id) {
        if (out)
            *out = p;
        return 0;
    }
    const int32_t flags = flags_of(main_id);
    bool chamber_work = false;
    for (int32_t i = 0; i < MAUSOLEUM_PARTS && main_id + i < MAX_BUILDINGS; i++) {
        const Building &part = g_buildings[main_id + i];
        if (part.type != BUILD_MAUSOLEUM)
            continue;
        if (i < MAUSOLEUM_CHAMBERS) {
            const int32_t bits = __builtin_popcount(static_cast<uint32_t>(part.monument_site.stage & 0xFFFF));
            p.chamber_bits_missing += 16 - bits;
            p.sandstone_needed += 6400 - 400 * bits;
            chamber_work = chamber_work || bits > 0;
            if ((flags & MAUS_FLAG_FIRST_PASS) && !(flags & (MAUS_FLAG_SCAFFOLD << i)))
                p.chambers_awaiting_carpenters++;
        } else {
            p.ground_bare += part.monument_site.stage == 0;
            p.ground_unfinished += part.monument_site.stage < 2;
        }
        const Figure *w = figure_get(part.monument_site.worker);
        if (!part.monument_site.worker || !w || w->state != FIGURE_STATE_ALIVE)
            continue;
        if (w->type == FIG_CARPENTER)
            p.carpenters++;
        else if (w->type == FIG_STONE_MASON) {
            p.masons++;
            p.masons_waiting += w->action_state == 10;
        } else if (w->type == FIG_LABORER)
            p.laborers++;
    }
    // Phase 2 begins with the first laid bit or when no ground is bare, whichever comes first;
    // phase 3 begins when the first pass is complete.
    p.phase = flags & MAUS_FLAG_FIRST_PASS ? 3 : (chamber_work || p.ground_bare == 0) ? 2 : 1;
    // A bare part is counted in both ground figures and so costs two units, a levelled one costs
    // one. At the start 288 - 112 - 64 - 112 = 0; with all ground levelled and the chambers
    // complete, 176 * 100 / 288 gives 61.
    p.percent = (UNITS - p.ground_unfinished - p.chamber_bits_missing - p.ground_bare) * 100 / UNITS;
    if (out)
        *out = p;
    return p.percent;
}

void mausoleum_part_relayout(int32_t part_id)
{
    Building &b = g_buildings[part_id];
    if (!mausoleum_main(part_id))
        return;
    const MonumentSitePart &ms = b.monument_site;
    // The placement orientation stays fixed while the view changes, so the offset is always taken
    // from the original corner and repeated turns add no error.
    const MausoleumRow r = mausoleum_layout_row(index_of(b), view(), ms.placement_orientation);
    b.x = static_cast<int16_t>(ms.placement_x + r.x);
    b.y = static_cast<int16_t>(ms.placement_y + r.y);
    b.grid_offset = map_grid_offset(b.x, b.y);
    b.access_x = b.x;
    b.access_y = b.y;
    // The worker bound to the part follows it: one on its way is sent to the new tile, one at work is
    // moved there, and so is the laborer on its way with a waiting mason's sandstone.
    auto retarget = [&](int32_t id) {
        Figure &f = figure_array[id];
        f.destination_x = b.x;
        f.destination_y = b.y;
        f.destination_grid_offset = b.grid_offset;
        // The old route leads to the part's former tile, so it is dropped along with the new
        // destination being set.
        figure_route_free(id);
        f.roam_counter = 0;
    };
    const int32_t id = ms.worker;
    const Figure *f = figure_get(id);
    if (!id || !f || f->state != FIGURE_STATE_ALIVE) {
        mausoleum_part_place_images(part_id);
        return;
    }
    const int32_t a = f->action_state;
    const bool builder = f->type == FIG_CARPENTER || f->type == FIG_STONE_MASON;
    if ((builder && a == 9) || (f->type == FIG_LABORER && a == 27)) {
        retarget(id);
    } else if ((f->type == FIG_CARPENTER && a == 10) ||
               (f->type == FIG_STONE_MASON && (a == 10 || a == 11)) || (f->type == FIG_LABORER && a == 28)) {
        Figure &w = figure_array[id];
        // The figure is taken off its tile's list while it still has the old offset and added
        // again once the new one is written; otherwise the list of the old tile would keep it.
        figure_tile_list_remove(id);
        w.tile_x = b.x;
        w.tile_y = b.y;
        w.grid_offset = b.grid_offset;
        w.precise_x = static_cast<int16_t>(b.x * 15);
        w.precise_y = static_cast<int16_t>(b.y * 15);
        if (f->type == FIG_STONE_MASON)
            w.destination_grid_offset = b.grid_offset;
        figure_tile_list_add(id);
    }
    if (f->type == FIG_STONE_MASON && a == 10 && alive_partner(f->leader_figure, id))
        retarget(f->leader_figure);
    mausoleum_part_place_images(part_id);
}

void mausoleum_relayout_all()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.type != BUILD_MAUSOLEUM || b.prev_part != 0 || !mausoleum_main(id) ||
            (b.state != BUILDING_STATE_IN_USE && b.state != BUILDING_STATE_CREATED))
            continue;
        // All parts have to be done in one go: they trade tiles, so a part left out would keep a
        // position that another part now covers.
        for (int32_t i = 0; i < MAUSOLEUM_PARTS && id + i < MAX_BUILDINGS; i++)
            mausoleum_part_relayout(id + i);
    }
}
