// Health and disease: the city's monthly health, the houses' disease and malaria risks, outbreaks, malaria
// spreading to the houses around, and the plague with its walker.
#pragma once

#include <cstdint>

// A house risk that reaches this strikes the house.
constexpr int32_t HEALTH_RISK_MAX = 1000;
// Months a struck house keeps its disease mark.
constexpr int32_t DISEASE_MARK_MONTHS = 2;
// Ticks a plague walker roams before it vanishes.
constexpr int32_t PLAGUE_WALKER_TICKS = 500;
// Messages posted at the month end, in this order.
constexpr int32_t MESSAGE_PLAGUE = 327;
constexpr int32_t MESSAGE_DISEASE = 326;
constexpr int32_t MESSAGE_MALARIA = 328;

// The four values a house keeps in health_data.
enum HouseHealthData : int {
    HEALTH_MALARIA_COUNTDOWN = 0, // months until malaria from a neighbour strikes, 0 none
    HEALTH_MARK_MONTHS = 1,       // months the disease mark has left
    HEALTH_WATER_DISTANCE = 2,    // tiles to the nearest water, measured when asked
    HEALTH_MARSH_DISTANCE = 3,    // tiles to the nearest reeds, measured when asked
};

// Month end: house risks and outbreaks, the city's health target, the plague roll, health moving towards
// the target with its warnings, the disease marks, the malaria countdowns and the month's messages.
void health_update_month();
// The house's people die: they leave the city's population, the house keeps the disease mark for two
// months, and both its risks return to 0.
void house_disease_strike(int32_t house_id);
// The plague walker's step at (x, y): every occupied house without the disease mark in the 5 x 5 square
// about it is struck.
void disease_strike_houses_in_area(int32_t x, int32_t y);
// The plague strikes the occupied house with the highest disease risk; forced, and with no house at
// risk, one occupied house picked at random. The house's plague walker starts roaming.
void plague_strike(int32_t forced);
