// Figure type numbers 0..101 with the system's type names.
#pragma once

#include <array>

// Numbers the figure types without gaps from 0, so that a type can serve directly as an array
// index. FIG_TYPE_COUNT sizes the name table and is the upper bound in figure_type_is_valid, which
// figure_type_name consults before it reads a row. The constants are plain ints rather than an
// enum, so the compiler accepts any integer where a type is expected and the range check has to
// happen at run time.
inline constexpr int FIG_TYPE_COUNT = 102;

// clang-format off
inline constexpr int FIG_NULL            = 0;
// Formation::member_type keeps one of these numbers in a record that saved games store byte for
// byte. Renumbering a type would therefore change what existing saves mean, even though the name
// table would follow by itself.
inline constexpr int FIG_IMMIGRANT       = 1;
inline constexpr int FIG_EMMIGRANT       = 2;
inline constexpr int FIG_VAGRANT         = 3;
inline constexpr int FIG_CART            = 4;
inline constexpr int FIG_GHOST           = 5;
inline constexpr int FIG_EXPLOSION       = 6;
inline constexpr int FIG_TAXMAN          = 7;
inline constexpr int FIG_ENGINEER        = 8;
inline constexpr int FIG_WAREHOUSEMAN    = 9;
inline constexpr int FIG_FIREMAN         = 10;
inline constexpr int FIG_LEG_MISS        = 11;
inline constexpr int FIG_LEG_AUX         = 12;
inline constexpr int FIG_LEG_HEAVY       = 13;
inline constexpr int FIG_STANDARD        = 14;
inline constexpr int FIG_JUGGLER         = 15;
inline constexpr int FIG_MUSICIAN        = 16;
inline constexpr int FIG_DANCER          = 17;
inline constexpr int FIG_BULLFIGHTER     = 18;
inline constexpr int FIG_CARAVAN         = 19;
inline constexpr int FIG_JUNK            = 20;
inline constexpr int FIG_VAN_FOLLOWER    = 21;
inline constexpr int FIG_SIMPLE_CRIME    = 22;
inline constexpr int FIG_THIEF           = 23;
inline constexpr int FIG_RIOTER_TORCH    = 24;
inline constexpr int FIG_FISHING_BOAT    = 25;
inline constexpr int FIG_MARKET_GIRL     = 26;
inline constexpr int FIG_PRIEST          = 27;
inline constexpr int FIG_BUBBLES         = 28;
inline constexpr int FIG_TEACHER         = 29;
inline constexpr int FIG_LIBRARIAN       = 30;
inline constexpr int FIG_DENTIST         = 31;
inline constexpr int FIG_PHYSICIAN       = 32;
inline constexpr int FIG_APOTHECARY      = 33;
inline constexpr int FIG_EMBALMER        = 34;
inline constexpr int FIG_WORKER          = 35;
inline constexpr int FIG_MAP_FLAG        = 36;
inline constexpr int FIG_FLOTSAM         = 37;
inline constexpr int FIG_DOCKER          = 38;
inline constexpr int FIG_BUYER           = 39;
inline constexpr int FIG_PATRICIAN       = 40;
inline constexpr int FIG_BARBARIAN       = 41;
inline constexpr int FIG_WALLGUY         = 42;
// A shared prefix does not mean one unbroken range. FIG_ENEMY_ runs from 43 to 47 here and comes
// back at 57, 71, 92 and 93, so a test for 43..47 misses four of these types.
inline constexpr int FIG_ENEMY_MISS      = 43;
inline constexpr int FIG_ENEMY_AUX       = 44;
inline constexpr int FIG_ENEMY_HEAVY     = 45;
inline constexpr int FIG_ENEMY_CAMEL     = 46;
inline constexpr int FIG_ENEMY_ELEPHANT  = 47;
// The FIG_BARB_ names fill 48..53, but FIG_BARB_DONKEY stands apart at 58, after the FIG_EGYPT_
// block and FIG_ENEMY_LEG_HEAVY.
inline constexpr int FIG_BARB_CHARIOT    = 48;
inline constexpr int FIG_BARB_LIGHT      = 49;
inline constexpr int FIG_BARB_HEAVY      = 50;
inline constexpr int FIG_BARB_MISS       = 51;
inline constexpr int FIG_BARB_HORSE      = 52;
inline constexpr int FIG_BARB_HEAVY2     = 53;
inline constexpr int FIG_EGYPT_AUX       = 54;
inline constexpr int FIG_EGYPT_MISS      = 55;
inline constexpr int FIG_EGYPT_HEAVY     = 56;
inline constexpr int FIG_ENEMY_LEG_HEAVY = 57;
inline constexpr int FIG_BARB_DONKEY     = 58;
inline constexpr int FIG_ARROW           = 59;
inline constexpr int FIG_PLAYER_MISSILE  = 60;
inline constexpr int FIG_BOLT            = 61;
inline constexpr int FIG_BALLISTA        = 62;
inline constexpr int FIG_CREATURE        = 63;
inline constexpr int FIG_MISSIONARY      = 64;
inline constexpr int FIG_SEAGULLS        = 65;
inline constexpr int FIG_GRANARY_BOY     = 66;
inline constexpr int FIG_SHIPWRECK       = 67;
inline constexpr int FIG_BIRDS           = 68;
inline constexpr int FIG_OSTRICH         = 69;
inline constexpr int FIG_ANTELOPE        = 70;
// Distinct from FIG_ENEMY_MISS (43). Both are ints, so mixing them up compiles without complaint.
inline constexpr int FIG_ENEMY_MISSILE   = 71;
inline constexpr int FIG_CHARIOT_RACERS  = 72;
inline constexpr int FIG_HUNTER          = 73;
inline constexpr int FIG_HUNTER_SPEAR    = 74;
inline constexpr int FIG_LUMBERJACK      = 75;
inline constexpr int FIG_FERRY_BOAT      = 76;
inline constexpr int FIG_TRANSPORT       = 77;
inline constexpr int FIG_WARSHIP         = 78;
inline constexpr int FIG_CARPENTER       = 79;
inline constexpr int FIG_BRICK_LAYER     = 80;
inline constexpr int FIG_STONE_MASON     = 81;
inline constexpr int FIG_CROC            = 82;
inline constexpr int FIG_HYENA           = 83;
inline constexpr int FIG_HIPPO           = 84;
inline constexpr int FIG_LABORER         = 85;
inline constexpr int FIG_PULLED_STONE    = 86;
inline constexpr int FIG_WATER_CARRIER   = 87;
inline constexpr int FIG_POLICEMAN       = 88;
inline constexpr int FIG_MAGISTRATE      = 89;
inline constexpr int FIG_REED_CUTTER     = 90;
inline constexpr int FIG_FESTIVAL_PRIEST = 91;
inline constexpr int FIG_ENEMY_TRANSPORT = 92;
inline constexpr int FIG_ENEMY_WARSHIP   = 93;
inline constexpr int FIG_FUNERAL_WALKER  = 94;
inline constexpr int FIG_JUMPING_FISH    = 95;
inline constexpr int FIG_STONE_PULLER    = 96;
inline constexpr int FIG_SHOWMAN         = 97;
inline constexpr int FIG_PLAGUE_DUDE     = 98;
inline constexpr int FIG_BEDOUIN         = 99;
inline constexpr int FIG_EGYPT_WARSHIP   = 100;
// The last number must stay FIG_TYPE_COUNT - 1. A new type 102 needs the count raised to 103 and
// its own ROW in figure_types.cpp. With the count raised but no ROW, the static_assert there
// fails. With neither, the code still compiles, but the new type is treated as invalid and its
// name comes back empty.
inline constexpr int FIG_EGYPT_TRANSPORT = 101;
// clang-format on

// The 102 type names in type order ("FIG_NULL" .. "FIG_EGYPT_TRANSPORT").
extern const std::array<const char *, FIG_TYPE_COUNT> figure_type_names;

// Accepts 0 to 101 and rejects -1 and 102. FIG_NULL passes, so a true result means only that the
// number has a row in the table, not that it differs from the null type.
constexpr bool figure_type_is_valid(int type)
{
    return type >= 0 && type < FIG_TYPE_COUNT;
}

// The system name of a figure type; "" for a number out of range.
const char *figure_type_name(int type);
