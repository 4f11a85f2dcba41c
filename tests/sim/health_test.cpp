// Health and disease: the house risks by the city's health and the distances to marsh and water, the
// health target and its warnings, outbreaks, malaria spreading month by month, the plague and its walker,
// the disease mark and the month's messages.
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/god_types.h"
#include "records/map_grid.h"
#include "sim/city_health.h"
#include "sim/city_warning.h"
#include "sim/flood.h"
#include "sim/health.h"
#include "sim/house_model.h"
#include "sim_state_fixture.h"
#include "tests/map/map_fixture.h"
#include "tests/support/city_warnings.h"

namespace
{

class HealthTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        fresh();
    }
    void TearDown() override
    {
        figures_clear_all();
        flood_flag_rose = 0;
        SimStateTest::TearDown();
    }

    // A custom map (the health rules of the first missions do not apply), an empty 56 x 56 map, no
    // figures, health 50 and house models without risks.
    static void fresh()
    {
        clear_all();
        map_fixture_new(MAP_CLASS_56);
        figures_clear_all();
        settings_record.custom_map_flag = 1;
        settings_record.warnings_enabled = 1;
        city_warning_layout_reset();
        city_current().city_health = 50;
        flood_flag_rose = 0;
        random_seed();
    }

    // A 1 x 1 house of the level with people on tile (x, y).
    static Building &house_at(int32_t id, int32_t x, int32_t y, int16_t people, int32_t level = 2)
    {
        Building &b = place(id, static_cast<int16_t>(BUILD_HOUSE1 + level), people);
        b.owner = CITY_PLAYER;
        b.size = 1;
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.grid_offset = map_grid_offset(x, y);
        building_grid[b.grid_offset] = static_cast<int16_t>(id);
        return b;
    }

    static int32_t plague_walkers()
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAGUE_DUDE;
        return n;
    }
};

TEST_F(HealthTest, TheDiseaseRiskFollowsTheCityHealth)
{
    struct Case {
        int32_t health;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {50, 100, 120}, // exactly the model's value
        {100, 100, 20}, // lowered by 100 minus the value
        {100, 50, 0},   // never below 0
        {0, 950, 1000}, // never above 1000
        {30, 0, 60},
    };
    g_house_models[2].disease_risk = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << " risk " << c.before);
        city_current().city_health = c.health;
        Building &b = house_at(5, 10, 10, 8);
        b.disease_risk = c.before;
        house_health_risks_update(5, 0);
        EXPECT_EQ(b.disease_risk, c.after);
    }
}

TEST_F(HealthTest, TheMalariaRiskFollowsHealthMarshAndWaterByClimate)
{
    struct Case {
        int32_t climate;
        int32_t marsh, water;
        int32_t rise;
    };
    // health base 30, health 50: base - health = -20.
    const Case cases[] = {
        {0, 10, 40, -20 + 2 * 45 - 1 + 16},       // water counts as 1
        {1, 10, 40, -20 + 2 * 45 - 40 + 16},      //
        {2, 10, 40, (-20 + 2 * 45 - 40 + 8) / 2}, //
        {2, 50, 3, (-20 + 2 * 5 - 3 + 8) / 2},    // -5 / 2 = -2: truncated towards zero
        {1, 60, 0, -20 + 2 * (55 - 60) - 0 + 16}, // a far marsh lowers the risk
    };
    g_house_models[2].health_base = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "climate " << c.climate << " marsh " << c.marsh);
        scenario_record.climate = static_cast<uint8_t>(c.climate);
        Building &b = house_at(5, 10, 10, 8);
        b.malaria_risk = 500;
        b.health_data[HEALTH_MARSH_DISTANCE] = c.marsh;
        b.health_data[HEALTH_WATER_DISTANCE] = c.water;
        house_health_risks_update(5, 0);
        EXPECT_EQ(b.malaria_risk, 500 + c.rise);
    }
}

TEST_F(HealthTest, DistancesAreMeasuredToTheNearestReedsAndWater)
{
    Building &b = house_at(5, 20, 20, 8);
    terrain_grid[map_grid_offset(23, 24)] |= TERRAIN_REEDS; // 3, 4: 5 tiles
    terrain_grid[map_grid_offset(10, 19)] |= TERRAIN_WATER; // farther ring than the reeds
    terrain_grid[map_grid_offset(26, 26)] |= TERRAIN_REEDS; // a farther ring
    const RandomState before = random_state;
    house_health_risks_update(5, 1);
    EXPECT_EQ(b.health_data[HEALTH_MARSH_DISTANCE], 5);
    EXPECT_EQ(b.health_data[HEALTH_WATER_DISTANCE], 10); // sqrt(100 + 1), truncated
    // Without reeds or water anywhere, the distance is the map's larger side.
    terrain_grid[map_grid_offset(23, 24)] = 0;
    terrain_grid[map_grid_offset(26, 26)] = 0;
    terrain_grid[map_grid_offset(10, 19)] = 0;
    house_health_risks_update(5, 1);
    EXPECT_EQ(b.health_data[HEALTH_MARSH_DISTANCE], 56);
    EXPECT_EQ(b.health_data[HEALTH_WATER_DISTANCE], 56);
    // Kept when not measuring; one draw of the game generator each time, whose value is not used.
    b.health_data[HEALTH_MARSH_DISTANCE] = 7;
    house_health_risks_update(5, 0);
    EXPECT_EQ(b.health_data[HEALTH_MARSH_DISTANCE], 7);
    RandomState expected = before;
    std::swap(random_state, expected);
    for (int i = 0; i < 3; i++)
        random_generate();
    std::swap(random_state, expected);
    EXPECT_EQ(random_state.reg_a, expected.reg_a);
    EXPECT_EQ(random_state.reg_b, expected.reg_b);
}

TEST_F(HealthTest, TheTargetWeighsCoverageAndFavoursSmallCities)
{
    struct Case {
        int32_t population;
        bool covered;
        bool bast;
        int32_t target;
    };
    // The bonus bands on both sides of every edge, then coverage and Bast's complex.
    const Case cases[] = {
        {150, false, false, 100}, {199, false, false, 100}, {200, false, false, 90},
        {599, false, false, 80},  {999, false, false, 60},  {1000, false, false, 50},
        {1250, false, false, 30}, {1499, false, false, 10}, {1500, false, false, 0},
        {5000, true, false, 100}, {1500, true, true, 105},  {1000, false, true, 52},
        {399, false, false, 90},  {400, false, false, 80},  {600, false, false, 70},
        {799, false, false, 70},  {800, false, false, 60},  {1099, false, false, 50},
        {1100, false, false, 40}, {1199, false, false, 40}, {1200, false, false, 30},
        {1299, false, false, 30}, {1300, false, false, 20}, {1399, false, false, 20},
        {1400, false, false, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.population << (c.covered ? " covered" : "")
                                        << (c.bast ? " with Bast's complex" : ""));
        fresh();
        CityRecord &city = city_current();
        city.population = c.population;
        city.city_health = 100; // no plague, no risks
        Building &b = house_at(5, 10, 10, 40);
        if (c.covered) {
            b.service_access[SERVICE_EMBALMER] = 10;
            b.service_access[SERVICE_PHYSICIAN] = 10;
            b.house_food_level = 3;
        }
        if (c.bast) {
            Building &complex = place(30, BUILD_TEMP_BAST_LARGE);
            complex.show_days[2] = 1;
            city.has_temple_complex = 1;
            city.temple_complex_id = 30;
        }
        health_update_month();
        EXPECT_EQ(city.city_health_target, c.target);
    }
}

TEST_F(HealthTest, PartialCoverageScoresByServiceAndFood)
{
    // A house of 50 of the city's 100 people counts its score times 0.01 times 50 in single precision,
    // truncated: a score of 10 gives 4.99999..., so 4.
    struct Case {
        bool mortuary, physician;
        uint8_t foods;
        int32_t target;
    };
    const Case cases[] = {
        {false, false, 0, 0}, {true, false, 0, 12}, {false, true, 0, 7},  {false, false, 1, 4},
        {false, false, 2, 7}, {false, false, 5, 9}, {false, true, 1, 32}, {true, true, 2, 47},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        fresh();
        CityRecord &city = city_current();
        city.population = 1500; // no bonus
        city.city_health = 100;
        Building &b = house_at(5, 10, 10, 50);
        b.service_access[SERVICE_EMBALMER] = c.mortuary ? 1 : 0;
        b.service_access[SERVICE_PHYSICIAN] = c.physician ? 1 : 0;
        b.house_food_level = c.foods;
        house_at(6, 12, 10, 50); // no coverage
        health_update_month();
        EXPECT_EQ(city.city_health_target, c.target);
    }
    // A house of all the city's 100 people gives its whole score, each term on its own (times 0.01 times
    // 100 in single precision: 15, 10 and 20 come out a little short and are truncated).
    const Case whole[] = {
        {true, false, 0, 25},  {false, true, 0, 14}, {false, false, 1, 9}, {false, false, 2, 14},
        {false, false, 3, 19}, {false, true, 1, 65}, {true, true, 3, 100},
    };
    for (const Case &c : whole) {
        SCOPED_TRACE(testing::Message() << "whole city, score " << c.target);
        fresh();
        CityRecord &city = city_current();
        city.population = 1500;
        city.city_health = 100;
        Building &b = house_at(5, 10, 10, 100);
        b.service_access[SERVICE_EMBALMER] = c.mortuary ? 1 : 0;
        b.service_access[SERVICE_PHYSICIAN] = c.physician ? 1 : 0;
        b.house_food_level = c.foods;
        health_update_month();
        EXPECT_EQ(city.city_health_target, c.target);
    }
}

TEST_F(HealthTest, NoPlagueAtHealth40OrAbove)
{
    g_house_models[2].disease_risk = 0;
    for (int32_t health : {40, 55, 100}) {
        SCOPED_TRACE(health);
        fresh();
        Building &b = house_at(5, 10, 10, 20);
        for (int32_t month = 0; month < 300; month++) {
            city_current().city_health = health;
            b.disease_risk = 500;
            b.malaria_risk = 0;
            health_update_month();
        }
        EXPECT_EQ(plague_walkers(), 0);
        EXPECT_EQ(b.pop, 20);
    }
    // Below 40 the roll succeeds in some months.
    fresh();
    Building &b = house_at(5, 10, 10, 20);
    int32_t month = 0;
    for (; month < 100 && plague_walkers() == 0; month++) {
        city_current().city_health = 0;
        b.disease_risk = 100;
        b.pop = 20;
        health_update_month();
    }
    EXPECT_EQ(plague_walkers(), 1);
    EXPECT_EQ(city_current().plague_walkers, 1);
    const Figure &walker = figure_array[1];
    EXPECT_EQ(walker.home_building, 5);
    EXPECT_EQ(walker.wait_ticks, PLAGUE_WALKER_TICKS);
    EXPECT_EQ(walker.action_state, 8);
    EXPECT_EQ(walker.roam_mode, 1) << "it roams at once: no road to aim at on this map";
    EXPECT_EQ(b.pop, 0);
    EXPECT_EQ(b.disease_struck, 1);
}

TEST_F(HealthTest, MalariaSpreadsToTheHousesAroundMonthByMonth)
{
    struct Case {
        const char *what;
        int32_t health;
        int32_t month;
        // Houses at distance 1, 2, 3 and 5 of the outbreak: struck at this update, or the countdown left.
        bool struck[4];
        int32_t countdown[4];
    };
    const Case cases[] = {
        {"health 85 before month 9: no spread", 85, 8, {false, false, false, false}, {0, 0, 0, 0}},
        {"health 85 in month 9 still spreads", 85, 9, {true, false, false, false}, {0, 0, 0, 0}},
        {"health 85 in month 11", 85, 11, {true, false, false, false}, {0, 0, 0, 0}},
        {"health 40: three tiles", 40, 0, {true, false, false, false}, {0, 1, 2, 0}},
        {"health 0: at most four tiles", 0, 0, {true, false, false, false}, {0, 1, 2, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        g_house_models[2].disease_risk = -100; // no house at risk: no plague in the way
        game_month = c.month;
        city_current().city_health = c.health;
        city_current().population = 5000;
        Building &outbreak = house_at(5, 20, 20, 10);
        outbreak.malaria_risk = 1000;
        const int32_t distances[] = {1, 2, 3, 5};
        for (int32_t i = 0; i < 4; i++)
            house_at(10 + i, 20 + distances[i], 20 - (i % 2), 10);
        health_update_month();
        EXPECT_EQ(outbreak.pop, 0);
        EXPECT_EQ(city_current().malaria_outbreaks_month, 1);
        for (int32_t i = 0; i < 4; i++) {
            SCOPED_TRACE(testing::Message() << "distance " << distances[i]);
            const Building &b = g_buildings[10 + i];
            EXPECT_EQ(b.pop == 0, c.struck[i]);
            EXPECT_EQ(b.health_data[HEALTH_MALARIA_COUNTDOWN], c.countdown[i]);
        }
        // One month later the next ring falls.
        if (c.countdown[1] == 1) {
            g_buildings[5].malaria_risk = 0;
            health_update_month();
            EXPECT_EQ(g_buildings[11].pop, 0);
            EXPECT_EQ(g_buildings[12].pop, 10);
            EXPECT_EQ(g_buildings[12].health_data[HEALTH_MALARIA_COUNTDOWN], 1);
        }
    }
}

TEST_F(HealthTest, AStruckHouseKeepsItsMarkForTwoMonthsAndThePlagueWalkerPassesItBy)
{
    Building &b = house_at(5, 10, 10, 12);
    Building &other = house_at(6, 12, 11, 7);
    Building &far = house_at(7, 13, 10, 7);
    city_current().city_health = 100;
    house_disease_strike(5);
    EXPECT_EQ(b.pop, 0);
    EXPECT_EQ(b.disease_struck, 1);
    EXPECT_EQ(b.health_data[HEALTH_MARK_MONTHS], DISEASE_MARK_MONTHS);
    // The walker's step: the marked house has nobody to lose, its neighbour within 2 tiles falls, the one
    // 3 tiles away does not.
    b.pop = 5; // people moved back in while the mark stands
    disease_strike_houses_in_area(10, 10);
    EXPECT_EQ(b.pop, 5);
    EXPECT_EQ(other.pop, 0);
    EXPECT_EQ(far.pop, 7);
    health_update_month();
    EXPECT_EQ(b.disease_struck, 1);
    health_update_month();
    EXPECT_EQ(b.disease_struck, 0);
    EXPECT_EQ(b.health_data[HEALTH_MARK_MONTHS], 0);
}

TEST_F(HealthTest, TheFirstCampaignMissionsKeepHealthAt75)
{
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 1;
    Building &b = house_at(5, 10, 10, 12);
    b.disease_risk = 1000;
    b.disease_struck = 1;
    b.health_data[HEALTH_MARK_MONTHS] = 1;
    health_update_month();
    EXPECT_EQ(city_current().city_health, 75);
    EXPECT_EQ(city_current().city_health_target, 75);
    EXPECT_EQ(b.pop, 12) << "no outbreak";
    EXPECT_EQ(b.disease_struck, 0) << "the marks still count down";
    EXPECT_TRUE(posted_messages().empty());
}

TEST_F(HealthTest, HealthMovesTwoTowardsTheTargetAndWarnsOfItsBands)
{
    struct Case {
        int32_t health;
        int32_t population; // the target is the small-city bonus: 100 below 200, 0 from 1500
        int32_t after;
        std::vector<int32_t> warnings;
    };
    const Case cases[] = {
        {28, 1500, 26, {}},    // falling within its tens
        {30, 1500, 28, {97}},  // into the twenties
        {21, 1500, 19, {96}},  // below 20 every fall warns
        {19, 1500, 17, {96}},  //
        {11, 1500, 9, {95}},   //
        {1, 1500, 0, {95}},    // not past the target
        {40, 1500, 38, {98}},  //
        {50, 1500, 48, {}},    //
        {18, 1600, 20, {100}}, // rising into the twenties... with more than 300 people
        {9, 1600, 11, {99}},   //
        {38, 1600, 40, {}},    // 40 and above: nothing
        {8, 1600, 10, {99}},   //
        {98, 150, 100, {}},    //
        {100, 150, 100, {}},   // at the target
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << " -> " << c.after);
        fresh();
        g_house_models[2].disease_risk = -200; // no house at risk: no plague in the way
        CityRecord &city = city_current();
        city.city_health = c.health;
        city.population = c.population;
        if (c.population == 1600) {
            // A covered house pulls the target up to 100 in a large city.
            Building &b = house_at(5, 10, 10, 10);
            b.service_access[SERVICE_EMBALMER] = 1;
            b.service_access[SERVICE_PHYSICIAN] = 1;
            b.house_food_level = 3;
        }
        health_update_month();
        EXPECT_EQ(city.city_health, c.after);
        EXPECT_EQ(city_warnings_in_slots(), c.warnings);
    }
}

TEST_F(HealthTest, TheMonthsMessagesComeOncePerKindInTheirOrder)
{
    g_house_models[2].disease_risk = 0;
    city_current().city_health = 50;
    city_current().population = 5000;
    // Two disease outbreaks and one malaria outbreak: the last house of each kind is named.
    for (int32_t id : {5, 6})
        house_at(id, 5 * id, 10, 10).disease_risk = 1000;
    house_at(7, 40, 40, 10).malaria_risk = 1000;
    plague_strike(1); // as Bast's curse does in the month: the first highest risk
    health_update_month();
    const std::vector<std::pair<int32_t, uint8_t>> expected = {
        {MESSAGE_PLAGUE, 1}, {MESSAGE_DISEASE, 1}, {MESSAGE_MALARIA, 1}};
    EXPECT_EQ(posted_messages(), expected);
    EXPECT_EQ(city_message_array[1].param2, g_buildings[6].grid_offset);
    EXPECT_EQ(city_message_array[0].param2, g_buildings[5].grid_offset) << "the plague took the first";
    EXPECT_EQ(city_message_array[2].param1, g_buildings[7].type);
    health_update_month();
    EXPECT_EQ(posted_messages().size(), 3u) << "nothing new the next month";
}

TEST_F(HealthTest, AForcedPlagueFindsSomeHouseWhenNoneIsAtRisk)
{
    plague_strike(1);
    EXPECT_EQ(plague_walkers(), 0) << "no house at all";
    for (int32_t id = 5; id < 10; id++)
        house_at(id, 2 * id, 10, 4);
    house_at(10, 30, 10, 0); // empty: never picked
    plague_strike(0);
    EXPECT_EQ(plague_walkers(), 0) << "unforced, it needs a house at risk";
    plague_strike(1);
    EXPECT_EQ(plague_walkers(), 1);
    int32_t struck = 0;
    for (int32_t id = 5; id < 10; id++)
        struck += g_buildings[id].pop == 0;
    EXPECT_EQ(struck, 1);
    EXPECT_EQ(figure_array[1].tile_x, g_buildings[figure_array[1].home_building].x);
}

TEST_F(HealthTest, TheFirstStrikeOfTheSecondMissionUnlocksItsTutorialStage)
{
    settings_record.custom_map_flag = 0;
    settings_record.campaign_mission = 2;
    house_at(5, 10, 10, 4);
    house_at(6, 12, 10, 4);
    house_disease_strike(5);
    EXPECT_EQ(tutorial_flags[6], 1);
    house_disease_strike(6);
    int32_t stage_messages = 0;
    for (const auto &m : posted_messages())
        stage_messages += m.first == 250;
    EXPECT_EQ(stage_messages, 1) << "the stage unlocks once";
}

} // namespace
