// The kit's life cycle, loop, hooks, clock, chance, input script, message
// boxes and message log, in the offscreen host.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "tests/kit_test_util.h"

namespace {

// Builds options for the offscreen host. recordOnly is passed through, and the draw-heavy timing
// test at the end turns it on.
HostOptions Offscreen(bool recordOnly = false) {
    HostOptions options;
    options.kind = HostKind::OFFSCREEN;
    options.recordOnly = recordOnly;
    return options;
}

using kittest::ScopedEnv;

// Each test starts from a freshly configured offscreen host. TearDown calls DxLib_End so that a
// test stopping midway does not leave the kit running for the next one; the tests below show that
// End is harmless when already ended.
class KitHost : public ::testing::Test {
protected:
    void SetUp() override { HostConfigure(Offscreen()); }
    void TearDown() override { DxLib_End(); }
};

TEST_F(KitHost, StartsAndEndsManyTimes) {
    // recordOnly is false on even passes and true on odd ones, so both modes go through five full
    // start/frame/end cycles.
    for (int i = 0; i < 5; ++i) {
        HostConfigure(Offscreen(i % 2 == 1));
        ChangeWindowMode(1);
        SetMainWindowText("ゼルカ");
        ASSERT_EQ(DxLib_Init(), 0);
        EXPECT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
        EXPECT_EQ(ProcessMessage(), 0);
        EXPECT_EQ(ClearDrawScreen(), 0);
        EXPECT_GT(CreateFontToHandle("ＭＳ Ｐゴシック", 16, 3, 3), 0);
        printfDx("frame %d\n", i);
        EXPECT_EQ(ScreenFlip(), 0);
        EXPECT_EQ(DxLib_End(), 0);
    }
}

TEST_F(KitHost, FailedInitReturnsMinusOneAndStaysHarmless) {
    {
        // The unknown video driver name makes the window host fail to start. ScopedEnv holds the
        // variable only for this block.
        ScopedEnv video("SDL_VIDEODRIVER", "no-such-driver");
        HostOptions options;
        options.kind = HostKind::WINDOW;
        HostConfigure(options);
        ChangeWindowMode(1);
        EXPECT_EQ(DxLib_Init(), -1);
    }
    // After a failed start the kit acts as if never started: ProcessMessage and flips report
    // nonzero, loads and draws give -1, and End still returns 0.
    EXPECT_NE(ProcessMessage(), 0);
    EXPECT_NE(SetDrawScreen(DX_SCREEN_BACK), 0);
    EXPECT_EQ(LoadGraph("dat/img/none.png"), -1);
    EXPECT_EQ(DrawBox(0, 0, 10, 10, 0xFFFFFF, 1), -1);
    EXPECT_NE(ScreenFlip(), 0);
    EXPECT_EQ(DxLib_End(), 0);
    // and the kit starts afterwards
    HostConfigure(Offscreen());
    EXPECT_EQ(DxLib_Init(), 0);
}

TEST_F(KitHost, OffscreenStartCanBeMadeToFail) {
    HostOptions options = Offscreen();
    // failInit makes the offscreen start fail without touching environment variables, and a later
    // configure clears it.
    options.failInit = true;
    HostConfigure(options);
    EXPECT_EQ(DxLib_Init(), -1);
    EXPECT_NE(ProcessMessage(), 0);
    EXPECT_EQ(DxLib_End(), 0);
    HostConfigure(Offscreen());
    EXPECT_EQ(DxLib_Init(), 0);
}

TEST_F(KitHost, WindowHostRunsOnTheDummyVideoDriver) {
    // The dummy video and audio drivers let the window host run with no display. It reports no
    // pads and every key as up.
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    HostOptions options;
    options.kind = HostKind::WINDOW;
    HostConfigure(options);
    ChangeWindowMode(1);
    SetMainWindowText("ゼルカ");
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
    EXPECT_EQ(GetJoypadNum(), 0);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
    char keys[256];
    EXPECT_EQ(GetHitKeyStateAll(keys), 0);
    for (char k : keys) EXPECT_EQ(k, 0);
    // The window host's count runs on real time and starts above 0, so Sleep(20) must move it by
    // at least 20.
    int start = GetNowCount();
    EXPECT_GT(start, 0);
    int shot = MakeGraph(640, 480);
    EXPECT_GT(shot, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(ProcessMessage(), 0);
        ASSERT_EQ(ClearDrawScreen(), 0);
        DrawBox(0, 0, 20, 20, GetColor(255, 0, 0), 1);
        DrawFormatString(0, 30, 0xFFFFFF, "%d", i);
        EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, shot), 0);
        printfDx("window %d\n", i);
        HostScreenPixel(0, 0);   // asks for copies of the flips
        EXPECT_EQ(ScreenFlip(), 0);
    }
    Sleep(20);
    EXPECT_GE(GetNowCount() - start, 20);
    // The 20×20 red box covers pixel (10,10), so after the flips it reads back as opaque red.
    EXPECT_EQ(HostScreenPixel(10, 10), kittest::Argb(255, 255, 0, 0));
    EXPECT_EQ(DxLib_End(), 0);
    EXPECT_NE(ProcessMessage(), 0);
}

TEST_F(KitHost, ProcessMessageBeforeInitAndAfterEnd) {
    // ProcessMessage stays nonzero on repeated calls both before start and after end, so it is a
    // state and not a one-shot signal.
    EXPECT_NE(ProcessMessage(), 0);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(DxLib_End(), 0);
    EXPECT_NE(ProcessMessage(), 0);
    EXPECT_NE(ProcessMessage(), 0);
}

TEST_F(KitHost, EndTwiceAndCallsAfterEndAreHarmless) {
    ASSERT_EQ(DxLib_Init(), 0);
    int font = CreateFontToHandle("ＭＳ Ｐゴシック", 16, 3, 3);
    int img = MakeGraph(8, 8);
    ASSERT_GT(img, 0);
    DrawBox(0, 0, 10, 10, GetColor(255, 0, 0), 1);
    ScreenFlip();
    // The flip count and a shown pixel are captured before End, so the checks below can prove that
    // later calls changed neither.
    const int flips = HostLog().flips;
    const uint32_t shown = HostScreenPixel(5, 5);
    EXPECT_EQ(DxLib_End(), 0);
    EXPECT_EQ(DxLib_End(), 0);
    // Every kit call now does nothing and does not crash.
    EXPECT_NE(ProcessMessage(), 0);
    EXPECT_NE(ClearDrawScreen(), 0);
    EXPECT_EQ(LoadGraph("dat/img/none.png"), -1);
    int handles[2];
    EXPECT_EQ(LoadDivGraph("dat/img/none.png", 2, 2, 1, 4, 4, handles), -1);
    EXPECT_EQ(MakeGraph(4, 4), -1);
    EXPECT_EQ(DrawGraph(0, 0, img, 1), -1);
    EXPECT_EQ(DrawGraphF(0, 0, img, 1), -1);
    EXPECT_EQ(DrawRotaGraph(0, 0, 1.0, 0.0, img, 1), -1);
    EXPECT_EQ(DrawRotaGraphF(0, 0, 1.0, 0.0, img, 1), -1);
    EXPECT_EQ(DrawRectGraph(0, 0, 0, 0, 4, 4, img, 1, 0), -1);
    EXPECT_EQ(DrawModiGraphF(0, 0, 1, 0, 1, 1, 0, 1, img, 1), -1);
    EXPECT_EQ(DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1), -1);
    EXPECT_EQ(DrawFormatString(0, 0, 0xFFFFFF, "[%.1f]", 60.0), -1);
    EXPECT_EQ(DrawFormatStringToHandle(0, 0, 0xFFFFFF, font, "x"), -1);
    EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "x"), -1);
    EXPECT_EQ(CreateFontToHandle("ＭＳ Ｐゴシック", 16, 3, 3), -1);
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, img), -1);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    SetDrawBright(1, 2, 3);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    printfDx("after the end\n");
    char keys[256];
    GetHitKeyStateAll(keys);
    GetJoypadInputState(DX_INPUT_PAD1);
    GetJoypadNum();
    EXPECT_NE(ScreenFlip(), 0);
    GetNowCount();
    Sleep(5);
    EXPECT_EQ(HostLog().draws.size(), 1u);   // the box drawn before the end
    EXPECT_EQ(HostLog().flips, flips);
    EXPECT_EQ(HostScreenPixel(5, 5), shown);   // the last flip stays readable
    // Text printed after End is dropped, whereas text printed before the kit starts is still
    // logged (see PrintfDxWorksBeforeTheKitStarts).
    for (const std::string& line : HostLog().printed) EXPECT_NE(line, "after the end");
}

TEST_F(KitHost, FrameHookEndsTheLoop) {
    struct Record {
        std::vector<int> frames;
        std::vector<int> flips;
    } record;
    // The frame hook saw frames 0..3 and returned false at 3, so the fourth loop test failed. The
    // flip hook saw only the three flips 0..2, and the user pointer reaches both hooks.
    HostSetHooks(
        [](int frame, void* user) {
            static_cast<Record*>(user)->frames.push_back(frame);
            return frame < 3;
        },
        [](int frame, void* user) { static_cast<Record*>(user)->flips.push_back(frame); },
        &record);
    ASSERT_EQ(DxLib_Init(), 0);
    int loops = 0;
    while (ProcessMessage() == 0 && ClearDrawScreen() == 0) {
        ScreenFlip();
        ++loops;
        // This cap turns a hook that never ends the loop into a test failure instead of a hang.
        ASSERT_LT(loops, 100);
    }
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(record.frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(record.flips, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(ProcessMessage(), 0);   // stays ended, as a closed window
    EXPECT_EQ(HostLog().flips, 3);
}

TEST_F(KitHost, HostConfigureClearsHooksAndLog) {
    // A frame hook that always returns false ends the run after one flip. HostConfigure then drops
    // the hook and resets the log, so the next start runs normally with zero flips.
    HostSetHooks([](int, void*) { return false; }, nullptr, nullptr);
    ASSERT_EQ(DxLib_Init(), 0);
    ScreenFlip();
    EXPECT_NE(ProcessMessage(), 0);
    HostConfigure(Offscreen());
    EXPECT_EQ(HostLog().flips, 0);
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
}

TEST_F(KitHost, NowCountIsNeverZeroAndOnlySleepAdvancesIt) {
    // Before start the count is 1, not 0. Offscreen frames never move it; only Sleep does. Zero
    // and negative sleeps change nothing, and HostConfigure sets it back to 1.
    EXPECT_EQ(GetNowCount(), 1);
    ASSERT_EQ(DxLib_Init(), 0);
    int start = GetNowCount();
    EXPECT_NE(start, 0);
    for (int i = 0; i < 100; ++i) {
        ProcessMessage();
        ClearDrawScreen();
        ScreenFlip();
    }
    EXPECT_EQ(GetNowCount(), start);
    Sleep(16);
    EXPECT_EQ(GetNowCount(), start + 16);
    Sleep(0);
    Sleep(-5);
    EXPECT_EQ(GetNowCount(), start + 16);
    HostConfigure(Offscreen());
    EXPECT_EQ(GetNowCount(), 1);
}

// A sleep that waited would take its 100 s; a busy machine may hold the test
// up for a while, never for that long.
TEST_F(KitHost, OffscreenSleepDoesNotWait) {
    auto before = std::chrono::steady_clock::now();
    // The offscreen Sleep adds to the clock without waiting: from the configured 1, Sleep(100000)
    // gives 100001.
    Sleep(100000);
    auto spent = std::chrono::steady_clock::now() - before;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(spent).count(), 10);
    EXPECT_EQ(GetNowCount(), 100001);
}

TEST_F(KitHost, GetRandStaysInRange) {
    std::set<int> seen;
    // 2000 draws over ten values should hit each of 0..9, showing the upper bound is included.
    // Zero or negative limits give 0, and even the largest int limit never yields a negative draw.
    for (int i = 0; i < 2000; ++i) {
        int r = GetRand(9);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 9);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 10u);   // both ends included
    EXPECT_EQ(GetRand(0), 0);
    EXPECT_EQ(GetRand(-7), 0);
    for (int i = 0; i < 100; ++i) {
        int r = GetRand(2147483647);
        ASSERT_GE(r, 0);
    }
}

TEST_F(KitHost, GetRandIsDeterministicPerSeed) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 50; ++i) v.push_back(GetRand(10000));
        return v;
    };
    // The same seed through HostConfigure repeats the sequence and a different seed changes it.
    // SRand reseeds in the middle of a run to give a repeatable sequence too.
    HostOptions options = Offscreen();
    options.seed = 42;
    HostConfigure(options);
    std::vector<int> a = draw();
    HostConfigure(options);
    std::vector<int> b = draw();
    EXPECT_EQ(a, b);
    options.seed = 43;
    HostConfigure(options);
    EXPECT_NE(draw(), a);
    SRand(42);
    std::vector<int> c = draw();
    SRand(42);
    EXPECT_EQ(draw(), c);
}

TEST_F(KitHost, KeysAndPadFollowTheScript) {
    HostOptions options = Offscreen();
    // joypads = 1 is what makes GetJoypadNum report one pad.
    options.joypads = 1;
    HostConfigure(options);
    ASSERT_EQ(DxLib_Init(), 0);
    char keys[256];
    // Key codes index a 256-entry array, so 300 is dropped. A key stays down until it is set false
    // or HostReleaseAllKeys runs.
    HostSetKey(44, true);
    HostSetKey(200, true);
    HostSetKey(300, true);   // ignored
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(keys[i], (i == 44 || i == 200) ? 1 : 0) << i;
    HostSetKey(44, false);
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[44], 0);
    EXPECT_EQ(keys[200], 1);
    HostReleaseAllKeys();
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[200], 0);
    // Pad bits pass through unchanged: 0x1 | 0x10 | 0x8000 = 0x8011.
    HostSetPadBits(0x1 | 0x10 | 0x8000);
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0x8011);
    EXPECT_EQ(GetJoypadNum(), 1);
}

TEST_F(KitHost, MessageBoxesAreLoggedAndAnswered) {
    // The default answer is no (0), and answerYes makes it 1. Only two messages are logged because
    // HostConfigure cleared the first question; both boxes log as "title: text".
    EXPECT_EQ(AskYesNo("フルスクリーンモードで起動しますか?", "スクリーン設定"), 0);
    HostOptions options = Offscreen();
    options.answerYes = true;
    HostConfigure(options);
    EXPECT_EQ(AskYesNo("フルスクリーンモードで起動しますか?", "スクリーン設定"), 1);
    ShowMessage("ゲームを終了してください", "読み込みエラー");
    ASSERT_EQ(HostLog().messages.size(), 2u);
    EXPECT_EQ(HostLog().messages[0], "スクリーン設定: フルスクリーンモードで起動しますか?");
    EXPECT_EQ(HostLog().messages[1], "読み込みエラー: ゲームを終了してください");
}

TEST_F(KitHost, PrintfDxKeepsTheNewestLines) {
    ASSERT_EQ(DxLib_Init(), 0);
    printfDx("read error\n");
    ASSERT_EQ(HostLog().printed.size(), 1u);
    EXPECT_EQ(HostLog().printed[0], "read error");
    // Output builds up until a newline, so "a" followed by "b1\n" becomes the single line "ab1".
    printfDx("a");
    printfDx("b%d\n", 1);
    ASSERT_EQ(HostLog().printed.size(), 2u);
    EXPECT_EQ(HostLog().printed[1], "ab1");
    for (int i = 0; i < 100; ++i) printfDx("line %d\n", i);
    // The log keeps only the newest lines, somewhere between 16 and 32. A 500-character line is
    // kept whole in the log even though drawing clips it.
    ASSERT_LE(HostLog().printed.size(), 32u);
    ASSERT_GE(HostLog().printed.size(), 16u);
    EXPECT_EQ(HostLog().printed.back(), "line 99");
    std::string longLine(500, 'x');
    printfDx("%s\n", longLine.c_str());
    EXPECT_EQ(HostLog().printed.back(), longLine);
    EXPECT_EQ(ScreenFlip(), 0);   // drawn at the flip, clipped
    // The log is drawn on top of the frame at every flip.
    ClearDrawScreen();
    ScreenFlip();
    // After a clear, any lit pixel in the top-left 200×16 area can only come from the log drawn at
    // the flip.
    bool lit = false;
    for (int y = 0; y < 16 && !lit; ++y)
        for (int x = 0; x < 200 && !lit; ++x)
            if ((HostScreenPixel(x, y) & 0xFFFFFFu) != 0) lit = true;
    EXPECT_TRUE(lit);
}

TEST_F(KitHost, PrintfDxWorksBeforeTheKitStarts) {
    // printfDx logs even before the kit starts, and HostClearLog empties the log.
    printfDx("CheckStatePadに渡した値が不正です\n");
    ASSERT_EQ(HostLog().printed.size(), 1u);
    EXPECT_EQ(HostLog().printed[0], "CheckStatePadに渡した値が不正です");
    HostClearLog();
    EXPECT_TRUE(HostLog().printed.empty());
}

TEST_F(KitHost, SetDrawScreenOnlyTakesTheBackBuffer) {
    // Only DX_SCREEN_BACK is accepted, and only after start; any other value such as 5 is refused.
    EXPECT_NE(SetDrawScreen(DX_SCREEN_BACK), 0);   // not started
    ASSERT_EQ(DxLib_Init(), 0);
    EXPECT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
    EXPECT_NE(SetDrawScreen(5), 0);
}

TEST_F(KitHost, RecordOnlyFrameOfManyDrawsIsCheap) {
    HostConfigure(Offscreen(true));
    ASSERT_EQ(DxLib_Init(), 0);
    int img = MakeGraph(32, 32);
    ASSERT_GT(img, 0);
    // Measures process CPU time over 20 frames. Each frame draws a 96×48 grid of 32-pixel tiles
    // shifted by (-800,-600), so many tiles lie off screen. RecordProperty puts the per-frame
    // milliseconds into the test output.
    const double before = kittest::ProcessCpuMs();
    const int frames = 20;
    for (int f = 0; f < frames; ++f) {
        ProcessMessage();
        ClearDrawScreen();
        for (int i = 0; i < 4608; ++i) DrawGraph((i % 96) * 32 - 800, (i / 96) * 32 - 600, img, 1);
        ScreenFlip();
    }
    const double perFrameMs = (kittest::ProcessCpuMs() - before) / frames;
    RecordProperty("record_only_frame_ms", std::to_string(perFrameMs));
    // The draw log holds 4608 entries, not 20×4608, so it keeps only the latest frame's draws.
    EXPECT_EQ(HostLog().draws.size(), 4608u);
    EXPECT_LT(perFrameMs, 25.0);   // loose: sanitizer builds are slow
}

}  // namespace
