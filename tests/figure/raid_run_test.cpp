// Land invasions on the demo maps: every land invasion point lies on ground from which an army can march
// to the city's road, and the border raid of the demo campaign's raid mission, fired by its own event
// through the real day schedule and figure loop, marches on a small town and reaches it.
#include "core/random.h"
#include "figure/figure_action.h"
#include "map/route_search.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/map_grid.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "scenario/scenario_events.h"
#include "sim/game_clock.h"
#include "sim/game_tick_schedule.h"
#include "sim/model_files.h"
#include "tests/support/demo_mission.h"
#include "tests/support/player_construction.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr int32_t TYPE_ROAD = 5;
constexpr int32_t RAID_DAYS_MAX = 40;

class RaidRun : public DemoMissionTest
{
  protected:
    static void tick()
    {
        random_generate();
        game_tick_run();
        figure_action_all();
    }

    static bool enemy_soldier(const Figure &f)
    {
        return f.state == FIGURE_STATE_ALIVE && f.type >= FIG_ENEMY_MISS && f.type <= FIG_ENEMY_LEG_HEAVY;
    }
};

// A river that runs from edge to edge parts each demo map; no army crosses water, so a land invasion
// point on the far bank sent its army nowhere.
TEST_F(RaidRun, EveryLandInvasionPointIsJoinedToTheCityRoad)
{
    for (const DemoMap &m : demo_maps) {
        SCOPED_TRACE(m.name);
        ASSERT_EQ(mission_start(m.name, 0), MISSION_STARTED);
        const ScenarioRecord &s = scenario_record;
        int32_t set = 0;
        for (int32_t k = 0; k < 8; k++) {
            const int32_t x = s.invasion_points_x[k], y = s.invasion_points_y[k];
            if (x < 0 || y < 0)
                continue;
            set++;
            route_search_usage2(x, y, -2, -2, 0, 100000);
            EXPECT_GT(route_distance_grid[map_grid_offset(s.entry_point.x, s.entry_point.y)], 0)
                << "land invasion point " << k << " at (" << x << ", " << y << ")";
        }
        EXPECT_EQ(set, 8);
    }
}

// The border raid once stood on the far bank until it gave up and left the map. It belongs to a later
// mission on the first mission's map; the first mission itself, where a newcomer learns, has none.
TEST_F(RaidRun, TheRaidMissionsRaidMarchesOnTheTown)
{
    plat_srand(7);
    random_seed();
    // The models as the program loads them at start-up; the mission start copies the enemy nation's rows.
    ASSERT_EQ(figure_model_load(), 1);
    ASSERT_EQ(building_model_load(), 1);
    ASSERT_EQ(mission_start(demo_maps[demo_campaign_map(0)].name, 0), MISSION_STARTED);
    EXPECT_EQ(scenario_event_count(), 0) << "the first mission's map brings no invasion";
    // The raid mission from the campaign's pack, on the same map.
    ASSERT_EQ(demo_campaign_map(DEMO_RAID_MISSION), demo_campaign_map(0));
    settings_record.campaign_mission = DEMO_RAID_MISSION;
    ASSERT_EQ(mission_start(demo_maps[demo_campaign_map(DEMO_RAID_MISSION)].name, 1), MISSION_STARTED);
    ASSERT_EQ(settings_record.campaign_mission, DEMO_RAID_MISSION);
    city_current().treasury = 100000;
    // A street east from the map's road, houses along it, and a storage yard: the town of the first mission.
    player_construction_drag(TYPE_ROAD, 21, 26, 40, 26);
    player_construction_drag(BUILD_HOUSE1, 22, 27, 36, 28);
    player_construction_drag(BUILD_WAREHOUSE, 23, 23, 23, 23);
    int32_t town = 0;
    for (int32_t id = 1; id <= highest_building_id; id++)
        town += g_buildings[id].state == BUILDING_STATE_CREATED;
    ASSERT_GT(town, 10) << "the town is placed";

    ASSERT_EQ(scenario_event_count(), 1);
    const ScenarioEvent &e = scenario_event_list.events[0];
    ASSERT_EQ(e.type, EVENT_TYPE_INVASION);
    // The month before the raid.
    game_year = scenario_event_year(e);
    game_month = e.month + e.duration - 1;
    game_day = 0;
    for (int32_t waited = 0; !(e.flags & EVENT_FIRED) && waited < 40 * GAME_TICKS_PER_DAY; waited++)
        tick();
    ASSERT_TRUE(e.flags & EVENT_FIRED) << "the raid strikes";

    // Nearest any raider came to a building of the town (Chebyshev distance, tiles).
    int32_t nearest = 1000, raiders_seen = 0, day = 0;
    for (; day < RAID_DAYS_MAX && nearest > 1; day++) {
        for (int32_t i = 0; i < GAME_TICKS_PER_DAY; i++)
            tick();
        int32_t alive = 0;
        for (const Figure &f : figure_array) {
            if (!enemy_soldier(f) || f.draw_apart)
                continue;
            alive++;
            for (int32_t id = 1; id <= highest_building_id; id++) {
                const Building &b = g_buildings[id];
                if (b.state != BUILDING_STATE_IN_USE)
                    continue;
                const int32_t d = std::max(std::abs(f.tile_x - b.x), std::abs(f.tile_y - b.y));
                nearest = std::min(nearest, d);
            }
        }
        raiders_seen = std::max(raiders_seen, alive);
    }
    EXPECT_GT(raiders_seen, 0) << "the raiders came onto the map";
    EXPECT_LE(nearest, 1) << "the raiders reached the town within " << RAID_DAYS_MAX << " days";
    std::printf("the raid: %d raiders reached the town on day %d\n", raiders_seen, day);
}

} // namespace
