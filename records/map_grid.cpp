// The 228 x 228 per-tile grids, the map rectangle and its diamond and the row spans.
#include "records/map_grid.h"

#include "core/log.h"
#include "core/random.h"
#include "records/terrain_shape.h"

#include <iterator>

// Holds the map's per-tile arrays and works out which cells of the square grid belong to the
// playable diamond. map_compute_bounds turns the width and height in map_view_record into margins,
// centre and row spans. It has to run after a size change and before the playable tests,
// map_mark_offmap or map_images_fill_playable, which rely on those results. Grid coordinates count
// from the corner of the 228 x 228 square, map coordinates from the corner of the centred map
// rectangle.
uint32_t terrain_grid[MAP_GRID_CELLS];
uint32_t terrain_shape_revision;
int32_t image_grid[MAP_GRID_CELLS];
int16_t building_grid[MAP_GRID_CELLS];
int16_t figure_grid[MAP_GRID_CELLS];
int16_t damage_grid[MAP_GRID_CELLS];
uint8_t edge_grid[MAP_GRID_CELLS];
uint8_t bitfields_grid[MAP_GRID_CELLS];
uint8_t random_grid[MAP_GRID_CELLS];
int8_t desirability_grid[MAP_GRID_CELLS];
uint8_t height_grid[MAP_GRID_CELLS];
uint8_t fertility_grid[MAP_GRID_CELLS];
uint8_t canal_water_grid[MAP_GRID_CELLS];
uint8_t bridge_grid[MAP_GRID_CELLS];
uint8_t rubble_type_grid[MAP_GRID_CELLS];
uint8_t road_network_grid[MAP_GRID_CELLS];
uint8_t road_network_pass_grid[MAP_GRID_CELLS];
uint8_t formation_weight_grid[MAP_GRID_CELLS];
uint8_t vegetation_growth_grid[MAP_GRID_CELLS];
uint8_t groundwater_grid[MAP_GRID_CELLS];
uint32_t service_visit_grid[MAP_GRID_CELLS];
uint8_t land_routing_grid[MAP_GRID_CELLS];
uint8_t noncitizen_routing_grid[MAP_GRID_CELLS];
uint8_t water_routing_grid[MAP_GRID_CELLS];
uint8_t wall_routing_grid[MAP_GRID_CELLS];
int32_t route_distance_grid[MAP_GRID_CELLS];

// clang-format off
const MapGridLayer map_grid_layers[MAP_GRID_LAYER_COUNT] = {
    // name                      cells                     width game map
    {"terrain_grid",             terrain_grid,             4,    1,   1},
    {"image_grid",               image_grid,               4,    1,   1},
    {"building_grid",            building_grid,            2,    1,   0},
    {"figure_grid",              figure_grid,              2,    1,   0},
    {"damage_grid",              damage_grid,              2,    1,   0},
    {"edge_grid",                edge_grid,                1,    1,   1},
    {"bitfields_grid",           bitfields_grid,           1,    1,   1},
    {"random_grid",              random_grid,              1,    1,   1},
    {"desirability_grid",        desirability_grid,        1,    1,   0},
    {"height_grid",              height_grid,              1,    1,   1},
    {"fertility_grid",           fertility_grid,           1,    1,   1},
    {"canal_water_grid",         canal_water_grid,         1,    1,   0},
    {"bridge_grid",              bridge_grid,              1,    1,   0},
    {"rubble_type_grid",         rubble_type_grid,         1,    1,   0},
    {"road_network_grid",        road_network_grid,        1,    0,   0},
    {"road_network_pass_grid",   road_network_pass_grid,   1,    0,   0},
    {"formation_weight_grid",    formation_weight_grid,    1,    0,   0},
    {"vegetation_growth_grid",   vegetation_growth_grid,   1,    1,   1},
    {"groundwater_grid",         groundwater_grid,         1,    1,   1},
    {"service_visit_grid",       service_visit_grid,       4,    1,   0},
    {"land_routing_grid",        land_routing_grid,        1,    0,   0},
    {"noncitizen_routing_grid",  noncitizen_routing_grid,  1,    0,   0},
    {"water_routing_grid",       water_routing_grid,       1,    0,   0},
    {"wall_routing_grid",        wall_routing_grid,        1,    0,   0},
    {"route_distance_grid",      route_distance_grid,      4,    0,   0},
};

// Columns three and four follow from the size and equal what map_compute_bounds derives. For 56 x
// 56 the margin is (228 - 56) / 2 = 86, the first tile 228 * 86 + 86 = 19694 and the row skip 228
// - 56 = 172.
const MapSizeClass map_size_classes[MAP_SIZE_CLASS_COUNT] = {
    {56,  56,  19694, 172},
    {84,  84,  16488, 144},
    {112, 112, 13282, 116},
    {140, 140, 10076, 88},
    {170, 170, 6641,  58},
    {226, 226, 229,   2},
};
// clang-format on
static_assert(std::size(map_grid_layers) == MAP_GRID_LAYER_COUNT);

// The three row tables are indexed by map row, counted from map_start_y. first_x and end_x are map
// columns with the end exclusive, whereas first_offset is an offset into the full grid.
int32_t map_row_first_x[MAP_GRID_SIZE];
int32_t map_row_end_x[MAP_GRID_SIZE];
int32_t map_row_first_offset[MAP_GRID_SIZE];
// Ring r sits at index r - 1 and uses only its first 8 * r entries; the build leaves the rest of a
// shorter row untouched.
RingDelta square_rings[SQUARE_RING_MAX][8 * SQUARE_RING_MAX];
int32_t map_current_tile;
SearchResultTile search_result_tile;

namespace
{
// The margins, edges and centre of a map of the record's width and height, centred in the square.
void bounds_from_size(MapViewRecord &v)
{
    // End coordinates are inclusive. Size 226 gives start 1, end 226 and centre 227 / 2 = 113,
    // rounded down, so an even map has its true middle between 113 and 114.
    v.map_start_x = (MAP_GRID_SIZE - v.map_width) / 2;
    v.map_start_y = (MAP_GRID_SIZE - v.map_height) / 2;
    v.map_end_x = v.map_start_x + v.map_width - 1;
    v.map_end_y = v.map_start_y + v.map_height - 1;
    v.map_centre_x = (v.map_end_x + v.map_start_x) / 2;
    v.map_centre_y = (v.map_end_y + v.map_start_y) / 2;
}

bool inside_diamond(const MapViewRecord &v, int32_t gx, int32_t gy)
{
    if (gx < 0 || gx >= MAP_GRID_SIZE || gy < 0 || gy >= MAP_GRID_SIZE)
        return false;
    // The centre picks a quadrant, and only that quadrant's diagonal edge is tested. On a 226 map
    // the upper left needs gx + gy >= 114, so row 1 starts at gx 113.
    if (gx <= v.map_centre_x) {
        if (gy <= v.map_centre_y)
            return gx + gy >= v.map_start_x + v.map_centre_y;
        return gx - gy >= v.map_centre_x - v.map_end_y;
    }
    if (gy <= v.map_centre_y)
        return gx - gy <= v.map_end_x - v.map_centre_y;
    // The extra 1 makes up for the rounded-down centre. On a 226 map the limit is 340, which keeps
    // gx 226 in row 114 and gives the lower half the same widths as the upper.
    return gx + gy <= v.map_end_x + v.map_centre_y + 1;
}
} // namespace

bool map_compute_bounds()
{
    MapViewRecord &v = map_view_record;
    bool ok = true;
    // One bad dimension replaces both, and this is the only case that makes the function return
    // false.
    if (v.map_width < 1 || v.map_width > MAP_MAX_SIZE || v.map_height < 1 || v.map_height > MAP_MAX_SIZE) {
        log_writef("ERR:map size %d x %d outside 1..226, using 226 x 226", v.map_width, v.map_height);
        v.map_width = MAP_MAX_SIZE;
        v.map_height = MAP_MAX_SIZE;
        ok = false;
    }
    bounds_from_size(v);
    // The start offset and row skip follow from the margins; a file that disagrees would put tile
    // coordinates outside the square, so the derived values win.
    int32_t start_offset = MAP_GRID_SIZE * v.map_start_y + v.map_start_x;
    if (v.map_first_tile != start_offset || v.map_row_skip != MAP_GRID_SIZE - v.map_width) {
        // Two zeros count as not filled in and are replaced without a log entry.
        if (v.map_first_tile != 0 || v.map_row_skip != 0)
            log_writef("ERR:map first tile %d does not match the map size, using %d", v.map_first_tile,
                       start_offset);
        v.map_first_tile = start_offset;
        v.map_row_skip = MAP_GRID_SIZE - v.map_width;
    }

    // The loop below fills only map_height entries. Clearing all of them keeps spans of an
    // earlier, taller map from surviving; a cleared row has equal start and end, so loops over it
    // do nothing.
    for (int32_t r = 0; r < MAP_GRID_SIZE; r++) {
        map_row_first_x[r] = 0;
        map_row_end_x[r] = 0;
        map_row_first_offset[r] = 0;
    }
    // On a 226 map, row 1 gives s = 113, columns 112 up to but not including 114, and offset 341.
    // Rows 113 and 114 both span the full 226 columns.
    for (int32_t row = v.map_start_y; row <= v.map_end_y; row++) {
        int32_t s = row <= v.map_centre_y ? v.map_start_x + (v.map_centre_y - row)
                                          : v.map_start_x + (row - v.map_centre_y - 1);
        int32_t r = row - v.map_start_y;
        map_row_first_x[r] = s - v.map_start_x;
        map_row_end_x[r] = 2 * v.map_centre_x - s + 2 - v.map_start_x;
        map_row_first_offset[r] = MAP_GRID_SIZE * row + s;
    }
    return ok;
}

bool map_inside_playable(int32_t gx, int32_t gy)
{
    return inside_diamond(map_view_record, gx, gy);
}

bool map_size_inside_playable(int32_t width, int32_t height, int32_t gx, int32_t gy)
{
    // A local record lets a size be tried without disturbing the current map's bounds. Unlike
    // map_compute_bounds, this path does not correct a size out of range.
    MapViewRecord v{};
    v.map_width = width;
    v.map_height = height;
    bounds_from_size(v);
    return inside_diamond(v, gx, gy);
}

bool map_in_edge_band(int32_t gx, int32_t gy, int32_t n)
{
    if (!map_inside_playable(gx, gy))
        return false;
    // Each test is the quadrant's edge from inside_diamond moved inward by n diagonals. With n = 1
    // only the outermost diagonal matches, and with n = 0 nothing does.
    const MapViewRecord &v = map_view_record;
    if (gx <= v.map_centre_x) {
        if (gy <= v.map_centre_y)
            return gx + gy - n < v.map_start_x + v.map_centre_y;
        return gx - gy - n < v.map_centre_x - v.map_end_y;
    }
    if (gy <= v.map_centre_y)
        return gx - gy + n > v.map_end_x - v.map_centre_y;
    return gx + gy + n > v.map_end_x + v.map_centre_y + 1;
}

bool map_offset_is_offmap(int32_t grid_offset)
{
    if (grid_offset < 0 || grid_offset >= MAP_GRID_CELLS)
        return true;
    // The remainder is the column and the quotient the row: 341 becomes gx 113, gy 1.
    return !map_inside_playable(grid_offset % MAP_GRID_SIZE, grid_offset / MAP_GRID_SIZE);
}

bool map_tile_in_rect(int32_t x, int32_t y)
{
    // Takes map coordinates and checks the rectangle only, so its corners pass although they lie
    // outside the diamond. Tile 0, 0 of a 226 map is grid 1, 1, which is not playable.
    return x >= 0 && y >= 0 && x < map_view_record.map_width && y < map_view_record.map_height;
}

void map_clip_rect(int32_t &x0, int32_t &y0, int32_t &x1, int32_t &y1)
{
    // Corners are inclusive. A rectangle wholly outside the map comes out inverted, for example x0
    // = 230 and x1 = 225 at width 226, so a loop from x0 through x1 runs zero times.
    if (x0 < 0)
        x0 = 0;
    if (y0 < 0)
        y0 = 0;
    if (x1 > map_view_record.map_width - 1)
        x1 = map_view_record.map_width - 1;
    if (y1 > map_view_record.map_height - 1)
        y1 = map_view_record.map_height - 1;
}

void map_mark_offmap()
{
    // Only cells outside the diamond are overwritten; playable cells keep their terrain, including
    // any off-map word left from a smaller map.
    for (int32_t gy = 0; gy < MAP_GRID_SIZE; gy++) {
        for (int32_t gx = 0; gx < MAP_GRID_SIZE; gx++) {
            if (!map_inside_playable(gx, gy))
                terrain_grid[MAP_GRID_SIZE * gy + gx] = TERRAIN_OFFMAP_WORD;
        }
    }
    terrain_shape_changed();
}

void map_random_grid_fill()
{
    // Draws once for every cell of the square, off-map cells included, so the number of draws from
    // the shared generator does not depend on the map size.
    for (int32_t i = 0; i < MAP_GRID_CELLS; i++) {
        random_generate();
        random_grid[i] = static_cast<uint8_t>(random_state.random_a_15 & 0xff);
    }
}

void map_images_fill_playable()
{
    for (int32_t r = 0; r < map_view_record.map_height; r++) {
        int32_t offset = map_row_first_offset[r];
        // x only counts the columns of the span, while offset, advancing in step, addresses the
        // grid.
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, offset++)
            image_grid[offset] = 6;
    }
}

void map_square_rings_build()
{
    // Ring r is the border of a square of side 2r + 1, which has 8 * r tiles. They are stored row
    // by row from the top left, not in walking order: ring 1 begins -1,-1 then 0,-1 then 1,-1, and
    // continues with -1,0 and 1,0.
    for (int32_t r = 1; r <= SQUARE_RING_MAX; r++) {
        int32_t i = 0;
        for (int32_t dy = -r; dy <= r; dy++) {
            for (int32_t dx = -r; dx <= r; dx++) {
                if (dx == -r || dx == r || dy == -r || dy == r) {
                    square_rings[r - 1][i].dx = static_cast<int8_t>(dx);
                    square_rings[r - 1][i].dy = static_cast<int8_t>(dy);
                    i++;
                }
            }
        }
    }
}
