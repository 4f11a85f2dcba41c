// The model text files of the chosen difficulty, read at start-up.
#pragma once

// Each 1 when its file was read, 0 otherwise.
int building_model_load();
int figure_model_load();
int tax_sentiment_model_load();
int trade_recommendations_load();
