// Demo wording of the map editor: its panel, scenario menu, settings dialogs and event panels.
#include "tools/demo_texts_editor.h"

#include "tools/demo_text_files.h"

#include <string>

namespace
{

struct EditorText {
    int group;
    int n;
    const char *text;
};

// clang-format off
const EditorText editor_texts[] = {
    {18, 0, "No"}, {18, 1, "Yes"}, {18, 6, "n/a"},
    {44, 13, "The start year"},
    {44, 32, "Army from"},
    {44, 39, "Starting funds"},
    {44, 41, "Enemy"},
    {44, 43, "Markets fed from granaries"},
    {44, 44, "Allowed buildings"},
    {44, 45, "Goals"},
    {44, 47, "Buildings the player may raise"},
    {44, 48, "Goals of the mission"},
    {44, 50, "Culture rating"}, {44, 51, "Prosperity rating"}, {44, 52, "Monuments"},
    {44, 53, "Kingdom rating"}, {44, 54, "Time limit"}, {44, 55, "Survive until"}, {44, 56, "Population"},
    {44, 57, "No earthquake point"}, {44, 58, "Earthquake point set"},
    {44, 59, "No entry point"}, {44, 60, "Entry point set"},
    {44, 61, "No exit point"}, {44, 62, "Exit point set"},
    {44, 63, "No invasion points"}, {44, 64, "One invasion point"}, {44, 65, "invasion points"},
    {44, 66, "No river entry"}, {44, 67, "River entry set"},
    {44, 68, "Rescue funds"},
    {44, 76, "Climate"},
    {44, 80, "Flotsam on the river"},
    {44, 88, "Scenario settings"},
    {44, 89, "Start year"},
    {44, 91, "First milestone"}, {44, 92, "Second milestone"}, {44, 93, "Third milestone"},
    {44, 95, "Events"}, {44, 96, "Add an event"}, {44, 97, "Delete the event"},
    {44, 105, "none"},
    {44, 107, "Open play"},
    {44, 108, "Player's rank"},
    {44, 139, "Event"}, {44, 140, "month"}, {44, 141, "From"}, {44, 142, "To"},
    {44, 143, "Route"}, {44, 144, "Invasion point"}, {44, 145, "to"}, {44, 146, "Amount"},
    {44, 147, "Strength"}, {44, 150, "months"},
    {44, 151, "Then"}, {44, 152, "On refusal"}, {44, 153, "When late"}, {44, 154, "When thanked"},
    {44, 155, "On a lost battle"}, {44, 156, "Then"},
    {44, 157, "Once"}, {44, 158, "Recurring"}, {44, 159, "Linked only"}, {44, 160, "Low favour attack"},
    {44, 161, "From the ruler"}, {44, 162, "From a city"}, {44, 163, "Sea point"},
    {44, 164, "Gods"},
    {44, 174, "God"}, {44, 175, "Worship"}, {44, 176, "Temple complex"},
    {44, 177, "Debt interest"},
    {44, 178, "The flood"}, {44, 179, "Flood begins"},
    {44, 180, "Early in the year"}, {44, 181, "In the first month"}, {44, 182, "In the second month"},
    {44, 183, "In the third month"}, {44, 184, "In the fourth month"}, {44, 185, "In the fifth month"},
    {44, 186, "In the sixth month"}, {44, 187, "In the seventh month"},
    {44, 188, "Flood lasts"}, {44, 189, "Two months"}, {44, 190, "Three months"}, {44, 191, "Four months"},
    {44, 192, "Flood quality"},
    {44, 193, "None"}, {44, 194, "Poor"}, {44, 195, "Fair"}, {44, 196, "Good"}, {44, 197, "Rich"},
    {44, 198, "Perfect"},
    {44, 201, "Choose monuments"},
    {44, 202, "Ruler's name"}, {44, 203, "Player's title"},
    {44, 204, "Trade prices"}, {44, 205, "Buy"}, {44, 206, "Sell"}, {44, 211, "Default prices"},
    {44, 210, "Houses"}, {44, 212, "Festival god"}, {44, 213, "Goods asked for"},
    {187, 0, "Not worshipped"}, {187, 1, "Local god"}, {187, 2, "Patron god"},
    {198, 0, "No monument"},
    {199, 11, "Expected monument rating"},
};

// Allowed-building rows 1..44 of the editor.
const char *const building_rows[] = {
    "Houses", "Clear land", "Roads", "Walls", "Aqueducts", "Wells", "Barber", "Bathhouse", "Physician",
    "Dentist", "Mortuary", "Juggler", "Musician", "Dancer", "Senet house", "Zoo", "Pavilion", "Schools",
    "Libraries", "Temples", "Festival square", "Shrines", "Bazaars", "Granaries", "Storage yards",
    "Docks", "Fishing", "Farms", "Hunting", "Quarries", "Mines", "Workshops", "Courthouse", "Palace",
    "Mansion", "Military", "Fort", "Academy", "Recruiter", "Tower", "Weapons", "Chariots", "Ferries",
    "Bridges",
};
static_assert(sizeof building_rows / sizeof building_rows[0] == 44);

const char *const house_levels[] = {
    "crude hut", "sturdy hut", "meagre shanty", "common shanty", "rough cottage", "ordinary cottage",
    "modest homestead", "spacious homestead", "modest apartment", "spacious apartment", "common residence",
    "spacious residence", "elegant residence", "fancy residence", "common manor", "spacious manor",
    "elegant manor", "stately manor", "modest estate", "palatial estate",
};
// clang-format on

void fill(std::vector<std::vector<std::string>> &groups, int group, int n, const std::string &text)
{
    if (group < 0 || static_cast<size_t>(group) >= groups.size() || n < 0)
        return;
    const std::vector<std::string> &g = groups[static_cast<size_t>(group)];
    if (static_cast<size_t>(n) < g.size() && g[static_cast<size_t>(n)] != demo_text_placeholder(group, n))
        return;
    demo_text_set(groups, group, n, text.c_str());
}

} // namespace

void demo_texts_editor(std::vector<std::vector<std::string>> &groups)
{
    for (const EditorText &t : editor_texts)
        fill(groups, t.group, t.n, t.text);
    for (int k = 1; k <= 44; k++)
        fill(groups, 67, k, building_rows[k - 1]);
    for (int level = 0; level < 20; level++) {
        fill(groups, 29, level, house_levels[level]);
        fill(groups, 29, level + 20, std::string(house_levels[level]) + "s");
    }
    for (int m = 1; m < 28; m++)
        fill(groups, 198, m, "Monument " + std::to_string(m));
}
