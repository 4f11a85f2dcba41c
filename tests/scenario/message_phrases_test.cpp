// The phrase store: its keys, the reader of the phrase file with damaged files refused, the template
// expander's variables, its bounds, and the reason phrase expanded inside a message.
#include "gfx/text_lookup.h"
#include "records/resource_types.h"
#include "scenario/message_phrases.h"
#include "tests/scenario/event_fixture.h"
#include "tools/demo_text_files.h"

#include <cstring>
#include <fstream>

namespace
{

class MessagePhrases : public EventTest
{
  public:
    // The texts the expander names (gods, goods, the load words, city names, the greeting) each differ
    // from the others ("group.n"), so a variable that picks a neighbouring entry is seen.
    void SetUp() override
    {
        EventTest::SetUp();
        std::vector<std::vector<std::string>> groups(1000);
        const int32_t last[][2] = {{8, 56}, {21, 10}, {23, 90}, {32, 14}, {157, 6}, {195, 10}};
        for (const auto &gn : last)
            demo_text_set(groups, gn[0], gn[1], demo_text_placeholder(gn[0], gn[1]).c_str());
        write("phrases_text.eng", demo_text_file_build(groups));
        write("phrases.mm", demo_message_file_build(std::vector<DemoMessage>(1)));
        ASSERT_EQ(text_files_load("phrases_text.eng", "phrases.mm"), 1);
        ASSERT_STRNE(text_get(157, 4), text_get(157, 5));
    }
    void TearDown() override
    {
        text_files_free();
        phrase_store_destroy();
        monument_text_snapshot = MonumentTextSnapshot{};
        EventTest::TearDown();
    }
    static void write(const char *name, const std::vector<uint8_t> &bytes)
    {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static int32_t parse(const std::string &text)
    {
        return phrase_store_parse("test.txt", reinterpret_cast<const uint8_t *>(text.data()),
                                  static_cast<int32_t>(text.size()));
    }
    static std::string text(int32_t id)
    {
        const char *t = phrase_store_get(id);
        return t ? t : "<none>";
    }
    // Shows a city message carrying this record.
    static void show(const MessagePhraseRecord &r)
    {
        city_message_array[1].type = 130;
        city_message_array[1].phrases = r;
        city_message_current = 1;
    }
    static std::string expand(const char *src, int32_t cap = 1000)
    {
        std::vector<char> out(static_cast<size_t>(cap), 'x');
        const bool whole = text_template_expand(src, out.data(), cap);
        return std::string(whole ? "" : "!") + out.data();
    }
};

TEST_F(MessagePhrases, TheKeysFollowTheirRuleAndAreFoundWithoutRegardToCase)
{
    const struct {
        int32_t id;
        const char *key;
    } keys[] = {
        {0, "PHRASE_egyptian_city_attacked_title_P"},
        {36, "PHRASE_general_request_title_P"},
        {191, "PHRASE_rating_change_title_I"},
        {197, "PHRASE_rating_change_reason_D_A"},
        {264, "PHRASE_gift_title_P"},
        {293, "PHRASE_gift_no_reason_C_A"},
        {297, "PHRASE_bedouin_attacks_you_disembarked_alert"},
        {298, "PHRASE_egyptian_city_attacked_comply_reason_P_B"},
        {299, "PHRASE_egyptian_city_attacked_comply_reason_P_C"},
        {549, "PHRASE_gift_no_reason_C_C"},
        {567, "PHRASE_mausoleum_congratulations"},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_STREQ(message_phrase_key(k.id), k.key);
        EXPECT_EQ(message_phrase_find(k.key, static_cast<int32_t>(std::strlen(k.key))), k.id);
    }
    EXPECT_EQ(message_phrase_find("phrase_GIFT_title_p", 19), 264);
    EXPECT_EQ(message_phrase_find("PHRASE_gift_title", 17), -1) << "a prefix is no key";
    EXPECT_EQ(message_phrase_key(-1), nullptr);
    EXPECT_EQ(message_phrase_key(MESSAGE_PHRASE_COUNT), nullptr);
    // The _A keys in order, each with its _B and _C pair from 298 on.
    EXPECT_EQ(message_phrase_variant_slot(8), 0);
    EXPECT_EQ(message_phrase_variant_slot(0), -1);
    EXPECT_EQ(message_phrase_variant_slot(293), MESSAGE_PHRASE_VARIANT_PAIRS - 1);
}

TEST_F(MessagePhrases, TheFileGivesEachKeyItsLastTextWithCommentsAndContinuedLines)
{
    const std::string file = "; event texts\r\n"
                             "PHRASE_gift_title_P \"A gift; with a semicolon\"\r\n"
                             "phrase_gift_title_c\t\"first\"  ; a comment\n"
                             "PHRASE_gift_title_C \"second\"\n\r"
                             "PHRASE_earthquake_title \"The earth \\  \r\nshakes\"\n"
                             "PHRASE_sandstorm_title \"back\\slash\"";
    ASSERT_EQ(parse(file), PHRASE_LOAD_OK);
    EXPECT_EQ(phrase_store.count, MESSAGE_PHRASE_COUNT);
    EXPECT_EQ(text(264), "A gift; with a semicolon");
    EXPECT_EQ(text(265), "second");
    EXPECT_EQ(text(215), "The earth shakes");
    EXPECT_EQ(text(223), "back\\slash");
    EXPECT_EQ(text(0), "<none>");
    EXPECT_EQ(phrase_store_get(-1), nullptr);
    EXPECT_EQ(phrase_store_get(MESSAGE_PHRASE_COUNT), nullptr);
}

TEST_F(MessagePhrases, DamagedFilesAndUnknownKeysAreRefusedWhole)
{
    struct Case {
        const char *name;
        std::string file;
        int32_t result;
        const char *log;
    };
    const Case cases[] = {
        {"a key without text", "PHRASE_gift_title_P \"ok\"\nPHRASE_gift_title_C oops\n", PHRASE_LOAD_REFUSED,
         "has no quoted text"},
        {"a key at the end", "PHRASE_gift_title_P \"ok\"\nPHRASE_gift_title_C", PHRASE_LOAD_REFUSED,
         "has no quoted text"},
        {"a text not closed", "PHRASE_gift_title_P \"ok\"\nPHRASE_gift_title_C \"runs on",
         PHRASE_LOAD_REFUSED, "is not closed"},
        {"a continuation at the end", "PHRASE_gift_title_P \"runs \\\n", PHRASE_LOAD_REFUSED,
         "is not closed"},
        {"oversized", std::string(PHRASE_FILE_MAX_SIZE + 1, ' '), PHRASE_LOAD_REFUSED, "at most"},
        // Regression: a misspelt key used to cost only its own text; a key that names no phrase stops the
        // whole load.
        {"an unknown key", "PHRASE_gift_title_P \"ok\"\nPHRASE_gift_titel_C \"lost\"\n", PHRASE_LOAD_REFUSED,
         "unknown key PHRASE_gift_titel_C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(parse("PHRASE_gift_title_C \"before\""), PHRASE_LOAD_OK);
        EXPECT_EQ(parse(c.file), c.result);
        EXPECT_NE(log().find(c.log), std::string::npos) << log();
        if (c.result == PHRASE_LOAD_OK) {
            EXPECT_EQ(text(264), "ok");
            EXPECT_EQ(text(265), "<none>");
        } else {
            EXPECT_EQ(phrase_store.count, 0);
            EXPECT_EQ(phrase_store_get(265), nullptr) << "no half-loaded store";
        }
    }
    // No file at all: no texts, one log line, nothing else.
    EXPECT_EQ(phrase_store_load_eventmsg(), PHRASE_LOAD_MISSING);
    EXPECT_EQ(phrase_store.count, 0);
    put(EVENT_PHRASE_FILE, "PHRASE_gift_title_P \"from the file\"");
    EXPECT_EQ(phrase_store_load_eventmsg(), PHRASE_LOAD_OK);
    EXPECT_EQ(text(264), "from the file");
}

TEST_F(MessagePhrases, VariablesTakeTheirValuesFromTheShownMessage)
{
    std::strncpy(settings_record.player_name, "Nefer", sizeof settings_record.player_name);
    g_city_records[CITY_PLAYER].rank = 2;
    MessagePhraseRecord r{};
    r.amount = 5;
    r.item = RESOURCE_POTTERY;
    r.time = 7;
    r.months_left = 11;
    r.granted = 3;
    r.reason_phrase = -1;
    show(r);
    const std::string greeting = text_get(32, 13);
    struct Case {
        const char *src;
        std::string out; // "!" first: the expansion reports failure
    };
    const Case cases[] = {
        {"[amount] loads", "500 loads"},
        {"[AMOUNT]", "500"},
        {"[amo]", "500"},
        {"[amount_granted]", "300"},
        {"[time_allotted]/[travel_time]/[time_until_attack]", "7/7/11"},
        {"[player_name]!", "Nefer!"},
        {"[]", greeting},
        {"[greeting]", greeting},
        {"[reason_phrase]", ""},
        {"no variables", "no variables"},
        {"[unknown] after", "!"},
        {"[amount", "!"},
        {"[amount_granted_more]", "!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.src);
        EXPECT_EQ(expand(c.src), c.out);
    }
    // Money and the goods counted in units (10, 24, 25, 26, 28, 30) are printed as they are, the goods
    // beside them in loads of 100.
    struct Amount {
        int16_t item;
        const char *out;
    };
    const Amount amounts[] = {
        {int16_t(EVENT_ITEM_MONEY), "5 3"},
        {9, "500 300"},
        {10, "5 3"},
        {11, "500 300"},
        {23, "500 300"},
        {24, "5 3"},
        {25, "5 3"},
        {26, "5 3"},
        {27, "500 300"},
        {28, "5 3"},
        {29, "500 300"},
        {30, "5 3"},
    };
    for (const Amount &a : amounts) {
        SCOPED_TRACE(a.item);
        r.item = a.item;
        show(r);
        EXPECT_EQ(expand("[amount] [amount_granted]"), a.out);
        EXPECT_EQ(expand("[item]"), text_get(23, a.item + 49));
    }
    // The god's name; values 5 and above name entry 0.
    for (const uint8_t god : {0, 1, 4, 5, 200}) {
        SCOPED_TRACE(int{god});
        r.god = god;
        show(r);
        EXPECT_EQ(expand("[god]"), text_get(157, god >= 5 ? 0 : god));
    }
    // The monument variables read the information window's snapshot; none: nothing inserted.
    EXPECT_EQ(expand("<[percent_complete]>"), "<>");
    monument_text_snapshot.valid = 1;
    monument_text_snapshot.percent_complete = 140;
    monument_text_snapshot.material_main = "stone";
    monument_text_snapshot.main_is_blocks = 1;
    monument_text_snapshot.course_needed_main = 3;
    monument_text_snapshot.material_secondary = "brick";
    monument_text_snapshot.remaining_secondary = 5;
    monument_text_snapshot.units_not_blocks = 1;
    monument_text_snapshot.total_main = 1250;
    EXPECT_EQ(expand("[percent_complete] [quantity_needed_current_course_main]"), "100% 1200 stone");
    EXPECT_EQ(expand("[quantity_needed_remainder_secondary] [quantity_total_main]"), "20 brick 12 stone");
}

// The monument figures' load word: text 54 for exactly one load, 55 for any other number; the remaining
// units of the sun temple and the mausoleum count 400 a load.
TEST_F(MessagePhrases, TheLoadWordIsSingularForExactlyOneLoad)
{
    monument_text_snapshot.valid = 1;
    monument_text_snapshot.material_main = "stone";
    for (const int32_t n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        monument_text_snapshot.course_needed_main = n;
        EXPECT_EQ(expand("[number_loads_current_course_main]"),
                  std::to_string(n) + " " + text_get(8, n == 1 ? 54 : 55));
    }
    monument_text_snapshot.units_not_blocks = 1;
    monument_text_snapshot.remaining_main = 1200;
    EXPECT_EQ(expand("[number_loads_remainder_main]"), std::string("3 ") + text_get(8, 55));
    monument_text_snapshot.remaining_main = 799;
    EXPECT_EQ(expand("[number_loads_remainder_main]"), std::string("1 ") + text_get(8, 54));
}

// A trade city's name in the style the settings choose: text group 21 with the option set, else 195.
TEST_F(MessagePhrases, TheCityNameFollowsTheNameStyle)
{
    trade_cities[4].in_use = 1;
    trade_cities[4].subkind = 6;
    MessagePhraseRecord r{};
    r.trade_city = 4;
    r.reason_phrase = -1;
    show(r);
    for (const uint8_t style : {0, 1}) {
        settings_record.city_name_style = style;
        EXPECT_EQ(expand("[city_name]"), text_get(style ? 21 : 195, 6)) << int{style};
    }
}

// A follow-up event's record: its reason (0 included) replaces the caller's, and the linked fields speak
// of the parent: its route's city when it names one, else the event's own, and its amount, item and god.
TEST_F(MessagePhrases, AFollowUpsRecordLinksToItsParent)
{
    trade_cities[1].in_use = 1;
    trade_cities[1].route_id = 1;
    trade_cities[2].in_use = 1;
    trade_cities[2].route_id = 3;
    struct Case {
        const char *name;
        bool parent;
        uint8_t parent_route;
        int16_t reason;
        int16_t linked_city, reason_out, linked_amount, linked_item;
        uint8_t linked_god;
    };
    const Case cases[] = {
        {"no parent", false, 3, 7, 1, 12, 5, 1, 2},
        {"a parent on route 3", true, 3, 7, 2, 7, 40, 9, 4},
        {"a parent naming no route", true, 0, 7, 1, 7, 40, 9, 4},
        {"a parent, reason 0", true, 3, 0, 2, 0, 40, 9, 4},
        {"a parent, no reason", true, 3, -1, 2, 12, 40, 9, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        trade_cities[1].in_use = 1;
        trade_cities[1].route_id = 1;
        trade_cities[2].in_use = 1;
        trade_cities[2].route_id = 3;
        ScenarioEvent &parent = add(EVENT_REQUEST);
        ScenarioEvent &e = add(EVENT_REQUEST);
        e.extra = 2;
        e.parent = c.parent ? parent.id : -1;
        e.parent_route = c.parent_route;
        e.parent_amount = 40;
        e.parent_item = 9;
        e.parent_extra = 4;
        e.reason_phrase = c.reason;
        MessagePhraseRecord r{};
        r.reason_phrase = 12; // the caller's
        scenario_event_message_fields(e, r);
        EXPECT_EQ(r.trade_city, 1);
        EXPECT_EQ(r.linked_trade_city, c.linked_city);
        EXPECT_EQ(r.reason_phrase, c.reason_out);
        EXPECT_EQ(r.linked_amount, c.linked_amount);
        EXPECT_EQ(r.linked_item, c.linked_item);
        EXPECT_EQ(r.linked_god, c.linked_god);
        EXPECT_EQ(r.amount, 5);
        EXPECT_EQ(r.god, 2);
    }
}

TEST_F(MessagePhrases, ExpansionStaysInsideItsBufferAndAReasonInsideAReasonStops)
{
    MessagePhraseRecord r{};
    r.amount = 5;
    r.item = RESOURCE_POTTERY;
    r.linked_amount = 9;
    r.linked_item = EVENT_ITEM_MONEY;
    r.reason_phrase = 50;
    show(r);
    // Output cut at the buffer: failure, and the text ends inside it.
    struct Case {
        const char *src;
        int32_t cap;
        std::string out;
    };
    const Case cases[] = {
        {"abcdef", 7, "abcdef"},    {"abcdefg", 7, "!abcdef"}, {"ab[amount]", 5, "!ab50"},
        {"ab[amount]", 6, "ab500"}, {"[amount]", 1, "!"},      {"x", 1, "!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.src << " in " << c.cap);
        EXPECT_EQ(expand(c.src, c.cap), c.out);
    }
    char never = 'x';
    EXPECT_FALSE(text_template_expand("a", &never, 0));
    EXPECT_EQ(never, 'x');
    message_phrase_expand(50, &never, 0);
    EXPECT_EQ(never, 'x');

    // The reason phrase reads the parent's values; one that names a reason again stops at the depth limit
    // instead of running away.
    ASSERT_EQ(parse("PHRASE_general_request_refuse_reason_P_A \"paid [amount]; [reason_phrase]\"\n"
                    "PHRASE_general_request_overdue_P \"Owed [amount]: [reason_phrase].\""),
              PHRASE_LOAD_OK);
    char out[1000];
    message_phrase_expand(42, out, sizeof out);
    EXPECT_STREQ(out, "Owed 500: paid 9; .");
    // Inside the reason the god is the parent's too.
    r.god = 1;
    r.linked_god = 3;
    show(r);
    ASSERT_EQ(parse("PHRASE_general_request_refuse_reason_P_A \"[god]\"\n"
                    "PHRASE_general_request_overdue_P \"[god]: [reason_phrase]\""),
              PHRASE_LOAD_OK);
    message_phrase_expand(42, out, sizeof out);
    EXPECT_EQ(std::string(out), std::string(text_get(157, 1)) + ": " + text_get(157, 3));
    // A long reason is cut at its own buffer, the message's text stays whole.
    std::string phrases = "PHRASE_general_request_refuse_reason_P_A \"";
    phrases.append(400, 'r');
    phrases += "\"\nPHRASE_general_request_overdue_P \"<[reason_phrase]>\"";
    ASSERT_EQ(parse(phrases), PHRASE_LOAD_OK);
    message_phrase_expand(42, out, sizeof out);
    std::string cut = "<";
    cut.append(PHRASE_REASON_BUFFER - 1, 'r');
    cut += '>';
    EXPECT_EQ(std::string(out), cut);
    // An id without text, or outside the store, expands to nothing.
    for (int32_t id : {43, -1, MESSAGE_PHRASE_COUNT, 32767}) {
        std::strcpy(out, "stale");
        message_phrase_expand(id, out, sizeof out);
        EXPECT_STREQ(out, "") << id;
    }
}

} // namespace
