// City ratings: culture from the coverages, prosperity from the finances and housing (capped by the
// housing), monument from the scenario's monuments and goods goals, kingdom from the king's favour; the
// advice codes beside them and the gift to the king.
#include "sim/city_ratings.h"

#include "core/calc.h"
#include "monument/monument_slots.h"
#include "monument/mausoleum.h"
#include "monument/pyramid.h"
#include "monument/sun_temple.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "sim/city_coverage.h"
#include "sim/city_records.h"
#include "sim/game_clock.h"
#include "sim/gods.h"
#include "sim/house_model.h"
#include "sim/mission_goals.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

constexpr int32_t CULTURE_BANDS = 6;
constexpr int32_t KINGDOM_OPEN_PLAY = 50;
// After this many months without a gift, the next one has its full effect again.
constexpr int32_t GIFT_MONTHS_FORGOTTEN = 12;
constexpr int32_t GIFTS_LATELY_MAX = 4;
constexpr int32_t GIFT_COUNTER_WRAP = 4;
constexpr int32_t SPHINX_STAGES = 16;
// Campaign missions below this number are spared the yearly loss of one kingdom point; custom maps
// are not.
constexpr int32_t FIRST_KINGDOM_MISSION = 2;
constexpr int32_t PROSPERITY_PENALTY = 3;

// These numbers are stored in the city record as prosperity_reason, so a changed value alters what
// its readers get.
enum ProsperityReason : int32_t {
    PROSPERITY_REASON_NONE = 0,
    PROSPERITY_REASON_CAP = 3,
    PROSPERITY_REASON_FINANCES = 4,
    PROSPERITY_REASON_EMPLOYMENT = 5,
    PROSPERITY_REASON_WAGES = 6,
    PROSPERITY_REASON_HOUSING = 7,
    PROSPERITY_REASON_DEBT = 8,
    PROSPERITY_REASON_LABOUR = 10,
    PROSPERITY_REASON_TRADE = 11,
};

// kingdom_trend uses another scale, where 2 is rising, 1 steady and 0 falling; the two can't share
// these names.
enum ProsperityTrend : int32_t {
    PROSPERITY_RISING = 0,
    PROSPERITY_FALLING = 1,
    PROSPERITY_STEADY = 2,
};

// There is one score more than there are bands: scores[0] is for coverage up to bands[0],
// scores[i] for coverage below bands[i], and the last for coverage at or above the final band.
struct CultureRow {
    int32_t scores[CULTURE_BANDS + 1];
    int32_t bands[CULTURE_BANDS];
};

// clang-format off
// Coverage rows: juggler, musician, dancer, senet, religion, school, library, dentist, physician, embalmer.
constexpr CultureRow culture_table[CULTURE_ROWS] = {
    {{ 5, 15, 25, 40, 55, 75, 100}, {0, 20, 40, 60, 80, 100}},
    {{10, 20, 30, 45, 60, 80, 100}, {0, 20, 40, 60, 80, 100}},
    {{15, 25, 35, 50, 65, 85, 100}, {0, 20, 40, 60, 80, 100}},
    {{50, 55, 65, 75, 85, 95, 100}, {0, 20, 40, 60, 80, 100}},
    {{ 0, 10, 25, 40, 60, 85, 100}, {0, 20, 40, 60, 80, 100}},
    {{40, 45, 50, 60, 75, 85, 100}, {0, 20, 40, 60, 80, 100}},
    {{60, 65, 70, 75, 80, 90, 100}, {0, 20, 40, 60, 80, 100}},
    {{15, 20, 25, 35, 50, 65, 100}, {0, 20, 40, 60, 80,  90}},
    {{20, 25, 30, 40, 55, 70, 100}, {0, 20, 40, 60, 80,  90}},
    {{35, 45, 55, 70, 85, 100, 100}, {0, 20, 40, 60, 80, 100}},
};

// Kingdom favour a gift brings, by the gifts given lately (0..4) and the size (modest, generous, lavish).
constexpr int32_t gift_favour[GIFTS_LATELY_MAX + 1][3] = {
    {3, 5, 10},
    {1, 3,  5},
    {0, 1,  3},
    {0, 0,  1},
    {0, 0,  0},
};
// clang-format on

// Resources of the goods goals that count towards the monument score, and those worth twice as much.
constexpr int32_t goods_goal_resources[] = {1, 8, 10, 13, 15, 17, 18, 19, 20, 23, 24, 25, 26, 28, 30};

bool finished_good(int32_t resource)
{
    switch (resource) {
    case 10:
    case 13:
    case 15:
    case 17:
    case 19:
    case 23:
    case 28:
        return true;
    default:
        return false;
    }
}

// The ten coverages in the culture table's row order.
void culture_coverages(int32_t out[CULTURE_ROWS])
{
    // The call fills four percentages at once; the apothecary figure has no row in the culture
    // table.
    int32_t apothecary = 0, embalmer = 0, physician = 0, dentist = 0;
    city_health_coverage_percentages(apothecary, embalmer, physician, dentist);
    out[0] = city_coverage[COVERAGE_JUGGLER];
    out[1] = city_coverage[COVERAGE_MUSICIAN];
    out[2] = city_coverage[COVERAGE_DANCER];
    out[3] = city_coverage[COVERAGE_SENET];
    out[4] = city_coverage[COVERAGE_RELIGION];
    out[5] = city_coverage[COVERAGE_SCHOOL];
    out[6] = city_coverage[COVERAGE_LIBRARY];
    out[7] = dentist;
    out[8] = physician;
    out[9] = embalmer;
}

// The lowest score over the rows and the row that gives it (-1 when every row scores 100).
int32_t culture_lowest(int32_t &row)
{
    // Culture is as good as its weakest service, so raising any other row changes nothing. On a
    // tie the earlier row is kept, because a later one must score strictly lower.
    int32_t coverages[CULTURE_ROWS];
    culture_coverages(coverages);
    int32_t lowest = 100;
    row = -1;
    for (int32_t r = 0; r < CULTURE_ROWS; r++) {
        const int32_t score = city_culture_score(r, coverages[r]);
        if (score < lowest) {
            lowest = score;
            row = r;
        }
    }
    return lowest;
}

// The change of the quarterly prosperity update and, for the explanation, its reason.
struct ProsperityChange {
    int32_t change;
    int32_t reason;
    int32_t priority;
};

// The highest priority wins, and the first one tested wins a tie: a trade reason of 1 is not
// replaced by an employment reason of 1.
void prosperity_reason(ProsperityChange &p, int32_t reason, int32_t priority)
{
    if (priority > p.priority) {
        p.reason = reason;
        p.priority = priority;
    }
}

// construction is last year's for the update, this year's for the explanation (only the tests that look
// at construction alone use it).
ProsperityChange prosperity_change(int32_t construction)
{
    const CityRecord &c = city_current();
    // Priority 0 lies below every reason recorded further down, so the first one replaces this
    // default.
    ProsperityChange p{0, PROSPERITY_REASON_FINANCES, 0};
    // Widening the first term makes the whole sum 64-bit, so large yearly totals can't overflow.
    const int64_t income =
        int64_t(c.taxes_last_year) + c.exports_last_year + c.donations_last_year + c.extra_income_last_year;
    const int64_t expenses = int64_t(c.wages_last_year) + c.interest_last_year + c.salary_last_year +
                             c.construction_last_year + c.imports_last_year;
    if (income > expenses) {
        p.change = 5;
    } else if (income - expenses + construction / 2 > 0) {
        p.change = 3;
    } else if (income < expenses) {
        p.change = -8;
        prosperity_reason(p, PROSPERITY_REASON_FINANCES, 8);
    } else if (construction < 0) {
        p.change = -5;
        prosperity_reason(p, PROSPERITY_REASON_FINANCES, 5);
    }

    if (c.exports_last_year > c.imports_last_year) {
        p.change += 1;
    } else {
        if (c.exports_last_year < c.imports_last_year)
            p.change -= 1;
        // Balanced trade costs nothing but is still recorded as a reason, since it also earns
        // nothing.
        prosperity_reason(p, PROSPERITY_REASON_TRADE, 1);
    }

    const int32_t u = c.unemployment_percent;
    // A shortage of workers is tested first and replaces the unemployment bands altogether, so low
    // unemployment earns no bonus while jobs stand empty.
    if (c.labor_shortfall > 0) {
        p.change -= 1;
        prosperity_reason(p, PROSPERITY_REASON_LABOUR, 1);
    } else if (u < 5) {
        p.change += 2;
    } else if (u < 10) {
        // Unemployment of 5 to 9 percent leaves the score alone but is noted as what holds it
        // back.
        prosperity_reason(p, PROSPERITY_REASON_EMPLOYMENT, 1);
    } else if (u < 15) {
        p.change -= 1;
        prosperity_reason(p, PROSPERITY_REASON_EMPLOYMENT, 1);
    } else if (u < 20) {
        p.change -= 2;
        prosperity_reason(p, PROSPERITY_REASON_EMPLOYMENT, 2);
    } else {
        p.change -= 3;
        prosperity_reason(p, PROSPERITY_REASON_EMPLOYMENT, 3);
    }

    if (c.house_food_kinds_eaten_max <= 1)
        p.change -= 1;

    // The year's average wage rate against the kingdom's, after the modifier. A yearly sum of 408
    // averages 34; with a kingdom rate of 30 and no modifier the difference is 4, worth 1 point. A
    // difference of 0 changes nothing.
    const int32_t w = c.wage_rate_sum_last_year / 12 - c.kingdom_wage_rate - city_ra_complex_modifier();
    if (w > 5) {
        p.change += 2;
    } else if (w >= 1) {
        p.change += 1;
    } else if (w >= -5 && w <= -1) {
        p.change -= 1;
        prosperity_reason(p, PROSPERITY_REASON_WAGES, 1);
    } else if (w >= -10 && w <= -6) {
        p.change -= 2;
        prosperity_reason(p, PROSPERITY_REASON_WAGES, 2);
    } else if (w < -10) {
        p.change -= 3;
        prosperity_reason(p, PROSPERITY_REASON_WAGES, 3);
    }

    if (calc_percentage(c.pop_level_upto_3, c.population) > 95) {
        p.change -= 1;
        prosperity_reason(p, PROSPERITY_REASON_HOUSING, 1);
    }
    if (calc_percentage(c.pop_level_from_14, c.population) > 10)
        p.change += 2;
    if (c.tribute_unpaid) {
        p.change -= 1;
        prosperity_reason(p, PROSPERITY_REASON_DEBT, 1);
    }
    if (c.shows_playing_d > 0)
        p.change += 1;
    if (monument_any_complete())
        p.change += 1;
    return p;
}

bool goal_met(bool enabled, int32_t value, int32_t goal, int32_t percent)
{
    // A goal the scenario doesn't use counts as met, so it can't spoil a milestone.
    return !enabled || value >= calc_percent_of(goal, percent);
}

// The salary excess: how far the salary rank chosen lies above the governor's rank.
int32_t salary_excess(const CityRecord &c)
{
    // Rank 0 is counted one milder: rank 0 with level 2 gives 2, while rank 3 with level 5 gives
    // 3. Above rank 0 the result is therefore 0 or at least 2.
    const int32_t d = c.salary_level - c.rank;
    if (d <= 0)
        return 0;
    return c.rank == 0 ? d : d + 1;
}

} // namespace

int32_t city_culture_score(int32_t row, int32_t coverage)
{
    // A row outside the table uses the nearest valid one. In row 7 (dentist) coverage 85 is below
    // the last band of 90 and scores 65, while 90 scores 100. Most rows need a coverage of 100 for
    // the top score.
    const CultureRow &r = culture_table[std::clamp(row, 0, CULTURE_ROWS - 1)];
    if (coverage <= r.bands[0])
        return r.scores[0];
    for (int32_t band = 1; band < CULTURE_BANDS; band++)
        if (coverage < r.bands[band])
            return r.scores[band];
    return r.scores[CULTURE_BANDS];
}

void city_culture_advice_refresh()
{
    int32_t row = -1;
    culture_lowest(row);
    // When every row scores 100 there is no weakest one, and the previous advice stays.
    if (row >= 0)
        city_current().culture_advice = row;
}

void city_culture_rating_update()
{
    int32_t row = -1;
    const int32_t lowest = culture_lowest(row);
    CityRecord &c = city_current();
    if (row >= 0)
        c.culture_advice = row;
    c.culture_rating = std::clamp(lowest, 0, 100);
}

void city_prosperity_cap_update()
{
    int64_t weighted = 0, people = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state == BUILDING_STATE_FREE || b.house_class == 0)
            continue;
        // The cap is the average house prosperity weighted by people: 100 people at 20 and 300 at
        // 60 give 20000 / 400 = 50. With nobody housed it is 0, which brings the rating down to 0
        // at the next quarterly update.
        weighted += int64_t(house_model_get(house_level_of(b)).prosperity) * b.pop;
        people += b.pop;
    }
    city_current().prosperity_cap = people > 0 ? static_cast<int32_t>(weighted / people) : 0;
}

void city_prosperity_quarter_update()
{
    CityRecord &c = city_current();
    int32_t p = c.prosperity_rating + prosperity_change(c.construction_last_year).change;
    // The cap applies at once, so a rating above a fallen cap drops straight to it whatever the
    // change was.
    if (p > c.prosperity_cap)
        p = c.prosperity_cap;
    p = std::clamp(p, 0, 100);
    c.prosperity_rating = p;
    // Runs after the new rating is stored, because the explanation compares that rating with the
    // cap.
    city_prosperity_explain();
}

void city_prosperity_explain()
{
    CityRecord &c = city_current();
    const ProsperityChange p = prosperity_change(c.construction_this_year);
    // A new city with a rating of 0 in the scenario's first year shows no reason, since last
    // year's figures say nothing yet.
    if (p.change == 0 || (c.prosperity_rating == 0 && game_year == scenario_record.start_year)) {
        c.prosperity_reason = PROSPERITY_REASON_NONE;
        c.prosperity_trend = PROSPERITY_STEADY;
    } else if (p.change > 0) {
        // The gain would pass the cap, so housing is named as the limit. The cap is recalculated
        // monthly and the rating quarterly, so the rating may lie above, on or below it here, and
        // the trend follows from that.
        if (c.prosperity_rating + p.change > c.prosperity_cap) {
            c.prosperity_reason = PROSPERITY_REASON_CAP;
            c.prosperity_trend = c.prosperity_rating > c.prosperity_cap    ? PROSPERITY_FALLING
                                 : c.prosperity_rating == c.prosperity_cap ? PROSPERITY_STEADY
                                                                           : PROSPERITY_RISING;
        } else {
            c.prosperity_trend = PROSPERITY_RISING;
            // Even a rising rating names its strongest drag, if one was recorded.
            c.prosperity_reason = p.priority > 0 ? p.reason : PROSPERITY_REASON_NONE;
        }
    } else {
        c.prosperity_trend = PROSPERITY_FALLING;
        c.prosperity_reason = p.reason;
    }
}

void city_prosperity_penalty()
{
    CityRecord &c = city_current();
    c.prosperity_rating = std::max(0, c.prosperity_rating - PROSPERITY_PENALTY);
    // Replaces whatever reason was shown until the next explanation; the trend is left as it was.
    c.prosperity_reason = PROSPERITY_REASON_DEBT;
}

void city_kingdom_update(int32_t year_end)
{
    CityRecord &c = city_current();
    // Open play fixes the rating and leaves early, so the gift months, yearly changes and advice
    // are not updated.
    if (scenario_record.open_play) {
        c.kingdom_rating = KINGDOM_OPEN_PLAY;
        return;
    }
    // Counted every month, and set back to 0 by each gift. Gifts spaced less than a year apart
    // therefore keep adding up in gifts_lately.
    if (++c.months_since_gift >= GIFT_MONTHS_FORGOTTEN)
        c.gifts_lately = 0;
    if (year_end) {
        // Last year's marks are cleared before this year's are set, so a missed milestone can
        // affect the advice until the next year end.
        c.salary_excess = 0;
        c.missed_milestone = 0;
        c.failed_request_penalty = 0;
        if (settings_record.campaign_mission >= FIRST_KINGDOM_MISSION || settings_record.custom_map_flag)
            c.kingdom_rating -= 1;
        if (c.tribute_unpaid) {
            // Unpaid tribute costs 3 points in the first year, 5 in the second and 8 from the
            // third on. The point for a year in profit is given only when tribute is paid.
            c.kingdom_rating -= c.tribute_years_unpaid <= 1 ? 3 : c.tribute_years_unpaid == 2 ? 5 : 8;
        } else if (c.income_last_year > c.expenses_last_year) {
            c.kingdom_rating += 1;
        }

        const int32_t d = c.salary_level - c.rank;
        if (d > 0) {
            // The rating loses the plain difference in ranks, while salary_excess, used for the
            // advice, is one higher above rank 0.
            c.kingdom_rating -= d;
            c.salary_excess = c.rank == 0 ? d : d + 1;
        } else if (d < 0 && c.rank != 0) {
            c.kingdom_rating += 1;
        }

        static constexpr int32_t milestone_percent[3] = {25, 50, 75};
        const ScenarioRecord &s = scenario_record;
        for (int32_t i = 0; i < 3; i++) {
            if (game_year != s.start_year + s.milestone_years[i])
                continue;
            // The three milestones ask for 25, 50 and 75 percent of each goal: a culture goal of
            // 60 needs 15, 30 and then 45. One unmet goal fails the milestone. The kingdom rating
            // tested here already includes this year's changes above.
            const int32_t p = milestone_percent[i];
            const bool met = goal_met(s.rating_goals_enabled[0], c.culture_rating, s.rating_goals[0], p) &&
                             goal_met(s.rating_goals_enabled[1], c.prosperity_rating, s.rating_goals[1], p) &&
                             goal_met(s.goal_population_enabled, c.population, s.goal_population, p) &&
                             goal_met(s.rating_goals_enabled[2], c.monument_rating, s.rating_goals[2], p) &&
                             goal_met(s.rating_goals_enabled[3], c.kingdom_rating, s.rating_goals[3], p);
            if (met) {
                c.kingdom_rating += 5;
            } else {
                c.kingdom_rating -= 2;
                c.missed_milestone = 2;
            }
            // Only the first milestone falling in this year is judged.
            break;
        }

        // Compared with the rating stored at the previous year end, so gifts and other changes
        // during the year count in the trend.
        c.kingdom_trend = c.kingdom_rating_previous < c.kingdom_rating    ? 2
                          : c.kingdom_rating_previous == c.kingdom_rating ? 1
                                                                          : 0;
        c.kingdom_rating_previous = c.kingdom_rating;
    }
    c.kingdom_rating = std::clamp(c.kingdom_rating, 0, 100);
    city_kingdom_advice_update();
}

void city_kingdom_advice_update()
{
    CityRecord &c = city_current();
    // Worked out again on every call, so a salary changed during the year shows in the advice
    // without waiting for the year end.
    c.salary_excess = salary_excess(c);
    const int32_t excess = c.salary_excess;
    int32_t advice = 0;
    // The tests run from the gravest cause to the mildest and the first match wins, so their order
    // matters. An excess of 5 with one year of unpaid tribute gives 4, not 8. Code 0 is left when
    // nothing applies and the trend is falling.
    if (excess >= 8)
        advice = 1;
    else if (c.tribute_years_unpaid >= 3)
        advice = 2;
    else if (c.failed_request_penalty >= 5)
        advice = 3;
    else if (excess >= 5)
        advice = 4;
    else if (c.tribute_years_unpaid >= 2)
        advice = 5;
    else if (c.failed_request_penalty >= 3)
        advice = 6;
    else if (excess >= 3)
        advice = 7;
    else if (c.tribute_unpaid)
        advice = 8;
    else if (excess >= 2)
        advice = 9;
    else if (c.missed_milestone != 0)
        advice = 10;
    else if (excess != 0)
        advice = 11;
    else if (c.kingdom_trend == 2)
        advice = 12;
    else if (c.kingdom_trend == 1)
        advice = 13;
    c.kingdom_advice = advice;
}

void city_send_gift_to_king()
{
    CityRecord &c = city_current();
    // The size comes from a saved record: anything outside the three sizes gives nothing.
    const int32_t size = c.gift_size_chosen;
    if (size < 0 || size > 2)
        return;
    const int32_t cost = c.gift_costs[size];
    // The gift is paid from personal savings, not the treasury; one that costs more than they hold
    // is not sent and changes nothing.
    if (cost > c.personal_savings)
        return;
    const int32_t lately = std::clamp(c.gifts_lately, 0, GIFTS_LATELY_MAX);
    // Repeated gifts lose value: a lavish one brings 10 points at first, 5 after one recent gift
    // and 3 after two. After four it brings nothing, yet is still paid for and still restarts the
    // twelve months.
    city_kingdom_rating_change(gift_favour[lately][size]);
    c.gifts_lately = std::min(lately + 1, GIFTS_LATELY_MAX);
    c.months_since_gift = 0;
    // Each size has its own counter, which runs 0..3 and starts over.
    if (++c.gifts_by_size[size] >= GIFT_COUNTER_WRAP)
        c.gifts_by_size[size] = 0;
    c.personal_savings -= cost;
}

void city_kingdom_rating_change(int32_t n)
{
    CityRecord &c = city_current();
    c.kingdom_rating = std::clamp(c.kingdom_rating + n, 0, 100);
}

int32_t city_monument_slot_progress(int32_t slot)
{
    if (slot < 0 || slot >= 3)
        return 0;
    const CityRecord &c = city_current();
    const int32_t id = c.monument_buildings[slot];
    if (!building_id_valid(id))
        return 0;
    const Building &b = g_buildings[id];
    switch (b.type) {
    case BUILD_PYRAMID:
        // Only the pyramid's first part reports progress; an id of a later part gives 0.
        return b.prev_part == 0 ? pyramid_percent_complete(id) : 0;
    case BUILD_OBELISK3x3:
    case BUILD_OBELISK5x5:
        return b.obelisk_progress;
    case BUILD_SPHINX:
        // Stage 4 of 16 gives 25 percent.
        return c.sphinx_stage * 100 / SPHINX_STAGES;
    case BUILD_SUN_TEMPLE:
        return sun_temple_progress(id);
    case BUILD_MAUSOLEUM:
        return mausoleum_progress(id);
    default:
        return 0;
    }
}

double city_monument_rating(int32_t full)
{
    // A scenario without monuments gets 0.5, which the daily update cuts to 0; its goods goals
    // then add nothing either.
    if (scenario_monument_count() == 0)
        return 0.5;
    const CityRecord &c = city_current();
    // The sum goes through a square root, so early progress counts for more than late progress. A
    // sum of 100 gives 63.2 and one of 250 about 99.9. The 0.5 added at the end makes the caller's
    // cut to an integer round to nearest.
    int64_t sum = 0;
    // A nonzero full rates the scenario's monuments and goods goals as if all were reached; 0
    // rates what the city has done so far.
    if (full) {
        for (int16_t model : scenario_record.monuments)
            if (model != 0)
                sum += monument_model_rating_weight(model);
    } else {
        for (int32_t slot = 0; slot < 3; slot++)
            sum += calc_percent_of(monument_model_rating_weight(c.monument_models[slot]),
                                   city_monument_slot_progress(slot));
    }
    for (int32_t r : goods_goal_resources) {
        if (scenario_record.goods_goal[r] == 0)
            continue;
        const int32_t amount = full ? scenario_record.goods_goal[r] : scenario_record.goods_goal_reached[r];
        // Divided goal by goal, so remainders are lost: an amount of 100 adds 6 for a finished
        // good and 3 for any other.
        sum += amount / (finished_good(r) ? 16 : 32);
    }
    // A score from a negative sum (damaged records) would be no number; it counts as nothing.
    return 6.32 * std::sqrt(static_cast<double>(std::max<int64_t>(sum, 0))) + 0.5;
}

void city_ratings_day()
{
    CityRecord &c = city_current();
    c.monument_rating = std::clamp(static_cast<int32_t>(city_monument_rating(0)), 0, 100);
    c.monument_advice = 0;
}

void city_ratings_month(int32_t year_end)
{
    // Culture comes before the kingdom update, whose milestones read the culture rating. They read
    // prosperity as it stood before this month's quarterly change.
    city_culture_rating_update();
    city_kingdom_update(year_end);
    // The quarterly update limits the rating with this cap, so the cap has to be fresh. Prosperity
    // itself moves only in months 0, 3, 6 and 9.
    city_prosperity_cap_update();
    if (game_month % 3 == 0)
        city_prosperity_quarter_update();
}
