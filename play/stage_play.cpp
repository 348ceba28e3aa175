#include "play/stage_play.h"

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/area_entry.h"
#include "play/area_state.h"
#include "play/bomb.h"
#include "play/effect_spawners.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/play_field.h"
#include "play/player.h"
#include "play/player_attacks.h"
#include "play/player_movement.h"
#include "play/stage_loaders.h"
#include "shell/scene.h"

int AreaExitFrame;

namespace {

// A right exit leaves the screen blank for about 100 frames while the
// heroine is sent walking on into the next area.
constexpr int EXIT_RAISE_AREA = 1;
constexpr int EXIT_WALK_UNTIL = 99;
constexpr int EXIT_ENTER_FROM = 101;
constexpr double EXIT_WALK_SPEED = 3.0;
// It rains on the second stage.
constexpr int RAIN_STAGE = 1;

int FramesSinceExit() { return SceneFrameCounter - AreaExitFrame; }

// The area's enemy list is read afresh before the entry spawns it.
void EnterArea() {
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    EnterAreaFromLeft();
    Area.playPhase = Area.areaIndex >= Area.areaCount ? PLAY_TO_BOSS : PLAY_RUN;
}

// The order of a frame of play. The partner moves before the heroine, so
// she follows where the heroine stood on the last frame.
void RunPlay() {
    if (StageIndex == RAIN_STAGE) SpawnRain(SceneFrameCounter);
    UpdatePartner();
    UpdatePlayer();
    RunBomb();
    UpdatePlayerAttacks();
    CheckEnemyHits();
    UpdateEnemies();
    MoveEnemyBoxes();
    ClearDeadEnemies();
    UpdatePickUps();
    TickEffects();
    DrawPlayField();
    CheckAreaCleared();
    UpdateAreaExit();
}

// The heroine is not updated here, so the velocity only waits for the next
// area's first frame.
void ExitRight() {
    const int t = FramesSinceExit();
    if (t == EXIT_RAISE_AREA) {
        Area.areaIndex += 1;
    } else if (t >= 2 && t <= EXIT_WALK_UNTIL) {
        Player.vx = EXIT_WALK_SPEED;
    } else if (t >= EXIT_ENTER_FROM) {
        Area.playPhase = PLAY_ENTER_AREA;
    }
}

// Walking out at the left never leads back: the same area starts again.
void ExitLeft() {
    if (FramesSinceExit() == 1) Area.playPhase = PLAY_ENTER_AREA;
}

void ToBoss() {
    SceneState = SCENE_PRE_BOSS_LOAD;
}

}  // namespace

void ResetStageObjects() {
    ClearEnemies();
    Boss = BossBody{};
    BossAttack = BossShooter{};
    Player.hp = Player.maxHp;
    Player.state = PLAYER_NORMAL;
    Area.playPhase = PLAY_ENTER_AREA;
}

void RunStagePlay() {
    switch (Area.playPhase) {
    case PLAY_ENTER_AREA: EnterArea(); break;
    case PLAY_RUN: RunPlay(); break;
    case PLAY_EXIT_RIGHT: ExitRight(); break;
    case PLAY_EXIT_LEFT: ExitLeft(); break;
    case PLAY_TO_BOSS: ToBoss(); break;
    default: break;
    }
}

void RunStageLoader() {
    if (StageIndex >= 0 && StageIndex < STAGE_COUNT) StageLoaders[StageIndex]();
}

void ResetStagePlay() {
    Area = AreaState{};
    AreaExitFrame = 0;
}
