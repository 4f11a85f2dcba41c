// One simulation tick of the whole game.
#pragma once

// Steps the random generator, the animation counters and the construction undo, runs the city's day
// schedule and the flood (not in the editor), moves every figure and the monument workers, advances the
// scenario's map events and tests the mission's goals.
void game_tick();
