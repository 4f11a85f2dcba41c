// The empire map (screen 20): the map picture with its cities and open routes, the chosen city's panel,
// and opening a trade route to a partner.
#include "screens/empire_map.h"

#include "cityview/building_animation.h"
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
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "scenario/tutorial.h"
#include "screens/advisor_frame.h"
#include "screens/empire_editor.h"
#include "screens/empire_screens.h"
#include "screens/message_dialog.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"
#include "sim/city_population.h"
#include "sim/city_warning.h"

#include <algorithm>
#include <cstdlib>

int32_t empire_selected_object;
int32_t empire_selected_trade_city;
int32_t empire_hovered_marker = -1;
int32_t empire_anim_counter;
EmpireMarker empire_markers[EMPIRE_MARKER_MAX];
int32_t empire_marker_count;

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
constexpr int32_t TRADE_TUTORIAL_MISSION = 4;
constexpr int32_t TRADE_TUTORIAL_STAGE = 11;
constexpr uint16_t NAME_COLOUR = 0x81C4;
constexpr uint16_t LABEL_COLOUR = 0xAB0A; // a label's light face over its dark shadow
constexpr uint16_t NUMBER_COLOUR = 0xFFFF;
constexpr uint16_t CORNER_COLOUR = 0xFFE0;
constexpr uint16_t RED = 0xF800;
constexpr int32_t LABEL_GROUP = 196;
constexpr int32_t LABEL_WIDTH = 90;
constexpr int32_t PICK_LIMIT = 30; // a click picks nothing farther than this (larger axis distance)
constexpr int32_t CAPTION_ARMY = 15;
constexpr int32_t CAPTION_TROOPS_AWAY = 16;
constexpr int32_t CAPTION_TROOPS_BACK = 17;
constexpr int32_t CAPTION_WIDTH = 240;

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

// Resources counted in loads on the panel; the others show 100 units to the load.
bool counted_in_loads(int32_t r)
{
    return r == 10 || r == 24 || r == 25 || r == 26 || r == 28 || r == 30 || r == 31;
}

// One resource icon of the chosen city's panel: where it lies, and the size the mouse test uses.
struct PanelIcon {
    int32_t resource;
    int32_t x;
    int32_t y;
    int32_t hit_width;
    int32_t hit_height;
};

// Walks the panel's icons of trade city t in drawing order: with the route open, what it sells (and its
// route's quota gives) in two columns 135 pixels apart from the panel's left edge, 20 pixels a pair, and
// what it buys the same way 280 pixels further right; with the route closed, one row of each, 32 pixels
// apart, 100 pixels in. Stops early when fn returns true.
template <typename Fn> void panel_icons_each(int32_t t, const TradeCity &city, Fn fn)
{
    const int32_t x0 = (display_state.width - 500) / 2;
    const int32_t h = display_state.height;
    for (int32_t side = 0; side < 2; side++) {
        const uint8_t *flags = side == 0 ? city.sells : city.buys;
        int32_t k = 0;
        for (int32_t r = 1; r <= 30; r++) {
            if (!flags[r])
                continue;
            PanelIcon icon{r, 0, 0, 26, 26};
            if (city.route_open) {
                if (trade_city_quota(t, r) <= 0)
                    continue;
                icon.x = x0 + 280 * side + 135 * (k % 2);
                icon.y = h - 93 + 20 * (k / 2);
            } else {
                icon.x = x0 + 100 + 32 * k;
                icon.y = side == 0 ? h - 80 : h - 58;
                icon.hit_width = 19;
                icon.hit_height = 17;
            }
            k++;
            if (fn(icon))
                return;
        }
    }
}

void panel_icon_draw(int32_t t, const PanelIcon &icon, bool open)
{
    draw_frame_inset(icon.x, icon.y, 19, 17);
    image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + icon.resource, icon.x + 1, icon.y + 1);
    if (!open)
        return;
    const int32_t row = trade_quota_row(trade_cities[t].route_id);
    const int32_t unit = counted_in_loads(icon.resource) ? 1 : 100;
    const int32_t font = font_id(FONT_GROUP_SMALL);
    const int32_t x = icon.x + 24;
    const int32_t y = icon.y + 4;
    text_x_advance = 0;
    text_draw_number(unit * route_traded_amounts[row][icon.resource], '@', "/", x, y, font, 0);
    text_draw_number(unit * trade_city_quota(t, icon.resource), '@', "", x + text_x_advance, y, font, 0);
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

// A trade partner's flag, centred over its picture, one frame on each time its timer fires.
void partner_flag_draw(EmpireObject &o, int32_t x, int32_t y)
{
    const int32_t flag = sprite_group_first_image(EMPIRE_FLAG_GROUP);
    o.anim_frame = image_anim_step(flag, o.anim_frame);
    const int32_t image = flag + (o.anim_frame & ANIM_COUNTER_FRAME);
    const ImageRecord *r = sprite_image_record(image);
    image_draw(image, x + (o.width - r->width) / 2, y - r->height);
}

void object_draw(EmpireObject &o, int32_t x, int32_t y)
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
    if (o.kind == EMPIRE_OBJECT_CITY && o.image) {
        city_name_draw(o, x, y);
        if (trading_role(o.role))
            partner_flag_draw(o, x, y);
    }
}

// The route's path point `percent` of the way from its first point; false for a route without a path.
bool route_point_at(int32_t route, int32_t percent, int32_t *x, int32_t *y)
{
    int32_t count = 0;
    const TradePathPoint *points = trade_route_path_points(route, &count);
    if (!points || count <= 0)
        return false;
    const TradePathPoint &p = points[(count - 1) * std::clamp(percent, 0, 100) / 100];
    *x = p.x;
    *y = p.y;
    return true;
}

bool route_starts_at_own_city(int32_t route)
{
    const TradeRoute *r = trade_route_get(route);
    const EmpireObject *start = r ? empire_object_get(r->start_city) : nullptr;
    return start && start->in_use && start->kind == EMPIRE_OBJECT_CITY && start->role == EMPIRE_ROLE_OWN;
}

// An announced invasion marches along its army route and reaches the player's city in the month it
// strikes: it leaves its far end when the months left equal the route's travel time.
bool invasion_marker(const ScenarioEvent &e, int32_t *route, int32_t *percent, int32_t *group)
{
    if (!scenario_event_is_due(e))
        return false;
    const int32_t t = scenario_event_travel_months(e);
    if (t <= 0)
        return false;
    const int32_t p = std::clamp(100 - 100 * scenario_event_months_left(e) / t, 0, 100);
    *route = e.army_route.value;
    *percent = route_starts_at_own_city(*route) ? 100 - p : p;
    *group = trade_route_is_sea(*route) ? EMPIRE_ARMY_SEA_GROUP : EMPIRE_ARMY_LAND_GROUP;
    return true;
}

// Troops sent on a request, on their way or coming home. Their transit share is counted from the
// player's city, which lies at the route's last point unless the route starts there (the share is then
// turned round already).
bool troops_marker(const ScenarioEvent &e, int32_t *route, int32_t *percent, int32_t *group)
{
    int32_t transit = 0;
    int32_t over_land = 0;
    int32_t zero = 0;
    if (!scenario_request_transit_percent(e, route, &transit, &over_land, &zero))
        return false;
    *percent = 100 - transit;
    *group = over_land ? EMPIRE_TROOPS_LAND_GROUP : EMPIRE_TROOPS_SEA_GROUP;
    return true;
}

using MarkerRule = bool (*)(const ScenarioEvent &, int32_t *, int32_t *, int32_t *);

void marker_add(int32_t event, MarkerRule rule)
{
    const ScenarioEvent *e = scenario_event_get(event);
    int32_t route = 0;
    int32_t percent = 0;
    int32_t group = 0;
    int32_t x = 0;
    int32_t y = 0;
    if (empire_marker_count >= EMPIRE_MARKER_MAX || !e || !rule(*e, &route, &percent, &group) ||
        !route_point_at(route, percent, &x, &y))
        return;
    const int32_t image = sprite_group_first_image(group);
    const ImageRecord *r = sprite_image_record(image);
    empire_markers[empire_marker_count++] = {event, x, y, r->width, r->height, image};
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

int32_t empire_map_object_at(int32_t map_x, int32_t map_y, int32_t limit, int32_t *distance)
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
    if (distance)
        *distance = best_distance;
    return best;
}

void empire_markers_build()
{
    empire_marker_count = 0;
    for (int32_t i = scenario_events_next_invasion(-1); i >= 0; i = scenario_events_next_invasion(i))
        marker_add(i, invasion_marker);
    for (int32_t i = scenario_events_next_active_request(-1); i >= 0;
         i = scenario_events_next_active_request(i))
        marker_add(i, troops_marker);
}

int32_t empire_map_marker_at(int32_t map_x, int32_t map_y, int32_t limit)
{
    int32_t best = -1;
    int32_t best_distance = limit;
    for (int32_t m = 0; m < empire_marker_count; m++) {
        const EmpireMarker &k = empire_markers[m];
        const int32_t d =
            std::max(std::abs(map_x - (k.x + k.width / 2)), std::abs(map_y - (k.y + k.height / 2)));
        if (d < best_distance) {
            best_distance = d;
            best = m;
        }
    }
    return best;
}

int32_t empire_map_resource_at(int32_t x, int32_t y)
{
    const TradeCity *t = selected_partner();
    if (!t)
        return 0;
    int32_t found = 0;
    panel_icons_each(empire_selected_trade_city, *t, [&](const PanelIcon &icon) {
        if (x >= icon.x && x <= icon.x + icon.hit_width && y >= icon.y && y <= icon.y + icon.hit_height)
            found = icon.resource;
        return found != 0;
    });
    return found;
}

int32_t empire_object_luxury_kind(int32_t object)
{
    const EmpireObject *o = empire_object_get(object);
    if (!o || o->subkind >= EMPIRE_SUBKIND_COUNT)
        return 0;
    // The codes run 33, 35, ... 47: one kind for every second text of the resource names.
    return std::clamp((subkind_table[o->subkind].luxury_code - 33) / 2, 0, 7);
}

int32_t empire_marker_caption(int32_t marker)
{
    if (marker < 0 || marker >= empire_marker_count)
        return -1;
    const ScenarioEvent *e = scenario_event_get(empire_markers[marker].event);
    if (!e)
        return -1;
    if (e->type == EVENT_INVASION)
        return CAPTION_ARMY;
    return e->state == REQUEST_TROOPS_AWAY ? CAPTION_TROOPS_AWAY : CAPTION_TROOPS_BACK;
}

void empire_map_object_at_cursor()
{
    const int32_t x = empire_map_mouse_map_x();
    const int32_t y = empire_map_mouse_map_y();
    int32_t distance = PICK_LIMIT;
    const int32_t object = empire_map_object_at(x, y, PICK_LIMIT, &distance);
    empire_selected_object = object;
    empire_selected_trade_city = object > 0 ? trade_city_find_by_object(object - 1) : 0;
    // A marker strictly nearer than the object (or than the limit) wins over it.
    empire_hovered_marker = empire_map_marker_at(x, y, distance);
    if (empire_hovered_marker >= 0) {
        empire_selected_object = 0;
        empire_selected_trade_city = 0;
    }
}

void empire_map_selection_clear()
{
    empire_selected_object = 0;
    empire_selected_trade_city = 0;
    empire_hovered_marker = -1;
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
        empire_editor_mode = EMPIRE_EDIT_SETTINGS;
        empire_editor_picked_kind = EMPIRE_OBJECT_CITY;
        empire_map_clamp_scroll();
        screen_redraw_request = 1;
        return;
    }
    if (!settings_record.custom_map_flag && empire_map_locked) {
        city_warning_show(WARNING_NOT_AVAILABLE);
        return;
    }
    empire_hovered_marker = -1;
    empire_marker_count = 0;
    // The fourth mission explains trade before its first visit: the explanation comes up over the city,
    // and closing it goes on to the map.
    if (!settings_record.custom_map_flag && settings_record.campaign_mission == TRADE_TUTORIAL_MISSION &&
        !tutorial_flags[TRADE_TUTORIAL_STAGE]) {
        tutorial_stage_unlock(TRADE_TUTORIAL_STAGE);
        if (current_screen_id == MESSAGE_DIALOG_SCREEN)
            message_dialog.previous_screen = 20;
    } else {
        screen_change(20);
    }
    screen_redraw_request = 1;
}

void empire_map_close()
{
    // The editor keeps where its map was left as the empire's opening scroll.
    if (editor_mode) {
        EmpireDescriptor &d = empire_descriptors[empire_current_index()];
        d.scroll_x = static_cast<int16_t>(empire_map_scroll_x);
        d.scroll_y = static_cast<int16_t>(empire_map_scroll_y);
    }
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
        EmpireObject &o = empire_objects[i];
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
    empire_markers_build();
    for (int32_t m = 0; m < empire_marker_count; m++)
        image_draw(empire_markers[m].image, ox + empire_markers[m].x, oy + empire_markers[m].y);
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
        const int32_t caption = empire_marker_caption(empire_hovered_marker);
        if (caption < 0)
            text_draw_group_centered(TEXT_GROUP, 9, (w - 640) / 2, h - 76, 640, font, 0);
        else
            text_draw_group_wrapped(TEXT_GROUP, caption, (w - CAPTION_WIDTH) / 2, h - 68, CAPTION_WIDTH, font,
                                    0);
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
    panel_icons_each(empire_selected_trade_city, *t, [t](const PanelIcon &icon) {
        panel_icon_draw(empire_selected_trade_city, icon, t->route_open != 0);
        return false;
    });
    if (t->route_open) {
        text_draw_group(TEXT_GROUP, 11, x0 + 30, h - 108, font, 0);
        draw_line(x0 + 240, h - 108, x0 + 240, h - 20, 0);
        text_draw_group(TEXT_GROUP, 10, x0 + 380, h - 108, font, 0);
        return;
    }
    text_draw_group(TEXT_GROUP, 5, x0 + 50, h - 75, font, 0);
    text_draw_group(TEXT_GROUP, 4, x0 + 50, h - 55, font, 0);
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
