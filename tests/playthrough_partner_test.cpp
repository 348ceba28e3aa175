// Plays the first stage's road offscreen up to the prologue, once for each
// partner: a player who reads the partner select's cursor off the screen
// picks the partner, and the prologue opens with that partner's script.
//
// The first boss fight itself is not this test's concern: when the game
// reaches it, the test hands the game straight to what the boss's defeat
// leads to, the post-boss talk. So the road holds whether or not the fight
// is in the game, and however long a player would need to win it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/partner.h"
#include "scenes/story_script.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "shell/trace.h"
#include "tests/each_partner.h"
#include "tests/game_kit_fixture.h"
#include "tests/partner_cursor_seen.h"
#include "tests/script_text.h"

namespace {

constexpr int FRAME_BUDGET = 20000;

struct PartnerRun {
    int wanted = 0;
    int cursorRow = -1;             // as last drawn; -1 before the menu shows
    int stepScene = -1;
    std::vector<int> road;
    bool reachedPrologue = false;
    ScriptText prologue;
    std::string prologueTrace;
    int partnerPresent = 0;

    static bool OnFrame(int frame, void* user) {
        PartnerRun& run = *static_cast<PartnerRun*>(user);
        if (frame >= FRAME_BUDGET) return false;
        if (SceneState == SCENE_PROLOGUE_TALK) {
            run.reachedPrologue = true;
            run.prologue = TextOf(StoryScript);
            run.partnerPresent = Partner.present;
            char trace[1024];
            FormatTraceLine(trace, sizeof trace, frame, SceneState);
            run.prologueTrace = trace;
            return false;
        }
        if (SceneState == SCENE_BOSS_FIGHT) SceneState = SCENE_POST_BOSS_LOAD;
        run.stepScene = SceneState;
        if (run.road.empty() || run.road.back() != SceneState) run.road.push_back(SceneState);
        HostReleaseAllKeys();
        if (SceneState != SCENE_PARTNER_SELECT) {
            // Through the title and the talks: a press every other frame.
            HostSetKey(SCAN_Z, frame % 2 == 0);
        } else if (run.cursorRow >= 0 && frame % 2 == 0) {
            // Down until the cursor stands on the wanted name, then confirm.
            HostSetKey(run.cursorRow == run.wanted ? SCAN_Z : SCAN_DOWN, true);
        }
        return true;
    }

    static void OnFlip(int /*frame*/, void* user) {
        PartnerRun& run = *static_cast<PartnerRun*>(user);
        if (run.stepScene != SCENE_PARTNER_SELECT) return;
        const int row = PartnerCursorRowSeen();
        if (row >= 0) run.cursorRow = row;
    }
};

// The three prologues as the game's own reader reads them from the run folder.
std::array<ScriptText, PARTNER_COUNT> ReadPrologues() {
    std::array<ScriptText, PARTNER_COUNT> prologues;
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    EXPECT_EQ(DxLib_Init(), 0);
    ResetGameTables();
    for (int partner = 0; partner < PARTNER_COUNT; ++partner) {
        LoadStoryScript(0, partner, 4);
        prologues[partner] = TextOf(StoryScript);
    }
    DxLib_End();
    return prologues;
}

class PlayThroughPartner : public testing::TestWithParam<int> {};

TEST_P(PlayThroughPartner, TheChosenPartnersPrologueOpensAfterTheFirstBoss) {
    const InRunFolder inRunFolder;
    PartnerRun run;
    run.wanted = GetParam();
    EXPECT_EQ(RunRecordedGame(PartnerRun::OnFrame, PartnerRun::OnFlip, &run), 0);
    HostSetHooks(nullptr, nullptr, nullptr);
    const std::array<ScriptText, PARTNER_COUNT> prologues = ReadPrologues();

    ASSERT_TRUE(run.reachedPrologue);
    const std::vector<int> milestones = {
        SCENE_TITLE,          SCENE_STAGE_START,    SCENE_PRE_BOSS_TALK, SCENE_POST_BOSS_TALK,
        SCENE_AFTER_BOSS,     SCENE_PARTNER_SELECT, SCENE_PROLOGUE_LOAD,
    };
    auto at = run.road.begin();
    for (int scene : milestones) {
        at = std::find(at, run.road.end(), scene);
        ASSERT_NE(at, run.road.end()) << "scene " << scene << " never came in order";
    }
    EXPECT_EQ(run.partnerPresent, 2);
    EXPECT_NE(run.prologueTrace.find(" partner=" + std::to_string(run.wanted) + " "),
              std::string::npos)
        << run.prologueTrace;
    for (int partner = 0; partner < PARTNER_COUNT; ++partner) {
        if (partner == run.wanted) {
            EXPECT_EQ(run.prologue, prologues[partner]);
        } else {
            EXPECT_NE(run.prologue, prologues[partner]) << "the prologue of partner " << partner;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachPartner, PlayThroughPartner, EACH_PARTNER, PartnerName);

}  // namespace
