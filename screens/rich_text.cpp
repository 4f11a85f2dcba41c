// Rich text layout: words wrapped to a box with paragraph, line, picture and link codes, rows counted in
// measure mode and drawn through a scroll window, and the link rectangles of the drawn rows.
#include "screens/rich_text.h"

#include "core/text_files.h"
#include "gfx/draw_state.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "shell/display_state.h"
#include "shell/screen_shell.h"

#include <algorithm>
#include <string>
#include <vector>

// Wraps text that carries layout codes and draws it through a scroll window, keeping the
// rectangles of its links for mouse clicks. next_word() cuts the text into words and codes,
// Layout::run() gathers them into lines and hands each over, and rich_text_draw() counts or draws
// them. Drawing appends to message_links through message_link_add(), so the list has to be cleared
// before a redraw or earlier rectangles stay clickable. rich_text_style must be set before
// measuring or drawing, since fonts and window come from it.
RichTextStyle rich_text_style;
MessageLink message_links[MESSAGE_LINK_MAX];
int32_t message_link_count;

namespace
{

constexpr int32_t SPACE_WIDTH = 4;
constexpr int32_t NO_GLYPH_ADVANCE = 6;
constexpr int32_t SMALL_FONT_EXTRA = 2;
constexpr int32_t RAISE_BASE = 11;
constexpr uint16_t SHADOW_555 = 0x7F9A;
constexpr uint16_t SHADOW_565 = 0xFF3A;
constexpr int32_t NUMBER_MAX_DIGITS = 6;

enum WordKind { WORD_TEXT, WORD_PARAGRAPH, WORD_LINE, WORD_PICTURE, WORD_LINK_CODE, WORD_END };

// One step of the text. The characters point into the caller's text and are not terminated, so
// length has to be used; next is where the following call goes on.
struct Word {
    WordKind kind = WORD_END;
    int32_t spaces = 0;
    const char *text = nullptr; // the characters drawn
    int32_t length = 0;
    int32_t number = 0; // picture or link target
    int32_t link = -1;  // target when the word is a link
    const char *next = nullptr;
};

// A number of at most a few digits after a code; the position after it in *end.
int32_t read_number(const char *p, const char **end)
{
    int32_t n = 0;
    int32_t digits = 0;
    while (*p >= '0' && *p <= '9') {
        // Digits past the sixth are skipped but still consumed: 1234567 reads as 123456 and *end
        // lies behind the 7. This keeps the number from overflowing.
        if (digits++ < NUMBER_MAX_DIGITS)
            n = n * 10 + (*p - '0');
        p++;
    }
    *end = p;
    return n;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The next word from p: leading blanks, then a code or the characters up to the next blank (at most 1999
// bytes in all).
Word next_word(const char *p)
{
    Word w;
    const char *start = p;
    while (*p == ' ' && p - start < RICH_TEXT_WORD_MAX) {
        w.spaces++;
        p++;
    }
    if (*p == '\0') {
        w.kind = WORD_END;
        w.next = p;
        return w;
    }
    // Codes are recognised only where a word starts; one inside a word is drawn as plain text. No
    // blank is needed after the code, so @PHello starts a paragraph with Hello.
    if (p[0] == '@' && (p[1] == 'P' || p[1] == 'L')) {
        w.kind = p[1] == 'P' ? WORD_PARAGRAPH : WORD_LINE;
        w.next = p + 2;
        return w;
    }
    if (p[0] == '@' && p[1] == 'G' && is_digit(p[2])) {
        w.kind = WORD_PICTURE;
        w.number = read_number(p + 2, &w.next);
        return w;
    }
    if (p[0] == '@' && is_digit(p[1])) {
        w.number = read_number(p + 1, &p);
        // A target outside the message file is no link: the word stays plain text.
        w.link = w.number < MESSAGE_TEMPLATE_COUNT ? w.number : -1;
        // A number followed by a blank or the end is a code of its own, meant for a later word. In
        // @12Rome the word Rome itself carries target 12.
        if (*p == ' ' || *p == '\0') {
            w.kind = WORD_LINK_CODE;
            w.next = p;
            return w;
        }
    }
    w.kind = WORD_TEXT;
    w.text = p;
    while (*p && *p != ' ' && p - start < RICH_TEXT_WORD_MAX)
        p++;
    w.length = static_cast<int32_t>(p - w.text);
    w.next = p;
    return w;
}

int32_t chars_width(const char *text, int32_t length, int32_t font)
{
    int32_t width = 0;
    for (int32_t i = 0; i < length; i++) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        // Control characters add no width here and no advance in line_draw().
        if (c >= 32)
            width += char_width(c, font);
    }
    return width;
}

// Covers the characters from first up to, but not including, end.
struct LinkSpan {
    int32_t first; // character positions in the line
    int32_t end;
    int32_t target;
};

struct Line {
    std::string chars;
    std::vector<LinkSpan> links;
    int32_t indent = 0;
    int32_t width = 0;
    int32_t picture = 0; // image id drawn with this line, 0 none
};

// Lays the text out line by line and hands each finished line to the output.
class Layout
{
  public:
    Layout(int32_t width, int32_t font) : width_(width), font_(font) {}

    // Stops at RICH_TEXT_MAX_LINES and drops the rest of the text. A null text is laid out as an
    // empty one and gives no line.
    template <typename Output> void run(const char *text, Output &&output)
    {
        Line line;
        int32_t pending_link = -1;
        bool first_line = true;
        const char *p = text ? text : "";
        for (;;) {
            if (count_ >= RICH_TEXT_MAX_LINES)
                return;
            const Word w = next_word(p);
            p = w.next;
            switch (w.kind) {
            case WORD_END:
                // The last line counts only if it holds something, so a closing line code adds no
                // empty row.
                if (!line.chars.empty() || line.picture)
                    emit(line, output);
                return;
            case WORD_PARAGRAPH:
            case WORD_LINE:
                // Emitted even when empty, which is how two line codes in a row make a blank row.
                // emit() resets the line, so the indent set below holds only for the first line of
                // a paragraph.
                emit(line, output);
                first_line = false;
                line.indent = w.kind == WORD_PARAGRAPH ? RICH_TEXT_INDENT : 0;
                line.width = line.indent;
                continue;
            case WORD_PICTURE: {
                // Picture numbers are 1-based: number 1 is the first image of the group.
                const int32_t image = sprite_group_first_image(RICH_TEXT_PICTURE_GROUP) + w.number - 1;
                int32_t pw = 0, ph = 0;
                const bool known = w.number > 0 && image_get_size(image, &pw, &ph);
                // Blank rows keep the picture's space free: a picture three row heights tall gets
                // 3 + 2 = 5, an unknown one 2.
                const int32_t rows = (known ? ph : 0) / RICH_TEXT_ROW_HEIGHT + 2;
                // On the text's first line the picture goes with the line it was read on, later with the
                // line after it.
                if (first_line && known)
                    line.picture = image;
                emit(line, output);
                first_line = false;
                for (int32_t i = 0; i < rows && count_ < RICH_TEXT_MAX_LINES; i++) {
                    Line blank;
                    // emit() overwrites the flag with every row, so it tells about the text line
                    // only while i is 0.
                    if (i == 0 && !line_carried_picture_ && known)
                        blank.picture = image;
                    emit(blank, output);
                }
                continue;
            }
            case WORD_LINK_CODE:
                pending_link = w.link;
                continue;
            case WORD_TEXT:
                break;
            }
            // A word's own target wins. A pending one goes to the next word without its own and is
            // then used up: in @12 Go on, only Go becomes a link.
            const int32_t link = w.link >= 0 ? w.link : pending_link;
            if (w.link < 0 && pending_link >= 0)
                pending_link = -1;
            const int32_t body = chars_width(w.text, w.length, font_);
            const int32_t with_spaces = body + SPACE_WIDTH * w.spaces;
            const bool empty = line.chars.empty();
            const bool fits_room = line.width + with_spaces < width_;
            const bool fits_buffer =
                static_cast<int32_t>(line.chars.size()) + w.spaces + w.length < RICH_TEXT_LINE_SIZE;
            // An empty line is never broken, so a word wider than the box gets a line to itself
            // instead of wrapping without end.
            if (!empty && (!fits_room || !fits_buffer)) {
                emit(line, output);
                first_line = false;
                line.width = 0;
            }
            // Blanks before the first word of a line are dropped, so wrapped lines start flush.
            if (!line.chars.empty()) {
                line.chars.append(static_cast<size_t>(w.spaces), ' ');
                line.width += SPACE_WIDTH * w.spaces;
            }
            // Cuts a word that would overfill even an empty line; the link span covers only the
            // characters kept.
            const int32_t room = RICH_TEXT_LINE_SIZE - 1 - static_cast<int32_t>(line.chars.size());
            const int32_t taken = std::min(w.length, std::max(0, room));
            const int32_t at = static_cast<int32_t>(line.chars.size());
            line.chars.append(w.text, static_cast<size_t>(taken));
            line.width += body;
            if (link >= 0)
                line.links.push_back(LinkSpan{at, at + taken, link});
        }
    }

    int32_t count() const
    {
        return count_;
    }

  private:
    template <typename Output> void emit(Line &line, Output &output)
    {
        // Must be read before the line is reset below. The output gets the row number before it is
        // counted, so rows start at 0.
        line_carried_picture_ = line.picture != 0;
        output(count_, line);
        count_++;
        line = Line{};
    }

    int32_t width_;
    int32_t font_;
    int32_t count_ = 0;
    bool line_carried_picture_ = false;
};

uint16_t shadow_colour()
{
    return display_state.pixel_format_mode == PIXEL_FORMAT_565 ? SHADOW_565 : SHADOW_555;
}

// Draws the line's characters from x; the link spans in the link font. Returns the x past the end.
int32_t line_draw(const Line &line, int32_t x, int32_t y, uint16_t colour, bool register_links)
{
    const RichTextStyle &s = rich_text_style;
    size_t span = 0;
    int32_t link_x = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(line.chars.size()); i++) {
        // Spans are stored in text order, so one index moving forward is enough.
        while (span < line.links.size() && i >= line.links[span].end)
            span++;
        const bool in_link = span < line.links.size() && i >= line.links[span].first;
        if (in_link && i == line.links[span].first)
            link_x = x;
        const int32_t font = in_link ? s.link_font : s.body_font;
        const uint8_t c = static_cast<uint8_t>(line.chars[static_cast<size_t>(i)]);
        int32_t advance = 0;
        if (c >= 32) {
            draw_state.text_colour = colour;
            text_line_height = RAISE_BASE;
            advance = font_glyph_table[c] ? glyph_draw(font, c, x, y) : NO_GLYPH_ADVANCE;
            if (font_glyph_table[c] && font == font_id(FONT_GROUP_SMALL))
                advance += SMALL_FONT_EXTRA;
        }
        x += advance;
        // The rectangle is registered at the span's last character, when its right edge is known.
        if (register_links && in_link && i + 1 == line.links[span].end)
            message_link_add(line.links[span].target, link_x, x, y);
    }
    return x;
}

} // namespace

int32_t rich_text_word_width(const char *text)
{
    const Word w = next_word(text ? text : "");
    // Codes measure 0. The blanks before a word count towards its width.
    if (w.kind != WORD_TEXT)
        return 0;
    return SPACE_WIDTH * w.spaces + chars_width(w.text, w.length, rich_text_style.body_font);
}

int32_t rich_text_draw(const char *text, int32_t x, int32_t y, int32_t width, int32_t measure)
{
    const RichTextStyle s = rich_text_style;
    Layout layout(width, s.body_font);
    int32_t drawn = 0;
    layout.run(text, [&](int32_t row, const Line &line) {
        // Only ever grows here, so a caller who wants the width of one text has to reset it first.
        text_wrap_widest = std::max(text_wrap_widest, line.width);
        if (measure)
            return;
        // With first_row 3 and 10 visible rows, rows 3 to 12 are drawn, row 3 at y. Links of rows
        // outside are not registered.
        if (row < s.first_row || row >= s.first_row + s.visible_rows)
            return;
        const int32_t line_y = y + RICH_TEXT_ROW_HEIGHT * (row - s.first_row);
        if (line.picture) {
            int32_t pw = 0, ph = 0;
            image_get_size(line.picture, &pw, &ph);
            image_draw(line.picture, x - 4 + (width + RICH_TEXT_ROW_HEIGHT - pw - 4) / 2, line_y + 8);
        }
        const int32_t start = x + line.indent;
        // Only this pass registers links; the light copy would otherwise add each one twice.
        line_draw(line, start, line_y, 0, true);
        // The small font's light copy goes over the line, one pixel up and left.
        if (s.body_font == font_id(FONT_GROUP_SMALL))
            line_draw(line, start - 1, line_y - 1, shadow_colour(), false);
        drawn++;
    });
    // Measuring returns all rows of the text, drawing only those inside the window.
    return measure ? layout.count() : drawn;
}

void message_links_clear()
{
    message_link_count = 0;
}

void message_link_add(int32_t target, int32_t x1, int32_t x2, int32_t y)
{
    // A link beyond the table's size is still drawn but does not react to clicks.
    if (message_link_count >= MESSAGE_LINK_MAX)
        return;
    // Widens the rectangle around the word: x 100 to 140 at y 50 becomes x 98 to 142, y 49 to 63.
    message_links[message_link_count++] = MessageLink{x1 - 2, x2 + 2, y - 1, y + 13, target};
}

int32_t message_link_at(int32_t mouse_x, int32_t mouse_y, bool left_pressed)
{
    if (!left_pressed)
        return -1;
    // Edges count as inside, and where rectangles overlap the one registered first wins. -1 means
    // no link, since 0 can be a target.
    for (int32_t i = 0; i < message_link_count; i++) {
        const MessageLink &l = message_links[i];
        if (mouse_x >= l.x1 && mouse_x <= l.x2 && mouse_y >= l.y1 && mouse_y <= l.y2)
            return l.target;
    }
    return -1;
}

int32_t message_link_at()
{
    return message_link_at(screen_mouse_x(), screen_mouse_y(), screen_mouse_edge(MOUSE_LEFT_PRESS));
}
