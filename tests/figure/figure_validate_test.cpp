// The check of the figure array after a load: bad records freed, bad indices cleared, tile lists repaired.
#include "figure/figure_validate.h"
#include "tests/support/walker_city.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Each test starts from an emptied city, makes sound figures with figure_create, spoils fields of
// the global arrays by hand, runs figure_array_validate and compares what is left. The loops over
// cases call SetUp again themselves, so that each case begins with fresh records and empty tile
// lists.
class FigureValidate : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    // Follows a tile's chain from its head in figure_grid through next_on_tile until an id of 0 or
    // less. The limit of 10 ends the walk on a cyclic chain, which then comes back as ten ids and
    // fails the comparison instead of hanging the test.
    static std::vector<int32_t> tile_list(int32_t x, int32_t y)
    {
        std::vector<int32_t> ids;
        for (int32_t id = figure_grid[map_grid_offset(x, y)]; id > 0 && ids.size() < 10;
             id = figure_array[id].next_on_tile)
            ids.push_back(id);
        return ids;
    }
};

TEST_F(FigureValidate, BadIndicesAreClearedAndTheRecordKept)
{
    struct Case {
        const char *name;
        std::function<void(Figure &)> damage;
        std::function<void(const Figure &)> check;
    };
    const Case cases[] = {
        {"home", [](Figure &f) { f.home_building = 5000; },
         [](const Figure &f) { EXPECT_EQ(f.home_building, 0); }},
        {"destination", [](Figure &f) { f.destination_building = -3; },
         [](const Figure &f) { EXPECT_EQ(f.destination_building, 0); }},
        {"route slot",
         [](Figure &f) {
             // A slot out of range makes the length meaningless too, so both fields are expected
             // to go.
             f.route_slot = 1200;
             f.route_length = 4;
         },
         [](const Figure &f) {
             EXPECT_EQ(f.route_slot, 0);
             EXPECT_EQ(f.route_length, 0);
         }},
        {"route length beyond a slot",
         [](Figure &f) {
             // Slot 3 would do by itself; it is the length that makes the pair bad. The check
             // gives up the slot and does not merely shorten the route.
             f.route_slot = 3;
             f.route_length = 900;
         },
         [](const Figure &f) { EXPECT_EQ(f.route_slot, 0); }},
        {"formation", [](Figure &f) { f.formation = 70; },
         [](const Figure &f) { EXPECT_EQ(f.formation, 0); }},
        {"leader", [](Figure &f) { f.leader_figure = 3000; },
         [](const Figure &f) { EXPECT_EQ(f.leader_figure, 0); }},
        {"opponent", [](Figure &f) { f.opponent_2 = -9; },
         [](const Figure &f) { EXPECT_EQ(f.opponent_2, 0); }},
        {"ferry record", [](Figure &f) { f.ferry_record = 60; },
         [](const Figure &f) { EXPECT_EQ(f.ferry_record, 0); }},
        {"registered house", [](Figure &f) { f.immigrant_registered = 4500; },
         [](const Figure &f) { EXPECT_EQ(f.immigrant_registered, 0); }},
        {"grid offset", [](Figure &f) { f.grid_offset = 999999; },
         [](const Figure &f) { EXPECT_EQ(f.grid_offset, map_grid_offset(20, 21)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = figure_create(CITY_PLAYER, FIG_CART, 20, 21, 0);
        c.damage(figure_array[id]);
        // The result counts records and not cleared fields: the route slot case loses two fields
        // and still gives 1.
        EXPECT_EQ(figure_array_validate(), 1);
        EXPECT_EQ(figure_array[id].state, FIGURE_STATE_ALIVE);
        c.check(figure_array[id]);
        // In the grid offset case the offset is worked out again from the tile (20, 21), and the
        // figure must still be in that tile's list exactly once.
        EXPECT_EQ(tile_list(20, 21), (std::vector<int32_t>{id}));
        EXPECT_EQ(figure_array_validate(), 0) << "a second check finds nothing";
    }
}

TEST_F(FigureValidate, RecordsThatCannotBeRightAreFreed)
{
    // No check function here, since each of these cases ends the same way: the record is given up,
    // not repaired.
    struct Case {
        const char *name;
        std::function<void(Figure &)> damage;
    };
    const Case cases[] = {
        {"state", [](Figure &f) { f.state = 7; }},
        {"type", [](Figure &f) { f.type = 150; }},
        {"position outside the grid", [](Figure &f) { f.tile_x = 300; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t keep = figure_create(CITY_PLAYER, FIG_CART, 20, 21, 0);
        // Both figures share a tile, so freeing the second must unlink it without losing the
        // first. In the position case the bad record, with its tile_x of 300, no longer names the
        // tile whose list holds it.
        const int32_t bad = figure_create(CITY_PLAYER, FIG_CART, 20, 21, 0);
        c.damage(figure_array[bad]);
        // The sound figure is not counted, though it shared the list that had to change.
        EXPECT_EQ(figure_array_validate(), 1);
        EXPECT_EQ(figure_array[bad].state, FIGURE_STATE_FREE);
        EXPECT_EQ(tile_list(20, 21), (std::vector<int32_t>{keep})) << "the freed figure left its tile's list";
    }
}

TEST_F(FigureValidate, DamagedTileListsAreRebuiltOthersLeftAsTheyWere)
{
    const int32_t a = figure_create(CITY_PLAYER, FIG_CART, 20, 21, 0);
    const int32_t b = figure_create(CITY_PLAYER, FIG_CART, 20, 21, 0);
    const int32_t c = figure_create(CITY_PLAYER, FIG_CART, 30, 30, 0);
    const int32_t d = figure_create(CITY_PLAYER, FIG_CART, 30, 30, 0);
    const int32_t e = figure_create(CITY_PLAYER, FIG_CART, 25, 25, 0);
    // An untouched list in an order the rebuild would not give.
    figure_grid[map_grid_offset(30, 30)] = static_cast<int16_t>(d);
    // The chain is turned to d, c, 0. It is complete and ends properly, so the check has no reason
    // to touch it; a rebuild of every tile would show up here as c, d.
    figure_array[d].next_on_tile = static_cast<int16_t>(c);
    figure_array[c].next_on_tile = 0;
    // A cycle.
    figure_array[b].next_on_tile = static_cast<int16_t>(a);
    // A figure missing from its list, and a head naming a free record.
    figure_grid[map_grid_offset(25, 25)] = 0;
    // Id 1500 was never created in this test, so the head leads to a record not in use.
    figure_grid[map_grid_offset(40, 40)] = 1500;
    figure_array_validate();
    // Left as a cycle, this list would read a, b, a, b up to the limit of ten. Rebuilt, it holds
    // each figure once, the lower id first.
    EXPECT_EQ(tile_list(20, 21), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(tile_list(30, 30), (std::vector<int32_t>{d, c})) << "a sound list keeps its order";
    EXPECT_EQ(tile_list(25, 25), (std::vector<int32_t>{e}));
    EXPECT_EQ(figure_grid[map_grid_offset(40, 40)], 0);
}

TEST_F(FigureValidate, TheHighestIdAndTheRouteOwnersComeIntoStep)
{
    const int32_t a = figure_create(CITY_PLAYER, FIG_CART, 20, 21, 0);
    const int32_t b = figure_create(CITY_PLAYER, FIG_CART, 20, 21, 0);
    // Figure a and slot 5 name each other, which is what lets the owner entry survive. Slots 6 and
    // 7 each lack the figure's half of that link.
    figure_array[a].route_slot = 5;
    figure_array[a].route_length = 3;
    route_pool_owners[5] = static_cast<int16_t>(a);
    route_pool_owners[6] = static_cast<int16_t>(b); // b does not name it
    route_pool_owners[7] = 1700;                    // a free record
    highest_figure_id = 5000;
    figure_array_validate();
    // The bound comes down from 5000 to the last figure still in use, which is b as it was created
    // last.
    EXPECT_EQ(highest_figure_id, b);
    EXPECT_EQ(route_pool_owners[5], a);
    EXPECT_EQ(route_pool_owners[6], 0);
    EXPECT_EQ(route_pool_owners[7], 0);
}

} // namespace
