// Flood-plain shape rules: pinching, the fill, the removal beside blocking kinds and the trim, the
// whole-map pass; and the whole-map picture recompute that follows them.
#include "map/floodplain_rules.h"
#include "map/terrain_images.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "terrain_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class FloodplainRules : public TerrainMapTest
{
  protected:
    static uint32_t &at(int32_t x, int32_t y)
    {
        return terrain_grid[map_grid_offset(x, y)];
    }
    static void floodplain(std::initializer_list<std::pair<int32_t, int32_t>> tiles)
    {
        for (auto [x, y] : tiles)
            at(x, y) |= TERRAIN_FLOODPLAIN;
    }
    static bool is_fp(int32_t x, int32_t y)
    {
        return (at(x, y) & TERRAIN_FLOODPLAIN) != 0;
    }
};

// The centre tile (28, 27) with flood plain on some of its neighbours.
TEST_F(FloodplainRules, PinchedLandIsFilled)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int32_t, int32_t>> wet; // offsets from the centre
        bool pinched;
        bool pinched_strict;
    };
    const std::vector<Case> cases = {
        {"north and south", {{0, -1}, {0, 1}}, true, true},
        {"west and east", {{-1, 0}, {1, 0}}, true, true},
        {"north and east only", {{0, -1}, {1, 0}}, false, false},
        {"north and west only", {{0, -1}, {-1, 0}}, false, false},
        {"all but the south-east corner group", {{-1, 0}, {0, -1}, {-1, 1}, {1, -1}}, false, true},
        {"north-west and south-east", {{-1, -1}, {1, 1}}, false, true},
        {"north-east and south-west", {{1, -1}, {-1, 1}}, false, true},
        {"one side", {{-1, -1}, {0, -1}, {1, -1}}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        for (auto [dx, dy] : c.wet)
            at(28 + dx, 27 + dy) |= TERRAIN_FLOODPLAIN;
        const int32_t centre = map_grid_offset(28, 27);
        EXPECT_EQ(editor_tile_not_pinched(centre, TERRAIN_FLOODPLAIN, 0), !c.pinched);
        EXPECT_EQ(editor_tile_not_pinched(centre, TERRAIN_FLOODPLAIN, 1), !c.pinched_strict);
        EXPECT_EQ(editor_floodplain_fill(28, 27), c.pinched_strict);
        EXPECT_EQ(is_fp(28, 27), c.pinched_strict);
    }
    // Water pinches as flood plain does, and a filled tile loses its water bits.
    map_fixture_new(MAP_CLASS_56);
    at(28, 26) |= TERRAIN_WATER;
    at(28, 28) |= TERRAIN_FLOODPLAIN;
    EXPECT_TRUE(editor_floodplain_fill(28, 27));
    EXPECT_TRUE(is_fp(28, 27));
}

// The removal around a tree tile clears the flood plain of its eight neighbours and goes further only
// from a cleared tile that carries a blocking kind itself.
TEST_F(FloodplainRules, FloodPlainIsRemovedBesideBlockingKinds)
{
    for (bool meadow_in_field : {false, true}) {
        SCOPED_TRACE(meadow_in_field);
        map_fixture_new(MAP_CLASS_56);
        for (int32_t y = 24; y <= 30; y++)
            for (int32_t x = 25; x <= 31; x++)
                at(x, y) |= TERRAIN_FLOODPLAIN;
        at(28, 27) = TERRAIN_TREES;
        if (meadow_in_field)
            at(29, 28) |= TERRAIN_MEADOW;
        EXPECT_TRUE(editor_floodplain_clear_around(28, 27));
        for (int32_t y = 26; y <= 28; y++)
            for (int32_t x = 27; x <= 29; x++)
                EXPECT_FALSE(is_fp(x, y)) << x << "," << y;
        EXPECT_TRUE(is_fp(26, 27)) << "two tiles from the tree";
        EXPECT_EQ(is_fp(30, 29), !meadow_in_field) << "reached only through the meadow tile";
    }
}

TEST_F(FloodplainRules, TheTrimTakesTheNeighbourWithFewerFloodPlainNeighboursFirst)
{
    // A grass tile between flood plain to its north and to its south.
    const int32_t centre = map_grid_offset(28, 27);
    floodplain({{28, 26}, {28, 28}});
    EXPECT_EQ(editor_floodplain_pick_neighbour(centre, TERRAIN_FLOODPLAIN), -MAP_GRID_SIZE) << "a tie: north";
    floodplain({{27, 25}, {28, 25}}); // the northern tile now has more flood-plain neighbours
    EXPECT_EQ(editor_floodplain_pick_neighbour(centre, TERRAIN_FLOODPLAIN), MAP_GRID_SIZE) << "south";
    EXPECT_TRUE(editor_floodplain_trim(28, 27));
    EXPECT_FALSE(is_fp(28, 28));
    EXPECT_NE(at(28, 28) & TERRAIN_GROUNDWATER, 0u);
    EXPECT_TRUE(is_fp(28, 26)) << "one trimmed neighbour ends the pinch";
    EXPECT_EQ(editor_floodplain_pick_neighbour(centre, TERRAIN_FLOODPLAIN), 0);
    EXPECT_FALSE(editor_floodplain_trim(28, 26)) << "nothing to trim at a flood-plain tile";
    // Not even where flood plain pinches it.
    floodplain({{28, 24}, {28, 23}});
    ASSERT_EQ(editor_floodplain_pick_neighbour(map_grid_offset(28, 24), TERRAIN_FLOODPLAIN), -MAP_GRID_SIZE);
    EXPECT_FALSE(editor_floodplain_trim(28, 24));
    EXPECT_TRUE(is_fp(28, 23));
}

// Between neighbours of equal score the earlier of N, E, S, W, NE, SE, SW, NW is trimmed first; a neighbour
// whose eight neighbours all carry flood plain scores nothing and is never chosen.
TEST_F(FloodplainRules, TrimTiesGoToTheEarlierDirection)
{
    const int32_t N = -MAP_GRID_SIZE, E = 1, S = MAP_GRID_SIZE, NE = -MAP_GRID_SIZE + 1,
                  SE = MAP_GRID_SIZE + 1;
    struct Case {
        const char *name;
        std::vector<std::pair<int32_t, int32_t>> wet; // offsets from the centre
        int32_t step;
    };
    const std::vector<Case> cases = {
        {"north and south", {{0, -1}, {0, 1}}, N},
        {"west and east", {{-1, 0}, {1, 0}}, E},
        {"north-west and south-east", {{-1, -1}, {1, 1}}, SE},
        {"south-west and north-east", {{-1, 1}, {1, -1}}, NE},
        {"four of score 7: orthogonals first", {{0, -1}, {0, 1}, {1, -1}, {-1, 1}}, N},
        {"south ties south-east above north", {{0, -1}, {0, 1}, {1, 1}, {-1, -2}, {1, -2}}, S},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        for (auto [dx, dy] : c.wet)
            at(28 + dx, 27 + dy) |= TERRAIN_FLOODPLAIN;
        EXPECT_EQ(editor_floodplain_pick_neighbour(map_grid_offset(28, 27), TERRAIN_FLOODPLAIN), c.step);
    }
    // A flood-plain tile inside a field: every neighbour has all eight neighbours flooded.
    map_fixture_new(MAP_CLASS_56);
    for (int32_t y = 24; y <= 30; y++)
        for (int32_t x = 25; x <= 31; x++)
            at(x, y) |= TERRAIN_FLOODPLAIN;
    EXPECT_EQ(editor_floodplain_pick_neighbour(map_grid_offset(28, 27), TERRAIN_FLOODPLAIN), 0);
}

// A dry tile inside a flood-plain field trims its way out tile by tile; the cascade runs on its own
// stack, and it leaves no dry tile pinched.
TEST_F(FloodplainRules, ALongTrimCascadeEndsWithNoPinchedLand)
{
    for (int32_t y = 0; y < 56; y++)
        for (int32_t x = 0; x < 56; x++)
            if (!(at(x, y) & TERRAIN_OFFMAP))
                at(x, y) |= TERRAIN_FLOODPLAIN;
    at(28, 27) &= ~TERRAIN_FLOODPLAIN;
    EXPECT_TRUE(editor_floodplain_trim(28, 27));
    int32_t trimmed = 0;
    for (int32_t y = 0; y < 56; y++) {
        for (int32_t x = 0; x < 56; x++) {
            const uint32_t t = at(x, y);
            if ((t & TERRAIN_OFFMAP) || (t & TERRAIN_FLOODPLAIN))
                continue;
            trimmed++;
            EXPECT_EQ(editor_floodplain_pick_neighbour(map_grid_offset(x, y), TERRAIN_FLOODPLAIN), 0);
        }
    }
    EXPECT_GT(trimmed, 10);
}

TEST_F(FloodplainRules, TheWholeMapPass)
{
    // Without flood plain nothing changes and nothing is redrawn.
    at(20, 20) = TERRAIN_TREES;
    at(30, 30) = TERRAIN_WATER;
    std::vector<uint32_t> terrain(std::begin(terrain_grid), std::end(terrain_grid));
    std::vector<int32_t> images(std::begin(image_grid), std::end(image_grid));
    map_terrain_context_refresh_all();
    EXPECT_TRUE(std::equal(terrain.begin(), terrain.end(), std::begin(terrain_grid)));
    EXPECT_TRUE(std::equal(images.begin(), images.end(), std::begin(image_grid)));

    // Water is never changed, a water tile with flood plain included; pinched land is filled and the
    // flood plain beside a tree removed.
    at(31, 30) = TERRAIN_WATER | TERRAIN_FLOODPLAIN;
    at(40, 30) = TERRAIN_WATER; // pinched by flood plain, but water trims nothing
    floodplain({{40, 29}, {40, 31}});
    floodplain({{24, 20}, {24, 22}});
    floodplain({{19, 20}, {21, 21}});
    map_terrain_context_refresh_all();
    EXPECT_EQ(at(30, 30), static_cast<uint32_t>(TERRAIN_WATER));
    EXPECT_EQ(at(31, 30), static_cast<uint32_t>(TERRAIN_WATER | TERRAIN_FLOODPLAIN));
    EXPECT_EQ(at(40, 30), static_cast<uint32_t>(TERRAIN_WATER));
    EXPECT_TRUE(is_fp(40, 29));
    EXPECT_TRUE(is_fp(40, 31));
    EXPECT_TRUE(is_fp(24, 21));
    EXPECT_FALSE(is_fp(19, 20));
    EXPECT_FALSE(is_fp(21, 21));
    EXPECT_NE(image_grid[map_grid_offset(24, 21)], images[static_cast<size_t>(map_grid_offset(24, 21))])
        << "a changed tile is redrawn";
}

// The whole-map recompute gives every kind of terrain its own pictures, whatever the grid held.
TEST_F(FloodplainRules, TheRecomputeGivesEveryKindItsPictures)
{
    struct Patch {
        const char *name;
        int32_t x, y, w, h;
        uint32_t bits;
        std::vector<int32_t> groups;
    };
    const std::vector<Patch> patches = {
        {"rock", 20, 20, 3, 3, TERRAIN_ROCK, {505}},
        {"gold rock", 20, 24, 2, 2, TERRAIN_ROCK | 0x100000, {539}},
        {"dunes", 32, 20, 3, 3, TERRAIN_DUNES, {510}},
        {"trees", 24, 30, 2, 2, TERRAIN_TREES, {501, 509}},
        {"reeds", 34, 32, 2, 2, TERRAIN_REEDS, {508, 529}},
        {"meadow", 20, 30, 2, 2, TERRAIN_MEADOW, {534, 551, 552, 563}},
        {"rubble", 30, 26, 1, 1, TERRAIN_RUBBLE, {531}},
        {"road", 26, 36, 3, 1, TERRAIN_ROAD, {530, 540}},
        {"water", 36, 24, 5, 5, TERRAIN_WATER, {502, 516, 558}},
        {"flood plain", 30, 34, 2, 2, TERRAIN_FLOODPLAIN, {528, 548}},
        {"plain ground", 14, 27, 1, 1, 0, {504, 507}},
    };
    for (const Patch &p : patches)
        for (int32_t y = p.y; y < p.y + p.h; y++)
            for (int32_t x = p.x; x < p.x + p.w; x++)
                at(x, y) = p.bits;
    for (int32_t &image : image_grid)
        image = 7; // stale pictures
    scenario_record.entry_point = {-1, -1};
    scenario_record.exit_point = {-1, -1};
    map_terrain_recompute();
    for (const Patch &p : patches) {
        SCOPED_TRACE(p.name);
        const int32_t group = image_grid[map_grid_offset(p.x, p.y)] / TERRAIN_GROUP_SPACING;
        EXPECT_NE(std::find(p.groups.begin(), p.groups.end(), group), p.groups.end()) << "group " << group;
    }
    const std::vector<int32_t> once(std::begin(image_grid), std::end(image_grid));
    map_terrain_recompute();
    EXPECT_TRUE(std::equal(once.begin(), once.end(), std::begin(image_grid)))
        << "a second run changes nothing";
}

} // namespace
