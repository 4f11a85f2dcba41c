// The screenshot of the back buffer.
#pragma once

// Writes the back buffer (display_state) as a 24-bit BMP file in the working folder: 1, or 0 when the
// buffer is missing or too large, memory runs out or the file cannot be written.
int screenshot_write_bmp(const char *name);
