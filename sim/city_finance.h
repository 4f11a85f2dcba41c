// City finance: taxes, wages, interest and salary at the month end, the yearly roll-over with the tribute,
// the finance advisor's estimates, the funds kept in palaces and mansions, and the highest building ids.
#pragma once

#include <cstdint>

// Percent of the tax base that reaches the treasury, by difficulty (the same for all five).
constexpr int32_t difficulty_tax_factor = 50;
// The governor's salary is paid only while the treasury is above this.
constexpr int32_t SALARY_TREASURY_FLOOR = -5000;

// Highest StorageRecord id in use (1..199), 0 when none; recomputed with the building ids.
extern int32_t highest_storage_id;

// Month end, in this order (the current city).
void city_taxes_collect_month();
void city_wages_pay_month();
void city_interest_pay_month();
void city_salary_pay_month();

// Year end, in this order.
void city_taxes_year_reset();
void city_finance_year_rollover();

// For the finance advisor.
void city_finance_estimate_taxes();
void city_finance_project_wages();
void city_finance_show_interest();
void city_finance_show_salary();
// The shown tribute due: always stored as 0 (no estimate is made ahead of the year end).
void city_finance_update_tribute_due();
void city_finance_calculate_totals();

// Building classes that keep the city's funds.
bool building_is_mansion(int32_t building_id);
bool building_is_palace(int32_t building_id);
bool building_is_palace_or_mansion(int32_t building_id);
// Some building in use is a palace.
bool city_has_palace();

// The part of the personal savings (mansions) or of the treasury (palaces) kept in the building; 0 for
// other buildings, buildings not in use and an amount of 0 or below.
int32_t building_stored_funds_share(int32_t building_id);

// Tick 34 and after fire losses: every building in use keeps its share in stored_funds (0 for houses).
void building_update_stored_funds();

// Tick 10 and after a load: highest_building_id, highest_building_id_ever and highest_storage_id.
void building_ids_update_highest();
