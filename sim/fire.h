// Fire and collapse.
#pragma once

// Tick 43: burning ruins burn down and spread.
void burning_ruins_update();
// Tick 44: fire and collapse risks rise and strike.
void building_fire_collapse_update();
