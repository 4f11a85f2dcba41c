// Tests of the labour advisor: the hiring order the priority dialog leaves, the numbers it offers, the
// clicks that reach it, and the wage arrows.
#include "gfx/button_params.h"
#include "shell/mouse.h"
#include "sim/labor.h"
#include "tests/screens/advisor_state_fixture.h"
#include "tests/screens/screen_run.h"

#include <array>
#include <string>

namespace
{

using Priorities = std::array<int32_t, LABOUR_SHOWN_CATEGORIES>;

// Positions of the first three categories. Cases that list three numbers leave the remaining six
// at 0, which means no priority.
constexpr int32_t P = 0, Q = 1, R = 2;

// The array is passed by value, so the function that reorders in place works on a copy and the
// case table keeps its starting numbers for the comparison.
Priorities reordered(Priorities p, int32_t category, int32_t priority)
{
    labour_priorities_reorder(p.data(), category, priority);
    return p;
}

// The result is as if the category were taken out, the gap closed and the category put in at its
// new number. Moving P to 3 in {1, 2, 3} first brings Q to 1 and R to 2, giving {3, 1, 2}. A
// number too high becomes the next free one, so 5 turns into 2 when only one is taken. Categories
// sharing a number are parted in the order of their position.
TEST(LabourPriorities, TheDialogMovesTheOthersAlongSoTheNumbersStayOneToMWithoutGaps)
{
    struct Case {
        const char *name;
        Priorities before;
        int32_t category;
        int32_t priority;
        Priorities after;
    };
    // clang-format off
    const Case cases[] = {
        {"R moves up to 1 in front of P",       {1, 2, 3},    R, 1, {2, 3, 1}},
        {"R moves back down to 3 behind Q",     {2, 3, 1},    R, 3, {1, 2, 3}},
        {"Q loses its number, the gap closes",  {1, 2, 3},    Q, 0, {1, 0, 2}},
        {"a new category takes a held number",  {1, 2, 0},    R, 1, {2, 3, 1}},
        {"a new category takes the next number",{1, 2, 0},    R, 3, {1, 2, 3}},
        {"moving down past two",                {1, 2, 3},    P, 3, {3, 1, 2}},
        {"the same number changes nothing",     {1, 2, 3},    Q, 2, {1, 2, 3}},
        {"a number past the others closes up",  {1, 0, 0},    Q, 5, {1, 2, 0}},
        // A saved city may hold two categories on one number: any change leaves them apart.
        {"duplicates from a file come apart",   {2, 2, 0},    R, 1, {2, 3, 1}},
        {"all nine reversed one step",          {1, 2, 3, 4, 5, 6, 7, 8, 9}, 8, 1, {2, 3, 4, 5, 6, 7, 8, 9, 1}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reordered(c.before, c.category, c.priority), c.after);
    }
}

// The offer is the count of numbers taken, plus one if the category holds none itself. With {1, 2,
// 0} the third category may choose up to 3, but the second only up to 2, since a third number
// would leave a gap. With all nine taken it stays at 9.
TEST(LabourPriorities, TheDialogOffersOneMoreNumberThanAreTakenUntilAllNineAre)
{
    struct Case {
        Priorities priorities;
        int32_t category;
        int32_t offered;
    };
    const Case cases[] = {
        {{}, 4, 1},
        {{1, 2, 0}, 2, 3},
        {{1, 2, 0}, 1, 2}, // the category's own number is among the taken ones
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 9},
        {{1, 2, 3, 4, 5, 6, 7, 8, 0}, 8, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        EXPECT_EQ(labour_priority_choice_count(c.priorities.data(), c.category), c.offered);
    }
}

using LabourAdvisor = AdvisorStateTest;

// Press and hold are both set in the single frame that is run, so one call stands for the whole
// click and a test can read the result at once.
void click(int32_t x, int32_t y)
{
    ButtonMouse m = mouse_at(x, y);
    m.left_pressed = 1;
    m.left_held = 1;
    run_screen(m);
}

TEST_F(LabourAdvisor, ARowOpensTheDialogAndAnOfferedNumberIsWrittenThroughTheLabourCode)
{
    // The clicks below use fixed screen positions. A 640 by 480 display with the panel at the
    // origin makes them the same as the positions on the page.
    display_state.width = 640;
    display_state.height = 480;
    advisor_panel_x = advisor_panel_y = 0;
    city().labor[0].priority = 1;
    city().labor[1].priority = 2;
    city().labor[9].priority = 0;
    advisor_current = ADVISOR_LABOUR;
    current_screen_id = ADVISOR_SCREEN;

    // Rows are 25 high from 77 down, so this is y 162, inside the row of category 3. With two
    // numbers taken and none of its own, the dialog offers 3.
    click(300, 77 + 25 * 3 + 10); // the fourth row
    EXPECT_EQ(current_screen_id, LABOUR_PRIORITY_SCREEN);
    EXPECT_EQ(labour_priority_category, 3);
    EXPECT_EQ(labour_priority_choices, 3);

    // The boxes are 32 apart from x 178, so the fourth begins at 274. The dialog must stay open,
    // since only three numbers are offered.
    click(178 + 32 * 3 + 10, 221 + 10); // box 4 is greyed: not a button
    EXPECT_EQ(current_screen_id, LABOUR_PRIORITY_SCREEN);

    click(178 + 10, 221 + 10); // priority 1
    EXPECT_EQ(current_screen_id, ADVISOR_SCREEN);
    // Category 3 takes number 1, which pushes category 0 from 1 to 2 and category 1 from 2 to 3.
    const Priorities expected = {2, 3, 0, 1, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < LABOUR_SHOWN_CATEGORIES; i++)
        EXPECT_EQ(city().labor[i].priority, expected[i]) << i;
    EXPECT_EQ(city().labor[9].priority, 0) << "the tenth category is never given one";
    // Number 1 now belongs to category 3. Writing a single priority is refused while another
    // category holds the number, so the dialog has to move the others along and cannot simply set
    // the one.
    EXPECT_FALSE(city_labor_set_priority(0, 1)) << "the labour code still refuses a held number";

    // Reopens the dialog for category 0, which holds 2. Removing it closes the gap: category 1
    // drops from 3 to 2 and category 3 keeps 1.
    click(300, 77 + 10);
    click(180 + 100, 256 + 10); // no priority
    EXPECT_EQ(city().labor[0].priority, 0);
    EXPECT_EQ(city().labor[1].priority, 2);
    EXPECT_EQ(city().labor[3].priority, 1);
    current_screen_id = 0;
}

// The limits are tried from one step inside and from the limit itself: 99 goes up to 100, and 100
// stays.
TEST_F(LabourAdvisor, TheWageArrowsStopAtZeroAndAHundredAndProjectTheWages)
{
    CityRecord &c = city();
    c.workers_employed = 100;
    struct Case {
        int32_t start;
        int32_t direction; // button parameter: 1 lowers, 0 raises
        int32_t after;
    };
    const Case cases[] = {{30, 1, 29}, {30, 0, 31}, {0, 1, 0}, {100, 0, 100}, {99, 0, 100}, {1, 1, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.start * 10 + k.direction);
        c.wage_rate = k.start;
        // A projection of -1 cannot come from the calculation, so the check below shows that it
        // ran in every case, also at 0 and 100 where the wage does not move.
        c.wages_projected_year = -1;
        screen_redraw_request = 0;
        button_param1 = k.direction;
        wage_change();
        EXPECT_EQ(c.wage_rate, k.after);
        EXPECT_GE(c.wages_projected_year, 0) << "the projection follows the new wage";
        EXPECT_EQ(screen_redraw_request, 1);
    }
}

} // namespace
