// Building records from creation to the sweep: every removal state, id runs, the per-type set-up,
// detaching, ruins and destruction by type.
#include "map/building_setup.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/storage_record.h"
#include "sim/building_lifecycle.h"
#include "sim/building_pools.h"
#include "sim/building_validate.h"
#include "sim/fire.h"
#include "sim/model_files.h"
#include "tests/map/map_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

class BuildingLifecycleTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        map_fixture_new(MAP_CLASS_56);
        reset();
    }
    void TearDown() override
    {
        reset();
    }

    static void reset()
    {
        building_clear_all();
        storage_records_clear();
        shipyard_repair_queues_clear();
        ferry_queues_clear();
        figure_aux_pool_clear();
        undo_possible = 0;
        undo_armed = 0;
        undo_count = 0;
        undo_type = 0;
        std::memset(undo_building_ids, 0, sizeof undo_building_ids);
        std::memset(g_house_models, 0, sizeof g_house_models);
    }

    static bool all_zero(int32_t id)
    {
        static const Building zero{};
        return std::memcmp(&g_buildings[id], &zero, sizeof zero) == 0;
    }

    static void set_water(int32_t x, int32_t y)
    {
        terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WATER;
    }
};

TEST_F(BuildingLifecycleTest, EveryRemovalStateIsCarriedOutBySweep)
{
    const uint8_t removal_states[] = {BUILDING_STATE_REMOVE, BUILDING_STATE_DESTROYED,
                                      BUILDING_STATE_FREE_ONLY, BUILDING_STATE_CLEARED};
    for (uint8_t state : removal_states) {
        for (bool live_first : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "state " << int(state) << (live_first ? " live" : " same day"));
            int32_t id = building_create(1, BUILD_HOUSE5, 10, 10, 1, 0);
            ASSERT_GT(id, 0);
            g_buildings[id].pop = 12;
            EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_CREATED);
            if (live_first) {
                building_sweep();
                EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_IN_USE);
            }
            g_buildings[id].state = state;
            const int32_t lost_before = city_record_get(1).people_lost;
            building_sweep();
            EXPECT_TRUE(all_zero(id));
            // Only a destroyed house's people are taken off the city's population by the sweep.
            EXPECT_EQ(city_record_get(1).people_lost - lost_before,
                      state == BUILDING_STATE_DESTROYED ? 12 : 0);
        }
    }
    // Every kind of building passes through the removal branch of its kind.
    for (int32_t type : {int32_t(BUILD_JUGGLER), int32_t(BUILD_STONE_GATEHOUSE), int32_t(BUILD_PYRAMID),
                         int32_t(BUILD_FORT), 59, int32_t(BUILD_WAREHOUSE)}) {
        SCOPED_TRACE(type);
        int32_t id = building_create(1, type, 20, 20, 1, 0);
        ASSERT_GT(id, 0);
        g_buildings[id].state = BUILDING_STATE_CLEARED;
        building_sweep();
        EXPECT_TRUE(all_zero(id));
    }
}

TEST_F(BuildingLifecycleTest, IdRunsSkipTakenAndHeldIds)
{
    // Ids 1..3 free, 4 in use: a run of five starts after 4.
    g_buildings[4].state = BUILDING_STATE_IN_USE;
    EXPECT_EQ(building_create(1, BUILD_PYRAMID, 5, 5, 5, 0), 5);
    for (int32_t id = 5; id < 10; id++)
        g_buildings[id].state = BUILDING_STATE_IN_USE;
    EXPECT_EQ(highest_building_id, 5);
    EXPECT_EQ(building_create(1, BUILD_WELL, 5, 5, 1, 0), 1);

    // An id the undo still holds is never handed out, asked for or not.
    undo_possible = 1;
    undo_armed = 1;
    undo_count = 1;
    undo_building_ids[0] = 2;
    EXPECT_EQ(building_create(1, BUILD_WELL, 5, 5, 1, 2), 0);
    EXPECT_EQ(building_create(1, BUILD_WELL, 5, 5, 1, 0), 3);
    EXPECT_EQ(building_create(1, BUILD_WELL, 5, 5, 1, 4), 0); // in use
    EXPECT_EQ(building_create(1, BUILD_WELL, 5, 5, 1, 4000), 0);
    EXPECT_EQ(building_create(1, 223, 5, 5, 1, 0), 0);

    // A run must lie below 4000.
    for (int32_t id = 1; id < MAX_BUILDINGS - 4; id++)
        g_buildings[id].state = BUILDING_STATE_IN_USE;
    EXPECT_EQ(building_create(1, BUILD_PYRAMID, 5, 5, 5, 0), 0);
    EXPECT_EQ(building_create(1, BUILD_PYRAMID, 5, 5, 4, 0), MAX_BUILDINGS - 4);
    EXPECT_EQ(highest_building_id, MAX_BUILDINGS - 4);
}

TEST_F(BuildingLifecycleTest, CreationSetsUpByType)
{
    g_house_models[4].crime_floor = 35;
    random_grid[map_grid_offset(7, 8)] = 0xff;
    int32_t house = building_create(1, BUILD_HOUSE5, 7, 8, 1, 0);
    const Building &h = g_buildings[house];
    EXPECT_EQ(h.house_class, 1);
    EXPECT_EQ(h.sub_type, 4);
    EXPECT_EQ(h.crime, 35);
    EXPECT_EQ(h.sentiment, 50);
    EXPECT_EQ(h.owner, 1);
    EXPECT_EQ(h.size, 1);
    EXPECT_EQ(h.grid_offset, map_grid_offset(7, 8));
    EXPECT_EQ(h.tile_variant, 0x7f);
    EXPECT_EQ(h.tile_variant_even, 6);
    EXPECT_EQ(h.creation_sequence, 0);
    EXPECT_EQ(building_creation_counter, 1);

    struct Case {
        int32_t type;
        int32_t output;
        int32_t input;
        int32_t input_2;
        int32_t house_class;
    };
    const Case cases[] = {
        {BUILD_BRICK_MAKER, 12, 5, 13, 0}, {BUILD_BARRACKS, 0, 8, 14, 0}, {BUILD_MEAT_FARM, 2, 13, 0, 0},
        {BUILD_WHEAT_FARM, 1, 0, 0, 0},    {BUILD_PALACE2, 0, 15, 0, 0},  {BUILD_MARKET, 0, 0, 0, 0},
        {BUILD_HOUSE12, 0, 11, 0, 2},      {BUILD_HOUSE16, 0, 15, 0, 3},  {BUILD_HOUSE20, 0, 19, 0, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const Building &b = g_buildings[building_create(1, c.type, 12, 12, 1, 0)];
        EXPECT_EQ(b.output_resource, c.output);
        EXPECT_EQ(b.sub_type, c.input);
        EXPECT_EQ(b.input_2, c.input_2);
        EXPECT_EQ(b.house_class, c.house_class);
    }
    EXPECT_EQ(g_buildings[building_create(1, BUILD_GRANARY, 12, 12, 1, 0)].granary.stock[0], 3200);
    const Building &yard = g_buildings[building_create(1, BUILD_SHIPYARD, 12, 12, 1, 0)];
    EXPECT_EQ(yard.repair_queue, 1);
}

// Every row of the output and input table, and a type outside it.
TEST_F(BuildingLifecycleTest, OutputAndInputCodesOfEveryProducer)
{
    const struct {
        int32_t type, output, input, input_2;
    } cases[] = {
        {100, 14, 0, 0},  {101, 16, 0, 0},  {102, 1, 0, 0},  {103, 3, 0, 0},   {104, 5, 0, 0},
        {105, 4, 0, 0},   {196, 6, 0, 0},   {194, 2, 13, 0}, {195, 22, 0, 0},  {106, 24, 0, 0},
        {107, 25, 0, 0},  {216, 26, 0, 0},  {221, 30, 0, 0}, {161, 21, 0, 0},  {162, 18, 0, 0},
        {217, 29, 0, 0},  {108, 20, 0, 0},  {109, 11, 0, 0}, {110, 15, 9, 0},  {111, 17, 1, 0},
        {112, 10, 17, 0}, {113, 19, 10, 0}, {114, 13, 5, 0}, {203, 23, 11, 0}, {204, 12, 5, 13},
        {205, 28, 4, 0},  {32, 0, 19, 0},   {47, 0, 16, 0},  {51, 0, 12, 0},   {53, 0, 12, 0},
        {74, 0, 4, 0},    {95, 0, 8, 14},   {177, 0, 4, 0},  {178, 0, 0, 0},   {179, 0, 0, 0},
        {187, 0, 15, 0},  {188, 0, 15, 0},  {189, 0, 15, 0}, {70, 0, 0, 0},    {115, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        reset();
        const Building &b = g_buildings[building_create(1, c.type, 12, 12, 1, 0)];
        EXPECT_EQ(b.output_resource, c.output);
        EXPECT_EQ(b.sub_type, c.input);
        EXPECT_EQ(b.input_2, c.input_2);
    }
}

// The size class and level of every house type, and the types on either side of the house range.
TEST_F(BuildingLifecycleTest, HouseClassAndLevelOfEveryType)
{
    for (int32_t type = 9; type <= 30; type++) {
        SCOPED_TRACE(type);
        reset();
        const Building &b = g_buildings[building_create(1, type, 12, 12, 1, 0)];
        const int32_t expected_class = type < 10    ? 0
                                       : type <= 19 ? 1
                                       : type <= 23 ? 2
                                       : type <= 27 ? 3
                                       : type <= 29 ? 4
                                                    : 0;
        EXPECT_EQ(b.house_class, expected_class);
        if (expected_class) {
            EXPECT_EQ(b.sub_type, type - 10);
        }
    }
}

// The types that take the construction's variant: statues, shrines and the large stone gatehouse.
TEST_F(BuildingLifecycleTest, VariantTakenByStatuesShrinesAndTheLargeGatehouse)
{
    construction_rotation = 3;
    for (int32_t type = 35; type <= 210; type++) {
        if (type >= 10 && type <= 29)
            continue;
        SCOPED_TRACE(type);
        reset();
        const int32_t id = building_create(1, type, 12, 12, 1, 0);
        if (id == 0)
            continue;
        const bool takes = (type >= 140 && type <= 149) || (type >= 41 && type <= 43) || type == 202;
        EXPECT_EQ(g_buildings[id].variant, takes ? 3 : 0);
    }
    construction_rotation = 0;
}

TEST_F(BuildingLifecycleTest, DeletingDetachesItsCompanions)
{
    int32_t a = building_create(1, BUILD_FERRY, 10, 10, 1, 0);
    int32_t b = building_create(1, BUILD_FERRY, 20, 10, 1, 0);
    g_buildings[a].partner_id = b;
    g_buildings[b].partner_id = a;
    g_buildings[a].ferry_queue = static_cast<uint8_t>(ferry_queue_alloc(a));
    building_delete(a);
    EXPECT_TRUE(all_zero(a));
    EXPECT_EQ(g_buildings[b].partner_id, -1);
    EXPECT_FALSE(ferry_queue_in_use(1));

    // The partner is already gone: nothing may be written into its free record.
    g_buildings[b].partner_id = 30;
    building_delete(b);
    EXPECT_TRUE(all_zero(30));

    int32_t yard = building_create(1, BUILD_WAREHOUSE, 10, 10, 1, 0);
    g_buildings[yard].storage_record = static_cast<uint8_t>(storage_record_create(yard));
    int32_t shipyard = building_create(1, BUILD_SHIPYARD, 14, 10, 1, 0);
    building_delete(yard);
    building_delete(shipyard);
    EXPECT_EQ(storage_records[1].in_use, 0);
    EXPECT_EQ(repair_queues[0].flag, 0);

    // A second palace goes without taking the city's palace with it; the palace itself takes it. The
    // festival square frees its place for another.
    CityRecord &city = city_record_get(1);
    const int32_t palace = building_create(1, BUILD_PALACE1, 30, 30, 1, 0);
    const int32_t second = building_create(1, BUILD_PALACE1, 36, 30, 1, 0);
    city.has_palace = 1;
    city.palace_offset = g_buildings[palace].grid_offset;
    city.palace_id = palace;
    building_delete(second);
    EXPECT_EQ(city.has_palace, 1) << "a second palace removed";
    EXPECT_EQ(city.palace_id, palace);
    building_delete(palace);
    EXPECT_EQ(city.has_palace, 0) << "the palace removed";
    EXPECT_EQ(city.palace_offset, 0);
    const int32_t square = building_create(1, BUILD_FESTIVAL, 30, 20, 1, 0);
    city.has_festival_square = 1;
    city.festival_square_x = 30;
    city.festival_square_y = 20;
    building_delete(square);
    EXPECT_EQ(city.has_festival_square, 0);
    EXPECT_EQ(city.festival_square_x, -1);

    // Out-of-range ids are ignored, and record 0 stays zero.
    building_delete(0);
    building_delete(-5);
    building_delete(MAX_BUILDINGS);
    EXPECT_TRUE(all_zero(0));
}

TEST_F(BuildingLifecycleTest, BurningLeavesOneRuinPerDryTile)
{
    // Tiles near the middle of the map: its corners lie outside the playable diamond, which reads as water.
    int32_t workshop = building_create(1, BUILD_CHARIOT_BUILDER, 24, 24, 1, 0); // 4x4
    g_buildings[workshop].size = 3;
    building_sweep();
    building_burn_to_ruins(workshop, 2);
    int32_t ruins = 0;
    for (int32_t id = 1; id <= highest_building_id; id++) {
        const Building &r = g_buildings[id];
        if (r.type != BUILD_RUIN)
            continue;
        ruins++;
        EXPECT_EQ(r.size, 1);
        EXPECT_EQ(r.fire_kind, 2);
        EXPECT_EQ(r.properties_flag, 1);
        EXPECT_EQ(r.fire_timer, (r.tile_variant & 7) + 1);
        EXPECT_GE(r.x, 24);
        EXPECT_LE(r.x, 26);
    }
    EXPECT_EQ(ruins, 9);
    EXPECT_EQ(g_buildings[workshop].type, BUILD_RUIN);
    EXPECT_EQ(g_buildings[workshop].output_resource, 0);

    // A dock whose origin is water: freed, and no ruin on the water tiles.
    building_clear_all();
    for (int32_t x = 26; x < 29; x++)
        set_water(x, 26);
    int32_t dock = building_create(1, BUILD_DOCK, 26, 26, 1, 0);
    building_sweep();
    building_burn_to_ruins(dock, 1);
    EXPECT_EQ(g_buildings[dock].state, BUILDING_STATE_FREE_ONLY);
    int32_t created = 0;
    for (int32_t id = 1; id <= highest_building_id; id++) {
        if (id != dock && g_buildings[id].type == BUILD_RUIN) {
            created++;
            EXPECT_NE(g_buildings[id].y, 26);
        }
    }
    EXPECT_EQ(created, 6);
    building_sweep();
    EXPECT_TRUE(all_zero(dock));
}

// The large stone gatehouse burns to ruins of its own, each burning for its tile variant's low three bits
// plus one days' worth of fire, like every other ruin.
TEST_F(BuildingLifecycleTest, TheLargeGatehouseBurnsLikeEveryRuin)
{
    random_grid[map_grid_offset(24, 24)] = 6;
    const int32_t gatehouse = building_create(1, BUILD_LARGE_STONE_GATEHOUSE, 24, 24, 1, 0);
    ASSERT_NE(gatehouse, 0);
    building_sweep();
    building_burn_to_ruins(gatehouse, 2);
    EXPECT_EQ(g_buildings[gatehouse].type, BUILD_RUIN);
    EXPECT_EQ(g_buildings[gatehouse].fire_timer, 7);
    for (int32_t id = 1; id <= highest_building_id; id++) {
        const Building &r = g_buildings[id];
        if (r.type != BUILD_RUIN)
            continue;
        SCOPED_TRACE(id);
        EXPECT_EQ(r.fire_timer, (r.tile_variant & 7) + 1);
        EXPECT_EQ(r.fire_kind, 2);
    }
}

// A burnt dock, wharf or shipyard rebuilds the boats' routing grid, so that they may pass where it stood;
// any other building leaves the grid alone.
TEST_F(BuildingLifecycleTest, BurningAShoreBuildingReroutesTheBoats)
{
    const struct {
        int32_t type;
        bool shore;
    } cases[] = {{BUILD_SHIPYARD, true},        {BUILD_DOCK, true},          {BUILD_FISHING_WHARF, true},
                 {BUILD_TRANSPORT_WHARF, true}, {BUILD_WARSHIP_WHARF, true}, {192, true},
                 {BUILD_CHARIOT_BUILDER, false}};
    const int32_t sentinel = map_grid_offset(40, 40);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        reset();
        set_water(40, 40);
        water_routing_grid[sentinel] = 77; // no value the rebuild writes
        const int32_t id = building_create(1, c.type, 24, 24, 1, 0);
        ASSERT_NE(id, 0);
        building_sweep();
        building_burn_to_ruins(id, 1);
        EXPECT_EQ(water_routing_grid[sentinel] != 77, c.shore);
    }
}

// A freed record is named by no part link: the ruins of a burnt storage yard keep the links of its parts,
// and one ruin burning out must not leave its neighbours naming its free record (which the load's building
// check repaired, logging "part of a free record", and which the next building given that id would
// inherit); huts likewise lose the chief's house they named.
TEST_F(BuildingLifecycleTest, AFreedRecordIsNamedByNoPartLink)
{
    const int32_t yard = building_create(1, BUILD_WAREHOUSE, 24, 24, 3, 0);
    ASSERT_GT(yard, 0);
    const int32_t spaces[] = {building_create(1, BUILD_WAREHOUSE_SPACE, 25, 24, 1, yard + 1),
                              building_create(1, BUILD_WAREHOUSE_SPACE, 26, 24, 1, yard + 2)};
    ASSERT_EQ(spaces[0], yard + 1);
    ASSERT_EQ(spaces[1], yard + 2);
    g_buildings[yard].next_part = static_cast<int16_t>(spaces[0]);
    g_buildings[spaces[0]].prev_part = static_cast<int16_t>(yard);
    g_buildings[spaces[0]].next_part = static_cast<int16_t>(spaces[1]);
    g_buildings[spaces[1]].prev_part = static_cast<int16_t>(spaces[0]);
    const int32_t chief = building_create(1, BUILD_NATIVE_CHEIF, 30, 30, 1, 0);
    const int32_t hut = building_create(1, BUILD_NATIVE_HUT, 32, 30, 1, 0);
    g_buildings[hut].sub_type = static_cast<int16_t>(chief);
    building_sweep();

    building_burn_to_ruins(yard, 0);
    building_parts_destroy(yard, 1);
    for (int32_t id : {yard, spaces[0], spaces[1]})
        ASSERT_EQ(g_buildings[id].type, BUILD_RUIN);
    EXPECT_EQ(g_buildings[spaces[0]].prev_part, yard) << "the ruins keep the links of the parts";

    // The middle ruin burns out, and the chief's house is destroyed.
    g_buildings[spaces[0]].state = BUILDING_STATE_DESTROYED;
    g_buildings[chief].state = BUILDING_STATE_DESTROYED;
    building_sweep();
    EXPECT_TRUE(all_zero(spaces[0]));
    EXPECT_EQ(g_buildings[yard].next_part, 0);
    EXPECT_EQ(g_buildings[spaces[1]].prev_part, 0);
    EXPECT_EQ(g_buildings[hut].sub_type, 0) << "the hut forgets its chief's house";
    EXPECT_EQ(building_array_validate(), 0) << "the load's check finds nothing to repair";

    // A new building given the freed id is no part of the ruins.
    ASSERT_EQ(building_create(1, BUILD_HOUSE1, 40, 40, 1, spaces[0]), spaces[0]);
    EXPECT_EQ(building_main_part(spaces[1]), spaces[1]);
}

TEST_F(BuildingLifecycleTest, DestroyFirstOfTypeAndCounts)
{
    EXPECT_EQ(building_destroy_first_of_type(BUILD_WARSHIP_WHARF), 0);
    int32_t first = building_create(1, BUILD_WARSHIP_WHARF, 10, 10, 1, 0);
    building_create(1, BUILD_WARSHIP_WHARF, 20, 20, 1, 0);
    EXPECT_EQ(city_count_type_182(), 0); // not live before the sweep
    building_sweep();
    EXPECT_EQ(city_count_type_182(), 2);
    EXPECT_EQ(building_destroy_first_of_type(BUILD_WARSHIP_WHARF), map_grid_offset(10, 10));
    EXPECT_EQ(g_buildings[first].state, BUILDING_STATE_DESTROYED);
    EXPECT_EQ(city_count_type_182(), 1);

    int32_t house = building_create(1, BUILD_HOUSE3, 5, 5, 1, 0);
    const int32_t paid[][2] = {{0, 0}, {4999, 0}, {5000, 1}, {123456, 12}, {2147483647, 214748}};
    for (const auto &p : paid) {
        g_buildings[house].taxes_paid = p[0];
        EXPECT_EQ(house_taxes_paid(house), p[1]);
    }
    EXPECT_EQ(house_taxes_paid(first), 0);
    EXPECT_EQ(house_taxes_paid(-1), 0);
}

} // namespace
