// The stage boss's body: its set-up, its motion on the terrain, its clocks
// and the defeat that leads out of the fight.
#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_stages.h"
#include "play/explosions.h"
#include "play/player.h"
#include "play/terrain.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

BossBody Boss;
BossBody LastBosses[LAST_BOSS_COUNT];

const BossSetup BossSetups[BOSS_SETUP_COUNT] = {
    SetUpStage1Boss, SetUpStage2Boss, SetUpStage3Boss,
    SetUpStage4Boss, SetUpStage5Boss, SetUpStage6Boss,
};

const BossBehaviour BossBehaviours[BOSS_BEHAVIOUR_COUNT] = {
    RunStage1BossBehaviour, RunStage2BossBehaviour, RunStage3BossBehaviour,
    RunStage4BossBehaviour, RunStage5BossBehaviour, RunStage6BossBehaviour,
};

namespace {

constexpr double BOX_WIDTH = 50;
constexpr double BOX_HEIGHT = 96;
// The set-up's sensors serve the first frame's terrain query only; the box
// update places the feet from then on.
constexpr double SETUP_FOOT_SPREAD = 20;
constexpr double SETUP_FOOT_RADIUS = 10;
constexpr double FOOT_SPREAD = 15;
constexpr double FOOT_DROP = 40;
constexpr double FOOT_RADIUS = 15;
constexpr double GRAVITY = 0.5;
constexpr double FALL_CAP = 12;
// The defeat: a death cry every ten frames while the explosions start, then
// the story goes on once the count passes 300.
constexpr int DEFEAT_SOUNDS_UNTIL = 65;
constexpr int DEFEAT_SOUND_EVERY = 10;
constexpr int DEFEAT_EXPLOSION_AT = 1;
constexpr int DEFEAT_ENDS_AFTER = 300;
constexpr int FINAL_STAGE = 5;

void RunBehaviour() {
    if (!IsBossFighting(Boss.state)) return;
    if (Boss.kind < 0 || Boss.kind >= BOSS_BEHAVIOUR_COUNT) return;
    const BossBehaviour behaviour = BossBehaviours[Boss.kind];
    if (behaviour) behaviour();
}

// The centre sits the box's width above the floor's line: the boss stands
// a little above the floor, not on its box's bottom. The velocity is turned
// onto the slope on every frame it stands.
void StandOn(const MapSegment& floor) {
    if (Boss.vy > 0) {
        Boss.vy = 0;
        Boss.jumpRequest = 0;
        Boss.pose = BOSS_POSE_STAND;
    }
    const double a = floor.angle;
    Boss.y = std::tan(a) * (Boss.x - floor.x1) + floor.y1 - Boss.box.width;
    const double v = Boss.vx;
    Boss.vx = std::cos(a) * v;
    Boss.vy = std::sin(a) * v;
}

void StopAtWall(const MapSegment& wall) {
    const int side = PointSideOfLine(wall, Boss.x, Boss.y);
    if ((side == 1 && Boss.vx < 0) || (side == 0 && Boss.vx > 0)) {
        Boss.vx = 0;
        Boss.pose = BOSS_POSE_STAND;
    }
}

// The head and body sensors are never set, so only the feet find anything.
// The query is made with the heroine's position, whose crossing test it
// records for her next query too.
bool RespondToTerrain() {
    const Sensor feet[2] = {Boss.footLeft, Boss.footRight};
    const MapSegment* floor = nullptr;
    const MapSegment* wall = nullptr;
    const MapSegment* ceiling = nullptr;
    if (!QueryTerrain(feet, &floor, &wall, &ceiling, Boss.head, Boss.body,
                      {Player.x, Player.y})) {
        return false;
    }
    const bool standing = floor != nullptr && Boss.floating == 0;
    if (standing) StandOn(*floor);
    if (wall) StopAtWall(*wall);
    return standing;
}

void CheckDefeat() {
    if (IsBossFighting(Boss.state) && Boss.hp < 0) {
        Boss.state = BOSS_DEFEATED;
        Boss.frame = 0;
    }
}

}  // namespace

void PlaceBossBody(BossBody& body, int kind, double x, double y, int hp) {
    body.state = BOSS_ACTIVE;
    body.x = x;
    body.y = y;
    body.hp = hp;
    body.maxHp = hp;
    body.kind = kind;
    body.facingRight = 0;
    body.floating = 0;
    body.frame = 0;
    body.pose = BOSS_POSE_STAND;
    body.box = CentredBox(x, y, BOX_WIDTH, BOX_HEIGHT);
    body.footLeft = {x - SETUP_FOOT_SPREAD, y + FOOT_DROP, SETUP_FOOT_RADIUS};
    body.footRight = {x + SETUP_FOOT_SPREAD, y + FOOT_DROP, SETUP_FOOT_RADIUS};
}

void SetUpBossBody(int kind, double x, double y, int hp) {
    PlaceBossBody(Boss, kind, x, y, hp);
    ClearBeams();
}

void RunBossSetup() {
    if (StageIndex < 0 || StageIndex >= BOSS_SETUP_COUNT) return;
    const BossSetup setup = BossSetups[StageIndex];
    if (setup) setup();
}

void UpdateBoss() {
    UpdateBossMotion();
    UpdateBossBox();
    CheckBossHits();
    CheckDefeat();
    RunBossDefeat();
}

// A beaten boss still falls and slides, unseen, while its defeat plays.
void UpdateBossMotion() {
    if (Boss.state == BOSS_NONE) return;
    RunBehaviour();
    const bool standing = RespondToTerrain();
    if (standing && Boss.jumpRequest > 0) {
        Boss.vy = Boss.jumpVy;
    } else if (!standing && Boss.floating == 0) {
        Boss.vy += GRAVITY;
        if (Boss.vy > FALL_CAP) Boss.vy = FALL_CAP;
    }
    Boss.x += Boss.vx;
    Boss.y += Boss.vy;
    Boss.frame += 1;
    Boss.hitTimer += 1;
}

void UpdateBossBox() {
    if (Boss.state == BOSS_NONE) return;
    const double w = Boss.box.width;
    const double h = Boss.box.height;
    Boss.box.left = Boss.x - w / 2;
    Boss.box.top = Boss.y - h / 2;
    Boss.box.right = Boss.box.left + w;
    Boss.box.bottom = Boss.box.top + h;
    Boss.footLeft = {Boss.x - FOOT_SPREAD, Boss.y + FOOT_DROP, FOOT_RADIUS};
    Boss.footRight = {Boss.x + FOOT_SPREAD, Boss.y + FOOT_DROP, FOOT_RADIUS};
}

// The cry sounds in the very frame of the defeat, the explosions start one
// frame later.
void RunBossDefeat() {
    if (Boss.state != BOSS_DEFEATED) return;
    const int f = Boss.frame;
    if (f < DEFEAT_SOUNDS_UNTIL) {
        if (f == DEFEAT_EXPLOSION_AT) StartBossExplosion({Boss.x, Boss.y});
        if (f % DEFEAT_SOUND_EVERY == 0) SoundRequests[SE_BOSS_DEATH] = 1;
    }
    if (f > DEFEAT_ENDS_AFTER) {
        SceneState = StageIndex >= FINAL_STAGE ? SCENE_FINAL_TALK_LOAD : SCENE_POST_BOSS_LOAD;
    }
}

int IsPlayerRightOfBoss() {
    return Player.x > Boss.x ? 1 : 0;
}

void BossMoveTowardPlayer(double speed) {
    if (Player.x > Boss.x) {
        Boss.facingRight = 1;
        Boss.vx = speed;
    } else {
        Boss.facingRight = 0;
        Boss.vx = -speed;
    }
}

void BossFacePlayer() {
    Boss.facingRight = static_cast<uint8_t>(IsPlayerRightOfBoss());
}

void BossStop() {
    Boss.vx = 0;
    Boss.pose = BOSS_POSE_STAND;
}

void BossStopFacingPlayer() {
    BossStop();
    BossFacePlayer();
}

void ClearBossBodies() {
    for (BossBody& body : LastBosses) body = BossBody{};
    Boss = BossBody{};
}
