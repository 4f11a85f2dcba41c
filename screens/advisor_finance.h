// The finance advisor (advisor 12): the treasury, the tax rate with its arrows and the year's income and
// expense lines beside last year's.
#pragma once

#include "records/city_record.h"

#include <cstdint>

constexpr int32_t FINANCE_TEXT_GROUP = 60;
constexpr int32_t TAX_RATE_MAX = 25;
constexpr int32_t FINANCE_ROWS = 16;

// One line of the table: its text (group 60), its y on the page and the two figures (last year, this
// year) of the city record it shows.
struct FinanceRow {
    int32_t text;
    int32_t y;
    int32_t CityRecord::*last_year;
    int32_t CityRecord::*this_year;
};
extern const FinanceRow finance_rows[FINANCE_ROWS];

// The interest rate the page shows: the mission's, 5 points lower with Ra's temple complex, not below 0.
int32_t finance_interest_rate_shown();

// The treasury line: its text (group 60) and font group. A treasury of 0 or more reads as money held, in
// the neutral font; below 0 as money owed, in the warning font.
struct FinanceTreasuryLine {
    int32_t text;
    int32_t font;
};
FinanceTreasuryLine finance_treasury_line(int32_t treasury);

// Callback of the tax arrows (parameter 1 lowers, 0 raises).
void tax_rate_change();
