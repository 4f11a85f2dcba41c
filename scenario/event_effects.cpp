// The simple event effects: each fires in its month, changes one thing in the world or the city, posts its
// message and follows its comply link.
#include "scenario/event_effects.h"

#include "core/calc.h"
#include "core/log.h"
#include "core/random.h"
#include "map/construction_state.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/trade_city.h"
#include "scenario/empire_objects.h"
#include "scenario/goods_lists.h"
#include "scenario/message_phrases.h"
#include "scenario/reason_phrases.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "sim/building_lifecycle.h"
#include "sim/city_message.h"
#include "sim/city_population.h"
#include "sim/city_ratings.h"
#include "sim/flood.h"
#include "sim/gods.h"

namespace
{

// The wage limits are compared with the sum of city_ra_complex_modifier() and wage_rate, not with
// wage_rate alone.
constexpr int32_t WAGES_CEILING = 45;
constexpr int32_t WAGES_FLOOR = 5;
constexpr int32_t DESERT_CLIMATE = 2;
constexpr int32_t DEMAND_CEILING = 40;
// The buy price left when a price fall takes the sell price down to 0, so buying still costs
// something.
constexpr int32_t PRICE_FALL_IMPORT = 2;

// What a fired effect posts: a message type with its two numbers and, unless phrases is false, a phrase
// record of the title and body with the event's no-reason phrase.
struct EffectMessage {
    // With phrases true, title and body go into the phrase record. With phrases false they are
    // ignored and a null record is posted.
    int32_t type = 0;
    int32_t title = -1;
    int32_t body = -1;
    int32_t param1 = 0;
    int32_t param2 = 0;
    bool phrases = true;
    // Clearing post withholds the message but not the comply link. An effect that must stop both
    // returns false instead.
    bool post = true;
};

// An effect returns false when it could not apply: no message and no follow-up then.
using EffectApply = bool (*)(ScenarioEvent &, EffectMessage &);

// The frame hands the effect an empty message to fill in while it changes the world, then posts
// the result. The effect therefore decides in one call whether it applied, what to say, and
// whether to say it.
void run_effect(ScenarioEvent &e, EffectApply apply)
{
    if (!scenario_event_date_is_now(e, 0))
        return;
    // Set before the effect runs, so an event whose effect returns false is still marked as fired.
    e.flags |= EVENT_FIRED;
    EffectMessage m;
    if (!apply(e, m))
        return;
    if (m.post) {
        if (m.phrases) {
            const MessagePhraseRecord r =
                scenario_event_phrase_record(e, m.title, m.body, phrase_no_reason(e));
            event_message_post(m.type, m.param1, m.param2, &r);
        } else {
            event_message_post(m.type, m.param1, m.param2, nullptr);
        }
    }
    // Reached even when post is false: a wage rise held back by the ceiling posts nothing, yet its
    // follow-up still runs.
    scenario_event_follow_link(e, EVENT_LINK_COMPLY);
}

void set(EffectMessage &m, int32_t type, int32_t title, int32_t body)
{
    m.type = type;
    m.title = title;
    m.body = body;
}

// An index the map's ranges drew must name a row of its table; a bad one stops the effect.
bool index_ok(const ScenarioEvent &e, const char *what, int32_t value, int32_t end)
{
    // end is exclusive: with an end of 10, the value 9 passes and 10 is refused, and the log line
    // gives the range as 0..9.
    if (value >= 0 && value < end)
        return true;
    log_writef("ERR:event %d: %s %d outside 0..%d", e.id, what, value, end - 1);
    return false;
}

bool stormy_seas(ScenarioEvent &, EffectMessage &m)
{
    // Without a sea partner today there is nothing to stop, so the stoppage is not set and neither
    // message nor link follows.
    if (trade_sea_partners_today() <= 0)
        return false;
    // The first argument picks the trade that stops: 1 for sea here, 0 for land in the sandstorm.
    trade_stoppage_set(1, TRADE_STOPPAGE_DAYS);
    set(m, 265, 219, 220);
    return true;
}

bool sandstorm(ScenarioEvent &, EffectMessage &m)
{
    if (trade_land_partners_today() <= 0)
        return false;
    trade_stoppage_set(0, TRADE_STOPPAGE_DAYS);
    // The climate changes the wording alone; message type and stoppage are the same in both
    // branches.
    if (scenario_record.climate == DESERT_CLIMATE)
        set(m, 264, 223, 224);
    else
        set(m, 264, 243, 244);
    return true;
}

bool wage_up(ScenarioEvent &, EffectMessage &m)
{
    CityRecord &c = city_current();
    // The ceiling is tested before the step is added, so it decides whether wages may rise, not
    // where they end: a sum of 44 passes and can then go beyond 45.
    if (city_ra_complex_modifier() + c.wage_rate < WAGES_CEILING) {
        c.wage_rate += random_state.random_b_7 % 4 + 1;
        set(m, 267, 227, 228);
    } else {
        m.post = false;
    }
    return true;
}

bool wage_down(ScenarioEvent &, EffectMessage &m)
{
    CityRecord &c = city_current();
    if (city_ra_complex_modifier() + c.wage_rate > WAGES_FLOOR) {
        random_generate();
        c.wage_rate -= random_state.random_b_7 % 4 + 1;
        set(m, 268, 231, 232);
    } else {
        m.post = false;
    }
    return true;
}

bool bad_water(ScenarioEvent &, EffectMessage &m)
{
    // The loss grows with health, and the bounds are strict: 81 asks for -50, 80 for -40, and 60
    // for -25.
    const int32_t h = city_current().city_health;
    city_health_change(h > 80 ? -50 : h > 60 ? -40 : -25);
    set(m, 269, 235, 236);
    return true;
}

bool mine_collapse(ScenarioEvent &, EffectMessage &m)
{
    const int32_t at = building_destroy_first_of_type(BUILD_GOLD_MINE);
    set(m, 270, 239, 240);
    m.param2 = at;
    // The value returned by the destroy call doubles as the message's second number and as the
    // test for posting. At 0 no message goes out, but the effect still counts as applied.
    m.post = at != 0;
    return true;
}

bool clay_pit_flood(ScenarioEvent &, EffectMessage &m)
{
    const int32_t at = building_destroy_first_of_type(BUILD_CLAY_PIT);
    m.type = 271;
    // This message carries no phrase record, so title and body keep their default of -1 and are
    // never read.
    m.phrases = false;
    m.param2 = at;
    m.post = at != 0;
    return true;
}

// Returns a pointer into route_quotas, so a write through it changes the trade table itself. Both
// indices are checked first; a bad one is logged and gives null, which callers must test.
int32_t *route_quota(ScenarioEvent &e)
{
    if (!index_ok(e, "route", e.route.value, TRADE_QUOTA_ROUTES) ||
        !index_ok(e, "item", e.item.value, RESOURCE_COUNT))
        return nullptr;
    return &route_quotas[e.route.value][e.item.value];
}

bool demand(ScenarioEvent &e, EffectMessage &m, bool up)
{
    int32_t *q = route_quota(e);
    // A quota already at its end of the scale makes the effect fail before anything is written: 40
    // or more going up, 0 or less going down.
    if (!q || (up ? *q >= DEMAND_CEILING : *q <= 0))
        return false;
    *q = event_demand_step(*q, up);
    // Runs after the new quota is stored, so the check sees the lowered value.
    if (!up)
        trade_good_state_check(e.item.value);
    if (up)
        set(m, 273, 207, 208);
    else
        set(m, 274, 211, 212);
    m.param1 = trade_city_find_by_route(e.route.value);
    m.param2 = e.item.value;
    // The quota changes whether or not the route is open. For a route that is not open the change
    // is silent, and the comply link is still followed.
    m.post = trade_route_opened(e.route.value);
    return true;
}

bool demand_up(ScenarioEvent &e, EffectMessage &m)
{
    return demand(e, m, true);
}

bool demand_down(ScenarioEvent &e, EffectMessage &m)
{
    return demand(e, m, false);
}

bool price_up(ScenarioEvent &e, EffectMessage &m)
{
    if (!index_ok(e, "item", e.item.value, RESOURCE_COUNT))
        return false;
    TradePrice &p = trade_prices[e.item.value];
    // The sum is formed in 64 bits and then brought back into the 32-bit range, so a large amount
    // cannot overflow.
    p.buy = calc_saturate_i32(int64_t{p.buy} + e.amount.value);
    p.sell = calc_saturate_i32(int64_t{p.sell} + e.amount.value);
    set(m, 277, 199, 200);
    m.param1 = e.amount.value;
    m.param2 = e.item.value;
    return true;
}

bool price_down(ScenarioEvent &e, EffectMessage &m)
{
    if (!index_ok(e, "item", e.item.value, RESOURCE_COUNT))
        return false;
    TradePrice &p = trade_prices[e.item.value];
    // A good whose sell price is already 0 cannot fall further, so the event ends without message
    // or link.
    if (p.sell <= 0)
        return false;
    // Keeps the sell price from dropping below 0. With sell 10 and amount 4, both prices fall by 4
    // and sell becomes 6. With sell 4 and amount 4, the fixed values apply: buy 2, sell 0.
    if (p.sell > e.amount.value) {
        p.buy = calc_saturate_i32(int64_t{p.buy} - e.amount.value);
        p.sell = calc_saturate_i32(int64_t{p.sell} - e.amount.value);
    } else {
        p.buy = PRICE_FALL_IMPORT;
        p.sell = 0;
    }
    set(m, 278, 203, 204);
    // The message gives the event's full amount, even when the sell price had less than that to
    // lose.
    m.param1 = e.amount.value;
    m.param2 = e.item.value;
    return true;
}

// The kingdom rating moves after its message is out, so the message is posted here and not by the frame.
void kingdom(ScenarioEvent &e, bool up)
{
    if (!scenario_event_date_is_now(e, 0))
        return;
    e.flags |= EVENT_FIRED;
    // The message names an event by id. A rise that is a follow-up with a valid parent names the
    // parent; a fall, or a rise without one, names the event itself.
    const int32_t about = (e.flags & EVENT_FOLLOW_UP) && e.parent >= 0 && up ? e.parent : e.id;
    const MessagePhraseRecord r =
        scenario_event_phrase_record(e, up ? 191 : 195, up ? 192 : 196, phrase_no_reason(e));
    event_message_post(MESSAGE_KINGDOM_NEWS, about, 0, &r);
    city_kingdom_rating_change(up ? e.amount.value : -e.amount.value);
    if (!up)
        city_current().failed_request_penalty = e.amount.value;
    // Unlike the shared frame, this one also deactivates the event, before its link is followed.
    e.active = 0;
    scenario_event_follow_link(e, EVENT_LINK_COMPLY);
}

bool city_status(ScenarioEvent &e, EffectMessage &m)
{
    const int32_t t = trade_city_find_by_route(e.route.value);
    TradeCity *city = trade_city_get(t);
    if (!city)
        return false;
    const int32_t object = city->object_index;
    EmpireObject *o = empire_object_get(object);
    if (!o)
        return false;
    // This also guards the tables below: kinds outside 0..4 give -1, so the event leaves before
    // e.kind is used as an index.
    const int32_t role = event_city_status_role(e.kind, o->role);
    if (role < 0)
        return false;
    // Both tables are indexed by kind, and the body phrase is the title plus one: kind 0 posts
    // type 338 with phrases 126 and 127.
    constexpr int16_t titles[5] = {126, 130, 134, 138, 142};
    constexpr int16_t types[5] = {338, 339, 131, 131, 131};
    set(m, types[e.kind], titles[e.kind], titles[e.kind] + 1);
    // The role is held twice, in the empire object and in the trade city, and both must change
    // together. The object's role is written before its image because the icon is looked up from
    // that role.
    o->role = static_cast<uint8_t>(role);
    o->image = static_cast<uint16_t>(empire_object_image(object));
    city->role = static_cast<uint8_t>(role);
    // Kinds 3 and 4 take trading away from the city, so its route is closed as well.
    if (e.kind == 3 || e.kind == 4)
        city->route_open = 0;
    const bool trades = role == EMPIRE_ROLE_OWN || role == EMPIRE_ROLE_UNIQUE_TRADING ||
                        role == EMPIRE_ROLE_TRADING || role == EMPIRE_ROLE_TRADING_PICTURE;
    // Rebuilds the city's goods from the empire object's lists. They are cleared first, so a city
    // that no longer trades ends with none. The state check comes last in the pass because it
    // follows the new flags for r.
    for (int32_t r = 1; r <= 30; r++) {
        city->buys[r] = 0;
        city->sells[r] = 0;
        if (trades) {
            city->sells[r] = empire_object_sells(object, r) ? 1 : 0;
            city->buys[r] = empire_object_buys(object, r) ? 1 : 0;
        }
        trade_good_state_check(r);
    }
    return true;
}

// Changes nothing in the world and just chooses a message. Kinds from 4 up share the general
// kingdom news, with -1 for both title and body.
bool news(ScenarioEvent &e, EffectMessage &m)
{
    constexpr int16_t titles[4] = {146, 150, 154, 158};
    constexpr int16_t types[4] = {262, 263, 131, 131};
    if (e.kind < 4)
        set(m, types[e.kind], titles[e.kind], titles[e.kind] + 1);
    else
        set(m, MESSAGE_KINGDOM_NEWS, -1, -1);
    return true;
}

bool flood_fails(ScenarioEvent &, EffectMessage &m)
{
    flood_quality_target_fall();
    set(m, 344, 247, 248);
    return true;
}

bool perfect_flood(ScenarioEvent &, EffectMessage &m)
{
    flood_quality_target_rise();
    set(m, 349, 251, 252);
    return true;
}

} // namespace

void event_message_post(int32_t type, int32_t param1, int32_t param2, const MessagePhraseRecord *record)
{
    city_message_popup_request = 1;
    city_message_post(type, param1, param2, record);
}

// The scale is 0, 15, 25, 40, and a quota between two steps snaps to the next one in the direction
// asked: 20 goes up to 25 or down to 15, and 40 goes down to 25.
int32_t event_demand_step(int32_t quota, bool up)
{
    if (up)
        return quota < 15 ? 15 : quota < 25 ? 25 : quota < DEMAND_CEILING ? DEMAND_CEILING : quota;
    if (quota <= 0)
        return quota;
    return quota <= 15 ? 0 : quota <= 25 ? 15 : 25;
}

// Roles work in pairs, 1 and 2, 3 and 4, 5 and 6. Kind 0 moves 3 to 5 and 4 to 6, and kind 1
// reverses that. Kind 2 turns the even role of a pair into the odd one, and kinds 3 and 4 turn odd
// into even. Kinds 3 and 4 differ in their message phrases, not in the role.
int32_t event_city_status_role(int32_t kind, int32_t role)
{
    switch (kind) {
    case 0:
        return role == 3 ? 5 : role == 4 ? 6 : -1;
    case 1:
        return role == 5 ? 3 : role == 6 ? 4 : -1;
    case 2:
        return role == 6 ? 5 : role == 4 ? 3 : role == 2 ? 1 : -1;
    case 3:
    case 4:
        return role == 5 ? 6 : role == 3 ? 4 : role == 1 ? 2 : -1;
    default:
        return -1;
    }
}

void event_effect_stormy_seas(ScenarioEvent &e)
{
    run_effect(e, stormy_seas);
}

void event_effect_sandstorm(ScenarioEvent &e)
{
    run_effect(e, sandstorm);
}

void event_effect_wage_up(ScenarioEvent &e)
{
    run_effect(e, wage_up);
}

void event_effect_wage_down(ScenarioEvent &e)
{
    run_effect(e, wage_down);
}

void event_effect_bad_water(ScenarioEvent &e)
{
    run_effect(e, bad_water);
}

void event_effect_mine_collapse(ScenarioEvent &e)
{
    run_effect(e, mine_collapse);
}

void event_effect_clay_pit_flood(ScenarioEvent &e)
{
    run_effect(e, clay_pit_flood);
}

void event_effect_demand_up(ScenarioEvent &e)
{
    run_effect(e, demand_up);
}

void event_effect_demand_down(ScenarioEvent &e)
{
    run_effect(e, demand_down);
}

void event_effect_price_up(ScenarioEvent &e)
{
    run_effect(e, price_up);
}

void event_effect_price_down(ScenarioEvent &e)
{
    run_effect(e, price_down);
}

void event_effect_kingdom_up(ScenarioEvent &e)
{
    kingdom(e, true);
}

void event_effect_kingdom_down(ScenarioEvent &e)
{
    kingdom(e, false);
}

void event_effect_city_status(ScenarioEvent &e)
{
    run_effect(e, city_status);
}

void event_effect_news(ScenarioEvent &e)
{
    run_effect(e, news);
}

void event_effect_flood(ScenarioEvent &e, int32_t strength)
{
    // Leaves before the shared frame, so in the editor the event is not even marked as fired.
    if (editor_mode)
        return;
    run_effect(e, strength == 0 ? flood_fails : perfect_flood);
}
