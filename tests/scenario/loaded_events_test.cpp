// Events read from a file act on the game months later: each names cells, buildings, goods, amounts,
// trade routes, cities or invasion points. Whatever such an event does once it fires, the game it leaves
// is one the load accepts: an event a load let through never makes the game write a save its own loader
// refuses. Each kind fires in a loaded game, with the values a hand-edited file may give it; the game is
// saved after it and loaded back.
#include "app/game_tick.h"
#include "core/random.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "scenario/event_effects.h"
#include "scenario/gifts.h"
#include "scenario/requests.h"
#include "scenario/save_game.h"
#include "scenario/scenario_events.h"
#include "sim/game_clock.h"
#include "tests/scenario/event_fixture.h"
#include "tests/support/demo_mission.h"
#include "tools/demo_events.h"

#include <climits>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{

constexpr auto fixed = fixed_value;

// The first corner cell of the map's rectangle, which lies outside its playable diamond.
ScenarioPoint off_the_diamond()
{
    return {0, 0};
}

std::string log_tail(size_t from)
{
    std::ifstream in("status.txt", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return from < log.size() ? log.substr(from) : std::string();
}

size_t log_length()
{
    return log_tail(0).size();
}

class LoadedEvents : public DemoMissionTest
{
  protected:
    void TearDown() override
    {
        scenario_event_list_reset();
        DemoMissionTest::TearDown();
    }

    // An event of the type dated this month, firing once, its values the editor's defaults drawn.
    static ScenarioEvent &add(uint8_t type)
    {
        ScenarioEvent &e = event_list_append(type);
        if (type == EVENT_TYPE_INVASION)
            e.duration = 0; // it attacks in its month
        scenario_event_randomise(e);
        e.year = fixed(static_cast<int16_t>(game_year - scenario_record.start_year));
        e.month = static_cast<uint8_t>(game_month);
        return e;
    }
};

struct HostileEvent {
    const char *what;
    uint8_t type;
    std::function<void(ScenarioEvent &)> set;
    bool acts = true; // false: a kind that does nothing in its month
};

TEST_F(LoadedEvents, EveryKindFiredWithHostileValuesLeavesAGameTheLoadAccepts)
{
    ASSERT_EQ(mission_start(DEMO_EVENT_MAP_NAME, 0), MISSION_STARTED);
    scenario_event_list.count = 0;
    SaveGameImage start;
    save_game_snapshot(start);
    start.state.file_name = "the mission's start";

    const auto heads_at = [](ScenarioPoint p) {
        return [p](ScenarioEvent &e) {
            for (int32_t k = 0; k < 4; k++) {
                e.crack_heads[2 * k] = p.x;
                e.crack_heads[2 * k + 1] = p.y;
            }
        };
    };
    const auto item_amount = [](int16_t item, int16_t amount) {
        return [item, amount](ScenarioEvent &e) {
            e.item = fixed(item);
            e.amount = fixed(amount);
        };
    };
    // A gift the player has answered, as a saved file holds it.
    const auto answered_gift = [](int16_t item, int16_t amount) {
        return [item, amount](ScenarioEvent &e) {
            e.item = fixed(item);
            e.amount = fixed(amount);
            e.state = GIFT_ACCEPTED;
            e.active = 1;
        };
    };
    const auto route_item = [](int16_t route, int16_t item) {
        return [route, item](ScenarioEvent &e) {
            e.route = fixed(route);
            e.item = fixed(item);
        };
    };
    const auto kind_route = [](uint8_t kind, int16_t route) {
        return [kind, route](ScenarioEvent &e) {
            e.kind = kind;
            e.route = fixed(route);
        };
    };
    const auto nothing = [](ScenarioEvent &) {};
    const HostileEvent cases[] = {
        {"a quake whose heads name a corner off the diamond", EVENT_EARTHQUAKE, heads_at(off_the_diamond())},
        {"a quake whose heads name the map's last cell", EVENT_EARTHQUAKE,
         [&](ScenarioEvent &e) {
             heads_at({static_cast<int16_t>(scenario_record.map_width - 1),
                       static_cast<int16_t>(scenario_record.map_height - 1)})(e);
         }},
        {"a quake whose heads lie outside the rectangle", EVENT_EARTHQUAKE, heads_at({-5, 30000})},
        {"a quake running with its steps at their end", EVENT_EARTHQUAKE,
         [](ScenarioEvent &e) {
             e.state = 1;
             e.active = 1;
             e.steps_done = INT16_MAX;
             e.flags = EVENT_FIRED;
         }},
        {"a quake waiting ticks past its period", EVENT_EARTHQUAKE,
         [](ScenarioEvent &e) {
             e.state = 1;
             e.active = 1;
             e.step_period = -1;
             e.tick_counter = INT16_MAX;
             e.flags = EVENT_FIRED;
         }},
        {"an invasion from point 0", EVENT_TYPE_INVASION, [](ScenarioEvent &e) { e.route = fixed(0); }},
        {"an invasion from point 17", EVENT_TYPE_INVASION, [](ScenarioEvent &e) { e.route = fixed(17); }},
        {"an invasion attacking at once from a point off the diamond", EVENT_TYPE_INVASION,
         [](ScenarioEvent &e) {
             e.duration = 0;
             e.route = fixed(1);
             scenario_record.invasion_points_x[0] = off_the_diamond().x;
             scenario_record.invasion_points_y[0] = off_the_diamond().y;
         }},
        {"an invasion attacking at once with a negative duration", EVENT_TYPE_INVASION,
         [](ScenarioEvent &e) {
             e.duration = -32768;
             e.amount = fixed(32767);
         },
         false},
        {"an invasion of an army kind past the table", EVENT_TYPE_INVASION, item_amount(200, 30000)},
        {"an invasion of no soldiers", EVENT_TYPE_INVASION, item_amount(1, -32768)},
        {"a sea invasion with every ship", EVENT_TYPE_INVASION,
         [](ScenarioEvent &e) {
             e.route = fixed(12);
             e.extra = 255;
             e.amount = fixed(32767);
         }},
        {"a request for good 0", EVENT_REQUEST, item_amount(0, 32767)},
        {"a request for a good past the table", EVENT_REQUEST, item_amount(32767, 5)},
        {"a request for a negative good", EVENT_REQUEST, item_amount(-1, -32768)},
        {"a request for the most money", EVENT_REQUEST, item_amount(31, 32767)},
        {"a request for the least money", EVENT_REQUEST, item_amount(31, -32768)},
        {"a request for troops on a route past the table", EVENT_REQUEST,
         [](ScenarioEvent &e) {
             e.kind = 2;
             e.item = fixed(32);
             e.route = fixed(32767);
             e.amount = fixed(32767);
         }},
        {"a request of a kind past the table", EVENT_REQUEST, [](ScenarioEvent &e) { e.kind = 255; }},
        {"a gift of a good past the table", EVENT_GIFT, item_amount(36, 32767)},
        {"a gift of a negative good", EVENT_GIFT, item_amount(-32768, 10)},
        {"a gift of the most money", EVENT_GIFT, item_amount(31, 32767)},
        {"a gift of troops", EVENT_GIFT, item_amount(32, 32767)},
        {"a gift of the most money, answered in the file", EVENT_GIFT, answered_gift(31, 32767)},
        {"a gift of a good past the table, answered in the file", EVENT_GIFT, answered_gift(32767, 32767)},
        {"a demand rise on a route past the table", EVENT_DEMAND_UP, route_item(20, 5)},
        {"a demand fall of a good past the table", EVENT_DEMAND_DOWN, route_item(1, 36)},
        {"a demand rise on a negative route", EVENT_DEMAND_UP, route_item(-1, -1)},
        {"a price rise of the most on the highest prices", EVENT_PRICE_UP,
         [](ScenarioEvent &e) {
             e.item = fixed(5);
             e.amount = fixed(32767);
             trade_prices[5] = {INT32_MAX, INT32_MAX};
         }},
        {"a price fall of the least on the highest import price", EVENT_PRICE_DOWN,
         [](ScenarioEvent &e) {
             e.item = fixed(5);
             e.amount = fixed(-32768);
             trade_prices[5] = {INT32_MAX, 1};
         }},
        {"a price rise of a good past the table", EVENT_PRICE_UP, item_amount(36, 5)},
        {"a price fall of the least", EVENT_PRICE_DOWN, item_amount(5, -32768)},
        {"a kingdom rise of the most", EVENT_KINGDOM_UP, item_amount(1, 32767)},
        {"a kingdom fall of the least", EVENT_KINGDOM_DOWN, item_amount(1, -32768)},
        {"a city status change on a route past the table", EVENT_CITY_STATUS, kind_route(2, 32767)},
        {"a city status change of a kind past the table", EVENT_CITY_STATUS, kind_route(200, 1)},
        {"news of a kind past the table", EVENT_NEWS, [](ScenarioEvent &e) { e.kind = 255; }},
        {"stormy seas", EVENT_STORMY_SEAS, nothing},
        {"a sandstorm on a route past the table", EVENT_SANDSTORM, kind_route(0, 32767)},
        {"wages rise", EVENT_WAGE_UP, nothing},
        {"wages fall", EVENT_WAGE_DOWN, nothing},
        {"bad water", EVENT_BAD_WATER, nothing},
        {"a gold mine collapses", EVENT_MINE_COLLAPSE, nothing},
        {"a clay pit floods", EVENT_CLAY_PIT_FLOOD, nothing},
        {"the flood fails", EVENT_FLOOD_FAILS, nothing},
        {"a perfect flood", EVENT_PERFECT_FLOOD, nothing},
        {"an unused type", 4, nothing, false},
        {"a type past the table", 200, nothing, false},
    };
    for (const HostileEvent &c : cases) {
        SCOPED_TRACE(c.what);
        SaveGameImage base = start;
        ASSERT_EQ(save_game_load_image(base), SAVE_GAME_OK);
        // A treasury at the top the finance keeps it at, for the money events to add to; the last tick of
        // the month, whose end fires the events.
        city_current().treasury = INT32_MAX;
        game_day = GAME_DAYS_PER_MONTH - 1;
        game_tick_number = GAME_TICKS_PER_DAY - 1;
        ScenarioEvent &e = add(c.type);
        c.set(e);
        // The event, as a file holds it, loaded.
        SaveGameImage with_event;
        save_game_snapshot(with_event);
        with_event.state.file_name = c.what;
        const size_t log_at = log_length();
        if (save_game_load_image(with_event) != SAVE_GAME_OK) {
            // Refused at the load: the refusal is said.
            EXPECT_NE(log_tail(log_at).find("ERR:"), std::string::npos);
            continue;
        }
        // A quake of this month runs its steps; then the month's end fires the others, the player sends
        // what a request asks, and a day passes.
        for (int32_t tick = 0; tick < INT16_MAX + 10 && c.type == EVENT_EARTHQUAKE; tick++) {
            random_generate();
            scenario_events_map_event_tick();
            if (scenario_event_list.events[0].state == 2)
                break;
        }
        game_tick();
        // It acted: fired, announced and waiting for the player, or moved on in its states.
        if (c.acts) {
            const ScenarioEvent &acted = scenario_event_list.events[0];
            EXPECT_TRUE((acted.flags & EVENT_FIRED) || acted.active || acted.state != 0);
        }
        if (scenario_event_list.events[0].type == EVENT_REQUEST && scenario_event_list.events[0].active)
            scenario_request_fulfil(0);
        for (int32_t tick = 0; tick < GAME_TICKS_PER_DAY; tick++)
            game_tick();
        SaveGameImage after;
        save_game_snapshot(after);
        after.state.file_name = "the game after the event";
        const size_t judged_at = log_length();
        EXPECT_TRUE(save_game_image_is_a_game(after)) << log_tail(judged_at);
        EXPECT_EQ(save_game_load_image(after), SAVE_GAME_OK) << log_tail(judged_at);
    }
}

} // namespace
