// The target searches of both sides: the priority of each kind of target and how it weighs against the
// distance, the ranges, the legions away and the ships, and whom the legions and the enemies pick to shoot
// or charge.
#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_store.h"
#include "records/formation.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Builds small scenes of figures in a reset city and checks which figure id each target search
// returns, with 0 for no target. The searcher stands at (X, Y) and the others are placed on the
// same row, so the x offset given to make() is also the distance. The ranged searches learn their
// shooter from current_figure_id, while the missile and melee searches of the legions and the
// archers take its id as an argument. Creation order matters too: a figure made earlier is found
// earlier, and several expectations rest on that.
constexpr int32_t X = 20;
constexpr int32_t Y = 30;

// Tests with tables call SetUp and TearDown by hand around each case, inside the pair the
// framework runs itself, so both must bear being repeated. SetUp does the clearing; TearDown only
// takes back the choice of the searching figure.
class CombatTargets : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        walker_city_reset(MAP_CLASS_56);
        walker_city_finish();
    }
    void TearDown() override
    {
        // shooter() leaves current_figure_id on its own figure; this keeps the next case from
        // inheriting it.
        current_figure_id = MAX_FIGURES;
    }
    // The type comes first here, while figure_create wants the owner first. A negative dx puts the
    // figure on the other side of the searcher at the same distance.
    static int32_t make(int32_t type, int32_t dx, int32_t owner = 1)
    {
        return figure_create(owner, type, X + dx, Y, 0);
    }
    // The searching figure at (20, 30) with a missile range of 100.
    static int32_t shooter(int32_t type)
    {
        // The range belongs to the type, not to the figure, so this changes a global table. A test
        // that wants a shorter range must write it after calling shooter().
        g_figure_type_properties[type].missile_range = 100;
        current_figure_id = make(type, 0);
        return current_figure_id;
    }
};

// With a limit of 0 a lone candidate of priority p is taken only while its distance is below p: the
// distance at which it is no longer taken is its priority.
TEST_F(CombatTargets, ThePlayersSearchGivesEachKindItsPriority)
{
    struct Row {
        int32_t type;
        bool troops;
        int32_t priority; // 0: never a target
    };
    const Row rows[] = {
        {43, false, 17}, {44, false, 17}, {45, false, 17},  {54, false, 17}, {55, false, 17},
        {56, false, 17}, {99, false, 17}, {92, false, 10},  {92, true, 25},  {101, false, 10},
        {101, true, 25}, {93, false, 15}, {100, false, 15}, {46, false, 0},  {57, false, 0},
        {41, false, 0},  {82, false, 0},  {13, false, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.type << (r.troops ? " with troops" : ""));
        // The pairs 9 and 10, 14 and 15, 16 and 17, 24 and 25 stand on either side of the
        // priorities 10, 15, 17 and 25. A kind of priority 17 is thus taken at 16 and refused at
        // 17. Distance 1 shows that a kind of priority 0 is refused even next to the shooter.
        for (int32_t d : {1, 14, 9, 16, 24, 10, 15, 17, 25}) {
            // A fresh city for every distance keeps the candidate alone; one left from the last
            // round would compete with it.
            SetUp();
            shooter(FIG_LEG_MISS);
            const int32_t target = make(r.type, d, 2);
            figure_array[target].troops_aboard = r.troops;
            EXPECT_EQ(player_ranged_target(X, Y, 0), d < r.priority ? target : 0) << "distance " << d;
            TearDown();
        }
    }
}

TEST_F(CombatTargets, TheEnemysSearchGivesEachKindItsPriority)
{
    struct Row {
        int32_t type;
        bool troops;
        int32_t priority;
    };
    const Row rows[] = {
        {11, false, 17}, {12, false, 17}, {13, false, 17}, {20, false, 5}, {25, false, 5}, {77, false, 10},
        {77, true, 25},  {78, false, 15}, {14, false, 0},  {42, false, 0}, {7, false, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.type << (r.troops ? " with troops" : ""));
        // The same bracketing as in the player's search, with 4 and 5 added for the kinds of
        // priority 5.
        for (int32_t d : {1, 4, 5, 9, 10, 14, 15, 16, 17, 24, 25}) {
            SetUp();
            shooter(FIG_ENEMY_MISS);
            const int32_t target = make(r.type, d);
            figure_array[target].troops_aboard = r.troops;
            // A ship with an order target of 0 counts as away and is then no target, so -1 is
            // needed for the ship rows to be judged by their priority.
            figure_array[target].order_target = -1;
            EXPECT_EQ(enemy_ranged_target(X, Y, 0), d < r.priority ? target : 0) << "distance " << d;
            TearDown();
        }
    }
}

TEST_F(CombatTargets, SoldiersAreTargetsOnlyWithinTheShootersRange)
{
    // The range is inclusive: with a range of 5 a figure at 5 is hit and one at 6 is not. The
    // generous limit of 100 in both searches leaves the range as the only ground for refusal.
    for (int32_t d : {4, 5, 6}) {
        SCOPED_TRACE(d);
        SetUp();
        shooter(FIG_LEG_MISS);
        // Must follow shooter(), which has just set the range of this type to 100.
        g_figure_type_properties[FIG_LEG_MISS].missile_range = 5;
        const int32_t enemy = make(FIG_ENEMY_AUX, d, 2);
        EXPECT_EQ(player_ranged_target(X, Y, 100), d <= 5 ? enemy : 0);
        TearDown();
        SetUp();
        shooter(FIG_ENEMY_MISS);
        g_figure_type_properties[FIG_ENEMY_MISS].missile_range = 5;
        const int32_t soldier = make(FIG_LEG_AUX, d);
        EXPECT_EQ(enemy_ranged_target(X, Y, 100), d <= 5 ? soldier : 0);
        TearDown();
    }
}

TEST_F(CombatTargets, ShipsAndLegionsAwayAtABattleAreNoTargets)
{
    struct Case {
        int32_t type;
        int16_t order_target;
        int16_t battle;
        bool away;
    };
    // Ships are judged by their own order target and soldiers by the distant battle of their
    // formation. In both fields -1 means none and 0 is already a real value, hence the rows with 0
    // that expect the figure to be away.
    const Case cases[] = {{FIG_WARSHIP, -1, -1, false}, {FIG_WARSHIP, 0, -1, true},
                          {FIG_TRANSPORT, 2, -1, true}, {FIG_LEG_AUX, -1, -1, false},
                          {FIG_LEG_AUX, -1, 0, true},   {FIG_LEG_HEAVY, -1, 4, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.order_target << " " << c.battle);
        SetUp();
        formation_array[1].in_use = 1;
        formation_array[1].is_legion = 1;
        formation_array[1].distant_battle = c.battle;
        const int32_t id = make(c.type, 3);
        figure_array[id].formation = 1;
        figure_array[id].order_target = c.order_target;
        // Checked apart from the search, so that a failure shows whether the test for being away
        // or the search itself went wrong.
        EXPECT_EQ(figure_away_on_service(id), c.away);
        shooter(FIG_ENEMY_MISS);
        EXPECT_EQ(enemy_ranged_target(X, Y, 100), c.away ? 0 : id);
        TearDown();
    }
}

// A legion shooter replaces its choice only by a target both of higher priority and nearer.
TEST_F(CombatTargets, ALegionShooterPrefersHigherPrioritiesThatAreNearer)
{
    struct Case {
        int32_t first, second; // the first in id order stands further away
        bool troops_first, troops_second;
        bool second_wins;
    };
    // Together the rows rank 82 below 92, 92 below 93, 93 below 92 with troops, and that below 43.
    // This is not the scale of player_ranged_target, where 92 with troops has 25 against 17 for
    // 43. Equal ranks, as with 43 and 44, keep the first although the second is nearer.
    const Case cases[] = {
        {93, 43, false, false, true},   {43, 93, false, false, false}, {92, 93, false, false, true},
        {93, 92, false, true, true},    {92, 43, true, false, true},   {82, 92, false, false, true},
        {92, 82, false, false, false},  {43, 44, false, false, false}, {100, 99, false, false, true},
        {101, 84, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        SetUp();
        const int32_t soldier = make(FIG_LEG_MISS, 0);
        // The first stands at 6 and the second at 3, both within the 10 searched, so the second is
        // nearer in every row and the priority alone decides.
        const int32_t a = make(c.first, 6, 2);
        const int32_t b = make(c.second, 3, 2);
        figure_array[a].troops_aboard = c.troops_first;
        figure_array[b].troops_aboard = c.troops_second;
        EXPECT_EQ(legion_missile_target(soldier, 10), c.second_wins ? b : a);
        TearDown();
    }
}

TEST_F(CombatTargets, ALegionOrderedToAttackShootsOnlyThatArmyButAnyShip)
{
    formation_array[1].in_use = 1;
    formation_array[1].is_legion = 1;
    formation_array[1].attack_target = 5;
    const int32_t soldier = make(FIG_LEG_MISS, 0);
    figure_array[soldier].formation = 1;
    // The nearest candidate throughout the test, but of army 6 and not of army 5, so it is passed
    // over at each step.
    const int32_t other_army = make(43, 2, 2);
    figure_array[other_army].formation = 6;
    EXPECT_EQ(legion_missile_target(soldier, 10), 0);
    const int32_t ship = make(93, 4, 2);
    figure_array[ship].formation = 7;
    EXPECT_EQ(legion_missile_target(soldier, 10), ship);
    const int32_t further = make(45, 5, 2);
    figure_array[further].formation = 5;
    EXPECT_EQ(legion_missile_target(soldier, 10), ship) << "a higher priority further away does not win";
    // Of the ordered army, of higher priority than the ship and at 3 against its 4, so now both
    // conditions for replacing the ship are met.
    const int32_t nearer = make(45, 3, 2);
    figure_array[nearer].formation = 5;
    EXPECT_EQ(legion_missile_target(soldier, 10), nearer);
}

TEST_F(CombatTargets, ALegionShooterNeedsAClearLineUnlessItAttacks)
{
    for (uint8_t action : {12, 21}) {
        SCOPED_TRACE(int{action});
        SetUp();
        const int32_t soldier = make(FIG_LEG_MISS, 0);
        figure_array[soldier].action_state = action;
        const int32_t enemy = make(43, 6, 2);
        // The trees fill column X + 3 for three rows to either side, so the straight line from X
        // to the enemy at X + 6 has to cross them.
        for (int32_t y = Y - 3; y <= Y + 3; y++)
            terrain_grid[map_grid_offset(X + 3, y)] |= TERRAIN_TREES;
        EXPECT_EQ(legion_missile_target(soldier, 10), action == 21 ? enemy : 0);
        TearDown();
    }
}

TEST_F(CombatTargets, AnEnemyArcherShootsWhomTheListAllows)
{
    const int32_t never[] = {0,  6,  14, 36, 37, 41, 43, 44, 45, 54, 55, 56, 58, 59, 60,  61, 63,
                             65, 67, 68, 70, 71, 82, 83, 84, 86, 92, 93, 95, 97, 99, 100, 101};
    for (int32_t type : never) {
        SCOPED_TRACE(type);
        SetUp();
        const int32_t archer = make(FIG_ENEMY_MISS, 0, 2);
        // With no soldiers in the city civilians may be shot as well. This is the most permissive
        // setting, so a refusal here comes from the type. Distance 3 would pass even with the 5
        // tiles added for civilians, as 8 is below 10.
        city_current().own_soldiers = 0;
        make(type, 3);
        EXPECT_EQ(enemy_missile_target(archer, 10), 0);
        TearDown();
    }
    struct Row {
        int32_t first, second;
        bool second_wins;
    };
    // Soldiers, sentries and the ballista 50, warships 30, transports 20 or 40 with troops.
    const Row rows[] = {{78, 11, true}, {11, 78, false}, {77, 78, true}, {78, 42, true}, {62, 13, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.first << " then " << r.second);
        SetUp();
        const int32_t archer = make(FIG_ENEMY_MISS, 0, 2);
        // Ten soldiers rule out civilians as targets, so 42 and 62 are chosen here on their own
        // priority. In the last row 62 and 13 both have 50, and the first is kept although the
        // second is nearer.
        city_current().own_soldiers = 10;
        const int32_t a = make(r.first, 6);
        const int32_t b = make(r.second, 3);
        EXPECT_EQ(enemy_missile_target(archer, 10), r.second_wins ? b : a);
        TearDown();
    }
}

// Civilians are targets only while the city has fewer than four soldiers, and they count 5 tiles further.
TEST_F(CombatTargets, EnemyArchersShootCiviliansAsIfFiveTilesFurther)
{
    struct Case {
        int32_t soldiers, distance;
        bool shot;
    };
    // The sum must stay below the 10 searched: 4 + 5 = 9 is shot, 5 + 5 = 10 is not. With four
    // soldiers even a walker at distance 1 is spared.
    const Case cases[] = {{3, 4, true}, {3, 5, false}, {4, 1, false}, {0, 4, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.soldiers << " soldiers, distance " << c.distance);
        SetUp();
        const int32_t archer = make(FIG_ENEMY_MISS, 0, 2);
        city_current().own_soldiers = c.soldiers;
        const int32_t walker = make(FIG_TAXMAN, c.distance);
        EXPECT_EQ(enemy_missile_target(archer, 10), c.shot ? walker : 0);
        TearDown();
    }
}

TEST_F(CombatTargets, TheLegionsMeleeTargetIsTheNearestEnemyAndATargetedOneCountsDouble)
{
    struct Case {
        const char *name;
        int32_t type;
        uint8_t action;
        int32_t distance;
        bool found;
    };
    // Unlike the archers' limit for civilians, the melee distance is inclusive: with 6 given, an
    // enemy at 6 is found and one at 7 is not. For type 41 the action state decides, 11 being a
    // target and 10 not.
    const Case cases[] = {
        {"an enemy soldier", 44, 0, 6, true},
        {"beyond the distance", 44, 0, 7, false},
        {"a bedouin", 99, 0, 2, true},
        {"a hyena", 83, 0, 2, true},
        {"a croc", 82, 0, 2, true},
        {"a barbarian raiding", 41, 11, 2, true},
        {"a barbarian at home", 41, 10, 2, false},
        {"a rebel", 57, 0, 2, true},
        {"an enemy warship", 93, 0, 2, false},
        {"an antelope", 70, 0, 2, false},
        {"a dying enemy", 44, 4, 2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t soldier = make(FIG_LEG_AUX, 0);
        const int32_t enemy = make(c.type, c.distance, 2);
        figure_array[enemy].action_state = c.action;
        EXPECT_EQ(legion_melee_target(X, Y, 6, soldier), c.found ? enemy : 0);
        TearDown();
    }
    // TearDown removes no figures, so those of the last row still stand here. Its enemy at
    // distance 2 is dying and is passed over, which leaves the two below to decide.
    const int32_t soldier = make(FIG_LEG_AUX, 0);
    const int32_t near = make(44, 3, 2);
    const int32_t far = make(44, 5, 2);
    EXPECT_EQ(legion_melee_target(X, Y, 10, soldier), near);
    figure_array[near].targeted_by = 999;
    EXPECT_EQ(legion_melee_target(X, Y, 10, soldier), far) << "3 counted as 6";
    // With both targeted the doubling cancels out: 6 against 10, and the nearer wins again.
    figure_array[far].targeted_by = 998;
    EXPECT_EQ(legion_melee_target(X, Y, 10, soldier), near);
}

TEST_F(CombatTargets, AnEnemyChargesTheNearestFreeLegionSoldierElseTheFirst)
{
    const int32_t first = make(FIG_LEG_AUX, 9);
    const int32_t nearer = make(FIG_LEG_HEAVY, 4);
    const int32_t nearest = make(FIG_LEG_MISS, 2);
    // The standard is the closest figure of all at distance 1, yet it must not be taken for a
    // soldier.
    make(FIG_STANDARD, 1);
    EXPECT_EQ(enemy_nearest_legion_soldier(X, Y), nearest);
    // The charge skips a targeted soldier outright, where the legions' melee search only doubles
    // its distance.
    figure_array[nearest].targeted_by = 50;
    EXPECT_EQ(enemy_nearest_legion_soldier(X, Y), nearer);
    figure_array[nearer].targeted_by = 50;
    // Once all three are targeted the distance no longer counts: the lowest id is taken at 9,
    // though others stand at 4 and 2.
    figure_array[first].targeted_by = 50;
    EXPECT_EQ(enemy_nearest_legion_soldier(X, Y), first) << "all taken: the first";
    // The fallback passes over a dying soldier and takes the next id, the one at 4, not the closer
    // one at 2.
    figure_array[first].action_state = 4;
    EXPECT_EQ(enemy_nearest_legion_soldier(X, Y), nearer) << "the first not dying";
}

// Candidates at equal distances: the one found first (the lower id) is taken, by the enemies' charge and
// by the legions' melee search, where a targeted enemy counts at twice its distance.
TEST_F(CombatTargets, OfCandidatesAtEqualDistanceTheFirstFoundIsTaken)
{
    struct Case {
        const char *name;
        int32_t first_dx, second_dx;
        bool first_targeted;
        bool first_wins;
    };
    // In the targeted rows the first counts as 2 * 2 = 4. Against a free one at 4 that is a tie
    // and the first found stays; against one at 3 it loses.
    const Case cases[] = {
        {"equal distances on both sides", 3, -3, false, true},
        {"the second one nearer", 3, -2, false, false},
        {"the second one further", 3, -4, false, true},
        {"a targeted one at 2 against a free one at 4", 2, -4, true, true},
        {"a targeted one at 2 against a free one at 3", 2, -3, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t soldier = make(FIG_LEG_AUX, 0);
        const int32_t a = make(44, c.first_dx, 2);
        const int32_t b = make(44, c.second_dx, 2);
        figure_array[a].targeted_by = c.first_targeted ? 999 : 0;
        EXPECT_EQ(legion_melee_target(X, Y, 10, soldier), c.first_wins ? a : b) << "melee";
        TearDown();
        // These rows rest on the doubled distance, which the charge search does not use.
        if (c.first_targeted)
            continue;
        // The melee soldier at distance 0 has to go first, or the charge search would pick it as
        // the nearest.
        SetUp();
        const int32_t first = make(FIG_LEG_AUX, c.first_dx);
        const int32_t second = make(FIG_LEG_HEAVY, c.second_dx);
        EXPECT_EQ(enemy_nearest_legion_soldier(X, Y), c.first_wins ? first : second) << "charge";
        TearDown();
    }
}

// A legion ordered to attack an army (its attack target, 1 or more) fights only that army's members; with
// none it fights the nearest enemy.
TEST_F(CombatTargets, ALegionOrderedToAttackFightsOnlyThatArmyInMelee)
{
    // 0 stands for no order, so the nearest enemy is taken, the one of army 2 at distance 2. With
    // 1 the soldier must pass it over for the one at 4.
    for (const int16_t target : {0, 1, 2}) {
        SCOPED_TRACE(target);
        SetUp();
        // Record 10 keeps the legion's own number apart from the armies 1 and 2, which exist here
        // only as formation numbers on their figures.
        formation_array[10].in_use = 1;
        formation_array[10].is_legion = 1;
        formation_array[10].attack_target = target;
        const int32_t soldier = make(FIG_LEG_AUX, 0);
        figure_array[soldier].formation = 10;
        const int32_t of_army_2 = make(44, 2, 2);
        figure_array[of_army_2].formation = 2;
        const int32_t of_army_1 = make(44, 4, 2);
        figure_array[of_army_1].formation = 1;
        EXPECT_EQ(legion_melee_target(X, Y, 10, soldier), target == 1 ? of_army_1 : of_army_2);
        TearDown();
    }
}

} // namespace
