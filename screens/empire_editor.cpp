// The empire editor (screen 21): its mode panel, placing, picking and deleting empire objects, the route
// tools, and the mark shown while the empire file lacks some edit.
#include "screens/empire_editor.h"

#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "records/empire.h"
#include "records/trade_route.h"
#include "scenario/empire_editor.h"
#include "scenario/empire_objects.h"
#include "scenario/trade_route_edit.h"
#include "scenario/trade_routes.h"
#include "screens/dialogs.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"

#include <algorithm>
#include <climits>

// Carries out the empire editor's changes to objects and trade routes and draws its mode panel.
// Button callbacks and the map's mouse functions work on a shared selection: the mode, the picked
// slot with its kind and image, and the edited route. The object table is kept packed, so
// objects_in_use gives both the count and the next free slot. Placing, moving, deleting and the
// route changes end in edited(), which clears empire_saved until save() sets it again. Placing a
// city or deleting an object also rebuilds the trade-city table.
int32_t empire_editor_mode = EMPIRE_EDIT_PLACE;
int32_t empire_editor_picked_kind = EMPIRE_OBJECT_CITY;
int32_t empire_editor_picked_slot;
int32_t empire_editor_countdown;
int32_t empire_editor_route = 1;
// -1 stands for no chosen point; it is set again when the edited route changes, since a point
// index belongs to one route.
int32_t empire_editor_route_point = -1;
int32_t empire_saved = 1;
int32_t empire_editor_image = 0;

namespace
{

constexpr int32_t TEXT_GROUP = 44;
constexpr int32_t PICTURE_GROUP = 459;
constexpr int32_t LABEL_WIDTH = 90; // a text label's box
constexpr int32_t LABEL_HEIGHT = 20;
constexpr int32_t MAX_CITY_OBJECTS = 60;
constexpr int32_t MAX_ROUTE_STEP = 50;
constexpr int32_t POPUP_TOO_MANY_CITIES = 34;
constexpr uint16_t RED = 0xF800;

// The route number typed on the pad; checked before it names a route.
int32_t typed_route_number;

void edited()
{
    empire_saved = 0;
    screen_redraw_request = 1;
}

// Counts the unbroken run from slot 0 and stops at the first free one. With slots 0 to 2 used the
// result is 3, which is also where the next object goes. A gap would hide the objects behind it,
// so deleting must close up the table.
int32_t objects_in_use()
{
    int32_t n = 0;
    while (n < MAX_EMPIRE_OBJECTS && empire_objects[n].in_use)
        n++;
    return n;
}

int32_t city_objects()
{
    int32_t n = 0;
    for (int32_t i = 0; i < objects_in_use(); i++)
        n += empire_objects[i].kind == EMPIRE_OBJECT_CITY ? 1 : 0;
    return n;
}

void mode_set()
{
    const int32_t mode = button_param1;
    // Object mode needs something to show, so an empty table leaves the current mode as it is.
    if (mode == EMPIRE_EDIT_OBJECT && objects_in_use() == 0)
        return;
    empire_editor_mode = mode;
    if (mode == EMPIRE_EDIT_OBJECT) {
        // The slot may be left over from a longer table: slot 5 with three objects falls back to
        // 0.
        if (empire_editor_picked_slot < 0 || empire_editor_picked_slot >= objects_in_use())
            empire_editor_picked_slot = 0;
        const EmpireObject &o = empire_objects[empire_editor_picked_slot];
        empire_editor_picked_kind = o.kind;
        empire_editor_image = o.image;
    }
    screen_redraw_request = 1;
}

// Button callbacks take no arguments, so this and the next wrappers pass on the current selection
// or drop a result.
void delete_object()
{
    empire_editor_object_delete(empire_editor_picked_slot);
}

void new_route()
{
    empire_editor_route_new();
}

void edit_routes()
{
    empire_editor_mode = EMPIRE_EDIT_ROUTES;
    empire_editor_route_select(1);
}

void save()
{
    empire_save();
    empire_saved = 1;
    screen_redraw_request = 1;
}

void leave()
{
    empire_editor_done();
}

// Place mode: the kind of the objects placed next (0 picture, 1 city, 2 text label).
void new_kind_set()
{
    empire_editor_picked_kind = button_param1;
    // A picture placed while no image is chosen would get image 0 and no size, so the first of the
    // group is taken.
    if (button_param1 == EMPIRE_OBJECT_PICTURE && !empire_editor_image)
        empire_editor_image = sprite_group_first_image(PICTURE_GROUP);
    screen_redraw_request = 1;
}

void route_number_typed()
{
    empire_editor_route_select(typed_route_number);
}

// The pad writes to a scratch variable and not to empire_editor_route, so an out-of-range number
// cannot become an index into trade_routes before empire_editor_route_select has checked it.
void route_number_pad()
{
    typed_route_number = empire_editor_route;
    numeric_entry_open_int(223, display_state.height - 300, &typed_route_number, route_number_typed);
}

void route_step_typed()
{
    // The path sampler takes 1..50 pixels between points.
    TradeRoute &route = trade_routes[empire_editor_route];
    // The pad has already written the byte in place, so it is corrected here before the path is
    // built: 0 becomes 1 and 200 becomes 50. The stored path depends on the step and must be
    // rebuilt after it.
    route.step = static_cast<uint8_t>(std::clamp<int32_t>(route.step, 1, MAX_ROUTE_STEP));
    trade_route_build_path(empire_editor_route);
    edited();
}

void route_step_pad()
{
    // The pad gets the address of a table entry, so the index has to be checked first.
    if (empire_editor_route <= 0 || empire_editor_route >= MAX_TRADE_ROUTES)
        return;
    numeric_entry_open_byte(223, display_state.height - 300, &trade_routes[empire_editor_route].step,
                            route_step_typed);
}

void route_sea_toggle()
{
    empire_editor_route_toggle_sea();
}

void route_delete()
{
    empire_editor_route_delete();
}

} // namespace

// clang-format off
GenericButton empire_editor_mode_buttons[8] = {
    {0, 30, 100, 48, mode_set, button_none, GENERIC_PRESS_LEFT, EMPIRE_EDIT_PLACE, 0},
    {0, 50, 100, 68, mode_set, button_none, GENERIC_PRESS_LEFT, EMPIRE_EDIT_OBJECT, 0},
    {0, 70, 100, 88, delete_object, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 90, 100, 108, mode_set, button_none, GENERIC_PRESS_LEFT, EMPIRE_EDIT_SETTINGS, 0},
    {104, 30, 204, 48, new_route, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {104, 50, 204, 68, edit_routes, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {104, 70, 204, 88, save, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {104, 90, 204, 108, leave, button_none, GENERIC_PRESS_LEFT, 0, 0},
};
GenericButton empire_editor_place_buttons[3] = {
    {0, 0, 180, 20, new_kind_set, button_none, GENERIC_PRESS_LEFT, EMPIRE_OBJECT_PICTURE, 0},
    {0, 25, 180, 45, new_kind_set, button_none, GENERIC_PRESS_LEFT, EMPIRE_OBJECT_CITY, 0},
    {0, 50, 180, 70, new_kind_set, button_none, GENERIC_PRESS_LEFT, EMPIRE_OBJECT_BOX, 0},
};
// Offsets from (223, height - 114). empire_editor_draw_modes takes the frames from this table but
// places the texts by its own numbers, so a moved button needs its text moved as well.
GenericButton empire_editor_route_buttons[4] = {
    {0, 0, 150, 20, route_step_pad, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 25, 150, 45, route_sea_toggle, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 50, 150, 70, route_number_pad, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 75, 150, 95, route_delete, button_none, GENERIC_PRESS_LEFT, 0, 0},
};
// clang-format on

bool empire_editor_route_select(int32_t number)
{
    // The number comes from the pad: anything outside the editable routes changes nothing.
    if (number < 1 || number >= MAX_TRADE_ROUTES)
        return false;
    TradeRoute &route = trade_routes[number];
    if (!route.in_use) {
        // Clearing comes before the ends are set to -1, so it cannot overwrite them. Looking at a
        // free route is not an edit, and empire_saved stays as it is.
        trade_route_clear(number);
        route.start_city = route.end_city = -1;
    }
    empire_editor_route = number;
    empire_editor_route_point = -1;
    screen_redraw_request = 1;
    return true;
}

bool empire_editor_route_new()
{
    for (int32_t r = 1; r < MAX_TRADE_ROUTES; r++) {
        if (trade_routes[r].in_use)
            continue;
        // With routes 1 and 2 in use, 3 is taken. The flag follows the clearing, so that the slot
        // counts as used and the next call passes over it.
        trade_route_clear(r);
        trade_route_set_flag(r, 1);
        trade_routes[r].start_city = trade_routes[r].end_city = -1;
        empire_editor_route = r;
        empire_editor_route_point = -1;
        empire_editor_mode = EMPIRE_EDIT_NEW_ROUTE;
        edited();
        return true;
    }
    return false;
}

void empire_editor_route_toggle_sea()
{
    if (empire_editor_route <= 0 || empire_editor_route >= MAX_TRADE_ROUTES)
        return;
    TradeRoute &route = trade_routes[empire_editor_route];
    // A kind that is not sea turns into sea, so a route has one of the two kinds after the first
    // press.
    route.kind = route.kind == TRADE_ROUTE_KIND_SEA ? TRADE_ROUTE_KIND_LAND : TRADE_ROUTE_KIND_SEA;
    edited();
}

void empire_editor_route_delete()
{
    const int32_t r = empire_editor_route;
    if (r <= 0 || r >= MAX_TRADE_ROUTES)
        return;
    trade_route_clear(r);
    trade_route_set_flag(r, 0);
    trade_routes[r].start_city = trade_routes[r].end_city = -1;
    // Route 5 gives way to 4, and route 1 stays on 1, so the current number does not fall to 0.
    empire_editor_route = r > 1 ? r - 1 : 1;
    empire_editor_route_point = -1;
    edited();
}

void empire_editor_object_delete(int32_t slot)
{
    const int32_t count = objects_in_use();
    if (slot < 0 || slot >= count)
        return;
    // The object goes first, then the count and the trade-city table are renewed, because the
    // following objects have changed their slots by then.
    empire_remove_object(slot);
    empire_count_objects();
    trade_city_table_build();
    // The selection steps on to the object that took the slot, or back to the new last one.
    const int32_t left = count - 1;
    // Of five objects, deleting slot 1 keeps the selection on 1, while deleting slot 4 leaves four
    // and moves it to 3. Deleting the sole object gives -1, which the next test turns into slot 0
    // and place mode.
    empire_editor_picked_slot = slot < left ? slot : left - 1;
    if (empire_editor_picked_slot < 0) {
        empire_editor_picked_slot = 0;
        empire_editor_mode = EMPIRE_EDIT_PLACE;
    } else {
        empire_editor_picked_kind = empire_objects[empire_editor_picked_slot].kind;
    }
    edited();
}

int32_t empire_editor_place_at(int32_t map_x, int32_t map_y, int32_t kind)
{
    const int32_t slot = objects_in_use();
    // A full table is refused silently, whereas too many cities open a popup.
    if (slot >= EMPIRE_EDITOR_MAX_OBJECTS)
        return -1;
    if (kind == EMPIRE_OBJECT_CITY && city_objects() >= MAX_CITY_OBJECTS) {
        confirm_popup_open(POPUP_TOO_MANY_CITIES, nullptr, 0);
        return -1;
    }
    EmpireObject &o = empire_objects[slot];
    // The slot may hold values of a deleted object, so the whole entry is reset before it is
    // filled.
    o = EmpireObject{};
    o.kind = static_cast<uint8_t>(kind);
    o.in_use = 1;
    if (kind == EMPIRE_OBJECT_CITY) {
        o.role = EMPIRE_ROLE_TRADING;
        // The call is given just the slot, so kind, use and role have to stand in the entry
        // beforehand.
        o.image = static_cast<uint16_t>(empire_object_image(slot));
    } else if (kind == EMPIRE_OBJECT_PICTURE) {
        o.image = static_cast<uint16_t>(empire_editor_image);
        // Offset within the picture group: the eighth picture is stored as 7.
        o.image_offset = static_cast<uint16_t>(empire_editor_image - sprite_group_first_image(PICTURE_GROUP));
    }
    if (kind == EMPIRE_OBJECT_BOX) {
        o.width = LABEL_WIDTH;
        o.height = LABEL_HEIGHT;
    } else if (o.image) {
        const ImageRecord *image = sprite_image_record(o.image);
        o.width = static_cast<uint16_t>(image->width);
        o.height = static_cast<uint16_t>(image->height);
    }
    // The point becomes the middle of the object: a label 90 wide placed at 200 starts at 155.
    o.x = static_cast<int16_t>(map_x - o.width / 2);
    o.y = static_cast<int16_t>(map_y - o.height / 2);
    o.marker_x = o.x;
    o.marker_y = o.y;
    o.edit_timer = 10;
    if (kind == EMPIRE_OBJECT_CITY) {
        empire_city_icons_set();
        // Setting the city icons can change the size, so the city is centred again with the size
        // it has now.
        o.x = static_cast<int16_t>(map_x - o.width / 2);
        o.y = static_cast<int16_t>(map_y - o.height / 2);
        trade_city_table_build();
    }
    empire_editor_picked_slot = slot;
    edited();
    return slot;
}

void empire_editor_place_object()
{
    if (!empire_map_mouse_in_map())
        return;
    empire_editor_place_at(empire_map_mouse_map_x(), empire_map_mouse_map_y(), empire_editor_picked_kind);
}

int32_t empire_editor_pick_object()
{
    if (!empire_map_mouse_in_map())
        return 0;
    const int32_t object =
        empire_map_object_at(empire_map_mouse_map_x(), empire_map_mouse_map_y(), INT32_MAX);
    // The map lookup answers with the slot plus one, 0 or less meaning no hit: 3 is slot 2.
    if (object <= 0)
        return 0;
    empire_editor_picked_slot = object - 1;
    empire_editor_picked_kind = empire_objects[object - 1].kind;
    empire_editor_image = empire_objects[object - 1].image;
    screen_redraw_request = 1;
    return 1;
}

void empire_editor_drag_object()
{
    if (!empire_map_mouse_in_map() || empire_editor_picked_slot < 0 ||
        empire_editor_picked_slot >= objects_in_use())
        return;
    EmpireObject &o = empire_objects[empire_editor_picked_slot];
    // The shift is taken from the centred position, so the marker can follow by the same amount
    // and keep its distance. Width 40, mouse at 100 and x at 70 give 100 - 20 - 70 = 10.
    const int32_t dx = empire_map_mouse_map_x() - o.width / 2 - o.x;
    const int32_t dy = empire_map_mouse_map_y() - o.height / 2 - o.y;
    // A mouse held still must not mark the empire as unsaved or ask for a redraw.
    if (!dx && !dy)
        return;
    o.x = static_cast<int16_t>(o.x + dx);
    o.y = static_cast<int16_t>(o.y + dy);
    o.marker_x = static_cast<int16_t>(o.marker_x + dx);
    o.marker_y = static_cast<int16_t>(o.marker_y + dy);
    o.edit_timer = 10;
    edited();
}

void empire_editor_nudge_object(int32_t direction, int32_t step)
{
    if (empire_editor_mode != EMPIRE_EDIT_OBJECT || empire_editor_picked_slot < 0 ||
        empire_editor_picked_slot >= objects_in_use())
        return;
    EmpireObject &o = empire_objects[empire_editor_picked_slot];
    // Directions run clockwise from 0, straight up, with y growing downwards. Direction 3 with
    // step 5 moves the object 5 right and 5 down.
    static constexpr int32_t dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int32_t dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    if (direction < 0 || direction > 7)
        return;
    o.x = static_cast<int16_t>(o.x + dx[direction] * step);
    o.y = static_cast<int16_t>(o.y + dy[direction] * step);
    o.marker_x = static_cast<int16_t>(o.marker_x + dx[direction] * step);
    o.marker_y = static_cast<int16_t>(o.marker_y + dy[direction] * step);
    o.edit_timer = 10;
    edited();
}

void empire_editor_done()
{
    empire_map_close();
}

void empire_editor_draw_modes()
{
    const int32_t h = display_state.height;
    const int32_t font = font_id(FONT_GROUP_SMALL);
    static constexpr int32_t left_texts[4] = {0, 1, 2, 3};
    // -1 marks a command that is not a mode, such as deleting or saving; no mode has that value,
    // so its text does not turn red.
    static constexpr int32_t left_modes[4] = {EMPIRE_EDIT_PLACE, EMPIRE_EDIT_OBJECT, -1,
                                              EMPIRE_EDIT_SETTINGS};
    static constexpr int32_t right_texts[4] = {166, 167, 75, 7};
    static constexpr int32_t right_modes[4] = {EMPIRE_EDIT_NEW_ROUTE, EMPIRE_EDIT_ROUTES, -1, -1};
    for (int32_t k = 0; k < 4; k++) {
        const int32_t y = h - 84 + 20 * k;
        text_draw_group_centered(TEXT_GROUP, left_texts[k], 15, y, 100, font,
                                 empire_editor_mode == left_modes[k] ? RED : 0);
        text_draw_group_centered(TEXT_GROUP, right_texts[k], 119, y, 100, font,
                                 empire_editor_mode == right_modes[k] ? RED : 0);
    }
    if (empire_editor_mode == EMPIRE_EDIT_NEW_ROUTE || empire_editor_mode == EMPIRE_EDIT_ROUTES) {
        // The pointer is used without a test, which relies on the route number staying within the
        // range that selecting, adding and deleting keep.
        const TradeRoute &route = *trade_route_get(empire_editor_route);
        const int32_t x = 223;
        const int32_t y = h - 114;
        for (int32_t k = 0; k < 4; k++) {
            const GenericButton &b = empire_editor_route_buttons[k];
            draw_rect(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1, 0);
        }
        text_draw_group(TEXT_GROUP, 214, x + 6, y + 5, font, 0);
        text_draw_number(route.step, '@', "", x + 100, y + 5, font, 0);
        text_draw_group(TEXT_GROUP, route.kind == TRADE_ROUTE_KIND_SEA ? 199 : 200, x + 6, y + 30, font, 0);
        text_draw_group(TEXT_GROUP, 143, x + 6, y + 55, font, 0);
        text_draw_number(empire_editor_route, '@', "", x + 100, y + 55, font, 0);
        text_draw_group(TEXT_GROUP, 168, x + 6, y + 80, font, 0);
        return;
    }
    empire_editor_draw_fields();
}

void empire_editor_draw_object()
{
    if (empire_editor_mode != EMPIRE_EDIT_OBJECT || empire_editor_picked_slot < 0 ||
        empire_editor_picked_slot >= objects_in_use())
        return;
    const EmpireObject &o = empire_objects[empire_editor_picked_slot];
    const int32_t w = o.kind == EMPIRE_OBJECT_BOX ? LABEL_WIDTH : o.width;
    const int32_t hgt = o.kind == EMPIRE_OBJECT_BOX ? LABEL_HEIGHT : o.height;
    // The map picture starts 16 pixels inside the screen. With scroll 100 and x 300 the frame
    // begins at 16 - 100 + 300 - 4 = 212; the 4 here and the 8 in the size leave a margin of four
    // pixels all round.
    const int32_t x = 16 - empire_map_scroll_x + o.x - 4;
    const int32_t y = 16 - empire_map_scroll_y + o.y - 4;
    // The frame of a half-scrolled object must not run over the border or the panel. The clip has
    // to be reset afterwards, or later drawing would be cut off too.
    clip_rect_set(16, 16, display_state.width - 16, display_state.height - 130);
    draw_rect(x, y, w + 8, hgt + 8, RED);
    clip_rect_reset();
}

void unsaved_data_banner_draw()
{
    if (empire_saved)
        return;
    const int32_t font = font_id(FONT_GROUP_TITLE);
    // The copy in colour 0 goes first, one pixel lower and to the right, so that it forms a shadow
    // under the red text.
    text_draw("UNSAVED DATA ", 40, 40, font, 0);
    text_draw("UNSAVED DATA ", 39, 39, font, RED);
}
