// The whole game played with each partner by the rule-driven player, drawn
// in the offscreen host as in play, timing every frame of the stages, the
// boss fights and the last battle. The player takes the road of the
// play-through tests: a first game lost in the fourth stage, then the whole
// game to the ending. Run by hand from the run folder:
// ./zeruka_play_bench [partner ...]
//
// For each stage and fight it prints the median, the 99th percentile and the
// worst frame, with what the worst frame held, then every frame over the
// 4 ms goal by number, and it ends with the worst frame of them all. A
// frame's time is the processor time of the game's thread, from its start
// to its flip: what it costs, without the waits of a machine busy with
// other work.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "boss/beams.h"
#include "boss/boss_attack.h"
#include "boss/last_battle.h"
#include "platform/host.h"
#include "play/effects.h"
#include "play/partner.h"
#include "play/special_attack.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "tests/whole_game_player.h"

namespace {

double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int FRAME_BUDGET = 200000;
constexpr double GOAL_MS = 4.0;  // a quarter of a 60 Hz frame

// What a frame had on screen when it was drawn.
struct Held {
    int effects = 0, bullets = 0, beams = 0, partnerShots = 0;
};

Held HeldNow() {
    Held h;
    h.effects = CountLiveEffects();
    h.bullets = CountLiveBossBullets() + CountLiveLastBossBullets();
    h.beams = CountLiveBeams();
    for (const Projectile& shot : PartnerAttack.shots) h.partnerShots += shot.active == 1;
    return h;
}

// The frames of one stage's play or one fight.
struct Part {
    std::string name;
    std::vector<double> ms;
    double worst = -1;
    Held worstHeld;

    void Add(double frameMs) {
        ms.push_back(frameMs);
        if (frameMs <= worst) return;
        worst = frameMs;
        worstHeld = HeldNow();
    }

    double Percentile(double p) {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<size_t>(p * static_cast<double>(sorted.size() - 1))];
    }
};

// The stage play, the boss fight and the last battle of each stage.
std::string PartOf(int scene, int stage) {
    const std::string n = std::to_string(stage + 1);
    switch (scene) {
        case SCENE_STAGE_PLAY: return "stage " + n;
        case SCENE_BOSS_FIGHT: return "boss " + n;
        case SCENE_LAST_BATTLE: return "last battle";
        default: return "";
    }
}

// A frame over the goal, numbered from the game's start.
struct SlowFrame {
    int frame;
    std::string part;
    double ms;
    Held held;
};

struct TimedRun {
    WholeGamePlayer player;
    std::vector<Part> parts;        // in the order first played
    std::vector<SlowFrame> slow;
    double frameStart = 0;          // ThreadMs
    int frames = 0;
    bool ended = false;             // the ending came

    Part& PartNamed(const std::string& name) {
        for (Part& p : parts) {
            if (p.name == name) return p;
        }
        return parts.emplace_back(Part{name, {}, -1, {}});
    }

    static bool OnFrame(int frame, void* user) {
        TimedRun& run = *static_cast<TimedRun*>(user);
        run.frames = frame;
        run.ended = SceneState == SCENE_ENDING;
        if (run.ended || frame >= FRAME_BUDGET || !run.player.stage.stuck.empty()) return false;
        run.player.OnFrame(frame);
        run.frameStart = ThreadMs();
        return true;
    }

    static void OnFlip(int frame, void* user) {
        TimedRun& run = *static_cast<TimedRun*>(user);
        const double ms = ThreadMs() - run.frameStart;
        run.player.OnFlip();
        const std::string part = PartOf(run.player.stepScene, StageIndex);
        if (part.empty()) return;
        run.PartNamed(part).Add(ms);
        if (ms > GOAL_MS) run.slow.push_back({frame, part, ms, HeldNow()});
    }
};

struct Worst {
    double ms = -1;
    std::string part;
    int partner = 0;
};

bool Play(int partner, Worst* worst) {
    TimedRun run;
    run.player.partner = partner;
    run.player.losing = true;      // the road the play-through tests know ends
    run.player.charging = true;    // partner shots in the busiest fight
    HostOptions options;      // drawn
    HostConfigure(options);
    ResetGameTables();
    HostSetHooks(TimedRun::OnFrame, TimedRun::OnFlip, &run);
    RunGame();
    HostSetHooks(nullptr, nullptr, nullptr);

    std::printf("partner %d: %d frames\n", partner, run.frames);
    std::printf("  %-12s %7s %8s %8s %8s   %s\n", "", "frames", "median", "p99", "worst",
                "the worst frame held");
    for (Part& p : run.parts) {
        std::printf("  %-12s %7zu %6.2f ms %5.2f ms %5.2f ms   %d effects, %d bullets, %d beams, "
                    "%d partner shots\n",
                    p.name.c_str(), p.ms.size(), p.Percentile(0.5), p.Percentile(0.99), p.worst,
                    p.worstHeld.effects, p.worstHeld.bullets, p.worstHeld.beams,
                    p.worstHeld.partnerShots);
        if (p.worst > worst->ms) *worst = {p.worst, p.name, partner};
    }
    for (const SlowFrame& f : run.slow) {
        std::printf("  over %.0f ms: frame %d in %s, %.2f ms, %d effects, %d bullets, %d beams\n",
                    GOAL_MS, f.frame, f.part.c_str(), f.ms, f.held.effects, f.held.bullets,
                    f.held.beams);
    }
    if (!run.ended) {
        std::printf("  the ending never came: %s\n",
                    run.player.stage.stuck.empty() ? "out of frames" : run.player.stage.stuck.c_str());
    }
    return run.ended;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> partners;
    for (int i = 1; i < argc; ++i) partners.push_back(std::atoi(argv[i]));
    if (partners.empty()) partners = {0, 1, 2};
    Worst worst;
    bool allEnded = true;
    for (int partner : partners) allEnded = Play(partner, &worst) && allEnded;
    std::printf("worst frame: %.1f ms in %s, partner %d\n", worst.ms, worst.part.c_str(),
                worst.partner);
    return allEnded ? 0 : 1;
}
