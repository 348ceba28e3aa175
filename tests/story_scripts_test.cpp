// The story scripts the game ships: every one the scene road opens must
// load, keep to the format's limits and play to its end; read along one
// partner's road, no line may answer what that road never said, and whoever
// the words take off the stage is not shown again in that talk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "scenes/story_text.h"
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

constexpr int PARTNER_COUNT = 3;
const char* const PARTNER_NAMES[PARTNER_COUNT] = {"Dorvana", "Zinnet", "Tamrell"};
// The first stage's two talks come before the partner select: every road
// opens with them.
constexpr int SHARED_TALKS = 2;

// One partner's road: every talk in the order a game plays them.
std::vector<ShippedScript> Road(int partner) {
    std::vector<ShippedScript> road = {{0, 0, 2, StagePictureCounts[0]},
                                       {0, 0, 3, StagePictureCounts[0]},
                                       {0, partner, 4, StagePictureCounts[0]}};
    for (int stage = 1; stage <= 5; stage++) {
        for (int scene = 1; scene <= 3; scene++) {
            road.push_back({stage, partner, scene, StagePictureCounts[stage]});
        }
    }
    road.push_back({5, partner, 4, StagePictureCounts[5]});
    return road;
}

std::vector<ShippedScript> ShippedScripts() {
    std::vector<ShippedScript> scripts = Road(0);
    for (int partner = 1; partner < PARTNER_COUNT; partner++) {
        const std::vector<ShippedScript> road = Road(partner);
        scripts.insert(scripts.end(), road.begin() + SHARED_TALKS, road.end());
    }
    return scripts;
}

std::string FileName(const ShippedScript& s) {
    return std::to_string(s.partner) + "_" + std::to_string(s.stage) + "_" + std::to_string(s.scene) + ".csv";
}

// The lines LoadStoryScript put in StoryScript, up to the end line.
int LoadedLineCount() {
    int lines = 0;
    while (lines < STORY_LINE_COUNT && StoryScript[lines].text[0] != STORY_END_MARK) lines++;
    return lines;
}

// A loaded line's text as the player reads it, in UTF-8.
std::string ReadText(const StoryLine& line) {
    char utf8[STORY_TEXT_SIZE * 3];
    ShiftJisToUtf8(line.text, utf8, sizeof utf8);
    return utf8;
}

bool EndsPage(const StoryLine& line) {
    const std::size_t length = std::strlen(line.text);
    return length > 0 && line.text[length - 1] == STORY_PAGE_BREAK;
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
        SCOPED_TRACE(FileName(s));
        ResetStoryScript();
        std::strcpy(StoryScript[0].text, "not loaded");
        LoadStoryScript(s.stage, s.partner, s.scene);
        ASSERT_TRUE(HostLog().printed.empty());
        const int records = LoadedLineCount();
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
            const bool pageEnds = EndsPage(line);
            const std::size_t length = std::strlen(line.text);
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
        SCOPED_TRACE(FileName(s));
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

// ---- one road, one story --------------------------------------------------

// What a line takes as already said, and the words that say it. The talks
// of the three roads share much, and a line written for one partner's talk
// that lands in another's answers something nobody there has said. Each
// row's `leans` must come after one of its `told` on every road it is on.
struct Told {
    const char* leans;
    std::vector<const char*> told;
};

const Told WHO_TOLD_WHAT[] = {
    {"礼は要らん", {"来てくれてありがとう"}},
    {"仇……", {"一族を焼かれた"}},
    {"お兄さんが塔へ連れていかれたって", {"兄さんが塔へ連れていかれた"}},
    {"誰かが降らせているってこと", {"術の気配", "この雨は妙だ"}},
    {"その魔女を止めれば", {"雨の魔女", "雨を降らせる魔女"}},
    {"兄さんの手紙を返して", {"手紙の袋を奪った"}},
    {"灯をどこへ運んだの", {"灯を奪った"}},
    {"空の太陽の下で", {"新しい太陽"}},
    {"塔の上の太陽", {"新しい太陽"}},
    {"賢者様の太陽", {"新しい太陽"}},
    {"投げ刃なら、わたしも負けない", {"刃を投げる", "投げた刃"}},
    {"光を吸う水晶", {"光を吸いこんで"}},
    {"あなたがイシュムね", {"イシュムが道を塞いでいる"}},
    {"あのおじさんが言ってた魔女", {"イシュムが道を塞いでいる"}},
    {"あなたがコルヴね", {"コルヴという騎士", "コルヴ様が待っている"}},
    {"兄さんを塔へ連れていったのも", {"兄さんを連れていったのも"}},
    {"ウェクサ先生の", {"ウェクサ様のお弟子さん"}},
    {"あなたがウェクサ", {"ウェクサ様が"}},
    {"伝令室の窓", {"伝令室よ"}},
    {"やっぱり生きてた", {"生きてはいる"}},
    {"竜の骨も、いつか", {"骨は奪われ"}},
    {"妙な小娘にな", {"妙な小娘だ"}},
    {"私の槍が守ると言っただろう", {"背中は私の槍が守る。"}},
};

TEST_F(ShippedScriptsTest, NoLineAnswersWhatItsRoadNeverSaid) {
    std::set<std::string> leaningFound;
    for (int partner = 0; partner < PARTNER_COUNT; partner++) {
        std::vector<std::string> said;  // the road's lines so far
        for (const ShippedScript& s : Road(partner)) {
            LoadStoryScript(s.stage, s.partner, s.scene);
            const int lines = LoadedLineCount();
            for (int i = 0; i < lines; i++) {
                const std::string text = ReadText(StoryScript[i]);
                for (const Told& t : WHO_TOLD_WHAT) {
                    if (text.find(t.leans) == std::string::npos) continue;
                    leaningFound.insert(t.leans);
                    const bool told = std::any_of(said.begin(), said.end(), [&](const std::string& earlier) {
                        return std::any_of(t.told.begin(), t.told.end(), [&](const char* words) {
                            return earlier.find(words) != std::string::npos;
                        });
                    });
                    EXPECT_TRUE(told) << PARTNER_NAMES[partner] << "'s road, " << FileName(s) << " line " << i
                                      << ": \"" << text << "\" follows nothing said before it";
                }
                said.push_back(text);
            }
        }
    }
    for (const Told& t : WHO_TOLD_WHAT) {
        EXPECT_TRUE(leaningFound.count(t.leans)) << "no road says \"" << t.leans << "\" any more";
    }
}

// Words that take a character off the stage or bring one on, and that
// character's portrait. From the page that says it leaves to the end of the
// talk, the portrait is gone; on the page that says it stands there, it is
// shown.
struct Cue {
    const char* words;
    int character;
};

const Cue ENTRANCES[] = {
    {"青緑の髪の魔女が立っている", 6},
    {"角の兜に鋼の鎧の騎士が", 7},
};

const Cue EXITS[] = {
    {"ケストラは雨粒のように", 4},
    {"ウルヴェーンは、", 5},
    {"イシュムは、", 6},
    {"騎士は大広間の床に崩れ落ちた", 7},
    {"ウェクサは光の粒となって", 8},
};

bool Shows(const StoryLine& line, int character) {
    for (int side = 0; side < 2; side++) {
        if (line.shown[side] == 1 && line.character[side] == character) return true;
    }
    return false;
}

// A cue's words as said in one loaded script: the script's file and line
// count, and the first and last line of the page that says them.
struct CueSaid {
    std::string file;
    int lines, pageStart, pageEnd;
};

// Hands every page of every shipped script that says a cue's words to
// `check`, and holds each cue to being said once on every road.
template <typename Check>
void ForEveryCueSaid(std::span<const Cue> cues, Check check) {
    std::vector<int> found(cues.size(), 0);
    for (const ShippedScript& s : ShippedScripts()) {
        LoadStoryScript(s.stage, s.partner, s.scene);
        const int lines = LoadedLineCount();
        int pageStart = 0;
        for (int i = 0; i < lines; i++) {
            int pageEnd = i;
            while (pageEnd < lines - 1 && !EndsPage(StoryScript[pageEnd])) pageEnd++;
            const std::string text = ReadText(StoryScript[i]);
            for (std::size_t c = 0; c < cues.size(); c++) {
                if (text.find(cues[c].words) == std::string::npos) continue;
                found[c]++;
                check(cues[c], CueSaid{FileName(s), lines, pageStart, pageEnd});
            }
            if (EndsPage(StoryScript[i])) pageStart = i + 1;
        }
    }
    for (std::size_t c = 0; c < cues.size(); c++) {
        EXPECT_EQ(found[c], PARTNER_COUNT) << "\"" << cues[c].words << "\" once on every road";
    }
}

TEST_F(ShippedScriptsTest, WhoLeavesTheStageIsNotShownAgain) {
    ForEveryCueSaid(EXITS, [](const Cue& exit, const CueSaid& said) {
        for (int j = said.pageStart; j < said.lines; j++) {
            EXPECT_FALSE(Shows(StoryScript[j], exit.character))
                << said.file << " line " << j << ": shown on or after the page that says \"" << exit.words << "\"";
        }
    });
}

TEST_F(ShippedScriptsTest, WhoTheWordsSayStandsThereIsShown) {
    ForEveryCueSaid(ENTRANCES, [](const Cue& entrance, const CueSaid& said) {
        for (int j = said.pageStart; j <= said.pageEnd; j++) {
            EXPECT_TRUE(Shows(StoryScript[j], entrance.character))
                << said.file << " line " << j << ": not shown on the page that says \"" << entrance.words << "\"";
        }
    });
}

}  // namespace
