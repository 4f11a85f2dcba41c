/*
 * Builds the stress city, runs 600 ticks and prints its engineer posts and a tally of engineer
 * figures by action state; it asserts nothing, so the printout is the only result.
 */
#include "app/game_tick.h"
#include "core/random.h"
#include "platform/platform.h"
#include "tests/support/walker_city.h"
#include <gtest/gtest.h>
#include <map>
TEST(ZZDebug, Stats)
{
    random_seed(); plat_srand(1);
    walker_city_build_stress();
    int eng_posts = 0, fire = 0, eng_staffed = 0;
    for (int i = 1; i <= highest_building_id; i++) { if (g_buildings[i].type == BUILD_ENG_POST) eng_posts++; if (g_buildings[i].type == BUILD_FIREHOUSE) fire++; }
    printf("eng posts %d firehouses %d\n", eng_posts, fire);
    for (int t = 0; t < 600; t++) game_tick();
    std::map<int,int> act;
    int agentset = 0, noroad = 0;
    // The break follows the first post with an index above 300, so agentset covers just the posts
    // printed here, while eng_posts counted them all.
    for (int i = 1; i <= highest_building_id; i++) { const Building &b = g_buildings[i]; if (b.type == BUILD_ENG_POST) { if (b.agent) agentset++; printf("post %d at %d,%d acc=%d,%d agent=%d counter=%d state=%d emp=%d\n", i, b.x, b.y, b.access_x, b.access_y, b.agent, b.spawn_counter, b.state, b.employees); if (i > 300) break; } }
    // Slots with state 0 are skipped; the map sorts its keys, so the tally prints in ascending
    // action state.
    for (int i = 1; i < MAX_FIGURES; i++) if (figure_array[i].state && figure_array[i].type == FIG_ENGINEER) act[figure_array[i].action_state]++;
    for (auto [k,v]: act) printf("action %d: %d\n", k, v);
    printf("agentset %d\n", agentset);
}
