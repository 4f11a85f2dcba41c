// Demo sprite archives: builds ".kx3" index and ".555" pixel files from lists of generated pictures.
// The demo tree gets the sixteen start-up archives and the swap archives; tests build small fixtures.
#pragma once

#include "gfx/sprite_archive.h"

#include <cstdint>
#include <string>
#include <vector>

// Pictures each start-up archive of the monument slots 6 to 10 holds, the most a monument archive swapped
// into those slots may hold.
constexpr size_t DEMO_MONUMENT_SLOT_IMAGES = 32;

// One image of an archive: its stored record (the writer fills length and, for external images,
// offset) and its pixel data already encoded as the record says (5-5-5, raw or RLE).
struct DemoSpriteImage {
    ImageFileRecord record{};
    std::vector<uint8_t> data;
};

struct DemoSpriteArchive {
    std::vector<DemoSpriteImage> images; // archive images 1..N
    std::vector<int32_t> group_first;    // group index entries in position order (1..N, 0 = no group)
    std::vector<std::string> bitmaps;    // bitmap names; external images name theirs by bitmap_index
    bool system_images = false;          // prepend "system.bmp" and its 200 images (left out at load)
};

// Encodes a width x height picture (0xF81F = transparent) as RLE rows.
std::vector<uint8_t> demo_rle_encode(const std::vector<uint16_t> &pixels, int32_t width, int32_t height);

// Image builders. Pixels are 5-5-5, row by row, 0xF81F transparent.
DemoSpriteImage demo_image_raw(int32_t width, int32_t height, const std::vector<uint16_t> &pixels,
                               uint8_t type = IMAGE_TYPE_PLAIN);
DemoSpriteImage demo_image_rle(int32_t width, int32_t height, const std::vector<uint16_t> &pixels);
// A solid-colour shape (type 20) from a mask picture: opaque where pixels differ from the key.
DemoSpriteImage demo_image_shape(int32_t width, int32_t height, const std::vector<uint16_t> &pixels);
// An isometric footprint of tiles x tiles diamonds (width 60 x tiles - 2); with wall_height > 0 a box
// building of that height stands on it as the RLE top part.
DemoSpriteImage demo_image_iso(int32_t tiles, uint16_t colour, int32_t wall_height);
// A record that draws image (own id + delta) mirrored.
DemoSpriteImage demo_image_mirror_of(const DemoSpriteImage &source, int32_t delta);
// An external image: its data live in the bitmap's ".555" file.
DemoSpriteImage demo_image_external(int32_t width, int32_t height, const std::vector<uint16_t> &pixels,
                                    bool rle, uint8_t bitmap_index);

// Pixels as the archives store them: 16-bit little-endian.
std::vector<uint8_t> demo_pixel_bytes(const std::vector<uint16_t> &pixels);

// One diamond of 900 pixels, row by row, as stored (rows of 2, 6, .., 58, 58, .., 2 pixels).
std::vector<uint16_t> demo_iso_diamond(uint16_t colour);

// The archive's files as bytes, and the external bitmap files keyed by their ".555" file name.
std::vector<uint8_t> demo_sprite_index_bytes(const DemoSpriteArchive &archive);
std::vector<uint8_t> demo_sprite_pixel_bytes(const DemoSpriteArchive &archive);
std::vector<std::pair<std::string, std::vector<uint8_t>>>
demo_sprite_external_files(const DemoSpriteArchive &archive);
// The ".555" file name of a bitmap name: the three characters after its first '.' become "555".
std::string demo_bitmap_pixel_file(const std::string &bitmap);

// Writes root/data/NAME.kx3, root/data/NAME.555 and the external bitmap files; 0 or 1.
int demo_sprite_archive_write(const std::string &root, const std::string &name,
                              const DemoSpriteArchive &archive);

// The demo archive for a start-up slot (group count from the slot's share of sprite_group_count_table);
// variant tints the pictures so swapped archives look different.
DemoSpriteArchive demo_sprite_archive_for_slot(int32_t slot, int32_t variant);

// Writes every archive the program loads (the 16 start-up archives and the swap archives).
int demo_sprite_archives_write_all(const std::string &root);
