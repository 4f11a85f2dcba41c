// The whole program on the demo data: after start-up the city scene is put on the map and the city screen
// shown in place of the start-up videos, drawn by the real message loop into the real window.
//
// MERVASK_CITY_SHOW="WIDTH ORIENTATION" (WIDTH 640 or 1024, ORIENTATION 0, 2, 4 or 6) keeps the window
// open until it is closed, to look at it or to take a screenshot of it on a display.
#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "app/settings.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "core/file_io.h"
#include "records/settings_record.h"
#include "shell/display_state.h"
#include "tests/cityview/city_scene.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

struct CityRun {
    int32_t orientation = 0;
    bool shown = false;
    int32_t frames_on_city = 0;
    int64_t viewport_pixels = 0;
    int64_t viewport_lit = 0;
};
CityRun city_run;

void run_city()
{
    CityRun &r = city_run;
    if (!r.shown) {
        // Straight to the city from the first frame of the start-up videos. The walkers stand still for the
        // pictures: the simulation is held by game speed 0 (pausing would put its banner over the city).
        settings_record.game_speed = 0;
        // A city of a map file: no tutorial introduction pops up over it.
        settings_record.custom_map_flag = 1;
        city_scene_build(MAP_CLASS_226, 120);
        city_scene_view(display_state.width, r.orientation);
        current_screen_id = SCREEN_ID_CITY;
        screen_redraw_request = 1;
        r.shown = true;
        return;
    }
    if (++r.frames_on_city != 5 || !display_state.pixels)
        return;
    const CityViewGeometry &g = city_view_geometry;
    for (int32_t y = g.clip_top; y < g.clip_bottom; y++)
        for (int32_t x = g.clip_left; x < g.clip_right; x++) {
            r.viewport_pixels++;
            r.viewport_lit +=
                display_state.pixels[static_cast<ptrdiff_t>(y) * (display_state.pitch / 2) + x] != 0;
        }
}

class CityViewRun : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
    }
    // Starts the program at a screen size in a window.
    static void settings_for(int32_t width)
    {
        SettingsRecord s{};
        settings_record_defaults(s);
        s.resolution_mode = width >= 1024 ? 3 : width >= 800 ? 2 : 1;
        s.full_screen = 0;
        ASSERT_EQ(file_write_all("Mervask.inf", &s, sizeof s), 1);
    }
};

TEST_F(CityViewRun, TheCityScreenDrawsTheSceneThroughTheMessageLoop)
{
    int32_t width = 640;
    const char *show = std::getenv("MERVASK_CITY_SHOW");
    city_run = CityRun{};
    if (show)
        std::sscanf(show, "%d %d", &width, &city_run.orientation);
    else
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    settings_for(width);
    app_frame_hook = run_city;
    EXPECT_EQ(app_main(show ? 0 : 30), 0);
    app_frame_hook = nullptr;
    EXPECT_TRUE(city_run.shown);
    ASSERT_GT(city_run.viewport_pixels, 0);
    EXPECT_EQ(city_run.viewport_lit, city_run.viewport_pixels) << "the whole viewport shows the map";
    figures_clear_all();
    std::memset(figure_grid, 0, sizeof figure_grid);
    building_clear_all();
    view_orientation = 0;
    map_view_record.orientation = 0;
}

} // namespace
