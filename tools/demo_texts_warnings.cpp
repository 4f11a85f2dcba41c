// Demo wording of the on-screen warnings and the tutorial hints. Warnings are listed by their warning id;
// the text sits at entry id - 2 of the warning group. Ids whose wording is written elsewhere (the
// menus, the editor and the general table) are left out here.
#include "tools/demo_texts_warnings.h"

#include "tools/demo_text_files.h"

namespace
{

// Fills two groups of the demo text table from two constant lists, one of on-screen warnings and
// one of tutorial hints. Each row pairs a number with its wording, and demo_texts_warnings walks
// both lists, handing one row at a time to demo_text_set. The lists differ in what the number
// means: a warning row holds a warning id, which is shifted down by two to find its entry, while a
// hint row holds the entry itself. No state is kept here between calls; the results go into the
// groups the caller passes in.
constexpr int WARNING_GROUP = 19;
// The hints have a group of their own, so equal entry numbers do not collide: entry 17 here is the
// fire house hint, while entry 17 of the warning group is the granary advice, whose warning id is
// 19.
constexpr int HINT_GROUP = 62;

// One row of either table. A row is placed by its number and not by its position, so rows can be
// grouped by subject and a new one can go anywhere in its table. No number occurs twice within a
// table. Keep it so, as a repeat would send two wordings to the same entry, and the result would
// then depend on how demo_text_set treats an entry that is already filled.
struct Text {
    // In warning_texts this is the warning id and must be at least 2, or the shift would give a
    // negative entry. In hint_texts it is the entry, 17 to 28 without gaps, so a row moved between
    // the tables needs its number changed. Where ids are the steps of a scale, the wording must
    // keep their order: the city moods run from furious at id 105 to loving at id 116, which are
    // entries 103 to 114.
    int id;
    // Points at a string literal, which lasts as long as the program, so a row owns nothing and
    // needs no clean-up. The words are passed on exactly as written, with no values filled in
    // here.
    const char *text;
};

// clang-format off
const Text warning_texts[] = {
    // Refused placements.
    {2, "Cannot build here"}, {3, "Not enough money to build this"}, {4, "Only one of these per city"},
    {20, "Farms need flood plain or meadow ground"}, {21, "This must be built beside the water"},
    {22, "This must be built beside rock"}, {23, "This must be built beside trees"},
    {25, "This must be built on a straight shore"}, {49, "This must be built on a wall"},
    {50, "Cannot build while enemies are near"}, {56, "No water route leads from here"},
    {58, "This must be built beside reeds"}, {60, "A gold mine needs a palace first"},
    {61, "This needs open grazing ground"}, {66, "This must be built beside a road"},
    {68, "A ferry landing needs a straight shore across the river"},
    {74, "This complex already has that addition"}, {75, "Additions go on a temple complex"},
    {76, "No water under the ground here: the water overlay shows where"},
    {77, "Venues stand over a crossing of two roads, on a square free of buildings"},
    {78, "The complex must be finished first"}, {79, "A library needs papyrus in storage"},
    {84, "Every warship wharf is taken"}, {85, "An obelisk needs granite in storage"},
    {86, "A large obelisk needs more granite in storage"}, {90, "A sun temple needs sandstone in storage"},
    {206, "Every dock is taken"}, {213, "The pyramid does not fit on this site"},
    {214, "The pyramid's complex must be finished first"}, {215, "A festival square is centred on a road crossing"},
    {55, "Someone is on the bridge: it cannot be removed"}, {62, "Some plots have no road: no one will move in"},
    // Menus and windows.
    {13, "Not available here"}, {217, "Commands on"}, {218, "Commands off"},
    // Placement advice.
    {11, "No road runs along a side of this building"}, {207, "This shrine has no road beside it"},
    {17, "Not enough workers in the city to staff this"}, {19, "A granary needs a bazaar to give out its food"},
    {44, "Jugglers need a juggling school"}, {45, "Musicians need a conservatory"},
    {46, "Dancers need a dance school"}, {42, "A fort needs a recruiter to train soldiers"},
    {104, "Invaders are coming and the city has no army"}, {43, "A recruiter needs weapons to train soldiers"},
    {41, "A tower must stand on a wall"}, {38, "No groundwater here: the well stays dry"},
    {92, "Many people are out of work: build more workplaces"}, {93, "The granaries hold little food"},
    {27, "A brewery needs barley"}, {28, "A weaver needs flax"}, {29, "A potter needs clay"},
    {30, "A jeweller needs gems"}, {80, "A papyrus maker needs reeds"},
    {34, "Barley can be had: build a barley farm"}, {35, "Flax can be had: build a flax farm"},
    {36, "Clay can be had: build a clay pit"}, {37, "Gems can be had: build a gemstone mine"},
    {81, "Reeds can be had: build a reed gatherer"},
    {32, "A trade partner sells this: import it"}, {31, "No trade partner sells this"},
    {82, "A brick maker needs straw"}, {83, "Straw can be had: grow wheat on a farm"},
    {145, "A brick maker needs clay and straw"}, {146, "No trade partner sells clay"},
    {147, "A trade partner sells clay: import it"}, {148, "No trade partner sells straw"},
    {149, "A trade partner sells straw: import it"},
    {137, "A senet house needs beer"}, {138, "No trade partner sells beer"},
    {192, "Beer is sold only on routes not yet open"}, {168, "A trade partner sells barley: import it"},
    {169, "No trade partner sells barley"},
    {141, "A mortuary needs linen"}, {142, "No trade partner sells linen"},
    {196, "Linen is sold only on routes not yet open"}, {195, "Linen is for sale: import it"},
    {174, "A trade partner sells flax: import it"}, {175, "No trade partner sells flax"},
    {139, "Schools and libraries need papyrus"}, {140, "No trade partner sells papyrus"},
    {194, "Papyrus is sold only on routes not yet open"}, {193, "Papyrus is for sale: import it"},
    {170, "A trade partner sells reeds: import them"}, {171, "Reeds are sold only on routes not yet open"},
    {143, "A carpenter needs timber"}, {144, "Timber can be had: build a wood cutter"},
    {164, "This monument needs sandstone"}, {165, "Sandstone can be had: build a sandstone quarry"},
    {150, "The pyramid needs stone and limestone"}, {151, "Stone can be had: build a stone quarry"},
    {152, "No trade partner sells stone"}, {153, "A trade partner sells stone: import it"},
    {154, "Limestone can be had: build a limestone quarry"}, {155, "No trade partner sells limestone"},
    {156, "A trade partner sells limestone: import it"}, {157, "The pyramid needs stone"},
    {158, "The pyramid needs limestone"}, {159, "The pyramid needs bricks and limestone"},
    {160, "Bricks can be had: build a brick maker"}, {161, "No trade partner sells bricks"},
    {162, "A trade partner sells bricks: import them"}, {163, "The pyramid needs bricks"},
    {208, "The city has no juggling school"}, {209, "The city has no conservatory"},
    {210, "The city has no dance school"},
    // Migration advice: the general state, then the reasons newcomers stay away or come.
    {216, "Enemies in the city keep newcomers away"}, {122, "People are moving in: lay out more housing"},
    {123, "Newcomers find no room: lay out more housing"},
    {124, "Newcomers stay away"}, {125, "Newcomers stay away: there is no work"},
    {126, "Newcomers stay away: there is too little food"}, {127, "Newcomers stay away: taxes are too high"},
    {128, "Newcomers stay away: wages are too low"}, {129, "Newcomers stay away: housing is poor"},
    {130, "People are leaving and no one takes their place"},
    {131, "People are leaving the city"}, {132, "People are leaving: there is no work"},
    {133, "People are leaving: there is too little food"}, {134, "People are leaving: taxes are too high"},
    {135, "People are leaving: wages are too low"}, {136, "People are leaving: housing is poor"},
    // City mood, by tenths of sentiment, and its main complaint.
    {105, "The people are furious with you"}, {106, "The people are very angry"},
    {107, "The people are angry"}, {108, "The people are upset"}, {109, "The people are unhappy"},
    {110, "The people are restless"}, {111, "The people are content"}, {112, "The people are pleased"},
    {113, "The people are happy"}, {114, "The people are very happy"}, {115, "The people are delighted"},
    {116, "The people love you"}, {117, "The people complain of hunger"},
    {118, "The people complain there is no work"}, {119, "The people complain of high taxes"},
    {120, "The people complain of low wages"}, {121, "The people complain of poor housing"},
    // City health: falling by tenths from 0-9, rising from 10-19.
    {95, "City health is terrible: disease is spreading"}, {96, "City health is very poor"},
    {97, "City health is poor"}, {98, "City health is falling"}, {99, "City health is improving a little"},
    {100, "City health is improving"}, {101, "City health is much better"},
    // Crime, fires and losses.
    {103, "A mansion was robbed"}, {203, "A cart of goods was robbed"}, {102, "The palace was robbed"},
    {197, "The village palace was robbed"}, {198, "The town palace was robbed"},
    {199, "A mansion burned: savings were lost"}, {200, "The village palace burned: its funds are lost"},
    {201, "The town palace burned: its funds are lost"}, {202, "The palace burned: its funds are lost"},
    // Farms, the army and the game.
    {204, "Little or no granary room to spare for the coming harvest"},
    {205, "Far too little granary room for the coming harvest"},
    {51, "A company's morale is low: it will not fight well"}, {211, "The company cannot reach that place"},
    {212, "Game saved"},
};

// The tutorial hints, entries 17..28: mission 0, mission 1, mission 2. A hint that names a missing
// building goes when it is built; the others can stand for the rest of the mission, so they read as tips.
// Each fits its strip's room between the two ornaments, about 380 pixels in the warning font.
const Text hint_texts[] = {
    {17, "No fire house works yet: build one near the houses"},
    {18, "No engineer's post works yet: build one before walls crack"},
    {19, "Tip: shrines and temples keep the gods content"},
    {20, "Tip: houses grow when they have water, food and services"},
    {21, "Tip: a house needs a road beside it and a well close by"},
    {22, "Tip: trade is open; sell spare goods on your routes"},
    {23, "Tip: farms and workshops make goods to use and to sell"},
    {24, "Tip: wells need green ground; palace gold wakes the gods"},
    {25, "No physician or apothecary works yet: disease can spread"},
    {26, "Tip: the side panel's briefing button shows the mission's goals"},
    {27, "Tip: mortuaries and dentists keep the houses healthy"},
    {28, "Tip: grow the city until the mission's goals are met"},
};
// clang-format on

} // namespace

// Changes the caller's groups in place and returns nothing, so a caller gets no sign of a row that
// could not be set. The two loops write to different groups and neither reads what the other
// wrote, so their order does not matter. An id without a row, such as 5, leads to no call for its
// entry.
void demo_texts_warnings(std::vector<std::vector<std::string>> &groups)
{
    // The subtraction belongs here and not in the table, so the rows can be compared directly with
    // the warning ids used elsewhere. Id 2 goes to entry 0, id 20 (the farm placement text) to
    // entry 18, and the highest id, 218, to entry 216. Writing entries into the table instead
    // would move each text two places down.
    for (const Text &t : warning_texts)
        demo_text_set(groups, WARNING_GROUP, t.id - 2, t.text);
    // No shift here: hint 17 goes to entry 17 and hint 28 to entry 28. Taking 2 off, as the
    // warnings do, would put the first hint at entry 15 and leave entries 27 and 28 without their
    // wording.
    for (const Text &t : hint_texts)
        demo_text_set(groups, HINT_GROUP, t.id, t.text);
}
