// The house page drawn on the demo pictures and texts: the sentence that names the neighbour spoiling the
// house.
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_draw.h"
#include "buildinginfo/info_pages.h"
#include "gfx/font.h"
#include "gfx/text_lookup.h"
#include "records/building.h"
#include "records/building_types.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/walker_city.h"

#include <cctype>
#include <gtest/gtest.h>
#include <vector>

namespace
{

class HousePageDrawn : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        walker_city_reset(MAP_CLASS_56);
    }
    void TearDown() override
    {
        building_info = {};
        WidgetDemoTest::TearDown();
    }
};

// The inked columns of rows y0..y1 (relative to the window's top) that differ from `under`.
std::vector<bool> inked_columns(const TestBackBuffer &buffer, const std::vector<uint16_t> &under,
                                int32_t width, int32_t y0, int32_t y1)
{
    std::vector<bool> inked(static_cast<size_t>(width), false);
    for (int32_t y = building_info.y + y0; y < building_info.y + y1; y++)
        for (int32_t x = 0; x < width; x++)
            if (buffer.at(x, y) != under[static_cast<size_t>(y * width + x)])
                inked[static_cast<size_t>(x)] = true;
    return inked;
}

// The neighbour's name stood a blank away from the bracket before it ("spoilt by a neighbour ( Vacant
// plot)"): the text's advance counts a blank after it.
TEST_F(HousePageDrawn, TheNeighboursNameFollowsItsOpeningBracket)
{
    const int32_t house = building_create(CITY_PLAYER, BUILD_HOUSE1 + 1, 20, 20, 1, 0);
    const int32_t plot = building_create(CITY_PLAYER, BUILD_HOUSE1, 21, 20, 1, 0);
    ASSERT_GT(house, 0);
    ASSERT_GT(plot, 0);
    g_buildings[house].state = g_buildings[plot].state = BUILDING_STATE_IN_USE;
    g_buildings[house].house_occupants = 7;
    g_buildings[house].evolve_reason = 62;
    building_info = {};
    building_info.kind = INFO_KIND_BUILDING;
    building_info.building_id = house;
    building_info.worst_neighbour = plot;
    building_info.x = 8;
    building_info.y = 32;
    building_info.width_tiles = BUILDING_INFO_WIDTH_TILES;
    building_info.height_tiles = 22;
    info_panel();
    const std::vector<uint16_t> panel(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    // The sentence up to its bracket alone, then the page.
    info_text(127, 102, building_info.x + 32, building_info.y + 36, FONT_GROUP_SMALL);
    const std::vector<bool> lead = inked_columns(*buffer_, panel, width_, 36, 50);
    std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
    info_panel();
    house_page_draw();
    buffer_->write_shot("house_page_worst_neighbour");
    const std::vector<bool> line = inked_columns(*buffer_, panel, width_, 36, 50);
    int32_t bracket = -1;
    for (int32_t x = 0; x < width_; x++)
        if (lead[static_cast<size_t>(x)])
            bracket = x;
    ASSERT_GT(bracket, 0) << "the sentence is drawn";
    int32_t name = -1;
    for (int32_t x = bracket + 1; x < width_ && name < 0; x++)
        if (line[static_cast<size_t>(x)])
            name = x;
    ASSERT_GT(name, 0) << "the name follows";
    EXPECT_LT(name - bracket - 1, font_metrics(font_id(FONT_GROUP_SMALL)).space_width)
        << "no blank between the bracket and the name";
}

// The page's title is the level's name alone (text 29, level), which the demo wrote in lower case for the
// goals that follow a number ("sturdy hut").
TEST_F(HousePageDrawn, TheTitleNamesTheLevelWithACapital)
{
    for (int32_t level = 0; level < 20; level++) {
        const char *title = text_get(29, level);
        SCOPED_TRACE(title);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(title[0])));
    }
}

} // namespace
