// Sprite groups of the walkers and the image of a walking or dying walker. A walker's dying group is the
// group after its walk group.
#pragma once

#include "records/figure.h"

#include <cstdint>

constexpr int32_t WALKER_GROUP_EMIGRANT = 41;
constexpr int32_t WALKER_GROUP_VAGRANT = 51;
constexpr int32_t WALKER_GROUP_IMMIGRANT = 53;
constexpr int32_t WALKER_GROUP_MARKET_GIRL = 57;
constexpr int32_t WALKER_GROUP_CART_PUSHER = 82;
constexpr int32_t WALKER_GROUP_TEACHER = 96;
constexpr int32_t WALKER_GROUP_PHYSICIAN = 110;
constexpr int32_t WALKER_GROUP_ENTERTAINER_CART = 116;
constexpr int32_t WALKER_GROUP_DANCER = 167;
constexpr int32_t WALKER_GROUP_JUGGLER = 169;
constexpr int32_t WALKER_GROUP_BULLFIGHTER = 171;
constexpr int32_t WALKER_GROUP_FERRY_BOAT = 177;
constexpr int32_t WALKER_GROUP_FERRY_BOAT_SINKING = 178;
constexpr int32_t WALKER_GROUP_APOTHECARY = 219;
constexpr int32_t WALKER_GROUP_DENTIST = 221;
constexpr int32_t WALKER_GROUP_MUSICIAN = 230;
constexpr int32_t WALKER_GROUP_EMBALMER = 234;
constexpr int32_t WALKER_GROUP_LIBRARIAN = 240;
constexpr int32_t WALKER_GROUP_GHOST = 245;
constexpr int32_t WALKER_GROUP_DROWNING = 600;
// Groups the walk tables leave open, chosen here among the free groups of the main archive's walkers
// (walk, then dying).
constexpr int32_t WALKER_GROUP_PATRICIAN = 205;
constexpr int32_t WALKER_GROUP_MISSIONARY = 207;
constexpr int32_t WALKER_GROUP_WATER_CARRIER = 209;
constexpr int32_t WALKER_GROUP_TAXMAN = 211;
constexpr int32_t WALKER_GROUP_ENGINEER = 213;
constexpr int32_t WALKER_GROUP_FIREMAN = 215;
constexpr int32_t WALKER_GROUP_FIREMAN_SPRAY = 217;
constexpr int32_t WALKER_GROUP_POLICEMAN = 223;
constexpr int32_t WALKER_GROUP_POLICEMAN_FIGHT = 225;
constexpr int32_t WALKER_GROUP_MAGISTRATE = 228;
constexpr int32_t WALKER_GROUP_PLAGUE = 238;
// The goods walkers: storage carts, market buyers and porters (their corpse frames 96 images after the walk
// group), hunters with their spear, woodcutters and reed cutters. The gatherers' groups stay clear of the
// ships' groups (73 to 75, 180 to 182), the birds' (153, 154) and the monument workers' animations (184 to
// 194).
constexpr int32_t WALKER_GROUP_WAREHOUSEMAN = 84;
constexpr int32_t WALKER_GROUP_BUYER = 86;
constexpr int32_t WALKER_GROUP_PORTER = 88;
constexpr int32_t WALKER_GROUP_HUNTER = 150;
constexpr int32_t WALKER_GROUP_HUNTER_THROW = 152;
constexpr int32_t WALKER_GROUP_HUNTER_CARRY = 166;
constexpr int32_t WALKER_GROUP_SPEAR = 160;
constexpr int32_t WALKER_GROUP_SPEAR_SHADOW = 161;
constexpr int32_t WALKER_GROUP_LUMBERJACK = 114;
constexpr int32_t WALKER_GROUP_LUMBERJACK_CUT = 155;
constexpr int32_t WALKER_GROUP_LUMBERJACK_CARRY = 156;
constexpr int32_t WALKER_GROUP_REED_CUTTER = 242;
constexpr int32_t WALKER_GROUP_REED_CUTTER_CUT = 244;
constexpr int32_t WALKER_GROUP_REED_CUTTER_CARRY = 251;

// The priests' walk group by the god of their temple: gods 1 to 4 each their own, any other a shared one.
int32_t walker_group_priest(int32_t god);
// Walk group + anim_frame * 8 + the facing relative to the view; in action 4 the dying group + the corpse
// frame.
int32_t walker_image(const Figure &f, int32_t walk_group);
