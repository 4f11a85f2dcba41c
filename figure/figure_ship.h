// Ship mechanics shared by the player's and the enemy's boats.
#pragma once

#include <cstdint>

// Takes the ship out of the repair queue of the shipyard it heads for (its destination_building); true
// when it stood there.
bool ship_leave_repair_queue(int32_t ship_id);
