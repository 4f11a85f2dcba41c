// The new-game reset of the city records, the gift sizes and the health coverage percentages.
#include "records/building_types.h"
#include "records/resource_types.h"
#include "scenario/mission_start.h"
#include "sim/building_lifecycle.h"
#include "sim/city_records.h"
#include "sim/producers.h"
#include "sim_state_fixture.h"

namespace
{

using CityRecordsReset = SimStateTest;

// The reset must work from any earlier contents, so the records are filled with a non-zero pattern
// first. An expected 0 then proves that the field was written and not merely left alone.
TEST_F(CityRecordsReset, ResetGivesThePlayersRecordItsStartingValues)
{
    std::memset(g_city_records, 0x5a, sizeof(g_city_records));
    current_city_index = 0; // the starting values go to record 1 whatever record is current
    city_records_reset();

    // Read by its fixed index, because city_current() would follow current_city_index, which was
    // just set to 0.
    const CityRecord &player = g_city_records[CITY_PLAYER];
    EXPECT_EQ(player.tax_rate, 9);
    EXPECT_EQ(player.sentiment, 60);
    EXPECT_EQ(player.city_health_target, 50);
    EXPECT_EQ(player.city_health, 50);
    EXPECT_EQ(player.wage_rate, 30);
    EXPECT_EQ(player.kingdom_wage_rate, 30);
    EXPECT_EQ(player.import_cursor, 1);
    EXPECT_EQ(player.import_cursor_2, 1);
    EXPECT_EQ(player.months_since_festival, 1);
    EXPECT_EQ(player.festival_chosen_size, 1);
    // The reset leaves the gift sizes at 0; city_gift_sizes_update would give 20 for the same
    // empty savings.
    EXPECT_EQ(player.gift_size_modest, 0);
    EXPECT_EQ(player.treasury, 0);
    // The gods' reset: moods and targets 50, no points, the god effects idle at -1.
    for (int g = 0; g < 5; g++) {
        EXPECT_EQ(player.god_mood[g], 50);
        EXPECT_EQ(player.god_target_mood[g], 50);
        EXPECT_EQ(player.god_blessing_points[g], 0);
        EXPECT_EQ(player.god_curse_points[g], 0);
        EXPECT_EQ(player.god_months_since_festival[g], 0);
    }
    EXPECT_EQ(player.god_trade_favour, -1);
    EXPECT_EQ(player.god_trade_embargo, -1);
    EXPECT_EQ(player.god_export_bonus, -1);

    // Comparing raw bytes covers every field and the padding, so record 0 must be cleared as a
    // whole. ASSERT stops at the first wrong byte instead of reporting each one.
    const auto *other = reinterpret_cast<const uint8_t *>(&g_city_records[0]);
    for (size_t i = 0; i < sizeof(CityRecord); i++)
        ASSERT_EQ(other[i], 0) << "record 0 byte " << i;
}

TEST_F(CityRecordsReset, GiftSizesFromThePersonalSavings)
{
    // The sizes are savings / 8 + 20, / 4 + 50 and / 2 + 100. For 1000 that is 145, 300 and 600;
    // for -100 the first is -12 + 20 = 8.
    const struct {
        int32_t savings, modest, generous, lavish;
    } cases[] = {
        {0, 20, 50, 100},
        {1000, 145, 300, 600},
        {-100, 8, 25, 50}, // division truncates towards zero
        {7, 20, 51, 103},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.savings);
        city_current().personal_savings = c.savings;
        city_gift_sizes_update();
        EXPECT_EQ(city_current().gift_size_modest, c.modest);
        EXPECT_EQ(city_current().gift_size_generous, c.generous);
        EXPECT_EQ(city_current().gift_size_lavish, c.lavish);
    }
}

TEST_F(CityRecordsReset, HealthCoverageCountsPeopleOfOccupiedHousesInUse)
{
    // Starting at -1 shows that all four outputs are written even when there is nobody to count.
    int32_t apothecary = -1, embalmer = -1, physician = -1, dentist = -1;
    city_health_coverage_percentages(apothecary, embalmer, physician, dentist);
    EXPECT_EQ(apothecary + embalmer + physician + dentist, 0) << "nobody housed gives 0, not a division";

    // Any non-zero mark counts the whole house, whatever its size: a mark of 5 still gives 100 and
    // not more.
    place(2, 12, 30).service_access[SERVICE_DENTIST] = 5;
    city_health_coverage_percentages(apothecary, embalmer, physician, dentist);
    EXPECT_EQ(dentist, 100);
    EXPECT_EQ(apothecary, 0);
    EXPECT_EQ(embalmer, 0);
    EXPECT_EQ(physician, 0);

    // Now 120 people count, 30 with a dentist and 90 with a physician, hence 25 and 75.
    place(3, 12, 90).service_access[SERVICE_PHYSICIAN] = 1;
    place(4, 12, 0).service_access[SERVICE_APOTHECARY] = 1; // empty: not counted
    place(5, 12, 50).state = BUILDING_STATE_CREATED;        // not yet in use
    place(6, 70).service_access[SERVICE_EMBALMER] = 1;      // not a house
    // These 40 people must stay out of the divisor as well as the embalmer's count; with them the
    // dentist's share would be 30 / 160, or 18.
    g_buildings[6].pop = 40;
    city_health_coverage_percentages(apothecary, embalmer, physician, dentist);
    EXPECT_EQ(dentist, 25);
    EXPECT_EQ(physician, 75);
    EXPECT_EQ(apothecary, 0);
    EXPECT_EQ(embalmer, 0);
}

} // namespace

namespace
{

using GoldDelivery = SimStateTest;

// Gold only goes to a palace; it fills the treasury and the city's gold counters, and in the gold
// tutorial mission the counter reaching 500 opens the tutorial's next stage.
TEST_F(GoldDelivery, PalaceGoldCountsTowardsTheGoldStage)
{
    const int32_t palace = building_create(CITY_PLAYER, BUILD_PALACE1, 10, 10, 1, 0);
    const int32_t workshop = building_create(CITY_PLAYER, BUILD_POTTERY_WORKSHOP, 20, 10, 1, 0);
    ASSERT_GT(palace, 0);
    ASSERT_GT(workshop, 0);
    g_buildings[palace].state = g_buildings[workshop].state = BUILDING_STATE_IN_USE;
    settings_record.custom_map_flag = 0;
    // Taken from entry 4 of the unlock table, so the mission matches the tutorial flag with the
    // same index that is checked below.
    settings_record.campaign_mission = mission_unlock_table[4].mission;
    tutorial_flags[4] = 0;
    const CityRecord &c = city_current();

    // The return value is the amount accepted. The workshop takes none, and the treasury of
    // exactly 300 after the next delivery confirms that nothing was booked here.
    EXPECT_EQ(building_deliver_goods(workshop, 300, RESOURCE_GOLD), 0);
    EXPECT_EQ(building_deliver_goods(palace, 300, RESOURCE_GOLD), 300);
    EXPECT_EQ(c.treasury, 300);
    EXPECT_EQ(c.gold_delivered[0], 300);
    EXPECT_EQ(c.gold_delivered[1], 300);
    EXPECT_EQ(tutorial_flags[4], 0);
    // The stage depends on the running total and not on one delivery: 300 leaves the flag at 0,
    // and 300 + 200 reaches 500 exactly, which is enough.
    EXPECT_EQ(building_deliver_goods(palace, 200, RESOURCE_GOLD), 200);
    EXPECT_EQ(c.gold_delivered[0], 500);
    EXPECT_EQ(tutorial_flags[4], 1);
}

} // namespace
