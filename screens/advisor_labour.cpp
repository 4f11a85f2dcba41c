// The labour advisor: categories with their needs and workers, employment and wages, the wage arrows and
// the priority dialog.
#include "screens/advisor_labour.h"

#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "records/city_record.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/city_finance.h"
#include "sim/gods.h"
#include "sim/labor.h"

#include <algorithm>

// Category whose priority is being chosen, stored by labour_priority_open because the dialog's
// buttons carry just the priority. labour_priority_set reads it back, and the category list keeps
// its row lit under the dialog.
int32_t labour_priority_category;
// Number of priority boxes on offer, worked out when the dialog opens; boxes from this index on
// are drawn grey.
int32_t labour_priority_choices;

namespace
{

constexpr int32_t ROW_FIRST_Y = 77;
constexpr int32_t ROW_STEP = 25;
constexpr int32_t ROW_X = 40;
constexpr int32_t ROW_WIDTH = 560;
constexpr int32_t ROW_HEIGHT = 22;
constexpr int32_t BOX_FIRST_X = 178;
constexpr int32_t BOX_STEP = 32;
constexpr int32_t BOX_Y = 221;
constexpr int32_t BOX_SIZE = 27;
constexpr int32_t NONE_X = 180;
constexpr int32_t NONE_Y = 256;
constexpr int32_t NONE_WIDTH = 280;
constexpr int32_t NONE_HEIGHT = 25;
constexpr uint16_t HOVER_OUTLINE = 0xF800;

// Top of a category row inside the panel, shared by the click areas and the drawing so that they
// stay aligned. Row 0 starts at 77 and row 8 at 277; a height of 22 in a step of 25 leaves a gap
// of 3.
int16_t row_y(int32_t i)
{
    return static_cast<int16_t>(ROW_FIRST_Y + ROW_STEP * i);
}

GenericButton category_row(int32_t i)
{
    return GenericButton{ROW_X,
                         row_y(i),
                         ROW_X + ROW_WIDTH,
                         static_cast<int16_t>(row_y(i) + ROW_HEIGHT),
                         labour_priority_open,
                         button_none,
                         GENERIC_PRESS_EITHER,
                         i,
                         0};
}

// Box k carries priority k + 1, because parameter 0 is taken by the "no priority" button. Box 0
// starts at x 178 and box 8 at 434.
GenericButton priority_box(int32_t k)
{
    const int16_t x = static_cast<int16_t>(BOX_FIRST_X + BOX_STEP * k);
    return GenericButton{x,
                         BOX_Y,
                         static_cast<int16_t>(x + BOX_SIZE),
                         BOX_Y + BOX_SIZE,
                         labour_priority_set,
                         button_none,
                         GENERIC_PRESS_EITHER,
                         k + 1,
                         0};
}

// Takes a working copy, so that a new order can be worked out in full before anything in the city
// record changes.
void priorities_read(int32_t out[LABOUR_SHOWN_CATEGORIES])
{
    const CityRecord &c = city_current();
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++)
        out[i] = c.labor[i].priority;
}

// Writes the new order through the labour code, which refuses a number another category holds: first
// every changed category loses its number, then each takes its new one, so no write meets a duplicate.
void priorities_write(const int32_t priorities[LABOUR_SHOWN_CATEGORIES])
{
    // c refers to the live record, so the second loop compares against what the first one left. To
    // swap priorities 1 and 2, both categories first go to 0 and then take 2 and 1. A category
    // whose new priority is 0 is finished after the first loop.
    const CityRecord &c = city_current();
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++)
        if (c.labor[i].priority != priorities[i])
            city_labor_set_priority(i, 0);
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++)
        if (c.labor[i].priority != priorities[i])
            city_labor_set_priority(i, priorities[i]);
}

// Carries a new priority order through to the workers: the city's distribution first, then the
// buildings' shares, and the assignment of workers last.
void labour_redistribute()
{
    city_labor_distribute();
    building_labor_share_update();
    building_labor_assign_workers();
}

void box_outline_draw(int32_t k, bool hovered)
{
    const int32_t x = advisor_panel_x + BOX_FIRST_X + BOX_STEP * k;
    draw_rect(x, advisor_panel_y + BOX_Y, BOX_SIZE, BOX_SIZE, hovered ? HOVER_OUTLINE : 0);
}

void none_outline_draw(bool hovered)
{
    draw_rect(advisor_panel_x + NONE_X, advisor_panel_y + NONE_Y, NONE_WIDTH, NONE_HEIGHT,
              hovered ? HOVER_OUTLINE : 0);
}

} // namespace

GenericButton advisor1_buttons[LABOUR_SHOWN_CATEGORIES] = {
    category_row(0), category_row(1), category_row(2), category_row(3), category_row(4),
    category_row(5), category_row(6), category_row(7), category_row(8),
};

// Both arrows call wage_change; parameter 1 lowers the wage and 0 raises it.
ImageButton advisor1_image_buttons[2] = {
    {158, 354, ADVISOR_ARROW_DOWN_IMAGE, 24, wage_change, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {182, 354, ADVISOR_ARROW_UP_IMAGE, 24, wage_change, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};

// Button 1 is "no priority"; button k + 2 is priority k + 1.
GenericButton labour_priority_buttons[LABOUR_PRIORITY_MAX_BUTTONS] = {
    {NONE_X, NONE_Y, NONE_X + NONE_WIDTH, NONE_Y + NONE_HEIGHT, labour_priority_set, button_none,
     GENERIC_PRESS_EITHER, 0, 0},
    priority_box(0),
    priority_box(1),
    priority_box(2),
    priority_box(3),
    priority_box(4),
    priority_box(5),
    priority_box(6),
    priority_box(7),
    priority_box(8),
};

// Counts the priorities the player may pick for a category. One without a priority may also join
// at the end, so with three in use it gets four choices, while one that already holds a priority
// can just move among the three. When all nine are in use the answer stays nine.
int32_t labour_priority_choice_count(const int32_t priorities[LABOUR_SHOWN_CATEGORIES], int32_t category)
{
    int32_t prioritised = 0;
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++)
        prioritised += priorities[i] > 0;
    const bool has_one = category >= 0 && category < LABOUR_SHOWN_CATEGORIES && priorities[category] > 0;
    return prioritised == LABOUR_SHOWN_CATEGORIES || has_one ? prioritised : prioritised + 1;
}

// Gives one category a new priority and renumbers the rest without gaps, changing just the array
// passed in. With A1 B2 C3 D4, moving D to 2 gives A1 D2 B3 C4, and moving A to 3 gives B1 C2 A3
// D4. Setting B to 0 gives A1 C2 D3. An unknown category or an unchanged priority leaves the array
// as it was.
void labour_priorities_reorder(int32_t priorities[LABOUR_SHOWN_CATEGORIES], int32_t category,
                               int32_t priority)
{
    if (category < 0 || category >= LABOUR_SHOWN_CATEGORIES)
        return;
    const int32_t old = priorities[category];
    if (old == priority)
        return;
    // Direction of the move, needed to settle the tie with the category that already holds the new
    // number: 1 puts the moved one ahead of it, -1 behind it. A category that had no priority
    // counts as moving up.
    int32_t d;
    if (old == 0)
        d = 1;
    else if (priority == 0)
        d = -1;
    else
        d = old > priority ? 1 : -1;
    priorities[category] = priority;

    int32_t order[LABOUR_SHOWN_CATEGORIES];
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++)
        order[i] = i;
    // Bubble sort of category indices by priority. As many passes as there are entries are enough
    // for any starting order.
    for (int32_t pass = 0; pass < LABOUR_SHOWN_CATEGORIES; pass++) {
        for (int32_t i = 0; i + 1 < LABOUR_SHOWN_CATEGORIES; i++) {
            const int32_t a = order[i];
            const int32_t b = order[i + 1];
            const int32_t pa = priorities[a];
            const int32_t pb = priorities[b];
            bool swap;
            // Zero means no priority, so it has to sort behind the real numbers although it is the
            // smallest value. Two zeros are left in place.
            if (pa == 0 || pb == 0)
                swap = pa == 0 && pb != 0;
            else if (pa != pb)
                swap = pa > pb;
            else
                swap = (b == category && d == 1) || (a == category && d == -1);
            if (swap)
                std::swap(order[i], order[i + 1]);
        }
    }
    // Numbering from 1 in sorted order closes the gap left by a move or a removal and separates
    // the tied pair. It also pulls in a number that is too high: 9 chosen with three others in use
    // becomes 4.
    int32_t next = 1;
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++)
        if (priorities[order[i]] != 0)
            priorities[order[i]] = next++;
}

void labour_priority_open()
{
    const int32_t category = button_param1;
    if (category < 0 || category >= LABOUR_SHOWN_CATEGORIES)
        return;
    int32_t priorities[LABOUR_SHOWN_CATEGORIES];
    priorities_read(priorities);
    // Both values are set before the screen changes, because the dialog and the list beneath it
    // are drawn from them.
    labour_priority_category = category;
    labour_priority_choices = labour_priority_choice_count(priorities, category);
    screen_change(LABOUR_PRIORITY_SCREEN);
}

void labour_priority_set()
{
    // The dialog closes first, so the early returns below also lead back to the advisor page.
    screen_change(ADVISOR_SCREEN);
    const int32_t priority = button_param1;
    const int32_t category = labour_priority_category;
    if (category < 0 || category >= LABOUR_SHOWN_CATEGORIES || priority < 0 ||
        priority > LABOUR_SHOWN_CATEGORIES)
        return;
    int32_t priorities[LABOUR_SHOWN_CATEGORIES];
    priorities_read(priorities);
    // Picking the priority already held skips the rewrite and the redistribution of workers.
    if (priorities[category] == priority)
        return;
    labour_priorities_reorder(priorities, category, priority);
    priorities_write(priorities);
    labour_redistribute();
}

void wage_change()
{
    CityRecord &c = city_current();
    const int32_t step = button_param1 == 1 ? -1 : 1;
    // The wage moves one step at a time and stops at 0 and WAGE_LEVEL_MAX. The projection, totals
    // and tribute are then recalculated from the new rate, in that order.
    c.wage_rate = std::clamp(c.wage_rate + step, 0, WAGE_LEVEL_MAX);
    city_finance_project_wages();
    city_finance_calculate_totals();
    city_finance_update_tribute_due();
    screen_redraw_request = 1;
}

void labour_advisor_draw()
{
    const int32_t x = advisor_panel_x;
    const int32_t y = advisor_panel_y;
    const CityRecord &c = city_current();
    const int32_t body = font_id(FONT_GROUP_BODY);
    layout_text_draw(LABOUR_TEXT_GROUP, 21, x + 60, y + 56, body, 0, x, y);
    layout_text_draw(LABOUR_TEXT_GROUP, 22, x + 170, y + 56, body, 0, x, y);
    layout_text_draw(LABOUR_TEXT_GROUP, 23, x + 400, y + 56, body, 0, x, y);
    layout_text_draw(LABOUR_TEXT_GROUP, 24, x + 500, y + 56, body, 0, x, y);

    // A text run is given just its starting point; numbers and texts are added in call order, so
    // the order of these calls is the order on the line.
    AdvisorTextRun employment(x + 32, y + 320, FONT_GROUP_BODY);
    employment.number(c.workers_employed);
    employment.text(LABOUR_TEXT_GROUP, 12);
    employment.skip(18);
    employment.number(c.workers_unemployed);
    employment.text(LABOUR_TEXT_GROUP, 13);
    employment.number(c.unemployment_percent, "%)");

    inset_box_draw(x + 64, y + 350, 32, 2);
    layout_text_draw(LABOUR_TEXT_GROUP, 14, x + 70, y + 359, font_id(FONT_GROUP_NEUTRAL), 0, x, y);
    AdvisorTextRun wages(x + 230, y + 359, FONT_GROUP_NEUTRAL);
    wages.number(c.wage_rate);
    wages.text(LABOUR_TEXT_GROUP, 15);
    wages.text(LABOUR_TEXT_GROUP, 18);
    // The kingdom's wage is shown with the modifier from city_ra_complex_modifier added; the sum
    // is used for display here and is not stored.
    wages.number(c.kingdom_wage_rate + city_ra_complex_modifier(), " )");

    AdvisorTextRun projected(x + 64, y + 390, FONT_GROUP_BODY);
    projected.text(LABOUR_TEXT_GROUP, 19);
    projected.number(c.wages_projected_year, " Db");
}

void labour_advisor_page_draw()
{
    if (advisor_page_begin(ADVISOR_LABOUR))
        labour_advisor_draw();
}

void labour_advisor_draw_categories()
{
    // The list is held back until the panel stage has passed 5.
    if (advisor_panel_stage <= 5)
        return;
    const int32_t x = advisor_panel_x;
    const int32_t y = advisor_panel_y;
    const CityRecord &c = city_current();
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    inset_box_draw(x + 32, y + 70, 36, 15);
    // While the dialog is open, hovered_button_index counts the dialog's own buttons, where 1 is
    // "no priority". Using it here would light unrelated rows, so the stored category decides
    // instead.
    const bool under_dialog = current_screen_id == LABOUR_PRIORITY_SCREEN;
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++) {
        const int32_t top = y + row_y(i);
        const bool lit = under_dialog ? i == labour_priority_category : hovered_button_index == i + 1;
        button_border_draw(x + ROW_X, top, ROW_WIDTH, ROW_HEIGHT, lit ? 1 : 0);
        const LaborCategory &cat = c.labor[i];
        // A category without a priority shows neither the icon nor a number.
        if (cat.priority != 0) {
            image_draw(advisor_group_image(LABOUR_PRIORITY_ICON_GROUP), x + 70, top + 3);
            AdvisorTextRun(x + 90, top + 5, FONT_GROUP_NEUTRAL).number(cat.priority);
        }
        layout_text_draw(LABOUR_TEXT_GROUP, i + 1, x + 170, top + 5, neutral, 0, x, y);
        AdvisorTextRun(x + 410, top + 5, FONT_GROUP_NEUTRAL).number(cat.needed);
        // Any difference is marked, not just a shortage: 40 workers for a need of 50 appear in the
        // bad font, and 50 for 50 in the neutral one.
        const int32_t allocated_font = cat.allocated == cat.needed ? FONT_GROUP_NEUTRAL : FONT_GROUP_BAD;
        AdvisorTextRun(x + 510, top + 5, allocated_font).number(cat.allocated);
    }
}

void labour_priority_dialog_draw()
{
    const int32_t x = advisor_panel_x;
    const int32_t y = advisor_panel_y;
    const int32_t title = font_id(FONT_GROUP_TITLE);
    const int32_t body = font_id(FONT_GROUP_BODY);
    panel_draw(x + 160, y + 176, 20, 9);
    layout_text_draw_centered(LABOUR_TEXT_GROUP, 25, x + 160, y + 185, 320, title, 0, x, y);
    for (int32_t k = 0; k < LABOUR_SHOWN_CATEGORIES; k++) {
        const int32_t bx = x + BOX_FIRST_X + BOX_STEP * k;
        box_outline_draw(k, false);
        layout_text_draw_centered(LABOUR_TEXT_GROUP, 27 + k, bx, y + BOX_Y + 3, BOX_SIZE, title, 0, x, y);
        // Greying comes after the label so that it dims the label too, and stays one pixel inside
        // the box to spare the outline. With four choices, boxes 0 to 3 stay clear and 4 to 8 turn
        // grey.
        if (k >= labour_priority_choices)
            backbuffer_rect_to_grey(bx + 1, y + BOX_Y + 1, BOX_SIZE - 2, BOX_SIZE - 2, 0);
    }
    none_outline_draw(false);
    layout_text_draw_centered(LABOUR_TEXT_GROUP, 26, x + NONE_X, y + NONE_Y + 7, NONE_WIDTH, body, 0, x, y);
    layout_text_draw_centered(13, 3, x + 160, y + 296, 320, body, 0, x, y);
}

// Redraws the outline of each button, hovered or not, so that one the mouse has just left returns
// to the plain colour without the whole dialog being drawn again.
void labour_priority_dialog_highlight_draw()
{
    none_outline_draw(hovered_button_index == 1);
    for (int32_t k = 0; k < LABOUR_SHOWN_CATEGORIES; k++)
        box_outline_draw(k, hovered_button_index == k + 2);
}
