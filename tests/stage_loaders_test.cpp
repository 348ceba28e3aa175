// The six stage loaders: which image handles each fills, the numbers each
// sets, and what a missing terrain or block map does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/block_map.h"
#include "play/map_segments.h"
#include "play/stage_images.h"
#include "play/stage_loaders.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"
#include "tests/stage_test_files.h"

namespace {

// One image-handle global and its printable name, so one loop can preset and check every handle
// that any loader might touch.
struct Slot {
    std::string name;   // "TileImages[9]"
    int* handle;
};

// N comes from the array's own type, so each entry gets its indexed name and every array is
// covered without a size written out.
template <int N>
void AddSlots(std::vector<Slot>& slots, const char* name, int (&handles)[N])
{
    for (int i = 0; i < N; i++) slots.push_back({std::string(name) + "[" + std::to_string(i) + "]", &handles[i]});
}

// The order is fixed, so a slot's index gives it the same distinct sentinel in the preset and in
// the check.
std::vector<Slot> AllSlots()
{
    std::vector<Slot> slots;
    AddSlots(slots, "StageBackImages", StageBackImages);
    AddSlots(slots, "TileImages", TileImages);
    AddSlots(slots, "BossStandImages", BossStandImages);
    AddSlots(slots, "BossRunImages", BossRunImages);
    AddSlots(slots, "BossCastImages", BossCastImages);
    AddSlots(slots, "BossAttackImages", BossAttackImages);
    AddSlots(slots, "BossSpecialImages", BossSpecialImages);
    AddSlots(slots, "BossSpecial2Images", BossSpecial2Images);
    slots.push_back({"BossJumpImage", &BossJumpImage});
    slots.push_back({"BossBulletImage", &BossBulletImage});
    slots.push_back({"BossBulletImage2", &BossBulletImage2});
    slots.push_back({"BossProjectileImage", &BossProjectileImage});
    AddSlots(slots, "BeamOriginImages", BeamOriginImages);
    AddSlots(slots, "BeamBodyImages", BeamBodyImages);
    AddSlots(slots, "LastBossBodyImages", LastBossBodyImages);
    AddSlots(slots, "LastBossBulletImages", LastBossBulletImages);
    slots.push_back({"HpGaugeFrameImage", &HpGaugeFrameImage});
    slots.push_back({"HpGaugeBackImage", &HpGaugeBackImage});
    slots.push_back({"HpGaugeImage", &HpGaugeImage});
    AddSlots(slots, "ScenePictures", ScenePictures);
    return slots;
}

// A name without an index stands for every entry of that global.
bool Named(const std::vector<std::string>& names, const std::string& slot)
{
    for (const std::string& n : names) {
        // Matches exactly or by the name plus "[" as a prefix. So "TileImages" covers
        // "TileImages[3]", while "BossBulletImage" does not cover "BossBulletImage2".
        if (slot == n || slot.rfind(n + "[", 0) == 0) return true;
    }
    return false;
}

// Names ScenePictures[0] to [count - 1] one by one, since a stage fills only its first count
// pictures.
std::vector<std::string> Scenes(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; i++) names.push_back("ScenePictures[" + std::to_string(i) + "]");
    return names;
}

// a is taken by value, extended and returned, so the nested Join calls in LOADER_CASES build each
// list without touching their inputs.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tiles the first, second, third and sixth stages' cases list.
const std::vector<std::string> PLAIN_TILES = {"TileImages[0]", "TileImages[1]", "TileImages[9]"};

// filled lists every slot the loader must change; the rest must keep their preset. The other
// fields are the expected MusicLoopPoints[1], MusicLoopPoints[2] and Area.areaIndex.
struct LoaderCase {
    std::vector<std::string> filled;
    int storyLoop, stageLoop, startArea;
};

// Indexed by StageIndex. Only the first stage starts at area 5, the arena. Stages whose loop
// points read 0 still write them, since the test presets both to -1.
const LoaderCase LOADER_CASES[STAGE_COUNT] = {
    {Join(Join({"StageBackImages", "BossStandImages", "BossRunImages", "BossAttackImages",
                "BossJumpImage", "BossBulletImage", "HpGaugeFrameImage", "HpGaugeBackImage",
                "HpGaugeImage"}, PLAIN_TILES), Scenes(8)),
     0, 0, 5},
    {Join(Join({"StageBackImages", "BossStandImages", "BossRunImages", "BossAttackImages",
                "BossCastImages", "BossJumpImage", "BossBulletImage"}, PLAIN_TILES), Scenes(7)),
     0, 0, 0},
    {Join(Join({"StageBackImages", "BossStandImages", "BossRunImages", "BossAttackImages",
                "BossCastImages", "BossJumpImage", "BossProjectileImage", "BeamOriginImages[0]",
                "BeamBodyImages", "BossBulletImage"}, PLAIN_TILES), Scenes(5)),
     4397, 34550, 0},
    {Join({"StageBackImages", "TileImages[0]", "TileImages[1]", "TileImages[2]", "TileImages[3]",
           "TileImages[9]", "BossStandImages", "BossRunImages", "BossAttackImages", "BossCastImages",
           "BossJumpImage", "BossBulletImage", "BeamOriginImages", "BeamBodyImages"}, Scenes(6)),
     0, 0, 0},
    {Join({"StageBackImages", "TileImages", "BossStandImages", "BossRunImages", "BossAttackImages",
           "BossCastImages", "BossJumpImage", "BossBulletImage", "BossBulletImage2"}, Scenes(7)),
     21151, 44800, 0},
    {Join(Join({"StageBackImages", "BossStandImages", "BossSpecialImages", "BossSpecial2Images",
                "BossAttackImages", "BossJumpImage", "BossProjectileImage", "LastBossBodyImages",
                "BeamOriginImages", "BeamBodyImages", "LastBossBulletImages"}, PLAIN_TILES), Scenes(5)),
     0, 0, 0},
};

// Each slot is preset to SENTINEL plus its index, so no two slots share a value; a handle copied
// from one slot into another still shows as changed.
constexpr int SENTINEL = 100000;

class StageLoadersTest : public GameKitTest {
protected:
    // StageIndex goes back to 0 so later tests start from the first stage.
    void TearDown() override {
        GameKitTest::TearDown();
        StageIndex = 0;
    }
};

TEST_F(StageLoadersTest, EachStageFillsItsHandlesAndNumbers)
{
    const std::vector<Slot> slots = AllSlots();
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        for (size_t i = 0; i < slots.size(); i++) *slots[i].handle = SENTINEL + static_cast<int>(i);
        // Loop points and area fields are preset to -1 so that a loader leaving them unset fails
        // the checks below.
        MusicLoopPoints[1] = MusicLoopPoints[2] = -1;
        Area.areaIndex = Area.areaCount = -1;
        StageIndex = stage;
        StageLoaders[stage]();
        for (size_t i = 0; i < slots.size(); i++) {
            const bool kept = *slots[i].handle == SENTINEL + static_cast<int>(i);
            // This checks both ways: an unnamed slot must keep its sentinel, and a named one must
            // have been written.
            EXPECT_EQ(kept, !Named(LOADER_CASES[stage].filled, slots[i].name)) << slots[i].name;
        }
        EXPECT_EQ(MusicLoopPoints[1], LOADER_CASES[stage].storyLoop);
        EXPECT_EQ(MusicLoopPoints[2], LOADER_CASES[stage].stageLoop);
        EXPECT_EQ(Area.areaIndex, LOADER_CASES[stage].startArea);
        // Every stage sets five areas; the stage extent must be 20480 by 1440 after each loader.
        EXPECT_EQ(Area.areaCount, 5);
        EXPECT_EQ(StageWidth, 20480);
        EXPECT_EQ(StageHeight, 1440);
    }
    // The default data is all there: no error box, no read error.
    EXPECT_TRUE(HostLog().messages.empty());
    EXPECT_TRUE(HostLog().printed.empty());
}

// Games replay the stages over and over, each loaded at its intro and again
// at its start: the pictures held stay those of one round.
TEST_F(StageLoadersTest, LoadingAgainReleasesWhatTheSlotsHeld)
{
    // Each stage is loaded twice per round, at its intro and again at its start, as games do.
    auto loadEveryStage = [] {
        for (int stage = 0; stage < STAGE_COUNT; stage++) {
            StageIndex = stage;
            StageLoaders[stage]();
            StageLoaders[stage]();
        }
    };
    loadEveryStage();
    // The live image count after one round; further rounds must not raise it, so every load
    // releases the handles it replaces.
    const int oneRound = HostLiveImages();
    loadEveryStage();
    loadEveryStage();
    EXPECT_EQ(HostLiveImages(), oneRound);
    // The second stage loaded alone twice must also hold its count steady, apart from the order of
    // a full round.
    StageIndex = 1;
    LoadStage2();
    const int afterSecond = HostLiveImages();
    LoadStage2();
    EXPECT_EQ(HostLiveImages(), afterSecond);
}

TEST_F(StageLoadersTest, SixthStageKeepsTheFifthStagesRunCastAndBullet)
{
    StageIndex = 4;
    LoadStage5();
    // The markers 71 to 73 stand in for the fifth stage's handles; the sixth loader must write
    // none of these three slots.
    BossRunImages[2] = 71;
    BossCastImages[3] = 72;
    BossBulletImage = 73;
    StageIndex = 5;
    LoadStage6();
    EXPECT_EQ(BossRunImages[2], 71);
    EXPECT_EQ(BossCastImages[3], 72);
    EXPECT_EQ(BossBulletImage, 73);
}

TEST_F(StageLoadersTest, OnlyTheFirstStageSetsTheExtent)
{
    // The extent is 20480 by 1440 before any loader runs. The second stage's loader must leave the
    // 1 and 2 set here, and only the first stage's loader restores the extent.
    EXPECT_EQ(StageWidth, 20480);   // before any loader, already
    EXPECT_EQ(StageHeight, 1440);
    StageWidth = 1;
    StageHeight = 2;
    StageIndex = 1;
    LoadStage2();
    EXPECT_EQ(StageWidth, 1);
    EXPECT_EQ(StageHeight, 2);
    StageIndex = 0;
    LoadStage1();
    EXPECT_EQ(StageWidth, 20480);
    EXPECT_EQ(StageHeight, 1440);
}

// A folder of its own with nothing but one picture: the stage's terrain and
// block map are missing there.
class StageLoadersElsewhereTest : public StageLoadersTest {
protected:
    // A folder named "bare" beside the test files, holding only one PNG at the fourth stage's
    // block2 path. The working folder is moved there, so the loaders' relative dat paths resolve
    // against it.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StageLoadersTest::SetUp());
        home = std::filesystem::current_path();
        const std::filesystem::path dir =
            std::filesystem::path(WriteStageTestFile("marker", "")).parent_path() / "bare";
        std::filesystem::create_directories(dir / "dat/img/stage4");
        static const unsigned char PNG_1X1[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
            0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
            0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00, 0x01, 0x7a, 0x5e, 0xab, 0x3f,
            0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
        };
        std::ofstream(dir / "dat/img/stage4/block2.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(PNG_1X1), sizeof PNG_1X1);
        std::filesystem::current_path(dir);
    }
    // The working folder is restored before the base teardown, so later tests read the default
    // data again.
    void TearDown() override {
        std::filesystem::current_path(home);
        StageLoadersTest::TearDown();
    }
    std::filesystem::path home;
};

TEST_F(StageLoadersElsewhereTest, FourthStageLoadsItsSecondBlockTwice)
{
    StageIndex = 3;
    LoadStage4();
    // Tiles 1 and 9 both come from block2 but must be distinct handles: the picture is loaded
    // twice, not shared.
    EXPECT_GT(TileImages[1], 0);
    EXPECT_GT(TileImages[9], 0);
    EXPECT_NE(TileImages[1], TileImages[9]);
}

TEST_F(StageLoadersElsewhereTest, MissingTerrainAndBlockMapAreReportedAndKept)
{
    // The terrain and block map are preset so that the test can check that the missing files leave
    // them as they were.
    MapSegmentCount = 3;
    MapSegments[0] = MakeMapSegment(1, 2, 3, 4);
    BlockMap[0][0] = 5;
    StageIndex = 3;
    LoadStage4();
    // Two identical error boxes, one for the terrain and one for the block map.
    const std::vector<std::string> box(2, "読み込みエラー: ゲームを終了してください");
    EXPECT_EQ(HostLog().messages, box);
    EXPECT_EQ(MapSegmentCount, 3);
    EXPECT_EQ(MapSegments[0].x2, 3.0);
    EXPECT_EQ(BlockMap[0][0], 5);
    EXPECT_EQ(Area.areaCount, 5);   // and the loader went on to the end
    ASSERT_FALSE(HostLog().printed.empty());
    EXPECT_EQ(HostLog().printed.back(), "read error");
}

} // namespace
