// Games the game makes load: seeded play sweeps (tests/support/play_sweep.h) build towns from the build
// menus on the demo missions and maps, play them for months and save and load them at random moments (mid-
// day, at a month's end through the autosave, during the flood); every load must be taken without a word
// and give back the game saved. Each sweep prints its seed, its start, what it placed, its saves and loads
// and what it found. MERVASK_SWEEP_SEEDS="first-last" sweeps those seeds instead of the suite's few.
#include "gfx/sprite_archive.h"
#include "sim/game_clock.h"
#include "tests/support/demo_mission.h"
#include "tests/support/play_sweep.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

std::vector<uint32_t> sweep_seeds()
{
    uint32_t first = 1, last = 6;
    if (const char *knob = std::getenv("MERVASK_SWEEP_SEEDS");
        knob && std::sscanf(knob, "%u-%u", &first, &last) == 1)
        last = first;
    std::vector<uint32_t> seeds;
    for (uint32_t seed = first; seed <= std::max(first, last); seed++)
        seeds.push_back(seed);
    return seeds;
}

class PlaySweepTest : public DemoMissionTest, public testing::WithParamInterface<uint32_t>
{
  protected:
    void TearDown() override
    {
        sprite_manager_reset();
        DemoMissionTest::TearDown();
    }
};

TEST_P(PlaySweepTest, AGameSavedAtARandomMomentLoadsAsTheGameSaved)
{
    SweepSettings settings;
    settings.months = 13;
    settings.saves = 5;
    const SweepReport report = play_sweep_run(GetParam(), settings);
    std::fputs(report.text().c_str(), stdout);
    EXPECT_TRUE(report.clean()) << report.text();
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlaySweepTest, testing::ValuesIn(sweep_seeds()));

// Every demo start's town: each campaign mission from its start position and each demo map as the new-game
// list starts it, built from the mission's own menus and played two years, saved and loaded along the way
// and at the end.
class DemoTownTest : public PlaySweepTest
{
};

TEST_P(DemoTownTest, TheTownOfTwoYearsLoadsAsTheGameSaved)
{
    SweepSettings settings;
    settings.months = 2 * GAME_MONTHS_PER_YEAR;
    settings.saves = 4;
    settings.free_build = 0;
    settings.save_at_end = true;
    const SweepReport report =
        play_sweep_run(GetParam(), settings, nullptr, 0, static_cast<int32_t>(GetParam()));
    std::fputs(report.text().c_str(), stdout);
    EXPECT_TRUE(report.clean()) << report.text();
    EXPECT_EQ(report.days, settings.months * GAME_DAYS_PER_MONTH) << report.text();
    EXPECT_EQ(report.loads[SWEEP_RUN_END], 1) << report.text();
}

// The start's name as a test name: its letters and digits.
std::string start_test_name(const testing::TestParamInfo<uint32_t> &start)
{
    const std::vector<SweepStart> starts = play_sweep_starts();
    std::string name;
    for (const char c : starts[start.param].name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Starts, DemoTownTest,
                         testing::Range(0u, static_cast<uint32_t>(play_sweep_starts().size())),
                         start_test_name);

} // namespace
