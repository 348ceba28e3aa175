#include "scenes/portraits.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"

int PortraitImages[PORTRAIT_IMAGE_COUNT];

namespace {

// Each character's pictures: its numbered files stand for expressions 0 up,
// and an optional "_2" variant of one of them fills expression 8.
struct PortraitSet {
    const char* prefix;
    int numbered;         // files prefix01 .. prefixNN
    const char* variant;  // file for expression 8, or nullptr
};

constexpr PortraitSet PortraitSets[PORTRAIT_CHARACTERS] = {
    {"s", 8, "s07_2"},       {"dorv", 8, "dorv05_2"}, {"f", 8, "f01_2"},
    {"p", 7, "p02_2"},       {"k", 4, nullptr},       {"m", 5, nullptr},
    {"ishm", 4, nullptr},    {"qorv", 6, nullptr},    {"wexa", 7, nullptr},
};

constexpr int VARIANT_EXPRESSION = 8;

}  // namespace

void LoadPortraitImages() {
    char path[64];
    for (int character = 0; character < PORTRAIT_CHARACTERS; character++) {
        const PortraitSet& set = PortraitSets[character];
        int* slots = PortraitImages + character * PORTRAIT_EXPRESSIONS;
        for (int expression = 0; expression < set.numbered; expression++) {
            std::snprintf(path, sizeof path, "dat/img/adv/%s%02d.png", set.prefix, expression + 1);
            slots[expression] = LoadGraph(path);
        }
        if (set.variant) {
            std::snprintf(path, sizeof path, "dat/img/adv/%s.png", set.variant);
            slots[VARIANT_EXPRESSION] = LoadGraph(path);
        }
    }
}

void ResetPortraitImages() {
    std::memset(PortraitImages, 0, sizeof PortraitImages);
}
