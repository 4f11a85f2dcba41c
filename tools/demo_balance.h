// The project's own balance values for the demo model files, scaled by difficulty 0 (very easy) to 4
// (impossible). The tables are filled whole: rows a type does not use stay zero.
#pragma once

#include "sim/model_files.h"

#include <cstdint>

void demo_balance_buildings(int32_t difficulty, BuildingModel out[BUILDING_MODEL_ROWS]);
void demo_balance_houses(int32_t difficulty, HouseModel out[HOUSE_MODEL_ROWS]);
void demo_balance_figures(int32_t difficulty, FigureTypeProperties out[FIGURE_MODEL_ROWS]);
void demo_balance_enemies(int32_t difficulty, FigureTypeProperties out[ENEMY_MODEL_ROWS]);
void demo_balance_tax_sentiment(int32_t difficulty, int32_t out[TAX_SENTIMENT_ROWS][TAX_SENTIMENT_COLUMNS]);
void demo_balance_trade_recommends(int32_t out[TRADE_RECOMMEND_ROWS][TRADE_RECOMMEND_COLUMNS]);
