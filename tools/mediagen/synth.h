// Sound making: oscillators, a sweeping one-pole filter, tones with
// envelopes, and the WAV writer. 44100 Hz throughout.
#pragma once

#include <string>
#include <vector>

#include "tools/mediagen/canvas.h"

constexpr int RATE = 44100;

enum Wave { WAVE_SINE, WAVE_SQUARE, WAVE_SAW, WAVE_TRIANGLE, WAVE_NOISE };

// One voice: a wave whose pitch glides exponentially from f0 to f1 over its
// length, shaped by an attack and an exponential decay, through a low-pass
// filter whose cutoff glides from cut0 to cut1.
struct Tone {
    Wave wave = WAVE_SINE;
    float start = 0, length = 0.1f;        // seconds
    float f0 = 440, f1 = 440;              // Hz
    float gain = 0.5f;
    float attack = 0.002f, decay = 8.0f;   // decay: 1/seconds of the exponential
    float cut0 = 20000, cut1 = 20000;      // low-pass cutoff, Hz
    float vibratoHz = 0, vibrato = 0;      // vibrato rate and depth (fraction of pitch)
    float duty = 0.5f;                     // square duty
    float tremoloHz = 0;                   // amplitude wobble
};

float Oscillate(Wave w, float phase, float duty, Rng& noise);
// Adds the tone into out (mono), growing it as needed.
void AddTone(std::vector<float>& out, const Tone& t, Rng& noise);
// Scales the sound so its peak is `peak`.
void Normalise(std::vector<float>& s, float peak);
bool WriteWav(const std::string& path, const std::vector<float>& mono);
float MidiHz(float note);
