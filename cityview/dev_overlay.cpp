// The developer overlays: plain rows of numbers over the city view's top-left corner, one block per
// overlay, and the label of the road network under the cursor.
#include "cityview/dev_overlay.h"

#include "figure/figure_action.h"
#include "figure/figure_route.h"
#include "gfx/font.h"
#include "gfx/text_draw.h"
#include "map/route_search.h"
#include "map/routing_cleanup.h"
#include "map/service_visits.h"
#include "records/building.h"
#include "records/city_record.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "shell/window.h"
#include "sim/city_records.h"

#include <cstdarg>
#include <cstdio>
#include <iterator>

// Formats developer counters as rows of text and draws them with a shadow over the city view.
// dev_overlay_draw has dev_overlay_rows fill a buffer on its stack through a Rows writer, then
// places the rows by overlay and index. The frame rate comes from the shared dev_frame_timer,
// which frame_timer_update advances by one frame per call, so after a reset it reads 0 until a
// window has run its length. Drawing depends on dev_display_flag; building the rows does not.
DevFrameTimer dev_frame_timer = {0, 0, 1, 0};

namespace
{

constexpr int32_t ROW_HEIGHT = 12;
constexpr int32_t ROWS_MAX = 12;
constexpr int32_t BLOCK_X = 8;
// Each overlay keeps its own block so that any set of them can be on without overlapping.
constexpr int32_t BLOCK_Y[DEV_OVERLAY_COUNT] = {40, 70, 112, 210};
constexpr uint16_t TEXT_COLOUR = 0xFFFF;
constexpr uint16_t SHADOW_COLOUR = 0x0000;
// The visit counter that the tile inspection shows.
constexpr int32_t INSPECTED_VISIT_COUNTER = 1;

// Rows are filled in order and silently dropped past the caller's capacity.
struct Rows {
    // The caller's buffer, borrowed and not owned; it must outlive the writer and hold at least
    // max rows.
    char (*rows)[64];
    int32_t max;
    int32_t count = 0;

    void add(const char *format, ...) __attribute__((format(printf, 2, 3)));
};

void Rows::add(const char *format, ...)
{
    if (count >= max)
        return;
    va_list args;
    va_start(args, format);
    // A row is an array of 64, so longer text is cut to 63 characters and still ends in a
    // terminator.
    std::vsnprintf(rows[count], sizeof rows[count], format, args);
    va_end(args);
    count++;
}

void tile_rows(Rows &out)
{
    const int32_t tile = map_view_record.cursor_grid_offset;
    if (tile > 0 && tile < MAP_GRID_CELLS) {
        // Counted from the map's first tile, so the remainder is the column and the quotient the
        // row: two grid rows and 5 tiles further on reads 5, 2.
        const int32_t relative = tile - map_view_record.map_first_tile;
        out.add("tile %d, %d (%d)", relative % MAP_GRID_SIZE, relative / MAP_GRID_SIZE, tile);
        out.add("terrain %08X", static_cast<unsigned>(terrain_grid[tile]));
        const int32_t id = building_grid[tile];
        if (id > 0) {
            const Building &b = building_get(id);
            out.add("building %d type %d state %d", id, b.type, b.state);
            out.add("changed %d value %d spawn %d", b.map_changed, b.display_value, b.spawn_state);
        } else {
            out.add("no building");
        }
        out.add("visits %d", service_visits_get(INSPECTED_VISIT_COUNTER, tile));
    } else {
        out.add("no tile");
    }
    out.add("%d Auto removed man mades tiles", removed_manmade_tiles);
}

void network_rows(Rows &out)
{
    const CityRecord &city = city_current();
    for (const RoadNetworkEntry &e : city.road_network_top)
        if (e.network_id != 0)
            out.add("network %d: %d tiles", e.network_id, e.tile_count);
    // This works as a test for no networks because the writer arrives empty.
    if (out.count == 0)
        out.add("no road network");
}

void shadowed_text(const char *text, int32_t x, int32_t y)
{
    const int32_t font = font_id(FONT_GROUP_SMALL);
    // The shadow goes first, one pixel right and down, so that the text covers it.
    text_draw(text, x + 1, y + 1, font, SHADOW_COLOUR);
    text_draw(text, x, y, font, TEXT_COLOUR);
}

} // namespace

void dev_frame_timer_reset()
{
    dev_frame_timer = {0, 0, 1, 0};
}

void frame_timer_update()
{
    DevFrameTimer &t = dev_frame_timer;
    // A length of zero or less counts as one second, which also keeps the division below valid.
    const int32_t seconds = t.window_seconds > 0 ? t.window_seconds : 1;
    t.frames++;
    const int64_t elapsed = static_cast<int64_t>(frame_time_ms) - t.window_start_ms;
    // A clock that went back (or the first frame) starts a new window without a measurement.
    if (elapsed < 0 || t.window_start_ms == 0) {
        t.window_start_ms = frame_time_ms;
        // The frame that opens a window is not counted in it.
        t.frames = 0;
        return;
    }
    if (elapsed < seconds * 1000LL)
        return;
    // Divides by the nominal length, rounding down: 121 frames in a 2 second window give 60.
    t.frames_per_second = t.frames / seconds;
    t.frames = 0;
    t.window_start_ms = frame_time_ms;
}

int32_t dev_overlay_rows(int32_t overlay, char rows[][64], int32_t max_rows)
{
    Rows out{rows, max_rows};
    switch (overlay) {
    case 1:
        out.add("%d = routings", route_search_count);
        out.add("%d = barb", route_search_count_noncitizen);
        break;
    case 2:
        out.add("%d figures this tick", figures_processed_this_tick);
        out.add("%d free routes", figure_routes_count_free());
        out.add("%d frames a second", dev_frame_timer.frames_per_second);
        break;
    case DEV_OVERLAY_TILE:
        tile_rows(out);
        break;
    case 4:
        network_rows(out);
        break;
    default:
        break;
    }
    return out.count;
}

void dev_overlay_draw(int32_t overlay)
{
    // The range test also guards the BLOCK_Y index below; overlay 3 puts its row 2 at 112 + 24 =
    // 136.
    if (!dev_display_flag || overlay < 1 || overlay > DEV_OVERLAY_COUNT)
        return;
    char rows[ROWS_MAX][64];
    const int32_t count = dev_overlay_rows(overlay, rows, ROWS_MAX);
    for (int32_t r = 0; r < count; r++)
        shadowed_text(rows[r], BLOCK_X, BLOCK_Y[overlay - 1] + ROW_HEIGHT * r);
}

void dev_overlay_network_label_draw()
{
    if (!dev_display_flag || settings_record.dev_overlay_page != DEV_OVERLAY_PAGE_ROAD_NETWORK ||
        current_screen_id != SCREEN_ID_CITY)
        return;
    const int32_t tile = map_view_record.cursor_grid_offset;
    // Network 0 means the tile belongs to no road network, so there is nothing to label.
    if (tile <= 0 || tile >= MAP_GRID_CELLS || road_network_grid[tile] == 0)
        return;
    char label[64];
    std::snprintf(label, sizeof label, "network %d stamp %d", road_network_grid[tile],
                  road_network_pass_grid[tile]);
    shadowed_text(label, mouse_state.x + 16, mouse_state.y + 16);
}
