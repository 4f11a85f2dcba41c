// The phrase store: its keys, the reader of the phrase file with damaged files refused, the template
// expander's variables, its bounds, and the reason phrase expanded inside a message.
#include "gfx/text_lookup.h"
#include "records/resource_types.h"
#include "scenario/message_phrases.h"
#include "tests/scenario/event_fixture.h"

#include <cstring>

namespace
{

class MessagePhrases : public EventTest
{
  public:
    void TearDown() override
    {
        phrase_store_destroy();
        monument_text_snapshot = MonumentTextSnapshot{};
        EventTest::TearDown();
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
    // Money and the goods counted in units are printed as they are.
    for (int16_t item : {int16_t(EVENT_ITEM_MONEY), int16_t(10), int16_t(24), int16_t(30)}) {
        SCOPED_TRACE(item);
        r.item = item;
        show(r);
        EXPECT_EQ(expand("[amount] [amount_granted]"), "5 3");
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
