// The sprite archive reader on an index file and a pixel file, then every image it accepted drawn whole,
// mirrored, with its top part and tinted, in and across the edges of a small back buffer.
// Input: u32 index length (little-endian), u8 slot (mod 16), u8 pixel format (bit 0: 5-6-5), two bytes
// unused, the index file, then the pixel file.
#include "app/display_state.h"
#include "fuzz/fuzz_support.h"
#include "gfx/draw_state.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"

#include <vector>

namespace
{

constexpr size_t HEADER = 8;
constexpr int32_t BUFFER_W = 160;
constexpr int32_t BUFFER_H = 120;

// Positions: inside, across each edge, and off the buffer.
constexpr int32_t positions[][2] = {{20, 40},  {-30, 10},          {BUFFER_W - 20, 60},
                                    {40, -25}, {10, BUFFER_H - 8}, {-400, -400}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    if (size < HEADER)
        return 0;
    const uint32_t index_size =
        uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    if (index_size > size - HEADER)
        return 0;
    const int32_t slot = data[4] % SPRITE_SLOT_COUNT;
    display_state.pixel_format_mode = (data[5] & 1) ? PIXEL_FORMAT_565 : PIXEL_FORMAT_555;
    fuzz_file_write("data/FUZZ.kx3", data + HEADER, index_size);
    fuzz_file_write("data/FUZZ.555", data + HEADER + index_size, size - HEADER - index_size);

    static std::vector<uint8_t> scratch(1200000);
    static std::vector<uint16_t> back(BUFFER_W * BUFFER_H);
    image_scratch_set(scratch.data(), static_cast<int32_t>(scratch.size()));
    sprite_manager_reset();
    if (sprite_archive_load("FUZZ", slot)) {
        draw_state = DrawState{};
        draw_state_set_buffer(back.data(), BUFFER_W, BUFFER_H);
        const SpriteArchiveSlot &s = sprite_manager.slots[slot];
        for (int32_t i = 0; i < s.image_count; i++) {
            const int32_t id = s.first_image_id + i;
            for (const auto &p : positions) {
                image_draw(id, p[0], p[1]);
                image_draw_mirrored(id, p[0], p[1]);
                image_draw_top(id, p[0], p[1]);
                image_draw_mask(id, p[0], p[1], 0x7C1F);
            }
        }
    }
    sprite_manager_reset();
    return 0;
}
