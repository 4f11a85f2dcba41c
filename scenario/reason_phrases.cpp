// Reason phrases: the phrase families of every event type, the rows and columns of the automatic table,
// the reader of "auto reason phrases.txt" and the choice of the phrase when a link is followed.
#include "scenario/reason_phrases.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/scratch_buffer.h"
#include "platform/platform.h"
#include "scenario/message_phrases.h"
#include "scenario/scenario_events.h"

#include <cstdio>
#include <cstring>

// Picks the sentence that tells the player how the answer to one event led to the next.
// reason_table_load reads the text file into reason_phrase_table by way of reason_table_parse.
// Later scenario_event_link_reason_phrase takes an event and one of its links, and by the link's
// reason mode uses either the outcome phrase of that event, the no-reason phrase of the event that
// follows, or the table's choice between them. The table is indexed by reason_row_for_link and
// reason_column, so their numbers must match the order of rows and columns in the file.
uint8_t reason_phrase_table[REASON_TABLE_ROWS][REASON_TABLE_COLUMNS];

namespace
{

// The part of the scratch buffer the reader clears before reading.
constexpr int32_t REASON_CLEARED_BYTES = 100000;

// Request families by kind: the _P_A ids of comply, too late, refuse, lost battle and no reason (the
// city's _C_A key is the next id); -1 where the family has no such phrase.
struct RequestFamily {
    int16_t comply;
    int16_t too_late;
    int16_t refuse;
    int16_t lost_battle;
    int16_t no_reason;
};
// clang-format off
const RequestFamily request_families[7] = {
    {46,  48,  50,  -1, 52},  // 0 general request
    {8,   10,  12,  14, 16},  // 1 Egyptian city attacked
    {26,  28,  30,  32, 34},  // 2 distant battle
    {64,  66,  68,  -1, 70},  // 3 great festival
    {82,  84,  86,  -1, 88},  // 4 project
    {100, 102, 104, -1, 106}, // 5 famine
    {118, 120, 122, -1, 124}, // 6 threat
};
// The reason and no-reason phrases of the other types, by type; -1 none.
struct PlainFamily {
    int16_t reason;
    int16_t no_reason;
};
// Indexed directly by event type, so the entries must stay in the order of the type numbers. The
// types marked "by kind" or "by army" hold -1 because the phrase functions handle them before they
// reach this table.
const PlainFamily plain_families[EVENT_TYPE_COUNT] = {
    {-1, -1},   //  0
    {-1, -1},   //  1 requests: by kind
    {-1, -1},   //  2 invasions: by army
    {217, 218}, //  3 earthquake
    {-1, -1},   //  4
    {-1, -1},   //  5
    {221, 222}, //  6 stormy seas
    {225, 226}, //  7 sandstorm and landslide
    {229, 230}, //  8 wages up
    {233, 234}, //  9 wages down
    {237, 238}, // 10 bad water
    {241, 242}, // 11 gold mine
    {-1, -1},   // 12 clay pit
    {209, 210}, // 13 demand up
    {213, 214}, // 14 demand down
    {201, 202}, // 15 prices up
    {205, 206}, // 16 prices down
    {193, 194}, // 17 kingdom up
    {197, 198}, // 18 kingdom down
    {-1, -1},   // 19 city status: by kind
    {-1, -1},   // 20 news: by kind
    {249, 250}, // 21 flood fails
    {253, 254}, // 22 perfect flood
    {-1, -1},   // 23 gift
};
// clang-format on
constexpr int16_t army_reason[5] = {-1, 189, 179, 169, 262};
// Parallel to army_reason. Index 0 is what army() returns for an item outside 1 to 4, hence the -1
// there.
constexpr int16_t army_no_reason[5] = {-1, 190, 180, 170, 263};
// The no-reason phrase is the next id and is not stored: status kind 2 has reason 136 and
// no-reason 137. news_reason works the same way.
constexpr int16_t status_reason[5] = {128, 132, 136, 140, 144};
constexpr int16_t news_reason[4] = {148, 152, 156, 160};
// These four are the ruler's ids; ruler_or_city adds 1 for a city, so an accepted gift is 286 from
// the ruler and 287 from a city.
constexpr int16_t GIFT_ACCEPTED = 286;
constexpr int16_t GIFT_FORFEITED = 288;
constexpr int16_t GIFT_REFUSED = 290;
constexpr int16_t GIFT_NO_REASON = 292;

// Keeps -1 as it is before adding the city's 1; otherwise a missing phrase would turn into id 0. A
// general request complied with gives 46 for the ruler and 47 for a city.
int32_t ruler_or_city(const ScenarioEvent &e, int32_t p)
{
    return p < 0 ? -1 : p + (e.from_ruler ? 0 : 1);
}

// Null for other event types and for request kinds above 6, so a caller must have an answer of its
// own for a null family.
const RequestFamily *request_family(const ScenarioEvent &e)
{
    return e.type == EVENT_REQUEST && e.kind < 7 ? &request_families[e.kind] : nullptr;
}

// Values outside 1 to 4 become 0, the entry that holds -1 in the army arrays, so callers can index
// those arrays without a further test.
int32_t army(const ScenarioEvent &e)
{
    const int32_t a = e.item.value;
    return a >= 1 && a <= 4 ? a : 0;
}

// The outcome phrase of link k of e.
int32_t outcome_phrase(const ScenarioEvent &e, int32_t k)
{
    // All four link kinds lead to their own phrase function, which itself gives -1 when the event
    // has no such phrase.
    switch (k) {
    case EVENT_LINK_COMPLY:
        return phrase_comply_reason(e);
    case EVENT_LINK_REFUSE:
        return phrase_refuse_reason(e);
    case EVENT_LINK_TOO_LATE:
        return phrase_too_late_reason(e);
    case EVENT_LINK_LOST_BATTLE:
        return phrase_lost_battle_reason(e);
    default:
        return -1;
    }
}

bool is_number_start(char c)
{
    // A minus sign also starts a number; with no digit after it, read_number gives 0.
    return (c >= '0' && c <= '9') || c == '-';
}

// Reads a number at i (optional '-', digits); its low 8 bits, the position after it in *end.
uint8_t read_number(const char *text, int32_t size, int32_t i, int32_t *end)
{
    bool negative = false;
    if (i < size && text[i] == '-') {
        negative = true;
        i++;
    }
    uint32_t value = 0; // wraps; only the low 8 bits are kept
    while (i < size && text[i] >= '0' && text[i] <= '9') {
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
        i++;
    }
    *end = i;
    // Negation is done unsigned and then cut to a byte: "-1" becomes 255, which as a table byte is
    // not below REASON_MODE_AUTOMATIC and so means no phrase. "260" would become 4.
    return static_cast<uint8_t>(negative ? 0u - value : value);
}

// Never looks at or past size; a start position at the end of the text simply gives -1.
int32_t find_char(const char *text, int32_t size, int32_t from, char c)
{
    for (int32_t i = from; i < size; i++)
        if (text[i] == c)
            return i;
    return -1;
}

} // namespace

// In a link lookup this is asked of the event that follows, not of the one the player answered.
// Requests with a kind above 6 end in the default case, where their table entry is -1.
int32_t phrase_no_reason(const ScenarioEvent &e)
{
    if (const RequestFamily *f = request_family(e))
        return ruler_or_city(e, f->no_reason);
    switch (e.type) {
    case EVENT_INVASION:
        return army_no_reason[army(e)];
    case EVENT_CITY_STATUS:
        return e.kind < 5 ? status_reason[e.kind] + 1 : -1;
    case EVENT_NEWS:
        return e.kind < 4 ? news_reason[e.kind] + 1 : -1;
    case EVENT_GIFT:
        return ruler_or_city(e, GIFT_NO_REASON);
    default:
        return e.type < EVENT_TYPE_COUNT ? plain_families[e.type].no_reason : -1;
    }
}

int32_t phrase_comply_reason(const ScenarioEvent &e)
{
    if (const RequestFamily *f = request_family(e))
        return ruler_or_city(e, f->comply);
    switch (e.type) {
    // Reached only by request kinds above 6, since request_family has dealt with the others.
    case EVENT_REQUEST:
        return -1;
    case EVENT_INVASION:
        return army_reason[army(e)];
    case EVENT_CITY_STATUS:
        return e.kind < 5 ? status_reason[e.kind] : -1;
    case EVENT_NEWS:
        return e.kind < 4 ? news_reason[e.kind] : -1;
    case EVENT_GIFT:
        return ruler_or_city(e, GIFT_ACCEPTED);
    default:
        return e.type < EVENT_TYPE_COUNT ? plain_families[e.type].reason : -1;
    }
}

// Apart from requests, gifts are the one type that can be refused or come too late, so other types
// give -1 here and in phrase_too_late_reason.
int32_t phrase_refuse_reason(const ScenarioEvent &e)
{
    if (const RequestFamily *f = request_family(e))
        return ruler_or_city(e, f->refuse);
    return e.type == EVENT_GIFT ? ruler_or_city(e, GIFT_REFUSED) : -1;
}

int32_t phrase_too_late_reason(const ScenarioEvent &e)
{
    if (const RequestFamily *f = request_family(e))
        return ruler_or_city(e, f->too_late);
    return e.type == EVENT_GIFT ? ruler_or_city(e, GIFT_FORFEITED) : -1;
}

int32_t phrase_lost_battle_reason(const ScenarioEvent &e)
{
    const RequestFamily *f = request_family(e);
    return f ? ruler_or_city(e, f->lost_battle) : -1;
}

int32_t reason_row_for_link(const ScenarioEvent &e, int32_t link)
{
    // The small arrays below are indexed by link and have four entries, so this test must come
    // first.
    if (link < EVENT_LINK_COMPLY || link > EVENT_LINK_LOST_BATTLE)
        return -1;
    if (e.type == EVENT_REQUEST) {
        // Rows by kind: complied, too late, refused (and for the troop kinds the lost battle).
        switch (e.kind) {
        case 1: {
            constexpr int32_t rows[4] = {0, 3, 2, 1};
            return rows[link];
        }
        case 2: {
            constexpr int32_t rows[4] = {4, 7, 6, 5};
            return rows[link];
        }
        case 0: {
            constexpr int32_t rows[4] = {8, 10, 9, -1};
            return rows[link];
        }
        case 3:
        case 4:
        case 5:
        case 6: {
            // Kinds 3 to 6 take three rows each, 11 to 22, just below the city status rows from
            // 23. Kind 4 starts at 14, and its link with offset 1 gets row 15.
            const int32_t base = 11 + 3 * (e.kind - 3);
            constexpr int32_t offsets[4] = {0, 2, 1, -1};
            // The -1 must be tested before the base is added, or the result would be the last row
            // of the kind before.
            return offsets[link] < 0 ? -1 : base + offsets[link];
        }
        default:
            return -1;
        }
    }
    if (e.type == EVENT_GIFT) {
        constexpr int32_t rows[4] = {53, 51, 52, -1};
        return rows[link];
    }
    // From here on the types have a single outcome, so their row exists for the comply link alone.
    if (link != EVENT_LINK_COMPLY)
        return -1;
    switch (e.type) {
    case EVENT_CITY_STATUS:
        return e.kind < 5 ? 23 + e.kind : -1;
    case EVENT_NEWS:
        return e.kind < 4 ? 28 + e.kind : -1;
    case EVENT_INVASION: {
        // Army 4 stands apart from the other three at row 50; index 0, an item that names no army,
        // has no row.
        constexpr int32_t rows[5] = {-1, 32, 33, 34, 50};
        return rows[army(e)];
    }
    case EVENT_KINGDOM_UP:
        return 35;
    case EVENT_KINGDOM_DOWN:
        return 36;
    case EVENT_DEMAND_UP:
        return 37;
    case EVENT_DEMAND_DOWN:
        return 38;
    case EVENT_PRICE_UP:
        return 39;
    case EVENT_PRICE_DOWN:
        return 40;
    case EVENT_WAGE_UP:
        return 41;
    case EVENT_WAGE_DOWN:
        return 42;
    case EVENT_EARTHQUAKE:
        return 43;
    case EVENT_STORMY_SEAS:
        return 44;
    case EVENT_SANDSTORM:
        return 45;
    case EVENT_BAD_WATER:
        return 46;
    // Both types share one row, and reason_column likewise gives them one column.
    case EVENT_MINE_COLLAPSE:
    case EVENT_CLAY_PIT_FLOOD:
        return 47;
    case EVENT_FLOOD_FAILS:
        return 48;
    case EVENT_PERFECT_FLOOD:
        return 49;
    default:
        return -1;
    }
}

// Mirrors reason_row_for_link but depends on type, kind and army alone, as the following event has
// not been answered yet.
int32_t reason_column(const ScenarioEvent &t)
{
    switch (t.type) {
    case EVENT_REQUEST: {
        // Columns do not follow the kind numbers: kinds 1 and 2 come first, and the general
        // request, kind 0, is column 2.
        constexpr int32_t columns[7] = {2, 0, 1, 3, 4, 5, 6};
        return t.kind < 7 ? columns[t.kind] : -1;
    }
    case EVENT_CITY_STATUS:
        return t.kind < 5 ? 7 + t.kind : -1;
    case EVENT_NEWS:
        return t.kind < 4 ? 12 + t.kind : -1;
    case EVENT_INVASION: {
        constexpr int32_t columns[5] = {-1, 16, 17, 18, 34};
        return columns[army(t)];
    }
    case EVENT_KINGDOM_UP:
        return 19;
    case EVENT_KINGDOM_DOWN:
        return 20;
    case EVENT_DEMAND_UP:
        return 21;
    case EVENT_DEMAND_DOWN:
        return 22;
    case EVENT_PRICE_UP:
        return 23;
    case EVENT_PRICE_DOWN:
        return 24;
    case EVENT_WAGE_UP:
        return 25;
    case EVENT_WAGE_DOWN:
        return 26;
    case EVENT_EARTHQUAKE:
        return 27;
    case EVENT_STORMY_SEAS:
        return 28;
    case EVENT_SANDSTORM:
        return 29;
    case EVENT_BAD_WATER:
        return 30;
    case EVENT_MINE_COLLAPSE:
    case EVENT_CLAY_PIT_FLOOD:
        return 31;
    case EVENT_FLOOD_FAILS:
        return 32;
    case EVENT_PERFECT_FLOOD:
        return 33;
    case EVENT_GIFT:
        return 35;
    default:
        return -1;
    }
}

int32_t reason_phrase_variant(int32_t p, int32_t m)
{
    const int32_t slot = message_phrase_variant_slot(p);
    if (slot < 0)
        return -1;
    // Brings any m into 0 to 2, negative ones included: 4 gives 1 and -1 gives 2.
    const int32_t variant = ((m % 3) + 3) % 3;
    if (variant == 0)
        return p;
    // The variants lie in pairs by slot, _B before _C: slot 5 with variant 2 gives the first
    // variant id plus 11.
    return MESSAGE_PHRASE_FIRST_VARIANT + 2 * slot + (variant - 1);
}

int32_t scenario_event_link_reason_phrase(const ScenarioEvent &e, int32_t k)
{
    if (k < EVENT_LINK_COMPLY || k > EVENT_LINK_LOST_BATTLE)
        return -1;
    // May be null when the link leads to no event; the modes below treat that case differently.
    const ScenarioEvent *t = scenario_event_get(scenario_event_link(e, k));
    int32_t m = e.reason_mode[k];
    // In automatic mode the table byte replaces m and is then read by the rules below. Without a
    // following event there is no column and therefore no phrase.
    if (m >= REASON_MODE_AUTOMATIC) {
        if (!t)
            return -1;
        const int32_t row = reason_row_for_link(e, k);
        const int32_t col = reason_column(*t);
        if (row >= 0 && row < REASON_TABLE_ROWS && col >= 0 && col < REASON_TABLE_COLUMNS)
            m = reason_phrase_table[row][col];
        else
            return reason_phrase_variant(outcome_phrase(e, k), 0);
    }
    // Modes 3 to 5 are the three variants of the no-reason phrase: 3 is _A, 4 is _B, 5 is _C. With
    // no following event they drop through to the outcome phrase in the same variant.
    if (m >= 3 && m <= 5 && t)
        return reason_phrase_variant(phrase_no_reason(*t), m);
    // Only a table byte can still be this large here, because an automatic mode has been replaced
    // above.
    if (m >= REASON_MODE_AUTOMATIC)
        return -1;
    return reason_phrase_variant(outcome_phrase(e, k), m);
}

int32_t reason_table_parse(const char *text, int32_t size)
{
    std::memset(reason_phrase_table, 0, sizeof reason_phrase_table);
    // Counted over the whole text, apart from the parsing that stops after REASON_TABLE_ROWS rows,
    // so that the caller also notices surplus rows.
    int32_t braces = 0;
    for (int32_t i = find_char(text, size, 0, '{'); i >= 0; i = find_char(text, size, i + 1, '{'))
        braces++;
    int32_t at = 0;
    for (int32_t row = 0; row < REASON_TABLE_ROWS; row++) {
        const int32_t brace = find_char(text, size, at, '{');
        // Too few rows: the rest of the table stays 0, as the cleared buffer would give.
        if (brace < 0)
            break;
        at = brace + 1;
        for (int32_t col = 0; col < REASON_TABLE_COLUMNS && at < size; col++) {
            int32_t start = at;
            // The search for a number is bounded both by REASON_NUMBER_SEARCH and by the end of
            // the text; a cell without a number in reach stays 0.
            const int32_t limit = at + REASON_NUMBER_SEARCH < size ? at + REASON_NUMBER_SEARCH : size;
            while (start < limit && !is_number_start(text[start]))
                start++;
            if (start < limit) {
                int32_t end = start;
                reason_phrase_table[row][col] = read_number(text, size, start, &end);
                at = end;
            }
            // A cell ends at the next comma, the row's last cell included. Rows therefore need a
            // comma between them: otherwise the comma found would lie inside the next row, past
            // its brace.
            const int32_t comma = find_char(text, size, at, ',');
            at = comma < 0 ? size : comma + 1;
        }
    }
    return braces;
}

int reason_table_load()
{
    if (!scratch_buffer) {
        log_write("ERR:no spare screen for reason table", nullptr, 0);
        return 0;
    }
    // The buffer may be smaller than the fixed amount, so the smaller of the two is cleared.
    const int32_t cleared =
        REASON_CLEARED_BYTES < scratch_buffer_size ? REASON_CLEARED_BYTES : scratch_buffer_size;
    std::memset(scratch_buffer, 0, static_cast<size_t>(cleared));
    const int32_t size = file_size_from_offset(REASON_TABLE_FILE, 0);
    // One byte is kept for the terminating NUL after the text.
    if (size > scratch_buffer_size - 1) {
        log_writef("ERR:%s: %d bytes, more than the %d the buffer holds", REASON_TABLE_FILE, size,
                   scratch_buffer_size - 1);
        return 0;
    }
    // An empty or missing file and a failed read share this one answer and log line.
    if (size <= 0 || !file_read_from_offset(REASON_TABLE_FILE, scratch_buffer, scratch_buffer_size - 1, 0)) {
        log_write("ERR:No auto reason phrases file", nullptr, 0);
        return 0;
    }
    scratch_buffer[size] = 0;
    const char *text = reinterpret_cast<const char *>(scratch_buffer);
    const int32_t rows = reason_table_parse(text, size);
    // Differs for too few rows as well as too many. The table is already filled at this point, and
    // the player's answer changes only the return value and the log line.
    if (rows != REASON_TABLE_ROWS) {
        char line[128];
        std::snprintf(line, sizeof line, "ERR: reason file has too many lines, expected %d",
                      REASON_TABLE_ROWS);
        char question[256];
        std::snprintf(question, sizeof question, "%s\r\n\r\nWould you still like to continue?", line);
        if (plat_message_box_yes_no("reason phrase data invalid", question) != PLAT_ANSWER_YES) {
            log_write(line, nullptr, 0);
            return 0;
        }
    }
    log_write(" OK: reason table loaded", nullptr, 0);
    return 1;
}
