// The service each walker gives at a tile centre, the roaming service walkers and the thin roamers,
// festival walkers and the showman.
#include "cityview/city_view.h"
#include "figure/figure_action.h"
#include "figure/figure_roam.h"
#include "figure/figure_services.h"
#include "gfx/sprite_archive.h"
#include "platform/platform.h"
#include "records/resource_types.h"
#include "scenario/goods_lists.h"
#include "tests/support/walker_city.h"

#include <gtest/gtest.h>
#include <set>

namespace
{

// A 56 x 56 map with a road along row 28 from x 14 to 42.
class ServiceWalkers : public ::testing::Test
{
  protected:
    SpriteGroupEntry saved_groups[SPRITE_GROUP_MAX];

    void SetUp() override
    {
        // Group g starts at image 1000 g, so that an image names its group.
        std::memcpy(saved_groups, sprite_group_table, sizeof saved_groups);
        // Entry 0 stays as it is. Dividing an image by 1000 gives the group back as long as the
        // offset within the group is below 1000: 96041 / 1000 = 96.
        for (int32_t g = 1; g < SPRITE_GROUP_MAX; g++)
            sprite_group_table[g].first_image = 1000 * g;
        walker_city_road_town();
    }
    void TearDown() override
    {
        walker_city_reset(MAP_CLASS_56);
        // The image test turns the view to 2. The orientation is a global, so it would otherwise
        // carry over into the tests that follow.
        view_orientation = 0;
        std::memcpy(sprite_group_table, saved_groups, sizeof saved_groups);
    }
    // Only the walker is told of its home. The building's agent slot is not written, so a test
    // whose walker must be kept for more than a tick names it there itself. A home of 0 stands for
    // none.
    static int32_t walker_at(int32_t type, int32_t home, int32_t x, int32_t y)
    {
        const int32_t id = figure_create(CITY_PLAYER, type, x, y, 0);
        figure_array[id].home_building = static_cast<int16_t>(home);
        return id;
    }
    // A roaming walker sent the way the spawner sends it: named in the slot, action 1, roam started.
    static int32_t roaming_walker(int32_t type, int32_t home)
    {
        // The building must be placed first: the walker starts on its access tile. As in
        // walker_at, the building's own slot is left to the caller, who sets it after this call
        // and before the first tick.
        const Building &b = g_buildings[home];
        const int32_t id = walker_at(type, home, b.access_x, b.access_y);
        figure_array[id].action_state = 1;
        figure_roam_start(id);
        return id;
    }
    static void run_ticks(int32_t n)
    {
        for (int32_t i = 0; i < n; i++)
            figure_action_all();
    }
};

// The service is called directly, without a tick, so the walker stays at (21, 28), next to the one
// house at (21, 29). The credit to the home and the mark on the visit grid are checked apart,
// since one can come without the other.
TEST_F(ServiceWalkers, EachTypeGivesItsServiceAndCreditsItsHome)
{
    const int32_t post = walker_city_building(BUILD_ENG_POST, 20, 27);
    const int32_t h = walker_city_building(BUILD_HOUSE1, 21, 29, 5);
    g_buildings[h].damage = 12;
    struct Case {
        const char *name;
        int32_t type;
        int32_t acc_before;
        int32_t acc_after;
        bool visit_marked;
    };
    // One house adds 1: 10 becomes 11, while 300 + 1 is held at 300. The cart and the magistrate
    // both leave the credit at 10 and differ only in the mark.
    const Case cases[] = {
        {"an engineer credits one house", FIG_ENGINEER, 10, 11, true},
        {"a walker's credit is held at 300", FIG_ENGINEER, 300, 300, true},
        {"a patrician never serves, marks or is credited", FIG_PATRICIAN, 10, 10, false},
        {"a cart has no service kind", FIG_CART, 10, 10, false},
        {"the magistrate counts no houses", FIG_MAGISTRATE, 10, 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The grid outlives a case. Without this the engineer's mark would still lie on the tile
        // when the patrician's case asks for none.
        std::memset(service_visit_grid, 0, sizeof service_visit_grid);
        g_buildings[post].acc = static_cast<int16_t>(c.acc_before);
        // Each type gets the same post as its home, so a credit given wrongly to any of them would
        // show up in the post's count.
        const int32_t id = walker_at(c.type, post, 21, 28);
        // The result is 0 even for the engineer that credits a house, so it says nothing about the
        // houses met; the post's count does.
        EXPECT_EQ(figure_provide_services(id), 0);
        EXPECT_EQ(g_buildings[post].acc, c.acc_after);
        EXPECT_EQ(service_visit_grid[map_grid_offset(21, 28)] != 0, c.visit_marked);
        figure_delete(id);
    }
}

// The engineer's shown damage used to stay at the low byte of 1000, because the highest damage met was
// counted from 1000 instead of from nothing.
TEST_F(ServiceWalkers, TheEngineersShownRiskFollowsWhatItMeets)
{
    const int32_t h = walker_city_building(BUILD_HOUSE1, 21, 29, 5);
    g_buildings[h].damage = 4;
    // With no reduction per visit the house keeps its damage of 4 through all five calls, so the
    // last value can be known beforehand.
    g_building_models[BUILD_ENG_POST].visit_reduction = 0;
    const int32_t id = walker_at(FIG_ENGINEER, 0, 21, 28);
    Figure &f = figure_array[id];
    f.risk_seen = 35;
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < 5; i++) {
        figure_provide_services(id);
        shown.push_back(f.risk_seen);
    }
    // From 35 the value falls to 25, 15 and 5. The house's 4 is not above 5, so the next call
    // takes off 10 again and stops at 0 rather than at 4. Only then is 4 the higher value, and it
    // is taken at once.
    EXPECT_EQ(shown, (std::vector<int32_t>{25, 15, 5, 0, 4}))
        << "falls by 10, follows a higher value at once";
}

TEST_F(ServiceWalkers, APriestUnderItsGodsComplexCarriesTheComplexsPowers)
{
    struct Case {
        const char *name;
        int32_t temple_type;
        int32_t complex_type;
        // A set of bits: 1 is the first add-on, 2 the second, 3 both. It is written to the
        // complex's show_days[2].
        uint8_t addons;
        // The house starts at 100. A priest that also polices takes off the 30 set below and
        // leaves 70; otherwise 100 remains.
        int32_t expected_crime;
        // The house starts struck, with 1. It is 0 after the visit only where the priest heals.
        uint8_t expected_disease_mark;
    };
    const Case cases[] = {
        {"Ra's complex with add-on 1 makes Ra's priests police", BUILD_TEMP_RA_SMALL, BUILD_TEMP_RA_LARGE, 1,
         70, 1},
        {"Ra's complex with add-on 2 does not", BUILD_TEMP_RA_SMALL, BUILD_TEMP_RA_LARGE, 2, 100, 1},
        {"another god's complex does nothing for them", BUILD_TEMP_RA_SMALL, BUILD_TEMP_SETH_LARGE, 3, 100,
         1},
        {"Seth's complex needs add-on 2", BUILD_TEMP_SETH_SMALL, BUILD_TEMP_SETH_LARGE, 2, 70, 1},
        {"Bast's priests heal under both add-ons", BUILD_TEMP_BAST_SMALL, BUILD_TEMP_BAST_LARGE, 3, 100, 0},
        {"Bast's priests do not heal under add-on 1 alone", BUILD_TEMP_BAST_SMALL, BUILD_TEMP_BAST_LARGE, 1,
         100, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases build on the same tiles, so each one starts from a newly laid town.
        SetUp();
        g_building_models[BUILD_TEMP_RA_LARGE].visit_reduction = 30;
        // Both complexes get the same 30, so when Ra's priest under Seth's complex leaves the
        // crime at 100, the cause is the god that does not match and not a reduction of nothing.
        g_building_models[BUILD_TEMP_SETH_LARGE].visit_reduction = 30;
        const int32_t temple = walker_city_building(c.temple_type, 16, 25);
        const int32_t complex = walker_city_building(c.complex_type, 34, 20);
        // The ids index the building array below, so a failed placement has to end the test here.
        ASSERT_GT(temple, 0);
        ASSERT_GT(complex, 0);
        g_buildings[complex].show_days[2] = c.addons;
        CityRecord &city = city_current();
        // The city record is filled in by hand, flag and id together; the test does not rely on
        // placing the complex to do it.
        city.has_temple_complex = 1;
        city.temple_complex_id = complex;
        const int32_t h = walker_city_building(BUILD_HOUSE1, 21, 29, 5);
        g_buildings[h].crime = 100;
        g_buildings[h].disease_struck = 1;
        const int32_t id = walker_at(FIG_PRIEST, temple, 21, 28);
        figure_provide_services(id);
        EXPECT_EQ(g_buildings[h].crime, c.expected_crime);
        EXPECT_EQ(g_buildings[h].disease_struck, c.expected_disease_mark);
        // The priest's ordinary service is due in every case, with or without a power from the
        // complex. The slot is the first priest service plus the number of the temple's god.
        EXPECT_GT(
            g_buildings[h].service_access[SERVICE_PRIEST_GOD0 + building_type_temple_god(c.temple_type)], 0);
    }
}

TEST_F(ServiceWalkers, AMarketGirlOfAnEmptyMarketTurnsHomeAfter96Ticks)
{
    struct Case {
        const char *name;
        int32_t food;  // wheat in the market
        int32_t goods; // pottery in the market
        bool home_by_120;
    };
    // Her largest food stock plus her largest goods stock below 1 sends her home.
    const Case cases[] = {
        {"an empty market", 0, 0, true},
        {"a market with one unit of food", 1, 0, false},
        {"a market with food", 5, 0, false},
        {"a market with one unit of goods", 0, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Wheat is the city's one food; the market holds c.food of it.
        foods_list_count = 1;
        foods_list[0] = RESOURCE_WHEAT;
        const int32_t market = walker_city_building(BUILD_MARKET, 30, 26);
        // Slot 0 belongs to the first entry of the food list, which is why wheat has to be entered
        // there above.
        g_buildings[market].market.stock[0] = static_cast<int16_t>(c.food);
        g_buildings[market].market.stock[8] = static_cast<int16_t>(c.goods); // the first goods slot
        const int32_t id = roaming_walker(FIG_MARKET_GIRL, market);
        // She must be named here before the first tick, or she would be removed instead of
        // roaming.
        g_buildings[market].agent = static_cast<int16_t>(id);
        // Past the walk to her first roam target (whose arrival starts the count again): roaming freely.
        figure_array[id].roam_mode = 1;
        int32_t turned = -1;
        // 120 ticks go past the 96 under test but stay far below the 384 of a full roam, so a girl
        // who turns within them does so for want of stock and not because her roam is over.
        for (int32_t t = 0; t < 120 && turned < 0; t++) {
            figure_action_all();
            if (figure_array[id].action_state == 2)
                turned = t;
        }
        if (c.home_by_120)
            EXPECT_EQ(turned, 96) << "on the tick her count stands at 96 she heads home";
        else
            EXPECT_EQ(turned, -1);
    }
    // The food list is global; its count goes back to 0 so that no food is left in it for later
    // tests.
    foods_list_count = 0;
}

TEST_F(ServiceWalkers, EachRoamerRoamsItsRoamLength)
{
    struct Case {
        const char *name;
        int32_t type;
        int32_t home_type;
        int32_t length;
    };
    const Case cases[] = {
        {"a market girl of a stocked market", FIG_MARKET_GIRL, BUILD_MARKET, 384},
        {"a teacher", FIG_TEACHER, BUILD_SCHOOL, 384},
        {"a patrician", FIG_PATRICIAN, BUILD_HOUSE20, 128},
        {"a missionary", FIG_MISSIONARY, BUILD_MISSION, 192},
        {"a water carrier", FIG_WATER_CARRIER, BUILD_WELL, 384},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int16_t people = c.home_type == BUILD_HOUSE20 ? 10 : 0;
        // Each footprint ends on row 27, beside the road.
        const int32_t size = building_properties_get(c.home_type).size;
        // A building of size 3 is placed at row 28 - 3 = 25 and covers rows 25 to 27.
        const int32_t home = walker_city_building(c.home_type, 30, 28 - size, people);
        ASSERT_GT(home, 0);
        // An empty market would send the girl home at a count of 96, long before her roam length
        // of 384.
        if (c.home_type == BUILD_MARKET)
            g_buildings[home].market.stock[0] = 50;
        foods_list_count = 1;
        foods_list[0] = RESOURCE_WHEAT;
        const int32_t id = roaming_walker(c.type, home);
        g_buildings[home].agent = static_cast<int16_t>(id);
        // Past the walk to its first roam target (whose arrival starts the count again): roaming freely.
        figure_array[id].roam_mode = 1;
        int32_t turned = -1;
        // 500 is above the longest length, 384. A walker that does not stop leaves -1 behind, and
        // the check below fails.
        for (int32_t t = 0; t < 500 && turned < 0; t++) {
            figure_action_all();
            // Leaving action 1 and ceasing to live both count as the end, so the test does not ask
            // how each type finishes. Here t + 1 is the number of calls made, unlike the market
            // test, which keeps the tick's index.
            if (figure_array[id].action_state != 1 || figure_array[id].state != FIGURE_STATE_ALIVE)
                turned = t + 1;
            else
                ASSERT_EQ(figure_array[id].roam_length, c.length) << "set on every tick";
        }
        EXPECT_EQ(turned, c.length) << "its roam ends on the tick its count reaches the length";
        foods_list_count = 0;
    }
}

TEST_F(ServiceWalkers, TheHomeMustStillNameTheWalker)
{
    const int32_t market = walker_city_building(BUILD_MARKET, 30, 26);
    const int32_t first = roaming_walker(FIG_MARKET_GIRL, market);
    const int32_t second = roaming_walker(FIG_MARKET_GIRL, market);
    const int32_t third = roaming_walker(FIG_MARKET_GIRL, market);
    g_buildings[market].agent = static_cast<int16_t>(first);
    g_buildings[market].boat_id = static_cast<int16_t>(second); // the second market-girl slot
    const int32_t well = walker_city_building(BUILD_WELL, 24, 27);
    // The well's agent slot is left unset on purpose, as are those of the house and the mission
    // below. The three walkers differ only in whether their type asks for it.
    const int32_t carrier = roaming_walker(FIG_WATER_CARRIER, well);
    const int32_t house = walker_city_building(BUILD_HOUSE20, 36, 29, 10);
    const int32_t patrician = roaming_walker(FIG_PATRICIAN, house);
    const int32_t mission = walker_city_building(BUILD_MISSION, 33, 29);
    const int32_t missionary = roaming_walker(FIG_MISSIONARY, mission);
    // One pass is enough both to remove an unnamed walker and to free its slot, so the checks look
    // for the free state and not the dead one.
    figure_action_all();
    EXPECT_EQ(figure_array[first].state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(figure_array[second].state, FIGURE_STATE_ALIVE);
    EXPECT_EQ(figure_array[third].state, FIGURE_STATE_FREE) << "named in neither slot";
    EXPECT_EQ(figure_array[carrier].state, FIGURE_STATE_FREE) << "a well that no longer names its carrier";
    EXPECT_EQ(figure_array[patrician].state, FIGURE_STATE_ALIVE) << "a patrician only needs its house";
    EXPECT_EQ(figure_array[missionary].state, FIGURE_STATE_FREE) << "a mission that no longer names it";
}

TEST_F(ServiceWalkers, APriestOfABurningTempleVanishesAtOnce)
{
    const int32_t temple = walker_city_building(BUILD_TEMP_OSIRIS_SMALL, 16, 25);
    const int32_t id = roaming_walker(FIG_PRIEST, temple);
    g_buildings[temple].agent = static_cast<int16_t>(id);
    // A first tick without fire shows that the priest is otherwise kept, so its end below can be
    // put down to the fire timer.
    figure_action_all();
    ASSERT_EQ(figure_array[id].state, FIGURE_STATE_ALIVE);
    const int32_t x = figure_array[id].precise_x;
    g_buildings[temple].fire_timer = 3;
    figure_array[id].state = FIGURE_STATE_ALIVE;
    // The handlers take no argument and find their walker through current_figure_id. Calling this
    // one alone shows the dead state it sets; after a full pass the other tests find a removed
    // walker already free.
    current_figure_id = id;
    figure_type_handlers[FIG_PRIEST]();
    current_figure_id = MAX_FIGURES;
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_DEAD);
    EXPECT_EQ(figure_array[id].precise_x, x) << "it does not take another step";
}

TEST_F(ServiceWalkers, ImagesFaceTheWayRelativeToTheView)
{
    const int32_t school = walker_city_building(BUILD_SCHOOL, 30, 26);
    const int32_t id = roaming_walker(FIG_TEACHER, school);
    g_buildings[school].agent = static_cast<int16_t>(id);
    Figure &f = figure_array[id];
    view_orientation = 2;
    f.action_state = 1;
    f.roam_mode = 1;
    f.tile_progress = 3; // mid-step: the direction stays as set
    f.direction = 3;     // south-east
    f.anim_frame = 4;
    figure_action_all();
    // The tick moves the frame from 4 to 5. Each frame has 8 images, one per direction, and
    // direction 3 seen from view 2 is 3 - 2 = 1, which makes 96000 + 40 + 1 = 96041.
    EXPECT_EQ(f.image_id, 96 * 1000 + 5 * 8 + 1) << "teacher group, frame 5, south-east seen from view 2";
    const int32_t worker = walker_at(FIG_WORKER, school, 30, 28);
    // The school's one slot passes from the teacher to the worker; from here on only the worker is
    // checked.
    g_buildings[school].agent = static_cast<int16_t>(worker);
    // 77 lies below 1000, where the first numbered group starts, so any image drawn from those
    // groups would replace it visibly.
    figure_array[worker].image_id = 77;
    const int32_t x = figure_array[worker].precise_x;
    figure_action_all();
    EXPECT_EQ(figure_array[worker].image_id, 77) << "the labour seeker's worker never moves nor draws";
    EXPECT_EQ(figure_array[worker].precise_x, x);
}

TEST_F(ServiceWalkers, FestivalWalkersHopAroundTheSquare)
{
    const int32_t library = walker_city_building(BUILD_LIBRARY, 16, 25);
    const int32_t id = walker_at(FIG_FESTIVAL_PRIEST, library, 16, 28);
    Figure &f = figure_array[id];
    // Action 8 is the start of a procession, in which the walker takes the middle of the square as
    // its goal. Action 10 is a leg under way, and action 9 the pause in which the next hop is
    // drawn.
    f.action_state = 8;
    // Without a square the middle would be (1, 1): the walker leaves instead of heading there.
    figure_action_all();
    EXPECT_EQ(f.state, FIGURE_STATE_FREE);

    CityRecord &city = city_current();
    city.festival_square_x = 30;
    city.festival_square_y = 26;
    for (int32_t x = 30; x < 35; x++)
        for (int32_t y = 26; y < 31; y++)
            walker_city_road(x, y);
    // Roads are laid first and the town is finished afterwards, before a walker is sent over them.
    walker_city_finish();
    const int32_t walker = walker_at(FIG_FESTIVAL_PRIEST, library, 16, 28);
    Figure &w = figure_array[walker];
    w.action_state = 8;
    figure_action_all();
    // The middle lies two tiles in from the square's corner: 30 + 2 = 32 and 26 + 2 = 28.
    EXPECT_EQ(w.destination_x, 32);
    EXPECT_EQ(w.destination_y, 28);
    EXPECT_EQ(w.resource, FIG_TEACHER) << "from a library it looks like a teacher";
    std::set<int32_t> hops;
    int32_t legs_seen = 0;
    for (int32_t t = 0; t < 3000 && w.state == FIGURE_STATE_ALIVE; t++) {
        figure_action_all();
        // The leg count changes once per leg, so each goal is looked at once, on the tick the leg
        // shows up, before the walker can reach it and stand on it.
        if (w.action_state == 10 && w.procession_legs != legs_seen) {
            legs_seen = w.procession_legs;
            EXPECT_FALSE(w.destination_x == w.tile_x && w.destination_y == w.tile_y) << "never its own tile";
            EXPECT_GE(w.destination_x, 30);
            EXPECT_LE(w.destination_x, 34);
            // Both coordinates go into one number, (32, 28) giving 3228. Rows on this map stay
            // below 100, so two tiles cannot share a number.
            hops.insert(w.destination_x * 100 + w.destination_y);
        }
    }
    EXPECT_EQ(w.state, FIGURE_STATE_FREE) << "the procession ends";
    // More than two different goals rule out a walker that merely goes back and forth between two
    // tiles.
    EXPECT_GT(hops.size(), 2u);
}

// Several processions at once: each walks ten legs (the walk to the middle and nine hops), every hop
// lands inside the whole 5 x 5 square and never on the walker's own tile.
TEST_F(ServiceWalkers, EachProcessionWalksTenLegsOverTheWholeSquare)
{
    // A fixed seed makes the hops the same on every run. The checks at the end need every column
    // and row to be drawn at least once, which other draws would not guarantee.
    plat_srand(11);
    CityRecord &city = city_current();
    city.festival_square_x = 30;
    city.festival_square_y = 26;
    for (int32_t x = 30; x < 35; x++)
        for (int32_t y = 26; y < 31; y++)
            walker_city_road(x, y);
    walker_city_finish();
    const int32_t library = walker_city_building(BUILD_LIBRARY, 16, 25);
    // Eight walkers with nine hops each give 72 draws to cover five columns and five rows.
    constexpr int32_t WALKERS = 8;
    int32_t ids[WALKERS];
    int32_t legs[WALKERS] = {};
    for (int32_t k = 0; k < WALKERS; k++) {
        ids[k] = walker_at(FIG_FESTIVAL_PRIEST, library, 16 + k, 28);
        figure_array[ids[k]].action_state = 8;
    }
    std::set<int32_t> xs, ys;
    int32_t own_tile_hops = 0;
    for (int32_t t = 0; t < 6000; t++) {
        uint8_t before[WALKERS];
        // The actions are noted before the tick, because a leg is recognised by its change into
        // action 10. A walker already in 10 is still on the same leg and is not counted again.
        for (int32_t k = 0; k < WALKERS; k++)
            before[k] = figure_array[ids[k]].action_state;
        figure_action_all();
        for (int32_t k = 0; k < WALKERS; k++) {
            const Figure &w = figure_array[ids[k]];
            if (w.state != FIGURE_STATE_ALIVE || w.action_state != 10 || before[k] == 10)
                continue;
            legs[k]++;
            // Coming from 8 the leg is the walk to the middle: it counts towards the ten but is no
            // draw, so its goal stays out of the sets.
            if (before[k] == 9) { // a hop drawn this tick, from where the walker stands
                xs.insert(w.destination_x);
                ys.insert(w.destination_y);
                own_tile_hops += w.destination_x == w.tile_x && w.destination_y == w.tile_y;
            }
        }
    }
    for (int32_t k = 0; k < WALKERS; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(figure_array[ids[k]].state, FIGURE_STATE_FREE) << "the procession ends";
        EXPECT_EQ(legs[k], 10);
    }
    EXPECT_EQ(own_tile_hops, 0);
    // Equal sets fail both ways: on a column that is never drawn and on one outside the square.
    EXPECT_EQ(xs, (std::set<int32_t>{30, 31, 32, 33, 34}));
    EXPECT_EQ(ys, (std::set<int32_t>{26, 27, 28, 29, 30}));
}

// A procession whose way is blocked ends after the leg it is on: it draws no further hop.
TEST_F(ServiceWalkers, ABlockedProcessionEndsAfterItsLeg)
{
    // The square is not paved here. Its middle (32, 28) lies on the town's road along row 28,
    // which is the way the walker takes.
    CityRecord &city = city_current();
    city.festival_square_x = 30;
    city.festival_square_y = 26;
    const int32_t library = walker_city_building(BUILD_LIBRARY, 16, 25);
    const int32_t id = walker_at(FIG_FESTIVAL_PRIEST, library, 16, 28);
    Figure &w = figure_array[id];
    w.action_state = 8;
    for (int32_t t = 0; t < 30; t++)
        figure_action_all();
    ASSERT_EQ(w.action_state, 10) << "on its way to the middle of the square";
    // Column 28 lies between the start at 16 and the middle at 32. The value is assigned and not
    // added, so the road on the tile is gone.
    terrain_grid[map_grid_offset(28, 28)] = TERRAIN_WATER;
    walker_city_finish();
    bool drew_a_hop = false;
    for (int32_t t = 0; t < 400 && w.state == FIGURE_STATE_ALIVE; t++) {
        figure_action_all();
        // Action 9 counts only in a living walker; whatever a freed slot still holds does not
        // matter.
        drew_a_hop |= w.state == FIGURE_STATE_ALIVE && w.action_state == 9;
    }
    EXPECT_EQ(w.state, FIGURE_STATE_FREE);
    EXPECT_FALSE(drew_a_hop);
}

// A festival walker looks like its building's own walker: the rows of the look table, the temples' range one
// type either side of it, and the priests of the gods with a walk group of their own (Ra's, Seth's, Bast's).
TEST_F(ServiceWalkers, AFestivalWalkerLooksLikeItsBuildingsWalker)
{
    // Without a square the walker would leave on its first tick, before its look could be checked.
    city_current().festival_square_x = 30;
    city_current().festival_square_y = 26;
    struct Case {
        int32_t building_type;
        int32_t look;
        int32_t walk_group; // 0: not asked
    };
    // The types just before and just after the range of temples, and two types of small and large
    // temples outside it, get the patrician's look, as does any house type listed here.
    const Case cases[] = {
        {BUILD_MUSICIAN, FIG_MUSICIAN, 230},
        {BUILD_MUSICIAN_TRAIN, FIG_MUSICIAN, 230},
        {BUILD_JUGGLER, FIG_JUGGLER, 169},
        {BUILD_SENET_HOUSE, FIG_JUGGLER, 169},
        {BUILD_JUGGLING_TRAIN, FIG_JUGGLER, 169},
        {BUILD_DANCER, FIG_DANCER, 167},
        {BUILD_DANCER_TRAIN, FIG_DANCER, 167},
        {BUILD_SCHOOL, FIG_TEACHER, 96},
        {BUILD_LIBRARY, FIG_TEACHER, 96},
        {BUILD_TEMP_OSIRIS_SMALL - 1, FIG_PATRICIAN, 205},
        {BUILD_TEMP_OSIRIS_SMALL, FIG_PRIEST, 0},
        {BUILD_TEMP_RA_SMALL, FIG_PRIEST, 249},
        {BUILD_TEMP_SETH_LARGE, FIG_PRIEST, 232},
        {BUILD_TEMP_BAST_LARGE, FIG_PRIEST, 247},
        {BUILD_TEMP_BAST_LARGE + 1, FIG_PATRICIAN, 205},
        {BUILD_TEMP_SMALL5, FIG_PATRICIAN, 205},
        {BUILD_TEMP_SMALL6, FIG_PRIEST, 0},
        {BUILD_TEMP_LARGE5, FIG_PATRICIAN, 205},
        {BUILD_TEMP_LARGE6, FIG_PRIEST, 0},
        {BUILD_HOUSE20, FIG_PATRICIAN, 205},
    };
    const int32_t home = walker_city_building(BUILD_TEMP_RA_SMALL, 16, 25);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.building_type);
        // One building is given each type in turn instead of being built anew, so types that mark
        // only the edge of a range can be tried as well.
        g_buildings[home].type = static_cast<int16_t>(c.building_type);
        const int32_t id = walker_at(FIG_FESTIVAL_PRIEST, home, 16, 28);
        figure_array[id].action_state = 8;
        figure_array[id].direction = 0;
        figure_action_all();
        EXPECT_EQ(figure_array[id].resource, c.look);
        if (c.walk_group) {
            // The division leaves the group alone and drops the frame and direction, so the check
            // holds whichever picture of the group is shown.
            EXPECT_EQ(figure_array[id].image_id / 1000, c.walk_group);
        }
        figure_delete(id);
    }
}

TEST_F(ServiceWalkers, TheShowmanRemovesItselfOnItsFirstTick)
{
    const int32_t id = walker_at(FIG_SHOWMAN, 0, 20, 28);
    figure_action_all();
    EXPECT_EQ(figure_array[id].state, FIGURE_STATE_FREE);
}

} // namespace
