// The map atlas: a new map read from a region of the demo atlas, terrain written back into a region, and
// atlas files that are missing, cut short, oversized or of the wrong kind refused with the grids untouched.
#include "cityview/map_atlas.h"
#include "core/file_io.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "tests/map/map_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_map_atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Checks the map atlas in both directions: palette indices of a paletted bitmap become tile
// terrain, and tile terrain becomes indices again. The two plain tests check the region table and
// the index mapping without a file. The fixture tests start from the demo atlas bytes, write them
// or a damaged copy to disk, call the map functions, then compare the shared grids or the file
// with what the pixels predict. Loading comes first in those tests, because it fills
// map_view_record, whose first tile locates every grid offset used afterwards.
class MapAtlasTest : public TempFolderTest
{
  protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        atlas_ = demo_map_atlas_bytes();
        // The map functions change this global record, so it is copied here and put back in
        // TearDown before the base fixture's own cleanup.
        saved_view_ = map_view_record;
    }
    void TearDown() override
    {
        map_view_record = saved_view_;
        TempFolderTest::TearDown();
    }
    void write_atlas(const std::vector<uint8_t> &bytes)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(file_write_all(MAP_ATLAS_FILE, bytes.data(), static_cast<int32_t>(bytes.size())), 1);
    }
    // The palette index at picture pixel (x, y) of an atlas held bottom-up.
    static uint8_t pixel(const std::vector<uint8_t> &bytes, int32_t x, int32_t y)
    {
        // Bitmap rows are padded to a multiple of 4 bytes, so a width of 5 would give (5 + 3) & ~3
        // = 8.
        constexpr int32_t stride = (DEMO_ATLAS_WIDTH + 3) & ~3;
        // Pixels follow the 54 header bytes and a palette of 256 entries of 4 bytes. Picture row 0
        // is the last one stored, hence the flipped y.
        return bytes[54 + 1024 + static_cast<size_t>(DEMO_ATLAS_HEIGHT - 1 - y) * stride + x];
    }
    std::vector<uint8_t> atlas_;
    MapViewRecord saved_view_{};
};

TEST(MapAtlasRegions, TemplatesCentreEachRegionInTheGrid)
{
    const MapAtlasRegion &r7 = map_atlas_region(7);
    EXPECT_EQ(r7.x + r7.size - 1, 981) << "region 7 ends at atlas column 981";
    const MapAtlasRegion &r33 = map_atlas_region(33);
    EXPECT_EQ(r33.y + r33.size - 1, 929) << "region 33 ends at row 929";
    const struct {
        int32_t region, size;
    } cases[] = {{0, 40}, {3, 60}, {4, 80}, {14, 100}, {15, 120}, {22, 160}, {33, 160}};
    for (const auto &c : cases) {
        const MapViewRecord t = map_atlas_template(c.region);
        // The margin on each side of a centred map. The first tile lies m rows down and m columns
        // in, and the row skip leads from the end of one map row to the start of the next.
        const int32_t m = (MAP_GRID_SIZE - c.size) / 2;
        EXPECT_EQ(t.region, c.region);
        EXPECT_EQ(t.map_width, c.size);
        EXPECT_EQ(t.map_height, c.size);
        EXPECT_EQ(t.map_first_tile, MAP_GRID_SIZE * m + m);
        EXPECT_EQ(t.map_row_skip, MAP_GRID_SIZE - c.size);
    }
}

TEST(MapAtlasRegions, PaletteIndicesBothWays)
{
    // A terrain kind is recognised only when it is the whole value. Once another flag joins it,
    // bit 0x20 of the bitfields decides between the ground mark and plain.
    const struct {
        uint32_t terrain;
        uint8_t bitfields;
        uint8_t index;
    } written[] = {
        {TERRAIN_TREES, 0, ATLAS_TREES},
        {TERRAIN_ROCK, 0, ATLAS_ROCK},
        {TERRAIN_WATER, 0, ATLAS_WATER},
        {TERRAIN_ROAD, 0, ATLAS_ROAD},
        // Trees on meadow are not exactly trees: plain.
        {TERRAIN_TREES | TERRAIN_MEADOW, 0, ATLAS_PLAIN},
        {TERRAIN_TREES | TERRAIN_MEADOW, 0x20, ATLAS_GROUND_MARK},
        {0, 0x20, ATLAS_GROUND_MARK},
        {0, 0, ATLAS_PLAIN},
    };
    for (const auto &w : written)
        EXPECT_EQ(map_atlas_index_for(w.terrain, w.bitfields), w.index) << std::hex << w.terrain;

    // The four terrain kinds replace the 0x800 put in beforehand. The mark, plain and the unlisted
    // index 77 leave it alone, and the mark adds its bit to the one already set: 0x01 | 0x20 =
    // 0x21.
    const struct {
        uint8_t index;
        uint32_t terrain;
        uint8_t bitfields;
    } read[] = {
        {ATLAS_TREES, TERRAIN_TREES, 0x01},
        {ATLAS_ROCK, TERRAIN_ROCK, 0x01},
        {ATLAS_WATER, TERRAIN_WATER, 0x01},
        {ATLAS_ROAD, TERRAIN_ROAD, 0x01},
        {ATLAS_GROUND_MARK, 0x800, 0x21},
        {ATLAS_PLAIN, 0x800, 0x01},
        {77, 0x800, 0x01},
    };
    for (const auto &r : read) {
        uint32_t terrain = 0x800; // assigned, not combined: only index 3 keeps it
        uint8_t bitfields = 0x01;
        map_atlas_apply_index(r.index, &terrain, &bitfields);
        // Without the cast the uint8_t would print as a character instead of a number.
        EXPECT_EQ(terrain, r.terrain) << "index " << int(r.index);
        EXPECT_EQ(bitfields, r.bitfields) << "index " << int(r.index);
    }
}

TEST_F(MapAtlasTest, ANewMapTakesTheRegionsPixelsAsTerrain)
{
    write_atlas(atlas_);
    for (int32_t region : {0, 7, 20, 33}) {
        SCOPED_TRACE(region);
        ASSERT_EQ(map_new_from_atlas(region), MAP_ATLAS_OK);
        const MapAtlasRegion &r = map_atlas_region(region);
        EXPECT_EQ(map_view_record.region, region);
        EXPECT_EQ(map_view_record.map_width, r.size);
        // Counting gives one failure per region rather than one for each wrong tile.
        int32_t mismatches = 0;
        for (int32_t row = 0; row < r.size; row++)
            for (int32_t i = 0; i < r.size; i++) {
                // Starting from zero, a plain pixel predicts no terrain kind at all, which the
                // check below relies on.
                uint32_t terrain = 0;
                uint8_t bits = 0;
                map_atlas_apply_index(pixel(atlas_, r.x + i, r.y + row), &terrain, &bits);
                // Grid rows are MAP_GRID_SIZE apart whatever the region's size: row 2, column 3 is
                // the first tile + 2 * MAP_GRID_SIZE + 3.
                const int32_t o = map_view_record.map_first_tile + MAP_GRID_SIZE * row + i;
                // Only these four kinds are compared; other flags on the tile do not count as a
                // mismatch.
                const uint32_t kinds = TERRAIN_TREES | TERRAIN_ROCK | TERRAIN_WATER | TERRAIN_ROAD;
                // A plain pixel leaves the tile as the clearing made it: off the playable diamond there.
                if (terrain == 0 && (terrain_grid[o] & TERRAIN_OFFMAP))
                    continue;
                // The ground passes set bit 0x20 of their own; a marked pixel must leave it set.
                mismatches +=
                    (terrain_grid[o] & kinds) != terrain || ((bits & 0x20) && !(bitfields_grid[o] & 0x20));
            }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(MapAtlasTest, WritingARegionStoresTheMapsTerrainAndKeepsTheRest)
{
    write_atlas(atlas_);
    ASSERT_EQ(map_new_from_atlas(5), MAP_ATLAS_OK);
    const MapAtlasRegion &r = map_atlas_region(5);
    const int32_t first = map_view_record.map_first_tile;
    // The extra meadow flag must make this tile plain in the file. Its bitfields are cleared as
    // well, since a set 0x20 would turn the result into a ground mark.
    terrain_grid[first + MAP_GRID_SIZE * 10 + 10] = TERRAIN_TREES | TERRAIN_MEADOW;
    bitfields_grid[first + MAP_GRID_SIZE * 10 + 10] = 0;
    // Row 11, column 12 becomes pixel (r.x + 12, r.y + 11); the unequal offsets would expose
    // swapped axes.
    terrain_grid[first + MAP_GRID_SIZE * 11 + 12] = TERRAIN_ROCK;
    ASSERT_EQ(map_atlas_write(5), MAP_ATLAS_OK);
    std::vector<uint8_t> after(atlas_.size());
    ASSERT_EQ(file_read_all(MAP_ATLAS_FILE, after.data(), static_cast<int32_t>(after.size())), 1);
    EXPECT_EQ(file_size(MAP_ATLAS_FILE), static_cast<int32_t>(atlas_.size()));
    EXPECT_EQ(pixel(after, r.x + 10, r.y + 10), ATLAS_PLAIN);
    EXPECT_EQ(pixel(after, r.x + 12, r.y + 11), ATLAS_ROCK);
    // Pixels outside the region are left as they were.
    EXPECT_EQ(std::memcmp(after.data(), atlas_.data(), 54 + 1024), 0);
    int32_t outside_changed = 0;
    for (int32_t y = 0; y < DEMO_ATLAS_HEIGHT; y++)
        for (int32_t x = 0; x < DEMO_ATLAS_WIDTH; x++) {
            const bool inside = x >= r.x && x < r.x + r.size && y >= r.y && y < r.y + r.size;
            outside_changed += !inside && pixel(after, x, y) != pixel(atlas_, x, y);
        }
    EXPECT_EQ(outside_changed, 0);
}

TEST_F(MapAtlasTest, BadAtlasFilesAreRefusedAndTheGridsStayAsTheyWere)
{
    // Both helpers take the bytes by value, so atlas_ stays intact for the later cases.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    auto patched = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
        b[at] = v;
        return b;
    };
    // Bytes 18 and 22 begin the little-endian width and height: 0xF4, 0x01 reads as 0x01F4 = 500.
    // As 500 is a multiple of 4, rows need no padding and the pixels take exactly 500 * 500 bytes.
    std::vector<uint8_t> small = atlas_;
    // A 500 x 500 picture: too small for most regions.
    small[18] = 0xF4;
    small[19] = 0x01;
    small[22] = 0xF4;
    small[23] = 0x01;
    small.resize(54 + 1024 + 500 * 500);
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes; // empty: no file
        int32_t region;
        int32_t result;
    };
    // Offset 0 holds the file signature and offset 28 the bits per pixel. The last two cases use
    // an undamaged atlas, so only the region number can cause the refusal; 33 is the highest one
    // loaded here.
    const Case cases[] = {
        {"no atlas", {}, 3, MAP_ATLAS_UNREADABLE},
        {"cut inside the header", cut(atlas_, 30), 3, MAP_ATLAS_UNREADABLE},
        {"cut inside the pixels", cut(atlas_, atlas_.size() / 2), 3, MAP_ATLAS_UNREADABLE},
        {"not a picture", patched(atlas_, 0, 'X'), 3, MAP_ATLAS_UNREADABLE},
        {"24 bits a pixel", patched(atlas_, 28, 24), 3, MAP_ATLAS_UNREADABLE},
        {"larger than the buffer", std::vector<uint8_t>(MAP_ATLAS_BUFFER_SIZE + 1, 0), 3,
         MAP_ATLAS_UNREADABLE},
        {"a picture smaller than the region", small, 33, MAP_ATLAS_UNREADABLE},
        {"a region number past the atlas", atlas_, 34, MAP_ATLAS_BAD_REGION},
        {"a negative region", atlas_, -1, MAP_ATLAS_BAD_REGION},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The file of the previous case is still there, and the "no atlas" case needs it gone.
        std::remove(MAP_ATLAS_FILE);
        if (!c.bytes.empty())
            write_atlas(c.bytes);
        map_fixture_new(MAP_CLASS_56);
        const int32_t o = map_view_record.map_first_tile + MAP_GRID_SIZE * 5 + 5;
        // A planted tile makes the map distinctive, so a grid cleared before the refusal would
        // show up in the comparison. It must be set before the snapshot is taken.
        terrain_grid[o] = TERRAIN_ROCK | TERRAIN_MEADOW;
        std::vector<uint32_t> before(terrain_grid, terrain_grid + MAP_GRID_CELLS);
        EXPECT_EQ(map_new_from_atlas(c.region), c.result);
        EXPECT_TRUE(std::equal(before.begin(), before.end(), terrain_grid)) << "the grids are untouched";
        // Writing needs a valid atlas too, and is expected to refuse with the same code as
        // loading.
        EXPECT_EQ(map_atlas_write(c.region), c.result);
        if (!c.bytes.empty()) {
            EXPECT_EQ(file_size(MAP_ATLAS_FILE), static_cast<int32_t>(c.bytes.size())) << "the file is kept";
        }
    }
}

} // namespace
