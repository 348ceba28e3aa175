// The story scripts the game ships: every one the scene road opens must
// load, keep to the format's limits and play to its end; read along one
// partner's road, no line may answer what that road never said, a reply
// answers the page before it, every thread a road takes up is tied off, and
// whoever the words take off the stage is not shown again in that talk.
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

// Words said and the words they go with: each table below tells how.
struct Link {
    const char* words;
    std::vector<const char*> with;
};

bool SaysAny(const std::string& text, const std::vector<const char*>& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

// A line of a road: its words and where they are written.
struct RoadLine {
    std::string text, where;
};

// Every line of one partner's road, in the order a game says them.
std::vector<RoadLine> RoadLines(int partner) {
    std::vector<RoadLine> said;
    for (const ShippedScript& s : Road(partner)) {
        LoadStoryScript(s.stage, s.partner, s.scene);
        for (int i = 0; i < LoadedLineCount(); i++) {
            said.push_back({ReadText(StoryScript[i]), FileName(s) + " line " + std::to_string(i)});
        }
    }
    return said;
}

// What a line takes as already said, and the words that say it. The talks
// of the three roads share much, and a line written for one partner's talk
// that lands in another's answers something nobody there has said. Each
// row's `words` must come after one of its `with` on every road it is on.
const Link WHO_TOLD_WHAT[] = {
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
    {"手紙の袋ごと", {"手紙の袋を奪った"}},
    {"灯も兄さんも、塔の上", {"手紙の袋ごと、塔の上"}},
    {"あの手紙をみんな届け", {"手紙の袋ごと"}},
    {"囚われていた誰か", {"兄さんが塔へ連れていかれた"}},
    {"先生は教えませんでした", {"そんな術、聞いたことがありません"}},
};

TEST_F(ShippedScriptsTest, NoLineAnswersWhatItsRoadNeverSaid) {
    std::set<std::string> leaningFound;
    for (int partner = 0; partner < PARTNER_COUNT; partner++) {
        const std::vector<RoadLine> said = RoadLines(partner);
        for (auto line = said.begin(); line != said.end(); ++line) {
            for (const Link& t : WHO_TOLD_WHAT) {
                if (line->text.find(t.words) == std::string::npos) continue;
                leaningFound.insert(t.words);
                const bool told =
                    std::any_of(said.begin(), line, [&](const RoadLine& earlier) { return SaysAny(earlier.text, t.with); });
                EXPECT_TRUE(told) << PARTNER_NAMES[partner] << "'s road, " << line->where << ": \"" << line->text
                                  << "\" follows nothing said before it";
            }
        }
    }
    for (const Link& t : WHO_TOLD_WHAT) {
        EXPECT_TRUE(leaningFound.count(t.words)) << "no road says \"" << t.words << "\" any more";
    }
}

// A page that answers someone answers what the page just before it says.
// A line written for one partner's talk that lands in another's can answer
// words nobody there has said, and a question passed over for a page of
// something else is left hanging: each row's `words` follow a page that says
// one of its `with`, wherever they are said.
const Link REPLIES[] = {
    {"賢者様は約束してくださった", {"哀れだな", "心を灰の環に売った", "灰の環についたの"}},
    {"伝令なら", {"兄さんはどこ"}},
    {"ええ。あの子なら", {"兄さんを知ってるの"}},
    {"通すものですか", {"そこを通して"}},
    {"答えは塔の頂にある", {"これを書いたのは誰です"}},
};

// The words of each page of the script in StoryScript, in order.
std::vector<std::string> PagesOfLoadedScript() {
    std::vector<std::string> pages(1);
    const int lines = LoadedLineCount();
    for (int i = 0; i < lines; i++) {
        pages.back() += ReadText(StoryScript[i]);
        if (EndsPage(StoryScript[i]) && i + 1 < lines) pages.emplace_back();
    }
    return pages;
}

TEST_F(ShippedScriptsTest, EveryReplyAnswersThePageBeforeIt) {
    std::set<std::string> found;
    for (const ShippedScript& s : ShippedScripts()) {
        LoadStoryScript(s.stage, s.partner, s.scene);
        const std::vector<std::string> pages = PagesOfLoadedScript();
        for (size_t p = 0; p < pages.size(); p++) {
            for (const Link& r : REPLIES) {
                if (pages[p].find(r.words) == std::string::npos) continue;
                found.insert(r.words);
                EXPECT_TRUE(p > 0 && SaysAny(pages[p - 1], r.with))
                    << FileName(s) << " page " << p << ": \"" << pages[p] << "\" answers nothing the page before says";
            }
        }
    }
    for (const Link& r : REPLIES) EXPECT_TRUE(found.count(r.words)) << "no road says \"" << r.words << "\" any more";
}

// Threads a road takes up and must tie off before its end: what was taken
// is found, a promise is kept, the one carried off is seen again. Each road
// that says a row's `words` says one of its `with` after them.
const Link THREADS[] = {
    {"手紙の袋を奪った", {"手紙の袋ごと"}},
    {"手紙の袋ごと", {"あの手紙をみんな届け"}},
    {"手紙を書くね", {"ジネットからだった"}},
    {"兄さんが塔へ連れていかれた", {"手を振って"}},
};

TEST_F(ShippedScriptsTest, EveryRoadTiesOffTheThreadsItTakesUp) {
    std::set<std::string> opened;
    for (int partner = 0; partner < PARTNER_COUNT; partner++) {
        const std::vector<RoadLine> said = RoadLines(partner);
        for (const Link& t : THREADS) {
            auto at = std::find_if(said.begin(), said.end(),
                                   [&](const RoadLine& line) { return line.text.find(t.words) != std::string::npos; });
            if (at == said.end()) continue;
            opened.insert(t.words);
            const bool tied =
                std::any_of(at + 1, said.end(), [&](const RoadLine& line) { return SaysAny(line.text, t.with); });
            EXPECT_TRUE(tied) << PARTNER_NAMES[partner] << "'s road takes up \"" << t.words << "\" at " << at->where
                              << " and leaves it";
        }
    }
    for (const Link& t : THREADS) EXPECT_TRUE(opened.count(t.words)) << "no road says \"" << t.words << "\" any more";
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
