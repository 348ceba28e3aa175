#include "scenes/pause_menus.h"

#include "boss/boss_attack.h"
#include "platform/kit.h"
#include "scenes/menu_cursor.h"
#include "scenes/story_font.h"
#include "shell/input.h"
#include "shell/music.h"
#include "shell/scene.h"

int PauseScreenshot;
int StoryPauseCursor;
int PlayPauseCursor;
int PauseTitleFont;

namespace {

constexpr unsigned int PauseHighlightColor = 0;
constexpr const char* PAUSE_TITLE = "一時停止";
// Larger than the story font's 20, yet clear of the first item 30 pixels
// below the title.
constexpr int PAUSE_TITLE_SIZE = 26;
constexpr int PAUSE_TITLE_Y = 160;
constexpr int ITEMS_Y = 190, ITEM_SPACING = 20, HIGHLIGHT_HEIGHT = 18, HIGHLIGHT_MARGIN = 10;
constexpr int VEIL_ALPHA = 80, HIGHLIGHT_ALPHA = 100;

constexpr const char* StoryPauseItems[] = {"タイトルへ戻る", "終了する", ""};
constexpr const char* PlayPauseItems[] = {"ゲームに戻る", "タイトルへ戻る", "終了する", ""};

// Each scene the pause key can freeze, the pause scene that stands in for
// it, and that pause scene's menu.
struct PausedScene {
    int played;
    int paused;
    void (*menu)();
};

constexpr PausedScene PausedScenes[] = {
    {SCENE_STAGE_PLAY, SCENE_PAUSE_STAGE, RunPlayPauseMenu},
    {SCENE_INTRO_TALK, SCENE_PAUSE_STORY, RunStoryPauseMenu},
    {SCENE_BOSS_FIGHT, SCENE_PAUSE_BOSS, RunPlayPauseMenu},
};

// The previous copy is released first, so pausing again and again costs no
// memory.
void TakeScreenshot() {
    DeleteGraph(PauseScreenshot);
    PauseScreenshot = MakeGraph(640, 480);
    GetDrawScreenGraph(0, 0, 640, 480, PauseScreenshot);
}

void Pause(const PausedScene& scene) {
    if (!RolePressed(ROLE_PAUSE)) return;
    TakeScreenshot();
    SceneState = scene.paused;
}

// A menu choice made in the same frame as the pause key wins: resuming over
// it would bring back a scene the choice has already left behind (a game
// sent back to the first stage, or an exit in progress with its frame
// counter zeroed).
void RunPaused(const PausedScene& scene) {
    scene.menu();
    if (SceneState == scene.paused && RolePressed(ROLE_PAUSE)) SceneState = scene.played;
}

void Resume() {
    for (const PausedScene& scene : PausedScenes) {
        if (scene.paused == SceneState) SceneState = scene.played;
    }
}

// Leaves the game as a game over does: the next new game starts at the
// first stage, and the logo brings the title track back.
void ReturnToTitle() {
    StageIndex = 0;
    MusicState = MUSIC_AWAIT_LOGO;
    SceneState = SCENE_NEW_GAME;
}

// No attack of the abandoned fight carries into the next game.
void ReturnToTitleFromPlay() {
    BossAttack = BossShooter{};
    ReturnToTitle();
}

void Quit() {
    SceneFrameCounter = 0;
    SceneState = SCENE_QUIT;
}

using MenuChoice = void (*)();

constexpr MenuChoice StoryPauseChoices[] = {ReturnToTitle, Quit};
constexpr MenuChoice PlayPauseChoices[] = {Resume, ReturnToTitleFromPlay, Quit};

template <int Count>
void Choose(const MenuChoice (&choices)[Count], int& cursor) {
    if (!RolePressed(ROLE_SHOT)) return;
    if (cursor >= 0 && cursor < Count) {
        choices[cursor]();
    } else {
        printfDx("不明なメニューが選択されました\n");
    }
    cursor = 0;
}

int ItemCount(const char* const* items) {
    int n = 0;
    while (items[n][0] != '\0') n++;
    return n;
}

int TextWidth(int font, const char* text) {
    return GetDrawFormatStringWidthToHandle(font, "%s", text);
}

void DrawVeilAndTitle() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, VEIL_ALPHA);
    DrawBox(0, 0, 640, 480, ColorRed, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const int w = TextWidth(PauseTitleFont, PAUSE_TITLE);
    DrawFormatStringToHandle(320 - w / 2, PAUSE_TITLE_Y, ColorWhite, PauseTitleFont, "%s",
                             PAUSE_TITLE);
}

int ItemY(int item) {
    return ITEMS_Y + ITEM_SPACING * item;
}

}  // namespace

void CreatePauseTitleFont() {
    PauseTitleFont = CreateFontToHandle(STORY_FONT_FACE, PAUSE_TITLE_SIZE, STORY_FONT_THICKNESS,
                                        STORY_FONT_TYPE, -1, -1, 0, -1);
}

void UpdatePause() {
    for (const PausedScene& scene : PausedScenes) {
        if (SceneState == scene.played) {
            Pause(scene);
            return;
        }
        if (SceneState == scene.paused) {
            RunPaused(scene);
            return;
        }
    }
}

void RunPauseMenu(const char* const* items, int& cursor) {
    DrawVeilAndTitle();
    const int count = ItemCount(items);
    int widest = 0;
    for (int j = 0; j < count; j++) {
        const int w = TextWidth(StoryFont, items[j]);
        if (w > widest) widest = w;
    }
    const int left = 320 - widest / 2;
    cursor = WrapMenuCursor(cursor, count);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, HIGHLIGHT_ALPHA);
    DrawBox(left - HIGHLIGHT_MARGIN, ItemY(cursor), left + widest + HIGHLIGHT_MARGIN,
            ItemY(cursor) + HIGHLIGHT_HEIGHT, PauseHighlightColor, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    for (int j = 0; j < count; j++) {
        DrawFormatStringToHandle(320 - TextWidth(StoryFont, items[j]) / 2, ItemY(j), ColorWhite,
                                 StoryFont, "%s", items[j]);
    }
}

void RunStoryPauseMenu() {
    RunPauseMenu(StoryPauseItems, StoryPauseCursor);
    Choose(StoryPauseChoices, StoryPauseCursor);
}

void RunPlayPauseMenu() {
    RunPauseMenu(PlayPauseItems, PlayPauseCursor);
    Choose(PlayPauseChoices, PlayPauseCursor);
}

void ResetPauseMenus() {
    PauseScreenshot = 0;
    StoryPauseCursor = 0;
    PlayPauseCursor = 0;
    PauseTitleFont = 0;
}
