// A soak: the whole-game player with random keys mixed in, game after game,
// record-only, for a long stretch of game time. Nothing may crash, the game
// must never stop by itself, and nothing may pile up: the pictures held stay
// within what one of every load holds (superseded stage pictures and pause
// screenshots are released), and every log stays within its bound.
//
// The test command runs a short soak. The hour of game time runs by hand:
//   ZERUKA_SOAK_FRAMES=216000 ctest --test-dir build/test -R Soak -V
// and prints what it went through and the memory it held, title by title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/partner.h"
#include "play/stage_loaders.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"
#include "tests/whole_game_player.h"

namespace {

constexpr int SHORT_SOAK_FRAMES = 60000;
constexpr uint32_t SOAK_SEED = 7;
// The short soak gets at least past the second stage's pits.
constexpr int SHORT_SOAK_DEEPEST_STAGE = 2;

int SoakFrames() {
    const char* frames = std::getenv("ZERUKA_SOAK_FRAMES");
    return frames ? std::max(1, std::atoi(frames)) : SHORT_SOAK_FRAMES;
}

// Resident memory of this process, KiB.
long ResidentKib() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The pictures held once everything has loaded once: the start's loads,
// every stage's, and a pause screenshot.
int PicturesOfEveryLoad() {
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    EXPECT_EQ(DxLib_Init(), 0);
    ResetGameTables();
    RunSceneStep(SCENE_LOAD_ALL);
    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        StageIndex = stage;
        StageLoaders[stage]();
    }
    const int pictures = HostLiveImages() + 1;
    DxLib_End();
    return pictures;
}

struct Soak {
    WholeGamePlayer player;
    int frameLimit = 0;
    int frames = 0;
    int lastScene = -1;
    int games = 0, endings = 0, retries = 0, pauses = 0, bossesBeaten = 0;
    std::vector<int> lostIn;               // the stage of each game over
    int stuckAreas = 0;
    int deepestStage = 0;
    int mostPictures = 0;
    size_t mostSounds = 0, mostPrinted = 0, mostDraws = 0;
    std::vector<long> residentAtTitle;     // KiB, each time the title comes

    void Count(int scene) {
        switch (scene) {
            case SCENE_NEW_GAME: games++; break;
            case SCENE_ENDING: endings++; break;
            case SCENE_GAME_OVER: lostIn.push_back(StageIndex + 1); break;
            case SCENE_RETRY: retries++; break;
            case SCENE_PAUSE_STAGE: case SCENE_PAUSE_STORY: case SCENE_PAUSE_BOSS: pauses++; break;
            case SCENE_POST_BOSS_LOAD: case SCENE_FINAL_TALK_LOAD: bossesBeaten++; break;
            case SCENE_TITLE: residentAtTitle.push_back(ResidentKib()); break;
            // A new partner each game, in turn.
            case SCENE_PARTNER_SELECT: player.partner = games % PARTNER_COUNT; break;
            default: break;
        }
    }

    static bool OnFrame(int frame, void* user) {
        Soak& soak = *static_cast<Soak*>(user);
        soak.frames = frame;
        if (frame >= soak.frameLimit) return false;
        if (SceneState != soak.lastScene) soak.Count(SceneState);
        soak.lastScene = SceneState;
        if (SceneState == SCENE_STAGE_PLAY) soak.deepestStage = std::max(soak.deepestStage, StageIndex);
        // Stuck in an area, as noise can leave her: she looks again.
        if (!soak.player.stage.stuck.empty()) {
            soak.stuckAreas++;
            soak.player.Forget();
        }
        soak.player.OnFrame(frame);
        return true;
    }

    static void OnFlip(int /*frame*/, void* user) {
        Soak& soak = *static_cast<Soak*>(user);
        soak.player.OnFlip();
        const KitLog& log = HostLog();
        soak.mostPictures = std::max(soak.mostPictures, HostLiveImages());
        soak.mostSounds = std::max(soak.mostSounds, log.sounds.size());
        soak.mostPrinted = std::max(soak.mostPrinted, log.printed.size());
        soak.mostDraws = std::max(soak.mostDraws, log.draws.size());
    }

    void Report() const {
        std::printf("soak: %d frames, %d games, %d endings, %d retries, %d bosses beaten, "
                    "%d pauses, %d noise presses, %d stuck areas, deepest stage %d\n",
                    frames, games, endings, retries, bossesBeaten, pauses, player.noise.presses,
                    stuckAreas, deepestStage + 1);
        std::printf("soak: game overs in stages:");
        for (int stage : lostIn) std::printf(" %d", stage);
        std::printf("\n");
        std::printf("soak: most pictures %d, sound log %zu, message lines %zu, draws a frame %zu\n",
                    mostPictures, mostSounds, mostPrinted, mostDraws);
        std::printf("soak: resident KiB at each title:");
        for (long kib : residentAtTitle) std::printf(" %ld", kib);
        std::printf("\n");
    }
};

TEST(Soak, TheWholeGameWithRandomKeysHoldsNothingMoreAsItGoesOn) {
    const InRunFolder inRunFolder;
    const int pictureBound = PicturesOfEveryLoad();
    Soak soak;
    soak.frameLimit = SoakFrames();
    soak.player.noisy = true;
    soak.player.noise = NoiseKeys(SOAK_SEED);
    HostOptions options;
    options.seed = SOAK_SEED;
    EXPECT_EQ(RunRecordedGame(Soak::OnFrame, Soak::OnFlip, &soak, options), 0);
    HostSetHooks(nullptr, nullptr, nullptr);
    soak.Report();
    std::printf("soak: pictures held once everything has loaded once: %d\n", pictureBound);

    EXPECT_EQ(soak.frames, soak.frameLimit) << "the game stopped by itself";
    EXPECT_GT(soak.player.noise.presses, 0);
    EXPECT_GE(soak.deepestStage, std::min(SHORT_SOAK_DEEPEST_STAGE, STAGE_COUNT - 1));
    EXPECT_LE(soak.mostPictures, pictureBound);
    EXPECT_LE(soak.mostSounds, SOUND_LOG_LIMIT);
    const KitLog& log = HostLog();
    EXPECT_TRUE(log.failedLoads.empty()) << log.failedLoads.front();
    // The start-up question alone.
    EXPECT_EQ(log.messages.size(), 1u);
    RecordProperty("endings", soak.endings);
    RecordProperty("mostPictures", soak.mostPictures);
}

}  // namespace
