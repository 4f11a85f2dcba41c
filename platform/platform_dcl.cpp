// PKWARE Data Compression Library implode and explode over StormLib's copy of the library, with every
// write bounded by the caller's buffer.
#include "platform/platform.h"

#include <cstring>

// StormLib exports the library's two entry points but installs no header for them.
extern "C" {
unsigned int implode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf,
                     void *param, unsigned int *type, unsigned int *dsize);
unsigned int explode(unsigned int (*read_buf)(char *buf, unsigned int *size, void *param),
                     void (*write_buf)(char *buf, unsigned int *size, void *param), char *work_buf,
                     void *param);
}

namespace
{

constexpr unsigned int DCL_NO_ERROR = 0;
// The library's work areas are about 36 KB (implode) and 13 KB (explode); one generous area serves both.
// One per thread: a saved game is packed on a worker while the game thread may unpack other files.
constexpr size_t WORK_SIZE = 64 * 1024;
alignas(16) thread_local char work_area[WORK_SIZE];
// The library refuses a stream of up to 4 bytes, yet empty input implodes to exactly 4. Zero bytes after
// the end code are never read as data, and zeros cannot complete a cut-off end code (its extra bits are
// all ones), so padding to this length is safe.
constexpr int32_t EXPLODE_MIN_INPUT = 5;

struct DclStream {
    const uint8_t *in;
    size_t in_size;
    size_t in_pos;
    uint8_t *out;
    size_t out_capacity;
    size_t out_pos;
    bool overflow;
    bool overflow_with_space_left;
};

unsigned int dcl_read(char *buf, unsigned int *size, void *param)
{
    auto *s = static_cast<DclStream *>(param);
    // Once the output has overflowed the result is lost: the library gets no more input.
    if (s->overflow)
        return 0;
    size_t n = s->in_size - s->in_pos;
    if (n > *size)
        n = *size;
    if (n > 0)
        std::memcpy(buf, s->in + s->in_pos, n);
    s->in_pos += n;
    return static_cast<unsigned int>(n);
}

void dcl_write(char *buf, unsigned int *size, void *param)
{
    auto *s = static_cast<DclStream *>(param);
    if (s->overflow || *size == 0)
        return;
    if (*size > s->out_capacity - s->out_pos) {
        s->overflow = true;
        s->overflow_with_space_left = s->out_pos < s->out_capacity;
        return;
    }
    std::memcpy(s->out + s->out_pos, buf, *size);
    s->out_pos += *size;
}

int32_t failure(const DclStream &s)
{
    if (!s.overflow)
        return PLAT_DCL_FAILED;
    return s.overflow_with_space_left ? PLAT_DCL_OUT_DOES_NOT_FIT : PLAT_DCL_OUT_FULL;
}

bool buffers_ok(const uint8_t *input, int32_t input_size, const uint8_t *out, int32_t out_capacity)
{
    return input_size >= 0 && out_capacity >= 0 && (input || input_size == 0) && (out || out_capacity == 0);
}

} // namespace

int32_t plat_dcl_implode(const uint8_t *input, int32_t input_size, uint8_t *out, int32_t out_capacity,
                         int32_t mode, int32_t dictionary_size)
{
    if (!buffers_ok(input, input_size, out, out_capacity))
        return PLAT_DCL_FAILED;
    if (mode != PLAT_DCL_BINARY && mode != PLAT_DCL_ASCII)
        return PLAT_DCL_FAILED;
    if (dictionary_size != 1024 && dictionary_size != 2048 && dictionary_size != 4096)
        return PLAT_DCL_FAILED;
    DclStream s{input, static_cast<size_t>(input_size), 0, out, static_cast<size_t>(out_capacity), 0, false,
                false};
    unsigned int type = static_cast<unsigned int>(mode);
    unsigned int dsize = static_cast<unsigned int>(dictionary_size);
    std::memset(work_area, 0, sizeof work_area);
    if (implode(dcl_read, dcl_write, work_area, &s, &type, &dsize) != DCL_NO_ERROR || s.overflow)
        return failure(s);
    return static_cast<int32_t>(s.out_pos);
}

int32_t plat_dcl_explode(const uint8_t *input, int32_t input_size, uint8_t *out, int32_t out_capacity)
{
    if (!buffers_ok(input, input_size, out, out_capacity))
        return PLAT_DCL_FAILED;
    uint8_t padded[EXPLODE_MIN_INPUT] = {};
    if (input_size < EXPLODE_MIN_INPUT) {
        if (input_size > 0)
            std::memcpy(padded, input, static_cast<size_t>(input_size));
        input = padded;
        input_size = EXPLODE_MIN_INPUT;
    }
    DclStream s{input, static_cast<size_t>(input_size), 0, out, static_cast<size_t>(out_capacity), 0, false,
                false};
    // Zeroed so that a corrupt stream reaching back before its first byte reads zeros, not old data.
    std::memset(work_area, 0, sizeof work_area);
    if (explode(dcl_read, dcl_write, work_area, &s) != DCL_NO_ERROR || s.overflow)
        return failure(s);
    return static_cast<int32_t>(s.out_pos);
}
