// Demo text file and message file: a few texts have wording of their own; every other text is a visible
// placeholder naming its group and number ("g.n").
#include "tools/demo_text_files.h"

#include "tools/demo_events.h"
#include "tools/demo_texts_advisors.h"
#include "tools/demo_texts_buildinginfo.h"
#include "tools/demo_texts_buildings.h"
#include "tools/demo_texts_chrome.h"
#include "tools/demo_texts_editor.h"
#include "tools/demo_texts_first_screens.h"
#include "tools/demo_texts_flow.h"
#include "tools/demo_texts_message_list.h"
#include "tools/demo_texts_messages.h"
#include "tools/demo_texts_monuments.h"
#include "tools/demo_texts_walkers.h"
#include "tools/demo_texts_warnings.h"
#include "tools/demo_writer.h"

#include <cstring>

namespace
{

// Builds the demo text file and message file in memory and writes both into a root folder. The
// group table starts as placeholders, is overlaid with named_texts and then passes through the
// wording functions, which change it in place, so a later layer wins over an earlier one. Messages
// likewise get default titles and bodies before their own wording. Each builder packs its strings,
// NUL-terminated, into one block and puts a table of offsets into that block ahead of it.
constexpr int DEMO_TEXT_GROUPS = TEXT_GROUP_COUNT;
// Texts per group unless the group is listed below: every number the program looks up in a group is
// there, computed ones (a base plus an id) included.
constexpr int DEMO_TEXTS_PER_GROUP = 100;

// The count replaces the default and may be smaller: {5, 120} creates texts 0 to 119, {92, 94}
// only 0 to 93.
struct GroupLength {
    int group;
    int count;
};
// clang-format off
const GroupLength long_groups[] = {
    {5, 120},   {19, 220},  {41, 223},  {28, 151},  {44, 217},  {61, 220},  {66, 180},  {90, 101},  {92, 94},
    {94, 96},   {96, 98},   {100, 102}, {102, 104}, {104, 106}, {106, 108}, {108, 110}, {110, 112},
    {112, 114}, {114, 116}, {115, 101}, {118, 120}, {120, 122}, {122, 124}, {124, 126}, {127, 200},
    {264, 266}, {266, 268}, {268, 270}, {270, 272}, {272, 274}, {274, 276}, {276, 278}, {278, 280},
    {280, 282}, {284, 286}, {286, 288}, {288, 290}, {290, 292}, {292, 294}, {332, 335}, {547, 538},
    {550, 552}, {552, 554}, {554, 556}, {556, 558}, {558, 560}, {560, 562}, {562, 564}, {564, 566},
    {566, 568}, {576, 578},
};

// Texts with a wording of their own: names the program starts with, window and box titles, the message
// box's button words, unit words and the warnings whose meaning the program gives (warning w is text
// 19/(w - 2)).
struct DemoText {
    // Group and n index the finished placeholder table without a bounds check, so a pair must lie
    // inside the group's length. 5/111 fits only because long_groups gives group 5 120 texts; the
    // default of 100 would end before it.
    int group;
    int n;
    const char *text;
};
const DemoText named_texts[] = {
    {5, 0, "Quit Mervask"},
    {5, 1, "Do you really want to leave the game?"},
    {5, 24, "This file was written by another version of the game and cannot be read."},
    {5, 25, "Cannot read the file"},
    {5, 108, "Herd points"},
    {5, 109, "A herd point stands on ground its animals cannot use. Move it before saving the map."},
    {5, 110, "File exists"},
    {5, 111, "A saved game of that name exists. Replace it?"},
    {9, 5, "Player"},
    {9, 6, "Savegame"},
    {9, 7, "Newmap"},
    {9, 9, "Mervask"},
    {11, 7, "Loading pictures"},
    {11, 8, "Loading buildings"},
    {11, 9, "Loading enemies"},
    {11, 10, "Loading the interface"},
    {11, 11, "Loading the land"},
    {13, 1, "Right-click to close"},
    {17, 0, "View: north"},
    {17, 2, "View: east"},
    {17, 4, "View: south"},
    {17, 6, "View: west"},
    {18, 0, "No"},
    {18, 1, "Yes"},
    {18, 2, "Cancel"},
    {18, 3, "OK"},
    {18, 9, "Retry"},
    {18, 10, "Abort"},
    {18, 11, "Ignore"},
    {19, 46, "This feature is not available"},
    {19, 50, "No more than six forts"},
    {19, 55, "Change the display size and confirm"},
    {19, 61, "This house is cut off from the roads"},
    {19, 62, "This building is cut off from the roads"},
    {19, 63, "No room for another building"},
    {19, 65, "Construction undone"},
    {19, 86, "Finish the obelisk under way first"},
    {19, 89, "The city has a sun temple already"},
    {19, 92, "The farms and granaries will not feed the people these new houses bring: grow more food before "
             "you lay out more housing"},
    {20, 0, "BC"},
    {20, 1, "AD"},
};
// clang-format on

void put_i32(std::vector<uint8_t> &bytes, size_t at, int32_t value)
{
    // Lowest byte first whatever the host's order: 0x01020304 is stored as 04 03 02 01. The four
    // bytes must exist already, as nothing grows here.
    for (int i = 0; i < 4; i++)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Appends a NUL-terminated string to the block and returns its offset.
int32_t block_add(std::vector<uint8_t> &block, const std::string &text)
{
    // Taken before the insert, so it names the text's first character. With one byte in the block,
    // "Hi" gets offset 1 and the block grows to 4 bytes.
    int32_t offset = static_cast<int32_t>(block.size());
    block.insert(block.end(), text.begin(), text.end());
    block.push_back(0);
    return offset;
}

int write_demo(const std::string &root)
{
    std::vector<std::vector<std::string>> groups = demo_text_groups();
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    for (int t = 0; t < MESSAGE_TEMPLATE_COUNT; t++) {
        DemoMessage &m = messages[t];
        m.layout = MessageTemplate{};
        m.layout.urgent = 1;
        m.layout.width_blocks = 30;
        m.layout.height_blocks = 20;
        m.title = "Message " + std::to_string(t);
        m.body = "Text of message " + std::to_string(t) + ".";
    }
    // The wording must follow the loop above, which assigns a fresh layout, title and body to each
    // message and would wipe it out.
    demo_messages_flow(messages);
    demo_messages_events(messages);
    demo_messages_words(messages);
    std::vector<uint8_t> text = demo_text_file_build(groups);
    std::vector<uint8_t> message = demo_message_file_build(messages);
    // Both files are complete in memory before the first write; if that write fails, the second is
    // not tried.
    bool ok = demo_write_file(root, "Mervask_Text.eng", text.data(), text.size()) &&
              demo_write_file(root, "Mervask_MM.eng", message.data(), message.size());
    return ok ? 0 : 1;
}

// A namespace-scope object: its constructor passes write_demo on during static initialisation, so
// no code here has to call it.
DemoWriterRegistration reg("text_files", 10, write_demo);

} // namespace

// Only a group's start is stored; text n is found by passing n NULs, so even an empty text must
// keep its place. Groups {"a", "bc"} and {"d"} start at 0 and 5, and all further groups at 7, the
// block's end.
std::vector<uint8_t> demo_text_file_build(const std::vector<std::vector<std::string>> &groups)
{
    std::vector<uint8_t> block;
    // -1 marks a group that was not given; 0 could not, being the real offset of group 0.
    std::vector<int32_t> offsets(TEXT_GROUP_COUNT, -1);
    for (size_t g = 0; g < groups.size() && g < size_t(TEXT_GROUP_COUNT); g++) {
        offsets[g] = static_cast<int32_t>(block.size());
        for (const std::string &s : groups[g])
            block_add(block, s);
    }
    std::vector<uint8_t> bytes(TEXT_FILE_BLOCK_OFFSET, 0);
    // Entries are 8 bytes apart but only the first 4 are written; the rest keep the zeros of the
    // fill above.
    for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++)
        put_i32(bytes, TEXT_FILE_HEADER_SIZE + 8 * size_t(g),
                offsets[g] < 0 ? static_cast<int32_t>(block.size()) : offsets[g]);
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

std::vector<uint8_t> demo_message_file_build(const std::vector<DemoMessage> &messages)
{
    // The leading NUL keeps offset 0 free to mean "no string"; the first real string lands at
    // offset 1.
    std::vector<uint8_t> block(1, 0);
    std::vector<MessageTemplate> templates(MESSAGE_TEMPLATE_COUNT, MessageTemplate{});
    for (size_t t = 0; t < messages.size() && t < size_t(MESSAGE_TEMPLATE_COUNT); t++) {
        const DemoMessage &m = messages[t];
        MessageTemplate &out = templates[t];
        // The layout is copied first because it carries offset fields of its own, which the four
        // lines below must replace.
        out = m.layout;
        out.video_offset = m.video.empty() ? 0 : block_add(block, m.video);
        out.title_offset = m.title.empty() ? 0 : block_add(block, m.title);
        out.subtitle_offset = m.subtitle.empty() ? 0 : block_add(block, m.subtitle);
        out.body_offset = m.body.empty() ? 0 : block_add(block, m.body);
    }
    std::vector<uint8_t> bytes(MESSAGE_FILE_BLOCK_OFFSET + block.size(), 0);
    // The structs are copied byte for byte, so MessageTemplate's memory layout is the file format,
    // in the host's byte order. Changing a field's size or position changes the file.
    std::memcpy(bytes.data() + MESSAGE_FILE_HEADER_SIZE, templates.data(),
                sizeof(MessageTemplate) * templates.size());
    std::memcpy(bytes.data() + MESSAGE_FILE_BLOCK_OFFSET, block.data(), block.size());
    return bytes;
}

std::vector<std::vector<std::string>> demo_text_groups()
{
    std::vector<std::vector<std::string>> groups(DEMO_TEXT_GROUPS);
    for (int g = 0; g < DEMO_TEXT_GROUPS; g++) {
        int count = DEMO_TEXTS_PER_GROUP;
        for (const GroupLength &l : long_groups)
            if (l.group == g)
                count = l.count;
        for (int n = 0; n < count; n++)
            groups[g].push_back(demo_text_placeholder(g, n));
    }
    for (const DemoText &t : named_texts)
        groups[t.group][t.n] = t.text;
    // These run after named_texts, so a number set in both places ends up with the wording given
    // here.
    demo_texts_first_screens(groups);
    demo_texts_message_list(groups);
    demo_texts_advisors(groups);
    demo_texts_flow(groups);
    demo_texts_events(groups);
    demo_texts_chrome(groups);
    demo_texts_editor(groups);
    demo_texts_monuments(groups);
    demo_texts_warnings(groups);
    demo_texts_buildings(groups);
    demo_texts_buildinginfo(groups);
    demo_texts_walkers(groups);
    return groups;
}

std::string demo_text_placeholder(int group, int n)
{
    return std::to_string(group) + "." + std::to_string(n);
}

int demo_text_files_write(const std::string &root)
{
    return write_demo(root);
}

void demo_text_set(std::vector<std::vector<std::string>> &groups, int group, int n, const char *text)
{
    // The sign is tested before the cast, since a negative group would turn into a huge index.
    // There is no upper limit on n: the group grows to reach it.
    if (group < 0 || static_cast<size_t>(group) >= groups.size() || n < 0)
        return;
    std::vector<std::string> &g = groups[static_cast<size_t>(group)];
    // In a group of 100 texts, n = 120 appends placeholders 100 to 120, and the last of them is
    // then replaced.
    while (g.size() <= static_cast<size_t>(n))
        g.push_back(demo_text_placeholder(group, static_cast<int>(g.size())));
    g[static_cast<size_t>(n)] = text;
}
