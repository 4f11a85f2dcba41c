// A seeded battle in the small test city, through the real day schedule and figure loop: two legions
// recruited at their forts, a foreign army launched at a land invasion point; the army marches, the
// legions are ordered out to meet it, archers shoot and the infantry fights until one side is gone. A stone
// tower on a wall beside the army's way gets its sentry from the recruiter; sentry and ballista shoot.
#include "figure/combat_targets.h"
#include "figure/enemy_army.h"
#include "figure/figure_action.h"
#include "figure/figure_reset.h"
#include "figure/figure_wallguy.h"
#include "figure/formation.h"
#include "figure/formation_legion.h"
#include "figure/formation_orders.h"
#include "figure/formation_update.h"
#include "figure/legion_soldier.h"
#include "map/map_routing.h"
#include "records/scenario_event.h"
#include "records/scenario_record.h"
#include "scenario/invasions.h"
#include "sim/walker_spawn.h"
#include "tests/sim/city_run_fixture.h"
#include "tests/support/battle_picture.h"
#include "tools/demo_balance.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

// The only invasion point that is set; on a map of 56 tiles it lies near the southern edge.
constexpr int32_t LAND_X = 28, LAND_Y = 54;
// Upper limit only: the battle ends earlier when one side has nobody left.
constexpr int32_t BATTLE_DAYS = 40;
constexpr int32_t TOWER_X = 32, TOWER_Y = 44;

// What one run produced. The log gets a line for each day of battle, so comparing it finds two
// runs that differ on the way even if they end with the same numbers. A first_fight_day of -1
// means that no fight was seen.
struct Outcome {
    int32_t legion_start = 0, legion_left = 0, enemy_start = 0, enemy_left = 0;
    int32_t most_fighting = 0, missiles_seen = 0, first_fight_day = -1;
    int32_t sentry_arrows = 0, ballista_shots = 0;
    std::string log;
    bool operator==(const Outcome &o) const
    {
        return legion_left == o.legion_left && enemy_left == o.enemy_left && log == o.log &&
               sentry_arrows == o.sentry_arrows && ballista_shots == o.ballista_shots;
    }
};

class BattleRun : public CityRunFixture
{
  protected:
    // Counts the soldiers of one side by ranges of figure types, so it relies on the types of each
    // side being numbered in a row. Figures in action 4 are left out, although their state still
    // says alive.
    static int32_t count_alive(bool enemies)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array) {
            if (f.state != FIGURE_STATE_ALIVE || f.action_state == 4)
                continue;
            const bool enemy = f.type >= FIG_ENEMY_MISS && f.type <= FIG_ENEMY_LEG_HEAVY;
            const bool legion = f.type >= FIG_LEG_MISS && f.type <= FIG_LEG_HEAVY;
            n += enemies ? enemy : legion;
        }
        return n;
    }

    static int32_t count_action(int32_t action, int32_t type_lo, int32_t type_hi)
    {
        int32_t n = 0;
        for (const Figure &f : figure_array)
            n += f.state == FIGURE_STATE_ALIVE && f.action_state == action && f.type >= type_lo &&
                 f.type <= type_hi;
        return n;
    }

    // The battlefield: the test city's south half, 12 pixels a tile.
    static void battle_picture(const char *name)
    {
        ::battle_picture(name, 0, 22, 56, 34, 12);
    }

    // Kept outside run() because tick() needs it; run() sets it when the tower is built, before
    // the first tick.
    static inline int32_t tower = 0;

    static void tick()
    {
        // Set again on each tick, so the tower enters it with 6 whatever the tick before did to
        // its employees.
        g_buildings[tower].employees = 6; // a fully staffed tower
        random_generate();
        // Read before the game tick runs, so the check below goes by the tick just played and not
        // by the one after it.
        const int32_t t = game_tick_number;
        game_tick_run();
        figure_action_all();
        if (t == 31)
            walkers_stand_in();
    }

    static void days(int32_t n)
    {
        for (int32_t i = 0; i < n * GAME_TICKS_PER_DAY; i++)
            tick();
    }

    // Builds a fort and its legion. The legion is created from the fort's id and its own id is
    // stored in the fort, where run() later finds it for the orders and the morale in the log.
    static int32_t fort(int32_t soldier_type, int32_t x, int32_t y)
    {
        const int32_t id = build(BUILD_FORT, x, y);
        Building &b = g_buildings[id];
        b.sub_type = static_cast<int16_t>(soldier_type);
        b.formation_id = static_cast<int16_t>(formation_create_legion(id));
        return id;
    }

    // One whole battle from an empty start: city, forts, tower and wall, recruits, sentry,
    // landing, orders, then the days of fighting. It resets the state it depends on itself,
    // because the test calls it twice in one process and expects the same result.
    static Outcome run()
    {
        new_city();
        // Both random generators start from a fixed seed. The creation counter goes back to 0
        // because missiles are told apart by their creation number, counted from 0 further down.
        plat_srand(7);
        random_seed();
        figure_creation_counter = 0;
        formations_clear_all();
        invasion_armies_clear();
        demo_balance_figures(NORMAL, g_figure_type_properties);
        scenario_record.map_width = 56;
        scenario_record.map_height = 56;
        // Unsets all 16 points before point 0 is given, so the army has just one place to land.
        for (int32_t k = 0; k < 16; k++)
            scenario_record.invasion_points_x[k] = scenario_record.invasion_points_y[k] = -1;
        scenario_record.invasion_points_x[0] = LAND_X;
        scenario_record.invasion_points_y[0] = LAND_Y;
        scenario_event_list.count = 1;
        scenario_event_list.events[0] = ScenarioEvent{};
        scenario_event_list.events[0].type = EVENT_TYPE_INVASION;

        // A road south from the main road past the forts and the recruiter.
        for (int32_t y = ROAD_Y + 1; y <= 40; y++)
            terrain_grid[map_grid_offset(13, y)] |= TERRAIN_ROAD;
        const int32_t infantry_fort = fort(FIG_LEG_AUX, 14, 32);
        const int32_t archer_fort = fort(FIG_LEG_MISS, 14, 36);
        const int32_t barracks = build(BUILD_BARRACKS, 10, 32);
        // A stone tower east of the army's way with a wall three tiles thick south and east of it, reached
        // by a road from the forts.
        for (int32_t y = 41; y <= 43; y++)
            terrain_grid[map_grid_offset(13, y)] |= TERRAIN_ROAD;
        for (int32_t x = 14; x <= 33; x++)
            terrain_grid[map_grid_offset(x, 43)] |= TERRAIN_ROAD;
        tower = build(BUILD_STONE_TOWER, TOWER_X, TOWER_Y);
        // Marks the four tiles of the tower, so that the wall fill below can skip them. The fill
        // covers x 32 to 36 and y 44 to 51.
        for (int32_t dy = 0; dy < 2; dy++)
            for (int32_t dx = 0; dx < 2; dx++)
                terrain_grid[map_grid_offset(TOWER_X + dx, TOWER_Y + dy)] |= TERRAIN_WALL_BUILDING;
        for (int32_t y = TOWER_Y; y <= TOWER_Y + 7; y++)
            for (int32_t x = TOWER_X; x <= TOWER_X + 4; x++)
                if (!(terrain_grid[map_grid_offset(x, y)] & TERRAIN_WALL_BUILDING))
                    terrain_grid[map_grid_offset(x, y)] |= TERRAIN_WALL;
        // Comes after the last road and wall tile is laid and before any figure walks, because
        // both routings are worked out from the terrain.
        map_routing_update_walls_all();
        map_routing_update_land_all();
        formation_update_all(0); // every legion wants 16
        // One call recruits at most one soldier, so it takes as many passes as two full legions
        // have members. The forts are synchronised before each recruit, and the tile on the road
        // and the goods are set again because an earlier pass may have changed them.
        for (int32_t k = 0; k < 2 * FORMATION_MAX_MEMBERS; k++) {
            formation_sync_with_fort(infantry_fort);
            formation_sync_with_fort(archer_fort);
            search_result_tile = {13, 33};
            g_buildings[barracks].goods = 1000;
            formation_recruit_soldier(barracks);
        }
        days(1); // the new buildings come into use
        // The recruiter sends the tower its sentry.
        sentries_wanted = 1;
        search_result_tile = {13, 33};
        EXPECT_TRUE(wallguy_send_to_tower(barracks));
        days(3); // the recruits walk to their forts, the sentry to its tower
        Outcome out;
        out.legion_start = count_alive(false);
        char line[160];
        // Looked up after the walk, so the log shows where the sentry ended up.
        const Figure &sentry = *figure_get(g_buildings[tower].agent);
        std::snprintf(line, sizeof line, "sentry: type %d, action %d at (%d, %d); ballista %d\n", sentry.type,
                      sentry.action_state, sentry.tile_x, sentry.tile_y, g_buildings[tower].agent_3);
        out.log += line;
        EXPECT_EQ(invasion_launch(0, 30, 1, 0, 0), map_grid_offset(LAND_X, LAND_Y));
        days(1);
        out.enemy_start = count_alive(true);
        std::snprintf(line, sizeof line, "invasion lands at (%d, %d): %d soldiers in %d formations\n", LAND_X,
                      LAND_Y, out.enemy_start, army_formation_count);
        out.log += line;
        battle_picture("battle_1_landing");
        // The legions march out to meet it: infantry in front, archers behind.
        const int32_t inf = g_buildings[infantry_fort].formation_id;
        const int32_t arc = g_buildings[archer_fort].formation_id;
        // The two orders are given inside the arguments of this call, and the line logs what they
        // return. Removing the line would leave the legions without orders.
        std::snprintf(line, sizeof line, "orders: infantry %d, archers %d\n",
                      formation_order_move(25, 42, inf, 0), formation_order_move(23, 38, arc, 0));
        out.log += line;
        // The highest creation number counted so far; a missile with a higher one is new.
        int32_t last_missile = 0;
        bool sentry_pictured = false;
        for (int32_t day = 0; day < BATTLE_DAYS; day++) {
            // Missiles are looked for on every tick, since one could be fired and gone again
            // within a day.
            for (int32_t i = 0; i < GAME_TICKS_PER_DAY; i++) {
                tick();
                // The range runs from the first legion type to the last enemy type, so fighters of
                // both sides count.
                const int32_t fighting = count_action(5, FIG_LEG_MISS, FIG_ENEMY_LEG_HEAVY);
                if (fighting > 0 && out.first_fight_day < 0) {
                    out.first_fight_day = day;
                    battle_picture("battle_2_contact");
                }
                // Each new high of 8 or more takes the picture again under the same name.
                if (fighting > out.most_fighting) {
                    out.most_fighting = fighting;
                    if (fighting >= 8)
                        battle_picture("battle_3_melee");
                }
                // Raised apart from last_missile, since the array need not be in order of
                // creation. With 40 as the last number, a missile 42 found before 41 would
                // otherwise hide it; this way both count.
                int32_t newest = last_missile;
                for (const Figure &f : figure_array)
                    if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAYER_MISSILE &&
                        f.creation_sequence > last_missile) {
                        out.missiles_seen++;
                        // byte_128 is compared with the type of the shooter, and a match adds 1.
                        // Arrows of the archers count only among the missiles seen.
                        out.sentry_arrows += f.byte_128 == FIG_WALLGUY;
                        out.ballista_shots += f.byte_128 == FIG_BALLISTA;
                        newest = std::max<int32_t>(newest, f.creation_sequence);
                    }
                last_missile = newest;
                if (out.sentry_arrows > 0 && !sentry_pictured) {
                    sentry_pictured = true;
                    battle_picture("battle_5_sentry_shoots");
                }
            }
            std::snprintf(
                line, sizeof line,
                "day %2d: legion soldiers %2d (morale %d/%d), enemies %2d, sentry arrows %d, ballista %d\n",
                day, count_alive(false), formation_array[inf].morale, formation_array[arc].morale,
                count_alive(true), out.sentry_arrows, out.ballista_shots);
            out.log += line;
            // Either side at zero ends the battle, after the line of that day is in the log.
            if (count_alive(true) == 0 || count_alive(false) == 0)
                break;
        }
        battle_picture("battle_4_end");
        out.legion_left = count_alive(false);
        out.enemy_left = count_alive(true);
        return out;
    }
};

TEST_F(BattleRun, AnInvasionMeetsTheLegionsTheSameWayTwice)
{
    // The second run starts from whatever the first left behind, so a global that run() fails to
    // reset shows as a difference between the two.
    const Outcome first = run();
    const Outcome second = run();
    std::printf("%s", first.log.c_str());
    std::printf("legions %d -> %d, enemies %d -> %d, first fight on day %d, most fighting at once %d, "
                "missiles shot %d (sentry arrows %d, ballista shots %d)\n",
                first.legion_start, first.legion_left, first.enemy_start, first.enemy_left,
                first.first_fight_day, first.most_fighting, first.missiles_seen, first.sentry_arrows,
                first.ballista_shots);
    // The log is written to a file only if the variable names a folder; unset or empty, it is just
    // printed.
    if (const char *folder = std::getenv("MERVASK_TEST_SHOTS"); folder && *folder)
        std::ofstream(std::string(folder) + "/battle_run.txt") << first.log;
    EXPECT_TRUE(first == second) << "seeded runs give the same battle";
    EXPECT_EQ(first.legion_start, 2 * FORMATION_MAX_MEMBERS);
    // 30 * 80 / 100 = 24.
    EXPECT_EQ(first.enemy_start, 24) << "30 at 80 % on normal";
    EXPECT_GE(first.first_fight_day, 0) << "the army and the legions meet";
    EXPECT_GT(first.missiles_seen, 0) << "the archers shoot";
    EXPECT_GT(first.sentry_arrows, 0) << "the sentry shoots from the wall";
    EXPECT_GT(first.ballista_shots, 0) << "the tower's ballista shoots";
    EXPECT_TRUE(first.enemy_left == 0 || first.legion_left == 0) << "one side is gone";
}

} // namespace
