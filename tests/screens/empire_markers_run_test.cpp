// The whole program on the demo map River Bend with an army marching on the city along the land route and
// soldiers sent abroad on a request: the empire map marks both, a click on the army shows its caption in
// place of the help line, the partners' flags wave, and the mouse resting on a partner's luxury goods
// names the kind it sells. With MERVASK_TEST_SHOTS naming a folder, the screens are written there as BMPs.
#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "platform/platform.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/empire_objects.h"
#include "scenario/mission_start.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "screens/tooltip.h"
#include "shell/display_state.h"
#include "sim/game_clock.h"
#include "tests/screens/demo_app_run.h"
#include "tests/support/app_script.h"

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{

constexpr int32_t LAND_ROUTE = 1;
constexpr int32_t SEA_ROUTE = 2;
constexpr int32_t ARMY_ROUTE = 10; // a long road from the empire's north-east edge to the player's city

std::vector<std::function<bool()>> steps;
size_t step_at = 0;

void mouse_event(int32_t type, int32_t x, int32_t y)
{
    game_to_window(x, y);
    PlatTestInput input{type, 1, x, y, false, false, false, nullptr};
    plat_test_inject(input);
}

// A new event at the end of the list, its editor defaults in place.
ScenarioEvent &event_add()
{
    const int32_t i = scenario_event_list.count++;
    ScenarioEvent &e = scenario_event_list.events[i];
    scenario_event_reset(e);
    e.id = static_cast<int16_t>(i);
    return e;
}

// The object of the trade partner on a route.
const EmpireObject &partner_object(int32_t route)
{
    return empire_objects[trade_cities[trade_city_find_by_route(route)].object_index];
}

// Scrolls the map so that map point (x, y) lies near the middle of the view; the screen point it lands on.
std::pair<int32_t, int32_t> centre_on(int32_t x, int32_t y)
{
    empire_map_scroll_x = std::max(0, x - (display_state.width - 32) / 2);
    empire_map_scroll_y = std::max(0, y - (display_state.height - 146) / 2);
    empire_map_clamp_scroll();
    return {16 + x - empire_map_scroll_x, 16 + y - empire_map_scroll_y};
}

// A left click on map point where() once it is scrolled into the middle of the view: pressed on one frame,
// released two frames later, then check() runs.
void add_map_click(const std::function<std::pair<int32_t, int32_t>()> &where,
                   const std::function<void()> &check)
{
    auto at = std::make_shared<std::pair<int32_t, int32_t>>();
    steps.push_back([=] {
        const std::pair<int32_t, int32_t> p = where();
        *at = centre_on(p.first, p.second);
        mouse_event(PLAT_TEST_MOUSE_MOVE, at->first, at->second);
        mouse_event(PLAT_TEST_MOUSE_DOWN, at->first, at->second);
        return true;
    });
    steps.push_back([] { return true; });
    steps.push_back([=] {
        mouse_event(PLAT_TEST_MOUSE_UP, at->first, at->second);
        check();
        return true;
    });
}

std::pair<int32_t, int32_t> marker_centre(int32_t m)
{
    return {empire_markers[m].x + empire_markers[m].width / 2,
            empire_markers[m].y + empire_markers[m].height / 2};
}

class EmpireMarkersRun : public DemoAppRun
{
  protected:
    EmpireMarkersRun() : DemoAppRun("mervask_empire_markers_") {}

    static void frame_script()
    {
        plat_clock_advance(100);
        if (step_at < steps.size() && steps[step_at]())
            step_at++;
    }
};

TEST_F(EmpireMarkersRun, TheMapMarksTheArmyAndTheSoldiersWavesThePartnersFlagsAndNamesTheirGoods)
{
    steps.clear();
    step_at = 0;
    std::set<uint8_t> flag_frames;
    steps.push_back([] {
        if (current_screen_id != 60)
            return false;
        settings_record.custom_map_flag = 1;
        settings_record.tooltip_level = 2;
        mission_start_mode = MISSION_START_CUSTOM_MAP;
        EXPECT_EQ(mission_start("River Bend", 0), MISSION_STARTED);
        const EmpireObject &own = empire_objects[0];
        TradeRoute &road = trade_routes[ARMY_ROUTE];
        road = TradeRoute{};
        road.in_use = 1;
        road.kind = TRADE_ROUTE_KIND_LAND;
        road.waypoints[0] = {1100, 60, {}};
        road.waypoints[1] = {1100, static_cast<int16_t>(own.y + 20), {}};
        road.waypoints[2] = {static_cast<int16_t>(own.x + 24), static_cast<int16_t>(own.y + 20), {}};
        road.waypoint_count = 3;
        trade_route_build_path(ARMY_ROUTE);
        EXPECT_EQ(trade_route_travel_time(ARMY_ROUTE), 3);
        // Announced this month, striking in two months: a third of the way along.
        ScenarioEvent &army = event_add();
        army.type = EVENT_INVASION;
        army.flags = 0;
        army.army_route.value = ARMY_ROUTE;
        army.year.value = static_cast<int16_t>(game_year - scenario_record.start_year);
        army.month = static_cast<uint8_t>(game_month);
        army.duration = 2;
        // Soldiers sent up the same road, a third of the way out.
        ScenarioEvent &troops = event_add();
        troops.type = EVENT_REQUEST;
        troops.flags = 0;
        troops.item.value = EVENT_ITEM_TROOPS;
        troops.route.value = ARMY_ROUTE;
        troops.active = 1;
        troops.state = REQUEST_TROOPS_AWAY;
        troops.countdown = 2;
        empire_map_open();
        return true;
    });
    steps.push_back([] {
        EXPECT_EQ(current_screen_id, 20);
        EXPECT_EQ(empire_marker_count, 2) << "the army and the soldiers";
        return empire_marker_count > 0;
    });
    // A click on the army: its caption replaces the help line.
    add_map_click([] { return marker_centre(0); },
                  [] {
                      EXPECT_EQ(empire_hovered_marker, 0);
                      EXPECT_EQ(empire_selected_object, 0);
                      EXPECT_EQ(empire_marker_caption(empire_hovered_marker), 15);
                  });
    // The flag's timer fires every 100 ms and each frame of the run advances the clock by as much.
    int32_t waited = 0;
    steps.push_back([&] {
        flag_frames.insert(partner_object(LAND_ROUTE).anim_frame);
        return flag_frames.size() >= 3 || ++waited > 20;
    });
    steps.push_back([] {
        shot("empire_map_army_marker");
        return true;
    });
    // A click on the soldiers: their own caption.
    add_map_click([] { return marker_centre(1); },
                  [] {
                      EXPECT_EQ(empire_hovered_marker, 1);
                      EXPECT_EQ(empire_marker_caption(empire_hovered_marker), 16);
                  });
    steps.push_back([] {
        shot("empire_map_troops_marker");
        return true;
    });
    // The sea partner chosen, the mouse on the luxury goods it sells.
    add_map_click(
        [] {
            const EmpireObject &o = partner_object(SEA_ROUTE);
            return std::make_pair(o.x + o.width / 2, o.y + o.height / 2);
        },
        [] {
            EXPECT_EQ(empire_selected_trade_city, trade_city_find_by_route(SEA_ROUTE));
            std::pair<int32_t, int32_t> icon{-1, -1};
            for (int32_t y = display_state.height - 100; y < display_state.height - 40 && icon.first < 0; y++)
                for (int32_t x = 0; x < display_state.width && icon.first < 0; x++)
                    if (empire_map_resource_at(x, y) == RESOURCE_LUXURY_GOODS)
                        icon = {x + 4, y + 4};
            EXPECT_GE(icon.first, 0) << "the sea partner's panel shows luxury goods";
            mouse_event(PLAT_TEST_MOUSE_MOVE, icon.first, icon.second);
        });
    // The name shows once the mouse has rested 150 ms (each frame of the run is 100 ms).
    steps.push_back([] { return tooltip_resource == RESOURCE_LUXURY_GOODS; });
    steps.push_back([] { return true; });
    steps.push_back([] { return true; });
    steps.push_back([] {
        EXPECT_EQ(tooltip_resource, RESOURCE_LUXURY_GOODS);
        EXPECT_EQ(tooltip_resource_entry(tooltip_resource), 35)
            << "the partner's subkind sells the third kind";
        return true;
    });
    steps.push_back([] {
        shot("empire_map_luxury_tooltip");
        return true;
    });
    const size_t count = steps.size();

    plat_clock_manual(true);
    app_frame_hook = frame_script;
    EXPECT_EQ(app_main(static_cast<int32_t>(count) + 80), 0);
    app_frame_hook = nullptr;
    plat_clock_manual(false);
    EXPECT_EQ(step_at, count) << "the script ran to its end";
    EXPECT_GE(flag_frames.size(), 3u) << "the partner's flag waves";
}

} // namespace
