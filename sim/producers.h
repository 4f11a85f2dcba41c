// Producers, carts and deliveries: raw materials, workshops and their inputs.
#pragma once

// Consumer input counters and deliveries; tick 18, for the player's city.
void workshops_update();
