// The city scene drawn on the demo pictures at both screen sizes and in every orientation: the viewport is
// covered edge to edge and nothing is drawn outside it; water and buildings animate from frame to frame.
// With MERVASK_TEST_SHOTS naming a folder, every frame is written there as a BMP to look at.
#include "app/frame.h"
#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "core/bmp.h"
#include "gfx/blit_kernels.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/blit_paths.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

class CitySceneRender : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        ASSERT_TRUE(city_scene_load_sprites(root()));
        image_scratch_set(scratch_.data(), static_cast<int32_t>(scratch_.size()));
        city_scene_build(MAP_CLASS_226, 80);
        frame_time_ms = 1000;
        anim_timers_reset();
        anim_timers_update();
    }
    void TearDown() override
    {
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        building_clear_all();
        view_orientation = 0;
        map_view_record.orientation = 0;
        SpriteFolderTest::TearDown();
    }
    std::vector<uint8_t> scratch_ = std::vector<uint8_t>(1600000);
};

TEST_F(CitySceneRender, EveryOrientationCoversTheViewportAndStaysInsideIt)
{
    for (int32_t width : {1024, 640}) {
        const int32_t height = width == 1024 ? 768 : 480;
        for (int32_t orientation : {0, 2, 4, 6}) {
            SCOPED_TRACE(testing::Message() << width << " orientation " << orientation);
            TestBackBuffer buffer(width, height);
            display_state.width = width;
            display_state.height = height;
            city_scene_view(width, orientation);
            view_scrolling = 0;
            city_view_draw();
            buffer.write_shot("city_" + std::to_string(width) + "_" + std::to_string(orientation));
            const CityViewGeometry &g = city_view_geometry;
            int32_t gaps = 0;
            for (int32_t y = g.clip_top; y < g.clip_bottom; y++)
                for (int32_t x = g.clip_left; x < g.clip_right; x++)
                    gaps += !buffer.changed(x, y);
            EXPECT_EQ(gaps, 0) << "every pixel of the viewport is drawn";
            EXPECT_FALSE(buffer.changed_outside(g.clip_left, g.clip_top, g.clip_right, g.clip_bottom));
            EXPECT_TRUE(buffer.guards_intact());
            EXPECT_EQ(draw_state.clip.right, width) << "the clip is the whole screen again";
        }
    }
}

TEST_F(CitySceneRender, WaterAndWorkingBuildingsMoveFromFrameToFrame)
{
    display_state.width = 1024;
    display_state.height = 768;
    city_scene_view(1024, 0);
    view_scrolling = 0;
    TestBackBuffer first(1024, 768);
    city_view_draw();
    const std::vector<uint16_t> before = first.store();
    std::vector<int32_t> images(image_grid, image_grid + MAP_GRID_CELLS);
    // 100 ms later: a water step is due and every animation timer up to 5 fired.
    frame_time_ms += 100;
    anim_timers_update();
    TestBackBuffer second(1024, 768);
    city_view_draw();
    int32_t water_changed = 0;
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        water_changed += image_grid[o] != images[o];
    EXPECT_GT(water_changed, 20) << "the visible water moved a frame";
    EXPECT_NE(second.store(), before);
}

// The pictures are drawn from their decoded rows (by each way of copying pixels the processor has, down
// to the plain copies); the frames must be those of the RLE kernels pixel for pixel: the busiest view
// with 2,000 walkers, at both screen sizes, in every orientation and under some overlays, with pictures
// cut at every edge of the view and the tinted house marked for removal.
TEST_F(CitySceneRender, DecodedRowsDrawTheFramesOfTheRleKernels)
{
    city_scene_crowd(16);
    city_scene_figures(2000);
    const BlitPathRestore restore;
    const std::vector<BlitPath> paths = blit_paths();
    struct View {
        int32_t width, orientation, overlay;
    };
    const View views[] = {{1024, 0, 0}, {1024, 2, 0}, {1024, 4, 0},  {1024, 6, 0},  {640, 0, 0},
                          {640, 6, 0},  {1024, 0, 8}, {1024, 0, 26}, {1024, 0, 30}, {1024, 0, 44}};
    for (const View &v : views) {
        SCOPED_TRACE(testing::Message()
                     << v.width << " orientation " << v.orientation << " overlay " << v.overlay);
        const int32_t height = v.width == 1024 ? 768 : 480;
        display_state.width = v.width;
        display_state.height = height;
        city_scene_view(v.width, v.orientation);
        view_scrolling = 0;
        overlay_id = v.overlay;
        // Every draw starts from the same animation counters and water pictures (the clock stands still,
        // so no water step falls between draws).
        {
            TestBackBuffer first(v.width, height);
            city_view_draw();
        }
        const std::vector<uint8_t> counters(bridge_grid, bridge_grid + MAP_GRID_CELLS);
        const std::vector<int32_t> images(image_grid, image_grid + MAP_GRID_CELLS);
        auto draw = [&](bool decoded, const BlitPath &path) {
            std::copy(counters.begin(), counters.end(), bridge_grid);
            std::copy(images.begin(), images.end(), image_grid);
            image_decoded_rows = decoded;
            path.use();
            TestBackBuffer buffer(v.width, height);
            city_view_draw();
            EXPECT_TRUE(buffer.guards_intact());
            return buffer.store();
        };
        const std::vector<uint16_t> want = draw(false, paths.front());
        EXPECT_TRUE(draw(false, paths.front()) == want) << "the same frame twice";
        for (const BlitPath &path : paths)
            EXPECT_TRUE(draw(true, path) == want) << path.name;
    }
    overlay_id = 0;
    image_decoded_rows = true;
}

} // namespace
