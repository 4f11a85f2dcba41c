// On-screen warnings: five captioned boxes under the top of the city view and the tutorial hint strip.

#include "sim/city_warning.h"

#include "cityview/city_view.h"
#include "gfx/font.h"
#include "gfx/image_draw.h"
#include "gfx/panels.h"
#include "gfx/sprite_archive.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/building_types.h"
#include "records/settings_record.h"
#include "scenario/tutorial.h"
#include "shell/display.h"
#include "shell/display_state.h"
#include "shell/frame.h"
#include "shell/screen_dispatch.h"
#include "sim/city_coverage.h"

#include <algorithm>
#include <cstring>

CityWarningSlot city_warning_slot[CITY_WARNING_SLOT_COUNT];
int32_t city_warning_open[CITY_WARNING_SLOT_COUNT];
int32_t placement_warning_shown;
int32_t city_warnings_shown;

namespace
{

constexpr int16_t slot_rows[CITY_WARNING_SLOT_COUNT] = {30, 55, 80, 105, 130};
constexpr int32_t HINT_STRIP_PIECES = 29;
constexpr int32_t HINT_WIDTH = 460;
constexpr int32_t PAUSED_DROP = 70; // pixels the boxes move down while the game is paused
constexpr int32_t HINT_DROP = 25;   // and below a tutorial hint
constexpr int32_t RIBBON_STYLE = 0;

int32_t warning_font()
{
    return font_id(FONT_GROUP_NEUTRAL);
}

bool is_menu_screen(int32_t screen)
{
    return screen == 0 || screen == 48;
}

bool keeps_warnings(int32_t screen)
{
    return screen == 0 || screen == 1 || screen == 18 || screen == 48;
}

bool working(int32_t type)
{
    return building_working_by_type[type] > 0;
}

void ornament_draw(int32_t x, int32_t y)
{
    const int32_t id = sprite_group_first_image(CITY_WARNING_ORNAMENT_GROUP);
    if (id > 0)
        image_draw(id, x, y);
}

} // namespace

int32_t city_warning_box_width(int32_t text_pixels)
{
    if (text_pixels <= 100)
        return 200;
    if (text_pixels <= 200)
        return 300;
    if (text_pixels <= 300)
        return 400;
    return 460;
}

void city_warning_show(int32_t id)
{
    if (settings_record.warnings_enabled == 0)
        return;
    if (editor_mode && id == 2)
        return;
    const char *text = id == 1 ? text_get(CITY_WARNING_ORIENTATION_GROUP, view_orientation)
                               : text_get(CITY_WARNING_TEXT_GROUP, id - 2);
    // A text longer than the field is cut so that it always ends in a NUL inside the field.
    size_t length = std::strlen(text);
    if (length > CITY_WARNING_TEXT_SIZE - 1)
        length = CITY_WARNING_TEXT_SIZE - 1;
    // Words already standing in a box are not shown twice: that box starts its time again (a refusal
    // repeated by the player once stacked the same banner down the map). A warning without words (no
    // text file) is told apart by nothing, and takes its own box. The view's warning takes the box of the
    // one standing, with the new direction's words (three quarter turns stacked three view banners).
    for (CityWarningSlot &shown : city_warning_slot) {
        if (!shown.in_use)
            continue;
        const bool same_words = length > 0 && shown.text_length == static_cast<int16_t>(length) &&
                                std::memcmp(shown.text, text, length) == 0;
        if (same_words || (id == 1 && shown.id == 1)) {
            shown.box_width = static_cast<int16_t>(city_warning_box_width(text_width(text, warning_font())));
            shown.text_length = static_cast<int16_t>(length);
            std::memset(shown.text, 0, sizeof(shown.text));
            std::memcpy(shown.text, text, length);
            shown.start_time = static_cast<uint32_t>(frame_time_ms);
            placement_warning_shown = 1;
            return;
        }
    }
    int32_t i = 0;
    while (i < CITY_WARNING_SLOT_COUNT && city_warning_slot[i].in_use)
        i++;
    if (i == CITY_WARNING_SLOT_COUNT)
        return;
    CityWarningSlot &slot = city_warning_slot[i];
    city_warning_open[i] = 0;
    slot.in_use = 1;
    placement_warning_shown = 1;
    slot.id = static_cast<int16_t>(id);
    slot.box_width = static_cast<int16_t>(city_warning_box_width(text_width(text, warning_font())));
    slot.text_length = static_cast<int16_t>(length);
    slot.start_time = static_cast<uint32_t>(frame_time_ms);
    std::memset(slot.text, 0, sizeof(slot.text));
    std::memcpy(slot.text, text, length);
}

void city_warning_layout_reset()
{
    for (int32_t i = 0; i < CITY_WARNING_SLOT_COUNT; i++) {
        city_warning_open[i] = 0;
        city_warning_slot[i].x = static_cast<int16_t>((display_state.width - 180) / 2);
        city_warning_slot[i].y = slot_rows[i];
        city_warning_slot[i].in_use = 0;
    }
}

bool tutorial_hint_text()
{
    if (settings_record.custom_map_flag)
        return false;
    int32_t n;
    switch (settings_record.campaign_mission) {
    case 0:
        if (tutorial_flags[4] && !working(BUILD_FIREHOUSE))
            n = 17;
        else if (tutorial_flags[7] && !working(BUILD_ENG_POST))
            n = 18;
        else if (tutorial_flags[6])
            n = 20;
        else if (tutorial_flags[5])
            n = 19;
        else
            n = 21;
        break;
    case 1:
        n = tutorial_flags[9] ? 22 : tutorial_flags[8] ? 23 : 24;
        break;
    case 2:
        if (tutorial_flags[10] && !working(BUILD_PHYSICIAN) && !working(BUILD_APOTHECARY))
            n = 25;
        else if (tutorial_flags[13])
            n = 26;
        else if (tutorial_flags[11])
            n = 27;
        else
            n = 28;
        break;
    default:
        return false;
    }
    text_get(TUTORIAL_HINT_GROUP, n);
    return true;
}

void city_warnings_draw()
{
    const int32_t screen = current_screen_id;
    const bool menu = is_menu_screen(screen);
    if (!keeps_warnings(screen))
        city_warning_layout_reset();
    int32_t b = settings_record.paused ? PAUSED_DROP : 0;
    const int32_t font = warning_font();

    if ((screen == 1 || screen == 6 || screen == 18) && tutorial_hint_text()) {
        const char *hint = text_current_pointer;
        const int32_t x = city_warning_slot[0].x;
        const int32_t y = city_warning_slot[0].y + b;
        ribbon_strip_draw(0, x - 229, y, HINT_STRIP_PIECES, 1, RIBBON_STYLE);
        ornament_draw(x - 228, y + 2);
        ornament_draw(x + 200, y + 2);
        text_draw_centered(hint, x - 229, y + 4, HINT_WIDTH, font, 0);
        b += HINT_DROP;
    }

    city_warnings_shown = 0;
    const int32_t last = menu ? 1 : CITY_WARNING_SLOT_COUNT;
    for (int32_t i = 0; i < last; i++) {
        CityWarningSlot &slot = city_warning_slot[i];
        if (!slot.in_use)
            continue;
        int32_t x = slot.x;
        int32_t y = slot.y + b;
        if (menu) {
            // On the menu's 640 x 480 picture, wherever a larger screen centres it: at the screen's top
            // the box stood in the black margin above the picture.
            y += display_dialog_y() - 10;
            x += 90;
        }
        const int32_t width = slot.box_width;
        const int32_t pieces = width / 16 + 1;
        ribbon_strip_draw_step(city_warning_open[i], x - width / 2 + 1, y, pieces, 0, RIBBON_STYLE);
        city_warnings_shown++;
        if (city_warning_open[i] > CITY_WARNING_OPEN_TEXT_STEP) {
            if (width < 460) {
                ornament_draw(x - width / 2 + 2, y + 2);
                ornament_draw(x + width / 2 - 30, y + 2);
            }
            text_draw_centered(slot.text, x - width / 2 + 1, y + 4, width, font, 0);
        }
        city_warning_open[i] += 4;
        display_state.present_now_request = 1;

        // Unsigned difference: the millisecond clock may wrap between showing and now.
        const uint32_t age = static_cast<uint32_t>(frame_time_ms) - slot.start_time;
        if (menu) {
            if (age > CITY_WARNING_MENU_LIFETIME_MS) {
                slot.in_use = 0;
                display_present(1);
                screen_redraw_request = 1;
                display_state.present_now_request = 1;
            }
        } else if (age > CITY_WARNING_LIFETIME_MS) {
            slot.in_use = 0;
        }
        if (!slot.in_use)
            continue;
        // The ribbon opens by frames, its text shown past a step; then nothing changes until it ends.
        const int32_t open_step = std::max(CITY_WARNING_OPEN_TEXT_STEP, ribbon_strip_open_step(pieces));
        const uint32_t lifetime = menu ? CITY_WARNING_MENU_LIFETIME_MS : CITY_WARNING_LIFETIME_MS;
        frame_wake_after(city_warning_open[i] <= open_step ? FRAME_PACE_MS
                                                           : static_cast<int64_t>(lifetime) - age + 1);
    }
}
