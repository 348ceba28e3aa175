// Drives the menus offscreen by keys and pad buttons alone, the way a player
// would: the pause in stage play and in a stage-intro talk, with the menu's
// items and the pause key; and the option screen's button assignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/pause_menus.h"
#include "scenes/story_player.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/trace.h"
#include "tests/game_kit_fixture.h"

namespace {

// The first two frames load everything and start a new game; the run jumps
// to its scene on the third.
constexpr int JUMP_FRAME = 2;
constexpr int FRAME_LIMIT = 2000;

struct KeyLine {
    int frame;                // counted from the jump
    std::vector<int> keys;    // held from this frame until the next line
    int padBits = 0;          // likewise
};

// What one frame did, seen at its flip.
struct FrameSeen {
    int stepScene;            // the scene whose step ran
    int sceneAfter;
    std::string state;        // everything a pause must hold still
    bool menuDrawn;
    int firstDrawHandle;      // -1 when nothing was drawn
    std::size_t soundCalls;   // sound calls made so far
    uint32_t pixel;           // a pixel away from the menu, when rasterised
};

struct ScriptedRun {
    int scene = SCENE_STAGE_START;
    int stage = 1;
    int music = MUSIC_AWAIT_STAGE;
    std::vector<KeyLine> script;
    int frames = 300;         // counted from the jump
    int joypads = 0;
    std::vector<FrameSeen> seen;   // from the jump on
    std::vector<int> road;         // each scene as it is entered, from the jump on
    std::vector<std::string> loaded;   // sound paths loaded after the jump
    std::size_t loadedFrom = 0;        // sound calls already looked at
    std::size_t line = 0;
    int stepScene = -1;
    int lastFrame = -1;

    static bool OnFrame(int frame, void* user) {
        ScriptedRun& run = *static_cast<ScriptedRun*>(user);
        run.lastFrame = frame;
        if (frame == JUMP_FRAME) {
            StageIndex = run.stage;
            MusicState = run.music;
            SceneState = run.scene;
        }
        const int t = frame - JUMP_FRAME;
        if (t >= run.frames || frame >= FRAME_LIMIT) return false;
        while (run.line < run.script.size() && run.script[run.line].frame == t) {
            HostReleaseAllKeys();
            for (int key : run.script[run.line].keys) HostSetKey(key, true);
            HostSetPadBits(run.script[run.line].padBits);
            run.line++;
        }
        run.stepScene = SceneState;
        if (t >= 0 && (run.road.empty() || run.road.back() != SceneState)) {
            run.road.push_back(SceneState);
        }
        return true;
    }

    static void OnFlip(int frame, void* user) {
        ScriptedRun& run = *static_cast<ScriptedRun*>(user);
        if (frame < JUMP_FRAME) return;
        FrameSeen seen;
        seen.stepScene = run.stepScene;
        seen.sceneAfter = SceneState;
        char trace[1024];
        FormatTraceLine(trace, sizeof trace, 0, 0);
        seen.state = std::string(trace) + " counter=" + std::to_string(SceneFrameCounter) +
                     " typed=" + std::to_string(StoryTextOffset);
        const auto& draws = HostLog().draws;
        seen.menuDrawn = std::any_of(draws.begin(), draws.end(), [](const KitCall& c) {
            return c.op == KitOp::DRAW_STRING && c.text == "一時停止";
        });
        seen.firstDrawHandle = draws.empty() ? -1 : draws.front().handle;
        seen.soundCalls = HostLog().sounds.size();
        seen.pixel = HostScreenPixel(600, 100);
        run.seen.push_back(seen);
        for (std::size_t i = run.loadedFrom; i < HostLog().sounds.size(); i++) {
            if (HostLog().sounds[i].op == KitOp::LOAD_SOUND) {
                run.loaded.push_back(HostLog().sounds[i].text);
            }
        }
        run.loadedFrom = HostLog().sounds.size();
    }
};

// Runs the game in the offscreen host; returns its exit code.
int Play(ScriptedRun& run, bool rasterise = false) {
    const InRunFolder inRunFolder;
    HostOptions options;
    options.recordOnly = !rasterise;
    options.joypads = run.joypads;
    HostConfigure(options);
    ResetGameTables();
    HostSetHooks(ScriptedRun::OnFrame, ScriptedRun::OnFlip, &run);
    const int code = RunGame();
    HostSetHooks(nullptr, nullptr, nullptr);
    return code;
}

struct PauseCase {
    const char* name;
    int scene, stage, music;
    int played, paused;
    std::vector<int> held;     // held all along, e.g. walking right
};

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.name; }

class PauseAndResume : public ::testing::TestWithParam<PauseCase> {};

constexpr int PAUSE_AT = 10, RESUME_AT = 70;

// The pause key pauses on its frame; the menu shows from the next frame
// on over the frozen frame; nothing of the scene moves, no sound is made
// and the music is left playing; the second press resumes.
TEST_P(PauseAndResume, FreezesTheSceneAndLetsTheMusicPlay) {
    const PauseCase& c = GetParam();
    std::vector<int> withEsc = c.held;
    withEsc.push_back(SCAN_ESCAPE);
    ScriptedRun run;
    run.scene = c.scene;
    run.stage = c.stage;
    run.music = c.music;
    run.script = {{0, c.held}, {PAUSE_AT, withEsc}, {PAUSE_AT + 1, c.held},
                  {RESUME_AT, withEsc}, {RESUME_AT + 1, c.held}};
    run.frames = RESUME_AT + 10;
    ASSERT_EQ(Play(run), 0);
    ASSERT_EQ(run.seen.size(), static_cast<std::size_t>(run.frames));

    const FrameSeen& pauseFrame = run.seen[PAUSE_AT];
    ASSERT_EQ(pauseFrame.stepScene, c.played);
    ASSERT_EQ(pauseFrame.sceneAfter, c.paused);
    EXPECT_FALSE(pauseFrame.menuDrawn);
    // The music had started before the pause.
    EXPECT_GT(pauseFrame.soundCalls, 0u);
    for (int t = PAUSE_AT + 1; t <= RESUME_AT; t++) {
        const FrameSeen& f = run.seen[static_cast<std::size_t>(t)];
        ASSERT_EQ(f.stepScene, c.paused) << t;
        EXPECT_TRUE(f.menuDrawn) << t;
        EXPECT_EQ(f.firstDrawHandle, PauseScreenshot) << t;
        EXPECT_EQ(f.state, pauseFrame.state) << t;
        EXPECT_EQ(f.soundCalls, pauseFrame.soundCalls) << t;
    }
    EXPECT_EQ(run.seen[RESUME_AT].sceneAfter, c.played);
    EXPECT_EQ(run.seen[RESUME_AT + 1].stepScene, c.played);
    EXPECT_NE(run.seen[RESUME_AT + 2].state, pauseFrame.state);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PauseAndResume,
    ::testing::Values(PauseCase{"StagePlay", SCENE_STAGE_START, 1, MUSIC_AWAIT_STAGE,
                                SCENE_STAGE_PLAY, SCENE_PAUSE_STAGE, {SCAN_RIGHT}},
                      PauseCase{"IntroTalk", SCENE_INTRO_LOAD, 1, MUSIC_AWAIT_STORY,
                                SCENE_INTRO_TALK, SCENE_PAUSE_STORY, {}}),
    [](const ::testing::TestParamInfo<PauseCase>& param) { return std::string(param.param.name); });

// Each channel of a pixel under the veil: red at 80 of 255 over the frozen
// frame.
int Veiled(int channel, int red) {
    return (red * 80 + channel * (255 - 80)) / 255;
}

TEST(PausePicture, ShowsTheFrozenFrameUnderTheVeil) {
    ScriptedRun run;
    run.script = {{0, {SCAN_RIGHT}}, {60, {SCAN_RIGHT, SCAN_ESCAPE}}, {61, {}}};
    run.frames = 64;
    ASSERT_EQ(Play(run, true), 0);
    const uint32_t before = run.seen[60].pixel;
    for (int t = 61; t < 64; t++) {
        const uint32_t after = run.seen[static_cast<std::size_t>(t)].pixel;
        EXPECT_NEAR((after >> 16u) & 0xFFu, Veiled((before >> 16u) & 0xFF, 255), 2) << t;
        EXPECT_NEAR((after >> 8u) & 0xFFu, Veiled((before >> 8u) & 0xFF, 0), 2) << t;
        EXPECT_NEAR(after & 0xFFu, Veiled(before & 0xFF, 0), 2) << t;
    }
}

TEST(PauseMenuChoice, QuitEndsTheGameWithExitCodeZero) {
    ScriptedRun run;
    run.script = {{0, {}}, {60, {SCAN_ESCAPE}}, {61, {}}, {62, {SCAN_DOWN}}, {63, {}},
                  {64, {SCAN_DOWN}}, {65, {}}, {66, {SCAN_Z}}};
    ASSERT_EQ(Play(run), 0);
    // The choice's frame sets the quit, and the frame after it is the last.
    EXPECT_EQ(run.lastFrame, JUMP_FRAME + 67);
    EXPECT_EQ(run.road.back(), SCENE_QUIT);
}

// From the intro talk of the fourth stage back to the title: the logo
// loads the title track again, and the next start is the first stage's.
TEST(PauseMenuChoice, BackToTheTitleStartsTheNextGameAtTheFirstStage) {
    ScriptedRun run;
    run.scene = SCENE_INTRO_LOAD;
    run.stage = 3;
    run.music = MUSIC_AWAIT_STORY;
    run.script = {{0, {}}, {30, {SCAN_ESCAPE}}, {31, {}}, {32, {SCAN_Z}}, {33, {}}};
    // Confirm every other frame from the logo on: past the logo, then the
    // title's start item.
    for (int t = 40; t < 80; t += 2) {
        run.script.push_back({t, {SCAN_Z}});
        run.script.push_back({t + 1, {}});
    }
    run.frames = 120;
    ASSERT_EQ(Play(run), 0);
    const std::vector<int> expected = {SCENE_INTRO_LOAD, SCENE_INTRO_TALK, SCENE_PAUSE_STORY,
                                       SCENE_NEW_GAME, SCENE_BOOT, SCENE_LOGO, SCENE_TITLE,
                                       SCENE_STAGE_START, SCENE_STAGE_PLAY};
    ASSERT_GE(run.road.size(), expected.size());
    EXPECT_EQ(std::vector<int>(run.road.begin(), run.road.begin() + expected.size()), expected);
    EXPECT_NE(std::find(run.loaded.begin(), run.loaded.end(), "dat/bgm/ttl_0.ogg"),
              run.loaded.end());
    EXPECT_NE(run.seen.back().state.find(" stage=0 "), std::string::npos);
}

// Pad button n is pad bit n + 3.
constexpr int Button(int n) {
    return 1 << (n + 3);
}

// Pad button 5 made the shot button on the option screen, then used to start
// the game from the title, where button 1 no longer confirms. The second
// visit opens on the back row, which any new press leaves.
TEST(OptionScreenPlay, AssignedShotButtonConfirmsOnTheTitle) {
    ScriptedRun run;
    run.scene = SCENE_BOOT;
    run.stage = 0;
    run.music = MUSIC_AWAIT_LOGO;
    run.joypads = 1;
    run.script = {
        {0, {}}, {4, {SCAN_Z}}, {5, {}},                              // past the logo
        {8, {SCAN_DOWN}}, {9, {}}, {10, {SCAN_Z}}, {11, {}},          // the option item
        {14, {}, Button(5)}, {17, {}},                                // held on the shot row
        {20, {SCAN_UP}}, {21, {}}, {22, {}, Button(5)}, {23, {}},     // back, and leave
        {24, {SCAN_Z}}, {25, {}}, {27, {}, Button(9)}, {28, {}},      // in and out again
        {30, {SCAN_UP}}, {31, {}}, {32, {}, Button(1)}, {33, {}},     // the start item
        {34, {}, Button(5)}, {35, {}},
    };
    run.frames = 40;
    ASSERT_EQ(Play(run), 0);
    const std::vector<int> expected = {SCENE_BOOT,   SCENE_LOGO,   SCENE_TITLE,
                                       SCENE_OPTION, SCENE_TITLE,  SCENE_OPTION,
                                       SCENE_TITLE,  SCENE_STAGE_START};
    ASSERT_GE(run.road.size(), expected.size());
    EXPECT_EQ(std::vector<int>(run.road.begin(), run.road.begin() + expected.size()), expected);
    EXPECT_EQ(run.seen[32].sceneAfter, SCENE_TITLE);
    EXPECT_EQ(run.seen[34].sceneAfter, SCENE_STAGE_START);
    EXPECT_NE(run.seen[25].state.find(" option=4 "), std::string::npos);
    EXPECT_NE(run.seen.back().state.find(" buttons=8,6,7"), std::string::npos);
}

}  // namespace
