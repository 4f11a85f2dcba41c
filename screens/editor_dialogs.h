// The scenario editor's settings dialogs: their button tables, click rules and the new-map entries.
#pragma once

#include <cstdint>

// Trade list order: resources 0..26, 28, 29, 30 (27 is never traded).
constexpr int32_t EDITOR_TRADE_LIST_SIZE = 30;
extern const int32_t editor_trade_list[EDITOR_TRADE_LIST_SIZE];

// The editor's default buy and sell prices for every resource of the trade list; others stay as they are.
void trade_prices_reset_defaults();

// Flood forecast cycles: the next value a click stores.
int32_t flood_start_next(int32_t start);
int32_t flood_duration_next(int32_t duration);
int32_t flood_quality_next(int32_t quality);

// Range-checked pad targets: the pad types into a scratch value and the store callback refuses (keeps
// the old value of) anything outside the field's range.
enum EditorPadField : int32_t {
    PAD_INITIAL_FUNDS,
    PAD_RESCUE_FUNDS,
    PAD_MILESTONE_0,
    PAD_MILESTONE_1,
    PAD_MILESTONE_2,
    PAD_DEBT_INTEREST,
    PAD_START_YEAR,
    PAD_OPEN_PLAY_NUMBER,
    PAD_HOUSES_COUNT,
    PAD_RATING_GOAL_0,
    PAD_RATING_GOAL_1,
    PAD_RATING_GOAL_2,
    PAD_RATING_GOAL_3,
    PAD_TIME_LIMIT_YEARS,
    PAD_SURVIVAL_YEARS,
    PAD_POPULATION_GOAL,
    PAD_GOODS_GOAL,
    PAD_TRADE_BUY,
    PAD_TRADE_SELL,
    PAD_FIELD_COUNT
};
// True when the value was in range and stored; `index` picks the resource for goods goals and prices.
bool editor_pad_store(int32_t field, int32_t index, int32_t value);
// Opens the pad at (x, y) for a field; OK runs editor_pad_store with the typed value.
void editor_pad_open(int32_t x, int32_t y, int32_t field, int32_t index);

// Allowed buildings: the popup a refused row answers with (0: allowed), on a click or on re-validation.
int32_t allowed_building_refusal(int32_t row, bool on_click);
void allowed_building_toggle();
// Clears the first set row whose condition fails and opens its popup; returns that row, or 0.
int32_t allowed_buildings_revalidate();

// Goals dialog toggles: time limit and survival exclude each other.
void time_limit_toggle();
void survival_toggle();

// Gods dialog; a god index outside 0..4 is ignored.
void god_presence_cycle();
void god_complex_toggle();

// Monuments: the models offered for slot p (entry 0 is none); returns the count written.
int32_t monument_slot_offer(int32_t slot, int32_t *out, int32_t capacity);
int32_t monument_goal_count(int32_t except);
int32_t monument_goal_resource(int32_t n);
// Popup answering a click on a goods row (28 not obtainable, 26 a sixth goal), 0 when the pad may open.
int32_t monument_goal_refusal(int32_t resource);
// Empties slots whose materials are no longer obtainable and sorts them, largest model first.
void monument_slots_validate();

// Scenario menu: picture arrows and the climate.
void scenario_picture_step();
