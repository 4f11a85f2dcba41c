// The demo text file holds words for every text the built screens and boxes show: each screen of the
// table and each box is drawn twice, once with the demo text file as written and once with every
// placeholder ("group.number") in it replaced; a surface that comes out different shows a placeholder,
// and the entries it shows are named.
#include "app/screen_dispatch.h"
#include "app/screen_table.h"
#include "core/bmp.h"
#include "core/text_files.h"
#include "gfx/button_params.h"
#include "gfx/confirm_popup.h"
#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "platform/platform.h"
#include "scenario/player_profiles.h"
#include "screens/city_chrome.h"
#include "screens/tooltip.h"
#include "tests/gfx/widget_demo_fixture.h"
#include "tools/demo_text_files.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

constexpr const char *DEMO_TEXT = "Mervask_Text.eng";
constexpr const char *MARKED_TEXT = "marked_text.eng";

using Groups = std::vector<std::vector<std::string>>;

struct Entry {
    int group;
    int n;
};

// Every entry of the groups that still holds its placeholder.
std::vector<Entry> placeholder_entries(const Groups &groups)
{
    std::vector<Entry> out;
    for (size_t g = 0; g < groups.size(); g++)
        for (size_t n = 0; n < groups[g].size(); n++)
            if (groups[g][n] == demo_text_placeholder(int(g), int(n)))
                out.push_back({int(g), int(n)});
    return out;
}

// The groups with the given entries replaced by a mark that draws differently from any placeholder.
Groups marked(const Groups &groups, const std::vector<Entry> &entries)
{
    Groups out = groups;
    for (const Entry &e : entries)
        out[e.group][e.n] = "#";
    return out;
}

void write_text_file(const char *name, const Groups &groups)
{
    std::vector<uint8_t> bytes = demo_text_file_build(groups);
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

struct Surface {
    std::string name;
    std::function<void()> draw;
};

class DemoTextsShown : public WidgetDemoTest
{
  protected:
    void SetUp() override
    {
        width_ = 1024;
        height_ = 768;
        WidgetDemoTest::SetUp();
        plat_clock_manual(true);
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
};

TEST_F(DemoTextsShown, NoBuiltScreenOrBoxShowsAPlaceholder)
{
    std::vector<Surface> surfaces;
    for (int32_t id = 0; id < SCREEN_COUNT; id++) {
        const ScreenRoutines &r = screen_table[id];
        if ((id < SCREEN_BACKGROUND_COUNT && r.background) || r.foreground)
            surfaces.push_back({"screen " + std::to_string(id), [id] {
                                    // The slide moves on at each draw: every draw shows its middle.
                                    if (id == SCREEN_PANEL_SLIDE)
                                        side_panel_slide_step_count = SIDE_PANEL_SLIDE_STEPS / 2;
                                    current_screen_id = static_cast<uint8_t>(id);
                                    screen_draw_background(1);
                                    current_screen_id = static_cast<uint8_t>(id);
                                    screen_draw_foreground();
                                }});
    }
    // The player-profile popups, each as the confirm popup shows it.
    for (const int32_t message : {PLAYER_POPUP_DELETE, PLAYER_POPUP_NAME_TAKEN, PLAYER_POPUP_NO_PLAYER})
        surfaces.push_back({"confirm popup " + std::to_string(message), [message] {
                                confirm_popup_message = message;
                                current_screen_id = SCREEN_CONFIRM_POPUP;
                                confirm_popup_draw_background();
                                confirm_popup_message = 0;
                            }});
    // The message box with each of its button sets, as the quit box opens it.
    for (int32_t flags = 0; flags <= 6; flags++)
        surfaces.push_back({"message box with button set " + std::to_string(flags),
                            [flags] { message_box_draw(text_get(5, 0), text_get(5, 1), flags); }});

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
        for (const Entry &e : shown)
            list += " " + demo_text_placeholder(e.group, e.n);
        ADD_FAILURE() << surface.name << " shows the placeholders of the demo text file:" << list;
        write_text_file(MARKED_TEXT, marked(groups, placeholders));
    }
}

} // namespace
