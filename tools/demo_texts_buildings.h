// Demo wording of the buildings' names: the build menu's rows (its groups of items included), the names
// of the building types wherever a screen or a message names a building, and the temple complex's
// add-ons.
#pragma once

#include <string>
#include <vector>

// Sets those texts in the groups (group index -> strings), growing a group with "g.n" placeholders
// where it is too short.
void demo_texts_buildings(std::vector<std::vector<std::string>> &groups);
// The demo name of a building type ("" for a number that names no building).
const char *demo_building_name(int type);
