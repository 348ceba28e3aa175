#include "scenes/story_player.h"

#include <cstring>

#include "platform/kit.h"
#include "play/stage_images.h"
#include "scenes/portraits.h"
#include "scenes/story_font.h"
#include "scenes/story_text.h"
#include "shell/input.h"
#include "shell/scene.h"

PortraitSlot PortraitSlots[2];
int StoryLineIndex;
int StoryTextOffset;
int StoryRowIndex;
char StoryPageRows[STORY_ROW_COUNT][STORY_TEXT_SIZE];

namespace {

constexpr int UNLIT_BRIGHTNESS = 123;
constexpr int NAME_X = 50, NAME_Y = 370;
constexpr int ROW_X = 40, ROW_Y = 400, ROW_SPACING = 30;
constexpr int SCENE_PICTURE_COUNT = 10;

StoryLine& CurrentLine() {
    return StoryScript[StoryLineIndex];
}

char CurrentByte() {
    return CurrentLine().text[StoryTextOffset];
}

// The table's last line counts as an end line too, so a script that lost its
// end mark can never lead the typewriter out of the table.
bool AtEndLine() {
    return StoryLineIndex >= STORY_LINE_COUNT - 1 || CurrentLine().text[0] == STORY_END_MARK;
}

void NextLine() {
    if (StoryLineIndex < STORY_LINE_COUNT - 1) StoryLineIndex += 1;
    StoryTextOffset = 0;
}

// A page with more lines than there are rows keeps typing through its
// lines, but what does not fit in the rows is not kept.
char* CurrentRow() {
    return StoryRowIndex < STORY_ROW_COUNT ? StoryPageRows[StoryRowIndex] : nullptr;
}

// Copies the character at the typewriter into the row. A line of odd length
// ends with a lone byte: that byte is copied alone so the typewriter stops on
// the line's terminator instead of stepping over it.
void TypeCharacter() {
    const char* text = CurrentLine().text;
    const int p = StoryTextOffset;
    const int width = text[p + 1] == 0 ? 1 : 2;
    if (char* row = CurrentRow()) {
        std::memcpy(row + p, text + p, static_cast<std::size_t>(width));
        row[p + width] = 0;
    }
    StoryTextOffset += width;
}

void TypeStep() {
    if (AtEndLine()) return;
    const char c = CurrentByte();
    if (c == 0) {
        NextLine();
        StoryRowIndex += 1;
        if (char* row = CurrentRow()) row[0] = 0;
    } else if (c != STORY_PAGE_BREAK) {
        TypeCharacter();
    }
}

void CompletePage() {
    while (!AtEndLine() && CurrentByte() != STORY_PAGE_BREAK) TypeStep();
}

void TurnPage() {
    NextLine();
    StoryRowIndex = 0;
}

// Confirm and the skip key do the same: finish the page, or turn it when it
// is finished.
void AdvancePage() {
    if (CurrentByte() == STORY_PAGE_BREAK) {
        TurnPage();
    } else {
        CompletePage();
    }
}

void DrawStoryScene() {
    SetDrawBright(Brightness, Brightness, Brightness);
    const StoryLine& line = CurrentLine();
    if (line.background >= 0 && line.background < SCENE_PICTURE_COUNT) {
        DrawGraph(0, 0, ScenePictures[line.background], 0);
    }
    DrawPortraitSlots();
    SetDrawBright(255, 255, 255);
    DrawStoryText(NAME_X, NAME_Y, ColorGrey, line.name);
    // The end line types nothing: its frame shows no rows rather than the
    // page just left.
    if (AtEndLine()) return;
    const int lastRow = StoryRowIndex < STORY_ROW_COUNT - 1 ? StoryRowIndex : STORY_ROW_COUNT - 1;
    for (int i = 0; i <= lastRow; i++) {
        DrawStoryText(ROW_X, ROW_Y + ROW_SPACING * i, ColorGrey, StoryPageRows[i]);
    }
}

void EndTalk(int nextScene) {
    SceneState = nextScene;
    RewindStoryScene();
    PortraitSlots[0].shown = 0;
    PortraitSlots[1].shown = 0;
}

}  // namespace

void SetPortraitSlots() {
    const StoryLine& line = CurrentLine();
    for (int side = 0; side < 2; side++) {
        PortraitSlot& slot = PortraitSlots[side];
        slot.shown = line.shown[side];
        slot.lit = line.lit[side];
        slot.turn = side == 0 ? 1 : 0;
        slot.character = line.character[side];
        slot.expression = line.expression[side];
        slot.x = line.x[side];
        slot.y = line.y[side];
    }
}

void DrawPortraitSlots() {
    for (const PortraitSlot& slot : PortraitSlots) {
        if (slot.shown != 1) continue;
        const int index = slot.character * PORTRAIT_EXPRESSIONS + slot.expression;
        if (index < 0 || index >= PORTRAIT_IMAGE_COUNT) continue;
        if (slot.lit != 1) SetDrawBright(UNLIT_BRIGHTNESS, UNLIT_BRIGHTNESS, UNLIT_BRIGHTNESS);
        DrawRotaGraph(slot.x, slot.y, 1.0, 0.0, PortraitImages[index], 1, slot.turn);
        if (slot.lit != 1) SetDrawBright(255, 255, 255);
    }
}

void RunStoryScene(int nextScene) {
    if (RolePressed(ROLE_SHOT)) AdvancePage();
    if (RoleHeld(ROLE_SKIP)) AdvancePage();
    TypeStep();
    SetPortraitSlots();
    DrawStoryScene();
    if (AtEndLine()) EndTalk(nextScene);
}

void RewindStoryScene() {
    StoryLineIndex = 0;
    StoryRowIndex = 0;
    StoryTextOffset = 0;
}

void ResetStoryPlayer() {
    RewindStoryScene();
    std::memset(PortraitSlots, 0, sizeof PortraitSlots);
    std::memset(StoryPageRows, 0, sizeof StoryPageRows);
}
