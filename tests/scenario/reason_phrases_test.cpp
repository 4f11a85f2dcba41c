// Reason phrases: the reader of the automatic choice table with damaged and oversized files, and the
// phrase a followed link gives by its reason mode.
#include "core/scratch_buffer.h"
#include "platform/platform.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "tests/scenario/event_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Holds the last box as "title|text". It is emptied before a load, so an empty string afterwards
// means that no box was shown.
std::string box_text;
int32_t box_answer = PLAT_ANSWER_YES;

// Stands in for the platform's message box. The hook is a plain function with no context argument,
// so the recorded text and the answer to give travel through the two variables above.
int32_t answer_box(const char *title, const char *text)
{
    box_text = std::string(title) + "|" + text;
    return box_answer;
}

// Fixture that lends the table reader a small scratch buffer, answers its message boxes and puts
// the global phrase table back afterwards, so a test may load damaged files or write cells
// directly.
class ReasonPhrases : public EventTest
{
  public:
    void SetUp() override
    {
        EventTest::SetUp();
        saved_buffer = scratch_buffer;
        saved_size = scratch_buffer_size;
        // The size matters: the loader takes at most 7999 bytes from a buffer of 8000, so the
        // 8000-byte file in the damaged-file cases is too large by exactly one. The 0xEE fill
        // makes bytes beyond the loaded text differ from zero, so they cannot pass for an ending
        // or an empty cell.
        buffer.assign(8000, 0xEE);
        scratch_buffer = buffer.data();
        scratch_buffer_size = static_cast<int32_t>(buffer.size());
        box_text.clear();
        box_answer = PLAT_ANSWER_YES;
        plat_message_box_set_hook(answer_box);
        std::memcpy(saved_table, reason_phrase_table, sizeof saved_table);
    }
    void TearDown() override
    {
        // The table is global and the tests overwrite it, so the copy taken in SetUp goes back
        // here.
        std::memcpy(reason_phrase_table, saved_table, sizeof saved_table);
        plat_message_box_set_hook(nullptr);
        // The global pointer must leave the fixture's vector before the vector is destroyed with
        // the fixture.
        scratch_buffer = saved_buffer;
        scratch_buffer_size = saved_size;
        EventTest::TearDown();
    }
    // rows rows of the table, cell (r, c) holding value(r, c), every number followed by a comma.
    static std::string table_file(int32_t rows, int32_t (*value)(int32_t, int32_t))
    {
        // The text opens with a ';' comment line that the reader has to skip without counting it
        // as a row. The row count is free, so the same helper makes complete, short and overlong
        // files.
        std::string s = "; automatic reason phrases\n";
        for (int32_t r = 0; r < rows; r++) {
            s += "{";
            for (int32_t c = 0; c < REASON_TABLE_COLUMNS; c++)
                s += std::to_string(value(r, c)) + ", ";
            s += "},\n";
        }
        return s;
    }
    static int32_t key(const char *k)
    {
        // Gives the phrase's number, or a negative one for an unknown key. Callers check for that,
        // because -1 is also the expected result where an event has no phrase.
        return message_phrase_find(k, static_cast<int32_t>(std::strlen(k)));
    }

    uint8_t *saved_buffer = nullptr;
    int32_t saved_size = 0;
    // Must not be resized during a test: scratch_buffer points into its storage.
    std::vector<uint8_t> buffer;
    uint8_t saved_table[REASON_TABLE_ROWS][REASON_TABLE_COLUMNS];
};

// Gives 0 to 5, and a different value in the next row or column, so a reader that slips by one
// cell is noticed. Cell (17, 20) holds (119 + 20) % 6 = 1 and cell (17, 21) holds 2. Single digits
// also keep a 55-row file within the scratch buffer.
int32_t by_place(int32_t r, int32_t c)
{
    return (r * 7 + c) % 6;
}

TEST_F(ReasonPhrases, TheTableFileIsReadRowByRowAndDamagedFilesAreStoppedOrQueried)
{
    put(REASON_TABLE_FILE, table_file(REASON_TABLE_ROWS, by_place));
    ASSERT_EQ(reason_table_load(), 1);
    EXPECT_TRUE(box_text.empty());
    EXPECT_NE(log().find(" OK: reason table loaded"), std::string::npos);
    // Samples the first row, one in the middle and the last of the 54, each at three columns, so
    // an error that builds up along the file shows at the end.
    for (int32_t r : {0, 17, 53})
        for (int32_t c : {0, 20, 35})
            EXPECT_EQ(reason_phrase_table[r][c], by_place(r, c)) << r << "," << c;
    // Numbers are kept in a byte.
    put(REASON_TABLE_FILE, table_file(REASON_TABLE_ROWS, [](int32_t r, int32_t c) {
            return r == 1 && c == 1 ? 300 : (r == 2 && c == 2 ? -1 : 0);
        }));
    ASSERT_EQ(reason_table_load(), 1);
    // 300 keeps its low eight bits, 300 - 256 = 44, and -1 becomes 255. Neither value stops the
    // load or is clamped.
    EXPECT_EQ(reason_phrase_table[1][1], 44);
    EXPECT_EQ(reason_phrase_table[2][2], 255);

    // The result depends on the answer only where a box is shown: a wrong row count asks the
    // player, while an absent or oversized file gives 0 without asking, even though the answer
    // stands at yes.
    struct Case {
        const char *name;
        std::string file; // empty: no file
        int32_t answer;
        int32_t result;
        bool box;
        const char *log;
    };
    // Ends without a comma or closing brace, so the last number is ended by the end of the text
    // alone.
    const std::string short_row = "{1, 2, 3";
    const Case cases[] = {
        {"53 rows, the player goes on", table_file(53, by_place), PLAT_ANSWER_YES, 1, true,
         " OK: reason table loaded"},
        {"55 rows, the player stops", table_file(55, by_place), PLAT_ANSWER_NO, 0, true,
         "ERR: reason file has too many lines, expected 54"},
        {"cut in the middle of a row", table_file(20, by_place) + short_row, PLAT_ANSWER_YES, 1, true,
         " OK: reason table loaded"},
        {"no file", "", PLAT_ANSWER_YES, 0, false, "ERR:No auto reason phrases file"},
        {"larger than the scratch buffer", std::string(8000, '{'), PLAT_ANSWER_YES, 0, false,
         "more than the 7999 the buffer holds"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box_text.clear();
        box_answer = c.answer;
        // Removes the previous case's file, or the case without a file would read that one.
        std::remove(REASON_TABLE_FILE);
        if (!c.file.empty())
            put(REASON_TABLE_FILE, c.file);
        EXPECT_EQ(reason_table_load(), c.result);
        EXPECT_EQ(!box_text.empty(), c.box);
        if (c.box) {
            // One wording serves every wrong row count, so the 53-row file and the cut one show
            // the same text as the 55-row file.
            EXPECT_EQ(box_text, "reason phrase data invalid|ERR: reason file has too many lines, expected "
                                "54\r\n\r\nWould you still like to continue?");
        }
        EXPECT_NE(log().find(c.log), std::string::npos) << log();
    }
    // The rows of a short file are read as far as they go; the rest is 0.
    put(REASON_TABLE_FILE, table_file(20, by_place) + short_row);
    // Row 19 is the last whole row and row 20 has three cells. The zeros also show that a load
    // clears old values: the 53-row file loaded earlier had put (280 + 10) % 6 = 2 at row 40,
    // column 10.
    ASSERT_EQ(reason_table_load(), 1);
    EXPECT_EQ(reason_phrase_table[19][35], by_place(19, 35));
    EXPECT_EQ(reason_phrase_table[20][0], 1);
    EXPECT_EQ(reason_phrase_table[20][2], 3);
    EXPECT_EQ(reason_phrase_table[20][3], 0);
    EXPECT_EQ(reason_phrase_table[40][10], 0);
    // Without a scratch buffer nothing is read.
    scratch_buffer = nullptr;
    // The short file is still on disk, so the 0 comes from the absent buffer alone.
    EXPECT_EQ(reason_table_load(), 0);
    EXPECT_NE(log().find("ERR:no spare screen for reason table"), std::string::npos);
}

// Modes 0 to 2 pick variant A, B or C of the event's own outcome phrase, and 3 to 5 pick A, B or C
// of the follower's no-reason phrase. From 6 on, the table cell for the link's row and the
// follower's column supplies a number read the same way: 2 is the event's own C, 3 the follower's
// A, and 200 gives no phrase.
TEST_F(ReasonPhrases, ALinkGivesItsOwnOutcomeOrTheFollowersNoReasonByItsMode)
{
    std::memset(reason_phrase_table, 0, sizeof reason_phrase_table);
    ScenarioEvent &request = add(EVENT_REQUEST); // 0: a general request from a city
    request.kind = 0;
    request.from_ruler = 0;
    ScenarioEvent &quake = add(EVENT_EARTHQUAKE); // 1
    quake.flags = EVENT_LINKED_ONLY;
    // Refusing and complying both lead to the earthquake, event 1, while the late answer leads
    // nowhere. This gives the cases one link without a follower.
    request.link_refuse = 1;
    request.link_comply = 1;
    request.link_too_late = -1;
    // The loop writes its table value to row 10, column 27. If the lookups gave another cell, the
    // automatic cases would read a zero and fail for a misleading reason.
    ASSERT_EQ(reason_row_for_link(request, EVENT_LINK_REFUSE), 10);
    ASSERT_EQ(reason_column(quake), 27);
    struct Case {
        const char *name;
        int32_t link;
        uint8_t mode;
        uint8_t table;   // the automatic choice for (row 10, column 27)
        const char *key; // null: no reason phrase
    };
    const Case cases[] = {
        {"own refuse phrase, variant B", EVENT_LINK_REFUSE, 1, 0, "PHRASE_general_request_refuse_reason_C_B"},
        {"own comply phrase, variant A", EVENT_LINK_COMPLY, 0, 0, "PHRASE_general_request_comply_reason_C_A"},
        {"the earthquake's no reason, B", EVENT_LINK_REFUSE, 4, 0, "PHRASE_earthquake_no_reason_B"},
        {"the earthquake's no reason, C", EVENT_LINK_REFUSE, 5, 0, "PHRASE_earthquake_no_reason_C"},
        {"automatic: the table says C of own", EVENT_LINK_REFUSE, 6, 2,
         "PHRASE_general_request_refuse_reason_C_C"},
        {"automatic: the table says A of the follower", EVENT_LINK_REFUSE, 6, 3,
         "PHRASE_earthquake_no_reason_A"},
        {"automatic: the table says none", EVENT_LINK_REFUSE, 6, 200, nullptr},
        {"automatic with no target", EVENT_LINK_TOO_LATE, 6, 0, nullptr},
        {"a link number outside 0..3", 4, 0, 0, nullptr},
        {"a mode past six is automatic too", EVENT_LINK_REFUSE, 9, 0,
         "PHRASE_general_request_refuse_reason_C_A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The mask keeps the test's own write inside the four slots. For link 4 it sets slot 0,
        // whose link has a target and a phrase, so the expected -1 can come only from the link
        // number.
        request.reason_mode[c.link & 3] = c.mode;
        reason_phrase_table[10][27] = c.table;
        const int32_t expected = c.key ? key(c.key) : -1;
        // A misspelt key would give a negative number and could pass for "no phrase", so the case
        // stops here.
        ASSERT_TRUE(!c.key || expected >= 0) << c.key;
        EXPECT_EQ(scenario_event_link_reason_phrase(request, c.link), expected);
    }
    // Variants only of the _A keys.
    const int32_t a = key("PHRASE_gift_no_reason_C_A");
    EXPECT_EQ(reason_phrase_variant(a, 0), a);
    EXPECT_EQ(reason_phrase_variant(a, 4), key("PHRASE_gift_no_reason_C_B"));
    EXPECT_EQ(reason_phrase_variant(key("PHRASE_gift_no_reason_C_B"), 1), -1);
    EXPECT_EQ(reason_phrase_variant(-1, 1), -1);
    EXPECT_EQ(reason_phrase_variant(MESSAGE_PHRASE_COUNT, 0), -1);
    // An event type outside the table has neither row nor column.
    ScenarioEvent odd = request;
    odd.type = 200;
    EXPECT_EQ(reason_row_for_link(odd, 0), -1);
    EXPECT_EQ(reason_column(odd), -1);
    // Starts again from the valid request, so that only the kind is out of range this time.
    odd = request;
    odd.kind = 40;
    EXPECT_EQ(phrase_no_reason(odd), -1);
}

// Each event names the phrases of its own family for each outcome: the requests by kind (with the ruler's
// or the city's words), the invasions by army, the city news by kind, the other events by type, the gifts.
TEST_F(ReasonPhrases, EachEventNamesThePhrasesOfItsFamily)
{
    // Builds a zeroed event outside the scenario's list. An invasion carries its army number in
    // item.value, so the army argument goes there.
    const auto event = [](uint8_t type, uint8_t kind, int16_t army, uint8_t from_ruler) {
        ScenarioEvent e{};
        e.type = type;
        e.kind = kind;
        e.item.value = army;
        e.from_ruler = from_ruler;
        return e;
    };
    // An empty name stands for an expected -1. A name that is not found fails on its own, so a
    // typing error cannot agree with a lookup that found nothing. It uses EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value.
    const auto named = [](const std::string &name) {
        if (name.empty())
            return -1;
        const int32_t id = key(name.c_str());
        EXPECT_GE(id, 0) << name;
        return id;
    };
    struct Outcomes {
        std::string comply, refuse, too_late, lost_battle, no_reason;
    };
    // Asks for all five phrases of an event, including those it must not have. The no-reason key
    // is printed on failure because it identifies the family being checked.
    const auto check = [&](const ScenarioEvent &e, const Outcomes &o) {
        EXPECT_EQ(phrase_comply_reason(e), named(o.comply)) << o.no_reason;
        EXPECT_EQ(phrase_refuse_reason(e), named(o.refuse)) << o.no_reason;
        EXPECT_EQ(phrase_too_late_reason(e), named(o.too_late)) << o.no_reason;
        EXPECT_EQ(phrase_lost_battle_reason(e), named(o.lost_battle)) << o.no_reason;
        EXPECT_EQ(phrase_no_reason(e), named(o.no_reason));
    };
    // The position in the list is the request kind, so the order must follow the kind numbers.
    const char *const requests[7] = {
        "general_request", "egyptian_city_attacked", "distant_battle", "great_festival", "project", "famine",
        "threat"};
    for (uint8_t kind = 0; kind < 7; kind++) {
        for (const uint8_t ruler : {uint8_t{1}, uint8_t{0}}) {
            const std::string f = std::string("PHRASE_") + requests[kind] + "_";
            const std::string who = ruler ? "_P_A" : "_C_A";
            // Only kinds 1 and 2 involve a battle that can be lost. Kind 1 from the ruler expects
            // "PHRASE_egyptian_city_attacked_lost_battle_reason_P_A", while kind 0 expects -1
            // there.
            check(event(EVENT_REQUEST, kind, 0, ruler),
                  {f + "comply_reason" + who, f + "refuse_reason" + who, f + "too_late_reason" + who,
                   kind == 1 || kind == 2 ? f + "lost_battle_reason" + who : "", f + "no_reason" + who});
        }
    }
    // Armies count from 1. The null at index 0 only keeps the positions aligned and must not be
    // reached, since it cannot be joined to a string.
    const char *const armies[5] = {nullptr, "foreign_army_attacks_you", "eg_city_attacks_you",
                                   "mervask_attacks_you", "bedouin_attacks_you"};
    for (int16_t army = 1; army <= 4; army++) {
        const std::string f = std::string("PHRASE_") + armies[army] + "_";
        // An invasion is not answered, so its single reason is reached through the comply lookup
        // and the other three outcomes give -1.
        check(event(EVENT_INVASION, 0, army, 0), {f + "reason_A", "", "", "", f + "no_reason_A"});
    }
    const char *const status[5] = {"eg_city_falls", "foreign_city_conquered", "route_opened", "route_closed",
                                   "siege"};
    for (uint8_t kind = 0; kind < 5; kind++) {
        const std::string f = std::string("PHRASE_") + status[kind] + "_";
        check(event(EVENT_CITY_STATUS, kind, 0, 0), {f + "reason_A", "", "", "", f + "no_reason_A"});
    }
    const char *const news[4] = {"eg_city_saved", "battle_won", "battle_lost", "acknowledgement"};
    for (uint8_t kind = 0; kind < 4; kind++) {
        const std::string f = std::string("PHRASE_") + news[kind] + "_";
        check(event(EVENT_NEWS, kind, 0, 0), {f + "reason_A", "", "", "", f + "no_reason_A"});
    }
    // Types that differ only in direction share a family, and the letter goes before the variant:
    // a wage rise expects "PHRASE_wage_change_reason_I_A", a fall "PHRASE_wage_change_reason_D_A".
    // A null family expects -1 from all five lookups.
    const struct {
        uint8_t type;
        const char *family; // null: no phrases
        const char *letter; // the rise or fall of a change, or none
    } plain[] = {
        {EVENT_EARTHQUAKE, "earthquake", ""},         {EVENT_STORMY_SEAS, "stormy_seas", ""},
        {EVENT_SANDSTORM, "sandstorm", ""},           {EVENT_WAGE_UP, "wage_change", "_I"},
        {EVENT_WAGE_DOWN, "wage_change", "_D"},       {EVENT_BAD_WATER, "bad_water", ""},
        {EVENT_MINE_COLLAPSE, "goldmine_cavein", ""}, {EVENT_CLAY_PIT_FLOOD, nullptr, ""},
        {EVENT_DEMAND_UP, "demand_change", "_I"},     {EVENT_DEMAND_DOWN, "demand_change", "_D"},
        {EVENT_PRICE_UP, "price_change", "_I"},       {EVENT_PRICE_DOWN, "price_change", "_D"},
        {EVENT_KINGDOM_UP, "rating_change", "_I"},    {EVENT_KINGDOM_DOWN, "rating_change", "_D"},
        {EVENT_FLOOD_FAILS, "flood_fails", ""},       {EVENT_PERFECT_FLOOD, "perfect_flood", ""},
    };
    for (const auto &p : plain) {
        SCOPED_TRACE(int{p.type});
        const std::string f = p.family ? std::string("PHRASE_") + p.family + "_" : "";
        const std::string letter = p.letter;
        check(event(p.type, 0, 0, 0), {p.family ? f + "reason" + letter + "_A" : "", "", "", "",
                                       p.family ? f + "no_reason" + letter + "_A" : ""});
    }
    for (const uint8_t ruler : {uint8_t{1}, uint8_t{0}}) {
        const std::string who = ruler ? "_P_A" : "_C_A";
        // Gift keys say accepted, refused and forfeited where request keys say comply, refuse and
        // too_late, so they are written out in full here.
        check(event(EVENT_GIFT, 0, 0, ruler),
              {"PHRASE_gift_accepted_reason" + who, "PHRASE_gift_refused_reason" + who,
               "PHRASE_gift_forfeited_reason" + who, "", "PHRASE_gift_no_reason" + who});
    }
}

// The automatic choice reads the table at the row of the followed event's situation and the column of the
// event that follows; swapping two of them would explain a follow-up by the wrong answer.
TEST_F(ReasonPhrases, EachSituationHasItsRowAndEachFollowerItsColumn)
{
    const auto event = [](uint8_t type, uint8_t kind, int16_t army) {
        ScenarioEvent e{};
        e.type = type;
        e.kind = kind;
        e.item.value = army;
        return e;
    };
    // Table rows do not follow the order of the links. For an attacked city, rows 0 to 3 are
    // complied, battle lost, too late and refused; for a gift, complied comes last, at row 53. A
    // situation without a battle has -1 for the lost one.
    const struct {
        const char *name;
        uint8_t type, kind;
        int32_t rows[4]; // by link: complied, refused, too late, battle lost
    } rows[] = {
        {"city attacked", EVENT_REQUEST, 1, {0, 3, 2, 1}},
        {"distant battle", EVENT_REQUEST, 2, {4, 7, 6, 5}},
        {"general request", EVENT_REQUEST, 0, {8, 10, 9, -1}},
        {"festival", EVENT_REQUEST, 3, {11, 13, 12, -1}},
        {"gift", EVENT_GIFT, 0, {53, 51, 52, -1}},
    };
    for (const auto &r : rows)
        for (int32_t link = 0; link < 4; link++)
            EXPECT_EQ(reason_row_for_link(event(r.type, r.kind, 0), link), r.rows[link])
                << r.name << " " << link;

    // Columns belong to the following event and do not run on evenly: army 1 is at 16 but army 4
    // at 34. An army number past the last has no column, so no table cell is read for it.
    const struct {
        const char *name;
        ScenarioEvent follower;
        int32_t column;
    } columns[] = {
        {"city attacked", event(EVENT_REQUEST, 1, 0), 0},
        {"distant battle", event(EVENT_REQUEST, 2, 0), 1},
        {"general request", event(EVENT_REQUEST, 0, 0), 2},
        {"army 1", event(EVENT_INVASION, 0, 1), 16},
        {"army 4", event(EVENT_INVASION, 0, 4), 34},
        {"no army 5", event(EVENT_INVASION, 0, 5), -1},
        {"gift", event(EVENT_GIFT, 0, 0), 35},
    };
    for (const auto &c : columns)
        EXPECT_EQ(reason_column(c.follower), c.column) << c.name;

    EXPECT_EQ(phrase_no_reason(event(EVENT_WAGE_UP, 0, 0)), key("PHRASE_wage_change_no_reason_I_A"));
    EXPECT_EQ(phrase_no_reason(event(EVENT_INVASION, 0, 4)), key("PHRASE_bedouin_attacks_you_no_reason_A"));
}

} // namespace
