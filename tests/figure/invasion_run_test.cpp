// A seeded invasion of the demo map River Bend, started as a mission starts and run through the real day
// schedule and figure loop: a barracks, two forts and a stone tower on a wall are built with the game's
// construction, the legions are recruited and walk to their forts, and the sentry to its tower. The map's
// own invasion event then sends the neighbour's army up the river; its transports land it on the city
// bank, the army marches on the city, the legions are ordered to meet it, archers, sentry and ballista
// shoot, and the infantry fights until one side is gone. Run twice with the same seed, the battle is the
// same.
//
// The harness keeps the buildings staffed (the city has no houses) and, once the city stands, sets the
// clock to the month before the invasion strikes instead of living through the empty years.
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "gfx/message_box.h"
#include "map/map_routing.h"
#include "map/service_visits.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/mission_start.h"
#include "scenario/scenario_events.h"
#include "sim/building_lifecycle.h"
#include "sim/building_model.h"
#include "sim/city_coverage.h"
#include "sim/game_clock.h"
#include "sim/game_tick_schedule.h"
#include "sim/model_files.h"
#include "tests/support/battle_picture.h"
#include "tests/support/city_view_shot.h"
#include "tests/support/demo_mission.h"
#include "tests/support/demo_tree_test.h"
#include "tests/support/player_construction.h"
#include "tools/demo_balance.h"
#include "tools/demo_maps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr int32_t TYPE_ROAD = 5;
constexpr int32_t TYPE_STONE_WALL = 169;
constexpr int32_t TYPE_FORT_ARCHERS = 44;
constexpr int32_t TYPE_FORT_INFANTRY = 45;
// The military quarter on the city bank, east of the road that comes down from the main road at (69, 34).
constexpr int32_t ROAD_X = 69, ROAD_Y0 = 35, ROAD_Y1 = 59;
constexpr int32_t BARRACKS_X = 66, BARRACKS_Y = 38;
constexpr int32_t INFANTRY_FORT_X = 70, INFANTRY_FORT_Y = 38;
constexpr int32_t ARCHER_FORT_X = 70, ARCHER_FORT_Y = 45;
// The tower at the road's end, its wall running west two tiles thick towards the bank.
constexpr int32_t TOWER_X = 68, TOWER_Y = 60;
constexpr int32_t WALL_X0 = 60, WALL_X1 = 67;
// What an army comes for: the city's market and granary west of the road.
constexpr int32_t MARKET_X = 62, MARKET_Y = 46;
constexpr int32_t GRANARY_X = 56, GRANARY_Y = 40;
// The picture window: the quarter, the bank and the river.
constexpr int32_t VIEW_X = 52, VIEW_Y = 32, VIEW_W = 44, VIEW_H = 52, VIEW_SCALE = 12;
constexpr int32_t RECRUIT_DAYS_MAX = 400;
constexpr int32_t BATTLE_DAYS_MAX = 60;

struct Outcome {
    int32_t legion_start = 0, legion_left = 0, enemy_start = 0, enemy_left = 0;
    int32_t most_fighting = 0, first_fight_day = -1, battle_days = 0;
    int32_t archer_arrows = 0, sentry_arrows = 0, ballista_shots = 0, enemy_missiles = 0;
    std::string log;
    bool operator==(const Outcome &o) const
    {
        return legion_left == o.legion_left && enemy_left == o.enemy_left && log == o.log &&
               archer_arrows == o.archer_arrows && sentry_arrows == o.sentry_arrows &&
               ballista_shots == o.ballista_shots && enemy_missiles == o.enemy_missiles;
    }
};

class InvasionRun : public DemoMissionTest
{
  protected:
    static int32_t count_alive(bool enemies)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array) {
            if (f.state != FIGURE_STATE_ALIVE || f.action_state == 4 || f.draw_apart)
                continue;
            const bool enemy = f.type >= FIG_ENEMY_MISS && f.type <= FIG_ENEMY_LEG_HEAVY;
            const bool legion = f.type >= FIG_LEG_MISS && f.type <= FIG_LEG_HEAVY;
            n += enemies ? enemy : legion;
        }
        return n;
    }
    static int32_t count_type(int32_t type)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.type == type;
        return n;
    }
    static bool enemy_soldier(int32_t type)
    {
        return type >= FIG_ENEMY_MISS && type <= FIG_ENEMY_LEG_HEAVY;
    }
    // Legion soldiers and enemy soldiers locked in fights with each other.
    static int32_t count_fighting()
    {
        int32_t n = 0;
        for (const Figure &f : figure_array) {
            if (f.state != FIGURE_STATE_ALIVE || f.action_state != 5)
                continue;
            const int32_t o = figure_get(f.current_opponent)->type;
            const bool legion = f.type >= FIG_LEG_MISS && f.type <= FIG_LEG_HEAVY;
            n += (legion && enemy_soldier(o)) ||
                 (enemy_soldier(f.type) && o >= FIG_LEG_MISS && o <= FIG_LEG_HEAVY);
        }
        return n;
    }
    static int32_t newest_of_type(int32_t type)
    {
        for (int32_t id = highest_building_id; id >= 1; id--)
            if (g_buildings[id].state != BUILDING_STATE_FREE && g_buildings[id].type == type)
                return id;
        return 0;
    }
    // The city has no houses: the harness keeps every building staffed and the barracks stocked.
    static void staff()
    {
        for (int32_t id = 1; id <= highest_building_id; id++) {
            Building &b = g_buildings[id];
            if (b.state == BUILDING_STATE_IN_USE)
                b.employees = static_cast<int16_t>(building_model_get(b.type).laborers);
            if (b.type == BUILD_BARRACKS)
                b.goods = 1000;
        }
    }
    static void tick()
    {
        staff();
        random_generate();
        game_tick_run();
        staff();
        figure_action_all();
    }
    static void shot(const char *name)
    {
        battle_picture(name, VIEW_X, VIEW_Y, VIEW_W, VIEW_H, VIEW_SCALE);
    }
    // The real city view centred on the fighters (on the quarter before anyone fights).
    static void view_shot(const char *name)
    {
        int32_t sx = 0, sy = 0, n = 0;
        for (const Figure &f : figure_array)
            if (f.state == FIGURE_STATE_ALIVE && f.action_state == 5 && enemy_soldier(f.type)) {
                sx += f.tile_x;
                sy += f.tile_y;
                n++;
            }
        city_view_shot(name, n ? sx / n : ARCHER_FORT_X, n ? sy / n : ARCHER_FORT_Y);
    }

    // The game's own construction, paid from the treasury; the building it made (0 for drags).
    static int32_t place(int32_t type, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
    {
        const int32_t before = highest_building_id;
        player_construction_drag(type, x0, y0, x1, y1);
        const int32_t kind = type == TYPE_FORT_ARCHERS || type == TYPE_FORT_INFANTRY ? BUILD_FORT : type;
        const int32_t id = newest_of_type(kind);
        return id > 0 && id > before - 2 ? id : 0;
    }

    Outcome run()
    {
        Outcome out;
        plat_srand(7);
        random_seed();
        std::memset(service_visit_grid, 0, sizeof service_visit_grid);
        std::memset(route_distance_grid, 0, sizeof route_distance_grid);
        EXPECT_EQ(mission_start(DEMO_INVASION_MAP_NAME, 0), MISSION_STARTED);
        figure_creation_counter = 0;
        // The building counts are otherwise those of the city before until the day's count pass: a barracks
        // there would refuse this city's.
        city_building_counts_update();
        demo_balance_buildings(NORMAL, g_building_models);
        demo_balance_houses(NORMAL, g_house_models);
        demo_balance_figures(NORMAL, g_figure_type_properties);
        demo_balance_tax_sentiment(NORMAL, g_tax_sentiment_table);
        const int32_t event = 0;
        const ScenarioEvent &e = scenario_event_list.events[event];
        EXPECT_EQ(scenario_event_count(), 1);
        EXPECT_EQ(e.type, EVENT_TYPE_INVASION) << "the map brings its invasion";
        city_current().treasury = 100000;

        place(TYPE_ROAD, ROAD_X, ROAD_Y0, ROAD_X, ROAD_Y1);
        const int32_t barracks = place(BUILD_BARRACKS, BARRACKS_X, BARRACKS_Y, BARRACKS_X, BARRACKS_Y);
        const int32_t infantry_fort =
            place(TYPE_FORT_INFANTRY, INFANTRY_FORT_X, INFANTRY_FORT_Y, INFANTRY_FORT_X, INFANTRY_FORT_Y);
        const int32_t archer_fort =
            place(TYPE_FORT_ARCHERS, ARCHER_FORT_X, ARCHER_FORT_Y, ARCHER_FORT_X, ARCHER_FORT_Y);
        const int32_t tower = place(BUILD_STONE_TOWER, TOWER_X, TOWER_Y, TOWER_X, TOWER_Y);
        place(TYPE_STONE_WALL, WALL_X0, TOWER_Y, WALL_X1, TOWER_Y);
        place(TYPE_STONE_WALL, WALL_X0, TOWER_Y + 1, WALL_X1, TOWER_Y + 1);
        const int32_t market = place(BUILD_MARKET, MARKET_X, MARKET_Y, MARKET_X, MARKET_Y);
        const int32_t granary = place(BUILD_GRANARY, GRANARY_X, GRANARY_Y, GRANARY_X, GRANARY_Y);
        EXPECT_NE(market, 0);
        EXPECT_NE(granary, 0);
        EXPECT_NE(barracks, 0);
        EXPECT_NE(infantry_fort, 0);
        EXPECT_NE(archer_fort, 0);
        EXPECT_NE(tower, 0);
        if (!barracks || !infantry_fort || !archer_fort || !tower)
            return out;
        const int32_t infantry = g_buildings[infantry_fort].formation_id;
        const int32_t archers = g_buildings[archer_fort].formation_id;
        char line[200];
        std::snprintf(line, sizeof line,
                      "built: barracks %d at (%d, %d), forts %d (legion %d) and %d (legion %d), tower %d\n",
                      barracks, g_buildings[barracks].x, g_buildings[barracks].y, infantry_fort, infantry,
                      archer_fort, archers, tower);
        out.log += line;

        // The barracks recruits both legions and sends the tower its sentry.
        int32_t day = 0;
        for (; day < RECRUIT_DAYS_MAX; day++) {
            for (int32_t i = 0; i < GAME_TICKS_PER_DAY; i++)
                tick();
            const Formation &a = formation_array[infantry], &b = formation_array[archers];
            if (a.member_count >= FORMATION_MAX_MEMBERS && b.member_count >= FORMATION_MAX_MEMBERS &&
                a.at_rest && b.all_arrived && a.all_arrived && g_buildings[tower].agent_3 != 0)
                break;
        }
        out.legion_start = count_alive(false);
        std::snprintf(line, sizeof line,
                      "recruited in %d days: infantry %d, archers %d; sentry %d, ballista %d\n", day + 1,
                      formation_array[infantry].member_count, formation_array[archers].member_count,
                      g_buildings[tower].agent, g_buildings[tower].agent_3);
        out.log += line;
        shot("invasion_0_city");

        // The month before the invasion strikes.
        game_year = scenario_event_year(e);
        game_month = DEMO_INVASION_MONTH + DEMO_INVASION_MONTHS - 1;
        game_day = 0;
        int32_t waited = 0;
        while (!(e.flags & EVENT_FIRED) && waited < 40 * GAME_TICKS_PER_DAY) {
            tick();
            waited++;
        }
        EXPECT_TRUE(e.flags & EVENT_FIRED) << "the invasion strikes";
        int32_t landing_x = -1, landing_y = -1;
        for (const Figure &f : figure_array)
            if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_ENEMY_TRANSPORT) {
                landing_x = f.formation_spot_x;
                landing_y = f.formation_spot_y;
            }
        std::snprintf(line, sizeof line,
                      "invasion on %d/%d: %d transports make for the landing at (%d, %d)\n", game_month,
                      game_year, count_type(FIG_ENEMY_TRANSPORT), landing_x, landing_y);
        out.log += line;
        // Warned, the legions march out: the infantry to stand inland of the landing, the archers behind.
        const int32_t infantry_x = landing_x - 2, infantry_y = landing_y - 8;
        const int32_t archers_x = landing_x - 2, archers_y = landing_y - 12;
        std::snprintf(line, sizeof line, "orders: infantry to (%d, %d): %d, archers to (%d, %d): %d\n",
                      infantry_x, infantry_y, formation_order_move(infantry_x, infantry_y, infantry, 0),
                      archers_x, archers_y, formation_order_move(archers_x, archers_y, archers, 0));
        out.log += line;
        int32_t last_missile = 0;
        bool landed = false;
        std::set<int32_t> came_ashore;
        for (day = 0; day < BATTLE_DAYS_MAX; day++) {
            for (int32_t i = 0; i < GAME_TICKS_PER_DAY; i++) {
                tick();
                for (const Figure &f : figure_array)
                    if (f.state == FIGURE_STATE_ALIVE && enemy_soldier(f.type) && !f.draw_apart)
                        came_ashore.insert(f.creation_sequence);
                const int32_t ashore = count_alive(true);
                if (!landed && ashore > 0) {
                    landed = true;
                    shot("invasion_1_landing");
                }
                const int32_t fighting = count_fighting();
                if (fighting > 0 && out.first_fight_day < 0) {
                    out.first_fight_day = day;
                    shot("invasion_2_contact");
                    view_shot("invasion_2_contact");
                }
                if (fighting > out.most_fighting) {
                    out.most_fighting = fighting;
                    if (fighting >= 10) {
                        shot("invasion_3_melee");
                        view_shot("invasion_3_melee");
                    }
                }
                int32_t newest = last_missile;
                for (const Figure &f : figure_array)
                    if (f.state == FIGURE_STATE_ALIVE &&
                        (f.type == FIG_PLAYER_MISSILE || f.type == FIG_ENEMY_MISSILE || f.type == FIG_BOLT) &&
                        f.creation_sequence > last_missile) {
                        if (f.type == FIG_ENEMY_MISSILE)
                            out.enemy_missiles++;
                        else if (f.byte_128 == FIG_WALLGUY)
                            out.sentry_arrows++;
                        else if (f.byte_128 == FIG_BALLISTA)
                            out.ballista_shots++;
                        else
                            out.archer_arrows++;
                        newest = std::max<int32_t>(newest, f.creation_sequence);
                    }
                last_missile = newest;
            }
            out.enemy_start = static_cast<int32_t>(came_ashore.size());
            std::snprintf(line, sizeof line,
                          "day %2d: legions %2d (morale %d/%d), enemies %2d ashore, fighting at most %d; "
                          "arrows %d, sentry %d, ballista %d, enemy missiles %d\n",
                          day, count_alive(false), formation_array[infantry].morale,
                          formation_array[archers].morale, count_alive(true), out.most_fighting,
                          out.archer_arrows, out.sentry_arrows, out.ballista_shots, out.enemy_missiles);
            out.log += line;
            if (landed && (count_alive(true) == 0 || count_alive(false) == 0))
                break;
        }
        out.battle_days = day + 1;
        shot("invasion_4_end");
        out.legion_left = count_alive(false);
        out.enemy_left = count_alive(true);
        std::snprintf(line, sizeof line,
                      "outcome after %d days: legions %d -> %d, enemies %d -> %d; first fight day %d, most "
                      "fighting at once %d; missiles: archers %d, sentry %d, ballista %d, enemy %d\n",
                      out.battle_days, out.legion_start, out.legion_left, out.enemy_start, out.enemy_left,
                      out.first_fight_day, out.most_fighting, out.archer_arrows, out.sentry_arrows,
                      out.ballista_shots, out.enemy_missiles);
        out.log += line;
        return out;
    }
};

TEST_F(InvasionRun, TheNeighboursArmyLandsAndMeetsTheLegionsTheSameWayTwice)
{
    const Outcome first = run();
    if (HasFatalFailure())
        return;
    TearDown();
    SetUp();
    const Outcome second = run();
    if (HasFatalFailure())
        return;
    std::printf("%s", first.log.c_str());
    if (const char *folder = std::getenv("MERVASK_TEST_SHOTS"); folder && *folder)
        std::ofstream(std::string(folder) + "/invasion_run.txt") << first.log;
    EXPECT_TRUE(first == second) << "seeded runs give the same battle";
    EXPECT_EQ(first.legion_start, 2 * FORMATION_MAX_MEMBERS) << "both legions recruited whole";
    EXPECT_EQ(first.enemy_start, DEMO_INVASION_SOLDIERS) << "the whole army came ashore";
    EXPECT_GE(first.first_fight_day, 0) << "the army and the legions meet";
    EXPECT_GT(first.archer_arrows, 0) << "the archers shoot";
    EXPECT_GT(first.sentry_arrows, 0) << "the sentry shoots from the wall";
    EXPECT_GT(first.ballista_shots, 0) << "the tower's ballista shoots";
    EXPECT_TRUE(first.enemy_left == 0 || first.legion_left == 0) << "one side is gone";
}

} // namespace
