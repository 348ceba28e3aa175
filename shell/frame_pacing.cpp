// Frame pacing: every frame waits for its slot on a schedule of one-second
// cycles of 60 frames. A late frame does not sleep, and the frames after it
// keep the same schedule, so the game catches up within the cycle.
#include "shell/frame_pacing.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"

double AverageFrameTime;

namespace {

constexpr int FRAMES_PER_CYCLE = 60;
constexpr int CYCLE_MS = 1000;
constexpr double FRAME_MS = 16.666666666666668;  // 1000/60 in double precision

int FrameInCycle;
int CycleStartTime;
int LastFrameEndTime;
bool FramePaced;
int FrameTimes[FRAMES_PER_CYCLE];
std::FILE* TimingLog;

int FrameWait(int frame) {
    if (frame > 0) {
        const int slotEnd = static_cast<int>(frame * FRAME_MS + CycleStartTime);
        return slotEnd - GetNowCount();
    }
    if (!FramePaced) return 0;
    return CycleStartTime + CYCLE_MS - GetNowCount();
}

}  // namespace

// The first frame is measured from here, so the first average shown counts
// that frame's real length and not the time the kit took to start.
void StartFramePacing() {
    LastFrameEndTime = GetNowCount();
}

// Nothing reads the timing log; where it cannot be created (a read-only
// folder, or a link, a folder or a pipe in its place) the game plays on
// without it.
void PaceFrame() {
    const int frame = FrameInCycle;
    if (!FramePaced) TimingLog = CreateLogFile("txt.txt");
    const int wait = FrameWait(frame);
    if (TimingLog != nullptr) std::fprintf(TimingLog, "%d:%d\n", frame, wait);
    if (wait > 0) Sleep(wait);

    const int now = GetNowCount();
    if (frame == 0) CycleStartTime = now;
    FrameTimes[frame] = now - LastFrameEndTime;
    LastFrameEndTime = now;
    FramePaced = true;
    if (frame == FRAMES_PER_CYCLE - 1) {
        int sum = 0;
        for (int time : FrameTimes) sum += time;
        AverageFrameTime = sum / static_cast<double>(FRAMES_PER_CYCLE);
    }
    FrameInCycle = (frame + 1) % FRAMES_PER_CYCLE;
}

void ResetFramePacing() {
    if (TimingLog != nullptr) std::fclose(TimingLog);
    TimingLog = nullptr;
    AverageFrameTime = 0;
    FrameInCycle = 0;
    CycleStartTime = 0;
    LastFrameEndTime = 0;
    FramePaced = false;
    std::memset(FrameTimes, 0, sizeof FrameTimes);
}
