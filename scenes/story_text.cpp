/*
 * Turns the scripts' CP932 text into UTF-8 and draws it in the story font. One iconv converter is
 * opened on first use and kept in a function-local static for the whole run. DrawStoryText
 * converts into a stack buffer sized for the worst case.
 */
#include "scenes/story_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/kit.h"
#include "scenes/story_font.h"
#include "scenes/story_script.h"

namespace {

// A CP932 character of one or two bytes never takes more than three in UTF-8.
constexpr std::size_t UTF8_TEXT_SIZE = STORY_TEXT_SIZE * 3;

const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));

iconv_t Converter() {
    static const iconv_t converter = iconv_open("UTF-8", "CP932");
    return converter;
}

}  // namespace

void ShiftJisToUtf8(const char* sjis, char* utf8, std::size_t utf8Size) {
    if (utf8Size == 0) return;
    utf8[0] = 0;
    const iconv_t converter = Converter();
    if (converter == NO_CONVERTER) return;
    // The converter is shared by every call, so this clears any shift state the last call left
    // behind.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(sjis);
    std::size_t inLeft = std::strlen(sjis);
    char* out = utf8;
    std::size_t outLeft = utf8Size - 1;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) break;
        // When the output is full, the text is cut there. Any other failure skips one input byte
        // and converts on.
        if (errno == E2BIG) break;
        in += 1;
        inLeft -= 1;
    }
    *out = 0;
}

void DrawStoryText(int x, int y, unsigned int color, const char* sjis) {
    char utf8[UTF8_TEXT_SIZE];
    ShiftJisToUtf8(sjis, utf8, sizeof utf8);
    DrawFormatStringToHandle(x, y, color, StoryFont, "%s", utf8);
}
