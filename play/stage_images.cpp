/*
 * Defines the image handle globals that the stage loaders fill and the drawers read, and
 * ResetStageImages sets every one of them back to zero. Each array and single handle matches a
 * declaration in the header, and as globals they all start at zero before any loader runs.
 */
#include "play/stage_images.h"

#include <cstring>

int StageBackImages[2];
int TileImages[14];
int BossStandImages[2];
int BossRunImages[4];
int BossCastImages[4];
int BossAttackImages[4];
int BossSpecialImages[9];
int BossSpecial2Images[9];
int BossJumpImage;
int BossBulletImage;
int BossBulletImage2;
int BossProjectileImage;
int BeamOriginImages[2];
int BeamBodyImages[2];
int LastBossBodyImages[3];
int LastBossBulletImages[3];
int HpGaugeFrameImage;
int HpGaugeBackImage;
int HpGaugeImage;
int ScenePictures[10];

// Every global defined above is cleared here: arrays by memset over the whole array's sizeof,
// single handles by assignment. A handle added above needs its own line here to be cleared.
void ResetStageImages()
{
    std::memset(StageBackImages, 0, sizeof StageBackImages);
    std::memset(TileImages, 0, sizeof TileImages);
    std::memset(BossStandImages, 0, sizeof BossStandImages);
    std::memset(BossRunImages, 0, sizeof BossRunImages);
    std::memset(BossCastImages, 0, sizeof BossCastImages);
    std::memset(BossAttackImages, 0, sizeof BossAttackImages);
    std::memset(BossSpecialImages, 0, sizeof BossSpecialImages);
    std::memset(BossSpecial2Images, 0, sizeof BossSpecial2Images);
    BossJumpImage = 0;
    BossBulletImage = 0;
    BossBulletImage2 = 0;
    BossProjectileImage = 0;
    std::memset(BeamOriginImages, 0, sizeof BeamOriginImages);
    std::memset(BeamBodyImages, 0, sizeof BeamBodyImages);
    std::memset(LastBossBodyImages, 0, sizeof LastBossBodyImages);
    std::memset(LastBossBulletImages, 0, sizeof LastBossBulletImages);
    HpGaugeFrameImage = 0;
    HpGaugeBackImage = 0;
    HpGaugeImage = 0;
    std::memset(ScenePictures, 0, sizeof ScenePictures);
}
