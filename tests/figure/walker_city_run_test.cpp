// Whole days of a city of walkers: the same city run twice from the same seed ends the same, and the
// walkers on its roads serve its houses.
#include "app/game_tick.h"
#include "core/random.h"
#include "platform/platform.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

struct CityState {
    std::vector<uint8_t> figures;
    std::vector<uint8_t> buildings;
    std::vector<uint8_t> routes;
};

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
    s.figures.assign(f, f + sizeof figure_array);
    s.buildings.assign(b, b + sizeof g_buildings);
    s.routes.assign(r, r + sizeof route_pool_owners);
    return s;
}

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
    const int32_t walkers =
        live_figures(FIG_ENGINEER) + live_figures(FIG_APOTHECARY) + live_figures(FIG_GHOST);
    const CityState second = run_city(2000);
    EXPECT_GT(walkers, 50) << "the run must move walkers to be worth comparing";
    EXPECT_TRUE(first.figures == second.figures)
        << "figure arrays differ at byte " << first_difference(first.figures, second.figures);
    EXPECT_TRUE(first.buildings == second.buildings) << "building arrays differ";
    EXPECT_TRUE(first.routes == second.routes) << "route owners differ";
}

} // namespace
