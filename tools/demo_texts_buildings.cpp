// Demo wording of the buildings' names. One table names every building type: the build menu's rows show
// the name in group 28 (its groups of items have menu names of their own there), and every screen or
// message that names a building reads group 41. The temple complex's add-ons are named in group 189.
#include "tools/demo_texts_buildings.h"

#include "tools/demo_text_files.h"

#include <cstddef>

namespace
{

constexpr int MENU_NAMES_GROUP = 28;
constexpr int BUILDING_NAMES_GROUP = 41;
constexpr int ADDON_NAMES_GROUP = 189;

struct BuildingName {
    int type;
    const char *name;
};

// clang-format off
const BuildingName building_names[] = {
    {5, "Road"}, {6, "Mud wall"}, {7, "Water lift"}, {8, "Irrigation ditch"}, {9, "Clear land"},
    {10, "Crude hut"}, {11, "Sturdy hut"}, {12, "Meagre shanty"}, {13, "Common shanty"},
    {14, "Rough cottage"}, {15, "Ordinary cottage"}, {16, "Modest homestead"}, {17, "Spacious homestead"},
    {18, "Modest apartment"}, {19, "Spacious apartment"}, {20, "Common residence"},
    {21, "Spacious residence"}, {22, "Elegant residence"}, {23, "Fancy residence"}, {24, "Common manor"},
    {25, "Spacious manor"}, {26, "Elegant manor"}, {27, "Stately manor"}, {28, "Modest estate"},
    {29, "Palatial estate"},
    {30, "Bandstand"}, {31, "Juggler's booth"}, {32, "Senet house"}, {33, "Dance pavilion"},
    {34, "Conservatory"}, {35, "Dance school"}, {36, "Juggling school"}, {37, "Trainers' yard"},
    {38, "Plaza"}, {39, "Garden"}, {40, "Fort of charioteers"}, {41, "Small statue"}, {42, "Medium statue"},
    {43, "Large statue"}, {44, "Fort of archers"}, {45, "Fort of infantry"}, {46, "Apothecary"},
    {47, "Mortuary"}, {49, "Dentist"}, {50, "Distribution centre"}, {51, "Scribal school"}, {53, "Library"},
    {54, "Fort yard"}, {55, "Police station"}, {56, "Arch"}, {57, "Fort"}, {58, "Mud gatehouse"},
    {59, "Mud tower"},
    {60, "Temple of Osiris"}, {61, "Temple of Ra"}, {62, "Temple of Ptah"}, {63, "Temple of Seth"},
    {64, "Temple of Bast"}, {65, "Temple complex of Osiris"}, {66, "Temple complex of Ra"},
    {67, "Temple complex of Ptah"}, {68, "Temple complex of Seth"}, {69, "Temple complex of Bast"},
    {70, "Bazaar"}, {71, "Granary"}, {72, "Storage yard"}, {73, "Storage yard"}, {74, "Shipwright"},
    {75, "Dock"}, {76, "Fishing wharf"}, {77, "Personal mansion"}, {78, "Family mansion"},
    {79, "Dynasty mansion"}, {80, "Mission post"}, {81, "Engineer's post"}, {82, "Bridge"},
    {84, "Palace"}, {85, "Palace"}, {86, "Tax office"}, {87, "Tax office"}, {88, "Native hut"},
    {89, "Native chief's house"}, {90, "Water lift"}, {92, "Well"}, {93, "Native field"},
    {94, "Military academy"}, {95, "Recruiter"}, {98, "Oracle"}, {99, "Ruins"},
    {100, "Barley farm"}, {101, "Flax farm"}, {102, "Wheat farm"}, {103, "Lettuce farm"},
    {104, "Pomegranate orchard"}, {105, "Chickpea farm"}, {106, "Stone quarry"}, {107, "Limestone quarry"},
    {108, "Wood cutter"}, {109, "Clay pit"}, {110, "Brewery"}, {111, "Weaver"}, {112, "Weaponsmith"},
    {113, "Jeweller"}, {114, "Potter"}, {115, "Hunting lodge"}, {136, "Ferry landing"}, {138, "Roadblock"},
    {140, "Shrine to Osiris"}, {141, "Shrine to Ra"}, {142, "Shrine to Ptah"}, {143, "Shrine to Seth"},
    {144, "Shrine to Bast"}, {161, "Gold mine"}, {162, "Gem mine"}, {163, "Rock"}, {164, "Ore rock"},
    {167, "Fire house"},
    {168, "Brick wall"}, {169, "Stone wall"}, {170, "Brick gatehouse"}, {171, "Stone gatehouse"},
    {172, "Brick tower"}, {173, "Stone tower"}, {177, "Carpenters' guild"}, {178, "Bricklayers' guild"},
    {179, "Stonemasons' guild"}, {180, "Water supply"}, {181, "Transport wharf"}, {182, "Warship wharf"},
    {183, "Pyramid"}, {184, "Courthouse"}, {185, "Military academy"}, {186, "Military academy"},
    {187, "Village palace"}, {188, "Town palace"}, {189, "City palace"}, {190, "Bazaar"}, {191, "Granary"},
    {192, "Dock"}, {193, "Storage yard"}, {194, "Cattle ranch"}, {195, "Reed gatherer"}, {196, "Fig orchard"},
    {198, "Sand dunes"},
    {199, "Work camp"}, {200, "Large mud gatehouse"}, {201, "Large brick gatehouse"},
    {202, "Large stone gatehouse"}, {203, "Papyrus maker"}, {204, "Brick maker"}, {205, "Chariot maker"},
    {206, "Physician"}, {207, "Small obelisk"}, {208, "Large obelisk"}, {209, "Festival square"},
    {210, "Sphinx"}, {211, "Altar"}, {212, "Oracle"}, {213, "Sun temple"}, {216, "Granite quarry"},
    {217, "Copper mine"}, {218, "Mortuary temple"}, {219, "Causeway"}, {220, "Valley temple"},
    {221, "Sandstone quarry"}, {222, "Mausoleum"},
};

// The build menu's own words: a housing plot for the house item, and the items that open a list of
// their own.
const BuildingName menu_names[] = {
    {2, "Farms"}, {3, "Raw materials"}, {4, "Guilds"}, {10, "Housing"}, {48, "Monuments"},
    {52, "River crossings"}, {57, "Forts"}, {91, "Beautification"}, {96, "Temples"},
    {97, "Temple complexes"}, {150, "Shrines"}, {174, "Mud walls and towers"},
    {175, "Brick walls and towers"}, {176, "Walls and towers"},
};

// The map editor's lists of tools name their rows in group 48: a first row per list, then one row per
// numbered marker.
struct EditorRows {
    int first;
    int count;
    const char *name; // followed by the row's number when the list has more than one row
};
const EditorRows editor_rows[] = {
    {0, 1, "Brush of one tile"}, {1, 1, "Brush of five tiles"}, {2, 1, "Brush of 13 tiles"},
    {3, 1, "Brush of 25 tiles"}, {4, 1, "Brush of 41 tiles"}, {5, 2, "Spare tool"},
    {7, 1, "Raise the land"}, {8, 1, "Lower the land"}, {9, 1, "Ramp"},
    {10, 8, "Invasion point"}, {18, 1, "River entry"}, {19, 1, "River exit"},
    {20, 1, "Native hut"}, {21, 1, "Native chief's house"}, {22, 1, "Native field"},
    {23, 8, "Fishing point"}, {31, 4, "Predator point"}, {35, 4, "Spare marker"},
    {39, 4, "Prey point"}, {48, 8, "Invasion point"}, {56, 3, "Landing point"},
};
constexpr int EDITOR_NAMES_GROUP = 48;
constexpr int SECOND_INVASION_ROWS = 48; // invasion points 9..16
// clang-format on

} // namespace

const char *demo_building_name(int type)
{
    for (const BuildingName &b : building_names)
        if (b.type == type)
            return b.name;
    return "";
}

void demo_texts_buildings(std::vector<std::vector<std::string>> &groups)
{
    for (const BuildingName &b : building_names) {
        demo_text_set(groups, BUILDING_NAMES_GROUP, b.type, b.name);
        demo_text_set(groups, MENU_NAMES_GROUP, b.type, b.name);
    }
    for (const BuildingName &b : menu_names)
        demo_text_set(groups, MENU_NAMES_GROUP, b.type, b.name);
    for (const EditorRows &r : editor_rows)
        for (int k = 0; k < r.count; k++) {
            const int number = k + 1 + (r.first == SECOND_INVASION_ROWS ? 8 : 0);
            // Appended one by one, not " " + the number: GCC 12 at -O3 warns wrongly (-Wrestrict) on that sum.
            std::string name = r.name;
            if (r.count > 1) {
                name += ' ';
                name += std::to_string(number);
            }
            demo_text_set(groups, EDITOR_NAMES_GROUP, r.first + k, name.c_str());
        }
    demo_text_set(groups, ADDON_NAMES_GROUP, 211, demo_building_name(211));
    demo_text_set(groups, ADDON_NAMES_GROUP, 212, demo_building_name(212));
}
