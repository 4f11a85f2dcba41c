// Reason phrases: the sentence a follow-up event's message gives about how the player answered the event
// before it; the automatic choice table of "auto reason phrases.txt" and the phrase families by event.
#pragma once

#include "records/scenario_event.h"

#include <cstdint>

constexpr int32_t REASON_TABLE_ROWS = 54;
constexpr int32_t REASON_TABLE_COLUMNS = 36;
constexpr const char *REASON_TABLE_FILE = "auto reason phrases.txt";
// Reason modes 0..5 name a variant; 6 and above: automatic (a link), or no reason phrase (a table byte).
constexpr int32_t REASON_MODE_AUTOMATIC = 6;
// The reader looks at most this far for the next number of a row.
constexpr int32_t REASON_NUMBER_SEARCH = 999;

// Rows are the situation of the event whose link is followed, columns the type of the event that follows.
extern uint8_t reason_phrase_table[REASON_TABLE_ROWS][REASON_TABLE_COLUMNS];

// Reads "auto reason phrases.txt" (also from the alternative data root) through the scratch buffer; 1 on
// success, 0 (with its log line) when the file is missing, too large or the player stops at the box.
int reason_table_load();
// Parses the file's text into the table; never reads past size bytes. The number of "{" found.
int32_t reason_table_parse(const char *text, int32_t size);

// Phrase ids of the families by event (keys of the phrase store), -1 when the event has none.
int32_t phrase_no_reason(const ScenarioEvent &e);
int32_t phrase_comply_reason(const ScenarioEvent &e);
int32_t phrase_refuse_reason(const ScenarioEvent &e);
int32_t phrase_too_late_reason(const ScenarioEvent &e);
int32_t phrase_lost_battle_reason(const ScenarioEvent &e);
// The row of the table for e's link k (0..3), -1 for a combination without one.
int32_t reason_row_for_link(const ScenarioEvent &e, int32_t link);
// The column of the table for the event t that follows, -1 for none.
int32_t reason_column(const ScenarioEvent &t);
// The _A phrase p, or its _B (m mod 3 = 1) or _C (2) variant; -1 when p is not one of the _A keys.
int32_t reason_phrase_variant(int32_t p, int32_t m);
// The reason phrase of e's link k by its reason mode, -1 none.
int32_t scenario_event_link_reason_phrase(const ScenarioEvent &e, int32_t k);
