// Requests: the months from announcement to reminder, overdue and forfeit with their kingdom penalty, the
// ready notice and the send checks, sending in time or late, and troops with their journey and battle.
#include "figure/figure_reset.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/resource_types.h"
#include "records/trade_route.h"
#include "scenario/requests.h"
#include "tests/scenario/event_fixture.h"

#include <algorithm>
#include <iterator>

namespace
{

// The follow-ups by link: linked-only news events of kinds 0..3 far in the future, so that a copy's kind
// tells which link was followed and the copy itself never fires.
constexpr int16_t TARGET_COMPLY = 1;
constexpr int16_t TARGET_REFUSE = 2;
constexpr int16_t TARGET_TOO_LATE = 3;
constexpr int16_t TARGET_LOST = 4;

class Requests : public EventTest
{
  public:
    void SetUp() override
    {
        EventTest::SetUp();
        std::copy(std::begin(trade_routes), std::end(trade_routes), saved_routes);
        for (TradeRoute &r : trade_routes)
            r = TradeRoute{};
        g_city_records[CITY_PLAYER].kingdom_rating = 50;
    }
    void TearDown() override
    {
        std::copy(std::begin(saved_routes), std::end(saved_routes), trade_routes);
        EventTest::TearDown();
    }

    // A general request from a city (event 0) for the item, announced months_ahead from now, with the
    // four link targets after it.
    static ScenarioEvent &request(int16_t item, int16_t amount, uint8_t duration, int32_t months_ahead)
    {
        ScenarioEvent &e = add(EVENT_REQUEST);
        e.kind = item == EVENT_ITEM_TROOPS ? 2 : 0;
        e.from_ruler = 0;
        e.item = fixed(item);
        e.amount = fixed(amount);
        e.duration = duration;
        date(e, months_ahead);
        e.link_comply = TARGET_COMPLY;
        e.link_refuse = TARGET_REFUSE;
        e.link_too_late = TARGET_TOO_LATE;
        e.link_lost_battle = TARGET_LOST;
        for (int32_t k = 0; k < 4; k++) {
            ScenarioEvent &t = add(EVENT_NEWS);
            t.kind = static_cast<uint8_t>(k);
            t.flags = EVENT_LINKED_ONLY;
            t.year = fixed(30);
        }
        return scenario_event_list.events[0];
    }
    // The kinds of the follow-up copies made so far (one per followed link), in the order made.
    static std::vector<int32_t> followed()
    {
        std::vector<int32_t> out;
        for (int32_t i = 5; i < scenario_event_list.count; i++)
            if (scenario_event_list.events[i].parent == 0)
                out.push_back(scenario_event_list.events[i].kind);
        return out;
    }
    // Lets a month pass and returns what it posted.
    static std::vector<Posted> month()
    {
        const size_t before = posted().size();
        month_passes();
        std::vector<Posted> all = posted();
        return std::vector<Posted>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    static CityRecord &city()
    {
        return g_city_records[CITY_PLAYER];
    }

    TradeRoute saved_routes[MAX_TRADE_ROUTES];
};

TEST_F(Requests, AnnouncedRemindedOverdueAndForfeitedMonthByMonth)
{
    // Months after the announcement at which each message comes, for durations with and without the
    // six-month reminder (a request from a city: odd phrase ids).
    struct Case {
        uint8_t duration;
        int32_t reminder_month; // -1: none
        int32_t overdue_month;
    };
    const Case cases[] = {{2, -1, 2}, {6, -1, 6}, {7, 1, 7}, {12, 6, 12}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << int(c.duration));
        clear();
        city().kingdom_rating = 50;
        ScenarioEvent &e = request(RESOURCE_POTTERY, 4, c.duration, 1);
        EXPECT_TRUE(month().empty());
        EXPECT_EQ(month(), (std::vector<Posted>{{MESSAGE_REQUEST, 39, 0}})) << "the announcement";
        EXPECT_EQ(e.active, 1);
        EXPECT_TRUE(scenario_request_is_open(e));
        for (int32_t m = 1; m <= c.overdue_month; m++) {
            const std::vector<Posted> p = month();
            if (m == c.reminder_month) {
                EXPECT_EQ(p, (std::vector<Posted>{{MESSAGE_REQUEST, 41, 0}})) << m;
                EXPECT_EQ(last_message()->phrases.time, 6);
            } else if (m == c.overdue_month) {
                EXPECT_EQ(p, (std::vector<Posted>{{MESSAGE_REQUEST, 43, 0}})) << m;
                EXPECT_EQ(last_message()->phrases.time, 24);
            } else {
                EXPECT_TRUE(p.empty()) << m;
            }
        }
        EXPECT_EQ(e.state, REQUEST_OVERDUE);
        EXPECT_EQ(city().kingdom_rating, 47);
        EXPECT_EQ(city().failed_request_penalty, 3);
        // 24 more months, still open; then forfeited through the refuse link. The figures are written out:
        // a test that reads the constants would follow any change of them.
        for (int32_t m = 1; m < 24; m++)
            month();
        EXPECT_TRUE(scenario_request_is_open(e));
        EXPECT_TRUE(followed().empty());
        month();
        EXPECT_EQ(e.state, REQUEST_FORFEITED);
        EXPECT_EQ(e.active, 0);
        EXPECT_FALSE(scenario_request_is_open(e));
        EXPECT_EQ(followed(), (std::vector<int32_t>{TARGET_REFUSE - 1}));
        EXPECT_EQ(city().kingdom_rating, 47) << "the penalty is taken once";
    }
}

TEST_F(Requests, TheReadyNoticeNeedsTheWholeAmountAndMoneyIsSentOnlyFromMore)
{
    // Ready notice: stock at least 100 x amount (money: treasury at least the amount). Sending: goods the
    // same, money only from a treasury above the amount.
    struct Case {
        int16_t item;
        int32_t have;
        bool ready;
        bool can_send;
    };
    const Case cases[] = {
        {RESOURCE_POTTERY, 299, false, false}, {RESOURCE_POTTERY, 300, true, true},
        {EVENT_ITEM_MONEY, 2, false, false},   {EVENT_ITEM_MONEY, 3, true, false},
        {EVENT_ITEM_MONEY, 4, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " have " << c.have);
        clear();
        ScenarioEvent &e = request(c.item, 3, 12, 0);
        month();
        ASSERT_TRUE(scenario_request_is_open(e));
        EXPECT_EQ(e.stock_ready, 0);
        if (c.item == EVENT_ITEM_MONEY)
            city().treasury = c.have;
        else
            city().goods_stock[c.item] = static_cast<int16_t>(c.have);
        const std::vector<Posted> p = month();
        const int32_t notice =
            c.item == EVENT_ITEM_MONEY ? MESSAGE_REQUEST_MONEY_READY : MESSAGE_REQUEST_GOODS_READY;
        if (c.ready) {
            EXPECT_EQ(p, (std::vector<Posted>{{notice, -1, 0}}));
            EXPECT_EQ(last_message()->phrases.time, e.countdown);
            EXPECT_TRUE(month().empty()) << "the notice comes once";
        } else {
            EXPECT_TRUE(p.empty());
        }
        int32_t id = -1;
        EXPECT_EQ(scenario_requests_nth_open(0, &id), c.can_send ? 1 : REQUEST_ANSWER_SHORT);
        EXPECT_EQ(id, 0);
        EXPECT_EQ(scenario_requests_nth_open(1, &id), REQUEST_ANSWER_NONE);
    }
}

TEST_F(Requests, SentInTimeOrLateTheAcknowledgementFollowsItsLinkWithinFourMonths)
{
    struct Case {
        const char *name;
        int16_t item;
        int32_t months_before_sending; // after the announcement; 3 with duration 2: overdue
        int16_t sent_state;
        int32_t link_kind;
    };
    const Case cases[] = {
        {"money in time", EVENT_ITEM_MONEY, 1, REQUEST_SENT, TARGET_COMPLY - 1},
        {"goods in time", RESOURCE_POTTERY, 0, REQUEST_SENT, TARGET_COMPLY - 1},
        {"money overdue", EVENT_ITEM_MONEY, 3, REQUEST_SENT_LATE, TARGET_TOO_LATE - 1},
        {"goods overdue", RESOURCE_POTTERY, 5, REQUEST_SENT_LATE, TARGET_TOO_LATE - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        ScenarioEvent &e = request(c.item, 3, 2, 0);
        city().treasury = 1000;
        city().goods_stock[RESOURCE_POTTERY] = 1000;
        building_clear_all();
        storage_records_clear();
        const int32_t yard = lone_storage_yard(RESOURCE_POTTERY, 1000);
        month();
        for (int32_t m = 0; m < c.months_before_sending; m++)
            month();
        scenario_request_fulfil(0);
        EXPECT_EQ(e.state, c.sent_state);
        EXPECT_GE(e.countdown, 1);
        EXPECT_LE(e.countdown, 4);
        EXPECT_FALSE(scenario_request_is_open(e));
        if (c.item == EVENT_ITEM_MONEY) {
            EXPECT_EQ(city().treasury, 997);
            EXPECT_EQ(city().extra_expense_this_year, 3);
        } else {
            EXPECT_EQ(storage_yard_amount(yard, RESOURCE_POTTERY), 700) << "the goods leave the yards";
        }
        // A second confirmation (the popup answered twice, or after the month changed it) pays nothing.
        scenario_request_fulfil(0);
        EXPECT_EQ(city().treasury, c.item == EVENT_ITEM_MONEY ? 997 : 1000);
        EXPECT_EQ(storage_yard_amount(yard, RESOURCE_POTTERY), c.item == EVENT_ITEM_MONEY ? 1000 : 700);
        const int32_t wait = e.countdown;
        for (int32_t m = 1; m < wait; m++)
            month();
        EXPECT_TRUE(followed().empty());
        month();
        EXPECT_EQ(followed(), (std::vector<int32_t>{c.link_kind}));
        EXPECT_EQ(e.state, REQUEST_FINISHED);
        EXPECT_EQ(e.active, 0);
        EXPECT_TRUE(e.flags & EVENT_FIRED);
    }
    // An index outside the list sends nothing.
    scenario_request_fulfil(-1);
    scenario_request_fulfil(SCENARIO_EVENT_MAX_COUNT);
}

TEST_F(Requests, TroopsTravelFightAndComeHomeOrArriveTooLate)
{
    struct Case {
        const char *name;
        int32_t travel;     // months of the journey
        int32_t send_at;    // months left when sent; -1: never sent
        int32_t battle_won; // the battle's answer
        int32_t link_kind;  // -1: none
        int16_t state_after_deadline;
        int32_t home_after; // months after the deadline until the troops are home; 0: none
        int32_t home_message;
    };
    const Case cases[] = {
        {"never sent", 3, -1, 0, TARGET_REFUSE - 1, REQUEST_FINISHED, 0, 0},
        {"in time and won", 3, 5, 1, TARGET_COMPLY - 1, REQUEST_TROOPS_WON, 3, MESSAGE_TROOPS_HOME_WON},
        {"in time and lost", 3, 5, 0, TARGET_LOST - 1, REQUEST_FINISHED, 0, 0},
        // Sent with 4 months left on a 10-month journey: 6 months still to go at the deadline, so the
        // troops turn back and are home 10 - 6 months later.
        {"too late", 10, 4, 1, TARGET_TOO_LATE - 1, REQUEST_TROOPS_LATE, 4, MESSAGE_TROOPS_HOME_LATE},
        // Sent in the deadline month itself: 10 months to go, at least one month home.
        {"in the deadline month", 10, 0, 1, TARGET_TOO_LATE - 1, REQUEST_TROOPS_LATE, 1,
         MESSAGE_TROOPS_HOME_LATE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // The legion at the kingdom's service: 16 seasoned chariots (strength 48) win against the 40
        // asked for, 4 infantry (strength 4) lose.
        figures_clear_all();
        formations_clear_all();
        Formation &legion = formation_array[1];
        legion.in_use = legion.is_legion = legion.empire_service = 1;
        legion.distant_battle = -1;
        legion.member_type = static_cast<int16_t>(c.battle_won ? FIG_LEG_HEAVY : FIG_LEG_AUX);
        legion.experience = 100;
        legion.member_count = static_cast<uint8_t>(c.battle_won ? 16 : 4);
        for (int32_t k = 0; k < legion.member_count; k++) {
            legion.members[k] =
                static_cast<int16_t>(figure_create(CITY_PLAYER, legion.member_type, 10, 10, 0));
            figure_get(legion.members[k])->formation = 1;
            figure_get(legion.members[k])->action_state = 8;
        }
        trade_routes[1].in_use = 1;
        trade_routes[1].step = 40;
        trade_routes[1].point_count = 10 * c.travel;
        ScenarioEvent &e = request(EVENT_ITEM_TROOPS, 40, 12, 0);
        e.route = fixed(1);
        e.first_reminder = 0;
        e.last_reminder = 0;
        EXPECT_EQ(month(), (std::vector<Posted>{{272, 21, 0}})) << "announced";
        EXPECT_EQ(last_message()->phrases.time, scenario_request_due_months(e) + 1);
        // Up to and including the pass of the deadline month (no months left).
        while (scenario_event_months_left(e) >= 0) {
            if (scenario_event_months_left(e) == c.send_at) {
                scenario_request_fulfil(0);
                EXPECT_EQ(e.state, REQUEST_TROOPS_AWAY);
                EXPECT_EQ(e.countdown, c.travel);
                EXPECT_EQ(legion.distant_battle, 0) << "the legion marched off to the battle";
            }
            month();
        }
        EXPECT_EQ(e.state, c.state_after_deadline);
        EXPECT_EQ(followed(), (std::vector<int32_t>{c.link_kind}));
        if (!c.home_after) {
            EXPECT_EQ(e.active, 0);
            EXPECT_EQ(legion.distant_battle, -1) << "never sent, or lost with every soldier";
            continue;
        }
        for (int32_t m = 1; m < c.home_after; m++)
            EXPECT_TRUE(month().empty());
        EXPECT_EQ(month(), (std::vector<Posted>{{c.home_message, -1, 0}}));
        EXPECT_EQ(legion.distant_battle, -1) << "recalled";
        EXPECT_EQ(figure_get(legion.members[legion.member_count - 1])->action_state, 16)
            << "the survivors march home";
        EXPECT_EQ(e.state, REQUEST_FINISHED);
        EXPECT_EQ(e.active, 0);
    }
}

TEST_F(Requests, TransitPercentRunsOutAndBackAndTheDueMonthsAreAtLeastOne)
{
    trade_routes[1].in_use = 1;
    trade_routes[1].step = 40;
    trade_routes[1].point_count = 40;
    ScenarioEvent &e = request(EVENT_ITEM_TROOPS, 40, 12, 0);
    e.route = fixed(1);
    e.active = 1;
    int32_t route = -1, percent = -1, land = -1, zero = -1;
    EXPECT_FALSE(scenario_request_transit_percent(e, &route, &percent, &land, &zero)) << "not sent";
    struct Case {
        int16_t state;
        int16_t countdown;
        int32_t percent;
    };
    const Case cases[] = {{REQUEST_TROOPS_AWAY, 4, 0},  {REQUEST_TROOPS_AWAY, 1, 75},
                          {REQUEST_TROOPS_WON, 4, 100}, {REQUEST_TROOPS_LATE, 1, 25},
                          {REQUEST_TROOPS_AWAY, 9, 0},  {REQUEST_TROOPS_WON, 9, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.countdown);
        e.state = c.state;
        e.countdown = c.countdown;
        ASSERT_TRUE(scenario_request_transit_percent(e, &route, &percent, &land, &zero));
        EXPECT_EQ(route, 1);
        EXPECT_EQ(percent, c.percent);
    }
    // Due months: months left + 6 - first reminder - travel, never below 1.
    e.duration = 12;
    e.first_reminder = 2;
    EXPECT_EQ(scenario_request_due_months(e), 12 + 6 - 2 - 4);
    e.duration = 0;
    EXPECT_EQ(scenario_request_due_months(e), 1);
}

} // namespace
