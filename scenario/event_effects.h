// What the simple event types do to the world and the city when their month comes (storms, wages, bad
// water, mines, demand, prices, kingdom, trade cities, news, floods), and the earthquakes that crack the
// map tick by tick.
#pragma once

#include "records/message_phrase_record.h"
#include "records/scenario_event.h"

#include <cstdint>

// City message types of the effects.
constexpr int32_t MESSAGE_EARTHQUAKE = 261;
constexpr int32_t MESSAGE_KINGDOM_NEWS = 131;
// Days a stormy sea or a sandstorm stops that trade.
constexpr int32_t TRADE_STOPPAGE_DAYS = 48;
// Steps of an earthquake per unit of its amount (and at least this many).
constexpr int32_t EARTHQUAKE_STEPS_PER_AMOUNT = 25;
// Terrain an earthquake crack never enters: rock, water, elevation edge.
constexpr uint32_t EARTHQUAKE_BLOCKING_TERRAIN = 0x2 | 0x4 | 0x200;
constexpr int32_t EARTHQUAKE_EFFECT = 17;

// Posts an event's city message so that it opens at once (the pop-up request is set before the post).
void event_message_post(int32_t type, int32_t param1, int32_t param2, const MessagePhraseRecord *record);

// Each runs inside the frame every simple effect shares: nothing unless the event's month is now; the
// event is marked fired; the effect; then (unless it could not apply) its message and its comply link.
void event_effect_stormy_seas(ScenarioEvent &e);
void event_effect_sandstorm(ScenarioEvent &e);
void event_effect_wage_up(ScenarioEvent &e);
void event_effect_wage_down(ScenarioEvent &e);
void event_effect_bad_water(ScenarioEvent &e);
void event_effect_mine_collapse(ScenarioEvent &e);
void event_effect_clay_pit_flood(ScenarioEvent &e);
void event_effect_demand_up(ScenarioEvent &e);
void event_effect_demand_down(ScenarioEvent &e);
void event_effect_price_up(ScenarioEvent &e);
void event_effect_price_down(ScenarioEvent &e);
void event_effect_kingdom_up(ScenarioEvent &e);
void event_effect_kingdom_down(ScenarioEvent &e);
void event_effect_city_status(ScenarioEvent &e);
void event_effect_news(ScenarioEvent &e);
// strength 0: this year's flood worsens; 100: it improves.
void event_effect_flood(ScenarioEvent &e, int32_t strength);

// The demand step of a route quota: up 0..14 -> 15, 15..24 -> 25, 25..39 -> 40; down 1..15 -> 0,
// 16..25 -> 15, above 25 -> 25. Quotas at the end of the scale stay (the effect then does not apply).
int32_t event_demand_step(int32_t quota, bool up);
// The role a trade city takes for a city-status kind; -1 when the kind does not apply to the role.
int32_t event_city_status_role(int32_t kind, int32_t role);

// One earthquake step per tick: the first earthquake that acts ends the tick's pass.
bool earthquake_step(ScenarioEvent &e);
bool earthquake_tile_allowed(int32_t x, int32_t y);
void earthquake_crack_tile(int32_t x, int32_t y);
