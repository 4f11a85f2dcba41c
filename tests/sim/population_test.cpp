// Population and migration: the migration rate and what it asks for, the immigrant and emigrant walkers,
// room in houses, evictions, the road-access check from the city entry and the milestones.
#include "figure/figure_store.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "sim/building_lifecycle.h"
#include "sim/city_message.h"
#include "sim/city_sentiment.h"
#include "sim/city_warning.h"
#include "sim/gatehouse.h"
#include "sim/population.h"
#include "sim_state_fixture.h"
#include "tests/map/map_fixture.h"

namespace
{

// Tests here set up a small city by hand, run one or two passes of the daily population code and
// compare the records, walkers and messages left behind. All state lives in global tables
// (buildings, figures, city records, the house list), so the fixture resets what the base class
// does not cover here. Tests that send people fill in houses first, then build the house list,
// then call the migration function. RoadAccess, further down, extends the fixture with a map whose
// entry and exit are joined by a road.
class Population : public SimStateTest
{
  protected:
    void SetUp() override
    {
        // The base set-up runs first, and TearDown goes the other way round: figures are cleared
        // before the base class takes down its own state.
        SimStateTest::SetUp();
        figures_clear_all();
        // An empty list means a test that needs houses in it must call city_house_list_build after
        // placing them.
        city_house_list_count = 0;
        // One limit for every level keeps the sums simple: a plain house of 4 people has room for
        // 10 - 4 = 6, whatever its type.
        for (HouseModel &m : g_house_models)
            m.max_people = 10;
    }
    void TearDown() override
    {
        figures_clear_all();
        SimStateTest::TearDown();
    }

    // Walks the ids upwards from 1, so the result is in id order and back() is the living figure
    // with the highest id. The pointers lead into figure_array itself and show later changes to a
    // figure.
    static std::vector<const Figure *> figures_of(int type)
    {
        std::vector<const Figure *> out;
        for (int id = 1; id < MAX_FIGURES; id++)
            if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == type)
                out.push_back(&figure_array[id]);
        return out;
    }

    // A connected house with room as the room pass leaves it.
    static Building &connected(int32_t id, int16_t type, int16_t people, int16_t spare)
    {
        Building &b = place(id, type, people);
        b.owner = CITY_PLAYER;
        // Any value above 0 counts as connected and 0 as cut off; the 5 itself has no meaning in
        // these tests.
        b.rome = 5;
        b.spare_room = spare;
        return b;
    }
};

// Runs the rate update alone on a city record with no houses. The expected counts fit 12 percent
// of the rate, rounded down: 75 gives 9, -10 gives 1 and -25 gives 3.
TEST_F(Population, MigrationWantedBySentimentDelaysAndLimits)
{
    struct Case {
        const char *name;
        int32_t sentiment;
        int32_t population;
        int32_t enemies;
        int32_t immigration_delay, emigration_delay;
        int32_t rate;
        int32_t immigrants, emigrants;
        // In the rows below, 0 goes with sentiment of 50 and more, 1 with 41 to 49 and 2 with 40
        // or less. It follows sentiment even where the rate is forced to 0: enemies leave it at 0
        // and 200,000 people leave it at 2.
        int32_t state;
    };
    const Case cases[] = {
        {"above 70", 71, 500, 0, 0, 0, 100, 12, 0, 0},
        {"61..70", 61, 500, 0, 0, 0, 75, 9, 0, 0},
        {"50 gives 6 a day", 50, 500, 0, 0, 0, 50, 6, 0, 0},
        {"55 with a delay of 1 gives none", 55, 500, 0, 1, 0, 50, 0, 0, 0},
        {"41..49: nobody comes", 45, 500, 0, 0, 0, 0, 0, 0, 1},
        {"31..40", 35, 500, 0, 0, 0, -10, 0, 1, 2},
        {"21..30", 21, 500, 0, 0, 0, -25, 0, 3, 2},
        {"20 and less", 20, 500, 0, 0, 0, -50, 0, 6, 2},
        {"emigration waits for its delay", 10, 500, 0, 0, 1, -50, 0, 0, 2},
        {"a hundred people never leave", 10, 100, 0, 0, 0, -50, 0, 0, 2},
        {"enemies in the city stop immigration", 80, 500, 4, 0, 0, 0, 0, 0, 0},
        {"three enemies do not", 80, 500, 3, 0, 0, 100, 12, 0, 0},
        {"200,000 people: no migration", 10, 200000, 0, 0, 0, 0, 0, 0, 2},
        // Both sides of every band's edge.
        {"70", 70, 500, 0, 0, 0, 75, 9, 0, 0},
        {"60", 60, 500, 0, 0, 0, 50, 6, 0, 0},
        {"49", 49, 500, 0, 0, 0, 0, 0, 0, 1},
        {"41", 41, 500, 0, 0, 0, 0, 0, 0, 1},
        {"40", 40, 500, 0, 0, 0, -10, 0, 1, 2},
        {"31", 31, 500, 0, 0, 0, -10, 0, 1, 2},
        {"30", 30, 500, 0, 0, 0, -25, 0, 3, 2},
        {"101 people may leave", 10, 101, 0, 0, 0, -50, 0, 6, 2},
        {"199,999 people still migrate", 10, 199999, 0, 0, 0, -50, 0, 6, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The update writes delays into the record, so without this wipe a row that sends
        // immigrants would hold back the emigrants of a later one.
        std::memset(g_city_records, 0, sizeof g_city_records);
        CityRecord &city = city_current();
        city.sentiment = c.sentiment;
        city.population = c.population;
        city.enemy_soldiers = c.enemies;
        city.immigration_delay = c.immigration_delay;
        city.emigration_delay = c.emigration_delay;
        city_migration_rate_update();
        EXPECT_EQ(city.migration_rate, c.rate);
        EXPECT_EQ(city.immigrants_wanted, c.immigrants);
        EXPECT_EQ(city.emigrants_wanted, c.emigrants);
        EXPECT_EQ(city.migration_state, c.state);
        // People moving one way hold back the other direction for 2 days. Rows that move nobody
        // are not checked for this.
        if (c.immigrants > 0) {
            EXPECT_EQ(city.emigration_delay, 2);
        }
        if (c.emigrants > 0) {
            EXPECT_EQ(city.immigration_delay, 2);
        }
    }
}

// Three emigrants a day are too few to send at once, so the first day stores them in the carry.
// The second day makes it 3 + 3 = 6, which is sent, and the carry returns to 0.
TEST_F(Population, SmallWantsAreCarriedToTheNextDay)
{
    CityRecord &city = city_current();
    city.sentiment = 25; // -25: 3 emigrants a day
    // Set apart from the 80 people the eight houses hold, because a city of 100 or fewer sends
    // nobody away.
    city.population = 500;
    for (int i = 1; i <= 8; i++)
        connected(i, BUILD_HOUSE3, 10, 0);
    city_house_list_build();
    city_migration_update();
    EXPECT_EQ(city.emigrants_carry, 3);
    EXPECT_EQ(city.emigrants_today, 0);
    city_migration_update();
    EXPECT_EQ(city.emigrants_carry, 0) << "6 reached the batch size and were sent";
    EXPECT_EQ(city.emigrants_today, 6);
    EXPECT_EQ(figures_of(FIG_EMMIGRANT).size(), 2u) << "4 from the first house, 2 from the second";
    EXPECT_EQ(g_buildings[1].pop, 6);
    EXPECT_EQ(g_buildings[2].pop, 8);
}

// Three calls in a row use up the houses. Each house takes one walker of at most 4 people, and a
// house with a living immigrant on the way is passed over by the next call.
TEST_F(Population, ImmigrantsGoToEmptyHousesFirstThenRoomyOnes)
{
    CityRecord &city = city_current();
    city.entry_x = 3;
    city.entry_y = 4;
    connected(1, BUILD_HOUSE3, 2, 10); // room 10
    connected(2, BUILD_HOUSE1, 0, 10); // empty
    connected(3, BUILD_HOUSE3, 5, 3);  // a little room
    Building &far = connected(4, BUILD_HOUSE1, 0, 10);
    far.rome = 0; // not connected: never chosen
    Building &waiting = connected(5, BUILD_HOUSE1, 0, 10);
    // No figure is alive at this point, so the id points at nobody. If it were not cleared, house
    // 5 would look taken and its 4 people would go elsewhere.
    waiting.immigrant = 1999; // a dead walker's id is cleared first
    city_house_list_build();

    city_immigrate(11);
    // Pass 1: the empty houses 2 and 5 take 4 each; pass 2: house 1 (room 10) takes the last 3.
    std::vector<std::pair<int, int>> sent;
    // Figures come in id order, which here is the order they were sent in, so the list checked
    // below also proves the order of the passes.
    for (const Figure *f : figures_of(FIG_IMMIGRANT)) {
        sent.push_back({f->home_building, f->people});
        EXPECT_EQ(f->tile_x, 3);
        EXPECT_EQ(f->tile_y, 4);
        EXPECT_EQ(f->action_state, 8);
        // The delay comes from the house's own tile variant, low seven bits plus 10, so it lies
        // between 10 and 137 ticks.
        EXPECT_EQ(f->wait_ticks, (g_buildings[f->home_building].tile_variant & 0x7f) + 10);
        EXPECT_EQ(g_buildings[f->home_building].immigrant, f - figure_array);
    }
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{2, 4}, {5, 4}, {1, 3}}));
    EXPECT_EQ(city.immigrants_today, 11);
    EXPECT_EQ(city.migration_month, 11);
    EXPECT_EQ(city.immigrants_refused, 0);

    // Everyone has an immigrant on the way now but house 3; the rest go there, up to its room.
    city_immigrate(5);
    EXPECT_EQ(figures_of(FIG_IMMIGRANT).back()->people, 3);
    EXPECT_EQ(city.immigrants_today, 14);

    // Now every connected house has a walker coming. The refused count equals this call's 4; the 2
    // left over from the call before do not show in it.
    city_immigrate(4);
    EXPECT_EQ(city.immigrants_refused, 4) << "nobody could be sent";
}

// Ten are asked for but only 5 can go: 2 from the level 1 house, then 3 from the level 2 house.
// The call stops short instead of turning to the level 10 house.
TEST_F(Population, EmigrantsLeaveTheLowestHousesOnly)
{
    connected(1, BUILD_HOUSE11, 40, 0); // level 10: never loses people this way
    connected(2, BUILD_HOUSE3, 3, 0);
    connected(3, BUILD_HOUSE2, 2, 0);
    connected(4, BUILD_HOUSE1, 0, 0);
    // Matches the 40 + 3 + 2 people in the houses. The population after the call is 45 - 5 = 40.
    city_current().population_by_age[30] = 45;
    city_house_list_build();
    city_emigrate(10);
    EXPECT_EQ(g_buildings[1].pop, 40);
    EXPECT_EQ(g_buildings[3].pop, 0) << "level 1 first";
    EXPECT_EQ(g_buildings[3].type, BUILD_HOUSE1) << "an emptied house becomes a vacant plot";
    EXPECT_EQ(g_buildings[2].pop, 0);
    EXPECT_EQ(city_current().emigrants_today, 5);
    EXPECT_EQ(city_current().population, 40);
    EXPECT_EQ(figures_of(FIG_EMMIGRANT).size(), 2u);
}

// First the room pass works out each house's room, then the eviction pass acts on the negative
// ones. The order matters, since evictions rely on the spare_room just written.
TEST_F(Population, RoomAndEvictions)
{
    CityRecord &city = city_current();
    city.housing_capacity = 500; // yesterday's sums never carry over, whatever the player-city flag
    city.housing_vacancies = 300;
    Building &a = connected(1, BUILD_HOUSE3, 4, 0);
    Building &merged = connected(2, BUILD_HOUSE3, 30, 0);
    // A merged house holds four times the level's limit: 4 x 10 = 40, so 30 people leave room for
    // 10.
    merged.house_merged = 1;
    Building &sick = connected(3, BUILD_HOUSE3, 2, 0);
    sick.disease_struck = 1;
    Building &crowded = connected(4, BUILD_HOUSE3, 14, 0);
    Building &cut_off = connected(5, BUILD_HOUSE3, 3, 9);
    // The 9 set above must be wiped to 0 by the room pass, and the house adds nothing to either
    // sum.
    cut_off.rome = 0;
    // The five houses together: 4 + 30 + 2 + 14 + 3 = 53. Evicting 4 leaves the 49 checked below.
    city.population_by_age[30] = 53;

    city_housing_room_update();
    EXPECT_EQ(city.housing_capacity, 10 + 40 + 10 + 10);
    // The sick house still counts its 8 free places here although its own spare_room is 0, and the
    // crowded house takes its 4 surplus people off the sum.
    EXPECT_EQ(city.housing_vacancies, 6 + 10 + 8 - 4);
    EXPECT_EQ(a.spare_room, 6);
    EXPECT_EQ(merged.spare_room, 10);
    EXPECT_EQ(sick.spare_room, 0);
    EXPECT_EQ(crowded.spare_room, -4);
    EXPECT_EQ(cut_off.spare_room, 0);
    EXPECT_EQ(crowded.max_pop, 14);

    city_evict_overcrowded();
    EXPECT_EQ(crowded.pop, 10);
    EXPECT_EQ(crowded.state, BUILDING_STATE_IN_USE);
    ASSERT_EQ(figures_of(FIG_VAGRANT).size(), 1u);
    EXPECT_EQ(figures_of(FIG_VAGRANT)[0]->people, 4);
    EXPECT_EQ(city.homeless, 4);
    EXPECT_EQ(city.population, 49);

    // Index 2 is the level of BUILD_HOUSE3. The room pass has to run again before the eviction
    // pass can see the new limit.
    g_house_models[2].max_people = 0;
    city_housing_room_update();
    city_evict_overcrowded();
    EXPECT_EQ(a.state, BUILDING_STATE_REMOVE) << "a house with no room at all is given up";
}

// Fault: a house of more than 255 people sent its people out as one walker, whose people byte kept only
// the low 8 bits of the count.
TEST_F(Population, ALargeHouseholdLeavesAsSeveralWalkers)
{
    // One byte would have kept 600 - 512 = 88 people. The sum over all walkers is checked, not how
    // many walkers there are.
    figure_create_homeless(CITY_PLAYER, 0, 0, 600);
    int carried = 0;
    for (const Figure *f : figures_of(FIG_VAGRANT))
        carried += f->people;
    EXPECT_EQ(carried, 600);
    EXPECT_EQ(city_current().homeless, 600);
}

// Distances from x = 10 are 20, 1, 4, 4 and 0 for houses 1 to 5. House 2 is full and house 5
// already has an immigrant, so the choice falls between 3 and 4.
TEST_F(Population, NearestHouseWithRoom)
{
    connected(1, BUILD_HOUSE3, 2, 5).x = 30;
    connected(2, BUILD_HOUSE3, 2, 0).x = 11; // full
    connected(3, BUILD_HOUSE3, 2, 5).x = 14;
    connected(4, BUILD_HOUSE3, 2, 5).x = 6; // as near as house 3: the lower id wins
    Building &coming = connected(5, BUILD_HOUSE3, 2, 5);
    coming.x = 10;
    coming.immigrant = 7;
    EXPECT_EQ(house_find_nearest_with_room(10, 0), 3);
    // The three candidates are now 1004, 1000 and 1020 tiles away. House 4 sits exactly on the
    // limit, and a result of 0 means no house was found.
    g_buildings[3].x = 1014;
    g_buildings[4].x = 1010;
    g_buildings[1].x = 1030;
    EXPECT_EQ(house_find_nearest_with_room(10, 0), 0) << "1000 tiles or more are never taken";
}

// A thousand people pass two milestones, 500 and 1000. Two updates must post each message once
// between them, and a sentiment of 45 keeps migration from changing the population.
TEST_F(Population, MilestonesArePostedOnce)
{
    CityRecord &city = city_current();
    city.population_by_age[30] = 1000;
    city.population = 1000;
    city.sentiment = 45;
    city_migration_update();
    city_migration_update();
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{101, 1}, {102, 1}}));
}

// Every milestone with its message, just reached and one short of it.
TEST_F(Population, EveryMilestoneAndItsMessage)
{
    const int32_t milestones[][2] = {{500, 101},   {1000, 102},  {2000, 103},  {3000, 104}, {5000, 105},
                                     {10000, 106}, {15000, 107}, {20000, 108}, {25000, 109}};
    // m has to be a reference: &m - milestones below gives the row's index, which is also the
    // index of its reached flag.
    for (const auto &m : milestones) {
        SCOPED_TRACE(m[0]);
        for (int32_t population : {m[0] - 1, m[0]}) {
            clear_all();
            // Marking the others as reached keeps the smaller milestones quiet; 25000 would
            // otherwise also bring up the messages for 500 to 20000.
            std::fill(std::begin(city_population_milestones_reached),
                      std::end(city_population_milestones_reached), 1);
            // Only this milestone is still to come.
            city_population_milestones_reached[&m - milestones] = 0;
            CityRecord &city = city_current();
            // An age entry is 16 bits wide and could not hold more than 32767, so anything above
            // 30000 spills into the next age. The largest milestone now in the table, 25000, fits
            // in one entry.
            city.population_by_age[30] = static_cast<int16_t>(std::min(population, 30000));
            city.population_by_age[31] = static_cast<int16_t>(std::max(population - 30000, 0));
            city.population = population;
            city.sentiment = 45;
            city_migration_update();
            using Posted = std::vector<std::pair<int32_t, uint8_t>>;
            const Posted expected = population < m[0] ? Posted{} : Posted{{m[1], 1}};
            EXPECT_EQ(posted_messages(), expected);
        }
    }
}

// The second pass of immigrants fills houses with room for 8 or more, not 7.
TEST_F(Population, TheSecondPassTakesHousesWithRoomForEight)
{
    CityRecord &city = city_current();
    city.entry_x = 3;
    city.entry_y = 4;
    connected(1, BUILD_HOUSE3, 2, 7);
    connected(2, BUILD_HOUSE3, 2, 8);
    city_house_list_build();
    city_immigrate(4);
    std::vector<std::pair<int, int>> sent;
    for (const Figure *f : figures_of(FIG_IMMIGRANT))
        sent.push_back({f->home_building, f->people});
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{2, 4}}));
}

// The migration advice reads the day's own values: the mode and pull of the migration rate, the reason
// of the sentiment update, the room of the room pass and the people turned away.
TEST_F(Population, TheMigrationAdviceShowsTheDaysReason)
{
    struct Case {
        const char *name;
        uint8_t house_sentiment;
        // With 400 people in the house, 500 leaves room for 100 and 400 leaves none. That alone
        // separates the first two cases, whose sentiment is the same.
        int16_t room_per_house; // max people of the level
        int32_t warning;
    };
    const Case cases[] = {
        {"nobody comes: why", 47, 500, 131 + 1},
        {"nobody comes: no room", 47, 400, 130},
        {"few come: why", 66, 500, 124 + 1},
        {"people leave: nothing here", 20, 500, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(g_city_records, 0, sizeof g_city_records);
        city_warning_layout_reset();
        settings_record.warnings_enabled = 1;
        settings_record.custom_map_flag = 1;
        CityRecord &city = city_current();
        city.population_by_age[30] = 400;
        city.population = 400;
        city.unemployment_percent = 30; // jobs: the complaint, reason code 1
        city.migration_rate = 50;       // yesterday's
        g_house_models[1].max_people = c.room_per_house;
        Building &h = connected(1, BUILD_HOUSE2, 400, 0);
        h.sentiment = c.house_sentiment;
        // The order is part of the test: the sentiment update supplies the reason and the room
        // pass the vacancies, and the rate update then picks its warning from both.
        city_sentiment_update();
        city_housing_room_update();
        city_warning_layout_reset(); // the sentiment's own warnings
        city_migration_rate_update();
        // Collects whatever is on show, so a second, unwanted warning fails the test too. A 0 in
        // the table expects an empty list.
        std::vector<int16_t> shown;
        for (const CityWarningSlot &slot : city_warning_slot)
            if (slot.in_use)
                shown.push_back(slot.id);
        EXPECT_EQ(shown,
                  c.warning ? std::vector<int16_t>{static_cast<int16_t>(c.warning)} : std::vector<int16_t>{});
    }
    // The warning slots are global, so the last case's warning is taken down before the next test.
    city_warning_layout_reset();
}

// The road-access check on a small map: a road along row 28 joins the entry (2, 28) to the exit (50, 28).
class RoadAccess : public Population
{
  protected:
    void SetUp() override
    {
        Population::SetUp();
        // The new map comes before the road, which is written into its terrain. The entry and exit
        // are set after it as well.
        map_fixture_new(MAP_CLASS_56);
        for (int32_t x = 2; x <= 50; x++)
            terrain_grid[map_grid_offset(x, 28)] |= TERRAIN_ROAD;
        CityRecord &c = city_current();
        c.entry_x = 2;
        c.entry_y = 28;
        c.exit_x = 50;
        c.exit_y = 28;
        c.exit_offset = map_grid_offset(50, 28);
    }

    // Puts a one-tile house both in its record and on the map: the terrain flag, the building id
    // on the tile and the record's grid offset have to agree. Flags already on the tile, such as a
    // road, stay set.
    static Building &house_at(int32_t id, int16_t type, int16_t people, int32_t x, int32_t y)
    {
        Building &b = place(id, type, people);
        b.owner = CITY_PLAYER;
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.size = 1;
        b.grid_offset = map_grid_offset(x, y);
        terrain_grid[b.grid_offset] |= TERRAIN_BUILDING;
        building_grid[b.grid_offset] = static_cast<int16_t>(id);
        return b;
    }

    // Draws the outline only and leaves the inside as it was. Corners are written twice, which
    // does no harm because the flag is or-ed in. The commas make both writes a single loop body.
    static void water_ring(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        for (int32_t x = x0; x <= x1; x++)
            terrain_grid[map_grid_offset(x, y0)] |= TERRAIN_WATER,
                terrain_grid[map_grid_offset(x, y1)] |= TERRAIN_WATER;
        for (int32_t y = y0; y <= y1; y++)
            terrain_grid[map_grid_offset(x0, y)] |= TERRAIN_WATER,
                terrain_grid[map_grid_offset(x1, y)] |= TERRAIN_WATER;
    }

    // Routing is rebuilt once, before the first check, so a test has to finish its own terrain
    // changes before calling this.
    static void days(int n)
    {
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        for (int i = 0; i < n; i++)
            city_road_access_update();
    }
};

TEST_F(RoadAccess, ConnectedHousesGetTheirDistance)
{
    Building &near = house_at(1, BUILD_HOUSE3, 5, 10, 27);
    Building &two_away = house_at(2, BUILD_HOUSE3, 5, 12, 26);
    near.no_contact = 3;
    days(1);
    // The value is the steps plus one: 7 + 1 = 8. That leaves 0 free to mean not connected.
    EXPECT_EQ(near.rome, 8) << "the first road tile in scan order, (9, 28), is 7 steps from the entry";
    EXPECT_EQ(near.no_contact, 0);
    EXPECT_GT(two_away.rome, 0) << "a road two tiles away counts";
}

// The road is four rows away, at row 28, which is out of reach. The count rises to 4 with the
// house still standing, and the next check removes it and sends its 6 people out as homeless.
TEST_F(RoadAccess, AHouseFarFromAnyRoadIsGivenUpOnTheFifthCheck)
{
    Building &h = house_at(1, BUILD_HOUSE3, 6, 20, 24);
    city_current().population_by_age[30] = 6;
    days(4);
    EXPECT_EQ(h.state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(h.no_contact, 4);
    EXPECT_EQ(h.rome, 0);
    days(1);
    EXPECT_EQ(h.state, BUILDING_STATE_REMOVE);
    EXPECT_EQ(h.pop, 0);
    ASSERT_EQ(figures_of(FIG_VAGRANT).size(), 1u);
    EXPECT_EQ(figures_of(FIG_VAGRANT)[0]->people, 6);
    EXPECT_EQ(city_current().homeless, 6);
}

// Both houses stand next to a road, but one the entry cannot reach. This case allows 8 failed
// checks, against 4 for a house with no road near it, and then only the empty plot goes.
TEST_F(RoadAccess, CutOffHousesWaitAndEmptyPlotsAreGivenUp)
{
    // An island of road cut from the entry by water.
    water_ring(20, 14, 27, 20);
    for (int32_t x = 21; x <= 26; x++)
        terrain_grid[map_grid_offset(x, 17)] |= TERRAIN_ROAD;
    Building &plot = house_at(1, BUILD_HOUSE1, 0, 22, 16);
    Building &lived_in = house_at(2, BUILD_HOUSE3, 4, 24, 16);
    days(8);
    EXPECT_EQ(plot.state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(plot.no_contact, 8);
    days(1);
    EXPECT_EQ(plot.state, BUILDING_STATE_REMOVE) << "removed on the ninth check";
    EXPECT_EQ(lived_in.state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(lived_in.rome, 0);
    EXPECT_EQ(lived_in.no_contact, 0) << "the count restarts after passing 8";
}

TEST_F(RoadAccess, ABlockedWayToTheExitIsOpened)
{
    // Walls off the whole of column 30, including the road tile at (30, 28), so no way round is
    // left. Tiles outside the playable map keep their flags.
    for (int32_t y = 0; y < 56; y++) {
        const int32_t o = map_grid_offset(30, y);
        if (!(terrain_grid[o] & TERRAIN_OFFMAP))
            terrain_grid[o] = (terrain_grid[o] & ~TERRAIN_ROAD) | TERRAIN_WALL;
    }
    days(1);
    // Passes as soon as any one of the three tiles around the road has lost its wall, so the test
    // does not fix which one is opened.
    EXPECT_FALSE(terrain_grid[map_grid_offset(30, 28)] & TERRAIN_WALL &&
                 terrain_grid[map_grid_offset(30, 27)] & TERRAIN_WALL &&
                 terrain_grid[map_grid_offset(30, 29)] & TERRAIN_WALL)
        << "a wall tile on the way was opened";
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{315, 1}}));
}

// Fault: with water between the entry and the exit no opening could ever join them, and the newest
// building was destroyed every day.
TEST_F(RoadAccess, WaterBetweenEntryAndExitDestroysNothing)
{
    // The line covers the full column, so the entry and exit lie on separate land.
    for (int32_t y = 0; y < 56; y++)
        terrain_grid[map_grid_offset(30, y)] |= TERRAIN_WATER;
    Building &h = house_at(1, BUILD_HOUSE3, 5, 10, 27);
    // Several days, because the house must survive each check and not just the first. It is the
    // only building, so it would be the newest one.
    days(3);
    EXPECT_EQ(h.state, BUILDING_STATE_IN_USE);
    EXPECT_TRUE(posted_messages().empty());
}

TEST_F(RoadAccess, ABuildingAcrossTheWayIsDestroyedWhenNothingElseHelps)
{
    // A house in the only gap of a water line: no wall to open, so the newest building goes.
    for (int32_t y = 0; y < 56; y++)
        if (y != 28)
            terrain_grid[map_grid_offset(30, y)] |= TERRAIN_WATER;
    Building &older = house_at(1, BUILD_HOUSE3, 5, 10, 27);
    older.creation_sequence = 1;
    Building &blocker = house_at(2, BUILD_HOUSE3, 5, 30, 28);
    // The higher sequence marks the later building. This is the one to go, while the older house
    // beside the road stays.
    blocker.creation_sequence = 2;
    // The fixture laid a road here and house_at leaves that flag alone. Without this the tile
    // would count as road and building at once.
    terrain_grid[blocker.grid_offset] &= ~TERRAIN_ROAD;
    days(1);
    EXPECT_EQ(blocker.state, BUILDING_STATE_DESTROYED);
    EXPECT_EQ(older.state, BUILDING_STATE_IN_USE);
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{279, 1}}));
}

// Regression: the newest building's footprint went to rubble as a square at its origin, which left three
// of the large stone gatehouse's four pieces standing on the map.
TEST_F(RoadAccess, TheNewestLargeGatehouseGoesToRubbleWithAllItsPieces)
{
    Building &older = house_at(1, BUILD_HOUSE3, 5, 10, 27);
    older.creation_sequence = 1;
    const int32_t gate = building_create(CITY_PLAYER, BUILD_LARGE_STONE_GATEHOUSE, 20, 20, 1, 0);
    ASSERT_GT(gate, 0);
    Building &g = g_buildings[gate];
    g.state = BUILDING_STATE_IN_USE;
    // The direction decides which tiles the pieces cover, and the list below holds for this one
    // only.
    g.variant = 1; // laid along x
    g.creation_sequence = 2;
    gatehouse_map_setup(gate);
    // Along x: a 2 x 2 tower at (20, 20), the road pieces at (22, 20) and (22, 21), a tower at (23, 20).
    const int32_t tiles[][2] = {{20, 20}, {21, 21}, {22, 20}, {22, 21}, {23, 20}, {24, 21}};
    for (const auto &t : tiles)
        ASSERT_EQ(building_grid[map_grid_offset(t[0], t[1])], gate);
    city_roadblock_destroy_newest();
    EXPECT_EQ(g.state, BUILDING_STATE_DESTROYED);
    EXPECT_EQ(older.state, BUILDING_STATE_IN_USE);
    // The destruction also withdraws any pending undo.
    EXPECT_EQ(undo_possible, 0);
    for (const auto &t : tiles) {
        SCOPED_TRACE(testing::Message() << t[0] << ", " << t[1]);
        const int32_t o = map_grid_offset(t[0], t[1]);
        EXPECT_EQ(building_grid[o], 0);
        EXPECT_TRUE(terrain_grid[o] & TERRAIN_RUBBLE);
    }
    EXPECT_EQ(posted_messages(), (std::vector<std::pair<int32_t, uint8_t>>{{279, 1}}));
}

} // namespace
