// The city screen's chrome: the side panel's pictures and button tables, the top bar, the message
// counter, the banners over the city, the slide between the expanded and collapsed panels, and the
// callbacks of the panel's buttons.
#include "screens/city_chrome.h"

#include "audio/sound.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/minimap.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "map/construction_undo.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/mission.h"
#include "scenario/mission_start.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/editor_panel.h"
#include "screens/empire_screens.h"
#include "screens/menu_bars.h"
#include "screens/message_dialog.h"
#include "screens/side_panel.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "sim/game_clock.h"

#include <algorithm>
#include <string>

// clang-format off
const int32_t side_panel_slide_offsets[SIDE_PANEL_SLIDE_STEPS + 1] = {
    1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 21, 24, 27, 30, 33, 37, 41, 45, 49, 54, 59, 64, 70, 76, 83,
    91, 99, 106, 113, 119, 125, 130, 135, 139, 143, 146, 149, 152, 154, 156, 158, 160, 162, 165,
};
// clang-format on

int32_t side_panel_x = 478;
int32_t side_panel_collapsed_x = 598;
// Nonzero while the panel is collapsed. It keeps its old value through a slide and flips on the
// last step, so the slide reads its own direction from it.
int32_t side_panel_collapsed;
// Position in the slide: side_panel_slide_start sets it to 0, and side_panel_slide_step adds 1 to
// 4 per call until it passes SIDE_PANEL_SLIDE_STEPS.
int32_t side_panel_slide_step_count;
// Left edges of the funds, population and date items. top_bar_draw fills them in and
// top_bar_hover_test reads them, so hovering depends on the bar having been drawn in the game.
int32_t top_bar_item_x[3];
int32_t top_bar_hover;
// Treasury, population and month as last drawn, in that order. top_bar_draw compares them with the
// current values to skip drawing a bar that hasn't changed.
int32_t top_bar_shown[3];
int32_t overlay_label_shown;
int32_t message_count_shown;
int32_t minimap_hovered;
// A value of 1 or 2 makes the next top_bar_draw repaint even when no figure changed; the repaint
// sets it back to 0.
int32_t top_bar_redraw_pending;

namespace
{

// Set by the day schedule and by changes to the map that the minimap shows; the next minimap pass of
// the city screen draws and clears it.
int32_t minimap_refresh_requested;

// Help messages of the panel's buttons and of the top bar's items.
constexpr int32_t HELP_OVERLAYS = 18;
constexpr int32_t HELP_BUILD = 110;
constexpr int32_t HELP_MESSAGES = 34;
constexpr int32_t HELP_ADVISORS = 14;
constexpr int32_t HELP_EMPIRE = 32;
constexpr int32_t HELP_TOP_BAR_FIRST = 15; // funds; population and date follow
constexpr int32_t WARNING_NOT_AVAILABLE = 13;
constexpr int32_t SLIDE_EFFECT = 6;
// Pixels kept free at the right end of the top bar.
constexpr int32_t TOP_BAR_RIGHT_MARGIN = 4;

// Positions of the action buttons within the expanded build table.
constexpr int32_t UNDO_BUTTON = 12;
constexpr int32_t MESSAGES_BUTTON = SIDE_PANEL_MESSAGES_BUTTON;

constexpr int16_t SP_MOMENTARY = SPRITE_MOMENTARY;
constexpr int16_t SP_RADIO = SPRITE_RADIO;

// Builds the button of category slot k. Its pictures start at 4 * k in the group, so slot 3 starts
// at 12. The category comes from build_menu_button_categories[k], which lets the expanded and
// collapsed tables agree on what a slot opens.
SpriteButton category_button(int16_t x, int16_t y, int16_t w, int16_t h, int16_t group, int32_t k)
{
    return {x,
            y,
            w,
            h,
            SP_RADIO,
            group,
            static_cast<int16_t>(4 * k),
            build_menu_open_category,
            button_help_show,
            1,
            0,
            0,
            0,
            build_menu_button_categories[k],
            HELP_BUILD};
}

// Builds a button that carries no category. The help number comes last because button_help_show
// reads the second parameter; buttons with button_none on the right pass 0 there.
SpriteButton plain_button(int16_t x, int16_t y, int16_t w, int16_t h, int16_t kind, int16_t group,
                          int16_t offset, ButtonCallback left, ButtonCallback right, int32_t help)
{
    return {x, y, w, h, kind, group, offset, left, right, 1, 0, 0, 0, 0, help};
}

// During a slide this still gives the state the slide started from.
bool panel_expanded()
{
    return side_panel_collapsed == 0;
}

int32_t chrome_image(int32_t offset)
{
    return sprite_group_first_image(CHROME_PANEL_GROUP) + offset;
}

// The light colour of the after-victory banner in the display's pixel format.
uint16_t light_colour()
{
    return display_state.pixel_format_mode == PIXEL_FORMAT_565 ? 0xFF3A : 0x7F9A;
}

// Lower panel extensions below y 480 on the larger screens: 4/5 at 1024, 6/7 at 800.
int32_t extension_offset(bool collapsed)
{
    // The answer -1 means that this width has no extension picture. Callers must test for it
    // before passing the offset to chrome_image.
    if (display_state.width == 1024)
        return collapsed ? 5 : 4;
    if (display_state.width == 800)
        return collapsed ? 7 : 6;
    return -1;
}

// The position is a parameter because the slide draws these tables at a moving x, while the
// resting panel passes side_panel_x.
void panel_tables_draw(int32_t x)
{
    sprite_buttons_draw(x, SIDE_PANEL_Y, panel_top_buttons, 2);
    sprite_buttons_draw(x, SIDE_PANEL_Y, build_category_buttons, 16);
    sprite_buttons_draw(x, SIDE_PANEL_Y, panel_middle_buttons, 2);
}

void collapsed_tables_draw()
{
    sprite_buttons_draw(side_panel_collapsed_x, SIDE_PANEL_Y, side_panel_collapsed_toggle_button, 1);
    sprite_buttons_draw(side_panel_collapsed_x, SIDE_PANEL_Y, side_panel_collapsed_build_buttons, 12);
}

bool undo_available()
{
    // Both conditions are needed. The button drawing and the message counter pass share this test,
    // so they agree on whether undo is enabled.
    return undo_armed && undo_possible;
}

// The panel's layout for the screen width; the city view follows it.
void view_layout_for_panel(bool collapsed)
{
    if (collapsed)
        city_view_layout_panel_collapsed();
    else
        city_view_layout_panel_expanded();
}

// Screens whose top bar is drawn.
bool top_bar_screen(int32_t screen)
{
    switch (screen) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 39:
    case 41:
    case 49:
    case 50:
        return true;
    default:
        return (screen >= 8 && screen <= 12) || screen == 22 || (screen >= 24 && screen <= 37);
    }
}

// Places of the funds, population and date items on the top bar, by screen width.
struct TopBarLayout {
    // The first value is the left edge of the hover area, the second is where the label starts,
    // and the third is added to the label's drawn width to place the number. At 640 a funds label
    // 40 px wide puts the number at 245 + 40 = 285.
    int32_t funds_x, funds_label_x, funds_number_dx;
    int32_t population_x, population_label_x, population_number_dx;
    int32_t date_x, month_x, year_dx;
    int32_t year_kind; // the era word of a negative year is pulled 11 px left at 640
    int32_t rotate_dx; // the rotation control stands this far left of the date item
    int32_t background_x;
};

// Returns null for a width without a layout. top_bar_draw then stops after the menu bar and leaves
// out the three figures.
const TopBarLayout *top_bar_layout()
{
    static const TopBarLayout w640 = {242, 250, 245, 367, 375, 367, 485, 515, 504, 2, 10, -360};
    static const TopBarLayout w800 = {338, 343, 339, 458, 470, 466, 652, 655, 655, 0, 47, -240};
    static const TopBarLayout w1024 = {493, 495, 501, 637, 645, 651, 885, 883, 883, 0, 47, 0};
    switch (display_state.width) {
    case 640:
        return &w640;
    case 800:
        return &w800;
    case 1024:
        return &w1024;
    default:
        return nullptr;
    }
}

// Pixel width of a label drawn at x (text_x_advance left by the draw, reset before it).
int32_t label_draw(int32_t group, int32_t n, int32_t x, int32_t font)
{
    text_x_advance = 0;
    text_draw_group(group, n, x, 5, font, 0);
    return text_x_advance;
}

// The year as text_draw_amount draws it without pulling its era word: " N " and the era word.
int32_t year_width(int32_t year, int32_t font)
{
    // The year is widened to 64 bits before its sign is changed, since negating the lowest 32-bit
    // value would overflow.
    const int64_t magnitude = year < 0 ? -static_cast<int64_t>(year) : year;
    // Appended to, not " " + the digits: GCC 12 at -O3 warns wrongly (-Wrestrict) on that sum.
    std::string digits(1, ' ');
    digits += std::to_string(magnitude);
    digits += ' ';
    // Unit text 0 is the era word of a negative year and 1 that of the others. For year -5 the sum
    // is the width of " 5 " plus the width of text 0.
    return text_width(digits.c_str(), font) +
           text_width(text_get(TEXT_GROUP_AMOUNT_UNITS, year < 0 ? 0 : 1), font);
}

// The advisor the advisors button opens: the last one, or the next available after it.
bool advisor_from_last(int32_t *advisor)
{
    // A stored advisor outside 1..14 counts as 1, which keeps the index arithmetic below in range.
    int32_t last = settings_record.last_advisor;
    if (last < 1 || last > ADVISOR_COUNT)
        last = 1;
    // Tries the 14 advisors once around, starting with the last one. With last = 13 the order is
    // 13, 14, 1, 2 and so on up to 12.
    for (int32_t k = 0; k < ADVISOR_COUNT; k++) {
        const int32_t a = (last - 1 + k) % ADVISOR_COUNT + 1;
        if (advisor_available_flags[a]) {
            *advisor = a;
            return true;
        }
    }
    // When no advisor is available, *advisor keeps the value the caller gave it.
    return false;
}

int32_t mouse_x()
{
    return mouse_state.x;
}

int32_t mouse_y()
{
    return mouse_state.y;
}

} // namespace

// clang-format off
SpriteButton panel_top_buttons[2] = {
    plain_button(128, 0, 33, 20, SP_MOMENTARY, CHROME_SLIDE_BUTTON_GROUP, 7, side_panel_slide_start, button_none, 0),
    plain_button(8, -5, 117, 25, SP_MOMENTARY, CHROME_OVERLAY_BUTTON_GROUP, 0, overlay_menu_open, button_help_show,
                 HELP_OVERLAYS),
};

// Here the rectangle is given by its corners, not by a size: 86..114 by 404..449 is the 28 by 45
// px of the picture button at the same place. The 1 is the parameter that problem_next_button
// requires to be nonzero.
GenericButton side_panel_generic_button[1] = {
    {86, 404, 114, 449, problem_next_button, button_none, GENERIC_PRESS_LEFT, 1, 0},
};

// The order matters. Entries 0 to 11 are the category slots, and the four action buttons follow
// from UNDO_BUTTON as undo, messages, next problem and briefing. side_panel_message_count_draw
// sets their enabled flags by position.
SpriteButton build_category_buttons[16] = {
    category_button(9, 251, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 0),
    category_button(9, 300, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 1),
    category_button(9, 351, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 2),
    category_button(46, 251, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 3),
    category_button(46, 300, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 4),
    category_button(46, 351, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 5),
    category_button(86, 251, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 6),
    category_button(86, 300, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 7),
    category_button(86, 351, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 8),
    category_button(125, 251, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 9),
    category_button(125, 300, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 10),
    category_button(125, 351, 34, 48, CHROME_CATEGORY_BUTTON_GROUP, 11),
    plain_button(9, 404, 35, 45, SP_MOMENTARY, CHROME_CATEGORY_BUTTON_GROUP, 48, undo_button, button_none, 0),
    plain_button(46, 404, 38, 45, SP_MOMENTARY, CHROME_CATEGORY_BUTTON_GROUP, 52, message_list_button,
                 button_help_show, HELP_MESSAGES),
    // Only its picture: the generic button over the same rectangle carries the action.
    plain_button(86, 404, 28, 45, SP_RADIO, CHROME_CATEGORY_BUTTON_GROUP, 56, button_none, button_none, 0),
    plain_button(116, 404, 43, 45, SP_MOMENTARY, CHROME_CATEGORY_BUTTON_GROUP, 60, mission_briefing_button,
                 button_none, 0),
};

SpriteButton panel_middle_buttons[2] = {
    plain_button(16, 143, 60, 36, SP_MOMENTARY, CHROME_ADVISOR_BUTTON_GROUP, 0, advisors_button, button_help_show,
                 HELP_ADVISORS),
    plain_button(90, 143, 62, 36, SP_MOMENTARY, CHROME_ADVISOR_BUTTON_GROUP, 4, empire_button, button_help_show,
                 HELP_EMPIRE),
};

// Has the same callback as the expanded panel's slide button: the direction comes from
// side_panel_collapsed, not from the button pressed.
SpriteButton side_panel_collapsed_toggle_button[1] = {
    plain_button(9, 0, 33, 20, SP_MOMENTARY, CHROME_SLIDE_BUTTON_GROUP, 10, side_panel_slide_start, button_none, 0),
};

// Slots run in the same order as in build_category_buttons, so slot k opens the same category in
// both panels. The four action buttons have no place here.
SpriteButton side_panel_collapsed_build_buttons[12] = {
    category_button(9, 21, 27, 35, CHROME_COLLAPSED_CATEGORY_GROUP, 0),
    category_button(9, 57, 27, 34, CHROME_COLLAPSED_CATEGORY_GROUP, 1),
    category_button(9, 92, 27, 36, CHROME_COLLAPSED_CATEGORY_GROUP, 2),
    category_button(9, 129, 27, 33, CHROME_COLLAPSED_CATEGORY_GROUP, 3),
    category_button(9, 163, 27, 34, CHROME_COLLAPSED_CATEGORY_GROUP, 4),
    category_button(9, 198, 27, 34, CHROME_COLLAPSED_CATEGORY_GROUP, 5),
    category_button(9, 233, 27, 32, CHROME_COLLAPSED_CATEGORY_GROUP, 6),
    category_button(9, 266, 27, 35, CHROME_COLLAPSED_CATEGORY_GROUP, 7),
    category_button(9, 302, 27, 34, CHROME_COLLAPSED_CATEGORY_GROUP, 8),
    category_button(9, 338, 27, 35, CHROME_COLLAPSED_CATEGORY_GROUP, 9),
    category_button(9, 374, 27, 31, CHROME_COLLAPSED_CATEGORY_GROUP, 10),
    category_button(9, 406, 27, 39, CHROME_COLLAPSED_CATEGORY_GROUP, 11),
};
// clang-format on

void side_panel_set_position()
{
    // The expanded panel starts 120 px left of the collapsed one at each of these widths, for
    // example 478 and 598. Another width leaves the previous positions in place.
    switch (display_state.width) {
    case 640:
        side_panel_x = 478;
        side_panel_collapsed_x = 598;
        break;
    case 800:
        side_panel_x = 598;
        side_panel_collapsed_x = 718;
        break;
    case 1024:
        side_panel_x = 838;
        side_panel_collapsed_x = 958;
        break;
    default:
        break;
    }
}

void city_screen_layout_refresh()
{
    // The positions are set before the view is laid out, and the camera is clamped last, when the
    // new layout and bounds are in place.
    side_panel_set_position();
    // The slide draws the view at the collapsed panel's size whichever way it goes.
    view_layout_for_panel(side_panel_collapsed || current_screen_id == SCREEN_PANEL_SLIDE);
    camera_bounds_compute();
    camera_clamp();
}

// ---- background -----------------------------------------------------------------------------------

void city_screen_draw_background()
{
    const int32_t w = display_state.width;
    const int32_t h = display_state.height;
    if (w == 1024)
        top_bar_end_draw_1024();
    else if (w == 800)
        top_bar_end_draw_800();
    if (w == 1024)
        fill_rect(0, h - 9, 1024, 9, 0);
    else
        fill_rect(0, h - 6, w, 6, 0);
    // The panel picture is about to be painted over the buttons, so they must be drawn again even
    // if their state hasn't changed.
    sprite_buttons_redraw_all = 1;
    if (!editor_mode) {
        if (panel_expanded())
            image_draw(chrome_image(0), side_panel_x, SIDE_PANEL_Y);
        else
            image_draw(chrome_image(1), side_panel_collapsed_x, SIDE_PANEL_Y);
        side_panel_buttons_draw();
        side_panel_overlay_label_draw(1, side_panel_x + 11);
        side_panel_category_picture_draw(0, side_panel_x + 11);
        side_panel_minimap_draw(1);
        const int32_t ext = extension_offset(!panel_expanded());
        if (ext >= 0)
            image_draw(chrome_image(ext), panel_expanded() ? side_panel_x : side_panel_collapsed_x, 480);
    } else {
        editor_side_panel_background_draw();
    }
    // Forced, because the bar has to come back with the rest of the chrome even when its figures
    // are the same as before.
    top_bar_draw(1);
    side_panel_message_count_draw(1);
}

void city_screen_picture_draw()
{
    // Without a pixel buffer there is nothing to draw into.
    if (!display_state.pixels)
        return;
    // The view goes first, so that the chrome lies on top of it.
    city_view_draw();
    city_screen_draw_background();
}

void side_panel_buttons_draw()
{
    // The undo state is brought up to date before the tables are drawn, so the button appears with
    // its current state.
    build_category_buttons[UNDO_BUTTON].enabled = undo_available() ? 1 : 0;
    if (panel_expanded())
        panel_tables_draw(side_panel_x);
    else
        collapsed_tables_draw();
}

void side_panel_overlay_label_draw(int32_t force, int32_t x)
{
    // Unforced, the label is drawn only on the expanded panel, and only when the overlay differs
    // from the one last shown or the buttons are all being redrawn.
    if (!force && (!panel_expanded() || (overlay_id == overlay_label_shown && !sprite_buttons_redraw_all)))
        return;
    overlay_label_shown = overlay_id;
    const int32_t font = font_id(FONT_GROUP_BODY);
    // Overlay 0 has no name in group 14 and takes its text from group 6 instead.
    if (overlay_id != 0)
        text_draw_group_centered(14, overlay_id, x, 34, 117, font, 0);
    else
        text_draw_group_centered(6, 4, x, 34, 117, font, 0);
}

namespace
{

// The picture of build category 1..12 in its group; 0 for any other category.
int32_t category_picture_offset(int32_t category)
{
    // Indexed by category, with entry 0 as a filler. The pictures are stored in another order than
    // the categories: category 2 uses picture 9 and category 12 uses picture 2.
    static const int32_t offsets[13] = {0, 1, 9, 5, 10, 4, 7, 11, 3, 8, 6, 12, 2};
    return category >= 1 && category <= 12 ? offsets[category] : 0;
}

} // namespace

void side_panel_category_picture_draw(int32_t force, int32_t x)
{
    // The slide passes force because the expanded panel is moving into view while
    // side_panel_collapsed may still be set.
    if (!panel_expanded() && !force)
        return;
    image_draw(sprite_group_first_image(CHROME_CATEGORY_PICTURE_GROUP) +
                   category_picture_offset(build_menu_category),
               x, 211);
}

void side_panel_minimap_request_redraw()
{
    // Sets a flag and draws nothing, so several requests before the next minimap pass cost one
    // redraw.
    minimap_refresh_requested = 1;
}

bool side_panel_minimap_redraw_take()
{
    // Reads and clears in one go: a request is reported once, and the caller that receives true
    // must do the drawing.
    const bool requested = minimap_refresh_requested != 0;
    minimap_refresh_requested = 0;
    return requested;
}

void side_panel_messages_button_flash()
{
    build_category_buttons[MESSAGES_BUTTON].flash_state = 1;
}

void side_panel_minimap_draw(int32_t force)
{
    // Leaving here before the request is taken keeps it pending while the panel is collapsed.
    if (!panel_expanded())
        return;
    // Taken ahead of the force test, so a forced draw uses up the request too and the minimap
    // isn't drawn a second time for it.
    const bool refresh = side_panel_minimap_redraw_take();
    if (!force && !refresh && !view_scrolling && !(editor_mode && construction_in_progress))
        return;
    const int32_t x = side_panel_x;
    // The game and the editor place the minimap at different origins. minimap_click repeats these
    // numbers and must change with them.
    if (!editor_mode) {
        minimap_draw(x + 13, 59, SIDE_PANEL_MINIMAP_CELLS, SIDE_PANEL_MINIMAP_ROWS);
        return;
    }
    minimap_draw(x + 8, 36, SIDE_PANEL_MINIMAP_CELLS, SIDE_PANEL_MINIMAP_ROWS);
    draw_line(x + 7, 35, x + 153, 35, 0x4208);
    draw_line(x + 7, 36, x + 7, 147, 0x4208);
    draw_line(x + 153, 36, x + 153, 147, 0xC618);
}

// ---- banners --------------------------------------------------------------------------------------

int32_t mission_months_left(int32_t end_year, int32_t year, int32_t month)
{
    // Counts to the start of the end year. With end year 100, year 98 and month 3 there is 1 full
    // year after this one, so (1 + 1) * 12 - 3 = 21 months. Once the end year is reached or
    // passed, years stays at 0 and the result is 12 - month. The 64-bit arithmetic keeps far-apart
    // years from overflowing.
    const int64_t years = std::max<int64_t>(static_cast<int64_t>(end_year) - year - 1, 0);
    const int64_t months = (years + 1) * 12 - month;
    return static_cast<int32_t>(std::clamp<int64_t>(months, INT32_MIN, INT32_MAX));
}

void city_screen_banners_draw()
{
    const CityRecord &city = city_current();
    const int32_t font = font_id(FONT_GROUP_BODY);
    // Draws a label and puts the number where it ended. The advance is cleared first, so that it
    // holds the width of this label alone.
    auto text_and_number = [font](int32_t n, int32_t months, int32_t x, int32_t y, uint16_t colour) {
        text_x_advance = 0;
        text_draw_group(6, n, x, y, font, colour);
        text_draw_number(months, '@', "", x + text_x_advance, y, font, colour);
    };
    // At most one of these three banners shows: the continued game hides the time limit, and the
    // time limit hides the survival count. The pause panel below is independent of them.
    if (city.continue_goal_active) {
        text_draw_group(6, 5, 8, 47, font, 0);
        text_draw_group(6, 5, 7, 46, font, light_colour());
    } else if (scenario_record.time_limit_enabled) {
        const int32_t months = mission_months_left(mission_end_year, game_year, game_month);
        and_mask_rect(1, 50, 230, 20, 0x1FE3);
        // Four dark copies at the corners around (7, 56) give the text an outline; the coloured
        // copy must come last to lie on top.
        for (int32_t x : {7, 8})
            for (int32_t y : {55, 57})
                text_and_number(2, months, x, y, 0);
        text_and_number(2, months, 7, 56, 0xF800);
    } else if (scenario_record.survival_enabled) {
        const int32_t months = mission_months_left(mission_end_year, game_year, game_month);
        and_mask_rect(1, 42, 200, 18, 0x1FE3);
        text_and_number(3, months, 2, 46, 0xF800);
    }
    if (settings_record.paused) {
        // Centres the panel over the city view, not the whole screen. Its 28 tiles make 448 px, so
        // a view 478 px wide puts it at x = 15.
        const int32_t x = (city_view_width_pixels() - 448) / 2;
        panel_draw(x, 40, 28, 3);
        text_draw_group_centered(13, 2, x, 58, 448, font, 0);
    }
}

// ---- slide ----------------------------------------------------------------------------------------

int32_t side_panel_slide_advance(int32_t timing_ms)
{
    // Longer frames move further through the offset table, so the slide takes a similar time on
    // slow and fast displays. A 50 ms frame advances 2 steps and a 100 ms frame 4.
    if (timing_ms <= 24)
        return 1;
    if (timing_ms <= 60)
        return 2;
    if (timing_ms <= 96)
        return 3;
    return 4;
}

void side_panel_slide_start()
{
    // The counter must be back at 0 before the first step. side_panel_collapsed is left alone
    // here, as the steps need the old state. The view takes the collapsed layout at once, because
    // the moving panel uncovers that part of the city.
    side_panel_slide_step_count = 0;
    screen_change(SCREEN_PANEL_SLIDE);
    city_view_layout_panel_collapsed();
    camera_clamp();
    sound_play_effect(SLIDE_EFFECT);
}

void side_panel_slide_step()
{
    side_panel_slide_step_count += side_panel_slide_advance(display_state.timing_ms);
    // Read before the state flips below: an expanded panel is collapsing, a collapsed one
    // expanding.
    const bool collapsing = panel_expanded();
    // The slide is over. The new state and layout are stored before the background is drawn, since
    // that drawing picks the panel picture and buttons by side_panel_collapsed. Returning here
    // also keeps the table index below within SIDE_PANEL_SLIDE_STEPS.
    if (side_panel_slide_step_count > SIDE_PANEL_SLIDE_STEPS) {
        side_panel_collapsed = collapsing ? 1 : 0;
        view_layout_for_panel(collapsing);
        current_screen_id = SCREEN_ID_CITY;
        camera_clamp();
        screen_draw_background(1);
        return;
    }
    const int32_t step = side_panel_slide_step_count;
    // Collapsing reads the table forwards and expanding reads it backwards. The count is at least
    // 1 here, so the first step of a collapse can move the panel 2 px, and expanding starts from
    // the last entry and ends at entry 1.
    const int32_t b = collapsing ? side_panel_slide_offsets[step]
                                 : side_panel_slide_offsets[SIDE_PANEL_SLIDE_STEPS + 1 - step];
    const int32_t w = display_state.width;
    const int32_t h = display_state.height;
    // The clip ends 42 px right of the collapsed panel's x at each width: 958 + 42 = 1000, 718 +
    // 42 = 760 and 598 + 42 = 640.
    const int32_t right = w == 1024 ? 1000 : w == 800 ? 760 : w;
    city_view_draw();
    // After the view, which sets and resets its own clip: the panels slide under the right edge piece.
    clip_rect_set(0, 0, right, h);
    sprite_buttons_redraw_all = 1;
    // The collapsed panel goes underneath and the expanded one over it, shifted right by b, so the
    // collapsed panel is uncovered or covered as the other moves.
    image_draw(chrome_image(1), side_panel_collapsed_x, SIDE_PANEL_Y);
    collapsed_tables_draw();
    const int32_t x = side_panel_x + b;
    image_draw(chrome_image(0), x, SIDE_PANEL_Y);
    panel_tables_draw(x);
    side_panel_overlay_label_draw(1, x + 11);
    side_panel_category_picture_draw(1, x + 11);
    // The minimap is not drawn while sliding; its area is cleared, to nothing once the panel is far out.
    fill_rect(x + 8, 59, std::max(0, std::min(b, 8) - b + 145), 111, 0);
    if (extension_offset(true) >= 0) {
        image_draw(chrome_image(extension_offset(true)), side_panel_collapsed_x, 480);
        image_draw(chrome_image(extension_offset(false)), x, 480);
    }
    // Lifted at the end so that later drawing isn't cut off at the slide's right edge.
    clip_rect_reset();
}

// ---- top bar --------------------------------------------------------------------------------------

void top_bar_draw(int32_t force)
{
    if (!top_bar_screen(current_screen_id))
        return;
    const CityRecord &city = city_current();
    // The date counts as changed when the month does, which also covers a new year.
    const bool changed = city.population != top_bar_shown[1] || city.treasury != top_bar_shown[0] ||
                         game_month != top_bar_shown[2];
    if (!changed && !force && top_bar_redraw_pending != 1 && top_bar_redraw_pending != 2)
        return;
    const TopBarLayout *l = top_bar_layout();
    top_bar_background_draw();
    top_bar_redraw_pending = 0;
    // Stored when the bar is painted, so the comparison above refers to what is on the screen.
    top_bar_shown[0] = city.treasury;
    top_bar_shown[1] = city.population;
    top_bar_shown[2] = game_month;
    const int32_t w = display_state.width;
    if (editor_mode) {
        menu_bar_draw(menu_bar_editor, MENU_BAR_ENTRY_COUNT);
        // The editor bar has no date item to place the control by, so it stands at four fifths of
        // the width: 640 on an 800 px screen.
        rotate_control.x = static_cast<int16_t>(w - w / 5);
        rotate_control_draw();
        return;
    }
    menu_bar_texts_sync();
    menu_bar_draw(menu_bar_game, MENU_BAR_ENTRY_COUNT);
    if (!l)
        return;
    const int32_t funds_font = font_id(city.treasury < 0 ? FONT_GROUP_BAD : FONT_GROUP_BODY);
    const int32_t body = font_id(FONT_GROUP_BODY);
    top_bar_item_x[0] = l->funds_x;
    top_bar_item_x[1] = l->population_x;
    top_bar_item_x[2] = l->date_x;
    int32_t end = label_draw(6, 0, l->funds_label_x, funds_font);
    layout_number_draw(city.treasury, '@', "", l->funds_number_dx + end, 5, funds_font, 0, 0, 0);
    end = label_draw(6, 1, l->population_label_x, body);
    layout_number_draw(city.population, '@', "", l->population_number_dx + end, 5, body, 0, 0, 0);
    end = label_draw(25, game_month, l->month_x, body);
    // The narrow layout places the year 11 px closer than the month's end: a month 30 px wide ends
    // at 515 + 30 = 545, and the year goes to 504 + 30 = 534.
    int32_t year_x = l->year_dx + end;
    int32_t year_kind = l->year_kind;
    // The narrow bar pulls the year and its era word left so that a wide date still ends inside it; a
    // date that fits is drawn as on the wider bars, so that its words keep their spaces.
    if (year_kind != 0 && l->month_x + end + year_width(game_year, body) <= w - TOP_BAR_RIGHT_MARGIN) {
        year_x = l->month_x + end;
        year_kind = 0;
    }
    text_draw_amount(year_kind, game_year, year_x, 5, body, 0);
    rotate_control.x = static_cast<int16_t>(l->date_x - l->rotate_dx);
    rotate_control_draw();
}

int32_t top_bar_hover_test()
{
    // Cleared first, so a mouse above or below the rows 4..17 leaves no item hovered for
    // top_bar_click_help.
    top_bar_hover = 0;
    const int32_t x = mouse_x();
    const int32_t y = mouse_y();
    if (y < 4 || y > 17)
        return 0;
    // There is no early exit, so where two areas overlap the later item wins. At 640 the funds
    // area runs to 369 and the population area starts at 368, and x = 368 gives population.
    for (int32_t i = 0; i < 3; i++)
        if (top_bar_item_x[i] < x && x < top_bar_item_x[i] + 128)
            top_bar_hover = i + 1;
    return top_bar_hover;
}

void top_bar_click_help()
{
    // The three messages are numbered in the order of the items: hovering population (2) shows 15
    // + 2 - 1 = 16.
    if (top_bar_hover >= 1 && top_bar_hover <= 3)
        message_show(HELP_TOP_BAR_FIRST + top_bar_hover - 1, 0, 0);
    screen_redraw_request = 1;
}

// ---- message counter ------------------------------------------------------------------------------

void side_panel_message_count_draw(int32_t force)
{
    if (current_screen_id != SCREEN_ID_CITY || editor_mode || !panel_expanded())
        return;
    // Unless forced, the work below waits for a change in the message count, and the enabled flags
    // are worked out at the same moments.
    if (city_message_count == message_count_shown && !force)
        return;
    // In the order of the table from UNDO_BUTTON on: undo, messages, next problem, briefing. The
    // briefing is disabled on a custom map.
    const uint8_t enabled[4] = {
        static_cast<uint8_t>(undo_available() ? 1 : 0),
        static_cast<uint8_t>(city_message_count > 0 ? 1 : 0),
        static_cast<uint8_t>(city_message_problem_count > 0 ? 1 : 0),
        static_cast<uint8_t>(settings_record.custom_map_flag == 0 ? 1 : 0),
    };
    for (int32_t i = 0; i < 4; i++) {
        SpriteButton &b = build_category_buttons[UNDO_BUTTON + i];
        // The buttons were drawn before this pass: one whose state changed is drawn again next frame,
        // else it would keep showing the old state until something else redraws the panel.
        if (b.enabled != enabled[i])
            sprite_buttons_redraw_all = 1;
        b.enabled = enabled[i];
    }
    message_count_shown = city_message_count;
    // With no messages the buttons have been updated, but no number is drawn.
    if (city_message_count <= 0)
        return;
    const int32_t font = font_id(FONT_GROUP_SMALL);
    // A dark copy one pixel to the right and above is drawn first as a shadow; the white number
    // follows on top.
    text_draw_number_centered(city_message_count, '@', "", side_panel_x + 48, 452, 32, font, 0);
    text_draw_number_centered(city_message_count, '@', "", side_panel_x + 47, 453, 32, font, 0xFFFF);
}

// ---- minimap --------------------------------------------------------------------------------------

void minimap_hover_test()
{
    const CityViewGeometry &g = city_view_geometry;
    const int32_t x = mouse_x();
    const int32_t y = mouse_y();
    // The recorded width and height are the right and bottom edges: taken as sizes, the rectangle reached
    // down over the advisors and empire buttons to the strip below them.
    minimap_hovered =
        x >= g.minimap_x && x < g.minimap_width && y >= g.minimap_y && y < g.minimap_height ? 1 : 0;
}

int32_t minimap_click(int32_t)
{
    // Relies on minimap_hover_test having run for the current mouse position. Either mouse button
    // will do.
    if (!minimap_hovered || (!mouse_state.left_pressed && !mouse_state.right_pressed))
        return 0;
    // The same origin as in side_panel_minimap_draw for the game and the editor; a difference
    // would send the view to another tile than the one clicked.
    const int32_t x = editor_mode ? side_panel_x + 8 : side_panel_x + 13;
    const int32_t y = editor_mode ? 36 : 59;
    const int32_t tile = minimap_tile_at(x, y, SIDE_PANEL_MINIMAP_CELLS, SIDE_PANEL_MINIMAP_ROWS);
    // A result of 0 or below counts as no tile: the view stays where it is, and 0 tells the caller
    // that the click wasn't used.
    if (tile <= 0)
        return 0;
    city_view_go_to(tile);
    return 1;
}

// ---- callbacks ------------------------------------------------------------------------------------

void undo_button()
{
    construction_undo_last();
    screen_redraw_request = 1;
}

void message_list_button()
{
    city_message_list_open();
}

void problem_next_button()
{
    // A button with parameter 0 does nothing; the panel's own button passes 1.
    if (button_param1 == 0)
        return;
    // Unsigned subtraction gives the right interval even when the clock wraps: a last click at
    // 0xFFFFFFF0 and now at 0x10 are 32 ms apart.
    const uint32_t now = static_cast<uint32_t>(frame_time_ms);
    // After a long enough pause the walk restarts at the first problem. The time is stored on each
    // accepted click, so quick clicks go on from the cursor.
    if (now - city_message_problem_last_click_ms > CITY_MESSAGE_PROBLEM_RESTART_MS)
        city_message_problem_cursor = 0;
    city_message_problem_last_click_ms = now;
    city_message_next_problem();
    screen_redraw_request = 1;
}

void advisors_button()
{
    int32_t advisor = settings_record.last_advisor;
    // On a custom map the availability search is skipped and the last advisor is taken as it
    // stands, which is why the value is clamped to 1..14 below.
    if (settings_record.custom_map_flag || advisor_from_last(&advisor)) {
        button_param1 = std::clamp(advisor, 1, ADVISOR_COUNT);
        advisor_open();
        return;
    }
    city_warning_show(WARNING_NOT_AVAILABLE);
}

void empire_button()
{
    // The lock applies only to a mission in play; the editor and custom maps open the empire map
    // regardless.
    if (!editor_mode && !settings_record.custom_map_flag && empire_map_locked) {
        city_warning_show(WARNING_NOT_AVAILABLE);
        return;
    }
    // The same button opens the map from the city and closes it when pressed on another screen.
    if (current_screen_id == SCREEN_ID_CITY)
        empire_map_open();
    else
        empire_map_close();
}

void button_help_show()
{
    // The message number is the button's second parameter, so one callback serves the different
    // help buttons.
    message_show(button_param2, 0, 0);
    screen_redraw_request = 1;
}

// The briefing shown again over the running mission: the one that starts the mission would put the
// mission's start position in place of the city.
void mission_briefing_button()
{
    mission_briefing_review();
}
