// The layout file reader: the input as "dialog.loc", loaded into the override table, then every screen's
// buttons moved by it and a few positions looked up.
#include "app/screen_dispatch.h"
#include "fuzz/demo_seeds.h"
#include "gfx/layout_overrides.h"

namespace
{
constexpr int32_t BUTTONS_MOVED = 16;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_demo_tree_enter();
    fuzz_seed_write("dialog.loc", fuzz_file_read(LAYOUT_FILE_NAME));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_input_begin();
    fuzz_file_write(LAYOUT_FILE_NAME, data, size);
    layout_overrides_reset();
    layout_overrides_load();
    volatile uint32_t sum = 0;
    for (int32_t screen = 0; screen < LAYOUT_SCREEN_COUNT; screen++)
        for (int32_t kind : {LAYOUT_TEXT, LAYOUT_BUTTON, LAYOUT_BOX})
            if (const LayoutOverride *o = layout_override_find(kind, screen, 0, 0))
                sum = sum + static_cast<uint32_t>(o->new_x + o->width);
    for (int32_t screen = 0; screen < LAYOUT_SCREEN_COUNT; screen++) {
        current_screen_id = static_cast<uint8_t>(screen);
        GenericButton buttons[BUTTONS_MOVED] = {};
        layout_buttons_apply(0, 0, buttons, BUTTONS_MOVED, 0);
    }
    return 0;
}
