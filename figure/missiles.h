// Missile hits and the attacker a shot carries.
#pragma once

#include <cstdint>

// An enemy missile's damage: trunc((30 - defence) / 20) * attack, the full attack for a defence of 10
// or less and nothing above.
int32_t enemy_missile_damage(int32_t attack, int32_t defence);
// The type whose missile attack a player missile carries: the ballista's or warship's own type, the
// shooter's formation's member type, and for a shooter without a formation its own type. Fixed at launch
// so that a shooter that dies, and whose slot goes to another figure, lends no other attack.
int32_t missile_attacker_type(int32_t shooter_id);
