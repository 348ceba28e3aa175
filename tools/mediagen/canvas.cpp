/*
 * A small floating-point raster for generating art. A Canvas holds premultiplied colour: Put takes
 * a straight colour with a coverage factor and stores it premultiplied, and every later pass
 * (Blit, Outline, RimLight, ToSurface) reads pixels that way. The shape fills hand FillShape a
 * bounding box, a signed distance (negative inside) and a colour per point. Glows, outlines and
 * rim light work on whole pixels or whole canvases, and value noise with fractal octaves supplies
 * texture. Output leaves through an SDL surface as PNG with alpha or as opaque JPG.
 */
#include "tools/mediagen/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

Color Hex(uint32_t rgb, float alpha)
{
    return {static_cast<float>((rgb >> 16) & 255) / 255.0f,
            static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, alpha};
}

Color Mix(Color x, Color y, float t)
{
    return {Lerp(x.r, y.r, t), Lerp(x.g, y.g, t), Lerp(x.b, y.b, t), Lerp(x.a, y.a, t)};
}

// Scales only the colour channels, so the alpha and the coverage stay as they were.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Canvas::Canvas(int width, int height)
    : w(width), h(height), px(static_cast<size_t>(width * height))
{
}

// Writes outside the canvas are dropped, which lets every caller draw shapes that cross the edge.
// The colour c is straight and is weighted by its alpha times k. ADD brightens and clamps each
// channel at 1, while the other blend composites over the pixel in premultiplied form.
void Put(Canvas& cv, int x, int y, Color c, float k, Blend blend)
{
    if (x < 0 || y < 0 || x >= cv.w || y >= cv.h) return;
    Color& d = cv.at(x, y);
    float a = Clamp01(c.a * k);
    if (blend == ADD) {
        d.r = std::min(1.0f, d.r + c.r * a);
        d.g = std::min(1.0f, d.g + c.g * a);
        d.b = std::min(1.0f, d.b + c.b * a);
        // An added colour makes the pixel as opaque as its brightest channel, so pure black adds
        // no alpha at all.
        d.a = std::min(1.0f, d.a + a * std::max(c.r, std::max(c.g, c.b)));
        return;
    }
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

float SegmentDistance(Pt p, Pt a, Pt b, float* t)
{
    Pt ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // u is the clamped projection of p onto the segment. A segment of zero length measures the
    // distance to a.
    float u = len2 > 0 ? Clamp01((ap.x * ab.x + ap.y * ab.y) / len2) : 0;
    if (t) *t = u;
    return Len(p - (a + ab * u));
}

void FillCircle(Canvas& cv, Pt c, float r, Color col, Blend blend)
{
    FillShape(cv, c.x - r, c.y - r, c.x + r, c.y + r,
              [&](float x, float y) { return Len(Pt{x, y} - c) - r; },
              [&](float, float) { return col; }, blend);
}

// u and v are the point in the ellipse's rotated frame scaled by the radii, so the ellipse's edge
// is where their length is 1.
void FillEllipse(Canvas& cv, Pt c, float rx, float ry, float angle, Color col, Blend blend)
{
    float ca = std::cos(angle), sa = std::sin(angle), m = std::max(rx, ry);
    float k = std::min(rx, ry);
    // The box uses the larger radius on both axes because any rotation fits inside it.
    FillShape(cv, c.x - m, c.y - m, c.x + m, c.y + m,
              [&](float x, float y) {
                  float dx = x - c.x, dy = y - c.y;
                  float u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
                  // Scaling by the smaller radius turns the unitless distance into a rough pixel
                  // distance.
                  return (std::sqrt(u * u + v * v) - 1.0f) * k;
              },
              [&](float, float) { return col; }, blend);
}

void FillCapsule(Canvas& cv, Pt a, Pt b, float ra, float rb, Color col, Blend blend)
{
    float m = std::max(ra, rb);
    FillShape(cv, std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
              std::max(a.y, b.y) + m,
              [&](float x, float y) {
                  float t = 0;
                  float d = SegmentDistance({x, y}, a, b, &t);
                  return d - Lerp(ra, rb, t);
              },
              [&](float, float) { return col; }, blend);
}

void FillPolygon(Canvas& cv, const std::vector<Pt>& pts, Color col, Blend blend)
{
    // Fewer than three points draws nothing.
    if (pts.size() < 3) return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Pt p : pts) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    size_t n = pts.size();
    FillShape(cv, x0, y0, x1, y1,
              [&](float x, float y) {
                  Pt p{x, y};
                  float d = 1e9f;
                  bool inside = false;
                  // The even-odd ray-crossing test sets the sign, and the nearest edge over all
                  // edges gives the size. The crossing test divides by b.y - a.y only when the two
                  // ends lie on opposite sides of y, so that difference is never zero.
                  for (size_t i = 0, j = n - 1; i < n; j = i++) {
                      Pt a = pts[i], b = pts[j];
                      d = std::min(d, SegmentDistance(p, a, b));
                      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                          inside = !inside;
                  }
                  return inside ? -d : d;
              },
              [&](float, float) { return col; }, blend);
}

void FillRect(Canvas& cv, float x0, float y0, float x1, float y1, Color col, Blend blend)
{
    FillShape(cv, x0, y0, x1, y1,
              [&](float x, float y) {
                  // This is the signed distance of a box, positive outside and negative inside,
                  // taken as the largest of the four distances to its sides.
                  return std::max(std::max(x0 - x, x - x1), std::max(y0 - y, y - y1));
              },
              [&](float, float) { return col; }, blend);
}

void FillVerticalGradient(Canvas& cv, float y0, float y1, Color top, Color bottom)
{
    for (int y = 0; y < cv.h; ++y) {
        // Rows above y0 take top and rows below y1 take bottom. Each row is blended over the
        // canvas with its own alpha.
        float t = Clamp01((static_cast<float>(y) - y0) / (y1 - y0));
        Color c = Mix(top, bottom, t);
        for (int x = 0; x < cv.w; ++x) Put(cv, x, y, c, 1.0f);
    }
}

void FillRing(Canvas& cv, Pt c, float r, float t, Color col, Blend blend)
{
    float m = r + t;
    FillShape(cv, c.x - m, c.y - m, c.x + m, c.y + m,
              [&](float x, float y) { return std::fabs(Len(Pt{x, y} - c) - r) - t; },
              [&](float, float) { return col; }, blend);
}

// The falloff is Gaussian in units of radius, measured at pixel centres. The box reaches 2.5 radii
// because there k is about strength times 0.0019, under the 0.002 cut-off when the strength is at
// most 1.
void Glow(Canvas& cv, Pt c, float radius, Color col, float strength)
{
    float m = radius * 2.5f;
    int x0 = std::max(0, static_cast<int>(c.x - m)), x1 = std::min(cv.w - 1, static_cast<int>(c.x + m));
    int y0 = std::max(0, static_cast<int>(c.y - m)), y1 = std::min(cv.h - 1, static_cast<int>(c.y + m));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float d = Len(Pt{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c) / radius;
            float k = strength * std::exp(-d * d);
            if (k > 0.002f) Put(cv, x, y, col, k, ADD);
        }
    }
}

void GlowSegment(Canvas& cv, Pt a, Pt b, float radius, Color col, float strength)
{
    float m = radius * 2.5f;
    int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - m));
    int x1 = std::min(cv.w - 1, static_cast<int>(std::max(a.x, b.x) + m));
    int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - m));
    int y1 = std::min(cv.h - 1, static_cast<int>(std::max(a.y, b.y) + m));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // This is the same Gaussian falloff as Glow, but it is measured to the nearest point
            // on the segment, so a line gets a glow with rounded ends.
            float d = SegmentDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b) / radius;
            float k = strength * std::exp(-d * d);
            if (k > 0.002f) Put(cv, x, y, col, k, ADD);
        }
    }
}

// The first pass grows the alpha by radius with a soft edge: with radius 1.5, a neighbour at
// distance 1 counts fully, one at about 1.41 counts 0.59, and one at 2 not at all. The second pass
// composites col under the existing pixels, so the outline shows only where the pixel is not
// already opaque.
void Outline(Canvas& cv, Color col, float radius)
{
    int r = static_cast<int>(std::ceil(radius));
    std::vector<float> grown(cv.px.size(), 0.0f);
    for (int y = 0; y < cv.h; ++y) {
        for (int x = 0; x < cv.w; ++x) {
            float m = 0;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= cv.w || sy >= cv.h) continue;
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    float k = Clamp01(radius + 0.5f - d);
                    m = std::max(m, cv.at(sx, sy).a * k);
                }
            }
            grown[static_cast<size_t>(y * cv.w + x)] = m;
        }
    }
    for (size_t i = 0; i < cv.px.size(); ++i) {
        Color& d = cv.px[i];
        float under = grown[i] * col.a * (1 - d.a);
        d.r += col.r * under;
        d.g += col.g * under;
        d.b += col.b * under;
        d.a += under;
    }
}

void RimLight(Canvas& cv, float amount)
{
    // Reads come from a copy so that pixels already brightened do not change the alpha that their
    // neighbours compare against.
    std::vector<Color> src = cv.px;
    auto alphaAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= cv.w || y >= cv.h) return 0.0f;
        return src[static_cast<size_t>(y * cv.w + x)].a;
    };
    for (int y = 0; y < cv.h; ++y) {
        for (int x = 0; x < cv.w; ++x) {
            Color& d = cv.at(x, y);
            if (d.a <= 0) continue;
            // Pixels whose up-left neighbour is more transparent are lit, and those more
            // transparent at 2 right and 3 down are darkened. Channels are then capped at alpha so
            // the colour stays valid in premultiplied form.
            float lit = d.a - alphaAt(x - 2, y - 2);
            float dark = d.a - alphaAt(x + 2, y + 3);
            float k = 1.0f + amount * (Clamp01(lit) * 0.9f - Clamp01(dark) * 0.8f);
            d.r = std::min(d.a, d.r * k);
            d.g = std::min(d.a, d.g * k);
            d.b = std::min(d.a, d.b * k);
        }
    }
}

void Blit(Canvas& dst, const Canvas& src, int ox, int oy, Blend blend)
{
    for (int y = 0; y < src.h; ++y) {
        for (int x = 0; x < src.w; ++x) {
            const Color& s = src.at(x, y);
            // Fully transparent pixels are skipped, which also keeps the division below from
            // dividing by zero. Each source pixel is turned back to straight colour and Put with
            // its alpha as the coverage.
            if (s.a <= 0) continue;
            Color straight{s.r / s.a, s.g / s.a, s.b / s.a, 1.0f};
            Put(dst, x + ox, y + oy, straight, s.a, blend);
        }
    }
}

Canvas FlipX(const Canvas& src)
{
    Canvas out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.at(src.w - 1 - x, y) = src.at(x, y);
    return out;
}

// Only colour is scaled, so the shape keeps its coverage while it darkens.
void Dim(Canvas& cv, float k)
{
    for (Color& c : cv.px) {
        c.r *= k;
        c.g *= k;
        c.b *= k;
    }
}

// Gives effect art drawn on black a matching transparency: a pixel is as opaque as its brightest
// channel.
void AlphaFromBrightness(Canvas& cv)
{
    for (Color& c : cv.px) c.a = std::max(c.r, std::max(c.g, c.b));
}

// Uses the splitmix64 scheme: the state advances by a fixed odd step and is then mixed with
// xor-shifts and multiplies, so each seed gives a repeatable sequence.
uint64_t Rng::Next()
{
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits over 2^24 give a value in [0, 1).
float Rng::Uniform() { return static_cast<float>(Next() >> 40) / 16777216.0f; }

// Uses the 64-bit FNV-1a hash, which turns a name into a repeatable seed.
uint64_t HashString(const char* s)
{
    uint64_t h = 1469598103934665603ull;
    for (; *s; ++s) h = (h ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
    return h;
}

namespace {

// Hashes a lattice corner and the seed to a value in 0..1, with 1 included because the 24 bits are
// divided by 2^24 - 1.
float Lattice(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

}  // namespace

float Noise(float x, float y, uint32_t seed, int period)
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // A smoothstep weight gives the blend between corners a zero slope at each cell edge.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // A positive period wraps corners so the noise tiles. The double modulo handles negatives:
    // with period 8, a corner at -1 wraps to 7.
    auto wrap = [&](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    float a = Lattice(wrap(ix), wrap(iy), seed), b = Lattice(wrap(ix + 1), wrap(iy), seed);
    float c = Lattice(wrap(ix), wrap(iy + 1), seed), d = Lattice(wrap(ix + 1), wrap(iy + 1), seed);
    return Lerp(Lerp(a, b, tx), Lerp(c, d, tx), ty);
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave takes its own seed offset and doubles the frequency and the period, so
        // tiling still holds. Dividing by the sum of the amplitudes keeps the result in 0..1.
        sum += amp * Noise(x, y, seed + static_cast<uint32_t>(i) * 101u, period);
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / norm;
}

namespace {

SDL_Surface* ToSurface(const Canvas& cv, bool opaque)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, cv.w, cv.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < cv.h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < cv.w; ++x) {
            const Color& c = cv.at(x, y);
            float a = Clamp01(c.a);
            // PNG output divides out alpha to store straight colour: a pixel with alpha 0.5 and
            // red 0.25 becomes red 128 with alpha 128. Opaque output keeps the premultiplied
            // value, which is the art over black, so the same pixel becomes red 64.
            float inv = a > 0 ? 1.0f / a : 0.0f;
            if (opaque) inv = 1.0f;
            auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
            row[x * 4 + 0] = q(c.r * inv);
            row[x * 4 + 1] = q(c.g * inv);
            row[x * 4 + 2] = q(c.b * inv);
            row[x * 4 + 3] = opaque ? 255 : q(a);
        }
    }
    return s;
}

}  // namespace

bool SavePng(const Canvas& cv, const std::string& path)
{
    SDL_Surface* s = ToSurface(cv, false);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool SaveJpg(const Canvas& cv, const std::string& path, int quality)
{
    SDL_Surface* s = ToSurface(cv, true);
    bool ok = s && IMG_SaveJPG(s, path.c_str(), quality) == 0;
    SDL_FreeSurface(s);
    return ok;
}
