// Demo wording of the texts the first screens show.
#include "tools/demo_texts_first_screens.h"

#include "tools/demo_text_files.h"

#include <cstddef>
#include <iterator>

namespace
{

// Sets the wording of the first screens in the text groups, from a table of single entries and a
// list of player names. Unlike the editor's texts, these are set without a check for words already
// there. The list depends on its order, since a name's position is its entry number.
struct FirstScreenText {
    int group;
    int n;
    const char *text;
};

// clang-format off
const FirstScreenText first_screen_texts[] = {
    {11, 7, "Loading pictures"},
    {11, 8, "Loading buildings"},
    {11, 9, "Loading enemies"},
    {11, 10, "Loading the interface"},
    {11, 11, "Loading the land"},
    {13, 5, "Continue"},
    {13, 7, "Demo data - click to continue"},
    {13, 8, "Choose a ready-made name"},
    {31, 0, "Enter your name"},
    {292, 0, "New player"},
    {292, 1, "Delete player"},
    {292, 2, "Continue"},
    {292, 3, "Choose your player"},
    {292, 4, "Main menu"},
};

// Text group 197: a header, then 20 names, in each of the two columns.
const char *const player_names[] = {
    "Names of men",
    "Ahmose", "Amenemhat", "Ankhu", "Bakenranef", "Djedefre", "Hapu", "Harkhuf", "Ineni", "Kagemni",
    "Khaemwaset", "Menna", "Meryre", "Nakht", "Paser", "Ptahhotep", "Rekhmire", "Senenmut", "Sobekhotep",
    "Userkaf", "Weni",
    "Names of women",
    "Ahhotep", "Ankhesenamun", "Baketamun", "Henuttawy", "Hetepheres", "Iset", "Khentkaus", "Meritamun",
    "Mutnofret", "Nebet", "Neferu", "Nitocris", "Nubkhaes", "Satiah", "Sitre", "Takhat", "Tentamun",
    "Tiaa", "Tuya", "Webensenu",
};
static_assert(std::size(player_names) == 42, "two columns of a header and 20 names");
// clang-format on

} // namespace

void demo_texts_first_screens(std::vector<std::vector<std::string>> &groups)
{
    for (const FirstScreenText &t : first_screen_texts)
        demo_text_set(groups, t.group, t.n, t.text);
    // The headers take up entries too: 0 is "Names of men", 1 to 20 the men, 21 "Names of women"
    // and 22 to 41 the women. Adding a name to the first column would move the whole second one.
    for (size_t n = 0; n < std::size(player_names); n++)
        demo_text_set(groups, 197, static_cast<int>(n), player_names[n]);
}
