// What is not a regular file in a data file's place (a folder, a device)
// fails as a missing file does, so each kind of data file takes its own
// failure road: the stage CSV files and the story scripts print
// "read error", a missing terrain or block map stops the loader with the
// error box, a picture or a sound gives an invalid handle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "play/area_rows.h"
#include "play/enemies.h"
#include "play/stage_loaders.h"
#include "scenes/story_script.h"
#include "shell/music.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"
#include "tests/run_data_links.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ERROR_BOX = "box 読み込みエラー: ゲームを終了してください";
constexpr const char* READ_ERROR = "printed read error";
constexpr const char* NO_HANDLE = "handle -1";

// What the game showed or was given for the load, as one line.
std::string Outcome(int handle) {
    const KitLog& log = HostLog();
    if (!log.messages.empty()) return "box " + log.messages.back();
    if (!log.printed.empty()) return "printed " + log.printed.back();
    return "handle " + std::to_string(handle);
}

struct DataFileKind {
    const char* name;
    const char* path;
    int (*load)();          // a handle, or 0 where the load gives none
    const char* outcome;
};

const DataFileKind KINDS[] = {
    {"AreaTable", "dat/csv/field0.csv", [] { LoadAreaRows(); return 0; }, READ_ERROR},
    {"EnemyList", "dat/csv/honban/stage0-0.csv", [] { LoadEnemySpawnList(); return 0; }, READ_ERROR},
    {"StoryScript", "dat/csv/0_0_2.csv", [] { LoadStoryScript(0, 0, 2); return 0; }, READ_ERROR},
    {"TerrainSegments", "dat/mapdat/stage1map.txt", [] { LoadStage1(); return 0; }, ERROR_BOX},
    {"BlockMap", "dat/blockmat/stage1.txt", [] { LoadStage1(); return 0; }, ERROR_BOX},
    {"Picture", "dat/img/title/start_back.png",
     [] { return LoadGraph("dat/img/title/start_back.png"); }, NO_HANDLE},
    {"SoundEffect", "dat/se/button_kettei.wav",
     [] { return LoadSoundMem("dat/se/button_kettei.wav"); }, NO_HANDLE},
    {"MusicTrack", "dat/bgm/ttl_0.ogg", [] { LoadMusic("ttl", 0); return MusicHandle; }, NO_HANDLE},
};

// The row's name where the test's name is printed.
void PrintTo(const DataFileKind& row, std::ostream* os) {
    *os << row.name;
}

std::string KindName(const ::testing::TestParamInfo<DataFileKind>& info) {
    return info.param.name;
}

class NotAFileTest : public GameKitTest, public ::testing::WithParamInterface<DataFileKind> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        ASSERT_TRUE(folder.Ok());
        ASSERT_NO_FATAL_FAILURE(LinkRunDataExcept(GetParam().path));
    }
    // Loads with only the one file out of place: the rest is the default data.
    std::string LoadOutcome() {
        HostClearLog();
        StageIndex = 0;
        return Outcome(GetParam().load());
    }
    kittest::InTempFolder folder;
};

TEST_P(NotAFileTest, AFolderFailsAsAMissingFileDoes) {
    fs::create_directory(GetParam().path);
    EXPECT_EQ(LoadOutcome(), GetParam().outcome);
}

// A device would read for ever.
TEST_P(NotAFileTest, ADeviceFailsAsAMissingFileDoes) {
    fs::create_symlink("/dev/zero", GetParam().path);
    EXPECT_EQ(LoadOutcome(), GetParam().outcome);
}

TEST_P(NotAFileTest, TheFileItselfLoads) {
    fs::create_symlink(fs::path(ZERUKA_RUN_DIR) / GetParam().path, GetParam().path);
    const std::string outcome = LoadOutcome();
    EXPECT_NE(outcome, GetParam().outcome);
    EXPECT_TRUE(HostLog().failedLoads.empty());
}

// A text file past the kit's bound is refused as a missing one: the area
// table's road prints its message, and the rows stay.
using TextReadBoundTest = GameKitTest;

TEST_F(TextReadBoundTest, AnAreaTablePastItFailsAsAMissingOne) {
    const kittest::InTempFolder folder;
    ASSERT_TRUE(folder.Ok());
    ASSERT_NO_FATAL_FAILURE(LinkRunDataExcept("dat/csv/field0.csv"));
    std::ofstream("dat/csv/field0.csv", std::ios::binary) << std::string(FILE_READ_LIMIT + 1, '1');
    AreaRows[0].width = 1234;
    StageIndex = 0;
    LoadAreaRows();
    EXPECT_EQ(Outcome(0), READ_ERROR);
    EXPECT_EQ(AreaRows[0].width, 1234);
}

INSTANTIATE_TEST_SUITE_P(DataFiles, NotAFileTest, ::testing::ValuesIn(KINDS), KindName);

}  // namespace
