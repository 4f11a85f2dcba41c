// BMP files: a 24-bit picture of 16-bit pixels (the screenshot), and 8-bit BMP pictures held in memory.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t BMP_HEADERS_SIZE = 54; // 14-byte file header + 40-byte information header
// The work buffer of a screenshot: enough for 1024 x 768 at 3 bytes a pixel.
constexpr int32_t SCREENSHOT_BUFFER_SIZE = 3100000;

// Writes width x height 16-bit pixels (rows pitch bytes apart, format PLAT_PIXEL_555 or _565) as a
// 24-bit BMP, rows bottom-up, 3 bytes per pixel (blue, green, red), rows not padded. The file goes to a
// temporary name and is renamed into place. 1 written, 0 refused or failed.
int screenshot_write_bmp_from(const char *name, const uint16_t *pixels, int32_t width, int32_t height,
                              int32_t pitch, int32_t format);
// The pixel-data offset field (bytes 10..13) of a BMP in memory; 0 when size cannot hold the file header.
int32_t bmp_pixel_offset(const uint8_t *data, size_t size);
// Turns the rows of an 8-bit uncompressed BMP in memory upside down in place. The headers are checked
// against size: bits per pixel 8, width and height above 0, rows padded to 4 bytes, the image size
// field 0 or at least the rows, pixel offset past the headers and the rows inside the buffer.
// 1 done, 0 refused or out of memory.
int bmp_flip_rows(uint8_t *data, size_t size);
