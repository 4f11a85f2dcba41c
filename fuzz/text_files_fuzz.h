// What the text and message file targets share: one of the two files replaced by the input, the other the
// demo tree's; once both load, a few strings of every text group and every message template's title,
// subtitle, body and video name are looked up to their ends.
#pragma once

#include "core/text_files.h"
#include "fuzz/demo_seeds.h"
#include "gfx/text_lookup.h"

#include <cstring>

constexpr const char *FUZZ_TEXT_FILE = "Mervask_Text.eng";
constexpr const char *FUZZ_MESSAGE_FILE = "Mervask_MM.eng";

inline void text_files_fuzz_init(const char *replaced, const char *seed_name)
{
    fuzz_demo_tree_enter();
    fuzz_seed_write(seed_name, fuzz_file_read(replaced));
}

inline void text_files_fuzz_one(const char *replaced, const uint8_t *data, size_t size)
{
    // A few strings of each group: every lookup looks at the whole group index.
    constexpr int32_t STRINGS_TRIED[] = {0, 1, 2, 9, 39};
    fuzz_input_begin();
    fuzz_file_write(replaced, data, size);
    text_files_free();
    if (!text_files_load(FUZZ_TEXT_FILE, FUZZ_MESSAGE_FILE))
        return;
    const auto length = [](const char *text) { return text ? std::strlen(text) : 0; };
    volatile size_t total = 0;
    for (int32_t group = 0; group < TEXT_GROUP_COUNT; group++)
        for (int32_t n : STRINGS_TRIED)
            total = total + length(text_get(group, n));
    for (int32_t t = 0; t < MESSAGE_TEMPLATE_COUNT; t++)
        total = total + length(message_title(t)) + length(message_subtitle(t)) + length(message_body(t)) +
                length(message_video(t));
}
