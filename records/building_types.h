// Building type numbers 0..222 with the system's type names, and the helpers on types.
#pragma once

#include "records/god_types.h"

#include <array>

inline constexpr int BUILD_TYPE_COUNT = 223;

// Only the types that carry a system name have a constant; the other numbers are used as they are and
// their row of building_type_name is empty.
// clang-format off
// Build-menu and map-editor pseudo types share the numbering with placed buildings.
inline constexpr int BUILD_NOTHING               = 0;
inline constexpr int BUILD_DIG                   = 9;

// House levels 0..19 (BUILD_HOUSE1 is level 0).
inline constexpr int BUILD_HOUSE1                = 10;
inline constexpr int BUILD_HOUSE2                = 11;
inline constexpr int BUILD_HOUSE3                = 12;
inline constexpr int BUILD_HOUSE4                = 13;
inline constexpr int BUILD_HOUSE5                = 14;
inline constexpr int BUILD_HOUSE6                = 15;
inline constexpr int BUILD_HOUSE7                = 16;
inline constexpr int BUILD_HOUSE8                = 17;
inline constexpr int BUILD_HOUSE9                = 18;
inline constexpr int BUILD_HOUSE10               = 19;
inline constexpr int BUILD_HOUSE11               = 20;
inline constexpr int BUILD_HOUSE12               = 21;
inline constexpr int BUILD_HOUSE13               = 22;
inline constexpr int BUILD_HOUSE14               = 23;
inline constexpr int BUILD_HOUSE15               = 24;
inline constexpr int BUILD_HOUSE16               = 25;
inline constexpr int BUILD_HOUSE17               = 26;
inline constexpr int BUILD_HOUSE18               = 27;
inline constexpr int BUILD_HOUSE19               = 28;
inline constexpr int BUILD_HOUSE20               = 29;

// Entertainment, culture, health, safety.
inline constexpr int BUILD_MUSICIAN              = 30;
inline constexpr int BUILD_JUGGLER               = 31;
inline constexpr int BUILD_SENET_HOUSE           = 32;
inline constexpr int BUILD_DANCER                = 33;
inline constexpr int BUILD_MUSICIAN_TRAIN        = 34;
inline constexpr int BUILD_DANCER_TRAIN          = 35;
inline constexpr int BUILD_JUGGLING_TRAIN        = 36;
inline constexpr int BUILD_BULL_FIGHTING_TRAIN   = 37; // the senet house's school
// A kind the enemy armies' lists name whose type number is not known: the value is no building type, so
// a list entry of it never matches a building.
inline constexpr int BUILD_ORACLE                = -1;
inline constexpr int BUILD_PLAZA                 = 38;
inline constexpr int BUILD_SMALL_PARK            = 39;
inline constexpr int BUILD_APOTHECARY            = 46;
inline constexpr int BUILD_MORTUARY              = 47;
inline constexpr int BUILD_DENTIST               = 49;
inline constexpr int BUILD_DIST_CENTRE           = 50;
inline constexpr int BUILD_SCHOOL                = 51;
inline constexpr int BUILD_LIBRARY               = 53;
inline constexpr int BUILD_TRAINING_GROUND       = 54;
inline constexpr int BUILD_PREFECTURE            = 55;
inline constexpr int BUILD_ARCH                  = 56;
inline constexpr int BUILD_FORT                  = 57;
inline constexpr int BUILD_MUD_TOWER             = 59;

// Temples (60..64) and temple complexes (65..69) of gods 0..4.
inline constexpr int BUILD_TEMP_OSIRIS_SMALL     = 60;
inline constexpr int BUILD_TEMP_RA_SMALL         = 61;
inline constexpr int BUILD_TEMP_PTAH_SMALL       = 62;
inline constexpr int BUILD_TEMP_SETH_SMALL       = 63;
inline constexpr int BUILD_TEMP_BAST_SMALL       = 64;
inline constexpr int BUILD_TEMP_OSIRIS_LARGE     = 65;
inline constexpr int BUILD_TEMP_RA_LARGE         = 66;
inline constexpr int BUILD_TEMP_PTAH_LARGE       = 67;
inline constexpr int BUILD_TEMP_SETH_LARGE       = 68;
inline constexpr int BUILD_TEMP_BAST_LARGE       = 69;

// Distribution, water, military, natives.
inline constexpr int BUILD_MARKET                = 70;
inline constexpr int BUILD_GRANARY               = 71;
inline constexpr int BUILD_WAREHOUSE             = 72;
inline constexpr int BUILD_WAREHOUSE_SPACE       = 73; // one of a storage yard's eight spaces
inline constexpr int BUILD_SHIPYARD              = 74;
inline constexpr int BUILD_DOCK                  = 75;
inline constexpr int BUILD_FISHING_WHARF         = 76;
inline constexpr int BUILD_GOV_MANSION1          = 77;
inline constexpr int BUILD_GOV_MANSION2          = 78;
inline constexpr int BUILD_GOV_MANSION3          = 79;
inline constexpr int BUILD_MISSION               = 80;
inline constexpr int BUILD_ENG_POST              = 81;
inline constexpr int BUILD_SENATE1               = 84;
inline constexpr int BUILD_SENATE2               = 85;
inline constexpr int BUILD_FORUM1                = 86;
inline constexpr int BUILD_FORUM2                = 87;
inline constexpr int BUILD_NATIVE_HUT            = 88;
inline constexpr int BUILD_NATIVE_CHEIF          = 89;
inline constexpr int BUILD_WATERLIFT             = 90;
inline constexpr int BUILD_WELL                  = 92;
inline constexpr int BUILD_NATIVE_FEILD          = 93;
inline constexpr int BUILD_MILITARY_ACADEMY      = 94;
inline constexpr int BUILD_BARRACKS              = 95;
inline constexpr int BUILD_RUIN                  = 99;

// Farms, raw materials and workshops.
inline constexpr int BUILD_BARLEY_FARM           = 100;
inline constexpr int BUILD_FLAX_FARM             = 101;
inline constexpr int BUILD_WHEAT_FARM            = 102;
inline constexpr int BUILD_LETTUCE_FARM          = 103;
inline constexpr int BUILD_POM_FARM              = 104;
inline constexpr int BUILD_CHICPEAS_FARM         = 105;
inline constexpr int BUILD_QUARRY                = 106;
inline constexpr int BUILD_SPECIAL_QUARRY        = 107;
inline constexpr int BUILD_LUMBER_MILL           = 108;
inline constexpr int BUILD_CLAY_PIT              = 109;
inline constexpr int BUILD_BREWERY               = 110;
inline constexpr int BUILD_LINEN_WORKSHOP        = 111;
inline constexpr int BUILD_WEAPONS_WORKSHOP      = 112;
inline constexpr int BUILD_LUX_GOODS_WORKSHOP    = 113;
inline constexpr int BUILD_POTTERY_WORKSHOP      = 114;
inline constexpr int BUILD_HUNTING_LODGE         = 115;

// Map-editor tools.
inline constexpr int BUILD_MAP_GRASS             = 116;
inline constexpr int BUILD_MAP_TREES             = 117;
inline constexpr int BUILD_MAP_WATER             = 118;
inline constexpr int BUILD_MAP_EARTHQUAKE        = 119;
inline constexpr int BUILD_MAP_SCRUB             = 120;
inline constexpr int BUILD_MAP_MEADOW            = 122;
inline constexpr int BUILD_MAP_PLATEAU           = 123;
inline constexpr int BUILD_MAP_ANTI_PLATEAU      = 124;
inline constexpr int BUILD_MAP_ROAD              = 125;
inline constexpr int BUILD_MAP_INVASION_POINT    = 126;
inline constexpr int BUILD_MAP_ENTRY_POINT       = 127;
inline constexpr int BUILD_MAP_EXIT_POINT        = 128;
inline constexpr int BUILD_MAP_RAMP              = 129;
inline constexpr int BUILD_MAP_RIVER_IN          = 130;
inline constexpr int BUILD_MAP_RIVER_OUT         = 131;
inline constexpr int BUILD_MAP_FISHING_POINT     = 132;
inline constexpr int BUILD_MAP_KILLER_POINT      = 133;
inline constexpr int BUILD_MAP_FLOODPLAIN        = 134;
inline constexpr int BUILD_MAP_IRRIGATION        = 135;

inline constexpr int BUILD_FERRY                 = 136;
inline constexpr int BUILD_NO_ACCESS             = 138;
inline constexpr int BUILD_MAP_PREY_POINT        = 139;

// Shrines of gods 0..4; 149 the shrine of god 9.
inline constexpr int BUILD_SHRINE_GOD0           = 140;
inline constexpr int BUILD_SHRINE_GOD1           = 141;
inline constexpr int BUILD_SHRINE_GOD2           = 142;
inline constexpr int BUILD_SHRINE_GOD3           = 143;
inline constexpr int BUILD_SHRINE_GOD4           = 144;
inline constexpr int BUILD_SHRINE_GOD9           = 149;

// Temples and complexes of gods 5..9 that have a system name.
inline constexpr int BUILD_TEMP_SMALL5           = 151;
inline constexpr int BUILD_TEMP_SMALL6           = 152;
inline constexpr int BUILD_TEMP_LARGE5           = 156;
inline constexpr int BUILD_TEMP_LARGE6           = 157;
inline constexpr int BUILD_TEMP_LARGE9           = 160;

inline constexpr int BUILD_GOLD_MINE             = 161;
inline constexpr int BUILD_GEM_MINE              = 162;
inline constexpr int BUILD_MAP_ORDINARY_ROCK     = 163;
inline constexpr int BUILD_MAP_GOLD_ROCK         = 164;
inline constexpr int BUILD_MAP_GEM_ROCK          = 165;
inline constexpr int BUILD_MAP_FINISHING_ROCK    = 166;
inline constexpr int BUILD_FIREHOUSE             = 167;
inline constexpr int BUILD_STONE_GATEHOUSE       = 171;
inline constexpr int BUILD_BRICK_TOWER           = 172;
inline constexpr int BUILD_STONE_TOWER           = 173;

// Monument lodges, later additions and monuments.
inline constexpr int BUILD_CARPENTER_LODGE       = 177;
inline constexpr int BUILD_BRICKLAYER_LODGE      = 178;
inline constexpr int BUILD_STONEMASON_LODGE      = 179;
inline constexpr int BUILD_LARGE_WELL            = 180;
inline constexpr int BUILD_TRANSPORT_WHARF       = 181;
inline constexpr int BUILD_WARSHIP_WHARF         = 182;
inline constexpr int BUILD_PYRAMID               = 183;
inline constexpr int BUILD_COURTHOUSE            = 184;
inline constexpr int BUILD_MILITARY_ACADEMY2     = 185;
inline constexpr int BUILD_MILITARY_ACADEMY3     = 186;
inline constexpr int BUILD_PALACE1               = 187;
inline constexpr int BUILD_PALACE2               = 188;
inline constexpr int BUILD_PALACE3               = 189;
inline constexpr int BUILD_MARKET2               = 190;
inline constexpr int BUILD_GRANARY2              = 191;
inline constexpr int BUILD_WAREHOUSE2            = 193;
inline constexpr int BUILD_MEAT_FARM             = 194;
inline constexpr int BUILD_REED_FARM             = 195;
inline constexpr int BUILD_FIGS_FARM             = 196;
inline constexpr int BUILD_MAP_MARSHLAND         = 197;
inline constexpr int BUILD_MAP_SAND_DUNE         = 198;
inline constexpr int BUILD_PEASANT_HOUSE         = 199;
inline constexpr int BUILD_LARGE_STONE_GATEHOUSE = 202;
inline constexpr int BUILD_PAPYRUS_WORKSHOP      = 203;
inline constexpr int BUILD_BRICK_MAKER           = 204;
inline constexpr int BUILD_CHARIOT_BUILDER       = 205;
inline constexpr int BUILD_PHYSICIAN             = 206;
inline constexpr int BUILD_OBELISK3x3            = 207;
inline constexpr int BUILD_OBELISK5x5            = 208;
inline constexpr int BUILD_FESTIVAL              = 209;
inline constexpr int BUILD_SPHINX                = 210;
inline constexpr int BUILD_TEMP_UPGRADE1         = 211;
inline constexpr int BUILD_TEMP_UPGRADE2         = 212;
inline constexpr int BUILD_SUN_TEMPLE            = 213;
inline constexpr int BUILD_MAP_DISEMBARK_POINT   = 214;
inline constexpr int BUILD_THINGAMABOB           = 215;
inline constexpr int BUILD_GRANITE_QUARRY        = 216;
inline constexpr int BUILD_COPPER_MINE           = 217;
inline constexpr int BUILD_MORTUARY_TEMPLE       = 218;
inline constexpr int BUILD_CAUSEWAY              = 219;
inline constexpr int BUILD_VALLEY_TEMPLE         = 220;
inline constexpr int BUILD_SANDSTONE_QUARRY      = 221;
inline constexpr int BUILD_MAUSOLEUM             = 222;
// clang-format on

// House levels: types 10..29, one per level 0..19.
inline constexpr int HOUSE_LEVEL_COUNT = 20;
inline constexpr int BUILD_HOUSE_FIRST = BUILD_HOUSE1;
inline constexpr int BUILD_HOUSE_LAST = BUILD_HOUSE20;
static_assert(BUILD_HOUSE_LAST - BUILD_HOUSE_FIRST + 1 == HOUSE_LEVEL_COUNT);

static_assert(BUILD_TEMP_OSIRIS_SMALL == BUILD_TEMPLE_FIRST && BUILD_TEMP_BAST_SMALL == BUILD_TEMPLE_LAST);
static_assert(BUILD_TEMP_OSIRIS_LARGE == BUILD_TEMPLE_COMPLEX_FIRST &&
              BUILD_TEMP_BAST_LARGE == BUILD_TEMPLE_COMPLEX_LAST);
static_assert(BUILD_SHRINE_GOD0 == BUILD_SHRINE_FIRST && BUILD_SHRINE_GOD4 == BUILD_SHRINE_LAST);

constexpr bool building_type_is_valid(int type)
{
    return type >= 0 && type < BUILD_TYPE_COUNT;
}

constexpr bool building_type_is_house(int type)
{
    return type >= BUILD_HOUSE_FIRST && type <= BUILD_HOUSE_LAST;
}

// House level 0..19 of a house type, −1 for any other type.
constexpr int house_level_of_type(int type)
{
    return building_type_is_house(type) ? type - BUILD_HOUSE_FIRST : -1;
}

// House type of a level 0..19, BUILD_NOTHING for any other level.
constexpr int house_type_of_level(int level)
{
    return level >= 0 && level < HOUSE_LEVEL_COUNT ? BUILD_HOUSE_FIRST + level : BUILD_NOTHING;
}

// The house size class a new building of the type gets: the edge of its footprint in tiles for the
// house types (levels 0..9 on 1x1, 10..13 on 2x2, 14..17 on 3x3, 18 and 19 on 4x4), 0 for other types.
constexpr int house_class_of_type(int type)
{
    if (!building_type_is_house(type))
        return 0;
    if (type <= BUILD_HOUSE10)
        return 1;
    if (type <= BUILD_HOUSE14)
        return 2;
    if (type <= BUILD_HOUSE18)
        return 3;
    return 4;
}

// Farms: the six crop farms 100..105 and the fig farm.
constexpr bool building_type_is_farm(int type)
{
    return (type >= BUILD_BARLEY_FARM && type <= BUILD_CHICPEAS_FARM) || type == BUILD_FIGS_FARM;
}

// The mansions of the city governor, types 77..79.
constexpr bool building_type_is_mansion(int type)
{
    return type >= BUILD_GOV_MANSION1 && type <= BUILD_GOV_MANSION3;
}

// Types that count as a palace: 84..87, 184 and the palaces proper 187..189.
constexpr bool building_type_is_palace(int type)
{
    return (type >= 84 && type <= 87) || type == 184 || (type >= BUILD_PALACE1 && type <= BUILD_PALACE3);
}

constexpr bool building_type_is_palace_or_mansion(int type)
{
    return building_type_is_palace(type) || building_type_is_mansion(type);
}

// The system names by type; "" for the types that have none.
extern const std::array<const char *, BUILD_TYPE_COUNT> building_type_names;

// The system name of a type ("BUILD_FORT"); "" for a type without a name and for a number out of range.
const char *building_type_name(int type);
