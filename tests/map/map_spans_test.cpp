// Spans over water: the bridge scan and its pieces, clearing a bridge, the ferry pairing with its charge,
// and the canal previewed between two water lifts.
#include "construction_fixture.h"
#include "map/map_spans.h"
#include "records/building_types.h"

namespace
{

// A channel of open water `width` rows deep from row 26 down, between x 20 and 36, land above and below.
void channel(int32_t width)
{
    ConstructionTest::set_terrain(20, 26, 36, 25 + width, TERRAIN_WATER | TERRAIN_OPEN_WATER);
}

// North river: rows 18..25 water between x 18 and 38; land north of row 18 and south of row 25.
void north_river()
{
    ConstructionTest::set_terrain(18, 18, 38, 25, TERRAIN_WATER | TERRAIN_OPEN_WATER);
}

} // namespace

class Spans : public ConstructionTest
{
};

// The span scan from the north shore across channels of each width: 2 to 5 tiles bridge, wider water
// does not; trees beyond the far shore and a road on the start tile refuse.
TEST_F(Spans, BridgeScanByChannelWidth)
{
    struct Case {
        const char *name;
        int32_t width;
        std::function<void()> extra;
        int32_t length;
    };
    const Case cases[] = {
        {"one tile across", 1, [] {}, 0},
        {"two tiles", 2, [] {}, 2},
        {"three tiles", 3, [] {}, 3},
        {"five tiles", 5, [] {}, 5},
        {"six tiles", 6, [] {}, 0},
        {"trees beyond the far shore", 3, [] { terrain_grid[map_grid_offset(28, 29)] = TERRAIN_TREES; }, 0},
        {"road on the start tile", 3, [] { terrain_grid[map_grid_offset(28, 26)] |= TERRAIN_ROAD; }, 0},
        {"flood plain beside the start", 3,
         [] { terrain_grid[map_grid_offset(28, 25)] = TERRAIN_FLOODPLAIN; }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        channel(c.width);
        c.extra();
        EXPECT_EQ(map_bridge_scan(28, 26), c.length);
        if (c.length) {
            EXPECT_EQ(bridge_scan.direction, 4);
            EXPECT_EQ(bridge_scan.step, MAP_GRID_SIZE);
            EXPECT_EQ(bridge_scan.end_offset, at(28, 26 + c.length - 1));
        } else {
            EXPECT_EQ(bridge_scan.end_offset, 0);
        }
    }
}

// The span scan's refusals, each on a channel that otherwise bridges: a start with water on all four sides,
// a building on the start, a road or a building on the water ahead, a road on open water, a ferry crossing
// beside the span, land on a diagonal of a middle tile, and a far end with only two water sides or flood
// plain beside it. The accepted rows fix the direction a dry side gives.
TEST_F(Spans, SpanScanRefusals)
{
    struct Case {
        const char *name;
        std::function<void()> water;
        int32_t x, y;
        int32_t length;
        int32_t direction;
    };
    const auto column = [] {
        ConstructionTest::set_terrain(28, 20, 29, 36, TERRAIN_WATER | TERRAIN_OPEN_WATER);
    };
    const Case cases[] = {
        {"start with water on four sides",
         [&] {
             column();
             terrain_grid[map_grid_offset(27, 28)] = TERRAIN_WATER | TERRAIN_OPEN_WATER;
         },
         28, 28, 0, 0},
        {"a column from its west shore", column, 28, 28, 2, 2},
        {"a column from its east shore", column, 29, 28, 2, 6},
        {"a channel from its south shore", [] { channel(3); }, 28, 28, 3, 0},
        {"building on the start",
         [] {
             channel(3);
             terrain_grid[map_grid_offset(28, 26)] |= TERRAIN_BUILDING;
         },
         28, 26, 0, 0},
        {"road on water ahead",
         [] {
             channel(4);
             terrain_grid[map_grid_offset(28, 28)] = TERRAIN_WATER | TERRAIN_ROAD;
         },
         28, 26, 0, 0},
        {"building on water ahead",
         [] {
             channel(4);
             terrain_grid[map_grid_offset(28, 28)] = TERRAIN_WATER | TERRAIN_BUILDING;
         },
         28, 26, 0, 0},
        {"road on open water",
         [] {
             channel(3);
             terrain_grid[map_grid_offset(28, 27)] |= TERRAIN_ROAD;
         },
         28, 26, 0, 0},
        {"idle ferry crossing beside",
         [] {
             channel(3);
             land_routing_grid[map_grid_offset(27, 27)] = LAND_ROUTE_FERRY_IDLE;
         },
         28, 26, 0, 0},
        {"staffed ferry crossing beside",
         [] {
             channel(3);
             land_routing_grid[map_grid_offset(29, 28)] = LAND_ROUTE_FERRY_STAFFED;
         },
         28, 26, 0, 0},
        {"land on a diagonal of a middle tile",
         [] {
             channel(4);
             terrain_grid[map_grid_offset(27, 28)] = 0;
         },
         28, 26, 0, 0},
        {"far end with two water sides",
         [] {
             channel(2);
             terrain_grid[map_grid_offset(27, 27)] = 0;
         },
         28, 26, 0, 0},
        {"far end beside flood plain",
         [] {
             channel(2);
             terrain_grid[map_grid_offset(28, 28)] = TERRAIN_FLOODPLAIN;
         },
         28, 26, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.water();
        EXPECT_EQ(map_bridge_scan(c.x, c.y), c.length);
        if (c.length)
            EXPECT_EQ(bridge_scan.direction, c.direction);
        else
            EXPECT_EQ(bridge_scan.end_offset, 0);
    }
}

// The pieces laid by a foot bridge and a road bridge; a road bridge needs exactly five tiles.
TEST_F(Spans, BridgePiecesAndTheRoadBridgeLength)
{
    struct Case {
        int32_t width;
        int32_t type;
        int32_t orientation;
        std::vector<uint8_t> pieces;
    };
    const Case cases[] = {
        {2, 82, 0, {6, 4}},       {4, 82, 0, {6, 5, 5, 4}},
        {4, 82, 2, {1, 2, 2, 3}}, {5, 83, 0, {9, 13, 11, 13, 7}},
        {3, 83, 0, {}},           {4, 83, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.type << " " << c.orientation);
        TearDown();
        SetUp();
        channel(c.width);
        map_view_record.orientation = c.orientation;
        construction_undo_backup();
        construction_place(CITY_PLAYER, c.orientation, 28, 26, 28, 26, c.type);
        std::vector<uint8_t> laid;
        for (int32_t y = 26; y < 26 + c.width; y++)
            if (bridge_grid[at(28, y)]) {
                laid.push_back(bridge_grid[at(28, y)]);
                EXPECT_NE(terrain_grid[at(28, y)] & TERRAIN_ROAD, 0u);
            }
        EXPECT_EQ(laid, c.pieces);
        if (c.pieces.empty()) {
            EXPECT_EQ(warnings(), std::vector<int32_t>{25});
            EXPECT_EQ(charged(), 0);
        } else {
            EXPECT_EQ(charged(), static_cast<int32_t>(c.pieces.size()) * (10 + c.type));
        }
    }
}

// Clearing any tile of a bridge clears the whole bridge.
TEST_F(Spans, ClearingAnyTileRemovesTheWholeBridge)
{
    for (int32_t from = 26; from <= 29; from++) {
        SCOPED_TRACE(from);
        TearDown();
        SetUp();
        channel(4);
        map_bridge_scan(28, 26);
        map_bridge_build(28, 26, 0);
        EXPECT_EQ(map_bridge_remove_at(at(28, from), 1), 4);
        for (int32_t y = 26; y <= 29; y++)
            EXPECT_NE(bitfields_grid[at(28, y)] & 0x40, 0) << "count mode marks the bridge";
        EXPECT_EQ(map_bridge_figures_on(at(28, from)), 0);
        EXPECT_EQ(map_bridge_remove_at(at(28, from), 0), 4);
        for (int32_t y = 26; y <= 29; y++) {
            EXPECT_EQ(bridge_grid[at(28, y)], 0);
            EXPECT_EQ(terrain_grid[at(28, y)] & TERRAIN_ROAD, 0u);
        }
    }
}

// Landings come in pairs: the first asks for its partner (warning 67) and is charged; the second makes the
// pair, joins the first to the undo and is not charged. Choosing something else removes a waiting first.
TEST_F(Spans, FerryLandingsArePlacedInPairs)
{
    north_river();
    ferry_site_ok = 1;
    construction_type = BUILD_FERRY;
    construction_place(CITY_PLAYER, 0, 26, 25, 26, 25, BUILD_FERRY);
    const int32_t first = building_grid[at(26, 25)];
    ASSERT_GT(first, 0);
    EXPECT_EQ(g_buildings[first].variant, 0) << "the water lies on the top row";
    EXPECT_EQ(ferry_pairing_state, FERRY_PAIRING_WAITING);
    EXPECT_EQ(ferry_first_landing, first);
    EXPECT_NE(std::find(warnings().begin(), warnings().end(), 67), warnings().end());
    EXPECT_EQ(charged(), 10 + BUILD_FERRY);

    construction_undo_backup();
    ferry_site_ok = 1;
    construction_place(CITY_PLAYER, 0, 30, 17, 30, 17, BUILD_FERRY);
    const int32_t second = building_grid[at(30, 17)];
    ASSERT_GT(second, 0);
    EXPECT_EQ(g_buildings[second].variant, 2) << "the water lies on the bottom row";
    EXPECT_EQ(g_buildings[first].partner_id, second);
    EXPECT_EQ(g_buildings[second].partner_id, first);
    EXPECT_EQ(ferry_pairing_state, FERRY_PAIRING_NONE);
    EXPECT_EQ(charged(), 10 + BUILD_FERRY) << "the landing that completes a pair is free";
    EXPECT_TRUE(construction_undo_contains(first) && construction_undo_contains(second));

    // A waiting first landing goes when the pairing is dropped.
    construction_place(CITY_PLAYER, 0, 26, 25, 26, 25, BUILD_FERRY);
    EXPECT_EQ(ferry_pairing_state, FERRY_PAIRING_NONE) << "no site: refused";
    ferry_site_ok = 1;
    set_terrain(26, 26, 27, 26, 0);
    const int32_t lone = put(BUILD_FERRY, 34, 25, 2);
    ferry_pairing_state = FERRY_PAIRING_WAITING;
    ferry_first_landing = lone;
    ferry_pairing_cancel();
    EXPECT_EQ(g_buildings[lone].state, BUILDING_STATE_CLEARED);
    EXPECT_EQ(ferry_pairing_state, FERRY_PAIRING_NONE);
}

// The second landing must lie in the band in front of the first one, which widens by a tile a row to at
// most five tiles on each side, and must face back at it. First landing at (26, 25) facing up the river;
// the sites are on the north shore, eight rows ahead.
TEST_F(Spans, FerryBandInFrontOfTheFirstLanding)
{
    north_river();
    map_routing_update_water_all();
    struct Case {
        int32_t x, y, side;
        bool ok;
    };
    const Case cases[] = {
        {30, 17, 2, true}, {31, 17, 2, true},  {32, 17, 2, false},
        {21, 17, 2, true}, {20, 17, 2, false}, {30, 17, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " side " << c.side);
        EXPECT_EQ(ferry_route_plan_at(c.x, c.y, c.side, 26, 25, 2, 0), c.ok);
    }
}

// A paired landing's crossing is marked from the open water beside it along the extracted path.
TEST_F(Spans, FerryPathIsMarkedAlongTheRoute)
{
    north_river();
    const int32_t a = put(BUILD_FERRY, 26, 24, 2);
    const int32_t b = put(BUILD_FERRY, 30, 18, 2);
    for (int32_t id : {a, b})
        for (int32_t d : {0, 1, MAP_GRID_SIZE, MAP_GRID_SIZE + 1})
            terrain_grid[g_buildings[id].grid_offset + d] |= TERRAIN_WATER;
    g_buildings[a].partner_id = b;
    g_buildings[b].partner_id = a;
    map_routing_update_water_all();
    ferry_path_mark(a, 1, LAND_ROUTE_FERRY_IDLE);
    int32_t marked = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        marked += land_routing_grid[o] == LAND_ROUTE_FERRY_IDLE && (terrain_grid[o] & TERRAIN_ROAD);
    EXPECT_GE(marked, 2) << "both ends of the crossing at least";
}

// The water-lift drag previews two lifts joined by the shortest canal between their connection points.
TEST_F(Spans, WaterLiftRoutePreview)
{
    construction_in_progress = 1;
    begin_drag(7, 24, 28);
    construction_update_preview(24, 28, 32, 28, 7);
    int32_t canal = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        canal += (terrain_grid[o] & TERRAIN_CANAL) != 0;
    EXPECT_EQ(canal, 5) << "from (26, 28) to (30, 28)";
    EXPECT_EQ(preview_cost, 2 * (10 + BUILD_WATERLIFT) + 5 * (10 + 8));
    EXPECT_NE(bitfields_grid[at(24, 28)] & 0x10, 0) << "the new lift's square is marked";

    construction_update_preview(24, 28, 26, 28, 7);
    EXPECT_EQ(preview_cost, 0) << "two new lifts closer than three tiles";
    construction_update_preview(24, 28, 24, 28, 7);
    EXPECT_EQ(preview_cost, 10 + BUILD_WATERLIFT) << "a click: one lift";
}

// Two landings are paired across the river in every view. The cursor names the footprint's origin only
// in view 0: in the turned views the footprint lies behind the cursor. The pairing once took the first
// landing's facing again from its own origin as if it were a cursor tile, reading the wrong block in
// the turned views, and refused the second landing with warning 68.
TEST_F(Spans, FerryLandingsArePairedAcrossTheRiverInEveryView)
{
    struct Case {
        int32_t orientation;
        int32_t dx, dy; // cursor tile minus footprint origin
    };
    const Case cases[] = {{0, 0, 0}, {2, 1, 0}, {4, 1, 1}, {6, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.orientation));
        TearDown();
        SetUp();
        north_river();
        map_routing_update_water_all();
        map_view_record.orientation = c.orientation;
        construction_type = BUILD_FERRY;
        // South shore at (26, 25), water on its top row; north shore at (30, 17), water on its bottom row.
        const auto place = [&c](int32_t x, int32_t y) {
            const int32_t cx = x + c.dx, cy = y + c.dy;
            construction_tile = ConstructionTile{map_grid_offset(cx, cy), cx, cy};
            ferry_site_update(cx, cy);
            ferry_pairing_preview(cx, cy);
            construction_place(CITY_PLAYER, c.orientation, cx, cy, cx, cy, BUILD_FERRY);
        };
        place(26, 25);
        const int32_t first = building_grid[at(26, 25)];
        ASSERT_GT(first, 0);
        EXPECT_EQ(g_buildings[first].x, 26);
        EXPECT_EQ(g_buildings[first].variant, 0);
        ASSERT_EQ(ferry_pairing_state, FERRY_PAIRING_WAITING);

        construction_undo_backup();
        place(30, 17);
        EXPECT_EQ(ferry_site_ok, 1) << "the north shore faces the first landing across the river";
        const int32_t second = building_grid[at(30, 17)];
        ASSERT_GT(second, 0);
        EXPECT_EQ(g_buildings[second].x, 30);
        EXPECT_EQ(g_buildings[second].variant, 2);
        EXPECT_EQ(g_buildings[first].partner_id, second);
        EXPECT_EQ(g_buildings[second].partner_id, first);
        EXPECT_EQ(ferry_pairing_state, FERRY_PAIRING_NONE);
        const std::vector<int32_t> shown = warnings();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 68), 0) << "no refusal of the second landing";

        // The facing scan in front of the first landing, asked with the cursor over it, reads its block.
        ferry_facing_scan(26 + c.dx, 25 + c.dy);
        EXPECT_EQ(ferry_facing.direction, 0);
        EXPECT_EQ(ferry_facing.length, 8) << "rows 24 to 18 are water, row 17 land";
        EXPECT_EQ(ferry_facing.end_offset, at(26, 17));
    }
}
