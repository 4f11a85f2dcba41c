// Image drawing by global image id.
#include "gfx/image_draw.h"

#include "core/file_io.h"
#include "core/log.h"
#include "gfx/blit_kernels.h"
#include "gfx/draw_state.h"
#include "gfx/iso_blit.h"
#include "gfx/primitives.h"
#include "gfx/rle_rows.h"
#include "gfx/sprite_archive.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

// Draws pictures named by a global image id into the shared back buffer. A draw finds the record,
// follows a mirror reference if asked, puts size and position in draw_state and then branches to
// external files or archive pixels. Clipping turns that position into visible extents which the
// blit kernels read from draw_state, so the order position, clipping, kernel must hold. Other
// external pictures and full-screen ones share one scratch buffer, while unmirrored RLE pictures
// can be drawn from cached decoded rows.
ImageLastDraw image_last_draw;
// Shared by two paths: a full-screen draw writes the centred window here, and the empire map draw
// reads its source window from here.
PictureWindow picture_window;
const uint8_t *external_image_buffer = nullptr;
int32_t image_draw_screen = 0;
// When false, the row cache is neither consulted nor filled and RLE pictures are drawn straight
// from their packed data.
bool image_decoded_rows = true;

namespace
{

constexpr int32_t EMPIRE_GROUP = 588;
constexpr int32_t PICTURE_FULL_WIDTH = 1024;
constexpr int32_t PICTURE_FULL_HEIGHT = 768;

// Borrowed through image_scratch_set and not freed here. Each external read overwrites the
// previous picture.
uint8_t *scratch = nullptr;
int32_t scratch_size = 0;

// "data\" + the bitmap name with the three characters after its first '.' replaced by "555".
std::string picture_path(const char *bitmap)
{
    std::string name(bitmap);
    size_t dot = name.find('.');
    if (dot != std::string::npos) {
        // Everything after the first dot goes, so "a.b.bmp" becomes "a.555"; a name without a dot
        // is kept as it is.
        name.resize(dot + 1);
        name += "555";
    }
    return "data\\" + name;
}

// The bitmap name of a record's slot, or null when the record names none.
const char *record_bitmap(const ImageRecord *r)
{
    if (r->slot < 0 || r->slot >= SPRITE_SLOT_TOTAL)
        return nullptr;
    const SpriteArchiveSlot &s = sprite_manager.slots[r->slot];
    if (r->bitmap_index >= s.bitmap_count || s.bitmap_names[r->bitmap_index][0] == '\0')
        return nullptr;
    return s.bitmap_names[r->bitmap_index];
}

// Ids outside the loaded range give record 0, so the result is never null. The parameter is 64
// bits wide so that an id plus its mirror delta cannot overflow before the range test.
const ImageRecord *record_or_zero(int64_t id)
{
    if (id <= 0 || id >= sprite_image_count || id >= SPRITE_IMAGE_MAX)
        return &sprite_images[0];
    return &sprite_images[id];
}

// Needs the position and image size in draw_state first. Afterwards the visible extents are set;
// false means nothing of the picture shows and no kernel may run.
bool clip_step()
{
    clip_compute_horizontal();
    clip_compute_vertical();
    return draw_state.clip_mode_horizontal != CLIP_HIDDEN && draw_state.clip_mode_vertical != CLIP_HIDDEN;
}

const uint8_t *first_visible(const uint8_t *pixels)
{
    // For an image 100 wide with 3 rows and 5 columns cut, the start is 2 * (300 + 5) = 610 bytes
    // in. This works only for raw pixels; RLE kernels get the start of the data because packed
    // rows differ in length.
    return pixels + 2 * (static_cast<int64_t>(draw_state.image_width) * draw_state.first_row +
                         draw_state.first_column);
}

// Picks the kernel by horizontal cut alone. Callers have passed clip_step, so the default case
// means no horizontal cut and not a hidden image.
void rle_kernel(const uint8_t *data, bool mirrored)
{
    switch (draw_state.clip_mode_horizontal) {
    case CLIP_LEFT:
        mirrored ? blit_rle_mirror_clip_left(data) : blit_rle_clip_left(data);
        break;
    case CLIP_RIGHT:
        mirrored ? blit_rle_mirror_clip_right(data) : blit_rle_clip_right(data);
        break;
    default:
        mirrored ? blit_rle_mirror(data) : blit_rle(data);
        break;
    }
}

// Mirrors the choice in rle_kernel, so a mask pass covers the same pixels as the draw before it.
void rle_mask_kernel(const uint8_t *data, bool mirrored, uint16_t mask)
{
    switch (draw_state.clip_mode_horizontal) {
    case CLIP_LEFT:
        mirrored ? blit_rle_mirror_mask_clip_left(data, mask) : blit_rle_mask_clip_left(data, mask);
        break;
    case CLIP_RIGHT:
        mirrored ? blit_rle_mirror_mask_clip_right(data, mask) : blit_rle_mask_clip_right(data, mask);
        break;
    default:
        mirrored ? blit_rle_mirror_mask(data, mask) : blit_rle_mask(data, mask);
        break;
    }
}

// The decoded rows of archive pictures, built at their first draw: entry id for an image's own RLE
// pixels, SPRITE_IMAGE_MAX + id for the top of an isometric image. An entry is built again when the
// archives were loaded or freed since, or when the record names other pixels or another size. Each
// entry keeps the record's offset, length and slot it was last drawn for: while they and the
// generation stand, its source is still where the record's pixels lie, and a top is drawn without
// looking them up.
struct RowsEntry {
    uint32_t generation = 0;
    int32_t offset = -1;
    int32_t length = -1;
    int32_t slot = -1;
    int32_t bytes = -1;
    int32_t width = -1;
    int32_t height = -1;
    bool built = false; // false: not built, or the data were refused
    const uint8_t *source = nullptr;
    RleRows rows;
};
std::vector<RowsEntry> rows_cache;

const RleRows *rows_for(size_t entry, const ImageRecord *r, const uint8_t *data, int32_t bytes, int32_t width,
                        int32_t height)
{
    // Allocated at the first use and sized once for both halves, so pointers to entries stay valid
    // while later pictures are added.
    if (rows_cache.empty())
        rows_cache.resize(2 * static_cast<size_t>(SPRITE_IMAGE_MAX));
    RowsEntry &e = rows_cache[entry];
    // Any difference in source, size or archive generation makes the stored rows stale. The
    // generation is needed because reloaded archives could place other data at the same address.
    if (e.source != data || e.bytes != bytes || e.width != width || e.height != height ||
        e.generation != sprite_pixels_generation) {
        e.source = data;
        e.bytes = bytes;
        e.width = width;
        e.height = height;
        e.generation = sprite_pixels_generation;
        // A refusal is remembered as well: the keys now match with built false, so later draws go
        // to the packed data without trying to decode it again.
        e.built = bytes >= 0 && rle_rows_build(data, static_cast<size_t>(bytes), width, height, e.rows);
    }
    // Refreshed even when nothing was rebuilt, since rows_ready compares these fields with the
    // record.
    e.offset = r->offset;
    e.length = r->length;
    e.slot = r->slot;
    return e.built ? &e.rows : nullptr;
}

// The entry's rows when they were built from the pixels record r names now, found without the pixels;
// null when the pixels must be looked up (the rows are then built again or refused).
const RowsEntry *rows_ready(size_t entry, const ImageRecord *r, int32_t bytes, int32_t width, int32_t height)
{
    if (rows_cache.empty())
        return nullptr;
    const RowsEntry &e = rows_cache[entry];
    if (!e.built || e.generation != sprite_pixels_generation || e.offset != r->offset ||
        e.length != r->length || e.slot != r->slot || e.bytes != bytes || e.width != width ||
        e.height != height || r->external)
        return nullptr;
    return &e;
}

// An archive picture's RLE pixels, unmirrored, through its decoded rows when it has them.
void rle_kernel_rows(size_t entry, const ImageRecord *r, const uint8_t *data, int32_t bytes, int32_t width,
                     int32_t height)
{
    if (!image_decoded_rows)
        rle_kernel(data, false);
    else if (const RleRows *rows = rows_for(entry, r, data, bytes, width, height))
        blit_rle_rows_clipped(*rows);
    else
        rle_kernel(data, false);
}

// The start must come from first_visible, which already skips the rows and columns cut at the top
// and left. Left and right cuts therefore share one clipped kernel.
void raw_kernel(const uint8_t *start, bool mirrored)
{
    bool cut = draw_state.clip_mode_horizontal != CLIP_NONE;
    if (mirrored)
        cut ? blit_raw_mirror_clipped(start) : blit_raw_mirror(start);
    else
        cut ? blit_raw_keyed_clipped(start) : blit_raw_keyed(start);
}

void raw_mask_kernel(const uint8_t *start, bool mirrored, uint16_t mask)
{
    bool cut = draw_state.clip_mode_horizontal != CLIP_NONE;
    if (mirrored)
        cut ? blit_raw_mirror_mask_clipped(start, mask) : blit_raw_mirror_mask(start, mask);
    else
        cut ? blit_raw_mask_clipped(start, mask) : blit_raw_mask(start, mask);
}

// Must precede clip_step, and also picture_read_window, which takes the file's row length from
// image_width.
void set_position(const ImageRecord *r, int32_t x, int32_t y)
{
    draw_state.image_width = r->width;
    draw_state.image_height = r->height;
    draw_state.image_type = r->type;
    draw_state.x = x;
    draw_state.y = y;
}

// A picture wider than the back buffer, in its own file: its centred window fills the whole buffer.
int32_t draw_full_screen(const ImageRecord *named, const ImageRecord *r)
{
    const int32_t w = draw_state.buffer_width;
    const int32_t h = draw_state.buffer_height;
    // At 800 x 600 the window starts at left 112 and top 84, which are (1024 - 800) / 2 and (768 -
    // 600) / 2.
    picture_window = {w, h, (PICTURE_FULL_WIDTH - w) / 2, (PICTURE_FULL_HEIGHT - h) / 2};
    // The file name comes from the record that was asked for, while size and offset come from the
    // record the mirror reference led to.
    const char *bitmap = record_bitmap(named);
    if (!bitmap || !draw_state.buffer)
        return 0;
    const std::string path = picture_path(bitmap);
    external_image_buffer = scratch;
    const int32_t want = 2 * w * h;
    // Byte position of the window's first pixel: a picture 1024 wide with left 112 and top 84
    // gives 2 * (1024 * 84 + 112) = 172256.
    const int32_t offset = 2 * (r->width * picture_window.top + picture_window.left);
    int32_t got = picture_read_window(bitmap, scratch, scratch_size, 2 * w, h, offset);
    if (got != want) {
        // Drawing the scratch buffer's old contents would show a stale picture.
        log_write("ERR:Full-screen picture missing or short ", path.c_str(), got + 1);
        return 0;
    }
    // This path skips clip_step, so the extents are set by hand. The scratch buffer holds just the
    // window, tightly packed and as wide as the back buffer, so both skips are 0.
    draw_state.x = 0;
    draw_state.y = 0;
    draw_state.first_row = 0;
    draw_state.first_column = 0;
    draw_state.visible_width = w;
    draw_state.visible_rows = h;
    draw_state.source_skip = 0;
    draw_state.destination_skip = 0;
    blit_copy(scratch);
    return w;
}

// Another external image: read into the scratch buffer, converted, checked, then drawn keyed or RLE.
int32_t draw_external(const ImageRecord *named, const ImageRecord *r, bool mirrored)
{
    const char *bitmap = record_bitmap(named);
    if (!bitmap)
        return 0;
    const std::string path = picture_path(bitmap);
    if (!scratch || r->length > scratch_size) {
        // The logged number is the length plus one; the largest length is replaced by 0 because
        // adding one would overflow.
        log_write("ERR:External image larger than the scratch buffer ", path.c_str(),
                  r->length < INT32_MAX ? r->length + 1 : 0);
        return 0;
    }
    external_image_buffer = scratch;
    // Offsets of external images count from 1, so offset 1 reads from the first byte of the file.
    // Offsets of 0 or less were turned away in draw_by_id.
    int32_t got = file_read_at(path.c_str(), scratch, r->length, r->offset - 1);
    if (got <= 0)
        return 0;
    if (got != r->length) {
        log_write("ERR:External image cut short in ", path.c_str(), got + 1);
        return 0;
    }
    const bool rle = r->type == IMAGE_TYPE_PLAIN && r->rle;
    if (r->rle)
        rle_555_to_565(scratch, got);
    else
        pixels_555_to_565(scratch, got);
    // Checked before any kernel reads the data. Raw pixels need two bytes each, so 100 x 50 needs
    // at least 10000 bytes; RLE data must decode to the record's size.
    bool valid = rle ? sprite_rle_valid(scratch, got, r->width, r->height)
                     : got >= 2 * static_cast<int64_t>(r->width) * r->height;
    if (!valid) {
        log_write("ERR:External image data do not match its size ", path.c_str(), got + 1);
        return 0;
    }
    // Comes after the read, so an external image that lies wholly off the clip area still costs a
    // file access.
    if (!clip_step())
        return 0;
    if (rle)
        rle_kernel(scratch, mirrored);
    else
        raw_kernel(first_visible(scratch), mirrored);
    // The full width, unlike draw_internal, which in most cases returns the visible width.
    return r->width;
}

// The empire map picture: an unclipped window copy, kept inside the picture and the back buffer.
int32_t draw_empire(const ImageRecord *r, const uint8_t *pixels, int32_t x, int32_t y)
{
    const PictureWindow win = picture_window;
    int32_t src_left = win.left, src_top = win.top, w = win.width, h = win.height;
    // A window that starts outside the picture loses that part and moves right on screen, so the
    // remaining pixels keep their place: left -10, width 200, x 0 becomes left 0, width 190, x 10.
    if (src_left < 0) {
        w += src_left;
        x -= src_left;
        src_left = 0;
    }
    if (src_top < 0) {
        h += src_top;
        y -= src_top;
        src_top = 0;
    }
    // The opposite shift: columns left of the buffer are skipped in the source. With x = -4 the
    // width drops by 4 and the source starts 4 columns later.
    if (x < 0) {
        w += x;
        src_left -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        src_top -= y;
        y = 0;
    }
    // The far edges are limited last because they depend on the final source and screen positions.
    // The result may be zero or negative, which the test below catches.
    if (w > r->width - src_left)
        w = r->width - src_left;
    if (h > r->height - src_top)
        h = r->height - src_top;
    if (w > draw_state.buffer_width - x)
        w = draw_state.buffer_width - x;
    if (h > draw_state.buffer_height - y)
        h = draw_state.buffer_height - y;
    if (w > 0 && h > 0) {
        draw_state.x = x;
        draw_state.y = y;
        draw_state.visible_width = w;
        draw_state.visible_rows = h;
        // Bytes from the end of one copied row to the start of the next, in the picture here and
        // in the buffer on the next line.
        draw_state.source_skip = 2 * (r->width - w);
        draw_state.destination_skip = 2 * (draw_state.buffer_width - w);
        blit_copy(pixels + 2 * (static_cast<int64_t>(r->width) * src_top + src_left));
    }
    // The requested window width, even when trimming left nothing to copy.
    return win.width;
}

// `ready`: the picture's decoded rows when they were found without looking up its pixels.
int32_t draw_internal(int32_t id, const ImageRecord *r, const uint8_t *pixels, bool mirrored,
                      bool mask_mirrored_raw, const RowsEntry *ready)
{
    const int32_t x = draw_state.x;
    const int32_t y = draw_state.y;
    // Compares the requested id, not the record. On other screens the same picture goes through
    // the ordinary path below.
    if (image_draw_on_empire_screen() && id == sprite_group_first_image(EMPIRE_GROUP))
        return draw_empire(r, pixels, x, y);
    if (r->type == IMAGE_TYPE_ISO) {
        // The footprint of a single tile has a fixed height, used for clipping in place of the
        // record's height, which also counts any top that image_draw_top draws.
        switch (r->width) {
        case 58:
            draw_state.image_height = 30;
            break;
        case 26:
            draw_state.image_height = 14;
            break;
        case 10:
            draw_state.image_height = 6;
            break;
        default: {
            // Wider images cover several tiles. They leave here before clip_step with the
            // unclipped position still in draw_state, and the result is one tile's width, 58,
            // rather than the width of the footprint.
            int32_t n = sprite_iso_tiles_for_width(r->width);
            if (n == 0)
                return 0;
            draw_state.pixels = pixels;
            return iso_footprint_draw(n) != 0 ? 58 : 0;
        }
        }
    }
    if (!clip_step())
        return 0;
    const uint16_t mask = draw_state.colour_mask;
    draw_state.pixels = pixels;
    if (r->type == IMAGE_TYPE_ISO) {
        if (r->width == 58) {
            const uint8_t half = draw_state.clip_mode_vertical;
            switch (draw_state.clip_mode_horizontal) {
            case CLIP_LEFT:
                iso_tile_draw_clip_left(pixels, half);
                break;
            case CLIP_RIGHT:
                iso_tile_draw_clip_right(pixels, half);
                break;
            default:
                iso_tile_draw(pixels, half);
                break;
            }
        }
    } else if (r->type == IMAGE_TYPE_SHAPE) {
        switch (draw_state.clip_mode_horizontal) {
        case CLIP_LEFT:
            blit_rle_fill_clip_left(pixels);
            break;
        case CLIP_RIGHT:
            blit_rle_fill_clip_right(pixels);
            break;
        default:
            blit_rle_fill(pixels);
            break;
        }
    } else if (r->type == IMAGE_TYPE_PLAIN && r->rle) {
        // Rows found ahead of time imply an unmirrored draw without a colour mask, so the mask
        // pass below does not run for them.
        if (ready)
            blit_rle_rows_clipped(ready->rows);
        else if (mirrored)
            rle_kernel(pixels, true);
        else
            rle_kernel_rows(static_cast<size_t>(r - sprite_images), r, pixels, r->length, r->width,
                            r->height);
        // A second pass over the pixels just drawn; it must follow the draw, because drawing
        // afterwards would overwrite the masked values.
        if (mask)
            rle_mask_kernel(pixels, mirrored, mask);
    } else if (r->type == IMAGE_TYPE_PLAIN) {
        const uint8_t *start = first_visible(pixels);
        raw_kernel(start, mirrored);
        // The flag is true from image_draw and false from image_draw_mirrored, which therefore
        // draws raw pictures without the colour mask.
        if (mask && (!mirrored || mask_mirrored_raw))
            raw_mask_kernel(start, mirrored, mask);
    } else {
        // The remaining types are raw too. Uncut, unmirrored pictures take the plain copy, others
        // the raw kernels, and the colour mask is not applied to any of them.
        const uint8_t *start = first_visible(pixels);
        if (mirrored) {
            raw_kernel(start, true);
        } else if (draw_state.clip_mode_horizontal == CLIP_NONE &&
                   draw_state.clip_mode_vertical == CLIP_NONE) {
            blit_copy(start);
        } else {
            raw_kernel(start, false);
        }
    }
    return draw_state.visible_width;
}

// Steps shared by image_draw (follow_mirror) and image_draw_mirrored (!follow_mirror).
int32_t draw_by_id(int32_t id, int32_t x, int32_t y, bool follow_mirror)
{
    // Recorded before any test, so a draw that is refused below is remembered too.
    image_last_draw = {id, x, y};
    if (id <= 0 || id >= SPRITE_IMAGE_MAX)
        return 0;
    const ImageRecord *named = record_or_zero(id);
    if (named->unusable)
        return 0;
    const ImageRecord *r = named;
    // image_draw_mirrored always flips and ignores the record's own mirror reference.
    bool mirrored = !follow_mirror;
    if (follow_mirror && named->mirror) {
        // The delta is relative to the requested id: id 500 with delta -4 draws the pixels of 496
        // flipped. The target needs its own unusable test, since only the first record was
        // checked.
        r = record_or_zero(static_cast<int64_t>(id) + named->mirror_delta);
        mirrored = true;
        if (r->unusable)
            return 0;
    }
    if (r->offset <= 0)
        return 0;
    set_position(r, x, y);
    if (r->external) {
        if (r->width > draw_state.buffer_width)
            return draw_full_screen(named, r);
        return draw_external(named, r, mirrored);
    }
    // Each condition rules out a draw that needs the packed pixels: mirrored kernels and the mask
    // pass read them directly, and other types have no decoded rows. A hit saves the pixel
    // look-up.
    const RowsEntry *ready = !mirrored && r->type == IMAGE_TYPE_PLAIN && r->rle && image_decoded_rows &&
                                     draw_state.colour_mask == 0
                                 ? rows_ready(static_cast<size_t>(r - sprite_images), r, r->length, r->width,
                                              r->height)
                                 : nullptr;
    const uint8_t *pixels = ready ? ready->source : sprite_image_pixels(r);
    if (!pixels || !draw_state.buffer)
        return 0;
    return draw_internal(id, r, pixels, mirrored, follow_mirror, ready);
}

} // namespace

void image_scratch_set(uint8_t *buffer, int32_t size)
{
    scratch = buffer;
    // Without a buffer the size is 0 whatever was passed, so the capacity checks fail.
    scratch_size = buffer ? size : 0;
    // Drops a pointer into the previous buffer, which the caller may be about to free.
    if (external_image_buffer && external_image_buffer != scratch)
        external_image_buffer = nullptr;
}

int32_t image_draw(int32_t id, int32_t x, int32_t y)
{
    return draw_by_id(id, x, y, true);
}

int32_t image_draw_mirrored(int32_t id, int32_t x, int32_t y)
{
    return draw_by_id(id, x, y, false);
}

bool image_has_top(int32_t id)
{
    return sprite_image_has_top(id);
}

// Draws the part of an isometric image above its footprint. The result is 1 when the image has a
// top and pixels to draw from, even if the top is clipped away, and 0 otherwise.
int32_t image_draw_top(int32_t id, int32_t x, int32_t y)
{
    if (!sprite_image_has_top(id))
        return 0;
    const ImageRecord *r = record_or_zero(id);
    const int32_t n = sprite_iso_tiles_for_width(r->width);
    // The footprint takes 15 rows per tile plus the middle one: with n = 2 it is 31, so an image
    // 100 high has 69 rows of top.
    const int32_t top_rows = r->height - (15 * n + 1);
    // Tops use the second half of the cache, so they cannot collide with an image's own RLE rows.
    const size_t entry = static_cast<size_t>(SPRITE_IMAGE_MAX + (r - sprite_images));
    const int32_t top_bytes = r->length - r->base_length;
    // Rows already built for these pixels stand for the pixels' look-up; the colour mask's kernel reads
    // the pixels themselves.
    const RowsEntry *ready = image_decoded_rows && draw_state.colour_mask == 0 && n != 0 && top_rows > 0
                                 ? rows_ready(entry, r, top_bytes, r->width, top_rows)
                                 : nullptr;
    // A top's cached source points past the footprint data; stepping back by base_length gives the
    // image start, as the look-up would, and the offset is added again below.
    const uint8_t *pixels = ready ? ready->source - r->base_length : sprite_image_pixels(r);
    if (!pixels || !draw_state.buffer)
        return 0;
    if (n == 0 || top_rows <= 0)
        return 1; // no placement for this width, or nothing above the footprint's middle row
    draw_state.image_width = r->width;
    draw_state.image_height = static_cast<int16_t>(top_rows);
    draw_state.image_type = r->type;
    // Moves from the tile position to the image's top-left corner. With n = 2, height 100 and
    // position (300, 200) the top starts at (270, 160).
    draw_state.x = x - 30 * (n - 1);
    draw_state.y = y + 30 * n - r->height;
    if (!clip_step())
        return 1;
    const uint8_t *top = pixels + r->base_length;
    draw_state.pixels = top;
    if (ready)
        blit_rle_rows_clipped(ready->rows);
    else
        rle_kernel_rows(entry, r, top, top_bytes, r->width, top_rows);
    if (draw_state.colour_mask)
        rle_mask_kernel(top, false, draw_state.colour_mask);
    return 1;
}

// Applies the mask through the picture's outline without drawing its colours. Isometric images are
// refused, mirror references are not followed and image_last_draw stays as it was.
int32_t image_draw_mask(int32_t id, int32_t x, int32_t y, uint16_t mask)
{
    if (id <= 0 || id >= SPRITE_IMAGE_MAX)
        return 0;
    const ImageRecord *r = record_or_zero(id);
    if (r->unusable || r->offset <= 0 || r->type == IMAGE_TYPE_ISO)
        return 0;
    const uint8_t *pixels = sprite_image_pixels(r);
    if (!pixels || !draw_state.buffer)
        return 0;
    set_position(r, x, y);
    if (!clip_step())
        return 0;
    // Solid-colour shapes are packed as RLE too, so they need the RLE kernel whatever their rle
    // field says.
    if (r->type == IMAGE_TYPE_SHAPE || (r->type == IMAGE_TYPE_PLAIN && r->rle))
        rle_mask_kernel(pixels, false, mask);
    else
        raw_mask_kernel(first_visible(pixels), false, mask);
    return draw_state.visible_width;
}

void image_draw_pixel_pair(int32_t id, int32_t x, int32_t y)
{
    if (id <= 0 || id >= SPRITE_IMAGE_MAX)
        return;
    const ImageRecord *r = record_or_zero(id);
    // Two 16-bit pixels take 4 bytes, so shorter data would be read past its end.
    if (r->unusable || r->offset <= 0 || r->length < 4)
        return;
    const uint8_t *pixels = sprite_image_pixels(r);
    if (!pixels || !draw_state.buffer)
        return;
    // The minimap passes positions it computed itself; two pixels off the buffer would corrupt memory.
    if (x < 0 || y < 0 || x > draw_state.buffer_width - 2 || y >= draw_state.buffer_height)
        return;
    draw_state.x = x;
    draw_state.y = y;
    pixel_pair_copy(pixels);
}

int32_t picture_read_window(const char *name, uint8_t *buffer, int32_t capacity, int32_t bytes_per_row,
                            int32_t rows, int32_t offset)
{
    if (!name || !buffer || bytes_per_row <= 0 || rows <= 0 || offset < 0)
        return 0;
    // Multiplied in 64 bits so that a huge window cannot wrap round and pass the capacity test.
    if (static_cast<int64_t>(bytes_per_row) * rows > capacity) {
        log_write("ERR:Picture window larger than its buffer ", name, rows + 1);
        return 0;
    }
    const std::string path = picture_path(name);
    // The file's row length comes from draw_state.image_width, so the caller must have set that to
    // the picture's width. A window wider than a row would run into the next one and is refused.
    const int64_t stride = 2 * static_cast<int64_t>(draw_state.image_width);
    if (stride < bytes_per_row)
        return 0;
    // Row by row through the file layer, which falls back to the alternative data root and folder.
    int32_t got = 0;
    for (int32_t row = 0; row < rows; row++) {
        // Kept in 64 bits because the file layer takes a 32-bit position; rows beyond that limit
        // end the loop.
        const int64_t at = offset + stride * row;
        if (at > INT32_MAX)
            break;
        int32_t n = file_read_at(path.c_str(), buffer + got, bytes_per_row, static_cast<int32_t>(at));
        // The running total is also the next write position, so rows are packed without gaps. A
        // short row counts before the loop stops, and callers compare the total with what they
        // wanted.
        got += n;
        if (n != bytes_per_row)
            break;
    }
    // Converts just the bytes that arrived and leaves the rest of the buffer untouched.
    pixels_555_to_565(buffer, got);
    return got;
}
