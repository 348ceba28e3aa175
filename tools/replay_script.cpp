/*
 * Turns a replay script read from a stream into ReplayLine records, and stops at the first line it
 * refuses. ReadReplayScript pulls lines through FetchLine, which caps how much of each line is
 * kept and counts bytes toward the whole-script limit. TakeLine skips blank and comment lines,
 * parses the rest with ReadLine and requires frames to rise strictly. ReadLine maps each name in
 * the +-joined keys field through KEY_NAMES into scan codes and pad bits. QuoteScriptText shapes
 * script text for the error messages.
 */
#include "tools/replay_script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <string_view>

#include "platform/kit.h"

namespace {

// A keyboard entry has padBit 0 and a pad entry has keyCode 0, so AddKey can OR the bit and test
// the code without asking which kind of entry it has.
struct KeyName {
    const char* name;
    int keyCode;     // 0 for a joypad bit
    int padBit;
};

// pad1 to pad12 are the joypad's buttons, bits 4 to 15, whether or not a
// joypad is connected.
constexpr KeyName KEY_NAMES[] = {
    {"left", SCAN_LEFT, 0},       {"right", SCAN_RIGHT, 0},     {"up", SCAN_UP, 0},
    {"down", SCAN_DOWN, 0},       {"z", SCAN_Z, 0},             {"x", SCAN_X, 0},
    {"lshift", SCAN_LSHIFT, 0},   {"lctrl", SCAN_LCONTROL, 0},  {"esc", SCAN_ESCAPE, 0},
    {"paddown", 0, 1 << 0},       {"padleft", 0, 1 << 1},       {"padright", 0, 1 << 2},
    {"padup", 0, 1 << 3},         {"pad1", 0, 1 << 4},          {"pad2", 0, 1 << 5},
    {"pad3", 0, 1 << 6},          {"pad4", 0, 1 << 7},          {"pad5", 0, 1 << 8},
    {"pad6", 0, 1 << 9},          {"pad7", 0, 1 << 10},         {"pad8", 0, 1 << 11},
    {"pad9", 0, 1 << 12},         {"pad10", 0, 1 << 13},        {"pad11", 0, 1 << 14},
    {"pad12", 0, 1 << 15},
};

constexpr std::string_view NO_KEYS = "none";
// The carriage return counts as a blank, so a script with CRLF line ends parses like one with LF
// ends.
constexpr std::string_view BLANKS = " \t\r";
constexpr std::size_t QUOTE_LIMIT = 60;    // characters of a quote before "..."

bool AddKey(std::string_view name, ReplayKeys& keys) {
    for (const KeyName& k : KEY_NAMES) {
        if (name != k.name) continue;
        if (k.keyCode != 0) keys.keyCodes.push_back(k.keyCode);
        keys.padBits |= k.padBit;
        return true;
    }
    return false;
}

// The next run of characters up to a blank, and the rest after the blanks
// that follow it.
std::string_view TakeField(std::string_view& rest) {
    // With no blank left, find_first_of gives npos, which is clamped to the size so the whole rest
    // becomes the field: "12 z+x" gives "12" and leaves "z+x".
    const size_t end = std::min(rest.find_first_of(BLANKS), rest.size());
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end);
    const size_t next = std::min(rest.find_first_not_of(BLANKS), rest.size());
    rest.remove_prefix(next);
    return field;
}

std::string WhyNotAKey(std::string_view name) {
    if (name.empty()) return "a key name is missing around a +";
    if (name == NO_KEYS) return "none stands alone, joined to no key";
    return "unknown key \"" + QuoteScriptText(name) + "\"";
}

// An empty reason: the line was read into `line`.
std::string ReadLine(std::string_view text, ReplayLine& line) {
    std::string_view rest = text;
    rest.remove_prefix(std::min(rest.find_first_not_of(BLANKS), rest.size()));
    const std::string_view frame = TakeField(rest);
    const std::string_view keys = TakeField(rest);
    if (keys.empty() || !rest.empty()) return "not FRAME KEYS, a frame and its keys joined by +";
    const char* end = frame.data() + frame.size();
    const auto [stop, fault] = std::from_chars(frame.data(), end, line.frame);
    // frame[0] is read without an emptiness check because TakeLine passes only lines with a
    // non-blank character. The minus test is needed because from_chars for int accepts a leading
    // '-', so "-0" would parse as 0; too many digits fail as out of range, and "12x" stops short
    // of end.
    if (frame[0] == '-' || fault != std::errc{} || stop != end) {
        return "the frame must be a whole number from 0 to " + std::to_string(INT_MAX);
    }
    if (keys == NO_KEYS) return "";
    // Looping up to and including keys.size() turns a trailing or doubled + into an empty name:
    // "z+" reads "z", then the empty "", which WhyNotAKey reports.
    for (size_t at = 0; at <= keys.size();) {
        const size_t plus = std::min(keys.find('+', at), keys.size());
        const std::string_view name = keys.substr(at, plus - at);
        if (!AddKey(name, line.keys)) return WhyNotAKey(name);
        at = plus + 1;
    }
    return "";
}

bool SaysNothing(std::string_view text) {
    const size_t first = text.find_first_not_of(BLANKS);
    return first == std::string_view::npos || text[first] == '#';
}

enum class Fetched { LINE, END, TOO_LONG };

// The next line without its end, never reading more than one byte past
// REPLAY_LINE_LIMIT of it; `read` counts the bytes taken, line ends too.
Fetched FetchLine(std::istream& in, std::string& text, std::size_t& read) {
    // getline stores at most REPLAY_LINE_LIMIT + 1 bytes, one more than a line may hold, so an
    // overlong line shows up as one byte too many and the rest of it is never read.
    char buffer[REPLAY_LINE_LIMIT + 2];
    in.getline(buffer, sizeof buffer);
    const auto taken = static_cast<std::size_t>(in.gcount());
    read += taken;
    // gcount includes the delimiter only when getline stopped on it, not at end of stream or on a
    // full buffer. A blank line still takes one byte, so taken is 0 only when nothing is left.
    const bool ended = taken > 0 && !in.fail() && !in.eof();   // by its line end
    text.assign(buffer, taken - (ended ? 1 : 0));
    if (text.size() > REPLAY_LINE_LIMIT) {
        text.resize(REPLAY_LINE_LIMIT);
        return Fetched::TOO_LONG;
    }
    return taken == 0 ? Fetched::END : Fetched::LINE;
}

// An empty reason: the line was read and, unless it says nothing, added.
std::string TakeLine(const std::string& text, std::vector<ReplayLine>& lines) {
    if (SaysNothing(text)) return "";
    ReplayLine line{};
    std::string reason = ReadLine(text, line);
    // Frames must rise strictly, so frame 10 after frame 10 is refused; comment lines skip this
    // check.
    if (reason.empty() && !lines.empty() && line.frame <= lines.back().frame) {
        reason = "frame " + std::to_string(line.frame) + " does not come after frame " +
                 std::to_string(lines.back().frame);
    }
    if (reason.empty()) lines.push_back(std::move(line));
    return reason;
}

}  // namespace

bool ReadReplayScript(std::istream& in, std::vector<ReplayLine>& lines, ReplayScriptError& error) {
    lines.clear();
    std::string text;
    std::size_t read = 0;
    int lineNumber = 1;
    for (Fetched fetched; (fetched = FetchLine(in, text, read)) != Fetched::END; lineNumber++) {
        std::string reason;
        if (fetched == Fetched::TOO_LONG) {
            reason = "longer than " + std::to_string(REPLAY_LINE_LIMIT) + " bytes";
        } else if (read > REPLAY_SCRIPT_LIMIT) {
            reason = "the script goes on past " + std::to_string(REPLAY_SCRIPT_LIMIT) + " bytes";
        } else {
            reason = TakeLine(text, lines);
        }
        if (!reason.empty()) {
            error = {lineNumber, text, reason};
            return false;
        }
    }
    // FetchLine also returns END when the stream fails, so bad() separates a failed read from a
    // real end; lines keeps what came before.
    if (in.bad()) {
        error = {lineNumber, "", "cannot be read"};
        return false;
    }
    return true;
}

std::string QuoteScriptText(std::string_view text) {
    std::string quote;
    for (const char c : text) {
        char shown[5] = {c, '\0'};
        // With a signed char, bytes from 0x80 up are negative and caught by < ' '; with an
        // unsigned char, > '~' catches them. The cast gives two hex digits either way.
        if (c < ' ' || c > '~') {
            std::snprintf(shown, sizeof shown, "\\x%02X", static_cast<unsigned char>(c));
        }
        // The limit is tested before appending, so an escape is never cut in half.
        if (quote.size() + std::char_traits<char>::length(shown) > QUOTE_LIMIT) {
            return quote + "...";
        }
        quote += shown;
    }
    return quote;
}
