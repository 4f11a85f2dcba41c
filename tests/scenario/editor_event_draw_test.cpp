// The event list's type names: a type outside the known ones names nothing, even where the text group
// holds a string at that number.
#include "core/text_files.h"
#include "gfx/text_lookup.h"
#include "scenario/editor_event_panels.h"
#include "scenario/scenario_events.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

constexpr int32_t TYPE_NAME_GROUP = 156;

// Puts the text lookup back to its empty state however the test ends.
struct TextBlockGuard {
    ~TextBlockGuard()
    {
        text_files_free();
    }
};

TEST(EditorEventDrawTest, TypeNamesStopAtTheLastKnownType)
{
    // Group 156 holds more strings than there are event types; every other group is empty.
    std::string bytes;
    for (int32_t i = 0; i < EVENT_TYPE_COUNT + 3; i++)
        bytes += "type " + std::to_string(i) + '\0';
    std::vector<char> block(bytes.begin(), bytes.end());
    const TextBlockGuard guard;
    block.resize(bytes.size() + TEXT_BLOCK_NUL_PADDING, '\0');
    text_string_block = block.data();
    text_string_block_size = static_cast<int32_t>(bytes.size());
    for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++)
        text_group_index[g].offset = g <= TYPE_NAME_GROUP ? 0 : text_string_block_size;

    EXPECT_STREQ(scenario_event_type_name(0), "type 0");
    EXPECT_STREQ(scenario_event_type_name(EVENT_TYPE_COUNT - 1), "type 23");
    ASSERT_STREQ(text_get(TYPE_NAME_GROUP, EVENT_TYPE_COUNT), "type 24") << "the group runs past the types";
    for (int32_t type : {-1, EVENT_TYPE_COUNT, EVENT_TYPE_COUNT + 2, 0x7fff}) {
        SCOPED_TRACE(type);
        EXPECT_STREQ(scenario_event_type_name(type), "");
    }
}

} // namespace
