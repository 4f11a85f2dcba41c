// The army page's orders: the layouts the four order buttons give by legion kind and variant, the charge's
// own button, the variant toggle, the return to the fort and its refusals, the break-off of a charge, and
// which page or order mode the order letters reach.
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/order_keys.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "figure/formation_legion.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "figure/military_orders.h"
#include "gfx/button_params.h"
#include "records/settings_record.h"
#include "tests/cityview/marker_sprites.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

constexpr int32_t ROAD = WALKER_TOWN_ROAD_ROW;

class ArmyPage : public ::testing::Test
{
  protected:
    int32_t legion = 0;
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        settings_record.paused = 0;
        selected_legion = 0;
        button_param1 = button_param2 = 0;
        legion = legion_of(FIG_LEG_AUX, 24);
        current_screen_id = 9;
    }
    void TearDown() override
    {
        current_screen_id = 0;
        settings_record.paused = 0;
        building_info = BuildingInfoContext{};
        transport_order_armed = warship_order_armed = 0;
    }
    // A legion of four soldiers out in the field north of the road, its fort at (fort_x, ROAD + 1); the
    // window shows it.
    int32_t legion_of(int32_t type, int32_t fort_x)
    {
        const int32_t fort = walker_city_building(BUILD_FORT, fort_x, ROAD + 1);
        g_buildings[fort].sub_type = static_cast<uint8_t>(type);
        const int32_t id = formation_create_legion(fort);
        g_buildings[fort].formation_id = static_cast<int16_t>(id);
        for (int32_t k = 0; k < 4; k++) {
            const int32_t m = figure_create(CITY_PLAYER, type, fort_x - 2 + k, ROAD - 3, 0);
            figure_get(m)->formation = static_cast<int16_t>(id);
            figure_get(m)->action_state = LEGION_ACTION_ON_SPOT;
        }
        const int32_t standard = formation_array[id].standard_figure;
        figure_tile_list_remove(standard);
        figure_get(standard)->tile_x = static_cast<int16_t>(fort_x - 2);
        figure_get(standard)->tile_y = ROAD - 3;
        figure_get(standard)->grid_offset = map_grid_offset(fort_x - 2, ROAD - 3);
        figure_tile_list_add(standard);
        formations_recount_members();
        Formation &f = formation_array[id];
        f.anchor_x = static_cast<int16_t>(fort_x - 2);
        f.anchor_y = ROAD - 3;
        f.at_rest = 0;
        f.attack_target = 5;
        building_info.kind = INFO_KIND_LEGION;
        building_info.formation_id = id;
        return id;
    }
    Formation &l()
    {
        return formation_array[legion];
    }
};

TEST_F(ArmyPage, OrderButtonsSetTheLayoutByKindAndVariant)
{
    struct Case {
        const char *name;
        int32_t type;
        uint8_t variant;
        int16_t layout, charge;
        int32_t param;
        int16_t layout_after;
        int32_t screen_after;
        int16_t kept_layout; // saved_layout for param 3, last_layout for the charge
    };
    const Case cases[] = {
        {"infantry, first layout", FIG_LEG_AUX, 0, 3, 0, 0, 1, 30, 0},
        {"infantry, first layout turned", FIG_LEG_AUX, 1, 3, 0, 0, 2, 30, 0},
        {"archers, second layout", FIG_LEG_MISS, 0, 1, 0, 1, 3, 30, 0},
        {"archers, second layout turned", FIG_LEG_MISS, 1, 1, 0, 1, 4, 30, 0},
        {"heavy: the charge's layout, the old one kept", FIG_LEG_HEAVY, 0, 2, 0, 1, 0, 73, 2},
        {"heavy: a charge already given keeps the window", FIG_LEG_HEAVY, 0, 0, 1, 1, 0, 9, 0},
        {"hold", FIG_LEG_AUX, 0, 1, 0, 2, 15, 30, 0},
        {"mop-up keeps the layout to return to", FIG_LEG_MISS, 0, 4, 0, 3, 6, 1, 4},
        {"mop-up again keeps the first saved layout", FIG_LEG_MISS, 0, 6, 0, 3, 6, 1, 0},
        {"unknown button: no layout change", FIG_LEG_AUX, 0, 3, 0, 7, 3, 30, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        legion = legion_of(c.type, 40);
        l().layout = c.layout;
        l().layout_variant = c.variant;
        l().charge_flag = c.charge;
        button_param1 = c.param;
        formation_layout_button();
        EXPECT_EQ(l().layout, c.layout_after);
        EXPECT_EQ(current_screen_id, c.screen_after);
        EXPECT_EQ(c.param == 3 ? l().saved_layout : l().last_layout, c.kept_layout);
        EXPECT_EQ(selected_legion, legion);
        EXPECT_EQ(l().attack_target, -1);
    }
}

TEST_F(ArmyPage, OrdersAreRefusedWhilePausedAwayOrAtTheFort)
{
    struct Case {
        const char *name;
        bool paused;
        int16_t distant_battle;
        uint8_t at_rest;
        bool layout_given, sent_home;
    };
    const Case cases[] = {
        {"in the field", false, -1, 0, true, true},
        {"paused", true, -1, 0, false, false},
        {"away at a distant battle", false, 0, 0, false, false},
        {"already at the fort: only the layout", false, -1, 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool home : {false, true}) {
            TearDown();
            SetUp();
            settings_record.paused = c.paused ? 1 : 0;
            l().distant_battle = c.distant_battle;
            l().at_rest = c.at_rest;
            l().layout = 3;
            button_param1 = home ? 4 : 0;
            if (home)
                formation_return_to_fort_button();
            else
                formation_layout_button();
            const bool acted = home ? c.sent_home : c.layout_given;
            EXPECT_EQ(current_screen_id, acted ? (home ? 1 : 30) : 9) << (home ? "fort" : "layout");
            if (home) {
                EXPECT_EQ(figure_get(l().members[0])->action_state,
                          acted ? LEGION_ACTION_TO_FORT : LEGION_ACTION_ON_SPOT);
                EXPECT_EQ(l().at_rest, acted ? 1 : c.at_rest);
            } else {
                EXPECT_EQ(l().layout, acted ? 1 : 3);
            }
        }
    }
}

TEST_F(ArmyPage, TheVariantButtonTurnsTheLayoutAndTheOrderModeKeyGivesItAgain)
{
    l().layout = 3;
    button_param1 = 4;
    formation_layout_variant_button();
    EXPECT_EQ(l().layout_variant, 1);
    EXPECT_EQ(l().layout, 3) << "the page's own button only toggles";
    EXPECT_EQ(button_param1, 1);
    EXPECT_EQ(current_screen_id, 9);

    // From the order mode (second parameter 1): the selected legion takes its layout in the other form.
    const int32_t other = legion_of(FIG_LEG_MISS, 40);
    formation_array[other].layout = 15;
    selected_legion = other;
    building_info.formation_id = other;
    button_param2 = 1;
    formation_layout_variant_button();
    EXPECT_EQ(formation_array[other].layout_variant, 1);
    EXPECT_EQ(formation_array[other].layout, 15);
    EXPECT_EQ(current_screen_id, 30);
    formation_array[other].layout = 1;
    formation_layout_variant_button();
    EXPECT_EQ(formation_array[other].layout, 1) << "variant back to 0: layout 1";
    formation_array[other].layout = 2;
    formation_layout_variant_button();
    EXPECT_EQ(formation_array[other].layout, 2);

    settings_record.paused = 1;
    formation_layout_variant_button();
    EXPECT_EQ(formation_array[other].layout_variant, 1) << "paused: no toggle";
}

// Heavy infantry charging stop on their spots for any order but the charge; a wavering legion rallies by
// 10 a member, a routing one is left alone. Fault: a member being ferried over the river was made to stand
// on its spot, leaving it in mid-river while its boat sailed on; it stays aboard and does not rally.
TEST_F(ArmyPage, AnOrderBreaksOffACharge)
{
    struct Case {
        const char *name;
        int32_t param;
        uint8_t waver, rout;
        uint8_t action_after;
        int16_t morale_after;
        bool third_on_ferry;
    };
    const Case cases[] = {
        {"hold order", 2, 0, 0, LEGION_ACTION_ON_SPOT, 40, false},
        {"wavering: rallied", 0, 1, 0, LEGION_ACTION_ON_SPOT, 40 + 3 * 10, false},
        {"wavering, one aboard the ferry", 0, 1, 0, LEGION_ACTION_ON_SPOT, 40 + 2 * 10, true},
        {"wavering twice: no", 0, 2, 0, LEGION_ACTION_CHARGE, 40, false},
        {"routing: no", 0, 0, 1, LEGION_ACTION_CHARGE, 40, false},
        {"the charge itself: no", 1, 0, 0, LEGION_ACTION_CHARGE, 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        legion = legion_of(FIG_LEG_HEAVY, 40);
        l().morale = 40;
        l().waver_count = c.waver;
        l().rout_count = c.rout;
        for (int32_t slot = 0; slot < 4; slot++) {
            Figure &m = *figure_get(l().members[slot]);
            m.action_state = LEGION_ACTION_CHARGE;
            m.run_tiles = 9;
        }
        figure_get(l().members[3])->action_state = FIGURE_ACTION_DYING;
        if (c.third_on_ferry)
            figure_get(l().members[2])->action_state = FIGURE_ACTION_ON_FERRY;
        button_param1 = c.param;
        formation_layout_button();
        const Figure &first = *figure_get(l().members[0]);
        EXPECT_EQ(first.action_state, c.action_after);
        EXPECT_EQ(first.run_tiles, c.action_after == LEGION_ACTION_ON_SPOT ? 0 : 9);
        if (c.third_on_ferry) {
            EXPECT_EQ(figure_get(l().members[2])->action_state, FIGURE_ACTION_ON_FERRY);
            EXPECT_EQ(figure_get(l().members[2])->run_tiles, 9);
        }
        EXPECT_EQ(figure_get(l().members[3])->action_state, FIGURE_ACTION_DYING);
        EXPECT_EQ(l().morale, c.morale_after);
    }
}

// Fault: a move order given to heavy infantry in the middle of a charge left its fighting members in their
// fights and kept the charge's layout; the charge itself (control parameter 1) and other legions keep them.
TEST_F(ArmyPage, AMoveOrderCallsOffAHeavyCharge)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t param;
        uint8_t waver;
        uint8_t layout_after;
        uint8_t fighter_after;
        int16_t morale_after;
    };
    const Case cases[] = {
        {"heavy, another control", FIG_LEG_HEAVY, 0, 0, 15, LEGION_ACTION_TO_SPOT, 10},
        // Three members may obey, each counted in the call-off and again in the move.
        {"heavy, wavering", FIG_LEG_HEAVY, 0, 1, 15, LEGION_ACTION_TO_SPOT, 10 + 6 * 10},
        {"heavy, the charge itself", FIG_LEG_HEAVY, 1, 0, 2, FIGURE_ACTION_FIGHTING, 10},
        {"light infantry", FIG_LEG_AUX, 0, 0, 2, FIGURE_ACTION_FIGHTING, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        legion = legion_of(c.type, 40);
        l().morale = 10;
        l().layout = 2;
        l().waver_count = c.waver;
        for (int32_t slot = 0; slot < 4; slot++) {
            Figure &m = *figure_get(l().members[slot]);
            m.action_state = LEGION_ACTION_CHARGE;
            m.run_tiles = 9;
        }
        figure_get(l().members[2])->action_state = FIGURE_ACTION_FIGHTING;
        figure_get(l().members[3])->action_state = FIGURE_ACTION_DYING;
        button_param1 = c.param;
        ASSERT_EQ(formation_order_move(45, ROAD - 3, legion, 0), 1);
        EXPECT_EQ(l().layout, c.layout_after);
        const Figure &fighter = *figure_get(l().members[2]);
        EXPECT_EQ(fighter.action_state, c.fighter_after);
        EXPECT_EQ(fighter.run_tiles, c.layout_after == 15 ? 0 : 9);
        EXPECT_EQ(figure_get(l().members[0])->action_state, LEGION_ACTION_TO_SPOT);
        EXPECT_EQ(figure_get(l().members[3])->action_state, FIGURE_ACTION_DYING);
        EXPECT_EQ(l().morale, c.morale_after);
    }
}

TEST_F(ArmyPage, OrderLettersReachThePageOrTheArmedShipMode)
{
    const int32_t heavy = legion_of(FIG_LEG_HEAVY, 40);
    struct Case {
        const char *name;
        int32_t screen, kind, formation;
        int16_t charge;
        int32_t transport_armed, warship_armed;
        int32_t target;
    };
    const Case cases[] = {
        {"infantry page", 9, INFO_KIND_LEGION, legion, 0, 0, 0, ORDER_TARGET_ARMY},
        {"heavy page", 9, INFO_KIND_LEGION, heavy, 0, 0, 0, ORDER_TARGET_ARMY_CHARIOTS},
        {"heavy page, charge given", 9, INFO_KIND_LEGION, heavy, 1, 0, 0, ORDER_TARGET_ARMY_CHARIOTS_ORDERED},
        {"transport page", 9, INFO_KIND_TRANSPORT, 0, 0, 0, 0, ORDER_TARGET_TRANSPORT},
        {"warship page", 9, INFO_KIND_WARSHIP, 0, 0, 0, 0, ORDER_TARGET_WARSHIP},
        {"a building page", 9, INFO_KIND_BUILDING, 0, 0, 0, 0, ORDER_TARGET_NONE},
        {"transport mode armed", 31, INFO_KIND_NONE, 0, 0, 1, 0, ORDER_TARGET_TRANSPORT},
        {"transport mode not armed", 31, INFO_KIND_NONE, 0, 0, 0, 1, ORDER_TARGET_NONE},
        {"warship mode armed", 32, INFO_KIND_NONE, 0, 0, 0, 1, ORDER_TARGET_WARSHIP},
        {"legion mode", 30, INFO_KIND_LEGION, legion, 0, 1, 1, ORDER_TARGET_NONE},
        {"the city", 1, INFO_KIND_LEGION, legion, 0, 0, 0, ORDER_TARGET_NONE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        current_screen_id = static_cast<uint8_t>(c.screen);
        building_info.kind = c.kind;
        building_info.formation_id = c.formation;
        formation_array[heavy].charge_flag = c.charge;
        transport_order_armed = c.transport_armed;
        warship_order_armed = c.warship_armed;
        transport_order_ship = 17;
        warship_order_ship = 23;
        EXPECT_EQ(building_info_order_target(), c.target);
        if (c.screen == 31 && c.transport_armed) {
            EXPECT_EQ(building_info.transport_id, 17) << "the keys act on the mode's ship";
        }
        if (c.screen == 32 && c.warship_armed) {
            EXPECT_EQ(building_info.warship_id, 23);
        }
    }
}

// The letters end to end: C gives heavy infantry their charge layout once; L does nothing for them.
TEST_F(ArmyPage, TheChargeLetterOnlyReachesHeavyInfantryWithoutACharge)
{
    const auto press = [](char key) {
        const KeyContext c = window_key_context();
        window_actions_run(window_char_actions(key, c), c);
    };
    legion = legion_of(FIG_LEG_HEAVY, 40);
    l().layout = 1;
    press('l');
    EXPECT_EQ(l().layout, 1);
    EXPECT_EQ(current_screen_id, 9);
    press('c');
    EXPECT_EQ(l().layout, 0);
    EXPECT_EQ(current_screen_id, 73);
    current_screen_id = 9;
    l().charge_flag = 1;
    l().layout = 15;
    press('C');
    EXPECT_EQ(l().layout, 15) << "a charge already given";
    press('t');
    EXPECT_EQ(l().layout, 1);
    EXPECT_EQ(current_screen_id, 30);
}

// The page's pictures on a tree whose groups hold many pictures each: the page's five groups are pointed
// at runs of 30 markers of their own, far from the markers every other group starts at. The emblem, the
// morale and training bars and the training step are the first picture of their group plus the offset;
// they were once drawn as the first picture of the group that far on, which on such a tree is another
// picture altogether.
class ArmyPagePictures : public MarkerSpriteTest
{
  protected:
    static constexpr int32_t RUN = 30;
    static constexpr int32_t FIRST_RUN = 1500;
    static constexpr int32_t groups[5] = {270, 322, 394, 395, 492};
    void SetUp() override
    {
        MarkerSpriteTest::SetUp();
        for (int32_t g : groups)
            group_to_markers(g, picture(g, 0));
        formations_clear_all();
        Formation &l = formation_array[2];
        l.in_use = 1;
        l.is_legion = 1;
        l.index_in_kind = 1;
        l.member_type = FIG_LEG_AUX;
        building_info = BuildingInfoContext{};
        building_info.kind = INFO_KIND_LEGION;
        building_info.formation_id = 2;
        building_info.x = 64;
        building_info.y = 48;
        building_info.width_tiles = 29;
        building_info.height_tiles = 20;
    }
    void TearDown() override
    {
        building_info = BuildingInfoContext{};
        formations_clear_all();
        MarkerSpriteTest::TearDown();
    }
    // The marker of picture `offset` of group g.
    static int32_t picture(int32_t g, int32_t offset)
    {
        const int32_t *at = std::find(std::begin(groups), std::end(groups), g);
        return FIRST_RUN + RUN * static_cast<int32_t>(at - std::begin(groups)) + offset;
    }
};

TEST_F(ArmyPagePictures, EachPictureIsItsGroupsFirstPlusTheOffset)
{
    struct Case {
        const char *name;
        int16_t morale, training;
        bool training_bar_shown; // the training bar lies over the morale bar
        int32_t group, offset, x, y;
    };
    // Column pictures are centred in 40 pixels at x + 16: a 2-pixel marker at x + 35.
    const Case cases[] = {
        {"emblem of the second legion", 50, 50, true, 395, 1, 35, 16},
        {"morale 50", 50, 50, false, 322, 10, 35, 96},
        {"morale 100", 100, 50, false, 322, 0, 35, 96},
        {"morale 4", 4, 50, false, 322, 20, 35, 96},
        {"training bar at 50", 50, 50, true, 492, 10, 35, 96},
        {"training bar at 0", 50, 0, true, 492, 20, 35, 96},
        {"training step at 50", 50, 50, true, 270, 3, 275, 100},
        {"training step at 100", 50, 100, true, 270, 5, 275, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Formation &l = formation_array[2];
        l.morale = c.morale;
        l.experience = c.training;
        sprite_group_table[492].first_image = c.training_bar_shown ? marker(picture(492, 0)) : 25000;
        TestBackBuffer b(640, 480);
        army_page_draw();
        const std::vector<MarkerHit> at = hits(b, picture(c.group, c.offset));
        EXPECT_EQ(at.size(), 1u);
        if (at.size() != 1)
            continue;
        EXPECT_EQ(at[0].x, building_info.x + c.x);
        EXPECT_EQ(at[0].y, building_info.y + c.y);
    }
}

} // namespace
