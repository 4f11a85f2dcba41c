// The model text files: the lenient row parser and the four loaders of start-up.
#include "sim/model_files.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/scratch_buffer.h"
#include "platform/platform.h"
#include "records/settings_record.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Fills the game's balance tables from text files and hands out their rows. Each loader describes
// its file in a ModelFile; model_file_load then reads the text into the shared scratch buffer,
// counts its rows, asks the player when the count is off, and parses the sections into their
// tables. The scratch buffer must stay untouched by others until that load returns. The getters
// read the global tables directly, so they give the file's values only after the matching loader
// has run.
BuildingModel g_building_models[BUILDING_MODEL_ROWS];
HouseModel g_house_models[HOUSE_MODEL_ROWS];
FigureTypeProperties g_figure_type_properties[FIGURE_MODEL_ROWS];
FigureTypeProperties g_enemy_type_properties[ENEMY_MODEL_ROWS];
int32_t g_tax_sentiment_table[TAX_SENTIMENT_ROWS][TAX_SENTIMENT_COLUMNS];
int32_t trade_recommendations[TRADE_RECOMMEND_ROWS][TRADE_RECOMMEND_COLUMNS];

namespace
{

// The row counter and the parser stop after this many rows whatever the file holds.
constexpr int32_t MODEL_MAX_ROWS = 299;
// How far the parser looks for the start of a value.
constexpr int32_t MODEL_VALUE_SEARCH = 999;
// Bytes of the scratch buffer cleared before a file is read into it.
constexpr int32_t MODEL_CLEAR_BYTES = 100000;

// clang-format off
const char *const building_model_names[DIFFICULTY_COUNT] = {
    "Mervask_Model_VeryEasy.txt", "Mervask_Model_Easy.txt", "Mervask_Model_Normal.txt",
    "Mervask_Model_Hard.txt", "Mervask_Model_Impossible.txt",
};
const char *const figure_model_names[DIFFICULTY_COUNT] = {
    "Figure_model_VeryEasy.txt", "Figure_model_Easy.txt", "Figure_model_Normal.txt",
    "Figure_model_Hard.txt", "Figure_model_Impossible.txt",
};
const char *const tax_sentiment_model_names[DIFFICULTY_COUNT] = {
    "Tax_Sentiment_Model_VeryEasy.txt", "Tax_Sentiment_Model_Easy.txt", "Tax_Sentiment_Model_Normal.txt",
    "Tax_Sentiment_Model_Hard.txt", "Tax_Sentiment_Model_Impossible.txt",
};
// clang-format on

int32_t difficulty_index(int32_t difficulty)
{
    // A difficulty out of range falls back to 2, the Normal file of each list, so the name lists
    // must keep their order from very easy to impossible.
    return difficulty >= 0 && difficulty < DIFFICULTY_COUNT ? difficulty : 2;
}

// Position of the first occurrence of needle at or after from, or -1; never looks past length.
int32_t text_find(const char *text, int32_t length, int32_t from, const char *needle)
{
    int32_t needle_length = static_cast<int32_t>(std::strlen(needle));
    // An empty needle would match at once at any position, so it counts as not found.
    if (needle_length == 0 || from < 0)
        return -1;
    for (int32_t i = from; i + needle_length <= length; i++)
        if (std::memcmp(text + i, needle, static_cast<size_t>(needle_length)) == 0)
            return i;
    return -1;
}

int32_t text_find_char(const char *text, int32_t length, int32_t from, char c)
{
    for (int32_t i = from < 0 ? 0 : from; i < length; i++)
        if (text[i] == c)
            return i;
    return -1;
}

// Where the search for a section's braces begins: at the keyword itself, not after it. A keyword
// that is not in the text gives 0, the same as no keyword, so reading then starts at the top of
// the file.
int32_t section_start(const char *text, int32_t length, const char *keyword)
{
    if (!keyword)
        return 0;
    int32_t at = text_find(text, length, 0, keyword);
    return at < 0 ? 0 : at;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A decimal integer with an optional leading '-' at pos; a value outside int32 is held at the limit.
// Sets *end past its last character.
int32_t read_integer(const char *text, int32_t length, int32_t pos, int32_t *end)
{
    bool negative = false;
    if (pos < length && text[pos] == '-') {
        negative = true;
        pos++;
    }
    int64_t value = 0;
    while (pos < length && is_digit(text[pos])) {
        // Once past the int32 limit the value stops growing, but the digits are still passed over
        // so that the end lies behind the whole number. For 99999999999 it stops at 9999999999
        // after ten digits, skips the eleventh and returns INT32_MAX. The int64 cannot overflow,
        // as one more digit is added only to a value within int32.
        if (value <= INT32_MAX)
            value = value * 10 + (text[pos] - '0');
        pos++;
    }
    *end = pos;
    // The sign is applied before the limits are tested, so that -2147483648, whose digits alone
    // exceed INT32_MAX, comes through exactly. A lone '-' gives 0.
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// One table to fill from one part of a file. It points at the global table without owning it, and
// the table must have room for rows times columns int32 values.
struct ModelSection {
    const char *keyword; // nullptr: from the start of the file
    void *table;         // rows x columns int32
    int32_t rows;
    int32_t columns;
};

// All that differs between the files: the name, the expected rows, the texts for the log and the
// box, and one or two sections. expected_rows covers the sections together, since the count runs
// from count_keyword to the end of the text.
struct ModelFile {
    const char *name;
    const char *count_keyword; // where the row count starts
    int32_t expected_rows;
    const char *count_name; // names the file in the row count line
    const char *box_title;
    const char *missing_line;
    const char *ok_line;
    ModelSection sections[2];
    int32_t section_count;
};

// Reads the file into the scratch buffer; its length in *length. 0 after a logged failure.
int model_file_read(const ModelFile &file, int32_t *length)
{
    if (!scratch_buffer || scratch_buffer_size <= 0) {
        log_write("ERR:no spare screen for model", nullptr, 0);
        return 0;
    }
    std::memset(scratch_buffer, 0,
                static_cast<size_t>(scratch_buffer_size < MODEL_CLEAR_BYTES ? scratch_buffer_size
                                                                            : MODEL_CLEAR_BYTES));
    int32_t size = file_size_from_offset(file.name, 0);
    // Refused before anything is read, as a file cut off at the end of the buffer would parse as a
    // shorter table.
    if (size > scratch_buffer_size) {
        // The size is logged when the line's number holds it (a file past 2 GB gives the largest count).
        log_write("ERR:model file larger than the spare screen", file.name, size < INT32_MAX ? size + 1 : 0);
        return 0;
    }
    // An empty file, one whose size cannot be had and one that fails to read all end in the same
    // log line, and the tables keep their contents.
    if (size <= 0 || !file_read_from_offset(file.name, scratch_buffer, scratch_buffer_size, 0)) {
        log_write(file.missing_line, nullptr, 0);
        return 0;
    }
    *length = size;
    return 1;
}

// The whole load of one file: read, count, ask on a mismatch, parse every section, log.
int model_file_load(const ModelFile &file)
{
    int32_t length = 0;
    // The text is bounded by this length throughout, so the parser does not depend on a
    // terminating zero in the buffer.
    if (!model_file_read(file, &length))
        return 0;
    const char *text = reinterpret_cast<const char *>(scratch_buffer);

    int32_t rows = model_text_count_rows(text, length, file.count_keyword);
    // The box names the rows found: a count one above them would tell a file one row short that it holds
    // the rows expected ("incorrect no of lines (243), expected 243").
    if (rows != file.expected_rows) {
        char line[128];
        std::snprintf(line, sizeof line, "ERR: %s has incorrect no of lines (%d), expected %d",
                      file.count_name, rows, file.expected_rows);
        char question[256];
        std::snprintf(question, sizeof question, "%s\r\n\r\nWould you still like to continue?", line);
        // On yes the load goes on with whatever rows there are and the mismatch is not logged; any
        // other answer logs it and leaves the tables as they were.
        if (plat_message_box_yes_no(file.box_title, question) != PLAT_ANSWER_YES) {
            log_write(line, nullptr, 0);
            return 0;
        }
    }

    for (int32_t s = 0; s < file.section_count; s++) {
        const ModelSection &section = file.sections[s];
        size_t bytes = static_cast<size_t>(section.rows) * static_cast<size_t>(section.columns) * 4;
        std::vector<int32_t> flat(bytes / 4);
        // The table's present values go into the copy first because the parser writes only the
        // values it finds. In a file that ends early, the rows it does not reach keep what they
        // held before.
        std::memcpy(flat.data(), section.table, bytes);
        model_text_parse(text, length, section.keyword, flat.data(), section.rows, section.columns);
        std::memcpy(section.table, flat.data(), bytes);
    }
    log_write(file.ok_line, nullptr, 0);
    return 1;
}

// The tables are arrays of int32-only records; the parser fills a flat copy that is copied back.
template <typename Row> ModelSection section_of(const char *keyword, Row *rows, int32_t count)
{
    // The number of columns comes from the record's size, so adding a field to a record makes the
    // parser expect one more value in each row. For the two-dimensional tables Row is itself an
    // array, and the columns are its length.
    static_assert(sizeof(Row) % sizeof(int32_t) == 0 && std::is_trivially_copyable_v<Row>);
    return {keyword, rows, count, static_cast<int32_t>(sizeof(Row) / 4)};
}

} // namespace

// Counts opening braces, not lines: three rows on one line count as three, and a brace in a remark
// counts too. Counting does not stop at the next section's keyword, and it ends at 299, so a
// larger expected count could never match.
int32_t model_text_count_rows(const char *text, int32_t length, const char *keyword)
{
    if (!text || length <= 0)
        return 0;
    int32_t pos = section_start(text, length, keyword);
    int32_t count = 0;
    while (count < MODEL_MAX_ROWS) {
        int32_t brace = text_find_char(text, length, pos, '{');
        if (brace < 0)
            break;
        count++;
        pos = brace + 1;
    }
    return count;
}

// Fills dest row by row: finds the next '{', then for each column the next number, and moves on
// past the comma after it. Text between the values is skipped. With two columns, "{12, -5,}"
// stores 12 and -5. Returns the rows begun, which includes one that broke off; values not reached
// are left alone in dest.
int32_t model_text_parse(const char *text, int32_t length, const char *keyword, int32_t *dest, int32_t rows,
                         int32_t columns)
{
    if (!text || length <= 0 || !dest || rows <= 0 || columns <= 0)
        return 0;
    int32_t pos = section_start(text, length, keyword);
    int32_t started = 0;
    for (int32_t row = 0; row < rows && row < MODEL_MAX_ROWS; row++) {
        int32_t brace = text_find_char(text, length, pos, '{');
        if (brace < 0)
            return started;
        pos = brace + 1;
        started++;
        for (int32_t column = 0; column < columns; column++) {
            // The limit is the end of the text or 999 characters on, whichever is nearer, so a row
            // without further numbers ends the parse instead of taking values from far down the
            // file.
            int32_t limit = length - pos > MODEL_VALUE_SEARCH ? pos + MODEL_VALUE_SEARCH : length;
            int32_t at = pos;
            // The first digit or '-' starts the value, so the text ahead of a number, such as a
            // label, must hold neither.
            while (at < limit && !is_digit(text[at]) && text[at] != '-')
                at++;
            if (at >= limit)
                return started;
            int32_t end = at;
            dest[row * columns + column] = read_integer(text, length, at, &end);
            // A comma must follow each value, the last of a row included, because the search for
            // the next row's brace goes on from behind it. When no comma is left, the position
            // moves to the end of the text and the parse stops at the next search.
            int32_t comma = text_find_char(text, length, end, ',');
            pos = comma < 0 ? length : comma + 1;
        }
    }
    return started;
}

const HouseModel &house_model_get(int32_t level)
{
    // An index out of range gets row 0 instead of failing, here and in the three getters below.
    // The reference points into the global table, so it shows new values after another load.
    return level >= 0 && level < HOUSE_MODEL_ROWS ? g_house_models[level] : g_house_models[0];
}

const BuildingModel &building_model_get(int32_t type)
{
    return type >= 0 && type < BUILDING_MODEL_ROWS ? g_building_models[type] : g_building_models[0];
}

const FigureTypeProperties &figure_type_properties_get(int32_t type)
{
    return type >= 0 && type < FIGURE_MODEL_ROWS ? g_figure_type_properties[type]
                                                 : g_figure_type_properties[0];
}

const FigureTypeProperties &enemy_type_properties_get(int32_t row)
{
    return row >= 0 && row < ENEMY_MODEL_ROWS ? g_enemy_type_properties[row] : g_enemy_type_properties[0];
}

int32_t tax_sentiment_get(int32_t tax_rate, int32_t column)
{
    // Unlike the row getters, this holds each index at the nearest edge: a rate of -1 reads row 0,
    // and one past the table reads the last row.
    tax_rate = tax_rate < 0 ? 0 : (tax_rate >= TAX_SENTIMENT_ROWS ? TAX_SENTIMENT_ROWS - 1 : tax_rate);
    column = column < 0 ? 0 : (column >= TAX_SENTIMENT_COLUMNS ? TAX_SENTIMENT_COLUMNS - 1 : column);
    return g_tax_sentiment_table[tax_rate][column];
}

const char *building_model_file_name(int32_t difficulty)
{
    return building_model_names[difficulty_index(difficulty)];
}

const char *figure_model_file_name(int32_t difficulty)
{
    return figure_model_names[difficulty_index(difficulty)];
}

const char *tax_sentiment_model_file_name(int32_t difficulty)
{
    return tax_sentiment_model_names[difficulty_index(difficulty)];
}

// Loads buildings and houses from one file of the current difficulty, so settings_record must be
// filled in first. Counting starts at the buildings' keyword, so the houses must come after it in
// the file for the sum of both to match.
int building_model_load()
{
    ModelFile file{building_model_file_name(settings_record.difficulty),
                   "ALL BUILDINGS",
                   BUILDING_MODEL_ROWS + HOUSE_MODEL_ROWS,
                   "Building model",
                   "Building model files out of sync",
                   "ERR:No Mervask_model.txt file",
                   " OK: model loaded",
                   {section_of("ALL BUILDINGS", g_building_models, BUILDING_MODEL_ROWS),
                    section_of("ALL HOUSES", g_house_models, HOUSE_MODEL_ROWS)},
                   2};
    return model_file_load(file);
}

// Works as the building load does, with figures and enemies as the two sections; both tables use
// the same record, so a new field needs a new column in both parts.
int figure_model_load()
{
    ModelFile file{figure_model_file_name(settings_record.difficulty),
                   "ALL FIGURES",
                   FIGURE_MODEL_ROWS + ENEMY_MODEL_ROWS,
                   "Figure model",
                   "Figure model files out of sync",
                   "ERR:No Figure_model.txt file",
                   " OK: figure model data loaded",
                   {section_of("ALL FIGURES", g_figure_type_properties, FIGURE_MODEL_ROWS),
                    section_of("ALL ENEMIES", g_enemy_type_properties, ENEMY_MODEL_ROWS)},
                   2};
    return model_file_load(file);
}

// A single table without a keyword: counting and parsing both start at the top, so the first brace
// in the file is taken as the row for a tax rate of 0. The second section stays empty and is not
// visited.
int tax_sentiment_model_load()
{
    ModelFile file{tax_sentiment_model_file_name(settings_record.difficulty),
                   nullptr,
                   TAX_SENTIMENT_ROWS,
                   "Tax sentiment model",
                   "tax sentiment model files out of sync",
                   "ERR:No Tax_Sentiment_Model.txt file",
                   " OK: tax sentiment data loaded",
                   {section_of(nullptr, g_tax_sentiment_table, TAX_SENTIMENT_ROWS), {}},
                   1};
    return model_file_load(file);
}

// The one load that does not depend on the difficulty, as its file name is fixed. Otherwise it is
// laid out like the tax table, with its rows starting at the first brace.
int trade_recommendations_load()
{
    ModelFile file{TRADE_RECOMMENDS_FILE_NAME,
                   nullptr,
                   TRADE_RECOMMEND_ROWS,
                   "trade_recommends",
                   "trade_recommends files out of sync",
                   "ERR:No trade_recommends.txt file",
                   " OK: trade_recommends data loaded",
                   {section_of(nullptr, trade_recommendations, TRADE_RECOMMEND_ROWS), {}},
                   1};
    return model_file_load(file);
}
