// The transport and warship pages of the building information window: the ship's condition, the
// legion it carries, five order buttons with their texts, and the orders they give.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "buildinginfo/order_keys.h"
#include "core/calc.h"
#include "figure/figure_queries.h"
#include "figure/figure_ship.h"
#include "figure/military_orders.h"
#include "figure/player_ships.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/sprite_archive.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/route_pool.h"
#include "records/settings_record.h"
#include "shell/screen_dispatch.h"

namespace
{

constexpr int32_t SHIP_TEXTS = 184;
constexpr int32_t LEGION_TEXTS = 138;
constexpr int32_t FONT_TITLE = 651;
constexpr int32_t FONT_PLAIN = 646;
constexpr int32_t FONT_ORDER_TITLE = 648;
constexpr int32_t FONT_ORDER_TEXT = 647;
constexpr int32_t TRANSPORT_PICTURES = 37;
constexpr int32_t WARSHIP_PICTURES = 36;
constexpr int32_t REPAIR_PERCENT = 15;
constexpr int32_t BUTTONS = 5;

int32_t condition_percent(const Figure &f)
{
    return calc_percentage(f.damage_capacity, f.damage_capacity_max);
}

bool is_ship(int32_t id, int32_t type)
{
    return id > 0 && id < MAX_FIGURES && figure_array[id].type == type;
}

// In the repair trip (or in the yard) and too damaged for any order.
bool disabled(const Figure &f, uint8_t trip)
{
    const bool repairing = f.action_state == trip || f.action_state == SHIP_ACTION_AWAITING_REPAIR;
    return repairing && condition_percent(f) <= REPAIR_PERCENT;
}

bool repair_unusable(const Figure &f, uint8_t trip)
{
    return f.action_state == trip || f.action_state == SHIP_ACTION_AWAITING_REPAIR ||
           condition_percent(f) >= 100;
}

void redraw_to(int32_t screen)
{
    current_screen_id = screen;
    screen_redraw_request = 1;
}

void order_frames(int32_t pressed, const bool greyed[BUTTONS])
{
    const BuildingInfoContext &c = building_info;
    for (int32_t i = 0; i < BUTTONS; i++)
        info_frame(c.x + 19 + 85 * i, c.y + 139, 84, 84, !greyed[i] && i == pressed);
}

void order_box(int32_t group, int32_t title)
{
    const BuildingInfoContext &c = building_info;
    info_inset(c.x + 16, c.y + 230, c.width_tiles - 2, 5);
    info_text(group, title, c.x + 24, c.y + 236, FONT_ORDER_TITLE);
    info_text_wrapped(group, title + 1, c.x + 24, c.y + 252, (c.width_tiles - 4) * 16, FONT_ORDER_TEXT);
}

void carried_legion_lines(const Formation &l, int32_t legion_index)
{
    const BuildingInfoContext &c = building_info;
    info_text(SHIP_TEXTS,
              l.member_type == FIG_LEG_MISS  ? 31
              : l.member_type == FIG_LEG_AUX ? 33
                                             : 32,
              c.x + 100, c.y + 60, FONT_PLAIN);
    info_text(LEGION_TEXTS, legion_index, info_text_end_x(), c.y + 60, FONT_PLAIN);
    info_text(SHIP_TEXTS, 34, info_text_end_x(), c.y + 60, FONT_PLAIN);
    legion_status_rows(l, c.y + 76, 16);
}

GenericButton transport_buttons[BUTTONS] = {
    {19, 139, 103, 223, transport_order_button, button_none, 1, 0, 0},
    {104, 139, 188, 223, transport_order_button, button_none, 1, 1, 0},
    {189, 139, 273, 223, transport_order_button, button_none, 1, 2, 0},
    {274, 139, 358, 223, transport_order_button, button_none, 1, 3, 0},
    {359, 139, 443, 223, transport_return_home_button, button_none, 1, 4, 0},
};
GenericButton warship_buttons[BUTTONS] = {
    {19, 139, 103, 223, warship_order_button, button_none, 1, 0, 0},
    {104, 139, 188, 223, warship_order_button, button_none, 1, 1, 0},
    {189, 139, 273, 223, warship_order_button, button_none, 1, 2, 0},
    {274, 139, 358, 223, warship_order_button, button_none, 1, 3, 0},
    {359, 139, 443, 223, warship_return_home_button, button_none, 1, 4, 0},
};

int32_t handle_buttons(GenericButton *table)
{
    const BuildingInfoContext &c = building_info;
    hovered_button_index = generic_button_at(c.x, c.y, table, BUTTONS);
    hovered_button_index = layout_buttons_apply(c.x, c.y, table, BUTTONS, hovered_button_index);
    return generic_buttons_handle_mouse(c.x, c.y, table, BUTTONS);
}

} // namespace

int32_t ship_condition_text(int32_t ship_id)
{
    const int32_t p = condition_percent(*figure_get(ship_id));
    return p <= 15 ? 8 : p <= 30 ? 7 : p <= 50 ? 6 : p <= 70 ? 5 : p <= 90 ? 4 : 3;
}

int32_t transport_condition_text(int32_t p)
{
    return p <= 0 ? 8 : p <= 30 ? 7 : p <= 50 ? 6 : p <= 70 ? 5 : p <= 90 ? 4 : 3;
}

int32_t warship_status_text(int32_t ship_id)
{
    const uint8_t rowing = figure_get(ship_id)->fatigue_mode;
    return rowing == 0 ? 28 : rowing == 1 ? 29 : 30;
}

int32_t transport_pressed_button(int32_t ship_id, int32_t hovered)
{
    const Figure &f = *figure_get(ship_id);
    if (disabled(f, TRANSPORT_ACTION_TO_SHIPYARD))
        return -1;
    if (hovered >= 1 && hovered <= 3)
        return hovered - 1;
    if (hovered == 4 && !repair_unusable(f, TRANSPORT_ACTION_TO_SHIPYARD))
        return 3;
    if (hovered == 5 && !figure_is_home_ship(ship_id))
        return 4;
    switch (f.action_state) {
    case TRANSPORT_ACTION_HOLD:
        return 0;
    case TRANSPORT_ACTION_IN_PORT:
        return 1;
    case TRANSPORT_ACTION_PICK_UP:
    case TRANSPORT_ACTION_LAND:
        return 2;
    case TRANSPORT_ACTION_TO_SHIPYARD:
        return 3;
    default:
        return 4;
    }
}

int32_t warship_pressed_button(int32_t ship_id, int32_t hovered)
{
    const Figure &f = *figure_get(ship_id);
    if (disabled(f, WARSHIP_ACTION_TO_SHIPYARD))
        return -1;
    if (hovered >= 1 && hovered <= 3)
        return hovered - 1;
    if (hovered == 4 && !repair_unusable(f, WARSHIP_ACTION_TO_SHIPYARD))
        return 3;
    if (hovered == 5 && !figure_is_home_ship(ship_id))
        return 4;
    switch (f.action_state) {
    case WARSHIP_ACTION_HOLDING:
        return 0;
    case WARSHIP_ACTION_GUARD:
        return 1;
    case WARSHIP_ACTION_SEEK:
        return 2;
    case WARSHIP_ACTION_TO_SHIPYARD:
        return 3;
    default:
        return 4;
    }
}

namespace
{

// The five order frames (pressed and greyed by the ship's state and the hover) and the box naming the
// hovered order, or the one under way.
void transport_page_draw_orders(int32_t id, bool carrying)
{
    const Figure &f = figure_array[id];
    const int32_t pressed = transport_pressed_button(id, hovered_button_index);
    bool greyed[BUTTONS] = {};
    if (pressed < 0) {
        for (bool &g : greyed)
            g = true;
    } else {
        greyed[3] = repair_unusable(f, TRANSPORT_ACTION_TO_SHIPYARD);
        greyed[4] = figure_is_home_ship(id);
    }
    order_frames(pressed < 0 ? 1 : pressed, greyed);
    static constexpr int32_t hovered_texts[BUTTONS] = {19, 21, 23, 15, 17};
    int32_t title;
    if (hovered_button_index >= 1 && hovered_button_index <= BUTTONS)
        title = hovered_button_index == 3 && carrying ? 25 : hovered_texts[hovered_button_index - 1];
    else
        title = f.action_state == TRANSPORT_ACTION_IN_PORT       ? 21
                : f.action_state == TRANSPORT_ACTION_TO_SHIPYARD ? 15
                : f.action_state == TRANSPORT_ACTION_PICK_UP     ? 23
                : f.action_state == TRANSPORT_ACTION_LAND        ? 25
                : f.action_state == TRANSPORT_ACTION_HOLD        ? 19
                                                                 : 17;
    order_box(SHIP_TEXTS, title);
}

void warship_page_draw_orders(int32_t id)
{
    const Figure &f = figure_array[id];
    const int32_t pressed = warship_pressed_button(id, hovered_button_index);
    bool greyed[BUTTONS] = {};
    if (pressed < 0) {
        for (bool &g : greyed)
            g = true;
    } else {
        greyed[3] = repair_unusable(f, WARSHIP_ACTION_TO_SHIPYARD);
        greyed[4] = figure_is_home_ship(id);
    }
    order_frames(pressed < 0 ? 1 : pressed, greyed);
    static constexpr int32_t hovered_texts[BUTTONS] = {9, 11, 13, 15, 17};
    int32_t title;
    if (hovered_button_index >= 1 && hovered_button_index <= BUTTONS)
        title = hovered_texts[hovered_button_index - 1];
    else
        title = f.action_state == WARSHIP_ACTION_SEEK          ? 13
                : f.action_state == WARSHIP_ACTION_TO_SHIPYARD ? 15
                : f.action_state == WARSHIP_ACTION_HOLDING     ? 9
                : f.action_state == WARSHIP_ACTION_GUARD       ? 11
                                                               : 17;
    order_box(SHIP_TEXTS, title);
}

} // namespace

void transport_page_draw()
{
    BuildingInfoContext &c = building_info;
    c.help_message = 367;
    info_panel();
    const int32_t id = c.transport_id;
    if (!is_ship(id, FIG_TRANSPORT))
        return;
    const Figure &f = figure_array[id];
    info_text_centered(SHIP_TEXTS, 0, c.x, c.y + 10, c.width_tiles * 16, FONT_TITLE);
    info_text(SHIP_TEXTS, 2, c.x + 100, c.y + 40, FONT_PLAIN);
    info_text(SHIP_TEXTS, transport_condition_text(condition_percent(f)), c.x + 300, c.y + 40, FONT_PLAIN);
    const bool carrying = f.troops_aboard != 0;
    if (carrying && f.carried_formation > 0) {
        const Formation &l = *formation_get(f.carried_formation);
        carried_legion_lines(l, l.index_in_kind);
    }
    const int32_t pictures[BUTTONS] = {0, carrying ? 3 : 1, 4, 5, figure_is_home_ship(id) ? 6 : 2};
    for (int32_t i = 0; i < BUTTONS; i++)
        image_draw(sprite_group_first_image(TRANSPORT_PICTURES) + pictures[i], c.x + 21 + 85 * i, c.y + 141);
    transport_page_draw_orders(id, carrying);
}

int32_t transport_page_handle_input()
{
    return handle_buttons(transport_buttons);
}

void warship_page_draw()
{
    BuildingInfoContext &c = building_info;
    c.help_message = 365;
    info_panel();
    const int32_t id = c.warship_id;
    if (!is_ship(id, FIG_WARSHIP))
        return;
    info_text_centered(SHIP_TEXTS, 1, c.x, c.y + 10, c.width_tiles * 16, FONT_TITLE);
    info_text(SHIP_TEXTS, 2, c.x + 100, c.y + 60, FONT_PLAIN);
    info_text(SHIP_TEXTS, ship_condition_text(id), c.x + 300, c.y + 60, FONT_PLAIN);
    info_text(SHIP_TEXTS, 27, c.x + 100, c.y + 80, FONT_PLAIN);
    info_text(SHIP_TEXTS, warship_status_text(id), c.x + 300, c.y + 80, FONT_PLAIN);
    for (int32_t i = 0; i < BUTTONS; i++) {
        const int32_t picture = i == 4 && figure_is_home_ship(id) ? 5 : i;
        image_draw(sprite_group_first_image(WARSHIP_PICTURES) + picture, c.x + 21 + 85 * i, c.y + 141);
    }
    warship_page_draw_orders(id);
}

int32_t warship_page_handle_input()
{
    return handle_buttons(warship_buttons);
}

void transport_order_button()
{
    const int32_t id = building_info.transport_id;
    const int32_t p = button_param1;
    transport_order_ship = id;
    if (!is_ship(id, FIG_TRANSPORT) || settings_record.paused || p > 3 || p < 0)
        return;
    Figure &f = figure_array[id];
    if (disabled(f, TRANSPORT_ACTION_TO_SHIPYARD) ||
        (p == 3 && repair_unusable(f, TRANSPORT_ACTION_TO_SHIPYARD)))
        return;
    switch (p) {
    case 0:
        f.action_state = TRANSPORT_ACTION_HOLD;
        transport_order_armed = 1;
        redraw_to(31);
        break;
    case 1:
        f.action_state = TRANSPORT_ACTION_IN_PORT;
        f.wait_ticks = 75;
        f.sub_state = SHIP_SUB_WAIT;
        transport_order_armed = 0;
        redraw_to(1);
        break;
    case 2:
        f.action_state = f.troops_aboard ? TRANSPORT_ACTION_LAND : TRANSPORT_ACTION_PICK_UP;
        transport_order_armed = 1;
        redraw_to(31);
        break;
    default:
        transport_order_armed = 0;
        ship_send_to_shipyard(id);
        redraw_to(31);
        break;
    }
}

void transport_return_home_button()
{
    const int32_t id = building_info.transport_id;
    transport_order_ship = id;
    if (!is_ship(id, FIG_TRANSPORT))
        return;
    Figure &f = figure_array[id];
    if (disabled(f, TRANSPORT_ACTION_TO_SHIPYARD))
        return;
    if (button_param1 == 4) {
        if (figure_is_home_ship(id))
            return;
        f.action_state = TRANSPORT_ACTION_SAILING;
        transport_order_armed = 0;
        const SearchResultTile kept = search_result_tile;
        const Building &home = building_get(f.home_building);
        if (map_open_water_next_to(home.x, home.y, home.size)) {
            f.destination_x = static_cast<int16_t>(search_result_tile.x);
            f.destination_y = static_cast<int16_t>(search_result_tile.y);
        }
        search_result_tile = kept;
        f.previous_tile_x = f.tile_x;
        f.previous_tile_y = f.tile_y;
        figure_route_free(id);
    }
    redraw_to(1);
}

void warship_order_button()
{
    const int32_t id = building_info.warship_id;
    const int32_t p = button_param1;
    if (settings_record.paused)
        return;
    warship_order_ship = id;
    if (!is_ship(id, FIG_WARSHIP))
        return;
    Figure &f = figure_array[id];
    if (disabled(f, WARSHIP_ACTION_TO_SHIPYARD) ||
        (p == 3 && repair_unusable(f, WARSHIP_ACTION_TO_SHIPYARD)) || f.order_target >= 0)
        return;
    switch (p) {
    case 0:
        f.action_state = WARSHIP_ACTION_HOLDING;
        warship_order_armed = 1;
        redraw_to(32);
        break;
    case 1:
        f.action_state = WARSHIP_ACTION_GUARD;
        f.sub_state = SHIP_SUB_GUARD;
        warship_order_armed = 1;
        redraw_to(32);
        break;
    case 2:
        f.action_state = WARSHIP_ACTION_SEEK;
        f.sub_state = SHIP_SUB_WAIT;
        warship_order_armed = 0;
        redraw_to(1);
        break;
    case 3:
        warship_order_armed = 0;
        ship_send_to_shipyard(id);
        redraw_to(32);
        break;
    default:
        break;
    }
}

void warship_return_home_button()
{
    const int32_t id = building_info.warship_id;
    if (!is_ship(id, FIG_WARSHIP) || settings_record.paused)
        return;
    Figure &f = figure_array[id];
    if (disabled(f, WARSHIP_ACTION_TO_SHIPYARD) || (button_param1 == 4 && figure_is_home_ship(id)))
        return;
    if (f.order_target >= 0)
        return;
    if (button_param1 == 4) {
        warship_order_armed = 0;
        figure_ship_go_home(id);
    }
    redraw_to(1);
}
