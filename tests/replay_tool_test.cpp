// zeruka-replay's exit status: every output it does not write makes it fail
// with a message naming the file and why, and a run that wrote everything
// succeeds; everything on its command line or in its script that it cannot
// read is refused with a short message before a frame runs. The window game
// refuses what it cannot read too, and both say so when the data folder is
// not there or cannot be read; then Esc ends them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "shell/data_folder.h"
#include "tests/kit_test_util.h"

namespace {

using namespace std::string_view_literals;

struct ReplayCase {
    const char* name;
    const char* arguments;   // DIR stands for a fresh temporary folder
    int status;
    const char* message;     // a part of what stderr must say, DIR as above
};

const ReplayCase REPLAY_CASES[] = {
    {"ShotIntoAMissingFolder", "--shot 1:DIR/missing/shot.png", 2,
     "cannot write DIR/missing/shot.png"},
    {"ShotOfAFrameNeverReached", "--shot 50:DIR/late.png", 2,
     "frame 50 is never reached, so DIR/late.png is not written"},
    {"TraceIntoAMissingFolder", "--trace DIR/missing/trace.txt", 2,
     "cannot write DIR/missing/trace.txt"},
    {"EverythingWritten", "--shot 1:DIR/shot.png --trace DIR/trace.txt", 0, ""},
};

// Every table's rows are named by their `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A case of a table, with a fresh temporary folder of its own.
template <typename Case>
class WithTempFolder : public ::testing::TestWithParam<Case> {
protected:
    kittest::TempDir temp;
};

std::string WithDir(std::string text, const std::string& dir) {
    for (size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at)) {
        text.replace(at, 3, dir);
    }
    return text;
}

// A program run in the run folder: its status and what it said on stderr.
struct Ran {
    int status = -1;
    std::string errors;
};

std::string FileText(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// DIR in the arguments stands for the temporary folder.
Ran RunProgram(const std::string& program, const std::string& arguments,
               const kittest::TempDir& temp) {
    std::string dir = temp.File("");
    dir.pop_back();
    const std::string errors = temp.File("stderr.txt");
    const std::string command = std::string(ZERUKA_RUN_DIR) + "/" + program + " " +
                                WithDir(arguments, dir) + " 2> " + errors;
    Ran ran;
    const int raw = std::system(command.c_str());
    if (WIFEXITED(raw)) ran.status = WEXITSTATUS(raw);
    ran.errors = FileText(errors);
    return ran;
}

// This process's environment with no display and SDL's dummy drivers: SDL
// would put the start-up question on a display even so and wait for an
// answer; with none it is answered no.
std::vector<std::string> NoDisplayEnvironment() {
    static const std::string REPLACED[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=",
                                           "SDL_AUDIODRIVER="};
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const std::string& name : REPLACED) replaced = replaced || text.rfind(name, 0) == 0;
        if (!replaced) entries.push_back(text);
    }
    entries.push_back("SDL_VIDEODRIVER=dummy");
    entries.push_back("SDL_AUDIODRIVER=dummy");
    return entries;
}

// The window game, started in a folder with no display and its stderr kept.
// It plays until it is stopped; a test waits for what it has written,
// however long a busy machine takes, never for a time.
class WindowGame {
public:
    WindowGame(const std::string& folder, std::string trace, const std::string& errors)
        : errors_(errors) {
        std::vector<std::string> environment = NoDisplayEnvironment();
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string name = "zeruka", option = "--trace";
        char* argv[] = {name.data(), option.data(), trace.data(), nullptr};
        pid_ = fork();
        if (pid_ != 0) return;
        // Between fork and exec, only calls that take no lock.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || dup2(file, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0) _exit(127);
        execve(ZERUKA_RUN_DIR "/zeruka", argv, envp.data());
        _exit(127);
    }
    ~WindowGame() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Until done, or until the game has ended by itself; done once more then.
    bool Until(const std::function<bool()>& done) {
        while (!done()) {
            if (pid_ <= 0 || waitpid(pid_, &status_, WNOHANG) == pid_) {
                pid_ = -1;
                return done();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // SDL turns a terminate signal into a quit, as a closed window: the exit
    // status, or -1 where the game had ended already or did not exit.
    int Stop() {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        const bool ended = waitpid(pid_, &status_, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    std::string Errors() const { return FileText(errors_); }

private:
    std::string errors_;
    pid_t pid_ = -1;
    int status_ = 0;
};

using ReplayToolTest = WithTempFolder<ReplayCase>;

TEST_P(ReplayToolTest, ExitStatusReportsEveryOutput) {
    const ReplayCase& c = GetParam();
    ASSERT_TRUE(temp.Ok());
    const Ran ran =
        RunProgram("zeruka-replay", std::string("--record-only --frames 3 ") + c.arguments, temp);
    EXPECT_EQ(ran.status, c.status) << c.arguments;
    std::string dir = temp.File("");
    dir.pop_back();
    if (c.status != 0) {
        EXPECT_NE(ran.errors.find(WithDir(c.message, dir)), std::string::npos) << ran.errors;
    } else {
        EXPECT_TRUE(std::filesystem::exists(temp.File("shot.png")));
        EXPECT_GT(std::filesystem::file_size(temp.File("trace.txt")), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReplayToolTest, ::testing::ValuesIn(REPLAY_CASES),
                         CaseName<ReplayCase>);

struct RefusedCase {
    const char* name;
    const char* program;
    const char* arguments;   // DIR/ stands for a fresh temporary folder
    std::string_view script; // written to DIR/in.txt first, when given
    const char* message;     // a part of what stderr must say
};

const RefusedCase REFUSED_CASES[] = {
    {"FramesInWords", "zeruka-replay", "--frames abc", {},
     "--frames must be a whole number from 0 to 2147483647, not \"abc\""},
    {"FramesBeyondAnInt", "zeruka-replay", "--frames 4294967306", {},
     "--frames must be a whole number"},
    {"FramesInScientificNotation", "zeruka-replay", "--frames 1e3", {},
     "not \"1e3\""},
    {"SeedInWords", "zeruka-replay", "--seed abc", {},
     "--seed must be a whole number from 0 to 4294967295"},
    {"SeedBeyondItsBits", "zeruka-replay", "--seed 4294967297", {},
     "not \"4294967297\""},
    {"AnswerMaybe", "zeruka-replay", "--answer maybe", {},
     "--answer must be yes or no, not \"maybe\""},
    {"ShotOfAFrameInWords", "zeruka-replay", "--shot abc:DIR/x.png", {},
     "--shot's FRAME must be a whole number"},
    {"ShotWithoutAFile", "zeruka-replay", "--shot 3:", {}, "--shot must be FRAME:FILE.png"},
    {"StageTwice", "zeruka-replay", "--stage 2 --stage 3", {}, "--stage comes twice"},
    {"FramesTwice", "zeruka-replay", "--frames 2 --frames 3", {}, "--frames comes twice"},
    {"InputAFolder", "zeruka-replay", "--input DIR/", {}, "is a folder, not a file"},
    {"InputMissing", "zeruka-replay", "--input DIR/none.txt", {}, "cannot read"},
    {"UnknownOption", "zeruka-replay", "--bogus", {}, "unknown option \"--bogus\""},
    {"OptionWithoutItsValue", "zeruka-replay", "--seed", {}, "--seed needs a value"},
    {"PartnerInTheFirstStage", "zeruka-replay", "--stage 1 --partner 1", {},
     "played before the partner is chosen"},
    {"WalkThroughAreaOfTheFirstStage", "zeruka-replay", "--stage 1 --area 2", {},
     "its boss arena alone"},
    {"ScriptLineWithoutAFrame", "zeruka-replay", "--input DIR/in.txt", "0 none\nF+1 right\n",
     "in.txt:2: the frame must be a whole number from 0 to 2147483647: \"F+1 right\""},
    {"ScriptLineWithAnUnknownKey", "zeruka-replay", "--input DIR/in.txt", "# keys\n4 z+jump\n",
     "in.txt:2: unknown key \"jump\": \"4 z+jump\""},
    {"ScriptGoingBack", "zeruka-replay", "--input DIR/in.txt", "5 z\n\n3 x\n",
     "in.txt:3: frame 3 does not come after frame 5: \"3 x\""},
    {"InputEndless", "zeruka-replay", "--input /dev/zero", {},
     "/dev/zero:1: longer than 4096 bytes: \"\\x00\\x00\\x00"},
    {"ScriptLineWithANul", "zeruka-replay", "--input DIR/in.txt", "0 none\n5 z\0x\n"sv,
     "in.txt:2: unknown key \"z\\x00x\": \"5 z\\x00x\""},
    {"ScriptWithAByteOrderMark", "zeruka-replay", "--input DIR/in.txt",
     "\xEF\xBB\xBF" "0 none\n"sv,
     "in.txt:1: the frame must be a whole number from 0 to 2147483647: "
     "\"\\xEF\\xBB\\xBF0 none\""},
    {"ScriptLineLongerThanAQuote", "zeruka-replay", "--input DIR/in.txt",
     "0 none\n5 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\n"sv,
     ": \"5 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...\""},
    {"GameWithAnUnknownOption", "zeruka", "--bogus", {}, "usage: zeruka [--trace FILE]"},
    {"GameAskedForHelp", "zeruka", "-h", {}, "unknown option \"-h\""},
    {"GameTraceWithoutAFile", "zeruka", "--trace", {}, "--trace needs a file"},
    {"GameTraceWithMore", "zeruka", "--trace DIR/trace.txt extra", {},
     "unknown option \"extra\""},
};

using ReplayToolRefuses = WithTempFolder<RefusedCase>;

// A refusal is a line or two, whatever it quotes.
constexpr size_t SHORT_MESSAGE = 400;

// Refused with status 2 and the reason, before anything is run or written.
TEST_P(ReplayToolRefuses, WithAMessageBeforeAFrameRuns) {
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(temp.Ok());
    if (!c.script.empty()) std::ofstream(temp.File("in.txt")) << c.script;
    const std::string traced = std::string(c.program) == "zeruka" ? "" : " --trace DIR/trace.txt";
    const Ran ran = RunProgram(c.program, std::string(c.arguments) + traced, temp);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.errors.find(c.message), std::string::npos) << ran.errors;
    EXPECT_LT(ran.errors.size(), SHORT_MESSAGE) << ran.errors;
    EXPECT_FALSE(std::filesystem::exists(temp.File("trace.txt")));
}

INSTANTIATE_TEST_SUITE_P(Arguments, ReplayToolRefuses, ::testing::ValuesIn(REFUSED_CASES),
                         CaseName<RefusedCase>);

// Two shots of one frame are both taken.
TEST(ReplayTool, TwoShotsOfOneFrameAreBothWritten) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    const Ran ran =
        RunProgram("zeruka-replay", "--frames 3 --shot 2:DIR/a.png --shot 2:DIR/b.png", temp);
    EXPECT_EQ(ran.status, 0) << ran.errors;
    EXPECT_TRUE(std::filesystem::exists(temp.File("a.png")));
    EXPECT_TRUE(std::filesystem::exists(temp.File("b.png")));
}

// Started where there is no dat/, the game runs as it would (its own read
// errors on screen) and says on stderr where it looked and where to go.
TEST(ReplayTool, ANoDataFolderIsNamedOnStderr) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    const Ran ran = RunProgram("zeruka-replay", "--record-only --frames 3 --root DIR", temp);
    EXPECT_EQ(ran.status, 0);
    std::string folder = temp.File("");
    folder.pop_back();
    EXPECT_NE(ran.errors.find("zeruka-replay: no data folder dat/ in " + folder +
                              "; ./play.sh builds the game with its data into build/release/run"),
              std::string::npos)
        << ran.errors;
    const Ran inRunFolder = RunProgram("zeruka-replay", "--record-only --frames 3", temp);
    EXPECT_EQ(inRunFolder.errors.find("dat/"), std::string::npos) << inRunFolder.errors;
}

// The window game says it too, once, as it starts; with nothing to read it
// plays on until it is stopped.
TEST(WindowGame, ANoDataFolderIsNamedOnStderr) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    std::string folder = temp.File("");
    folder.pop_back();
    WindowGame game(folder, temp.File("trace.txt"), temp.File("stderr.txt"));
    // Once it has begun a frame, it has said all it says as it starts.
    EXPECT_TRUE(game.Until([&] { return !FileText(temp.File("trace.txt")).empty(); }))
        << "no frame ran: " << game.Errors();
    EXPECT_EQ(game.Stop(), 0);
    const std::string errors = game.Errors();
    const std::string line = "zeruka: no data folder dat/ in " + folder + "; ./play.sh builds";
    const size_t at = errors.find(line);
    EXPECT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.find(line, at + 1), std::string::npos) << "said once";
}

// A dat/ that is there but may not be read is named as well. Root may read
// any folder, so the check runs, in a child, as a user the folder's modes
// hold for: nobody, when the tests run as root.
struct UnreadableCase {
    const char* name;
    mode_t mode;             // of a dat/ that holds one file
    const char* message;     // what stderr must say, DIR the folder; "" nothing
};

const UnreadableCase UNREADABLE_CASES[] = {
    {"NoAccessAtAll", 0000,
     "zeruka: cannot read the data folder dat/ in DIR: Permission denied\n"},
    {"ListedButNotEntered", 0444,
     "zeruka: cannot read the data folder dat/ in DIR: Permission denied\n"},
    {"Readable", 0755, ""},
};

constexpr uid_t NOBODY = 65534;

// What CheckDataFolder says on stderr, run in `folder` by a user that is
// not root.
std::string CheckDataFolderAsAUser(const std::string& folder) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        const bool entered = chdir(folder.c_str()) == 0;
        const bool user = geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 &&
                                             setuid(NOBODY) == 0);
        if (entered && user) CheckDataFolder("zeruka");
        _exit(entered && user ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
    close(pipeEnds[0]);
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "the child failed: " + said;
}

using DataFolderTest = WithTempFolder<UnreadableCase>;

TEST_P(DataFolderTest, AnUnreadableOneIsNamed) {
    const UnreadableCase& c = GetParam();
    ASSERT_TRUE(temp.Ok());
    std::string folder = temp.File("");
    folder.pop_back();
    std::filesystem::create_directory(temp.File("dat"));
    std::ofstream(temp.File("dat/field0.csv")) << "0\n";
    chmod(folder.c_str(), 0755);
    chmod(temp.File("dat").c_str(), c.mode);
    const std::string said = CheckDataFolderAsAUser(folder);
    chmod(temp.File("dat").c_str(), 0755);
    EXPECT_EQ(said, WithDir(c.message, folder));
}

INSTANTIATE_TEST_SUITE_P(Modes, DataFolderTest, ::testing::ValuesIn(UNREADABLE_CASES),
                         CaseName<UnreadableCase>);

// A dat/ that may be read but gives the game none of its files, or none of
// its pictures, shows a black game: both programs name the first file that
// would not load and the data folder's full path, once; given the default
// data they say nothing.
struct SpoiledFolderCase {
    const char* name;
    void (*make)(const std::filesystem::path& dat);
    const char* first;       // how the first file named starts; "" nothing said
};

// The run folder's data, each of its folders a link, but for img/, which
// leads back to itself.
void DataWithAnImgLoop(const std::filesystem::path& dat) {
    namespace fs = std::filesystem;
    fs::create_directory(dat);
    for (const fs::directory_entry& entry : fs::directory_iterator(ZERUKA_RUN_DIR "/dat")) {
        const fs::path name = entry.path().filename();
        if (name != "img") fs::create_symlink(entry.path(), dat / name);
    }
    fs::create_symlink("img", dat / "img");
}

const SpoiledFolderCase SPOILED_FOLDER_CASES[] = {
    {"AnEmptyDataFolder", [](const auto& dat) { std::filesystem::create_directory(dat); }, "dat/"},
    {"AnImgFolderThatLeadsToItself", DataWithAnImgLoop, "dat/img/"},
    // Its one entry may be looked at, so dat/ itself may be read.
    {"NothingButAnImgFolderThatLeadsToItself",
     [](const auto& dat) {
         std::filesystem::create_directory(dat);
         std::filesystem::create_symlink("img", dat / "img");
     },
     "dat/"},
    {"TheDefaultData",
     [](const auto& dat) { std::filesystem::create_directory_symlink(ZERUKA_RUN_DIR "/dat", dat); },
     ""},
};

void PrintTo(const SpoiledFolderCase& c, std::ostream* out) {
    *out << c.name;
}

using SpoiledFolderTest = WithTempFolder<SpoiledFolderCase>;

// The line must name the first file that would not load, once, and the
// folder it was read from; a folder that may be read is not said to be
// unreadable.
void ExpectTheFirstFailedLoadNamed(const std::string& errors, const std::string& program,
                                   const std::string& folder, const SpoiledFolderCase& c) {
    EXPECT_EQ(errors.find("data folder dat/"), std::string::npos) << errors;
    const std::string line = program + ": cannot load ";
    const size_t at = errors.find(line);
    if (*c.first == '\0') {
        EXPECT_EQ(at, std::string::npos) << errors;
        return;
    }
    ASSERT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.compare(at + line.size(), std::strlen(c.first), c.first), 0) << errors;
    const std::string rest = " from the data folder " + folder + "/dat (the first file that would "
                             "not load); the game plays on without what it cannot load\n";
    EXPECT_NE(errors.find(rest, at), std::string::npos) << errors;
    EXPECT_EQ(errors.find(line, at + 1), std::string::npos) << "said once: " << errors;
}

TEST_P(SpoiledFolderTest, TheFirstFileThatWouldNotLoadIsNamedOnce) {
    const SpoiledFolderCase& c = GetParam();
    ASSERT_TRUE(temp.Ok());
    std::string folder = temp.File("");
    folder.pop_back();
    c.make(temp.File("dat"));
    const Ran ran = RunProgram("zeruka-replay", "--record-only --frames 30 --root DIR", temp);
    EXPECT_EQ(ran.status, 0) << ran.errors;
    ExpectTheFirstFailedLoadNamed(ran.errors, "zeruka-replay", folder, c);

    // The window game's first frame loads what belongs to no stage; once it
    // has begun the next, it has said what it says of them.
    WindowGame game(folder, temp.File("trace.txt"), temp.File("stderr.txt"));
    EXPECT_TRUE(game.Until([&] { return FileText(temp.File("trace.txt")).find("frame=1 ") !=
                                        std::string::npos; }))
        << "the second frame never ran: " << game.Errors();
    EXPECT_EQ(game.Stop(), 0);
    ExpectTheFirstFailedLoadNamed(game.Errors(), "zeruka", folder, c);
}

INSTANTIATE_TEST_SUITE_P(DataFolders, SpoiledFolderTest, ::testing::ValuesIn(SPOILED_FOLDER_CASES),
                         CaseName<SpoiledFolderCase>);

// With nothing to show but read errors, Esc ends the game; the Esc that
// answered the start-up question, still held, does not.
struct EscapeCase {
    const char* name;
    bool withData;
    const char* script;
    int lastFrame;           // the last frame run
};

const EscapeCase ESCAPE_CASES[] = {
    {"EndsARunWithoutData", false, "0 none\n30 esc\n", 29},
    {"HeldFromTheStartCountsOnceLetGo", false, "0 esc\n20 none\n40 esc\n", 39},
    {"EndsNothingWithTheData", true, "0 none\n30 esc\n", 59},
};

using EscapeTest = WithTempFolder<EscapeCase>;

TEST_P(EscapeTest, EndsTheGameOnlyWithoutItsData) {
    const EscapeCase& c = GetParam();
    ASSERT_TRUE(temp.Ok());
    std::ofstream(temp.File("in.txt")) << c.script;
    const std::string root = c.withData ? "" : " --root DIR";
    const Ran ran = RunProgram(
        "zeruka-replay", "--record-only --frames 60 --input DIR/in.txt --trace DIR/trace.txt" + root,
        temp);
    EXPECT_EQ(ran.status, 0) << ran.errors;
    std::ifstream trace(temp.File("trace.txt"));
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    EXPECT_EQ(last.substr(0, last.find(' ')), "frame=" + std::to_string(c.lastFrame));
}

INSTANTIATE_TEST_SUITE_P(Keys, EscapeTest, ::testing::ValuesIn(ESCAPE_CASES),
                         CaseName<EscapeCase>);

// A trace that cannot be written is said once, as its first line fails and
// not again as it is closed; the game plays on until it is stopped.
TEST(WindowGame, AFailedTraceWriteIsSaidOnce) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    WindowGame game(ZERUKA_RUN_DIR, "/dev/full", temp.File("stderr.txt"));
    const std::string line = "zeruka: cannot write /dev/full";
    EXPECT_TRUE(game.Until([&] { return game.Errors().find(line) != std::string::npos; }))
        << game.Errors();
    EXPECT_EQ(game.Stop(), 0);
    const std::string errors = game.Errors();
    const size_t at = errors.find(line);
    EXPECT_NE(at, std::string::npos) << errors;
    EXPECT_EQ(errors.find(line, at + 1), std::string::npos) << "said once: " << errors;
}

}  // namespace
