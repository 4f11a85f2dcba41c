// The kingdom advisor (advisor 4): the kingdom's opinion of the city, its open requests answered with one
// click, the governor's savings, and the salary, donation and gift dialogs; and the small detail screens
// over the advisors (the chief advisor's row details, a god's details, the monument goods delivery).
#pragma once

#include "gfx/buttons.h"

#include <cstdint>

constexpr int32_t KINGDOM_TEXT_GROUP = 52;
constexpr int32_t KINGDOM_REQUEST_ROWS = 5;
constexpr int32_t SALARY_DIALOG_SCREEN = 44;
constexpr int32_t SALARY_DIALOG_BUILDING_SCREEN = 77;
constexpr int32_t DONATION_DIALOG_SCREEN = 45;
constexpr int32_t GIFT_DIALOG_SCREEN = 46;
// Confirmation popups of the request rows (text group 5: title, then text).
constexpr int32_t POPUP_SEND_GOODS = 6;
constexpr int32_t POPUP_NOT_ENOUGH = 8;
constexpr int32_t POPUP_NO_LEGION = 10;
constexpr int32_t POPUP_NO_MARKED_LEGION = 12;
constexpr int32_t POPUP_SEND_TROOPS = 14;
constexpr int32_t POPUP_NO_SHIPS = 98;
constexpr int32_t POPUP_NO_MARKED_SHIPS = 100;
// Donation presets in deben (the last gives everything there is).
constexpr int32_t DONATION_PRESETS[5] = {0, 500, 2000, 5000, 1000000};
constexpr int32_t DONATION_STEP = 10;

// The request awaiting the player's yes in the confirmation popup.
extern int32_t chosen_request;

// Page background (advisor 4) and its foreground.
void kingdom_advisor_draw();
void kingdom_advisor_draw_buttons();
// The kingdom page's title: its own text followed by the player's name.
void kingdom_advisor_title_draw(int32_t x, int32_t y);
// Request rows (button_param1 = row 0..4).
void request_answer();
// The confirmation popup's answer: a yes sends chosen_request.
void request_send_confirmed();

// A button frame at a panel position, lit while its hover index is the hovered one.
void kingdom_frame_draw(int32_t x, int32_t y, int32_t w, int32_t h, int32_t hover);
// Amounts as the rows show them: goods counted in units (weapons, blocks, chariots, money) as stored,
// other goods times 100; the stock of a counted good divided by 100.
int32_t kingdom_shown_amount(int32_t item, int32_t amount);
int32_t kingdom_shown_stock(int32_t item, int32_t stock);

// The dialogs: button_param1 is the salary dialog's origin (0 the advisor, 1 the governor's mansion), the
// rank, the preset, the arrow (1 down, 0 up) or the gift size (1..3).
void salary_dialog_open();
void salary_set();
void salary_dialog_close();
void donation_dialog_open();
void donation_preset();
void donation_step();
void donation_give();
void gift_dialog_open();
void gift_choose();
void gift_send();
void advisor_dialog_back();

// The chief advisor's detail text for a row: its text of group 61 (-1 none) and the advisor offered.
struct ChiefDetail {
    int32_t text;
    int32_t advisor;
};
struct CityRecord;
struct ChiefInputs;
ChiefDetail chief_detail(int32_t row, const CityRecord &c, const ChiefInputs &in);
