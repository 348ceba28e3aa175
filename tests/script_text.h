// What a story script says, line by line up to its end line: who speaks and
// what. The lines past the end may hold what an earlier, longer script left.
#pragma once

#include <string>
#include <vector>

#include "scenes/story_script.h"

using ScriptText = std::vector<std::string>;

inline ScriptText TextOf(const StoryLine* script) {
    ScriptText text;
    for (int i = 0; i < STORY_LINE_COUNT; ++i) {
        if (script[i].text[0] == STORY_END_MARK) break;
        text.push_back(std::string(script[i].name) + "|" + script[i].text);
    }
    return text;
}
