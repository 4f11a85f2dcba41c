// The build menu's list drawn on the demo pictures and fonts: which rows show a price.
#include "gfx/menu_bar.h"
#include "map/build_menu.h"
#include "map/construction_state.h"
#include "screens/city_chrome.h"
#include "screens/side_panel.h"
#include "sim/building_model.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

class BuildMenuList : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        std::memcpy(saved_models_, g_building_models, sizeof saved_models_);
        editor_mode = 0;
        side_panel_set_position();
        side_panel_collapsed = 0;
        build_menu_enable_all();
        build_menu_list_width_compute();
    }
    void TearDown() override
    {
        std::memcpy(g_building_models, saved_models_, sizeof saved_models_);
        build_menu_category = 0;
        WidgetDemoTest::TearDown();
    }
    // The list of the category with every type priced at the cost; the pixels of the price column.
    std::vector<uint16_t> price_column(int32_t category, int32_t cost)
    {
        for (BuildingModel &m : g_building_models)
            m.cost = cost;
        build_menu_category = category;
        build_menu_layout[0] = 0;
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        build_menu_draw();
        std::vector<uint16_t> out;
        for (int32_t y = 110; y < 110 + 24 * BUILD_MENU_ITEMS && y < height_; y++)
            for (int32_t x = side_panel_x - 82; x < side_panel_x - 8; x++)
                out.push_back(buffer_->at(x, y));
        return out;
    }

  private:
    BuildingModel saved_models_[BUILDING_MODEL_ROWS];
};

// A row that opens a list of its own (the farms of the food list, the temples, the forts) is no building
// and has no price: it showed its group's empty model row as "0Db". The buildings beside it show theirs,
// also when it is 0.
TEST_F(BuildMenuList, ARowThatOpensAListShowsNoPrice)
{
    for (int32_t category : {4, 5, 6, 9, 10, 11}) {
        const std::vector<uint16_t> free = price_column(category, 0);
        const std::vector<uint16_t> dear = price_column(category, 7777);
        const int32_t columns = side_panel_x - 8 - (side_panel_x - 82);
        int32_t row = 0;
        for (int32_t index = build_menu_next_enabled(category, -1); index >= 0 && row < 14;
             index = build_menu_next_enabled(category, index), row++) {
            const int32_t type = build_menu_items[category][index];
            SCOPED_TRACE("category " + std::to_string(category) + ", type " + std::to_string(type));
            int32_t priced = 0, drawn = 0;
            for (int32_t y = 24 * row; y < 24 * row + 20; y++)
                for (int32_t x = 0; x < columns; x++) {
                    const size_t i = static_cast<size_t>(y) * columns + x;
                    priced += free[i] != dear[i];
                    drawn += free[i] != TEST_BACKGROUND;
                }
            if (build_menu_sub_category(type) != 0)
                EXPECT_EQ(priced, 0) << "a group's price";
            else
                EXPECT_GT(priced, 0) << "a building's price";
            EXPECT_GT(drawn, 0) << "the row's strip";
            if (build_menu_next_enabled(category, index) <= index)
                break;
        }
        EXPECT_GT(row, 1);
    }
}

} // namespace
