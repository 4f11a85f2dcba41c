// The player's orders to a legion: where reachability is judged from, the silent refusals, the call-off of a
// heavy charge by the attack order; the half-day update's facing, healing and morale rules.
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/formation_legion.h"
#include "figure/formation_orders.h"
#include "figure/formation_update.h"
#include "figure/legion_soldier.h"
#include "gfx/button_params.h"
#include "records/settings_record.h"
#include "tests/support/city_warnings.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t ROAD = WALKER_TOWN_ROAD_ROW;
// The legion stands north of the road, its anchor and standard at (AX, AY).
constexpr int32_t AX = 22;
constexpr int32_t AY = ROAD - 3;
constexpr uint8_t BLOCKED = 255;
// The fort stands at (24, ROAD + 1); its legion's standing point is 3 tiles east of it.
constexpr int32_t FORT_X = 24;
constexpr int32_t HOME_X = FORT_X + 3;

class LegionOrders : public ::testing::Test
{
  protected:
    int32_t legion = 0;
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        settings_record.paused = 0;
        settings_record.warnings_enabled = 1;
        city_warning_layout_reset();
        button_param1 = button_param2 = 0;
    }
    void TearDown() override
    {
        city_warning_layout_reset();
        button_param1 = 0;
    }
    int32_t legion_of(int32_t type)
    {
        const int32_t fort = walker_city_building(BUILD_FORT, FORT_X, ROAD + 1);
        g_buildings[fort].sub_type = static_cast<int16_t>(type);
        const int32_t id = formation_create_legion(fort);
        g_buildings[fort].formation_id = static_cast<int16_t>(id);
        for (int32_t k = 0; k < 4; k++) {
            const int32_t m = figure_create(CITY_PLAYER, type, AX + k, AY, 0);
            figure_get(m)->formation = static_cast<int16_t>(id);
            figure_get(m)->action_state = LEGION_ACTION_ON_SPOT;
        }
        standard_to(id, AX, AY);
        formations_recount_members();
        Formation &f = formation_array[id];
        f.anchor_x = AX;
        f.anchor_y = AY;
        f.at_rest = 0;
        f.morale = 50;
        return id;
    }
    static void standard_to(int32_t id, int32_t x, int32_t y)
    {
        const int32_t standard = formation_array[id].standard_figure;
        figure_tile_list_remove(standard);
        figure_get(standard)->tile_x = static_cast<int16_t>(x);
        figure_get(standard)->tile_y = static_cast<int16_t>(y);
        figure_get(standard)->grid_offset = map_grid_offset(x, y);
        figure_tile_list_add(standard);
    }
    // Walls the eight tiles around (x, y) off for every land search.
    static void enclose(int32_t x, int32_t y)
    {
        for (int32_t dy = -1; dy <= 1; dy++)
            for (int32_t dx = -1; dx <= 1; dx++)
                if (dx || dy)
                    land_routing_grid[map_grid_offset(x + dx, y + dy)] = BLOCKED;
    }
    Formation &l()
    {
        return formation_array[legion];
    }
};

// Regression: the attack order judged reachability from the anchor, never refused a target the anchor's
// flood does not reach (it warned instead) nor one on the anchor itself. It is judged from the standard
// bearer's tile; an unreachable target warns, the flood and anchor refusals are silent.
TEST_F(LegionOrders, AttackOrderReachesFromTheStandardAndRefusesSilently)
{
    struct Case {
        const char *name;
        int32_t standard_x, standard_y;
        int32_t enclosed_x, enclosed_y; // -1: nothing walled off
        int32_t target_x, target_y;
        int32_t accepted;
        std::vector<int32_t> warnings;
    };
    const Case cases[] = {
        {"open ground", AX, AY, -1, -1, 34, AY - 4, 1, {}},
        {"the standard walled in", 30, AY - 8, 30, AY - 8, 34, AY - 4, 0, {211}},
        {"the anchor walled in, the standard free", 30, AY - 8, AX, AY, 34, AY - 4, 0, {}},
        {"the first tile around the target is the anchor", AX, AY, -1, -1, AX + 1, AY + 1, 0, {}},
        {"the anchor one further", AX, AY, -1, -1, AX + 2, AY + 1, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        legion = legion_of(FIG_LEG_AUX);
        standard_to(legion, c.standard_x, c.standard_y);
        if (c.enclosed_x >= 0)
            enclose(c.enclosed_x, c.enclosed_y);
        EXPECT_EQ(formation_order_attack(c.target_x, c.target_y, legion, 7), c.accepted);
        EXPECT_EQ(city_warnings_in_slots(), c.warnings);
        EXPECT_EQ(l().attack_target, c.accepted ? 7 : 0);
        EXPECT_EQ(figure_get(l().members[0])->action_state,
                  c.accepted ? LEGION_ACTION_ATTACK : LEGION_ACTION_ON_SPOT);
    }
}

// The move and charge orders share the refusals; the move order also from aboard a transport is judged
// from the anchor.
TEST_F(LegionOrders, MoveAndChargeOrdersShareTheRefusals)
{
    struct Case {
        const char *name;
        bool charge;
        int32_t target_x, target_y;
        bool enclose_standard, enclose_anchor;
        int32_t accepted;
        std::vector<int32_t> warnings;
    };
    const Case cases[] = {
        {"move", false, 34, AY - 4, false, false, 1, {}},
        {"move onto the anchor", false, AX, AY, false, false, 0, {}},
        {"move from a walled-in standard", false, 34, AY - 4, true, false, 0, {211}},
        {"move with the anchor walled in", false, 34, AY - 4, false, true, 0, {}},
        {"charge", true, 34, AY - 4, false, false, 1, {}},
        {"charge onto the anchor", true, AX, AY, false, false, 0, {}},
        {"charge from a walled-in standard", true, 34, AY - 4, true, false, 0, {211}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        legion = legion_of(FIG_LEG_AUX);
        standard_to(legion, 30, AY - 8);
        if (c.enclose_standard)
            enclose(30, AY - 8);
        if (c.enclose_anchor)
            enclose(AX, AY);
        const int32_t accepted = c.charge ? formation_order_move_layout_reset(c.target_x, c.target_y, legion)
                                          : formation_order_move(c.target_x, c.target_y, legion, 0);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(city_warnings_in_slots(), c.warnings);
        EXPECT_EQ(l().destination_x, c.accepted ? c.target_x : HOME_X);
    }
}

// Regression: the return order had no flood-distance refusal; with the anchor walled in, the home point
// the standard can reach is refused silently.
TEST_F(LegionOrders, ReturnOrderRefusesAHomeTheAnchorsFloodDoesNotReach)
{
    legion = legion_of(FIG_LEG_AUX);
    standard_to(legion, 30, AY - 8);
    enclose(AX, AY);
    formation_order_return_to_fort(legion, 0);
    EXPECT_EQ(l().at_rest, 0);
    EXPECT_TRUE(city_warnings_in_slots().empty());
    EXPECT_EQ(figure_get(l().members[0])->action_state, LEGION_ACTION_ON_SPOT);

    land_routing_grid[map_grid_offset(AX + 1, AY)] = 0;
    formation_order_return_to_fort(legion, 0);
    EXPECT_EQ(l().at_rest, 1);
    EXPECT_EQ(figure_get(l().members[0])->action_state, LEGION_ACTION_TO_FORT);
}

// Regression: the attack order never called off a heavy legion's charge: charging members kept their run
// counters and a fighting member stayed in its fight. Called off, every member but the dying takes the
// attack with its run counter cleared; the layout stays; the charge's own control (1) calls nothing off.
TEST_F(LegionOrders, AttackOrderCallsOffAHeavyCharge)
{
    struct Case {
        const char *name;
        int32_t type, param;
        uint8_t fighter_after;
        int32_t run_after;
    };
    const Case cases[] = {
        {"heavy, another control", FIG_LEG_HEAVY, 0, LEGION_ACTION_ATTACK, 0},
        {"heavy, the charge's own control", FIG_LEG_HEAVY, 1, FIGURE_ACTION_FIGHTING, 9},
        {"light infantry", FIG_LEG_AUX, 0, FIGURE_ACTION_FIGHTING, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        legion = legion_of(c.type);
        l().layout = 2;
        for (int32_t slot = 0; slot < 4; slot++) {
            Figure &m = *figure_get(l().members[slot]);
            m.action_state = LEGION_ACTION_CHARGE;
            m.run_tiles = 9;
        }
        figure_get(l().members[2])->action_state = FIGURE_ACTION_FIGHTING;
        figure_get(l().members[3])->action_state = FIGURE_ACTION_DYING;
        button_param1 = c.param;
        ASSERT_EQ(formation_order_attack(34, AY - 4, legion, 7), 1);
        EXPECT_EQ(l().layout, 2);
        EXPECT_EQ(figure_get(l().members[0])->action_state, LEGION_ACTION_ATTACK);
        EXPECT_EQ(figure_get(l().members[0])->run_tiles, c.run_after);
        EXPECT_EQ(figure_get(l().members[2])->action_state, c.fighter_after);
        EXPECT_EQ(figure_get(l().members[2])->run_tiles, c.run_after);
        EXPECT_EQ(figure_get(l().members[3])->action_state, FIGURE_ACTION_DYING);
    }
}

// A legion record in use without members: the census and the recount keep it and leave its anchor.
int32_t bare_legion(int32_t id, int16_t layout)
{
    Formation &f = formation_array[id];
    f = Formation{};
    f.in_use = 1;
    f.is_legion = 1;
    f.member_type = FIG_LEG_AUX;
    f.layout = layout;
    f.distant_battle = -1;
    f.morale = 50;
    return id;
}

// A soldier of the formation standing at (x, y) in the action.
int32_t member_of(int32_t formation, int32_t type, int32_t x, int32_t y, uint8_t action, uint8_t at_fort = 0)
{
    const int32_t id = figure_create(CITY_PLAYER, type, x, y, 0);
    Figure &m = *figure_get(id);
    m.formation = static_cast<int16_t>(formation);
    m.action_state = action;
    m.at_fort = at_fort;
    return id;
}

class FormationUpdate : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
    }
};

// The facing by layout from the anchor's move since the last update: lines (1, 3) face north or south,
// columns (2, 4) west or east, layouts 0 and 5 the axis of the larger move (y on a tie), the rest keep it.
TEST_F(FormationUpdate, FacingFollowsTheMoveByLayout)
{
    struct Case {
        int16_t layout;
        int32_t dx, dy;
        uint8_t facing_after; // from 7
    };
    const Case cases[] = {
        {1, 0, -1, 0}, {1, 0, 2, 4},   {1, 3, 0, 7},  {3, 0, -2, 0},  {3, 1, 1, 4}, {2, -1, 0, 6},
        {2, 2, 0, 2},  {2, 0, 3, 7},   {4, -2, 5, 6}, {4, 1, -1, 2},  {0, 3, 1, 2}, {0, -3, 2, 6},
        {0, 1, 3, 4},  {0, -1, -2, 0}, {0, 2, 2, 4},  {0, -2, -2, 0}, {0, 0, 0, 7}, {5, 4, -1, 2},
        {5, 1, -1, 0}, {6, 3, 0, 7},   {7, 0, 3, 7},  {8, 3, 0, 7},   {9, 3, 0, 7}, {12, 0, 3, 7},
        {10, 3, 0, 7}, {11, 0, 3, 7},  {13, 3, 0, 7}, {15, 0, -3, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " move " << c.dx << ", " << c.dy);
        formations_clear_all();
        Formation &f = formation_array[bare_legion(1, c.layout)];
        f.previous_x = 20;
        f.previous_y = 20;
        f.anchor_x = static_cast<int16_t>(20 + c.dx);
        f.anchor_y = static_cast<int16_t>(20 + c.dy);
        f.facing = 7;
        formation_update_all(1);
        EXPECT_EQ(f.facing, c.facing_after);
        EXPECT_EQ(f.previous_x, f.anchor_x);
        EXPECT_EQ(f.previous_y, f.anchor_y);
    }
    // While shooting, the direction of the first member.
    formations_clear_all();
    Formation &f = formation_array[bare_legion(1, 1)];
    figure_get(member_of(1, FIG_LEG_MISS, 20, 20, LEGION_ACTION_ON_SPOT))->direction = 5;
    f.shooting_timer = 3;
    f.previous_x = f.previous_y = 10;
    formation_update_all(1);
    EXPECT_EQ(f.facing, 5);
}

// Soldiers resting at the fort heal a point of damage at each update; others do not.
TEST_F(FormationUpdate, RestingLegionSoldiersHeal)
{
    bare_legion(1, 7);
    const int32_t resting = member_of(1, FIG_LEG_HEAVY, 20, 20, LEGION_ACTION_AT_FORT, 1);
    const int32_t out = member_of(1, FIG_LEG_HEAVY, 21, 20, LEGION_ACTION_ON_SPOT, 1);
    const int32_t enemy = member_of(0, FIG_ENEMY_AUX, 22, 20, LEGION_ACTION_AT_FORT);
    const int32_t healthy = member_of(1, FIG_LEG_MISS, 23, 20, LEGION_ACTION_AT_FORT, 1);
    const int32_t nearly = member_of(1, FIG_LEG_AUX, 24, 20, LEGION_ACTION_AT_FORT, 1);
    for (int32_t id : {resting, out, enemy})
        figure_get(id)->damage = 5;
    figure_get(nearly)->damage = 1;
    formation_update_all(1);
    EXPECT_EQ(figure_get(resting)->damage, 4);
    EXPECT_EQ(figure_get(nearly)->damage, 0);
    EXPECT_EQ(figure_get(out)->damage, 5);
    EXPECT_EQ(figure_get(enemy)->damage, 5);
    EXPECT_EQ(figure_get(healthy)->damage, 0);
}

// The morale balance of the first half-day update: a steady army at 20 or less lifts every legion by 10
// and lowers every army by 10; a steady legion out in the field at 20 or less does the opposite; then a
// morale of 10 or less counts a rout, 11 to 20 a waver.
TEST_F(FormationUpdate, MoraleBalanceBetweenArmiesAndLegions)
{
    struct Case {
        const char *name;
        int16_t army_morale;
        uint8_t army_waver;
        int16_t legion_morale;
        bool legion_out;
        int16_t legion_battle;
        int16_t army_after, legion_after;
        uint8_t army_rout, army_waver_after, legion_rout, legion_waver;
    };
    const Case cases[] = {
        {"army at 20", 20, 0, 40, false, -1, 10, 50, 1, 0, 0, 0},
        {"army at 21", 21, 0, 40, false, -1, 21, 40, 0, 0, 0, 0},
        {"army at 20 but wavering", 20, 1, 40, false, -1, 20, 40, 0, 2, 0, 0},
        {"army at 11", 11, 0, 40, false, -1, 1, 50, 1, 0, 0, 0},
        {"legion out at 20", 50, 0, 20, true, -1, 60, 10, 0, 0, 1, 0},
        {"legion out at 21", 50, 0, 21, true, -1, 50, 21, 0, 0, 0, 0},
        {"legion at rest at 20", 50, 0, 20, false, -1, 50, 20, 0, 0, 0, 1},
        {"legion away at a battle", 50, 0, 20, true, 3, 50, 20, 0, 0, 0, 1},
        {"legion out at 15", 50, 0, 15, true, -1, 60, 5, 0, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Formation &legion = formation_array[bare_legion(1, 1)];
        member_of(1, FIG_LEG_AUX, 20, 20, LEGION_ACTION_ON_SPOT, c.legion_out ? 0 : 1);
        legion.morale = c.legion_morale;
        legion.distant_battle = c.legion_battle;
        const int32_t a = formation_create(FIG_ENEMY_AUX, 1, 0, 30, 20);
        member_of(a, FIG_ENEMY_AUX, 30, 20, 9);
        Formation &army = formation_array[a];
        army.morale = c.army_morale;
        army.waver_count = c.army_waver;
        formation_update_all(0);
        EXPECT_EQ(army.morale, c.army_after);
        EXPECT_EQ(legion.morale, c.legion_after);
        EXPECT_EQ(army.rout_count, c.army_rout);
        EXPECT_EQ(army.waver_count, c.army_waver_after);
        EXPECT_EQ(legion.rout_count, c.legion_rout);
        EXPECT_EQ(legion.waver_count, c.legion_waver);
    }
}

// The legions' month: at rest they recover (counters cleared, morale + 5, the mop-up block given up); out
// of the fort and not engaged they count the months away, losing 5 morale a month from the fourth; an
// army only has its morale held to its cap.
TEST_F(FormationUpdate, MonthlyLegionUpdate)
{
    struct Case {
        const char *name;
        bool at_rest;
        int16_t engaged;
        uint8_t months_before;
        int16_t layout;
        uint8_t months_after;
        int16_t morale_after; // from 40
        int16_t layout_after;
    };
    const Case cases[] = {
        {"at rest", true, 0, 5, 6, 0, 45, 2},
        {"at rest, another layout", true, 0, 5, 1, 0, 45, 1},
        {"out, third month", false, 0, 2, 6, 3, 40, 6},
        {"out, fourth month", false, 0, 3, 1, 4, 35, 1},
        {"out a long time", false, 0, 100, 1, 100, 35, 1},
        {"out and engaged", false, 3, 5, 1, 5, 40, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        formations_clear_all();
        Formation &f = formation_array[bare_legion(1, c.layout)];
        f.at_rest = c.at_rest;
        f.engaged_timer = c.engaged;
        f.months_away = c.months_before;
        f.saved_layout = 2;
        f.morale = 40;
        f.rout_count = 2;
        f.waver_count = 1;
        formation_update_legions_monthly();
        EXPECT_EQ(f.months_away, c.months_after);
        EXPECT_EQ(f.morale, c.morale_after);
        EXPECT_EQ(f.layout, c.layout_after);
        EXPECT_EQ(f.rout_count, c.at_rest ? 0 : 2);
        EXPECT_EQ(f.waver_count, c.at_rest ? 0 : 1);
    }
    formations_clear_all();
    const int32_t a = formation_create(FIG_ENEMY_AUX, 1, 0, 30, 20);
    formation_array[a].morale = 95;
    formation_update_legions_monthly();
    EXPECT_EQ(formation_array[a].morale, 70);
}

// A fort's legion at rest asks for recruits of its fort's soldier type while it lacks members, and sends
// the surplus away from its last slot; a legion out asks for nobody.
TEST_F(FormationUpdate, SyncWithTheFort)
{
    struct Case {
        int16_t fort_type;
        int32_t members;
        bool at_rest;
        int16_t request;
    };
    const Case cases[] = {
        {FIG_LEG_MISS, 15, true, 1}, {FIG_LEG_AUX, 15, true, 2},  {FIG_LEG_HEAVY, 15, true, 3},
        {FIG_LEG_AUX, 16, true, 0},  {FIG_LEG_AUX, 15, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fort_type << " with " << c.members);
        SetUp();
        const int32_t fort = walker_city_building(BUILD_FORT, FORT_X, ROAD + 1);
        g_buildings[fort].sub_type = c.fort_type;
        const int32_t id = formation_create_legion(fort);
        g_buildings[fort].formation_id = static_cast<int16_t>(id);
        for (int32_t k = 0; k < c.members; k++)
            member_of(id, c.fort_type, 20 + k % 8, 20 + k / 8, LEGION_ACTION_AT_FORT, c.at_rest ? 1 : 0);
        formations_recount_members();
        Formation &f = formation_array[id];
        f.member_wanted = 16;
        f.recruit_request = 9;
        formation_sync_with_fort(fort);
        EXPECT_EQ(f.recruit_request, c.request);
    }
    SetUp();
    const int32_t fort = walker_city_building(BUILD_FORT, FORT_X, ROAD + 1);
    g_buildings[fort].sub_type = FIG_LEG_AUX;
    const int32_t id = formation_create_legion(fort);
    g_buildings[fort].formation_id = static_cast<int16_t>(id);
    for (int32_t k = 0; k < 17; k++)
        member_of(id, FIG_LEG_AUX, 20 + k % 8, 20 + k / 8, LEGION_ACTION_AT_FORT, 1);
    formations_recount_members();
    Formation &f = formation_array[id];
    f.member_wanted = 16;
    const int16_t last = f.members[15];
    const int16_t before_last = f.members[14];
    formation_sync_with_fort(fort);
    EXPECT_EQ(figure_get(last)->action_state, LEGION_ACTION_LEAVE);
    EXPECT_EQ(figure_get(before_last)->action_state, LEGION_ACTION_AT_FORT);
}

// The legion update: a wavering or routing legion flees to its fort, members fighting or dying excepted;
// a steady legion in the mop-up block keeps it and attacks what is near while enemies remain, and takes
// back its own layout when none is left.
TEST_F(FormationUpdate, LegionUpdateRoutsAndEndsTheMopUp)
{
    struct Case {
        const char *name;
        uint8_t waver, rout;
        int16_t layout;
        int32_t rioters;
        int16_t layout_after;
        uint8_t walker_after, fighter_after;
    };
    const Case cases[] = {
        {"routing", 0, 1, 1, 0, 1, LEGION_ACTION_ROUT, 5},
        {"wavering", 1, 0, 1, 0, 1, LEGION_ACTION_ROUT, 5},
        {"steady in the mop-up block, rioters about", 0, 0, 6, 2, 6, LEGION_ACTION_MOP_UP, 5},
        {"steady in the mop-up block, nobody about", 0, 0, 6, 0, 2, LEGION_ACTION_ON_SPOT, 5},
        {"steady in line", 0, 0, 1, 2, 1, LEGION_ACTION_ON_SPOT, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Formation &f = formation_array[bare_legion(1, c.layout)];
        const int32_t walker = member_of(1, FIG_LEG_AUX, 20, 20, LEGION_ACTION_ON_SPOT);
        const int32_t fighter = member_of(1, FIG_LEG_AUX, 21, 20, 5);
        f.saved_layout = 2;
        f.waver_count = c.waver;
        f.rout_count = c.rout;
        f.morale = 50;
        city_current().rioters = c.rioters;
        city_current().enemy_soldiers = 1;
        formation_update_all(1);
        EXPECT_EQ(f.layout, c.layout_after);
        EXPECT_EQ(figure_get(walker)->action_state, c.walker_after);
        EXPECT_EQ(figure_get(fighter)->action_state, c.fighter_after);
        EXPECT_EQ(f.engaged_timer, 6) << "a member fights";
    }
}

} // namespace
