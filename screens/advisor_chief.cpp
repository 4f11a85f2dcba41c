// The chief advisor: sentiment, migration, work, food, health, religion, finance, crime, the army,
// requests and the flood, each summed up in one verdict.
#include "screens/advisor_chief.h"

#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "records/flood_state.h"
#include "records/scenario_record.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_population.h"
#include "screens/advisors.h"
#include "shell/screen_dispatch.h"
#include "sim/flood.h"

#include <algorithm>

namespace
{

// Sums up the city in twelve one-line verdicts. Drawing gathers the inputs from outside the city
// record once, then passes each row through chief_verdict, which picks a text number and a font by
// thresholds, and verdict_draw prints the parts in a fixed order. The verdict functions only
// compute, so they can be called without drawing. A click runs chief_row_open, which opens the
// detail screen while button_param1 still holds the row number.
constexpr int32_t ROW_X = 60;
constexpr int32_t ROW_FIRST_Y = 66;
constexpr int32_t ROW_STEP = 20;
constexpr int32_t ROW_WIDTH = 528;
constexpr int32_t VERDICT_DX = 140;
constexpr int32_t ITEM_TROOPS = 32;
constexpr int32_t REQUESTS_COUNTED = 5;
constexpr int32_t MAX_EVENT_STEPS = 1000;
constexpr int32_t GODS = 5;
constexpr int32_t DAYS_PER_MONTH = 30;
constexpr int32_t HALF_MONTH = 15;

// The rectangle is relative to the panel origin, like the row text before ox and oy are added.
// Height equals the row step, so rows touch without gaps: row 2 covers y 106 to 126.
GenericButton row_button(int32_t k)
{
    const int16_t y = static_cast<int16_t>(ROW_FIRST_Y + ROW_STEP * k);
    return GenericButton{ROW_X,
                         y,
                         ROW_X + ROW_WIDTH,
                         static_cast<int16_t>(y + ROW_STEP),
                         chief_row_open,
                         button_none,
                         GENERIC_PRESS_EITHER,
                         k,
                         0};
}

// The fields not set here keep their defaults, which verdict_draw takes as absent.
ChiefVerdict verdict(int32_t text, int32_t font)
{
    ChiefVerdict v;
    v.text = text;
    v.font = font;
    return v;
}

// Works on a copy and returns it, so the builders can be nested around verdict().
ChiefVerdict with_number(ChiefVerdict v, int32_t number, const char *suffix)
{
    v.has_number = true;
    v.number = number;
    v.suffix = suffix;
    return v;
}

ChiefVerdict with_unit(ChiefVerdict v, int32_t group, int32_t text)
{
    v.unit_group = group;
    v.unit_text = text;
    return v;
}

ChiefVerdict sentiment_verdict(const CityRecord &c)
{
    const int32_t s = c.sentiment;
    const int32_t r = c.sentiment_complaint;
    // Zero and below have a text of their own; 1..99 are split into tens and 100 up is text 31.
    if (s < 1) {
        ChiefVerdict v = verdict(20, FONT_GROUP_BAD);
        if (r != 0)
            v.follow = r + 32;
        return v;
    }
    if (s > 99)
        return verdict(31, FONT_GROUP_GOOD);
    const int32_t font = s <= 29 ? FONT_GROUP_BAD : s <= 49 ? FONT_GROUP_NEUTRAL : FONT_GROUP_GOOD;
    // Sentiment 47 gives 21 + 4 = text 25 in the neutral font, and 99 gives text 30.
    ChiefVerdict v = verdict(21 + s / 10, font);
    // Complaint 0 means there is none to add, and from 50 on a complaint is no longer mentioned.
    if (s < 50 && r != 0)
        v.follow = r + 31;
    return v;
}

ChiefVerdict migration_verdict(const CityRecord &c)
{
    // Each reason picks one of six consecutive texts, 46..51 or 53..58, so a value outside 0..5
    // would run into texts of other cases.
    const int32_t reason = std::clamp(c.advice_sentiment, 0, 5);
    switch (c.migration_state) {
    case 0:
        switch (migration_case(c)) {
        case MIGRATION_ENEMIES:
            return verdict(43, FONT_GROUP_BAD);
        case MIGRATION_MANY_TURNED_AWAY:
        case MIGRATION_STRONG:
            return verdict(44, FONT_GROUP_GOOD);
        case MIGRATION_NO_ROOM:
            return verdict(45, FONT_GROUP_BAD);
        case MIGRATION_BY_REASON:
            return verdict(46 + reason, FONT_GROUP_BAD);
        }
        // Reached when migration_case returns a value not listed above; it is answered like the
        // case by reason.
        return verdict(46 + reason, FONT_GROUP_BAD);
    case 1:
        // The reason is given only when nobody was refused and there is room to live; otherwise
        // text 52 stands for the housing side.
        if (c.immigrants_refused == 0 && c.housing_vacancies > 0)
            return verdict(53 + reason, FONT_GROUP_BAD);
        return verdict(52, FONT_GROUP_BAD);
    default:
        return verdict(59, FONT_GROUP_GOOD);
    }
}

ChiefVerdict work_verdict(const CityRecord &c)
{
    const int32_t u = c.unemployment_percent;
    const int32_t w = c.labor_shortfall;
    // Both figures under 6 count as balanced, and no number is shown.
    if (u < 6 && w < 6)
        return verdict(84, FONT_GROUP_GOOD);
    ChiefVerdict v;
    // Unemployment is tested first, so the shortage texts 80..82 need it to be below 1. With 3
    // percent unemployed and a shortfall of 12 the row shows text 79 and "3%".
    if (u >= 18)
        v = verdict(76, FONT_GROUP_BAD);
    else if (u >= 11)
        v = verdict(77, FONT_GROUP_NEUTRAL);
    else if (u >= 6)
        v = verdict(78, FONT_GROUP_GOOD);
    else if (u >= 1)
        v = verdict(79, FONT_GROUP_GOOD);
    else if (w >= 21)
        v = verdict(80, FONT_GROUP_BAD);
    else if (w >= 11)
        v = verdict(81, FONT_GROUP_NEUTRAL);
    else
        v = verdict(82, FONT_GROUP_GOOD);
    // The number must belong to the text chosen above: the shortfall with a unit text, or the
    // unemployment as a percentage.
    if (u == 0 && w > 0)
        return with_unit(with_number(v, w, ""), 8, 13);
    if (u > 0)
        return with_number(v, u, "%");
    return v;
}

ChiefVerdict food_stocks_verdict(const CityRecord &c, const ChiefInputs &in)
{
    // Tested before the stocks, which do not matter for the verdict when the mission feeds the
    // markets directly.
    if (in.market_food)
        return verdict(94, FONT_GROUP_GOOD);
    if (c.food_months < 1)
        return verdict(95, FONT_GROUP_BAD);
    // No consumption yet: the share test has nothing to compare.
    if (c.food_consumption > 0 && int64_t(c.food_total) * 100 / c.food_consumption < 50)
        return verdict(96, FONT_GROUP_NEUTRAL);
    // Reached with at least one month in store and a share of 50 percent or more, or no
    // consumption. A total of 60 against a consumption of 100 lands here, while 40 gives text 96.
    return with_unit(with_number(verdict(98, FONT_GROUP_GOOD), c.food_months, ""), 8, 5);
}

ChiefVerdict health_verdict(const CityRecord &c)
{
    const int32_t h = std::clamp(c.city_health, 0, 100);
    const int32_t font = h <= 19 ? FONT_GROUP_BAD : h <= 29 ? FONT_GROUP_NEUTRAL : FONT_GROUP_GOOD;
    // Eleven texts, 103..113: health 45 gives 107, and only a full 100 gives the last one.
    return verdict(103 + h / 10, font);
}

// Counts the gods in a bad and in a good mood and keeps the lowest mood. The number of low gods
// picks a pair of texts, and a lowest mood under 20 picks the worse of the two.
ChiefVerdict religion_verdict(const CityRecord &c)
{
    int32_t low = 0, high = 0, lowest = 100;
    for (int32_t g = 0; g < GODS; g++) {
        const int32_t mood = c.god_target_mood[g];
        low += mood < 30;
        high += mood > 70;
        lowest = std::min(lowest, mood);
    }
    const bool very_low = lowest < 20;
    switch (low) {
    case 0:
        // Four and five pleased gods share text 137; without the cap, five would give 138, which
        // religion_detail uses.
        return verdict(high >= 4 ? 137 : 133 + high, FONT_GROUP_GOOD);
    case 1:
        return very_low ? verdict(132, FONT_GROUP_NEUTRAL) : verdict(131, FONT_GROUP_GOOD);
    case 2:
        // Moods 15, 25, 50, 60 and 80 give two low gods with a lowest of 15, hence text 130.
        return very_low ? verdict(130, FONT_GROUP_NEUTRAL) : verdict(129, FONT_GROUP_GOOD);
    case 3:
        return very_low ? verdict(128, FONT_GROUP_NEUTRAL) : verdict(127, FONT_GROUP_GOOD);
    default:
        return very_low ? verdict(126, FONT_GROUP_NEUTRAL) : verdict(125, FONT_GROUP_GOOD);
    }
}

ChiefVerdict finance_verdict(const CityRecord &c)
{
    // Summed in 64 bits so that two large tax figures cannot overflow.
    const int64_t missed = int64_t(c.taxes_missed_lower) + c.taxes_missed_upper;
    const int64_t collected = int64_t(c.taxes_collected_lower) + c.taxes_collected_upper;
    // Whole-number division gives 0 while less was collected than missed: 300 against 400 gives 0
    // and text 151, 400 against 400 gives 1 and passes on. The first test prevents a division by
    // zero.
    if (missed != 0 && collected / missed <= 0)
        return verdict(151, FONT_GROUP_NEUTRAL);
    const int64_t difference = int64_t(c.treasury) - c.treasury_year_start;
    // The text tells gain from loss, so the number is shown without a sign. It is capped because
    // the difference of two 32-bit amounts may not fit in 32 bits.
    const int32_t shown =
        static_cast<int32_t>(std::min<int64_t>(difference < 0 ? -difference : difference, INT32_MAX));
    if (difference > 0)
        return with_number(verdict(152, FONT_GROUP_GOOD), shown, "Db");
    if (difference < 0)
        return with_number(verdict(154, FONT_GROUP_NEUTRAL), shown, "Db");
    return verdict(153, FONT_GROUP_GOOD);
}

ChiefVerdict crime_verdict(const CityRecord &c)
{
    const int32_t t = c.thefts;
    ChiefVerdict v;
    // Without thefts the verdict ends here, so no stolen amount is printed.
    if (t <= 0)
        return verdict(163, FONT_GROUP_GOOD);
    if (t == 1)
        v = verdict(162, FONT_GROUP_GOOD);
    else if (t <= 4)
        v = verdict(161, FONT_GROUP_GOOD);
    else if (t <= 9)
        v = verdict(160, FONT_GROUP_NEUTRAL);
    else
        v = verdict(159, FONT_GROUP_BAD);
    return with_unit(with_number(v, c.robbed_funds, ""), CHIEF_TEXT_GROUP, 164);
}

// The first match wins, from the most pressing down: heavy enemy soldiers, other enemy soldiers, a
// due invasion, then troop requests. A sent request hides an open one. military_detail repeats
// this order and must be changed along with it.
ChiefVerdict military_verdict(const CityRecord &c, const ChiefInputs &in)
{
    if (c.enemy_heavy_soldiers > 0)
        return verdict(174, FONT_GROUP_BAD);
    if (c.enemy_soldiers > 0)
        return verdict(173, FONT_GROUP_BAD);
    if (in.invasion_due)
        return verdict(172, FONT_GROUP_BAD);
    if (in.troop_request_sent)
        return verdict(176, FONT_GROUP_GOOD);
    if (in.troop_request_open)
        return verdict(175, FONT_GROUP_GOOD);
    return verdict(171, FONT_GROUP_GOOD);
}

ChiefVerdict requests_verdict(const ChiefInputs &in)
{
    const int32_t n = std::clamp(in.open_requests, 0, REQUESTS_COUNTED);
    // The texts run downwards as requests pile up: none is 187, one or two 186, three or four 185,
    // five 184.
    const int32_t text = n == 0 ? 187 : n <= 2 ? 186 : n <= 4 ? 185 : 184;
    return verdict(text, FONT_GROUP_GOOD);
}

ChiefVerdict flood_verdict(const ChiefInputs &in)
{
    // Rounds up in steps of 20, so only quality 0 gives 0: 1..20 give 1, 45 gives 3 and 81..100
    // give 5.
    const int32_t q = (std::clamp(in.flood_quality, 0, 100) + 19) / 20;
    const int32_t font = q == 0 ? FONT_GROUP_BAD : q == 1 ? FONT_GROUP_NEUTRAL : FONT_GROUP_GOOD;
    ChiefVerdict v = verdict(192 + q, font);
    // One text per half month; the forecast day and the month come from a saved file, so both are kept
    // inside the year before they pick a text.
    if (q != 0) {
        // The lower bound matters because the remainder of a negative day would be negative too.
        const int32_t day = std::max(in.flood_forecast_start, 0) % DAYS_PER_MONTH;
        // Two texts per month: a forecast day of 170 is day 20 of its month, so with month 5 the
        // text is 194 + 1 + 10 = 205.
        v.second_line = 194 + day / HALF_MONTH + 2 * std::clamp(in.flood_month, 0, 11);
    }
    return v;
}

// Prints text, follow-up, number and unit in that order, whatever order the builders were applied
// in. The second line is left to chief_advisor_draw, as it belongs one row lower.
void verdict_draw(const ChiefVerdict &v, int32_t x, int32_t y)
{
    if (v.text < 0)
        return;
    AdvisorTextRun run(x, y, v.font);
    run.text(CHIEF_TEXT_GROUP, v.text);
    if (v.follow >= 0)
        run.text(CHIEF_TEXT_GROUP, v.follow);
    if (v.has_number)
        run.number(v.number, v.suffix);
    if (v.unit_group >= 0)
        run.text(v.unit_group, v.unit_text);
}

} // namespace

// The order must match ChiefRow, because the argument sets both the place on the panel and the row
// number the callback receives.
GenericButton advisor13_buttons[CHIEF_ROWS] = {
    row_button(0), row_button(1), row_button(2), row_button(3), row_button(4),  row_button(5),
    row_button(6), row_button(7), row_button(8), row_button(9), row_button(10), row_button(11),
};

ChiefInputs chief_inputs_gather()
{
    // Zeroed first, as the loop below adds to the flags and the counter.
    ChiefInputs in{};
    in.food_estimate = trade_income_estimate();
    in.market_food = scenario_record.granary_flag != 0;
    in.invasion_due = invasion_events_any_due();
    int32_t steps = 0;
    // Event numbers must rise, so the walk ends on a negative result as well as on a return to an
    // earlier event. The step limit is a second bound on the walk.
    for (int32_t e = scenario_events_next_active_request(-1), previous = -1;
         e > previous && steps < MAX_EVENT_STEPS;
         previous = e, e = scenario_events_next_active_request(e), steps++) {
        const int32_t item = scenario_request_item(e);
        const bool open = scenario_request_is_open(e);
        if (item == ITEM_TROOPS) {
            const int32_t kind = scenario_request_kind(e);
            // The kind alone decides this flag; the request need not be open.
            in.troop_request_sent = in.troop_request_sent || (kind >= 5 && kind <= 7);
            in.troop_request_open = in.troop_request_open || open;
        }
        // Open troop requests count here too. The walk goes on after the fifth request, since a
        // later event can still set the troop flags.
        if (open && item != 0 && in.open_requests < REQUESTS_COUNTED)
            in.open_requests++;
    }
    in.flood_quality = flood_effective_quality();
    in.flood_forecast_start = flood_state.next_start;
    // Turns a day into a month counted from 0: day 170 gives 5.
    in.flood_month = flood_state.start / DAYS_PER_MONTH;
    return in;
}

ChiefVerdict chief_verdict(int32_t row, const CityRecord &c, const ChiefInputs &in)
{
    switch (row) {
    case CHIEF_SENTIMENT:
        return sentiment_verdict(c);
    case CHIEF_MIGRATION:
        return migration_verdict(c);
    case CHIEF_WORK:
        return work_verdict(c);
    case CHIEF_FOOD_STOCKS:
        return food_stocks_verdict(c, in);
    case CHIEF_FOOD_SUPPLY: {
        const int32_t band = food_supply_band(in.food_estimate, c.population);
        // The texts run against the bands: band 2 gives text 16, band 3 gives 15.
        return verdict(18 - band, food_supply_font(band));
    }
    case CHIEF_HEALTH:
        return health_verdict(c);
    case CHIEF_RELIGION:
        return religion_verdict(c);
    case CHIEF_FINANCE:
        return finance_verdict(c);
    case CHIEF_CRIME:
        return crime_verdict(c);
    case CHIEF_MILITARY:
        return military_verdict(c, in);
    case CHIEF_REQUESTS:
        return requests_verdict(in);
    case CHIEF_FLOOD:
        return flood_verdict(in);
    default:
        // An unknown row gets the default verdict, whose text of -1 draws nothing.
        return ChiefVerdict{};
    }
}

void chief_row_open()
{
    const int32_t row = button_param1;
    const CityRecord &c = city_current();
    // chief_detail has no text for this case, so the detail screen would come up empty. The next
    // test does the same for migration; both must match the conditions in sentiment_detail and
    // migration_detail.
    if (row == CHIEF_SENTIMENT && c.sentiment >= 100)
        return;
    if (row == CHIEF_MIGRATION && c.migration_state == 0 && c.enemy_soldiers + c.enemy_heavy_soldiers > 3)
        return;
    screen_change(CHIEF_DETAIL_SCREEN);
}

void chief_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    layout_text_draw(CHIEF_TEXT_GROUP, 218, ox + 60, oy + 350, font_id(FONT_GROUP_BODY), 0, ox, oy);
    inset_box_draw(ox + 32, oy + 60, 36, 17);
    const int32_t bullet = advisor_group_image(ADVISOR_BULLET_GROUP);
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    // Gathered once before the loop, since it walks the request events and the rows should be
    // judged on the same state.
    const ChiefInputs in = chief_inputs_gather();
    for (int32_t k = 0; k < CHIEF_ROWS; k++) {
        const int32_t x = ox + ROW_X;
        const int32_t y = oy + ROW_FIRST_Y + ROW_STEP * k;
        image_draw(bullet, ox + 40, oy + 67 + ROW_STEP * k);
        // The labels are texts 1..12, one above the row number.
        layout_text_draw(CHIEF_TEXT_GROUP, k + 1, x, y, neutral, 0, ox, oy);
        const ChiefVerdict v = chief_verdict(k, c, in);
        verdict_draw(v, x + VERDICT_DX, y);
        // Takes the space of the next row, which is free because the flood row is the last.
        if (v.second_line >= 0)
            layout_text_draw(CHIEF_TEXT_GROUP, v.second_line, x + VERDICT_DX, y + ROW_STEP,
                             font_id(FONT_GROUP_GOOD), 0, ox, oy);
    }
}
