// The whole game, frame by frame as the main loop runs it, from a boss
// fight's or the last battle's first frame under keys chosen by the input:
// the first byte picks the arena, the second the partner (or none), and every byte
// after them holds its keys for a few frames. The game's own default data
// is read, so the fight is the one a player meets; a pause, a game over or
// the road on past the boss runs as it would.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_kit.h"
#include "play/area_state.h"
#include "play/partner.h"
#include "play/stage_loaders.h"
#include "scenes/partner_select.h"

namespace {

constexpr int ARENA = 5;
constexpr int LAST_STAGE_INDEX = 5;
constexpr int ARENA_CHOICES = 7;         // the six stage bosses, then the last battle
constexpr int FRAMES_PER_BYTE = 8;      // a short press
constexpr int MAX_FRAMES = 600;          // ten seconds of play: a run well within the timeout

// One bit of a key byte each.
constexpr int KEYS[8] = {SCAN_LEFT, SCAN_RIGHT, SCAN_UP, SCAN_DOWN,
                         SCAN_Z,    SCAN_X,     SCAN_LSHIFT, SCAN_ESCAPE};

// One pass of the main loop; false when the kit has ended.
bool Frame(int scene = -1) {
    if (ProcessMessage() != 0 || ClearDrawScreen() != 0) return false;
    if (scene >= 0) SceneState = scene;
    RunFrame();
    return true;
}

// As a new game reaches the arena: the stage started, the arena entered,
// its talk given way to the fight's set-up.
void EnterArena(int choice, int partnerChoice) {
    const bool lastBattle = choice == ARENA_CHOICES - 1;
    RunSceneStep(SCENE_LOAD_ALL);
    RunSceneStep(SCENE_NEW_GAME);
    if (partnerChoice < PARTNER_COUNT) ChoosePartner(partnerChoice);
    // Every game starts on the first stage, whose loader alone loads the
    // hit-point bar.
    LoadStage1();
    StageIndex = lastBattle ? LAST_STAGE_INDEX : choice;
    Frame(SCENE_STAGE_START);
    Area.areaIndex = ARENA;
    Frame();
    Frame();
    Frame(lastBattle ? SCENE_LAST_BATTLE_SETUP : SCENE_BOSS_SETUP);
}

void HoldKeys(uint8_t bits) {
    HostReleaseAllKeys();
    for (int bit = 0; bit < 8; ++bit) {
        if (bits & (1u << bit)) HostSetKey(KEYS[bit], true);
    }
}

}  // namespace

// The default data of the build's run folder, seen from the work folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzkit::EnterWorkFolder();
    std::filesystem::create_directory_symlink(ZERUKA_RUN_DIR "/dat", "dat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // A fresh kit: the game's load scene loads every picture and sound again.
    fuzzkit::StartKit(true);
    EnterArena(data[0] % ARENA_CHOICES, data[1] % (PARTNER_COUNT + 1));
    int frame = 0;
    for (size_t i = 2; i < size && frame < MAX_FRAMES; ++i) {
        HoldKeys(data[i]);
        for (int f = 0; f < FRAMES_PER_BYTE && frame < MAX_FRAMES; ++f, ++frame) {
            if (!Frame()) return 0;
        }
    }
    HostReleaseAllKeys();
    return 0;
}
