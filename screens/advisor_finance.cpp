// The finance advisor: treasury, tax rate and projected taxes, the registered people and the taxes they
// miss, and the table of income and expenses.
#include "screens/advisor_finance.h"

#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "records/scenario_record.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "shell/screen_dispatch.h"
#include "sim/city_finance.h"
#include "sim/gods.h"

#include <algorithm>
#include <iterator>

namespace
{

// Draws the finance page from the current city record and changes the tax rate. The draw works
// down from the panel origin that advisor_page_begin stores: first the box with treasury, tax and
// registration, then one pass over finance_rows, whose entries join a text and a height to two
// members of the record. The table's figures are shown as they stand in the record and are not
// worked out while drawing. The arrow callback therefore reruns the finance calculations before it
// asks for a redraw.
constexpr int32_t GOD_RA = 1;
constexpr int32_t RA_INTEREST_CUT = 5;
constexpr int32_t INTEREST_ROW_TEXT = 14;
constexpr int32_t LAST_YEAR_X = 290;
constexpr int32_t THIS_YEAR_X = 430;

// Adds in 64 bits and then clamps, because a signed 32-bit overflow is undefined. INT32_MAX + 1
// stays INT32_MAX.
int32_t saturating_sum(int32_t a, int32_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

// INT32_MIN has no positive counterpart in int32_t, so negating it would overflow; it gives
// INT32_MAX instead.
int32_t magnitude(int32_t v)
{
    return v == INT32_MIN ? INT32_MAX : v < 0 ? -v : v;
}

} // namespace

// clang-format off
const FinanceRow finance_rows[FINANCE_ROWS] = {
    {8,  140, &CityRecord::taxes_last_year,         &CityRecord::taxes_this_year},
    {9,  155, &CityRecord::exports_last_year,       &CityRecord::exports_this_year},
    {20, 170, &CityRecord::donations_last_year,     &CityRecord::donations_this_year},
    {24, 185, &CityRecord::extra_income_last_year,  &CityRecord::extra_income_this_year},
    {10, 203, &CityRecord::income_last_year,        &CityRecord::income_this_year},
    {11, 227, &CityRecord::imports_last_year,       &CityRecord::imports_this_year},
    {12, 242, &CityRecord::wages_last_year,         &CityRecord::wages_projected},
    {13, 257, &CityRecord::construction_last_year,  &CityRecord::construction_this_year},
    {14, 272, &CityRecord::interest_last_year,      &CityRecord::interest_shown},
    {15, 287, &CityRecord::salary_last_year,        &CityRecord::salary_shown},
    {16, 302, &CityRecord::funds_lost_last_year,    &CityRecord::funds_lost_this_year},
    {21, 317, &CityRecord::tribute_charged,         &CityRecord::tribute_shown},
    {22, 332, &CityRecord::extra_expense_last_year, &CityRecord::extra_expense_this_year},
    {17, 350, &CityRecord::expenses_last_year,      &CityRecord::expenses_this_year},
    {18, 373, &CityRecord::net_last_year,           &CityRecord::net_this_year},
    {19, 396, &CityRecord::treasury_year_start,     &CityRecord::treasury_projected},
};
// clang-format on
static_assert(std::size(finance_rows) == FINANCE_ROWS);

// Both arrows share one callback and differ in their first parameter, which tax_rate_change reads
// from button_param1.
ImageButton advisor12_image_buttons[2] = {
    {180, 70, ADVISOR_ARROW_DOWN_IMAGE, 24, tax_rate_change, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {204, 70, ADVISOR_ARROW_UP_IMAGE, 24, tax_rate_change, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};

int32_t finance_interest_rate_shown()
{
    const CityRecord &c = city_current();
    int32_t rate = scenario_record.debt_interest;
    // The temple's god is looked up only while the flag says there is a complex. With Ra a rate of
    // 10 becomes 5, and a rate of 3 becomes 0 rather than -2.
    if (c.has_temple_complex && building_temple_god(c.temple_complex_id) == GOD_RA)
        rate = std::max(rate - RA_INTEREST_CUT, 0);
    return rate;
}

void tax_rate_change()
{
    CityRecord &c = city_current();
    const int32_t step = button_param1 == 1 ? -1 : 1;
    // At either end the clamp swallows the step: 25 + 1 stays 25 and 0 - 1 stays 0.
    c.tax_rate = std::clamp(c.tax_rate + step, 0, TAX_RATE_MAX);
    // A redraw does not recompute anything, so the figures that depend on the rate are brought up
    // to date here, in the same order as in advisors_refresh.
    city_finance_estimate_taxes();
    city_finance_calculate_totals();
    city_finance_update_tribute_due();
    screen_redraw_request = 1;
}

FinanceTreasuryLine finance_treasury_line(int32_t treasury)
{
    return treasury >= 0 ? FinanceTreasuryLine{2, FONT_GROUP_NEUTRAL}
                         : FinanceTreasuryLine{3, FONT_GROUP_BAD};
}

void finance_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    inset_box_draw(ox + 64, oy + 48, 34, 4);
    inset_bottom_strip_draw(ox + 64, oy + 104, 34);

    const FinanceTreasuryLine line = finance_treasury_line(c.treasury);
    AdvisorTextRun treasury(ox + 70, oy + 53, line.font);
    treasury.text(FINANCE_TEXT_GROUP, line.text);
    // The text chosen by the sign already tells debt from money held, so the amount is printed
    // without a minus: -250 reads as 250 with text 1 of group 8, while a magnitude of 1 takes text
    // 0.
    treasury.amount(magnitude(c.treasury), 8, 0);

    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    layout_text_draw(FINANCE_TEXT_GROUP, 1, ox + 70, oy + 76, neutral, 0, ox, oy);
    AdvisorTextRun tax(ox + 240, oy + 76, FONT_GROUP_NEUTRAL);
    tax.number(c.tax_rate, "%");
    tax.text(FINANCE_TEXT_GROUP, 4);
    tax.amount(c.taxes_projected, 8, 0);

    AdvisorTextRun registered(ox + 70, oy + 98, FONT_GROUP_NEUTRAL);
    registered.number(c.percent_taxed_all, "%");
    registered.text(FINANCE_TEXT_GROUP, 5);
    AdvisorTextRun missed(ox + 365, oy + 98, FONT_GROUP_NEUTRAL);
    missed.number(saturating_sum(c.taxes_missed_lower, c.taxes_missed_upper), "db");
    missed.text(FINANCE_TEXT_GROUP, 23);

    const int32_t body = font_id(FONT_GROUP_BODY);
    layout_text_draw(FINANCE_TEXT_GROUP, 6, ox + 270, oy + 125, body, 0, ox, oy);
    layout_text_draw(FINANCE_TEXT_GROUP, 7, ox + 400, oy + 125, body, 0, ox, oy);
    for (const FinanceRow &row : finance_rows) {
        AdvisorTextRun label(ox + 80, oy + row.y, FONT_GROUP_BODY);
        label.text(FINANCE_TEXT_GROUP, row.text);
        // This row alone shows a percentage after its label. It is recognised by its text number,
        // so INTEREST_ROW_TEXT must follow if that entry of finance_rows is renumbered.
        if (row.text == INTEREST_ROW_TEXT)
            label.number(finance_interest_rate_shown(), "%");
        // The member pointers of the row pick the figures, so the table alone decides what each
        // column shows.
        AdvisorTextRun(ox + LAST_YEAR_X, oy + row.y, FONT_GROUP_BODY).number(c.*row.last_year);
        AdvisorTextRun(ox + THIS_YEAR_X, oy + row.y, FONT_GROUP_BODY).number(c.*row.this_year);
    }
    // These heights fall in the gaps above the two total rows: 198 lies between the rows at 185
    // and 203, and 345 between those at 332 and 350. Moving rows in the table means moving the
    // rules too.
    for (int32_t y : {198, 345}) {
        draw_line(ox + 280, oy + y, ox + 350, oy + y, 0);
        draw_line(ox + 420, oy + y, ox + 490, oy + y, 0);
    }
}
