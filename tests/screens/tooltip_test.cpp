// Tooltips on the demo texts: which level shows which kind, the rest before a button's text, the
// overlay explanation's bounded text, and where the boxes stand and how wide they grow.
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "cityview/view_hotkeys.h"
#include "gfx/buttons.h"
#include "gfx/font.h"
#include "gfx/text_lookup.h"
#include "map/construction_state.h"
#include "records/building.h"
#include "records/building_types.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "screens/city_chrome.h"
#include "screens/tooltip.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "sim/model_files.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

// Sets the global state that the tooltip code reads, calls its decide, text or draw functions, and
// compares the resulting globals, strings or pixels with tables of expected values. One map tile
// and one building record serve for the city cases, tied together through building_grid and the
// cursor offset. A decided tooltip travels through tooltip_id, tooltip_kind and tooltip_text to a
// draw call, and tooltip_end clears the id again. Because all of this state is global, some loops
// call SetUp and TearDown for their own rows, while others reset by hand just the values they
// depend on.
constexpr int32_t TILE = 100 * MAP_GRID_SIZE + 100;
// Index into g_buildings. It must not be 0, because a 0 in building_grid is how these tests mark a
// tile without a building.
constexpr int32_t BUILDING = 7;
constexpr int32_t ADVISORS_HOVER = SIDE_PANEL_HOVER_MIDDLE; // its text is 41
constexpr int32_t EMPIRE_HOVER = SIDE_PANEL_HOVER_MIDDLE + 1;

enum Situation { OVER_BUTTON, OVER_PALACE, OVER_OVERLAY_VALUE };

class TooltipTest : public WidgetDemoTest
{
  protected:
    // Runs the base fixture first and then zeroes the inputs of the tooltip decisions. Some loops
    // call it again for each row, so it has to give the same start however often it runs, and a
    // row's own values must be set after it.
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        settings_record = SettingsRecord{};
        editor_mode = 0;
        current_screen_id = SCREEN_ID_CITY;
        // A pending redraw keeps tooltip_decide from deciding anything, so a value left here by an
        // earlier test would make every button case come out empty.
        screen_redraw_request = 0;
        side_panel_collapsed = 0;
        minimap_hovered = 0;
        top_bar_hover = 0;
        rotate_control_zone = 0;
        overlay_id = 0;
        mouse_state = MouseState{};
        // Whole records are cleared, so a risk, stock or service value that a case does not set
        // reads as 0.
        std::memset(g_buildings, 0, sizeof g_buildings);
        building_grid[TILE] = 0;
        terrain_grid[TILE] = 0;
        map_view_record.cursor_grid_offset = 0;
        tooltip_id = 0;
        tooltip_kind = 0;
        sprite_button_tooltip_index = 0;
        image_button_tooltip_index = 0;
    }

    // Undoes the map, building and tooltip state before the base fixture's own tear-down, in the
    // reverse order of SetUp.
    void TearDown() override
    {
        building_grid[TILE] = 0;
        std::memset(g_buildings, 0, sizeof g_buildings);
        map_view_record.cursor_grid_offset = 0;
        current_screen_id = 0;
        screen_redraw_request = 0;
        overlay_id = 0;
        tooltip_id = 0;
        WidgetDemoTest::TearDown();
    }

    // Ties three things together: the record in g_buildings, the tile's entry in building_grid and
    // the cursor's offset. It writes just the state and type of the record, so any other field
    // keeps what an earlier row put there until the caller sets or clears it.
    static void building_under_cursor(int32_t type)
    {
        Building &b = g_buildings[BUILDING];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        building_grid[TILE] = BUILDING;
        map_view_record.cursor_grid_offset = TILE;
    }

    // Prepares what lies under the mouse for one row. It expects the cleared state that SetUp
    // leaves, since it sets values for its own situation and does not remove those of another.
    static void set_up(Situation s)
    {
        switch (s) {
        case OVER_BUTTON:
            sprite_button_tooltip_index = ADVISORS_HOVER;
            break;
        case OVER_PALACE:
            building_under_cursor(85);
            break;
        case OVER_OVERLAY_VALUE:
            building_under_cursor(100);
            // 300 lies in the band from 201 to 400, which gives "Some fire risk" on overlay 8.
            g_buildings[BUILDING].fire_risk = 300;
            overlay_id = 8;
            break;
        }
    }

    // One frame's decisions, as the frame driver makes them.
    static bool frame_decides()
    {
        // Both results are stored before they are combined. Written as one || expression, a true
        // from the button's decision would skip the city's decision, and the frame would run
        // differently from the one being imitated.
        const bool button = tooltip_decide();
        const bool city = tooltip_city_decide();
        return button || city;
    }
};

// Crosses the tooltip levels with three situations. Button texts need level 2 and a rest, while
// the palace figures and overlay values show from level 1 without any rest.
TEST_F(TooltipTest, EachLevelShowsItsKinds)
{
    struct Case {
        const char *name;
        int32_t level;
        Situation situation;
        // How long the mouse has already rested when the frame decides. The button rows at levels
        // 0 and 1 use 500, well past the needed rest, so that only the level can be what keeps
        // their text away.
        int32_t rest_ms;
        int32_t id; // 0 when nothing shows
        int32_t kind;
    };
    const Case cases[] = {
        {"level 0, a button", 0, OVER_BUTTON, 500, 0, 0},
        {"level 1, a button", 1, OVER_BUTTON, 500, 0, 0},
        {"level 2, a button too soon", 2, OVER_BUTTON, TOOLTIP_HOVER_MS - 1, 0, 0},
        {"level 2, a button after its rest", 2, OVER_BUTTON, TOOLTIP_HOVER_MS, 41, TOOLTIP_BUTTON},
        {"level 0, the palace", 0, OVER_PALACE, 0, 0, 0},
        {"level 1, the palace at once", 1, OVER_PALACE, 0, 1, TOOLTIP_CITY_FIGURES},
        {"level 2, the palace at once", 2, OVER_PALACE, 0, 1, TOOLTIP_CITY_FIGURES},
        {"level 0, an overlay value", 0, OVER_OVERLAY_VALUE, 0, 0, 0},
        {"level 1, an overlay value at once", 1, OVER_OVERLAY_VALUE, 0, 1, TOOLTIP_OVERLAY},
        {"level 2, an overlay value at once", 2, OVER_OVERLAY_VALUE, 0, 1, TOOLTIP_OVERLAY},
        {"level 3 is not a level", 3, OVER_OVERLAY_VALUE, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before left behind, including rows that leave the loop body early
        // and so never reach the TearDown at its end.
        SetUp();
        // Set after SetUp, which replaces the whole settings record and would put the level back
        // to 0.
        settings_record.tooltip_level = static_cast<uint8_t>(c.level);
        frame_time_ms = 10000;
        // The start is counted back from the frame's time: a rest of 500 gives 10000 - 500 = 9500.
        // The two rows at TOOLTIP_HOVER_MS - 1 and TOOLTIP_HOVER_MS sit on each side of the limit.
        tooltip_hover_start = frame_time_ms - c.rest_ms;
        set_up(c.situation);
        EXPECT_EQ(frame_decides(), c.id != 0);
        EXPECT_EQ(tooltip_id, c.id);
        // With no tooltip decided, kind, screen and text have no meaning to check, and there is
        // nothing to draw or end.
        if (c.id == 0)
            continue;
        EXPECT_EQ(tooltip_kind, c.kind);
        EXPECT_EQ(tooltip_screen_id, SCREEN_ID_CITY);
        EXPECT_NE(screen_redraw_request, 0) << "the box is erased by the next redraw";
        if (c.kind == TOOLTIP_OVERLAY) {
            EXPECT_STREQ(tooltip_text, "Some fire risk");
        }
        tooltip_draw();
        // tooltip_end reports whether there was a tooltip to end. The first call returns true and
        // clears the id, so the second one finds nothing and returns false.
        EXPECT_TRUE(tooltip_end());
        EXPECT_EQ(tooltip_id, 0);
        EXPECT_FALSE(tooltip_end());
        TearDown();
    }
}

// Plays one sequence of frames against a single hover start, which after the first frame only the
// code under test moves. The order of the rows therefore matters, and a row cannot be moved or
// removed alone.
TEST_F(TooltipTest, TheRestCarriesFromOneControlToTheNextButNotAcrossAGap)
{
    settings_record.tooltip_level = 2;
    struct Frame {
        int32_t time;
        int32_t hover_index;
        int32_t id;
    };
    // Traced from the start at 1000: 1149 is 149 ms of rest and too short, 1150 is 150 and enough.
    // At 1160 the next button shows at once because the start has not moved. The empty frame at
    // 1170 restarts the rest, so 1180 shows nothing, while 1330 is at least 150 ms past the
    // restart.
    const Frame frames[] = {
        {1000, ADVISORS_HOVER, 0},
        {1149, ADVISORS_HOVER, 0},
        {1150, ADVISORS_HOVER, 41},
        {1160, EMPIRE_HOVER, 42}, // straight on to the next button
        {1170, 0, 0},             // off every control: the rest starts anew
        {1180, ADVISORS_HOVER, 0},
        {1330, ADVISORS_HOVER, 41},
        {1340, 12, 12}, // the overlay button's neighbour in the top table
    };
    tooltip_hover_start = 1000;
    for (const Frame &f : frames) {
        SCOPED_TRACE(f.time);
        frame_time_ms = f.time;
        // A shown tooltip requests a redraw, and a pending redraw blocks the next decision. Here
        // no frame driver clears the request, so the loop does it.
        screen_redraw_request = 0;
        sprite_button_tooltip_index = f.hover_index;
        tooltip_decide();
        EXPECT_EQ(tooltip_id, f.id);
        // Clears the id so that the next frame's result cannot be one left over from this frame.
        tooltip_end();
    }
    // Nothing is decided while a redraw is pending.
    frame_time_ms = 2000;
    // The mouse has been over a control since 1180, so at 2000 the rest is long over and the
    // pending redraw alone can hold the tooltip back.
    screen_redraw_request = 1;
    sprite_button_tooltip_index = ADVISORS_HOVER;
    EXPECT_FALSE(tooltip_decide());
    EXPECT_EQ(tooltip_id, 0);
}

// Each row makes one source of hover active and leaves the others at 0, then checks which text id
// it leads to. The same index can mean another text when the side panel is collapsed: sprite index
// 10 gives text 10 on the open panel and text 12 on the collapsed one.
TEST_F(TooltipTest, ControlsGiveTheirTextsOnTheCityScreen)
{
    struct Case {
        const char *name;
        bool collapsed;
        int32_t sprite_index;
        uint8_t custom_map;
        // These inputs are separate globals rather than sprite indices, and 0 in any of them means
        // that the mouse is not over that control.
        int32_t menu_title, top_bar, rotate_zone, minimap;
        int32_t id;
    };
    const Case cases[] = {
        {"slide button", false, 10, 0, 0, 0, 0, 0, 10},
        {"a category", false, 33, 0, 0, 0, 0, 0, 23},
        {"briefing of a mission", false, 45, 0, 0, 0, 0, 0, 35},
        {"no briefing on a custom map", false, 45, 1, 0, 0, 0, 0, 0},
        {"empire", false, 51, 0, 0, 0, 0, 0, 42},
        {"minimap", false, 0, 0, 0, 0, 0, 1, 36},
        {"menu title", false, 0, 0, 2, 0, 0, 0, 52},
        {"top-bar date", false, 0, 0, 0, 3, 0, 0, 63},
        {"rotation right", false, 0, 0, 0, 0, 2, 0, 45},
        {"collapsed expand button", true, 10, 0, 0, 0, 0, 0, 12},
        {"collapsed category", true, 31, 0, 0, 0, 0, 0, 21},
        {"collapsed: no minimap", true, 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        side_panel_collapsed = c.collapsed ? 1 : 0;
        settings_record.custom_map_flag = c.custom_map;
        sprite_button_tooltip_index = c.sprite_index;
        menu_title_hover_index = c.menu_title;
        top_bar_hover = c.top_bar;
        rotate_control_zone = c.rotate_zone;
        minimap_hovered = c.minimap;
        settings_record.tooltip_level = 2;
        frame_time_ms = 5000;
        // Time and start are set anew for each row, because a row that shows nothing may restart
        // the rest. 5000 ms is far beyond the needed wait, so the control alone decides the
        // result.
        tooltip_hover_start = 0;
        screen_redraw_request = 0;
        tooltip_decide();
        EXPECT_EQ(tooltip_id, c.id);
        tooltip_end();
    }
    // Neither SetUp nor TearDown touches this index, so the test puts it back itself.
    menu_title_hover_index = 0;
}

// The problem list of a building with every problem is longer than the 200-byte buffer: the copy
// stops at the buffer's end with a NUL.
TEST_F(TooltipTest, TheProblemListIsCutAtTheTextBuffersEnd)
{
    building_under_cursor(100);
    overlay_id = 30;
    // Level 1 is enough for an overlay explanation, and no hover time is needed.
    settings_record.tooltip_level = 1;
    // Every flag the problem overlay can keep.
    building_get(BUILDING).display_value = 0x1FFF;
    // The function returns the whole list as a string. The cut comes later, when
    // tooltip_city_decide copies the text into tooltip_text.
    const std::string full = tooltip_overlay_text(30, TILE);
    // An assertion that stops the test, since a list that fitted the buffer would let the checks
    // below pass without any cut having happened.
    ASSERT_GT(full.size(), static_cast<size_t>(TOOLTIP_TEXT_SIZE)) << full;
    // rfind with position 0 tests for a prefix. The lowest two flags, 0x1 and 0x2, must come first
    // and be numbered in that order.
    EXPECT_EQ(full.rfind("This building has problems:@L1. It is about to collapse@L2. ", 0), 0u) << full;
    ASSERT_TRUE(tooltip_city_decide());
    // With 200 bytes the buffer holds 199 characters and the closing NUL.
    EXPECT_EQ(std::strlen(tooltip_text), static_cast<size_t>(TOOLTIP_TEXT_SIZE - 1));
    // What was kept must be an unchanged beginning of the full list, not just a text of the right
    // length.
    EXPECT_EQ(full.rfind(tooltip_text, 0), 0u);
    tooltip_draw();
    tooltip_end();
}

// Each problem flag's line names that problem: the lines were shifted against the flags, so that an empty
// plot beside a well read "No water reaches it" and a building about to collapse "Not enough workers".
TEST_F(TooltipTest, TheProblemListNamesEachFlagsProblem)
{
    overlay_id = 30;
    settings_record.tooltip_level = 1;
    // Each row sets a single flag, so the list has one entry, numbered 1, and the whole string can
    // be compared. With more flags a wrong pairing could hide among the other lines.
    const struct {
        int32_t type;
        int32_t flags;
        const char *line;
    } cases[] = {
        {10, 0x8, "This house has problems:@L1. Nobody lives here"},
        {10, 0x80, "This house has problems:@L1. It lacks what it needs and will decline"},
        {100, 0x1, "This building has problems:@L1. It is about to collapse"},
        {100, 0x2, "This building has problems:@L1. It is about to burn"},
        {100, 0x200, "This building has problems:@L1. It has no workers"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        building_under_cursor(c.type);
        // The record is not cleared between rows, so the class is written for houses and other
        // buildings alike. Otherwise the rows of type 100 would inherit the 1 from the house rows.
        g_buildings[BUILDING].house_class = c.type == 10 ? 1 : 0;
        g_buildings[BUILDING].display_value = c.flags;
        EXPECT_EQ(tooltip_overlay_text(30, TILE), c.line);
    }
}

// Each overlay's explanation by the band its value falls in: a row on each side of every edge.
TEST_F(TooltipTest, OverlayExplanationsFollowTheBandsOfTheirValues)
{
    using Set = void (*)(Building &, int32_t);
    // These setters capture nothing, which lets them convert to the plain function pointer type
    // Set and stand in a constant table. Each writes the one input that its overlay is judged by.
    const Set religion = [](Building &b, int32_t v) { b.house_religion = static_cast<int8_t>(v); };
    const Set fire = [](Building &b, int32_t v) { b.fire_risk = static_cast<int16_t>(v); };
    const Set damage = [](Building &b, int32_t v) { b.damage = static_cast<int16_t>(v); };
    const Set crime = [](Building &b, int32_t v) { b.crime = v; };
    const Set shows = [](Building &b, int32_t v) { b.house_entertainment = static_cast<int8_t>(v); };
    const Set juggler = [](Building &b, int32_t v) {
        b.service_access[SERVICE_JUGGLER] = static_cast<uint8_t>(v);
    };
    const Set education = [](Building &b, int32_t v) { b.house_education = static_cast<int8_t>(v); };
    // The amount is stored multiplied by 10000, so a value of 1 writes 10000 and is expected to be
    // told as 1.
    const Set taxes = [](Building &b, int32_t v) { b.taxes_paid = v * 10000; };
    // Coverage without any payment has its own text, 44, apart from the 43 of a house with
    // neither.
    const Set taxed_none = [](Building &b, int32_t) { b.tax_cvr = 50; };
    const Set food = [](Building &b, int32_t v) {
        b.house_occupants = 100;
        b.inventory[0] = static_cast<int16_t>(v); // percent of 100 occupants
    };
    // Food in store but no occupants to count it against: the expected result is no tooltip, not a
    // text for plenty.
    const Set empty_house = [](Building &b, int32_t) {
        b.house_occupants = 0;
        b.inventory[0] = 500;
    };
    const Set desirable = [](Building &, int32_t v) { desirability_grid[TILE] = static_cast<int8_t>(v); };
    const Set fertile = [](Building &, int32_t v) {
        terrain_grid[TILE] = 0x800;
        fertility_grid[TILE] = static_cast<uint8_t>(v);
    };
    const Set reach = [](Building &b, int32_t v) { b.houses_in_reach = static_cast<int16_t>(v); };
    const Set stock = [](Building &b, int32_t v) { b.inventory[0] = static_cast<int16_t>(v); };
    const Set disease = [](Building &b, int32_t v) { b.disease_risk = v; };
    const Set water = [](Building &b, int32_t v) {
        b.service_access[SERVICE_WATER_CARRIER] = static_cast<uint8_t>(v);
    };
    // The well is given with no water carrier access, which moves the text from entry 2 to entry
    // 3. Bare ground with 0x2000 gets the same entry 3.
    const Set well = [](Building &b, int32_t) { b.well_sup = 1; };
    const Set ground_water = [](Building &, int32_t v) { terrain_grid[TILE] = static_cast<uint32_t>(v); };
    const Set health = [](Building &b, int32_t v) { b.malaria_risk = v; };
    // HOUSE is type 10 with a house class, FARM is type 100 without one, and BARE_TILE has no
    // building record on the tile at all.
    enum On { HOUSE, FARM, BARE_TILE };
    // Which band owns an edge differs between overlays, so each is tested on both sides. Fire at
    // 200 still gives entry 47 and 201 gives 48, but crime at 499 gives 62 and 500 already gives
    // 63. The juggler's entries run backwards: access 1 gives 78, 20 gives 77 and 80 gives 76.
    struct Case {
        int32_t overlay;
        On on;
        Set set;
        int32_t value;
        int32_t text; // entry of group 66; -1 for no tooltip
    };
    // clang-format off
    const Case cases[] = {
        {4, HOUSE, religion, 0, 12},   {4, HOUSE, religion, 1, 13},   {4, HOUSE, religion, 5, 17},
        {4, HOUSE, religion, 6, 18},   {4, HOUSE, religion, 9, 18},
        {8, FARM, fire, 0, 46},        {8, FARM, fire, 1, 47},        {8, FARM, fire, 200, 47},
        {8, FARM, fire, 201, 48},      {8, FARM, fire, 400, 48},      {8, FARM, fire, 401, 49},
        {8, FARM, fire, 600, 49},      {8, FARM, fire, 601, 50},      {8, FARM, fire, 800, 50},
        {8, FARM, fire, 801, 51},      {9, HOUSE, damage, 200, 53},   {9, HOUSE, damage, 201, 54},
        {9, HOUSE, damage, 800, 56},   {9, HOUSE, damage, 801, 57},
        {10, HOUSE, crime, 0, 58},     {10, HOUSE, crime, 1, 59},     {10, HOUSE, crime, 100, 59},
        {10, HOUSE, crime, 101, 60},   {10, HOUSE, crime, 200, 60},   {10, HOUSE, crime, 201, 61},
        {10, HOUSE, crime, 300, 61},   {10, HOUSE, crime, 301, 62},   {10, HOUSE, crime, 499, 62},
        {10, HOUSE, crime, 500, 63},
        {11, HOUSE, shows, 0, 64},     {11, HOUSE, shows, 1, 65},     {11, HOUSE, shows, 9, 65},
        {11, HOUSE, shows, 10, 66},    {11, HOUSE, shows, 89, 73},    {11, HOUSE, shows, 90, 74},
        {11, HOUSE, shows, 100, 74},
        {12, HOUSE, juggler, 0, 75},   {12, HOUSE, juggler, 1, 78},   {12, HOUSE, juggler, 19, 78},
        {12, HOUSE, juggler, 20, 77},  {12, HOUSE, juggler, 79, 77},  {12, HOUSE, juggler, 80, 76},
        {16, HOUSE, education, 0, 100}, {16, HOUSE, education, 2, 102}, {16, HOUSE, education, 3, 0},
        {24, HOUSE, taxes, 0, 43},     {24, HOUSE, taxed_none, 0, 44}, {24, HOUSE, taxes, 1, 45},
        {25, HOUSE, food, 0, 4},       {25, HOUSE, food, 1, 5},       {25, HOUSE, food, 499, 5},
        {25, HOUSE, food, 500, 6},     {25, HOUSE, food, 1000, 6},    {25, HOUSE, food, 1001, 7},
        {25, HOUSE, empty_house, 0, -1},
        {26, BARE_TILE, desirable, -11, 161}, {26, BARE_TILE, desirable, -10, 162},
        {26, BARE_TILE, desirable, -1, 162},  {26, BARE_TILE, desirable, 0, 163},
        {26, BARE_TILE, desirable, 15, 163},  {26, BARE_TILE, desirable, 16, 164},
        {26, BARE_TILE, desirable, 40, 164},  {26, BARE_TILE, desirable, 41, 165},
        {26, BARE_TILE, desirable, 70, 165},  {26, BARE_TILE, desirable, 71, 166},
        {27, BARE_TILE, fertile, 0, 109},  {27, BARE_TILE, fertile, 1, 108},  {27, BARE_TILE, fertile, 24, 108},
        {27, BARE_TILE, fertile, 25, 107}, {27, BARE_TILE, fertile, 49, 107}, {27, BARE_TILE, fertile, 50, 106},
        {27, BARE_TILE, fertile, 74, 106}, {27, BARE_TILE, fertile, 75, 105},
        {28, FARM, reach, 0, 94},      {28, FARM, reach, 62, 95},     {28, FARM, reach, 63, 96},
        {28, FARM, reach, 240, 98},    {28, FARM, reach, 243, 99},    {28, HOUSE, reach, 243, -1},
        {32, HOUSE, stock, 0, 110},    {32, HOUSE, stock, 1, 111},    {32, HOUSE, stock, 2, 110},    {32, FARM, stock, 2, -1},
        {42, HOUSE, disease, 9, 127},  {42, HOUSE, disease, 10, 128}, {42, HOUSE, disease, 449, 128},
        {42, HOUSE, disease, 450, 129}, {42, HOUSE, disease, 599, 129}, {42, HOUSE, disease, 600, 130},
        {42, HOUSE, disease, 849, 130}, {42, HOUSE, disease, 850, 131}, {42, FARM, disease, 850, -1},
        {44, HOUSE, water, 0, 2},      {44, HOUSE, well, 0, 3},       {44, HOUSE, water, 1, 10},
        {44, HOUSE, water, 16, 10},    {44, HOUSE, water, 17, 11},    {44, HOUSE, water, 79, 11},
        {44, HOUSE, water, 80, 9},     {44, BARE_TILE, ground_water, 0x80, 1},
        {44, BARE_TILE, ground_water, 0x2000, 3}, {44, BARE_TILE, ground_water, 0, -1},
        {47, HOUSE, health, 0, 136},   {47, HOUSE, health, 10, 137},  {47, HOUSE, health, 449, 137},
        {47, HOUSE, health, 450, 138}, {47, HOUSE, health, 599, 138}, {47, HOUSE, health, 600, 139},
        {47, HOUSE, health, 849, 139}, {47, HOUSE, health, 850, 140}, {47, FARM, health, 850, -1},
    };
    // clang-format on
    const HouseModel kept = g_house_models[0];
    // The model table is shared by the whole process, so the entry is changed just for this loop
    // and the saved copy is written back after it.
    g_house_models[0].food_types = 1; // the house eats, so its food is counted against its occupants
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "overlay " << c.overlay << ", value " << c.value);
        // Every input is cleared for each row. A well or tax coverage left from the row before
        // would choose another text for the same value.
        std::memset(g_buildings, 0, sizeof g_buildings);
        building_grid[TILE] = 0;
        terrain_grid[TILE] = 0;
        desirability_grid[TILE] = 0;
        fertility_grid[TILE] = 0;
        if (c.on != BARE_TILE) {
            building_under_cursor(c.on == HOUSE ? 10 : 100);
            g_buildings[BUILDING].house_class = c.on == HOUSE ? 1 : 0;
            // Houses start with 10 occupants so that they count as lived in. The two food setters
            // replace this number with 100 or 0.
            g_buildings[BUILDING].house_occupants = c.on == HOUSE ? 10 : 0;
        }
        // Must come after the building is set up, because some setters override what was written
        // there. On a bare tile the setters used change the grids and leave the record alone.
        c.set(g_buildings[BUILDING], c.value);
        // Only a negative entry stands for no tooltip. Entry 0 is a real one, expected for an
        // education value of 3.
        const std::string want = c.text < 0 ? "" : text_get(TOOLTIP_OVERLAY_TEXT_GROUP, c.text);
        const std::string text = tooltip_overlay_text(c.overlay, TILE);
        // Taxes paid and a house's stock are told as the amount before the text.
        const bool amount = (c.overlay == 24 && c.value > 0) || (c.overlay == 32 && c.on == HOUSE);
        // A stock of 2 is expected as "2 " followed by entry 110, and a stock of 0 as "0 "
        // followed by the same entry. Taxes get the amount only when something was paid.
        EXPECT_EQ(text, amount ? std::to_string(c.value) + " " + want : want);
    }
    g_house_models[0] = kept;
    // The fixture does not reset the desirability and fertility grids, so the values of the last
    // rows are removed here.
    terrain_grid[TILE] = 0;
    desirability_grid[TILE] = 0;
    fertility_grid[TILE] = 0;
}

// The festival square was told apart by the granite quarry's type: the quarry's risks went unexplained and
// the square had them explained.
TEST_F(TooltipTest, OnlyTheFestivalSquareGoesUnexplained)
{
    const struct {
        int32_t type;
        bool explained;
    } cases[] = {{BUILD_FESTIVAL, false}, {BUILD_GRANITE_QUARRY, true}, {100, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        building_under_cursor(c.type);
        // The same risk is given to every type, so a missing text can come only from the type
        // itself.
        g_buildings[BUILDING].fire_risk = 300;
        EXPECT_EQ(tooltip_overlay_text(8, TILE), c.explained ? "Some fire risk" : "");
    }
}

// Sets the tooltip's globals directly, without a decide call, so that just the placement and width
// are tested. A few pixels on and around the top edge stand for the whole box.
TEST_F(TooltipTest, BoxesStandBesideTheAnchorAndWidenForLongTexts)
{
    const uint16_t outline = 0x2C40;
    const uint16_t fill = 0x5DC8;
    struct Case {
        const char *name;
        int32_t kind;
        const char *text; // the overlay text; a button shows text 68/41
        int32_t ax, ay;   // the anchor (button) or the mouse (overlay)
        int32_t x, y, w;  // the box
    };
    std::string long_text;
    // Forty times five characters make 200, so the copy into the 200-byte buffer loses the last
    // space to the NUL and keeps every word.
    for (int32_t i = 0; i < 40; i++)
        long_text += "word ";
    // The longest text of two rows in the overlay box's 190 pixels keeps the box's width.
    std::string two_rows = "word";
    // Adds words until one more would start a third row, which puts the text exactly at the limit
    // whatever the font's widths are.
    while (tooltip_rows(two_rows + " word", 190, font_id(FONT_GROUP_SMALL)).size() <= 2)
        two_rows += " word";
    ASSERT_EQ(tooltip_rows(two_rows, 190, font_id(FONT_GROUP_SMALL)).size(), 2u);
    // The box changes sides at a fixed point for each kind. A button's box stands at x + 20 below
    // 300 and at x - 220 from there: 299 gives 319, 300 gives 80. Overlay boxes turn at 240 and
    // figures at 200. Vertically all turn at 200, with offsets of their own: an overlay box goes
    // from y + 50 to y - 72.
    const Case cases[] = {
        {"button right of its anchor", TOOLTIP_BUTTON, "", 150, 100, 170, 140, 220},
        {"button flips left near the edge", TOOLTIP_BUTTON, "", 400, 300, 180, 238, 220},
        {"button right of and below its anchor up to the edges", TOOLTIP_BUTTON, "", 299, 199, 319, 239, 220},
        {"button left of and above its anchor from the edges", TOOLTIP_BUTTON, "", 300, 200, 80, 138, 220},
        {"short overlay text", TOOLTIP_OVERLAY, "Low fire risk", 100, 100, 120, 150, 240},
        {"two rows keep the width", TOOLTIP_OVERLAY, two_rows.c_str(), 100, 100, 120, 150, 240},
        {"long overlay text widens to 300", TOOLTIP_OVERLAY, long_text.c_str(), 100, 100, 120, 150, 320},
        {"overlay text left of the mouse", TOOLTIP_OVERLAY, "Low fire risk", 400, 250, 160, 178, 240},
        {"overlay right of and below the mouse up to the edges", TOOLTIP_OVERLAY, "Low fire risk", 239, 199,
         259, 249, 240},
        {"overlay left of and above the mouse from the edges", TOOLTIP_OVERLAY, "Low fire risk", 240, 200, 0,
         128, 240},
        {"figures right of and below the mouse up to the edges", TOOLTIP_CITY_FIGURES, "", 199, 199, 219, 209,
         180},
        {"figures left of and above the mouse from the edges", TOOLTIP_CITY_FIGURES, "", 200, 200, 0, 168,
         180},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        tooltip_kind = c.kind;
        tooltip_id = c.kind == TOOLTIP_BUTTON ? 41 : 1;
        std::snprintf(tooltip_text, sizeof tooltip_text, "%s", c.text);
        // Anchor and mouse get the same point, because a button's box is placed by the anchor and
        // the other kinds by the mouse.
        tooltip_anchor.x = c.ax;
        tooltip_anchor.y = c.ay;
        mouse_state.x = c.ax;
        mouse_state.y = c.ay;
        tooltip_draw();
        // Outline at both top corners together with untouched pixels just outside them pins down
        // the left edge and the width. A box one pixel wider or narrower fails.
        EXPECT_EQ(buffer_->at(c.x, c.y), outline);
        EXPECT_EQ(buffer_->at(c.x + c.w - 1, c.y), outline);
        EXPECT_FALSE(buffer_->changed(c.x + c.w, c.y)) << "the box ends at its width";
        EXPECT_FALSE(buffer_->changed(c.x - 1, c.y));
        EXPECT_EQ(buffer_->at(c.x + 2, c.y + 2), fill);
        tooltip_end();
        TearDown();
    }
}

// The city tooltip screen draws the city view's own tooltips beside the mouse, and neither a control's
// text nor a tooltip made for another screen.
TEST_F(TooltipTest, TheCityTooltipScreenDrawsOnlyTheCityViewsTooltips)
{
    const uint16_t outline = 0x2C40;
    struct Case {
        const char *name;
        int32_t kind;
        int32_t screen;
        bool drawn;
    };
    const Case cases[] = {
        {"overlay explanation", TOOLTIP_OVERLAY, SCREEN_ID_CITY, true},
        {"city figures box", TOOLTIP_CITY_FIGURES, SCREEN_ID_CITY, true},
        {"a button's text", TOOLTIP_BUTTON, SCREEN_ID_CITY, false},
        {"made for the advisors", TOOLTIP_OVERLAY, 7, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Every row has a nonzero id, so an undrawn box is refused for its kind or its screen and
        // not for want of a tooltip.
        tooltip_kind = c.kind;
        tooltip_id = c.kind == TOOLTIP_BUTTON ? 41 : 1;
        tooltip_screen_id = c.screen;
        std::snprintf(tooltip_text, sizeof tooltip_text, "%s", "Low fire risk");
        mouse_state.x = 100;
        mouse_state.y = 100;
        // Unlike tooltip_draw, which also draws a button's text, this call is expected to leave
        // that kind out.
        tooltip_draw_city();
        // Both city boxes stand 20 pixels right of a mouse near the left edge.
        EXPECT_EQ(buffer_->at(120, c.kind == TOOLTIP_OVERLAY ? 150 : 110) == outline, c.drawn);
        TearDown();
    }
}

} // namespace
