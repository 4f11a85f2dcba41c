// Control tables: generic, image and sprite buttons with their hit tests, hover, repeat, radio and flash
// behaviour, the parameters handed to callbacks, and the three-zone view rotation control.
#pragma once

#include "gfx/button_params.h"

#include <cstdint>

// Callbacks take no arguments; they read button_param1 and button_param2.
using ButtonCallback = void (*)();
// The callback of every slot that does nothing (most right-button slots).
void button_none();

// Trigger kinds of generic buttons.
enum GenericButtonKind : uint8_t {
    GENERIC_PRESS_EITHER = 1,   // a press of either button (or a left-down message between frames)
    GENERIC_RELEASE_EITHER = 3, // a release of either button
    GENERIC_PRESS_LEFT = 4,     // a left press (or a left-down message between frames)
};

// An invisible rectangle the screen draws itself; x1 <= mouse x < x2 and y1 <= mouse y < y2, relative
// to the table origin.
struct GenericButton {
    int16_t x1, y1, x2, y2;
    ButtonCallback left_callback;
    ButtonCallback right_callback;
    uint8_t kind; // GenericButtonKind
    int32_t param1;
    int32_t param2;
};

// Kind of every image button: fires on a click and repeats while held.
constexpr uint8_t IMAGE_BUTTON_REPEAT = 4;

// A size x size square drawn from a global image id; image id - 1 is its pressed picture.
struct ImageButton {
    int16_t x, y;
    int16_t image_id;
    int16_t size;
    ButtonCallback callback;
    uint8_t press_countdown; // frames the pressed picture still shows
    uint8_t repeat_step;     // 30 ms steps the left button has been held
    uint8_t kind;            // IMAGE_BUTTON_REPEAT
    int32_t param1;
    int32_t param2;
};

enum SpriteButtonKind : int16_t {
    SPRITE_RADIO = 2,     // stays pressed until another radio button of its table is clicked
    SPRITE_MOMENTARY = 4, // shows pressed for 20 frames
    SPRITE_HELD = 6,      // fires every frame while the left button is held over it
};

// A button drawn from a sprite group: base (normal), base + 1 (lit), base + 2 (pressed), base + 3
// (disabled), where base is the group's first image plus the image offset.
struct SpriteButton {
    int16_t x, y, width, height;
    int16_t kind; // SpriteButtonKind
    int16_t group;
    int16_t image_offset;
    ButtonCallback left_callback;
    ButtonCallback right_callback;
    uint8_t enabled;
    uint8_t press_timer;     // frames
    uint8_t hover_countdown; // 2 while under the mouse, then 1 for one frame after it left
    uint8_t flash_state;     // frames left x 4 + phase (1 lit, 2 normal); 0 = not flashing
    int32_t param1;
    int32_t param2;
};

// The mouse as the handlers read it for one frame: position in game pixels, held buttons, this frame's
// edges, and whether a left-button-down message arrived since the previous frame (which catches a click
// pressed and released between two frames).
struct ButtonMouse {
    int32_t x;
    int32_t y;
    uint8_t left_held;
    uint8_t right_held;
    uint8_t left_pressed;
    uint8_t right_pressed;
    uint8_t left_released;
    uint8_t right_released;
    uint8_t left_down_message_seen;
};
// The frame's mouse as sampled by the shell.
ButtonMouse button_mouse_current();

struct TooltipAnchor {
    int32_t x;
    int32_t y;
};

// sprite_buttons_redraw_all (shell/screen_dispatch.h) asks every sprite-button table to be drawn whole;
// the foreground pass clears it after drawing.
// The 1-based index of the generic button under the mouse in the current screen's main table (0 none)
// and in a second table live with the screen state: hovered_button_index and hovered_button_index_2
// (shell/screen_dispatch.h). Each screen's input steps set them every frame.
// The mouse position recorded whenever a hit test finds a button; the input dispatcher resets it to the
// mouse position at the start of every frame.
extern TooltipAnchor tooltip_anchor;
// Tooltip number of the sprite or image button under the mouse; the input dispatcher zeroes both every
// frame.
extern int32_t sprite_button_tooltip_index;
extern int32_t image_button_tooltip_index;

// Entry k (8..47) is 1 when a held image button fires at repeat step k.
constexpr int32_t IMAGE_BUTTON_STEP_COUNT = 48;
extern const uint8_t image_button_repeat_steps[IMAGE_BUTTON_STEP_COUNT];
// Milliseconds between repeat steps of a held image button.
constexpr uint32_t IMAGE_BUTTON_STEP_MS = 30;
// Clock (platform milliseconds) of the last repeat step, shared by every image-button table.
extern uint32_t image_button_step_clock;

// Frames a momentary or held sprite button shows pressed, and an image button's pressed countdown.
constexpr uint8_t SPRITE_PRESS_FRAMES = 20;
constexpr uint8_t IMAGE_PRESS_FRAMES = 3;

// Results are 1-based indices, 0 meaning none. Origins are screen pixels.
int32_t generic_button_at(int32_t x0, int32_t y0, const GenericButton *table, int32_t count);
int32_t generic_button_at(const ButtonMouse &mouse, int32_t x0, int32_t y0, const GenericButton *table,
                          int32_t count);
// The button that fired (its callback ran with its parameters), else 0.
int32_t generic_buttons_handle_mouse(int32_t x0, int32_t y0, const GenericButton *table, int32_t count);
int32_t generic_buttons_handle_mouse(const ButtonMouse &mouse, int32_t x0, int32_t y0,
                                     const GenericButton *table, int32_t count);

// Every button: image id - 1 while its press countdown runs, else image id; asks for a present while
// any countdown runs.
void image_buttons_draw(int32_t x0, int32_t y0, const ImageButton *table, int32_t count);
// Click and auto-repeat on the platform clock; the button that fired, else 0.
int32_t image_buttons_handle_mouse(int32_t x0, int32_t y0, ImageButton *table, int32_t count);
int32_t image_buttons_handle_mouse(const ButtonMouse &mouse, uint32_t now_ms, int32_t x0, int32_t y0,
                                   ImageButton *table, int32_t count);
// For the first button containing the mouse: tooltip_anchor and the tooltip index = first + position.
void image_buttons_hover_index(int32_t x0, int32_t y0, const ImageButton *table, int32_t count,
                               int32_t first);
void image_buttons_hover_index(const ButtonMouse &mouse, int32_t x0, int32_t y0, const ImageButton *table,
                               int32_t count, int32_t first);

// Draws the buttons when a redraw is requested or while they flash.
void sprite_buttons_draw(int32_t x0, int32_t y0, SpriteButton *table, int32_t count);
// The button that acted, 1 for a hover change alone, else 0.
int32_t sprite_buttons_handle_mouse(int32_t x0, int32_t y0, SpriteButton *table, int32_t count);
int32_t sprite_buttons_handle_mouse(const ButtonMouse &mouse, int32_t x0, int32_t y0, SpriteButton *table,
                                    int32_t count);
// As image_buttons_hover_index; disabled buttons count too.
void sprite_buttons_hover_index(int32_t x0, int32_t y0, const SpriteButton *table, int32_t count,
                                int32_t first);
void sprite_buttons_hover_index(const ButtonMouse &mouse, int32_t x0, int32_t y0, const SpriteButton *table,
                                int32_t count, int32_t first);

// The view rotation control: one sprite button 36 x 21 at y 0 split into three zones (0 middle, 1 left
// third, 2 right third). Its base image is the first of its group; base + 1 + zone lit, base + 4 + zone
// pressed. The side-panel layout sets its x.
constexpr int16_t ROTATE_CONTROL_GROUP = 432;
extern SpriteButton rotate_control;
// Zone + 1 while the mouse is over the control, else 0 (the tooltips read it).
extern int32_t rotate_control_zone;
bool rotate_control_handle_mouse();
bool rotate_control_handle_mouse(const ButtonMouse &mouse);
void rotate_control_draw();

// Where a list's scroll bar thumb stands, in percent of the bar: 0 at the first row, 100 once the last
// row shows, else row × 100 / range (range: the rows the list can scroll).
int32_t scroll_thumb_percent(int32_t row, int32_t range);
