// The sun temple on the map: its placement, the creation of its 100 parts, their pictures, the work each
// part offers the monument workers and the temple's scaffolds.
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_undo.h"
#include "monument/monument_draw.h"
#include "monument/monument_jobs.h"
#include "monument/monument_site_parts.h"
#include "monument/monument_slots.h"
#include "monument/pyramid_pictures.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"

#include <algorithm>

namespace
{
// The temple's ground pictures (levelled ground, markers) come from the pyramid's prepared-ground group.
constexpr int32_t GROUND_GROUP = PYRAMID_GROUND_GROUP;

// Worker actions.
constexpr uint8_t MASON_TO_WORK = 9;
// 24 is also in the action list of sun_temple_part_worker_active, which ground_work asks before it
// sends anyone, so the two must change together.
constexpr uint8_t LABORER_TO_PART = 24;

// The callers halve this value, so it moves in steps of two, one step per quarter turn of the map.
int32_t view()
{
    return map_view_record.orientation;
}

// sub_type is the part's row in the temple table; row 0 is the temple building itself.
int32_t kind_of(const Building &b)
{
    return sun_temple_row(b.sub_type).kind;
}

// Tests a range, so the wall kinds must stay next to each other in their numbering.
bool is_wall(int32_t kind)
{
    return kind >= SUN_KIND_CORNER_FIRST && kind <= SUN_KIND_END_WALL;
}

bool is_court(int32_t kind)
{
    return kind >= SUN_KIND_COURT_FIRST && kind <= SUN_KIND_COURT_LAST;
}

// Progress is read from the main building, not from the part, so the caller has to look up a valid
// main id first.
int32_t flags_of(int32_t main_id)
{
    return g_buildings[main_id].monument_site.completion_flags;
}

void send(int32_t part_id, int32_t worker_id, uint8_t action)
{
    int32_t x = 0, y = 0;
    sun_temple_access_tile(part_id, &x, &y);
    monument_part_send(part_id, worker_id, x, y, action);
}

// Stone work on a part: a free mason is sent; a laborer fetches sandstone for the mason at work.
bool stone_work(int32_t part_id, int32_t worker_id, bool bind)
{
    const Figure &f = *figure_get(worker_id);
    if (f.type == FIG_STONE_MASON) {
        // One mason per part: the test that turns a second mason away here is the same one that
        // lets a laborer in below.
        if (sun_temple_part_worker_active(part_id))
            return false;
        // Without bind the caller only learns that there is work; the mason is not sent.
        if (bind)
            send(part_id, worker_id, MASON_TO_WORK);
        return true;
    }
    // A laborer fetches sandstone for the part's mason while that mason works.
    return f.type == FIG_LABORER && sun_temple_part_worker_active(part_id) &&
           monument_sandstone_fetcher(part_id, worker_id, bind, {6, 7, 15, 16, 23});
}

bool ground_work(int32_t part_id, int32_t worker_id, bool bind)
{
    // Ground work takes a single laborer, so a part with an active worker has nothing to offer a
    // second one.
    if (figure_get(worker_id)->type != FIG_LABORER || sun_temple_part_worker_active(part_id))
        return false;
    if (bind)
        send(part_id, worker_id, LABORER_TO_PART);
    return true;
}
} // namespace

bool sun_temple_placement_check(int32_t grid_offset)
{
    // Tiles are numbered row by row from the map's first tile, so the remainder is the column and
    // the quotient the row.
    const int32_t rel = grid_offset - map_view_record.map_first_tile;
    const int32_t x = rel % MAP_GRID_SIZE;
    const int32_t y = rel / MAP_GRID_SIZE;
    for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
        const SunTempleRow &r = sun_temple_row(i);
        // One blocked square is enough to refuse the whole temple, and squares are tested at each
        // part's own size.
        if (!monument_square_is_open(x + r.dx, y + r.dy, r.size))
            return false;
    }
    return true;
}

// Sets up the main building first, then chains the other parts to it. The main building must
// already have the sun temple type, or its pictures are not placed.
void sun_temple_create(int32_t x, int32_t y, int32_t main_building_id)
{
    if (main_building_id <= 0 || main_building_id >= MAX_BUILDINGS)
        return;
    Building &main = g_buildings[main_building_id];
    main.prev_part = 0;
    main.next_part = 0;
    // A temple the mission's list does not name draws its pictures from slot 0's archive.
    const int32_t slot = std::max(city_monument_slot_assign(main_building_id), 0);
    const SunTempleRow &temple = sun_temple_row(0);
    // x and y are the origin of the whole site; the temple has its own offset from it in row 0,
    // like the other parts.
    main.x = static_cast<int16_t>(x + temple.dx);
    main.y = static_cast<int16_t>(y + temple.dy);
    main.grid_offset = map_grid_offset(main.x, main.y);
    main.size = static_cast<uint8_t>(temple.size);
    main.sub_type = 0;
    MonumentSitePart &ms = main.monument_site;
    ms = {};
    ms.slot = slot;
    ms.stage = 0;
    ms.main_flag = 1;
    ms.worker = 0;
    ms.completion_flags = 0;
    // Has to follow the position, sub_type, slot and stage above, because the picture and its
    // tiles are worked out from them.
    sun_temple_part_place_images(main_building_id);
    construction_undo_remember(main_building_id);
    // The first callback gives the tile of part i, the second prepares the building made for it.
    monument_parts_chain(
        main_building_id, BUILD_SUN_TEMPLE, SUN_TEMPLE_PARTS,
        [&](int32_t i, int32_t *tx, int32_t *ty) {
            *tx = x + sun_temple_row(i).dx;
            *ty = y + sun_temple_row(i).dy;
        },
        [&](int32_t id, int32_t i) {
            Building &part = g_buildings[id];
            part.size = static_cast<uint8_t>(sun_temple_row(i).size);
            // Clearing the record leaves stage and main_flag at 0, so only the main building
            // carries main_flag 1. The slot is copied because pictures are looked up by the part's
            // own slot.
            part.monument_site = {};
            part.monument_site.slot = slot;
            sun_temple_part_place_images(id);
        });
}

// Returns the picture and, through mode, how to lay it: 0 as one building picture, 5 as the same
// ground picture on each tile, 7 as markers on the corner tiles only.
int32_t sun_temple_part_image(int32_t part_id, int32_t *mode)
{
    const Building &b = building_get(part_id);
    *mode = 0;
    const int32_t stage = b.monument_site.stage;
    const int32_t kind = kind_of(b);
    // 0 or 1, for pictures that look alike after a half turn: orientation 2 gives 1, orientation 4
    // gives 0 again.
    const int32_t half = view() / 2 & 1;
    const int32_t slot = b.monument_site.slot == 1 || b.monument_site.slot == 2 ? b.monument_site.slot : 0;
    if (kind == SUN_KIND_TEMPLE) {
        // The temple changes its picture after stage 8 and again after stage 12.
        const char *name = stage <= 8 ? "suntemple1" : stage <= 12 ? "suntemple2" : "suntemple3";
        return monument_archive_load_image(slot, slot, name) + half;
    }
    // These limits match sun_temple_part_find_work: the gateway takes work at stages 0 to 3, the
    // other parts at 0 and 1.
    const int32_t finished = kind == SUN_KIND_GATEWAY ? 4 : 2;
    const int32_t group = monument_archive_load_image(slot, MONUMENT_ARCHIVE_EXTRA, "SUN_TEMPLE_EXTRA");
    if (stage >= finished) {
        if (kind == SUN_KIND_ALTAR)
            return group + half;
        if (kind >= SUN_KIND_CORNER_FIRST && kind <= SUN_KIND_CORNER_LAST) {
            // Each corner shifts the view's quarter turn by its own amount, and the mask wraps
            // negative sums. At orientation 6 the third corner gives 1 - 2 = -1, which becomes 3,
            // so the picture is group + 5.
            static const int32_t turn[4] = {0, 1, -2, -1};
            return group + 2 + ((((8 - view()) / 2) + turn[kind - SUN_KIND_CORNER_FIRST]) & 3);
        }
        // Side and end walls share two pictures and swap them at each quarter turn: 6 and 7 at one
        // view, 7 and 6 at the next.
        if (kind == SUN_KIND_SIDE_WALL)
            return group + 6 + half;
        if (kind == SUN_KIND_END_WALL)
            return group + 7 - half;
        // The kind number itself is the picture offset, so renumbering the court kinds would
        // change their pictures.
        if (is_court(kind))
            return group + kind;
        return group + 12;
    }
    const int32_t ground = sprite_group_first_image(GROUND_GROUP);
    if (kind == SUN_KIND_GATEWAY && stage == 0) {
        *mode = 7;
        return ground + PYRAMID_PIC_MARKER;
    }
    *mode = 5;
    if (stage >= 1)
        return ground + PYRAMID_PIC_LEVELLED;
    // Unlevelled court gets image 0 instead of a marker.
    return is_court(kind) ? 0 : ground + PYRAMID_PIC_MARKER;
}

void sun_temple_part_place_images(int32_t part_id)
{
    const Building &b = building_get(part_id);
    if (b.type != BUILD_SUN_TEMPLE)
        return;
    int32_t mode = 0;
    const int32_t image = sun_temple_part_image(part_id, &mode);
    const int32_t size = sun_temple_row(b.sub_type).size;
    if (mode == 0) {
        // The temple's tiles count as plain building; the other parts are marked as monument site
        // too.
        const uint32_t bits = b.sub_type == 0 ? TERRAIN_BUILDING : TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
        map_building_tiles_add(part_id, b.x, b.y, size, size, image, bits);
        return;
    }
    for (int32_t dy = 0; dy < size; dy++) {
        for (int32_t dx = 0; dx < size; dx++) {
            if (!map_tile_in_rect(b.x + dx, b.y + dy))
                continue;
            // In mode 7 a part of size 3 shows the marker on 4 tiles and passes image 0 for the
            // other 5.
            const bool corner = (dx == 0 || dx == size - 1) && (dy == 0 || dy == size - 1);
            monument_part_ground_tile(part_id, b.x + dx, b.y + dy, mode == 7 && !corner ? 0 : image);
        }
    }
}

bool sun_temple_part_worker_active(int32_t part_id)
{
    return monument_part_worker_active(part_id, {15, 16, 23, 24, 25});
}

// Decides by kind, stage and the main building's flags. Ground can be levelled from the start; the
// altar's stone waits for the temple, the walls for the altar, court paving for the temple and the
// whole levelled court, and the gateway for walls and paving. With bind false it only answers.
bool sun_temple_part_find_work(int32_t part_id, int32_t worker_id, bool bind)
{
    const Building &b = building_get(part_id);
    const int32_t main_id = sun_temple_main(part_id);
    Figure *f = figure_get(worker_id);
    // The helpers below dereference the figure without a test of their own, so a missing one must
    // be stopped here.
    if (!main_id || !f || !worker_id)
        return false;
    const int32_t stage = b.monument_site.stage;
    const int32_t flags = flags_of(main_id);
    const int32_t kind = kind_of(b);
    if (kind == SUN_KIND_TEMPLE) {
        // The temple is built through jobs that depend on worker type and stage, not through the
        // one-worker rule of the other parts.
        if ((f->type != FIG_CARPENTER && f->type != FIG_STONE_MASON) ||
            !sun_temple_job_open_for_type(f->type, stage))
            return false;
        if (bind) {
            int32_t x = 0, y = 0;
            sun_temple_access_tile(part_id, &x, &y);
            monument_job_send_worker(worker_id, x, y, b.grid_offset);
            f->roam_counter = 0;
            f->wait_ticks = 0;
        }
        return true;
    }
    if (kind == SUN_KIND_ALTAR) {
        if (stage == 0)
            return ground_work(part_id, worker_id, bind);
        return stage == 1 && (flags & SUN_FLAG_TEMPLE) && stone_work(part_id, worker_id, bind);
    }
    if (is_wall(kind)) {
        if (stage == 0)
            return ground_work(part_id, worker_id, bind);
        return stage == 1 && (flags & SUN_FLAG_ALTAR) && stone_work(part_id, worker_id, bind);
    }
    if (is_court(kind)) {
        if (stage == 0 && !(flags & SUN_FLAG_COURT_LEVELLED))
            return ground_work(part_id, worker_id, bind);
        // Paving is done by laborers, not masons, so it goes through ground_work a second time.
        return stage == 1 && (flags & SUN_FLAG_TEMPLE) && (flags & SUN_FLAG_COURT_LEVELLED) &&
               ground_work(part_id, worker_id, bind);
    }
    if (stage == 0)
        return ground_work(part_id, worker_id, bind);
    // The gateway needs three rounds of stone work, at stages 1, 2 and 3, and is finished at 4.
    return stage >= 1 && stage <= 3 && (flags & SUN_FLAG_WALLS) && (flags & SUN_FLAG_COURT_PAVED) &&
           stone_work(part_id, worker_id, bind);
}

int32_t sun_temple_find_with_work(int32_t worker_id)
{
    return monument_parts_find_with_work(BUILD_SUN_TEMPLE, sun_temple_part_find_work, worker_id);
}

void sun_temple_draw_scaffolds(int32_t building_id, int32_t x, int32_t y)
{
    const Building &b = building_get(building_id);
    if (b.type != BUILD_SUN_TEMPLE || b.sub_type != 0)
        return;
    // Scaffolds standing at each temple stage (0 and 12 on have none).
    static const int8_t count_by_stage[13] = {0, 1, 2, 3, 4, 4, 3, 3, 2, 2, 1, 1, 0};
    static const int16_t at[4][2] = {{60, -29}, {187, -29}, {82, -96}, {170, -100}};
    const int32_t stage = b.monument_site.stage;
    // Stages outside the table draw no scaffold, and no count exceeds the four positions in the
    // table above.
    const int32_t count = stage >= 0 && stage < 13 ? count_by_stage[stage] : 0;
    const int32_t group =
        sprite_group_first_image(monument_archive_place(b.monument_site.slot, MONUMENT_ARCHIVE_EXTRA).group);
    // Two scaffold pictures alternate: stage 6 has three scaffolds, drawn with group + 13, + 14
    // and + 13.
    for (int32_t i = 0; i < count; i++)
        image_draw(group + 13 + (i & 1), x + at[i][0], y + at[i][1]);
}
