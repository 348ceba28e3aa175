// The game in a window on the desktop.
//   zeruka [--trace FILE]   FILE: where the game stands, a line per frame
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/host.h"
#include "shell/data_folder.h"
#include "shell/scene.h"
#include "shell/trace.h"

namespace {

struct TraceFile {
    std::FILE* file = nullptr;
    const char* path = nullptr;
    bool failed = false;    // reported once; the game plays on untraced
};

void TraceFailed(TraceFile& trace) {
    if (trace.failed) return;
    std::fprintf(stderr, "zeruka: cannot write %s; the trace stops here\n", trace.path);
    trace.failed = true;
}

// Lets a test that drives the window from outside see which scene it is in.
void WriteTraceLine(TraceFile& trace, int frame) {
    if (!trace.file || trace.failed) return;
    char line[1024];
    FormatTraceLine(line, sizeof line, frame, SceneState);
    if (std::fprintf(trace.file, "%s\n", line) < 0 || std::fflush(trace.file) != 0) {
        TraceFailed(trace);
    }
}

// At the top of every frame: what the data folder failed to give, the way
// out of a game without its data, then the trace.
bool OnFrame(int frame, void* user) {
    SayFirstFailedLoad("zeruka", HostLog().failedLoads);
    if (EscapeLeavesReadErrors()) return false;
    WriteTraceLine(*static_cast<TraceFile*>(user), frame);
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: zeruka [--trace FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    TraceFile trace;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--trace") != 0) {
            std::fprintf(stderr, "zeruka: unknown option \"%s\"\n", argv[i]);
            return Usage();
        }
        if (trace.path) {
            std::fprintf(stderr, "zeruka: --trace comes twice\n");
            return Usage();
        }
        if (i + 1 == argc) {
            std::fprintf(stderr, "zeruka: --trace needs a file\n");
            return Usage();
        }
        trace.path = argv[++i];
    }
    HostOptions options;
    options.kind = HostKind::WINDOW;
    options.seed = static_cast<uint32_t>(std::time(nullptr));
    HostConfigure(options);
    CheckDataFolder("zeruka");
    if (trace.path) {
        trace.file = std::fopen(trace.path, "w");
        if (!trace.file) {
            std::fprintf(stderr, "zeruka: cannot write %s\n", trace.path);
            return 2;
        }
    }
    HostSetHooks(OnFrame, nullptr, &trace);
    const int code = RunGame();
    if (trace.file && std::fclose(trace.file) != 0) TraceFailed(trace);
    return code;
}
