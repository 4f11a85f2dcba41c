// The entertainment (advisor 10) and religion (advisor 11) advisors, and the festival dialog they open
// (screen 43, and screen 82 over the building information window, which shares its callbacks).
#pragma once

#include "gfx/buttons.h"
#include "records/city_record.h"

#include <cstdint>

constexpr int32_t ENTERTAINMENT_TEXT_GROUP = 58;
constexpr int32_t RELIGION_TEXT_GROUP = 59;
constexpr int32_t FESTIVAL_SCREEN = 43;
constexpr int32_t FESTIVAL_WINDOW_SCREEN = 82;
constexpr int32_t BUILDING_INFO_SCREEN = 9;
constexpr int32_t GOD_DETAILS_SCREEN = 80;
// The pictures of the religion page and the festival dialog: images of one group, the festival status
// picture and the five gods, plain and lit.
constexpr int32_t FESTIVAL_PICTURE_GROUP = 21;
constexpr int32_t FESTIVAL_STATUS_IMAGE = 15;
constexpr int32_t FESTIVAL_GOD_IMAGE = 16;
constexpr int32_t FESTIVAL_GOD_LIT_IMAGE = 21;
// One picture per 10 points of a god's curse points, and of its blessing points.
constexpr int32_t GOD_ANGER_PICTURE_GROUP = 380;
constexpr int32_t GOD_BLESSING_PICTURE_GROUP = 278;
constexpr int32_t FESTIVAL_HELP_MESSAGE = 28;
// The OK and cancel buttons of the festival dialog.
constexpr int16_t FESTIVAL_OK_GROUP = 365;
// Confirm popups: no festival square; the treasury is too low.
constexpr int32_t FESTIVAL_POPUP_NO_SQUARE = 88;
constexpr int32_t FESTIVAL_POPUP_NO_MONEY = 96;

// The advice under the entertainment page (group 58).
int32_t entertainment_advice_text(const CityRecord &c);
// The verdict of a venue row (group 58) by its coverage.
int32_t entertainment_verdict_text(int32_t coverage);
// The advice under the religion page (group 59); warned is the angriest god + 1 (0 none).
int32_t religion_advice_text(const CityRecord &c, int32_t warned);
// Text (59, n) of a god's mood 0..100 (out-of-range moods are held inside), one per ten points.
int32_t god_mood_text(int32_t mood);
// The festival status line: the text of group 58 and the advice of group 295.
struct FestivalStatus {
    int32_t text;   // 53 (in more months than the size's delay), 34, 52 (both timers running) or 16
    int32_t advice; // index in group 295
};
FestivalStatus festival_status(const CityRecord &c);
// A chosen god the mission does not worship moves on to the next worshipped one, wrapping to god 0; with
// no god worshipped it is left within 0..4.
void festival_chosen_god_settle();

// Callbacks shared by screens 43 and 82: button_param1 is the god, the size or the dialog (0 advisor,
// 1 the festival square's page); button_param2 is 1 on screen 82.
void festival_dialog_open();
void festival_god_choose();
void festival_size_choose();
void festival_hold();
void festival_dialog_close();
void festival_help_open();
void god_details_open();
// The festival size rows of the dialog (s = 1..3): their frame, name, price and for the grand festival the
// beer; greyed when the treasury or the grand lock forbid them. x0, y0: where row 1's frame stands
// minus (0, 0) of the layout; origin: the layout overrides' origin.
void festival_sizes_draw(int32_t x0, int32_t y0, int32_t hovered, int32_t font_group, bool grey_by_cost,
                         int32_t origin_x, int32_t origin_y);
// The five god pictures from (x0, y0), 100 pixels apart, of the sprite group: the chosen god's lit in a
// lit frame, a god the mission does not worship greyed.
void festival_god_pictures_draw(int32_t x0, int32_t y0, int32_t group, int32_t origin_x, int32_t origin_y);
// Controls shared by the festival dialog (param2 0) and the festival window (param2 1): sprite buttons 0..3
// (help, close, OK, cancel) and generic buttons 0..4 (the gods) and 5..7 (the sizes).
SpriteButton festival_sprite_button(int32_t k, int32_t param2);
GenericButton festival_generic_button(int32_t k, int32_t param2);
