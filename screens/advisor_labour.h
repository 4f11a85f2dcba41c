// The labour advisor (advisor 1): the labour categories with their needs and workers, the wage level, and
// the priority dialog (screen 42) that gives a category its place in the hiring order.
#pragma once

#include <cstdint>

// Categories the page lists and the dialog orders (the tenth category is never shown).
constexpr int32_t LABOUR_SHOWN_CATEGORIES = 9;
constexpr int32_t LABOUR_PRIORITY_SCREEN = 42;
constexpr int32_t LABOUR_TEXT_GROUP = 50;
constexpr int32_t WAGE_LEVEL_MAX = 100;
// The mark before a prioritised category's number.
constexpr int32_t LABOUR_PRIORITY_ICON_GROUP = 363;

// The category whose priority dialog is open.
extern int32_t labour_priority_category;

// How many priority values the dialog offers for the category: the count of prioritised categories, one
// more when the category has none yet and a number is still free.
int32_t labour_priority_choice_count(const int32_t priorities[LABOUR_SHOWN_CATEGORIES], int32_t category);
// Gives the category the priority (0 none) and moves the others along so that the prioritised
// categories hold 1..m without gaps: the category lands in front of the one that held the number when it
// moves up or gains a priority, behind it when it moves down or loses its priority.
void labour_priorities_reorder(int32_t priorities[LABOUR_SHOWN_CATEGORIES], int32_t category,
                               int32_t priority);

// Callbacks: the category rows (parameter = category), the dialog's buttons (parameter = priority, 0 none)
// and the wage arrows (parameter 1 lowers, 0 raises).
void labour_priority_open();
void labour_priority_set();
void wage_change();
