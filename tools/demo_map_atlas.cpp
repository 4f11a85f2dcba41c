// Demo "Mervaskmaps.bmp": every region of the atlas gets a river along one diagonal, a wood, a rock
// outcrop, a road across and a patch of marked ground; the rest is plain land.
#include "tools/demo_map_atlas.h"

#include "cityview/map_atlas.h"
#include "tools/demo_writer.h"

namespace
{

void put_u16(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put_u32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    put_u16(b, at, v & 0xFFFF);
    put_u16(b, at + 2, v >> 16);
}

// The palette index of tile (i, row) of a region of edge n.
uint8_t region_index(int32_t i, int32_t row, int32_t n)
{
    const int32_t river = i - row;
    if (river >= -2 && river <= 2)
        return ATLAS_WATER;
    if (row == n / 3 * 2)
        return ATLAS_ROAD;
    if (i < n / 4 && row > n / 2)
        return ATLAS_TREES;
    if (i > n - n / 5 && row < n / 4)
        return ATLAS_ROCK;
    if (i > n / 2 && row > n - n / 6)
        return ATLAS_GROUND_MARK;
    return ATLAS_PLAIN;
}

} // namespace

std::vector<uint8_t> demo_map_atlas_bytes()
{
    constexpr int32_t stride = (DEMO_ATLAS_WIDTH + 3) & ~3;
    constexpr uint32_t offset = 54 + 256 * 4;
    std::vector<uint8_t> b(offset + static_cast<size_t>(stride) * DEMO_ATLAS_HEIGHT, 0);
    b[0] = 'B';
    b[1] = 'M';
    put_u32(b, 2, static_cast<uint32_t>(b.size()));
    put_u32(b, 10, offset);
    put_u32(b, 14, 40);
    put_u32(b, 18, DEMO_ATLAS_WIDTH);
    put_u32(b, 22, DEMO_ATLAS_HEIGHT);
    put_u16(b, 26, 1);
    put_u16(b, 28, 8);
    put_u32(b, 34, static_cast<uint32_t>(stride) * DEMO_ATLAS_HEIGHT);
    put_u32(b, 46, 256);
    // A grey ramp, with the terrain indices in colours a painter would recognise.
    for (int32_t k = 0; k < 256; k++) {
        uint8_t *p = &b[54 + 4 * k];
        p[0] = p[1] = p[2] = static_cast<uint8_t>(k);
    }
    const uint8_t colours[][4] = {{ATLAS_PLAIN, 90, 170, 200}, {ATLAS_GROUND_MARK, 60, 120, 150},
                                  {ATLAS_WATER, 200, 120, 40}, {ATLAS_ROAD, 80, 80, 80},
                                  {ATLAS_TREES, 40, 130, 40},  {ATLAS_ROCK, 120, 120, 140}};
    for (const auto &c : colours) {
        uint8_t *p = &b[54 + 4 * c[0]];
        p[0] = c[1];
        p[1] = c[2];
        p[2] = c[3];
    }
    // Rows bottom-up: picture row y is file row height - 1 - y.
    uint8_t *pixels = b.data() + offset;
    for (int32_t y = 0; y < DEMO_ATLAS_HEIGHT; y++)
        for (int32_t x = 0; x < DEMO_ATLAS_WIDTH; x++)
            pixels[(DEMO_ATLAS_HEIGHT - 1 - y) * stride + x] = ATLAS_PLAIN;
    for (int32_t region = 0; region < MAP_ATLAS_REGIONS; region++) {
        const MapAtlasRegion &r = map_atlas_region(region);
        for (int32_t row = 0; row < r.size; row++)
            for (int32_t i = 0; i < r.size; i++)
                pixels[(DEMO_ATLAS_HEIGHT - 1 - (r.y + row)) * stride + r.x + i] =
                    region_index(i, row, r.size);
    }
    return b;
}

int demo_map_atlas_write(const std::string &root)
{
    const std::vector<uint8_t> bytes = demo_map_atlas_bytes();
    return demo_write_file(root, MAP_ATLAS_FILE, bytes.data(), bytes.size()) ? 0 : 1;
}

namespace
{
const DemoWriterRegistration atlas_writer("map atlas", 62, demo_map_atlas_write);
} // namespace
