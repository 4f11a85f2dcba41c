// The population advisor (advisor 7): three graphs (history, census by age, people by house level), one
// large and two small, and the lines on food, granaries, housing and migration.
#pragma once

#include "records/city_record.h"

#include <cstdint>

constexpr int32_t POPULATION_TEXT_GROUP = 55;
// The large graph's background picture is image 14 of group 21; the bars are images 0..3 of group 426
// (drawn every 20, 10, 4 and 2 pixels), at least 200 pixels high: the graph shows their top part.
constexpr int32_t POPULATION_GRAPH_BACKGROUND_GROUP = 21;
constexpr int32_t POPULATION_GRAPH_BACKGROUND_IMAGE = 14;
constexpr int32_t POPULATION_GRAPH_BAR_GROUP = 426;
// Rows from the panel's top: the large graph (its bars stand on row + 200 and its axis labels, dates, ages
// or house levels, are written at row + 210), the caption beneath those labels, and the inset of the lines.
constexpr int32_t POPULATION_LARGE_GRAPH_Y = 64;
constexpr int32_t POPULATION_LARGE_CAPTION_Y = 292;
constexpr int32_t POPULATION_LINES_INSET_Y = 305;

enum PopulationGraph : int32_t {
    GRAPH_HISTORY = 0,
    GRAPH_CENSUS = 1,
    GRAPH_HOUSING = 2,
};
constexpr int32_t POPULATION_GRAPH_MODES = 6;

// Which graph is large and which fill the top and bottom small slots in each mode.
struct PopulationGraphLayout {
    int32_t large;
    int32_t top;
    int32_t bottom;
};
PopulationGraphLayout population_graph_layout(int32_t mode);
// The mode after a click on the top (slot 0) or bottom (slot 1) small graph: it swaps with the large one.
int32_t population_graph_next_mode(int32_t mode, int32_t slot);

// The axis maximum and the shift of a graph whose largest value is max: a bar is 2 v pixels high at
// shift -1, else v shifted right by the shift, so the largest bar stays within 200 pixels.
struct GraphScale {
    int32_t axis_max;
    int32_t shift;
};
GraphScale graph_scale(int32_t max);
// The bar of a value at the shift, kept in 0..limit pixels.
int32_t graph_bar_height(int32_t value, int32_t shift, int32_t limit);
// Columns of the large history graph for the months recorded: 20, 40, 100, 200 or 400.
int32_t population_history_columns(int32_t months_recorded);
// Columns of the small history graph: 20 while the large one would show 40 or fewer, else 100.
int32_t population_history_small_columns(int32_t months_recorded);

// The month (0..11) and year written under the first and the last column of the history graph.
struct GraphDate {
    int32_t month;
    int32_t year;
};
void population_history_dates(int32_t columns, int32_t months_recorded, int32_t month, int32_t year,
                              int32_t start_year, GraphDate *first, GraphDate *last);

// The food supply's band 0..5 from the estimated monthly food production per person (5 best; 0 without
// people).
int32_t food_supply_band(int32_t estimate, int32_t population);
// Font group of a band: good news from band 2, a warning at band 1, bad news at 0.
int32_t food_supply_font(int32_t band);

// How migration stands while people arrive (migration state 0), in the order the rules are tried.
enum MigrationCase : int32_t {
    MIGRATION_ENEMIES = 0,          // more than 3 enemy soldiers in the city
    MIGRATION_MANY_TURNED_AWAY = 1, // more than 4 turned away this month
    MIGRATION_NO_ROOM = 2,          // some turned away in all, or no room in houses
    MIGRATION_STRONG = 3,           // a migration rate of 80 or more
    MIGRATION_BY_REASON = 4,        // the sentiment's reason decides
};
MigrationCase migration_case(const CityRecord &c);

// The texts of the food supply line (group 55) and its font group.
struct PopulationLine {
    int32_t text;
    int32_t font;
};
PopulationLine population_food_line(const CityRecord &c, int32_t estimate);
// The granary line's text after the granary count: 11 without granaries in a market-food mission (no
// count then), 12 with months of food, 13 with food above half a month's need, 14 with none, else 15.
int32_t population_granary_text(const CityRecord &c, bool market_food);

// The two migration lines (group 55 unless named): the first at y 378 (wrapped when there is no second);
// the second at y 396, a number first when has_number, indented past the first text when after_first.
struct PopulationMigrationLines {
    int32_t first;
    bool wrapped;
    int32_t second_group; // -1: no second line
    int32_t second_text;
    bool has_number;
    int32_t number;
    bool after_first;
};
PopulationMigrationLines population_migration_lines(const CityRecord &c);

// Callback of the two small graphs (parameter 0 top, 1 bottom).
void population_graph_swap();

extern int32_t population_graph_mode;
// The hover index the small-graph frames were last drawn for (-1 has them drawn again).
extern int32_t population_graph_hover;
// The page's title: it names the large graph.
int32_t population_page_title();
