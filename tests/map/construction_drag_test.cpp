// The drag builders: the tiles each lays (or would lay) and the charge, their refusals of whole drags, and
// clearing land with its confirmations.
#include "construction_fixture.h"
#include "gfx/confirm_popup.h"
#include "records/building_types.h"
#include "records/storage_record.h"
#include "sim/building_lifecycle.h"
#include "sim/building_pools.h"

#include <set>

namespace
{

constexpr int32_t ROAD = 5;
constexpr int32_t MUD_WALL = 6;
constexpr int32_t CANAL = 8;
constexpr int32_t BRICK_WALL = 168;
constexpr int32_t STONE_WALL = 169;

int32_t count_tiles_with(uint32_t bits)
{
    int32_t n = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        n += !(terrain_grid[o] & TERRAIN_OFFMAP) && (terrain_grid[o] & bits) == bits;
    return n;
}

} // namespace

class DragBuilders : public ConstructionTest
{
};

// Counts and charges of every drag builder on open ground, in the preview and at release alike.
TEST_F(DragBuilders, CountsAndCharges)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t x0, y0, x1, y1;
        int32_t count;
        uint32_t laid; // terrain bits on every counted tile (0: not a terrain builder)
    };
    const Case cases[] = {
        {"straight road", ROAD, 24, 28, 32, 28, 9, TERRAIN_ROAD},
        {"road with a bend", ROAD, 24, 26, 30, 30, 11, TERRAIN_ROAD},
        {"road dragged leftward", ROAD, 30, 30, 24, 26, 11, TERRAIN_ROAD},
        {"single road tile", ROAD, 28, 28, 28, 28, 1, TERRAIN_ROAD},
        {"canal with a bend", CANAL, 24, 26, 30, 30, 11, TERRAIN_CANAL},
        {"wall along x, two rows at most", MUD_WALL, 26, 26, 32, 29, 14, TERRAIN_WALL},
        {"wall along y, ties go this way", BRICK_WALL, 26, 26, 29, 29, 8, TERRAIN_WALL},
        {"house plots", BUILD_HOUSE1, 26, 26, 28, 27, 6, 0},
        {"park area", BUILD_SMALL_PARK, 26, 26, 29, 28, 12, TERRAIN_PARK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        construction_in_progress = 1;
        begin_drag(c.type, c.x0, c.y0);
        construction_update_preview(c.x0, c.y0, c.x1, c.y1, c.type);
        EXPECT_EQ(construction_tiles_placed, c.count) << "preview";
        EXPECT_EQ(preview_cost, c.count * (10 + c.type));
        construction_in_progress = 0;
        construction_place(CITY_PLAYER, 0, c.x0, c.y0, c.x1, c.y1, c.type);
        EXPECT_EQ(construction_tiles_placed, c.count) << "placement";
        EXPECT_EQ(charged(), c.count * (10 + c.type));
        if (c.laid) {
            EXPECT_EQ(count_tiles_with(c.laid), c.count) << "the drag's tiles are laid once each";
        }
    }
}

// A road runs from the start to the end without gaps; the preview of a later drag step shows nothing of
// an earlier one.
TEST_F(DragBuilders, RoadIsConnectedAndEachStepStartsFromTheBackup)
{
    construction_in_progress = 1;
    begin_drag(ROAD, 24, 26);
    construction_update_preview(24, 26, 24, 34, ROAD);
    construction_update_preview(24, 26, 30, 30, ROAD);
    EXPECT_EQ(count_tiles_with(TERRAIN_ROAD), 11) << "the earlier step's road is gone";
    // Walk the road from the start: every road tile is reached through road neighbours.
    std::set<int32_t> seen = {at(24, 26)};
    std::vector<int32_t> todo = {at(24, 26)};
    while (!todo.empty()) {
        int32_t o = todo.back();
        todo.pop_back();
        for (int32_t d : {-MAP_GRID_SIZE, 1, MAP_GRID_SIZE, -1})
            if ((terrain_grid[o + d] & TERRAIN_ROAD) && seen.insert(o + d).second)
                todo.push_back(o + d);
    }
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_TRUE(seen.count(at(30, 30)));
}

// Whole drags that build nothing: a road whose end is blocked, or that starts on trees.
TEST_F(DragBuilders, BlockedEndsBuildNothing)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t blocked_x, blocked_y;
        uint32_t terrain;
    };
    const Case cases[] = {
        {"road from trees", ROAD, 24, 28, TERRAIN_TREES},
        {"road onto a building", ROAD, 32, 28, TERRAIN_BUILDING},
        {"road onto water", ROAD, 32, 28, TERRAIN_WATER},
        {"canal onto rock", CANAL, 32, 28, TERRAIN_ROCK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        terrain_grid[at(c.blocked_x, c.blocked_y)] = c.terrain;
        drag_and_place(c.type, 24, 28, 32, 28);
        EXPECT_EQ(construction_tiles_placed, 0);
        EXPECT_EQ(count_tiles_with(c.type == ROAD ? TERRAIN_ROAD : TERRAIN_CANAL), 0);
        EXPECT_EQ(charged(), 0);
        EXPECT_EQ(undo_armed, 1) << "the placement ran to its end with nothing to charge";
    }
}

// A stone wall over a brick wall counts and refunds half the brick wall's cost; a wall over its own kind
// counts nothing; stone over mud refunds half the mud wall's cost.
TEST_F(DragBuilders, WallsOverWalls)
{
    struct Case {
        const char *name;
        uint32_t existing;
        int32_t type;
        int32_t count;
        int32_t refund;
    };
    const Case cases[] = {
        {"stone over brick", TERRAIN_WALL | 0x400000, STONE_WALL, 3, 3 * ((10 + BRICK_WALL) / 2)},
        {"brick over brick", TERRAIN_WALL | 0x400000, BRICK_WALL, 0, 0},
        {"stone over mud", TERRAIN_WALL, STONE_WALL, 3, 3 * ((10 + MUD_WALL) / 2)},
        {"mud over stone", TERRAIN_WALL | 0x800000, MUD_WALL, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int32_t x = 26; x <= 28; x++)
            terrain_grid[at(x, 28)] = c.existing;
        drag_and_place(c.type, 26, 28, 28, 28);
        EXPECT_EQ(construction_tiles_placed, c.count);
        EXPECT_EQ(construction_refunds, c.refund);
        EXPECT_EQ(charged(), c.count * (10 + c.type) - c.refund);
    }
}

// Plots go only on dry, empty tiles; plots without a road within two tiles bring warning 62.
TEST_F(DragBuilders, HousePlotsSkipFloodPlainAndWarnWithoutRoad)
{
    set_terrain(28, 26, 29, 28, TERRAIN_FLOODPLAIN);
    terrain_grid[at(26, 27)] = TERRAIN_TREES;
    drag_and_place(BUILD_HOUSE1, 26, 26, 29, 28);
    EXPECT_EQ(construction_tiles_placed, 5) << "columns 26 and 27 less the tree tile";
    int32_t plots = 0;
    for (const Building &b : g_buildings)
        plots += b.state == BUILDING_STATE_CREATED && b.type == BUILD_HOUSE1;
    EXPECT_EQ(plots, 5);
    EXPECT_EQ(undo_count, 5) << "every plot is held for undo";
    EXPECT_NE(std::find(warnings().begin(), warnings().end(), 62), warnings().end());

    TearDown();
    SetUp();
    terrain_grid[at(25, 27)] = TERRAIN_ROAD;
    drag_and_place(BUILD_HOUSE1, 26, 26, 27, 28);
    EXPECT_EQ(construction_tiles_placed, 6);
    EXPECT_EQ(std::find(warnings().begin(), warnings().end(), 62), warnings().end());
}

// Plaza tiles are counted once: a road tile that already has the plaza bit is not counted again.
TEST_F(DragBuilders, PlazaCountsOnlyNewTiles)
{
    for (int32_t x = 24; x <= 30; x++)
        terrain_grid[at(x, 28)] = TERRAIN_ROAD;
    drag_and_place(BUILD_PLAZA, 24, 28, 27, 28);
    EXPECT_EQ(construction_tiles_placed, 4);
    for (int32_t x = 24; x <= 27; x++)
        EXPECT_NE(bitfields_grid[at(x, 28)] & 0x80, 0);
    const int32_t before = charged();
    drag_and_place(BUILD_PLAZA, 24, 28, 30, 28);
    EXPECT_EQ(construction_tiles_placed, 3) << "only the three new plaza tiles";
    EXPECT_EQ(charged() - before, 3 * (10 + BUILD_PLAZA));
}

class ClearLand : public ConstructionTest
{
};

// The preview of a clearing counts what it would remove but marks no building for removal, so an
// abandoned drag (a right click) deletes nothing.
TEST_F(ClearLand, PreviewMarksNothingForRemoval)
{
    const int32_t house = put(BUILD_HOUSE1, 27, 27);
    g_buildings[house].house_class = 1;
    const int32_t well = put(92, 29, 27);
    terrain_grid[at(28, 28)] = TERRAIN_TREES;
    terrain_grid[at(29, 29)] = TERRAIN_ROCK;
    construction_in_progress = 1;
    begin_drag(BUILD_DIG, 26, 26);
    construction_update_preview(26, 26, 30, 30, BUILD_DIG);
    EXPECT_EQ(construction_tiles_placed, 3) << "two buildings and the trees; rock is left alone";
    EXPECT_EQ(preview_cost, 3 * (10 + BUILD_DIG));
    EXPECT_EQ(g_buildings[house].state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(g_buildings[well].state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(undo_count, 0);
    // The drag is abandoned: nothing the next sweep could delete.
    construction_in_progress = 0;
    for (const Building &b : g_buildings)
        EXPECT_NE(b.state, BUILDING_STATE_CLEARED);
}

// Place mode marks the buildings for removal with their parts, holds them for undo and charges what it
// removed.
TEST_F(ClearLand, PlaceModeMarksBuildingsAndTheirParts)
{
    const int32_t main = put(BUILD_WAREHOUSE, 27, 27);
    const int32_t space = put(BUILD_WAREHOUSE_SPACE, 40, 40);
    g_buildings[main].next_part = static_cast<int16_t>(space);
    g_buildings[space].prev_part = static_cast<int16_t>(main);
    terrain_grid[at(28, 28)] = TERRAIN_TREES;
    drag_and_place(BUILD_DIG, 26, 26, 30, 30);
    EXPECT_EQ(construction_tiles_placed, 2);
    EXPECT_EQ(g_buildings[main].state, BUILDING_STATE_CLEARED);
    EXPECT_EQ(g_buildings[space].state, BUILDING_STATE_CLEARED) << "the part outside the rectangle goes too";
    EXPECT_EQ(g_buildings[main].marked_for_removal, 1);
    EXPECT_EQ(undo_count, 2);
    EXPECT_EQ(charged(), 2 * (10 + BUILD_DIG));
    EXPECT_EQ(undo_armed, 0) << "undo waits for the sweep";
}

// A building the player clears gives up its storage record or ferry queue at once, and a building placed
// before the daily sweep takes the one given up. Regression: the sweep, taking the cleared building off
// the map, freed that record again under the new owner; the next granary or landing then took it too, its
// set-up resetting the first one's orders, and the two went on sharing one record.
TEST_F(ClearLand, ARecordGivenUpStaysWithItsNextOwnerThroughTheSweep)
{
    struct Case {
        const char *name;
        int32_t type;
        // The building's pooled record, given to it as the game does; the record's owner.
        int32_t (*take)(int32_t id);
        int32_t (*owner)(int32_t index);
    };
    const Case cases[] = {
        {"granary", BUILD_GRANARY,
         [](int32_t id) -> int32_t {
             return g_buildings[id].storage_record = static_cast<uint8_t>(storage_record_create(id));
         },
         [](int32_t index) -> int32_t {
             return storage_records[index].in_use ? int32_t{storage_records[index].building_id} : 0;
         }},
        {"ferry landing", BUILD_FERRY,
         [](int32_t id) -> int32_t {
             return g_buildings[id].ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(id));
         },
         [](int32_t index) -> int32_t { return ferry_queue_in_use(index) ? ferry_queue_owner(index) : 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storage_records_clear();
        ferry_queues_clear();
        const int32_t cleared = put(c.type, 27, 27);
        const int32_t index = c.take(cleared);
        ASSERT_GT(index, 0);
        drag_and_place(BUILD_DIG, 27, 27, 27, 27);
        ASSERT_EQ(g_buildings[cleared].state, BUILDING_STATE_CLEARED);
        const int32_t next = put(c.type, 20, 20);
        ASSERT_EQ(c.take(next), index) << "the record given up is the first free one";
        building_sweep();
        EXPECT_EQ(g_buildings[cleared].state, BUILDING_STATE_FREE);
        EXPECT_EQ(c.owner(index), next);
        const int32_t third = put(c.type, 34, 20);
        EXPECT_NE(c.take(third), index);
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        std::memset(building_grid, 0, sizeof building_grid);
        highest_building_id = 0;
    }
}

// A rectangle holding a monument and a fort asks only about the monument; the answer decides the
// monument, the fort is skipped; the charge covers what was actually removed.
TEST_F(ClearLand, ConfirmationDecidesTheProtectedClassAndTheCharge)
{
    struct Case {
        const char *name;
        uint8_t answer;
        uint8_t monument_state;
        int32_t charged_tiles;
    };
    const Case cases[] = {{"yes", 1, BUILDING_STATE_CLEARED, 2}, {"no", 0, BUILDING_STATE_IN_USE, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const int32_t obelisk = put(BUILD_OBELISK3x3, 26, 26);
        const int32_t fort = put(BUILD_FORT, 28, 26);
        terrain_grid[at(30, 30)] = TERRAIN_TREES;
        drag_and_place(BUILD_DIG, 25, 25, 31, 31);
        EXPECT_EQ(confirm_popup_message, 104) << "the monuments are asked about first";
        EXPECT_EQ(charged(), 0) << "nothing is charged before the answer";
        EXPECT_EQ(g_buildings[obelisk].state, BUILDING_STATE_IN_USE);
        confirm_result = c.answer;
        confirm_popup_callback();
        EXPECT_EQ(g_buildings[obelisk].state, c.monument_state);
        EXPECT_EQ(g_buildings[fort].state, BUILDING_STATE_IN_USE) << "forts are skipped unless confirmed";
        EXPECT_EQ(terrain_grid[at(30, 30)] & TERRAIN_TREES, 0u);
        EXPECT_EQ(charged(), c.charged_tiles * (10 + BUILD_DIG));
    }
}

// A bridge goes whole: the preview and the removal count its tiles once, and a walker on it keeps it.
TEST_F(ClearLand, BridgesGoWholeAndAWalkerKeepsThem)
{
    set_terrain(26, 26, 31, 30, TERRAIN_WATER);
    for (int32_t y = 27; y <= 29; y++) {
        terrain_grid[at(28, y)] |= TERRAIN_ROAD;
        bridge_grid[at(28, y)] = 5;
    }
    construction_in_progress = 1;
    begin_drag(BUILD_DIG, 27, 27);
    construction_update_preview(27, 27, 29, 29, BUILD_DIG);
    EXPECT_EQ(construction_tiles_placed, 3);

    figure_grid[at(28, 28)] = 1;
    construction_in_progress = 0;
    construction_place(CITY_PLAYER, 0, 27, 27, 29, 29, BUILD_DIG);
    confirm_result = 1;
    confirm_popup_callback();
    EXPECT_NE(std::find(warnings().begin(), warnings().end(), 55), warnings().end());
    EXPECT_NE(bridge_grid[at(28, 28)], 0) << "a walker on the bridge keeps it";

    figure_grid[at(28, 28)] = 0;
    drag_and_place(BUILD_DIG, 27, 27, 29, 29);
    confirm_result = 1;
    confirm_popup_callback();
    for (int32_t y = 27; y <= 29; y++) {
        EXPECT_EQ(bridge_grid[at(28, y)], 0);
        EXPECT_EQ(terrain_grid[at(28, y)] & TERRAIN_ROAD, 0u);
    }
    EXPECT_EQ(charged(), 3 * (10 + BUILD_DIG));
}

// A road dragged right to left refreshes the ground pictures over the whole dragged rectangle, as one
// dragged left to right does.
TEST_F(DragBuilders, LeftwardDragRefreshesTheDraggedRectangle)
{
    for (bool leftward : {false, true}) {
        SCOPED_TRACE(leftward);
        TearDown();
        SetUp();
        // A groundwater tile below the dragged square's middle, out of reach of the road setters' own
        // refreshes: only the builder's pass over the whole rectangle redraws its picture.
        const int32_t o = at(30, 38);
        terrain_grid[o] = TERRAIN_GROUNDWATER;
        groundwater_grid[o] = 40;
        image_grid[o] = 0;
        if (leftward)
            drag_and_place(ROAD, 34, 26, 24, 26);
        else
            drag_and_place(ROAD, 24, 26, 34, 26);
        EXPECT_NE(image_grid[o], 0) << "the ground pass covered the square of the dragged rectangle";
    }
}
