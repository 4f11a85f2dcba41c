// The display over the platform layer: mode set with fallbacks, the back buffer in program memory,
// throttled presents, restore of a lost surface and the pixel format.
#include "app/display.h"

#include "app/app_main.h"
#include "app/screen_dispatch.h"
#include "app/window.h"
#include "audio/video.h"
#include "buildinginfo/building_info.h"
#include "core/log.h"
#include "core/scratch_buffer.h"
#include "gfx/confirm_popup.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "platform/platform.h"
#include "records/settings_record.h"
#include "screens/side_panel.h"
#include "shell/hooks.h"
#include "sim/city_warning.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace
{
// A frame was drawn whose present the 50 ms pacing skipped: the window does not show it yet.
bool frame_not_shown = false;

// One row ties a DisplayError value to the position dd_error_index reports for it.
struct ErrorIndexRow {
    int32_t error;
    int32_t index;
};
// Our failures take the places of their nearest kin in the error list: the generic failure, a bad
// argument, out of memory, a lost surface and an operation not implemented.
// clang-format off
constexpr ErrorIndexRow error_index_table[] = {
    {DISPLAY_ERR_FAILED,          6},
    {DISPLAY_ERR_INVALID_ARG,     13},
    {DISPLAY_ERR_OUT_OF_MEMORY,   42},
    {DISPLAY_ERR_SURFACE_LOST,    53},
    {DISPLAY_ERR_NOT_IMPLEMENTED, 58},
};
// Indexed by the value plat_pixel_format returns, so the order of the lines matters. Entries 1 and
// 3 are only logged: ddraw_create_surfaces then goes on with index 2.
constexpr const char *pixel_format_lines[4] = {
    "OK :DD surface_format is RGB 555.",
    "OK :DD surface_format is RGB 556.",
    "OK :DD surface_format is RGB 565.",
    "OK :DD surface_format is RGB 655.",
};
// clang-format on

void log_dd_error(const char *line, int32_t error)
{
    // Numbers go to log_write one higher in this file, and 0 is passed where a line has none.
    // DISPLAY_ERR_FAILED has position 6, so 7 is passed.
    log_write(line, nullptr, dd_error_index(error) + 1);
}

// The drawing code is detached before the memory is freed, so it never holds a pointer to a freed
// buffer. The null left behind makes a second call harmless and tells the other functions that
// there is no back buffer.
void backbuffer_free()
{
    draw_state_set_buffer(nullptr, 0, 0);
    std::free(display_state.pixels);
    display_state.pixels = nullptr;
}

} // namespace

// A linear search of the table. DISPLAY_OK has no row either, so it gives 100 like any unknown
// value.
int32_t dd_error_index(int32_t error)
{
    for (const ErrorIndexRow &row : error_index_table)
        if (row.error == error)
            return row.index;
    return 100;
}

const char *pixel_format_log_line(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(std::size(pixel_format_lines))
               ? pixel_format_lines[index]
               : pixel_format_lines[0];
}

namespace
{
void refresh_layout()
{
    // The scratch buffer is sized by the game's size, so it has to follow each change of it. The
    // image code gets the new address and size at once, or null and 0 when the allocation failed,
    // and so does not go on with the values for the old size.
    if (scratch_buffer_allocate(display_state.width, display_state.height))
        image_scratch_set(scratch_buffer, scratch_buffer_size);
    else
        image_scratch_set(nullptr, 0);
    // What was placed for the old size at start-up or when it opened follows the new one; everything else
    // is placed from the size as it is drawn.
    city_screen_layout_refresh();
    building_info_layout_refresh();
    confirm_popup_place();
}
} // namespace

int32_t display_mode_attempts(int32_t mode, int32_t out[3])
{
    if (mode < 1 || mode > 3)
        mode = 1;
    // Mode 3 fills out with 3, 2, 1 and returns 3; mode 2 gives 2, 1; mode 7 is taken as 1 and
    // gives that one alone. Entries past the count are left unset.
    int32_t count = 0;
    for (int32_t m = mode; m >= 1; m--)
        out[count++] = m;
    return count;
}

void display_state_reset()
{
    // The buffer goes first: the assignment below overwrites the only owning pointer to it. A
    // present already asked for is carried over the reset.
    backbuffer_free();
    uint8_t present_now = display_state.present_now_request;
    display_state = DisplayState{};
    display_state.present_now_request = present_now;
    // Until a start has succeeded, the fallback in ddraw_begin therefore goes to full screen.
    display_state.last_good_full_screen = 1;
    display_state.present_clock = plat_time_ms();
    display_restarting = 0;
    frame_not_shown = false;
}

void display_window_rect_refresh()
{
    int32_t w = 0;
    int32_t h = 0;
    if (plat_window_exists())
        plat_window_client_size(&w, &h);
    // Without a window, or with one that reports an empty client area, the rectangle falls back to
    // the size it should have, so that it is not left empty by a missing client size.
    if (w <= 0 || h <= 0) {
        w = settings_record.full_screen ? desktop_width : display_state.width;
        h = settings_record.full_screen ? desktop_height : display_state.height;
    }
    display_state.window_rect = DisplayRect{0, 0, w, h};
}

int ddraw_set_display_mode()
{
    window_desktop_read();
    settings_record.colour_depth = desktop_depth;
    // A window cannot be wider than the desktop: such a game size runs full screen. (The window is
    // presented through a conversion, so a desktop that is not 16-bit does not force full screen here.)
    if (desktop_width > 0 && desktop_width < display_state.width) {
        // The warning is shown only when this really changes the setting, not for a player already
        // in full screen.
        if (!settings_record.full_screen)
            city_warning_show(57);
        settings_record.full_screen = 1;
    }
    // The flag outlives a restart, which releases the surfaces only; this block then runs again
    // only after a release with release_object set.
    if (!display_state.display_object) {
        if (!plat_window_exists()) {
            log_dd_error("ERR:DD Enable error level:", DISPLAY_ERR_FAILED);
            return 0;
        }
        display_state.display_object = 1;
        log_write("OK :DD SetCooperative Level.", nullptr, 0);
    }
    if (settings_record.full_screen) {
        int32_t modes[3];
        int32_t count = display_mode_attempts(settings_record.resolution_mode, modes);
        for (int32_t i = 0; i < count; i++) {
            // The first attempt uses the size already set. Each later one must switch the size and
            // redo the layouts before the platform is asked, since the call below reads the width
            // and height from display_state.
            if (i > 0) {
                log_write("ERR:DD SetMode refused, trying mode ", nullptr, modes[i] + 1);
                display_resolution_switch(modes[i]);
                refresh_layout();
                city_warning_layout_reset();
            }
            if (plat_window_set_mode(display_state.width, display_state.height, true)) {
                log_write("OK :DD Set resolution.", nullptr, 0);
                display_window_rect_refresh();
                return 1;
            }
        }
        log_dd_error("ERR:DD SetMode failed err :", DISPLAY_ERR_INVALID_ARG);
        return 0;
    }
    // A window gets one attempt: the smaller modes are tried for full screen only.
    if (!plat_window_set_mode(display_state.width, display_state.height, false)) {
        log_dd_error("ERR:DD SetMode failed err :", DISPLAY_ERR_INVALID_ARG);
        return 0;
    }
    log_write("OK :DD Kept resolution.", nullptr, 0);
    display_window_rect_refresh();
    return 1;
}

int ddraw_create_surfaces()
{
    bool full = settings_record.full_screen != 0;
    log_write(full ? "OK :DD Creating one Vram only." : "OK :DD Creating one Vram and one system surface.",
              nullptr, 0);
    if (!plat_window_exists()) {
        log_dd_error(full ? "ERR:DD CreateSurface failed2:" : "ERR:DD CreateSurface failed3:",
                     DISPLAY_ERR_FAILED);
        return 0;
    }
    log_write("OK :DD can lock primary surface ", nullptr, 0);
    backbuffer_free();
    size_t pixels = static_cast<size_t>(display_state.width) * static_cast<size_t>(display_state.height);
    // Zeroed memory, so the new picture starts black. A size of 800 by 600 takes 480000 pixels of
    // two bytes, with a pitch of 1600 bytes.
    display_state.pixels = static_cast<uint16_t *>(std::calloc(pixels, sizeof(uint16_t)));
    if (!display_state.pixels) {
        log_write("ERR:DD ExtraSurface failed.", nullptr, 0);
        log_write("ERR:DD Cant create(W) backbuffer1.", nullptr, 0);
        return 0;
    }
    display_state.pitch = display_state.width * 2;
    // Needed after each allocation, because backbuffer_free left the drawing code without a
    // buffer.
    draw_state_set_buffer(display_state.pixels, display_state.width, display_state.height);
    log_write(full ? "OK :DD Surface created." : "OK :DD Surfaces created and clipper attached.", nullptr, 0);

    int32_t index = plat_pixel_format();
    if (index < 0 || index > 3)
        index = 0;
    log_write(pixel_format_log_line(index), nullptr, 0);
    if (index == 1 || index == 3) {
        log_write("ERR:DD unsupported RGB format, trying RGB565 format", nullptr, 0);
        index = 2;
    }
    display_state.pixel_format_mode = index == 0 ? PIXEL_FORMAT_555 : PIXEL_FORMAT_565;
    // Pictures already converted keep the format they were converted to, so the index stays.
    if (display_state.surfaces_made_once && index != display_state.pixel_format_index)
        log_writef("ERR: 16-bit surface format changed from %d to %d", display_state.pixel_format_index,
                   index);
    else
        display_state.pixel_format_index = index;
    display_state.surfaces_made_once = 1;
    return 1;
}

void ddraw_release_surfaces(int release_object)
{
    backbuffer_free();
    if (release_object) {
        display_state.display_object = 0;
        log_write("OK :DD Released.", nullptr, 0);
    }
}

namespace
{
// Does nothing when the display was not started, so it can be called on an early end of the run as
// well.
void end_display(int release_object)
{
    if (display_state.started) {
        ddraw_release_surfaces(release_object);
        display_state.started = 0;
    }
}
} // namespace

// A refused display mode ends the start at once; only a failure to create the surfaces leads to a
// second try with the last settings that worked.
int ddraw_begin()
{
    if (!ddraw_set_display_mode()) {
        log_write("ERR:GFX DirectDraw not enabled.", nullptr, 0);
        return 0;
    }
    log_write("OK :GFX DirectDraw enabled.", nullptr, 0);
    if (!ddraw_create_surfaces()) {
        log_write("ERR:GFX couldn't create flipping surface.", nullptr, 0);
        log_write("ERR:Trying default display mode", nullptr, 0);
        // Releasing the object too makes the second try enable the display from the beginning.
        ddraw_release_surfaces(1);
        settings_record.full_screen = display_state.last_good_full_screen;
        display_resolution_switch(settings_record.confirmed_resolution_mode);
        refresh_layout();
        city_warning_layout_reset();
        log_writef("Old res=%d,%d; Color mode=%d", display_state.width, display_state.height,
                   display_state.pixel_format_index);
        if (!ddraw_set_display_mode() || !ddraw_create_surfaces()) {
            ddraw_release_surfaces(1);
            return 0;
        }
    }
    // Recorded only after both steps succeeded, so that a later fallback finds the full-screen
    // setting and resolution of the last successful start.
    display_state.started = 1;
    settings_record.confirmed_resolution_mode = settings_record.resolution_mode;
    display_state.last_good_full_screen = settings_record.full_screen;
    return 1;
}

namespace
{
int clear_surfaces()
{
    if (!display_state.pixels) {
        log_write("ERR:DD Clearing Fill failed no:", nullptr, 0 + 1);
        return 0;
    }
    std::memset(display_state.pixels, 0, static_cast<size_t>(display_state.width) * display_state.height * 2);
    // Calls the platform directly, past the pacing and the display_restarting test in
    // present_back_buffer; restart_display clears while that flag is still set.
    if (!plat_present(display_state.pixels, display_state.width, display_state.height, display_state.pitch,
                      true)) {
        log_write("ERR:DD Clearing Fill failed no:", nullptr, 1 + 1);
        return 0;
    }
    return 1;
}

int restart_display()
{
    // Holds back presents while the back buffer is freed and made again. It has to be cleared on
    // both ways out.
    display_restarting = 1;
    end_display(0);
    if (!ddraw_begin()) {
        log_write("ERR:gfxBegin failed.", nullptr, 0);
        // Nothing is shown until a later restart; presents must not stay blocked by this flag then.
        display_restarting = 0;
        return 0;
    }
    clear_surfaces();
    display_restarting = 0;
    // The message loop runs frames only while app_active is set, and the new buffer is black until
    // a full redraw.
    app_active = 1;
    screen_redraw_request = 1;
    return 1;
}

void present_back_buffer(int force)
{
    // Leaves before the clock is read, so the time spent in a restart or video counts towards the
    // next present.
    if (display_restarting == 1 || video_playing())
        return;
    uint32_t now = plat_time_ms();
    // The unsigned difference stays right when the clock wraps: from 4294967290 to 4 it gives 10.
    // The sum is made in 64 bits and capped, so the stored count cannot overflow.
    uint32_t since = now - display_state.present_clock;
    display_state.present_clock = now;
    int64_t elapsed = static_cast<int64_t>(display_state.present_elapsed) + since;
    display_state.present_elapsed = elapsed > 1000000 ? 1000000 : static_cast<int32_t>(elapsed);
    if (force)
        display_state.present_elapsed = PRESENT_INTERVAL_MS;
    // With calls 30, 15 and 10 ms apart after a present, the count goes 30, 45, 55: the first two
    // are skipped and the third is shown. The count then restarts at 0, and the 5 ms over are
    // dropped.
    if (!display_state.present_now_request && display_state.present_elapsed < PRESENT_INTERVAL_MS) {
        frame_not_shown = true;
        return;
    }
    frame_not_shown = false;
    display_state.present_elapsed = 0;
    display_state.present_now_request = 0;
    if (!display_state.pixels || !plat_window_exists())
        return;
    // Stretched to the window's client area in both modes: full screen shows the game on the whole desktop.
    plat_present(display_state.pixels, display_state.width, display_state.height, display_state.pitch, true);
}
} // namespace

bool display_present_pending()
{
    return frame_not_shown || display_state.present_now_request ||
           (plat_window_exists() && !plat_display_shown());
}

int32_t display_present_wait_ms(uint32_t now)
{
    if (display_state.present_now_request)
        return 0;
    // The stored count reaches only to the last present call, so the time since then is added.
    // With 20 ms stored, the clock at 1000 and now at 1012, 32 ms have passed and 18 remain.
    const int64_t elapsed = static_cast<int64_t>(display_state.present_elapsed) +
                            static_cast<uint32_t>(now - display_state.present_clock);
    return elapsed >= PRESENT_INTERVAL_MS ? 0 : static_cast<int32_t>(PRESENT_INTERVAL_MS - elapsed);
}

bool display_surface_lost()
{
    return plat_window_exists() && plat_surface_lost();
}

int surfaces_restore()
{
    // Both parts are checked even when the first fails, so each failure gets its own log line. The
    // back buffer is only tested here, not allocated again; on 0 app_idle_frame pauses the game.
    int ok = 1;
    if (!plat_window_exists() || (plat_surface_lost() && !plat_surface_restore())) {
        log_write("ERR:Can't restore front buffer.  ", nullptr, 0);
        ok = 0;
    }
    if (!display_state.pixels) {
        log_write("ERR:Can't restore back buffer.  ", nullptr, 0);
        ok = 0;
    }
    return ok;
}

void display_measure_timing()
{
    uint32_t start = plat_time_ms();
    for (int i = 0; i < 3; i++)
        present_back_buffer(1);
    display_state.timing_ms = static_cast<int32_t>(plat_time_ms() - start);
}

// Code outside this file reaches these local functions through the hooks alone, so this must run
// before the first present, clear or restart is asked for.
void display_hooks_install()
{
    shell_hooks.display_present = present_back_buffer;
    shell_hooks.display_clear_surfaces = clear_surfaces;
    shell_hooks.ddraw_end = end_display;
    shell_hooks.ddraw_restart = restart_display;
    shell_hooks.display_layout_refresh = refresh_layout;
}
