// Demo wording of the advisor pages' texts. Each table lists one group from text 0 on; an empty string
// leaves the placeholder, which the pages never look up.
#include "tools/demo_texts_advisors.h"

#include "tools/demo_text_files.h"

#include <cstddef>
#include <iterator>

namespace
{

// clang-format off
const char *const labour_texts[] = {
    "Labour",
    "Food and farming", "Industry and trade", "Entertainment", "Religion", "Education", "Health",
    "Works and safety", "Government", "Army",
    "", "",
    "employed", "out of work (",
    "Wages",
    "Db for 10 workers a year", "", "",
    "(the kingdom pays",
    "Wages to be paid this year:",
    "",
    "Priority", "Sector", "Needed", "Working",
    "Hiring order", "No priority",
    "1", "2", "3", "4", "5", "6", "7", "8", "9",
};
// A text's number is its position, so the empty strings must stay: removing one would shift every
// later text down by one. The prosperity reasons show the arithmetic: reason 3 is text 22, "The
// houses are too poor to allow more prosperity.", and reason 11 is text 30, "The city buys more
// than it sells." Reason 9 would be text 28, which is empty here, so the entry keeps its
// placeholder "53.28". The nine empty strings after text 44 cover 45 to 53, and those after text
// 54 cover 55 to 63, which puts the four lines for ratings above 90 at 64 to 67.
const char *const ratings_texts[] = {
    "Ratings",
    "Culture", "Prosperity", "Monument", "Kingdom",
    "needed",
    "Population", "No population goal",
    "Click a rating to hear how it can rise.",
    // 9..18: the culture row with the lowest score
    "More jugglers would lift the city's culture.",
    "More musicians would lift the city's culture.",
    "More dancers would lift the city's culture.",
    "More senet houses would lift the city's culture.",
    "More temples would lift the city's culture.",
    "More schools would lift the city's culture.",
    "More libraries would lift the city's culture.",
    "More dentists would lift the city's culture.",
    "More physicians would lift the city's culture.",
    "More mortuaries would lift the city's culture.",
    // 19..21: the prosperity trend; 22..30: its reason (reason + 19)
    "is rising", "is falling", "holds steady",
    "The houses are too poor to allow more prosperity.",
    "The city spends more than it earns.",
    "Too many people are out of work.",
    "Wages are below what the kingdom pays.",
    "Too many people live in the poorest houses.",
    "The city has not paid its tribute.",
    "",
    "Too few people work in the city's buildings.",
    "The city buys more than it sells.",
    // 31..44: the kingdom's reason (31: nothing raised the favour, the first year or a falling one)
    "Nothing has raised the kingdom's favour lately.",
    "The king is angry: your salary is far above your rank.",
    "The king is angry: no tribute for three years.",
    "The king is angry: you have failed many of his requests.",
    "Your salary is well above your rank.",
    "No tribute for two years.",
    "You have failed several of the king's requests.",
    "Your salary is above your rank.",
    "The tribute of last year is unpaid.",
    "Your salary is a little above your rank.",
    "The city is behind the kingdom's milestones.",
    "Your salary is slightly above your rank.",
    "The kingdom's favour is growing.",
    "The kingdom's favour holds steady.",
    "", "", "", "", "", "", "", "", "",
    // 54..63: the monument's reason
    "Build the monuments the mission asks for.",
    "", "", "", "", "", "", "", "", "",
    // 64..67: above 90
    "Culture is splendid: nothing more is needed.",
    "The city is rich and prospers.",
    "The monuments are a marvel.",
    "The king holds you in the highest favour.",
};
// Position gives the number, and adjacent literals without a comma between them are one text: the
// two lines that begin "People are leaving the city" are text 30 alone. A comma between them would
// push everything after them up by one. The food verdicts are six levels of three wordings each,
// so a text is 36 + 3 x level + state, with state 0 plain, 1 while people leave and 2 while
// newcomers want to come. "Just enough food" is level 2; with people leaving it is 36 + 6 + 1 =
// 43. Of the arrivals, 18 is the plural and 19 the singular.
const char *const population_texts[] = {
    "Population history", "Population by age", "Population by house level",
    "History", "Census", "Housing",
    "People in the city month by month", "People by age in years", "People by house level",
    "Huts", "Palaces",
    "Food goes straight to the markets in this mission.",
    "with food for", "with a little food in store.", "with no food in store.", "with food nearly gone.",
    "Room in the houses for", "more people.",
    "newcomers arrived this month.", "newcomer arrived this month.",
    "Every house is full or awaits newcomers already on their way.",
    // 21..24, 32, 33: the reasons, read on from "Newcomers:" (26) on the line above
    "low wages keep them away.", "there are too few jobs for them.",
    "they fear the food will not last.", "high taxes keep them away.",
    "Newcomers want to come to the city.", "Newcomers:",
    "", "", "",
    "People are leaving the city for better places: they go where they find work, food, fair wages, low "
    "taxes and good houses.",
    "Nobody is moving in or out: the city keeps the people it has, and no newcomers are on their way.",
    "the houses are too poor for them.", "nothing keeps them away.",
    "", "",
    // 36..53: the food the city would have with every farm fully staffed (and its imports, fishers and
    // hunters), not what it harvests, by how far it goes; plain / while people leave / while newcomers want
    // to come
    "Even fully staffed, the farms would give far too little food.",
    "Even fully staffed, the farms would give far too little food, and people leave.",
    "Even fully staffed, the farms would give far too little food, yet newcomers come.",
    "Even fully staffed, the farms would give too little food.",
    "Even fully staffed, the farms would give too little food, and people leave.",
    "Even fully staffed, the farms would give too little food, yet newcomers come.",
    "Fully staffed, the farms would give just enough food.",
    "Fully staffed, the farms would give just enough food, yet people leave.",
    "Fully staffed, the farms would give just enough food, and newcomers come.",
    "Fully staffed, the farms would give enough food for all.",
    "Fully staffed, the farms would give enough food for all, yet people leave.",
    "Fully staffed, the farms would give enough food for all, and newcomers come.",
    "Fully staffed, the farms would give plenty of food.",
    "Fully staffed, the farms would give plenty of food, yet people leave.",
    "Fully staffed, the farms would give plenty of food, and newcomers come.",
    "Fully staffed, the farms would give food in abundance.",
    "Fully staffed, the farms would give food in abundance, yet people leave.",
    "Fully staffed, the farms would give food in abundance, and newcomers come.",
};
// The advice comes in pairs, the first for a service no house has yet and the second for one that
// already serves some: physician 7 and 8, dentist 9 and 10, apothecary 11 and 12, mortuary 13 and
// 14. Health by tenths needs eleven entries, because full health is a step of its own: tenth 5
// gives 17 + 5 = 22, "The city's health is fair.", and tenth 10 gives 27, "The city is in perfect
// health." The eleven empty strings after it hold 28 to 38, so that "Physicians" falls on 39.
const char *const health_texts[] = {
    "Health",
    "", "None",
    "Working", "Can serve", "Coverage",
    "people",
    // 7..15: the health advice, without and with houses already served
    "Many houses want a physician.", "More houses want a physician.",
    "Many houses want a dentist.", "More houses want a dentist.",
    "Many houses want an apothecary.", "More houses want an apothecary.",
    "Many houses want a mortuary nearby.", "More houses want a mortuary nearby.",
    "The houses have the care they need.",
    "The city is too small for its health to matter yet.",
    // 17..27: health by tenths
    "The city is gravely ill.", "The city is very sickly.", "The city is sickly.", "The city is in poor health.",
    "The city's health is weak.", "The city's health is fair.", "The city's health is good.",
    "The city is healthy.", "The city is very healthy.", "The city is in splendid health.",
    "The city is in perfect health.",
    "", "", "", "", "", "", "", "", "", "", "",
    "Physicians", "Dentists", "", "Mortuaries",
    // 43..53: coverage verdicts
    "Almost none", "Very poor", "Poor", "Weak", "Below half", "About half", "Fair", "Good", "Very good",
    "Nearly full", "Full",
    // 54..58: houses struck by disease, then the line's end
    "No house was struck by disease", "A few houses were struck by disease", "Several houses were struck by disease",
    "Many houses were struck by disease", "Disease is spreading through the city",
    "apothecaries keep watch over the people's health.",
    "this month.",
    "kinds of food are eaten in the best-fed houses.",
};
// The coverage verdicts repeat the eleven words of the health page 35 numbers lower: "Poor" is 10
// here and 45 there. A change of wording in one table does not reach the other. "None" at 7 stands
// directly before the scale, as a separate entry from "Almost none" at 8. The advice for schools
// and libraries again pairs "Many" with "More", at 19 and 20 and at 21 and 22. Text 5 is empty and
// keeps its placeholder, which holds "people" at 6.
const char *const education_texts[] = {
    "Education",
    "Working", "Can teach", "Coverage",
    "children", "", "people",
    "None",
    // 8..18: coverage verdicts
    "Almost none", "Very poor", "Poor", "Weak", "Below half", "About half", "Fair", "Good", "Very good",
    "Nearly full", "Full",
    // 19..27: the education advice
    "Many houses want a school.", "More houses want a school.",
    "Many houses want a library.", "More houses want a library.",
    "Houses want schools and libraries alike.",
    "No house has any schooling yet.",
    "The schools reach every child; libraries would help the houses grow.",
    "More schools would reach more children.",
    "More libraries would reach more readers.",
    "Schools", "Libraries",
};
// There are no gaps here, so the numbers run from 0 to 24 and each line's place counts. The order
// does not sort by meaning: "Donations" (20) and "Other income" (24) come after the expense
// entries that begin with "Imports" (11), and moving them beside "Exports" would renumber the
// texts between. "Treasury:" (2) and "Treasury" (19) are separate entries that differ by the
// colon. Several texts, such as "In debt by" and "Interest at", are fragments that need a figure
// after them.
const char *const finance_texts[] = {
    "Finance",
    "Tax rate", "Treasury:", "In debt by", "will bring in",
    "of the people pay taxes.",
    "Last year", "This year",
    "Taxes", "Exports", "Income", "Imports", "Wages", "Construction", "Interest at", "Salary", "Losses",
    "Expenses", "Net", "Treasury", "Donations", "Tribute", "Other expenses",
    "more with more tax collectors.",
    "Other income",
};
// Texts 0..218 of the chief advisor; unused numbers keep their placeholders.
struct NumberedText {
    // The text's number within its group, independent of the row's position in the table. Rows may
    // therefore stand in any order, and numbers may be left out: a missing one keeps whatever the
    // group held before, at first its placeholder. If a number occurs twice, the later row wins,
    // because the rows are applied from top to bottom.
    int n;
    const char *text;
};
// Shares group 61 with chief_detail_texts, and the two tables interleave without using a number
// twice: 32 to 37 are here, 38 to 42 there, 43 to 59 here again. A new row must use a number free
// in both, or the detail table, applied second, replaces it. The flood dates go by half months
// from February, 198 + 2 x months after February, plus 1 for the late half: late June is 198 + 8 +
// 1 = 207. Numbers found in neither table, such as 19, keep their placeholders.
const NumberedText chief_texts[] = {
    {0, "Chief Advisor"},
    {1, "Sentiment"}, {2, "Migration"}, {3, "Work"}, {4, "Food stocks"}, {5, "Food supply"}, {6, "Health"},
    {7, "Religion"}, {8, "Finance"}, {9, "Crime"}, {10, "Army"}, {11, "Requests"}, {12, "Flood"},
    {13, "Far more food than the people eat"}, {14, "More food than the people eat"},
    {15, "Enough food for the people"}, {16, "Just enough food"}, {17, "Food is short"},
    {18, "Food is very short"},
    {20, "The people are furious"},
    {21, "The people are angry"}, {22, "The people are upset"}, {23, "The people are unhappy"},
    {24, "The people grumble"}, {25, "The people are uneasy"}, {26, "The people are content"},
    {27, "The people are pleased"}, {28, "The people are happy"}, {29, "The people are very happy"},
    {30, "The people are delighted"}, {31, "The people love their city"},
    {32, "about food"}, {33, "about jobs"}, {34, "about taxes"}, {35, "about wages"}, {36, "about housing"},
    {37, "about housing"},
    {43, "Enemies keep newcomers away"},
    {44, "Newcomers arrive in numbers"}, {45, "Every house is full or spoken for"},
    {46, "Few come: wages are low"}, {47, "Few come: jobs are scarce"}, {48, "Few come: food is short"},
    {49, "Few come: taxes are high"}, {50, "Few come: housing is poor"}, {51, "Few newcomers"},
    {52, "Nobody comes: the houses are full or spoken for"},
    {53, "Nobody comes: wages are low"}, {54, "Nobody comes: jobs are scarce"},
    {55, "Nobody comes: food is short"}, {56, "Nobody comes: taxes are high"},
    {57, "Nobody comes: housing is poor"}, {58, "Nobody comes"},
    {59, "People are leaving"},
    {76, "Many are out of work"}, {77, "Some are out of work"}, {78, "A few are out of work"},
    {79, "Nearly everyone works"}, {80, "Far too few workers, short by"}, {81, "Too few workers, short by"},
    {82, "A few workers short, by"}, {84, "Jobs and workers are in balance"},
    {94, "The markets are fed directly"}, {95, "The granaries are empty"}, {96, "Food stocks are low"},
    {98, "Food in store for"},
    {103, "The city is dying of sickness"}, {104, "The city is gravely ill"}, {105, "The city is sickly"},
    {106, "The city's health is poor"}, {107, "The city's health is weak"}, {108, "The city's health is fair"},
    {109, "The city's health is good"}, {110, "The city is healthy"}, {111, "The city is very healthy"},
    {112, "The city is in splendid health"}, {113, "The city is in perfect health"},
    {125, "Most gods are angry"}, {126, "Most gods are furious"}, {127, "Three gods are angry"},
    {128, "Three gods are furious"}, {129, "Two gods are angry"}, {130, "Two gods are furious"},
    {131, "One god is angry"}, {132, "One god is furious"}, {133, "The gods are calm"},
    {134, "One god is pleased"}, {135, "Two gods are pleased"}, {136, "Three gods are pleased"},
    {137, "The gods are delighted"},
    {151, "Many taxes go uncollected"}, {152, "The treasury grew by"}, {153, "The treasury holds steady"},
    {154, "The treasury shrank by"},
    {159, "Crime is rampant"}, {160, "Crime is common"}, {161, "A few thefts"}, {162, "One theft"},
    {163, "No crime"}, {164, "Db stolen"},
    {171, "No threats"}, {172, "An invasion is coming"}, {173, "Enemies are in the city"},
    {174, "Heavy troops are in the city"}, {175, "The king asks for troops"},
    {176, "Troops answer the king's call"},
    {184, "Many requests wait"}, {185, "Several requests wait"}, {186, "A request waits"},
    {187, "No requests"},
    {192, "No flood this year"}, {193, "A poor flood"}, {194, "A fair flood"}, {195, "A good flood"},
    {196, "A very good flood"}, {197, "A perfect flood"},
    {198, "Expected early in February"}, {199, "Expected late in February"},
    {200, "Expected early in March"}, {201, "Expected late in March"},
    {202, "Expected early in April"}, {203, "Expected late in April"},
    {204, "Expected early in May"}, {205, "Expected late in May"},
    {206, "Expected early in June"}, {207, "Expected late in June"},
    {208, "Expected early in July"}, {209, "Expected late in July"},
    {210, "Expected early in August"}, {211, "Expected late in August"},
    {212, "Expected early in September"}, {213, "Expected late in September"},
    {214, "Expected early in October"}, {215, "Expected late in October"},
    {216, "Expected early in November"}, {217, "Expected late in November"},
    {218, "Click a line to hear more."},
};

// The chief advisor's detail panels, one sentence behind each row of the overview.
const NumberedText chief_detail_texts[] = {
    {38, "The people are unhappy about the food: the markets run short."},
    {39, "The people are unhappy about their jobs: too many are out of work."},
    {40, "The people are unhappy about the taxes they pay."},
    {41, "The people are unhappy about their wages."},
    {42, "Most people are content, though some still find fault with the city."},
    {60, "Newcomers are turned away: every house is full or awaits newcomers already on their way."},
    {61, "Newcomers stay away: there are too few jobs."},
    {62, "Newcomers stay away: wages are too low."},
    {63, "Newcomers stay away: there is too little food."},
    {64, "Newcomers stay away: taxes are too high."},
    {65, "Newcomers stay away: the houses are poor."},
    {66, "Newcomers stay away, for no single reason."},
    {67, "People are leaving the city."},
    {68, "Newcomers come steadily."},
    {69, "Newcomers would come, but every house is full or awaits newcomers already on their way."},
    {70, "Few newcomers come: there are too few jobs."},
    {71, "Few newcomers come: wages are too low."},
    {72, "Few newcomers come: there is too little food."},
    {73, "Few newcomers come: taxes are too high."},
    {74, "Few newcomers come: the houses are poor."},
    {75, "Few newcomers come."},
    {85, "A great many people have no work."},
    {86, "Many people have no work."},
    {87, "Some people have no work."},
    {88, "A few people have no work."},
    {89, "The city is badly short of workers."},
    {90, "The city is short of workers."},
    {91, "The city could use more workers."},
    {92, "The city is a few workers short."},
    {93, "Every job is filled and nearly everyone works."},
    {99, "There is no food in store at all."},
    {100, "The food in store is less than half of what the city eats."},
    {101, "The food in store covers what the city eats."},
    {102, "The food in store is ample."},
    {114, "Sickness is killing the city."},
    {115, "The city is gravely ill."},
    {116, "The city is very sickly."},
    {117, "The city is sickly."},
    {118, "The city's health is poor."},
    {119, "The city's health is weak."},
    {120, "The city's health is fair."},
    {121, "The city's health is good."},
    {122, "The city is healthy."},
    {123, "The city is very healthy."},
    {124, "The city could not be healthier."},
    {138, "Most of the gods are angry, and one is furious."},
    {139, "Most of the gods are angry."},
    {140, "Three gods are angry, and one is furious."},
    {141, "Three gods are angry."},
    {142, "Two gods are angry, and one is furious."},
    {143, "Two gods are angry."},
    {144, "One god is furious."},
    {145, "One god is angry."},
    {146, "The gods are calm but not pleased."},
    {147, "One god is pleased with the city."},
    {148, "Two gods are pleased with the city."},
    {155, "Many households do not pay their taxes: more tax collectors are needed."},
    {156, "The treasury has grown this year."},
    {157, "The treasury is as it was at the start of the year."},
    {158, "The treasury has shrunk this year."},
    {165, "Thieves are everywhere."},
    {166, "Thefts are common."},
    {167, "There were a few thefts."},
    {168, "There was one theft."},
    {169, "There is no crime to speak of."},
    {177, "The city has no army."},
    {178, "The city's soldiers stand ready."},
    {179, "An enemy army is on its way."},
    {180, "Enemy soldiers are in the city."},
    {181, "Heavy enemy troops are in the city."},
    {182, "The kingdom asks for troops."},
    {183, "Troops have been sent to the kingdom."},
    {188, "Many requests are waiting."},
    {189, "Several requests are waiting."},
    {190, "A request or two is waiting."},
    {191, "No request is waiting."},
};
// A singular and its plural are neighbours, the plural one higher: "month" 4 and "months" 5,
// "company" 48 and "companies" 49, "block" 56 and "blocks" 57. A new pair must keep both numbers
// together. "Db" fills 0 and 1 alike, since the word does not change, and "workers" (13) is given
// in the plural only. The rows are not sorted by number, so look through the whole table before
// taking a number as free.
const NumberedText unit_texts[] = {
    {0, "Db"}, {1, "Db"}, {4, "month"}, {5, "months"}, {6, "working granary"}, {7, "working granaries"},
    {10, "unit"}, {11, "units"}, {13, "workers"}, {56, "block"}, {57, "blocks"},
    {46, "soldier"}, {47, "soldiers"}, {48, "company"}, {49, "companies"}, {50, "warship"}, {51, "warships"},
    {58, "transport"}, {59, "transports"},
};
// The military advisor and the fleet page (the title, 0, is set with the other titles).
const NumberedText military_texts[] = {
    {1, "Go to"}, {2, "company"}, {3, "Return"}, {4, "to fort"}, {5, "Nobody"}, {6, "to send"},
    {7, "in"}, {8, "No enemy threatens the city."}, {9, "An enemy army is on its way."},
    {10, "Enemy soldiers are in the city!"}, {11, "Heavy enemy soldiers are in the city!"},
    {12, "The kingdom asks for no soldiers."}, {13, "The kingdom asks for soldiers by land."},
    {14, "The kingdom asks urgently for soldiers by land."},
    {15, "The kingdom's own lands are attacked: it needs soldiers by land."},
    {16, "The city has no companies. Build a fort to raise one."}, {17, "Training"}, {18, "level"},
    {19, "Fleet"}, {20, "warship"}, {21, "to dock"}, {22, "Hull"}, {23, "condition"}, {24, "Status"},
    {25, "The city has no warships. Build a warship wharf to have one."},
    {26, "The kingdom asks for soldiers by sea."}, {27, "The kingdom asks urgently for soldiers by sea."},
    {28, "The kingdom's own lands are attacked: it needs soldiers by sea."}, {29, "Away at a battle"},
    {30, "Send the"}, {31, "marked"}, {32, "and"},
};
// Company names by index, the soldier kinds, the morale header and the morale words by morale / 5.
const NumberedText legion_texts[] = {
    {0, "First company"}, {1, "Second company"}, {2, "Third company"}, {3, "Fourth company"},
    {4, "Fifth company"}, {5, "Sixth company"}, {33, "chariots"}, {34, "infantry"}, {35, "archers"},
    {36, "Morale"}, {37, "Routed"}, {38, "Routed"}, {39, "Broken"}, {40, "Broken"}, {41, "Shaken"},
    {42, "Shaken"}, {43, "Wavering"}, {44, "Wavering"}, {45, "Uneasy"}, {46, "Uneasy"}, {47, "Steady"},
    {48, "Steady"}, {49, "Steady"}, {50, "Confident"}, {51, "Confident"}, {52, "Confident"},
    {53, "Bold"}, {54, "Bold"}, {55, "Fearless"}, {56, "Fearless"}, {57, "Fearless"},
};
// The entertainment page: its column headers, a row per kind of show (a venue that stages several kinds
// counts in each of their rows), the coverage verdicts by tenths and the advice.
const NumberedText entertainment_texts[] = {
    {1, "Venues"}, {55, "working"}, {2, "Shows"}, {3, "Can entertain"}, {4, "Coverage"}, {5, "people"},
    {47, "Jugglers"}, {48, "Musicians"}, {49, "Dancers"}, {50, "Senet"},
    // 35: no coverage; 36..45: by tenths; 46: full
    {35, "None"}, {36, "Almost none"}, {37, "Very poor"}, {38, "Poor"}, {39, "Weak"}, {40, "Below half"},
    {41, "About half"}, {42, "Fair"}, {43, "Good"}, {44, "Very good"}, {45, "Nearly full"}, {46, "Full"},
    // 7, 8: no house wants more; 9: houses want more; 10: many have none; 11..14: the show most often missing
    {7, "Every house has the entertainment it wants."},
    {8, "The houses have the entertainment they want, though some venues have no shows."},
    {9, "Houses want more entertainment: build more venues near them."},
    {10, "Many houses have no entertainment at all: build venues near them."},
    {11, "Venues are waiting for jugglers: a juggling school trains them."},
    {12, "Venues are waiting for musicians: a conservatory trains them."},
    {13, "Dance pavilions are waiting for dancers: a dance school trains them."},
    {14, "Senet houses are waiting for senet masters: a trainers' yard sends them."},
};
// The festival dialog: its title for each god (25 + god) and the sizes (30 + size, 0 when none is chosen).
const NumberedText festival_texts[] = {
    {25, "A festival for Osiris"}, {26, "A festival for Ra"}, {27, "A festival for Ptah"},
    {28, "A festival for Seth"}, {29, "A festival for Bast"},
    {30, "Choose the size of the festival"}, {31, "Small festival"}, {32, "Large festival"},
    {33, "Grand festival"},
};
// The religion page: the column headers (a god's temple complexes, temples, the months the god has waited
// for its festival while awake, and mood), the moods by tenths, the advice and the dash of a column that
// does not apply.
const NumberedText religion_texts[] = {
    {5, "Temple"}, {2, "complexes"}, {1, "Temples"}, {6, "Months"}, {8, "without"}, {7, "festival"},
    {3, "Mood"}, {37, "-"},
    // 20..30: the mood by tenths
    {20, "Wrathful"}, {21, "Furious"}, {22, "Angry"}, {23, "Annoyed"}, {24, "Indifferent"}, {25, "Calm"},
    {26, "Content"}, {27, "Pleased"}, {28, "Happy"}, {29, "Delighted"}, {30, "Overjoyed"},
    // 9..14: the houses' wants; 15..19: the angry god (14 + god + 1)
    {9, "Many houses have no temple near them: build temples where the people live."},
    {10, "More houses want a temple near them."},
    {11, "Houses want the priests of a second god: build temples to two gods near them."},
    {12, "Houses want the priests of a third god: build temples to three gods near them."},
    {13, "No priest visits any house yet: build a temple near the houses."},
    {14, "The houses have the temples they want, and no god is angry."},
    {15, "Osiris is angry with the city: build him temples and hold a festival for him."},
    {16, "Ra is angry with the city: build him temples and hold a festival for him."},
    {17, "Ptah is angry with the city: build him temples and hold a festival for him."},
    {18, "Seth is angry with the city: build him temples and hold a festival for him."},
    {19, "Bast is angry with the city: build her temples and hold a festival for her."},
};
// What each god is, under the god's name on the religion page.
const NumberedText god_titles[] = {
    {0, "God of the flood and the harvest"}, {1, "God of the sun and of the kingdom"},
    {2, "God of the craftsmen"}, {3, "God of war and of the desert"}, {4, "Goddess of the home"},
};
// A god's details (32 + god), opened from the religion page.
const NumberedText god_detail_texts[] = {
    {32, "Osiris, god of the flood and the harvest. Temples and festivals keep him pleased: each month he "
         "waits for a festival, counted while the gods are awake, lowers his mood. In a town of fewer than "
         "400 people the gods stay calm whatever it does."},
    {33, "Ra, god of the sun and of the kingdom. Temples and festivals keep him pleased: each month he waits "
         "for a festival, counted while the gods are awake, lowers his mood. In a town of fewer than 400 "
         "people the gods stay calm whatever it does."},
    {34, "Ptah, god of the craftsmen. Temples and festivals keep him pleased: each month he waits for a "
         "festival, counted while the gods are awake, lowers his mood. In a town of fewer than 400 people "
         "the gods stay calm whatever it does."},
    {35, "Seth, god of war and of the desert. Temples and festivals keep him pleased: each month he waits "
         "for a festival, counted while the gods are awake, lowers his mood. In a town of fewer than 400 "
         "people the gods stay calm whatever it does."},
    {36, "Bast, goddess of the home. Temples and festivals keep her pleased: each month she waits for a "
         "festival, counted while the gods are awake, lowers her mood. In a town of fewer than 400 people "
         "the gods stay calm whatever it does."},
};
// The delivery dialog of the monuments advisor.
const NumberedText monument_texts[] = {
    {4, "To send:"}, {5, "All"}, {6, "Send the goods"}, {8, "More"}, {9, "Less"},
    {10, "Goods for the monuments"},
};
// Text 1 is a whole header line in one string: the runs of blanks place "In stock" and "Trade"
// over their columns, so a longer or shorter word needs the blanks adjusted. Some wordings occur
// under two numbers, such as "idle" at 13 and 14, "per load" at 47 and 48, and "Importing as
// needed" at 37 and 43. These are separate entries; dropping one would leave a placeholder in its
// place. Text 0, the title, comes from advisor_titles.
const NumberedText trade_texts[] = {
    {1, "Good            In stock                 Trade"}, {2, "Show prices"}, {3, "Stockpiled"},
    {5, "Import up to"}, {6, "Export over"}, {7, "No industry in the city"}, {8, "industry working"},
    {9, "industries working"}, {10, "industry switched off"}, {11, "industries switched off"},
    {12, "working,"}, {13, "idle"}, {14, "idle"}, {15, "in the storage yards"}, {16, "Switch industry off"},
    {17, "Switch industry on"}, {19, "Importing up to"}, {20, "Exporting over"},
    {22, "Buyers pay"}, {23, "Sellers ask"}, {25, "The city cannot make this good"},
    {26, "Stop stockpiling"}, {27, "Kept in the yards for trade only"}, {28, "Stockpile"},
    {29, "Goods are handed out freely"}, {30, "Empire map"}, {31, "Can import"}, {32, "Can export"},
    {33, "Can import or export"}, {34, "Open a route to import"}, {35, "Open a route to export"},
    {36, "Open a route to trade"}, {37, "Importing as needed"}, {38, "Exporting surplus"},
    {39, "Import"}, {40, "Export"}, {41, "Nobody sells this"}, {42, "Nobody buys this"},
    {43, "Importing as needed"}, {44, "Exporting surplus"}, {45, "several kinds"}, {46, "Show the goods"},
    {47, "per load"}, {48, "per load"}, {49, "per block"}, {50, "per 100"},
};
// "Buys" and "Sells" are given twice, at 4 and 5 and again at 10 and 11, so a change of wording
// has to be made in both pairs. Texts 6 and 7 are the ends of a phrase and start in lower case; 6
// is for the sea and 7 for the land, the same order as the two route confirmations in group 5.
const NumberedText empire_texts[] = {
    {0, "A distant city"}, {1, "Our city"}, {4, "Buys"}, {5, "Sells"}, {6, "to open a sea route"},
    {7, "to open a land route"}, {9, "Click on a city to see its trade"}, {10, "Buys"},
    {11, "Sells"}, {13, "This city does not trade with us"}, {15, "An enemy army marches on our city"},
    {16, "Our soldiers march to the battle"}, {17, "Our soldiers march home"}, {19, "A city of the kingdom"},
};
// A title is text 0 of its group, which is why no text number is stored.
struct GroupTitle {
    int group;
    const char *text;
};
// Titles for groups whose own tables in this file leave out number 0. The groups filled by
// position, such as 50 and 53, carry their title as the first string and must not be listed again
// here, or this one would replace it. Group 52 gets nothing but its title in this file.
const GroupTitle advisor_titles[] = {
    {51, "Military"}, {52, "Kingdom"}, {54, "Trade"}, {58, "Entertainment"}, {59, "Religion"},
    {199, "Monuments"},
};
// clang-format on

template <size_t N>
void set_group(std::vector<std::vector<std::string>> &groups, int group, const char *const (&texts)[N])
{
    // N is deduced from the array's type, so the loop follows the table's length without a count
    // to maintain. The test reads the first character of each string: an empty one is skipped and
    // the entry keeps what it held, as text 1 of the health page keeps "56.1". Since the pointer
    // is read unchecked, a table may hold "" but not a null pointer.
    for (size_t n = 0; n < N; n++)
        if (texts[n][0])
            demo_text_set(groups, group, static_cast<int>(n), texts[n]);
}

// Counterpart of set_group for tables that name their numbers. It has no test for empty strings: a
// row with "" would blank the text, not leave the placeholder, so an unused number is simply left
// out.
template <size_t N>
void set_numbered(std::vector<std::vector<std::string>> &groups, int group, const NumberedText (&texts)[N])
{
    for (const NumberedText &t : texts)
        demo_text_set(groups, group, t.n, t.text);
}

} // namespace

// Changes the caller's table in place. demo_text_groups calls it after the placeholders,
// named_texts and two other wording functions, so what is set here replaces their texts of the
// same number, and the functions called after it may replace these in turn. Everything goes
// through demo_text_set, which ignores a group outside the table and extends a group that is too
// short, so the tables here need no length check of their own. Where several tables fill one
// group, their numbers must stay apart.
void demo_texts_advisors(std::vector<std::vector<std::string>> &groups)
{
    // The labour table ends with the digits "1" to "9" at 27 to 35, so priority p is text 26 + p:
    // priority 4 is text 30. Its sectors take 1 to 9, directly after the title.
    set_group(groups, 50, labour_texts);
    set_group(groups, 53, ratings_texts);
    set_group(groups, 55, population_texts);
    set_group(groups, 56, health_texts);
    set_group(groups, 57, education_texts);
    set_group(groups, 60, finance_texts);
    set_numbered(groups, 61, chief_texts);
    // Fills the gaps that chief_texts leaves in group 61. As the two share no number, swapping
    // these two calls would give the same result.
    set_numbered(groups, 61, chief_detail_texts);
    set_numbered(groups, 8, unit_texts);
    set_numbered(groups, 51, military_texts);
    // Morale words start at 37 and advance by one for every 5 points: morale 62 gives 62 / 5 = 12
    // and text 49, "Steady". Morale 100 gives 57, the last row, so the scale needs all 21 entries
    // although many repeat a word.
    set_numbered(groups, 138, legion_texts);
    set_numbered(groups, 58, entertainment_texts);
    // The festival dialog lives in the entertainment group, in the gap between that page's 14 and
    // 35. God 2 gives 25 + 2 = 27, "A festival for Ptah"; size 2 gives 30 + 2 = 32, "Large
    // festival". A sixth god would run into the size texts at 30.
    set_numbered(groups, 58, festival_texts);
    set_numbered(groups, 59, religion_texts);
    // The details occupy 32 to 36, between the last mood (30) and the dash (37) of the religion
    // page, so there is no room for a sixth god without moving the dash.
    set_numbered(groups, 59, god_detail_texts);
    // Numbered by god alone: 0 Osiris, 1 Ra, 2 Ptah, 3 Seth, 4 Bast. The festival titles, the
    // angry-god advice and the details use this same order with a base added, so a change of order
    // must be made in all of them together.
    set_numbered(groups, 158, god_titles);
    set_numbered(groups, 199, monument_texts);
    set_numbered(groups, 54, trade_texts);
    set_numbered(groups, 47, empire_texts);
    // The route-opening confirmations (title, then text).
    demo_text_set(groups, 5, 2, "Open a sea route?");
    // The pairs in group 5 put the title first and its text on the next number: 2 with 3 for the
    // sea route, 4 with 5 for the land route.
    demo_text_set(groups, 5, 3, "Ships will come once the route is paid for.");
    demo_text_set(groups, 5, 4, "Open a land route?");
    demo_text_set(groups, 5, 5, "Caravans will come once the route is paid for.");
    demo_text_set(groups, 5, 119, "Too little money");
    // Group 5 is created with 120 texts, 0 to 119, so this number lies one past its end.
    // demo_text_set appends the missing entry and the group grows to 121; a direct assignment by
    // index would be out of bounds.
    demo_text_set(groups, 5, 120, "The city is too deep in debt to open a trade route.");
    // The festival button's refusals.
    demo_text_set(groups, 5, 88, "No festival square");
    demo_text_set(groups, 5, 89, "A festival is held on a festival square: build one first.");
    // The same title as 119, but with a text about festivals, so the two pairs are worded
    // separately.
    demo_text_set(groups, 5, 96, "Too little money");
    demo_text_set(groups, 5, 97, "The city is too deep in debt to pay for a festival.");
    // The place of this loop does not matter: none of the tables applied above sets text 0 of
    // these groups.
    for (const GroupTitle &t : advisor_titles)
        demo_text_set(groups, t.group, 0, t.text);
    // Separate from 13/1, "Right-click to close", which named_texts sets in the same group; both
    // entries remain.
    demo_text_set(groups, 13, 3, "Right click to go back.");
}
