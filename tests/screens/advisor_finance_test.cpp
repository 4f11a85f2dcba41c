// Tests of the finance advisor: which saved figures each line shows, the interest rate shown and the tax
// arrows.
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "records/god_types.h"
#include "screens/advisor_finance.h"
#include "tests/screens/advisor_state_fixture.h"

#include <cstddef>
#include <cstring>

namespace
{

using FinanceAdvisor = AdvisorStateTest;

// A treasury of exactly 0 is money held, like any above it; only below 0 does the line speak of debt.
TEST(FinanceTreasuryLine, ZeroIsHeldAndOnlyBelowZeroIsOwed)
{
    // The cases sit on both sides of zero: -1 takes text 3 in the bad font, while 0 and 1 share
    // text 2 in the neutral one.
    const struct {
        int32_t treasury, text, font;
    } cases[] = {{-1, 3, FONT_GROUP_BAD}, {0, 2, FONT_GROUP_NEUTRAL}, {1, 2, FONT_GROUP_NEUTRAL}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.treasury);
        const FinanceTreasuryLine line = finance_treasury_line(c.treasury);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.font, c.font);
    }
}

// The lines read the pairs of the saved city record (last year, this year) at these byte offsets.
TEST_F(FinanceAdvisor, EachLineShowsItsPairOfTheSavedRecord)
{
    // The offsets have to be spelled out because the order within a pair varies: text 8 has this
    // year first, at 0x2C4C, and text 20 has last year first, at 0x4454.
    struct Case {
        int32_t text;
        size_t last_year;
        size_t this_year;
    };
    // clang-format off
    const Case cases[FINANCE_ROWS] = {
        {8, 0x2C50, 0x2C4C},  {9, 0x2C68, 0x2C64},  {20, 0x4454, 0x4458}, {24, 0x47AC, 0x47B0},
        {10, 0x2CA4, 0x2CA8}, {11, 0x2C70, 0x2C6C}, {12, 0x2C1C, 0x2C18}, {13, 0x2C88, 0x2C8C},
        {14, 0x2C78, 0x2C7C}, {15, 0x2C90, 0x2C94}, {16, 0x2C80, 0x2C84}, {21, 0x44E4, 0x44E0},
        {22, 0x4754, 0x4758}, {17, 0x2CAC, 0x2CB0}, {18, 0x2CB4, 0x2CB8}, {19, 0x2CBC, 0x2CC0},
    };
    // clang-format on
    auto *bytes = reinterpret_cast<uint8_t *>(&city());
    for (int32_t i = 0; i < FINANCE_ROWS; i++) {
        SCOPED_TRACE(cases[i].text);
        // Every row gets its own values, and the two years differ in sign: row 3 holds 1003 and
        // -2003. A swapped pair or a neighbour's field therefore cannot pass.
        const int32_t last = 1000 + i;
        const int32_t now = -2000 - i;
        // Writing through raw bytes and reading back through the member pointers ties each member
        // to its place in the record.
        std::memcpy(bytes + cases[i].last_year, &last, sizeof last);
        std::memcpy(bytes + cases[i].this_year, &now, sizeof now);
        EXPECT_EQ(finance_rows[i].text, cases[i].text);
        EXPECT_EQ(city().*finance_rows[i].last_year, last);
        EXPECT_EQ(city().*finance_rows[i].this_year, now);
    }
    // Starts at 1 because each line is compared with the one before. Equal heights fail as well.
    for (int32_t i = 1; i < FINANCE_ROWS; i++)
        EXPECT_GT(finance_rows[i].y, finance_rows[i - 1].y) << "the lines run down the page";
}

TEST_F(FinanceAdvisor, RasTempleComplexTakesFivePointsOffTheInterestShownButNotBelowZero)
{
    // The god is added to the first temple complex type, and 1 is Ra. Rate 8 becomes 3, while rate
    // 3 would become -2 and is held at 0.
    struct Case {
        const char *name;
        int16_t complex;
        int32_t god;
        int32_t rate;
        int32_t shown;
    };
    const Case cases[] = {
        {"no complex", 0, 1, 8, 8},
        {"Ra's complex", 1, 1, 8, 3},
        {"Ra's complex, rate 3", 1, 1, 3, 0},
        {"another god's complex", 1, 2, 8, 8},
        {"rate 0", 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // In the "no complex" case building 7 is still a Ra complex in use, so this flag alone
        // must stop the reduction.
        city().has_temple_complex = c.complex;
        city().temple_complex_id = 7;
        g_buildings[7].state = BUILDING_STATE_IN_USE;
        g_buildings[7].type = static_cast<int16_t>(BUILD_TEMPLE_COMPLEX_FIRST + c.god);
        highest_building_id = 7;
        scenario_record.debt_interest = c.rate;
        EXPECT_EQ(finance_interest_rate_shown(), c.shown);
    }
}

TEST_F(FinanceAdvisor, TheTaxArrowsStopAtNoughtAndTwentyFiveAndReestimateTheTaxes)
{
    // Each case is the rate before, the arrow and the rate after. Arrow 0 raises by one and arrow
    // 1 lowers by one.
    const int32_t cases[][3] = {{9, 0, 10}, {9, 1, 8}, {0, 1, 0}, {25, 0, 25}, {24, 0, 25}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0] * 10 + c[1]);
        city().tax_rate = c[0];
        city().taxes_collected_lower = 40;
        // Both totals start at zero, so the 40 found below can only come from the call, even at 0
        // and 25, where the rate itself does not move.
        city().taxes_this_year = 0;
        city().income_this_year = 0;
        button_param1 = c[1];
        tax_rate_change();
        EXPECT_EQ(city().tax_rate, c[2]);
        EXPECT_EQ(city().taxes_this_year, 40) << "the estimate ran";
        EXPECT_EQ(city().income_this_year, 40) << "the totals ran after it";
    }
}

} // namespace
