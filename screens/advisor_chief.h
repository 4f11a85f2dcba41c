// The chief advisor (advisor 13): twelve rows that sum up the city, each a label and a verdict chosen by
// thresholds and coloured by its font; a click opens the row's detail text (screen 79).
#pragma once

#include "records/city_record.h"

#include <cstdint>

constexpr int32_t CHIEF_TEXT_GROUP = 61;
constexpr int32_t CHIEF_ROWS = 12;
constexpr int32_t CHIEF_DETAIL_SCREEN = 79;

enum ChiefRow : int32_t {
    CHIEF_SENTIMENT = 0,
    CHIEF_MIGRATION = 1,
    CHIEF_WORK = 2,
    CHIEF_FOOD_STOCKS = 3,
    CHIEF_FOOD_SUPPLY = 4,
    CHIEF_HEALTH = 5,
    CHIEF_RELIGION = 6,
    CHIEF_FINANCE = 7,
    CHIEF_CRIME = 8,
    CHIEF_MILITARY = 9,
    CHIEF_REQUESTS = 10,
    CHIEF_FLOOD = 11,
};

// What the world outside the city record holds for the rows.
struct ChiefInputs {
    int32_t food_estimate;   // estimated monthly food production
    bool market_food;        // the mission feeds markets directly
    bool invasion_due;       // some invasion event is due
    bool troop_request_sent; // a troop request of kind 5, 6 or 7
    bool troop_request_open; // an open troop request
    int32_t open_requests;   // open requests with an item, counted up to 5
    int32_t flood_quality;   // this year's flood quality 0..100
    int32_t flood_forecast_start;
    int32_t flood_month; // the month of this year's flood
};
ChiefInputs chief_inputs_gather();

// One row's verdict: text (group 61) in its font group, then optionally a further text of group 61, a
// number with a suffix and a unit text; a second line under the flood row.
struct ChiefVerdict {
    int32_t text = -1;
    int32_t font = 0;
    int32_t follow = -1;
    bool has_number = false;
    int32_t number = 0;
    const char *suffix = "";
    int32_t unit_group = -1;
    int32_t unit_text = -1;
    int32_t second_line = -1;
};
ChiefVerdict chief_verdict(int32_t row, const CityRecord &c, const ChiefInputs &in);

// Callback of the rows (parameter = row).
void chief_row_open();
