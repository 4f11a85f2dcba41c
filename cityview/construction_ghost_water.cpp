// The construction ghosts of roads, canals, bridges, shore buildings and ferry landings.
#include "cityview/city_frame.h"
#include "cityview/construction_ghost.h"
#include "cityview/construction_ghost_parts.h"
#include "cityview/view_geometry.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/construction_state.h"
#include "map/map_spans.h"
#include "map/placement_path.h"
#include "map/tile_match.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "sim/farm.h"

namespace
{

// Draws the ghosts of spans and shore buildings at the construction tile. An entry point first
// settles whether the site is refused, either from terrain bits or from a map scan that leaves its
// result in globals such as bridge_scan, ferry_facing and shore_fit_orientation, so the scan has
// to run before those are read. Refusal as a rule ends in red diamonds, while acceptance picks a
// picture and draws it green. The ferry ghost also searches the water ahead of a landing for
// partner places and leaves its own site to the 2 x 2 shore ghost.
constexpr int32_t FLOODPLAIN_GROUP = 528;
constexpr int32_t CANAL_GROUP = 506;
constexpr int32_t PAVED_ROAD_GROUP = 530;
constexpr int32_t ROAD_GROUP = 540;
constexpr int32_t WATERLIFT_GROUP = 547;
constexpr int32_t CANAL_GHOST_SHIFT = 48;

// An offset outside the grid gives the off-map word instead of reading past the array, so a caller
// may ask for a neighbour such as o - MAP_GRID_SIZE on the top row.
uint32_t terrain_at(int32_t o)
{
    return o >= 0 && o < MAP_GRID_CELLS ? terrain_grid[o] : TERRAIN_OFFMAP_WORD;
}

int32_t first_image(int32_t group)
{
    return sprite_group_first_image(group);
}

// Roads and canals may not go within three tiles of the playable diamond's edge.
bool near_diamond_edge(const GhostTile &t)
{
    // The tile's coordinates count from the playable map's start, and the band test gets them with
    // that start added: x = 5 on a map starting at 40 is tested as 45.
    return map_in_edge_band(t.x + map_view_record.map_start_x, t.y + map_view_record.map_start_y, 3);
}

void footprint_red(const GhostTile &t, int32_t n)
{
    ghost_footprint_tiles(t.grid_offset, n, t.screen_x, t.screen_y, [](int32_t) { return true; });
}

// The landing without partner whose 2 x 2 block stands at the tile; 0 when none.
int32_t unpaired_landing_at(int32_t o)
{
    // Offset 0 means no tile here, so it is turned away together with offsets outside the grid.
    if (o <= 0 || o >= MAP_GRID_CELLS)
        return 0;
    const int32_t id = map_is_ferry_landing_at(o);
    // An id of 999 is treated like no landing and must not reach building_get.
    if (id <= 0 || id == 999)
        return 0;
    return building_get(id).partner_id <= 0 ? id : 0;
}

// Bridge pieces are drawn and remembered for the second drawing of the views that need it.
void bridge_piece_draw(int32_t k, int32_t x, int32_t y)
{
    const int32_t image = first_image(560) + k;
    image_draw(image, x, y);
    BridgePieceList &list = bridge_piece_list;
    // A piece past the list's capacity is still drawn once but not remembered, so the second
    // drawing leaves it out.
    if (list.count < BRIDGE_PIECE_LIST_MAX)
        list.pieces[list.count++] = BridgePiece{image, x, y};
}

// One road-bridge piece i of a span of length; nothing for the two ends of the deck.
void road_bridge_piece(int32_t i, int32_t length, int32_t d, int32_t x, int32_t y)
{
    // The pillar stands near the middle: piece 4 of a span of 9, piece 7 of a span of 16, piece 8
    // of anything longer. Spans of 8 or less also get 8, but their last index is 7, so they show
    // no pillar.
    const int32_t pillar = length == 9 || length == 10    ? 4
                           : length == 11 || length == 12 ? 5
                           : length == 13 || length == 14 ? 6
                           : length == 15 || length == 16 ? 7
                                                          : 8;
    const bool across = d == 2 || d == 6;
    if (i == 1 || i == length - 1)
        return;
    // The closing piece sits one short of the last index. With length 10, pieces 2 to 7 are deck
    // with the pillar at 4, piece 8 closes the span, and 1 and 9 draw nothing.
    if (i == length - 2) {
        switch (d) {
        case 0:
            bridge_piece_draw(9, x + 1, y - 24);
            break;
        case 2:
            bridge_piece_draw(8, x + 7, y - 39);
            break;
        case 4:
            bridge_piece_draw(11, x - 34, y - 35);
            break;
        default:
            bridge_piece_draw(6, x - 29, y - 22);
            break;
        }
    } else if (i == pillar) {
        if (across)
            bridge_piece_draw(12, x + 7, y - 38);
        else
            bridge_piece_draw(13, x, y - 38);
    } else if (across) {
        bridge_piece_draw(7, x + 7, y - 38);
    } else {
        bridge_piece_draw(10, x, y - 37);
    }
}

} // namespace

// Flood plain is tested before canal, so a tile with both bits follows the flood plain rules. Each
// branch sets both the verdict and the picture, and the picture is used only if no later test
// turns the tile red.
void road_ghost_draw(const GhostTile &t)
{
    const int32_t o = t.grid_offset;
    const uint32_t terrain = terrain_at(o);
    bool blocked;
    int32_t picture;
    if ((terrain & TERRAIN_FLOODPLAIN) || ghost_tile_flooded(o)) {
        blocked = !bank_piece_crossable_by_road(o);
        const int32_t base = first_image(FLOODPLAIN_GROUP);
        // The tile's present picture, counted from the start of its group, selects the matching
        // crossing picture.
        picture = base + bank_crossing_image_offset(image_grid[o] - base);
    } else if (terrain & TERRAIN_CANAL) {
        blocked = !canal_piece_crossable_by_road(o);
        picture = first_image(CANAL_GROUP) + road_canal_crossing_image_offset(o);
    } else {
        blocked = (terrain & TERRAIN_NOT_PLAIN) != 0;
        picture = first_image((bitfields_grid[o] & 0x80) ? PAVED_ROAD_GROUP : ROAD_GROUP);
        // The second picture of the group is for a tile with road to the left or right and none
        // above or below; in the other cases the first one stays.
        if (!map_bit_up_or_down(o, TERRAIN_ROAD) && map_bit_left_or_right(o, TERRAIN_ROAD))
            picture++;
    }
    if (blocked || t.low_treasury || near_diamond_edge(t))
        ghost_mask_tile(t.screen_x, t.screen_y, true);
    else
        ghost_picture_green(picture, t.screen_x, t.screen_y);
}

void canal_ghost_draw(const GhostTile &t)
{
    const int32_t o = t.grid_offset;
    const uint32_t terrain = terrain_at(o);
    bool blocked;
    // During a running construction the preview's cost decides alone, with 0 meaning refused, and
    // the terrain under the tile is not consulted.
    if (construction_in_progress)
        blocked = preview_cost == 0;
    else if (terrain & TERRAIN_ROAD)
        blocked = !road_piece_crossable_by_canal(o);
    else
        blocked = (terrain & TERRAIN_NOT_PLAIN) || ghost_tile_flooded(o);
    if (blocked || t.low_treasury || near_diamond_edge(t)) {
        ghost_mask_tile(t.screen_x, t.screen_y, true);
        return;
    }
    // Neither the snapshot nor the pattern match is passed a tile, so the current tile has to be
    // set before both.
    map_current_tile = o;
    map_tile_snapshot_canal_links();
    // These values stand when no pattern row matches: offset 1 ends up as the group's first image
    // + 48 + 1.
    int32_t offset = 1;
    int32_t count = 0;
    // Seed 0 reads the rows without stepping their variant counters: the ghost leaves the map as it was.
    if (map_tiles_match_pattern(canal_patterns.data(), CANAL_PATTERN_ROWS, 0, 0)) {
        offset = pattern_image_offset;
        count = pattern_extra;
    }
    if (terrain & TERRAIN_ROAD) {
        // With this bit set on a road tile the ghost tints the picture already standing there
        // instead of a canal picture.
        if (bitfields_grid[o] & 0x80) {
            ghost_picture_green(image_grid[o], t.screen_x, t.screen_y, true);
            return;
        }
        if (count == 0)
            offset = (terrain_at(o - MAP_GRID_SIZE) & TERRAIN_ROAD) ? 0 : 1;
    }
    ghost_picture_green(first_image(CANAL_GROUP) + CANAL_GHOST_SHIFT + offset, t.screen_x, t.screen_y, true);
}

void bridge_ghost_draw(const GhostTile &t)
{
    const CityViewGeometry &g = city_view_geometry;
    // Fills bridge_scan for this tile; length, direction and end offset below all come from this
    // call.
    map_bridge_scan(t.x, t.y);
    const int32_t length = bridge_scan.length;
    // Turns the map direction into a view direction and keeps it in 0..7 for negative differences
    // too: direction 0 seen from orientation 2 gives -2, then 6.
    const int32_t d = (((bridge_scan.direction - view_orientation) % 8) + 8) % 8;
    // One tile along the span moves half a tile on both axes: right and up for d = 0, right and
    // down for 2, left and down for 4, left and up for 6.
    const int32_t step_x = (d == 0 || d == 2) ? g.half_tile_width : -g.half_tile_width;
    const int32_t step_y = (d == 2 || d == 4) ? g.half_tile_height : -g.half_tile_height;
    // Emptied before the refusal test, so a refused bridge leaves no pieces of an earlier one
    // behind.
    bridge_piece_list.count = 0;

    const bool red = t.low_treasury || (t.type == 83 && length < 5) || bridge_scan.end_offset == 0;
    if (red) {
        ghost_mask_tile(t.screen_x, t.screen_y, length < 1);
        // The far end lies length - 1 steps from the start: 3 steps for a span of 4.
        if (length >= 2)
            ghost_mask_tile(t.screen_x + (length - 1) * step_x, t.screen_y + (length - 1) * step_y, true);
        return;
    }
    // The pieces go out through image_draw and not through the green picture helper, so the
    // verdict and the tint are set by hand here.
    ghost_verdict.green++;
    draw_state.colour_mask = DRAW_TINT_GREEN;
    int32_t x = t.screen_x, y = t.screen_y - g.tile_height;
    if (t.type == 82) {
        // Indexed by d / 2. Opposite directions use the same pictures in reverse: d = 0 runs 3, 4,
        // .., 5 and d = 4 runs 5, 4, .., 3.
        static const int32_t first_piece[4] = {3, 0, 5, 2};
        static const int32_t last_piece[4] = {5, 2, 3, 0};
        ghost_mask_tile(x, y, false);
        bridge_piece_draw(first_piece[d / 2], x, y);
        for (int32_t i = 1; i < length; i++) {
            x += step_x;
            y += step_y;
            const int32_t k = i == length - 1 ? last_piece[d / 2] : (d == 0 || d == 4) ? 4 : 1;
            bridge_piece_draw(k, x, y);
        }
    } else {
        switch (d) {
        case 0:
            bridge_piece_draw(11, x - 3, y - 50);
            break;
        case 2:
            bridge_piece_draw(6, x - 1, y - 12);
            break;
        case 4:
            bridge_piece_draw(9, x - 30, y - 12);
            break;
        default:
            bridge_piece_draw(8, x - 23, y - 53);
            break;
        }
        // Starts at 1 because the switch drew piece 0. The position advances even for indices that
        // draw nothing, which keeps the later pieces in place.
        for (int32_t i = 1; i < length; i++) {
            x += step_x;
            y += step_y;
            road_bridge_piece(i, length, d, x, y);
        }
    }
    // Seen from these sides the far end is nearer the viewer: draw again, nearest last.
    if (d == 0 || d == 6)
        for (int32_t i = bridge_piece_list.count - 1; i >= 0; i--)
            image_draw(bridge_piece_list.pieces[i].image_id, bridge_piece_list.pieces[i].x,
                       bridge_piece_list.pieces[i].y);
    // The mask is shared drawing state; left set, it would tint whatever is drawn next.
    draw_state.colour_mask = 0;
}

void shore_ghost_draw_2x2(int32_t flood_as_water)
{
    const GhostTile t = ghost_tile_current();
    const int32_t fit = map_shore_fit_2x2(t.x, t.y, 1, flood_as_water);
    if (fit != 0 || t.low_treasury) {
        footprint_red(t, 2);
        return;
    }
    // The side comes from the fit just made, so no other fit may run in between.
    const int32_t side = shore_fit_orientation;
    const int32_t picture = ghost_type_picture(t.type);
    const int32_t lifts = first_image(WATERLIFT_GROUP);
    // The twelve pictures of the water lift group are chosen by side and by flood plain under the
    // footprint; other buildings have one picture per side in a row.
    if (picture >= lifts && picture < lifts + 12) {
        const bool floodplain = map_footprint_has_terrain_bits(t.x, t.y, 2, 2, TERRAIN_FLOODPLAIN);
        ghost_picture_green(building_image_base_by_side(side, floodplain ? 1 : 0), t.screen_x, t.screen_y);
    } else {
        ghost_picture_green(picture + side, t.screen_x, t.screen_y);
    }
}

void shore_ghost_draw_3x3(int32_t group)
{
    const GhostTile t = ghost_tile_current();
    const int32_t fit = map_shore_fit_3x3(t.x, t.y, 1);
    if (fit != 0 || t.low_treasury) {
        footprint_red(t, 3);
        return;
    }
    ghost_picture_green(first_image(group) + shore_fit_orientation, t.screen_x, t.screen_y);
}

bool ferry_partner_hints_draw(int32_t direction, int32_t x, int32_t y, int32_t, int32_t, int32_t range)
{
    const int32_t facing_back = (direction + 4) % 8;
    const int32_t picture = ghost_type_picture(BUILD_FERRY);
    // The landing the search starts from, remembered so that it is not offered as its own partner.
    const int32_t here = map_tile_in_rect(x, y) ? unpaired_landing_at(map_grid_offset(x, y)) : 0;
    bool marked = false;
    for (int32_t r = 0; r <= 2 * range; r++) {
        // The searched strip widens with distance: at r = 3 it spans 7 tiles, and from r = 5 on it
        // stays 11 wide.
        const int32_t spread = r < 5 ? r : 5;
        for (int32_t c = -spread; c <= spread; c++) {
            int32_t cx, cy;
            // r counts tiles ahead and c tiles sideways: direction 2 goes towards larger x, 4
            // towards larger y, 6 towards smaller x and the default towards smaller y.
            switch (direction) {
            case 2:
                cx = x + r;
                cy = y - c;
                break;
            case 4:
                cx = x - c;
                cy = y + r;
                break;
            case 6:
                cx = x - r;
                cy = y + c;
                break;
            default:
                cx = x + c;
                cy = y - r;
                break;
            }
            if (!map_tile_in_rect(cx, cy))
                continue;
            const int32_t o = map_grid_offset(cx, cy);
            int32_t px, py;
            city_view_tile_to_screen(cx, cy, &px, &py);
            const int32_t landing = unpaired_landing_at(o);
            // A waiting landing is shown by its picture turned to face back, without the site and
            // route tests that an empty place must pass.
            if (landing != 0 && landing != here) {
                ghost_picture_green(picture + view_relative_side(facing_back), px, py);
                marked = true;
                continue;
            }
            // The plan itself tests the band in front of the landing and the facing back, then the route.
            if (map_shore_fit_2x2(cx, cy, 1, 0) == 0 && ferry_route_plan_at(cx, cy, x, y, 2)) {
                ghost_footprint_tiles(o, 2, px, py, [](int32_t) { return false; });
                marked = true;
            }
        }
    }
    return marked;
}

// The verdict is construction's (ferry_site_ok, kept current for the construction tile every frame and
// read by placement on release); the ghost shows it, with the places where the partner may go.
void ferry_ghost_draw(const GhostTile &t)
{
    const int32_t picture = ghost_type_picture(BUILD_FERRY);
    const int32_t here = unpaired_landing_at(t.grid_offset);
    if (ferry_pairing_state == FERRY_PAIRING_NONE) {
        ferry_facing_scan(t.x, t.y);
        // Copied because the calls below can scan again and replace the shared result.
        const FerryFacingScan facing = ferry_facing;
        if (here != 0) {
            ferry_partner_hints_draw(facing.direction, t.x, t.y, t.screen_x, t.screen_y, facing.length);
            ghost_picture_green(picture + view_relative_side(facing.direction), t.screen_x, t.screen_y);
        } else if (ferry_site_ok) {
            ferry_partner_hints_draw(facing.direction, t.x, t.y, t.screen_x, t.screen_y, facing.length);
            shore_ghost_draw_2x2(0);
        } else {
            footprint_red(t, 2);
        }
        return;
    }
    // The tile is over another waiting landing, so that one is shown as it lies on its shore. The
    // side 0..3 is doubled into a map direction 0, 2, 4 or 6.
    if (here != 0 && here != ferry_first_landing) {
        const int32_t shore_side = map_shore_orientation_2x2(t.x, t.y);
        ghost_picture_green(picture + view_relative_side(2 * shore_side), t.screen_x, t.screen_y);
        return;
    }
    const Building &first = building_get(ferry_first_landing);
    int32_t fx, fy;
    city_view_tile_to_screen(first.x, first.y, &fx, &fy);
    // The scan starts at the first landing, not at the construction tile, so the hints stay put
    // while the cursor moves.
    ferry_facing_scan(first.x, first.y);
    const FerryFacingScan facing = ferry_facing;
    ferry_partner_hints_draw(facing.direction, first.x, first.y, fx, fy, facing.length);
    if (ferry_site_ok)
        shore_ghost_draw_2x2(0);
    else
        footprint_red(t, 2);
}
