// Enemy armies: the order of their attack lists and of the fallback list, and how a target is chosen among
// the reached buildings.
#include "figure/enemy_army.h"
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "tests/support/walker_city.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The lists as the armies hold them, in priority order.
const std::vector<int32_t> attack_list_0 = {
    BUILD_GRANARY,       BUILD_WAREHOUSE,  BUILD_MARKET,       BUILD_GRANARY2,    BUILD_WAREHOUSE2,
    BUILD_MARKET2,       BUILD_WHEAT_FARM, BUILD_LETTUCE_FARM, BUILD_BARLEY_FARM, BUILD_FLAX_FARM,
    BUILD_CHICPEAS_FARM, BUILD_MEAT_FARM,  BUILD_POM_FARM,     BUILD_FIGS_FARM,
};
const std::vector<int32_t> attack_list_1 = {BUILD_SENATE2,    BUILD_SENATE1, BUILD_FORUM2,  BUILD_FORUM1,
                                            BUILD_COURTHOUSE, BUILD_PALACE1, BUILD_PALACE2, BUILD_PALACE3};
std::vector<int32_t> attack_list_2()
{
    std::vector<int32_t> list = {BUILD_PALACE1,      BUILD_PALACE2,      BUILD_PALACE3,
                                 BUILD_GOV_MANSION3, BUILD_GOV_MANSION2, BUILD_GOV_MANSION1};
    for (int32_t house = BUILD_HOUSE20; house >= BUILD_HOUSE1; house--)
        list.push_back(house);
    return list;
}
const std::vector<int32_t> attack_list_3 = {BUILD_MILITARY_ACADEMY, BUILD_MILITARY_ACADEMY2,
                                            BUILD_MILITARY_ACADEMY3, BUILD_PREFECTURE};
// The fallback list less the oracle, whose type number is not known.
std::vector<int32_t> fallback_list()
{
    std::vector<int32_t> list = {BUILD_PALACE1,      BUILD_PALACE2,      BUILD_PALACE3,
                                 BUILD_GOV_MANSION3, BUILD_GOV_MANSION2, BUILD_GOV_MANSION1};
    for (int32_t house = BUILD_HOUSE20; house >= BUILD_HOUSE16; house--)
        list.push_back(house);
    list.insert(list.end(),
                {BUILD_SENATE2, BUILD_SENATE1, BUILD_SENET_HOUSE, BUILD_DANCER, BUILD_TEMP_OSIRIS_LARGE,
                 BUILD_TEMP_RA_LARGE, BUILD_TEMP_PTAH_LARGE, BUILD_TEMP_SETH_LARGE, BUILD_TEMP_BAST_LARGE,
                 BUILD_FORUM2, BUILD_FORUM1, BUILD_COURTHOUSE, BUILD_MUSICIAN, BUILD_JUGGLER, BUILD_MORTUARY,
                 BUILD_APOTHECARY, BUILD_LIBRARY, BUILD_SCHOOL});
    for (int32_t house = BUILD_HOUSE15; house >= BUILD_HOUSE11; house--)
        list.push_back(house);
    list.insert(list.end(), {BUILD_PHYSICIAN,
                             BUILD_POTTERY_WORKSHOP,
                             BUILD_CARPENTER_LODGE,
                             BUILD_BRICKLAYER_LODGE,
                             BUILD_STONEMASON_LODGE,
                             BUILD_LUX_GOODS_WORKSHOP,
                             BUILD_WEAPONS_WORKSHOP,
                             BUILD_LINEN_WORKSHOP,
                             BUILD_BREWERY,
                             BUILD_GRANARY,
                             BUILD_WAREHOUSE,
                             BUILD_MARKET,
                             BUILD_SHIPYARD,
                             BUILD_DOCK,
                             BUILD_FISHING_WHARF,
                             BUILD_TEMP_OSIRIS_SMALL,
                             BUILD_TEMP_RA_SMALL,
                             BUILD_TEMP_PTAH_SMALL,
                             BUILD_TEMP_SETH_SMALL,
                             BUILD_TEMP_BAST_SMALL,
                             BUILD_MUSICIAN_TRAIN,
                             BUILD_JUGGLING_TRAIN,
                             BUILD_BULL_FIGHTING_TRAIN,
                             BUILD_DANCER_TRAIN,
                             BUILD_MILITARY_ACADEMY,
                             BUILD_MILITARY_ACADEMY2,
                             BUILD_MILITARY_ACADEMY3});
    for (int32_t house = BUILD_HOUSE10; house >= BUILD_HOUSE6; house--)
        list.push_back(house);
    list.insert(list.end(),
                {BUILD_DENTIST,       BUILD_QUARRY,      BUILD_SPECIAL_QUARRY, BUILD_GRANITE_QUARRY,
                 BUILD_GOLD_MINE,     BUILD_COPPER_MINE, BUILD_GEM_MINE,       BUILD_CLAY_PIT,
                 BUILD_LUMBER_MILL,   BUILD_WATERLIFT,   BUILD_WHEAT_FARM,     BUILD_LETTUCE_FARM,
                 BUILD_POM_FARM,      BUILD_FLAX_FARM,   BUILD_BARLEY_FARM,    BUILD_MEAT_FARM,
                 BUILD_CHICPEAS_FARM, BUILD_PREFECTURE,  BUILD_ENG_POST,       BUILD_LARGE_WELL,
                 BUILD_WELL});
    for (int32_t house = BUILD_HOUSE5; house >= BUILD_HOUSE1; house--)
        list.push_back(house);
    return list;
}

constexpr int32_t ANCHOR_X = 28;
constexpr int32_t ANCHOR_Y = 34;

class EnemyArmy : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        std::memset(military_strength_grid, 0, sizeof military_strength_grid);
    }
    void TearDown() override
    {
        std::memset(military_strength_grid, 0, sizeof military_strength_grid);
    }
    // A building record in use on open ground at (x, y), without a footprint: the enemies' flood reaches
    // its tile.
    static int32_t building_at(int32_t type, int32_t x, int32_t y)
    {
        int32_t id = 1;
        while (g_buildings[id].state != BUILDING_STATE_FREE)
            id++;
        Building &b = g_buildings[id];
        b = Building{};
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.grid_offset = map_grid_offset(x, y);
        return id;
    }
    // The list's types placed in reverse order (the first of the list gets the highest id), one to a tile
    // of the rows north of the road.
    static std::vector<int32_t> place_reversed(const std::vector<int32_t> &types)
    {
        std::vector<int32_t> ids(types.size());
        for (size_t k = types.size(); k-- > 0;) {
            const int32_t n = static_cast<int32_t>(types.size() - 1 - k);
            ids[k] = building_at(types[k], 16 + n % 24, 16 + 2 * (n / 24));
        }
        return ids;
    }
    static int32_t target_id(int32_t id)
    {
        const int type = g_buildings[id].type;
        return type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE2 ? id + 1 : id;
    }
    static int32_t army(int32_t attack_kind)
    {
        const int32_t id = formation_create(FIG_ENEMY_AUX, 1, 0, ANCHOR_X, ANCHOR_Y);
        formation_array[id].attack_kind = static_cast<int16_t>(attack_kind);
        return id;
    }
};

// The fallback list, row by row: with every kind of it standing, the first one is chosen, and once it is
// gone the next. Regression: the mansions, the oracle and the bull-fighting school were missing (88 of 93
// entries), so a city of a mansion alone had no building to march on.
TEST_F(EnemyArmy, FallbackListOrder)
{
    const std::vector<int32_t> list = fallback_list();
    ASSERT_EQ(list.size(), 92u);
    const std::vector<int32_t> ids = place_reversed(list);
    for (size_t k = 0; k < list.size(); k++) {
        SCOPED_TRACE(building_type_name(list[k]));
        EXPECT_EQ(formation_army_first_priority_building(), target_id(ids[k]));
        EXPECT_EQ(search_result_tile.x, g_buildings[ids[k]].x + (target_id(ids[k]) != ids[k]));
        g_buildings[ids[k]].state = BUILDING_STATE_FREE;
    }
    EXPECT_EQ(formation_army_first_priority_building(), 0);
    building_at(BUILD_NO_ACCESS, 20, 20);
    EXPECT_EQ(formation_army_first_priority_building(), 0) << "a kind no list names";
}

// The four attack lists, row by row, each with a building the list does not name standing by: the list
// wins over the fallback list while it has a reached building. Regression: list 2 lacked the mansions and
// the smallest house, so an army of that kind in a town of a hut and a prefecture went for the prefecture.
TEST_F(EnemyArmy, AttackListOrder)
{
    struct Case {
        int32_t kind;
        std::vector<int32_t> list;
        int32_t outsider; // a fallback kind the list does not name
    };
    const Case cases[] = {
        {0, attack_list_0, BUILD_PALACE1},
        {1, attack_list_1, BUILD_GOV_MANSION3},
        {2, attack_list_2(), BUILD_SENATE2},
        {3, attack_list_3, BUILD_PALACE1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        const int32_t outsider = building_at(c.outsider, 40, 24);
        const std::vector<int32_t> ids = place_reversed(c.list);
        const int32_t id = army(c.kind);
        for (size_t k = 0; k < c.list.size(); k++) {
            SCOPED_TRACE(building_type_name(c.list[k]));
            ASSERT_TRUE(formation_army_choose_target(id));
            EXPECT_EQ(formation_array[id].target_building, target_id(ids[k]));
            g_buildings[ids[k]].state = BUILDING_STATE_FREE;
        }
        ASSERT_TRUE(formation_army_choose_target(id)) << "the fallback list";
        EXPECT_EQ(formation_array[id].target_building, outsider);
    }
}

// Among reached buildings of one list position the nearer to the anchor wins, the lower id on equal
// distance; a building on the legions' strength or beyond the enemies' flood is passed over.
TEST_F(EnemyArmy, TargetChoiceAmongEqualKinds)
{
    const int32_t id = army(3);
    const int32_t far = building_at(BUILD_PREFECTURE, ANCHOR_X + 6, ANCHOR_Y);
    const int32_t near = building_at(BUILD_PREFECTURE, ANCHOR_X - 4, ANCHOR_Y + 2);
    const int32_t as_near = building_at(BUILD_PREFECTURE, ANCHOR_X + 4, ANCHOR_Y - 1);
    ASSERT_TRUE(formation_army_choose_target(id));
    EXPECT_EQ(formation_array[id].target_building, near);
    EXPECT_EQ(formation_array[id].target_x, ANCHOR_X - 4);
    military_strength_grid[g_buildings[near].grid_offset] = 1;
    ASSERT_TRUE(formation_army_choose_target(id));
    EXPECT_EQ(formation_array[id].target_building, as_near);
    g_buildings[as_near].state = BUILDING_STATE_FREE;
    ASSERT_TRUE(formation_army_choose_target(id));
    EXPECT_EQ(formation_array[id].target_building, far);
    // Walled off from the flood: nothing left to march on.
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++)
            if (dx || dy)
                noncitizen_routing_grid[map_grid_offset(ANCHOR_X + 6 + dx, ANCHOR_Y + dy)] = 255;
    EXPECT_FALSE(formation_army_choose_target(id));
}

// The strength grid around a legion of n members: 1 over the square of radius 7, and 1 more over each of
// the squares of radius 6, 5, 4, 3 and 2 once the legion has more than 3, 6, 9, 12 and 15 members; a tile
// whose first figure is a legion soldier gets 2 more from each square over it.
TEST_F(EnemyArmy, StrengthGridBySizeOfTheLegion)
{
    const int32_t radii_over[6][2] = {{7, 0}, {6, 3}, {5, 6}, {4, 9}, {3, 12}, {2, 15}};
    for (const int32_t n : {1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 17}) {
        SCOPED_TRACE(n);
        SetUp();
        Formation &legion = formation_array[1];
        legion.in_use = 1;
        legion.is_legion = 1;
        legion.member_count = static_cast<uint8_t>(n);
        legion.anchor_x = 28;
        legion.anchor_y = 20;
        const int32_t soldier = figure_create(CITY_PLAYER, FIG_LEG_AUX, 28, 23, 0); // at distance 3
        military_strength_grid_update();
        for (int32_t d = 0; d <= 8; d++) {
            int32_t expected = 0;
            for (const auto &r : radii_over)
                expected += n > r[1] && r[0] >= d;
            SCOPED_TRACE(d);
            EXPECT_EQ(military_strength_grid[map_grid_offset(28 + d, 20)], expected);
            EXPECT_EQ(military_strength_grid[map_grid_offset(28 - d, 20 - std::min(d, 2))], expected);
            if (d == 3) {
                EXPECT_EQ(military_strength_grid[map_grid_offset(28, 23)], 3 * expected);
            }
        }
        figure_delete(soldier);
    }
    // Only legions with members, in the records 1 to 6, count.
    SetUp();
    for (const int32_t id : {2, 7}) {
        Formation &f = formation_array[id];
        f.in_use = 1;
        f.is_legion = 1;
        f.member_count = id == 7 ? 16 : 0;
        f.anchor_x = 28;
        f.anchor_y = 20;
    }
    military_strength_grid_update();
    EXPECT_EQ(military_strength_grid[map_grid_offset(28, 20)], 0);
}

} // namespace

// Hostile natives' shared target (record 0): the reached building nearest the chief's hut, their own
// village, the mission, storage yards and forts left out; recomputed by every army update, armies or not.
TEST_F(EnemyArmy, NativeTargetIsTheReachedBuildingNearestTheChief)
{
    CityRecord &c = city_current();
    const int32_t chief = building_at(BUILD_NATIVE_CHEIF, ANCHOR_X, ANCHOR_Y);
    building_grid[g_buildings[chief].grid_offset] = static_cast<int16_t>(chief);
    c.native_chief_x = ANCHOR_X;
    c.native_chief_y = ANCHOR_Y;
    for (const int32_t spared : {BUILD_MISSION, BUILD_NATIVE_HUT, BUILD_NATIVE_CHEIF, BUILD_NATIVE_FEILD,
                                 BUILD_WAREHOUSE, BUILD_WAREHOUSE2, BUILD_FORT})
        building_at(spared, ANCHOR_X + 1, ANCHOR_Y);
    const int32_t far = building_at(BUILD_WELL, ANCHOR_X - 5, ANCHOR_Y);
    const int32_t near = building_at(BUILD_HOUSE1, ANCHOR_X + 2, ANCHOR_Y - 3);
    const int32_t as_near = building_at(BUILD_HOUSE2, ANCHOR_X - 3, ANCHOR_Y);
    Formation &natives = formation_array[0];
    formation_armies_update();
    EXPECT_EQ(natives.target_building, near);
    EXPECT_EQ(natives.target_x, ANCHOR_X + 2);
    EXPECT_EQ(natives.target_y, ANCHOR_Y - 3);
    // Walled off from the flood, the nearest is passed over; the first found wins a tie.
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++)
            if (dx || dy)
                noncitizen_routing_grid[map_grid_offset(ANCHOR_X + 2 + dx, ANCHOR_Y - 3 + dy)] = 255;
    formation_armies_update();
    EXPECT_EQ(natives.target_building, as_near);
    g_buildings[as_near].state = BUILDING_STATE_FREE;
    formation_armies_update();
    EXPECT_EQ(natives.target_building, far);
    // Without a chief's hut nobody marches: the target stays as it was.
    g_buildings[chief].state = BUILDING_STATE_FREE;
    g_buildings[far].state = BUILDING_STATE_FREE;
    formation_armies_update();
    EXPECT_EQ(natives.target_building, far);
    c.native_chief_x = 0;
    c.native_chief_y = 0;
}
