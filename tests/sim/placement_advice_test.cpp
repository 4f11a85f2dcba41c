// The advice checks after a placement: which warnings each city state gives, in which order.
#include "figure/distant_battle.h"
#include "monument/monument_models.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/empire.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/resource_types.h"
#include "scenario/empire_objects.h"
#include "scenario/scenario_events.h"
#include "scenario/trade.h"
#include "shell/display_state.h"
#include "sim/building_model.h"
#include "sim/city_warning.h"
#include "sim/placement_advice.h"
#include "tests/sim/sim_state_fixture.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{

// The empire of a case, built from the sets: the player's own city lists own_city and obtainable (the
// own-city rule makes a resource obtainable), one trading city on an opened route sells sells_open, another
// on a closed route sells the rest of sells.
struct World {
    // What the trading cities sell on any route. Resources listed only in sells_open need not be
    // repeated here.
    std::set<int32_t> sells;      // trade_partner_sells
    std::set<int32_t> sells_open; // trade_partner_sells_open_route
    std::set<int32_t> obtainable;
    std::set<int32_t> own_city;
    int32_t invasions = 0;     // events 0..invasions-1 are invasions
    // The default -1 matches no event index, so no invasion is due unless a case sets this.
    int32_t invasion_due = -1; // the one that is due
    int32_t warships = 0;
};
// Global, because the setup functions of the cases receive just the city. They fill it in,
// run_cases then builds the empire and events from it, and reset empties it.
World world;

// Puts one city into the given slot, overwriting what was there. The resources fill the sells list
// from its first entry in ascending id order, as the set yields them.
void add_city(int32_t slot, uint8_t role, uint8_t route, uint8_t open, const std::set<int32_t> &sells)
{
    EmpireObject &o = empire_objects[slot];
    o = EmpireObject{};
    o.kind = EMPIRE_OBJECT_CITY;
    o.in_use = 1;
    o.role = role;
    o.route_id = route;
    o.route_open = open;
    int32_t k = 0;
    for (int32_t r : sells) {
        o.sells[k++] = static_cast<uint8_t>(r);
        // Listing the resource is not all: each one sold also gets a trade level of 1.
        empire_object_set_trade_level(slot, r, 1);
    }
}

void build_empire()
{
    std::memset(empire_objects, 0, sizeof(empire_objects));
    // A copy, so that adding the obtainable resources does not change the world of the case. Both
    // sets end in the same list of the player's own city.
    std::set<int32_t> own = world.own_city;
    own.insert(world.obtainable.begin(), world.obtainable.end());
    // Slots and routes are fixed: slot 0 is the player's city, slot 1 trades on the opened route 1
    // and slot 2 on the closed route 2.
    add_city(0, EMPIRE_ROLE_OWN, 0, 0, own);
    add_city(1, EMPIRE_ROLE_TRADING, 1, 1, world.sells_open);
    std::set<int32_t> closed;
    // What is already sold on the open route is left out of the closed one. With sells {barley,
    // beer} and sells_open {beer}, city 1 sells beer and city 2 barley.
    for (int32_t r : world.sells)
        if (!world.sells_open.count(r))
            closed.insert(r);
    add_city(2, EMPIRE_ROLE_TRADING, 2, 0, closed);
    // Comes last, when all three cities are in place.
    trade_city_table_build();
}

// Events 0..invasions-1 are invasions; the due one is dated this month, the others years ahead.
void build_events()
{
    // Events left by the case before go first, then the count is set to match the entries filled
    // below.
    scenario_event_list_reset();
    scenario_event_list.count = world.invasions;
    for (int32_t i = 0; i < world.invasions; i++) {
        ScenarioEvent &e = scenario_event_list.events[i];
        e.type = EVENT_INVASION;
        e.flags = 0;
        // All events share the current month, so the year alone decides which one is due.
        e.month = static_cast<uint8_t>(game_month);
        // The year is stored relative to the start of the scenario. With a start year of 100 and a
        // current year of 103, the due invasion gets 3 and the others 8.
        e.year.value =
            static_cast<int16_t>(game_year - scenario_record.start_year + (i == world.invasion_due ? 0 : 5));
    }
}

// The food estimate at pct % of the month's need: one fishing wharf working that landed pct units last
// month counts 4 pct (100 / the consumption factor 25) against a need of 400.
void fish_estimate(CityRecord &city, int32_t pct)
{
    // Sets the population too, so a case that wants another number must set it after this call.
    // With pct 95 the wharf counts 95 * 4 = 380 against 400, which is 95 %.
    city.population = 300;
    city.food_consumption = 400;
    city.food_producers_last_month[1] = 1;
    city.food_amount_last_month[1] = pct;
    industry_working_by_resource[RESOURCE_FISH] = 1;
}

// One city state and the check to run on it. The setup may be null for the plain state after
// reset; expected lists the warning ids in the order they appear.
struct AdviceCase {
    const char *name;
    std::function<void(CityRecord &)> setup;
    std::function<void()> run;
    std::vector<int32_t> expected;
};

} // namespace

class PlacementAdviceTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        reset();
    }

    void TearDown() override
    {
        // reset() does not touch the pyramid kind, so it is put back here. Within one test it
        // carries over from case to case, and a case that depends on it must set it.
        pyramid_kind = PYRAMID_KIND_PYRAMID;
        reset();
        SimStateTest::TearDown();
    }

    // Brings the globals the checks read back to a bare city. It runs before each case as well as
    // around each test, so a case states just what differs from an empty city.
    static void reset()
    {
        clear_all();
        world = World{};
        std::memset(empire_objects, 0, sizeof(empire_objects));
        std::memset(building_working_by_type, 0, sizeof(building_working_by_type));
        std::memset(industry_count_by_resource, 0, sizeof(industry_count_by_resource));
        std::memset(industry_working_by_resource, 0, sizeof(industry_working_by_resource));
        std::memset(city_current().trade_state, 0, sizeof(city_current().trade_state));
        // With the models zeroed a building has no labourers, so a case about workers must set
        // them.
        std::memset(g_building_models, 0, sizeof(g_building_models));
        std::memset(terrain_grid, 0, sizeof(terrain_grid));
        formation_legion_count = 0;
        // This flag silences some of the checks, so it must be down for a case to see their
        // warnings.
        placement_warning_shown = 0;
        display_state.width = 640;
        city_warning_layout_reset();
        settings_record.warnings_enabled = 1;
        // Late enough that the advice held back in the first missions is not held back here; cases
        // about those missions set their own number.
        settings_record.campaign_mission = 5;
    }

    // Ids of the warnings standing, in the order they were shown (slots fill from the first).
    static std::vector<int32_t> shown()
    {
        // Reads the slots from the first to the last. This gives the order of showing only because
        // reset has emptied them all before a case begins.
        std::vector<int32_t> ids;
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use)
                ids.push_back(slot.id);
        return ids;
    }

    // The order matters: reset would wipe what the setup did, and the empire and events are built
    // from the world the setup describes, so they come after it and before the check.
    void run_cases(const std::vector<AdviceCase> &cases)
    {
        for (const AdviceCase &c : cases) {
            SCOPED_TRACE(c.name);
            reset();
            // Calling an empty std::function throws, so cases without a setup are skipped here.
            if (c.setup)
                c.setup(city_current());
            build_empire();
            build_events();
            ship_counts.warships = world.warships; // as the last count of the ships found them
            c.run();
            // The whole list is compared, so an extra warning or a changed order fails as well as
            // a missing one.
            EXPECT_EQ(shown(), c.expected);
        }
    }
};

// The first id says which raw material is missing, the second where it could come from: for barley
// 34 when it is obtainable, 32 when an open route sells it but it is not imported, 31 when there
// is nothing. Stock of the product, stock of the raw material or a working producer each silence
// both.
TEST_F(PlacementAdviceTest, WorkshopsNameTheMissingRawMaterialAndWhereItCouldComeFrom)
{
    const auto brewery = [] { placement_advice_brewery(BUILD_BREWERY); };
    // A farm that merely stands is no source: the count of barley farms alone leaves 27 and 31,
    // while one working farm gives no warning.
    run_cases({
        {"nothing anywhere", nullptr, brewery, {27, 31}},
        {"sold on an open route",
         [](CityRecord &) { world.sells_open = {RESOURCE_BARLEY}; },
         brewery,
         {27, 32}},
        {"sold on an open route and imported",
         [](CityRecord &) {
             world.sells_open = {RESOURCE_BARLEY};
             // Trade state 3 counts as imported for the raw material here, so no second warning
             // follows. The library case further down expects the opposite of the same state for
             // papyrus.
             city_current().trade_state[RESOURCE_BARLEY] = 3;
         },
         brewery,
         {27}},
        {"obtainable", [](CityRecord &) { world.obtainable = {RESOURCE_BARLEY}; }, brewery, {27, 34}},
        {"beer in stock", [](CityRecord &city) { city.goods_stock[RESOURCE_BEER] = 100; }, brewery, {}},
        {"barley in stock", [](CityRecord &city) { city.goods_stock[RESOURCE_BARLEY] = 100; }, brewery, {}},
        {"a working barley farm",
         [](CityRecord &) { industry_working_by_resource[RESOURCE_BARLEY] = 1; },
         brewery,
         {}},
        {"an idle barley farm is no source",
         [](CityRecord &) { industry_count_by_resource[RESOURCE_BARLEY] = 1; },
         brewery,
         {27, 31}},
        {"another type", nullptr, [] { placement_advice_brewery(BUILD_POTTERY_WORKSHOP); }, {}},
        {"linen",
         [](CityRecord &) { world.obtainable = {RESOURCE_FLAX}; },
         [] { placement_advice_linen(BUILD_LINEN_WORKSHOP); },
         {28, 35}},
        {"luxury goods",
         [](CityRecord &) { world.obtainable = {RESOURCE_GEMS}; },
         [] { placement_advice_luxury_goods(BUILD_LUX_GOODS_WORKSHOP); },
         {30, 37}},
        {"pottery",
         [](CityRecord &) { world.obtainable = {RESOURCE_CLAY}; },
         [] { placement_advice_pottery(BUILD_POTTERY_WORKSHOP); },
         {29, 36}},
        {"papyrus",
         [](CityRecord &) { world.obtainable = {RESOURCE_REED}; },
         [] { placement_advice_papyrus(BUILD_PAPYRUS_WORKSHOP); },
         {80, 81}},
        {"editor", [](CityRecord &) { editor_mode = 1; }, brewery, {}},
    });
}

// Clay and straw are judged separately. If both are missing, 145 stands for the pair, followed by
// the source of clay and then that of straw; if one is missing, it has its own id, 29 for clay and
// 82 for straw, followed by its source.
TEST_F(PlacementAdviceTest, BrickMakerWeighsClayAndStraw)
{
    const auto bricks = [] { placement_advice_brick_maker(BUILD_BRICK_MAKER); };
    run_cases({
        {"neither, nothing to be had", nullptr, bricks, {145, 146, 148}},
        {"neither, clay obtainable, straw on an open route",
         [](CityRecord &) {
             // 36 is the same clay advice the pottery gives; 149 tells of straw on the open route.
             // Clay comes first although the setup mixes two kinds of source.
             world.obtainable = {RESOURCE_CLAY};
             world.sells_open = {RESOURCE_STRAW};
         },
         bricks,
         {145, 36, 149}},
        {"neither, straw imported",
         [](CityRecord &) {
             world.sells_open = {RESOURCE_STRAW};
             // Straw is still missing, so 145 remains, but as it is already imported no advice on
             // its source follows. The 146 is about clay.
             city_current().trade_state[RESOURCE_STRAW] = 1;
         },
         bricks,
         {145, 146}},
        {"neither, wheat obtainable",
         [](CityRecord &) { world.obtainable = {RESOURCE_WHEAT}; },
         bricks,
         {145, 146, 83}},
        {"straw stocked, clay on an open route",
         [](CityRecord &city) {
             // With straw in stock only clay is missing, so the single id 29 replaces 145.
             city.goods_stock[RESOURCE_STRAW] = 100;
             world.sells_open = {RESOURCE_CLAY};
         },
         bricks,
         {29, 32}},
        {"clay worked, no straw, wheat obtainable",
         [](CityRecord &) {
             industry_working_by_resource[RESOURCE_CLAY] = 1;
             // Wheat stands in for straw: a city that could grow it gets 83 and not the "nothing"
             // answer.
             world.obtainable = {RESOURCE_WHEAT};
         },
         bricks,
         {82, 83}},
        {"both producers work",
         [](CityRecord &) {
             industry_working_by_resource[RESOURCE_CLAY] = 1;
             // A working wheat producer counts as the source of straw, so nothing is missing
             // although neither material is in stock.
             industry_working_by_resource[RESOURCE_WHEAT] = 1;
         },
         bricks,
         {}},
        {"bricks in stock", [](CityRecord &city) { city.goods_stock[RESOURCE_BRICKS] = 100; }, bricks, {}},
        {"meat farm without straw", nullptr, [] { placement_advice_meat_farm(BUILD_MEAT_FARM); }, {82, 31}},
        {"meat farm with straw stocked",
         [](CityRecord &city) { city.goods_stock[RESOURCE_STRAW] = 1; },
         [] { placement_advice_meat_farm(BUILD_MEAT_FARM); },
         {}},
    });
}

// The good itself is checked first, and its stock ends the matter. The second warning depends on
// whether the raw material can be had, whether a workshop for the good stands, and who sells the
// good: barley for sale without a brewery leads to 138, 191 or 192 by the sellers of beer, with a
// brewery to 168 or 169 by the route of the barley.
TEST_F(PlacementAdviceTest, GoodsConsumersLookAtTheGoodBeforeItsRawMaterial)
{
    const auto senet = [] { placement_advice_senet_house(BUILD_SENET_HOUSE); };
    const auto school = [] { placement_advice_school(BUILD_LIBRARY); };
    // Unlike the brewery's check, a barley farm that merely stands is enough to drop the second
    // warning here; the case sets the count and not the number working.
    run_cases({
        {"beer in stock", [](CityRecord &city) { city.goods_stock[RESOURCE_BEER] = 100; }, senet, {}},
        {"a barley farm exists",
         [](CityRecord &) { industry_count_by_resource[RESOURCE_BARLEY] = 1; },
         senet,
         {137}},
        {"barley sold, nobody sells beer",
         [](CityRecord &) { world.sells = {RESOURCE_BARLEY}; },
         senet,
         {137, 138}},
        {"own city lists barley, beer sold off the open routes",
         [](CityRecord &) {
             // Barley on the player's own list counts like barley sold by another city. Beer is
             // sold just on the closed route, which gives 192 and not 191.
             world.own_city = {RESOURCE_BARLEY};
             world.sells = {RESOURCE_BEER};
         },
         senet,
         {137, 192}},
        {"barley sold, beer on an open route, not imported",
         [](CityRecord &) {
             // Beer is in both sets; build_empire puts it on the open route alone, leaving barley
             // on the closed one.
             world.sells = {RESOURCE_BARLEY, RESOURCE_BEER};
             world.sells_open = {RESOURCE_BEER};
         },
         senet,
         {137, 191}},
        {"barley sold on an open route, a brewery stands",
         [](CityRecord &) {
             // Barley is for sale and a brewery stands, so the advice turns to the barley: 168 for
             // an open route, 169 in the next case for a closed one.
             world.sells = {RESOURCE_BARLEY};
             world.sells_open = {RESOURCE_BARLEY};
             industry_count_by_resource[RESOURCE_BEER] = 1;
         },
         senet,
         {137, 168}},
        {"barley sold off the open routes, a brewery stands",
         [](CityRecord &) {
             world.sells = {RESOURCE_BARLEY};
             industry_count_by_resource[RESOURCE_BEER] = 1;
         },
         senet,
         {137, 169}},
        {"only beer is sold, on an open route",
         [](CityRecord &) {
             // Without barley to be had, the advice falls back to the plain 32 for a good sold on
             // an open route.
             world.sells = {RESOURCE_BEER};
             world.sells_open = {RESOURCE_BEER};
         },
         senet,
         {137, 32}},
        {"mortuary: flax sold, nobody sells linen",
         [](CityRecord &) { world.sells = {RESOURCE_FLAX}; },
         [] { placement_advice_mortuary(BUILD_MORTUARY); },
         {141, 142}},
        {"library: papyrus in trade state 3 counts as not imported",
         [](CityRecord &) {
             world.sells = {RESOURCE_REED, RESOURCE_PAPYRUS};
             world.sells_open = {RESOURCE_PAPYRUS};
             // For a finished good state 3 does not silence the advice: 193 still appears,
             // although the same state counted as an import for the brewery's barley.
             city_current().trade_state[RESOURCE_PAPYRUS] = 3;
         },
         school,
         {139, 193}},
        {"library: reed on an open route, a papyrus workshop stands",
         [](CityRecord &) {
             world.sells = {RESOURCE_REED};
             world.sells_open = {RESOURCE_REED};
             // The library and the school share one check and the same ids; reed and papyrus stand
             // here where barley and beer stood for the senet house.
             industry_count_by_resource[RESOURCE_PAPYRUS] = 1;
         },
         school,
         {139, 170}},
        {"school: reed sold off the open routes, a papyrus workshop stands",
         [](CityRecord &) {
             world.sells = {RESOURCE_REED};
             industry_count_by_resource[RESOURCE_PAPYRUS] = 1;
         },
         [] { placement_advice_school(BUILD_SCHOOL); },
         {139, 171}},
    });
}

// The kind decides the materials: 1 needs stone and special stone, 2 bricks and special stone, 3
// stone alone, 5 bricks alone, and 0 asks for nothing. If both materials are missing, one id names
// the pair (150 or 159) and one source follows for each; a single missing material has its own id
// and one source.
TEST_F(PlacementAdviceTest, MonumentsNameTheirBuildingMaterials)
{
    const auto pyramid = [] { placement_advice_pyramid(BUILD_PYRAMID); };
    // Makes a setup for cases in which the kind is all that differs. The inner lambda holds its
    // own copy of the number, because it runs long after this call has returned.
    const auto kind = [](int32_t k) { return [k](CityRecord &) { pyramid_kind = k; }; };
    run_cases({
        {"kind 1, no stone of either sort", kind(1), pyramid, {150, 152, 155}},
        {"kind 1, both sold on open routes",
         [](CityRecord &) {
             pyramid_kind = 1;
             // Each material gets its own id for the open route, 153 for stone and 156 for special
             // stone. Compare 152 and 155 when there is no source at all.
             world.sells_open = {RESOURCE_STONE, RESOURCE_SPECIAL_STONE};
         },
         pyramid,
         {150, 153, 156}},
        {"kind 2, bricks obtainable",
         [](CityRecord &) {
             pyramid_kind = 2;
             // 160 is the advice for bricks and 154 that for special stone; the order is that of
             // the pair, bricks first.
             world.obtainable = {RESOURCE_BRICKS, RESOURCE_SPECIAL_STONE};
         },
         pyramid,
         {159, 160, 154}},
        {"kind 1, stone in stock only",
         [](CityRecord &city) {
             pyramid_kind = 1;
             // With stone in stock the pair is no longer missing together, so 158 names special
             // stone alone and the general 31 follows.
             city.goods_stock[RESOURCE_STONE] = 100;
         },
         pyramid,
         {158, 31}},
        {"kind 4, special stone quarried, stone on an open route",
         [](CityRecord &) {
             pyramid_kind = 4;
             // A working quarry counts as much as stock; what remains missing is the plain stone,
             // hence 157.
             industry_working_by_resource[RESOURCE_SPECIAL_STONE] = 1;
             world.sells_open = {RESOURCE_STONE};
         },
         pyramid,
         {157, 32}},
        {"kind 2, special stone stocked, no bricks",
         [](CityRecord &city) {
             pyramid_kind = 2;
             city.goods_stock[RESOURCE_SPECIAL_STONE] = 1;
         },
         pyramid,
         {163, 31}},
        {"kind 1, both stocked",
         [](CityRecord &city) {
             pyramid_kind = 1;
             // One unit of each is enough; the check asks whether there is stock and not whether
             // it would last for the building.
             city.goods_stock[RESOURCE_STONE] = 1;
             city.goods_stock[RESOURCE_SPECIAL_STONE] = 1;
         },
         pyramid,
         {}},
        {"kind 3, stone obtainable",
         [](CityRecord &) {
             pyramid_kind = 3;
             // No special stone exists in this city either, yet it is not mentioned, since kind 3
             // does not need it.
             world.obtainable = {RESOURCE_STONE};
         },
         pyramid,
         {157, 151}},
        {"kind 5, no bricks", kind(5), pyramid, {163, 31}},
        {"kind 0", kind(0), pyramid, {}},
        {"carpenter, timber obtainable",
         [](CityRecord &) { world.obtainable = {RESOURCE_TIMBER}; },
         [] { placement_advice_carpenter(BUILD_CARPENTER_LODGE); },
         {143, 144}},
        {"mausoleum without sandstone",
         nullptr,
         [] { placement_advice_sun_temple(BUILD_MAUSOLEUM); },
         {164, 31}},
        {"sun temple with sandstone quarried",
         [](CityRecord &) { industry_working_by_resource[RESOURCE_SANDSTONE] = 1; },
         [] { placement_advice_sun_temple(BUILD_SUN_TEMPLE); },
         {}},
    });
}

// Most of these checks need one thing in the city and stay silent once it is there. The tower at
// (5, 5) covers columns 5 and 6, so the wall at (7, 5) touches its side. The venue check asks for
// schools that stand, even unstaffed ones, while the dancer's own check looks at the schools that
// work.
TEST_F(PlacementAdviceTest, SimpleChecks)
{
    // Pretends that an earlier check of the same placement has already warned.
    const auto shown_before = [](CityRecord &) { placement_warning_shown = 1; };
    run_cases({
        {"granary without a working market", nullptr, [] { placement_advice_granary(BUILD_GRANARY); }, {19}},
        {"granary with a working market",
         [](CityRecord &) { building_working_by_type[BUILD_MARKET] = 1; },
         [] { placement_advice_granary(BUILD_GRANARY); },
         {}},
        {"granary after an earlier warning of the placement",
         shown_before,
         [] { placement_advice_granary(BUILD_GRANARY); },
         {}},
        {"juggler", nullptr, [] { placement_advice_juggler(BUILD_JUGGLER); }, {44}},
        {"musician", nullptr, [] { placement_advice_musician(BUILD_MUSICIAN); }, {45}},
        {"dancer with its school working",
         [](CityRecord &) { building_working_by_type[BUILD_DANCER_TRAIN] = 1; },
         [] { placement_advice_dancer(BUILD_DANCER); },
         {}},
        {"fort without working barracks", nullptr, [] { placement_advice_fort(44); }, {42}},
        {"barracks without weapons", nullptr, [] { placement_advice_barracks(BUILD_BARRACKS); }, {43}},
        {"barracks with weapons",
         [](CityRecord &city) { city.goods_stock[RESOURCE_WEAPONS] = 100; },
         [] { placement_advice_barracks(BUILD_BARRACKS); },
         {}},
        {"tower away from walls", nullptr, [] { placement_advice_tower(BUILD_STONE_TOWER, 5, 5, 2); }, {41}},
        {"tower touching a wall",
         [](CityRecord &) { terrain_grid[map_grid_offset(7, 5)] |= TERRAIN_WALL; },
         [] { placement_advice_tower(BUILD_STONE_TOWER, 5, 5, 2); },
         {}},
        {"well without groundwater", nullptr, [] { placement_advice_well(BUILD_WELL, 5, 6); }, {38}},
        {"well over groundwater",
         [](CityRecord &) { terrain_grid[map_grid_offset(5, 6)] = TERRAIN_GROUNDWATER; },
         [] { placement_advice_well(BUILD_WELL, 5, 6); },
         {}},
        {"workers short by 10 %",
         [](CityRecord &city) {
             g_building_models[BUILD_MARKET].laborers = 5;
             // 10 % is the lowest shortfall that warns; the next case has 9 % with the same
             // labourers and stays silent.
             city.labor_shortfall = 10;
         },
         [] { placement_advice_workers(BUILD_MARKET); },
         {17}},
        {"workers short by 9 %",
         [](CityRecord &city) {
             g_building_models[BUILD_MARKET].laborers = 5;
             city.labor_shortfall = 9;
         },
         [] { placement_advice_workers(BUILD_MARKET); },
         {}},
        {"a well needs no workers",
         [](CityRecord &city) {
             // The well is given labourers and a large shortfall, so the silence can come only
             // from its type.
             g_building_models[BUILD_WELL].laborers = 5;
             city.labor_shortfall = 50;
         },
         [] { placement_advice_workers(BUILD_WELL); },
         {}},
        {"temple while an invasion is due and nobody defends",
         [](CityRecord &) {
             world.invasions = 3;
             // The due invasion is the last of three, so a search that stopped at the first event
             // would miss it.
             world.invasion_due = 2;
         },
         [] { placement_advice_defence(60); },
         {104}},
        {"temple while an invasion is due, with a legion",
         [](CityRecord &) {
             world.invasions = 3;
             world.invasion_due = 2;
             // One legion counts as a defence, whatever its state; the invasion is the same as in
             // the case before.
             formation_legion_count = 1;
         },
         [] { placement_advice_defence(60); },
         {}},
        {"temple while an invasion is due, with a warship",
         [](CityRecord &) {
             world.invasions = 1;
             world.invasion_due = 0;
             // Reaches the check through ship_counts, which run_cases fills from the world after
             // the setup.
             world.warships = 1;
         },
         [] { placement_advice_defence(60); },
         {}},
        {"temple with no invasion due",
         [](CityRecord &) { world.invasions = 3; },
         [] { placement_advice_defence(60); },
         {}},
        {"defence advice ignores earlier warnings",
         [](CityRecord &) {
             world.invasions = 1;
             world.invasion_due = 0;
             // The flag that silences the granary check has no effect here, so 104 appears even
             // after an earlier warning.
             placement_warning_shown = 1;
         },
         [] { placement_advice_defence(187); },
         {104}},
        {"venue schools for a dancer",
         nullptr,
         [] { placement_advice_venue_schools(BUILD_DANCER); },
         {208, 209, 210}},
        {"venue schools for a musician, juggling school unstaffed",
         [](CityRecord &) { building_count_by_type[BUILD_JUGGLING_TRAIN] = 1; },
         [] { placement_advice_venue_schools(BUILD_MUSICIAN); },
         {209}},
    });
}

// A building needs a road along its own square, with exceptions by type. The market at (5, 5)
// covers two tiles each way, so a road at (5, 4) touches it, but one at (8, 5) does not. The
// storage yard is passed with size 1 and still counts (8, 5), which borders a 3 x 3 square. The
// shrine counts a road two rows down at (5, 7) and has a warning of its own, 207 in place of 11.
TEST_F(PlacementAdviceTest, RoadAccess)
{
    // The numbered types sit on both sides of each exempt range, so a bound that moves by one
    // fails a case.
    run_cases({
        {"market without a road", nullptr, [] { placement_advice_road_access(BUILD_MARKET, 5, 5, 2); }, {11}},
        {"market with a road",
         [](CityRecord &) { terrain_grid[map_grid_offset(5, 4)] |= TERRAIN_ROAD; },
         [] { placement_advice_road_access(BUILD_MARKET, 5, 5, 2); },
         {}},
        {"storage yard reached only by its 3 x 3 square",
         [](CityRecord &) { terrain_grid[map_grid_offset(8, 5)] |= TERRAIN_ROAD; },
         [] { placement_advice_road_access(BUILD_WAREHOUSE, 5, 5, 1); },
         {}},
        {"market reached only by a 3 x 3 square",
         [](CityRecord &) { terrain_grid[map_grid_offset(8, 5)] |= TERRAIN_ROAD; },
         [] { placement_advice_road_access(BUILD_MARKET, 5, 5, 2); },
         {11}},
        {"shrine beside a road",
         [](CityRecord &) { terrain_grid[map_grid_offset(5, 7)] |= TERRAIN_ROAD; },
         [] { placement_advice_road_access(BUILD_SHRINE_GOD0, 5, 5, 1); },
         {}},
        {"shrine away from roads",
         nullptr,
         [] { placement_advice_road_access(BUILD_SHRINE_GOD0, 5, 5, 1); },
         {207}},
        {"temple complex",
         nullptr,
         [] { placement_advice_road_access(BUILD_TEMP_OSIRIS_LARGE, 5, 5, 5); },
         {}},
        // A granary's road counts only at the fixed point of each side (the third tile of its top side
        // here); one beside the first tile of that side, which any other building of its size takes,
        // leaves it without.
        {"granary with a road at a side's fixed point",
         [](CityRecord &) { terrain_grid[map_grid_offset(7, 4)] |= TERRAIN_ROAD; },
         [] { placement_advice_road_access(BUILD_GRANARY, 5, 5, 4); },
         {}},
        {"granary with a road beside another tile of its side",
         [](CityRecord &) { terrain_grid[map_grid_offset(5, 4)] |= TERRAIN_ROAD; },
         [] { placement_advice_road_access(BUILD_GRANARY, 5, 5, 4); },
         {11}},
        {"house plot", nullptr, [] { placement_advice_road_access(BUILD_HOUSE1, 5, 5, 1); }, {}},
        {"pyramid", nullptr, [] { placement_advice_road_access(BUILD_PYRAMID, 5, 5, 1); }, {}},
        // The military range 40..45 and the towers 56..58 need no road; their neighbours do.
        {"type 39", nullptr, [] { placement_advice_road_access(39, 5, 5, 1); }, {11}},
        {"type 40", nullptr, [] { placement_advice_road_access(40, 5, 5, 1); }, {}},
        {"type 45", nullptr, [] { placement_advice_road_access(45, 5, 5, 1); }, {}},
        {"type 46", nullptr, [] { placement_advice_road_access(46, 5, 5, 1); }, {11}},
        {"tower 56", nullptr, [] { placement_advice_road_access(56, 5, 5, 1); }, {}},
        {"tower 58", nullptr, [] { placement_advice_road_access(58, 5, 5, 1); }, {}},
        {"type 59", nullptr, [] { placement_advice_road_access(59, 5, 5, 1); }, {11}},
    });
}

TEST_F(PlacementAdviceTest, HousePlots)
{
    // Returns a setup that holds its own copy of the mission and the flag. The cases call it first
    // and then change single values, so their own settings win.
    const auto populated = [](int32_t mission, bool custom) {
        return [=](CityRecord &city) {
            city.population = 300;
            settings_record.campaign_mission = static_cast<int8_t>(mission);
            settings_record.custom_map_flag = custom;
        };
    };
    run_cases({
        {"food estimate at 95 %",
         [](CityRecord &city) {
             city.population = 300;
             // 95 * 4 = 380 of 400 is 95 %, the highest whole percentage that still warns; 96 % in
             // the next case is enough.
             fish_estimate(city, 95);
         },
         [] { placement_warning_food(BUILD_HOUSE1); },
         {94}},
        {"food estimate at 96 %",
         [](CityRecord &city) {
             city.population = 300;
             fish_estimate(city, 96);
         },
         [] { placement_warning_food(BUILD_HOUSE1); },
         {}},
        {"food estimate at 95 % with 299 people",
         [](CityRecord &city) {
             fish_estimate(city, 95);
             // Must come after fish_estimate, which sets the population to 300 itself. With 299
             // people the same shortage gives no warning.
             city.population = 299;
         },
         [] { placement_warning_food(BUILD_HOUSE1); },
         {}},
        {"markets get their food directly",
         [](CityRecord &city) {
             city.population = 300;
             // With this flag the food warning stays away although the population has reached 300.
             scenario_record.granary_flag = 1;
         },
         [] { placement_warning_food(BUILD_HOUSE1); },
         {}},
        {"unemployment 11 % in mission 1",
         [=](CityRecord &city) {
             // Mission 1 is the first in which unemployment is mentioned; mission 0 in the next
             // case is silent with the same 11 %.
             populated(1, false)(city);
             city.unemployment_percent = 11;
         },
         [] { placement_advice_unemployment(BUILD_HOUSE1); },
         {92}},
        {"unemployment 11 % in mission 0",
         [=](CityRecord &city) {
             populated(0, false)(city);
             city.unemployment_percent = 11;
         },
         [] { placement_advice_unemployment(BUILD_HOUSE1); },
         {}},
        {"unemployment 11 % on a custom map",
         [=](CityRecord &city) {
             // On a custom map the mission number does not hold the advice back, even if it is 0.
             populated(0, true)(city);
             city.unemployment_percent = 11;
         },
         [] { placement_advice_unemployment(BUILD_HOUSE1); },
         {92}},
        {"unemployment 11 % with 299 people",
         [=](CityRecord &city) {
             populated(1, false)(city);
             // Overrides the 300 that populated has just set, so this case fails on the number of
             // people alone.
             city.population = 299;
             city.unemployment_percent = 11;
         },
         [] { placement_advice_unemployment(BUILD_HOUSE1); },
         {}},
        {"unemployment 10 %",
         [=](CityRecord &city) {
             populated(1, false)(city);
             // The limit must be passed and not merely reached: 10 % is silent, 11 % warns.
             city.unemployment_percent = 10;
         },
         [] { placement_advice_unemployment(BUILD_HOUSE1); },
         {}},
        {"granary food at half of an odd need, rounded down",
         [](CityRecord &city) {
             city.population = 300;
             city.food_total = 50;
             // Half of 101 in whole numbers is 50, and a stock of 50 is not above it, so the
             // warning comes. The last case of the table has 51 and is silent.
             city.food_consumption = 101;
         },
         [] { placement_advice_food_stock(BUILD_HOUSE1); },
         {93}},
        {"granary food at half the need with 299 people",
         [](CityRecord &city) {
             // One person below 300 silences this check too, with the same stock and need as
             // before.
             city.population = 299;
             city.food_total = 50;
             city.food_consumption = 101;
         },
         [] { placement_advice_food_stock(BUILD_HOUSE1); },
         {}},
        {"granary food above half the need",
         [](CityRecord &city) {
             city.population = 300;
             city.food_total = 51;
             city.food_consumption = 101;
         },
         [] { placement_advice_food_stock(BUILD_HOUSE1); },
         {}},
    });
}

// The plain city gives 124, and each case changes one thing to see which answer replaces it. Four
// enemies count over both kinds of soldiers together (2 + 2), five newcomers are many, and a pull
// of 80 is strong; one less in each case falls back to 124.
TEST_F(PlacementAdviceTest, Migration)
{
    // Builds the plain city first and then applies the case, so a case can override any of these
    // values. The function is copied into the returned setup, which outlives the call.
    const auto city_of = [](std::function<void(CityRecord &)> more) {
        return [more](CityRecord &city) {
            city.population = 500;
            city.housing_vacancies = 10;
            settings_record.campaign_mission = 4;
            more(city);
        };
    };
    // The argument tells the monthly check (0) from the one after placing house plots (1). Crowds
    // of newcomers and leaving without room are reported monthly but not after house plots.
    const auto monthly = [] { placement_advice_migration(0); };
    const auto plots = [] { placement_advice_migration(1); };
    run_cases({
        {"population below 20", [](CityRecord &city) { city.population = 19; }, monthly, {}},
        {"enemies in the city",
         city_of([](CityRecord &c) { c.enemy_soldiers = 2, c.enemy_heavy_soldiers = 2; }),
         plots,
         {216}},
        {"three enemies are not enough",
         city_of([](CityRecord &c) { c.enemy_soldiers = 3; }),
         monthly,
         {124}},
        {"twenty people", city_of([](CityRecord &c) { c.population = 20; }), monthly, {124}},
        {"many came this month", city_of([](CityRecord &c) { c.migration_month = 5; }), monthly, {122}},
        {"four came this month", city_of([](CityRecord &c) { c.migration_month = 4; }), monthly, {124}},
        {"many came this month, house plots",
         city_of([](CityRecord &c) { c.migration_month = 5; }),
         plots,
         {}},
        {"immigrants turned away", city_of([](CityRecord &c) { c.immigrants_refused = 4; }), monthly, {123}},
        {"no room", city_of([](CityRecord &c) { c.housing_vacancies = 0; }), monthly, {123}},
        {"strong pull", city_of([](CityRecord &c) { c.migration_rate = 80; }), monthly, {122}},
        {"a pull of 79", city_of([](CityRecord &c) { c.migration_rate = 79; }), monthly, {124}},
        {"reason 2", city_of([](CityRecord &c) { c.advice_sentiment = 2; }), plots, {126}},
        {"leaving with room",
         city_of([](CityRecord &c) { c.migration_state = 1, c.advice_sentiment = 3; }),
         monthly,
         {134}},
        {"leaving without room",
         city_of([](CityRecord &c) { c.migration_state = 1, c.housing_vacancies = 0; }),
         monthly,
         {130}},
        {"leaving without room, house plots",
         city_of([](CityRecord &c) { c.migration_state = 1, c.housing_vacancies = 0; }),
         plots,
         {}},
        {"other state", city_of([](CityRecord &c) { c.migration_state = 2; }), monthly, {}},
        {"mission 1 keeps quiet on reason 1",
         city_of([](CityRecord &c) {
             // Early missions hold back reason 1, while reason 2 in the next case still gets its
             // 126.
             settings_record.campaign_mission = 1;
             c.advice_sentiment = 1;
         }),
         monthly,
         {}},
        {"mission 1 speaks on reason 2",
         city_of([](CityRecord &c) {
             settings_record.campaign_mission = 1;
             c.advice_sentiment = 2;
         }),
         monthly,
         {126}},
        {"a custom map speaks on reason 1",
         city_of([](CityRecord &c) {
             settings_record.campaign_mission = 0;
             // The custom map lifts the restriction: reason 1 is answered with 125 although the
             // mission number is lower than in the silent case.
             settings_record.custom_map_flag = 1;
             c.advice_sentiment = 1;
         }),
         monthly,
         {125}},
    });
}

// Runs the whole row of checks and not one alone, because the order shows only here: a warning
// from one check raises the flag that silences some of the later ones.
TEST_F(PlacementAdviceTest, TheRowRunsInOrderAndStarredChecksYieldToEarlierWarnings)
{
    // A granary short of everything: the workers' advice comes first, which silences the granary check;
    // the road check still speaks.
    g_building_models[BUILD_GRANARY].laborers = 10;
    // A shortfall of 20 % is over the limit of 10, so the workers' check warns with 17 and the
    // market advice 19 is dropped. The 11 for the missing road appears all the same.
    city_current().labor_shortfall = 20;
    placement_advice_after_place(BUILD_GRANARY, 5, 5, 3);
    EXPECT_EQ(shown(), (std::vector<int32_t>{17, 11}));

    // Clears the warnings on show and the flag; without it the list would still begin with 17. It
    // also removes the labourers and the shortfall, so the market advice is now the first to
    // speak.
    reset();
    placement_advice_after_place(BUILD_GRANARY, 5, 5, 3);
    EXPECT_EQ(shown(), (std::vector<int32_t>{19, 11}));

    reset();
    city_current().population = 300;
    // There is no stock and no producer, so both food checks fail: the estimate gives 94, and a
    // stock of 0 against half of 100 gives 93.
    city_current().food_consumption = 100;
    city_current().unemployment_percent = 20;
    // Room in the houses and no reason set lead the migration check to its plain answer 124.
    city_current().housing_vacancies = 10;
    settings_record.campaign_mission = 3;
    placement_advice_house_plots();
    // Four warnings stand together in the order estimate, unemployment, stock, migration, so none
    // of these checks gives way to an earlier one as the granary's did.
    EXPECT_EQ(shown(), (std::vector<int32_t>{94, 92, 93, 124}));
}
