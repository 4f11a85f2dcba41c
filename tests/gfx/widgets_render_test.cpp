// Widgets drawn from the demo archives: panel rows and columns, button border extents, ribbon growth,
// menu widths, a message box sized by its title; and a headless screen of a panel with buttons, a menu
// bar with an open menu and a message box, written as "widgets_render.bmp" for a look.
#include "app/screen_dispatch.h"
#include "core/bmp.h"
#include "gfx/buttons.h"
#include "gfx/confirm_popup.h"
#include "gfx/font.h"
#include "gfx/layout_overrides.h"
#include "gfx/menu_bar.h"
#include "gfx/message_box.h"
#include "gfx/panels.h"
#include "gfx/primitives.h"
#include "gfx/text_draw.h"
#include "gfx/text_lookup.h"
#include "map/build_menu.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tools/demo_dialog_loc.h"
#include "tools/demo_ui_pictures.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{

class WidgetsRender : public WidgetDemoTest
{
  protected:
    // Whether the 16 x 16 block at (x, y) holds exactly image id drawn alone.
    bool tile_is(int32_t x, int32_t y, int32_t id)
    {
        TestBackBuffer probe(16, 16);
        image_draw(id, 0, 0);
        draw_state_set_buffer(buffer_->pixels(), width_, height_);
        for (int32_t r = 0; r < 16; r++)
            for (int32_t c = 0; c < 16; c++)
                if (probe.at(c, r) != TEST_BACKGROUND && probe.at(c, r) != buffer_->at(x + c, y + r))
                    return false;
        return true;
    }

    // Bounding box of the changed pixels: left, top, right, bottom (exclusive); all 0 when none.
    void changed_box(int32_t box[4])
    {
        box[0] = box[1] = 1 << 20;
        box[2] = box[3] = 0;
        for (int32_t y = 0; y < height_; y++)
            for (int32_t x = 0; x < width_; x++)
                if (buffer_->changed(x, y)) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x + 1);
                    box[3] = std::max(box[3], y + 1);
                }
        if (box[2] == 0)
            box[0] = box[1] = 0;
    }

    void clear()
    {
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
    }
};

TEST_F(WidgetsRender, PanelRowsAndColumns)
{
    const int32_t panel = sprite_group_first_image(PANEL_GROUP_PANEL);
    panel_draw(0, 0, 4, 1);
    EXPECT_TRUE(tile_is(0, 0, panel + 0)) << "one row high: the top row";
    EXPECT_TRUE(tile_is(16, 0, panel + 1 + 1));
    EXPECT_TRUE(tile_is(48, 0, panel + 11));
    clear();
    panel_draw(0, 0, 3, 12);
    EXPECT_TRUE(tile_is(0, 16, panel + 12 * 2)) << "row 1 uses edge row 2";
    EXPECT_TRUE(tile_is(0, 16 * 9, panel + 12 * 10));
    EXPECT_TRUE(tile_is(16, 16 * 10, panel + 12 * 1 + 1 + 1)) << "the 11th row uses edge row 1 again";
    EXPECT_TRUE(tile_is(32, 16 * 11, panel + 143));
    EXPECT_FALSE(tile_is(16, 16 * 10, panel + 12 * 11 + 1 + 1));
}

TEST_F(WidgetsRender, ButtonBorderEndsAtTheRectangle)
{
    struct Case {
        int32_t w, h;
    };
    const Case cases[] = {{100, 25}, {16, 16}, {40, 70}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        clear();
        button_border_draw(50, 30, c.w, c.h, 0);
        int32_t box[4];
        changed_box(box);
        EXPECT_EQ(box[0], 50);
        EXPECT_EQ(box[1], 30);
        EXPECT_EQ(box[2], 50 + c.w);
        EXPECT_EQ(box[3], 30 + c.h);
        EXPECT_FALSE(buffer_->changed(50 + c.w / 2, 30 + c.h / 2)) << "the inside is not drawn";
    }
    clear();
    button_border_draw(50, 30, 100, 25, 0);
    const int32_t border = sprite_group_first_image(PANEL_GROUP_BUTTON_BORDER);
    EXPECT_TRUE(tile_is(50 + 84, 30 + 9, border + 4)) << "bottom-right shifted back by 12 and 7";
}

// On a screen larger than the dialogs the frame must follow the dialog origin, not the screen corner.
class WidgetsRenderWide : public WidgetsRender
{
  protected:
    WidgetsRenderWide()
    {
        width_ = 800;
        height_ = 600;
    }
};

TEST_F(WidgetsRenderWide, ButtonFrameFollowsTheButtonInTheDialog)
{
    const ButtonRect button{100, 50, 200, 75};
    const int32_t border = sprite_group_first_image(PANEL_GROUP_BUTTON_BORDER);
    for (int32_t lit = 0; lit <= 1; lit++) {
        SCOPED_TRACE(lit);
        clear();
        button_frame_draw(7, button, lit, 2, 3);
        int32_t box[4];
        changed_box(box);
        // Dialog origin (80, 60) + the button's corner + (2, 3), as wide and high as the rectangle.
        EXPECT_EQ(box[0], 182);
        EXPECT_EQ(box[1], 113);
        EXPECT_EQ(box[2], 282);
        EXPECT_EQ(box[3], 138);
        EXPECT_TRUE(tile_is(182, 113, border + 8 * lit)) << "lit frames use the second set";
        EXPECT_FALSE(tile_is(182, 113, border + 8 * (1 - lit)));
    }
}

TEST_F(WidgetsRender, RibbonGrowsFromPlaqueToFullStrip)
{
    struct Case {
        int32_t size;
        int32_t width; // pixels of the drawn ribbon; 0 = nothing
    };
    const Case cases[] = {{4, 0}, {5, 4}, {14, 24}, {15, 32}, {17, 64}, {23, 160}, {40, 160}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        clear();
        ribbon_slot_sizes[3] = c.size;
        ribbon_draw(3, 100, 50, 10, 0);
        int32_t box[4];
        changed_box(box);
        EXPECT_EQ(box[2] - box[0], c.width);
        if (c.size >= 15) {
            EXPECT_EQ(box[0], 100 + (160 - c.width) / 2) << "centred in the given width";
        }
    }
    clear();
    ribbon_slot_sizes[3] = 0;
    ribbon_strip_draw(3, 100, 50, 4, 1, 1);
    int32_t box[4];
    changed_box(box);
    EXPECT_EQ(box[2] - box[0], 64) << "forced strips ignore their slot";
}

// The strips that texts are written on (the ribbons', the dialogs' and the build list's) keep plain the
// band that a text written 3 pixels below their top covers: light lines across it ran through the build
// list's names.
TEST_F(WidgetsRender, StripsKeepTheBandOfTheirTextPlain)
{
    for (int32_t style = 0; style <= 6; style++) {
        SCOPED_TRACE(style);
        clear();
        ribbon_strip_draw(0, 100, 50, 6, 1, style);
        // Down the middle of a middle piece: the ground may change its shade once, between its halves.
        int32_t changes = 0;
        for (int32_t y = 50 + 3; y < 50 + 17; y++)
            changes += buffer_->at(140, y) != buffer_->at(140, y + 1) ? 1 : 0;
        EXPECT_LE(changes, 1);
    }
}

TEST_F(WidgetsRender, MenuWidthsFromTheirTexts)
{
    menu_widths_compute();
    build_menu_list_width_compute();
    const int32_t body = font_id(FONT_GROUP_BODY);
    for (int32_t g = 1; g <= 4; g++) {
        int32_t widest = 0;
        for (int32_t n = 1; *text_get(g, n); n++)
            widest = std::max(widest, text_width(text_get(g, n), body));
        EXPECT_GT(widest, 0);
        EXPECT_EQ(menu_width_tiles[g - 1], widest / 16 + 2) << g;
    }
    // The build menu's list: its widest name rounded up to whole tiles; its rows end 7 tiles further on.
    int32_t widest = 0;
    for (int32_t n = 1; *text_get(28, n); n++)
        widest = std::max(widest, text_width(text_get(28, n), body));
    EXPECT_EQ(build_menu_list_tile_count(), (widest + 15) / 16);
    EXPECT_EQ(build_menu_list_width(), 16 * build_menu_list_tile_count() + 20);
    for (const GenericButton &b : build_menu_list_buttons)
        EXPECT_EQ(b.x2, (build_menu_list_tile_count() + 7) * 16);
}

// A text override moves wrapped texts and numbers too, and gives the wrapped text its width: each draws as
// the plain routine draws at the override's place.
TEST_F(WidgetsRender, TextOverridesMoveWrappedTextsAndNumbers)
{
    const int32_t body = font_id(FONT_GROUP_BODY);
    int32_t n = 0;
    while (n < 60 && text_width(text_get(5, n), body) <= 200)
        n++;
    ASSERT_LT(n, 60) << "a text long enough to wrap in 80 pixels";
    std::vector<DemoLayoutScreen> screens(5);
    screens[4].texts = {{100, 40, 150, 60, 80, 0}};
    bool ok = false;
    const std::vector<uint8_t> bytes = demo_dialog_loc_build(screens, &ok);
    ASSERT_TRUE(ok);
    layout_overrides_load();
    ASSERT_EQ(layout_overrides_parse(bytes.data(), static_cast<int32_t>(bytes.size())), 0);
    const uint8_t screen = current_screen_id;
    current_screen_id = 4;
    const int32_t ox = 80, oy = 60;
    clear();
    layout_text_draw_wrapped(5, n, ox + 100, oy + 40, 300, body, 0, ox, oy);
    const std::vector<uint16_t> wrapped(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    clear();
    text_draw_wrapped(text_get(5, n), ox + 150, oy + 60, 80, body, 0);
    EXPECT_EQ(wrapped, std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_));
    clear();
    layout_number_draw(1234, '@', "", ox + 100, oy + 40, body, 0, ox, oy);
    const std::vector<uint16_t> number(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    clear();
    text_draw_number(1234, '@', "", ox + 150, oy + 60, body, 0);
    EXPECT_EQ(number, std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_));
    current_screen_id = screen;
    layout_overrides_reset();
}

TEST_F(WidgetsRender, MessageBoxSizedByTheWiderOfTitleAndText)
{
    const char *title = "A rather long title for a short box";
    const int32_t w = text_width(title, font_id(FONT_GROUP_TITLE));
    ASSERT_GT(w, text_width("Ok?", font_id(FONT_GROUP_BODY)));
    message_box_clicked = 0;
    message_box_draw(title, "Ok?", 0);
    const int32_t b = w + 20;
    EXPECT_EQ(message_box_button_count, 1);
    EXPECT_EQ(message_box_buttons[0].x1, 320 - (b / 3) / 2);
    EXPECT_EQ(message_box_buttons[0].x2 - message_box_buttons[0].x1, b / 3);
    EXPECT_EQ(message_box_buttons[0].y1, 240 - 50 + 70);
    int32_t box[4];
    changed_box(box);
    EXPECT_EQ(box[0], 320 - b / 2) << "the panel starts at the box's left edge";
}

class WidgetsScreen : public WidgetsRender
{
  protected:
    void SetUp() override
    {
        width_ = 800;
        height_ = 600;
        WidgetsRender::SetUp();
    }
};

MenuItem demo_items[4] = {{0, 1, button_none, 0, 1},
                          {20, 2, button_none, 0, 2},
                          {40, 3, button_none, 0, 3},
                          {60, 4, button_none, 0, 4}};

TEST_F(WidgetsScreen, PanelButtonsMenuAndMessageBox)
{
    fill_rect(0, 0, width_, height_, 0x2108);
    // Top bar with the menu bar; menu 2 open with its second item hovered.
    top_bar_background_draw();
    top_bar_end_draw_800();
    MenuBarEntry bar[4] = {{10, 0, 6, 1, demo_items, 4},
                           {0, 0, 6, 2, demo_items, 4},
                           {0, 0, 6, 3, demo_items, 3},
                           {0, 0, 6, 4, demo_items, 2}};
    menu_widths_compute();
    menu_open = 2;
    menu_bar_draw(bar, 4);
    current_screen_id = SCREEN_MENU_DROPDOWN;
    menu_open_entry = &bar[1];
    menu_hovered_item = 2;
    menu_dropdown_draw();
    EXPECT_GT(bar[1].x_start, bar[0].x_end);

    // A dialog panel with an inset, a ribbon title, framed generic buttons (one highlighted), the popup's
    // sprite buttons (OK lit), image-button arrows and the rotation control.
    const int32_t px = 300, py = 60;
    panel_draw(px, py, 28, 14);
    ribbon_slot_sizes[1] = 100;
    ribbon_draw(1, px + 16, py + 12, 26, 0);
    inset_box_draw(px + 24, py + 48, 12, 5);
    inset_bottom_strip_draw(px + 24, py + 140, 12);
    for (int i = 0; i < 3; i++)
        button_border_draw(px + 240, py + 48 + 32 * i, 180, 25, i == 1);
    SpriteButton popup[2] = {confirm_popup_buttons[0], confirm_popup_buttons[1]};
    popup[0].hover_countdown = 2;
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(px + 100, py + 60, popup, 2);
    const int16_t arrow = static_cast<int16_t>(sprite_group_first_image(DEMO_ARROW_GROUP));
    ImageButton arrows[2] = {{24, 170, static_cast<int16_t>(arrow + 1), 24, button_none, 0, 0, 4, 0, 0},
                             {52, 170, static_cast<int16_t>(arrow + 3), 24, button_none, 2, 0, 4, 0, 0}};
    image_buttons_draw(px, py, arrows, 2);
    ribbon_slot_sizes[2] = 100;
    ribbon_box_draw(2, px + 100, py + 160, 8, 3, 1);
    rotate_control.x = 700;
    rotate_control.hover_countdown = 2;
    rotate_control.param1 = 1;
    rotate_control_draw();

    // The message box in the middle, its "No" button hovered.
    hovered_button_index = 2;
    message_box_clicked = 0;
    EXPECT_EQ(message_box_draw("Leave the city?", "Unsaved progress of this mission will be lost.", 4), -1);
    EXPECT_EQ(message_box_button_count, 2);

    EXPECT_TRUE(buffer_->guards_intact());
    EXPECT_EQ(screenshot_write_bmp_from("widgets_render.bmp", buffer_->pixels(), width_, height_, width_ * 2,
                                        PIXEL_FORMAT_555),
              1);
    const char *keep = std::getenv("MERVASK_KEEP_RENDER");
    if (keep && *keep)
        std::filesystem::copy_file("widgets_render.bmp", keep,
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace
