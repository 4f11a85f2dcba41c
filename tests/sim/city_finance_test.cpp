// City finance: the month's taxes, wages, interest and salary, the year's roll-over and tribute, the
// advisor's estimates, the funds kept in palaces and mansions and the highest ids.
#include "sim/city_finance.h"
#include "sim_state_fixture.h"

namespace
{

using CityFinance = SimStateTest;

// House types start at 10 and the model table at 0, so the level is the type less 10: type 24 uses
// g_house_models[14].
constexpr int16_t HOUSE_LEVEL_0 = 10;
constexpr int16_t HOUSE_LEVEL_14 = 24;

// House 1 traced: 100 people x 2 = 200, 10 % of it 20, halved to 10. House 2 has no collector: 50
// x 5 = 250, then 25, and the half, 12.5, is cut to 12 and booked as missed without touching the
// treasury. The created house is left out; with its 70 people percent_taxed_lower would be 58 and
// not 100.
TEST_F(CityFinance, TaxesCollectFromHousesWithTheCollectorsMark)
{
    CityRecord &city = city_current();
    city.tax_rate = 10;
    city.treasury = 1000;
    g_house_models[0].tax_multiplier = 2;
    g_house_models[14].tax_multiplier = 5;
    place(1, HOUSE_LEVEL_0, 100).tax_cvr = 3;
    place(2, HOUSE_LEVEL_14, 50);                               // upper class, never visited
    place(3, HOUSE_LEVEL_0, 70).state = BUILDING_STATE_CREATED; // not in use yet
    city_taxes_collect_month();

    EXPECT_EQ(city.tax_base_taxed_lower, 200);
    EXPECT_EQ(city.taxes_collected_lower, 10) << "10 % of 200, then 50 %";
    EXPECT_EQ(city.treasury, 1010);
    // The house keeps its tax undivided: 100000 is the 10 collected times 100 x 100, the bases of
    // the two percentages.
    EXPECT_EQ(g_buildings[1].taxes_paid, 50 * 10 * 100 * 2);
    EXPECT_EQ(g_buildings[2].taxes_paid, 0);
    EXPECT_EQ(city.tax_base_untaxed_upper, 250);
    EXPECT_EQ(city.taxes_missed_upper, 12);
    EXPECT_EQ(city.taxes_collected_upper, 0);
    EXPECT_EQ(city.taxed_lower, 100);
    EXPECT_EQ(city.untaxed_upper, 50);
    EXPECT_EQ(city.percent_taxed_lower, 100);
    EXPECT_EQ(city.percent_taxed_upper, 0);
    EXPECT_EQ(city.percent_taxed_all, 66);
    EXPECT_EQ(city.population_by_level[0], 100);
    EXPECT_EQ(city.population_by_level[14], 50);

    // A second month adds to the year's lines but recounts the month's people.
    city_taxes_collect_month();
    EXPECT_EQ(city.taxes_collected_lower, 20);
    EXPECT_EQ(city.taxed_lower, 100);
}

TEST_F(CityFinance, LevelFourteenIsTheFirstUpperClassLevel)
{
    const struct {
        int16_t type;
        bool upper;
    } cases[] = {{HOUSE_LEVEL_0, false}, {HOUSE_LEVEL_14 - 1, false}, {HOUSE_LEVEL_14, true}, {29, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        clear_all();
        CityRecord &city = city_current();
        city.tax_rate = 10;
        g_house_models[c.type - 10].tax_multiplier = 1;
        // Two equal houses, one visited and one not, so a house booked to the wrong class or the
        // wrong side shows as 0 where 100 is expected.
        place(1, c.type, 100).tax_cvr = 1;
        place(2, c.type, 100);
        city_taxes_collect_month();
        EXPECT_EQ(city.taxed_upper, c.upper ? 100 : 0);
        EXPECT_EQ(city.taxed_lower, c.upper ? 0 : 100);
        EXPECT_EQ(city.untaxed_upper, c.upper ? 100 : 0);
        EXPECT_EQ(city.untaxed_lower, c.upper ? 0 : 100);
        // The estimate recounts the taxed base: it still reads 100 afterwards, not 200, although
        // the month's collection has already put 100 there.
        city_finance_estimate_taxes();
        EXPECT_EQ(city.tax_base_taxed_upper, c.upper ? 100 : 0);
        EXPECT_EQ(city.tax_base_taxed_lower, c.upper ? 0 : 100);
    }
}

TEST_F(CityFinance, WagesInterestAndSalary)
{
    CityRecord &city = city_current();
    city.workers_employed = 125;
    city.wage_rate = 33;
    city_wages_pay_month();
    // 4125 / 10 / 12 is 34.4, cut to 34. An empty treasury does not hold the wages back; it goes
    // from 0 into debt.
    EXPECT_EQ(city.treasury, -34) << "125 x 33 / 10 / 12";
    EXPECT_EQ(city.wages_this_year, 34);
    EXPECT_EQ(city.wage_rate_sum_this_year, 33);

    // At 10 % a debt of 1000 costs 100 a year, 8.3 a month, cut to 8. At the reduced 5 % it is 50
    // a year and 4 a month, and a rate of 3 less 5 is held at 0. A treasury of 0 or more pays
    // nothing.
    const struct {
        int32_t treasury, rate;
        int16_t complex_type;
        int32_t interest;
    } interest_cases[] = {
        {-1000, 10, 0, 8},  // 10 % of 1000 a year, a twelfth of it
        {-1000, 10, 66, 4}, // Ra's complex takes 5 off the rate
        {-1000, 3, 66, 0},  // not below 0
        {-1000, 10, 69, 8}, // Bast's complex changes nothing
        {0, 10, 0, 0},      {500, 10, 0, 0},
    };
    for (const auto &c : interest_cases) {
        SCOPED_TRACE(testing::Message() << c.treasury << " " << c.rate << " " << c.complex_type);
        clear_all();
        CityRecord &cc = city_current();
        cc.treasury = c.treasury;
        scenario_record.debt_interest = c.rate;
        // A type of 0 stands for no complex. Otherwise the flag, the id and a building record are
        // set together, because the reduction depends on the type of the building the id names.
        if (c.complex_type) {
            place(9, c.complex_type);
            cc.has_temple_complex = 1;
            cc.temple_complex_id = 9;
        }
        city_interest_pay_month();
        EXPECT_EQ(cc.treasury, c.treasury - c.interest);
        EXPECT_EQ(cc.interest_this_year, c.interest);
    }

    // The limit is applied to the treasury before paying: at -4999 the 40 are still paid, leaving
    // -5039, while at -5000 nothing is. Salary paid moves into the personal savings, 7 + 40 = 47.
    // The paid field is 0 or 1 and serves as a factor in the checks.
    const struct {
        int32_t treasury, rank_set, paid;
    } salary_cases[] = {{-4999, 1, 1}, {-5000, 1, 0}, {-6000, 1, 0}, {100, 0, 0}, {100, 1, 1}};
    for (const auto &c : salary_cases) {
        SCOPED_TRACE(testing::Message() << "salary at " << c.treasury << " rank set " << c.rank_set);
        clear_all();
        CityRecord &cc = city_current();
        cc.treasury = c.treasury;
        cc.salary_rank_set = c.rank_set;
        cc.salary = 40;
        cc.personal_savings = 7;
        city_salary_pay_month();
        EXPECT_EQ(cc.treasury, c.treasury - 40 * c.paid);
        EXPECT_EQ(cc.personal_savings, 7 + 40 * c.paid);
        EXPECT_EQ(cc.salary_this_year, 40 * c.paid);
    }
}

// With a profit, the charge is the larger of a quarter of it and a sum set by population. For 6000
// people that sum is 500: a profit of 1999 gives 499, so 500 is charged, while 2004 gives 501. A
// band begins one person above its edge: 5000 people owe 400, 5001 owe 500. A loss or break-even
// uses a lower scale: 200 at 2001 people, 100 at 2000 and 0 at 1000.
TEST_F(CityFinance, YearEndTributeBands)
{
    const struct {
        const char *name;
        int32_t rank, treasury, population, income, expenses;
        int32_t tribute, unpaid, years_unpaid;
    } cases[] = {
        {"a profit of 10000 with 600 people", 3, 20000, 600, 10500, 500, 2500, 0, 0},
        {"treasury at 0", 3, 0, 6000, 9000, 0, 0, 1, 3},
        {"in debt", 3, -10, 6000, 9000, 0, 0, 1, 3},
        {"rank 10 pays nothing", 10, 20000, 6000, 9000, 0, 0, 0, 0},
        {"loss, 2001 people", 3, 20000, 2001, 100, 200, 200, 0, 0},
        {"break-even, 1001 people", 3, 20000, 1001, 200, 200, 100, 0, 0},
        {"loss, 1000 people", 3, 20000, 1000, 0, 200, 0, 0, 0},
        {"small profit, 5001 people", 3, 20000, 5001, 300, 200, 500, 0, 0},
        {"small profit, 3001 people", 3, 20000, 3001, 300, 200, 400, 0, 0},
        {"small profit, 2001 people", 3, 20000, 2001, 300, 200, 300, 0, 0},
        {"small profit, 1001 people", 3, 20000, 1001, 300, 200, 225, 0, 0},
        {"small profit, 501 people", 3, 20000, 501, 300, 200, 150, 0, 0},
        {"small profit, 500 people", 3, 20000, 500, 300, 200, 50, 0, 0},
        // Each population band on both sides of its edge.
        {"small profit, 5000 people", 3, 20000, 5000, 300, 200, 400, 0, 0},
        {"small profit, 3000 people", 3, 20000, 3000, 300, 200, 300, 0, 0},
        {"small profit, 2000 people", 3, 20000, 2000, 300, 200, 225, 0, 0},
        {"small profit, 1000 people", 3, 20000, 1000, 300, 200, 150, 0, 0},
        {"loss, 2000 people", 3, 20000, 2000, 100, 200, 100, 0, 0},
        {"break-even, 1000 people", 3, 20000, 1000, 200, 200, 0, 0, 0},
        {"a quarter of the profit just below the band", 3, 20000, 6000, 2199, 200, 500, 0, 0},
        {"a quarter of the profit just above the band", 3, 20000, 6000, 2204, 200, 501, 0, 0},
        {"rank 9 pays", 9, 20000, 600, 10500, 500, 2500, 0, 0},
        {"a treasury of 1 pays", 3, 1, 600, 300, 200, 150, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clear_all();
        CityRecord &city = city_current();
        city.rank = c.rank;
        city.treasury = c.treasury;
        city.population = c.population;
        city.taxes_last_year = c.income; // the tax year reset has already run
        city.wages_this_year = c.expenses;
        // Both fields start above 0 so that a reset and a step can be told apart. A treasury at or
        // below 0 adds a third unpaid year, while paying, or rank 10, returns both to 0. A
        // treasury of 1 still pays in full and ends at -149.
        city.tribute_years_unpaid = 2;
        city.tribute_unpaid = 1;
        city_finance_year_rollover();
        EXPECT_EQ(city.tribute_charged, c.tribute);
        EXPECT_EQ(city.tribute_unpaid, c.unpaid);
        EXPECT_EQ(city.tribute_years_unpaid, c.years_unpaid);
        EXPECT_EQ(city.treasury, c.treasury - c.tribute);
        // The tribute belongs to the year just closed: in the first case last year's expenses
        // become 500 + 2500 = 3000 and the new year opens at 17500.
        EXPECT_EQ(city.treasury_year_start, c.treasury - c.tribute);
        EXPECT_EQ(city.income_last_year, c.income);
        EXPECT_EQ(city.expenses_last_year, c.expenses + c.tribute);
        EXPECT_EQ(city.tribute_shown, 0) << "nothing booked in the new year yet";
    }
}

// The shown tribute due was an estimate from this year's lines; no estimate is made ahead of the year
// end, so a profitable year so far still shows 0 (and overwrites whatever the slot held).
TEST_F(CityFinance, TributeDueIsStoredAsZero)
{
    CityRecord &city = city_current();
    city.rank = 3;
    city.treasury = 20000;
    city.population = 6000;
    // By the year-end rule a profit of 12000 would cost 3000, so the 0 below cannot come from the
    // figures being too small.
    city.taxes_this_year = 10000;
    city.exports_this_year = 2000;
    city.tribute_shown = 77;
    city_finance_update_tribute_due();
    EXPECT_EQ(city.tribute_shown, 0);
}

TEST_F(CityFinance, YearRolloverMovesEveryLine)
{
    CityRecord &c = city_current();
    c.treasury = -1; // no tribute
    // The lines get different values, 1 to 13, so one moved into the wrong slot shows up.
    c.wages_this_year = 1;
    c.wage_rate_sum_this_year = 2;
    c.exports_this_year = 3;
    c.imports_this_year = 4;
    c.construction_this_year = 5;
    c.interest_this_year = 6;
    c.salary_this_year = 7;
    c.funds_lost_this_year = 8;
    c.palaces_lost_this_year = 9;
    c.savings_lost_this_year = 10;
    c.extra_expense_this_year = 11;
    c.donations_this_year = 12;
    c.extra_income_this_year = 13;
    c.taxes_last_year = 100;
    city_finance_year_rollover();
    EXPECT_EQ(c.wages_last_year, 1);
    EXPECT_EQ(c.wage_rate_sum_last_year, 2);
    EXPECT_EQ(c.exports_last_year, 3);
    EXPECT_EQ(c.imports_last_year, 4);
    EXPECT_EQ(c.construction_last_year, 5);
    EXPECT_EQ(c.interest_last_year, 6);
    EXPECT_EQ(c.salary_last_year, 7);
    EXPECT_EQ(c.funds_lost_last_year, 8);
    EXPECT_EQ(c.palaces_lost_last_year, 9);
    EXPECT_EQ(c.extra_expense_last_year, 11);
    EXPECT_EQ(c.donations_last_year, 12);
    EXPECT_EQ(c.extra_income_last_year, 13);
    for (int32_t v : {c.wages_this_year, c.wage_rate_sum_this_year, c.exports_this_year, c.imports_this_year,
                      c.construction_this_year, c.interest_this_year, c.salary_this_year,
                      c.funds_lost_this_year, int32_t(c.palaces_lost_this_year), c.savings_lost_this_year,
                      c.extra_expense_this_year, c.donations_this_year, c.extra_income_this_year})
        EXPECT_EQ(v, 0);
    // Not all the lines moved enter the totals. Income is 128 and expenses are 23; the wage rate
    // sum, the funds, palaces and savings lost and the extra expense stay out. A tribute would be
    // added to the expenses, which is why the treasury starts below 0.
    EXPECT_EQ(c.income_last_year, 100 + 3 + 12 + 13);
    EXPECT_EQ(c.expenses_last_year, 7 + 6 + 5 + 1 + 4);
}

TEST_F(CityFinance, TaxYearResetAndEstimates)
{
    CityRecord &city = city_current();
    city.tax_rate = 10;
    g_house_models[0].tax_multiplier = 2;
    g_house_models[14].tax_multiplier = 4;
    place(1, HOUSE_LEVEL_0, 100).tax_cvr = 1;
    place(2, HOUSE_LEVEL_14, 100).tax_cvr = 1;
    place(3, HOUSE_LEVEL_0, 100); // no collector: not in the estimate
    city.taxes_collected_lower = 30;
    city.taxes_collected_upper = 40;
    game_month = 4;
    // Per month the lower base of 200 yields 20, halved to 10, and the upper base of 400 yields
    // 40, halved to 20. Month 4 leaves 12 - 4 = 8 months, so the projection is the 70 already
    // collected plus 8 x 30 = 310.
    city_finance_estimate_taxes();
    EXPECT_EQ(city.tax_base_taxed_lower, 200);
    EXPECT_EQ(city.tax_base_taxed_upper, 400);
    EXPECT_EQ(city.taxes_this_year, 70);
    EXPECT_EQ(city.taxes_projected, 70 + (10 + 20) * 8);

    city.workers_employed = 120;
    city.wage_rate = 30;
    city.wages_this_year = 90;
    // 120 x 30 / 10 / 12 is 30 a month, so 8 more months on top of the 90 already paid make 330.
    // wages_projected holds the 90 without the coming months.
    city_finance_project_wages();
    EXPECT_EQ(city.wages_projected_year, 90 + 8 * 30);
    EXPECT_EQ(city.wages_projected, 90);

    g_buildings[1].taxes_paid = 555;
    // The reset carries the year's 70 into last year and clears the collected and missed lines and
    // the sum kept in the house. It has to run before the year roll-over, which takes its tax
    // income from taxes_last_year.
    city_taxes_year_reset();
    EXPECT_EQ(city.taxes_last_year, 70);
    EXPECT_EQ(city.taxes_collected_lower + city.taxes_collected_upper + city.taxes_missed_lower +
                  city.taxes_missed_upper,
              0);
    EXPECT_EQ(g_buildings[1].taxes_paid, 0);
}

TEST_F(CityFinance, TotalsForTheAdvisor)
{
    CityRecord &c = city_current();
    c.donations_this_year = 1;
    c.extra_income_this_year = 2;
    c.taxes_this_year = 300;
    c.exports_this_year = 400;
    c.extra_expense_this_year = 5;
    c.funds_lost_this_year = 6;
    c.salary_this_year = 70;
    c.interest_this_year = 8;
    c.construction_this_year = 90;
    c.wages_projected = 100;
    c.imports_this_year = 11;
    c.income_last_year = 1000;
    c.expenses_last_year = 400;
    c.treasury_year_start = 2000;
    city_finance_show_salary();
    city_finance_show_interest();
    // Wages enter the expenses through wages_projected, the 100 in the sum; wages_this_year is not
    // set here. The projected treasury is the year's opening 2000 plus the net 703 - 290 = 413, so
    // it does not depend on the current treasury.
    city_finance_calculate_totals();
    EXPECT_EQ(c.income_this_year, 703);
    EXPECT_EQ(c.expenses_this_year, 5 + 6 + 70 + 8 + 90 + 100 + 11);
    EXPECT_EQ(c.net_last_year, 600);
    EXPECT_EQ(c.net_this_year, 703 - 290);
    EXPECT_EQ(c.treasury_projected, 2000 + 413);
}

TEST_F(CityFinance, StoredFundsShareByWeightedCounts)
{
    CityRecord &city = city_current();
    city.personal_savings = 1000;
    city.treasury = 9000;
    // Mansions share the savings and palaces the treasury, each by weight. Two of type 77 at 1 and
    // one of type 79 at 3 make 5, so 1000 splits into 200, 200 and 600. Type 187 at 50 and type 86
    // at 2 make 52, so 9000 splits into 8653 and 346; both are cut, which leaves 1 unassigned.
    place(1, 77);
    place(2, 77);
    place(3, 79);
    place(4, 187);
    place(5, 86);
    place(6, 70);
    // The counts are entered by hand because placing a building does not raise them, and the
    // shares are divided by these counts, not by the records present.
    building_count_by_type[77] = 2;
    building_count_by_type[79] = 1;
    building_count_by_type[187] = 1;
    building_count_by_type[86] = 1;

    EXPECT_EQ(building_stored_funds_share(1), 200) << "1 / (2 x 1 + 1 x 3) of the savings";
    EXPECT_EQ(building_stored_funds_share(3), 600);
    EXPECT_EQ(building_stored_funds_share(4), 8653) << "50 / 52 of the treasury, truncated";
    EXPECT_EQ(building_stored_funds_share(5), 346);
    EXPECT_EQ(building_stored_funds_share(6), 0) << "not a palace or mansion";
    // A leftover amount on a building that is neither palace nor mansion must be cleared by the
    // update, not skipped.
    g_buildings[6].stored_funds = 5;
    building_update_stored_funds();
    EXPECT_EQ(g_buildings[1].stored_funds, 200);
    EXPECT_EQ(g_buildings[4].stored_funds, 8653);
    EXPECT_EQ(g_buildings[6].stored_funds, 0);
    g_buildings[2].state = BUILDING_STATE_CREATED;
    EXPECT_EQ(building_stored_funds_share(2), 0) << "not in use";
    city.treasury = 0;
    EXPECT_EQ(building_stored_funds_share(4), 0);
}

// The weight of every palace and mansion type, each alone beside one building of a known weight.
TEST_F(CityFinance, StoredFundsWeightOfEveryType)
{
    const struct {
        int16_t type;
        int16_t companion; // a building of weight 1 (mansion) or 2 (palace)
        int32_t weight;
    } cases[] = {
        {77, 77, 1},  {78, 77, 2},  {79, 77, 3},   {86, 86, 2},   {87, 86, 2},   {184, 86, 3},
        {84, 86, 50}, {85, 86, 50}, {187, 86, 50}, {188, 86, 50}, {189, 86, 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        clear_all();
        CityRecord &city = city_current();
        city.personal_savings = 100000;
        city.treasury = 100000;
        place(1, c.type);
        place(2, c.companion);
        // The counts are raised, not set to 1, because a type can be its own companion: 77 beside
        // 77 must count 2, giving each building half, 50000.
        building_count_by_type[c.type]++;
        building_count_by_type[c.companion]++;
        // The companion's type also decides which fund is shared, 77 the savings and 86 the
        // treasury. Both hold 100000, so one formula fits either: type 84 beside 86 gets 50 / 52,
        // cut to 96153, and the companion 3846.
        const int32_t companion_weight = c.companion == 77 ? 1 : 2;
        const int32_t total = c.weight + companion_weight;
        EXPECT_EQ(building_stored_funds_share(1), static_cast<int32_t>(double(c.weight) / total * 100000));
        EXPECT_EQ(building_stored_funds_share(2),
                  static_cast<int32_t>(double(companion_weight) / total * 100000));
    }
}

TEST_F(CityFinance, StoredFundsShareWithStaleCounts)
{
    // Regression: the counts come from the last daily count. A palace placed since then, with no counted
    // palace in the city, used to divide by a weighted count of 0; with only a lighter palace counted it
    // was handed many times the treasury.
    city_current().treasury = 9000;
    place(4, 187);
    EXPECT_EQ(building_stored_funds_share(4), 0);
    // The counted weight is now 2 while type 187 weighs 50, so an uncapped share would be 25 times
    // the treasury, 225000.
    building_count_by_type[86] = 1;
    EXPECT_EQ(building_stored_funds_share(4), 9000) << "never more than the whole amount";
}

TEST_F(CityFinance, HighestIds)
{
    // The two ids follow different rules. The current highest is worked out afresh and drops from
    // 3999 to 30, while the highest ever only rises: it keeps 50 against 30 and moves to 3998 when
    // that id comes into use.
    highest_building_id_ever = 50;
    place(12, 70);
    place(30, 70).state = BUILDING_STATE_REMOVE;
    highest_building_id = 3999;
    // Record 17 is marked before record 5, so the result has to be the highest index in use and
    // not the last one written.
    storage_records[17].in_use = 1;
    storage_records[5].in_use = 1;
    building_ids_update_highest();
    EXPECT_EQ(highest_building_id, 30) << "any state but free counts";
    EXPECT_EQ(highest_building_id_ever, 50);
    EXPECT_EQ(highest_storage_id, 17);

    place(3998, 70);
    building_ids_update_highest();
    EXPECT_EQ(highest_building_id, 3998);
    EXPECT_EQ(highest_building_id_ever, 3998);
}

TEST_F(CityFinance, PalaceAndMansionClasses)
{
    // The types sit at the ends of the ranges and just outside them: 77 and 79 are mansions, 76
    // and 80 are not, and 88, 186 and 190 fall outside the palace types.
    const struct {
        int16_t type;
        bool mansion, palace;
    } cases[] = {{76, false, false},  {77, true, false},  {79, true, false},  {80, false, false},
                 {84, false, true},   {87, false, true},  {88, false, false}, {184, false, true},
                 {186, false, false}, {187, false, true}, {189, false, true}, {190, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // The same id is used again for each type, so it is the only building in the city and
        // city_has_palace must give the same answer as the check on the building itself.
        place(1, c.type);
        EXPECT_EQ(building_is_mansion(1), c.mansion);
        EXPECT_EQ(building_is_palace(1), c.palace);
        EXPECT_EQ(building_is_palace_or_mansion(1), c.mansion || c.palace);
        EXPECT_EQ(city_has_palace(), c.palace);
    }
    g_buildings[1].state = BUILDING_STATE_CREATED;
    EXPECT_FALSE(city_has_palace());
}

} // namespace
