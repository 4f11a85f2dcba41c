// Terrain picture passes: region passes by terrain kind, the ground pass, the whole-map square passes,
// the initial ground pictures and the conversions run after loading.
#include "map/terrain_images.h"

#include "cityview/city_view.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction.h"
#include "map/construction_drag.h"
#include "map/construction_state.h"
#include "map/groundwater.h"
#include "map/map_directions.h"
#include "map/tile_match.h"
#include "map/tile_setters.h"
#include "map/view_rotation.h"
#include "monument/mausoleum.h"
#include "monument/pyramid.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/flood.h"

namespace
{

constexpr int32_t GROUP_PARK = 328;
constexpr int32_t GROUP_GROUND_INITIAL = 500;
constexpr int32_t GROUP_GROUND_VARIANT = 504;
constexpr int32_t GROUP_ROCK = 505;
constexpr int32_t GROUP_GROUND = 507;
// Pictures of a ground kind's group: 8 single tiles, 4 blocks of 2 x 2, 2 of 3 x 3 and one of 4 x 4.
constexpr int32_t GROUND_BLOCK_PICTURES = 8 + 4 * 4 + 2 * 9 + 16;
constexpr int32_t GROUP_DUNES = 510;
constexpr int32_t GROUP_FLOODPLAIN = 528;
constexpr int32_t GROUP_ROCK_GOLD = 539;
constexpr int32_t GROUP_GROUNDWATER = 543;
constexpr int32_t GROUP_GROUNDWATER_BORDER = 549;
constexpr int32_t GROUP_GROUNDWATER_FULL = 550;
constexpr int32_t GROUP_GROUNDWATER_PLAIN = 553;
constexpr int32_t GROUP_GROUNDWATER_EDGE = 561;

// Anything but groundwater, meadow, well reach, water-supply reach and monument site.
constexpr uint32_t NOT_GROUND = 0xeeffd77f;
// The same, flood plain also allowed.
constexpr uint32_t NOT_GROUND_OR_FLOODPLAIN = 0xeefed77f;
// Bits of a tile's terrain that make a groundwater tile some other kind's picture.
constexpr uint32_t GROUNDWATER_OTHER_KIND =
    TERRAIN_TREES | TERRAIN_ROCK | TERRAIN_ROCK_KIND | TERRAIN_MEADOW | TERRAIN_FLOODPLAIN | TERRAIN_DUNES;
constexpr uint32_t MONUMENT_SITE_BUILDING = TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING;
// The look-back for the building of a monument site steps one row of a pyramid complex at a time.
constexpr int32_t MONUMENT_LOOKBACK_STEP = 20;
// Pyramid tiles from this stage on show their own pictures; from 3 they may.
constexpr int32_t PYRAMID_STAGE_OWN = 11;
constexpr int32_t PYRAMID_STAGE_PICTURE = 3;

int32_t group(int32_t g)
{
    return sprite_group_first_image(g);
}

struct Rect {
    int32_t x0, y0, x1, y1;
};

Rect clip_to_map(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Rect r{x0 < 0 ? 0 : x0, y0 < 0 ? 0 : y0, x1, y1};
    if (r.x1 > map_view_record.map_width - 1)
        r.x1 = map_view_record.map_width - 1;
    if (r.y1 > map_view_record.map_height - 1)
        r.y1 = map_view_record.map_height - 1;
    return r;
}

// Visits every tile of the clipped rectangle row by row with (x, y, grid offset).
template <typename Visit> void for_rect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit)
{
    Rect r = clip_to_map(x0, y0, x1, y1);
    for (int32_t y = r.y0; y <= r.y1; y++) {
        for (int32_t x = r.x0; x <= r.x1; x++)
            visit(x, y, map_grid_offset(x, y));
    }
}

// Whether map tile (x, y) lies in the playable diamond.
bool inside_playable(int32_t x, int32_t y)
{
    return map_inside_playable(x + map_view_record.map_start_x, y + map_view_record.map_start_y);
}

// Visits every tile of the playable diamond row by row.
template <typename Visit> void for_playable(Visit visit)
{
    for (int32_t y = 0; y < map_view_record.map_height; y++) {
        for (int32_t x = 0; x < map_view_record.map_width; x++) {
            if (inside_playable(x, y))
                visit(x, y, map_grid_offset(x, y));
        }
    }
}

// Visits the tiles of the playable diamond that select accepts, row by row. The tile's own test comes
// first: on a whole-map pass most tiles fail it, and it is cheaper than the diamond's.
template <typename Select, typename Visit> void for_playable_selected(Select select, Visit visit)
{
    for (int32_t y = 0; y < map_view_record.map_height; y++) {
        for (int32_t x = 0; x < map_view_record.map_width; x++) {
            const int32_t o = map_grid_offset(x, y);
            if (select(o) && inside_playable(x, y))
                visit(x, y, o);
        }
    }
}

void clear_picture(int32_t o)
{
    image_grid[o] = 0;
    bitfields_grid[o] &= 0xf0;
    edge_grid[o] |= 0x40;
}

void set_marked(int32_t o, int32_t image_id)
{
    image_grid[o] = image_id;
    bitfields_grid[o] &= 0xf0;
    edge_grid[o] |= 0x40;
}

uint32_t terrain_of(int32_t o)
{
    return (o >= 0 && o < MAP_GRID_CELLS) ? terrain_grid[o] : TERRAIN_OFFMAP_WORD;
}

int32_t positive_mod(int32_t a, int32_t m)
{
    return ((a % m) + m) % m;
}

// ---- whole-map square passes -------------------------------------------------------------------------

// One kind laid in squares: whether a tile is of the kind, the terrain value a square must equal and the
// picture of each size. The kind is a template argument so that its tile test is inlined into the passes.
template <bool (*is_kind)(int32_t o), uint32_t (*value_of)(int32_t o),
          int32_t (*picture)(int32_t x, int32_t y, int32_t o, int32_t size)>
void lay_squares()
{
    const auto of_kind = [](int32_t o) {
        return is_kind(o) && !(terrain_grid[o] & (TERRAIN_ELEVATION | TERRAIN_RAMP));
    };
    for_playable_selected(of_kind, [](int32_t, int32_t, int32_t o) { clear_picture(o); });
    for_playable_selected([&](int32_t o) { return of_kind(o) && image_grid[o] == 0; },
                          [](int32_t x, int32_t y, int32_t o) {
                              uint32_t value = value_of(o);
                              for (int32_t size = 3; size >= 2; size--) {
                                  if (map_footprint_terrain_equals(x, y, size, size, value, 1)) {
                                      map_building_tiles_add(0, x, y, size, size, picture(x, y, o, size),
                                                             value);
                                      return;
                                  }
                              }
                              set_marked(o, picture(x, y, o, 1));
                          });
}

bool is_rock(int32_t o)
{
    return (terrain_grid[o] & TERRAIN_ROCK) && !(bitfields_grid[o] & 0x80);
}

uint32_t rock_value(int32_t o)
{
    return (terrain_grid[o] & 0x100000) ? 0x100002u : static_cast<uint32_t>(TERRAIN_ROCK);
}

int32_t rock_picture(int32_t, int32_t, int32_t o, int32_t size)
{
    int32_t base = group((terrain_grid[o] & 0x100000) ? GROUP_ROCK_GOLD : GROUP_ROCK);
    int32_t r = random_grid[o];
    if (size == 3)
        return base + 12 + (r & 1);
    if (size == 2)
        return base + 8 + (r & 3);
    return base + (r & 7);
}

bool is_dunes(int32_t o)
{
    return (terrain_grid[o] & TERRAIN_DUNES) && !(bitfields_grid[o] & 0x80);
}

uint32_t dunes_value(int32_t)
{
    return TERRAIN_DUNES;
}

int32_t dunes_picture(int32_t, int32_t, int32_t o, int32_t size)
{
    int32_t base = group(GROUP_DUNES);
    int32_t r = random_grid[o];
    if (size == 3)
        return base + 12 + (r & 1);
    if (size == 2)
        return base + 8 + (r & 3);
    return base + (r & 7);
}

bool is_park(int32_t o)
{
    return (terrain_grid[o] & TERRAIN_PARK) != 0;
}

uint32_t park_value(int32_t)
{
    return TERRAIN_PARK;
}

int32_t park_picture(int32_t x, int32_t y, int32_t o, int32_t size)
{
    int32_t base = group(GROUP_PARK);
    int32_t r = random_grid[o] & 3;
    if (size == 3)
        return base + 7;
    if (size == 2)
        return base + (r <= 1 ? 6 : r == 2 ? 5 : 4);
    return base + (x & 1) + 2 * (y & 1);
}

// ---- ground pass -------------------------------------------------------------------------------------

// A monument-site tile: false when the monument draws the tile itself. A tile of some other building
// on the site asks the pyramid found behind it to redraw its temple complex.
bool monument_site_takes_ground(int32_t o)
{
    int32_t id = building_grid[o];
    const Building &b = building_get(id);
    if (id > 0 && b.type == BUILD_PYRAMID) {
        int32_t stage = pyramid_tile_picture_stage(o);
        if (stage >= PYRAMID_STAGE_OWN)
            return false;
        if (stage >= PYRAMID_STAGE_PICTURE && pyramid_stage_picture(id, o, stage, 0))
            return false;
        return true;
    }
    if (id > 0 && b.type == BUILD_SUN_TEMPLE)
        return b.monument_site.stage == 0;
    // A mausoleum part draws its tiles itself once it has a picture (a chamber always has one).
    if (id > 0 && b.type == BUILD_MAUSOLEUM) {
        int32_t mode = 0;
        return mausoleum_part_image(id, &mode) == 0;
    }
    // Only another building's tile asks; bare site ground has nothing to redraw around.
    if (id <= 0)
        return true;
    for (int32_t back = o - MONUMENT_LOOKBACK_STEP;
         back > map_view_record.map_first_tile && (terrain_grid[back] & TERRAIN_MONUMENT_SITE);
         back -= MONUMENT_LOOKBACK_STEP) {
        if (building_grid[back] != 0) {
            pyramid_region_remember(building_grid[back]);
            break;
        }
    }
    return true;
}

// Picture of a groundwater tile next to flood plain; false when the flood-plain edge fits no row.
bool groundwater_floodplain_edge(uint32_t f, int32_t &image)
{
    map_tile_snapshot_neighbours(TERRAIN_FLOODPLAIN);
    if (map_tile_snapshot_count() == 0)
        return false;
    if (!map_tiles_match_pattern(groundwater_edge_patterns.data(), GROUNDWATER_EDGE_PATTERN_ROWS, -1, 0))
        return false;
    int32_t offset = 48 + pattern_image_offset;
    // A road across the edge shows the road pieces of the edge.
    if ((f & TERRAIN_ROAD) && (offset == 48 || offset == 50 || offset == 52 || offset == 54))
        offset = 84 + (offset - 48) / 2;
    image = group(GROUP_FLOODPLAIN) + offset;
    return true;
}

bool neighbour_not_ground(int32_t o)
{
    for (int32_t d = 0; d < 8; d++) {
        if (terrain_of(o + route_direction_offsets[static_cast<size_t>(d)]) & NOT_GROUND)
            return true;
    }
    return false;
}

// Every neighbour deep in groundwater (value band 11) with no trees, meadow or flood plain, and each of
// them either a monument site or with nothing but ground around it. The test of the surroundings is made
// per neighbour: made once for the centre tile it would always hold on this branch, where a tile off a
// site with rough surroundings has already taken the border picture.
bool neighbours_full_groundwater(int32_t o)
{
    for (int32_t d = 0; d < 8; d++) {
        int32_t n = o + route_direction_offsets[static_cast<size_t>(d)];
        if (n < 0 || n >= MAP_GRID_CELLS)
            return false;
        int32_t gw = groundwater_grid[n] > 100 ? 100 : groundwater_grid[n];
        if (gw / 8 != 11)
            return false;
        if (terrain_grid[n] & (TERRAIN_TREES | TERRAIN_MEADOW | TERRAIN_FLOODPLAIN))
            return false;
        if (!(terrain_grid[n] & TERRAIN_MONUMENT_SITE) && neighbour_not_ground(n))
            return false;
    }
    return true;
}

int32_t groundwater_picture(int32_t o, uint32_t original, uint32_t f)
{
    int32_t image;
    if (groundwater_floodplain_edge(f, image))
        return image;
    int32_t r = random_grid[o];
    int32_t g = groundwater_grid[o];
    int32_t v = view_orientation & 6;
    int32_t q;
    if (g <= 100) {
        q = g / 8;
    } else {
        // An edge code of the view of orientation 0, turned to the current view. Values 101..127 are
        // never stored; from a damaged file they still give one of the edge pictures.
        int32_t e = g - 128;
        q = e < 8 ? 128 + positive_mod(e - v, 8) : 128 + 8 + positive_mod(e - v / 2, 4);
    }
    if (q <= 10)
        return group(GROUP_GROUNDWATER) + q + 12 * (r % 3);
    if (q >= 128)
        return group(GROUP_GROUNDWATER_EDGE) + (q - 128);
    bool site = (original & TERRAIN_MONUMENT_SITE) != 0;
    bool rough = neighbour_not_ground(o);
    if (!site && rough)
        return group(GROUP_GROUNDWATER_BORDER) + r % 12;
    if (neighbours_full_groundwater(o))
        return group(GROUP_GROUNDWATER_FULL) + r % 12;
    return group(GROUP_GROUNDWATER_PLAIN) + r % 12;
}

// Plain ground that may take a ground picture: monument site and building bits aside, nothing but
// groundwater, meadow, flood plain and the reach bits, and no picture yet.
// Only a monument site's tiles get ground pictures under a building; any other building tile, even one
// whose picture is still 0 (a fresh ruin), keeps its footprint. So does a tile that names a building
// without the building bit: a farm under the flood loses the bit on its tiles but keeps its id there,
// which the dry land finds it by to stand it again (a load draws every picture anew from 0).
bool takes_plain_ground(int32_t o)
{
    uint32_t f = terrain_grid[o];
    if (f & TERRAIN_MONUMENT_SITE)
        f &= ~MONUMENT_SITE_BUILDING;
    else if (building_grid[o] != 0)
        return false;
    return !(f & NOT_GROUND_OR_FLOODPLAIN) && image_grid[o] == 0;
}

// A square of plain ground for one picture: free as a placement sees it, and no tile of it naming a
// building (the square's own tile is taken as plain ground already).
bool ground_square_free(int32_t x, int32_t y, int32_t size)
{
    if (!map_ground_block_is_free(x, y, size))
        return false;
    for (int32_t dy = 0; dy < size; dy++)
        for (int32_t dx = 0; dx < size; dx++)
            if (building_grid[map_grid_offset(x + dx, y + dy)] != 0)
                return false;
    return true;
}

void lay_ground(int32_t x, int32_t y, int32_t o, int32_t size, int32_t image_base)
{
    if (terrain_grid[o] & TERRAIN_MONUMENT_SITE)
        map_building_tiles_add_per_tile(building_grid[o], x, y, size, size, image_base,
                                        TERRAIN_MONUMENT_SITE | TERRAIN_BUILDING);
    else
        map_building_tiles_add_per_tile(0, x, y, size, size, image_base, 0);
}

} // namespace

void map_ground_images_initial()
{
    int32_t base = group(GROUP_GROUND_INITIAL);
    for_playable([base](int32_t, int32_t, int32_t o) {
        int32_t r = random_grid[o];
        image_grid[o] = base + (r & 7);
        if (r & 1)
            bitfields_grid[o] |= 0x20;
    });
}

void map_tiles_update_region_trees(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        uint32_t t = terrain_grid[o];
        if ((t & TERRAIN_TREES) && !(t & (TERRAIN_ELEVATION | TERRAIN_RAMP)))
            map_tile_set_trees(x, y, 1);
    });
}

void map_tiles_update_region_water(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t recompute)
{
    if (recompute)
        map_open_water_update(x0 - 5, y0 - 5, x1 + 5, y1 + 5);
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        uint32_t t = terrain_grid[o];
        if ((t & TERRAIN_WATER) && !(t & TERRAIN_BUILDING))
            map_tile_set_water(x, y, 1);
    });
}

void map_tiles_update_region_rock(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        if ((terrain_grid[o] & TERRAIN_ROCK) && (bitfields_grid[o] & 0x80))
            map_tile_set_rock(x, y, 1);
    });
}

void map_tiles_update_region_dunes(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        uint32_t t = terrain_grid[o];
        if ((t & TERRAIN_DUNES) && !(t & (TERRAIN_ELEVATION | TERRAIN_RAMP)))
            map_tile_set_dunes(x, y);
    });
}

void map_tiles_update_region_meadow(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    constexpr uint32_t EXCLUDED =
        TERRAIN_CANAL | TERRAIN_ELEVATION | TERRAIN_RAMP | TERRAIN_RUBBLE | TERRAIN_ROAD | TERRAIN_PARK;
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        uint32_t t = terrain_grid[o];
        if (!(t & TERRAIN_MEADOW) || (t & EXCLUDED))
            return;
        if ((t & TERRAIN_BUILDING) && !(t & TERRAIN_MONUMENT_SITE))
            return;
        map_tile_set_meadow(x, y, 1);
    });
}

void map_tiles_update_region_reeds(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        uint32_t t = terrain_grid[o];
        if ((t & TERRAIN_REEDS) && !(t & TERRAIN_BUILDING))
            map_tile_set_reeds(x, y, 1);
    });
}

void map_tiles_update_region_floodplain(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        uint32_t t = terrain_grid[o];
        if ((t & TERRAIN_FLOODPLAIN) && !(t & TERRAIN_BUILDING))
            map_tile_set_floodplain(x, y, 1);
    });
}

void map_tiles_update_region_rubble(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    constexpr uint32_t EXCLUDED =
        TERRAIN_CANAL | TERRAIN_ELEVATION | TERRAIN_RAMP | TERRAIN_BUILDING | TERRAIN_PARK | TERRAIN_ROAD;
    for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
        uint32_t t = terrain_grid[o];
        if ((t & TERRAIN_RUBBLE) && !(t & EXCLUDED))
            map_tile_set_rubble(x, y);
    });
}

void map_tiles_update_region_ground(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t keep,
                                    int32_t exact)
{
    if (!exact) {
        x0--;
        y0--;
        x1++;
        y1++;
    }
    for_rect(x0, y0, x1, y1, [keep](int32_t, int32_t, int32_t o) {
        map_current_tile = o;
        uint32_t original = terrain_grid[o];
        uint32_t f = original;
        if (f & TERRAIN_MONUMENT_SITE) {
            f &= ~MONUMENT_SITE_BUILDING;
            if (!monument_site_takes_ground(o))
                return;
        }
        if (flood_tile_is_bank(o)) {
            if (f & TERRAIN_BUILDING)
                return;
        } else if (f & NOT_GROUND) {
            return;
        }
        if (f & TERRAIN_GROUNDWATER) {
            if (f & GROUNDWATER_OTHER_KIND)
                return;
            set_marked(o, groundwater_picture(o, original, f));
            return;
        }
        if (!keep)
            clear_picture(o);
    });
    if (!keep) {
        for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
            if (!takes_plain_ground(o) || random_grid[o] >= 16)
                return;
            int32_t g = (bitfields_grid[o] & 0x20) ? GROUP_GROUND_VARIANT : GROUP_GROUND;
            lay_ground(x, y, o, 1, group(g) + (random_grid[o] & 7));
        });
        for_rect(x0, y0, x1, y1, [](int32_t x, int32_t y, int32_t o) {
            if (!takes_plain_ground(o))
                return;
            int32_t base = group((bitfields_grid[o] & 0x20) ? GROUP_GROUND_VARIANT : GROUP_GROUND);
            int32_t r = random_grid[o];
            if (ground_square_free(x, y, 4))
                lay_ground(x, y, o, 4, base + 42);
            else if (ground_square_free(x, y, 3))
                lay_ground(x, y, o, 3, base + 24 + 9 * (r & 1));
            else if (ground_square_free(x, y, 2))
                lay_ground(x, y, o, 2, base + 8 + 4 * (r & 3));
            else
                lay_ground(x, y, o, 1, base + (r & 7));
        });
    }
    pyramid_region_restore_complexes();
}

void map_tiles_update_region_buildings(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t keep,
                                       int32_t exact)
{
    map_tiles_update_region_ground(x0, y0, x1, y1, keep, exact);
}

void map_tiles_update_rock_all()
{
    lay_squares<is_rock, rock_value, rock_picture>();
}

void map_tiles_update_park_all()
{
    lay_squares<is_park, park_value, park_picture>();
}

void map_tiles_update_dunes_all()
{
    lay_squares<is_dunes, dunes_value, dunes_picture>();
}

void map_tiles_bit10_to_trees()
{
    for_playable([](int32_t, int32_t, int32_t o) {
        if (terrain_grid[o] & TERRAIN_FROM_FILE_10)
            terrain_grid[o] = (terrain_grid[o] & ~TERRAIN_FROM_FILE_10) | TERRAIN_TREES;
    });
}

void map_tiles_park_from_images()
{
    int32_t first = group(GROUP_PARK);
    // Without the archive that holds the park pictures every id reads 0, and every bare tile would match.
    if (first <= 0)
        return;
    for_playable([first](int32_t, int32_t, int32_t o) {
        if (image_grid[o] < first || image_grid[o] > first + 7)
            return;
        terrain_grid[o] |= TERRAIN_PARK;
        bitfields_grid[o] &= static_cast<uint8_t>(~0x80);
        canal_water_grid[o] = 0;
    });
}

bool map_image_is_plain_ground(int32_t image_id)
{
    // The first ground takes one of eight pictures; the ground blocks of 1 to 4 tiles a side take pictures
    // 0..57 of their kind's group.
    auto within = [image_id](int32_t first, int32_t count) {
        return first > 0 && image_id >= first && image_id < first + count;
    };
    return within(group(GROUP_GROUND_INITIAL), 8) ||
           within(group(GROUP_GROUND_VARIANT), GROUND_BLOCK_PICTURES) ||
           within(group(GROUP_GROUND), GROUND_BLOCK_PICTURES);
}

void map_ground_pictures_keep(const int32_t *saved)
{
    map_pictures_keep(saved, [](int32_t x, int32_t y, int32_t, int32_t drawn, int32_t file) {
        return inside_playable(x, y) && map_image_is_plain_ground(drawn) && map_image_is_plain_ground(file);
    });
}

void map_floodplain_pictures_keep(const int32_t *saved)
{
    // Six drying steps for each of the eight fertility and random pictures.
    constexpr int32_t DRY_PLAIN_PICTURES = 6 * 8;
    const int32_t first = group(GROUP_FLOODPLAIN);
    if (first <= 0)
        return;
    auto dry_plain = [first](int32_t image) { return image >= first && image < first + DRY_PLAIN_PICTURES; };
    map_pictures_keep(saved, [&dry_plain](int32_t x, int32_t y, int32_t o, int32_t drawn, int32_t file) {
        const uint32_t t = terrain_grid[o];
        return inside_playable(x, y) && (t & TERRAIN_FLOODPLAIN) &&
               !(t & (TERRAIN_WATER | TERRAIN_BUILDING | TERRAIN_ROAD | TERRAIN_CANAL)) && dry_plain(drawn) &&
               dry_plain(file);
    });
}

int32_t map_count_neighbours_with(uint32_t mask, int32_t grid_offset)
{
    int32_t n = 0;
    for (int32_t d = 0; d < 8; d++) {
        if (terrain_of(grid_offset + route_direction_offsets[static_cast<size_t>(d)]) & mask)
            n++;
    }
    return n;
}

int32_t map_count_neighbours_gained(uint32_t mask, uint32_t without, int32_t grid_offset)
{
    int32_t n = 0;
    for (int32_t d = 0; d < 8; d++) {
        uint32_t t = terrain_of(grid_offset + route_direction_offsets[static_cast<size_t>(d)]);
        if ((t & mask) && !(t & without))
            n++;
    }
    return n;
}

void map_terrain_recompute()
{
    const int32_t x1 = map_view_record.map_width - 1;
    const int32_t y1 = map_view_record.map_height - 1;
    map_tiles_update_region_rock(0, 0, x1, y1);
    map_tiles_update_rock_all();
    map_tiles_update_region_trees(0, 0, x1, y1);
    map_tiles_update_park_all();
    if (!editor_mode)
        map_edge_markers_place(0);
    map_tiles_update_region_ground(0, 0, x1, y1, 0, 0);
    map_tiles_update_region_floodplain(0, 0, x1, y1);
    map_tiles_update_region_meadow(0, 0, x1, y1);
    map_tiles_update_region_reeds(0, 0, x1, y1);
    map_tiles_update_dunes_all();
    map_tiles_update_region_floodplain(0, 0, x1, y1);
    map_tiles_update_region_water(0, 0, x1, y1, 0);
    map_tiles_update_region_rubble(0, 0, x1, y1);
    map_tiles_update_all_roads();
    map_tiles_update_plaza(0, 0, x1, y1, 1);
    map_tiles_update_walls_all();
    map_tiles_update_canals_between(0, 0, x1, y1, 0);
}
