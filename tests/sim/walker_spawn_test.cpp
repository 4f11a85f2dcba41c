// The daily walker pass: delays by staffing, walker slots, road tiles, labour seekers, the one patrician a
// day, the taxmen of the forums, the goods service buildings use, towers, and the festival walkers.
#include "figure/figure_action.h"
#include "sim/walker_spawn.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A road along row 28 from x 14 to 42; buildings stand just north or south of it.
class WalkerSpawn : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
    }
    static int32_t living(int32_t type, int32_t home)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == type && f.home_building == home;
        return n;
    }
    // Passes until the building sends a walker of the type, removing each walker at once so its slot
    // frees; -1 when none comes within the limit.
    static std::vector<int32_t> passes_between_walkers(int32_t building, int32_t type, int32_t walkers,
                                                       int32_t limit)
    {
        std::vector<int32_t> out;
        int32_t since = 0;
        for (int32_t pass = 0; pass < limit && static_cast<int32_t>(out.size()) < walkers; pass++) {
            building_figure_generate();
            since++;
            for (int32_t id = 1; id < MAX_FIGURES; id++) {
                if (figure_array[id].state == FIGURE_STATE_ALIVE && figure_array[id].type == type &&
                    figure_array[id].home_building == building) {
                    out.push_back(since);
                    since = 0;
                    figure_delete(id);
                }
            }
        }
        return out;
    }
};

TEST_F(WalkerSpawn, TheDelayFollowsTheStaffingBand)
{
    struct Case {
        int32_t building_type;
        int32_t figure_type;
        int16_t workers; // of 12
        std::vector<int32_t> passes;
    };
    const Case cases[] = {
        {BUILD_ENG_POST, FIG_ENGINEER, 12, {1, 1, 1}}, // delay 0: every pass
        {BUILD_ENG_POST, FIG_ENGINEER, 9, {2, 2}},     // 75 %: delay 1
        {BUILD_ENG_POST, FIG_ENGINEER, 6, {4, 4}},     // 50 %: delay 3
        {BUILD_ENG_POST, FIG_ENGINEER, 3, {8, 8}},     // 25 %: delay 7
        {BUILD_ENG_POST, FIG_ENGINEER, 1, {16, 16}},   // 8 %: delay 15
        {BUILD_ENG_POST, FIG_ENGINEER, 0, {}},         // below 1 %: never
        {BUILD_DENTIST, FIG_DENTIST, 12, {4, 4}},      {BUILD_DENTIST, FIG_DENTIST, 6, {16, 16}},
        {BUILD_SCHOOL, FIG_TEACHER, 9, {11, 11}},      {BUILD_TEMP_RA_SMALL, FIG_PRIEST, 3, {16, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(building_type_name(c.building_type));
        SCOPED_TRACE(c.workers);
        SetUp();
        const int32_t b =
            walker_city_building(c.building_type, 20, 28 - building_properties_get(c.building_type).size);
        ASSERT_GT(b, 0);
        g_buildings[b].employees = c.workers;
        g_buildings[b].acc = 200; // no labour seeker
        EXPECT_EQ(passes_between_walkers(b, c.figure_type, static_cast<int32_t>(c.passes.size()), 60),
                  c.passes);
    }
}

// Every delay table, at each band's lowest staffing and one below it: the first walker leaves one pass after
// the delay.
TEST_F(WalkerSpawn, EveryDelayTableByStaffingBand)
{
    struct Row {
        int32_t building_type, figure_type;
        int32_t delays[5];
    };
    const Row rows[] = {
        {BUILD_ENG_POST, FIG_ENGINEER, {0, 1, 3, 7, 15}},
        {BUILD_DENTIST, FIG_DENTIST, {3, 7, 15, 29, 44}},
        {BUILD_SCHOOL, FIG_TEACHER, {5, 10, 25, 50, 100}},
        {BUILD_TEMP_RA_SMALL, FIG_PRIEST, {3, 7, 10, 15, 20}},
        {BUILD_JUGGLING_TRAIN, FIG_JUGGLER, {3, 7, 15, 29, 44}},
        {BUILD_DANCER_TRAIN, FIG_DANCER, {5, 10, 20, 35, 60}},
        {BUILD_BULL_FIGHTING_TRAIN, FIG_BULLFIGHTER, {7, 15, 30, 60, 90}},
        {BUILD_SENET_HOUSE, FIG_BULLFIGHTER, {7, 15, 30, 50, 80}},
        {BUILD_DANCER, FIG_JUGGLER, {6, 12, 20, 40, 70}},
    };
    // Workers of 100 at each band's lowest and one below; the band index of each.
    const struct {
        int16_t workers;
        int32_t band;
    } staffing[] = {{100, 0}, {99, 1}, {75, 1}, {74, 2}, {50, 2}, {49, 3}, {25, 3}, {24, 4}, {1, 4}};
    for (const Row &row : rows) {
        for (const auto &st : staffing) {
            SCOPED_TRACE(testing::Message()
                         << building_type_name(row.building_type) << " with " << st.workers);
            SetUp();
            g_building_models[row.building_type].laborers = 100;
            const int32_t b = walker_city_building(row.building_type, 20,
                                                   28 - building_properties_get(row.building_type).size);
            ASSERT_GT(b, 0);
            g_buildings[b].employees = st.workers;
            g_buildings[b].acc = 200;
            g_buildings[b].show_days[0] = 200; // a venue's juggler show to play
            EXPECT_EQ(passes_between_walkers(b, row.figure_type, 1, 110),
                      std::vector<int32_t>{row.delays[st.band] + 1});
        }
    }
    // A temple whose type needs no workers sends at a delay of 7 whatever its staffing.
    SetUp();
    g_building_models[BUILD_TEMP_RA_SMALL].laborers = 0;
    const int32_t temple =
        walker_city_building(BUILD_TEMP_RA_SMALL, 20, 28 - building_properties_get(BUILD_TEMP_RA_SMALL).size);
    ASSERT_GT(temple, 0);
    g_buildings[temple].employees = 0;
    g_buildings[temple].acc = 200;
    EXPECT_EQ(passes_between_walkers(temple, FIG_PRIEST, 2, 30), (std::vector<int32_t>{8, 8}));
}

TEST_F(WalkerSpawn, SlotsRoadsAndTheWalkersFirstState)
{
    const int32_t post = walker_city_building(BUILD_ENG_POST, 20, 27);
    const int32_t clinic = walker_city_building(BUILD_DENTIST, 24, 27);
    const int32_t cut_off = walker_city_building(BUILD_ENG_POST, 30, 22);
    for (int32_t b : {post, clinic, cut_off})
        g_buildings[b].acc = 200;
    building_figure_generate();
    const Figure &engineer = figure_array[g_buildings[post].agent];
    EXPECT_EQ(engineer.type, FIG_ENGINEER);
    EXPECT_EQ(engineer.action_state, 8);
    EXPECT_EQ(engineer.home_building, post);
    EXPECT_EQ(engineer.tile_y, 28) << "made on the road tile beside its building";
    EXPECT_EQ(g_buildings[cut_off].agent, 0);
    EXPECT_EQ(g_buildings[cut_off].spawn_counter, 0) << "without a road the counter does not run";
    // The engineer's post is busy while it is out; its return frees the slot and the next leaves the same
    // pass.
    const int32_t first = g_buildings[post].agent;
    building_figure_generate();
    EXPECT_EQ(g_buildings[post].agent, first);
    figure_delete(first);
    building_figure_generate();
    EXPECT_NE(g_buildings[post].agent, 0);
    EXPECT_EQ(living(FIG_ENGINEER, post), 1);
    for (int32_t pass = 0; pass < 3; pass++)
        building_figure_generate();
    const Figure &dentist = figure_array[g_buildings[clinic].agent];
    EXPECT_EQ(dentist.type, FIG_DENTIST);
    EXPECT_EQ(dentist.action_state, 1);
    EXPECT_EQ(dentist.tile_progress, 15) << "a roaming walker is started";
    EXPECT_EQ(dentist.roam_countdown, 255);
}

TEST_F(WalkerSpawn, TheLabourSeekerGoesOutWhenFewHousesAreReached)
{
    const int32_t clinic = walker_city_building(BUILD_DENTIST, 20, 27);
    Building &b = g_buildings[clinic];
    b.employees = 0;
    b.acc = 50;
    search_result_tile = {};
    building_figure_generate();
    ASSERT_GT(b.second_agent, 0);
    const Figure &seeker = figure_array[b.second_agent];
    EXPECT_EQ(seeker.type, FIG_GHOST);
    EXPECT_EQ(seeker.action_state, 1);
    EXPECT_EQ(seeker.home_building, clinic);
    // A seeker record recycled for another type is let go this pass; a new seeker comes the next.
    figure_array[b.second_agent].type = FIG_CART;
    const int32_t old = b.second_agent;
    building_figure_generate();
    EXPECT_EQ(b.second_agent, 0);
    building_figure_generate();
    EXPECT_NE(b.second_agent, 0);
    EXPECT_NE(b.second_agent, old);
    // Enough houses reached: no seeker.
    const int32_t other = walker_city_building(BUILD_DENTIST, 24, 27);
    g_buildings[other].acc = 51;
    g_buildings[other].employees = 0;
    building_figure_generate();
    EXPECT_EQ(g_buildings[other].second_agent, 0);
}

TEST_F(WalkerSpawn, OnePatricianADayFromTheFirstRichHouse)
{
    const int32_t first = walker_city_building(BUILD_HOUSE20, 20, 24, 20);
    const int32_t second = walker_city_building(BUILD_HOUSE20, 30, 24, 20);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    // A counter must pass 40: from 39 the day's pass only raises both to 40.
    g_buildings[first].spawn_counter = 39;
    g_buildings[second].spawn_counter = 39;
    building_figure_generate();
    EXPECT_EQ(living(FIG_PATRICIAN, first), 0);
    EXPECT_EQ(g_buildings[first].spawn_counter, 40);
    building_figure_generate();
    EXPECT_EQ(living(FIG_PATRICIAN, first), 1);
    EXPECT_EQ(living(FIG_PATRICIAN, second), 0);
    EXPECT_EQ(g_buildings[first].spawn_counter, 0);
    EXPECT_EQ(g_buildings[second].spawn_counter, 41) << "its counter keeps rising";
    int32_t patrician = 0;
    for (int32_t id = 1; id < MAX_FIGURES; id++)
        if (figure_array[id].type == FIG_PATRICIAN)
            patrician = id;
    EXPECT_EQ(figure_array[patrician].direction, 4);
    building_figure_generate();
    EXPECT_EQ(living(FIG_PATRICIAN, second), 1) << "the next day it is the other's turn";
}

TEST_F(WalkerSpawn, OnlyTheForumsSendTaxmenAndOnlyWhileThePalaceIsStaffed)
{
    const int32_t palace = walker_city_building(BUILD_PALACE1, 16, 29);
    const int32_t forum = walker_city_building(BUILD_FORUM1, 30, 26);
    ASSERT_GT(palace, 0);
    ASSERT_GT(forum, 0);
    g_buildings[palace].acc = g_buildings[forum].acc = 200;
    city_current().palace_id = palace;
    g_buildings[palace].employees = 0;
    building_figure_generate();
    EXPECT_EQ(living(FIG_TAXMAN, forum), 0);
    EXPECT_EQ(living(FIG_TAXMAN, palace), 0);
    EXPECT_EQ(g_buildings[forum].spawn_counter, 1) << "the counter runs";
    g_buildings[palace].employees = 12;
    building_figure_generate();
    EXPECT_EQ(living(FIG_TAXMAN, forum), 1);
    EXPECT_EQ(living(FIG_TAXMAN, palace), 0) << "a palace never sends one";
}

TEST_F(WalkerSpawn, GoodsConsumersWaitForTheirStock)
{
    const int32_t school = walker_city_building(BUILD_SCHOOL, 20, 26);
    Building &b = g_buildings[school];
    b.acc = 200;
    g_building_models[BUILD_SCHOOL].walker_goods_cost = 50;
    b.goods = 40;
    for (int32_t pass = 0; pass < 10; pass++)
        building_figure_generate();
    EXPECT_EQ(living(FIG_TEACHER, school), 0);
    EXPECT_GT(b.spawn_counter, 5) << "past its delay, the counter waits above it";
    b.goods = 120;
    building_figure_generate();
    EXPECT_EQ(living(FIG_TEACHER, school), 1) << "the walker leaves at the first pass with enough stock";
    EXPECT_EQ(b.goods, 70);
    // With Ptah's complex carrying add-on 2 a walker costs the complex's share of it.
    const int32_t complex = walker_city_building(BUILD_TEMP_PTAH_LARGE, 34, 20);
    g_buildings[complex].show_days[2] = 2;
    city_current().has_temple_complex = 1;
    city_current().temple_complex_id = complex;
    g_building_models[BUILD_TEMP_PTAH_LARGE].walker_goods_cost = 50;
    figure_delete(b.agent);
    b.spawn_counter = 200;
    building_figure_generate();
    EXPECT_EQ(b.goods, 45) << "half of 50";
}

TEST_F(WalkerSpawn, TowersAndPriestsAndTheMission)
{
    const int32_t tower = walker_city_building(BUILD_STONE_TOWER, 20, 26);
    g_buildings[tower].employees = 0;
    g_buildings[tower].acc = 200;
    building_figure_generate();
    EXPECT_EQ(sentries_wanted, 0) << "a tower without workers asks for no sentry";
    g_buildings[tower].employees = 12;
    building_figure_generate();
    EXPECT_EQ(sentries_wanted, 2);
    EXPECT_EQ(g_buildings[tower].agent_3, 0) << "no ballista without a sentry";

    const int32_t temple = walker_city_building(BUILD_TEMP_SETH_SMALL, 30, 25);
    g_buildings[temple].acc = 200;
    figure_phrase_counters[266 + 3 - FIGURE_PHRASE_FIRST_GROUP] = 15;
    for (int32_t pass = 0; pass < 4; pass++)
        building_figure_generate();
    const Figure &priest = figure_array[g_buildings[temple].agent];
    EXPECT_EQ(priest.type, FIG_PRIEST);
    EXPECT_EQ(priest.phrase_group, 269);
    EXPECT_EQ(priest.phrase_sequence, 15);
    EXPECT_EQ(figure_phrase_counters[266 + 3 - FIGURE_PHRASE_FIRST_GROUP], 0) << "wraps at 16";

    const int32_t mission = walker_city_building(BUILD_MISSION, 36, 26);
    city_current().native_mission_flag = 0;
    building_figure_generate();
    EXPECT_EQ(city_current().native_mission_flag, 1);
    EXPECT_EQ(living(FIG_MISSIONARY, mission), 0) << "its counter must pass 1";
    building_figure_generate();
    EXPECT_EQ(living(FIG_MISSIONARY, mission), 1);
}

// A native hut sends a warrior when its counter passes 4, the chief's hut a trade donkey when its counter
// passes 8 (only while the city has a mission).
TEST_F(WalkerSpawn, NativeHutsSendAtTheirOwnPace)
{
    const struct {
        int32_t building_type, figure_type, passes;
    } cases[] = {{BUILD_NATIVE_HUT, FIG_BARBARIAN, 5}, {BUILD_NATIVE_CHEIF, FIG_BARB_DONKEY, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(building_type_name(c.building_type));
        SetUp();
        const int32_t hut = walker_city_building(c.building_type, 20, 24);
        ASSERT_GT(hut, 0);
        g_buildings[hut].sub_type = 1;
        city_current().native_mission_flag = 1;
        EXPECT_EQ(passes_between_walkers(hut, c.figure_type, 2, 30),
                  (std::vector<int32_t>{c.passes, c.passes}));
    }
}

TEST_F(WalkerSpawn, FestivalWalkersAreSharedOutOverTheFourGroups)
{
    // No schools or libraries: their 15 % goes on to the rich houses, whose share becomes 35.
    std::vector<int32_t> houses;
    for (int32_t i = 0; i < 8; i++)
        houses.push_back(walker_city_building(BUILD_HOUSE16, 14 + 3 * i, 25, 20));
    const int32_t dancer_school = walker_city_building(BUILD_DANCER_TRAIN, 14, 29);
    const int32_t dancer_venue = walker_city_building(BUILD_DANCER, 30, 29);
    ASSERT_GT(dancer_school, 0);
    ASSERT_GT(dancer_venue, 0);
    city_building_counts_update();
    EXPECT_EQ(building_working_by_type[BUILD_HOUSE16], 8);
    festival_send_priests(10);
    int32_t from_houses = 0;
    for (int32_t h : houses)
        from_houses += living(FIG_FESTIVAL_PRIEST, h);
    EXPECT_EQ(from_houses, 3) << "20 % of 10, and the schools' 15 % of 10 carried: 2 + 1";
    // Regression: the dancers' school stood in the entertainment group in place of the pavilion's second
    // entry. The pavilion stands there twice and sends two; the school is in no group.
    EXPECT_EQ(living(FIG_FESTIVAL_PRIEST, dancer_school), 0);
    EXPECT_EQ(living(FIG_FESTIVAL_PRIEST, dancer_venue), 2);
    const Figure &walker = figure_array[g_buildings[dancer_venue].agent];
    EXPECT_EQ(walker.resource, FIG_DANCER);
    EXPECT_EQ(walker.action_state, 8);
    EXPECT_EQ(walker.phrase_group, 265);
}

// A festival walker looks like its building's own walker and speaks that walker's phrases: the rows of the
// look table and the temples' range, one type either side of it.
TEST_F(WalkerSpawn, AFestivalWalkerBorrowsTheLookAndPhrasesOfItsBuildingsWalker)
{
    struct Case {
        int32_t building_type;
        int32_t look;
        int32_t phrase_group; // 0: not asked
    };
    const Case cases[] = {
        {BUILD_MUSICIAN, FIG_MUSICIAN, 264},
        {BUILD_MUSICIAN_TRAIN, FIG_MUSICIAN, 264},
        {BUILD_JUGGLER, FIG_JUGGLER, 263},
        {BUILD_SENET_HOUSE, FIG_JUGGLER, 263},
        {BUILD_JUGGLING_TRAIN, FIG_JUGGLER, 263},
        {BUILD_DANCER, FIG_DANCER, 265},
        {BUILD_DANCER_TRAIN, FIG_DANCER, 265},
        {BUILD_SCHOOL, FIG_TEACHER, 271},
        {BUILD_LIBRARY, FIG_TEACHER, 271},
        {BUILD_TEMP_OSIRIS_SMALL - 1, FIG_PATRICIAN, 257},
        {BUILD_TEMP_OSIRIS_SMALL, FIG_PRIEST, 266},
        {BUILD_TEMP_BAST_SMALL, FIG_PRIEST, 270},
        {BUILD_TEMP_OSIRIS_LARGE, FIG_PRIEST, 266},
        {BUILD_TEMP_BAST_LARGE, FIG_PRIEST, 270},
        {BUILD_TEMP_BAST_LARGE + 1, FIG_PATRICIAN, 257},
        {BUILD_TEMP_SMALL5, FIG_PRIEST, 0},
        {BUILD_TEMP_SMALL6, FIG_PATRICIAN, 257},
        {BUILD_TEMP_LARGE5, FIG_PRIEST, 0},
        {BUILD_HOUSE20, FIG_PATRICIAN, 257},
    };
    const int32_t home =
        walker_city_building(BUILD_SCHOOL, 20, 28 - building_properties_get(BUILD_SCHOOL).size);
    ASSERT_GT(home, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.building_type);
        g_buildings[home].type = static_cast<int16_t>(c.building_type);
        festival_priest_create(home);
        const Figure &f = figure_array[g_buildings[home].agent];
        ASSERT_EQ(f.type, FIG_FESTIVAL_PRIEST);
        EXPECT_EQ(f.resource, c.look);
        if (c.phrase_group) {
            EXPECT_EQ(f.phrase_group, c.phrase_group);
        }
        figure_delete(g_buildings[home].agent);
    }
}

// The temples' share is 30 % of the festival's walkers, the entertainers' 35 %: of 6, the temples take 1
// and the rich houses' 1 that none of them can send.
TEST_F(WalkerSpawn, TemplesSendThirtyPercentOfTheFestivalWalkers)
{
    std::vector<int32_t> temples;
    const int32_t size = building_properties_get(BUILD_TEMP_RA_SMALL).size;
    for (int32_t i = 0; i < 3; i++)
        temples.push_back(walker_city_building(BUILD_TEMP_RA_SMALL, 14 + (size + 1) * i, 28 - size));
    for (int32_t t : temples)
        ASSERT_GT(t, 0);
    city_building_counts_update();
    festival_send_priests(6);
    int32_t sent = 0;
    for (int32_t t : temples)
        sent += living(FIG_FESTIVAL_PRIEST, t);
    EXPECT_EQ(sent, 2);
}

TEST_F(WalkerSpawn, TheLargeWellNeedsGroundwater)
{
    const int32_t well = walker_city_building(BUILD_LARGE_WELL, 20, 26);
    g_buildings[well].acc = 200;
    for (int32_t pass = 0; pass < 5; pass++)
        building_figure_generate();
    EXPECT_EQ(g_buildings[well].water_sup, 0);
    EXPECT_EQ(living(FIG_WATER_CARRIER, well), 0);
    terrain_grid[map_grid_offset(21, 27)] |= TERRAIN_GROUNDWATER;
    desirability_grid[g_buildings[well].grid_offset] = 10; // halves the staffing: 50 %, delay 7
    std::vector<int32_t> passes = passes_between_walkers(well, FIG_WATER_CARRIER, 2, 40);
    EXPECT_EQ(passes, (std::vector<int32_t>{8, 8}));
    EXPECT_EQ(g_buildings[well].water_sup, 1);
}

// Desirability 30 is the first value at which a large well works at full pace.
TEST_F(WalkerSpawn, TheLargeWellsDesirabilityThreshold)
{
    struct Case {
        int8_t desirability;
        int32_t passes; // between carriers at full staffing
        int32_t x;      // each well on its own ground
    };
    const Case cases[] = {{29, 8, 20}, {30, 2, 40}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int{c.desirability});
        const int32_t well = walker_city_building(BUILD_LARGE_WELL, c.x, 26);
        g_buildings[well].acc = 200;
        terrain_grid[map_grid_offset(c.x + 1, 27)] |= TERRAIN_GROUNDWATER;
        desirability_grid[g_buildings[well].grid_offset] = c.desirability;
        EXPECT_EQ(passes_between_walkers(well, FIG_WATER_CARRIER, 2, 40),
                  (std::vector<int32_t>{c.passes, c.passes}));
    }
}

} // namespace
