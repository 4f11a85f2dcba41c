// The empire editor's fields of the picked object (a city's role, name, label side, route, cost, goods
// and trade levels; a picture's image; a label's text; a number pair), the empire settings, the goods
// rule of its selection list and the trade-level dialog (screen 36).
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/empire_objects.h"
#include "scenario/trade.h"
#include "scenario/trade_routes.h"
#include "screens/dialogs.h"
#include "screens/empire_editor.h"
#include "screens/empire_screens.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"
#include "shell/screen_shell.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{

// Shows and changes the values of the object picked in the empire editor, the empire settings and
// a city's trade levels. Button callbacks read button_param1 and change a value at once, open a
// list that writes through a pointer, or open the number pad. Pad numbers land in a scratch
// variable and reach an object through empire_editor_pad_store, which checks their range. Changes
// to an object end in object_edited, which refreshes what depends on it and marks the empire as
// unsaved. The pick is shared with the rest of the editor, so picked() tests the slot before
// handing out an object.
constexpr int32_t FIELD_X = 223; // the fields' origin: x, and y = height - FIELD_UP
constexpr int32_t FIELD_UP = 114;
constexpr int32_t TEXT_GROUP = 44;
constexpr int32_t ROLE_GROUP = 39;
constexpr int32_t LABEL_SIDE_GROUP = 86;
constexpr int32_t LABEL_GROUP = 196;
constexpr int32_t LABEL_TEXTS = 17;
constexpr int32_t CITY_NAMES = 52;
// Entries per column of the long lists, so that they fit over the map of a 640 x 480 screen.
constexpr int32_t NAMES_PER_COLUMN = 18;
constexpr int32_t GOODS_PER_COLUMN = 16;
constexpr int32_t RESOURCE_GROUP = 23;
constexpr int32_t RESOURCE_ICON_GROUP = 398;
constexpr int32_t PICTURE_GROUP = 459;
constexpr int32_t EDIT_TIMER = 10;
constexpr int32_t NOTICE_NO_MORE_FOOD = 69;
constexpr int32_t NOTICE_NO_STRAW_FOR_MEAT = 70;
constexpr int32_t MOST_FOODS_OFFERED = 4;
constexpr int32_t TRADE_LEVEL_SCREEN = 36;
constexpr int32_t TRADE_PRICES_SCREEN = 78;
// Equals the number of entries in editor_dialog_36_buttons, whose parameters index
// trade_level_rows; the sizes have to change together.
constexpr int32_t TRADE_LEVEL_ROWS = 16;
constexpr uint16_t RED = 0xF800;
// Goods slot cells: sells in two rows of seven, buys in one row of eight, right of the six field rows.
constexpr int32_t SLOT_X = 150;
constexpr int32_t SLOT_W = 26; // pitch; a cell is two pixels narrower
constexpr int32_t SLOT_H = 26;
// These positions appear again, written out, in empire_editor_city_table: the sold rows start at
// 14 and 14 + 26 = 40, the bought row at 82. Change both, or clicks and drawn cells drift apart.
constexpr int32_t SELLS_Y = 14;
constexpr int32_t BUYS_Y = 82;
constexpr int32_t SELLS_PER_ROW = 7;

int32_t band_y()
{
    return display_state.height - FIELD_UP;
}

// Counts the unbroken run of used slots from 0, by the same rule as in the code that places and
// deletes objects. The two must agree, since both judge the picked slot by this count.
int32_t objects_in_use()
{
    int32_t n = 0;
    while (n < MAX_EMPIRE_OBJECTS && empire_objects[n].in_use)
        n++;
    return n;
}

// The picked object, or nullptr when the pick names no object in use.
EmpireObject *picked()
{
    if (empire_editor_picked_slot < 0 || empire_editor_picked_slot >= objects_in_use())
        return nullptr;
    return &empire_objects[empire_editor_picked_slot];
}

// Gives nullptr for a pick of another kind as well as for no pick, so callers need a single test
// before touching city values.
EmpireObject *picked_city()
{
    EmpireObject *o = picked();
    return o && o->kind == EMPIRE_OBJECT_CITY ? o : nullptr;
}

// Closes a change to the picked object and also serves the selection lists as their callback,
// after they have written the new value. Without a valid pick it does nothing, not even mark the
// empire as unsaved.
void object_edited()
{
    EmpireObject *o = picked();
    if (!o)
        return;
    o->edit_timer = EDIT_TIMER;
    // A city's icons and the trade-city table are derived from its values, so both are renewed
    // here; the other kinds need neither.
    if (o->kind == EMPIRE_OBJECT_CITY) {
        empire_city_icons_set();
        trade_city_table_build();
    }
    empire_saved = 0;
    screen_redraw_request = 1;
}

// Both groups are indexed by the same stored subkind, so switching the style changes the text
// shown and not the city's data.
int32_t name_group()
{
    return settings_record.city_name_style ? 21 : 195;
}

// ---- the picture stepper ------------------------------------------------------------------------

int32_t picture_first()
{
    return sprite_group_first_image(PICTURE_GROUP);
}

int32_t picture_last()
{
    // The last picture is the one before the next group's start: with 900 and 912 it is 911. If
    // the next group gives no higher number, the range shrinks to the first picture instead of
    // turning negative.
    const int32_t next = sprite_group_first_image(PICTURE_GROUP + 1);
    return std::max(picture_first(), next - 1);
}

// button_param1: 0 back one, 1 on one, 2 the first, 3 the middle, 4 the last; wraps at the ends.
void picture_step()
{
    const int32_t first = picture_first();
    const int32_t last = picture_last();
    // In object mode the buttons change the picked picture. In the other modes, or without a pick,
    // o is nullptr and they change the image for the next picture placed.
    EmpireObject *o = empire_editor_mode == EMPIRE_EDIT_OBJECT ? picked() : nullptr;
    if (o && o->kind != EMPIRE_OBJECT_PICTURE)
        return;
    int32_t image = o ? o->image : empire_editor_image;
    // The remembered image can be 0 or come from a picked city. It is brought into the group
    // before the step, so going back from there ends on the last picture.
    if (image < first || image > last)
        image = first;
    switch (button_param1) {
    case 0:
        image = image > first ? image - 1 : last;
        break;
    case 1:
        image = image < last ? image + 1 : first;
        break;
    case 2:
        image = first;
        break;
    case 3:
        // For pictures 900 to 911 the middle is 900 + 11 / 2 = 905, the half being cut off.
        image = first + (last - first) / 2;
        break;
    default:
        image = last;
        break;
    }
    // Remembered even when an object is edited, so the next picture placed looks like this one.
    empire_editor_image = image;
    if (o) {
        // Image, offset within the group and size belong together and change in one go. The
        // position is left alone, so the top left corner stays where it was.
        o->image = static_cast<uint16_t>(image);
        o->image_offset = static_cast<uint16_t>(image - first);
        const ImageRecord *record = sprite_image_record(image);
        o->width = static_cast<uint16_t>(record->width);
        o->height = static_cast<uint16_t>(record->height);
        object_edited();
    }
    // Without an object object_edited has not run, and the new number would not appear.
    screen_redraw_request = 1;
}

// ---- numbers typed on the pad -------------------------------------------------------------------

int32_t typed_value;
// The pad's callback takes no argument, so the field it was opened for is remembered here until
// typed_store runs.
int32_t typed_field;

// The result is dropped: a number outside the range leaves the field with its old value.
void typed_store()
{
    empire_editor_pad_store(typed_field, typed_value);
}

// The pad receives the address of typed_value, which therefore has to outlive this call; a local
// variable would not. It is filled first, so that the pad starts from the current number.
void pad_open(int32_t field, int32_t shown)
{
    typed_field = field;
    typed_value = shown;
    numeric_entry_open_int(FIELD_X, display_state.height - 300, &typed_value, typed_store);
}

void city_route_pad()
{
    if (const EmpireObject *o = picked_city())
        pad_open(EMPIRE_PAD_CITY_ROUTE, o->route_id);
}

void city_cost_pad()
{
    if (const EmpireObject *o = picked_city())
        pad_open(EMPIRE_PAD_CITY_COST, o->route_cost);
}

void pair_pad()
{
    const EmpireObject *o = picked();
    if (!o)
        return;
    // The parameter picks the half of the pair, 0 for the first byte and 1 for the second, for
    // both the field and the number shown.
    pad_open(button_param1 ? EMPIRE_PAD_PAIR_SECOND : EMPIRE_PAD_PAIR_FIRST,
             button_param1 ? o->editor_value_2 : o->editor_value_1);
}

void library_empire_pad()
{
    // The pad's own special mode copies the typed empire (1-based) into the edited slot.
    numeric_entry_open(FIELD_X, display_state.height - 300, 4, nullptr, nullptr, &typed_value, 2);
}

void scenario_empire_pad()
{
    // Stored from 0 but shown and typed from 1: empire_id 4 opens the pad with 5, and storing
    // takes the 1 off again.
    pad_open(EMPIRE_PAD_SCENARIO_EMPIRE, scenario_record.empire_id + 1);
}

void trade_prices_open()
{
    screen_change(TRADE_PRICES_SCREEN);
    screen_redraw_request = 1;
}

// Previous or next empire of the library (button_param1 -1 or +1).
void library_empire_step()
{
    // The ends do not wrap, unlike those of the picture stepper: one step back from empire 0 stays
    // on 0.
    current_empire = std::clamp(current_empire + button_param1, 0, EMPIRE_COUNT - 1);
    // Loading comes first, because the trade-city table is then built from the new empire's
    // objects.
    empire_load();
    trade_city_table_build();
    trader_stats_clear_all();
    // The empire brings its own scroll position. It is clamped afterwards, since how far the map
    // can scroll depends on the window and not just on the empire.
    empire_map_scroll_x = empire_descriptors[current_empire].scroll_x;
    empire_map_scroll_y = empire_descriptors[current_empire].scroll_y;
    empire_map_clamp_scroll();
    screen_redraw_request = 1;
}

// ---- selection lists ----------------------------------------------------------------------------

void city_role_list()
{
    // The list is given the address of the role byte and writes the choice there itself;
    // object_edited then does the follow-up work. The lists below work the same way.
    if (EmpireObject *o = picked_city())
        select_list_popup_open(FIELD_X, 16, EMPIRE_ROLE_COUNT, ROLE_GROUP, 0, &o->role, nullptr, nullptr, 0,
                               1, 0, object_edited, 0, 0);
}

// The 52 names in columns of 18 make three columns, the last with 16.
void city_name_list()
{
    if (EmpireObject *o = picked_city())
        select_list_popup_open(16, 16, CITY_NAMES, name_group(), 0, &o->subkind, nullptr, nullptr, 0, 1, 0,
                               object_edited, 0, NAMES_PER_COLUMN);
}

// A label keeps its text number in subkind, the same byte that holds a city's name number, so its
// meaning depends on the object's kind.
void label_text_list()
{
    if (EmpireObject *o = picked())
        select_list_popup_open(FIELD_X, 16, LABEL_TEXTS, LABEL_GROUP, 0, &o->subkind, nullptr, nullptr, 0, 1,
                               0, object_edited, 0, 0);
}

void label_side_cycle()
{
    EmpireObject *o = picked_city();
    if (!o)
        return;
    // Runs through 0, 1, 2, 3 and back to 0.
    o->attribute = static_cast<uint8_t>((o->attribute + 1) % 4);
    object_edited();
}

// The dialog finds its city through the picked slot, so it is not opened unless a city is picked.
void trade_levels_open()
{
    if (!picked_city())
        return;
    screen_change(TRADE_LEVEL_SCREEN);
    screen_redraw_request = 1;
}

// button_param1: the slot, sells 0..13 then buys 14..21. The list offers the resources the slot's list
// does not hold yet (never 27 for sale), with 0 first to empty the slot.
void goods_slot_list()
{
    EmpireObject *o = picked_city();
    const int32_t slot = button_param1;
    // The slot number becomes an array index further down, so anything outside 0..21 is turned
    // away here.
    if (!o || slot < 0 || slot >= EMPIRE_OBJECT_SELLS + EMPIRE_OBJECT_BUYS)
        return;
    const bool sells = slot < EMPIRE_OBJECT_SELLS;
    uint8_t *list = sells ? o->sells : o->buys;
    const int32_t size = sells ? EMPIRE_OBJECT_SELLS : EMPIRE_OBJECT_BUYS;
    int32_t count = 0;
    // The choice 0 stands in front as the value of an empty slot, so the offered goods start at
    // index 1.
    select_list_values[count++] = 0;
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++) {
        if (sells && !resource_is_tradable(r))
            continue;
        // The whole list is searched, the clicked slot included, so a good cannot be entered twice
        // and the slot's present one is not offered again. Just the one list counts: a good among
        // the sold can still be offered for buying.
        if (std::find(list, list + size, r) != list + size)
            continue;
        select_list_values[count++] = r;
    }
    // The bought slots follow the 14 sold, so slot 16 is buys[2].
    uint8_t *target = sells ? &o->sells[slot] : &o->buys[slot - EMPIRE_OBJECT_SELLS];
    select_list_popup_open(FIELD_X, 16, count, RESOURCE_GROUP, 0, target, nullptr, nullptr, 0, 1, 1,
                           object_edited, 1, GOODS_PER_COLUMN);
}

// ---- the trade-level dialog ---------------------------------------------------------------------

// The resources listed on screen 36, -1 past the last.
int32_t trade_level_rows[TRADE_LEVEL_ROWS];

void trade_level_rows_build()
{
    // Emptying the rows first removes those of a city shown before, and leaves no row active when
    // no city is picked.
    std::fill(std::begin(trade_level_rows), std::end(trade_level_rows), -1);
    const EmpireObject *o = picked_city();
    if (!o)
        return;
    int32_t n = 0;
    // Goods come in the order of their numbers. One that is both sold and bought gets a single
    // row, and the list stops at 16 rows even if more would qualify.
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST && n < TRADE_LEVEL_ROWS; r++)
        if (empire_object_sells(empire_editor_picked_slot, r) ||
            empire_object_buys(empire_editor_picked_slot, r))
            trade_level_rows[n++] = r;
}

// An empty slot, value 0, shows its bare frame. Numbers past the last good are left out too,
// because they would pick an image that is no goods icon.
void slot_draw(int32_t x, int32_t y, int32_t resource)
{
    draw_frame_inset(x, y, SLOT_W - 2, SLOT_H - 2);
    if (resource > 0 && resource <= RESOURCE_GOODS_LAST)
        image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + resource, x, y);
}

void button_frame(const GenericButton &b, int32_t x, int32_t y)
{
    draw_rect(x + b.x1, y + b.y1, b.x2 - b.x1, b.y2 - b.y1, 0);
}

// A field's name, and its number at the end of the field.
void label_and_number(int32_t label, int32_t value, int32_t x, int32_t y, int32_t font)
{
    text_draw_group(TEXT_GROUP, label, x, y, font, 0);
    text_draw_number(value, '@', "", x + 96, y, font, 0);
}

// The text positions repeat the 19-pixel spacing of empire_editor_city_buttons with an inset of 4:
// the fourth button starts at 57 and its text at 61.
void city_fields_draw(const EmpireObject &o, int32_t x, int32_t y, int32_t font)
{
    for (const GenericButton &b : empire_editor_city_buttons)
        button_frame(b, x, y);
    text_draw_group(ROLE_GROUP, o.role, x + 4, y + 4, font, 0);
    text_draw_group(name_group(), o.subkind, x + 4, y + 23, font, 0);
    text_draw_group(LABEL_SIDE_GROUP, o.attribute, x + 4, y + 42, font, 0);
    label_and_number(143, o.route_id, x + 4, y + 61, font);
    label_and_number(169, o.route_cost, x + 4, y + 80, font);
    text_draw_group(TEXT_GROUP, 170, x + 4, y + 99, font, 0);
    text_draw_group(TEXT_GROUP, 171, x + SLOT_X, y, font, 0);
    // Slot 9 falls in column 9 % 7 = 2 of row 9 / 7 = 1, at 150 + 52 = 202 and 14 + 26 = 40, the
    // same corner as entry 9 of empire_editor_city_table.
    for (int32_t k = 0; k < EMPIRE_OBJECT_SELLS; k++)
        slot_draw(x + SLOT_X + SLOT_W * (k % SELLS_PER_ROW), y + SELLS_Y + SLOT_H * (k / SELLS_PER_ROW),
                  o.sells[k]);
    // The player's own city has no bought goods to show; empire_editor_resource_at leaves the same
    // slots out.
    if (o.role == EMPIRE_ROLE_OWN)
        return;
    text_draw_group(TEXT_GROUP, 172, x + SLOT_X, y + BUYS_Y - 13, font, 0);
    for (int32_t k = 0; k < EMPIRE_OBJECT_BUYS; k++)
        slot_draw(x + SLOT_X + SLOT_W * k, y + BUYS_Y, o.buys[k]);
}

} // namespace

// clang-format off
ImageButton empire_editor_object_image_buttons[5] = {
    {190, 0, 19, 24, picture_step, 0, 0, IMAGE_BUTTON_REPEAT, 0, 0},
    {216, 0, 21, 24, picture_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
    {190, 30, 19, 24, picture_step, 0, 0, IMAGE_BUTTON_REPEAT, 2, 0},
    {216, 30, 21, 24, picture_step, 0, 0, IMAGE_BUTTON_REPEAT, 3, 0},
    {242, 30, 21, 24, picture_step, 0, 0, IMAGE_BUTTON_REPEAT, 4, 0},
};
GenericButton empire_editor_city_buttons[6] = {
    {0, 0, 140, 17, city_role_list, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 19, 140, 36, city_name_list, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 38, 140, 55, label_side_cycle, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 57, 140, 74, city_route_pad, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 76, 140, 93, city_cost_pad, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 95, 140, 112, trade_levels_open, button_none, GENERIC_PRESS_LEFT, 0, 0},
};

// The goods slots: the 14 sold (two rows of seven), then the 8 bought.
GenericButton empire_editor_city_table[EMPIRE_EDITOR_GOODS_SLOTS] = {
    {150, 14, 174, 38, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {176, 14, 200, 38, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 1, 0},
    {202, 14, 226, 38, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 2, 0},
    {228, 14, 252, 38, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 3, 0},
    {254, 14, 278, 38, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 4, 0},
    {280, 14, 304, 38, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 5, 0},
    {306, 14, 330, 38, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 6, 0},
    {150, 40, 174, 64, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 7, 0},
    {176, 40, 200, 64, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 8, 0},
    {202, 40, 226, 64, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 9, 0},
    {228, 40, 252, 64, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 10, 0},
    {254, 40, 278, 64, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 11, 0},
    {280, 40, 304, 64, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 12, 0},
    {306, 40, 330, 64, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 13, 0},
    {150, 82, 174, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 14, 0},
    {176, 82, 200, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 15, 0},
    {202, 82, 226, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 16, 0},
    {228, 82, 252, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 17, 0},
    {254, 82, 278, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 18, 0},
    {280, 82, 304, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 19, 0},
    {306, 82, 330, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 20, 0},
    {332, 82, 356, 106, goods_slot_list, button_none, GENERIC_PRESS_LEFT, 21, 0},
};
// The parameters 0 and 1 tell pair_pad which byte of the pair to edit.
GenericButton empire_editor_kind3_buttons[2] = {
    {0, 0, 100, 20, pair_pad, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 25, 100, 45, pair_pad, button_none, GENERIC_PRESS_LEFT, 1, 0},
};
GenericButton empire_editor_kind2_buttons[1] = {
    {0, 0, 180, 20, label_text_list, button_none, GENERIC_PRESS_LEFT, 0, 0},
};
// Here the parameter is the step itself, which library_empire_step adds to the current number.
ImageButton empire_editor_mode4_image_buttons[2] = {
    {0, 0, 19, 24, library_empire_step, 0, 0, IMAGE_BUTTON_REPEAT, -1, 0},
    {26, 0, 21, 24, library_empire_step, 0, 0, IMAGE_BUTTON_REPEAT, 1, 0},
};
GenericButton empire_editor_mode4_buttons[3] = {
    {60, 0, 260, 20, library_empire_pad, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {60, 25, 260, 45, scenario_empire_pad, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {60, 50, 260, 70, trade_prices_open, button_none, GENERIC_PRESS_LEFT, 0, 0},
};
// The parameter is the row and has to equal the entry's index, because clicks are matched to goods
// by it while drawing goes by the index.
GenericButton editor_dialog_36_buttons[16] = {
    {0, 0, 400, 24, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 0, 0},
    {0, 26, 400, 50, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 1, 0},
    {0, 52, 400, 76, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 2, 0},
    {0, 78, 400, 102, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 3, 0},
    {0, 104, 400, 128, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 4, 0},
    {0, 130, 400, 154, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 5, 0},
    {0, 156, 400, 180, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 6, 0},
    {0, 182, 400, 206, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 7, 0},
    {0, 208, 400, 232, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 8, 0},
    {0, 234, 400, 258, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 9, 0},
    {0, 260, 400, 284, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 10, 0},
    {0, 286, 400, 310, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 11, 0},
    {0, 312, 400, 336, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 12, 0},
    {0, 338, 400, 362, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 13, 0},
    {0, 364, 400, 388, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 14, 0},
    {0, 390, 400, 414, empire_trade_level_cycle, button_none, GENERIC_PRESS_LEFT, 15, 0},
};
// clang-format on

bool empire_editor_city_is_own_side()
{
    const EmpireObject *o = picked_city();
    return o && o->role == EMPIRE_ROLE_OWN;
}

bool empire_editor_pad_store(int32_t field, int32_t value)
{
    // What the pad hands over is checked against the field before it is stored: a byte or a 16-bit
    // field would otherwise wrap, and a route number indexes the quota table.
    struct Range {
        // Both ends belong to the range. The table is indexed by the field number, so its rows
        // must keep the order of EmpirePadField.
        int32_t low, high;
    };
    // clang-format off
    static constexpr Range ranges[EMPIRE_PAD_FIELDS] = {
        {0, TRADE_QUOTA_ROUTES - 1}, // EMPIRE_PAD_CITY_ROUTE
        {0, INT16_MAX},              // EMPIRE_PAD_CITY_COST
        {0, UINT8_MAX},              // EMPIRE_PAD_PAIR_FIRST
        {0, UINT8_MAX},              // EMPIRE_PAD_PAIR_SECOND
        {1, EMPIRE_COUNT},           // EMPIRE_PAD_SCENARIO_EMPIRE, as typed (1-based)
    };
    // clang-format on
    if (field < 0 || field >= EMPIRE_PAD_FIELDS || value < ranges[field].low || value > ranges[field].high)
        return false;
    // This value belongs to the scenario and not to an object, so it needs no pick and leaves
    // empire_saved alone. A typed 1 is stored as 0.
    if (field == EMPIRE_PAD_SCENARIO_EMPIRE) {
        scenario_record.empire_id = static_cast<int16_t>(value - 1);
        screen_redraw_request = 1;
        return true;
    }
    // Route and cost need a picked city, while the two bytes of a pair are stored in whatever
    // object is picked.
    EmpireObject *o =
        field == EMPIRE_PAD_CITY_ROUTE || field == EMPIRE_PAD_CITY_COST ? picked_city() : picked();
    if (!o)
        return false;
    switch (field) {
    case EMPIRE_PAD_CITY_ROUTE:
        o->route_id = static_cast<uint8_t>(value);
        break;
    case EMPIRE_PAD_CITY_COST:
        o->route_cost = static_cast<int16_t>(value);
        break;
    case EMPIRE_PAD_PAIR_FIRST:
        o->editor_value_1 = static_cast<uint8_t>(value);
        break;
    // Just the second byte of a pair can arrive here: the range test has turned unknown fields
    // away and the scenario's empire has returned above.
    default:
        o->editor_value_2 = static_cast<uint8_t>(value);
        break;
    }
    // Runs after the new value is in place, because the trade-city table is built from it.
    object_edited();
    return true;
}

// Writes a chosen good into a goods slot, or refuses it with a notice and leaves the slot
// unchanged. It does no follow-up work such as marking the empire as edited.
void empire_editor_goods_store(uint8_t *target, int32_t value)
{
    if (!target)
        return;
    // The limit concerns foods alone; other goods, and the 0 that empties a slot, are stored
    // without counting.
    if (value < RESOURCE_FOOD_FIRST || value > RESOURCE_FOOD_LAST) {
        *target = static_cast<uint8_t>(value);
        return;
    }
    // A fifth food is refused unless it can be had anyway: the slot is emptied while the empire's foods
    // are counted and looked up, so its own old value does not count.
    const uint8_t old = *target;
    *target = 0;
    // If the slot holds the sole source of one of four foods, emptying it leaves three, and
    // another food may replace it. With four still counted, a food that is already available
    // passes, while a new one is refused.
    if (empire_count_food_offered() >= MOST_FOODS_OFFERED && !empire_resource_available(value)) {
        *target = old;
        // The old value is back in its slot by now, so straw is looked up in the real lists. Meat
        // without straw gets its own notice instead of the one about the limit.
        editor_notice_show(value == RESOURCE_MEAT && !empire_resource_available(RESOURCE_STRAW)
                               ? NOTICE_NO_STRAW_FOR_MEAT
                               : NOTICE_NO_MORE_FOOD);
        return;
    }
    *target = static_cast<uint8_t>(value);
}

// Tells which good lies under a screen point. 0 means none, whether the point misses the slots,
// the slot is empty or no city is being edited.
int32_t empire_editor_resource_at(int32_t x, int32_t y)
{
    const EmpireObject *o = picked_city();
    if (empire_editor_mode != 2 || empire_editor_picked_kind != EMPIRE_OBJECT_CITY || !o)
        return 0;
    // The player's own city shows no bought slots, so they must not react to the mouse either.
    const int32_t slots = empire_editor_city_is_own_side() ? EMPIRE_OBJECT_SELLS : EMPIRE_EDITOR_GOODS_SLOTS;
    const int32_t ox = 223;
    const int32_t oy = display_state.height - 114;
    for (int32_t k = 0; k < slots; k++) {
        const GenericButton &b = empire_editor_city_table[k];
        const int32_t bx = ox + b.x1;
        const int32_t by = oy + b.y1;
        // The test takes 26 pixels with both edges included, so it also covers the gap after a
        // 24-pixel cell. At x = 399 slots 0 and 1 both match in the top row, and the lower slot
        // wins because it is tried first.
        if (x < bx || x > bx + 26 || y < by || y > by + 26)
            continue;
        return k < EMPIRE_OBJECT_SELLS ? o->sells[k] : o->buys[k - EMPIRE_OBJECT_SELLS];
    }
    return 0;
}

// Each city name has its own entry with a luxury good. Without a city, or with a subkind past the
// table's end, the general name is used, which also keeps the index in range.
const char *empire_editor_luxury_name()
{
    const EmpireObject *o = picked_city();
    if (!o || o->subkind >= EMPIRE_SUBKIND_COUNT)
        return text_get(RESOURCE_GROUP, RESOURCE_LUXURY_GOODS);
    return text_get(RESOURCE_GROUP, subkind_table[o->subkind].luxury_code);
}

void empire_trade_level_cycle()
{
    const int32_t row = button_param1;
    if (row < 0 || row >= TRADE_LEVEL_ROWS || !picked_city())
        return;
    // Clicks carry just a row number, so the rows are built anew from the city as it is now before
    // the number is turned into a good.
    trade_level_rows_build();
    const int32_t r = trade_level_rows[row];
    // Rows past the last good have buttons as well; clicking one changes nothing.
    if (r < 0)
        return;
    const int32_t slot = empire_editor_picked_slot;
    empire_object_set_trade_level(slot, r, (empire_object_trade_level(slot, r) + 1) % 4);
    object_edited();
}

// Which fields appear follows from the mode, and in object mode from the kind of the picked
// object. The route modes draw their own fields in the same band and return before this is called.
void empire_editor_draw_fields()
{
    const int32_t x = FIELD_X;
    const int32_t y = band_y();
    const int32_t font = font_id(FONT_GROUP_SMALL);
    switch (empire_editor_mode) {
    case EMPIRE_EDIT_PLACE:
        for (int32_t k = 0; k < 3; k++) {
            const GenericButton &b = empire_editor_place_buttons[k];
            button_frame(b, x, y);
            // Button order, kind number and text number run in step: k = 1 is the city, with text
            // 5. A reordered table would break both the caption and the red mark.
            text_draw_group(TEXT_GROUP, 4 + k, x + b.x1 + 4, y + b.y1 + 5, font,
                            empire_editor_picked_kind == k ? RED : 0);
        }
        if (empire_editor_picked_kind == EMPIRE_OBJECT_PICTURE && empire_editor_image)
            text_draw_number(empire_editor_image - picture_first() + 1, '#', "", x + 270, y + 8, font, 0);
        break;
    case EMPIRE_EDIT_OBJECT: {
        const EmpireObject *o = picked();
        if (!o)
            break;
        if (o->kind == EMPIRE_OBJECT_CITY) {
            city_fields_draw(*o, x, y, font);
        } else if (o->kind == EMPIRE_OBJECT_BOX) {
            button_frame(empire_editor_kind2_buttons[0], x, y);
            text_draw_group(LABEL_GROUP, o->subkind, x + 4, y + 5, font, 0);
        } else if (o->kind == EMPIRE_OBJECT_NUMBERS) {
            for (const GenericButton &b : empire_editor_kind3_buttons)
                button_frame(b, x, y);
            text_draw_number(o->editor_value_1, '@', "", x + 6, y + 5, font, 0);
            text_draw_number(o->editor_value_2, '@', "", x + 6, y + 30, font, RED);
        } else if (o->kind == EMPIRE_OBJECT_PICTURE) {
            // The offset counts from 0 and the number shown from 1, so offset 7 reads 8, matching
            // the count shown in place mode.
            text_draw_number(o->image_offset + 1, '#', "", x + 270, y + 8, font, 0);
            image_buttons_draw(x, y, empire_editor_object_image_buttons, 5);
        }
        break;
    }
    case EMPIRE_EDIT_SETTINGS:
        for (const GenericButton &b : empire_editor_mode4_buttons)
            button_frame(b, x, y);
        // The first number is the empire open in the editor, the second the one the scenario uses.
        // Both are stored from 0 and shown from 1, and they can differ.
        label_and_number(173, current_empire + 1, x + 64, y + 5, font);
        label_and_number(8, scenario_record.empire_id + 1, x + 64, y + 30, font);
        text_draw_group(TEXT_GROUP, 204, x + 64, y + 55, font, 0);
        break;
    default:
        break;
    }
}

void editor_dialog_36_draw()
{
    const int32_t x = display_dialog_x();
    const int32_t y = display_dialog_y();
    const int32_t font = font_id(FONT_GROUP_SMALL);
    // Built by the same function that the click uses, and before the loop reads them, so what a
    // row shows is what its button changes.
    trade_level_rows_build();
    panel_draw(x, y, 27, 30);
    text_draw_group(TEXT_GROUP, 170, x + 16, y + 12, font_id(FONT_GROUP_TITLE), 0);
    const int32_t slot = empire_editor_picked_slot;
    for (int32_t row = 0; row < TRADE_LEVEL_ROWS; row++) {
        const int32_t r = trade_level_rows[row];
        // The rows are filled without gaps, so the first -1 ends the list.
        if (r < 0)
            break;
        const GenericButton &b = editor_dialog_36_buttons[row];
        // The table's rectangles start 16 right and 32 below the dialog's corner: row 2, at 52, is
        // drawn at y + 84.
        const int32_t bx = x + 16 + b.x1;
        const int32_t by = y + 32 + b.y1;
        // hovered_button_index counts buttons from 1, so row 0 is lit by the value 1.
        const uint16_t colour = hovered_button_index == row + 1 ? RED : 0;
        draw_frame_inset(bx, by, b.x2 - b.x1, b.y2 - b.y1);
        image_draw(sprite_group_first_image(RESOURCE_ICON_GROUP) + r, bx, by);
        text_draw_group(RESOURCE_GROUP, r, bx + 30, by + 7, font, colour);
        text_draw_group(TEXT_GROUP, 9, bx + 250, by + 7, font, colour);
        text_draw_number(empire_object_trade_level(slot, r), '@', "", bx + 320, by + 7, font, colour);
    }
}
