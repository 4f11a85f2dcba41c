// The five gods: moods, blessings and curses, festivals and the temple complexes' effects.
#pragma once

#include <cstdint>

// Kinds of god_event: the monthly roll and the four forced outcomes.
constexpr int32_t GOD_EVENT_ROLL = -1;
constexpr int32_t GOD_EVENT_MAJOR_BLESSING = 1;
constexpr int32_t GOD_EVENT_MINOR_BLESSING = 2;
constexpr int32_t GOD_EVENT_MAJOR_CURSE = 3;
constexpr int32_t GOD_EVENT_MINOR_CURSE = 4;

// Points gathered by a god are capped here; a blessing or curse of the major kind needs the full amount.
constexpr int32_t GOD_POINTS_MAX = 50;
constexpr int32_t GOD_POINTS_MINOR = 20;
// Festival sizes: the three the player plans, and Bast's festival given by her blessing.
constexpr int32_t FESTIVAL_SMALL = 1;
constexpr int32_t FESTIVAL_LARGE = 2;
constexpr int32_t FESTIVAL_GRAND = 3;
constexpr int32_t FESTIVAL_BAST = 4;
// Below this the treasury pays for no festival.
constexpr int32_t FESTIVAL_TREASURY_FLOOR = -4999;
// Month counters the god effects start with.
constexpr int32_t GOD_EFFECT_MONTHS = 12;
// The sound of a building destroyed by a god.
constexpr int32_t GOD_DESTRUCTION_EFFECT = 17;

// The daily mood update; a = 1 from the day schedule, 0 from the religion advisor (targets only).
void gods_update(int32_t a);
// Blessing or curse check of one god: kind GOD_EVENT_ROLL is the monthly roll, 1..4 force an outcome.
// Nothing for an absent god or one outside 0..4.
void god_event(int32_t god, int32_t kind);
// The event of god 0..4 with a forced kind: 1 major blessing, 2 minor blessing, 3 major curse, 4 minor
// curse; a god absent from the scenario is left alone.
void god_event_forced(int32_t god, int32_t kind);
// Year end: the gods' yearly effects (with Ra's complex the kingdom rating rises by 1).
void gods_year_update();
// Month end: a planned festival counts down and is held.
void festival_month_update();
// Plans a festival of the size (1..3) for the god (0..4): refused (false) while the treasury is below
// FESTIVAL_TREASURY_FLOOR or for a size or god out of range; charges its price and, for the grand size,
// takes its beer from the storage yards.
bool festival_schedule(int32_t god, int32_t size);
// The price of a festival size (1..3) in the current city; 0 for another size.
int32_t festival_cost(int32_t size);
// Player city record at a new game: moods, points and festival counters to their starting values.
void gods_reset();
// The god with the most curse points (the first of equals) when any has some, else the one with the
// lowest mood below 40; stores god + 1 (0 none) as the angriest god and returns whether there is one.
bool god_find_angriest();
// The first god whose scenario status is the value, or -1.
int32_t god_with_status(int32_t status);
// True when the mission worships the god (status local or patron); false for a god outside 0..4.
bool god_is_present(int32_t god);
// The god 0..4 of a temple (types 60..64) or temple complex (65..69); -1 for any other building.
int32_t building_temple_god(int32_t building_id);
// -2 when Ra's temple complex carries its second add-on, else 0 (the wage margin the king sees).
int32_t city_ra_complex_modifier();
// -3..1: Ra's favour (+1), disfavour (-2) and wrath (-1) together.
int32_t god_trade_mood();
// A route's yearly quota (0, 15, 25 or 40 loads) moved up or down by the gods' trade effects.
int32_t god_adjust_trade_quota(int32_t quota);
// The food-consumption percentage of the city's houses: 20 with Bast's temple complex or Osiris's carrying
// its first add-on, else 25.
int32_t god_food_consumption(int32_t city);
// The training a recruit brings to its legion: with Seth's complex 35 from an academy, else 10; without
// it 25 and 0.
int32_t god_seth_soldier_bonus(int32_t trained_at_academy);
// Month start: every god effect counter at 0 or more drops by 1, so an idle one rests at -1.
void god_effect_timers_tick();
// The trade blessing is running: exports sell at 150 %.
bool city_trade_blessing_active();
// Osiris's blessing doubles the floodplain harvests of one day; the walker pass uses it up.
bool city_farm_double_harvest();
void city_farm_double_harvest_clear();
// Osiris's minor curse: 1 while the next flood is to destroy the farms it reaches, 2 once it destroyed
// one; the flood puts it back to 0 at high water.
int32_t city_farm_flood_destroys();
void city_farm_flood_destroys_set(int32_t value);
// The god effects the rest of the city spends: the trade embargo is running; enemies to strike down on
// arrival; the army's shield for its next distant battle.
bool city_trade_embargo_active();
int32_t city_enemy_bane();
void city_enemy_bane_set(int32_t count);
bool city_army_shield();
void city_army_shield_clear();
