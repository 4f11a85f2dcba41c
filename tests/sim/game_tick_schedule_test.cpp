// The day schedule against recording stand-ins: which update runs at which tick, the order of the day,
// month and year ends, the autosave and the tutorial steps.
#include "map/vegetation.h"
#include "records/map_grid.h"
#include "records/trade_city.h"
#include "scenario/trade_permissions.h"
#include "sim/game_tick_schedule.h"
#include "sim_state_fixture.h"

#include <algorithm>
#include <utility>

namespace
{

using TickCall = std::pair<int, RecordedCall>;

class TickSchedule : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        g_city_records[CITY_PLAYER].player_city = 1;
    }

    static void run_ticks(int n)
    {
        for (int i = 0; i < n; i++)
            game_tick_run();
    }

    // The calls from the last one named `first` to the end.
    static std::vector<std::string> tail_from(const std::string &first)
    {
        const std::vector<std::string> all = names();
        auto it = std::find(all.rbegin(), all.rend(), first);
        if (it == all.rend())
            return {};
        return std::vector<std::string>(std::prev(it.base()), all.end());
    }
};

constexpr int TICKS_PER_MONTH = GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH;

TEST_F(TickSchedule, OneDayRunsEachUpdateAtItsTick)
{
    place(7, 72); // a storage yard
    place(8, 79); // a mansion, alone in its class, keeps all the savings
    building_count_by_type[79] = 1;
    place(9, 72);
    g_buildings[9].state = BUILDING_STATE_CREATED; // made live by the sweep at tick 40
    highest_building_id = 0;                       // tick 10 finds the highest id again
    CityRecord &city = city_current();
    city.population_by_age[20] = 12;
    city.population_by_age[30] = 18;
    desirability_grid[MAP_GRID_CELLS / 2] = 9;
    city.personal_savings = 700;
    trees_reachable = 1; // the growth pass at tick 20 clears it: no lumber mill works

    int step = 0;
    std::vector<TickCall> seen;
    // The stock targets ask the event list and the monuments, whose stand-ins report; the update itself
    // is seen by its result.
    observe = [&](const RecordedCall &call) {
        if (call.name != "scenario_events_next_active_request" &&
            call.name != "monument_material_still_needed")
            seen.push_back({step, call});
    };
    std::fill(std::begin(trade_stock_targets), std::end(trade_stock_targets), -1);
    for (step = 0; step < GAME_TICKS_PER_DAY; step++) {
        game_tick_run();
        if (step == 1) {
            EXPECT_EQ(trade_stock_targets[RESOURCE_GOLD], -1) << "the stock targets are set at tick 2";
        }
        if (step == 2) {
            EXPECT_EQ(trade_stock_targets[RESOURCE_GOLD], 1000);
            EXPECT_EQ(trade_stock_targets[RESOURCE_REED], 200);
        }
        if (step == 9) {
            EXPECT_EQ(highest_building_id, 0) << "the highest id is recomputed at tick 10, not before";
        }
        if (step == 10) {
            EXPECT_EQ(highest_building_id, 9);
            EXPECT_EQ(city.population, 0) << "the population is summed at tick 11";
        }
        if (step == 11) {
            EXPECT_EQ(city.population, 30);
            EXPECT_EQ(city.population_highest, 30);
        }
        if (step == 19) {
            EXPECT_EQ(trees_reachable, 1) << "the vegetation grows at tick 20, not before";
        }
        if (step == 20) {
            EXPECT_EQ(trees_reachable, 0);
        }
        if (step == 34) {
            EXPECT_EQ(g_buildings[8].stored_funds, 700) << "the funds are shared out at tick 34";
        }
        if (step == 36) {
            EXPECT_EQ(desirability_grid[MAP_GRID_CELLS / 2], 9);
        }
        if (step == 39) {
            EXPECT_EQ(g_buildings[9].state, BUILDING_STATE_CREATED)
                << "the sweep runs at tick 40, not before";
        }
        if (step == 40) {
            EXPECT_EQ(g_buildings[9].state, BUILDING_STATE_IN_USE);
        }
        if (step == 37) {
            EXPECT_EQ(desirability_grid[MAP_GRID_CELLS / 2], 0) << "the grid is rebuilt at tick 37";
        }
    }

    // clang-format off
    const std::vector<TickCall> expected = {
        {1, {"gods_update", 1}},
        {3, {"side_panel_minimap_request_redraw", 0}},
        {4, {"scenario_debt_and_invasion_month", 0}},
        {5, {"formation_update_all", 0}},
        {8, {"granary_list_update", 0}},
        {12, {"building_acc_decay", 0}},
        {16, {"storage_stocks_update", 0}},
        {17, {"city_granaries_update", 0}},
        {18, {"workshops_update", 0}},
        {19, {"docks_update_water_access", 0}},
        {20, {"building_production_update", 0}},
        {21, {"city_road_access_update", 0}},
        {22, {"city_housing_room_update", 0}},
        {23, {"city_migration_update", 0}},
        {24, {"city_evict_overcrowded", 0}},
        {25, {"city_labor_count_needs", 0}},
        {25, {"city_labor_update", 0}},
        {25, {"building_labor_share_update", 0}},
        {25, {"building_labor_assign_workers", 0}},
        {27, {"flood_canals_fill", 0}},
        {29, {"formation_update_all", 1}},
        {30, {"side_panel_minimap_request_redraw", 0}},
        {31, {"building_figure_generate", 0}},
        {32, {"trade_traders_spawn_month", 0}},
        {32, {"monument_completion_check", 0}},
        {33, {"city_building_counts_update", 0}},
        {33, {"city_coverage_calculate", 0}},
        {35, {"house_services_decay", 0}},
        {36, {"house_values_update", 0}},
        {38, {"building_desirability_update", 0}},
        {39, {"house_evolve_all", 0}},
        {43, {"burning_ruins_update", 0}},
        {44, {"building_fire_collapse_update", 0}},
        {45, {"house_crime_release_thieves", 0}},
        {45, {"service_visits_decay", 0}},
        {48, {"building_tax_coverage_decay", 0}},
        {49, {"city_coverage_averages_update", 0}},
        // The day ends after tick 50: day 1 is neither day 0 nor day 8, so no sentiment update.
        {50, {"city_ratings_day", 0}},
        {50, {"city_crime_update", 0}},
    };
    // clang-format on
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(game_tick_number, 0);
    EXPECT_EQ(game_day, 1);
    EXPECT_EQ(game_total_days, 1);
    EXPECT_EQ(game_month, 0);
}

TEST_F(TickSchedule, StockRecountsWaitForThePlayerCityFlag)
{
    g_city_records[CITY_PLAYER].player_city = 0;
    run_ticks(GAME_TICKS_PER_DAY);
    EXPECT_EQ(count("storage_stocks_update"), 0);
    EXPECT_EQ(count("workshops_update"), 0);
    EXPECT_EQ(count("city_granaries_update"), 1) << "the granary update tests the flag itself";
}

TEST_F(TickSchedule, BastComplexDecaysHouseServicesOnAlternateDays)
{
    struct Case {
        int16_t complex_type;
        std::vector<int> decay_days;
    };
    const Case cases[] = {
        {69, {0, 2, 4}},          // Bast's complex: every other day
        {66, {0, 1, 2, 3, 4, 5}}, // Ra's complex: every day
        {0, {0, 1, 2, 3, 4, 5}},  // no complex
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.complex_type);
        clear_all();
        calls.clear();
        CityRecord &city = city_current();
        if (c.complex_type) {
            place(40, c.complex_type);
            city.has_temple_complex = 1;
            city.temple_complex_id = 40;
        }
        std::vector<int> days;
        observe = [&](const RecordedCall &call) {
            if (call.name == "house_services_decay")
                days.push_back(game_total_days);
        };
        run_ticks(6 * GAME_TICKS_PER_DAY);
        EXPECT_EQ(days, c.decay_days);
    }
}

TEST_F(TickSchedule, MonthEndRunsItsStepsInOrder)
{
    CityRecord &city = city_current();
    // Money: taxes 10 (100 taxed people, multiplier 2, rate 10), wages 30, interest 12, salary 50.
    city.treasury = -1200;
    city.tax_rate = 10;
    g_house_models[0].tax_multiplier = 2;
    place(3, 10, 100).tax_cvr = 200;
    city.workers_employed = 120;
    city.wage_rate = 30;
    scenario_record.debt_interest = 12;
    city.salary_rank_set = 1;
    city.salary = 50;
    // Monthly counters.
    city.migration_month = 7;
    city.funds_stolen_month = 3;
    city.funds_lost_month = 4;
    city.months_since_festival = 4;
    // Continue governing.
    city.continue_goal_active = 1;
    city.continue_months_left = 5;
    settings_record.autosave = 1;
    city_message_throttle_months[0] = 2;
    city_message_post(200, 0, 0, nullptr);
    city_message_post(201, 0, 0, nullptr);
    calls.clear();

    struct Snapshot {
        int32_t treasury, months_in_debt, migration_last, migration_month, stolen, lost, festival,
            months_left, month;
    };
    std::vector<std::pair<std::string, Snapshot>> snaps;
    observe = [&](const RecordedCall &call) {
        snaps.push_back({call.name,
                         {city.treasury, city.months_in_debt, city.migration_last_month, city.migration_month,
                          city.funds_stolen_month, city.funds_lost_month, city.months_since_festival,
                          city.continue_months_left, game_month}});
    };
    const auto at = [&](const std::string &name) {
        Snapshot found{};
        for (const auto &[n, s] : snaps)
            if (n == name)
                found = s;
        return found;
    };
    run_ticks(TICKS_PER_MONTH - 1);
    EXPECT_EQ(count("health_update_month"), 0) << "the month ends with the last tick of day 15";
    run_ticks(1);

    const std::vector<std::string> expected = {
        "city_ratings_day",
        "health_update_month",
        "trade_income_month_rollover",
        "houses_eat_food",
        "invasion_events_month",
        "scenario_events_month_update",
        "formation_update_legions_monthly",
        "buildings_recount_incoming_goods",
        "city_ratings_month",
        "city_population_history_record",
        "festival_month_update",
        "save_game_write",
        "city_sentiment_update", // day 0 of the new month, after the month end of the same day end
        "city_crime_update",
    };
    EXPECT_EQ(tail_from("city_ratings_day"), expected);

    // The counters roll before the first monthly update.
    const Snapshot first = at("health_update_month");
    EXPECT_EQ(first.treasury, -1200);
    EXPECT_EQ(first.migration_last, 7);
    EXPECT_EQ(first.migration_month, 0);
    EXPECT_EQ(first.stolen, 0);
    EXPECT_EQ(first.lost, 0);
    EXPECT_EQ(first.festival, 5);
    // Taxes, wages, interest, salary and the debt check run between health and the trade roll-over.
    const Snapshot after_money = at("trade_income_month_rollover");
    EXPECT_EQ(after_money.treasury, -1200 + 10 - 30 - 12 - 50);
    EXPECT_EQ(after_money.months_in_debt, 1);
    // The continuation counts down between the scenario events and the legions.
    EXPECT_EQ(at("scenario_events_month_update").months_left, 5);
    EXPECT_EQ(at("formation_update_legions_monthly").months_left, 4);
    // The month advances between the message sort (after the routing update) and the incoming goods
    // recount; the message cool-downs counted down and the list was sorted newest first.
    EXPECT_EQ(at("map_routing_update_land_all").month, 0);
    EXPECT_EQ(city_message_throttle_months[0], 1);
    EXPECT_EQ(city_message_array[0].type, 201);
    EXPECT_EQ(city_message_array[1].type, 200);
    EXPECT_EQ(at("buildings_recount_incoming_goods").month, 1);
    EXPECT_EQ(calls.back().name, "city_crime_update");
    EXPECT_EQ(city_current().personal_savings, 50);

    // Within the month: the sentiment on day 8 with the flood message, then on day 0.
    std::vector<std::string> day8;
    for (const std::string &n : names())
        if (n == "city_sentiment_update" || n == "flood_month_message")
            day8.push_back(n);
    EXPECT_EQ(day8, (std::vector<std::string>{"city_sentiment_update", "flood_month_message",
                                              "city_sentiment_update"}));
    EXPECT_EQ(game_day, 0);
    EXPECT_EQ(game_month, 1);
    EXPECT_EQ(game_total_days, 16);
}

TEST_F(TickSchedule, AutosaveOnlyWhenTheOptionIsOne)
{
    const struct {
        uint8_t option;
        int saves;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.option));
        clear_all();
        calls.clear();
        settings_record.autosave = c.option;
        run_ticks(TICKS_PER_MONTH);
        EXPECT_EQ(count("save_game_write"), c.saves);
    }
}

TEST_F(TickSchedule, YearEndRunsAfterTwelveMonths)
{
    CityRecord &city = city_current();
    city.tax_rate = 10;
    g_house_models[0].tax_multiplier = 2;
    place(3, 10, 100).tax_cvr = 200;
    city.workers_employed = 120;
    city.wage_rate = 30;
    city.treasury = 5000;
    settings_record.autosave = 1;
    undo_possible = 1;
    // An opened route with loads traded this year: the year end empties its amounts.
    trade_cities[1].in_use = 1;
    trade_cities[1].route_open = 1;
    trade_cities[1].route_id = 4;
    route_traded_amounts[4][RESOURCE_FLAX] = 7;

    struct Snapshot {
        int32_t taxes_last_year, wages_last_year, year, undo, flax_traded;
    };
    std::vector<std::pair<std::string, Snapshot>> snaps;
    std::vector<int32_t> ratings_args;
    observe = [&](const RecordedCall &call) {
        snaps.push_back({call.name,
                         {city.taxes_last_year, city.wages_last_year, game_year, undo_possible,
                          route_traded_amounts[4][RESOURCE_FLAX]}});
        if (call.name == "city_ratings_month")
            ratings_args.push_back(call.arg);
    };
    const auto at = [&](const std::string &name) {
        Snapshot found{};
        for (const auto &[n, s] : snaps)
            if (n == name)
                found = s;
        return found;
    };
    run_ticks(GAME_MONTHS_PER_YEAR * TICKS_PER_MONTH - 1);
    EXPECT_EQ(game_year, GAME_START_YEAR);
    run_ticks(1);

    const std::vector<std::string> expected = {
        "buildings_recount_incoming_goods",
        "city_ageing_due_set",
        "ruin_random_draw",
        "city_ratings_month",
        "gods_year_update",
        "city_population_history_record",
        "festival_month_update",
        "save_game_write",
        "city_sentiment_update",
        "city_crime_update",
    };
    EXPECT_EQ(tail_from("buildings_recount_incoming_goods"), expected);
    std::vector<int32_t> expected_ratings(11, 0);
    expected_ratings.push_back(1);
    EXPECT_EQ(ratings_args, expected_ratings);

    // The year, the undo and the clock change before the yearly updates.
    const Snapshot ageing = at("city_ageing_due_set");
    EXPECT_EQ(ageing.year, GAME_START_YEAR + 1);
    EXPECT_EQ(ageing.undo, 0);
    EXPECT_EQ(ageing.taxes_last_year, 0);
    EXPECT_EQ(ageing.flax_traded, 7);
    // The tax reset, the finance roll-over and the route amounts' reset run between the ageing and the
    // ruin draw.
    const Snapshot rolled = at("ruin_random_draw");
    EXPECT_EQ(rolled.taxes_last_year, 12 * 10);
    EXPECT_EQ(rolled.wages_last_year, 12 * 30);
    EXPECT_EQ(rolled.flax_traded, 0);
    EXPECT_EQ(city.taxes_collected_lower, 0);
    EXPECT_EQ(g_buildings[3].taxes_paid, 0);

    EXPECT_EQ(count("save_game_write"), 12);
    EXPECT_EQ(count("gods_year_update"), 1);
    EXPECT_EQ(game_year, GAME_START_YEAR + 1);
    EXPECT_EQ(game_month, 0);
    EXPECT_EQ(game_day, 0);
    EXPECT_EQ(game_total_days, 192);
}

TEST_F(TickSchedule, TutorialMessagesAndPopulationStageAtTheDayEnd)
{
    tutorial_flags[0] = 1;
    tutorial_flags[6] = 1;
    city_current().population_by_age[25] = 150;
    run_ticks(2 * GAME_TICKS_PER_DAY);
    EXPECT_EQ(city_current().tutorial_shown_1, 1);
    EXPECT_EQ(city_current().tutorial_shown_2, 1);
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{318, 1}}))
        << "posted once, as a pop-up";
    EXPECT_EQ(count("tutorial_stage_unlock"), 1);
    EXPECT_EQ(tutorial_flags[1], 1);
}

TEST_F(TickSchedule, TutorialMonumentCountdownOfTheSecondMission)
{
    const struct {
        int8_t mission;
        int32_t custom_map;
        int32_t countdown;
        int32_t countdown_after;
        int16_t monument_after;
    } cases[] = {
        {2, 0, 2, 0, 18}, // reaches 0 at the second month end
        {2, 0, 3, 1, 5},  // not yet
        {2, 1, 2, 2, 5},  // a custom map never counts
        {3, 0, 2, 2, 5},  // another mission never counts
        {2, 0, 0, 0, 5},  // a finished countdown stays
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mission) << " " << c.custom_map << " " << c.countdown);
        clear_all();
        calls.clear();
        settings_record.campaign_mission = c.mission;
        settings_record.custom_map_flag = c.custom_map;
        tutorial_monument_countdown = c.countdown;
        scenario_record.monuments[0] = 5;
        run_ticks(2 * TICKS_PER_MONTH);
        EXPECT_EQ(tutorial_monument_countdown, c.countdown_after);
        EXPECT_EQ(scenario_record.monuments[0], c.monument_after);
        EXPECT_EQ(tutorial_flags[10], c.monument_after == 18 ? 1 : 0);
    }
}

TEST_F(TickSchedule, TickNumberOutsideTheDayEndsTheDay)
{
    // A corrupt saved clock must not index past the schedule.
    game_tick_number = 200;
    game_tick_run();
    EXPECT_EQ(game_tick_number, 0);
    EXPECT_EQ(game_day, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"city_ratings_day", "city_crime_update"}));
}

TEST_F(TickSchedule, ClockResetStartsANewGame)
{
    game_tick_number = 12;
    game_day = 7;
    game_month = 5;
    game_year = 2105;
    game_total_days = 900;
    highest_building_id_ever = 77;
    game_clock_reset();
    EXPECT_EQ(game_tick_number, 0);
    EXPECT_EQ(game_day, 0);
    EXPECT_EQ(game_month, 0);
    EXPECT_EQ(game_year, 2098);
    EXPECT_EQ(game_total_days, 0);
    EXPECT_EQ(highest_building_id_ever, 0);
    EXPECT_EQ(tutorial_monument_countdown, 16);
    EXPECT_EQ(count("city_view_figure_anim_counter_reset"), 1);
}

} // namespace
