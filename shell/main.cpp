// The game in a window on the desktop.
//   zeruka [--trace FILE]   FILE: where the game stands, a line per frame
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/host.h"
#include "shell/scene.h"
#include "shell/trace.h"

namespace {

// Lets a test that drives the window from outside see which scene it is in.
bool WriteTraceLine(int frame, void* user) {
    char line[1024];
    FormatTraceLine(line, sizeof line, frame, SceneState);
    std::fprintf(static_cast<std::FILE*>(user), "%s\n", line);
    std::fflush(static_cast<std::FILE*>(user));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    options.kind = HostKind::WINDOW;
    options.seed = static_cast<uint32_t>(std::time(nullptr));
    HostConfigure(options);
    std::FILE* trace = nullptr;
    if (argc == 3 && std::strcmp(argv[1], "--trace") == 0) {
        trace = std::fopen(argv[2], "w");
        if (!trace) {
            std::fprintf(stderr, "zeruka: cannot write %s\n", argv[2]);
            return 2;
        }
        HostSetHooks(WriteTraceLine, nullptr, trace);
    }
    const int code = RunGame();
    if (trace) std::fclose(trace);
    return code;
}
