// Demo wording of the main menu, the campaign screens, the file dialogs, the continue menu and the
// scores, and the demo campaign's briefings in the message file.
#pragma once

#include "tools/demo_text_files.h"

#include <string>
#include <vector>

void demo_texts_flow(std::vector<std::vector<std::string>> &groups);
void demo_messages_flow(std::vector<DemoMessage> &messages);
