// The game in a window on the desktop.
#include <ctime>

#include "platform/host.h"
#include "shell/scene.h"

int main() {
    HostOptions options;
    options.kind = HostKind::WINDOW;
    options.seed = static_cast<uint32_t>(std::time(nullptr));
    HostConfigure(options);
    return RunGame();
}
