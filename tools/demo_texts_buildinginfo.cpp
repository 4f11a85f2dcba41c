// Demo wording of the building information window. Most pages follow a few patterns (a title, a sentence
// for how well the building is staffed, a progress or stock line), so their sentences are made here from
// the building's name by one rule per pattern; the texts particular to a page are listed as they stand.
#include "tools/demo_texts_buildinginfo.h"

#include "tools/demo_text_files.h"
#include "tools/demo_texts_buildings.h"

#include <cctype>
#include <cstddef>

namespace
{

using Groups = std::vector<std::vector<std::string>>;

// One fixed sentence or fragment for one slot: group picks the list of strings, n the place in
// that list. The rows of page_texts are filled by position, and both numbers are plain ints, so
// swapped numbers still compile and put the text in another slot.
struct Text {
    int group;
    int n;
    // Points at a string literal, which lives as long as the program, so the table can hold bare
    // pointers without owning anything.
    const char *text;
};

// The state sentences a page's rule chooses among.
enum Rule {
    // rule_sentences writes nothing for this value; the title comes from the loop in
    // demo_texts_buildinginfo, and whatever else the page says must be listed in page_texts.
    TITLE_ONLY, // a title, and a sentence (G, 1) that the page's own texts give
    // Covers only the two states that such pages share. A page with a further state lists it
    // itself, as group 82 does with entry 4 for missing linen.
    STAFF,      // no workers (G, 2), at work (G, 3)
    // Uses entries 2 to 9 without a gap, so a text particular to such a page must avoid them.
    // Group 164 keeps to this by putting its own sentence in entry 1.
    PATROL,     // no workers (G, 9), walker out (G, 2) or home (G, 3), staffing (G, 4..8)
    // The staffing run starts at entry 2 here but at entry 4 under PATROL, so a page given the
    // wrong one of these rules would show a sentence about something else: entry 2 is full
    // staffing here and a walker in the streets there.
    TRAINER,    // no workers (G, 7), staffing (G, 2..6)
    // Entry 4 means that no sentries have arrived, not a staffing step as it does under PATROL and
    // TRAINER.
    TOWER,      // no workers (G, 2), sentries on watch (G, 3), no sentries (G, 4)
};

// One row per page whose sentences follow a shared pattern. Each group appears once in
// service_pages and in none of the rows of producers, so these rows can be reordered freely.
struct Page {
    int group;
    // A number in the building types, which is a different series from the text groups though the
    // two overlap: group 170 belongs to type 173, while type 170 has group 167. Exchanging the two
    // in a row compiles and gives the wrong page the wrong name.
    int type; // the building named in the title
    // Must agree with the entry numbers the page reads, because the same number carries different
    // meanings under different rules: entry 3 is a building at work under STAFF and a walker at
    // home under PATROL.
    Rule rule;
};

// clang-format off
const Page service_pages[] = {
    {71, 30, TITLE_ONLY}, {72, 31, TITLE_ONLY}, {73, 32, TITLE_ONLY}, {74, 33, TITLE_ONLY},
    {179, 199, TITLE_ONLY}, {75, 34, TRAINER}, {76, 35, TRAINER}, {77, 36, TRAINER}, {78, 37, TRAINER},
    {81, 46, STAFF}, {82, 47, STAFF}, {84, 49, STAFF}, {83, 206, STAFF}, {85, 51, STAFF}, {87, 53, STAFF},
    {88, 55, PATROL}, {164, 167, PATROL}, {104, 81, PATROL}, {176, 184, TITLE_ONLY},
    {91, 59, TOWER}, {169, 172, TOWER}, {170, 173, TOWER}, {135, 94, TITLE_ONLY}, {136, 95, TITLE_ONLY},
    {107, 90, TITLE_ONLY}, {108, 180, TITLE_ONLY}, {109, 92, TITLE_ONLY}, {89, 57, TITLE_ONLY},
    {90, 58, TITLE_ONLY}, {167, 170, TITLE_ONLY}, {168, 171, TITLE_ONLY}, {80, 41, TITLE_ONLY},
    {155, 138, TITLE_ONLY}, {110, 98, TITLE_ONLY}, {111, 99, TITLE_ONLY}, {134, 80, TITLE_ONLY},
    {131, 88, TITLE_ONLY}, {132, 89, TITLE_ONLY}, {133, 93, TITLE_ONLY}, {174, 181, TITLE_ONLY},
    {175, 182, TITLE_ONLY}, {100, 74, TITLE_ONLY}, {101, 75, TITLE_ONLY}, {102, 76, TITLE_ONLY},
    {159, 136, TITLE_ONLY}, {188, 209, TITLE_ONLY}, {106, 86, TITLE_ONLY}, {97, 70, TITLE_ONLY},
    {98, 71, TITLE_ONLY}, {99, 72, TITLE_ONLY},
};

// The production pages: the building, what it makes, what it works with (nullptr: nothing) and whether it
// grows a crop.
struct Producer {
    // The group receives entries 0 to 11 for any producer, 12 as well if there is an input, and 14
    // as well if there is a crop. Texts particular to one page, such as entry 13 of group 154,
    // belong in page_texts.
    int group;
    int type;
    // Is put into the sentence after "produces" as it stands, so it must be a lower-case phrase
    // without a full stop that reads well there, such as "brickwork for the monuments".
    const char *product;
    // Is used twice, inside a sentence and at the start of a label, so it is written in lower case
    // here and producer_sentences raises the first letter for the label. A producer without one
    // must have nullptr, not an empty string, since only the pointer is tested.
    const char *input;
    // Chooses the wording of the progress line and nothing else. Farms speak of a harvest; reeds
    // have false, although they grow, and so get the wording for a load of work.
    bool crop;
};
// Each row fills its own group and no two share one, so the order of the rows has no effect. No
// row has both a crop and an input, though producer_sentences would handle the pair, since entries
// 12 and 14 do not clash.
const Producer producers[] = {
    {181, 100, "barley", nullptr, true}, {115, 101, "flax", nullptr, true},
    {112, 102, "wheat", nullptr, true}, {113, 103, "lettuce", nullptr, true},
    {114, 104, "pomegranates", nullptr, true}, {182, 105, "chickpeas", nullptr, true},
    {183, 196, "figs", nullptr, true}, {116, 195, "reeds", nullptr, false},
    {117, 194, "meat", "straw", false}, {118, 106, "stone", nullptr, false},
    {119, 107, "limestone", nullptr, false}, {192, 216, "granite", nullptr, false},
    {194, 221, "sandstone", nullptr, false}, {162, 161, "gold", nullptr, false},
    {193, 217, "copper", nullptr, false}, {163, 162, "gems", nullptr, false},
    {121, 109, "clay", nullptr, false}, {120, 108, "timber", nullptr, false},
    {154, 115, "game", nullptr, false}, {122, 110, "beer", "barley", false},
    {123, 111, "linen", "flax", false}, {124, 112, "weapons", "copper", false},
    {125, 113, "luxury goods", "gems", false}, {126, 114, "pottery", "clay", false},
    {190, 203, "papyrus", "reeds", false}, {185, 205, "chariots", "timber", false},
    {180, 204, "bricks", "clay", false}, {171, 177, "carpentry for the monuments", "timber", false},
    {172, 178, "brickwork for the monuments", "bricks", false},
    {173, 179, "masonry for the monuments", "stone", false},
};

// Several texts are fragments to be followed by something else: "Pays" goes with "in taxes this
// year.", and entry 102 of group 127 ends in an open bracket, so keep their odd endings. Where a
// literal is split over two lines the compiler joins the parts with nothing between, so the space
// at the break is needed. Many reasons of group 127 come in pairs 30 apart: 49 says that a house
// will decline for want of food, 79 that it needs food to improve. Reword such pairs together.
const Text page_texts[] = {
    // Building type 0: the rubble of no known building, a walker with no home or destination.
    {41, 0, "No building"},
    // The hunting lodge's stock line.
    {154, 13, "Game in store:"},
    // The mortuary at work with no linen in store: its embalmer stays in.
    {82, 4, "This mortuary has no linen: its embalmers stay in until a cart brings some."},
    // The house page.
    {127, 20, "people live here."}, {127, 21, "too many for the house."}, {127, 22, "Room for more:"},
    {127, 23, "No tax collector has called."}, {127, 24, "Pays"}, {127, 25, "in taxes this year."},
    {127, 26, "The people here are delighted with life in the city."},
    {127, 27, "The people here are happy with life in the city."},
    {127, 28, "The people here are content."}, {127, 29, "The people here are getting restless."},
    {127, 30, "The people here are unhappy."}, {127, 31, "The people here are angry."},
    {127, 32, "The people here are about to leave."},
    {127, 33, "A house of this kind eats no food yet; to grow, it wants food from a bazaar's trader."},
    {127, 102, "Its surroundings are spoilt by a neighbour ("},
    {127, 103, "Move the neighbour away, or make the place more pleasant with gardens and statues."},
    {127, 107, "Disease has struck this house. It has been ill for"},
    // Why a house does not evolve: its own level's needs (reason + 40).
    {127, 40, "This house is declining: its surroundings are too unpleasant."},
    {127, 41, "This house will decline: it has no water. Build a well within two tiles of it."},
    {127, 42, "This house will decline: it needs clean water from a water supply."},
    {127, 43, "This house will decline: it has no entertainment."},
    {127, 44, "This house will decline: it has almost no entertainment."},
    {127, 45, "This house will decline: it has too little entertainment."},
    {127, 46, "This house will decline: it wants more entertainment."},
    {127, 47, "This house will decline: it wants a little more entertainment."},
    {127, 48, "This house will decline: it wants the best entertainment."},
    {127, 49, "This house will decline: it has no food. A bazaar's trader must pass by."},
    {127, 50, "This house will decline: it needs a second kind of food."},
    {127, 51, "This house will decline: it needs a third kind of food."},
    {127, 54, "This house will decline: it needs a scribal school nearby."},
    {127, 55, "This house will decline: it needs a library as well as its school."},
    {127, 56, "This house will decline: it needs a scribal school as well as its library."},
    {127, 57, "This house will decline: it needs better schooling."},
    {127, 58, "This house will decline: it needs a courthouse's magistrate."},
    {127, 59, "This house will decline: it has no pottery."},
    {127, 60, "This house will decline: it needs a temple nearby."},
    {127, 61, "This house will decline: it needs temples to two gods nearby."},
    {127, 62, "This house will decline: it needs temples to three gods nearby."},
    {127, 63, "This house will decline: it needs a dentist's visits."},
    {127, 64, "This house will decline: it needs an apothecary or a physician."},
    {127, 65, "This house will decline: besides its physician it needs a mortuary."},
    {127, 66, "This house will decline: it needs a physician's visits."},
    {127, 67, "This house will decline: it has no linen."},
    {127, 69, "This house will decline: it has too little beer."},
    {127, 100, "This is the finest house a city can have."},
    {127, 110, "This house will decline: it needs a second kind of luxury goods, which the city lacks. They can "
               "be had from"},
    {127, 112, "This house will decline: it needs luxury goods. They can be had from"},
    // What it needs to reach the next level.
    {127, 70, "To improve, this house needs more pleasant surroundings."},
    {127, 71, "To improve, this house needs water: build a well within two tiles of it."},
    {127, 72, "To improve, this house needs clean water from a water supply."},
    {127, 73, "To improve, this house needs some entertainment."},
    {127, 74, "To improve, this house needs a little more entertainment."},
    {127, 75, "To improve, this house needs more entertainment."},
    {127, 76, "To improve, this house needs much more entertainment."},
    {127, 77, "To improve, this house needs better entertainment."},
    {127, 78, "To improve, this house needs the best entertainment."},
    {127, 79, "To improve, this house needs food from a bazaar."},
    {127, 80, "To improve, this house needs a second kind of food."},
    {127, 81, "To improve, this house needs a third kind of food."},
    {127, 84, "To improve, this house needs a scribal school nearby."},
    {127, 85, "To improve, this house needs a library as well as its school."},
    {127, 86, "To improve, this house needs a scribal school as well as its library."},
    {127, 88, "To improve, this house needs a courthouse's magistrate."},
    {127, 89, "To improve, this house needs pottery."},
    {127, 90, "To improve, this house needs a temple nearby."},
    {127, 91, "To improve, this house needs temples to two gods nearby."},
    {127, 92, "To improve, this house needs temples to three gods nearby."},
    {127, 93, "To improve, this house needs a dentist's visits."},
    {127, 94, "To improve, this house needs an apothecary or a physician."},
    {127, 95, "To improve, this house needs a mortuary as well as its physician."},
    {127, 96, "To improve, this house needs a physician's visits."},
    {127, 97, "To improve, this house needs linen."},
    {127, 99, "To improve, this house needs more beer."},
    {127, 101, "This house has everything it needs and will improve soon."},
    {127, 104, "This house has everything it needs, but no room to grow: clear the land beside it."},
    {127, 108, "To improve, this house needs luxury goods. They can be had from"},
    {127, 114, "To improve, this house needs a second kind of luxury goods. They can be had from"},
    // The vacant plot.
    {128, 0, "Vacant plot"},
    {128, 1, "A road passes near this plot: newcomers will settle here. To grow beyond a hut, their house "
             "will need a well within two tiles of it."},
    {128, 2, "No road comes near this plot: nobody will move in."},
    // The employment line.
    {69, 0, "needed)"},
    {69, 16, "Nobody lives in the city yet to work here."},
    {69, 17, "No houses are near enough to send workers."},
    {69, 18, "This kind of work has no workers at all: the city needs more people."},
    {69, 19, "Workers are short for this kind of work."},
    {69, 20, "Only a few houses are near enough to send workers, so the staff may run short."},
    {69, 25, "This building has no road beside it, so its workers cannot reach it."},
    {8, 12, "worker"}, {8, 16, "unit"}, {8, 17, "units"}, {8, 44, "day"}, {8, 45, "days"},
    // Performers and their venues.
    {71, 1, "Musicians and jugglers perform here."},
    {71, 2, "Nobody performs here: no musician or juggler has come."}, {71, 3, "Musicians and jugglers play here."},
    {71, 4, "Musicians play here."}, {71, 5, "Jugglers perform here."},
    {71, 6, "This bandstand has no workers."},
    {71, 7, "No musicians are booked."}, {71, 8, "Musicians are booked for"},
    {71, 9, "No jugglers are booked."}, {71, 10, "Jugglers are booked for"},
    {72, 1, "Jugglers perform here."}, {72, 2, "Nobody performs here: no juggler has come."},
    {72, 3, "Jugglers perform here."}, {72, 4, "This booth has no workers."},
    {72, 5, "No jugglers are booked."}, {72, 6, "Jugglers are booked for"},
    {73, 1, "People play senet here and drink beer."}, {73, 4, "This senet house has no workers."},
    {73, 7, "Beer in store:"},
    {74, 1, "Dancers, musicians and jugglers perform here."},
    {74, 2, "Nobody performs here."}, {74, 3, "Dancers, musicians and jugglers perform here."},
    {74, 4, "Dancers and musicians perform here."}, {74, 5, "Dancers and jugglers perform here."},
    {74, 6, "Musicians and jugglers perform here."}, {74, 7, "Jugglers perform here."},
    {74, 8, "Musicians play here."}, {74, 9, "Dancers perform here."},
    {74, 10, "This pavilion has no workers."},
    {74, 11, "No jugglers are booked."}, {74, 12, "Jugglers are booked for"},
    {74, 13, "No musicians are booked."}, {74, 14, "Musicians are booked for"},
    {74, 15, "No dancers are booked."}, {74, 16, "Dancers are booked for"},
    // The work camp.
    {179, 1, "Labourers from the camp farm the flood plain and work on the monuments."},
    {179, 2, "This work camp has no workers."}, {179, 3, "The labourers wait for work."},
    {179, 4, "The labourers are at work."}, {179, 5, "The labourers work the farms of the flood plain."},
    {179, 6, "The labourers work on the monuments."},
    {179, 7, "The labourers work on the farms and the monuments."},
    // Civic and military pages.
    {164, 1, "Firemen walk the streets and put out the fires they find."},
    {176, 1, "The magistrate's visits keep crime down."}, {176, 2, "This courthouse has no workers."},
    {176, 3, "It is badly short of workers."}, {176, 4, "It has half the workers it needs."},
    {176, 5, "It is short of a few workers."}, {176, 6, "It has all the workers it needs."},
    {176, 7, "The magistrate is out in the streets."}, {176, 8, "The magistrate is at the court."},
    {176, 9, "Fines collected:"},
    {170, 1, "Sentries on the walls shoot at enemies who come near."},
    {135, 1, "It trains soldiers, but it is short of workers."}, {135, 2, "This academy has no workers."},
    {135, 3, "It trains the soldiers who pass through it."},
    {136, 2, "weapons"}, {136, 3, "This recruiter has no workers."},
    {136, 4, "No fort or tower asks for soldiers."},
    {136, 5, "It gathers soldiers without weapons at full speed."},
    {136, 6, "It gathers soldiers without weapons, a little slowly."},
    {136, 7, "It gathers soldiers without weapons, slowly."},
    {136, 8, "It gathers soldiers without weapons, very slowly."},
    {136, 9, "It sends armed soldiers at full speed."}, {136, 10, "It sends armed soldiers, a little slowly."},
    {136, 11, "It sends armed soldiers, slowly."}, {136, 12, "It sends armed soldiers, very slowly."},
    {136, 13, "chariots"}, {136, 14, "chariot"}, {136, 15, "weapon"},
    {107, 1, "The water lift fills the irrigation ditches."}, {107, 2, "This water lift has no workers."},
    {107, 3, "The water lift stands dry: it must touch the river."},
    {108, 1, "It sends water carriers at full strength."}, {108, 2, "It is short of a few workers."},
    {108, 3, "It is short of workers."}, {108, 4, "It has half the workers it needs."},
    {108, 5, "It is badly short of workers."}, {108, 6, "It has almost no workers."},
    {108, 7, "This water supply has no workers."},
    {109, 1, "The well gives water to every house within two tiles of it. The finer houses need a water "
             "supply's carrier as well."},
    {109, 2, "Every house near this well has water from a water supply: the well is not needed."},
    {109, 3, "No house stands within two tiles of this well to draw water here."},
    {89, 1, "The company of this fort is away fighting."}, {89, 2, "The company of this fort is at home."},
    {90, 1, "The gatehouse lets your people through the wall and keeps enemies out."},
    {167, 1, "The gatehouse lets your people through the wall and keeps enemies out."},
    {168, 1, "The gatehouse lets your people through the wall and keeps enemies out."},
    {80, 1, "Statues make the land around them more pleasant."}, {80, 2, "Arch"},
    {80, 3, "The arch makes the street around it more pleasant."},
    {155, 1, "Walkers who roam turn back here; carts and traders pass."},
    {110, 1, "The oracle is consulted by the people of the city."},
    {111, 1, "Ruins of a building that burnt or fell down."}, {140, 0, "Rubble"},
    {140, 1, "Rubble of a building that burnt or fell down. It can be cleared."},
    {134, 1, "A mission post of the kingdom."},
    {131, 1, "The people of this land live here."}, {132, 1, "The chief of the people of this land."},
    {133, 1, "A field of the people of this land."},
    {174, 1, "The transport ship waits here for soldiers to carry."},
    {175, 1, "The warship waits here for its orders."},
    // Shipwright, dock, fishing wharf, ferry.
    {100, 2, "Building a boat:"}, {100, 3, "done."}, {100, 4, "No wharf wants a boat."},
    {100, 5, "The boat is nearly ready."}, {100, 6, "The boat is ready to sail."},
    {100, 7, "Timber in store:"}, {100, 9, "It has too little timber to build a boat."},
    {100, 10, "It waits for timber."},
    {101, 2, "This dock has no workers."}, {101, 3, "The dockers are badly short of hands."},
    {101, 4, "The dockers are short of hands."}, {101, 5, "The dockers unload the ship."},
    {101, 6, "This dock has no workers and no ship."}, {101, 7, "No ship is here; the dock is short of workers."},
    {101, 8, "No ship is here; the dock is nearly ready."}, {101, 9, "No ship is here; the dock is ready."},
    {102, 2, "The wharf waits for its fishing boat."}, {102, 3, "The boat sails to the fishing grounds."},
    {102, 4, "The boat is fishing."}, {102, 5, "The boat sails home with its catch."},
    {102, 6, "The boat is moored at the wharf."}, {102, 7, "The catch is being unloaded."},
    {102, 8, "The boat is at sea."}, {102, 9, "The city has stopped fishing."},
    {159, 1, "No landing on the other bank is paired with this one."},
    {159, 2, "The landing on the other bank has no road."},
    {159, 3, "The landing on the other bank has no workers."},
    // The palace and the tax office.
    {105, 2, "Funds held:"}, {106, 2, "Taxes gathered:"}, {106, 5, "Its collectors work at full strength."},
    {106, 6, "It is short of a few collectors."}, {106, 7, "It has half the collectors it needs."},
    {106, 8, "It is badly short of collectors."}, {106, 9, "It has almost no collectors."},
    {106, 10, "This tax office has no workers."}, {106, 11, "The city has no palace to send the taxes to."},
    {106, 12, "The palace has no workers: the taxes cannot be counted."},
    // The festival square and its advice.
    {188, 1, "Festivals to the gods are held here."},
    {58, 15, "since the city's last festival."}, {58, 16, "Plan a festival"},
    {58, 34, "The festival will be held in"}, {58, 52, "Festivals are held too often to plan another now."},
    {58, 53, "A festival is planned for"}, {58, 54, "this month."},
    {295, 0, "The people have just celebrated a festival."},
    {295, 1, "The people still talk of the last festival."},
    {295, 2, "A festival would please the people and the gods."},
    {295, 3, "The people would welcome a festival."},
    {295, 4, "The people long for a festival."},
    {295, 5, "It is long since the last festival: a festival would lift the gods' moods."},
    {295, 6, "The city has held no festival for years; each month a god waits for one weighs on its mood."},
    {295, 7, "Another festival so soon would please nobody."},
    {295, 8, "Wait a few months before the next festival."},
    {295, 9, "A festival may be planned again soon."},
    // Temples and shrines.
    {92, 0, "Temple of Osiris"}, {93, 0, "Temple of Ra"}, {94, 0, "Temple of Ptah"}, {95, 0, "Temple of Seth"},
    {96, 0, "Temple of Bast"}, {161, 0, "Shrine to Osiris"}, {161, 2, "Shrine to Ra"},
    {161, 4, "Shrine to Ptah"}, {161, 6, "Shrine to Seth"}, {161, 8, "Shrine to Bast"},
    // The bazaar, the granary and the storage yard.
    {97, 2, "This bazaar has no workers: it sells nothing."}, {97, 4, "The bazaar has no food to sell."},
    {97, 6, "Orders"}, {97, 7, "What the bazaar buys"}, {97, 8, "Buy it"}, {97, 9, "Do not buy it"},
    {97, 10, "The buyer waits for goods to fetch."}, {97, 11, "The buyer is out to fetch the goods beside."},
    {97, 12, "The buyer brings back the goods beside."},
    {98, 2, "Food in store:"}, {98, 3, "Room for"}, {98, 4, "The kingdom supplies the bazaars with food."},
    {98, 5, "Orders"}, {98, 6, "What the granary accepts"},
    {99, 2, "Orders"}, {99, 3, "What the storage yard accepts"}, {99, 7, "Refuse everything"},
    {99, 8, "Refused"}, {99, 13, "The storage yard is nearly full."}, {99, 14, "The storage yard is full."},
    {99, 15, "The cart waits for goods to carry."}, {99, 16, "The cart is out with its load."},
    {99, 17, "The cart is on its way back."}, {99, 18, "Accept"}, {99, 19, "Get"},
    {99, 20, "Empty the granary"}, {99, 21, "Empty the yard"}, {99, 22, "Nothing is stored here."},
    {99, 23, "block of"}, {99, 24, "blocks of"}, {99, 25, "a quarter"}, {99, 26, "half"},
    {99, 27, "three quarters"}, {99, 28, "all"}, {99, 29, "of the yard"}, {99, 30, "of the granary"},
    {99, 31, "as much as it holds"}, {99, 32, "Accept up to"},
    {99, 33, "The cart brings goods in."},
    // Farms: irrigation, the flood plain's workers, the next harvest; the meat farm's progress.
    {112, 12, "the soil is"}, {112, 13, "fertile."},
    {177, 0, "The farm has water from an irrigation ditch."}, {177, 1, "The farm has no irrigation water."},
    // A flood plain farm is harvested as the river rises, just before it covers the plain; the flood's month
    // follows.
    {177, 2, "The harvest comes in just before the flood of"},
    {177, 5, "No labourers now: they come from a work camp, by a road joined to the camp's, and return "
                "after the flood."},
    {177, 6, "Labourers from a work camp farm this land."},
    {180, 12, "It has no straw to mix with the clay."}, {180, 13, "Clay:"}, {180, 14, "Straw:"},
    // The grounds that have a page of their own.
    {79, 0, "Garden"}, {79, 1, "Gardens make the land around them more pleasant."},
    {139, 0, "Mud wall"}, {139, 1, "Walls keep enemies out of the city."},
    {165, 0, "Brick wall"}, {165, 1, "Walls keep enemies out of the city."},
    {166, 0, "Stone wall"}, {166, 1, "Walls keep enemies out of the city."},
    {141, 0, "Irrigation ditch"}, {141, 1, "The ditch carries water to the farms beside it."},
    {141, 2, "The ditch is dry: a water lift must fill it."},
    {137, 0, "Plaza"}, {137, 1, "A paved plaza makes the streets around it more pleasant."},
};

// The months in full, for the next harvest and the festival's date.
const char *const month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// The grounds of the generic terrain page by subtype: name (70, 10 + s), and description (70, 35 + s).
struct Ground {
    // Is added to two bases in group 70, so it must stay between 1 and 25. Subtype 26 would put
    // its name in entry 36, which holds the description of subtype 1, and subtype 0 would put its
    // description in entry 35, which holds the name of subtype 25.
    int subtype;
    const char *name;
    const char *description;
};
// The subtypes have gaps, for example 7 to 9, so each row states its number instead of relying on
// its place in the table. A gap leaves both of its entries unwritten by this table.
const Ground grounds[] = {
    {1, "Trees", "Wood cutters fell trees for timber. Trees grow back in time."},
    {2, "Rock", "Quarries cut stone from rock. Nothing else can be built on it."},
    {3, "Water", "The river. Boats sail on it, and fishermen fish in it."},
    {4, "Scrub", "Rough land. It can be built on."},
    {5, "Marked rock", "Rock marked for a monument."},
    {6, "Road", "Walkers and carts go along roads."},
    {10, "Land", "Open land. Most buildings can stand on it; a well only where water lies under the ground, as "
                 "the water overlay shows."},
    {11, "Bridge", "A bridge over the water."},
    {14, "The way in", "Newcomers and traders come into the land here."},
    {15, "The way out", "Those who leave the land go this way."},
    {16, "Ore rock", "This rock holds ore: mines dig gold or copper from it."},
    {17, "Plain rock", "Rock without ore. Quarries can cut stone from it."},
    {19, "Flood plain", "The Nile waters this land each year. Farms here need labourers from a work camp. A "
                        "farm the flood reached shows this page until all its ground is dry again."},
    {20, "Flooded plain", "The Nile covers this land now. A farm standing here is under the water: it is "
                          "still yours, and grows again once the flood has gone and its ground is dry."},
    {21, "Marsh", "Reeds grow here; reed gatherers cut them."},
    {22, "Sand dunes", "Dunes of the desert. Nothing can be built on them."},
    {25, "Meadow", "Good land for farms away from the flood."},
};
// clang-format on

std::string lower_first(const char *name)
{
    // Works on a copy, so the name keeps its capital where it is used as a title. The name must
    // not be null, because building a std::string from a null pointer is undefined.
    std::string s = name;
    // An empty name has no first letter to change and is returned as it is. The cast to unsigned
    // char below is needed because std::tolower is undefined for negative values, which a plain
    // char can hold for letters outside ASCII. Only the first letter changes, so capitals later in
    // a name survive.
    if (!s.empty())
        s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// Lets the rules pass sentences joined from several parts, which are std::string values, to
// demo_text_set, which is given a C string. Fixed literals that need no joining can go to
// demo_text_set directly.
void set(Groups &groups, int group, int n, const std::string &text)
{
    // The pointer from c_str is good only while text lives, and text is often a temporary made by
    // the caller. It lasts until this call is over, so the pointer must not be kept beyond it.
    demo_text_set(groups, group, n, text.c_str());
}

// Writes the sentences of the page's rule and leaves entries 0 and 1 alone: the caller sets the
// title, and entry 1 is left to page_texts. That keeps the rules independent of both.
void rule_sentences(Groups &groups, const Page &p)
{
    // In lower case because the sentences below use the name after "This" or "The", not at their
    // start.
    const std::string name = lower_first(demo_building_name(p.type));
    // Ordered from full staff to almost none, and the position in the array is the offset of the
    // entry. Reordering the lines would attach them to the wrong staffing step. A building with no
    // workers at all is not a step here; it has an entry of its own.
    const char *const staffing[5] = {"It has all the workers it needs.", "It is short of a few workers.",
                                     "It has half the workers it needs.", "It is badly short of workers.",
                                     "It has almost no workers."};
    // There is no default, so a new Rule value without a case of its own would pass through and
    // leave the page with just its title and its own texts.
    switch (p.rule) {
    // The walker's sentence is general because unlike services share it. Page 82 adds its own
    // third state, which is why the rule stops at entry 3.
    case STAFF:
        set(groups, p.group, 2, "This " + name + " has no workers: it serves nobody.");
        set(groups, p.group, 3, "The " + name + "'s walker serves the houses it passes.");
        break;
    // The order of the calls is free, since each writes a different entry; the entry numbers are
    // what must stay fixed.
    case PATROL:
        set(groups, p.group, 9, "This " + name + " has no workers.");
        set(groups, p.group, 2, "Its walker is out in the streets.");
        set(groups, p.group, 3, "Its walker is back; another sets out soon.");
        // Fills entries 4 to 8: k = 0 puts "It has all the workers it needs." in 4, and k = 4 puts
        // "It has almost no workers." in 8. One more step would run into entry 9, the sentence for
        // no workers.
        for (int k = 0; k < 5; k++)
            set(groups, p.group, 4 + k, staffing[k]);
        break;
    // The braces give the array below a scope of its own. Without them the later case labels would
    // jump past its initialisation, which C++ does not allow.
    case TRAINER: {
        set(groups, p.group, 7, "This " + name + " has no workers: it trains nobody.");
        const char *const pace[5] = {"It trains performers at full speed.",
                                     "It trains performers a little slowly.", "It trains performers slowly.",
                                     "It trains performers very slowly.", "It hardly trains anyone."};
        // Fills entries 2 to 6, full speed first, so k = 2 puts "It trains performers slowly." in
        // entry 4. Entry 7, set above, directly follows the slowest step.
        for (int k = 0; k < 5; k++)
            set(groups, p.group, 2 + k, pace[k]);
        break;
    }
    // The wording does not use the building's name, so the pages of groups 91, 169 and 170 get the
    // same three sentences and differ in their titles.
    case TOWER:
        set(groups, p.group, 2, "This tower has no workers.");
        set(groups, p.group, 3, "Its sentries watch over the walls.");
        set(groups, p.group, 4, "No sentries: the recruiter has sent none yet.");
        break;
    // An explicit empty case shows that writing nothing is intended for these pages.
    case TITLE_ONLY:
        break;
    }
}

// Builds a whole production page from one row. Crop and input are handled separately, and the
// entries they decide do not overlap. For beer made from barley the page gets entries 0 to 12; for
// a wheat farm it gets 0 to 11 and 14, and the list in page_texts then adds 12 and 13 about the
// soil.
void producer_sentences(Groups &groups, const Producer &p)
{
    const int g = p.group;
    // For use inside the sentences; the title just below takes the name again with its capital.
    const std::string name = lower_first(demo_building_name(p.type));
    set(groups, g, 0, demo_building_name(p.type));
    set(groups, g, 1, "The " + name + " produces " + p.product + ".");
    // Entries 2 and 3 are the two ends of one progress line, so they must be changed together:
    // "Ready:" goes with "of the next harvest;" and "Work on the next load:" goes with "done.".
    // Entry 14 is written for crops only.
    if (p.crop) {
        set(groups, g, 2, "Ready:");
        set(groups, g, 3, "of the next harvest;");
        set(groups, g, 14, "The next harvest comes in");
    } else {
        set(groups, g, 2, "Work on the next load:");
        set(groups, g, 3, "done.");
    }
    set(groups, g, 4, "The city has stopped this work.");
    set(groups, g, 5, "This " + name + " has no workers: nothing is produced.");
    // Runs from full staff to almost none like the list in rule_sentences, but speaks of the work
    // as well, and here too the position decides the entry.
    const char *const pace[5] = {"It has all its workers and works at full speed.",
                                 "It is short of a few workers and works a little slowly.",
                                 "It has half its workers and works slowly.",
                                 "It is badly short of workers and works very slowly.",
                                 "It has almost no workers and hardly works."};
    // Fills entries 6 to 10, so half staff, k = 2, lands in 8. The run fits exactly between the
    // sentence for no workers in 5 and the one for missing input in 11.
    for (int k = 0; k < 5; k++)
        set(groups, g, 6 + k, pace[k]);
    // The test must come before any string is made from the pointer, since a null one is undefined
    // there. With "clay" the page gets "It has no clay to work with." in 11 and "Clay in store:"
    // in 12. The explicit std::string below is needed because two C strings cannot be joined with
    // a plus sign.
    if (p.input) {
        set(groups, g, 11, std::string("It has no ") + p.input + " to work with.");
        // A copy, because the table's text is constant and its lower-case form is still what the
        // sentence needs.
        std::string label = p.input;
        // The label starts its line, so its first letter is raised: "copper" becomes "Copper". As
        // in lower_first, the cast keeps a negative char away from the library function.
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
        set(groups, g, 12, label + " in store:");
    } else {
        set(groups, g, 11, "It has nothing to work with.");
    }
}

} // namespace

// Fills the groups in passes, patterns first and listed texts after them. That order matters for
// entry 12 of group 180: the producer rule writes "Clay in store:" there, and the list then writes
// the sentence about missing straw, with "Clay:" and "Straw:" in 13 and 14. Run the other way
// round, the rule's label would be written last. The passes after the list fill entries that no
// earlier pass uses.
void demo_texts_buildinginfo(Groups &groups)
{
    // Sets the title for every rule, so that no rule has to, and takes the name unchanged with its
    // capital.
    for (const Page &p : service_pages) {
        set(groups, p.group, 0, demo_building_name(p.type));
        // Does nothing for a TITLE_ONLY page, whose sentences arrive with the page_texts pass
        // further down.
        rule_sentences(groups, p);
    }
    // Could equally run before the service pages, as the two tables have no group in common.
    for (const Producer &p : producers)
        producer_sentences(groups, p);
    // Has to stay after both loops above, so that a text listed for one page is written over the
    // one its pattern gave. The texts are C strings already, so they skip the set helper.
    for (const Text &t : page_texts)
        demo_text_set(groups, t.group, t.n, t.text);
    // The entry is the month counted from zero: January is 0 and December 11.
    for (int m = 0; m < 12; m++)
        demo_text_set(groups, 160, m, month_names[m]);
    // The advice while a festival of size 1, 2 or 3 is prepared: from entry 10, 20 or 31 on, one per month
    // still to go.
    const int festival_first[3] = {10, 20, 31};
    // Runs parallel to festival_first: the same index gives a size's word and its first entry, so
    // both arrays must keep the same order.
    const char *const festival_size[3] = {"small", "large", "grand"};
    // Each size fills ten entries with the same sentence, so the text does not depend on the
    // months left. Index 0 covers 10 to 19, index 1 covers 20 to 29 and index 2 covers 31 to 40,
    // leaving entry 30 unwritten. The first run begins right after the advice that page_texts puts
    // in entries 0 to 9 of this group.
    for (int size = 0; size < 3; size++)
        for (int k = festival_first[size]; k < festival_first[size] + 10; k++)
            set(groups, 295, k, std::string("The priests prepare the ") + festival_size[size] + " festival.");
    // Each ground yields two entries of the same group, 25 apart: the road, subtype 6, has its
    // name in 16 and its description in 41.
    for (const Ground &g : grounds) {
        // Names reach from entry 11 for subtype 1 to entry 35 for subtype 25.
        demo_text_set(groups, 70, 10 + g.subtype, g.name);
        // Descriptions reach from entry 36 to entry 60, so they begin directly after the last
        // name. Changing either base alone could make the two ranges overlap.
        demo_text_set(groups, 70, 35 + g.subtype, g.description);
    }
}
