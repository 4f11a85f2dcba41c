// The gods' daily moods and points, the monthly blessing or curse of one god drawn at random, the
// effect counters, festivals and the lasting effects of a temple complex.
#include "sim/gods.h"

#include "core/calc.h"
#include "figure/figure_queries.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/god_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/tutorial.h"
#include "sim/city_coverage.h"
#include "sim/city_message.h"
#include "sim/city_ratings.h"
#include "sim/city_sentiment.h"
#include "sim/flood.h"
#include "sim/game_clock.h"
#include "sim/god_effects.h"
#include "sim/health.h"
#include "sim/storage_yard.h"
#include "sim/temple_complex.h"
#include "sim/walker_spawn.h"

#include <algorithm>

namespace
{

// Days a god's mood stays where it is when it is asleep: the campaign's first missions before the
// tutorial wakes the gods.
constexpr int8_t ASLEEP_MOOD = 30;
constexpr int32_t TUTORIAL_GODS_AWAKE = 4;
constexpr int32_t TUTORIAL_BAST_STAGE = 5;
constexpr int32_t TUTORIAL_BAST_MISSION = 1;
constexpr int32_t TUTORIAL_BAST_MOOD = 40;
// Worship adds this to a god's coverage; every month without a festival takes one point, up to 40.
constexpr int32_t TARGET_BONUS = 12;
constexpr int32_t FESTIVAL_MONTHS_WEIGHED = 40;
constexpr int32_t ANGRY_MOOD = 40;
// A blessing needs a festival fewer months ago than this; a curse more months ago than the other.
constexpr int32_t BLESSING_FESTIVAL_MONTHS = 15;
constexpr int32_t CURSE_FESTIVAL_MONTHS = 3;

// Points a god drawn for the day gains by its mood (columns) and the difficulty (rows): blessing points
// at moods 90+, 80+, 70+, above 50; curse points above 30, above 20, above 10, 10 and below.
// clang-format off
constexpr int8_t point_steps[5][8] = {
    {6, 3, 2, 0, 0, 0, 0, 1},
    {4, 2, 1, 0, 0, 0, 1, 1},
    {2, 1, 0, 0, 0, 0, 1, 2},
    {1, 1, 0, 0, 0, 1, 2, 4},
    {1, 0, 0, 0, 0, 2, 3, 5},
};
// Messages of the festival sizes 1..3 (none for Bast's festival).
constexpr int32_t festival_messages[4] = {0, 137, 138, 139};
// Effects when the first festival timer is 0: sentiment and the god's mood by size 1..4; else, when the
// second is 0, the smaller ones (none for size 4).
struct FestivalEffect {
    int32_t sentiment;
    int32_t mood;
};
constexpr FestivalEffect festival_full[5] = {{0, 0}, {6, 1}, {10, 2}, {15, 3}, {15, 3}};
constexpr FestivalEffect festival_small[5] = {{0, 0}, {2, 1}, {3, 2}, {5, 5}, {0, 0}};
// clang-format on

// The lower and upper bound of every target by the city's population.
struct MoodBounds {
    int32_t low;
    int32_t high;
};

MoodBounds mood_bounds(int32_t population)
{
    if (population < 400)
        return {50, 50};
    if (population < 450)
        return {40, 60};
    if (population < 500)
        return {30, 70};
    if (population < 550)
        return {20, 80};
    if (population < 600)
        return {10, 90};
    return {0, 100};
}

int32_t god_status(int32_t god)
{
    return god >= 0 && god < GOD_COUNT ? scenario_record.gods_known[god] : GOD_STATUS_ABSENT;
}

bool campaign_mission()
{
    return !settings_record.custom_map_flag;
}

int32_t difficulty_row()
{
    return std::clamp(settings_record.difficulty, 0, 4);
}

int8_t clamp_points(int32_t v)
{
    return static_cast<int8_t>(std::clamp(v, 0, GOD_POINTS_MAX));
}

void mood_change(CityRecord &c, int32_t god, int32_t delta)
{
    c.god_mood[god] = static_cast<int8_t>(std::clamp(c.god_mood[god] + delta, 0, 100));
}

// The day's points of god g, drawn for the day, by its mood.
void points_gather(CityRecord &c, int32_t g)
{
    const int8_t *step = point_steps[difficulty_row()];
    const int32_t m = c.god_mood[g];
    int32_t bless = c.god_blessing_points[g];
    int32_t curse = c.god_curse_points[g];
    if (m > 50) {
        bless += m >= 90 ? step[0] : m >= 80 ? step[1] : m >= 70 ? step[2] : step[3];
        curse = 0;
    } else if (m == 50) {
        curse = 0;
    } else {
        bless = 0;
        curse += m > 30 ? step[4] : m > 20 ? step[5] : m > 10 ? step[6] : step[7];
    }
    c.god_blessing_points[g] = clamp_points(bless);
    c.god_curse_points[g] = clamp_points(curse);
}

// After the month's first mood step the stored targets lean towards the complex's god and the patron;
// the next day recomputes them, so only the advisors see this for the rest of the day.
void targets_scale_monthly(CityRecord &c, const MoodBounds &bounds)
{
    const int32_t complex_god = c.has_temple_complex ? building_temple_god(c.temple_complex_id) : -1;
    for (int32_t g = 0; g < GOD_COUNT; g++) {
        const int32_t status = god_status(g);
        int32_t num = 1;
        int32_t den = 1;
        if (complex_god >= 0) {
            if (g == complex_god) {
                num = 115;
                den = 100;
            } else if (status == GOD_STATUS_PATRON) {
                num = 90;
                den = 100;
            } else if (status == GOD_STATUS_LOCAL) {
                num = 19;
                den = 20;
            }
        } else if (status == GOD_STATUS_PATRON) {
            num = 49;
            den = 50;
        }
        if (num == den)
            continue;
        const int32_t scaled = (c.god_target_mood[g] * num * 2 + den) / (2 * den);
        c.god_target_mood[g] = static_cast<int8_t>(std::max(std::min(scaled, 100), bounds.low));
    }
}

void message_post(int32_t type)
{
    city_message_popup_request = 1;
    city_message_post(type, 0, 0, nullptr);
}

// The random draws of the outcomes come from the C library's generator, in the order listed.
bool half()
{
    return plat_rand() % 2 == 0;
}

void osiris_event(int32_t kind)
{
    CityRecord &c = city_current();
    switch (kind) {
    case GOD_EVENT_MAJOR_BLESSING:
        if (half()) {
            message_post(295);
            c.farm_double_harvest = 1;
        } else {
            message_post(340);
            flood_quality_target_adjust(plat_rand() % 3 * 10 + 20);
        }
        break;
    case GOD_EVENT_MINOR_BLESSING:
        message_post(321);
        flood_quality_target_adjust(plat_rand() % 4 * 5 + 5);
        break;
    case GOD_EVENT_MAJOR_CURSE:
        message_post(140);
        flood_quality_target_adjust(-(plat_rand() % 3 * 10 + 20));
        break;
    default:
        if (half()) {
            message_post(290);
            c.farm_flood_destroys = 1;
        } else {
            message_post(341);
            flood_quality_target_adjust(-(plat_rand() % 4 * 5 + 5));
        }
        break;
    }
}

void ra_event(int32_t kind)
{
    CityRecord &c = city_current();
    switch (kind) {
    case GOD_EVENT_MAJOR_BLESSING:
        if (half()) {
            message_post(296);
            c.god_export_bonus = GOD_EFFECT_MONTHS;
        } else {
            message_post(329);
            city_kingdom_rating_change(15);
        }
        break;
    case GOD_EVENT_MINOR_BLESSING:
        if (half()) {
            message_post(331);
            c.god_trade_favour = GOD_EFFECT_MONTHS;
        } else {
            message_post(322);
            city_kingdom_rating_change(5);
        }
        break;
    case GOD_EVENT_MAJOR_CURSE:
        if (plat_rand() % 3 == 0) {
            message_post(332);
            c.god_trade_disfavour = GOD_EFFECT_MONTHS;
        } else if (plat_rand() % 3 == 1) {
            message_post(280);
            city_kingdom_rating_change(-15);
        } else {
            message_post(333);
            c.god_trade_embargo = GOD_EFFECT_MONTHS;
        }
        break;
    default:
        if (half()) {
            message_post(334);
            c.god_trade_wrath = GOD_EFFECT_MONTHS;
        } else {
            message_post(291);
            city_kingdom_rating_change(-5);
        }
        break;
    }
}

bool city_has_storage_yard()
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        const Building &b = building_get(id);
        if (b.state == BUILDING_STATE_IN_USE && (b.type == BUILD_WAREHOUSE || b.type == BUILD_WAREHOUSE2))
            return true;
    }
    return false;
}

void ptah_event(int32_t kind)
{
    switch (kind) {
    case GOD_EVENT_MAJOR_BLESSING:
        message_post(god_ptah_fill_storage() ? 297 : 145);
        break;
    case GOD_EVENT_MINOR_BLESSING:
        message_post(323);
        god_ptah_supply_workshops();
        break;
    case GOD_EVENT_MAJOR_CURSE:
        message_post(god_ptah_destroy_industry() ? 142 : 141);
        break;
    default:
        if (city_has_storage_yard()) {
            message_post(292);
            god_ptah_destroy_storage();
        } else {
            message_post(141);
        }
        break;
    }
}

void seth_event(int32_t kind)
{
    CityRecord &c = city_current();
    switch (kind) {
    case GOD_EVENT_MAJOR_BLESSING:
        message_post(298);
        c.god_enemy_bane = 10;
        break;
    case GOD_EVENT_MINOR_BLESSING:
        message_post(324);
        c.god_army_shield = 10;
        break;
    case GOD_EVENT_MAJOR_CURSE:
        message_post(281);
        figure_ships_to_wrecks();
        break;
    default:
        message_post(god_seth_destroy_fort() ? 293 : 143);
        break;
    }
}

void bast_festival()
{
    CityRecord &c = city_current();
    c.festival_planned_size = FESTIVAL_BAST;
    c.festival_months_left = 1;
    c.festival_repeat_a = 1;
    c.festival_god = GOD_OSIRIS;
    festival_month_update();
    for (int32_t g = GOD_RA; g <= GOD_SETH; g++)
        c.god_months_since_festival[g] = 0;
}

void bast_event(int32_t kind)
{
    switch (kind) {
    case GOD_EVENT_MAJOR_BLESSING:
        message_post(299);
        god_bast_fill_houses();
        break;
    case GOD_EVENT_MINOR_BLESSING:
        message_post(325);
        bast_festival();
        break;
    case GOD_EVENT_MAJOR_CURSE:
        message_post(144);
        god_bast_destroy_houses();
        break;
    default:
        message_post(294);
        plague_strike(1);
        break;
    }
}

// Which outcome, if any, the monthly roll gives by the god's points and its last festival.
int32_t event_kind_rolled(const CityRecord &c, int32_t god)
{
    const int32_t months = c.god_months_since_festival[god];
    const int32_t bless = c.god_blessing_points[god];
    const int32_t curse = c.god_curse_points[god];
    if (bless == GOD_POINTS_MAX && months < BLESSING_FESTIVAL_MONTHS)
        return GOD_EVENT_MAJOR_BLESSING;
    if (bless >= GOD_POINTS_MINOR && months < BLESSING_FESTIVAL_MONTHS)
        return GOD_EVENT_MINOR_BLESSING;
    if (curse == GOD_POINTS_MAX && months > CURSE_FESTIVAL_MONTHS)
        return GOD_EVENT_MAJOR_CURSE;
    if (curse >= GOD_POINTS_MINOR && months > CURSE_FESTIVAL_MONTHS)
        return GOD_EVENT_MINOR_CURSE;
    return 0;
}

int16_t counter_tick(int16_t v)
{
    return v >= 0 ? static_cast<int16_t>(v - 1) : v;
}

int32_t counter_tick(int32_t v)
{
    return v >= 0 ? v - 1 : v;
}

int32_t complex_god()
{
    const CityRecord &c = city_current();
    return c.has_temple_complex ? building_temple_god(c.temple_complex_id) : -1;
}

} // namespace

void gods_update(int32_t a)
{
    CityRecord &c = city_current();
    if (campaign_mission() && !tutorial_flags[TUTORIAL_GODS_AWAKE]) {
        for (int32_t g = 0; g < GOD_COUNT; g++) {
            c.god_target_mood[g] = ASLEEP_MOOD;
            c.god_mood[g] = ASLEEP_MOOD;
        }
        return;
    }
    const MoodBounds bounds = mood_bounds(c.population);
    for (int32_t g = 0; g < GOD_COUNT; g++) {
        if (!god_is_present(g))
            continue;
        const int32_t coverage = static_cast<uint8_t>(city_coverage[COVERAGE_GOD_FIRST + g]);
        int32_t target =
            coverage + TARGET_BONUS - std::min(c.god_months_since_festival[g], FESTIVAL_MONTHS_WEIGHED);
        target = std::min(target, 100);
        target = std::min(std::max(target, bounds.low), bounds.high);
        c.god_target_mood[g] = static_cast<int8_t>(target);
    }
    if (a == 0)
        return;

    const bool first_mission =
        campaign_mission() && settings_record.campaign_mission == 0 && settings_record.campaign_period == 0;
    for (int32_t g = 0; g < GOD_COUNT; g++) {
        if (!god_is_present(g))
            continue;
        if (c.god_mood[g] < c.god_target_mood[g])
            c.god_mood[g]++;
        else if (c.god_mood[g] > c.god_target_mood[g])
            c.god_mood[g]--;
        if (first_mission && c.god_mood[g] < 50)
            c.god_mood[g] = 50;
    }

    const int32_t drawn = plat_rand() % GOD_COUNT;
    if (god_is_present(drawn))
        points_gather(c, drawn);
    for (int32_t g = 0; g < GOD_COUNT; g++) {
        if (c.god_mood[g] < 50)
            c.god_blessing_points[g] = 0;
        if (c.god_mood[g] > 50)
            c.god_curse_points[g] = 0;
    }

    if (campaign_mission() && settings_record.campaign_mission == TUTORIAL_BAST_MISSION &&
        tutorial_flags[TUTORIAL_GODS_AWAKE] && !tutorial_flags[TUTORIAL_BAST_STAGE] &&
        c.god_mood[GOD_BAST] >= TUTORIAL_BAST_MOOD)
        tutorial_stage_unlock(TUTORIAL_BAST_STAGE);

    if (game_day != 0)
        return;
    god_effect_timers_tick();
    for (int32_t g = 0; g < GOD_COUNT; g++)
        if (god_is_present(g))
            c.god_months_since_festival[g]++;
    if (settings_record.gods_enabled)
        god_event(drawn, GOD_EVENT_ROLL);
    targets_scale_monthly(city_current(), bounds);
}

void god_event(int32_t god, int32_t kind)
{
    if (!god_is_present(god))
        return;
    CityRecord &c = city_current();
    if (kind == GOD_EVENT_ROLL)
        kind = event_kind_rolled(c, god);
    switch (kind) {
    case GOD_EVENT_MAJOR_BLESSING:
        c.god_blessing_points[god] = 0;
        mood_change(c, god, -30);
        break;
    case GOD_EVENT_MINOR_BLESSING:
        c.god_blessing_points[god] = 0;
        mood_change(c, god, -12);
        break;
    case GOD_EVENT_MAJOR_CURSE:
        c.god_curse_points[god] = 0;
        mood_change(c, god, 30);
        break;
    case GOD_EVENT_MINOR_CURSE:
        c.god_curse_points[god] = 0;
        mood_change(c, god, 12);
        break;
    default:
        return;
    }
    switch (god) {
    case GOD_OSIRIS:
        osiris_event(kind);
        break;
    case GOD_RA:
        ra_event(kind);
        break;
    case GOD_PTAH:
        ptah_event(kind);
        break;
    case GOD_SETH:
        seth_event(kind);
        break;
    default:
        bast_event(kind);
        break;
    }
}

void god_event_forced(int32_t god, int32_t kind)
{
    if (kind >= GOD_EVENT_MAJOR_BLESSING && kind <= GOD_EVENT_MINOR_CURSE)
        god_event(god, kind);
}

void gods_year_update()
{
    if (complex_god() == GOD_RA)
        city_kingdom_rating_change(1);
}

void festival_month_update()
{
    CityRecord &c = city_current();
    if (c.festival_repeat_a != 0)
        c.festival_repeat_a--;
    if (c.festival_repeat_b != 0)
        c.festival_repeat_b--;
    if (c.festival_planned_size == 0)
        return;
    c.festival_months_left--;
    if (c.festival_months_left > 0)
        return;

    const int32_t size = std::clamp(c.festival_planned_size, FESTIVAL_SMALL, FESTIVAL_BAST);
    const int32_t god = std::clamp(c.festival_god, 0, GOD_COUNT - 1);
    if (c.festival_repeat_a == 0) {
        houses_sentiment_add(festival_full[size].sentiment);
        if (size == FESTIVAL_BAST) {
            for (int32_t g = 0; g < GOD_COUNT; g++)
                if (g != GOD_BAST)
                    mood_change(c, g, festival_full[size].mood);
        } else {
            mood_change(c, god, festival_full[size].mood);
        }
    } else if (c.festival_repeat_b == 0 && size != FESTIVAL_BAST) {
        mood_change(c, god, festival_small[size].mood);
        houses_sentiment_add(festival_small[size].sentiment);
    }
    c.months_since_festival = 1;
    c.god_months_since_festival[god] = 0;
    if (size < FESTIVAL_BAST)
        message_post(festival_messages[size]);
    festival_send_priests(size * 10);
    c.festival_planned_size = 0;
    c.festival_months_left = 0;
}

int32_t festival_cost(int32_t size)
{
    const CityRecord &c = city_current();
    switch (size) {
    case FESTIVAL_SMALL:
        return c.festival_cost_small;
    case FESTIVAL_LARGE:
        return c.festival_cost_large;
    case FESTIVAL_GRAND:
        return c.festival_cost_grand;
    default:
        return 0;
    }
}

bool festival_schedule(int32_t god, int32_t size)
{
    CityRecord &c = city_current();
    if (c.treasury < FESTIVAL_TREASURY_FLOOR || god < 0 || god >= GOD_COUNT || size < FESTIVAL_SMALL ||
        size > FESTIVAL_GRAND)
        return false;
    c.festival_god = god;
    c.festival_planned_size = size;
    c.festival_months_left = size + 1;
    if (c.festival_repeat_a == 0)
        c.festival_repeat_a = GOD_EFFECT_MONTHS;
    else if (c.festival_repeat_b == 0)
        c.festival_repeat_b = GOD_EFFECT_MONTHS;
    else
        c.festival_months_left += c.festival_repeat_a;
    const int32_t cost = festival_cost(size);
    c.treasury = calc_saturate_i32(int64_t{c.treasury} - cost);
    // The word the festival advisor once kept its yearly expenses in is last month's migration count;
    // the festival is booked on the finance page's further expense line instead.
    c.extra_expense_this_year += cost;
    if (size == FESTIVAL_GRAND)
        storage_yards_take_round_robin(current_city_index, RESOURCE_BEER, c.festival_beer_needed);
    return true;
}

void gods_reset()
{
    CityRecord &c = city_record_get(CITY_PLAYER);
    for (int32_t g = 0; g < GOD_COUNT; g++) {
        c.god_target_mood[g] = 50;
        c.god_mood[g] = 50;
        c.god_blessing_points[g] = 0;
        c.god_curse_points[g] = 0;
        c.god_months_since_festival[g] = 0;
        c.god_spare_a[g] = 0;
        c.god_spare_b[g] = 0;
        c.god_spare_c[g] = 0;
    }
    c.god_trade_favour = -1;
    c.god_trade_disfavour = -1;
    c.god_trade_wrath = -1;
    c.god_export_bonus = -1;
    c.god_trade_embargo = -1;
}

bool god_find_angriest()
{
    CityRecord &c = city_current();
    int32_t found = -1;
    int32_t most = 0;
    // Only the gods the city knows: one it does not keeps the mood it had while the gods slept.
    for (int32_t g = 0; g < GOD_COUNT; g++)
        if (god_is_present(g) && c.god_curse_points[g] > most) {
            most = c.god_curse_points[g];
            found = g;
        }
    if (found < 0) {
        int32_t lowest = ANGRY_MOOD;
        for (int32_t g = 0; g < GOD_COUNT; g++)
            if (god_is_present(g) && c.god_mood[g] < lowest) {
                lowest = c.god_mood[g];
                found = g;
            }
    }
    c.god_to_warn_about = found + 1;
    return found >= 0;
}

int32_t god_with_status(int32_t status)
{
    for (int32_t g = 0; g < GOD_COUNT; g++)
        if (god_status(g) == status)
            return g;
    return -1;
}

bool god_is_present(int32_t god)
{
    return god_status(god) != GOD_STATUS_ABSENT;
}

int32_t building_temple_god(int32_t building_id)
{
    return building_type_temple_god(building_get(building_id).type);
}

int32_t city_ra_complex_modifier()
{
    return city_temple_complex_has_addon(GOD_RA, 2) ? -2 : 0;
}

int32_t god_trade_mood()
{
    const CityRecord &c = city_current();
    return (c.god_trade_favour > 0 ? 1 : 0) - (c.god_trade_disfavour > 0 ? 2 : 0) -
           (c.god_trade_wrath > 0 ? 1 : 0);
}

int32_t god_adjust_trade_quota(int32_t quota)
{
    if (quota == 0)
        return 0;
    const int32_t mood = god_trade_mood();
    if (mood == 1)
        return quota == 25 ? 40 : quota == 15 ? 25 : quota < 15 ? 15 : quota;
    if (mood == -1)
        return quota == 40 ? 25 : quota == 25 ? 15 : quota == 15 ? 0 : quota;
    if (mood <= -2)
        return quota == 40 ? 15 : quota == 25 || quota == 15 ? 0 : quota;
    return quota;
}

int32_t god_food_consumption(int32_t city)
{
    const CityRecord &c = city_record_get(city);
    const bool bast = c.has_temple_complex && building_temple_god(c.temple_complex_id) == GOD_BAST;
    return bast || city_temple_complex_has_addon(GOD_OSIRIS, 1) ? 20 : 25;
}

int32_t god_seth_soldier_bonus(int32_t trained_at_academy)
{
    if (complex_god() == GOD_SETH)
        return trained_at_academy ? 35 : 10;
    return trained_at_academy ? 25 : 0;
}

void god_effect_timers_tick()
{
    CityRecord &c = city_current();
    c.god_trade_favour = counter_tick(c.god_trade_favour);
    c.god_trade_disfavour = counter_tick(c.god_trade_disfavour);
    c.god_trade_wrath = counter_tick(c.god_trade_wrath);
    c.god_export_bonus = counter_tick(c.god_export_bonus);
    c.god_trade_embargo = counter_tick(c.god_trade_embargo);
}

bool city_trade_blessing_active()
{
    return city_current().god_export_bonus > 0;
}

bool city_farm_double_harvest()
{
    return city_current().farm_double_harvest != 0;
}

void city_farm_double_harvest_clear()
{
    city_current().farm_double_harvest = 0;
}

int32_t city_farm_flood_destroys()
{
    return city_current().farm_flood_destroys;
}

void city_farm_flood_destroys_set(int32_t value)
{
    city_current().farm_flood_destroys = value;
}

bool city_trade_embargo_active()
{
    return city_current().god_trade_embargo > 0;
}

int32_t city_enemy_bane()
{
    return city_current().god_enemy_bane;
}

void city_enemy_bane_set(int32_t count)
{
    city_current().god_enemy_bane = std::max(count, 0);
}

bool city_army_shield()
{
    return city_current().god_army_shield != 0;
}

void city_army_shield_clear()
{
    city_current().god_army_shield = 0;
}
