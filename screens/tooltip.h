// Tooltips: a framed box of text that follows the mouse over a control, the explanation of the
// information overlay's value under the cursor, and the city figures and goods boxes. Each frame decides
// anew; only the hover start carries over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TooltipKind : int32_t {
    TOOLTIP_BUTTON = 0,       // text of group 68, or a resource name
    TOOLTIP_OVERLAY = 1,      // the overlay's explanation, group 66
    TOOLTIP_CITY_FIGURES = 2, // the city's unemployment, ratings and tax
    TOOLTIP_GOODS = 3,        // the luxury kinds the city can import
};

constexpr int32_t TOOLTIP_TEXT_SIZE = 200;
constexpr int32_t TOOLTIP_HOVER_MS = 150;
constexpr int32_t TOOLTIP_BUTTON_TEXT_GROUP = 68;
constexpr int32_t TOOLTIP_OVERLAY_TEXT_GROUP = 66;
constexpr int32_t TOOLTIP_RESOURCE_TEXT_GROUP = 23;

// The tooltip shown (0 none) and the screen it belongs to; while a tooltip is shown the background
// pass redraws its screen instead of the current one.
extern int32_t tooltip_id;
extern int32_t tooltip_screen_id;
extern int32_t tooltip_kind;
// The tooltip's text (overlay explanations), the tile it was made for and the hover start (frame ms).
extern char tooltip_text[TOOLTIP_TEXT_SIZE];
extern int32_t tooltip_tile;
extern int32_t tooltip_hover_start;
// A resource under the mouse (1..35) turns a button tooltip into the resource's name; 0 none.
extern int32_t tooltip_resource;

// The frame's steps, in this order; tooltip_draw and tooltip_end only while the id is non-zero.
bool tooltip_decide();
bool tooltip_city_decide();
void tooltip_draw();
bool tooltip_end();
// The city view's own tooltip (an overlay explanation or the city figures box) in a framed box beside
// the cursor (screen 35); nothing while no such tooltip is shown.
void tooltip_draw_city();
// Clears the tooltip and restarts the hover timer.
void tooltip_reset();

// The button tooltip's text number for the control under the mouse on the current screen, 0 none.
int32_t tooltip_control_id();
// The entry of the resource names (text group 23) a resource tooltip shows: the resource itself, but
// luxury goods are named by the chosen trade partner's luxury kind (entry 33 on screen 78).
int32_t tooltip_resource_entry(int32_t resource);
// The overlay explanation for the tile, or an empty text when the overlay explains nothing there.
std::string tooltip_overlay_text(int32_t overlay, int32_t grid_offset);
// The text laid out in rows of at most width pixels ("@L" breaks a row).
std::vector<std::string> tooltip_rows(const std::string &text, int32_t width, int32_t font);
