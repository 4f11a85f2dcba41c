// Melee arithmetic and contact, charges, the line of flight and the ranged-target searches.
#include "figure/combat_targets.h"
#include "figure/figure_action.h"
#include "figure/figure_combat.h"
#include "figure/figure_handlers.h"
#include "figure/figure_reset.h"
#include "figure/formation.h"
#include "figure/formation_orders.h"
#include "figure/legion_soldier.h"
#include "figure/missiles.h"
#include "records/figure_types.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <utility>

namespace
{

// Checks the combat rules from bare formulas up to missiles flown tick by tick. The fixture fills
// the global type table with small round numbers, so that damage can be worked out by hand, and
// places figures directly on tiles. A fight runs from contact (action 5) through the fight
// handler's timer and blows to the victim's action 4, and some tests build that state by hand to
// reach a single blow. Formations, terrain, city and the current figure are global too, so a test
// sets those it depends on and loops clear figures between rows where leftovers would matter.
TEST(CombatArithmetic, BlowDamage)
{
    struct Case {
        // The blow is attack * (20 - defence) / 20 in whole numbers, multiplied before dividing:
        // 20 against 19 gives 20 * 1 / 20 = 1, while dividing first would give 0. An attack of 0
        // or less does no damage.
        int32_t attack, defence, blow;
    };
    const Case cases[] = {
        {10, 5, 7},                                           // 10 * 15 / 20
        {10, 20, 0}, {10, 19, 0},  {20, 19, 1},  {10, 25, 0}, // defence held at 20
        {10, 0, 10}, {10, -3, 10},                            // a negative defence counts as 0
        {0, 5, 0},   {-4, 0, 0},   {40, 10, 20}, {7, 19, 0},  // 7 * 1 / 20 truncates to 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " vs " << c.defence);
        EXPECT_EQ(combat_blow_damage(c.attack, c.defence), c.blow);
    }
}

// Regression: the charge took the victim's defence and multiplied before dividing (attack 10, defence 5
// gave 12). The factor is (30 - the charger's own defence) / 20, divided out first.
TEST(CombatArithmetic, ChargeDamageDividesTheChargersFactorFirst)
{
    struct Case {
        int32_t attack, charger_defence, charge;
    };
    // The factor is a whole number, so the result moves in jumps: own defence 10 gives 20 / 20 = 1
    // and 11 gives 0, while -9 gives 39 / 20 = 1 and -10 gives 2. Defence 51 is there because (30
    // - 51) / 20 is truly -1; at 49 the division would still truncate to 0.
    const Case cases[] = {
        {10, 5, 10},  {10, 0, 10},   {10, 10, 10}, {10, 11, 0}, // (30 - 11) / 20 = 0
        {10, 30, 0},  {10, 51, 0},                              // a negative factor gives nothing
        {10, -9, 10}, {10, -10, 20},                            // (30 + 10) / 20 = 2
        {40, 5, 40},  {0, 5, 0},     {-4, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " with defence " << c.charger_defence);
        EXPECT_EQ(combat_charge_damage(c.attack, c.charger_defence), c.charge);
    }
}

// Directions 0 to 7 form a circle, so 0 and 7 are neighbours although the numbers differ by 7. A
// plain difference would fail the first two checks.
TEST(CombatArithmetic, DirectionWithinOneWraps)
{
    EXPECT_TRUE(direction_within_one(0, 7));
    EXPECT_TRUE(direction_within_one(7, 0));
    EXPECT_TRUE(direction_within_one(3, 3));
    EXPECT_FALSE(direction_within_one(0, 2));
    EXPECT_FALSE(direction_within_one(1, 5));
}

class CombatTest : public ::testing::Test
{
  protected:
    // Gives both sides equal values: a blow does 10 * 15 / 20 = 7 and a figure falls when its
    // damage exceeds 20, so three blows kill. The own legions are category 3 and the enemies
    // category 7, a pair that fights whichever side makes contact.
    void SetUp() override
    {
        walker_city_road_town();
        formations_clear_all();
        auto &p = g_figure_type_properties;
        for (int t : {FIG_LEG_MISS, FIG_LEG_AUX, FIG_LEG_HEAVY}) {
            p[t].combat_category = 3;
            p[t].attack = 10;
            p[t].defence = 5;
            p[t].max_damage = 20;
            p[t].missile_range = 10;
        }
        for (int t : {FIG_ENEMY_MISS, FIG_ENEMY_AUX, FIG_ENEMY_HEAVY}) {
            p[t].combat_category = 7;
            p[t].attack = 10;
            p[t].defence = 5;
            p[t].max_damage = 20;
        }
        // Category 0 neither starts a fight nor is drawn into one, so warships serve as targets
        // for the ranged searches without causing melee.
        p[FIG_ENEMY_WARSHIP].combat_category = 0;
    }
    // Action 9 is the state a figure is in before a fight; contact saves it and the end of the
    // fight restores it, so tests look for 9 to see that no fight began or that one is over. The
    // previous tile lies one to the west, as if the figure had just stepped east. Enemies are made
    // with owner 0.
    int32_t make(int32_t type, int32_t x, int32_t y, int32_t owner = CITY_PLAYER)
    {
        const int32_t id = figure_create(owner, type, x, y, 0);
        figure_get(id)->action_state = 9;
        figure_get(id)->previous_tile_x = static_cast<int16_t>(x - 1);
        figure_get(id)->previous_tile_y = static_cast<int16_t>(y);
        return id;
    }
};

TEST_F(CombatTest, ContactStartsAFightAndAThirdAttackerPassesOverTheBusyFigure)
{
    const int32_t enemy = make(FIG_ENEMY_AUX, 20, 28, 0);
    const int32_t other = make(FIG_ENEMY_AUX, 20, 28, 0);
    const int32_t a = make(FIG_LEG_AUX, 20, 28);
    const int32_t b = make(FIG_LEG_AUX, 20, 28);
    const int32_t c = make(FIG_LEG_AUX, 20, 28);
    // Five figures share the tile and the grid names one of them. Contact begins there and passes
    // over figures of its own side until it finds an opponent it can fight.
    const int32_t first = figure_grid[figure_get(enemy)->grid_offset];
    figure_melee_contact(a, first);
    figure_melee_contact(b, first);
    const int32_t target_of_a = figure_get(a)->current_opponent;
    EXPECT_EQ(figure_get(a)->action_state, 5);
    // The timer starts halfway to the 24 that brings a blow, so the first blow comes after 12
    // ticks.
    EXPECT_EQ(figure_get(a)->fight_timer, 12);
    EXPECT_EQ(figure_get(b)->current_opponent, target_of_a);
    // Two is the limit: with a and b on it this enemy counts as busy, and c has to take the other
    // one.
    EXPECT_EQ(figure_get(target_of_a)->opponent_count, 2);
    EXPECT_EQ(figure_get(target_of_a)->saved_action, 9);
    figure_melee_contact(c, first);
    EXPECT_EQ(figure_get(c)->action_state, 5);
    EXPECT_NE(figure_get(c)->current_opponent, target_of_a);
    // Which enemy was met first depends on the order of figures on the tile, so the test accepts
    // either, as long as it is not the busy one.
    EXPECT_TRUE(figure_get(c)->current_opponent == enemy || figure_get(c)->current_opponent == other);
}

TEST_F(CombatTest, SameSideAndCategoryFiveNeverStartFights)
{
    const int32_t a = make(FIG_LEG_AUX, 20, 28);
    const int32_t b = make(FIG_LEG_MISS, 20, 28);
    figure_melee_contact(a, figure_grid[figure_get(b)->grid_offset]);
    EXPECT_EQ(figure_get(a)->action_state, 9);
    // Here the category 5 figure is the one that makes contact. It stands on a different tile from
    // its target, whose tile list is passed in directly, and it still starts nothing.
    g_figure_type_properties[FIG_ENEMY_AUX].combat_category = 5;
    const int32_t e = make(FIG_ENEMY_AUX, 21, 28, 0);
    figure_melee_contact(e, figure_grid[figure_get(a)->grid_offset]);
    EXPECT_EQ(figure_get(e)->action_state, 9);
}

TEST_F(CombatTest, BlowsComeEvery24TicksOr12AgainstCategoryOneAndKill)
{
    const int32_t a = make(FIG_LEG_AUX, 20, 28);
    const int32_t e = make(FIG_ENEMY_AUX, 20, 28, 0);
    figure_melee_contact(a, figure_grid[figure_get(e)->grid_offset]);
    // The attacker starts at 12: its first blow lands on the 12th tick, then every 24.
    int32_t blows_at[2] = {};
    int32_t n = 0;
    // Stops at the second blow. The timer goes from 12 to 24 on tick 12, restarts at 0 and reaches
    // 24 again on tick 36.
    for (int32_t tick = 1; tick <= 60 && n < 2; tick++) {
        const int32_t before = figure_get(e)->damage;
        figure_fight_action(a);
        if (figure_get(e)->damage != before)
            blows_at[n++] = tick;
    }
    EXPECT_EQ(blows_at[0], 12);
    EXPECT_EQ(blows_at[1], 36);
    EXPECT_EQ(figure_get(e)->damage, 14); // 7 a blow
    EXPECT_EQ(figure_get(e)->action_state, 5);
    // Ticks 37 to 60 bring the third blow: 14 + 7 = 21 exceeds the limit of 20 and the enemy goes
    // over to action 4.
    for (int32_t tick = 0; tick < 24; tick++)
        figure_fight_action(a);
    EXPECT_EQ(figure_get(e)->action_state, 4); // 21 > 20
    // The attacker notices on its next tick that the opponent is dying. It takes this extra call
    // to give back the saved action and bring the opponent count to 0.
    figure_fight_action(a);
    EXPECT_EQ(figure_get(a)->action_state, 9); // the fight ends, back to the saved action
    EXPECT_EQ(figure_get(a)->opponent_count, 0);

    g_figure_type_properties[FIG_ENEMY_AUX].combat_category = 1;
    const int32_t e2 = make(FIG_ENEMY_AUX, 22, 28, 0);
    const int32_t a2 = make(FIG_LEG_AUX, 22, 28);
    figure_melee_contact(a2, figure_grid[figure_get(e2)->grid_offset]);
    for (int32_t tick = 0; tick < 12; tick++)
        figure_fight_action(a2);
    // The first blow has just landed on the twelfth tick. Against category 1 the timer restarts at
    // 12, not 0, which halves the wait for the next one.
    EXPECT_EQ(figure_get(a2)->fight_timer, 12);
}

TEST_F(CombatTest, DyingFigureIsMarkedDeadOnThe128thTick)
{
    const int32_t e = make(FIG_ENEMY_AUX, 20, 28, 0);
    figure_get(e)->action_state = 4;
    // A leftover negative counter must not lengthen the dying. Counted on from -5 the end would
    // come on the 133rd tick, but it still comes on the 128th.
    figure_get(e)->wait_ticks = -5;
    for (int32_t tick = 1; tick <= 128; tick++) {
        // Checked before the call, so the figure has to be alive through 127 calls and may be
        // marked dead by the 128th, not sooner.
        EXPECT_EQ(figure_get(e)->state, FIGURE_STATE_ALIVE) << tick;
        figure_corpse_tick(e);
    }
    EXPECT_EQ(figure_get(e)->state, FIGURE_STATE_DEAD);
}

TEST_F(CombatTest, ChargeHitsFourfoldInMidRunAndSparesOwnCity)
{
    const int32_t c = make(FIG_LEG_HEAVY, 20, 28);
    const int32_t e = make(FIG_ENEMY_HEAVY, 21, 28, 0);
    const int32_t own = make(FIG_LEG_AUX, 21, 28);
    g_figure_type_properties[FIG_ENEMY_HEAVY].defence = 15; // the victim's defence plays no part
    // Three tiles of run are too few for the fourfold hit. The charge does its plain 10, as the
    // charger's own defence of 5 gives the factor 25 / 20 = 1.
    figure_get(c)->run_tiles = 3;
    figure_charge_hit(c, e);
    EXPECT_EQ(figure_get(e)->damage, 10);
    figure_get(c)->run_tiles = 6;
    figure_charge_hit(c, e);
    EXPECT_EQ(figure_get(e)->action_state, 4); // 10 + 40 > 20
    // The run still stands at 6, so a figure that was not spared would take 40 here.
    figure_charge_hit(c, own);
    EXPECT_EQ(figure_get(own)->damage, 0);
}

// Which category starts a fight with which: a walker of the first category entering the tile of one of the
// second (category 5 only while in action 11).
TEST_F(CombatTest, CategoryPairsThatFight)
{
    // The expected pairs, written out in full. The relation is not symmetric: category 3 starts a
    // fight with 1, but 1 does not start one with 3. Categories 0, 5 and 8 start none.
    const auto fights = [](int32_t a, int32_t v, int32_t victim_action) {
        switch (a) {
        case 1:
        case 4:
        case 6:
            return v == 7;
        case 2:
            return v == 3 || v == 4 || v == 7 || (v == 5 && victim_action == 11);
        case 3:
            return v == 1 || v == 2 || v == 4 || v == 7;
        case 7:
            return v == 1 || v == 2 || v == 3 || v == 4 || v == 6;
        default:
            return false;
        }
    };
    for (int32_t a = 0; a <= 8; a++) {
        for (int32_t v = 0; v <= 8; v++) {
            for (const int32_t victim_action : {9, 11}) {
                SCOPED_TRACE(testing::Message() << a << " -> " << v << " in action " << victim_action);
                // The tile must hold just this pair. Figures left from an earlier combination
                // would be met as well and could start a fight that the table does not expect.
                figures_clear_all();
                g_figure_type_properties[FIG_LEG_AUX].combat_category = static_cast<uint8_t>(a);
                g_figure_type_properties[FIG_ENEMY_AUX].combat_category = static_cast<uint8_t>(v);
                const int32_t victim = make(FIG_ENEMY_AUX, 20, 28, 0);
                figure_get(victim)->action_state = static_cast<uint8_t>(victim_action);
                const int32_t attacker = make(FIG_LEG_AUX, 20, 28);
                figure_melee_contact(attacker, figure_grid[figure_get(victim)->grid_offset]);
                EXPECT_EQ(figure_get(attacker)->action_state == 5, fights(a, v, victim_action));
            }
        }
    }
}

// One blow of a fighter of attack 20 against a defence of 5 (15 damage), by the formations' modifiers.
TEST_F(CombatTest, BlowModifiersOfTheFormations)
{
    // The first five values describe the formation and the last one the fighter itself. Rows list
    // them in this order and may leave off the tail, so {12, 1, 1, 3} is member type 12, layout 1,
    // arrived, facing 3, with attack direction 2.
    struct Side {
        int16_t member_type = 0;
        int16_t layout = 0;
        int16_t all_arrived = 0;
        // Compared with the direction of the attack, where one step of difference still counts as
        // facing. With the default direction 2, facings 1 to 3 pass and 4 does not.
        uint8_t facing = 0;
        int16_t experience = 0;
        uint8_t attack_direction = 2;
    };
    struct Case {
        const char *name;
        Side own, their;
        bool rear;                 // the opponent fights someone else
        bool opponent_own = false; // the opponent belongs to the current city
        int32_t defence = 5;
        int32_t damage;
    };
    // Without modifiers the blow is 20 * 15 / 20 = 15. The other results fit changes to attack or
    // defence before the formula: attack + 4 gives 24 * 15 / 20 = 18, attack + 2 gives 16, defence
    // + 4 gives 11, defence - 4 gives 19 and defence - 2 gives 17. Experience 30 acts like 2 more
    // defence (13) and 29 like 1 (14).
    const Case cases[] = {
        {"no formation modifier", {}, {}, false, false, 5, 15},
        {"rear attack by auxiliaries", {12}, {}, true, false, 5, 18},
        {"rear attack by heavy infantry", {13}, {}, true, false, 5, 18},
        {"rear attack by archers", {11}, {}, true, false, 5, 15},
        {"rear attack, directions two apart", {12}, {0, 0, 0, 0, 0, 4}, true, false, 5, 15},
        {"no rear attack on its own opponent", {12}, {}, false, false, 5, 15},
        {"auxiliaries in line, facing", {12, 1, 1, 3}, {}, false, false, 5, 18},
        {"auxiliaries in column, facing", {12, 2, 1, 1}, {}, false, false, 5, 18},
        {"auxiliaries in line, not arrived", {12, 1, 0, 3}, {}, false, false, 5, 15},
        {"auxiliaries in line, facing away", {12, 1, 1, 4}, {}, false, false, 5, 15},
        {"auxiliaries in the mop-up block", {12, 6, 1, 2}, {}, false, false, 5, 16},
        {"archers in the mop-up block", {11, 6, 1, 2}, {}, false, false, 5, 16},
        {"heavy infantry in the mop-up block", {13, 6, 1, 2}, {}, false, false, 5, 16},
        {"archers in line", {11, 1, 1, 2}, {}, false, false, 5, 15},
        {"their archers facing, mop-up block", {}, {11, 6, 1, 3}, false, false, 5, 17},
        {"their archers not facing", {}, {11, 1, 1, 4}, false, false, 5, 19},
        {"their archers facing in line", {}, {11, 1, 1, 2}, false, false, 5, 15},
        {"their heavy infantry not facing", {}, {13, 0, 1, 5}, false, false, 5, 19},
        {"their auxiliaries facing in line", {}, {12, 1, 1, 2}, false, false, 5, 11},
        {"their auxiliaries facing in column", {}, {12, 2, 1, 1}, false, false, 5, 11},
        {"their auxiliaries facing, mop-up block", {}, {12, 6, 1, 2}, false, false, 5, 17},
        {"their auxiliaries facing, other layout", {}, {12, 0, 1, 2}, false, false, 5, 15},
        {"their auxiliaries not facing", {}, {12, 1, 1, 4}, false, false, 5, 19},
        {"their auxiliaries not arrived", {}, {12, 1, 0, 4}, false, false, 5, 15},
        {"enemy heavy legion in line, not arrived", {57, 1, 0, 2}, {}, false, false, 5, 18},
        {"enemy heavy legion in the mop-up block", {57, 6, 0, 2}, {}, false, false, 5, 15},
        {"their enemy heavy legion in column", {}, {57, 2, 0, 2}, false, false, 5, 11},
        {"their enemy heavy legion facing away", {}, {57, 2, 0, 4}, false, false, 5, 15},
        {"own opponent, experience 30", {}, {0, 0, 0, 0, 30}, false, true, 5, 13},
        {"own opponent, experience 29", {}, {0, 0, 0, 0, 29}, false, true, 5, 14},
        {"foreign opponent, experience 30", {}, {0, 0, 0, 0, 30}, false, false, 5, 15},
        {"defence above 20", {}, {}, false, false, 25, 0},
        {"defence 19", {}, {}, false, false, 19, 1},
        {"negative defence", {}, {}, false, false, -3, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        figures_clear_all();
        formations_clear_all();
        g_figure_type_properties[FIG_LEG_AUX].attack = 20;
        g_figure_type_properties[FIG_ENEMY_AUX].defence = c.defence;
        // High enough that no row kills, so the opponent's damage is exactly the one blow under
        // test.
        g_figure_type_properties[FIG_ENEMY_AUX].max_damage = 200;
        const int32_t f_id = make(FIG_LEG_AUX, 20, 28);
        const int32_t o_id = make(FIG_ENEMY_AUX, 20, 28, c.opponent_own ? CITY_PLAYER : 0);
        const Side *sides[2] = {&c.own, &c.their};
        const int32_t ids[2] = {f_id, o_id};
        // The fighter gets formation 1 and its opponent formation 2, and the fight is set up
        // without contact. That allows pairs contact would refuse, such as two figures of the same
        // city, and an opponent that is busy elsewhere.
        for (int32_t k = 0; k < 2; k++) {
            Formation &m = formation_array[k + 1];
            m.in_use = 1;
            m.member_type = sides[k]->member_type;
            m.layout = sides[k]->layout;
            m.all_arrived = sides[k]->all_arrived;
            m.facing = sides[k]->facing;
            m.experience = sides[k]->experience;
            Figure &fig = *figure_get(ids[k]);
            fig.formation = static_cast<int16_t>(k + 1);
            fig.attack_direction = sides[k]->attack_direction;
            fig.action_state = 5;
            fig.opponent_count = 1;
            fig.tile_progress = 6;
        }
        Figure &f = *figure_get(f_id);
        Figure &o = *figure_get(o_id);
        f.current_opponent = f.opponent_1 = static_cast<int16_t>(o_id);
        // One short of 24, so the single call below delivers the blow.
        f.fight_timer = 23;
        // For a rear attack the opponent must not be fighting this figure; 0 stands for that. The
        // bonus also needs the two attack directions to be within one step, as the row with
        // directions two apart shows.
        o.current_opponent = o.opponent_1 = static_cast<int16_t>(c.rear ? 0 : f_id);
        figure_fight_action(f_id);
        EXPECT_EQ(o.damage, c.damage);
    }
}

// After a blow the fighter's timer restarts at 12 against categories 1 and 4 (blows every 12 ticks), at 0
// against the others (every 24); a kill adds one experience to the killer's formation, up to 100, but not
// for animals and thieves.
TEST_F(CombatTest, BlowTimerAndExperienceOfAKill)
{
    // The fight is written into the records directly, so categories that a category 3 fighter
    // would not engage by contact, such as 3, 5 and 6, can be tried as well.
    for (int32_t cat = 1; cat <= 7; cat++) {
        SCOPED_TRACE(cat);
        figures_clear_all();
        g_figure_type_properties[FIG_ENEMY_AUX].combat_category = static_cast<uint8_t>(cat);
        const int32_t f_id = make(FIG_LEG_AUX, 20, 28);
        const int32_t o_id = make(FIG_ENEMY_AUX, 20, 28, 0);
        Figure &f = *figure_get(f_id);
        f.action_state = 5;
        f.opponent_count = 1;
        f.current_opponent = f.opponent_1 = static_cast<int16_t>(o_id);
        f.tile_progress = 6;
        f.fight_timer = 23;
        figure_get(o_id)->action_state = 5;
        figure_fight_action(f_id);
        EXPECT_EQ(f.fight_timer, cat == 1 || cat == 4 ? 12 : 0);
    }
    struct Kill {
        int32_t victim_type;
        int16_t experience_before, experience_after;
    };
    // The victim's type decides whether the kill counts: 67 and 85 do, while their neighbours 68
    // and 84 do not. The second row checks the ceiling, where experience 100 stays at 100.
    for (const Kill k :
         {Kill{FIG_ENEMY_AUX, 5, 6}, Kill{FIG_ENEMY_AUX, 100, 100}, Kill{FIG_THIEF, 5, 5}, Kill{68, 5, 5},
          Kill{70, 5, 5}, Kill{82, 5, 5}, Kill{84, 5, 5}, Kill{67, 5, 6}, Kill{85, 5, 6}}) {
        SCOPED_TRACE(k.victim_type);
        figures_clear_all();
        formations_clear_all();
        // With these values the first blow does 10 * 20 / 20 = 10 against a limit of 1, so one
        // call kills whatever the type's usual strength.
        g_figure_type_properties[k.victim_type].max_damage = 1;
        g_figure_type_properties[k.victim_type].defence = 0;
        Formation &legion = formation_array[1];
        legion.in_use = 1;
        legion.experience = k.experience_before;
        const int32_t f_id = make(FIG_LEG_AUX, 20, 28);
        const int32_t o_id = make(k.victim_type, 20, 28, 0);
        Figure &f = *figure_get(f_id);
        f.formation = 1;
        f.action_state = 5;
        f.opponent_count = 1;
        f.current_opponent = f.opponent_1 = static_cast<int16_t>(o_id);
        f.tile_progress = 6;
        f.fight_timer = 23;
        figure_fight_action(f_id);
        EXPECT_EQ(figure_get(o_id)->action_state, 4) << "killed";
        EXPECT_EQ(legion.experience, k.experience_after);
    }
}

// The fourfold band of the charge: run tiles 6 to 19.
TEST_F(CombatTest, ChargeIsFourfoldFromTheSixthToTheNineteenthTile)
{
    // Keeps the 40 of a fourfold hit from killing, so damage and action can both be read
    // afterwards.
    g_figure_type_properties[FIG_ENEMY_HEAVY].max_damage = 200;
    const int32_t c = make(FIG_LEG_HEAVY, 20, 28);
    // Both edges of the band are tested from either side: 5 and 20 give the plain 10, 6 and 19
    // give 10 * 4 = 40.
    const std::pair<int32_t, int32_t> runs[] = {{0, 10}, {5, 10}, {6, 40}, {19, 40}, {20, 10}};
    for (const auto &[run, damage] : runs) {
        SCOPED_TRACE(run);
        // A new victim for each run, so its damage starts at 0 and shows this hit alone.
        const int32_t e = make(FIG_ENEMY_HEAVY, 21, 28, 0);
        figure_get(c)->run_tiles = run;
        figure_charge_hit(c, e);
        EXPECT_EQ(figure_get(e)->damage, damage);
        // A charge hit that does not kill leaves the victim's action as it was. It does not start
        // a melee by itself.
        EXPECT_EQ(figure_get(e)->action_state, 9);
    }
}

TEST_F(CombatTest, LineOfFlight)
{
    EXPECT_TRUE(line_of_flight_clear(14, 20, 30, 24));
    // One tree tile on row 22 blocks the shot along that row, while the shot along row 20 passes
    // it by.
    terrain_grid[map_grid_offset(22, 22)] |= TERRAIN_TREES;
    EXPECT_FALSE(line_of_flight_clear(14, 22, 30, 22));
    EXPECT_TRUE(line_of_flight_clear(14, 20, 30, 20));
    // From a wall the first six tiles over trees do not block.
    terrain_grid[map_grid_offset(15, 22)] |= TERRAIN_TREES;
    // The distant tree goes and the one at x 15, next to the shooter, stays. It blocks a shooter
    // on the ground, and the wall then put under the shooter is what clears the same line.
    terrain_grid[map_grid_offset(22, 22)] &= ~TERRAIN_TREES;
    EXPECT_FALSE(line_of_flight_clear(14, 22, 30, 22));
    terrain_grid[map_grid_offset(14, 22)] |= TERRAIN_WALL;
    EXPECT_TRUE(line_of_flight_clear(14, 22, 30, 22));
    // Start and end on the same tile count as a clear line.
    EXPECT_TRUE(line_of_flight_clear(14, 22, 14, 22));
}

TEST_F(CombatTest, PlayerRangedSearchWeighsPriorityAgainstDistance)
{
    const int32_t shooter = make(FIG_LEG_MISS, 20, 20);
    // The caller passes a position and a limit but no figure, so the shooter is made the current
    // figure before the search.
    current_figure_id = shooter;
    const int32_t warship = make(FIG_ENEMY_WARSHIP, 22, 20, 0);
    const int32_t far_soldier = make(FIG_ENEMY_AUX, 50, 20, 0);
    EXPECT_EQ(player_ranged_target(20, 20, 10000), warship); // the soldier is out of range
    EXPECT_EQ(search_result_tile.x, 22);
    const int32_t near_soldier = make(FIG_ENEMY_AUX, 23, 20, 0); // 17 - 3 beats 15 - 2
    // The search ranks by priority less distance: 17 - 3 = 14 for the soldier against 15 - 2 = 13
    // for the warship, so the nearer target loses. The distance of the choice is left in
    // target_best_distance and its tile in search_result_tile.
    EXPECT_EQ(player_ranged_target(20, 20, 10000), near_soldier);
    EXPECT_EQ(target_best_distance, 3);
    // Action 4 is a dying figure, which the search passes over. This takes both earlier targets
    // out and leaves the transports to be compared.
    figure_get(near_soldier)->action_state = 4;
    figure_get(warship)->action_state = 4;
    const int32_t empty = make(FIG_ENEMY_TRANSPORT, 21, 20, 0);
    const int32_t loaded = make(FIG_ENEMY_TRANSPORT, 40, 21, 0);
    // Troops aboard raise a transport's priority from 10 to 25, but here the distance still
    // outweighs that.
    figure_get(loaded)->troops_aboard = 1;
    EXPECT_EQ(player_ranged_target(20, 20, 10000), empty); // 10 - 1 beats 25 - 20
    (void)far_soldier;
}

TEST_F(CombatTest, EnemySearchesSkipLegionsAwayAndShipsBehindTrees)
{
    const int32_t shooter = make(FIG_ENEMY_MISS, 40, 40, 0);
    // The fixture gives a missile range to the own legions only, so the enemy shooter needs one of
    // its own.
    g_figure_type_properties[FIG_ENEMY_MISS].missile_range = 10;
    current_figure_id = shooter;
    formation_array[1].in_use = 1;
    formation_array[1].is_legion = 1;
    // A value above 0 marks a legion that is away in a distant battle. Its soldier stands two
    // tiles from the shooter and is skipped all the same, until -1 brings the legion back.
    formation_array[1].distant_battle = 3;
    const int32_t away = make(FIG_LEG_AUX, 42, 40);
    figure_get(away)->formation = 1;
    EXPECT_EQ(enemy_ranged_target(40, 40, 10000), 0);
    formation_array[1].distant_battle = -1;
    EXPECT_EQ(enemy_ranged_target(40, 40, 10000), away);

    const int32_t ship = make(FIG_ENEMY_WARSHIP, 30, 34, 0);
    // Ship and viewer are 34 and 40 in y on the same x, so 6 apart. A limit of 6 in the next check
    // therefore finds nothing.
    EXPECT_EQ(enemy_warship_in_sight(30, 40, 100), ship);
    EXPECT_EQ(enemy_warship_in_sight(30, 40, 6), 0); // the limit is a strict bound
    // A row of trees at y 37, between the viewer and the ship, cuts the line of sight. Distance
    // and limit stay as in the successful search above.
    for (int32_t x = 25; x <= 35; x++)
        terrain_grid[map_grid_offset(x, 37)] |= TERRAIN_TREES;
    EXPECT_EQ(enemy_warship_in_sight(30, 40, 100), 0);
}

TEST_F(CombatTest, EnemyArcherShootsCiviliansOnlyWhileTheCityHasFewSoldiers)
{
    const int32_t archer = make(FIG_ENEMY_MISS, 40, 40, 0);
    const int32_t civilian = make(20 /* a service walker */ + 10, 43, 40);
    // Four own soldiers are enough to make enemy archers leave civilians alone; at three the same
    // civilian in the same place becomes a target.
    city_current().own_soldiers = 4;
    EXPECT_EQ(enemy_missile_target(archer, 10), 0);
    city_current().own_soldiers = 3;
    EXPECT_EQ(enemy_missile_target(archer, 10), civilian);
    // A soldier further away but of higher priority and nearer than the best so far replaces it only
    // when both hold.
    const int32_t soldier = make(FIG_LEG_AUX, 42, 40);
    // The soldier stands 2 tiles from the archer and the civilian 3, so the soldier is ahead in
    // both priority and distance, with own_soldiers still at 3.
    EXPECT_EQ(enemy_missile_target(archer, 10), soldier);
}

} // namespace

namespace
{

// The second number is a threshold and does not scale the damage: up to 10 the full 5 comes
// through, from 11 on nothing. The melee formula would give 5 * 10 / 20 = 2 at 10.
TEST(MissileRules, EnemyMissileDamageIsAllOrNothing)
{
    EXPECT_EQ(enemy_missile_damage(5, 10), 5);
    EXPECT_EQ(enemy_missile_damage(5, 0), 5);
    EXPECT_EQ(enemy_missile_damage(5, 11), 0);
    EXPECT_EQ(enemy_missile_damage(5, 20), 0);
}

// Index 0 is the centre and ring r holds 8 * r places, starting at (0, -r) and ending at (-1, -r).
// Ring 1 is 1 to 8 and ring 2 is 9 to 24. Six rings make 8 * 21 = 168 places, so 168 is the last
// one and 169 falls back to the centre.
TEST(LegionRules, SpreadRingsRunClockwiseFromNorth)
{
    struct Case {
        int32_t index, x, y;
    };
    const Case cases[] = {{0, 0, 0},  {1, 0, -1},  {2, 1, -1},   {3, 1, 0},     {5, 0, 1},  {8, -1, -1},
                          {9, 0, -2}, {11, 2, -2}, {24, -1, -2}, {168, -1, -6}, {169, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const FormationOffset o = legion_spread_offset(c.index);
        EXPECT_EQ(o.x, c.x);
        EXPECT_EQ(o.y, c.y);
    }
}

TEST(LegionRules, RecruitTrainingMixesIntoExperience)
{
    struct Case {
        int32_t experience, members, training, result;
    };
    // Existing experience weighs double: the old share is 2 * members - 1 parts out of 2 *
    // members, but members - 1 out of members when experience is 0. So (100, 2, 35) gives (3 * 100
    // + 35) / 4 = 83.75, rounded up to 84. With no members the experience is left unchanged.
    const Case cases[] = {
        {0, 1, 25, 25},  {0, 4, 25, 7}, // ceil((3 * 0 + 25) / 4)
        {40, 4, 25, 39},                // ceil((7 * 40 + 25) / 8) = ceil(38.1)
        {40, 4, 0, 35},  {100, 2, 35, 84}, {10, 0, 25, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.experience << " " << c.members << " " << c.training);
        EXPECT_EQ(recruit_training_mix(c.experience, c.members, c.training), c.result);
    }
}

class MissileTest : public CombatTest
{
};

// A shooter without a formation used the row of type 0; a dead shooter whose slot went to another figure
// lent that figure's attack. The attacker's type is now fixed when the missile leaves.
TEST_F(MissileTest, AttackerTypeIsFixedAtLaunch)
{
    auto &p = g_figure_type_properties;
    // Four different attack values make the damage tell whose row was used: 10 for the sentry, 6
    // for the archer type, 99 for type 0, and 50 for the figure that takes over the slot. With
    // defence 0 the hit equals the attack.
    p[FIG_WALLGUY].missile_attack = 10;
    p[FIG_LEG_MISS].missile_attack = 6;
    p[0].missile_attack = 99;
    p[FIG_ENEMY_AUX].missile_defence = 0;
    p[FIG_ENEMY_AUX].max_damage = 100;
    const int32_t sentry = make(FIG_WALLGUY, 20, 28);
    EXPECT_EQ(missile_attacker_type(sentry), FIG_WALLGUY);
    const int32_t enemy = make(FIG_ENEMY_AUX, 22, 28, 0);
    const int32_t m = missile_launch(sentry, 20, 28, 22, 28, FIG_PLAYER_MISSILE);
    ASSERT_GT(m, 0);
    // The shooter goes while its missile is in the air. The next figure made takes the same id, so
    // a lookup through the shooter's id at the time of the hit would find the wrong type.
    figure_delete(sentry);
    const int32_t reused = make(FIG_LEG_HEAVY, 30, 28);
    p[FIG_LEG_HEAVY].missile_attack = 50;
    ASSERT_EQ(reused, sentry) << "the freed slot is taken again";
    // The bound of 20 ticks keeps the loop finite if the missile should not end, and the damage
    // check below would then fail.
    for (int32_t t = 0; t < 20 && figure_get(m)->state == FIGURE_STATE_ALIVE; t++) {
        current_figure_id = m;
        figure_player_missile_action();
    }
    EXPECT_EQ(figure_get(enemy)->damage, 10);
}

TEST_F(MissileTest, MissileThatHitsNobodyOrFliesTooLongDisappears)
{
    const int32_t shooter = make(FIG_LEG_MISS, 20, 28);
    const int32_t m = missile_launch(shooter, 20, 28, 24, 28, FIG_PLAYER_MISSILE);
    int32_t ticks = 0;
    // The cap of 200 lies far above the 30 ticks allowed below, so passing that check means the
    // missile ended by itself after finding nobody at its goal.
    for (; ticks < 200 && figure_get(m)->state == FIGURE_STATE_ALIVE; ticks++) {
        current_figure_id = m;
        figure_player_missile_action();
    }
    EXPECT_LT(ticks, 30);
    const int32_t m2 = missile_launch(shooter, 20, 28, 24, 28, FIG_PLAYER_MISSILE);
    // Moves the missile to the end of its permitted flight, so that a single tick ends it without
    // its having to reach the goal.
    figure_get(m2)->tile_progress = 120;
    current_figure_id = m2;
    figure_player_missile_action();
    EXPECT_EQ(figure_get(m2)->state, FIGURE_STATE_DEAD);
}

} // namespace
