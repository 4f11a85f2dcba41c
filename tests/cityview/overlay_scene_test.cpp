// The test city under every information overlay the menu offers, with the minimap in the side panel's
// place beside the city view: each overlay draws inside the viewport, keeps its own buildings standing and
// changes the picture; with MERVASK_TEST_SHOTS naming a folder every frame is written there as a BMP.
#include "app/frame.h"
#include "cityview/city_frame.h"
#include "cityview/city_view.h"
#include "cityview/minimap.h"
#include "cityview/overlay_draw.h"
#include "cityview/overlay_levels.h"
#include "core/bmp.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/primitives.h"
#include "shell/anim_timers.h"
#include "shell/display_state.h"
#include "sim/city_coverage.h"
#include "tests/cityview/city_scene.h"
#include "tests/gfx/gfx_test_buffer.h"
#include "tests/gfx/sprite_test_folder.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr int32_t WIDTH = 1024;
constexpr int32_t HEIGHT = 768;
constexpr int32_t PANEL_WIDTH = 162;

int32_t map_grid_offset_absolute(int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < MAP_GRID_SIZE && y < MAP_GRID_SIZE ? MAP_GRID_SIZE * y + x : -1;
}

// Seeds the scene's buildings and tiles with overlay values from a fixed sequence, so that every overlay
// has something to show and the same run draws the same picture.
void seed_overlay_values(uint32_t seed)
{
    auto next = [&seed](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % static_cast<uint32_t>(range));
    };
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE)
            continue;
        b.fire_risk = static_cast<int16_t>(next(1000));
        b.damage = static_cast<int16_t>(next(1000));
        if (b.house_class == 0) {
            b.rel = static_cast<int16_t>(next(3) * 50);
            continue;
        }
        b.crime = next(1000);
        b.malaria_risk = next(1000);
        b.disease_risk = next(1000);
        b.house_entertainment = static_cast<int8_t>(next(100));
        b.house_education = static_cast<int8_t>(next(4));
        b.house_religion = static_cast<int8_t>(next(6));
        b.house_occupants = static_cast<int16_t>(next(3) == 0 ? 0 : 5 + next(20));
        for (int32_t s = 0; s < BUILDING_SERVICE_SLOTS; s++)
            b.service_access[s] = static_cast<uint8_t>(next(3) == 0 ? 0 : next(100));
    }
    for (int32_t o = 0; o < MAP_GRID_CELLS; o++)
        if (!(terrain_grid[o] & OVERLAY_NATURAL_TERRAIN) || building_grid[o] > 0)
            desirability_grid[o] = static_cast<int8_t>(next(100) - 30);
    for (int32_t type = 0; type < BUILDING_COUNT_TYPES; type++)
        building_working_by_type[type] = 1;
    // Ground water near the river and the reach of the wells, for the water overlay's shades.
    for (int32_t o = MAP_GRID_SIZE; o < MAP_GRID_CELLS - MAP_GRID_SIZE; o++) {
        const int32_t x = o % MAP_GRID_SIZE, y = o / MAP_GRID_SIZE;
        for (int32_t dy = -6; dy <= 6; dy++)
            for (int32_t dx = -6; dx <= 6; dx++) {
                const int32_t n = map_grid_offset_absolute(x + dx, y + dy);
                if (n >= 0 && (terrain_grid[n] & TERRAIN_WATER) && !(terrain_grid[o] & TERRAIN_WATER))
                    terrain_grid[o] |= TERRAIN_GROUNDWATER;
            }
    }
    for (int32_t id = 1; id < MAX_BUILDINGS; id++) {
        const Building &b = g_buildings[id];
        if (b.state != BUILDING_STATE_IN_USE || b.type != BUILD_WELL)
            continue;
        for (int32_t dy = -2; dy <= 2; dy++)
            for (int32_t dx = -2; dx <= 2; dx++) {
                const int32_t n = map_grid_offset_absolute(b.grid_offset % MAP_GRID_SIZE + dx,
                                                           b.grid_offset / MAP_GRID_SIZE + dy);
                if (n >= 0)
                    terrain_grid[n] |= TERRAIN_WELL_REACH;
            }
    }
}

class OverlaySceneRender : public SpriteFolderTest
{
  protected:
    void SetUp() override
    {
        SpriteFolderTest::SetUp();
        ASSERT_TRUE(city_scene_load_sprites(root()));
        image_scratch_set(scratch_.data(), static_cast<int32_t>(scratch_.size()));
        city_scene_build(MAP_CLASS_226, 80);
        seed_overlay_values(20240307);
        frame_time_ms = 1000;
        anim_timers_reset();
        anim_timers_update();
        display_state.width = WIDTH;
        display_state.height = HEIGHT;
        city_scene_view(WIDTH, 0);
        const int32_t saved = display_state.width;
        city_view_layout_panel_expanded();
        display_state.width = saved;
        city_view_go_to(map_grid_offset(city_scene().centre_x, city_scene().centre_y));
        camera_clamp();
        view_scrolling = 0;
    }
    void TearDown() override
    {
        overlay_id = 0;
        figures_clear_all();
        std::memset(figure_grid, 0, sizeof figure_grid);
        std::memset(desirability_grid, 0, sizeof desirability_grid);
        std::memset(building_working_by_type, 0, sizeof building_working_by_type);
        building_clear_all();
        view_orientation = 0;
        map_view_record.orientation = 0;
        SpriteFolderTest::TearDown();
    }
    // The city view and, in the side panel's place, the minimap.
    static void frame_draw()
    {
        city_view_draw();
        const int32_t top = city_view_geometry.clip_top;
        fill_rect(WIDTH - PANEL_WIDTH, top, PANEL_WIDTH, HEIGHT - top, 0x294A);
        minimap_draw(WIDTH - PANEL_WIDTH + 13, 59, 73, 111);
    }
    std::vector<uint8_t> scratch_ = std::vector<uint8_t>(1600000);
};

TEST_F(OverlaySceneRender, EveryOverlayDrawsInsideTheViewportAndChangesTheCity)
{
    TestBackBuffer plain(WIDTH, HEIGHT);
    frame_draw();
    plain.write_shot("minimap_beside_city");
    const std::vector<uint16_t> city = plain.store();
    const struct {
        int32_t id;
        const char *name;
    } overlays[] = {{44, "water"},         {8, "fire_risk"},  {9, "damage"},   {10, "crime"},
                    {11, "entertainment"}, {16, "education"}, {47, "health"},  {4, "religion"},
                    {26, "desirability"},  {30, "problems"},  {42, "disease"}, {24, "taxes"},
                    {25, "food"},          {48, "military"},  {17, "school"},  {49, "courthouse"}};
    const CityViewGeometry &g = city_view_geometry;
    for (const auto &o : overlays) {
        SCOPED_TRACE(o.name);
        overlay_id = o.id;
        TestBackBuffer b(WIDTH, HEIGHT);
        frame_draw();
        b.write_shot(std::string("overlay_") + o.name);
        EXPECT_TRUE(b.guards_intact());
        EXPECT_FALSE(b.changed_outside(0, g.clip_top, WIDTH, HEIGHT)) << "nothing above the view";
        EXPECT_NE(b.store(), city) << "the overlay changes the picture";
        int32_t gaps = 0;
        for (int32_t y = g.clip_top; y < g.clip_bottom; y++)
            for (int32_t x = g.clip_left; x < g.clip_right; x++)
                gaps += !b.changed(x, y);
        EXPECT_LT(gaps, (g.clip_right - g.clip_left) * (g.clip_bottom - g.clip_top) / 50)
            << "the overlay covers the viewport";
        EXPECT_EQ(draw_state.clip.right, WIDTH) << "the clip is the whole screen again";
    }
}

// A column of value 0 is its plinth alone, on every house the overlay does not reach. The demo drew the
// plinth as a green bar, in the colour of the low values, so that a house no service reached looked like
// one that a little reached; and the column's lowest segment hung out below it.
TEST_F(OverlaySceneRender, AColumnOfValueZeroIsAGreyBaseThatEveryTallerColumnStandsIn)
{
    auto grey = [](uint16_t p) {
        const int32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
        return std::max({r, g, b}) - std::min({r, g, b}) <= 2;
    };
    // The lowest changed row and whether any changed pixel has a colour.
    auto drawn = [&](int32_t n, int32_t style, int32_t *bottom, bool *coloured) {
        TestBackBuffer b(120, 160);
        overlay_column_draw(n, 40, 130, style);
        *bottom = -1;
        *coloured = false;
        for (int32_t y = 0; y < b.height(); y++)
            for (int32_t x = 0; x < b.width(); x++)
                if (b.changed(x, y)) {
                    *bottom = y;
                    *coloured = *coloured || !grey(b.at(x, y));
                }
        EXPECT_TRUE(b.guards_intact());
    };
    for (int32_t style = 0; style <= 2; style++) {
        SCOPED_TRACE(style);
        int32_t base_bottom = 0;
        bool coloured = false;
        drawn(0, style, &base_bottom, &coloured);
        ASSERT_GE(base_bottom, 0) << "the base is drawn";
        EXPECT_FALSE(coloured) << "value 0 shows no colour of a value";
        for (int32_t n = 1; n <= 10; n++) {
            SCOPED_TRACE(n);
            int32_t bottom = 0;
            drawn(n, style, &bottom, &coloured);
            EXPECT_TRUE(coloured) << "a value shows its colour";
            EXPECT_EQ(bottom, base_bottom) << "the column stands in its base";
        }
    }
}

} // namespace
