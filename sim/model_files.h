// The balance tables read at start-up from the model text files of the difficulty in the settings: the
// building and house models, the figure and enemy properties, the tax sentiment table and the trade
// recommendations. They are never saved; a loaded game uses the tables of the current setting.
#pragma once

#include "sim/building_model.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int32_t DIFFICULTY_COUNT = 5;
constexpr int32_t BUILDING_MODEL_COLUMNS = 10;

// One row per house level 0..19 (building types 10..29). Columns 11..14 are the amounts of a house of
// more than one tile.
constexpr int32_t HOUSE_MODEL_ROWS = 20;
constexpr int32_t HOUSE_MODEL_COLUMNS = 22;
struct HouseModel {
    int32_t devolve_desirability; // devolves at or below this desirability
    int32_t evolve_desirability;  // needed to evolve
    int32_t entertainment;
    int32_t water; // 0 none, 1 a well or better, 2 piped water
    int32_t religion;
    int32_t education;
    int32_t unused_6; // read, never used
    int32_t dentist;
    int32_t magistrate;
    int32_t health;
    int32_t food_types;
    int32_t pottery;
    int32_t linen;
    int32_t luxury_goods;
    int32_t beer;
    int32_t crime_increment; // added at every sentiment update once the city has 300 people
    int32_t crime_floor;     // a new house's crime; police never lower it below this
    int32_t prosperity;
    int32_t max_people; // four times as many in a merged house
    int32_t tax_multiplier;
    int32_t health_base;
    int32_t disease_risk;
};
static_assert(sizeof(HouseModel) == HOUSE_MODEL_COLUMNS * 4, "one int32 per column of the model file");
static_assert(offsetof(HouseModel, crime_floor) == 16 * 4 && offsetof(HouseModel, disease_risk) == 21 * 4);
static_assert(std::is_trivially_copyable_v<HouseModel>);
static_assert(sizeof(BuildingModel) == BUILDING_MODEL_COLUMNS * 4);

// One row per figure type 0..101, and 40 enemy rows (nation n, kind k at row n * 5 + k).
constexpr int32_t FIGURE_MODEL_ROWS = 102;
constexpr int32_t ENEMY_MODEL_ROWS = 40;
constexpr int32_t FIGURE_MODEL_COLUMNS = 14;
struct FigureTypeProperties {
    int32_t combat_category;
    int32_t max_damage;
    int32_t attack;
    int32_t defence;
    int32_t missile_defence;
    int32_t missile_attack;
    int32_t missile_range; // tiles, the larger of the x and y distances
    int32_t reload_ticks;
    int32_t speed_class; // 0..17
    int32_t army_share;  // percent of an invading army
    int32_t straight_run_tiles;
    int32_t rowing_endurance; // ticks
    int32_t warship_value_a;  // copied into a new warship
    int32_t warship_value_b;
};
static_assert(sizeof(FigureTypeProperties) == FIGURE_MODEL_COLUMNS * 4,
              "one int32 per column of the model file");
static_assert(offsetof(FigureTypeProperties, speed_class) == 8 * 4);
static_assert(std::is_trivially_copyable_v<FigureTypeProperties>);

// [tax rate 0..25][column 0..10]: column 0 for nobody taxed, else (percent taxed + 10) / 10, at most 10.
constexpr int32_t TAX_SENTIMENT_ROWS = 26;
constexpr int32_t TAX_SENTIMENT_COLUMNS = 11;
// [population band 0..3][goods class]: food, pottery, beer, linen, papyrus, luxury goods.
constexpr int32_t TRADE_RECOMMEND_ROWS = 4;
constexpr int32_t TRADE_RECOMMEND_COLUMNS = 6;

extern HouseModel g_house_models[HOUSE_MODEL_ROWS];
extern FigureTypeProperties g_figure_type_properties[FIGURE_MODEL_ROWS];
extern FigureTypeProperties g_enemy_type_properties[ENEMY_MODEL_ROWS];
extern int32_t g_tax_sentiment_table[TAX_SENTIMENT_ROWS][TAX_SENTIMENT_COLUMNS];
extern int32_t trade_recommendations[TRADE_RECOMMEND_ROWS][TRADE_RECOMMEND_COLUMNS];

// Rows by index; a number out of range gets row 0 (the value may come from a saved record).
const HouseModel &house_model_get(int32_t level);
const FigureTypeProperties &figure_type_properties_get(int32_t type);
const FigureTypeProperties &enemy_type_properties_get(int32_t row);
// Entry of the tax table, with the rate clamped to 0..25 and the column to 0..10.
int32_t tax_sentiment_get(int32_t tax_rate, int32_t column);

// File names by difficulty 0..4; a difficulty out of range (a damaged settings file) takes 2.
const char *building_model_file_name(int32_t difficulty);
const char *figure_model_file_name(int32_t difficulty);
const char *tax_sentiment_model_file_name(int32_t difficulty);
constexpr const char *TRADE_RECOMMENDS_FILE_NAME = "trade_recommends.txt";

// The loaders of start-up: 1 loaded, 0 failed (logged; start-up ends). They read the file of the
// difficulty in settings_record through the scratch buffer. A row count that does not match asks the
// player whether to go on; rows the file lacks keep their previous values.
int building_model_load();
int figure_model_load();
int tax_sentiment_model_load();
int trade_recommendations_load();

// ---- the lenient parser, over text of `length` bytes (no terminator needed) -----------------------

// Number of '{' from the first occurrence of keyword (the text start when keyword is null or absent),
// counting at most 299.
int32_t model_text_count_rows(const char *text, int32_t length, const char *keyword);
// Fills rows x columns int32 at dest from the section at keyword (the text start when keyword is null or
// absent): each row starts after the next '{', each value is the next run of digits with an optional
// leading '-', and a comma follows each value. Values the text runs out of keep their previous contents.
// Returns the number of rows started.
int32_t model_text_parse(const char *text, int32_t length, const char *keyword, int32_t *dest, int32_t rows,
                         int32_t columns);
