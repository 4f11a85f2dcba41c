// The main window over the platform layer, the single-instance lock and the window procedure.
#include "app/window.h"

#include "app/app_main.h"
#include "app/display.h"
#include "app/screen_dispatch.h"
#include "audio/bink_player.h"
#include "audio/sound.h"
#include "audio/video.h"
#include "cityview/camera.h"
#include "cityview/view_hotkeys.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/random.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "records/settings_record.h"
#include "screens/city_hotkeys.h"
#include "shell/hooks.h"
#include "shell/mouse.h"

#include <cstdio>
#include <cstring>

// Creates and destroys the main window and turns platform messages into the flags and calls the
// game works with. window_create prepares the display state, takes the instance lock, opens the
// window and starts drawing; window_hooks_install hands handle_message to the shell as the window
// procedure. Messages mostly leave their result in shared state such as mouse bits, redraw
// requests and the active, paused and minimised flags. main_window_alive ties it together: it is
// set once the window exists, and without it messages are ignored.
int32_t was_minimised;
int32_t desktop_width;
int32_t desktop_height;
int32_t desktop_depth;

namespace
{

constexpr int32_t SCREEN_MESSAGE_BOX = 84;

// Cleared at the start of the teardown, so a second window_destroy returns at once.
bool main_window_alive;

// One running copy per working folder: a lock named after the working folder, held until shutdown.
bool instance_lock_take()
{
    char folder[START_FOLDER_SIZE];
    // An unreadable working folder also counts as failure, and window_create then gives up.
    return plat_current_folder(folder, sizeof folder) && plat_instance_lock_take(folder);
}

// The 19 cursors: a small arrow outline, each id with its own fill colour so they can be told apart.
void cursors_define()
{
    constexpr int W = 12;
    constexpr int H = 19;
    // clang-format off
    static const char *const shape[H] = {
        "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ", "X....X      ",
        "X.....X     ", "X......X    ", "X.......X   ", "X........X  ", "X.........X ", "X......XXXXX",
        "X...X..X    ", "X..XX..X    ", "X.X  X..X   ", "XX   X..X   ", "X     X..X  ", "      X..X  ",
        "       XX   ",
    };
    // clang-format on
    for (int32_t id = 0; id < CURSOR_COUNT; id++) {
        uint16_t pixels[W * H];
        // Cursor 0 is white; the others step through the colours, so id 1 gets 0x8C63 and id 2
        // gets 0x98C6. The largest product, for id 18, still fits 16 bits.
        uint16_t fill = id == 0 ? 0xFFFF : static_cast<uint16_t>(0x8000 | (id * 0x0C63));
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                char c = shape[y][x];
                // The outline is 0x0001 and not 0, because 0 is the value of the blank pixels
                // around the arrow.
                pixels[y * W + x] = c == 'X' ? 0x0001 : (c == '.' ? fill : 0);
            }
        plat_cursor_define(id, pixels, W, H, 0, 0);
    }
}

// The alive flag drops before drawing and window are taken down, so messages arriving meanwhile
// are ignored by handle_message. The quit message goes last and is what ends a loop still waiting
// for messages.
void window_destroy()
{
    if (!main_window_alive)
        return;
    video_close_on_destroy();
    main_window_alive = false;
    ddraw_end(1);
    plat_window_destroy();
    PlatMessage quit{};
    quit.type = PLAT_MSG_QUIT;
    plat_post_message(quit);
}

void activate_app(bool active)
{
    // An activate message alone is not enough: the platform must agree that the window is active,
    // and a minimised window stays inactive until it is shown again.
    if (active && plat_window_is_active() && !was_minimised) {
        app_active = 1;
        log_write("OK :Active.  ", nullptr, 0);
    } else {
        app_active = 0;
        log_write("OK :Not active.  ", nullptr, 0);
    }
    // Coming back from a pause, the surfaces are restored first and direct draw is rebuilt only if
    // that fails. When both fail the pause stays, so a later activation tries again.
    if (app_paused && app_active) {
        int ok = surfaces_restore();
        if (!ok && plat_window_is_active()) {
            log_write("ERR:Re-initializing direct draw.  ", nullptr, 0);
            ok = ddraw_restart();
        }
        if (ok)
            app_check_foreground();
    }
    screen_redraw_request = 1;
    display_state.present_now_request = 1;
}

// The caller has already cleared was_minimised. The pause ends here only if the window is active
// by now; otherwise that is left to activate_app.
void window_shown_again()
{
    app_check_foreground();
    app_active = 1;
    display_window_rect_refresh();
    display_present(1);
    screen_redraw_request = 1;
    display_state.present_now_request = 1;
}

} // namespace

bool window_instance_lock_path(char *out, size_t out_size)
{
    char folder[START_FOLDER_SIZE];
    // Uses the same folder call as instance_lock_take, so the path belongs to the lock this copy
    // would take.
    return plat_current_folder(folder, sizeof folder) && plat_instance_lock_path(folder, out, out_size);
}

void window_desktop_read()
{
    plat_desktop_size(&desktop_width, &desktop_height, &desktop_depth);
}

bool window_exists()
{
    return main_window_alive;
}

void window_instance_release()
{
    plat_instance_lock_release();
}

// Returns 0 when the lock or the window cannot be had, otherwise the result of ddraw_restart. A
// lock already taken is not given back here on failure; window_instance_release does that.
int window_create()
{
    start_folder_take();
    random_seed();
    display_state_reset();
    // The resolution mode is applied before the window opens, because the window is created with
    // the width and height in display_state.
    display_resolution_switch(settings_record.resolution_mode);
    window_desktop_read();
    // Taken before any window opens, so a second copy from the same folder stops without showing
    // one.
    if (!instance_lock_take())
        return 0;
    cursors_define();
    const char *title = text_get(9, 9);
    // A missing or empty title text falls back to the fixed name.
    if (!plat_window_create(title && *title ? title : "Mervask", display_state.width, display_state.height,
                            settings_record.full_screen != 0))
        return 0;
    // Set before drawing starts, so window_destroy can still remove the window if ddraw_restart
    // fails.
    main_window_alive = true;
    bink_player_create();
    return ddraw_restart();
}

void app_pause()
{
    log_write("OK :Paused.  ", nullptr, 0);
    app_paused = 1;
    display_state.present_now_request = 1;
}

// Only ever lifts a pause; it never starts one.
void app_check_foreground()
{
    if (main_window_alive && plat_window_is_active())
        app_paused = 0;
}

void view_bookmark_store(int32_t n)
{
    if (n < 0 || n >= VIEW_BOOKMARK_COUNT)
        return;
    // From these four screens the game first changes to the city screen; from other screens apart
    // from the city itself the call does nothing.
    if (current_screen_id == 30 || current_screen_id == 31 || current_screen_id == 32 ||
        current_screen_id == 73) {
        current_screen_id = SCREEN_ID_CITY;
        screen_redraw_request = 1;
    }
    if (current_screen_id != SCREEN_ID_CITY)
        return;
    int32_t offset = camera_grid_offset();
    // A negative offset means no usable position, and the bookmark keeps its earlier one.
    if (offset >= 0)
        view_bookmarks[n].grid_offset = offset;
}

void view_bookmark_go(int32_t n)
{
    // A negative grid offset marks an empty bookmark. It is tested before the screen changes, so
    // an empty slot leaves the player where they are.
    if (n < 0 || n >= VIEW_BOOKMARK_COUNT || view_bookmarks[n].grid_offset < 0)
        return;
    if (current_screen_id == 30 || current_screen_id == 31 || current_screen_id == 32 ||
        current_screen_id == 73)
        current_screen_id = SCREEN_ID_CITY;
    if (current_screen_id != SCREEN_ID_CITY)
        return;
    city_view_go_to(view_bookmarks[n].grid_offset);
    screen_redraw_request = 1;
}

namespace
{
// Returns 1 for everything except an Escape key press, which gives 0.
int32_t handle_message(const PlatMessage &m)
{
    // Messages still queued when the window went away (focus, mouse) find nothing to act on.
    if (bink_player_playing() || !main_window_alive)
        return 1;
    // Relies on the mouse message numbers lying together, from move to right button up.
    bool mouse_message = m.type >= PLAT_MSG_MOUSEMOVE && m.type <= PLAT_MSG_RBUTTONUP;
    // The modal box takes only mouse messages; a close still ends the window, or the box's own loop
    // would wait for ever for the quit that the window's destruction posts.
    if (current_screen_id == SCREEN_MESSAGE_BOX && !mouse_message && m.type != PLAT_MSG_CLOSE)
        return 1;
    city_alt_key_command(m.type, m.wparam);
    if (mouse_message) {
        // The signed 16-bit cast keeps positions left of or above the window negative: 0xFFFF
        // becomes -1.
        mouse_message_x = static_cast<int16_t>(m.x);
        mouse_message_y = static_cast<int16_t>(m.y);
    }
    switch (m.type) {
    case PLAT_MSG_CLOSE:
        quit_request = 3;
        window_destroy();
        break;
    case PLAT_MSG_MINIMIZE:
        if (m.wparam) {
            sound_streams_stop();
            // While this is set, activate_app treats every activation as inactive, so it must be
            // cleared before window_shown_again runs.
            was_minimised = 1;
            app_pause();
        } else {
            was_minimised = 0;
            window_shown_again();
        }
        break;
    case PLAT_MSG_ACTIVATE:
        activate_app(m.wparam != 0);
        if (m.wparam)
            display_window_rect_refresh();
        break;
    case PLAT_MSG_DISPLAYCHANGE:
        window_desktop_read();
        display_window_rect_refresh();
        break;
    case PLAT_MSG_KEYDOWN: {
        key_pressed_this_frame = 1;
        // One context serves both choosing and running the actions, so they agree even if an
        // action changes the state.
        KeyContext context = window_key_context();
        window_actions_run(window_keydown_actions(m.wparam, context), context);
        if (m.wparam == VK_ESCAPE)
            return 0;
        break;
    }
    case PLAT_MSG_KEYUP:
        if (m.wparam == VK_SHIFT)
            shift_held = 0;
        else if (m.wparam == VK_CONTROL)
            ctrl_held = 0;
        break;
    case PLAT_MSG_CHAR: {
        text_input_char(static_cast<uint8_t>(m.wparam));
        // Taken after text_input_char, so the context includes whatever the typed character
        // changed.
        KeyContext context = window_key_context();
        window_actions_run(window_char_actions(m.wparam, context), context);
        break;
    }
    case PLAT_MSG_SYSKEYDOWN:
        if (m.wparam == 'X') {
            // Alt+X is posted as an Escape key press and so takes the same path as the real key,
            // including the 0 result.
            PlatMessage escape{};
            escape.type = PLAT_MSG_KEYDOWN;
            escape.wparam = VK_ESCAPE;
            plat_post_message(escape);
        }
        break;
    case PLAT_MSG_LBUTTONDOWN:
        mouse_left_down_seen = 1;
        // Bit 0 is the left button and bit 1 the right, so both held gives 3 and releasing the
        // left leaves 2. The edges are only added to here, so a quick press and release both stay
        // recorded.
        mouse_buttons |= 1;
        mouse_button_edges |= MOUSE_EDGE_LEFT_DOWN;
        break;
    case PLAT_MSG_LBUTTONUP:
        mouse_buttons &= static_cast<uint8_t>(~1);
        mouse_button_edges |= MOUSE_EDGE_LEFT_UP;
        break;
    case PLAT_MSG_RBUTTONDOWN:
        mouse_buttons |= 2;
        mouse_button_edges |= MOUSE_EDGE_RIGHT_DOWN;
        break;
    case PLAT_MSG_RBUTTONUP:
        mouse_buttons &= static_cast<uint8_t>(~2);
        mouse_button_edges |= MOUSE_EDGE_RIGHT_UP;
        break;
    default:
        break;
    }
    return 1;
}
} // namespace

void window_hooks_install()
{
    // handle_message is local to this source, so this pointer is the way the shell reaches it.
    shell_hooks.window_proc = handle_message;
}
