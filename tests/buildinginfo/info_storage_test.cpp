// The bazaar's, the granary's and the house's page drawn on the demo pictures: what they show of a city's
// foods stays inside the window, however many kinds the city holds.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/city_record.h"
#include "scenario/goods_lists.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/walker_city.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class FoodRowsDrawn : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        walker_city_reset(MAP_CLASS_56);
        city_current().population = 400;
    }
    void TearDown() override
    {
        building_info = {};
        foods_list_count = 0;
        WidgetDemoTest::TearDown();
    }

    // The window at the screen's left on the building, `height` tiles high.
    void open_on(int32_t id, int32_t height)
    {
        building_info = {};
        building_info.kind = INFO_KIND_BUILDING;
        building_info.building_id = id;
        building_info.x = 8;
        building_info.y = 32;
        building_info.width_tiles = BUILDING_INFO_WIDTH_TILES;
        building_info.height_tiles = height;
        building_info.road_access = 1;
    }

    // Pixels changed outside the window's rectangle.
    int32_t outside_window() const
    {
        const BuildingInfoContext &c = building_info;
        int32_t n = 0;
        for (int32_t y = 0; y < height_; y++)
            for (int32_t x = 0; x < width_; x++) {
                const bool inside =
                    x >= c.x && x < c.x + 16 * c.width_tiles && y >= c.y && y < c.y + 16 * c.height_tiles;
                n += !inside && buffer_->changed(x, y);
            }
        return n;
    }
};

// A city of seven foods, each held by the building shown: more than the rows of 110 pixels and the
// granary's two columns of two have room for (the fifth food stood beyond the window's right edge, over
// the side panel's minimap, and the granary drew its fifth to seventh foods over its third and fourth).
TEST_F(FoodRowsDrawn, SevenFoodsStayInsideTheWindow)
{
    foods_list_count = 7;
    for (int32_t i = 0; i < 7; i++)
        foods_list[i] = i + 1;
    struct Page {
        const char *name;
        int32_t type;
        int32_t height;
        std::function<void(Building &)> stock;
        std::function<void()> draw;
    };
    const Page pages[] = {
        {"bazaar", BUILD_MARKET, 16,
         [](Building &b) {
             for (int32_t slot = 0; slot < 7; slot++)
                 b.market.stock[slot] = 100;
         },
         market_page_draw},
        {"granary", BUILD_GRANARY, 18,
         [](Building &b) {
             for (int32_t r = 1; r <= 7; r++)
                 b.granary.stock[r] = 400;
         },
         granary_page_draw},
        {"house", BUILD_HOUSE1 + 4, 22,
         [](Building &b) {
             b.house_occupants = 7;
             for (int32_t slot = 0; slot < 7; slot++)
                 b.inventory[slot] = 100;
         },
         house_page_draw},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.name);
        const int32_t id = building_create(CITY_PLAYER, page.type, 20, 20, 1, 0);
        ASSERT_GT(id, 0);
        Building &b = g_buildings[id];
        b.state = BUILDING_STATE_IN_USE;
        b.workers = 5;
        page.stock(b);
        open_on(id, page.height);
        auto drawn = [&](int32_t foods) {
            foods_list_count = foods;
            std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
            page.draw();
            return std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_);
        };
        const std::vector<uint16_t> four = drawn(4);
        const std::vector<uint16_t> seven = drawn(7);
        buffer_->write_shot(std::string("food_row_") + page.name);
        EXPECT_EQ(outside_window(), 0);
        EXPECT_TRUE(seven == four) << "the page shows the first four foods of seven as it shows four alone";
    }
}

} // namespace
