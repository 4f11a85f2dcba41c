// The event phrase store "EVENTMSG.TXT": one text per phrase key, with bracketed variables filled from the
// shown city message's phrase record when the text is expanded; the phrase keys, the text variables and
// the template expander.
#pragma once

#include "records/message_phrase_record.h"
#include "records/scenario_event.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t MESSAGE_PHRASE_COUNT = 568;
// The first of the 126 pairs of _B and _C variants of the reason keys that end in _A.
constexpr int32_t MESSAGE_PHRASE_FIRST_VARIANT = 298;
constexpr int32_t MESSAGE_PHRASE_VARIANT_PAIRS = 126;
constexpr const char *EVENT_PHRASE_FILE = "EVENTMSG.TXT";
// Largest phrase file accepted; the one that comes with the game is far smaller.
constexpr int32_t PHRASE_FILE_MAX_SIZE = 4 * 1024 * 1024;
// A phrase expanded inside a phrase (the reason inside a message) goes this deep at most.
constexpr int32_t PHRASE_EXPAND_MAX_DEPTH = 2;
constexpr int32_t PHRASE_REASON_BUFFER = 200;
constexpr int32_t MESSAGE_TAG_COUNT = 26;

// Phrase key id (0..567) of a key; the keys are "PHRASE_" followed by family, outcome and letters.
const char *message_phrase_key(int32_t id);
// The id of a key compared without regard to case, -1 when it is none.
int32_t message_phrase_find(const char *key, int32_t length);
// The _A key's position among the 126 keys that end in _A, -1 for any other id.
int32_t message_phrase_variant_slot(int32_t id);

// The loaded texts by phrase id; empty (count 0) until a load succeeds.
struct PhraseStore {
    int32_t count = 0;
    std::vector<int32_t> offsets; // by phrase id; -1 no text
    std::vector<char> block;      // the texts, each NUL-terminated
};
extern PhraseStore phrase_store;

// Results of phrase_store_parse.
enum PhraseLoadResult : int32_t {
    PHRASE_LOAD_OK = 0,
    PHRASE_LOAD_MISSING = 1, // no file: no texts
    PHRASE_LOAD_REFUSED = 2, // damaged: a key without a quoted text, an unclosed text, an oversized file
};
// Parses the phrase file's bytes into the store. Any fault (a key that names no phrase, a key without a
// quoted text, an unclosed text, an oversized file) refuses the whole file with an "ERR:" line and leaves
// the store empty.
int32_t phrase_store_parse(const char *name, const uint8_t *data, int32_t size);
// Reads a phrase file from the working folder into the store.
int32_t phrase_store_load(const char *file);
// Reads "EVENTMSG.TXT" from the working folder into the store.
int32_t phrase_store_load_eventmsg();
void phrase_store_destroy();
// The text of a phrase; null for an id outside the store or a key without text.
const char *phrase_store_get(int32_t id);

// ---- expansion ----------------------------------------------------------------------------------

// Points the expander at the table of the 26 text variables (done before the program's entry runs).
void template_expander_init();

// Copies src into dst (cap bytes) with every [variable] replaced by its value; dst always ends in a NUL
// inside cap (cap > 0). False on an unknown variable, a "[" without "]", or when the output reached cap.
bool text_template_expand(const char *src, char *dst, int32_t cap);
// dst becomes empty, then the phrase's text expanded; nothing when cap <= 0.
void message_phrase_expand(int32_t phrase, char *dst, int32_t cap);
// dst becomes empty, then src expanded.
bool message_text_expand(const char *src, char *dst, int32_t cap);
// The player's name, with the scenario's title of the player after it when there is one.
const char *msgvar_player_name();

// The phrase record the variables read: the one of the city message the dialog shows.
const MessagePhraseRecord &message_phrase_current();

// What the building information window shows of a monument, for the monument variables.
struct MonumentTextSnapshot {
    int32_t valid = 0;
    const char *name = nullptr; // the monument's name
    int32_t building_type = 0;
    int32_t percent_complete = 0;
    int32_t courses_complete = 0;
    const char *material_main = nullptr; // null: no material
    const char *material_secondary = nullptr;
    int32_t main_is_blocks = 0; // the main material is counted in blocks of 400 (resource 12)
    int32_t secondary_is_blocks = 0;
    int32_t course_needed_main = 0; // blocks still needed in this course
    int32_t course_needed_secondary = 0;
    int32_t remaining_main = 0; // pyramid blocks, or units of the sun temple and mausoleum
    int32_t remaining_secondary = 0;
    int32_t total_main = 0;
    int32_t total_secondary = 0;
    int32_t units_not_blocks = 0; // sun temple and mausoleum count units of 100
};
extern MonumentTextSnapshot monument_text_snapshot;

// ---- the record every event message carries -----------------------------------------------------

// Fills the record's values from the event (its trade city, amount, item, time, months left, god) and,
// for a follow-up, the linked values and the event's own reason from its parent. The caller sets body,
// title and reason before.
void scenario_event_message_fields(const ScenarioEvent &e, MessagePhraseRecord &r);
// A record with title, body and reason and every other value from the event.
MessagePhraseRecord scenario_event_phrase_record(const ScenarioEvent &e, int32_t title, int32_t body,
                                                 int32_t reason);
