// Demo sprite archives: generated placeholder pictures written in the ".kx3" / ".555" formats.
#include "tools/demo_sprite_archives.h"

#include "gfx/rle_encode.h"
#include "tools/demo_advisor_pictures.h"
#include "tools/demo_chrome_pictures.h"
#include "tools/demo_city_pictures.h"
#include "tools/demo_empire_pictures.h"
#include "tools/demo_first_screen_pictures.h"
#include "tools/demo_fonts.h"
#include "tools/demo_info_pictures.h"
#include "tools/demo_ui_pictures.h"
#include "tools/demo_writer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

// Draws placeholder pictures in code, gathers them into groups per archive slot, and serialises
// each archive as an index file, a pixel file and any external bitmap files. Pixels are 16-bit
// words with five bits each for red, green and blue. The demo_image functions pair a record with
// its encoded bytes, add_group numbers the groups, and the byte builders each derive the written
// image list afresh from the unchanged archive. Index and pixel data must therefore keep the same
// image order, because most positions follow from the lengths alone.
uint16_t rgb(int r, int g, int b)
{
    auto c = [](int v) { return v < 0 ? 0 : v > 31 ? 31 : v; };
    return static_cast<uint16_t>(c(r) << 10 | c(g) << 5 | c(b));
}

int red_of(uint16_t p)
{
    return p >> 10 & 31;
}

int green_of(uint16_t p)
{
    return p >> 5 & 31;
}

int blue_of(uint16_t p)
{
    return p & 31;
}

// The sums go through rgb, which clamps each channel to 0..31: a red of 3 with a delta of -12
// becomes 0 instead of wrapping into a bright value.
uint16_t shade(uint16_t p, int delta)
{
    return rgb(red_of(p) + delta, green_of(p) + delta, blue_of(p) + delta);
}

// Writes the low byte first whatever the host's byte order; 200 becomes C8 00 00 00. Going through
// unsigned keeps the shifts well defined for negative values. The buffer must already reach at +
// 3.
void put_i32(std::vector<uint8_t> &b, size_t at, int32_t v)
{
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; i++)
        b[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

// Only the low 16 bits of the value are kept.
void put_i16(std::vector<uint8_t> &b, size_t at, int32_t v)
{
    auto u = static_cast<uint16_t>(v);
    b[at] = static_cast<uint8_t>(u);
    b[at + 1] = static_cast<uint8_t>(u >> 8);
}

// Low byte first: pure red, 0x7C00, is stored as 00 7C.
std::vector<uint8_t> pixels_to_bytes(const std::vector<uint16_t> &pixels)
{
    std::vector<uint8_t> out(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); i++) {
        out[2 * i] = static_cast<uint8_t>(pixels[i]);
        out[2 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    }
    return out;
}

// The 200 placeholder images of the system bitmap: 39,214 bytes of pixels in all, so the first image of
// the archive proper starts at byte 39,218 of the pixel file.
std::vector<DemoSpriteImage> system_images()
{
    std::vector<DemoSpriteImage> images;
    for (int i = 0; i < SPRITE_SYSTEM_SKIP_IMAGES; i++) {
        // 199 images of 14 x 7 pixels take 196 bytes each and the last, one pixel wider, takes
        // 210, which gives the 39,214 bytes. Changing any size here moves the first real image.
        int w = i == SPRITE_SYSTEM_SKIP_IMAGES - 1 ? 15 : 14;
        images.push_back(demo_image_raw(w, 7, std::vector<uint16_t>(w * 7, rgb(31, 0, 0))));
    }
    return images;
}

// The archive's images as written: the system images first when asked for, external bitmap indexes moved.
std::vector<DemoSpriteImage> written_images(const DemoSpriteArchive &archive)
{
    std::vector<DemoSpriteImage> images;
    if (archive.system_images)
        images = system_images();
    // Each image is taken by value, so the index change below stays out of the caller's archive
    // and the function can be called repeatedly.
    for (DemoSpriteImage image : archive.images) {
        // written_bitmaps puts "system.bmp" at index 0, which pushes the archive's own bitmaps up
        // by one.
        if (archive.system_images && image.record.external)
            image.record.bitmap_index++;
        images.push_back(std::move(image));
    }
    return images;
}

// The system bitmap has to come first here, to match the index shift in written_images.
std::vector<std::string> written_bitmaps(const DemoSpriteArchive &archive)
{
    std::vector<std::string> bitmaps;
    if (archive.system_images)
        bitmaps.emplace_back("system.bmp");
    bitmaps.insert(bitmaps.end(), archive.bitmaps.begin(), archive.bitmaps.end());
    return bitmaps;
}

// Fills in lengths and external offsets.
void place_records(std::vector<DemoSpriteImage> &images, const std::vector<std::string> &bitmaps)
{
    // One running position per external bitmap, as each bitmap has a pixel file of its own.
    std::vector<int32_t> external_pos(bitmaps.size(), 0);
    for (DemoSpriteImage &image : images) {
        image.record.length = static_cast<int32_t>(image.data.size());
        // An external image whose index lies beyond the bitmap list enters neither branch and
        // keeps the offset it came with.
        if (image.record.external && image.record.bitmap_index < external_pos.size()) {
            // Offsets into external files are stored one higher than the byte position: the first
            // image gets 1, and after a first image of 500 bytes the second gets 501.
            image.record.offset = external_pos[image.record.bitmap_index] + 1;
            external_pos[image.record.bitmap_index] += image.record.length;
        } else if (!image.record.external) {
            // Internal images carry no offset; their place follows from the four lead bytes plus
            // the lengths of the internal images before them.
            image.record.offset = 0;
        }
    }
}

// ---- pictures -------------------------------------------------------------------------------------

std::vector<uint16_t> panel_pixels(int w, int h, uint16_t colour)
{
    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            bool inner = x == 1 || y == 1 || x == w - 2 || y == h - 2;
            // The remainder is 0..4, so the grain runs from -2 to 2 in a fixed pattern without
            // random numbers, and repeated runs give the same pixels.
            int grain = ((x * 7 + y * 13) % 5) - 2;
            // The border is tested before the inner line, so the picture's edge stays dark where
            // both hold. Inside, y * 4 / h darkens the panel by 0 to 3 steps from top to bottom.
            px[y * w + x] = border  ? shade(colour, -12)
                            : inner ? shade(colour, 6)
                                    : shade(colour, grain - y * 4 / h);
        }
    return px;
}

std::vector<uint16_t> icon_pixels(int w, int h, uint16_t colour, int shape)
{
    // Pixels outside the shape keep the transparent key.
    std::vector<uint16_t> px(static_cast<size_t>(w) * h, SPRITE_TRANSPARENT_KEY);
    double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            double dx = (x - cx) / (w / 2.0), dy = (y - cy) / (h / 2.0);
            // The shape number picks an ellipse, a diamond or a box by its remainder, so callers
            // can pass a plain loop counter. At 24 pixels wide dx reaches only 11.5 / 12, about
            // 0.96, so the shapes stay inside the picture.
            bool in = shape % 3 == 0   ? dx * dx + dy * dy <= 1.0
                      : shape % 3 == 1 ? std::fabs(dx) + std::fabs(dy) <= 1.0
                                       : std::fabs(dx) <= 0.8 && std::fabs(dy) <= 0.8;
            // Negative dx and dy, the upper left, brighten the colour and the lower right darkens
            // it.
            if (in)
                px[y * w + x] = shade(colour, static_cast<int>(-6 * dy - 4 * dx));
        }
    return px;
}

// A standing figure 24 x 40 with an arm pointing in its direction (0 = up, clockwise in eighths).
std::vector<uint16_t> figure_pixels(int direction, int frame, uint16_t colour)
{
    const int w = 24, h = 40;
    std::vector<uint16_t> px(w * h, SPRITE_TRANSPARENT_KEY);
    auto set = [&](int x, int y, uint16_t c) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            px[y * w + x] = c;
    };
    for (int y = 0; y < 10; y++) // head
        for (int x = 7; x < 17; x++)
            if ((x - 11.5) * (x - 11.5) + (y - 4.5) * (y - 4.5) <= 22)
                set(x, y, rgb(24, 18, 12));
    for (int y = 10; y < 30; y++) // body
        for (int x = 6; x < 18; x++)
            set(x, y, shade(colour, x < 12 ? 3 : -3));
    // Odd frames move each leg 3 pixels outwards: the left from columns 7..10 to 4..7, the right
    // from 13..16 to 16..19. Two frames are therefore enough for a step.
    int stride = frame % 2 ? 3 : 0;
    for (int y = 30; y < 40; y++) { // legs
        for (int x = 7 - stride; x < 11 - stride; x++)
            set(x, y, rgb(20, 14, 8));
        for (int x = 13 + stride; x < 17 + stride; x++)
            set(x, y, rgb(20, 14, 8));
    }
    // Rows grow downwards, so the cosine is subtracted. From (12, 18), direction 0 ends at (12, 8)
    // and direction 2 at (22, 18). The arm is drawn last and shows over the body.
    double angle = direction * 3.14159265 / 4;
    for (int t = 0; t < 11; t++)
        set(12 + static_cast<int>(std::lround(std::sin(angle) * t)),
            18 - static_cast<int>(std::lround(std::cos(angle) * t)), rgb(31, 31, 0));
    return px;
}

// A picture the size of the largest screen: a gradient with a grid every 64 pixels and a frame showing
// the centred 800 x 600 and 640 x 480 windows.
std::vector<uint16_t> backdrop_pixels(int w, int h, uint16_t tint)
{
    std::vector<uint16_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint16_t c = rgb(red_of(tint) * x / w + 4, green_of(tint) * y / h + 4, blue_of(tint) / 2 + 6);
            if (x % 64 == 0 || y % 64 == 0)
                c = shade(c, 8);
            // The frame positions are constants worked out for 1024 x 768: (1024 - 800) / 2 = 112
            // to 911 across and (768 - 600) / 2 = 84 to 683 down. The 640 x 480 frame follows the
            // same way from 192 and 144.
            bool frame800 = (x == 112 || x == 911) && y >= 84 && y <= 683;
            frame800 = frame800 || ((y == 84 || y == 683) && x >= 112 && x <= 911);
            bool frame640 = (x == 192 || x == 831) && y >= 144 && y <= 623;
            frame640 = frame640 || ((y == 144 || y == 623) && x >= 192 && x <= 831);
            if (frame800 || frame640)
                c = rgb(31, 31, 31);
            px[y * w + x] = c;
        }
    return px;
}

uint16_t tint_for(int slot, int variant, int k)
{
    static const uint16_t base[] = {rgb(20, 14, 6), rgb(8, 18, 24),  rgb(24, 8, 8),  rgb(10, 22, 10),
                                    rgb(22, 22, 8), rgb(18, 10, 22), rgb(6, 20, 18), rgb(26, 16, 4)};
    // Slot 5, variant 1, k 6 gives (5 + 3 + 6) % 8 = 6, the colour (6, 20, 18), and the step
    // below, 6 % 5 - 2 = -1, darkens it to (5, 19, 17). As 3 and 8 share no factor, eight
    // successive variants start from eight different colours. The arguments must not be negative.
    uint16_t c = base[(slot + variant * 3 + k) % 8];
    return shade(c, (k % 5) - 2);
}

void add_group(DemoSpriteArchive &archive, std::vector<DemoSpriteImage> images)
{
    // Image numbers start at 1 and the entry must be taken before the images are appended. In an
    // empty archive a group of three gets 1, and the next group gets 4.
    archive.group_first.push_back(static_cast<int32_t>(archive.images.size()) + 1);
    for (DemoSpriteImage &image : images)
        archive.images.push_back(std::move(image));
}

// Returns eight images per frame, frame after frame, in direction order. The mirrors depend on
// that layout, as they refer to their source by distance.
std::vector<DemoSpriteImage> walker_group(uint16_t colour, int frames)
{
    // Directions 0..4 are drawn; 5, 6, 7 mirror 3, 2, 1.
    std::vector<DemoSpriteImage> images;
    for (int f = 0; f < frames; f++) {
        size_t start = images.size();
        for (int d = 0; d < 5; d++) {
            DemoSpriteImage image = demo_image_rle(24, 40, figure_pixels(d, f, colour));
            // Set before the mirrors are made, because demo_image_mirror_of copies the source's
            // record with its offsets and frame count.
            image.record.offset_x = 12;
            image.record.offset_y = 36;
            image.record.frame_count = static_cast<int16_t>(frames);
            images.push_back(image);
        }
        // Direction 5 takes image start + 3 with a delta of -2, 6 takes start + 2 with -4, and 7
        // takes start + 1 with -6. The delta is the source's position minus the mirror's own.
        for (int d = 5; d < 8; d++)
            images.push_back(demo_image_mirror_of(images[start + 8 - d], (8 - d) - d));
    }
    return images;
}

// The wall grows with the footprint: 24 pixels for one tile, 74 for six.
std::vector<DemoSpriteImage> building_group(int tiles, uint16_t colour)
{
    return {demo_image_iso(tiles, colour, 14 + 10 * tiles)};
}

} // namespace

std::vector<uint8_t> demo_pixel_bytes(const std::vector<uint16_t> &pixels)
{
    return pixels_to_bytes(pixels);
}

std::vector<uint8_t> demo_rle_encode(const std::vector<uint16_t> &pixels, int32_t width, int32_t height)
{
    std::vector<uint8_t> out;
    rle_encode(pixels.data(), width, height, out);
    return out;
}

// The pixel vector should hold width x height values; nothing here compares them, and the record's
// length is later taken from the bytes, not from the size.
DemoSpriteImage demo_image_raw(int32_t width, int32_t height, const std::vector<uint16_t> &pixels,
                               uint8_t type)
{
    DemoSpriteImage image;
    image.record.width = static_cast<int16_t>(width);
    image.record.height = static_cast<int16_t>(height);
    image.record.type = type;
    image.data = pixels_to_bytes(pixels);
    return image;
}

DemoSpriteImage demo_image_rle(int32_t width, int32_t height, const std::vector<uint16_t> &pixels)
{
    DemoSpriteImage image;
    image.record.width = static_cast<int16_t>(width);
    image.record.height = static_cast<int16_t>(height);
    image.record.type = IMAGE_TYPE_PLAIN;
    // The flag and the encoded data belong together, as the record is what tells a reader that the
    // bytes are compressed.
    image.record.rle = 1;
    image.data = demo_rle_encode(pixels, width, height);
    return image;
}

DemoSpriteImage demo_image_shape(int32_t width, int32_t height, const std::vector<uint16_t> &pixels)
{
    DemoSpriteImage image = demo_image_rle(width, height, pixels);
    image.record.type = IMAGE_TYPE_SHAPE;
    return image;
}

// Returns the pixels of the diamond alone, row after row, with no transparent margin. Rows widen
// from 2 to 58 pixels and narrow again: 450 pixels in each half, 900 in all.
std::vector<uint16_t> demo_iso_diamond(uint16_t colour)
{
    std::vector<uint16_t> px;
    px.reserve(900);
    for (int r = 0; r < 30; r++) {
        int count = r < 15 ? 2 + 4 * r : 2 + 4 * (29 - r);
        // The column where the row starts, 28 at the tips and 0 in the two middle rows. It is used
        // only to line up the grain, since the margin is not stored.
        int first = r < 15 ? 28 - 2 * r : 2 * (r - 15);
        for (int i = 0; i < count; i++) {
            int col = first + i;
            bool edge = i < 2 || i >= count - 2;
            int grain = ((col * 5 + r * 3) % 7) - 3;
            px.push_back(edge ? shade(colour, -6) : shade(colour, grain / 2));
        }
    }
    return px;
}

DemoSpriteImage demo_image_iso(int32_t tiles, uint16_t colour, int32_t wall_height)
{
    DemoSpriteImage image;
    // One tile is 58 x 30 pixels and a footprint of three is 178 x 90, with the wall height added
    // on top.
    const int32_t width = 60 * tiles - 2;
    const int32_t height = 30 * tiles + (wall_height > 0 ? wall_height : 0);
    image.record.width = static_cast<int16_t>(width);
    image.record.height = static_cast<int16_t>(height);
    image.record.type = IMAGE_TYPE_ISO;
    // The footprint is stored as tiles x tiles separate diamonds of 1,800 bytes each, with a
    // slight change of shade from one to the next.
    for (int t = 0; t < tiles * tiles; t++) {
        std::vector<uint8_t> tile = pixels_to_bytes(demo_iso_diamond(shade(colour, (t % 3) - 1)));
        image.data.insert(image.data.end(), tile.begin(), tile.end());
    }
    // A flat tile ends here, with no top part and no base length set.
    if (wall_height <= 0)
        return image;
    // A box standing on the footprint: roof diamond at the top, left and right walls below it. The top
    // part covers the image from its top edge down to the footprint's middle row.
    const int32_t top_rows = height - (15 * tiles + 1);
    // For three tiles and a wall of 44 the picture is 134 high and the top part has 134 - 46 = 88
    // rows; half_h is then 45.
    const double half_w = width / 2.0;
    const double half_h = 15.0 * tiles;
    std::vector<uint16_t> px(static_cast<size_t>(width) * top_rows, SPRITE_TRANSPARENT_KEY);
    for (int32_t y = 0; y < top_rows; y++)
        for (int32_t x = 0; x < width; x++) {
            // Sampling at the pixel's centre keeps the left and right halves symmetrical. dx runs
            // from about -1 to 1, and extent is half the roof diamond's height in that column:
            // full in the middle, near 0 at the sides.
            double dx = (x + 0.5 - half_w) / half_w;
            double extent = half_h * (1.0 - std::fabs(dx));
            double roof_centre = half_h;
            double base_centre = wall_height + half_h;
            // The roof is tested first, so the walls take only what it leaves below its centre
            // line. The left wall is lightened and the right one darkened, which sets the two
            // faces apart.
            if (std::fabs(y + 0.5 - roof_centre) <= extent)
                px[y * width + x] = shade(colour, 8 - static_cast<int>(4 * std::fabs(dx)));
            else if (y + 0.5 > roof_centre && y + 0.5 <= base_centre + extent)
                px[y * width + x] = shade(colour, dx < 0 ? 2 : -6);
        }
    image.record.has_top = 1;
    // Must be read before the top is appended, as it marks where the raw diamonds end and the
    // compressed top begins: 9 x 1,800 = 16,200 bytes for three tiles.
    image.record.base_length = static_cast<int32_t>(image.data.size());
    std::vector<uint8_t> top = demo_rle_encode(px, width, top_rows);
    image.data.insert(image.data.end(), top.begin(), top.end());
    return image;
}

// The mirror has a record but no pixels, so it adds nothing to the pixel file and place_records
// gives it length 0. It is valid only while its source stays at the given distance in the image
// list.
DemoSpriteImage demo_image_mirror_of(const DemoSpriteImage &source, int32_t delta)
{
    DemoSpriteImage image;
    image.record = source.record;
    image.record.mirror = 1;
    image.record.mirror_delta = delta;
    image.record.length = 0;
    return image;
}

// The bytes stay in the image until demo_sprite_external_files collects them. The index counts
// within the archive's own bitmap list, without the system bitmap, which written_images allows
// for.
DemoSpriteImage demo_image_external(int32_t width, int32_t height, const std::vector<uint16_t> &pixels,
                                    bool rle, uint8_t bitmap_index)
{
    DemoSpriteImage image =
        rle ? demo_image_rle(width, height, pixels) : demo_image_raw(width, height, pixels);
    image.record.external = 1;
    image.record.bitmap_index = bitmap_index;
    return image;
}

std::string demo_bitmap_pixel_file(const std::string &bitmap)
{
    std::string name = bitmap;
    // The name is cut at its first dot: "title.bmp" gives "title.555", and "a.b.bmp" would give
    // "a.555".
    size_t dot = name.find('.');
    if (dot == std::string::npos)
        return name + ".555";
    name.resize(dot + 1);
    return name + "555";
}

std::vector<uint8_t> demo_sprite_index_bytes(const DemoSpriteArchive &archive)
{
    std::vector<DemoSpriteImage> images = written_images(archive);
    std::vector<std::string> bitmaps = written_bitmaps(archive);
    place_records(images, bitmaps);
    const int32_t count = static_cast<int32_t>(images.size());
    // One record more than there are images: record 0 stays blank because image numbers start at
    // 1. The vector starts zeroed, so unused group entries and bitmap names are zero too.
    std::vector<uint8_t> out(SPRITE_INDEX_RECORDS_AT +
                             static_cast<size_t>(count + 1) * SPRITE_INDEX_RECORD_SIZE);
    put_i32(out, SPRITE_INDEX_IMAGE_COUNT_AT, count);
    put_i32(out, SPRITE_INDEX_BITMAP_COUNT_AT, static_cast<int32_t>(bitmaps.size()));
    const int32_t shift = archive.system_images ? SPRITE_SYSTEM_SKIP_IMAGES : 0;
    for (size_t p = 0; p < archive.group_first.size() && p < SPRITE_INDEX_GROUP_ENTRIES; p++) {
        int32_t v = archive.group_first[p];
        // Group starts count the archive's own images, so 1 becomes 201 behind the 200 system
        // images. Zero and negative entries are not image numbers and pass through unshifted.
        put_i16(out, SPRITE_INDEX_GROUPS_AT + 2 * p, v > 0 ? v + shift : v);
    }
    // Copying one byte less than the field leaves its last byte zero, so a name too long for it is
    // cut but still terminated.
    for (size_t b = 0; b < bitmaps.size() && b < SPRITE_BITMAP_MAX; b++)
        std::strncpy(reinterpret_cast<char *>(out.data()) + SPRITE_INDEX_BITMAPS_AT +
                         b * SPRITE_INDEX_BITMAP_RECORD_SIZE,
                     bitmaps[b].c_str(), SPRITE_INDEX_BITMAP_RECORD_SIZE - 1);
    // Image i goes to record i + 1. ImageFileRecord must not be larger than
    // SPRITE_INDEX_RECORD_SIZE, or the last copy would run past the buffer.
    for (int32_t i = 0; i < count; i++)
        std::memcpy(out.data() + SPRITE_INDEX_RECORDS_AT +
                        static_cast<size_t>(i + 1) * SPRITE_INDEX_RECORD_SIZE,
                    &images[i].record, sizeof(ImageFileRecord));
    return out;
}

std::vector<uint8_t> demo_sprite_pixel_bytes(const DemoSpriteArchive &archive)
{
    // Four lead bytes come before the first image; together with the 39,214 bytes of system images
    // they make up the 39,218 mentioned above.
    std::vector<uint8_t> out(4, 0);
    for (const DemoSpriteImage &image : written_images(archive))
        if (!image.record.external)
            out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>>
demo_sprite_external_files(const DemoSpriteArchive &archive)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    std::vector<std::string> bitmaps = written_bitmaps(archive);
    // Images are joined in list order, the order in which place_records hands out the offsets; a
    // different order here would make those offsets point at the wrong pixels.
    for (size_t b = 0; b < bitmaps.size(); b++) {
        std::vector<uint8_t> bytes;
        bool used = false;
        for (const DemoSpriteImage &image : written_images(archive))
            if (image.record.external && image.record.bitmap_index == b) {
                bytes.insert(bytes.end(), image.data.begin(), image.data.end());
                used = true;
            }
        // A bitmap with no external image, such as "system.bmp", gets no file.
        if (used)
            files.emplace_back(demo_bitmap_pixel_file(bitmaps[b]), std::move(bytes));
    }
    return files;
}

int demo_sprite_archive_write(const std::string &root, const std::string &name,
                              const DemoSpriteArchive &archive)
{
    std::vector<uint8_t> index = demo_sprite_index_bytes(archive);
    std::vector<uint8_t> pixels = demo_sprite_pixel_bytes(archive);
    bool ok = demo_write_file(root, "data/" + name + ".kx3", index.data(), index.size());
    // The write stands before "&& ok" so that it still runs after an earlier failure.
    ok = demo_write_file(root, "data/" + name + ".555", pixels.data(), pixels.size()) && ok;
    for (const auto &[file, bytes] : demo_sprite_external_files(archive))
        ok = demo_write_file(root, "data/" + file, bytes.data(), bytes.size()) && ok;
    return ok ? 0 : 1;
}

DemoSpriteArchive demo_sprite_archive_for_slot(int32_t slot, int32_t variant)
{
    DemoSpriteArchive archive;
    // The table holds running totals: slot n covers the groups from table[n - 1] up to table[n] -
    // 1. Slot 0 has no predecessor and starts at group 1, hence one group fewer than its entry.
    const int32_t groups = slot == 0 ? sprite_group_count_table[0] - 1
                                     : sprite_group_count_table[slot] - sprite_group_count_table[slot - 1];
    for (int32_t k = 0; k < groups; k++) {
        uint16_t colour = tint_for(slot, variant, k);
        const int32_t group = slot == 0 ? k + 1 : sprite_group_count_table[slot - 1] + k;
        // The picture makers are asked in turn, the first non-empty answer wins, and the switch
        // below serves the groups none of them draws. Each pass must add exactly one group, even a
        // dummy one, or the later groups of the archive would move to wrong numbers.
        if (std::vector<DemoSpriteImage> info = demo_info_group_images(group, variant); !info.empty()) {
            add_group(archive, std::move(info));
            continue;
        }
        if (std::vector<DemoSpriteImage> first = demo_first_screen_group_images(group); !first.empty()) {
            add_group(archive, std::move(first));
            continue;
        }
        if (std::vector<DemoSpriteImage> advisor = demo_advisor_group_images(group, archive);
            !advisor.empty()) {
            add_group(archive, std::move(advisor));
            continue;
        }
        if (std::vector<DemoSpriteImage> chrome = demo_chrome_group_images(group); !chrome.empty()) {
            add_group(archive, std::move(chrome));
            continue;
        }
        if (std::vector<DemoSpriteImage> ui = demo_ui_group_images(group, variant); !ui.empty()) {
            add_group(archive, std::move(ui));
            continue;
        }
        if (std::vector<DemoSpriteImage> city = demo_city_group_images(group); !city.empty()) {
            add_group(archive, std::move(city));
            continue;
        }
        if (std::vector<DemoSpriteImage> empire = demo_empire_group_images(group); !empire.empty()) {
            add_group(archive, std::move(empire));
            continue;
        }
        switch (slot) {
        case 0: // start-up pictures: full-screen backdrops, an external picture, panels
            if (k == 0 || k == 1) {
                // The list is set once, by whichever of the first two groups gets here first. Its
                // order matters: k serves as the bitmap index for the backdrops, and index 2 is
                // "scroll.bmp".
                if (archive.bitmaps.size() < 3) {
                    archive.bitmaps = {"title.bmp", "mainmenu.bmp", "scroll.bmp"};
                }
                add_group(archive, {demo_image_external(1024, 768, backdrop_pixels(1024, 768, colour), false,
                                                        static_cast<uint8_t>(k))});
            } else if (k == 2) {
                add_group(archive, {demo_image_external(160, 100, icon_pixels(160, 100, colour, 0), true, 2),
                                    demo_image_external(120, 80, panel_pixels(120, 80, colour), false, 2)});
            } else {
                add_group(archive, {demo_image_raw(64, 48, panel_pixels(64, 48, colour))});
            }
            break;
        case 1: // buildings of every footprint size, walkers, tiles and icons
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
            // Slot 1 cycles through four kinds by k % 4: building, walkers, two flat tiles, icon.
            // Its footprints grow with k / 4, so k = 0 gives one tile, k = 20 six, and k = 24 one
            // again. Slot 5 uses three to six tiles, slot 11 three.
            if (slot >= 6 && slot <= 10) {
                // The monument slots: archives swapped in later may hold no more pictures than the
                // start-up one left room for.
                std::vector<DemoSpriteImage> room = building_group(3, colour);
                while (room.size() < DEMO_MONUMENT_SLOT_IMAGES)
                    room.push_back(demo_image_iso(1, shade(colour, 2), 0));
                add_group(archive, std::move(room));
            } else if (slot != 1 || k % 4 == 0)
                add_group(archive, building_group(slot == 1   ? 1 + (k / 4) % 6
                                                  : slot == 5 ? 3 + k % 4
                                                              : 3,
                                                  colour));
            else if (k % 4 == 1)
                add_group(archive, walker_group(colour, 2));
            else if (k % 4 == 2)
                add_group(archive, {demo_image_iso(1, colour, 0), demo_image_iso(1, shade(colour, 4), 0)});
            else
                add_group(archive, {demo_image_rle(32, 32, icon_pixels(32, 32, colour, k))});
            break;
        case 2:  // enemy soldiers
        case 15: // own soldiers
            add_group(archive, walker_group(colour, 2));
            break;
        case 3: // interface: the tile sets and buttons of the widgets, then panel textures and icons
            if (std::vector<DemoSpriteImage> ui =
                    demo_ui_group_images(sprite_group_count_table[2] + k, variant);
                !ui.empty()) {
                add_group(archive, std::move(ui));
            } else if (k % 3 == 0) {
                add_group(archive, {demo_image_raw(16, 16, panel_pixels(16, 16, colour), 10),
                                    demo_image_raw(24, 24, panel_pixels(24, 24, colour), 12),
                                    demo_image_raw(32, 32, panel_pixels(32, 32, colour), 13)});
            } else if (k % 3 == 1) {
                add_group(archive, {demo_image_raw(48, 24, panel_pixels(48, 24, colour)),
                                    demo_image_rle(48, 24, icon_pixels(48, 24, colour, 2))});
            } else {
                std::vector<DemoSpriteImage> icons;
                // Tints repeat after 8 icons and shapes after 3, so a pair first recurs after 24,
                // where tint_for's five-step shading still tells the two icons apart.
                for (int i = 0; i < 36; i++)
                    icons.push_back(
                        demo_image_rle(24, 24, icon_pixels(24, 24, tint_for(slot, variant, i), i)));
                add_group(archive, icons);
            }
            break;
        case 4: { // terrain diamonds and a few 2 x 2 pieces
            std::vector<DemoSpriteImage> tiles;
            // Eight shades from -4 to 3 around the group's colour; every eighth group adds the
            // larger piece as a ninth image.
            for (int i = 0; i < 8; i++)
                tiles.push_back(demo_image_iso(1, shade(colour, i - 4), 0));
            if (k % 8 == 7)
                tiles.push_back(demo_image_iso(2, colour, 0));
            add_group(archive, tiles);
            break;
        }
        case 12: // the empire map picture
            add_group(archive, {demo_image_raw(1200, 1000, backdrop_pixels(1200, 1000, colour))});
            break;
        case 13: { // ambient animations
            std::vector<DemoSpriteImage> frames;
            for (int f = 0; f < 6; f++) {
                DemoSpriteImage image = demo_image_rle(20, 20, icon_pixels(20, 20, shade(colour, f * 2), f));
                // The animation fields go on all six frames. Speeds run from 1 to 4 with k, and
                // odd groups play back and forth, so neighbouring groups show different settings.
                image.record.frame_count = 6;
                image.record.anim_speed = static_cast<uint8_t>(1 + k % 4);
                image.record.anim_back_and_forth = static_cast<uint8_t>(k % 2);
                frames.push_back(image);
            }
            add_group(archive, frames);
            break;
        }
        case 14: // fonts 646..653
            add_group(archive, demo_font_group_images(k % 8));
            break;
        default:
            add_group(archive, {demo_image_raw(16, 16, panel_pixels(16, 16, colour))});
            break;
        }
    }
    return archive;
}

int demo_sprite_archives_write_all(const std::string &root)
{
    // Counts failed archives and carries on after each one, returning the count itself;
    // write_demo_sprites reduces it to 0 or 1.
    int failed = 0;
    for (int32_t slot = 0; slot < SPRITE_SLOT_COUNT; slot++)
        failed += demo_sprite_archive_write(root, sprite_startup_archive_names[slot],
                                            demo_sprite_archive_for_slot(slot, 0));
    // Archives swapped into slots during play: enemy nations, pyramid kinds, monument stages, temples.
    // "HYKSOS" and "PYRAMID" are the start-up archives under another case.
    struct Swap {
        const char *name;
        // The slot whose group layout the archive copies, so that its group numbers still fit once
        // it is swapped in.
        int32_t slot;
    };
    // clang-format off
    static const Swap swaps[] = {
        {"SEAPEOPLE", 2}, {"HITTITE", 2}, {"MITANI", 2}, {"KUSHITE", 2}, {"LIBIAN", 2},
        {"NUBIAN", 2}, {"CANAANITE", 2},
        {"BENT_PYRAMID", 5}, {"MUDBRICK_PYRAMID", 5}, {"STEPPED_PYRAMID", 5}, {"MASTABA", 5},
        {"SPHINX2A", 6}, {"SPHINX3A", 6}, {"SPHINX4A", 6}, {"SPHINX5A", 6}, {"SPHINX6A", 6},
        {"SPHINX2B", 7}, {"SPHINX3B", 7}, {"SPHINX4B", 7}, {"SPHINX5B", 7}, {"SPHINX6B", 7},
        {"SPHINX2C", 8}, {"SPHINX3C", 8}, {"SPHINX4C", 8}, {"SPHINX5C", 8}, {"SPHINX6C", 8},
        {"OBELISK_EXTRA", 10}, {"SUN_TEMPLE_EXTRA", 10}, {"MAUSOLEUM0_EXTRA", 10}, {"MAUSOLEUM1_EXTRA", 10},
        {"MAUSOLEUM2_EXTRA", 10},
        {"TEMPLE_RA", 11}, {"TEMPLE_PTAH", 11}, {"TEMPLE_SETH", 11}, {"TEMPLE_BAST", 11},
    };
    // clang-format on
    int32_t variant = 1;
    // The variant runs on through the whole table and does not restart per slot. Start-up archives
    // use 0 and the seven enemy archives 1 to 7, which gives them different base tints; inserting
    // an entry recolours those after it.
    for (const Swap &swap : swaps)
        failed +=
            demo_sprite_archive_write(root, swap.name, demo_sprite_archive_for_slot(swap.slot, variant++));
    return failed;
}

namespace
{

int write_demo_sprites(const std::string &root)
{
    return demo_sprite_archives_write_all(root) == 0 ? 0 : 1;
}

// The number must stay below the 31 of the monument pictures, which have to run later: they
// replace the obelisk, sun temple and mausoleum "_EXTRA" archives written here.
DemoWriterRegistration reg("sprite_archives", 30, write_demo_sprites);

} // namespace
