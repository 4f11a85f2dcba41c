// Fire and collapse: the daily risks, burning, collapse, the messages of both, burning ruins with their
// spread and burn-out, the fire fighters' list and search, and destruction at a tile.
#include "core/random.h"
#include "figure/figure_store.h"
#include "gfx/sprite_archive.h"
#include "map/building_footprint.h"
#include "map/map_directions.h"
#include "platform/platform.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/building_upkeep.h"
#include "sim/city_warning.h"
#include "sim/fire.h"
#include "sim_state_fixture.h"
#include "tests/map/map_fixture.h"

#include <algorithm>

namespace
{

constexpr int32_t RUBBLE_GROUP = 531;

// Tests with several rows call fresh() for each row instead of SetUp, so the random sequence runs
// on from row to row. That is why they look up the coming draw with next_draw rather than count on
// fixed numbers.
class FireTest : public SimStateTest
{
  protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        fresh();
        random_seed();
        // With the clock under manual control, the tests can step to the exact edge of the alert
        // interval. TearDown has to hand it back, or later tests would run on a clock that stands
        // still.
        plat_clock_manual(true);
        plat_clock_set(100000);
    }

    // Empty city, map, figures and models; every tutorial stage done, so that messages are posted.
    static void fresh()
    {
        clear_all();
        map_fixture_new(MAP_CLASS_56);
        figures_clear_all();
        // With all models at zero no building type carries a risk, so only the types a test gives
        // a risk to can burn or collapse.
        std::memset(g_building_models, 0, sizeof g_building_models);
        // memset fills bytes, so each byte of the flags becomes 1. A test that needs an open stage
        // clears its flag after this call.
        std::memset(tutorial_flags, 1, sizeof tutorial_flags);
        fire_collapse_disabled = 0;
        ruin_wind_direction = 0;
        burning_ruin_count = 0;
        // Forgets the alerts of the row before; otherwise they could mute the first message of the
        // next one.
        fire_collapse_messages_reset();
    }

    void TearDown() override
    {
        plat_clock_manual(false);
        figures_clear_all();
        std::memset(g_building_models, 0, sizeof g_building_models);
        burning_ruin_count = 0;
        SimStateTest::TearDown();
    }

    // A building in use of the type at (x, y) with its footprint on the map; houses get their people.
    static int32_t build(int32_t type, int32_t x, int32_t y, int16_t people = 0)
    {
        // The record has to exist before the tiles are laid, because the footprint comes from the
        // size in that record. The state is then set by hand, so the building counts for the daily
        // updates at once.
        const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
        Building &b = g_buildings[id];
        map_building_tiles_add(id, x, y, b.size, b.size, 0, TERRAIN_BUILDING);
        b.state = BUILDING_STATE_IN_USE;
        b.pop = people;
        return id;
    }

    // The draw the next random_generate will make, without making it.
    static RandomState next_draw()
    {
        // The generator is stepped for real, its state copied, and the old state put back. The
        // next real call thus repeats the same draw, provided nothing else draws in between.
        const RandomState saved = random_state;
        random_generate();
        const RandomState next = random_state;
        random_state = saved;
        return next;
    }

    // Makes the coming fire and collapse update's fire draw pick the building.
    static void pick_today(int32_t id)
    {
        // A building is picked when the low three bits of its id plus its tile's random value
        // equal the draw. For draw 2 and id 5 the tile gets (2 - 5) & 7 = 5, and 5 + 5 = 10 has
        // the low bits 2. Call this right before the update, since one more draw in between would
        // spoil the match.
        const int32_t draw = next_draw().random_a_3;
        random_grid[g_buildings[id].grid_offset] = static_cast<uint8_t>((draw - id) & 7);
    }

    // Only living figures count, since a deleted figure's slot may still carry its old type. Each
    // comparison adds 0 or 1.
    static int32_t figures_of_type(int32_t type)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == type;
        return n;
    }

    // Three things have to agree: the terrain flag, no building id left on the tile, and one of
    // the first eight pictures of the rubble group. Checking them together catches a tile that was
    // only half cleared.
    static bool shows_rubble(int32_t x, int32_t y)
    {
        const int32_t o = map_grid_offset(x, y);
        const int32_t first = sprite_group_first_image(RUBBLE_GROUP);
        return (terrain_grid[o] & TERRAIN_RUBBLE) && building_grid[o] == 0 && image_grid[o] >= first &&
               image_grid[o] < first + 8;
    }

    // A burning ruin in use at (x, y), as the sweep leaves it.
    static int32_t ruin_at(int32_t x, int32_t y, int16_t counter)
    {
        // The counter goes in after build. burning_ruins_update adds the day's step before it
        // judges the value, so a test gives the value one below the one it wants judged.
        const int32_t id = build(BUILD_RUIN, x, y);
        Building &r = g_buildings[id];
        r.properties_flag = 1;
        r.fire_timer = counter;
        return id;
    }
};

TEST_F(FireTest, DisabledFireAndCollapseRaiseNoRisk)
{
    // The run with the switch off is the control: it proves that these models and this number of
    // days do raise the risks.
    for (int32_t disabled : {1, 0}) {
        SCOPED_TRACE(disabled);
        fresh();
        g_building_models[BUILD_POTTERY_WORKSHOP] = BuildingModel{};
        g_building_models[BUILD_POTTERY_WORKSHOP].fire_risk = 5;
        g_building_models[BUILD_POTTERY_WORKSHOP].damage_risk = 3;
        g_building_models[BUILD_HOUSE5].fire_risk = 5;
        g_building_models[BUILD_HOUSE5].damage_risk = 3;
        const int32_t workshop = build(BUILD_POTTERY_WORKSHOP, 10, 10);
        const int32_t house = build(BUILD_HOUSE5, 14, 10, 8);
        fire_collapse_disabled = disabled;
        // The counts start above 0 so that their clearing can be seen.
        city_current().fires_today = 4;
        city_current().collapses_today = 2;
        // The fire update picks one eighth of the buildings a day, so a single day could pass over
        // both. Sixteen days give the random sequence time to reach each of them.
        for (int32_t day = 0; day < 16; day++)
            building_fire_collapse_update();
        EXPECT_EQ(city_current().fires_today, 0) << "the day's counts are cleared either way";
        EXPECT_EQ(city_current().collapses_today, 0);
        for (int32_t id : {workshop, house}) {
            EXPECT_EQ(g_buildings[id].damage > 0, disabled == 0);
            EXPECT_EQ(g_buildings[id].fire_risk > 0, disabled == 0);
        }
    }
}

TEST_F(FireTest, CollapseNeedsAHouseAboveLevelOneOnDryLand)
{
    struct Case {
        const char *what;
        int32_t type;
        bool floodplain;
        bool collapses;
    };
    const Case cases[] = {
        {"a house of level 0", BUILD_HOUSE1, false, false},
        {"a house of level 1", BUILD_HOUSE2, false, false},
        {"a house of level 2", BUILD_HOUSE3, false, true},
        {"a workshop", BUILD_POTTERY_WORKSHOP, false, true},
        {"a farm on flood plain", BUILD_BARLEY_FARM, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // Only the damage risk is given; the fire risk stays 0, so a fire cannot take the building
        // before it collapses.
        g_building_models[c.type].damage_risk = 5;
        // The 4x4 patch covers the farm's whole footprint and is laid first, so the farm already
        // stands on flood plain when it is built.
        if (c.floodplain) {
            for (int32_t y = 20; y < 24; y++)
                for (int32_t x = 20; x < 24; x++)
                    terrain_grid[map_grid_offset(x, y)] |= TERRAIN_FLOODPLAIN;
        }
        const int32_t id = build(c.type, 20, 20, 6);
        Building &b = g_buildings[id];
        // From 999 a single day's rise passes the limit, and no pick is needed: unlike fire,
        // damage rises for all risky buildings each day.
        b.damage = 999;
        // The size is read before the update, which may turn the record into a destroyed one.
        const int32_t size = b.size;
        building_fire_collapse_update();
        EXPECT_EQ(b.state == BUILDING_STATE_DESTROYED, c.collapses);
        // The corner farthest from the building's own tile is checked, which shows that rubble
        // covers more than the first tile.
        EXPECT_EQ(shows_rubble(20 + size - 1, 20 + size - 1), c.collapses);
        EXPECT_EQ(figures_of_type(FIG_EXPLOSION), c.collapses ? 16 : 0);
        EXPECT_EQ(city_current().collapses_today, c.collapses ? 1 : 0);
        if (!c.collapses) {
            EXPECT_EQ(b.damage, 0) << "the risk is kept at 0";
        }
    }
}

TEST_F(FireTest, OnlyOccupiedHousesAndRiskyBuildingsBurn)
{
    struct Case {
        const char *what;
        int32_t type;
        int16_t people;
        int32_t model_risk;
        int32_t climate;
        bool burns;
    };
    // People matter to houses only: the workshop burns with nobody in it. The last row shows that
    // the desert's extra risk is not given to a building whose model has none; otherwise 999 would
    // pass the limit there.
    const Case cases[] = {
        {"an occupied house", BUILD_HOUSE3, 5, 2, 0, true},
        {"an empty house", BUILD_HOUSE3, 0, 2, 0, false},
        {"a workshop with a risk", BUILD_POTTERY_WORKSHOP, 0, 1, 0, true},
        {"a workshop without risk", BUILD_POTTERY_WORKSHOP, 0, 0, 0, false},
        {"a workshop without risk in the desert", BUILD_POTTERY_WORKSHOP, 0, 0, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        scenario_record.climate = static_cast<uint8_t>(c.climate);
        g_building_models[c.type].fire_risk = c.model_risk;
        const int32_t id = build(c.type, 20, 20, c.people);
        Building &b = g_buildings[id];
        b.fire_risk = 999;
        // Kept from before the fire, because the record b itself becomes one of the single-tile
        // ruins.
        const int32_t size = b.size;
        pick_today(id);
        building_fire_collapse_update();
        EXPECT_EQ(b.type == BUILD_RUIN, c.burns);
        EXPECT_EQ(city_current().fires_today, c.burns ? 1 : 0);
        if (c.burns) {
            // Every tile of the footprint is a burning ruin of its own.
            for (int32_t dy = 0; dy < size; dy++)
                for (int32_t dx = 0; dx < size; dx++) {
                    // The lookup goes through the tile's building id, so it proves that the map
                    // points at a ruin and not just that some ruin record exists.
                    const Building &r = building_get(building_grid[map_grid_offset(20 + dx, 20 + dy)]);
                    EXPECT_EQ(r.type, BUILD_RUIN);
                    EXPECT_EQ(r.fire_kind, 0);
                }
        } else {
            // A building that cannot burn does not just stay at 999: the update sets its risk back
            // to 0.
            EXPECT_EQ(b.fire_risk, 0);
        }
    }
}

TEST_F(FireTest, APickedBuildingsRiskRisesByItsStrengthAndTheDesertAddsThree)
{
    g_building_models[BUILD_POTTERY_WORKSHOP].fire_risk = 10;
    const int32_t id = build(BUILD_POTTERY_WORKSHOP, 20, 20);
    Building &b = g_buildings[id];
    // The same building is used for both climates without fresh(), so its risk is set back to 0 by
    // hand each time.
    for (int32_t climate : {0, 2}) {
        SCOPED_TRACE(climate);
        scenario_record.climate = static_cast<uint8_t>(climate);
        b.fire_risk = 0;
        pick_today(id);
        // The update draws the day's pick, then the building's strength 1..5.
        const RandomState saved = random_state;
        // This steps past the day's pick, so that next_draw then shows the second draw, the one
        // for the strength. With a model risk of 10 the rise is 10 to 50, or 13 to 53 in the
        // desert.
        random_generate();
        const int32_t strength = next_draw().random_a_15 % 5 + 1;
        // The state must go back to where it was, or the update would start two draws late and
        // neither the pick nor the strength would fit.
        random_state = saved;
        building_fire_collapse_update();
        EXPECT_EQ(b.fire_risk, (climate == 2 ? 3 : 0) + 10 * strength);
        // A day that picks another eighth of the buildings leaves the risk as it is.
        const int32_t before = b.fire_risk;
        // One more than the matching value puts the building in the neighbouring eighth, so
        // today's draw is sure to miss it.
        random_grid[b.grid_offset] = static_cast<uint8_t>((next_draw().random_a_3 - id + 1) & 7);
        building_fire_collapse_update();
        EXPECT_EQ(b.fire_risk, before);
    }
}

TEST_F(FireTest, FireAndCollapseMessagesKeepTheirAlertsApart)
{
    g_building_models[BUILD_HOUSE3].fire_risk = 2;
    // Each call burns one more house. The ruins of the earlier ones stay where they are, since
    // burning_ruins_update is not run here and nothing spreads.
    const auto burn_one = [&](int32_t x) {
        const int32_t id = build(BUILD_HOUSE3, x, 20, 5);
        g_buildings[id].fire_risk = 999;
        pick_today(id);
        building_fire_collapse_update();
    };
    burn_one(10);
    // The step equals the interval exactly, so the edge itself still counts as too soon; the 1 ms
    // added later is the first moment past it.
    plat_clock_advance(FIRE_COLLAPSE_ALERT_MS); // within 15 s: no alert
    burn_one(12);
    plat_clock_advance(1); // past 15 s, but the kind popped up less than 12 months ago
    burn_one(14);
    // Stands in for the twelve months going by. Both conditions have to hold for an alert: enough
    // time on the clock and no months left.
    city_message_throttle_months[THROTTLE_FIRE] = 0;
    // The step is longer than the interval, so the fourth fire is far enough even from the third.
    plat_clock_advance(FIRE_COLLAPSE_ALERT_MS + 1);
    burn_one(16);
    const std::vector<std::pair<int32_t, uint8_t>> expected = {
        {MESSAGE_FIRE, 1}, {MESSAGE_FIRE, 0}, {MESSAGE_FIRE, 0}, {MESSAGE_FIRE, 1}};
    EXPECT_EQ(posted_messages(), expected);
    // Messages without an alert are counted too, hence 4, while the months were started anew by
    // the fourth fire's alert.
    EXPECT_EQ(city_message_throttle_count[THROTTLE_FIRE], 4);
    EXPECT_EQ(city_message_throttle_months[THROTTLE_FIRE], FIRE_COLLAPSE_POPUP_MONTHS);
    // The message carries the type from before the fire, not BUILD_RUIN, so it has to be taken
    // before the building is turned into a ruin.
    EXPECT_EQ(city_message_array[0].param1, BUILD_HOUSE3);
    EXPECT_EQ(city_message_array[0].param2, map_grid_offset(10, 20));
}

TEST_F(FireTest, AFireBeforeItsTutorialStageUnlocksTheStageInstead)
{
    // Reopens the first stage after fresh() marked all of them as done.
    tutorial_flags[0] = 0;
    g_building_models[BUILD_HOUSE3].fire_risk = 2;
    const int32_t id = build(BUILD_HOUSE3, 10, 20, 5);
    g_buildings[id].fire_risk = 999;
    pick_today(id);
    building_fire_collapse_update();
    EXPECT_EQ(tutorial_flags[0], 1);
    const std::vector<int32_t> stage_message_only = {252};
    std::vector<int32_t> posted;
    // Only the message ids are compared; whether the message popped up does not matter here.
    for (const auto &m : posted_messages())
        posted.push_back(m.first);
    EXPECT_EQ(posted, stage_message_only) << "the stage's own message, no fire message";
    EXPECT_EQ(g_buildings[id].type, BUILD_RUIN) << "the building burns all the same";
}

TEST_F(FireTest, RuinsBurnOutToRubbleOnceTheirCounterPasses32)
{
    struct Case {
        int16_t counter;
        int16_t after;
        bool rubble;
    };
    // The counter steps first and is judged afterwards: 31 becomes 32 and burns on, while 32
    // becomes 33 and turns to rubble. A negative counter is taken as 0 before the step, so -7 ends
    // at 1, just like 0.
    const Case cases[] = {{31, 32, false}, {32, 0, true}, {-7, 1, false}, {0, 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.counter);
        fresh();
        const int32_t id = ruin_at(30, 30, c.counter);
        burning_ruins_update();
        const Building &r = g_buildings[id];
        EXPECT_EQ(r.state == BUILDING_STATE_DESTROYED, c.rubble);
        EXPECT_EQ(shows_rubble(30, 30), c.rubble);
        if (!c.rubble) {
            EXPECT_EQ(r.fire_timer, c.after);
            // The same update that steps the counters also rebuilds the list, so a ruin that burnt
            // out today is already missing from it.
            EXPECT_EQ(burning_ruins_count(), 1);
        } else {
            EXPECT_EQ(burning_ruins_count(), 0);
        }
    }
}

TEST_F(FireTest, FireSpreadsDownwindThenLeftThenRightPastWhatCannotBurn)
{
    enum Kind { NONE, PLAIN, FIREPROOF, MONUMENT };
    struct Case {
        const char *what;
        int32_t wind;
        Kind ahead, left, right;
        int32_t burnt; // direction of the tile that catches fire, -1 none
    };
    // Directions run from 0 for north to 7 for north-west. The last two rows cross the seam
    // between 7 and 0, where a plain minus or plus one would leave the range.
    const Case cases[] = {
        {"downwind first", 2, PLAIN, PLAIN, PLAIN, 2},
        {"then the left of the wind", 2, NONE, PLAIN, PLAIN, 1},
        {"then its right", 2, NONE, NONE, PLAIN, 3},
        {"fireproof buildings are passed over", 2, FIREPROOF, FIREPROOF, PLAIN, 3},
        {"monuments are passed over", 2, MONUMENT, PLAIN, NONE, 1},
        {"nothing that can burn", 2, FIREPROOF, MONUMENT, NONE, -1},
        {"the left of north is north-west", 0, NONE, PLAIN, PLAIN, 7},
        {"the right of north-west is north", 7, NONE, NONE, PLAIN, 0},
    };
    const int32_t rx = 30, ry = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        ruin_wind_direction = c.wind;
        const int32_t ruin = ruin_at(rx, ry, 7); // the counter reaches 8: a spread day
        // Puts a building on the neighbouring tile and returns its id, or 0 for an empty tile. It
        // does not use build(), which would lay the type's full footprint and could cover the
        // other neighbours.
        const auto place_at = [&](int32_t dir, Kind kind) {
            if (kind == NONE)
                return 0;
            const int32_t type = kind == PLAIN       ? BUILD_FIREHOUSE
                                 : kind == FIREPROOF ? BUILD_SMALL_PARK
                                                     : BUILD_SPHINX;
            const int32_t x = rx + route_direction_steps[dir].dx, y = ry + route_direction_steps[dir].dy;
            const int32_t id = building_create(CITY_PLAYER, type, x, y, 1, 0);
            g_buildings[id].state = BUILDING_STATE_IN_USE;
            // Forced to one tile, so even the monument fills just the tile in its direction.
            g_buildings[id].size = 1;
            map_building_tiles_add(id, x, y, 1, 1, 0, TERRAIN_BUILDING);
            return id;
        };
        // Ahead, left and right in the order the fire tries them. Adding 7 and masking is one step
        // back: wind 0 gives left 7, and wind 7 gives right (7 + 1) & 7 = 0.
        const int32_t dirs[] = {c.wind, (c.wind + 7) & 7, (c.wind + 1) & 7};
        const Kind kinds[] = {c.ahead, c.left, c.right};
        int32_t ids[3];
        for (int32_t i = 0; i < 3; i++)
            ids[i] = place_at(dirs[i], kinds[i]);
        // A ruin spreads only when the low two bits of the draw equal its variant. This is set
        // last, after the buildings are made, so that no draw can come between the look ahead and
        // the update.
        g_buildings[ruin].tile_variant = static_cast<uint8_t>(next_draw().random_a_3 & 3);
        burning_ruins_update();
        // All placed neighbours are checked, not only the expected one, so a fire that took two
        // tiles in one day would fail.
        for (int32_t i = 0; i < 3; i++) {
            if (!ids[i])
                continue;
            EXPECT_EQ(g_buildings[ids[i]].type == BUILD_RUIN, dirs[i] == c.burnt) << "direction " << dirs[i];
        }
    }
}

TEST_F(FireTest, FireSpreadsOnlyOnItsDaysAndItsDraw)
{
    struct Case {
        int16_t counter;
        int32_t climate;
        bool variant_matches;
        bool spreads;
    };
    // The counter is the value before the day's step. After it, 8 and 16 spread in any climate, 4
    // only in the desert, and 2, 6 and 9 not at all. Even on a spread day the draw has to match
    // the ruin's variant.
    const Case cases[] = {
        {7, 0, true, true},   // the counter reaches 8
        {8, 0, true, false},  // 9: not a spread day
        {3, 0, true, false},  // 4: only in the desert
        {3, 2, true, true},   //
        {1, 2, true, false},  // 2: not even in the desert
        {5, 2, true, false},  // 6: neither
        {15, 0, true, true},  // 16
        {7, 0, false, false}, // the draw does not match the ruin
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << " climate " << c.climate);
        fresh();
        scenario_record.climate = static_cast<uint8_t>(c.climate);
        const int32_t ruin = ruin_at(30, 30, c.counter);
        const int32_t neighbour = build(BUILD_FIREHOUSE, 30, 29); // north: downwind of wind 0
        const int32_t draw = next_draw().random_a_3 & 3;
        // Adding one and masking gives a variant that is still 0 to 3 but cannot equal the draw.
        g_buildings[ruin].tile_variant = static_cast<uint8_t>(c.variant_matches ? draw : (draw + 1) & 3);
        burning_ruins_update();
        EXPECT_EQ(g_buildings[neighbour].type == BUILD_RUIN, c.spreads);
    }
}

TEST_F(FireTest, MonumentsNeverBurn)
{
    // A fault let the large obelisk burn while every other monument was safe.
    const int32_t monuments[] = {
        BUILD_PYRAMID,     BUILD_OBELISK3x3,      BUILD_OBELISK5x5, BUILD_SPHINX,        BUILD_SUN_TEMPLE,
        BUILD_THINGAMABOB, BUILD_MORTUARY_TEMPLE, BUILD_CAUSEWAY,   BUILD_VALLEY_TEMPLE, BUILD_MAUSOLEUM};
    for (int32_t type : monuments) {
        SCOPED_TRACE(type);
        // A bare record at a fixed id is enough, because building_can_burn is asked about the
        // building alone and no map tiles are involved. The record is overwritten for each type.
        place(100, static_cast<int16_t>(type));
        EXPECT_FALSE(building_can_burn(100));
    }
    // The other side of the rule: without these types a function that always answered no would
    // pass. A large temple is among them, so size alone does not protect a building.
    for (int32_t type : {BUILD_HOUSE1, BUILD_FESTIVAL, BUILD_RUIN, BUILD_TEMP_BAST_LARGE}) {
        place(100, static_cast<int16_t>(type));
        EXPECT_TRUE(building_can_burn(100)) << type;
    }
}

TEST_F(FireTest, VenuesAndTempleComplexesBurnWholeOtherBuildingsBurnTheirPartsToo)
{
    for (int32_t type : {BUILD_TEMP_RA_LARGE, BUILD_POTTERY_WORKSHOP}) {
        SCOPED_TRACE(type);
        fresh();
        g_building_models[type].fire_risk = 1;
        // A chain of three parts: the main one, then two more.
        const int32_t main_id = build(type, 10, 10);
        const int32_t second = build(BUILD_WELL, 20, 10);
        const int32_t third = build(BUILD_WELL, 24, 10);
        // The chain is linked in both directions, as the parts point to the next and to the
        // previous one, with 0 at both ends.
        g_buildings[main_id].next_part = static_cast<int16_t>(second);
        g_buildings[second].prev_part = static_cast<int16_t>(main_id);
        g_buildings[second].next_part = static_cast<int16_t>(third);
        g_buildings[third].prev_part = static_cast<int16_t>(second);
        // Only the main part is near its limit. The wells have no model risk and stand well apart
        // from it, so they can catch fire only through the chain.
        g_buildings[main_id].fire_risk = 999;
        pick_today(main_id);
        building_fire_collapse_update();
        for (int32_t id : {main_id, second, third})
            EXPECT_EQ(g_buildings[id].type, BUILD_RUIN) << id;
        EXPECT_EQ(city_current().fires_today, 1) << "one fire, one message";
        EXPECT_EQ(posted_messages().size(), 1u);
    }
}

TEST_F(FireTest, ACollapsedBuildingTakesItsOtherPartsToRubble)
{
    g_building_models[BUILD_POTTERY_WORKSHOP].damage_risk = 1;
    // The well stands ten tiles from the workshop and has no risk of its own, so rubble at (20,
    // 10) can only come from the link between the parts.
    const int32_t second = build(BUILD_WELL, 20, 10);
    const int32_t main_id = build(BUILD_POTTERY_WORKSHOP, 10, 10);
    g_buildings[main_id].next_part = static_cast<int16_t>(second);
    g_buildings[second].prev_part = static_cast<int16_t>(main_id);
    g_buildings[main_id].damage = 999;
    building_fire_collapse_update();
    EXPECT_EQ(g_buildings[main_id].state, BUILDING_STATE_DESTROYED);
    EXPECT_EQ(g_buildings[second].state, BUILDING_STATE_DESTROYED);
    EXPECT_TRUE(shows_rubble(20, 10));
    EXPECT_TRUE(shows_rubble(10, 10));
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{MESSAGE_COLLAPSE, 1}}));
    // A collapse also closes the undo, which would otherwise work on buildings that are gone.
    EXPECT_EQ(undo_possible, 0);
}

TEST_F(FireTest, BuildingsBesideABurntOneKeepTheirTiles)
{
    // A fault let the ground pictures laid over a burnt footprint and its border cover the neighbouring
    // buildings whose picture was still 0 (fresh ruins among them): their records stayed in use without
    // a tile, and never turned to rubble.
    g_building_models[BUILD_POTTERY_WORKSHOP].fire_risk = 1;
    // Three 2x2 workshops, the second and third touching the first on its east and south sides,
    // where the border around the burnt footprint overlaps their tiles.
    const int32_t burning = build(BUILD_POTTERY_WORKSHOP, 20, 20);
    const int32_t east = build(BUILD_POTTERY_WORKSHOP, 22, 20);
    const int32_t south = build(BUILD_POTTERY_WORKSHOP, 20, 22);
    for (int32_t y = 18; y < 26; y++)
        for (int32_t x = 18; x < 26; x++)
            random_grid[map_grid_offset(x, y)] = 0; // every tile takes the ground pictures first
    g_buildings[burning].fire_risk = 999;
    // Has to follow the loop above, because it writes the burning building's own random value over
    // the 0 set there.
    pick_today(burning);
    building_fire_collapse_update();
    // ASSERT stops the test here if nothing burnt, since the neighbours would then keep their
    // tiles for no reason worth testing.
    ASSERT_EQ(g_buildings[burning].type, BUILD_RUIN);
    for (int32_t id : {east, south}) {
        const Building &b = g_buildings[id];
        for (int32_t dy = 0; dy < 2; dy++)
            for (int32_t dx = 0; dx < 2; dx++)
                EXPECT_EQ(building_grid[map_grid_offset(b.x + dx, b.y + dy)], id)
                    << id << ": " << dx << ", " << dy;
    }
}

TEST_F(FireTest, ModelRisksFromAFileNeverWrapTheCounters)
{
    // A fault let a huge model risk wrap the 16-bit counter to a negative value that never struck.
    g_building_models[BUILD_POTTERY_WORKSHOP].fire_risk = 1 << 30;
    g_building_models[BUILD_POTTERY_WORKSHOP].damage_risk = 0;
    const int32_t id = build(BUILD_POTTERY_WORKSHOP, 10, 10);
    pick_today(id);
    building_fire_collapse_update();
    // The risk starts at 0, so one single picked day has to be enough to burn the building.
    EXPECT_EQ(g_buildings[id].type, BUILD_RUIN);
}

// The list of burning ruins and the fire fighters' search.
class BurningRuinList : public FireTest
{
  protected:
    // Ties both ends together: the figure names the ruin as its destination and the ruin holds the
    // figure's id. The figure's own place at (1, 1) plays no part in the distances.
    static int32_t fire_fighter_for(int32_t ruin)
    {
        const int32_t f = figure_create(CITY_PLAYER, FIG_FIREMAN, 1, 1, 0);
        figure_array[f].destination_building = static_cast<int16_t>(ruin);
        g_buildings[ruin].agent_3 = static_cast<int16_t>(f);
        return f;
    }
    // A listed, connected ruin record at (x, y) without tiles.
    static int32_t listed_ruin(int32_t id, int32_t x, int32_t y)
    {
        Building &r = place(id, BUILD_RUIN);
        r.x = static_cast<int16_t>(x);
        r.y = static_cast<int16_t>(y);
        r.size = 1;
        // Any value but 0 means connected to the roads; a test cuts a ruin off by setting it to 0.
        r.rome = 5;
        // A low counter keeps the ruin from burning out, so it is still there when the update
        // builds the list.
        r.fire_timer = 1;
        r.grid_offset = map_grid_offset(x, y);
        return id;
    }
};

TEST_F(BurningRuinList, AFullListNeverGivesAwayARuinAFireFighterIsHeadingFor)
{
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        // Two ruins more than the list can hold, with ids from 1 up in rows of 50. Ruin
        // BURNING_RUINS_MAX therefore comes to stand in the last slot.
        fresh();
        for (int32_t i = 0; i < BURNING_RUINS_MAX + 2; i++)
            listed_ruin(1 + i, i % 50, 1 + i / 50);
        if (taken)
            fire_fighter_for(BURNING_RUINS_MAX);
        burning_ruins_update();
        EXPECT_EQ(burning_ruins_count(), BURNING_RUINS_MAX);
        // The ruin in the last slot is the one a fire fighter still finds the way to.
        EXPECT_EQ(burning_ruin_list[BURNING_RUINS_MAX - 1],
                  taken ? BURNING_RUINS_MAX : BURNING_RUINS_MAX + 2);
        EXPECT_EQ(burning_ruins_dropped, taken ? 2 : 0);
        // Only the last slot is ever given away; the one before it keeps its ruin in both runs.
        EXPECT_EQ(burning_ruin_list[BURNING_RUINS_MAX - 2], BURNING_RUINS_MAX - 1);
    }
}

TEST_F(BurningRuinList, TheSearchPrefersRuinsNobodyTookAndReachesTakenOnesOnlyNearby)
{
    struct Case {
        const char *what;
        bool near_taken, far_free, cut_off_free, unlisted_kind;
        int32_t found; // 1 the near ruin, 2 the far one, 0 none
        int32_t distance;
    };
    // The search starts at (10, 10), so the near ruin is 2 tiles away and the far one 10. A free
    // ruin wins even at five times the distance, and 10000 is the distance left when nothing is
    // found.
    const Case cases[] = {
        {"a free ruin before a nearer taken one", true, true, false, false, 2, 10},
        {"a taken ruin within 2 tiles when none is free", true, false, false, false, 1, 2},
        {"a free ruin cut off from the roads is not found", true, false, true, false, 1, 2},
        {"a free ruin that does not burn is not found", false, false, false, true, 0, 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const int32_t near_ruin = listed_ruin(10, 12, 10);
        const int32_t far_ruin = listed_ruin(11, 20, 10);
        if (c.near_taken)
            fire_fighter_for(near_ruin);
        else
            g_buildings[near_ruin].fire_kind = c.unlisted_kind ? 1 : 0;
        if (!c.far_free)
            fire_fighter_for(far_ruin);
        if (c.cut_off_free) {
            figures_clear_all(); // the far ruin's fire fighter is gone: it is free again...
            // Clearing the figures also removed the near ruin's fire fighter, so he is put back to
            // keep that ruin taken.
            fire_fighter_for(near_ruin);
            g_buildings[far_ruin].rome = 0; // ...but cut off
        }
        if (c.unlisted_kind)
            g_buildings[far_ruin].fire_kind = 1;
        burning_ruins_update();
        // Both ruins are added by hand after the update, so that they are in the list for certain.
        // The search must then turn down the cut-off and the not burning one by its own checks; a
        // ruin listed twice does not change the result.
        burning_ruin_list[burning_ruin_count++] = static_cast<int16_t>(near_ruin);
        burning_ruin_list[burning_ruin_count++] = static_cast<int16_t>(far_ruin);
        const int32_t expected = c.found == 1 ? near_ruin : c.found == 2 ? far_ruin : 0;
        EXPECT_EQ(burning_ruin_find_nearest(10, 10), expected);
        EXPECT_EQ(burning_ruin_distance, c.distance);
    }
}

// A ruin a fire fighter already heads for is found only within 2 tiles, on both sides of that edge.
TEST_F(BurningRuinList, ATakenRuinIsReachedWithinTwoTiles)
{
    // There is just one ruin and it is taken, so no free one can be preferred: 2 tiles is still
    // found, 3 is not.
    for (int32_t distance : {1, 2, 3}) {
        SCOPED_TRACE(distance);
        fresh();
        const int32_t ruin = listed_ruin(10, 10 + distance, 10);
        fire_fighter_for(ruin);
        burning_ruins_update();
        EXPECT_EQ(burning_ruin_find_nearest(10, 10), distance <= 2 ? ruin : 0);
        EXPECT_EQ(burning_ruin_distance, distance <= 2 ? distance : 10000);
    }
}

TEST_F(BurningRuinList, ARuinWhoseFireFighterIsGoneIsFreeAgain)
{
    const int32_t ruin = listed_ruin(10, 14, 10);
    const int32_t fighter = fire_fighter_for(ruin);
    // The list is built once and not again after the figure is deleted. Whether a ruin is taken
    // must thus be judged at the time of asking, from the figure, and not stored in the list.
    burning_ruins_update();
    EXPECT_TRUE(burning_ruin_taken(ruin));
    EXPECT_EQ(burning_ruin_find_nearest(10, 10), 0) << "taken and 4 tiles away";
    figure_delete(fighter);
    EXPECT_FALSE(burning_ruin_taken(ruin));
    EXPECT_EQ(burning_ruin_find_nearest(10, 10), ruin);
}

// Destruction by attackers and earthquakes.
TEST_F(FireTest, ATileStruckPastItsLimitLosesWhatStandsThere)
{
    const int32_t id = build(BUILD_POTTERY_WORKSHOP, 10, 10);
    const int32_t o = map_grid_offset(11, 11);
    // The second argument is the limit, and a building falls when its strikes pass it: three
    // strikes at limit 3 leave it standing, the fourth brings it down. The struck tile is the far
    // corner, yet the whole building goes.
    for (int32_t i = 0; i < 3; i++)
        building_damage_tile(o, 3);
    EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_IN_USE);
    building_damage_tile(o, 3);
    EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_DESTROYED);
    EXPECT_TRUE(shows_rubble(10, 10));
    EXPECT_EQ(figures_of_type(FIG_EXPLOSION), 16);
    // These offsets lie just below and just past the grid. Both calls have to return without
    // touching a tile, even at limit 0.
    building_damage_tile(-1, 0);
    building_damage_tile(MAP_GRID_CELLS, 0);

    // A wall tile without a building becomes rubble, and its sentries go.
    const int32_t wall = map_grid_offset(30, 30);
    terrain_grid[wall] |= TERRAIN_WALL;
    // One sentry stands diagonally next to the wall tile and the other three tiles off, both in
    // the same action state, so only the distance decides who goes.
    const int32_t beside = figure_create(1, FIG_WALLGUY, 31, 31, 0);
    const int32_t away = figure_create(1, FIG_WALLGUY, 33, 30, 0);
    figure_get(beside)->action_state = figure_get(away)->action_state = 9;
    // At limit 0 the very first strike is already past the limit.
    building_damage_tile(wall, 0);
    EXPECT_TRUE(terrain_grid[wall] & TERRAIN_RUBBLE);
    EXPECT_FALSE(terrain_grid[wall] & TERRAIN_WALL);
    EXPECT_EQ(figure_get(beside)->state, FIGURE_STATE_DEAD);
    EXPECT_EQ(figure_get(away)->state, FIGURE_STATE_ALIVE);
}

TEST_F(FireTest, ADestroyedMansionOrPalaceTakesMoneyWithIt)
{
    struct Case {
        const char *what;
        int32_t type;
        int32_t difficulty;
        int32_t savings_lost;
        int32_t treasury_lost;
        int32_t warning;
    };
    // A mansion costs a share of the savings of 1000 that grows with the difficulty: 0, 300 or all
    // of it. A palace costs the treasury the 250 stored in it. Where nothing is lost, no warning
    // is shown.
    const Case cases[] = {
        {"a mansion, very easy", 77, 0, 0, 0, 0},
        {"a mansion, normal", 78, 2, 300, 0, 199},
        {"a mansion, impossible", 79, 4, 1000, 0, 199},
        {"a palace of the first kind", 86, 2, 0, 250, 200},
        {"a palace of the second kind", 184, 2, 0, 250, 201},
        {"a palace", BUILD_PALACE2, 2, 0, 250, 202},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        settings_record.difficulty = c.difficulty;
        settings_record.warnings_enabled = 1;
        city_warning_layout_reset();
        CityRecord &city = city_current();
        city.personal_savings = 1000;
        city.treasury = 5000;
        const int32_t id = build(c.type, 10, 10);
        // Mansions get stored funds too, which shows that only a palace's funds are taken from the
        // treasury.
        g_buildings[id].stored_funds = 250;
        // Destroys at once, without a strike count, and is given a tile inside the footprint
        // instead of the building's own corner.
        building_destroy_at_tile(11, 11, map_grid_offset(11, 11));
        EXPECT_EQ(g_buildings[id].state, BUILDING_STATE_DESTROYED);
        EXPECT_EQ(city.personal_savings, 1000 - c.savings_lost);
        EXPECT_EQ(city.savings_lost_this_year, c.savings_lost);
        EXPECT_EQ(city.treasury, 5000 - c.treasury_lost);
        EXPECT_EQ(city.funds_lost_this_year, c.treasury_lost);
        EXPECT_EQ(city.funds_lost_month, c.treasury_lost);
        EXPECT_EQ(city.palaces_lost_this_year, c.treasury_lost ? 1 : 0);
        const bool warned = c.warning != 0;
        // The slots were emptied before, so a new warning lands in the first one.
        EXPECT_EQ(city_warning_slot[0].in_use != 0, warned);
        if (warned) {
            EXPECT_EQ(city_warning_slot[0].id, c.warning);
        }
        city_warning_layout_reset();
    }
}

} // namespace
