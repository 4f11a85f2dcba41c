// The population advisor: the history, census and housing graphs, and the food, granary, housing and
// migration lines.
#include "screens/advisor_population.h"

#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/scenario_record.h"
#include "scenario/trade.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/city_population.h"
#include "sim/game_clock.h"

#include <algorithm>
#include <cstdint>

// The code turns the city record's history, census and house level figures into one large and two
// small bar graphs, with lines of text beneath them. population_graph_mode selects a row of a
// table that says which graph fills which slot. population_advisor_draw looks that row up, and
// each graph then goes through the same path: its values are copied into GraphBars, scaled by
// their largest value and drawn. A click on a small graph changes the mode and asks for a redraw.
// Hovering repaints just the two small frames, and population_graph_hover remembers which state
// they were last drawn in.
int32_t population_graph_mode;

namespace
{

constexpr int32_t MONTH_TEXT_GROUP = 25;
constexpr int32_t LARGE_HEIGHT = 200;
constexpr int32_t SMALL_HEIGHT = 50;
// Both the widest history graph and the size of the GraphBars buffer. The census and the house
// levels are copied without a clamp, so neither may have more entries than this.
constexpr int32_t MAX_COLUMNS = 400;
constexpr uint16_t BAR_RED = 0xF800;
constexpr int32_t SMALL_FRAME_X = 501;
constexpr int32_t SMALL_FRAME_Y[2] = {60, 160};
constexpr int32_t SMALL_FRAME_WIDTH = 106;
constexpr int32_t SMALL_FRAME_HEIGHT = 57;
constexpr int32_t LINE_X = 75;
constexpr int32_t MIGRATION_WRAP = 496;

// clang-format off
constexpr PopulationGraphLayout graph_layouts[POPULATION_GRAPH_MODES] = {
    {GRAPH_HISTORY, GRAPH_CENSUS,  GRAPH_HOUSING}, // 0
    {GRAPH_HISTORY, GRAPH_HOUSING, GRAPH_CENSUS},  // 1
    {GRAPH_CENSUS,  GRAPH_HISTORY, GRAPH_HOUSING}, // 2
    {GRAPH_CENSUS,  GRAPH_HOUSING, GRAPH_HISTORY}, // 3
    {GRAPH_HOUSING, GRAPH_HISTORY, GRAPH_CENSUS},  // 4
    {GRAPH_HOUSING, GRAPH_CENSUS,  GRAPH_HISTORY}, // 5
};
// The mode after a click on the top and on the bottom small graph.
constexpr int32_t graph_swaps[POPULATION_GRAPH_MODES][2] = {
    {2, 5}, {4, 3}, {0, 4}, {5, 1}, {1, 2}, {3, 0},
};
// Captions: large, small; page titles by the large graph.
constexpr int32_t large_captions[3] = {6, 7, 8};
constexpr int32_t small_captions[3] = {3, 4, 5};
constexpr int32_t page_titles[3] = {0, 1, 2};
// Texts of the migration reason codes 0..5.
constexpr int32_t migration_reason_texts[6] = {21, 22, 23, 24, 32, 33};
// clang-format on

enum BarStyle { BAR_IMAGE, BAR_LINE, BAR_RECT };

// Values of one graph from left to right. Entries from count onwards are not set, so readers must
// stop at count.
struct GraphBars {
    int32_t values[MAX_COLUMNS];
    int32_t count;
};

// Months in the history ring; the count comes from a saved record.
int32_t months_recorded()
{
    // The clamp keeps a damaged count from reaching the column choice or the history lookups.
    return std::clamp(city_current().population_history_count, 0, POPULATION_HISTORY_MONTHS);
}

// Columns past the recorded months read as 0. With 7 months recorded and 20 columns, columns 7 to
// 19 stay empty and the graph fills from the left.
int32_t history_value(int32_t columns, int32_t i)
{
    const int32_t recorded = months_recorded();
    return i < recorded ? city_population_history_at(columns, i) : 0;
}

// Fills bars for one graph. The columns argument matters to the history alone; the census and the
// house levels take their counts from the record's arrays.
void graph_values(int32_t graph, int32_t columns, GraphBars &bars)
{
    const CityRecord &c = city_current();
    switch (graph) {
    case GRAPH_HISTORY:
        bars.count = std::clamp(columns, 0, MAX_COLUMNS);
        for (int32_t i = 0; i < bars.count; i++)
            bars.values[i] = history_value(columns, i);
        break;
    case GRAPH_CENSUS:
        bars.count = POPULATION_AGES;
        for (int32_t i = 0; i < bars.count; i++)
            bars.values[i] = c.population_by_age[i];
        break;
    default:
        bars.count = static_cast<int32_t>(std::size(c.population_by_level));
        for (int32_t i = 0; i < bars.count; i++)
            bars.values[i] = c.population_by_level[i];
        break;
    }
}

int32_t largest(const GraphBars &bars)
{
    // Starting at 0 makes an empty or all-zero graph return 0, which graph_scale turns into the
    // smallest axis, 100.
    int32_t m = 0;
    for (int32_t i = 0; i < bars.count; i++)
        m = std::max(m, bars.values[i]);
    return m;
}

// Bars standing on base_y, one every step pixels from x.
void bars_draw(const GraphBars &bars, int32_t x, int32_t base_y, int32_t step, int32_t shift, int32_t limit,
               BarStyle style, int32_t image)
{
    // A bar image is drawn at full size with its top at the bar's height, so its lower part runs
    // past the base. The clip cuts it off at base_y: a bar of 50 shows the top 50 rows of the
    // image.
    if (style == BAR_IMAGE)
        clip_rect_set(0, 0, display_state.width, base_y);
    for (int32_t i = 0; i < bars.count; i++) {
        const int32_t h = graph_bar_height(bars.values[i], shift, limit);
        const int32_t bx = x + step * i;
        switch (style) {
        case BAR_IMAGE:
            if (h > 0)
                image_draw(image, bx, base_y - h);
            break;
        case BAR_LINE:
            // For a height of 0 the end points would be base_y and base_y - 1, which would leave a
            // stroke for an empty value; hence the test.
            if (h > 0)
                draw_line(bx, base_y - h, bx, base_y - 1, BAR_RED);
            break;
        case BAR_RECT:
            // The extra row makes a value of 0 still show as a one pixel line on base_y. A width
            // of 4 at the small graph's step of 5 leaves a gap of one pixel between bars.
            fill_rect(bx, base_y - h, 4, h + 1, BAR_RED);
            break;
        }
    }
    // Without the reset, the labels and captions drawn below base_y next would be clipped too.
    if (style == BAR_IMAGE)
        clip_rect_reset();
}

void date_draw(const GraphDate &date, int32_t x, int32_t y)
{
    const int32_t font = font_id(FONT_GROUP_SMALL);
    // Cleared first so that, after the month is drawn, it holds the advance of that text alone.
    // The year is placed by it, so the month must be drawn first.
    text_x_advance = 0;
    text_draw(text_get(MONTH_TEXT_GROUP, date.month), x, y, font, 0);
    const int32_t after = text_x_advance;
    text_draw_amount(0, date.year, x + after, y, font, 0);
}

// Draws axis labels, bars and the labels under them, with x, y as the top left of a plot 400
// pixels wide and 200 high. The scale must be known before the bars, since axis labels and bar
// heights both come from it.
void large_graph_draw(int32_t graph, int32_t x, int32_t y)
{
    GraphBars bars;
    const int32_t recorded = months_recorded();
    const int32_t columns = population_history_columns(recorded);
    graph_values(graph, columns, bars);
    const GraphScale scale = graph_scale(largest(bars));
    const int32_t small = font_id(FONT_GROUP_SMALL);
    // The three labels mark the top, middle and foot of the plot, 100 pixels apart. For a largest
    // value of 700 they read 800, 400 and 0.
    advisor_number_centered(scale.axis_max, "", x - 66, y - 3, 60, FONT_GROUP_SMALL);
    advisor_number_centered(scale.axis_max / 2, "", x - 66, y + 96, 60, FONT_GROUP_SMALL);
    advisor_number_centered(0, "", x - 66, y + 196, 60, FONT_GROUP_SMALL);
    const int32_t base_y = y + LARGE_HEIGHT;
    const int32_t first_bar = advisor_group_image(POPULATION_GRAPH_BAR_GROUP);
    switch (graph) {
    case GRAPH_HISTORY: {
        // Columns times step is 400 in each case (20 by 20, 40 by 10, 100 by 4, 200 by 2, 400 by
        // 1), so the graph keeps its width while the bars get thinner. A new column count needs a
        // step and a bar image to match.
        switch (columns) {
        case 20:
            bars_draw(bars, x, base_y, 20, scale.shift, LARGE_HEIGHT, BAR_IMAGE, first_bar);
            break;
        case 40:
            bars_draw(bars, x, base_y, 10, scale.shift, LARGE_HEIGHT, BAR_IMAGE, first_bar + 1);
            break;
        case 100:
            bars_draw(bars, x, base_y, 4, scale.shift, LARGE_HEIGHT, BAR_IMAGE, first_bar + 2);
            break;
        case 200:
            bars_draw(bars, x, base_y, 2, scale.shift, LARGE_HEIGHT, BAR_IMAGE, first_bar + 3);
            break;
        default:
            bars_draw(bars, x, base_y, 1, scale.shift, LARGE_HEIGHT, BAR_LINE, 0);
            break;
        }
        GraphDate first{}, last{};
        population_history_dates(columns, recorded, game_month, game_year, scenario_record.start_year, &first,
                                 &last);
        date_draw(first, x - 20, y + 210);
        date_draw(last, x + 380, y + 210);
        break;
    }
    case GRAPH_CENSUS:
        // At 4 pixels an age, ten years take 40 pixels, which is why the labels below are 40 apart
        // and run from 0 to 100.
        bars_draw(bars, x, base_y, 4, scale.shift, LARGE_HEIGHT, BAR_IMAGE, first_bar + 2);
        for (int32_t k = 0; k <= 10; k++)
            advisor_number_centered(10 * k, "", x - 22 + 40 * k, y + 210, 40, FONT_GROUP_SMALL);
        break;
    default:
        bars_draw(bars, x, base_y, 20, scale.shift, LARGE_HEIGHT, BAR_IMAGE, first_bar);
        layout_text_draw_centered(POPULATION_TEXT_GROUP, 9, x - 80, y + 210, 200, small, 0, advisor_panel_x,
                                  advisor_panel_y);
        layout_text_draw_centered(POPULATION_TEXT_GROUP, 10, x + 280, y + 210, 200, small, 0, advisor_panel_x,
                                  advisor_panel_y);
        break;
    }
}

void small_graph_draw(int32_t graph, int32_t x, int32_t y)
{
    GraphBars bars;
    const int32_t recorded = months_recorded();
    const int32_t columns = population_history_small_columns(recorded);
    graph_values(graph, columns, bars);
    // Two more shifts divide by four, which fits the 200 pixel scale into 50. A value of 700 has
    // shift 2 and height 175 in the large graph, and shift 4 and height 43 here. At shift -1 the
    // sum is 1, so 100 becomes 50 instead of 200.
    const int32_t shift = graph_scale(largest(bars)).shift + 2;
    const int32_t base_y = y + SMALL_HEIGHT;
    // Lines end on the base row as the rectangles do.
    if (graph == GRAPH_CENSUS || (graph == GRAPH_HISTORY && columns != 20))
        bars_draw(bars, x, base_y + 1, 1, shift, SMALL_HEIGHT, BAR_LINE, 0);
    else
        bars_draw(bars, x, base_y, 5, shift, SMALL_HEIGHT, BAR_RECT, 0);
}

// hovered counts from 1: 1 lights the top frame, 2 the bottom one, and other values light neither.
void small_frames_draw(int32_t hovered)
{
    for (int32_t slot = 0; slot < 2; slot++)
        layout_button_frame_draw(advisor_panel_x + SMALL_FRAME_X, advisor_panel_y + SMALL_FRAME_Y[slot],
                                 SMALL_FRAME_WIDTH, SMALL_FRAME_HEIGHT, hovered == slot + 1 ? 1 : 0,
                                 advisor_panel_x, advisor_panel_y);
}

int32_t migration_reason_text(int32_t reason)
{
    // A reason outside the table uses its last text, 33, rather than reading past the end.
    return reason >= 0 && reason < 6 ? migration_reason_texts[reason] : migration_reason_texts[5];
}

void lines_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    inset_box_draw(ox + 48, oy + POPULATION_LINES_INSET_Y, 34, 7);
    const int32_t bullet = advisor_group_image(ADVISOR_BULLET_GROUP);
    for (int32_t y : {328, 344, 362, 380, 398})
        image_draw(bullet, ox + 56, oy + y);

    const PopulationLine food = population_food_line(c, trade_income_estimate());
    AdvisorTextRun(ox + LINE_X, oy + 324, food.font).text(POPULATION_TEXT_GROUP, food.text);

    // With the flag set, the granary count is left out and text 11 stands alone.
    const bool market_food = scenario_record.granary_flag != 0;
    const int32_t granary_text = population_granary_text(c, market_food);
    AdvisorTextRun granaries(ox + LINE_X, oy + 342, FONT_GROUP_NEUTRAL);
    if (!market_food)
        granaries.amount(c.granaries_working, 8, 6);
    granaries.text(POPULATION_TEXT_GROUP, granary_text);
    // Text 12 is chosen only when food_months is above 0, so the number that follows it is never
    // 0.
    if (granary_text == 12)
        granaries.amount(c.food_months, 8, 4);

    // The run keeps its x position between calls, so the order of these calls is the order of the
    // words on the line.
    AdvisorTextRun room(ox + LINE_X, oy + 360, FONT_GROUP_NEUTRAL);
    room.text(POPULATION_TEXT_GROUP, 16);
    room.number(c.housing_vacancies);
    room.text(POPULATION_TEXT_GROUP, 17);

    const PopulationMigrationLines m = population_migration_lines(c);
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    // The wrapped text may flow down into the row of the second line, so nothing more is drawn
    // after it.
    if (m.wrapped) {
        layout_text_draw_wrapped(POPULATION_TEXT_GROUP, m.first, ox + LINE_X, oy + 378, MIGRATION_WRAP,
                                 neutral, 0, ox, oy);
        return;
    }
    AdvisorTextRun first(ox + LINE_X, oy + 378, FONT_GROUP_NEUTRAL);
    first.text(POPULATION_TEXT_GROUP, m.first);
    if (m.second_group < 0)
        return;
    // first.x is where the first text ended, so this must come after it has been drawn.
    AdvisorTextRun second(m.after_first ? first.x : ox + LINE_X, oy + 396, FONT_GROUP_NEUTRAL);
    if (m.has_number)
        second.number(m.number);
    second.text(m.second_group, m.second_text);
}

} // namespace

// Rectangles are relative to the panel and lie over the small frames. The first parameter is the
// slot that population_graph_swap reads from button_param1.
GenericButton advisor7_buttons[2] = {
    {503, 61, 607, 116, population_graph_swap, button_none, GENERIC_PRESS_EITHER, 0, 0},
    {503, 161, 607, 216, population_graph_swap, button_none, GENERIC_PRESS_EITHER, 1, 0},
};

int32_t population_graph_hover = -1;

int32_t population_page_title()
{
    return page_titles[population_graph_layout(population_graph_mode).large];
}

PopulationGraphLayout population_graph_layout(int32_t mode)
{
    // A mode outside 0..5 is shown as mode 0; population_graph_next_mode treats it the same way,
    // so a click continues from what is on screen.
    return graph_layouts[mode >= 0 && mode < POPULATION_GRAPH_MODES ? mode : 0];
}

// In mode 0 the history is large with the census on top, so slot 0 leads to mode 2, where those
// two have changed places. The same slot clicked again leads back to mode 0. An edit to either
// table must keep them in step.
int32_t population_graph_next_mode(int32_t mode, int32_t slot)
{
    if (mode < 0 || mode >= POPULATION_GRAPH_MODES)
        mode = 0;
    return graph_swaps[mode][slot == 0 ? 0 : 1];
}

GraphScale graph_scale(int32_t max)
{
    // Small cities get doubled bars: 73 people make a bar of 146 on an axis of 100.
    if (max <= 100)
        return {100, -1};
    int32_t axis = 200;
    int32_t shift = 0;
    // Axis and shift move together so that axis >> shift stays 200. For 700 the axis goes 200,
    // 400, 800 and the shift ends at 2. The loop stops at shift 8, an axis of 51200;
    // graph_bar_height cuts larger values at its limit.
    while (max > axis && shift < 8) {
        axis *= 2;
        shift++;
    }
    return {axis, shift};
}

int32_t graph_bar_height(int32_t value, int32_t shift, int32_t limit)
{
    if (value <= 0)
        return 0;
    // Doubling is done in 64 bits, so a large value cannot overflow before the limit is applied.
    const int64_t h = shift < 0 ? int64_t(value) * 2 : int64_t(value) >> std::min(shift, 31);
    return static_cast<int32_t>(std::min<int64_t>(h, limit));
}

// Takes the narrowest size that holds all the months: 40 months give 40 columns, 41 give 100, and
// anything above 200 gives 400.
int32_t population_history_columns(int32_t months_recorded)
{
    for (int32_t columns : {20, 40, 100, 200})
        if (months_recorded <= columns)
            return columns;
    return MAX_COLUMNS;
}

int32_t population_history_small_columns(int32_t months_recorded)
{
    return population_history_columns(months_recorded) <= 40 ? 20 : 100;
}

// When all months fit, the axis starts at month 0 of the start year and ends a full width later,
// even if those months have not come yet: 40 columns end at month 4, three years on. Otherwise the
// window ends with the month before the current one.
void population_history_dates(int32_t columns, int32_t months_recorded, int32_t month, int32_t year,
                              int32_t start_year, GraphDate *first, GraphDate *last)
{
    if (columns < months_recorded) {
        *last = month == 0 ? GraphDate{11, year - 1} : GraphDate{month - 1, year};
        *first = {last->month - columns % 12, last->year - columns / 12};
        // One borrow is enough, as at most 11 months were subtracted. For month 2 of year 100 and
        // 400 columns, last is month 1 of 100; first starts as month -3 of 67 and becomes month 9
        // of 66.
        if (first->month < 0) {
            first->month += 12;
            first->year--;
        }
        return;
    }
    *first = {0, start_year};
    *last = {columns % 12, start_year + columns / 12};
}

int32_t food_supply_band(int32_t estimate, int32_t population)
{
    // A whole percentage with the fraction dropped, so the limits apply to the truncated value:
    // 955 for 1000 people is 95 and gives band 2, 960 is 96 and gives band 3.
    const int64_t v = population > 0 ? int64_t(100) * estimate / population : 0;
    if (v > 150)
        return 5;
    if (v > 110)
        return 4;
    if (v > 95)
        return 3;
    if (v > 85)
        return 2;
    if (v > 70)
        return 1;
    return 0;
}

int32_t food_supply_font(int32_t band)
{
    return band >= 2 ? FONT_GROUP_GOOD : band == 1 ? FONT_GROUP_NEUTRAL : FONT_GROUP_BAD;
}

// Several conditions can hold at once and the first match wins. A rate of 90 with no vacancies is
// reported as no room, not as strong migration.
MigrationCase migration_case(const CityRecord &c)
{
    if (c.enemy_soldiers + c.enemy_heavy_soldiers > 3)
        return MIGRATION_ENEMIES;
    if (c.migration_month > 4)
        return MIGRATION_MANY_TURNED_AWAY;
    if (c.immigrants_refused != 0 || c.housing_vacancies <= 0)
        return MIGRATION_NO_ROOM;
    if (c.migration_rate >= 80)
        return MIGRATION_STRONG;
    return MIGRATION_BY_REASON;
}

PopulationLine population_food_line(const CityRecord &c, int32_t estimate)
{
    const int32_t band = food_supply_band(estimate, c.population);
    // Each band owns three texts in a row: steady, falling and rising migration. Band 3 with a
    // negative rate gives 45 + 1 = 46.
    const int32_t base = 36 + 3 * band;
    const int32_t text = c.migration_rate < 0 ? base + 1 : c.migration_rate > 0 ? base + 2 : base;
    return {text, food_supply_font(band)};
}

int32_t population_granary_text(const CityRecord &c, bool market_food)
{
    if (market_food)
        return 11;
    if (c.food_months > 0)
        return 12;
    // Half the consumption is rounded down: a consumption of 5 needs more than 2 in store. A stock
    // of 0 falls through to text 14 even when consumption is 0 as well.
    if (c.food_total > c.food_consumption / 2)
        return 13;
    if (c.food_total == 0)
        return 14;
    return 15;
}

PopulationMigrationLines population_migration_lines(const CityRecord &c)
{
    // The defaults are text 26 and a second line in group 55 without a number; each case below
    // changes just what differs.
    PopulationMigrationLines m{26, false, POPULATION_TEXT_GROUP, 0, false, 0, false};
    const int32_t reason = migration_reason_text(c.advice_sentiment);
    switch (c.migration_state) {
    case 0:
        switch (migration_case(c)) {
        case MIGRATION_ENEMIES:
            m.second_group = 61;
            m.second_text = 43;
            break;
        // The count is at least 5 here, so the text for a count of 1 is not needed.
        case MIGRATION_MANY_TURNED_AWAY:
            m.first = 25;
            m.has_number = true;
            m.number = c.migration_month;
            m.second_text = 18;
            break;
        case MIGRATION_NO_ROOM:
            m.first = 25;
            m.second_text = 20;
            break;
        case MIGRATION_STRONG:
            m.first = 25;
            m.has_number = true;
            m.number = c.migration_month;
            // Text 19 goes with a count of exactly 1; 0 and 2 to 4 take text 18.
            m.second_text = c.migration_month == 1 ? 19 : 18;
            break;
        case MIGRATION_BY_REASON:
            m.second_text = reason;
            break;
        }
        break;
    case 1:
        m.second_text = reason;
        m.after_first = true;
        break;
    default:
        // State 2 has its own text; every other state that reaches this point shares text 31.
        m.first = c.migration_state == 2 ? 30 : 31;
        m.wrapped = true;
        m.second_group = -1;
        break;
    }
    return m;
}

void population_graph_swap()
{
    population_graph_mode = population_graph_next_mode(population_graph_mode, button_param1);
    population_graph_hover = -1;
    screen_redraw_request = 1;
}

// Paints from back to front: the background and the frames go first, because the graphs and
// captions are drawn on top of them.
void population_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const PopulationGraphLayout layout = population_graph_layout(population_graph_mode);
    const int32_t body = font_id(FONT_GROUP_BODY);
    image_draw(advisor_group_image(POPULATION_GRAPH_BACKGROUND_GROUP, POPULATION_GRAPH_BACKGROUND_IMAGE),
               ox + 56, oy + 60);
    small_frames_draw(0);
    population_graph_hover = 0; // the frames drawn just now are unlit
    large_graph_draw(layout.large, ox + 64, oy + POPULATION_LARGE_GRAPH_Y);
    // The caption has a row of its own below the axis labels: the ages run across the whole width.
    layout_text_draw_centered(POPULATION_TEXT_GROUP, large_captions[layout.large], ox + 60,
                              oy + POPULATION_LARGE_CAPTION_Y, 400, body, 0, ox, oy);
    small_graph_draw(layout.top, ox + 505, oy + 63);
    layout_text_draw_centered(POPULATION_TEXT_GROUP, small_captions[layout.top], ox + 504, oy + 120, 100,
                              body, 0, ox, oy);
    small_graph_draw(layout.bottom, ox + 505, oy + 163);
    layout_text_draw_centered(POPULATION_TEXT_GROUP, small_captions[layout.bottom], ox + 504, oy + 220, 100,
                              body, 0, ox, oy);
    lines_draw();
}

// Does nothing while the hover stays the same. Moving onto the bottom graph changes the index from
// 0 to 2, so the frames are drawn once and 2 is stored.
void advisor7_buttons_draw()
{
    if (hovered_button_index == population_graph_hover)
        return;
    population_graph_hover = hovered_button_index;
    small_frames_draw(population_graph_hover);
}
