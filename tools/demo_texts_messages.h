// Demo wording of the message file: the help pages (the help index, the advisors', the top bar's and
// every building's), the city's news (milestones, fire and collapse, disease, the gods, the flood, the
// armies, trade and debt), the tutorial's lessons and the introductions of the campaign's missions.
#pragma once

#include "tools/demo_text_files.h"

#include <cstdint>
#include <vector>

// The messages' place and width from the dialog origin, and the city news' (the events' messages share
// them): over the city view beside the side panel at every screen size.
constexpr int16_t DEMO_MESSAGE_X = 16;
constexpr int16_t DEMO_MESSAGE_WIDTH_BLOCKS = 28;
constexpr int16_t DEMO_NEWS_Y = 40;
constexpr int16_t DEMO_NEWS_HEIGHT_BLOCKS = 24;

// Gives those templates their layout and words.
void demo_messages_words(std::vector<DemoMessage> &messages);
