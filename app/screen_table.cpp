// The table of screens: for every screen id its pause entry and its background, foreground and input
// routines, with the order of each screen's input steps, their origins and its close rules.
#include "app/screen_table.h"

#include "app/frame.h"
#include "audio/bink_player.h"
#include "audio/sound.h"
#include "audio/video.h"
#include "buildinginfo/building_info.h"
#include "buildinginfo/info_pages.h"
#include "cityview/city_view.h"
#include "core/calc.h"
#include "figure/military_orders.h"
#include "gfx/text_input.h"
#include "gfx/ui_buttons.h"
#include "map/build_menu.h"
#include "map/building_footprint.h"
#include "map/construction_input.h"
#include "map/construction_state.h"
#include "records/empire.h"
#include "records/resource_types.h"
#include "records/settings_record.h"
#include "scenario/campaign_screens.h"
#include "scenario/editor_screens.h"
#include "scenario/empire_objects.h"
#include "scenario/mission.h"
#include "scenario/period_select.h"
#include "scenario/trade_route_edit.h"
#include "screens/advisors.h"
#include "screens/city_chrome.h"
#include "screens/city_message_list.h"
#include "screens/continue_menu.h"
#include "screens/dialogs.h"
#include "screens/empire_editor.h"
#include "screens/empire_map.h"
#include "screens/empire_screens.h"
#include "screens/first_screens.h"
#include "screens/main_menu.h"
#include "screens/message_dialog.h"
#include "screens/tooltip.h"
#include "shell/display_state.h"
#include "shell/screen_shell.h"
#include "shell/window.h"
#include "sim/city_message.h"
#include "sim/city_warning.h"
#include "sim/mission_goals.h"

#include <iterator>

// clang-format off
const int32_t screen_pause_table[SCREEN_COUNT] = {
    1, 0, 0, 1, 1, 1, 0, 1, 0, 1, //  0.. 9: city 1, panel slide 2, build menu 6, overlay menu 8
    1, 1, 1, 1, 1, 1, 1, 1, 0, 1, // 10..19: side panel only 18
    1, 1, 1, 1, 1, 1, 1, 1, 1, 0, // 20..29: 29 has no routine
    0, 0, 0, 1, 1, 0, 1, 1, 1, 0, // 30..39: order modes 30-32, city tooltip 35, event list 39
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 40..49
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 50..59
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, // 60..69
    1, 1, 0, 0, 1, 1, 1, 1, 1, 1, // 70..79: second selection list 72, second legion mode 73
    1, 1, 1, 1, 1, 1,             // 80..85
};
// clang-format on
static_assert(std::size(screen_pause_table) == SCREEN_COUNT, "one pause entry per screen id");

namespace
{

// ---- origins -----------------------------------------------------------------------------------

int32_t dlg_x()
{
    // Centres a 640-pixel-wide dialog: a width of 1024 gives 192, a width of 640 gives 0. It is
    // worked out anew at each call, so the drawing and the hit tests of a screen follow the same
    // display size.
    return (display_state.width - 640) / 2;
}

// The vertical counterpart for a 480-pixel-high dialog: a height of 768 gives (768 - 480) / 2 =
// 144.
int32_t dlg_y()
{
    return (display_state.height - 480) / 2;
}

// ---- input step primitives: each returns true when it consumed the mouse ------------------------

bool generic_step(int32_t x, int32_t y, GenericButton *table, int32_t count)
{
    // The hover index is stored before the click is handled, so it is refreshed in every frame the
    // step runs, whether or not the step consumes the mouse. When an earlier step returns first,
    // the index keeps its last value.
    hovered_button_index = layout_buttons_apply(x, y, table, count, generic_button_at(x, y, table, count));
    return generic_buttons_handle_mouse(x, y, table, count) != 0;
}

// The same step with the second hover index. A screen that shows two button tables at once uses it
// for the second one, so that testing that table does not overwrite the hover found in the first.
bool generic_step_2(int32_t x, int32_t y, GenericButton *table, int32_t count)
{
    hovered_button_index_2 = layout_buttons_apply(x, y, table, count, generic_button_at(x, y, table, count));
    return generic_buttons_handle_mouse(x, y, table, count) != 0;
}

// Default of the hover argument below: the table's clicks are handled, but no hover index is
// worked out for it.
constexpr int32_t NO_HOVER = -1;

// Tables shown together pass different first_hover values, so that a hover index tells which table
// it belongs to. The hover test runs before the click, because handling the click may end the
// pass.
bool sprite_step(int32_t x, int32_t y, SpriteButton *table, int32_t count, int32_t first_hover = NO_HOVER)
{
    if (first_hover != NO_HOVER)
        sprite_buttons_hover_index(x, y, table, count, first_hover);
    return sprite_buttons_handle_mouse(x, y, table, count) != 0;
}

// On the city-type screens a click on a sprite button repaints every button of the panel.
bool sprite_step_city(int32_t x, int32_t y, SpriteButton *table, int32_t count,
                      int32_t first_hover = NO_HOVER)
{
    // The repaint flag is set only for a consumed click. It is set in the input pass and cleared
    // at the end of screen_draw_foreground, so it lasts until the next frame has drawn the
    // buttons.
    if (!sprite_step(x, y, table, count, first_hover))
        return false;
    sprite_buttons_redraw_all = 1;
    return true;
}

// The image-button counterpart of sprite_step: first_hover works the same way, and the result
// again tells the caller whether to stop.
bool image_step(int32_t x, int32_t y, ImageButton *table, int32_t count, int32_t first_hover = NO_HOVER)
{
    if (first_hover != NO_HOVER)
        image_buttons_hover_index(x, y, table, count, first_hover);
    return image_buttons_handle_mouse(x, y, table, count) != 0;
}

// A close rule: the mouse edge switches to the given screen with a full redraw and ends the pass.
bool close_on(MouseEdge edge, int32_t screen)
{
    // The edge is only read, not cleared, so anything later in the frame that tests it still sees
    // it. A caller whose next screen must not see the click clears the edge itself, as
    // file_dialog_input does.
    if (!screen_mouse_edge(edge))
        return false;
    screen_change(screen);
    return true;
}

// Takes the Enter flag of the text field and clears it, so one key press confirms once instead of
// again in the next frame. The caller selects its field before asking.
bool enter_pressed_in_field()
{
    if (!text_input.enter_pressed)
        return false;
    text_input.enter_pressed = 0;
    return true;
}

// Counts that other code computes each frame never reach past the table they count.
int32_t clamp_count(int32_t count, int32_t table_size)
{
    // With a table of 15 entries, -1 becomes 0, 9 stays 9 and 20 becomes 15.
    return count < 0 ? 0 : count > table_size ? table_size : count;
}

// Both passes of the player list take their count from here, so the buttons that react are the
// ones that were drawn.
int32_t player_list_buttons()
{
    return clamp_count(player_list_button_count(), PLAYER_LIST_MAX_BUTTONS);
}

// Shared by the drawing and the input of the new-game screen for the same reason as
// player_list_buttons.
int32_t new_game_buttons()
{
    return clamp_count(new_game_button_count(), NEW_GAME_MAX_BUTTONS);
}

// The city screen and the drop-down menu both ask here, so a menu opened from one bar is then
// handled with the same bar. Both bars are used with MENU_BAR_ENTRY_COUNT entries.
MenuBarEntry *current_menu_bar()
{
    return editor_mode ? menu_bar_editor : menu_bar_game;
}

// ---- 0 main menu --------------------------------------------------------------------------------

void main_menu_background()
{
    main_menu_draw_background(0);
}

// The music test runs every frame: once the music channel falls silent the track is started again,
// and switching music on in the settings starts it without reopening the menu.
void main_menu_foreground()
{
    if (sound_engine_up && settings_record.music_enabled && !sound_engine.stream_playing(SOUND_CHANNEL_MUSIC))
        sound_engine.play_stream("audio\\music\\setup.mp3", SOUND_CHANNEL_MUSIC, 0);
    main_menu_buttons_draw();
}

// The only step of this screen, so its result has no one to stop. There is no close rule: a right
// click does nothing here.
void main_menu_input()
{
    generic_step(dlg_x(), dlg_y(), main_menu_buttons, 5);
}

// ---- 1 city -------------------------------------------------------------------------------------

void city_foreground()
{
    // The game and the editor share screen 1 but not its drawing: this branch returns at its end,
    // and everything below it is for the editor. The city view comes first, because the panel and
    // the banners are painted over it.
    if (!editor_mode) {
        city_view_draw();
        side_panel_buttons_draw();
        side_panel_overlay_label_draw(0, side_panel_x + 11);
        side_panel_minimap_draw(0);
        city_screen_banners_draw();
        construction_ghost_draw_cost();
        // The game draws overlays 1 to 4; the editor below draws only number 3.
        for (int32_t overlay = 1; overlay <= 4; overlay++)
            dev_overlay_draw(overlay);
        city_message_popup_check();
        frame_timer_update();
        return;
    }
    // In the submode the scenario menu takes the place of the city view. city_input follows the
    // same flag and never reaches its map steps then.
    if (editor_submode) {
        editor_scenario_menu_draw();
        image_buttons_draw(dlg_x() + 12, dlg_y() + 40, scenario_picture_arrows, 2);
    } else {
        city_view_draw();
    }
    side_panel_minimap_draw(0);
    editor_panel_draw();
    dev_overlay_draw(3);
}

// The top bar's help: a right release over funds, population or date opens its message.
bool top_bar_help_step()
{
    // Both conditions are needed to consume: a right release away from the bar falls through to
    // the later steps, where it can cancel a construction or open a building's window.
    if (top_bar_hover_test() != 0 && screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        top_bar_click_help();
        return true;
    }
    return false;
}

// The steps run from the menu bar through the scrolling and the panel to the map. Each step that
// consumes the mouse returns, so a click on a panel button does not also build on the tile behind
// it; a new step belongs before the map part if it covers the map.
void city_input()
{
    MenuBarEntry *bar = current_menu_bar();
    menu_title_hover_index = menu_bar_title_at(bar, MENU_BAR_ENTRY_COUNT);
    if (menu_open_on_click(bar, MENU_BAR_ENTRY_COUNT))
        return;
    if (!editor_mode)
        tutorial_mission_intro_check();
    // Scrolling stands before the panel steps and their early returns, so the view still moves in
    // a frame where a button takes the click. Only opening a menu skips it.
    camera_scroll(screen_edge_scroll_direction());

    // Editor branch. The minimap and the rotate control are tested ahead of the panel's buttons,
    // as in the expanded game panel below.
    if (editor_mode) {
        minimap_hover_test();
        if (minimap_click(0))
            return;
        if (rotate_control_handle_mouse())
            return;
        if (editor_submode) {
            // Leaving the submode stays on screen 1, so no screen change asks for the repaint; it
            // has to be requested here.
            if (screen_mouse_edge(MOUSE_RIGHT_PRESS)) {
                editor_submode = 0;
                screen_redraw_request = 1;
                return;
            }
            // Selected again every frame, because screen_handle_input selects field 0 before it
            // calls the screen's routine.
            text_input_select(5);
            if (generic_step(dlg_x() + 12, dlg_y() + 40, scenario_menu_buttons, 10))
                return;
            if (image_step(dlg_x() + 12, dlg_y() + 40, scenario_picture_arrows, 2))
                return;
        }
        // The submode uses the same button table but only its first two entries; the other
        // thirteen are neither hovered nor clicked.
        int32_t count = editor_submode ? 2 : 15;
        if (sprite_step_city(side_panel_x, 24, editor_panel_buttons, count))
            return;
        // No city view is shown in the submode, so the tile under the pointer must not be worked
        // on.
        if (editor_submode)
            return;
    } else if (!side_panel_collapsed) {
        // The expanded panel. Its three sprite tables hold 2, 16 and 2 buttons and start their
        // hover indexes at 10, 30 and 50, further apart than the tables are long. A longer table
        // would need a new look at these bases.
        minimap_hover_test();
        if (minimap_click(0))
            return;
        if (rotate_control_handle_mouse())
            return;
        if (top_bar_help_step())
            return;
        if (sprite_step_city(side_panel_x, 30, panel_top_buttons, 2, 10))
            return;
        if (generic_step(side_panel_x, 30, side_panel_generic_button, 1))
            return;
        if (sprite_step_city(side_panel_x, 30, build_category_buttons, 16, 30))
            return;
        if (sprite_step_city(side_panel_x, 30, panel_middle_buttons, 2, 50))
            return;
    } else {
        // Unlike in the branches above, the result is not used here: the steps after the rotate
        // control run even when it took the click.
        rotate_control_handle_mouse();
        if (top_bar_help_step())
            return;
        // The collapsed panel's buttons are tested where the chrome draws them, 30 pixels down like the
        // expanded panel's; at 24 a click on a button's lowest six rows would miss it.
        if (sprite_step_city(side_panel_collapsed_x, SIDE_PANEL_Y, side_panel_collapsed_toggle_button, 1, 10))
            return;
        if (sprite_step_city(side_panel_collapsed_x, SIDE_PANEL_Y, side_panel_collapsed_build_buttons, 12,
                             30))
            return;
    }

    // The tile is asked for only after the scrolling, so it belongs to the view as it now stands.
    // The footprint flag is cleared before the test for 0, so that it does not stay set from the
    // last tile once the pointer has left the map.
    int32_t tile = map_tile_under_cursor();
    preview_footprint_ok = 0;
    if (tile == 0)
        return;
    // At most one of these actions runs per frame. The press is tested before the held button: a
    // button just pressed can also read as held, and a drag would then begin without its
    // mouse-down.
    if (screen_mouse_edge(MOUSE_LEFT_PRESS)) {
        // Units come before construction: the first of the three that finds something to select
        // takes the press, and the later ones are not even asked.
        if (military_select_legion_at_cursor() || military_select_transport_at_cursor() ||
            military_select_warship_at_cursor())
            return;
        // Starts the construction that the held button then drags and the left release finishes,
        // each in a later frame.
        construction_mouse_down();
    } else if (screen_mouse_left_held()) {
        construction_mouse_drag();
    } else if (screen_mouse_edge(MOUSE_LEFT_RELEASE)) {
        construction_mouse_up();
    } else if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        // A right release first tries to cancel the construction in hand; only when there was
        // nothing to cancel does it open the information window.
        if (!construction_cancel_click())
            building_info_open();
    }
}

// ---- 2 side-panel slide, 3 drop-down menu, 4 timed picture --------------------------------------

void panel_slide_input()
{
    // Only scrolling works while the panel slides; clicks have no effect. The slide itself is
    // advanced by the foreground routine of screen 2.
    camera_scroll(screen_edge_scroll_direction());
}

// The menus drawn over the city (screens 3, 6 and 8) redraw the city view every frame, over the banners
// the city screen's background left: they draw them again, so that the paused panel stays shown while a
// menu is open. The editor shows no banners.
void city_menu_banners_draw()
{
    if (!editor_mode)
        city_screen_banners_draw();
}

// The order is the layering: the city view covers what was there, the banners go over it and the
// open menu comes last, on top of both.
void dropdown_foreground()
{
    city_view_draw();
    city_menu_banners_draw();
    menu_dropdown_draw();
}

// The menu bar has the first word, so a click that picks an entry or moves to another title ends
// the pass. A right release that it did not take closes the menu through menu_close, not through a
// plain screen change.
void dropdown_input()
{
    if (menu_bar_handle_mouse(current_menu_bar(), MENU_BAR_ENTRY_COUNT))
        return;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        menu_close();
}

// ---- 6 build menu, 8 overlay menu ---------------------------------------------------------------

void build_menu_foreground()
{
    // Layered like the drop-down menu: view, banners, then the build menu on top.
    city_view_draw();
    city_menu_banners_draw();
    build_menu_draw();
}

// The panel's build buttons stay live while the menu is open, so another category can be picked
// without closing it first. They come after the menu's own click test, so the menu wins where both
// could answer. There is no map step here.
void build_menu_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 1))
        return;
    if (build_menu_handle_click())
        return;
    if (editor_mode) {
        sprite_step_city(side_panel_x, 30, editor_panel_buttons, editor_submode ? 2 : 15);
    } else if (!side_panel_collapsed) {
        // This button is tested before the categories, as on the city screen, so a click it takes
        // does not reach them.
        if (generic_step(side_panel_x, 30, side_panel_generic_button, 1))
            return;
        // No hover base is passed here, so the sprite buttons take clicks but their hover index is
        // left alone.
        sprite_step_city(side_panel_x, 30, build_category_buttons, 16);
    } else {
        // Where the chrome draws the collapsed buttons, as on the city screen.
        sprite_step_city(side_panel_collapsed_x, SIDE_PANEL_Y, side_panel_collapsed_build_buttons, 12);
    }
}

// Same layering as the other menus over the city; the foreground has to repeat all of it, because
// the city view is redrawn every frame.
void overlay_menu_foreground()
{
    city_view_draw();
    city_menu_banners_draw();
    overlay_menu_draw();
}

// This menu closes on the right press, while the build menu waits for the release.
void overlay_menu_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    if (generic_step(side_panel_x - 170, overlay_menu_y + 32, overlay_menu_category_buttons, 9))
        return;
    // Runs after the category buttons and before the submenu test, so that the submenu below is
    // placed by the state this call leaves.
    overlay_menu_hover();
    if (overlay_submenu_open) {
        // The submenu lines up with its category: rows are 24 pixels high, so row 3 puts it at
        // overlay_menu_y + 24 * 3 + 32, which is overlay_menu_y + 104.
        int32_t y = overlay_menu_y + 24 * overlay_menu_category_row + 32;
        // The second hover index is used, because the category list and the submenu are on screen
        // together.
        generic_step_2(side_panel_x - 348, y, overlay_submenu_buttons,
                       clamp_count(overlay_submenu_length, OVERLAY_SUBMENU_MAX));
    }
}

// ---- 7 advisors ---------------------------------------------------------------------------------

int32_t advisor_help_y()
{
    // Places the help button two 16-pixel rows above the panel's lower end: 27 rows give an offset
    // of (27 - 2) * 16 = 400. It follows the panel height, so both passes must take it from here.
    return advisor_panel_y + (advisor_panel_rows - 2) * 16;
}

void advisors_foreground()
{
    // screen_draw_foreground clears this flag after every foreground pass, so a screen that wants
    // its sprite buttons painted in every frame has to set it again each time.
    sprite_buttons_redraw_all = 1;
    advisor_panel_animation_finish();
    sprite_buttons_draw(advisor_panel_x, advisor_help_y(), advisor_help_button, 1);
    // Only what changes from frame to frame is drawn here. A page without a case adds nothing
    // beyond the help button, and its picture comes from the background pass alone.
    switch (advisor_current) {
    case 1:
        image_buttons_draw(advisor_panel_x, advisor_panel_y, advisor1_image_buttons, 2);
        labour_advisor_draw_categories();
        break;
    case 2:
        advisor_legions_draw();
        break;
    case 3:
        advisor_warships_draw();
        break;
    case 4:
        kingdom_advisor_draw_buttons();
        break;
    case 5:
        ratings_advisor_draw_foreground();
        break;
    case 6:
        trade_advisor_goods_list_draw();
        break;
    case 7:
        advisor7_buttons_draw();
        break;
    case 11:
        advisor11_buttons_draw();
        break;
    case 12:
        image_buttons_draw(advisor_panel_x, advisor_panel_y, advisor12_image_buttons, 2);
        break;
    case 14:
        monuments_advisor_draw_status();
        break;
    default:
        break;
    }
}

// The tests go from what all pages share (the advisor row, the help button, the close click) to
// the current page. A click that switches the advisor therefore never reaches the buttons of the
// page being left.
void advisors_input()
{
    if (sprite_step(dlg_x(), advisor_panel_y + 432, advisor_buttons, 14, 10))
        return;
    // The fourteen advisor buttons count their hover from 10, so they end before the 25 given to
    // the help button.
    if (sprite_step(advisor_panel_x, advisor_help_y(), advisor_help_button, 1, 25))
        return;
    // close_on would not do here: leaving the advisors also has to clear the trade page's state.
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        screen_change(1);
        trade_advisor_state_clear();
        return;
    }
    int32_t x = advisor_panel_x;
    int32_t y = advisor_panel_y;
    switch (advisor_current) {
    case 1:
        if (generic_step(x, y, advisor1_buttons, 9))
            return;
        // Reached only when none of the page's generic buttons took the click.
        image_step(x, y, advisor1_image_buttons, 2, 10);
        break;
    case 2:
        generic_step(x, y, advisor2_buttons, 20);
        break;
    case 3:
        generic_step(x, y, advisor3_buttons, 20);
        break;
    case 4:
        generic_step(x, y, advisor4_buttons, 8);
        break;
    case 5:
        generic_step(x, y, advisor5_buttons, 4);
        break;
    case 6: {
        // The first table holds three buttons more than there are rows, so 6 rows make 9 buttons,
        // and the second holds one per row. At the limit of 15 rows that is 18 and 15, which the
        // tables must be able to hold.
        int32_t rows = clamp_count(trade_advisor_goods_rows, 15);
        // Short-circuit on purpose: the second table is tested only if the first did not consume,
        // and the list scrolls only if neither did.
        if (!generic_step(x, y, advisor6_buttons, rows + 3) &&
            !generic_step_2(x, y, advisor6_trade_buttons, rows))
            trade_advisor_list_scroll();
        break;
    }
    case 7:
        generic_step(x, y, advisor7_buttons, 2);
        break;
    case 11:
        // Two tables share this page and the same hover index. The second call stores its own
        // result over the first, so after both have run the index speaks for the second table.
        if (generic_step(x, y, advisor11_buttons, 1))
            return;
        generic_step(x, y, advisor11_buttons_2, 5);
        break;
    case 12:
        image_step(x, y, advisor12_image_buttons, 2, 10);
        break;
    case 13:
        generic_step(x, y, advisor13_buttons, 12);
        break;
    case 14:
        generic_step(x, y, advisor14_buttons, 8);
        break;
    default:
        break;
    }
}

// ---- 9 building information window --------------------------------------------------------------

void building_info_background()
{
    // The window lies over the city, so the city is painted first; in the other order it would
    // cover the window.
    city_screen_draw_background();
    building_info_draw();
}

// ---- 10-16 option dialogs, file dialogs, popups -------------------------------------------------

void display_options_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 1))
        return;
    generic_step(dlg_x(), dlg_y(), display_options_buttons, 5);
}

void sound_options_foreground()
{
    sound_options_draw();
    // The image buttons are held back until the counter passes 20: at 20 none is drawn, at 21 all
    // eight are. The offset (208, 60) is the one sound_options_input tests and must change
    // together with it.
    if (sound_options_opened > 20)
        image_buttons_draw(dlg_x() + 208, dlg_y() + 60, sound_options_image_buttons, 8);
}

// The usual order of an option dialog: close rule, text buttons, then the image buttons.
void sound_options_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 1))
        return;
    if (generic_step(dlg_x(), dlg_y(), sound_options_buttons, 6))
        return;
    image_step(dlg_x() + 208, dlg_y() + 60, sound_options_image_buttons, 8);
}

void speed_options_foreground()
{
    speed_options_draw();
    // Held back in the same way as on the sound dialog, here for four buttons at the offset (128,
    // 40) that speed_options_input repeats.
    if (speed_options_opened > 20)
        image_buttons_draw(dlg_x() + 128, dlg_y() + 40, speed_options_image_buttons, 4);
}

void speed_options_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 1))
        return;
    if (generic_step(dlg_x(), dlg_y(), speed_options_buttons, 2))
        return;
    image_step(dlg_x() + 128, dlg_y() + 40, speed_options_image_buttons, 4);
}

// Enter is looked at before the mouse, so a key press wins over a click of the same frame. The
// scroll bar comes last and sees only clicks that no button has taken.
void file_dialog_input()
{
    text_input_select(2);
    if (enter_pressed_in_field()) {
        // No button was clicked, so the parameter the confirm routine finds has to be set by hand.
        button_param1 = 1;
        file_dialog_confirm();
        return;
    }
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        // The screen returned to must not see this release again.
        screen_mouse_edge_clear(MOUSE_RIGHT_RELEASE);
        // The dialog goes back to the screen stored in file_dialog_return_screen, not to a fixed
        // one.
        screen_change(file_dialog_return_screen);
        return;
    }
    if (generic_step(dlg_x(), dlg_y(), file_dialog_buttons, 12))
        return;
    if (sprite_step(dlg_x(), dlg_y(), file_dialog_sprite_buttons, 4, 10))
        return;
    file_dialog_scrollbar_click();
}

// Works like the load and save dialog and uses the same two button tables, but edits field 4,
// confirms through its own routine and closes on the right press, back to the city.
void map_dialog_input()
{
    text_input_select(4);
    if (enter_pressed_in_field()) {
        button_param1 = 1;
        map_dialog_confirm();
        return;
    }
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    if (generic_step(dlg_x(), dlg_y(), file_dialog_buttons, 12))
        return;
    if (sprite_step(dlg_x(), dlg_y(), file_dialog_sprite_buttons, 4, 10))
        return;
    file_dialog_scrollbar_click();
}

// The window has its own position instead of the centred origin; the input pass tests the buttons
// at the same two values.
void numeric_entry_foreground()
{
    numeric_entry_draw(numeric_entry_x, numeric_entry_y);
}

void numeric_entry_input()
{
    // Closing this way only changes the screen: no routine for the entered number is called here.
    if (close_on(MOUSE_RIGHT_PRESS, numeric_entry_return_screen))
        return;
    generic_step(numeric_entry_x, numeric_entry_y, numeric_entry_buttons, 12);
}

// Serves both selection lists, screens 15 and 72, whose rows in the table name the same routines.
void select_list_foreground()
{
    select_list_popup_draw(select_list_x, select_list_y, select_list_count);
}

void select_list_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, select_list_return_screen))
        return;
    // A click the guard takes must not reach the cells, so it is asked before them.
    if (select_list_click_guarded())
        return;
    // The number of entries is set elsewhere, so it is limited to the cells the table has before
    // it is used for hit tests.
    int32_t count = clamp_count(select_list_count, SELECT_LIST_MAX_ENTRIES);
    generic_step(select_list_x, select_list_y, select_list_cells, count);
}

// ---- 17 message list, 18 side panel only, 19 Smacker video --------------------------------------

void message_list_background()
{
    // The city first, the list over it, since the list does not fill the screen.
    city_screen_draw_background();
    city_message_list_draw_background();
}

void side_panel_only_input()
{
    // The button belongs to the expanded game panel; with the panel collapsed or in the editor
    // there is nothing to press.
    if (!editor_mode && !side_panel_collapsed)
        generic_step(side_panel_x, 24, side_panel_generic_button, 1);
}

// A screen that comes over the city by itself takes no press meant for the city: nothing in its first
// settle_ms counts (settled is false), and then a right release counts only after a right press made on it.
struct SettlingScreen {
    // Time from the first frame that drew the screen, in milliseconds, during which input is
    // ignored.
    int32_t settle_ms;
    // Set by a right press made after the settling time, cleared in the first frame that draws the
    // screen, so a press from an earlier showing is not carried over.
    bool right_pressed;
};

// Must be called in every input frame of its screen, or a press goes unnoticed and its release
// will not count. With 500 ms, input is refused at 499 and accepted at 500. A right press at 300
// is not recorded, so its release at 600 does not count either; a second click is needed.
bool settled(SettlingScreen &s)
{
    if (frame_screen_first_drawn())
        s.right_pressed = false;
    if (frame_screen_shown_ms() < s.settle_ms)
        return false;
    if (screen_mouse_edge(MOUSE_RIGHT_PRESS))
        s.right_pressed = true;
    return true;
}

// Only reads what settled has recorded, so call settled first in the same frame. The flag stays
// set after a release, until the screen is first drawn again.
bool right_release_counts(const SettlingScreen &s)
{
    return s.right_pressed && screen_mouse_edge(MOUSE_RIGHT_RELEASE);
}

// A message that pops up by itself while the player works over the city settles for half a second (a right
// click that cancelled a building closed the lesson that opened under it, unread); so does its video, which
// plays on a screen of its own.
SettlingScreen popped_up_message{500, false};

void message_dialog_input()
{
    // The guard applies only to a message that came up by itself; one the player opened reacts at
    // once. settled stands first in the condition, so it runs each time and can record the press.
    // After settling, only a right release without its own press is swallowed; everything else
    // goes through.
    if (message_popped_up && (!settled(popped_up_message) || (screen_mouse_edge(MOUSE_RIGHT_RELEASE) &&
                                                               !right_release_counts(popped_up_message))))
        return;
    message_dialog_handle_input();
}

void smacker_foreground()
{
    // The video frame goes first, so that the message text drawn after it stays visible. Without a
    // message the video stands alone.
    video_draw_frame(0);
    if (message_video_playing)
        message_dialog_draw_foreground();
}

void smacker_input()
{
    // A video inside a message leaves all input to the message, including the settling rule, so
    // the stop rules below do not apply to it.
    if (message_video_playing) {
        message_dialog_input();
        return;
    }
    // Each release stops the video; the first stop leaves screen 19, so the second finds no video.
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        video_stop();
    if (current_screen_id == 19 && screen_mouse_edge(MOUSE_LEFT_RELEASE))
        video_stop();
}

// ---- 20 empire map, 21 empire editor ------------------------------------------------------------

void empire_map_foreground()
{
    // The buttons are placed from the lower and right edges: on an 800 by 600 display the exit
    // button is at (756, 556). empire_map_input repeats these positions, so a change belongs in
    // both routines.
    sprite_buttons_redraw_all = 1;
    empire_map_draw_panels();
    empire_map_draw();
    empire_map_draw_caption();
    int32_t w = display_state.width;
    int32_t h = display_state.height;
    sprite_buttons_draw(20, h - 44, empire_map_help_button, 1);
    sprite_buttons_draw(w - 44, h - 44, empire_map_exit_button, 1);
    sprite_buttons_draw(24, h - 110, empire_map_advisor_button, 1);
}

void empire_map_input()
{
    int32_t w = display_state.width;
    int32_t h = display_state.height;
    // Scrolls before any test that needs the pointer's place on the map, so a pick uses the map
    // position the view now has.
    empire_map_scroll(screen_edge_scroll_direction());
    if (sprite_step(20, h - 44, empire_map_help_button, 1, 10))
        return;
    if (sprite_step(w - 44, h - 44, empire_map_exit_button, 1, 11))
        return;
    if (sprite_step(24, h - 110, empire_map_advisor_button, 1, 12))
        return;
    // The press counts only inside the map area. The repaint is requested because the selection
    // changes without a change of screen.
    if (screen_mouse_edge(MOUSE_LEFT_PRESS) && empire_map_mouse_in_map()) {
        empire_map_object_at_cursor();
        screen_redraw_request = 1;
        return;
    }
    // A right click acts in two halves: the press clears the selection here, and the release, in a
    // later frame, reaches the last step of this routine.
    if (screen_mouse_edge(MOUSE_RIGHT_PRESS)) {
        empire_map_selection_clear();
        screen_redraw_request = 1;
        return;
    }
    // The button exists only while the selected city can open trade, so it is tested under the
    // same condition. It is centred as a 500-pixel-wide button: a width of 1024 puts it at 262.
    if (empire_map_selected_city_can_open() &&
        generic_step_2((w - 500) / 2, h - 105, empire_open_trade_button, 1))
        return;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        empire_editor_done();
}

void empire_editor_foreground()
{
    // The table gives this screen no background routine, so the foreground has to paint the whole
    // picture, panels first.
    empire_map_draw_panels();
    empire_map_draw_caption();
    empire_editor_draw_modes();
    empire_editor_draw_object();
    unsaved_data_banner_draw();
    int32_t h = display_state.height;
    // The origin (223, h - 114) is the one empire_editor_input uses for its mode buttons. Only
    // these two cases have image buttons drawn here.
    if (empire_editor_mode == 1 && empire_editor_picked_kind == 0)
        image_buttons_draw(223, h - 114, empire_editor_object_image_buttons, 5);
    else if (empire_editor_mode == 4)
        image_buttons_draw(223, h - 114, empire_editor_mode4_image_buttons, 2);
}

// Picking with the right press; a picked object switches to editing it.
void empire_editor_pick_step()
{
    // One object per click: the release of the same click places nothing more.
    if (screen_mouse_edge(MOUSE_LEFT_PRESS))
        empire_editor_place_object();
    // The mode changes only if something was picked; a press on empty map leaves the placing mode
    // on.
    if (screen_mouse_edge(MOUSE_RIGHT_PRESS) && empire_editor_pick_object())
        empire_editor_mode = 2;
}

// Handles two modes. In 14 each left release adds a point and a right release moves on to 15; in
// 15 the existing points are picked, moved and removed.
void empire_editor_route_step()
{
    int32_t route = empire_editor_route;
    // Route points live in map coordinates, like the objects: the map picture starts 16 pixels in.
    int32_t x = empire_map_mouse_map_x();
    int32_t y = empire_map_mouse_map_y();
    if (empire_editor_mode == 14) {
        if (screen_mouse_edge(MOUSE_LEFT_RELEASE))
            trade_route_point_append(route, x, y);
        else if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
            empire_editor_mode = 15;
        return;
    }
    if (generic_step(223, display_state.height - 114, empire_editor_route_buttons, 4))
        return;
    // The press decides what the drag will move: a control point is remembered, anything else
    // stores -1. A drag that began beside the points therefore moves nothing, even when it passes
    // over one.
    if (screen_mouse_edge(MOUSE_LEFT_PRESS)) {
        int32_t is_control = 0;
        int32_t picked = trade_route_pick(route, x, y, &is_control);
        empire_editor_route_point = is_control ? picked : -1;
    } else if (screen_mouse_left_held() && empire_editor_route_point >= 0) {
        trade_route_point_move(route, empire_editor_route_point, x, y);
    } else if (screen_mouse_edge(MOUSE_LEFT_RELEASE)) {
        // Forgets the point, so that the next drag needs a new pick.
        empire_editor_route_point = -1;
    } else if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        int32_t is_control = 0;
        int32_t picked = trade_route_pick(route, x, y, &is_control);
        // Only a control point can be removed; picking another kind of point, or none, leaves the
        // route as it is.
        if (picked >= 0 && is_control)
            trade_route_point_remove(route, picked);
        // Tested after the removal: a negative last point means the route has none left, and what
        // remains of it is cleared.
        if (trade_route_last_point(route) < 0)
            trade_route_clear(route);
    }
}

void empire_editor_input()
{
    int32_t h = display_state.height;
    // The counts and the city icons are brought up to date before the steps that depend on the
    // objects.
    empire_count_objects();
    empire_city_icons_set();
    // The two end cities are noted before the steps, so that the comparison at the end finds a
    // change whichever step made it.
    int32_t start = trade_route_start_city(empire_editor_route);
    int32_t end = trade_route_end_city(empire_editor_route);
    empire_map_scroll(screen_edge_scroll_direction());
    if (generic_step(15, h - 116, empire_editor_mode_buttons, 8))
        return;
    int32_t x = 223;
    int32_t y = h - 114;
    switch (empire_editor_mode) {
    // The image buttons belong to kind 0 only. The map is worked on last, so a click on the panel
    // places no object behind it.
    case 1:
        if (empire_editor_picked_kind == 0 && image_step(x, y, empire_editor_object_image_buttons, 5))
            return;
        if (generic_step(x, y, empire_editor_place_buttons, 3))
            return;
        empire_editor_pick_step();
        break;
    case 2:
        // While the countdown runs the object's buttons are ignored: a value of 3 skips them for
        // three frames and the fourth tests them. The drag and the right-press pick below work all
        // the same.
        if (empire_editor_countdown > 0) {
            empire_editor_countdown--;
        } else {
            if (empire_editor_picked_kind == 0 && image_step(x, y, empire_editor_object_image_buttons, 5))
                return;
            if (empire_editor_picked_kind == 1) {
                if (generic_step(x, y, empire_editor_city_buttons, 6))
                    return;
                // A city on the player's own side offers EMPIRE_OBJECT_SELLS entries of the table,
                // any other the full EMPIRE_EDITOR_GOODS_SLOTS.
                if (generic_step(x, y, empire_editor_city_table,
                                 empire_editor_city_is_own_side() ? EMPIRE_OBJECT_SELLS
                                                                  : EMPIRE_EDITOR_GOODS_SLOTS))
                    return;
                // The checks run in frames where no button took the mouse. A change made by a
                // click is therefore checked in a following frame, since the click itself returns
                // above.
                empire_editor_object_validate(empire_editor_picked_slot);
                empire_editor_own_city_check();
                empire_editor_trade_role_check();
            } else if (empire_editor_picked_kind == 3) {
                if (generic_step(x, y, empire_editor_kind3_buttons, 2))
                    return;
            } else if (empire_editor_picked_kind == 2) {
                if (generic_step(x, y, empire_editor_kind2_buttons, 1))
                    return;
            }
        }
        // Tested on the held button, so the object follows the pointer from frame to frame, not
        // just at the press.
        if (screen_mouse_left_held())
            empire_editor_drag_object();
        if (screen_mouse_edge(MOUSE_RIGHT_PRESS))
            empire_editor_pick_object();
        break;
    case 4:
        if (image_step(x, y, empire_editor_mode4_image_buttons, 2))
            return;
        generic_step(x, y, empire_editor_mode4_buttons, 3);
        break;
    case 14:
    case 15:
        empire_editor_route_step();
        // The points may just have been added, moved or removed, so the end cities are worked out
        // again at once, before they are compared below.
        trade_route_bind_end_cities(empire_editor_route);
        break;
    default:
        break;
    }
    // Reached only when no step returned early. One changed end is enough to ask for the repaint.
    if (trade_route_start_city(empire_editor_route) != start ||
        trade_route_end_city(empire_editor_route) != end)
        screen_redraw_request = 1;
}

// ---- editor dialogs 22, 24, 25, 27, 28, 36, 37, 39, 70, 71, 75, 78 ------------------------------

void editor_22_input()
{
    // Goes back one level, to the settings dialog 37, and not to the city.
    if (close_on(MOUSE_RIGHT_PRESS, 37))
        return;
    generic_step(dlg_x() + 128, dlg_y() + 44, editor_dialog_22_buttons, 2);
}

void editor_24_input()
{
    // Leaves through the event's own close routine instead of close_on, which would only switch
    // the screen.
    if (screen_mouse_edge(MOUSE_RIGHT_PRESS)) {
        editor_event_detail_close();
        return;
    }
    generic_step(dlg_x(), dlg_y(), editor_event_detail_buttons, 30);
}

void editor_25_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    // The buttons lie 80 pixels below the dialog's origin, so their positions in the table count
    // from there.
    generic_step(dlg_x(), dlg_y() + 80, editor_dialog_25_buttons, 3);
}

void editor_27_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    // The offset (16, 32) moves the table's origin into the dialog; the same one serves the
    // dialogs 28 and 36.
    generic_step(dlg_x() + 16, dlg_y() + 32, editor_dialog_27_buttons, 48);
}

void editor_28_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    generic_step(dlg_x() + 16, dlg_y() + 32, editor_dialog_28_buttons, 18);
}

void editor_36_input()
{
    // A dialog of the empire editor, so it closes to screen 21.
    if (close_on(MOUSE_RIGHT_PRESS, 21))
        return;
    generic_step(dlg_x() + 16, dlg_y() + 32, editor_dialog_36_buttons, 16);
}

void editor_37_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    generic_step(dlg_x() + 12, dlg_y() + 12, editor_dialog_37_buttons, 12);
}

void editor_39_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    // The list's rows come first, then the two scroll arrows, and the scroll bar gets what neither
    // has taken.
    if (generic_step(dlg_x(), dlg_y(), editor_event_list_buttons, 14))
        return;
    if (sprite_step(dlg_x(), dlg_y(), editor_event_list_sprite_buttons, 2, 10))
        return;
    editor_event_list_scrollbar_drag();
}

void editor_70_input()
{
    if (close_on(MOUSE_RIGHT_PRESS, 1))
        return;
    generic_step(dlg_x(), dlg_y(), editor_dialog_70_buttons, 20);
}

void empire_pick_input()
{
    // The whole input of this screen is its way out; nothing else is tested, so the result is not
    // needed.
    close_on(MOUSE_RIGHT_PRESS, 21);
}

void editor_75_input()
{
    // Opened one level below the goals dialog, it closes back to 28.
    if (close_on(MOUSE_RIGHT_PRESS, 28))
        return;
    generic_step(dlg_x(), dlg_y(), editor_dialog_75_buttons, 18);
}

void editor_78_input()
{
    // Closes to the empire editor, like dialog 36.
    if (close_on(MOUSE_RIGHT_PRESS, 21))
        return;
    generic_step(dlg_x() + 16, dlg_y(), editor_dialog_78_buttons, 61);
}

// ---- 23 period select ---------------------------------------------------------------------------

void period_select_foreground()
{
    period_select_draw();
    // The state doubles as the number of buttons: 0 draws none. The input pass limits it in the
    // same way, so both see the same buttons.
    int32_t count = clamp_count(period_select_button_state(), PERIOD_SELECT_MAX_BUTTONS);
    if (count != 0) {
        sprite_buttons_redraw_all = 1;
        sprite_buttons_draw(dlg_x(), dlg_y(), period_select_sprite_buttons, count);
    }
}

// A button of this frame's state is tested before the periods. The back button has the second
// hover index, so that testing it does not wipe the hover of the seven period buttons.
void period_select_input()
{
    int32_t count = clamp_count(period_select_button_state(), PERIOD_SELECT_MAX_BUTTONS);
    if (count > 0 && sprite_step(dlg_x(), dlg_y(), period_select_sprite_buttons, count))
        return;
    if (generic_step(dlg_x(), dlg_y(), period_select_buttons, 7))
        return;
    if (period_select_way_back() && generic_step_2(dlg_x(), dlg_y(), period_select_back_button, 1))
        return;
    // Without a way back a right release does nothing, just as the back button is then not tested.
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE) && period_select_way_back())
        continue_menu_open();
}

// ---- 30, 31, 32, 73 order modes -----------------------------------------------------------------

void order_mode_foreground()
{
    // Shared by the four order screens. The view is redrawn each frame, so the minimap and the
    // banners have to follow it.
    city_view_draw();
    side_panel_minimap_draw(0);
    city_screen_banners_draw();
}

void order_mode_input()
{
    // Called for its effect, as the result is not used. It runs again after the scrolling, because
    // the map may have moved under a pointer that stands still and the order must go to the tile
    // now shown there.
    map_tile_under_cursor();
    if (!side_panel_collapsed) {
        minimap_hover_test();
        if (minimap_click(1))
            return;
    }
    camera_scroll(screen_edge_scroll_direction());
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        // The id is kept before screen_change replaces it; the tests below need the mode that is
        // being left.
        int32_t mode = current_screen_id;
        screen_change(1);
        // Cancelling drops the chosen ship, so that it is not still waiting for an order when the
        // mode is next entered. The two legion modes have nothing to drop here.
        if (mode == 31)
            transport_order_ship = 0;
        if (mode == 32)
            warship_order_ship = 0;
        city_warning_layout_reset();
        return;
    }
    map_tile_under_cursor();
    // Orders are given on the press, unlike cancelling, which waits for the right release.
    if (!screen_mouse_edge(MOUSE_LEFT_PRESS))
        return;
    // One routine serves four screens; the id alone decides which kind of unit gets the order.
    switch (current_screen_id) {
    case 30:
        military_order_legion_at_cursor();
        break;
    case 73:
        military_order_legion_other_at_cursor();
        break;
    case 31:
        military_order_transport_at_cursor();
        break;
    case 32:
        military_order_warship_at_cursor();
        break;
    default:
        break;
    }
}

// ---- 35 city tooltip, 38 trade-route dialog ------------------------------------------------------

void city_tooltip_foreground()
{
    // Only a tooltip over the city needs the moving view drawn beneath it. Over another screen the
    // picture already there is kept, and only the tooltip is painted.
    if (tooltip_screen_id == 1)
        city_view_draw();
    tooltip_draw_city();
}

void trade_route_dialog_foreground()
{
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(dlg_x(), dlg_y(), trade_route_dialog_buttons, 2);
}

void trade_route_dialog_input()
{
    // The two buttons are the only way on from this dialog; there is no right-click rule.
    sprite_step(dlg_x(), dlg_y(), trade_route_dialog_buttons, 2, 10);
}

// ---- advisor dialogs 40, 42-46, 76, 77, 79, 80, 82 -----------------------------------------------

void trade_good_background()
{
    // Builds the trade page again before the dialog, since nothing else repaints the part of it
    // that shows around the dialog.
    advisor_frame_draw();
    trade_advisor_draw();
    trade_advisor_goods_list_draw();
    trade_good_detail_draw(1);
}

// Drawing and input both choose the table here, so a good that is exported (state 2) is not hit
// with the import buttons. Any other state than 1 or 2 has no such buttons, and the callers test
// for null before use.
ImageButton *trade_good_image_buttons()
{
    int32_t state = trade_good_state();
    if (state == 2)
        return trade_good_export_buttons;
    if (state == 1)
        return trade_good_import_buttons;
    return nullptr;
}

void trade_good_foreground()
{
    sprite_buttons_redraw_all = 1;
    trade_good_detail_draw(0);
    sprite_buttons_draw(advisor_panel_x, advisor_panel_y, trade_good_sprite_buttons, 2);
    if (ImageButton *buttons = trade_good_image_buttons())
        image_buttons_draw(advisor_panel_x, advisor_panel_y, buttons, 2);
}

void trade_good_input()
{
    int32_t x = advisor_panel_x;
    int32_t y = advisor_panel_y;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        // The advisors use these indexes too, and a step there refreshes them only when it runs,
        // so the dialog's last hover is cleared before going back.
        hovered_button_index = 0;
        hovered_button_index_2 = 0;
        hovered_button_index_3 = 0;
        screen_change(7);
        return;
    }
    if (sprite_step(x, y, trade_good_sprite_buttons, 2, 10))
        return;
    if (ImageButton *buttons = trade_good_image_buttons())
        if (image_step(x, y, buttons, 2, 10))
            return;
    if (generic_step(x, y, trade_good_button, 1))
        return;
    if (generic_step_2(x, y, trade_good_button_2, 1))
        return;
    // Asked only when the button before it is not under the pointer; otherwise this test would
    // overwrite that button's hover with its own result.
    if (hovered_button_index_2 == 0) {
        // The next button shares the second hover index, one above the button before it.
        bool consumed = generic_step_2(x, y, trade_good_button_next, 1);
        if (hovered_button_index_2 != 0)
            hovered_button_index_2++;
        if (consumed)
            return;
    }
    // The third index is set directly, so three separate buttons can each keep a hover. Nothing
    // follows this step, so its result is not needed.
    hovered_button_index_3 = generic_button_at(x, y, trade_good_button_3, 1);
    generic_buttons_handle_mouse(x, y, trade_good_button_3, 1);
}

void labour_priority_background()
{
    // The labour page is painted again from the frame upward, and the dialog goes on last.
    advisor_frame_draw();
    labour_advisor_page_draw();
    labour_advisor_draw_categories();
    labour_priority_dialog_draw();
}

void labour_priority_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 7))
        return;
    // There is one button more than there are choices: 5 choices make 6 buttons. The sum is what
    // gets limited, so the extra button is counted against the table as well.
    int32_t count = clamp_count(labour_priority_choices + 1, LABOUR_PRIORITY_MAX_BUTTONS);
    generic_step(advisor_panel_x, advisor_panel_y, labour_priority_buttons, count);
}

void festival_dialog_background()
{
    // Starts from the plain advisor frame, so no page shows behind this dialog.
    advisor_frame_draw();
    festival_dialog_draw_background();
}

void festival_dialog_foreground()
{
    sprite_buttons_redraw_all = 1;
    festival_dialog_draw();
    sprite_buttons_draw(advisor_panel_x, advisor_panel_y, festival_dialog_sprite_buttons, 4);
}

void festival_dialog_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 7))
        return;
    // The four sprite buttons are tested before the eight others at the same origin.
    if (sprite_step(advisor_panel_x, advisor_panel_y, festival_dialog_sprite_buttons, 4, 10))
        return;
    generic_step(advisor_panel_x, advisor_panel_y, festival_dialog_buttons, 8);
}

void salary_background()
{
    advisor_frame_draw();
    salary_dialog_draw();
}

// The dialog is drawn again in every frame, which keeps a changed salary or hover visible without
// a background request.
void salary_foreground()
{
    sprite_buttons_redraw_all = 1;
    salary_dialog_draw();
}

void salary_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 7))
        return;
    generic_step(advisor_panel_x, advisor_panel_y, salary_dialog_buttons, 12);
}

// The same dialog reached from a building: the buttons are those of salary_input, but the way back
// is the building window 9, not the advisors.
void salary_building_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 9))
        return;
    generic_step(advisor_panel_x, advisor_panel_y, salary_dialog_buttons, 12);
}

void finance_45_background()
{
    advisor_frame_draw();
    finance_dialog_45_draw();
}

void finance_45_foreground()
{
    sprite_buttons_redraw_all = 1;
    finance_dialog_45_buttons_draw();
    // Drawn at the panel's origin, where finance_45_input tests the same two buttons.
    image_buttons_draw(advisor_panel_x, advisor_panel_y, finance_dialog_45_image_buttons, 2);
}

void finance_45_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 7))
        return;
    if (generic_step(advisor_panel_x, advisor_panel_y, finance_dialog_45_buttons, 7))
        return;
    image_step(advisor_panel_x, advisor_panel_y, finance_dialog_45_image_buttons, 2, 10);
}

void gift_background()
{
    // The advisor frame is laid down first and the dialog goes over it.
    advisor_frame_draw();
    gift_dialog_draw();
}

void gift_foreground()
{
    sprite_buttons_redraw_all = 1;
    gift_dialog_buttons_draw();
}

void gift_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 7))
        return;
    generic_step(advisor_panel_x, advisor_panel_y, gift_dialog_buttons, 5);
}

void dialog_76_background()
{
    advisor_frame_draw();
    dialog_76_draw_background();
}

void dialog_76_foreground()
{
    sprite_buttons_redraw_all = 1;
    dialog_76_draw();
}

void dialog_76_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 7))
        return;
    if (generic_step(advisor_panel_x, advisor_panel_y, dialog_76_buttons, 3))
        return;
    int32_t x = advisor_panel_x + 304;
    int32_t y = advisor_panel_y + 233;
    if (image_step(x, y, dialog_76_image_buttons, 2, 10))
        return;
    // This pair is drawn from the input pass, after its own hit test, and only in a frame where no
    // earlier step has returned.
    image_buttons_draw(x, y, dialog_76_image_buttons, 2);
}

void dialog_79_input()
{
    if (close_on(MOUSE_RIGHT_RELEASE, 7))
        return;
    // The advisor number is set by the detail row drawn last (0 when the row offers none): it indexes
    // the availability flags and the shortcut buttons only when it names an advisor.
    int32_t v = chief_detail_advisor();
    if (v < 1 || v > ADVISOR_COUNT)
        return;
    // The table of the advisor holds a single button, so the hover index names the advisor: number
    // 5 gives 45.
    if (advisor_available_flags[v])
        sprite_step(advisor_panel_x + 32, advisor_panel_y + 272, advisor_shortcut_tables[v], 1, v + 40);
}

void dialog_80_input()
{
    // This dialog only shows something; a right release back to the advisors is its whole input.
    close_on(MOUSE_RIGHT_RELEASE, 7);
}

void festival_window_foreground()
{
    sprite_buttons_redraw_all = 1;
    festival_window_draw();
    // The window sits at the fixed place (30, 30) whatever the display size, and its input uses
    // the same numbers.
    sprite_buttons_draw(30, 30, festival_window_sprite_buttons, 4);
}

void festival_window_input()
{
    // It was reached from a building's window, so it goes back there and not to the advisors, as
    // the festival dialog 43 does.
    if (close_on(MOUSE_RIGHT_RELEASE, 9))
        return;
    if (sprite_step(30, 30, festival_window_sprite_buttons, 4, 10))
        return;
    generic_step(30, 30, festival_window_buttons, 8);
}

// ---- 47, 48 player list and continue menu --------------------------------------------------------

void player_list_foreground()
{
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(dlg_x(), dlg_y(), player_list_sprite_buttons, player_list_buttons());
    player_list_rows_draw();
}

void player_list_input()
{
    // The scroll bar comes first here: while it is dragged, the pointer may pass over rows, and
    // these must not be picked.
    if (player_list_scrollbar_drag())
        return;
    if (sprite_step(dlg_x(), dlg_y(), player_list_sprite_buttons, player_list_buttons()))
        return;
    if (generic_step(dlg_x(), dlg_y(), player_list_rows, 16))
        return;
    // A right release goes through screen_go_main_menu rather than a plain change to screen 0.
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        screen_go_main_menu();
}

void continue_menu_input()
{
    if (generic_step(dlg_x(), dlg_y(), continue_menu_buttons, 5))
        return;
    // Where the way back leads is left to continue_menu_back, so this screen names no target.
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        continue_menu_back();
}

// ---- 51-61 mission screens ----------------------------------------------------------------------

void mission_result_foreground()
{
    // A won result has no buttons, as any click or key moves it on; the other results offer a
    // choice.
    if (mission_result != MISSION_WON)
        victory_dialog_buttons_draw();
}

// The won result page goes on at any key or click, but not at one meant for the city the page came over:
// it settles for a second.
SettlingScreen result_page{1000, false};

void mission_result_won_input()
{
    if (!settled(result_page))
        return;
    // A left press made on the page is enough, but the right button counts on its release and only
    // if it was pressed here. The key flag is read after settling, so a key struck in the first
    // second is lost.
    if (key_pressed_this_frame || screen_mouse_edge(MOUSE_LEFT_PRESS) || right_release_counts(result_page))
        mission_won_advance();
}

void mission_result_input()
{
    if (mission_result == MISSION_WON) {
        mission_result_won_input();
        return;
    }
    int32_t count = clamp_count(mission_end_button_count(), MISSION_END_MAX_BUTTONS);
    // The end buttons are placed 112 pixels above the panel's own origin.
    generic_step(mission_result_panel_x, mission_result_panel_y - 112, mission_end_buttons, count);
}

void mission_choice_foreground()
{
    sprite_buttons_redraw_all = 1;
    // The OK button appears only once a mission is chosen. The input tests the same flag, so the
    // spot stays dead until then.
    if (mission_choice_selected)
        sprite_buttons_draw(briefing_origin_x + 580, briefing_origin_y + 410, mission_choice_ok_button, 1);
    mission_choice_markers_draw();
}

void mission_choice_input()
{
    if (mission_choice_selected &&
        sprite_step(briefing_origin_x + 580, briefing_origin_y + 410, mission_choice_ok_button, 1))
        return;
    // Last, so that a click on OK does not also choose a spot on the map beneath the button.
    mission_choice_hotspot_click();
}

// with_back separates the two uses of the briefing: screen 53 may offer a return to the choice
// map, screen 59 never does.
void briefing_foreground_common(bool with_back)
{
    sprite_buttons_redraw_all = 1;
    mission_briefing_arrows_draw();
    int32_t x = briefing_origin_x;
    int32_t y = briefing_origin_y;
    sprite_buttons_draw(x + 564, y + 410, briefing_ok_button, 1);
    sprite_buttons_draw(x + 110, y + 416, briefing_buttons, 2);
    // Even then the button needs a previous step that had choices; the input repeats the same
    // test.
    if (with_back && campaign_previous_link_has_choices())
        sprite_buttons_draw(x + 10, y + 412, briefing_back_button, 1);
}

void briefing_foreground()
{
    briefing_foreground_common(true);
}

void briefing_second_foreground()
{
    briefing_foreground_common(false);
}

// True only when a button took the click. The arrows are handled last and are not reported, so
// after them the caller still goes on to its own rules.
bool briefing_input_common(bool with_back)
{
    int32_t x = briefing_origin_x;
    int32_t y = briefing_origin_y;
    if (sprite_step(x + 564, y + 410, briefing_ok_button, 1))
        return true;
    if (sprite_step(x + 110, y + 416, briefing_buttons, 2))
        return true;
    if (with_back && campaign_previous_link_has_choices() &&
        sprite_step(x + 10, y + 412, briefing_back_button, 1))
        return true;
    mission_briefing_arrows_mouse();
    return false;
}

void briefing_input()
{
    // Nothing follows, so the result is dropped; a right click has no effect on the first
    // briefing.
    briefing_input_common(true);
}

// Shown again during play, the briefing is a dialog over the city: a right click goes back to it.
void briefing_second_input()
{
    if (briefing_input_common(false))
        return;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        mission_flow_continue();
}

void new_player_foreground()
{
    sprite_buttons_redraw_all = 1;
    new_player_draw();
    sprite_buttons_draw(dlg_x() + 464, dlg_y() + 249, new_player_ok_button, 1);
    // This screen's foreground reads its own buttons: the right release that opens the player list is
    // taken here, before the input pass runs.
    if (generic_step(dlg_x() + 352, dlg_y() + 246, new_player_name_button, 1))
        return;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        // The input pass of this same frame runs for whatever screen is then current. With the
        // edge still set, the player list would take the release as its own and go to the main
        // menu.
        screen_mouse_edge_clear(MOUSE_RIGHT_RELEASE);
        player_list_open();
    }
}

void new_player_input()
{
    // Field 1 edits the player name; it is set up over the name the first time.
    player_name_field_select();
    if (sprite_step(dlg_x() + 464, dlg_y() + 249, new_player_ok_button, 1))
        return;
    // Enter in the name field goes on in the mission flow without the OK button.
    if (enter_pressed_in_field())
        mission_flow_continue();
}

// First of the closing pictures: a click leads to 56, where exit_last_input ends the program.
void exit_first_input()
{
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE) || screen_mouse_edge(MOUSE_LEFT_PRESS))
        screen_change(56);
}

// Used by pictures 56 and 57. It asks for the end but stays on its screen until the request is
// acted on.
void exit_last_input()
{
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE) || screen_mouse_edge(MOUSE_LEFT_PRESS)) {
        shell_quit_request();
        screen_redraw_request = 1;
    }
}

void notice_input()
{
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE) || screen_mouse_edge(MOUSE_LEFT_PRESS))
        screen_change(0);
}

// Unlike the notice picture, this one waits for the left release, so the whole click is used up
// before the main menu appears.
void title_picture_input()
{
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE) || screen_mouse_edge(MOUSE_LEFT_RELEASE))
        screen_change(0);
}

void new_game_foreground()
{
    sprite_buttons_redraw_all = 1;
    sprite_buttons_draw(dlg_x(), dlg_y(), new_game_window_buttons, new_game_buttons());
    if (new_game_difficulty_enabled())
        sprite_buttons_draw(dlg_x(), dlg_y(), new_game_difficulty_buttons, 2);
    // Drawn after the buttons, and so over them where they meet.
    new_game_list_draw();
}

void new_game_input()
{
    // As on the player list, a drag of the scroll bar ends the pass before rows or buttons can
    // answer.
    if (new_game_scrollbar_drag())
        return;
    if (sprite_step(dlg_x(), dlg_y(), new_game_window_buttons, new_game_buttons()))
        return;
    if (new_game_difficulty_enabled() && sprite_step(dlg_x(), dlg_y(), new_game_difficulty_buttons, 2))
        return;
    // The toggle exists only in campaign mode. It has the second hover index, because the rows
    // tested next write the first.
    if (new_game_campaign_mode &&
        generic_step_2(dlg_x() + 350, dlg_y() + 410, new_game_mode_toggle_button, 1))
        return;
    // Limited to the rows now visible, so the empty part of a short list takes no clicks.
    if (generic_step(dlg_x(), dlg_y(), new_game_row_buttons,
                     clamp_count(new_game_visible_rows(), NEW_GAME_MAX_ROWS)))
        return;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        new_game_cancel();
}

// ---- 62 keep display mode, 64-68 videos and victory ---------------------------------------------

void keep_display_input()
{
    if (generic_step(dlg_x() + 80, dlg_y() + 64, keep_display_mode_buttons, 1))
        return;
    // The time limit is checked in every frame in which the button was not clicked, so a player
    // who cannot see the picture need not do anything.
    display_mode_timeout_check();
}

// The start-up videos: a video screen asks for its video every frame; when none can be played the
// player moves straight on to the next screen of the chain. The player changes the screen without a
// redraw for a plain request, so without one the title picture after a missing credits video would
// never be drawn: the chain asks for it itself.
void start_video(const char *path, bool logo_size, int32_t next)
{
    // Centres a picture of 500 by 292 or of 640 by 480. On 1024 by 768 that gives (262, 238) for
    // the first and (192, 144) for the second.
    int32_t w = display_state.width;
    int32_t h = display_state.height;
    int32_t x = logo_size ? (w - 500) / 2 : (w - 640) / 2;
    int32_t y = logo_size ? (h - 292) / 2 : (h - 480) / 2;
    video_request = 1;
    shell_backbuffer_clear();
    if (!video_play(path, x, y, 1, next))
        screen_redraw_request = 1;
}

// The start-up chain follows the last argument: 68 plays the logo and leads to 64, the intro, then
// 65, the credits, and 60, the title picture.
void logo_video_input()
{
    start_video("smk\\logo.smk", true, 64);
}

void intro_video_input()
{
    start_video("smk\\intro.smk", true, 65);
}

// The last link of the chain and the only one with the 640 by 480 placing.
void credits_video_input()
{
    start_video("smk\\credits.smk", false, 60);
}

// A screen without a picture that does its work in one input pass: it ranks the mission and then
// hands over to a timed screen. 51 is the id of the mission result.
void victory_step_input()
{
    ambient_channel_counter = 0;
    high_score_rank_mission();
    timed_screen_open(2, 51, 1000);
}

void victory_dialog_input()
{
    // A press of the frame that opened the window was meant for the city under it.
    if (frame_screen_first_drawn())
        return;
    // The first mission of the first period on no custom map offers one button; any of the three
    // conditions gives all three. Mission 1 with period 0 and flag 0 gives 1, mission 2 gives 3.
    bool full = settings_record.campaign_mission > 1 || settings_record.campaign_period != 0 ||
                settings_record.custom_map_flag != 0;
    generic_step(mission_result_panel_x, mission_result_panel_y, victory_dialog_buttons, full ? 3 : 1);
}

// ---- 69 difficulty, 74 Bink video, 81 name list, 83 high scores, 84 message box, 85 commands -------

void difficulty_input()
{
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE)) {
        // Leaves through its own close routine, so the way back is decided there.
        difficulty_dialog_close();
        return;
    }
    if (image_step(dlg_x() + 288, dlg_y() + 112, difficulty_image_buttons, 2))
        return;
    generic_step(dlg_x(), dlg_y(), difficulty_buttons, 1);
}

void bink_foreground()
{
    // The player can be gone while the screen is still up, so its existence is tested before a
    // frame is drawn.
    if (bink_player_exists())
        bink_player_draw_frame();
}

// As on the Smacker screen, a message with a video takes all input itself, ahead of the player
// test. Otherwise either release stops the video, and the else keeps both from stopping it in one
// frame.
void bink_input()
{
    if (message_video_playing) {
        message_dialog_input();
        return;
    }
    if (!bink_player_exists())
        return;
    if (screen_mouse_edge(MOUSE_RIGHT_RELEASE))
        bink_player_stop();
    else if (screen_mouse_edge(MOUSE_LEFT_RELEASE))
        bink_player_stop();
}

// The list's cells act on a release: only on the release of a left press made on the list. The new-player
// screen opens the list on a press, and the release of that click picked the name under the pointer.
bool name_list_pressed_here;

// This screen tests its cells in the foreground pass, and its input pass only closes it. A press
// in the first drawn frame belongs to the screen before, so that frame clears the flag instead of
// reading the edge.
void name_list_foreground()
{
    if (frame_screen_first_drawn())
        name_list_pressed_here = false;
    else if (screen_mouse_edge(MOUSE_LEFT_PRESS))
        name_list_pressed_here = true;
    int32_t x = 0;
    int32_t y = 0;
    player_name_list_position(&x, &y);
    if (!name_list_pressed_here) {
        // Until a press has been made on the list the cells only light up under the pointer; the
        // click handler is left out, so a foreign release picks nothing.
        hovered_button_index =
            layout_buttons_apply(x, y, player_name_cells, PLAYER_NAME_CELLS,
                                 generic_button_at(x, y, player_name_cells, PLAYER_NAME_CELLS));
    } else if (generic_step(x, y, player_name_cells, PLAYER_NAME_CELLS)) {
        // A name was picked and the list may no longer be the current screen, so it is not painted
        // once more.
        return;
    }
    player_name_list_draw();
}

void name_list_input()
{
    // Back to the new-player screen without picking a name.
    close_on(MOUSE_RIGHT_RELEASE, 54);
}

void highscore_foreground()
{
    highscore_screen_draw();
    sprite_buttons_draw(dlg_x(), dlg_y(), highscore_sprite_buttons, 2);
}

void highscore_input()
{
    // The main menu is the only way out by right click; then comes the scroll bar, ahead of the
    // two buttons.
    if (close_on(MOUSE_RIGHT_RELEASE, 0))
        return;
    if (highscore_scrollbar_drag())
        return;
    sprite_step(dlg_x(), dlg_y(), highscore_sprite_buttons, 2);
}

void message_box_input()
{
    // The number of buttons depends on the message, so it is limited to the table. The origin is
    // (0, 0): the table holds full screen positions, and whoever opens the box has to place them.
    int32_t count = clamp_count(message_box_button_count, MESSAGE_BOX_MAX_BUTTONS);
    generic_step(0, 0, message_box_buttons, count);
}

} // namespace

// clang-format off
const ScreenRoutines screen_table[SCREEN_COUNT] = {
    /*  0 main menu */            {main_menu_background, main_menu_foreground, main_menu_input},
    /*  1 city */                 {city_screen_draw_background, city_foreground, city_input},
    /*  2 side-panel slide */     {nullptr, side_panel_slide_step, panel_slide_input},
    /*  3 drop-down menu */       {city_screen_draw_background, dropdown_foreground, dropdown_input},
    /*  4 timed picture */        {mission_start_screen_draw, nullptr, timed_screen_tick},
    /*  5 message dialog */       {message_dialog_draw_background, message_dialog_draw_foreground, message_dialog_input},
    /*  6 build menu */           {build_menu_draw_background, build_menu_foreground, build_menu_input},
    /*  7 advisors */             {advisor_screen_draw_background, advisors_foreground, advisors_input},
    /*  8 overlay menu */         {overlay_menu_draw_background, overlay_menu_foreground, overlay_menu_input},
    /*  9 building info */        {building_info_background, building_info_draw_foreground, building_info_handle_input},
    /* 10 display options */      {option_dialog_draw_background, display_options_draw, display_options_input},
    /* 11 sound options */        {option_dialog_draw_background, sound_options_foreground, sound_options_input},
    /* 12 speed options */        {option_dialog_draw_background, speed_options_foreground, speed_options_input},
    /* 13 load/save dialog */     {file_dialog_draw, file_dialog_draw, file_dialog_input},
    /* 14 numeric entry */        {nullptr, numeric_entry_foreground, numeric_entry_input},
    /* 15 selection list */       {nullptr, select_list_foreground, select_list_input},
    /* 16 map file dialog */      {map_dialog_draw, map_dialog_draw, map_dialog_input},
    /* 17 message list */         {message_list_background, city_message_list_draw, city_message_list_handle_input},
    /* 18 side panel only */      {nullptr, nullptr, side_panel_only_input},
    /* 19 Smacker video */        {nullptr, smacker_foreground, smacker_input},
    /* 20 empire map */           {empire_map_draw, empire_map_foreground, empire_map_input},
    /* 21 empire editor */        {nullptr, empire_editor_foreground, empire_editor_input},
    /* 22 editor dialog */        {city_screen_draw_background, start_year_dialog_draw, editor_22_input},
    /* 23 period select */        {period_select_background_draw, period_select_foreground, period_select_input},
    /* 24 event detail */         {city_screen_draw_background, editor_event_detail_draw, editor_24_input},
    /* 25 editor dialog */        {city_screen_draw_background, flood_dialog_draw, editor_25_input},
    /* 26 */                      {nullptr, nullptr, nullptr},
    /* 27 editor list */          {city_screen_draw_background, allowed_buildings_draw, editor_27_input},
    /* 28 editor dialog */        {city_screen_draw_background, goals_draw, editor_28_input},
    /* 29 */                      {nullptr, nullptr, nullptr},
    /* 30 legion orders */        {city_screen_draw_background, order_mode_foreground, order_mode_input},
    /* 31 transport orders */     {city_screen_draw_background, order_mode_foreground, order_mode_input},
    /* 32 warship orders */       {city_screen_draw_background, order_mode_foreground, order_mode_input},
    /* 33 */                      {nullptr, nullptr, nullptr},
    /* 34 */                      {nullptr, nullptr, nullptr},
    /* 35 city tooltip */         {tooltip_draw_city, city_tooltip_foreground, nullptr},
    /* 36 empire editor dialog */ {nullptr, editor_dialog_36_draw, editor_36_input},
    /* 37 editor dialog */        {city_screen_draw_background, scenario_settings_draw, editor_37_input},
    /* 38 trade-route dialog */   {trade_route_dialog_draw, trade_route_dialog_foreground, trade_route_dialog_input},
    /* 39 event list */           {city_screen_draw_background, editor_event_list_draw, editor_39_input},
    /* 40 trade good dialog */    {trade_good_background, trade_good_foreground, trade_good_input},
    /* 41 */                      {nullptr, nullptr, nullptr},
    /* 42 labour priority */      {labour_priority_background, labour_priority_dialog_highlight_draw, labour_priority_input},
    /* 43 festival dialog */      {festival_dialog_background, festival_dialog_foreground, festival_dialog_input},
    /* 44 salary dialog */        {salary_background, salary_foreground, salary_input},
    /* 45 finance dialog */       {finance_45_background, finance_45_foreground, finance_45_input},
    /* 46 gift dialog */          {gift_background, gift_foreground, gift_input},
    /* 47 player list */          {player_list_draw_background, player_list_foreground, player_list_input},
    /* 48 continue menu */        {continue_menu_draw_background, continue_menu_draw, continue_menu_input},
    /* 49 */                      {nullptr, nullptr, nullptr},
    /* 50 */                      {nullptr, nullptr, nullptr},
    /* 51 mission result */       {mission_result_draw, mission_result_foreground, mission_result_input},
    /* 52 choice map */           {mission_choice_screen_draw, mission_choice_foreground, mission_choice_input},
    /* 53 briefing */             {mission_briefing_screen_draw, briefing_foreground, briefing_input},
    /* 54 new player */           {new_player_draw_background, new_player_foreground, new_player_input},
    /* 55 exit picture 1 */       {exit_screen_first_draw, nullptr, exit_first_input},
    /* 56 exit picture 2 */       {exit_screen_second_draw, nullptr, exit_last_input},
    /* 57 exit picture 3 */       {exit_screen_third_draw, nullptr, exit_last_input},
    /* 58 notice picture */       {notice_screen_draw, nullptr, notice_input},
    /* 59 briefing (second) */    {mission_briefing_screen_draw, briefing_second_foreground, briefing_second_input},
    /* 60 title picture */        {title_screen_draw, nullptr, title_picture_input},
    /* 61 new game */             {new_game_draw, new_game_foreground, new_game_input},
    /* 62 keep display mode */    {keep_display_mode_draw, keep_display_mode_button_draw, keep_display_input},
    /* 63 confirm popup */        {confirm_popup_draw_background, confirm_popup_draw_buttons, confirm_popup_handle_mouse},
    /* 64 intro video */          {nullptr, nullptr, intro_video_input},
    /* 65 credits video */        {nullptr, nullptr, credits_video_input},
    /* 66 victory step */         {nullptr, nullptr, victory_step_input},
    /* 67 victory dialog */       {victory_dialog_draw, victory_dialog_buttons_draw, victory_dialog_input},
    /* 68 logo video */           {nullptr, nullptr, logo_video_input},
    /* 69 difficulty */           {nullptr, difficulty_dialog_draw, difficulty_input},
    /* 70 editor dialog */        {city_screen_draw_background, gods_dialog_draw, editor_70_input},
    /* 71 empire editor pick */   {nullptr, nullptr, empire_pick_input},
    /* 72 selection list 2 */     {nullptr, select_list_foreground, select_list_input},
    /* 73 legion orders 2 */      {city_screen_draw_background, order_mode_foreground, order_mode_input},
    /* 74 Bink video */           {nullptr, bink_foreground, bink_input},
    /* 75 editor dialog */        {city_screen_draw_background, monuments_goal_draw, editor_75_input},
    /* 76 advisor dialog */       {dialog_76_background, dialog_76_foreground, dialog_76_input},
    /* 77 salary (building) */    {salary_dialog_draw, salary_foreground, salary_building_input},
    /* 78 empire editor dialog */ {nullptr, trade_prices_draw, editor_78_input},
    /* 79 advisor dialog */       {dialog_79_draw, nullptr, dialog_79_input},
    /* 80 advisor dialog */       {dialog_80_draw, nullptr, dialog_80_input},
    /* 81 name list */            {player_name_list_draw, name_list_foreground, name_list_input},
    /* 82 festival window */      {festival_window_draw_background, festival_window_foreground, festival_window_input},
    /* 83 high scores */          {highscore_screen_draw, highscore_foreground, highscore_input},
    /* 84 message box */          {nullptr, nullptr, message_box_input},
    /* 85 command window */       {nullptr, command_window_draw, command_window_input},
};
// clang-format on
static_assert(std::size(screen_table) == SCREEN_COUNT, "one row per screen id");
