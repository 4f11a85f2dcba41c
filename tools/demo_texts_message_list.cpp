// Demo wording of the city message list window (text group 63) and the month names (text group 25).
#include "tools/demo_texts_message_list.h"

#include "tools/demo_text_files.h"

#include <cstddef>
#include <iterator>

namespace
{

// clang-format off
const char *const message_list_texts[] = {
    "Messages",
    "There are no messages.",
    "Date",
    "Subject",
    "Left click a message to read it, right click to delete it.",
    "",
    "Delete the messages already read",
};
const char *const month_names[] = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};
static_assert(std::size(month_names) == 12);
// clang-format on

} // namespace

void demo_texts_message_list(std::vector<std::vector<std::string>> &groups)
{
    for (size_t n = 0; n < std::size(message_list_texts); n++)
        if (message_list_texts[n][0])
            demo_text_set(groups, 63, static_cast<int>(n), message_list_texts[n]);
    for (size_t n = 0; n < std::size(month_names); n++)
        demo_text_set(groups, 25, static_cast<int>(n), month_names[n]);
}
