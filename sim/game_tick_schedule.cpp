// The day schedule: the update table by tick number, and the day, month and year ends.
#include "sim/game_tick_schedule.h"

#include "figure/figure_cargo.h"
#include "figure/formation_update.h"
#include "map/construction_undo.h"
#include "map/desirability.h"
#include "map/map_routing.h"
#include "map/service_visits.h"
#include "map/terrain_images.h"
#include "map/tile_setters.h"
#include "map/vegetation.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/save_game.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "scenario/tutorial.h"
#include "screens/side_panel.h"
#include "sim/building_lifecycle.h"
#include "sim/building_upkeep.h"
#include "sim/city_coverage.h"
#include "sim/city_debt.h"
#include "sim/city_finance.h"
#include "sim/city_message.h"
#include "sim/city_ratings.h"
#include "sim/city_sentiment.h"
#include "sim/docks.h"
#include "sim/fire.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/gods.h"
#include "sim/granary.h"
#include "sim/health.h"
#include "sim/house_evolution.h"
#include "sim/labor.h"
#include "sim/mission_goals.h"
#include "sim/population.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"
#include "sim/walker_spawn.h"
#include "sim/water_supply.h"

#include <iterator>

// Runs the city simulation one tick at a time: each call of game_tick_run picks the row of
// city_tick_updates for the current tick and then moves the tick on. Rows without a function are
// idle ticks. When the tick passes the last row, game_day_end runs, which may enter month_end,
// which in turn may enter year_end, so the longer periods close inside the last tick of a day. The
// steps share the clock's counters and the current city's record, and several of them depend on
// whether the counters have already moved on.
void (*month_end_step_observer)(const char *step) = nullptr;

namespace
{

// Value the alternate-day toggle takes on the days the Bast complex lets the services decay.
constexpr int32_t BAST_TOGGLE_SET = 10;
constexpr int32_t MESSAGE_TUTORIAL_SECOND = 318;
constexpr int32_t TUTORIAL_POPULATION_STAGE_MIN = 150;
constexpr int32_t TUTORIAL_MONUMENT_MISSION = 2;
constexpr int32_t TUTORIAL_MONUMENT_STAGE = 10;
constexpr int16_t TUTORIAL_MONUMENT_MODEL = 18;

using CityTickUpdate = void (*)();

// The table holds functions without arguments, so small wrappers like this one fix the argument.
// The formation update uses two of them: it runs with 0 on tick 5 and with 1 on tick 29.
void tick_gods_update()
{
    gods_update(1);
}

void tick_formation_update_first()
{
    formation_update_all(0);
}

void tick_formation_update_second()
{
    formation_update_all(1);
}

// The population is the sum of the age table; the highest population follows it upwards.
void tick_population_recount()
{
    CityRecord &city = city_current();
    int32_t sum = 0;
    for (int16_t people : city.population_by_age)
        sum += people;
    // Overwrites the stored population with the sum of the age table once a day, so changes made
    // to the total alone last no longer than the next recount.
    city.population = sum;
    if (sum > city.population_highest)
        city.population_highest = sum;
}

// The stock recounts run only while the player's city flag (record byte 2) is set.
bool player_city_active()
{
    // Asks the player's own record, not the one city_current returns.
    return city_record_get(CITY_PLAYER).player_city != 0;
}

void tick_storage_stocks()
{
    if (player_city_active())
        storage_stocks_update();
}

void tick_workshops()
{
    if (player_city_active())
        workshops_update();
}

// A row holds a single function, so updates that share a tick are joined in a wrapper; here
// production runs before the vegetation grows.
void tick_production_and_vegetation()
{
    building_production_update();
    vegetation_grow();
}

// The four steps run back to back in one tick, so no other row of the schedule can fall between
// counting the needs and assigning the workers.
void tick_labor()
{
    city_labor_count_needs();
    city_labor_update();
    building_labor_share_update();
    building_labor_assign_workers();
}

void tick_traders_and_monuments()
{
    trade_traders_spawn_daily();
    monument_completion_check();
}

void tick_counts_and_coverage()
{
    city_building_counts_update();
    city_coverage_calculate();
}

// With a temple complex of Bast the houses keep their services twice as long: the decay runs on every
// other day, which the city's toggle tracks.
void tick_house_services_decay()
{
    CityRecord &city = city_current();
    // The flag is tested first, so the god is looked up only when the city has a temple complex.
    if (city.has_temple_complex && building_temple_god(city.temple_complex_id) == GOD_BAST) {
        // A set toggle marks a day to skip: it is cleared and nothing decays. Starting from 0, the
        // first day decays and stores 10, the second clears it and returns, and the third decays
        // again. Without a Bast complex the toggle is left as it is.
        if (city.temple_complex_bast_flag) {
            city.temple_complex_bast_flag = 0;
            return;
        }
        house_services_decay();
        city.temple_complex_bast_flag = BAST_TOGGLE_SET;
        return;
    }
    house_services_decay();
}

void tick_desirability()
{
    desirability_from_buildings();
    desirability_from_terrain();
}

void tick_house_checks_and_visits()
{
    house_crime_release_thieves();
    service_visits_decay();
}

// clang-format off
const CityTickUpdate city_tick_updates[] = {
    nullptr,                           //  0
    tick_gods_update,                  //  1
    trade_stock_targets_update,        //  2
    side_panel_minimap_request_redraw, //  3
    debt_relief_and_favour_invasion_daily,  //  4
    tick_formation_update_first,       //  5
    nullptr,                           //  6
    map_road_networks_update,          //  7
    granary_list_update,               //  8
    nullptr,                           //  9
    building_ids_update_highest,       // 10
    tick_population_recount,           // 11
    building_acc_decay,                // 12
    nullptr,                           // 13
    nullptr,                           // 14
    nullptr,                           // 15
    tick_storage_stocks,               // 16
    city_granaries_update,             // 17
    tick_workshops,                    // 18
    docks_update_water_access,         // 19
    tick_production_and_vegetation,    // 20
    city_road_access_update,           // 21
    city_housing_room_update,          // 22
    city_migration_update,             // 23
    city_evict_overcrowded,            // 24
    tick_labor,                        // 25
    nullptr,                           // 26
    city_water_update,                 // 27
    city_wells_update,                 // 28
    tick_formation_update_second,      // 29
    side_panel_minimap_request_redraw, // 30
    building_figure_generate,          // 31
    tick_traders_and_monuments,        // 32
    tick_counts_and_coverage,          // 33
    building_update_stored_funds,      // 34
    tick_house_services_decay,         // 35
    house_values_update,               // 36
    tick_desirability,                 // 37
    building_desirability_update,      // 38
    house_evolve_all,                  // 39
    building_sweep,                    // 40
    nullptr,                           // 41
    nullptr,                           // 42
    burning_ruins_update,              // 43
    building_fire_collapse_update,     // 44
    tick_house_checks_and_visits,      // 45
    nullptr,                           // 46
    nullptr,                           // 47
    building_tax_coverage_decay,       // 48
    city_coverage_averages_update,     // 49
    nullptr,                           // 50
};
// clang-format on
static_assert(std::size(city_tick_updates) == GAME_TICKS_PER_DAY, "one row per tick of the day");

// Entered from month_end with game_month at 12. Month and year are changed first, so the yearly
// steps below already see month 0 of the new year.
void year_end()
{
    game_month = 0;
    // Construction from the old year can no longer be undone.
    undo_possible = 0;
    game_year++;
    city_ageing_due_set();
    city_taxes_year_reset();
    city_finance_year_rollover();
    trade_route_amounts_reset();
    ruin_random_draw();
    // Takes the place of the call with 0 in month_end, so the monthly ratings step runs once per
    // month, with 1 at a year end.
    city_ratings_month(1);
    gods_year_update();
}

// The second campaign mission swaps its first monument for model 18 some months in.
void tutorial_monument_countdown_step()
{
    // The countdown stands still in other missions, on custom maps and once the stage is unlocked.
    // The test for 0 also keeps it from going negative.
    if (settings_record.campaign_mission != TUTORIAL_MONUMENT_MISSION ||
        tutorial_flags[TUTORIAL_MONUMENT_STAGE] || tutorial_countdown == 0 || settings_record.custom_map_flag)
        return;
    // From 16, the first month end that counts leaves 15 and the sixteenth reaches 0, which swaps
    // the monument and unlocks the stage in the same call.
    tutorial_countdown--;
    if (tutorial_countdown == 0) {
        scenario_record.monuments[0] = TUTORIAL_MONUMENT_MODEL;
        tutorial_stage_unlock(TUTORIAL_MONUMENT_STAGE);
    }
}

// Entered from game_day_end with game_day at 16. The day goes back to 0 at once, and game_day_end
// relies on that when it tests for day 0 afterwards.
void month_end()
{
    game_day = 0;

    CityRecord &city = city_current();
    // Must come before the counter is cleared, or last month's migration would read 0.
    city.migration_last_month = city.migration_month;
    city.migration_month = 0;
    city.funds_stolen_month = 0;
    city.funds_lost_month = 0;
    city.months_since_festival++;

    if (month_end_step_observer)
        month_end_step_observer("health_update_month");
    health_update_month();
    city_taxes_collect_month();
    city_wages_pay_month();
    city_interest_pay_month();
    city_salary_pay_month();
    city_debt_month_check();
    trade_income_month_rollover();
    houses_eat_food();
    if (month_end_step_observer)
        month_end_step_observer("invasion_events_month");
    invasion_events_month();
    scenario_events_month_update();
    mission_continue_month();
    if (month_end_step_observer)
        month_end_step_observer("formation_update_legions_monthly");
    formation_update_legions_monthly();
    city_message_throttle_month();
    map_tiles_update_all_roads();
    // The far corner is the last column and row, so the region spans the whole map.
    map_tiles_update_region_water(0, 0, map_view_record.map_width - 1, map_view_record.map_height - 1, 0);
    map_routing_update_land_all();
    city_message_list_sort();

    // The steps above still see the month that is ending. From here on the number is the new
    // month's, and in the last month of a year it reads 12 during the next two calls, until
    // year_end sets it to 0.
    game_month++;
    buildings_recount_incoming_goods();
    tutorial_monument_countdown_step();

    if (game_month >= GAME_MONTHS_PER_YEAR)
        year_end();
    else
        city_ratings_month(0);

    // Runs after the year change, so the date is back in range here: month 11 has gone to 12 and
    // then to 0.
    city_population_history_record();
    festival_month_update();

    // Comes last so that the autosave starts with the month's bookkeeping done and the new date
    // set. The rest of game_day_end, such as the sentiment and crime updates, has not run at this
    // point.
    if (settings_record.autosave == 1)
        save_game_autosave_start(SAVE_AUTOSAVE_NAME);
}

void tutorial_day_checks()
{
    CityRecord &city = city_current();
    // The shown mark in the city record lets each notice through once, although the tutorial flag
    // stays set and the check runs every day. The first notice only raises the popup request; the
    // second also posts its message.
    if (tutorial_flags[0] && city.tutorial_shown_1 == 0) {
        city.tutorial_shown_1 = 1;
        city_message_popup_request = 1;
    }
    if (tutorial_flags[6] && city.tutorial_shown_2 == 0) {
        city.tutorial_shown_2 = 1;
        city_message_popup_request = 1;
        city_message_post(MESSAGE_TUTORIAL_SECOND, 0, 0, nullptr);
    }
    // Exactly 150 people are enough. The stage's own flag keeps a later day from unlocking it
    // again.
    if (!tutorial_flags[1] && city.population >= TUTORIAL_POPULATION_STAGE_MIN)
        tutorial_stage_unlock(1);
}

void game_day_end()
{
    game_total_days++;
    game_day++;
    // Runs before the month end, so on the last day of a month it sees game_day at 16 and the old
    // month.
    city_ratings_day();
    if (game_day >= GAME_DAYS_PER_MONTH)
        month_end();
    // Day 0 is the first day of the month that may just have begun above.
    if (game_day == 0 || game_day == 8) {
        // Twice in a 16-day month, eight days apart.
        city_sentiment_update();
        if (game_day == 8)
            flood_month_message();
    }
    city_crime_update();
    tutorial_day_checks();
}

} // namespace

void game_tick_run()
{
    // The tick number comes from a saved game: a value outside the day runs nothing and ends the day.
    if (game_tick_number >= 0 && game_tick_number < GAME_TICKS_PER_DAY) {
        // An idle tick has a null row and only advances the counter.
        if (CityTickUpdate update = city_tick_updates[game_tick_number])
            update();
    }
    game_tick_number++;
    if (game_tick_number >= GAME_TICKS_PER_DAY || game_tick_number < 0) {
        // Reset before the day end runs, so an autosave started by month_end finds tick 0 and not
        // 51.
        game_tick_number = 0;
        game_day_end();
    }
}
