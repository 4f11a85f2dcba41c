// Demo wording of the city screen's chrome, in the text groups the chrome reads.
#include "tools/demo_texts_chrome.h"

#include "tools/demo_text_files.h"

#include <cstddef>

namespace
{

struct Text {
    int group;
    int n;
    const char *text;
};

// clang-format off
const Text chrome_texts[] = {
    // The game menu bar: File, Options, Help, Advisors.
    {1, 0, "File"}, {1, 1, "Quit to the menu"}, {1, 2, "Replay the mission"}, {1, 3, "Load a game"},
    {1, 4, "Save the game"}, {1, 5, "Exit"}, {1, 6, "Delete a game"},
    {2, 0, "Options"}, {2, 1, "Display"}, {2, 2, "Sound"}, {2, 3, "Speed"}, {2, 6, "Difficulty"},
    {2, 7, "City names: old"}, {2, 8, "City names: new"}, {2, 9, "Spare option: off"}, {2, 10, "Spare option: on"},
    {3, 0, "Help"}, {3, 1, "Help"}, {3, 2, "Tooltips: none"}, {3, 3, "Tooltips: some"}, {3, 4, "Tooltips: all"},
    {3, 5, "Warnings: off"}, {3, 6, "Warnings: on"}, {3, 7, "Messages: always shown"},
    {3, 8, "Messages: new ones shown"}, {3, 9, "About"},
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
    {14, 42, "Disease"}, {14, 44, "Water"}, {14, 47, "Malaria"}, {14, 48, "Routing"}, {14, 49, "Courthouses"},
    // Option dialogs.
    {18, 3, "Keep"},
    {42, 0, "Display options"}, {42, 1, "Full screen"}, {42, 2, "Window"}, {42, 3, "640 x 480"},
    {42, 4, "800 x 600"}, {42, 5, "1024 x 768"}, {42, 6, "Close"},
    {44, 16, "OK"}, {44, 17, "Cancel"},
    // The empire editor's mode panel.
    {44, 0, "Place"}, {44, 1, "Edit"}, {44, 2, "Delete"}, {44, 3, "Settings"}, {44, 7, "Done"},
    {44, 75, "Save"}, {44, 166, "New route"}, {44, 167, "Edit routes"}, {44, 168, "Delete route"},
    {45, 0, "Speed options"}, {45, 1, "Cancel"}, {45, 2, "Game speed"}, {45, 3, "Scroll speed"}, {45, 4, "OK"},
    {46, 0, "Sound options"}, {46, 1, "Music is off"}, {46, 2, "Music is on"}, {46, 3, "Speech is off"},
    {46, 4, "Speech is on"}, {46, 5, "Effects are off"}, {46, 6, "Effects are on"}, {46, 7, "City sounds are off"},
    {46, 8, "City sounds are on"}, {46, 9, "Cancel"}, {46, 10, "Kind"}, {46, 11, "Volume"}, {46, 12, "OK"},
    {146, 0, "The display changed. Keep this size? Without an answer the old size comes back in ten seconds."},
    {153, 0, "Difficulty"}, {153, 1, "Very easy"}, {153, 2, "Easy"}, {153, 3, "Normal"}, {153, 4, "Hard"},
    {153, 5, "Very hard"}, {153, 8, "Lower difficulty gives more money to start with."},
    {191, 1, "Close"},
    // Overlay explanations.
    {66, 0, "Nothing to tell here"}, {66, 46, "No fire risk"}, {66, 47, "Low fire risk"},
    {66, 48, "Some fire risk"}, {66, 49, "Fire risk"}, {66, 50, "High fire risk"}, {66, 51, "About to burn"},
    {66, 58, "No crime"}, {66, 59, "Little crime"}, {66, 63, "Crime everywhere"},
    {66, 141, "This house has problems:"}, {66, 142, "This building has problems:"},
    {66, 143, "Not enough workers"}, {66, 144, "No road leads here"}, {66, 145, "Nothing to work with"},
    {66, 146, "No water reaches it"}, {66, 147, "The goods have no buyer"}, {66, 148, "Its store is full"},
    {66, 149, "Nobody comes to it"}, {66, 150, "It lacks its priests"}, {66, 151, "It needs repairs"},
    {66, 152, "It is about to burn"}, {66, 153, "Crime is rising here"}, {66, 154, "The floods reach it"},
    {66, 155, "Nobody lives here"},
    // Button tooltips.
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

void demo_texts_chrome(std::vector<std::vector<std::string>> &groups)
{
    for (const Text &t : chrome_texts)
        demo_text_set(groups, t.group, t.n, t.text);
}
