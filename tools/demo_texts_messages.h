// Demo wording of the message file: the help pages (the help index, the advisors', the top bar's and
// every building's), the city's news (milestones, fire and collapse, disease, the gods, the flood, the
// armies, trade and debt), the tutorial's lessons and the introductions of the campaign's missions.
#pragma once

#include "tools/demo_text_files.h"

#include <vector>

// Gives those templates their layout and words.
void demo_messages_words(std::vector<DemoMessage> &messages);
