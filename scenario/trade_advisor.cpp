// The trade advisor's page: the goods the city knows of, with their stock and trade setting, or their
// prices; the detail page of one good; the food producers' monthly statistics.
#include "scenario/trade_advisor.h"

#include "core/calc.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/resource_types.h"
#include "records/trade_city.h"
#include "scenario/campaign_screens.h"
#include "scenario/goods_lists.h"
#include "scenario/trade.h"
#include "scenario/trade_permissions.h"
#include "scenario/trade_routes.h"
#include "screens/advisor_frame.h"
#include "screens/advisors.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/city_records.h"
#include "sim/farm.h"
#include "sim/gods.h"

#include <algorithm>

// Draws the trade advisor's goods list and the detail page of one good, and estimates the city's
// food supply. trade_advisor_draw refreshes the goods list and paints the frame, and
// trade_advisor_goods_list_draw then fills in the rows and the scrollbar. Both follow
// trade_price_view in the city record, which swaps the stock and setting columns for prices. The
// scroll position also lives in the city record, counted from 1. The month rollover stores the
// fish and game figures that food_supply_estimate later divides into an amount per producer.
int32_t trade_advisor_selected_good;

namespace
{

constexpr int32_t TEXT_GROUP = 54;
constexpr int32_t GOODS_NAME_GROUP = 23;
constexpr int32_t UNITS_GROUP = 8;
constexpr int32_t RESOURCE_ICON_GROUP = 398;
constexpr int32_t PANEL_WIDTH = 40;
constexpr int32_t PANEL_ROWS = 27;
constexpr int32_t ROW_FIRST_Y = 78;
constexpr int32_t ROW_HEIGHT = 22;
constexpr int32_t SCROLL_X_MIN = 592;
constexpr int32_t SCROLL_X_MAX = 620;
constexpr int32_t SCROLL_Y_MAX = 366;
constexpr int32_t LUXURY_NAME_FIRST = 34;  // text group 23: the name of luxury kind k is 34 + k
constexpr uint16_t SECOND_COLOUR = 0x7bef; // partners that trade the good but have no open route

// Amounts of these are counted in loads rather than units.
bool counted_in_loads(int32_t r)
{
    return r == RESOURCE_WEAPONS || r == RESOURCE_CHARIOTS || r == RESOURCE_STONE ||
           r == RESOURCE_SPECIAL_STONE || r == RESOURCE_GRANITE || r == RESOURCE_SANDSTONE;
}

// The stone kinds alone, without the weapons and chariots that counted_in_loads adds, because only
// blocks get a unit word after their number.
bool block_good(int32_t r)
{
    return r == RESOURCE_STONE || r == RESOURCE_SPECIAL_STONE || r == RESOURCE_GRANITE ||
           r == RESOURCE_SANDSTONE;
}

// The x and y passed in must already include the panel origin; the origin goes along separately as
// the last two arguments.
void text(int32_t n, int32_t x, int32_t y, int32_t font, uint16_t colour = 0)
{
    layout_text_draw(TEXT_GROUP, n, x, y, font, colour, advisor_panel_x, advisor_panel_y);
}

// The level (in loads) as an amount: blocks in loads with their unit word, weapons and chariots in loads,
// other goods in units.
void level_draw(int32_t r, int32_t level, int32_t x, int32_t y, int32_t font)
{
    if (block_good(r)) {
        text_draw_number(level, '@', " ", x, y, font, 0);
        text_draw_group(UNITS_GROUP, level == 1 ? 56 : 57, x + 30, y, font, 0);
    } else {
        // A level of 5 shows as 5 for weapons but as 5 * RESOURCE_LOAD for pottery, because levels
        // are stored in loads for every good.
        text_draw_number(counted_in_loads(r) ? level : level * RESOURCE_LOAD, '@', "", x, y, font, 0);
    }
}

// After the import words of luxury goods: the one kind the city can have, or "several kinds".
void luxury_kind_draw(int32_t x, int32_t y, int32_t font)
{
    int32_t flags[16];
    // Two or more kinds get the general words, exactly one is looked up by its non-zero flag, and
    // none draws nothing.
    const int32_t kinds = trade_luxury_kinds_count(flags);
    if (kinds >= 2) {
        text(45, x, y, font);
        return;
    }
    for (int32_t k = 0; kinds == 1 && k < 16; k++)
        if (flags[k]) {
            text_draw_group(GOODS_NAME_GROUP, LUXURY_NAME_FIRST + k, x, y, font, 0);
            return;
        }
}

// The city's own setting takes precedence. Only a good with no active setting falls through to
// what partners could trade, open routes first and closed ones last in the second colour.
void trade_column_draw(const CityRecord &c, int32_t r, int32_t x, int32_t y, int32_t font)
{
    switch (c.trade_state[r]) {
    case TRADE_STATE_IMPORT:
        text(5, x, y, font);
        if (r == RESOURCE_LUXURY_GOODS) {
            text_draw_number(c.trade_level[r] * RESOURCE_LOAD, '@', "", x + 100, y, font, 0);
            luxury_kind_draw(x + 150, y, font);
        } else {
            level_draw(r, c.trade_level[r], x + 100, y, font);
        }
        return;
    case TRADE_STATE_EXPORT:
        text(6, x, y, font);
        // Unlike level_draw, this writes a bare number for blocks too, with no unit word after it.
        text_draw_number(counted_in_loads(r) ? c.trade_level[r] : c.trade_level[r] * RESOURCE_LOAD, '@', "",
                         x + 100, y, font, 0);
        return;
    // The automatic settings compare the stock with trade_stock_targets and not with trade_level,
    // so no level is drawn for them.
    case TRADE_STATE_IMPORT_AUTO:
        text(37, x, y, font);
        if (r == RESOURCE_LUXURY_GOODS)
            luxury_kind_draw(x + 150, y, font);
        return;
    case TRADE_STATE_EXPORT_AUTO:
        text(38, x, y, font);
        return;
    default:
        break;
    }
    // A single partner on an open route is enough to hide the closed-route captions, even if other
    // partners trade the good the opposite way without a route.
    const bool open_seller = trade_partner_sells_open_route(r);
    const bool open_buyer = trade_partner_buys_open_route(r);
    if (open_seller || open_buyer) {
        text(open_seller && open_buyer ? 33 : open_seller ? 31 : 32, x, y, font);
        return;
    }
    const bool seller = trade_partner_sells(r);
    const bool buyer = trade_partner_buys(r);
    if (seller || buyer)
        text(seller && buyer ? 36 : seller ? 34 : 35, x, y, font, SECOND_COLOUR);
}

// Industries of r (straw counts as wheat's), and how many of them work.
int32_t industry_index(int32_t r)
{
    // Only the industry counts are redirected; the mothball flag, stock and trade setting of straw
    // are still read under straw itself.
    return r == RESOURCE_STRAW ? RESOURCE_WHEAT : r;
}

} // namespace

// Relates the rows scrolled past to the rows that do not fit. With 25 goods and first row 4, 3 of
// 10 hidden rows are passed, which gives 30.
int32_t trade_advisor_scroll_percent(int32_t first_row, int32_t count)
{
    if (first_row <= 1)
        return 0;
    // Besides pinning the last page to 100, this leaves only counts above the visible rows for the
    // division below, so its divisor stays positive.
    if (first_row - 1 + TRADE_ADVISOR_ROWS_SHOWN >= count)
        return 100;
    return calc_percentage(first_row - 1, count - TRADE_ADVISOR_ROWS_SHOWN);
}

// The inverse of trade_advisor_scroll_percent. With 25 goods, y = 206 is 128 pixels down the bar,
// or 50 percent; half of the 10 hidden rows is 5, so row 6 becomes the first.
int32_t trade_advisor_scroll_drag(int32_t first_row, int32_t count, int32_t x, int32_t y)
{
    if (count <= TRADE_ADVISOR_ROWS_SHOWN || x < SCROLL_X_MIN || x > SCROLL_X_MAX || y < ROW_FIRST_Y ||
        y > SCROLL_Y_MAX)
        return first_row;
    // The bar reaches 32 pixels beyond the thumb's travel, so a y from 334 to 366 counts as the
    // full span and selects the last page.
    const int32_t span = std::min(y - ROW_FIRST_Y, TRADE_ADVISOR_SCROLL_SPAN);
    return calc_percent_of(count - TRADE_ADVISOR_ROWS_SHOWN,
                           calc_percentage(span, TRADE_ADVISOR_SCROLL_SPAN)) +
           1;
}

// The page opens in steps driven by advisor_panel_stage. At stage 0 nothing is drawn, stages 1 to
// 4 draw a growing plain rectangle, and from stage 5 the full page appears. At stage 3, r is 2 and
// the rectangle is 36 by 23 blocks of 16 pixels, set in by 32 and 16.
void trade_advisor_draw()
{
    // Runs before the early returns, so the list is refreshed during the opening stages as well.
    goods_lists_update();
    const int32_t x = advisor_panel_x;
    const int32_t y = advisor_panel_y;
    const int32_t r = 5 - advisor_panel_stage;
    if (r >= 5)
        return;
    if (r >= 1) {
        draw_rect(x + 16 * r, y + 8 * r, 16 * (PANEL_WIDTH - 2 * r), 16 * (PANEL_ROWS - 2 * r), 0);
        return;
    }
    panel_draw(x, y, PANEL_WIDTH, PANEL_ROWS);
    image_draw(advisor_group_image(ADVISOR_PORTRAIT_GROUP, 4), x + 10, y + 10);
    text(0, x + 60, y + 12, font_id(FONT_GROUP_TITLE));
    const int32_t font = font_id(FONT_GROUP_SMALL);
    if (city_current().trade_price_view) {
        text(22, x + 175, y + 56, font);
        text(23, x + 275, y + 56, font);
    } else {
        text(1, x + 100, y + 56, font);
    }
}

void trade_advisor_goods_list_draw()
{
    CityRecord &c = city_current();
    const int32_t x = advisor_panel_x;
    const int32_t y = advisor_panel_y;
    // The list may have shrunk since the position was stored, so the corrected row is written back
    // to the city record. The last allowed start still fills the page: 20 goods allow rows 1 to 6,
    // and row 6 shows goods 6 to 20. Short lists stay at row 1.
    c.trade_advisor_first_row = std::clamp(c.trade_advisor_first_row, 1, std::max(1, goods_list_count - 14));
    trade_advisor_goods_rows = std::min(goods_list_count, TRADE_ADVISOR_ROWS_SHOWN);
    const int32_t font = font_id(FONT_GROUP_BODY);
    for (int32_t i = 0; i < trade_advisor_goods_rows; i++) {
        const int32_t index = c.trade_advisor_first_row - 1 + i;
        if (index >= goods_list_count)
            break;
        const int32_t r = goods_list[index];
        const int32_t ry = y + ROW_FIRST_Y + ROW_HEIGHT * i;
        inset_box_draw(x + 16, ry - 2, 36, 1);
        image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + r, x + 22, ry);
        // A switched-off industry changes only the font of the good's name; the figures in the row
        // keep the normal one.
        const bool off = c.industry_mothballed[r] != 0;
        text_draw_group(GOODS_NAME_GROUP, r, x + 50, ry + 3, off ? font_id(FONT_GROUP_BAD) : font, 0);
        if (c.trade_price_view) {
            text_draw_number(trade_prices[r].buy, '@', "", x + 180, ry + 3, font, 0);
            text_draw_number(trade_prices[r].sell, '@', "", x + 280, ry + 3, font, 0);
            // Weapons, chariots and blocks each have their own note beside the prices, and the
            // remaining goods share one.
            const int32_t note = r == RESOURCE_WEAPONS    ? 47
                                 : r == RESOURCE_CHARIOTS ? 48
                                 : block_good(r)          ? 49
                                                          : 50;
            text(note, x + 380, ry + 3, font);
            continue;
        }
        const int32_t stock = c.goods_stock[r];
        // The stock is kept in units, unlike the trade levels, so goods shown in loads are divided
        // here and a part load is dropped. Resource 31 is treated as loads for its stock only.
        const bool in_loads = counted_in_loads(r) || r == 31;
        text_draw_number(in_loads ? stock / RESOURCE_LOAD : stock, '@', "", x + 190, ry + 3, font, 0);
        if (c.goods_stockpiled[r])
            text(3, x + 260, ry + 3, font);
        trade_column_draw(c, r, x + 330, ry + 3, font);
    }
    // The footer sits below the space for all fifteen rows, so it does not move up when the list
    // is shorter.
    const int32_t below = y + ROW_FIRST_Y + ROW_HEIGHT * TRADE_ADVISOR_ROWS_SHOWN + 8;
    text(30, x + 60, below, font);
    text(c.trade_price_view ? 46 : 2, x + 380, below, font);
    trade_advisor_scrollbar_draw();
}

void trade_advisor_scrollbar_draw()
{
    if (goods_list_count <= TRADE_ADVISOR_ROWS_SHOWN - 1)
        return;
    const int32_t x = advisor_panel_x + SCROLL_X_MIN;
    const int32_t y = advisor_panel_y;
    const int32_t p = trade_advisor_scroll_percent(city_current().trade_advisor_first_row, goods_list_count);
    // The two blocks beyond the travel leave room for the 24 pixel thumb when it stands at the
    // very end.
    inset_box_draw(x, y + ROW_FIRST_Y, 2, TRADE_ADVISOR_SCROLL_SPAN / 16 + 2);
    // Multiplying before dividing keeps the precision: 30 percent puts the thumb 76 pixels below
    // the top of the bar.
    draw_rect(x + 4, y + ROW_FIRST_Y + TRADE_ADVISOR_SCROLL_SPAN * p / 100, 24, 24, 0);
}

void trade_good_detail_draw(int32_t)
{
    CityRecord &c = city_current();
    // Set before the range check, so the visit is recorded even when the selected good is not
    // valid and nothing is drawn.
    c.trade_detail_visited = 1;
    const int32_t r = trade_advisor_selected_good;
    // The selection indexes several arrays by resource below, so anything outside the goods range
    // has to stop here.
    if (r < RESOURCE_GOODS_FIRST || r > RESOURCE_GOODS_LAST)
        return;
    const int32_t x = advisor_panel_x + 16;
    const int32_t y = advisor_panel_y + 144;
    const int32_t font = font_id(FONT_GROUP_BODY);
    panel_draw(x, y, 38, 15);
    image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + r, x + 20, y + 20);
    text_draw_group(GOODS_NAME_GROUP, r, x + 50, y + 22, font_id(FONT_GROUP_TITLE), 0);

    // Production: the city's industries of the good, working or switched off.
    const int32_t ir = industry_index(r);
    const int32_t k = industry_count_by_resource[ir];
    const int32_t w = industry_working_by_resource[ir];
    const int32_t line = y + 60;
    // The order of these cases matters: a good the city cannot obtain comes before a plain lack of
    // industries, and a switched-off industry is reported before its working count is looked at.
    if (!trade_resource_obtainable(r)) {
        text(25, x + 20, line, font);
    } else if (k <= 0) {
        text(7, x + 20, line, font);
    } else if (c.industry_mothballed[r]) {
        text_draw_number(k, '@', " ", x + 20, line, font, 0);
        text(k == 1 ? 10 : 11, x + 60, line, font);
    } else if (w >= k) {
        text_draw_number(k, '@', " ", x + 20, line, font, 0);
        text(k == 1 ? 8 : 9, x + 60, line, font);
    } else {
        // Some but not all work, so the line is split: with 3 of 5 working it shows 3, then the 2
        // idle ones.
        text_draw_number(w, '@', " ", x + 20, line, font, 0);
        text(12, x + 60, line, font);
        text_draw_number(k - w, '@', " ", x + 200, line, font, 0);
        text(w == 1 ? 13 : 14, x + 240, line, font);
    }

    // Stock.
    const int32_t stock = c.goods_stock[r];
    if (block_good(r)) {
        const int32_t loads = stock / RESOURCE_LOAD;
        text_draw_number(loads, '@', " ", x + 20, line + 20, font, 0);
        text_draw_group(UNITS_GROUP, loads == 1 ? 56 : 57, x + 60, line + 20, font, 0);
        text(15, x + 120, line + 20, font);
    } else {
        const bool in_loads = r == RESOURCE_WEAPONS || r == RESOURCE_CHARIOTS || r == 31;
        text_draw_number(in_loads ? stock / RESOURCE_LOAD : stock, '@', " ", x + 20, line + 20, font, 0);
        text(15, x + 80, line + 20, font);
    }

    // The import and export buttons' captions, and the level of an active setting.
    const int16_t state = c.trade_state[r];
    const int32_t by = y + 110;
    // An active setting names itself. Otherwise the caption tells what is possible, in falling
    // order: a seller on an open route, a seller without one, or no seller.
    int32_t import_caption = 0;
    if (state == TRADE_STATE_IMPORT)
        import_caption = 19;
    else if (state == TRADE_STATE_IMPORT_AUTO)
        import_caption = 43;
    else
        import_caption = trade_partner_sells_open_route(r) ? 39 : trade_partner_sells(r) ? 34 : 41;
    // The same choice for exports, asking for buyers in place of sellers.
    int32_t export_caption = 0;
    if (state == TRADE_STATE_EXPORT)
        export_caption = 20;
    else if (state == TRADE_STATE_EXPORT_AUTO)
        export_caption = 44;
    else
        export_caption = trade_partner_buys_open_route(r) ? 40 : trade_partner_buys(r) ? 35 : 42;
    text(import_caption, x + 30, by, font);
    text(export_caption, x + 330, by, font);
    if (state == TRADE_STATE_IMPORT)
        level_draw(r, c.trade_level[r], x + 180, by, font);
    else if (state == TRADE_STATE_EXPORT)
        level_draw(r, c.trade_level[r], x + 480, by, font);

    // The industry and stockpile toggles.
    if (k > 0)
        text(c.industry_mothballed[r] ? 17 : 16, x + 30, by + 40, font);
    // The stockpile caption and its smaller second line switch together and must test the same
    // flag.
    text(c.goods_stockpiled[r] ? 26 : 28, x + 30, by + 70, font);
    text(c.goods_stockpiled[r] ? 27 : 29, x + 30, by + 90, font_id(FONT_GROUP_SMALL));
}

// Stores the number of producers working at the change of month beside the amount of the month
// just ended; food_supply_estimate divides one by the other. The amount has to be copied before it
// is cleared.
void food_producer_stats_month_rollover()
{
    CityRecord &c = city_current();
    static constexpr int32_t foods[2] = {RESOURCE_GAME, RESOURCE_FISH};
    for (int32_t i = 0; i < 2; i++) {
        c.food_producers_last_month[i] = industry_working_by_resource[foods[i]];
        c.food_amount_last_month[i] = c.food_amount_this_month[i];
        c.food_amount_this_month[i] = 0;
    }
}

void trade_income_month_rollover()
{
    food_producer_stats_month_rollover();
}

// Adds up farms, cattle ranches, imports and hunted food as whole numbers over one denominator, so
// no source loses its fraction separately. Nothing is stored; each call scans the buildings and
// trade cities anew.
int32_t food_supply_estimate()
{
    const CityRecord &c = city_current();
    int64_t floodplain = 0;
    int64_t other = 0;
    int64_t meat = 0;
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.owner != current_city_index)
            continue;
        // Floodplain and other farms are summed apart because they are weighted differently, at
        // 4.8 and 6.4 per point of growth.
        if (building_is_farm(id) && farm_is_food_farm(b.type)) {
            (building_is_floodplain_farm(id) ? floodplain : other) += farm_growth_increment(id, true);
        } else if (b.type == BUILD_MEAT_FARM && b.employees > 0 && b.production_progress > 0) {
            // A ranch needs some staff and progress to count, but then adds four times the model's
            // full workforce, however few employees it has.
            meat += 4 * building_model_get(BUILD_MEAT_FARM).laborers;
        }
    }
    // Food the city imports from a partner on an open route: a twelfth of the year's quota a month.
    int64_t quotas = 0;
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++) {
        const TradeCity &city = trade_cities[t];
        // A city contributes only while in use, with its route open and in one of these three
        // roles.
        if (!city.in_use || !city.route_open || !(city.role == 1 || city.role == 3 || city.role == 5))
            continue;
        for (int32_t r = RESOURCE_FOOD_FIRST; r <= RESOURCE_FOOD_LAST; r++) {
            const int16_t state = c.trade_state[r];
            // The whole quota is added, whatever has already been traded under it.
            if (city.sells[r] && (state == TRADE_STATE_IMPORT || state == TRADE_STATE_IMPORT_AUTO))
                quotas += trade_city_quota(t, r);
        }
    }
    // Fish and game at last month's amount per producer, times the producers working now: each a
    // fraction over last month's producer count (a count is of buildings: a saved one above their limit
    // is taken at the limit).
    int64_t hunted[2] = {0, 0};
    // Starting at 1 with nothing hunted lets a kind without producers last month add zero while
    // the common denominator stays non-zero.
    int64_t producers[2] = {1, 1};
    static constexpr int32_t foods[2] = {RESOURCE_GAME, RESOURCE_FISH};
    for (int32_t i = 0; i < 2; i++)
        if (c.food_producers_last_month[i] > 0) {
            producers[i] = std::min<int64_t>(c.food_producers_last_month[i], MAX_BUILDINGS);
            hunted[i] =
                static_cast<int64_t>(c.food_amount_last_month[i]) * industry_working_by_resource[foods[i]];
        }
    // The supply (48 f + 64 g) / 10 + 80 % of m + quotas x 100 / 12 + the two hunted fractions is summed
    // exactly over one denominator and rounded down once.
    const int64_t both = producers[0] * producers[1];
    // Take 10 floodplain, 5 other, 40 meat, quotas of 12, and 600 game from 3 producers with 4
    // working now. The numerator is 12720 * 3 + 60 * 2400 = 182160, the denominator 180, and the
    // supply 1012.
    const int64_t numerator = ((48 * floodplain + 64 * other) * 6 + 48 * meat + 500 * quotas) * both +
                              60 * (hunted[0] * producers[1] + hunted[1] * producers[0]);
    const int64_t denominator = 60 * both;
    int64_t supply = numerator / denominator;
    // Integer division rounds towards zero, so a negative result with a remainder needs one less
    // to be rounded down.
    if (numerator % denominator != 0 && numerator < 0)
        supply--;
    // A larger consumption factor lowers the result: a supply of 1012 at factor 110 gives 920. The
    // factor must not be zero.
    return calc_saturate_i32(100 * supply / god_food_consumption(current_city_index));
}

// The value is the scaled food supply, not a sum of money.
int32_t trade_income_estimate()
{
    return food_supply_estimate();
}
