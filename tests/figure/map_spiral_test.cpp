// Ring searches: ring order, nearest ring first, figures by type in list order, terrain by mask, the map's
// edges.
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "figure/map_spiral.h"
#include "map/construction_state.h"
#include "map/map_routing.h"
#include "map/tile_setters.h"
#include "records/figure_types.h"
#include "records/scenario_record.h"
#include "records/terrain_shape.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"

#include <algorithm>
#include <vector>

namespace
{

// Puts marks and figures on a fresh map of class 56 and checks which tile or figure a search
// outward from a centre reports. A terrain search returns 1 and a figure search the figure's id,
// with 0 for a miss; the tile comes back through two pointers. The searches read the global grids
// and the figure array, so marks and figures are placed before the call. Some tests hold the index
// and the ring walk to the same answers. Others check where animals may stand and the herd's own
// tile search, which begins at the outer ring.
class SpiralTest : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
    }
    void TearDown() override
    {
        FigureStateTest::TearDown();
        // The marks live in the global terrain grid, so a new map is made here to keep them out of
        // the next test.
        map_fixture_new(MAP_CLASS_56);
    }

    // Adds bits to those the tile already has, so two marks on one tile build up. It goes through
    // terrain_set instead of writing terrain_grid, because a search may answer from an index that
    // does not notice direct writes.
    static void mark(int32_t x, int32_t y, uint32_t bits)
    {
        const int32_t o = map_grid_offset(x, y);
        terrain_set(o, terrain_grid[o] | bits);
    }
};

// With a type count of 0 and no list, the terrain mask is the one thing to match. A ring is read
// along its top row left to right, down its right column, along its bottom row right to left, and
// its left column comes last.
TEST_F(SpiralTest, TerrainIsFoundRingByRingInRingOrder)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int32_t, int32_t>> marked;
        int32_t radius;
        int32_t found_x, found_y; // -1: nothing found
    };
    // In the second case (18, 18) is the top-left corner of ring 2 and (21, 20) lies on ring 1, so
    // the nearer ring answers. In the last two, (25, 20) is 5 tiles off and missed at radius 4,
    // while (24, 20) is 4 off and found: the radius is inclusive.
    const Case cases[] = {
        {"the centre itself", {{20, 20}, {19, 19}}, 3, 20, 20},
        {"the nearer ring wins over a tile found earlier in order", {{18, 18}, {21, 20}}, 3, 21, 20},
        {"top row left to right", {{21, 19}, {19, 19}}, 3, 19, 19},
        {"the right column before the bottom row", {{21, 21}, {19, 21}}, 3, 21, 21},
        {"the bottom row right to left", {{19, 21}, {20, 21}}, 3, 20, 21},
        {"the left column last", {{19, 20}, {20, 21}}, 3, 20, 21},
        {"out of the radius", {{25, 20}}, 4, -1, -1},
        {"at the radius", {{24, 20}}, 4, 24, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Marks from the case before would answer this one's search, so each case starts on a new
        // map.
        map_fixture_new(MAP_CLASS_56);
        for (const auto &[x, y] : c.marked)
            mark(x, y, TERRAIN_REEDS);
        // A miss must leave both at -1, which the cases with found_x = -1 check.
        int32_t x = -1, y = -1;
        const int32_t result = map_spiral_find_figure(20, 20, 0, nullptr, TERRAIN_REEDS, &x, &y, c.radius, 0);
        EXPECT_EQ(result, c.found_x >= 0 ? 1 : 0);
        EXPECT_EQ(x, c.found_x);
        EXPECT_EQ(y, c.found_y);
    }
}

TEST_F(SpiralTest, EdgesOfTheMapAreSearchedOnlyInside)
{
    // The off-map edge bit hides a tile from the terrain search.
    mark(20, 20, TERRAIN_WATER | TERRAIN_OFFMAP);
    // Two rings out from the hidden centre; the search has to pass the centre over and go on to
    // this tile.
    mark(22, 20, TERRAIN_WATER);
    int32_t x = -1, y = -1;
    EXPECT_EQ(map_spiral_find_figure(20, 20, 0, nullptr, TERRAIN_WATER, &x, &y, 5, 0), 1);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 20);
    // A search from outside the map reaches the first tile inside it, ring by ring.
    int32_t first_inside = 0;
    // Steps along row 28 to the first column without the edge bit, so the distances below hold
    // wherever the map's inside begins.
    while (terrain_grid[map_grid_offset(first_inside, 28)] & TERRAIN_OFFMAP)
        first_inside++;
    mark(first_inside, 28, TERRAIN_REEDS);
    // The distance from x = -3 to the tile is first_inside + 3, just enough; the next search
    // reaches one ring less and must miss.
    EXPECT_EQ(map_spiral_find_figure(-3, 28, 0, nullptr, TERRAIN_REEDS, &x, &y, first_inside + 3, 0), 1);
    EXPECT_EQ(x, first_inside);
    EXPECT_EQ(y, 28);
    EXPECT_EQ(map_spiral_find_figure(-3, 28, 0, nullptr, TERRAIN_REEDS, &x, &y, first_inside + 2, 0), 0);
    // From the corner a radius of 60 runs over the whole map and far beyond it, and with no rock
    // to find it must still end with 0.
    EXPECT_EQ(map_spiral_find_figure(55, 55, 0, nullptr, TERRAIN_ROCK, &x, &y, 60, 0), 0);
}

// With the terrain frozen the search reads an index of the searched tiles: every answer must be the one
// the ring walk gives, wherever the search starts, however far it reaches.
TEST_F(SpiralTest, AFrozenTerrainGivesTheWalksOwnAnswers)
{
    // Reeds in a few clumps and lone tiles, some on the map's edge rows and columns; no water.
    uint32_t seed = 7;
    // The seed is fixed, so each run lays out the same terrain. A pass that meets neither
    // condition still advances the seed but marks nothing.
    for (int32_t i = 0; i < 40; i++) {
        seed = seed * 1103515245u + 12345u;
        // The shifts leave values that fit a signed integer, so the remainder is never negative
        // and both coordinates fall in 0 to 55.
        const int32_t x = static_cast<int32_t>(seed >> 8) % 56, y = static_cast<int32_t>(seed >> 20) % 56;
        if (i % 4 == 0) {
            mark(x, y, TERRAIN_REEDS);
            // At x = 55 the neighbour would be off the map, so the tile itself is marked a second
            // time, which changes nothing.
            mark(std::min(x + 1, 55), y, TERRAIN_REEDS);
        } else if (i % 7 == 0) {
            mark(x, 0, TERRAIN_REEDS);
            mark(55, y, TERRAIN_REEDS);
        }
    }
    // Reeds under the edge bit are hidden from the walk, so the index has to leave this tile out
    // as well.
    mark(30, 30, TERRAIN_REEDS | TERRAIN_OFFMAP);
    struct Answer {
        int32_t result, x, y;
        bool operator==(const Answer &) const = default;
    };
    const auto search = [](int32_t x, int32_t y, uint32_t mask, int32_t radius) {
        // No search below starts at -9 on either axis, and the value stays visible when a miss
        // leaves the outputs alone. Comparing whole answers thus also catches one way of searching
        // that writes a tile on a miss where the other does not.
        Answer a{0, -9, -9};
        a.result = map_spiral_find_figure(x, y, 0, nullptr, mask, &a.x, &a.y, radius, 0);
        return a;
    };
    std::vector<Answer> walked;
    // Runs the same searches in the same order each time, so answers can be paired by position.
    // The starts go from outside one edge of the map to outside the opposite one: 22 rows by 17
    // columns, with 7 radii and 3 masks, make 7854 searches.
    const auto each_search = [&](auto &&use) {
        for (int32_t y = -4; y < 62; y += 3)
            for (int32_t x = -5; x < 62; x += 4)
                for (int32_t radius : {0, 1, 2, 5, 13, 56, 200})
                    for (uint32_t mask : {uint32_t{TERRAIN_REEDS}, uint32_t{TERRAIN_WATER}, uint32_t{0}})
                        use(search(x, y, mask, radius));
    };
    each_search([&](const Answer &a) { walked.push_back(a); });
    size_t i = 0, found = 0;
    {
        // The freeze lasts as long as this object, so the inner braces decide which searches run
        // under it.
        const MapSpiralTerrainFrozen frozen;
        each_search([&](const Answer &a) {
            // Inside the lambda a failed assertion leaves just this one call, but that is enough
            // to keep walked[i] from being read past its end.
            ASSERT_LT(i, walked.size());
            EXPECT_EQ(a, walked[i]) << "search " << i;
            found += a.result != 0;
            i++;
        });
    }
    // Two lists of misses would also agree, so a good number of the searches must really have
    // found something.
    EXPECT_GT(found, 500u);
    // A new freeze sees the terrain as it is then.
    {
        const MapSpiralTerrainFrozen frozen;
        EXPECT_EQ(search(40, 40, TERRAIN_WATER, 20), (Answer{0, -9, -9}));
    }
    // Marked between two freezes, with none in force. The tile is 1 column and 2 rows from (40,
    // 40), so it lies on ring 2.
    mark(41, 38, TERRAIN_WATER);
    {
        const MapSpiralTerrainFrozen frozen;
        EXPECT_EQ(search(40, 40, TERRAIN_WATER, 20), (Answer{1, 41, 38}));
    }
}

// Without a freeze, a search by water or reeds alone reads an index that the terrain's own setters keep
// current: each change below moves the answer, and the checked searches of the tests walk in full beside.
TEST_F(SpiralTest, AnIndexOfWaterAndReedsFollowsTheSettersWithoutAFreeze)
{
    // From (20, 20) the farthest column or row is 35 away, so radius 60 covers the map and a 0
    // means there is no water anywhere on it.
    const auto water_from = [](int32_t x, int32_t y) {
        int32_t fx = -1, fy = -1;
        const int32_t r = map_spiral_find_figure(x, y, 0, nullptr, TERRAIN_WATER, &fx, &fy, 60, 0);
        return std::vector<int32_t>{r, fx, fy};
    };
    EXPECT_EQ(water_from(20, 20), (std::vector<int32_t>{0, -1, -1})) << "no water on the map yet";
    map_tile_set_water(30, 20, 1);
    EXPECT_EQ(water_from(20, 20), (std::vector<int32_t>{1, 30, 20}));
    map_tile_set_water(23, 19, 1);
    EXPECT_EQ(water_from(20, 20), (std::vector<int32_t>{1, 23, 19})) << "a nearer tile made water";
    // The nearer tile has to leave the index again, so that the answer falls back from ring 3 to
    // the water on ring 10.
    map_tile_set_water(23, 19, 0);
    EXPECT_EQ(water_from(20, 20), (std::vector<int32_t>{1, 30, 20})) << "and dried again";
    // These reeds lie on ring 1, nearer than the water, so an index that mixed the two kinds would
    // answer (21, 21).
    map_tile_set_reeds(21, 21, 1);
    EXPECT_EQ(water_from(20, 20), (std::vector<int32_t>{1, 30, 20})) << "reeds are not water";
    int32_t fx = -1, fy = -1;
    EXPECT_EQ(map_spiral_find_figure(20, 20, 0, nullptr, TERRAIN_REEDS, &fx, &fy, 60, 0), 1);
    EXPECT_EQ(fx, 21);
    EXPECT_EQ(fy, 21);
    map_tile_set_reeds(21, 21, 0);
    EXPECT_EQ(map_spiral_find_figure(20, 20, 0, nullptr, TERRAIN_REEDS, &fx, &fy, 60, 0), 0);
    // A new map of another size drops what the index knew.
    map_fixture_new(MAP_CLASS_56);
    // The water at (30, 20) was never dried, so an index kept from the old map would still report
    // it.
    EXPECT_EQ(water_from(20, 20), (std::vector<int32_t>{0, -1, -1}));
}

// Water written straight into the grid, past the setters, is a change the index never hears of: the
// tests' checked searches stop the program at the first search that answers otherwise than the walk.
TEST_F(SpiralTest, AnUntoldChangeOfWaterStopsACheckedSearch)
{
    // The stop expected below comes from the check, so the test means nothing with the check
    // switched off.
    ASSERT_TRUE(map_spiral_index_checked);
    int32_t fx = -1, fy = -1;
    // This search agrees with the walk while the map is dry; the direct write below then makes the
    // two differ.
    EXPECT_EQ(map_spiral_find_figure(20, 20, 0, nullptr, TERRAIN_WATER, &fx, &fy, 60, 0), 0);
    terrain_grid[map_grid_offset(22, 20)] |= TERRAIN_WATER;
    // The search runs in a child process that is expected to die, so the test itself goes on; the
    // text is matched against the child's error output.
    EXPECT_DEATH(map_spiral_find_figure(20, 20, 0, nullptr, TERRAIN_WATER, &fx, &fy, 60, 0),
                 "a terrain change was not told");
    // Takes the direct write back, so that grid and index agree again before the tear-down.
    terrain_grid[map_grid_offset(22, 20)] &= ~TERRAIN_WATER;
}

// The crocodile and the hippo share a tile on ring 1, and the crocodile was created first, yet the
// hippo wins because its type stands first in the list. The other hunter is on ring 3, so radius 5
// reaches it and radius 2 does not.
TEST_F(SpiralTest, FiguresAreFoundByTypeInListOrderButNeverTheSearcher)
{
    const int32_t self = figure_create(1, FIG_HUNTER, 10, 10, 0);
    const int32_t croc = figure_create(1, FIG_CROC, 11, 10, 0);
    const int32_t hippo = figure_create(1, FIG_HIPPO, 11, 10, 0);
    const int32_t far_hunter = figure_create(1, FIG_HUNTER, 13, 10, 0);
    const int32_t list[] = {FIG_HIPPO, FIG_CROC, FIG_HUNTER};
    int32_t x = 0, y = 0;
    EXPECT_EQ(map_spiral_find_figure(10, 10, 3, list, 0, &x, &y, 5, self), hippo)
        << "the searcher is passed over; on the next ring the first listed type wins";
    EXPECT_EQ(x, 11);
    const int32_t hunters[] = {FIG_HUNTER};
    EXPECT_EQ(map_spiral_find_figure(10, 10, 1, hunters, 0, &x, &y, 5, self), far_hunter);
    // With 0 as the searcher no figure is passed over, so the hunter on the centre itself is the
    // answer.
    EXPECT_EQ(map_spiral_find_figure(10, 10, 1, hunters, 0, &x, &y, 5, 0), self);
    EXPECT_EQ(map_spiral_find_figure(10, 10, 1, hunters, 0, &x, &y, 2, self), 0);
    (void)croc;
}

} // namespace

// Where an animal of each climate may stand, in the game and in the map editor.
TEST_F(SpiralTest, ClimatePassabilityByTerrainAndKind)
{
    struct Case {
        const char *what;
        uint8_t climate;
        // 1 asks for the climate's prey and 0 for its predator: in climate 1 these are the
        // antelope and the crocodile.
        int32_t prey;
        uint8_t editor;
        uint32_t terrain;
        bool passable;
    };
    // A blocking bit outweighs an allowed one: a crocodile may stand in water, but not on a tile
    // with both rock and water. The editor is stricter than the game, as with the antelope on
    // trees.
    const Case cases[] = {
        {"antelope on grass", 1, 1, 0, 0, true},
        {"antelope on trees", 1, 1, 0, TERRAIN_TREES, true},
        {"antelope on flood plain", 1, 1, 0, TERRAIN_FLOODPLAIN, true},
        {"antelope in water", 1, 1, 0, TERRAIN_WATER, false},
        {"antelope in reeds", 1, 1, 0, TERRAIN_REEDS, false},
        {"crocodile in water", 1, 0, 0, TERRAIN_WATER, true},
        {"crocodile in reeds", 1, 0, 0, TERRAIN_REEDS, true},
        {"birds in reeds", 0, 1, 0, TERRAIN_REEDS, true},
        {"birds in water", 0, 1, 0, TERRAIN_WATER, false},
        {"hyena on dunes", 2, 0, 0, TERRAIN_DUNES, true},
        {"hyena in water", 2, 0, 0, TERRAIN_WATER, false},
        {"nothing on rock", 1, 0, 0, TERRAIN_ROCK | TERRAIN_WATER, false},
        {"nothing on rubble", 2, 1, 0, TERRAIN_RUBBLE, false},
        {"nothing on a wall", 0, 0, 0, TERRAIN_WALL, false},
        {"nothing on the edge", 1, 1, 0, TERRAIN_OFFMAP, false},
        {"editor: antelope point on grass", 1, 1, 1, 0, true},
        {"editor: antelope point on trees", 1, 1, 1, TERRAIN_TREES, false},
        {"editor: crocodile point on grass needs water or reeds", 1, 0, 1, TERRAIN_MEADOW, false},
        {"editor: crocodile point in water", 1, 0, 1, TERRAIN_WATER, true},
        {"editor: hyena point on dunes", 2, 0, 1, TERRAIN_DUNES, true},
        {"editor: hyena point on trees", 2, 0, 1, TERRAIN_TREES, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        scenario_record.climate = c.climate;
        editor_mode = c.editor;
        EXPECT_EQ(terrain_passable_for_climate(c.terrain, c.prey), c.passable);
    }
    // Climate and editor mode are globals that the passability test reads, so both go back to 0
    // for the tests that follow.
    editor_mode = 0;
    scenario_record.climate = 0;
}

// No animal stands on rock and its kinds, parks, rubble, walls and gatehouses, the map's edge or a monument
// site; every other terrain bit alone leaves a crocodile (allowed water and reeds) its tile.
TEST_F(SpiralTest, EachBlockingTerrainBitAloneHoldsNoAnimal)
{
    const uint32_t blocking[] = {0x2, 0x20, 0x1000, 0x4000, 0x8000, 0x80000, 0x100000, 0x200000, 0x10000000};
    scenario_record.climate = 1;
    editor_mode = 0;
    for (int32_t bit = 0; bit < 32; bit++) {
        // The unsigned 1 keeps the shift defined up to bit 31.
        const uint32_t terrain = 1u << bit;
        SCOPED_TRACE(testing::Message() << std::hex << terrain);
        const bool blocks =
            std::find(std::begin(blocking), std::end(blocking), terrain) != std::end(blocking);
        EXPECT_EQ(terrain_passable_for_climate(terrain, 0), !blocks);
    }
    scenario_record.climate = 0;
}

// The search starts at the given radius and works inwards. With ring 1 all rock, radius 2 finds
// open ground on ring 2 that cannot be reached, then rock on ring 1, and ends at the centre (20,
// 20). A tile whose desirability is 3 or -2 is passed over, so a centre marked 3 leaves radius 0
// with no answer.
TEST_F(SpiralTest, HerdTilesArePreferredOnTheOutermostRingAndMustBeReachable)
{
    struct Case {
        const char *what;
        int32_t radius;
        std::vector<std::pair<int32_t, int32_t>> blocked; // rock
        std::vector<std::pair<int32_t, int32_t>> desirable;
        int32_t found_x, found_y; // -1 none
        std::vector<std::pair<int32_t, int32_t>> undesirable = {};
    };
    const Case cases[] = {
        {"radius 0 is the centre itself", 0, {}, {}, 20, 20},
        {"radius 0 on a desirable centre finds nothing", 0, {}, {{20, 20}}, -1, -1},
        {"the outer ring first, top-left corner", 2, {}, {}, 18, 18},
        {"a desirable corner is passed over", 2, {}, {{18, 18}}, 19, 18},
        {"rock is passed over", 2, {{18, 18}, {19, 18}}, {}, 20, 18},
        {"a tile walled off from the centre is not reached",
         1,
         {{19, 19}, {20, 19}, {21, 19}, {21, 20}, {21, 21}, {20, 21}, {19, 21}, {19, 20}},
         {},
         20,
         20},
        {"open ground beyond a wall round the centre is not reached",
         2,
         {{19, 19}, {20, 19}, {21, 19}, {21, 20}, {21, 21}, {20, 21}, {19, 21}, {19, 20}},
         {},
         20,
         20},
        {"an undesirable corner is passed over too", 2, {}, {}, 19, 18, {{18, 18}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        map_fixture_new(MAP_CLASS_56);
        scenario_record.climate = 1;
        for (const auto &[x, y] : c.blocked)
            mark(x, y, TERRAIN_ROCK);
        for (const auto &[x, y] : c.desirable)
            desirability_grid[map_grid_offset(x, y)] = 3;
        for (const auto &[x, y] : c.undesirable)
            desirability_grid[map_grid_offset(x, y)] = -2;
        // Reachability is read from the land routing, so this has to run after the rock is placed
        // and before the search.
        map_routing_update_land_all();
        int32_t x = -1, y = -1;
        const int32_t found = map_spiral_find_herd_tile(20, 20, c.radius, &x, &y, 1);
        EXPECT_EQ(found, c.found_x >= 0 ? 1 : 0);
        EXPECT_EQ(x, c.found_x);
        EXPECT_EQ(y, c.found_y);
    }
    scenario_record.climate = 0;
}

TEST_F(SpiralTest, FiguresInAnActionAndTheVisitorStopAtTheFirstMatch)
{
    const int32_t types[] = {FIG_ANTELOPE, FIG_BIRDS};
    const int32_t self = figure_create(1, FIG_ANTELOPE, 20, 20, 0);
    const int32_t grazing = figure_create(1, FIG_ANTELOPE, 21, 20, 0);
    const int32_t fleeing = figure_create(1, FIG_BIRDS, 22, 22, 0);
    figure_array[self].action_state = 16;
    figure_array[grazing].action_state = 18;
    figure_array[fleeing].action_state = 16;
    int32_t x = 0, y = 0;
    // Radius 1 takes in the searcher on the centre and the antelope beside it, which is in action
    // 18 and not 16. The birds in action 16 stand on the corner of ring 2, so the next call, with
    // radius 2, finds them.
    EXPECT_EQ(map_spiral_find_figure_in_action(20, 20, 2, types, &x, &y, 1, self, 16), 0)
        << "itself does not count; the grazing one is in another action";
    EXPECT_EQ(map_spiral_find_figure_in_action(20, 20, 2, types, &x, &y, 2, self, 16), fleeing);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 22);
    EXPECT_EQ(map_spiral_find_figure_in_action(20, 20, 2, types, &x, &y, 2, 0, 16), self)
        << "a figure on the centre is found first unless it is the searcher";

    // Static, so that the lambda can count without capturing anything; it is set to 0 by hand
    // because it would keep its value if the test ran again.
    static int32_t visits;
    visits = 0;
    const SpiralVisitor visitor = [](int32_t grid_offset, int32_t argument) -> int32_t {
        visits++;
        // A value other than 0 ends the walk and becomes its result. Just the first figure of the
        // tile's list is compared, which is enough here because the birds stand alone on their
        // tile.
        return figure_grid[grid_offset] == argument ? argument : 0;
    };
    EXPECT_EQ(map_spiral_visit(20, 20, &x, &y, 3, fleeing, visitor), fleeing);
    EXPECT_EQ(x, 22);
    // A ring is walked as four full sides of 2r + 1 tiles, so ring 0 gives 4 calls and ring 1
    // gives 12. The match on ring 2 comes at the end of its second side, after 5 + 5 more, 26 in
    // total. A visitor must therefore cope with seeing a tile more than once.
    EXPECT_EQ(visits, 4 + 12 + 5 + 5)
        << "ring 0 four times, ring 1 with its corners twice, then ring 2's top "
           "row and its right column down to the bottom-right corner";
    EXPECT_EQ(map_spiral_visit(20, 20, &x, &y, 3, 1999, visitor), 0);
}

TEST_F(SpiralTest, HerdPointsMustStandWhereTheirAnimalsMay)
{
    scenario_record = ScenarioRecord{};
    scenario_record.climate = 1;
    // A zeroed record would place the points at (0, 0), which counts as a tile here, so the unused
    // ones are set to -1.
    for (int32_t i = 0; i < 4; i++)
        scenario_record.predator_points_x[i] = scenario_record.predator_points_y[i] = -1;
    for (int32_t i = 0; i < 4; i++)
        scenario_record.prey_points_x[i] = scenario_record.prey_points_y[i] = -1;
    EXPECT_TRUE(herd_points_passable()) << "no points";
    scenario_record.prey_points_x[2] = 25;
    scenario_record.prey_points_y[2] = 25;
    EXPECT_TRUE(herd_points_passable());
    mark(25, 25, TERRAIN_WATER);
    EXPECT_FALSE(herd_points_passable()) << "antelopes in the river";
    mark(0, 25, TERRAIN_WATER);
    scenario_record.prey_points_x[2] = 0;
    EXPECT_FALSE(herd_points_passable()) << "a point on the map's first column is a tile like any other";
    // Only x goes back to -1 while y stays 25: one negative coordinate is enough for the point to
    // count as not placed.
    scenario_record.prey_points_x[2] = -1;
    scenario_record.predator_points_x[0] = 25;
    scenario_record.predator_points_y[0] = 25;
    EXPECT_TRUE(herd_points_passable()) << "a crocodile in the river";
    scenario_record = ScenarioRecord{};
}
