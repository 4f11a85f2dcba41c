// The five gods: moods, blessings and curses, festivals and the temple complexes' effects.
#pragma once

#include <cstdint>

// The daily mood update; a = 1 from the day schedule, 0 from the religion advisor (targets only).
void gods_update(int32_t a);
// Year end: the gods' yearly effects (with Ra's complex the kingdom rating rises by 1).
void gods_year_update();
// Month end: a planned festival counts down and is held.
void festival_month_update();
// Player city record at a new game: moods, points and festival counters to their starting values.
void gods_reset();
// The god 0..4 of a temple (types 60..64) or temple complex (65..69); -1 for any other building.
int32_t building_temple_god(int32_t building_id);
// -2 when Ra's temple complex carries its second add-on, else 0 (the wage margin the king sees).
int32_t city_ra_complex_modifier();
// A route's yearly quota (0, 15, 25 or 40 loads) moved up or down by the gods' trade effects.
int32_t god_adjust_trade_quota(int32_t quota);
// Osiris's minor curse: 1 while the next flood is to destroy the farms it reaches, 2 once it destroyed
// one; the flood puts it back to 0 at high water.
int32_t city_farm_flood_destroys();
void city_farm_flood_destroys_set(int32_t value);
