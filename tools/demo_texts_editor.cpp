// Demo wording of the map editor: its panel, scenario menu, settings dialogs and event panels.
#include "tools/demo_texts_editor.h"

#include "tools/demo_text_files.h"

#include <cctype>
#include <string>

namespace
{

// Fills gaps in the text groups with the map editor's wording, without replacing words that are
// already there. The fixed texts lie in a table of group, entry and words; runs of entries that
// follow a pattern, such as the building rows, house names, city names and monuments, come from
// arrays and loops. Both kinds pass through fill, which writes an entry only while it is absent or
// still holds its placeholder. For that reason demo_texts_editor belongs after the functions whose
// wording should win.
struct EditorText {
    // Index into the outer vector of groups. A row whose group lies past the end of that vector is
    // dropped by fill, as groups are not added here.
    int group;
    // Index of the string within its group. It may lie past the group's present end, since fill
    // passes such an entry on to be set.
    int n;
    // Points to a string literal, which lives as long as the program, so the table owns nothing
    // and frees nothing.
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
    // The empire editor's fields and dialogs.
    {44, 4, "Picture"}, {44, 5, "City"}, {44, 6, "Text label"}, {44, 8, "Scenario empire"}, {44, 9, "Level"},
    {44, 169, "Route cost"}, {44, 170, "Trade levels"}, {44, 171, "Sells"}, {44, 172, "Buys"},
    {44, 173, "Edit empire"}, {44, 199, "By sea"}, {44, 200, "By land"}, {44, 214, "Step"},
    {39, 0, "Our city"}, {39, 1, "Chief trading city"}, {39, 2, "Chief city, no trade"},
    {39, 3, "Trading city"}, {39, 4, "City, no trade"}, {39, 5, "Trading city, own picture"},
    {39, 6, "City with picture, no trade"},
    {86, 0, "Name on the left"}, {86, 1, "Name above"}, {86, 2, "Name on the right"}, {86, 3, "Name below"},
    {19, 69, "The empire already offers four foods; this food cannot be had elsewhere"},
    {19, 70, "Meat needs straw, and no city offers straw"},
    {19, 71, "Our city cannot offer meat without straw"},
    {19, 87, "A monument's materials cannot be had in this empire"},
    {19, 178, "No linen can be had: its users are no longer allowed"},
    {19, 179, "No beer can be had: its users are no longer allowed"},
    {19, 180, "No papyrus can be had: its users are no longer allowed"},
    {19, 181, "No papyrus can be had: its users are no longer allowed"},
    {19, 182, "No copper can be had: its workshop is no longer allowed"},
    {19, 183, "No timber can be had: its workshop is no longer allowed"},
    {19, 184, "This military building needs the recruiter"}, {19, 185, "This military building needs the recruiter"},
    {19, 186, "This military building needs the recruiter"}, {19, 187, "This military building needs the recruiter"},
    {19, 188, "No weapons can be had: the soldiers' building is no longer allowed"},
    {19, 189, "No chariots can be had: the charioteers' building is no longer allowed"},
    // The event panels: type names, army kinds, attack targets, city status kinds and reason modes (the
    // list's wording, then the button's).
    {156, 0, "No event"}, {156, 1, "Request"}, {156, 2, "Invasion"}, {156, 3, "Earthquake"},
    {156, 4, "Unused"}, {156, 5, "Unused"}, {156, 6, "Stormy seas"}, {156, 7, "Sandstorm"},
    {156, 8, "Wages rise"}, {156, 9, "Wages fall"}, {156, 10, "Bad water"}, {156, 11, "Mine collapse"},
    {156, 12, "Clay pit floods"}, {156, 13, "Demand rises"}, {156, 14, "Demand falls"},
    {156, 15, "Prices rise"}, {156, 16, "Prices fall"}, {156, 17, "King's favour rises"},
    {156, 18, "King's favour falls"}, {156, 19, "City changes"}, {156, 20, "News"},
    {156, 21, "Flood fails"}, {156, 22, "Perfect flood"}, {156, 23, "Gift"},
    {34, 1, "Foreign army"}, {34, 2, "Egyptian city"}, {34, 3, "The king's army"}, {34, 4, "Bedouins"},
    {36, 0, "Attacks the food"}, {36, 1, "Attacks the rulers"}, {36, 2, "Attacks the homes"},
    {36, 3, "Attacks the army"}, {36, 4, "Attacks anything"},
    {35, 0, "City falls"}, {35, 1, "Foreign city taken"}, {35, 2, "Route opens"}, {35, 3, "Route closes"},
    {35, 4, "City besieged"},
    {299, 0, "This event's reason A"}, {299, 1, "This event's reason B"}, {299, 2, "This event's reason C"},
    {299, 3, "Next event's words A"}, {299, 4, "Next event's words B"}, {299, 5, "Next event's words C"},
    {299, 6, "Chosen for you"},
    {299, 7, "Why A"}, {299, 8, "Why B"}, {299, 9, "Why C"}, {299, 10, "Next A"}, {299, 11, "Next B"},
    {299, 12, "Next C"}, {299, 13, "Auto"},
    {23, 32, "troops"},
    {142, 0, "Trade route opened"}, {142, 1, "Traders will soon arrive from the city."},
    {142, 2, "See the trade advisor to set what is bought and sold."},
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
// Ties the array to the loop that reads building_rows[k - 1] for k up to 44. With a row missing,
// that loop would read past the end; with one too many, the last row would never be used.
static_assert(sizeof building_rows / sizeof building_rows[0] == 44);

// Twenty names, one for each level 0 to 19, in the order of the levels. They are kept singular and
// in lower case because demo_texts_editor derives two entries from each, and only one of them
// takes a capital.
const char *const house_levels[] = {
    "crude hut", "sturdy hut", "meagre shanty", "common shanty", "rough cottage", "ordinary cottage",
    "modest homestead", "spacious homestead", "modest apartment", "spacious apartment", "common residence",
    "spacious residence", "elegant residence", "fancy residence", "common manor", "spacious manor",
    "elegant manor", "stately manor", "modest estate", "palatial estate",
};
// clang-format on

void fill(std::vector<std::vector<std::string>> &groups, int group, int n, const std::string &text)
{
    // The negative tests matter because of the casts to size_t below: an n of -1 would turn into a
    // huge index and pass for an entry past the group's end. A group that does not exist is
    // skipped silently.
    if (group < 0 || static_cast<size_t>(group) >= groups.size() || n < 0)
        return;
    // Taken by reference, so looking at one entry does not copy the whole group for each text. It
    // must stay below the range check, which makes the index valid.
    const std::vector<std::string> &g = groups[static_cast<size_t>(group)];
    // The size test has to come first, as it keeps g[n] from being read past the end. An entry
    // past the end counts as free, and so does one equal to its placeholder. Anything else counts
    // as taken, even an empty string, because that differs from a "g.n" placeholder.
    if (static_cast<size_t>(n) < g.size() && g[static_cast<size_t>(n)] != demo_text_placeholder(group, n))
        return;
    // The pointer from c_str() is good only while text lives. Where a caller passes a literal or a
    // joined string, that is a temporary which ends with the caller's statement.
    demo_text_set(groups, group, n, text.c_str());
}

} // namespace

// Run this after demo_texts_flow and the like, which set their entries without asking whether they
// are free. Entry 214 of group 44, for example, has words in both places: with the flow texts set
// first, it keeps "Pick a map to edit" and the "Step" of this table is passed over.
void demo_texts_editor(std::vector<std::vector<std::string>> &groups)
{
    // The rule of fill also holds within this function: should two rows, or a row and a loop
    // below, name the same entry, the first one to run keeps it. A correction therefore has to
    // change the existing row, not add another further down.
    for (const EditorText &t : editor_texts)
        fill(groups, t.group, t.n, t.text);
    // Entries count from 1 and the array from 0, hence k - 1: entry 1 gets "Houses" and entry 44
    // gets "Bridges". Entry 0 of group 67 is not given any words here.
    for (int k = 1; k <= 44; k++)
        fill(groups, 67, k, building_rows[k - 1]);
    // Each level fills two entries of group 29, 20 apart: the capitalised name at 0 to 19 and the
    // counted form at 20 to 39. Level 1, for example, gives "Sturdy hut" at 1 and "sturdy huts" at
    // 21.
    for (int level = 0; level < 20; level++) {
        // The name alone (a house page's title, a row of the editor's list) begins with a capital; the
        // plural follows a number ("5 sturdy huts").
        std::string name = house_levels[level];
        // Only the copy in name is changed, so the lower-case original is still there for the
        // counted form. The cast to unsigned char is needed because toupper is undefined for
        // negative values other than EOF, which a plain char may hold.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        fill(groups, 29, level, name);
        fill(groups, 29, level + 20, std::string(house_levels[level]) + "s");
    }
    // The position in this list is the entry number in group 196, so a new label belongs at the
    // end; one put in the middle would shift those after it.
    const char *const empire_labels[] = {
        "The Great Sea",
        "The Red Sea",
        "Sinai",
        "Nubia",
        "Libya",
        "Canaan",
        "The Delta",
        "Upper Egypt",
        "Lower Egypt",
        "The Western Desert",
        "The Eastern Desert",
        "Punt",
        "Kush",
        "Syria",
        "Cyprus",
        "Crete",
        "The Cataracts",
    };
    // The bound is the length of empire_labels, and the two have to be changed together.
    for (int k = 0; k < 17; k++)
        fill(groups, 196, k, empire_labels[k]);
    // The 52 city names the editor's name list offers, in both naming styles.
    const char *const city_names[] = {
        "Iunu",     "Khem",       "Nekheb", "Nekhen", "Tjebu",  "Gebtu",     "Iunet",   "Waset",  "Djeba",
        "Swenett",  "Ibu",        "Khmun",  "Hebenu", "Henen",  "Shedet",    "Mer-wer", "Iteru",  "Djanet",
        "Per-Bast", "Tjeku",      "Sekhem", "Behdet", "Tjaru",  "Imet",      "Khasut",  "Djedu",  "Hut-ka",
        "Ahnas",    "Per-Medjed", "Saka",   "Hardai", "Qis",    "Khent-min", "Abu",     "Miam",   "Buhen",
        "Semna",    "Kerma",      "Napata", "Meroe",  "Gubla",  "Sidon",     "Tyre",    "Ugarit", "Alashiya",
        "Keftiu",   "Mitanni",    "Hatti",  "Ashur",  "Babili", "Tunip",     "Qadesh",
    };
    // Guards the bound of the loop below, which reads exactly 52 names.
    static_assert(sizeof city_names / sizeof city_names[0] == 52);
    // Each name goes to the same index in both groups, so that k means the same city in either: k
    // = 0 is "Iunu" in 195 and in 21.
    for (int k = 0; k < 52; k++) {
        fill(groups, 195, k, city_names[k]);
        // Checked apart from group 195: if only one of the two entries already has words, the
        // other is still filled.
        fill(groups, 21, k, city_names[k]);
    }
    // The empty goods slot, and the luxury goods by the kind a city's picture gives them.
    fill(groups, 23, 0, "none");
    // Names come in pairs, the plain good at an even position and its fine form right after it. A
    // new good therefore needs both names, or the pairs behind it fall out of step.
    const char *const luxuries[] = {
        "jewellery", "fine jewellery", "perfume", "fine perfume", "ebony", "fine ebony",
        "incense",   "fine incense",   "ivory",   "fine ivory",   "amber", "fine amber",
        "lapis",     "fine lapis",     "silver",  "fine silver",
    };
    // Entries 33 to 48 follow directly on "troops" at 32, which the table sets. "ebony" at
    // position 4 lands at 37 and "fine ebony" at 38.
    for (int k = 0; k < 16; k++)
        fill(groups, 23, 33 + k, luxuries[k]);
    // Starts at 1 because the table gives entry 0 the words "No monument", and ends at "Monument
    // 27". These numbered names are a last resort: a monument already named in group 198 keeps its
    // name.
    for (int m = 1; m < 28; m++)
        fill(groups, 198, m, "Monument " + std::to_string(m));
}
