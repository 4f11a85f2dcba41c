// Demo wording of the way into a game: the main menu, the periods, the briefings, the result page, the
// victory dialog, the file dialogs, the continue menu and the high scores.
#include "tools/demo_texts_flow.h"

#include <cstddef>

namespace
{

// Supplies the words that lead a player into a game and out of it again, in two separate parts.
// demo_texts_flow copies a table of short texts into the text groups, addressed by group and
// entry. demo_messages_flow writes the longer mission briefings into the message list, where a
// briefing's position in its array decides which message it becomes. The two functions share no
// state, so neither depends on the other having run.
struct FlowText {
    // Index of the group in the outer vector. Rows of one group need not stand together: group 44
    // is followed by a row of 145, then by group 32, and the order on screen does not come from
    // this table.
    int group;
    // Entry within the group, which often carries a pattern that must be kept. In group 294 each
    // period has four entries, its name and then the words for completed, open and not yet open,
    // so period p, counted from 0, begins at 4 * p: "New Kingdom" is p = 4 and stands at 16.
    int n;
    // The words exactly as they are to be stored. Some end in a space on purpose, such as
    // "Population of " and "by ", so that whatever is put straight after them does not run into
    // the last word; trimming them would lose that gap.
    const char *text;
};

// clang-format off
const FlowText flow_texts[] = {
    {13, 1, "Right click to go back"},
    {13, 4, "Back"},
    {30, 1, "Start a new career"},
    {30, 2, "Visit our web site"},
    {30, 4, "Quit"},
    {30, 5, "Map editor"},
    {30, 6, "The game opens no browser. Our web site is at"},
    {43, 0, "Save a game"},
    {43, 1, "Load a game"},
    {43, 2, "No such game"},
    {43, 3, "Save a map"},
    {43, 4, "Open a map"},
    {43, 5, "Right click cancels"},
    {43, 6, "Delete a game"},
    {44, 216, "Difficulty:"},
    {44, 77, "Climate: the green river valley"},
    {44, 78, "Climate: the northern delta"},
    {44, 79, "Climate: the southern desert"},
    {44, 21, "This mission cannot be started yet"},
    {44, 112, "No invasions expected"},
    {44, 113, "A few invasions"},
    {44, 114, "Several invasions"},
    {44, 115, "Many invasions"},
    {44, 116, "Invasions without end"},
    {44, 121, "A small map"},
    {44, 122, "A medium map"},
    {44, 123, "A large map"},
    {44, 124, "A very large map"},
    {44, 125, "A huge map"},
    {44, 126, "A map of its own size"},
    {44, 127, "To win:"},
    {44, 129, "Culture rating of "},
    {44, 130, "Prosperity rating of "},
    {44, 132, "Kingdom rating of "},
    {44, 133, "Population of "},
    {44, 134, "Survive until the year "},
    {44, 135, "Win before the year "},
    {44, 136, "Pick a map and start it"},
    {44, 214, "Pick a map to edit"},
    {44, 215, "or pick another."},
    {44, 217, "Start the chosen mission,"},
    {44, 220, "Your best result is shown."},
    {44, 221, "The mission's goals are shown."},
    {145, 0, "Open play: no goals, build as you like"},
    {32, 22, "A gentle mission"},
    {32, 23, "An easy mission"},
    {32, 24, "A fair mission"},
    {32, 25, "A testing mission"},
    {32, 26, "A demanding mission"},
    {32, 27, "A hard mission"},
    {32, 28, "A very hard mission"},
    {32, 29, "A harsh mission"},
    {32, 30, "A grim mission"},
    {32, 31, "A mission few survive"},
    {62, 0, "Victory!"},
    {62, 2, "The kingdom rejoices: every goal of this mission is met."},
    {62, 3, "Go on to the next mission"},
    {62, 4, "Govern two more years"},
    {62, 5, "Govern five more years"},
    {62, 7, "Begin"},
    {62, 8, "A notice to the governor"},
    {62, 9, "This part of the kingdom is not open yet. Click to return to the main menu."},
    {62, 10, "Goals of the mission"},
    {62, 11, "Population"},
    {62, 12, "Culture"},
    {62, 13, "Prosperity"},
    {62, 14, "Monuments"},
    {62, 15, "Kingdom"},
    {62, 16, "The mission is lost"},
    // The briefing's hint of the tutorial's next step, by mission and lesson.
    {62, 17, "Next: build a fire house among your houses."},
    {62, 18, "Next: build an engineer's post to keep your buildings standing."},
    {62, 19, "Next: feed your people with a hunting lodge, a granary and a bazaar."},
    {62, 20, "Next: bring clean water to your houses with a water supply."},
    {62, 21, "Grow the city until it reaches its goals."},
    {62, 22, "Next: entertain your people with jugglers."},
    {62, 23, "Next: build temples and keep the gods content."},
    {62, 24, "Grow the city and keep its gods content until it reaches its goals."},
    {62, 25, "Next: keep disease away with apothecaries and physicians."},
    {62, 26, "Next: make the city pleasant with gardens, statues and plazas."},
    {62, 27, "Next: make pottery from clay and store it in a storage yard."},
    {62, 28, "Grow the city until it reaches its goals."},
    {144, 0, "Choose where to go next"},
    {144, 50, "Two roads leave the hills"},
    {144, 51, "West to Palm Oasis, where the wells never dry."},
    {144, 52, "South to Red Cliffs, where the stone is good."},
    {147, 10, "Reed Marsh thrives: the river people have a town."},
    {147, 11, "Flint Hills has found its gold and its water."},
    {147, 12, "Palm Oasis has grown past its walls."},
    {147, 13, "Red Cliffs stands in its own stone."},
    {147, 14, "Delta Crossing crowns the period."},
    {147, 15, "The granite quarry town prospers."},
    {147, 37, "Your city has met every goal."},
    {148, 1, "Culture"},
    {148, 2, "Prosperity"},
    {148, 3, "Kingdom"},
    {148, 4, "Treasury"},
    {148, 5, "Population"},
    {148, 6, "Monuments completed"},
    {148, 10, "The first result for this mission."},
    {148, 11, "Your own record stands."},
    {148, 12, "You beat your own record."},
    {148, 13, "The record of this player stands:"},
    {148, 14, "You beat the record of"},
    {148, 15, "Months taken"},
    {148, 16, "This result is not ranked."},
    {148, 20, "Back to the continue menu"},
    {148, 21, "Try the mission again"},
    {153, 1, "Very easy"},
    {153, 2, "Easy"},
    {153, 3, "Normal"},
    {153, 4, "Hard"},
    {153, 5, "Very hard"},
    {293, 0, "Continue the campaign"},
    {293, 1, "Replay a period"},
    {293, 2, "Load a saved game"},
    {293, 3, "Custom missions"},
    {293, 4, "Choose another player"},
    {293, 5, "Welcome, governor"},
    {293, 6, "Replay a period"},
    {293, 7, "Begin the campaign"},
    {294, 0, "Predynastic period"},
    {294, 1, "Completed"},
    {294, 2, "Open to you"},
    {294, 3, "Not yet open"},
    {294, 4, "Archaic period"},
    {294, 5, "Completed"},
    {294, 6, "Open to you from the start"},
    {294, 7, "Not yet open"},
    {294, 8, "Old Kingdom"},
    {294, 9, "Completed"},
    {294, 10, "Open to you"},
    {294, 11, "Not yet open"},
    {294, 12, "Middle Kingdom"},
    {294, 13, "Completed"},
    {294, 14, "Open to you"},
    {294, 15, "Not yet open"},
    {294, 16, "New Kingdom"},
    {294, 17, "Completed"},
    {294, 18, "Open to you"},
    {294, 19, "Not yet open"},
    {294, 20, "Start the period"},
    {294, 21, "Replay the period"},
    {294, 22, "Choose a mission"},
    {294, 23, "High scores"},
    {294, 24, "No missions"},
    {296, 0, "High scores"},
    {296, 1, "Mission"},
    {296, 2, "Player"},
    {296, 3, "Difficulty"},
    {296, 4, "Score"},
    {296, 5, "by "},
    {296, 6, "No scores yet"},
};

// One mission's briefing. It holds no mission number: the first element belongs to message 200,
// the next to 201 and so on, so putting an element in the middle gives all later missions a
// different briefing.
struct Briefing {
    // The mission's name, which becomes the message's title. Some names also occur inside texts of
    // groups 144 and 147, for example "Palm Oasis", so a renamed mission has to be changed there
    // as well.
    const char *title;
    // One long string written as several literals, which the compiler joins with nothing in
    // between. Each piece but the last therefore ends in its own space; without it, two words
    // would run together at the joint. The "@P" marks are part of the string and are passed on
    // unchanged. Goals named in the prose, such as 500 people for Reed Marsh, are plain words that
    // nothing here compares with a mission's real goals.
    const char *body;
};

// Messages 200 + mission number: the demo campaign's briefings.
const Briefing briefings[] = {
    {"Reed Marsh",
     "The king sends you to the marsh by the river to found a town. Lay a street from the road that crosses "
     "the map and mark out housing plots beside it: settlers come to them even without water. Put wells "
     "among them, for a house grows only once water reaches it. @P Lessons come as the town grows: in the "
     "first weeks the old huts across the river show what fire and neglect do, and then a fire house and an "
     "engineer's post are yours to build among your houses; later comes how to feed the town, once some 150 "
     "people live here. With that lesson the population advisor joins you; the other advisors join in later "
     "missions, and until then their buttons say they are not available. Farms on the flood plain beside "
     "the river will feed it. @P Grow the town to 500 people to win."},
    {"Flint Hills",
     "The king sends you up the river to the flint hills. The land is dry: only the green ground towards the "
     "river has water under it, and only there do wells and palaces stand (the water overlay, the button "
     "above the map, shows it). @P Lay a street on from the bend of the road, past the grey knoll and over "
     "the green ground to the flood plain. Where it reaches the green, build the palace beside it, and a "
     "gold mine beside the knoll's yellow vein: when 500 Db of gold have reached the palace, the gods wake; "
     "then build each god a temple. @P Feed the town as on the marsh: three farms on the flood plain, a work "
     "camp and a granary among the houses nearest the plain, a bazaar; a fire house, an engineer's post, and "
     "a police station against thieves. Line the street with plots two deep on the green, wells behind "
     "them; then a second street behind them, with its own police station. @P Grow the town to 700 people."},
    {"Palm Oasis",
     "The king sends you down the river to an oasis in the desert. Water lies under the ground only on "
     "the green land by the river, which the water overlay shows. @P From the bend of the road lay a "
     "street straight on, the way the road came, over the sand to the green and the flood plain. Where it "
     "reaches the green, build a palace beside it; line the street with housing plots two deep on the "
     "green, wells behind them, and lay a second street behind the plots and line it too. @P Feed the "
     "town as in the hills: three farms on the flood plain with a road to them, a work camp and a granary "
     "near the plain, a bazaar among the houses, a fire house and an engineer's post. Build Osiris and Ra "
     "a temple each among the houses. @P Grow the town to 550 people."},
    {"Red Cliffs",
     "Quarry the cliffs and build a town worthy of its stone. Lay a street on from the bend of the road "
     "towards the river and line it with housing plots, wells among them; feed the town from farms on the "
     "flood plain with a work camp, a granary and a bazaar, keep it standing with a fire house and an "
     "engineer's post, and build temples to its gods, Osiris, Ra and Bast. @P The king will ask for "
     "tribute: send it from the kingdom advisor, which shows his favour. @P Grow the town to 700 people "
     "and keep the king's favour at 30 or more."},
    {"Delta Crossing",
     "Where the two roads meet, build the period's greatest city. Lay your streets from the bend of the "
     "road, feed the town from the flood plain and trade what you make. @P The ratings advisor follows "
     "the goals: a town of 800 people; a culture of 20 from temples, schools and entertainment; "
     "prosperity of 15 from houses that grow rich; the small pyramid the king asks for, which the "
     "monuments advisor follows; and the king's favour at 30."},
    {"Granite Quarry",
     "A new age begins at the granite quarry. Build a town and guard it well: border raiders have been "
     "seen in the south, though they are not expected before your third year here. @P Grow the town to "
     "500 people to win."},
};
// clang-format on

} // namespace

// Sets its entries whether or not they already have words, so it should run before
// demo_texts_editor, which leaves filled entries alone. In the other order, entry 214 of group 44
// would first get the editor's "Step" and then be set again here.
void demo_texts_flow(std::vector<std::vector<std::string>> &groups)
{
    // The rows need not be sorted by entry number. The first row of group 44 is entry 216, and the
    // lower ones, such as 77 and 21, come after it: a group too short for an entry is grown with
    // placeholders, and the later rows then put words in their place.
    for (const FlowText &t : flow_texts)
        demo_text_set(groups, t.group, t.n, t.text);
}

// Expects a message list that already has its full length, as it only changes elements that exist
// and never adds one. A list of 200 messages or fewer is left as it was.
void demo_messages_flow(std::vector<DemoMessage> &messages)
{
    // The bound is worked out from the array, so a briefing added at the end is picked up without
    // a change here.
    for (size_t m = 0; m < sizeof briefings / sizeof briefings[0]; m++) {
        // Message number of mission m, counted from 0: "Reed Marsh" goes to 200 and "Granite
        // Quarry", the sixth, to 205.
        const size_t t = 200 + m;
        // Must come before the first use of messages[t], which does no range check of its own.
        // Leaving the loop is enough, because t only grows and the later briefings would not fit
        // either. With 203 messages, for example, 200 to 202 are written and the loop ends at 203.
        if (t >= messages.size())
            break;
        // Replaces what the message held in its title, subtitle and body; other fields it may have
        // keep their values, as the element is not built anew.
        messages[t].title = briefings[m].title;
        // The same for each briefing, which is why Briefing has no field for it.
        messages[t].subtitle = "The demo campaign";
        // Title and body come from string literals, so they remain valid for the whole run of the
        // program, however long the message list is kept.
        messages[t].body = briefings[m].body;
    }
}
