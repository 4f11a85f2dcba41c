// The route-opened notice (screen 38) shown after a trade route is paid for, and the trade advisor's
// view state cleared when the advisors close.
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "records/city_record.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "shell/display_state.h"

namespace
{

constexpr int32_t TEXT_GROUP = 142;

} // namespace

SpriteButton trade_route_dialog_buttons[2] = {
    {92, 248, 28, 28, SPRITE_MOMENTARY, 375, 12, advisor_open, button_none, 1, 0, 0, 0, ADVISOR_TRADE, 0},
    {522, 252, 24, 24, SPRITE_MOMENTARY, 403, 4, empire_map_reopen, button_none, 1, 0, 0, 0, 0, 0},
};

void trade_route_dialog_draw()
{
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
    panel_draw(x + 80, y + 64, 30, 14);
    text_draw_group_centered(TEXT_GROUP, 0, x + 80, y + 80, 480, font_id(FONT_GROUP_TITLE), 0);
    const int32_t font = font_id(FONT_GROUP_BODY);
    text_draw_group_wrapped(TEXT_GROUP, 1, x + 112, y + 152, 416, font, 0);
    text_draw_group_wrapped(TEXT_GROUP, 2, x + 128, y + 256, 400, font, 0);
}

void trade_advisor_state_clear()
{
    city_current().trade_price_view = 0;
}
