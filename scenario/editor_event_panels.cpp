// The editor's event list and event detail panels: buttons, range entry, flag and target cycles, links.
#include "scenario/editor_event_panels.h"

#include "core/log.h"
#include "gfx/button_params.h"
#include "gfx/buttons.h"
#include "scenario/editor_screens.h"
#include "scenario/scenario_events.h"
#include "screens/dialogs.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
constexpr int32_t LIST_ROWS = 12;
constexpr uint8_t SCREEN_EVENT_DETAIL = 24;
// The number the link pad starts from. The other pads start at 0, which for a link would be the
// index of the first event.
constexpr int32_t LINK_PAD_START = 999;

// The screen that closing the detail panel returns to; detail_open records it, and 1 serves until
// then.
int32_t editor_previous_screen = 1;
// Shared by the pads and lists below. They are given its address and their callbacks read it
// later, so it must outlive the click handler and cannot be a local variable.
int32_t pad_value;
// What the open pad or list is editing: a range bound, a link, an item slot or a reason, depending
// on the callback. It is set before the pad or list opens.
int32_t pad_slot;

// The callbacks look the selection up again through this instead of keeping a pointer from the
// click, since the event may be gone by the time a value is entered. Callers must expect null.
ScenarioEvent *selected_event()
{
    return scenario_event_get(scenario_event_list.selected);
}

// Returns a reference, so an assignment writes into the event. Any j outside the named cases lands
// on link_lost_battle, which is why event_link_store checks the range first.
int16_t &link_field(ScenarioEvent &e, int32_t j)
{
    switch (j) {
    case EVENT_LINK_COMPLY:
        return e.link_comply;
    case EVENT_LINK_REFUSE:
        return e.link_refuse;
    case EVENT_LINK_TOO_LATE:
        return e.link_too_late;
    default:
        return e.link_lost_battle;
    }
}

void link_typed()
{
    if (ScenarioEvent *e = selected_event())
        event_link_store(*e, pad_slot, pad_value);
}

void detail_open()
{
    // Without this test, opening the panel from itself would record the detail screen as the
    // previous one, and closing would lead back to it.
    if (current_screen_id == SCREEN_EVENT_DETAIL)
        return;
    editor_previous_screen = current_screen_id;
    screen_change(SCREEN_EVENT_DETAIL);
}
} // namespace

// Keeps the range in one of two forms: a single value with low and high at -1, or a span with
// fixed at -1. The old bounds are read first, then the new one is merged in. A range holding
// choices counts as having no bounds, so entering one replaces the choices. A bound other than 0
// or 1 changes nothing.
void event_range_enter_bound(EventValueRange &range, int32_t bound, int32_t v)
{
    int32_t lo = -1;
    int32_t hi = -1;
    if (range.fixed < 0) {
        lo = range.low;
        hi = range.high;
    } else if (range.low < 0 && range.high < 0) {
        lo = hi = range.fixed;
    }
    auto single = [&](int32_t value) {
        range.fixed = static_cast<int16_t>(value);
        range.low = range.high = -1;
    };
    auto span = [&](int32_t from, int32_t to) {
        range.fixed = -1;
        range.low = static_cast<int16_t>(from);
        range.high = static_cast<int16_t>(to);
    };
    if (bound == 0) {
        // A new low bound above the old high pulls the high up with it. On a single 7, entering 3
        // gives the span 3 to 7, while 9 gives a single 9. A negative entry drops the low bound
        // and leaves the high as a single value.
        hi = std::max(hi, v);
        if (v < 0 || v == hi || hi < 0)
            single(v < 0 ? hi : v);
        else
            span(v, hi);
    } else if (bound == 1) {
        // The mirror case: on a single 7, entering 9 gives 7 to 9, while 5 pulls the low bound
        // down and gives a single 5. With no low bound set, the entry becomes the single value.
        lo = std::min(lo, v);
        if (lo < 0 || v == lo)
            single(v);
        else
            span(lo, v);
    }
}

// An invasion goes from 0 to recurring, linked-only, low favour and back to 0; other types skip
// low favour. The result replaces the whole flag word, so bits such as EVENT_FIRED do not survive
// a click.
uint32_t event_flags_cycle(uint32_t flags, int32_t type)
{
    if (flags == 0)
        return EVENT_RECURRING;
    if (flags & EVENT_RECURRING)
        return EVENT_LINKED_ONLY;
    if (flags & EVENT_LINKED_ONLY)
        return type == EVENT_INVASION ? EVENT_LOW_FAVOUR_ATTACK : 0;
    return 0;
}

// The result tells whether the link names a valid target, not whether it was stored: with j in
// 0..3 the value is kept either way. It is clamped to 16 bits, so 40000 becomes 32767 and does not
// wrap to a negative index.
bool event_link_store(ScenarioEvent &e, int32_t j, int32_t value)
{
    if (j < 0 || j > 3)
        return false;
    // The typed index is kept as it is; a link that names no linked-only event is simply never followed.
    link_field(e, j) = static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
    screen_redraw_request = 1;
    return scenario_event_link_valid(e, value);
}

// Takes y relative to the dialog and turns it into a percentage of the thumb's travel, then into a
// first row. With 20 events, y 178 gives 98 * 100 / 196 = 50 and so row 4. From y 276 down it
// stays at 100 percent, and a list of 12 or fewer gives 0. A y above 80 on the screen would give a
// negative percentage, which the caller excludes.
int32_t event_list_scroll_for_y(int32_t y, int32_t count)
{
    const int32_t q = std::min(y - 80, 196) * 100 / 196;
    return std::max(count - LIST_ROWS, 0) * q / 100;
}

void editor_event_list_row_click()
{
    // The button's parameter is the row on the screen, 0..11; adding the scroll position gives the
    // event's index. A click on a row without an event clears the selection.
    const int32_t i = button_param1 + scenario_event_list.scroll_top;
    if (!scenario_event_get(i)) {
        scenario_event_list.selected = -1;
        return;
    }
    scenario_event_list.selected = i;
    detail_open();
}

void editor_event_list_scroll_step()
{
    int32_t &top = scenario_event_list.scroll_top;
    if (button_param1 == 0) {
        if (top > 0)
            top--;
    } else if (top < scenario_event_count() - 1) {
        top++;
    }
    screen_redraw_request = 1;
}

void editor_event_add()
{
    // The type is set at once because editor_event_detail_check deletes a selected event of type
    // EVENT_NONE.
    if (ScenarioEvent *e = scenario_event_allocate())
        e->type = EVENT_REQUEST;
    screen_redraw_request = 1;
}

void editor_event_delete_selected()
{
    scenario_event_delete(scenario_event_list.selected);
    screen_redraw_request = 1;
}

void editor_event_cycle_flags()
{
    if (ScenarioEvent *e = selected_event())
        e->flags = event_flags_cycle(e->flags, e->type);
    screen_redraw_request = 1;
}

void editor_event_cycle_target()
{
    // Steps through 0..4 and wraps: 3 becomes 4, and 4 becomes 0. A value outside that range also
    // restarts at 0.
    if (ScenarioEvent *e = selected_event())
        e->target = static_cast<int16_t>(e->target >= 4 || e->target < 0 ? 0 : e->target + 1);
    screen_redraw_request = 1;
}

void editor_event_toggle_from_ruler()
{
    if (ScenarioEvent *e = selected_event())
        e->from_ruler = e->from_ruler ? 0 : 1;
    screen_redraw_request = 1;
}

void editor_event_enter_link()
{
    if (!selected_event() || button_param1 < 0 || button_param1 > 3)
        return;
    pad_slot = button_param1;
    pad_value = LINK_PAD_START;
    numeric_entry_open_int(200, 40, &pad_value, link_typed);
}

void editor_event_list_scrollbar_drag()
{
    const int32_t count = scenario_event_count();
    const int32_t x = mouse_state.x - display_dialog_x();
    const int32_t y = mouse_state.y - display_dialog_y();
    // A list that fits on one page can still be dragged while its scroll position is not 0;
    // otherwise it could not be brought back to the top this way.
    if (!mouse_state.left_held || (count <= LIST_ROWS && scenario_event_list.scroll_top == 0))
        return;
    if (x < 508 || x > 540 || y < 80 || y > 300)
        return;
    const int32_t s = event_list_scroll_for_y(y, count);
    // The test against count also covers an empty list, where even 0 is no valid row.
    if (s >= 0 && s < count)
        scenario_event_list.scroll_top = s;
    screen_redraw_request = 2;
}

void editor_event_detail_close()
{
    screen_change(editor_previous_screen);
}

// ---- detail fields through the shared pad and list ----------------------------------------------------

namespace
{
// The numbers are private to this file: the four range handlers pass them through range_pad. Any
// other number selects the army route, so the result is never null.
EventValueRange *range_of(ScenarioEvent &e, int32_t which)
{
    switch (which) {
    case 0:
        return &e.year;
    case 1:
        return &e.route;
    case 2:
        return &e.amount;
    default:
        return &e.army_route;
    }
}

// Names the range being typed while pad_slot names its bound; range_typed needs both once the pad
// reports a value.
int32_t range_which;

void range_typed()
{
    if (ScenarioEvent *e = selected_event())
        event_range_enter_bound(*range_of(*e, range_which), pad_slot, pad_value);
}

void range_pad(int32_t which)
{
    if (!selected_event())
        return;
    range_which = which;
    pad_slot = button_param1;
    pad_value = 0;
    numeric_entry_open_int(200, 40, &pad_value, range_typed);
}

void type_chosen()
{
    ScenarioEvent *e = selected_event();
    // Picking the type the event already has is ignored, so scenario_event_set_type runs only on a
    // real change.
    if (e && pad_value >= 0 && pad_value < EVENT_TYPE_COUNT && pad_value != e->type)
        scenario_event_set_type(*e, pad_value);
}

void month_chosen()
{
    ScenarioEvent *e = selected_event();
    if (e && pad_value >= 0 && pad_value < 12)
        e->month = static_cast<uint8_t>(pad_value);
}

void duration_typed()
{
    // Capped to what the 16-bit field holds: 40000 is stored as 32767 and not as a negative
    // duration.
    if (ScenarioEvent *e = selected_event())
        e->duration = static_cast<int16_t>(std::min(pad_value, 32767));
}

void extra_typed()
{
    // The field is one byte, so 300 is stored as 255 and does not wrap to 44.
    if (ScenarioEvent *e = selected_event())
        e->extra = static_cast<uint8_t>(std::min(pad_value, 255));
}

void god_chosen()
{
    ScenarioEvent *e = selected_event();
    if (e && pad_value >= 0 && pad_value < 5)
        e->extra = static_cast<uint8_t>(pad_value);
}

void reason_chosen()
{
    ScenarioEvent *e = selected_event();
    if (e && pad_value >= 0 && pad_value < 7 && pad_slot >= 0 && pad_slot < 4)
        e->reason_mode[pad_slot] = static_cast<uint8_t>(pad_value);
}

// The choice comes back in pad_value. Callers pass preset 1 after filling select_list_values with
// their own values, and 0 when the entry's position is itself the value, as with the twelve
// months.
void list_open(int32_t x, int32_t y, int32_t count, int32_t group, int32_t preset, void (*callback)())
{
    select_list_popup_open(x, y, count, group, 0, nullptr, nullptr, &pad_value, 0, 4, preset, callback, 0, 0);
}

bool festival_request(const ScenarioEvent &e)
{
    return e.type == EVENT_REQUEST && e.kind == 3;
}
} // namespace

void editor_event_choose_type()
{
    if (!selected_event())
        return;
    // Types 4 and 5 are not offered.
    int32_t n = 0;
    // The values are packed without gaps, so the fifth entry stands for type 6. type_chosen
    // therefore needs the value from select_list_values and not the row number.
    for (int32_t t = 0; t < EVENT_TYPE_COUNT; t++)
        if (t != 4 && t != 5)
            select_list_values[n++] = t;
    list_open(150, 110, n, 156, 1, type_chosen);
}

void editor_event_choose_month()
{
    ScenarioEvent *e = selected_event();
    // A low-favour event shows no month in the panel, so none can be chosen for it.
    if (!e || (e->flags & EVENT_LOW_FAVOUR_ATTACK))
        return;
    list_open(200, 40, 12, 25, 0, month_chosen);
}

void editor_event_enter_year()
{
    range_pad(0);
}
void editor_event_enter_route()
{
    range_pad(1);
}
void editor_event_enter_amount()
{
    range_pad(2);
}
void editor_event_enter_army_route()
{
    range_pad(3);
}

void editor_event_enter_duration()
{
    if (!selected_event())
        return;
    pad_value = 0;
    numeric_entry_open_int(200, 40, &pad_value, duration_typed);
}

void editor_event_enter_extra()
{
    ScenarioEvent *e = selected_event();
    if (!e)
        return;
    pad_value = 0;
    // The same byte is filled in two ways: a request of kind 3 picks one of five entries, any
    // other event takes a typed number.
    if (festival_request(*e))
        list_open(200, 40, 5, 157, 0, god_chosen);
    else
        numeric_entry_open_int(200, 40, &pad_value, extra_typed);
}

void editor_event_choose_reason_mode()
{
    if (!selected_event())
        return;
    pad_slot = button_param1;
    list_open(150, 200, 7, 299, 0, reason_chosen);
}

// ---- kind and item choosers ---------------------------------------------------------------------------

int32_t event_type_valid_items_list(const ScenarioEvent &e, int32_t *out, int32_t capacity)
{
    const EventTypeProperties &p = event_type_properties(e.type);
    int32_t n = 0;
    // item_end is exclusive, and a negative item_min starts the search at 0. Items come out in
    // rising order, and the search stops at the capacity, so the result never exceeds what out can
    // hold.
    for (int32_t item = std::max<int32_t>(p.item_min, 0); item < p.item_end && n < capacity; item++)
        if (event_item_valid(e, item))
            out[n++] = item;
    return n;
}

// Closes gaps between the three choices and keeps their order. For fixed, low and high, -1, 4, 5
// becomes 4, 5, -1, and -1, -1, 5 becomes 5, -1, -1. The low slot is handled last because filling
// fixed may have just emptied it.
void event_items_compact(EventValueRange &item)
{
    if (item.fixed == -1) {
        if (item.low != -1) {
            item.fixed = item.low;
            item.low = -1;
        } else if (item.high != -1) {
            item.fixed = item.high;
            item.high = -1;
        }
    }
    if (item.low == -1 && item.high != -1) {
        item.low = item.high;
        item.high = -1;
    }
}

void event_items_revalidate(ScenarioEvent &e)
{
    if (!event_type_properties(e.type).has_items)
        return;
    int32_t allowed[64];
    const int32_t n = event_type_valid_items_list(e, allowed, 64);
    // The first choice must always hold something, so an invalid one falls back to the first
    // allowed item, or to 0 when none is allowed. The other two may be empty and are cleared. If
    // only 2 and 4 are allowed, 9, -1, 4 becomes 2, -1, 4 and then 2, 4, -1.
    if (e.item.fixed < 0 || !event_item_valid(e, e.item.fixed))
        e.item.fixed = static_cast<int16_t>(n > 0 ? allowed[0] : 0);
    if (e.item.low >= 0 && !event_item_valid(e, e.item.low))
        e.item.low = -1;
    if (e.item.high >= 0 && !event_item_valid(e, e.item.high))
        e.item.high = -1;
    event_items_compact(e.item);
}

namespace
{
void kind_chosen()
{
    ScenarioEvent *e = selected_event();
    if (!e || pad_value < 0 || pad_value >= event_type_properties(e->type).kind_count || pad_value == e->kind)
        return;
    e->kind = static_cast<uint8_t>(pad_value);
    // Which items are valid is judged on the whole event, so choices made under the old kind are
    // checked again after the change.
    event_items_revalidate(*e);
}

void item_store(ScenarioEvent &e, int32_t slot, int32_t value)
{
    // When the type's items start above 0, a smaller value means no item and clears the slot. With
    // item_min 1, storing 0 in the first slot of 6, 4, -1 leaves 4, -1, -1 after compacting. When
    // items start at 0, 0 is an ordinary item.
    const int32_t first = event_type_properties(e.type).item_min;
    if (first > 0 && value < first)
        value = -1;
    int16_t *choices[3] = {&e.item.fixed, &e.item.low, &e.item.high};
    *choices[slot] = static_cast<int16_t>(value);
    event_items_compact(e.item);
}

void item_chosen()
{
    ScenarioEvent *e = selected_event();
    if (e && pad_slot >= 0 && pad_slot < 3)
        item_store(*e, pad_slot, pad_value);
}
} // namespace

void editor_event_choose_kind()
{
    ScenarioEvent *e = selected_event();
    if (!e)
        return;
    const EventTypeProperties &p = event_type_properties(e->type);
    if (p.kind_count <= 0 || p.kind_text_group < 0)
        return;
    list_open(417, 138, p.kind_count, p.kind_text_group, 0, kind_chosen);
}

void editor_event_choose_item()
{
    ScenarioEvent *e = selected_event();
    if (!e || button_param1 < 0 || button_param1 > 2)
        return;
    const EventTypeProperties &p = event_type_properties(e->type);
    if (!p.has_items)
        return;
    int32_t allowed[SELECT_LIST_MAX_ENTRIES];
    const int32_t n = event_type_valid_items_list(*e, allowed, SELECT_LIST_MAX_ENTRIES);
    pad_slot = button_param1;
    // With a single valid item no list is opened. The first slot takes that item, while the other
    // two get 0, which item_store turns into an empty slot if the type's items start above 0. With
    // no valid item the click does nothing.
    if (n == 1) {
        item_store(*e, pad_slot, pad_slot == 0 ? allowed[0] : 0);
        screen_redraw_request = 1;
    } else if (n > 1) {
        std::copy(allowed, allowed + n, select_list_values);
        select_list_popup_open(261, 160, n, p.item_text_group, 0, nullptr, nullptr, &pad_value, 0, 4, 1,
                               item_chosen, 0, 16);
    }
}

// Returns the event the detail panel may show, or null after it has already closed the panel, so
// the caller must stop there.
ScenarioEvent *editor_event_detail_check()
{
    ScenarioEvent *e = selected_event();
    if (e && e->type == EVENT_NONE) {
        // The delete needs the index, so it comes before the selection is cleared.
        scenario_event_delete(scenario_event_list.selected);
        scenario_event_list.selected = -1;
        e = nullptr;
    }
    if (!e) {
        editor_event_detail_close();
        return nullptr;
    }
    // The value picks one of five entries here. A number left from another use of the field, such
    // as 200, is reset to 0 before it is used as an index.
    if (festival_request(*e) && e->extra > 4)
        e->extra = 0;
    return e;
}

// The list's arrows repeat while held: up [0], down [1].
SpriteButton editor_event_list_sprite_buttons[2] = {
    {508, 46, 34, 34, SPRITE_HELD, 365, 8, editor_event_list_scroll_step, button_none, 1, 0, 0, 0, 0, 0},
    {508, 300, 34, 34, SPRITE_HELD, 365, 12, editor_event_list_scroll_step, button_none, 1, 0, 0, 0, 1, 0},
};

// Twelve rows, then add and delete.
GenericButton editor_event_list_buttons[14] = {
    editor_button(32, 46, 500, 66, editor_event_list_row_click, 0),
    editor_button(32, 70, 500, 90, editor_event_list_row_click, 1),
    editor_button(32, 94, 500, 114, editor_event_list_row_click, 2),
    editor_button(32, 118, 500, 138, editor_event_list_row_click, 3),
    editor_button(32, 142, 500, 162, editor_event_list_row_click, 4),
    editor_button(32, 166, 500, 186, editor_event_list_row_click, 5),
    editor_button(32, 190, 500, 210, editor_event_list_row_click, 6),
    editor_button(32, 214, 500, 234, editor_event_list_row_click, 7),
    editor_button(32, 238, 500, 258, editor_event_list_row_click, 8),
    editor_button(32, 262, 500, 282, editor_event_list_row_click, 9),
    editor_button(32, 286, 500, 306, editor_event_list_row_click, 10),
    editor_button(32, 310, 500, 330, editor_event_list_row_click, 11),
    editor_button(100, 358, 250, 378, editor_event_add),
    editor_button(260, 358, 410, 378, editor_event_delete_selected),
};

// The order must match the EVENT_DETAIL constants, which the drawing code uses as indexes. It also
// adds 0, 1 and so on to a field's constant, so the buttons of one field must stay adjacent and in
// order. The last argument reaches the handler as button_param1.
GenericButton editor_event_detail_buttons[30] = {
    editor_button(258, 20, 428, 45, editor_event_choose_type),
    editor_button(166, 20, 258, 45, editor_event_toggle_from_ruler),
    editor_button(430, 20, 590, 45, editor_event_cycle_flags),
    editor_button(64, 60, 114, 85, editor_event_choose_month),
    editor_button(40, 125, 140, 167, editor_event_enter_year, 0),
    editor_button(40, 195, 140, 237, editor_event_enter_year, 1),
    editor_button(270, 100, 370, 125, editor_event_enter_route, 0),
    editor_button(420, 100, 520, 125, editor_event_enter_route, 1),
    editor_button(580, 100, 680, 125, editor_event_enter_route, 2),
    editor_button(412, 142, 482, 167, editor_event_enter_amount, 0),
    editor_button(522, 142, 592, 167, editor_event_enter_amount, 1),
    editor_button(632, 142, 702, 167, editor_event_enter_amount, 2),
    editor_button(412, 180, 482, 205, editor_event_enter_army_route, 0),
    editor_button(522, 180, 592, 205, editor_event_enter_army_route, 1),
    editor_button(632, 180, 702, 205, editor_event_enter_army_route, 2),
    editor_button(170, 180, 270, 205, editor_event_enter_duration),
    editor_button(170, 212, 370, 237, editor_event_cycle_target),
    editor_button(472, 212, 592, 237, editor_event_enter_extra),
    editor_button(290, 244, 330, 269, editor_event_enter_link, 0),
    editor_button(290, 276, 330, 301, editor_event_enter_link, 1),
    editor_button(290, 308, 330, 333, editor_event_enter_link, 2),
    editor_button(290, 340, 330, 365, editor_event_enter_link, 3),
    editor_button(340, 244, 400, 269, editor_event_choose_reason_mode, 0),
    editor_button(340, 276, 400, 301, editor_event_choose_reason_mode, 1),
    editor_button(340, 308, 400, 333, editor_event_choose_reason_mode, 2),
    editor_button(340, 340, 400, 365, editor_event_choose_reason_mode, 3),
    editor_button(188, 46, 428, 71, editor_event_choose_kind),
    editor_button(180, 72, 310, 97, editor_event_choose_item, 0),
    editor_button(320, 72, 450, 97, editor_event_choose_item, 1),
    editor_button(460, 72, 590, 97, editor_event_choose_item, 2),
};
// This catches an added or removed entry but not two that swapped places.
static_assert(std::size(editor_event_detail_buttons) == EVENT_DETAIL_BUTTONS);
