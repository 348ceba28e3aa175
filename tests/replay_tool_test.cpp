// zeruka-replay's exit status: every output it cannot write makes it fail
// with a message naming the file, and a run that wrote everything succeeds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/kit_test_util.h"

namespace {

struct ReplayCase {
    const char* name;
    const char* arguments;   // DIR stands for a fresh temporary folder
    int status;
    const char* named;       // the file the message must name, under DIR
};

const ReplayCase REPLAY_CASES[] = {
    {"ShotIntoAMissingFolder", "--shot 1:DIR/missing/shot.png", 2, "missing/shot.png"},
    {"ShotOfAFrameNeverReached", "--shot 50:DIR/late.png", 2, "late.png"},
    {"TraceIntoAMissingFolder", "--trace DIR/missing/trace.txt", 2, "missing/trace.txt"},
    {"EverythingWritten", "--shot 1:DIR/shot.png --trace DIR/trace.txt", 0, ""},
};

std::string CaseName(const ::testing::TestParamInfo<ReplayCase>& info) {
    return info.param.name;
}

std::string WithDir(std::string text, const std::string& dir) {
    for (size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at)) {
        text.replace(at, 3, dir);
    }
    return text;
}

class ReplayToolTest : public ::testing::TestWithParam<ReplayCase> {
protected:
    kittest::TempDir temp;
};

TEST_P(ReplayToolTest, ExitStatusReportsEveryOutput) {
    const ReplayCase& c = GetParam();
    ASSERT_TRUE(temp.Ok());
    std::string dir = temp.File("");
    dir.pop_back();   // the cases write DIR/name
    const std::string errors = temp.File("stderr.txt");
    const std::string command = std::string(ZERUKA_RUN_DIR) + "/zeruka-replay --record-only " +
                                "--frames 3 " + WithDir(c.arguments, dir) + " 2> " + errors;
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << command;
    EXPECT_EQ(WEXITSTATUS(raw), c.status) << command;
    std::stringstream message;
    message << std::ifstream(errors).rdbuf();
    if (c.status != 0) {
        EXPECT_NE(message.str().find("cannot write " + dir + "/" + c.named), std::string::npos)
            << message.str();
    } else {
        EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
        EXPECT_GT(std::filesystem::file_size(dir + "/trace.txt"), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReplayToolTest, ::testing::ValuesIn(REPLAY_CASES), CaseName);

}  // namespace
