// View rotation of map data: draw tiles, bridge codes, edge markers and the grids after four turns.
#include "cityview/city_view.h"
#include "gfx/sprite_archive.h"
#include "map/construction_undo.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "map/view_rotation.h"
#include "map_fixture.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A footprint written by hand: size code and edge codes, draw bit for orientation 0.
void put_footprint(int32_t x, int32_t y, int32_t s)
{
    for (int32_t i = 0; i < s; i++) {
        for (int32_t j = 0; j < s; j++) {
            int32_t o = map_grid_offset(x + j, y + i);
            bitfields_grid[o] = static_cast<uint8_t>((bitfields_grid[o] & 0xf0) | (s - 1));
            edge_grid[o] = static_cast<uint8_t>(8 * i + j + ((i == s - 1 && j == 0) ? 0x40 : 0));
            terrain_grid[o] |= TERRAIN_BUILDING;
        }
    }
}

// The quarter turn as the rotate control runs it: orientation first, then the map data; the picture
// recompute puts the entry marker back at the scenario's entry point.
void turn(int32_t direction, int32_t entry_x, int32_t entry_y)
{
    scenario_record.entry_point = {static_cast<int16_t>(entry_x), static_cast<int16_t>(entry_y)};
    scenario_record.exit_point = {-1, -1};
    view_rotation_direction = direction;
    view_orientation = direction == 1 ? (view_orientation + 6) % 8 : (view_orientation + 2) % 8;
    map_view_record.orientation = view_orientation;
    map_view_rotate_quarter();
}

// Every grid's bytes, by grid name, so that a failure names the grids that changed.
std::map<std::string, std::vector<uint8_t>> grids_snapshot()
{
    std::map<std::string, std::vector<uint8_t>> out;
    for (const MapGridLayer &l : map_grid_layers) {
        const uint8_t *p = static_cast<const uint8_t *>(l.cells);
        out[l.name].assign(p, p + size_t(l.element_size) * MAP_GRID_CELLS);
    }
    return out;
}

std::vector<std::string> changed_grids(const std::map<std::string, std::vector<uint8_t>> &before)
{
    std::vector<std::string> changed;
    for (const auto &[name, bytes] : grids_snapshot())
        if (before.at(name) != bytes)
            changed.push_back(name);
    return changed;
}

} // namespace

TEST(ViewRotation, DrawTileFollowsTheOrientation)
{
    map_fixture_new(MAP_CLASS_56);
    put_footprint(20, 20, 3);
    struct Case {
        int32_t orientation;
        int32_t col, row;
    };
    const Case cases[] = {{2, 0, 0}, {4, 2, 0}, {6, 2, 2}, {0, 0, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        view_orientation = c.orientation;
        map_draw_tiles_reorient();
        int32_t marked = 0;
        for (int32_t i = 0; i < 3; i++) {
            for (int32_t j = 0; j < 3; j++) {
                if (edge_grid[map_grid_offset(20 + j, 20 + i)] & 0x40) {
                    marked++;
                    EXPECT_EQ(j, c.col);
                    EXPECT_EQ(i, c.row);
                }
            }
        }
        EXPECT_EQ(marked, 1);
    }
    // Every footprint from 2 x 2 to 6 x 6 keeps one draw tile, in the corner of the orientation.
    for (int32_t side = 2; side <= 6; side++) {
        SCOPED_TRACE(side);
        map_fixture_new(MAP_CLASS_56);
        put_footprint(20, 20, side);
        view_orientation = 4;
        map_draw_tiles_reorient();
        std::vector<std::pair<int32_t, int32_t>> marked;
        for (int32_t i = 0; i < side; i++)
            for (int32_t j = 0; j < side; j++)
                if (edge_grid[map_grid_offset(20 + j, 20 + i)] & 0x40)
                    marked.emplace_back(j, i);
        EXPECT_EQ(marked, (std::vector<std::pair<int32_t, int32_t>>{{side - 1, 0}}));
    }
    // A 1x1 tile (size code 0) keeps its byte.
    int32_t single = map_grid_offset(30, 30);
    edge_grid[single] = 0x40;
    view_orientation = 2;
    map_draw_tiles_reorient();
    EXPECT_EQ(edge_grid[single], 0x40);
    view_orientation = 0;
}

TEST(ViewRotation, BridgeCodesComeBack)
{
    map_fixture_new(MAP_CLASS_56);
    for (int32_t code = 0; code <= 8; code++) {
        int32_t o = map_grid_offset(10 + code, 27);
        terrain_grid[o] = TERRAIN_WATER;
        bridge_grid[o] = static_cast<uint8_t>(code);
    }
    bridge_grid[map_grid_offset(10, 26)] = 1; // a dry tile keeps its code
    std::vector<uint8_t> before(bridge_grid, bridge_grid + MAP_GRID_CELLS);
    view_rotation_direction = 1;
    map_bridge_codes_turn();
    EXPECT_EQ(bridge_grid[map_grid_offset(11, 27)], 6);
    EXPECT_EQ(bridge_grid[map_grid_offset(10, 26)], 1);
    view_rotation_direction = 0;
    map_bridge_codes_turn();
    EXPECT_EQ(std::vector<uint8_t>(bridge_grid, bridge_grid + MAP_GRID_CELLS), before);
    for (int32_t dir : {1, 0}) {
        view_rotation_direction = dir;
        for (int32_t t = 0; t < 4; t++)
            map_bridge_codes_turn();
        EXPECT_EQ(std::vector<uint8_t>(bridge_grid, bridge_grid + MAP_GRID_CELLS), before) << dir;
    }
}

TEST(ViewRotation, MarkerPictureBySideAndOrientation)
{
    map_fixture_new(MAP_CLASS_56);
    // Each of the eight marker groups its own pictures, so that a marker shows which one it took.
    SpriteGroupEntry saved_groups[8];
    for (int32_t i = 0; i < 8; i++) {
        saved_groups[i] = sprite_group_table[521 + i];
        sprite_group_table[521 + i].first_image = 100 + 10 * i;
    }
    // West edge x = 0 in the middle row (the diamond's west corner): side 2.
    view_orientation = 0;
    map_edge_markers_place_at(0, 27, -1, -1);
    int32_t mx, my;
    ASSERT_TRUE(map_edge_marker_tile(0, &mx, &my));
    EXPECT_FALSE(map_edge_marker_tile(1, &mx, &my));
    ASSERT_TRUE(map_edge_marker_tile(0, &mx, &my));
    int32_t o = map_grid_offset(mx, my);
    EXPECT_EQ(image_grid[o], sprite_group_first_image(521 + 1));
    EXPECT_TRUE(terrain_grid[o] & TERRAIN_ROCK);
    map_edge_markers_place(1);
    EXPECT_EQ(terrain_grid[o], 0u);
    view_orientation = 2;
    map_edge_markers_place_at(0, 27, 55, 27);
    ASSERT_TRUE(map_edge_marker_tile(0, &mx, &my));
    EXPECT_EQ(image_grid[map_grid_offset(mx, my)], sprite_group_first_image(521 + 2));
    ASSERT_TRUE(map_edge_marker_tile(1, &mx, &my));
    EXPECT_EQ(image_grid[map_grid_offset(mx, my)], sprite_group_first_image(521 + 4 + 0)); // (6 + 2) mod 8
    map_edge_markers_place(1);
    // The north corner (y = 0) is side 0, the south corner (y = height - 1) side 4.
    view_orientation = 0;
    map_edge_markers_place_at(27, 0, 27, 55);
    ASSERT_TRUE(map_edge_marker_tile(0, &mx, &my));
    EXPECT_EQ(image_grid[map_grid_offset(mx, my)], sprite_group_first_image(521 + 0));
    ASSERT_TRUE(map_edge_marker_tile(1, &mx, &my));
    EXPECT_EQ(image_grid[map_grid_offset(mx, my)], sprite_group_first_image(521 + 4 + 2));
    map_edge_markers_place(1);
    // A point that is on no edge gets no marker; nor does one without a free tile within 9.
    map_edge_markers_place_at(20, 20, -1, -1);
    EXPECT_FALSE(map_edge_marker_tile(0, &mx, &my));
    for (int32_t o2 = 0; o2 < MAP_GRID_CELLS; o2++)
        if (!map_offset_is_offmap(o2))
            terrain_grid[o2] = TERRAIN_TREES;
    map_edge_markers_place_at(0, 27, -1, -1);
    EXPECT_FALSE(map_edge_marker_tile(0, &mx, &my));
    // The search reaches 9 tiles out and no farther.
    terrain_grid[map_grid_offset(10, 27)] = 0;
    map_edge_markers_place_at(0, 27, -1, -1);
    EXPECT_FALSE(map_edge_marker_tile(0, &mx, &my)) << "a free tile 10 out";
    terrain_grid[map_grid_offset(9, 27)] = 0;
    map_edge_markers_place_at(0, 27, -1, -1);
    ASSERT_TRUE(map_edge_marker_tile(0, &mx, &my)) << "a free tile 9 out";
    EXPECT_EQ(mx, 9);
    EXPECT_EQ(my, 27);
    map_edge_markers_place(1);
    view_orientation = 0;
    for (int32_t i = 0; i < 8; i++)
        sprite_group_table[521 + i] = saved_groups[i];
}

TEST(ViewRotation, TurnEndsUndo)
{
    map_fixture_new(MAP_CLASS_56);
    undo_possible = 1;
    undo_armed = 1;
    turn(0, -1, -1);
    EXPECT_EQ(undo_possible, 0);
    turn(1, -1, -1);
}

// Four quarter turns one way, or one turn each way, leave every grid as it was.
TEST(ViewRotation, FourQuarterTurnsRestoreEveryGrid)
{
    // Pictures need their groups: with every group at image 0 a ground picture could be 0, which the
    // ground pass takes for a tile still to be laid.
    std::vector<SpriteGroupEntry> groups(std::begin(sprite_group_table), std::end(sprite_group_table));
    for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
        sprite_group_table[g].first_image = g * 1000;
    for (int32_t dir : {0, 1}) {
        SCOPED_TRACE(dir);
        map_fixture_new(MAP_CLASS_56);
        put_footprint(20, 20, 3);
        put_footprint(30, 25, 2);
        put_footprint(15, 30, 6);
        for (int32_t code = 1; code <= 6; code++) {
            int32_t o = map_grid_offset(25 + code, 40);
            terrain_grid[o] = TERRAIN_WATER;
            bridge_grid[o] = static_cast<uint8_t>(code);
        }
        scenario_record.entry_point = {0, 27};
        scenario_record.exit_point = {-1, -1};
        // The pictures and the wall grid are derived and rebuilt by each turn; a map's set-up builds them
        // first.
        map_terrain_recompute();
        map_routing_update_walls_all();
        const auto before = grids_snapshot();
        for (int32_t t = 0; t < 4; t++)
            turn(dir, 0, 27);
        EXPECT_EQ(view_orientation, 0);
        EXPECT_EQ(changed_grids(before), std::vector<std::string>{});
        turn(dir, 0, 27);
        turn(1 - dir, 0, 27);
        EXPECT_EQ(changed_grids(before), std::vector<std::string>{});
    }
    std::copy(groups.begin(), groups.end(), std::begin(sprite_group_table));
}

// A saved game must not carry the markers' rock: nothing records where they were, so after loading
// they could never be taken off again.
TEST(ViewRotation, MarkersAbsentFromASavePreparedGrid)
{
    map_fixture_new(MAP_CLASS_56);
    image_grid[map_grid_offset(1, 26)] = 4321;
    map_edge_markers_place_at(0, 27, 55, 27);
    int32_t ex, ey, xx, xy;
    ASSERT_TRUE(map_edge_marker_tile(0, &ex, &ey));
    ASSERT_TRUE(map_edge_marker_tile(1, &xx, &xy));
    const auto live = grids_snapshot();
    map_edge_markers_save_begin();
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++) {
        if (!map_offset_is_offmap(o)) {
            ASSERT_EQ(terrain_grid[o] & TERRAIN_ROCK, 0u) << o;
        }
    }
    EXPECT_EQ(ex, 1); // the first free tile of the scan round (0, 27); (0, 26) is off-map
    EXPECT_EQ(ey, 26);
    EXPECT_EQ(image_grid[map_grid_offset(ex, ey)], 4321); // the picture the marker covered
    map_edge_markers_save_end();
    EXPECT_EQ(changed_grids(live), std::vector<std::string>{});
}

// Marker tiles of an earlier map must not strip rock from the same tiles of the next map.
TEST(ViewRotation, NewMapForgetsMarkerTiles)
{
    map_fixture_new(MAP_CLASS_56);
    map_edge_markers_place_at(0, 27, -1, -1);
    int32_t mx, my;
    ASSERT_TRUE(map_edge_marker_tile(0, &mx, &my));
    map_fixture_new(MAP_CLASS_56);
    int32_t o = map_grid_offset(mx, my);
    terrain_grid[o] = TERRAIN_ROCK;
    map_edge_markers_place(1);
    EXPECT_EQ(terrain_grid[o], TERRAIN_ROCK);
}
