// Where the boss-fight benchmarks start: the stage's arena with its boss set
// up as the game does it, and a copy of everything a fight frame moves, so
// every measured frame can start from the same state.
#pragma once

#include <algorithm>
#include <iterator>

#include "bench/stage_start.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_fight.h"
#include "boss/spinning_projectile.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/explosions.h"
#include "play/knife_volleys.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "shell/scene.h"

constexpr int BOSS_ARENA = 5;

// The fight's first frame still to run, the way the game reaches it.
inline void StartBossFight(int stageIndex, bool recordOnly) {
    StartStage(stageIndex, recordOnly);
    Area.areaIndex = BOSS_ARENA;
    RunSceneStep(SCENE_STAGE_PLAY);      // enters the arena
    RunSceneStep(SCENE_STAGE_PLAY);      // hands over to the talk
    RunSceneStep(SCENE_BOSS_SETUP);
}

// Everything a fight frame moves, to put a chosen frame back before each
// run of it.
struct FightState {
    BossBody boss;
    BossShooter attack;
    Beam beams[BEAM_COUNT];
    SpinningProjectileState projectile;
    PlayerCharacter player;
    Effect effects[EFFECT_COUNT];
    ExplosionSequence explosions[EXPLOSION_COUNT];
    ScreenShakeState shake;
    KnifeVolley volleys[KNIFE_VOLLEY_COUNT];
    PickUp pickUps[PICKUP_COUNT];
    int fightFrame;
    double cameraX, cameraY;

    void Save() {
        boss = Boss;
        attack = BossAttack;
        std::copy(std::begin(Beams), std::end(Beams), beams);
        projectile = SpinningProjectile;
        player = Player;
        std::copy(std::begin(Effects), std::end(Effects), effects);
        std::copy(std::begin(Explosions), std::end(Explosions), explosions);
        shake = ScreenShake;
        std::copy(std::begin(KnifeVolleys), std::end(KnifeVolleys), volleys);
        std::copy(std::begin(PickUps), std::end(PickUps), pickUps);
        fightFrame = BossFightFrame;
        cameraX = CameraX;
        cameraY = CameraY;
    }

    void Restore() const {
        Boss = boss;
        BossAttack = attack;
        std::copy(std::begin(beams), std::end(beams), Beams);
        SpinningProjectile = projectile;
        Player = player;
        std::copy(std::begin(effects), std::end(effects), Effects);
        std::copy(std::begin(explosions), std::end(explosions), Explosions);
        ScreenShake = shake;
        std::copy(std::begin(volleys), std::end(volleys), KnifeVolleys);
        std::copy(std::begin(pickUps), std::end(pickUps), PickUps);
        BossFightFrame = fightFrame;
        CameraX = cameraX;
        CameraY = cameraY;
    }
};
