// Market, granary and storage yard pages, their orders pages and the controls that change the orders.

#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "core/calc.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/storage_record.h"
#include "scenario/goods_lists.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "sim/storage_yard.h"

#include <algorithm>

namespace
{

constexpr int32_t ORDERS_ROWS_MAX = 30;
constexpr int32_t LIMIT_STEP = 800;
constexpr int32_t LIMIT_MIN = 800;
constexpr int32_t LIMIT_MAX = 3200;
constexpr int32_t YARD_SPACES = 8;

// Row k covers (0, 20k) to (165, 20k + 20); parameter 1 is the 1-based row.
GenericButton orders_rows[ORDERS_ROWS_MAX];
GenericButton orders_button[1] = {{0, 0, 272, 20, orders_page_open, button_none, GENERIC_PRESS_EITHER, 0, 0}};
GenericButton granary_all_button[1] = {
    {0, 0, 304, 20, granary_refuse_all_foods, button_none, GENERIC_PRESS_EITHER, 0, 0}};
GenericButton storage_all_button[1] = {
    {0, 20, 304, 40, storage_refuse_all_goods, button_none, GENERIC_PRESS_EITHER, 2, 0}};
// Lower and raise of each row.
SpriteButton orders_limit_buttons[ORDERS_ROWS_MAX][2];
ImageButton orders_scroll_up[1] = {{24, 0, 16, 24, orders_list_scroll, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0}};
ImageButton orders_scroll_down[1] = {{0, 0, 18, 24, orders_list_scroll, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0}};

struct ControlsInit {
    ControlsInit()
    {
        for (int32_t k = 0; k < ORDERS_ROWS_MAX; k++) {
            orders_rows[k] = {0,
                              static_cast<int16_t>(20 * k),
                              165,
                              static_cast<int16_t>(20 * k + 20),
                              orders_row_toggle,
                              button_none,
                              GENERIC_PRESS_EITHER,
                              k + 1,
                              0};
            orders_limit_buttons[k][0] = {
                0, 0, 17, 17, SPRITE_MOMENTARY, ORDERS_LOWER_GROUP, 0, orders_limit_step, button_none, 1, 0,
                0, 0, 1,  k};
            orders_limit_buttons[k][1] = {
                17, 0, 17, 17, SPRITE_MOMENTARY, ORDERS_RAISE_GROUP, 0, orders_limit_step, button_none, 1, 0,
                0,  0, 0,  k};
        }
    }
} controls_init;

Building &shown()
{
    return building_get(building_info.building_id);
}

int32_t shown_kind()
{
    return orders_kind_of(shown().type);
}

StorageRecord &shown_orders()
{
    return *storage_record_get(shown().storage_record);
}

bool is_market_good(int32_t r)
{
    return resource_inventory_slot(r) >= 0;
}

// The k-th (0-based) market good of the goods list, 0 when there is none.
int32_t market_good(int32_t k)
{
    for (int32_t i = 0; i < goods_list_count && i < GOODS_LIST_MAX; i++)
        if (is_market_good(goods_list[i]) && k-- == 0)
            return goods_list[i];
    return 0;
}

int32_t market_good_count()
{
    int32_t n = 0;
    for (int32_t i = 0; i < goods_list_count && i < GOODS_LIST_MAX; i++)
        n += is_market_good(goods_list[i]);
    return n;
}

int32_t goods_count()
{
    return std::clamp(goods_list_count, 0, GOODS_LIST_MAX);
}

int32_t foods_count()
{
    return std::clamp(foods_list_count, 0, FOODS_LIST_MAX);
}

int32_t first_row()
{
    return orders_first_row_effective(storage_first_row(shown()), goods_count(), orders_visible_rows());
}

// The good of goods list entry i (0-based), 0 outside the list.
int32_t goods_entry(int32_t i)
{
    return i >= 0 && i < goods_count() ? goods_list[i] : 0;
}

int32_t foods_entry(int32_t i)
{
    return i >= 0 && i < foods_count() ? foods_list[i] : 0;
}

int32_t rows_v()
{
    return calc_div_round_up(4 * orders_page_row_count(), 3);
}

int32_t generic_step(int32_t x0, int32_t y0, GenericButton *table, int32_t count, int32_t &hover)
{
    hover = generic_button_at(x0, y0, table, count);
    hover = layout_buttons_apply(x0, y0, table, count, hover);
    return generic_buttons_handle_mouse(x0, y0, table, count);
}

bool shows_units_in_hundreds(int32_t r)
{
    return r == 10 || r == 24 || r == 25 || r == 26 || r == 28 || r == 30 || r == 31;
}

// A cart's walk: the action it waits to resume at a ferry, else its own.
int32_t cart_action(const Figure &f)
{
    return f.action_state == 6 || f.action_state == 7 ? f.saved_action : f.action_state;
}

const Figure *live_figure(int32_t id)
{
    if (id <= 0)
        return nullptr;
    const Figure *f = figure_get(id);
    return f && f->state == FIGURE_STATE_ALIVE ? f : nullptr;
}

void cart_lines(const Building &b, int32_t icon_y, int32_t text_y)
{
    const BuildingInfoContext &c = building_info;
    const Figure *f = live_figure(b.walker_id);
    if (!f)
        f = live_figure(b.agent_4);
    const int32_t width = 16 * (c.width_tiles - 6);
    if (f) {
        const int32_t a = cart_action(*f);
        int32_t n = 16;
        if (a == 11 || a == 14 || a == 17)
            n = 17;
        else if (a == 15 || a == 16 || (a >= 18 && a <= 21))
            n = 33;
        info_icon(f->resource, c.x + 32, icon_y);
        info_text_wrapped(99, n, c.x + 64, text_y, width, FONT_GROUP_BODY);
    } else if (b.workers > 0) {
        info_text_wrapped(99, 15, c.x + 32, text_y, width, FONT_GROUP_BODY);
    }
}

void mode_texts_draw(int32_t r, int32_t x, int32_t y, int32_t granary)
{
    const StorageRecord &s = shown_orders();
    const int32_t mode = s.mode[r];
    const int32_t limit = mode == STORAGE_ACCEPT ? s.accept_limit[r] : s.get_limit[r];
    int32_t texts[4];
    orders_mode_texts(mode, limit, granary, texts);
    const int32_t font =
        mode == STORAGE_REFUSE || mode == STORAGE_EMPTY ? FONT_GROUP_NEUTRAL : FONT_GROUP_GOOD;
    int32_t cx = x;
    for (int32_t i = 0; texts[i] != 0; i++) {
        info_text(99, texts[i], cx, y, font);
        cx = info_text_end_x();
    }
}

void limit_buttons_step(int32_t k, int32_t x0, int32_t y0)
{
    sprite_buttons_hover_index(x0, y0, orders_limit_buttons[k], 2, 10);
    sprite_buttons_handle_mouse(x0, y0, orders_limit_buttons[k], 2);
    sprite_buttons_draw(x0, y0, orders_limit_buttons[k], 2);
}

// Columns of a granary's or a storage yard's orders row, from the window's x.
struct RowColumns {
    int32_t icon;
    int32_t name;
    int32_t frame_width;
    int32_t mode;
};

// Row k of good r with its mode texts and, while the good has a limit, the limit buttons.
void limited_row_draw(int32_t k, int32_t r, RowColumns columns, int32_t granary)
{
    const int32_t x = building_info.x;
    const int32_t y = 83 + 20 * k;
    info_icon(r, x + columns.icon, y - 5);
    info_text(23, r, x + columns.name, y - 1, FONT_GROUP_GOOD);
    if (hovered_button_index_2 == k + 1)
        info_frame(x + 180, y - 5, columns.frame_width, 20, 1);
    mode_texts_draw(r, x + columns.mode, y, granary);
    const int32_t mode = shown_orders().mode[r];
    if (mode == STORAGE_ACCEPT || mode == STORAGE_GET)
        limit_buttons_step(k, x + 200, y - 3);
}

void granary_orders_rows_draw()
{
    const BuildingInfoContext &c = building_info;
    const int32_t v = rows_v();
    info_frame(c.x + 80, 16 * (v + 7) - 8, 304, 20, hovered_button_index == 1);
    info_text_centered(99, 7, c.x + 80, 16 * (v + 7) - 4, 304, FONT_GROUP_SMALL);
    for (int32_t k = 0; k < foods_count(); k++)
        limited_row_draw(k, foods_entry(k), {32, 72, 250, 250}, 1);
}

void storage_orders_rows_draw()
{
    const BuildingInfoContext &c = building_info;
    const int32_t v = rows_v();
    const int32_t n = goods_count();
    const int32_t visible = orders_visible_rows();
    info_frame(c.x + 80, 16 * (v + 7), 304, 20, hovered_button_index == 1);
    info_text_centered(99, 7, c.x + 80, 16 * (v + 7) + 4, 304, FONT_GROUP_SMALL);
    const int32_t first = first_row();
    if (n > visible) {
        sprite_buttons_redraw_all = 1;
        image_buttons_hover_index(c.x + 414, 16 * (v + 7) - 78, orders_scroll_down, 1, 10);
        image_buttons_handle_mouse(c.x + 414, 16 * (v + 7) - 78, orders_scroll_down, 1);
        image_buttons_draw(c.x + 414, 16 * (v + 7) - 72, orders_scroll_down, 1);
        image_buttons_handle_mouse(c.x + 390, 82, orders_scroll_up, 1);
        image_buttons_draw(c.x + 390, 82, orders_scroll_up, 1);
        info_inset(c.x + 411, 106, 2, v + 7 == 27 ? 16 : 24);
    }
    for (int32_t k = 0; k < visible && first + k <= n; k++)
        limited_row_draw(k, goods_entry(first - 1 + k), {25, 60, 230, 240}, 0);
}

void market_orders_rows_draw()
{
    const BuildingInfoContext &c = building_info;
    for (int32_t k = 0; k < market_good_count(); k++) {
        const int32_t y = 78 + 20 * k;
        const int32_t r = market_good(k);
        info_icon(r, c.x + 32, y);
        info_icon(r, c.x + 408, y);
        info_text(23, r, c.x + 72, y + 4, FONT_GROUP_GOOD);
        if (hovered_button_index_2 == k + 1)
            info_frame(c.x + 180, y, 210, 20, 1);
        const int32_t mode = shown_orders().mode[r];
        if (mode == STORAGE_ACCEPT)
            info_text(97, 8, c.x + 260, y + 5, FONT_GROUP_GOOD);
        else if (mode == STORAGE_REFUSE)
            info_text(97, 9, c.x + 240, y + 5, FONT_GROUP_NEUTRAL);
    }
}

void orders_scroll_thumb_draw()
{
    const int32_t n = goods_count();
    const int32_t visible = orders_visible_rows();
    if (n <= visible)
        return;
    const int32_t f = storage_first_row(shown());
    const int32_t h = (calc_div_round_up(4 * visible, 3) - 6) * 16;
    const int32_t p = f < 2 ? 0 : f + visible > n ? 100 : calc_percentage(f - 1, n - visible);
    image_draw(sprite_group_first_image(283) + 39, building_info.x + 414, 106 + calc_percent_of(h, p));
}

int32_t normal_page_help(int32_t kind)
{
    return kind == ORDERS_MARKET ? 2 : kind == ORDERS_GRANARY ? 3 : 4;
}

} // namespace

int32_t &storage_first_row(Building &b)
{
    return b.orders[0];
}

int32_t orders_kind_of(int32_t type)
{
    switch (type) {
    case 70:
    case 190:
        return ORDERS_MARKET;
    case 71:
    case 191:
        return ORDERS_GRANARY;
    case 72:
    case 193:
        return ORDERS_STORAGE;
    default:
        return ORDERS_NONE;
    }
}

int32_t orders_visible_rows()
{
    switch (settings_record.resolution_mode) {
    case 1:
        return 15;
    case 2:
        return 21;
    case 3:
        return 24;
    default:
        return 10;
    }
}

int32_t orders_page_row_count()
{
    switch (shown_kind()) {
    case ORDERS_MARKET:
        return market_good_count();
    case ORDERS_GRANARY:
        return foods_count();
    case ORDERS_STORAGE:
        return std::min(orders_visible_rows(), goods_count());
    default:
        return 0;
    }
}

int32_t orders_first_row_effective(int32_t first, int32_t goods, int32_t visible)
{
    // A row below the goods count stands as saved, even when the page then shows fewer rows than it could.
    // A row at or past the count is pulled back so that the last goods fill the page (none fall below
    // it); a row below 1 can only come from a damaged file and starts the list.
    if (first < 1)
        return 1;
    if (first < goods)
        return first;
    return std::max(1, goods - visible + 1);
}

int32_t orders_mode_next(int32_t mode, int32_t kind)
{
    switch (mode) {
    case STORAGE_ACCEPT:
        return kind == ORDERS_MARKET ? STORAGE_REFUSE : STORAGE_GET;
    case STORAGE_GET:
        return STORAGE_EMPTY;
    case STORAGE_EMPTY:
        return STORAGE_REFUSE;
    default:
        return STORAGE_ACCEPT;
    }
}

int32_t orders_limit_step_value(int32_t limit, int32_t lower)
{
    return lower ? std::max(LIMIT_MIN, limit - LIMIT_STEP) : std::min(LIMIT_MAX, limit + LIMIT_STEP);
}

void orders_mode_texts(int32_t mode, int32_t limit, int32_t granary, int32_t out[4])
{
    out[0] = out[1] = out[2] = out[3] = 0;
    auto fraction = [&](int32_t l) {
        return l <= 800 ? 25 : l <= 1600 ? 26 : l <= 2400 ? 27 : mode == STORAGE_ACCEPT ? 28 : 31;
    };
    const int32_t of_room = granary ? 30 : 29;
    switch (mode) {
    case STORAGE_ACCEPT:
        out[0] = limit <= 2400 ? 32 : 18;
        out[1] = fraction(limit);
        out[2] = limit <= 2400 ? of_room : 0;
        break;
    case STORAGE_REFUSE:
        out[0] = 8;
        break;
    case STORAGE_GET:
        out[0] = 19;
        out[1] = fraction(limit);
        out[2] = limit <= 2400 ? of_room : 0;
        break;
    case STORAGE_EMPTY:
        out[0] = granary ? 20 : 21;
        break;
    default:
        break;
    }
}

int32_t orders_page_buttons_y()
{
    const int32_t rows = orders_page_row_count();
    return rows > 0 ? 16 * (calc_div_round_up(4 * rows, 3) + 7) - 8 : 432;
}

void market_page_draw()
{
    const BuildingInfoContext &c = building_info;
    const Building &b = shown();
    building_info_page_begin(2);
    info_title(97, 0, 10);
    const int32_t width = 16 * (c.width_tiles - 4);
    if (!c.road_access) {
        info_text_wrapped(69, 25, c.x + 32, c.y + 56, width, FONT_GROUP_SMALL);
    } else if (b.workers <= 0) {
        info_text_wrapped(97, 2, c.x + 32, c.y + 56, width, FONT_GROUP_SMALL);
    } else {
        int32_t foods = 0;
        for (int32_t slot = 0; slot < 8; slot++)
            foods += b.market.stock[slot];
        if (foods_count() == 0 || foods == 0)
            info_text_wrapped(97, 4, c.x + 32, c.y + 45, width, FONT_GROUP_SMALL);
        for (int32_t i = 0; i < std::min(foods_count(), INFO_PAGE_FOODS); i++) {
            const int32_t r = foods_entry(i);
            info_icon(r, c.x + 32 + 110 * i, c.y + 84);
            info_number(b.market.stock[resource_inventory_slot(r)], '@', " ", c.x + 64 + 110 * i, c.y + 84,
                        FONT_GROUP_SMALL);
        }
        static const int32_t goods[4] = {13, 19, 17, 15};
        for (int32_t i = 0; i < 4; i++) {
            info_icon(goods[i], c.x + 32 + 110 * i, c.y + 104);
            info_number(b.market.stock[resource_inventory_slot(goods[i])], '@', " ", c.x + 64 + 110 * i,
                        c.y + 110, FONT_GROUP_SMALL);
        }
    }
    info_inset(c.x + 16, c.y + 128, c.width_tiles - 2, 5);
    employment_line_draw(c.y + 142);
    const Figure *buyer = live_figure(b.walker_id);
    if (buyer) {
        const bool buying = buyer->action_state == 2;
        info_icon(buyer->resource, c.x + 32, c.y + (buying ? 190 : 184));
        info_text_wrapped(97, buying ? 12 : 11, c.x + 64, c.y + 184, 16 * (c.width_tiles - 6),
                          FONT_GROUP_BODY);
    } else if (b.workers > 0) {
        info_text_wrapped(97, 10, c.x + 32, c.y + 184, 16 * (c.width_tiles - 6), FONT_GROUP_BODY);
    }
}

void granary_page_draw()
{
    const BuildingInfoContext &c = building_info;
    const Building &b = shown();
    building_info_page_begin(3);
    info_title(98, 0, 10);
    if (!c.road_access) {
        info_text(69, 25, c.x + 32, c.y + 40, FONT_GROUP_SMALL);
    } else if (scenario_record.granary_flag) {
        info_text(98, 4, c.x + 32, c.y + 40, FONT_GROUP_SMALL);
    } else {
        int32_t total = 0;
        for (int32_t r = 1; r <= 8; r++)
            total += b.granary.stock[r];
        info_text(98, 2, c.x + 34, c.y + 40, FONT_GROUP_SMALL);
        info_number_and_group(8, 16, total, info_text_end_x(), c.y + 40, FONT_GROUP_SMALL);
        info_text(98, 3, c.x + 220, c.y + 40, FONT_GROUP_SMALL);
        info_number_and_group(8, 16, b.granary.stock[0], info_text_end_x(), c.y + 40, FONT_GROUP_SMALL);
        for (int32_t i = 0; i < std::min(foods_count(), INFO_PAGE_FOODS); i++) {
            const int32_t r = foods_entry(i);
            const int32_t col = c.x + (i < 2 ? 34 : 240);
            const int32_t row = c.y + (i % 2 == 0 ? 68 : 92);
            info_icon(r, col, row);
            info_number(b.granary.stock[r], '@', " ", col + 34, row + 7, FONT_GROUP_SMALL);
            info_text(23, r, info_text_end_x(), row + 7, FONT_GROUP_SMALL);
        }
    }
    info_inset(c.x + 16, c.y + 163, c.width_tiles - 2, 5);
    employment_line_draw(c.y + 163);
    cart_lines(b, c.y + 200, c.y + 200);
}

void storage_page_draw()
{
    const BuildingInfoContext &c = building_info;
    const Building &b = shown();
    building_info_page_begin(4);
    info_title(99, 0, 10);
    int32_t totals[RESOURCE_COUNT] = {};
    int32_t used = 0;
    int32_t space = b.next_part;
    for (int32_t i = 0; i < YARD_SPACES && space > 0; i++) {
        const Building &s = building_get(space);
        if (s.goods > 0 && s.sub_type > 0 && s.sub_type < RESOURCE_COUNT) {
            totals[s.sub_type] += s.goods;
            used++;
        }
        space = s.next_part;
    }
    int32_t stored = 0;
    for (int32_t r = 1; r < RESOURCE_COUNT; r++)
        stored += totals[r] != 0;
    const int32_t width = 16 * (c.width_tiles - 4);
    if (!c.road_access) {
        info_text_wrapped(69, 25, c.x + 32, c.y + 56, width, FONT_GROUP_SMALL);
    } else if (stored == 0) {
        info_text_wrapped(99, 22, c.x + 32, c.y + 56, width, FONT_GROUP_SMALL);
    } else {
        int32_t k = 0;
        for (int32_t r = 1; r <= 31 && r < RESOURCE_COUNT; r++) {
            if (totals[r] == 0)
                continue;
            const int32_t a = storage_yard_amount(building_info.building_id, r);
            const int32_t shown_amount = shows_units_in_hundreds(r) ? a / 100 : a;
            const int32_t ix = c.x + (k <= 3 ? 10 : 220);
            const int32_t iy = c.y + 45 + 30 * (k <= 3 ? k : k - 4);
            info_icon(r, ix, iy);
            const int32_t font = a % 400 == 0 && used == YARD_SPACES ? FONT_GROUP_NEUTRAL : FONT_GROUP_SMALL;
            info_number(shown_amount, '@', " ", ix + 24, iy + 7, font);
            const int32_t tx = info_text_end_x();
            if ((r >= 24 && r <= 26) || r == 30) {
                info_text(99, shown_amount == 1 ? 23 : 24, tx, iy + 7, FONT_GROUP_SMALL);
                info_text(23, r, tx, iy + 22, FONT_GROUP_SMALL);
            } else if (r == 10 || r == 28) {
                info_text(23, shown_amount == 1 ? r : r + 49, tx, iy + 7, FONT_GROUP_SMALL);
            } else {
                info_text(23, r, tx, iy + 7, FONT_GROUP_SMALL);
            }
            k++;
        }
    }
    info_inset(c.x + 16, c.y + 183, c.width_tiles - 2, 5);
    employment_line_draw(c.y + 188);
    cart_lines(b, c.y + 228, c.y + 231);
    if (c.storage_fullness == 1 || c.storage_fullness == 2)
        info_text_wrapped(99, c.storage_fullness == 1 ? 13 : 14, c.x + 32, c.y + 16 * c.height_tiles - 85,
                          width, FONT_GROUP_SMALL);
}

void orders_page_draw()
{
    const BuildingInfoContext &c = building_info;
    const int32_t kind = shown_kind();
    building_info.help_message = normal_page_help(kind);
    building_info.sound_pending = 0;
    const int32_t v = rows_v();
    panel_draw(c.x, 32, BUILDING_INFO_WIDTH_TILES, v + 7);
    static const int32_t titles[4][2] = {{0, 0}, {97, 7}, {98, 6}, {99, 3}};
    info_text_centered(titles[kind][0], titles[kind][1], c.x, 42, 16 * BUILDING_INFO_WIDTH_TILES,
                       FONT_GROUP_LINK);
    info_inset(c.x + 16, 74, 27, v);
}

void orders_page_foreground()
{
    switch (shown_kind()) {
    case ORDERS_MARKET:
        market_orders_rows_draw();
        break;
    case ORDERS_GRANARY:
        granary_orders_rows_draw();
        break;
    case ORDERS_STORAGE:
        storage_orders_rows_draw();
        break;
    default:
        return;
    }
    screen_redraw_request = 1;
    if (shown_kind() == ORDERS_STORAGE)
        orders_scroll_thumb_draw();
}

void orders_button_draw()
{
    const BuildingInfoContext &c = building_info;
    const int32_t kind = shown_kind();
    const int32_t y = c.y + 16 * c.height_tiles;
    info_frame(c.x + 100, y - 34, 16 * (c.width_tiles - 12), 20, hovered_button_index == 1);
    static const int32_t texts[4][2] = {{0, 0}, {97, 6}, {98, 5}, {99, 2}};
    info_text_centered(texts[kind][0], texts[kind][1], c.x + 80, y - 30, 16 * (c.width_tiles - 10),
                       FONT_GROUP_SMALL);
}

bool orders_normal_input()
{
    const BuildingInfoContext &c = building_info;
    return generic_step(c.x + 100, c.y + 16 * c.height_tiles - 34, orders_button, 1, hovered_button_index) !=
           0;
}

bool orders_rows_input()
{
    return generic_step(building_info.x + 250, 78, orders_rows, orders_page_row_count(),
                        hovered_button_index_2) != 0;
}

bool orders_page_extra_input()
{
    const int32_t v = rows_v();
    switch (shown_kind()) {
    case ORDERS_GRANARY:
        return generic_step(building_info.x + 80, 16 * (v + 7) - 16, granary_all_button, 1,
                            hovered_button_index) != 0;
    case ORDERS_STORAGE:
        if (orders_scrollbar_click())
            return true;
        return generic_step(building_info.x + 80, 16 * (v + 7) - 24, storage_all_button, 1,
                            hovered_button_index) != 0;
    default:
        // The market's orders page draws no all button, so it offers none.
        return false;
    }
}

void orders_page_open()
{
    building_info.orders_page = 1;
    screen_redraw_request = 1;
}

void orders_row_toggle()
{
    const int32_t kind = shown_kind();
    const int32_t p = button_param1;
    int32_t r = 0;
    if (kind == ORDERS_MARKET)
        r = market_good(p - 1);
    else if (kind == ORDERS_GRANARY)
        r = foods_entry(p - 1);
    else if (kind == ORDERS_STORAGE)
        r = goods_entry(first_row() + p - 2);
    if (r > 0 && r < STORAGE_RESOURCE_SLOTS) {
        StorageRecord &s = shown_orders();
        s.mode[r] = static_cast<uint8_t>(orders_mode_next(s.mode[r], kind));
    }
    screen_redraw_request = 1;
}

void orders_limit_step()
{
    const int32_t k = button_param2;
    const int32_t r = shown_kind() == ORDERS_STORAGE ? goods_entry(first_row() + k - 1) : foods_entry(k);
    if (r > 0 && r < STORAGE_RESOURCE_SLOTS) {
        StorageRecord &s = shown_orders();
        int16_t &limit = s.mode[r] == STORAGE_ACCEPT ? s.accept_limit[r] : s.get_limit[r];
        limit = static_cast<int16_t>(orders_limit_step_value(limit, button_param1));
    }
    screen_redraw_request = 1;
}

void granary_refuse_all_foods()
{
    StorageRecord &s = shown_orders();
    for (int32_t i = 0; i < foods_count(); i++)
        s.mode[foods_entry(i)] = STORAGE_REFUSE;
    screen_redraw_request = 1;
}

void storage_refuse_all_goods()
{
    StorageRecord &s = shown_orders();
    for (int32_t i = 0; i < goods_count(); i++)
        if (goods_entry(i) < STORAGE_RESOURCE_SLOTS)
            s.mode[goods_entry(i)] = STORAGE_REFUSE;
    screen_redraw_request = 1;
}

bool orders_list_shown()
{
    return building_info.orders_page && shown_kind() == ORDERS_STORAGE;
}

void orders_list_scroll()
{
    int32_t &f = storage_first_row(shown());
    const int32_t n = goods_count();
    const int32_t visible = orders_visible_rows();
    if (button_param1 == 0) {
        f = std::max(1, f - 1);
    } else {
        f++;
        if (f + visible - 1 > n)
            f = std::max(1, n - visible + 1);
    }
    screen_redraw_request = 1;
}

bool orders_scrollbar_click()
{
    const int32_t n = goods_count();
    const int32_t visible = orders_visible_rows();
    if (n <= visible || !mouse_state.left_held)
        return false;
    const int32_t h = (calc_div_round_up(4 * visible, 3) - 6) * 16;
    const int32_t x = building_info.x;
    if (mouse_state.x < x + 414 || mouse_state.x > x + 446 || mouse_state.y < 106 || mouse_state.y > h + 122)
        return false;
    const int32_t pos = std::min(mouse_state.y - 106, h);
    storage_first_row(shown()) = calc_percent_of(n - visible, calc_percentage(pos, h)) + 1;
    screen_redraw_request = 1;
    return true;
}
