// The empire map (screen 20): the map picture with its cities and open routes, the chosen city's panel,
// and opening a trade route to a partner.
#include "screens/empire_map.h"

#include "app/display_state.h"
#include "app/screen_dispatch.h"
#include "app/screen_shell.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "records/trade_route.h"
#include "scenario/empire_objects.h"
#include "scenario/mission_start.h"
#include "scenario/trade_routes.h"
#include "screens/advisor_frame.h"
#include "screens/empire_editor.h"
#include "screens/empire_screens.h"
#include "screens/message_dialog.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"

#include <algorithm>
#include <cstdlib>

int32_t empire_selected_object;
int32_t empire_selected_trade_city;
int32_t empire_hovered_marker = -1;
int32_t empire_anim_counter;

namespace
{

constexpr int32_t MAP_LEFT = 16;
constexpr int32_t MAP_TOP = 16;
constexpr int32_t PANEL_BAND = 130; // the panel below the map
constexpr int32_t GROW = 8;         // an object is hit within this many pixels around its picture
constexpr int32_t MAP_PICTURE_GROUP = 588;
constexpr int32_t ROUTE_DOT_GROUP = 418;
constexpr int32_t RESOURCE_ICON_GROUP = 398;
constexpr int32_t TEXT_GROUP = 47;
constexpr int32_t UNIT_GROUP = 8;
constexpr int32_t FUNDS_FLOOR = -5000; // at or below this no route can be opened
constexpr int32_t POPUP_NO_FUNDS = 119;
constexpr int32_t POPUP_OPEN_SEA = 2;
constexpr int32_t POPUP_OPEN_LAND = 4;
constexpr int32_t ROUTE_OPENED_SCREEN = 38;
constexpr int32_t WARNING_NOT_AVAILABLE = 13;
constexpr int32_t EDITOR_SCREEN = 21;
constexpr uint16_t NAME_COLOUR = 0x81C4;
constexpr uint16_t LABEL_COLOUR = 0xAB0A; // a label's light face over its dark shadow
constexpr uint16_t NUMBER_COLOUR = 0xFFFF;
constexpr uint16_t CORNER_COLOUR = 0xFFE0;
constexpr uint16_t RED = 0xF800;
constexpr int32_t LABEL_GROUP = 196;
constexpr int32_t LABEL_WIDTH = 90;

bool trading_role(uint8_t role)
{
    return role == EMPIRE_ROLE_UNIQUE_TRADING || role == EMPIRE_ROLE_TRADING ||
           role == EMPIRE_ROLE_TRADING_PICTURE;
}

int32_t map_bottom()
{
    return display_state.height - PANEL_BAND;
}

int32_t name_group()
{
    return settings_record.city_name_style ? 21 : 195;
}

// The partner chosen on the map, or nullptr when none (or its route can not be opened from here).
TradeCity *selected_partner()
{
    if (empire_selected_object <= 0)
        return nullptr;
    TradeCity *t = trade_city_get(empire_selected_trade_city);
    if (!t || !t->in_use || !trading_role(t->role))
        return nullptr;
    return t;
}

void resource_icons_draw(const uint8_t *flags, int32_t x, int32_t y)
{
    for (int32_t r = 1; r <= 30; r++)
        if (flags[r]) {
            image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + r, x, y);
            x += 20;
        }
}

void route_path_draw(int32_t route, int32_t ox, int32_t oy)
{
    int32_t count = 0;
    const TradePathPoint *points = trade_route_path_points(route, &count);
    for (int32_t p = 0; points && p < count; p++)
        image_draw(sprite_group_first_image(ROUTE_DOT_GROUP) + 1, ox + points[p].x, oy + points[p].y);
}

void open_routes_draw(int32_t ox, int32_t oy)
{
    for (int32_t t = 1; t < MAX_TRADE_CITIES; t++) {
        const TradeCity &city = trade_cities[t];
        if (city.in_use && city.route_open)
            route_path_draw(city.route_id, ox, oy);
    }
}

// The editor shows every route in use; the edited one also shows its corner points and a marker that
// runs along its path once per turn of the animation counter.
void editor_routes_draw(int32_t ox, int32_t oy)
{
    for (int32_t r = 1; r < MAX_TRADE_ROUTES; r++)
        if (trade_routes[r].in_use)
            route_path_draw(r, ox, oy);
    if (empire_editor_mode != EMPIRE_EDIT_NEW_ROUTE && empire_editor_mode != EMPIRE_EDIT_ROUTES)
        return;
    const TradeRoute *route = trade_route_get(empire_editor_route);
    if (!route)
        return;
    for (int32_t k = 0; k < route->waypoint_count && k < TRADE_ROUTE_MAX_WAYPOINTS; k++) {
        const int32_t x = ox + route->waypoints[k].x;
        const int32_t y = oy + route->waypoints[k].y;
        draw_rect(x - 3, y - 3, 7, 7, k == empire_editor_route_point ? RED : CORNER_COLOUR);
    }
    int32_t count = 0;
    const TradePathPoint *points = trade_route_path_points(empire_editor_route, &count);
    if (points && count > 0) {
        const TradePathPoint &p = points[empire_anim_counter * (count - 1) / 100];
        fill_rect(ox + p.x - 2, oy + p.y - 2, 5, 5, RED);
    }
}

void shadowed_number(int32_t value, int32_t x, int32_t y, uint16_t colour)
{
    const int32_t font = font_id(FONT_GROUP_SMALL);
    text_draw_number(value, '@', "", x + 1, y + 1, font, 0);
    text_draw_number(value, '@', "", x, y, font, colour);
}

// A city's name beside its picture, on the side its label mode names.
void city_name_draw(const EmpireObject &o, int32_t x, int32_t y)
{
    const int32_t font = font_id(FONT_GROUP_SMALL);
    const int32_t w = text_width_group(name_group(), o.subkind, font);
    switch (o.attribute) {
    case 0:
        text_draw_group(name_group(), o.subkind, x - w - 4, y + o.height / 2 - 5, font, NAME_COLOUR);
        break;
    case 1:
        text_draw_group(name_group(), o.subkind, x + (o.width - w) / 2, y - 14, font, NAME_COLOUR);
        break;
    case 3:
        text_draw_group(name_group(), o.subkind, x + (o.width - w) / 2, y + o.height + 3, font, NAME_COLOUR);
        break;
    default:
        text_draw_group(name_group(), o.subkind, x + o.width + 4, y + o.height / 2 - 5, font, NAME_COLOUR);
        break;
    }
}

void object_draw(const EmpireObject &o, int32_t x, int32_t y)
{
    if (o.kind == EMPIRE_OBJECT_BOX) {
        const int32_t font = font_id(FONT_GROUP_SMALL);
        text_draw_group_centered(LABEL_GROUP, o.subkind, x, y + 5, LABEL_WIDTH, font, 0);
        text_draw_group_centered(LABEL_GROUP, o.subkind, x - 1, y + 4, LABEL_WIDTH, font, LABEL_COLOUR);
        return;
    }
    if (o.kind == EMPIRE_OBJECT_NUMBERS) {
        if (!editor_mode)
            return;
        shadowed_number(o.editor_value_1, x, y - 12, NUMBER_COLOUR);
        shadowed_number(o.editor_value_2, x + 30, y - 12, RED);
    }
    if (o.image)
        image_draw(o.image, x, y);
    if (o.kind == EMPIRE_OBJECT_CITY && o.image)
        city_name_draw(o, x, y);
}

} // namespace

bool empire_map_mouse_in_map()
{
    const int32_t x = screen_mouse_x();
    const int32_t y = screen_mouse_y();
    return x >= MAP_LEFT && x < display_state.width - MAP_LEFT && y >= MAP_TOP && y < map_bottom();
}

int32_t empire_map_mouse_map_x()
{
    return screen_mouse_x() - MAP_LEFT + empire_map_scroll_x;
}

int32_t empire_map_mouse_map_y()
{
    return screen_mouse_y() - MAP_TOP + empire_map_scroll_y;
}

int32_t empire_map_object_at(int32_t map_x, int32_t map_y, int32_t limit)
{
    int32_t best = 0;
    int32_t best_distance = limit;
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++) {
        const EmpireObject &o = empire_objects[i];
        if (!o.in_use)
            continue;
        if (map_x < o.x - GROW || map_x >= o.x + o.width + GROW || map_y < o.y - GROW ||
            map_y >= o.y + o.height + GROW)
            continue;
        const int32_t d =
            std::max(std::abs(map_x - (o.x + o.width / 2)), std::abs(map_y - (o.y + o.height / 2)));
        if (d < best_distance) {
            best_distance = d;
            best = i + 1;
        }
    }
    return best;
}

void empire_map_object_at_cursor()
{
    const int32_t object = empire_map_object_at(empire_map_mouse_map_x(), empire_map_mouse_map_y());
    empire_selected_object = object;
    empire_selected_trade_city = object > 0 ? trade_city_find_by_object(object - 1) : 0;
    empire_hovered_marker = -1;
}

void empire_map_selection_clear()
{
    empire_selected_object = 0;
    empire_selected_trade_city = 0;
}

bool empire_map_selected_city_can_open()
{
    const TradeCity *t = selected_partner();
    return t && !t->route_open;
}

void trade_route_open_request()
{
    const TradeCity *t = selected_partner();
    // The route number indexes the route array: a damaged table must not reach past it.
    if (!t || t->route_open || t->route_id >= MAX_TRADE_ROUTES)
        return;
    if (city_current().treasury <= FUNDS_FLOOR) {
        confirm_popup_open(POPUP_NO_FUNDS, nullptr, 0);
        return;
    }
    confirm_popup_open(trade_route_is_sea(t->route_id) ? POPUP_OPEN_SEA : POPUP_OPEN_LAND,
                       trade_route_open_confirmed, 2);
}

void trade_route_open_confirmed()
{
    if (!confirm_result)
        return;
    TradeCity *t = selected_partner();
    if (!t || t->route_open || t->route_id >= MAX_TRADE_ROUTES)
        return;
    city_finance_spend(CITY_PLAYER, t->route_cost);
    t->route_open = 1;
    build_menu_update_availability();
    popup_return_screen = ROUTE_OPENED_SCREEN;
    screen_redraw_request = 1;
}

void empire_map_reopen()
{
    screen_change(20);
}

void empire_map_open()
{
    if (editor_mode) {
        screen_change(EDITOR_SCREEN);
        empire_map_clamp_scroll();
        screen_redraw_request = 1;
        return;
    }
    if (!settings_record.custom_map_flag && empire_map_locked) {
        city_warning_show(WARNING_NOT_AVAILABLE);
        return;
    }
    screen_change(20);
    empire_hovered_marker = -1;
    screen_redraw_request = 1;
}

void empire_map_close()
{
    empire_map_clamp_scroll();
    screen_change(1);
    screen_redraw_request = 1;
}

void empire_map_draw_panels()
{
    const int32_t w = display_state.width;
    const int32_t h = display_state.height;
    fill_rect(0, 0, w, MAP_TOP, 0);
    fill_rect(0, 0, MAP_LEFT, h, 0);
    fill_rect(w - MAP_LEFT, 0, MAP_LEFT, h, 0);
    fill_rect(0, map_bottom(), w, PANEL_BAND, 0x4208);
    draw_frame_inset(MAP_LEFT - 2, MAP_TOP - 2, w - 2 * MAP_LEFT + 4, map_bottom() - MAP_TOP + 4);
    // The editor's screen has no background pass: the map is drawn here, every frame, under its marks.
    if (current_screen_id == EDITOR_SCREEN)
        empire_map_draw();
}

void empire_map_draw()
{
    empire_anim_counter = empire_anim_counter >= 100 ? 0 : empire_anim_counter + 1;
    empire_map_clamp_scroll();
    const int32_t ox = MAP_LEFT - empire_map_scroll_x;
    const int32_t oy = MAP_TOP - empire_map_scroll_y;
    clip_rect_set(MAP_LEFT, MAP_TOP, display_state.width - MAP_LEFT, map_bottom());
    image_draw(sprite_group_first_image(MAP_PICTURE_GROUP), ox, oy);
    for (int32_t i = 0; i < MAX_EMPIRE_OBJECTS; i++) {
        const EmpireObject &o = empire_objects[i];
        if (!o.in_use)
            break;
        if (o.kind > EMPIRE_OBJECT_NUMBERS)
            continue;
        object_draw(o, ox + o.x, oy + o.y);
    }
    if (editor_mode)
        editor_routes_draw(ox, oy);
    else
        open_routes_draw(ox, oy);
    clip_rect_reset();
}

void empire_map_draw_caption()
{
    const int32_t w = display_state.width;
    const int32_t h = display_state.height;
    const int32_t font = font_id(FONT_GROUP_SMALL);
    // In the editor the band under the map holds the editor's own fields.
    if (current_screen_id == EDITOR_SCREEN)
        return;
    const TradeCity *t = trade_city_get(empire_selected_trade_city);
    if (empire_selected_object <= 0 || !t || !t->in_use) {
        text_draw_group_centered(TEXT_GROUP, 9, (w - 640) / 2, h - 76, 640, font, 0);
        return;
    }
    text_draw_group_centered(name_group(), t->subkind, (w - 332) / 2, h - 118, 332, font_id(FONT_GROUP_TITLE),
                             0);
    const int32_t x0 = (w - 500) / 2;
    if (!trading_role(t->role)) {
        const int32_t n = t->role == EMPIRE_ROLE_OWN           ? 1
                          : t->role == EMPIRE_ROLE_UNIQUE      ? 19
                          : t->role == EMPIRE_ROLE_NOT_TRADING ? 13
                                                               : 0;
        text_draw_group_centered(TEXT_GROUP, n, (w - 240) / 2, h - 46, 240, font, 0);
        return;
    }
    if (t->route_open) {
        text_draw_group(TEXT_GROUP, 11, x0 + 30, h - 108, font, 0);
        resource_icons_draw(t->sells, x0 + 30, h - 93);
        draw_line(x0 + 240, h - 108, x0 + 240, h - 20, 0);
        text_draw_group(TEXT_GROUP, 10, x0 + 380, h - 108, font, 0);
        resource_icons_draw(t->buys, x0 + 280, h - 93);
        return;
    }
    text_draw_group(TEXT_GROUP, 5, x0 + 50, h - 75, font, 0);
    resource_icons_draw(t->sells, x0 + 150, h - 78);
    text_draw_group(TEXT_GROUP, 4, x0 + 50, h - 55, font, 0);
    resource_icons_draw(t->buys, x0 + 150, h - 58);
    draw_frame_outset(x0 + 50, h - 40, 400, 20);
    text_draw_number(t->route_cost, '@', " ", x0 + 60, h - 35, font, 0);
    text_draw_group(UNIT_GROUP, 0, x0 + 120, h - 35, font, 0);
    text_draw_group(TEXT_GROUP, trade_route_is_sea(t->route_id) ? 6 : 7, x0 + 170, h - 35, font, 0);
}

namespace
{

constexpr int32_t HELP_MESSAGE = 32;

void help_show()
{
    message_show(HELP_MESSAGE, 1, 0);
}

} // namespace

SpriteButton empire_map_help_button[1] = {
    {0, 0, 27, 27, SPRITE_MOMENTARY, 403, 0, help_show, button_none, 1, 0, 0, 0, 0, 0},
};
SpriteButton empire_map_exit_button[1] = {
    {0, 0, 24, 24, SPRITE_MOMENTARY, 403, 4, empire_map_close, button_none, 1, 0, 0, 0, 0, 0},
};
SpriteButton empire_map_advisor_button[1] = {
    {0, 0, 28, 28, SPRITE_MOMENTARY, 375, 12, advisor_open, button_none, 1, 0, 0, 0, ADVISOR_TRADE, 0},
};

GenericButton empire_open_trade_button[1] = {
    {50, 68, 450, 91, trade_route_open_request, button_none, 1, 0, 0},
};
