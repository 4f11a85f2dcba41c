// Natives walk from their hut to a free tile by the chief's hut and back, and only that; a native whose hut
// no longer names it, or on a flooded field, is gone; a bedouin whose formation became a herd is gone.
#include "figure/figure_handlers.h"
#include "map/map_routing.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "records/figure_types.h"
#include "sim/model_files.h"
#include "tests/figure/figure_state_fixture.h"
#include "tests/map/map_fixture.h"
#include "tests/support/pending_recorder.h"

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
    hut.sub_type = 4;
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
    PendingRecorder recorder;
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

} // namespace
