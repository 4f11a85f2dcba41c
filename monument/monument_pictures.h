// Where the pictures of the obelisks, the sun temple and the mausoleum sit. All of them live in the one
// group of the extra monument archive (archive slot 10, group 580), whose five names all share this
// layout. Archive slots 6 to 9 stay the sphinx's: a city may hold any three monuments at once, and none
// of them swaps a slot another one draws from.
#pragma once

#include <cstdint>

constexpr int32_t MONUMENT_EXTRA_GROUP = 580;

// Offsets into the group.
enum : int32_t {
    // The sun temple's parts: altar (2 view halves), corners (4), side and end walls (2), court and
    // path (4), gateway, then two scaffolds (also the obelisks' scaffold).
    MONUMENT_PIC_SUN_TEMPLE_PARTS = 0,
    MONUMENT_PIC_SCAFFOLD = 13,
    // The mausoleum's 16 finished ground pieces.
    MONUMENT_PIC_MAUSOLEUM_GROUND = 15,
    // The sun temple itself: its 3 stage pictures, 2 view halves each.
    MONUMENT_PIC_SUN_TEMPLE_STAGES = 31,
    // The obelisks' progress pictures: 4 of the small, 6 of the large one.
    MONUMENT_PIC_OBELISK_SMALL = 37,
    MONUMENT_PIC_OBELISK_LARGE = 41,
    // The mausoleum's chambers: per mausoleum size 0..2, variant 1..3 and chamber 0..3, 2 view halves.
    MONUMENT_PIC_MAUSOLEUM_CHAMBERS = 47,
    MONUMENT_PIC_COUNT = 47 + 3 * 3 * 4 * 2,
};

// The offset of a chamber picture (size 0..2, variant 1..3, chamber 0..3, view half 0..1).
constexpr int32_t monument_pic_chamber(int32_t size, int32_t variant, int32_t chamber, int32_t half)
{
    return MONUMENT_PIC_MAUSOLEUM_CHAMBERS + ((size * 3 + variant - 1) * 4 + chamber) * 2 + half;
}
