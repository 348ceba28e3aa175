// The 33 sound effects, each a handful of synthesised tones, written as
// 16-bit mono WAV. Indexed like the game's sound ids.
#include "tools/mediagen/painters.h"
#include "tools/mediagen/synth.h"

namespace {

using Tones = std::vector<Tone>;

// Builds a Tone from its main fields. AddTone glides its pitch from f0 to f1 and its low-pass
// cutoff from cut0 to cut1 exponentially over len seconds, and decays its loudness at decay per
// second, so a decay of 3/len leaves about 5% at the end. The default 20000 Hz cutoffs leave the
// filter nearly open. Noise tones pass 1 for both pitches because Oscillate ignores pitch for
// noise, which leaves the cutoff glide to shape them.
Tone T(Wave w, float start, float len, float f0, float f1, float gain, float decay,
       float cut0 = 20000, float cut1 = 20000)
{
    Tone t;
    t.wave = w;
    t.start = start;
    t.length = len;
    t.f0 = f0;
    t.f1 = f1;
    t.gain = gain;
    t.decay = decay;
    t.cut0 = cut0;
    t.cut1 = cut1;
    return t;
}

// Depth is a fraction of the pitch, so 0.03 at 14 Hz swings it by 3% either way. This and the next
// two helpers take and return a Tone by value so they can wrap T and each other.
Tone Vibrato(Tone t, float hz, float depth)
{
    t.vibratoHz = hz;
    t.vibrato = depth;
    return t;
}

// AddTone scales the envelope by 0.65 ± 0.35, so the loudness pulses between 0.3 and 1 at hz.
Tone Tremolo(Tone t, float hz)
{
    t.tremoloHz = hz;
    return t;
}

// The envelope rises linearly from silence to full over attack seconds, multiplied with the decay
// that already runs from the start.
Tone Swell(Tone t, float attack)
{
    t.attack = attack;
    return t;
}

// Three layers sound together: a noise hiss darkening from 6000 to 200 Hz, a sine rumble sinking
// from 90 to 35 Hz over 80% of len, and a short square crack. Each decay is scaled by 1/len, so a
// long blast fades in the same shape as a short one.
Tones Explosion(float len, float gain)
{
    return {T(WAVE_NOISE, 0, len, 1, 1, gain, 3.0f / len, 6000, 200),
            T(WAVE_SINE, 0, len * 0.8f, 90, 35, gain, 3.5f / len),
            T(WAVE_SQUARE, 0, len * 0.3f, 160, 50, gain * 0.4f, 8.0f / len, 1200, 300)};
}

// Makes one tone per MIDI note, each starting step seconds after the last, with decay 4/len so
// each fades to about 2% by its end. For example, {81, 88} with step 0.07 gives 880 Hz at 0 s and
// about 1319 Hz at 0.07 s.
Tones Chime(std::initializer_list<float> notes, float step, float len, Wave w, float gain)
{
    Tones t;
    float at = 0;
    for (float n : notes) {
        t.push_back(T(w, at, len, MidiHz(n), MidiHz(n), gain, 4.0f / len, 9000, 5000));
        at += step;
    }
    return t;
}

// Start times and lengths are in seconds from the effect's start. Any id not listed, negative ones
// included, falls to the default, the partner dash.
Tones Recipe(int id)
{
    switch (id) {
    case 0:   // knife
        return {T(WAVE_NOISE, 0, 0.12f, 1, 1, 0.6f, 25, 9000, 2500), T(WAVE_SINE, 0, 0.06f, 2600, 1900, 0.25f, 40)};
    case 1:   // dash-slash
        return {T(WAVE_NOISE, 0, 0.28f, 1, 1, 0.8f, 9, 3000, 9000), T(WAVE_SAW, 0.02f, 0.2f, 900, 300, 0.2f, 12, 4000, 1500),
                T(WAVE_SINE, 0.05f, 0.25f, 2200, 2100, 0.2f, 14)};
    case 2:   // partner charge
        return {Swell(Vibrato(T(WAVE_SINE, 0, 0.45f, 320, 960, 0.5f, 2), 14, 0.03f), 0.1f),
                Swell(T(WAVE_TRIANGLE, 0, 0.45f, 640, 1920, 0.2f, 2), 0.15f)};
    case 3:   // jump
        return {T(WAVE_SQUARE, 0, 0.14f, 280, 620, 0.35f, 12, 3000, 3000)};
    case 4:   // dash
        return {T(WAVE_NOISE, 0, 0.2f, 1, 1, 0.7f, 12, 1200, 5000), T(WAVE_SINE, 0, 0.12f, 180, 90, 0.3f, 20)};
    case 5:   // the heroine hurt
        return {T(WAVE_SQUARE, 0, 0.22f, 520, 130, 0.5f, 10, 3000, 800), T(WAVE_NOISE, 0, 0.1f, 1, 1, 0.5f, 30, 4000, 1000)};
    case 6:   // the heroine's death
        return {T(WAVE_SAW, 0, 1.0f, 660, 60, 0.45f, 2.5f, 3000, 400), T(WAVE_NOISE, 0.05f, 0.9f, 1, 1, 0.4f, 3, 2000, 150),
                T(WAVE_SINE, 0, 1.0f, 330, 40, 0.4f, 2.2f)};
    case 7:   // hit
        return {T(WAVE_NOISE, 0, 0.09f, 1, 1, 0.8f, 35, 5000, 1200), T(WAVE_SINE, 0, 0.1f, 200, 70, 0.6f, 25)};
    case 8:   // heavy hit
        return {T(WAVE_NOISE, 0, 0.16f, 1, 1, 0.9f, 20, 7000, 800), T(WAVE_SQUARE, 0, 0.15f, 240, 70, 0.4f, 18, 2000, 400),
                T(WAVE_SINE, 0, 0.18f, 120, 50, 0.6f, 14)};
    case 9:   // guarded: a metal clang
        return {T(WAVE_SINE, 0, 0.35f, 1240, 1230, 0.35f, 11), T(WAVE_SINE, 0, 0.3f, 1790, 1780, 0.25f, 13),
                T(WAVE_SINE, 0, 0.25f, 2710, 2700, 0.2f, 16), T(WAVE_NOISE, 0, 0.03f, 1, 1, 0.5f, 80, 9000, 4000)};
    case 10:  // enemy death
        return Explosion(0.45f, 0.8f);
    case 11:  // menu confirm
        return Chime({81, 88}, 0.07f, 0.25f, WAVE_SQUARE, 0.3f);
    case 12:  // menu move
        return {T(WAVE_SQUARE, 0, 0.05f, 990, 990, 0.3f, 40, 6000, 6000)};
    case 13:  // the spear thrown
        return {T(WAVE_NOISE, 0, 0.5f, 1, 1, 0.7f, 5, 800, 5000), T(WAVE_SAW, 0, 0.4f, 110, 220, 0.3f, 5, 1500, 600),
                T(WAVE_SINE, 0.02f, 0.3f, 1500, 700, 0.2f, 8)};
    case 14:  // partner hit
        return {T(WAVE_NOISE, 0, 0.12f, 1, 1, 0.7f, 25, 3500, 900), T(WAVE_TRIANGLE, 0, 0.12f, 300, 100, 0.5f, 20)};
    case 15:  // boss defeated
        return Explosion(1.6f, 0.9f);
    case 16:  // enemy shot
        return {T(WAVE_SQUARE, 0, 0.1f, 900, 300, 0.3f, 20, 4000, 2000)};
    case 17:  // boss dash
        return {T(WAVE_NOISE, 0, 0.35f, 1, 1, 0.8f, 7, 600, 3000), T(WAVE_SAW, 0, 0.3f, 80, 160, 0.3f, 7, 800, 800)};
    case 18:  // bone toss
        return {T(WAVE_SQUARE, 0, 0.04f, 700, 500, 0.4f, 60, 4000, 4000), T(WAVE_NOISE, 0.02f, 0.15f, 1, 1, 0.4f, 18, 2500, 5000),
                T(WAVE_SQUARE, 0.06f, 0.04f, 820, 600, 0.3f, 60, 4000, 4000)};
    case 19:  // feather shot
        return {T(WAVE_SINE, 0, 0.15f, 1200, 1900, 0.4f, 14), T(WAVE_NOISE, 0, 0.12f, 1, 1, 0.3f, 20, 6000, 9000)};
    case 20:  // beam
        return {Tremolo(Vibrato(T(WAVE_SAW, 0, 1.3f, 110, 100, 0.35f, 1.2f, 2500, 1200), 30, 0.02f), 22),
                T(WAVE_NOISE, 0, 1.3f, 1, 1, 0.3f, 1.5f, 5000, 2000), T(WAVE_SINE, 0, 1.3f, 220, 200, 0.3f, 1.2f)};
    case 21:  // fireball
        return {T(WAVE_NOISE, 0, 0.3f, 1, 1, 0.8f, 9, 1500, 400), T(WAVE_SINE, 0, 0.25f, 300, 120, 0.4f, 10)};
    case 22:  // beam burst
        return {T(WAVE_NOISE, 0, 0.9f, 1, 1, 0.8f, 3.5f, 9000, 500), T(WAVE_SAW, 0, 0.8f, 900, 80, 0.4f, 3.5f, 5000, 800),
                T(WAVE_SINE, 0, 0.9f, 70, 40, 0.6f, 3)};
    case 23:  // crystal shot
        return {T(WAVE_SINE, 0, 0.35f, 2093, 2093, 0.3f, 10), T(WAVE_SINE, 0, 0.3f, 3136, 3136, 0.2f, 12),
                T(WAVE_TRIANGLE, 0, 0.08f, 1400, 700, 0.3f, 30)};
    case 24:  // beam charge
        return {Swell(Tremolo(T(WAVE_SAW, 0, 1.1f, 90, 760, 0.35f, 0.6f, 800, 5000), 18), 0.3f),
                Swell(T(WAVE_SINE, 0, 1.1f, 180, 1520, 0.25f, 0.6f), 0.3f)};
    case 25:  // star shot
        return {T(WAVE_TRIANGLE, 0, 0.12f, 1500, 900, 0.4f, 18), T(WAVE_SINE, 0, 0.1f, 3000, 2500, 0.15f, 25)};
    case 26:  // the last foes' shot
        return {T(WAVE_SQUARE, 0, 0.16f, 520, 200, 0.35f, 14, 2500, 900), T(WAVE_SINE, 0, 0.2f, 110, 60, 0.5f, 12)};
    // The arpeggio's last note starts at 0.33 s. At 0.46 s the same four notes return as a
    // swelling triangle chord under a quieter vibrato square note, so the jingle runs to about
    // 2.06 s.
    case 27: {  // stage clear jingle
        Tones t = Chime({72, 76, 79, 84}, 0.11f, 0.3f, WAVE_SQUARE, 0.22f);
        for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
            t.push_back(Swell(T(WAVE_TRIANGLE, 0.46f, 1.6f, MidiHz(n), MidiHz(n), 0.22f, 1.6f), 0.02f));
        t.push_back(Vibrato(T(WAVE_SQUARE, 0.46f, 1.4f, MidiHz(88), MidiHz(88), 0.12f, 1.8f, 5000, 3000), 6, 0.006f));
        return t;
    }
    case 28:  // score pick-up
        return Chime({88, 95}, 0.05f, 0.09f, WAVE_SQUARE, 0.25f);
    case 29:  // power up
        return Chime({72, 76, 79, 84, 88}, 0.05f, 0.18f, WAVE_TRIANGLE, 0.35f);
    case 30:  // bomb
        return Explosion(1.8f, 1.0f);
    case 31:  // orb barrage
        return {T(WAVE_SINE, 0, 0.25f, 620, 1240, 0.4f, 10), Vibrato(T(WAVE_TRIANGLE, 0, 0.25f, 1240, 2480, 0.15f, 10), 40, 0.02f)};
    default:  // partner dash
        return {T(WAVE_NOISE, 0, 0.4f, 1, 1, 0.8f, 6, 2000, 8000), T(WAVE_SINE, 0, 0.3f, 400, 1200, 0.25f, 8)};
    }
}

}  // namespace

// Seeding with the id plus one gives each effect its own noise, identical on every run. The tones
// are summed into one buffer sized by the latest-ending tone, then scaled to a 0.85 peak so
// WriteWav's clamp is never reached and all effects share one loudness ceiling. Returns WriteWav's
// result, which is false when the file cannot be opened or closed.
bool WriteSoundEffect(const MediaEntry& e, const std::string& path)
{
    Rng noise(static_cast<uint64_t>(e.a) + 1);
    std::vector<float> s;
    for (const Tone& t : Recipe(e.a)) AddTone(s, t, noise);
    Normalise(s, 0.85f);
    return WriteWav(path, s);
}
