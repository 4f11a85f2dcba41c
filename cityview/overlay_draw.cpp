// The information overlays: the buildings each overlay keeps, flat footprints, water and desirability
// tiles, and the footprint and tops passes that replace the city frame's own while an overlay is on.
#include "cityview/overlay_draw.h"

#include "cityview/building_animation.h"
#include "cityview/building_tops.h"
#include "cityview/city_frame.h"
#include "cityview/figure_draw.h"
#include "cityview/overlay_levels.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_view.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_setup.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/farm.h"

#include <algorithm>
#include <iterator>

namespace
{

// Zero-terminated lists of the build types each overlay draws as themselves.
// clang-format off
constexpr int16_t religion_types[] = {140, 141, 142, 143, 144, BUILD_FESTIVAL, 60, 61, 62, 63, 64, 65, 66, 67,
                                      68, 69, BUILD_SPHINX, 0};
constexpr int16_t fire_types[] = {BUILD_FIREHOUSE, 0};
constexpr int16_t damage_types[] = {BUILD_ENG_POST, 0};
constexpr int16_t crime_types[] = {BUILD_PREFECTURE, BUILD_COURTHOUSE, 0};
constexpr int16_t entertainment_types[] = {30, 31, 32, 33, 34, 35, 36, BUILD_FESTIVAL, 0};
constexpr int16_t juggler_types[] = {BUILD_JUGGLER, BUILD_JUGGLING_TRAIN, 0};
constexpr int16_t musician_types[] = {BUILD_MUSICIAN, BUILD_MUSICIAN_TRAIN, 0};
constexpr int16_t dancer_types[] = {BUILD_DANCER, BUILD_DANCER_TRAIN, 0};
constexpr int16_t senet_types[] = {BUILD_SENET_HOUSE, 0};
constexpr int16_t education_types[] = {BUILD_SCHOOL, BUILD_LIBRARY, 0};
constexpr int16_t school_types[] = {BUILD_SCHOOL, 0};
constexpr int16_t library_types[] = {BUILD_LIBRARY, 0};
constexpr int16_t dentist_types[] = {BUILD_DENTIST, 0};
constexpr int16_t physician_types[] = {BUILD_PHYSICIAN, 0};
constexpr int16_t apothecary_types[] = {BUILD_APOTHECARY, 0};
constexpr int16_t mortuary_types[] = {BUILD_MORTUARY, 0};
constexpr int16_t tax_types[] = {BUILD_FORUM1, BUILD_FORUM2, BUILD_PALACE1, BUILD_PALACE2, BUILD_PALACE3, 0};
constexpr int16_t food_types[] = {BUILD_MARKET, BUILD_MARKET2, BUILD_GRANARY, BUILD_GRANARY2, BUILD_WAREHOUSE,
                                  BUILD_WAREHOUSE2, BUILD_WAREHOUSE_SPACE, 0};
constexpr int16_t water_types[] = {BUILD_WELL, BUILD_LARGE_WELL, 0};
constexpr int16_t military_types[] = {40, 44, 45, 57, BUILD_TRAINING_GROUND, BUILD_PREFECTURE, BUILD_ARCH, 58, 59,
                                      168, 169, 170, 171, 172, 173, 200, 201, 202, 94, 185, 186, BUILD_BARRACKS,
                                      BUILD_TRANSPORT_WHARF, BUILD_WARSHIP_WHARF, 0};
constexpr int16_t courthouse_types[] = {BUILD_COURTHOUSE, 0};

// Indexed by overlay id, so the position of an entry is its meaning: a new list has to go in its
// own slot. A nullptr means the overlay keeps no building for its type, and overlay_lists_type
// takes it as an empty list. Two ids may share one list, as 21 and 42 do. Each list must end in 0,
// since the search has no other end.
const int16_t *const overlay_building_types[OVERLAY_ID_COUNT] = {
    nullptr, nullptr, nullptr, nullptr, religion_types,            // 0..4
    nullptr, nullptr, nullptr, fire_types, damage_types,           // 5..9
    crime_types, entertainment_types, juggler_types, musician_types, dancer_types, // 10..14
    senet_types, education_types, school_types, library_types, nullptr,           // 15..19
    dentist_types, physician_types, apothecary_types, mortuary_types, tax_types,  // 20..24
    food_types, nullptr, nullptr, nullptr, nullptr,                // 25..29 (26 desirability: per tile)
    nullptr, nullptr, nullptr, nullptr, nullptr,                   // 30..34 (30 problems: none listed)
    nullptr, nullptr, nullptr, nullptr, nullptr,                   // 35..39
    nullptr, nullptr, physician_types, nullptr, water_types,       // 40..44 (42 disease)
    nullptr, nullptr, apothecary_types, military_types, courthouse_types, // 45..49 (47 health)
};
// clang-format on
static_assert(std::size(overlay_building_types) == OVERLAY_ID_COUNT);

int32_t group_image(int32_t group, int32_t index)
{
    return sprite_group_first_image(group) + index;
}

// Offset 0 counts as no tile, so the valid range starts at 1.
bool in_grid(int32_t o)
{
    return o > 0 && o < MAP_GRID_CELLS;
}

// These three can stand on road or park tiles. There the overlays keep their picture, while their
// tiles on other ground are flattened unless the overlay lists them; on_road_or_park makes that
// distinction.
bool is_street_venue(int32_t type)
{
    return type == BUILD_MUSICIAN || type == BUILD_JUGGLER || type == BUILD_DANCER;
}

bool on_road_or_park(int32_t o)
{
    return (terrain_grid[o] & (TERRAIN_ROAD | TERRAIN_PARK)) != 0;
}

// The tile picture at the draw position of its size code (upper part when top is set).
void tile_image_draw(int32_t image, int32_t o, int32_t x, int32_t y, bool top)
{
    // The low four bits hold the footprint side less one: 0 is a single tile, 2 is 3 x 3. A single
    // tile is drawn at the cell position itself. A larger one is shifted by
    // city_view_footprint_offset, and a code which that function rejects draws nothing.
    const int32_t size_code = bitfields_grid[o] & 0x0f;
    int32_t dx = 0, dy = 0;
    if (size_code != 0 && !city_view_footprint_offset(size_code, &dx, &dy))
        return;
    if (top)
        image_draw_top(image, x + dx, y - dy);
    else
        image_draw(image, x + dx, y - dy);
}

// An n x n block of flat tiles from the draw position (x, y), tiles of increasing y, then x.
void flat_tiles_draw(int32_t n, bool house, int32_t x, int32_t y)
{
    // The four house variants follow the four plain ones in the group, so overlay_flat_variant's
    // 0..3 is simply added to either start.
    const int32_t first = group_image(OVERLAY_FLAT_GROUP, house ? 4 : 0);
    // d is b - a, the diagonal of the block. The screen y is 15 * d, so going through d in rising
    // order paints from the back of the block to the front. For n = 2 the tiles come out as (1,0)
    // at (30,-15), (0,0) at (0,0), (1,1) at (60,0) and (0,1) at (30,15).
    for (int32_t d = -(n - 1); d <= n - 1; d++)
        for (int32_t a = 0; a < n; a++) {
            const int32_t b = a + d;
            if (b < 0 || b >= n)
                continue;
            // A step along a moves 30 right and 15 up, a step along b 30 right and 15 down. The
            // position (x, y) is therefore the leftmost tile of the block, not its top corner.
            image_draw(first + overlay_flat_variant(a, b, n), x + 30 * (a + b), y + 15 * (b - a));
        }
}

// The same flat picture over every tile of an n x n footprint.
void shade_tiles_draw(int32_t n, int32_t image, int32_t x, int32_t y)
{
    // The order is that of flat_tiles_draw, but the picture doesn't depend on the position, so no
    // outline appears around the footprint.
    for (int32_t d = -(n - 1); d <= n - 1; d++)
        for (int32_t a = 0; a < n; a++) {
            const int32_t b = a + d;
            if (b >= 0 && b < n)
                image_draw(image, x + 30 * (a + b), y + 15 * (b - a));
        }
}

// A large temple complex lies flat as a 13 x 7 block placed from the complex's main part, drawn by the
// parts of subtype 1 and 4 only.
// An orientation byte other than 0 and 6 is laid out as 0.
void temple_complex_flat_draw(int32_t part_id)
{
    // Each part of subtype 1 or 4 paints the entire 13 x 7 block, not a share of it. The other
    // parts return early, which leaves their ground to the block.
    const Building &part = building_get(part_id);
    if (part.subtype != 1 && part.subtype != 4)
        return;
    const int32_t main_id = building_main_part(part_id);
    // A part without a main part stands in for it, so the position and orientation still come from
    // a real record.
    const Building &main = main_id > 0 ? building_get(main_id) : part;
    // Offsets in map tiles from the main part to the first tile of the block, one pair per
    // orientation. overlay_building_mark_draw holds the same table to put the risk column on that
    // tile, so the two must change together.
    static const int32_t steps[4][2] = {{0, -2}, {4, 2}, {2, 4}, {-2, 0}};
    // The mask keeps the index within the four pairs for any orientation byte. Variant 2 gives k =
    // 1 and the offset (4, 2); variant 6 gives k = 3 and (-2, 0).
    const int32_t k = (main.variant / 2) & 3;
    const bool swap = main.variant == 6;
    const int32_t first = group_image(OVERLAY_FLAT_GROUP, 0);
    for (int32_t j = 0; j < 7; j++)
        for (int32_t i = 0; i < 13; i++) {
            // With swap set, the 13-tile side runs along map y instead of map x. The variant below
            // is still taken from (i, j), so the outline turns with the block.
            const int32_t a = swap ? j : i;
            const int32_t b = swap ? i : j;
            int32_t sx, sy;
            // Screen positions come from map coordinates, so it doesn't matter which part's tile
            // set off the drawing.
            city_view_tile_to_screen(main.x + steps[k][0] + a, main.y + steps[k][1] + b, &sx, &sy);
            image_draw(first + overlay_flat_variant(i, j, 13), sx, sy);
        }
}

void wall_rubble_draw(int32_t o, int32_t x, int32_t y)
{
    // The tile's own random value picks one of eight pictures, so a wall tile keeps the same
    // rubble from frame to frame as long as random_grid is unchanged.
    image_draw(group_image(OVERLAY_WALL_GROUP, random_grid[o] % 8), x, y);
}

// The desirability overlay's picture of one cell (top: its upper part).
void desirability_tile_draw(int32_t o, int32_t x, int32_t y, bool draw_tile, bool top)
{
    const uint32_t terrain = terrain_grid[o];
    const int32_t building_id = building_grid[o];
    // Natural terrain without a building keeps its picture. That picture may cover several tiles,
    // so it is drawn from the draw tile alone; the other cells of the footprint draw nothing.
    if ((terrain & OVERLAY_NATURAL_TERRAIN) && building_id <= 0) {
        if (draw_tile)
            tile_image_draw(image_grid[o], o, x, y, top);
        return;
    }
    // The tile's own picture is the fallback: it remains for open ground with a desirability of 0
    // and no wall, building or park.
    int32_t image = image_grid[o];
    const int32_t d = desirability_grid[o];
    // Walls are tested first, so a wall tile shows rubble whatever its desirability is.
    if (terrain & TERRAIN_ANY_WALL) {
        image = group_image(OVERLAY_WALL_GROUP, random_grid[o] % 8);
    } else if (building_id > 0 || (terrain & (TERRAIN_BUILDING | TERRAIN_PARK)) || d != 0) {
        const bool house = building_id > 0 && building_get(building_id).house_class != 0;
        image = group_image(house ? OVERLAY_DESIRABILITY_HOUSE_GROUP : OVERLAY_DESIRABILITY_GROUP,
                            overlay_desirability_index(d));
    }
    // No footprint offset is applied here, because each cell of a building draws its own one-tile
    // picture rather than one picture for the whole footprint.
    if (top)
        image_draw_top(image, x, y);
    else
        image_draw(image, x, y);
}

// The water overlay's picture of a draw tile (top: its upper part).
void water_tile_draw(int32_t o, int32_t x, int32_t y, bool top)
{
    const uint32_t terrain = terrain_grid[o];
    const int32_t building_id = building_grid[o];
    // A building on natural terrain goes through the general footprint code instead of the water
    // shades. It does so in the footprint pass alone, so this branch adds no upper part for it.
    if (terrain & OVERLAY_NATURAL_TERRAIN) {
        if ((terrain & TERRAIN_BUILDING) && building_id > 0) {
            if (!top)
                overlay_building_footprint(building_id, o, x, y);
        } else {
            tile_image_draw(image_grid[o], o, x, y, top);
        }
        return;
    }
    if (terrain & TERRAIN_ANY_WALL) {
        if (!top)
            wall_rubble_draw(o, x, y);
        return;
    }
    const int32_t shade = overlay_water_shade(terrain);
    if (building_id <= 0) {
        if (!top)
            image_draw(group_image(OVERLAY_WATER_GROUP, shade), x, y);
        return;
    }
    const Building &b = building_get(building_id);
    const bool house = b.house_class != 0;
    // Listed buildings and houses that have water stay standing, so they draw in both passes.
    // Everything that gets past this test is flattened and has no upper part.
    if (overlay_building_shown(building_id) || (house && building_has_water(building_id))) {
        tile_image_draw(image_grid[o], o, x, y, top);
        return;
    }
    // One draw tile paints the whole footprint, hence the side taken from the size code. The shade
    // is that of the draw tile's terrain and is used for every tile of the footprint.
    if (!top)
        shade_tiles_draw((bitfields_grid[o] & 0x0f) + 1,
                         group_image(house ? OVERLAY_WATER_HOUSE_GROUP : OVERLAY_WATER_GROUP, shade), x, y);
}

void row_figures_draw(int32_t o, int32_t x, int32_t y)
{
    // The step count bounds the walk: a chain linked back on itself ends after MAX_FIGURES steps
    // instead of hanging the frame. Hidden figures and monument workers are skipped, but the walk
    // goes on through them to the figures behind.
    int32_t steps = 0;
    for (int32_t id = figure_grid[o]; id > 0 && id < MAX_FIGURES && steps < MAX_FIGURES; steps++) {
        const Figure &f = *figure_get(id);
        if (!figure_is_hidden(f) && figure_monument_work(f) == 0)
            city_view_draw_figure(id, x, y, FIGURE_MODE_OVERLAY);
        id = f.next_on_tile;
    }
}

// The upper part, piles or crops of a building with problems, then its icons.
void problem_building_draw(int32_t building_id, int32_t o, int32_t x, int32_t y)
{
    const Building &b = building_get(building_id);
    const int32_t size_code = bitfields_grid[o] & 0x0f;
    tile_image_draw(image_grid[o], o, x, y, true);
    if (b.type == BUILD_GRANARY || b.type == BUILD_GRANARY2) {
        granary_piles_draw(building_id, o, x, y);
    } else if (building_type_is_farm(b.type)) {
        // Crops are placed relative to the shifted footprint picture, so they need the same offset
        // that tile_image_draw applied to the building.
        int32_t dx = 0, dy = 0;
        if (city_view_footprint_offset(size_code, &dx, &dy))
            farm_update_images(building_id, x + dx, y - dy, 1);
    }
    // display_value holds the flags that building_problems_update stored when
    // overlay_building_footprint last ran for this building. They are not computed again here, so
    // the icons agree with the footprint only if that pass came first.
    problem_icons_draw(b.display_value, size_code, x, y);
}

// Second sub-pass of the overlay tops, one cell.
void overlay_cell_top_draw(int32_t o, int32_t x, int32_t y)
{
    // A cell on which bridge_piece_draw returns true gets no terrain top, column or icon.
    if (bridge_piece_draw(o, x, y))
        return;
    const uint32_t terrain = terrain_grid[o];
    // Desirability is shown per cell, so this branch has to come before the draw-tile test; after
    // it, the inner tiles of larger footprints would be lost.
    if (overlay_id == 26) {
        desirability_tile_draw(o, x, y, (edge_grid[o] & 0x40) != 0, true);
        return;
    }
    if (!(edge_grid[o] & 0x40))
        return;
    // There is no return here: the water overlay goes on to the code below, which draws the
    // service columns of its houses.
    if (overlay_id == 44)
        water_tile_draw(o, x, y, true);
    const int32_t building_id = building_grid[o];
    if (building_id <= 0) {
        // The footprint pass has laid walls down as flat tiles, so an upper part would stand on
        // nothing. Overlay 48 keeps its walls whole and therefore needs the top.
        const bool wall = (terrain & TERRAIN_ANY_WALL) && overlay_id != 48;
        // The water overlay's own tops already drew the natural tiles.
        const bool water_drawn =
            overlay_id == 44 && (terrain & (TERRAIN_GROUNDWATER | OVERLAY_NATURAL_TERRAIN));
        if (!wall && !water_drawn)
            tile_image_draw(image_grid[o], o, x, y, true);
        return;
    }
    const Building &b = building_get(building_id);
    if (overlay_building_shown(building_id) || (is_street_venue(b.type) && on_road_or_park(o))) {
        // Overlay 44 leaves upper parts to the water_tile_draw call above, so drawing here too
        // would paint them twice.
        if (overlay_id != 44)
            tile_image_draw(image_grid[o], o, x, y, true);
        return;
    }
    // The festival's ground stays visible through overlay_building_footprint, but unless the
    // overlay lists it, it gets no upper part and no column.
    if (b.type == BUILD_FESTIVAL)
        return;
    const int32_t main_id = building_main_part(building_id);
    if (overlay_id == 30) {
        // Icons belong to the building as a whole, so the main part alone draws them. The other
        // parts draw nothing, and neither does a building without flags.
        if (main_id > 0 && main_id == building_id && building_get(main_id).display_value != 0)
            problem_building_draw(building_id, o, x, y);
        return;
    }
    overlay_building_mark_draw(building_id, o, x, y);
}

// Third sub-pass, one cell: animations and piles of the buildings the overlay keeps.
void overlay_cell_anim_draw(int32_t o, int32_t x, int32_t y)
{
    const int32_t building_id = building_grid[o];
    // Flattened buildings stop here, otherwise their animations would play above an empty
    // footprint. Overlays without a list, such as 26 and 30, animate nothing in this pass.
    if (building_id <= 0 || !overlay_building_shown(building_id))
        return;
    const bool draw_tile = (edge_grid[o] & 0x40) != 0;
    const Building &b = building_get(building_id);
    const int32_t image = image_grid[o];
    const ImageRecord *r = sprite_image_record(image);
    if (r->frame_count > 0 && draw_tile) {
        if (b.type == BUILD_GRANARY || b.type == BUILD_GRANARY2) {
            granary_piles_draw(building_id, o, x, y);
        } else {
            const int32_t f = building_anim_advance(image, o);
            // A result of 0 or less means there is no frame to draw. The upper bound keeps the
            // frame within those the image record has.
            if (f > 0)
                building_anim_frame_draw(building_id, image, std::min<int32_t>(f, r->frame_count),
                                         bitfields_grid[o] & 0x0f, x, y);
        }
    }
    // Input piles don't depend on the frame count, so they are drawn for buildings with a still
    // picture too. They come last and lie over the animation.
    if (draw_tile)
        building_input_piles_draw(building_id, x, y);
}

} // namespace

// The active overlay is shared state: both passes here, overlay_building_shown, the marks and the
// minimap levels read it directly instead of taking it as an argument.
int32_t overlay_id;
int32_t overlay_id_previous;

bool overlay_lists_type(int32_t overlay, int32_t type)
{
    // Type 0 must be refused up front because 0 ends the lists.
    if (overlay < 0 || overlay >= OVERLAY_ID_COUNT || type <= 0)
        return false;
    for (const int16_t *t = overlay_building_types[overlay]; t && *t; t++)
        if (*t == type)
            return true;
    return false;
}

bool overlay_building_shown(int32_t building_id)
{
    if (!building_id_valid(building_id))
        return false;
    const Building &b = building_get(building_id);
    // A nonzero fire_timer keeps a building of any type visible in overlay 8, beside the listed
    // firehouse.
    if (overlay_id == 8 && b.fire_timer != 0)
        return true;
    // The type is that of the main part, so all parts of a large building are kept or flattened
    // together. A part without a main part is judged by its own type.
    const int32_t main_id = building_main_part(building_id);
    return overlay_lists_type(overlay_id, building_get(main_id > 0 ? main_id : building_id).type);
}

int32_t overlay_flat_variant(int32_t a, int32_t b, int32_t n)
{
    // The corner belongs to both edges, so it has to be tested before them. For n = 3, (2,0) gives
    // 0, (0,0) and (1,0) give 1, (2,1) and (2,2) give 2, and the rest give 3. A single tile is its
    // own corner and gives 0.
    if (a == n - 1 && b == 0)
        return 0;
    if (b == 0)
        return 1;
    if (a == n - 1)
        return 2;
    return 3;
}

int32_t overlay_water_shade(uint32_t terrain)
{
    if (terrain & TERRAIN_WELL_REACH)
        return 2;
    return (terrain & TERRAIN_GROUNDWATER) ? 1 : 0;
}

int32_t overlay_desirability_index(int32_t d)
{
    if (d < -10)
        return 0;
    if (d > 69)
        return 9;
    // Truncation makes index 2 wider than the others: -9 to 9 all land there. -10 gives 1, 10
    // gives 3 and 69 gives 8, so together with the two limits above the result stays within 0..9.
    return d / 10 + 2;
}

void overlay_building_footprint(int32_t building_id, int32_t grid_offset, int32_t x, int32_t y)
{
    if (!building_id_valid(building_id) || !in_grid(grid_offset))
        return;
    const Building &b = building_get(building_id);
    const int32_t main_id = building_main_part(building_id);
    const Building &main = building_get(main_id > 0 ? main_id : building_id);
    int32_t flags = 0;
    // The problems overlay recomputes the main part's flags each time a footprint is drawn. The
    // call also stores them in display_value, which the tops pass reads for its icons.
    if (overlay_id == 30)
        flags = main_id > 0 ? building_problems_update(main_id) : 0;
    // Here the festival is recognised by its main part's type. Any nonzero flag keeps a building
    // standing in overlay 30, which lists no types of its own.
    if (overlay_building_shown(building_id) || main.type == BUILD_FESTIVAL || flags != 0) {
        tile_image_draw(image_grid[grid_offset], grid_offset, x, y, false);
        return;
    }
    if (is_street_venue(b.type) && on_road_or_park(grid_offset)) {
        tile_image_draw(image_grid[grid_offset], grid_offset, x, y, false);
        return;
    }
    switch (b.type) {
    case BUILD_WAREHOUSE:
        // The warehouse's own tile lays the 3 x 3 block for the whole building, and that tile is a
        // different corner of the block in each orientation. The shift puts the block so that (x,
        // y) falls on its cell (0,0) for orientation 2, (0,2) for 4, (2,2) for 6 and (2,0)
        // otherwise. With (x - 60, y + 30), for example, cell (2,0) lies 60 right and 30 up, back
        // at (x, y).
        switch (map_view_record.orientation) {
        case 2:
            flat_tiles_draw(3, false, x, y);
            break;
        case 4:
            flat_tiles_draw(3, false, x - 60, y - 30);
            break;
        case 6:
            flat_tiles_draw(3, false, x - 120, y);
            break;
        default:
            flat_tiles_draw(3, false, x - 60, y + 30);
            break;
        }
        return;
    // The spaces lie under the block drawn for the warehouse, so they draw nothing themselves.
    case BUILD_WAREHOUSE_SPACE:
        return;
    default:
        break;
    }
    if (b.type >= BUILD_TEMP_OSIRIS_LARGE && b.type <= BUILD_TEMP_BAST_LARGE) {
        temple_complex_flat_draw(building_id);
        return;
    }
    flat_tiles_draw((bitfields_grid[grid_offset] & 0x0f) + 1, b.house_class != 0, x, y);
}

void overlay_footprint_pass()
{
    city_view_window_walk(VIEW_PASS_EXTRA_ROWS,
                          [](int32_t o, int32_t, int32_t, int32_t, int32_t, int32_t x, int32_t y) {
                              if (overlay_id == 26) {
                                  desirability_tile_draw(o, x, y, (edge_grid[o] & 0x40) != 0, false);
                                  return;
                              }
                              // Bit 0x40 of the edge byte marks the one tile that draws for a
                              // whole footprint. Without this test, a 3 x 3 building would be
                              // painted nine times.
                              if (!(edge_grid[o] & 0x40))
                                  return;
                              if (overlay_id == 44) {
                                  water_tile_draw(o, x, y, false);
                                  return;
                              }
                              const uint32_t terrain = terrain_grid[o];
                              const int32_t size_code = bitfields_grid[o] & 0x0f;
                              const int32_t building_id = building_grid[o];
                              // The order of these tests decides tiles with several terrain bits:
                              // a canal wins over a road, a wall and a building. A road tile that
                              // holds a building falls through to the later tests.
                              if (terrain & TERRAIN_CANAL) {
                                  if (size_code == 0)
                                      image_draw(image_grid[o], x, y);
                              } else if ((terrain & TERRAIN_ROAD) && building_id <= 0) {
                                  // Road pictures wider than 2 x 2 tiles are not drawn.
                                  if (size_code <= 1)
                                      tile_image_draw(image_grid[o], o, x, y, false);
                              } else if (terrain & TERRAIN_ANY_WALL) {
                                  if (overlay_id != 48)
                                      image_draw(sprite_group_first_image(OVERLAY_FLAT_GROUP), x, y);
                                  else
                                      tile_image_draw(image_grid[o], o, x, y, false);
                              } else if ((terrain & TERRAIN_BUILDING) && building_id > 0) {
                                  overlay_building_footprint(building_id, o, x, y);
                              } else {
                                  tile_image_draw(image_grid[o], o, x, y, false);
                              }
                          });
}

void overlay_tops_pass()
{
    const CityViewGeometry &g = city_view_geometry;
    const ViewPassWindow w = city_view_pass_window(VIEW_PASS_EXTRA_ROWS);
    // Columns are clamped to the table before the first cell's position is computed, so x0 belongs
    // to the first column really drawn. Clamping afterwards would shift the whole row.
    const int32_t first_column = std::max(w.first_column, 0);
    const int32_t end_column = std::min(w.first_column + w.column_count, VIEW_TABLE_COLUMNS);
    const int32_t pitch = g.tile_width + 2;
    for (int32_t i = 0; i < w.row_count; i++) {
        const int32_t row = w.first_row + i;
        // The window may reach beyond the table at its top and bottom; those rows are skipped
        // rather than read.
        if (row < 0 || row >= VIEW_TABLE_ROWS)
            continue;
        const int32_t *cells = view_tile_table[row];
        int32_t x0, y;
        city_view_cell_position(row, first_column, &x0, &y);
        // The three sub-passes finish one row before the next begins, so nearer rows cover farther
        // ones. Within a row, figures come first so that the upper parts of its buildings can hide
        // them. Each sub-pass walks the same columns again from x0.
        for (int32_t column = first_column, x = x0; column < end_column; column++, x += pitch)
            if (view_cell_is_tile(cells[column]) && figure_grid[cells[column]] > 0)
                row_figures_draw(cells[column], x, y);
        for (int32_t column = first_column, x = x0; column < end_column; column++, x += pitch)
            if (view_cell_is_tile(cells[column]))
                overlay_cell_top_draw(cells[column], x, y);
        // Animations come after all upper parts of the row, so a neighbour's top in the same row
        // can't paint over them.
        for (int32_t column = first_column, x = x0; column < end_column; column++, x += pitch)
            if (view_cell_is_tile(cells[column]))
                overlay_cell_anim_draw(cells[column], x, y);
    }
}
