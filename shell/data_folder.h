// The game reads everything from dat/ under its working folder, so started
// anywhere else it shows little more than a read error; this says why.
#pragma once

// True when the working folder holds dat/. Otherwise prints one line on
// stderr, starting with the program's name, that says where it looked and
// where ./play.sh puts the data, and gives false; the game still runs.
bool CheckDataFolder(const char* program);
