// Mouse sampling, cursors, edge scroll and the small back-buffer helpers.
#include "shell/mouse.h"

#include "platform/platform.h"
#include "records/settings_record.h"
#include "shell/display.h"
#include "shell/frame.h"
#include "shell/hooks.h"
#include "shell/window.h"

#include <cstring>

// Keeps one mouse sample per frame in game coordinates and answers hit tests, cursor changes and
// scroll directions from it and from the window procedure's state. mouse_sample reads the message
// position and the held buttons, scales the position and works out the edges by comparing with the
// sample before. The edge scroll feeds back into it: while view_scrolling is set, the next sample
// takes the live pointer instead of the last message. The drawing helpers at the end write 16-bit
// pixels straight into the display's back buffer.
MouseState mouse_state;
int32_t cursor_current = -1;

// clang-format off
const int32_t cursor_resource_table[CURSOR_COUNT] = {
    102, 150, 130, 142, 144, 145, 146, 147, 136, 148, 149, 152, 153, 154, 155, 156, 157, 159, 160,
};
// clang-format on

namespace
{
// A left press plays interface effect 0.
void click_effect()
{
    // The hook is optional, so a press without one is silent.
    if (shell_hooks.click_effect)
        shell_hooks.click_effect(0);
}
} // namespace

int32_t mouse_scale(int32_t value, int32_t game_size, int32_t window_size)
{
    // A window or game without a size would mean dividing by zero or clamping to -1, so the value
    // passes through unscaled.
    if (window_size <= 0 || game_size <= 0)
        return value;
    // The product is formed in 64 bits so that it cannot overflow. With a game of 800 in a window
    // of 1600, 400 gives 200, while 1600 gives 800 and is held at 799.
    int64_t scaled = static_cast<int64_t>(value) * game_size / window_size;
    if (scaled < 0)
        scaled = 0;
    if (scaled > game_size - 1)
        scaled = game_size - 1;
    return static_cast<int32_t>(scaled);
}

void mouse_sample()
{
    MouseState &m = mouse_state;
    int buttons = 0;
    plat_mouse_state(&m.system_x, &m.system_y, &buttons);
    int32_t message_x = mouse_message_x;
    int32_t message_y = mouse_message_y;
    // During a scroll the pointer read just now replaces the position of the last mouse message.
    if (view_scrolling) {
        message_x = m.system_x;
        message_y = m.system_y;
    }
    // The old values must be saved before the new ones are stored, because the move and edge tests
    // below compare the two.
    m.previous_x = m.x;
    m.previous_y = m.y;
    m.previous_left = m.left_held;
    m.previous_right = m.right_held;
    m.left_pressed = m.right_pressed = m.left_released = m.right_released = 0;
    m.moved = 0;

    const DisplayRect &window = display_state.window_rect;
    m.x = mouse_scale(message_x, display_state.width, window.width);
    m.y = mouse_scale(message_y, display_state.height, window.height);
    m.right_held = (mouse_buttons & 2) ? 1 : 0;
    m.left_held = (mouse_buttons & 1) ? 1 : 0;

    if (m.x != m.previous_x || m.y != m.previous_y) {
        m.moved = 1;
        m.last_move_time = frame_time_ms;
        m.still_ms = 0;
    } else {
        // Only a change of position restarts this time. The button changes below set moved but
        // leave still_ms and last_move_time alone.
        m.still_ms = frame_time_ms - m.last_move_time;
    }
    // Held states that did not change although the button went both down and up since the last sample
    // (a quick tap, or a quick release and press again) give both edges in this sample.
    const uint8_t edges = mouse_button_edges;
    // Taken and emptied together, so that a button message counts for one sample only.
    mouse_button_edges = 0;
    const bool left_both = (edges & MOUSE_EDGE_LEFT_DOWN) && (edges & MOUSE_EDGE_LEFT_UP);
    const bool right_both = (edges & MOUSE_EDGE_RIGHT_DOWN) && (edges & MOUSE_EDGE_RIGHT_UP);
    if (m.left_held != m.previous_left) {
        m.moved = 1;
        if (m.left_held) {
            m.left_pressed = 1;
            click_effect();
        } else {
            m.left_released = 1;
        }
    } else if (left_both) {
        m.moved = 1;
        m.left_pressed = 1;
        m.left_released = 1;
        click_effect();
    }
    if (m.right_held != m.previous_right) {
        m.moved = 1;
        if (m.right_held)
            m.right_pressed = 1;
        else
            m.right_released = 1;
    } else if (right_both) {
        m.moved = 1;
        m.right_pressed = 1;
        m.right_released = 1;
    }
}

// Resets two flags of the window procedure only; the held buttons and the edges waiting for
// mouse_sample stay as they are.
void mouse_clear_frame_flags()
{
    mouse_left_down_seen = 0;
    key_pressed_this_frame = 0;
}

void mouse_clear_release_edges()
{
    mouse_state.left_released = 0;
    mouse_state.right_released = 0;
}

void cursor_set(int32_t id)
{
    if (id < 0 || id >= CURSOR_COUNT)
        id = 0;
    // cursor_current starts at -1, so the first call reaches the platform even for cursor 0; later
    // repeats of the same id do not.
    if (id == cursor_current)
        return;
    cursor_current = id;
    plat_cursor_set(id);
}

bool mouse_in_rect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return mouse_state.x >= x && mouse_state.x < x + w && mouse_state.y >= y && mouse_state.y < y + h;
}

int32_t edge_scroll_direction_of(bool left, bool right, bool up, bool down)
{
    // Diagonals come before single sides, or left with up would end as 6 instead of 7. With
    // opposite sides the earlier test wins: left and right alone give 6.
    if (left && up)
        return 7;
    if (left && down)
        return 5;
    if (right && up)
        return 1;
    if (right && down)
        return 3;
    if (left)
        return 6;
    if (up)
        return 0;
    if (down)
        return 4;
    if (right)
        return 2;
    return 8;
}

namespace
{
struct EdgeSides {
    bool left, right, up, down;
};

// The window edges the pointer touches, or the arrow keys pressed since the last scroll step. The
// pointer is only seen over the window, so its edges take the place of the desktop's.
EdgeSides edge_scroll_sides()
{
    int x = 0;
    int y = 0;
    int buttons = 0;
    plat_mouse_state(&x, &y, &buttons);
    const DisplayRect &window = display_state.window_rect;
    // In a window 800 wide, x = 799 already touches the right edge. The size tests keep a window
    // without a size from reporting its right or lower edge.
    return EdgeSides{
        x <= 0 || scroll_key_left != 0, (window.width > 0 && x >= window.width - 1) || scroll_key_right,
        y <= 0 || scroll_key_up != 0, (window.height > 0 && y >= window.height - 1) || scroll_key_down};
}
} // namespace

int32_t edge_scroll_direction()
{
    // Returning here leaves the arrow keys and view_scrolling untouched, so a key pressed between
    // two steps waits for the step that is due.
    if (!shell_hooks.scroll_step_due || !shell_hooks.scroll_step_due())
        return 8;
    view_scrolling = 0;
    const EdgeSides e = edge_scroll_sides();
    if (e.left || e.right || e.up || e.down)
        view_scrolling = 1;
    // The keys are used up once the sides are read, so one recorded press gives one step.
    scroll_key_left = scroll_key_right = scroll_key_up = scroll_key_down = 0;
    return edge_scroll_direction_of(e.left, e.right, e.up, e.down);
}

// Only looks: unlike edge_scroll_direction it neither uses up the keys nor asks whether a step is
// due.
bool edge_scroll_pending()
{
    const EdgeSides e = edge_scroll_sides();
    return view_scrolling || e.left || e.right || e.up || e.down;
}

void backbuffer_rect_to_grey(int32_t x, int32_t y, int32_t w, int32_t h, int32_t shift)
{
    DisplayState &d = display_state;
    if (!d.pixels || shift < 0 || shift > 15)
        return;
    // The far corner is exclusive. For x = -5 and w = 20 the columns are 0 to 14; a rectangle
    // wholly outside leaves the loops empty.
    int32_t x0 = x < 0 ? 0 : x;
    int32_t y0 = y < 0 ? 0 : y;
    int32_t x1 = x + w > d.width ? d.width : x + w;
    int32_t y1 = y + h > d.height ? d.height : y + h;
    bool is565 = d.pixel_format_mode == PIXEL_FORMAT_565;
    for (int32_t row = y0; row < y1; row++) {
        uint16_t *line = d.pixels + static_cast<size_t>(row) * d.width;
        for (int32_t col = x0; col < x1; col++) {
            uint16_t p = line[col];
            int32_t r = is565 ? (p >> 11) & 0x1F : (p >> 10) & 0x1F;
            // Green has six bits in 565; dropping its lowest one puts all three channels on the
            // same 0..31 scale for the mean.
            int32_t g = is565 ? (p >> 6) & 0x1F : (p >> 5) & 0x1F;
            int32_t b = p & 0x1F;
            // Channels 31, 16 and 1 have the mean 16, and a shift of 1 makes that 8.
            int32_t v = ((r + g + b) / 3) >> shift;
            line[col] = static_cast<uint16_t>(is565 ? (v << 11) | (v << 6) | v : (v << 10) | (v << 5) | v);
        }
    }
}

void gdi_text_box_draw(const char *text)
{
    DisplayState &d = display_state;
    if (!text || !*text || !d.pixels || d.width <= 0 || d.height <= 0)
        return;
    int text_w = 0;
    int text_h = 0;
    plat_system_text_size(text, &text_w, &text_h);
    int32_t box_w = text_w + 52;
    int32_t box_h = text_h + 22;
    // Limiting the box to the screen also keeps left from going negative.
    if (box_w > d.width)
        box_w = d.width;
    if (box_h > d.height)
        box_h = d.height;
    int32_t free_h = d.height - box_h;
    // Three quarters of the free height lie above the box, less 24 rows when not in full screen.
    // With 560 free rows that is 280 + 140 = 420, or 396 in a window.
    int32_t top = free_h / 2 + free_h / 4 - (settings_record.full_screen ? 0 : 24);
    int32_t left = (d.width - box_w) / 2;
    if (top < 0)
        top = 0;
    const uint16_t white = 0xFFFF;
    // The pitch counts bytes and a pixel takes two. A pitch too small for a row falls back to the
    // width.
    const int32_t row_pixels = d.pitch / 2 >= d.width ? d.pitch / 2 : d.width;
    for (int32_t row = top; row < top + box_h && row < d.height; row++) {
        uint16_t *line = d.pixels + static_cast<size_t>(row) * row_pixels;
        bool edge_row = row == top || row == top + box_h - 1;
        for (int32_t col = left; col < left + box_w; col++)
            line[col] = (edge_row || col == left || col == left + box_w - 1) ? 0 : white;
    }
    // The text in black on the box's white, where the box leaves it: 26 pixels in, 11 down.
    plat_system_text_draw(d.pixels, row_pixels, d.width, d.height, left + 26, top + 11, text, 0, white);
}
