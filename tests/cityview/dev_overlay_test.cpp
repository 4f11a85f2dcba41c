// The developer overlays on the demo fonts: the frame timer's measurement, the rows each overlay shows,
// and that nothing is drawn while the developer display is off or off its page.
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "cityview/dev_overlay.h"
#include "figure/figure_action.h"
#include "map/route_search.h"
#include "map/routing_cleanup.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/mouse.h"
#include "sim/city_records.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Checks the developer overlays from the outside: each test sets the global records an overlay
// reads, then compares either the text rows it builds or the pixels it changes in the fixture's
// back buffer. The frame timer is driven by writing the global clock by hand, so no real time
// passes. All of this state is global, so the fixture puts it into a known state before a test and
// clears it afterwards. Map tests use one cell, TILE.
constexpr int32_t TILE = 100 * MAP_GRID_SIZE + 100;

// Starts each test with the developer display on, the city screen current and the road network
// page chosen, so a test has only to switch off the condition it is about. Only the TILE cell of
// the grids is cleared, so a test that writes another cell must restore it itself.
class DevOverlayTest : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        std::memset(g_city_records, 0, sizeof g_city_records);
        current_city_index = CITY_PLAYER;
        std::memset(g_buildings, 0, sizeof g_buildings);
        building_grid[TILE] = 0;
        road_network_grid[TILE] = 0;
        // Offset 0 stands for no tile under the cursor: overlay 3 then answers "no tile".
        map_view_record.cursor_grid_offset = 0;
        map_view_record.map_first_tile = 0;
        settings_record.dev_overlay_page = DEV_OVERLAY_PAGE_ROAD_NETWORK;
        current_screen_id = SCREEN_ID_CITY;
        dev_display_flag = 1;
        mouse_state = MouseState{};
    }

    void TearDown() override
    {
        building_grid[TILE] = 0;
        road_network_grid[TILE] = 0;
        road_network_pass_grid[TILE] = 0;
        std::memset(g_buildings, 0, sizeof g_buildings);
        map_view_record.cursor_grid_offset = 0;
        dev_display_flag = 0;
        current_screen_id = 0;
        dev_frame_timer_reset();
        WidgetDemoTest::TearDown();
    }

    // Collects an overlay's rows as strings, so that a whole overlay can be compared at once. The
    // returned count picks how many of the 12 buffers are converted, each read up to its
    // terminating zero.
    static std::vector<std::string> rows(int32_t overlay)
    {
        char out[12][64];
        const int32_t n = dev_overlay_rows(overlay, out, 12);
        return std::vector<std::string>(out, out + n);
    }
};

TEST_F(DevOverlayTest, TheFrameTimerMeasuresWholeWindowsAndRestartsWhenTheClockGoesBack)
{
    dev_frame_timer_reset();
    EXPECT_EQ(dev_frame_timer.frames, 0);
    EXPECT_EQ(dev_frame_timer.window_start_ms, 0);
    EXPECT_EQ(dev_frame_timer.window_seconds, 1);
    EXPECT_EQ(dev_frame_timer.frames_per_second, 0);

    frame_time_ms = 5000; // the first frame opens the window
    frame_timer_update();
    // Frames come every 25 ms, from 5025 to 6000. The 40th lands exactly on the end of the
    // one-second window, which closes it and starts the next at 6000.
    for (int32_t i = 1; i <= 40; i++) {
        frame_time_ms = 5000 + 25 * i;
        frame_timer_update();
    }
    EXPECT_EQ(dev_frame_timer.frames_per_second, 40) << "40 frames in the second from 5000 to 6000 ms";
    EXPECT_EQ(dev_frame_timer.window_start_ms, 6000);

    dev_frame_timer.window_seconds = 2;
    // The window closes at 8000 with 20 frames, 20 / 2 = 10. The last ten frames, up to 9000, fill
    // only half of the next window, so the rate stays at 10.
    for (int32_t i = 1; i <= 30; i++) {
        frame_time_ms = 6000 + 100 * i;
        frame_timer_update();
    }
    EXPECT_EQ(dev_frame_timer.frames_per_second, 10) << "20 frames over a two-second window";

    frame_time_ms = 100;
    frame_timer_update();
    EXPECT_EQ(dev_frame_timer.window_start_ms, 100) << "a clock that went back opens a new window";
    EXPECT_EQ(dev_frame_timer.frames, 0);
    // The clock is a global that TearDown leaves alone.
    frame_time_ms = 0;
}

TEST_F(DevOverlayTest, EachOverlayShowsItsValues)
{
    route_search_count = 12;
    route_search_count_noncitizen = 3;
    removed_manmade_tiles = 4;
    figures_processed_this_tick = 9;
    dev_frame_timer.frames_per_second = 30;
    EXPECT_EQ(rows(1), (std::vector<std::string>{"12 = routings", "3 = barb"}));
    const std::vector<std::string> counters = rows(2);
    ASSERT_EQ(counters.size(), 3u);
    EXPECT_EQ(counters[0], "9 figures this tick");
    EXPECT_EQ(counters[2], "30 frames a second");

    EXPECT_EQ(rows(3), (std::vector<std::string>{"no tile", "4 Auto removed man mades tiles"}));
    // The grid cell holds the building's id, so 7 at TILE leads the overlay to this record.
    Building &b = g_buildings[7];
    b.state = BUILDING_STATE_IN_USE;
    b.type = 100;
    b.display_value = 5;
    building_grid[TILE] = 7;
    map_view_record.cursor_grid_offset = TILE;
    const std::vector<std::string> tile = rows(3);
    ASSERT_EQ(tile.size(), 6u);
    char first_row[40];
    // The offset depends on MAP_GRID_SIZE, so the expected row is formatted from TILE.
    std::snprintf(first_row, sizeof first_row, "tile 100, 100 (%d)", TILE);
    EXPECT_EQ(tile[0], first_row);
    EXPECT_EQ(tile[2], "building 7 type 100 state 1");
    EXPECT_EQ(tile[3], "changed 0 value 5 spawn 0");

    EXPECT_EQ(rows(4), (std::vector<std::string>{"no road network"}));
    CityRecord &city = city_current();
    // Each entry is a network id and its tile count; rows follow the order of the entries, and the
    // ones left at zero give no row.
    city.road_network_top[0] = {2, 40};
    city.road_network_top[1] = {1, 6};
    EXPECT_EQ(rows(4), (std::vector<std::string>{"network 2: 40 tiles", "network 1: 6 tiles"}));
    EXPECT_TRUE(rows(0).empty());
    EXPECT_TRUE(rows(5).empty());
    // These counters are not reset by TearDown, unlike the frame timer.
    route_search_count = 0;
    route_search_count_noncitizen = 0;
    removed_manmade_tiles = 0;
    figures_processed_this_tick = 0;
}

TEST_F(DevOverlayTest, NothingIsDrawnWhileTheDeveloperDisplayIsOff)
{
    dev_display_flag = 0;
    for (int32_t overlay = 1; overlay <= DEV_OVERLAY_COUNT; overlay++)
        dev_overlay_draw(overlay);
    EXPECT_EQ(buffer_->changed_count(), 0);
    // The same buffer must change once the display is on, which shows that the zero count above
    // came from the flag.
    dev_display_flag = 1;
    dev_overlay_draw(1);
    EXPECT_GT(buffer_->changed_count(), 0);
    EXPECT_FALSE(buffer_->changed_outside(0, 30, 200, 70)) << "the first overlay keeps to its block";
}

TEST_F(DevOverlayTest, TheNetworkLabelNeedsItsPageAndARoadUnderTheCursor)
{
    struct Case {
        const char *name;
        int32_t flag, page, screen, network;
        bool drawn;
    };
    // Each case after the first changes exactly one condition of the drawn one, so a failure names
    // the check that broke.
    const Case cases[] = {
        {"a road network on its page", 1, DEV_OVERLAY_PAGE_ROAD_NETWORK, SCREEN_ID_CITY, 3, true},
        {"developer display off", 0, DEV_OVERLAY_PAGE_ROAD_NETWORK, SCREEN_ID_CITY, 3, false},
        {"another page", 1, 2, SCREEN_ID_CITY, 3, false},
        {"another screen", 1, DEV_OVERLAY_PAGE_ROAD_NETWORK, 7, 3, false},
        {"no road under the cursor", 1, DEV_OVERLAY_PAGE_ROAD_NETWORK, SCREEN_ID_CITY, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Run by hand for each case, because the first case draws and the later ones expect a
        // change count of 0. The framework also calls both around the test, so SetUp and TearDown
        // must each bear running twice in a row.
        SetUp();
        dev_display_flag = c.flag;
        settings_record.dev_overlay_page = c.page;
        current_screen_id = c.screen;
        road_network_grid[TILE] = static_cast<uint8_t>(c.network);
        road_network_pass_grid[TILE] = 2;
        map_view_record.cursor_grid_offset = TILE;
        mouse_state.x = 300;
        mouse_state.y = 200;
        dev_overlay_network_label_draw();
        EXPECT_EQ(buffer_->changed_count() > 0, c.drawn);
        // The block starts 16 right of and 8 below the mouse: 300 + 16 and 200 + 8.
        EXPECT_FALSE(buffer_->changed_outside(316, 208, 640, 240)) << "the label stands beside the mouse";
        TearDown();
    }
}

} // namespace
