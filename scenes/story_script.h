// The story scripts: one CSV file per partner, stage and scene, read byte by
// byte into a fixed table of lines that the story player types out. The text
// stays in the file's own encoding (Shift-JIS) so the player can step it two
// bytes at a time; it becomes UTF-8 only when drawn.
#pragma once

constexpr int STORY_LINE_COUNT = 128;
// The end line needs a line of its own, so a script holds one record less.
constexpr int STORY_RECORD_LIMIT = STORY_LINE_COUNT - 1;
constexpr int STORY_NAME_SIZE = 50;
constexpr int STORY_TEXT_SIZE = 256;
// The text byte that ends a page, and the first byte of the end line.
constexpr char STORY_PAGE_BREAK = 'C';
constexpr char STORY_END_MARK = 'X';

struct StoryLine {
    int background;                 // entry of ScenePictures behind the scene
    int character[2];               // left (0) and right (1) portrait, 0..8
    int expression[2];              // 0..8
    int shown[2];                   // 1 = drawn
    int lit[2];                     // 1 = full brightness, else darkened
    char name[STORY_NAME_SIZE];     // speaker, always zero-terminated
    char text[STORY_TEXT_SIZE];     // Shift-JIS pairs and the control bytes
    int x[2];                       // portrait centres on screen
    int y[2];
};

extern StoryLine StoryScript[STORY_LINE_COUNT];

// Reads "dat/csv/<partner>_<stage>_<scene>.csv". Note the argument order
// differs from the file name's. A file that does not open leaves the table as
// it was and prints "read error".
void LoadStoryScript(int stage, int partner, int scene);
// Empties the table down to a lone end line, as at program start.
void ResetStoryScript();
