// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/app_main.h"
#include "app/display.h"
#include "app/mouse.h"
#include "app/scratch_buffer.h"
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "platform/platform.h"
#include "sim/pending_trace.h"

uint8_t current_screen_id;
uint8_t screen_redraw_request;

uint8_t quit_request;
int32_t app_active;
int32_t app_paused;

MouseState mouse_state;
uint8_t mouse_buttons;
uint8_t mouse_left_down_seen;
int16_t mouse_message_x;
int16_t mouse_message_y;

// The mouse messages leave position, held buttons and the left-down flag; the close message ends the
// window, which ends every message loop.
int32_t window_proc(const PlatMessage &m)
{
    if (m.type >= PLAT_MSG_MOUSEMOVE && m.type <= PLAT_MSG_RBUTTONUP) {
        mouse_message_x = static_cast<int16_t>(m.x);
        mouse_message_y = static_cast<int16_t>(m.y);
    }
    switch (m.type) {
    case PLAT_MSG_LBUTTONDOWN:
        mouse_left_down_seen = 1;
        mouse_buttons |= 1;
        break;
    case PLAT_MSG_LBUTTONUP:
        mouse_buttons &= static_cast<uint8_t>(~1);
        break;
    case PLAT_MSG_RBUTTONDOWN:
        mouse_buttons |= 2;
        break;
    case PLAT_MSG_RBUTTONUP:
        mouse_buttons &= static_cast<uint8_t>(~2);
        break;
    case PLAT_MSG_CLOSE: {
        quit_request = 3;
        PlatMessage quit{};
        quit.type = PLAT_MSG_QUIT;
        plat_post_message(quit);
        break;
    }
    default:
        break;
    }
    return 1;
}

// Position and held buttons from the window messages, with this frame's press and release edges.
void mouse_sample()
{
    MouseState &m = mouse_state;
    m.previous_left = m.left_held;
    m.previous_right = m.right_held;
    m.x = mouse_message_x;
    m.y = mouse_message_y;
    m.left_held = (mouse_buttons & 1) ? 1 : 0;
    m.right_held = (mouse_buttons & 2) ? 1 : 0;
    m.left_pressed = m.left_held && !m.previous_left;
    m.left_released = !m.left_held && m.previous_left;
    m.right_pressed = m.right_held && !m.previous_right;
    m.right_released = !m.right_held && m.previous_right;
}

void mouse_clear_frame_flags()
{
    mouse_left_down_seen = 0;
}

void cursor_set(int32_t id)
{
    cursor_current = id;
}

int32_t cursor_current;

void display_present(int force)
{
    if (force || display_state.present_now_request)
        display_state.present_now_request = 0;
}

uint8_t *scratch_buffer;

int32_t scratch_buffer_size;

void mouse_clear_release_edges()
{
    pending_trace("mouse_clear_release_edges");
}

void backbuffer_clear()
{
    pending_trace("backbuffer_clear");
}
