// The city's dated message list: posting, pop-ups, sorting, the next-problem button and the dialog's
// place and help buttons.
#pragma once

#include "records/city_message_record.h"
#include "records/message_phrase_record.h"

#include <cstdint>

// Templates of the message file named by this list's own rules.
constexpr int32_t MESSAGE_TYPE_ALWAYS_POPS_UP = 132; // pops up even with the message toggle set
constexpr int32_t MESSAGE_LIST_HELP = 34;            // help of the message list window
constexpr int32_t MESSAGE_DIALOG_HELP = 10;          // help of the message dialog
// Template categories (MessageTemplate.category) the list acts on.
constexpr int16_t MESSAGE_CATEGORY_LOCATED = 1; // a place on the map in param2
constexpr int16_t MESSAGE_CATEGORY_KEPT = 4;    // survives "delete read", always the bright icon
constexpr int16_t MESSAGE_CATEGORY_ARMY = 7;    // an army: its key in param1, a fallback place in param2
constexpr int32_t CITY_MESSAGE_POPUP_QUEUE_SIZE = 20;
constexpr int32_t CITY_MESSAGE_POPUP_COOLDOWN = 5; // frames between two pop-ups
constexpr int32_t CITY_MESSAGE_THROTTLE_KINDS = 20;
// The next-problem button starts again from the first problem after this many ms without a click.
constexpr uint32_t CITY_MESSAGE_PROBLEM_RESTART_MS = 3000;

// Set to 1 just before a post whose message must pop up; every post clears it.
extern uint8_t city_message_popup_request;
extern int32_t city_message_count;       // records in use; raised by every post, recounted by the sort
extern int32_t city_message_sequence;    // the next sequence number, 0 at a new game
extern int32_t city_message_last_posted; // the last posted or opened record, -1 after a reset
extern int32_t city_message_current;     // the record shown in the message dialog (phrase variables read it)
// Waiting pop-ups by sequence number + 1 (a stored 16-bit sequence read unsigned), 0 = empty slot.
extern int32_t city_message_popup_queue[CITY_MESSAGE_POPUP_QUEUE_SIZE];
extern int32_t city_message_popup_cooldown; // frames before the next queued pop-up
extern int32_t city_message_problem_count;
extern int32_t city_message_problem_cursor;
extern uint32_t city_message_problem_last_click_ms;
// The message-list window: first visible row, its maximum, the thumb drag and its offset in pixels.
extern int32_t city_message_scroll;
extern int32_t city_message_scroll_max;
extern int32_t city_message_thumb_dragging;
extern int32_t city_message_thumb_offset;
// Per-kind repeat counters and month cool-downs of the posting code (fire, collapse, labour...).
extern int32_t city_message_throttle_count[CITY_MESSAGE_THROTTLE_KINDS];
extern int32_t city_message_throttle_months[CITY_MESSAGE_THROTTLE_KINDS];
// One flag per population milestone (500 .. 25,000 people), set when its message was posted.
constexpr int32_t CITY_POPULATION_MILESTONES = 9;
extern uint8_t city_population_milestones_reached[CITY_POPULATION_MILESTONES];
// The advisor the message dialog offers for the shown message (0 none).
extern int32_t message_dialog_advisor;

// Posts a message of the type with its two parameters and optional phrase record; the record index, or
// -1 when all 1000 records are taken (the message is dropped).
int32_t city_message_post(int32_t type, int32_t param1, int32_t param2, const MessagePhraseRecord *phrases);
// Once per frame on the city screen: shows the first queued pop-up once the cool-down has run out.
void city_message_popup_check();
// New game and mission start: every record free, queue, throttles, counters and next-problem state reset.
void city_message_clear_all();
// Month end: each month cool-down above 0 counts down by one.
void city_message_throttle_month();
// Newest first from record 0 (sequence numbers compared as signed 16-bit), free records at the end;
// recounts city_message_count, sets the maximum scroll and keeps city_message_current on its message.
void city_message_list_sort();
// The messages button of the side panel: sort, then the message list (screen 17).
void city_message_list_open();
// The next-problem button: centres the view on the next located message of this or the previous year.
void city_message_next_problem();
// Count 0, cursor 0, last click 10 s before now.
void city_message_problem_reset();
// The first free record, or -1.
int32_t city_message_find_free();
int32_t city_message_advisor_for_type(int32_t type);
// The message numbering of older saved games to the current one.
int32_t city_message_type_upgrade(int32_t type);
// The category of a type's template (0 for a type outside the message file).
int16_t city_message_category(int32_t type);
// Opens record id in the message dialog as the list does (marked read, no pop-up); nothing for a free or
// out-of-range record.
void city_message_show_record(int32_t id);
// Message dialog buttons: go to the shown message's place; close and show the dialog's help.
void message_dialog_go_to_place();
void message_dialog_show_help();

