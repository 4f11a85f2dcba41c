// The trade advisor page's buttons: a row opens the good's detail page; the empire map, the price view
// and the help message; dragging the scrollbar.
#include "gfx/button_params.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "scenario/goods_lists.h"
#include "scenario/trade_advisor.h"
#include "scenario/trade_permissions.h"
#include "scenario/trade_settings.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/empire_screens.h"
#include "screens/message_dialog.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"
#include "sim/city_records.h"

#include <algorithm>

namespace
{

constexpr int32_t DETAIL_SCREEN = 40;
constexpr int32_t HELP_MESSAGE = 46;
constexpr int32_t ROW_X1 = 16;
constexpr int32_t ROW_TRADE_X = 326; // the trade column, drawn from x 330
constexpr int32_t ROW_X2 = 592;
constexpr int32_t ROW_FIRST_Y = 76;
constexpr int32_t ROW_HEIGHT = 22;

void row_open()
{
    const int32_t index = city_current().trade_advisor_first_row + button_param1 - 1;
    if (index < 0 || index >= goods_list_count)
        return;
    trade_advisor_selected_good = goods_list[index];
    trade_good_state_check(trade_advisor_selected_good);
    screen_change(DETAIL_SCREEN);
    screen_redraw_request = 1;
}

// A click on a row's trade column steps the good's setting: none, import, export, none.
void row_trade_cycle()
{
    const int32_t index = city_current().trade_advisor_first_row + button_param1 - 1;
    if (index < 0 || index >= goods_list_count)
        return;
    trade_good_state_cycle(goods_list[index]);
    screen_redraw_request = 1;
}

void price_view_toggle()
{
    CityRecord &c = city_current();
    c.trade_price_view = c.trade_price_view ? 0 : 1;
    screen_redraw_request = 1;
}

void help_open()
{
    message_show(HELP_MESSAGE, 1, 0);
}

constexpr GenericButton row(int32_t i, int32_t x1, int32_t x2, void (*click)())
{
    return {static_cast<int16_t>(x1),
            static_cast<int16_t>(ROW_FIRST_Y + ROW_HEIGHT * i),
            static_cast<int16_t>(x2),
            static_cast<int16_t>(ROW_FIRST_Y + ROW_HEIGHT * (i + 1)),
            click,
            button_none,
            GENERIC_PRESS_LEFT,
            i,
            0};
}

// A row's good, its stock and stockpile mark: opens the good's detail page.
constexpr GenericButton row(int32_t i)
{
    return row(i, ROW_X1, ROW_TRADE_X, row_open);
}

// A row's trade column.
constexpr GenericButton trade_column(int32_t i)
{
    return row(i, ROW_TRADE_X, ROW_X2, row_trade_cycle);
}

// The detail page's buttons act on the good it shows.
void import_toggle()
{
    trade_good_import_toggle(trade_advisor_selected_good);
    screen_redraw_request = 1;
}

void export_toggle()
{
    trade_good_export_toggle(trade_advisor_selected_good);
    screen_redraw_request = 1;
}

void industry_toggle()
{
    trade_good_industry_toggle(trade_advisor_selected_good);
    screen_redraw_request = 1;
}

void stockpile_toggle()
{
    trade_good_stockpile_toggle(trade_advisor_selected_good);
    screen_redraw_request = 1;
}

void level_step()
{
    trade_good_level_step(trade_advisor_selected_good, button_param1);
    screen_redraw_request = 1;
}

void detail_close()
{
    screen_change(ADVISOR_SCREEN);
    screen_redraw_request = 1;
}

} // namespace

// The detail page (drawn in a box from 144 pixels below the page top): the import and export captions on
// one line, the industry and stockpile toggles below, the level arrows beside an active setting.
GenericButton trade_good_button[1] = {
    {40, 248, 300, 270, import_toggle, button_none, GENERIC_PRESS_LEFT, 0, 0}};
GenericButton trade_good_button_2[1] = {
    {340, 248, 600, 270, export_toggle, button_none, GENERIC_PRESS_LEFT, 0, 0}};
GenericButton trade_good_button_next[1] = {
    {40, 288, 300, 310, industry_toggle, button_none, GENERIC_PRESS_LEFT, 0, 0}};
GenericButton trade_good_button_3[1] = {
    {40, 318, 300, 340, stockpile_toggle, button_none, GENERIC_PRESS_LEFT, 0, 0}};
ImageButton trade_good_import_buttons[2] = {
    {260, 250, ADVISOR_ARROW_UP_IMAGE, 24, level_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {284, 250, ADVISOR_ARROW_DOWN_IMAGE, 24, level_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
};
ImageButton trade_good_export_buttons[2] = {
    {560, 250, ADVISOR_ARROW_UP_IMAGE, 24, level_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {584, 250, ADVISOR_ARROW_DOWN_IMAGE, 24, level_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
};
SpriteButton trade_good_sprite_buttons[2] = {
    {26, 350, 27, 27, SPRITE_MOMENTARY, ADVISOR_HELP_GROUP, 0, help_open, button_none, 1, 0, 0, 0, 0, 0},
    {590, 350, 24, 24, SPRITE_MOMENTARY, ADVISOR_HELP_GROUP, 4, detail_close, button_none, 1, 0, 0, 0, 0, 0},
};

// The three page buttons first, then one button per visible row (parameter: the row, 0-based).
GenericButton advisor6_buttons[18] = {
    {50, 410, 250, 432, empire_map_open, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {370, 410, 570, 432, price_view_toggle, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {592, 384, 620, 408, help_open, button_none, GENERIC_PRESS_LEFT, 0, 0},
    row(0),
    row(1),
    row(2),
    row(3),
    row(4),
    row(5),
    row(6),
    row(7),
    row(8),
    row(9),
    row(10),
    row(11),
    row(12),
    row(13),
    row(14),
};

// The trade columns of the visible rows (parameter: the row, 0-based).
GenericButton advisor6_trade_buttons[15] = {
    trade_column(0),  trade_column(1),  trade_column(2),  trade_column(3),  trade_column(4),
    trade_column(5),  trade_column(6),  trade_column(7),  trade_column(8),  trade_column(9),
    trade_column(10), trade_column(11), trade_column(12), trade_column(13), trade_column(14),
};

void trade_advisor_list_scroll()
{
    if (!screen_mouse_left_held())
        return;
    CityRecord &c = city_current();
    const int32_t first =
        trade_advisor_scroll_drag(c.trade_advisor_first_row, goods_list_count,
                                  screen_mouse_x() - advisor_panel_x, screen_mouse_y() - advisor_panel_y);
    if (first != c.trade_advisor_first_row) {
        c.trade_advisor_first_row = first;
        screen_redraw_request = 1;
    }
}

void trade_advisor_list_step(int32_t delta)
{
    CityRecord &c = city_current();
    const int32_t last = std::max(1, goods_list_count - (TRADE_ADVISOR_ROWS_SHOWN - 1));
    c.trade_advisor_first_row = std::clamp(c.trade_advisor_first_row + delta, 1, last);
    screen_redraw_request = 1;
}

int32_t trade_advisor_goods_rows;

int32_t trade_good_state()
{
    const int32_t r = trade_advisor_selected_good;
    if (r < RESOURCE_GOODS_FIRST || r > RESOURCE_GOODS_LAST)
        return 0;
    return city_current().trade_state[r];
}
