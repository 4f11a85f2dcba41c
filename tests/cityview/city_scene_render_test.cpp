// The city scene drawn into a back buffer in every orientation.
#include "app/display_state.h"
#include "app/frame.h"
#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "core/bmp.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

using CitySceneRender = SpriteFolderTest;

TEST_F(CitySceneRender, Look)
{
    ASSERT_TRUE(city_scene_load_sprites(root()));
    std::vector<uint8_t> scratch(1600000);
    image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
    city_scene_build(MAP_CLASS_226, 60);
    for (int32_t o : {0, 2, 4, 6}) {
        TestBackBuffer buffer(1024, 768);
        display_state.width = 1024;
        display_state.height = 768;
        city_scene_view(1024, o);
        view_scrolling = 0;
        city_view_draw();
        const char *folder = std::getenv("MERVASK_TEST_SHOTS");
        if (folder) {
            std::string path = std::string(folder) + "/scene_" + std::to_string(o) + ".bmp";
            screenshot_write_bmp_from(path.c_str(), buffer.pixels(), 1024, 768, 2048, PIXEL_FORMAT_555);
        }
    }
}

} // namespace
