// The heroine's bomb: twenty knives spread out from her, halt, turn into
// bars and stretch into streaks that strike everything of the area. While it
// runs she hangs frozen and unharmed.
#pragma once

// The bomb's course, in updates of its own frame count.
constexpr int BOMB_LENGTH = 400;
constexpr int BOMB_STREAKS_AT = 290;

// Starts a bomb on a press of the bomb role, if one is left and none runs.
void TryStartBomb();
// One step of the running bomb's course.
void UpdateBomb();
// Both, while the heroine takes part in play (dying included).
void RunBomb();
void DrawBomb();
// Stops a running bomb where it stands: a new game begins without one.
void ClearBomb();
