// The layout override reader ("dialog.loc"), then every override it kept put to use on its screen: texts
// and numbers drawn, frames and strips drawn at the new place and size, buttons moved, in a small back
// buffer that most of them fall across or outside of.
#include "app/screen_dispatch.h"
#include "fuzz/fuzz_support.h"
#include "gfx/draw_state.h"
#include "gfx/layout_overrides.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write(LAYOUT_FILE_NAME, data, size);
    layout_overrides_reset();
    layout_overrides_load();

    static std::vector<uint16_t> back(160 * 120);
    draw_state = DrawState{};
    draw_state_set_buffer(back.data(), 160, 120);
    for (int32_t screen = 0; screen < LAYOUT_SCREEN_COUNT; screen++) {
        current_screen_id = static_cast<uint8_t>(screen);
        const LayoutScreenOverrides &s = layout_override_table[screen];
        for (const LayoutOverride &o : s.texts) {
            layout_text_draw(5, 0, o.key_x, o.key_y, 0, 0, 0, 0);
            layout_text_draw_wrapped(5, 1, o.key_x, o.key_y, 100, 0, 0, 0, 0);
            layout_number_draw(-1234, '+', "x", o.key_x, o.key_y, 0, 0, 0, 0);
        }
        for (const LayoutOverride &o : s.boxes) {
            layout_button_frame_draw(o.key_x, o.key_y, 40, 20, 1, 0, 0);
            layout_strip_draw(0, o.key_x, o.key_y, 3, 1, 0, 0, 0);
        }
        GenericButton buttons[4] = {};
        for (int32_t b = 0; b < 4; b++)
            buttons[b] = GenericButton{static_cast<int16_t>(10 * b),
                                       0,
                                       static_cast<int16_t>(10 * b + 8),
                                       8,
                                       nullptr,
                                       nullptr,
                                       0,
                                       0,
                                       0};
        layout_buttons_apply(0, 0, buttons, 4, 0);
    }
    current_screen_id = 0;
    layout_overrides_reset();
    return 0;
}
