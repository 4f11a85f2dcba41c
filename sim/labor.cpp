// Labour: the needs of the ten categories, the distribution of the labour force by the player's
// priorities and the fill order, each building's share of its category and the workers it gets.
#include "sim/labor.h"

#include "core/calc.h"
#include "figure/figure_ferry.h"
#include "map/map_spans.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/scenario_record.h"
#include "sim/building_model.h"
#include "sim/city_message.h"
#include "sim/farm.h"
#include "sim/game_clock.h"

#include <algorithm>

namespace
{

// Categories 0..8 take workers; 9 never has buildings.
constexpr int32_t LABOR_WORKING_CATEGORIES = 9;
// As many priority numbers as working categories, so the nine can hold distinct numbers 1..9; 0
// means no priority.
constexpr int32_t LABOR_PRIORITY_MAX = 9;
// Upper limit, in percentage points, on the rise of unemployment_shown in one update; falls are
// not limited.
constexpr int32_t UNEMPLOYMENT_SHOWN_STEP = 5;
constexpr int32_t MESSAGE_LABOR_SHORTAGE = 136;
constexpr int32_t THROTTLE_LABOR_SHORTAGE = 8;
constexpr int32_t THROTTLE_LABOR_SHORTAGE_MONTHS = 6;
constexpr int32_t CATEGORY_FOOD = 0;
constexpr int32_t CATEGORY_INDUSTRY = 1;
constexpr int32_t CATEGORY_ENTERTAINMENT = 2;
constexpr int32_t CATEGORY_RELIGION = 3;
constexpr int32_t CATEGORY_MILITARY = 8;

// The workers left after the priorities go out in cycles: per category at most this many a cycle.
struct LaborFill {
    int32_t category;
    int32_t step;
};
// The nine working categories stand here once each, and a full cycle hands out at most 18 workers.
// The order matters when the workers run out in mid-cycle: the later entries then get nothing in
// that cycle.
constexpr LaborFill labor_fill_order[] = {{0, 4}, {1, 3}, {6, 2}, {3, 3}, {5, 1},
                                          {8, 2}, {7, 1}, {2, 1}, {4, 1}};

int32_t last_building_id()
{
    // Keeps loops over ids inside g_buildings even if the highest id reaches the array size.
    return std::min(highest_building_id, MAX_BUILDINGS - 1);
}

// Turns a table value outside the category range into LABOR_CATEGORY_NONE. The callers test c < 0
// before they index city.labor, so that constant has to stay negative.
int32_t category_of_type(int32_t type)
{
    const int32_t c = building_properties_get(type).labor_category;
    return c >= 0 && c < CITY_LABOR_CATEGORIES ? c : LABOR_CATEGORY_NONE;
}

bool mothballed_kind(int32_t c)
{
    return c == CATEGORY_FOOD || c == CATEGORY_INDUSTRY;
}

bool is_venue_type(int32_t type)
{
    return type == BUILD_MUSICIAN || type == BUILD_JUGGLER || type == BUILD_DANCER;
}

} // namespace

// The switch belongs to the resource, so all buildings with the same output resource stop
// together.
bool building_industry_is_mothballed(int32_t building_id)
{
    const uint8_t resource = building_get(building_id).output_resource;
    // The resource byte comes from a saved record: one outside the table counts as not switched off.
    if (resource >= CITY_RESOURCE_SLOTS)
        return false;
    return city_current().resource_mothballed[resource] != 0;
}

// Stores the number without moving workers; the allocation follows at the next
// city_labor_distribute.
bool city_labor_set_priority(int32_t category, int32_t priority)
{
    if (category < 0 || category >= LABOR_WORKING_CATEGORIES || priority < 0 || priority > LABOR_PRIORITY_MAX)
        return false;
    CityRecord &c = city_current();
    // Priority 0 skips the duplicate test, since several categories may go without one. A category
    // may also be given the number it already holds: the loop leaves the category itself out.
    if (priority != 0) {
        for (int32_t other = 0; other < LABOR_WORKING_CATEGORIES; other++)
            if (other != category && c.labor[other].priority == priority)
                return false;
    }
    c.labor[category].priority = priority;
    return true;
}

// Rebuilds the category totals from the buildings. It has to run before the other steps: needed
// drives the distribution, and houses_reached is the divisor of the shares in
// building_labor_share_update.
void city_labor_count_needs()
{
    CityRecord &city = city_current();
    for (LaborCategory &cat : city.labor) {
        cat.needed = 0;
        cat.allocated = 0;
        cat.houses_reached = 0;
        cat.buildings = 0;
    }
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        int32_t c = category_of_type(b.type);
        if (c == CATEGORY_FOOD && building_is_floodplain_farm(id))
            c = LABOR_CATEGORY_NONE;
        // Stored before the tests below, so a mothballed building or a later temple part still
        // carries its category although it adds nothing to the totals.
        b.labor_category = static_cast<int8_t>(c);
        // A religious building of several parts is counted through the part without a predecessor;
        // counting the others would multiply its need.
        if (c < 0 || (c == CATEGORY_RELIGION && b.prev_part != 0) ||
            (mothballed_kind(c) && building_industry_is_mothballed(id)))
            continue;
        // A building that reaches no houses cannot draw workers, so its need must not take any
        // from the rest.
        if (b.acc <= 0)
            continue;
        city.labor[c].needed += building_model_get(b.type).laborers;
        city.labor[c].houses_reached += b.acc;
        city.labor[c].buildings++;
    }
}

// Gives every category its full need when the labour force suffices. Otherwise the prioritised
// categories are served first, in number order, and the rest share what remains in small steps.
void city_labor_distribute()
{
    CityRecord &city = city_current();
    int32_t total_needed = 0;
    for (LaborCategory &cat : city.labor) {
        cat.allocated = 0;
        total_needed += cat.needed;
    }
    city.labor_shortfall = 0;
    int32_t remaining = city.labor_force;
    if (total_needed <= remaining) {
        for (LaborCategory &cat : city.labor)
            cat.allocated = cat.needed;
        city.workers_employed = total_needed;
    } else {
        // A category a priority served is left out of the fill cycles. A category whose priority was
        // never served (the same number twice, or a number out of range in a saved game) is filled like
        // one without a priority, so it cannot be starved.
        bool served[LABOR_WORKING_CATEGORIES] = {};
        // Priority 1 takes up to its whole need before 2 is looked at. With 50 workers and needs
        // of 30 and 40 for priorities 1 and 2, they get 30 and 20, and the fill cycles have
        // nothing left.
        for (int32_t p = 1; p <= LABOR_PRIORITY_MAX && remaining > 0; p++) {
            for (int32_t c = 0; c < LABOR_WORKING_CATEGORIES; c++) {
                if (city.labor[c].priority != p)
                    continue;
                LaborCategory &cat = city.labor[c];
                cat.allocated = std::max(0, std::min(cat.needed, remaining));
                remaining -= cat.allocated;
                served[c] = true;
                // One category per number: a second one with the same number stays unserved and
                // joins the fill cycles.
                break;
            }
        }
        // Example without priorities: 12 workers, category 0 needs 10 and category 1 needs 5. The
        // first cycle gives 4 and 3, the second 4 and the last 1, so they end with 8 and 4 and the
        // shortfall is 3.
        for (int32_t cycle = 1; cycle < city.labor_force && remaining > 0; cycle++) {
            for (const LaborFill &fill : labor_fill_order) {
                if (served[fill.category])
                    continue;
                LaborCategory &cat = city.labor[fill.category];
                const int32_t gap = cat.needed - cat.allocated;
                if (gap <= 0)
                    continue;
                // The smallest of the three limits keeps a category from passing its need and the
                // total from passing the workforce.
                const int32_t give = std::min({fill.step, remaining, gap});
                cat.allocated += give;
                remaining -= give;
                if (remaining <= 0)
                    break;
            }
        }
        // The needs exceed the workforce here, so all of it counts as employed and unemployment
        // comes out as 0.
        city.workers_employed = city.labor_force;
        for (int32_t c = 0; c < LABOR_WORKING_CATEGORIES; c++)
            city.labor_shortfall += city.labor[c].needed - city.labor[c].allocated;
    }
    city.workers_unemployed = city.labor_force - city.workers_employed;
    city.unemployment_percent = calc_percentage(city.workers_unemployed, city.labor_force);
}

void city_labor_update()
{
    CityRecord &city = city_current();
    // Read before the distribution, which resets the shortfall; the message below needs the change
    // from none to some.
    const int32_t old_shortfall = city.labor_shortfall;
    city_labor_distribute();
    const int32_t u = city.unemployment_percent;
    int32_t shown = city.unemployment_shown;
    // The shown figure climbs by at most 5 per update but drops at once: from 10 with a real 30 it
    // goes 15, 20, 25, 30, and a real 4 is then shown immediately.
    shown = u < shown + UNEMPLOYMENT_SHOWN_STEP ? u : shown + UNEMPLOYMENT_SHOWN_STEP;
    city.unemployment_shown = std::min(shown, 100);
    // A lasting shortage does not repeat the message: the shortfall has to return to 0 first, and
    // the throttle slot has to have run out.
    if (old_shortfall == 0 && city.labor_shortfall > 0 && game_year >= scenario_record.start_year &&
        city_message_throttle_months[THROTTLE_LABOR_SHORTAGE] <= 0) {
        city_message_throttle_months[THROTTLE_LABOR_SHORTAGE] = THROTTLE_LABOR_SHORTAGE_MONTHS;
        city_message_post(MESSAGE_LABOR_SHORTAGE, 0, 0, nullptr);
    }
}

// Sets rel to the building's part of the houses its category reaches, in hundredths of a percent:
// 30 of 120 houses give 2500. Needs the totals of city_labor_count_needs.
void building_labor_share_update()
{
    const CityRecord &city = city_current();
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        const int32_t c = category_of_type(b.type);
        if (c < 0 || (c == CATEGORY_FOOD && building_is_floodplain_farm(id)) ||
            (c == CATEGORY_RELIGION && b.prev_part != 0))
            continue;
        b.rel = 0;
        if (b.acc != 0)
            b.rel = static_cast<int16_t>(calc_percentage(b.acc * 100, city.labor[c].houses_reached));
    }
}

// Staffs the buildings in two passes, first by share and then from the leftovers, and finally
// opens or closes the ferry routes by the new staffing.
void building_labor_assign_workers()
{
    const CityRecord &city = city_current();
    bool short_of[CITY_LABOR_CATEGORIES];
    int32_t used[CITY_LABOR_CATEGORIES] = {};
    for (int32_t c = 0; c < CITY_LABOR_CATEGORIES; c++)
        short_of[c] = city.labor[c].allocated < city.labor[c].needed;

    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        const int32_t c = category_of_type(b.type);
        // Skipped before the reset below, so the employees of floodplain farms stay as they are.
        if (c < 0 || (mothballed_kind(c) && building_is_floodplain_farm(id)) ||
            (c == CATEGORY_RELIGION && b.prev_part != 0))
            continue;
        // Cleared first, so a building that one of the following tests skips ends up without
        // workers.
        b.employees = 0;
        if ((mothballed_kind(c) && building_industry_is_mothballed(id)) ||
            (c == CATEGORY_ENTERTAINMENT && is_venue_type(b.type) && b.prev_part != 0) ||
            (c == CATEGORY_MILITARY && (b.type == 112 || b.type == 205) &&
             building_industry_is_mothballed(id)))
            continue;
        if (b.rel <= 0)
            continue;
        const int32_t laborers = building_model_get(b.type).laborers;
        if (!short_of[c]) {
            b.employees = static_cast<int16_t>(laborers);
        } else {
            // With 40 workers allocated and a share of 2500 the building gets 10, capped at its
            // full crew. Fractions and capped shares leave workers over, which the second pass
            // hands out.
            b.employees = static_cast<int16_t>(
                std::min(calc_percent_of(city.labor[c].allocated, b.rel) / 100, laborers));
            used[c] += b.employees;
        }
    }

    // A category that is not short keeps used at 0, so its whole allocation appears here; that is
    // harmless, as its reached buildings already have full crews and are passed over below.
    int32_t remaining[CITY_LABOR_CATEGORIES];
    for (int32_t c = 0; c < CITY_LABOR_CATEGORIES; c++)
        remaining[c] = std::max(0, city.labor[c].allocated - used[c]);
    // Leftovers go out in id order, each building filled up before the next: with 3 left and gaps
    // of 2 and 4, the first gets 2 and the second 1.
    for (int32_t id = 1; id <= last_building_id(); id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        const int32_t c = category_of_type(b.type);
        if (c < 0 || c == CATEGORY_MILITARY || (c == CATEGORY_FOOD && building_is_floodplain_farm(id)) ||
            (mothballed_kind(c) && building_industry_is_mothballed(id)) ||
            (c == CATEGORY_ENTERTAINMENT && b.prev_part != 0) || b.rel <= 0 || remaining[c] == 0)
            continue;
        const int32_t laborers = building_model_get(b.type).laborers;
        if (b.employees >= laborers)
            continue;
        const int32_t give = std::min(laborers - b.employees, remaining[c]);
        b.employees = static_cast<int16_t>(b.employees + give);
        remaining[c] -= give;
    }

    // Must follow both passes, because a crossing needs workers at both landings and the partner
    // may have a higher id.
    for (int32_t id = 1; id <= last_building_id(); id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_FERRY)
            continue;
        // Without a partner, record 0 stands in so that the reference is valid; the partner_id
        // test below keeps its employees from counting.
        const Building &partner = building_get(b.partner_id > 0 ? b.partner_id : 0);
        if (b.employees > 0 && b.partner_id > 0 && partner.employees > 0) {
            ferry_path_mark(id, 1, 1);
        } else {
            ferry_path_mark(id, 1, 3);
            // Figures queued at a landing that cannot run are let go instead of waiting on.
            ferry_release_queued_figures(id);
        }
    }
}
