// The damage a missile deals by defence, layout, facing and experience, and the ballista's shooting rhythm.
#include "cityview/city_view.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "figure/missiles.h"
#include "records/figure_types.h"
#include "records/formation.h"
#include "sim/model_files.h"
#include "tests/support/test_legion.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr int32_t ROAD = WALKER_TOWN_ROAD_ROW;

// Each test builds its own town and edits rows of the global figure type table. The loop tests
// also call SetUp and TearDown around every row of their case table, so one row's defence, damage
// or experience doesn't reach the next.
class Missiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        // The row is copied before it is changed, because TearDown writes the copy back. A maximum
        // of 100 for every type gives the damage sums a fixed edge: 88 + 12 is survived, 89 + 12
        // is not.
        for (int t = 0; t < FIGURE_MODEL_ROWS; t++) {
            saved[t] = g_figure_type_properties[t];
            g_figure_type_properties[t].max_damage = 100;
        }
    }
    void TearDown() override
    {
        for (int t = 0; t < FIGURE_MODEL_ROWS; t++)
            g_figure_type_properties[t] = saved[t];
        // The tower test turns the view as far as 6, and this global would otherwise stay turned
        // for the next test.
        view_orientation = 0;
    }
    // Takes the type first, while figure_create takes the owner first. The figure starts in action
    // state 9, so the kill test, which reads state 4 as dying, can't find a victim in that state
    // before it is hit.
    static int32_t make(int32_t type, int32_t x, int32_t y, int32_t owner)
    {
        const int32_t id = figure_create(owner, type, x, y, 0);
        figure_get(id)->action_state = 9;
        return id;
    }
    // Flies a missile from the tile west of (x, y) onto it until it is gone.
    static void shoot(int32_t shooter, int32_t type, int32_t x, int32_t y)
    {
        // The flight starts next to the target wherever the shooter stands: the enemy archer is at
        // column 18, yet its missile leaves from 23. The shooter's id still matters, as a kill is
        // credited through it.
        const int32_t m = missile_launch(shooter, x - 1, y, x, y, type);
        // A failed ASSERT here leaves only this helper; the calling test carries on to its own
        // checks.
        ASSERT_GT(m, 0);
        // The bound of 30 ticks turns a missile that never ends into a failed check below instead
        // of an endless loop.
        for (int32_t t = 0; t < 30 && figure_get(m)->state == FIGURE_STATE_ALIVE; t++) {
            // The action handlers take no argument and work on the figure named by this global, so
            // it must be set before the call.
            current_figure_id = m;
            type == FIG_ENEMY_MISSILE ? figure_enemy_missile_action() : figure_player_missile_action();
        }
        ASSERT_EQ(figure_get(m)->state, FIGURE_STATE_DEAD);
    }

  private:
    FigureTypeProperties saved[FIGURE_MODEL_ROWS];
};

// An enemy missile does all its attack when the victim's defence ends at 10 or less and nothing above: the
// defence is the type's missile defence, plus an experience bonus for legion soldiers, changed by the
// layout and facing of a legion standing in place. Each pair of rows sits on both sides of that edge.
TEST_F(Missiles, EnemyMissileDefenceByLegionLayoutFacingAndExperience)
{
    constexpr int32_t ATTACK = 5;
    // The defence is the type's raw figure before any bonus, and the damage is what the victim has
    // taken after one shot.
    struct Case {
        const char *name;
        int32_t type, layout;
        bool facing, arrived;
        int32_t experience, defence, damage;
    };
    // Worked through: defence 6 in layout 3 facing the shot gives 6 + 4 = 10, so all 5 points
    // land; 7 + 4 = 11 stops them. From behind, 14 - 4 = 10 lets them through and 15 - 4 = 11
    // doesn't. Experience 30 on defence 9 gives 9 + 2 = 11, so nothing lands.
    const Case cases[] = {
        {"plain defence 10", FIG_LEG_MISS, 1, true, true, 0, 10, ATTACK},
        {"plain defence 11", FIG_LEG_MISS, 1, true, true, 0, 11, 0},
        {"experience 9 adds nothing", FIG_LEG_MISS, 1, true, true, 9, 10, ATTACK},
        {"experience 10 adds 1", FIG_LEG_MISS, 1, true, true, 10, 10, 0},
        {"experience 30 adds 2", FIG_LEG_MISS, 1, true, true, 30, 9, 0},
        {"experience 29 adds 1", FIG_LEG_MISS, 1, true, true, 29, 9, ATTACK},
        {"archers in layout 3 facing: + 4", FIG_LEG_MISS, 3, true, true, 0, 6, ATTACK},
        {"archers in layout 3 facing: + 4, over", FIG_LEG_MISS, 3, true, true, 0, 7, 0},
        {"archers in layout 4 facing: + 4", FIG_LEG_MISS, 4, true, true, 0, 7, 0},
        {"archers in layout 5: nothing", FIG_LEG_MISS, 5, true, true, 0, 10, ATTACK},
        {"archers in layout 6 facing: - 2", FIG_LEG_MISS, 6, true, true, 0, 12, ATTACK},
        {"archers in layout 6 facing: - 2, over", FIG_LEG_MISS, 6, true, true, 0, 13, 0},
        {"archers seen from behind: - 4", FIG_LEG_MISS, 3, false, true, 0, 14, ATTACK},
        {"archers seen from behind: - 4, over", FIG_LEG_MISS, 3, false, true, 0, 15, 0},
        {"auxiliaries as archers", FIG_LEG_AUX, 4, true, true, 0, 6, ATTACK},
        {"auxiliaries as archers, over", FIG_LEG_AUX, 4, true, true, 0, 7, 0},
        {"auxiliaries from behind", FIG_LEG_AUX, 6, false, true, 0, 15, 0},
        {"heavy in layout 3: nothing", FIG_LEG_HEAVY, 3, true, true, 0, 10, ATTACK},
        {"heavy in layout 6 facing: - 2", FIG_LEG_HEAVY, 6, true, true, 0, 12, ATTACK},
        {"heavy in layout 6 facing: - 2, over", FIG_LEG_HEAVY, 6, true, true, 0, 13, 0},
        {"heavy from behind: - 4", FIG_LEG_HEAVY, 1, false, true, 0, 14, ATTACK},
        {"heavy from behind: - 4, over", FIG_LEG_HEAVY, 1, false, true, 0, 15, 0},
        {"a legion on the move has no layout bonus", FIG_LEG_MISS, 3, true, false, 0, 7, ATTACK},
        {"nor a malus from behind", FIG_LEG_MISS, 3, false, false, 0, 11, 0},
    };
    g_figure_type_properties[FIG_ENEMY_MISSILE].missile_attack = ATTACK;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_figure_type_properties[FIG_ENEMY_MISSILE].missile_attack = ATTACK;
        g_figure_type_properties[c.type].missile_defence = c.defence;
        const int32_t legion = test_legion(c.type, 1, c.experience, 9, 24, ROAD);
        Formation &l = formation_array[legion];
        l.layout = static_cast<int16_t>(c.layout);
        l.facing = 2;
        l.all_arrived = c.arrived;
        const int32_t victim = l.members[0];
        // With the legion facing 2, direction 6 is four steps off, which is what the table calls
        // from behind.
        figure_get(victim)->attack_direction = c.facing ? 3 : 6; // one step from the legion's facing, or not
        const int32_t archer = make(FIG_ENEMY_MISS, 18, ROAD, 0);
        shoot(archer, FIG_ENEMY_MISSILE, 24, ROAD);
        EXPECT_EQ(figure_get(victim)->damage, c.damage);
        // Checked on every row, those with no damage too: being shot at sets the timer whether or
        // not the missile hurts.
        EXPECT_EQ(l.shot_at_timer, 6);
        TearDown();
    }
}

// A player missile deals (20 - defence) x attack / 20 with the defence held at 20; a kill gives the
// shooter's legion a point of experience, up to 100, unless the victim is an animal.
TEST_F(Missiles, PlayerMissileDamageAndTheExperienceOfAKill)
{
    // Here the damage is the victim's total after the shot, including the prior damage, not the
    // share of this one missile.
    struct Case {
        const char *name;
        int32_t victim_type, defence, prior_damage, experience;
        int32_t damage, experience_after;
        bool dies;
    };
    // With an attack of 12, defence 5 gives 15 x 12 / 20 = 9, and defence 19 gives 12 / 20, which
    // integer division makes 0. Defence 25 counts as 20, so the factor is 0 and not negative.
    const Case cases[] = {
        {"defence 0: the full attack", FIG_ENEMY_AUX, 0, 0, 10, 12, 10, false},
        {"defence 5: three quarters", FIG_ENEMY_AUX, 5, 0, 10, 9, 10, false},
        {"defence 19: truncated to 0", FIG_ENEMY_AUX, 19, 0, 10, 0, 10, false},
        {"defence above 20 deals nothing", FIG_ENEMY_AUX, 25, 0, 10, 0, 10, false},
        {"damage up to the maximum keeps it alive", FIG_ENEMY_AUX, 0, 88, 10, 100, 10, false},
        {"past the maximum it dies at maximum + 1", FIG_ENEMY_AUX, 0, 89, 10, 101, 11, true},
        {"experience stops at 100", FIG_ENEMY_AUX, 0, 89, 100, 101, 100, true},
        {"a dead hyena teaches nothing", FIG_HYENA, 0, 89, 10, 101, 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto &p = g_figure_type_properties;
        // A player missile takes its attack from the shooter's type, whereas the enemy test sets
        // it on the missile's own type.
        p[FIG_LEG_MISS].missile_attack = 12;
        p[c.victim_type].missile_defence = c.defence;
        const int32_t legion = test_legion(FIG_LEG_MISS, 1, c.experience, 9, 14, ROAD);
        // The shooter has to be a member of the legion, since the experience is read back from
        // that formation.
        const int32_t shooter = formation_array[legion].members[0];
        const int32_t victim = make(c.victim_type, 24, ROAD, 0);
        figure_get(victim)->damage = static_cast<uint8_t>(c.prior_damage);
        shoot(shooter, FIG_PLAYER_MISSILE, 24, ROAD);
        EXPECT_EQ(figure_get(victim)->damage, c.damage);
        EXPECT_EQ(figure_get(victim)->action_state == 4, c.dies);
        EXPECT_EQ(formation_array[legion].experience, c.experience_after);
        TearDown();
    }
}

// A missile flies 120 ticks; on its 121st it is done.
TEST_F(Missiles, AMissileFlies120Ticks)
{
    const int32_t legion = test_legion(FIG_LEG_MISS, 1, 0, 9, 14, ROAD);
    // The target is 26 columns away, so the missile can't arrive within the two ticks run here and
    // only its age can end it.
    const int32_t m =
        missile_launch(formation_array[legion].members[0], 14, ROAD, 40, ROAD, FIG_PLAYER_MISSILE);
    // tile_progress counts the ticks flown. Starting at 119 makes the next call the 120th and the
    // one after it the 121st.
    figure_get(m)->tile_progress = 119;
    current_figure_id = m;
    figure_player_missile_action();
    EXPECT_EQ(figure_get(m)->state, FIGURE_STATE_ALIVE) << "its 120th tick";
    figure_player_missile_action();
    EXPECT_EQ(figure_get(m)->state, FIGURE_STATE_DEAD);
}

// A missile still flying on its 121st tick is done but strikes whoever stands where it arrives.
TEST_F(Missiles, AMissileOnItsLastTickStillStrikes)
{
    g_figure_type_properties[FIG_LEG_MISS].missile_attack = 12;
    const int32_t legion = test_legion(FIG_LEG_MISS, 1, 0, 9, 14, ROAD);
    const int32_t victim = make(FIG_ENEMY_AUX, 24, ROAD, 0);
    // Start and target are the same tile, so the missile is already where the victim stands when
    // its time runs out.
    const int32_t m =
        missile_launch(formation_array[legion].members[0], 24, ROAD, 24, ROAD, FIG_PLAYER_MISSILE);
    figure_get(m)->tile_progress = 120;
    current_figure_id = m;
    figure_player_missile_action();
    EXPECT_EQ(figure_get(m)->state, FIGURE_STATE_DEAD);
    // The full 12 needs a missile defence of 0 in the victim's row, which this test doesn't set; a
    // defence of 1 would already give 19 x 12 / 20 = 11.
    EXPECT_EQ(figure_get(victim)->damage, 12);
}

// The ballista looks for a target every 21st tick; once it has one it shoots at once, on the 10th tick of
// each 24-tick round, and waits its reload ticks between rounds.
TEST_F(Missiles, TheBallistaWatchesEvery21TicksAndShootsOnTheTenthTickOfEachRound)
{
    auto &p = g_figure_type_properties[FIG_BALLISTA];
    // The enemy is placed six rows north of the ballista, well within this range.
    p.missile_range = 12;
    p.reload_ticks = 3;
    g_figure_type_properties[FIG_ENEMY_AUX].combat_category = 7;
    const int32_t tower = walker_city_building(BUILD_STONE_TOWER, 20, ROAD - 2);
    ASSERT_GT(tower, 0);
    const int32_t ballista = figure_create(CITY_PLAYER, FIG_BALLISTA, 20, ROAD - 2, 0);
    // Tower and ballista point at each other, through agent_3 and home_building. The 99 in agent
    // fills the sentry's place, though this test creates no such figure.
    Building &t = g_buildings[tower];
    t.agent_3 = static_cast<int16_t>(ballista);
    t.agent = 99;
    t.employees = 6;
    figure_get(ballista)->home_building = static_cast<int16_t>(tower);
    figure_get(ballista)->action_state = 8;
    make(FIG_ENEMY_AUX, 20, ROAD - 8, 0); // north, clear of the tower's own tiles
    std::vector<int32_t> shots;
    int32_t aimed_at = 0;
    for (int32_t tick = 1; tick <= 70; tick++) {
        current_figure_id = ballista;
        figure_ballista_action();
        // State 9 means a target has been found; the second condition keeps the first such tick
        // only.
        if (figure_get(ballista)->action_state == 9 && !aimed_at)
            aimed_at = tick;
        for (int32_t id = 1; id < MAX_FIGURES; id++) {
            Figure &f = figure_array[id];
            if (f.state == FIGURE_STATE_ALIVE && f.type == FIG_PLAYER_MISSILE) {
                shots.push_back(tick);
                // Only the ballista is run in this loop, so a missile left alive would stay put
                // and be counted again on every later tick.
                figure_delete(id);
            }
        }
    }
    EXPECT_EQ(aimed_at, 21);
    // The target is found on tick 21 and the first shot falls ten ticks later, on 31. A round of
    // 24 plus 3 reload ticks puts the next on 31 + 27 = 58; a third would come on 85, after the
    // loop ends.
    EXPECT_EQ(shots, (std::vector<int32_t>{31, 58}));
}

// The four views, 0, 2, 4 and 6, take the ballista clockwise round a 2 x 2 block from its
// north-west tile. Each case creates it on that same first tile, so reaching another one is the
// handler's work.
TEST_F(Missiles, TheBallistaStandsOnTheTowerTileFacingTheViewerAndLeavesWithItsSentry)
{
    const int32_t tower = walker_city_building(BUILD_STONE_TOWER, 20, ROAD - 2);
    Building &t = g_buildings[tower];
    struct Case {
        int32_t view, x, y;
    };
    for (const Case &c :
         {Case{0, 20, ROAD - 2}, Case{2, 21, ROAD - 2}, Case{4, 21, ROAD - 1}, Case{6, 20, ROAD - 1}}) {
        SCOPED_TRACE(c.view);
        view_orientation = c.view;
        const int32_t b = figure_create(CITY_PLAYER, FIG_BALLISTA, 20, ROAD - 2, 0);
        t.agent_3 = static_cast<int16_t>(b);
        // The town isn't rebuilt between these cases, and the previous one ended by clearing
        // agent, so the sentry's place has to be filled again.
        t.agent = 99;
        t.employees = 6;
        figure_get(b)->home_building = static_cast<int16_t>(tower);
        figure_get(b)->action_state = 8;
        current_figure_id = b;
        figure_ballista_action();
        EXPECT_EQ(figure_get(b)->tile_x, c.x);
        EXPECT_EQ(figure_get(b)->tile_y, c.y);
        // With the place empty, the very next call must end the ballista; current_figure_id still
        // names it.
        t.agent = 0;
        figure_ballista_action();
        EXPECT_EQ(figure_get(b)->state, FIGURE_STATE_DEAD) << "the tower lost its sentry";
        figure_delete(b);
    }
}

} // namespace
