// The game reads everything from dat/ under its working folder, so started
// anywhere else, or where it may not read dat/, it shows little more than a
// read error; this says why, and gives that screen a way out.
#pragma once

#include <string>
#include <system_error>
#include <vector>

// Why dat/ under the working folder cannot be read, or no error when it can:
// it must be a folder that may be listed and whose entries may be reached.
std::error_code ProbeDataFolder();

// True when the working folder holds a readable dat/. Otherwise prints one
// line on stderr, starting with the program's name, that says what it could
// not read and where (and, for a missing dat/, where ./play.sh puts it), and
// gives false; the game still runs.
bool CheckDataFolder(const char* program);

// A dat/ that may be read can still hold none of the game's files, or only
// links that lead nowhere; the game then shows black. Called at the top of
// every frame with the kit's failed loads so far: the first file under dat/
// among them is named on stderr, with the data folder's full path, once a
// run (not at all when the check above has already named the folder).
void SayFirstFailedLoad(const char* program, const std::vector<std::string>& failedLoads);

// Without its data the game has nothing to show but read errors, and a
// full-screen window has no close button, so after a failed check Esc ends
// the program. Called at the top of every frame, with the keys as they stand
// then: true when the program should end. A press counts only once the key
// has been seen up, so the Esc that answered the start-up question does not.
bool EscapeLeavesReadErrors();
