// Ring searches: ring order, nearest ring first, figures by type in list order, terrain by mask, the map's
// edges.
#include "figure/figure_store.h"
#include "figure/map_spiral.h"
#include "records/figure_types.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"

namespace
{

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
        map_fixture_new(MAP_CLASS_56);
    }

    static void mark(int32_t x, int32_t y, uint32_t bits)
    {
        terrain_grid[map_grid_offset(x, y)] |= bits;
    }
};

TEST_F(SpiralTest, TerrainIsFoundRingByRingInRingOrder)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int32_t, int32_t>> marked;
        int32_t radius;
        int32_t found_x, found_y; // -1: nothing found
    };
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
        map_fixture_new(MAP_CLASS_56);
        for (const auto &[x, y] : c.marked)
            mark(x, y, TERRAIN_REEDS);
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
    mark(22, 20, TERRAIN_WATER);
    int32_t x = -1, y = -1;
    EXPECT_EQ(map_spiral_find_figure(20, 20, 0, nullptr, TERRAIN_WATER, &x, &y, 5, 0), 1);
    EXPECT_EQ(x, 22);
    EXPECT_EQ(y, 20);
    // A search from outside the map reaches the first tile inside it, ring by ring.
    int32_t first_inside = 0;
    while (terrain_grid[map_grid_offset(first_inside, 28)] & TERRAIN_OFFMAP)
        first_inside++;
    mark(first_inside, 28, TERRAIN_REEDS);
    EXPECT_EQ(map_spiral_find_figure(-3, 28, 0, nullptr, TERRAIN_REEDS, &x, &y, first_inside + 3, 0), 1);
    EXPECT_EQ(x, first_inside);
    EXPECT_EQ(y, 28);
    EXPECT_EQ(map_spiral_find_figure(-3, 28, 0, nullptr, TERRAIN_REEDS, &x, &y, first_inside + 2, 0), 0);
    EXPECT_EQ(map_spiral_find_figure(55, 55, 0, nullptr, TERRAIN_ROCK, &x, &y, 60, 0), 0);
}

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
    EXPECT_EQ(map_spiral_find_figure(10, 10, 1, hunters, 0, &x, &y, 5, 0), self);
    EXPECT_EQ(map_spiral_find_figure(10, 10, 1, hunters, 0, &x, &y, 2, self), 0);
    (void)croc;
}

} // namespace
