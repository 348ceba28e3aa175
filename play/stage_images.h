// The image handles that the stage loaders fill and the drawers of the
// field, the bosses and the story scenes read. A loader that does not name
// an entry leaves the handle an earlier stage put there.
#pragma once

extern int StageBackImages[2];       // walk-through areas, boss arena
extern int TileImages[14];           // indexed by the block map's cells
extern int BossStandImages[2];
extern int BossRunImages[4];
extern int BossCastImages[4];
extern int BossAttackImages[4];
extern int BossSpecialImages[9];
extern int BossSpecial2Images[9];
extern int BossJumpImage;
extern int BossBulletImage;
extern int BossBulletImage2;
extern int BossProjectileImage;
extern int BeamOriginImages[2];
extern int BeamBodyImages[2];
extern int LastBossBodyImages[3];
extern int LastBossBulletImages[3];
extern int HpGaugeFrameImage;
extern int HpGaugeBackImage;
extern int HpGaugeImage;
extern int ScenePictures[10];        // story backdrops and illustrations

void ResetStageImages();
