// The runs' real city-view pictures: with MERVASK_TEST_SHOTS naming a folder, the city view drawn by the
// game's renderer with the demo tree's sprites (loaded once from the working folder, which must hold the
// tree), centred on a map tile, written there as name_view.bmp. Drawing reads the city and leaves it as
// it was.
#pragma once

#include "app/frame.h"
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "cityview/view_hotkeys.h"
#include "core/bmp.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "records/map_grid.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "tests/gfx/gfx_test_buffer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The city view drawn by the game's renderer, centred on a map tile, into a 1024 x 768 back buffer, and
// written to path as a BMP. The sprites must be loaded.
inline void city_view_write_bmp(const std::string &path, int32_t centre_x, int32_t centre_y)
{
    static std::vector<uint8_t> scratch(1600000);
    image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
    display_state.width = 1024;
    display_state.height = 768;
    view_orientation = 0;
    city_view_layout_panel_collapsed();
    city_view_build_tile_table(0);
    camera_bounds_compute();
    city_view_go_to(map_grid_offset(centre_x, centre_y));
    camera_clamp();
    view_scrolling = 0;
    frame_time_ms = 1000;
    anim_timers_reset();
    anim_timers_update();
    TestBackBuffer buffer(1024, 768);
    city_view_draw();
    screenshot_write_bmp_from(path.c_str(), buffer.pixels(), 1024, 768, 1024 * 2, PLAT_PIXEL_555);
}

// With MERVASK_TEST_SHOTS set, the demo tree's sprites loaded afresh (a run that sets its map's terrain
// pictures itself loads them first, so the picture ids it stores are those the view draws); false without
// shots or when the archives do not load.
inline bool city_view_shot_sprites()
{
    const char *folder = std::getenv("MERVASK_TEST_SHOTS");
    if (!folder || !*folder)
        return false;
    sprite_manager_reset();
    return sprite_archive_load_next(sprite_startup_archive_names) &&
           sprite_archives_load_remaining(sprite_startup_archive_names);
}

inline void city_view_shot(const char *name, int32_t centre_x, int32_t centre_y)
{
    if (!city_view_shot_sprites())
        return;
    city_view_write_bmp(std::string(std::getenv("MERVASK_TEST_SHOTS")) + "/" + name + "_view.bmp", centre_x,
                        centre_y);
}
