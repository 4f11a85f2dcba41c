// The counters inside a town's buildings at the ends of their ranges, loaded and run through a day's and a
// month's end: the updates that add to them (crime, the health risks and marks, taxes, fire and damage)
// never overflow, what they leave is a game a load accepts, and a value a load let through is one those
// updates live with.
#include "app/game_tick.h"
#include "records/building.h"
#include "records/city_record.h"
#include "scenario/save_game.h"
#include "sim/building_upkeep.h"
#include "sim/game_clock.h"
#include "sim/health.h"
#include "tests/support/demo_mission.h"
#include "tests/support/valley_town.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace
{

std::string log_from(size_t at)
{
    std::ifstream in("status.txt", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return at < log.size() ? log.substr(at) : std::string();
}

using BuildingCounters = DemoMissionTest;

struct Counter {
    const char *what;
    std::function<void(Building &)> set;
    // What the month's end left in the house, when it still has people.
    std::function<bool(const Building &)> after;
};

TEST_F(BuildingCounters, ATownsCountersAtTheEndsOfTheirRangesRunTheMonthsEndWithoutOverflow)
{
    ValleyTown town;
    ASSERT_TRUE(town.start(NORMAL, 2));
    // The sentiment adds the model's crime to every house once the city is past its first few hundred.
    for (int32_t month = 0; month < 12 && city_current().population < 300; month++)
        for (int32_t tick = 0; tick < GAME_DAYS_PER_MONTH * GAME_TICKS_PER_DAY; tick++)
            game_tick();
    ASSERT_GE(city_current().population, 300);
    int32_t house = 0;
    for (int32_t id = 1; id < MAX_BUILDINGS && !house; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_IN_USE && b.house_class != 0 && b.pop > 0)
            house = id;
    }
    ASSERT_GT(house, 0);
    // The town on the last tick of its month.
    game_day = GAME_DAYS_PER_MONTH - 1;
    game_tick_number = GAME_TICKS_PER_DAY - 1;
    SaveGameImage town_image;
    save_game_snapshot(town_image);
    town_image.state.file_name = "the valley town";

    const auto crime_kept = [](const Building &b) { return b.crime >= 0 && b.crime <= HOUSE_CRIME_MAX; };
    const Counter counters[] = {
        // Held at the top of its range (a policeman passing in the tick may lower it by his visit), where
        // the overflow wrapped it below 0 and the clamp left it at 0.
        {"crime at INT32_MAX", [](Building &b) { b.crime = INT32_MAX; },
         [](const Building &b) { return b.crime > HOUSE_CRIME_MAX / 2 && b.crime <= HOUSE_CRIME_MAX; }},
        {"crime at INT32_MIN", [](Building &b) { b.crime = INT32_MIN; }, crime_kept},
        {"the disease risk at its top", [](Building &b) { b.disease_risk = HEALTH_RISK_MAX; },
         [](const Building &b) { return b.disease_risk < HEALTH_RISK_MAX; }},
        {"the malaria risk at its top", [](Building &b) { b.malaria_risk = HEALTH_RISK_MAX; },
         [](const Building &b) { return b.malaria_risk < HEALTH_RISK_MAX; }},
        {"a disease mark of INT32_MIN months",
         [](Building &b) {
             b.disease_struck = 1;
             b.health_data[HEALTH_MARK_MONTHS] = INT32_MIN;
         },
         [](const Building &b) { return b.health_data[HEALTH_MARK_MONTHS] == 0 && !b.disease_struck; }},
        {"a malaria countdown of INT32_MIN",
         [](Building &b) { b.health_data[HEALTH_MALARIA_COUNTDOWN] = INT32_MIN; },
         [](const Building &b) { return b.health_data[HEALTH_MALARIA_COUNTDOWN] == 0; }},
        {"taxes paid at INT32_MAX", [](Building &b) { b.taxes_paid = INT32_MAX; },
         [](const Building &b) { return b.taxes_paid >= 0; }},
        {"the fire risk at INT16_MAX", [](Building &b) { b.fire_risk = INT16_MAX; }, nullptr},
        {"the damage at INT16_MAX", [](Building &b) { b.damage = INT16_MAX; }, nullptr},
        {"the people at INT16_MAX", [](Building &b) { b.pop = INT16_MAX; }, nullptr},
    };
    for (const Counter &c : counters) {
        SCOPED_TRACE(c.what);
        SaveGameImage image = town_image;
        Building b;
        std::memcpy(&b, image.rows[32].data() + house * sizeof b, sizeof b);
        c.set(b);
        std::memcpy(image.rows[32].data() + house * sizeof b, &b, sizeof b);
        const size_t log_at = log_from(0).size();
        ASSERT_EQ(save_game_load_image(image), SAVE_GAME_OK) << log_from(log_at);
        // The month's end, then a day of the new month.
        game_tick();
        const Building &now = g_buildings[house];
        if (c.after && now.state == BUILDING_STATE_IN_USE && now.pop > 0) {
            EXPECT_TRUE(c.after(now));
        }
        for (int32_t tick = 0; tick < GAME_TICKS_PER_DAY; tick++)
            game_tick();
        SaveGameImage after;
        save_game_snapshot(after);
        after.state.file_name = "the town a day on";
        EXPECT_TRUE(save_game_image_is_a_game(after)) << log_from(log_at);
    }
}

} // namespace
