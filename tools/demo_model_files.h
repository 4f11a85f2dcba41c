// The demo writer of the model text files: the building, figure and tax sentiment models of each
// difficulty and the trade recommendations.
#pragma once

#include <cstdint>
#include <string>

// The text of one file as it is written.
std::string demo_building_model_text(int32_t difficulty);
std::string demo_figure_model_text(int32_t difficulty);
std::string demo_tax_sentiment_text(int32_t difficulty);
std::string demo_trade_recommends_text();

// Writes all sixteen files under root; 0 or 1 when a file could not be written.
int demo_write_model_files(const std::string &root);
