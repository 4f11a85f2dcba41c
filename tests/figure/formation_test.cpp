// Formations: member layouts, creation with herd records, the recount and what it ends, morale rules.
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "records/city_record.h"
#include "records/figure_types.h"
#include "records/scenario_event.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

// The tests put formations and soldiers into the global arrays, call the recount, the census or a
// morale function, and read the formation records, the city record and the scenario events. A
// soldier belongs to a formation through its own formation field; the member list and the sums in
// the formation follow only when formations_recount_members runs, so a test that changes soldiers
// must recount before it reads them.
class FormationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
    }
    // Action 9 makes an ordinary living member. Tests that need another kind overwrite it
    // afterwards: 4 for a dying soldier, 18 for one aboard a ship.
    int32_t soldier(int32_t type, int32_t formation, int32_t x = 20, int32_t y = 20)
    {
        const int32_t id = figure_create(0, type, x, y, 0);
        figure_get(id)->formation = static_cast<int16_t>(formation);
        figure_get(id)->action_state = 9;
        return id;
    }
};

TEST(FormationLayout, OffsetsBySlot)
{
    struct Case {
        int32_t layout, slot, member_type, x, y;
    };
    // The last rows try the limits: layouts 17 and -1 and slot 16 are no valid indices and give
    // the offset 0, 0 instead of a read past the table.
    const Case cases[] = {
        {0, 0, FIG_LEG_AUX, 0, 0},    {0, 15, FIG_LEG_AUX, 2, 2},    {1, 14, FIG_LEG_AUX, -4, 0},
        {1, 1, FIG_LEG_HEAVY, 0, 2},  {2, 15, FIG_LEG_AUX, 1, -4},   {2, 3, FIG_LEG_HEAVY, 2, 0},
        {3, 14, FIG_ENEMY_AUX, 8, 0}, {4, 14, FIG_ENEMY_AUX, 0, -8}, {6, 15, FIG_LEG_MISS, 3, 3},
        {7, 9, FIG_LEG_MISS, 3, 0},   {10, 7, FIG_ENEMY_AUX, 0, 0},  {11, 15, FIG_ENEMY_AUX, 4, 4},
        {16, 12, FIG_LEG_MISS, 1, 3}, {17, 1, FIG_LEG_MISS, 0, 0},   {-1, 1, FIG_LEG_MISS, 0, 0},
        {1, 16, FIG_LEG_MISS, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " slot " << c.slot);
        const FormationOffset o = formation_layout_offset(c.layout, c.slot, c.member_type);
        EXPECT_EQ(o.x, c.x);
        EXPECT_EQ(o.y, c.y);
    }
}

TEST(FormationLayout, FourByFourBlocksCoverSixteenDistinctTiles)
{
    for (int32_t layout : {6, 7, 12, 15, 16}) {
        SCOPED_TRACE(layout);
        bool seen[4][4] = {};
        for (int32_t slot = 0; slot < 16; slot++) {
            const FormationOffset o = formation_layout_offset(layout, slot, FIG_LEG_AUX);
            // Has to end the test when it fails, because the offset indexes seen just below.
            // Sixteen offsets inside the 4 by 4 block with none repeated must cover all of it.
            ASSERT_TRUE(o.x >= 0 && o.x < 4 && o.y >= 0 && o.y < 4);
            EXPECT_FALSE(seen[o.y][o.x]);
            seen[o.y][o.x] = true;
        }
    }
}

TEST_F(FormationTest, CreateTakesOtherIdsAndTurnsTheEntryLayoutByFacing)
{
    struct Case {
        int32_t facing, layout;
    };
    // LAYOUT_ARMY_ENTRY is not kept as the layout but turned into one by the facing: 0 and 4 give
    // layout 1, 2 and 6 give layout 2.
    for (const Case c : {Case{0, 1}, Case{4, 1}, Case{2, 2}, Case{6, 2}}) {
        // Without this the second case would find the first free id already taken and get a higher
        // one.
        formations_clear_all();
        const int32_t id = formation_create(FIG_ENEMY_AUX, LAYOUT_ARMY_ENTRY, c.facing, 5, 6);
        EXPECT_EQ(id, FORMATION_FIRST_OTHER);
        EXPECT_EQ(formation_array[id].layout, c.layout);
        EXPECT_EQ(formation_array[id].morale, 100);
        EXPECT_EQ(formation_array[id].home_x, 5);
    }
}

// A free record left with a herd kind was once marked in use again and skipped, leaking a record for
// every herd that ended.
TEST_F(FormationTest, FreeHerdRecordIsClearedAndReused)
{
    // Only leftovers are written and in_use stays 0, so the record is free in spite of its herd
    // kind.
    formation_array[FORMATION_FIRST_OTHER].herd_kind = 2;
    formation_array[FORMATION_FIRST_OTHER].regroup_timer = 9;
    const int32_t id = formation_create(FIG_ENEMY_AUX, 1, 0, 5, 6);
    EXPECT_EQ(id, FORMATION_FIRST_OTHER);
    EXPECT_EQ(formation_array[id].herd_kind, 0);
    // The timer shows that the whole record is cleared on reuse, not just the herd kind that once
    // blocked it.
    EXPECT_EQ(formation_array[id].regroup_timer, 0);
}

TEST_F(FormationTest, RecountListsSixteenCountsSeventeenAndSumsDamage)
{
    const int32_t id = formation_create(FIG_ENEMY_AUX, 1, 0, 20, 20);
    g_figure_type_properties[FIG_ENEMY_AUX].max_damage = 30;
    int32_t last = 0;
    // One soldier more than the 16 places of the member list. The 17th is counted and its damage
    // summed, but it must not push out the one in the last place.
    for (int32_t k = 0; k < 17; k++) {
        last = soldier(FIG_ENEMY_AUX, id);
        figure_get(last)->damage = 2;
    }
    const int32_t dying = soldier(FIG_ENEMY_AUX, id);
    // The dying soldier still names the formation; if the recount took it in, the count would be
    // 18.
    figure_get(dying)->action_state = 4;
    formations_recount_members();
    const Formation &f = formation_array[id];
    EXPECT_EQ(f.member_count, 17);
    EXPECT_NE(f.members[15], 0);
    EXPECT_NE(f.members[15], last);
    // 17 soldiers with a damage of 2 each; the maximum below is 17 * 30 = 510.
    EXPECT_EQ(f.damage_sum, 34);
    EXPECT_EQ(f.max_damage_sum, 17 * 30);
    EXPECT_EQ(army_formation_count, 1);
    EXPECT_EQ(army_soldier_count, 17);
}

TEST_F(FormationTest, LastArmyOfAnInvasionEndsItsEventOthersStay)
{
    scenario_event_list.count = 3;
    scenario_event_list.events[1].active = 1;
    scenario_event_list.events[2].active = 1;
    const int32_t a = formation_create(FIG_ENEMY_AUX, 1, 0, 20, 20);
    const int32_t b = formation_create(FIG_ENEMY_AUX, 1, 0, 20, 20);
    const int32_t c = formation_create(FIG_ENEMY_AUX, 1, 0, 20, 20);
    // Armies a and b share event 1 while c has event 2 to itself. Army a gets no soldier, so the
    // first recount frees it, but b still holds event 1 open.
    formation_array[a].invasion_event = 1;
    formation_array[b].invasion_event = 1;
    formation_array[c].invasion_event = 2;
    soldier(FIG_ENEMY_AUX, b);
    soldier(FIG_ENEMY_AUX, c);
    formations_recount_members();
    EXPECT_FALSE(formation_array[a].in_use);
    EXPECT_EQ(scenario_event_list.events[1].active, 1);
    // The member list can be used here because the recount above filled it. With its only soldier
    // dead, b is freed by the next recount, and event 1 ends with its last army.
    figure_mark_dead(formation_array[b].members[0]);
    formations_recount_members();
    EXPECT_FALSE(formation_array[b].in_use);
    EXPECT_EQ(scenario_event_list.events[1].active, 0);
    EXPECT_EQ(scenario_event_list.events[2].active, 1);
    // The event list is global and would otherwise carry these events into later tests.
    scenario_event_list.count = 0;
}

TEST_F(FormationTest, MoraleLossBySizeOfTheLoss)
{
    struct Case {
        int32_t members_left, morale_after;
    };
    // From 60: one of two lost (100 %) costs 20, the last (no member left) 5, one of 16 lost (6 %) 5,
    // one of 12 (9 %) 7, one of 9 (12 %) 10, one of 7 (16 %) 12, one of 5 (25 %) 15; at the bands' edges
    // 12 left (8 %) 7, 10 left (10 %) 10, 7 left (14 %) 12, 5 left (20 %) 15, 3 left (33 %) 20.
    for (const Case c : {Case{1, 40}, Case{0, 55}, Case{15, 55}, Case{11, 53}, Case{8, 50}, Case{6, 48},
                         Case{4, 45}, Case{12, 53}, Case{10, 50}, Case{7, 48}, Case{5, 45}, Case{3, 40}}) {
        SCOPED_TRACE(c.members_left);
        formations_clear_all();
        // Soldiers of the case before would still name formation 1 and be counted as members left.
        figures_clear_all();
        // A legion, which the recount keeps when its last soldier is gone.
        const int32_t id = 1;
        // Filled in by hand, since formation_create gives out ids from FORMATION_FIRST_OTHER on
        // and a legion lies below that.
        formation_array[id].in_use = 1;
        formation_array[id].is_legion = 1;
        formation_array[id].member_type = FIG_LEG_HEAVY;
        for (int32_t k = 0; k < c.members_left; k++)
            soldier(FIG_LEG_HEAVY, id);
        formation_array[id].morale = 60;
        formation_member_lost_morale(id);
        EXPECT_EQ(formation_array[id].morale, c.morale_after);
    }
}

TEST_F(FormationTest, MoraleCapsByKind)
{
    struct Case {
        int32_t member_type, trained, army_type, cap;
    };
    // Training adds 20 to a legion's cap: heavy infantry goes from 80 to 100. The last row also
    // sets an army type, which the function gets from the record and not from the member type.
    const Case cases[] = {{FIG_LEG_HEAVY, 0, 0, 80},        {FIG_LEG_HEAVY, 1, 0, 100},
                          {FIG_LEG_MISS, 0, 0, 60},         {FIG_LEG_AUX, 1, 0, 80},
                          {FIG_ENEMY_LEG_HEAVY, 0, 0, 100}, {FIG_ENEMY_AUX, 0, 0, 70},
                          {FIG_BEDOUIN, 0, 9, 80}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member_type);
        formation_array[1] = Formation{};
        formation_array[1].in_use = 1;
        formation_array[1].member_type = static_cast<int16_t>(c.member_type);
        formation_array[1].trained = static_cast<int16_t>(c.trained);
        formation_array[1].army_type = static_cast<uint8_t>(c.army_type);
        // A change far beyond both ends shows the clamping: +500 stops at the cap, which is also
        // the value returned, and -500 below stops at 0.
        EXPECT_EQ(formation_change_morale(1, 500), c.cap);
        EXPECT_EQ(formation_array[1].morale, c.cap);
        formation_change_morale(1, -500);
        EXPECT_EQ(formation_array[1].morale, 0);
    }
    // Formation 0 stands for no formation, so the call changes nothing of use and answers 0.
    EXPECT_EQ(formation_change_morale(0, 5), 0);
}

// Regression: the census never counted the heavy infantry legions into the city record and the recount
// never wrote the city's legion bytes (they stayed 0 in every saved city).
TEST_F(FormationTest, CensusAndRecountWriteTheCitysLegionCounts)
{
    struct Legion {
        int32_t type, members, aboard;
        uint8_t service;
    };
    // Each legion tests a different rule: a single member aboard puts the whole legion aboard, and
    // one without members still counts as a legion but not as one in service.
    const Legion legions[] = {
        {FIG_LEG_HEAVY, 2, 1, 1}, // in service, one member aboard a ship
        {FIG_LEG_HEAVY, 0, 0, 1}, // in service but without members
        {FIG_LEG_AUX, 3, 0, 1},
        {FIG_LEG_MISS, 1, 0, 0},
    };
    int32_t id = 1;
    for (const Legion &l : legions) {
        Formation &f = formation_array[id];
        f.in_use = 1;
        f.is_legion = 1;
        f.member_type = static_cast<int16_t>(l.type);
        f.empire_service = l.service;
        for (int32_t k = 0; k < l.members; k++)
            figure_get(soldier(l.type, id))->action_state = k < l.aboard ? 18 : 9;
        id++;
    }
    formation_legion_census();
    // The census counts heavy legions by their records, so the one without members is included.
    EXPECT_EQ(city_current().heavy_legions, 2);
    formations_recount_members();
    const CityRecord &city = city_current();
    EXPECT_EQ(city.legions, 4);
    EXPECT_EQ(city.legions_aboard, 1);
    EXPECT_EQ(city.legions_ashore, 3);
    // Legions 1 and 3. The second is marked for service but has nobody to send, and the fourth is
    // not marked. Of the two, the first is aboard and the third ashore.
    EXPECT_EQ(city.legions_in_service, 2);
    EXPECT_EQ(city.legions_in_service_aboard, 1);
    EXPECT_EQ(city.legions_in_service_ashore, 1);
    EXPECT_EQ(city.legion_soldiers, 6);
    // The heavy legion with 2 members adds 2 / 2 = 1 to this total, while the city's own count
    // stays at 2 + 0 + 3 + 1 = 6.
    EXPECT_EQ(legion_soldier_count, 6 + 1) << "a heavy legion counts half its members again";
    EXPECT_EQ(legion_with_soldiers_count, 3);

    // With the first heavy legion's record wiped, a new census must write 1, so it counts afresh
    // and does not add to the old figure.
    formation_array[1] = Formation{};
    formation_legion_census();
    EXPECT_EQ(city_current().heavy_legions, 1);
}

// Formation indices come from saves; one out of range or naming a free record must not be followed.
TEST_F(FormationTest, LoadCheckCutsLooseBadFormationIndices)
{
    const int32_t id = formation_create(FIG_ENEMY_AUX, 1, 0, 20, 20);
    const int32_t good = soldier(FIG_ENEMY_AUX, id);
    const int32_t high = soldier(FIG_ENEMY_AUX, 0);
    const int32_t freed = soldier(FIG_ENEMY_AUX, 0);
    // 700 lies beyond the formation array, whereas 30 below is a possible index whose record is
    // not in use. Both soldiers are cut loose, to formation 0.
    figure_get(high)->formation = 700;
    figure_get(freed)->formation = 30;
    // A layout out of range is set to 0 and the formation itself stays, so its good soldier keeps
    // its link.
    formation_array[id].layout = 99;
    formations_validate_after_load();
    EXPECT_EQ(figure_get(good)->formation, id);
    EXPECT_EQ(figure_get(high)->formation, 0);
    EXPECT_EQ(figure_get(freed)->formation, 0);
    EXPECT_EQ(formation_array[id].layout, 0);
}

} // namespace
