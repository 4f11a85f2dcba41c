// The sun temple's and the mausoleum's row tables: grid steps and the pixel offsets their placement
// ghosts are drawn at, which must land on the tiles the parts will stand on in every view.
#include "cityview/camera.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "monument/mausoleum.h"
#include "monument/monument_tables.h"
#include "monument/sun_temple.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>

namespace
{

class MonumentGhosts : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        city_view_layout_panel_collapsed();
        monument_offset_tables_init();
        monument_layout_tables_init();
    }
    void TearDown() override
    {
        view_orientation = 0;
        map_view_record.orientation = 0;
    }

    // The screen step from the placed tile to the tile (dx, dy) from it, in the current view.
    static void step(int32_t dx, int32_t dy, int32_t *x, int32_t *y)
    {
        int32_t x0, y0;
        city_view_tile_to_screen(20, 20, &x0, &y0);
        city_view_tile_to_screen(20 + dx, 20 + dy, x, y);
        *x -= x0;
        *y -= y0;
    }
};

TEST_F(MonumentGhosts, RowOffsetsLandOnThePartsTilesInEveryView)
{
    for (int32_t v = 0; v < 8; v += 2) {
        SCOPED_TRACE(v);
        view_orientation = v;
        map_view_record.orientation = v;
        for (int32_t i = 0; i < SUN_TEMPLE_PARTS; i++) {
            const SunTempleRow &r = sun_temple_row(i);
            int32_t ex, ey, x, y;
            step(r.dx, r.dy, &ex, &ey);
            sun_temple_row_pixel_offset(i, v, &x, &y);
            ASSERT_EQ(x, ex) << "sun temple row " << i;
            ASSERT_EQ(y, ey) << "sun temple row " << i;
            ASSERT_EQ(sun_temple_row_grid_step(i), r.dx + MAP_GRID_SIZE * r.dy);
        }
        for (int32_t i = 0; i < MAUSOLEUM_PARTS; i++) {
            const MausoleumRow r = mausoleum_layout_row(i, v, v);
            int32_t ex, ey, x, y;
            step(r.x, r.y, &ex, &ey);
            mausoleum_row_pixel_offset(i, v, &x, &y);
            ASSERT_EQ(x, ex) << "mausoleum row " << i;
            ASSERT_EQ(y, ey) << "mausoleum row " << i;
            ASSERT_EQ(mausoleum_row_grid_step(i, v), r.x + MAP_GRID_SIZE * r.y);
        }
    }
}

} // namespace
