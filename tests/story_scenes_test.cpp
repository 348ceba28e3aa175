// The shipped talks tell one story: each line's backdrop shows the place its
// script says the line is set in, whatever its words say is there to see
// shows in that backdrop or in a face over it, the speaker's own face is the
// one lit, each boss talks only around its own fight, a place's sky keeps the
// hour, faces keep their side and hold still while a page types and fit the
// words they meet, the name and text rows stand on a dark, solid panel
// whatever the backdrop and portraits behind them, and the portraits stand
// whole on the screen, solid down to the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/stage_loaders.h"
#include "scenes/portraits.h"
#include "scenes/story_font.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "tests/drawn_pictures.h"
#include "tests/game_kit_fixture.h"
#include "tools/mediagen/story_cast.h"

namespace {

// What each stage's loader puts in ScenePictures, by stage index.
const std::vector<std::string> SCENE_PICTURES[STAGE_COUNT] = {
    {"adv/back01", "back/text01", "back/text02", "back/text03", "back/sashie01", "back/text04",
     "back/text08", "back/text09"},
    {"adv/back02", "back/text04", "back/text02", "back/text03", "back/text08", "back/text09",
     "adv/back01"},
    {"adv/back03", "back/text04", "back/text08", "back/text09", "adv/back01"},
    {"adv/back04", "back/text04", "back/text05", "back/text08", "back/text09", "adv/back01"},
    {"adv/back05", "back/text04", "back/text06", "back/text07", "back/text08", "back/text09",
     "adv/back01"},
    {"adv/back06", "back/sashie02", "back/sashie03", "back/sashie04", "back/sashie05"},
};

const char* const PARTNER_NAMES[3] = {"Dorvana", "Zinnet", "Tamrell"};
const char* const SCENE_NAMES[5] = {"", "Intro", "BeforeBoss", "AfterBoss", "Prologue"};

struct Talk {
    int stage, partner, scene;
};

std::vector<Talk> ShippedTalks() {
    std::vector<Talk> talks = {{0, 0, 2}, {0, 0, 3}};
    for (int partner = 0; partner < 3; partner++) {
        talks.push_back({0, partner, 4});
        for (int stage = 1; stage < STAGE_COUNT; stage++) {
            for (int scene = 1; scene <= 3; scene++) talks.push_back({stage, partner, scene});
        }
        talks.push_back({5, partner, 4});
    }
    return talks;
}

std::string TalkName(const testing::TestParamInfo<Talk>& info) {
    const Talk& t = info.param;
    const char* scene = t.stage == 5 && t.scene == 3 ? "FinalTalk"
                        : t.stage == 5 && t.scene == 4 ? "Epilogue"
                                                       : SCENE_NAMES[t.scene];
    return std::string(PARTNER_NAMES[t.partner]) + "_Stage" + std::to_string(t.stage + 1) + "_" + scene;
}

std::string FileName(const Talk& t) {
    return std::to_string(t.partner) + "_" + std::to_string(t.stage) + "_" + std::to_string(t.scene) + ".csv";
}

// One record of a script as written (UTF-8), with the place it is set in.
struct Record {
    int number;
    std::string place;
    std::string name;
    int background;
    int character[2], shown[2], lit[2], expression[2];
    std::string text;
};

std::vector<Record> ReadSource(const Talk& t) {
    std::ifstream in(std::string(ZERUKA_SOURCE_DIR) + "/assets/story/" + FileName(t));
    std::vector<Record> records;
    const std::string placeMark = "/ 場所: ";
    std::string place, line;
    while (std::getline(in, line)) {
        if (line.rfind(placeMark, 0) == 0) place = line.substr(placeMark.size());
        if (line.empty() || line[0] == '/') continue;
        std::vector<std::string> f;
        size_t start = 0;
        while (f.size() < 14) {
            size_t comma = line.find(',', start);
            if (comma == std::string::npos) break;
            f.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        f.push_back(line.substr(start));
        if (f.size() != 15) {
            ADD_FAILURE() << "record " << records.size() << " has " << f.size() << " fields";
            continue;
        }
        Record r{static_cast<int>(records.size()), place, f[0], std::atoi(f[1].c_str()), {}, {}, {}, {}, f[14]};
        for (int side = 0; side < 2; side++) {
            r.character[side] = std::atoi(f[2 + 6 * side].c_str());
            r.shown[side] = std::atoi(f[3 + 6 * side].c_str());
            r.lit[side] = std::atoi(f[4 + 6 * side].c_str());
            r.expression[side] = std::atoi(f[5 + 6 * side].c_str());
        }
        records.push_back(r);
    }
    return records;
}

const StoryBackdrop* BackdropOf(const std::string& picture) {
    const std::string path = "dat/img/" + picture + ".png";
    for (const StoryBackdrop& b : StoryBackdrops()) {
        if (path == b.path) return &b;
    }
    return nullptr;
}

unsigned PlacesShownBy(const std::string& picture) {
    const StoryBackdrop* b = BackdropOf(picture);
    return b ? b->places : 0;
}

unsigned SightsShownBy(const std::string& picture) {
    const StoryBackdrop* b = BackdropOf(picture);
    return b ? b->sights : 0;
}

// What a line shows: its backdrop's sights and those of every portrait on it.
unsigned SightsShownOn(const Record& r, const std::string& picture) {
    unsigned shown = SightsShownBy(picture);
    for (int side = 0; side < 2; side++) {
        const int c = r.character[side];
        if (r.shown[side] == 1 && c >= 0 && c < static_cast<int>(StoryCast().size())) {
            shown |= StoryCast()[static_cast<size_t>(c)].sights;
        }
    }
    return shown;
}

// A page as the player shows it: its records, and its words run together so
// that words broken over two lines are still found.
struct Page {
    size_t first, last;
    std::string words;
};

std::vector<Page> Pages(const std::vector<Record>& records) {
    std::vector<Page> pages;
    Page page{0, 0, ""};
    for (size_t i = 0; i < records.size(); i++) {
        std::string text = records[i].text;
        const bool ends = !text.empty() && text.back() == STORY_PAGE_BREAK;
        if (ends) text.pop_back();
        page.words += text;
        if (!ends) continue;
        page.last = i;
        pages.push_back(page);
        page = {i + 1, i + 1, ""};
    }
    return pages;
}

// Words that name something the picture must show, in the backdrop or in a
// portrait shown over it.
struct NamedSight {
    const char* words;
    StorySight sight;
};
const NamedSight NAMED_SIGHTS[] = {
    {"雨粒が宙に浮いた", SIGHT_RAIN_HELD},
    {"雲が割れ", SIGHT_CLOUDS_PARTING},
    {"切り立った崖", SIGHT_CLIFFS},
    {"無数の刃", SIGHT_BLADES},
    {"白い翼", SIGHT_WHITE_WINGS},
    {"光の輪を戴いた", SIGHT_HALO},
    {"頂の祭壇", SIGHT_ALTAR},
    {"崩れた祭壇", SIGHT_ALTAR},
    {"祭壇の裏", SIGHT_ALTAR},
    {"灯が渦を巻", SIGHT_STOLEN_LIGHTS},
    {"渦巻く灯", SIGHT_STOLEN_LIGHTS},
    {"塔じゅうに刻まれた", SIGHT_CARVED_SPELLS},
    {"水晶の奥で、小さな光", SIGHT_LIGHT_IN_CRYSTAL},
    {"水晶の奥から、小さな光", SIGHT_LIGHT_IN_CRYSTAL},
    {"この水晶、灯の光を吸いこんで", SIGHT_LIGHT_IN_CRYSTAL},
    {"伝令室の窓", SIGHT_MESSENGER_ROOM},
    {"手を振って", SIGHT_MESSENGER_ROOM},
    // Korv as he is seen, not as he is remembered or spoken of.
    {"角の兜に鋼の鎧の騎士", SIGHT_HORNED_HELM},
    {"剣を手に", SIGHT_SWORD_IN_HAND},
};
// Words after which the picture shows none of these sights for the rest of
// the talk: the rain is over, the stolen lights are set free.
struct SightsEnd {
    const char* words;
    unsigned sights;
};
constexpr unsigned ANY_RAIN = SightBit(SIGHT_RAIN_FALLING) | SightBit(SIGHT_RAIN_HELD);
const SightsEnd SIGHTS_END[] = {
    {"雲が割れ", ANY_RAIN},
    {"雨、止んだ", ANY_RAIN},
    {"無数の灯にほどけ", SightBit(SIGHT_STOLEN_LIGHTS)},
};

int PlaceNamed(const std::string& name) {
    for (const PlaceName& p : StoryPlaceNames()) {
        if (name == p.name) return p.place;
    }
    return -1;
}

int CastCharacter(const std::string& name) {
    const auto cast = StoryCast();
    for (size_t c = 0; c < cast.size(); c++) {
        if (name == cast[c].name) return static_cast<int>(c);
    }
    return -1;
}

bool IsFaceless(const std::string& name) {
    for (const char* f : FacelessSpeakers()) {
        if (name == f) return true;
    }
    return false;
}

class StoryScenes : public testing::TestWithParam<Talk> {};

TEST_P(StoryScenes, EveryLineIsSetWhereItsBackdropShows) {
    const Talk t = GetParam();
    const std::vector<Record> records = ReadSource(t);
    ASSERT_FALSE(records.empty());
    const std::vector<std::string>& pictures = SCENE_PICTURES[t.stage];
    for (const Record& r : records) {
        SCOPED_TRACE("record " + std::to_string(r.number) + ": " + r.text);
        const int place = PlaceNamed(r.place);
        ASSERT_GE(place, 0) << "no known place declared: \"" << r.place << "\"";
        ASSERT_GE(r.background, 0);
        ASSERT_LT(r.background, static_cast<int>(pictures.size()));
        const std::string& picture = pictures[static_cast<size_t>(r.background)];
        EXPECT_TRUE(PlacesShownBy(picture) & PlaceBit(static_cast<StoryPlace>(place)))
            << picture << " does not show " << r.place;
    }
}

TEST_P(StoryScenes, WhatTheWordsNameIsInThePicture) {
    const Talk t = GetParam();
    const std::vector<Record> records = ReadSource(t);
    const std::vector<std::string>& pictures = SCENE_PICTURES[t.stage];
    unsigned over = 0;
    for (const Page& page : Pages(records)) {
        for (const SightsEnd& end : SIGHTS_END) {
            if (page.words.find(end.words) != std::string::npos) over |= end.sights;
        }
        for (size_t i = page.first; i <= page.last; i++) {
            const Record& r = records[i];
            SCOPED_TRACE("record " + std::to_string(r.number) + ": " + r.text);
            ASSERT_LT(r.background, static_cast<int>(pictures.size()));
            const std::string& picture = pictures[static_cast<size_t>(r.background)];
            const unsigned shown = SightsShownOn(r, picture);
            for (const NamedSight& named : NAMED_SIGHTS) {
                if (page.words.find(named.words) == std::string::npos) continue;
                EXPECT_TRUE(shown & SightBit(named.sight))
                    << picture << " and the faces over it do not show " << named.words;
            }
            EXPECT_FALSE(shown & over) << picture << " still shows what the words have ended";
        }
    }
}

TEST_P(StoryScenes, TheSpeakersOwnFaceIsTheOneLit) {
    for (const Record& r : ReadSource(GetParam())) {
        SCOPED_TRACE("record " + std::to_string(r.number) + ": " + r.name + " " + r.text);
        std::vector<int> lit;
        for (int side = 0; side < 2; side++) {
            if (r.shown[side] == 1 && r.lit[side] == 1) lit.push_back(r.character[side]);
        }
        const int speaker = CastCharacter(r.name);
        if (speaker >= 0) {
            EXPECT_EQ(lit, std::vector<int>{speaker});
        } else {
            EXPECT_TRUE(r.name.empty() || IsFaceless(r.name)) << "a speaker nobody knows";
            EXPECT_TRUE(lit.empty()) << "a face lit while nobody it belongs to speaks";
        }
    }
}

// A boss's face belongs to the arena sprite of one stage: it speaks in that
// stage's talks around the fight, both of them, and nowhere else.
TEST_P(StoryScenes, EachBossSpeaksAroundItsOwnFight) {
    const Talk t = GetParam();
    const bool bossTalk = t.scene == 2 || t.scene == 3;
    std::set<int> bosses;
    for (const Record& r : ReadSource(t)) {
        const int c = CastCharacter(r.name);
        if (c >= 0 && StoryCast()[static_cast<size_t>(c)].figure == FIGURE_BOSS) {
            bosses.insert(StoryCast()[static_cast<size_t>(c)].index);
        }
    }
    std::set<int> expected;
    for (const CastMember& m : StoryCast()) {
        if (bossTalk && m.figure == FIGURE_BOSS && m.index == t.stage) expected.insert(m.index);
    }
    EXPECT_EQ(bosses, expected);
}

// Within one place, the sky a talk shows runs as a day does: it may go on
// from dusk into night, never back. A place seen without its sky is left out.
TEST_P(StoryScenes, TheSkyOfAPlaceNeverTurnsBackTheHour) {
    const Talk t = GetParam();
    const std::vector<std::string>& pictures = SCENE_PICTURES[t.stage];
    std::string place;
    StoryHour latest = HOUR_UNSEEN;
    for (const Record& r : ReadSource(t)) {
        SCOPED_TRACE("record " + std::to_string(r.number) + ": " + r.text);
        ASSERT_LT(r.background, static_cast<int>(pictures.size()));
        const StoryBackdrop* b = BackdropOf(pictures[static_cast<size_t>(r.background)]);
        ASSERT_NE(b, nullptr);
        if (r.place != place) latest = HOUR_UNSEEN;
        place = r.place;
        if (b->hour == HOUR_UNSEEN) continue;
        EXPECT_GE(b->hour, latest) << b->path << " turns the sky of " << r.place << " back";
        latest = std::max(latest, b->hour);
    }
}

// Sights a reader would stop at, a stranger waving from a window: every
// talk that shows one says what it is on a page over it.
const StorySight SIGHTS_TO_TELL[] = {SIGHT_MESSENGER_ROOM};

TEST_P(StoryScenes, WhatThePictureShowsThatAsksForWordsIsTold) {
    const Talk t = GetParam();
    const std::vector<Record> records = ReadSource(t);
    const std::vector<std::string>& pictures = SCENE_PICTURES[t.stage];
    for (StorySight sight : SIGHTS_TO_TELL) {
        bool shown = false, told = false;
        for (const Page& page : Pages(records)) {
            bool here = false;
            for (size_t i = page.first; i <= page.last; i++) {
                here = here || SightsShownBy(pictures[static_cast<size_t>(records[i].background)]) & SightBit(sight);
            }
            if (!here) continue;
            shown = true;
            for (const NamedSight& named : NAMED_SIGHTS) {
                told = told || (named.sight == sight && page.words.find(named.words) != std::string::npos);
            }
        }
        EXPECT_TRUE(told || !shown) << "sight " << sight << " is shown and never told";
    }
}

// A face stays on its side of the screen: whoever is shown on one side is
// not shown on the other on the next line. Crossing over takes a line on
// which the face is not shown at all.
TEST_P(StoryScenes, NobodyChangesSidesFromOneLineToTheNext) {
    const std::vector<Record> records = ReadSource(GetParam());
    for (size_t i = 1; i < records.size(); i++) {
        const Record &before = records[i - 1], &now = records[i];
        SCOPED_TRACE("record " + std::to_string(now.number) + ": " + now.text);
        for (int side = 0; side < 2; side++) {
            const int other = 1 - side;
            EXPECT_FALSE(before.shown[side] == 1 && now.shown[other] == 1 &&
                         before.character[side] == now.character[other])
                << "character " << now.character[other] << " crosses the screen";
        }
    }
}

// While a page types out, the faces over it stay as they are: a face that
// changed under the second row would change while nobody says anything new.
TEST_P(StoryScenes, FacesHoldStillWhileAPageTypes) {
    const std::vector<Record> records = ReadSource(GetParam());
    for (const Page& page : Pages(records)) {
        for (size_t i = page.first + 1; i <= page.last; i++) {
            const Record &first = records[page.first], &now = records[i];
            SCOPED_TRACE("record " + std::to_string(now.number) + ": " + now.text);
            for (int side = 0; side < 2; side++) {
                EXPECT_EQ(now.shown[side], first.shown[side]);
                if (now.shown[side] != 1 || first.shown[side] != 1) continue;
                EXPECT_EQ(now.character[side], first.character[side]);
                EXPECT_EQ(now.expression[side], first.expression[side]);
                EXPECT_EQ(now.lit[side], first.lit[side]);
            }
        }
    }
}

// Faces that do not go with some words. The smile of the portraits shuts one
// eye and blushes: a wink.
constexpr int WINK = 1;
struct FaceNotShown {
    const char* words;  // on a page that says these; "" on every page
    int character, expression;
    const char* why;
};
const FaceNotShown FACES_NOT_SHOWN[] = {
    {"", 7, WINK, "the knight taunts with a cold stare, never a blushing wink"},
    {"先生……！", 8, WINK, "Wexa does not wink as her pupil finds her out"},
    {"大きくなったわね", 8, WINK, "nor as she greets him"},
    {"なぜです、先生", 8, WINK, "nor as he asks her why"},
    {"貴様ぁっ", 7, WINK, "nor does the knight at the rage he stirred"},
};

TEST_P(StoryScenes, NoFaceMeetsWordsItDoesNotGoWith) {
    const std::vector<Record> records = ReadSource(GetParam());
    for (const Page& page : Pages(records)) {
        for (const FaceNotShown& rule : FACES_NOT_SHOWN) {
            if (page.words.find(rule.words) == std::string::npos) continue;
            for (size_t i = page.first; i <= page.last; i++) {
                const Record& r = records[i];
                for (int side = 0; side < 2; side++) {
                    EXPECT_FALSE(r.shown[side] == 1 && r.character[side] == rule.character &&
                                 r.expression[side] == rule.expression)
                        << "record " << r.number << ": " << r.text << ": " << rule.why;
                }
            }
        }
    }
}

// Words that take the heroine to stand alone are not said where a partner
// stands beside her.
const char* const ALONE_WORDS[] = {"小娘一人"};

TEST_P(StoryScenes, NobodyIsCalledAloneWithAPartnerInSight) {
    const std::vector<Record> records = ReadSource(GetParam());
    for (const Page& page : Pages(records)) {
        for (const char* words : ALONE_WORDS) {
            if (page.words.find(words) == std::string::npos) continue;
            for (size_t i = page.first; i <= page.last; i++) {
                const Record& r = records[i];
                for (int side = 0; side < 2; side++) {
                    const int c = r.character[side];
                    EXPECT_FALSE(r.shown[side] == 1 && StoryCast()[static_cast<size_t>(c)].figure == FIGURE_PARTNER)
                        << "record " << r.number << ": \"" << words << "\" with " << StoryCast()[static_cast<size_t>(c)].name
                        << " there";
                }
            }
        }
    }
}

// Words no script writes: an ellipsis that ends a line ends it by itself,
// with no period after it, as every other line's does.
const char* const WORDS_NOT_WRITTEN[] = {"……。", "地上中"};

TEST_P(StoryScenes, NoLineWritesWhatTheScriptsDoNot) {
    for (const Record& r : ReadSource(GetParam())) {
        for (const char* words : WORDS_NOT_WRITTEN) {
            EXPECT_EQ(r.text.find(words), std::string::npos) << "record " << r.number << ": " << r.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, StoryScenes, testing::ValuesIn(ShippedTalks()), TalkName);

TEST(StoryCastTest, EveryScenePictureIsDescribed) {
    for (const std::vector<std::string>& stage : SCENE_PICTURES) {
        for (const std::string& picture : stage) EXPECT_NE(PlacesShownBy(picture), 0u) << picture;
    }
}

// The words the backdrops and faces are held to must still be said, or a
// reworded line would slip past them unseen.
TEST(StoryCastTest, EveryWordThePicturesAreHeldToIsStillSaid) {
    std::string said;
    for (const Talk& t : ShippedTalks()) {
        for (const Page& page : Pages(ReadSource(t))) said += page.words + "\n";
    }
    for (const NamedSight& named : NAMED_SIGHTS) EXPECT_NE(said.find(named.words), std::string::npos) << named.words;
    for (const SightsEnd& end : SIGHTS_END) EXPECT_NE(said.find(end.words), std::string::npos) << end.words;
    for (const FaceNotShown& rule : FACES_NOT_SHOWN) EXPECT_NE(said.find(rule.words), std::string::npos) << rule.words;
}

// ---- the ground under the name and text rows, on the real screen ---------

int Luma(uint32_t argb) {
    const int r = static_cast<int>(argb >> 16 & 0xff), g = static_cast<int>(argb >> 8 & 0xff),
              b = static_cast<int>(argb & 0xff);
    return (2126 * r + 7152 * g + 722 * b) / 10000;
}

class StoryGround : public testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.kind = HostKind::OFFSCREEN;
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
        ASSERT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
        ResetGameTables();
        SetDefaultButtons();
        LoadPortraitImages();
        CreateStoryFontAndColors();
        Brightness = 255;
    }
    void TearDown() override {
        DxLib_End();
        StageIndex = 0;
    }
    InRunFolder inRunFolder_;
};

// Every distinct picture of a talk (backdrop and portraits as a line sets
// them) is drawn by the story player with the line's name and text taken
// away; the panel where they would stand (under its edge at y 362: the name
// from y 370, the rows from y 400 down to the screen's foot) must be dark
// enough for the grey text to read at 4.5 : 1 and solid, one colour, so that
// nothing of the place or of a portrait shows between the letters.
TEST_F(StoryGround, NameAndTextRowsStandOnADarkSolidPanel) {
    constexpr int DARKEST_TEXT_GROUND = 70;  // luma; grey 200 on it stands above 5 : 1
    constexpr int MOST_SPREAD = 2;           // luma between the darkest and the brightest pixel
    int pictures = 0;
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        StageIndex = stage;
        StageLoaders[stage]();
        std::set<std::vector<int>> seen;
        for (const Talk& t : ShippedTalks()) {
            if (t.stage != stage) continue;
            LoadStoryScript(t.stage, t.partner, t.scene);
            int lines = 0;
            while (lines < STORY_LINE_COUNT && StoryScript[lines].text[0] != STORY_END_MARK) lines++;
            for (int i = 0; i < lines; i++) {
                StoryLine& line = StoryScript[i];
                line.name[0] = '\0';
                std::strcpy(line.text, "C");
            }
            SceneState = SCENE_PRE_BOSS_TALK;
            for (int i = 0; i < lines; i++) {
                const StoryLine& line = StoryScript[i];
                PadHoldCounters[ButtonRoles[ROLE_SHOT]] = i == 0 ? 0 : 1;
                ClearDrawScreen();
                RunStoryScene(SCENE_BOSS_SETUP);
                ScreenFlip();
                std::vector<int> key = {line.background};
                for (int side = 0; side < 2; side++) {
                    if (line.shown[side] != 1) continue;
                    key.insert(key.end(), {line.character[side], line.expression[side], line.lit[side],
                                           line.x[side], line.y[side]});
                }
                if (!seen.insert(key).second) continue;
                pictures++;
                SCOPED_TRACE(FileName(t) + " line " + std::to_string(i));
                std::vector<int> lumas;
                for (int y = 364; y < 480; y += 2) {
                    for (int x = 0; x < 640; x += 2) lumas.push_back(Luma(HostScreenPixel(x, y)));
                }
                std::sort(lumas.begin(), lumas.end());
                EXPECT_LE(lumas.back(), DARKEST_TEXT_GROUND);
                EXPECT_LE(lumas.back() - lumas.front(), MOST_SPREAD);
            }
            PadHoldCounters[ButtonRoles[ROLE_SHOT]] = 1;
            RunStoryScene(SCENE_BOSS_SETUP);
            EXPECT_EQ(SceneState, SCENE_BOSS_SETUP) << "one page a line, then the end";
        }
    }
    EXPECT_GT(pictures, 100);
}

// ---- portraits ------------------------------------------------------------

struct ShownPortrait {
    int character, expression, x, y, turn;
    auto operator<=>(const ShownPortrait&) const = default;
};

// Every portrait the shipped talks show, where they show it.
std::set<ShownPortrait> ShownPortraits() {
    std::set<ShownPortrait> shown;
    for (const Talk& t : ShippedTalks()) {
        LoadStoryScript(t.stage, t.partner, t.scene);
        for (int i = 0; i < STORY_LINE_COUNT && StoryScript[i].text[0] != STORY_END_MARK; i++) {
            const StoryLine& line = StoryScript[i];
            for (int side = 0; side < 2; side++) {
                if (line.shown[side] != 1) continue;
                shown.insert({line.character[side], line.expression[side], line.x[side], line.y[side],
                              side == 0 ? 1 : 0});
            }
        }
    }
    return shown;
}

std::string Described(const ShownPortrait& p) {
    return "character " + std::to_string(p.character) + " expression " + std::to_string(p.expression) +
           " at " + std::to_string(p.x) + "," + std::to_string(p.y) + (p.turn ? " mirrored" : "");
}

// The screen's edges cut nothing that shows: every pixel of the portrait that
// hides a quarter or more of what lies behind (a glow's faint tail may run
// off) lands on the screen where the player stands it.
int PixelsOffScreen(const Drawn& d, const ShownPortrait& p) {
    const int left = p.x - d.w() / 2, top = p.y - d.h() / 2;  // as DrawRotaGraph centres it
    int off = 0;
    for (int y = 0; y < d.h(); y++) {
        for (int x = 0; x < d.w(); x++) {
            if (d.Cover(x, y) < 0.25f) continue;
            const int sx = left + (p.turn ? d.w() - 1 - x : x), sy = top + y;
            off += sx < 0 || sy < 0 || sx >= SCREEN_W || sy >= SCREEN_H ? 1 : 0;
        }
    }
    return off;
}

// The lowest rows of a bust stand just above the text panel, over the place:
// across each of them the body hides all that lies behind, from its left
// edge to its right (the anti-aliased edge pixel aside), down to the
// picture's foot, where the panel takes over.
int SeeThroughPixelsAtTheFoot(const Drawn& d, int rows) {
    int seeThrough = 0;
    for (int y = d.h() - rows; y < d.h(); y++) {
        int first = d.w(), last = -1;
        for (int x = 0; x < d.w(); x++) {
            if (d.Cover(x, y) < 0.5f) continue;
            first = std::min(first, x);
            last = x;
        }
        if (last - first < d.w() / 2) seeThrough += d.w();  // no body here at all
        for (int x = first + 2; x <= last - 2; x++) seeThrough += d.Cover(x, y) < 0.99f ? 1 : 0;
    }
    return seeThrough;
}

TEST_F(StoryGround, PortraitsAreWholeOnScreenAndSolidAboveThePanel) {
    constexpr int FOOT_ROWS = 60;
    std::map<int, Drawn> drawn;
    const std::set<ShownPortrait> shown = ShownPortraits();
    for (const ShownPortrait& p : shown) {
        SCOPED_TRACE(Described(p));
        ASSERT_TRUE(p.character >= 0 && p.character < PORTRAIT_CHARACTERS);
        const int image = PortraitImages[p.character * PORTRAIT_EXPRESSIONS + p.expression];
        if (!drawn.count(image)) {
            drawn[image] = DrawPicture(image);
            EXPECT_EQ(SeeThroughPixelsAtTheFoot(drawn[image], FOOT_ROWS), 0);
        }
        EXPECT_EQ(PixelsOffScreen(drawn[image], p), 0);
    }
    EXPECT_GE(drawn.size(), 50u) << "nearly every portrait is shown";
}

// ---- faces and sprites ---------------------------------------------------

// The share of a picture's visible pixels in each of 4 × 4 × 4 colour bins,
// drawn on black; the outlines' near-black is left out.
using Palette = std::vector<double>;

Palette PaletteOf(const char* path, int width, int height) {
    ClearDrawScreen();
    const int image = LoadGraph(path);
    EXPECT_GT(image, 0) << path;
    DrawGraph(0, 0, image, 1);
    ScreenFlip();
    Palette bins(64, 0.0);
    int count = 0;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const uint32_t p = HostScreenPixel(x, y);
            const int r = static_cast<int>(p >> 16 & 0xff), g = static_cast<int>(p >> 8 & 0xff),
                      b = static_cast<int>(p & 0xff);
            if (r + g + b < 90) continue;
            bins[static_cast<size_t>(r / 64 * 16 + g / 64 * 4 + b / 64)] += 1;
            count++;
        }
    }
    for (double& bin : bins) bin /= std::max(count, 1);
    DeleteGraph(image);
    return bins;
}

// How much of two palettes is shared, 0 to 1.
double Shared(const Palette& a, const Palette& b) {
    double shared = 0;
    for (size_t i = 0; i < a.size(); i++) shared += std::min(a[i], b[i]);
    return shared;
}

class FacesAndSprites : public StoryGround {};

// Each face is painted in its own arena sprite's colours: of all the cast's
// sprites, the one that shares most of a portrait's palette is its own.
TEST_F(FacesAndSprites, EachPortraitLooksLikeItsOwnSprite) {
    const char* const PARTNER_SPRITES[3] = {"dat/img/char_sub/dorvana/r1.png", "dat/img/char_sub/zinnet/f0.png",
                                            "dat/img/char_sub/tamrell/p0.png"};
    const char* const BOSS_SPRITES[6] = {"dat/img/stage1/loop1boss/b0.png", "dat/img/stage2/loop2boss/k0.png",
                                         "dat/img/stage3/loop3boss/m0.png", "dat/img/stage4/loop4boss/y0.png",
                                         "dat/img/stage5/loop5boss/r0.png", "dat/img/stage6/loop6boss/y0.png"};
    const char* const PORTRAITS[9] = {"s01", "dorv01", "f01", "p01", "k01", "m01", "ishm01", "qorv01", "wexa01"};
    std::vector<Palette> sprites;
    for (const CastMember& m : StoryCast()) {
        const char* path = m.figure == FIGURE_HEROINE   ? "dat/img/char/s00.png"
                           : m.figure == FIGURE_PARTNER ? PARTNER_SPRITES[m.index]
                                                        : BOSS_SPRITES[m.index];
        sprites.push_back(PaletteOf(path, 96, 96));
    }
    for (size_t c = 0; c < sprites.size(); c++) {
        const std::string portrait = std::string("dat/img/adv/") + PORTRAITS[c] + ".png";
        const Palette face = PaletteOf(portrait.c_str(), 256, 384);
        size_t nearest = 0;
        for (size_t s = 1; s < sprites.size(); s++) {
            if (Shared(face, sprites[s]) > Shared(face, sprites[nearest])) nearest = s;
        }
        EXPECT_EQ(nearest, c) << portrait << " looks most like " << StoryCast()[nearest].shows;
    }
}

// ---- the marsh's weather, as painted --------------------------------------

// What the weather leaves in a picture above the text rows: falling rain as
// streaks (thin bright runs at least 16 rows long), held rain as drops (bright
// points well above all that lies 5 px around them), and the sky clearing
// (the upper half's share of bright blue or sunlit pixels).
struct Weather {
    double streaks = 0, drops = 0, clearSky = 0;
};

constexpr int ABOVE_TEXT = 340;

// A picture's luma above the text rows.
struct LumaMap {
    int w = 0;
    std::vector<int> v;
    size_t Index(int x, int y) const { return static_cast<size_t>(y * w + x); }
    int At(int x, int y) const { return v[Index(x, y)]; }
};

// Runs of pixels brighter than both their neighbours two to the side, each
// run followed down a pixel at a time, straight or one pixel aside.
int Streaks(const LumaMap& m) {
    std::vector<bool> lit(m.v.size(), false);
    for (int y = 0; y < ABOVE_TEXT; y++) {
        for (int x = 2; x < m.w - 2; x++) {
            lit[m.Index(x, y)] = m.At(x, y) - std::max(m.At(x - 2, y), m.At(x + 2, y)) >= 6;
        }
    }
    auto litAt = [&](int x, int y) { return x >= 0 && x < m.w && y < ABOVE_TEXT && lit[m.Index(x, y)]; };
    int streaks = 0;
    for (int y = 0; y < ABOVE_TEXT; y++) {
        for (int x = 0; x < m.w; x++) {
            int rows = 0;
            for (int cx = x, cy = y; litAt(cx, cy); cy++, rows++) {
                lit[m.Index(cx, cy)] = false;
                cx = litAt(cx, cy + 1) ? cx : litAt(cx - 1, cy + 1) ? cx - 1 : cx + 1;
            }
            if (rows >= 16) streaks++;
        }
    }
    return streaks;
}

// A point no darker than its eight neighbours and at least `above` brighter
// than each of eight points `ring` px around it (the diagonals a pixel
// nearer); the caller keeps it `ring` px inside the map.
bool StandsOut(const LumaMap& m, int x, int y, int ring, int above) {
    const int v = m.At(x, y);
    for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
            if (v < m.At(x + dx, y + dy)) return false;
        }
    }
    const int d = ring - 1;
    const int RING[8][2] = {{ring, 0}, {-ring, 0}, {0, ring}, {0, -ring}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const auto& r : RING) {
        if (v - m.At(x + r[0], y + r[1]) < above) return false;
    }
    return true;
}

// Points well above the ring 5 px around them: a streak fails this along its
// own line.
int Drops(const LumaMap& m) {
    int drops = 0;
    for (int y = 5; y < ABOVE_TEXT - 5; y++) {
        for (int x = 5; x < m.w - 5; x++) drops += StandsOut(m, x, y, 5, 50) ? 1 : 0;
    }
    return drops;
}

uint32_t Word(Rgb c) {
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b);
}

LumaMap LumaAboveText(const Pixels& p) {
    LumaMap m{p.w, {}};
    for (int i = 0; i < p.w * ABOVE_TEXT; i++) m.v.push_back(Luma(Word(p.px[static_cast<size_t>(i)])));
    return m;
}

Weather WeatherIn(const Pixels& p) {
    const LumaMap m = LumaAboveText(p);
    int clear = 0;
    const int upperHalf = p.w * ABOVE_TEXT / 2;
    for (int i = 0; i < upperHalf; i++) {
        const Rgb c = p.px[static_cast<size_t>(i)];
        const int l = m.v[static_cast<size_t>(i)];
        if ((l > 140 && c.b >= c.r) || l > 200) clear++;
    }
    return {static_cast<double>(Streaks(m)), static_cast<double>(Drops(m)),
            static_cast<double>(clear) / upperHalf};
}

// Each weather sight with how much of its mark a picture that shows it holds
// at least, and one that does not at most. Measured: the marsh in rain 69
// streaks, the held rain 150 drops, the clearing 26 % clear sky; the other
// two marks stay at or below 2 streaks, 18 drops and 0.3 % in every picture.
struct WeatherSight {
    StorySight sight;
    const char* name;
    double Weather::*amount;
    double shown, absent;
};
const WeatherSight WEATHER_SIGHTS[] = {
    {SIGHT_RAIN_FALLING, "falling rain", &Weather::streaks, 40, 10},
    {SIGHT_RAIN_HELD, "held rain", &Weather::drops, 80, 40},
    {SIGHT_CLOUDS_PARTING, "clearing sky", &Weather::clearSky, 0.05, 0.01},
};

// Draws each story backdrop that `chosen` picks, on black, and hands it to
// `check`; gives how many were drawn.
template <typename Chosen, typename Check>
int CheckEachBackdrop(Chosen chosen, Check check) {
    int pictures = 0;
    for (const StoryBackdrop& b : StoryBackdrops()) {
        if (!chosen(b)) continue;
        SCOPED_TRACE(b.path);
        pictures++;
        const int image = LoadGraph(b.path);
        EXPECT_GT(image, 0);
        if (image > 0) check(b, DrawPicture(image).onBlack);
    }
    return pictures;
}

class MarshPictures : public DrawnPicturesTest {};

// Every picture of the marsh holds the weather it is said to show, and no
// other: the words read over it name the weather they see.

TEST_F(MarshPictures, RainFallsHangsOrClearsAsTheWordsAreTold) {
    const int pictures = CheckEachBackdrop(
        [](const StoryBackdrop& b) { return (b.places & PlaceBit(PLACE_RAIN_MARSH)) != 0; },
        [](const StoryBackdrop& b, const Pixels& p) {
            const Weather w = WeatherIn(p);
            for (const WeatherSight& s : WEATHER_SIGHTS) {
                if (b.sights & SightBit(s.sight)) {
                    EXPECT_GE(w.*s.amount, s.shown) << "too little " << s.name;
                } else {
                    EXPECT_LE(w.*s.amount, s.absent) << s.name << " where none is said to be";
                }
            }
        });
    EXPECT_EQ(pictures, 3);
}

// The village is seen only on clear nights, its lights out or come home:
// none of its pictures holds streaks that read as rain. Measured: 17 where
// the homecoming lights were drawn as thin slanting streaks, 1 now that they
// sink as glowing drops, none in the dark village.
class VillagePictures : public DrawnPicturesTest {};

TEST_F(VillagePictures, NoRainFallsOnTheVillage) {
    const WeatherSight& rain = WEATHER_SIGHTS[0];
    ASSERT_EQ(rain.sight, SIGHT_RAIN_FALLING);
    const int pictures = CheckEachBackdrop(
        [](const StoryBackdrop& b) { return (b.places & PlaceBit(PLACE_VILLAGE)) != 0; },
        [&](const StoryBackdrop&, const Pixels& p) { EXPECT_LE(WeatherIn(p).streaks, rain.absent); });
    EXPECT_EQ(pictures, 2);
}

// ---- the stolen lights, as painted ---------------------------------------

// Lamps in a picture above the text rows: points that stand out of the ring
// 4 px around them in a warm glow (red above blue 2 px around them). The
// tower top's stars are white points in violet mist, so they do not count.
// Measured: none in its backdrop under the moon and 19 behind the sages
// there; 103 and 65 where the stolen lights swirl (79 where the freed lights
// fall).
int WarmLamps(const Pixels& p) {
    const LumaMap m = LumaAboveText(p);
    const int NEAR[4][2] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    int lamps = 0;
    for (int y = 4; y < ABOVE_TEXT - 4; y++) {
        for (int x = 4; x < p.w - 4; x++) {
            if (!StandsOut(m, x, y, 4, 15)) continue;
            float warmth = 0;
            for (const auto& n : NEAR) warmth += p.at(x + n[0], y + n[1]).r - p.at(x + n[0], y + n[1]).b;
            lamps += warmth >= 4 * 20 ? 1 : 0;
        }
    }
    return lamps;
}

class TowerTopPictures : public DrawnPicturesTest {};

TEST_F(TowerTopPictures, TheStolenLightsSwirlWhereTheWordsSeeThem) {
    static constexpr int FEWEST_LAMPS = 40;
    const int pictures = CheckEachBackdrop(
        [](const StoryBackdrop& b) { return (b.sights & SightBit(SIGHT_STOLEN_LIGHTS)) != 0; },
        [](const StoryBackdrop&, const Pixels& p) { EXPECT_GE(WarmLamps(p), FEWEST_LAMPS); });
    EXPECT_EQ(pictures, 2);
}

// ---- the small light in the crystal, as painted -----------------------------

// The cave is all blue and teal; the stolen light held in its crystal is the
// one warm lamp in it. Measured: 7 points of it in each picture, none in the
// cave before the light was painted.
class CavePictures : public DrawnPicturesTest {};

TEST_F(CavePictures, ASmallWarmLightFlickersDeepInTheCrystal) {
    const int pictures = CheckEachBackdrop(
        [](const StoryBackdrop& b) { return (b.sights & SightBit(SIGHT_LIGHT_IN_CRYSTAL)) != 0; },
        [](const StoryBackdrop&, const Pixels& p) { EXPECT_GE(WarmLamps(p), 3); });
    EXPECT_EQ(pictures, 2);
}

// ---- what the portraits show, as painted ----------------------------------

// How far a colour is from grey: its brightest channel less its darkest.
float Tint(Rgb c) { return MaxChannel(c) - std::min({c.r, c.g, c.b}); }

// Steel: bright and near grey, a blade's blue-white included.
bool IsSteel(Rgb c) { return Luminance(c) >= 0.4f && Tint(c) <= 40; }

// A sword held upright is a column of steel running through most of the
// bust. Measured: the blade 252 rows; the knight's bust without it 76.
double LongestSteelColumn(const Drawn& d) {
    int longest = 0;
    for (int x = 0; x < d.w(); x++) {
        int run = 0;
        for (int y = 0; y < d.h(); y++) {
            run = d.Cover(x, y) >= 0.99f && IsSteel(d.onBlack.at(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Wings spread behind the bust are all that is painted beside its head and
// shoulders, out past the hair and the robe (within 28 px of either side,
// from 170 px to 300 px down): the share of what covers there that is
// white, a feather's grey edge included. Measured: 0.94 for white wings
// (the rest is the outline), 0.13 for wings shading cream to gold.
double WhiteBesideTheShoulders(const Drawn& d) {
    int covered = 0, white = 0;
    for (int y = 170; y < 300; y++) {
        for (int x = 0; x < d.w(); x++) {
            if ((x >= 28 && x < d.w() - 28) || d.Cover(x, y) < 0.5f) continue;
            const Rgb c = d.onBlack.at(x, y);
            covered++;
            white += Luminance(c) >= 0.35f && Tint(c) <= 24 ? 1 : 0;
        }
    }
    return covered < 400 ? 0 : static_cast<double>(white) / covered;
}

struct PortraitSight {
    StorySight sight;
    const char* name;
    double (*amount)(const Drawn&);
    double least;
};
const PortraitSight PORTRAIT_SIGHTS[] = {
    {SIGHT_SWORD_IN_HAND, "a sword held upright", LongestSteelColumn, 180},
    {SIGHT_WHITE_WINGS, "white wings", WhiteBesideTheShoulders, 0.75},
};

class CastPortraits : public DrawnPicturesTest {};

// Every portrait of a character holds what the cast says all of them show,
// so the words that name it hold over any of its faces.
TEST_F(CastPortraits, EveryFaceShowsWhatItsCharacterIsSeenWith) {
    LoadPortraitImages();
    int checked = 0;
    const auto cast = StoryCast();
    for (size_t c = 0; c < cast.size(); c++) {
        for (const PortraitSight& s : PORTRAIT_SIGHTS) {
            if (!(cast[c].sights & SightBit(s.sight))) continue;
            for (int e = 0; e < PORTRAIT_EXPRESSIONS; e++) {
                const int image = PortraitImages[static_cast<int>(c) * PORTRAIT_EXPRESSIONS + e];
                if (image <= 0) continue;
                SCOPED_TRACE(std::string(cast[c].name) + " expression " + std::to_string(e));
                EXPECT_GE(s.amount(DrawPicture(image)), s.least) << "too little of " << s.name;
                checked++;
            }
        }
    }
    EXPECT_EQ(checked, 6 + 7) << "the knight's six faces with their sword, Wexa's seven with their wings";
}

}  // namespace
