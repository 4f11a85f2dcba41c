// The continue menu shown after a mission is won and the player chose to go on.
#pragma once

void continue_menu_open();
