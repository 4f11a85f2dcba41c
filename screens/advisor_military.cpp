// The military advisor (advisor 2, the legions) and its twin the fleet page (advisor 3, the warships): the
// size of the force, the threat to the city, the kingdom's requests for troops, and per unit three orders:
// show it on the map, send it home, mark it to answer a request. The dispatch button sends the marked
// units to the open request.
#include "screens/advisor_military.h"

#include "buildinginfo/building_info.h"
#include "cityview/view_hotkeys.h"
#include "figure/distant_battle.h"
#include "figure/figure_queries.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/layout_overrides.h"
#include "gfx/panels.h"
#include "map/map_destinations.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/scenario_event.h"
#include "records/trade_route.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "screens/advisor_frame.h"
#include "screens/advisor_kingdom.h"
#include "screens/advisors.h"
#include "shell/screen_dispatch.h"

#include <algorithm>

// The draw functions paint the two pages from the legion and warship records, and
// page_buttons_draw then lays the hover frames over the rows and decides whether dispatch may
// work. Both pages read the open troop requests through troop_request_flags, which builds on
// troop_requests_count, so icons, texts and toggles agree on which way, land or sea, is wanted.
// The row callbacks find their unit again from the row number in button_param1 and change its
// orders or its mark. troops_dispatch depends on dispatch_enabled, which both pages share and
// which the last foreground drawn has set. Drawing is not read-only: it clears the marks of listed
// units at home that no request can use.
uint8_t dispatch_enabled;

namespace
{

constexpr int32_t G = 51;         // the pages' texts
constexpr int32_t LEGION_G = 138; // legion names, soldier kinds, morale
constexpr int32_t UNIT_G = 8;     // counted units
constexpr int32_t SHIP_G = 184;   // ship status and condition
// Units past the sixth are counted in the summary line but get no row, no buttons and no say in
// whether dispatch is enabled.
constexpr int32_t ROWS = 6;
constexpr int32_t ROW_TOP = 82;
constexpr int32_t ROW_STEP = 44;
constexpr int32_t STAGE_BUTTONS = 5;
// Six rows of three buttons use hover numbers 1 to 18, so the switch and dispatch follow as 19 and
// 20. These numbers are positions in the button tables and must move with them.
constexpr int32_t HOVER_SWITCH = 19;
constexpr int32_t HOVER_DISPATCH = 20;

constexpr int32_t LEGION_EMBLEM_GROUP = 396;
constexpr int32_t LEGION_ABOARD_EMBLEM_GROUP = 272;
constexpr int32_t ORDER_ICON_GROUP = 400;
constexpr int32_t TRAINING_GROUP = 271;
constexpr int32_t SWITCH_GROUP = 273;
constexpr int32_t WARSHIP_EMBLEM_GROUP = 348;

constexpr int32_t POPUP_ONLY_SEA_REQUEST = 36;
constexpr int32_t POPUP_ONLY_LAND_REQUEST = 38;
constexpr int32_t POPUP_NO_REQUEST = 40;
constexpr int32_t POPUP_CHOOSE_REQUEST = 102;
constexpr int32_t ORDER_RETURN_SHIP_ACTION = 14;

// The range test comes first so that a bad index is never looked up; such a route counts as land.
// The request loops have already dropped those events through valid_troop_request.
bool route_is_sea(int32_t route)
{
    return route >= 0 && route < MAX_TRADE_ROUTES && trade_route_is_sea(route);
}

// Requests for other goods are left out here, and so are events whose route index lies outside the
// route table.
bool valid_troop_request(const ScenarioEvent &e)
{
    return e.item.value == EVENT_ITEM_TROOPS && e.route.value >= 0 && e.route.value < MAX_TRADE_ROUTES;
}

// A listed unit of the page: a legion (advisor 2) or a warship (advisor 3).
struct Unit {
    // The defaults describe an empty row, so callers test exists before they rely on the other
    // fields.
    bool exists = false;
    bool away = false;
    bool by_sea = false;
    bool marked = false;
};

// Row numbers start at 1. An id of 0 or below, an unused record or a formation that is not a
// legion gives the empty Unit.
Unit legion_unit(int32_t n)
{
    Unit u;
    const int32_t id = formation_nth_legion(n);
    const Formation &f = *formation_get(id);
    if (id <= 0 || !f.in_use || !f.is_legion)
        return u;
    u.exists = true;
    // Battle index 0 counts too; only a negative value means the legion is at home.
    u.away = f.distant_battle >= 0;
    // A legion with a member on a ship can answer only sea requests, so the same legion may change
    // sides between two draws.
    u.by_sea = formation_has_member_aboard(f);
    u.marked = f.empire_service != 0;
    return u;
}

// This gives warships the same shape as legion_unit does for legions, so page_buttons_draw can
// serve both pages through one function pointer.
Unit warship_unit(int32_t n)
{
    Unit u;
    const int32_t id = figure_nth_warship(n);
    if (id <= 0)
        return u;
    const Figure &s = *figure_get(id);
    u.exists = true;
    // As with a legion's battle, any target from 0 up means away, and the row then takes no
    // orders.
    u.away = s.order_target >= 0;
    u.by_sea = true;
    u.marked = s.order_mark != 0;
    return u;
}

// A unit can use only requests that go its own way: an open land request does nothing for a legion
// aboard ship.
bool request_on_way(const TroopRequestFlags &r, bool by_sea)
{
    return by_sea ? r.any_sea : r.any_land;
}

void popup(int32_t message)
{
    confirm_popup_open(message, nullptr, 1);
}

// Position x, y is relative to the panel origin ox, oy. With lit false the frame stays plain even
// under the mouse, which the background pass needs and which also shows that a help button has
// nothing to answer.
void order_frame(int32_t ox, int32_t oy, int32_t x, int32_t y, int32_t hover, bool lit)
{
    layout_button_frame_draw(ox + x, oy + y, 30, 30, lit && hovered_button_index == hover ? 1 : 0, ox, oy);
}

// The missing request wins over the mark: without one the icon is 5 even for a marked unit. With
// one, a marked unit shows 3 and an unmarked one 4.
int32_t help_icon(bool request, bool marked)
{
    return !request ? 5 : marked ? 3 : 4;
}

// The three order buttons of row n; the page's own icon for the send-home button.
void row_buttons_draw(int32_t ox, int32_t oy, int32_t n, int32_t y, int32_t home_icon, int32_t help)
{
    // These offsets must equal the 440 + 60 k of row_button, or the icons drift away from their
    // click areas.
    const int32_t xs[3] = {440, 500, 560};
    const int32_t icons[3] = {0, home_icon, help};
    for (int32_t k = 0; k < 3; k++) {
        // Row 2 gets hover numbers 4, 5 and 6 here. The frame is drawn unlit; page_buttons_draw
        // adds the highlight later.
        order_frame(ox, oy, xs[k], y + 1, 3 * (n - 1) + k + 1, false);
        image_draw(advisor_group_image(ORDER_ICON_GROUP, icons[k]), ox + xs[k] + 3, oy + y + 4);
    }
}

void bullet_line(int32_t ox, int32_t oy, int32_t y)
{
    image_draw(advisor_group_image(ADVISOR_BULLET_GROUP), ox + 50, oy + y);
}

// Only the threat line moves with threat_y; the request line stays at 388 on both pages.
void threat_and_request_lines(int32_t ox, int32_t oy, int32_t threat_y, const TroopRequestFlags &r)
{
    const CityRecord &c = city_current();
    const int32_t body = font_id(FONT_GROUP_BODY);
    bullet_line(ox, oy, threat_y);
    // The gravest case is tested first, so heavy enemy soldiers hide the plainer texts, and a due
    // invasion shows only while no enemy soldiers are counted.
    const int32_t threat = c.enemy_heavy_soldiers > 0  ? 11
                           : c.enemy_soldiers > 0      ? 10
                           : invasion_events_any_due() ? 9
                                                       : 8;
    layout_text_draw(G, threat, ox + 70, oy + threat_y, body, 0, ox, oy);
    bullet_line(ox, oy, 388);
    // Kinds 6 and 7 come before kind 5, and within each step land comes before sea. With a kind 5
    // land request and a kind 6 sea request the line is text 28, not 14.
    const int32_t request = r.kind67_land  ? 15
                            : r.kind67_sea ? 28
                            : r.kind5_land ? 14
                            : r.kind5_sea  ? 27
                            : r.any_land   ? 13
                            : r.any_sea    ? 26
                                           : 12;
    layout_text_draw(G, request, ox + 70, oy + 388, body, 0, ox, oy);
}

// The foreground shared by both pages: the rows' frames lit when hovered, the switch and dispatch buttons.
void page_buttons_draw(Unit (*unit)(int32_t), int32_t count, bool sea_only)
{
    // Until the panel reaches this stage nothing is drawn and dispatch_enabled keeps its former
    // value.
    if (advisor_panel_stage < STAGE_BUTTONS)
        return;
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const TroopRequestFlags r = troop_request_flags();
    bool any_marked = false;
    for (int32_t n = 1; n <= std::min(count, ROWS); n++) {
        const Unit u = unit(n);
        // Away units show a text instead of buttons, so they get no frames, and their marks do not
        // enable the dispatch button.
        if (!u.exists || u.away)
            continue;
        const int32_t y = ROW_TOP + ROW_STEP * (n - 1);
        // The fleet page asks for sea requests alone; on the legion page the answer depends on
        // whether that legion is aboard.
        const bool request = sea_only ? r.any_sea : request_on_way(r, u.by_sea);
        order_frame(ox, oy, 440, y + 1, 3 * (n - 1) + 1, true);
        order_frame(ox, oy, 500, y + 1, 3 * (n - 1) + 2, true);
        // The help frame lights only if a request goes this unit's way. The button still reacts
        // without one, and the callback then explains why in a popup.
        order_frame(ox, oy, 560, y + 1, 3 * (n - 1) + 3, request);
        any_marked |= u.marked;
    }
    layout_button_frame_draw(ox + 532, oy + 347, 80, 48, hovered_button_index == HOVER_SWITCH ? 1 : 0, ox,
                             oy);
    const int32_t body = font_id(FONT_GROUP_BODY);
    // The same corner holds either the dispatch button or the heading of the help column. The flag
    // is set together with the picture, so the click area in the table works only while the button
    // is visible.
    if (any_marked) {
        layout_button_frame_draw(ox + 545, oy + 35, 75, 35, hovered_button_index == HOVER_DISPATCH ? 1 : 0,
                                 ox, oy);
        layout_text_draw(G, 30, ox + 550, oy + 40, body, 0, ox, oy);
        layout_text_draw(G, 31, ox + 550, oy + 54, body, 0, ox, oy);
        dispatch_enabled = 1;
    } else {
        layout_text_draw(G, 5, ox + 550, oy + 43, body, 0, ox, oy);
        layout_text_draw(G, 6, ox + 550, oy + 58, body, 0, ox, oy);
        dispatch_enabled = 0;
    }
}

// Takes corners, not a size, relative to the panel. They must match the drawn frames: the switch
// is drawn at 532, 347 with size 80 by 48, which gives 612, 395.
constexpr GenericButton button(int16_t x1, int16_t y1, int16_t x2, int16_t y2, ButtonCallback cb,
                               int32_t param)
{
    return GenericButton{x1, y1, x2, y2, cb, button_none, GENERIC_PRESS_EITHER, param, 0};
}

// advisor_open takes no arguments, so the page number is handed over in button_param1, as if a
// button carrying it had been pressed. The pressed button's own parameter is lost from here on.
void open_advisor(int32_t advisor)
{
    button_param1 = advisor;
    button_param2 = 0;
    advisor_open();
}

void open_fleet()
{
    open_advisor(ADVISOR_FLEET);
}

void open_legions()
{
    open_advisor(ADVISOR_MILITARY);
}

// The 83 is ROW_TOP + 1, the same one-pixel shift the frames have. Row 3 with k = 2 gives x 560
// and y 83 + 88 = 171, up to 590, 201. The row number n travels as the parameter that the
// callbacks read.
constexpr GenericButton row_button(int32_t n, int32_t k, ButtonCallback cb)
{
    const auto x = static_cast<int16_t>(440 + 60 * k);
    const auto y = static_cast<int16_t>(83 + ROW_STEP * (n - 1));
    return GenericButton{x,  y,           static_cast<int16_t>(x + 30), static_cast<int16_t>(y + 30),
                         cb, button_none, GENERIC_PRESS_EITHER,         n,
                         0};
}

} // namespace

// Per row n the go-to, return and help buttons (hover 3 (n - 1) + 1 to + 3), then the page switch (19) and
// the dispatch button (20).
// clang-format off
GenericButton advisor2_buttons[20] = {
    row_button(1, 0, legion_go_to), row_button(1, 1, legion_return), row_button(1, 2, legion_help_toggle),
    row_button(2, 0, legion_go_to), row_button(2, 1, legion_return), row_button(2, 2, legion_help_toggle),
    row_button(3, 0, legion_go_to), row_button(3, 1, legion_return), row_button(3, 2, legion_help_toggle),
    row_button(4, 0, legion_go_to), row_button(4, 1, legion_return), row_button(4, 2, legion_help_toggle),
    row_button(5, 0, legion_go_to), row_button(5, 1, legion_return), row_button(5, 2, legion_help_toggle),
    row_button(6, 0, legion_go_to), row_button(6, 1, legion_return), row_button(6, 2, legion_help_toggle),
    button(532, 347, 612, 395, open_fleet, 0),
    button(545, 35, 620, 70, troops_dispatch, 0),
};
// Same geometry and order as advisor2_buttons, because page_buttons_draw computes the hover
// numbers for both pages in one way. Only the callbacks differ.
GenericButton advisor3_buttons[20] = {
    row_button(1, 0, warship_go_to), row_button(1, 1, warship_return), row_button(1, 2, warship_help_toggle),
    row_button(2, 0, warship_go_to), row_button(2, 1, warship_return), row_button(2, 2, warship_help_toggle),
    row_button(3, 0, warship_go_to), row_button(3, 1, warship_return), row_button(3, 2, warship_help_toggle),
    row_button(4, 0, warship_go_to), row_button(4, 1, warship_return), row_button(4, 2, warship_help_toggle),
    row_button(5, 0, warship_go_to), row_button(5, 1, warship_return), row_button(5, 2, warship_help_toggle),
    row_button(6, 0, warship_go_to), row_button(6, 1, warship_return), row_button(6, 2, warship_help_toggle),
    button(532, 347, 612, 395, open_legions, 0),
    button(545, 35, 620, 70, troops_dispatch, 0),
};
// clang-format on

TroopRequestFlags troop_request_flags()
{
    TroopRequestFlags r;
    // The search starts from -1 and goes on from the last index until a negative one comes back.
    for (int32_t e = scenario_events_next_active_request(-1); e >= 0;
         e = scenario_events_next_active_request(e)) {
        const ScenarioEvent *ev = scenario_event_get(e);
        if (!ev || !valid_troop_request(*ev))
            continue;
        const bool sea = route_is_sea(ev->route.value);
        // The kind flags are set for an active troop request without asking whether it is still
        // open. The any flags below come from the open ones alone, so a kind flag can be true
        // while any_land and any_sea are false.
        if (ev->kind == 5)
            (sea ? r.kind5_sea : r.kind5_land) = true;
        else if (ev->kind == 6 || ev->kind == 7)
            (sea ? r.kind67_sea : r.kind67_land) = true;
    }
    // Taking the any flags from the counter keeps the icons and toggles in step with what
    // troops_dispatch will find.
    const TroopRequestCount c = troop_requests_count();
    r.any_land = c.land > 0;
    r.any_sea = c.sea > 0;
    return r;
}

// Walks the active requests once and keeps those that ask for troops over a valid route and are
// still open.
TroopRequestCount troop_requests_count()
{
    TroopRequestCount c;
    for (int32_t e = scenario_events_next_active_request(-1); e >= 0;
         e = scenario_events_next_active_request(e)) {
        const ScenarioEvent *ev = scenario_event_get(e);
        if (!ev || !valid_troop_request(*ev) || !scenario_request_is_open(e))
            continue;
        if (route_is_sea(ev->route.value)) {
            // The old count is compared before it grows, so only the first hit stores its index.
            // Sea requests met at events 4 and then 9 leave sea = 2 and first_sea = 4.
            if (c.sea++ == 0)
                c.first_sea = e;
        } else if (c.land++ == 0) {
            c.first_land = e;
        }
    }
    return c;
}

// Repeats the search for open water beside the home building and compares the tile found with the
// ship's own.
bool warship_at_home(int32_t ship)
{
    const Figure &s = *figure_get(ship);
    const Building &home = building_get(s.home_building);
    // The water search leaves its answer in the global search_result_tile. It is put back
    // afterwards, so that drawing the page does not disturb another user of that result.
    const SearchResultTile kept = search_result_tile;
    const bool found = map_open_water_next_to(home.x, home.y, home.size);
    // The global is compared only after a successful search; a home without open water beside it
    // gives false.
    const bool home_tile = found && search_result_tile.x == s.tile_x && search_result_tile.y == s.tile_y;
    search_result_tile = kept;
    return home_tile;
}

// Paints headings, summary lines and up to six legion rows. The hover frames are left to
// advisor_legions_draw.
void military_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t body = font_id(FONT_GROUP_BODY);
    const int32_t good = font_id(FONT_GROUP_GOOD);
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    layout_text_draw(G, 17, ox + 350, oy + 43, body, 0, ox, oy);
    layout_text_draw(G, 18, ox + 330, oy + 58, body, 0, ox, oy);
    layout_text_draw(G, 1, ox + 425, oy + 43, body, 0, ox, oy);
    layout_text_draw(G, 2, ox + 425, oy + 58, body, 0, ox, oy);
    layout_text_draw(G, 3, ox + 490, oy + 43, body, 0, ox, oy);
    layout_text_draw(G, 4, ox + 490, oy + 58, body, 0, ox, oy);
    layout_text_draw(LEGION_G, 36, ox + 250, oy + 58, body, 0, ox, oy);
    const int32_t legions = formation_count_legions();
    const TroopRequestFlags r = troop_request_flags();
    // The summary covers the legions beyond the sixth as well. Without a legion it is left out,
    // and the threat line moves up from 368 to 358.
    if (legions >= 1) {
        int32_t soldiers = 0;
        for (int32_t n = 1; n <= legions; n++)
            soldiers += formation_get(formation_nth_legion(n))->member_count;
        bullet_line(ox, oy, 348);
        AdvisorTextRun line(ox + 70, oy + 348, FONT_GROUP_BODY);
        line.amount(soldiers, UNIT_G, 46);
        line.text(G, 7);
        line.amount(legions, UNIT_G, 48);
        threat_and_request_lines(ox, oy, 368, r);
    } else {
        threat_and_request_lines(ox, oy, 358, r);
    }
    inset_box_draw(ox + 32, oy + 70, 36, 17);
    if (legions == 0)
        layout_text_draw_wrapped(G, 16, ox + 64, oy + 200, 496, good, 0, ox, oy);
    for (int32_t n = 1; n <= std::min(legions, ROWS); n++) {
        const Formation &f = *formation_get(formation_nth_legion(n));
        const int32_t y = ROW_TOP + ROW_STEP * (n - 1);
        const bool aboard = formation_has_member_aboard(f);
        image_draw(
            advisor_group_image(aboard ? LEGION_ABOARD_EMBLEM_GROUP : LEGION_EMBLEM_GROUP, f.index_in_kind),
            ox + 48, oy + y);
        layout_text_draw(LEGION_G, f.index_in_kind, ox + 100, oy + y + 1, neutral, 0, ox, oy);
        AdvisorTextRun kind(ox + 100, oy + y + 18, FONT_GROUP_GOOD);
        kind.number(f.member_count, " ");
        kind.text(LEGION_G, f.member_type == FIG_LEG_HEAVY ? 33 : f.member_type == FIG_LEG_MISS ? 35 : 34);
        // Morale is held to 0..100 and split into steps of five, which picks one of the texts 37
        // to 57. Morale 63 gives 63 / 5 = 12, so text 49.
        layout_text_draw_centered(LEGION_G, 37 + std::clamp<int32_t>(f.morale, 0, 100) / 5, ox + 200,
                                  oy + y + 9, 150, good, 0, ox, oy);
        layout_button_frame_draw(ox + 360, oy + y + 1, 30, 30, 0, ox, oy);
        // Adding 10 before dividing by 20 rounds to the nearest step, giving images 0 to 5:
        // experience 29 shows image 1, 30 shows image 2 and 100 shows image 5.
        image_draw(advisor_group_image(TRAINING_GROUP, (std::clamp<int32_t>(f.experience, 0, 100) + 10) / 20),
                   ox + 363, oy + y + 4);
        // An away legion gets the text in place of its buttons, and the skip also keeps its mark
        // from being cleared below.
        if (f.distant_battle >= 0) {
            layout_text_draw(G, 29, ox + 500, oy + y + 4, good, 0, ox, oy);
            continue;
        }
        const bool request = request_on_way(r, aboard);
        // A mark no open request can use is dropped as the row is drawn, so it cannot linger until
        // some later request. The write goes through formation_array because f is const here.
        if (!request)
            formation_array[formation_nth_legion(n)].empire_service = 0;
        // The send-home icon tells whether there is anything to do: 2 for a legion at rest, 1
        // otherwise.
        row_buttons_draw(ox, oy, n, y, f.at_rest ? 2 : 1, help_icon(request, f.empire_service != 0));
    }
    image_draw(advisor_group_image(SWITCH_GROUP, 1), ox + 532, oy + 347);
}

// Mirrors military_advisor_draw for warships: the same rows, buttons and summary lines, with the
// ship's status and condition as texts.
void fleet_advisor_draw()
{
    const int32_t ox = advisor_panel_x;
    const int32_t oy = advisor_panel_y;
    const int32_t body = font_id(FONT_GROUP_BODY);
    const int32_t good = font_id(FONT_GROUP_GOOD);
    const int32_t neutral = font_id(FONT_GROUP_NEUTRAL);
    layout_text_draw(G, 22, ox + 315, oy + 43, body, 0, ox, oy);
    layout_text_draw(G, 23, ox + 300, oy + 58, body, 0, ox, oy);
    layout_text_draw(G, 1, ox + 423, oy + 43, body, 0, ox, oy);
    layout_text_draw(G, 20, ox + 423, oy + 58, body, 0, ox, oy);
    layout_text_draw(G, 3, ox + 480, oy + 43, body, 0, ox, oy);
    layout_text_draw(G, 21, ox + 480, oy + 58, body, 0, ox, oy);
    layout_text_draw(G, 24, ox + 170, oy + 58, body, 0, ox, oy);
    int32_t ships = 0;
    // There is no ready count here, so the ships are probed by number until one is missing. With
    // three ships the probe for the fourth ends the loop at ships = 3.
    while (figure_nth_warship(ships + 1) > 0)
        ships++;
    const TroopRequestFlags r = troop_request_flags();
    if (ships >= 1) {
        bullet_line(ox, oy, 348);
        AdvisorTextRun line(ox + 70, oy + 348, FONT_GROUP_BODY);
        line.amount(ships, UNIT_G, 50);
        // Transports are only mentioned beside warships; a city with transports alone gets the
        // text for no ships.
        if (ship_counts.transports > 0) {
            line.text(G, 32);
            line.amount(ship_counts.transports, UNIT_G, 58);
        }
        threat_and_request_lines(ox, oy, 368, r);
    } else {
        threat_and_request_lines(ox, oy, 358, r);
    }
    inset_box_draw(ox + 32, oy + 70, 36, 17);
    if (ships == 0)
        layout_text_draw_wrapped(G, 25, ox + 64, oy + 200, 496, good, 0, ox, oy);
    for (int32_t n = 1; n <= std::min(ships, ROWS); n++) {
        const int32_t id = figure_nth_warship(n);
        Figure &s = *figure_get(id);
        const int32_t y = ROW_TOP + ROW_STEP * (n - 1);
        image_draw(advisor_group_image(WARSHIP_EMBLEM_GROUP), ox + 48, oy + y);
        layout_text_draw(G, 20, ox + 100, oy + y + 1, neutral, 0, ox, oy);
        layout_text_draw_centered(SHIP_G, warship_status_text(id), ox + 140, oy + y + 9, 150, good, 0, ox,
                                  oy);
        layout_text_draw_centered(SHIP_G, ship_condition_text(id), ox + 273, oy + y + 9, 150, good, 0, ox,
                                  oy);
        // A ship with a target keeps its mark, since the skip comes before the clearing below.
        if (s.order_target >= 0) {
            layout_text_draw(G, 29, ox + 500, oy + y + 4, good, 0, ox, oy);
            continue;
        }
        // Land requests do not help a ship, so its mark is dropped as soon as no sea request is
        // open.
        if (!r.any_sea)
            s.order_mark = 0;
        row_buttons_draw(ox, oy, n, y, warship_at_home(id) ? 2 : 1, help_icon(r.any_sea, s.order_mark != 0));
    }
    image_draw(advisor_group_image(SWITCH_GROUP, 0), ox + 532, oy + 347);
}

void advisor_legions_draw()
{
    page_buttons_draw(legion_unit, formation_count_legions(), false);
}

// Counts the ships by probing, as fleet_advisor_draw does, so both passes cover the same rows.
void advisor_warships_draw()
{
    int32_t ships = 0;
    while (figure_nth_warship(ships + 1) > 0)
        ships++;
    page_buttons_draw(warship_unit, ships, true);
}

void legion_go_to()
{
    // The table holds all six rows whether or not they are filled, so a click on an empty or away
    // row arrives here and must do nothing.
    const Unit u = legion_unit(button_param1);
    if (!u.exists || u.away)
        return;
    const Formation &f = *formation_get(formation_nth_legion(button_param1));
    // The view moves to the legion's anchor tile before the screen changes to the city.
    city_view_go_to(map_grid_offset(f.anchor_x, f.anchor_y));
    screen_change(ADVISOR_CITY_SCREEN);
}

void warship_go_to()
{
    const Unit u = warship_unit(button_param1);
    if (!u.exists || u.away)
        return;
    // A ship is a single figure, so its own tile is the target; no anchor is needed.
    city_view_go_to(figure_get(figure_nth_warship(button_param1))->grid_offset);
    screen_change(ADVISOR_CITY_SCREEN);
}

void legion_return()
{
    const Unit u = legion_unit(button_param1);
    if (!u.exists || u.away)
        return;
    // The order goes to the whole formation by its id, looked up again from the row number.
    formation_order_return_to_fort(formation_nth_legion(button_param1), ORDER_RETURN_SHIP_ACTION);
    screen_redraw_request = 1;
}

void warship_return()
{
    const Unit u = warship_unit(button_param1);
    if (!u.exists || u.away)
        return;
    figure_ship_go_home(figure_nth_warship(button_param1));
    screen_redraw_request = 1;
}

// Flips the mark if a request goes the legion's way; otherwise it clears the mark and tells the
// player which requests exist.
void legion_help_toggle()
{
    const Unit u = legion_unit(button_param1);
    if (!u.exists || u.away)
        return;
    Formation &f = formation_array[formation_nth_legion(button_param1)];
    const TroopRequestFlags r = troop_request_flags();
    const bool own_way = u.by_sea ? r.any_sea : r.any_land;
    if (own_way) {
        f.empire_service = f.empire_service ? 0 : 1;
    } else {
        // The popup names the other way if that one is open. A legion aboard with only a land
        // request gets 38, a legion ashore with only a sea request 36, and with neither it is 40.
        if (u.by_sea)
            popup(r.any_land ? POPUP_ONLY_LAND_REQUEST : POPUP_NO_REQUEST);
        else
            popup(r.any_sea ? POPUP_ONLY_SEA_REQUEST : POPUP_NO_REQUEST);
        f.empire_service = 0;
    }
    // Runs on both paths and only after the mark has its final value, so the recount sees the new
    // state.
    formations_recount_members();
    screen_redraw_request = 1;
}

void warship_help_toggle()
{
    const Unit u = warship_unit(button_param1);
    if (!u.exists || u.away)
        return;
    Figure &s = *figure_get(figure_nth_warship(button_param1));
    const TroopRequestFlags r = troop_request_flags();
    // A warship goes by sea only, so any_land serves just to choose between the two popups.
    if (r.any_sea) {
        s.order_mark = s.order_mark ? 0 : 1;
    } else {
        popup(r.any_land ? POPUP_ONLY_LAND_REQUEST : POPUP_NO_REQUEST);
        s.order_mark = 0;
    }
    // Must follow the change of the mark: troops_dispatch reads ship_counts.warships_marked, not
    // the ships' own marks.
    city_count_ships();
    screen_redraw_request = 1;
}

// Finds out which ways have marked units, sends the player to choose if such a way has several
// requests, and otherwise fulfils the single one.
void troops_dispatch()
{
    // The button stays in the table while it is not drawn, so the flag has to reject the click.
    if (!dispatch_enabled)
        return;
    TroopRequestCount c = troop_requests_count();
    // Marked units sort into two ways: warships and legions aboard count as sea, legions ashore as
    // land. This loop covers every legion, not just the six listed.
    bool marked_land = false, marked_sea = ship_counts.warships_marked > 0;
    for (int32_t n = 1; n <= formation_count_legions(); n++) {
        const Formation &f = *formation_get(formation_nth_legion(n));
        if (!f.empire_service || f.distant_battle >= 0)
            continue;
        (formation_has_member_aboard(f) ? marked_sea : marked_land) = true;
    }
    // Only a way with marked units needs a choice. Two land requests and one sea request with
    // nothing but ships marked go straight on, and the sea request is taken.
    const bool choose = (c.land > 1 && marked_land) || (c.sea > 1 && marked_sea);
    if (choose) {
        open_advisor(ADVISOR_KINGDOM);
        confirm_popup_open(POPUP_CHOOSE_REQUEST, nullptr, 0);
        return;
    }
    // Reached with several land requests only if no land unit is marked, so none of them may be
    // picked below.
    if (c.land > 1)
        c.first_land = -1;
    if (c.sea > 1)
        c.first_sea = -1;
    // Looks at no more than the first five open requests, whatever they ask for, and stops early
    // once there are no more.
    for (int32_t n = 0; n < 5; n++) {
        int32_t id = -1;
        if (scenario_requests_nth_open(n, &id) == 0)
            break;
        // A dropped way holds -1, so the test for id >= 0 keeps an unset id from matching it.
        if (id >= 0 && (id == c.first_land || id == c.first_sea)) {
            // chosen_request is set before the call, so it already names this request while
            // scenario_request_fulfil runs.
            chosen_request = id;
            scenario_request_fulfil(id);
        }
    }
    screen_redraw_request = 1;
}
