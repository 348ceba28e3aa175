// Starting a game anywhere: a tool or a test that checks one stage or one
// arena lets the title's start lead straight there. Only the stage, the area
// and the partner are chosen; the stage start and the area entry then run as
// they always do, and what the stages before would have left behind is left
// there first, so what is checked is what a player would meet.
#pragma once

constexpr int START_STAGE_MIN = 1;   // stages count from 1, as their files do
constexpr int START_STAGE_MAX = 6;
constexpr int START_AREA_MIN = 0;
constexpr int START_AREA_MAX = 5;    // the boss arena
constexpr int START_AREA_OF_STAGE = -1;  // the area the stage itself starts in

// False, with nothing changed, when the stage or the area is out of range
// (START_AREA_OF_STAGE is in range), or names a walk-through area of the
// first stage, which is its arena alone.
bool SetStartPoint(int stage, int area);
// The last stage's arena, where the talk before the sixth boss gives way to
// the last battle's set-up, as if that boss had been beaten and the final
// talk had ended.
void SetLastBattleStart();
// The partner chosen at that stage start, as if picked at the select after
// the first boss. False, with nothing changed, for an id out of range, or
// when the start is in the first stage, which is played before the select.
bool SetStartPartner(int partner);
// Called by the host's frame hook before each frame runs: the first stage
// start from then on loads the chosen stage, and its first area entry enters
// the chosen area. Later stages, retries and new games run as the road does.
void ApplyStartPoint();
// No start point: the game runs from the title as it always does.
void ResetStartPoint();
