// Writes the model text files of the five difficulties and the trade recommendations from the demo
// balance tables, in the row format the model loaders read.
#include "tools/demo_model_files.h"

#include "records/building_types.h"
#include "records/figure_types.h"
#include "tools/demo_balance.h"
#include "tools/demo_writer.h"

#include <cstring>
#include <string>

namespace
{

// Builds each model text as a string: the balance functions fill a table of integers, and
// append_rows turns every table row into one braced line under its headings. The text functions
// only return strings; demo_write_model_files passes them to the file writer and adds up the
// failures. The tables are function statics, refilled at the start of each call, so two calls of
// the same function must not overlap. The difficulty indexes this array unchecked and must lie
// between 0 and DIFFICULTY_COUNT - 1.
const char *const difficulty_names[DIFFICULTY_COUNT] = {"very easy", "easy", "normal", "hard", "impossible"};

// A label may stand between rows only when it holds no digit, '-', comma or brace.
bool label_is_safe(const char *label)
{
    // A label such as "Fort 2" fails on its digit and is left out, while its row is still written.
    for (const char *c = label; *c; c++)
        if ((*c >= '0' && *c <= '9') || *c == '-' || *c == ',' || *c == '{' || *c == '}')
            return false;
    return true;
}

// The values 1, -2, 30 with the label "Farm" give "{1, -2, 30},   Farm" and a line feed. The comma
// after the brace is written for the last row too.
void append_row(std::string &text, const int32_t *values, int32_t count, const char *label)
{
    text += '{';
    for (int32_t i = 0; i < count; i++) {
        if (i > 0)
            text += ", ";
        text += std::to_string(values[i]);
    }
    text += "},";
    // The null test must come first, since the later two read the label's characters.
    if (label && *label && label_is_safe(label)) {
        text += "   ";
        text += label;
    }
    text += '\n';
}

// Row must consist of int32_t values only, because its bytes are copied out as such. It may be a
// struct or, for a two-dimensional table, an array type such as int32_t[TAX_SENTIMENT_COLUMNS].
template <typename Row>
void append_rows(std::string &text, const Row *rows, int32_t count, const char *(*label)(int))
{
    constexpr int32_t columns = static_cast<int32_t>(sizeof(Row) / sizeof(int32_t));
    for (int32_t r = 0; r < count; r++) {
        int32_t values[columns];
        // Copying by memory order makes the column order in the file the order of the struct's
        // fields, so reordering those fields changes the format.
        std::memcpy(values, &rows[r], sizeof values);
        append_row(text, values, columns, label ? label(r) : nullptr);
    }
}

const char *no_label(int)
{
    return nullptr;
}

// Returns 1 for a failure so that callers can sum the results.
int write_text(const std::string &root, const char *name, const std::string &text)
{
    return demo_write_file(root, name, text.data(), text.size()) ? 0 : 1;
}

} // namespace

std::string demo_building_model_text(int32_t difficulty)
{
    static BuildingModel buildings[BUILDING_MODEL_ROWS];
    static HouseModel houses[HOUSE_MODEL_ROWS];
    demo_balance_buildings(difficulty, buildings);
    demo_balance_houses(difficulty, houses);
    std::string text = "Building model, ";
    text += difficulty_names[difficulty];
    text += " difficulty\n\nALL BUILDINGS\n";
    text += "cost; desirability value; step; step size; range; laborers; fire risk; damage risk;"
            " walker goods; visit reduction\n";
    append_rows(text, buildings, BUILDING_MODEL_ROWS, building_type_name);
    text += "\nALL HOUSES\n";
    text += "devolve; evolve; entertainment; water; religion; education; unused; dentist; magistrate;"
            " health; food types; pottery; linen; luxury goods; beer; crime increment; crime floor;"
            " prosperity; people; tax; health base; disease risk\n";
    append_rows(text, houses, HOUSE_MODEL_ROWS, no_label);
    return text;
}

std::string demo_figure_model_text(int32_t difficulty)
{
    static FigureTypeProperties figures[FIGURE_MODEL_ROWS];
    static FigureTypeProperties enemies[ENEMY_MODEL_ROWS];
    demo_balance_figures(difficulty, figures);
    demo_balance_enemies(difficulty, enemies);
    std::string text = "Figure model, ";
    text += difficulty_names[difficulty];
    text += " difficulty\n\nALL FIGURES\n";
    text += "combat; max damage; attack; defence; missile defence; missile attack; range; reload; speed;"
            " army share; straight run; rowing; warship a; warship b\n";
    append_rows(text, figures, FIGURE_MODEL_ROWS, figure_type_name);
    // The counts are spelled out as words, which keeps digits out of the text between rows.
    text += "\nALL ENEMIES\nfive kinds for each of eight nations\n";
    append_rows(text, enemies, ENEMY_MODEL_ROWS, no_label);
    return text;
}

std::string demo_tax_sentiment_text(int32_t difficulty)
{
    static int32_t table[TAX_SENTIMENT_ROWS][TAX_SENTIMENT_COLUMNS];
    demo_balance_tax_sentiment(difficulty, table);
    std::string text = "Tax sentiment model, ";
    text += difficulty_names[difficulty];
    text += " difficulty: one row per tax rate from none upwards; columns by the share of people taxed\n";
    append_rows(text, table, TAX_SENTIMENT_ROWS, no_label);
    return text;
}

std::string demo_trade_recommends_text()
{
    static int32_t table[TRADE_RECOMMEND_ROWS][TRADE_RECOMMEND_COLUMNS];
    demo_balance_trade_recommends(table);
    std::string text = "Trade recommendations: food; pottery; beer; linen; papyrus; luxury goods\n";
    append_rows(text, table, TRADE_RECOMMEND_ROWS, no_label);
    return text;
}

int demo_write_model_files(const std::string &root)
{
    // A failed file does not stop the loop, so the remaining files are still attempted.
    int failed = 0;
    for (int32_t d = 0; d < DIFFICULTY_COUNT; d++) {
        failed += write_text(root, building_model_file_name(d), demo_building_model_text(d));
        failed += write_text(root, figure_model_file_name(d), demo_figure_model_text(d));
        failed += write_text(root, tax_sentiment_model_file_name(d), demo_tax_sentiment_text(d));
    }
    failed += write_text(root, TRADE_RECOMMENDS_FILE_NAME, demo_trade_recommends_text());
    return failed == 0 ? 0 : 1;
}

static DemoWriterRegistration reg("model files", 30, demo_write_model_files);
