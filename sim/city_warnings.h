// On-screen warnings.
#pragma once

// Raises a warning by id, draws warnings, resets their layout.
void city_warnings_draw();
void city_warning_show(int32_t id);
void city_warning_layout_reset();
