// Sprite archives: the 16 archive slots, the global image records and group table, archive loading
// and swapping with every stored count and offset checked, and the 5-5-5 to 5-6-5 pixel conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int SPRITE_SLOT_COUNT = 16; // the start-up slots
// Swap slots after the start-up ones, loaded only while a game needs them: the stage and extra archives
// of a city's second or third small monument whose own slots another monument of the city already uses.
// Swap slot s mirrors start-up slot sprite_swap_slot_mirror(s): same group count, an id range at least
// as large, and the one group number SPRITE_SWAP_FIRST_GROUP + (s - SPRITE_SLOT_COUNT).
constexpr int SPRITE_SWAP_SLOT_COUNT = 12;
constexpr int SPRITE_SLOT_TOTAL = SPRITE_SLOT_COUNT + SPRITE_SWAP_SLOT_COUNT;
constexpr int32_t SPRITE_SWAP_FIRST_GROUP = 671; // one past the last start-up group
constexpr int SPRITE_GROUP_MAX = 1000;           // group numbers 1..999
constexpr int SPRITE_IMAGE_MAX = 25000;          // image ids 1..24,999
constexpr int SPRITE_BITMAP_MAX = 200;
constexpr int SPRITE_NAME_SIZE = 260;
constexpr int SPRITE_SYSTEM_SKIP_IMAGES = 200;
constexpr int32_t SPRITE_SYSTEM_PIXEL_OFFSET = 39214;
constexpr uint16_t SPRITE_TRANSPARENT_KEY = 0xF81F;

// Index file (".kx3") layout, little-endian byte offsets.
constexpr int32_t SPRITE_INDEX_IMAGE_COUNT_AT = 16;
constexpr int32_t SPRITE_INDEX_BITMAP_COUNT_AT = 20;
constexpr int32_t SPRITE_INDEX_GROUPS_AT = 80;
constexpr int32_t SPRITE_INDEX_GROUP_ENTRIES = 300; // int16 each
constexpr int32_t SPRITE_INDEX_BITMAPS_AT = 680;
constexpr int32_t SPRITE_INDEX_BITMAP_RECORD_SIZE = 200;
constexpr int32_t SPRITE_INDEX_RECORDS_AT = 40680;
constexpr int32_t SPRITE_INDEX_RECORD_SIZE = 64;
// The reserve for one index: header, bitmap records and 13,225 records (record 0 included).
constexpr int32_t SPRITE_INDEX_MAX_BYTES = 887080;
constexpr int32_t SPRITE_INDEX_MAX_IMAGES =
    (SPRITE_INDEX_MAX_BYTES - SPRITE_INDEX_RECORDS_AT) / SPRITE_INDEX_RECORD_SIZE - 1;
static_assert(SPRITE_INDEX_GROUPS_AT + 2 * SPRITE_INDEX_GROUP_ENTRIES == SPRITE_INDEX_BITMAPS_AT);
static_assert(SPRITE_INDEX_BITMAPS_AT + SPRITE_BITMAP_MAX * SPRITE_INDEX_BITMAP_RECORD_SIZE ==
              SPRITE_INDEX_RECORDS_AT);
static_assert(SPRITE_INDEX_MAX_IMAGES == 13224);
// The largest pixel file an archive may have from its pixel offset on: the slot's block and the pictures'
// places in it are 32-bit counts.
constexpr int64_t SPRITE_PIXEL_MAX_BYTES = INT32_MAX;

// Image types (type byte of a record).
enum SpriteImageType : uint8_t {
    IMAGE_TYPE_PLAIN = 0,
    IMAGE_TYPE_SHAPE = 20, // solid-colour shape drawn in the text colour (font glyphs)
    IMAGE_TYPE_ISO = 30,   // raw 58 x 30 diamonds, optionally followed by an RLE top part
};

// One image record as stored in the index file: 64 bytes, little-endian. Only the named fields are read.
struct ImageFileRecord {
    int32_t offset;       // 0: internal images: unused; external: byte offset + 1 in the bitmap's ".555"
    int32_t length;       // 4: bytes of pixel data
    int32_t base_length;  // 8: isometric with top: bytes of the raw diamonds before the RLE top
    int32_t slot;         // 12: written at load in memory only
    int32_t mirror_delta; // 16: a mirrored image draws image (id + delta)
    int16_t width;        // 20
    int16_t height;       // 22
    uint8_t unused_24[4];
    int16_t group;       // 28
    int16_t frame_count; // 30
    uint8_t unused_32[2];
    int16_t offset_x; // 34: placement offset x
    int16_t offset_y; // 36: placement offset y
    uint8_t unused_38[10];
    uint8_t anim_back_and_forth; // 48
    uint8_t unused_49;
    uint8_t type;     // 50: SpriteImageType or another raw type (2, 10, 12, 13)
    uint8_t rle;      // 51
    uint8_t external; // 52
    uint8_t has_top;  // 53
    uint8_t unused_54[2];
    uint8_t bitmap_index; // 56
    uint8_t unused_57;
    uint8_t anim_speed; // 58: index into the animation timer table
    uint8_t unused_59;
    uint8_t anim_frame; // 60
    uint8_t unused_61;
    uint8_t mirror;   // 62
    uint8_t unusable; // 63
};
// A failure here means the index reader no longer matches the ".kx3" layout that the archives use.
static_assert(sizeof(ImageFileRecord) == SPRITE_INDEX_RECORD_SIZE);
static_assert(offsetof(ImageFileRecord, length) == 4);
static_assert(offsetof(ImageFileRecord, base_length) == 8);
static_assert(offsetof(ImageFileRecord, mirror_delta) == 16);
static_assert(offsetof(ImageFileRecord, width) == 20);
static_assert(offsetof(ImageFileRecord, height) == 22);
static_assert(offsetof(ImageFileRecord, group) == 28);
static_assert(offsetof(ImageFileRecord, frame_count) == 30);
static_assert(offsetof(ImageFileRecord, offset_x) == 34);
static_assert(offsetof(ImageFileRecord, offset_y) == 36);
static_assert(offsetof(ImageFileRecord, anim_back_and_forth) == 48);
static_assert(offsetof(ImageFileRecord, type) == 50);
static_assert(offsetof(ImageFileRecord, rle) == 51);
static_assert(offsetof(ImageFileRecord, external) == 52);
static_assert(offsetof(ImageFileRecord, has_top) == 53);
static_assert(offsetof(ImageFileRecord, bitmap_index) == 56);
static_assert(offsetof(ImageFileRecord, anim_speed) == 58);
static_assert(offsetof(ImageFileRecord, anim_frame) == 60);
static_assert(offsetof(ImageFileRecord, mirror) == 62);
static_assert(offsetof(ImageFileRecord, unusable) == 63);
static_assert(std::is_trivially_copyable_v<ImageFileRecord>);

// One image in memory, indexed by global image id. The pixels are named by an offset, not a pointer:
// internal images: byte offset into the slot's pixel block (at least 4; 0 = no pixels);
// external images: byte offset + 1 in the bitmap's own ".555" file.
struct ImageRecord {
    int32_t offset;
    int32_t length;
    int32_t base_length;
    int32_t slot;
    int32_t mirror_delta;
    int16_t width;
    int16_t height;
    int16_t group;
    int16_t frame_count;
    int16_t offset_x;
    int16_t offset_y;
    uint8_t anim_back_and_forth;
    uint8_t type;
    uint8_t rle;
    uint8_t external;
    uint8_t has_top;
    uint8_t bitmap_index;
    uint8_t anim_speed;
    uint8_t anim_frame; // kept by screens that animate an image themselves
    uint8_t mirror;
    uint8_t unusable;
};
static_assert(std::is_trivially_copyable_v<ImageRecord>);

struct SpriteGroupEntry {
    int32_t slot;
    int32_t first_image; // global id of the group's first image
};

struct SpriteArchiveSlot {
    char name[SPRITE_NAME_SIZE]; // empty = slot free
    char bitmap_names[SPRITE_BITMAP_MAX][SPRITE_NAME_SIZE];
    uint8_t *pixels;          // the pixel file from its start offset, owned by the slot
    int32_t pixel_block_size; // 0 = no pixels
    int32_t bitmap_count;
    int32_t image_count; // never shrinks across swaps
    int32_t group_count;
    int32_t first_image_id;
    int32_t first_group;
};

// The sprite manager: constructed and reset before main runs, reset again when destroyed.
struct SpriteManager {
    SpriteManager();
    ~SpriteManager();
    SpriteManager(const SpriteManager &) = delete;
    SpriteManager &operator=(const SpriteManager &) = delete;

    SpriteArchiveSlot slots[SPRITE_SLOT_TOTAL];
    int32_t next_group;
    int32_t next_slot;
};
extern SpriteManager sprite_manager;

extern ImageRecord sprite_images[SPRITE_IMAGE_MAX];
extern SpriteGroupEntry sprite_group_table[SPRITE_GROUP_MAX];
// Cumulative group count expected after each slot; entry s is one more than slot s's last group.
extern int32_t sprite_group_count_table[SPRITE_SLOT_COUNT];
// The next free global image id; every lookup treats ids at or above it as id 0.
extern int32_t sprite_image_count;
// Moves on whenever a slot's pixel block is replaced or freed, so that anything built from the pixels
// knows to build it again.
extern uint32_t sprite_pixels_generation;

// The archive names of the 16 slots at start-up, in slot order.
extern const char *const sprite_startup_archive_names[SPRITE_SLOT_COUNT];

// Shows the "Graphic file out of sync" box (title, text); tests and headless runs may leave it unset.
using SpriteSyncBoxFn = void (*)(const char *title, const char *text);
void sprite_sync_box_set_hook(SpriteSyncBoxFn fn);

// Frees every slot's pixels, empties the slots, refills the group count table, restarts the counters.
void sprite_manager_reset();

// The start-up slot a swap slot mirrors: 16..19 and 20..23 mirror the monument stage slots 6..9, 24..27
// the extra monument slot 10; -1 for any other slot.
int32_t sprite_swap_slot_mirror(int32_t slot);

// Loads archive name into slot (-1 = the next slot to fill). Loading the name a slot already holds
// (any case) reads nothing. A different name swaps the archive in place (same first id and group).
// An archive that fails any check is refused (false) with an "ERR:" log line; a refused swap leaves the
// slot's previous archive in place, a refused new load leaves the slot empty and the counters unmoved.
bool sprite_archive_load(const char *name, int32_t slot);
// Loads names[next slot] into the next slot; false when all 16 are full or that name is empty.
bool sprite_archive_load_next(const char *const names[SPRITE_SLOT_COUNT]);
// Loads the next slots until one fails or all 16 are filled.
bool sprite_archives_load_remaining(const char *const names[SPRITE_SLOT_COUNT]);

// The four archives of the city's sphinx stage into slots 6 to 9.
void monument_archives_load_sphinx();
// The scenario's extra monument archive into slot 10, chosen by its first small monument.
void monument_archive_load_extra();
// The sub-kind (1 sphinx, 2 obelisk, 3 sun temple, 4 mausoleum) of the first small monument among the
// scenario's first two monument entries; 1 when there is none.
int32_t monument_small_kind();
// The size of the first mausoleum among the scenario's first two monument entries; 0 when none.
int32_t mausoleum_size_get();

// Lookups.
int32_t sprite_group_first_image(int32_t group); // 0 for a group outside 1..999
// Record 0 for ids outside 1..count-1. In line: the city view asks it of every tile and walker it draws.
inline const ImageRecord *sprite_image_record(int32_t id)
{
    if (id <= 0 || id >= sprite_image_count || id >= SPRITE_IMAGE_MAX)
        return &sprite_images[0];
    return &sprite_images[id];
}
// Whether the picture has a top part above its footprint to draw: the record says so, is usable and has
// pixels. In line for the city view's per-tile tests; image_has_top and image_draw_top ask it too.
inline bool sprite_image_has_top(int32_t id)
{
    if (id <= 0 || id >= SPRITE_IMAGE_MAX)
        return false;
    const ImageRecord *r = sprite_image_record(id);
    return r->has_top && !r->unusable && r->offset > 0;
}
bool image_get_size(int32_t id, int32_t *width, int32_t *height);
// The pixels of an internal image in its slot's block; null for external images and images without
// pixels. The block holds at least record.length bytes from there.
const uint8_t *sprite_image_pixels(const ImageRecord *record);

// In-place conversion of 5-5-5 data to 5-6-5; both do nothing unless the display runs in 5-6-5
// (display_state.pixel_format_mode).
// The key 0xF81F is kept. The RLE walk stops at the first run that does not fit the byte count.
void pixels_555_to_565(uint8_t *pixels, int32_t bytes);
void rle_555_to_565(uint8_t *data, int32_t bytes);

// Whether RLE data hold `rows` rows of exactly `width` pixels within `bytes` (empty images always do).
bool sprite_rle_valid(const uint8_t *data, int32_t bytes, int32_t width, int32_t rows);

// Isometric footprints: tiles per side for a type-30 image width (58 -> 1, 118 -> 2 .. 358 -> 6), else 0.
int32_t sprite_iso_tiles_for_width(int32_t width);
// Raw bytes of one 58 x 30 diamond.
constexpr int32_t SPRITE_ISO_TILE_BYTES = 1800;

// Sphinx stages 0..16: the archives of slots 6, 7 and 8 (slot 9 always holds "SPHINX1D").
void sphinx_stage_archives(int32_t stage, const char *names[3]);
// The stage after a finished one: grows by one when it is not 0 and below 16.
int32_t sphinx_stage_next(int32_t stage);
// Loads the archives of a sphinx stage into slots 6 to 9; archives a slot holds are not read again.
bool monument_archives_load_sphinx_stage(int32_t stage);
// The extra monument archive for a small monument sub-kind (1 sphinx, 2 obelisk, 3 sun temple,
// 4 mausoleum) and, for the mausoleum, its size.
const char *monument_extra_archive_name(int32_t small_kind, int32_t mausoleum_size);

// Where a monument's archives live. The first small monument the scenario lists keeps the start-up
// slots: its stage archives in 6..9 (obelisk: 6 + monument slot; sun temple: 6, 7 or 8; mausoleum
// chamber c: 6 + c), its extra archive in slot 10 when it is the kind that slot was loaded for. A later
// monument of the list whose stage slots an earlier one (or the city's sphinx, which always owns 6..9)
// already uses takes the next free block of swap slots 16..19 or 20..23 instead, at the same positions;
// an extra archive of a kind other than slot 10's lives in swap slot 24 (sphinx), 25 (obelisk),
// 26 (sun temple) or 27 (mausoleum).
struct MonumentArchivePlace {
    int32_t slot;  // sprite archive slot
    int32_t group; // its one group
};
constexpr int32_t MONUMENT_ARCHIVE_EXTRA = 4;
// The place of archive `archive` (stage archive 0..3, or MONUMENT_ARCHIVE_EXTRA) of the monument in
// monument slot 0..2, from the scenario's monument list; a slot outside 0..2 counts as 0.
MonumentArchivePlace monument_archive_place(int32_t monument_slot, int32_t archive);
// Loads name into that place and returns the first image of its group.
int32_t monument_archive_load_image(int32_t monument_slot, int32_t archive, const char *name);
