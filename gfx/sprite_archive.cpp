// Sprite archives: loading, checking and swapping the 16 archive slots and the image lookups.
#include "gfx/sprite_archive.h"

#include "core/file_io.h"
#include "core/log.h"
#include "gfx/blit_kernels.h"
#include "platform/platform.h"
#include "shell/display_state.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

SpriteManager sprite_manager;
ImageRecord sprite_images[SPRITE_IMAGE_MAX];
SpriteGroupEntry sprite_group_table[SPRITE_GROUP_MAX];
int32_t sprite_group_count_table[SPRITE_SLOT_COUNT];
int32_t sprite_image_count = 1;
uint32_t sprite_pixels_generation = 0;

// clang-format off
const char *const sprite_startup_archive_names[SPRITE_SLOT_COUNT] = {
    "Mervask_Unloaded", "SprMain", "Hyksos", "Mervask_General", "Mervask_Terrain", "Pyramid",
    "SPHINX1A", "SPHINX1B", "SPHINX1C", "SPHINX1D", "SPHINX_EXTRA", "TEMPLE_NILE",
    "empire", "SprAmbient", "Mervask_Fonts", "Egyptian",
};
// clang-format on

namespace
{

// clang-format off
constexpr int32_t group_count_table_initial[SPRITE_SLOT_COUNT] = {
    39, 253, 270, 498, 564, 576, 577, 578, 579, 580, 581, 588, 589, 646, 654, 671,
};
// clang-format on
static_assert(std::size(group_count_table_initial) == SPRITE_SLOT_COUNT);

SpriteSyncBoxFn sync_box_hook = nullptr;

// The stretch of a pixel file read at a time while its pictures are checked.
constexpr int32_t PIXEL_WINDOW_BYTES = 1 << 20;

int32_t read_i32(const uint8_t *p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

int16_t read_i16(const uint8_t *p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

uint16_t convert_pixel(uint16_t p)
{
    if (p == SPRITE_TRANSPARENT_KEY)
        return p;
    return static_cast<uint16_t>(((p & 0x7FE0) << 1) | (p & 0x001F));
}

// An archive read and checked but not yet made live.
struct StagedArchive {
    std::vector<ImageRecord> records; // the slot's images in id order
    std::vector<int32_t> groups;      // per group: the archive-local number (1-based) of its first image
    std::vector<std::string> bitmaps;
    uint8_t *pixels = nullptr; // plat_block_reserve'd; handed to the slot on success
    int32_t pixel_size = 0;
    FILE *pixel_file = nullptr; // handed to the slot's source on success
    int32_t pixel_file_offset = 0;

    StagedArchive() = default;
    StagedArchive(const StagedArchive &) = delete;
    StagedArchive &operator=(const StagedArchive &) = delete;
    ~StagedArchive()
    {
        plat_block_free(pixels, static_cast<size_t>(pixel_size));
        if (pixel_file)
            std::fclose(pixel_file);
    }
};

// Where the pictures of a live slot still wait in its pixel file. The whole file is checked when the
// archive loads, but a picture is read into the slot's block and converted only when it is first asked
// for: most pictures of the sixteen archives are not drawn for a long while after the start, many never.
struct SlotSource {
    FILE *file = nullptr;
    int32_t file_offset = 0;          // the file byte of block byte 0
    bool convert = false;             // to 5-6-5, as the display ran when the archive loaded
    std::vector<ImageRecord> records; // the slot's pictures as loaded, in id order
    std::vector<int32_t> with_data;   // ids (from 0) of the internal pictures with data, by offset
    std::vector<uint8_t> state;       // per picture: PICTURE_WAITING, _READY or _REFUSED
    bool refusal_logged = false;
};
constexpr uint8_t PICTURE_WAITING = 0;
constexpr uint8_t PICTURE_READY = 1;
constexpr uint8_t PICTURE_REFUSED = 2;

// Made on first use and never destroyed: the static sprite manager resets its slots before the
// program's other statics are made and again while they are destroyed.
SlotSource &slot_source(int32_t slot)
{
    static SlotSource *const sources = new SlotSource[SPRITE_SLOT_TOTAL];
    return sources[slot];
}

// What sprite_image_pixels found for an image id the last time: the picture of that id's record, at
// `offset` in `slot`, is the slot's live one and ready. A dense table of 8-byte entries, so that a draw
// does not reach into the slot's own copy of the records (44 bytes each, far from the hot ones) to find it
// again. slot is the slot + 1, 0 for nothing known; an entry is cleared whenever its slot's pictures go.
struct ReadyPicture {
    int32_t offset;
    int32_t slot;
};
ReadyPicture ready_pictures[SPRITE_IMAGE_MAX];

void ready_pictures_forget(int32_t slot)
{
    for (ReadyPicture &p : ready_pictures)
        if (p.slot == slot + 1)
            p = ReadyPicture{};
}

void slot_source_release(int32_t slot)
{
    ready_pictures_forget(slot);
    SlotSource &source = slot_source(slot);
    if (source.file)
        std::fclose(source.file);
    source = SlotSource{};
}

void log_refusal(const char *what, const std::string &file, int64_t found)
{
    log_write(what, file.c_str(), found < 0 || found > INT32_MAX - 1 ? 0 : static_cast<int32_t>(found) + 1);
}

int32_t expected_group_count(int32_t slot)
{
    if (slot >= SPRITE_SLOT_COUNT)
        slot = sprite_swap_slot_mirror(slot);
    return slot == 0 ? sprite_group_count_table[0] - 1
                     : sprite_group_count_table[slot] - sprite_group_count_table[slot - 1];
}

// 5-5-5 pixels to 5-6-5 in place, the transparent key kept: one pass of 16-bit words, which the compiler
// turns into vector code.
void widen_green(uint8_t *pixels, int32_t bytes)
{
    const int32_t count = bytes / 2;
    for (int32_t i = 0; i < count; i++) {
        uint16_t p;
        std::memcpy(&p, pixels + 2 * i, 2);
        if constexpr (std::endian::native != std::endian::little)
            p = static_cast<uint16_t>(p >> 8 | p << 8);
        p = convert_pixel(p);
        if constexpr (std::endian::native != std::endian::little)
            p = static_cast<uint16_t>(p >> 8 | p << 8);
        std::memcpy(pixels + 2 * i, &p, 2);
    }
}

// Whether RLE data hold rows of exactly width pixels (as sprite_rle_valid), converting them to 5-6-5
// in the same walk when convert is set; bytes after the rows are converted as rle_555_to_565 does.
bool rle_check_and_convert(uint8_t *data, int32_t bytes, int32_t width, int32_t rows, bool convert)
{
    if (width <= 0 || rows <= 0) {
        if (width < 0 || rows < 0)
            return false;
        if (convert)
            rle_555_to_565(data, bytes);
        return true;
    }
    if (bytes < 0)
        return false;
    size_t rows_bytes = 0;
    const bool valid =
        convert ? rle_validate_walk_with(
                      data, static_cast<size_t>(bytes), width, rows,
                      [](uint8_t *pixels, int32_t count) { widen_green(pixels, 2 * count); }, &rows_bytes)
                : rle_validate_walk_with(
                      data, static_cast<size_t>(bytes), width, rows, [](uint8_t *, int32_t) {}, &rows_bytes);
    if (!valid)
        return false;
    if (convert)
        rle_555_to_565(data + rows_bytes, bytes - static_cast<int32_t>(rows_bytes));
    return true;
}

// Checks that the image data of an internal record hold everything the drawing code reads, and with
// convert turns them to 5-6-5 in the same pass over the data. A picture that fails may be left half
// converted: it is in the staged block, which a refused archive drops.
bool internal_check_and_convert(const ImageRecord &r, uint8_t *data, bool convert)
{
    const int64_t raw_bytes = static_cast<int64_t>(r.width) * r.height * 2;
    if (r.type == IMAGE_TYPE_ISO) {
        const int32_t n = sprite_iso_tiles_for_width(r.width);
        const int32_t base = r.has_top ? r.base_length : r.length;
        if (n != 0 && base < n * n * SPRITE_ISO_TILE_BYTES)
            return false;
        if (r.has_top) {
            // Drawn as nothing (no footprint of that width) or without a top: no top rows to check.
            const int32_t top_rows = r.height - (15 * n + 1);
            if (n != 0 && top_rows > 0) {
                if (!rle_check_and_convert(data + r.base_length, r.length - r.base_length, r.width, top_rows,
                                           convert))
                    return false;
            } else if (convert) {
                rle_555_to_565(data + r.base_length, r.length - r.base_length);
            }
        }
        if (convert)
            widen_green(data, base);
        return true;
    }
    if (r.type == IMAGE_TYPE_SHAPE || (r.type == IMAGE_TYPE_PLAIN && r.rle))
        return r.rle && rle_check_and_convert(data, r.length, r.width, r.height, convert);
    if (r.length < raw_bytes)
        return false;
    if (convert) {
        if (r.rle)
            rle_555_to_565(data, r.length);
        else
            widen_green(data, r.length);
    }
    return true;
}

// A file's bytes from an offset on, read into memory of its own and given back when the holder goes.
struct FileViewHolder {
    FileView view;
    FileViewHolder(const std::string &path, int32_t offset, int64_t most)
        : view(file_view_from_offset(path.c_str(), offset, most))
    {
    }
    ~FileViewHolder()
    {
        file_view_release(view);
    }
    FileViewHolder(const FileViewHolder &) = delete;
    FileViewHolder &operator=(const FileViewHolder &) = delete;
};

// Reads and checks the index file into staged; 0 or -1 (logged).
int32_t index_read(const std::string &path, int32_t slot, StagedArchive &staged, int32_t *pixel_file_offset)
{
    // The largest index the format holds is known: a longer file is refused from its size, unread.
    const FileViewHolder index(path, 0, SPRITE_INDEX_MAX_BYTES);
    const int32_t file_bytes = index.view.size;
    if (index.view.status == FILE_VIEW_TOO_LARGE) {
        log_refusal("ERR:Sprite index larger than 887080 bytes ", path, index.view.found_size);
        return -1;
    }
    if (index.view.status == FILE_VIEW_SHORT) {
        log_refusal("ERR:Sprite index shorter than its size while it was read, bytes ", path,
                    index.view.found_size);
        return -1;
    }
    if (file_bytes <= 0) {
        log_refusal("ERR:Sprite index missing or empty ", path, -1);
        return -1;
    }
    if (file_bytes < SPRITE_INDEX_RECORDS_AT + SPRITE_INDEX_RECORD_SIZE) {
        log_refusal("ERR:Sprite index truncated in header, bytes ", path, file_bytes);
        return -1;
    }
    const int64_t size = file_bytes;
    const uint8_t *buf = index.view.data;
    int32_t count = read_i32(buf + SPRITE_INDEX_IMAGE_COUNT_AT);
    int32_t bitmaps = read_i32(buf + SPRITE_INDEX_BITMAP_COUNT_AT);
    if (count < 0 || count > SPRITE_INDEX_MAX_IMAGES) {
        log_refusal("ERR:Sprite index image count out of range ", path, count);
        return -1;
    }
    if ((size - SPRITE_INDEX_RECORDS_AT) / SPRITE_INDEX_RECORD_SIZE < count + 1) {
        log_refusal("ERR:Sprite index truncated before its image records, images ", path, count);
        return -1;
    }
    if (bitmaps < 0 || bitmaps > SPRITE_BITMAP_MAX) {
        log_refusal("ERR:Sprite index bitmap count out of range ", path, bitmaps);
        return -1;
    }
    // Archives made from the system bitmap carry 200 images of it first; they are left out.
    int32_t skip = 0;
    *pixel_file_offset = 0;
    if (slot != 0 && std::memcmp(buf + SPRITE_INDEX_BITMAPS_AT, "system.bmp", 11) == 0) {
        skip = SPRITE_SYSTEM_SKIP_IMAGES;
        *pixel_file_offset = SPRITE_SYSTEM_PIXEL_OFFSET;
    }
    if (count < skip) {
        log_refusal("ERR:Sprite index holds fewer images than the system bitmap's 200 ", path, count);
        return -1;
    }
    for (int32_t b = 0; b < bitmaps; b++) {
        const char *name = reinterpret_cast<const char *>(buf + SPRITE_INDEX_BITMAPS_AT +
                                                          b * SPRITE_INDEX_BITMAP_RECORD_SIZE);
        const void *end = std::memchr(name, 0, SPRITE_INDEX_BITMAP_RECORD_SIZE);
        if (!end) {
            log_refusal("ERR:Sprite index bitmap name not terminated, bitmap ", path, b);
            return -1;
        }
        staged.bitmaps.emplace_back(name, static_cast<const char *>(end) - name);
    }
    for (int32_t p = 0; p < SPRITE_INDEX_GROUP_ENTRIES; p++) {
        int32_t v = read_i16(buf + SPRITE_INDEX_GROUPS_AT + 2 * p);
        if (v > count) {
            log_refusal("ERR:Sprite index group starts past the last image, group position ", path, p);
            return -1;
        }
        if (v - skip > 0)
            staged.groups.push_back(v - skip);
    }
    staged.records.resize(count - skip);
    for (int32_t i = skip + 1; i <= count; i++) {
        ImageFileRecord f;
        std::memcpy(&f, buf + SPRITE_INDEX_RECORDS_AT + static_cast<int64_t>(i) * SPRITE_INDEX_RECORD_SIZE,
                    sizeof f);
        ImageRecord &r = staged.records[i - skip - 1];
        r = ImageRecord{};
        r.offset = f.offset;
        r.length = f.length;
        r.base_length = f.base_length;
        r.mirror_delta = f.mirror_delta;
        r.width = f.width;
        r.height = f.height;
        r.group = f.group;
        r.frame_count = f.frame_count;
        r.offset_x = f.offset_x;
        r.offset_y = f.offset_y;
        r.anim_back_and_forth = f.anim_back_and_forth;
        r.type = f.type;
        r.rle = f.rle;
        r.external = f.external;
        r.has_top = f.type == IMAGE_TYPE_ISO ? f.has_top : 0;
        r.bitmap_index = f.bitmap_index;
        r.anim_speed = f.anim_speed;
        r.anim_frame = f.anim_frame;
        r.mirror = f.mirror;
        r.unusable = f.unusable;
        if (r.width < 0 || r.height < 0 || r.length < 0) {
            log_refusal("ERR:Sprite index image with negative size or length, image ", path, i);
            return -1;
        }
        if (r.has_top && (r.base_length < 0 || r.base_length > r.length)) {
            log_refusal("ERR:Sprite index top part outside the image data, image ", path, i);
            return -1;
        }
        if (r.external) {
            if (r.bitmap_index >= bitmaps || r.offset < 0) {
                log_refusal("ERR:Sprite index external image names no bitmap, image ", path, i);
                return -1;
            }
            if (r.offset == 0)
                r.offset = 1;
        }
    }
    return 0;
}

// Places and checks every internal image of the pixel file and reserves the slot's block; 0 or -1
// (logged). The file is read a stretch at a time into memory of this reader's own (never mapped: a file
// cut short underneath then reads short and is refused, where a mapping would end the program with a
// signal), and stays open for the pictures to be read from it as they are first drawn
// (picture_make_ready).
int32_t pixels_read(const std::string &path, int32_t pixel_file_offset, StagedArchive &staged)
{
    int64_t file_size = 0;
    FILE *file = file_open_measured(path.c_str(), &file_size);
    staged.pixel_file = file;
    // Bytes from the offset to the end; none also for a missing file or one that ends before the offset.
    const int64_t rest = file ? file_size - pixel_file_offset : 0;
    if (rest <= 0) {
        log_refusal("ERR:Sprite pixel file missing or empty ", path, -1);
        return -1;
    }
    // The block and every picture's place in it are 32-bit counts: a longer file is no archive's, and is
    // refused from its size before a byte of it is read or memory is taken for it.
    if (rest > SPRITE_PIXEL_MAX_BYTES) {
        log_refusal("ERR:Sprite pixel file larger than an archive's pixels may be, bytes ", path, rest);
        return -1;
    }
    const int32_t size = static_cast<int32_t>(rest);
    // Every picture placed, and found within the file's size, before anything is read.
    int32_t cursor = 4; // bytes 0-3 of the block are not used
    for (size_t i = 0; i < staged.records.size(); i++) {
        ImageRecord &r = staged.records[i];
        if (r.external)
            continue;
        if (cursor > size || r.length > size - cursor) {
            log_refusal("ERR:Sprite image data past the end of the pixel file, image ", path,
                        static_cast<int64_t>(i) + 1);
            return -1;
        }
        r.offset = r.length > 0 ? cursor : 0;
        cursor += r.length;
    }
    // The pictures follow one another from block byte 4: read in order, each checked once whole in the
    // window (which grows only for a picture larger than its usual size).
    std::vector<uint8_t> window(static_cast<size_t>(std::min(cursor, PIXEL_WINDOW_BYTES)));
    int64_t window_start = 0, window_end = 0; // block bytes the window holds
    if (std::fseek(file, static_cast<long>(pixel_file_offset), SEEK_SET) != 0) {
        log_refusal("ERR:Sprite pixel file missing or empty ", path, -1);
        return -1;
    }
    for (size_t i = 0; i < staged.records.size(); i++) {
        const ImageRecord &r = staged.records[i];
        if (r.external || r.length <= 0)
            continue;
        const int64_t end = int64_t{r.offset} + r.length;
        if (end > window_end) {
            // Keep the unread part of the picture's start, then fill the window up to the picture's end.
            const int64_t keep_from = std::min<int64_t>(r.offset, window_end);
            const size_t kept = static_cast<size_t>(window_end - keep_from);
            std::memmove(window.data(), window.data() + (keep_from - window_start), kept);
            window_start = keep_from;
            const int64_t want =
                std::max<int64_t>(end, std::min<int64_t>(cursor, window_start + PIXEL_WINDOW_BYTES));
            if (static_cast<size_t>(want - window_start) > window.size())
                window.resize(static_cast<size_t>(want - window_start));
            const size_t missing = static_cast<size_t>(want - window_end);
            if (std::fread(window.data() + kept, 1, missing, file) != missing) {
                log_refusal("ERR:Sprite pixel file shorter than its size while it was read, image ", path,
                            static_cast<int64_t>(i) + 1);
                return -1;
            }
            window_end = want;
        }
        uint8_t *data = window.data() + (r.offset - window_start);
        if (!r.unusable && !internal_check_and_convert(r, data, false)) {
            log_refusal("ERR:Sprite image data do not match its size or RLE runs, image ", path,
                        static_cast<int64_t>(i) + 1);
            return -1;
        }
    }
    staged.pixels = static_cast<uint8_t *>(plat_block_reserve(static_cast<size_t>(size)));
    if (!staged.pixels) {
        log_refusal("MEM:Sprite pixel block allocation failed ", path, size);
        return -1;
    }
    staged.pixel_size = size;
    staged.pixel_file_offset = pixel_file_offset;
    return 0;
}

// Reads picture id (from 0) of the slot from its pixel file into the block, checks it again and converts
// it; false when the file no longer holds what was checked at loading (the picture is then not drawn).
bool picture_make_ready(int32_t slot, int32_t id)
{
    SlotSource &source = slot_source(slot);
    const SpriteArchiveSlot &s = sprite_manager.slots[slot];
    const ImageRecord &r = source.records[static_cast<size_t>(id)];
    uint8_t *data = s.pixels + r.offset;
    bool ok =
        source.file &&
        std::fseek(source.file, static_cast<long>(source.file_offset) + r.offset, SEEK_SET) == 0 &&
        std::fread(data, 1, static_cast<size_t>(r.length), source.file) == static_cast<size_t>(r.length);
    if (ok && !r.unusable)
        ok = internal_check_and_convert(r, data, source.convert);
    source.state[static_cast<size_t>(id)] = ok ? PICTURE_READY : PICTURE_REFUSED;
    if (!ok && !source.refusal_logged) {
        source.refusal_logged = true;
        log_write("ERR:Sprite pixel file changed since the archive was loaded ", s.name, id + 1);
    }
    return ok;
}

// One past the last id that slot may use without touching another loaded slot's images.
int32_t slot_id_limit(int32_t slot)
{
    int32_t first = sprite_manager.slots[slot].first_image_id;
    int32_t limit = SPRITE_IMAGE_MAX;
    for (int32_t s = 0; s < SPRITE_SLOT_TOTAL; s++) {
        const SpriteArchiveSlot &other = sprite_manager.slots[s];
        if (s != slot && other.name[0] && other.first_image_id > first && other.first_image_id < limit)
            limit = other.first_image_id;
    }
    return limit;
}

void show_sync_box(const char *name, int32_t found, int32_t expected)
{
    char text[600];
    std::snprintf(text, sizeof text,
                  "The file \"%s\" contains %d tags, whereas the program expected %d tags. This could very "
                  "well lead to a crash!",
                  name, found, expected);
    if (sync_box_hook)
        sync_box_hook("Graphic file out of sync", text);
}

bool slot_read(const char *name, int32_t slot, bool new_load)
{
    SpriteArchiveSlot &s = sprite_manager.slots[slot];
    const std::string index_path = std::string("data\\") + name + ".kx3";
    const std::string pixel_path = std::string("data\\") + name + ".555";
    const bool swap_slot = slot >= SPRITE_SLOT_COUNT;
    const int32_t first_image = new_load ? sprite_image_count : s.first_image_id;
    const int32_t first_group = !new_load   ? s.first_group
                                : swap_slot ? SPRITE_SWAP_FIRST_GROUP + slot - SPRITE_SLOT_COUNT
                                            : sprite_manager.next_group;

    StagedArchive staged;
    int32_t pixel_file_offset = 0;
    if (index_read(index_path, slot, staged, &pixel_file_offset) != 0)
        return false;
    const int32_t count = static_cast<int32_t>(staged.records.size());
    const int32_t groups = static_cast<int32_t>(staged.groups.size());
    const int32_t id_limit = new_load ? SPRITE_IMAGE_MAX : slot_id_limit(slot);
    if (count > id_limit - first_image) {
        log_refusal("ERR:Sprite archive has more images than its id range holds, images ", index_path, count);
        return false;
    }
    const int32_t expected = expected_group_count(slot);
    if (groups != expected || groups > SPRITE_GROUP_MAX - first_group) {
        show_sync_box(name, groups, expected);
        log_refusal("ERR:Graphic file out of sync, groups ", index_path, groups);
        return false;
    }
    if (pixels_read(pixel_path, pixel_file_offset, staged) != 0)
        return false;

    // Everything checked: make the archive live.
    const int32_t previous_count = s.image_count;
    plat_block_free(s.pixels, static_cast<size_t>(s.pixel_block_size));
    s.pixels = staged.pixels;
    staged.pixels = nullptr;
    sprite_pixels_generation++;
    s.pixel_block_size = staged.pixel_size;
    slot_source_release(slot);
    SlotSource &source = slot_source(slot);
    source.file = staged.pixel_file;
    staged.pixel_file = nullptr;
    source.file_offset = staged.pixel_file_offset;
    source.convert = display_state.pixel_format_mode == PIXEL_FORMAT_565;
    source.state.assign(staged.records.size(), PICTURE_WAITING);
    for (size_t i = 0; i < staged.records.size(); i++)
        if (!staged.records[i].external && staged.records[i].length > 0)
            source.with_data.push_back(static_cast<int32_t>(i));
    std::snprintf(s.name, sizeof s.name, "%s", name);
    // The names beyond the new count are emptied where the previous archive had some.
    const int32_t previous_bitmaps = s.bitmap_count;
    s.bitmap_count = static_cast<int32_t>(staged.bitmaps.size());
    for (int32_t b = 0; b < s.bitmap_count; b++)
        std::snprintf(s.bitmap_names[b], sizeof s.bitmap_names[b], "%s", staged.bitmaps[b].c_str());
    for (int32_t b = s.bitmap_count; b < previous_bitmaps && b < SPRITE_BITMAP_MAX; b++)
        s.bitmap_names[b][0] = '\0';
    s.first_image_id = first_image;
    s.first_group = first_group;
    s.group_count = groups;
    for (int32_t i = 0; i < count; i++) {
        ImageRecord &r = sprite_images[first_image + i];
        r = staged.records[i];
        r.slot = slot;
    }
    // Ids the previous archive used beyond the new one's images keep no pixels: never drawn.
    for (int32_t i = count; i < previous_count; i++) {
        ImageRecord &r = sprite_images[first_image + i];
        r = ImageRecord{};
        r.slot = slot;
        r.unusable = 1;
    }
    source.records = std::move(staged.records);
    for (int32_t g = 0; g < groups; g++) {
        sprite_group_table[first_group + g] = {slot, first_image + staged.groups[g] - 1};
        sprite_images[first_image + staged.groups[g] - 1].group = static_cast<int16_t>(first_group + g);
    }
    s.image_count = count > previous_count ? count : previous_count;
    if (new_load && swap_slot) {
        // A swap slot keeps room for the largest archive its start-up slot took, so that a later swap
        // into it fits as one into the start-up slot would.
        const int32_t mirror_count = sprite_manager.slots[sprite_swap_slot_mirror(slot)].image_count;
        if (mirror_count > s.image_count && mirror_count <= SPRITE_IMAGE_MAX - first_image) {
            for (int32_t i = s.image_count; i < mirror_count; i++) {
                ImageRecord &r = sprite_images[first_image + i];
                r = ImageRecord{};
                r.slot = slot;
                r.unusable = 1;
            }
            s.image_count = mirror_count;
        }
        sprite_image_count += s.image_count;
    } else if (new_load) {
        sprite_image_count += s.image_count;
        sprite_manager.next_group += groups;
        sprite_manager.next_slot++;
    }
    return true;
}

bool name_equal_nocase(const char *a, const char *b)
{
    for (; *a && *b; a++, b++) {
        char ca = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        char cb = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (ca != cb)
            return false;
    }
    return *a == *b;
}

} // namespace

// The one manager has static storage, so its slots start zeroed; clearing them again here would write
// the names of every slot, the swap slots' too, before the program starts.
SpriteManager::SpriteManager() : next_group(1), next_slot(0)
{
    sprite_manager_reset();
}

SpriteManager::~SpriteManager()
{
    sprite_manager_reset();
}

void sprite_sync_box_set_hook(SpriteSyncBoxFn fn)
{
    sync_box_hook = fn;
}

void sprite_manager_reset()
{
    sprite_pixels_generation++;
    for (int32_t slot = 0; slot < SPRITE_SLOT_TOTAL; slot++) {
        SpriteArchiveSlot &s = sprite_manager.slots[slot];
        slot_source_release(slot);
        plat_block_free(s.pixels, static_cast<size_t>(s.pixel_block_size));
        s.pixels = nullptr;
        s.pixel_block_size = 0;
        s.name[0] = '\0';
        s.bitmap_count = 0;
        s.image_count = 0;
        s.group_count = 0;
        s.first_image_id = 0;
        s.first_group = 0;
    }
    std::memcpy(sprite_group_count_table, group_count_table_initial, sizeof sprite_group_count_table);
    sprite_manager.next_slot = 0;
    sprite_manager.next_group = 1;
    sprite_image_count = 1;
}

int32_t sprite_swap_slot_mirror(int32_t slot)
{
    if (slot < SPRITE_SLOT_COUNT || slot >= SPRITE_SLOT_TOTAL)
        return -1;
    const int32_t k = slot - SPRITE_SLOT_COUNT;
    return k < 8 ? 6 + k % 4 : 10;
}

bool sprite_archive_load(const char *name, int32_t slot)
{
    if (!name)
        return false;
    if (slot == -1)
        slot = sprite_manager.next_slot;
    if (slot < 0 || slot >= SPRITE_SLOT_TOTAL) {
        log_write("ERR:Sprite archive slot out of range ", name, slot + 1);
        return false;
    }
    if (name[0] == '\0' || std::strlen(name) > SPRITE_NAME_SIZE - 16) {
        log_write("ERR:Sprite archive name empty or too long ", name, slot + 1);
        return false;
    }
    SpriteArchiveSlot &s = sprite_manager.slots[slot];
    if (s.name[0] && name_equal_nocase(s.name, name))
        return true;
    return slot_read(name, slot, s.name[0] == '\0');
}

bool sprite_archive_load_next(const char *const names[SPRITE_SLOT_COUNT])
{
    int32_t slot = sprite_manager.next_slot;
    if (slot >= SPRITE_SLOT_COUNT || !names[slot] || names[slot][0] == '\0')
        return false;
    return sprite_archive_load(names[slot], slot);
}

bool sprite_archives_load_remaining(const char *const names[SPRITE_SLOT_COUNT])
{
    bool result = true;
    while (sprite_manager.next_slot < SPRITE_SLOT_COUNT) {
        result = sprite_archive_load_next(names);
        if (!result)
            break;
    }
    return result;
}

int32_t sprite_group_first_image(int32_t group)
{
    if (group <= 0 || group >= SPRITE_GROUP_MAX)
        return 0;
    return sprite_group_table[group].first_image;
}

bool image_get_size(int32_t id, int32_t *width, int32_t *height)
{
    if (id <= 0 || id >= SPRITE_IMAGE_MAX) {
        *width = 0;
        *height = 0;
        return false;
    }
    const ImageRecord *r = sprite_image_record(id);
    *width = r->width;
    *height = r->height;
    return true;
}

const uint8_t *sprite_image_pixels(const ImageRecord *record)
{
    if (!record || record->external || record->offset <= 0 || record->slot < 0 ||
        record->slot >= SPRITE_SLOT_TOTAL)
        return nullptr;
    const SpriteArchiveSlot &s = sprite_manager.slots[record->slot];
    if (!s.pixels || record->offset > s.pixel_block_size ||
        record->length > s.pixel_block_size - record->offset)
        return nullptr;
    // The slot's picture at that offset: the record itself when it is the live one, else found by offset.
    const std::less<const ImageRecord *> before;
    const bool listed = !before(record, sprite_images) && before(record, sprite_images + SPRITE_IMAGE_MAX);
    if (listed) {
        const ReadyPicture &known = ready_pictures[record - sprite_images];
        if (known.slot == record->slot + 1 && known.offset == record->offset)
            return s.pixels + record->offset;
    }
    SlotSource &source = slot_source(record->slot);
    int64_t id = -1;
    if (listed)
        id = (record - sprite_images) - s.first_image_id;
    const int64_t count = static_cast<int64_t>(source.records.size());
    if (id < 0 || id >= count || source.records[static_cast<size_t>(id)].offset != record->offset ||
        source.records[static_cast<size_t>(id)].external) {
        const auto found = std::lower_bound(source.with_data.begin(), source.with_data.end(), record->offset,
                                            [&source](int32_t i, int32_t offset) {
                                                return source.records[static_cast<size_t>(i)].offset < offset;
                                            });
        if (found == source.with_data.end() ||
            source.records[static_cast<size_t>(*found)].offset != record->offset)
            return nullptr;
        id = *found;
    }
    const uint8_t state = source.state[static_cast<size_t>(id)];
    if (state == PICTURE_REFUSED ||
        (state == PICTURE_WAITING && !picture_make_ready(record->slot, static_cast<int32_t>(id))))
        return nullptr;
    if (listed)
        ready_pictures[record - sprite_images] = ReadyPicture{record->offset, record->slot + 1};
    return s.pixels + record->offset;
}

void pixels_555_to_565(uint8_t *pixels, int32_t bytes)
{
    if (display_state.pixel_format_mode != PIXEL_FORMAT_565 || !pixels)
        return;
    widen_green(pixels, bytes);
}

void rle_555_to_565(uint8_t *data, int32_t bytes)
{
    if (display_state.pixel_format_mode != PIXEL_FORMAT_565 || !data)
        return;
    int32_t pos = 0;
    while (pos < bytes) {
        uint8_t b = data[pos];
        if (b == 0xFF) {
            pos += 2;
            continue;
        }
        int32_t run_bytes = 2 * b;
        if (run_bytes > bytes - pos - 1)
            return;
        pixels_555_to_565(data + pos + 1, run_bytes);
        pos += 1 + run_bytes;
    }
}

bool sprite_rle_valid(const uint8_t *data, int32_t bytes, int32_t width, int32_t rows)
{
    if (width <= 0 || rows <= 0)
        return width >= 0 && rows >= 0;
    return bytes >= 0 && rle_validate(data, static_cast<size_t>(bytes), width, rows) != 0;
}

int32_t sprite_iso_tiles_for_width(int32_t width)
{
    switch (width) {
    case 58:
        return 1;
    case 118:
        return 2;
    case 178:
        return 3;
    case 238:
        return 4;
    case 298:
        return 5;
    case 358:
        return 6;
    default:
        return 0;
    }
}

void sphinx_stage_archives(int32_t stage, const char *names[3])
{
    // clang-format off
    static const char *const stage_names[17][3] = {
        {"SPHINX1A", "SPHINX1B", "SPHINX1C"}, // 0
        {"SPHINX1A", "SPHINX1B", "SPHINX1C"}, // 1
        {"SPHINX2A", "SPHINX1B", "SPHINX1C"}, // 2
        {"SPHINX2A", "SPHINX2B", "SPHINX1C"}, // 3
        {"SPHINX2A", "SPHINX2B", "SPHINX2C"}, // 4
        {"SPHINX3A", "SPHINX2B", "SPHINX2C"}, // 5
        {"SPHINX3A", "SPHINX3B", "SPHINX2C"}, // 6
        {"SPHINX3A", "SPHINX3B", "SPHINX3C"}, // 7
        {"SPHINX4A", "SPHINX3B", "SPHINX3C"}, // 8
        {"SPHINX4A", "SPHINX4B", "SPHINX3C"}, // 9
        {"SPHINX4A", "SPHINX4B", "SPHINX4C"}, // 10
        {"SPHINX5A", "SPHINX4B", "SPHINX4C"}, // 11
        {"SPHINX5A", "SPHINX5B", "SPHINX4C"}, // 12
        {"SPHINX5A", "SPHINX5B", "SPHINX5C"}, // 13
        {"SPHINX6A", "SPHINX5B", "SPHINX5C"}, // 14
        {"SPHINX6A", "SPHINX6B", "SPHINX5C"}, // 15
        {"SPHINX6A", "SPHINX6B", "SPHINX6C"}, // 16
    };
    // clang-format on
    if (stage < 0)
        stage = 0;
    if (stage > 16)
        stage = 16;
    for (int i = 0; i < 3; i++)
        names[i] = stage_names[stage][i];
}

int32_t sphinx_stage_next(int32_t stage)
{
    return stage != 0 && stage < 16 ? stage + 1 : stage;
}

bool monument_archives_load_sphinx_stage(int32_t stage)
{
    const char *names[3];
    sphinx_stage_archives(stage, names);
    bool ok = true;
    for (int i = 0; i < 3; i++)
        ok = sprite_archive_load(names[i], 6 + i) && ok;
    return sprite_archive_load("SPHINX1D", 9) && ok;
}

const char *monument_extra_archive_name(int32_t small_kind, int32_t mausoleum_size)
{
    switch (small_kind) {
    case 2:
        return "OBELISK_EXTRA";
    case 3:
        return "SUN_TEMPLE_EXTRA";
    case 4:
        return mausoleum_size == 1   ? "MAUSOLEUM1_EXTRA"
               : mausoleum_size == 2 ? "MAUSOLEUM2_EXTRA"
                                     : "MAUSOLEUM0_EXTRA";
    default:
        return "SPHINX_EXTRA";
    }
}
