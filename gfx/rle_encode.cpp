// RLE packing of raw pixels.
#include "gfx/rle_encode.h"

// Scans each row separately, so no run crosses a row end; the pixel at the current column picks
// the kind of run.
size_t rle_encode(const uint16_t *pixels, int32_t width, int32_t height, std::vector<uint8_t> &out,
                  uint16_t key)
{
    const size_t start = out.size();
    for (int32_t row = 0; row < height; row++) {
        const uint16_t *line = pixels + static_cast<ptrdiff_t>(row) * width;
        int32_t col = 0;
        while (col < width) {
            int32_t n = 0;
            if (line[col] == key) {
                // 300 key pixels become runs of 255 and 45, as the length must fit one byte.
                while (col + n < width && n < 255 && line[col + n] == key)
                    n++;
                out.push_back(0xFF);
                out.push_back(static_cast<uint8_t>(n));
            } else {
                // Stopping at 16 keeps the count distinct from the 0xFF marker.
                while (col + n < width && n < 16 && line[col + n] != key)
                    n++;
                out.push_back(static_cast<uint8_t>(n));
                for (int32_t i = 0; i < n; i++) {
                    // Low byte first: 0x1234 goes out as 0x34, 0x12.
                    out.push_back(static_cast<uint8_t>(line[col + i] & 0xFF));
                    out.push_back(static_cast<uint8_t>(line[col + i] >> 8));
                }
            }
            // At least 1, since line[col] itself passes the chosen loop's test.
            col += n;
        }
    }
    return out.size() - start;
}
