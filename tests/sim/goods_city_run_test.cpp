// A city on a demo map run through the real day schedule and the real walkers: a farm chain (wheat farms,
// granary, market, houses) and a raw-material chain (clay pit, potter, storage yard, market, houses). It
// prints, month by month for a year, what was produced, stored, bought, eaten and used, with a ledger
// that balances every good every month to the unit: all that was produced is held somewhere (a store, a
// cart, a market, a house, a workshop's input) or was eaten or used.
//
// Production is seen as the load of each new producer's cart; eating and using as what houses and
// workshops lose during the day schedule (walkers never take from them). Everything else only moves goods,
// so any unit made from nothing or lost on the way breaks the ledger.
//
// With MERVASK_TEST_SHOTS naming a folder the year's table goes there as goods_city_run.txt, with two
// city-view pictures of the chains at work.
#include "app/frame.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "core/bmp.h"
#include "core/random.h"
#include "figure/figure_action.h"
#include "figure/figure_route.h"
#include "figure/figure_store.h"
#include "gfx/image_draw.h"
#include "gfx/message_box.h"
#include "gfx/sprite_archive.h"
#include "map/map_routing.h"
#include "map/service_visits.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/building_properties.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/goods_lists.h"
#include "scenario/mission_start.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "sim/building_model.h"
#include "sim/farm.h"
#include "sim/game_clock.h"
#include "sim/game_tick_schedule.h"
#include "sim/market.h"
#include "sim/model_files.h"
#include "sim/producers.h"
#include "sim/walker_spawn.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/support/city_view_shot.h"
#include "tests/support/demo_mission.h"
#include "tests/support/demo_tree_test.h"
#include "tests/support/goods_town.h"
#include "tools/demo_balance.h"
#include "tools/demo_maps.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr const char *MAP_NAME = "River Bend";
constexpr int32_t NORMAL = 2;
constexpr int32_t WARM_UP_MONTHS = 6;
constexpr int32_t TABLE_MONTHS = 12;
// The goods of the two chains.
constexpr std::array<int32_t, 4> GOODS = {RESOURCE_WHEAT, RESOURCE_STRAW, RESOURCE_CLAY, RESOURCE_POTTERY};

using PerResource = std::array<int64_t, RESOURCE_COUNT>;

// Where goods are held at one moment.
struct Holdings {
    PerResource granaries{}, yards{}, carried{}, markets{}, houses{}, inputs{}, producers{};
    PerResource total() const
    {
        PerResource t{};
        for (int32_t r = 0; r < RESOURCE_COUNT; r++)
            t[r] = granaries[r] + yards[r] + carried[r] + markets[r] + houses[r] + inputs[r] + producers[r];
        return t;
    }
};

bool valid_resource(int32_t r)
{
    return r > 0 && r < RESOURCE_COUNT;
}

Holdings holdings()
{
    Holdings h;
    for (int32_t id = 1; id <= highest_building_id; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE && b.state != BUILDING_STATE_CREATED)
            continue;
        if (b.house_class != 0) {
            for (int32_t slot = 0; slot < INVENTORY_SLOT_COUNT; slot++)
                h.houses[inventory_slot_resources[static_cast<size_t>(slot)]] += b.inventory[slot];
        } else if (b.type == BUILD_GRANARY) {
            for (int32_t r = RESOURCE_FOOD_FIRST; r <= RESOURCE_FOOD_LAST; r++)
                h.granaries[r] += b.granary.stock[r];
        } else if (b.type == BUILD_WAREHOUSE_SPACE) {
            if (valid_resource(b.sub_type))
                h.yards[b.sub_type] += b.goods;
        } else if (building_is_market(b.type)) {
            for (int32_t e = 0; e < MARKET_ENTRIES; e++)
                h.markets[market_entry_resource(e)] += b.market.stock[e];
        } else if (building_is_consumer(b.type)) {
            h.inputs[input_code_to_resource(b.sub_type)] += b.goods;
            h.inputs[input_code_to_resource(b.input_2)] += b.second_input_stock;
        } else if (b.type == BUILD_LUMBER_MILL || b.type == BUILD_REED_FARM ||
                   b.type == BUILD_HUNTING_LODGE) {
            h.producers[b.output_resource] += b.goods;
        }
    }
    for (int32_t id = 1; id < MAX_FIGURES; id++) {
        const Figure &f = figure_array[id];
        if (f.state != FIGURE_STATE_ALIVE)
            continue;
        if ((f.type == FIG_CART || f.type == FIG_WAREHOUSEMAN) && valid_resource(f.resource))
            h.carried[f.resource] += f.load_amount;
        else if (f.type == FIG_GRANARY_BOY)
            h.carried[market_entry_resource(f.cart_kind)] += f.load_amount;
    }
    h.inputs[0] = h.houses[0] = h.markets[0] = 0;
    return h;
}

// Stock words of the buildings that consume: house inventories and workshop inputs, by building.
struct ConsumerStocks {
    std::vector<std::array<int16_t, INVENTORY_SLOT_COUNT + 2>> by_building;
};

ConsumerStocks consumer_stocks()
{
    ConsumerStocks s;
    s.by_building.resize(static_cast<size_t>(highest_building_id) + 1);
    for (int32_t id = 1; id <= highest_building_id; id++) {
        const Building &b = g_buildings[id];
        auto &row = s.by_building[static_cast<size_t>(id)];
        row.fill(0);
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        if (b.house_class != 0)
            for (int32_t slot = 0; slot < INVENTORY_SLOT_COUNT; slot++)
                row[static_cast<size_t>(slot)] = b.inventory[slot];
        if (building_is_consumer(b.type)) {
            row[INVENTORY_SLOT_COUNT] = b.goods;
            row[INVENTORY_SLOT_COUNT + 1] = b.second_input_stock;
        }
    }
    return s;
}

struct Ledger {
    PerResource produced{}, eaten{}, used{}, bought{};
};

struct MonthRow {
    int32_t month, year;
    Ledger month_flow;
    Holdings held;
    PerResource balance;
};

class GoodsCityRun : public DemoTreeTest
{
  protected:
    void SetUp() override
    {
        DemoTreeTest::SetUp();
        demo_mission_settings(NORMAL);
        // With MERVASK_TEST_SHOTS naming a folder the run draws pictures of the chains at work: the demo
        // pictures are loaded first, so that the walkers choose theirs as they go.
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (folder && *folder)
            shots_folder = folder;
        if (!shots_folder.empty()) {
            ASSERT_TRUE(city_scene_load_sprites(std::filesystem::current_path().string()));
        }
    }
    void TearDown() override
    {
        if (!shots_folder.empty())
            sprite_manager_reset();
        figures_clear_all();
        building_clear_all();
        foods_list_count = 0;
        goods_list_count = 0;
        message_box_set_answer_hook(nullptr);
        DemoTreeTest::TearDown();
    }

    std::string layout_error;
    std::string shots_folder;

    // The city view at this moment on the demo pictures, centred on (x, y), written to the shots folder as
    // name.bmp. The buildings get their pictures for the frame only; the grids are put back afterwards.
    void view_picture(const char *name, int32_t x, int32_t y)
    {
        static std::vector<uint8_t> scratch(1600000);
        image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
        const std::vector<uint32_t> terrain(terrain_grid, terrain_grid + MAP_GRID_CELLS);
        const std::vector<int32_t> images(image_grid, image_grid + MAP_GRID_CELLS);
        const std::vector<int16_t> ids(building_grid, building_grid + MAP_GRID_CELLS);
        const std::vector<uint8_t> edges(edge_grid, edge_grid + MAP_GRID_CELLS);
        const std::vector<uint8_t> bits(bitfields_grid, bitfields_grid + MAP_GRID_CELLS);
        constexpr int32_t HOUSE_GROUP = 295; // a picture for every two levels
        for (int32_t id = 1; id <= highest_building_id; id++) {
            const Building &b = g_buildings[id];
            if (b.state != BUILDING_STATE_IN_USE || b.type == BUILD_WAREHOUSE_SPACE)
                continue;
            if (building_type_is_farm(b.type)) {
                farm_refresh_images(id);
                continue;
            }
            int32_t picture = 0;
            if (b.house_class)
                picture = sprite_group_first_image(HOUSE_GROUP + (b.type - BUILD_HOUSE1) / 2);
            else if (const BuildingProperties &p = building_properties_get(b.type); p.image_group)
                picture = sprite_group_first_image(p.image_group) + p.image_offset;
            if (picture)
                map_building_tiles_add(id, b.x, b.y, b.size, b.size, picture, TERRAIN_BUILDING);
        }
        for (int32_t k = 0; k < STORAGE_YARD_SPACES; k++) {
            const int32_t space = storage_yard_space(yard, k);
            image_grid[g_buildings[space].grid_offset] = storage_space_fill_image(g_buildings[space]);
        }
        city_view_write_bmp(shots_folder + "/" + name + ".bmp", x, y);
        std::copy(terrain.begin(), terrain.end(), terrain_grid);
        std::copy(images.begin(), images.end(), image_grid);
        std::copy(ids.begin(), ids.end(), building_grid);
        std::copy(edges.begin(), edges.end(), edge_grid);
        std::copy(bits.begin(), bits.end(), bitfields_grid);
    }

    // Pictures once both chains are busy: carts on the roads, goods in the yard and food in the granary.
    bool pictures_taken = false;
    void maybe_pictures()
    {
        if (shots_folder.empty() || pictures_taken)
            return;
        int32_t carts = 0;
        for (const Figure &f : figure_array)
            carts += f.state == FIGURE_STATE_ALIVE && (f.type == FIG_CART || f.type == FIG_WAREHOUSEMAN) &&
                     f.load_amount > 0;
        int32_t yard_goods = 0;
        for (int32_t r : GOODS)
            yard_goods += storage_yard_amount(yard, r);
        if (carts < 2 || yard_goods < 300 || g_buildings[granary].granary.stock[RESOURCE_WHEAT] < 400)
            return;
        pictures_taken = true;
        view_picture("goods_chains_yard", 66, 40);
        view_picture("goods_chains_granary", 66, 46);
    }

    int32_t place(int32_t type, int32_t x, int32_t y, uint32_t allowed = 0)
    {
        const int32_t id = goods_town_building(type, x, y, allowed);
        if (!id)
            layout_error += "no room for type " + std::to_string(type) + " at " + std::to_string(x) + "," +
                            std::to_string(y) + "\n";
        return id;
    }
    void road(int32_t x, int32_t y)
    {
        const int32_t o = map_grid_offset(x, y);
        if (terrain_grid[o] & (TERRAIN_BUILDING | TERRAIN_WATER | TERRAIN_TREES | TERRAIN_ROCK))
            layout_error += "no road at " + std::to_string(x) + "," + std::to_string(y) + "\n";
        else
            terrain_grid[o] |= TERRAIN_ROAD;
    }

    // Beside the demo map's road from the entry to the exit (row 34 from x 34 to 69, then up column 69):
    // two rows of plots with wells and gardens, a juggler's stage and a market, a temple and a juggler's
    // school up the exit road; a road south down column 69 past a storage yard, a potter, a clay pit, a
    // granary and two wheat farms on the meadow, with a few more plots beside it whose people the workshops
    // and farms find.
    void build_city()
    {
        for (int32_t y = 35; y <= 56; y++)
            road(69, y);
        for (int32_t x = 51; x <= 67; x++) {
            for (int32_t y : {33, 35}) {
                if (x % 2 == 1)
                    place(BUILD_HOUSE1, x, y);
                else if (x % 4 == 0)
                    place(BUILD_WELL, x, y);
            }
        }
        // Gardens behind both rows lift the houses' desirability.
        for (int32_t x = 51; x <= 65; x++)
            for (int32_t y : {32, 36})
                place(BUILD_SMALL_PARK, x, y);
        for (int32_t y = 49; y <= 55; y += 2) {
            place(BUILD_HOUSE1, 68, y);
            place(BUILD_WELL, 68, y + 1);
        }
        for (int32_t y = 42; y <= 46; y += 2)
            place(BUILD_HOUSE1, 70, y);
        place(BUILD_WELL, 70, 43);
        place(BUILD_TEMP_OSIRIS_SMALL, 66, 28);
        place(BUILD_JUGGLING_TRAIN, 67, 31);
        place(BUILD_JUGGLER, 58, 33);
        market = place(BUILD_MARKET, 48, 35);
        yard = goods_town_storage_yard(70, 36);
        if (!yard)
            layout_error += "no room for the storage yard\n";
        potter = place(BUILD_POTTERY_WORKSHOP, 70, 39);
        clay_pit = place(BUILD_CLAY_PIT, 67, 39);
        granary = place(BUILD_GRANARY, 65, 43);
        farms[0] = place(BUILD_WHEAT_FARM, 70, 50, TERRAIN_MEADOW);
        farms[1] = place(BUILD_WHEAT_FARM, 70, 53, TERRAIN_MEADOW);
        // Nobody works yet: the labour pass hands out the workers.
        for (int32_t id = 1; id <= highest_building_id; id++)
            g_buildings[id].employees = 0;
        map_routing_update_land_all();
        map_routing_update_noncitizen_all();
        map_routing_update_walls_all();
    }

    void start_city()
    {
        // Both random sources start alike for every run: the C-library stand-in here, the game generator
        // from the map file (its history from a fresh seed). The walkers' visit counters and the last route
        // search outlive a mission start; a run must not inherit them from the one before.
        plat_srand(11);
        random_seed();
        std::memset(service_visit_grid, 0, sizeof service_visit_grid);
        visit_decay_counter = 0;
        std::memset(route_distance_grid, 0, sizeof route_distance_grid);
        ASSERT_EQ(mission_start(MAP_NAME, 0), MISSION_STARTED);
        figure_creation_counter = 0;
        demo_balance_buildings(NORMAL, g_building_models);
        demo_balance_houses(NORMAL, g_house_models);
        demo_balance_figures(NORMAL, g_figure_type_properties);
        demo_balance_tax_sentiment(NORMAL, g_tax_sentiment_table);
        // The city's goods: what its farms, pit and potter make.
        foods_list_count = 1;
        foods_list[0] = RESOURCE_WHEAT;
        goods_list_count = 4;
        goods_list[0] = RESOURCE_WHEAT;
        goods_list[1] = RESOURCE_STRAW;
        goods_list[2] = RESOURCE_CLAY;
        goods_list[3] = RESOURCE_POTTERY;
        build_city();
        ASSERT_EQ(layout_error, "");
    }

    // One game tick as the frame runs it, with the consumption of the day schedule and the production and
    // purchases of the tick added to the ledger.
    void tick(Ledger &ledger)
    {
        const ConsumerStocks before = consumer_stocks();
        seen_new_figures();
        random_generate();
        game_tick_run();
        const ConsumerStocks after = consumer_stocks();
        for (size_t id = 1; id < before.by_building.size() && id < after.by_building.size(); id++) {
            const Building &b = g_buildings[id];
            for (int32_t k = 0; k < INVENTORY_SLOT_COUNT + 2; k++) {
                const int32_t lost = before.by_building[id][static_cast<size_t>(k)] -
                                     after.by_building[id][static_cast<size_t>(k)];
                if (lost <= 0)
                    continue;
                if (k < INVENTORY_SLOT_COUNT) {
                    const int32_t r = inventory_slot_resources[static_cast<size_t>(k)];
                    (resource_is_food(r) ? ledger.eaten : ledger.used)[r] += lost;
                } else {
                    ledger.used[input_code_to_resource(k == INVENTORY_SLOT_COUNT ? b.sub_type : b.input_2)] +=
                        lost;
                }
            }
        }
        count_new_figures(ledger);
        figure_action_all();
        count_new_figures(ledger);
    }

    // A figure's identity: its creation number (kept in 16 bits) + 1, 0 for a free record.
    static int32_t key_of(const Figure &f)
    {
        return f.state != FIGURE_STATE_FREE ? (f.creation_sequence & 0xffff) + 1 : 0;
    }
    // Figures new since the last look: producers' carts bring production, porters what a buyer bought.
    void seen_new_figures()
    {
        for (int32_t id = 1; id < MAX_FIGURES; id++)
            known_[id] = key_of(figure_array[id]);
    }
    void count_new_figures(Ledger &ledger)
    {
        for (int32_t id = 1; id < MAX_FIGURES; id++) {
            const Figure &f = figure_array[id];
            const int32_t key = key_of(f);
            if (key == 0 || key == known_[id])
                continue;
            known_[id] = key;
            if (f.type == FIG_CART && valid_resource(f.resource))
                ledger.produced[f.resource] += f.load_amount;
            else if (f.type == FIG_GRANARY_BOY)
                ledger.bought[market_entry_resource(f.cart_kind)] += f.load_amount;
        }
    }

    std::vector<MonthRow> run(int32_t months)
    {
        std::vector<MonthRow> rows;
        Ledger total, month;
        seen_new_figures();
        int32_t last_month = game_month;
        for (int32_t done = 0; done < months;) {
            tick(month);
            maybe_pictures();
            if (game_month == last_month)
                continue;
            last_month = game_month;
            done++;
            for (int32_t r = 0; r < RESOURCE_COUNT; r++) {
                total.produced[r] += month.produced[r];
                total.eaten[r] += month.eaten[r];
                total.used[r] += month.used[r];
                total.bought[r] += month.bought[r];
            }
            MonthRow row{done, game_year, month, holdings(), {}};
            const PerResource held = row.held.total();
            for (int32_t r = 1; r < RESOURCE_COUNT; r++)
                row.balance[r] = total.produced[r] - held[r] - total.eaten[r] - total.used[r];
            rows.push_back(row);
            month = Ledger{};
        }
        return rows;
    }

    static std::string table(const std::vector<MonthRow> &rows, int32_t first)
    {
        std::string out =
            "month | produced wheat straw clay pottery | granary wheat | yard straw clay pottery | "
            "bought wheat pottery | eaten wheat | used clay pottery | carried | markets wheat "
            "pottery | houses wheat pottery | balance\n";
        for (size_t i = static_cast<size_t>(first); i < rows.size(); i++) {
            const MonthRow &m = rows[i];
            const Ledger &f = m.month_flow;
            const Holdings &h = m.held;
            int64_t carried = 0, balance = 0;
            for (int32_t r : GOODS) {
                carried += h.carried[r];
                balance += m.balance[r] < 0 ? -m.balance[r] : m.balance[r];
            }
            char line[400];
            std::snprintf(
                line, sizeof line,
                "%5d | %14lld %5lld %4lld %7lld | %13lld | %10lld %4lld %7lld | %12lld %7lld | %11lld | "
                "%9lld %7lld | %7lld | %13lld %7lld | %12lld %7lld | %7lld\n",
                m.month - first, static_cast<long long>(f.produced[RESOURCE_WHEAT]),
                static_cast<long long>(f.produced[RESOURCE_STRAW]),
                static_cast<long long>(f.produced[RESOURCE_CLAY]),
                static_cast<long long>(f.produced[RESOURCE_POTTERY]),
                static_cast<long long>(h.granaries[RESOURCE_WHEAT]),
                static_cast<long long>(h.yards[RESOURCE_STRAW]),
                static_cast<long long>(h.yards[RESOURCE_CLAY]),
                static_cast<long long>(h.yards[RESOURCE_POTTERY]),
                static_cast<long long>(f.bought[RESOURCE_WHEAT]),
                static_cast<long long>(f.bought[RESOURCE_POTTERY]),
                static_cast<long long>(f.eaten[RESOURCE_WHEAT]),
                static_cast<long long>(f.used[RESOURCE_CLAY]),
                static_cast<long long>(f.used[RESOURCE_POTTERY]), static_cast<long long>(carried),
                static_cast<long long>(h.markets[RESOURCE_WHEAT]),
                static_cast<long long>(h.markets[RESOURCE_POTTERY]),
                static_cast<long long>(h.houses[RESOURCE_WHEAT]),
                static_cast<long long>(h.houses[RESOURCE_POTTERY]), static_cast<long long>(balance));
            out += line;
        }
        return out;
    }

    int32_t market = 0, yard = 0, potter = 0, clay_pit = 0, granary = 0;
    int32_t farms[2] = {};

  private:
    std::array<int32_t, MAX_FIGURES> known_{};
};

TEST_F(GoodsCityRun, TheFarmAndClayChainsFeedTheHousesAndEveryUnitIsAccountedFor)
{
    start_city();
    const std::vector<MonthRow> rows = run(WARM_UP_MONTHS + TABLE_MONTHS);
    const std::string text = table(rows, WARM_UP_MONTHS);
    std::printf("%s", text.c_str());
    if (!shots_folder.empty())
        std::ofstream(shots_folder + "/goods_city_run.txt") << text;
    start_city();
    EXPECT_EQ(table(run(WARM_UP_MONTHS + TABLE_MONTHS), WARM_UP_MONTHS), text)
        << "seeded runs give the same year";

    for (const MonthRow &m : rows)
        for (int32_t r = 1; r < RESOURCE_COUNT; r++)
            EXPECT_EQ(m.balance[r], 0) << "month " << m.month << " resource " << r;
    Ledger year;
    for (size_t i = WARM_UP_MONTHS; i < rows.size(); i++)
        for (int32_t r = 0; r < RESOURCE_COUNT; r++) {
            year.produced[r] += rows[i].month_flow.produced[r];
            year.eaten[r] += rows[i].month_flow.eaten[r];
            year.used[r] += rows[i].month_flow.used[r];
            year.bought[r] += rows[i].month_flow.bought[r];
        }
    EXPECT_GT(year.produced[RESOURCE_WHEAT], 0) << "the farms harvest";
    EXPECT_GT(year.bought[RESOURCE_WHEAT], 0) << "the market buys wheat at the granary";
    EXPECT_GT(year.eaten[RESOURCE_WHEAT], 0) << "the houses eat it";
    EXPECT_GT(year.produced[RESOURCE_POTTERY], 0) << "the potter works the pit's clay";
    EXPECT_GT(year.used[RESOURCE_CLAY], 0);
    EXPECT_GT(year.bought[RESOURCE_POTTERY], 0) << "the market buys pottery at the yard";
    EXPECT_GT(rows.back().held.houses[RESOURCE_POTTERY], 0) << "the market girl hands it to the houses";
}

} // namespace
