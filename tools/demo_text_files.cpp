// Demo text file and message file: every text is a visible placeholder naming its group and number.
#include "tools/demo_text_files.h"

#include "tools/demo_texts_first_screens.h"
#include "tools/demo_writer.h"

#include <cstring>

namespace
{

constexpr int DEMO_TEXT_GROUPS = TEXT_GROUP_COUNT;
constexpr int DEMO_TEXTS_PER_GROUP = 40;

void put_i32(std::vector<uint8_t> &bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Appends a NUL-terminated string to the block and returns its offset.
int32_t block_add(std::vector<uint8_t> &block, const std::string &text)
{
    int32_t offset = static_cast<int32_t>(block.size());
    block.insert(block.end(), text.begin(), text.end());
    block.push_back(0);
    return offset;
}

int write_demo(const std::string &root)
{
    std::vector<std::vector<std::string>> groups(DEMO_TEXT_GROUPS);
    for (int g = 0; g < DEMO_TEXT_GROUPS; g++)
        for (int n = 0; n < DEMO_TEXTS_PER_GROUP; n++)
            groups[g].push_back(std::to_string(g) + "." + std::to_string(n));
    demo_texts_first_screens(groups);
    std::vector<DemoMessage> messages(MESSAGE_TEMPLATE_COUNT);
    for (int t = 0; t < MESSAGE_TEMPLATE_COUNT; t++) {
        DemoMessage &m = messages[t];
        m.layout = MessageTemplate{};
        m.layout.template_id = static_cast<int16_t>(t);
        m.layout.kind = 1;
        m.layout.width_blocks = 30;
        m.layout.height_blocks = 20;
        m.title = "Message " + std::to_string(t);
        m.body = "Text of message " + std::to_string(t) + ".";
    }
    std::vector<uint8_t> text = demo_text_file_build(groups);
    std::vector<uint8_t> message = demo_message_file_build(messages);
    bool ok = demo_write_file(root, "Mervask_Text.eng", text.data(), text.size()) &&
              demo_write_file(root, "Mervask_MM.eng", message.data(), message.size());
    return ok ? 0 : 1;
}

DemoWriterRegistration reg("text_files", 10, write_demo);

} // namespace

std::vector<uint8_t> demo_text_file_build(const std::vector<std::vector<std::string>> &groups)
{
    std::vector<uint8_t> block;
    std::vector<int32_t> offsets(TEXT_GROUP_COUNT, -1);
    for (size_t g = 0; g < groups.size() && g < size_t(TEXT_GROUP_COUNT); g++) {
        offsets[g] = static_cast<int32_t>(block.size());
        for (const std::string &s : groups[g])
            block_add(block, s);
    }
    std::vector<uint8_t> bytes(TEXT_FILE_BLOCK_OFFSET, 0);
    for (int32_t g = 0; g < TEXT_GROUP_COUNT; g++)
        put_i32(bytes, TEXT_FILE_HEADER_SIZE + 8 * size_t(g),
                offsets[g] < 0 ? static_cast<int32_t>(block.size()) : offsets[g]);
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

std::vector<uint8_t> demo_message_file_build(const std::vector<DemoMessage> &messages)
{
    std::vector<uint8_t> block(1, 0);
    std::vector<MessageTemplate> templates(MESSAGE_TEMPLATE_COUNT, MessageTemplate{});
    for (size_t t = 0; t < messages.size() && t < size_t(MESSAGE_TEMPLATE_COUNT); t++) {
        const DemoMessage &m = messages[t];
        MessageTemplate &out = templates[t];
        out = m.layout;
        out.video_offset = m.video.empty() ? 0 : block_add(block, m.video);
        out.title_offset = m.title.empty() ? 0 : block_add(block, m.title);
        out.subtitle_offset = m.subtitle.empty() ? 0 : block_add(block, m.subtitle);
        out.body_offset = m.body.empty() ? 0 : block_add(block, m.body);
    }
    std::vector<uint8_t> bytes(MESSAGE_FILE_BLOCK_OFFSET, 0);
    std::memcpy(bytes.data() + MESSAGE_FILE_HEADER_SIZE, templates.data(),
                sizeof(MessageTemplate) * templates.size());
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

int demo_text_files_write(const std::string &root)
{
    return write_demo(root);
}
