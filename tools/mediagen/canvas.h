// A small software painter: a float RGBA canvas, anti-aliased shapes drawn
// from signed distances, glows, noise and a few post passes. Everything is
// deterministic: no clock, no shared random state.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct Color {
    float r = 0, g = 0, b = 0, a = 0;   // straight alpha, 0..1
};

Color Hex(uint32_t rgb, float alpha = 1.0f);
Color Mix(Color x, Color y, float t);
Color Shade(Color c, float k);          // brightness times k, alpha kept
Color WithAlpha(Color c, float alpha);

struct Canvas {
    int w = 0, h = 0;
    std::vector<Color> px;              // premultiplied
    Canvas() = default;
    Canvas(int width, int height);
    Color& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
    const Color& at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

enum Blend { OVER, ADD };

// Lays colour c over one pixel with coverage k.
void Put(Canvas& cv, int x, int y, Color c, float k, Blend blend = OVER);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float v)
{
    float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
constexpr float TAU = 6.28318531f;

// Fills the pixels of the box x0..x1, y0..y1 whose centre lies inside the
// shape (signed distance sdf(x, y) < 0), anti-aliased over one pixel, with
// the colour shade(x, y).
template <class Sdf, class ShadeFn>
void FillShape(Canvas& cv, float x0, float y0, float x1, float y1, Sdf sdf, ShadeFn shade,
               Blend blend = OVER)
{
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(cv.w - 1, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(cv.h - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            float k = Clamp01(0.5f - sdf(fx, fy));
            if (k > 0) Put(cv, x, y, shade(fx, fy), k, blend);
        }
    }
}

struct Pt {
    float x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, float k) { return {a.x * k, a.y * k}; }
inline Pt Mix(Pt a, Pt b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Pt Polar(float len, float ang) { return {len * std::cos(ang), len * std::sin(ang)}; }
inline float Len(Pt a) { return std::sqrt(a.x * a.x + a.y * a.y); }

float SegmentDistance(Pt p, Pt a, Pt b, float* t = nullptr);

void FillCircle(Canvas& cv, Pt c, float r, Color col, Blend blend = OVER);
void FillEllipse(Canvas& cv, Pt c, float rx, float ry, float angle, Color col, Blend blend = OVER);
// A limb: a capsule from a (radius ra) to b (radius rb).
void FillCapsule(Canvas& cv, Pt a, Pt b, float ra, float rb, Color col, Blend blend = OVER);
void FillPolygon(Canvas& cv, const std::vector<Pt>& pts, Color col, Blend blend = OVER);
void FillRect(Canvas& cv, float x0, float y0, float x1, float y1, Color col, Blend blend = OVER);
void FillVerticalGradient(Canvas& cv, float y0, float y1, Color top, Color bottom);
// A ring of radius r and half-thickness t.
void FillRing(Canvas& cv, Pt c, float r, float t, Color col, Blend blend = OVER);

// Soft light, added: a gaussian spot, and a gaussian line along a segment.
void Glow(Canvas& cv, Pt c, float radius, Color col, float strength = 1.0f);
void GlowSegment(Canvas& cv, Pt a, Pt b, float radius, Color col, float strength = 1.0f);

// Post passes over a whole canvas.
void Outline(Canvas& cv, Color col, float radius);
// Light from the upper left: brightens edges facing it, darkens the others.
void RimLight(Canvas& cv, float amount);
void Blit(Canvas& dst, const Canvas& src, int x, int y, Blend blend = OVER);
Canvas FlipX(const Canvas& src);
// Scales every pixel's colour (not alpha) by k, for dimmed copies.
void Dim(Canvas& cv, float k);
// Makes a canvas drawn on black usable for additive drawing with alpha:
// alpha follows the brightest channel.
void AlphaFromBrightness(Canvas& cv);

// Deterministic random numbers, one generator per picture.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    float Uniform();                       // 0..1
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};
uint64_t HashString(const char* s);

// Value noise in 0..1, smooth, tileable in x and y with period `px` when px > 0.
float Noise(float x, float y, uint32_t seed, int px = 0);
float Fbm(float x, float y, uint32_t seed, int octaves, int px = 0);

bool SavePng(const Canvas& cv, const std::string& path);
bool SaveJpg(const Canvas& cv, const std::string& path, int quality);
