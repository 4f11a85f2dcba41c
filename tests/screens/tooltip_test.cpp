// Tooltips on the demo texts: which level shows which kind, the rest before a button's text, the
// overlay explanation's bounded text, and where the boxes stand and how wide they grow.
#include "app/frame.h"
#include "app/screen_dispatch.h"
#include "cityview/view_hotkeys.h"
#include "gfx/buttons.h"
#include "map/construction_state.h"
#include "records/building.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "screens/city_chrome.h"
#include "screens/tooltip.h"
#include "shell/display_state.h"
#include "shell/mouse.h"
#include "tests/gfx/widget_demo_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

constexpr int32_t TILE = 100 * MAP_GRID_SIZE + 100;
constexpr int32_t BUILDING = 7;
constexpr int32_t ADVISORS_HOVER = SIDE_PANEL_HOVER_MIDDLE; // its text is 41
constexpr int32_t EMPIRE_HOVER = SIDE_PANEL_HOVER_MIDDLE + 1;

enum Situation { OVER_BUTTON, OVER_PALACE, OVER_OVERLAY_VALUE };

class TooltipTest : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        WidgetDemoTest::SetUp();
        settings_record = SettingsRecord{};
        editor_mode = 0;
        current_screen_id = SCREEN_ID_CITY;
        screen_redraw_request = 0;
        side_panel_collapsed = 0;
        minimap_hovered = 0;
        top_bar_hover = 0;
        rotate_control_zone = 0;
        overlay_id = 0;
        mouse_state = MouseState{};
        std::memset(g_buildings, 0, sizeof g_buildings);
        building_grid[TILE] = 0;
        terrain_grid[TILE] = 0;
        map_view_record.cursor_grid_offset = 0;
        tooltip_id = 0;
        tooltip_kind = 0;
        sprite_button_tooltip_index = 0;
        image_button_tooltip_index = 0;
    }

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

    static void building_under_cursor(int32_t type)
    {
        Building &b = g_buildings[BUILDING];
        b.state = BUILDING_STATE_IN_USE;
        b.type = static_cast<int16_t>(type);
        building_grid[TILE] = BUILDING;
        map_view_record.cursor_grid_offset = TILE;
    }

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
            g_buildings[BUILDING].fire_risk = 300;
            overlay_id = 8;
            break;
        }
    }

    // One frame's decisions, as the frame driver makes them.
    static bool frame_decides()
    {
        const bool button = tooltip_decide();
        const bool city = tooltip_city_decide();
        return button || city;
    }
};

TEST_F(TooltipTest, EachLevelShowsItsKinds)
{
    struct Case {
        const char *name;
        int32_t level;
        Situation situation;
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
        SetUp();
        settings_record.tooltip_level = static_cast<uint8_t>(c.level);
        frame_time_ms = 10000;
        tooltip_hover_start = frame_time_ms - c.rest_ms;
        set_up(c.situation);
        EXPECT_EQ(frame_decides(), c.id != 0);
        EXPECT_EQ(tooltip_id, c.id);
        if (c.id == 0)
            continue;
        EXPECT_EQ(tooltip_kind, c.kind);
        EXPECT_EQ(tooltip_screen_id, SCREEN_ID_CITY);
        EXPECT_NE(screen_redraw_request, 0) << "the box is erased by the next redraw";
        if (c.kind == TOOLTIP_OVERLAY) {
            EXPECT_STREQ(tooltip_text, "Some fire risk");
        }
        tooltip_draw();
        EXPECT_TRUE(tooltip_end());
        EXPECT_EQ(tooltip_id, 0);
        EXPECT_FALSE(tooltip_end());
        TearDown();
    }
}

TEST_F(TooltipTest, TheRestCarriesFromOneControlToTheNextButNotAcrossAGap)
{
    settings_record.tooltip_level = 2;
    struct Frame {
        int32_t time;
        int32_t hover_index;
        int32_t id;
    };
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
        screen_redraw_request = 0;
        sprite_button_tooltip_index = f.hover_index;
        tooltip_decide();
        EXPECT_EQ(tooltip_id, f.id);
        tooltip_end();
    }
    // Nothing is decided while a redraw is pending.
    frame_time_ms = 2000;
    screen_redraw_request = 1;
    sprite_button_tooltip_index = ADVISORS_HOVER;
    EXPECT_FALSE(tooltip_decide());
    EXPECT_EQ(tooltip_id, 0);
}

TEST_F(TooltipTest, ControlsGiveTheirTextsOnTheCityScreen)
{
    struct Case {
        const char *name;
        bool collapsed;
        int32_t sprite_index;
        uint8_t custom_map;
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
        tooltip_hover_start = 0;
        screen_redraw_request = 0;
        tooltip_decide();
        EXPECT_EQ(tooltip_id, c.id);
        tooltip_end();
    }
    menu_title_hover_index = 0;
}

// The problem list of a building with every problem is longer than the 200-byte buffer: the copy
// stops at the buffer's end with a NUL.
TEST_F(TooltipTest, TheProblemListIsCutAtTheTextBuffersEnd)
{
    building_under_cursor(100);
    overlay_id = 30;
    settings_record.tooltip_level = 1;
    // Every flag the problem overlay can keep.
    building_get(BUILDING).display_value = 0x1FFF;
    const std::string full = tooltip_overlay_text(30, TILE);
    ASSERT_GT(full.size(), static_cast<size_t>(TOOLTIP_TEXT_SIZE)) << full;
    EXPECT_EQ(full.rfind("This building has problems:@L1. It is about to collapse@L2. ", 0), 0u) << full;
    ASSERT_TRUE(tooltip_city_decide());
    EXPECT_EQ(std::strlen(tooltip_text), static_cast<size_t>(TOOLTIP_TEXT_SIZE - 1));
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
        g_buildings[BUILDING].house_class = c.type == 10 ? 1 : 0;
        g_buildings[BUILDING].display_value = c.flags;
        EXPECT_EQ(tooltip_overlay_text(30, TILE), c.line);
    }
}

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
    for (int32_t i = 0; i < 40; i++)
        long_text += "word ";
    const Case cases[] = {
        {"button right of its anchor", TOOLTIP_BUTTON, "", 150, 100, 170, 140, 220},
        {"button flips left near the edge", TOOLTIP_BUTTON, "", 400, 300, 180, 238, 220},
        {"short overlay text", TOOLTIP_OVERLAY, "Low fire risk", 100, 100, 120, 150, 240},
        {"long overlay text widens to 300", TOOLTIP_OVERLAY, long_text.c_str(), 100, 100, 120, 150, 320},
        {"overlay text left of the mouse", TOOLTIP_OVERLAY, "Low fire risk", 400, 250, 160, 178, 240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        tooltip_kind = c.kind;
        tooltip_id = c.kind == TOOLTIP_BUTTON ? 41 : 1;
        std::snprintf(tooltip_text, sizeof tooltip_text, "%s", c.text);
        tooltip_anchor.x = c.ax;
        tooltip_anchor.y = c.ay;
        mouse_state.x = c.ax;
        mouse_state.y = c.ay;
        tooltip_draw();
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
        tooltip_kind = c.kind;
        tooltip_id = c.kind == TOOLTIP_BUTTON ? 41 : 1;
        tooltip_screen_id = c.screen;
        std::snprintf(tooltip_text, sizeof tooltip_text, "%s", "Low fire risk");
        mouse_state.x = 100;
        mouse_state.y = 100;
        tooltip_draw_city();
        // Both city boxes stand 20 pixels right of a mouse near the left edge.
        EXPECT_EQ(buffer_->at(120, c.kind == TOOLTIP_OVERLAY ? 150 : 110) == outline, c.drawn);
        TearDown();
    }
}

} // namespace
