// The whole program headless on the demo data: each demo map started from the new-game list shows its
// herds, birds, fish and flotsam as the game runs, and on the desert map a hyena goes for a walker that
// passes its herd. With MERVASK_TEST_SHOTS naming a folder, the back buffer is written there as BMP
// pictures with the camera on each herd, the river's entry and a fishing point.
#include "app/app_main.h"
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "cityview/camera.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "figure/wild_animals.h"
#include "gfx/button_params.h"
#include "gfx/sprite_archive.h"
#include "map/map_clear.h"
#include "platform/platform.h"
#include "records/building.h"
#include "records/figure.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "records/map_grid.h"
#include "records/scenario_record.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/file_lists.h"
#include "scenario/mission_start.h"
#include "scenario/new_game.h"
#include "sim/model_files.h"
#include "tests/support/app_script.h"
#include "tests/support/city_pointer.h"
#include "tests/support/demo_tree_cache.h"
#include "tests/support/routes_reset.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Plays a scripted run of the program on each demo map and checks what was seen on the way. The
// script function fills the global run with a queue of small operations before the program starts;
// frame_hook, called by the program as it runs, first steers the screens to the wanted map, then
// counts animals and flotsam and takes one operation off the queue per call. The test reads the
// peaks and flags in run after app_main returns. The fixture gives the program a fresh copy of the
// demo tree and empties the shared game records afterwards.
class AnimalsRunTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(demo_tree_copy_to(folder_), 0);
        std::filesystem::remove_all(folder_ / "smk");
    }
    void TearDown() override
    {
        // These records are globals of the whole process, so a city left in them would carry over
        // into the next test.
        current_screen_id = 0;
        std::memset(static_cast<void *>(&scenario_record), 0, sizeof(scenario_record));
        std::memset(static_cast<void *>(g_buildings), 0, sizeof(g_buildings));
        std::memset(static_cast<void *>(figure_array), 0, sizeof(figure_array));
        std::memset(static_cast<void *>(formation_array), 0, sizeof(formation_array));
        map_grids_clear_all();
        trade_routes_reset_to_defaults();
        TempFolderTest::TearDown();
    }
};

// State of one map's run. The most_ fields hold peaks and chase_seen stays set once true, so an
// event seen in a single frame still counts at the end.
struct Run {
    std::string map;
    int32_t start_step = 0;
    bool started = false;
    std::vector<std::function<void()>> ops;
    size_t next = 0;
    // What the run saw.
    int32_t most_visible_animals = 0;
    int32_t most_drifting = 0; // flotsam on its way down the river
    bool chase_seen = false;
    int32_t walker = 0;
};
Run run;

// Each empty operation uses up one frame, in which the game and the counting go on.
void wait(int32_t frames)
{
    for (int32_t i = 0; i < frames; i++)
        run.ops.push_back([] {});
}

// Takes five frames: one to move the camera, three for the view to be drawn there, one for the
// picture. The place is asked for when the operation runs, not when it is queued, because herds
// and figures move in between.
void camera_shot(const std::string &name, std::function<std::pair<int32_t, int32_t>()> where)
{
    run.ops.push_back([where] {
        const auto [x, y] = where();
        city_camera_on(x, y);
    });
    wait(3);
    run.ops.push_back([name] { shot(name.c_str()); });
}

// Takes the first formation in use of that kind, so with several such herds the later ones are
// ignored; without one the point is 0,0.
std::pair<int32_t, int32_t> herd_point(int32_t kind)
{
    for (const Formation &f : formation_array)
        if (f.in_use && f.herd_kind == kind)
            return {f.target_x, f.target_y};
    return {0, 0};
}

// Called once per frame until it returns true. It moves on one step at a time because the program
// needs frames of its own to change screens: open the list, wait for screen 61 and pick the map by
// name, then wait for screen 1.
bool map_started()
{
    switch (run.start_step) {
    case 0:
        new_game_campaign_mode = 0;
        new_game_list_fill();
        current_screen_id = 61;
        screen_redraw_request = 1;
        run.start_step++;
        return false;
    case 1:
        if (current_screen_id != 61)
            return false;
        for (int32_t row = 0; row < new_game_scenario_list.count; row++)
            if (run.map == scenario_list_name(row)) {
                button_param1 = row;
                new_game_row_select();
            }
        new_game_start();
        run.start_step++;
        return false;
    default:
        return current_screen_id == 1;
    }
}

void count_visible()
{
    int32_t n = 0;
    for (const Figure &f : figure_array)
        n += f.state == FIGURE_STATE_ALIVE && f.image_id != 0 &&
             (f.type == FIG_BIRDS || f.type == FIG_ANTELOPE || f.type == FIG_OSTRICH || f.type == FIG_CROC ||
              f.type == FIG_HYENA || f.type == FIG_HIPPO);
    if (n > run.most_visible_animals)
        run.most_visible_animals = n;
    // Flotsam still on the river's entry tile is left out, so the count shows pieces that have
    // really moved.
    int32_t drifting = 0;
    for (const Figure &f : figure_array)
        drifting += f.state == FIGURE_STATE_ALIVE && f.type == FIG_FLOTSAM && f.action_state == 9 &&
                    (f.tile_x != scenario_record.river_entry_point.x ||
                     f.tile_y != scenario_record.river_entry_point.y);
    if (drifting > run.most_drifting)
        run.most_drifting = drifting;
    // Stays 0 until the script has created the walker, and on maps without one.
    if (run.walker) {
        Figure &w = figure_array[run.walker];
        if (w.state == FIGURE_STATE_ALIVE && w.type == FIG_FUNERAL_WALKER &&
            w.action_state != FIGURE_ACTION_DYING)
            w.image_id = sprite_group_first_image(57) + 8 * (w.anim_frame % 12); // the walker picture
        for (const Figure &f : figure_array)
            run.chase_seen |= f.state == FIGURE_STATE_ALIVE && f.type == FIG_HYENA &&
                              f.action_state == ANIMAL_ACTION_CHASE && f.destination_building == run.walker;
    }
}

void frame_hook()
{
    // The test runs on a manual clock, so game time passes only through this step.
    plat_clock_advance(100);
    if (!run.started) {
        if (current_screen_id == 60) {
            // Presses and releases the button on alternate frames, since a click needs both, to
            // get past screen 60.
            static int32_t step = 0;
            city_mouse_input(step++ % 2 == 0 ? PLAT_TEST_MOUSE_DOWN : PLAT_TEST_MOUSE_UP, 1, 320, 240);
        }
        if (current_screen_id != 0 && run.start_step == 0)
            return;
        if (!map_started())
            return;
        run.started = true;
    }
    count_visible();
    if (run.next < run.ops.size())
        run.ops[run.next++]();
}

void script(const std::string &map, const std::string &tag, bool walker_past_hyenas)
{
    // Drops the previous map's queue, position and peaks, which would otherwise satisfy this map's
    // checks.
    run = Run{};
    run.map = map;
    run.ops.push_back([] {
        settings_record.game_speed = 100;
        // Messages flash instead of popping up; the mission's opening message is closed.
        settings_record.message_flash_always = 1;
        current_screen_id = 1;
        screen_redraw_request = 1;
    });
    wait(150); // the animals come out of hiding and move about
    camera_shot(tag + "_prey", [] { return herd_point(2); });
    camera_shot(tag + "_predators", [] { return herd_point(1); });
    camera_shot(tag + "_river_entry", [] {
        return std::pair<int32_t, int32_t>{scenario_record.river_entry_point.x,
                                           scenario_record.river_entry_point.y};
    });
    camera_shot(tag + "_fishing", [] {
        return std::pair<int32_t, int32_t>{scenario_record.fishing_points_x[3],
                                           scenario_record.fishing_points_y[3]};
    });
    camera_shot(tag + "_flotsam", [] {
        for (const Figure &f : figure_array)
            if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_FLOTSAM && f.action_state == 9 && f.image_id)
                return std::pair<int32_t, int32_t>{f.tile_x, f.tile_y};
        return std::pair<int32_t, int32_t>{scenario_record.river_entry_point.x,
                                           scenario_record.river_entry_point.y};
    });
    if (!walker_past_hyenas)
        return;
    run.ops.push_back([] {
        const auto [x, y] = herd_point(1);
        // A figure on no errand standing near the herd (a funeral walker: its type never acts, so it stays
        // in place); the demo model gives civilians no combat category, which keeps predators off them, so
        // this one is given one.
        g_figure_type_properties[FIG_FUNERAL_WALKER].combat_category = 1;
        run.walker = figure_create(1, FIG_FUNERAL_WALKER, x + 4, y + 2, 0);
    });
    // Six rounds of 25 frames, 20 of waiting and 5 for the picture, give the hyenas 150 frames to
    // start the chase.
    for (int32_t k = 0; k < 6; k++) {
        wait(20);
        camera_shot(tag + "_hyena_walker_" + std::to_string(k), [] {
            return std::pair<int32_t, int32_t>{figure_array[run.walker].tile_x,
                                               figure_array[run.walker].tile_y};
        });
    }
}

} // namespace

TEST_F(AnimalsRunTest, EachDemoMapShowsItsAnimalsAndAHyenaGoesForAWalker)
{
    struct Case {
        const char *map;
        const char *tag;
        bool walker;
    };
    const Case cases[] = {
        {"Reed Crossing", "reed_crossing", false},
        {"River Bend", "river_bend", false},
        {"Great Valley", "great_valley", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.map);
        script(c.map, c.tag, c.walker);
        app_frame_hook = frame_hook;
        plat_clock_manual(true);
        // One frame per operation plus 160 for start-up and the way to the map. A map without the
        // walker queues 1 + 150 + 5 * 5 = 176 operations and so gets 336 frames; if the start
        // takes too long, the check of run.next below fails.
        EXPECT_EQ(app_main(static_cast<int32_t>(run.ops.size()) + 160), 0);
        plat_clock_manual(false);
        app_frame_hook = nullptr;
        EXPECT_EQ(run.next, run.ops.size()) << "the run reached its end";
        EXPECT_GE(run.most_visible_animals, 20) << "the herds came out of hiding";
        EXPECT_GE(run.most_drifting, 2) << "flotsam drifted off down the river";
        if (c.walker) {
            EXPECT_TRUE(run.chase_seen) << "a hyena went for the walker";
        }
        // The property table is global and TearDown does not reset it, so the category given to
        // the walker is taken back here.
        g_figure_type_properties[FIG_FUNERAL_WALKER].combat_category = 0;
    }
}
