// A boss arena reached by a start point must look as it does at the end of
// the real road. The whole-game player plays from the logo with the first
// partner; as each chosen arena's boss is set up, what her play made is
// noted (score, power, bombs, lives, hit points and the clocks in the
// heroine's and the partner's records, the attacks and pick-ups still
// under way, the chance generator's state), and the screen is kept at the
// chosen moment of the fight. The start point then leads into the same
// arena from the title, takes all that over, and presses the same keys: at
// the same fight clock, with the heroine in the same place, every pixel
// must be the road's. Whatever the road's earlier stages left behind that
// the start point does not, shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/game_kit_fixture.h"
#include "tests/whole_game_player.h"

namespace {

constexpr int ROAD_FRAME_BUDGET = 120000;
constexpr int SHORTCUT_FRAME_BUDGET = 3000;
constexpr int FIGHT_FRAMES = 120;        // the moment compared: this far into the fight
constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
// Two arenas after the first: the third's, and the fifth's, whose loader
// runs after four others.
constexpr int ARENA_STAGES[] = {3, 5};

using Keys = std::array<char, 256>;

// What the heroine's play made by the time a boss is set up, carried from
// the road into the start point's run: her record and the partner's, the
// knives, slash, bomb and partner attack still going from the area before,
// the pick-ups still flying, and the generator's state.
struct PlayMade {
    PlayerCharacter player;
    PartnerBody partner;
    KnifeVolley knives[KNIFE_VOLLEY_COUNT];
    MeleeAttack dashSlash, partnerDash;
    SpecialAttack bomb, partnerAttack;
    PickUp pickUps[PICKUP_COUNT];
    uint64_t chances;

    void Note() { Carry(false); }
    void TakeOver() { Carry(true); }

private:
    // Plain records, copied whole whichever way.
    template <typename Record>
    static void CarryOne(Record& noted, Record& game, bool intoGame) {
        static_assert(std::is_trivially_copyable_v<Record>);
        if (intoGame) {
            std::memcpy(&game, &noted, sizeof game);
        } else {
            std::memcpy(&noted, &game, sizeof game);
        }
    }

    void Carry(bool intoGame) {
        CarryOne(player, Player, intoGame);
        CarryOne(partner, Partner, intoGame);
        CarryOne(knives, KnifeVolleys, intoGame);
        CarryOne(dashSlash, DashSlash, intoGame);
        CarryOne(partnerDash, PartnerDash, intoGame);
        CarryOne(bomb, Bomb, intoGame);
        CarryOne(partnerAttack, PartnerAttack, intoGame);
        CarryOne(pickUps, PickUps, intoGame);
        if (intoGame) {
            HostSetRandomState(chances);
        } else {
            chances = HostRandomState();
        }
    }
};

// One arena as the road reached it.
struct Moment {
    int stage = 0;
    PlayMade made{};
    std::vector<Keys> keys;           // held on each frame from the set-up on
    std::vector<uint32_t> pixels;
    int fightClock = -1;
    double x = 0, y = 0;
};

std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    pixels.reserve(SCREEN_W * SCREEN_H);
    for (int y = 0; y < SCREEN_H; ++y) {
        for (int x = 0; x < SCREEN_W; ++x) pixels.push_back(HostScreenPixel(x, y));
    }
    return pixels;
}

// What the arena's fight looks like FIGHT_FRAMES after its set-up began.
struct Watch {
    Moment* moment = nullptr;
    int setUpAt = -1;

    bool Watching(int frame) const { return setUpAt >= 0 && frame - setUpAt <= FIGHT_FRAMES; }

    void Flip(int frame) {
        if (setUpAt < 0 || frame - setUpAt != FIGHT_FRAMES) return;
        moment->pixels = Screen();
        moment->fightClock = Boss.frame;
        moment->x = Player.x;
        moment->y = Player.y;
    }
};

struct RoadRun {
    WholeGamePlayer player;
    std::vector<Moment> moments;
    size_t next = 0;                   // the next arena to note
    Watch watch;
    int frames = 0;

    static bool OnFrame(int frame, void* user) {
        RoadRun& run = *static_cast<RoadRun*>(user);
        run.frames = frame;
        if (run.next == run.moments.size() && !run.watch.Watching(frame)) return false;
        if (frame >= ROAD_FRAME_BUDGET || !run.player.stage.stuck.empty()) return false;
        if (run.next < run.moments.size() && SceneState == SCENE_BOSS_SETUP &&
            StageIndex + 1 == run.moments[run.next].stage) {
            Moment& m = run.moments[run.next++];
            m.made.Note();
            run.watch = {&m, frame};
        }
        run.player.OnFrame(frame);
        if (run.watch.Watching(frame)) {
            Keys held{};
            GetHitKeyStateAll(held.data());
            run.watch.moment->keys.push_back(held);
        }
        return true;
    }

    static void OnFlip(int frame, void* user) {
        RoadRun& run = *static_cast<RoadRun*>(user);
        run.player.OnFlip();
        run.watch.Flip(frame);
    }
};

// Confirm tapped through the title and the talk, then the road's keys.
struct ShortcutRun {
    Moment* road = nullptr;
    Moment seen;
    Watch watch;

    static bool OnFrame(int frame, void* user) {
        ShortcutRun& run = *static_cast<ShortcutRun*>(user);
        if (frame >= SHORTCUT_FRAME_BUDGET || run.seen.fightClock >= 0) return false;
        ApplyStartPoint();
        if (SceneState == SCENE_BOSS_SETUP && run.watch.setUpAt < 0) {
            run.road->made.TakeOver();
            run.watch = {&run.seen, frame};
        }
        HostReleaseAllKeys();
        if (!run.watch.Watching(frame)) {
            HostSetKey(SCAN_Z, frame % 2 == 0);
            return true;
        }
        const Keys& held = run.road->keys[static_cast<size_t>(frame - run.watch.setUpAt)];
        for (int key = 0; key < 256; ++key) {
            if (held[static_cast<size_t>(key)] != 0) HostSetKey(key, true);
        }
        return true;
    }

    static void OnFlip(int frame, void* user) {
        static_cast<ShortcutRun*>(user)->watch.Flip(frame);
    }
};

// A drawing offscreen host, every table fresh; from the title on, the road,
// or the start point at a stage's arena with the first partner.
int RunDrawnGame(HostFrameHook onFrame, HostFlipHook onFlip, void* user, int arenaStage = 0) {
    HostOptions options;
    options.recordOnly = false;
    HostConfigure(options);
    ResetGameTables();
    if (arenaStage != 0) {
        EXPECT_TRUE(SetStartPoint(arenaStage, START_AREA_MAX));
        EXPECT_TRUE(SetStartPartner(PARTNER_DORVANA));
    }
    HostSetHooks(onFrame, onFlip, user);
    const int code = RunGame();
    HostSetHooks(nullptr, nullptr, nullptr);
    return code;
}

// Where two screens differ: how many pixels, and the box around them.
std::string Differences(const std::vector<uint32_t>& road, const std::vector<uint32_t>& shortcut) {
    int count = 0, left = SCREEN_W, top = SCREEN_H, right = -1, bottom = -1;
    for (int y = 0; y < SCREEN_H; ++y) {
        for (int x = 0; x < SCREEN_W; ++x) {
            const size_t i = static_cast<size_t>(y * SCREEN_W + x);
            if (road[i] == shortcut[i]) continue;
            count++;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (count == 0) return "";
    return std::to_string(count) + " pixels differ within (" + std::to_string(left) + ", " +
           std::to_string(top) + ")-(" + std::to_string(right) + ", " + std::to_string(bottom) +
           ")";
}

TEST(StartPointRoad, AStartedArenaLooksAsTheRoadLeftIt) {
    const InRunFolder inRunFolder;
    RoadRun road;
    road.player.partner = PARTNER_DORVANA;
    for (int stage : ARENA_STAGES) {
        road.moments.emplace_back();
        road.moments.back().stage = stage;
    }
    ASSERT_EQ(RunDrawnGame(RoadRun::OnFrame, RoadRun::OnFlip, &road), 0);
    ASSERT_TRUE(road.player.stage.stuck.empty()) << road.player.stage.stuck;

    for (Moment& m : road.moments) {
        SCOPED_TRACE("stage " + std::to_string(m.stage) + "'s arena");
        ASSERT_GE(m.fightClock, 0) << "the road never got there in " << road.frames << " frames";
        ShortcutRun shortcut;
        shortcut.road = &m;
        ASSERT_EQ(RunDrawnGame(ShortcutRun::OnFrame, ShortcutRun::OnFlip, &shortcut, m.stage), 0);

        ASSERT_GE(shortcut.seen.fightClock, 0) << "the start point never reached the fight";
        EXPECT_EQ(shortcut.seen.fightClock, m.fightClock);
        EXPECT_EQ(shortcut.seen.x, m.x);
        EXPECT_EQ(shortcut.seen.y, m.y);
        EXPECT_EQ(Differences(m.pixels, shortcut.seen.pixels), "");
    }
}

}  // namespace
