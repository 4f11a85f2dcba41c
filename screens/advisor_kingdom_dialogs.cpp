// The kingdom advisor's dialogs: the governor's salary (screen 44, or 77 from the governor's mansion), the
// donation of savings to the city (screen 45) and the gift to the king (screen 46).
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/city_record.h"
#include "scenario/mission_start.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisor_religion.h"
#include "screens/advisors.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/city_finance.h"
#include "sim/city_ratings.h"
#include "sim/city_records.h"

#include <algorithm>

namespace
{

constexpr int32_t G = KINGDOM_TEXT_GROUP;
constexpr int32_t MONEY_ICON_GROUP = 398;
constexpr int32_t MONEY_ICON = 21;
constexpr int32_t GIFT_SIZES = 3;

// Fills in the fields that are the same for each button of these dialogs, so a table entry gives
// just its rectangle, callback and parameter. The callback reads that parameter back as
// button_param1. Coordinates are relative to the advisor panel.
GenericButton button(int16_t x1, int16_t y1, int16_t x2, int16_t y2, ButtonCallback cb, int32_t param)
{
    return GenericButton{x1, y1, x2, y2, cb, button_none, GENERIC_PRESS_EITHER, param, 0};
}

// Rows are 20 pixels high and touch each other: rank 0 covers y 85 to 105 and rank 10 covers 285
// to 305. salary_dialog_draw puts the row text at 90 + 20 * k, so the two formulas have to change
// together.
GenericButton salary_row(int32_t k)
{
    return button(144, static_cast<int16_t>(85 + 20 * k), 432, static_cast<int16_t>(105 + 20 * k), salary_set,
                  k);
}

// Boxes are 64 wide at a step of 80, so preset 4 runs from x 448 to 512.
// finance_dialog_45_buttons_draw repeats this geometry for the frames.
GenericButton preset(int32_t k)
{
    return button(static_cast<int16_t>(128 + 80 * k), 216, static_cast<int16_t>(192 + 80 * k), 236,
                  donation_preset, k);
}

// Here s runs from 1 to 3, one more than the index into gift_costs; gift_choose subtracts the one
// again. Row 1 covers y 213 to 233, around the text that gift_dialog_buttons_draw places at 218
// for index 0.
GenericButton gift_row(int32_t s)
{
    return button(208, static_cast<int16_t>(193 + 20 * s), 528, static_cast<int16_t>(213 + 20 * s),
                  gift_choose, s);
}

void money_icon(int32_t x, int32_t y)
{
    image_draw(advisor_group_image(MONEY_ICON_GROUP, MONEY_ICON), advisor_panel_x + x, advisor_panel_y + y);
}

// Holds a donation between 0 and the personal savings. The zero bound is applied last, so negative
// savings give 0 and not a negative donation. With savings of 1200 the 5000 preset becomes 1200.
int32_t clamp_donation(int32_t amount)
{
    return std::max(0, std::min(amount, city_current().personal_savings));
}

// The salary dialog returns to the page it was opened from.
void salary_back()
{
    screen_change(current_screen_id == SALARY_DIALOG_BUILDING_SCREEN ? BUILDING_INFO_SCREEN : ADVISOR_SCREEN);
}

// size is an index from 0 to 2. The range is tested before gift_costs is read, so a button
// parameter or a stored choice can be passed in unchecked. Savings equal to the cost are enough.
bool affordable(int32_t size)
{
    const CityRecord &c = city_current();
    return size >= 0 && size < GIFT_SIZES && c.personal_savings >= c.gift_costs[size];
}

} // namespace

// The OK button, then the 11 rank rows: the hover index of rank k is k + 2.
GenericButton salary_dialog_buttons[12] = {
    button(240, 395, 400, 415, salary_dialog_close, 0),
    salary_row(0),
    salary_row(1),
    salary_row(2),
    salary_row(3),
    salary_row(4),
    salary_row(5),
    salary_row(6),
    salary_row(7),
    salary_row(8),
    salary_row(9),
    salary_row(10),
};
// Back, give, then the five presets (hover k + 3).
GenericButton finance_dialog_45_buttons[7] = {
    button(336, 283, 496, 303, advisor_dialog_back, 0),
    button(144, 283, 304, 303, donation_give, 0),
    preset(0),
    preset(1),
    preset(2),
    preset(3),
    preset(4),
};
// Both arrows share donation_step and differ in position, image and parameter: 1 lowers the
// amount, 0 raises it.
ImageButton finance_dialog_45_image_buttons[2] = {
    {240, 242, ADVISOR_ARROW_DOWN_IMAGE, 24, donation_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {264, 242, ADVISOR_ARROW_UP_IMAGE, 24, donation_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
};
// The three sizes (hover 1..3), send (4) and back (5).
GenericButton gift_dialog_buttons[5] = {
    gift_row(1),
    gift_row(2),
    gift_row(3),
    button(128, 336, 368, 356, gift_send, 0),
    button(400, 336, 560, 356, advisor_dialog_back, 0),
};

// ---- salary -------------------------------------------------------------------------------------

void salary_dialog_open()
{
    if (!city_current().salary_rank_set)
        return;
    // From the mansion the panel origin is set here, before the switch, because salary_dialog_draw
    // positions everything from it. The separate screen number is also what salary_back tests to
    // find the way back.
    if (button_param1 == 1) {
        advisor_panel_x = advisor_dialog_x();
        advisor_panel_y = advisor_dialog_y();
        mouse_clear_frame_flags();
        screen_change(SALARY_DIALOG_BUILDING_SCREEN);
    } else {
        screen_change(SALARY_DIALOG_SCREEN);
    }
}

void salary_set()
{
    CityRecord &c = city_current();
    // While continue_months_left is positive a click on a rank is ignored and the dialog stays
    // open; salary_dialog_draw shows text 77 under the same condition.
    if (c.continue_months_left > 0)
        return;
    const int32_t rank = std::clamp(button_param1, 0, SALARY_LEVELS - 1);
    // The level and the amount it stands for are stored as a pair, and the finance and kingdom
    // updates run once both are in place.
    c.salary_level = rank;
    c.salary = salary_levels[rank];
    city_finance_update_tribute_due();
    city_kingdom_advice_update();
    salary_back();
}

void salary_dialog_close()
{
    salary_back();
}

void salary_dialog_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    panel_draw(ox + 128, oy + 32, 24, 25);
    money_icon(144, 48);
    layout_text_draw_centered(G, 15, ox + 144, oy + 48, 368, font_id(FONT_GROUP_TITLE), 0, ox, oy);
    inset_box_draw(ox + 144, oy + 80, 22, 15);
    for (int32_t k = 0; k < SALARY_LEVELS; k++) {
        AdvisorTextRun row(ox + 176, oy + 90 + 20 * k,
                           hovered_button_index == k + 2 ? FONT_GROUP_BAD : FONT_GROUP_NEUTRAL);
        row.text(G, 4 + k);
        row.number(salary_levels[k], " Db");
    }
    // The locked salary takes precedence over the comparison with the rank. Otherwise a level
    // above the player's rank gets text 71: with rank 3, level 5 shows 71 and level 3 shows 76.
    const int32_t comment = c.continue_months_left > 0 ? 77 : c.salary_level > c.rank ? 71 : 76;
    layout_text_draw_wrapped(G, comment, ox + 152, oy + 336, 336, font_id(FONT_GROUP_BODY), 0, ox, oy);
    kingdom_frame_draw(240, 395, 160, 20, 1);
    layout_text_draw_centered(13, 4, ox + 176, oy + 400, 288, font_id(FONT_GROUP_BODY), 0, ox, oy);
}

// ---- donation -----------------------------------------------------------------------------------

void donation_dialog_open()
{
    CityRecord &c = city_current();
    // The amount survives from an earlier visit, and donation_give lowers the savings without
    // resetting it, so it is fitted to the present savings before it is shown.
    c.donation_amount = clamp_donation(c.donation_amount);
    screen_change(DONATION_DIALOG_SCREEN);
}

void donation_preset()
{
    const int32_t k = std::clamp(button_param1, 0, 4);
    // The last preset relies on the clamp: with savings of 3400, asking for 1000000 sets 3400.
    city_current().donation_amount = clamp_donation(DONATION_PRESETS[k]);
    screen_redraw_request = 1;
}

void donation_step()
{
    CityRecord &c = city_current();
    // The clamp also cuts a step short at either end: with savings of 1234, a step up from 1230
    // stops at 1234, and the next step down gives 1224.
    c.donation_amount =
        clamp_donation(c.donation_amount + (button_param1 == 1 ? -DONATION_STEP : DONATION_STEP));
    screen_redraw_request = 1;
}

void donation_give()
{
    CityRecord &c = city_current();
    // The amount is kept in the saved record: never give more than the savings hold.
    const int32_t amount = clamp_donation(c.donation_amount);
    // One clamped amount goes into the treasury and the yearly donations and comes out of the
    // savings, so the transfer balances. The totals and the tribute are recalculated after all
    // three fields have changed.
    c.treasury += amount;
    c.donations_this_year += amount;
    c.personal_savings -= amount;
    city_finance_calculate_totals();
    city_finance_update_tribute_due();
    screen_change(ADVISOR_SCREEN);
}

void finance_dialog_45_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    panel_draw(ox + 64, oy + 160, 32, 10);
    money_icon(96, 176);
    layout_text_draw_centered(G, 16, ox + 80, oy + 176, 496, font_id(FONT_GROUP_TITLE), 0, ox, oy);
    inset_box_draw(ox + 112, oy + 208, 26, 4);
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    // These labels repeat the first four values of DONATION_PRESETS by hand; a changed preset
    // needs its label changed too. The fifth box is labelled from the text group, at x 124 + 80 *
    // 4 = 444.
    const char *const presets[4] = {"0", "500", "2000", "5000"};
    for (int32_t k = 0; k < 4; k++)
        text_draw_centered(presets[k], ox + 124 + 80 * k, oy + 221, 64, neutral, 0);
    layout_text_draw_centered(G, 19, ox + 444, oy + 221, 64, neutral, 0, ox, oy);
    layout_text_draw(G, 17, ox + 128, oy + 248, neutral, 0, ox, oy);
    layout_number_draw(city_current().donation_amount, '@', "", ox + 316, oy + 248, neutral, 0, ox, oy);
    layout_text_draw_centered(13, 4, ox + 336, oy + 288, 160, font_id(FONT_GROUP_BODY), 0, ox, oy);
    layout_text_draw_centered(G, 18, ox + 144, oy + 288, 160, font_id(FONT_GROUP_BODY), 0, ox, oy);
}

void finance_dialog_45_buttons_draw()
{
    for (int32_t k = 0; k < 5; k++)
        kingdom_frame_draw(128 + 80 * k, 216, 64, 20, k + 3);
    kingdom_frame_draw(336, 283, 160, 20, 1);
    kingdom_frame_draw(144, 283, 160, 20, 2);
}

// ---- gift ---------------------------------------------------------------------------------------

void gift_dialog_open()
{
    CityRecord &c = city_current();
    city_gift_sizes_update();
    // The two tests run from large to small so that they cascade: if just size 0 can be paid for,
    // a stored 2 becomes 1 here and 0 in the next test. Size 0 is kept even when it is too dear;
    // gift_send and the drawing code handle that case.
    if (c.gift_size_chosen == 2 && !affordable(2))
        c.gift_size_chosen = 1;
    if (c.gift_size_chosen == 1 && !affordable(1))
        c.gift_size_chosen = 0;
    // A stored value outside 0 to 2 falls back to 0, since the choice also selects a text.
    if (c.gift_size_chosen < 0 || c.gift_size_chosen > 2)
        c.gift_size_chosen = 0;
    screen_change(GIFT_DIALOG_SCREEN);
}

void gift_choose()
{
    const int32_t size = button_param1 - 1;
    if (affordable(size)) {
        city_current().gift_size_chosen = size;
        screen_redraw_request = 1;
    }
}

void gift_send()
{
    // Size 0 decides whether a gift can be sent at all. gift_dialog_buttons_draw uses the same
    // test to replace the send button with text 70.
    if (!affordable(0))
        return;
    city_send_gift_to_king();
    screen_change(ADVISOR_SCREEN);
}

void advisor_dialog_back()
{
    screen_change(ADVISOR_SCREEN);
}

void gift_dialog_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    panel_draw(ox + 96, oy + 144, 30, 15);
    money_icon(128, 160);
    layout_text_draw_centered(G, 69, ox + 128, oy + 160, 432, font_id(FONT_GROUP_TITLE), 0, ox, oy);
    inset_box_draw(ox + 112, oy + 208, 28, 5);
    AdvisorTextRun since(ox + 144, oy + 304, FONT_GROUP_BODY);
    since.text(G, 50);
    since.amount(city_current().months_since_gift, 8, 4);
    layout_text_draw_centered(13, 4, ox + 400, oy + 341, 160, font_id(FONT_GROUP_BODY), 0, ox, oy);
}

void gift_dialog_buttons_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    for (int32_t s = 0; s < GIFT_SIZES; s++) {
        // A size that is too dear leaves its row blank, and gift_choose ignores a click there by
        // the same test. The other rows keep their places.
        if (!affordable(s))
            continue;
        const int32_t y = oy + 218 + 20 * s;
        layout_text_draw(G, 63 + s, ox + 128, y, font_id(FONT_GROUP_NEUTRAL), 0, ox, oy);
        AdvisorTextRun row(ox + 224, y, hovered_button_index == s + 1 ? FONT_GROUP_BAD : FONT_GROUP_NEUTRAL);
        // Each size has four consecutive texts, picked by how many gifts of that size are
        // recorded, with 3 standing for three or more. Size 1 with 5 gifts gives 51 + 4 + 3 = 58.
        // Without the clamp the index would run into the next size's texts.
        row.text(G, 51 + 4 * s + std::clamp(c.gifts_by_size[s], 0, 3));
        row.number(c.gift_costs[s], "Db");
    }
    if (!affordable(0)) {
        layout_text_draw_wrapped(G, 70, ox + 160, oy + 224, 352, font_id(FONT_GROUP_NEUTRAL), 0, ox, oy);
    } else {
        kingdom_frame_draw(128, 336, 240, 20, 4);
        layout_text_draw_centered(G, 66 + std::clamp(c.gift_size_chosen, 0, 2), ox + 128, oy + 341, 240,
                                  font_id(FONT_GROUP_BODY), 0, ox, oy);
    }
    kingdom_frame_draw(400, 336, 160, 20, 5);
}
