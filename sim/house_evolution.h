// House evolution: each house evolves or declines by the services and goods it has.
#pragma once

#include <cstdint>

// Days of the month on which the houses use up their goods.
constexpr int32_t HOUSE_CONSUME_DAY_A = 0;
constexpr int32_t HOUSE_CONSUME_DAY_B = 7;
// Days a house fails its level before it declines: it declines on the third such day.
constexpr int32_t HOUSE_DEVOLVE_DELAY = 2;

// Tick 39: every house is checked against its level and the next, then evolves, stays or declines.
void house_evolve_all();
// -1 when the house's desirability is at or below its level's devolve bound, 1 when it reaches the
// level's evolve bound, else 0.
int32_t house_desirability_status(int32_t id);
// 1 when the house meets the needs of its level (next = 0) or of the level above (next != 0); each
// failed need raises its city counter.
int32_t house_meets_level(int32_t id, int32_t next);
// Writes the house's evolve_reason: what it lacks at its level, else what it lacks for the next.
// worst_neighbour is the building the information window found lowering the house's desirability (0
// none); it turns the desirability reason 30 into 62.
void house_evolve_reason_compute(int32_t id, int32_t worst_neighbour);
// Days 0 and 7 of the month: the house uses its pottery, linen, luxury goods and beer.
void house_consume_goods(int32_t id);
// The goods need of a house after the scaling for 1x1 houses: (g + 2) / 4, at least 1 when g > 0.
int32_t house_scaled_goods_need(int32_t need, int32_t size);
// Turns the city's need counters and the sentiment complaint into the advisors' advice codes.
void city_needs_advice_update();
// The advice code of a sentiment complaint (0 none, 1 food .. 5 housing): wages 0, jobs 1, food 2,
// taxes 3, housing 4, none 5. The migration advice reads it as its reason code.
int32_t city_sentiment_advice_code(int32_t complaint);
// Nonzero keeps an emptied house at its level: an immigrant moving in does not reset it to level 0.
extern int32_t house_level_freeze;
