// The editor's event list and event detail panels: their buttons and the rules that write the fields.
#pragma once

#include "records/scenario_event.h"

#include <cstdint>

// Writes typed value v into bound 0 (lower) or 1 (upper) of a range; any other bound changes nothing.
void event_range_enter_bound(EventValueRange &range, int32_t bound, int32_t v);
// The repeat button's next flags value.
uint32_t event_flags_cycle(uint32_t flags, int32_t type);
// Stores link j (0..3) of event e: a link naming a valid linked-only event other than e, otherwise -1.
// Returns whether the typed value was kept.
bool event_link_store(ScenarioEvent &e, int32_t j, int32_t value);
// The scroll bar: the first row for a mouse y inside 80..300.
int32_t event_list_scroll_for_y(int32_t y, int32_t count);

// Before the detail panel draws: no event closes it, an event set to type 0 is deleted and closes it, a
// festival request's god above 4 becomes 0. Returns the event to draw, or null.
ScenarioEvent *editor_event_detail_check();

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
