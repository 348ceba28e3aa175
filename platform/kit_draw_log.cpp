// The log of draw calls. A draw is recorded packed, its numbers in one
// shared array or in the record, and becomes a KitCall only when the log is
// read: replays and play-throughs make thousands of draws a frame and read
// few of them.
#include <algorithm>
#include <iterator>

#include "platform/kit_internal.h"

namespace kit {

namespace {

// Room for a busy stage frame, its 4,608 tiles and all, so the log is sized
// once on the first frame drawn and play never stops to grow it.
constexpr size_t FIRST_DRAW_LOG_SIZE = 8192;

}  // namespace

void GrowDrawLog() {
    State& s = S();
    s.packedDraws.resize(std::max(2 * s.packedDraws.size(), FIRST_DRAW_LOG_SIZE));
    s.packedArgs.resize(s.packedDraws.size() * MAX_DRAW_ARGS);
    s.packedDrawRoom = s.packedDraws.size();
}

void LogDrawText(std::string_view text) { S().packedTexts.emplace_back(text); }

void FlushDrawLog() {
    State& s = S();
    size_t text = 0;
    s.log.draws.reserve(s.log.draws.size() + s.packedDrawCount);
    for (size_t i = 0; i < s.packedDrawCount; ++i) {
        const PackedDraw& d = s.packedDraws[i];
        KitCall& c = s.log.draws.emplace_back();
        c.op = static_cast<KitOp>(d.op);
        c.handle = d.handle;
        if (d.argCount == 0) {
            std::copy_n(d.ints, std::size(d.ints), c.args);
        } else {
            std::copy_n(s.packedArgs.begin() + d.firstArg, d.argCount, c.args);
        }
        c.blendMode = d.state.blendMode;
        c.blendStrength = d.state.blendStrength;
        c.brightR = d.state.brightR;
        c.brightG = d.state.brightG;
        c.brightB = d.state.brightB;
        c.drawMode = d.state.drawMode;
        if (c.op == KitOp::DRAW_STRING) c.text = std::move(s.packedTexts[text++]);
    }
    s.packedDrawCount = s.packedArgCount = 0;
    s.packedTexts.clear();
}

void ClearDrawLog() {
    State& s = S();
    s.log.draws.clear();
    s.packedDrawCount = s.packedArgCount = 0;
    s.packedTexts.clear();
}

}  // namespace kit
