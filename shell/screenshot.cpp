// The screenshot of the back buffer.
#include "shell/screenshot.h"

#include "core/bmp.h"
#include "shell/display_state.h"

// Passes the back buffer's pixels, size, pitch and pixel format to the BMP writer and returns its
// result.
int screenshot_write_bmp(const char *name)
{
    return screenshot_write_bmp_from(name, display_state.pixels, display_state.width, display_state.height,
                                     display_state.pitch, display_state.pixel_format_mode);
}
