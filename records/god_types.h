// The five gods, their worship status in a mission, and the religious building types of each god.
#pragma once

inline constexpr int GOD_OSIRIS = 0;
inline constexpr int GOD_RA = 1;
inline constexpr int GOD_PTAH = 2;
inline constexpr int GOD_SETH = 3;
inline constexpr int GOD_BAST = 4;
inline constexpr int GOD_COUNT = 5;
// Gods 5..9 exist only as building type numbers; no mission names them.
inline constexpr int GOD_TYPE_SLOT_COUNT = 10;

// The scenario's per-god status.
inline constexpr int GOD_STATUS_ABSENT = 0;
inline constexpr int GOD_STATUS_LOCAL = 1;
inline constexpr int GOD_STATUS_PATRON = 2;

// Kinds of religious building, as passed to religion_building_type_for_god.
inline constexpr int RELIGION_KIND_TEMPLE = 0;
inline constexpr int RELIGION_KIND_TEMPLE_COMPLEX = 1;
inline constexpr int RELIGION_KIND_SHRINE = 2;

// Type ranges of the five gods' buildings, in god order.
inline constexpr int BUILD_TEMPLE_FIRST = 60;
inline constexpr int BUILD_TEMPLE_LAST = 64;
inline constexpr int BUILD_TEMPLE_COMPLEX_FIRST = 65;
inline constexpr int BUILD_TEMPLE_COMPLEX_LAST = 69;
inline constexpr int BUILD_SHRINE_FIRST = 140;
inline constexpr int BUILD_SHRINE_LAST = 144;

constexpr bool building_type_is_temple(int type)
{
    return type >= BUILD_TEMPLE_FIRST && type <= BUILD_TEMPLE_LAST;
}

constexpr bool building_type_is_temple_complex(int type)
{
    return type >= BUILD_TEMPLE_COMPLEX_FIRST && type <= BUILD_TEMPLE_COMPLEX_LAST;
}

constexpr bool building_type_is_shrine(int type)
{
    return type >= BUILD_SHRINE_FIRST && type <= BUILD_SHRINE_LAST;
}

// Building type of a god's temple, temple complex or shrine; gods 0..9, −1 for any other god or kind.
// Gods 5..9 use temples 151..155, complexes 156..160 and shrines 145..149.
constexpr int religion_building_type_for_god(int god, int kind)
{
    if (god < 0 || god >= GOD_TYPE_SLOT_COUNT)
        return -1;
    const bool first_five = god < GOD_COUNT;
    const int g = first_five ? god : god - GOD_COUNT;
    switch (kind) {
    case RELIGION_KIND_TEMPLE:
        return (first_five ? BUILD_TEMPLE_FIRST : 151) + g;
    case RELIGION_KIND_TEMPLE_COMPLEX:
        return (first_five ? BUILD_TEMPLE_COMPLEX_FIRST : 156) + g;
    case RELIGION_KIND_SHRINE:
        return (first_five ? BUILD_SHRINE_FIRST : 145) + g;
    default:
        return -1;
    }
}

// God 0..4 of a temple or temple complex type (60..69), −1 for every other type.
constexpr int building_type_temple_god(int type)
{
    if (building_type_is_temple(type))
        return type - BUILD_TEMPLE_FIRST;
    if (building_type_is_temple_complex(type))
        return type - BUILD_TEMPLE_COMPLEX_FIRST;
    return -1;
}
