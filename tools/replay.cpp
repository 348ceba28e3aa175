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
// entry run as they always do, after what the earlier stages leave behind.
// --last-battle leads into the last stage's arena and on to the last
// battle's set-up, as if the sixth boss had been beaten and the final talk
// had ended. Past the first stage a partner is always there, as on the road:
// --partner P (0 to 2) chooses which, 0 when it is not given.
//
// Every option but --shot comes at most once; anything the tool cannot read
// is named on stderr and ends it with status 2 before a frame runs. Run where
// dat/ cannot be read, the game's way out of its read errors holds here too:
// Esc in the input ends the run, as it ends the game.
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/partner.h"
#include "shell/data_folder.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "shell/trace.h"
#include "tools/replay_script.h"

namespace {

struct Replay {
    int frames = 600;
    std::vector<ReplayLine> script;       // in rising frame order
    size_t nextLine = 0;                  // the first line not yet applied
    std::multimap<int, std::string> shots; // the shots still to take
    bool failed = false;                  // an output was not written
    FILE* trace = nullptr;
    int started = -1;                     // last frame the game began
    int startedScene = 0;                 // the scene it began in
    int traced = -1;                      // last frame written to the trace
};

// What the command line asks for, before anything is opened.
struct Request {
    HostOptions host;
    std::string root = ZERUKA_RUN_DIR;
    const char* inputPath = nullptr;
    const char* tracePath = nullptr;
    int stage = 0;
    int area = START_AREA_OF_STAGE;
    int partner = -1;
    bool lastBattle = false;
};

constexpr int FIRST_PARTNER = 0;    // the one the partner select opens on

int Usage() {
    std::fprintf(stderr,
                 "usage: zeruka-replay [--root DIR] [--frames N] [--seed S] "
                 "[--answer yes|no] [--input FILE] [--trace FILE|-] "
                 "[--shot FRAME:FILE.png]... [--record-only] [--joypad] "
                 "[--stage N [--area A] | --last-battle] [--partner P]\n");
    return 2;
}

// A whole number within [low, high], written in digits alone (a minus sign
// first for a negative one), else a message and false.
template <typename Number>
bool ParseNumber(const char* option, const std::string& text, Number low, Number high,
                 Number& value) {
    const char* end = text.data() + text.size();
    Number number{};
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    if (text.empty() || fault != std::errc{} || stop != end || number < low || number > high) {
        std::fprintf(stderr,
                     "zeruka-replay: %s must be a whole number from %lld to %lld, not \"%s\"\n",
                     option, static_cast<long long>(low), static_cast<long long>(high),
                     text.c_str());
        return false;
    }
    value = number;
    return true;
}

bool ParseAnswer(const std::string& text, bool& yes) {
    if (text != "yes" && text != "no") {
        std::fprintf(stderr, "zeruka-replay: --answer must be yes or no, not \"%s\"\n",
                     text.c_str());
        return false;
    }
    yes = text == "yes";
    return true;
}

// FRAME:FILE; two shots of one frame are both written.
bool ParseShot(const std::string& text, Replay& replay) {
    const size_t colon = text.find(':');
    int frame = 0;
    if (colon == std::string::npos || colon + 1 == text.size()) {
        std::fprintf(stderr, "zeruka-replay: --shot must be FRAME:FILE.png, not \"%s\"\n",
                     text.c_str());
        return false;
    }
    if (!ParseNumber("--shot's FRAME", text.substr(0, colon), 0, INT_MAX, frame)) return false;
    replay.shots.emplace(frame, text.substr(colon + 1));
    return true;
}

// One option with its value; false when the value is refused.
bool ReadOption(const std::string& option, const char* text, Request& request, Replay& replay) {
    const std::string value = text;
    if (option == "--root") {
        request.root = value;
    } else if (option == "--frames") {
        return ParseNumber("--frames", value, 0, INT_MAX, replay.frames);
    } else if (option == "--seed") {
        return ParseNumber<uint32_t>("--seed", value, 0, UINT32_MAX, request.host.seed);
    } else if (option == "--answer") {
        return ParseAnswer(value, request.host.answerYes);
    } else if (option == "--input") {
        request.inputPath = text;
    } else if (option == "--trace") {
        request.tracePath = text;
    } else if (option == "--stage") {
        return ParseNumber("--stage", value, START_STAGE_MIN, START_STAGE_MAX, request.stage);
    } else if (option == "--area") {
        return ParseNumber("--area", value, START_AREA_MIN, START_AREA_MAX, request.area);
    } else if (option == "--partner") {
        return ParseNumber("--partner", value, 0, PARTNER_COUNT - 1, request.partner);
    } else if (option == "--shot") {
        return ParseShot(value, replay);
    }
    return true;
}

bool IsFlag(const std::string& arg) {
    return arg == "--record-only" || arg == "--last-battle" || arg == "--joypad";
}

bool TakesValue(const std::string& arg) {
    static const std::set<std::string> VALUED = {"--root",  "--frames", "--seed",    "--answer",
                                                 "--input", "--trace",  "--stage",   "--area",
                                                 "--partner", "--shot"};
    return VALUED.count(arg) > 0;
}

// 0 when every argument was read, else the exit status.
int ReadArguments(int argc, char** argv, Request& request, Replay& replay) {
    std::set<std::string> given;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (!IsFlag(arg) && !TakesValue(arg)) {
            std::fprintf(stderr, "zeruka-replay: unknown option \"%s\"\n", arg.c_str());
            return Usage();
        }
        if (arg != "--shot" && !given.insert(arg).second) {
            std::fprintf(stderr, "zeruka-replay: %s comes twice\n", arg.c_str());
            return 2;
        }
        if (arg == "--record-only") request.host.recordOnly = true;
        if (arg == "--last-battle") request.lastBattle = true;
        if (arg == "--joypad") request.host.joypads = 1;
        if (IsFlag(arg)) continue;
        // An option where its value should be is taken for a value left out.
        if (i + 1 == argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
            std::fprintf(stderr, "zeruka-replay: %s needs a value\n", arg.c_str());
            return Usage();
        }
        if (!ReadOption(arg, argv[++i], request, replay)) return 2;
    }
    return 0;
}

bool LoadScript(const char* path, Replay& replay) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        std::fprintf(stderr, "zeruka-replay: --input %s is a folder, not a file\n", path);
        return false;
    }
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "zeruka-replay: cannot read %s\n", path);
        return false;
    }
    ReplayScriptError error;
    if (ReadReplayScript(file, replay.script, error)) return true;
    std::fprintf(stderr, "zeruka-replay: %s:%d: %s: \"%s\"\n", path, error.lineNumber,
                 error.reason.c_str(), QuoteScriptText(error.line).c_str());
    return false;
}

// --area or --partner alone names no stage, so it is refused rather than
// guessed at; --last-battle names its own place, so it goes with --partner
// but with neither --stage nor --area.
bool ChooseStartPoint(const Request& request) {
    const bool placed = request.stage != 0 || request.area != START_AREA_OF_STAGE;
    if (request.lastBattle && placed) {
        std::fprintf(stderr, "zeruka-replay: --last-battle goes with neither --stage nor --area\n");
        return false;
    }
    if (request.lastBattle) {
        SetLastBattleStart();
    } else if (request.stage == 0 && placed) {
        std::fprintf(stderr, "zeruka-replay: --area needs --stage\n");
        return false;
    } else if (request.stage == 0 && request.partner >= 0) {
        std::fprintf(stderr, "zeruka-replay: --partner needs --stage or --last-battle\n");
        return false;
    } else if (request.stage == 0) {
        return true;
    } else if (!SetStartPoint(request.stage, request.area)) {
        std::fprintf(stderr, "zeruka-replay: the first stage is its boss arena alone: --area 5 "
                             "or none\n");
        return false;
    }
    if (request.stage == START_STAGE_MIN) {
        if (request.partner < 0) return true;
        std::fprintf(stderr, "zeruka-replay: the first stage is played before the partner is "
                             "chosen: --partner goes with a later one\n");
        return false;
    }
    return SetStartPartner(request.partner < 0 ? FIRST_PARTNER : request.partner);
}

void WriteTrace(Replay& replay, int frame) {
    if (!replay.trace || frame <= replay.traced) return;
    char line[1024];
    FormatTraceLine(line, sizeof line, frame, replay.startedScene);
    std::fprintf(replay.trace, "%s\n", line);
    replay.traced = frame;
}

void ApplyInput(Replay& replay, int frame) {
    if (replay.nextLine == replay.script.size()) return;
    const ReplayLine& line = replay.script[replay.nextLine];
    if (line.frame != frame) return;
    HostReleaseAllKeys();
    for (int key : line.keys.keyCodes) HostSetKey(key, true);
    HostSetPadBits(line.keys.padBits);
    replay.nextLine++;
}

// What the frames so far failed to load is said first. The frame's keys are
// in place before the game is asked whether they end it, as a window's are
// when its frame begins.
bool OnFrame(int frame, void* user) {
    Replay& replay = *static_cast<Replay*>(user);
    SayFirstFailedLoad("zeruka-replay", HostLog().failedLoads);
    if (frame > 0) WriteTrace(replay, frame - 1);
    if (frame >= replay.frames) return false;
    ApplyInput(replay, frame);
    if (EscapeLeavesReadErrors()) return false;
    ApplyStartPoint();
    replay.started = frame;
    replay.startedScene = SceneState;
    return true;
}

void CannotWrite(Replay& replay, const char* path) {
    std::fprintf(stderr, "zeruka-replay: cannot write %s\n", path);
    replay.failed = true;
}

void OnFlip(int frame, void* user) {
    Replay& replay = *static_cast<Replay*>(user);
    const auto [first, last] = replay.shots.equal_range(frame);
    for (auto shot = first; shot != last; ++shot) {
        if (!HostSaveScreenshot(shot->second.c_str())) CannotWrite(replay, shot->second.c_str());
    }
    replay.shots.erase(first, last);
}

// A shot of a frame the game never flipped is an output never written: the
// run ended before it, by --frames or by the game.
void CheckShotsTaken(Replay& replay) {
    for (const auto& shot : replay.shots) {
        std::fprintf(stderr, "zeruka-replay: frame %d is never reached, so %s is not written\n",
                     shot.first, shot.second.c_str());
        replay.failed = true;
    }
}

// The trace's last lines may fail only when the file is flushed and closed.
void CloseTrace(Replay& replay, const char* path) {
    if (!replay.trace) return;
    const bool written = std::ferror(replay.trace) == 0 &&
                         (replay.trace == stdout ? std::fflush(stdout) : std::fclose(replay.trace)) == 0;
    if (!written) CannotWrite(replay, path);
}

// Screenshots are named from where the tool was started, the game runs in
// its root.
void AnchorShots(Replay& replay) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return;
    for (auto& shot : replay.shots) {
        if (!shot.second.empty() && shot.second[0] != '/') {
            shot.second = std::string(cwd) + "/" + shot.second;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Replay replay;
    Request request;
    request.host.kind = HostKind::OFFSCREEN;
    if (const int status = ReadArguments(argc, argv, request, replay); status != 0) return status;
    if (!ChooseStartPoint(request)) return 2;
    if (request.inputPath && !LoadScript(request.inputPath, replay)) return 2;
    if (request.tracePath) {
        const bool toStdout = std::strcmp(request.tracePath, "-") == 0;
        replay.trace = toStdout ? stdout : std::fopen(request.tracePath, "w");
        if (!replay.trace) {
            std::fprintf(stderr, "zeruka-replay: cannot write %s\n", request.tracePath);
            return 2;
        }
    }
    AnchorShots(replay);
    if (chdir(request.root.c_str()) != 0) {
        std::fprintf(stderr, "zeruka-replay: cannot enter %s\n", request.root.c_str());
        return 2;
    }
    CheckDataFolder("zeruka-replay");
    HostConfigure(request.host);
    HostSetHooks(OnFrame, OnFlip, &replay);
    const int code = RunGame();
    // A game that quits itself ends after a frame whose line is still owed.
    WriteTrace(replay, replay.started);
    CloseTrace(replay, request.tracePath);
    CheckShotsTaken(replay);
    return replay.failed ? 2 : code;
}
