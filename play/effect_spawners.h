// The effect spawners: one per event of play, each placing its fixed
// arrangement of effects in the lowest free slots of the pool. An effect
// that finds the pool full is skipped, with no random number drawn for it;
// the rest of the batch is still placed.
//
// Spawners for bodies kept in other tables (enemies, bosses, beams, the
// partner's spear) take the body's centre or origin, so they need nothing
// of those tables.
#pragma once

#include "play/geometry.h"

// A hit that harms an enemy: a flash on it and six sparks flying out.
void SpawnEnemyHitEffect(Point enemyCentre);
// The same on the stage boss or a last-battle opponent, in the boss layers.
void SpawnBossHitEffect(Point bossCentre);
// A guarded attack: six sparks from one point below-right of the enemy.
void SpawnGuardSparks(Point enemyCentre);
// The streaks and the ring of a dash-slash hit, at the heroine.
void SpawnDashSlashHitEffect();
// The slash picture of a knife combo, in front of the heroine.
void SpawnFirstComboSlash();
void SpawnSecondComboSlash();
// Dust and puffs at the heroine's feet on every jump.
void SpawnJumpEffect();
void SpawnEnemyDeathEffect(Point enemyCentre);
void SpawnSpearTrailEffect(Point spear);
void SpawnBombBurstEffect();
// Twenty drops on every tenth frame of the clock given: the scene's
// counter in stage play, the fight's own count in the boss fight.
void SpawnRain(int clock);
void SpawnPlayerHurtEffect();
void SpawnPartnerDashEffect();
// Particles converging on the charging heroine, and the charge sound.
void SpawnChargeEffect();
// image: an EffectImages index.
void SpawnShotFlash(int image, Point at);
void SpawnBurstEffect(Point at);
void SpawnBeamFlash(Point beamOrigin);
// Twelve lights flying out of the dying heroine.
void SpawnPlayerDeathRing();
