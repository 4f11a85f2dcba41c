// The ratings advisor: culture, prosperity, monument and kingdom as pillars with their goals, the
// population goal, and the advice on the selected rating.
#include "screens/advisor_ratings.h"

#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "shell/screen_dispatch.h"
#include "sim/mission_goals.h"

#include <algorithm>

namespace
{

// The code draws four ratings as columns, each with a pillar, its value and its goal, then the
// population goal beside the title and advice on the selected rating below. Columns are numbered
// from 1 in the buttons, the texts and the selection, while the record arrays start at 0, so
// lookups use k - 1. A click stores the column in the city record and requests a redraw, and the
// next draw asks rating_advice which texts to show. The foreground pass repaints the frames alone,
// so that the hover shows.
constexpr int32_t COLUMNS = 4;
constexpr int32_t COLUMN_Y = 286;
constexpr int32_t COLUMN_WIDTH = 120;
constexpr int32_t COLUMN_HEIGHT = 66;
constexpr int32_t PILLAR_BOTTOM_Y = 274;
constexpr int32_t ADVICE_X = 72;
constexpr int32_t ADVICE_WIDTH = 496;
// Ratings must be above this, so 91 or more, to get the fixed texts 64 to 67 instead of specific
// advice.
constexpr int32_t GOOD_RATING = 90;

// The click area takes its place and size from the same values as column_frame_draw, so the two
// stay aligned. It is relative to the panel, and k reaches ratings_select through button_param1.
GenericButton column_button(int32_t k)
{
    const int16_t x = static_cast<int16_t>(rating_column_x(k));
    return GenericButton{x,
                         COLUMN_Y,
                         static_cast<int16_t>(x + COLUMN_WIDTH),
                         COLUMN_Y + COLUMN_HEIGHT,
                         ratings_select,
                         button_none,
                         GENERIC_PRESS_EITHER,
                         k,
                         0};
}

void column_frame_draw(int32_t k)
{
    const int32_t x = advisor_panel_x + rating_column_x(k);
    layout_button_frame_draw(x, advisor_panel_y + COLUMN_Y, COLUMN_WIDTH, COLUMN_HEIGHT,
                             hovered_button_index == k ? 1 : 0, advisor_panel_x, advisor_panel_y);
}

int32_t image_height(int32_t id)
{
    const ImageRecord *r = sprite_image_record(id);
    // Without a record the height counts as 0, so the caller's subtraction leaves y unchanged.
    return r ? r->height : 0;
}

// y is the row just below the pillar's foot. The slices climb from that same foot over the base
// image, one pixel each, and y ends at the top slice, where the cap is set. A value of 60 raises y
// by 90.
void rating_pillar_draw(int32_t x, int32_t y, int32_t value, bool capped)
{
    const int32_t base = advisor_group_image(RATING_PILLAR_GROUP, 0);
    if (base <= 0)
        return;
    image_draw(base, x, y - image_height(base));
    for (int32_t i = rating_pillar_slices(value); i > 0; i--) {
        y--;
        image_draw(base + 1, x + 15, y);
    }
    if (capped)
        image_draw(base + 2, x - 2, y - image_height(base + 2));
}

void rating_column_draw(int32_t k, int32_t value)
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t x = ox + rating_column_x(k);
    column_frame_draw(k);
    layout_text_draw_centered(RATINGS_TEXT_GROUP, k, x, oy + 294, COLUMN_WIDTH, font_id(FONT_GROUP_BODY), 0,
                              ox, oy);
    advisor_number_centered(value, "$", x, oy + 309, 110, FONT_GROUP_TITLE);
    AdvisorTextRun goal(x + 5, oy + 334, FONT_GROUP_BODY);
    goal.number(rating_column_goal(k));
    goal.text(RATINGS_TEXT_GROUP, 5);
    rating_pillar_draw(x + 30, oy + PILLAR_BOTTOM_Y, value, rating_column_capped(k, value));
}

int32_t rating_value(int32_t k)
{
    return city_current().ratings[k - 1];
}

} // namespace

// The buttons stand in column order, so the hovered index, counted from 1, equals the k that
// column_frame_draw compares it with.
GenericButton advisor5_buttons[COLUMNS] = {column_button(1), column_button(2), column_button(3),
                                           column_button(4)};

int32_t rating_pillar_slices(int32_t value)
{
    const int32_t v = std::clamp(value, 0, 100);
    // One and a half pixels a point, rounded down: 75 gives 112 slices and 100 gives 150. The
    // clamp holds the pillar within that height.
    return v + v / 2;
}

int32_t rating_column_goal(int32_t k)
{
    // A column outside 1..4 or a goal that is switched off reads as 0, and the column then shows 0
    // as its goal.
    if (k < 1 || k > COLUMNS || !scenario_record.rating_goals_enabled[k - 1])
        return 0;
    return scenario_record.rating_goals[k - 1];
}

bool rating_column_capped(int32_t k, int32_t value)
{
    if (k < 1 || k > COLUMNS)
        return false;
    const bool enabled = scenario_record.rating_goals_enabled[k - 1] != 0;
    // Without an enabled goal the pillar is capped at any value. With a goal of 60, 59 leaves it
    // open and 60 caps it.
    bool capped = !(enabled && value < scenario_record.rating_goals[k - 1]);
    // The monument pillar also waits for the goods goals, so a high enough rating alone does not
    // cap it.
    if (k == RATING_MONUMENT)
        capped = capped && city_goods_goals_met();
    return capped;
}

RatingAdvice rating_advice(int32_t selected)
{
    const CityRecord &c = city_current();
    // -1 marks a text that is not drawn; ratings_advisor_draw tests each field on its own.
    RatingAdvice a{-1, -1, -1, -1};
    switch (selected) {
    case RATING_CULTURE:
        a.header = 1;
        a.advice = c.culture_rating > GOOD_RATING ? 64 : c.culture_advice + 9;
        break;
    case RATING_PROSPERITY:
        a.header = 2;
        // Leaving early keeps the trend at -1, so text 65 appears without a trend beside the
        // header.
        if (c.prosperity_rating > GOOD_RATING) {
            a.advice = 65;
            break;
        }
        a.trend = c.prosperity_trend + 19;
        // Reason 0 means there is no advice, and just the header and the trend are drawn. Reason 5
        // gives text 24.
        if (c.prosperity_reason != 0)
            a.advice = c.prosperity_reason + 19;
        break;
    case RATING_MONUMENT:
        a.header = 3;
        a.advice = c.monument_rating > GOOD_RATING ? 66 : c.monument_advice + 54;
        break;
    case RATING_KINGDOM:
        a.header = 4;
        a.advice = c.kingdom_rating > GOOD_RATING ? 67 : c.kingdom_advice + 31;
        break;
    // Any selection outside the four ratings, such as 0, shows the single centred text 8.
    default:
        a.centred = 8;
        break;
    }
    return a;
}

// The choice is kept in the city record rather than in this screen, so it outlasts the screen
// being closed.
void ratings_select()
{
    city_current().ratings_selected = button_param1;
    screen_redraw_request = 1;
}

void ratings_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    // The title's measured width sets where the population lines start, so they follow it whatever
    // its length.
    const int32_t title_width = text_width(text_get(RATINGS_TEXT_GROUP, 0), font_id(FONT_GROUP_TITLE));
    if (scenario_record.goal_population_enabled && scenario_record.open_play == 0) {
        AdvisorTextRun population(ox + 80 + title_width, oy + 17, FONT_GROUP_BODY);
        population.text(RATINGS_TEXT_GROUP, 6);
        population.number(c.population);
        AdvisorTextRun goal(ox + 80 + title_width, oy + 34, FONT_GROUP_BODY);
        goal.number(scenario_record.goal_population);
        goal.text(RATINGS_TEXT_GROUP, 5);
    } else {
        AdvisorTextRun(ox + 80 + title_width, oy + 17, FONT_GROUP_BODY).text(RATINGS_TEXT_GROUP, 7);
    }
    image_draw(advisor_group_image(RATINGS_PICTURE_GROUP), ox + 60, oy + 48);
    for (int32_t k = 1; k <= COLUMNS; k++)
        rating_column_draw(k, rating_value(k));

    inset_box_draw(ox + 64, oy + 356, 32, 4);
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    const RatingAdvice advice = rating_advice(c.ratings_selected);
    if (advice.centred >= 0)
        layout_text_draw_centered(RATINGS_TEXT_GROUP, advice.centred, ox + ADVICE_X, oy + 380, ADVICE_WIDTH,
                                  neutral, 0, ox, oy);
    // The trend continues the header's row at 359; the advice wraps from 374 below it.
    if (advice.header >= 0) {
        AdvisorTextRun header(ox + ADVICE_X, oy + 359, FONT_GROUP_NEUTRAL);
        header.text(RATINGS_TEXT_GROUP, advice.header);
        if (advice.trend >= 0)
            header.text(RATINGS_TEXT_GROUP, advice.trend);
    }
    if (advice.advice >= 0)
        layout_text_draw_wrapped(RATINGS_TEXT_GROUP, advice.advice, ox + ADVICE_X, oy + 374, ADVICE_WIDTH,
                                 neutral, 0, ox, oy);
}

void ratings_advisor_draw_foreground()
{
    // Nothing is painted before the panel reaches stage 5.
    if (advisor_panel_stage < 5)
        return;
    for (int32_t k = 1; k <= COLUMNS; k++)
        column_frame_draw(k);
}
