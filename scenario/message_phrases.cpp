// The event phrase store: the 568 phrase keys, the reader of "EVENTMSG.TXT", the 26 text variables and the
// template expander that fills them from the shown city message's phrase record.
#include "scenario/message_phrases.h"

#include "core/file_io.h"
#include "core/log.h"
#include "gfx/text_lookup.h"
#include "records/city_message_record.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "records/trade_city.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "sim/city_message.h"
#include "sim/city_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

// Turns a phrase number and the shown city message into finished text. The key list, built once on
// first use, fixes each phrase's number; the parser matches a file's keys against it and keeps the
// texts in one block with an offset per number. Expanding a phrase copies its text out of that
// block and calls a table callback for each name in square brackets. The callbacks read the
// message chosen by city_message_current, the city, scenario, settings or monument snapshot, so
// those must be set first. A reason phrase runs through the same expander again, one level deeper.
PhraseStore phrase_store;
// The monument variables insert nothing while its valid field is clear.
MonumentTextSnapshot monument_text_snapshot;

namespace
{

// ---- the keys -----------------------------------------------------------------------------------

struct PhraseKeys {
    // The index of a key is its phrase id.
    std::vector<std::string> keys;
    std::vector<int32_t> a_keys; // ids of the keys that end in _A, in id order
};

// Takes two ids in a row, _P before _C.
void add_pc(std::vector<std::string> &k, const std::string &stem)
{
    k.push_back(stem + "_P");
    k.push_back(stem + "_C");
}

// The order of the appends is the numbering. Events hold phrase ids in their reason_phrase, and
// map files store the event list, so a key inserted, dropped or moved here changes what every
// later id means in existing files. New keys keep the old ids only at the very end.
PhraseKeys build_keys()
{
    PhraseKeys out;
    std::vector<std::string> &k = out.keys;
    const std::string p = "PHRASE_";
    for (const char *f : {"egyptian_city_attacked", "distant_battle"}) {
        for (const char *o : {"title", "initial_announcement", "first_reminder", "last_reminder"})
            add_pc(k, p + f + "_" + o);
        for (const char *o :
             {"comply_reason", "too_late_reason", "refuse_reason", "lost_battle_reason", "no_reason"}) {
            // The first of these, for egyptian_city_attacked, has id 8: four _P/_C pairs stand
            // before it. The loop gives each of its two stems 18 ids, 0 to 35 in all.
            k.push_back(p + f + "_" + o + "_P_A");
            k.push_back(p + f + "_" + o + "_C_A");
        }
    }
    for (const char *f : {"general_request", "great_festival", "project", "famine", "threat"}) {
        for (const char *o : {"title", "initial_announcement", "reminder", "overdue", "warning"})
            add_pc(k, p + f + "_" + o);
        for (const char *o : {"comply_reason", "too_late_reason", "refuse_reason", "no_reason"}) {
            k.push_back(p + f + "_" + o + "_P_A");
            k.push_back(p + f + "_" + o + "_C_A");
        }
    }
    // Four ids a stem, of which only the two reason keys end in _A and so get variants later.
    auto four = [&](const char *f) {
        for (const char *o : {"title", "initial_announcement", "reason_A", "no_reason_A"})
            k.push_back(p + f + "_" + o);
    };
    for (const char *f : {"eg_city_falls", "foreign_city_conquered", "route_opened", "route_closed", "siege",
                          "eg_city_saved", "battle_won", "battle_lost", "acknowledgement"})
        four(f);
    // Nine ids a stem, or ten when the low-favour key follows them.
    auto attack = [&](const char *f, bool low_favour) {
        for (const char *o :
             {"title", "initial_announcement", "2year_reminder", "1year_reminder", "6month_warning",
              "1month_warning", "city_attacked_alert", "reason_A", "no_reason_A"})
            k.push_back(p + f + "_" + o);
        if (low_favour)
            k.push_back(p + f + "_because_of_low_favor");
    };
    attack("mervask_attacks_you", true);
    attack("eg_city_attacks_you", true);
    attack("foreign_army_attacks_you", false);
    auto up_down = [&](const char *f) {
        for (const char *letter : {"I", "D"}) {
            for (const char *o : {"title", "initial_announcement"})
                k.push_back(p + f + "_" + o + "_" + letter);
            for (const char *o : {"reason", "no_reason"})
                k.push_back(p + f + "_" + o + "_" + letter + "_A");
        }
    };
    for (const char *f : {"rating_change", "price_change", "demand_change"})
        up_down(f);
    for (const char *f : {"earthquake", "stormy_seas", "sandstorm"})
        four(f);
    up_down("wage_change");
    for (const char *f : {"bad_water", "goldmine_cavein", "landslide", "flood_fails", "perfect_flood"})
        four(f);
    attack("bedouin_attacks_you", false);
    for (const char *o : {"title", "granted", "cash_granted", "partial_space", "insufficient_space",
                          "last_chance", "forfeited", "accepted", "cash_accepted", "postponed", "refused"})
        add_pc(k, p + "gift_" + o);
    for (const char *o : {"accepted_reason", "forfeited_reason", "refused_reason", "no_reason"}) {
        k.push_back(p + "gift_" + o + "_P_A");
        k.push_back(p + "gift_" + o + "_C_A");
    }
    // These four alerts have ids 294 to 297, apart from the other keys of the same attacks.
    for (const char *f :
         {"mervask_attacks_you", "eg_city_attacks_you", "foreign_army_attacks_you", "bedouin_attacks_you"})
        k.push_back(p + f + "_disembarked_alert");
    // 298 keys stand at this point. 126 of them end in _A, so the loop appends 252 variants and
    // the list reaches 550.
    const size_t before_variants = k.size();
    for (size_t id = 0; id < before_variants; id++) {
        const std::string &key = k[id];
        if (key.size() < 2 || key.compare(key.size() - 2, 2, "_A") != 0)
            continue;
        out.a_keys.push_back(static_cast<int32_t>(id));
        // The stem is a copy, made before the appends: push_back may move the strings, after which
        // the reference key must not be read.
        const std::string stem = key.substr(0, key.size() - 1);
        k.push_back(stem + "B");
        k.push_back(stem + "C");
    }
    // The congratulations come after the variants, ids 550 to 567, which makes 568 keys in all.
    for (const char *f : {"pyramid", "stepped_pyramid", "bent_pyramid", "mudbrick_pyramid", "mastaba",
                          "sphinx", "obelisk", "sun_temple", "mausoleum"}) {
        k.push_back(p + f + "_congratulations_title");
        k.push_back(p + f + "_congratulations");
    }
    return out;
}

// Built on the first call and never changed afterwards, so references and pointers into the list
// stay good while the program runs.
const PhraseKeys &message_phrase_keys()
{
    static const PhraseKeys keys = build_keys();
    return keys;
}

// ---- the file -----------------------------------------------------------------------------------

bool line_end(uint8_t c)
{
    return c == '\r' || c == '\n';
}

// Past one line end: a CR LF or LF CR pair counts once.
int32_t skip_line_end(const uint8_t *data, int32_t size, int32_t i)
{
    if (i < size && line_end(data[i])) {
        const uint8_t first = data[i++];
        // Only a different second byte belongs to the pair: CR LF moves by two, while LF LF moves
        // by one and leaves the empty line's own end in place.
        if (i < size && line_end(data[i]) && data[i] != first)
            i++;
    }
    return i;
}

// Skips blanks and comments from i; the position of the next token, or size.
int32_t skip_blanks(const uint8_t *data, int32_t size, int32_t i)
{
    while (i < size) {
        // Line ends and the other control bytes count as blanks too, so a key and its text may
        // stand on different lines.
        if (data[i] <= 32) {
            i++;
        } else if (data[i] == ';') {
            // Stops on the line end itself, which the branch above then skips as a blank.
            while (i < size && !line_end(data[i]))
                i++;
        } else {
            break;
        }
    }
    return i;
}

// A backslash followed by blanks up to the line end continues the text on the next line: the position
// after the line end, or -1 when this backslash is an ordinary character.
int32_t continuation_end(const uint8_t *data, int32_t size, int32_t i)
{
    int32_t j = i + 1;
    while (j < size && (data[j] == ' ' || data[j] == '\t'))
        j++;
    // A backslash with nothing but blanks up to the end of the data is not a continuation either.
    if (j >= size || !line_end(data[j]))
        return -1;
    return skip_line_end(data, size, j);
}

// ---- the variables ------------------------------------------------------------------------------

// While set the marked variables read the linked fields: a reason phrase speaks of the parent event.
int32_t msgvar_reason_mode;
// How many variable callbacks are running inside one another; 0 outside the expander. The reason
// phrase picks its buffer by it.
int32_t expand_depth;

// Amounts of these items are shown as stored; those of other items are stored in hundreds. An
// amount of 5 reads "5" for item 10 and "500" for an item not in this list.
bool counted_in_units(int32_t item)
{
    return item == 10 || item == 24 || item == 25 || item == 26 || item == 28 || item == 30 ||
           item == EVENT_ITEM_MONEY;
}

const char *print_number(char *buffer, size_t size, int32_t value)
{
    std::snprintf(buffer, size, "%d", value);
    return buffer;
}

const char *msgvar_greeting()
{
    return text_get(32, city_current().rank + 11);
}

const char *msgvar_player_name_cb()
{
    return msgvar_player_name();
}

const char *msgvar_city_name()
{
    const MessagePhraseRecord &r = message_phrase_current();
    // A city that is not found gives null, and the variable then inserts nothing.
    const TradeCity *t = trade_city_get(msgvar_reason_mode ? r.linked_trade_city : r.trade_city);
    if (!t)
        return nullptr;
    return text_get(settings_record.city_name_style ? 21 : 195, t->subkind);
}

const char *msgvar_amount()
{
    // Each callback has its own static buffer, overwritten by its next call. That is enough
    // because the expander copies a value before it goes on to the next variable.
    static char buffer[32];
    const MessagePhraseRecord &r = message_phrase_current();
    const int32_t amount = msgvar_reason_mode ? r.linked_amount : r.amount;
    const int32_t item = msgvar_reason_mode ? r.linked_item : r.item;
    return print_number(buffer, sizeof buffer, counted_in_units(item) ? amount : amount * 100);
}

const char *msgvar_item()
{
    const MessagePhraseRecord &r = message_phrase_current();
    return text_get(23, (msgvar_reason_mode ? r.linked_item : r.item) + 49);
}

const char *msgvar_time()
{
    static char buffer[32];
    // The record has one time field and no linked one, so reason mode changes nothing here, and
    // [travel_time] shows the same number.
    return print_number(buffer, sizeof buffer, message_phrase_current().time);
}

const char *msgvar_travel_time()
{
    static char buffer[32];
    return print_number(buffer, sizeof buffer, message_phrase_current().time);
}

const char *msgvar_time_until_attack()
{
    static char buffer[32];
    return print_number(buffer, sizeof buffer, message_phrase_current().months_left);
}

// Expands the message's reason phrase into a buffer of its own. The path is a loop:
// message_phrase_expand calls the expander, which calls this again if the phrase itself contains
// [reason_phrase]. The record holds just one reason phrase, so the nested call expands the same
// text, and only the depth limit ends it.
const char *msgvar_reason_phrase()
{
    // One buffer a level: an inner expansion that wrote to the buffer of the outer one would
    // overwrite the text still being built there.
    static char buffers[PHRASE_EXPAND_MAX_DEPTH + 1][PHRASE_REASON_BUFFER];
    const int32_t phrase = message_phrase_current().reason_phrase;
    // A reason phrase may name a reason phrase again; past the depth limit nothing more is inserted.
    if (phrase < 0 || expand_depth >= PHRASE_EXPAND_MAX_DEPTH)
        return nullptr;
    char *out = buffers[expand_depth];
    // A count rather than a flag, so that leaving an inner reason phrase keeps the mode on for the
    // rest of the outer one.
    msgvar_reason_mode++;
    message_phrase_expand(phrase, out, PHRASE_REASON_BUFFER);
    msgvar_reason_mode--;
    return out;
}

const char *msgvar_mervask_name()
{
    return text_get(151, scenario_record.king_name);
}

const char *msgvar_amount_granted()
{
    static char buffer[32];
    const MessagePhraseRecord &r = message_phrase_current();
    // Uses the message's own item even inside a reason phrase, as there is no linked granted
    // amount.
    return print_number(buffer, sizeof buffer, counted_in_units(r.item) ? r.granted : r.granted * 100);
}

const char *msgvar_a_foreign_army()
{
    return text_get(37, scenario_record.enemy_nation + 20);
}

const char *msgvar_god()
{
    const MessagePhraseRecord &r = message_phrase_current();
    const int32_t god = msgvar_reason_mode ? r.linked_god : r.god;
    // The field is filled from the event's extra value; 5 and above take entry 0, so 4 picks entry
    // 4 and 7 picks entry 0.
    return text_get(157, god >= 5 ? 0 : god);
}

// The one test of the snapshot for the monument variables: null here makes each of them return
// null, and their place in the text stays empty.
const MonumentTextSnapshot *monument()
{
    return monument_text_snapshot.valid ? &monument_text_snapshot : nullptr;
}

const char *msgvar_monument_name()
{
    const MonumentTextSnapshot *m = monument();
    return m ? m->name : nullptr;
}

const char *msgvar_percent_complete()
{
    static char buffer[32];
    const MonumentTextSnapshot *m = monument();
    if (!m)
        return nullptr;
    // Clamped before printing, so a snapshot value of 130 reads "100%".
    std::snprintf(buffer, sizeof buffer, "%d%%", std::clamp(m->percent_complete, 0, 100));
    return buffer;
}

const char *msgvar_courses_complete()
{
    static char buffer[32];
    const MonumentTextSnapshot *m = monument();
    return m ? print_number(buffer, sizeof buffer, m->courses_complete) : nullptr;
}

// "%d %s": a block count as the material's quantity (400 units a block of resource 12, else 4).
const char *quantity(char *buffer, size_t size, int32_t blocks, int32_t is_blocks, const char *material)
{
    if (!material)
        return nullptr;
    // 3 blocks read as 1200 of the material when is_blocks is set, otherwise as 12.
    std::snprintf(buffer, size, "%d %s", blocks * (is_blocks ? 400 : 4), material);
    return buffer;
}

const char *units(char *buffer, size_t size, int32_t value, int32_t divisor, const char *material)
{
    if (!material)
        return nullptr;
    // Whole division drops the rest: 750 with a divisor of 100 prints 7.
    std::snprintf(buffer, size, "%d %s", value / divisor, material);
    return buffer;
}

const char *loads(char *buffer, size_t size, int32_t n)
{
    // Entry 54 is used for exactly one load; 0 and every other number take entry 55.
    std::snprintf(buffer, size, "%d %s", n, text_get(8, n == 1 ? 54 : 55));
    return buffer;
}

const char *msgvar_course_main()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    return m ? quantity(buffer, sizeof buffer, m->course_needed_main, m->main_is_blocks, m->material_main)
             : nullptr;
}

const char *msgvar_course_secondary()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    return m ? quantity(buffer, sizeof buffer, m->course_needed_secondary, m->secondary_is_blocks,
                        m->material_secondary)
             : nullptr;
}

const char *msgvar_remainder_main()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    if (!m)
        return nullptr;
    // With units_not_blocks set the field counts units, not blocks, so it is divided by 100
    // instead of being multiplied by the block size. The total below follows the same rule; the
    // secondary material has no such case.
    if (m->units_not_blocks)
        return units(buffer, sizeof buffer, m->remaining_main, 100, m->material_main);
    return quantity(buffer, sizeof buffer, m->remaining_main, m->main_is_blocks, m->material_main);
}

const char *msgvar_remainder_secondary()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    return m ? quantity(buffer, sizeof buffer, m->remaining_secondary, m->secondary_is_blocks,
                        m->material_secondary)
             : nullptr;
}

const char *msgvar_loads_course_main()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    return m ? loads(buffer, sizeof buffer, m->course_needed_main) : nullptr;
}

const char *msgvar_loads_course_secondary()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    return m ? loads(buffer, sizeof buffer, m->course_needed_secondary) : nullptr;
}

const char *msgvar_loads_remainder_main()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    if (!m)
        return nullptr;
    // A load is 400 units, or one block when blocks are counted: 2000 units left give 5 loads, and
    // fewer than 400 give 0.
    return loads(buffer, sizeof buffer, m->units_not_blocks ? m->remaining_main / 400 : m->remaining_main);
}

const char *msgvar_loads_remainder_secondary()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    return m ? loads(buffer, sizeof buffer, m->remaining_secondary) : nullptr;
}

const char *msgvar_total_main()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    if (!m)
        return nullptr;
    if (m->units_not_blocks)
        return units(buffer, sizeof buffer, m->total_main, 100, m->material_main);
    return quantity(buffer, sizeof buffer, m->total_main, m->main_is_blocks, m->material_main);
}

const char *msgvar_total_secondary()
{
    static char buffer[128];
    const MonumentTextSnapshot *m = monument();
    return m ? quantity(buffer, sizeof buffer, m->total_secondary, m->secondary_is_blocks,
                        m->material_secondary)
             : nullptr;
}

// The callback returns the text to insert, or null for nothing. The text has to last only until
// that callback runs again. A row with a null name ends the search.
struct MessageTag {
    int32_t id;
    const char *name;
    const char *(*callback)();
};
// clang-format off
const MessageTag message_tag_table[MESSAGE_TAG_COUNT + 1] = {
    {0,  "greeting",                                  msgvar_greeting},
    {1,  "player_name",                               msgvar_player_name_cb},
    {2,  "city_name",                                 msgvar_city_name},
    {3,  "amount",                                    msgvar_amount},
    {4,  "item",                                      msgvar_item},
    {5,  "time_allotted",                             msgvar_time},
    {6,  "travel_time",                               msgvar_travel_time},
    {7,  "time_until_attack",                         msgvar_time_until_attack},
    {8,  "reason_phrase",                             msgvar_reason_phrase},
    {9,  "mervask_name",                              msgvar_mervask_name},
    {10, "amount_granted",                            msgvar_amount_granted},
    {11, "a_foreign_army",                            msgvar_a_foreign_army},
    {12, "god",                                       msgvar_god},
    {13, "monument_name",                             msgvar_monument_name},
    {14, "percent_complete",                          msgvar_percent_complete},
    {15, "number_courses_complete",                   msgvar_courses_complete},
    {16, "quantity_needed_current_course_main",       msgvar_course_main},
    {17, "quantity_needed_current_course_secondary",  msgvar_course_secondary},
    {18, "quantity_needed_remainder_main",            msgvar_remainder_main},
    {19, "quantity_needed_remainder_secondary",       msgvar_remainder_secondary},
    {20, "number_loads_current_course_main",          msgvar_loads_course_main},
    {21, "number_loads_current_course_secondary",     msgvar_loads_course_secondary},
    {22, "number_loads_remainder_main",               msgvar_loads_remainder_main},
    {23, "number_loads_remainder_secondary",          msgvar_loads_remainder_secondary},
    {24, "quantity_total_main",                       msgvar_total_main},
    {25, "quantity_total_secondary",                  msgvar_total_secondary},
    {-1, nullptr,                                     nullptr},
};
// clang-format on
static_assert(std::size(message_tag_table) == MESSAGE_TAG_COUNT + 1, "26 variables and the end entry");

// The variables the expander knows, set before the program's entry runs.
const MessageTag *template_expander = nullptr;

// The first entry whose name begins with the variable's name (compared without regard to case): an
// abbreviated variable names the first variable it begins.
const MessageTag *tag_find(const char *name, size_t length)
{
    // Table order decides between names with a common beginning. [amount] finds row 3 because it
    // stands before amount_granted, while [amount_g] is too long for row 3 and finds row 10. An
    // empty pair of brackets matches row 0. While the table is not set, no name is found.
    for (const MessageTag *t = template_expander; t && t->name; t++) {
        // Keeps the comparison below from running past the end of the table's name.
        if (std::strlen(t->name) < length)
            continue;
        size_t i = 0;
        while (i < length && std::tolower(static_cast<unsigned char>(name[i])) ==
                                 std::tolower(static_cast<unsigned char>(t->name[i])))
            i++;
        if (i == length)
            return t;
    }
    return nullptr;
}

} // namespace

void template_expander_init()
{
    template_expander = message_tag_table;
}

namespace
{
// Its initialiser runs with the program's static objects, which sets the table before main begins.
const bool template_expander_ready = [] {
    template_expander_init();
    return true;
}();
} // namespace

const char *message_phrase_key(int32_t id)
{
    const PhraseKeys &k = message_phrase_keys();
    // Ids outside the list give null; valid ones run from 0 to 567.
    if (id < 0 || id >= static_cast<int32_t>(k.keys.size()))
        return nullptr;
    return k.keys[static_cast<size_t>(id)].c_str();
}

// Needs the same length and compares without regard to case, so a key's beginning alone finds
// nothing; "phrase_pyramid_congratulations" finds 551. The key need not end in a zero byte, which
// lets the parser pass a piece of the file directly. Returns -1 when no key matches.
int32_t message_phrase_find(const char *key, int32_t length)
{
    const PhraseKeys &k = message_phrase_keys();
    for (size_t id = 0; id < k.keys.size(); id++) {
        const std::string &s = k.keys[id];
        if (static_cast<int32_t>(s.size()) != length)
            continue;
        bool same = true;
        for (int32_t i = 0; i < length && same; i++)
            same = std::tolower(static_cast<unsigned char>(key[i])) ==
                   std::tolower(static_cast<unsigned char>(s[static_cast<size_t>(i)]));
        if (same)
            return static_cast<int32_t>(id);
    }
    return -1;
}

// The position of an _A key among the _A keys, which also locates its variants: slot s has B at
// 298 + 2s and C at 299 + 2s. Id 8 is slot 0, with variants 298 and 299. Other ids, the B and C
// variants included, give -1.
int32_t message_phrase_variant_slot(int32_t id)
{
    const std::vector<int32_t> &a = message_phrase_keys().a_keys;
    const auto it = std::find(a.begin(), a.end(), id);
    return it == a.end() ? -1 : static_cast<int32_t>(it - a.begin());
}

// Reads pairs of a key and a quoted text, with blanks and comments between them. Everything is
// collected in a local store that replaces the global one only after the last pair, so a file
// refused halfway leaves no phrases at all. Data holding nothing but blanks and comments loads as
// a store without texts.
int32_t phrase_store_parse(const char *name, const uint8_t *data, int32_t size)
{
    phrase_store_destroy();
    if (size > PHRASE_FILE_MAX_SIZE) {
        log_writef("ERR:%s: %d bytes, at most %d expected", name, size, PHRASE_FILE_MAX_SIZE);
        return PHRASE_LOAD_REFUSED;
    }
    PhraseStore store;
    store.count = MESSAGE_PHRASE_COUNT;
    // -1 marks a phrase the file has not given; such phrases are allowed and have no text.
    store.offsets.assign(MESSAGE_PHRASE_COUNT, -1);
    int32_t i = 0;
    for (;;) {
        i = skip_blanks(data, size, i);
        if (i >= size)
            break;
        const int32_t key_at = i;
        // Only a blank ends a key: a quote or semicolon directly after it would become part of it,
        // so a blank must stand before the text.
        while (i < size && data[i] > 32)
            i++;
        const int32_t id = message_phrase_find(reinterpret_cast<const char *>(data + key_at), i - key_at);
        i = skip_blanks(data, size, i);
        if (i >= size || data[i] != '"') {
            log_writef("ERR:%s: the key at byte %d has no quoted text", name, key_at);
            return PHRASE_LOAD_REFUSED;
        }
        i++;
        std::string text;
        bool closed = false;
        while (i < size) {
            const uint8_t c = data[i];
            // Nothing escapes a quote: the next one ends the text, even after a backslash. A
            // semicolon inside the text is plain text, and a line end without a continuation is
            // kept as it stands.
            if (c == '"') {
                closed = true;
                i++;
                break;
            }
            if (c == '\\') {
                const int32_t next = continuation_end(data, size, i);
                if (next >= 0) {
                    // The backslash, the blanks after it and the line end are all dropped; blanks
                    // that begin the next line stay in the text.
                    i = next;
                    continue;
                }
            }
            text.push_back(static_cast<char>(c));
            i++;
        }
        if (!closed) {
            log_writef("ERR:%s: the text of the key at byte %d is not closed", name, key_at);
            return PHRASE_LOAD_REFUSED;
        }
        // Tested after the text has been read, so a missing or unclosed text is reported before an
        // unknown key.
        if (id < 0) {
            // A key that names no phrase stops the load: the store keeps no texts.
            int32_t key_end = key_at;
            while (key_end < size && data[key_end] > 32)
                key_end++;
            // The key has no limit of its own, so the log line shows at most 60 bytes of it.
            const int32_t shown = std::min(key_end - key_at, 60);
            log_writef("ERR:%s: unknown key %.*s", name, shown,
                       reinterpret_cast<const char *>(data + key_at));
            return PHRASE_LOAD_REFUSED;
        }
        // An offset and not a pointer, since the block moves as it grows. When a key comes twice
        // the later text wins; the earlier one stays in the block with nothing referring to it.
        store.offsets[static_cast<size_t>(id)] = static_cast<int32_t>(store.block.size());
        store.block.insert(store.block.end(), text.begin(), text.end());
        store.block.push_back('\0');
    }
    phrase_store = std::move(store);
    return PHRASE_LOAD_OK;
}

int32_t phrase_store_load(const char *file)
{
    // Emptied before the file is looked at, so a missing or unreadable file leaves no old texts
    // behind.
    phrase_store_destroy();
    const int32_t size = file ? file_size(file) : 0;
    if (size <= 0) {
        log_writef("ERR:%s missing, event messages have no texts", file ? file : "phrase file");
        return PHRASE_LOAD_MISSING;
    }
    // Checked here as well as in the parser, so that an oversized file is refused before memory is
    // taken for it.
    if (size > PHRASE_FILE_MAX_SIZE) {
        log_writef("ERR:%s: %d bytes, at most %d expected", file, size, PHRASE_FILE_MAX_SIZE);
        return PHRASE_LOAD_REFUSED;
    }
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (!file_read_all(file, data.data(), size)) {
        log_writef("ERR:%s could not be read", file);
        return PHRASE_LOAD_MISSING;
    }
    return phrase_store_parse(file, data.data(), size);
}

int32_t phrase_store_load_eventmsg()
{
    return phrase_store_load(EVENT_PHRASE_FILE);
}

void phrase_store_destroy()
{
    phrase_store = PhraseStore{};
}

const char *phrase_store_get(int32_t id)
{
    // An emptied store has no offsets, so the size test makes every id return null then.
    if (id < 0 || id >= phrase_store.count || static_cast<size_t>(id) >= phrase_store.offsets.size())
        return nullptr;
    const int32_t at = phrase_store.offsets[static_cast<size_t>(id)];
    // The pointer leads into the store's block and is good only until the store is loaded again or
    // destroyed.
    return at < 0 ? nullptr : phrase_store.block.data() + at;
}

// Copies src to dst, replacing [name] by that variable's value. False means a bracket without its
// partner, an unknown name or a text longer than cap - 1 characters; a null src is an empty text
// and succeeds.
bool text_template_expand(const char *src, char *dst, int32_t cap)
{
    if (!dst || cap <= 0)
        return false;
    int32_t o = 0;
    dst[0] = '\0';
    if (!src)
        return true;
    for (const char *p = src;; p++) {
        const char c = *p;
        if (c == '[') {
            const char *close = std::strchr(p + 1, ']');
            if (!close)
                return false;
            const MessageTag *tag = tag_find(p + 1, static_cast<size_t>(close - p - 1));
            if (!tag)
                return false;
            // Raised only around the callback: one called for the outermost text sees 1, one
            // inside its reason phrase sees 2.
            expand_depth++;
            const char *value = tag->callback();
            expand_depth--;
            // A null value inserts nothing and the text goes on. Values are copied as they are, so
            // brackets inside one are not expanded again by this level.
            for (const char *v = value; v && *v; v++) {
                if (o >= cap - 1) {
                    dst[o] = '\0';
                    return false;
                }
                dst[o++] = *v;
            }
            dst[o] = '\0';
            // The loop's own step then moves past the closing bracket.
            p = close;
            continue;
        }
        // The last place is kept for the end byte: with a cap of 8, seven characters fit and an
        // eighth cuts the text and returns false.
        if (o >= cap || (c != '\0' && o >= cap - 1)) {
            dst[std::min(o, cap - 1)] = '\0';
            return false;
        }
        dst[o++] = c;
        if (c == '\0')
            return true;
    }
}

// A phrase without a text leaves dst empty. The expander's result is dropped, so a text too long
// for dst stays there cut short and the caller is not told.
void message_phrase_expand(int32_t phrase, char *dst, int32_t cap)
{
    if (!dst || cap <= 0)
        return;
    dst[0] = '\0';
    const char *text = phrase_store_get(phrase);
    if (text)
        text_template_expand(text, dst, cap);
}

// The counterpart for a text that does not come from the store; here the caller does get the
// expander's result.
bool message_text_expand(const char *src, char *dst, int32_t cap)
{
    if (!dst || cap <= 0)
        return false;
    dst[0] = '\0';
    return text_template_expand(src, dst, cap);
}

const char *msgvar_player_name()
{
    static char buffer[SETTINGS_PLAYER_NAME_SIZE + 128];
    char name[SETTINGS_PLAYER_NAME_SIZE + 1];
    // The precision stops the read at the field's size, so a name that fills player_name without
    // an end byte is still read correctly.
    std::snprintf(name, sizeof name, "%.*s", SETTINGS_PLAYER_NAME_SIZE, settings_record.player_name);
    // Title 0 means none. Otherwise at most 100 bytes of the title follow a space, which the 128
    // extra bytes of the buffer hold with room to spare.
    if (scenario_record.player_title != 0)
        std::snprintf(buffer, sizeof buffer, "%s %.100s", name, text_get(152, scenario_record.player_title));
    else
        std::snprintf(buffer, sizeof buffer, "%s", name);
    return buffer;
}

// The source of all message values for the variables. city_message_current must name an existing
// message before a text is expanded, and changing it in between would mix two messages.
const MessagePhraseRecord &message_phrase_current()
{
    return city_message_get(city_message_current)->phrases;
}

// Fills everything but the title and body phrases. The linked fields, which reason mode reads,
// start as the event's own values and are replaced only when the parent event exists, so a reason
// phrase has something to show either way.
void scenario_event_message_fields(const ScenarioEvent &e, MessagePhraseRecord &r)
{
    const int32_t city = trade_city_find_by_route(e.route.value);
    r.trade_city = static_cast<int16_t>(city);
    r.linked_trade_city = static_cast<int16_t>(city);
    r.linked_amount = e.amount.value;
    r.linked_item = e.item.value;
    r.linked_god = e.extra;
    if (scenario_event_get(e.parent)) {
        // Without a parent, or with a negative value here, the reason phrase the caller put in the
        // record stays.
        if (e.reason_phrase >= 0)
            r.reason_phrase = e.reason_phrase;
        // Route 0 means the parent had none, and the linked city stays the event's own.
        if (e.parent_route != 0)
            r.linked_trade_city = static_cast<int16_t>(trade_city_find_by_route(e.parent_route));
        // The parent's values come from copies kept in this event; the parent itself is only
        // checked for existence.
        r.linked_amount = e.parent_amount;
        r.linked_item = e.parent_item;
        r.linked_god = e.parent_extra;
    }
    r.spare_phrase = -1;
    r.amount = e.amount.value;
    r.item = e.item.value;
    r.time = e.duration;
    r.months_left = static_cast<int16_t>(scenario_event_months_left(e));
    r.granted = 0;
    r.answer = 0;
    r.god = e.extra;
}

MessagePhraseRecord scenario_event_phrase_record(const ScenarioEvent &e, int32_t title, int32_t body,
                                                 int32_t reason)
{
    MessagePhraseRecord r{};
    r.title_phrase = static_cast<int16_t>(title);
    r.body_phrase = static_cast<int16_t>(body);
    // Set before the call below, which may replace it with the event's own reason phrase; the
    // other way round the argument would overwrite that one.
    r.reason_phrase = static_cast<int16_t>(reason);
    scenario_event_message_fields(e, r);
    return r;
}
