// Demo wording of the map editor: its panel, scenario menu, settings dialogs and event panels.
#pragma once

#include <string>
#include <vector>

// Fills the editor's entries that no other demo text has named yet.
void demo_texts_editor(std::vector<std::vector<std::string>> &groups);
