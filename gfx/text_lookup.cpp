// Text lookup by (group, number) over the loaded string block, bounded by the block and by the group.
#include "gfx/text_lookup.h"

#include "gfx/text_draw.h"

namespace
{

const char empty_text[1] = {'\0'};
const MessageTemplate empty_template{};

// Where the group's strings end: the start of the next group in block order, else the block's end.
// Groups are not stored in order and empty groups share offsets, so all offsets are looked at.
int32_t group_end(int32_t start)
{
    int32_t end = text_string_block_size;
    for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++) {
        int32_t o = text_group_index[g].offset;
        if (o > start && o < end)
            end = o;
    }
    return end;
}

const char *lookup(int32_t group, int32_t n)
{
    if (group < 0 || group >= TEXT_GROUP_COUNT || n < 0)
        return empty_text;
    const auto *block = reinterpret_cast<const uint8_t *>(text_string_block);
    int32_t p = text_group_index[group].offset;
    if (p < 0 || p >= text_string_block_size)
        return empty_text;
    const int32_t end = group_end(p);
    // A NUL ends a string unless the byte before it is a control byte (1..31), which keeps the NUL.
    while (n > 0) {
        if (p >= end)
            return empty_text;
        if (block[p] == 0) {
            uint8_t before = p > 0 ? block[p - 1] : 0;
            if (before == 0 || before >= 32)
                n--;
        }
        p++;
    }
    while (p < end && block[p] < 32)
        p++;
    if (p >= end)
        return empty_text;
    return text_string_block + p;
}

} // namespace

const char *text_current_pointer = empty_text;
const char *text_second_pointer = empty_text;

const char *text_get(int32_t group, int32_t n)
{
    text_current_pointer = lookup(group, n);
    return text_current_pointer;
}

const char *text_get_second(int32_t group, int32_t n)
{
    text_second_pointer = lookup(group, n);
    return text_second_pointer;
}

int32_t text_width_group(int32_t group, int32_t n, int32_t font)
{
    return text_width(text_get(group, n), font);
}

const MessageTemplate *message_template_get(int32_t t)
{
    if (t < 0 || t >= MESSAGE_TEMPLATE_COUNT)
        return &empty_template;
    return &message_templates[t];
}

const char *message_string_at(int32_t offset)
{
    if (offset < 0 || offset >= message_string_block_size)
        return empty_text;
    return message_string_block + offset;
}

const char *message_title(int32_t t)
{
    return message_string_at(message_template_get(t)->title_offset);
}

const char *message_subtitle(int32_t t)
{
    return message_string_at(message_template_get(t)->subtitle_offset);
}

const char *message_body(int32_t t)
{
    return message_string_at(message_template_get(t)->body_offset);
}

const char *message_video(int32_t t)
{
    int32_t offset = message_template_get(t)->video_offset;
    return offset == 0 ? empty_text : message_string_at(offset);
}
