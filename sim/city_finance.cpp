// City finance: the month end's money, the year's roll-over and tribute, the advisor's estimates, the
// funds of palaces and mansions and the highest ids.
#include "sim/city_finance.h"

#include "core/calc.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "records/scenario_record.h"
#include "records/storage_record.h"
#include "sim/city_coverage.h"
#include "sim/game_clock.h"
#include "sim/gods.h"
#include "sim/house_evolution.h"
#include "sim/house_model.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Runs the city's money for a month and a year. At month end, houses are summed into lower and
// upper class tax bases, and taxes, wages, interest and salary each move the treasury and a
// this-year counter. At year end those counters shift to last-year fields, from which income,
// expenses and tribute follow. The advisor functions fill the estimate fields first, and
// city_finance_calculate_totals then adds them up. The rest splits the treasury or personal
// savings among palaces or mansions by weight, and rescans the building and storage arrays for the
// highest ids that bound loops over them.
int32_t highest_storage_id;

namespace
{

constexpr int32_t UPPER_CLASS_LEVEL = 14; // levels 14..19 pay as the upper class
constexpr int32_t RA_INTEREST_RELIEF = 5;
constexpr int32_t RANK_EXEMPT_FROM_TRIBUTE = 10;

// Sums of money are kept in 32 bits in the record; products of values read from files may not fit.
int32_t saturate(int64_t v)
{
    // Clamping helps only if the sum or product was already made in 64 bits, so callers widen the
    // first operand before they add or multiply.
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A house's level, or -1 for a type outside the house levels (a record read from a file).
int32_t house_level(const Building &b)
{
    return house_level_of_type(b.type);
}

// The month's tax of a base: tax rate percent of it, then the difficulty factor percent of that.
int32_t tax_amount(int32_t base, int32_t tax_rate)
{
    // A base of 10000 at a tax rate of 7 gives 700, and the factor of 50 leaves 350.
    return calc_percent_of(calc_percent_of(base, tax_rate), difficulty_tax_factor);
}

int32_t monthly_wages(const CityRecord &city)
{
    // The wage rate is a yearly sum per ten workers: 1200 workers at rate 30 cost 36000 / 10 =
    // 3600 a year and 3600 / 12 = 300 a month. Both divisions drop the remainder.
    return saturate(int64_t(city.workers_employed) * city.wage_rate / 10 / 12);
}

bool city_has_temple_complex_of(const CityRecord &city, int32_t god)
{
    // The flag is tested first, so the temple's god is looked up only when the city has a complex.
    return city.has_temple_complex && building_temple_god(city.temple_complex_id) == god;
}

// The tribute the year end charges on a year of income and expenses, for a city with a positive treasury.
int32_t tribute_for(int32_t income, int32_t expenses, int32_t population)
{
    // Breaking even counts as a loss: the city then pays a flat sum by population, and nothing at
    // all up to 1000 people.
    if (income <= expenses) {
        if (population >= 2001)
            return 200;
        if (population >= 1001)
            return 100;
        return 0;
    }
    // A profitable year pays the larger of a floor set by population and a quarter of the profit.
    // With 1500 people, income 5000 and expenses 3000, the floor is 225 and the quarter is 500, so
    // 500 is charged; a profit of 400 would give only 100, and the floor of 225 applies.
    int32_t tribute = 50;
    if (population >= 5001)
        tribute = 500;
    else if (population >= 3001)
        tribute = 400;
    else if (population >= 2001)
        tribute = 300;
    else if (population >= 1001)
        tribute = 225;
    else if (population >= 501)
        tribute = 150;
    return std::max(tribute, calc_percent_of(saturate(int64_t(income) - expenses), 25));
}

// Weight groups of the funds share: the building's own weight, and the weighted count of its class.
struct FundsWeight {
    int16_t type;
    int32_t weight;
};
// clang-format off
constexpr FundsWeight mansion_weights[] = {{77, 1}, {78, 2}, {79, 3}};
// The weights matter only relative to each other: a row of weight 50 gets 25 times the share of a
// row of weight 2.
constexpr FundsWeight palace_weights[] = {
    {86, 2}, {87, 2}, {184, 3}, {BUILD_PALACE1, 50}, {BUILD_PALACE2, 50}, {BUILD_PALACE3, 50}, {84, 50}, {85, 50},
};
// clang-format on

template <size_t N> int32_t funds_weight_of(const FundsWeight (&table)[N], int32_t type)
{
    for (const FundsWeight &row : table) {
        if (row.type == type)
            return row.weight;
    }
    // A type without a row weighs nothing, so its share comes out as 0.
    return 0;
}

// Sums weight times count over the whole class, the divisor for each building's share. One
// building of weight 50 and two of weight 3 give 56.
template <size_t N> int64_t funds_weighted_count(const FundsWeight (&table)[N])
{
    int64_t sum = 0;
    for (const FundsWeight &row : table)
        sum += int64_t(row.weight) * building_count_by_type[row.type];
    return sum;
}

} // namespace

void city_taxes_collect_month()
{
    CityRecord &city = city_current();
    // Index 0 holds the lower class and index 1 the upper. The sums stay in 64 bits during the
    // loop and are clamped only when stored in the record.
    int64_t taxed[2] = {0, 0}, untaxed[2] = {0, 0};
    int64_t base_taxed[2] = {0, 0}, base_untaxed[2] = {0, 0};
    int64_t by_level[HOUSE_LEVELS] = {};
    // Building ids start at 1. The second bound keeps the loop inside the array whatever value
    // highest_building_id holds.
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0)
            continue;
        const int32_t level = house_level(b);
        // A negative level must be skipped before it is used as an index into by_level and the
        // house model.
        if (level < 0)
            continue;
        const int upper = level >= UPPER_CLASS_LEVEL ? 1 : 0;
        // Every house pays at its level's multiplier: the building record keeps no bonus byte that could
        // raise it, so the collection and the estimate agree.
        const int32_t m = house_model_get(level).tax_multiplier;
        by_level[level] += b.pop;
        const int64_t base = int64_t(b.pop) * m;
        // Tax coverage decides whether a house pays at all, not how much: with any coverage its
        // full base is taxed, and without it the same base counts as missed.
        if (b.tax_cvr > 0) {
            taxed[upper] += b.pop;
            base_taxed[upper] += base;
            // taxes_paid is kept in 1/10000 units: factor percent of tax-rate percent of the base.
            b.taxes_paid = saturate(b.taxes_paid + int64_t(difficulty_tax_factor) * city.tax_rate * base);
        } else {
            untaxed[upper] += b.pop;
            base_untaxed[upper] += base;
        }
    }
    // Levels without houses are written too, so a level that emptied since last month drops to 0.
    for (int32_t level = 0; level < HOUSE_LEVELS; level++)
        city.population_by_level[level] = saturate(by_level[level]);
    city.taxed_lower = saturate(taxed[0]);
    city.taxed_upper = saturate(taxed[1]);
    city.untaxed_lower = saturate(untaxed[0]);
    city.untaxed_upper = saturate(untaxed[1]);
    city.tax_base_taxed_lower = saturate(base_taxed[0]);
    city.tax_base_untaxed_lower = saturate(base_untaxed[0]);
    city.tax_base_taxed_upper = saturate(base_taxed[1]);
    city.tax_base_untaxed_upper = saturate(base_untaxed[1]);

    // The tax is worked out once on each class total, not by adding up houses, so rounding happens
    // per class. The sum of the houses' taxes_paid need not match it exactly.
    const int32_t collected_lower = tax_amount(city.tax_base_taxed_lower, city.tax_rate);
    const int32_t collected_upper = tax_amount(city.tax_base_taxed_upper, city.tax_rate);
    city.taxes_collected_lower = saturate(int64_t(city.taxes_collected_lower) + collected_lower);
    city.taxes_collected_upper = saturate(int64_t(city.taxes_collected_upper) + collected_upper);
    city.treasury = saturate(int64_t(city.treasury) + collected_lower + collected_upper);
    // Missed taxes use the same formula on the uncovered base but are only recorded; the treasury
    // does not change.
    city.taxes_missed_lower =
        saturate(int64_t(city.taxes_missed_lower) + tax_amount(city.tax_base_untaxed_lower, city.tax_rate));
    city.taxes_missed_upper =
        saturate(int64_t(city.taxes_missed_upper) + tax_amount(city.tax_base_untaxed_upper, city.tax_rate));

    // These percentages compare people, not money: 300 taxed and 100 untaxed residents give 75,
    // whatever their levels pay.
    city.percent_taxed_lower = calc_percentage(city.taxed_lower, saturate(taxed[0] + untaxed[0]));
    city.percent_taxed_upper = calc_percentage(city.taxed_upper, saturate(taxed[1] + untaxed[1]));
    city.percent_taxed_all = calc_percentage(saturate(taxed[0] + taxed[1]),
                                             saturate(taxed[0] + taxed[1] + untaxed[0] + untaxed[1]));
}

void city_wages_pay_month()
{
    CityRecord &city = city_current();
    const int32_t wages = monthly_wages(city);
    city.treasury = saturate(int64_t(city.treasury) - wages);
    city.wages_this_year = saturate(int64_t(city.wages_this_year) + wages);
    // The rate itself is summed month by month, apart from the wages, so twelve months at rate 30
    // leave 360 here.
    city.wage_rate_sum_this_year = saturate(int64_t(city.wage_rate_sum_this_year) + city.wage_rate);
}

void city_interest_pay_month()
{
    CityRecord &city = city_current();
    int32_t rate = scenario_record.debt_interest;
    // The relief is in percentage points and stops at 0: a rate of 10 becomes 5, and a rate of 3
    // becomes 0.
    if (city_has_temple_complex_of(city, GOD_RA))
        rate = std::max(rate - RA_INTEREST_RELIEF, 0);
    if (city.treasury >= 0)
        return;
    // The debt is negated in 64 bits because the lowest 32-bit value has no positive counterpart.
    // At 10 percent, a treasury of -2400 owes 240 a year and so 20 this month, which deepens the
    // debt that next month's interest is taken on.
    const int32_t interest = calc_percent_of(saturate(-int64_t(city.treasury)), rate) / 12;
    city.treasury = saturate(int64_t(city.treasury) - interest);
    city.interest_this_year = saturate(int64_t(city.interest_this_year) + interest);
}

void city_salary_pay_month()
{
    CityRecord &city = city_current();
    // A city in moderate debt still pays: at -4999 the salary goes out, at -5000 it stops. It also
    // needs the salary rank to be set.
    if (city.treasury <= SALARY_TREASURY_FLOOR || !city.salary_rank_set)
        return;
    // The salary moves from the treasury to the personal savings, so both change by the same sum,
    // and the yearly counter records it.
    city.salary_this_year = saturate(int64_t(city.salary_this_year) + city.salary);
    city.personal_savings = saturate(int64_t(city.personal_savings) + city.salary);
    city.treasury = saturate(int64_t(city.treasury) - city.salary);
}

// Has to run before city_finance_year_rollover, which reads taxes_last_year as part of the year's
// income.
void city_taxes_year_reset()
{
    CityRecord &city = city_current();
    city.taxes_last_year = saturate(int64_t(city.taxes_collected_lower) + city.taxes_collected_upper);
    city.taxes_collected_lower = 0;
    city.taxes_collected_upper = 0;
    city.taxes_missed_lower = 0;
    city.taxes_missed_upper = 0;
    // Clears every house record in range whatever its state, so no house carries last year's
    // payments into the new year.
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        if (g_buildings[id].house_class)
            g_buildings[id].taxes_paid = 0;
    }
}

// Each counter is copied to its last-year field before it is cleared. The income and expenses
// below are built from those copies, so the shifts must stay ahead of them.
void city_finance_year_rollover()
{
    CityRecord &c = city_current();
    c.wages_last_year = c.wages_this_year;
    c.wage_rate_sum_last_year = c.wage_rate_sum_this_year;
    c.wages_this_year = 0;
    c.wage_rate_sum_this_year = 0;
    c.exports_last_year = c.exports_this_year;
    c.imports_last_year = c.imports_this_year;
    c.exports_this_year = 0;
    c.imports_this_year = 0;
    c.construction_last_year = c.construction_this_year;
    c.construction_this_year = 0;
    c.interest_last_year = c.interest_this_year;
    c.interest_this_year = 0;
    c.salary_last_year = c.salary_this_year;
    c.salary_this_year = 0;
    c.funds_lost_last_year = c.funds_lost_this_year;
    c.funds_lost_this_year = 0;
    c.palaces_lost_last_year = c.palaces_lost_this_year;
    c.palaces_lost_this_year = 0;
    c.savings_lost_this_year = 0;
    c.extra_expense_last_year = c.extra_expense_this_year;
    c.extra_expense_this_year = 0;
    c.donations_last_year = c.donations_this_year;
    c.donations_this_year = 0;
    c.extra_income_last_year = c.extra_income_this_year;
    c.extra_income_this_year = 0;
    // Starts the year as paid; only the branch for an empty treasury sets it again.
    c.tribute_unpaid = 0;

    const int32_t income = saturate(int64_t(c.taxes_last_year) + c.exports_last_year + c.donations_last_year +
                                    c.extra_income_last_year);
    int32_t expenses = saturate(int64_t(c.salary_last_year) + c.interest_last_year +
                                c.construction_last_year + c.wages_last_year + c.imports_last_year);
    int32_t tribute = 0;
    // The exempt rank is tested first, so such a city is never marked as owing, even in debt, and
    // its count of unpaid years is cleared.
    if (c.rank == RANK_EXEMPT_FROM_TRIBUTE) {
        c.tribute_unpaid = 0;
        c.tribute_years_unpaid = 0;
    } else if (c.treasury <= 0) {
        // With nothing in the treasury no tribute is charged or carried over as a sum; only the
        // flag and the count of years in a row record it.
        c.tribute_unpaid = 1;
        c.tribute_years_unpaid++;
    } else {
        c.tribute_years_unpaid = 0;
        tribute = tribute_for(income, expenses, c.population);
    }
    c.tribute_charged = tribute;
    // The charge is not limited to what the treasury holds: 100 in hand and a tribute of 500 leave
    // -400.
    c.treasury = saturate(int64_t(c.treasury) - tribute);
    // Added only after the tribute is fixed, so the charge does not lower the profit it is taken
    // from.
    expenses = saturate(int64_t(expenses) + tribute);
    city_finance_update_tribute_due();
    // Taken after the tribute, so the new year's projection starts from the money really left.
    c.treasury_year_start = c.treasury;
    c.income_last_year = income;
    c.expenses_last_year = expenses;
}

// Recounts the covered houses and overwrites the same taxed base fields the monthly collection
// fills, but moves no money and leaves the untaxed figures alone.
void city_finance_estimate_taxes()
{
    CityRecord &city = city_current();
    int64_t base[2] = {0, 0};
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.house_class == 0 || b.tax_cvr == 0)
            continue;
        const int32_t level = house_level(b);
        if (level < 0)
            continue;
        base[level >= UPPER_CLASS_LEVEL ? 1 : 0] += int64_t(b.pop) * house_model_get(level).tax_multiplier;
    }
    city.tax_base_taxed_lower = saturate(base[0]);
    city.tax_base_taxed_upper = saturate(base[1]);
    const int64_t monthly = int64_t(tax_amount(city.tax_base_taxed_lower, city.tax_rate)) +
                            tax_amount(city.tax_base_taxed_upper, city.tax_rate);
    city.taxes_this_year = saturate(int64_t(city.taxes_collected_lower) + city.taxes_collected_upper);
    // Taxes collected so far plus one estimated month for each month left, the current one
    // included. In month 3, with 900 collected and 100 a month, that is 900 + 9 * 100 = 1800.
    city.taxes_projected = saturate(city.taxes_this_year + monthly * (GAME_MONTHS_PER_YEAR - game_month));
}

void city_finance_project_wages()
{
    CityRecord &city = city_current();
    city.wages_projected_year = saturate(int64_t(city.wages_this_year) +
                                         int64_t(GAME_MONTHS_PER_YEAR - game_month) * monthly_wages(city));
    // The totals read this field, which holds only the wages paid so far; the estimate for the
    // whole year is kept apart in wages_projected_year.
    city.wages_projected = city.wages_this_year;
}

// Copies the counter into the field that city_finance_calculate_totals reads, so it must run
// before the totals; the salary copy below works the same way.
void city_finance_show_interest()
{
    CityRecord &city = city_current();
    city.interest_shown = city.interest_this_year;
}

void city_finance_show_salary()
{
    CityRecord &city = city_current();
    city.salary_shown = city.salary_this_year;
}

void city_finance_update_tribute_due()
{
    // The tribute due is not estimated ahead of the year end: the shown figure stays 0 and the advisor
    // reads the charge of the last year end from its own line.
    city_current().tribute_shown = 0;
}

// Reads taxes_this_year, wages_projected, interest_shown and salary_shown, so the functions that
// fill them must run first or the totals use old figures.
void city_finance_calculate_totals()
{
    CityRecord &c = city_current();
    c.income_this_year = saturate(int64_t(c.donations_this_year) + c.extra_income_this_year +
                                  c.taxes_this_year + c.exports_this_year);
    c.expenses_this_year =
        saturate(int64_t(c.extra_expense_this_year) + c.funds_lost_this_year + c.salary_shown +
                 c.interest_shown + c.construction_this_year + c.wages_projected + c.imports_this_year);
    c.net_last_year = saturate(int64_t(c.income_last_year) - c.expenses_last_year);
    c.net_this_year = saturate(int64_t(c.income_this_year) - c.expenses_this_year);
    // Builds on the treasury at the start of the year, not the present one, which already contains
    // this year's movements. A start of 1000, income 800 and expenses 500 give 1300.
    c.treasury_projected = saturate(int64_t(c.treasury_year_start) + c.net_this_year);
}

bool building_is_mansion(int32_t building_id)
{
    return building_type_is_mansion(building_get(building_id).type);
}

bool building_is_palace(int32_t building_id)
{
    return building_type_is_palace(building_get(building_id).type);
}

bool building_is_palace_or_mansion(int32_t building_id)
{
    return building_type_is_palace_or_mansion(building_get(building_id).type);
}

bool city_has_palace()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        if (g_buildings[id].state == BUILDING_STATE_IN_USE && building_is_palace(id))
            return true;
    }
    return false;
}

int32_t building_stored_funds_share(int32_t building_id)
{
    const Building &b = building_get(building_id);
    if (b.state != BUILDING_STATE_IN_USE)
        return 0;
    const CityRecord &city = city_current();
    int32_t amount = 0;
    int32_t weight = 0;
    int64_t weighted_count = 0;
    if (building_is_mansion(building_id)) {
        amount = city.personal_savings;
        weight = funds_weight_of(mansion_weights, b.type);
        weighted_count = funds_weighted_count(mansion_weights);
    } else if (building_is_palace(building_id)) {
        amount = city.treasury;
        weight = funds_weight_of(palace_weights, b.type);
        weighted_count = funds_weighted_count(palace_weights);
    } else {
        return 0;
    }
    // The counts are those of the last daily count: a building placed since is not in them yet, and a
    // class with no counted building would divide by zero.
    if (amount <= 0 || weighted_count <= 0)
        return 0;
    // Stale counts can also make the weighted count smaller than the building's own weight: no building
    // keeps more than the whole amount.
    const double share = double(weight) / double(weighted_count) * double(amount);
    // With a weighted count of 56 and a treasury of 5600, a building of weight 50 keeps 5000 and
    // one of weight 3 keeps 300. Fractions are dropped, so the shares may add up to slightly less
    // than the amount.
    return share >= double(amount) ? amount : static_cast<int32_t>(share);
}

void building_update_stored_funds()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        // Houses get 0 here without a share being worked out.
        b.stored_funds = b.house_class ? 0 : building_stored_funds_share(id);
    }
}

// Scans down from the top and stops at the first record that is not free. Other states count as
// well as in use, so loops up to this id must still check each building's state.
void building_ids_update_highest()
{
    highest_building_id = 0;
    for (int32_t id = MAX_BUILDINGS - 1; id >= 1; id--) {
        if (g_buildings[id].state != BUILDING_STATE_FREE) {
            highest_building_id = id;
            break;
        }
    }
    // This mark only rises: it keeps its value when the topmost buildings are removed.
    if (highest_building_id_ever < highest_building_id)
        highest_building_id_ever = highest_building_id;
    highest_storage_id = 0;
    for (int32_t id = MAX_STORAGE_RECORDS - 1; id >= 1; id--) {
        if (storage_records[id].in_use) {
            highest_storage_id = id;
            break;
        }
    }
}
