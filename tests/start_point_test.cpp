#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "boss/boss.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/area_state.h"
#include "play/partner.h"
#include "play/player.h"
#include "play/stage_images.h"
#include "play/stage_play.h"
#include "scenes/partner_select.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/game_kit_fixture.h"

namespace {

// Taps confirm through the logo and title until the chosen area's first
// frame of play, or its hand-over to the pre-boss talk in the arena.
struct StartRun {
    int arrivedAt = -1;
    int stageStarts = 0;
    void (*onArrival)() = nullptr;    // checks made there, with the kit still running

    static bool OnFrame(int frame, void* user) {
        StartRun& run = *static_cast<StartRun*>(user);
        if (frame >= 1000 || run.arrivedAt >= 0) return false;
        ApplyStartPoint();
        if (SceneState == SCENE_STAGE_START) run.stageStarts++;
        if (SceneState == SCENE_PRE_BOSS_LOAD ||
            (SceneState == SCENE_STAGE_PLAY && Area.playPhase == PLAY_RUN)) {
            run.arrivedAt = frame;
            if (run.onArrival) run.onArrival();
        }
        HostSetKey(SCAN_Z, frame % 2 == 0);
        return true;
    }
};

struct StartCase {
    int stage;
    int area;
};

std::string StartCaseName(const testing::TestParamInfo<StartCase>& info) {
    return "Stage" + std::to_string(info.param.stage) + "Area" + std::to_string(info.param.area);
}

class StartPointTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartPointTest, TitleStartLeadsThroughTheStageStartIntoTheChosenArea) {
    const StartCase c = GetParam();
    StartRun run;
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    ASSERT_TRUE(SetStartPoint(c.stage, c.area));
    HostSetHooks(StartRun::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);

    ASSERT_GE(run.arrivedAt, 0) << "never reached the area";
    EXPECT_EQ(run.stageStarts, 1);
    EXPECT_EQ(StageIndex, c.stage - 1);
    EXPECT_EQ(Area.areaIndex, c.area);
    // The real area entry placed her.
    EXPECT_EQ(Player.x, AreaRows[c.area].left + 100);
    EXPECT_EQ(Area.left, AreaRows[c.area].left);
}

INSTANTIATE_TEST_SUITE_P(Choices, StartPointTest,
                         testing::Values(StartCase{1, 5}, StartCase{2, 0}, StartCase{3, 2},
                                         StartCase{6, 4}, StartCase{6, 5}),
                         StartCaseName);

TEST(StartPoint, RefusesStagesAndAreasOutOfRange) {
    // The first stage's walk-through areas are never played: it is its
    // arena alone.
    const StartCase refused[] = {{0, 0}, {7, 0}, {-1, 0}, {1, 6}, {1, -2}, {1, 0}, {1, 4}};
    for (const StartCase& c : refused) {
        EXPECT_FALSE(SetStartPoint(c.stage, c.area)) << c.stage << "," << c.area;
    }
    EXPECT_FALSE(SetStartPartner(PARTNER_ZINNET)) << "no start point to choose her at";
    EXPECT_TRUE(SetStartPoint(1, START_AREA_MAX));
    EXPECT_FALSE(SetStartPartner(PARTNER_ZINNET)) << "the first stage comes before the select";
    EXPECT_TRUE(SetStartPoint(2, START_AREA_OF_STAGE));
    EXPECT_FALSE(SetStartPartner(PARTNER_COUNT));
    EXPECT_FALSE(SetStartPartner(-1));
    EXPECT_TRUE(SetStartPartner(PARTNER_TAMRELL));
    ResetStartPoint();
}

// A start at the last stage leaves what the road there leaves: the first
// stage's boss bar, the fifth stage's run, cast and bullet pictures that the
// sixth boss borrows, the stage's own track playing, and the partner chosen
// as the select would have left her, cursor and all.
TEST(StartPoint, LeavesWhatTheEarlierStagesLeft) {
    StartRun run;
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    ASSERT_TRUE(SetStartPoint(6, 0));
    ASSERT_TRUE(SetStartPartner(PARTNER_ZINNET));
    HostSetHooks(StartRun::OnFrame, nullptr, &run);
    run.onArrival = [] {
        const std::pair<const char*, int> kept[] = {
            {"hitpoint_waku.png", HpGaugeFrameImage}, {"hitpoint_back.png", HpGaugeBackImage},
            {"hitpoint.png", HpGaugeImage},           {"r1.png", BossRunImages[0]},
            {"r3.png", BossCastImages[0]},            {"rb0.png", BossBulletImage},
        };
        for (const auto& [file, image] : kept) {
            int width = 0, height = 0;
            GetGraphSize(image, &width, &height);
            EXPECT_GT(width * height, 0) << file;
        }
        EXPECT_STREQ(MusicTrack, "stg_5");
        EXPECT_EQ(CheckSoundMem(MusicHandle), 1);
    };
    ASSERT_EQ(RunGame(), 0);

    ASSERT_GE(run.arrivedAt, 0);
    EXPECT_EQ(Partner.present > 0 ? Partner.partnerId : -1, PARTNER_ZINNET);
    EXPECT_EQ(PartnerCursor, PARTNER_ZINNET);
}

// Without a start point, and after it has been used once, the road runs as
// it does: the title's start leads to the first stage.
TEST(StartPoint, UnsetLeavesTheRoadAlone) {
    StartRun run;
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    HostSetHooks(StartRun::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);
    EXPECT_EQ(StageIndex, 0);
    EXPECT_EQ(Area.areaIndex, 5);
}

// The last battle's start enters the last stage's arena as the road does,
// then the set-up comes in place of the talk before the sixth boss, with
// the last battle's track started: no sixth boss stands, three opponents do.
TEST(StartPoint, TheLastBattleStartSkipsTheSixthBoss) {
    struct Run {
        int talks = 0;
        int battleFrames = 0;
        int musicLoads = 0;
        static bool OnFrame(int frame, void* user) {
            Run& run = *static_cast<Run*>(user);
            if (frame >= 1000 || run.battleFrames >= 5) return false;
            ApplyStartPoint();
            if (SceneState == SCENE_PRE_BOSS_TALK) run.talks++;
            if (SceneState == SCENE_LAST_BATTLE) run.battleFrames++;
            HostSetKey(SCAN_Z, frame % 2 == 0);
            return true;
        }
    } run;
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    SetLastBattleStart();
    HostSetHooks(Run::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);

    EXPECT_EQ(run.battleFrames, 5);
    EXPECT_EQ(run.talks, 0);
    EXPECT_EQ(StageIndex, 5);
    EXPECT_EQ(Area.areaIndex, 5);
    EXPECT_EQ(Boss.state, BOSS_NONE);
    for (const BossBody& b : LastBosses) EXPECT_EQ(b.state, BOSS_ACTIVE);
    bool lastTrackLoaded = false;
    for (const KitCall& c : HostLog().sounds) {
        if (c.text.find("lastboss_5.ogg") != std::string::npos) lastTrackLoaded = true;
    }
    EXPECT_TRUE(lastTrackLoaded);
    EXPECT_EQ(MusicState, MUSIC_AWAIT_STORY) << "the track started, as after the final talk";
}

}  // namespace
