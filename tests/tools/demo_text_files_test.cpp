// The demo text file holds words for every text the built screens and boxes show: each screen of the
// table and each box is drawn twice, once with the demo text file as written and once with every
// placeholder ("group.number") in it replaced; a surface that comes out different shows a placeholder,
// and the entries it shows are named.
#include "app/screen_dispatch.h"
#include "app/screen_table.h"
#include "core/bmp.h"
#include "core/text_files.h"
#include "gfx/message_box.h"
#include "gfx/text_lookup.h"
#include "platform/platform.h"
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

// The groups with the placeholders of the chosen groups (all when empty) replaced by a mark that draws
// differently from any of them.
Groups marked(const Groups &groups, const std::vector<int> &only = {})
{
    Groups out = groups;
    for (size_t g = 0; g < out.size(); g++) {
        if (!only.empty() && std::find(only.begin(), only.end(), int(g)) == only.end())
            continue;
        for (size_t n = 0; n < out[g].size(); n++)
            if (out[g][n] == demo_text_placeholder(int(g), int(n)))
                out[g][n] = "#";
    }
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
        surface.draw();
        return std::vector<uint16_t>(buffer_->pixels(), buffer_->pixels() + width_ * height_);
    }

    // The entries (group.number) whose placeholder the surface shows.
    std::vector<std::string> placeholders_shown(const Surface &surface, const Groups &groups)
    {
        const std::vector<uint16_t> plain = drawn(surface, DEMO_TEXT);
        std::vector<std::string> shown;
        for (size_t g = 0; g < groups.size(); g++) {
            write_text_file(MARKED_TEXT, marked(groups, {int(g)}));
            if (drawn(surface, MARKED_TEXT) == plain)
                continue;
            for (size_t n = 0; n < groups[g].size(); n++) {
                if (groups[g][n] != demo_text_placeholder(int(g), int(n)))
                    continue;
                Groups one = groups;
                one[g][n] = "#";
                write_text_file(MARKED_TEXT, one);
                if (drawn(surface, MARKED_TEXT) != plain)
                    shown.push_back(groups[g][n]);
            }
        }
        return shown;
    }
};

TEST_F(DemoTextsShown, NoBuiltScreenOrBoxShowsAPlaceholder)
{
    std::vector<Surface> surfaces;
    for (int32_t id = 0; id < SCREEN_COUNT; id++) {
        const ScreenRoutines &r = screen_table[id];
        if ((id < SCREEN_BACKGROUND_COUNT && r.background) || r.foreground)
            surfaces.push_back({"screen " + std::to_string(id), [id] {
                                    current_screen_id = static_cast<uint8_t>(id);
                                    screen_draw_background(1);
                                    current_screen_id = static_cast<uint8_t>(id);
                                    screen_draw_foreground();
                                }});
    }
    // The message box with each of its button sets, as the quit box opens it.
    for (int32_t flags = 0; flags <= 6; flags++)
        surfaces.push_back({"message box with button set " + std::to_string(flags),
                            [flags] { message_box_draw(text_get(5, 0), text_get(5, 1), flags); }});

    const Groups groups = demo_text_groups();
    write_text_file(MARKED_TEXT, marked(groups));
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
        std::string list;
        for (const std::string &entry : placeholders_shown(surface, groups))
            list += " " + entry;
        ADD_FAILURE() << surface.name << " shows the placeholders of the demo text file:" << list;
        write_text_file(MARKED_TEXT, marked(groups));
    }
}

} // namespace
