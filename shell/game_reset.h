// Puts every table of the game back as it is when the program starts, so a
// test or a replay begins from a clean slate.
#pragma once

void ResetGameTables();
