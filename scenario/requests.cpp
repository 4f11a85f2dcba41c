// Requests: the monthly update of goods, money and troops requests, the player's act of sending one, and
// the queries the kingdom advisor lists and answers them by.
#include "scenario/requests.h"

#include "core/calc.h"
#include "core/random.h"
#include "figure/formation.h"
#include "figure/formation_update.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "records/trade_route.h"
#include "scenario/event_effects.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "scenario/tutorial.h"
#include "sim/city_ratings.h"
#include "sim/storage_yard.h"

#include <algorithm>

namespace
{

// Runs requests month by month through the state, active and countdown fields of their event.
// scenario_request_update announces a request, reminds, makes it overdue and finally forfeits it,
// while troops take a separate path driven by the months left to the deadline.
// scenario_request_fulfil turns an open request into a sent one, and the following monthly updates
// count down the journey and then follow the link that matches the outcome. The remaining queries
// read the same fields to list open requests, say whether the city can meet them and show troops
// on their way.
constexpr int32_t TUTORIAL_REQUEST_STAGE = 8;
constexpr int32_t TUTORIAL_REQUEST_MISSION = 2;
constexpr int32_t TUTORIAL_REQUEST_ITEM = 13;
constexpr int32_t REQUEST_KINDS = 7;

// Phrase ids by kind for the ruler (the city's is the next id): title, announcement, reminder (the first
// reminder of the troop kinds), the troop kinds' last reminder, overdue; and the announcement's message
// type. -1: the kind has no such phrase.
struct RequestPhrases {
    int16_t title;
    int16_t announce;
    int16_t reminder;
    int16_t last_reminder;
    int16_t overdue;
    int16_t message_type;
};
// clang-format off
const RequestPhrases request_phrases[REQUEST_KINDS] = {
    {36,  38,  40,  -1, 42,  130}, // 0 general request
    {0,   2,   4,   6,  -1,  266}, // 1 Egyptian city attacked (troops)
    {18,  20,  22,  24, -1,  272}, // 2 distant battle (troops)
    {54,  56,  58,  -1, 60,  275}, // 3 great festival
    {72,  74,  76,  -1, 78,  276}, // 4 project
    {90,  92,  94,  -1, 96,  330}, // 5 famine
    {108, 110, 112, -1, 114, 130}, // 6 threat
};
// clang-format on

int32_t phrase(const ScenarioEvent &e, int16_t RequestPhrases::*field)
{
    if (e.kind >= REQUEST_KINDS)
        return -1;
    // The caller chooses the column by a member pointer. Id 0 is a real phrase, the title of kind
    // 1, so only negative values mean none.
    const int32_t p = request_phrases[e.kind].*field;
    if (p < 0)
        return -1;
    // The troop kinds carry troops and nothing else: any other item has no phrases.
    if ((e.kind == 1 || e.kind == 2) && e.item.value != EVENT_ITEM_TROOPS)
        return -1;
    // Kind 3 announced by the ruler is phrase 56, by a city 57.
    return p + (e.from_ruler ? 0 : 1);
}

// Kinds beyond the table still get a message type, though phrase() gives them no text ids.
int32_t announce_type(const ScenarioEvent &e)
{
    return e.kind < REQUEST_KINDS ? request_phrases[e.kind].message_type : MESSAGE_REQUEST;
}

// A negative time keeps the time that scenario_event_phrase_record has put in the record;
// otherwise the given months replace it.
void post(const ScenarioEvent &e, int32_t type, int32_t body, int32_t time)
{
    MessagePhraseRecord r =
        scenario_event_phrase_record(e, phrase(e, &RequestPhrases::title), body, phrase_no_reason(e));
    if (time >= 0)
        r.time = static_cast<int16_t>(time);
    event_message_post(type, e.id, 0, &r);
}

// Items outside the resource range count as no stock instead of reading past the array.
int32_t goods_stock(int32_t item)
{
    return item >= 0 && item < RESOURCE_COUNT ? city_current().goods_stock[item] : 0;
}

bool announce_due(const ScenarioEvent &e)
{
    // A request with either of these flags is not started by its date, even when the date has
    // come.
    return !(e.flags & (EVENT_LINKED_ONLY | EVENT_LOW_FAVOUR_ATTACK)) && scenario_event_date_is_now(e, 1);
}

// Does nothing once the stage's flag is set, and never applies on a custom map.
void tutorial_check(const ScenarioEvent &e)
{
    if (!tutorial_flags[TUTORIAL_REQUEST_STAGE] &&
        settings_record.campaign_mission == TUTORIAL_REQUEST_MISSION &&
        e.item.value == TUTORIAL_REQUEST_ITEM && !settings_record.custom_map_flag)
        tutorial_stage_unlock(TUTORIAL_REQUEST_STAGE);
}

// Posts the notice that the goods or money are there. stock_ready makes it come once, and it is
// already set at the announcement when the city had enough then, so the notice marks a later
// change.
void stock_ready_check(ScenarioEvent &e)
{
    if (e.stock_ready || !scenario_request_city_has(e))
        return;
    e.stock_ready = 1;
    MessagePhraseRecord r = scenario_event_phrase_record(e, -1, -1, phrase_no_reason(e));
    r.time = e.countdown;
    event_message_post(e.item.value == EVENT_ITEM_MONEY ? MESSAGE_REQUEST_MONEY_READY
                                                        : MESSAGE_REQUEST_GOODS_READY,
                       e.id, 0, &r);
}

// Without a positive travel time the default is used, so reminders and due months still have a
// journey to reckon with.
int32_t travel_or_default(const ScenarioEvent &e)
{
    const int32_t t = scenario_event_travel_months(e);
    return t > 0 ? t : REQUEST_TROOPS_DEFAULT_MONTHS;
}

// What the city can send to a distant battle.
struct TroopCounts {
    int32_t warships = 0;
    // Counts the ships among warships whose order_mark is set.
    int32_t warships_marked = 0;
    int32_t legions_aboard = 0;
    int32_t legions_aboard_available = 0;
    int32_t legions_land = 0;
    int32_t legions_land_available = 0;
};

TroopCounts troop_counts()
{
    TroopCounts c;
    // Starts at 1, as does the formation loop; slot 0 is not counted.
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &fig = figure_array[id];
        if (fig.state != FIGURE_STATE_ALIVE || fig.type != FIG_WARSHIP)
            continue;
        c.warships++;
        if (fig.order_mark)
            c.warships_marked++;
    }
    for (int32_t f = 1; f < MAX_FORMATIONS; f++) {
        const Formation &m = formation_array[f];
        if (!m.in_use || !m.is_legion)
            continue;
        // A legion can be sent only when marked for empire service and not empty. The totals count
        // it regardless, so that troops_answer can tell "none at all" from "none marked".
        const bool available = m.empire_service && m.member_count > 0;
        if (formation_has_member_aboard(m)) {
            c.legions_aboard++;
            c.legions_aboard_available += available ? 1 : 0;
        } else {
            c.legions_land++;
            c.legions_land_available += available ? 1 : 0;
        }
    }
    return c;
}

int32_t troops_answer(const ScenarioEvent &e)
{
    const TroopCounts c = troop_counts();
    const int32_t route = e.route.value;
    // A route outside the table is treated like a land route.
    if (route >= 0 && route < MAX_TRADE_ROUTES && trade_route_is_sea(route)) {
        if (c.warships == 0 && c.legions_aboard == 0)
            return REQUEST_ANSWER_NO_SHIPS;
        // For a sea route one marked warship or one available legion aboard is enough; legions on
        // land do not count.
        if (c.warships_marked > 0 || c.legions_aboard_available > 0)
            return REQUEST_ANSWER_TROOPS_READY;
        return REQUEST_ANSWER_NO_MARKED_SEA;
    }
    if (c.legions_land == 0)
        return REQUEST_ANSWER_NO_LEGION_LAND;
    return c.legions_land_available > 0 ? REQUEST_ANSWER_TROOPS_READY : REQUEST_ANSWER_NO_MARKED_LAND;
}

// Called in the month when no months are left. Each link is followed before the event's state
// changes.
void troops_deadline(ScenarioEvent &e)
{
    switch (e.state) {
    case REQUEST_WAITING:
        scenario_event_follow_link(e, EVENT_LINK_REFUSE);
        e.state = REQUEST_FINISHED;
        e.active = 0;
        break;
    case REQUEST_TROOPS_AWAY:
        // More than 2 months of the outward journey remain, so the army is too late and turns back
        // without a battle.
        if (e.countdown > 2) {
            scenario_event_follow_link(e, EVENT_LINK_TOO_LATE);
            e.state = REQUEST_TROOPS_LATE;
            // The way home takes as long as the way already covered: of 8 months with 5 still to
            // go, 3. At least 1 month is kept for the countdown in scenario_request_troops_update.
            e.countdown = static_cast<int16_t>(std::max(1, scenario_event_travel_months(e) - e.countdown));
        } else if (distant_battle_resolve(e)) {
            scenario_event_follow_link(e, EVENT_LINK_COMPLY);
            e.state = REQUEST_TROOPS_WON;
            // After a victory the army has the full way to travel back, so the request stays
            // active until it is home.
            e.countdown = static_cast<int16_t>(std::max(1, scenario_event_travel_months(e)));
        } else {
            // A lost battle has no journey home: the request ends here, and no homecoming message
            // is posted from the monthly update.
            scenario_event_follow_link(e, EVENT_LINK_LOST_BATTLE);
            e.state = REQUEST_FINISHED;
            e.active = 0;
        }
        break;
    default:
        e.state = REQUEST_FINISHED;
        e.active = 0;
        break;
    }
}

} // namespace

bool scenario_request_city_has(const ScenarioEvent &e)
{
    if (e.item.value == EVENT_ITEM_MONEY)
        return city_current().treasury >= e.amount.value;
    // Goods amounts are stored in hundreds: an amount of 5 needs 500 units in stock.
    return goods_stock(e.item.value) >= 100 * e.amount.value;
}

void scenario_request_update(ScenarioEvent &e)
{
    // Must come first, because troops use the states and the countdown by other rules than goods
    // and money.
    if (e.item.value == EVENT_ITEM_TROOPS) {
        scenario_request_troops_update(e);
        return;
    }
    switch (e.state) {
    case REQUEST_FORFEITED:
    case REQUEST_FINISHED:
        return;
    case REQUEST_SENT:
    case REQUEST_SENT_LATE:
        // The countdown is the delivery time set by scenario_request_fulfil; the outcome takes
        // effect only on arrival.
        e.countdown--;
        if (e.countdown > 0)
            return;
        // Reads the state before it is overwritten below: it alone tells a timely delivery from a
        // late one.
        scenario_event_follow_link(e, e.state == REQUEST_SENT ? EVENT_LINK_COMPLY : EVENT_LINK_TOO_LATE);
        e.state = REQUEST_FINISHED;
        e.flags |= EVENT_FIRED;
        e.active = 0;
        return;
    default:
        break;
    }
    if (!e.active) {
        if (!announce_due(e))
            return;
        e.active = 1;
        // Records whether the city has enough already, so that stock_ready_check stays silent in
        // that case.
        e.stock_ready = scenario_request_city_has(e) ? 1 : 0;
        e.countdown = e.duration;
        post(e, announce_type(e), phrase(e, &RequestPhrases::announce), -1);
        tutorial_check(e);
        // Returns so that the first month is not taken off the countdown in the month of the
        // announcement.
        return;
    }
    if (e.state == REQUEST_WAITING) {
        e.countdown--;
        if (e.countdown == REQUEST_REMINDER_MONTHS) {
            post(e, announce_type(e), phrase(e, &RequestPhrases::reminder), REQUEST_REMINDER_MONTHS);
        } else if (e.countdown <= 0) {
            post(e, MESSAGE_REQUEST, phrase(e, &RequestPhrases::overdue), REQUEST_OVERDUE_MONTHS);
            // Overdue is a last period, not the end: the request can still be sent, but then
            // follows the too-late link. The kingdom rating falls at once.
            e.state = REQUEST_OVERDUE;
            e.countdown = REQUEST_OVERDUE_MONTHS;
            city_kingdom_rating_change(-REQUEST_OVERDUE_KINGDOM);
            city_current().failed_request_penalty = REQUEST_OVERDUE_KINGDOM;
        }
    } else if (e.state == REQUEST_OVERDUE) {
        e.countdown--;
        if (e.countdown <= 0) {
            // Nothing was sent in the extra period either, which counts as a refusal.
            scenario_event_follow_link(e, EVENT_LINK_REFUSE);
            e.state = REQUEST_FORFEITED;
            e.active = 0;
        }
    }
    // Comes after the countdown has changed, since the notice shows it as the time left.
    stock_ready_check(e);
}

void scenario_request_troops_update(ScenarioEvent &e)
{
    if (e.state == REQUEST_FINISHED)
        return;
    const int32_t m = scenario_event_months_left(e);
    // The deadline goes before the normal monthly steps. States set by troops_deadline are carried
    // on by the switch below in months when m is not 0.
    if (m == 0) {
        troops_deadline(e);
        return;
    }
    switch (e.state) {
    case REQUEST_WAITING: {
        const int32_t due = scenario_request_due_months(e);
        if (!e.active) {
            if (!announce_due(e))
                return;
            tutorial_check(e);
            e.active = 1;
            e.countdown = e.duration;
            // The two numbers repeat the message types of kinds 2 and 1 in request_phrases and
            // must be changed together with them.
            post(e, e.kind == 2 ? 272 : 266, phrase(e, &RequestPhrases::announce), due);
            return;
        }
        const int32_t t = travel_or_default(e);
        // m - t is how many months remain to send the troops in time: with 12 months left and 4 of
        // travel it is 8, so a first_reminder of 8 is posted now. If both reminders are equal,
        // only the first appears.
        if (m - t == e.first_reminder)
            post(e, MESSAGE_REQUEST, phrase(e, &RequestPhrases::reminder), due);
        else if (m - t == e.last_reminder)
            post(e, MESSAGE_REQUEST, phrase(e, &RequestPhrases::last_reminder), due);
        break;
    }
    case REQUEST_TROOPS_AWAY:
        // Held at 1 because the journey out is settled by the deadline, not by this countdown
        // reaching 0.
        e.countdown = static_cast<int16_t>(std::max(e.countdown - 1, 1));
        break;
    case REQUEST_TROOPS_WON:
    case REQUEST_TROOPS_LATE:
        e.countdown--;
        if (e.countdown < 1) {
            event_message_post(e.state == REQUEST_TROOPS_WON ? MESSAGE_TROOPS_HOME_WON
                                                             : MESSAGE_TROOPS_HOME_LATE,
                               0, city_current().exit_offset, nullptr);
            // The legions stay away until the countdown home has run out, and are recalled in the
            // same step that closes the request.
            formation_legions_recall(e.id);
            e.state = REQUEST_FINISHED;
            e.active = 0;
        }
        break;
    default:
        break;
    }
}

void scenario_request_fulfil(int32_t i)
{
    ScenarioEvent *found = scenario_event_get(i);
    // The confirmation may come after the request changed (a month ended meanwhile): only an open request
    // is sent, so that nothing is paid twice.
    if (!found || !scenario_request_is_open(*found))
        return;
    ScenarioEvent &e = *found;
    // Remembers whether the request was already overdue, which later picks the link. For troops
    // this state is replaced below.
    e.state = e.state == REQUEST_WAITING ? REQUEST_SENT : REQUEST_SENT_LATE;
    CityRecord &c = city_current();
    if (e.item.value == EVENT_ITEM_MONEY) {
        random_generate();
        // The delivery takes 1 to 4 months: a remainder of 0 to 3, plus 1.
        e.countdown = static_cast<int16_t>(random_state.random_a_15 % 4 + 1);
        // Widened to 64 bits before the subtraction, so that an extreme result is held at the
        // 32-bit limit instead of overflowing.
        c.treasury = calc_saturate_i32(int64_t{c.treasury} - e.amount.value);
        c.extra_expense_this_year = calc_saturate_i32(int64_t{c.extra_expense_this_year} + e.amount.value);
    } else if (e.item.value == EVENT_ITEM_TROOPS) {
        e.state = REQUEST_TROOPS_AWAY;
        e.countdown = static_cast<int16_t>(scenario_event_travel_months(e));
        formation_legions_send_away(i);
        // Without a travel time the countdown gets the default, as in travel_or_default.
        if (e.countdown <= 0)
            e.countdown = REQUEST_TROOPS_DEFAULT_MONTHS;
    } else {
        random_generate();
        e.countdown = static_cast<int16_t>(random_state.random_a_15 % 4 + 1);
        storage_yards_take_round_robin(current_city_index, e.item.value, 100 * e.amount.value);
    }
}

// Sent, finished and forfeited requests are not open, nor are ones not yet announced.
bool scenario_request_is_open(const ScenarioEvent &e)
{
    return e.type == EVENT_REQUEST && e.active && (e.state == REQUEST_WAITING || e.state == REQUEST_OVERDUE);
}

bool scenario_request_is_open(int32_t event)
{
    const ScenarioEvent *e = scenario_event_get(event);
    return e && scenario_request_is_open(*e);
}

// Counts from 0 in list order. Troops get an answer code from troops_answer; goods and money in
// sufficient amount give the event's id plus 1.
int32_t scenario_requests_nth_open(int32_t n, int32_t *out_id)
{
    int32_t seen = 0;
    for (int32_t i = 0; i < scenario_event_count(); i++) {
        const ScenarioEvent &e = scenario_event_list.events[i];
        if (!scenario_request_is_open(e))
            continue;
        // For n = 2 the open requests numbered 0 and 1 are passed over and the third is answered.
        if (seen++ < n)
            continue;
        // Written even if the city is short, but left untouched when there is no such request.
        if (out_id)
            *out_id = e.id;
        if (e.item.value == EVENT_ITEM_TROOPS)
            return troops_answer(e);
        if (e.item.value == EVENT_ITEM_MONEY)
            return city_current().treasury > e.amount.value ? e.id + 1 : REQUEST_ANSWER_SHORT;
        return goods_stock(e.item.value) >= 100 * e.amount.value ? e.id + 1 : REQUEST_ANSWER_SHORT;
    }
    return REQUEST_ANSWER_NONE;
}

int32_t scenario_requests_nth_open_status(int32_t n)
{
    return scenario_requests_nth_open(n, nullptr);
}

int32_t scenario_request_due_months(const ScenarioEvent &e)
{
    // With 12 months left, a first_reminder of 3 and 4 months of travel this gives 12 + 6 - 3 - 4
    // = 11. It never drops below 1.
    return std::max(1, scenario_event_months_left(e) + 6 - e.first_reminder - travel_or_default(e));
}

bool scenario_request_transit_percent(const ScenarioEvent &e, int32_t *route, int32_t *percent,
                                      int32_t *over_land, int32_t *zero)
{
    // The out values are written only when the function returns true.
    if (e.type != EVENT_REQUEST || e.item.value != EVENT_ITEM_TROOPS || !e.active)
        return false;
    // At least 1, as it is the divisor below.
    const int32_t t = std::max(1, scenario_event_travel_months(e));
    int32_t p = 0;
    // Going out the share grows, coming home it shrinks: with 3 of 4 months left it is 25 on the
    // way out and 75 on the way back.
    if (e.state == REQUEST_TROOPS_AWAY)
        p = 100 - 100 * e.countdown / t;
    else if (e.state == REQUEST_TROOPS_WON || e.state == REQUEST_TROOPS_LATE)
        p = 100 * e.countdown / t;
    else
        return false;
    // The countdown can exceed t, for instance when the default months were set for a route
    // without travel time.
    p = std::clamp(p, 0, 100);
    const int32_t r = e.route.value;
    int32_t from_own = 0;
    // Mirrors the position when from_own is set for the route found, so 25 becomes 75.
    if (trade_route_to_own_city(trade_city_find_by_route(r), &from_own) >= 0 && from_own)
        p = 100 - p;
    // A route outside the table gives null, which reports over_land as 0.
    const TradeRoute *tr = r >= 0 && r < MAX_TRADE_ROUTES ? &trade_routes[r] : nullptr;
    *route = r;
    *percent = p;
    *over_land = tr && tr->kind == TRADE_ROUTE_KIND_LAND ? 1 : 0;
    *zero = 0;
    return true;
}
