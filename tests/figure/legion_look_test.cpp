// Legions seen from outside their orders: resting legions turn to look at new construction near their
// fort, and the legion key steps through the legions the player may select, centring the view on each.
#include "app/screen_dispatch.h"
#include "cityview/view_hotkeys.h"
#include "figure/figure_action.h"
#include "figure/figure_handlers.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "figure/formation_legion.h"
#include "figure/legion_soldier.h"
#include "figure/military_orders.h"
#include "map/map_directions.h"
#include "screens/city_hotkeys.h"
#include "tests/cityview/view_fixture.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <utility>

namespace
{

constexpr int32_t ROAD = WALKER_TOWN_ROAD_ROW;

class LegionLook : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        selected_legion = 0;
    }
    void TearDown() override
    {
        selected_legion = 0;
    }
    // A legion at rest at a fort at (x, ROAD + 1); its home point is (x + 3, ROAD).
    static int32_t resting_legion(int32_t x)
    {
        const int32_t fort = walker_city_building(BUILD_FORT, x, ROAD + 1);
        g_buildings[fort].sub_type = FIG_LEG_AUX;
        const int32_t id = formation_create_legion(fort);
        g_buildings[fort].formation_id = static_cast<int16_t>(id);
        return id;
    }
    static void run(int32_t id, void (*handler)())
    {
        current_figure_id = id;
        handler();
    }
};

TEST_F(LegionLook, RestingLegionsNearTheBuildingLookAtIt)
{
    struct Case {
        const char *name;
        int32_t dx, dy; // from the home point to the construction
        uint8_t at_rest;
        int16_t engaged, distant_battle;
        int32_t facing; // -1: the legion does not turn
    };
    const Case cases[] = {
        {"six tiles east", 6, 0, 1, 0, -1, DIR_EAST},
        {"north-west", -4, -6, 1, 0, -1, DIR_NORTH_WEST},
        {"seven tiles off", 7, 1, 1, 0, -1, -1},
        {"out in the field", 2, 0, 0, 0, -1, -1},
        {"fighting", 2, 0, 1, 3, -1, -1},
        {"away at a distant battle", 2, 0, 1, 0, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t id = resting_legion(30);
        Formation &l = formation_array[id];
        l.facing = DIR_SOUTH;
        l.at_rest = c.at_rest;
        l.engaged_timer = c.engaged;
        l.distant_battle = c.distant_battle;
        formation_legions_look_at(l.home_x + c.dx, l.home_y + c.dy);
        EXPECT_EQ(l.facing, c.facing < 0 ? DIR_SOUTH : c.facing);
        EXPECT_EQ(l.facing_hold, c.facing < 0 ? 0 : 50);
    }
}

// The look lasts 50 ticks of the standard; meanwhile a soldier resting at the fort faces that way.
TEST_F(LegionLook, ASoldierAtTheFortFacesTheLegionsWayForFiftyTicks)
{
    const int32_t id = resting_legion(30);
    Formation &l = formation_array[id];
    const int32_t soldier = figure_create(CITY_PLAYER, FIG_LEG_AUX, l.home_x, l.home_y, 0);
    Figure &s = *figure_get(soldier);
    s.formation = static_cast<int16_t>(id);
    s.action_state = LEGION_ACTION_AT_FORT;
    s.direction = FIGURE_DIRECTION_ARRIVED;
    s.previous_direction = DIR_SOUTH;
    formation_legions_look_at(l.home_x - 3, l.home_y);
    for (int32_t tick = 0; tick < 50; tick++)
        run(l.standard_figure, figure_standard_action);
    EXPECT_EQ(l.facing_hold, 0);
    run(soldier, figure_legion_soldier_action);
    EXPECT_EQ(s.previous_direction, DIR_SOUTH) << "the look is over";
    formation_legions_look_at(l.home_x - 3, l.home_y);
    s.action_state = LEGION_ACTION_AT_FORT;
    run(soldier, figure_legion_soldier_action);
    EXPECT_EQ(s.previous_direction, DIR_WEST);
}

TEST_F(LegionLook, TheLegionKeyStepsThroughTheSelectableLegions)
{
    // A large map, so that the view is free to move from one legion to the other.
    walker_city_reset(MAP_CLASS_226);
    walker_city_finish();
    formations_clear_all();
    view_fixture_view(0, 640);
    const int32_t legions[4] = {resting_legion(20), resting_legion(34), resting_legion(48),
                                resting_legion(62)};
    for (int32_t k = 0; k < 4; k++) {
        const int32_t m = figure_create(CITY_PLAYER, FIG_LEG_AUX, 22 + 14 * k, ROAD - 4, 0);
        figure_get(m)->formation = static_cast<int16_t>(legions[k]);
        figure_get(m)->action_state = LEGION_ACTION_ON_SPOT;
    }
    formations_recount_members();
    // Far apart, so that the view can be seen to move from one to the other.
    for (int32_t k = 0; k < 4; k++) {
        formation_array[legions[k]].anchor_x = static_cast<int16_t>(60 + 30 * k);
        formation_array[legions[k]].anchor_y = static_cast<int16_t>(60 + 30 * k);
    }
    formation_array[legions[1]].distant_battle = 0;
    figure_get(formation_array[legions[2]].members[0])->action_state = LEGION_ACTION_ABOARD;
    const int32_t expected[] = {legions[0], legions[3], legions[0]};
    for (const int32_t want : expected) {
        map_view_record.camera_x = map_view_record.camera_y = 0;
        legion_select_next_key();
        EXPECT_EQ(selected_legion, want);
        const std::pair<int32_t, int32_t> camera = {map_view_record.camera_x, map_view_record.camera_y};
        map_view_record.camera_x = map_view_record.camera_y = 0;
        city_view_go_to(map_grid_offset(formation_array[want].anchor_x, formation_array[want].anchor_y));
        EXPECT_EQ(camera, std::make_pair(map_view_record.camera_x, map_view_record.camera_y))
            << "the view centred on the legion";
    }
    EXPECT_EQ(current_screen_id, 0) << "the key only selects and moves the view";
}

} // namespace
