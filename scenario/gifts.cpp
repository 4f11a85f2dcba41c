// Gifts: the monthly offer of a gift with the room the city has, its re-offers, and the three answers the
// message dialog gives.
#include "scenario/gifts.h"

#include "core/calc.h"
#include "records/city_record.h"
#include "scenario/event_effects.h"
#include "scenario/goods_lists.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/scenario_events.h"
#include "screens/message_dialog.h"
#include "sim/city_message.h"
#include "sim/storage_yard.h"

namespace
{

// Phrase ids for the ruler; the city's is the next id.
constexpr int32_t PHRASE_TITLE = 264;
constexpr int32_t PHRASE_GRANTED = 266;
constexpr int32_t PHRASE_MONEY_GRANTED = 268;
constexpr int32_t PHRASE_ROOM_FOR_PART = 270;
constexpr int32_t PHRASE_TOO_LITTLE_ROOM = 272;
constexpr int32_t PHRASE_LAST_CHANCE = 274;
constexpr int32_t PHRASE_FORFEITED = 276;
constexpr int32_t PHRASE_ACCEPTED = 278;
constexpr int32_t PHRASE_MONEY_ACCEPTED = 280;
constexpr int32_t PHRASE_REFUSED = 284;

bool is_money(const ScenarioEvent &e)
{
    return e.item.value == EVENT_ITEM_MONEY;
}

int32_t ruler(const ScenarioEvent &e, int32_t p)
{
    // Picks from a pair of phrases: PHRASE_GRANTED gives 266 when the ruler sends the gift and 267
    // when a city does.
    return p + (e.from_ruler ? 0 : 1);
}

void post(const ScenarioEvent &e, int32_t body, int16_t answer, int16_t granted)
{
    MessagePhraseRecord r =
        scenario_event_phrase_record(e, ruler(e, PHRASE_TITLE), ruler(e, body), phrase_no_reason(e));
    // The answer code decides which buttons answer_target will accept later; granted is the amount
    // actually received, 0 while the gift is still on offer.
    r.answer = answer;
    r.granted = granted;
    event_message_post(MESSAGE_GIFT, e.id, 0, &r);
}

// The offer by room: enough -> granted, half -> the partial body, else the short body.
int16_t offer(const ScenarioEvent &e, int32_t partial_body, int32_t short_body)
{
    const int32_t room = scenario_gift_room(e);
    const int32_t amount = e.amount.value;
    if (amount <= room) {
        post(e, is_money(e) ? PHRASE_MONEY_GRANTED : PHRASE_GRANTED, GIFT_ANSWER_FITS, 0);
        return GIFT_ANSWER_FITS;
    }
    // Half is rounded down: for 9 loads, room for 9 fits, room for 4 gives the partial offer and
    // room for 3 gives no answer.
    if (amount / 2 <= room) {
        post(e, partial_body, GIFT_ANSWER_PARTIAL, 0);
        return GIFT_ANSWER_PARTIAL;
    }
    post(e, short_body, GIFT_ANSWER_NONE, 0);
    return GIFT_ANSWER_NONE;
}

void answered(ScenarioEvent &e)
{
    // Ends the gift for all three outcomes: post the closing message, then follow the link that
    // belongs to the answer. GIFT_FORFEITED takes the default branch.
    CityRecord &c = city_current();
    switch (e.state) {
    case GIFT_ACCEPTED: {
        if (is_money(e)) {
            // The treasury and the year's lines may stand anywhere in their range: summed without overflow.
            c.treasury = calc_saturate_i32(int64_t{c.treasury} + e.amount.value);
            c.donations_this_year = calc_saturate_i32(int64_t{c.donations_this_year} + e.amount.value);
            post(e, PHRASE_MONEY_ACCEPTED, GIFT_ANSWER_NONE, e.amount.value);
        } else {
            // Storage counts in hundredths of a load, so 5 loads are handed over as 500. A result
            // of 320 is reported as 3 loads.
            const int32_t stored = storage_store_citywide(e.item.value, 100 * e.amount.value, 0);
            post(e, PHRASE_ACCEPTED, GIFT_ANSWER_NONE, static_cast<int16_t>(stored / 100));
        }
        scenario_event_follow_link(e, EVENT_LINK_COMPLY);
        break;
    }
    case GIFT_REFUSED:
        post(e, PHRASE_REFUSED, GIFT_ANSWER_NONE, 0);
        scenario_event_follow_link(e, EVENT_LINK_REFUSE);
        break;
    default:
        post(e, PHRASE_FORFEITED, GIFT_ANSWER_NONE, 0);
        scenario_event_follow_link(e, EVENT_LINK_TOO_LATE);
        break;
    }
    e.state = GIFT_FINISHED;
    // scenario_events_rearm takes up an event when EVENT_FIRED is set and active is 0, so both are
    // needed before a recurring gift can be armed again.
    e.flags |= EVENT_FIRED;
    e.active = 0;
}

// The shown message, when its answer code offers the button; its answer code is cleared either way.
ScenarioEvent *answer_target(int16_t bit)
{
    CityMessage *m = city_message_get(city_message_current);
    if (!(m->phrases.answer & bit))
        return nullptr;
    // Clearing the whole code shuts the other buttons too, so one message gives one answer.
    // GIFT_ANSWER_FITS is 5, bits 1 and 4: postponing then returns null here and leaves the code
    // as it is.
    m->phrases.answer = 0;
    return scenario_gift_find_for_message(*m);
}

} // namespace

int32_t scenario_gift_room(const ScenarioEvent &e)
{
    if (is_money(e))
        return e.amount.value;
    return storage_city_room_for(current_city_index, e.item.value) / 100;
}

void scenario_gift_update(ScenarioEvent &e)
{
    // An answer button sets the state and calls this at once. A gift forfeited for lack of room at
    // its last recheck is closed here by the following monthly pass instead.
    switch (e.state) {
    case GIFT_FINISHED:
        return;
    case GIFT_ACCEPTED:
    case GIFT_REFUSED:
    case GIFT_FORFEITED:
        answered(e);
        return;
    default:
        break;
    }
    if (e.active) {
        e.countdown--;
        if (e.countdown > 0)
            return;
        // The two recheck states act when the countdown has run out. An offer still waiting for
        // its answer matches neither and keeps its state.
        if (e.state == GIFT_RECHECK)
            e.state = offer(e, PHRASE_ROOM_FOR_PART, PHRASE_TOO_LITTLE_ROOM) ? GIFT_SECOND_OFFER
                                                                             : GIFT_LAST_RECHECK;
        else if (e.state == GIFT_LAST_RECHECK)
            e.state = offer(e, PHRASE_LAST_CHANCE, PHRASE_FORFEITED) ? GIFT_LAST_OFFER : GIFT_FORFEITED;
        return;
    }
    // Events with either flag are not started by their date.
    if ((e.flags & (EVENT_LINKED_ONLY | EVENT_LOW_FAVOUR_ATTACK)) || !scenario_event_date_is_now(e, 1))
        return;
    // scenario_gift_find_for_message accepts active events, so the buttons of this first message
    // depend on it.
    e.active = 1;
    const int16_t answer = offer(e, PHRASE_ROOM_FOR_PART, PHRASE_TOO_LITTLE_ROOM);
    // A countdown of 1 makes the next monthly pass check the room again.
    if (answer == GIFT_ANSWER_NONE)
        e.countdown = 1;
    e.state = answer ? GIFT_FIRST_OFFER : GIFT_RECHECK;
}

ScenarioEvent *scenario_gift_find_for_message(const CityMessage &m)
{
    // The message carries its gift's event id: two gifts of the same amount and item stay apart.
    if (m.type != MESSAGE_GIFT)
        return nullptr;
    ScenarioEvent *e = scenario_event_get(m.param1);
    // The id alone does not settle it: the gift may be finished, or the record may hold another
    // type of event by then.
    return e && e->type == EVENT_GIFT && e->active ? e : nullptr;
}

void gift_message_accept()
{
    ScenarioEvent *e = answer_target(GIFT_ANSWER_ACCEPT_BIT);
    if (!e)
        return;
    e->state = GIFT_ACCEPTED;
    // Read before the update, because a follow-up made there can reuse or move event records; e is
    // not used afterwards.
    const int32_t item = e->item.value;
    scenario_gift_update(*e);
    message_close();
    // Marked before the lists are rebuilt, so that the rebuild takes the gift into account.
    goods_received_mark(item);
    goods_lists_update();
}

void gift_message_refuse()
{
    ScenarioEvent *e = answer_target(GIFT_ANSWER_REFUSE_BIT);
    if (!e)
        return;
    e->state = GIFT_REFUSED;
    scenario_gift_update(*e);
    message_close();
}

void gift_message_postpone()
{
    ScenarioEvent *e = answer_target(GIFT_ANSWER_POSTPONE_BIT);
    if (!e)
        return;
    // The first and second offers can be put off, each to its own recheck a month later.
    // Postponing any later offer forfeits the gift immediately.
    if (e->state == GIFT_FIRST_OFFER || e->state == GIFT_SECOND_OFFER) {
        e->state = e->state == GIFT_FIRST_OFFER ? GIFT_RECHECK : GIFT_LAST_RECHECK;
        e->countdown = 1;
    } else {
        e->state = GIFT_FORFEITED;
        scenario_gift_update(*e);
    }
    message_close();
}
