// A seeded run on the test river through the real figure loop: an enemy warship comes up the river and
// meets the warship guarding its wharf and is rammed until it flees and sinks, while a transport picks up a
// legion on the west bank, carries it across and puts it ashore on the east bank.
#include "core/bmp.h"
#include "core/random.h"
#include "figure/enemy_ships.h"
#include "figure/figure_action.h"
#include "figure/figure_reset.h"
#include "figure/figure_ship.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "figure/player_ships.h"
#include "map/terrain_images.h"
#include "platform/platform.h"
#include "records/building_types.h"
#include "records/figure_types.h"
#include "records/route_pool.h"
#include "records/scenario_record.h"
#include "sim/docks.h"
#include "sim/model_files.h"
#include "tests/support/city_view_shot.h"
#include "tests/support/demo_tree_test.h"
#include "tests/support/river_world.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr int32_t LEGION = 1;
constexpr int32_t SOLDIERS = 8;
constexpr int32_t LANDING_X = 34, LANDING_Y = 14;
constexpr int32_t CROSSING_Y = 14;
constexpr int32_t RUN_TICKS = 2500;

struct Outcome {
    int32_t first_shot_tick = -1, missiles = 0, rams_taken = 0;
    int32_t warship_hull = 0, enemy_hull = 0;
    int32_t boarded_tick = -1, landed_tick = -1, soldiers_east = 0, sunk_tick = -1;
    std::string log;
    bool operator==(const Outcome &o) const
    {
        return log == o.log && soldiers_east == o.soldiers_east && warship_hull == o.warship_hull &&
               enemy_hull == o.enemy_hull && sunk_tick == o.sunk_tick;
    }
};

// The run needs the demo tree only for its city-view pictures (the sprites).
class ShipRun : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        tune();
    }
    void TearDown() override
    {
        reset();
        DemoTreeTest::TearDown();
    }
    void tune()
    {
        for (int32_t t = 0; t < FIG_TYPE_COUNT; t++) {
            kept_.push_back(g_figure_type_properties[t]);
            // Every row as a program that loaded no model file holds it: the rows a start-up in an earlier
            // test read would give the ships their ram values and the missiles their own properties.
            g_figure_type_properties[t] = FigureTypeProperties{};
        }
        for (int32_t t : {FIG_WARSHIP, FIG_ENEMY_WARSHIP, FIG_TRANSPORT}) {
            FigureTypeProperties &p = g_figure_type_properties[t];
            p.max_damage = 300;
            p.attack = 60;
            p.speed_class = 6;
            p.missile_range = 6;
            p.reload_ticks = 20;
            p.straight_run_tiles = 4;
            p.rowing_endurance = 400;
        }
        // A ship's bolt strikes with its shooter's own missile attack, which the warships' rows leave at
        // 0: bolts between the ships hit without harm, and the rams decide their fight.
        for (int32_t t : {FIG_PLAYER_MISSILE, FIG_ENEMY_MISSILE})
            g_figure_type_properties[t].missile_attack = 12;
        g_figure_type_properties[FIG_LEG_AUX].speed_class = 4;
        g_figure_type_properties[FIG_LEG_AUX].max_damage = 60;
    }
    void reset()
    {
        for (int32_t t = 0; t < FIG_TYPE_COUNT; t++)
            g_figure_type_properties[t] = kept_[t];
        kept_.clear();
        formations_clear_all();
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        scenario_record = ScenarioRecord{};
    }

    static int32_t ship(int32_t type, int32_t wharf_y, int32_t x, int32_t y)
    {
        const int32_t wharf = river_building(
            type == FIG_TRANSPORT ? BUILD_TRANSPORT_WHARF : BUILD_WARSHIP_WHARF, RIVER_WEST, wharf_y, 2);
        const int32_t id = figure_create(1, type, x, y, 0);
        Figure &f = figure_array[id];
        f.home_building = static_cast<int16_t>(wharf);
        warship_init_from_model(id);
        f.order_target = -1;
        f.destination_x = static_cast<int16_t>(x);
        f.destination_y = static_cast<int16_t>(y);
        return id;
    }

    static void legion(int32_t x, int32_t y)
    {
        Formation &l = formation_array[LEGION];
        l = Formation{};
        l.in_use = 1;
        l.is_legion = 1;
        l.member_type = FIG_LEG_AUX;
        l.layout = 1;
        l.morale = 100;
        l.anchor_x = l.destination_x = l.home_x = static_cast<int16_t>(x);
        l.anchor_y = l.destination_y = l.home_y = static_cast<int16_t>(y);
        l.member_count = SOLDIERS;
        for (int32_t i = 0; i < SOLDIERS; i++) {
            const int32_t id = figure_create(1, FIG_LEG_AUX, x - i % 4, y + i / 4, 0);
            Figure &s = figure_array[id];
            s.formation = LEGION;
            s.formation_slot = static_cast<uint8_t>(i);
            s.action_state = LEGION_ACTION_ON_SPOT;
            l.members[i] = static_cast<int16_t>(id);
        }
        l.standard_figure = l.members[0];
    }

    // With MERVASK_TEST_SHOTS naming a folder, the river from above, 10 pixels a tile: water, land,
    // wharves, outside the map dark; the player's warship dark blue and transport light blue, the enemy
    // warship red, soldiers small dark blue squares (not drawn while aboard), missiles yellow, sinking
    // ships dark.
    static void picture(const char *name)
    {
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (!folder || !*folder)
            return;
        constexpr int32_t W = 56, H = 56, S = 10;
        const auto rgb = [](int32_t r, int32_t g, int32_t b) {
            return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        };
        std::vector<uint16_t> px(W * S * H * S);
        for (int32_t ty = 0; ty < H; ty++)
            for (int32_t tx = 0; tx < W; tx++) {
                const int32_t o = map_grid_offset(tx, ty);
                uint16_t c = terrain_grid[o] & TERRAIN_WATER ? rgb(40, 90, 200) : rgb(214, 190, 140);
                if (terrain_grid[o] & TERRAIN_OFFMAP)
                    c = rgb(30, 30, 30);
                if (building_grid[o])
                    c = rgb(130, 90, 50);
                for (int32_t y = 0; y < S; y++)
                    for (int32_t x = 0; x < S; x++)
                        px[(ty * S + y) * W * S + tx * S + x] = (x == 0 || y == 0) ? (c & 0x7BDE) >> 1 : c;
            }
        for (const Figure &f : figure_array) {
            if (f.state != FIGURE_STATE_ALIVE || f.draw_apart || f.action_state == LEGION_ACTION_ABOARD)
                continue;
            uint16_t c;
            int32_t r;
            if (f.type == FIG_WARSHIP || f.type == FIG_TRANSPORT) {
                c = f.type == FIG_WARSHIP ? rgb(20, 30, 160) : rgb(110, 160, 255);
                r = 4;
            } else if (f.type == FIG_ENEMY_WARSHIP) {
                c = rgb(200, 20, 20);
                r = 4;
            } else if (f.type == FIG_LEG_AUX) {
                c = rgb(10, 20, 120);
                r = 2;
            } else if (f.type == FIG_PLAYER_MISSILE || f.type == FIG_ENEMY_MISSILE) {
                c = rgb(255, 255, 40);
                r = 1;
            } else {
                continue;
            }
            if (f.action_state == FIGURE_ACTION_DYING)
                c = rgb(40, 30, 30);
            const int32_t cx = f.tile_x * S + S / 2, cy = f.tile_y * S + S / 2;
            for (int32_t dy = -r; dy <= r; dy++)
                for (int32_t dx = -r; dx <= r; dx++)
                    if (cx + dx >= 0 && cy + dy >= 0 && cx + dx < W * S && cy + dy < H * S)
                        px[(cy + dy) * W * S + cx + dx] = c;
        }
        const std::string path = std::string(folder) + "/" + name + ".bmp";
        screenshot_write_bmp_from(path.c_str(), px.data(), W * S, H * S, W * S * 2, PLAT_PIXEL_555);
    }

    // The real city view centred between the two figures.
    static void view(const char *name, const Figure &a, const Figure &b)
    {
        city_view_shot(name, (a.tile_x + b.tile_x) / 2, (a.tile_y + b.tile_y) / 2);
    }

    Outcome run(bool pictures)
    {
        river_world_new(0, false);
        if (pictures)
            city_view_shot_sprites();
        map_ground_images_initial();
        map_terrain_recompute();
        formations_clear_all();
        random_seed();
        plat_srand(7);
        scenario_record.river_entry_point = {22, 48};
        scenario_record.river_exit_point = {22, 6};
        for (int32_t i = 0; i < 3; i++)
            scenario_record.landing_points_x[i] = scenario_record.landing_points_y[i] = -1;
        const int32_t warship = ship(FIG_WARSHIP, 30, 22, 32);
        Figure &w = figure_array[warship];
        w.action_state = WARSHIP_ACTION_GUARD;
        w.sub_state = SHIP_SUB_GUARD;
        w.guard_x = 22;
        w.guard_y = 32;
        const int32_t transport = ship(FIG_TRANSPORT, 18, 22, 20);
        legion(17, CROSSING_Y - 2);
        const int32_t enemy = figure_create(0, FIG_ENEMY_WARSHIP, 22, 48, 0);
        Figure &e = figure_array[enemy];
        warship_init_from_model(enemy);
        e.yields_tile = 0;
        e.boat_kind = 1;
        e.arrival_month = 0;
        e.action_state = ENEMY_SHIP_ACTION_PATROL;
        e.destination_x = 22;
        e.destination_y = 6;
        // The legion walks to the west bank; the transport is ordered to pick it up there.
        formation_order_move(RIVER_WEST - 2, CROSSING_Y, LEGION, 0);
        Figure &t = figure_array[transport];
        t.carried_formation = LEGION;
        t.action_state = TRANSPORT_ACTION_PICK_UP;
        t.destination_x = RIVER_WEST + 1;
        t.destination_y = CROSSING_Y;
        Outcome out;
        int32_t last_warship = w.damage_capacity, last_enemy = e.damage_capacity;
        for (int32_t tick = 0; tick < RUN_TICKS; tick++) {
            random_generate();
            figure_action_all();
            if (out.boarded_tick < 0 && t.troops_aboard) {
                out.boarded_tick = tick;
                // The player's landing order: across to the east bank, ashore towards the landing point.
                t.action_state = TRANSPORT_ACTION_LAND;
                t.destination_x = RIVER_EAST - 1;
                t.destination_y = CROSSING_Y;
                t.formation_spot_x = LANDING_X;
                t.formation_spot_y = LANDING_Y;
                figure_route_free(transport);
                if (pictures) {
                    picture("ships_2_boarded");
                    view("ships_2_boarded", t, t);
                }
            }
            // The legion on the west bank beside the waiting transport, and ashore on the east bank.
            if (tick == 100 && pictures)
                view("ships_0_legion_at_bank", t, t);
            // Ashore the soldiers march in file and then stand on their spots round the landing point.
            if (out.landed_tick >= 0 && tick == out.landed_tick + 240 && pictures)
                city_view_shot("ships_5_ashore", LANDING_X - 5, LANDING_Y);
            if (out.boarded_tick >= 0 && out.landed_tick < 0 && !t.troops_aboard) {
                out.landed_tick = tick;
                if (pictures) {
                    picture("ships_4_landed");
                    view("ships_4_landed", t, t);
                }
            }
            int32_t flying = 0;
            for (const Figure &f : figure_array)
                flying += f.state == FIGURE_STATE_ALIVE &&
                          (f.type == FIG_PLAYER_MISSILE || f.type == FIG_ENEMY_MISSILE) && f.wait_ticks == 0;
            if (flying && out.first_shot_tick < 0) {
                out.first_shot_tick = tick;
                if (pictures)
                    picture("ships_1_first_shot");
            }
            // The city view once the first missiles are on their way.
            if (out.first_shot_tick >= 0 && tick == out.first_shot_tick + 3 && pictures) {
                view("ships_1_first_shot", w, e);
            }
            // The city view in the thick of the fight (hits on both sides between ticks 130 and 210).
            if (tick == 133 && pictures)
                view("ships_3_fight", w, e);
            if (tick == 700 && pictures)
                picture("ships_3_fight");
            // Rammed again and again, the enemy turns to flee and sinks.
            if (out.sunk_tick < 0 && e.type == FIG_ENEMY_WARSHIP && e.action_state == FIGURE_ACTION_DYING) {
                out.sunk_tick = tick;
                if (pictures) {
                    picture("ships_6_sinking");
                    view("ships_6_sinking", w, e);
                }
            }
            if (w.damage_capacity != last_warship || e.damage_capacity != last_enemy || tick % 100 == 0) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "tick %4d warship %3d/%d a%-2d (%2d,%2d)  enemy %3d a%-2d (%2d,%2d)  transport "
                              "%3d a%-2d (%2d,%2d) aboard %d\n",
                              tick, w.damage_capacity, w.state, w.action_state, w.tile_x, w.tile_y,
                              e.damage_capacity, e.action_state, e.tile_x, e.tile_y, t.damage_capacity,
                              t.action_state, t.tile_x, t.tile_y, t.troops_aboard);
                out.log += line;
                last_warship = w.damage_capacity;
                last_enemy = e.damage_capacity;
            }
        }
        if (pictures)
            picture("ships_5_end");
        out.warship_hull = w.state == FIGURE_STATE_ALIVE ? w.damage_capacity : -1;
        out.enemy_hull =
            e.state == FIGURE_STATE_ALIVE && e.type == FIG_ENEMY_WARSHIP ? e.damage_capacity : -1;
        for (int32_t i = 0; i < SOLDIERS; i++) {
            const Figure &s = figure_array[formation_array[LEGION].members[i]];
            out.soldiers_east += s.state == FIGURE_STATE_ALIVE && s.tile_x > RIVER_EAST;
        }
        return out;
    }
    std::vector<FigureTypeProperties> kept_;
};

TEST_F(ShipRun, AWarshipFightAndALegionCarriedOverTheRiverTheSameWayTwice)
{
    const Outcome first = run(true);
    if (const char *folder = std::getenv("MERVASK_TEST_SHOTS")) {
        std::ofstream(std::string(folder) + "/ship_run.txt") << first.log;
    }
    EXPECT_GE(first.boarded_tick, 0) << "the legion went aboard";
    EXPECT_GT(first.landed_tick, first.boarded_tick) << "and ashore again";
    EXPECT_EQ(first.soldiers_east, SOLDIERS) << "every soldier stands on the east bank";
    EXPECT_GE(first.first_shot_tick, 0) << "the warships fired";
    EXPECT_LT(first.warship_hull, 300) << "the warship was hit";
    EXPECT_GE(first.sunk_tick, 0) << "the enemy warship sank";
    EXPECT_EQ(first.enemy_hull, -1) << "and is gone";
    reset();
    tune();
    const Outcome second = run(false);
    EXPECT_EQ(first, second) << "a seeded run repeats itself";
}

} // namespace
