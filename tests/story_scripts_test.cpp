// The story scripts the game ships: every one the scene road opens must
// load, keep to the format's limits and play to its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

struct ShippedScript {
    int stage, partner, scene;
    int pictures;  // backdrops the stage's loader has put in place for it
};

// How many pictures each stage's loader puts in ScenePictures, by stage index.
constexpr int StagePictureCounts[6] = {8, 7, 5, 6, 7, 5};
// Expressions with a picture, per portrait character, as bits.
constexpr int PortraitExpressions[9] = {0x1ff, 0x1ff, 0x1ff, 0x17f, 0xf, 0x1f, 0xf, 0x3f, 0x7f};

std::vector<ShippedScript> ShippedScripts() {
    std::vector<ShippedScript> scripts = {{0, 0, 2, 8}, {0, 0, 3, 8}};
    for (int partner = 0; partner < 3; partner++) {
        scripts.push_back({0, partner, 4, StagePictureCounts[0]});
        for (int stage = 1; stage <= 5; stage++) {
            for (int scene = 1; scene <= 3; scene++) {
                scripts.push_back({stage, partner, scene, StagePictureCounts[stage]});
            }
        }
        scripts.push_back({5, partner, 4, StagePictureCounts[5]});
    }
    return scripts;
}

bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}

class ShippedScriptsTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(home_, sizeof home_), nullptr);
        ASSERT_EQ(chdir(ZERUKA_RUN_DIR), 0);
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
    }
    void TearDown() override {
        GameKitTest::TearDown();
        ASSERT_EQ(chdir(home_), 0);
    }
    char home_[4096] = {};
};

TEST_F(ShippedScriptsTest, EveryScriptKeepsTheFormat) {
    const std::vector<ShippedScript> scripts = ShippedScripts();
    ASSERT_EQ(scripts.size(), 53u);
    for (const ShippedScript& s : scripts) {
        const std::string file = std::to_string(s.partner) + "_" + std::to_string(s.stage) + "_" +
                                 std::to_string(s.scene) + ".csv";
        SCOPED_TRACE(file);
        ResetStoryScript();
        std::strcpy(StoryScript[0].text, "not loaded");
        LoadStoryScript(s.stage, s.partner, s.scene);
        ASSERT_TRUE(HostLog().printed.empty());
        int records = 0;
        while (records < STORY_LINE_COUNT && StoryScript[records].text[0] != STORY_END_MARK) {
            records++;
        }
        ASSERT_GT(records, 0);
        ASSERT_LE(records, STORY_RECORD_LIMIT);
        int rowsOnPage = 0;
        for (int i = 0; i < records; i++) {
            const StoryLine& line = StoryScript[i];
            SCOPED_TRACE(i);
            EXPECT_LT(line.background, s.pictures);
            for (int side = 0; side < 2; side++) {
                if (line.shown[side] != 1) continue;
                ASSERT_LT(line.character[side], 9);
                EXPECT_TRUE(PortraitExpressions[line.character[side]] >> line.expression[side] & 1);
            }
            const std::size_t length = std::strlen(line.text);
            const bool pageEnds = length > 0 && line.text[length - 1] == STORY_PAGE_BREAK;
            const std::size_t typed = pageEnds ? length - 1 : length;
            EXPECT_EQ(typed % 2, 0u);
            EXPECT_LE(typed, 2u * 28);
            for (std::size_t b = 0; b < typed; b += 2) {
                EXPECT_TRUE(IsLeadByte(static_cast<unsigned char>(line.text[b]))) << b;
            }
            rowsOnPage = pageEnds ? 0 : rowsOnPage + 1;
            EXPECT_LT(rowsOnPage, 3);
        }
        EXPECT_EQ(rowsOnPage, 0) << "the last page ends with a page break";
    }
}

TEST_F(ShippedScriptsTest, EveryScriptPlaysToItsEnd) {
    for (const ShippedScript& s : ShippedScripts()) {
        SCOPED_TRACE(std::to_string(s.partner) + "_" + std::to_string(s.stage) + "_" +
                     std::to_string(s.scene));
        LoadStoryScript(s.stage, s.partner, s.scene);
        SceneState = SCENE_PRE_BOSS_TALK;
        int frames = 0;
        int lastLine = 0;
        // Confirm on every other frame: each press finishes or turns a page.
        while (SceneState == SCENE_PRE_BOSS_TALK && frames < 2000) {
            PadHoldCounters[ButtonRoles[ROLE_SHOT]] = frames % 2 == 0 ? 1 : 0;
            RunStoryScene(SCENE_BOSS_SETUP);
            if (SceneState == SCENE_PRE_BOSS_TALK) lastLine = StoryLineIndex;
            frames++;
        }
        EXPECT_EQ(SceneState, SCENE_BOSS_SETUP);
        EXPECT_EQ(StoryScript[lastLine + 1].text[0], STORY_END_MARK);
    }
}

}  // namespace
