// Scenario events: the list of a mission's dated happenings, their value ranges, per-type columns, record
// life cycle, iterators and date tests; the monthly pass that fires them and the follow-up copies.
#pragma once

#include "records/scenario_event.h"

#include <cstdint>

enum ScenarioEventType : uint8_t {
    EVENT_NONE = 0,
    EVENT_REQUEST = 1,
    EVENT_INVASION = EVENT_TYPE_INVASION,
    EVENT_EARTHQUAKE = 3,
    EVENT_STORMY_SEAS = 6,
    EVENT_SANDSTORM = 7,
    EVENT_WAGE_UP = 8,
    EVENT_WAGE_DOWN = 9,
    EVENT_BAD_WATER = 10,
    EVENT_MINE_COLLAPSE = 11,
    EVENT_CLAY_PIT_FLOOD = 12,
    EVENT_DEMAND_UP = 13,
    EVENT_DEMAND_DOWN = 14,
    EVENT_PRICE_UP = 15,
    EVENT_PRICE_DOWN = 16,
    EVENT_KINGDOM_UP = 17,
    EVENT_KINGDOM_DOWN = 18,
    EVENT_CITY_STATUS = 19,
    EVENT_NEWS = 20,
    EVENT_FLOOD_FAILS = 21,
    EVENT_PERFECT_FLOOD = 22,
    EVENT_GIFT = 23,
};
constexpr int32_t EVENT_TYPE_COUNT = 24;

// ScenarioEvent.flags (EVENT_RECURRING 0x02 is with the record).
constexpr uint32_t EVENT_LINKED_ONLY = 0x01;
constexpr uint32_t EVENT_FIRED = 0x04;
constexpr uint32_t EVENT_FOLLOW_UP = 0x08;
constexpr uint32_t EVENT_LOW_FAVOUR_ATTACK = 0x10;

// The four links of an event, in the order of ScenarioEvent.reason_mode.
enum EventLink : int32_t {
    EVENT_LINK_COMPLY = 0,
    EVENT_LINK_REFUSE = 1,
    EVENT_LINK_TOO_LATE = 2,
    EVENT_LINK_LOST_BATTLE = 3,
};

// Items a request or gift names beside the goods.
constexpr int32_t EVENT_ITEM_MONEY = 31;
constexpr int32_t EVENT_ITEM_TROOPS = 32;

// The per-type columns the editor, the follow-ups and the texts read.
struct EventTypeProperties {
    uint8_t shows_route;
    uint8_t route_label_alt; // the range is an invasion point
    uint8_t has_route;       // route.value names a trade route whose trade city is the event's city
    uint8_t has_items;
    uint8_t item_follows_parent;
    int8_t item_min; // allowed items: min <= item < end
    int8_t item_end;
    int16_t item_text_group; // -1 none
    uint8_t shows_amount;
    uint8_t kind_count;
    int16_t kind_text_group; // -1 none
};
// The columns of type t; an all-zero row (text groups -1) for a type outside 0..23.
const EventTypeProperties &event_type_properties(int32_t type);

// ---- value ranges -------------------------------------------------------------------------------

// 1, 2 or 3 in the single and choice readings; high - low + 1 for a range of two non-negative ends; 0.
int32_t event_value_range_choice_count(const EventValueRange &range);
// Draws range.value from the range (game random generator, at most one draw). A range with nothing to draw
// from (both ends equal, or the upper end below the lower) takes fixed without drawing.
void event_value_pick(EventValueRange &range);

// ---- the list -----------------------------------------------------------------------------------

// The list as the program constructs it: every record's defaults, no events, none selected.
void scenario_event_list_construct();
// The same, as the reset of a new map.
void scenario_event_list_reset();
// Event i of the list, or null outside 0..count - 1 (the count held to the list's size).
ScenarioEvent *scenario_event_get(int32_t i);
// Record 140 for i = 140; otherwise event i when it is an invasion; else null.
ScenarioEvent *scenario_event_invasion_get(int32_t i);
// The next invasion after `after` (from the start when null); when none is left the fixed record 140 if
// include_fixed is set and the walk did not start at 140 or beyond; else null.
ScenarioEvent *scenario_events_next_invasion_record(const ScenarioEvent *after, bool include_fixed);
// Index form of the same walk without the fixed record: the next invasion after previous (-1 starts),
// -1 when none is left.
int32_t scenario_events_next_invasion(int32_t previous);
// The next request that is active after previous (-1 starts), -1 when none is left.
int32_t scenario_events_next_active_request(int32_t previous);
// Events of type 3.
int32_t scenario_events_count_map_events();
// A record for a new event: a finished follow-up is reused first; else the list grows. Null when it holds
// 140 events and none can be reused.
ScenarioEvent *scenario_event_allocate();
// Deletes event i and closes the gap; links to later events follow them, links that named i become -1
// (with a log line). False when i is outside the list.
bool scenario_event_delete(int32_t i);

// ---- one record ---------------------------------------------------------------------------------

// Every range at -1, then the editor's defaults.
void scenario_event_construct(ScenarioEvent &e);
void scenario_event_reset(ScenarioEvent &e);
// Zeroes the run-time words of earthquakes and invasions (bytes 58..71 and 74).
void scenario_event_clear_runtime(ScenarioEvent &e);
// Draws item, amount, year, route and army route again and clears the per-occurrence state.
void scenario_event_randomise(ScenarioEvent &e);
// Index form for the map loader; nothing for an index outside the list.
void scenario_event_randomise(int32_t event);
void scenario_event_set_type(ScenarioEvent &e, int32_t type);
int32_t scenario_event_progress_value(const ScenarioEvent &e);
// Months a trader or an army needs on the event's route; 0 when it has none.
int32_t scenario_event_travel_months(const ScenarioEvent &e);
// Event i exists, is linked-only and is not e itself.
bool scenario_event_link_valid(const ScenarioEvent &e, int32_t i);
bool scenario_event_parent_is_low_favour_attack(const ScenarioEvent &e);
void scenario_event_mark_done(ScenarioEvent &e);
// The event's link k (EventLink), -1 for any other k.
int32_t scenario_event_link(const ScenarioEvent &e, int32_t k);
// The item lies in the type's range and the request kind or gift allows it.
bool event_item_valid(const ScenarioEvent &e, int32_t item);

// ---- dates --------------------------------------------------------------------------------------

// The event's year: the scenario's start year + year.value.
int32_t scenario_event_year(const ScenarioEvent &e);
// This year and month, and (ignore_flags 0) neither linked-only nor fired.
bool scenario_event_date_is_now(const ScenarioEvent &e, int32_t ignore_flags);
bool scenario_event_date_in_future(const ScenarioEvent &e);
int32_t scenario_event_months_left(const ScenarioEvent &e);
bool scenario_event_is_due(const ScenarioEvent &e);
// Index forms for the screens and the speech: false / 0 for an index outside the list.
bool scenario_event_is_due(int32_t event);
int32_t scenario_event_flags(int32_t event);

// The editor's one-line description of an event, at most 40 characters.
const char *scenario_event_describe(const ScenarioEvent &e);

// ---- the monthly pass and its dispatch ----------------------------------------------------------

// Month end: every dated event is offered its trigger, then fired events are re-armed.
void scenario_events_month_update();
// The per-type action of an event (requests, gifts, simple effects; invasions and earthquakes elsewhere).
void scenario_event_trigger(ScenarioEvent &e);
void scenario_events_rearm();
// A copy of event template_index as a consequence of parent, with the reason phrase (-1 none); dated
// template's year.value months ahead, triggered at once when that is 0. Nothing when the template does
// not exist, the list is full, or the chain of immediate copies is too deep.
void scenario_event_spawn_followup(ScenarioEvent &parent, int32_t template_index, int32_t reason);
// Follows e's link k when it is valid, with the link's reason phrase.
void scenario_event_follow_link(ScenarioEvent &e, int32_t k);
// Follow-ups made with no delay trigger inside the copy that made them; deeper chains than this are cut.
constexpr int32_t EVENT_FOLLOWUP_MAX_DEPTH = 16;

// ---- queries of the screens ---------------------------------------------------------------------

// Some invasion event is due.
bool invasion_events_any_due();
// A request's item (32 = troops) and its state (5, 6 or 7 while troops are away); 0 for an index outside
// the list.
int32_t scenario_request_item(int32_t event);
int32_t scenario_request_kind(int32_t event);
// The request is announced and neither met, refused nor past its time.
bool scenario_request_is_open(int32_t event);

// ---- invasions (the empire side) ----------------------------------------------------------------

// Every game tick after the figures: the earthquakes.
void scenario_events_map_event_tick();
// The king's debt rescue and the invasion warnings; tick 4 of the day.
void debt_relief_and_favour_invasion_daily();
// Month end: invasions whose date has come.
void invasion_events_month();
