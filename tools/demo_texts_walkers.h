// Demo wording of the walkers as the building information window shows them: the kind of every figure
// type, the walkers' names, what each kind says, and the words of the figure details (traders' goods,
// carriers' loads and routes).
#pragma once

#include <string>
#include <vector>

// The kind of walker of a figure type (0..101) as the window names it, "" outside the types.
const char *demo_figure_type_name(int type);

// Sets those texts in the groups (group index -> strings); texts another table already worded are kept.
void demo_texts_walkers(std::vector<std::vector<std::string>> &groups);
