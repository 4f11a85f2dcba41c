// The editor's event list and event detail panels: their buttons and the rules that write the fields.
#pragma once

#include "records/scenario_event.h"

#include <cstdint>

// Positions in editor_event_detail_buttons (the item and range rows take consecutive slots).
enum EventDetailButton : int32_t {
    EVENT_DETAIL_TYPE = 0,
    EVENT_DETAIL_RULER = 1,
    EVENT_DETAIL_REPEAT = 2,
    EVENT_DETAIL_MONTH = 3,
    EVENT_DETAIL_YEAR = 4,
    EVENT_DETAIL_ROUTE = 6,
    EVENT_DETAIL_AMOUNT = 9,
    EVENT_DETAIL_ARMY_ROUTE = 12,
    EVENT_DETAIL_DURATION = 15,
    EVENT_DETAIL_TARGET = 16,
    EVENT_DETAIL_EXTRA = 17,
    EVENT_DETAIL_LINK = 18,
    EVENT_DETAIL_REASON = 22,
    EVENT_DETAIL_KIND = 26,
    EVENT_DETAIL_ITEM = 27,
    EVENT_DETAIL_BUTTONS = 30,
};

// Writes typed value v into bound 0 (lower) or 1 (upper) of a range; any other bound changes nothing.
void event_range_enter_bound(EventValueRange &range, int32_t bound, int32_t v);
// The repeat button's next flags value.
uint32_t event_flags_cycle(uint32_t flags, int32_t type);
// Stores the typed value as link j (0..3) of event e. Returns whether it names a linked-only event of the
// list other than e (only such a link is followed).
bool event_link_store(ScenarioEvent &e, int32_t j, int32_t value);
// The scroll bar: the first row for a mouse y inside 80..300.
int32_t event_list_scroll_for_y(int32_t y, int32_t count);

// Before the detail panel draws: no event closes it, an event set to type 0 is deleted and closes it, a
// festival request's god above 4 becomes 0. Returns the event to draw, or null.
ScenarioEvent *editor_event_detail_check();
// The name of an event type for the event list: empty for a value outside the known types.
const char *scenario_event_type_name(int32_t type);

void editor_event_list_row_click();
void editor_event_list_scroll_step();
void editor_event_add();
void editor_event_delete_selected();
void editor_event_cycle_flags();
void editor_event_cycle_target();
void editor_event_toggle_from_ruler();
void editor_event_enter_link();
void editor_event_choose_type();
void editor_event_choose_month();
void editor_event_enter_year();
void editor_event_enter_route();
void editor_event_enter_amount();
void editor_event_enter_army_route();
void editor_event_enter_duration();
void editor_event_enter_extra();
void editor_event_choose_reason_mode();
void editor_event_choose_kind();
void editor_event_choose_item();

// The items an event may name, in order (values item_min..item_end - 1 that are valid); returns the count.
int32_t event_type_valid_items_list(const ScenarioEvent &e, int32_t *out, int32_t capacity);
// Moves the item choices to the front: an unset first choice takes the second or third, an unset second
// the third.
void event_items_compact(EventValueRange &item);
// After a kind change: choices the kind no longer allows are dropped (the first becomes the first allowed
// item, or 0), then the rest move to the front.
void event_items_revalidate(ScenarioEvent &e);
