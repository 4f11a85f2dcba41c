// On-screen warnings: the short numbered notices shown in captioned boxes near the top of the city view,
// and the tutorial hint strip drawn above them during the first campaign missions.
#pragma once

#include <cstdint>

constexpr int32_t CITY_WARNING_SLOT_COUNT = 5;
constexpr int32_t CITY_WARNING_TEXT_SIZE = 100; // bytes kept of a warning's text, NUL included
// Lifetimes in milliseconds of frame time: on the city screens, and on the two menu screens.
constexpr uint32_t CITY_WARNING_LIFETIME_MS = 15000;
constexpr uint32_t CITY_WARNING_MENU_LIFETIME_MS = 3000;
// A box shows its text once its opening step has passed this value (the step grows by 4 a frame).
constexpr int32_t CITY_WARNING_OPEN_TEXT_STEP = 40;
// Warning 1 names the view orientation: entry (orientation) of group 17; warning w > 1 is entry w - 2 of
// group 19.
constexpr int32_t CITY_WARNING_ORIENTATION_GROUP = 17;
constexpr int32_t CITY_WARNING_TEXT_GROUP = 19;
// Text group of the tutorial hints.
constexpr int32_t TUTORIAL_HINT_GROUP = 62;
// Sprite group whose first image is the ornament drawn at both ends of a warning line: one no other
// picture uses (group 285 holds the orders pages' button that lowers a limit).
constexpr int32_t CITY_WARNING_ORNAMENT_GROUP = 451;

// One warning row. In memory only; never saved.
struct CityWarningSlot {
    int16_t id;
    int16_t x; // centre of the box
    int16_t y; // top of the box
    int16_t in_use;
    int16_t text_length; // bytes of text
    int16_t box_width;   // 200, 300, 400 or 460 pixels
    uint32_t start_time; // frame time (ms) when shown
    char text[CITY_WARNING_TEXT_SIZE];
};

extern CityWarningSlot city_warning_slot[CITY_WARNING_SLOT_COUNT];
// Opening step of each slot's box: 0 when shown, +4 a frame drawn.
extern int32_t city_warning_open[CITY_WARNING_SLOT_COUNT];
// Set by every warning shown; the construction code clears it when a placement starts, so that advice
// checks can stay silent after an earlier warning of the same placement.
extern int32_t placement_warning_shown;
// Boxes drawn in the latest frame.
extern int32_t city_warnings_shown;

// Shows warning id in the first free slot; nothing while warnings are switched off in the settings, for id
// 2 in the editor, or when all five slots are taken (the warning is dropped). A warning whose text already
// stands in a slot restarts that slot's time instead.
void city_warning_show(int32_t id);
// Draws the hint strip and the warnings, and frees the expired ones; once per frame after the input pass.
// On any screen but 0, 1, 18 and 48 every warning is freed first.
void city_warnings_draw();
// Frees every warning slot and restores the rows: x = (screen width - 180) / 2, y = 30, 55, ... 130.
void city_warning_layout_reset();
// The box width for a text of the given pixel width: 200 up to 100, 300 up to 200, 400 up to 300, else 460.
int32_t city_warning_box_width(int32_t text_pixels);
// True when the current campaign mission (0, 1 or 2; never a custom map) has a tutorial hint now; the hint
// is then the text lookup's current text (text_current_pointer).
bool tutorial_hint_text();
