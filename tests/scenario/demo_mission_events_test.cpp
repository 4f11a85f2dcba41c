// The demo mission's scripted event list run month by month on the demo data, as a player would answer
// it: the king's money request is met, the neighbour's pottery request is ignored, the gift is accepted;
// the earthquake shakes. Each firing comes at its date with its expanded message.
#include "core/random.h"
#include "core/text_files.h"
#include "records/city_message_record.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/event_effects.h"
#include "scenario/gifts.h"
#include "scenario/map_file.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/requests.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "sim/city_message.h"
#include "sim/game_clock.h"
#include "tests/support/demo_tree_test.h"
#include "tools/demo_events.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{

class DemoMissionEvents : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        ASSERT_EQ(text_files_load("Mervask_Text.eng", "Mervask_MM.eng"), 1);
        ASSERT_EQ(phrase_store_load_eventmsg(), PHRASE_LOAD_OK);
        ASSERT_EQ(reason_table_load(), 1);
        std::string path = "maps\\";
        path += DEMO_EVENT_MAP_NAME;
        path += ".map";
        ASSERT_EQ(map_file_load(path.c_str(), 1), MAP_FILE_LOADED);
    }
    void TearDown() override
    {
        phrase_store_destroy();
        scenario_event_list_reset();
        city_message_clear_all();
        DemoTreeTest::TearDown();
    }
};

// One posted message: the month of the mission (0 = the first January) and its texts.
struct Line {
    int32_t month;
    int32_t type;
    int32_t title_phrase;
    int32_t body_phrase;
    std::string title;
    std::string body;
};

std::string expand(int32_t phrase)
{
    char out[1000];
    message_phrase_expand(phrase, out, sizeof out);
    return out;
}

TEST_F(DemoMissionEvents, ASeededRunFiresEachEventAtItsDateWithItsMessage)
{
    ASSERT_EQ(scenario_event_list.count, DEMO_EVENT_COUNT);
    // Money for the request; the seed fixes when the sent money is acknowledged.
    random_seed();
    trade_city_table_build();
    std::snprintf(settings_record.player_name, sizeof settings_record.player_name, "Nefer");
    city_message_clear_all();
    CityRecord &city = city_current();
    city.treasury = 2000;
    city.kingdom_rating = 50;
    game_year = scenario_record.start_year;
    game_month = 0;

    std::vector<Line> lines;
    int32_t seen = 0;
    int32_t money_sent_month = -1;
    int32_t acknowledged_after = -1;
    for (int32_t month = 0; month < 32; month++) {
        // The player meets the king's request in the month after it came.
        const ScenarioEvent &money = scenario_event_list.events[DEMO_EVENT_MONEY_REQUEST];
        if (money_sent_month < 0 && scenario_request_is_open(money)) {
            int32_t id = -1;
            ASSERT_GT(scenario_requests_nth_open(0, &id), 0) << "the treasury holds the 500 deben";
            ASSERT_EQ(id, DEMO_EVENT_MONEY_REQUEST);
            scenario_request_fulfil(id);
            money_sent_month = month;
            acknowledged_after = money.countdown;
        }
        scenario_events_month_update();
        for (int32_t tick = 0; tick < 60; tick++)
            scenario_events_map_event_tick();
        for (; seen < MAX_CITY_MESSAGES; seen++) {
            const CityMessage &m = city_message_array[seen];
            if (m.type == 0)
                break;
            city_message_current = seen;
            lines.push_back({month, m.type, m.phrases.title_phrase, m.phrases.body_phrase,
                             expand(m.phrases.title_phrase), expand(m.phrases.body_phrase)});
            // The gift is accepted from its message.
            if (m.type == MESSAGE_GIFT && m.phrases.answer != 0)
                gift_message_accept();
        }
        if (++game_month == 12) {
            game_month = 0;
            game_year++;
        }
    }

    // The transcript, written where MERVASK_EVENT_TRANSCRIPT names and shown when a check fails.
    std::string transcript;
    for (const Line &l : lines) {
        char head[64];
        std::snprintf(head, sizeof head, "year %d month %2d type %3d: ", l.month / 12 + 1, l.month % 12 + 1,
                      l.type);
        transcript += head + l.title + " | " + l.body + "\n";
    }
    if (const char *out = std::getenv("MERVASK_EVENT_TRANSCRIPT"))
        std::ofstream(out) << transcript;

    // Month, message type, title and body phrase of every message, in the order posted. The money is
    // acknowledged 1 to 4 months after it was sent (the seed decides); the kingdom's rise follows at once
    // and its thanks two months later.
    ASSERT_EQ(money_sent_month, 3);
    ASSERT_GE(acknowledged_after, 1);
    ASSERT_LE(acknowledged_after, 4);
    // The month it was sent counts down too.
    const int32_t rise = money_sent_month + acknowledged_after - 1;
    struct Expected {
        int32_t month;
        int32_t type;
        int32_t title;
        int32_t body;
    };
    std::vector<Expected> expected = {
        {2, MESSAGE_REQUEST, 36, 38},               // the king asks for 500 deben
        {4, MESSAGE_REQUEST, 37, 39},               // the neighbour asks for pottery
        {rise, MESSAGE_KINGDOM_NEWS, 191, 192},     // the money arrived: the kingdom is pleased
        {6, MESSAGE_REQUEST, 37, 43},               // the pottery is overdue
        {6, MESSAGE_GIFT, 265, 269},                // the neighbour's gift of money
        {6, MESSAGE_GIFT, 265, 281},                // accepted
        {rise + 2, MESSAGE_KINGDOM_NEWS, 158, 159}, // thanks for the money
        {8, MESSAGE_KINGDOM_NEWS, 158, 159},        // thanks for the gift
        {8, MESSAGE_EARTHQUAKE, 215, 216},          // the earth shakes
        {6 + REQUEST_OVERDUE_MONTHS + 1, MESSAGE_KINGDOM_NEWS, 195, 196}, // the pottery never came
    };
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected &a, const Expected &b) { return a.month < b.month; });
    ASSERT_EQ(lines.size(), expected.size()) << transcript;
    for (size_t i = 0; i < lines.size(); i++) {
        SCOPED_TRACE(testing::Message()
                     << "message " << i << ": " << lines[i].title << " | " << lines[i].body);
        EXPECT_EQ(lines[i].month, expected[i].month);
        EXPECT_EQ(lines[i].type, expected[i].type);
        EXPECT_EQ(lines[i].title_phrase, expected[i].title);
        EXPECT_EQ(lines[i].body_phrase, expected[i].body);
        EXPECT_EQ(lines[i].body.find('['), std::string::npos) << "every variable expanded";
        EXPECT_FALSE(lines[i].body.empty());
    }
    // The texts name the king, the neighbour and the amounts; the reasons speak of the parent's outcome.
    EXPECT_NE(lines[0].body.find("King Khufu asks the city for 500 deben"), std::string::npos);
    EXPECT_NE(lines[1].title.find("Sais"), std::string::npos);
    EXPECT_NE(lines[1].body.find("400"), std::string::npos);
    EXPECT_NE(transcript.find("You sent 500 deben to King Khufu in good time."), std::string::npos);
    EXPECT_NE(transcript.find("waited two years for 400 pottery that never came"), std::string::npos);
    EXPECT_EQ(scenario_event_list.events[DEMO_EVENT_GIFT].state, GIFT_FINISHED);
    EXPECT_EQ(city.treasury, 2000 - 500 + 1500);
    EXPECT_EQ(city.kingdom_rating, 50 + 5 - 3 - 4);
}

// Event records as a damaged map or save could bring them: every byte of the list noise. Months pass and
// every message is expanded; each index a record holds is checked before use, so nothing is read or
// written outside its table (the sanitizer run watches), and the list never grows past its size.
TEST_F(DemoMissionEvents, EventRecordsOfNoiseRunForYearsWithoutHarm)
{
    std::mt19937 noise(20261215);
    for (int32_t round = 0; round < 4; round++) {
        SCOPED_TRACE(round);
        auto *bytes = reinterpret_cast<uint8_t *>(scenario_event_list.events);
        for (size_t i = 0; i < sizeof scenario_event_list.events; i++)
            bytes[i] = static_cast<uint8_t>(noise());
        scenario_event_list.count = round == 0 ? 5000 : static_cast<int32_t>(noise() % 200) - 20;
        city_message_clear_all();
        game_year = scenario_record.start_year;
        game_month = 0;
        for (int32_t month = 0; month < 24; month++) {
            scenario_events_month_update();
            for (int32_t tick = 0; tick < 10; tick++)
                scenario_events_map_event_tick();
            for (int32_t m = 0; m < MAX_CITY_MESSAGES && city_message_array[m].type; m++) {
                city_message_current = m;
                char out[1000];
                message_phrase_expand(city_message_array[m].phrases.body_phrase, out, sizeof out);
                message_phrase_expand(city_message_array[m].phrases.title_phrase, out, sizeof out);
                if (city_message_array[m].type == MESSAGE_GIFT)
                    gift_message_accept();
            }
            scenario_request_fulfil(static_cast<int32_t>(noise() % 160) - 10);
            if (++game_month == 12) {
                game_month = 0;
                game_year++;
            }
        }
        EXPECT_LE(scenario_event_count(), SCENARIO_EVENT_MAX_COUNT);
    }
}

} // namespace
