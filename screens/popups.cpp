// The numeric entry pad (screen 14) and the selection list (screens 15 and 72): popups that set one
// value of a record named by its width, then return to the screen that opened them.
#include "gfx/button_params.h"
#include "gfx/font.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/settings_record.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_objects.h"
#include "scenario/mission_start.h"
#include "screens/dialogs.h"
#include "screens/empire_screens.h"
#include "screens/numeric_entry.h"
#include "shell/display_state.h"
#include "shell/screen_dispatch.h"

#include <algorithm>

// Runs two popups that follow the same path: the open function stores position, target pointers,
// callback and the current screen, then switches to the popup's screen; button callbacks read
// button_param1; and the final click writes the target, runs the callback and goes back. The
// caller's target is written only at that final click, so it must stay valid for as long as the
// popup is open. Each popup has one state object, so a second opening replaces the first.
int32_t numeric_entry_x;
int32_t numeric_entry_y;
int32_t numeric_entry_return_screen;
int32_t numeric_entry_value;
int32_t numeric_entry_digits;
int32_t select_list_x;
int32_t select_list_y;
int32_t select_list_count;
int32_t select_list_return_screen;
// Entry j shows and stores value j unless the caller filled this array before opening the list
// with values_preset set.
int32_t select_list_values[SELECT_LIST_MAX_ENTRIES];
GenericButton select_list_cells[SELECT_LIST_MAX_ENTRIES];

namespace
{

constexpr uint8_t SCREEN_NUMERIC_ENTRY = 14;
constexpr uint8_t SCREEN_SELECT_LIST = 15;
constexpr uint8_t SCREEN_SELECT_LIST_EMPIRE = 72;
constexpr uint8_t SCREEN_EDITOR_NOTICE = 71;
constexpr uint16_t HOVER_COLOUR = 0x02BF;
// Counted in calls of select_list_click_guarded(), not in milliseconds.
constexpr int32_t CLICK_GUARD_FRAMES = 20;
// Digits a byte target takes, and any wider one.
constexpr int32_t BYTE_DIGITS = 3;
// Five digits keep the typed value at 99999 or less, so building it cannot overflow 32 bits.
constexpr int32_t WIDE_DIGITS = 5;
// Atlas regions a typed number may name (1-based as typed), and the empires of the library.
constexpr int32_t ATLAS_REGIONS = 34;
// The goods list whose entry 19 names the edited object's luxury resource in the editor.
constexpr int32_t RESOURCE_TEXT_GROUP = 23;
constexpr int32_t LUXURY_RESOURCE = 19;
// A picked value of 0 to 5 is a size class that editor_new_map() may get.
constexpr int32_t NEW_MAP_SIZE_CLASSES = 6;

struct NumericEntryState {
    // Width of the target in bytes: 1, 2 or 4 selects which of the three pointers is written;
    // another kind writes none.
    int32_t kind;
    uint8_t *byte_target;
    int16_t *short_target;
    int32_t *int_target;
    // 1 treats the number as an atlas region and 2 as an empire, both typed 1-based; other values
    // only store it.
    int32_t special_mode;
    void (*callback)();
};
NumericEntryState pad;

struct SelectListState {
    int32_t per_column;
    int32_t text_group;
    // Same widths as in the pad: 1, 2 or 4 bytes.
    int32_t kind;
    uint8_t *byte_target;
    int16_t *short_target;
    int32_t *int_target;
    // Numbered apart from the pad's modes: 2 starts a new map here, while in the pad it selects an
    // empire.
    int32_t special_mode;
    void (*callback)();
    // Nonzero opens the list as screen 72 instead of 15, which also changes how a byte target is
    // stored.
    int32_t empire_editor_list;
};
SelectListState list;
int32_t click_guard;

// Digit labels of the pad's twelve buttons (0 is OK's and the cancel's place holder).
const char *const digit_labels[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

void pad_open(int32_t x, int32_t y, int32_t kind, uint8_t *b, int16_t *s, int32_t *i, int32_t special,
              void (*callback)())
{
    numeric_entry_x = x;
    numeric_entry_y = y;
    // The entry starts empty rather than from the target's present value, so OK without a digit
    // counts as 0.
    numeric_entry_value = 0;
    numeric_entry_digits = 0;
    pad = {kind, b, s, i, special, callback};
    // Has to be read before the change of screen, or the popup would return to itself.
    numeric_entry_return_screen = current_screen_id;
    screen_change(SCREEN_NUMERIC_ENTRY);
}

// The typed digits give the magnitude, the old value the sign.
int32_t signed_like(int32_t old_value, int32_t typed)
{
    // Typing 30 over -50 gives -30. An old value of 0 counts as positive, so the pad cannot turn
    // it negative.
    return old_value < 0 ? -typed : typed;
}

// Takes the pointer by reference and clears it before the call, so the callback runs once and one
// that is stored during the call is not wiped afterwards.
void run_callback(void (*&callback)())
{
    void (*run)() = callback;
    callback = nullptr;
    if (run)
        run();
}

} // namespace

// clang-format off
GenericButton numeric_entry_buttons[12] = {
    {5, 35, 30, 60, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 1, 0},
    {35, 35, 60, 60, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 2, 0},
    {65, 35, 90, 60, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 3, 0},
    {5, 65, 30, 90, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 4, 0},
    {35, 65, 60, 90, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 5, 0},
    {65, 65, 90, 90, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 6, 0},
    {5, 95, 30, 120, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 7, 0},
    {35, 95, 60, 120, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 8, 0},
    {65, 95, 90, 120, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 9, 0},
    {5, 125, 30, 150, numeric_entry_digit, button_none, GENERIC_RELEASE_EITHER, 0, 0},
    {35, 125, 90, 150, numeric_entry_ok, button_none, GENERIC_RELEASE_EITHER, 0, 0},
    // Wider than the box drawn for it.
    {5, 155, 120, 180, numeric_entry_cancel, button_none, GENERIC_RELEASE_EITHER, 0, 0},
};
// clang-format on

// ---- numeric entry ----------------------------------------------------------------------------------

void numeric_entry_open(int32_t x, int32_t y, int32_t kind, uint8_t *byte_target, int16_t *short_target,
                        int32_t *int_target, int32_t special_mode)
{
    pad_open(x, y, kind, byte_target, short_target, int_target, special_mode, nullptr);
}

void numeric_entry_open_int(int32_t x, int32_t y, int32_t *target, void (*callback)())
{
    pad_open(x, y, 4, nullptr, nullptr, target, 0, callback);
}

void numeric_entry_open_short(int32_t x, int32_t y, int16_t *target, void (*callback)())
{
    pad_open(x, y, 2, nullptr, target, nullptr, 0, callback);
}

void numeric_entry_open_byte(int32_t x, int32_t y, uint8_t *target, void (*callback)())
{
    pad_open(x, y, 1, target, nullptr, nullptr, 0, callback);
}

void numeric_entry_draw(int32_t x, int32_t y)
{
    const int32_t font = font_id(FONT_GROUP_TITLE);
    panel_draw(x - 16, y - 16, 8, 14);
    fill_rect(x, y, 96, 30, 0);
    // The field stays blank until the first digit, which tells a typed 0 from no entry.
    if (numeric_entry_digits > 0)
        text_draw_number_centered(numeric_entry_value, '@', "", x - 8, y + 3, 96, font, 0xF800);
    for (int32_t i = 0; i < 12; i++) {
        const GenericButton &b = numeric_entry_buttons[i];
        // The cancel button's box is drawn narrower than it reacts.
        const int32_t w = i == 11 ? 85 : b.x2 - b.x1;
        const int32_t h = b.y2 - b.y1;
        draw_rect(x + b.x1, y + b.y1, w, h, hovered_button_index == i + 1 ? HOVER_COLOUR : 0);
        // The first ten buttons take their label from their parameter, so the tenth shows 0. The
        // last two are OK and cancel, with texts 16 and 17 of group 44.
        if (i < 10)
            text_draw_centered(digit_labels[b.param1], x + b.x1, y + b.y1 + 5, w, font, 0);
        else
            text_draw_group_centered(44, i == 10 ? 16 : 17, x + b.x1, y + b.y1 + 5, w, font, 0);
    }
}

void numeric_entry_digit()
{
    // Counts keystrokes, not the size of the number: 0, 0, 7 fills a byte entry with the value 7.
    // Further digits are ignored.
    const int32_t limit = pad.kind == 1 ? BYTE_DIGITS : WIDE_DIGITS;
    if (numeric_entry_digits >= limit || button_param1 < 0 || button_param1 > 9)
        return;
    // Typing 4 and then 2 gives 4 * 10 + 2 = 42.
    numeric_entry_value = numeric_entry_value * 10 + button_param1;
    numeric_entry_digits++;
    screen_redraw_request = 1;
}

void numeric_entry_ok()
{
    const int32_t typed = numeric_entry_value;
    switch (pad.kind) {
    case 1:
        if (pad.byte_target)
            *pad.byte_target = static_cast<uint8_t>(typed);
        break;
    case 2:
        if (pad.short_target)
            *pad.short_target = static_cast<int16_t>(signed_like(*pad.short_target, typed));
        break;
    case 4:
        if (pad.int_target)
            *pad.int_target = signed_like(*pad.int_target, typed);
        break;
    default:
        break;
    }
    // Works on the value stored just above and turns it 0-based in the target too: typing 5 over a
    // positive target leaves 4 there and loads region 4.
    if (pad.special_mode == 1 && pad.int_target) {
        // Typed 1-based; a region outside the atlas leaves the map as it is.
        const int32_t region = *pad.int_target - 1;
        *pad.int_target = region;
        if (region >= 0 && region < ATLAS_REGIONS) {
            map_view_record.region = region;
            editor_map_from_atlas_region();
        }
    } else if (pad.special_mode == 2) {
        // Needs no target. A typed 0, or no digit at all, gives -1 and selects nothing.
        const int32_t empire = typed - 1;
        if (empire >= 0 && empire < EMPIRE_COUNT)
            empire_select(empire);
    }
    // Runs after the target is written, so the callback can read the new value.
    run_callback(pad.callback);
    screen_change(numeric_entry_return_screen);
}

void numeric_entry_cancel()
{
    // Leaves the target alone and does not run the callback.
    screen_change(numeric_entry_return_screen);
}

// ---- selection list ---------------------------------------------------------------------------------

void select_list_popup_open(int32_t x, int32_t y, int32_t count, int32_t text_group, int32_t,
                            uint8_t *byte_target, int16_t *short_target, int32_t *int_target,
                            int32_t special_mode, int32_t target_kind, int32_t values_preset,
                            void (*callback)(), int32_t empire_editor_list, int32_t per_column)
{
    // The count must fit the value and cell arrays, and per_column must be at least 1 because the
    // cell loop divides by it.
    count = std::clamp(count, 0, SELECT_LIST_MAX_ENTRIES);
    per_column = per_column <= 0 ? SELECT_LIST_PER_COLUMN : std::min(per_column, SELECT_LIST_MAX_ENTRIES);
    select_list_x = x;
    select_list_y = y;
    select_list_count = count;
    list = {per_column, text_group,   target_kind, byte_target,       short_target,
            int_target, special_mode, callback,    empire_editor_list};
    if (!values_preset)
        for (int32_t i = 0; i < count; i++)
            select_list_values[i] = i;
    click_guard = CLICK_GUARD_FRAMES;
    select_list_return_screen = current_screen_id;
    screen_change(empire_editor_list ? SCREEN_SELECT_LIST_EMPIRE : SCREEN_SELECT_LIST);
    // Entries fill a column downwards before the next begins. With 20 per column, entry 23 lands
    // in column 1, row 3: x 205 to 401 and y 74 to 92, relative to the popup's corner.
    for (int32_t j = 0; j < count; j++) {
        const int32_t column = j / per_column;
        const int32_t row = j % per_column;
        GenericButton &c = select_list_cells[j];
        c = {static_cast<int16_t>(200 * column + 5),
             static_cast<int16_t>(20 * row + 14),
             static_cast<int16_t>(200 * column + 201),
             static_cast<int16_t>(20 * row + 32),
             select_list_pick,
             button_none,
             GENERIC_RELEASE_EITHER,
             j,
             0};
    }
}

bool select_list_click_guarded()
{
    // Each call uses up one step of the guard, so asking twice in a frame halves the time it
    // lasts.
    if (click_guard <= 0)
        return false;
    click_guard--;
    return true;
}

void select_list_popup_draw(int32_t x, int32_t y, int32_t count)
{
    count = std::clamp(count, 0, SELECT_LIST_MAX_ENTRIES);
    const int32_t per_column = list.per_column > 0 ? list.per_column : SELECT_LIST_PER_COLUMN;
    // Several columns take the full column height. 25 entries at 20 per column give 2 columns and
    // a panel 26 wide and (400 + 24) / 16 = 26 high; a single column of 10 gives (210 + 24) / 16 =
    // 14.
    if (count > per_column) {
        const int32_t columns = (count + per_column - 1) / per_column;
        panel_draw(x, y, 13 * columns, (per_column * 20 + 24) / 16);
    } else {
        panel_draw(x, y, 13, (count * 21 + 24) / 16);
    }
    const int32_t font = font_id(FONT_GROUP_BODY);
    for (int32_t j = 0; j < count; j++) {
        const GenericButton &c = select_list_cells[j];
        const uint16_t colour = hovered_button_index == j + 1 ? HOVER_COLOUR : 0;
        const int32_t value = select_list_values[j];
        if (editor_mode && list.text_group == RESOURCE_TEXT_GROUP && value == LUXURY_RESOURCE)
            text_draw_centered(empire_editor_luxury_name(), x + c.x1, y + c.y1 + 3, c.x2 - c.x1, font,
                               colour);
        else
            layout_text_draw_in_rect(list.text_group, value, c, font, colour, 0, 3, x, y);
    }
}

void select_list_pick()
{
    const int32_t entry = button_param1;
    // Cells left from an earlier, longer list keep their callback, so the entry is checked against
    // the present count.
    if (entry < 0 || entry >= select_list_count || entry >= SELECT_LIST_MAX_ENTRIES)
        return;
    const int32_t v = select_list_values[entry];
    switch (list.kind) {
    case 1:
        if (list.byte_target) {
            // The empire editor's list stores through its own function, which is chosen by the
            // current screen; this must therefore run before any change of screen.
            if (current_screen_id == SCREEN_SELECT_LIST_EMPIRE)
                empire_editor_goods_store(list.byte_target, v);
            else
                *list.byte_target = static_cast<uint8_t>(v);
        }
        break;
    case 2:
        if (list.short_target)
            *list.short_target = static_cast<int16_t>(v);
        break;
    case 4:
        if (list.int_target)
            *list.int_target = v;
        break;
    default:
        break;
    }
    // The picked value is a size class. The empire is reset only when the editor is running, after
    // the new map is made.
    if (list.special_mode == 2 && v >= 0 && v < NEW_MAP_SIZE_CLASSES) {
        editor_new_map(v);
        if (editor_mode)
            editor_new_map_empire_reset();
    }
    run_callback(list.callback);
    // Arms the guard again, so the next 20 calls of select_list_click_guarded() after a pick also
    // report true.
    click_guard = CLICK_GUARD_FRAMES;
    // A refused pick shows the editor's notice instead; its right click leads back.
    if (current_screen_id != SCREEN_EDITOR_NOTICE)
        screen_change(select_list_return_screen);
}
