// The campaign record: "campaign.txt" and its parser, the profile file, and the queries on the link graph.
#include "core/file_io.h"
#include "core/log.h"
#include "records/settings_record.h"
#include "scenario/campaign.h"
#include "scenario/campaign_screens.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

CampaignRecord campaign_record;

namespace
{

// The record is cleared before main runs, so start-up and the screens never see zero-filled links.
struct CampaignRecordInit {
    CampaignRecordInit()
    {
        campaign_record_clear(campaign_record);
    }
} campaign_record_init;

// Line keywords; the order of the period headers is the period number.
enum LineKind {
    LINE_NAMES,
    LINE_PERIOD_0,
    LINE_PERIOD_1,
    LINE_PERIOD_2,
    LINE_PERIOD_3,
    LINE_PERIOD_4,
    LINE_MISSION,
    LINE_CHOICE_SCREEN,
    LINE_CHOICE,
    LINE_KIND_COUNT,
    LINE_OTHER = LINE_KIND_COUNT,
};

// clang-format off
constexpr const char *line_keywords[] = {
    "[MISSION_NAMES]",        // LINE_NAMES
    "[PREDYNASTIC_PERIOD]",   // LINE_PERIOD_0
    "[ARCHAIC_PERIOD]",       // LINE_PERIOD_1
    "[OLD_KINGDOM]",          // LINE_PERIOD_2
    "[MIDDLE_KINGDOM]",       // LINE_PERIOD_3
    "[NEW_KINGDOM]",          // LINE_PERIOD_4
    "mission",                // LINE_MISSION
    "choicescreen",           // LINE_CHOICE_SCREEN
    "choice",                 // LINE_CHOICE
};
// clang-format on
static_assert(std::size(line_keywords) == LINE_KIND_COUNT);

constexpr int LINE_BUFFER_SIZE = CAMPAIGN_LINE_MAX + 1;

// Opens the file ("rb", working folder only) and reads at most capacity bytes: the count read, -1 when the
// file does not open. A result equal to capacity may mean the file is longer.
int32_t read_bounded(const char *name, void *buffer, int32_t capacity)
{
    FILE *f = file_open(name, "rb");
    if (!f)
        return -1;
    size_t got = std::fread(buffer, 1, static_cast<size_t>(capacity), f);
    std::fclose(f);
    return static_cast<int32_t>(got);
}

bool is_separator(char c)
{
    return c == ',' || c == '=';
}

bool equals_ignoring_case(const char *a, const char *b)
{
    for (; *a && *b; a++, b++) {
        char ca = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
        char cb = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
        if (ca != cb)
            return false;
    }
    return *a == *b;
}

// Splits a trimmed line in place: separators become NUL, runs of separators count as one, so an empty
// token is never produced. Returns the number of tokens kept (at most max_tokens).
int tokenize(char *line, char **tokens, int max_tokens)
{
    int count = 0;
    char *p = line;
    while (*p && count < max_tokens) {
        while (is_separator(*p))
            *p++ = '\0';
        if (!*p)
            break;
        tokens[count++] = p;
        while (*p && !is_separator(*p))
            p++;
    }
    // With max_tokens reached, later tokens are dropped and the last kept one is cut at its separator.
    if (count > 0) {
        char *last = tokens[count - 1];
        while (*last && !is_separator(*last))
            last++;
        *last = '\0';
    }
    return count;
}

// An optional '-' followed by at least one digit and nothing else, within 32 bits.
bool parse_number(const char *token, int32_t *out)
{
    if (!token)
        return false;
    bool negative = *token == '-';
    const char *p = negative ? token + 1 : token;
    if (!*p)
        return false;
    int64_t value = 0;
    for (; *p; p++) {
        if (*p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
        if (value > static_cast<int64_t>(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

bool parse_in_range(const char *token, int32_t low, int32_t high, int32_t *out)
{
    return parse_number(token, out) && *out >= low && *out <= high;
}

LineKind line_kind(const char *first_token)
{
    for (int k = 0; k < LINE_KIND_COUNT; k++) {
        if (equals_ignoring_case(first_token, line_keywords[k]))
            return static_cast<LineKind>(k);
    }
    return LINE_OTHER;
}

int32_t clamped_link_count(const CampaignRecord &record)
{
    if (record.link_count < 0)
        return 0;
    return record.link_count > CAMPAIGN_MAX_LINKS ? CAMPAIGN_MAX_LINKS : record.link_count;
}

// Whether the link lies on the path: path 0 on the link reaches it from any path.
bool link_follows_path(const CampaignLink &link, uint8_t path)
{
    if (link.path == 0 || link.path == path)
        return true;
    int merges = link.merge_count > CAMPAIGN_MAX_MERGES ? CAMPAIGN_MAX_MERGES : link.merge_count;
    for (int m = 0; m < merges; m++) {
        if (link.merges[m] == path)
            return true;
    }
    return false;
}

// The state of one parse of "campaign.txt".
struct CampaignParser {
    CampaignRecord &record;
    const char *file_name;
    int32_t line_number = 0;
    const char *line_as_read = "";
    bool ok = true;
    bool in_names = false;
    // The link being built; appended at the next period header, "mission" line or the end of the file.
    CampaignLink pending{};
    bool pending_used = false;

    // The log keeps LOG_LINE_ROOM characters of a message: the echoed line is shortened so that the
    // reason at the end is never the part cut off.
    void error(const char *message)
    {
        constexpr int LOG_LINE_ROOM = 100;
        int fixed = snprintf(nullptr, 0, "ERR: %s line %d:  %s", file_name, line_number, message);
        int room = LOG_LINE_ROOM - fixed;
        log_writef("ERR: %s line %d: %.*s %s", file_name, line_number, room > 0 ? room : 0, line_as_read,
                   message);
        ok = false;
    }

    // Appends the pending link when it holds anything and starts an empty one of the same period.
    void flush_pending()
    {
        if (pending_used && !campaign_link_append(record, pending))
            error("failed to add mission link");
        uint8_t period = pending.period;
        campaign_link_clear(pending);
        pending.period = period;
        pending_used = false;
    }

    void name_line(const char *raw)
    {
        size_t length = strlen(raw);
        while (length > 0 && static_cast<unsigned char>(raw[length - 1]) <= 32)
            length--;
        if (length <= 1)
            return;
        if (length >= static_cast<size_t>(CAMPAIGN_NAME_SIZE)) {
            error("mission name too long");
            return;
        }
        if (record.name_count >= CAMPAIGN_MAX_NAMES) {
            error("max missions exceeded");
            return;
        }
        char *name = record.mission_names[record.name_count];
        memset(name, 0, CAMPAIGN_NAME_SIZE);
        memcpy(name, raw, length);
        record.name_count++;
    }

    // "mission", mission, intro, transition [, path [, word, merge]...]
    void mission_line(char **tokens, int count)
    {
        flush_pending();
        CampaignLink link = pending;
        int32_t value = 0;
        if (!parse_in_range(count > 1 ? tokens[1] : nullptr, 0, record.name_count - 1, &value))
            return error("bad mission id");
        link.mission = value;
        if (!parse_number(count > 2 ? tokens[2] : nullptr, &value))
            return error("bad intro id");
        link.intro_id = value;
        if (!parse_number(count > 3 ? tokens[3] : nullptr, &value))
            return error("bad transition text id");
        link.transition_text = value;
        if (count > 4) {
            if (!parse_in_range(tokens[4], 0, 255, &value))
                return error("bad path_id");
            link.path = static_cast<uint8_t>(value);
            // Merges come in pairs: a word (such as "merge") that is skipped, then the path id.
            for (int t = 6; t < count; t += 2) {
                if (link.merge_count >= CAMPAIGN_MAX_MERGES || !parse_in_range(tokens[t], 0, 255, &value))
                    return error("bad merge id");
                link.merges[link.merge_count++] = static_cast<uint8_t>(value);
            }
        }
        pending = link;
        pending_used = true;
    }

    // "choicescreen", background, text
    void choice_screen_line(char **tokens, int count)
    {
        int32_t background = 0;
        int32_t text = 0;
        if (!parse_number(count > 1 ? tokens[1] : nullptr, &background))
            return error("bad background id");
        if (!parse_number(count > 2 ? tokens[2] : nullptr, &text))
            return error("bad text id");
        if (pending.mission == -1)
            pending.mission = CAMPAIGN_CHOICE_SCREEN_MISSION;
        pending.choice_background = background;
        pending.choice_text = text;
        pending_used = true;
    }

    // "choice", path, x, y, text
    void choice_line(char **tokens, int count)
    {
        if (pending.choice_count < 0 || pending.choice_count >= CAMPAIGN_MAX_CHOICES)
            return error("too many choices");
        CampaignChoice choice{};
        int32_t value = 0;
        if (!parse_in_range(count > 1 ? tokens[1] : nullptr, 0, 255, &value))
            return error("bad path_id");
        choice.path = static_cast<uint8_t>(value);
        if (!parse_number(count > 2 ? tokens[2] : nullptr, &choice.x))
            return error("bad x value");
        if (!parse_number(count > 3 ? tokens[3] : nullptr, &choice.y))
            return error("bad y value");
        if (!parse_in_range(count > 4 ? tokens[4] : nullptr, INT16_MIN, INT16_MAX, &value))
            return error("bad text id");
        choice.text_id = static_cast<int16_t>(value);
        pending.choices[pending.choice_count++] = choice;
        pending_used = true;
    }

    // raw: the line as read without its line end, at most CAMPAIGN_LINE_MAX characters.
    void line(const char *raw)
    {
        line_as_read = raw;
        char trimmed[LINE_BUFFER_SIZE];
        strncpy(trimmed, raw, sizeof trimmed - 1);
        trimmed[sizeof trimmed - 1] = '\0';
        campaign_line_trim(trimmed);
        if (!trimmed[0] || trimmed[0] == ';')
            return;

        // The longest line holds at most 100 tokens; a mission line needs 5 + 2 per merge.
        char *tokens[LINE_BUFFER_SIZE / 2];
        int count = tokenize(trimmed, tokens, static_cast<int>(std::size(tokens)));
        if (count == 0) {
            // Only separators: no keyword, so a name in the names section and an error elsewhere.
            if (in_names)
                name_line(raw);
            else
                error("unrecognized line");
            return;
        }
        LineKind kind = line_kind(tokens[0]);
        if (kind >= LINE_PERIOD_0 && kind <= LINE_PERIOD_4) {
            in_names = false;
            flush_pending();
            pending.period = static_cast<uint8_t>(kind - LINE_PERIOD_0);
            return;
        }
        if (in_names) {
            if (kind == LINE_OTHER)
                name_line(raw);
            else
                error("bad mission name");
            return;
        }
        switch (kind) {
        case LINE_NAMES:
            in_names = true;
            break;
        case LINE_MISSION:
            mission_line(tokens, count);
            break;
        case LINE_CHOICE_SCREEN:
            choice_screen_line(tokens, count);
            break;
        case LINE_CHOICE:
            choice_line(tokens, count);
            break;
        default:
            error("unrecognized line");
            break;
        }
    }

    void parse(const char *text, int32_t size)
    {
        char raw[LINE_BUFFER_SIZE];
        int32_t start = 0;
        while (start < size) {
            int32_t end = start;
            while (end < size && text[end] != '\n')
                end++;
            line_number++;
            int32_t length = end - start;
            if (length > 0 && text[end - 1] == '\r')
                length--;
            if (length > CAMPAIGN_LINE_MAX) {
                memcpy(raw, text + start, CAMPAIGN_LINE_MAX);
                raw[CAMPAIGN_LINE_MAX] = '\0';
                line_as_read = raw;
                error("line too long");
            } else {
                memcpy(raw, text + start, static_cast<size_t>(length));
                raw[length] = '\0';
                line(raw);
            }
            start = end + 1;
        }
        line_as_read = "";
        flush_pending();
    }

    // Every choice of a link with more than one choice must lead to a link of its period.
    void check_choices()
    {
        int32_t count = clamped_link_count(record);
        for (int32_t i = 0; i < count; i++) {
            const CampaignLink &link = record.links[i];
            if (link.choice_count <= 1)
                continue;
            for (int32_t c = 0; c < link.choice_count && c < CAMPAIGN_MAX_CHOICES; c++) {
                if (campaign_link_find_next(record, link.period, i, c) >= 0)
                    continue;
                char message[100];
                const char *header =
                    link.period < CAMPAIGN_PERIOD_COUNT ? line_keywords[LINE_PERIOD_0 + link.period] : "";
                snprintf(message, sizeof message, "%s mission %d: choice %d not found", header, link.mission,
                         link.choices[c].path);
                error(message);
            }
        }
    }
};

} // namespace

void campaign_link_clear(CampaignLink &link)
{
    memset(&link, 0, sizeof link);
    link.period = 0xff;
    link.intro_id = -1;
    link.mission = -1;
    link.transition_text = -1;
    link.unused_20 = -1;
    link.choice_text = -1;
    link.choice_background = -1;
    link.choices[0] = {50, 50, -1, 0, 0};
    link.choices[1] = {100, 100, -1, 0, 0};
}

void campaign_record_clear(CampaignRecord &record)
{
    memset(&record, 0, sizeof record);
    for (CampaignLink &link : record.links)
        campaign_link_clear(link);
}

bool campaign_link_append(CampaignRecord &record, const CampaignLink &link)
{
    if (record.link_count < 0 || record.link_count >= CAMPAIGN_MAX_LINKS ||
        link.period >= CAMPAIGN_PERIOD_COUNT)
        return false;
    record.links[record.link_count++] = link;
    return true;
}

bool campaign_load(CampaignRecord &record, const char *file_name)
{
    // One byte more than the limit tells an oversized file from one of exactly the limit.
    std::vector<char> text(static_cast<size_t>(CAMPAIGN_FILE_MAX_SIZE) + 1);
    int32_t size = read_bounded(file_name, text.data(), CAMPAIGN_FILE_MAX_SIZE + 1);
    if (size < 0)
        return false;
    if (size > CAMPAIGN_FILE_MAX_SIZE) {
        log_writef("ERR: %s: more than %d bytes, refused", file_name, CAMPAIGN_FILE_MAX_SIZE);
        return false;
    }

    campaign_record_clear(record);
    CampaignParser parser{record, file_name};
    campaign_link_clear(parser.pending);
    parser.parse(text.data(), size);
    parser.check_choices();
    memset(record.best_results, 0, sizeof record.best_results);
    return parser.ok;
}

bool campaign_profile_read(CampaignRecord &record, const char *path)
{
    // Read into a copy so that a short, long or unreadable profile leaves the live record as it was.
    static uint8_t scratch[CAMPAIGN_PROFILE_SIZE + 1];
    int32_t size = read_bounded(path, scratch, CAMPAIGN_PROFILE_SIZE + 1);
    if (size < 0)
        return false;
    if (size != CAMPAIGN_PROFILE_SIZE) {
        log_writef("ERR: profile %s: %s than %d bytes", path,
                   size < CAMPAIGN_PROFILE_SIZE ? "shorter" : "longer", CAMPAIGN_PROFILE_SIZE);
        return false;
    }
    static CampaignRecord read;
    memcpy(&read, scratch, CAMPAIGN_PROFILE_SIZE);
    campaign_record_repair(read, path);
    record = read;
    return true;
}

bool campaign_profile_write(const CampaignRecord &record, const char *path)
{
    return file_write_all(path, &record, CAMPAIGN_PROFILE_SIZE) != 0;
}

int campaign_record_repair(CampaignRecord &record, const char *source)
{
    int repairs = 0;
    auto clamp_count = [&](int32_t &count, int32_t high, const char *what, int32_t link) {
        if (count >= 0 && count <= high)
            return;
        if (link < 0)
            log_writef("ERR: %s: %s %d out of range, repaired", source, what, count);
        else
            log_writef("ERR: %s: link %d %s %d out of range, repaired", source, link, what, count);
        count = count < 0 ? 0 : high;
        repairs++;
    };
    clamp_count(record.link_count, CAMPAIGN_MAX_LINKS, "link count", -1);
    clamp_count(record.name_count, CAMPAIGN_MAX_NAMES, "name count", -1);
    for (int32_t i = 0; i < CAMPAIGN_MAX_LINKS; i++) {
        CampaignLink &link = record.links[i];
        int32_t merges = link.merge_count;
        clamp_count(merges, CAMPAIGN_MAX_MERGES, "merge count", i);
        link.merge_count = static_cast<uint8_t>(merges);
        clamp_count(link.choice_count, CAMPAIGN_MAX_CHOICES, "choice count", i);
    }
    for (int32_t n = 0; n < CAMPAIGN_MAX_NAMES; n++) {
        if (!memchr(record.mission_names[n], '\0', CAMPAIGN_NAME_SIZE)) {
            log_writef("ERR: %s: mission name %d unterminated, repaired", source, n);
            record.mission_names[n][CAMPAIGN_NAME_SIZE - 1] = '\0';
            repairs++;
        }
    }
    if (!memchr(record.last_saved_game, '\0', CAMPAIGN_LAST_SAVED_GAME_SIZE)) {
        log_writef("ERR: %s: last saved game unterminated, repaired", source);
        record.last_saved_game[CAMPAIGN_LAST_SAVED_GAME_SIZE - 1] = '\0';
        repairs++;
    }
    // A best result's player name may fill all 32 bytes without a NUL; its readers bound it by its size.
    return repairs;
}

int campaign_link_find_next(const CampaignRecord &record, int32_t period, int32_t link_index, int32_t choice)
{
    int32_t count = clamped_link_count(record);
    if (link_index >= count)
        return -1;
    uint8_t path = 0;
    int32_t first = 0;
    if (link_index >= 0) {
        const CampaignLink &link = record.links[link_index];
        if (link.choice_count > 0) {
            if (choice < 0 || choice >= CAMPAIGN_MAX_CHOICES)
                return -1;
            path = link.choices[choice].path;
        } else {
            path = link.path;
        }
        first = link_index + 1;
    }
    for (int32_t i = first; i < count; i++) {
        const CampaignLink &next = record.links[i];
        if (next.period == period && link_follows_path(next, path))
            return i;
    }
    return -1;
}

int campaign_link_find_by_mission(const CampaignRecord &record, int32_t mission)
{
    int32_t count = clamped_link_count(record);
    for (int32_t i = 0; i < count; i++) {
        if (record.links[i].mission == mission)
            return i;
    }
    return -1;
}

const char *campaign_mission_name(const CampaignRecord &record, int32_t mission)
{
    if (mission < 0 || mission >= record.name_count || mission >= CAMPAIGN_MAX_NAMES)
        return "";
    const char *name = record.mission_names[mission];
    return memchr(name, '\0', CAMPAIGN_NAME_SIZE) ? name : "";
}

bool campaign_period_valid(int32_t period)
{
    return period >= 0 && period < CAMPAIGN_PERIOD_COUNT;
}

bool campaign_period_completed(const CampaignRecord &record, int32_t period)
{
    int32_t count = clamped_link_count(record);
    for (int32_t i = 0; i < count; i++) {
        const CampaignLink &link = record.links[i];
        if (link.period == period && link.won && campaign_link_find_next(record, period, i, 0) < 0)
            return true;
    }
    return false;
}

bool campaign_any_mission_won(const CampaignRecord &record)
{
    int32_t count = clamped_link_count(record);
    for (int32_t i = 0; i < count; i++) {
        if (record.links[i].won)
            return true;
    }
    return false;
}

bool campaign_any_period_completed(const CampaignRecord &record)
{
    for (int32_t p = 0; p < CAMPAIGN_PERIOD_COUNT; p++) {
        if (campaign_period_completed(record, p))
            return true;
    }
    return false;
}

void campaign_mark_all_won(CampaignRecord &record)
{
    int32_t count = clamped_link_count(record);
    for (int32_t i = 0; i < count; i++)
        record.links[i].won = 1;
}

bool campaign_previous_link_has_choices()
{
    int32_t previous = settings_record.campaign_previous_link;
    return previous >= 0 && previous < clamped_link_count(campaign_record) &&
           campaign_record.links[previous].choice_count > 1;
}

void player_name_trim(char *name, size_t size)
{
    if (size == 0)
        return;
    // A name that fills its buffer without a NUL loses its last character to the terminator.
    size_t length = strnlen(name, size - 1);
    while (length > 0 && static_cast<unsigned char>(name[length - 1]) <= 32)
        length--;
    name[length] = '\0';
    size_t lead = 0;
    while (lead < length && static_cast<unsigned char>(name[lead]) <= 32)
        lead++;
    memmove(name, name + lead, length - lead + 1);
}

void campaign_line_trim(char *line)
{
    char *out = line;
    for (const char *in = line; *in; in++) {
        if (static_cast<unsigned char>(*in) >= 33)
            *out++ = *in;
    }
    *out = '\0';
}
