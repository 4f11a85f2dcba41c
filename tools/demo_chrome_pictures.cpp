// Demo chrome pictures drawn from a few colours: a sandstone side panel with a darker frame, a wooden top
// bar, and buttons in four states (normal, lit, pressed, disabled) whose hue names their category.
#include "tools/demo_chrome_pictures.h"

#include "screens/city_chrome.h"
#include "tools/demo_ui_pictures.h"

#include <cstdlib>
#include <functional>

namespace
{

constexpr auto rgb = demo_ui_rgb;
constexpr auto picture = demo_ui_picture;

// Sandstone with a faint grain and a frame on the named sides.
uint16_t stone(int x, int y, int w, int h, int tint)
{
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    if (edge)
        return rgb(12, 8, 3);
    const int g = ((x * 5 + y * 11) % 13 == 0) ? -2 : 0;
    return rgb(25 + g + tint, 21 + g, 13 + g - tint);
}

DemoSpriteImage panel(int w, int h, int tint, bool minimap_well = false)
{
    return picture(w, h, [=](int x, int y) {
        // The dark well where the minimap sits in the expanded panel.
        if (minimap_well && x >= 8 && x < 155 && y >= 29 && y < 140)
            return rgb(3, 3, 3);
        return stone(x, y, w, h, tint);
    });
}

// Four states of a w x h button: hue by the button's number, a darker band at the bottom, a mark in the
// middle that grows with the number so neighbouring buttons differ at a glance (none on a button that
// carries a label).
std::vector<DemoSpriteImage> button_states(int w, int h, int number, bool marked = true)
{
    static const int hues[12][3] = {{26, 20, 8},  {20, 12, 6},  {14, 20, 26}, {12, 22, 10},
                                    {24, 24, 12}, {22, 12, 20}, {28, 14, 8},  {10, 18, 18},
                                    {18, 18, 24}, {26, 24, 20}, {16, 14, 10}, {8, 14, 26}};
    const int *hue = hues[number % 12];
    std::vector<DemoSpriteImage> images;
    for (int state = 0; state < 4; state++) {
        images.push_back(picture(w, h, [=](int x, int y) {
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                return state == 2 ? rgb(31, 28, 16) : rgb(6, 4, 2);
            const int lift = state == 1 ? 4 : state == 2 ? -5 : 0;
            if (state == 3)
                return rgb(15, 15, 15);
            const int cx = w / 2, cy = h / 2;
            const int r = 3 + number % 5;
            if (marked && std::abs(x - cx) + std::abs(y - cy) <= r)
                return rgb(31, 31, 24);
            const int shade = y > h - 6 ? -6 : 0;
            return rgb(hue[0] + lift + shade, hue[1] + lift + shade, hue[2] + lift + shade);
        }));
    }
    return images;
}

void append(std::vector<DemoSpriteImage> &to, std::vector<DemoSpriteImage> from)
{
    for (DemoSpriteImage &image : from)
        to.push_back(std::move(image));
}

constexpr int TOP_BAR_HEIGHT = 30;

// The wooden top bar at column x of its picture.
uint16_t top_bar(int x, int y)
{
    if (y >= 27)
        return rgb(8, 5, 2);
    return rgb(18 + (y < 4 ? 4 : 0), 12 + ((x / 32) % 2), 6);
}

// A right edge piece, w x h: its top carries the bar's end, the bar's columns from 1000 on (where both
// pieces stand: the bar is drawn from x 0 at 1024 and from -240 at 800). Screens drawn over the city that
// do not draw the bar again draw the piece, and the bar at 800 ends at 784.
DemoSpriteImage edge_piece(int w, int h)
{
    return picture(
        w, h, [=](int x, int y) { return y < TOP_BAR_HEIGHT ? top_bar(1000 + x, y) : stone(x, y, w, h, 2); });
}

// Group 390: 0 expanded panel, 1 collapsed panel, 2 and 3 the right edge pieces at 1024 and 800, 4..7
// the lower panel extensions, 8 the top bar.
std::vector<DemoSpriteImage> panel_set()
{
    std::vector<DemoSpriteImage> images;
    images.push_back(panel(162, 450, 0, true));
    images.push_back(panel(42, 450, 0));
    images.push_back(edge_piece(24, 768));
    images.push_back(edge_piece(40, 600));
    images.push_back(panel(162, 288, 1));
    images.push_back(panel(42, 288, 1));
    images.push_back(panel(162, 120, 1));
    images.push_back(panel(42, 120, 1));
    images.push_back(picture(1024, TOP_BAR_HEIGHT, top_bar));
    return images;
}

// Group 405: twelve category buttons (4 states each), then undo, messages, next problem and briefing.
std::vector<DemoSpriteImage> category_set()
{
    std::vector<DemoSpriteImage> images;
    for (int k = 0; k < 12; k++)
        append(images, button_states(34, 48, k));
    const int widths[4] = {35, 38, 28, 43};
    // The messages button carries the message count where the others have their mark.
    for (int k = 0; k < 4; k++)
        append(images, button_states(widths[k], 45, 12 + k, k != 1));
    return images;
}

std::vector<DemoSpriteImage> collapsed_category_set()
{
    static const int heights[12] = {35, 34, 36, 33, 34, 34, 32, 35, 34, 35, 31, 39};
    std::vector<DemoSpriteImage> images;
    for (int k = 0; k < 12; k++)
        append(images, button_states(27, heights[k], k));
    return images;
}

// Group 379: the collapse button at 7 and the expand button at 10 (each with its four states).
std::vector<DemoSpriteImage> slide_set()
{
    std::vector<DemoSpriteImage> images;
    for (int i = 0; i < 7; i++)
        images.push_back(picture(33, 20, [](int x, int y) { return stone(x, y, 33, 20, 0); }));
    auto arrow = [](bool right) {
        std::vector<DemoSpriteImage> states = button_states(33, 20, right ? 3 : 9);
        return states;
    };
    append(images, arrow(true));
    images.resize(10);
    append(images, arrow(false));
    return images;
}

std::vector<DemoSpriteImage> category_pictures()
{
    std::vector<DemoSpriteImage> images;
    for (int k = 0; k < 13; k++)
        images.push_back(picture(140, 30, [k](int x, int y) {
            if (x == 0 || y == 0 || x == 139 || y == 29)
                return rgb(6, 4, 2);
            return (x / 10 + y / 10 + k) % 2 ? rgb(20, 16, 8 + k) : rgb(16, 12, 6 + k);
        }));
    return images;
}

} // namespace

std::vector<DemoSpriteImage> demo_chrome_group_images(int32_t group)
{
    switch (group) {
    case CHROME_PANEL_GROUP:
        return panel_set();
    case CHROME_OVERLAY_BUTTON_GROUP:
        return button_states(117, 25, 10, false); // the overlay's name is written on it
    case CHROME_SLIDE_BUTTON_GROUP:
        return slide_set();
    case CHROME_CATEGORY_BUTTON_GROUP:
        return category_set();
    case CHROME_COLLAPSED_CATEGORY_GROUP:
        return collapsed_category_set();
    case CHROME_ADVISOR_BUTTON_GROUP: {
        std::vector<DemoSpriteImage> images = button_states(60, 36, 5);
        append(images, button_states(62, 36, 11));
        return images;
    }
    case CHROME_CATEGORY_PICTURE_GROUP:
        return category_pictures();
    default:
        return {};
    }
}
