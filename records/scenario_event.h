// The scenario event list: the dated happenings of a mission, saved whole in map files and games.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int SCENARIO_EVENT_SLOTS = 150;
// Events 0..count - 1 are in use; count never goes above this, records 140..149 are never counted.
constexpr int SCENARIO_EVENT_MAX_COUNT = 140;

// A value drawn from the range the editor gave: value is the drawn one.
struct EventValueRange {
    int16_t value;
    int16_t fixed;
    int16_t low;
    int16_t high;
};
static_assert(sizeof(EventValueRange) == 8);

// 124 bytes.
struct ScenarioEvent {
    int16_t id; // the record's own index
    uint8_t type;
    uint8_t month;
    EventValueRange item;
    EventValueRange amount;
    EventValueRange year;
    EventValueRange route;
    int16_t link_comply;
    int16_t link_refuse;
    uint32_t flags;
    int16_t duration;
    int16_t countdown;
    int16_t state;
    uint8_t active;
    uint8_t stock_ready;
    int16_t parent;
    uint8_t extra;
    uint8_t parent_extra;
    int16_t target;
    int16_t steps_done;
    int16_t step_period;
    int16_t tick_counter;
    int16_t crack_heads[8]; // four x, y pairs
    int16_t last_direction;
    int16_t link_too_late;
    int16_t link_lost_battle;
    uint8_t from_ruler;
    uint8_t warnings_given;
    EventValueRange army_route;
    uint8_t kind;
    uint8_t first_reminder;
    uint8_t last_reminder;
    uint8_t parent_route;
    int16_t reason_phrase;
    int16_t parent_item;
    int16_t parent_amount;
    uint8_t reason_mode[4];
    uint8_t reserved_110[14]; // byte 110: the new-game window's scratch mark
};

static_assert(sizeof(ScenarioEvent) == 124);
static_assert(std::is_trivially_copyable_v<ScenarioEvent>);
static_assert(offsetof(ScenarioEvent, item) == 4);
static_assert(offsetof(ScenarioEvent, route) == 28);
static_assert(offsetof(ScenarioEvent, link_comply) == 36);
static_assert(offsetof(ScenarioEvent, flags) == 40);
static_assert(offsetof(ScenarioEvent, duration) == 44);
static_assert(offsetof(ScenarioEvent, active) == 50);
static_assert(offsetof(ScenarioEvent, parent) == 52);
static_assert(offsetof(ScenarioEvent, target) == 56);
static_assert(offsetof(ScenarioEvent, crack_heads) == 64);
static_assert(offsetof(ScenarioEvent, last_direction) == 80);
static_assert(offsetof(ScenarioEvent, link_too_late) == 82);
static_assert(offsetof(ScenarioEvent, link_lost_battle) == 84);
static_assert(offsetof(ScenarioEvent, from_ruler) == 86);
static_assert(offsetof(ScenarioEvent, army_route) == 88);
static_assert(offsetof(ScenarioEvent, kind) == 96);
static_assert(offsetof(ScenarioEvent, reason_phrase) == 100);
static_assert(offsetof(ScenarioEvent, parent_item) == 102);
static_assert(offsetof(ScenarioEvent, parent_amount) == 104);
static_assert(offsetof(ScenarioEvent, reason_mode) == 106);
static_assert(offsetof(ScenarioEvent, reserved_110) == 110);

// 18628 bytes: map chunk 16 and save chunk 136.
struct ScenarioEventList {
    int32_t count;
    ScenarioEvent events[SCENARIO_EVENT_SLOTS];
    int32_t selected; // the editor's detail panel, -1 none
    int32_t scroll_top;
    uint8_t map_event_ran;
    uint8_t map_event_flag_2;
    uint8_t reserved_18614[14];
};
static_assert(sizeof(ScenarioEventList) == 18628);
static_assert(std::is_trivially_copyable_v<ScenarioEventList>);
static_assert(offsetof(ScenarioEventList, events) == 4);
static_assert(offsetof(ScenarioEventList, selected) == 18604);
static_assert(offsetof(ScenarioEventList, scroll_top) == 18608);
static_assert(offsetof(ScenarioEventList, map_event_ran) == 18612);
static_assert(offsetof(ScenarioEventList, map_event_flag_2) == 18613);

constexpr uint8_t EVENT_TYPE_INVASION = 2;
constexpr uint32_t EVENT_RECURRING = 0x02;
// Record 140 is the fixed invasion record.
constexpr int SCENARIO_EVENT_FIXED_INVASION = 140;

// Holds the constructed list from program start.
extern ScenarioEventList scenario_event_list;

// The editor's defaults of one record (its id -1).
void scenario_event_defaults(ScenarioEvent &event);
// The list as the program constructs it: every record at its defaults with its own index as id, count 0,
// nothing selected, record 140 an invasion.
void scenario_event_list_defaults(ScenarioEventList &list);

// The count of events in use, held to 0..SCENARIO_EVENT_MAX_COUNT (it comes from files).
int32_t scenario_event_count();
