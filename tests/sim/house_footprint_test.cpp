// House footprints on a small map: merging four huts, finding room to grow, growing over neighbours,
// splitting and shrinking on decline, vacant plots and the position check.
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"
#include "sim/house_footprint.h"
#include "sim_state_fixture.h"
#include "tests/map/map_fixture.h"

#include <functional>
#include <vector>

namespace
{

constexpr int32_t HOUSE_IMAGE_BASE = 5000; // first image of each house group in these tests, + 100 a group

// The fixture gives sprite groups 295 up to HOUSE_VACANT_PLOT_IMAGE_GROUP made-up first images, so
// a test can name the exact picture number it expects. The tests change global tables, the map
// grids and g_buildings directly; what they alter in the sprite groups is put back after each
// test.
class HouseFootprint : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        // Group g starts at 5000 + (g - 295) * 100, so group 296 starts at 5100. The old entries
        // are pushed in group order, which lets TearDown find the one for g at index g - 295.
        for (int32_t g = 295; g <= HOUSE_VACANT_PLOT_IMAGE_GROUP; g++) {
            saved_groups.push_back(sprite_group_table[g]);
            sprite_group_table[g].first_image = HOUSE_IMAGE_BASE + (g - 295) * 100;
        }
    }
    // Both loops must cover the same range of groups. Without this the made-up images would stay
    // in the global table for the tests that run later in the same process.
    void TearDown() override
    {
        for (int32_t g = 295; g <= HOUSE_VACANT_PLOT_IMAGE_GROUP; g++)
            sprite_group_table[g] = saved_groups[g - 295];
        SimStateTest::TearDown();
    }

    static int32_t at(int32_t x, int32_t y)
    {
        return map_grid_offset(x, y);
    }

    // A live house of the type with its footprint on the map; the origin tile's random byte is 7 (never
    // starts a merge) unless given.
    static int32_t house(int32_t type, int32_t x, int32_t y, int16_t people, int32_t random_byte = 7)
    {
        random_grid[at(x, y)] = static_cast<uint8_t>(random_byte);
        const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
        Building &b = g_buildings[id];
        // The state from building_create is replaced, so that the functions under test meet a
        // house that is already lived in.
        b.state = BUILDING_STATE_IN_USE;
        b.pop = people;
        // The footprint is laid with the size the new record has at this point. A test that wants
        // a merged 2x2 hut has to change the record and lay the tiles again itself.
        map_building_tiles_add(id, x, y, b.size, b.size, 1, TERRAIN_BUILDING);
        return id;
    }

    // The id of the building that owns the tile, 0 if none does. Tests use it to check that the
    // map agrees with the records.
    static int32_t holder(int32_t x, int32_t y)
    {
        return building_grid[at(x, y)];
    }

    std::vector<SpriteGroupEntry> saved_groups;
};

// Four huts fill the square (10, 10) to (11, 11), and the top-left one is asked to merge. Only its
// random byte counts here, and only the low three bits of it; the bottom-right hut is the one
// varied to spoil the match.
TEST_F(HouseFootprint, FourEqualHutsMergeIntoOneHouse)
{
    struct Case {
        const char *name;
        int32_t random_byte; // of the top-left hut's tile
        int32_t other_type;  // of the bottom-right hut
        bool other_merged;   // the bottom-right hut is already merged (stands alone as a record)
        bool merges;
    };
    const Case cases[] = {
        {"random byte 4", 4, BUILD_HOUSE4, false, true},
        {"random byte 12 (& 7 = 4)", 12, BUILD_HOUSE4, false, true},
        {"random byte 5", 5, BUILD_HOUSE4, false, false},
        {"a hut of another level", 0, BUILD_HOUSE5, false, false},
        {"a merged neighbour", 0, BUILD_HOUSE4, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        // Map and records both start anew for each row, so no hut of the row before can still own
        // a tile or hold goods.
        std::memset(g_buildings, 0, sizeof g_buildings);
        // The head counts 5, 6, 7 and 8 all differ, so the merged 26 shows that each hut was added
        // exactly once.
        const int32_t a = house(BUILD_HOUSE4, 10, 10, 5, c.random_byte);
        const int32_t b = house(BUILD_HOUSE4, 11, 10, 6);
        const int32_t d = house(BUILD_HOUSE4, 10, 11, 7);
        const int32_t e = house(c.other_type, 11, 11, 8);
        // In the last row this flag is all that sets the hut apart from its neighbours: it has the
        // same type and still covers a single tile.
        g_buildings[e].house_merged = c.other_merged ? 1 : 0;
        // Goods 9 lie in two huts (1 + 2 = 3) and goods 0 only in the bottom-right one, so the
        // sums show that stock is added entry by entry, also where the surviving hut had none.
        g_buildings[a].inventory[9] = 1;
        g_buildings[b].inventory[9] = 2;
        g_buildings[e].inventory[0] = 4;

        EXPECT_EQ(house_try_merge(a), c.merges ? 1 : 0);
        const Building &merged = g_buildings[a];
        if (c.merges) {
            EXPECT_EQ(merged.size, 2);
            EXPECT_EQ(merged.house_class, 2);
            EXPECT_EQ(merged.house_merged, 1);
            EXPECT_EQ(merged.type, BUILD_HOUSE4) << "the level stays";
            EXPECT_EQ(merged.pop, 26);
            EXPECT_EQ(merged.inventory[9], 3);
            EXPECT_EQ(merged.inventory[0], 4);
            // The three absorbed records are given up and emptied; people left in them would exist
            // twice, once there and once in the merged house.
            for (int32_t other : {b, d, e}) {
                EXPECT_EQ(g_buildings[other].state, BUILDING_STATE_FREE_ONLY);
                EXPECT_EQ(g_buildings[other].pop, 0);
            }
            EXPECT_EQ(holder(10, 10), a);
            EXPECT_EQ(holder(11, 11), a);
            // Level 3 belongs to the second group (3 / 2 = 1), which starts at 5100, so the
            // picture is 5105 for both merging rows although their random bytes differ.
            EXPECT_EQ(image_grid[at(10, 10)], HOUSE_IMAGE_BASE + 100 + 5)
                << "level 3, offset 2: merged image +5";
        } else {
            // A refused merge leaves everything as it was: the hut's size and people, the
            // neighbour's record and the owner of the far tile.
            EXPECT_EQ(merged.size, 1);
            EXPECT_EQ(merged.pop, 5);
            EXPECT_EQ(g_buildings[b].state, BUILDING_STATE_IN_USE);
            EXPECT_EQ(holder(11, 11), e);
        }
    }
}

// Four 2x2 squares contain the tile (20, 20). The rows fit this search order of their origins:
// (20, 20), (19, 19), (19, 20), (20, 19). The whole list is gone through in each pass: first for
// squares filled by houses of no higher level, then with free land allowed, then with parks too.
TEST_F(HouseFootprint, RoomToGrowByPassesAndCandidates)
{
    struct Case {
        const char *name;
        std::function<void()> around; // around a level-9 house at (20, 20)
        int32_t found;
        // The top-left tile of the square that must be chosen; not looked at when no room is
        // found.
        int32_t origin_x, origin_y;
    };
    const Case cases[] = {
        {"free land right and below", [] {}, 1, 20, 20},
        {"a lower house to the right is taken in the first pass",
         [] {
             // The tile (21, 20) lies in both right-hand squares. Of the two on the left, (19, 19)
             // needs free land and so waits for the second pass, while the three huts below fill
             // (19, 20) completely and win in the first.
             terrain_grid[at(21, 20)] |= TERRAIN_TREES; // the first candidate never fits
             house(BUILD_HOUSE3, 19, 20, 4);
             house(BUILD_HOUSE3, 19, 21, 4);
             house(BUILD_HOUSE3, 20, 21, 4);
         },
         1, 19, 20},
        {"boxed in by a road and a higher house",
         [] {
             // Every 2x2 square around (20, 20) reaches into row 19 or row 21, so the two roads
             // touch all four candidates.
             for (int32_t x = 18; x <= 22; x++)
                 terrain_grid[at(x, 19)] |= TERRAIN_ROAD, terrain_grid[at(x, 21)] |= TERRAIN_ROAD;
             house(BUILD_HOUSE12, 21, 20, 4);
             terrain_grid[at(19, 20)] |= TERRAIN_ROAD;
         },
         0, 0, 0},
        {"a park only in the third pass",
         [] {
             // The road in row 19 rules out both upper squares and the two road tiles below rule
             // out the lower left one. Only (20, 20) is left, and its park tile makes it wait for
             // the third pass.
             for (int32_t x = 18; x <= 22; x++)
                 terrain_grid[at(x, 19)] |= TERRAIN_ROAD;
             terrain_grid[at(19, 20)] |= TERRAIN_ROAD;
             terrain_grid[at(19, 21)] |= TERRAIN_ROAD;
             terrain_grid[at(21, 20)] |= TERRAIN_PARK;
         },
         1, 20, 20},
        {"a house of the same level is taken in the first pass",
         [] {
             // The same layout as with the lower houses, now at the level of the growing house
             // itself: an equal level may be taken in, only a higher one blocks.
             terrain_grid[at(21, 20)] |= TERRAIN_TREES;
             house(BUILD_HOUSE10, 19, 20, 4);
             house(BUILD_HOUSE10, 19, 21, 4);
             house(BUILD_HOUSE10, 20, 21, 4);
         },
         1, 19, 20},
        {"free land left and above: the square to the left is tried first",
         [] {
             // Each of the two tree tiles spoils just one square, the one with the origin named
             // beside it. Both (19, 20) and (20, 19) stay free, so the order alone decides between
             // them.
             terrain_grid[at(21, 21)] |= TERRAIN_TREES; // not (0, 0)
             terrain_grid[at(19, 19)] |= TERRAIN_TREES; // not (-1, -1)
         },
         1, 19, 20},
        {"free land beats a park on an earlier candidate",
         [] {
             // The park keeps (20, 20) and (20, 19) out of the second pass. There (19, 19) comes
             // before (19, 20), and its meadow tile counts as free land.
             terrain_grid[at(21, 20)] |= TERRAIN_PARK;
             terrain_grid[at(19, 19)] |= TERRAIN_MEADOW;
         },
         1, 19, 19},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        std::memset(g_buildings, 0, sizeof g_buildings);
        const int32_t id = house(BUILD_HOUSE10, 20, 20, 10);
        c.around();
        // The second argument is the number of tiles of the wanted square, 4 for 2x2 and 9 for
        // 3x3. A failed search is also noted in the record as house_no_room.
        EXPECT_EQ(house_find_room(id, 4), c.found);
        EXPECT_EQ(g_buildings[id].house_no_room, c.found ? 0 : 1);
        if (c.found) {
            // None of these calls is given an origin: they act on the square the search has just
            // picked, so they must follow a successful search for the same house and size. Larger
            // houses are split first, so that the absorbing step finds 1x1 pieces it can take or
            // leave one by one.
            house_split_blockers(id, 4);
            // The absorbing call runs first, as it is the argument, and hands the people it
            // gathered to the growing step, which moves the origin and lays the new footprint.
            house_grow_to_2x2(id, house_absorb_square(id, 4));
            EXPECT_EQ(g_buildings[id].x, c.origin_x);
            EXPECT_EQ(g_buildings[id].y, c.origin_y);
            // The corner opposite the origin shows that the whole square was laid on the map, not
            // just that the record moved.
            EXPECT_EQ(holder(c.origin_x + 1, c.origin_y + 1), id);
        }
    }
}

TEST_F(HouseFootprint, GrowingTakesInTheNeighboursAndSplitsLargerOnes)
{
    // A level-13 house at (20, 20) grows to 3x3 over a merged level-4 house at (22, 20) .. (23, 21): the
    // merged house is split, the two pieces inside the square are taken in, the two outside stay.
    const int32_t id = house(BUILD_HOUSE14, 20, 20, 40);
    const int32_t merged = house(BUILD_HOUSE5, 22, 20, 8);
    Building &m = g_buildings[merged];
    // The 1x1 footprint comes off the map while the record still says 1x1; only then is the record
    // enlarged and laid again as 2x2. In this way tiles and record never disagree about the size.
    map_building_tiles_remove(merged, 22, 20);
    m.size = 2;
    m.house_class = 2;
    m.house_merged = 1;
    m.inventory[9] = 9;
    map_building_tiles_add(merged, 22, 20, 2, 2, 1, TERRAIN_BUILDING);
    const int32_t hut = house(BUILD_HOUSE2, 20, 22, 3);
    g_buildings[id].inventory[9] = 1;

    // An assertion, because the calls below have no square to work on if the search fails.
    ASSERT_EQ(house_find_room(id, 9), 1);
    house_split_blockers(id, 9);
    EXPECT_EQ(m.size, 1) << "the merged house is split back into 1x1 houses";
    const int32_t people = house_absorb_square(id, 9);
    house_grow_to_3x3(id, people);

    const Building &b = g_buildings[id];
    EXPECT_EQ(b.type, BUILD_HOUSE15);
    EXPECT_EQ(b.size, 3);
    EXPECT_EQ(b.house_class, 3);
    // The merged house's 8 people: 2 to each piece; its own record (origin, inside) keeps 2. Taken in:
    // the origin (2) and (22, 21) (2), and the hut (3).
    EXPECT_EQ(b.pop, 40 + 2 + 2 + 3);
    // Goods 9 shared 2 / 2 / 2 + 3: the record keeps 3, (22, 21) has 2.
    EXPECT_EQ(b.inventory[9], 1 + 3 + 2);
    // The hut and the old merged record, whose origin (22, 20) is inside the square, are both
    // given up.
    EXPECT_EQ(g_buildings[hut].state, BUILDING_STATE_FREE_ONLY);
    EXPECT_EQ(g_buildings[merged].state, BUILDING_STATE_FREE_ONLY);
    for (int32_t y = 20; y <= 22; y++)
        for (int32_t x = 20; x <= 22; x++)
            EXPECT_EQ(holder(x, y), id) << x << "," << y;
    // Tile (23, 20) lies just outside the 3x3 square, so its piece lives on as a new record of its
    // own, with 2 of the 8 people.
    const Building &outside = g_buildings[holder(23, 20)];
    EXPECT_EQ(outside.type, BUILD_HOUSE5) << "a merged house's pieces keep its level";
    EXPECT_EQ(outside.pop, 2);
    EXPECT_EQ(outside.state, BUILDING_STATE_CREATED);
    // A global mark that some footprint has grown; the test sees it set once the growth is done.
    EXPECT_EQ(house_footprint_grew, 1);
}

// A split turns every tile of the old footprint into a 1x1 house, while a shrink keeps one smaller
// house and turns the tiles it gives up into park.
TEST_F(HouseFootprint, DecliningLargeHousesSplitOrShrink)
{
    struct Case {
        const char *name;
        int32_t type;
        void (*decline)(int32_t);
        int16_t people;
        int32_t type_after;
        int32_t size_after;
        // A shrink from 3x3 keeps a sixth plus the remainder: 100 / 6 = 16, remainder 4, gives 20.
        // From 4x4 it is an eighth: 100 / 8 = 12, remainder 4, gives 16. The others are no longer
        // counted in the house.
        int16_t people_after;
        int32_t pieces; // new 1x1 records
        // A split shares by whole division and the old record keeps what is left over: 30 / 4 = 7
        // for each of three new pieces and 30 - 21 = 9 for itself; 50 / 9 = 5 for each of eight
        // and 10 for itself.
        int16_t piece_people;
        // The difference of the two areas: 9 - 4 = 5 and 16 - 9 = 7.
        int32_t park_tiles; // freed tiles marked as park
    };
    const Case cases[] = {
        {"2x2 splits into four level-9 houses", BUILD_HOUSE11, house_split_2x2, 30, BUILD_HOUSE10, 1, 9, 3, 7,
         0},
        {"3x3 splits into nine level-9 houses", BUILD_HOUSE15, house_split_3x3, 50, BUILD_HOUSE10, 1, 10, 8,
         5, 0},
        {"3x3 shrinks to 2x2 level 13", BUILD_HOUSE15, house_shrink_3x3, 100, BUILD_HOUSE14, 2, 20, 0, 0, 5},
        {"4x4 shrinks to 3x3 level 17", BUILD_HOUSE19, house_shrink_4x4, 100, BUILD_HOUSE18, 3, 16, 0, 0, 7},
        {"3x3 keeps a sixth of 35 and the rest", BUILD_HOUSE15, house_shrink_3x3, 35, BUILD_HOUSE14, 2, 10, 0,
         0, 5},
        {"4x4 keeps an eighth of 35 and the rest", BUILD_HOUSE19, house_shrink_4x4, 35, BUILD_HOUSE18, 3, 7,
         0, 0, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        map_fixture_new(MAP_CLASS_56);
        std::memset(g_buildings, 0, sizeof g_buildings);
        const int32_t id = house(c.type, 20, 20, c.people);
        // Read before the decline changes the record, since the loops below have to visit the
        // tiles the house used to cover.
        const int32_t old_size = g_buildings[id].size;
        c.decline(id);
        const Building &b = g_buildings[id];
        EXPECT_EQ(b.type, c.type_after);
        EXPECT_EQ(b.size, c.size_after);
        EXPECT_EQ(b.house_class, c.size_after);
        EXPECT_EQ(b.pop, c.people_after);
        int32_t pieces = 0, parks = 0;
        for (int32_t y = 20; y < 20 + old_size; y++) {
            for (int32_t x = 20; x < 20 + old_size; x++) {
                const int32_t other = holder(x, y);
                // Counting tiles counts records here, because every piece covers just one tile.
                if (other != 0 && other != id) {
                    pieces++;
                    EXPECT_EQ(g_buildings[other].pop, c.piece_people);
                    EXPECT_EQ(g_buildings[other].type, c.type_after);
                }
                if (other == 0 && (terrain_grid[at(x, y)] & TERRAIN_PARK))
                    parks++;
            }
        }
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(parks, c.park_tiles);
    }
}

TEST_F(HouseFootprint, VacantPlots)
{
    // Nobody lives here: the reset turns an empty house back into the lowest type with the picture
    // of a vacant plot.
    const int32_t hut = house(BUILD_HOUSE3, 10, 10, 0);
    house_reset_to_vacant_plots(hut);
    EXPECT_EQ(g_buildings[hut].type, BUILD_HOUSE1);
    EXPECT_EQ(image_grid[at(10, 10)], HOUSE_IMAGE_BASE + 1000) << "the vacant plot picture";

    const int32_t merged = house(BUILD_HOUSE6, 20, 20, 0);
    Building &m = g_buildings[merged];
    map_building_tiles_remove(merged, 20, 20);
    m.size = 2;
    m.house_class = 2;
    m.house_merged = 1;
    map_building_tiles_add(merged, 20, 20, 2, 2, 1, TERRAIN_BUILDING);
    // A merged house has to come apart: its record stays as one of the plots, and each of the four
    // tiles ends up with a 1x1 plot of its own.
    house_reset_to_vacant_plots(merged);
    EXPECT_EQ(m.size, 1);
    EXPECT_EQ(m.house_merged, 0);
    EXPECT_EQ(m.type, BUILD_HOUSE1);
    for (int32_t y = 20; y <= 21; y++) {
        for (int32_t x = 20; x <= 21; x++) {
            const Building &plot = g_buildings[holder(x, y)];
            EXPECT_EQ(plot.type, BUILD_HOUSE1);
            EXPECT_EQ(plot.size, 1);
            EXPECT_EQ(image_grid[at(x, y)], HOUSE_IMAGE_BASE + 1000);
        }
    }
}

TEST_F(HouseFootprint, PictureByLevelVariantAndMerge)
{
    // The group is level / 2. In the low levels an odd level adds 2 and an odd random byte adds 1,
    // so BUILD_HOUSE2 (level 1) with byte 1 gives +3. A merged house starts at +4 instead. The two
    // high rows, levels 15 and 19, give only +1 in groups 7 and 9.
    const struct {
        int32_t type, random_byte;
        bool merged;
        int32_t image;
    } cases[] = {
        {BUILD_HOUSE1, 0, false, HOUSE_IMAGE_BASE},
        {BUILD_HOUSE1, 3, false, HOUSE_IMAGE_BASE + 1},
        {BUILD_HOUSE2, 2, false, HOUSE_IMAGE_BASE + 2},
        {BUILD_HOUSE2, 1, false, HOUSE_IMAGE_BASE + 3},
        {BUILD_HOUSE3, 0, true, HOUSE_IMAGE_BASE + 100 + 4},
        {BUILD_HOUSE16, 1, false, HOUSE_IMAGE_BASE + 700 + 1},
        {BUILD_HOUSE20, 1, false, HOUSE_IMAGE_BASE + 900 + 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const int32_t id = house(c.type, 30, 30, 1, c.random_byte);
        if (c.merged) {
            // Set in the record only; no 2x2 footprint is laid, as just the picture number is
            // asked for.
            g_buildings[id].house_merged = 1;
            g_buildings[id].size = 2;
        }
        EXPECT_EQ(house_image_id(id), c.image);
    }
}

TEST_F(HouseFootprint, PositionCheckRepairsOrDestroys)
{
    const int32_t id = house(BUILD_HOUSE11, 26, 26, 5);
    // With all four tiles in its name the house is left alone.
    house_position_check(id);
    EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_IN_USE);

    // The origin tile went to another building; the house still owns (27, 26) and (26, 27).
    building_grid[at(26, 26)] = 99;
    // Set by hand so that the move can be seen to clear it: a search made from the old origin says
    // nothing about the new one.
    g_buildings[id].house_no_room = 1;
    house_position_check(id);
    EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(g_buildings[id].x, 27) << "the first tile in row order";
    EXPECT_EQ(g_buildings[id].y, 26);
    // The stored offset must move together with x and y, or the record would point at a tile it no
    // longer owns.
    EXPECT_EQ(g_buildings[id].grid_offset, at(27, 26));
    EXPECT_EQ(g_buildings[id].house_no_room, 0);

    // Now no tile of the footprint carries the house's id, so there is nowhere to move the origin
    // to and the house is given up.
    for (int32_t o : {at(27, 26), at(26, 27), at(27, 27)})
        building_grid[o] = 0;
    house_position_check(id);
    EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_DESTROYED);
}

} // namespace
