// Control tables: hit tests and per-frame state of generic, image and sprite buttons.
#include "gfx/buttons.h"

#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "platform/platform.h"
#include "screens/view_rotation.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/screen_dispatch.h"
#include "shell/window.h"

// Matches a mouse snapshot against tables of on-screen controls, runs the callback of the entry
// that acts, and picks the pictures that show hover, press and flash. Callbacks take no arguments:
// the handlers store the entry's two integers in button_param1 and button_param2 just before the
// call. Mouse handlers set and count down the press and hover counters that the draw functions
// read, so durations are measured in handler calls; the flash state instead advances when drawn.
// Tables are scanned from the front, so the earlier of two overlapping entries gets the first
// chance, and a null table counts as empty.
int32_t button_param1;
int32_t button_param2;

// Mouse position at the latest hit, written by the hover and hit-test functions and left alone on
// a miss.
TooltipAnchor tooltip_anchor;
int32_t sprite_button_tooltip_index;
int32_t image_button_tooltip_index;
// Time at which the last hold-repeat step was taken, in the units of the now_ms argument.
uint32_t image_button_step_clock;

// clang-format off
const uint8_t image_button_repeat_steps[IMAGE_BUTTON_STEP_COUNT] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, // 8, 14, 19, 23
    0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, // 26, 29, 32, 34, 36, 39
    1, 1, 1, 1, 1, 1, 1, 0,                         // 40..46; 47 never
};
// clang-format on

// clang-format off
SpriteButton rotate_control = {0, 0, 36, 21, SPRITE_MOMENTARY, ROTATE_CONTROL_GROUP, 0, view_rotate_button,
                               button_none, 1, 0, 0, 0, 0, 0};
// clang-format on
int32_t rotate_control_zone;

namespace
{

// Right and bottom edges are exclusive, so two rectangles that share an edge never both claim a
// pixel.
bool inside(const ButtonMouse &m, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return m.x >= left && m.x < right && m.y >= top && m.y < bottom;
}

bool inside_generic(const ButtonMouse &m, int32_t x0, int32_t y0, const GenericButton &b)
{
    return inside(m, x0 + b.x1, y0 + b.y1, x0 + b.x2, y0 + b.y2);
}

// Image buttons are square: one size serves as both width and height.
bool inside_image(const ButtonMouse &m, int32_t x0, int32_t y0, const ImageButton &b)
{
    return inside(m, x0 + b.x, y0 + b.y, x0 + b.x + b.size, y0 + b.y + b.size);
}

bool inside_sprite(const ButtonMouse &m, int32_t x0, int32_t y0, const SpriteButton &b)
{
    return inside(m, x0 + b.x, y0 + b.y, x0 + b.x + b.width, y0 + b.y + b.height);
}

void anchor_at(const ButtonMouse &m)
{
    tooltip_anchor.x = m.x;
    tooltip_anchor.y = m.y;
}

// The parameters are stored even when the callback is null, and before the call because the
// callback reads them from the globals.
void run(ButtonCallback callback, int32_t param1, int32_t param2)
{
    button_param1 = param1;
    button_param2 = param2;
    if (callback)
        callback();
}

// The picture of a sprite button this frame; advances its flash state.
int32_t sprite_button_image(SpriteButton &b)
{
    const int32_t base = sprite_group_first_image(b.group) + b.image_offset;
    // A flash and a press count frames: the next ones come at the idle pace.
    if (b.flash_state || b.press_timer)
        frame_wake_after(FRAME_PACE_MS);
    // Disabled wins over flash, press and hover, and returning here also freezes the flash state.
    if (!b.enabled)
        return base + 3;
    // The state packs frames left * 4 + phase, where phase 1 shows base and phase 2 shows base +
    // 1. From 62 it goes 58, 54 ... 2; at 2 no frames are left, so the phase flips to 1 and the
    // state becomes 15 * 4 + 1 = 61. Each picture thus lasts 16 draws, and the flash runs on until
    // something clears the state.
    if (b.flash_state) {
        int32_t frames = b.flash_state / 4;
        int32_t phase = b.flash_state % 4;
        if (frames == 0) {
            phase = phase == 2 ? 1 : 2;
            frames = 16;
        }
        b.flash_state = static_cast<uint8_t>((frames - 1) * 4 + phase);
        return base + phase - 1;
    }
    // The timer still has its full value only if no countdown has run since the press, so that
    // draw asks for immediate presentation.
    if (b.press_timer) {
        if (b.press_timer == SPRITE_PRESS_FRAMES)
            display_state.present_now_request = 1;
        return base + 2;
    }
    if (b.hover_countdown)
        return base + 1;
    return base;
}

} // namespace

void button_none() {}

// Copies the live mouse globals into one value, so a whole table scan works from the same input;
// the overloads without a mouse argument go through here.
ButtonMouse button_mouse_current()
{
    ButtonMouse m{};
    m.x = mouse_state.x;
    m.y = mouse_state.y;
    m.left_held = mouse_state.left_held;
    m.right_held = mouse_state.right_held;
    m.left_pressed = mouse_state.left_pressed;
    m.right_pressed = mouse_state.right_pressed;
    m.left_released = mouse_state.left_released;
    m.right_released = mouse_state.right_released;
    m.left_down_message_seen = mouse_left_down_seen;
    return m;
}

// Pure hit test: returns the 1-based index, or 0 for a miss, whatever the entry's kind, and runs
// no callback.
int32_t generic_button_at(const ButtonMouse &mouse, int32_t x0, int32_t y0, const GenericButton *table,
                          int32_t count)
{
    for (int32_t i = 0; table && i < count; i++)
        if (inside_generic(mouse, x0, y0, table[i])) {
            anchor_at(mouse);
            return i + 1;
        }
    return 0;
}

int32_t generic_button_at(int32_t x0, int32_t y0, const GenericButton *table, int32_t count)
{
    return generic_button_at(button_mouse_current(), x0, y0, table, count);
}

int32_t generic_buttons_handle_mouse(const ButtonMouse &mouse, int32_t x0, int32_t y0,
                                     const GenericButton *table, int32_t count)
{
    // A left-down message counts as a press here and for image buttons; the sprite handler looks
    // at left_pressed alone.
    const bool left_down = mouse.left_pressed || mouse.left_down_message_seen;
    for (int32_t i = 0; table && i < count; i++) {
        const GenericButton &b = table[i];
        // An entry that is missed, or whose kind does not match this event, is passed over, so a
        // later overlapping entry can still act.
        if (!inside_generic(mouse, x0, y0, b))
            continue;
        ButtonCallback callback = nullptr;
        if (b.kind == GENERIC_PRESS_EITHER) {
            if (left_down)
                callback = b.left_callback;
            else if (mouse.right_pressed)
                callback = b.right_callback;
            else
                continue;
        } else if (b.kind == GENERIC_RELEASE_EITHER) {
            if (mouse.left_released)
                callback = b.left_callback;
            else if (mouse.right_released)
                callback = b.right_callback;
            else
                continue;
        } else if (b.kind == GENERIC_PRESS_LEFT) {
            if (!left_down)
                continue;
            callback = b.left_callback;
        } else {
            continue;
        }
        run(callback, b.param1, b.param2);
        return i + 1;
    }
    return 0;
}

int32_t generic_buttons_handle_mouse(int32_t x0, int32_t y0, const GenericButton *table, int32_t count)
{
    return generic_buttons_handle_mouse(button_mouse_current(), x0, y0, table, count);
}

void image_buttons_draw(int32_t x0, int32_t y0, const ImageButton *table, int32_t count)
{
    for (int32_t i = 0; table && i < count; i++) {
        const ImageButton &b = table[i];
        // The pressed picture sits directly before the normal one in the image numbering.
        if (b.press_countdown) {
            image_draw(b.image_id - 1, x0 + b.x, y0 + b.y);
            display_state.present_now_request = 1;
        } else {
            image_draw(b.image_id, x0 + b.x, y0 + b.y);
        }
    }
}

// A press fires at once; holding then fires at the steps marked in image_button_repeat_steps,
// which come closer together. Returns the 1-based index only when an entry fires, so 0 also covers
// a button that is merely held.
int32_t image_buttons_handle_mouse(const ButtonMouse &mouse, uint32_t now_ms, int32_t x0, int32_t y0,
                                   ImageButton *table, int32_t count)
{
    // Unsigned difference: the clock wraps like a 32-bit counter.
    const bool step_due = now_ms - image_button_step_clock >= IMAGE_BUTTON_STEP_MS;
    // Restarting from now_ms rather than adding the interval means a long frame yields one step,
    // not a burst of catch-up steps.
    if (step_due)
        image_button_step_clock = now_ms;
    // Counters run down before the hit test, so a press made below keeps its full count for the
    // next draw. A countdown reaching 0 also ends the hold sequence.
    for (int32_t i = 0; table && i < count; i++) {
        ImageButton &b = table[i];
        if (b.press_countdown)
            b.press_countdown--;
        if (b.press_countdown == 0)
            b.repeat_step = 0;
    }
    for (int32_t i = 0; table && i < count; i++) {
        ImageButton &b = table[i];
        if (!inside_image(mouse, x0, y0, b))
            continue;
        if (mouse.left_pressed || mouse.left_down_message_seen) {
            b.press_countdown = IMAGE_PRESS_FRAMES;
            b.repeat_step = 0;
            run(b.callback, b.param1, b.param2);
            return i + 1;
        }
        // The first entry under the mouse decides the result, even when it does nothing.
        if (!mouse.left_held)
            return 0;
        // Re-armed on every call while held, even between steps, to keep the button drawn pressed
        // and its repeat_step alive.
        b.press_countdown = IMAGE_PRESS_FRAMES;
        if (!step_due)
            return 0;
        b.repeat_step++;
        bool fire = false;
        // Past the end of the table the step is pinned to the last index, so each further due step
        // overflows again and fires: the fastest repeat rate.
        if (b.repeat_step >= IMAGE_BUTTON_STEP_COUNT) {
            b.repeat_step = IMAGE_BUTTON_STEP_COUNT - 1;
            fire = true;
        } else if (b.repeat_step >= 8 && image_button_repeat_steps[b.repeat_step]) {
            fire = true;
        }
        if (!fire)
            return 0;
        run(b.callback, b.param1, b.param2);
        return i + 1;
    }
    return 0;
}

int32_t image_buttons_handle_mouse(int32_t x0, int32_t y0, ImageButton *table, int32_t count)
{
    return image_buttons_handle_mouse(button_mouse_current(), plat_time_ms(), x0, y0, table, count);
}

// `first` offsets the result so that several tables can share one index range. A miss leaves the
// index and the anchor as they were.
void image_buttons_hover_index(const ButtonMouse &mouse, int32_t x0, int32_t y0, const ImageButton *table,
                               int32_t count, int32_t first)
{
    for (int32_t i = 0; table && i < count; i++)
        if (inside_image(mouse, x0, y0, table[i])) {
            anchor_at(mouse);
            image_button_tooltip_index = first + i;
            return;
        }
}

void image_buttons_hover_index(int32_t x0, int32_t y0, const ImageButton *table, int32_t count, int32_t first)
{
    image_buttons_hover_index(button_mouse_current(), x0, y0, table, count, first);
}

void sprite_buttons_draw(int32_t x0, int32_t y0, SpriteButton *table, int32_t count)
{
    for (int32_t i = 0; table && i < count; i++) {
        SpriteButton &b = table[i];
        // Without a redraw request only flashing buttons are drawn, since their state advances by
        // being drawn.
        if (!sprite_buttons_redraw_all && !screen_redraw_request && !b.flash_state)
            continue;
        // An entry without a picture group (a table slot no screen has filled) draws nothing rather than
        // a picture counted from the archive's first image.
        if (b.group <= 0)
            continue;
        image_draw(sprite_button_image(b), x0 + b.x, y0 + b.y);
    }
}

// Returns the 1-based index of the button that acted, otherwise 1 if a hover began or ended and 0
// if nothing changed; a 1 can therefore mean either the first entry or a hover change.
int32_t sprite_buttons_handle_mouse(const ButtonMouse &mouse, int32_t x0, int32_t y0, SpriteButton *table,
                                    int32_t count)
{
    if (!table || count <= 0)
        return 0;
    for (int32_t i = 0; i < count; i++) {
        SpriteButton &b = table[i];
        // Radio buttons are left out: their timer is a latch that stays set until a radio button
        // in the same table is clicked.
        if ((b.kind == SPRITE_MOMENTARY || b.kind == SPRITE_HELD) && b.press_timer) {
            if (--b.press_timer == 0)
                sprite_buttons_redraw_all = 1;
        }
    }
    int32_t hover_changed = 0;
    for (int32_t i = 0; i < count; i++) {
        SpriteButton &b = table[i];
        // Entering sets the count to 2. After the mouse leaves, one call takes it to 1 and the
        // next to 0, which reports the change.
        if (b.hover_countdown && --b.hover_countdown == 0)
            hover_changed = 1;
        if (b.enabled && inside_sprite(mouse, x0, y0, b)) {
            anchor_at(mouse);
            if (b.hover_countdown == 0)
                hover_changed = 1;
            b.hover_countdown = 2;
        } else if (b.hover_countdown) {
            // The mouse left it: the frame that ends the countdown redraws it plain.
            frame_wake_after(FRAME_PACE_MS);
        }
    }
    // Only a button under the mouse acts. A button keeps its hover countdown for one frame after the
    // mouse left it; taking the first button still counting down would hand a click on a button to its
    // neighbour earlier in the table when the mouse moved between them in that frame, and a click on
    // empty space to the button just left.
    int32_t candidate = -1;
    for (int32_t i = 0; i < count; i++)
        if (table[i].enabled && table[i].hover_countdown == 2 && inside_sprite(mouse, x0, y0, table[i])) {
            candidate = i;
            break;
        }
    if (candidate < 0)
        return hover_changed;
    SpriteButton &b = table[candidate];
    // A held button acts on every call while the left button is down; the other kinds need a fresh
    // left press or a right release.
    if (b.kind == SPRITE_HELD) {
        if (!mouse.left_pressed && !mouse.left_held)
            return hover_changed;
    } else if (!mouse.left_pressed && !mouse.right_released) {
        return hover_changed;
    }
    // Releases every latched radio button in the table before the clicked one is latched below.
    if (b.kind == SPRITE_RADIO) {
        for (int32_t i = 0; i < count; i++)
            if (table[i].kind == SPRITE_RADIO && table[i].press_timer) {
                table[i].press_timer = 0;
                sprite_buttons_redraw_all = 1;
            }
    }
    button_param1 = b.param1;
    button_param2 = b.param2;
    ButtonCallback callback;
    if (mouse.left_pressed) {
        b.press_timer = SPRITE_PRESS_FRAMES;
        b.flash_state = 0;
        callback = b.left_callback;
    } else if (mouse.right_released) {
        callback = b.right_callback;
    } else {
        // Reached only by a SPRITE_HELD button whose left button is still down from an earlier
        // call.
        b.press_timer = SPRITE_PRESS_FRAMES;
        callback = b.left_callback;
    }
    if (callback)
        callback();
    return candidate + 1;
}

int32_t sprite_buttons_handle_mouse(int32_t x0, int32_t y0, SpriteButton *table, int32_t count)
{
    return sprite_buttons_handle_mouse(button_mouse_current(), x0, y0, table, count);
}

// Disabled entries match too, unlike in the mouse handler.
void sprite_buttons_hover_index(const ButtonMouse &mouse, int32_t x0, int32_t y0, const SpriteButton *table,
                                int32_t count, int32_t first)
{
    for (int32_t i = 0; table && i < count; i++)
        if (inside_sprite(mouse, x0, y0, table[i])) {
            anchor_at(mouse);
            sprite_button_tooltip_index = first + i;
            return;
        }
}

void sprite_buttons_hover_index(int32_t x0, int32_t y0, const SpriteButton *table, int32_t count,
                                int32_t first)
{
    sprite_buttons_hover_index(button_mouse_current(), x0, y0, table, count, first);
}

// Treats one sprite button as three zones. param1 must be chosen before the shared handler runs,
// because that handler copies it to button_param1 for the callback.
bool rotate_control_handle_mouse(const ButtonMouse &mouse)
{
    rotate_control_zone = 0;
    SpriteButton &c = rotate_control;
    if (inside_sprite(mouse, 0, 0, c)) {
        // With a width of 36, offsets 0 to 11 give 1, 24 to 35 give 2, and the middle 12 to 23
        // give 0.
        const int32_t w = c.width;
        if (mouse.x < c.x + w / 3)
            c.param1 = 1;
        else if (mouse.x >= c.x + (2 * w) / 3)
            c.param1 = 2;
        else
            c.param1 = 0;
    }
    sprite_buttons_handle_mouse(mouse, 0, 0, &c, 1);
    // The hover count outlasts the mouse by one call, so that call still returns true with the
    // last zone.
    if (!c.hover_countdown)
        return false;
    button_param1 = c.param1;
    sprite_buttons_redraw_all = 1;
    rotate_control_draw();
    // Shifted by one so that 0 can mean no zone: 1 is the middle, 2 the left third, 3 the right
    // third.
    rotate_control_zone = c.param1 + 1;
    return true;
}

bool rotate_control_handle_mouse()
{
    return rotate_control_handle_mouse(button_mouse_current());
}

// This picture group has its own layout: base is idle, base + 1 to 3 are the hovered zones and
// base + 4 to 6 the pressed ones, both indexed by param1.
void rotate_control_draw()
{
    const SpriteButton &c = rotate_control;
    const int32_t base = sprite_group_first_image(c.group);
    int32_t id = base;
    if (c.press_timer) {
        id = base + 4 + c.param1;
        if (c.press_timer == SPRITE_PRESS_FRAMES)
            display_state.present_now_request = 1;
    } else if (c.hover_countdown) {
        id = base + 1 + c.param1;
    }
    image_draw(id, c.x, c.y);
}

// Clamps to 0 to 100 and rounds down: row 3 of 8 gives 300 / 8 = 37. An empty range gives 0 and
// never reaches the division.
int32_t scroll_thumb_percent(int32_t row, int32_t range)
{
    if (row <= 0 || range <= 0)
        return 0;
    return row >= range ? 100 : row * 100 / range;
}
