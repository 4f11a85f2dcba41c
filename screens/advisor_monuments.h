// The monuments advisor (advisor 14): the goods the mission wants delivered to its monuments, the state of
// its three monument slots, and the goods delivery dialog (screen 76) a goods row opens.
#pragma once

#include <cstdint>

constexpr int32_t MONUMENT_ADVISOR_GROUP = 199;
constexpr int32_t MONUMENT_GOODS_ROWS = 5;
constexpr int32_t MONUMENT_DELIVERY_SCREEN = 76;
// Confirm popups of a goods row: nothing left to deliver, nothing of the good in store.
constexpr int32_t MONUMENT_POPUP_GOAL_MET = 32;
constexpr int32_t MONUMENT_POPUP_NO_STOCK = 30;

// Goals and deliveries of these resources count as stored; one goal unit of any other resource stands
// for a load of 100 stored units.
constexpr bool monument_resource_counted(int32_t r)
{
    return r == 10 || r == 24 || r == 25 || r == 26 || r == 28 || r == 30 || r == 31;
}

// The goals are counted and found with monument_goal_count and monument_goal_resource (editor_dialogs.h).
// Goal units still to deliver of resource r (may be 0 or below).
int32_t monument_goal_remaining(int32_t r);
// Goal units of r the city can deliver now: the remaining goal, at most the loads in store; never below 0.
int32_t monument_delivery_limit(int32_t r);

// What a goods row shows: the amount still wanted (in stored units, or counted) with the text of group 23
// after it, and the stock with the text of group 199 after it; remaining_text >= 0 replaces the amount.
struct MonumentGoodsRow {
    int32_t resource;
    int32_t remaining;
    int32_t remaining_text; // 199/n shown instead of the amount, -1 none
    int32_t name_text;      // 23/n
    int32_t stock;
    int32_t stock_text; // 199/n
};
MonumentGoodsRow monument_goods_row(int32_t r);

// What a monument slot's row shows: text (199, text) with the percentage (when below 100) and the goods
// needed (when above 0), then (199, text_2) with the goods delivered (when goods are needed).
struct MonumentSlotRow {
    bool shown; // the slot names a monument
    int32_t text;
    int32_t text_2;
    int32_t percent; // 100 when not shown
    int32_t needed;  // goods units, 0 when not shown
    int32_t delivered;
    bool red_on_hover; // unfinished: its frame turns red under the mouse, a click goes to it
};
MonumentSlotRow monument_slot_row(int32_t slot);

// Callbacks of advisor 14's rows (button_param1: goods row 0..4, monument slot 0..2).
void monument_goods_row_open();
void monument_row_go_to();
// Callbacks of the delivery dialog.
void delivery_confirm();
void delivery_cancel();
void delivery_all();
void delivery_more();
void delivery_less();
