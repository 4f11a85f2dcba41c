// Rich text: words wrapped to a box, paragraph and line codes, pictures inside the text and links to other
// messages; laid out row by row with a scroll window. The message dialog, the tooltips and the mission
// briefing lay their texts out with it.
#pragma once

#include <cstdint>

// Codes, recognised at the start of a word: "@P" ends the line and indents the next by 50 pixels, "@L"
// ends the line, "@G" and a number n places picture n - 1 of sprite group 10 below, "@" and a number t
// makes the word a link to message t.
constexpr int32_t RICH_TEXT_LINE_SIZE = 200; // bytes of a line, NUL included
constexpr int32_t RICH_TEXT_MAX_LINES = 1000;
constexpr int32_t RICH_TEXT_ROW_HEIGHT = 16;
constexpr int32_t RICH_TEXT_INDENT = 50;
constexpr int32_t RICH_TEXT_WORD_MAX = 1999;
constexpr int32_t RICH_TEXT_PICTURE_GROUP = 10;
constexpr int32_t MESSAGE_LINK_MAX = 50;

// What the layout draws with: fonts (ids), the rows shown (from first_row, visible_rows of them).
struct RichTextStyle {
    int32_t body_font;
    int32_t link_font;
    int32_t first_row;
    int32_t visible_rows;
};
extern RichTextStyle rich_text_style;

// Lays the text out in a box width pixels wide at (x, y). measure 1: counts the rows and draws nothing,
// returning the row count; measure 0: draws the rows first_row .. first_row + visible_rows - 1 at 16-pixel
// steps from y, registers their links and returns the rows drawn.
int32_t rich_text_draw(const char *text, int32_t x, int32_t y, int32_t width, int32_t measure);
// Width in pixels of the next word of the text in the body font (leading blanks 4 each; codes count 0).
int32_t rich_text_word_width(const char *text);

// The clickable links of the last drawn text: rectangles with their target message.
struct MessageLink {
    int32_t x1, x2, y1, y2;
    int32_t target;
};
extern MessageLink message_links[MESSAGE_LINK_MAX];
extern int32_t message_link_count;
void message_links_clear();
// Adds x1 - 2 .. x2 + 2 by y - 1 .. y + 13 while fewer than 50 links exist.
void message_link_add(int32_t target, int32_t x1, int32_t x2, int32_t y);
// On a left press, the target of the first link under the mouse (edges included), else -1.
int32_t message_link_at();
int32_t message_link_at(int32_t mouse_x, int32_t mouse_y, bool left_pressed);
