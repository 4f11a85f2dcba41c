// Placement advice: the warnings shown after a building is placed when it will lack a road, workers, raw
// material, a supplying school or food; and the migration advice.

#include "sim/placement_advice.h"

#include "core/calc.h"
#include "map/construction_state.h"
#include "map/map_destinations.h"
#include "map/map_rings.h"
#include "monument/pyramid.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/empire_objects.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/city_warning.h"

#include <initializer_list>

namespace
{

// The usual pair of import warnings: "import it" and "no one sells it".
constexpr int32_t ADVICE_IMPORT = 32;
constexpr int32_t ADVICE_NO_SELLER = 31;
// House plots and the food and labour thresholds of the advice.
constexpr int32_t ADVICE_MIN_POPULATION = 300;

// Guards the lookups in goods_stock and trade_state, which are indexed by resource.
bool resource_valid(int32_t r)
{
    return r >= 0 && r < RESOURCE_COUNT;
}

// An invalid resource counts as zero stock, so in_stock is false for it and no caller has to check
// the index first.
int32_t stock(int32_t r)
{
    return resource_valid(r) ? city_current().goods_stock[r] : 0;
}

bool in_stock(int32_t r)
{
    return stock(r) > 0;
}

// The industry tables have their own bound, INDUSTRY_RESOURCE_COUNT. A resource beyond it counts
// as having no producer, so has_source then depends on stock alone.
bool producer_working(int32_t r)
{
    return r >= 0 && r < INDUSTRY_RESOURCE_COUNT && industry_working_by_resource[r] > 0;
}

bool producer_any(int32_t r)
{
    return r >= 0 && r < INDUSTRY_RESOURCE_COUNT && industry_count_by_resource[r] > 0;
}

// A working producer or some stock.
bool has_source(int32_t r)
{
    return producer_working(r) || in_stock(r);
}

bool working(int32_t type)
{
    return type >= 0 && type < BUILDING_COUNT_TYPES && building_working_by_type[type] > 0;
}

bool exists(int32_t type)
{
    return type >= 0 && type < BUILDING_COUNT_TYPES && building_count_by_type[type] > 0;
}

// Trade states 1 and 3 both mean the city imports the resource.
bool imported(int32_t r)
{
    if (!resource_valid(r))
        return false;
    const int16_t state = city_current().trade_state[r];
    return state == 1 || state == 3;
}

bool obtainable(int32_t r)
{
    return trade_resource_obtainable(r) != 0;
}

// A(r, a, b): a seller on an open route → warning a unless already imported; no such seller → b.
void import_advice(int32_t r, int32_t when_sold, int32_t when_not_sold)
{
    // A good that is sold on an open route and already imported gets no warning at all, as the
    // player has nothing left to arrange.
    if (trade_partner_sells_open_route(r)) {
        if (!imported(r))
            city_warning_show(when_sold);
    } else {
        city_warning_show(when_not_sold);
    }
}

// The obtainable warning, else the usual import pair.
void obtain_advice(int32_t r, int32_t when_obtainable)
{
    if (obtainable(r))
        city_warning_show(when_obtainable);
    else
        import_advice(r, ADVICE_IMPORT, ADVICE_NO_SELLER);
}

// Checks that use only this test can add their warning to earlier ones of the same placement.
bool quiet()
{
    return editor_mode != 0;
}

// The checks that stay silent after an earlier warning of the same placement.
bool quiet_once()
{
    return editor_mode != 0 || placement_warning_shown != 0;
}

bool is_campaign_tutorial_mission()
{
    return !settings_record.custom_map_flag && settings_record.campaign_mission >= 0 &&
           settings_record.campaign_mission <= 1;
}

// The texts for one workshop: notice says the raw material is lacking, and obtainable follows when
// the city could get the raw material itself. The placement functions pick rows by fixed index
// 0..4, so reordering the table means changing those indices too.
struct WorkshopRow {
    int32_t type;
    int32_t raw;
    int32_t product;
    int32_t notice;
    int32_t obtainable;
};

// clang-format off
constexpr WorkshopRow workshop_rows[] = {
    {BUILD_BREWERY,            RESOURCE_BARLEY, RESOURCE_BEER,          27, 34},
    {BUILD_LINEN_WORKSHOP,     RESOURCE_FLAX,   RESOURCE_LINEN,         28, 35},
    {BUILD_LUX_GOODS_WORKSHOP, RESOURCE_GEMS,   RESOURCE_LUXURY_GOODS,  30, 37},
    {BUILD_POTTERY_WORKSHOP,   RESOURCE_CLAY,   RESOURCE_POTTERY,       29, 36},
    {BUILD_PAPYRUS_WORKSHOP,   RESOURCE_REED,   RESOURCE_PAPYRUS,       80, 81},
};
// clang-format on

void workshop_advice(int32_t type, const WorkshopRow &row)
{
    if (quiet() || type != row.type)
        return;
    // One of the three is enough for silence. Stock of the finished product counts too, even when
    // the raw material is absent.
    if (producer_working(row.raw) || in_stock(row.raw) || in_stock(row.product))
        return;
    city_warning_show(row.notice);
    obtain_advice(row.raw, row.obtainable);
}

// Buildings that use a finished good g made from raw material r.
struct ConsumerRow {
    int32_t raw;
    int32_t good;
    int32_t notice;
    int32_t nobody_sells_good; // no partner sells g
    int32_t no_open_route;     // partners sell g, none on an open route
    int32_t not_imported;      // sold on an open route but not imported
};

// clang-format off
constexpr ConsumerRow senet_row    = {RESOURCE_BARLEY, RESOURCE_BEER,    137, 138, 192, 191};
constexpr ConsumerRow mortuary_row = {RESOURCE_FLAX,   RESOURCE_LINEN,   141, 142, 196, 195};
constexpr ConsumerRow school_row   = {RESOURCE_REED,   RESOURCE_PAPYRUS, 139, 140, 194, 193};
// clang-format on

// Returns true when the caller's own raw-material advice (step 4) is due: a partner sells r and the city
// already makes g.
bool consumer_advice(const ConsumerRow &row, bool school)
{
    // Stock of the finished good ends the advice before any warning. Otherwise the notice is shown
    // first, and the steps below add at most one more warning.
    if (in_stock(row.good))
        return false;
    city_warning_show(row.notice);
    // Tests for any counted producer of the raw material, not only a working one. With one present
    // the notice stands alone.
    if (producer_any(row.raw))
        return false;
    const bool raw_sold = trade_partner_sells(row.raw);
    // The raw material can be bought but nobody in the city makes the good, so the advice is to
    // import the good. For a senet house, 137 is followed by 138 if no partner sells beer, by 192
    // if no open route does, or by 191 if it is not imported yet. The school row accepts only
    // trade state 1 as importing here, while the other rows also accept state 3.
    if ((empire_own_city_sells(row.raw) || raw_sold) && !producer_any(row.good)) {
        if (!trade_partner_sells(row.good))
            city_warning_show(row.nobody_sells_good);
        else if (!trade_partner_sells_open_route(row.good))
            city_warning_show(row.no_open_route);
        else if (school ? city_current().trade_state[row.good] != 1 : !imported(row.good))
            city_warning_show(row.not_imported);
        return false;
    }
    if (raw_sold && producer_any(row.good))
        return true;
    // Reached when the raw material has no seller, or when only the own city sells it and the good
    // is already made. If no partner sells the good either, nothing follows the notice.
    if (trade_partner_sells(row.good))
        import_advice(row.good, ADVICE_IMPORT, ADVICE_NO_SELLER);
    return false;
}

bool type_in(int32_t type, std::initializer_list<int32_t> types)
{
    for (int32_t t : types)
        if (t == type)
            return true;
    return false;
}

// Both ends belong to the range.
bool in_range(int32_t type, int32_t first, int32_t last)
{
    return type >= first && type <= last;
}

} // namespace

void placement_warning_food(int32_t type)
{
    if (quiet_once() || type != BUILD_HOUSE1)
        return;
    const CityRecord &city = city_current();
    // A population of 299 gets no food warning; 300 is the first that can.
    if (city.population < ADVICE_MIN_POPULATION || scenario_record.granary_flag != 0)
        return;
    // A result of 95 still warns and 96 is the first that does not.
    if (calc_percentage(trade_income_estimate(), city.food_consumption) <= 95)
        city_warning_show(94);
}

void placement_advice_workers(int32_t type)
{
    if (quiet_once() || type == BUILD_WELL)
        return;
    // Both conditions are needed: a building that employs nobody never warns, and a shortfall of 9
    // is still tolerated.
    if (building_model_get(type).laborers >= 1 && city_current().labor_shortfall >= 10)
        city_warning_show(17);
}

void placement_advice_granary(int32_t type)
{
    // The market has to be working; one that merely stands does not silence the warning.
    if (!quiet_once() && type == BUILD_GRANARY && !working(BUILD_MARKET))
        city_warning_show(19);
}

void placement_advice_juggler(int32_t type)
{
    if (!quiet_once() && type == BUILD_JUGGLER && !working(BUILD_JUGGLING_TRAIN))
        city_warning_show(44);
}

void placement_advice_musician(int32_t type)
{
    if (!quiet_once() && type == BUILD_MUSICIAN && !working(BUILD_MUSICIAN_TRAIN))
        city_warning_show(45);
}

void placement_advice_dancer(int32_t type)
{
    if (!quiet_once() && type == BUILD_DANCER && !working(BUILD_DANCER_TRAIN))
        city_warning_show(46);
}

void placement_advice_fort(int32_t type)
{
    if (!quiet_once() && type_in(type, {40, 44, 45}) && !working(BUILD_BARRACKS))
        city_warning_show(42);
}

void placement_advice_defence(int32_t type)
{
    if (quiet())
        return;
    const bool guarded = in_range(type, 60, 69) || in_range(type, 140, 149) || in_range(type, 30, 36) ||
                         in_range(type, 77, 79) || in_range(type, 187, 189) ||
                         type_in(type, {55, 81, 86, 138, 167, 184});
    if (!guarded)
        return;
    // The walk starts from -1, asks for the event after the current one, and ends at a negative
    // answer or at the first invasion that is due.
    bool invasion_due = false;
    // The walk is bounded in case the event list answers in a circle.
    int32_t event = scenario_events_next_invasion(-1);
    for (int32_t steps = 0; event >= 0 && steps < 1000 && !invasion_due; steps++) {
        invasion_due = scenario_event_is_due(event);
        event = scenario_events_next_invasion(event);
    }
    // A single legion or a single warship is enough to silence the warning.
    if (invasion_due && formation_legion_count <= 0 && city_warship_count() <= 0)
        city_warning_show(104);
}

void placement_advice_barracks(int32_t type)
{
    if (!quiet_once() && type == BUILD_BARRACKS && stock(RESOURCE_WEAPONS) <= 0)
        city_warning_show(43);
}

void placement_advice_tower(int32_t type, int32_t x, int32_t y, int32_t size)
{
    if (!quiet_once() && type_in(type, {59, 172, BUILD_STONE_TOWER}) && !map_has_wall_around(x, y, size))
        city_warning_show(41);
}

void placement_advice_well(int32_t type, int32_t x, int32_t y)
{
    if (quiet_once() || type != BUILD_WELL)
        return;
    const int32_t offset = map_grid_offset(x, y);
    // The bounds test comes before the grid read. A position outside the map therefore counts as
    // dry ground and gets the warning.
    const bool groundwater =
        offset >= 0 && offset < MAP_GRID_CELLS && (terrain_grid[offset] & TERRAIN_GROUNDWATER) != 0;
    if (!groundwater)
        city_warning_show(38);
}

// This and the next four functions differ only in their table row. The type test is inside
// workshop_advice, so a call with another building type does nothing.
void placement_advice_brewery(int32_t type)
{
    workshop_advice(type, workshop_rows[0]);
}

void placement_advice_linen(int32_t type)
{
    workshop_advice(type, workshop_rows[1]);
}

void placement_advice_luxury_goods(int32_t type)
{
    workshop_advice(type, workshop_rows[2]);
}

void placement_advice_pottery(int32_t type)
{
    workshop_advice(type, workshop_rows[3]);
}

void placement_advice_papyrus(int32_t type)
{
    workshop_advice(type, workshop_rows[4]);
}

void placement_advice_brick_maker(int32_t type)
{
    if (quiet() || type != BUILD_BRICK_MAKER)
        return;
    // Straw is stocked as resource 9 but its producers count under resource 1.
    if ((producer_working(RESOURCE_CLAY) && producer_working(RESOURCE_WHEAT)) || in_stock(RESOURCE_BRICKS) ||
        (in_stock(RESOURCE_CLAY) && in_stock(RESOURCE_STRAW)))
        return;
    // Clay and straw may come from different kinds of source. With a working clay producer and
    // straw in stock the test above does not return, yet both flags are true and no warning is
    // shown.
    const bool clay = has_source(RESOURCE_CLAY);
    const bool straw = producer_working(RESOURCE_WHEAT) || in_stock(RESOURCE_STRAW);
    if (!clay) {
        if (!straw) {
            // With both materials missing, one shared notice comes first, then one line for each
            // material. The import warnings have their own numbers here (147 and 146 for clay, 149
            // and 148 for straw) in place of the usual pair, which would not tell the two apart.
            city_warning_show(145);
            if (obtainable(RESOURCE_CLAY))
                city_warning_show(36);
            else
                import_advice(RESOURCE_CLAY, 147, 146);
            // Whether the city can get straw itself is asked of wheat, but the import is looked up
            // under straw, since that is the traded resource.
            if (obtainable(RESOURCE_WHEAT))
                city_warning_show(83);
            else
                import_advice(RESOURCE_STRAW, 149, 148);
        } else {
            city_warning_show(29);
            obtain_advice(RESOURCE_CLAY, 36);
        }
    } else if (!straw) {
        city_warning_show(82);
        if (obtainable(RESOURCE_WHEAT))
            city_warning_show(83);
        else
            import_advice(RESOURCE_STRAW, ADVICE_IMPORT, ADVICE_NO_SELLER);
    }
}

void placement_advice_meat_farm(int32_t type)
{
    if (quiet() || type != BUILD_MEAT_FARM)
        return;
    // Only straw matters here, and a working wheat producer counts as a source of it.
    if (producer_working(RESOURCE_WHEAT) || in_stock(RESOURCE_STRAW))
        return;
    city_warning_show(82);
    if (obtainable(RESOURCE_WHEAT))
        city_warning_show(83);
    else
        import_advice(RESOURCE_STRAW, ADVICE_IMPORT, ADVICE_NO_SELLER);
}

void placement_advice_senet_house(int32_t type)
{
    if (quiet() || type != BUILD_SENET_HOUSE)
        return;
    // True means that a partner sells barley and the city already has a beer producer, so the
    // advice turns to importing the raw material: 168 when it is sold on an open route but not
    // imported, 169 when no open route sells it.
    if (consumer_advice(senet_row, false))
        import_advice(senet_row.raw, 168, 169);
}

void placement_advice_mortuary(int32_t type)
{
    if (quiet() || type != BUILD_MORTUARY)
        return;
    if (consumer_advice(mortuary_row, false))
        import_advice(mortuary_row.raw, 174, 175);
}

void placement_advice_school(int32_t type)
{
    if (quiet() || (type != BUILD_SCHOOL && type != BUILD_LIBRARY))
        return;
    // As for the senet house, but for reed: 171 when no open route sells it, 170 when one does and
    // it is not imported. Trade state 3 counts as importing here, unlike in the papyrus check of
    // consumer_advice.
    if (consumer_advice(school_row, true)) {
        if (!trade_partner_sells_open_route(RESOURCE_REED))
            city_warning_show(171);
        else if (!imported(RESOURCE_REED))
            city_warning_show(170);
    }
}

void placement_advice_carpenter(int32_t type)
{
    if (quiet() || type != BUILD_CARPENTER_LODGE || has_source(RESOURCE_TIMBER))
        return;
    city_warning_show(143);
    obtain_advice(RESOURCE_TIMBER, 144);
}

void placement_advice_sun_temple(int32_t type)
{
    if (quiet() || (type != BUILD_SUN_TEMPLE && type != BUILD_MAUSOLEUM) || has_source(RESOURCE_SANDSTONE))
        return;
    city_warning_show(164);
    obtain_advice(RESOURCE_SANDSTONE, 165);
}

void placement_advice_pyramid(int32_t type)
{
    if (quiet() || type != BUILD_PYRAMID)
        return;
    // The kind decides the materials: 3 needs only stone, 5 only bricks, 2 bricks and special
    // stone, 1 and 4 stone and special stone. Any other kind gives no advice.
    const int32_t kind = pyramid_placement_kind();
    if (kind == 3) {
        if (!has_source(RESOURCE_STONE)) {
            city_warning_show(157);
            obtain_advice(RESOURCE_STONE, 151);
        }
        return;
    }
    if (kind == 5) {
        if (!has_source(RESOURCE_BRICKS)) {
            city_warning_show(163);
            obtain_advice(RESOURCE_BRICKS, 160);
        }
        return;
    }
    if (kind != 1 && kind != 2 && kind != 4)
        return;
    const bool bricks = kind == 2;
    const int32_t a = bricks ? RESOURCE_BRICKS : RESOURCE_STONE;
    const int32_t b = RESOURCE_SPECIAL_STONE;
    // When one material is produced and the other is only in stock, this test does not return, but
    // both has_source checks below hold and nothing is shown.
    if ((producer_working(a) && producer_working(b)) || (in_stock(a) && in_stock(b)))
        return;
    if (!has_source(a)) {
        if (!has_source(b)) {
            // Both materials are missing, so a shared notice is followed by one line for each.
            // Kind 2 with bricks not obtainable but sold on an open route and not yet imported
            // shows 159, then 162, and then the line for special stone.
            city_warning_show(bricks ? 159 : 150);
            if (obtainable(a))
                city_warning_show(bricks ? 160 : 151);
            else
                import_advice(a, bricks ? 162 : 153, bricks ? 161 : 152);
            if (obtainable(b))
                city_warning_show(154);
            else
                import_advice(b, 156, 155);
        } else {
            city_warning_show(bricks ? 163 : 157);
            obtain_advice(a, bricks ? 160 : 151);
        }
    } else if (!has_source(b)) {
        city_warning_show(158);
        obtain_advice(b, 154);
    }
}

void placement_advice_venue_schools(int32_t type)
{
    // The schools add up: a juggler stage needs one, a musician stage two and a dancer stage all
    // three. A dancer stage in a city without any shows 208, 209 and 210. An idle school is enough
    // here, while the separate stage checks ask for a working one.
    if (quiet() || !type_in(type, {BUILD_MUSICIAN, BUILD_JUGGLER, BUILD_DANCER}))
        return;
    if (!exists(BUILD_JUGGLING_TRAIN))
        city_warning_show(208);
    if (type != BUILD_JUGGLER && !exists(BUILD_MUSICIAN_TRAIN))
        city_warning_show(209);
    if (type == BUILD_DANCER && !exists(BUILD_DANCER_TRAIN))
        city_warning_show(210);
}

void placement_advice_road_access(int32_t type, int32_t x, int32_t y, int32_t size)
{
    if (quiet())
        return;
    // These types are left out of the road check altogether.
    if (type == BUILD_HOUSE1 || in_range(type, 40, 45) || in_range(type, 56, 58) ||
        in_range(type, 200, 202) || in_range(type, 210, 213) ||
        type_in(type, {BUILD_WELL, 170, 171, BUILD_PYRAMID, 207, 208, 222}))
        return;
    // A granary takes its road only at the fixed points of its sides, as its carts and workers use it: a
    // road that touches it elsewhere leaves it idle, and the warning says so.
    if (type == BUILD_GRANARY || type == BUILD_GRANARY2) {
        if (!map_road_access_fixed(x, y))
            city_warning_show(11);
        return;
    }
    if (map_road_access_for_building(x, y, size))
        return;
    // A warehouse gets a second try with a side of 3 in place of the size passed in, and a road
    // found that way is enough.
    if ((type == BUILD_WAREHOUSE || type == BUILD_WAREHOUSE2) && map_road_access_for_building(x, y, 3))
        return;
    // Relies on the building type numbers between these two names being consecutive.
    if (in_range(type, BUILD_TEMP_OSIRIS_LARGE, BUILD_TEMP_BAST_LARGE))
        return;
    // Types 140 to 149 have a second way to reach a road, the 2x2 test, and their own warning 207
    // when that fails too.
    const bool shrine = in_range(type, 140, 149);
    if (shrine && map_road_access_2x2(x, y))
        return;
    city_warning_show(shrine ? 207 : 11);
}

void placement_advice_unemployment(int32_t type)
{
    if (quiet() || type != BUILD_HOUSE1)
        return;
    const CityRecord &city = city_current();
    // A custom map always qualifies; in the campaign, mission 0 stays silent.
    const bool past_first_mission = settings_record.custom_map_flag || settings_record.campaign_mission > 0;
    // Exactly 10 percent unemployment does not warn, 11 does.
    if (past_first_mission && city.population >= ADVICE_MIN_POPULATION && city.unemployment_percent > 10)
        city_warning_show(92);
}

void placement_advice_food_stock(int32_t type)
{
    if (quiet() || type != BUILD_HOUSE1)
        return;
    const CityRecord &city = city_current();
    // The halving drops the remainder: with a consumption of 101 the limit is 50, so a stock of 50
    // warns and 51 does not. A stock and consumption of 0 also warn.
    if (city.population >= ADVICE_MIN_POPULATION && city.food_total <= city.food_consumption / 2)
        city_warning_show(93);
}

// A nonzero house_plots holds back warnings 122, 123 and 130. The enemy warning and those chosen
// by reason are still shown.
void placement_advice_migration(int32_t house_plots)
{
    if (quiet())
        return;
    const CityRecord &city = city_current();
    if (city.population < 20)
        return;
    // The migration reason code: 0..5.
    const int32_t reason = city.advice_sentiment;
    // In campaign missions 0 and 1 only reasons 2 and 4 get past this point.
    if (is_campaign_tutorial_mission() && (reason == 0 || reason == 1 || reason == 3 || reason == 5))
        return;
    const bool no_room = city.housing_vacancies <= 0;
    // States 0 and 1 have their own sets of warnings; any other state shows nothing.
    if (city.migration_state == 0) {
        // The two enemy counts are added, so 2 and 2 are enough. This comes first and returns, so
        // it hides every other cause.
        if (city.enemy_soldiers + city.enemy_heavy_soldiers > 3) {
            city_warning_show(216);
            return;
        }
        // The first matching cause wins: the month count, then refused immigrants or no vacancies,
        // then a high migration rate, and only then the reason code. A cause that matches while
        // house_plots is set shows nothing and does not pass on to the next.
        if (city.migration_month >= 5) {
            if (!house_plots)
                city_warning_show(122);
        } else if (city.immigrants_refused != 0 || no_room) {
            if (!house_plots)
                city_warning_show(123);
        } else if (city.migration_rate >= 80) {
            if (!house_plots)
                city_warning_show(122);
        } else if (124 + reason != 0) {
            // Reasons 0..5 select warnings 124..129, so reason 2 shows 126.
            city_warning_show(124 + reason);
        }
    } else if (city.migration_state == 1) {
        // Reasons 0..5 select warnings 131..136, but only while there are vacancies and nobody was
        // refused.
        if (city.immigrants_refused == 0 && !no_room)
            city_warning_show(131 + reason);
        else if (!house_plots)
            city_warning_show(130);
    }
}

// Runs every check for one placed building; each tests the type itself. The order ranks the
// warnings: the checks built on quiet_once stop once placement_warning_shown is set, so the food
// and worker warnings go ahead of those for granaries, stages and forts. The later material and
// road checks use quiet and can still add theirs. Nothing here clears the flag.
void placement_advice_after_place(int32_t type, int32_t x, int32_t y, int32_t size)
{
    placement_warning_food(type);
    placement_advice_workers(type);
    placement_advice_granary(type);
    placement_advice_juggler(type);
    placement_advice_musician(type);
    placement_advice_dancer(type);
    placement_advice_fort(type);
    placement_advice_defence(type);
    placement_advice_barracks(type);
    placement_advice_tower(type, x, y, size);
    placement_advice_well(type, x, y);
    placement_advice_brewery(type);
    placement_advice_linen(type);
    placement_advice_luxury_goods(type);
    placement_advice_pottery(type);
    placement_advice_papyrus(type);
    placement_advice_brick_maker(type);
    placement_advice_meat_farm(type);
    placement_advice_senet_house(type);
    placement_advice_school(type);
    placement_advice_mortuary(type);
    placement_advice_carpenter(type);
    placement_advice_pyramid(type);
    placement_advice_sun_temple(type);
    placement_advice_venue_schools(type);
    placement_advice_road_access(type, x, y, size);
}

// The advice for house plots, with the house type passed so that each type test succeeds. The food
// warning goes first because it alone of the four stays silent after an earlier warning. The
// argument 1 is the house_plots flag of the migration advice.
void placement_advice_house_plots()
{
    placement_warning_food(BUILD_HOUSE1);
    placement_advice_unemployment(BUILD_HOUSE1);
    placement_advice_food_stock(BUILD_HOUSE1);
    placement_advice_migration(1);
}
