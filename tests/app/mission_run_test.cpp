// The whole program headless on the demo data: from the main menu each demo map is chosen in the new-game
// list and started as a custom map; the city screen follows and runs its frames; back at the main menu the
// next map starts.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "cityview/view_geometry.h"
#include "gfx/button_params.h"
#include "platform/platform.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_maps.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

// What the script saw of each map it started.
struct MapRun {
    std::string name;
    int32_t width = 0;
    int32_t city_frames = 0;
    int32_t unseen_tiles = -1; // tiles with a picture but no cell in the view's table
};

int32_t unseen_tiles()
{
    std::set<int32_t> in_table;
    for (int32_t row = 0; row < VIEW_TABLE_ROWS; row++)
        for (int32_t column = 0; column < VIEW_TABLE_COLUMNS; column++)
            if (view_cell_is_tile(view_tile_table[row][column]))
                in_table.insert(view_tile_table[row][column]);
    int32_t unseen = 0;
    for (int32_t y = 0; y < map_view_record.map_height; y++)
        for (int32_t x = 0; x < map_view_record.map_width; x++) {
            const int32_t o = map_grid_offset(x, y);
            unseen += image_grid[o] >= VIEW_FIRST_DRAWN_IMAGE && !in_table.count(o);
        }
    return unseen;
}

struct MissionScript {
    int32_t step = 0;
    int32_t map = 0;
    int32_t frames_on_step = 0;
    std::vector<MapRun> runs;
};
MissionScript script;

void post_mouse(int32_t type)
{
    plat_post_message(PlatMessage{type, 0, 240 << 16 | 320, 320, 240});
}

void run_script()
{
    // The clock is driven by hand, 100 ms a frame, so the start-up videos take the same frames however
    // busy the machine is.
    plat_clock_advance(100);
    MissionScript &s = script;
    if (++s.frames_on_step < 2)
        return;
    switch (s.step) {
    case 0: // the title picture: a click (press, then release a frame later) leads to the main menu
        if (current_screen_id != 60)
            return;
        post_mouse(PLAT_MSG_LBUTTONDOWN);
        break;
    case 1:
        post_mouse(PLAT_MSG_LBUTTONUP);
        break;
    case 2: // the main menu's new-game button belongs to the mission flow: the window is opened here
        if (current_screen_id != 0)
            return;
        new_game_campaign_mode = 0;
        new_game_list_fill();
        current_screen_id = 61;
        screen_redraw_request = 1;
        break;
    case 3: { // the demo map's row, then the start button
        if (current_screen_id != 61)
            return;
        const std::string wanted = demo_maps[static_cast<size_t>(s.map)].name;
        for (int32_t row = 0; row < new_game_scenario_list.count; row++) {
            if (wanted == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
            }
        }
        new_game_start();
        s.runs.push_back({chosen_map_name, map_view_record.map_width, 0});
        break;
    }
    case 4: // the city runs a few frames
        if (current_screen_id != 1)
            return;
        if (++s.runs.back().city_frames < 5)
            return;
        s.runs.back().unseen_tiles = unseen_tiles();
        if (++s.map < static_cast<int32_t>(demo_maps.size())) {
            current_screen_id = 0;
            screen_redraw_request = 1;
            s.step = 2;
            s.frames_on_step = 0;
            return;
        }
        break;
    default:
        return;
    }
    s.frames_on_step = 0;
    s.step++;
}

class MissionRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
    }
    void TearDown() override
    {
        // The run ends in a city: leave the state as the main menu would.
        view_scrolling = 0;
        current_screen_id = 0;
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

TEST_F(MissionRunTest, EachDemoMapStartsFromTheNewGameListAndReachesTheCityScreen)
{
    script = MissionScript{};
    app_frame_hook = run_script;
    plat_clock_manual(true);
    EXPECT_EQ(app_main(160), 0);
    plat_clock_manual(false);
    app_frame_hook = nullptr;
    ASSERT_EQ(script.runs.size(), demo_maps.size());
    for (size_t i = 0; i < demo_maps.size(); i++) {
        SCOPED_TRACE(demo_maps[i].name);
        EXPECT_EQ(script.runs[i].name, demo_maps[i].name);
        EXPECT_EQ(script.runs[i].width, map_size_classes[demo_maps[i].size_class].width);
        EXPECT_GE(script.runs[i].city_frames, 5) << "the city screen ran its frames";
        // The view's table was built before the pictures were recomputed: tiles the map file stores
        // without a picture stayed black holes that the mouse could not reach.
        EXPECT_EQ(script.runs[i].unseen_tiles, 0) << "every tile with a picture is in the view";
    }
    EXPECT_EQ(script.step, 5) << "the script ran to its end";
    EXPECT_EQ(current_screen_id, 1);
    const std::string log = read("status.txt");
    EXPECT_EQ(log.find("ERR:Map"), std::string::npos) << log;
}

} // namespace
