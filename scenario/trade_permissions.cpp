// Trade permissions by resource and partner, and the automatic stock targets.
#include "scenario/trade_permissions.h"

#include "monument/monument_slots.h"
#include "records/building.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "scenario/scenario_events.h"
#include "scenario/trade_routes.h"
#include "sim/model_files.h"

#include <algorithm>

// Decides whether the city may trade a resource now, and computes the stock targets used by the
// automatic settings. Manual settings compare the stock with the level in the city record,
// automatic ones with this array. trade_stock_targets_update fills it from the current city's
// requests, goals, population, workshops and monument needs, so it must run before the automatic
// checks mean anything.
int32_t trade_stock_targets[RESOURCE_GOODS_LAST + 1];

namespace
{
// Below this treasury the city buys nothing.
constexpr int32_t TRADE_IMPORT_DEBT_LIMIT = -5000;

// Also serves as the bounds check for the arrays indexed by resource, so callers must ask it
// before reading them. Index 27 is refused although it lies inside the range.
bool tradeable(int32_t r)
{
    return r >= 0 && r <= RESOURCE_GOODS_LAST && r != 27;
}

// The route's traded amount for r is below the partner's god-adjusted quota.
bool under_quota(int32_t t, int32_t r)
{
    const TradeCity *city = trade_city_get(t);
    // The comparison is strict, so trade stops once the traded amount equals the quota. An unknown
    // partner counts as having no quota left.
    return city && route_traded_amounts[trade_quota_row(city->route_id)][r] < trade_city_quota(t, r);
}

// The answer is the row of trade_recommendations. Each limit belongs to the band above it: 2499
// people give 1 and 2500 give 2.
int32_t population_band(int32_t population)
{
    if (population < 1000)
        return 0;
    if (population < 2500)
        return 1;
    if (population < 5000)
        return 2;
    return 3;
}

// The column of trade_recommends.txt for r, -1 for resources it does not cover.
int32_t recommendation_column(int32_t r)
{
    // All foods share the first column and so get the same recommended stock.
    if (resource_is_food(r))
        return 0;
    switch (r) {
    case RESOURCE_POTTERY:
        return 1;
    case RESOURCE_BEER:
        return 2;
    case RESOURCE_LINEN:
        return 3;
    case RESOURCE_PAPYRUS:
        return 4;
    case RESOURCE_LUXURY_GOODS:
        return 5;
    default:
        return -1;
    }
}

// The industries' input code of a resource; 0 for resources no industry takes in.
int32_t input_code(int32_t r)
{
    // clang-format off
    static constexpr int8_t codes[RESOURCE_GOODS_LAST + 1] = {
        0,  0,  0,  0,  0,  0,  0,  0,  0,  13, //  0..9   straw 13
        8,  5,  7,  0,  9,  19, 1,  16, 10, 0,  // 10..19
        4,  15, 11, 12, 3,  6,  0,  0,  14, 17, // 20..29
        18,                                     // 30
    };
    // clang-format on
    return r >= 0 && r <= RESOURCE_GOODS_LAST ? codes[r] : 0;
}

// Types 110 to 114 are taken as a range, the others from the list; only these are considered in
// workshop_input_counts.
bool counts_as_workshop(int32_t type)
{
    if (type >= 110 && type <= 114)
        return true;
    static constexpr int16_t types[] = {32, 47, 51, 53, 74, 113, 177, 178, 187, 188, 189, 194, 203, 204, 205};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}
} // namespace

// With t = 0 this asks whether the city has r to spare at all, and both the quota and the
// partner's demand are skipped.
bool trade_export_allowed(const CityRecord &city, int32_t t, int32_t r)
{
    if (!tradeable(r))
        return false;
    const int16_t state = city.trade_state[r];
    if (state != TRADE_STATE_EXPORT && state != TRADE_STATE_EXPORT_AUTO)
        return false;
    if (t != 0 && !under_quota(t, r))
        return false;
    const int32_t stock = city.goods_stock[r];
    // Only stock above the threshold may leave: at a level of 10, exactly 10 loads are kept and
    // nothing is exported.
    if (state == TRADE_STATE_EXPORT ? stock <= city.trade_level[r] * RESOURCE_LOAD
                                    : stock <= trade_stock_targets[r])
        return false;
    if (t != 0) {
        const TradeCity *partner = trade_city_get(t);
        return partner && partner->buys[r];
    }
    return true;
}

// Unlike exports, imports need a real partner that sells r, and a treasury above the debt limit;
// at exactly -5000 buying has already stopped.
bool trade_import_allowed(const CityRecord &city, int32_t t, int32_t r)
{
    if (city.treasury <= TRADE_IMPORT_DEBT_LIMIT || !tradeable(r))
        return false;
    const int16_t state = city.trade_state[r];
    if (state != TRADE_STATE_IMPORT && state != TRADE_STATE_IMPORT_AUTO)
        return false;
    const TradeCity *partner = trade_city_get(t);
    // Resource 0 passes tradeable, so it is refused here by the last test.
    if (!partner || !partner->sells[r] || !under_quota(t, r) || r < 1)
        return false;
    const int32_t stock = city.goods_stock[r];
    // Buying stops as soon as the stock reaches the level or target.
    return state == TRADE_STATE_IMPORT ? stock < city.trade_level[r] * RESOURCE_LOAD
                                       : stock < trade_stock_targets[r];
}

// An amount of 12000 is cut to 10000 for weapons but kept for pottery and bricks. Negative amounts
// can arise from overfilled goals and become 0. The limit is applied in 64 bits, so the narrowing
// cannot overflow.
int32_t trade_stock_target_cap(int32_t r, int64_t amount)
{
    if (amount < 0)
        return 0;
    int32_t cap = 15000;
    if (r == RESOURCE_WEAPONS || r == RESOURCE_CHARIOTS)
        cap = 10000;
    else if (r == RESOURCE_BRICKS || r == RESOURCE_STONE || r == RESOURCE_SPECIAL_STONE ||
             r == RESOURCE_GRANITE || r == RESOURCE_SANDSTONE)
        cap = 30000;
    return static_cast<int32_t>(std::min<int64_t>(amount, cap));
}

namespace
{

// The working workshops by input code, from one pass over the buildings: a workshop counts once for its
// subtype's code and once more for input_2's when that differs.
struct WorkshopInputCounts {
    static constexpr int32_t CODES = 20; // input_code answers 0..19
    int32_t by_code[CODES] = {};
};

WorkshopInputCounts workshop_input_counts()
{
    WorkshopInputCounts counts;
    // Code 0 means no input, and the upper bound keeps other values of subtype and input_2 from
    // indexing past the table.
    const auto in_range = [](int32_t code) { return code > 0 && code < WorkshopInputCounts::CODES; };
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.workers <= 0 || !counts_as_workshop(b.type))
            continue;
        if (in_range(b.subtype))
            counts.by_code[b.subtype]++;
        // A workshop with subtype 5 and input_2 12 adds one to each code; with 5 in both it adds
        // only one.
        if (b.input_2 != b.subtype && in_range(b.input_2))
            counts.by_code[b.input_2]++;
    }
    return counts;
}

} // namespace

// Each call with a non-zero code scans all buildings, so code that needs several resources should
// share one set of counts, as trade_stock_targets_update does.
int32_t trade_workshop_count_for_resource(int32_t r)
{
    const int32_t code = input_code(r);
    return code == 0 ? 0 : workshop_input_counts().by_code[code];
}

void trade_stock_targets_update()
{
    const CityRecord &city = city_current();
    const int32_t band = population_band(city.population);
    // Counted when a raw material first asks, once for all of them.
    bool counted = false;
    WorkshopInputCounts workshops;
    for (int32_t r = RESOURCE_GOODS_FIRST; r <= RESOURCE_GOODS_LAST; r++) {
        int64_t requested = 0;
        int32_t event = scenario_events_next_active_request(-1);
        // The step limit ends the walk even if the chain of requests should lead back to itself.
        for (int32_t steps = 0; event >= 0 && steps < SCENARIO_EVENT_SLOTS; steps++) {
            if (event < SCENARIO_EVENT_SLOTS && scenario_request_is_open(event) &&
                scenario_event_list.events[event].item.value == r)
                requested += scenario_event_list.events[event].amount.value;
            event = scenario_events_next_active_request(event);
        }
        // Goes negative when more than the goal was delivered, and the surplus then lowers the
        // target.
        const int64_t goal_left =
            static_cast<int64_t>(scenario_record.goods_goal[r]) - scenario_record.goods_goal_reached[r];
        const int64_t base = RESOURCE_LOAD * (requested + goal_left);
        // Stays in force for goods that have neither a recommendation column nor a case below.
        int64_t extra = 1000;
        const int32_t column = recommendation_column(r);
        if (column >= 0) {
            extra = trade_recommendations[band][column];
        } else {
            switch (r) {
            case RESOURCE_STRAW:
            case RESOURCE_CLAY:
            case RESOURCE_BARLEY:
            case RESOURCE_FLAX:
            case RESOURCE_GEMS:
            case RESOURCE_TIMBER:
            case RESOURCE_REED:
            case RESOURCE_COPPER:
                if (!counted) {
                    workshops = workshop_input_counts();
                    counted = true;
                }
                // The added one keeps a reserve of 200 without any workshop; three workshops give
                // 800.
                extra = 200 * (workshops.by_code[input_code(r)] + 1);
                break;
            case RESOURCE_BRICKS:
            case RESOURCE_STONE:
            case RESOURCE_SPECIAL_STONE:
            case RESOURCE_GRANITE:
            case RESOURCE_SANDSTONE:
                extra = 500 + monument_material_still_needed(r);
                break;
            default:
                break;
            }
        }
        // For clay with 5 loads requested, 3 left of the goal and 2 workshops, the amount before
        // the cap is 8 * RESOURCE_LOAD + 600.
        trade_stock_targets[r] = trade_stock_target_cap(r, base + extra);
    }
}
