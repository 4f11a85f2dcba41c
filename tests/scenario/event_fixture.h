// A fixture for the scenario event tests: a fresh event list, city, message list and trade tables in a
// temporary folder (for the log), the clock in month 0 of the scenario's start year, and helpers to add
// events and let months pass.
#pragma once

#include "app/screen_dispatch.h"
#include "core/random.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/city_message_record.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/message_phrases.h"
#include "scenario/scenario_events.h"
#include "sim/building_lifecycle.h"
#include "sim/building_pools.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "tests/support/lone_storage_yard.h"
#include "tests/support/scenario_event_push.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <string>
#include <vector>

// A value range that always draws v.
inline EventValueRange fixed_value(int16_t v)
{
    return EventValueRange{v, v, -1, -1};
}

// An event of the type at the end of the list as the editor makes it, firing once, with item 1, amount 5,
// route 1 and army route 0.
inline ScenarioEvent &event_list_append(uint8_t type)
{
    ScenarioEvent &e = scenario_event_push(type);
    e.flags = 0;
    e.item = fixed_value(1);
    e.amount = fixed_value(5);
    e.route = fixed_value(1);
    e.army_route = fixed_value(0);
    return e;
}

class EventTest : public TempFolderTest
{
  public:
    static constexpr int16_t START_YEAR = 100;

    void SetUp() override
    {
        TempFolderTest::SetUp();
        clear();
    }
    void TearDown() override
    {
        clear();
        TempFolderTest::TearDown();
    }

    static void clear()
    {
        scenario_event_list_reset();
        scenario_record = ScenarioRecord{};
        scenario_record.start_year = START_YEAR;
        game_year = START_YEAR;
        game_month = 0;
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        settings_record = SettingsRecord{};
        std::memset(trade_cities, 0, sizeof trade_cities);
        std::memset(route_quotas, 0, sizeof route_quotas);
        trade_prices_reset();
        city_message_clear_all();
        building_clear_all();
        storage_records_clear();
        city_message_popup_request = 0;
        city_message_current = 0;
        // Off the city screen every pop-up waits in the queue: nothing opens.
        current_screen_id = 0;
        editor_mode = 0;
        random_seed();
    }

    // A new event at the end of the list, dated this month, firing once, all links none.
    static ScenarioEvent &add(uint8_t type)
    {
        ScenarioEvent &e = event_list_append(type);
        date(e, 0);
        for (uint8_t &m : e.reason_mode)
            m = 0;
        return e;
    }
    // Dates the event months_ahead months from now (year offset and month).
    static void date(ScenarioEvent &e, int32_t months_ahead)
    {
        const int32_t total = 12 * (game_year - START_YEAR) + game_month + months_ahead;
        const int32_t years = total >= 0 ? total / 12 : -((11 - total) / 12);
        e.month = static_cast<uint8_t>(total - 12 * years);
        e.year = fixed(static_cast<int16_t>(years));
    }
    static EventValueRange fixed(int16_t v)
    {
        return fixed_value(v);
    }
    static EventValueRange range(int16_t low, int16_t high)
    {
        return EventValueRange{-1, -1, low, high};
    }
    // The month's pass over the events, then the month advances as the day clock does.
    static void month_passes()
    {
        scenario_events_month_update();
        if (++game_month >= 12) {
            game_month = 0;
            game_year++;
        }
    }
    // The posted city messages in record order: type and body phrase.
    struct Posted {
        int32_t type;
        int32_t body;
        int32_t param1;
        bool operator==(const Posted &o) const
        {
            return type == o.type && body == o.body && param1 == o.param1;
        }
    };
    static std::vector<Posted> posted()
    {
        std::vector<Posted> out;
        for (const CityMessage &m : city_message_array)
            if (m.type != 0)
                out.push_back({m.type, m.phrases.body_phrase, m.param1});
        return out;
    }
    static const CityMessage *last_message()
    {
        return city_message_last_posted >= 0 ? &city_message_array[city_message_last_posted] : nullptr;
    }
    std::string log()
    {
        return read("status.txt");
    }
};

inline void PrintTo(const EventTest::Posted &p, std::ostream *os)
{
    *os << "{" << p.type << ", " << p.body << ", " << p.param1 << "}";
}
