// Road-junction venues: the fit and junction tests, the stage layout, the four builders, the pictures,
// the ghost and the removal that gives the road back.
#include "map/road_venue.h"

#include "cityview/city_view.h"
#include "cityview/construction_ghost_parts.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/building_setup.h"
#include "map/construction_drag.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "records/terrain_shape.h"
#include "sim/building_lifecycle.h"
#include "sim/flood.h"

#include <cstring>

// Fits entertainment venues onto an existing road junction, builds them, draws their ghost and
// removes them again. A builder clamps its square into the map, tests the ground, copies the roads
// into the shared road_map and picks stage spots from the cells left free. The parts are then
// created and linked, and road_venue_set_images fills the remaining tiles with paving or garden.
// Stage tiles must be laid before that fill, because it recognises them by their picture. The
// rubble flag below serves one removal: road_venue_remove reads it and resets it to 0 on either
// exit.
int32_t road_venue_rubble;

namespace
{

constexpr int32_t MAX_SQUARE = 5;
constexpr uint32_t VENUE_BLOCKING = 0xeeffd77f;
constexpr uint32_t VENUE_KEEP = 0x3052ec0;
// Equals VENUE_KEEP plus the single bit 0x4, so removal preserves one terrain bit that building
// clears.
constexpr uint32_t REMOVAL_KEEP = 0x3052ec4;

constexpr int32_t GROUP_JUGGLER_STAGE = 383;
constexpr int32_t GROUP_MUSICIAN_STAGE = 361;
constexpr int32_t GROUP_DANCER_STAGE = 317;
constexpr int32_t GROUP_GARDEN = 328;

constexpr uint16_t MASK_FITS = 0x1fe3;
constexpr uint16_t MASK_REFUSED = 0xf863;

// Road map of the square being worked on, [row][column]; stage cells chosen so far are marked too.
uint8_t road_map[MAX_SQUARE][MAX_SQUARE];

struct Cell {
    int8_t column;
    int8_t row;
};
// Cells of the square that may hold the junction, by size.
constexpr Cell junction_cells_2[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
// Middles of the four sides: a junction in a corner or in the centre does not carry a 3 x 3 venue.
constexpr Cell junction_cells_3[] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
constexpr Cell junction_cells_4[] = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3},
                                     {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 2}};
constexpr Cell junction_cells_5[] = {{2, 2}};

// Stage position scores by cell, row by row; the 2 x 2 and 5 x 5 squares score 0 everywhere.
constexpr uint8_t stage_scores_3[3][3] = {{0, 1, 0}, {1, 2, 1}, {0, 1, 0}};
// Lower is better when a stage is placed, so corners are preferred, then sides, then the middle.
constexpr uint8_t stage_scores_4[4][4] = {{0, 1, 1, 0}, {1, 2, 2, 1}, {1, 2, 2, 1}, {0, 1, 1, 0}};

int32_t paving_group(int32_t size)
{
    switch (size) {
    case 2:
        return 381;
    case 3:
        return 327;
    case 4:
        return 319;
    default:
        return 318;
    }
}

// The mask leaves 0, 2, 4 or 6, which turned_cell switches on and which, halved, indexes the
// musician picture table.
int32_t map_orientation()
{
    return map_view_record.orientation & 6;
}

bool tile_inside(int32_t x, int32_t y)
{
    return map_tile_in_rect(x, y);
}

// Two opposite corners are enough, since both the square and the map area are rectangles.
bool square_inside(int32_t x, int32_t y, int32_t s)
{
    return tile_inside(x, y) && tile_inside(x + s - 1, y + s - 1);
}

// A stage part that burnt before the main part stands as a ruin on its own tile already: that tile is no
// longer the venue's, and clearing it would leave the live ruin off the map.
bool holds_ruin(int32_t grid_offset)
{
    const Building &b = building_get(building_grid[grid_offset]);
    return b.state != BUILDING_STATE_FREE && b.type == BUILD_RUIN;
}

bool is_road(int32_t x, int32_t y)
{
    return tile_inside(x, y) && (terrain_grid[map_grid_offset(x, y)] & TERRAIN_ROAD);
}

int32_t stage_score(int32_t size, int32_t column, int32_t row)
{
    if (size == 3)
        return stage_scores_3[row][column];
    if (size == 4)
        return stage_scores_4[row][column];
    return 0;
}

// Runs the cheap bounds test first, then looks for one usable junction cell, then checks every
// tile of the square. A size of 0, which road_venue_size gives for a type that is no venue, is
// refused at once, so the cell lists below only see sizes 2 to 5.
bool fits_at(int32_t x, int32_t y, int32_t s)
{
    if (s < 2 || !square_inside(x, y, s))
        return false;
    const Cell *cells = junction_cells_2;
    int32_t count = 4;
    if (s == 3) {
        cells = junction_cells_3;
        count = 4;
    } else if (s == 4) {
        cells = junction_cells_4;
        count = static_cast<int32_t>(std::size(junction_cells_4));
    } else if (s == 5) {
        cells = junction_cells_5;
        count = 1;
    }
    bool junction = false;
    // One accepted cell is enough; the loop stops there and which cell it was is not passed on.
    for (int32_t k = 0; k < count && !junction; k++)
        junction = road_junction_at(x + cells[k].column, y + cells[k].row, x, y, s);
    if (!junction)
        return false;
    for (int32_t j = 0; j < s; j++) {
        for (int32_t i = 0; i < s; i++) {
            int32_t o = map_grid_offset(x + i, y + j);
            if (flood_tile_is_bank(o))
                return false;
            // A road tile passes whatever other blocking bits it has, because the venue is meant
            // to stand on its junction. A tile without road must have none of them.
            if ((terrain_grid[o] & VENUE_BLOCKING) && !(terrain_grid[o] & TERRAIN_ROAD))
                return false;
            if (building_grid[o] != 0)
                return false;
        }
    }
    return true;
}

// The square's origin for a builder: the end tile, clamped so that the square lies in the map.
void clamp_origin(int32_t &x, int32_t &y, int32_t s)
{
    const MapViewRecord &v = map_view_record;
    // The upper limit goes first and 0 last, so a map narrower than the square still ends at 0
    // instead of a negative origin. With a width of 60 and a size of 4, x = 58 becomes 56.
    if (x > v.map_width - s)
        x = v.map_width - s;
    if (y > v.map_height - s)
        y = v.map_height - s;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
}

// Restores the grids of the drag before a venue is written, so that nothing of the preview remains.
void restore_drag_grids()
{
    undo_restore_terrain_and_canals();
    undo_restore_bitfields_and_edges();
}

// A building of the venue whose square starts at `origin` (grid offset): every part holds the origin.
int32_t create_part(int32_t type, int32_t x, int32_t y, int32_t origin)
{
    int32_t id = building_create(current_city_index, type, x, y, 1, 0);
    // Only a created building is handed to the undo. Callers get the id back unchanged and must
    // test it for being positive themselves.
    if (id > 0) {
        construction_undo_remember(id);
        building_get(id).venue_links[VENUE_LINK_ORIGIN] = origin;
    }
    return id;
}

// Links both directions at once, so next_part and prev_part agree. If either id is not positive
// nothing is written, and a part that could not be created leaves no dangling link.
void chain(int32_t previous, int32_t next)
{
    if (previous <= 0 || next <= 0)
        return;
    building_get(previous).next_part = static_cast<int16_t>(next);
    building_get(next).prev_part = static_cast<int16_t>(previous);
}

// Meant for the main part alone. The other parts get just the origin from create_part, so the axis
// has to be read through the main part, and VENUE_LINK_SET marks the one building from which
// road_venue_images_refresh_all repaints the square.
void hold_venue(int32_t id, int32_t origin, int32_t axis)
{
    Building &b = building_get(id);
    b.venue_links[VENUE_LINK_ORIGIN] = origin;
    b.venue_links[VENUE_LINK_AXIS] = axis;
    b.venue_links[VENUE_LINK_SET] = 1;
}

// Stage positions of a venue as the builders and the ghost choose them.
struct StageLayout {
    bool fits;
    int32_t dancer_x, dancer_y;
    // Top left tile of the musician pair. An axis of 1 puts the second musician at x + 1, 0 puts
    // it at y + 1, and -1 means that no place was found.
    int32_t musician_x, musician_y, axis;
    int32_t juggler_x, juggler_y;
};

// Places the largest stage first: the 2 x 2 dancer stage, then the musician pair, then the single
// juggler tile. Each success marks its cells in road_map, so later stages cannot overlap it, and a
// small stage cannot use up room a larger one needs. The first failure ends the search; a festival
// has no stages and always fits here.
StageLayout plan_stages(int32_t type, int32_t x, int32_t y)
{
    StageLayout layout{};
    road_venue_mark_roads(x, y, type);
    layout.fits = true;
    if (type == BUILD_DANCER &&
        road_venue_stage_place(x, y, &layout.dancer_x, &layout.dancer_y, type, VENUE_STAGE_DANCER) < 0)
        layout.fits = false;
    if (layout.fits && (type == BUILD_DANCER || type == BUILD_MUSICIAN)) {
        layout.axis =
            road_venue_stage_place(x, y, &layout.musician_x, &layout.musician_y, type, VENUE_STAGE_MUSICIAN);
        if (layout.axis < 0)
            layout.fits = false;
    }
    if (layout.fits && type != BUILD_FESTIVAL &&
        road_venue_stage_place(x, y, &layout.juggler_x, &layout.juggler_y, type, VENUE_STAGE_JUGGLER) < 0)
        layout.fits = false;
    return layout;
}

// The opening of every builder: the square's origin at the end tile, clamped into the map, the fit test
// and the stage layout; false when the venue does not fit there.
bool begin_build(int32_t type, int32_t &x, int32_t &y, StageLayout &layout)
{
    int32_t s = road_venue_size(type);
    // x and y are references, so the builder continues with the clamped origin, not with the tile
    // it was given.
    clamp_origin(x, y, s);
    if (!fits_at(x, y, s))
        return false;
    layout = plan_stages(type, x, y);
    return layout.fits;
}

// Place mode starts from the grids of the drag's start and counts the venue once.
void start_placing()
{
    // Must come before any part is created: restoring afterwards would overwrite the terrain the
    // new venue has just written.
    restore_drag_grids();
    construction_tiles_placed = 1;
}

// Expects both ids to belong to the same pair, with x and y the tile of the first. The axis
// chooses both the neighbour tile and the pictures, so it must be the one the layout was planned
// with.
void place_musician_pair(int32_t first, int32_t second, int32_t x, int32_t y, int32_t axis)
{
    int32_t first_image = 0;
    int32_t second_image = 0;
    road_venue_stage_images(axis, &first_image, &second_image);
    map_building_tiles_add(first, x, y, 1, 1, first_image, TERRAIN_BUILDING);
    if (axis == 1)
        map_building_tiles_add(second, x + 1, y, 1, 1, second_image, TERRAIN_BUILDING);
    else
        map_building_tiles_add(second, x, y + 1, 1, 1, second_image, TERRAIN_BUILDING);
}

// Tells a stage tile from the rest of the square by its picture: one juggler image, four musician
// images or one dancer image. road_venue_set_images relies on this to leave finished stages alone.
bool shows_stage_picture(int32_t image)
{
    auto in_group = [image](int32_t group, int32_t count) {
        int32_t first = sprite_group_first_image(group);
        return image >= first && image < first + count;
    };
    return in_group(GROUP_JUGGLER_STAGE, 1) || in_group(GROUP_MUSICIAN_STAGE, 4) ||
           in_group(GROUP_DANCER_STAGE, 1);
}

// Cell index of tile (column i, row j) of an s x s square turned by the map orientation.
int32_t turned_cell(int32_t i, int32_t j, int32_t s)
{
    // The paving pictures are stored row by row for the unturned view, so a turned map needs
    // another index for the same tile. For s = 3, tile (0, 0) is cell 0 at orientation 0, 6 at
    // orientation 2, 8 at 4 and 2 at 6.
    switch (map_orientation()) {
    case 2:
        return (s - 1 - i) * s + j;
    case 4:
        return (s - 1 - j) * s + (s - 1 - i);
    case 6:
        return i * s + (s - 1 - j);
    default:
        return j * s + i;
    }
}

} // namespace

int32_t road_venue_size(int32_t type)
{
    switch (type) {
    case BUILD_JUGGLER:
        return 2;
    case BUILD_MUSICIAN:
        return 3;
    case BUILD_DANCER:
        return 4;
    case BUILD_FESTIVAL:
        return 5;
    default:
        return 0;
    }
}

bool road_venue_fits(int32_t type)
{
    return fits_at(construction_tile.x, construction_tile.y, road_venue_size(type));
}

// Follows the road from (x, y) in four directions. An arm is open when it reaches the square's
// edge without a gap, or, if the tile already lies on that edge, when the neighbour outside is
// road. Take size 3 and the top middle cell: the distances are 0 up, 1 right, 2 down and 1 left.
// Roads to the right, down and left give three open arms, all inside, with the closed one at
// distance 0, so the T junction is accepted.
bool road_junction_at(int32_t x, int32_t y, int32_t square_x, int32_t square_y, int32_t size)
{
    if (!is_road(x, y))
        return false;
    // Up, right, down, left: the step and the distance to the square's edge.
    const int32_t dx[4] = {0, 1, 0, -1};
    const int32_t dy[4] = {-1, 0, 1, 0};
    const int32_t distance[4] = {y - square_y, square_x + size - 1 - x, square_y + size - 1 - y,
                                 x - square_x};
    int32_t open = 0;
    int32_t open_inside = 0;
    int32_t closed_distance = -1;
    for (int32_t d = 0; d < 4; d++) {
        bool is_open = is_road(x + dx[d], y + dy[d]);
        // The first tile was tested above, so this starts at 2 and does not run at all for
        // distances 0 and 1.
        for (int32_t step = 2; is_open && step <= distance[d]; step++)
            is_open = is_road(x + dx[d] * step, y + dy[d] * step);
        if (is_open) {
            open++;
            if (distance[d] != 0)
                open_inside++;
        } else {
            // Holds the last closed direction only. That is sufficient, since the value decides
            // the result just where exactly one arm is closed.
            closed_distance = distance[d];
        }
    }
    // In a 2 x 2 square each cell has two arms inside and two leading out. Both inner arms must be
    // open, plus at least one outer arm.
    if (size == 2 && open >= 3 && open_inside >= 2 && (closed_distance == 0 || open == 4))
        return true;
    // A full crossing, with at most one of its arms leaving the square directly from this tile.
    if (open >= 4 && open_inside >= 3)
        return true;
    // A T junction counts only when its missing arm points out of the square, so it has to lie
    // against the edge. Size 5 needs the full crossing at its centre.
    return size != 5 && open == 3 && open_inside == 3 && closed_distance == 0;
}

void road_venue_mark_roads(int32_t x, int32_t y, int32_t type)
{
    // Clears the whole array, not just the s x s part, so that marks from an earlier, larger venue
    // or from stages chosen before do not linger.
    std::memset(road_map, 0, sizeof road_map);
    int32_t s = road_venue_size(type);
    for (int32_t j = 0; j < s; j++)
        for (int32_t i = 0; i < s; i++)
            road_map[j][i] = is_road(x + i, y + j) ? 1 : 0;
}

// Needs road_map filled by road_venue_mark_roads for the same origin and type. Returns the axis of
// the block it placed, or -1 with the outputs untouched. Example for a musician venue with road
// along row 0 and down column 1: the upright pair takes column 0, rows 1 and 2, with score 1. The
// juggler then finds score 1 at column 2, row 1 and score 0 at column 2, row 2, and takes the
// latter.
int32_t road_venue_stage_place(int32_t x, int32_t y, int32_t *out_x, int32_t *out_y, int32_t venue_type,
                               int32_t stage_kind)
{
    int32_t s = road_venue_size(venue_type);
    struct Block {
        int32_t w, h, axis;
    };
    Block blocks[2] = {{1, 1, 0}, {0, 0, 0}};
    int32_t block_count = 1;
    if (stage_kind == VENUE_STAGE_MUSICIAN) {
        // The upright pair is tried over the whole square first; the flat pair is considered only
        // when no upright place exists, even if it would score better.
        blocks[0] = {1, 2, 0};
        blocks[1] = {2, 1, 1};
        block_count = 2;
    } else if (stage_kind == VENUE_STAGE_DANCER) {
        blocks[0] = {2, 2, 0};
    }
    for (int32_t k = 0; k < block_count; k++) {
        const Block &block = blocks[k];
        int32_t best_score = 1000;
        int32_t best_i = -1;
        int32_t best_j = -1;
        for (int32_t j = 0; j + block.h <= s; j++) {
            for (int32_t i = 0; i + block.w <= s; i++) {
                bool free = true;
                for (int32_t bj = 0; bj < block.h && free; bj++)
                    for (int32_t bi = 0; bi < block.w && free; bi++)
                        free = road_map[j + bj][i + bi] == 0;
                // Only the block's top left cell is scored. The strict comparison keeps the first
                // of equal places in row order, so the ghost and the builder arrive at the same
                // layout from the same roads.
                if (free && stage_score(s, i, j) < best_score) {
                    best_score = stage_score(s, i, j);
                    best_i = i;
                    best_j = j;
                }
            }
        }
        if (best_i < 0)
            continue;
        // Reserves the cells for the stages still to come by making them look like road.
        for (int32_t bj = 0; bj < block.h; bj++)
            for (int32_t bi = 0; bi < block.w; bi++)
                road_map[best_j + bj][best_i + bi] = 1;
        *out_x = x + best_i;
        *out_y = y + best_j;
        return block.axis;
    }
    return -1;
}

int32_t road_venue_build_juggler(int32_t count_only, int32_t, int32_t, int32_t x1, int32_t y1)
{
    int32_t x = x1;
    int32_t y = y1;
    StageLayout layout{};
    if (!begin_build(BUILD_JUGGLER, x, y, layout))
        return 0;
    // Counting ends before start_placing, so it changes road_map but neither the map grids nor any
    // building.
    if (count_only)
        return 1;
    start_placing();
    int32_t id = create_part(BUILD_JUGGLER, layout.juggler_x, layout.juggler_y, map_grid_offset(x, y));
    if (id <= 0)
        return 0;
    hold_venue(id, map_grid_offset(x, y), 0);
    map_building_tiles_add(id, layout.juggler_x, layout.juggler_y, 1, 1,
                           sprite_group_first_image(GROUP_JUGGLER_STAGE), TERRAIN_BUILDING);
    // Comes after the stage tile is laid; the fill then skips that tile and covers the other
    // three.
    road_venue_set_images(map_grid_offset(x, y), BUILD_JUGGLER, id);
    return 1;
}

int32_t road_venue_build_musician(int32_t count_only, int32_t, int32_t, int32_t x1, int32_t y1)
{
    int32_t x = x1;
    int32_t y = y1;
    StageLayout layout{};
    if (!begin_build(BUILD_MUSICIAN, x, y, layout))
        return 0;
    if (count_only)
        return 1;
    start_placing();
    int32_t main = create_part(BUILD_MUSICIAN, layout.musician_x, layout.musician_y, map_grid_offset(x, y));
    if (main <= 0)
        return 0;
    hold_venue(main, map_grid_offset(x, y), layout.axis);
    // The second musician stands beside the first along x for axis 1 and along y otherwise, the
    // same rule place_musician_pair uses for the tiles.
    int32_t second = create_part(BUILD_MUSICIAN, layout.musician_x + (layout.axis == 1 ? 1 : 0),
                                 layout.musician_y + (layout.axis == 1 ? 0 : 1), map_grid_offset(x, y));
    int32_t third = create_part(BUILD_JUGGLER, layout.juggler_x, layout.juggler_y, map_grid_offset(x, y));
    // The order is first musician, second musician, juggler. road_venue_restore_parts walks
    // next_part in this order, so it must not change on its own.
    chain(main, second);
    chain(second, third);
    place_musician_pair(main, second, layout.musician_x, layout.musician_y, layout.axis);
    if (third > 0)
        map_building_tiles_add(third, layout.juggler_x, layout.juggler_y, 1, 1,
                               sprite_group_first_image(GROUP_JUGGLER_STAGE), TERRAIN_BUILDING);
    // The remaining tiles, roads included, get the main part's id, while stage tiles keep the id
    // of the part standing on them.
    road_venue_set_images(map_grid_offset(x, y), BUILD_MUSICIAN, main);
    return 1;
}

int32_t road_venue_build_dancer(int32_t count_only, int32_t, int32_t, int32_t x1, int32_t y1)
{
    int32_t x = x1;
    int32_t y = y1;
    StageLayout layout{};
    if (!begin_build(BUILD_DANCER, x, y, layout))
        return 0;
    if (count_only)
        return 1;
    start_placing();
    int32_t main = create_part(BUILD_DANCER, layout.dancer_x, layout.dancer_y, map_grid_offset(x, y));
    if (main <= 0)
        return 0;
    // The axis stored with the dancer is that of the musician pair; the 2 x 2 dancer stage has no
    // direction of its own.
    hold_venue(main, map_grid_offset(x, y), layout.axis);
    map_building_tiles_add(main, layout.dancer_x, layout.dancer_y, 2, 2,
                           sprite_group_first_image(GROUP_DANCER_STAGE), TERRAIN_BUILDING);
    int32_t juggler = create_part(BUILD_JUGGLER, layout.juggler_x, layout.juggler_y, map_grid_offset(x, y));
    if (juggler > 0)
        map_building_tiles_add(juggler, layout.juggler_x, layout.juggler_y, 1, 1,
                               sprite_group_first_image(GROUP_JUGGLER_STAGE), TERRAIN_BUILDING);
    int32_t first = create_part(BUILD_MUSICIAN, layout.musician_x, layout.musician_y, map_grid_offset(x, y));
    int32_t second = create_part(BUILD_MUSICIAN, layout.musician_x + (layout.axis == 1 ? 1 : 0),
                                 layout.musician_y + (layout.axis == 1 ? 0 : 1), map_grid_offset(x, y));
    // Here the juggler sits between the dancer and the musicians. The pair must stay adjacent in
    // the chain, first before second, because road_venue_restore_parts recognises it by two
    // musicians in a row.
    chain(main, juggler);
    chain(juggler, first);
    chain(first, second);
    if (first > 0 && second > 0)
        place_musician_pair(first, second, layout.musician_x, layout.musician_y, layout.axis);
    road_venue_set_images(map_grid_offset(x, y), BUILD_DANCER, main);
    return 1;
}

int32_t road_venue_build_festival(int32_t count_only, int32_t, int32_t, int32_t x1, int32_t y1)
{
    CityRecord &city = city_current();
    // A city holds one square at a time: while both coordinates differ from -1, placing and
    // counting are both refused.
    if (city.festival_square_x != -1 && city.festival_square_y != -1)
        return 0;
    int32_t x = x1;
    int32_t y = y1;
    clamp_origin(x, y, 5);
    if (!fits_at(x, y, 5))
        return 0;
    if (count_only)
        return 1;
    start_placing();
    road_venue_mark_roads(x, y, BUILD_FESTIVAL);
    int32_t id = create_part(BUILD_FESTIVAL, x, y, map_grid_offset(x, y));
    if (id <= 0)
        return 0;
    // Recorded only once the building exists, so a failed creation does not block a later attempt.
    city.festival_square_x = x;
    city.festival_square_y = y;
    hold_venue(id, map_grid_offset(x, y), 0);
    road_venue_set_images(map_grid_offset(x, y), BUILD_FESTIVAL, id);
    city.has_festival_square = 1;
    return 1;
}

void road_venue_stage_images(int32_t axis, int32_t *first, int32_t *second)
{
    int32_t b = sprite_group_first_image(GROUP_MUSICIAN_STAGE);
    // (first, second) offsets by map orientation / 2, then by axis flag.
    static constexpr int8_t offsets[4][2][2] = {
        {{1, 0}, {2, 3}},
        {{2, 3}, {0, 1}},
        {{0, 1}, {3, 2}},
        {{3, 2}, {1, 0}},
    };
    // Any axis but 1 selects the first pair, so the -1 of a failed plan still gives a valid index.
    // For orientation 2 and axis 1 the offsets are 0 and 1.
    const int8_t *pair = offsets[map_orientation() / 2][axis == 1 ? 1 : 0];
    *first = b + pair[0];
    *second = b + pair[1];
}

// Gives every tile of the square that shows no stage picture to building_id and chooses its
// picture. It can be run again on a standing venue, as the refresh does. An unknown type, an
// offset outside the grid or a square reaching over the map edge leaves everything unchanged.
void road_venue_set_images(int32_t origin_grid_offset, int32_t type, int32_t building_id)
{
    int32_t s = road_venue_size(type);
    if (s == 0 || origin_grid_offset < 0 || origin_grid_offset >= MAP_GRID_CELLS)
        return;
    // Grid offsets count from the whole grid, so the map's first tile is subtracted before
    // splitting into column and row: a remainder of 2 * MAP_GRID_SIZE + 3 is tile (3, 2).
    int32_t origin = origin_grid_offset - map_view_record.map_first_tile;
    int32_t x0 = origin % MAP_GRID_SIZE;
    int32_t y0 = origin / MAP_GRID_SIZE;
    if (origin < 0 || !square_inside(x0, y0, s))
        return;
    int32_t paving = sprite_group_first_image(paving_group(s));
    for (int32_t j = 0; j < s; j++) {
        for (int32_t i = 0; i < s; i++) {
            int32_t o = map_grid_offset(x0 + i, y0 + j);
            // A stage keeps both its picture and its own part's id. A festival has no stages, so
            // all of its 25 tiles are written.
            if (type != BUILD_FESTIVAL && building_grid[o] != 0 && shows_stage_picture(image_grid[o]))
                continue;
            building_grid[o] = static_cast<int16_t>(building_id);
            terrain_set(o, (terrain_grid[o] & VENUE_KEEP) | TERRAIN_BUILDING);
            bitfields_grid[o] &= 0x60;
            if ((terrain_grid[o] & TERRAIN_ROAD) || type == BUILD_FESTIVAL) {
                image_grid[o] = paving + turned_cell(i, j, s);
                // Paved tiles stay passable as road in the land routing, although they now also
                // count as building.
                land_routing_grid[o] = LAND_ROUTE_ROAD;
            } else {
                terrain_grid[o] |= TERRAIN_BUILDING | TERRAIN_PARK;
                // The tile's stored random value picks one of four garden pictures, so repainting
                // gives the same one again.
                image_grid[o] = sprite_group_first_image(GROUP_GARDEN) + (random_grid[o] & 3);
            }
            edge_grid[o] |= 0x40;
        }
    }
}

// Lays the stage tiles again from the links. It acts only when called for the first musician of a
// pair: the second one is not followed by another musician and returns here without effect.
void road_venue_restore_parts(int32_t building_id, int32_t, int32_t)
{
    const Building &first = building_get(building_id);
    int32_t second = first.next_part;
    if (first.type != BUILD_MUSICIAN || building_get(second).type != BUILD_MUSICIAN)
        return;
    int32_t main = building_main_part(building_id);
    // Within a dancer venue this building is not the main part, and only the main part knows the
    // axis.
    int32_t axis = building_get(main).venue_links[VENUE_LINK_AXIS];
    place_musician_pair(building_id, second, first.x, first.y, axis);
    int32_t third = building_get(second).next_part;
    // True just for a musician venue, where the pair leads the chain and the juggler follows it.
    // In a dancer venue the juggler comes before the pair and is not touched here.
    if (main == building_id && building_get(third).type == BUILD_JUGGLER)
        map_building_tiles_add(third, building_get(third).x, building_get(third).y, 1, 1,
                               sprite_group_first_image(GROUP_JUGGLER_STAGE), TERRAIN_BUILDING);
}

void road_venue_remove(int32_t building_id)
{
    const Building &b = building_get(building_id);
    int32_t type = b.type;
    int32_t s = road_venue_size(type);
    if (type == BUILD_FESTIVAL)
        city_record_get(b.owner).has_festival_square = 0;
    int32_t origin = b.venue_links[VENUE_LINK_ORIGIN] - map_view_record.map_first_tile;
    // A negative origin would give a meaningless remainder, so -1 is used to make the bounds test
    // below fail.
    int32_t x0 = origin >= 0 ? origin % MAP_GRID_SIZE : -1;
    int32_t y0 = origin >= 0 ? origin / MAP_GRID_SIZE : -1;
    if (s == 0 || !square_inside(x0, y0, s)) {
        road_venue_rubble = 0;
        return;
    }
    // Remembered for the second pass, so that both passes skip the same tiles even though the
    // first one clears building_grid.
    bool ruin[MAX_SQUARE][MAX_SQUARE] = {};
    for (int32_t j = 0; j < s; j++) {
        for (int32_t i = 0; i < s; i++) {
            int32_t o = map_grid_offset(x0 + i, y0 + j);
            ruin[j][i] = holds_ruin(o);
            if (ruin[j][i])
                continue;
            bridge_grid[o] = 0;
            canal_water_grid[o] = 0;
            bitfields_grid[o] &= 0xe0;
            edge_grid[o] = static_cast<uint8_t>((edge_grid[o] & 0xc0) | 0x40);
            building_grid[o] = 0;
            damage_grid[o] = 0;
            image_grid[o] = 0;
            // Strips the building and garden bits outside the mask; the road test in the second
            // pass reads what is left.
            terrain_set(o, terrain_grid[o] & REMOVAL_KEEP);
            rubble_type_grid[o] = static_cast<uint8_t>(type);
        }
    }
    // Roads and rubble are set only after the whole square has been cleared, so no tile is rebuilt
    // while a neighbour still belongs to the venue.
    for (int32_t j = 0; j < s; j++) {
        for (int32_t i = 0; i < s; i++) {
            int32_t o = map_grid_offset(x0 + i, y0 + j);
            if (ruin[j][i])
                continue;
            if (terrain_grid[o] & TERRAIN_ROAD)
                map_tile_set_road(x0 + i, y0 + j, 1);
            else if (road_venue_rubble)
                map_tile_set_rubble(x0 + i, y0 + j);
        }
    }
    int32_t x1 = x0 + s - 1;
    int32_t y1 = y0 + s - 1;
    map_tiles_update_region_ground(x0, y0, x1, y1, 0, 1);
    // The second ground pass reaches five tiles beyond the square on each side, so the
    // surroundings are updated along with it.
    map_tiles_update_region_ground(x0 - 5, y0 - 5, x1 + 5, y1 + 5, 1, 1);
    map_tiles_update_region_meadow(x0, y0, x1, y1);
    map_tiles_update_region_floodplain(x0, y0, x1, y1);
    map_tiles_update_region_water(x0, y0, x1, y1, 0);
    map_tiles_update_region_reeds(x0, y0, x1, y1);
    map_tiles_update_region_rubble(x0, y0, x1, y1);
    map_tiles_update_plaza(x0, y0, x1, y1, 1);
    // Comes last because it has to see the final terrain of the roads, rubble and ground restored
    // above.
    map_routing_update_land(x0, y0, x1, y1, 1);
    road_venue_rubble = 0;
}

// Draws the venue at the pointed tile and returns 0 when it can be built there, 1 when not. Unlike
// the builders it does not clamp, so a square hanging over the map edge is shown as refused, with
// its outside tiles left out. It plans the stages with the same plan_stages, which keeps the ghost
// and the built venue alike.
int32_t road_venue_ghost_draw(int32_t type)
{
    int32_t s = road_venue_size(type);
    int32_t x = construction_tile.x;
    int32_t y = construction_tile.y;
    bool fits = fits_at(x, y, s);
    StageLayout layout{};
    if (fits) {
        layout = plan_stages(type, x, y);
        fits = layout.fits;
    }
    draw_state.colour_mask = fits ? MASK_FITS : MASK_REFUSED;
    preview_footprint_ok = fits ? 1 : 0;
    int32_t musician_first = 0;
    int32_t musician_second = 0;
    road_venue_stage_images(layout.axis, &musician_first, &musician_second);
    int32_t paving = sprite_group_first_image(paving_group(s));
    for (int32_t j = 0; j < s; j++) {
        for (int32_t i = 0; i < s; i++) {
            int32_t tx = x + i;
            int32_t ty = y + j;
            if (!tile_inside(tx, ty))
                continue;
            int32_t sx = 0;
            int32_t sy = 0;
            city_view_tile_to_screen(tx, ty, &sx, &sy);
            if (!fits) {
                // The flat tile shape only: the pictures standing on the tile are left as they are.
                ghost_mask_tile(sx, sy, true);
                continue;
            }
            // Paving is the default for the whole square; the cases below replace it where a stage
            // will stand.
            int32_t image = paving + turned_cell(i, j, s);
            if (type != BUILD_FESTIVAL && tx == layout.juggler_x && ty == layout.juggler_y) {
                image = sprite_group_first_image(GROUP_JUGGLER_STAGE);
            } else if ((type == BUILD_MUSICIAN || type == BUILD_DANCER) && tx == layout.musician_x &&
                       ty == layout.musician_y) {
                image = musician_first;
            } else if ((type == BUILD_MUSICIAN || type == BUILD_DANCER) &&
                       tx == layout.musician_x + (layout.axis == 1 ? 1 : 0) &&
                       ty == layout.musician_y + (layout.axis == 1 ? 0 : 1)) {
                image = musician_second;
            } else if (type == BUILD_DANCER && tx >= layout.dancer_x && tx <= layout.dancer_x + 1 &&
                       ty >= layout.dancer_y && ty <= layout.dancer_y + 1) {
                // The dancer stage is one picture over four tiles, so it is drawn once, at its
                // origin tile, and the other three are skipped.
                if (tx != layout.dancer_x || ty != layout.dancer_y)
                    continue;
                // The tile the picture is anchored to changes with the view. A stage at (10, 20)
                // is drawn from (11, 20) at orientation 2, (11, 21) at 4 and (10, 21) at 6.
                int32_t draw_x = layout.dancer_x + (map_orientation() == 2 || map_orientation() == 4 ? 1 : 0);
                int32_t draw_y = layout.dancer_y + (map_orientation() == 4 || map_orientation() == 6 ? 1 : 0);
                city_view_tile_to_screen(draw_x, draw_y, &sx, &sy);
                image = sprite_group_first_image(GROUP_DANCER_STAGE);
            }
            image_draw(image, sx, sy);
            image_draw_top(image, sx, sy);
        }
    }
    // The mask is shared drawing state and has to be reset, or later drawing would be tinted too.
    draw_state.colour_mask = 0;
    preview_footprint_ok = fits ? 1 : 0;
    return fits ? 0 : 1;
}

// Repaints the squares of all standing venues, since paving pictures depend on the map
// orientation. Stage tiles are skipped by road_venue_set_images and keep the picture they have.
void road_venue_images_refresh_all()
{
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || road_venue_size(b.type) == 0)
            continue;
        // Every part carries the origin, but only the main part may repaint; otherwise the shared
        // tiles would end up with the id of a secondary part.
        if (building_main_part(id) == id && b.venue_links[VENUE_LINK_SET] != 0)
            road_venue_set_images(b.venue_links[VENUE_LINK_ORIGIN], b.type, id);
    }
}
