// The monthly debt rule and its penalty table.
#include "sim/city_debt.h"

#include "records/city_record.h"
#include "records/settings_record.h"
#include "sim/city_message.h"
#include "sim/city_ratings.h"

#include <algorithm>

// clang-format off
const int32_t debt_rating_penalty[DEBT_PENALTY_DIFFICULTIES][DEBT_PENALTY_YEARS] = {
    { -2,  -5,  -7, -10, -15, -20, -27, -35, -47, -50}, // very easy
    { -3,  -7, -12, -20, -30, -35, -40, -45, -50, -50}, // easy
    { -5, -10, -20, -35, -50, -50, -50, -50, -50, -50}, // normal
    {-10, -25, -40, -50, -50, -50, -50, -50, -50, -50}, // hard
    {-15, -35, -50, -50, -50, -50, -50, -50, -50, -50}, // impossible
};
// clang-format on

namespace
{

constexpr int32_t MESSAGE_YEAR_IN_DEBT = 121;

} // namespace

void city_debt_month_check()
{
    CityRecord &city = city_current();
    if (city.treasury >= 0) {
        city.months_in_debt = 0;
        city.years_in_debt = 0;
        return;
    }
    city.months_in_debt++;
    if (city.months_in_debt % 12 != 0)
        return;
    city.years_in_debt++;
    // Both counters and the difficulty come from files: keep the table lookup inside the table.
    const int32_t years = std::clamp(city.years_in_debt, 1, DEBT_PENALTY_YEARS);
    const int32_t difficulty = std::clamp(settings_record.difficulty, 0, DEBT_PENALTY_DIFFICULTIES - 1);
    city_kingdom_rating_change(debt_rating_penalty[difficulty][years - 1]);
    city_message_popup_request = 1;
    city_message_post(MESSAGE_YEAR_IN_DEBT, 0, 0, nullptr);
}
