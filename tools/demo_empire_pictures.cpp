// Demo pictures of the empire map: an army marker (red shields under a spear row), a troops marker (the
// player's blue shields) and a waving flag whose cloth shifts a little with every frame.
#include "tools/demo_empire_pictures.h"

#include "screens/empire_map.h"
#include "tools/demo_ui_pictures.h"

#include <cstdlib>

namespace
{

constexpr auto rgb = demo_ui_rgb;
constexpr auto picture = demo_ui_picture;
constexpr uint16_t KEY = 0xF81F;

// Three shields in a row under a row of spear tips, on a dark outline; hue r, g, b.
DemoSpriteImage band_marker(int r, int g, int b)
{
    const int w = 24;
    const int h = 22;
    return picture(w, h, [=](int x, int y) {
        if (y < 6)
            return x % 8 == 4 ? rgb(26, 26, 26) : KEY;
        const int dx = std::abs(x - (x / 8 * 8 + 4));
        const int dy = y - 6;
        if (dx > 3 || dy > 14 - dx)
            return KEY;
        if (dx == 3 || dy == 14 - dx || dy == 0)
            return rgb(2, 2, 2);
        return rgb(r, g, b);
    });
}

// A pole on the left and a cloth whose lower edge rides a wave that moves with the frame.
DemoSpriteImage flag_frame(int frame)
{
    const int w = 16;
    const int h = 22;
    DemoSpriteImage image = picture(w, h, [=](int x, int y) {
        if (x <= 1)
            return rgb(10, 6, 2);
        const int wave = ((x + frame) % 6 < 3) ? (x + frame) % 6 : 6 - (x + frame) % 6;
        const int top = 1 + wave / 2;
        if (y < top || y > top + 9)
            return KEY;
        return (y - top) % 5 < 2 ? rgb(30, 26, 4) : rgb(28, 6, 4);
    });
    image.record.frame_count = DEMO_EMPIRE_FLAG_FRAMES;
    image.record.anim_speed = DEMO_EMPIRE_FLAG_TIMER;
    return image;
}

} // namespace

std::vector<DemoSpriteImage> demo_empire_group_images(int32_t group)
{
    switch (group) {
    case EMPIRE_ARMY_LAND_GROUP:
        return {band_marker(28, 4, 4)};
    case EMPIRE_TROOPS_LAND_GROUP:
        return {band_marker(6, 12, 30)};
    case EMPIRE_FLAG_GROUP: {
        // Image 0 carries the animation; the screen draws image 0 + frame, frames 1..n.
        std::vector<DemoSpriteImage> images;
        for (int f = 0; f <= DEMO_EMPIRE_FLAG_FRAMES; f++)
            images.push_back(flag_frame(f == 0 ? 0 : f - 1));
        return images;
    }
    default:
        return {};
    }
}
