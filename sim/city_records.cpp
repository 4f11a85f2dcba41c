// The reset of both city records, the gift sizes and the health coverage percentages.
#include "sim/city_records.h"

#include "core/calc.h"
#include "records/building.h"
#include "records/city_record.h"
#include "sim/gods.h"

#include <cstring>

// Puts both city records into their starting state and works out figures for the current city on
// request. The reset's starting values must follow the memset, which would wipe them. The reset
// fills the record at CITY_PLAYER, while the gift sizes and gold counters use whichever record
// city_current() gives. The health coverage reads the building table alone and changes no record.
void city_records_reset()
{
    std::memset(g_city_records, 0, sizeof(g_city_records));
    CityRecord &city = g_city_records[CITY_PLAYER];
    city.tax_rate = CITY_START_TAX_RATE;
    city.sentiment = CITY_START_SENTIMENT;
    city.city_health_target = CITY_START_HEALTH;
    city.city_health = CITY_START_HEALTH;
    city.wage_rate = CITY_START_WAGE_RATE;
    city.kingdom_wage_rate = CITY_START_WAGE_RATE;
    city.import_cursor = 1;
    city.import_cursor_2 = 1;
    city.months_since_festival = 1;
    city.festival_chosen_size = 1;
    city.gift_size_modest = 0;
    city.gift_size_generous = 0;
    city.gift_size_lavish = 0;
    gods_reset();
}

void city_gift_sizes_update()
{
    CityRecord &city = city_current();
    const int32_t savings = city.personal_savings;
    // Whole division drops the remainder: savings of 1000 give 145, 300 and 600, and savings of 0
    // still give 20, 50 and 100.
    city.gift_size_modest = savings / 8 + 20;
    city.gift_size_generous = savings / 4 + 50;
    city.gift_size_lavish = savings / 2 + 100;
}

void city_health_coverage_percentages(int32_t &apothecary, int32_t &embalmer, int32_t &physician,
                                      int32_t &dentist)
{
    int64_t total = 0, apothecary_sum = 0, embalmer_sum = 0, physician_sum = 0, dentist_sum = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0 || b.pop <= 0)
            continue;
        // A house weighs by its people, not as one house: 30 people with access beside 10 without
        // make 30 of 40.
        total += b.pop;
        if (b.service_access[SERVICE_APOTHECARY])
            apothecary_sum += b.pop;
        if (b.service_access[SERVICE_EMBALMER])
            embalmer_sum += b.pop;
        if (b.service_access[SERVICE_PHYSICIAN])
            physician_sum += b.pop;
        if (b.service_access[SERVICE_DENTIST])
            dentist_sum += b.pop;
    }
    // At most 4000 houses of 32767 people: the sums fit in 32 bits.
    const auto pct = [total](int64_t sum) { return calc_percentage(int32_t(sum), int32_t(total)); };
    apothecary = pct(apothecary_sum);
    embalmer = pct(embalmer_sum);
    physician = pct(physician_sum);
    dentist = pct(dentist_sum);
}

int32_t city_gold_delivered(int32_t amount)
{
    CityRecord &c = city_current();
    // Both counters grow by the same amount, and the caller gets the first one's new total.
    c.gold_delivered[0] += amount;
    c.gold_delivered[1] += amount;
    return c.gold_delivered[0];
}
