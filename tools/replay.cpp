// zeruka-replay: runs the game in the offscreen host, frame by frame, with
// scripted input, and prints a trace line per frame and screenshots.
//
//   zeruka-replay [--root DIR] [--frames N] [--seed S] [--answer yes|no]
//                 [--input FILE] [--trace FILE|-] [--shot FRAME:FILE.png]...
//                 [--record-only] [--joypad]
//                 [--stage N [--area A] | --last-battle] [--partner P]
//
// Without --joypad no joypad is connected; pad1 to pad12 in the input then
// still reach the pad bits, as a pad the game does not know of.
// --stage N (1 to 6) lets the title's start lead to stage N, --area A (0 to
// 5, 5 the boss arena) enters area A of it; the stage start and the area
// entry run as they always do. --last-battle leads into the last stage's
// arena and on to the last battle's set-up, as if the sixth boss had been
// beaten and the final talk had ended. --partner P (0 to 2) has partner P
// chosen at that stage start, as if picked at the partner select.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/partner.h"
#include "scenes/partner_select.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "shell/trace.h"

namespace {

struct HeldInput {
    std::vector<int> keys;
    int padBits = 0;
};

struct Replay {
    int frames = 600;
    std::map<int, HeldInput> script;  // from frame on, until the next entry
    std::map<int, std::string> shots; // the shots still to take
    bool failed = false;              // an output could not be written
    FILE* trace = nullptr;
    int started = -1;                 // last frame the game began
    int startedScene = 0;             // the scene it began in
    int traced = -1;                  // last frame written to the trace
    int partner = -1;                 // chosen at the first stage start; -1 none
};

struct KeyName {
    const char* name;
    int keyCode;
};

constexpr KeyName KeyNames[] = {
    {"left", SCAN_LEFT}, {"right", SCAN_RIGHT},   {"up", SCAN_UP},          {"down", SCAN_DOWN},
    {"z", SCAN_Z},       {"x", SCAN_X},           {"lshift", SCAN_LSHIFT},  {"lctrl", SCAN_LCONTROL},
    {"esc", SCAN_ESCAPE},
};

struct PadName {
    const char* name;
    int bit;
};

constexpr PadName PadDirections[] = {
    {"paddown", 0}, {"padleft", 1}, {"padright", 2}, {"padup", 3},
};

bool ParseKey(const std::string& name, HeldInput& input) {
    for (const KeyName& k : KeyNames) {
        if (name == k.name) {
            input.keys.push_back(k.keyCode);
            return true;
        }
    }
    for (const PadName& p : PadDirections) {
        if (name == p.name) {
            input.padBits |= 1 << p.bit;
            return true;
        }
    }
    if (name.rfind("pad", 0) == 0) {
        const int button = std::atoi(name.c_str() + 3);
        if (button >= 1 && button <= 12) {
            input.padBits |= 1 << (button + 3);
            return true;
        }
    }
    return name.empty() || name == "none";
}

bool LoadScript(const char* path, Replay& replay) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "zeruka-replay: cannot read %s\n", path);
        return false;
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(file, line)) {
        lineNumber++;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int frame = -1;
        std::string keys;
        fields >> frame >> keys;
        HeldInput input;
        std::istringstream names(keys);
        std::string name;
        bool ok = frame >= 0;
        while (ok && std::getline(names, name, '+')) ok = ParseKey(name, input);
        if (!ok) {
            std::fprintf(stderr, "zeruka-replay: %s:%d: bad line\n", path, lineNumber);
            return false;
        }
        replay.script[frame] = input;
    }
    return true;
}

void WriteTrace(Replay& replay, int frame) {
    if (!replay.trace || frame <= replay.traced) return;
    char line[1024];
    FormatTraceLine(line, sizeof line, frame, replay.startedScene);
    std::fprintf(replay.trace, "%s\n", line);
    replay.traced = frame;
}

void ApplyInput(const Replay& replay, int frame) {
    const auto entry = replay.script.find(frame);
    if (entry == replay.script.end()) return;
    HostReleaseAllKeys();
    for (int key : entry->second.keys) HostSetKey(key, true);
    HostSetPadBits(entry->second.padBits);
}

bool OnFrame(int frame, void* user) {
    Replay& replay = *static_cast<Replay*>(user);
    if (frame > 0) WriteTrace(replay, frame - 1);
    if (frame >= replay.frames) return false;
    ApplyStartPoint();
    if (replay.partner >= 0 && SceneState == SCENE_STAGE_START) {
        ChoosePartner(replay.partner);
        replay.partner = -1;
    }
    replay.started = frame;
    replay.startedScene = SceneState;
    ApplyInput(replay, frame);
    return true;
}

void CannotWrite(Replay& replay, const char* path) {
    std::fprintf(stderr, "zeruka-replay: cannot write %s\n", path);
    replay.failed = true;
}

void OnFlip(int frame, void* user) {
    Replay& replay = *static_cast<Replay*>(user);
    const auto shot = replay.shots.find(frame);
    if (shot == replay.shots.end()) return;
    if (!HostSaveScreenshot(shot->second.c_str())) CannotWrite(replay, shot->second.c_str());
    replay.shots.erase(shot);
}

// A shot of a frame the game never flipped is an output never written.
void CheckShotsTaken(Replay& replay) {
    for (const auto& shot : replay.shots) CannotWrite(replay, shot.second.c_str());
}

// The trace's last lines may fail only when the file is flushed and closed.
void CloseTrace(Replay& replay, const char* path) {
    if (!replay.trace) return;
    const bool written = std::ferror(replay.trace) == 0 &&
                         (replay.trace == stdout ? std::fflush(stdout) : std::fclose(replay.trace)) == 0;
    if (!written) CannotWrite(replay, path);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: zeruka-replay [--root DIR] [--frames N] [--seed S] "
                 "[--answer yes|no] [--input FILE] [--trace FILE|-] "
                 "[--shot FRAME:FILE.png]... [--record-only] [--joypad] "
                 "[--stage N [--area A] | --last-battle] [--partner P]\n");
    return 2;
}

// A whole number within [low, high], else a message and false.
bool ParseBounded(const char* option, const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < low || number > high) {
        std::fprintf(stderr, "zeruka-replay: %s must be a number from %d to %d, not \"%s\"\n",
                     option, low, high, text);
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// --area or --partner alone names no stage, so it is refused rather than
// guessed at; --last-battle names its own place, so it goes with --partner
// but with neither --stage nor --area.
bool ChooseStartPoint(int stage, int area, int partner, bool lastBattle) {
    if (lastBattle) {
        if (stage == 0 && area == START_AREA_OF_STAGE) {
            SetLastBattleStart();
            return true;
        }
        std::fprintf(stderr, "zeruka-replay: --last-battle goes with neither --stage nor --area\n");
        return false;
    }
    if (stage == 0 && area == START_AREA_OF_STAGE && partner < 0) return true;
    if (stage == 0) {
        std::fprintf(stderr, "zeruka-replay: --area and --partner need --stage\n");
        return false;
    }
    return SetStartPoint(stage, area);
}

}  // namespace

int main(int argc, char** argv) {
    Replay replay;
    HostOptions options;
    options.kind = HostKind::OFFSCREEN;
    std::string root = ZERUKA_RUN_DIR;
    const char* inputPath = nullptr;
    const char* tracePath = nullptr;
    int stage = 0;
    int area = START_AREA_OF_STAGE;
    bool lastBattle = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--record-only") {
            options.recordOnly = true;
        } else if (arg == "--last-battle") {
            lastBattle = true;
        } else if (arg == "--joypad") {
            options.joypads = 1;
        } else if (!hasValue) {
            return Usage();
        } else if (arg == "--root") {
            root = argv[++i];
        } else if (arg == "--frames") {
            replay.frames = std::atoi(argv[++i]);
        } else if (arg == "--seed") {
            options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--answer") {
            options.answerYes = std::strcmp(argv[++i], "yes") == 0;
        } else if (arg == "--input") {
            inputPath = argv[++i];
        } else if (arg == "--trace") {
            tracePath = argv[++i];
        } else if (arg == "--stage") {
            if (!ParseBounded("--stage", argv[++i], START_STAGE_MIN, START_STAGE_MAX, stage)) {
                return 2;
            }
        } else if (arg == "--area") {
            if (!ParseBounded("--area", argv[++i], START_AREA_MIN, START_AREA_MAX, area)) return 2;
        } else if (arg == "--partner") {
            if (!ParseBounded("--partner", argv[++i], 0, PARTNER_COUNT - 1, replay.partner)) {
                return 2;
            }
        } else if (arg == "--shot") {
            const std::string spec = argv[++i];
            const std::size_t colon = spec.find(':');
            if (colon == std::string::npos) return Usage();
            replay.shots[std::atoi(spec.substr(0, colon).c_str())] = spec.substr(colon + 1);
        } else {
            return Usage();
        }
    }
    if (inputPath && !LoadScript(inputPath, replay)) return 2;
    if (tracePath) {
        replay.trace = std::strcmp(tracePath, "-") == 0 ? stdout : std::fopen(tracePath, "w");
        if (!replay.trace) {
            std::fprintf(stderr, "zeruka-replay: cannot write %s\n", tracePath);
            return 2;
        }
    }
    // Screenshots are named from where the tool was started, the game runs
    // in its root.
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) {
        for (auto& shot : replay.shots) {
            if (!shot.second.empty() && shot.second[0] != '/') {
                shot.second = std::string(cwd) + "/" + shot.second;
            }
        }
    }
    if (chdir(root.c_str()) != 0) {
        std::fprintf(stderr, "zeruka-replay: cannot enter %s\n", root.c_str());
        return 2;
    }
    HostConfigure(options);
    if (!ChooseStartPoint(stage, area, replay.partner, lastBattle)) return 2;
    HostSetHooks(OnFrame, OnFlip, &replay);
    const int code = RunGame();
    // A game that quits itself ends after a frame whose line is still owed.
    WriteTrace(replay, replay.started);
    CloseTrace(replay, tracePath);
    CheckShotsTaken(replay);
    return replay.failed ? 2 : code;
}
