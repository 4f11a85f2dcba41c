// The demo text checks' fixture: a surface (a screen, a box, a page in some state) is drawn twice, once with
// the demo text file as written and once with every placeholder ("group.number") in it replaced by a mark;
// a surface that comes out different shows a placeholder, and the entries it shows are named by halving.
#pragma once

#include "app/screen_dispatch.h"
#include "cityview/city_view.h"
#include "cityview/view_geometry.h"
#include "core/bmp.h"
#include "core/text_files.h"
#include "figure/figure_store.h"
#include "gfx/anim_counters.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "map/construction_state.h"
#include "map/map_clear.h"
#include "platform/platform.h"
#include "records/map_grid.h"
#include "records/settings_record.h"
#include "scenario/mission_flow.h"
#include "scenario/mission_start.h"
#include "scenario/period_select.h"
#include "scenario/scenario_events.h"
#include "screens/dialogs.h"
#include "screens/tooltip.h"
#include "shell/anim_timers.h"
#include "sim/building_lifecycle.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tests/support/demo_text_marks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

struct Surface {
    std::string name;
    std::function<void()> draw;
};

class DemoTextsShown : public WidgetDemoTest
{
  protected:
    static constexpr const char *DEMO_TEXT = "Mervask_Text.eng";
    static constexpr const char *MARKED_TEXT = "marked_text.eng";
    using Groups = DemoTextGroups;
    using Entry = DemoTextEntry;

    void SetUp() override
    {
        width_ = 1024;
        height_ = 768;
        WidgetDemoTest::SetUp();
        plat_clock_manual(true);
        // A fresh start has opened no selection list: an earlier test's list would show its texts.
        select_list_count = 0;
        select_list_x = 0;
        select_list_y = 0;
        // Nor has it a city: an earlier test's map, buildings and walkers would be drawn (and walk on)
        // under every screen over the city.
        no_city();
        // No building is being placed: the cost beside the cursor shows once and is gone at the next draw.
        construction_type = 0;
        construction_in_progress = 0;
        construction_tile = ConstructionTile{};
        construction_tile_locked = 0;
        preview_cost = 0;
        // Nor has it scenario events: an earlier test's invasion would be listed by the editor's event list.
        scenario_event_list_reset();
        // Nor settings of a game: with an earlier test's custom-map flag the briefing's first draw starts a
        // custom map of no name and leaves for the city screen.
        settings_record = SettingsRecord{};
        // The period page as its opening leaves it: the first period chosen, neither unlocked nor replayed.
        period_selected = 0;
        period_unlocked = 0;
        period_replay_mode = 0;
        // No mission was chosen, and the briefing is drawn as it shows once its mission has started: a start
        // from a draw here finds no mission pack, and a refused start leaves the briefing for the continue
        // menu after its box.
        chosen_map_name[0] = 0;
        briefing_started = 1;
    }
    static void no_city()
    {
        map_view_record = MapViewRecord{};
        view_orientation = 0;
        map_compute_bounds();
        map_grids_clear_all();
        building_clear_all();
        figures_clear_all();
        city_view_build_tile_table(0);
    }
    void TearDown() override
    {
        plat_clock_manual(false);
        ASSERT_EQ(text_files_load(DEMO_TEXT, "Mervask_MM.eng"), 1);
        current_screen_id = 0;
        WidgetDemoTest::TearDown();
    }

    // The back buffer after drawing the surface from a fresh start with the given text file.
    std::vector<uint16_t> drawn(const Surface &surface, const char *text_file)
    {
        EXPECT_EQ(text_files_load(text_file, "Mervask_MM.eng"), 1);
        std::fill(buffer_->pixels(), buffer_->pixels() + width_ * height_, TEST_BACKGROUND);
        plat_clock_set(100000);
        plat_srand(1);
        // The animations start over at each draw, whatever an earlier test ran them to.
        anim_timers_reset();
        anim_counters_reset();
        tooltip_id = 0;
        screen_redraw_request = 0;
        // The control that opened a dialog chooses what it shows, as the caller of a popup chooses its
        // message; a fresh start has fired and opened none.
        button_param1 = button_param2 = 0;
        confirm_popup_message = 0;
        surface.draw();
        return std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    }

    // Whether the surface draws differently from plain with the given entries marked.
    bool shows_any(const Surface &surface, const Groups &groups, const std::vector<Entry> &entries,
                   const std::vector<uint16_t> &plain)
    {
        write_text_file(MARKED_TEXT, marked(groups, entries));
        return drawn(surface, MARKED_TEXT) != plain;
    }

    // Of the entries, which in their marked set change what the surface draws, found by halving: a half
    // whose marks change nothing is dropped whole, so a handful shown among thousands costs a few dozen
    // draws.
    void shown_of(const Surface &surface, const Groups &groups, const std::vector<Entry> &entries,
                  const std::vector<uint16_t> &plain, std::vector<Entry> &shown)
    {
        if (entries.empty() || !shows_any(surface, groups, entries, plain))
            return;
        if (entries.size() == 1) {
            shown.push_back(entries[0]);
            return;
        }
        const auto half = entries.begin() + static_cast<ptrdiff_t>(entries.size() / 2);
        shown_of(surface, groups, std::vector<Entry>(entries.begin(), half), plain, shown);
        shown_of(surface, groups, std::vector<Entry>(half, entries.end()), plain, shown);
    }

    // Draws each surface with the demo texts and with their placeholders marked, and names the
    // placeholders of every surface that shows any.
    void check(const std::vector<Surface> &surfaces)
    {
        const Groups groups = demo_text_groups();
        const std::vector<Entry> placeholders = placeholder_entries(groups);
        write_text_file(MARKED_TEXT, marked(groups, placeholders));
        // With MERVASK_TEST_SHOTS naming a folder, each surface as drawn with the demo texts goes there as a
        // BMP to look at.
        const char *shots = std::getenv("MERVASK_TEST_SHOTS");
        for (const Surface &surface : surfaces) {
            SCOPED_TRACE(surface.name);
            std::vector<uint16_t> plain = drawn(surface, DEMO_TEXT);
            if (shots && *shots) {
                std::string path = std::string(shots) + "/demo_texts_" + surface.name + ".bmp";
                std::replace(path.begin() + static_cast<ptrdiff_t>(std::strlen(shots)), path.end(), ' ', '_');
                screenshot_write_bmp_from(path.c_str(), plain.data(), width_, height_, width_ * 2,
                                          PIXEL_FORMAT_555);
            }
            if (plain == drawn(surface, MARKED_TEXT))
                continue;
            // A surface that draws differently each time would name entries it does not show.
            ASSERT_TRUE(plain == drawn(surface, DEMO_TEXT)) << surface.name << " is not drawn the same twice";
            std::vector<Entry> shown;
            shown_of(surface, groups, placeholders, plain, shown);
            std::string list;
            for (const Entry &e : shown) {
                list += ' ';
                list += demo_text_placeholder(e.group, e.n);
            }
            ADD_FAILURE() << surface.name << " shows the placeholders of the demo text file:" << list;
            write_text_file(MARKED_TEXT, marked(groups, placeholders));
        }
    }
};
