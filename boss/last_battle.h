// The last battle: three opponents stacked at the arena's right end, who
// never move. Each runs a 900-frame schedule that starts one of three
// firing patterns on one of the three shooters and makes the firing body
// glow; the patterns fire from the body of their shooter's index.
#pragma once

#include "boss/boss.h"
#include "boss/boss_attack.h"

enum LastBossPatternId {
    LAST_AIMED_SHOTS = 0,
    LAST_SIDE_BEAM = 1,
    LAST_FOUR_PILLARS = 2,
};

using LastBossSchedule = void (*)();
using LastBossPattern = void (*)(int shooter);

constexpr int LAST_BOSS_PATTERN_COUNT = 64;   // by LastBossPatternId; 0 to 2 are filled
extern const LastBossSchedule LastBossBehaviours[LAST_BOSS_COUNT];
extern const LastBossPattern LastBossPatterns[LAST_BOSS_PATTERN_COUNT];

// The shooters the first two schedules chose at their last start; the
// glow shows on that body. Never cleared by a game, only by ResetBosses.
extern int AimedShotsShooterIndex;
extern int SideBeamShooterIndex;

// The scene's set-up: no stage boss, three fresh bodies, no beams and no
// shooters left over.
void SetUpLastBattle();
// One frame of the battle: the heroine and her side, the opponents, their
// shooters, then the field drawing.
void RunLastBattle();

void InitLastBosses();
void RunLastBossBehaviours();
void ScheduleLastBossAimedShots();
void ScheduleLastBossSideBeam();
void ScheduleLastBossFourPillars();
void CheckLastBossHits();
void CheckLastBossDefeats();
// Leads to the epilogue once all three have fallen and the first of them
// fell long enough ago.
void CheckLastBattleCleared();
void DrawLastBosses();

// A pattern starts only on an idle shooter, on a freshly cleared record.
void StartLastBossPattern(int shooter, int pattern);
void RunLastBossShooters();
int FindFreeLastBossBullet(int shooter);
void UpdateLastBossBullets(int shooter);
void DrawLastBossBullets();
void LastBossPatternAimedShots(int shooter);
void LastBossPatternSideBeam(int shooter);
void LastBossPatternFourPillars(int shooter);
// Widening, flicker and end of every live beam of the two pictures, by age.
void RunLastBossBeamLife();
// No shooter and no bullet of the last battle left: a new game and a retry
// start without the bullets a finished or lost battle left frozen.
void ClearLastBossShooters();
// Last-battle bullets in play, for the trace.
int CountLiveLastBossBullets();
