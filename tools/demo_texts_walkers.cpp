// Demo wording of the walkers: the kinds of figure (text group 64), the names walkers are given (groups
// 254..290, a running number into each), what they say (groups 202..252: the mood of the city in entries
// 0..9 for every kind that speaks its mind, the kind's own sayings where its speech picks them), the words
// of the figure details (group 129) and the invaders' nations (group 37).
#include "tools/demo_texts_walkers.h"

#include "tools/demo_text_files.h"

#include <cstddef>
#include <string>

namespace
{

constexpr int TYPE_NAMES_GROUP = 64;
constexpr int DETAILS_GROUP = 129;
constexpr int NATIONS_GROUP = 37;
constexpr int FIRST_NAME_GROUP = 254;
constexpr int LAST_NAME_GROUP = 290;
constexpr int FIRST_SPEECH_GROUP = 202;
constexpr int LAST_SPEECH_GROUP = 252;
// Sayings per speech group: the walker speech picks phrase numbers 0..19.
constexpr int SAYINGS = 20;

// clang-format off
const char *const type_names[] = {
    "Nobody", "Immigrant", "Emigrant", "Homeless wanderer",
    // 4: drawn after the name of the cart's building ("Brewery cart pusher"), as are the storage yard's
    // porter (9) and the docker (38).
    "cart pusher", "Labour seeker", "Explosion", "Tax collector", "Engineer", "Storage yard porter",
    "Fireman", "Archer", "Infantryman", "Charioteer", "Standard bearer", "Juggler", "Musician", "Dancer",
    "Senet master", "Trade caravan", "Trade ship", "Caravan donkey", "Troublemaker", "Thief", "Rioter",
    "Fishing boat", "Bazaar trader", "Priest", "Bubbles", "Teacher", "Librarian", "Dentist", "Physician",
    "Apothecary", "Embalmer", "Worker", "Flag", "Flotsam", "Docker", "Bazaar buyer", "Noble", "Native",
    "Sentry", "Enemy archer", "Enemy soldier", "Enemy guard", "Camel rider", "War elephant",
    "Enemy charioteer", "Raider", "Heavy raider", "Raider archer", "Horseman", "Raider chief",
    "Kingdom soldier", "Kingdom archer", "Kingdom guard", "Enemy champion", "Donkey", "Arrow", "Javelin",
    "Bolt", "Ballista", "Creature", "Missionary", "Seagulls", "Delivery boy", "Shipwreck", "Birds",
    "Ostrich", "Antelope", "Enemy arrow", "Chariot racers", "Hunter", "Spear", "Wood cutter", "Ferry boat",
    "Transport ship", "Warship", "Carpenter", "Bricklayer", "Stonemason", "Crocodile", "Hyena",
    "Hippopotamus", "Labourer", "Block of stone", "Water carrier", "Policeman", "Magistrate",
    "Reed gatherer", "Festival priest", "Enemy transport", "Enemy warship", "Mourner", "Jumping fish",
    "Stone puller", "Showman", "Sick wanderer", "Bedouin", "Kingdom warship", "Kingdom transport",
};
static_assert(std::size(type_names) == 102);

// Names of the people of the land, and the sayings' "the Younger" for the second round of a long group.
const char *const people[] = {
    "Ahmose", "Ahhotep", "Amenemhat", "Baketamun", "Bakenre", "Henut", "Djedi", "Hatnefer", "Hori", "Iset",
    "Ipy", "Iuy", "Kha", "Kawit", "Khaemwaset", "Meret", "Mahu", "Meritamun", "Menna", "Mutnofret", "Meryre",
    "Nebet", "Nakht", "Nefertari", "Nebamun", "Neferu", "Neferhotep", "Nodjmet", "Paneb", "Renenutet",
    "Pawah", "Sitre", "Ptahmose", "Tabes", "Ramose", "Takhat", "Rekhmire", "Tiye", "Senenmut", "Tuya",
    "Sennedjem", "Wernuro", "Seti", "Henuttawy", "Siamun", "Maia", "Tjanuni", "Satiah", "Userhat",
    "Mutemwia", "Wenamun", "Ankhesen", "Amenmose", "Hetepheres", "Huy", "Meryt", "Intef", "Nubkhesed",
    "Kenamun", "Resti", "Minnakht", "Sati", "Penre", "Tamit",
};
// Traders from afar, invaders and the desert's people.
const char *const strangers[] = {
    "Abdi", "Biridiya", "Labayu", "Zimredda", "Yapahu", "Aziru", "Ribaddi", "Shuttarna", "Tushratta",
    "Muwa", "Hattu", "Piyassi", "Kurti", "Talmi", "Arnuwa", "Mursi", "Suppilu", "Yadin", "Akizzi", "Etakkama",
    "Ammunira", "Milkilu", "Shuwardata", "Lupakki",
};
const char *const boats[] = {
    "The Swift Ibis", "Star of the Delta", "Falcon of the Dawn", "Blessing of the Flood", "The Lotus",
    "The Golden Reed", "North Wind", "Beloved of the Gods", "The Sacred Ox", "Morning Star",
    "The Crocodile", "Pride of the River", "The White Heron", "Gift of the Nile", "The Papyrus Queen",
    "The Patient Ox",
};

// What a walker who speaks its mind says of the city, by concern: health, food, invasion, shortage of
// workers, the gods, the king's favour, want of work, entertainment; then nothing much, and all is well.
const char *const mood[10] = {
    "So many people are sick. The city needs more physicians.",
    "Food is short! The granaries must be filled.",
    "They say an enemy army is coming. Who will defend us?",
    "Every workshop wants hands. There aren't enough workers.",
    "The gods are angry. We should honour them before it is too late.",
    "The king is not pleased with this city. That can only mean trouble.",
    "So many people here have no work.",
    "There is nothing to do in this city. Where are the shows?",
    "Life in this city is good enough.",
    "What a fine city! I'm glad to live here.",
};
// Sayings 10..19 of a kind that has no words of its own there.
const char *const greetings[10] = {
    "Good day to you.", "A fine day by the river.", "Busy, busy, busy.", "May the gods keep you.",
    "The river is kind this year.", "Another day, another task.", "Make way, please.",
    "Life goes on by the river.", "I've work to do.", "Health to you and yours.",
};

struct Saying {
    int group;
    int n;
    const char *text;
};
// The sayings a kind's own speech picks (the numbers its choice gives).
const Saying sayings[] = {
    {202, 0, "At last, a new home by the river!"},
    {202, 1, "They say there is work and food in this city."},
    {202, 2, "I hope our new house has room for us all."},
    {203, 0, "Life here is hard. I'm going somewhere better."},
    {203, 1, "Nobody is happy in this city. I'm leaving for good."},
    {203, 2, "The taxes here leave us nothing. We're leaving."},
    {203, 3, "There's no place for me here. I'll try my luck elsewhere."},
    {204, 0, "I have no home: every house is full."},
    {204, 1, "Is there no room for me anywhere in this city?"},
    {205, 0, "Nobody's watching... good."}, {205, 1, "Rich houses, and no policeman in sight."},
    {205, 2, "What's yours is mine."}, {205, 3, "Keep walking, nothing to see here."},
    {206, 0, "I feel terrible. Keep away from me!"},
    {208, 0, "Out hunting birds in the marshes."}, {208, 1, "Taking the game back to the lodge."},
    {209, 0, "Out hunting ostriches."}, {209, 1, "Taking the game back to the lodge."},
    {210, 0, "Out hunting antelope."}, {210, 1, "Taking the game back to the lodge."},
    {211, 0, "Sailing out to the fishing grounds."}, {211, 1, "The nets are full: back to the wharf."},
    {211, 2, "Waiting at the wharf."},
    {212, 11, "The farms of the flood plain need more hands."},
    {212, 12, "Hard work, building a monument for the king."},
    {213, 10, "Many people here want work, but there are few jobs."},
    {213, 11, "I'm looking for workers: every place needs more hands."},
    {214, 0, "Off to cut timber."}, {214, 1, "Taking the timber to the wood cutter's."},
    {215, 0, "Off to the marshes for reeds."}, {215, 1, "Bringing the reeds back."},
    {216, 0, "On my way to the monument."}, {216, 1, "The carpentry is done; heading back."},
    {217, 0, "On my way to lay bricks at the monument."}, {217, 1, "The brickwork is done; heading back."},
    {218, 0, "On my way to the monument."}, {218, 1, "The stone is dressed; heading back."},
    {219, 10, "Off to fetch goods for the bazaar."}, {219, 11, "Taking the goods back to the bazaar."},
    {220, 0, "Fresh food and goods from the bazaar!"}, {220, 1, "My basket is empty: back to the bazaar."},
    {221, 0, "Food for the bazaar!"}, {221, 1, "Mind the basket, it's heavy."},
    {221, 2, "Delivering to the bazaar."},
    {222, 0, "Nobody can take this load in: they are short of workers."},
    {222, 1, "There's no room anywhere for this load."},
    {222, 2, "What a long way to haul a load!"},
    {224, 0, "The dockers will unload us soon."}, {224, 1, "The dockers are busy with our cargo."},
    {224, 2, "Nobody in this city trades with us."}, {224, 3, "Sailing on to the next port."},
    {224, 4, "Good trading here. We'll be back."},
    {225, 0, "Nobody here bought or sold a thing."}, {225, 1, "Trade is slow in this city."},
    {225, 2, "Trade is good in this city."}, {225, 3, "The storage yard will take our goods."},
    {225, 4, "The storage yard has goods for us to take home."},
    {226, 10, "A festival is coming: everyone will celebrate!"},
    {227, 10, "A festival is coming: everyone will celebrate!"},
    {228, 10, "A festival is coming: everyone will celebrate!"},
    {229, 10, "A festival is coming: everyone will celebrate!"},
    {230, 10, "A festival for Osiris is coming!"}, {231, 10, "A festival for Ra is coming!"},
    {232, 10, "A festival for Ptah is coming!"}, {233, 10, "A festival for Seth is coming!"},
    {234, 10, "A festival for Bast is coming!"},
    {231, 11, "Ra asks why the king thinks so little of this city."},
    {232, 11, "Ptah wants more hands in the workshops."},
    {233, 11, "Seth warns of war: see to the city's defences."},
    {234, 11, "Bast wants the people happier."}, {234, 12, "Bast wants more shows for the people."},
    {234, 13, "Bast is pleased with her temple."},
    {239, 10, "So many are sick: the city needs better care."},
    {240, 10, "Business is far too good for an embalmer."},
    {241, 1, "Remedies against the marsh fevers!"},
    {242, 10, "Fire! Bring water!"}, {242, 11, "Stand back, I'll put it out."}, {242, 12, "That one's out."},
    {243, 10, "I keep the buildings from falling down."},
    {244, 10, "Keeping the streets safe."}, {244, 11, "The streets are calm these days."},
    {244, 13, "Got him! That thief won't steal again."}, {244, 14, "Stop, thief!"},
    {244, 15, "Halt in the name of the law!"}, {244, 16, "You won't get away!"},
    {244, 17, "Come quietly now."},
    {245, 10, "Half the houses here pay no taxes."}, {245, 11, "These people pay their taxes well."},
    {245, 12, "These people pay a little tax."},
    {246, 12, "Crime is kept down in this city."}, {246, 13, "This city keeps the law well."},
    {249, 0, "Enemies ashore! We sail to fight them."}, {249, 1, "Into battle!"},
    {249, 2, "Enemy ships are near."}, {249, 3, "An invasion is coming; we stand ready."},
    {249, 4, "All is quiet on the river."},
    {250, 0, "Enemies ashore! We carry soldiers to meet them."}, {250, 1, "Enemy ships are near."},
    {250, 2, "An invasion is coming; we stand ready."}, {250, 3, "All is quiet on the river."},
    {252, 0, "All quiet on the walls."}, {252, 1, "An enemy army is coming. We'll be ready."},
    {252, 2, "A few enemies are about. Keep watch."}, {252, 3, "The enemy is here in force!"},
};

// The figure details' own words.
const Saying details[] = {
    {DETAILS_GROUP, 2, "Buys:"}, {DETAILS_GROUP, 3, "Sells:"}, {DETAILS_GROUP, 4, "Bought here:"},
    {DETAILS_GROUP, 5, "Sold here:"}, {DETAILS_GROUP, 6, "Sailing to the dock"},
    {DETAILS_GROUP, 7, "Trading at the dock"}, {DETAILS_GROUP, 8, "On the way home"},
    {DETAILS_GROUP, 9, "Sailing the river"}, {DETAILS_GROUP, 10, "Trading at the storage yard"},
    {DETAILS_GROUP, 12, "On the way to the storage yard"}, {DETAILS_GROUP, 13, "Leaving without trading"},
    {DETAILS_GROUP, 14, "from the"}, {DETAILS_GROUP, 15, "Taking it to the"},
    {DETAILS_GROUP, 16, "Going back to the"}, {DETAILS_GROUP, 17, "Going to buy"},
    {DETAILS_GROUP, 18, "Carrying"}, {DETAILS_GROUP, 20, "units of"}, {DETAILS_GROUP, 21, "bringing"},
    // The details' button that asks the walker about another of its concerns.
    {18, 7, "Anything else?"},
    // The priestess of Bast is named apart from the other priests.
    {59, 38, "Priestess of Bast"},
};

// The invaders by the nation of their army (its kind byte, 10 + nation), the desert's raiders at 9.
const char *const nations[10] = {
    "Hyksos soldier",   "Soldier of the Sea Peoples", "Hittite soldier", "Mitanni soldier",
    "Kushite soldier",  "Libyan soldier",             "Nubian soldier",  "Canaanite soldier",
    "Foreign soldier",  "Bedouin raider",
};
// clang-format on

bool placeholder(const std::vector<std::vector<std::string>> &groups, int group, int n)
{
    if (group < 0 || static_cast<size_t>(group) >= groups.size())
        return false;
    const std::vector<std::string> &g = groups[static_cast<size_t>(group)];
    return static_cast<size_t>(n) >= g.size() || g[static_cast<size_t>(n)] == demo_text_placeholder(group, n);
}

// Words for a text no other table gave any.
void fill(std::vector<std::vector<std::string>> &groups, int group, int n, const std::string &text)
{
    if (placeholder(groups, group, n))
        demo_text_set(groups, group, n, text.c_str());
}

// Entry n of a name group.
std::string walker_name(int group, int n)
{
    if (group == 261 || group == 279 || group == 289)
        return boats[(n + group) % std::size(boats)];
    if (group == 262 || group == 290 || (group >= 281 && group <= 288))
        return strangers[(n + 3 * group) % std::size(strangers)];
    const size_t count = std::size(people);
    std::string name = people[(static_cast<size_t>(n) + 5 * static_cast<size_t>(group)) % count];
    if (static_cast<size_t>(n) >= count)
        name += " the Younger";
    return name;
}

// How many names a group holds: the running numbers the figures take wrap at 16, 32 or 128.
int names_in_group(int group)
{
    if (group == 254)
        return 128;
    switch (group) {
    case 255:
    case 257:
    case 259:
    case 263:
    case 264:
    case 271:
    case 272:
    case 280:
        return 32;
    default:
        return 17;
    }
}

} // namespace

const char *demo_figure_type_name(int type)
{
    return type >= 0 && static_cast<size_t>(type) < std::size(type_names) ? type_names[type] : "";
}

void demo_texts_walkers(std::vector<std::vector<std::string>> &groups)
{
    for (size_t t = 0; t < std::size(type_names); t++)
        fill(groups, TYPE_NAMES_GROUP, static_cast<int>(t), type_names[t]);
    for (int g = FIRST_NAME_GROUP; g <= LAST_NAME_GROUP; g++)
        for (int n = 0; n < names_in_group(g); n++)
            fill(groups, g, n, walker_name(g, n));
    for (const Saying &s : sayings)
        fill(groups, s.group, s.n, s.text);
    for (int g = FIRST_SPEECH_GROUP; g <= LAST_SPEECH_GROUP; g++)
        for (int n = 0; n < SAYINGS; n++)
            fill(groups, g, n, n < 10 ? mood[n] : greetings[n - 10]);
    for (const Saying &d : details)
        fill(groups, d.group, d.n, d.text);
    for (int k = 0; k < 10; k++)
        fill(groups, NATIONS_GROUP, 10 + k, nations[k]);
    // The walkers made without a name (the standard, the jumping fish, the showman) keep name group 0 and
    // number 0, which names nobody. The lookup passes an empty entry over for the next one, so the entry
    // holds a space.
    demo_text_set(groups, 0, 0, " ");
}
