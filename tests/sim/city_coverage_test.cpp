// Culture and service coverage: the daily counts by type and resource, the coverage percentages, the
// venues' show days, and how entertainers choose and book a venue.
#include "map/route_search.h"
#include "sim/city_coverage.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

// A road along row 28 from x 14 to 42.
class CityCoverage : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        city_current().population = 1000;
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    // Places the building directly north of the road: size 2 gives y 26, so it fills rows 26 and
    // 27 and row 28 stays road. The id is checked to be positive because the callers index
    // g_buildings with it.
    static int32_t north(int32_t type, int32_t x)
    {
        const int32_t id = walker_city_building(type, x, 28 - building_properties_get(type).size);
        EXPECT_GT(id, 0);
        return id;
    }
};

// The dancers' venue alone supplies three kinds of show, with 400, 700 and 1200 places: 40, 70 and
// 120 % of 1000 people, the last one capped. The count by type sees one musicians' venue, the idle
// one; the working count is also 1, but that one is the dancers' venue.
TEST_F(CityCoverage, VenuesCoverTheKindsTheyStage)
{
    north(BUILD_DANCER, 20);
    const int32_t idle = north(BUILD_MUSICIAN, 30);
    g_buildings[idle].employees = 0;
    city_building_counts_update();
    city_coverage_calculate();
    EXPECT_EQ(building_count_by_type[BUILD_MUSICIAN], 1) << "an idle venue still counts";
    EXPECT_EQ(building_working_by_type[BUILD_MUSICIAN], 1) << "only the dancers' venue works";
    EXPECT_EQ(city_coverage[COVERAGE_JUGGLER], 40);
    EXPECT_EQ(city_coverage[COVERAGE_MUSICIAN], 70);
    EXPECT_EQ(city_coverage[COVERAGE_DANCER], 100) << "1200 capped at 100 %";
    EXPECT_EQ(city_coverage[COVERAGE_SENET], 0);
}

TEST_F(CityCoverage, ReligionAveragesTheWorshippedGods)
{
    // One temple serves 750 of 1000 people, the two Ra temples 1500, capped at 100 %, and the one
    // working shrine 300, so religion is (75 + 100 + 30) / 3 = 68. With patron gods the values are
    // 37.5 cut to 37, 75 and 15, and 127 / 3 gives 42. Gods with status 0 stay out of the divisor.
    north(BUILD_TEMP_OSIRIS_SMALL, 14);
    north(BUILD_TEMP_RA_SMALL, 18);
    north(BUILD_TEMP_RA_SMALL, 22);
    north(BUILD_SHRINE_GOD2, 26);
    north(BUILD_SHRINE_GOD2, 34); // its road taken away: not working
    // The tile has to go before the daily count, which decides what works; the coverage step reads
    // only the counts.
    terrain_grid[map_grid_offset(34, 28)] = 0;
    struct Case {
        const char *name;
        int16_t status[5];
        int32_t gods[5];
        int32_t religion;
    };
    const Case cases[] = {
        {"no god worshipped", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
        {"local gods", {1, 1, 1, 0, 0}, {75, 100, 30, 0, 0}, 68},
        {"a patron god's temples serve half", {2, 2, 2, 0, 0}, {37, 75, 15, 0, 0}, 42},
    };
    city_building_counts_update();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t g = 0; g < 5; g++)
            scenario_record.gods_known[g] = c.status[g];
        city_coverage_calculate();
        for (int32_t g = 0; g < 5; g++)
            EXPECT_EQ(city_coverage[COVERAGE_GOD_FIRST + g], c.gods[g]) << g;
        EXPECT_EQ(city_coverage[COVERAGE_RELIGION], c.religion);
    }
}

TEST_F(CityCoverage, SchoolsServeTheYoungLibrariesEveryone)
{
    north(BUILD_SCHOOL, 20);
    north(BUILD_LIBRARY, 30);
    CityRecord &city = city_current();
    // Ages 0 to 13 are the school's public: 600 + 400 = 1000, so 300 places give 30 %. Age 14
    // already falls in the next group. The library is measured against the population field, 800
    // of 2000 = 40 %, which is set by hand and need not match the sum of the ages.
    city.population_by_age[5] = 600;
    city.population_by_age[13] = 400;
    city.population_by_age[14] = 7;
    city.population = 2000;
    city_building_counts_update();
    city_coverage_calculate();
    EXPECT_EQ(city.people_aged_0_to_13, 1000);
    EXPECT_EQ(city.people_aged_14_to_20, 7 + WALKER_CITY_PEOPLE_PER_AGE)
        << "ages 14 to 20, the city's own at 20";
    EXPECT_EQ(city_coverage[COVERAGE_SCHOOL], 30);
    EXPECT_EQ(city_coverage[COVERAGE_LIBRARY], 40);
}

// Each building kind serves its own number of people: one working building covers exactly that many in
// full, one person more leaves the coverage short of 100 and twice as many halve it. Temples and shrines
// serve half as many for a patron god; a temple complex serves 8000 either way.
TEST_F(CityCoverage, EachKindServesItsNumberOfPeople)
{
    const struct {
        const char *name;
        int32_t type;
        int16_t god_status;
        int32_t index;
        int32_t serves;
    } rows[] = {
        {"booth", BUILD_JUGGLER, 0, COVERAGE_JUGGLER, 400},
        {"bandstand", BUILD_MUSICIAN, 0, COVERAGE_MUSICIAN, 700},
        {"pavilion", BUILD_DANCER, 0, COVERAGE_DANCER, 1200},
        {"senet house", BUILD_SENET_HOUSE, 0, COVERAGE_SENET, 5000},
        {"library", BUILD_LIBRARY, 0, COVERAGE_LIBRARY, 800},
        {"school, over the young", BUILD_SCHOOL, 0, COVERAGE_SCHOOL, 300},
        {"local temple", religion_building_type_for_god(0, RELIGION_KIND_TEMPLE), 1, COVERAGE_GOD_FIRST, 750},
        {"local shrine", religion_building_type_for_god(0, RELIGION_KIND_SHRINE), 1, COVERAGE_GOD_FIRST, 300},
        {"patron temple", religion_building_type_for_god(0, RELIGION_KIND_TEMPLE), 2, COVERAGE_GOD_FIRST,
         375},
        {"patron shrine", religion_building_type_for_god(0, RELIGION_KIND_SHRINE), 2, COVERAGE_GOD_FIRST,
         150},
        {"local temple complex", religion_building_type_for_god(0, RELIGION_KIND_TEMPLE_COMPLEX), 1,
         COVERAGE_GOD_FIRST, 8000},
        {"patron temple complex", religion_building_type_for_god(0, RELIGION_KIND_TEMPLE_COMPLEX), 2,
         COVERAGE_GOD_FIRST, 8000},
    };
    CityRecord &city = city_current();
    for (const auto &r : rows) {
        // For the booth this means 400, 401 and 800 people, giving 100, 40000 / 401 = 99 and 50. A
        // serving number one too high would still give 100 at 401 and fail there.
        for (int32_t people : {r.serves, r.serves + 1, 2 * r.serves}) {
            SCOPED_TRACE(testing::Message() << r.name << " for " << people << " people");
            // No building stands here: the working count is written directly, and running the
            // daily count would replace it. The whole table is cleared because one kind of show
            // can be served by several types of venue.
            std::fill(std::begin(building_working_by_type), std::end(building_working_by_type), 0);
            building_working_by_type[r.type] = 1;
            for (int16_t &status : scenario_record.gods_known)
                status = 0;
            scenario_record.gods_known[0] = r.god_status;
            std::fill(std::begin(city.population_by_age), std::end(city.population_by_age), 0);
            // The same number goes in as young people and as the total, so one expected formula
            // holds for schools and for the rest. The largest, 16000, still fits the 16-bit age
            // slot.
            city.population_by_age[5] = static_cast<int16_t>(people);
            city.population = people;
            city_coverage_calculate();
            EXPECT_EQ(city_coverage[r.index], r.serves * 100 / people);
        }
    }
}

TEST_F(CityCoverage, CountingRulesByKindOfRecord)
{
    const int32_t house = north(BUILD_HOUSE1, 14);
    // The houses are one empty, one occupied and one just created. All three are counted, but only
    // the one in use with 5 people works.
    g_buildings[house].pop = 0;
    g_buildings[north(BUILD_HOUSE1, 15)].pop = 5;
    g_buildings[north(BUILD_HOUSE1, 16)].state = BUILDING_STATE_CREATED;
    const int32_t farm = walker_city_building(BUILD_BARLEY_FARM, 18, 29);
    g_buildings[farm].employees = 0;
    const int32_t well = north(BUILD_WELL, 22);
    const int32_t dock = north(BUILD_DOCK, 24);
    g_buildings[dock].water_sup = 1;
    const int32_t barracks = north(BUILD_BARRACKS, 30);
    g_buildings[barracks].employees = 0;
    city_building_counts_update();
    EXPECT_EQ(building_count_by_type[BUILD_HOUSE1], 3) << "in use or just created";
    EXPECT_EQ(building_working_by_type[BUILD_HOUSE1], 1) << "only the occupied one works";
    EXPECT_EQ(building_count_by_type[BUILD_BARLEY_FARM], 0) << "producers count by resource only";
    EXPECT_EQ(industry_count_by_resource[g_buildings[farm].output_resource], 1);
    EXPECT_EQ(industry_working_by_resource[g_buildings[farm].output_resource], 0);
    EXPECT_EQ(building_working_by_type[BUILD_WELL], 0) << "a well without water";
    g_buildings[well].water_sup = 1;
    // The second count replaces the first instead of adding to it, so the dock still counts 1
    // below.
    city_building_counts_update();
    EXPECT_EQ(building_working_by_type[BUILD_WELL], 1);
    EXPECT_EQ(building_count_by_type[BUILD_DOCK], 1);
    EXPECT_EQ(building_working_by_type[BUILD_DOCK], 0) << "docks never count as working";
    EXPECT_EQ(city_current().dock_slots[0], dock);
    EXPECT_EQ(city_current().barracks_id, barracks) << "whatever its staffing";
}

TEST_F(CityCoverage, ShowDaysRunDownAtVenues)
{
    const int32_t dancer = north(BUILD_DANCER, 20);
    const int32_t senet = north(BUILD_SENET_HOUSE, 30);
    // Slot 2 goes from 1 to 0 in this update yet still adds to shows, which reads 2 and not 1:
    // running shows are counted by the days they had before the step.
    g_buildings[dancer].show_days[0] = 3;
    g_buildings[dancer].show_days[2] = 1;
    g_buildings[senet].show_days[0] = 5;
    g_buildings[dancer].immigrant = 77; // no figure heads there
    city_building_counts_update();
    EXPECT_EQ(g_buildings[dancer].show_days[0], 2);
    EXPECT_EQ(g_buildings[dancer].show_days[2], 0);
    EXPECT_EQ(g_buildings[dancer].shows, 2) << "the shows that were running";
    EXPECT_EQ(g_buildings[senet].show_days[0], 5) << "the senet house keeps its days";
    EXPECT_EQ(g_buildings[dancer].immigrant, 0);
}

// Two juggler booths stand at x 22 and x 38 and the juggler at x 16, so both lie the same way
// along the road and the far one is the longer walk. The juggler's show uses slot 0 of show_days,
// so the tests book a booth by writing a number of days there.
class VenueChoice : public CityCoverage
{
  protected:
    int32_t near_venue = 0;
    int32_t far_venue = 0;
    int32_t juggler = 0;

    void SetUp() override
    {
        // The base SetUp rebuilds the town, so it must run before the booths and the figure are
        // placed. One test calls this again for each case, so it also has to work on a city
        // already in use.
        CityCoverage::SetUp();
        near_venue = north(BUILD_JUGGLER, 22);
        far_venue = north(BUILD_JUGGLER, 38);
        juggler = figure_create(CITY_PLAYER, FIG_JUGGLER, 16, 28, 0);
        figure_array[juggler].terrain_usage = 1;
    }
};

TEST_F(VenueChoice, AFreeVenueIsReachedByRoute)
{
    // With 10 days left the near booth is taken; the far one, at 0 days, is free and wins despite
    // the longer walk.
    g_buildings[near_venue].show_days[0] = 10;
    EXPECT_EQ(entertainer_find_venue(juggler), far_venue) << "the nearest venue that wants the show";
    EXPECT_EQ(figure_array[juggler].destination_x, g_buildings[far_venue].access_x);
    EXPECT_GT(figure_array[juggler].route_slot, 0);
    // Booking is given only the figure id, so the booth it credits comes from
    // destination_building, which has to be set first.
    figure_array[juggler].destination_building = static_cast<int16_t>(far_venue);
    entertainer_book_venue(juggler);
    EXPECT_EQ(g_buildings[far_venue].show_days[0], VENUE_SHOW_DAYS);
}

TEST_F(VenueChoice, WhenEveryVenueHasItsShowTheLowestDistancePlusDaysWins)
{
    struct Case {
        const char *name;
        uint8_t near_days, far_days;
        bool far_cut_off;
        int32_t figure_type;
        int32_t expected; // 0 none, 1 near, 2 far
    };
    // The score is the walk plus the days left, and the lowest wins. At 5 days each the shorter
    // walk decides. At 30 against 1, the 29 days saved outweigh the roughly 16 extra tiles to the
    // far booth.
    const Case cases[] = {
        {"the near venue with few days left", 5, 5, false, FIG_JUGGLER, 1},
        {"days left outweigh the walk", 30, 1, false, FIG_JUGGLER, 2},
        // An unreachable venue used to score its days alone, as if it stood on the walker's tile.
        {"a venue the flood does not reach is never chosen", 30, 1, true, FIG_JUGGLER, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_buildings[near_venue].show_days[0] = c.near_days;
        g_buildings[far_venue].show_days[0] = c.far_days;
        if (c.far_cut_off) {
            // The gap lies between the two booths, so the near one stays reachable while the far
            // one does not.
            for (int32_t x = 30; x <= 36; x++)
                terrain_grid[map_grid_offset(x, 28)] = 0;
            walker_city_finish();
        }
        const int32_t chosen = entertainer_find_venue(juggler);
        EXPECT_EQ(chosen, c.expected == 1 ? near_venue : c.expected == 2 ? far_venue : 0);
        if (chosen) {
            EXPECT_EQ(figure_array[juggler].destination_building, chosen);
        }
    }
}

// Two booked venues whose walk plus days left come to the same score: the first by id is chosen.
TEST_F(VenueChoice, OfTwoBookedVenuesScoringTheSameTheFirstIsChosen)
{
    route_flood_from_tile(16, 28);
    const Building &near = g_buildings[near_venue];
    const Building &far = g_buildings[far_venue];
    const int32_t walk_near = route_distance_grid[map_grid_offset(near.access_x, near.access_y)];
    const int32_t walk_far = route_distance_grid[map_grid_offset(far.access_x, far.access_y)];
    ASSERT_GT(walk_far, walk_near);
    // The far booth's extra walk is added to the near booth's days. With walks of 6 and 22, for
    // example, the near booth gets 56 days and both score 62.
    g_buildings[near_venue].show_days[0] = static_cast<uint8_t>(40 + walk_far - walk_near);
    g_buildings[far_venue].show_days[0] = 40;
    EXPECT_EQ(entertainer_find_venue(juggler), near_venue);
}

TEST_F(VenueChoice, OnlyUnreachableBookedVenuesLeaveTheEntertainerWithout)
{
    g_buildings[near_venue].show_days[0] = 3;
    g_buildings[far_venue].show_days[0] = 3;
    // Takes the road away from the tile beside the juggler to its eastern end, so neither booth
    // can be walked to. Both are also booked, so the choice falls to the scoring of booked venues,
    // which must then return 0.
    for (int32_t x = 17; x <= 42; x++)
        terrain_grid[map_grid_offset(x, 28)] = 0;
    walker_city_finish();
    EXPECT_EQ(entertainer_find_venue(juggler), 0);
    const int32_t cart = figure_create(CITY_PLAYER, FIG_CART, 16, 28, 0);
    EXPECT_EQ(entertainer_find_venue(cart), 0) << "only entertainers play";
}

} // namespace
