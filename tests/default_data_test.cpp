// The shipped data set as the game walks it: every picture, sound, track,
// stage file, enemy list and story script that any scene opens is there and
// loads, so a missing or misnamed file fails here instead of drawing nothing
// or playing silence.
#include <gtest/gtest.h>

#include <string>

#include "game_kit_fixture.h"
#include "play/area_state.h"
#include "play/enemies.h"
#include "play/stage_loaders.h"
#include "scenes/story_script.h"
#include "shell/music.h"

namespace {

struct StoryFile {
    int stage, scene;
};

// Every talk the scene road opens for each partner (the first stage's two
// talks are the same for all three).
constexpr StoryFile PartnerStories[] = {
    {0, 4}, {1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3},
    {4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 2}, {5, 3}, {5, 4},
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

class DefaultDataTest : public GameKitTest {};

TEST_F(DefaultDataTest, EveryFileTheGameOpensLoads) {
    RunSceneStep(SCENE_LOAD_ALL);
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        StageIndex = stage;
        StageLoaders[stage]();
        for (int area = 0; area <= 5; area++) {
            Area.areaIndex = area;
            LoadEnemySpawnList();
        }
    }
    LoadStoryScript(0, 0, 2);
    LoadStoryScript(0, 0, 3);
    for (int partner = 0; partner < 3; partner++) {
        for (const StoryFile& story : PartnerStories) {
            LoadStoryScript(story.stage, partner, story.scene);
        }
    }
    for (const char* name : {"ttl", "adv", "end"}) LoadMusic(name, 0);
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        LoadMusic("stg", stage);
        LoadMusic("boss", stage);
    }
    LoadMusic("lastboss", 5);
    EXPECT_TRUE(HostLog().failedLoads.empty()) << Joined(HostLog().failedLoads);
    EXPECT_TRUE(HostLog().messages.empty()) << Joined(HostLog().messages);
    EXPECT_TRUE(HostLog().printed.empty()) << Joined(HostLog().printed);
}

}  // namespace
