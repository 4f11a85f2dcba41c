// The daily upkeep passes: decays, production progress, the houses' service values, building
// desirability, the city's averages and show counts, festival costs and the thieves of high-crime houses.
#include "figure/figure_store.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_coverage.h"
#include "sim_state_fixture.h"
#include "tests/map/map_fixture.h"

namespace
{

// Fixture for the daily passes. The passes read global tables (buildings, coverage, models,
// figures), so whatever a test leaves there would change the next one's results. Tests write the
// records directly, run one pass by hand and read the same records back; no pass runs unless a
// test calls it.
class BuildingUpkeep : public SimStateTest
{
  protected:
    // The base set-up runs first, then the tables these tests need on top of it are emptied.
    void SetUp() override
    {
        SimStateTest::SetUp();
        std::memset(city_coverage, 0, sizeof city_coverage);
        std::memset(g_building_models, 0, sizeof g_building_models);
        figures_clear_all();
    }
    // Reverse order of SetUp: the figures and coverage go first, the base class cleans up last.
    void TearDown() override
    {
        figures_clear_all();
        std::memset(city_coverage, 0, sizeof city_coverage);
        SimStateTest::TearDown();
    }

    // The thief pass acts on every tenth call: run it until it has acted once.
    static void thief_pass()
    {
        // Ten calls in a row contain exactly one acting call wherever the shared counter stands,
        // so callers need not reset it first.
        for (int i = 0; i < 10; i++)
            house_crime_release_thieves();
    }
};

TEST_F(BuildingUpkeep, DecaysStopAtZero)
{
    place(1, BUILD_HOUSE3).acc = 3;
    place(2, 59).acc = 3; // towers keep their count
    // Already at zero: the decay must leave it there and not step to -1.
    place(3, BUILD_MARKET).acc = 0;
    Building &created = place(4, BUILD_MARKET);
    // This state separates the two passes: acc falls for it, tax coverage does not. Both fields
    // start at 2, so the difference shows after one call.
    created.state = BUILDING_STATE_CREATED;
    created.acc = 2;
    created.tax_cvr = 2;
    place(5, BUILD_HOUSE3).tax_cvr = 50;
    building_acc_decay();
    building_tax_coverage_decay();
    EXPECT_EQ(g_buildings[1].acc, 2);
    EXPECT_EQ(g_buildings[2].acc, 3);
    EXPECT_EQ(g_buildings[3].acc, 0);
    EXPECT_EQ(created.acc, 1) << "every record that is not free loses acc";
    EXPECT_EQ(created.tax_cvr, 2) << "only buildings in use lose tax coverage";
    EXPECT_EQ(g_buildings[5].tax_cvr, 49);
}

TEST_F(BuildingUpkeep, ProductionProgressByWorkersInputsAndPtah)
{
    // One building per case. The stocks, workers and acc are set once, then the update runs for
    // the given number of days, and progress is the total expected at the end.
    struct Case {
        const char *name;
        int16_t type;
        int16_t employees;
        int16_t acc;
        int16_t goods;
        int16_t second_input;
        bool ptah, ptah_addon;
        int days;
        int32_t progress;
    };
    // Each day adds the number of employees: 12 * 33 = 396, while 12 * 34 = 408 is held at 400.
    // The clay pit would reach 50 * 5 = 250 and is held at 200. Ptah's bonus is half as much
    // again, so 12 becomes 18. Input goods must reach 100 where the type needs them: 99 gives no
    // progress at all.
    const Case cases[] = {
        {"a workshop with 12 workers is short of 400 after 33 days", BUILD_POTTERY_WORKSHOP, 12, 5, 100, 0,
         false, false, 33, 396},
        {"and full on the 34th, capped", BUILD_POTTERY_WORKSHOP, 12, 5, 100, 0, false, false, 34, 400},
        {"without its input nothing", BUILD_POTTERY_WORKSHOP, 12, 5, 99, 0, false, false, 3, 0},
        {"without walkers reaching houses nothing", BUILD_POTTERY_WORKSHOP, 12, 0, 100, 0, false, false, 3,
         0},
        {"a gatherer without input is capped at 200", BUILD_CLAY_PIT, 50, 5, 0, 0, false, false, 5, 200},
        {"Ptah's complex speeds the linen workshop", BUILD_LINEN_WORKSHOP, 12, 5, 100, 0, true, false, 1, 18},
        {"but not the pottery workshop", BUILD_POTTERY_WORKSHOP, 12, 5, 100, 0, true, true, 1, 12},
        {"a quarry only with the add-on", BUILD_QUARRY, 12, 5, 0, 0, true, false, 1, 12},
        {"a quarry with the add-on", BUILD_QUARRY, 12, 5, 0, 0, true, true, 1, 18},
        {"a brick maker with 30 straw works", BUILD_BRICK_MAKER, 10, 5, 100, 30, false, false, 1, 10},
        {"Ptah speeds the clay pit", BUILD_CLAY_PIT, 12, 5, 0, 0, true, false, 1, 18},
        {"the luxury workshop", BUILD_LUX_GOODS_WORKSHOP, 12, 5, 100, 0, true, false, 1, 18},
        {"the gold mine", BUILD_GOLD_MINE, 12, 5, 0, 0, true, false, 1, 18},
        {"the gem mine", BUILD_GEM_MINE, 12, 5, 0, 0, true, false, 1, 18},
        {"the copper mine", BUILD_COPPER_MINE, 12, 5, 0, 0, true, false, 1, 18},
        {"not the lumber mill", BUILD_LUMBER_MILL, 12, 5, 0, 0, true, true, 1, 12},
        {"the special quarry with the add-on", BUILD_SPECIAL_QUARRY, 12, 5, 0, 0, true, true, 1, 18},
        {"the granite quarry with the add-on", BUILD_GRANITE_QUARRY, 12, 5, 0, 0, true, true, 1, 18},
        {"the sandstone quarry with the add-on", BUILD_SANDSTONE_QUARRY, 12, 5, 0, 0, true, true, 1, 18},
        {"the brick maker with the add-on", BUILD_BRICK_MAKER, 12, 5, 100, 100, true, true, 1, 18},
        {"the brick maker not without", BUILD_BRICK_MAKER, 12, 5, 100, 100, true, false, 1, 12},
        {"a brick maker with 24 straw does not", BUILD_BRICK_MAKER, 10, 5, 100, 24, false, false, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_buildings, 0, sizeof g_buildings);
        // The flag lives in the city record, which clearing the buildings does not reach; without
        // this line a Ptah case would carry over into the next one.
        city_current().has_temple_complex = 0;
        if (c.ptah) {
            Building &complex = place(20, BUILD_TEMP_PTAH_LARGE);
            // A non-zero show_days[2] on the complex counts as its add-on. The quarry cases depend
            // on it: 12 a day without, 18 with.
            complex.show_days[2] = c.ptah_addon ? 1 : 0;
            city_current().has_temple_complex = 1;
            city_current().temple_complex_id = 20;
        }
        // The record is found through the returned id; its state, workers and stocks are then
        // overwritten so that the case decides them.
        const int32_t id = building_create(CITY_PLAYER, c.type, 0, 0, 1, 0);
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.employees = c.employees;
        b.acc = c.acc;
        b.goods = c.goods;
        b.second_input_stock = c.second_input;
        // Only the production pass runs, not the acc decay, so an acc of 5 still holds on the 34th
        // day.
        for (int day = 0; day < c.days; day++)
            building_production_update();
        EXPECT_EQ(b.production_progress, c.progress);
    }
}

TEST_F(BuildingUpkeep, OutputReadyAndTaken)
{
    const int32_t id = building_create(CITY_PLAYER, BUILD_BRICK_MAKER, 0, 0, 1, 0);
    Building &b = g_buildings[id];
    // 399 and 400 pin the boundary: output is ready only at the full 400.
    b.production_progress = 399;
    EXPECT_EQ(industry_output_ready(id), 0);
    b.production_progress = 400;
    EXPECT_EQ(industry_output_ready(id), 1);
    // One output uses up 100 of the main input and 25 of the second: 150 leaves 50 and 30 leaves
    // 5. Progress starts again from 0.
    b.goods = 150;
    b.second_input_stock = 30;
    industry_output_taken(id);
    EXPECT_EQ(b.production_progress, 0);
    EXPECT_EQ(b.goods, 50);
    EXPECT_EQ(b.second_input_stock, 5);

    const int32_t pit = building_create(CITY_PLAYER, BUILD_CLAY_PIT, 0, 0, 1, 0);
    // A gatherer is ready at 200, the same value its progress is capped at; with the limit of 400
    // it would never deliver.
    g_buildings[pit].production_progress = 200;
    EXPECT_EQ(industry_output_ready(pit), 1);
}

TEST_F(BuildingUpkeep, AServiceLasts96DaysAfterTheVisit)
{
    Building &b = place(1, BUILD_HOUSE5, 4);
    b.service_access[SERVICE_TEACHER] = 96;
    // A decay that touched this byte would bring it to 0 within the first five days.
    b.service_access[SERVICE_UNUSED_8] = 5;
    for (int day = 1; day <= 95; day++)
        house_services_decay();
    // house_education is derived from the service bytes and changes only when this runs, so it
    // must follow the decay before each check. After 95 days the teacher byte is 96 - 95 = 1,
    // which still counts in full.
    house_values_update();
    EXPECT_EQ(b.house_education, 1) << "95 days after the visit";
    house_services_decay();
    house_values_update();
    EXPECT_EQ(b.house_education, 0) << "96 days after the visit";
    EXPECT_EQ(b.service_access[SERVICE_UNUSED_8], 5) << "the reserved byte is not touched";
}

TEST_F(BuildingUpkeep, HouseValuesFromTheServiceBytes)
{
    struct Case {
        std::vector<int> services;
        int32_t coverage; // each of the four entertainment coverages
        int8_t entertainment, education, health, religion;
    };
    // Coverage of 100 in all four slots gives 20 entertainment, 50 gives 10; the juggler and
    // dancer visits add the other 40 of the second total. Education gains one for each of its two
    // services, religion one for each god visited.
    const Case cases[] = {
        {{}, 0, 0, 0, 0, 0},
        {{}, 100, 20, 0, 0, 0},
        {{SERVICE_JUGGLER, SERVICE_DANCER}, 50, 10 + 10 + 30, 0, 0, 0},
        {{SERVICE_MUSICIAN, SERVICE_BULLFIGHTER}, 0, 60, 0, 0, 0},
        {{SERVICE_TEACHER, SERVICE_LIBRARIAN}, 0, 0, 2, 0, 0},
        {{SERVICE_LIBRARIAN}, 0, 0, 1, 0, 0},
        {{SERVICE_PHYSICIAN, SERVICE_EMBALMER, SERVICE_DENTIST}, 0, 0, 0, 2, 0},
        {{SERVICE_PRIEST_GOD0, SERVICE_PRIEST_GOD0 + 2, SERVICE_PRIEST_GOD0 + 4}, 0, 0, 0, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.services.size());
        Building &b = place(1, BUILD_HOUSE5, 4);
        // Every case reuses building 1, so the visits of the case before must be wiped.
        std::memset(b.service_access, 0, sizeof b.service_access);
        for (int s : c.services)
            b.service_access[s] = 1;
        for (int slot : {COVERAGE_JUGGLER, COVERAGE_MUSICIAN, COVERAGE_DANCER, COVERAGE_SENET})
            city_coverage[slot] = c.coverage;
        house_values_update();
        EXPECT_EQ(b.house_entertainment, c.entertainment);
        EXPECT_EQ(b.house_education, c.education);
        EXPECT_EQ(b.house_health, c.health);
        EXPECT_EQ(b.house_religion, c.religion);
    }
}

TEST_F(BuildingUpkeep, BuildingDesirabilityFromGridWaterAndHeight)
{
    map_fixture_new(MAP_CLASS_56);
    struct Case {
        int8_t grid;
        uint8_t near_water, height;
        int8_t desirability;
    };
    // Water adds 10. Height adds 10 at level 1 and 2 more for each further level, up to 18 from
    // level 5 on, so 5 becomes 15, 17, 19, 21, 23 and then stays. 100 + 10 + 18 = 128 does not fit
    // the signed byte and is held at 127.
    const Case cases[] = {
        {0, 0, 0, 0},  {-30, 0, 0, -30}, {5, 1, 0, 15},    {5, 0, 1, 15},   {5, 0, 2, 17}, {5, 0, 3, 19},
        {5, 0, 4, 21}, {5, 0, 9, 23},    {100, 1, 5, 127}, {90, 0, 5, 108}, {5, 0, 5, 23}, {5, 0, 6, 23},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.grid) << " water " << int(c.near_water) << " height " << int(c.height));
        Building &b = place(1, BUILD_MARKET);
        b.x = 20;
        b.y = 20;
        b.size = 2;
        b.near_water = c.near_water;
        // The other three tiles of the 2 by 2 footprint are far lower, so reading the origin tile
        // or an average would give a wrong result.
        for (int32_t o : {map_grid_offset(20, 20), map_grid_offset(21, 20), map_grid_offset(20, 21)})
            desirability_grid[o] = -50;
        desirability_grid[map_grid_offset(21, 21)] = c.grid; // the highest tile of the footprint counts
        height_grid[map_grid_offset(20, 20)] = c.height;
        building_desirability_update();
        EXPECT_EQ(b.desirability, c.desirability);
    }
}

TEST_F(BuildingUpkeep, AveragesShowsAndFestivalCosts)
{
    // Integer average: (2 + 1) / 2 = 1. If the empty house were left out, the result would be 2.
    place(1, BUILD_HOUSE5, 4).house_education = 2;
    place(2, BUILD_HOUSE5, 0).house_education = 1; // an empty house counts too
    Building &booth = place(3, BUILD_JUGGLER);
    booth.show_days[0] = 5;
    place(4, BUILD_MUSICIAN); // no show at all: 2 juggler and 2 musician shows missing
    // Only the dancer show is on here, so this venue adds 3 missing juggler and 3 missing musician
    // shows, the second term in the sums below.
    Building &pavilion = place(5, BUILD_DANCER);
    pavilion.show_days[2] = 1;
    place(6, BUILD_SENET_HOUSE);
    Building &stage = place(7, BUILD_JUGGLER); // a second part of a venue: its shows are the main part's
    // A non-zero prev_part marks it as a later part. Counted as its own venue, it would raise the
    // missing juggler shows above 5.
    stage.prev_part = 4;
    CityRecord &c = city_current();
    c.population = 2600;
    // Exactly what 2600 people need: (2600 / 500 + 1) * 100 = 600. The grand festival is still
    // allowed at equality.
    c.goods_stock[15] = 600;
    c.festival_chosen_size = 3;
    city_coverage_averages_update();
    EXPECT_EQ(c.avg_education, 1);
    EXPECT_EQ(c.shows_playing_a, 1);
    EXPECT_EQ(c.shows_missing_a, 2 + 3);
    EXPECT_EQ(c.shows_playing_b, 0);
    EXPECT_EQ(c.shows_missing_b, 2 + 3);
    EXPECT_EQ(c.shows_playing_c, 1);
    EXPECT_EQ(c.shows_missing_c, 0);
    EXPECT_EQ(c.shows_missing_d, 100);
    EXPECT_EQ(c.show_most_missing, 4);
    EXPECT_EQ(c.festival_cost_small, 2600 / 20 + 10);
    EXPECT_EQ(c.festival_cost_large, 2600 / 10 + 20);
    EXPECT_EQ(c.festival_cost_grand, 2600 / 5 + 40);
    EXPECT_EQ(c.festival_beer_needed, 600);
    EXPECT_EQ(c.festival_grand_blocked, 0);
    EXPECT_EQ(c.festival_chosen_size, 3);

    // One short of the need: the grand festival is blocked and the choice already made drops from
    // 3 to 2.
    c.goods_stock[15] = 599;
    city_coverage_averages_update();
    EXPECT_EQ(c.festival_grand_blocked, 1);
    EXPECT_EQ(c.festival_chosen_size, 2) << "a grand festival is no longer possible";

    // With no house left the average has nothing to divide by; it must become 0 and not keep the
    // earlier value.
    std::memset(g_buildings, 0, sizeof g_buildings);
    city_coverage_averages_update();
    EXPECT_EQ(c.show_most_missing, 0) << "a city with no venue misses nothing";
    EXPECT_EQ(c.avg_education, 0);
}

// The festival costs and the beer a grand festival needs step with the population: the beer every 500
// people, the small festival every 20, the large every 10, the grand every 5.
TEST_F(BuildingUpkeep, FestivalCostsStepWithThePopulation)
{
    // All divisions drop the remainder. For 499 people: 24 + 10 = 34, 49 + 20 = 69, 99 + 40 = 139,
    // and 100 beer; one person more moves all four.
    const struct {
        int32_t population, small, large, grand, beer;
    } cases[] = {
        {0, 10, 20, 40, 100},    {4, 10, 20, 40, 100},     {5, 10, 20, 41, 100},      {9, 10, 20, 41, 100},
        {10, 10, 21, 42, 100},   {19, 10, 21, 43, 100},    {20, 11, 22, 44, 100},     {499, 34, 69, 139, 100},
        {500, 35, 70, 140, 200}, {999, 59, 119, 239, 200}, {1000, 60, 120, 240, 300},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(testing::Message() << "population " << t.population);
        CityRecord &c = city_current();
        c.population = t.population;
        c.goods_stock[15] = 10000;
        city_coverage_averages_update();
        EXPECT_EQ(c.festival_cost_small, t.small);
        EXPECT_EQ(c.festival_cost_large, t.large);
        EXPECT_EQ(c.festival_cost_grand, t.grand);
        EXPECT_EQ(c.festival_beer_needed, t.beer);
    }
}

TEST_F(BuildingUpkeep, ThievesLeaveHighCrimeHouses)
{
    map_fixture_new(MAP_CLASS_56);
    struct Case {
        const char *name;
        int32_t population;
        int houses; // houses at crime 1000 with a road next to them
        int thieves;
    };
    // The 2 % is rounded down: 2,499 people give 49.98, so 49, although 60 houses qualify. 49
    // people give 0.98, so none.
    const Case cases[] = {
        {"49 people release none", 49, 3, 0},
        {"2 % of 150 people: 3", 150, 5, 3},
        {"2,499 people: 49", 2499, 60, 49},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_buildings, 0, sizeof g_buildings);
        figures_clear_all();
        // BUILD_HOUSE5 uses model 4. A floor other than 0 shows that crime falls back to the
        // model's value and is not just cleared.
        g_house_models[4].crime_floor = 30;
        city_current().population = c.population;
        for (int i = 0; i < c.houses; i++) {
            Building &h = place(1 + i, BUILD_HOUSE5, 3);
            // Rows of 20 houses, x from 18 to 37, at y 26, 28 and 30. The gap between rows holds
            // the road, so no house stands on the road of the row above.
            h.x = static_cast<int16_t>(18 + i % 20);
            h.y = static_cast<int16_t>(26 + 2 * (i / 20));
            h.size = 1;
            h.crime = 1000;
            terrain_grid[map_grid_offset(h.x, h.y + 1)] |= TERRAIN_ROAD;
        }
        thief_pass();
        int thieves = 0;
        for (int id = 1; id < MAX_FIGURES; id++)
            thieves += figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == FIG_THIEF;
        EXPECT_EQ(thieves, c.thieves);
        // With no thief released, the house has no agent to look up.
        if (c.thieves > 0) {
            const Building &first = g_buildings[1];
            EXPECT_EQ(first.crime, 30) << "back to the level's floor";
            const Figure *thief = figure_get(first.agent);
            EXPECT_EQ(thief->type, FIG_THIEF);
            EXPECT_EQ(thief->home_building, 1);
            EXPECT_EQ(thief->action_state, 8);
            EXPECT_EQ(thief->direction, 4);
            // The low four bits of the tile variant give a wait of 10 to 25 ticks.
            EXPECT_EQ(thief->wait_ticks, (first.tile_variant & 15) + 10);
            EXPECT_EQ(thief->tile_y, first.y + 1) << "on the road next to the house";
        }
    }

    // Thieves go out on every tenth call only.
    std::memset(g_buildings, 0, sizeof g_buildings);
    figures_clear_all();
    // The loop below tests call % 10, so the counter has to start level with it.
    house_crime_pass_calls = 0;
    city_current().population = 150;
    Building &lone = place(1, BUILD_HOUSE5, 3);
    lone.x = 18;
    lone.y = 26;
    lone.size = 1;
    lone.crime = 1000;
    for (int32_t call = 1; call <= 20; call++) {
        SCOPED_TRACE(call);
        house_crime_release_thieves();
        EXPECT_EQ(lone.crime, call % 10 == 0 ? 30 : 1000);
        // Put back after every call, so that call 20 finds the house over the limit again after
        // call 10 lowered it.
        lone.crime = 1000;
    }
    // The counter must reach 1000: at 999 the house keeps it, on the tenth call as well.
    lone.crime = 999;
    for (int32_t call = 1; call <= 10; call++)
        house_crime_release_thieves();
    EXPECT_EQ(lone.crime, 999);

    // A house whose thief is still out sends no second one, but its crime falls back all the same.
    Building &h = g_buildings[1];
    // The thief released on call 10 above. No figure update runs in this test, so it is still out.
    const int32_t out = h.agent;
    h.crime = 1000;
    thief_pass();
    EXPECT_EQ(h.agent, out);
    EXPECT_EQ(h.crime, 30);
}

} // namespace
