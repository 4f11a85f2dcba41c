// Natives walk from their hut to a free tile by the chief's hut and back, and only that; a native whose hut
// no longer names it, or on a flooded field, is gone; a bedouin whose formation became a herd is gone. The
// chief's trade donkeys buy what the city exports at its storage yards and carry it home.
#include "figure/figure_handlers.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure_types.h"
#include "records/resource_types.h"
#include "records/storage_record.h"
#include "records/trade_city.h"
#include "scenario/trade_permissions.h"
#include "sim/model_files.h"
#include "sim/storage_yard.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"
#include "tests/support/goods_town.h"

#include <set>

namespace
{

class Natives : public FigureStateTest
{
  protected:
    void SetUp() override
    {
        FigureStateTest::SetUp();
        map_fixture_new(MAP_CLASS_56);
        map_routing_update_land_all();
        saved_speed = g_figure_type_properties[FIG_BARBARIAN].speed_class;
        g_figure_type_properties[FIG_BARBARIAN].speed_class = 12;
    }
    void TearDown() override
    {
        g_figure_type_properties[FIG_BARBARIAN].speed_class = saved_speed;
        current_figure_id = MAX_FIGURES;
        FigureStateTest::TearDown();
        map_fixture_new(MAP_CLASS_56);
    }
    static Building &building(int32_t id, int32_t type, int32_t x, int32_t y, int32_t size)
    {
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        b.x = static_cast<int16_t>(x);
        b.y = static_cast<int16_t>(y);
        b.size = static_cast<uint8_t>(size);
        return b;
    }
    static void tick(int32_t id, void (*handler)())
    {
        current_figure_id = id;
        handler();
        current_figure_id = MAX_FIGURES;
    }
    int32_t saved_speed = 0;
};

TEST_F(Natives, ANativeWalksToTheChiefsHutAndBackOnly)
{
    Building &hut = building(3, BUILD_NATIVE_HUT, 20, 20, 1);
    building(4, BUILD_NATIVE_CHEIF, 30, 20, 2);
    hut.prev_part = 4; // linked to the chief
    const int32_t id = figure_create(1, FIG_BARBARIAN, 21, 20, 0);
    hut.agent = static_cast<int16_t>(id);
    figure_array[id].home_building = 3;
    figure_array[id].action_state = 10;
    const int32_t wait = (id & 3) + 10;
    for (int32_t t = 0; t < wait; t++)
        tick(id, figure_barbarian_action);
    EXPECT_EQ(figure_array[id].action_state, 10);
    tick(id, figure_barbarian_action);
    ASSERT_EQ(figure_array[id].action_state, 8);
    EXPECT_LE(std::abs(figure_array[id].destination_x - 30), 2) << "a tile beside the chief's hut";
    std::set<int32_t> actions;
    for (int32_t t = 0; t < 2000 && figure_array[id].state == FIGURE_STATE_ALIVE; t++) {
        actions.insert(figure_array[id].action_state);
        tick(id, figure_barbarian_action);
    }
    EXPECT_EQ(actions, (std::set<int32_t>{8, 9})) << "to the chief and home, never marching";
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_DEAD) << "gone back into its hut";
    EXPECT_EQ(figure_array[id].tile_x, 21);
}

TEST_F(Natives, NativesAndBedouinsWithoutTheirPlaceAreGone)
{
    Building &hut = building(3, BUILD_NATIVE_HUT, 20, 20, 1);
    const int32_t orphan = figure_create(1, FIG_BARBARIAN, 21, 20, 0);
    figure_array[orphan].home_building = 3;
    hut.agent = 0;
    tick(orphan, figure_barbarian_action);
    EXPECT_EQ(figure_array[orphan].state, FIGURE_STATE_DEAD) << "its hut sent another";

    const int32_t flooded = figure_create(1, FIG_BARBARIAN, 22, 20, 0);
    figure_array[flooded].home_building = 3;
    hut.agent = static_cast<int16_t>(flooded);
    terrain_grid[map_grid_offset(22, 20)] |= TERRAIN_WATER | TERRAIN_FLOODPLAIN;
    tick(flooded, figure_barbarian_action);
    EXPECT_EQ(figure_array[flooded].state, FIGURE_STATE_DEAD) << "on a flooded field";

    formation_array[15].in_use = 1;
    const int32_t bedouin = figure_create(0, FIG_BEDOUIN, 30, 30, 0);
    figure_array[bedouin].formation = 15;
    const int32_t enemies_before = city_current().enemy_soldiers;
    tick(bedouin, figure_bedouin_action);
    EXPECT_EQ(figure_array[bedouin].state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(city_current().enemy_soldiers, enemies_before + 1) << "fights (and counts) as an enemy soldier";
    formation_array[15].herd_kind = 2;
    tick(bedouin, figure_bedouin_action);
    EXPECT_EQ(figure_array[bedouin].state, FIGURE_STATE_DEAD);
}

class TradeDonkeys : public Natives
{
  protected:
    void SetUp() override
    {
        Natives::SetUp();
        trade_prices_reset();
        saved_donkey_speed = g_figure_type_properties[FIG_BARB_DONKEY].speed_class;
        g_figure_type_properties[FIG_BARB_DONKEY].speed_class = 12;
        CityRecord &c = city_current();
        c.trade_state[RESOURCE_LINEN] = TRADE_STATE_EXPORT;
        c.trade_level[RESOURCE_LINEN] = 0;
        yard = goods_town_storage_yard(40, 20);
        Building &b = g_buildings[yard];
        b.employees = 6;
        b.storage_flag = 1;
        b.rome = 5;
        b.access_x = 40;
        b.access_y = 19;
        Building &space = g_buildings[storage_yard_space(yard, 0)];
        space.sub_type = RESOURCE_LINEN;
        space.goods = 800;
        c.goods_stock[RESOURCE_LINEN] = 800;
        building(4, BUILD_NATIVE_CHEIF, 20, 20, 2);
        donkey = figure_create(1, FIG_BARB_DONKEY, 22, 20, 0);
        Figure &f = figure_array[donkey];
        f.home_building = 4;
        f.action_state = 10;
        f.source_x = 22;
        f.source_y = 20;
    }
    void TearDown() override
    {
        g_figure_type_properties[FIG_BARB_DONKEY].speed_class = saved_donkey_speed;
        Natives::TearDown();
    }
    int32_t yard = 0;
    int32_t donkey = 0;
    int32_t saved_donkey_speed = 0;
};

TEST_F(TradeDonkeys, ADonkeyBuysThreeLoadsAtTheYardAndCarriesTheLastHome)
{
    const int32_t treasury = city_current().treasury;
    std::set<int32_t> actions;
    bool load_shown_on_the_way_home = false;
    for (int32_t t = 0; t < 5000 && figure_array[donkey].state == FIGURE_STATE_ALIVE; t++) {
        tick(donkey, figure_barb_donkey_action);
        const Figure &f = figure_array[donkey];
        actions.insert(f.action_state);
        if (f.action_state == 9 && f.cart_image_id != 0)
            load_shown_on_the_way_home = true;
    }
    const Figure &f = figure_array[donkey];
    EXPECT_EQ(f.state, FIGURE_STATE_DEAD) << "home again";
    EXPECT_EQ(actions, (std::set<int32_t>{8, 9, 10, 11}));
    EXPECT_EQ(f.trade_state, 9) << "three loads, each counting three towards the trader's limit";
    EXPECT_EQ(f.resource, RESOURCE_LINEN);
    EXPECT_TRUE(load_shown_on_the_way_home);
    EXPECT_EQ(storage_yard_amount(yard, RESOURCE_LINEN), 500);
    EXPECT_EQ(city_current().treasury, treasury + 3 * trade_prices[RESOURCE_LINEN].sell);
}

TEST_F(TradeDonkeys, ADonkeyWithNothingToBuyOrWhoseYardIsGoneDisappears)
{
    struct Case {
        const char *what;
        bool export_linen;
        bool demolish_on_the_way;
    };
    for (const Case c : {Case{"nothing exported", false, false}, Case{"yard demolished", true, true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (!c.export_linen)
            city_current().trade_state[RESOURCE_LINEN] = TRADE_STATE_NONE;
        for (int32_t t = 0; t < 11; t++)
            tick(donkey, figure_barb_donkey_action);
        if (!c.export_linen) {
            EXPECT_EQ(figure_array[donkey].state, FIGURE_STATE_DEAD) << "no yard trades with it";
            continue;
        }
        ASSERT_EQ(figure_array[donkey].action_state, 8);
        ASSERT_EQ(figure_array[donkey].destination_building, yard);
        tick(donkey, figure_barb_donkey_action);
        g_buildings[yard].state = BUILDING_STATE_REMOVE;
        tick(donkey, figure_barb_donkey_action);
        EXPECT_EQ(figure_array[donkey].state, FIGURE_STATE_DEAD);
    }
    EXPECT_EQ(storage_yard_amount(yard, RESOURCE_LINEN), 800) << "nothing was sold";
}

} // namespace
