// The second and third stages' boss fights on the default data, fought from
// the title by keys alone. The game starts at the stage's arena; the talk is
// paged with the shot key. In the fight the heroine decides from what she
// sees: she keeps a throwing distance from the boss, facing it, and throws
// on every other frame; she jumps over a bullet that is about to reach her,
// and while aiming lines are out she closes in on the boss, inside the
// reach where their blast does harm.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/spinning_projectile.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr int FRAME_LIMIT = 12000;
constexpr int ARENA = 5;
// Where she likes to throw from, horizontally from the boss's centre.
constexpr double NEAREST_THROW = 140;
constexpr double FARTHEST_THROW = 300;
// While aiming lines are out she stands this close: the blast only harms
// from well beyond the lines' origins.
constexpr double UNDER_THE_BEAMS = 130;
constexpr double TOO_CLOSE = 70;
// A bullet whose course comes within this of her inside the look-ahead is
// jumped over.
constexpr double DODGE_RADIUS = 50;
constexpr int LOOK_AHEAD = 14;

struct BossRun {
    bool left = false, right = false, jump = false, shot = false;
    int fightFrames = 0;
    int beatenAt = -1;
    int jumps = 0;
    int beamHits = 0;
    bool sawProjectile = false;
    bool sawShake = false;
    std::set<int> attacks;           // every attack seen running
    // Each bullet as the last two frames showed it.
    struct Seen {
        double x, y;
        int age;                     // -1 when not in play
    };
    Seen shown[BOSS_BULLET_COUNT] = {};
    Seen before[BOSS_BULLET_COUNT] = {};

    // A bullet's course over its last move, carried on.
    bool BulletComing() const {
        for (int i = 0; i < BOSS_BULLET_COUNT; ++i) {
            const BossBullet& b = BossAttack.bullets[i];
            if (b.active != 1 || before[i].age != b.age - 1) continue;
            const double vx = b.x - before[i].x;
            const double vy = b.y - before[i].y;
            for (int t = 0; t <= LOOK_AHEAD; ++t) {
                const double dx = b.x + vx * t - Player.x;
                const double dy = b.y + vy * t - Player.y;
                if (dx * dx + dy * dy < DODGE_RADIUS * DODGE_RADIUS) return true;
            }
        }
        return false;
    }

    static bool BeamsOut() {
        for (const Beam& beam : Beams) {
            if (beam.active == 1) return true;
        }
        return false;
    }

    void Remember() {
        for (int i = 0; i < BOSS_BULLET_COUNT; ++i) {
            const BossBullet& b = BossAttack.bullets[i];
            before[i] = shown[i];
            shown[i] = {b.x, b.y, b.active == 1 ? b.age : -1};
        }
    }

    void ChooseKeys(int frame) {
        const bool bossRight = Boss.x > Player.x;
        const double dx = std::fabs(Boss.x - Player.x);
        const double nearest = BeamsOut() ? TOO_CLOSE : NEAREST_THROW;
        const double farthest = BeamsOut() ? UNDER_THE_BEAMS : FARTHEST_THROW;
        int move = 0;                        // +1 toward the boss, -1 away
        if (dx > farthest) move = 1;
        if (dx < nearest) move = -1;
        const bool facingBoss = (Player.facingLeft != 0) != bossRight;
        if (move == 0 && !facingBoss) move = 1;
        const bool towardRight = (move > 0) == bossRight;
        right = move != 0 && towardRight;
        left = move != 0 && !towardRight;
        jump = Player.onGround && BulletComing();
        shot = frame % 2 == 0;
        jumps += jump ? 1 : 0;
    }

    static bool OnFrame(int frame, void* user) {
        BossRun& run = *static_cast<BossRun*>(user);
        if (frame >= FRAME_LIMIT || run.beatenAt >= 0) return false;
        ApplyStartPoint();
        run.left = run.right = run.jump = false;
        run.shot = frame % 2 == 0;           // pages the title and the talks
        if (SceneState == SCENE_BOSS_FIGHT) run.ChooseKeys(frame);
        HostReleaseAllKeys();
        HostSetKey(SCAN_LEFT, run.left);
        HostSetKey(SCAN_RIGHT, run.right);
        HostSetKey(SCAN_X, run.jump);
        HostSetKey(SCAN_Z, run.shot);
        return true;
    }

    static void OnFlip(int frame, void* user) {
        BossRun& run = *static_cast<BossRun*>(user);
        if (SceneState == SCENE_POST_BOSS_LOAD) run.beatenAt = frame;
        if (SceneState != SCENE_BOSS_FIGHT) return;
        run.fightFrames++;
        if (BossAttack.state == SHOOTER_RUNNING) run.attacks.insert(BossAttack.attackId);
        run.sawProjectile |= SpinningProjectile.active == 1;
        run.sawShake |= ScreenShake.active == 1;
        if (Player.state == PLAYER_HURT && Player.stateTimer == 0 && Player.hurtKind == HURT_BEAM) {
            run.beamHits++;
        }
        run.Remember();
    }
};

struct BossCase {
    const char* name;
    int stage;                   // counted from 1, as the start point takes it
    std::set<int> attacks;
};

void PrintTo(const BossCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayThroughBossTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(PlayThroughBossTest, ARuleDrivenHeroineBeatsTheBoss) {
    const BossCase& c = GetParam();
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    ASSERT_TRUE(SetStartPoint(c.stage, ARENA));
    BossRun run;
    HostSetHooks(BossRun::OnFrame, BossRun::OnFlip, &run);
    ASSERT_EQ(RunGame(), 0);

    ASSERT_GT(run.beatenAt, 0) << "the boss was not beaten in " << run.fightFrames
                               << " frames of fighting; boss hp " << Boss.hp
                               << ", lives " << Player.lives;
    EXPECT_EQ(StageIndex, c.stage - 1);
    EXPECT_EQ(run.attacks, c.attacks) << "every attack of the boss came";
    EXPECT_EQ(Player.lives, 3) << "beaten without a death; hit by beams " << run.beamHits
                               << " times";
    EXPECT_GT(run.jumps, 0) << "she had bullets to jump over";
    if (c.stage == 3) {
        EXPECT_TRUE(run.sawProjectile);
        EXPECT_TRUE(run.sawShake);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, PlayThroughBossTest,
    ::testing::Values(
        BossCase{"Stage2", 2, {ATTACK_CURVING_FAN, ATTACK_CARRIER_SHOT, ATTACK_PAUSING_RINGS}},
        BossCase{"Stage3", 3, {ATTACK_VERTICAL_TOSS, ATTACK_SWEEPING_BEAMS}}),
    [](const ::testing::TestParamInfo<BossCase>& c) { return std::string(c.param.name); });

}  // namespace
