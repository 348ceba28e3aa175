// An area's life: entered from its left side between two invisible walls,
// cleared once no enemy is left, then left at either edge.
#pragma once

// Sets the area up from its row of the area table, places the heroine at its
// left side and builds its walls.
void EnterAreaFromLeft();
// Takes the walls away once no enemy record of the area is in use.
void CheckAreaCleared();
// In a cleared area: blinks the go sign and notices the heroine walking out.
void UpdateAreaExit();
