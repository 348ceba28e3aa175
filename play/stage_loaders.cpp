/*
 * Loads one stage from a data table: each of the six stages has an image list and a setup record,
 * and one template loader, instantiated per stage, walks them. The loader first hands the stage's
 * picture files to the kit to prefetch. It then loads every listed image over its handle global,
 * releasing what that global held. Next it writes the music loop points, the area counters and the
 * stage extent, and last it reads the terrain segments, the block map and the area rows. The
 * exported LoadStageN functions and the StageLoaders table are thin entries into that template.
 */
#include "play/stage_loaders.h"

#include <algorithm>

#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/area_state.h"
#include "play/block_map.h"
#include "play/map_segments.h"
#include "play/stage_images.h"
#include "shell/music.h"

// Indexed from 0, so entry k runs RunStageLoader<k> and must line up with STAGE_SETUPS[k].
const StageLoader StageLoaders[STAGE_COUNT] = {
    LoadStage1, LoadStage2, LoadStage3, LoadStage4, LoadStage5, LoadStage6,
};

namespace {

// The extent every stage uses; the globals start at it, and both the first stage's loader and
// ResetStageExtent write it again.
constexpr int STAGE_EXTENT_WIDTH = 20480;
constexpr int STAGE_EXTENT_HEIGHT = 1440;
// Side of one square boss animation frame, px: a four-frame boss sheet is read as 4 × 96 = 384 px
// across and 96 high.
constexpr int BOSS_FRAME = 96;
// Side of a last-battle bullet frame: its three-frame sheet spans 3 × 32 = 96 px.
constexpr int LAST_BOSS_BULLET_FRAME = 32;
// The most frames of any stage sheet.
constexpr int SHEET_MAX_FRAMES = 9;

} // namespace

int StageWidth = STAGE_EXTENT_WIDTH;
int StageHeight = STAGE_EXTENT_HEIGHT;

namespace {

// One image to load: frames 0 loads the picture whole into handles[0];
// otherwise a sheet of that many square frames in one row, first leftmost.
struct StageImageLoad {
    const char* path;
    // 0 for a single picture, else the frame count, which must stay at or below SHEET_MAX_FRAMES
    // because the loader copies the old handles into a buffer of that size.
    int frames;
    int frameSize;
    // Where the new handles go: one int for a single picture, else the first of frames consecutive
    // ints.
    int* handles;
};

struct StageSetup {
    const StageImageLoad* images;   // in load order
    int imageCount;
    int storyLoopPoint;             // ms, MusicLoopPoints[1]
    int stageLoopPoint;             // ms, MusicLoopPoints[2]
    // Written to Area.areaIndex; when it is not below areaCount, EnterArea in stage_play switches
    // straight to PLAY_TO_BOSS.
    int startArea;
    int areaCount;
    // Nonzero makes the loader write the stage extent, here the same constants the globals already
    // start with.
    int setsExtent;                 // the first stage of every game sets it
    // Both map files are read after the images; a -1 from either reader is reported and the
    // loading goes on.
    const char* terrainPath;
    const char* blockMapPath;
};

// Each list runs: backgrounds, tiles, boss sheets, the boss's single images
// with the beam, projectile and last-battle images where the stage has them,
// the story pictures, and on the first stage the hit-point gauge.
constexpr StageImageLoad STAGE1_IMAGES[] = {
    {"dat/img/stage1/lb1.jpg", 0, 0, &StageBackImages[0]},
    {"dat/img/stage1/lb1.jpg", 0, 0, &StageBackImages[1]},
    {"dat/img/stage1/block1.png", 0, 0, &TileImages[0]},
    {"dat/img/stage1/block2.png", 0, 0, &TileImages[1]},
    {"dat/img/stage1/block3.png", 0, 0, &TileImages[9]},
    {"dat/img/stage1/loop1boss/b0.png", 2, BOSS_FRAME, BossStandImages},
    {"dat/img/stage1/loop1boss/b1.png", 4, BOSS_FRAME, BossRunImages},
    {"dat/img/stage1/loop1boss/b2.png", 4, BOSS_FRAME, BossAttackImages},
    {"dat/img/stage1/loop1boss/b4.png", 0, 0, &BossJumpImage},
    {"dat/img/stage1/loop1boss/bb0.png", 0, 0, &BossBulletImage},
    {"dat/img/adv/back01.png", 0, 0, &ScenePictures[0]},
    {"dat/img/back/text01.png", 0, 0, &ScenePictures[1]},
    {"dat/img/back/text02.png", 0, 0, &ScenePictures[2]},
    {"dat/img/back/text03.png", 0, 0, &ScenePictures[3]},
    {"dat/img/back/sashie01.png", 0, 0, &ScenePictures[4]},
    {"dat/img/back/text04.png", 0, 0, &ScenePictures[5]},
    {"dat/img/back/text08.png", 0, 0, &ScenePictures[6]},
    {"dat/img/back/text09.png", 0, 0, &ScenePictures[7]},
    {"dat/img/stage1/loop1boss/hitpoint_waku.png", 0, 0, &HpGaugeFrameImage},
    {"dat/img/stage1/loop1boss/hitpoint_back.png", 0, 0, &HpGaugeBackImage},
    {"dat/img/stage1/loop1boss/hitpoint.png", 0, 0, &HpGaugeImage},
};

// Unlike the first stage, this list fills BossCastImages, and it leaves the projectile and beam
// handles as they were.
constexpr StageImageLoad STAGE2_IMAGES[] = {
    {"dat/img/stage2/lb2.jpg", 0, 0, &StageBackImages[0]},
    {"dat/img/stage2/lb2.jpg", 0, 0, &StageBackImages[1]},
    {"dat/img/stage2/block1.png", 0, 0, &TileImages[0]},
    {"dat/img/stage2/block2.png", 0, 0, &TileImages[1]},
    {"dat/img/stage2/block3.png", 0, 0, &TileImages[9]},
    {"dat/img/stage2/loop2boss/k0.png", 2, BOSS_FRAME, BossStandImages},
    {"dat/img/stage2/loop2boss/k2.png", 4, BOSS_FRAME, BossRunImages},
    {"dat/img/stage2/loop2boss/k3.png", 4, BOSS_FRAME, BossAttackImages},
    {"dat/img/stage2/loop2boss/k4.png", 4, BOSS_FRAME, BossCastImages},
    {"dat/img/stage2/loop2boss/k1.png", 0, 0, &BossJumpImage},
    {"dat/img/stage2/loop2boss/kb0.png", 0, 0, &BossBulletImage},
    {"dat/img/adv/back02.png", 0, 0, &ScenePictures[0]},
    {"dat/img/back/text04.png", 0, 0, &ScenePictures[1]},
    {"dat/img/back/text02.png", 0, 0, &ScenePictures[2]},
    {"dat/img/back/text03.png", 0, 0, &ScenePictures[3]},
    {"dat/img/back/text08.png", 0, 0, &ScenePictures[4]},
    {"dat/img/back/text09.png", 0, 0, &ScenePictures[5]},
    {"dat/img/adv/back01.png", 0, 0, &ScenePictures[6]},
};

// The boss bullet comes from a shared effect file here, and only origin frame 0 of the beam is
// loaded, so BeamOriginImages[1] keeps what it held.
constexpr StageImageLoad STAGE3_IMAGES[] = {
    {"dat/img/stage3/lb3.jpg", 0, 0, &StageBackImages[0]},
    {"dat/img/stage3/lb3.jpg", 0, 0, &StageBackImages[1]},
    {"dat/img/stage3/block1.png", 0, 0, &TileImages[0]},
    {"dat/img/stage3/block2.png", 0, 0, &TileImages[1]},
    {"dat/img/stage3/block3.png", 0, 0, &TileImages[9]},
    {"dat/img/stage3/loop3boss/m0.png", 2, BOSS_FRAME, BossStandImages},
    {"dat/img/stage3/loop3boss/m1.png", 4, BOSS_FRAME, BossRunImages},
    {"dat/img/stage3/loop3boss/m3.png", 4, BOSS_FRAME, BossAttackImages},
    {"dat/img/stage3/loop3boss/m2.png", 4, BOSS_FRAME, BossCastImages},
    {"dat/img/stage3/loop3boss/m4.png", 0, 0, &BossJumpImage},
    {"dat/img/stage3/loop3boss/mi0.png", 0, 0, &BossProjectileImage},
    {"dat/img/stage3/loop3boss/ml0.png", 0, 0, &BeamOriginImages[0]},
    {"dat/img/stage3/loop3boss/ml2.png", 0, 0, &BeamBodyImages[0]},
    {"dat/img/stage3/loop3boss/ml3.png", 0, 0, &BeamBodyImages[1]},
    {"dat/img/eff/ulvane_shot.png", 0, 0, &BossBulletImage},
    {"dat/img/adv/back03.png", 0, 0, &ScenePictures[0]},
    {"dat/img/back/text04.png", 0, 0, &ScenePictures[1]},
    {"dat/img/back/text08.png", 0, 0, &ScenePictures[2]},
    {"dat/img/back/text09.png", 0, 0, &ScenePictures[3]},
    {"dat/img/adv/back01.png", 0, 0, &ScenePictures[4]},
};

// Like the fifth stage, it has two different backgrounds; tile slots 1 and 9 both load block2.png,
// and both beam origin and both body slots are filled.
constexpr StageImageLoad STAGE4_IMAGES[] = {
    {"dat/img/stage4/lb4-1.jpg", 0, 0, &StageBackImages[0]},
    {"dat/img/stage4/lb4-2.jpg", 0, 0, &StageBackImages[1]},
    {"dat/img/stage4/block1.png", 0, 0, &TileImages[0]},
    {"dat/img/stage4/block2.png", 0, 0, &TileImages[1]},
    {"dat/img/stage4/block3.png", 0, 0, &TileImages[2]},
    {"dat/img/stage4/block4.png", 0, 0, &TileImages[3]},
    {"dat/img/stage4/block2.png", 0, 0, &TileImages[9]},
    {"dat/img/stage4/loop4boss/y0.png", 2, BOSS_FRAME, BossStandImages},
    {"dat/img/stage4/loop4boss/y1.png", 4, BOSS_FRAME, BossRunImages},
    {"dat/img/stage4/loop4boss/y2.png", 4, BOSS_FRAME, BossAttackImages},
    {"dat/img/stage4/loop4boss/y3.png", 4, BOSS_FRAME, BossCastImages},
    {"dat/img/stage4/loop4boss/y4.png", 0, 0, &BossJumpImage},
    {"dat/img/stage4/loop4boss/yb0.png", 0, 0, &BossBulletImage},
    {"dat/img/stage4/loop4boss/ylm0.png", 0, 0, &BeamOriginImages[0]},
    {"dat/img/stage4/loop4boss/ylm1.png", 0, 0, &BeamOriginImages[1]},
    {"dat/img/stage4/loop4boss/yl0.png", 0, 0, &BeamBodyImages[0]},
    {"dat/img/stage4/loop4boss/yl1.png", 0, 0, &BeamBodyImages[1]},
    {"dat/img/adv/back04.png", 0, 0, &ScenePictures[0]},
    {"dat/img/back/text04.png", 0, 0, &ScenePictures[1]},
    {"dat/img/back/text05.png", 0, 0, &ScenePictures[2]},
    {"dat/img/back/text08.png", 0, 0, &ScenePictures[3]},
    {"dat/img/back/text09.png", 0, 0, &ScenePictures[4]},
    {"dat/img/adv/back01.png", 0, 0, &ScenePictures[5]},
};

// The longest list: it fills all 14 tile slots, 2 to 12 from the kaidan series, and it is the only
// list that sets BossBulletImage2.
constexpr StageImageLoad STAGE5_IMAGES[] = {
    {"dat/img/stage5/lb5-1.jpg", 0, 0, &StageBackImages[0]},
    {"dat/img/stage5/lb5-2.jpg", 0, 0, &StageBackImages[1]},
    {"dat/img/stage5/block1.png", 0, 0, &TileImages[0]},
    {"dat/img/stage5/block2.png", 0, 0, &TileImages[1]},
    {"dat/img/stage5/kaidan/kaidan01.png", 0, 0, &TileImages[2]},
    {"dat/img/stage5/kaidan/kaidan02.png", 0, 0, &TileImages[3]},
    {"dat/img/stage5/kaidan/kaidan03.png", 0, 0, &TileImages[4]},
    {"dat/img/stage5/kaidan/kaidan04.png", 0, 0, &TileImages[5]},
    {"dat/img/stage5/kaidan/kaidan05.png", 0, 0, &TileImages[6]},
    {"dat/img/stage5/kaidan/kaidan06.png", 0, 0, &TileImages[7]},
    {"dat/img/stage5/kaidan/kaidan07.png", 0, 0, &TileImages[8]},
    {"dat/img/stage5/kaidan/kaidan08.png", 0, 0, &TileImages[9]},
    {"dat/img/stage5/kaidan/kaidan09.png", 0, 0, &TileImages[10]},
    {"dat/img/stage5/kaidan/kaidan10.png", 0, 0, &TileImages[11]},
    {"dat/img/stage5/kaidan/kaidan11.png", 0, 0, &TileImages[12]},
    {"dat/img/stage5/block3.png", 0, 0, &TileImages[13]},
    {"dat/img/stage5/loop5boss/r0.png", 2, BOSS_FRAME, BossStandImages},
    {"dat/img/stage5/loop5boss/r1.png", 4, BOSS_FRAME, BossRunImages},
    {"dat/img/stage5/loop5boss/r2.png", 4, BOSS_FRAME, BossAttackImages},
    {"dat/img/stage5/loop5boss/r3.png", 4, BOSS_FRAME, BossCastImages},
    {"dat/img/stage5/loop5boss/r4.png", 0, 0, &BossJumpImage},
    {"dat/img/stage5/loop5boss/rb0.png", 0, 0, &BossBulletImage},
    {"dat/img/stage5/loop5boss/rb1.png", 0, 0, &BossBulletImage2},
    {"dat/img/adv/back05.png", 0, 0, &ScenePictures[0]},
    {"dat/img/back/text04.png", 0, 0, &ScenePictures[1]},
    {"dat/img/back/text06.png", 0, 0, &ScenePictures[2]},
    {"dat/img/back/text07.png", 0, 0, &ScenePictures[3]},
    {"dat/img/back/text08.png", 0, 0, &ScenePictures[4]},
    {"dat/img/back/text09.png", 0, 0, &ScenePictures[5]},
    {"dat/img/adv/back01.png", 0, 0, &ScenePictures[6]},
};

// The last stage's boss has no run, cast or bullet images of its own: those
// entries keep the fifth stage's.
constexpr StageImageLoad STAGE6_IMAGES[] = {
    {"dat/img/stage6/lb6.jpg", 0, 0, &StageBackImages[0]},
    {"dat/img/stage6/lb6.jpg", 0, 0, &StageBackImages[1]},
    {"dat/img/stage6/block1.png", 0, 0, &TileImages[0]},
    {"dat/img/stage6/block2.png", 0, 0, &TileImages[1]},
    {"dat/img/stage6/block3.png", 0, 0, &TileImages[9]},
    {"dat/img/stage6/loop6boss/y0.png", 2, BOSS_FRAME, BossStandImages},
    {"dat/img/stage6/loop6boss/y1.png", 9, BOSS_FRAME, BossSpecialImages},
    {"dat/img/stage6/loop6boss/y2.png", 9, BOSS_FRAME, BossSpecial2Images},
    {"dat/img/stage6/loop6boss/y3.png", 4, BOSS_FRAME, BossAttackImages},
    {"dat/img/stage6/loop6boss/y4.png", 0, 0, &BossJumpImage},
    {"dat/img/stage6/loop6boss/yi0.png", 0, 0, &BossProjectileImage},
    {"dat/img/stage6/lastboss/k0.png", 0, 0, &LastBossBodyImages[0]},
    {"dat/img/stage6/lastboss/k1.png", 0, 0, &LastBossBodyImages[1]},
    {"dat/img/stage6/lastboss/k2.png", 0, 0, &LastBossBodyImages[2]},
    {"dat/img/stage6/lastboss/klm0.png", 0, 0, &BeamOriginImages[0]},
    {"dat/img/stage6/lastboss/klm1.png", 0, 0, &BeamOriginImages[1]},
    {"dat/img/stage6/lastboss/kl0.png", 0, 0, &BeamBodyImages[0]},
    {"dat/img/stage6/lastboss/kl1.png", 0, 0, &BeamBodyImages[1]},
    {"dat/img/stage6/lastboss/lbb.png", 3, LAST_BOSS_BULLET_FRAME, LastBossBulletImages},
    {"dat/img/adv/back06.png", 0, 0, &ScenePictures[0]},
    {"dat/img/back/sashie02.png", 0, 0, &ScenePictures[1]},
    {"dat/img/back/sashie03.png", 0, 0, &ScenePictures[2]},
    {"dat/img/back/sashie04.png", 0, 0, &ScenePictures[3]},
    {"dat/img/back/sashie05.png", 0, 0, &ScenePictures[4]},
};

// Takes the element count from the array type, so imageCount cannot drift from the list it
// describes.
template <int N>
constexpr int Count(const StageImageLoad (&)[N]) { return N; }

// The first stage starts in its boss arena (area 5); the others walk
// through areas 0 to 4 first.
constexpr StageSetup STAGE_SETUPS[STAGE_COUNT] = {
    {STAGE1_IMAGES, Count(STAGE1_IMAGES), 0, 0, 5, 5, 1,
     "dat/mapdat/stage1map.txt", "dat/blockmat/stage1.txt"},
    {STAGE2_IMAGES, Count(STAGE2_IMAGES), 0, 0, 0, 5, 0,
     "dat/mapdat/stage2map.txt", "dat/blockmat/stage2.txt"},
    {STAGE3_IMAGES, Count(STAGE3_IMAGES), 4397, 34550, 0, 5, 0,
     "dat/mapdat/stage3map.txt", "dat/blockmat/stage3.txt"},
    {STAGE4_IMAGES, Count(STAGE4_IMAGES), 0, 0, 0, 5, 0,
     "dat/mapdat/stage4map.txt", "dat/blockmat/stage4.txt"},
    {STAGE5_IMAGES, Count(STAGE5_IMAGES), 21151, 44800, 0, 5, 0,
     "dat/mapdat/stage5map.txt", "dat/blockmat/stage5.txt"},
    {STAGE6_IMAGES, Count(STAGE6_IMAGES), 0, 0, 0, 5, 0,
     "dat/mapdat/stage6map.txt", "dat/blockmat/stage6.txt"},
};

// Evaluated at compile time: walks every setup's list and fails on any sheet with more than
// SHEET_MAX_FRAMES frames.
constexpr bool SheetsFit()
{
    for (const StageSetup& setup : STAGE_SETUPS) {
        for (int i = 0; i < setup.imageCount; i++) {
            if (setup.images[i].frames > SHEET_MAX_FRAMES) return false;
        }
    }
    return true;
}
// Guards the held buffer in LoadStageImage; a sheet with ten frames would need SHEET_MAX_FRAMES
// raised first.
static_assert(SheetsFit(), "a stage sheet has more frames than its slot keeps");

// Only shows a message telling the player to end the game because of a read error; it returns, and
// the load continues.
void ShowReadError()
{
    ShowMessage("ゲームを終了してください", "読み込みエラー");
}

// Every stage loads over the pictures of the one before, and its intro and
// its start both load it: what a slot held is released once the new picture
// is in, so a long session holds one set of stage pictures, and a picture
// loaded again comes from the kit's copy instead of being decoded anew.
void LoadStageImage(const StageImageLoad& load)
{
    // A single picture takes one handle, a sheet as many as it has frames: 9 for
    // BossSpecialImages.
    const int count = load.frames == 0 ? 1 : load.frames;
    int held[SHEET_MAX_FRAMES];
    // Captures the slot's current handles before the load overwrites them, so they can be released
    // once the new ones exist.
    std::copy(load.handles, load.handles + count, held);
    if (load.frames == 0) {
        *load.handles = LoadGraph(load.path, 0);
    } else {
        // Cuts frames squares of frameSize px from a single row, left to right, into consecutive
        // handles starting at load.handles.
        LoadDivGraph(load.path, load.frames, load.frames, 1, load.frameSize, load.frameSize,
                     load.handles);
    }
    // Release comes last, so a slot reloaded with the same file keeps that picture alive through
    // the load above.
    for (int i = 0; i < count; i++) DeleteGraph(held[i]);
}

// A stage's picture files, for the kit to decode ahead of the loads.
template <int Stage>
void LoadStagePictures()
{
    // Calls the one-argument LoadGraph on each path in list order and drops the handles; a path
    // listed twice, such as the two background entries, is passed twice.
    const StageSetup& setup = STAGE_SETUPS[Stage];
    for (int i = 0; i < setup.imageCount; i++) LoadGraph(setup.images[i].path);
}

// A template on the stage number, so each instance is an argument-free void function that fits
// StageLoader, with its setup fixed at compile time.
template <int Stage>
void RunStageLoader()
{
    const StageSetup& setup = STAGE_SETUPS[Stage];
    // The picture list goes to PrefetchGraphs as a function, before any handle is replaced.
    PrefetchGraphs(LoadStagePictures<Stage>);
    for (int i = 0; i < setup.imageCount; i++) LoadStageImage(setup.images[i]);
    // Stages whose setup holds 0 write 0 into both slots, overwriting the previous stage's points.
    MusicLoopPoints[1] = setup.storyLoopPoint;
    MusicLoopPoints[2] = setup.stageLoopPoint;
    // For the first stage this is 5 against an area count of 5, so EnterArea finds 5 >= 5 and sets
    // PLAY_TO_BOSS on the first entry.
    Area.areaIndex = setup.startArea;
    Area.areaCount = setup.areaCount;
    if (setup.setsExtent) {
        StageWidth = STAGE_EXTENT_WIDTH;
        StageHeight = STAGE_EXTENT_HEIGHT;
    }
    // A missing terrain or block map is reported, and the previous stage's
    // stays in use.
    if (LoadMapSegments(setup.terrainPath) == -1) ShowReadError();
    if (ReadBlockMap(setup.blockMapPath) == -1) ShowReadError();
    // Runs after both map reads, whatever they returned.
    LoadAreaRows();
}

} // namespace

// Each entry runs the template for its zero-based stage number: LoadStage1 uses setup 0.
void LoadStage1() { RunStageLoader<0>(); }
void LoadStage2() { RunStageLoader<1>(); }
void LoadStage3() { RunStageLoader<2>(); }
void LoadStage4() { RunStageLoader<3>(); }
void LoadStage5() { RunStageLoader<4>(); }
void LoadStage6() { RunStageLoader<5>(); }

// Writes the same extent the first stage's loader writes, without loading anything.
void ResetStageExtent()
{
    StageWidth = STAGE_EXTENT_WIDTH;
    StageHeight = STAGE_EXTENT_HEIGHT;
}
