// The message file reader, then every lookup of each template: its fields, title, subtitle, body and
// video name, and strings at offsets the templates name.
#include "core/text_files.h"
#include "fuzz/fuzz_support.h"
#include "gfx/text_lookup.h"
#include "tools/demo_text_files.h"

#include <cstring>
#include <vector>

// Pairs each input, as the message file, with a fixed text file, so only the input's bytes vary
// between runs. Lookups run only after a successful load, while the free runs on both paths.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    static const std::vector<uint8_t> texts = demo_text_file_build({{"0.0"}, {"1.0", "1.1"}});
    fuzz_file_write("Mervask_Text.eng", texts.data(), texts.size());
    fuzz_file_write("Mervask_MM.eng", data, size);
    if (text_files_load("Mervask_Text.eng", "Mervask_MM.eng")) {
        size_t total = 0;
        // Runs one index past each end: -1 and MESSAGE_TEMPLATE_COUNT must also give strings that
        // strlen can read, since only m is checked for null.
        for (int32_t t = -1; t <= MESSAGE_TEMPLATE_COUNT; t++) {
            const MessageTemplate *m = message_template_get(t);
            for (const char *s : {message_title(t), message_subtitle(t), message_body(t), message_video(t)})
                total += std::strlen(s);
            if (m)
                total += std::strlen(message_string_at(m->body_offset)) +
                         std::strlen(message_string_at(m->video_offset));
        }
        // With a block of 100 bytes this tries 99, the last byte, and 100, the first beyond it.
        for (int32_t offset : {-1, 0, 1, message_string_block_size - 1, message_string_block_size, INT32_MAX})
            total += std::strlen(message_string_at(offset));
        // Testing the sum keeps the strlen results in use.
        if (total == SIZE_MAX)
            __builtin_trap();
    }
    text_files_free();
    return 0;
}
