// The whole program on the demo map River Bend: from the city the trade advisor shows the goods with the
// settings the player made, the empire map shows the partners, and a click on a partner's open-route
// button asks for the cost and, on a yes, opens the route; then a click on a good's trade column steps
// its setting. With MERVASK_TEST_SHOTS naming a folder, the screens are written there as BMPs.
#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "core/file_io.h"
#include "core/log.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/campaign_screens.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/mission_start.h"
#include "scenario/trade_advisor.h"
#include "scenario/trade_permissions.h"
#include "scenario/trade_routes.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "shell/display_state.h"
#include "sim/city_records.h"
#include "tests/screens/demo_app_run.h"
#include "tests/sim/city_run_fixture.h"
#include "tests/support/app_script.h"
#include "tests/support/demo_tree_cache.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Runs the real program loop while a per-frame hook works through a global list of small steps, at
// most one a frame. A step injects mouse events, calls a screen function or checks globals, and
// returns false to be tried again on the next frame. Input given in one step is acted on by the
// program before a later step looks at the result, so the order of the steps and the empty ones
// between them are part of the test. Later steps depend on the money, route and goods settings
// that earlier ones left.
constexpr int32_t LAND_ROUTE = 1;

// step is the index of the next entry to run. It moves on only when that entry returns true, so a
// step that waits for something must not have lasting effects before it is ready.
struct Script {
    std::vector<std::function<bool()>> steps;
    size_t step = 0;
};
// Global because the hook is a static function without arguments and has no other way to reach the
// steps.
Script script;

// Takes game coordinates and turns them into window coordinates in place before the event is
// injected, so callers can work with the positions that the screens use.
void mouse_event(int32_t type, int32_t x, int32_t y)
{
    game_to_window(x, y);
    PlatTestInput input{type, 1, x, y, false, false, false, nullptr};
    plat_test_inject(input);
}

// A left click at a screen position worked out when the click starts (the window's size is known only
// once the game runs): pressed on this frame, released two frames later.
void add_click(const std::function<std::pair<int32_t, int32_t>()> &where)
{
    // Shared between the press step and the release step, which are separate closures. The
    // position is worked out once, at the press, so the release lands on the same point even if
    // the click changes the layout.
    auto at = std::make_shared<std::pair<int32_t, int32_t>>();
    // Captured by value, because the steps run long after this function and its argument are gone.
    script.steps.push_back([=] {
        *at = where();
        mouse_event(PLAT_TEST_MOUSE_MOVE, at->first, at->second);
        mouse_event(PLAT_TEST_MOUSE_DOWN, at->first, at->second);
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([=] {
        mouse_event(PLAT_TEST_MOUSE_UP, at->first, at->second);
        return true;
    });
    // Gives the program a frame to act on the release before the next step checks the outcome.
    script.steps.push_back([] { return true; });
}

int32_t goods_list_index(int32_t r)
{
    for (int32_t i = 0; i < goods_list_count; i++)
        if (goods_list[i] == r)
            return i;
    return -1;
}

// Starts at 1 and uses 0 for no partner found, which the caller checks. in_use is tested too, as
// an unused entry may still hold a matching route id.
int32_t land_partner()
{
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++)
        if (trade_cities[t].in_use && trade_cities[t].route_id == LAND_ROUTE)
            return t;
    return 0;
}

class TradeScreensRun : public DemoAppRun
{
  protected:
    TradeScreensRun() : DemoAppRun("mervask_trade_") {}

    static void frame_script()
    {
        // The clock is under manual control during the run and this is what moves it, so it
        // advances on every frame, also while a step waits and after the last step.
        plat_clock_advance(100);
        if (script.step >= script.steps.size())
            return;
        if (script.steps[script.step]())
            script.step++;
    }
};

TEST_F(TradeScreensRun, TheAdvisorListsTheSettingsAndTheEmpireMapOpensARouteForItsCost)
{
    // Starts from an empty list at step 0, also when the test is repeated in one process.
    script = Script{};
    int32_t partner = 0;
    int32_t funds = 0;
    script.steps.push_back([&] {
        // Holds the script until the program has reached screen 60 by itself. The number of frames
        // this takes is not fixed.
        if (current_screen_id != 60)
            return false;
        settings_record.custom_map_flag = 1;
        mission_start_mode = MISSION_START_CUSTOM_MAP;
        EXPECT_EQ(mission_start("River Bend", 0), MISSION_STARTED);
        for (uint8_t &flag : advisor_available_flags)
            flag = 1;
        CityRecord &c = city_current();
        // Enough money to pay for the route that is opened later.
        c.treasury = 5000;
        c.goods_stock[RESOURCE_FLAX] = 1600;
        // An export is set although no route is open yet, so that the detail page has a setting to
        // correct.
        c.trade_state[RESOURCE_FLAX] = TRADE_STATE_EXPORT;
        c.trade_level[RESOURCE_FLAX] = 4;
        c.goods_stockpiled[RESOURCE_POTTERY] = 1;
        partner = land_partner();
        EXPECT_NE(partner, 0);
        screen_change(ADVISOR_CITY_SCREEN);
        mouse_event(PLAT_TEST_MOUSE_MOVE, 320, 240);
        return true;
    });
    script.steps.push_back([] {
        // advisor_open takes the wanted advisor from this global, so it has to be set before the
        // call.
        button_param1 = ADVISOR_TRADE;
        advisor_open();
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        EXPECT_GT(goods_list_count, 0);
        shot("trade_advisor");
        return true;
    });
    // A click on flax's row opens its detail page.
    add_click([] {
        // The first visible row is counted from 1 and list indices from 0. With first row 1 and
        // flax at index 3 the row is 3, and the click goes 78 + 66 + 8 = 152 pixels below the
        // panel's top.
        const int32_t index = goods_list_index(RESOURCE_FLAX) - (city_current().trade_advisor_first_row - 1);
        return std::make_pair(advisor_panel_x + 100, advisor_panel_y + 78 + 22 * index + 8);
    });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, 40);
        EXPECT_EQ(trade_advisor_selected_good, RESOURCE_FLAX);
        return true;
    });
    script.steps.push_back([] {
        EXPECT_EQ(city_current().trade_detail_visited, 1);
        EXPECT_EQ(city_current().trade_state[RESOURCE_FLAX], TRADE_STATE_NONE)
            << "the page checks the setting: the export stops while no buyer's route is open";
        return true;
    });
    // The stockpile toggle keeps flax in the yards.
    add_click([] { return std::make_pair(advisor_panel_x + 60, advisor_panel_y + 328); });
    script.steps.push_back([] {
        EXPECT_EQ(city_current().goods_stockpiled[RESOURCE_FLAX], 1);
        shot("trade_good_detail");
        screen_change(ADVISOR_CITY_SCREEN);
        return true;
    });
    script.steps.push_back([] {
        empire_map_open();
        return true;
    });
    script.steps.push_back([&] {
        EXPECT_EQ(current_screen_id, 20);
        // The land partner chosen as a click on it would.
        const TradeCity &t = trade_cities[partner];
        const EmpireObject &o = empire_objects[t.object_index];
        // Scrolls the partner to about 300 pixels from the left and 150 from the top. An object at
        // x 500 gives a scroll of 200, and one at x 100 would give a negative scroll, which max
        // turns into 0.
        empire_map_scroll_x = std::max(0, o.x - 300);
        empire_map_scroll_y = std::max(0, o.y - 150);
        empire_map_clamp_scroll();
        // Worked out after the clamp, which may have changed the scroll near the map's far edges.
        // The 16 is the map's offset on the screen, and half the size aims at the object's middle.
        const int32_t x = 16 + o.x + o.width / 2 - empire_map_scroll_x;
        const int32_t y = 16 + o.y + o.height / 2 - empire_map_scroll_y;
        mouse_event(PLAT_TEST_MOUSE_MOVE, x, y);
        mouse_event(PLAT_TEST_MOUSE_DOWN, x, y);
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([&] {
        EXPECT_EQ(empire_selected_trade_city, partner);
        EXPECT_TRUE(empire_map_selected_city_can_open());
        mouse_event(PLAT_TEST_MOUSE_UP, 0, 0);
        return true;
    });
    script.steps.push_back([] { return true; });
    script.steps.push_back([&] {
        shot("empire_map_partner");
        // Read just before the route is bought, so that the difference afterwards can be compared
        // with the route's cost.
        funds = city_current().treasury;
        return true;
    });
    add_click([] {
        // The button is found from a block 500 wide, centred, 105 above the bottom edge. On a
        // screen of 640 by 480 the click lands at 270, 455.
        return std::make_pair((display_state.width - 500) / 2 + 200, display_state.height - 105 + 80);
    });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, SCREEN_CONFIRM_POPUP);
        EXPECT_EQ(confirm_popup_message, 4) << "a land route";
        shot("empire_map_open_route_confirm");
        return true;
    });
    // The first button of the popup is the yes, and the offset of 5 puts the click inside its
    // corner.
    add_click([] {
        return std::make_pair(confirm_popup_x + confirm_popup_buttons[0].x + 5,
                              confirm_popup_y + confirm_popup_buttons[0].y + 5);
    });
    script.steps.push_back([&] {
        EXPECT_EQ(trade_cities[partner].route_open, 1);
        EXPECT_EQ(city_current().treasury, funds - trade_cities[partner].route_cost);
        return true;
    });
    // The route-opened notice; its close button leads back to the empire map.
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, 38);
        shot("trade_route_opened");
        return true;
    });
    add_click([] { return std::make_pair(display_dialog_x() + 522 + 10, display_dialog_y() + 252 + 10); });
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, 20) << "the notice's close button";
        return true;
    });
    // Back on the trade advisor, a click on a good's trade column steps its setting: import, then export
    // when an open partner buys it (else none), then none (else import again).
    script.steps.push_back([] {
        button_param1 = ADVISOR_TRADE;
        advisor_open();
        return true;
    });
    script.steps.push_back([] { return true; });
    // Static so that the steps and trade_column can use it without a capture. 0 means that no good
    // has been picked yet.
    static int32_t cycled = 0;
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
        // Stops at the first listed good that an open partner sells, since an import can be set
        // only for such a good.
        for (int32_t i = 0; i < goods_list_count && !cycled; i++)
            if (trade_partner_sells_open_route(goods_list[i]))
                cycled = goods_list[i];
        EXPECT_NE(cycled, 0) << "the open route's partner sells something";
        CityRecord &c = city_current();
        // A known start for the three clicks that follow. Stockpiling is switched on as well, to
        // show that an import keeps it and the next click ends it.
        c.trade_state[cycled] = TRADE_STATE_NONE;
        c.goods_stockpiled[cycled] = 1;
        c.trade_advisor_first_row = goods_list_index(cycled) + 1; // drawn clamped, at most count - 14
        return true;
    });
    script.steps.push_back([] { return true; });
    // Reads the first row at the time of the click, after the screen has clamped it. With 16 goods
    // and the pick at index 10, first row 11 is clamped to 2, so the click goes to row 9.
    const auto trade_column = [] {
        const int32_t row = goods_list_index(cycled) - (city_current().trade_advisor_first_row - 1);
        return std::make_pair(advisor_panel_x + 400, advisor_panel_y + 78 + 22 * row + 8);
    };
    add_click(trade_column);
    script.steps.push_back([] {
        EXPECT_EQ(current_screen_id, ADVISOR_SCREEN) << "the trade column opens no detail page";
        EXPECT_EQ(city_current().trade_state[cycled], TRADE_STATE_IMPORT);
        EXPECT_EQ(city_current().goods_stockpiled[cycled], 1);
        shot("trade_advisor_import_by_click");
        return true;
    });
    add_click(trade_column);
    script.steps.push_back([] {
        // The demo partner may or may not buy this good, so the expected state is taken from the
        // same question the advisor has to answer.
        const bool buyer = trade_partner_buys_open_route(cycled);
        EXPECT_EQ(city_current().trade_state[cycled], buyer ? TRADE_STATE_EXPORT : TRADE_STATE_NONE);
        EXPECT_EQ(city_current().goods_stockpiled[cycled], 0)
            << "an export, or its try, ends the stockpiling";
        return true;
    });
    add_click(trade_column);
    script.steps.push_back([] {
        const bool buyer = trade_partner_buys_open_route(cycled);
        // From export the third click leads to none. Without a buyer the second click already gave
        // none, so this one starts again at import.
        EXPECT_EQ(city_current().trade_state[cycled], buyer ? TRADE_STATE_NONE : TRADE_STATE_IMPORT);
        return true;
    });
    const size_t steps = script.steps.size();

    // The manual clock and the hook must be in place before app_main starts, as the program does
    // not return until the run is over. Both are put back afterwards for the tests that follow.
    plat_clock_manual(true);
    app_frame_hook = frame_script;
    // The 60 on top of the step count leaves room for the frames in which the first step waits for
    // the start screen.
    EXPECT_EQ(app_main(static_cast<int32_t>(steps) + 60), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
    EXPECT_EQ(script.step, steps) << "the script ran to its end";
}

} // namespace
