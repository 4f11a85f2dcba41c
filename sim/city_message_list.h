// The city message list screen (17) and the message pop-up check of the city screen.
#pragma once

void city_message_list_draw_background();
void city_message_list_draw();
void city_message_list_handle_input();
void city_message_popup_check();
