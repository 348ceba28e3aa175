#include "scenes/story_script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/kit.h"
#include "scenes/story_player.h"

// Before any script is read the table already ends at its first line, so a
// talk that finds nothing to play ends at once instead of wandering.
StoryLine StoryScript[STORY_LINE_COUNT] = {{0, {}, {}, {}, {}, {}, {STORY_END_MARK}, {}, {}}};

namespace {

constexpr int END_OF_FILE = -1;
constexpr int NUMBER_FIELD_BYTES = 5;   // four characters and their comma

// Everything up to and including the next line feed. False when the file ends
// first.
bool SkipComment(int file) {
    for (;;) {
        const int c = FileRead_getc(file);
        if (c == END_OF_FILE) return false;
        if (c == '\n') return true;
    }
}

// The speaker's name, up to its comma. A "/" starts a comment that runs to the
// line's end, and the name goes on after it, which is what lets whole comment
// lines stand before a record. Bytes past what the field holds are read and
// dropped so the fields after the name still line up.
bool ReadName(int file, char* name) {
    int stored = 0;
    for (;;) {
        const int c = FileRead_getc(file);
        if (c == END_OF_FILE) return false;
        if (c == ',') break;
        if (c == '/') {
            if (!SkipComment(file)) return false;
            continue;
        }
        if (stored < STORY_NAME_SIZE - 1) name[stored++] = static_cast<char>(c);
    }
    name[stored] = 0;
    return true;
}

// One digit and the comma after it; any other byte counts as 0.
bool ReadDigit(int file, int* value) {
    const int c = FileRead_getc(file);
    if (c == END_OF_FILE) return false;
    const char digit[2] = {static_cast<char>(c), 0};
    *value = std::atoi(digit);
    return FileRead_getc(file) != END_OF_FILE;
}

// A screen coordinate: up to four characters (a sign allowed) and a comma.
bool ReadNumber(int file, int* value) {
    char digits[NUMBER_FIELD_BYTES + 1] = {};
    for (int i = 0; i < NUMBER_FIELD_BYTES; i++) {
        const int c = FileRead_getc(file);
        if (c == END_OF_FILE) return false;
        if (c == ',') break;
        digits[i] = static_cast<char>(c);
    }
    *value = std::atoi(digits);
    return true;
}

bool ReadPortrait(int file, StoryLine& line, int side) {
    return ReadDigit(file, &line.character[side]) && ReadDigit(file, &line.shown[side]) &&
           ReadDigit(file, &line.lit[side]) && ReadDigit(file, &line.expression[side]) &&
           ReadNumber(file, &line.x[side]) && ReadNumber(file, &line.y[side]);
}

// One record, or false when the file ends inside it.
bool ReadRecord(int file, StoryLine& line) {
    return ReadName(file, line.name) && ReadDigit(file, &line.background) &&
           ReadPortrait(file, line, 0) && ReadPortrait(file, line, 1) &&
           FileRead_gets(line.text, STORY_TEXT_SIZE, file) != END_OF_FILE;
}

}  // namespace

void LoadStoryScript(int stage, int partner, int scene) {
    RewindStoryScene();
    char path[64];
    std::snprintf(path, sizeof path, "dat/csv/%d_%d_%d.csv", partner, stage, scene);
    const int file = FileRead_open(path, 0);
    if (file == 0) {
        printfDx("read error\n");
        return;
    }
    int count = 0;
    while (count < STORY_RECORD_LIMIT && FileRead_eof(file) == 0) {
        StoryLine line{};
        if (!ReadRecord(file, line)) break;
        StoryScript[count] = line;
        count++;
    }
    StoryScript[count].text[0] = STORY_END_MARK;
    FileRead_close(file);
}

void ResetStoryScript() {
    std::memset(StoryScript, 0, sizeof StoryScript);
    StoryScript[0].text[0] = STORY_END_MARK;
}
