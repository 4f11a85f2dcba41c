// Walker speech: phrase rules by type, the mood model and its weights, the next-phrase button, voice
// groups and the voice table, and the voices played on the speech channel.
#include "app/screen_dispatch.h"
#include "audio/speech.h"
#include "buildinginfo/building_info.h"
#include "core/random.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/scenario_record.h"
#include "tests/audio/audio_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace
{

// The information window lists one figure, selected.
void building_info_select_only(int32_t id)
{
    building_info = {};
    building_info.figure_ids[0] = id;
    building_info.figure_count = 1;
}

} // namespace

class SpeechTest : public AudioTest
{
  protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        ASSERT_TRUE(sound_startup());
        calm_city();
        random_state.random_a_7 = 0;
        std::memset(speech_relevance, 0, sizeof speech_relevance);
    }
    void TearDown() override
    {
        figure_array[1] = Figure{};
        city_current() = CityRecord{};
        building_get(7) = Building{};
        AudioTest::TearDown();
    }
    // Health 50, food for 3 months, no shortage, gods above 30, kingdom 50, 3 % unemployed, entertainment 40.
    static void calm_city()
    {
        CityRecord &c = city_current();
        c = CityRecord{};
        c.city_health = 50;
        c.food_months = 3;
        c.labor[0].needed = 100;
        c.labor[0].allocated = 100;
        for (int8_t &m : c.god_moods)
            m = 50;
        c.kingdom_rating = 50;
        c.population = 1000;
        c.workers_unemployed = 30;
        c.avg_entertainment = 40;
    }
    Figure &walker(uint8_t type, uint8_t action = 1)
    {
        Figure &f = figure_array[1];
        f = Figure{};
        f.state = FIGURE_STATE_ALIVE;
        f.type = type;
        f.action_state = action;
        return f;
    }
};

TEST_F(SpeechTest, CountersCycleThroughTheirPhrases)
{
    Figure &immigrant = walker(1);
    std::vector<int32_t> said;
    for (int i = 0; i < 4; i++) {
        figure_phrase_select(1);
        said.push_back(immigrant.phrase_number);
    }
    EXPECT_EQ(said, (std::vector<int32_t>{1, 2, 0, 1}));

    Figure &caravan = walker(19, 1);
    said.clear();
    for (int i = 0; i < 4; i++) {
        figure_phrase_select(1);
        said.push_back(caravan.phrase_number);
        EXPECT_EQ(caravan.phrase_advisor, 6);
    }
    EXPECT_EQ(said, (std::vector<int32_t>{2, 3, 2, 3}));

    Figure &fireman = walker(10, 13);
    std::set<int32_t> heard;
    for (int i = 0; i < 13; i++) {
        figure_phrase_select(1);
        heard.insert(fireman.phrase_number);
    }
    EXPECT_EQ(heard.size(), 13u);
    EXPECT_EQ(*heard.rbegin(), 12);
}

TEST_F(SpeechTest, ServiceWalkersSpeakOfTheirConcernOrTakeTheMood)
{
    struct Case {
        const char *name;
        uint8_t type;
        int32_t health;
        int32_t phrase;
        int32_t advisor;
    };
    const Case cases[] = {
        {"physician in a sick city", 32, 35, 10, 8},
        {"physician in a calm city", 32, 45, MOOD_PHRASE_ALL_CLEAR, 13},
        {"embalmer above 30: the mood, where health weighs", 34, 35, 0, 8},
        {"apothecary", 33, 45, 1, 8},
        {"engineer", 8, 45, 10, 0},
        {"taxman before any tax pass", 7, 45, MOOD_PHRASE_ALL_CLEAR, 13},
        {"type without speech", 35, 45, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        city_current().city_health = c.health;
        Figure &f = walker(c.type);
        figure_phrase_select(1);
        EXPECT_EQ(f.phrase_number, c.phrase);
        EXPECT_EQ(f.phrase_advisor, c.advisor);
        EXPECT_EQ(speech_category, c.phrase);
    }
    // The taxman with counts: fewer than half taxed.
    CityRecord &city = city_current();
    city.taxed_lower = 10;
    city.untaxed_lower = 30;
    Figure &taxman = walker(7);
    figure_phrase_select(1);
    EXPECT_EQ(taxman.phrase_number, 10);
    EXPECT_EQ(taxman.phrase_advisor, 12);
}

// Each concern weighs by its thresholds, one value on each side of each of them; every other concern stays
// that of the calm city. Without a labour shortage its concern gives way to unemployment's (weight 0).
TEST_F(SpeechTest, EachConcernWeighsByItsThresholds)
{
    struct Case {
        int32_t concern;
        int32_t value;
        int32_t weight;
    };
    // clang-format off
    const Case cases[] = {
        {0, 19, 8}, {0, 20, 6}, {0, 29, 6}, {0, 30, 4}, {0, 39, 4}, {0, 40, 1},      // health
        {1, 0, 6},  {1, 1, 4},  {1, 2, 1},                                           // months of food
        {3, 79, 8}, {3, 80, 6}, {3, 89, 6}, {3, 90, 4}, {3, 94, 4}, {3, 95, 0},      // workers of 100 needed
        {4, 20, 6}, {4, 21, 4}, {4, 30, 4}, {4, 31, 1},                              // the lowest god
        {5, 0, 8},  {5, 1, 6},  {5, 19, 6}, {5, 20, 4}, {5, 39, 4}, {5, 40, 1},      // kingdom
        {6, 180, 8}, {6, 170, 6}, {6, 110, 6}, {6, 100, 4}, {6, 60, 4}, {6, 50, 1},  // unemployed of 1000
        {7, 0, 6},  {7, 1, 4},  {7, 19, 4}, {7, 20, 1},                              // entertainment
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "concern " << c.concern << " at " << c.value);
        calm_city();
        CityRecord &city = city_current();
        switch (c.concern) {
        case 0:
            city.city_health = c.value;
            break;
        case 1:
            city.food_months = c.value;
            break;
        case 3:
            city.labor[0].allocated = c.value;
            break;
        case 4:
            city.god_moods[3] = static_cast<int8_t>(c.value);
            break;
        case 5:
            city.kingdom_rating = c.value;
            break;
        case 6:
            city.workers_unemployed = c.value;
            break;
        default:
            city.avg_entertainment = c.value;
            break;
        }
        uint8_t rel[SPEECH_CONCERNS];
        int32_t all_clear = 1;
        speech_relevance_compute(rel, &all_clear);
        EXPECT_EQ(rel[c.concern], c.weight);
        EXPECT_EQ(all_clear, c.weight >= 4 ? 0 : 1);
    }
}

// The walkers that speak of a concern of their own do so from their threshold on; short of it they take the
// mood (all clear in the calm city), or, for the sentry, say nothing.
TEST_F(SpeechTest, AWalkersOwnConcernStartsAtItsThreshold)
{
    struct Case {
        const char *name;
        uint8_t type;
        void (*city)(CityRecord &);
        int32_t phrase;
        int32_t advisor;
    };
    constexpr int32_t CLEAR = MOOD_PHRASE_ALL_CLEAR;
    const Case cases[] = {
        {"physician, health 39", 32, [](CityRecord &c) { c.city_health = 39; }, 10, 8},
        {"physician, health 40", 32, [](CityRecord &c) { c.city_health = 40; }, CLEAR, 13},
        {"embalmer, health 29", 34, [](CityRecord &c) { c.city_health = 29; }, 10, 8},
        {"embalmer, health 30", 34, [](CityRecord &c) { c.city_health = 30; }, 0, 8},
        {"labour seeker, 6 % unemployed", 5, [](CityRecord &c) { c.unemployment_percent = 6; }, 10, 0},
        {"labour seeker, 5 % unemployed, 6 short", 5,
         [](CityRecord &c) {
             c.unemployment_percent = 5;
             c.labor_shortfall = 6;
         },
         11, 0},
        {"labour seeker, 5 short", 5, [](CityRecord &c) { c.labor_shortfall = 5; }, CLEAR, 13},
        {"sentry, 10 enemies", 42, [](CityRecord &c) { c.enemy_soldiers = 10; }, 2, 2},
        {"sentry, 11 enemies", 42, [](CityRecord &c) { c.enemy_soldiers = 11; }, 3, 2},
        {"sentry, 30 enemies", 42, [](CityRecord &c) { c.enemy_soldiers = 30; }, 3, 2},
        {"sentry, 31 enemies", 42, [](CityRecord &c) { c.enemy_soldiers = 31; }, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calm_city();
        c.city(city_current());
        Figure &f = walker(c.type);
        figure_phrase_select(1);
        EXPECT_EQ(f.phrase_number, c.phrase);
        EXPECT_EQ(f.phrase_advisor, c.advisor);
    }
    // A priest of Ra speaks of a kingdom rating below 20, one of Ptah of more than 10 workers short; short of
    // that they take the mood (a rating of 20 weighs, and the draw lands on a concern of no weight).
    struct Priest {
        int16_t temple;
        void (*city)(CityRecord &);
        int32_t phrase;
    };
    const Priest priests[] = {
        {61, [](CityRecord &c) { c.kingdom_rating = 19; }, 11},
        {61, [](CityRecord &c) { c.kingdom_rating = 20; }, MOOD_PHRASE_NO_CONCERN},
        {62, [](CityRecord &c) { c.labor_shortfall = 11; }, 11},
        {62, [](CityRecord &c) { c.labor_shortfall = 10; }, CLEAR},
    };
    for (const Priest &p : priests) {
        SCOPED_TRACE(p.temple);
        calm_city();
        p.city(city_current());
        building_get(7).type = p.temple;
        building_get(7).state = 1;
        Figure &f = walker(27);
        f.home_building = 7;
        figure_phrase_select(1);
        EXPECT_EQ(f.phrase_number, p.phrase);
    }
}

// The phrase each walker says for what it does: by action, by the level its walk met, by the length of its
// trip, by the city's state; one case each side of each rule's edge.
TEST_F(SpeechTest, EachWalkerSaysThePhraseOfWhatItDoes)
{
    struct Case {
        const char *name;
        uint8_t type, action;
        uint8_t level;
        int16_t trip;
        void (*city)(CityRecord &);
        int32_t phrase, advisor;
    };
    const auto calm = [](CityRecord &) {};
    constexpr int32_t CLEAR = MOOD_PHRASE_ALL_CLEAR;
    const Case cases[] = {
        {"emigrant, sentiment band 1", 2, 1, 0, 0, [](CityRecord &c) { c.sentiment = 0; }, 1, 1},
        {"emigrant, band 2", 2, 1, 0, 0, [](CityRecord &c) { c.sentiment = 20; }, 0, 1},
        {"emigrant, band 3", 2, 1, 0, 0, [](CityRecord &c) { c.sentiment = 40; }, 2, 12},
        {"emigrant, band 4", 2, 1, 0, 0, [](CityRecord &c) { c.sentiment = 60; }, 3, 1},
        {"cart held, no room anywhere", 4, 8, 2, 0, calm, 0, 1},
        {"cart held, waiting", 4, 8, 1, 0, calm, 1, 0},
        {"cart going 25 tiles", 4, 11, 0, 25, calm, 2, 0},
        {"cart going 24 tiles", 4, 11, 0, 24, calm, -1, 0},
        {"cart in action 12 going far", 4, 12, 0, 30, calm, -1, 0},
        {"taxman, half taxed, level 7", 7, 1, 7, 0,
         [](CityRecord &c) { c.taxed_lower = c.untaxed_lower = 10; }, 11, 12},
        {"taxman, half taxed, level 6", 7, 1, 6, 0,
         [](CityRecord &c) { c.taxed_lower = c.untaxed_lower = 10; }, 12, 12},
        {"taxman, half taxed, level 0", 7, 1, 0, 0,
         [](CityRecord &c) { c.taxed_lower = c.untaxed_lower = 10; }, CLEAR, 13},
        {"fishing boat, action 8", 25, 8, 0, 0, calm, 2, 0},
        {"fishing boat, action 10", 25, 10, 0, 0, calm, 0, 0},
        {"fishing boat, action 11", 25, 11, 0, 0, calm, 1, 0},
        {"fishing boat, action 13", 25, 13, 0, 0, calm, 1, 0},
        {"fishing boat, action 14", 25, 14, 0, 0, calm, -1, 0},
        {"laborer hauling, action 23", 85, 23, 0, 0, calm, 12, 14},
        {"laborer, action 24", 85, 24, 0, 0, calm, -1, 0},
        {"laborer, action 14", 85, 14, 0, 0, calm, -1, 0},
        {"laborer, action 30", 85, 30, 0, 0, calm, 12, 14},
        {"policeman, level 100", 88, 1, 100, 0, calm, 11, 13},
        {"policeman, level 99", 88, 1, 99, 0, calm, 10, 0},
        {"magistrate, level 100", 89, 1, 100, 0, calm, 13, 13},
        {"magistrate, level 99", 89, 1, 99, 0, calm, 12, 0},
        {"warship in action 12 with enemy ships only", 78, 12, 0, 0, [](CityRecord &c) { c.enemy_ships = 1; },
         4, 3},
        {"warship sailing with enemy ships", 78, 9, 0, 0, [](CityRecord &c) { c.enemy_ships = 1; }, 2, 3},
        {"carpenter going to work", 79, 9, 0, 0, calm, 0, 14},
        {"carpenter in action 10", 79, 10, 0, 0, calm, 1, 14},
        {"brick layer in action 10", 80, 10, 0, 0, calm, 0, 14},
        {"brick layer in action 9", 80, 9, 0, 0, calm, 1, 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calm_city();
        c.city(city_current());
        Figure &f = walker(c.type, c.action);
        f.delivery_blocked = c.level;
        f.source_x = 10;
        f.destination_x = static_cast<int16_t>(10 + c.trip);
        figure_phrase_select(1);
        EXPECT_EQ(f.phrase_number, c.phrase);
        EXPECT_EQ(f.phrase_advisor, c.advisor);
    }
    // A policeman fighting a thief or a rioter speaks of crime.
    for (const uint8_t foe : {uint8_t{22}, uint8_t{23}}) {
        SCOPED_TRACE(int{foe});
        calm_city();
        figure_array[2] = Figure{};
        figure_array[2].state = FIGURE_STATE_ALIVE;
        figure_array[2].type = foe;
        Figure &f = walker(88, 5);
        f.current_opponent = 2;
        figure_phrase_select(1);
        EXPECT_EQ(f.phrase_number, 13);
        EXPECT_EQ(f.phrase_advisor, 13);
    }
    figure_array[2] = Figure{};
}

TEST_F(SpeechTest, TheMoodDrawsAConcernInProportionToItsWeight)
{
    CityRecord &city = city_current();
    city.city_health = 15;
    city.labor[0].needed = 0;
    uint8_t rel[SPEECH_CONCERNS];
    int32_t all_clear = 1;
    EXPECT_EQ(speech_relevance_compute(rel, &all_clear), 14);
    EXPECT_EQ(std::vector<int32_t>(rel, rel + 8), (std::vector<int32_t>{8, 1, 1, 0, 1, 1, 1, 1}));
    EXPECT_EQ(all_clear, 0);
    struct Draw {
        int32_t random7;
        int32_t phrase;
        int32_t advisor;
    };
    // Terms 57, 7, 7, 0, 7, 7, 7, 7: total 99; the draw is the random value AND 99.
    for (const Draw &d :
         {Draw{0, 0, 8}, Draw{57, 0, 8}, Draw{64, 8, 13}, Draw{99, 8, 13}, Draw{127, 8, 13}}) {
        SCOPED_TRACE(d.random7);
        random_state.random_a_7 = d.random7;
        Figure &f = walker(15);
        figure_phrase_select(1);
        EXPECT_EQ(f.phrase_number, d.phrase);
        EXPECT_EQ(f.phrase_advisor, d.advisor);
    }
    // Health and food weigh 4 each: terms 30, 30, 7, 0, 7, 7, 7, 7, total 95; a draw of 30 still falls on
    // health, 31 on food.
    city.city_health = 35;
    city.food_months = 1;
    city.labor[0].needed = 100;
    for (const Draw &d : {Draw{30, 0, 8}, Draw{31, 1, 13}}) {
        SCOPED_TRACE(d.random7);
        random_state.random_a_7 = d.random7;
        Figure &f = walker(15);
        figure_phrase_select(1);
        EXPECT_EQ(f.phrase_number, d.phrase);
        EXPECT_EQ(f.phrase_advisor, d.advisor);
    }
    random_state.random_a_7 = 0;
}

TEST_F(SpeechTest, TheNextPhraseButtonWalksTheGraveConcernsOnce)
{
    building_info_select_only(1);
    Figure &f = walker(15);
    figure_phrase_select(1);
    ASSERT_EQ(f.phrase_number, MOOD_PHRASE_ALL_CLEAR);
    screen_redraw_request = 0;
    figure_next_phrase();
    EXPECT_EQ(f.phrase_number, MOOD_PHRASE_ALL_CLEAR) << "all clear: only a redraw";
    EXPECT_EQ(screen_redraw_request, 1);

    CityRecord &city = city_current();
    city.city_health = 25;   // 6
    city.food_months = 0;    // 6
    city.kingdom_rating = 0; // 8
    random_state.random_a_7 = 0;
    figure_phrase_select(1);
    ASSERT_EQ(f.phrase_number, 0) << "health drawn first";
    std::vector<int32_t> said;
    for (int i = 0; i < 4; i++) {
        figure_next_phrase();
        said.push_back(f.phrase_number);
    }
    EXPECT_EQ(said, (std::vector<int32_t>{5, 1, 1, 1})) << "kingdom, then food, then nothing graver";
    EXPECT_EQ(f.phrase_advisor, 13);
}

// Each concern points to its own advisor; the next-phrase button gives the walker that advisor.
TEST_F(SpeechTest, EachConcernPointsToItsAdvisor)
{
    building_info_select_only(1);
    Figure &f = walker(15);
    // health, food, military, labour, gods, kingdom, unemployment, entertainment
    const int32_t advisors[SPEECH_CONCERNS] = {8, 13, 2, 1, 11, 5, 1, 10};
    for (int32_t c = 0; c < SPEECH_CONCERNS; c++) {
        SCOPED_TRACE(c);
        std::fill(speech_relevance, speech_relevance + SPEECH_CONCERNS, 1);
        speech_relevance[c] = 4;
        f.phrase_number = MOOD_PHRASE_NO_CONCERN;
        figure_next_phrase();
        EXPECT_EQ(f.phrase_number, c);
        EXPECT_EQ(f.phrase_advisor, advisors[c]);
    }
    // Of two equal concerns the lower goes first; a weight of 2 is still a concern, 1 is none.
    std::fill(speech_relevance, speech_relevance + SPEECH_CONCERNS, 1);
    speech_relevance[5] = speech_relevance[2] = 2;
    f.phrase_number = MOOD_PHRASE_NO_CONCERN;
    std::vector<int32_t> said;
    for (int32_t i = 0; i < 3; i++) {
        figure_next_phrase();
        said.push_back(f.phrase_number);
    }
    EXPECT_EQ(said, (std::vector<int32_t>{2, 5, 5}));
    std::fill(speech_relevance, speech_relevance + SPEECH_CONCERNS, 0);
}

TEST_F(SpeechTest, VoiceGroupsResolveTheirSpecialCodes)
{
    walker(73);
    // The hunter speaks of the prey of the scenario's climate: birds, antelopes or ostriches.
    for (const auto &[climate, group] : {std::pair{0, 210}, std::pair{1, 208}, std::pair{2, 209}}) {
        scenario_record.climate = static_cast<uint8_t>(climate);
        EXPECT_EQ(figure_phrase_group(1), group) << "climate " << climate;
    }
    scenario_record.climate = 0;
    figure_phrase_select(1);
    EXPECT_EQ(figure_array[1].phrase_number, 0) << "the hunter still has a phrase";

    building_get(7).type = 62; // a temple of Ptah
    building_get(7).state = 1;
    Figure &priest = walker(91);
    priest.home_building = 7;
    priest.resource = 27; // stands for a priest
    EXPECT_EQ(figure_phrase_group(1), 232);
    priest.resource = 200; // a damaged byte
    EXPECT_EQ(figure_phrase_group(1), -1);
    // A priest speaks in the group of its temple's god, Bast's the last of them.
    for (const auto &[temple, group] : {std::pair{60, 230}, std::pair{64, 234}, std::pair{69, 234}}) {
        building_get(7).type = static_cast<int16_t>(temple);
        Figure &own = walker(27);
        own.home_building = 7;
        EXPECT_EQ(figure_phrase_group(1), group) << "temple " << temple;
    }
    walker(2);
    EXPECT_EQ(figure_phrase_group(1), 203);
}

// The text group of every figure type's phrases; -1 none, -2 the hunter's prey, -3 the temple's god, -4 the
// type a festival priest stands for.
TEST_F(SpeechTest, EachTypeSpeaksInTheGroupOfItsKind)
{
    std::vector<int32_t> expected(102, -1);
    const std::pair<int32_t, int32_t> groups[] = {
        {1, 202},  {2, 203},  {3, 204},  {4, 222},  {5, 213},  {7, 245},  {8, 243},  {9, 222},
        {10, 242}, {15, 226}, {16, 227}, {17, 228}, {18, 229}, {19, 225}, {20, 224}, {21, 225},
        {23, 205}, {25, 211}, {26, 220}, {27, -3},  {29, 235}, {30, 236}, {31, 238}, {32, 239},
        {33, 241}, {34, 240}, {35, 212}, {38, 222}, {39, 219}, {40, 207}, {42, 252}, {66, 221},
        {73, -2},  {75, 214}, {77, 250}, {78, 249}, {79, 216}, {80, 217}, {81, 218}, {85, 212},
        {87, 237}, {88, 244}, {89, 246}, {90, 215}, {91, -4},  {96, 212}, {98, 206},
    };
    for (const auto &[type, group] : groups)
        expected[static_cast<size_t>(type)] = group;
    for (int32_t type = 0; type < 102; type++)
        EXPECT_EQ(figure_voice_groups[type], expected[static_cast<size_t>(type)]) << "type " << type;
}

// Each voice row holds its general names, then its special ones, then silence: a row of special names
// only, the first of the rows with ten general names, rows with none or the most special names, the first
// row after them with no general names, and the last row.
TEST_F(SpeechTest, EachVoiceRowHoldsItsNamesThenSilence)
{
    walker_voice_table_build();
    struct Row {
        int32_t row;
        const char *stem;
        int32_t general, special;
    };
    const Row rows[] = {
        {1, "Immigrant", 0, 3}, {5, "disease", 0, 1},      {6, "scribe", 10, 1},   {36, "water", 10, 0},
        {43, "police", 10, 8},  {45, "magistrate", 10, 5}, {46, "governor", 0, 2}, {51, "guard", 0, 4},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.stem);
        const std::string stem = r.stem;
        if (r.general) {
            EXPECT_EQ(walker_voice_table[r.row][r.general - 1], stem + "_g10.wav");
        }
        if (r.special) {
            char last[8];
            std::snprintf(last, sizeof last, "_e%02d", r.special);
            EXPECT_EQ(walker_voice_table[r.row][r.general], stem + "_e01.wav");
            EXPECT_EQ(walker_voice_table[r.row][r.general + r.special - 1], stem + last + ".wav");
        }
        EXPECT_STREQ(walker_voice_table[r.row][r.general + r.special], "nothing.wav");
    }
}

TEST_F(SpeechTest, VoicesPlayOnTheSpeechChannelAndBadIndicesPlayNothing)
{
    walker_voice_table_build();
    EXPECT_STREQ(walker_voice_table[1][0], "Immigrant_e01.wav");
    EXPECT_STREQ(walker_voice_table[6][10], "scribe_e01.wav");
    EXPECT_STREQ(walker_voice_table[40][2], "apothecary_e03.wav");
    EXPECT_STREQ(walker_voice_table[50][0], "CHARIOT.wav");
    EXPECT_STREQ(walker_voice_table[43][17], "police_e08.wav");
    EXPECT_STREQ(walker_voice_table[43][18], "nothing.wav");
    for (auto [row, phrase] : {std::pair{0, 0}, std::pair{52, 0}, std::pair{1, -1}, std::pair{1, 20}})
        EXPECT_EQ(walker_voice_play_phrase(row, phrase), 0);

    put_wav("audio\\voice\\walker\\Immigrant_e02.wav", 200);
    building_info_select_only(1);
    Figure &f = walker(1);
    f.phrase_number = 1;
    sound_engine.set_stream_volume(SOUND_CHANNEL_SPEECH, 100);
    settings_record.speech_volume = 35;
    figure_speech_play_selected();
    EXPECT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_SPEECH));
    EXPECT_EQ(sound_engine.stream_volume(SOUND_CHANNEL_SPEECH), 35)
        << "the voice starts at the player's volume";
    sound_engine.stop_stream(SOUND_CHANNEL_SPEECH);
    f.phrase_number = 100; // from a damaged save
    figure_speech_play_selected();
    EXPECT_FALSE(sound_engine.stream_playing(SOUND_CHANNEL_SPEECH));

    settings_record.speech_enabled = 0;
    EXPECT_EQ(walker_voice_play("Immigrant_e02.wav"), 0);
    EXPECT_EQ(mission_voice_play("200_mission.mp3"), 0);
    settings_record.speech_enabled = 1;
    EXPECT_EQ(mission_voice_play("200_mission.mp3"), -1) << "found nowhere";
    put_wav("audio\\voice\\mission\\200_mission.mp3", 200);
    EXPECT_EQ(mission_voice_play("200_mission.mp3"), 1);
    EXPECT_TRUE(sound_engine.stream_playing(SOUND_CHANNEL_SPEECH));
}

} // namespace
