// The mission's goals and the win/lose test.
#pragma once

// Once per game tick, last: tests the goals and may end the mission (never in the editor).
void mission_goals_check();
