// The README holds as printed: its replay examples run from a clone's root
// as they stand and do what they say, the scripts it prints are the files
// they read, the tool is built where they run it, its table of trace fields
// names them in the order a trace line gives them and the ranges a trace
// shows, and the benchmarks' build line builds the benchmarks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/trace.h"
#include "tests/kit_test_util.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> ReadmeLines() { return ReadLines(ZERUKA_SOURCE_DIR "/README.md"); }

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The lines under a heading, up to the next heading of its level or above.
std::vector<std::string> Section(const std::string& heading) {
    const std::string level = heading.substr(0, heading.find(' ') + 1);
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : ReadmeLines()) {
        if (inside && StartsWith(line, "#") && line.find("# ") <= level.size() - 2) break;
        if (inside) section.push_back(line);
        inside = inside || line == heading;
    }
    return section;
}

// An indented block of a section, as printed (indent taken off), with the
// paragraph that leads into it.
struct CodeBlock {
    std::string before;
    std::vector<std::string> lines;
};

constexpr const char* INDENT = "    ";

std::vector<CodeBlock> CodeBlocks(const std::vector<std::string>& section) {
    std::vector<CodeBlock> blocks;
    std::string paragraph;
    bool inBlock = false, afterBlank = true;
    for (const std::string& line : section) {
        const bool code = StartsWith(line, INDENT);
        if (code && !inBlock) blocks.push_back({paragraph, {}});
        if (code) blocks.back().lines.push_back(line.substr(4));
        if (!code && !line.empty()) paragraph = (afterBlank ? "" : paragraph) + line + "\n";
        inBlock = code;
        afterBlank = line.empty();
    }
    return blocks;
}

// Every printed command line of the Replays section that starts with `what`.
std::vector<std::string> ReplayCommands(const std::string& what) {
    std::vector<std::string> commands;
    for (const CodeBlock& block : CodeBlocks(Section("## Replays"))) {
        for (const std::string& line : block.lines) {
            if (StartsWith(line, what)) commands.push_back(line);
        }
    }
    return commands;
}

// The word after `option` in a command line.
std::string ValueOf(const std::string& command, const std::string& option) {
    std::istringstream words(command);
    for (std::string word; words >> word;) {
        if (word == option && words >> word) return word;
    }
    return "";
}

struct Example {
    const char* name;
    const char* command;     // as the README prints it
    int scene;               // where its last frame is
    int stage;
    bool walksAndJumps;      // in that scene: walks right and jumps
    const char* shot;        // the file it writes, or null
};

const Example EXAMPLES[] = {
    {"FramesOnStandardOutput", "build/test/run/zeruka-replay --frames 600 --trace -", 4, 0,
     false, nullptr},
    {"ScriptAndShot",
     "build/test/run/zeruka-replay --input tests/replays/walk.txt --shot 130:jump.png", 25, 0,
     true, "jump.png"},
    {"StageSixArena",
     "build/test/run/zeruka-replay --stage 6 --area 5 --input tests/replays/walk.txt", 25, 5,
     true, nullptr},
    {"LastBattle", "build/test/run/zeruka-replay --last-battle --input tests/replays/walk.txt",
     27, 5, true, nullptr},
};

constexpr int DEFAULT_FRAMES = 600;
constexpr const char* TOOL = "zeruka-replay";

// The build folder of the README's build line.
std::string BuildFolder() {
    const std::vector<std::string> builds = ReplayCommands("cmake ");
    return builds.size() == 1 ? ValueOf(builds[0], "-B") : "";
}

TEST(Readme, EveryReplayExampleIsOneThatRuns) {
    std::vector<std::string> printed = ReplayCommands(BuildFolder() + "/run/" + TOOL + " ");
    EXPECT_EQ(printed.size(), std::size(EXAMPLES));
    for (const Example& example : EXAMPLES) {
        EXPECT_NE(std::find(printed.begin(), printed.end(), example.command), printed.end())
            << "not in the README: " << example.command;
    }
}

// The one build line builds the tool into the run folder the examples call
// it from.
TEST(Readme, TheBuildLineBuildsTheToolTheExamplesRun) {
    const std::vector<std::string> builds = ReplayCommands("cmake ");
    ASSERT_EQ(builds.size(), 1u) << "one build line";
    EXPECT_EQ(ValueOf(builds[0], "-S"), ".") << "run from the clone's root";
    EXPECT_EQ(ValueOf(builds[0], "--target"), TOOL);
    EXPECT_NE(builds[0].find("&& cmake --build " + BuildFolder() + " "), std::string::npos)
        << builds[0];
    EXPECT_TRUE(std::filesystem::exists(std::string(ZERUKA_RUN_DIR) + "/" + TOOL));
    EXPECT_EQ(std::filesystem::path(ZERUKA_RUN_DIR).filename(), "run");
}

// Each script an example reads is printed in full after a paragraph that
// names its file.
TEST(Readme, PrintedScriptsAreTheFilesTheExamplesRead) {
    const std::vector<CodeBlock> blocks = CodeBlocks(Section("## Replays"));
    for (const Example& example : EXAMPLES) {
        const std::string script = ValueOf(example.command, "--input");
        if (script.empty()) continue;
        const CodeBlock* printed = nullptr;
        for (const CodeBlock& block : blocks) {
            if (block.before.find("`" + script + "`") != std::string::npos) printed = &block;
        }
        ASSERT_NE(printed, nullptr) << "the README does not print " << script;
        EXPECT_EQ(printed->lines, ReadLines(std::string(ZERUKA_SOURCE_DIR) + "/" + script));
    }
}

// A number field of a trace line, by its key.
double Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1e9 : std::atof(line.c_str() + at + key.size() + 2);
}

class ReadmeExample : public ::testing::TestWithParam<Example> {
protected:
    // A clone's root as the examples need it: the tests' scripts and the
    // run folder of the build under test where the build line puts it.
    void SetUp() override {
        ASSERT_TRUE(clone_.Ok());
        const std::filesystem::path root = clone_.File("");
        const std::filesystem::path build = root / BuildFolder();
        std::filesystem::create_directories(build);
        std::filesystem::create_directory_symlink(ZERUKA_RUN_DIR, build / "run");
        std::filesystem::create_directory_symlink(ZERUKA_SOURCE_DIR "/tests", root / "tests");
    }

    kittest::TempDir clone_;
};

// Run as printed, from the clone's root; one that prints no trace is given
// a trace file to be checked by, which changes nothing of the run.
TEST_P(ReadmeExample, RunsAsPrintedAndDoesWhatItSays) {
    const Example& example = GetParam();
    const std::string command = example.command;
    const bool tracesToStdout = ValueOf(command, "--trace") == "-";
    const std::string run = "cd " + clone_.File("") + " && " + command +
                            (tracesToStdout ? "" : " --trace trace.txt") +
                            " > stdout.txt 2> stderr.txt";
    const int status = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << run;
    EXPECT_EQ(WEXITSTATUS(status), 0) << run;
    std::stringstream errors;
    errors << std::ifstream(clone_.File("stderr.txt")).rdbuf();
    EXPECT_EQ(errors.str(), "");

    const std::vector<std::string> trace =
        ReadLines(clone_.File(tracesToStdout ? "stdout.txt" : "trace.txt"));
    ASSERT_EQ(trace.size(), static_cast<size_t>(DEFAULT_FRAMES));
    for (int frame = 0; frame < DEFAULT_FRAMES; ++frame) {
        ASSERT_TRUE(StartsWith(trace[frame], "frame=" + std::to_string(frame) + " ")) << frame;
    }
    EXPECT_EQ(Field(trace.back(), "scene"), example.scene) << trace.back();
    EXPECT_EQ(Field(trace.back(), "stage"), example.stage) << trace.back();
    if (example.walksAndJumps) {
        double firstX = -1, furthestX = -1;
        bool jumped = false;
        for (const std::string& line : trace) {
            if (Field(line, "scene") != example.scene) continue;
            if (firstX < 0) firstX = Field(line, "x");
            furthestX = std::max(furthestX, Field(line, "x"));
            jumped = jumped || Field(line, "vy") < 0;
        }
        EXPECT_GT(furthestX, firstX + 100) << "walks right";
        EXPECT_TRUE(jumped) << "jumps";
    }
    if (example.shot) {
        EXPECT_GT(std::filesystem::file_size(clone_.File(example.shot)), 0u);
    }
}

std::string ExampleName(const ::testing::TestParamInfo<Example>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Replays, ReadmeExample, ::testing::ValuesIn(EXAMPLES), ExampleName);

// The keys of the trace table, in its rows' order, are the keys of a trace
// line in theirs.
TEST(Readme, TheTraceTableFollowsTheTrace) {
    std::vector<std::string> table;
    for (const std::string& row : Section("### The trace")) {
        if (!StartsWith(row, "| `")) continue;
        const std::string cell = row.substr(2, row.find(" |", 2) - 2);
        for (size_t open = cell.find('`'); open != std::string::npos;
             open = cell.find('`', cell.find('`', open + 1) + 1)) {
            table.push_back(cell.substr(open + 1, cell.find('`', open + 1) - open - 1));
        }
    }
    char line[1024];
    FormatTraceLine(line, sizeof line, 0, 0);
    std::vector<std::string> keys;
    std::istringstream fields(line);
    for (std::string field; fields >> field;) keys.push_back(field.substr(0, field.find('=')));
    EXPECT_EQ(table, keys);
}

// ---- what the trace table says each field ranges over ----------------------

// The trace table's row of a field, as printed.
std::string TraceRow(const std::string& key) {
    for (const std::string& row : Section("### The trace")) {
        if (StartsWith(row, "| `" + key + "` |")) return row;
    }
    return "";
}

// One run that shows both ends of the ranges the rows claim: the logo fades
// in and out untouched, the title's start leads into the second stage, and
// there one bomb runs to its end and the heroine stands on.
constexpr const char* RANGE_KEYS = "0 none\n520 z\n522 none\n700 lshift\n702 none\n";
constexpr int RANGE_FRAMES = 1200;
constexpr int IN_A_BOMB = 5;

// The run's trace lines, and the line its first bomb begins at (the end
// when none does).
struct RangeTrace {
    std::vector<std::string> lines;
    size_t firstBomb = 0;
};

bool BombRuns(const RangeTrace& t, size_t i) { return Field(t.lines[i], "state") == IN_A_BOMB; }

RangeTrace RangeRun() {
    kittest::TempDir dir;
    std::ofstream(dir.File("keys.txt")) << RANGE_KEYS;
    const std::string run = std::string(ZERUKA_RUN_DIR) + "/" + TOOL + " --stage 2 --record-only --frames " +
                            std::to_string(RANGE_FRAMES) + " --input " + dir.File("keys.txt") + " --trace " +
                            dir.File("trace.txt") + " > " + dir.File("out.txt") + " 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << run;
    RangeTrace trace{ReadLines(dir.File("trace.txt"))};
    while (trace.firstBomb < trace.lines.size() && !BombRuns(trace, trace.firstBomb)) ++trace.firstBomb;
    return trace;
}

// The values of a field over the lines `chosen` picks.
template <typename Chosen>
std::vector<double> Values(const RangeTrace& trace, const std::string& key, Chosen chosen) {
    std::vector<double> values;
    for (size_t i = 0; i < trace.lines.size(); i++) {
        if (chosen(trace, i)) values.push_back(Field(trace.lines[i], key));
    }
    return values;
}

bool BeforeTheFirstBomb(const RangeTrace& t, size_t i) { return i < t.firstBomb; }

bool AfterTheBomb(const RangeTrace& t, size_t i) { return i >= t.firstBomb && !BombRuns(t, i); }

bool Any(const RangeTrace&, size_t) { return true; }

// A row's claim: the words it prints, and the least and most values of the
// field over the trace lines the claim is about.
struct RangeClaim {
    const char* key;
    const char* says;
    bool (*about)(const RangeTrace&, size_t);
    double least, most;
};

const RangeClaim RANGE_CLAIMS[] = {
    {"brightness", "-1 to 255", Any, -1, 255},
    {"bomb", "1 to 401 while one runs", BombRuns, 1, 401},
    {"bomb", "0 in a new game until its first bomb", BeforeTheFirstBomb, 0, 0},
    {"bomb", "1 from the end of one bomb to the next", AfterTheBomb, 1, 1},
};

TEST(Readme, TheTraceTableGivesTheRangesATraceShows) {
    const RangeTrace trace = RangeRun();
    ASSERT_EQ(trace.lines.size(), static_cast<size_t>(RANGE_FRAMES));
    for (const RangeClaim& claim : RANGE_CLAIMS) {
        SCOPED_TRACE(std::string(claim.key) + ": " + claim.says);
        EXPECT_NE(TraceRow(claim.key).find(claim.says), std::string::npos) << TraceRow(claim.key);
        const std::vector<double> values = Values(trace, claim.key, claim.about);
        ASSERT_FALSE(values.empty()) << "the run never shows it";
        EXPECT_EQ(*std::min_element(values.begin(), values.end()), claim.least);
        EXPECT_EQ(*std::max_element(values.begin(), values.end()), claim.most);
    }
}

// ---- the benchmarks' build line -------------------------------------------

// The Benchmarks section's build line builds every target of the build
// folder its programs are run from, the benchmarks with them; the Replays
// line names one target, which is not enough.
TEST(Readme, TheBenchmarksBuildLineBuildsTheBenchmarks) {
    std::vector<std::string> builds, folders;
    for (const CodeBlock& block : CodeBlocks(Section("## Benchmarks"))) {
        for (const std::string& line : block.lines) {
            if (StartsWith(line, "cmake ")) builds.push_back(line);
            if (StartsWith(line, "cd ")) folders.push_back(line.substr(3));
        }
    }
    ASSERT_EQ(builds.size(), 1u) << "one build line";
    ASSERT_EQ(folders.size(), 1u) << "one folder they run from";
    const std::string build = ValueOf(builds[0], "-B");
    EXPECT_EQ(ValueOf(builds[0], "-S"), ".") << "run from the clone's root";
    EXPECT_EQ(builds[0].find("--target"), std::string::npos) << "builds every target: " << builds[0];
    EXPECT_NE(builds[0].find("&& cmake --build " + build + " "), std::string::npos) << builds[0];
    EXPECT_EQ(folders[0], build + "/run");
    EXPECT_NE(ReplayCommands("cmake ").front().find("--target"), std::string::npos) << "the Replays line names one target";
    for (const char* bench : {"zeruka_bench", "zeruka_play_bench"}) {
        EXPECT_TRUE(std::filesystem::exists(std::string(ZERUKA_RUN_DIR) + "/" + bench)) << bench;
    }
}

}  // namespace
