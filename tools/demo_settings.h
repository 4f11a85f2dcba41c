// Builder of the demo "Mervask.ini", used by the demo tree writer and by tests.
#pragma once

#include <string>

// The ini text: RAM 256, CPU 1000.
std::string demo_ini_text();
// Writes "Mervask.ini" into root.
int demo_settings_write(const std::string &root);
