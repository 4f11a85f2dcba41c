// Gifts: the offer by the room the city has, the re-offers of a gift that does not fit, and the three
// answers of the message dialog, which act on the gift the shown message names.
#include "records/resource_types.h"
#include "scenario/gifts.h"
#include "tests/scenario/event_fixture.h"

namespace
{

constexpr int16_t TARGET_ACCEPTED = 1;
constexpr int16_t TARGET_REFUSED = 2;
constexpr int16_t TARGET_FORFEITED = 3;

class Gifts : public EventTest
{
  public:
    // A gift from a city (odd phrase ids) dated this month, with its three link targets after it; the
    // city has room for room_loads loads.
    ScenarioEvent &gift(int16_t item, int16_t amount, int32_t room_loads)
    {
        set_room(room_loads);
        const int32_t index = scenario_event_list.count;
        ScenarioEvent &e = add(EVENT_GIFT);
        e.from_ruler = 0;
        e.item = fixed(item);
        e.amount = fixed(amount);
        e.link_comply = TARGET_ACCEPTED;
        e.link_refuse = TARGET_REFUSED;
        e.link_too_late = TARGET_FORFEITED;
        if (index == 0) {
            for (int32_t k = 0; k < 3; k++) {
                ScenarioEvent &t = add(EVENT_NEWS);
                t.kind = static_cast<uint8_t>(k);
                t.flags = EVENT_LINKED_ONLY;
                t.year = fixed(30);
            }
        }
        return scenario_event_list.events[index];
    }
    // The kinds of the follow-up copies of gift `parent`.
    static std::vector<int32_t> followed(int32_t parent = 0)
    {
        std::vector<int32_t> out;
        for (int32_t i = 4; i < scenario_event_list.count; i++)
            if (scenario_event_list.events[i].parent == parent &&
                scenario_event_list.events[i].type == EVENT_NEWS)
                out.push_back(scenario_event_list.events[i].kind);
        return out;
    }
    // Body and answer code of the last message posted.
    static std::pair<int32_t, int32_t> last()
    {
        const CityMessage *m = last_message();
        return m ? std::make_pair<int32_t, int32_t>(m->phrases.body_phrase, m->phrases.answer)
                 : std::make_pair(-2, -2);
    }
    // The dialog shows the last message posted.
    static void show_last()
    {
        city_message_current = city_message_last_posted;
    }
    static CityRecord &city()
    {
        return g_city_records[CITY_PLAYER];
    }
    // The city's storage has room for `loads` loads of pottery (one yard, the rest of it full of pottery).
    static void set_room(int32_t loads)
    {
        building_clear_all();
        storage_records_clear();
        lone_storage_yard(RESOURCE_POTTERY, STORAGE_YARD_CAPACITY - 100 * loads);
    }
};

TEST_F(Gifts, TheOfferDependsOnTheRoomAndMoneyAlwaysFits)
{
    struct Case {
        int16_t item;
        int16_t amount;
        int32_t room;
        int32_t body;
        int32_t answer;
        int16_t state;
    };
    const Case cases[] = {
        {RESOURCE_POTTERY, 10, 10, 267, GIFT_ANSWER_FITS, GIFT_FIRST_OFFER},
        {RESOURCE_POTTERY, 10, 9, 271, GIFT_ANSWER_PARTIAL, GIFT_FIRST_OFFER},
        {RESOURCE_POTTERY, 10, 5, 271, GIFT_ANSWER_PARTIAL, GIFT_FIRST_OFFER},
        {RESOURCE_POTTERY, 11, 5, 271, GIFT_ANSWER_PARTIAL, GIFT_FIRST_OFFER},
        {RESOURCE_POTTERY, 10, 4, 273, GIFT_ANSWER_NONE, GIFT_RECHECK},
        {RESOURCE_POTTERY, 10, 0, 273, GIFT_ANSWER_NONE, GIFT_RECHECK},
        {EVENT_ITEM_MONEY, 5000, 0, 269, GIFT_ANSWER_FITS, GIFT_FIRST_OFFER},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " amount " << c.amount << " room " << c.room);
        clear();
        ScenarioEvent &e = gift(c.item, c.amount, c.room);
        month_passes();
        EXPECT_EQ(posted(), (std::vector<Posted>{{MESSAGE_GIFT, c.body, 0}}));
        EXPECT_EQ(last(), std::make_pair(c.body, c.answer));
        EXPECT_EQ(last_message()->phrases.title_phrase, 265);
        EXPECT_EQ(e.state, c.state);
        EXPECT_EQ(e.active, 1);
    }
}

TEST_F(Gifts, AGiftWithoutRoomIsOfferedTwiceMoreThenForfeited)
{
    // Room by month from the first offer on; the bodies and states that follow.
    struct Step {
        int32_t room;
        int32_t body; // -1: nothing posted
        int16_t state;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::vector<int32_t> links;
    };
    const Case cases[] = {
        {"never room",
         {{0, 273, GIFT_RECHECK},
          {0, 273, GIFT_LAST_RECHECK},
          {0, 277, GIFT_FORFEITED},
          {0, 277, GIFT_FINISHED}},
         {TARGET_FORFEITED - 1}},
        {"room at the second look",
         {{0, 273, GIFT_RECHECK}, {9, 271, GIFT_SECOND_OFFER}, {9, -1, GIFT_SECOND_OFFER}},
         {}},
        {"half the room at the last look",
         {{0, 273, GIFT_RECHECK}, {0, 273, GIFT_LAST_RECHECK}, {5, 275, GIFT_LAST_OFFER}},
         {}},
        {"room for all at the last look",
         {{0, 273, GIFT_RECHECK}, {0, 273, GIFT_LAST_RECHECK}, {10, 267, GIFT_LAST_OFFER}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ScenarioEvent &e = gift(RESOURCE_POTTERY, 10, 0);
        for (size_t i = 0; i < c.steps.size(); i++) {
            SCOPED_TRACE(i);
            set_room(c.steps[i].room);
            const size_t before = posted().size();
            month_passes();
            const std::vector<Posted> p = posted();
            if (c.steps[i].body < 0) {
                EXPECT_EQ(p.size(), before);
            } else {
                ASSERT_EQ(p.size(), before + 1);
                EXPECT_EQ(p.back().body, c.steps[i].body);
            }
            EXPECT_EQ(e.state, c.steps[i].state);
        }
        EXPECT_EQ(followed(), c.links);
    }
}

TEST_F(Gifts, TheAnswersActOnTheGiftTheMessageNamesWhenItsButtonIsOffered)
{
    struct Case {
        const char *name;
        int16_t item;
        int32_t room;          // loads
        int32_t stored;        // units the storage yards take when it is accepted
        void (*answer)();      //
        int32_t prior_answers; // postpones before this answer
        int32_t body;          // the message the answer posts; -1 none
        int32_t granted;
        int32_t link; // -1 none
        int16_t state;
    };
    const Case cases[] = {
        {"accept goods", RESOURCE_POTTERY, 10, 700, gift_message_accept, 0, 279, 7, TARGET_ACCEPTED - 1,
         GIFT_FINISHED},
        {"accept money", EVENT_ITEM_MONEY, 0, 0, gift_message_accept, 0, 281, 10, TARGET_ACCEPTED - 1,
         GIFT_FINISHED},
        {"refuse", RESOURCE_POTTERY, 10, 0, gift_message_refuse, 0, 285, 0, TARGET_REFUSED - 1,
         GIFT_FINISHED},
        // A full offer has no postpone button: nothing happens.
        {"postpone a full offer", RESOURCE_POTTERY, 10, 0, gift_message_postpone, 0, -1, 0, -1,
         GIFT_FIRST_OFFER},
        {"postpone a partial offer", RESOURCE_POTTERY, 6, 0, gift_message_postpone, 0, -1, 0, -1,
         GIFT_RECHECK},
        // Postponed twice, the last offer is postponed: forfeited at once.
        {"postpone the last offer", RESOURCE_POTTERY, 6, 0, gift_message_postpone, 2, 277, 0,
         TARGET_FORFEITED - 1, GIFT_FINISHED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        city().treasury = 100;
        if (c.item > 0 && c.item < RESOURCE_COUNT)
            city().goods_seen[c.item] = 0;
        ScenarioEvent &e = gift(c.item, 10, c.room);
        month_passes();
        for (int32_t k = 0; k < c.prior_answers; k++) {
            show_last();
            gift_message_postpone();
            month_passes();
        }
        show_last();
        const int32_t shown = city_message_current;
        const size_t before = posted().size();
        if (c.stored > 0)
            set_room(c.stored / 100); // the yards filled up since the offer: they take only this much
        c.answer();
        if (c.state != GIFT_FIRST_OFFER) {
            EXPECT_EQ(city_message_array[shown].phrases.answer, 0) << "the answer is given once";
        } else {
            EXPECT_EQ(city_message_array[shown].phrases.answer, GIFT_ANSWER_FITS) << "no button, no answer";
        }
        if (c.body < 0) {
            EXPECT_EQ(posted().size(), before);
        } else {
            ASSERT_EQ(posted().size(), before + 1);
            EXPECT_EQ(last().first, c.body);
            EXPECT_EQ(last_message()->phrases.granted, c.granted);
        }
        EXPECT_EQ(followed(), c.link < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.link});
        EXPECT_EQ(e.state, c.state);
        if (c.answer == gift_message_accept) {
            EXPECT_EQ(city().treasury, c.item == EVENT_ITEM_MONEY ? 110 : 100);
            if (c.item != EVENT_ITEM_MONEY) {
                EXPECT_EQ(city().goods_seen[c.item], 1) << "a received good stays in the goods list";
            }
        }
    }
}

// Regression: the answer once looked the gift up by amount and item, so with two like gifts out it
// answered the first whichever message was shown.
TEST_F(Gifts, TwoLikeGiftsAreAnsweredApartByTheirMessages)
{
    ScenarioEvent &first = gift(RESOURCE_POTTERY, 10, 10);
    ScenarioEvent &second = gift(RESOURCE_POTTERY, 10, 10);
    month_passes();
    ASSERT_EQ(first.state, GIFT_FIRST_OFFER);
    ASSERT_EQ(second.state, GIFT_FIRST_OFFER);
    show_last();
    ASSERT_EQ(last_message()->param1, second.id);
    gift_message_refuse();
    EXPECT_EQ(second.state, GIFT_FINISHED);
    EXPECT_EQ(first.state, GIFT_FIRST_OFFER);
    EXPECT_TRUE(first.active);
    // A message that is no gift's, or names a finished gift, answers nothing.
    CityMessage stray = *last_message();
    stray.param1 = second.id;
    EXPECT_EQ(scenario_gift_find_for_message(stray), nullptr);
    stray.param1 = -1;
    EXPECT_EQ(scenario_gift_find_for_message(stray), nullptr);
    stray.param1 = SCENARIO_EVENT_MAX_COUNT + 5;
    EXPECT_EQ(scenario_gift_find_for_message(stray), nullptr);
    stray.param1 = first.id;
    EXPECT_EQ(scenario_gift_find_for_message(stray), &first);
    stray.type = MESSAGE_GIFT + 1;
    EXPECT_EQ(scenario_gift_find_for_message(stray), nullptr);
}

} // namespace
