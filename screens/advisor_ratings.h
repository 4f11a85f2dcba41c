// The ratings advisor (advisor 5): the four ratings as pillars with their goals, and the advice on the
// rating whose column was clicked.
#pragma once

#include <cstdint>

constexpr int32_t RATINGS_TEXT_GROUP = 53;
constexpr int32_t RATINGS_PICTURE_GROUP = 2;
constexpr int32_t RATING_PILLAR_GROUP = 458; // base, slice, cap

enum RatingColumn : int32_t {
    RATING_CULTURE = 1,
    RATING_PROSPERITY = 2,
    RATING_MONUMENT = 3,
    RATING_KINGDOM = 4,
};

// The left edge of column k (1..4) relative to the panel.
constexpr int32_t rating_column_x(int32_t k)
{
    return 120 * k - 40;
}

// The slices of a pillar, one pixel each: 1.5 per rating point of the value kept in 0..100.
int32_t rating_pillar_slices(int32_t value);
// Whether column k's pillar carries its cap: always when its goal is off, else once the value reaches the
// goal (and, for the monument, every stock goal of the mission is met).
bool rating_column_capped(int32_t k, int32_t value);
// The goal shown under column k: the mission's goal when it is on, else 0.
int32_t rating_column_goal(int32_t k);

// The texts of group 53 the advice box shows for the selected column; -1 where nothing is drawn.
struct RatingAdvice {
    int32_t header;  // at the top of the box
    int32_t trend;   // on the header's line, after it
    int32_t advice;  // wrapped below the header
    int32_t centred; // the box's text when no column is selected
};
RatingAdvice rating_advice(int32_t selected);

// Callback of the column buttons (parameter = column 1..4).
void ratings_select();
