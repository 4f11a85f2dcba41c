// What the gods' blessings and curses do to buildings: Ptah fills or burns storage and industry, Seth
// burns the best legion's fort, Bast fills or burns the houses.
#include "sim/god_effects.h"

#include "audio/sound.h"
#include "map/map_routing.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/formation.h"
#include "records/resource_types.h"
#include "records/storage_record.h"
#include "sim/building_lifecycle.h"
#include "sim/city_coverage.h"
#include "sim/fire.h"
#include "sim/gods.h"
#include "sim/house_model.h"
#include "sim/producers.h"
#include "sim/storage_yard.h"

#include <algorithm>
#include <cstdint>

namespace
{

// The goods Ptah's blessing looks at in a yard, in the order ties are broken.
constexpr int32_t ptah_goods[] = {RESOURCE_GEMS, RESOURCE_CLAY,  RESOURCE_POTTERY,
                                  RESOURCE_FLAX, RESOURCE_LINEN, RESOURCE_LUXURY_GOODS};
constexpr int32_t PTAH_WORKSHOP_STOCK = 200;
constexpr int32_t BAST_FOOD_PER_PERSON = 6;
constexpr int32_t BAST_HOUSES = 20;
constexpr int32_t MARKET_STOCK_MAX = 20000;

// A kind of building a Ptah effect may pick: its type and the resource whose industry also counts it
// (RESOURCE_NONE: only its own type counts).
struct Candidate {
    int32_t type;
    int32_t resource;
};
// clang-format off
constexpr Candidate ptah_workshops[] = {
    {BUILD_SHIPYARD, RESOURCE_NONE},
    {BUILD_LINEN_WORKSHOP, RESOURCE_LINEN},
    {BUILD_LUX_GOODS_WORKSHOP, RESOURCE_LUXURY_GOODS},
};
constexpr Candidate ptah_industries[] = {
    {BUILD_GOLD_MINE, RESOURCE_GOLD},
    {BUILD_GEM_MINE, RESOURCE_GEMS},
    {BUILD_CLAY_PIT, RESOURCE_CLAY},
    {BUILD_SHIPYARD, RESOURCE_NONE},
    {BUILD_LINEN_WORKSHOP, RESOURCE_LINEN},
    {BUILD_LUX_GOODS_WORKSHOP, RESOURCE_LUXURY_GOODS},
};
// clang-format on

bool in_use(const Building &b)
{
    return b.state == BUILDING_STATE_IN_USE;
}

template <typename Fn> void for_each_in_use(Fn fn)
{
    for (int32_t id = 1; id <= highest_building_id && id < MAX_BUILDINGS; id++) {
        Building &b = building_get(id);
        if (in_use(b))
            fn(id, b);
    }
}

bool is_storage_yard(int32_t type)
{
    return type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE2;
}

bool city_has_type(int32_t type)
{
    bool found = false;
    for_each_in_use([&](int32_t, const Building &b) { found = found || b.type == type; });
    return found;
}

bool candidate_counts(const Candidate &c)
{
    if (city_has_type(c.type))
        return true;
    return c.resource != RESOURCE_NONE && c.resource < INDUSTRY_RESOURCE_COUNT &&
           industry_count_by_resource[c.resource] > 0;
}

// One of the counted candidates, drawn with the C library's generator; -1 when none counts.
template <size_t N> int32_t candidate_draw(const Candidate (&list)[N])
{
    int32_t counted[N];
    int32_t count = 0;
    for (size_t i = 0; i < N; i++)
        if (candidate_counts(list[i]))
            counted[count++] = list[i].type;
    if (count == 0)
        return -1;
    return counted[god_pick(plat_rand(), count)];
}

void routing_rebuild(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    map_routing_update_land(x0, y0, x1, y1, 1);
    map_routing_update_noncitizen(x0, y0, x1, y1);
}

// The building and its other parts burn to ruins; the routing grids are rebuilt over its square widened
// by its size.
void burn_with_parts(int32_t id)
{
    const Building &b = building_get(id);
    const int32_t x = b.x;
    const int32_t y = b.y;
    const int32_t size = std::max<int32_t>(b.size, 1);
    building_burn_to_ruins(id, RUIN_FIRE_KIND_NONE);
    building_parts_destroy(id, 1);
    routing_rebuild(x - size, y - size, x + 2 * size, y + 2 * size);
}

int32_t clamp_stock(int32_t v)
{
    return std::clamp(v, 0, static_cast<int32_t>(INT16_MAX));
}

} // namespace

int32_t god_pick(int32_t value, int32_t count)
{
    if (count <= 0)
        return 0;
    const int32_t r = value % count;
    return r < 0 ? r + count : r;
}

bool god_ptah_fill_storage()
{
    int32_t yard = 0;
    int32_t smallest = 0;
    for_each_in_use([&](int32_t id, const Building &b) {
        if (!is_storage_yard(b.type))
            return;
        int32_t total = 0;
        for (int32_t r : ptah_goods)
            total += storage_yard_amount(id, r);
        if (total > 0 && (yard == 0 || total < smallest)) {
            yard = id;
            smallest = total;
        }
    });
    if (yard == 0)
        return false;
    int32_t resource = RESOURCE_NONE;
    int32_t least = 0;
    for (int32_t r : ptah_goods) {
        const int32_t amount = storage_yard_amount(yard, r);
        if (amount > 0 && (resource == RESOURCE_NONE || amount < least)) {
            resource = r;
            least = amount;
        }
    }
    const StorageRecord *record = storage_record_get(building_get(yard).storage_record);
    const int32_t limit = record ? record->accept_limit[resource] : 0;
    if (limit > least)
        storage_yard_add_resource(current_city_index, yard, resource, limit - least);
    return true;
}

void god_ptah_supply_workshops()
{
    const int32_t type = candidate_draw(ptah_workshops);
    if (type < 0)
        return;
    for_each_in_use([&](int32_t id, const Building &b) {
        if (b.type != type)
            return;
        const int32_t resource = input_code_to_resource(b.sub_type);
        const int32_t wanted = std::max(PTAH_WORKSHOP_STOCK - b.goods, 0);
        if (resource != RESOURCE_NONE && wanted > 0)
            building_deliver_goods(id, wanted, resource);
    });
}

bool god_ptah_destroy_industry()
{
    const int32_t type = candidate_draw(ptah_industries);
    if (type < 0)
        return false;
    for_each_in_use([&](int32_t id, const Building &b) {
        if (b.type == type && b.prev_part == 0) {
            building_burn_to_ruins(id, RUIN_FIRE_KIND_NONE);
            building_parts_destroy(id, 1);
        }
    });
    sound_play_effect(GOD_DESTRUCTION_EFFECT);
    map_routing_update_land_all();
    map_routing_update_noncitizen_all();
    return true;
}

void god_ptah_destroy_storage()
{
    int32_t yard = 0;
    int32_t largest = -1;
    for_each_in_use([&](int32_t id, const Building &b) {
        if (!is_storage_yard(b.type))
            return;
        int32_t total = 0;
        for (int32_t r = 1; r <= 30; r++)
            total += storage_yard_amount(id, r);
        if (total >= largest) {
            yard = id;
            largest = total;
        }
    });
    if (yard == 0)
        return;
    sound_play_effect(GOD_DESTRUCTION_EFFECT);
    burn_with_parts(yard);
}

bool god_seth_destroy_fort()
{
    int32_t found = 0;
    int32_t best = -1;
    for (int32_t id = 1; id < MAX_FORMATIONS; id++) {
        const Formation &f = formation_array[id];
        if (f.in_use && f.is_legion && f.trained >= best) {
            found = id;
            best = f.trained;
        }
    }
    if (found == 0)
        return false;
    const Formation &legion = formation_array[found];
    for (int16_t member : legion.members)
        if (member > 0)
            figure_get(member)->state = FIGURE_STATE_DEAD;
    if (legion.fort_building > 0 && in_use(building_get(legion.fort_building))) {
        sound_play_effect(GOD_DESTRUCTION_EFFECT);
        burn_with_parts(legion.fort_building);
    }
    return true;
}

void god_bast_fill_houses()
{
    for_each_in_use([&](int32_t, Building &b) {
        if (building_type_is_house(b.type)) {
            const HouseModel &model = house_model_get(house_level_of(b));
            const int32_t factor = b.size > 1 ? 8 : 2;
            const int32_t goods[4] = {model.beer, model.pottery, model.linen, model.luxury_goods};
            for (int32_t slot = 0; slot < INVENTORY_SLOT_COUNT; slot++) {
                if (b.inventory[slot] == 0)
                    continue;
                const int32_t filled =
                    slot < 8 ? BAST_FOOD_PER_PERSON * b.house_occupants : goods[slot - 8] * factor;
                b.inventory[slot] = static_cast<int16_t>(clamp_stock(filled));
            }
        } else if (b.type == BUILD_MARKET) {
            for (int32_t slot = 0; slot < INVENTORY_SLOT_COUNT; slot++) {
                const int32_t amount = b.market.stock[slot];
                if (amount == 0)
                    continue;
                const int32_t resource = inventory_slot_resources[static_cast<size_t>(slot)];
                const int32_t floor = resource == RESOURCE_WHEAT  ? 800
                                      : resource <= RESOURCE_GAME ? 600
                                                                  : 400;
                b.market.stock[slot] = static_cast<int16_t>(
                    clamp_stock(std::min(std::max(2 * amount, floor), MARKET_STOCK_MAX)));
            }
        }
    });
}

void god_bast_destroy_houses()
{
    int32_t chosen[BAST_HOUSES];
    int32_t count = 0;
    // Highest levels first; among equal levels the lower ids.
    for (int32_t level = HOUSE_LEVELS - 1; level >= 0 && count < BAST_HOUSES; level--)
        for_each_in_use([&](int32_t id, const Building &b) {
            if (count < BAST_HOUSES && building_type_is_house(b.type) && house_level_of(b) == level)
                chosen[count++] = id;
        });
    for (int32_t i = 0; i < count; i++) {
        sound_play_effect(GOD_DESTRUCTION_EFFECT);
        burn_with_parts(chosen[i]);
    }
}
