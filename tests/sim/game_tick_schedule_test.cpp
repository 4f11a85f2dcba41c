// The day schedule: which update runs at which tick, the order of the day, month and year ends, the
// autosave and the tutorial steps.
#include "core/scratch_buffer.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "gfx/anim_counters.h"
#include "map/service_visits.h"
#include "map/vegetation.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/trade_city.h"
#include "scenario/save_game.h"
#include "scenario/trade_permissions.h"
#include "screens/side_panel.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_message.h"
#include "sim/farm.h"
#include "sim/game_tick_schedule.h"
#include "sim/granary.h"
#include "sim/population.h"
#include "sim_state_fixture.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <utility>

namespace
{

// A step of the month end as its observer hook reports it, or a mark a test adds itself.
struct RecordedCall {
    std::string name;
    int32_t arg;
    bool operator==(const RecordedCall &) const = default;
};

std::ostream &operator<<(std::ostream &out, const RecordedCall &call)
{
    return out << call.name << "(" << call.arg << ")";
}

using TickCall = std::pair<int, RecordedCall>;

// Rows of a saved game: the city records, the buildings, the month, the year and the routes' traded
// amounts.
constexpr int32_t ROW_CITY_RECORDS = 28;
constexpr int32_t ROW_BUILDINGS = 32;
constexpr int32_t ROW_MONTH = 36;
constexpr int32_t ROW_YEAR = 37;
constexpr int32_t ROW_ROUTE_TRADED = 115;

class TickSchedule : public SimStateTest
{
  public:
    // Every month-end step reported, in order; observe runs at each (with the step) before it is appended.
    static inline std::vector<RecordedCall> calls;
    static inline std::function<void(const RecordedCall &)> observe;

  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        calls.clear();
        observe = nullptr;
        g_city_records[CITY_PLAYER].player_city = 1;
        month_end_step_observer = [](const char *step) {
            RecordedCall call{step, 0};
            if (observe)
                observe(call);
            calls.push_back(call);
        };
        // The autosave writes "last.sav" into a folder of the test's own, its chunks packed through the
        // scratch buffer.
        temp_folder_enter(previous_folder_, folder_);
        own_scratch_ = scratch_buffer == nullptr;
        if (own_scratch_) {
            ASSERT_TRUE(scratch_buffer_allocate(0, 0));
        }
    }

    void TearDown() override
    {
        if (own_scratch_)
            scratch_buffer_free();
        temp_folder_leave(previous_folder_, folder_);
        building_grid[0] = 0;
        figures_clear_all(); // the plague walker of the month-end test
        month_end_step_observer = nullptr;
        observe = nullptr;
        SimStateTest::TearDown();
    }

    // The autosave's chunks read back once its worker is done (the city here is no whole game); false when
    // there is none.
    static bool autosave_read(SaveGameImage &image)
    {
        save_game_write_finish();
        FILE *f = std::fopen(SAVE_AUTOSAVE_NAME, "rb");
        bool shown = false;
        const bool read = f && save_game_decode(f, image, SAVE_AUTOSAVE_NAME, &shown);
        if (f)
            std::fclose(f);
        return read;
    }

    // The player's city record and a building as the autosave holds them.
    static CityRecord saved_city(const SaveGameImage &image)
    {
        CityRecord city{};
        std::memcpy(&city, image.rows[ROW_CITY_RECORDS].data() + CITY_PLAYER * sizeof(CityRecord),
                    sizeof city);
        return city;
    }
    static Building saved_building(const SaveGameImage &image, int32_t id)
    {
        Building b{};
        std::memcpy(&b, image.rows[ROW_BUILDINGS].data() + id * sizeof(Building), sizeof b);
        return b;
    }
    static int32_t saved_i32(const SaveGameImage &image, int32_t row)
    {
        int32_t v = 0;
        std::memcpy(&v, image.rows[row].data(), sizeof v);
        return v;
    }

    // A house of level 0 on tile (0, 0) that the daily passes keep: the position check finds it on its
    // tile, and without a map the road check would give it up on the fifth day, so its count starts low.
    static Building &probe_house(int32_t id, int16_t people)
    {
        Building &h = place(id, BUILD_HOUSE1, people);
        h.owner = CITY_PLAYER;
        h.no_contact = INT16_MIN;
        building_grid[h.grid_offset] = static_cast<int16_t>(id);
        return h;
    }

    // The money tests' city: a level-0 house of 200 taxed people that neither grows nor loses people, and
    // 120 workers, all employed by one building: the 200 are aged 30 (working share 120), sentiment 45
    // (nobody comes or goes).
    static Building &taxed_city()
    {
        CityRecord &city = city_current();
        g_house_models[0].evolve_desirability = 100;
        g_house_models[0].tax_multiplier = 1;
        Building &house = probe_house(3, 200);
        house.tax_cvr = 200;
        city.population_by_age[30] = 200;
        city.sentiment = 45;
        g_building_models[BUILD_MARKET].laborers = 120;
        place(20, BUILD_MARKET).acc = 1000;
        return house;
    }

    static void run_ticks(int n)
    {
        for (int i = 0; i < n; i++)
            game_tick_run();
    }

    static std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (const RecordedCall &call : calls)
            out.push_back(call.name);
        return out;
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

  private:
    std::filesystem::path previous_folder_;
    std::filesystem::path folder_;
    bool own_scratch_ = false;
};

constexpr int TICKS_PER_MONTH = GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH;

TEST_F(TickSchedule, OneDayRunsEachUpdateAtItsTick)
{
    place(7, 72); // a storage yard
    place(8, 79); // a mansion, alone in its class, keeps all the savings
    building_count_by_type[79] = 1;
    place(9, 72);
    g_buildings[9].state = BUILDING_STATE_CREATED; // made live by the sweep at tick 40
    CityRecord &city = city_current();
    city.population_by_age[20] = 12;
    city.population_by_age[30] = 18;
    desirability_grid[MAP_GRID_CELLS / 2] = 9;
    city.personal_savings = 700;
    trees_reachable = 1; // the growth pass at tick 20 clears it: no lumber mill works
    // Marks that the built updates leave at their ticks.
    Building &yard = g_buildings[7];
    yard.acc = 3;
    yard.tax_cvr = 3;
    Building &house = probe_house(12, 5);
    house.near_water = 1;
    house.service_access[SERVICE_TEACHER] = 5;
    g_building_models[BUILD_MARKET].laborers = 6;
    Building &market = place(14, BUILD_MARKET);
    market.acc = 4;
    g_building_models[BUILD_MARKET].damage_risk = 1;
    Building &ruin = place(15, BUILD_RUIN);
    ruin.fire_timer = 1;
    city.monument_advice = 7;
    // A finished obelisk not yet announced: the completion check posts its message at tick 32.
    Building &obelisk = place(11, BUILD_OBELISK3x3);
    obelisk.obelisk.progress = 100;
    // The goods updates, seen by the flags they recompute (nothing here has a road) and the lists they
    // rebuild: the granary list 8, the yard recount 16, the granary statistics 17, the consumer counters
    // 18, the harvest calendar 20 (the first day of month 0: wheat is due), the lodge recount 31.
    yard.storage_flag = 9;
    Building &granary = place(16, BUILD_GRANARY);
    granary.storage_flag = 9;
    granary.rome = 1;
    granary.granary.stock[RESOURCE_WHEAT] = 200;
    Building &pottery = place(17, BUILD_POTTERY_WORKSHOP);
    pottery.storage_flag = 9;
    Building &lodge = place(18, BUILD_CARPENTER_LODGE);
    lodge.shows = 7;
    granary_list_count = 5; // a stale list: no building loop reaches a granary before tick 10
    std::fill(std::begin(farm_harvest_due), std::end(farm_harvest_due), 0);
    city_house_list_count = 0;
    highest_building_id = 0; // tick 10 finds the highest id again
    // A campaign mission whose tutorial has not woken the gods: the mood update holds every mood at 30.
    settings_record.custom_map_flag = 0;
    city.god_mood[GOD_OSIRIS] = 77;

    int step = 0;
    int32_t decay_days_before = 0;
    std::vector<TickCall> seen;
    // No month-end step runs within the first day.
    observe = [&](const RecordedCall &call) { seen.push_back({step, call}); };
    std::fill(std::begin(trade_stock_targets), std::end(trade_stock_targets), -1);
    // The value each probe shows after each tick of the day.
    std::vector<std::pair<int, std::vector<int32_t>>> marks;
    side_panel_minimap_redraw_take();
    for (step = 0; step < GAME_TICKS_PER_DAY; step++) {
        game_tick_run();
        if (side_panel_minimap_redraw_take())
            seen.push_back({step, {"minimap redraw requested", 0}});
        marks.push_back({step,
                         {yard.acc,
                          house.no_contact - INT16_MIN,
                          city_house_list_count,
                          city.migration_rate,
                          house.pop,
                          market.employees,
                          house.service_access[SERVICE_TEACHER],
                          house.house_education,
                          house.desirability,
                          house.type,
                          yard.tax_cvr,
                          city.avg_education,
                          granary_list_count,
                          yard.storage_flag,
                          granary.storage_flag,
                          pottery.storage_flag,
                          farm_harvest_due[2],
                          lodge.shows,
                          ruin.fire_timer,
                          market.damage,
                          city.god_mood[GOD_OSIRIS]}});
        if (step == 23)
            house.spare_room = -2; // two people too many: the eviction at tick 24 sends them out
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
            EXPECT_EQ(highest_building_id, 18);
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
        if (step == 32) {
            EXPECT_EQ(building_count_by_type[72], 0) << "the buildings are counted at tick 33, not before";
            decay_days_before = visit_decay_counter;
        }
        if (step == 31) {
            EXPECT_EQ(obelisk.house_entertainment, 0) << "the finished monument is announced at tick 32";
        }
        if (step == 32) {
            EXPECT_EQ(obelisk.house_entertainment, 1);
            EXPECT_EQ(city_message_count, 1);
        }
        if (step == 33) {
            EXPECT_EQ(building_count_by_type[72], 2) << "a yard in use and one just created";
        }
        if (step == 44) {
            EXPECT_EQ(visit_decay_counter, decay_days_before) << "the visit counters decay at tick 45";
        }
        if (step == 45) {
            EXPECT_EQ(visit_decay_counter, (decay_days_before + 1) % 20);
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

    // Each probe changes at the tick of its update and at no other: acc decay 12, road access 21, the
    // house list 22, migration 23, eviction 24, labour 25, service decay 35, house values 36, building
    // desirability 38, evolution 39, tax coverage 48, averages 49; then the goods updates above; burning
    // ruins 43, fire and collapse 44, the gods' moods 1.
    const std::vector<int> probe_ticks = {12, 21, 22, 23, 24, 25, 35, 36, 38, 39, 48,
                                          49, 8,  16, 17, 18, 20, 31, 43, 44, 1};
    for (size_t p = 0; p < probe_ticks.size(); p++) {
        SCOPED_TRACE(testing::Message() << "probe of tick " << probe_ticks[p]);
        std::vector<int> changed;
        for (size_t i = 1; i < marks.size(); i++)
            if (marks[i].second[p] != marks[i - 1].second[p])
                changed.push_back(marks[i].first);
        EXPECT_EQ(changed, std::vector<int>{probe_ticks[p]});
    }
    EXPECT_EQ(market.employees, 6) << "needs, distribution, shares and workers in that order";
    EXPECT_EQ(house.pop, 3);
    EXPECT_EQ(city.homeless, 2);
    EXPECT_EQ(house.type, BUILD_HOUSE2);
    // The day end: the monument advice of the daily ratings, the crime of the houses.
    EXPECT_EQ(city.monument_advice, 0);
    EXPECT_EQ(house.crime, 80 / 5);

    // clang-format off
    const std::vector<TickCall> expected = {
        {3, {"minimap redraw requested", 0}},
        {30, {"minimap redraw requested", 0}},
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
    // The recounts leave their flags alone while the player's city flag is clear; the granary update runs
    // and tests the flag itself: its statistics wait, its market supply does not.
    g_city_records[CITY_PLAYER].player_city = 0;
    scenario_record.granary_flag = 1;
    Building &yard = place(7, BUILD_WAREHOUSE);
    Building &pottery = place(8, BUILD_POTTERY_WORKSHOP);
    Building &granary = place(9, BUILD_GRANARY);
    Building &market = place(10, BUILD_MARKET);
    yard.storage_flag = pottery.storage_flag = granary.storage_flag = 9;
    run_ticks(GAME_TICKS_PER_DAY);
    EXPECT_EQ(yard.storage_flag, 9);
    EXPECT_EQ(pottery.storage_flag, 9);
    EXPECT_EQ(granary.storage_flag, 9);
    EXPECT_EQ(market.market.stock[0], 200);
    scenario_record.granary_flag = 0;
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
        CityRecord &city = city_current();
        if (c.complex_type) {
            place(40, c.complex_type);
            city.has_temple_complex = 1;
            city.temple_complex_id = 40;
        }
        Building &house = probe_house(41, 5);
        house.service_access[SERVICE_JUGGLER] = 50;
        std::vector<int> days;
        for (int day = 0; day < 6; day++) {
            const int before = house.service_access[SERVICE_JUGGLER];
            run_ticks(GAME_TICKS_PER_DAY);
            if (house.service_access[SERVICE_JUGGLER] < before)
                days.push_back(day);
        }
        EXPECT_EQ(days, c.decay_days);
    }
}

TEST_F(TickSchedule, MonthEndRunsItsStepsInOrder)
{
    CityRecord &city = city_current();
    // Money: taxes 10 (200 taxed people, multiplier 1, rate 10), wages 30, interest 12, salary 50.
    city.treasury = -1200;
    city.tax_rate = 10;
    Building &house = taxed_city();
    city.wage_rate = 30;
    scenario_record.debt_interest = 12;
    city.salary_rank_set = 1;
    city.salary = 50;
    // Monthly counters.
    city.migration_month = 7;
    city.funds_stolen_month = 3;
    city.funds_lost_month = 4;
    city.months_since_festival = 4;
    city.festival_repeat_a = 5; // the festival update counts the timer down
    // Continue governing.
    city.continue_goal_active = 1;
    city.continue_months_left = 5;
    settings_record.autosave = 1;
    city_message_throttle_months[0] = 2;
    city_message_post(200, 0, 0, nullptr);
    city_message_post(201, 0, 0, nullptr);
    // A stormy sea dated this month marks the scenario events: it asks for the sea partners, finds none
    // and does nothing more.
    scenario_event_list.count = 1;
    ScenarioEvent &storm = scenario_event_list.events[0];
    storm.type = EVENT_STORMY_SEAS;
    storm.flags = 0;
    storm.month = static_cast<uint8_t>(game_month);
    storm.year.value = static_cast<int16_t>(game_year - scenario_record.start_year);
    // A granary that counts five carts on the way while one with 400 is really heading there.
    Building &granary = place(4, BUILD_GRANARY);
    granary.deliveries = 5;
    std::memset(figure_array, 0, sizeof figure_array);
    figure_array[6].state = FIGURE_STATE_ALIVE;
    figure_array[6].type = FIG_CART;
    figure_array[6].load_amount = 400;
    figure_array[6].destination_building = 4;
    calls.clear();

    struct Snapshot {
        int32_t treasury, months_in_debt, migration_last, migration_month, stolen, lost, festival,
            months_left, month, monument_advice, culture, history, sentiment, crime, incoming_carts,
            food_delivered_last, festival_timer, fish_amount_last;
    };
    std::vector<std::pair<std::string, Snapshot>> snaps;
    observe = [&](const RecordedCall &call) {
        snaps.push_back({call.name,
                         {city.treasury, city.months_in_debt, city.migration_last_month, city.migration_month,
                          city.funds_stolen_month, city.funds_lost_month, city.months_since_festival,
                          city.continue_months_left, game_month, city.monument_advice, city.culture_rating,
                          city.population_history_count, city.sentiment, house.crime, granary.deliveries,
                          city.food_delivered_last, city.festival_repeat_a, city.food_amount_last_month[1]}});
    };
    const auto at = [&](const std::string &name) {
        Snapshot found{};
        for (const auto &[n, s] : snaps)
            if (n == name)
                found = s;
        return found;
    };
    // Within the month: the sentiment on day 8, before the flood message.
    run_ticks(8 * GAME_TICKS_PER_DAY - 1);
    EXPECT_EQ(city.sentiment, 45);
    run_ticks(1);
    EXPECT_EQ(city.sentiment, 80) << "a city of 200 at the easiest difficulty";

    run_ticks(TICKS_PER_MONTH - 8 * GAME_TICKS_PER_DAY - 1);
    EXPECT_EQ(tutorial_flags[6], 0) << "the month ends with the last tick of day 15";
    // Marks for the updates of the last day end: the daily ratings, the monthly ratings, the sentiment.
    city.monument_advice = 7;
    city.culture_rating = 77;
    city.sentiment = 33;
    house.crime = 50;
    city.food_delivered_month = 123;
    city.food_amount_this_month[1] = 9; // fish landed this month
    // The health update leaves a mark: a house (of the other city) whose disease risk is full is struck,
    // and in the second campaign mission the first strike unlocks a tutorial stage.
    settings_record.campaign_mission = 2;
    city.city_health = 50;
    Building &sick = probe_house(13, 5);
    sick.owner = 0;
    sick.disease_risk = 1000;
    run_ticks(1);

    EXPECT_EQ(tutorial_flags[6], 1) << "the health update struck and unlocked the stage";
    const std::vector<std::string> expected = {
        "health_update_month",
        "invasion_events_month",
        "formation_update_legions_monthly",
    };
    EXPECT_EQ(tail_from("health_update_month"), expected);
    // The trade roll-over (the food producers' month) and the houses' meal (the month's deliveries roll
    // over) run after the health update and before the invasions.
    EXPECT_EQ(at("health_update_month").fish_amount_last, 0);
    EXPECT_EQ(at("health_update_month").food_delivered_last, 0);
    EXPECT_EQ(at("invasion_events_month").fish_amount_last, 9);
    EXPECT_EQ(at("invasion_events_month").food_delivered_last, 123);
    EXPECT_EQ(city.food_amount_this_month[1], 0);
    EXPECT_EQ(city.food_delivered_month, 0);
    // The autosave comes last; what it holds is what the month end left before day 0's updates.
    SaveGameImage image;
    ASSERT_TRUE(autosave_read(image));
    const CityRecord saved = saved_city(image);
    const Snapshot autosave{saved.treasury,
                            saved.months_in_debt,
                            saved.migration_last_month,
                            saved.migration_month,
                            saved.funds_stolen_month,
                            saved.funds_lost_month,
                            saved.months_since_festival,
                            saved.continue_months_left,
                            saved_i32(image, ROW_MONTH),
                            saved.monument_advice,
                            saved.culture_rating,
                            saved.population_history_count,
                            saved.sentiment,
                            saved_building(image, static_cast<int32_t>(&house - g_buildings)).crime,
                            saved_building(image, static_cast<int32_t>(&granary - g_buildings)).deliveries,
                            saved.food_delivered_last,
                            saved.festival_repeat_a,
                            saved.food_amount_last_month[1]};
    // The daily ratings run before the month end; the monthly ratings and the population history after
    // the incoming goods and before the festivals; the sentiment and crime of day 0 after the autosave.
    EXPECT_EQ(at("health_update_month").monument_advice, 0);
    EXPECT_EQ(at("formation_update_legions_monthly").culture, 77);
    EXPECT_EQ(at("formation_update_legions_monthly").history, 0);
    // The carts on the way are recounted between the legions' update and the festivals.
    EXPECT_EQ(at("formation_update_legions_monthly").incoming_carts, 5);
    // The festivals run after the legions' update and before the autosave.
    EXPECT_EQ(at("formation_update_legions_monthly").festival_timer, 5);
    EXPECT_EQ(autosave.festival_timer, 4);
    EXPECT_EQ(autosave.incoming_carts, 1);
    EXPECT_EQ(granary.deliveries_2, 400);
    EXPECT_EQ(autosave.culture, 0);
    EXPECT_EQ(autosave.history, 1);
    EXPECT_EQ(autosave.sentiment, 33);
    EXPECT_EQ(autosave.crime, 50);
    EXPECT_EQ(city.sentiment, 80);
    EXPECT_EQ(house.crime, 0) << "back to the floor in a small city";

    // The counters roll before the first monthly update.
    const Snapshot first = at("health_update_month");
    EXPECT_EQ(first.treasury, -1200);
    EXPECT_EQ(first.migration_last, 7);
    EXPECT_EQ(first.migration_month, 0);
    EXPECT_EQ(first.stolen, 0);
    EXPECT_EQ(first.lost, 0);
    EXPECT_EQ(first.festival, 5);
    // Taxes, wages, interest, salary and the debt check run between health and the invasions.
    const Snapshot after_money = at("invasion_events_month");
    EXPECT_EQ(after_money.treasury, -1200 + 10 - 30 - 12 - 50);
    EXPECT_EQ(after_money.months_in_debt, 1);
    // The continuation counts down between the scenario events and the legions.
    EXPECT_EQ(at("invasion_events_month").months_left, 5);
    EXPECT_EQ(at("formation_update_legions_monthly").months_left, 4);
    // The month advances after the legions' update and the message sort, before the incoming goods
    // recount; the message cool-downs counted down and the list was sorted newest first.
    EXPECT_EQ(city_message_throttle_months[0], 1);
    EXPECT_EQ(city_message_array[0].type, 326) << "the disease message of the month end";
    EXPECT_EQ(city_message_array[1].type, 250) << "the message of the tutorial stage the disease opened";
    EXPECT_EQ(city_message_array[2].type, 116) << "the warning of the city in debt, once in the month";
    EXPECT_EQ(city_message_array[3].type, 239) << "the message of the stage the population opened";
    EXPECT_EQ(city_message_array[4].type, 201);
    EXPECT_EQ(city_message_array[5].type, 200);
    EXPECT_EQ(sick.pop, 0);
    EXPECT_EQ(at("formation_update_legions_monthly").month, 0);
    EXPECT_EQ(autosave.month, 1);
    EXPECT_EQ(calls.back().name, "formation_update_legions_monthly");
    std::memset(figure_array, 0, sizeof figure_array);
    EXPECT_EQ(city_current().personal_savings, 50);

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
        settings_record.autosave = c.option;
        std::filesystem::remove(SAVE_AUTOSAVE_NAME);
        run_ticks(TICKS_PER_MONTH);
        save_game_write_finish(); // the autosave is written on the worker
        EXPECT_EQ(std::filesystem::exists(SAVE_AUTOSAVE_NAME), c.saves == 1);
    }
}

TEST_F(TickSchedule, YearEndRunsAfterTwelveMonths)
{
    CityRecord &city = city_current();
    city.tax_rate = 10;
    Building &house = taxed_city();
    city.wage_rate = 30;
    city.treasury = 5000;
    city.kingdom_rating_previous = 77;
    settings_record.autosave = 1;
    undo_possible = 1;
    // An opened route with loads traded this year: the year end empties its amounts.
    trade_cities[1].in_use = 1;
    trade_cities[1].route_open = 1;
    trade_cities[1].route_id = 4;
    route_traded_amounts[4][RESOURCE_FLAX] = 7;

    struct Snapshot {
        int32_t taxes_last_year, wages_last_year, year, undo, ageing_due, wind, kingdom_previous, history,
            sentiment, flax_traded;
    };
    std::vector<std::pair<std::string, Snapshot>> snaps;
    // The state each autosave holds; a month's autosave is read and taken away at the next month's
    // legions' update.
    std::vector<Snapshot> autosaves;
    const auto autosave_take = [&] {
        SaveGameImage image;
        if (!autosave_read(image))
            return;
        const CityRecord c = saved_city(image);
        int32_t flax = 0;
        std::memcpy(&flax,
                    image.rows[ROW_ROUTE_TRADED].data() +
                        (4 * RESOURCE_COUNT + RESOURCE_FLAX) * sizeof(int32_t),
                    sizeof flax);
        autosaves.push_back({c.taxes_last_year, c.wages_last_year, saved_i32(image, ROW_YEAR), undo_possible,
                             c.ageing_due, ruin_wind_direction, c.kingdom_rating_previous,
                             c.population_history_count, c.sentiment, flax});
        std::filesystem::remove(SAVE_AUTOSAVE_NAME);
    };
    observe = [&](const RecordedCall &call) {
        if (call.name == "formation_update_legions_monthly")
            autosave_take();
        snaps.push_back(
            {call.name,
             {city.taxes_last_year, city.wages_last_year, game_year, undo_possible, city.ageing_due,
              ruin_wind_direction, city.kingdom_rating_previous, city.population_history_count,
              city.sentiment, route_traded_amounts[4][RESOURCE_FLAX]}});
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
    ruin_wind_direction = 99;
    city.sentiment = 33;
    run_ticks(1);

    const std::vector<std::string> expected = {
        "formation_update_legions_monthly",
    };
    EXPECT_EQ(tail_from("formation_update_legions_monthly"), expected);
    autosave_take();
    // One autosave at every month end; those before the last keep the kingdom's yearly rules for the year
    // end.
    ASSERT_EQ(autosaves.size(), 12u);
    for (size_t m = 0; m < autosaves.size(); m++)
        EXPECT_EQ(autosaves[m].kingdom_previous == 77, m < 11) << "month " << m + 1;
    EXPECT_EQ(city.months_since_gift, 12) << "the monthly ratings ran every month";

    // The year, the undo and the clock change before the yearly updates; the ageing is due from the first
    // of them on, and the route amounts still hold the year's loads.
    const Snapshot before_year = at("formation_update_legions_monthly");
    EXPECT_EQ(before_year.ageing_due, 0);
    EXPECT_EQ(before_year.kingdom_previous, 77);
    EXPECT_EQ(before_year.flax_traded, 7);
    // The tax reset, the finance roll-over and the route amounts' reset at the year end.
    const Snapshot rolled = autosaves.back();
    EXPECT_EQ(rolled.year, GAME_START_YEAR + 1);
    EXPECT_EQ(rolled.undo, 0);
    EXPECT_EQ(rolled.ageing_due, 1);
    EXPECT_EQ(rolled.taxes_last_year, 12 * 10);
    EXPECT_EQ(rolled.wages_last_year, 12 * 30);
    EXPECT_EQ(rolled.flax_traded, 0);
    EXPECT_EQ(city.taxes_collected_lower, 0);
    EXPECT_EQ(house.taxes_paid, 0);
    // The ruins' wind and the year's ratings.
    const Snapshot year = autosaves.back();
    EXPECT_GE(year.wind, 0);
    EXPECT_LE(year.wind, 7);
    EXPECT_NE(year.kingdom_previous, 77);
    EXPECT_EQ(year.history, 12);
    EXPECT_EQ(year.sentiment, 33);
    EXPECT_EQ(city.sentiment, 80);

    EXPECT_EQ(game_year, GAME_START_YEAR + 1);
    EXPECT_EQ(game_month, 0);
    EXPECT_EQ(game_day, 0);
    EXPECT_EQ(game_total_days, 192);
}

TEST_F(TickSchedule, TutorialMessagesAndPopulationStageAtTheDayEnd)
{
    tutorial_flags[0] = 1;
    tutorial_flags[6] = 1;
    city_current().population_by_age[25] = 149;
    run_ticks(GAME_TICKS_PER_DAY);
    EXPECT_EQ(tutorial_flags[1], 0) << "149 people do not open the stage";
    city_current().population_by_age[25] = 150;
    run_ticks(GAME_TICKS_PER_DAY);
    EXPECT_EQ(city_current().tutorial_shown_1, 1);
    EXPECT_EQ(city_current().tutorial_shown_2, 1);
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{318, 1}, {239, 1}}))
        << "each posted once, as a pop-up: the tutorial message, then the stage's own";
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
        settings_record.campaign_mission = c.mission;
        settings_record.custom_map_flag = c.custom_map;
        tutorial_countdown = c.countdown;
        scenario_record.monuments[0] = 5;
        run_ticks(2 * TICKS_PER_MONTH);
        EXPECT_EQ(tutorial_countdown, c.countdown_after);
        EXPECT_EQ(scenario_record.monuments[0], c.monument_after);
        EXPECT_EQ(tutorial_flags[10], c.monument_after == 18 ? 1 : 0);
    }
}

TEST_F(TickSchedule, TickNumberOutsideTheDayEndsTheDay)
{
    // A corrupt saved clock must not index past the schedule.
    Building &house = place(3, BUILD_HOUSE1, 5);
    city_current().monument_advice = 7;
    // Marks of updates of the day: the highest id found again (tick 10), the population summed (tick 11),
    // the stock targets set (tick 2).
    highest_building_id = 0;
    city_current().population_by_age[20] = 12;
    std::fill(std::begin(trade_stock_targets), std::end(trade_stock_targets), -1);
    game_tick_number = 200;
    game_tick_run();
    EXPECT_EQ(game_tick_number, 0);
    EXPECT_EQ(game_day, 1);
    EXPECT_EQ(highest_building_id, 0) << "no update of the day ran";
    EXPECT_EQ(city_current().population, 0);
    EXPECT_EQ(trade_stock_targets[RESOURCE_GOLD], -1);
    EXPECT_EQ(city_current().monument_advice, 0) << "the day end's ratings ran";
    EXPECT_EQ(house.crime, 80 / 5) << "and the day end's crime";
}

TEST_F(TickSchedule, ClockResetStartsANewGame)
{
    game_tick_number = 12;
    game_day = 7;
    game_month = 5;
    game_year = 2105;
    game_total_days = 900;
    highest_building_id_ever = 77;
    anim_tick_counter = 41;
    game_clock_reset();
    EXPECT_EQ(game_tick_number, 0);
    EXPECT_EQ(game_day, 0);
    EXPECT_EQ(game_month, 0);
    EXPECT_EQ(game_year, 2098);
    EXPECT_EQ(game_total_days, 0);
    EXPECT_EQ(highest_building_id_ever, 0);
    EXPECT_EQ(tutorial_countdown, 16);
    EXPECT_EQ(anim_tick_counter, 0u) << "the figure animation counter restarts with the clock";
}

} // namespace
