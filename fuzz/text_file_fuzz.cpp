// The text file reader, then every lookup the game makes of it: each text of each group, first and second
// string, and its width in a font (which walks the text's bytes).
#include "core/text_files.h"
#include "fuzz/fuzz_support.h"
#include "gfx/text_lookup.h"
#include "tools/demo_text_files.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    static const std::vector<uint8_t> messages = demo_message_file_build({});
    fuzz_file_write("Mervask_MM.eng", messages.data(), messages.size());
    fuzz_file_write("Mervask_Text.eng", data, size);
    if (text_files_load("Mervask_Text.eng", "Mervask_MM.eng")) {
        // Numbers past a group's end run into the next groups' texts, as the game's computed ids may.
        for (int32_t group = -1; group <= TEXT_GROUP_COUNT; group++) {
            for (int32_t n : {-1, 0, 2, 99, 100000})
                if (!text_get(group, n))
                    __builtin_trap();
            if (!text_get_second(group, 1))
                __builtin_trap();
            (void)text_width_group(group, 0, 0);
        }
    }
    text_files_free();
    return 0;
}
