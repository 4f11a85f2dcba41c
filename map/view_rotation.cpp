// Turning the map data with the view: draw tiles of footprints, bridge pieces and edge markers.
#include "map/view_rotation.h"

#include "cityview/city_view.h"
#include "figure/figure_wallguy.h"
#include "gfx/sprite_archive.h"
#include "map/construction_undo.h"
#include "map/map_rings.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "monument/mausoleum.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "sim/building_images.h"

int32_t view_rotation_direction;

namespace
{

struct EdgeMarker {
    int32_t x; // -1 when the marker is not on the map
    int32_t y;
    int32_t image_before; // picture of the tile before the marker took it
    int32_t image;        // the marker's own picture
};

EdgeMarker edge_markers[2] = {{-1, -1, 0, 0}, {-1, -1, 0, 0}};
EdgeMarker markers_taken_for_save[2] = {{-1, -1, 0, 0}, {-1, -1, 0, 0}};

constexpr int32_t MARKER_GROUP = 521;
constexpr int32_t MARKER_SEARCH_RADIUS = 9;

// The map edge a point lies on (2 west, 6 east, 0 north, 4 south), -1 when it is on none.
int32_t marker_side(int32_t x, int32_t y)
{
    if (x == 0)
        return 2;
    if (x == map_view_record.map_width - 1)
        return 6;
    if (y == 0)
        return 0;
    if (y == map_view_record.map_height - 1)
        return 4;
    return -1;
}

void marker_place(EdgeMarker &m, int32_t px, int32_t py, int32_t group_base)
{
    m.x = -1;
    m.y = -1;
    int32_t side = marker_side(px, py);
    if (side < 0 || !map_tile_in_rect(px, py))
        return;
    int32_t except = map_grid_offset(px, py);
    for (int32_t r = 1; r <= MARKER_SEARCH_RADIUS; r++) {
        if (!map_any_empty_tile_around(px, py, 1, r, except))
            continue;
        // No free tile within the radius leaves the point without a marker.
        int32_t o = map_grid_offset(search_result_tile.x, search_result_tile.y);
        m.x = search_result_tile.x;
        m.y = search_result_tile.y;
        m.image_before = image_grid[o];
        terrain_grid[o] |= TERRAIN_ROCK;
        int32_t orientation = view_orientation & 6;
        m.image = sprite_group_first_image(group_base + ((side + orientation) % 8) / 2);
        image_grid[o] = m.image;
        return;
    }
}

void marker_remove(EdgeMarker &m)
{
    if (m.x < 0 || !map_tile_in_rect(m.x, m.y)) {
        m.x = m.y = -1;
        return;
    }
    int32_t o = map_grid_offset(m.x, m.y);
    terrain_grid[o] &= ~(TERRAIN_ROCK | TERRAIN_ROCK_KIND);
    image_grid[o] = m.image_before;
    // Forgotten once removed, so a later removal cannot strip rock laid there since.
    m.x = m.y = -1;
}

} // namespace

void map_edge_markers_place_at(int32_t entry_x, int32_t entry_y, int32_t exit_x, int32_t exit_y)
{
    // Markers still standing are taken off first: every whole-map picture recompute places them, and a
    // second placement must not leave the first one's rock behind.
    marker_remove(edge_markers[0]);
    marker_remove(edge_markers[1]);
    marker_place(edge_markers[0], entry_x, entry_y, MARKER_GROUP);
    marker_place(edge_markers[1], exit_x, exit_y, MARKER_GROUP + 4);
}

void map_edge_markers_place(int32_t remove)
{
    if (remove) {
        marker_remove(edge_markers[0]);
        marker_remove(edge_markers[1]);
        return;
    }
    const ScenarioRecord &s = scenario_record;
    map_edge_markers_place_at(s.entry_point.x, s.entry_point.y, s.exit_point.x, s.exit_point.y);
}

void map_edge_markers_forget()
{
    for (int32_t i = 0; i < 2; i++) {
        edge_markers[i] = EdgeMarker{-1, -1, 0, 0};
        markers_taken_for_save[i] = EdgeMarker{-1, -1, 0, 0};
    }
}

bool map_edge_marker_tile(int32_t which, int32_t *x, int32_t *y)
{
    if (which < 0 || which > 1 || edge_markers[which].x < 0)
        return false;
    *x = edge_markers[which].x;
    *y = edge_markers[which].y;
    return true;
}

void map_edge_markers_save_begin()
{
    markers_taken_for_save[0] = edge_markers[0];
    markers_taken_for_save[1] = edge_markers[1];
    map_edge_markers_place(1);
}

void map_edge_markers_save_end()
{
    // The same tiles get their markers back, so the live map is as it was before the save.
    for (int32_t i = 0; i < 2; i++) {
        EdgeMarker &m = markers_taken_for_save[i];
        if (m.x >= 0 && map_tile_in_rect(m.x, m.y)) {
            int32_t o = map_grid_offset(m.x, m.y);
            terrain_grid[o] |= TERRAIN_ROCK;
            image_grid[o] = m.image;
            edge_markers[i] = m;
        }
        m = EdgeMarker{-1, -1, 0, 0};
    }
}

void map_footprint_draw_tile(int32_t orientation, int32_t x, int32_t y, int32_t w, int32_t h, int32_t *tile_x,
                             int32_t *tile_y)
{
    const int32_t o = orientation & 6;
    *tile_x = x + (o == 4 || o == 6 ? w - 1 : 0);
    *tile_y = y + (o == 0 || o == 6 ? h - 1 : 0);
}

void map_draw_tiles_reorient()
{
    int32_t orientation = view_orientation & 6;
    for (int32_t r = 0; r < map_view_record.map_height; r++) {
        int32_t o = map_row_first_offset[r];
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, o++) {
            int32_t code = bitfields_grid[o] & 0x0f;
            if (code < 1 || code > 5)
                continue;
            int32_t s = code + 1;
            int32_t col = edge_grid[o] & 0x07;
            int32_t row = (edge_grid[o] >> 3) & 0x07;
            int32_t dcol, drow;
            map_footprint_draw_tile(orientation, 0, 0, s, s, &dcol, &drow);
            edge_grid[o] &= ~0x40;
            if (col == dcol && row == drow)
                edge_grid[o] |= 0x40;
        }
    }
}

void map_bridge_codes_turn()
{
    // clang-format off
    static const uint8_t turn_down[7]  = {0, 6, 5, 4, 1, 2, 3}; // direction 1
    static const uint8_t turn_other[7] = {0, 4, 5, 6, 3, 2, 1};
    // clang-format on
    const uint8_t *turn = view_rotation_direction == 1 ? turn_down : turn_other;
    for (int32_t r = 0; r < map_view_record.map_height; r++) {
        int32_t o = map_row_first_offset[r];
        for (int32_t x = map_row_first_x[r]; x < map_row_end_x[r]; x++, o++) {
            if (!(terrain_grid[o] & TERRAIN_WATER))
                continue;
            uint8_t code = bridge_grid[o];
            if (code >= 1 && code <= 6)
                bridge_grid[o] = turn[code];
        }
    }
}

void map_view_rotate_quarter()
{
    map_edge_markers_place(1);
    undo_possible = 0;
    map_draw_tiles_reorient();
    map_terrain_recompute();
    mausoleum_relayout_all();
    building_images_refresh_all();
    map_bridge_codes_turn();
    map_routing_update_walls_all();
    figure_wallguys_relocate();
    camera_bounds_compute();
}
