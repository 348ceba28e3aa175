// The game reads everything from dat/ under its working folder, so started
// anywhere else, or where it may not read dat/, it shows little more than a
// read error; this says why, and gives that screen a way out.
#pragma once

#include <system_error>

// Why dat/ under the working folder cannot be read, or no error when it can:
// it must be a folder that may be listed and whose entries may be reached.
std::error_code ProbeDataFolder();

// True when the working folder holds a readable dat/. Otherwise prints one
// line on stderr, starting with the program's name, that says what it could
// not read and where (and, for a missing dat/, where ./play.sh puts it), and
// gives false; the game still runs.
bool CheckDataFolder(const char* program);

// Without its data the game has nothing to show but read errors, and a
// full-screen window has no close button, so after a failed check Esc ends
// the program. Called at the top of every frame, with the keys as they stand
// then: true when the program should end. A press counts only once the key
// has been seen up, so the Esc that answered the start-up question does not.
bool EscapeLeavesReadErrors();
