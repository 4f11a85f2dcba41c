// Per-screen layout overrides read from "dialog.loc", and the layout-aware drawing routines that move
// texts, numbers, button frames and strips, and the generic buttons of a screen, by those overrides.
#pragma once

#include "gfx/buttons.h"

#include <cstdint>
#include <vector>

constexpr int32_t LAYOUT_SCREEN_COUNT = 100;
constexpr const char *LAYOUT_FILE_NAME = "dialog.loc";
// Largest file read; a larger one is ignored.
constexpr int32_t LAYOUT_FILE_MAX_BYTES = 1 << 20;
// Positions and sizes a record may carry (pixels, relative to the origin); a record outside them makes
// the whole file ignored, since a huge width would have the drawing loops run for ever.
constexpr int32_t LAYOUT_COORD_MIN = -2048;
constexpr int32_t LAYOUT_COORD_MAX = 4096;
constexpr int32_t LAYOUT_SIZE_MAX = 4096;

enum LayoutKind : int32_t { LAYOUT_TEXT = 1, LAYOUT_BUTTON = 2, LAYOUT_BOX = 3 };

// One override as stored in the file: six little-endian int32. For texts and boxes the key is the
// position relative to the origin at which the code draws; for buttons key x is the 1-based button
// number in the table and key y is not used.
struct LayoutOverride {
    int32_t key_x;
    int32_t key_y;
    int32_t new_x;
    int32_t new_y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(LayoutOverride) == 24);

// The overrides of one screen. Each list holds its records in the order they were read; searches run
// from the last one read, as the file's later records win (buttons apply in the same order, so there
// the first one read wins).
struct LayoutScreenOverrides {
    std::vector<LayoutOverride> texts;
    std::vector<LayoutOverride> buttons;
    std::vector<LayoutOverride> boxes;
    uint8_t applied; // 1 = nothing left to apply to the screen's buttons
};
extern LayoutScreenOverrides layout_override_table[LAYOUT_SCREEN_COUNT];
extern uint8_t layout_overrides_loaded;

// Clears the table, sets the loaded flag, computes the menu and build-list widths, then reads the file.
void layout_overrides_load();
// Parses the file's bytes (as stored on disk) into the table; 0 read whole, 1 a cut-off block was
// dropped, 2 the file was refused and the table left empty. Logs what went wrong.
int32_t layout_overrides_parse(const uint8_t *data, int32_t size);
// Back to the state before the first load (tests).
void layout_overrides_reset();

// The override of the kind for (screen, x, y), or null.
const LayoutOverride *layout_override_find(int32_t kind, int32_t screen, int32_t x, int32_t y);

// Drawing at the overridden position (and width) of the current screen; the origin keys the lookup.
void layout_text_draw(int32_t group, int32_t number, int32_t x, int32_t y, int32_t font, uint16_t colour,
                      int32_t origin_x, int32_t origin_y);
void layout_text_draw_centered(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width,
                               int32_t font, uint16_t colour, int32_t origin_x, int32_t origin_y);
void layout_text_draw_wrapped(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width,
                              int32_t font, uint16_t colour, int32_t origin_x, int32_t origin_y);
// The string centred in the button's width at (x1 + dx + origin x, y1 + dy + origin y).
void layout_text_draw_in_rect(int32_t group, int32_t number, const GenericButton &button, int32_t font,
                              uint16_t colour, int32_t dx, int32_t dy, int32_t origin_x, int32_t origin_y);
void layout_number_draw(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y, int32_t font,
                        uint16_t colour, int32_t origin_x, int32_t origin_y);
void layout_button_frame_draw(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted,
                              int32_t origin_x, int32_t origin_y);
void layout_strip_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t force, int32_t style,
                       int32_t origin_x, int32_t origin_y);
// Moves the current screen's buttons once (then returns 0: nothing counts as hovered this frame);
// afterwards returns hovered unchanged.
int32_t layout_buttons_apply(int32_t x0, int32_t y0, GenericButton *table, int32_t count, int32_t hovered);
