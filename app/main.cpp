// Program entry for now: opens the window and shows black frames until it is closed.
#include "platform/platform.h"

#include <cstdio>
#include <vector>

int main()
{
    constexpr int width = 640;
    constexpr int height = 480;
    if (!plat_init()) {
        std::fprintf(stderr, "could not start: %s\n", plat_last_error());
        return 1;
    }
    if (!plat_window_create("Mervask", width, height, false)) {
        std::fprintf(stderr, "could not open the window: %s\n", plat_last_error());
        plat_shutdown();
        return 1;
    }
    // One 16-bit pixel per screen dot, zero-filled and therefore black. A row takes 640 * 2 = 1280
    // bytes, the pitch handed to plat_present.
    std::vector<uint16_t> frame(static_cast<size_t>(width) * height, 0);
    for (bool running = true; running;) {
        PlatMessage message;
        // Empties the queue before presenting. A close message only clears running, so this pass
        // still presents and waits once more before the loop ends.
        while (plat_peek_message(&message, true))
            if (message.type == PLAT_MSG_CLOSE)
                running = false;
        if (plat_surface_lost())
            plat_surface_restore();
        plat_present(frame.data(), width, height, width * 2, true);
        plat_wait_message(20);
    }
    plat_shutdown();
    return 0;
}
