// The city message list window (screen 17): background, rows, buttons, scrolling and the thumb drag.
#include "screens/city_message_list.h"

#include "cityview/city_view.h"
#include "core/calc.h"
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "scenario/message_phrases.h"
#include "screens/message_dialog.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"
#include "sim/city_message.h"

#include <algorithm>

namespace
{

// Pixels, relative to the window origin or the inset box as named.
constexpr int32_t WINDOW_WIDTH_BLOCKS = 30;
constexpr int32_t WINDOW_HEIGHT_BLOCKS = 22;
constexpr int32_t BOX_WIDTH_BLOCKS = 26;
constexpr int32_t BOX_HEIGHT_BLOCKS = 13;
constexpr int32_t ROW_WIDTH = 416;
// A row's click band starts 4 pixels below the row's y and is 18 pixels high; its icon (13 pixels high)
// stands 6 below. The row's texts are drawn 10 below, where the body font's glyphs (drawn from 3 pixels
// above the text's y, 11 pixels high) fill the band's middle beside the icon: drawn at the row's own y,
// the upper half of each text lay in the band of the row above, and the first row's text above the box.
constexpr int32_t ROW_BAND_DY = 4;
constexpr int32_t ROW_HEIGHT = 18;
constexpr int32_t ROW_ICON_DY = 6;
constexpr int32_t ROW_TEXT_DY = 10;
constexpr int32_t DELETE_READ_DX = 100;
constexpr int32_t DELETE_READ_DY = 312;
constexpr int32_t DELETE_READ_WIDTH = 280;
constexpr int32_t DELETE_READ_HEIGHT = 30;
constexpr int32_t ARROW_SIZE = 24;
constexpr int32_t ARROW_DX = 416;
constexpr int32_t DOWN_ARROW_DY = 182;
constexpr int32_t THUMB_DX = 425;
constexpr int32_t THUMB_DY = 26;
constexpr int32_t THUMB_TRAVEL = 131;
// The bar the thumb is dragged in, relative to the box.
constexpr int32_t BAR_X1 = 417;
constexpr int32_t BAR_X2 = 457;
constexpr int32_t BAR_Y1 = 26;
constexpr int32_t BAR_Y2 = 182;
constexpr int32_t BAR_LENGTH = 156;
constexpr int32_t HOVER_HELP = 10; // and 11 the close button
constexpr int32_t HOVER_ARROWS = 12;
constexpr int32_t TITLE_BUFFER_SIZE = 200;

constexpr uint16_t TEXT_COLOUR = 0;
constexpr uint16_t RED_FRAME = 1;

int32_t window_x()
{
    return (display_state.width - 640) / 2;
}

int32_t window_y()
{
    return (display_state.height - 480) / 2 + MESSAGE_LIST_WINDOW_DY;
}

int32_t box_x()
{
    return (display_state.width - 640) / 2 + MESSAGE_LIST_BOX_DX;
}

int32_t box_y()
{
    return (display_state.height - 480) / 2 + MESSAGE_LIST_BOX_DY;
}

// Global image ids come from the loaded archives; the arrows take them before every use.
void image_buttons_prepare()
{
    const int32_t arrows = sprite_group_first_image(SCROLL_ARROW_GROUP);
    message_list_arrow_buttons[0].image_id = static_cast<int16_t>(arrows + 1);
    message_list_arrow_buttons[1].image_id = static_cast<int16_t>(arrows + 3);
}

// After a deletion the list is one row shorter: a scroll that reached the new maximum steps back one more
// row, and never below the top.
void delete_read_clamp_and_redraw()
{
    if (city_message_scroll >= city_message_scroll_max)
        city_message_scroll = city_message_scroll_max - 1;
    if (city_message_scroll < 0)
        city_message_scroll = 0;
    screen_redraw_request = 1;
}

void row_draw(int32_t row, int32_t id)
{
    const CityMessage &m = city_message_array[id];
    const int32_t y = box_y() + MESSAGE_LIST_ROW_STEP * row;
    const int16_t category = city_message_category(m.type);
    const bool bright = m.read == 0 && category != MESSAGE_CATEGORY_KEPT;
    int32_t icon = sprite_group_first_image(MESSAGE_ICON_GROUP) + (bright ? 14 : 15);
    if (category == MESSAGE_CATEGORY_KEPT)
        icon += 4;
    else if (category == MESSAGE_CATEGORY_LOCATED)
        icon += 2;
    image_draw(icon, box_x() + (m.read ? 12 : 8), y + ROW_ICON_DY);

    const int32_t font = font_id(hovered_button_index == row + 1 ? FONT_GROUP_BAD : FONT_GROUP_BODY);
    const int32_t text_y = y + ROW_TEXT_DY;
    text_draw_group(MONTH_NAME_TEXT_GROUP, m.month, box_x() + 42, text_y, font, TEXT_COLOUR);
    text_draw_amount(0, m.year, box_x() + 90, text_y, font, TEXT_COLOUR);
    if (m.phrases.title_phrase < 0) {
        text_draw(message_title(m.type), box_x() + 200, text_y, font, TEXT_COLOUR);
        return;
    }
    // The phrase's variables read the current message: this row's, for the call only.
    char title[TITLE_BUFFER_SIZE] = {};
    const int32_t shown = city_message_current;
    city_message_current = id;
    message_phrase_expand(m.phrases.title_phrase, title, TITLE_BUFFER_SIZE);
    city_message_current = shown;
    title[TITLE_BUFFER_SIZE - 1] = '\0';
    text_draw(title, box_x() + 200, text_y, font, TEXT_COLOUR);
}

void scrollbar_draw()
{
    if (city_message_scroll_max < 1)
        return;
    image_buttons_draw(box_x(), box_y(), message_list_arrow_buttons, 2);
    int32_t t;
    if (city_message_thumb_dragging) {
        t = city_message_thumb_offset;
    } else {
        int32_t q;
        if (city_message_scroll <= 0)
            q = 0;
        else if (city_message_scroll >= city_message_scroll_max)
            q = 100;
        else
            q = calc_percentage(city_message_scroll, city_message_scroll_max);
        t = calc_percent_of(THUMB_TRAVEL, q);
    }
    image_draw(sprite_group_first_image(MESSAGE_ICON_GROUP) + MESSAGE_LIST_THUMB_IMAGE, box_x() + THUMB_DX,
               box_y() + THUMB_DY + t);
}

// One table, so that a click on one button is taken in the frame the mouse leaves the other.
bool help_and_close_step()
{
    sprite_buttons_hover_index(window_x(), window_y(), message_list_buttons, 2, HOVER_HELP);
    return sprite_buttons_handle_mouse(window_x(), window_y(), message_list_buttons, 2) != 0;
}

bool arrow_step(int32_t index)
{
    ImageButton *button = &message_list_arrow_buttons[index];
    image_buttons_hover_index(box_x(), box_y(), button, 1, HOVER_ARROWS);
    return image_buttons_handle_mouse(box_x(), box_y(), button, 1) != 0;
}

// A row acts on the release of a click and takes it: a right click deletes the row and does nothing more
// (acting on the press, the row would leave the release to the window, which closes on a right release).
GenericButton row_button(int32_t row)
{
    const int16_t y = static_cast<int16_t>(ROW_BAND_DY + MESSAGE_LIST_ROW_STEP * row);
    return GenericButton{0,
                         y,
                         static_cast<int16_t>(ROW_WIDTH),
                         static_cast<int16_t>(y + ROW_HEIGHT),
                         city_message_list_open_row,
                         city_message_list_delete_row,
                         GENERIC_RELEASE_EITHER,
                         row,
                         0};
}

} // namespace

// The help and close buttons are the "?" and "X" of every other window (the message dialog's and the
// advisors').
SpriteButton message_list_buttons[2] = {
    {16, 310, 27, 27, SPRITE_MOMENTARY, MESSAGE_LIST_BUTTON_GROUP, 0, city_message_help, button_none, 1, 0, 0,
     0, 0, 0},
    {442, 316, 24, 24, SPRITE_MOMENTARY, MESSAGE_LIST_BUTTON_GROUP, 4, screen_close_to_city, button_none, 1,
     0, 0, 0, 0, 0},
};

ImageButton message_list_arrow_buttons[2] = {
    {ARROW_DX, 0, 0, ARROW_SIZE, city_message_list_scroll, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {ARROW_DX, DOWN_ARROW_DY, 0, ARROW_SIZE, city_message_list_scroll, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
};

GenericButton message_list_row_buttons[MESSAGE_LIST_ROWS] = {
    row_button(0), row_button(1), row_button(2), row_button(3), row_button(4),
    row_button(5), row_button(6), row_button(7), row_button(8), row_button(9),
};

GenericButton message_list_delete_read_button[1] = {
    {DELETE_READ_DX, DELETE_READ_DY, DELETE_READ_DX + DELETE_READ_WIDTH, DELETE_READ_DY + DELETE_READ_HEIGHT,
     city_message_list_delete_read, button_none, GENERIC_PRESS_EITHER, 0, 0},
};

void city_message_list_draw_background()
{
    const int32_t wx = window_x();
    const int32_t wy = window_y();
    // The city first: a message opened from the list and closed again leaves its window drawn where the
    // list does not cover it.
    city_view_draw();
    panel_draw(wx, wy, WINDOW_WIDTH_BLOCKS, WINDOW_HEIGHT_BLOCKS);
    text_draw_group_centered(MESSAGE_LIST_TEXT_GROUP, 0, wx, wy + 16, WINDOW_WIDTH_BLOCKS * PANEL_TILE,
                             font_id(FONT_GROUP_LARGE_TITLE), TEXT_COLOUR);
    inset_box_draw(box_x(), box_y(), BOX_WIDTH_BLOCKS, BOX_HEIGHT_BLOCKS);
    const int32_t body = font_id(FONT_GROUP_BODY);
    if (city_message_count <= 0) {
        text_draw_group_wrapped(MESSAGE_LIST_TEXT_GROUP, 1, box_x() + 16, box_y() + 80, 368, body,
                                TEXT_COLOUR);
        return;
    }
    const int32_t small = font_id(FONT_GROUP_SMALL);
    text_draw_group(MESSAGE_LIST_TEXT_GROUP, 2, box_x() + 42, box_y() - 18, small, TEXT_COLOUR);
    text_draw_group(MESSAGE_LIST_TEXT_GROUP, 3, box_x() + 200, box_y() - 18, small, TEXT_COLOUR);
    text_draw_group_wrapped(MESSAGE_LIST_TEXT_GROUP, 4, box_x() + 40, box_y() + 211, 366, body, TEXT_COLOUR);
    text_draw_group_centered(MESSAGE_LIST_TEXT_GROUP, 6, wx + DELETE_READ_DX, wy + DELETE_READ_DY + 7,
                             DELETE_READ_WIDTH, body, TEXT_COLOUR);
}

void city_message_list_draw()
{
    image_buttons_prepare();
    // The rows are drawn every frame over the background's box; the buttons with them.
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(window_x(), window_y(), message_list_buttons, 2);
    for (int32_t row = 0; row < MESSAGE_LIST_ROWS; row++) {
        const int32_t id = city_message_scroll + row;
        if (id < 0 || id >= MAX_CITY_MESSAGES || city_message_array[id].type == 0)
            break;
        row_draw(row, id);
    }
    button_border_draw(window_x() + DELETE_READ_DX, window_y() + DELETE_READ_DY, DELETE_READ_WIDTH,
                       DELETE_READ_HEIGHT, hovered_button_index_2 == 1 ? RED_FRAME : 0);
    scrollbar_draw();
}

void city_message_list_handle_input()
{
    image_buttons_prepare();
    if (help_and_close_step())
        return;
    // The arrows are drawn only when the list scrolls, but take their clicks in any case.
    if (arrow_step(0) || arrow_step(1))
        return;
    hovered_button_index = generic_button_at(box_x(), box_y(), message_list_row_buttons, MESSAGE_LIST_ROWS);
    if (generic_buttons_handle_mouse(box_x(), box_y(), message_list_row_buttons, MESSAGE_LIST_ROWS))
        return;
    hovered_button_index_2 = generic_button_at(window_x(), window_y(), message_list_delete_read_button, 1);
    if (generic_buttons_handle_mouse(window_x(), window_y(), message_list_delete_read_button, 1))
        return;
    if (city_message_list_thumb_drag())
        return;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        screen_close_to_city();
}

void city_message_help()
{
    message_show(MESSAGE_LIST_HELP, 0, 0);
    screen_redraw_request = 1;
}

void screen_close_to_city()
{
    current_screen_id = SCREEN_ID_CITY;
    screen_redraw_request = 1;
}

void city_message_list_scroll()
{
    if (button_param1 == 0 && city_message_scroll > 0)
        city_message_scroll--;
    else if (button_param1 == 1 && city_message_scroll < city_message_scroll_max)
        city_message_scroll++;
    city_message_thumb_dragging = 0;
    screen_redraw_request = 1;
}

void city_message_list_open_row()
{
    const int32_t id = city_message_scroll + button_param1;
    if (id < 0 || id >= MAX_CITY_MESSAGES)
        return;
    city_message_last_posted = id;
    city_message_current = id;
    city_message_show_record(id);
}

void city_message_list_delete_row()
{
    const int32_t id = city_message_scroll + button_param1;
    if (id >= 0 && id < MAX_CITY_MESSAGES && city_message_array[id].type != 0)
        city_message_array[id].type = 0;
    city_message_list_sort();
    delete_read_clamp_and_redraw();
}

void city_message_list_delete_read()
{
    for (CityMessage &m : city_message_array)
        if (m.type != 0 && m.read && city_message_category(m.type) != MESSAGE_CATEGORY_KEPT)
            m.type = 0;
    city_message_list_sort();
    delete_read_clamp_and_redraw();
}

bool city_message_list_thumb_drag()
{
    if (city_message_scroll_max <= 0 || !screen_mouse_left_held())
        return false;
    const int32_t mx = screen_mouse_x() - box_x();
    const int32_t my = screen_mouse_y() - box_y();
    if (mx < BAR_X1 || mx > BAR_X2 || my < BAR_Y1 || my > BAR_Y2)
        return false;
    const int32_t f = std::min(my - 11, BAR_LENGTH);
    city_message_scroll = calc_percent_of(city_message_scroll_max, calc_percentage(f, BAR_LENGTH));
    city_message_thumb_offset = std::max(f - 25, 0);
    city_message_thumb_dragging = 1;
    screen_redraw_request = 1;
    return true;
}
