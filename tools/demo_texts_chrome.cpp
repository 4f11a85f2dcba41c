// Demo wording of the city screen's chrome, in the text groups the chrome reads.
#include "tools/demo_texts_chrome.h"

#include "tools/demo_text_files.h"

#include <cstddef>

namespace
{

// One row of the chrome's wording: the slot it fills, as a group and a place in that group, and
// the words that go there. The table below fills rows by position with no field names, so the
// order of the three fields is part of its format. The two numbers are both int, so swapping them
// in a row still compiles: {14, 8, "Fire"} written as {8, 14, "Fire"} would put the word in group
// 8. A row without its last value also compiles and leaves a null pointer as the text.
struct Text {
    // Index into the outer vector of groups. One group can gather rows from several places in the
    // table, as 44 does with the OK and Cancel of the dialogs (16 and 17) and the words of the
    // empire editor's panel (0 to 3, 7, 75, 166 to 168). Look through the whole table for a group
    // before giving out a number in it. None of the groups used here is one that
    // demo_texts_buildings fills (28, 41, 48 and 189), so those two functions don't write over
    // each other's texts.
    int group;
    // Place inside the group, counted from 0. Each row carries its own place, so rows may stand in
    // any order and leave gaps: group 2 goes from 3 to 6, and this table sets nothing at 4 and 5.
    // Some places follow arithmetic and can't be moved alone. A problem line is 143 plus the
    // flag's bit, so bit 4 gives 147, the unpaid taxes, and bit 12 gives 155, the last one here.
    // For goods, the line for one unit is the plural's place plus 1, as 110 and 111 for wheat.
    int n;
    // The words themselves, pointing at a string literal that lives as long as the program, so a
    // row owns nothing and needs no clean-up. Some texts are only the tail of a line: "units of
    // wheat" and "deben paid in taxes this year" start in lower case because an amount stands
    // before them. A long text may be split into adjacent literals, which the language joins
    // without adding anything between them; the display message keeps the blank after "640 x 480"
    // inside the first piece for that reason.
    const char *text;
};

// clang-format off
const Text chrome_texts[] = {
    // The game menu bar: File, Options, Help, Advisors.
    {1, 0, "File"}, {1, 1, "Quit to the menu"}, {1, 2, "Replay the mission"}, {1, 3, "Load a game"},
    {1, 4, "Save the game"}, {1, 5, "Exit"}, {1, 6, "Delete a game"},
    {2, 0, "Options"}, {2, 1, "Display"}, {2, 2, "Sound"}, {2, 3, "Speed"}, {2, 6, "Difficulty"},
    // Entry 9/10 flips a setting that nothing reads.
    {2, 7, "City names: old"}, {2, 8, "City names: new"}, {2, 9, "Spare switch (does nothing): off"},
    {2, 10, "Spare switch (does nothing): on"},
    {3, 0, "Help"}, {3, 1, "Help"}, {3, 2, "Tooltips: none"}, {3, 3, "Tooltips: some"}, {3, 4, "Tooltips: all"},
    // Entry 7/8 names the message toggle's state: set (7), the city keeps its messages in the list; clear
    // (8), it opens the ones it marks as important.
    {3, 5, "Warnings: off"}, {3, 6, "Warnings: on"}, {3, 7, "Messages: to the list only"},
    {3, 8, "Messages: important ones open"}, {3, 9, "About"},
    {4, 0, "Advisors"}, {4, 1, "Labour"}, {4, 2, "Military"}, {4, 3, "Kingdom"}, {4, 4, "Ratings"}, {4, 5, "Trade"},
    {4, 6, "Population"}, {4, 7, "Health"}, {4, 8, "Education"}, {4, 9, "Entertainment"}, {4, 10, "Religion"},
    {4, 11, "Finance"}, {4, 12, "Chief advisor"}, {4, 13, "Monuments"},
    // Editor menus.
    {7, 0, "Map"}, {7, 1, "New map"}, {7, 2, "Open a map"}, {7, 3, "Save the map"}, {7, 4, "Main menu"},
    {10, 0, "Points"}, {10, 1, "Clear predator points"}, {10, 2, "Clear fishing points"},
    {10, 3, "Clear invasion points"}, {10, 4, "Clear landing points"}, {10, 5, "Clear prey points"},
    {10, 6, "Choose a region"}, {10, 7, "Write the region"}, {10, 8, "Empire"},
    // The building information window: the empty page's title, and the walker list without walkers.
    {70, 0, "Nobody and nothing here"},
    // Top bar labels and banners.
    {6, 0, "Funds"}, {6, 1, "Population"}, {6, 2, "Months left:"}, {6, 3, "Months to survive:"},
    {6, 4, "No overlay"}, {6, 5, "Governing on after the victory"},
    {13, 2, "The game is paused"},
    // Overlays: the menu's categories and the submenu entries.
    {14, 0, "None"}, {14, 1, "Risks"}, {14, 3, "Entertainment"}, {14, 4, "Religion"}, {14, 5, "Education"},
    {14, 6, "Health"}, {14, 7, "Administration"}, {14, 8, "Fire"}, {14, 9, "Damage"}, {14, 10, "Crime"},
    {14, 11, "All entertainment"}, {14, 12, "Jugglers"}, {14, 13, "Musicians"}, {14, 14, "Dancers"},
    {14, 15, "Senet"}, {14, 16, "All education"}, {14, 17, "Schools"}, {14, 18, "Libraries"},
    {14, 20, "Dentists"}, {14, 21, "Physicians"}, {14, 22, "Apothecaries"}, {14, 23, "Mortuaries"},
    {14, 24, "Tax income"}, {14, 25, "Food stocks"}, {14, 26, "Desirability"}, {14, 30, "Problems"},
    {14, 42, "Disease"}, {14, 44, "Water"}, {14, 47, "Malaria"}, {14, 48, "Military"}, {14, 49, "Courthouses"},
    // Option dialogs.
    // The first row says what a click on it does: text 2 while the game is full screen, else text 1.
    {42, 0, "Display options"}, {42, 1, "Switch to full screen"}, {42, 2, "Switch to a window"},
    {42, 3, "640 x 480"}, {42, 4, "800 x 600"}, {42, 5, "1024 x 768"}, {42, 6, "Close"},
    {44, 16, "OK"}, {44, 17, "Cancel"},
    // The empire editor's mode panel.
    {44, 0, "Place"}, {44, 1, "Edit"}, {44, 2, "Delete"}, {44, 3, "Settings"}, {44, 7, "Done"},
    {44, 75, "Save"}, {44, 166, "New route"}, {44, 167, "Edit routes"}, {44, 168, "Delete route"},
    {45, 0, "Speed options"}, {45, 1, "Cancel"}, {45, 2, "Game speed"}, {45, 3, "Scroll speed"}, {45, 4, "OK"},
    {46, 0, "Sound options"}, {46, 1, "Music is off"}, {46, 2, "Music is on"}, {46, 3, "Speech is off"},
    {46, 4, "Speech is on"}, {46, 5, "Effects are off"}, {46, 6, "Effects are on"}, {46, 7, "City sounds are off"},
    {46, 8, "City sounds are on"}, {46, 9, "Cancel"}, {46, 10, "Kind"}, {46, 11, "Volume"}, {46, 12, "OK"},
    {146, 0, "The display changed. Click OK to keep this size; without an answer the game goes back to 640 x 480 "
             "in ten seconds."},
    {153, 0, "Difficulty"}, {153, 1, "Very easy"}, {153, 2, "Easy"}, {153, 3, "Normal"}, {153, 4, "Hard"},
    {153, 5, "Very hard"}, {153, 8, "Lower difficulty gives more money to start with."},
    {191, 1, "Close"},
    // Overlay explanations.
    {66, 0, "Nothing to tell here"},
    // Water: a tile without a house, then a house by what reaches it.
    {66, 1, "Ground water: a well here would give water"}, {66, 2, "No water reaches this house"},
    {66, 3, "A well gives water here"}, {66, 9, "The water carrier comes here often"},
    {66, 10, "The water carrier will soon stop coming"},
    {66, 11, "The water carrier comes here now and then"},
    // Food stocks against the occupants.
    {66, 4, "This house has no food"}, {66, 5, "This house has little food"},
    {66, 6, "This house has enough food"}, {66, 7, "This house has plenty of food"},
    // Religion: how many gods are served.
    {66, 12, "No temple reaches this house"}, {66, 13, "One god is served here"},
    {66, 14, "Two gods are served here"}, {66, 15, "Three gods are served here"},
    {66, 16, "Four gods are served here"}, {66, 17, "Five gods are served here"},
    {66, 18, "Every god is served here"},
    // Services: none, fading, now and then, often.
    {66, 19, "No school reaches this house"}, {66, 20, "Schoolchildren come here often"},
    {66, 21, "Schoolchildren come here now and then"}, {66, 22, "Schoolchildren will soon stop coming"},
    {66, 23, "No library reaches this house"}, {66, 24, "The library's scribe comes here often"},
    {66, 25, "The library's scribe comes here now and then"},
    {66, 26, "The library's scribe will soon stop coming"},
    {66, 31, "No dentist reaches this house"}, {66, 32, "The dentist comes here often"},
    {66, 33, "The dentist comes here now and then"}, {66, 34, "The dentist will soon stop coming"},
    {66, 35, "No apothecary reaches this house"}, {66, 36, "The herbalist comes here often"},
    {66, 37, "The herbalist comes here now and then"}, {66, 38, "The herbalist will soon stop coming"},
    {66, 39, "No mortuary reaches this house"}, {66, 40, "The embalmer comes here often"},
    {66, 41, "The embalmer comes here now and then"}, {66, 42, "The embalmer will soon stop coming"},
    {66, 132, "No physician reaches this house"}, {66, 133, "The physician will soon stop coming"},
    {66, 134, "The physician comes here now and then"}, {66, 135, "The physician comes here often"},
    {66, 157, "No courthouse reaches this house"}, {66, 158, "The magistrate comes here often"},
    {66, 159, "The magistrate comes here now and then"}, {66, 160, "The magistrate will soon stop coming"},
    // Taxes of the year: none collected, or the amount followed by this.
    {66, 43, "No tax collector reaches this house"}, {66, 44, "This house has paid no taxes this year"},
    {66, 45, "deben paid in taxes this year"},
    // Fire, damage and crime.
    {66, 46, "No fire risk"}, {66, 47, "Low fire risk"},
    {66, 48, "Some fire risk"}, {66, 49, "Fire risk"}, {66, 50, "High fire risk"}, {66, 51, "About to burn"},
    {66, 52, "No risk of collapse"}, {66, 53, "Low risk of collapse"}, {66, 54, "Some risk of collapse"},
    {66, 55, "Risk of collapse"}, {66, 56, "High risk of collapse"}, {66, 57, "About to collapse"},
    {66, 58, "No crime"}, {66, 59, "Little crime"}, {66, 60, "Some crime"}, {66, 61, "Much crime"},
    {66, 62, "Crime is rife"}, {66, 63, "Crime everywhere"},
    // Entertainment, in tenths of full access.
    {66, 64, "No entertainment reaches this house"}, {66, 65, "Hardly any entertainment"},
    {66, 66, "Very little entertainment"}, {66, 67, "Little entertainment"}, {66, 68, "Some entertainment"},
    {66, 69, "Fair entertainment"}, {66, 70, "Decent entertainment"}, {66, 71, "Good entertainment"},
    {66, 72, "Very good entertainment"}, {66, 73, "Excellent entertainment"},
    {66, 74, "The best entertainment"},
    {66, 75, "No juggler reaches this house"}, {66, 76, "Jugglers come here often"},
    {66, 77, "Jugglers come here now and then"}, {66, 78, "Jugglers will soon stop coming"},
    {66, 79, "No musician reaches this house"}, {66, 80, "Musicians come here often"},
    {66, 81, "Musicians come here now and then"}, {66, 82, "Musicians will soon stop coming"},
    {66, 83, "No dancer reaches this house"}, {66, 84, "Dancers come here often"},
    {66, 85, "Dancers come here now and then"}, {66, 86, "Dancers will soon stop coming"},
    {66, 87, "No senet player reaches this house"}, {66, 88, "Senet players come here often"},
    {66, 89, "Senet players come here now and then"}, {66, 90, "Senet players will soon stop coming"},
    // Houses in reach of a workplace.
    {66, 94, "No houses in reach"}, {66, 95, "Very few houses in reach"}, {66, 96, "Few houses in reach"},
    {66, 97, "Some houses in reach"}, {66, 98, "Many houses in reach"}, {66, 99, "Plenty of houses in reach"},
    {66, 100, "Nobody here can read"}, {66, 101, "Some here can read"}, {66, 102, "Everyone here can read"},
    // Fertility.
    {66, 105, "Very fertile land"}, {66, 106, "Fertile land"}, {66, 107, "Fair land"},
    {66, 108, "Poor land"}, {66, 109, "Barren land"},
    // Stocks: the amount followed by these, the second of a pair for one unit.
    {66, 110, "units of wheat"}, {66, 111, "unit of wheat"}, {66, 112, "units of figs"},
    {66, 113, "unit of figs"}, {66, 114, "units of lettuce"}, {66, 115, "unit of lettuce"},
    {66, 116, "units of meat"}, {66, 117, "unit of meat"}, {66, 118, "units of pottery"},
    {66, 119, "unit of pottery"}, {66, 120, "units of luxury goods"}, {66, 121, "unit of luxury goods"},
    {66, 122, "units of linen"}, {66, 123, "unit of linen"}, {66, 124, "units in store"},
    {66, 125, "unit in store"}, {66, 126, "This building keeps no such goods"},
    // Disease and malaria.
    {66, 127, "No risk of disease"}, {66, 128, "Low risk of disease"}, {66, 129, "Some risk of disease"},
    {66, 130, "High risk of disease"}, {66, 131, "Disease strikes here"},
    {66, 136, "No risk of malaria"}, {66, 137, "Low risk of malaria"}, {66, 138, "Some risk of malaria"},
    {66, 139, "High risk of malaria"}, {66, 140, "Malaria is about to strike"},
    // The problem list: a line per problem flag, 143 + the flag's bit.
    {66, 141, "This house has problems:"}, {66, 142, "This building has problems:"},
    {66, 143, "It is about to collapse"}, {66, 144, "It is about to burn"}, {66, 145, "Disease threatens it"},
    {66, 146, "Nobody lives here"}, {66, 147, "Its taxes are not paid"}, {66, 148, "Disease has struck it"},
    {66, 149, "Crime is rising here"}, {66, 150, "It lacks what it needs and will decline"},
    {66, 151, "Nothing to work with"}, {66, 152, "It has no workers"}, {66, 153, "Not enough workers"},
    {66, 154, "Its work has been stopped"}, {66, 155, "No workers are sent to this kind of work"},
    // Desirability of the tile.
    {66, 161, "A very unpleasant place"}, {66, 162, "An unpleasant place"}, {66, 163, "An ordinary place"},
    {66, 164, "A pleasant place"}, {66, 165, "A very pleasant place"}, {66, 166, "A splendid place"},
    // Button tooltips.
    {68, 1, "Help"}, {68, 2, "Close"},
    // The advisors: the trade advisor's button on the empire map and in the building information
    // window, and the advisor row at the foot of the advisor screen.
    {68, 70, "The trade advisor: goods and trade routes"}, {68, 71, "The labour advisor: workers and wages"},
    {68, 72, "The military advisor: companies and warships"},
    {68, 73, "The kingdom advisor: the king's favour, salary and gifts"},
    {68, 74, "The ratings advisor: culture, prosperity, monuments and the kingdom"},
    {68, 75, "The trade advisor: goods and trade routes"},
    {68, 76, "The population advisor: people, housing and growth"},
    {68, 77, "The health advisor: physicians, dentists and disease"},
    {68, 78, "The education advisor: schools and libraries"},
    {68, 79, "The entertainment advisor: jugglers, musicians, dancers and senet"},
    {68, 80, "The religion advisor: the gods and their festivals"},
    {68, 81, "The finance advisor: funds, taxes and wages"},
    {68, 82, "The chief advisor: how the city stands"}, {68, 83, "The monuments advisor"},
    {68, 84, "Back to the city"},
    // The advisors' pages and dialogs.
    {68, 92, "Click to give this category a hiring priority"}, {68, 93, "Raise or lower the wages"},
    {68, 94, "No priority for this category"}, {68, 95, "Give this category this priority"},
    {68, 96, "Send a gift to the king"}, {68, 97, "Set your salary"},
    {68, 133, "Give your savings to the city"},
    {68, 100, "Back to the kingdom advisor"}, {68, 101, "Give this sum to the city"},
    {68, 102, "Choose how much to give"}, {68, 103, "Give more or less"},
    {68, 104, "Culture: click to see what raises it"}, {68, 105, "Prosperity: click to see what raises it"},
    {68, 106, "Monuments: click to see what raises it"}, {68, 107, "Kingdom: click to see what raises it"},
    {68, 113, "Click to show this graph large"}, {68, 114, "Plan a festival, or read about a god"},
    {68, 115, "Hold the festival"}, {68, 116, "Cancel"},
    {68, 117, "Dedicate the festival to Osiris"}, {68, 118, "Dedicate the festival to Ra"},
    {68, 119, "Dedicate the festival to Ptah"}, {68, 120, "Dedicate the festival to Seth"},
    {68, 121, "Dedicate the festival to Bast"},
    {68, 122, "Raise or lower the tax rate"}, {68, 123, "Click to see this walker"},
    {68, 143, "Show the companies"}, {68, 144, "Show the warships"},
    {68, 10, "Hide the side panel"}, {68, 11, "Choose an overlay"}, {68, 12, "Show the side panel"},
    {68, 20, "Build houses"}, {68, 21, "Build roads"}, {68, 22, "Clear land"}, {68, 23, "Food and farms"},
    {68, 24, "Industry"}, {68, 25, "Distribution"}, {68, 26, "Entertainment"}, {68, 27, "Religion"},
    {68, 28, "Education"}, {68, 29, "Health and water"}, {68, 30, "Government"}, {68, 31, "Military"},
    {68, 32, "Undo"}, {68, 33, "Messages"}, {68, 34, "The next problem"}, {68, 35, "The mission's briefing"},
    {68, 36, "The map: click to move the view"}, {68, 41, "Advisors"}, {68, 42, "The empire"},
    {68, 44, "Back to the first view"}, {68, 45, "Turn the view left"}, {68, 46, "Turn the view right"},
    {68, 51, "The file menu"}, {68, 52, "The options"}, {68, 53, "Help"}, {68, 54, "The advisors"},
    {68, 61, "The city's funds"}, {68, 62, "The city's people"}, {68, 63, "Today's date"},
    {68, 108, "Show the prices of goods"}, {68, 109, "Click to set the city's trade in this good"},
    {68, 135, "Unemployed"}, {68, 136, "Culture"}, {68, 137, "Prosperity"}, {68, 138, "Monument"},
    {68, 139, "Kingdom"}, {68, 142, "Tax rate"},
};
// clang-format on

} // namespace

// Changes the caller's groups in place and returns nothing. It names only the slots listed in
// chrome_texts and hands each one to demo_text_set, the same helper that demo_texts_buildings
// uses, so the handling of a slot is decided there and not here. The groups hold std::string while
// the table holds plain pointers, so the texts end up as copies and the caller may edit them
// without touching the table. No state is kept here between calls. To add or reword a chrome text,
// change the table; this function needs no change.
void demo_texts_chrome(std::vector<std::vector<std::string>> &groups)
{
    // Goes through the rows from top to bottom, one call for each: {14, 26, "Desirability"}
    // becomes group 14, place 26. The loop takes its length from the array, so a new row is picked
    // up without a count to update. Nothing here looks for two rows with the same group and place;
    // they would lead to two calls for one slot, the lower row coming second, so keep each pair
    // unique. Take care with the families of four in group 66, whose order differs: schools run
    // none, often, now and then, fading from 19 to 22, while physicians run none, fading, now and
    // then, often from 132 to 135.
    for (const Text &t : chrome_texts)
        demo_text_set(groups, t.group, t.n, t.text);
}
