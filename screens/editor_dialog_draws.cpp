// Drawing of the scenario editor's settings dialogs: each draws from the records every frame, relative
// to the dialog origin, with the button under the mouse highlighted.
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "monument/monument_models.h"
#include "monument/monument_slots.h"
#include "records/flood_state.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "scenario/empire_objects.h"
#include "screens/dialogs.h"
#include "screens/editor_dialogs.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "sim/city_ratings.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int32_t LABELS = 44;
// Entries 0 and 1 are the two answers. Entry 6 is also drawn, in place of a number, for a good
// that cannot be a goal or is not traded.
constexpr int32_t YES_NO = 18;
constexpr int32_t RESOURCE_ICON_GROUP = 398;
constexpr uint16_t ROW_OUTLINE_LIT = 0xFAC1;

// Top left corner of the dialog on the display. Each draw fetches it anew, so a changed display
// size needs no other update here.
struct Origin {
    int32_t x;
    int32_t y;
};

Origin origin()
{
    return {display_dialog_x(), display_dialog_y()};
}

int32_t body()
{
    return font_id(FONT_GROUP_BODY);
}

int32_t title_font()
{
    return font_id(FONT_GROUP_TITLE);
}

// Button indices count from 1: the button at array position p is hovered as p + 1. The row
// formulas below must keep that offset or the wrong box lights up.
bool hovered(int32_t index)
{
    return hovered_button_index == index;
}

// x and y are relative to the dialog. The origin is added here and also passed on by itself, so a
// caller that already holds absolute coordinates must call layout_button_frame_draw directly, as
// trade_prices_draw does.
void frame(const Origin &o, int32_t x, int32_t y, int32_t w, int32_t h, bool lit)
{
    layout_button_frame_draw(o.x + x, o.y + y, w, h, lit ? 1 : 0, o.x, o.y);
}

void footer(const Origin &o, int32_t n, int32_t x, int32_t y, int32_t width)
{
    layout_text_draw_centered(13, n, o.x + x, o.y + y, width, body(), 0, o.x, o.y);
}

// "+" and the years, then the resulting year (magnitude and era word) 10 pixels after them.
void plus_years_and_year(int32_t years, int32_t x, int32_t y)
{
    char text[16];
    // The sign is fixed text, so years is expected to be zero or more. With a start year of -2500
    // and 30 years this draws "+30", then 2470 with era entry 0.
    std::snprintf(text, sizeof text, "+%d", years);
    text_draw(text, x, y, body(), 0);
    const int32_t year = scenario_record.start_year + years;
    char digits[16];
    // The trailing space is measured along with the digits below and so forms the gap before the
    // era word.
    std::snprintf(digits, sizeof digits, "%d ", year < 0 ? -year : year);
    const int32_t year_x = x + text_width(text, body()) + 10;
    text_draw(digits, year_x, y, body(), 0);
    text_draw_group(TEXT_GROUP_AMOUNT_UNITS, year < 0 ? 0 : 1, year_x + text_width(digits, body()), y, body(),
                    0);
}

// The year's magnitude and its era word, centred in a box.
void year_centred(int32_t year, int32_t x, int32_t y, int32_t width, int32_t font)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", year < 0 ? -year : year);
    // A negative year takes era entry 0; year 0 and later take entry 1. The digits never carry a
    // minus sign, so the era word alone tells the two apart.
    const char *era = text_get(TEXT_GROUP_AMOUNT_UNITS, year < 0 ? 0 : 1);
    text_draw_two_centered(digits, era, x, y, width, font, 0);
}
} // namespace

// ---- screen 37 --------------------------------------------------------------------------------------

void scenario_settings_draw()
{
    const Origin o = origin();
    const ScenarioRecord &s = scenario_record;
    panel_draw(o.x, o.y, 30, 34);
    layout_text_draw(LABELS, 88, o.x + 32, o.y + 12, title_font(), 0, o.x, o.y);
    // Row i takes its caption here, its value from case i below and its highlight from button i +
    // 1. Moving a row means changing all three, and the dialog's button table, together.
    static constexpr int32_t labels[12] = {108, 89, 39, 68, 43, 80, 91, 92, 93, 177, 202, 203};
    for (int32_t i = 0; i < 12; i++) {
        const int32_t ry = o.y + 52 + 40 * i;
        layout_text_draw(LABELS, labels[i], o.x + 32, ry + 8, body(), 0, o.x, o.y);
        frame(o, 312, 52 + 40 * i, 150, 30, hovered(i + 1));
        const int32_t bx = o.x + 312;
        const int32_t ty = ry + 8;
        switch (i) {
        case 0:
            text_draw_group_centered(32, s.rank, bx, ty, 150, body(), 0);
            break;
        case 1:
            year_centred(s.start_year, bx, ry + 6, 150, title_font());
            break;
        case 2:
            text_draw_number_centered(s.funds, '@', "", bx, ty, 150, body(), 0);
            break;
        case 3:
            text_draw_number_centered(s.rescue_funds, '@', "", bx, ty, 150, body(), 0);
            break;
        case 4:
            // Only the exact value 1 reads as yes here and in the next case; any other value shows
            // entry 0.
            text_draw_group_centered(YES_NO, s.granary_flag == 1 ? 1 : 0, bx, ty, 150, body(), 0);
            break;
        case 5:
            text_draw_group_centered(YES_NO, s.flotsam_enabled == 1 ? 1 : 0, bx, ty, 150, body(), 0);
            break;
        case 6:
        case 7:
        case 8:
            // Rows 6 to 8 show milestone years 0 to 2. The text runs from the left, 15 pixels
            // inside the box, because it is drawn in three pieces that are not centred.
            plus_years_and_year(s.milestone_years[i - 6], o.x + 327, ry + 11);
            break;
        case 9:
            text_draw_number_centered(s.debt_interest, '@', "%", bx, ty, 150, body(), 0);
            break;
        case 10:
            text_draw_group_centered(151, s.king_name, bx, ty, 150, body(), 0);
            break;
        default:
            text_draw_group_centered(152, s.player_title, bx, ty, 150, body(), 0);
            break;
        }
    }
    footer(o, 3, 12, 507, 480);
}

// ---- screen 22 --------------------------------------------------------------------------------------

void start_year_dialog_draw()
{
    const Origin o = origin();
    const int32_t year = scenario_record.start_year;
    panel_draw(o.x + 128, o.y + 44, 20, 10);
    layout_text_draw_centered(LABELS, 13, o.x + 138, o.y + 56, 320, title_font(), 0, o.x, o.y);
    frame(o, 158, 100, 100, 30, hovered(1));
    frame(o, 278, 100, 120, 30, hovered(2));
    // The era and the magnitude have separate boxes because each is its own button: for -2500 the
    // left box shows era entry 0 and the right one 2500.
    text_draw_group(TEXT_GROUP_AMOUNT_UNITS, year < 0 ? 0 : 1, o.x + 168, o.y + 104, title_font(), 0);
    text_draw_number_centered(year < 0 ? -year : year, '@', "", o.x + 278, o.y + 104, 120, title_font(), 0);
    footer(o, 3, 128, 178, 320);
}

// ---- screen 25 --------------------------------------------------------------------------------------

void flood_dialog_draw()
{
    const Origin o = origin();
    const FloodState &f = flood_state;
    panel_draw(o.x, o.y + 80, 30, 18);
    layout_text_draw_centered(LABELS, 178, o.x, o.y + 100, 480, title_font(), 0, o.x, o.y);
    static constexpr int32_t tops[3] = {75, 130, 185};
    static constexpr int32_t labels[3] = {179, 188, 192};
    // Each value becomes a text entry by whole division, so a span of values shares one wording: a
    // start of 45 to 59 gives 3 + 170 = 173, and a quality of 100 gives 5 + 193 = 198. Nothing is
    // clamped here, so the flood state must already be in range; a start of 120 would select entry
    // 178, this dialog's title.
    const int32_t values[3] = {f.next_start / 15 + 170, f.next_duration / 30 + 187,
                               f.next_quality / 20 + 193};
    for (int32_t r = 0; r < 3; r++) {
        const int32_t top = o.y + 80 + tops[r];
        layout_text_draw(LABELS, labels[r], o.x + 60, top + 8, font_id(FONT_GROUP_GOOD), 0, o.x, o.y);
        // tops are measured from the panel's upper edge at 80. The frame helper adds the origin
        // itself, so it gets 80 + tops[r] and not the absolute top used for the texts.
        frame(o, 220, 80 + tops[r], 200, 30, hovered(r + 1));
        text_draw_group_centered(LABELS, values[r], o.x + 220, top + 8, 200, body(), 0);
    }
    footer(o, 3, 0, 312, 480);
}

// ---- screen 27 --------------------------------------------------------------------------------------

void allowed_buildings_draw()
{
    // A refused row clears itself and shows its popup first; after row 37's popup nothing more is drawn.
    if (allowed_buildings_revalidate() == 37)
        return;
    const Origin o = origin();
    panel_draw(o.x + 16, o.y + 32, 38, 26);
    layout_text_draw(LABELS, 47, o.x + 26, o.y + 42, title_font(), 0, o.x, o.y);
    // Building numbers start at 1 and serve directly as flag index, text entry and button index,
    // so entry 0 of the flags is never shown.
    for (int32_t k = 1; k <= 44; k++) {
        // Columns hold 1 to 16, 17 to 32 and 33 to 44. Building 20 falls in column 1 at row 20 - 1
        // - 16 = 3, which puts it at x 224 and y 142 from the origin.
        const int32_t c = k <= 16 ? 0 : k <= 32 ? 1 : 2;
        const int32_t rx = o.x + 16 + (c == 0 ? 9 : c == 1 ? 208 : 407);
        const int32_t ry = o.y + 32 + 50 + 20 * (k - 1 - 16 * c);
        draw_rect(rx, ry, 190, 18, hovered(k) ? ROW_OUTLINE_LIT : 0);
        // The font alone shows whether the building is allowed; the outline colour only follows
        // the mouse.
        const bool set = scenario_record.allowed_buildings[k] != 0;
        text_draw_group_centered(67, k, rx, ry + 4, 190, font_id(set ? FONT_GROUP_BODY : FONT_GROUP_BAD), 0);
    }
    footer(o, 3, 16, 424, 608);
}

// ---- screen 28 --------------------------------------------------------------------------------------

void goals_draw()
{
    const Origin o = origin();
    const ScenarioRecord &s = scenario_record;
    panel_draw(o.x + 16, o.y + 32, 38, 28);
    layout_text_draw(LABELS, 48, o.x + 26, o.y + 42, title_font(), 0, o.x, o.y);
    static constexpr int32_t labels[9] = {107, 210, 50, 51, 52, 53, 54, 55, 56};
    // Open play makes the goals that use this read as no, while their stored flags stay untouched,
    // so they show again once open play is turned off.
    const auto goal_flag = [&](int32_t flag) { return s.open_play ? 0 : flag ? 1 : 0; };
    for (int32_t r = 0; r < 9; r++) {
        const int32_t top = 60 + 40 * r;
        const int32_t ry = o.y + 32 + top;
        const int32_t lx = o.x + 16 + 300;
        const int32_t rx = o.x + 16 + 400;
        layout_text_draw(LABELS, labels[r], o.x + 66, ry + 9, body(), 0, o.x, o.y);
        // Each row has two buttons, 2r + 1 on the left and 2r + 2 on the right, giving 1 to 18.
        // Row 4's left box (index 9) only displays a count, so it is never highlighted.
        frame(o, 16 + 300, 32 + top, 80, 30, r != 4 && hovered(2 * r + 1));
        frame(o, 16 + 400, 32 + top, 180, 30, hovered(2 * r + 2));
        const int32_t ty = ry + 8;
        switch (r) {
        case 0:
            text_draw_group_centered(YES_NO, s.open_play ? 1 : 0, lx, ty, 80, body(), 0);
            text_draw_number_centered(s.goal_panel_number, '@', "", rx, ty, 180, body(), 0);
            break;
        case 1:
            text_draw_number_centered(s.goal_houses_count, '@', "", lx, ty, 80, body(), 0);
            // The level's text has a second form 20 entries further on for more than one house:
            // level 5 reads entry 5 with a count of 1 and entry 25 with a count of 3.
            text_draw_group_centered(29, s.goal_houses_level + (s.goal_houses_count > 1 ? 20 : 0), rx, ty,
                                     180, body(), 0);
            break;
        case 2:
        case 3:
        case 5: {
            // Rows 2, 3 and 5 map to ratings 0, 1 and 3. Rating 2 is left out because the
            // monuments dialog sets it; row 4 stands in its place.
            const int32_t g = r == 5 ? 3 : r - 2;
            text_draw_group_centered(YES_NO, goal_flag(s.rating_goals_enabled[g]), lx, ty, 80, body(), 0);
            text_draw_number_centered(s.rating_goals[g], '@', "", rx, ty, 180, body(), 0);
            break;
        }
        case 4:
            // The count comes from the monuments themselves and ignores open play, unlike the yes
            // and no boxes of the other goals.
            text_draw_number_centered(scenario_monument_count(), '@', "", lx, ty, 80, body(), 0);
            text_draw_group_centered(LABELS, 201, rx, ty, 180, body(), 0);
            break;
        case 6:
            text_draw_group_centered(YES_NO, goal_flag(s.time_limit_enabled), lx, ty, 80, body(), 0);
            plus_years_and_year(s.time_limit_years, rx + 15, ry + 11);
            break;
        case 7:
            text_draw_group_centered(YES_NO, goal_flag(s.survival_enabled), lx, ty, 80, body(), 0);
            plus_years_and_year(s.survival_years, rx + 15, ry + 11);
            break;
        default:
            text_draw_group_centered(YES_NO, goal_flag(s.goal_population_enabled), lx, ty, 80, body(), 0);
            text_draw_number_centered(s.goal_population, '@', "", rx, ty, 180, body(), 0);
            break;
        }
    }
    footer(o, 3, 16, 456, 608);
}

// ---- screen 75 --------------------------------------------------------------------------------------

void monuments_goal_draw()
{
    const Origin o = origin();
    // Not const: drawing this dialog also updates the monument rating goal and the goods goals in
    // the record, every frame it is shown.
    ScenarioRecord &s = scenario_record;
    panel_draw(o.x, o.y, 40, 28);
    // Drawn this early because the function returns before its end when no monument needs goods.
    footer(o, 3, 0, 422, 608);
    // Must come before the slots are read, so that the names, the rating and the goods test below
    // all work from the checked slots.
    monument_slots_validate();
    for (int32_t i = 0; i < MONUMENT_SLOTS; i++) {
        frame(o, 10, 70 + 24 * i, 270, 20, hovered(i + 1));
        text_draw_group_centered(198, s.monuments[i], o.x + 10, o.y + 74 + 24 * i, 270,
                                 font_id(FONT_GROUP_GOOD), 0);
    }
    draw_frame_inset(o.x + 10, o.y + 166, 270, 100);
    text_draw_group_centered(199, 11, o.x + 10, o.y + 190, 270, body(), 0);
    const int32_t rating = static_cast<int32_t>(city_monument_rating(1));
    text_draw_number_centered(rating, '@', "", o.x + 10, o.y + 214, 270, title_font(), 0);
    // The rating goal is derived from the chosen monuments, not typed in. A rating of 0 also
    // switches the goal off, so clearing the monuments leaves no monument rating to reach.
    s.rating_goals[2] = rating;
    s.rating_goals_enabled[2] = rating != 0 ? 1 : 0;
    // Goods goals only for monuments that are built from delivered goods.
    bool wants_goods = false;
    for (int16_t m : s.monuments) {
        // An empty slot has no model to look up. One matching monument in any slot is enough to
        // show the goods rows.
        if (m == 0)
            continue;
        const MonumentModel &row = monument_model_get(m);
        wants_goods = wants_goods || row.family == 1 || (row.family == 2 && row.kind == 4);
    }
    if (!wants_goods) {
        // Without such a monument the goods goals are wiped, so amounts entered earlier are gone
        // if the last one is removed and then chosen again.
        std::fill(std::begin(s.goods_goal), std::end(s.goods_goal), 0);
        return;
    }
    layout_text_draw(LABELS, 213, o.x + 290, o.y + 400, body(), 0, o.x, o.y);
    const int32_t icons = sprite_group_first_image(RESOURCE_ICON_GROUP);
    for (int32_t n = 0; n < 15; n++) {
        // The resource comes from the button's own parameter, so a row's picture, name and goal
        // stay tied to what its button edits. The goods buttons follow the first three in the
        // table, hence position 3 + n here and hover index 4 + n below.
        const int32_t k = editor_dialog_75_buttons[3 + n].param1;
        const int32_t ry = o.y + 29 + 25 * n;
        image_draw(icons + k, o.x + 350, ry - 4);
        image_draw(icons + k, o.x + 600, ry - 4);
        text_draw_group(23, k, o.x + 450, ry, body(), 0);
        frame(o, 375, 25 + 25 * n, 225, 25, hovered(4 + n));
        // A reference into the record: the assignments below change the stored goal, not just the
        // number drawn.
        int32_t &goal = s.goods_goal[k];
        // Result 28 alone bars the good: its goal is zeroed and entry 6 is shown. For any other
        // result the goal is kept.
        if (monument_goal_refusal(k) == 28) {
            text_draw_group(YES_NO, 6, o.x + 385, ry, body(), 0);
            goal = 0;
        } else {
            // The cap is written back, so a goal of 5000 is stored as 3200 the first time it is
            // drawn.
            goal = std::min(goal, 3200);
            text_draw_number(goal, '@', "", o.x + 385, ry, body(), 0);
        }
    }
}

// ---- screen 70 --------------------------------------------------------------------------------------

void gods_dialog_draw()
{
    const Origin o = origin();
    const ScenarioRecord &s = scenario_record;
    const int32_t good = font_id(FONT_GROUP_GOOD);
    panel_draw(o.x, o.y, 40, 28);
    layout_text_draw(LABELS, 164, o.x + 10, o.y + 10, title_font(), 0, o.x, o.y);
    layout_text_draw(LABELS, 174, o.x + 20, o.y + 46, good, 0, o.x, o.y);
    layout_text_draw(LABELS, 175, o.x + 132, o.y + 46, good, 0, o.x, o.y);
    layout_text_draw(LABELS, 176, o.x + 197, o.y + 46, good, 0, o.x, o.y);
    for (int32_t g = 0; g < SCENARIO_GOD_COUNT; g++) {
        const int32_t top = 70 + 24 * g;
        text_draw_group(157, g, o.x + 20, o.y + top, font_id(FONT_GROUP_NEUTRAL), 0);
        // Two buttons per god, numbered as in the goals dialog: god 1 sits at y 94 and has buttons
        // 3 and 4.
        frame(o, 100, top, 100, 20, hovered(2 * g + 1));
        frame(o, 205, top, 95, 20, hovered(2 * g + 2));
        // The stored value picks the wording directly, so it must be a valid entry of group 187;
        // the temple flag beside it is reduced to 0 or 1 first.
        text_draw_group(187, s.gods_known[g], o.x + 104, o.y + top + 4, good, 0);
        text_draw_group(YES_NO, s.large_temples_allowed[g] ? 1 : 0, o.x + 209, o.y + top + 4, good, 0);
    }
    footer(o, 3, 0, 392, 608);
}

// ---- screen 78 --------------------------------------------------------------------------------------

void trade_prices_draw()
{
    const Origin o = origin();
    const int32_t small = font_id(FONT_GROUP_SMALL);
    panel_draw(o.x + 16, o.y, 38, 16);
    layout_text_draw(LABELS, 204, o.x + 26, o.y + 9, title_font(), 0, o.x, o.y);
    // The captions come in pairs, 205 for the buying row and 206 for the selling row, once for
    // each half of the list. Each sits 4 pixels below the top of its boxes.
    layout_text_draw(LABELS, 205, o.x + 26, o.y + 84, body(), 0, o.x, o.y);
    layout_text_draw(LABELS, 205, o.x + 26, o.y + 159, body(), 0, o.x, o.y);
    layout_text_draw(LABELS, 206, o.x + 26, o.y + 109, body(), 0, o.x, o.y);
    layout_text_draw(LABELS, 206, o.x + 26, o.y + 184, body(), 0, o.x, o.y);
    const int32_t icons = sprite_group_first_image(RESOURCE_ICON_GROUP);
    // Entry 0 of the list is skipped. The first 15 resources fill the upper half and the rest
    // start again at column 1 of the lower half: entry 18 becomes column 3, with its icon at x 161
    // and y 128.
    for (int32_t i = 1; i < EDITOR_TRADE_LIST_SIZE; i++) {
        const int32_t r = editor_trade_list[i];
        const bool upper = i <= 15;
        const int32_t u = upper ? i : i - 15;
        image_draw(icons + r, o.x + 56 + 35 * u, o.y + (upper ? 50 : 128));
        // A resource that is neither sold nor bought anywhere in the empire shows entry 6 in both
        // boxes instead of its prices.
        const bool traded = empire_resource_sold_anywhere(r) || empire_resource_bought_anywhere(r);
        for (int32_t side = 0; side < 2; side++) {
            const int32_t bx = o.x + 50 + 35 * u;
            const int32_t by = o.y + (upper ? 80 : 155) + 25 * side;
            // Buy and sell boxes alternate in the numbering: entry 18's sell box is 2 * 17 + 1 + 1
            // = 36.
            layout_button_frame_draw(bx, by, 35, 20, hovered(2 * (i - 1) + side + 1) ? 1 : 0, o.x, o.y);
            if (traded)
                text_draw_number_centered(side == 0 ? trade_prices[r].buy : trade_prices[r].sell, '@', "", bx,
                                          by + 5, 30, small, 0);
            else
                text_draw_group_centered(YES_NO, 6, bx, by + 5, 30, small, 0);
        }
    }
    // Index 59 follows the price boxes as long as the list ends at entry 29, whose boxes are 57
    // and 58. A longer list would need this number and the button table moved along.
    layout_button_frame_draw(o.x + 16 + 450, o.y + 205, 120, 35, hovered(59) ? 1 : 0, o.x, o.y);
    layout_text_draw(LABELS, 211, o.x + 16 + 455, o.y + 213, body(), 0, o.x, o.y);
    footer(o, 1, 16, 209, 608);
}
