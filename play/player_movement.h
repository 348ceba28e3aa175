// The heroine's update for one frame: control, camera, jumps and gravity,
// the terrain response and the move.
#pragma once

void UpdatePlayer();
// Walking, the double-tap dash and friction.
void UpdatePlayerWalk();
// Gravity, the fall cap, the ground jump and the air jump.
void UpdatePlayerJump();
// The hit box and the four sensors around the centre.
void UpdatePlayerBox();
// Landing, sliding along floors, stopping at walls, bumping on ceilings.
void ResolvePlayerTerrain();
