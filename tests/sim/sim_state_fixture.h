// A fixture that starts every test of the city simulation from zeroed globals.
#pragma once

#include "app/screen_dispatch.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "scenario/mission.h"
#include "scenario/scenario_events.h"
#include "scenario/tutorial.h"
#include "sim/city_coverage.h"
#include "sim/city_finance.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "sim/house_model.h"
#include "sim/mission_goals.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

class SimStateTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        clear_all();
    }

    void TearDown() override
    {
        clear_all();
    }

    static void clear_all()
    {
        std::memset(g_buildings, 0, sizeof(g_buildings));
        highest_building_id = 0;
        highest_building_id_ever = 0;
        highest_storage_id = 0;
        std::memset(g_city_records, 0, sizeof(g_city_records));
        current_city_index = CITY_PLAYER;
        std::memset(&scenario_record, 0, sizeof(scenario_record));
        std::memset(&settings_record, 0, sizeof(settings_record));
        std::memset(&map_view_record, 0, sizeof(map_view_record));
        std::memset(storage_records, 0, sizeof(storage_records));
        std::memset(trade_cities, 0, sizeof(trade_cities));
        std::memset(route_quotas, 0, sizeof(route_quotas));
        std::memset(route_traded_amounts, 0, sizeof(route_traded_amounts));
        std::memset(g_house_models, 0, sizeof(g_house_models));
        std::memset(building_count_by_type, 0, sizeof(building_count_by_type));
        std::memset(city_coverage, 0, sizeof(city_coverage));
        std::memset(tutorial_flags, 0, sizeof(tutorial_flags));
        game_tick_number = game_day = game_month = game_total_days = 0;
        game_year = GAME_START_YEAR;
        tutorial_countdown = 0;
        mission_result = 0;
        mission_force_win = 0;
        mission_replay_possible = 0;
        mission_end_year = 0;
        editor_mode = 0;
        construction_type = 0;
        undo_possible = 0;
        current_screen_id = 0;
        screen_redraw_request = 0;
        city_message_popup_request = 0;
        city_message_clear_all();
        scenario_event_list_reset();
    }

    // The messages in the list in record order, each with 1 when it popped up or waits to pop up.
    static std::vector<std::pair<int32_t, uint8_t>> posted_messages()
    {
        std::vector<std::pair<int32_t, uint8_t>> out;
        for (const CityMessage &m : city_message_array) {
            if (m.type == 0)
                continue;
            uint8_t popup = m.read;
            for (int32_t key : city_message_popup_queue)
                if (key == static_cast<uint16_t>(m.sequence) + 1)
                    popup = 1;
            out.push_back({m.type, popup});
        }
        return out;
    }

    // A building in use of the type at the id; houses get their size class and people.
    static Building &place(int32_t id, int16_t type, int16_t people = 0)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = type;
        if (type >= 10 && type <= 29) {
            const int level = type - 10;
            b.house_class = level < 10 ? 1 : level < 14 ? 2 : level < 18 ? 3 : 4;
            b.size = b.house_class;
            b.sub_type = static_cast<int16_t>(level);
            b.pop = people;
        }
        if (highest_building_id < id)
            highest_building_id = id;
        return b;
    }
};
