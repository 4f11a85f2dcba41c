// The 24-bit screenshot writer and the 8-bit BMP helpers.
#include "core/bmp.h"

#include "core/file_io.h"
#include "platform/platform.h"

#include <cstring>
#include <memory>
#include <new>

namespace
{

// Stores the low byte first, whatever the host's byte order, and drops the bits above 16: 0x1234
// becomes 34 12.
void put_u16(uint8_t *at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void put_u32(uint8_t *at, uint32_t value)
{
    put_u16(at, value & 0xFFFF);
    put_u16(at + 2, value >> 16);
}

uint32_t get_u32(const uint8_t *at)
{
    // Each byte is widened before its shift, since shifting a promoted int left by 24 could run
    // into the sign bit.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint16_t get_u16(const uint8_t *at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

// Byte offsets of the fields read from a BMP in memory.
constexpr size_t BMP_OFFSET_PIXELS = 10;
constexpr size_t BMP_OFFSET_WIDTH = 18;
constexpr size_t BMP_OFFSET_HEIGHT = 22;
constexpr size_t BMP_OFFSET_BITS = 28;
constexpr size_t BMP_OFFSET_COMPRESSION = 30;
constexpr size_t BMP_OFFSET_IMAGE_SIZE = 34;

} // namespace

int screenshot_write_bmp_from(const char *name, const uint16_t *pixels, int32_t width, int32_t height,
                              int32_t pitch, int32_t format)
{
    // The 64-bit product keeps 2 * width from overflowing. Passing this test also holds width
    // below 2^30, so the size product that follows fits in 64 bits.
    if (!pixels || width <= 0 || height <= 0 || pitch < 2 * int64_t(width) ||
        (format != PLAT_PIXEL_555 && format != PLAT_PIXEL_565))
        return 0;
    int64_t image_size = int64_t(width) * height * 3;
    // This cap also keeps file_size inside the int32_t count that file_write_all takes.
    if (image_size > SCREENSHOT_BUFFER_SIZE - BMP_HEADERS_SIZE)
        return 0;
    int64_t file_size = BMP_HEADERS_SIZE + image_size;
    // The trailing () zeroes the block, so header fields not stored below, such as compression at
    // byte 30, read as 0.
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(file_size)]());
    if (!buffer)
        return 0;
    uint8_t *out = buffer.get();
    out[0] = 'B';
    out[1] = 'M';
    put_u32(out + 2, static_cast<uint32_t>(file_size));
    put_u32(out + 10, BMP_HEADERS_SIZE);
    put_u32(out + 14, 40);
    put_u32(out + 18, static_cast<uint32_t>(width));
    put_u32(out + 22, static_cast<uint32_t>(height));
    put_u16(out + 26, 1);
    put_u16(out + 28, 24);
    put_u32(out + 34, static_cast<uint32_t>(image_size));

    uint8_t *p = out + BMP_HEADERS_SIZE;
    const uint8_t *base = reinterpret_cast<const uint8_t *>(pixels);
    for (int32_t y = height - 1; y >= 0; y--) {
        const uint8_t *row = base + int64_t(y) * pitch;
        for (int32_t x = 0; x < width; x++) {
            // Copied bytewise because pitch may be odd, which would leave a row misaligned for
            // uint16_t.
            uint16_t v;
            std::memcpy(&v, row + 2 * x, sizeof(v));
            // Each channel moves to the top of its byte and the low bits stay 0, so white 0xFFFF
            // gives 248, 252, 248.
            if (format == PLAT_PIXEL_565) {
                p[0] = static_cast<uint8_t>((v << 3) & 0xFF);
                p[1] = static_cast<uint8_t>((v >> 3) & 0xFC);
                p[2] = static_cast<uint8_t>((v >> 8) & 0xF8);
            } else {
                // Bit 15 is ignored here.
                p[0] = static_cast<uint8_t>((v & 31) << 3);
                p[1] = static_cast<uint8_t>(((v >> 5) & 31) << 3);
                p[2] = static_cast<uint8_t>(((v >> 10) & 31) << 3);
            }
            p += 3;
        }
    }
    return file_write_all(name, out, static_cast<int32_t>(file_size));
}

int32_t bmp_pixel_offset(const uint8_t *data, size_t size)
{
    if (!data || size < BMP_OFFSET_PIXELS + 4)
        return 0;
    // The field is not compared with size, and values from 0x80000000 up come back negative, so
    // check the range before indexing with it.
    return static_cast<int32_t>(get_u32(data + BMP_OFFSET_PIXELS));
}

int bmp_flip_rows(uint8_t *data, size_t size)
{
    // Must precede the field reads, the last of which ends at byte 38.
    if (!data || size < BMP_HEADERS_SIZE || data[0] != 'B' || data[1] != 'M')
        return 0;
    uint32_t offset = get_u32(data + BMP_OFFSET_PIXELS);
    int32_t width = static_cast<int32_t>(get_u32(data + BMP_OFFSET_WIDTH));
    int32_t height = static_cast<int32_t>(get_u32(data + BMP_OFFSET_HEIGHT));
    uint32_t image_size = get_u32(data + BMP_OFFSET_IMAGE_SIZE);
    if (get_u16(data + BMP_OFFSET_BITS) != 8 || get_u32(data + BMP_OFFSET_COMPRESSION) != 0 || width <= 0 ||
        height <= 0 || offset < BMP_HEADERS_SIZE || offset > size)
        return 0;
    // Rounds up to a multiple of 4: width 5 gives stride 8.
    uint64_t stride = (uint64_t(width) + 3) & ~uint64_t(3);
    uint64_t rows_size = stride * uint64_t(height);
    // The subtraction cannot wrap because offset was already held to at most size.
    if ((image_size != 0 && image_size < rows_size) || rows_size > size - offset)
        return 0;

    // Taken before any row is touched, so a failed allocation leaves the picture unchanged.
    std::unique_ptr<uint8_t[]> flipped(new (std::nothrow) uint8_t[static_cast<size_t>(rows_size)]);
    if (!flipped)
        return 0;
    uint8_t *rows = data + offset;
    // With 3 rows, row 0 lands at 2 and row 1 stays; padding travels along.
    for (uint64_t y = 0; y < uint64_t(height); y++)
        std::memcpy(flipped.get() + (uint64_t(height) - 1 - y) * stride, rows + y * stride, stride);
    std::memcpy(rows, flipped.get(), static_cast<size_t>(rows_size));
    return 1;
}
