// Story text is kept as the scripts' Shift-JIS (CP932) bytes and turned into
// UTF-8 only on its way to the screen.
#pragma once

#include <cstddef>

// Converts a zero-terminated CP932 string. A byte that does not convert is
// dropped, so broken text draws as nothing rather than as garbage; the result
// is cut to fit and always terminated.
void ShiftJisToUtf8(const char* sjis, char* utf8, std::size_t utf8Size);
// Draws CP932 text in the story font.
void DrawStoryText(int x, int y, unsigned int color, const char* sjis);
