// The map atlas: new maps read from a region of "Mervaskmaps.bmp" and terrain written back into it.
#include "cityview/map_atlas.h"

#include "core/bmp.h"
#include "core/file_io.h"
#include "core/log.h"
#include "map/map_clear.h"
#include "map/terrain_images.h"
#include "records/map_grid.h"
#include "records/terrain_shape.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

namespace
{

// clang-format off
constexpr MapAtlasRegion atlas_regions[MAP_ATLAS_REGIONS] = {
    {2, 20, 40},    {86, 20, 40},
    {179, 20, 60},  {303, 20, 60},
    {426, 20, 80},  {576, 20, 80},  {740, 20, 80},  {902, 20, 80},
    {4, 164, 100},  {143, 164, 100}, {280, 164, 100}, {417, 164, 100}, {566, 164, 100}, {703, 164, 100},
    {848, 164, 100},
    {4, 334, 120},  {131, 334, 120}, {260, 334, 120}, {387, 334, 120}, {516, 334, 120}, {643, 334, 120},
    {771, 334, 120},
    {4, 540, 160},  {168, 540, 160}, {331, 540, 160}, {496, 540, 160}, {660, 540, 160}, {824, 540, 160},
    {4, 770, 160},  {168, 770, 160}, {331, 770, 160}, {496, 770, 160}, {660, 770, 160}, {824, 770, 160},
};
// clang-format on
static_assert(std::size(atlas_regions) == MAP_ATLAS_REGIONS);

// Builds the value byte by byte, lowest first as BMP headers store it, so the alignment of p and
// the machine's byte order do not matter.
uint32_t u32_at(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The atlas read whole, rows turned so that row 0 is the top one.
struct Atlas {
    // Owns the memory pixels points into; it is freed when the Atlas leaves scope, on the error
    // returns too.
    std::unique_ptr<uint8_t[]> data;
    int32_t size = 0;
    uint8_t *pixels = nullptr;
    int32_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
};

bool region_valid(int32_t region)
{
    return region >= 0 && region < MAP_ATLAS_REGIONS;
}

// Loads the file, turns its rows top-down, then checks that the requested region fits. The fields
// of a are complete only when the result is MAP_ATLAS_OK, and region must already have passed
// region_valid because it indexes the table directly.
int32_t atlas_open(int32_t region, Atlas &a)
{
    a.data.reset(new (std::nothrow) uint8_t[MAP_ATLAS_BUFFER_SIZE]);
    if (!a.data) {
        log_writef("ERR:map atlas: no memory for the %d-byte buffer", MAP_ATLAS_BUFFER_SIZE);
        return MAP_ATLAS_NO_MEMORY;
    }
    a.size = file_size(MAP_ATLAS_FILE);
    if (a.size <= 0 || a.size > MAP_ATLAS_BUFFER_SIZE ||
        file_read_all(MAP_ATLAS_FILE, a.data.get(), MAP_ATLAS_BUFFER_SIZE) != 1) {
        log_writef("ERR:%s: expected a file of 1..%d bytes, found %d", MAP_ATLAS_FILE, MAP_ATLAS_BUFFER_SIZE,
                   a.size);
        return MAP_ATLAS_UNREADABLE;
    }
    // bmp_flip_rows checks the headers, the bit depth and that the rows lie inside the file.
    if (bmp_flip_rows(a.data.get(), static_cast<size_t>(a.size)) != 1) {
        log_writef("ERR:%s: expected an uncompressed 8-bit picture", MAP_ATLAS_FILE);
        return MAP_ATLAS_UNREADABLE;
    }
    const uint8_t *d = a.data.get();
    a.width = static_cast<int32_t>(u32_at(d + 18));
    a.height = static_cast<int32_t>(u32_at(d + 22));
    // BMP rows are padded to a multiple of four bytes: a width of 1001 gives a stride of 1004,
    // while 1000 stays 1000.
    a.stride = (a.width + 3) & ~3;
    a.pixels = a.data.get() + bmp_pixel_offset(d, static_cast<size_t>(a.size));
    const MapAtlasRegion &r = atlas_regions[region];
    // Only the requested region is tested: region 0 needs 42 x 60 pixels, region 33 needs 984 x
    // 930, so a smaller picture can serve some regions and fail for others.
    if (r.x + r.size > a.width || r.y + r.size > a.height) {
        log_writef("ERR:%s: region %d needs %d x %d pixels, the picture is %d x %d", MAP_ATLAS_FILE, region,
                   r.x + r.size, r.y + r.size, a.width, a.height);
        return MAP_ATLAS_UNREADABLE;
    }
    return MAP_ATLAS_OK;
}

int32_t region_read(int32_t region, const Atlas &a)
{
    const MapAtlasRegion &r = atlas_regions[region];
    const MapViewRecord t = map_atlas_template(region);
    for (int32_t row = 0; row < r.size; row++)
        for (int32_t i = 0; i < r.size; i++) {
            // One pixel is one tile. In region 0, row 3 and i 5 read pixel (7, 23) and set the
            // tile three grid rows below and five cells right of the map's first tile.
            const int32_t o = t.map_first_tile + MAP_GRID_SIZE * row + i;
            map_atlas_apply_index(a.pixels[(r.y + row) * a.stride + r.x + i], &terrain_grid[o],
                                  &bitfields_grid[o]);
        }
    terrain_shape_changed();
    return MAP_ATLAS_OK;
}

} // namespace

const MapAtlasRegion &map_atlas_region(int32_t region)
{
    return atlas_regions[region_valid(region) ? region : 0];
}

MapViewRecord map_atlas_template(int32_t region)
{
    const MapAtlasRegion &r = map_atlas_region(region);
    // Equal margins centre the square map in the grid; if the difference were odd, the spare row
    // and column would fall at the bottom and right.
    const int32_t margin = (MAP_GRID_SIZE - r.size) / 2;
    MapViewRecord t{};
    t.region = region_valid(region) ? region : 0;
    t.map_width = r.size;
    t.map_height = r.size;
    t.map_first_tile = MAP_GRID_SIZE * margin + margin;
    t.map_row_skip = MAP_GRID_SIZE - r.size;
    return t;
}

// Compares the whole terrain word, so a tile carrying a second flag beside trees, rock, water or
// road takes the default branch.
uint8_t map_atlas_index_for(uint32_t terrain, uint8_t bitfields)
{
    switch (terrain) {
    case TERRAIN_TREES:
        return ATLAS_TREES;
    case TERRAIN_ROCK:
        return ATLAS_ROCK;
    case TERRAIN_WATER:
        return ATLAS_WATER;
    case TERRAIN_ROAD:
        return ATLAS_ROAD;
    default:
        return (bitfields & 0x20) ? ATLAS_GROUND_MARK : ATLAS_PLAIN;
    }
}

// Terrain is replaced, but the mark is only added and other indices change nothing. A plain pixel
// therefore gives plain ground only where the grids were cleared beforehand.
void map_atlas_apply_index(uint8_t index, uint32_t *terrain, uint8_t *bitfields)
{
    switch (index) {
    case ATLAS_TREES:
        *terrain = TERRAIN_TREES;
        break;
    case ATLAS_ROCK:
        *terrain = TERRAIN_ROCK;
        break;
    case ATLAS_WATER:
        *terrain = TERRAIN_WATER;
        break;
    case ATLAS_ROAD:
        *terrain = TERRAIN_ROAD;
        break;
    case ATLAS_GROUND_MARK:
        *bitfields |= 0x20;
        break;
    default:
        break;
    }
}

int32_t map_new_from_atlas(int32_t region)
{
    if (!region_valid(region)) {
        log_writef("ERR:map atlas: region %d outside 0..%d", region, MAP_ATLAS_REGIONS - 1);
        return MAP_ATLAS_BAD_REGION;
    }
    map_view_record = map_atlas_template(region);
    map_compute_bounds();
    Atlas a;
    const int32_t result = atlas_open(region, a);
    if (result != MAP_ATLAS_OK)
        return result;
    // Clearing waits until the atlas has opened, so an unreadable file costs no terrain. It must
    // still come before region_read, which relies on empty grids.
    map_grids_clear_all();
    region_read(region, a);
    map_terrain_recompute();
    return MAP_ATLAS_OK;
}

// Places tiles by the region's template, not by map_view_record, and leaves clearing the grids and
// recomputing the pictures to the caller.
int32_t map_atlas_read_region(int32_t region)
{
    if (!region_valid(region))
        return MAP_ATLAS_BAD_REGION;
    Atlas a;
    const int32_t result = atlas_open(region, a);
    return result == MAP_ATLAS_OK ? region_read(region, a) : result;
}

int32_t map_atlas_write(int32_t region)
{
    if (!region_valid(region)) {
        log_writef("ERR:map atlas: region %d outside 0..%d", region, MAP_ATLAS_REGIONS - 1);
        return MAP_ATLAS_BAD_REGION;
    }
    Atlas a;
    const int32_t result = atlas_open(region, a);
    if (result != MAP_ATLAS_OK)
        return result;
    const MapAtlasRegion &r = atlas_regions[region];
    // The current map's own size decides the rows written, cut to the region so nothing spills over.
    const int32_t w = std::min(map_view_record.map_width, r.size);
    const int32_t h = std::min(map_view_record.map_height, r.size);
    // Both sides start at their top-left corner: a 160-tile map stores its first 40 x 40 tiles in
    // a 40-tile region, and a 40-tile map in a 160-tile region leaves the pixels beyond it as they
    // were.
    for (int32_t row = 0; row < h; row++)
        for (int32_t i = 0; i < w; i++) {
            const int32_t o = map_view_record.map_first_tile + MAP_GRID_SIZE * row + i;
            if (o <= 0 || o >= MAP_GRID_CELLS)
                continue;
            a.pixels[(r.y + row) * a.stride + r.x + i] =
                map_atlas_index_for(terrain_grid[o], bitfields_grid[o]);
        }
    // A second flip returns the rows to the order they had in the file; without it the picture
    // would be saved upside down.
    bmp_flip_rows(a.data.get(), static_cast<size_t>(a.size));
    if (file_write_all(MAP_ATLAS_FILE, a.data.get(), a.size) != 1) {
        log_writef("ERR:%s: could not be written back", MAP_ATLAS_FILE);
        return MAP_ATLAS_WRITE_FAILED;
    }
    return MAP_ATLAS_OK;
}
