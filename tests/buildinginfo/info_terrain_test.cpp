// The terrain pages drawn on the demo pictures and texts: which page a ground shows with and without
// walkers on it, the help topic it opens, and the canal's words with and without water.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "figure/figure_store.h"
#include "gfx/font.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

class TerrainPageDrawn : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        walker_city_reset(MAP_CLASS_56);
        building_info = {};
        building_info.kind = INFO_KIND_TERRAIN;
        building_info.x = 8;
        building_info.y = 32;
        building_info.width_tiles = BUILDING_INFO_WIDTH_TILES;
        building_info.height_tiles = 22;
    }
    void TearDown() override
    {
        building_info = {};
        walker_city_reset(MAP_CLASS_56);
        WidgetDemoTest::TearDown();
    }
    std::vector<uint16_t> drawn()
    {
        std::vector<uint16_t> out(buffer_->pixels(), buffer_->pixels() + width_ * height_);
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        return out;
    }
};

// A plaza with nobody on it has a page of its own; with a walker on it, it shows the ground's page with the
// walker, whose help topic follows its type: types below 67 open topic 42, the others 330.
TEST_F(TerrainPageDrawn, TheHelpTopicFollowsThePageAndTheSelectedWalker)
{
    constexpr int32_t PLAZA = 13, MEADOW = 3, PARK = 12;
    struct Case {
        const char *name;
        int32_t subtype;
        int32_t walker_type; // 0: nobody on the tile
        int32_t help;
    };
    const Case cases[] = {
        {"an empty plaza: its own page", PLAZA, 0, 79},
        {"a plaza with a walker: the ground's page", PLAZA, 68, 330},
        {"a walker of type 66", MEADOW, 66, 42},
        {"a walker of type 67", MEADOW, 67, 330},
        {"an empty meadow: the general topic", MEADOW, 0, 0},
        {"a park", PARK, 0, 79},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        building_info.terrain_subtype = c.subtype;
        building_info.figure_count = 0;
        building_info.selected_figure = 0;
        int32_t id = 0;
        if (c.walker_type) {
            id = figure_create(CITY_PLAYER, c.walker_type, 20, 20, 0);
            ASSERT_GT(id, 0);
            building_info.figure_ids[0] = id;
            building_info.figure_count = 1;
        }
        terrain_page_draw();
        EXPECT_EQ(building_info.help_message, c.help);
        if (id)
            figure_delete(id);
    }
}

// The canal page says whether the canal holds water: (141, 1) while it does, (141, 2) while it is dry,
// below the title (141, 0).
TEST_F(TerrainPageDrawn, TheCanalPageSaysWhetherItHoldsWater)
{
    const BuildingInfoContext &c = building_info;
    building_info.terrain_subtype = 7;
    std::vector<uint16_t> pages[2];
    for (int32_t water = 0; water <= 1; water++) {
        SCOPED_TRACE(water);
        building_info.canal_water = water;
        terrain_page_draw();
        EXPECT_EQ(building_info.help_message, 59);
        pages[water] = drawn();
        info_panel();
        info_title(141, 0, 10);
        info_text_wrapped(141, water ? 1 : 2, c.x + 32, c.y + 16 * (c.height_tiles - 8),
                          16 * (c.width_tiles - 4), FONT_GROUP_SMALL);
        EXPECT_EQ(pages[water], drawn());
    }
    EXPECT_NE(pages[0], pages[1]);
}

} // namespace
