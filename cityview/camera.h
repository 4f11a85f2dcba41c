// The camera of the city view (the top-left visible cell, kept in map_view_record), its bounds for the
// current table, the viewport layouts by screen size and side panel, and the four view bookmarks.
#pragma once

#include "cityview/city_view.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// How far the camera may go in the current view tile table; recomputed after every table build.
struct CameraBounds {
    int32_t max_column;
    int32_t min_column;
    int32_t max_row;
    int32_t min_row;
};
static_assert(sizeof(CameraBounds) == 16);

extern CameraBounds camera_bounds;

// Camera steps of one scroll: one column sideways, four half-tile rows (two tile heights) up or down.
constexpr int32_t CAMERA_SCROLL_COLUMNS = 1;
constexpr int32_t CAMERA_SCROLL_ROWS = 4;
// Direction value of camera_scroll that moves nothing.
constexpr int32_t CAMERA_SCROLL_NONE = 8;

// Saved with the game as one 32-byte block (4 entries of 8 bytes).
struct ViewBookmark {
    int32_t grid_offset; // tile at the view centre when stored, -1 = empty
    int32_t unused;      // -1 once cleared
};
static_assert(sizeof(ViewBookmark) == 8);
static_assert(offsetof(ViewBookmark, grid_offset) == 0);
static_assert(offsetof(ViewBookmark, unused) == 4);
static_assert(std::is_trivially_copyable_v<ViewBookmark>);

constexpr int32_t VIEW_BOOKMARK_COUNT = 4;
extern ViewBookmark view_bookmarks[VIEW_BOOKMARK_COUNT];
static_assert(sizeof(view_bookmarks) == 32);

// Keeps the camera inside camera_bounds with an even row; when the map is smaller than the view the
// right and bottom limits win.
void camera_clamp();
// Viewport layouts for the current screen width: side panel collapsed or expanded, and the small view of
// the building information window (5 x 15).
void city_view_layout_panel_collapsed();
void city_view_layout_panel_expanded();
void city_view_layout_small();
// Both ints of all four bookmarks to -1 (mission start, saved games older than version 143).
void view_bookmarks_clear();
