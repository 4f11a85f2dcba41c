// The model text files: the lenient parser on hand-made text, the loaders' failures and the row-count
// question, and the demo files of every difficulty loaded back.
#include "core/scratch_buffer.h"
#include "platform/platform.h"
#include "records/building_types.h"
#include "records/settings_record.h"
#include "sim/model_files.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_balance.h"
#include "tools/demo_model_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Parses text held in a buffer of exactly its length (no terminator), so a search that runs past the end
// is caught by the address sanitizer.
std::vector<int32_t> parse(const std::string &text, const char *keyword, int32_t rows, int32_t columns,
                           int32_t fill = 77)
{
    std::vector<char> exact(text.begin(), text.end());
    // Cells start at the fill value, so a 77 in the result marks one the parser did not write,
    // while a 0 there was really stored. None of the hand-made texts contains 77 as a value.
    std::vector<int32_t> out(static_cast<size_t>(rows * columns), fill);
    model_text_parse(exact.data(), static_cast<int32_t>(exact.size()), keyword, out.data(), rows, columns);
    return out;
}

// The cases pin down how the parser walks the text: a brace opens a row, each further value is
// looked for behind the next comma, and after a row one more comma is looked for before the next
// brace. In "{1, 2},{4, 5, 6},{7, 8, 9}," the comma after 2 is the one behind the closing brace,
// so the third value is 4. The next brace is then the one before 7, which gives 1, 2, 4, 7, 8, 9.
TEST(ModelTextParse, LenientRowsTable)
{
    struct Case {
        const char *name;
        std::string text;
        const char *keyword;
        std::vector<int32_t> expected; // 2 rows x 3 columns
    };
    // Cells still at 77 show how far a text got. In "{1, 2, 3},{4 5 6}" the 4 is stored, then the
    // search for a comma runs to the end of the text and the last two cells stay. A minus as the
    // last character is different: the sign already begins a number, so 0 is stored.
    const Case cases[] = {
        {"plain rows", "{1, 2, 3},\n{4, 5, 6},\n", nullptr, {1, 2, 3, 4, 5, 6}},
        {"labels without digits between rows are ignored",
         "head\n{1, 2, 3}, first row\nnext one\n{4, 5, 6},",
         nullptr,
         {1, 2, 3, 4, 5, 6}},
        {"negatives", "{-8, 0, -120},{7, -1, 2},", nullptr, {-8, 0, -120, 7, -1, 2}},
        {"a lone minus reads as zero", "{-, 5, 6},{1, 2, 3},", nullptr, {0, 5, 6, 1, 2, 3}},
        {"extra values are skipped by the next brace",
         "{1, 2, 3, 99, 98},{4, 5, 6},",
         nullptr,
         {1, 2, 3, 4, 5, 6}},
        {"a short row takes its last value from the next row",
         "{1, 2},{4, 5, 6},{7, 8, 9},",
         nullptr,
         {1, 2, 4, 7, 8, 9}},
        // Without the comma after the row, the search for the comma lands inside the next row.
        {"a row without its comma swallows the next row",
         "{1, 2, 3}\nnote\n{4, 5, 6},{7, 8, 9},",
         nullptr,
         {1, 2, 3, 7, 8, 9}},
        {"the section starts at its keyword",
         "{9, 9, 9},\nSECTION\n{1, 2, 3},{4, 5, 6},",
         "SECTION",
         {1, 2, 3, 4, 5, 6}},
        {"a missing keyword parses from the start", "{1, 2, 3},{4, 5, 6},", "ABSENT", {1, 2, 3, 4, 5, 6}},
        {"values too large for 32 bits stop at the limit",
         "{99999999999, -99999999999, 1},{4, 5, 6},",
         nullptr,
         {INT32_MAX, INT32_MIN, 1, 4, 5, 6}},
        {"text that ends inside a row keeps the rest", "{1, 2, 3},{4, 5", nullptr, {1, 2, 3, 4, 5, 77}},
        {"no comma after a value: the search for it ends the text",
         "{1, 2, 3},{4 5 6}",
         nullptr,
         {1, 2, 3, 4, 77, 77}},
        {"text that ends before the second row keeps it", "{1, 2, 3},", nullptr, {1, 2, 3, 77, 77, 77}},
        {"text that ends on a brace", "{1, 2, 3},{", nullptr, {1, 2, 3, 77, 77, 77}},
        {"text that ends on a minus", "{1, 2, 3},{-", nullptr, {1, 2, 3, 0, 77, 77}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The shape is fixed at 2 rows of 3 columns for the whole table, so a new case must list
        // six values; vectors of different lengths never compare equal.
        EXPECT_EQ(parse(c.text, c.keyword, 2, 3), c.expected);
    }
}

TEST(ModelTextParse, ValueSearchStopsAfter999Characters)
{
    // With 1200 spaces the 4 lies far out of reach. The failed search ends the parse instead of
    // moving on to the next value, so the 5 and 6 are not read either.
    std::string text = "{1, 2, 3},{" + std::string(1200, ' ') + "4, 5, 6},";
    EXPECT_EQ(parse(text, nullptr, 2, 3), (std::vector<int32_t>{1, 2, 3, 77, 77, 77}));
    // The value is looked for in the 999 characters after the brace or comma, not one more.
    for (size_t gap : {size_t{998}, size_t{999}}) {
        SCOPED_TRACE(gap);
        // With 998 spaces the 4 is the 999th character after the brace and is still read. With 999
        // spaces it is the 1000th and is missed.
        text = "{1, 2, 3},{" + std::string(gap, ' ') + "4, 5, 6},";
        const std::vector<int32_t> second =
            gap < 999 ? std::vector<int32_t>{4, 5, 6} : std::vector<int32_t>{77, 77, 77};
        // The first row lies before the gap and must load either way; the whole second row then
        // depends on whether its first value was reached.
        std::vector<int32_t> expected = {1, 2, 3};
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(parse(text, nullptr, 2, 3), expected);
    }
}

TEST(ModelTextCount, CountsBracesFromTheKeywordUpTo299)
{
    struct Case {
        std::string text;
        const char *keyword;
        int32_t expected;
    };
    std::string many;
    // 400 rows go past the cap, so the answer must be 299 and not 400.
    for (int i = 0; i < 400; i++)
        many += "{1},";
    // With "KEY" the brace in front of the keyword is not counted, which leaves 2 of 3. A keyword
    // that is absent counts from the start of the text, the same fallback the parser has.
    const Case cases[] = {
        {"{1},{2},{3},", nullptr, 3}, {"{1},KEY{2},{3},", "KEY", 2},
        {"{1},{2},", "ABSENT", 2},    {"", nullptr, 0},
        {many, nullptr, 299},
    };
    for (const Case &c : cases) {
        // The 400-row text is 1600 characters long; a failure message needs just its beginning.
        SCOPED_TRACE(c.text.substr(0, 20));
        // The buffer has no terminator, as in parse, so the count must stop by the length it is
        // given. For the empty text data() may be a null pointer, passed with length 0.
        std::vector<char> exact(c.text.begin(), c.text.end());
        EXPECT_EQ(model_text_count_rows(exact.data(), static_cast<int32_t>(exact.size()), c.keyword),
                  c.expected);
    }
}

TEST(ModelTables, GettersAnswerRowZeroOutOfRange)
{
    // 223 is the first index past the building table, whose rows run from 0 to 222. The two
    // extreme values catch an index that is scaled or offset before its range is checked.
    for (int32_t bad : {-1, 223, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(bad);
        // The house table is shorter, with rows 0 to 19, so the positive bad values are replaced
        // by 20, its first index out of range.
        EXPECT_EQ(&house_model_get(bad < 0 ? bad : 20), &g_house_models[0]);
        EXPECT_EQ(&building_model_get(bad), &g_building_models[0]);
    }
    EXPECT_EQ(&figure_type_properties_get(102), &g_figure_type_properties[0]);
    EXPECT_EQ(&enemy_type_properties_get(40), &g_enemy_type_properties[0]);
    // The last valid row must still answer itself; a bound that is one too low would give row 0
    // here.
    EXPECT_EQ(&house_model_get(19), &g_house_models[19]);
    // The tax table has no row-zero answer: an index out of range is answered from the cell
    // [25][10]. The marker -17 shows that this cell was really read.
    g_tax_sentiment_table[25][10] = -17;
    EXPECT_EQ(tax_sentiment_get(99, 99), -17);
    // The table is global and outlives this test, so the marker is taken out again.
    g_tax_sentiment_table[25][10] = 0;
    // A difficulty from a damaged settings file still names a file.
    EXPECT_STREQ(building_model_file_name(9), "Mervask_Model_Normal.txt");
    // A number below the range falls back to Normal just as one above it does, while 4, the
    // highest level, keeps its own file.
    EXPECT_STREQ(figure_model_file_name(-3), "Figure_model_Normal.txt");
    EXPECT_STREQ(tax_sentiment_model_file_name(4), "Tax_Sentiment_Model_Impossible.txt");
}

// Each difficulty reads the three model files of its own name.
TEST(ModelTables, EachDifficultyNamesItsOwnFiles)
{
    // The order is that of the difficulty numbers, so 2 is Normal. If DIFFICULTY_COUNT grew
    // without a new name here, the last entries would be null pointers, and building a std::string
    // from one is undefined.
    const char *const level[DIFFICULTY_COUNT] = {"VeryEasy", "Easy", "Normal", "Hard", "Impossible"};
    for (int32_t d = 0; d < DIFFICULTY_COUNT; d++) {
        SCOPED_TRACE(d);
        const std::string name = level[d];
        // The right side is a std::string, so this compares the characters and not two pointers.
        EXPECT_EQ(building_model_file_name(d), "Mervask_Model_" + name + ".txt");
        EXPECT_EQ(figure_model_file_name(d), "Figure_model_" + name + ".txt");
        EXPECT_EQ(tax_sentiment_model_file_name(d), "Tax_Sentiment_Model_" + name + ".txt");
    }
}

// Loader tests run in a temporary folder with a scratch buffer of their own and a box hook that records
// the question and answers as told.
class ModelLoadTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        // The temporary folder is set up first and taken down last, so it is there for as long as
        // the globals below are redirected.
        TempFolderTest::SetUp();
        scratch_.assign(SCRATCH_BUFFER_MIN_SIZE, 0);
        // The loaders read through global pointers and settings. The old values are kept in the
        // fixture so that TearDown can put them back for the other tests of the program.
        saved_scratch_ = scratch_buffer;
        saved_size_ = scratch_buffer_size;
        scratch_buffer = scratch_.data();
        scratch_buffer_size = static_cast<int32_t>(scratch_.size());
        saved_difficulty_ = settings_record.difficulty;
        // Difficulty 2 is Normal, which is why the tests below put files with "Normal" in their
        // names.
        settings_record.difficulty = 2;
        // The box members are static and keep their values from one test to the next, so each test
        // has to start them afresh.
        box_calls = 0;
        box_answer = PLAT_ANSWER_YES;
        box_title.clear();
        box_text.clear();
        plat_message_box_set_hook(answer_box);
        // The tables are global too. Zeroed here, they let a test tell loaded values from
        // untouched ones, and a test that needs a marker in a table must set it after this point.
        std::memset(g_building_models, 0, sizeof g_building_models);
        std::memset(g_house_models, 0, sizeof g_house_models);
        std::memset(g_figure_type_properties, 0, sizeof g_figure_type_properties);
        std::memset(g_enemy_type_properties, 0, sizeof g_enemy_type_properties);
        std::memset(g_tax_sentiment_table, 0, sizeof g_tax_sentiment_table);
        std::memset(trade_recommendations, 0, sizeof trade_recommendations);
    }

    // The scratch pointer must leave scratch_ before the fixture is destroyed, because the vector
    // frees its memory then. The model tables are not restored; they keep what the test loaded.
    void TearDown() override
    {
        plat_message_box_set_hook(nullptr);
        scratch_buffer = saved_scratch_;
        scratch_buffer_size = saved_size_;
        settings_record.difficulty = saved_difficulty_;
        TempFolderTest::TearDown();
    }

    // The hook is a plain function without an object, so this is a static member and what it
    // records is static as well. Title and text are copied into strings, so a test can still
    // compare them after the loader has returned.
    static int32_t answer_box(const char *title, const char *text)
    {
        box_calls++;
        box_title = title;
        box_text = text;
        return box_answer;
    }

    static inline int box_calls;
    // Set this before calling a loader; SetUp leaves it at yes, so a test that does not care
    // continues past the question.
    static inline int32_t box_answer;
    static inline std::string box_title;
    static inline std::string box_text;

    std::vector<uint8_t> scratch_;
    uint8_t *saved_scratch_ = nullptr;
    int32_t saved_size_ = 0;
    int32_t saved_difficulty_ = 0;
};

// n rows of ten values; row i holds i * 10 + column.
std::string building_rows(int n)
{
    std::string text;
    for (int i = 0; i < n; i++) {
        text += "{";
        for (int c = 0; c < 10; c++)
            text += std::to_string(i * 10 + c) + (c < 9 ? ", " : "");
        // The comma behind the closing brace matters: without it the parser would take the comma
        // inside the next row and lose that row.
        text += "},\n";
    }
    return text;
}

// House rows have 22 values and are negative: row i, column c holds -(i * 100 + c). Apart from the
// zero in the first cell they cannot be mistaken for building values, which are not negative.
std::string house_rows(int n)
{
    std::string text;
    for (int i = 0; i < n; i++) {
        text += "{";
        for (int c = 0; c < 22; c++)
            text += std::to_string(-(i * 100 + c)) + (c < 21 ? ", " : "");
        text += "},\n";
    }
    return text;
}

TEST_F(ModelLoadTest, ExactRowCountLoadsWithoutQuestion)
{
    // 223 building rows and 20 house rows make the 243 the loader expects. The line before the
    // first keyword must be skipped.
    put("Mervask_Model_Normal.txt",
        "a comment\nALL BUILDINGS\n" + building_rows(223) + "ALL HOUSES\n" + house_rows(20));
    ASSERT_EQ(building_model_load(), 1);
    EXPECT_EQ(box_calls, 0);
    // The last row and last column show that nothing slipped: 222 * 10 + 9 = 2229. The cost is the
    // first column, so it holds the row number times 10.
    EXPECT_EQ(g_building_models[222].visit_reduction, 2229);
    EXPECT_EQ(g_building_models[BUILD_FORT].cost, BUILD_FORT * 10);
    // Row 19, column 21 is the last house value: -(19 * 100 + 21) = -1921.
    EXPECT_EQ(g_house_models[19].disease_risk, -1921);
    EXPECT_NE(read("status.txt").find(" OK: model loaded"), std::string::npos);
}

// The box names the rows the file holds: one row too many reads 244, one too few 242 (a count one above
// the rows found would tell a file short of one row that it holds the 243 it should).
TEST_F(ModelLoadTest, RowCountMismatchAsksAndFollowsTheAnswer)
{
    // The count covers both sections: 223 + 21 = 244 and 223 + 19 = 242.
    const struct {
        int32_t houses;
        const char *line;
    } files[] = {
        {21, "ERR: Building model has incorrect no of lines (244), expected 243"},
        {19, "ERR: Building model has incorrect no of lines (242), expected 243"},
    };
    for (const auto &file : files) {
        const std::string text =
            "ALL BUILDINGS\n" + building_rows(223) + "ALL HOUSES\n" + house_rows(file.houses);
        for (int32_t answer : {PLAT_ANSWER_NO, PLAT_ANSWER_YES}) {
            SCOPED_TRACE(testing::Message() << file.houses << " house rows, answer " << answer);
            put("Mervask_Model_Normal.txt", text);
            // The round before may have answered yes and loaded the tables. Without this the first
            // "no" for the second file would still find the old cost of 50.
            std::memset(g_building_models, 0, sizeof g_building_models);
            box_answer = answer;
            box_calls = 0;
            EXPECT_EQ(building_model_load(), answer == PLAT_ANSWER_YES ? 1 : 0);
            EXPECT_EQ(box_calls, 1);
            EXPECT_EQ(box_title, "Building model files out of sync");
            // The box shows the same line as the log, followed by the question.
            EXPECT_EQ(box_text, std::string(file.line) + "\r\n\r\nWould you still like to continue?");
            // No leaves the tables untouched.
            EXPECT_EQ(g_building_models[5].cost, answer == PLAT_ANSWER_YES ? 50 : 0);
        }
        // The log must hold the line as well as the box.
        EXPECT_NE(read("status.txt").find(file.line), std::string::npos);
    }
}

TEST_F(ModelLoadTest, ShortTradeFileAnsweredYesKeepsTheMissingRows)
{
    // Row 3 lies beyond the two rows of the file, so this marker can survive only if the loader
    // leaves rows without text alone.
    trade_recommendations[3][5] = 555;
    put("trade_recommends.txt", "{1, 2, 3, 4, 5, 6},\n{7, 8, 9, 10, 11, 12},\n");
    ASSERT_EQ(trade_recommendations_load(), 1);
    EXPECT_EQ(box_calls, 1);
    EXPECT_EQ(box_title, "trade_recommends files out of sync");
    // rfind with position 0 can match only at the start, so this tests the beginning of the text
    // and ignores the question after it.
    EXPECT_EQ(box_text.rfind("ERR: trade_recommends has incorrect no of lines (2), expected 4", 0), 0u);
    EXPECT_EQ(trade_recommendations[1][5], 12);
    EXPECT_EQ(trade_recommendations[3][5], 555);
}

TEST_F(ModelLoadTest, FailuresAreLoggedAndLeaveTablesAlone)
{
    // The marker lies in the table of the loader that fails most often below; it is checked once
    // at the end, after all the failures.
    g_figure_type_properties[7].speed_class = 6;
    struct Case {
        const char *name;
        int (*loader)();
        const char *log_line;
    };
    // Nothing has been put into the folder yet. The logged names are fixed and carry no
    // difficulty, although the file looked for here is the Normal one.
    const Case missing[] = {
        {"building", building_model_load, "ERR:No Mervask_model.txt file"},
        {"figure", figure_model_load, "ERR:No Figure_model.txt file"},
        {"tax", tax_sentiment_model_load, "ERR:No Tax_Sentiment_Model.txt file"},
        {"trade", trade_recommendations_load, "ERR:No trade_recommends.txt file"},
    };
    for (const Case &c : missing) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.loader(), 0);
        EXPECT_NE(read("status.txt").find(c.log_line), std::string::npos);
    }

    // The figure file does not exist at this point either, yet the log must name the missing
    // buffer, so the loader has to look at the buffer before it gives up over the file.
    scratch_buffer = nullptr;
    EXPECT_EQ(figure_model_load(), 0);
    EXPECT_NE(read("status.txt").find("ERR:no spare screen for model"), std::string::npos);
    // The buffer must be back before the next load, or that one would fail for the missing buffer
    // and not for the size of the file.
    scratch_buffer = scratch_.data();

    // A file larger than the scratch buffer is refused before anything is read.
    put("Figure_model_Normal.txt", "ALL FIGURES\n" + std::string(scratch_.size() + 1, ' '));
    EXPECT_EQ(figure_model_load(), 0);
    EXPECT_NE(read("status.txt").find("ERR:model file larger than the spare screen"), std::string::npos);
    EXPECT_EQ(box_calls, 0);
    EXPECT_EQ(g_figure_type_properties[7].speed_class, 6);
}

TEST_F(ModelLoadTest, TruncatedFileEndsTheSearchAtItsEnd)
{
    // The file fills the scratch buffer exactly, so no zero byte follows its text, and it ends in the
    // middle of a row.
    std::string text = "ALL FIGURES\n{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},\n{5, 6";
    // The padding goes in front, so the text fills the buffer to its last byte and the cut-off row
    // stands right at the end.
    text.insert(0, scratch_.size() - text.size(), ' ');
    put("Figure_model_Normal.txt", text);
    std::memset(scratch_.data(), 'x', scratch_.size());
    // The second row breaks off after two values, so this field gets none from the file and must
    // keep its 40.
    g_figure_type_properties[1].defence = 40;
    ASSERT_EQ(figure_model_load(), 1);
    // The two rows are fewer than the table has, so the question is asked; the preset yes lets the
    // load go on.
    EXPECT_EQ(box_calls, 1);
    EXPECT_EQ(g_figure_type_properties[0].warship_value_b, 14);
    // The 6 is the last byte of the buffer, so the number has to end by the length of the text and
    // not by a character behind it.
    EXPECT_EQ(g_figure_type_properties[1].max_damage, 6);
    EXPECT_EQ(g_figure_type_properties[1].defence, 40);
}

TEST_F(ModelLoadTest, DemoFilesOfEveryDifficultyLoad)
{
    // One call writes the files of all difficulties, and the loop below depends on them, so a
    // failure stops the test here.
    ASSERT_EQ(demo_write_model_files(folder_.string()), 0);
    // Static storage begins zeroed, like the global tables after SetUp. As memcmp compares whole
    // rows, bytes that neither side fills, such as padding, are then equal too.
    static BuildingModel expected_buildings[BUILDING_MODEL_ROWS];
    static HouseModel expected_houses[HOUSE_MODEL_ROWS];
    static FigureTypeProperties expected_figures[FIGURE_MODEL_ROWS];
    static FigureTypeProperties expected_enemies[ENEMY_MODEL_ROWS];
    static int32_t expected_tax[TAX_SENTIMENT_ROWS][TAX_SENTIMENT_COLUMNS];
    static int32_t expected_trade[TRADE_RECOMMEND_ROWS][TRADE_RECOMMEND_COLUMNS];
    int32_t previous_fort_cost = 0;
    for (int32_t d = 0; d < DIFFICULTY_COUNT; d++) {
        SCOPED_TRACE(d);
        settings_record.difficulty = d;
        ASSERT_EQ(building_model_load(), 1);
        ASSERT_EQ(figure_model_load(), 1);
        ASSERT_EQ(tax_sentiment_model_load(), 1);
        ASSERT_EQ(trade_recommendations_load(), 1);
        // The counter is not reset inside the loop, so this also fails if an earlier difficulty
        // asked.
        EXPECT_EQ(box_calls, 0);

        demo_balance_buildings(d, expected_buildings);
        demo_balance_houses(d, expected_houses);
        demo_balance_figures(d, expected_figures);
        demo_balance_enemies(d, expected_enemies);
        demo_balance_tax_sentiment(d, expected_tax);
        // The trade table takes no difficulty: the same file and the same values serve all levels.
        demo_balance_trade_recommends(expected_trade);
        EXPECT_EQ(std::memcmp(g_building_models, expected_buildings, sizeof expected_buildings), 0);
        EXPECT_EQ(std::memcmp(g_house_models, expected_houses, sizeof expected_houses), 0);
        EXPECT_EQ(std::memcmp(g_figure_type_properties, expected_figures, sizeof expected_figures), 0);
        EXPECT_EQ(std::memcmp(g_enemy_type_properties, expected_enemies, sizeof expected_enemies), 0);
        EXPECT_EQ(std::memcmp(g_tax_sentiment_table, expected_tax, sizeof expected_tax), 0);
        EXPECT_EQ(std::memcmp(trade_recommendations, expected_trade, sizeof expected_trade), 0);

        // Harder levels cost more; houses still need more desirability the higher they stand.
        EXPECT_GT(g_building_models[BUILD_FORT].cost, previous_fort_cost);
        // Carried to the next round, so each level is compared with the one before; the first only
        // has to cost more than 0.
        previous_fort_cost = g_building_models[BUILD_FORT].cost;
        for (int level = 1; level < HOUSE_MODEL_ROWS; level++)
            EXPECT_GT(g_house_models[level].evolve_desirability,
                      g_house_models[level - 1].evolve_desirability);
        EXPECT_GT(g_building_models[BUILD_WHEAT_FARM].laborers, 0);
        EXPECT_GT(g_house_models[5].max_people, 0);
    }
}

} // namespace
