// House evolution: the daily test of every house against its level and the next, the reason code the
// information window shows, the goods the houses use and the advice codes of the need counters.
#include "sim/house_evolution.h"

#include "figure/map_spiral.h"
#include "map/map_routing.h"
#include "map/terrain_images.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "scenario/goods_lists.h"
#include "scenario/trade.h"
#include "sim/game_clock.h"
#include "sim/house_footprint.h"
#include "sim/house_model.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

// No rule of the city sets it: it stays 0 unless set by hand.
int32_t house_level_freeze;

namespace
{

// House inventory slots of the four goods.
constexpr int32_t SLOT_BEER = 8;
constexpr int32_t SLOT_POTTERY = 9;
constexpr int32_t SLOT_LINEN = 10;
constexpr int32_t SLOT_LUXURY = 11;
constexpr int32_t LAST_FOOD = 8;
constexpr int32_t TOP_LEVEL = HOUSE_LEVEL_COUNT - 1;

// Reason codes shown by the information window (text group 127, entry code + 41).
enum EvolveReason : int32_t {
    REASON_DECLINING = 0,
    REASON_WATER_WELL = 1,
    REASON_WATER_PIPED = 2,
    REASON_NO_ENTERTAINMENT = 3,
    REASON_LITTLE_ENTERTAINMENT = 4, // 4..8 by the need
    REASON_FOODS = 9,                // 9..11 for a need of 1..3 kinds
    REASON_EDUCATION_1 = 14,
    REASON_EDUCATION_2_TEACHER = 15,
    REASON_EDUCATION_2_LIBRARIAN = 16,
    REASON_EDUCATION_3 = 17,
    REASON_MAGISTRATE = 18,
    REASON_POTTERY = 19,
    REASON_RELIGION = 20, // 20..22 for a need of 1..3
    REASON_DENTIST = 23,
    REASON_HEALTH_1 = 24,
    REASON_HEALTH_2_PHYSICIAN = 25,
    REASON_HEALTH_2 = 26,
    REASON_LINEN = 27,
    REASON_BEER = 29,
    REASON_NEXT_DESIRABILITY = 30,
    REASON_NEXT = 30, // the next level's codes are the own level's + 30, except the luxury ones
    REASON_TOP_LEVEL = 60,
    REASON_WILL_EVOLVE = 61,
    REASON_NEXT_DESIRABILITY_NEIGHBOUR = 62,
    REASON_NO_ROOM = 64,
    REASON_NEXT_LUXURY = 68,
    REASON_LUXURY_KINDS = 70,
    REASON_LUXURY = 72,
    REASON_NEXT_LUXURY_KINDS = 74,
    REASON_NONE = -1,
};

// The entertainment need bands of reasons 4..8 (and 34..38).
constexpr int32_t entertainment_band_limits[] = {10, 25, 50, 80};

// The city's kinds of food that the house holds.
int32_t food_kinds_held(const Building &b)
{
    int32_t kinds = 0;
    for (int32_t i = 0; i < foods_list_count && i < FOODS_LIST_MAX; i++) {
        const int32_t food = foods_list[i];
        if (food >= 1 && food <= LAST_FOOD && b.inventory[food - 1] != 0)
            kinds++;
    }
    return kinds;
}

bool has_water(const Building &b, int32_t need)
{
    if (b.water_sup != 0 || need <= 0)
        return true;
    return need == 1 && b.well_sup != 0;
}

struct ScaledGoods {
    int32_t pottery, linen, luxury, beer;
};

ScaledGoods scaled_goods(const HouseModel &m, int32_t size)
{
    return {house_scaled_goods_need(m.pottery, size), house_scaled_goods_need(m.linen, size),
            house_scaled_goods_need(m.luxury_goods, size), house_scaled_goods_need(m.beer, size)};
}

// The first need of the row the house lacks, as an own-level reason code, in the information window's
// order: water, entertainment, foods, education, magistrate, pottery, religion, dentist, health, beer,
// linen, luxury goods, second luxury kind. REASON_NONE when nothing is missing. For the next level an
// education need of 3 has no code, and the tests go on.
int32_t first_missing_need(const Building &b, const HouseModel &m, bool next)
{
    if (!has_water(b, m.water))
        return m.water == 1 ? REASON_WATER_WELL : REASON_WATER_PIPED;
    if (m.entertainment > b.house_entertainment) {
        if (b.house_entertainment == 0)
            return REASON_NO_ENTERTAINMENT;
        int32_t band = 0;
        while (band < 4 && m.entertainment >= entertainment_band_limits[band])
            band++;
        return REASON_LITTLE_ENTERTAINMENT + band;
    }
    if (m.food_types >= 1 && m.food_types <= 3 && m.food_types > food_kinds_held(b))
        return REASON_FOODS + m.food_types - 1;
    if (m.education > b.house_education) {
        if (m.education == 1)
            return REASON_EDUCATION_1;
        if (m.education == 2 && b.service_access[SERVICE_TEACHER])
            return REASON_EDUCATION_2_TEACHER;
        if (m.education == 2 && b.service_access[SERVICE_LIBRARIAN])
            return REASON_EDUCATION_2_LIBRARIAN;
        if (m.education == 3 && !next)
            return REASON_EDUCATION_3;
    }
    if (m.magistrate > b.service_access[SERVICE_MAGISTRATE])
        return REASON_MAGISTRATE;
    const ScaledGoods g = scaled_goods(m, b.size);
    if (g.pottery > b.inventory[SLOT_POTTERY])
        return REASON_POTTERY;
    if (m.religion >= 1 && m.religion <= 3 && m.religion > b.house_religion)
        return REASON_RELIGION + m.religion - 1;
    if (m.dentist > b.service_access[SERVICE_DENTIST])
        return REASON_DENTIST;
    if (m.health > b.house_health) {
        if (m.health == 1)
            return REASON_HEALTH_1;
        return b.service_access[SERVICE_PHYSICIAN] ? REASON_HEALTH_2_PHYSICIAN : REASON_HEALTH_2;
    }
    if (g.beer > b.inventory[SLOT_BEER])
        return REASON_BEER;
    if (g.linen > b.inventory[SLOT_LINEN])
        return REASON_LINEN;
    if (g.luxury > b.inventory[SLOT_LUXURY])
        return REASON_LUXURY;
    if (m.luxury_goods >= 2 && trade_luxury_kinds_available() < 2)
        return REASON_LUXURY_KINDS;
    return REASON_NONE;
}

// The next level's code of an own-level need code.
int32_t next_level_reason(int32_t own)
{
    switch (own) {
    case REASON_NONE:
        return REASON_NONE;
    case REASON_LUXURY:
        return REASON_NEXT_LUXURY;
    case REASON_LUXURY_KINDS:
        return REASON_NEXT_LUXURY_KINDS;
    default:
        return own + REASON_NEXT;
    }
}

void clear_need_counters(CityRecord &c)
{
    // One by one: the sphinx stage sits among these counters.
    for (int32_t *counter :
         {&c.houses_lacking_piped_water,    &c.houses_lacking_well,       &c.houses_lacking_entertainment,
          &c.houses_short_of_entertainment, &c.houses_lacking_education,  &c.houses_short_of_education,
          &c.houses_with_education,         &c.houses_with_education_2,   &c.houses_lacking_religion_1,
          &c.houses_lacking_religion_2,     &c.houses_lacking_religion_3, &c.houses_with_religion,
          &c.houses_lacking_dentist,        &c.houses_with_dentist,       &c.houses_lacking_magistrate,
          &c.houses_short_of_magistrate,    &c.houses_with_magistrate,    &c.houses_with_magistrate_2,
          &c.houses_lacking_health_1,       &c.houses_lacking_health_2,   &c.houses_with_health,
          &c.houses_lacking_food_types})
        *counter = 0;
}

// Growth into a larger square: the footprint code finds room, clears the way and moves the house.
void grow_into(int32_t id, int32_t tiles, void (*grower)(int32_t, int32_t))
{
    if (!house_find_room(id, tiles))
        return;
    g_buildings[id].house_merged = 0;
    house_split_blockers(id, tiles);
    grower(id, house_absorb_square(id, tiles));
}

void evolve(int32_t id, int32_t level)
{
    const int32_t type = BUILD_HOUSE_FIRST + level;
    switch (level) {
    case 9:
        grow_into(id, 4, house_grow_to_2x2);
        break;
    case 13:
        grow_into(id, 9, house_grow_to_3x3);
        break;
    case 17:
        grow_into(id, 16, house_grow_to_4x4);
        break;
    case TOP_LEVEL:
        break;
    default:
        house_change_level(id, type + 1);
        break;
    }
}

void devolve(int32_t id, int32_t level)
{
    const int32_t type = BUILD_HOUSE_FIRST + level;
    switch (level) {
    case 0:
        break;
    case 10:
        house_split_2x2(id);
        break;
    case 14:
        house_shrink_3x3(id);
        break;
    case 18:
        house_shrink_4x4(id);
        break;
    default:
        house_change_level(id, type - 1);
        break;
    }
}

// The routine of one level: the merge attempt below level 10, then the tests of the level and the next.
template <int Level> void house_evolve_level(int32_t id)
{
    Building &b = g_buildings[id];
    if (Level <= 1 && b.pop < 1)
        return;
    if (Level <= 9)
        house_try_merge(id);
    int32_t s = house_desirability_status(id);
    if (house_meets_level(id, 0)) {
        if (s == 1)
            s = house_meets_level(id, 1);
        if (s != -1) {
            if (Level != 0)
                b.devolve_delay = 0;
            if (s == 1)
                evolve(id, Level);
            return;
        }
    }
    if (Level == 0)
        return;
    if (b.devolve_delay >= HOUSE_DEVOLVE_DELAY) {
        b.devolve_delay = 0;
        devolve(id, Level);
    } else {
        b.devolve_delay++;
    }
}

using HouseEvolveRoutine = void (*)(int32_t);

template <int... Levels> constexpr auto make_level_routines(std::integer_sequence<int, Levels...>)
{
    return std::array<HouseEvolveRoutine, sizeof...(Levels)>{house_evolve_level<Levels>...};
}

// Indexed by house level (building type - 10).
constexpr auto house_evolve_routines =
    make_level_routines(std::make_integer_sequence<int, HOUSE_LEVEL_COUNT>{});
static_assert(std::size(house_evolve_routines) == HOUSE_LEVEL_COUNT, "one routine per house level");

// Units of an amount of goods a house uses on the day: a quarter of it, the remainder spread over the
// days of the month by its day mod 4.
int32_t goods_used(int32_t amount, int32_t day)
{
    if (amount <= 0)
        return 0;
    const int32_t r = amount % 4;
    if (r == 0)
        return amount / 4;
    const int32_t d = day % 4;
    switch (r) {
    case 1:
        return d == 0 ? 1 : 0;
    case 2:
        return d == 0 || d == 2 ? 1 : 0;
    default:
        return d == 0 ? 0 : 1;
    }
}

void use_goods(int16_t &stock, int32_t used)
{
    stock = static_cast<int16_t>(std::max(0, stock - used));
}

} // namespace

int32_t house_scaled_goods_need(int32_t need, int32_t size)
{
    if (size > 1 || need <= 0)
        return need;
    return std::max(1, (need + 2) / 4);
}

int32_t house_desirability_status(int32_t id)
{
    const Building &b = building_get(id);
    const HouseModel &m = house_model_get(house_level_of(b));
    if (b.desirability <= m.devolve_desirability)
        return -1;
    return b.desirability >= m.evolve_desirability ? 1 : 0;
}

int32_t house_meets_level(int32_t id, int32_t next)
{
    const Building &b = building_get(id);
    const HouseModel &m = house_model_get(std::min(house_level_of(b) + (next ? 1 : 0), TOP_LEVEL));
    CityRecord &c = city_current();

    if (b.water_sup == 0) {
        if (m.water >= 2) {
            c.houses_lacking_piped_water++;
            return 0;
        }
        if (m.water == 1 && b.well_sup == 0) {
            c.houses_lacking_well++;
            return 0;
        }
    }
    if (m.entertainment > b.house_entertainment) {
        (b.house_entertainment == 0 ? c.houses_lacking_entertainment : c.houses_short_of_entertainment)++;
        return 0;
    }
    if (m.education > b.house_education) {
        (b.house_education != 0 ? c.houses_short_of_education : c.houses_lacking_education)++;
        return 0;
    }
    if (m.education == 2) {
        c.houses_with_education++;
        c.houses_with_education_2++;
    } else if (m.education == 1) {
        c.houses_with_education++;
    }
    if (m.religion > b.house_religion) {
        if (m.religion == 1)
            c.houses_lacking_religion_1++;
        else if (m.religion == 2)
            c.houses_lacking_religion_2++;
        else if (m.religion == 3)
            c.houses_lacking_religion_3++;
        return 0;
    }
    if (m.religion >= 1)
        c.houses_with_religion++;
    if (m.dentist > b.service_access[SERVICE_DENTIST]) {
        c.houses_lacking_dentist++;
        return 0;
    }
    if (m.dentist == 1)
        c.houses_with_dentist++;
    const int32_t magistrate = b.service_access[SERVICE_MAGISTRATE];
    if (m.magistrate > magistrate) {
        (magistrate != 0 ? c.houses_short_of_magistrate : c.houses_lacking_magistrate)++;
        return 0;
    }
    if (m.magistrate == 2) {
        c.houses_with_magistrate++;
        c.houses_with_magistrate_2++;
    } else if (m.magistrate == 1) {
        c.houses_with_magistrate++;
    }
    if (m.health > b.house_health) {
        (m.health >= 2 ? c.houses_lacking_health_2 : c.houses_lacking_health_1)++;
        return 0;
    }
    if (m.health >= 1)
        c.houses_with_health++;
    if (m.food_types > food_kinds_held(b)) {
        c.houses_lacking_food_types++;
        return 0;
    }
    const ScaledGoods g = scaled_goods(m, b.size);
    if (g.pottery > b.inventory[SLOT_POTTERY] || (g.beer != 0 && b.inventory[SLOT_BEER] <= 0) ||
        g.linen > b.inventory[SLOT_LINEN] || g.luxury > b.inventory[SLOT_LUXURY])
        return 0;
    if (m.luxury_goods >= 2 && trade_luxury_kinds_available() < 2)
        return 0;
    return 1;
}

void house_evolve_reason_compute(int32_t id, int32_t worst_neighbour)
{
    if (!building_id_valid(id))
        return;
    Building &b = g_buildings[id];
    const int32_t level = house_level_of(b);
    const HouseModel &own = house_model_get(level);
    int32_t code = REASON_NONE;
    if (b.desirability <= own.devolve_desirability)
        code = REASON_DECLINING;
    else
        code = first_missing_need(b, own, false);
    if (code == REASON_NONE && level == TOP_LEVEL)
        code = REASON_TOP_LEVEL;
    if (code == REASON_NONE) {
        // The bound that holds a house back is its own level's evolve desirability (the status test);
        // the other needs are those of the level above.
        if (b.desirability < own.evolve_desirability)
            code = worst_neighbour ? REASON_NEXT_DESIRABILITY_NEIGHBOUR : REASON_NEXT_DESIRABILITY;
        else
            code = next_level_reason(first_missing_need(b, house_model_get(level + 1), true));
    }
    if (code == REASON_NONE)
        code = b.house_no_room ? REASON_NO_ROOM : REASON_WILL_EVOLVE;
    b.evolve_reason = static_cast<uint8_t>(code);
}

void house_consume_goods(int32_t id)
{
    if (!building_id_valid(id))
        return;
    Building &b = g_buildings[id];
    const HouseModel &m = house_model_get(house_level_of(b));
    const int32_t factor = b.size > 1 ? 4 : 1;
    use_goods(b.inventory[SLOT_BEER], goods_used(m.beer * factor, game_day));
    use_goods(b.inventory[SLOT_POTTERY], goods_used(m.pottery * factor, game_day));
    use_goods(b.inventory[SLOT_LINEN], goods_used(m.linen * factor, game_day));
    use_goods(b.inventory[SLOT_LUXURY], goods_used(m.luxury_goods * factor, game_day));
}

namespace
{
void evolve_each_house()
{
    // Houses that evolve leave water and reeds where they are: the distance searches of the houses that
    // a split creates may share one index of the terrain.
    const MapSpiralTerrainFrozen frozen;
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || !building_type_is_house(b.type))
            continue;
        house_position_check(id);
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        house_evolve_routines[b.type - BUILD_HOUSE_FIRST](id);
        if (game_day == HOUSE_CONSUME_DAY_A || game_day == HOUSE_CONSUME_DAY_B)
            house_consume_goods(id);
    }
}
} // namespace

void house_evolve_all()
{
    clear_need_counters(city_current());
    house_footprint_grew = 0;
    evolve_each_house();
    if (house_footprint_grew) {
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        map_tiles_update_park_all();
    }
}

int32_t city_sentiment_advice_code(int32_t complaint)
{
    // clang-format off
    static constexpr int32_t codes[] = {
        5, // none
        2, // food
        1, // jobs
        3, // taxes
        0, // wages
        4, // housing
    };
    // clang-format on
    return complaint >= 0 && complaint < static_cast<int32_t>(std::size(codes)) ? codes[complaint] : 5;
}

void city_needs_advice_update()
{
    CityRecord &c = city_current();
    c.advice_sentiment = city_sentiment_advice_code(c.sentiment_complaint);

    int32_t services = 0;
    int32_t largest = 0;
    if (c.houses_short_of_magistrate != 0 || c.houses_lacking_magistrate != 0) {
        services = c.houses_short_of_magistrate < c.houses_lacking_magistrate ? 4 : 1;
        largest = std::max(c.houses_short_of_magistrate, c.houses_lacking_magistrate);
    }
    if (c.houses_lacking_dentist > largest) {
        services = 2;
        largest = c.houses_lacking_dentist;
    }
    if (c.houses_lacking_health_1 > largest)
        services = 3;
    c.advice_services = services;

    if (c.houses_short_of_education > c.houses_lacking_education)
        c.advice_education = 1;
    else if (c.houses_short_of_education < c.houses_lacking_education)
        c.advice_education = 2;
    else
        c.advice_education = c.houses_short_of_education != 0 ? 3 : 0;

    if (c.houses_lacking_entertainment > c.houses_short_of_entertainment)
        c.advice_entertainment = 1;
    else
        c.advice_entertainment = c.houses_short_of_entertainment != 0 ? 2 : 0;

    int32_t religion = 0;
    int32_t most = 0;
    const int32_t lacking[3] = {c.houses_lacking_religion_1, c.houses_lacking_religion_2,
                                c.houses_lacking_religion_3};
    for (int32_t i = 0; i < 3; i++) {
        if (lacking[i] > most) {
            most = lacking[i];
            religion = i + 1;
        }
    }
    c.advice_religion = religion;
}
