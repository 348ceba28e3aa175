// The music: sixteen looping tracks composed from a style per scene (key,
// tempo, chords, band), rendered note by note and encoded as Ogg Vorbis.
//
// A track is a run of sections. A looping section is rendered circularly:
// the tails of its last notes are folded back onto its start, so playback
// that jumps from the file's end to the section's start continues without
// a seam. A closed section fades its last tails out before it ends, so a
// jump into it from silence does not click either. The game's loop points,
// which the stage loaders set, all fall on section starts.
#include <vorbis/vorbisenc.h>

#include <cstdio>

#include "tools/mediagen/painters.h"
#include "tools/mediagen/synth.h"

namespace {

// Builds each game track from a per-track recipe and writes it as a stereo Ogg Vorbis file.
// MakeTrack turns a track id into a Style plus a list of Sections. Render lays the sections end to
// end in one buffer. For each section, Compose writes a list of timed Notes from the style and the
// section's seed, and RenderSection sums each note's Voice samples into that section's span. The
// whole buffer is then scaled so its peak is 0.8, and Encode streams it through libvorbis into Ogg
// pages. A section's seed drives both the composition and the drum noise, so the same id always
// yields the same audio.
enum Instrument { INST_LEAD, INST_BELL, INST_BASS, INST_PAD, INST_ARP, INST_KICK, INST_SNARE, INST_HAT };

struct Note {
    double time, length;   // seconds from the section's start
    float midi, gain, pan; // pan -1 left .. 1 right
    Instrument inst;
};

struct Style {
    int root;              // MIDI note of the key
    bool minor;
    int chords[4];         // scale degrees, one a bar
    int drums;             // 0 none, 1 light, 2 full, 3 driving
    int bass;              // 0 long notes, 1 eighths, 2 octave eighths
    bool pad, arp;
    Instrument lead;
    uint32_t seed;
};

struct Stereo {
    std::vector<float> l, r;
};

const int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
const int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};

// Maps a scale degree to a MIDI note, with seven degrees to an octave. Division is floored for
// negative degrees: degree -1 gives oct -1 and d 6, so a major key yields root - 12 + 11, one
// semitone under the root. Degree 9 gives oct 1 and d 2, which is root + 12 + 4 in major.
float ScaleNote(const Style& s, int degree)
{
    int oct = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    int d = degree - oct * 7;
    return static_cast<float>(s.root + 12 * oct + (s.minor ? MINOR[d] : MAJOR[d]));
}

// ---- voices ---------------------------------------------------------------

float Release(Instrument i)
{
    // Seconds of tail after a note's held length. Voice fades over this time, and RenderSection
    // adds it to each note's sample count.
    switch (i) {
    case INST_PAD: return 0.6f;
    case INST_BELL: return 1.2f;
    case INST_LEAD: return 0.15f;
    default: return 0.06f;
    }
}

// One sample of a note's voice at `sec` seconds from its start, held for
// `held` seconds; `st` carries the oscillator phase and filter.
struct VoiceState {
    // Oscillator phases are counted in cycles, and only their fractional part is used. The pad
    // uses all three phases, the other voices at most the first. lp is the state of a one-pole
    // low-pass filter.
    double phase[3] = {0, 0, 0};
    float lp = 0, hp = 0;
};

float Voice(const Note& n, double sec, double held, VoiceState& st, Rng& noise)
{
    float f = MidiHz(n.midi);
    float t = static_cast<float>(sec);
    float env = 1.0f;
    float rel = Release(n.inst);
    // Linear release from the end of the hold. A lead held 0.5 s is at env 0.5 at 0.575 s and
    // silent from 0.65 s on.
    if (sec > held) env = std::max(0.0f, 1.0f - static_cast<float>(sec - held) / rel);
    float x = 0;
    switch (n.inst) {
    case INST_LEAD: {
        // Vibrato of ±0.6% at 5.5 Hz. The Clamp01 term keeps it off until 0.15 s and brings it to
        // full depth by 0.4 s.
        float vib = 1 + 0.006f * std::sin(TAU * 5.5f * t) * Clamp01((t - 0.15f) * 4);
        st.phase[0] += f * vib / RATE;
        float p = static_cast<float>(st.phase[0] - std::floor(st.phase[0]));
        // A 30%-duty pulse plus a sawtooth, each ±0.5.
        float raw = (p < 0.3f ? 0.5f : -0.5f) + 0.5f * (2 * p - 1);
        st.lp += 0.25f * (raw - st.lp);
        // A 10 ms attack ramp and a decay from full level toward 0.75.
        x = st.lp * std::min(1.0f, t / 0.01f) * (0.75f + 0.25f * std::exp(-t * 4));
        break;
    }
    case INST_BELL:
        // Computed from t alone, with no state. The 2.76× partial is inharmonic and dies faster
        // (exp -6t) than the whole bell (exp -1.6t). A 4 ms ramp avoids a click at the onset.
        x = (std::sin(TAU * f * t) + 0.35f * std::sin(TAU * f * 2.76f * t) * std::exp(-t * 6) +
             0.25f * std::sin(TAU * f * 2 * t)) * std::exp(-t * 1.6f) * std::min(1.0f, t / 0.004f);
        break;
    case INST_BASS: {
        st.phase[0] += f / RATE;
        float p = static_cast<float>(st.phase[0] - std::floor(st.phase[0]));
        // A heavily smoothed sawtooth mixed with a sine on the same phase. The level decays from
        // 1.0 toward 0.6.
        st.lp += 0.08f * ((2 * p - 1) - st.lp);
        x = (st.lp * 0.8f + 0.6f * std::sin(TAU * static_cast<float>(st.phase[0]))) * (0.6f + 0.4f * std::exp(-t * 8)) *
            std::min(1.0f, t / 0.005f);
        break;
    }
    case INST_PAD: {
        float sum = 0;
        for (int k = 0; k < 3; ++k) {
            // Three sawtooths detuned by factors 0.996, 1 and 1.004. Their beating gives the pad
            // its movement.
            st.phase[k] += f * (1 + 0.004f * static_cast<float>(k - 1)) / RATE;
            float p = static_cast<float>(st.phase[k] - std::floor(st.phase[k]));
            sum += 2 * p - 1;
        }
        st.lp += 0.03f * (sum / 3 - st.lp);
        // A 0.35 s swell keeps the pad's onset soft.
        x = st.lp * std::min(1.0f, t / 0.35f);
        break;
    }
    case INST_ARP: {
        st.phase[0] += f / RATE;
        float p = static_cast<float>(st.phase[0] - std::floor(st.phase[0]));
        // A triangle wave plus a small square-like offset, decaying quickly (exp -9t) into a
        // pluck.
        x = ((p < 0.5f ? 4 * p - 1 : 3 - 4 * p) + 0.3f * (p < 0.25f ? 1.0f : -0.3f)) * std::exp(-t * 9) * std::min(1.0f, t / 0.003f);
        break;
    }
    case INST_KICK:
        // Pitch sweeps from 155 Hz toward 45 Hz. It is integrated into the phase so the sine stays
        // continuous.
        st.phase[0] += (45 + 110 * std::exp(-t * 30)) / RATE;
        x = std::sin(TAU * static_cast<float>(st.phase[0])) * std::exp(-t * 11);
        break;
    case INST_SNARE: {
        // Noise is drawn from the section's shared generator, so the result depends on the order
        // in which notes are rendered. Subtracting half the low-passed noise brightens it, and a
        // 190 Hz tone gives the body.
        float w = noise.Uniform() * 2 - 1;
        st.lp += 0.4f * (w - st.lp);
        x = (0.7f * (w - st.lp * 0.5f) + 0.5f * std::sin(TAU * 190 * t)) * std::exp(-t * 16);
        break;
    }
    case INST_HAT: {
        float w = noise.Uniform() * 2 - 1;
        st.lp += 0.5f * (w - st.lp);
        // Noise minus its low-passed copy leaves only the high part, which is the hat's hiss.
        x = (w - st.lp) * std::exp(-t * 55);
        break;
    }
    }
    return x * env * n.gain;
}

// Renders the notes of a section that starts at sample `first` and lasts
// `count` samples, folding or fading what runs past its end.
void RenderSection(Stereo& out, const std::vector<Note>& notes, size_t first, size_t count, bool wraps, uint32_t seed)
{
    // Seeded per section, so a re-render produces identical noise.
    Rng noise(seed);
    // Length of the fade at a closed section's end: 0.03 s in samples.
    const size_t fade = static_cast<size_t>(0.03 * RATE);
    for (const Note& n : notes) {
        VoiceState st;
        // total includes the release tail, so a note's samples can run past the section's end.
        size_t start = static_cast<size_t>(n.time * RATE);
        size_t total = static_cast<size_t>((n.length + Release(n.inst)) * RATE);
        // Equal-power pan. Pan 0 gives about 0.707 on both sides, and pan -1 gives 1 left and 0
        // right.
        float gl = std::sqrt(0.5f * (1 - n.pan)), gr = std::sqrt(0.5f * (1 + n.pan));
        for (size_t i = 0; i < total; ++i) {
            size_t at = start + i;
            float k = 1;
            // In a looping section the overrun wraps modulo count onto the section's start. In a
            // closed section the note stops at the boundary, so no sample is written outside
            // [first, first + count).
            if (at >= count) {
                if (!wraps) break;
                at %= count;
            } else if (!wraps && at + fade > count) {
                // Linear fade over the last `fade` samples of a closed section. k is 1 at count -
                // fade and 1/fade at the final sample.
                k = static_cast<float>(count - at) / static_cast<float>(fade);
            }
            // Time passed to Voice is measured from the note's start even after wrapping, so phase
            // and envelope continue across the fold.
            float v = Voice(n, static_cast<double>(i) / RATE, n.length, st, noise) * k;
            out.l[first + at] += v * gl;
            out.r[first + at] += v * gr;
        }
    }
}

// ---- composing ------------------------------------------------------------

void Add(std::vector<Note>& v, double t, double len, float midi, float gain, float pan, Instrument i)
{
    v.push_back({t, len, midi, gain, pan, i});
}

// A two-bar motif: rhythm in eighths (0 = rest, n = note held n eighths)
// and the scale steps between its notes.
struct Motif {
    int rhythm[16];
    int steps[16];
};

// The four rhythm rows hold eighths for two bars. A zero marks a slot covered by the previous note
// or a rest.
Motif MakeMotif(Rng& rng, bool busy)
{
    static const int RHYTHMS[4][16] = {
        {2, 0, 1, 1, 2, 0, 2, 0, 1, 1, 1, 1, 3, 0, 0, 1},
        {3, 0, 0, 1, 2, 0, 1, 1, 4, 0, 0, 0, 2, 0, 2, 0},
        {1, 1, 1, 1, 2, 0, 1, 1, 1, 1, 2, 0, 4, 0, 0, 0},
        {2, 0, 2, 0, 1, 1, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1},
    };
    Motif m{};
    // Busy motifs (drums 2 or more) use rows 2 and 3, the others rows 0 and 1.
    int r = busy ? 2 + rng.Int(2) : rng.Int(2);
    for (int k = 0; k < 16; ++k) {
        m.rhythm[k] = RHYTHMS[r][k];
        int step = rng.Int(5) - 2;
        // A zero step becomes 1, so no step between melody notes is zero.
        m.steps[k] = step == 0 ? 1 : step;
    }
    return m;
}

// The band's notes for `bars` bars, the chords cycling every four bars.
void Compose(std::vector<Note>& v, const Style& s, double barLen, int bars, int intensity, uint32_t seed)
{
    Rng rng(seed);
    // A bar here is eight eighths. At 120 bpm, barLen is 2 s and e is 0.25 s.
    double e = barLen / 8;   // an eighth
    // The motifs and the starting melody degree are drawn first and in a fixed order, so one seed
    // always yields the same tune.
    Motif a = MakeMotif(rng, s.drums >= 2), b = MakeMotif(rng, s.drums >= 2);
    int melody = 7 + rng.Int(3);
    for (int bar = 0; bar < bars; ++bar) {
        double t0 = barLen * bar;
        int degree = s.chords[bar % 4];
        float root = ScaleNote(s, degree);
        // A triad stacked in thirds within the scale: degree, degree + 2 and degree + 4.
        float chord[3] = {root, ScaleNote(s, degree + 2), ScaleNote(s, degree + 4)};
        bool last = bar == bars - 1;
        // Bass.
        if (s.bass == 0) {
            // One note two octaves down, held 95% of the bar.
            Add(v, t0, barLen * 0.95, root - 24, 0.32f, 0, INST_BASS);
        } else {
            for (int k = 0; k < 8; ++k) {
                // With bass 2, odd eighths jump an octave up. With bass 1, the seventh eighth
                // plays the chord's fifth instead of its root.
                float m = root - 24 + (s.bass == 2 && k % 2 ? 12.0f : 0.0f);
                if (s.bass == 1 && k == 6) m = chord[2] - 24;
                Add(v, t0 + e * k, e * 0.8, m, 0.28f, 0, INST_BASS);
            }
        }
        if (s.pad)
            for (int k = 0; k < 3; ++k) Add(v, t0, barLen * 0.98, chord[k] - 12, 0.09f, -0.5f + 0.5f * static_cast<float>(k), INST_PAD);
        if (s.arp && intensity > 0) {
            static const int ORDER[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            // Sixteenths with busy drums, otherwise every other sixteenth. Notes walk the triad an
            // octave up in ORDER, and the pan swaps every two sixteenths.
            int step = s.drums >= 2 ? 1 : 2;
            for (int k = 0; k < 16; k += step)
                Add(v, t0 + e / 2 * k, e / 2 * 0.9, chord[ORDER[k % 8]] + 12, 0.11f, k % 4 < 2 ? -0.4f : 0.4f, INST_ARP);
        }
        // Drums.
        if (s.drums > 0 && intensity > 0) {
            for (int k = 0; k < 8; ++k) {
                // Style 3 kicks on every quarter. The others kick on beats one and three (eighths
                // 0 and 4), and style 2 adds eighth 5. Snares fall on beats two and four.
                bool kick = s.drums == 3 ? k % 2 == 0 : (k == 0 || k == 4 || (s.drums >= 2 && k == 5));
                bool snare = s.drums >= 2 && (k == 2 || k == 6);
                if (kick) Add(v, t0 + e * k, 0.2, 36, 0.55f, 0, INST_KICK);
                if (snare) Add(v, t0 + e * k, 0.2, 38, 0.32f, 0.1f, INST_SNARE);
                // Light drums get only a soft snare on beat three.
                if (s.drums == 1 && k == 4) Add(v, t0 + e * k, 0.15, 38, 0.18f, 0.1f, INST_SNARE);
                Add(v, t0 + e * k, 0.05, 42, k % 2 ? 0.07f : 0.1f, -0.3f, INST_HAT);
                if (s.drums == 3) Add(v, t0 + e * k + e / 2, 0.05, 42, 0.05f, 0.3f, INST_HAT);
            }
        }
        // Melody: motif A, A again, B, A closing on the root.
        if (intensity < 2) continue;
        // Two-bar phrase 2 of each eight bars uses motif B, which gives A A B A.
        const Motif& m = (bar / 2) % 4 == 2 ? b : a;
        int half = bar % 2;
        // Each A phrase restarts the melody near the chord root, folded into the range 4 to 10.
        // Chord degree 5 gives 5, and degree 2 gives 9.
        if (half == 0 && (bar / 2) % 4 != 2) melody = 7 + (degree % 7 > 3 ? degree % 7 - 7 : degree % 7);
        for (int k = 0; k < 8; ++k) {
            int slot = half * 8 + k;
            int len = m.rhythm[slot];
            if (len == 0) continue;
            // The first note of a phrase keeps its start degree. Steps are applied only on
            // sounding slots, so rests do not move the melody.
            melody += (slot == 0) ? 0 : m.steps[slot];
            melody = std::clamp(melody, 3, 13);
            int deg = melody;
            bool strong = k % 4 == 0;
            if (strong) {
                // Land on a chord tone on the strong beats.
                int best = deg, dist = 99;
                // Searches chord tones from a degree below to two above and takes the one closest
                // to the melody. Ties keep the lower one. With chord degree 0 and melody 6, 7 wins
                // at distance 1 over 4 at distance 2.
                for (int c = -7; c <= 14; ++c) {
                    int cd = degree + c;
                    if ((((cd - degree) % 7) + 7) % 7 % 2 == 0 && (((cd - degree) % 7) + 7) % 7 <= 4 && std::abs(cd - deg) < dist) {
                        best = cd;
                        dist = std::abs(cd - deg);
                    }
                }
                deg = best;
            }
            // The final bar's second half holds degree 7 for four eighths, and the later notes are
            // dropped, so the section ends on the tonic.
            if (last && half == 1 && k == 4) { deg = 7; len = 4; }
            if (last && half == 1 && k > 4) break;
            float pitch = ScaleNote(s, deg) + 12;
            double at = t0 + e * k;
            float g = s.lead == INST_BELL ? 0.2f : 0.13f;
            Add(v, at, e * len * 0.92, pitch, g, 0.1f, s.lead);
            // Echo 1.5 eighths later at 35% gain, panned left.
            Add(v, at + e * 1.5, e * len * 0.92, pitch, g * 0.35f, -0.6f, s.lead);
        }
    }
}

struct Section {
    double seconds;
    int bars;
    int intensity;       // 0 pad and bass, 1 + drums and arpeggio, 2 + melody
    bool wraps;
    uint32_t seed;
};

struct Track {
    Style style;
    std::vector<Section> sections;
};

// Four beats: 120 bpm gives 2 s a bar.
double BarSeconds(double bpm) { return 240.0 / bpm; }

Section Bars(double bpm, int bars, int intensity, bool wraps, uint32_t seed)
{
    return {BarSeconds(bpm) * bars, bars, intensity, wraps, seed};
}

Style MakeStyle(int root, bool minor, std::initializer_list<int> chords, int drums, int bass, bool pad, bool arp,
                Instrument lead, uint32_t seed)
{
    // Chords beyond those listed stay at degree 0.
    Style s{root, minor, {0, 0, 0, 0}, drums, bass, pad, arp, lead, seed};
    int k = 0;
    for (int c : chords) s.chords[k++] = c;
    return s;
}

// The game sets loop points of 4397 and 21151 ms on the story track and of
// 34550 and 44800 ms on the third and fifth stage tracks; every other
// track loops from its start.
Track MakeTrack(int id)
{
    Track t;
    if (id == TRACK_TITLE) {
        t.style = MakeStyle(57, true, {0, 5, 2, 6}, 2, 1, true, true, INST_LEAD, 1);
        t.sections = {Bars(120, 16, 2, true, 11)};
    } else if (id == TRACK_STORY) {
        t.style = MakeStyle(62, false, {0, 4, 5, 3}, 0, 0, true, false, INST_BELL, 2);
        // Three closed phrases that start at 0, 4.397 s and 21.151 s.
        t.sections = {{4.397, 2, 1, false, 21}, {16.754, 8, 2, false, 22}, {16.754, 8, 2, false, 23}};
    } else if (id == TRACK_ENDING) {
        t.style = MakeStyle(60, false, {5, 3, 0, 4}, 1, 0, true, true, INST_BELL, 3);
        t.sections = {Bars(84, 16, 2, true, 31)};
    } else if (id < TRACK_BOSS) {
        int stage = id - TRACK_STAGE;
        const int roots[6] = {52, 50, 55, 48, 59, 57};
        // Stage 2's tempo fits 22 bars into exactly 34.550 s. Its 4- and 18-bar closed sections
        // therefore end at that loop point. Stage 4 at 150 bpm has 1.6 s bars, and 4 + 24 bars end
        // at 44.8 s.
        const double bpm[6] = {140, 128, 240.0 / (34.550 / 22), 132, 150, 160};
        static const int prog[6][4] = {{0, 5, 6, 4}, {0, 6, 5, 4}, {0, 3, 6, 2}, {0, 5, 3, 4}, {0, 5, 2, 6}, {0, 3, 5, 4}};
        t.style = MakeStyle(roots[stage], true, {prog[stage][0], prog[stage][1], prog[stage][2], prog[stage][3]},
                            stage == 3 ? 1 : 2, stage == 5 ? 2 : 1, true, true, INST_LEAD, 40u + static_cast<uint32_t>(stage));
        uint32_t seed = 400u + 10u * static_cast<uint32_t>(stage);
        if (stage == 2) {
            t.sections = {Bars(bpm[2], 4, 1, false, seed), Bars(bpm[2], 18, 2, false, seed + 1), Bars(bpm[2], 8, 2, true, seed + 2)};
        } else if (stage == 4) {
            t.sections = {Bars(bpm[4], 4, 1, false, seed), Bars(bpm[4], 24, 2, false, seed + 1), Bars(bpm[4], 8, 2, true, seed + 2)};
        } else {
            t.sections = {Bars(bpm[stage], 20, 2, true, seed)};
        }
    } else {
        int boss = id - TRACK_BOSS;
        bool last = id == TRACK_LAST_BOSS;
        const int roots[7] = {52, 53, 55, 49, 50, 57, 45};
        // The last boss uses slot 6 for its root and seeds, and gets a faster tempo and 24 bars.
        int k = last ? 6 : boss;
        t.style = MakeStyle(roots[k], true, {0, 6, 5, last ? 4 : 6}, 3, 2, true, true, INST_LEAD, 60u + static_cast<uint32_t>(k));
        t.sections = {Bars(last ? 176 : 164 + 2 * k, last ? 24 : 20, 2, true, 600u + static_cast<uint32_t>(k))};
    }
    return t;
}

Stereo Render(const Track& t)
{
    size_t total = 0;
    // Each section's sample count is truncated on its own, the same way as count in the loop
    // below, so the sections abut exactly.
    for (const Section& s : t.sections) total += static_cast<size_t>(s.seconds * RATE);
    Stereo out{std::vector<float>(total, 0.0f), std::vector<float>(total, 0.0f)};
    size_t first = 0;
    for (const Section& s : t.sections) {
        size_t count = static_cast<size_t>(s.seconds * RATE);
        double barLen = s.seconds / s.bars;
        std::vector<Note> notes;
        Compose(notes, t.style, barLen, s.bars, s.intensity, s.seed);
        // The same seed drives both the notes and the noise.
        RenderSection(out, notes, first, count, s.wraps, s.seed);
        first += count;
    }
    float peak = 0;
    for (size_t i = 0; i < total; ++i) peak = std::max(peak, std::max(std::fabs(out.l[i]), std::fabs(out.r[i])));
    // Scales the loudest sample to 0.8. A silent track is left at gain 1, which avoids a division
    // by zero.
    float k = peak > 0 ? 0.8f / peak : 1.0f;
    for (size_t i = 0; i < total; ++i) {
        out.l[i] *= k;
        out.r[i] *= k;
    }
    return out;
}

bool Encode(const Stereo& pcm, const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Two channels, variable bitrate at quality 0.1.
    if (vorbis_encode_init_vbr(&vi, 2, RATE, 0.1f) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed stream serial keeps the output bytes the same from run to run.
    ogg_stream_init(&os, 20240501);
    ogg_packet header, comments, codebooks;
    // The three header packets must open the stream. Flushing puts them on their own pages before
    // any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
    }
    const size_t chunk = 4096;
    size_t done = 0, total = pcm.l.size();
    bool eos = false;
    while (!eos) {
        // Feeds up to 4096 frames per pass. Once every frame has been fed, n is 0 and wrote(0)
        // marks the end of input.
        size_t n = std::min(chunk, total - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = pcm.l[done + i];
                buf[1][i] = pcm.r[done + i];
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Stops writing pages after the end-of-stream page.
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
                    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // If the end of input produced no end-of-stream page, leaves the loop instead of feeding
        // zero frames forever. The flush below writes what remains.
        if (n == 0 && !eos) break;
    }
    while (ogg_stream_flush(&os, &page) != 0) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return std::fclose(f) == 0;
}

}  // namespace

bool WriteMusic(const MediaEntry& e, const std::string& path)
{
    // Track id is e.a + e.b.
    return Encode(Render(MakeTrack(e.a + e.b)), path);
}
