// Layout overrides: reading "dialog.loc" with every count and value checked, the lookups, and the
// layout-aware drawing routines.
#include "gfx/layout_overrides.h"

#include "core/file_io.h"
#include "core/log.h"
#include "gfx/menu_bar.h"
#include "gfx/panels.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "shell/screen_dispatch.h"

#include <cstring>

// Keeps a table of layout overrides per screen, filled from a file of little-endian counts and
// 24-byte records, and applies it while a screen is drawn. The first lookup by a drawing routine
// loads the file; parsing strips text-mode bytes, checks each record and stores a screen's lists
// only when its block is whole. The drawing routines turn their position into an origin-relative
// key, search the current screen's list and pass the replaced values on to the plain drawing
// calls. Buttons take another path: layout_buttons_apply rewrites the caller's button table once
// per parse, and does not itself trigger the load.
LayoutScreenOverrides layout_override_table[LAYOUT_SCREEN_COUNT];
uint8_t layout_overrides_loaded;

namespace
{

constexpr int32_t RECORD_BYTES = static_cast<int32_t>(sizeof(LayoutOverride));
constexpr uint8_t TEXT_END_BYTE = 0x1A;

void table_clear()
{
    for (LayoutScreenOverrides &s : layout_override_table) {
        s.texts.clear();
        s.buttons.clear();
        s.boxes.clear();
        // A screen that gets no block must count as applied, or layout_buttons_apply would drop
        // the hover for a call with nothing to move.
        s.applied = 1;
    }
}

// The bytes are joined as unsigned values, so shifting the top byte into the sign bit is well
// defined and neither host byte order nor alignment matters. FE FF FF FF gives -2.
int32_t read_i32(const uint8_t *p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

bool in_range(int32_t v, int32_t low, int32_t high)
{
    return v >= low && v <= high;
}

// Keys are left unchecked: positions are only compared, and button numbers are tested against the
// table when applied. The limits keep new_x + width between -6144 and 8192, which fits the int16_t
// fields that layout_buttons_apply writes.
bool record_sound(const LayoutOverride &r)
{
    return in_range(r.new_x, LAYOUT_COORD_MIN, LAYOUT_COORD_MAX) &&
           in_range(r.new_y, LAYOUT_COORD_MIN, LAYOUT_COORD_MAX) &&
           in_range(r.width, -LAYOUT_SIZE_MAX, LAYOUT_SIZE_MAX) &&
           in_range(r.height, -LAYOUT_SIZE_MAX, LAYOUT_SIZE_MAX);
}

// The bytes as a text-mode read gives them: each CR LF becomes LF, and 0x1A ends the data.
std::vector<uint8_t> text_mode_bytes(const uint8_t *data, int32_t size)
{
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; i++) {
        if (data[i] == TEXT_END_BYTE)
            break;
        // Only the CR is dropped; the LF is copied on the next round. A CR before another byte or
        // at the very end stays.
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            continue;
        out.push_back(data[i]);
    }
    return out;
}

// The pointer leads into the table's own vector, so it holds only until the table is next cleared
// or parsed.
const LayoutOverride *find_in(const std::vector<LayoutOverride> &list, int32_t x, int32_t y)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->key_x == x && it->key_y == y)
            return &*it;
    return nullptr;
}

void ensure_loaded()
{
    if (!layout_overrides_loaded)
        layout_overrides_load();
}

// Takes the position as drawn and removes the origin to form the key: x 150 with origin 100 looks
// for key 50. Callers add the origin back to new_x and new_y.
const LayoutOverride *find_current(int32_t kind, int32_t x, int32_t y, int32_t origin_x, int32_t origin_y)
{
    ensure_loaded();
    return layout_override_find(kind, current_screen_id, x - origin_x, y - origin_y);
}

} // namespace

void layout_overrides_reset()
{
    table_clear();
    // With the flag down, the next drawing lookup reads the file again.
    layout_overrides_loaded = 0;
}

// The data is a run of screen blocks, each holding three lists, and each list a count followed by
// that many records. A screen without overrides still takes twelve bytes, three zero counts. Data
// that stops exactly between two blocks counts as read whole, and the screens after it stay empty.
int32_t layout_overrides_parse(const uint8_t *raw, int32_t raw_size)
{
    table_clear();
    if (!raw || raw_size <= 0)
        return 0;
    const std::vector<uint8_t> bytes = text_mode_bytes(raw, raw_size);
    const uint8_t *data = bytes.data();
    // Offsets and limits below count converted bytes, which may be fewer than raw_size.
    const int32_t size = static_cast<int32_t>(bytes.size());
    int32_t at = 0;
    int32_t result = 0;
    for (int32_t screen = 0; screen < LAYOUT_SCREEN_COUNT && at < size; screen++) {
        // Read into local lists first, so a block that is cut off in its second or third list
        // leaves nothing of that screen in the table.
        std::vector<LayoutOverride> lists[3]; // buttons, texts, boxes: the file's order
        bool complete = true;
        for (std::vector<LayoutOverride> &list : lists) {
            if (size - at < 4) {
                complete = false;
                break;
            }
            const int32_t n = read_i32(data + at);
            at += 4;
            // A zero or negative count uses up its own four bytes and leaves the list empty.
            if (n <= 0)
                continue;
            // Dividing the remaining bytes avoids the overflow that n * 24 could give, and the
            // test must precede resize so that a false count cannot ask for huge memory. With 50
            // bytes left, 2 records pass and 3 do not.
            if (n > (size - at) / RECORD_BYTES) {
                complete = false;
                break;
            }
            list.resize(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; i++, at += RECORD_BYTES) {
                LayoutOverride &r = list[static_cast<size_t>(i)];
                r.key_x = read_i32(data + at);
                r.key_y = read_i32(data + at + 4);
                r.new_x = read_i32(data + at + 8);
                r.new_y = read_i32(data + at + 12);
                r.width = read_i32(data + at + 16);
                r.height = read_i32(data + at + 20);
                if (!record_sound(r)) {
                    // One bad record also discards the screens already stored.
                    table_clear();
                    log_write("ERR:Layout file ignored, a position or size is out of range in screen ",
                              LAYOUT_FILE_NAME, screen + 1);
                    return 2;
                }
            }
        }
        if (!complete) {
            log_write("ERR:Layout file ends inside the block of screen ", LAYOUT_FILE_NAME, screen + 1);
            // Screens stored before the cut-off block stay in use.
            result = 1;
            break;
        }
        LayoutScreenOverrides &s = layout_override_table[screen];
        s.buttons = std::move(lists[0]);
        s.texts = std::move(lists[1]);
        s.boxes = std::move(lists[2]);
        // Only buttons need the one-time step; texts and boxes are looked up at each draw.
        s.applied = s.buttons.empty() ? 1 : 0;
    }
    return result;
}

void layout_overrides_load()
{
    table_clear();
    // Set before the file is touched, so an absent, oversized or unreadable file is not tried
    // again at each draw.
    layout_overrides_loaded = 1;
    // Both width computations come before the early returns, because the menus need them whether
    // or not there is a layout file.
    menu_widths_compute();
    build_menu_list_width_compute();
    const int32_t size = file_size(LAYOUT_FILE_NAME);
    if (size <= 0)
        return;
    if (size > LAYOUT_FILE_MAX_BYTES) {
        // The size is logged when the line's number holds it (a file past 2 GB gives the largest count).
        log_write("ERR:Layout file ignored, too large: ", LAYOUT_FILE_NAME, size < INT32_MAX ? size + 1 : 0);
        return;
    }
    std::vector<uint8_t> raw(static_cast<size_t>(size));
    if (!file_read_all(LAYOUT_FILE_NAME, raw.data(), size)) {
        log_write("ERR:Layout file could not be read: ", LAYOUT_FILE_NAME, 0);
        return;
    }
    // The result can be dropped here since the parser logs its own failures.
    layout_overrides_parse(raw.data(), size);
}

const LayoutOverride *layout_override_find(int32_t kind, int32_t screen, int32_t x, int32_t y)
{
    if (screen < 0 || screen >= LAYOUT_SCREEN_COUNT)
        return nullptr;
    const LayoutScreenOverrides &s = layout_override_table[screen];
    switch (kind) {
    case LAYOUT_TEXT:
        return find_in(s.texts, x, y);
    case LAYOUT_BUTTON:
        return find_in(s.buttons, x, y);
    case LAYOUT_BOX:
        return find_in(s.boxes, x, y);
    default:
        return nullptr;
    }
}

// The x and y passed in are also the lookup key, so changing them at a call site detaches the
// file's record for that text.
void layout_text_draw(int32_t group, int32_t number, int32_t x, int32_t y, int32_t font, uint16_t colour,
                      int32_t origin_x, int32_t origin_y)
{
    if (const LayoutOverride *o = find_current(LAYOUT_TEXT, x, y, origin_x, origin_y)) {
        x = origin_x + o->new_x;
        y = origin_y + o->new_y;
    }
    text_draw(text_get(group, number), x, y, font, colour);
}

void layout_text_draw_centered(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width,
                               int32_t font, uint16_t colour, int32_t origin_x, int32_t origin_y)
{
    if (const LayoutOverride *o = find_current(LAYOUT_TEXT, x, y, origin_x, origin_y)) {
        x = origin_x + o->new_x;
        y = origin_y + o->new_y;
        // The record's width is taken as it stands; a zero does not mean keeping the caller's
        // width.
        width = o->width;
    }
    text_draw_centered(text_get(group, number), x, y, width, font, colour);
}

void layout_text_draw_wrapped(int32_t group, int32_t number, int32_t x, int32_t y, int32_t width,
                              int32_t font, uint16_t colour, int32_t origin_x, int32_t origin_y)
{
    if (const LayoutOverride *o = find_current(LAYOUT_TEXT, x, y, origin_x, origin_y)) {
        x = origin_x + o->new_x;
        y = origin_y + o->new_y;
        width = o->width;
    }
    text_draw_wrapped(text_get(group, number), x, y, width, font, colour);
}

// The origin added here is taken off again by the lookup, so the key is x1 + dx, y1 + dy: x1 40
// with dx 4 gives key x 44. The key follows the rectangle as it is now, including a move made by
// layout_buttons_apply.
void layout_text_draw_in_rect(int32_t group, int32_t number, const GenericButton &button, int32_t font,
                              uint16_t colour, int32_t dx, int32_t dy, int32_t origin_x, int32_t origin_y)
{
    layout_text_draw_centered(group, number, button.x1 + dx + origin_x, button.y1 + dy + origin_y,
                              button.x2 - button.x1, font, colour, origin_x, origin_y);
}

// Numbers share the text list, so a number and a text drawn at the same relative position use the
// same record.
void layout_number_draw(int32_t value, char prefix, const char *suffix, int32_t x, int32_t y, int32_t font,
                        uint16_t colour, int32_t origin_x, int32_t origin_y)
{
    if (const LayoutOverride *o = find_current(LAYOUT_TEXT, x, y, origin_x, origin_y)) {
        x = origin_x + o->new_x;
        y = origin_y + o->new_y;
    }
    text_draw_number(value, prefix, suffix, x, y, font, colour);
}

void layout_button_frame_draw(int32_t x, int32_t y, int32_t width, int32_t height, int32_t highlighted,
                              int32_t origin_x, int32_t origin_y)
{
    if (const LayoutOverride *o = find_current(LAYOUT_BOX, x, y, origin_x, origin_y)) {
        x = origin_x + o->new_x;
        y = origin_y + o->new_y;
        width = o->width;
        height = o->height;
    }
    button_border_draw(x, y, width, height, highlighted);
}

// Strips share the box list with button frames, but here the record's width counts tiles, not
// pixels, and its height is ignored.
void layout_strip_draw(int32_t slot, int32_t x, int32_t y, int32_t width_tiles, int32_t force, int32_t style,
                       int32_t origin_x, int32_t origin_y)
{
    if (const LayoutOverride *o = find_current(LAYOUT_BOX, x, y, origin_x, origin_y)) {
        x = origin_x + o->new_x;
        y = origin_y + o->new_y;
        width_tiles = o->width;
    }
    ribbon_strip_draw(slot, x, y, width_tiles, force, style);
}

int32_t layout_buttons_apply(int32_t, int32_t, GenericButton *table, int32_t count, int32_t hovered)
{
    if (!layout_overrides_loaded || current_screen_id >= LAYOUT_SCREEN_COUNT)
        return hovered;
    LayoutScreenOverrides &s = layout_override_table[current_screen_id];
    if (s.applied)
        return hovered;
    // Last read first, so that of two records for one button the first one read stays in effect.
    for (auto it = s.buttons.rbegin(); it != s.buttons.rend(); ++it) {
        // A bad button number skips just that record. With a null table all records are skipped,
        // yet the screen is still marked as applied below, so the log lines are not repeated each
        // frame.
        if (!table || it->key_x < 1 || it->key_x > count) {
            log_write("ERR:Layout file names a button outside the table of screen ", LAYOUT_FILE_NAME,
                      current_screen_id + 1);
            continue;
        }
        GenericButton &b = table[it->key_x - 1];
        b.x1 = static_cast<int16_t>(it->new_x);
        b.y1 = static_cast<int16_t>(it->new_y);
        // The record stores a size while the button stores its far edge: new_x 100 with width 80
        // gives x2 180. No origin is added.
        b.x2 = static_cast<int16_t>(it->new_x + it->width);
        b.y2 = static_cast<int16_t>(it->new_y + it->height);
    }
    s.applied = 1;
    return 0;
}
