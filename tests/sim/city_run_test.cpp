// A small city run headless for years through the real day schedule: houses fill, evolve to the level
// their services allow and decline when a service goes; the yearly figures are the same on a second run.
#include "tests/sim/city_run_fixture.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

constexpr int32_t YEARS_WITH_TEMPLE = 4;
constexpr int32_t YEARS_WITHOUT_TEMPLE = 1;

class CityRun : public CityRunFixture
{
  protected:
    static std::string year_line()
    {
        const CityRecord &c = city_current();
        int32_t by_level[HOUSE_LEVEL_COUNT] = {};
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].house_class != 0)
                by_level[g_buildings[id].type - BUILD_HOUSE1]++;
        std::string levels;
        for (int32_t level = 0; level < HOUSE_LEVEL_COUNT; level++) {
            if (by_level[level] == 0)
                continue;
            char part[16];
            std::snprintf(part, sizeof part, " L%d:%d", level, by_level[level]);
            levels += part;
        }
        char line[200];
        std::snprintf(line, sizeof line,
                      "%d population %4d houses%-24s unemployment %3d%% culture %3d prosperity %3d "
                      "monument %3d kingdom %3d\n",
                      game_year, c.population, levels.c_str(), c.unemployment_percent, c.culture_rating,
                      c.prosperity_rating, c.monument_rating, c.kingdom_rating);
        return line;
    }

    static int32_t highest_house_level()
    {
        int32_t highest = -1;
        for (int32_t id = 1; id <= highest_building_id; id++)
            if (g_buildings[id].state == BUILDING_STATE_IN_USE && g_buildings[id].house_class != 0)
                highest = std::max(highest, g_buildings[id].type - BUILD_HOUSE1);
        return highest;
    }

    // The whole run: the figures of each year, the highest house level with the temple and at the end.
    static std::string run(int32_t &level_with_temple, int32_t &level_without)
    {
        new_city();
        std::string out = year_line();
        for (int32_t y = 0; y < YEARS_WITH_TEMPLE; y++) {
            run_year();
            out += year_line();
        }
        level_with_temple = highest_house_level();
        building_destroy_first_of_type(BUILD_TEMP_OSIRIS_SMALL);
        out += "the temple is destroyed\n";
        for (int32_t y = 0; y < YEARS_WITHOUT_TEMPLE; y++) {
            run_year();
            out += year_line();
        }
        level_without = highest_house_level();
        return out;
    }
};

TEST_F(CityRun, HousesGrowWithTheirServicesAndDeclineWithoutThemTheSameWayTwice)
{
    int32_t with_temple = 0, without = 0;
    const std::string first = run(with_temple, without);
    int32_t again_with = 0, again_without = 0;
    const std::string second = run(again_with, again_without);

    std::printf("%s", first.c_str());
    std::ofstream("city_run_years.txt") << first;
    EXPECT_EQ(first, second) << "seeded runs give the same figures";
    EXPECT_GE(with_temple, 5) << "water, food, a temple, a school, shows and pottery take houses to level 5";
    EXPECT_LE(without, 2) << "without the temple no house keeps a level that needs religion";
    EXPECT_GT(city_current().population, 0);
}

} // namespace
