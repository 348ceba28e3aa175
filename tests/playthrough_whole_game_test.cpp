// The whole game played offscreen by keys alone, once for each partner: from
// the logo through a first game lost in the fourth stage (three retries, then
// the game over), and a second game through all six stages, every boss and
// the last battle, to the ending picture and back to the title. Each run
// checks the road of scenes it took, stage by stage, and that every talk
// after the partner select was that partner's own script.
#include <gtest/gtest.h>

#include <initializer_list>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/partner.h"
#include "play/player.h"
#include "scenes/picture_fade.h"
#include "scenes/story_script.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "shell/trace.h"
#include "tests/each_partner.h"
#include "tests/game_kit_fixture.h"
#include "tests/script_text.h"
#include "tests/whole_game_player.h"

namespace {

constexpr int FRAME_BUDGET = 200000;
constexpr int LAST_STAGE = 5;
constexpr int LOSING_STAGE = 3;

struct Stop {
    int scene;
    int stage;
    bool operator==(const Stop&) const = default;
};

std::string Describe(const Stop& s) {
    return "scene " + std::to_string(s.scene) + " of stage " + std::to_string(s.stage + 1);
}

// A talk as it opened: which, and what its script said.
struct Talk {
    int scene;
    int stage;
    int game;              // 0 for the lost game, 1 for the won one
    bool afterSelect;      // the partner was chosen in this game
    ScriptText text;
};

void Add(std::vector<Stop>& road, int stage, std::initializer_list<int> scenes) {
    for (int scene : scenes) road.push_back({scene, stage});
}

// From the new game to the title.
void AddNewGame(std::vector<Stop>& road) {
    Add(road, 0, {SCENE_NEW_GAME, SCENE_BOOT, SCENE_LOGO, SCENE_TITLE});
}

// The first stage, its arena alone, its boss, and the partner chosen.
void AddFirstStage(std::vector<Stop>& road) {
    Add(road, 0, {SCENE_STAGE_START, SCENE_STAGE_PLAY, SCENE_PRE_BOSS_LOAD, SCENE_PRE_BOSS_TALK,
                  SCENE_BOSS_SETUP, SCENE_BOSS_FIGHT, SCENE_POST_BOSS_LOAD, SCENE_POST_BOSS_TALK,
                  SCENE_AFTER_BOSS, SCENE_PARTNER_SELECT, SCENE_PROLOGUE_LOAD,
                  SCENE_PROLOGUE_TALK, SCENE_STAGE_CLEAR_BACK, SCENE_STAGE_CLEAR_PICTURE,
                  SCENE_STAGE_ADVANCE});
}

// A later stage up to its boss fight.
void AddStageToBoss(std::vector<Stop>& road, int stage) {
    Add(road, stage, {SCENE_INTRO_LOAD, SCENE_INTRO_TALK, SCENE_STAGE_START, SCENE_STAGE_PLAY,
                      SCENE_PRE_BOSS_LOAD, SCENE_PRE_BOSS_TALK, SCENE_BOSS_SETUP,
                      SCENE_BOSS_FIGHT});
}

// A stage of the second to the fifth, won.
void AddStage(std::vector<Stop>& road, int stage) {
    AddStageToBoss(road, stage);
    Add(road, stage, {SCENE_POST_BOSS_LOAD, SCENE_POST_BOSS_TALK, SCENE_AFTER_BOSS,
                      SCENE_STAGE_CLEAR_BACK, SCENE_STAGE_CLEAR_PICTURE, SCENE_STAGE_ADVANCE});
}

// The lost game: three stages won, then three lives and the last one lost
// in the first pit she meets, early in the fourth stage.
std::vector<Stop> LostGameRoad() {
    std::vector<Stop> road = {{SCENE_LOAD_ALL, 0}};
    AddNewGame(road);
    AddFirstStage(road);
    for (int stage = 1; stage < LOSING_STAGE; ++stage) AddStage(road, stage);
    Add(road, LOSING_STAGE, {SCENE_INTRO_LOAD, SCENE_INTRO_TALK, SCENE_STAGE_START,
                             SCENE_STAGE_PLAY});
    for (int retry = 0; retry < 3; ++retry) {
        Add(road, LOSING_STAGE, {SCENE_RETRY, SCENE_STAGE_PLAY});
    }
    Add(road, LOSING_STAGE, {SCENE_GAME_OVER});
    return road;
}

// The won game, from the new game after the game over to the title after
// the ending.
std::vector<Stop> WonGameRoad() {
    std::vector<Stop> road;
    AddNewGame(road);
    AddFirstStage(road);
    for (int stage = 1; stage < LAST_STAGE; ++stage) AddStage(road, stage);
    AddStageToBoss(road, LAST_STAGE);
    Add(road, LAST_STAGE, {SCENE_FINAL_TALK_LOAD, SCENE_FINAL_TALK, SCENE_LAST_BATTLE_SETUP,
                           SCENE_LAST_BATTLE, SCENE_EPILOGUE_LOAD, SCENE_EPILOGUE_TALK,
                           SCENE_ENDING});
    AddNewGame(road);
    return road;
}

// Which script a talk scene plays: its stage (-1 for the one it is in) and
// its number.
std::pair<int, int> ScriptOf(const Talk& talk) {
    switch (talk.scene) {
        case SCENE_PROLOGUE_TALK: return {0, 4};
        case SCENE_INTRO_TALK: return {talk.stage, 1};
        case SCENE_PRE_BOSS_TALK: return {talk.stage, 2};
        case SCENE_EPILOGUE_TALK: return {LAST_STAGE, 4};
        default: return {talk.stage, 3};     // after a boss, the final talk too
    }
}

bool IsTalk(int scene) {
    return scene == SCENE_PROLOGUE_TALK || scene == SCENE_INTRO_TALK ||
           scene == SCENE_PRE_BOSS_TALK || scene == SCENE_POST_BOSS_TALK ||
           scene == SCENE_FINAL_TALK || scene == SCENE_EPILOGUE_TALK;
}

struct GameRun {
    WholeGamePlayer player;
    std::vector<Stop> road;      // each scene as it is entered
    std::vector<Talk> talks;
    int game = 0;
    bool chosen = false;         // the partner select passed in this game
    int score = 0;               // as the ending came
    bool backAtTitle = false;
    bool endingDrawn = false;
    int frames = 0;
    char trace[1024] = {};

    void Note() {
        const Stop now{SceneState, StageIndex};
        if (!road.empty() && road.back().scene == now.scene) return;
        road.push_back(now);
        if (now.scene == SCENE_GAME_OVER) {
            game++;
            chosen = false;
        }
        if (now.scene == SCENE_PROLOGUE_LOAD) chosen = true;
        if (now.scene == SCENE_ENDING) score = Player.score;
        if (IsTalk(now.scene)) {
            talks.push_back({now.scene, now.stage, game, chosen, TextOf(StoryScript)});
        }
        if (now.scene == SCENE_TITLE && game == 1 && endingDrawn) backAtTitle = true;
    }

    static bool OnFrame(int frame, void* user) {
        GameRun& run = *static_cast<GameRun*>(user);
        run.frames = frame;
        FormatTraceLine(run.trace, sizeof run.trace, frame, SceneState);
        run.Note();
        if (run.backAtTitle || frame >= FRAME_BUDGET || !run.player.stage.stuck.empty()) {
            return false;
        }
        run.player.OnFrame(frame);
        return true;
    }

    static void OnFlip(int /*frame*/, void* user) {
        GameRun& run = *static_cast<GameRun*>(user);
        run.player.OnFlip();
        if (run.player.stepScene != SCENE_ENDING || EndingImage == 0) return;
        for (const KitCall& c : HostLog().draws) {
            if (c.handle == EndingImage) run.endingDrawn = true;
        }
    }
};

// Whether the expected road comes in order in the one taken; what lies
// between may only be a life lost and the way back to where it was lost.
testing::AssertionResult FollowsRoad(const std::vector<Stop>& taken,
                                     const std::vector<Stop>& expected) {
    static const std::set<int> AGAIN = {SCENE_RETRY,      SCENE_STAGE_PLAY,   SCENE_PRE_BOSS_LOAD,
                                        SCENE_PRE_BOSS_TALK, SCENE_BOSS_SETUP, SCENE_BOSS_FIGHT,
                                        SCENE_FINAL_TALK_LOAD, SCENE_FINAL_TALK,
                                        SCENE_LAST_BATTLE_SETUP, SCENE_LAST_BATTLE};
    size_t at = 0;
    for (const Stop& stop : expected) {
        while (at < taken.size() && !(taken[at] == stop)) {
            if (!AGAIN.count(taken[at].scene)) {
                return testing::AssertionFailure()
                       << "came to " << Describe(taken[at]) << " before " << Describe(stop);
            }
            at++;
        }
        if (at == taken.size()) {
            return testing::AssertionFailure() << Describe(stop) << " never came";
        }
        at++;
    }
    if (at != taken.size()) {
        return testing::AssertionFailure() << "went on to " << Describe(taken[at]);
    }
    return testing::AssertionSuccess();
}

// The scripts as the game's own reader reads them from the run folder, by
// partner, stage and number.
ScriptText ReadScript(int partner, int stage, int number) {
    LoadStoryScript(stage, partner, number);
    return TextOf(StoryScript);
}

class PlayThroughWholeGame : public testing::TestWithParam<int> {};

TEST_P(PlayThroughWholeGame, FromTheLogoThroughAGameOverToTheEndingAndBack) {
    const InRunFolder inRunFolder;
    GameRun run;
    run.player.partner = GetParam();
    run.player.losing = true;
    EXPECT_EQ(RunRecordedGame(GameRun::OnFrame, GameRun::OnFlip, &run), 0);
    HostSetHooks(nullptr, nullptr, nullptr);
    const int score = run.score;

    ASSERT_TRUE(run.player.stage.stuck.empty()) << run.player.stage.stuck;
    ASSERT_TRUE(run.backAtTitle) << "after " << run.frames << " frames: " << run.trace;
    std::vector<Stop> expected = LostGameRoad();
    const std::vector<Stop> won = WonGameRoad();
    expected.insert(expected.end(), won.begin(), won.end());
    EXPECT_TRUE(FollowsRoad(run.road, expected));
    EXPECT_TRUE(run.endingDrawn);

    // Every talk after the select was the chosen partner's own; the first
    // stage's talks, before it, are the first partner's.
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ASSERT_EQ(DxLib_Init(), 0);
    std::set<std::tuple<int, int, int>> ownTalks;     // game, scene, stage
    for (const Talk& talk : run.talks) {
        const auto [stage, number] = ScriptOf(talk);
        SCOPED_TRACE(Describe({talk.scene, talk.stage}) + " of game " + std::to_string(talk.game));
        if (!talk.afterSelect) {
            EXPECT_EQ(talk.text, ReadScript(PARTNER_DORVANA, stage, number));
            continue;
        }
        ownTalks.insert({talk.game, talk.scene, talk.stage});
        for (int partner = 0; partner < PARTNER_COUNT; ++partner) {
            const bool same = talk.text == ReadScript(partner, stage, number);
            EXPECT_EQ(same, partner == run.player.partner) << "the script of partner " << partner;
        }
    }
    DxLib_End();
    // The lost game's prologue, two stages' three talks and the fourth's
    // intro; the won game's prologue, five intros, five talks before a boss
    // and four after, the final talk and the epilogue.
    EXPECT_EQ(ownTalks.size(), 8u + 17u);

    EXPECT_GT(score, 0);
    RecordProperty("score", score);
    RecordProperty("frames", run.frames);
    std::printf("partner %d: score %d after %d frames\n", run.player.partner, score, run.frames);
}

INSTANTIATE_TEST_SUITE_P(EachPartner, PlayThroughWholeGame, EACH_PARTNER, PartnerName);

}  // namespace
