// The kingdom advisor (advisor 4): the rating and its verdict, the open requests with what the city holds
// of each, the governor's rank, savings and salary, and the buttons to the gift, salary and donation
// dialogs; a click on a request asks for its confirmation.
#include "screens/advisor_kingdom.h"

#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/message_phrases.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "shell/screen_dispatch.h"
#include "sim/city_records.h"

#include <algorithm>

// Draws the kingdom page and answers clicks on its requests. kingdom_advisor_draw paints the
// rating and the request box, and kingdom_advisor_draw_buttons the governor's part and the frames
// that light up under the mouse; both list requests through open_requests, so their rows match. A
// click runs request_answer, which asks scenario_requests_nth_open what is possible and opens a
// popup. If the request can be sent, its event is kept in chosen_request until
// request_send_confirmed reads it.
int32_t chosen_request = -1;

namespace
{

constexpr int32_t G = KINGDOM_TEXT_GROUP;
constexpr int32_t TITLE_TEXT = 81;
// The ROW constants place the drawn frames and also the click boxes made by row_button, so a
// change moves both together. A step of 42 with a height of 40 leaves 2 pixels between rows.
constexpr int32_t ROW_TOP = 96;
constexpr int32_t ROW_STEP = 42;
constexpr int32_t ROW_X = 38;
constexpr int32_t ROW_WIDTH = 560;
constexpr int32_t ROW_HEIGHT = 40;
constexpr int32_t TROOPS_ICON_GROUP = 490;
constexpr int32_t RESOURCE_ICON_GROUP = 398;
constexpr int32_t MONEY_ICON = 21;
constexpr int32_t RANK_GROUP = 32;
// The lower part waits for a stage above this value, one later than the page itself, which
// advisor_page_begin already draws at 5.
constexpr int32_t STAGE_BUTTONS = 5;

// The open requests in list order, at most five: their event indices.
int32_t open_requests(int32_t out[KINGDOM_REQUEST_ROWS])
{
    // The walk starts from -1 and feeds each event back in to get the next, until a negative index
    // ends it. Requests that are not open use up no row, so the result is packed from 0, and those
    // beyond the fifth are left out.
    int32_t n = 0;
    for (int32_t e = scenario_events_next_active_request(-1); e >= 0 && n < KINGDOM_REQUEST_ROWS;
         e = scenario_events_next_active_request(e))
        if (scenario_request_is_open(e))
            out[n++] = e;
    return n;
}

const char *city_name_of_route(int32_t route)
{
    const TradeCity *t = trade_city_get(trade_city_find_by_route(route));
    // A route without a city gives an empty name, so the row can still be drawn.
    return t ? text_get(settings_record.city_name_style ? 21 : 195, t->subkind) : "";
}

const char *item_name(int32_t item, int32_t shown)
{
    // Items 24, 25, 26 and 30 use the second set of names for any amount, items 10 and 28 only
    // above 1: one of item 10 is text 10, two are text 59.
    const bool plural =
        item == 24 || item == 25 || item == 26 || item == 30 || ((item == 10 || item == 28) && shown > 1);
    return text_get(23, plural ? item + 49 : item);
}

int32_t stock_of(int32_t item)
{
    // The item number comes from a scenario event, so it is checked before it indexes the stock;
    // anything that is not a resource counts as 0.
    return item >= 0 && item < RESOURCE_COUNT ? city_current().goods_stock[item] : 0;
}

void troops_row_draw(const ScenarioEvent &e, int32_t ox, int32_t oy, int32_t y)
{
    // The range is tested before trade_route_is_sea is asked, and a route outside it is shown with
    // the land icon and text.
    const bool sea =
        e.route.value >= 0 && e.route.value < MAX_TRADE_ROUTES && trade_route_is_sea(e.route.value);
    image_draw(advisor_group_image(TROOPS_ICON_GROUP, sea ? 1 : 0), ox + 50, oy + y + 10);
    AdvisorTextRun who(ox + 80, oy + y + 6, FONT_GROUP_NEUTRAL);
    who.text(G, sea ? 80 : 72);
    who.string(city_name_of_route(e.route.value));
    AdvisorTextRun need(ox + 80, oy + y + 24, FONT_GROUP_NEUTRAL);
    // The size is told in words and not as a number: up to 45 gives text 73, 46 to 88 text 74, and
    // 89 or more text 75.
    need.text(G, e.amount.value < 46 ? 73 : e.amount.value < 89 ? 74 : 75);
    need.amount(scenario_request_due_months(e), 8, 4);
}

void goods_row_draw(const ScenarioEvent &e, int32_t ox, int32_t oy, int32_t y)
{
    const int32_t item = e.item.value;
    const int32_t shown = kingdom_shown_amount(item, e.amount.value);
    const bool money = item == EVENT_ITEM_MONEY;
    image_draw(advisor_group_image(RESOURCE_ICON_GROUP, money ? MONEY_ICON : item), ox + 40, oy + y + 4);
    AdvisorTextRun asked(ox + 66, oy + y + 6, FONT_GROUP_NEUTRAL);
    asked.number(shown);
    asked.string(item_name(item, shown));
    AdvisorTextRun months(ox + 310, oy + y + 6, FONT_GROUP_NEUTRAL);
    months.amount(scenario_event_progress_value(e), 8, 4);
    months.text(12, 2);
    // The stock is brought to the unit of the amount shown, otherwise the comparison behind the
    // verdict would be off by a factor of 100. Money is compared with the treasury directly.
    const int32_t held = money ? city_current().treasury : kingdom_shown_stock(item, stock_of(item));
    AdvisorTextRun has(ox + 40, oy + y + 24, FONT_GROUP_NEUTRAL);
    has.number(held);
    // Kept before the next text moves x, so the verdict starts 80 pixels after the number however
    // long that text is.
    const int32_t after_number = has.x;
    has.text(G, money ? 44 : 43);
    AdvisorTextRun verdict(after_number + 80, oy + y + 24, FONT_GROUP_NEUTRAL);
    // Holding exactly the amount asked for is enough for text 47.
    verdict.text(G, held >= shown ? 47 : 48);
}

GenericButton button(int16_t x1, int16_t y1, int16_t x2, int16_t y2, ButtonCallback cb, int32_t param)
{
    return GenericButton{x1, y1, x2, y2, cb, button_none, GENERIC_PRESS_EITHER, param, 0};
}

// Matches the frame that the page draws for row k: row 2 covers x 38 to 598 and y 180 to 220. The
// row number goes along as the parameter that request_answer reads.
GenericButton row_button(int32_t k)
{
    return button(ROW_X, static_cast<int16_t>(ROW_TOP + ROW_STEP * k), ROW_X + ROW_WIDTH,
                  static_cast<int16_t>(ROW_TOP + ROW_HEIGHT + ROW_STEP * k), request_answer, k);
}

} // namespace

// The gift, salary and donation buttons, then the five request rows: the hover index of a row is k + 4.
GenericButton advisor4_buttons[8] = {
    button(320, 353, 570, 373, gift_dialog_open, 0),
    button(70, 393, 570, 413, salary_dialog_open, 0),
    button(320, 332, 570, 352, donation_dialog_open, 0),
    row_button(0),
    row_button(1),
    row_button(2),
    row_button(3),
    row_button(4),
};

// hover is the button's place in advisor4_buttons counted from 1: gift 1, salary 2, donation 3,
// then the rows. Reordering that array without changing the callers would light the wrong frame.
void kingdom_frame_draw(int32_t x, int32_t y, int32_t w, int32_t h, int32_t hover)
{
    layout_button_frame_draw(advisor_panel_x + x, advisor_panel_y + y, w, h,
                             hovered_button_index == hover ? 1 : 0, advisor_panel_x, advisor_panel_y);
}

// Listed items and money are asked for in the unit shown; other goods are asked for in hundreds,
// so an amount of 5 reads as 500.
int32_t kingdom_shown_amount(int32_t item, int32_t amount)
{
    const bool units = item == 10 || item == 24 || item == 25 || item == 26 || item == 28 || item == 30 ||
                       item == EVENT_ITEM_MONEY;
    return units ? amount : 100 * amount;
}

// The reverse of kingdom_shown_amount: here the listed items are divided, so a stock of 250 counts
// as 2, and other goods stay as they are. The two item lists must remain identical, or
// goods_row_draw would compare different units.
int32_t kingdom_shown_stock(int32_t item, int32_t stock)
{
    const bool units = item == 10 || item == 24 || item == 25 || item == 26 || item == 28 || item == 30 ||
                       item == EVENT_ITEM_MONEY;
    return units ? stock / 100 : stock;
}

void kingdom_advisor_title_draw(int32_t x, int32_t y)
{
    AdvisorTextRun title(x, y, FONT_GROUP_TITLE);
    title.text(G, TITLE_TEXT);
    title.string(msgvar_player_name());
}

void kingdom_advisor_draw()
{
    city_gift_sizes_update();
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    AdvisorTextRun rating(ox + 60, oy + 44, FONT_GROUP_BODY);
    rating.text(G, 0);
    rating.number(c.kingdom_rating);
    // One text for every five points, from 22 to 42: a rating of 63 gives 34. The clamp limits
    // only the choice of text; the number above is printed as it is.
    layout_text_draw_wrapped(G, 22 + std::clamp(c.kingdom_rating, 0, 100) / 5, ox + 60, oy + 60, 544,
                             font_id(FONT_GROUP_BODY), 0, ox, oy);
    inset_box_draw(ox + 32, oy + 90, 36, 14);
    int32_t rows[KINGDOM_REQUEST_ROWS];
    const int32_t n = open_requests(rows);
    for (int32_t k = 0; k < n; k++) {
        const ScenarioEvent &e = *scenario_event_get(rows[k]);
        const int32_t y = ROW_TOP + ROW_STEP * k;
        kingdom_frame_draw(ROW_X, y, ROW_WIDTH, ROW_HEIGHT, k + 4);
        if (e.item.value == EVENT_ITEM_TROOPS)
            troops_row_draw(e, ox, oy, y);
        else
            goods_row_draw(e, ox, oy, y);
    }
    if (n == 0)
        layout_text_draw_wrapped(G, 21, ox + 64, oy + 160, 512, font_id(FONT_GROUP_NEUTRAL), 0, ox, oy);
}

void kingdom_advisor_draw_buttons()
{
    if (advisor_panel_stage <= STAGE_BUTTONS)
        return;
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const CityRecord &c = city_current();
    inset_box_draw(ox + 64, oy + 324, 32, 6);
    text_draw(text_get(RANK_GROUP, std::clamp(c.rank, 0, 10)), ox + 72, oy + 338,
              font_id(FONT_GROUP_LARGE_TITLE), 0);
    AdvisorTextRun savings(ox + 72, oy + 372, FONT_GROUP_NEUTRAL);
    savings.text(G, 1);
    savings.number(c.personal_savings, "Db");
    AdvisorTextRun lost(ox + 250, oy + 372, FONT_GROUP_NEUTRAL);
    lost.number(c.savings_lost_this_year);
    lost.text(G, 79);
    kingdom_frame_draw(320, 352, 250, 20, 1);
    layout_text_draw_centered(G, 2, ox + 320, oy + 357, 250, font_id(FONT_GROUP_BODY), 0, ox, oy);
    // Without a salary rank the line is plain text 78, with no frame to mark it as a button.
    if (c.salary_rank_set) {
        kingdom_frame_draw(70, 393, 500, 20, 2);
        AdvisorTextRun salary(ox + 120, oy + 398, FONT_GROUP_BODY);
        // Levels 0 to 10 map to texts 4 to 14, so level 3 gives text 7; the clamp keeps other
        // levels from reaching unrelated texts.
        salary.text(G, std::clamp(c.salary_level, 0, 10) + 4);
        salary.number(c.salary);
        salary.text(G, 3);
    } else {
        layout_text_draw(G, 78, ox + 100, oy + 398, font_id(FONT_GROUP_BODY), 0, ox, oy);
    }
    kingdom_frame_draw(320, 330, 250, 20, 3);
    layout_text_draw_centered(G, 49, ox + 320, oy + 335, 250, font_id(FONT_GROUP_BODY), 0, ox, oy);
    // The row frames are drawn here as well as with the page, so that their lit state is renewed
    // whenever the buttons are drawn. The list is built again because the rows are not kept
    // between the two calls.
    int32_t rows[KINGDOM_REQUEST_ROWS];
    const int32_t n = open_requests(rows);
    for (int32_t k = 0; k < n; k++)
        kingdom_frame_draw(ROW_X, ROW_TOP + ROW_STEP * k, ROW_WIDTH, ROW_HEIGHT, k + 4);
}

void request_answer()
{
    int32_t id = -1;
    // The parameter is the row number counted from 0 among the open requests, not an event index.
    // The event index comes back in id and is kept only in the two cases that can lead to sending.
    const int32_t code = scenario_requests_nth_open(button_param1, &id);
    switch (code) {
    // advisor4_buttons holds all five rows even when fewer requests are open, so a click may find
    // none; it then ends without a popup or a redraw.
    case REQUEST_ANSWER_NONE:
        return;
    case REQUEST_ANSWER_NO_SHIPS:
        // The refusals pass no callback, so closing such a popup sends nothing, and chosen_request
        // is left as it was.
        confirm_popup_open(POPUP_NO_SHIPS, nullptr, 0);
        break;
    case REQUEST_ANSWER_NO_MARKED_SEA:
        confirm_popup_open(POPUP_NO_MARKED_SHIPS, nullptr, 0);
        break;
    case REQUEST_ANSWER_NO_LEGION_LAND:
        confirm_popup_open(POPUP_NO_LEGION, nullptr, 0);
        break;
    case REQUEST_ANSWER_NO_MARKED_LAND:
        confirm_popup_open(POPUP_NO_MARKED_LEGION, nullptr, 0);
        break;
    case REQUEST_ANSWER_TROOPS_READY:
        // Stored before the popup opens, because request_send_confirmed takes no argument and
        // finds the event only here.
        chosen_request = id;
        confirm_popup_open(POPUP_SEND_TROOPS, request_send_confirmed, 2);
        break;
    case REQUEST_ANSWER_SHORT:
        confirm_popup_open(POPUP_NOT_ENOUGH, nullptr, 0);
        break;
    // Every code not named above is taken as goods that can be sent.
    default:
        chosen_request = id;
        confirm_popup_open(POPUP_SEND_GOODS, request_send_confirmed, 2);
        break;
    }
    screen_redraw_request = 1;
}

void request_send_confirmed()
{
    // The callback checks the answer itself, so declining leaves the request unfulfilled and it
    // can be clicked again.
    if (confirm_result)
        scenario_request_fulfil(chosen_request);
}
