// Whole days of a city of walkers: the same city run twice from the same seed ends the same, and the
// walkers on its roads serve its houses.
#include "app/game_tick.h"
#include "core/random.h"
#include "platform/platform.h"
#include "sim/city_records.h"
#include "tests/support/walker_city.h"
#include "tools/demo_balance.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// A byte-for-byte copy of three global arrays at the end of a run. Raw bytes make the comparison
// cover every field of every slot, dead figures and unused buildings included, so a new field
// needs no change here.
struct CityState {
    std::vector<uint8_t> figures;
    std::vector<uint8_t> buildings;
    std::vector<uint8_t> routes;
};

// Both random generators are seeded before the city is built, so that building and ticking draw
// the same numbers in each run. The runs share one process: state that survives the first and
// steers the second shows up as a difference.
CityState run_city(int32_t ticks)
{
    random_seed();
    plat_srand(1);
    walker_city_build_stress();
    for (int32_t i = 0; i < ticks; i++)
        game_tick();
    CityState s;
    const auto *f = reinterpret_cast<const uint8_t *>(figure_array);
    const auto *b = reinterpret_cast<const uint8_t *>(g_buildings);
    const auto *r = reinterpret_cast<const uint8_t *>(route_pool_owners);
    // The byte pointers make the added sizeof count bytes; it spans the whole array only while
    // these globals are true arrays, not pointers.
    s.figures.assign(f, f + sizeof figure_array);
    s.buildings.assign(b, b + sizeof g_buildings);
    s.routes.assign(r, r + sizeof route_pool_owners);
    return s;
}

// Returns the index of the first unequal byte, or a.size() when none is found: {1, 2, 3} against
// {1, 5, 3} gives 1, against itself 3. For the figure arrays, the index divided by sizeof(Figure)
// is the figure's id.
size_t first_difference(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        if (a[i] != b[i])
            return i;
    return a.size();
}

int32_t live_figures(int32_t type)
{
    int32_t n = 0;
    for (const Figure &f : figure_array)
        n += f.state == FIGURE_STATE_ALIVE && f.type == type;
    return n;
}

TEST(WalkerCityRun, SameSeedSameCityEndsWithIdenticalArrays)
{
    const CityState first = run_city(2000);
    // Counted before the second run overwrites the global figure array, so the number belongs to
    // the first run.
    const int32_t walkers =
        live_figures(FIG_ENGINEER) + live_figures(FIG_APOTHECARY) + live_figures(FIG_GHOST);
    const CityState second = run_city(2000);
    EXPECT_GT(walkers, 50) << "the run must move walkers to be worth comparing";
    // Comparing inside EXPECT_TRUE keeps gtest from printing the vectors' bytes on failure; the
    // message gives the offset instead.
    EXPECT_TRUE(first.figures == second.figures)
        << "figure arrays differ at byte " << first_difference(first.figures, second.figures);
    EXPECT_TRUE(first.buildings == second.buildings) << "building arrays differ";
    EXPECT_TRUE(first.routes == second.routes) << "route owners differ";
}

} // namespace

namespace
{

// A street of plots beside a road from the entry to the exit, a well, a temple, a school, a juggler's stage
// and an engineer's post: the real day schedule with the real walkers.
class WalkerStreet : public ::testing::Test
{
  protected:
    static constexpr int32_t ROAD_Y = 27;

    void SetUp() override
    {
        random_seed();
        plat_srand(7);
        walker_city_reset(MAP_CLASS_56);
        demo_balance_buildings(2, g_building_models);
        demo_balance_houses(2, g_house_models);
        demo_balance_figures(2, g_figure_type_properties);
        demo_balance_tax_sentiment(2, g_tax_sentiment_table);
        city_records_reset();
        settings_record.difficulty = 2;
        CityRecord &c = city_current();
        c.player_city = 1;
        c.treasury = 10000;
        c.entry_x = 2;
        c.entry_y = ROAD_Y;
        c.exit_x = 53;
        c.exit_y = ROAD_Y;
        // The same tile as exit_x and exit_y, as a grid index; change all three together.
        c.exit_offset = map_grid_offset(53, ROAD_Y);
        scenario_record.gods_known[0] = 1;
        scenario_record.start_year = static_cast<int16_t>(game_year);
        for (int32_t x = 2; x <= 53; x++)
            walker_city_road(x, ROAD_Y);
        // Seven odd columns, 19 to 31, with a plot on each side of the road make 14 plots. The
        // even columns stay free, which leaves the well its place at 24.
        for (int32_t x = 19; x <= 31; x += 2) {
            plots.push_back(walker_city_building(BUILD_HOUSE1, x, ROAD_Y - 1, 0));
            plots.push_back(walker_city_building(BUILD_HOUSE1, x, ROAD_Y + 1, 0));
        }
        walker_city_building(BUILD_WELL, 24, ROAD_Y - 1);
        temple = walker_city_building(BUILD_TEMP_OSIRIS_SMALL, 36, ROAD_Y - 3);
        school = walker_city_building(BUILD_SCHOOL, 40, ROAD_Y - 2);
        stage = walker_city_building(BUILD_JUGGLER, 43, ROAD_Y - 1);
        walker_city_building(BUILD_ENG_POST, 16, ROAD_Y + 1);
        // Staffs each building with its model's full number of laborers, so the model table must
        // be filled first. Ids start at 1.
        for (int32_t id = 1; id <= highest_building_id; id++)
            g_buildings[id].employees =
                static_cast<int16_t>(g_building_models[g_buildings[id].type].laborers);
        g_buildings[school].goods = 1000; // papyrus delivered: the school's walkers use it up
        walker_city_finish();
        // Nobody lives here yet: the age table starts empty.
        std::memset(c.population_by_age, 0, sizeof c.population_by_age);
        // Zeroed with the age table, so the city's count and the sum over the plots both start
        // from nothing and can be compared at the end.
        c.population = 0;
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
        city_records_reset();
    }

    std::vector<int32_t> plots;
    int32_t temple = 0;
    int32_t school = 0;
    int32_t stage = 0;
};

TEST_F(WalkerStreet, MigrantsWalkInAlongTheRoadAndServiceWalkersReachTheirHouses)
{
    // Both counters add one per matching figure per tick: an immigrant seen for 50 ticks adds 50.
    // Only zero or not zero means anything.
    int32_t immigrants_on_road = 0;
    int32_t walkers_seen = 0;
    for (int32_t t = 0; t < 3 * GAME_TICKS_PER_DAY * GAME_DAYS_PER_MONTH; t++) {
        game_tick();
        for (const Figure &f : figure_array) {
            if (f.state != FIGURE_STATE_ALIVE)
                continue;
            if (f.type == FIG_IMMIGRANT && f.action_state == 9 && f.on_road)
                immigrants_on_road++;
            if (f.type == FIG_PRIEST || f.type == FIG_TEACHER || f.type == FIG_ENGINEER)
                walkers_seen++;
        }
    }
    int32_t people = 0;
    int32_t prayed = 0;
    int32_t taught = 0;
    for (int32_t h : plots) {
        people += g_buildings[h].pop;
        // Adds 1 for each plot whose access is above zero now, after the last tick; access that
        // has run out by then does not count.
        prayed += g_buildings[h].service_access[SERVICE_PRIEST_GOD0] > 0;
        taught += g_buildings[h].service_access[SERVICE_TEACHER] > 0;
    }
    EXPECT_GT(immigrants_on_road, 0) << "immigrants walk from the entry along the road";
    EXPECT_GT(people, 0) << "and move into the plots";
    // Holds only while the plots are the city's only houses; a house added in SetUp must go into
    // plots too.
    EXPECT_EQ(city_current().population, people) << "the people in houses are the city's";
    // Engineers count here as well, so this alone does not show that a priest or teacher went out;
    // the next two checks do.
    EXPECT_GT(walkers_seen, 0);
    EXPECT_GT(prayed, 0) << "the priest's walk reached houses";
    EXPECT_GT(taught, 0) << "the teacher's walk reached houses";
    EXPECT_GT(g_buildings[temple].acc, 0) << "the temple is credited with the houses its priest reached";
}

} // namespace
