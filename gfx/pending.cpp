// Minimal bodies for services of this subsystem that are not built yet; each is replaced by the real one.

#include "app/text_files.h"
#include "gfx/button_params.h"
#include "gfx/message_box.h"
#include "gfx/text_input.h"
#include "gfx/text_lookup.h"
#include "platform/platform.h"

int32_t button_param1;
int32_t button_param2;

const char *text_get(int32_t group, int32_t number)
{
    if (group < 0 || group >= TEXT_GROUP_COUNT || number < 0 || !text_string_block)
        return "";
    int32_t at = text_group_index[group].offset;
    for (int32_t i = 0; i < number && at >= 0 && at < text_string_block_size; i++)
        while (at < text_string_block_size && text_string_block[at++] != '\0') {
        }
    return at >= 0 && at < text_string_block_size ? text_string_block + at : "";
}

int32_t message_box_run(const char *title, const char *text, int32_t)
{
    return plat_message_box_yes_no(title, text) == PLAT_ANSWER_YES ? MESSAGE_BOX_ANSWER_YES : 7;
}

void text_input_char(int32_t) {}
void text_input_backspace() {}
void text_input_enter() {}
void text_input_delete() {}
void text_input_cursor_end() {}
void text_input_cursor_home() {}
void text_input_cursor_left() {}
void text_input_cursor_right() {}
void text_input_toggle_insert() {}
