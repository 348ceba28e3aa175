/*
 * Renders tones into a float buffer at RATE samples per second and writes it as 16-bit mono PCM
 * WAV. Callers add every tone with AddTone, which mixes each tone in at its start offset and grows
 * the buffer as needed. They then Normalise the sum and pass it to WriteWav, which clamps samples
 * to ±1. Noise tones draw from the Rng handed in, so the order of calls changes the noise.
 */
#include "tools/mediagen/synth.h"

#include <cstdint>
#include <cstdio>

// Note 69 is 440 Hz and every 12 notes doubles it, so 81 gives 880 Hz.
float MidiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float Oscillate(Wave w, float phase, float duty, Rng& noise)
{
    float p = phase - std::floor(phase);
    switch (w) {
    case WAVE_SQUARE: return p < duty ? 0.6f : -0.6f;
    case WAVE_SAW: return 2 * p - 1;
    case WAVE_TRIANGLE: return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
    case WAVE_NOISE: return noise.Uniform() * 2 - 1;
    default: return std::sin(TAU * p);
    }
}

// Pitch and cutoff glide as f0·(f1/f0)^u over the tone. Phase is accumulated so glides stay
// continuous, and a one-pole low-pass smooths the wave with a coefficient taken from the current
// cutoff.
void AddTone(std::vector<float>& out, const Tone& t, Rng& noise)
{
    size_t first = static_cast<size_t>(t.start * RATE);
    size_t count = static_cast<size_t>(t.length * RATE);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    double phase = 0;
    float lp = 0;
    float ratio = t.f1 / t.f0, cutRatio = t.cut1 / t.cut0;
    for (size_t i = 0; i < count; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(count);
        float sec = static_cast<float>(i) / RATE;
        float f = t.f0 * std::pow(ratio, u);
        if (t.vibrato > 0) f *= 1 + t.vibrato * std::sin(TAU * t.vibratoHz * sec);
        phase += f / RATE;
        float x = Oscillate(t.wave, static_cast<float>(phase), t.duty, noise);
        float cut = t.cut0 * std::pow(cutRatio, u);
        lp += (1 - std::exp(-TAU * cut / RATE)) * (x - lp);
        float env = std::min(1.0f, sec / t.attack) * std::exp(-t.decay * sec);
        // A short fade at the very end keeps the tail from clicking.
        env *= std::min(1.0f, static_cast<float>(count - i) / (0.004f * RATE));
        if (t.tremoloHz > 0) env *= 0.65f + 0.35f * std::sin(TAU * t.tremoloHz * sec);
        out[first + i] += lp * env * t.gain;
    }
}

// An empty or silent buffer is left as it is rather than divided by zero.
void Normalise(std::vector<float>& s, float peak)
{
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

bool WriteWav(const std::string& path, const std::vector<float>& mono)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // These helpers write values little-endian, as the WAV format needs, whatever the host's byte
    // order.
    auto u32 = [&](uint32_t v) { uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; std::fwrite(b, 1, 4, f); };
    auto u16 = [&](uint16_t v) { uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)}; std::fwrite(b, 1, 2, f); };
    uint32_t bytes = static_cast<uint32_t>(mono.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);                 // PCM
    u16(1);                 // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    std::vector<int16_t> pcm(mono.size());
    for (size_t i = 0; i < mono.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    return std::fclose(f) == 0;
}
