// The game itself, in a real window: zeruka runs on a virtual X display
// (Xvfb, 1280 × 1024, no window manager), the start-up question is answered
// by clicking SDL's own message box, and key presses sent with xdotool drive
// the title into stage play and press the pause key. Screenshots of every
// step land in the build's window-shots folder. Xvfb's display has a GL
// renderer (in software, but a GPU's as SDL sees it); SDL_RENDER_DRIVER
// makes the game take SDL's software renderer too, as on a machine without
// a GPU, where the kit draws the pictures itself. Run as a user who may
// start only a few processes, the game must reach its title all the same.
//
// The game runs in real time, and on a busy machine its frames come late:
// every step waits for what the game did, read from its trace (its frames,
// its scene), and counts its patience in the game's frames, never in
// seconds. A wait ends early only when the game has ended, or when it has
// begun no frame for minutes and so hangs.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int SCENE_TITLE = 4, SCENE_STAGE_PLAY = 10, SCENE_PAUSE_STAGE = 37;
constexpr int DISPLAY_W = 1280, DISPLAY_H = 1024;
constexpr int GAME_W = 640, GAME_H = 480;
// A player's patience, in the game's frames: a second; a minute to get past
// the logo; four to beat the first boss and get through its talks and the
// partner select.
constexpr int SECOND = 60, LOGO_FRAMES = 60 * SECOND, FIRST_STAGE_FRAMES = 240 * SECOND;
// The last guard against a game that hangs alive: a wait gives up once the
// game has begun no frame for this long, many times what its longest frame
// (a load, in the sanitizer build on a busy machine) takes.
constexpr std::chrono::minutes NO_FRAME_FOR{5};

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The game's trace as it grows: where its last whole line says it stands.
// A line is read only once the game has ended it, so a half-written line is
// never taken for a frame.
class TraceTail {
public:
    void Open(const std::string& path) {
        path_ = path;
        file_ = std::ifstream();
        partial_.clear();
        frame = scene = stage = -1;
    }

    // Takes in the lines written since the last look.
    void Update() {
        if (!file_.is_open()) file_.open(path_);
        if (!file_.is_open()) return;   // the game has not opened it yet
        file_.clear();
        char c;
        while (file_.get(c)) {
            if (c != '\n') {
                partial_ += c;
                continue;
            }
            std::sscanf(partial_.c_str(), "frame=%d scene=%d stage=%d", &frame, &scene, &stage);
            partial_.clear();
        }
    }

    int frame = -1, scene = -1, stage = -1;

private:
    std::string path_, partial_;
    std::ifstream file_;
};

// A picture of the display, ARGB.
struct Shot {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); }

// The mean colour of a rectangle, as three channels.
std::vector<double> Mean(const Shot& shot, int x0, int y0, int w, int h) {
    std::vector<double> sum(3, 0.0);
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            for (int c = 0; c < 3; ++c) sum[c] += Channel(shot.At(x, y), 16 - 8 * c);
        }
    }
    for (double& s : sum) s /= static_cast<double>(w) * h;
    return sum;
}

// The largest 4:3 rectangle that fits w × h, centred: where the game's
// picture must be, the rest black.
struct Rect {
    int x, y, w, h;
};
Rect Letterbox(int w, int h) {
    Rect r{0, 0, w, h};
    if (static_cast<long long>(w) * GAME_H >= static_cast<long long>(h) * GAME_W) {
        r.w = h * GAME_W / GAME_H;
    } else {
        r.h = w * GAME_H / GAME_W;
    }
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

// The title's backdrop as the game draws it, 640 × 480, through the
// offscreen kit.
Shot TitleBackdrop() {
    Shot shot;
    HostOptions options;
    HostConfigure(options);
    if (DxLib_Init() != 0) return shot;
    const int image = LoadGraph(ZERUKA_RUN_DIR "/dat/img/title/start_back.png");
    DrawGraph(0, 0, image, 1);
    ScreenFlip();
    shot.w = GAME_W;
    shot.h = GAME_H;
    for (int y = 0; y < GAME_H; ++y) {
        for (int x = 0; x < GAME_W; ++x) shot.pixels.push_back(HostScreenPixel(x, y));
    }
    DxLib_End();
    return image > 0 ? shot : Shot{};
}

struct WindowCase {
    const char* name;
    bool fullScreen;         // the answer to the start-up question
    bool softwareRenderer;
    int processes = 0;       // the most its user may run at once; 0 no limit
};

// The limit on a user's processes binds no process of root's, so a game
// under one runs as a user no account has, and no other test shares: one
// named by the test's own process (tests run side by side, other builds'
// too), so no other process counts against its limit.
uid_t LimitedUser() {
    return 1'000'000'000u + static_cast<uid_t>(getpid());
}

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class GameWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed: the window test is skipped";
        }
        if (GetParam().processes > 0 && (geteuid() != 0 || getpwuid(LimitedUser()) != nullptr)) {
            GTEST_SKIP() << "a game under a limit on processes runs as a user of its own, "
                            "which only root may become, and which no account may have";
        }
        yes_ = GetParam().fullScreen;
        software_ = GetParam().softwareRenderer;
        processes_ = GetParam().processes;
        user_ = LimitedUser();
        shots_ = std::string(ZERUKA_SHOT_DIR) + "/" + GetParam().name + "-";
        std::filesystem::create_directories(ZERUKA_SHOT_DIR);
        tracePath_ = shots_ + "trace.txt";
        ASSERT_TRUE(StartDisplay());
        ASSERT_TRUE(StartGame());
    }

    void TearDown() override {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            waitpid(game_, nullptr, 0);
        }
        if (display_) XCloseDisplay(display_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }

    // Xvfb on a display number of its own choosing, told back through a pipe.
    bool StartDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        server_ = fork();
        if (server_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);   // never outlive a test that died
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(DISPLAY_W) + "x" + std::to_string(DISPLAY_H) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        const std::string name = ":" + number;
        setenv("DISPLAY", name.c_str(), 1);
        display_ = XOpenDisplay(name.c_str());
        // Windows come and go while they are looked at (the question closes):
        // a failed request then just finds nothing.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return display_ != nullptr;
    }

    bool StartGame() {
        std::filesystem::remove(tracePath_);
        // Made here, so that a game that runs as another user may write it.
        std::ofstream(tracePath_).close();
        chmod(tracePath_.c_str(), 0666);
        trace_.Open(tracePath_);
        game_ = fork();
        if (game_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (processes_ > 0 && !BecomeALimitedUser()) _exit(127);
            unsetenv("SDL_VIDEODRIVER");
            if (software_) {
                setenv("SDL_RENDER_DRIVER", "software", 1);
            } else {
                unsetenv("SDL_RENDER_DRIVER");
            }
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (chdir(ZERUKA_RUN_DIR) != 0) _exit(127);
            execl("./zeruka", "zeruka", "--trace", tracePath_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return game_ > 0;
    }

    // In the game's process before it starts: the limit on processes, then
    // the user it binds.
    bool BecomeALimitedUser() const {
        const rlimit limit = {static_cast<rlim_t>(processes_), static_cast<rlim_t>(processes_)};
        return setgroups(0, nullptr) == 0 && setgid(user_) == 0 &&
               setrlimit(RLIMIT_NPROC, &limit) == 0 && setuid(user_) == 0;
    }

    // A top-level window that shows and has this title.
    Window FindWindow(const std::string& title) {
        Window root = DefaultRootWindow(display_), parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
        const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, children[i], &attributes) ||
                attributes.map_state != IsViewable) {
                continue;
            }
            Atom type;
            int format;
            unsigned long items, after;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(display_, children[i], name, 0, 256, False, utf8, &type, &format,
                                   &items, &after, &value) == Success && value) {
                if (title == reinterpret_cast<char*>(value)) found = children[i];
                XFree(value);
            }
        }
        if (children) XFree(children);
        return found;
    }

    Window WaitForWindow(const std::string& title) {
        Window found = 0;
        Until([&] { return (found = FindWindow(title)) != 0; });
        return found;
    }

    Rect Geometry(Window window) {
        XWindowAttributes a = {};
        XGetWindowAttributes(display_, window, &a);
        return {a.x, a.y, a.width, a.height};
    }

    Shot Screenshot(const std::string& name) {
        Shot shot;
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, DISPLAY_W, DISPLAY_H,
                                  AllPlanes, ZPixmap);
        if (!image) return shot;
        shot.w = DISPLAY_W;
        shot.h = DISPLAY_H;
        for (int y = 0; y < DISPLAY_H; ++y) {
            for (int x = 0; x < DISPLAY_W; ++x) {
                shot.pixels.push_back(0xFF000000u | static_cast<uint32_t>(XGetPixel(image, x, y)));
            }
        }
        XDestroyImage(image);
        HostWriteTestImage((shots_ + name + ".png").c_str(), shot.w, shot.h, shot.pixels.data());
        return shot;
    }

    // The last frame the game has begun, and the scene it began it in,
    // from its trace.
    int Frame() {
        trace_.Update();
        return trace_.frame;
    }
    int Scene() {
        trace_.Update();
        return trace_.scene;
    }
    int Stage() {
        trace_.Update();
        return trace_.stage;
    }

    // True once the game has ended; it is then gone for good.
    bool GameEnded() {
        if (game_ > 0 && waitpid(game_, nullptr, WNOHANG) == game_) game_ = -1;
        return game_ <= 0;
    }

    // Waits for the game to do something, however long a busy machine
    // takes it; false when the game ended first, or hangs: it has begun no
    // frame for NO_FRAME_FOR (then every wait after gives up at once).
    bool Until(const std::function<bool()>& done) {
        int frame = Frame();
        auto lastFrameSeen = std::chrono::steady_clock::now();
        while (!done()) {
            if (GameEnded() || hung_) return done();
            const auto now = std::chrono::steady_clock::now();
            if (Frame() != frame) {
                frame = Frame();
                lastFrameSeen = now;
            } else if (now - lastFrameSeen > NO_FRAME_FOR) {
                hung_ = true;
                ADD_FAILURE() << "the game hangs: no frame began after frame " << frame << " for "
                              << NO_FRAME_FOR.count() << " minutes";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Until done or the game has begun `frames` more frames.
    bool WithinFrames(int frames, const std::function<bool()>& done) {
        const int until = Frame() + frames;
        Until([&] { return done() || Frame() >= until; });
        return done();
    }

    void RunFrames(int frames) {
        WithinFrames(frames, [] { return false; });
    }

    static void Xdotool(const std::string& arguments) {
        const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // xdotool returns once the display has taken the key. Whatever frame
    // the game has begun by then, the one two frames on reads its events
    // later, so each half of a press lasts two of the game's frames: no
    // frame, however late, misses a press or merges it with the next.
    void Press(const std::string& key) {
        Xdotool("keydown " + key);
        RunFrames(2);
        Xdotool("keyup " + key);
        RunFrames(2);
    }

    // Presses until done, for at most `frames` of the game's frames; done
    // is looked at between presses, so a press never runs past it unseen.
    bool PressUntil(const std::string& key, const std::function<bool()>& done, int frames) {
        const int until = Frame() + frames;
        while (!done() && Frame() < until && !GameEnded() && !hung_) Press(key);
        return done();
    }

    // Clicks the box's button: SDL draws them in its button colour, yes on
    // the left, no on the right.
    void Answer(Window box) {
        std::vector<int> centres;
        long y = 0;
        // The box may show before SDL has painted its buttons.
        Until([&] { return FindButtons(box, &centres, &y); });
        ASSERT_EQ(centres.size(), 2u) << "the question's two buttons";
        const int x = yes_ ? centres[0] : centres[1];
        Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    bool FindButtons(Window box, std::vector<int>* centres, long* yMiddle) {
        const Rect r = Geometry(box);
        const Shot shot = Screenshot("question");
        std::vector<bool> column(static_cast<size_t>(r.w), false);
        long ySum = 0, found = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                if ((shot.At(x, y) & 0xFFFFFFu) != 0x696663u) continue;
                column[static_cast<size_t>(x - r.x)] = true;
                ySum += y;
                found++;
            }
        }
        centres->clear();
        for (int x = 0; x < r.w;) {
            if (!column[static_cast<size_t>(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < r.w && column[static_cast<size_t>(x)]) ++x;
            centres->push_back(r.x + (start + x) / 2);
        }
        if (found > 0) *yMiddle = ySum / found;
        return centres->size() == 2;
    }

    // The game's picture lies in the window's letterbox, scaled to it: its
    // top part, above the menu, matches the title's backdrop block by block.
    void ExpectTitleFillsTheWindow(const Shot& shot, const Rect& window) {
        const Shot backdrop = TitleBackdrop();
        ASSERT_EQ(backdrop.w, GAME_W) << "the title's backdrop did not load";
        const Rect picture = Letterbox(window.w, window.h);
        constexpr int BLOCK = 80;
        for (int by = 0; by < 240; by += BLOCK) {
            for (int bx = 0; bx < GAME_W; bx += BLOCK) {
                const std::vector<double> want = Mean(backdrop, bx, by, BLOCK, BLOCK);
                const std::vector<double> got =
                    Mean(shot, window.x + picture.x + bx * picture.w / GAME_W,
                         window.y + picture.y + by * picture.h / GAME_H, BLOCK * picture.w / GAME_W,
                         BLOCK * picture.h / GAME_H);
                for (int c = 0; c < 3; ++c) {
                    EXPECT_NEAR(got[c], want[c], 12.0) << "block at " << bx << "," << by;
                }
            }
        }
        // The bars beside or above and below the picture stay black.
        if (picture.y > 0) {
            const std::vector<double> bar = Mean(shot, window.x, window.y, window.w, picture.y);
            EXPECT_EQ(bar[0] + bar[1] + bar[2], 0.0);
        }
    }

    // From the start-up question, answered, through the logo to the title,
    // which must fill the window as the game draws it.
    void ReachTheTitle(Rect* geometry) {
        const Window box = WaitForWindow("スクリーン設定");
        ASSERT_NE(box, 0u) << "no start-up question";
        ASSERT_NO_FATAL_FAILURE(Answer(box));

        // SDL may make the window afresh for its renderer: the one to look at
        // is there once the first frame runs.
        ASSERT_TRUE(Until([&] { return Frame() >= 0; })) << "the game never ran a frame";
        const Window window = WaitForWindow("ゼルカ");
        ASSERT_NE(window, 0u) << "no game window";
        Xdotool("mousemove --window " + std::to_string(window) + " 10 10");
        *geometry = Geometry(window);
        if (yes_) {
            EXPECT_EQ(geometry->w, DISPLAY_W);
            EXPECT_EQ(geometry->h, DISPLAY_H);
        } else {
            EXPECT_EQ(geometry->w, GAME_W);
            EXPECT_EQ(geometry->h, GAME_H);
        }

        // Confirm skips the logo; the title's first frames still fade in.
        ASSERT_TRUE(PressUntil("z", [&] { return Scene() == SCENE_TITLE; }, LOGO_FRAMES))
            << "scene " << Scene() << " at frame " << Frame();
        RunFrames(SECOND);
        ExpectTitleFillsTheWindow(Screenshot("title"), *geometry);
    }

    // SDL turns a terminate signal into a quit: the game ends as when its
    // window is closed.
    void EndLikeAClosedWindow() {
        ASSERT_FALSE(GameEnded()) << "the game ended by itself";
        kill(game_, SIGTERM);
        int status = -1;
        ASSERT_EQ(waitpid(game_, &status, 0), game_);
        game_ = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    bool yes_ = false;
    bool software_ = false;
    int processes_ = 0;
    uid_t user_ = 0;         // the game's, under a limit on processes
    bool hung_ = false;
    std::string shots_, tracePath_;
    TraceTail trace_;
    pid_t server_ = -1, game_ = -1;
    Display* display_ = nullptr;
};

TEST_P(GameWindow, FromTheQuestionThroughTheTitleIntoStagePlay) {
    Rect geometry;
    ASSERT_NO_FATAL_FAILURE(ReachTheTitle(&geometry));

    // The first stage is its boss's arena and its talks; the field of the
    // second stage is the first stage play a player walks.
    ASSERT_TRUE(PressUntil(
        "z", [&] { return Scene() == SCENE_STAGE_PLAY && Stage() == 1; }, FIRST_STAGE_FRAMES))
        << "scene " << Scene() << " stage " << Stage() << " at frame " << Frame();
    RunFrames(SECOND);
    const Shot field = Screenshot("field");
    const Rect picture = Letterbox(geometry.w, geometry.h);
    const std::vector<double> middle = Mean(field, geometry.x + picture.x, geometry.y + picture.y,
                                            picture.w, picture.h);
    EXPECT_GT(middle[0] + middle[1] + middle[2], 30.0) << "the field is drawn";

    Press("Escape");
    EXPECT_TRUE(WithinFrames(SECOND, [&] { return Scene() == SCENE_PAUSE_STAGE; })) << Scene();
    RunFrames(2);
    Screenshot("pause");
    EndLikeAClosedWindow();
}

const WindowCase CASES[] = {
    {"NoWindow", false, false},
    {"YesFullScreen", true, false},
    {"YesFullScreenSoftwareRenderer", true, true},
};

std::string CaseName(const ::testing::TestParamInfo<WindowCase>& c) {
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(Answer, GameWindow, ::testing::ValuesIn(CASES), CaseName);

// A user limited to a few processes may not start the threads a GL driver
// that draws on the processor starts, one a core, and the driver would wait
// for ever on those refused. The game finds threads refused before it opens
// its window and draws without that driver.
using GameWindowOfALimitedUser = GameWindow;

TEST_P(GameWindowOfALimitedUser, ReachesTheTitle) {
    Rect geometry;
    ASSERT_NO_FATAL_FAILURE(ReachTheTitle(&geometry));
    EndLikeAClosedWindow();
}

const WindowCase LIMITED_CASES[] = {
    {"TwoProcesses", false, false, 2},
    {"SixProcessesFullScreen", true, false, 6},
};

INSTANTIATE_TEST_SUITE_P(Limit, GameWindowOfALimitedUser, ::testing::ValuesIn(LIMITED_CASES),
                         CaseName);

}  // namespace
