// The monument catalogue and the city's monument slots: the rows of the catalogue, which model a building
// stands for, how slots are taken, freed and counted again, and the material questions the lodges, the
// trade targets and the information window ask.
#include "monument/mausoleum.h"
#include "monument/monument_models.h"
#include "monument/pyramid_site.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

class MonumentModels : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        pyramid_kind = PYRAMID_KIND_PYRAMID;
    }
    void TearDown() override
    {
        pyramid_kind = PYRAMID_KIND_PYRAMID;
    }

    CityRecord &city()
    {
        return g_city_records[CITY_PLAYER];
    }

    void list(int16_t a, int16_t b = 0, int16_t c = 0)
    {
        scenario_record.monuments[0] = a;
        scenario_record.monuments[1] = b;
        scenario_record.monuments[2] = c;
    }

    // A single-building monument (obelisk, sphinx half) in use, not yet given a slot.
    int32_t single(int32_t type, int32_t x, int32_t y)
    {
        const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
        g_buildings[id].state = BUILDING_STATE_IN_USE;
        return id;
    }

    // A pyramid-family monument of the kind and size, every part in use, optionally past preparation.
    int32_t pyramid(int32_t kind, int32_t size, bool prepared)
    {
        pyramid_kind = kind;
        pyramid_size_index = size;
        const int32_t main = building_create(CITY_PLAYER, BUILD_PYRAMID, 24, 20, PYRAMID_PARTS_MAX, 0);
        pyramid_create(CITY_PLAYER, 24, 20, 2, main);
        for (int32_t id = main; id; id = g_buildings[id].next_part) {
            g_buildings[id].state = BUILDING_STATE_IN_USE;
            if (prepared)
                g_buildings[id].pyramid.stage = PYRAMID_STAGE_LAYING;
        }
        return main;
    }

    // Every part's lower layers laid; the top layer empty (pyramids: the casing is all that is left).
    void lay_body(int32_t main)
    {
        for (int32_t id = main; id; id = g_buildings[id].next_part) {
            PyramidPart &p = g_buildings[id].pyramid;
            p.stage = PYRAMID_STAGE_LAYING;
            p.layer = p.top_layer;
            p.blocks_in_layer = 0;
        }
    }

    // Every block up and the top reached on every part.
    void lay_all(int32_t main)
    {
        for (int32_t id = main; id; id = g_buildings[id].next_part) {
            Building &b = g_buildings[id];
            b.pyramid.stage = PYRAMID_STAGE_TOP;
            b.pyramid.layer = b.pyramid.top_layer;
            b.pyramid.blocks_in_layer = static_cast<uint8_t>(
                pyramid_layer_blocks(pyramid_kind, b.pyramid.size_index, b.sub_type, b.pyramid.layer));
        }
    }

    int32_t sun_temple()
    {
        const int32_t main = building_create(CITY_PLAYER, BUILD_SUN_TEMPLE, 25, 25, SUN_TEMPLE_PARTS, 0);
        sun_temple_create(25, 25, main);
        for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++)
            g_buildings[main + i].state = BUILDING_STATE_IN_USE;
        return main;
    }

    int32_t mausoleum()
    {
        const int32_t main = building_create(CITY_PLAYER, BUILD_MAUSOLEUM, 20, 30, MAUSOLEUM_PARTS, 0);
        mausoleum_create(20, 30, main);
        for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++)
            g_buildings[main + i].state = BUILDING_STATE_IN_USE;
        return main;
    }
};

TEST(MonumentCatalogue, EveryRowHoldsItsFamilyKindSizeMaterialsWeightAndLaborers)
{
    // clang-format off
    const MonumentModel rows[28] = {
        {0, 0, 0, {0, 0, 0}, 0, 0},
        {1, 1, 0, {24, 25, 20}, 4, 1},  {1, 1, 1, {24, 25, 20}, 10, 1},
        {1, 2, 0, {12, 25, 20}, 4, 1},  {1, 2, 1, {12, 25, 20}, 12, 1}, {1, 2, 2, {12, 25, 20}, 26, 1},
        {1, 2, 3, {12, 25, 20}, 48, 1}, {1, 2, 4, {12, 25, 20}, 80, 1},
        {1, 3, 0, {24, 0, 20}, 3, 1},   {1, 3, 1, {24, 0, 20}, 9, 1},   {1, 3, 2, {24, 0, 20}, 20, 1},
        {1, 3, 3, {24, 0, 20}, 36, 1},  {1, 3, 4, {24, 0, 20}, 60, 1},
        {1, 4, 0, {24, 25, 20}, 4, 1},  {1, 4, 1, {24, 25, 20}, 12, 1}, {1, 4, 2, {24, 25, 20}, 26, 1},
        {1, 4, 3, {24, 25, 20}, 48, 1}, {1, 4, 4, {24, 25, 20}, 80, 1},
        {1, 5, 0, {12, 0, 0}, 2, 1},    {1, 5, 1, {12, 0, 0}, 3, 1},    {1, 5, 2, {12, 0, 0}, 11, 1},
        {2, 1, 0, {24, 20, 0}, 10, 0},
        {2, 2, 0, {26, 20, 0}, 1, 0},   {2, 2, 1, {26, 20, 0}, 3, 0},
        {2, 3, 0, {30, 20, 0}, 4, 1},
        {2, 4, 0, {30, 20, 0}, 5, 1},   {2, 4, 1, {30, 20, 0}, 5, 1},   {2, 4, 2, {30, 20, 0}, 5, 1},
    };
    // clang-format on
    ASSERT_EQ(monument_model_count(), 28);
    for (int32_t m = 0; m < 28; m++) {
        SCOPED_TRACE(m);
        const MonumentModel &got = monument_model_get(m);
        EXPECT_EQ(got.family, rows[m].family);
        EXPECT_EQ(got.kind, rows[m].kind);
        EXPECT_EQ(got.size, rows[m].size);
        for (int32_t i = 0; i < 3; i++)
            EXPECT_EQ(got.materials[i], rows[m].materials[i]) << "material " << i;
        EXPECT_EQ(got.rating_weight, rows[m].rating_weight);
        EXPECT_EQ(monument_model_rating_weight(m), rows[m].rating_weight);
        EXPECT_EQ(got.uses_laborers, rows[m].uses_laborers);
    }
    // An id outside the catalogue reads as no monument.
    EXPECT_EQ(monument_model_get(28).family, 0);
    EXPECT_EQ(monument_model_get(-1).family, 0);
}

// A monument not yet placed needs the fixed amounts of its model, whatever slot it is asked for in.
TEST_F(MonumentModels, AMonumentNotYetPlacedNeedsTheFixedAmountsOfItsModel)
{
    struct Row {
        int16_t model;
        int32_t bricks, stone, fine_stone, granite, sandstone;
    };
    // clang-format off
    const Row rows[] = {
        {1, 0, 4800, 19200, 0, 0},       {13, 0, 4800, 19200, 0, 0},
        {2, 0, 21600, 43200, 0, 0},      {14, 0, 21600, 43200, 0, 0},
        {15, 0, 67200, 76800, 0, 0},     {16, 0, 144000, 120000, 0, 0},   {17, 0, 264000, 160000, 0, 0},
        {3, 4800, 0, 19200, 0, 0},       {4, 21600, 0, 43200, 0, 0},      {5, 67200, 0, 76800, 0, 0},
        {6, 144000, 0, 120000, 0, 0},    {7, 264000, 0, 160000, 0, 0},
        {8, 0, 4800, 0, 0, 0},  {9, 0, 21600, 0, 0, 0},  {10, 0, 67200, 0, 0, 0},
        {11, 0, 144000, 0, 0, 0},        {12, 0, 264000, 0, 0, 0},
        {18, 10800, 0, 0, 0, 0}, {19, 24000, 0, 0, 0, 0}, {20, 42000, 0, 0, 0, 0},
        {21, 0, 0, 0, 0, 0},
        {22, 0, 0, 0, 10000, 0}, {23, 0, 0, 0, 20000, 0},
        {24, 0, 0, 0, 0, 38000},
        {25, 0, 0, 0, 0, 49600}, {26, 0, 0, 0, 0, 49600}, {27, 0, 0, 0, 0, 49600},
    };
    // clang-format on
    for (const Row &r : rows) {
        for (int32_t slot = 0; slot < 3; slot += 2) {
            SCOPED_TRACE(testing::Message() << "model " << r.model << " in slot " << slot);
            scenario_record.monuments[slot] = r.model;
            EXPECT_EQ(monument_material_still_needed(RESOURCE_BRICKS), r.bricks);
            EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), r.stone);
            EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), r.fine_stone);
            EXPECT_EQ(monument_material_still_needed(RESOURCE_GRANITE), r.granite);
            EXPECT_EQ(monument_material_still_needed(RESOURCE_SANDSTONE), r.sandstone);
            EXPECT_EQ(monument_material_still_needed(RESOURCE_TIMBER), 0);
            scenario_record.monuments[slot] = 0;
        }
    }
    // The three slots add up.
    list(13, 18, 22);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 4800);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_BRICKS), 10800);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_GRANITE), 10000);
    list(22, 22, 23);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_GRANITE), 40000);
}

TEST_F(MonumentModels, TheModelABuildingStandsForFollowsItsTypeAndTheScenario)
{
    struct Row {
        int16_t first_listed; // a pyramid-family model in the list sets the pyramid kind; 0 none
        int16_t mausoleum_listed;
        int32_t type;
        uint8_t size_byte; // of a pyramid part
        int32_t model;
    };
    const Row rows[] = {
        {0, 0, BUILD_PYRAMID, 0, 13},                                   // no pyramid listed: kind 4
        {0, 0, BUILD_PYRAMID, 4, 17},     {8, 0, BUILD_PYRAMID, 2, 10}, // stepped
        {3, 0, BUILD_PYRAMID, 1, 4},      {1, 0, BUILD_PYRAMID, 1, 2},  // mudbrick, bent
        {18, 0, BUILD_PYRAMID, 2, 20},                                  // mastaba
        {0, 0, BUILD_OBELISK3x3, 0, 22},  {0, 0, BUILD_OBELISK5x5, 0, 23}, {0, 0, BUILD_SPHINX, 0, 21},
        {0, 0, BUILD_SUN_TEMPLE, 0, 24},  {0, 0, BUILD_MAUSOLEUM, 0, 25}, // no mausoleum listed: size 0
        {0, 27, BUILD_MAUSOLEUM, 0, 27},  {0, 26, BUILD_MAUSOLEUM, 0, 26}, {0, 0, BUILD_HOUSE1, 0, -1},
        {0, 0, BUILD_THINGAMABOB, 0, -1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " listed " << r.first_listed);
        walker_city_reset(MAP_CLASS_56);
        list(21, r.first_listed, r.mausoleum_listed);
        const int32_t id = building_create(CITY_PLAYER, r.type, 20, 20, 1, 0);
        g_buildings[id].pyramid.size_index = r.size_byte;
        if (r.type == BUILD_PYRAMID)
            g_buildings[id].sub_type = 0;
        EXPECT_EQ(monument_model_for_building(id), r.model);
    }
    EXPECT_EQ(pyramid_kind_from_scenario(), PYRAMID_KIND_PYRAMID);
    // The kind comes from the first pyramid-family entry of the list.
    list(22, 8, 3);
    EXPECT_EQ(pyramid_kind_from_scenario(), PYRAMID_KIND_STEPPED);
    list(0, 0, 20);
    EXPECT_EQ(pyramid_kind_from_scenario(), PYRAMID_KIND_MASTABA);
}

// A listed model takes the first free slot naming it; a second building of it the next such slot; a third
// finds none. Parts, unlisted models and buildings without a model take no slot.
TEST_F(MonumentModels, SlotsAreTakenInListOrderOnlyByMainBuildingsOfAListedModel)
{
    list(22, 23, 22);
    const int32_t a = single(BUILD_OBELISK3x3, 10, 10);
    const int32_t b = single(BUILD_OBELISK3x3, 14, 10);
    const int32_t c = single(BUILD_OBELISK3x3, 18, 10);
    const int32_t large = single(BUILD_OBELISK5x5, 22, 10);
    EXPECT_EQ(city_monument_slot_assign(a), 0);
    EXPECT_EQ(city_monument_slot_assign(b), 2);
    EXPECT_EQ(city_monument_slot_assign(c), -1);
    EXPECT_EQ(city_monument_slot_assign(large), 1);
    EXPECT_EQ(city().monument_models[0], 22);
    EXPECT_EQ(city().monument_buildings[2], b);
    EXPECT_EQ(city().monument_models[1], 23);
    EXPECT_EQ(city_monument_slots_used(), 3);
    EXPECT_EQ(city_monument_slot_of_building(large), 1);
    EXPECT_EQ(city_monument_slot_of_building(c), -1);

    walker_city_reset(MAP_CLASS_56);
    list(0, 22, 0);
    const int32_t sphinx = single(BUILD_SPHINX, 10, 10);
    EXPECT_EQ(city_monument_slot_assign(sphinx), -1) << "model not listed";
    const int32_t house = single(BUILD_HOUSE1, 30, 30);
    EXPECT_EQ(city_monument_slot_assign(house), -1) << "no model";
    const int32_t part = single(BUILD_OBELISK3x3, 14, 10);
    g_buildings[part].prev_part = static_cast<int16_t>(sphinx);
    EXPECT_EQ(city_monument_slot_assign(part), -1) << "a part";
    EXPECT_EQ(city_monument_slots_used(), 0);
}

TEST_F(MonumentModels, ReleasingAMainBuildingFreesItsSlotAndAPartLeavesItAsItIs)
{
    list(24, 22, 0);
    const int32_t temple = sun_temple();
    const int32_t obelisk = single(BUILD_OBELISK3x3, 10, 40);
    ASSERT_EQ(city_monument_slot_assign(obelisk), 1);
    ASSERT_EQ(city().monument_buildings[0], temple);
    city_monument_slot_release(temple + 5);
    EXPECT_EQ(city().monument_models[0], 24);
    EXPECT_EQ(city().monument_buildings[0], temple);
    city_monument_slot_release(temple);
    EXPECT_EQ(city().monument_models[0], 0);
    EXPECT_EQ(city().monument_buildings[0], 0);
    city_monument_slot_release(obelisk);
    EXPECT_EQ(city().monument_models[1], 0);
    EXPECT_EQ(city().monument_buildings[1], 0);
    // A building no slot holds changes nothing.
    city().monument_models[2] = 22;
    city().monument_buildings[2] = 7;
    city_monument_slot_release(obelisk);
    EXPECT_EQ(city().monument_models[2], 22);
    EXPECT_EQ(city().monument_buildings[2], 7);
}

// The recount rebuilds every slot from the buildings: in use or created this day count, every other state
// does not; the sphinx counts by its first half; a second monument of a model listed once is not recorded.
TEST_F(MonumentModels, TheRecountRebuildsTheSlotsFromTheMonumentsStanding)
{
    struct Row {
        uint8_t state;
        bool counted;
    };
    const Row rows[] = {
        {BUILDING_STATE_IN_USE, true},
        {BUILDING_STATE_CREATED, true},
        {BUILDING_STATE_FREE, false},
        {BUILDING_STATE_CLEARED, false},
        {2, false},
        {4, false},
        {5, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(static_cast<int>(r.state));
        walker_city_reset(MAP_CLASS_56);
        list(0, 22, 0);
        const int32_t obelisk = single(BUILD_OBELISK3x3, 10, 10);
        g_buildings[obelisk].state = r.state;
        city().monument_models[0] = 13; // stale slots are cleared
        city().monument_buildings[0] = 99;
        city_monuments_recount();
        EXPECT_EQ(city().monument_models[0], 0);
        EXPECT_EQ(city().monument_buildings[0], 0);
        EXPECT_EQ(city().monument_models[1], r.counted ? 22 : 0);
        EXPECT_EQ(city().monument_buildings[1], r.counted ? obelisk : 0);
    }

    walker_city_reset(MAP_CLASS_56);
    list(21, 22, 24);
    const int32_t first = single(BUILD_OBELISK3x3, 10, 10);
    const int32_t second = single(BUILD_OBELISK3x3, 14, 10);
    const int32_t sphinx = single(BUILD_SPHINX, 20, 20);
    const int32_t sphinx_half = single(BUILD_SPHINX, 26, 20);
    g_buildings[sphinx_half].prev_part = static_cast<int16_t>(sphinx);
    const int32_t temple = sun_temple();
    std::memset(city().monument_models, 0, sizeof city().monument_models);
    std::memset(city().monument_buildings, 0, sizeof city().monument_buildings);
    city_monuments_recount();
    EXPECT_EQ(city().monument_buildings[0], sphinx);
    EXPECT_EQ(city().monument_buildings[1], first);
    EXPECT_EQ(city().monument_buildings[2], temple);
    EXPECT_EQ(city_monument_slot_of_building(second), -1);
    EXPECT_EQ(city_monument_slot_of_building(sphinx_half), -1);
    EXPECT_EQ(city_monument_slots_used(), 3);
}

TEST_F(MonumentModels, ScenarioListQueriesByModel)
{
    struct Row {
        int16_t model;
        int32_t obelisk_type;
        bool pyramid_or_mausoleum;
    };
    const Row rows[] = {
        {0, 0, false},
        {1, 0, true},
        {7, 0, true},
        {8, 0, true},
        {17, 0, true},
        {18, 0, true},
        {20, 0, true},
        {21, 0, false},
        {22, BUILD_OBELISK3x3, false},
        {23, BUILD_OBELISK5x5, false},
        {24, 0, false},
        {25, 0, true},
        {27, 0, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.model);
        list(0, r.model, 0);
        EXPECT_EQ(scenario_monument_obelisk_type(1), r.obelisk_type);
        EXPECT_EQ(scenario_monument_is_pyramid_or_mausoleum(1), r.pyramid_or_mausoleum);
        EXPECT_EQ(scenario_monument_obelisk_type(0), 0);
        EXPECT_EQ(scenario_monument_count(), r.model != 0 ? 1 : 0);
    }
    list(13, 0, 22);
    EXPECT_EQ(scenario_monument_count(), 2);
    list(13, 22, 24);
    EXPECT_EQ(scenario_monument_count(), 3);
}

// Which goods a goal still asks for: an unplaced monument by its listed model, a placed one while it is
// unfinished (or always, when finished ones count), a slot with a model but no building never.
TEST_F(MonumentModels, AGoalNeedsTheGoodsOfItsUnplacedOrUnfinishedMonuments)
{
    struct Row {
        int32_t slot_model; // the city's slot; the list holds 22 (small obelisk)
        bool building;
        int32_t progress;
        bool include_finished;
        bool needs_granite;
    };
    const Row rows[] = {
        {0, false, 0, false, true},                                  // not yet placed: the listed model
        {22, true, 33, false, true},                                 // unfinished
        {22, true, 99, false, true},  {22, true, 100, false, false}, // finished
        {22, true, 100, true, true},                                 // finished, counted on request
        {22, false, 0, false, false},                                // a model but no building
        {22, false, 0, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message()
                     << "model " << r.slot_model << " building " << r.building << " progress " << r.progress);
        walker_city_reset(MAP_CLASS_56);
        list(0, 22, 0);
        city().monument_models[1] = r.slot_model;
        if (r.building) {
            const int32_t id = single(BUILD_OBELISK3x3, 10, 10);
            g_buildings[id].obelisk.progress = static_cast<uint8_t>(r.progress);
            city().monument_buildings[1] = id;
        }
        EXPECT_EQ(monument_goal_needs_good(RESOURCE_GRANITE, r.include_finished), r.needs_granite);
        EXPECT_EQ(monument_goal_needs_good(RESOURCE_TIMBER, r.include_finished), r.needs_granite);
        EXPECT_FALSE(monument_goal_needs_good(RESOURCE_SANDSTONE, true));
    }
    // The sphinx is unfinished below stage 16.
    for (int16_t stage : {15, 16}) {
        walker_city_reset(MAP_CLASS_56);
        list(21);
        city().monument_models[0] = 21;
        city().monument_buildings[0] = single(BUILD_SPHINX, 10, 10);
        city().sphinx_stage = stage;
        EXPECT_EQ(monument_goal_needs_good(RESOURCE_STONE, false), stage < 16) << stage;
    }
    // A pyramid is unfinished below 100 %: two blocks of its downward pass left make 99 %.
    for (const int16_t remaining : {2, 0}) {
        SCOPED_TRACE(remaining);
        walker_city_reset(MAP_CLASS_56);
        list(13);
        const int32_t main = pyramid(PYRAMID_KIND_PYRAMID, 0, true);
        lay_all(main);
        g_buildings[main].pyramid.blocks_remaining = remaining;
        city().monument_models[0] = 13;
        city().monument_buildings[0] = main;
        EXPECT_EQ(pyramid_percent_complete(main), remaining ? 99 : 100);
        EXPECT_EQ(monument_goal_needs_good(RESOURCE_STONE, false), remaining != 0);
    }
}

TEST_F(MonumentModels, TheLodgesAreOfferedByTheGoodsTheListedMonumentsNeed)
{
    struct Row {
        int16_t model;
        bool carpenter, bricklayer, stonemason;
    };
    const Row rows[] = {
        {0, false, false, false}, {13, true, false, true},  {3, true, true, true},
        {8, true, false, true},   {18, false, true, false}, {21, true, false, true},
        {22, true, false, true},  {24, true, false, true},  {26, true, false, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.model);
        list(0, 0, r.model);
        EXPECT_EQ(monument_needs_lodge_goods(BUILD_CARPENTER_LODGE), r.carpenter);
        EXPECT_EQ(monument_needs_lodge_goods(BUILD_BRICKLAYER_LODGE), r.bricklayer);
        EXPECT_EQ(monument_needs_lodge_goods(BUILD_STONEMASON_LODGE), r.stonemason);
        EXPECT_FALSE(monument_needs_lodge_goods(BUILD_HOUSE1));
        EXPECT_EQ(monument_model_uses_lodge_goods(BUILD_CARPENTER_LODGE, r.model), r.carpenter);
        EXPECT_EQ(monument_model_uses_lodge_goods(BUILD_BRICKLAYER_LODGE, r.model), r.bricklayer);
        EXPECT_EQ(monument_model_uses_lodge_goods(BUILD_STONEMASON_LODGE, r.model), r.stonemason);
    }
}

// The goods a placed pyramid still needs, by kind: the body material while body blocks remain, the casing
// material while casing remains; the stepped pyramid and the mastaba have only a body.
TEST_F(MonumentModels, APyramidNeedsItsBodyAndCasingGoodsWhileThoseBlocksRemain)
{
    enum Progress { FRESH, BODY_LAID, ALL_LAID };
    struct Row {
        int32_t kind;
        Progress progress;
        bool bricks, stone, fine_stone;
    };
    const Row rows[] = {
        {PYRAMID_KIND_PYRAMID, FRESH, false, true, true},
        {PYRAMID_KIND_PYRAMID, BODY_LAID, false, false, true},
        {PYRAMID_KIND_PYRAMID, ALL_LAID, false, false, false},
        {PYRAMID_KIND_BENT, FRESH, false, true, true},
        {PYRAMID_KIND_BENT, BODY_LAID, false, false, true},
        {PYRAMID_KIND_MUDBRICK, FRESH, true, false, true},
        {PYRAMID_KIND_MUDBRICK, BODY_LAID, false, false, true},
        {PYRAMID_KIND_MUDBRICK, ALL_LAID, false, false, false},
        {PYRAMID_KIND_STEPPED, FRESH, false, true, false},
        {PYRAMID_KIND_STEPPED, BODY_LAID, false, true, false}, // the top layer is body too
        {PYRAMID_KIND_STEPPED, ALL_LAID, false, false, false},
        {PYRAMID_KIND_MASTABA, FRESH, true, false, false},
        {PYRAMID_KIND_MASTABA, ALL_LAID, false, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " progress " << r.progress);
        walker_city_reset(MAP_CLASS_56);
        const int32_t main = pyramid(r.kind, 0, true);
        if (r.progress == BODY_LAID)
            lay_body(main);
        else if (r.progress == ALL_LAID)
            lay_all(main);
        EXPECT_EQ(monument_building_needs_good(main, RESOURCE_BRICKS), r.bricks);
        EXPECT_EQ(monument_building_needs_good(main, RESOURCE_STONE), r.stone);
        EXPECT_EQ(monument_building_needs_good(main, RESOURCE_SPECIAL_STONE), r.fine_stone);
        EXPECT_FALSE(monument_building_needs_good(main, RESOURCE_TIMBER));
    }
}

// A site still being prepared has laid no block: all of its material is still to come. (Its status counts
// no blocks while the ground is prepared, which would read as nothing needed.)
TEST_F(MonumentModels, APyramidSiteBeingPreparedStillNeedsAllItsMaterial)
{
    list(13);
    const int32_t main = pyramid(PYRAMID_KIND_PYRAMID, 0, false);
    ASSERT_EQ(city().monument_buildings[0], main);
    EXPECT_TRUE(monument_building_needs_good(main, RESOURCE_STONE));
    EXPECT_TRUE(monument_building_needs_good(main, RESOURCE_SPECIAL_STONE));
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 4800);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), 19200);
}

// The sun temple and the mausoleum need sandstone while their remaining-material figure is not 0, and that
// figure is what the trade targets are told they still need.
TEST_F(MonumentModels, TheSunTempleAndTheMausoleumNeedSandstoneWhileTheirFigureIsNotZero)
{
    list(24, 25, 0);
    const int32_t temple = sun_temple();
    const int32_t maus = mausoleum();
    ASSERT_EQ(city().monument_buildings[0], temple);
    ASSERT_EQ(city().monument_buildings[1], maus);
    EXPECT_TRUE(monument_building_needs_good(temple, RESOURCE_SANDSTONE));
    EXPECT_FALSE(monument_building_needs_good(temple, RESOURCE_STONE));
    EXPECT_TRUE(monument_building_needs_good(maus, RESOURCE_SANDSTONE));
    // Altar 400, 36 walls and corners 400 each, gateway 1200; four chambers of 6400.
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SANDSTONE), 16000 + 25600);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_GRANITE), 0);

    // Each chamber bit laid is 400 less.
    g_buildings[maus].monument_site.stage = 0x3;
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SANDSTONE), 16000 + 25600 - 800);
    for (int32_t i = 0; i < MAUSOLEUM_CHAMBERS; i++)
        g_buildings[maus + i].monument_site.stage = 0xFFFF;
    EXPECT_FALSE(monument_building_needs_good(maus, RESOURCE_SANDSTONE));
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SANDSTONE), 16000);

    // The temple's stone work done: no sandstone left, whatever its other parts lack.
    for (int32_t i = 1; i < SUN_TEMPLE_PARTS; i++) {
        const int32_t kind = sun_temple_row(i).kind;
        g_buildings[temple + i].monument_site.stage = kind == SUN_KIND_GATEWAY ? 4 : kind <= 7 ? 2 : 0;
    }
    EXPECT_FALSE(monument_building_needs_good(temple, RESOURCE_SANDSTONE));
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SANDSTONE), 0);
}

// A placed pyramid needs 400 times its remaining half-blocks; once its building is gone the slot falls
// back to the fixed amounts of the listed model.
TEST_F(MonumentModels, APlacedPyramidNeedsItsRemainingBlocksAndAGoneOneTheFixedAmounts)
{
    list(0, 13, 0);
    const int32_t main = pyramid(PYRAMID_KIND_PYRAMID, 0, true);
    ASSERT_EQ(city().monument_buildings[1], main);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 4800);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), 19200);
    // One 6-block layer of the main part: 3 half-blocks of body.
    g_buildings[main].pyramid.blocks_in_layer = 6;
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 4800 - 3 * 400);
    lay_body(main);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 0);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), 19200);
    lay_all(main);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), 0);
    // The building is no longer in use: the fixed amounts of the listed model.
    for (uint8_t state : {BUILDING_STATE_FREE, BUILDING_STATE_CLEARED}) {
        g_buildings[main].state = state;
        EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 4800) << static_cast<int>(state);
        EXPECT_EQ(monument_material_still_needed(RESOURCE_SPECIAL_STONE), 19200);
    }
    // A stepped pyramid's body and top both count for stone.
    walker_city_reset(MAP_CLASS_56);
    list(8);
    const int32_t stepped = pyramid(PYRAMID_KIND_STEPPED, 0, true);
    ASSERT_EQ(city().monument_buildings[0], stepped);
    EXPECT_EQ(monument_material_still_needed(RESOURCE_STONE), 120 / 2 * 400);
}

// Short of material: a material the building still needs whose city stock is below the amount asked
// (fine stone against its own amount); wood never counts.
TEST_F(MonumentModels, AMonumentIsShortOfAMaterialItNeedsWhoseStockIsBelowTheAmount)
{
    const int32_t main = pyramid(PYRAMID_KIND_PYRAMID, 0, true);
    struct Row {
        int32_t stone, fine_stone;
        bool short_of;
    };
    const Row rows[] = {
        {200, 800, false}, {199, 800, true}, {200, 799, true}, {0, 0, true}, {5000, 5000, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.stone << " stone, " << r.fine_stone << " fine stone");
        city().goods_stock[RESOURCE_STONE] = r.stone;
        city().goods_stock[RESOURCE_SPECIAL_STONE] = r.fine_stone;
        city().goods_stock[RESOURCE_TIMBER] = 0;
        EXPECT_EQ(monument_short_of_material(13, 200, 800, main), r.short_of);
    }
    // Body laid: only the casing material counts.
    lay_body(main);
    city().goods_stock[RESOURCE_STONE] = 0;
    city().goods_stock[RESOURCE_SPECIAL_STONE] = 800;
    EXPECT_FALSE(monument_short_of_material(13, 200, 800, main));
}

} // namespace
