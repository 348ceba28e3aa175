// The kit's own drawing of pictures, straight into the back buffer: in the
// drawing offscreen host, and in a window that has only SDL's software
// renderer.
//
// Every draw goes in one pass from the picture to the screen: each screen
// pixel of the draw is mapped back into the picture (through the turn, the
// scale and the mirror of the draw, or the two triangles of a quad), so
// nothing is drawn outside the screen and no surface is made per draw. A row
// is drawn in two steps: the texels it shows are fetched (nearest or
// bilinear, as the draw mode says) into a row buffer, then tinted, weighted
// and blended into the screen by loops over plain arrays that the compiler
// vectorises.
//
// The blends are those of SDL's renderers, in the same integer steps: the
// colour is tinted by the draw brightness, the alpha weighted by the blend
// strength, then alpha blending gives c·a + d·(1 − a) and additive blending
// d + c·a, saturated.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/kit_internal.h"

namespace kit {

namespace {

// x / 255 rounded down, exact for x up to 255 · 255, in shifts alone.
inline uint32_t Div255(uint32_t x) {
    return (x + 1u + (x >> 8u)) >> 8u;
}

// The draw state, as the blend loops take it.
struct Blend {
    int mode;                 // DX_BLENDMODE_*
    uint32_t strength;        // alpha weight, 0..255 (255 without a blend)
    uint32_t r, g, b;         // draw brightness
    uint32_t opaque;          // 255 to ignore the picture's alpha, else 0
};

// The texels of one screen row, fetched before they are blended, and room
// for the two frame rows an upright bilinear row mixes first.
constexpr int LEVEL_PADDING = 8;

struct Row {
    uint32_t texel[SCREEN_W];
    uint32_t mixed[2 * SCREEN_W + LEVEL_PADDING];
};

// ---- blending a row of texels into the screen ---------------------------

// The row loops are written once, as bodies the compiler inlines, and built
// twice below: for any x86-64 and with AVX2 (eight pixels a step, and 32-bit
// multiplies of its own).
#define ROW_BODY inline __attribute__((always_inline))

enum class Isa { PLAIN, AVX2 };

// Plain copy: no blend and no alpha; only the brightness tints.
ROW_BODY void CopyRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                      const Blend& k) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i];
        const uint32_t r = Div255(((s >> 16u) & 0xFFu) * k.r);
        const uint32_t g = Div255(((s >> 8u) & 0xFFu) * k.g);
        const uint32_t b = Div255((s & 0xFFu) * k.b);
        dst[i] = 0xFF000000u | (r << 16u) | (g << 8u) | b;
    }
}

// One channel of alpha blending: the tinted colour weighted by a over the
// screen's weighted by 255 − a.
inline uint32_t Over(uint32_t s, uint32_t d, uint32_t a) {
    return Div255(s * a) + Div255((255u - a) * d);
}

// A channel of the texel s (at shift) tinted by the brightness, which at
// full brightness leaves it as it is.
template <bool TINTED>
inline uint32_t Tint(uint32_t s, unsigned shift, uint32_t bright) {
    const uint32_t c = (s >> shift) & 0xFFu;
    return TINTED ? Div255(c * bright) : c;
}

// The blend of one channel: c (tinted) over d with the weight a.
using ChannelBlend = uint32_t (*)(uint32_t c, uint32_t d, uint32_t a);

template <bool TINTED, ChannelBlend BLEND>
ROW_BODY void BlendLoop(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                        const Blend& k) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = Div255(((s >> 24u) | k.opaque) * k.strength);
        const uint32_t r = BLEND(Tint<TINTED>(s, 16u, k.r), (d >> 16u) & 0xFFu, a);
        const uint32_t g = BLEND(Tint<TINTED>(s, 8u, k.g), (d >> 8u) & 0xFFu, a);
        const uint32_t b = BLEND(Tint<TINTED>(s, 0u, k.b), d & 0xFFu, a);
        dst[i] = 0xFF000000u | (r << 16u) | (g << 8u) | b;
    }
}

ROW_BODY void AlphaRow(uint32_t* dst, const uint32_t* src, int n, const Blend& k) {
    BlendLoop<true, Over>(dst, src, n, k);
}

ROW_BODY void AlphaRowUntinted(uint32_t* dst, const uint32_t* src, int n, const Blend& k) {
    BlendLoop<false, Over>(dst, src, n, k);
}

// One channel of additive blending, saturated at white.
inline uint32_t Add(uint32_t s, uint32_t d, uint32_t a) {
    return std::min(Div255(s * a) + d, 255u);
}

ROW_BODY void AddRow(uint32_t* dst, const uint32_t* src, int n, const Blend& k) {
    BlendLoop<true, Add>(dst, src, n, k);
}

ROW_BODY void AddRowUntinted(uint32_t* dst, const uint32_t* src, int n, const Blend& k) {
    BlendLoop<false, Add>(dst, src, n, k);
}

// The copy at full brightness, the backgrounds' and the tiles' draw.
ROW_BODY void OpaqueRow(uint32_t* __restrict dst, const uint32_t* __restrict src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
}

using RowLoop = void (*)(uint32_t*, const uint32_t*, int, const Blend&);

constexpr int RUN = 8;

// Sprites, tiles and glows are mostly wholly clear or wholly opaque: a run
// of eight such texels is passed over or copied, and only the others go
// through the blend.
void BlendByRuns(uint32_t* dst, const uint32_t* src, int n, const Blend& k, RowLoop blend,
                 bool copyOpaque) {
    int i = 0;
    for (; i + RUN <= n; i += RUN) {
        uint32_t all = 0xFFu, any = 0;
        for (int j = 0; j < RUN; ++j) {
            all &= src[i + j] >> 24u;
            any |= src[i + j] >> 24u;
        }
        if (any == 0) continue;
        if (all == 0xFFu && copyOpaque) {
            std::memcpy(dst + i, src + i, RUN * sizeof *src);
        } else {
            blend(dst + i, src + i, RUN, k);
        }
    }
    blend(dst + i, src + i, n - i, k);
}

// ---- fetching the texels of a row ----------------------------------------

// A frame of a picture: its top-left texel and size, its rows pitch apart.
struct Frame {
    const uint32_t* pixels;
    int pitch;
    int w, h;
};

// A screen row's span mapped back into the frame: texel coordinates
// (u, v) at the span's first pixel centre and their steps per pixel.
struct Span {
    int x0, x1;               // screen columns [x0, x1)
    double u, v, du, dv;
};

inline int ClampIndex(int i, int last) {
    return i < 0 ? 0 : (i > last ? last : i);
}

// Texel coordinates in 16.16 fixed point: a span stays inside its frame, at
// most 8192 texels, and over a row of the screen the steps' rounding adds
// up to less than a hundredth of a texel.
constexpr double FIXED_ONE = 65536.0;

int Fixed(double v) {
    const double fixed = std::clamp(v, -32768.0, 32767.0) * FIXED_ONE;
    return static_cast<int>(fixed + (fixed < 0.0 ? -0.5 : 0.5));
}

ROW_BODY void FetchNearest(const Frame& f, const Span& s, uint32_t* __restrict out) {
    const int n = s.x1 - s.x0;
    const int lastX = f.w - 1, lastY = f.h - 1;
    const int u = Fixed(s.u), v = Fixed(s.v), du = Fixed(s.du), dv = Fixed(s.dv);
    for (int i = 0; i < n; ++i) {
        const int tx = ClampIndex((u + du * i) >> 16, lastX);
        const int ty = ClampIndex((v + dv * i) >> 16, lastY);
        out[i] = f.pixels[ty * f.pitch + tx];
    }
}

// a and b mixed by t/256, two channels at a time.
// Each channel is a·256 + (b − a)·t, which lies in 0..65280: the borrows
// between the two channels of a pair cancel out, one multiply per pair.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t t) {
    const uint32_t a1 = a & 0xFF00FFu, b1 = b & 0xFF00FFu;
    const uint32_t a2 = (a >> 8u) & 0xFF00FFu, b2 = (b >> 8u) & 0xFF00FFu;
    const uint32_t rb = (((a1 << 8u) + (b1 - a1) * t) >> 8u) & 0xFF00FFu;
    const uint32_t ag = (((a2 << 8u) + (b2 - a2) * t) >> 8u) & 0xFF00FFu;
    return rb | (ag << 8u);
}

// Bilinear: the four texels round the point, the frame's edge texels
// repeated beyond it (a frame of a sheet never shows its neighbours).
ROW_BODY void FetchBilinear(const Frame& f, const Span& s, uint32_t* __restrict out) {
    const int n = s.x1 - s.x0;
    const int lastX = f.w - 1, lastY = f.h - 1;
    const int u = Fixed(s.u - 0.5), v = Fixed(s.v - 0.5), du = Fixed(s.du), dv = Fixed(s.dv);
    for (int i = 0; i < n; ++i) {
        const int fu = u + du * i, fv = v + dv * i;
        const auto tu = static_cast<uint32_t>((fu >> 8) & 0xFF);
        const auto tv = static_cast<uint32_t>((fv >> 8) & 0xFF);
        const int x = fu >> 16, y = fv >> 16;
        const int xa = ClampIndex(x, lastX), xb = ClampIndex(x + 1, lastX);
        const int top = ClampIndex(y, lastY) * f.pitch;
        const int bottom = ClampIndex(y + 1, lastY) * f.pitch;
        out[i] = Mix(Mix(f.pixels[top + xa], f.pixels[top + xb], tu),
                     Mix(f.pixels[bottom + xa], f.pixels[bottom + xb], tu), tv);
    }
}

#if defined(__x86_64__)
// Two channels of eight pixels, each in the low byte of a 16-bit lane,
// mixed by the weights t (0 to 255) in those lanes: each channel's
// a·256 + (b − a)·t comes out exactly as in Mix.
__attribute__((target("avx2"))) inline __m256i MixLanes(__m256i a, __m256i b, __m256i t) {
    const __m256i sum =
        _mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), t));
    return _mm256_srli_epi16(sum, 8);
}

// Eight pixels of a level row a step, for FetchBilinearLevel, where the row
// is not shrunk: eight pixels then reach at most nine neighbouring columns
// of the mix, which two loads and two shuffles bring to them. A row that is
// no multiple of eight ends with eight pixels that overlap the step before.
// False, having done nothing, for a shrunk row or one under eight pixels.
__attribute__((target("avx2"))) bool MixLevelByEights(const uint32_t* mixed, int u, int du,
                                                       int first, int n, uint32_t* out) {
    if (du > 65536 || du < -65536 || n < 8) return false;
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i lanes = _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                             _mm256_set1_epi32(du));
    for (int step = 0; step < n; step += 8) {
        const int i = std::min(step, n - 8);
        const __m256i fu = _mm256_add_epi32(_mm256_set1_epi32(u + du * i), lanes);
        const int x0 = ((u + du * i) >> 16) - first, x7 = ((u + du * (i + 7)) >> 16) - first;
        const int left = std::min(x0, x7);
        const __m256i at = _mm256_sub_epi32(_mm256_srai_epi32(fu, 16),
                                            _mm256_set1_epi32(first + left));
        const auto* from = reinterpret_cast<const __m256i*>(mixed + left);
        const __m256i a = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(from), at);
        const __m256i b = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mixed + left + 1)), at);
        __m256i t = _mm256_and_si256(_mm256_srli_epi32(fu, 8), _mm256_set1_epi32(0xFF));
        t = _mm256_or_si256(t, _mm256_slli_epi32(t, 16));
        const __m256i rb =
            MixLanes(_mm256_and_si256(a, lowBytes), _mm256_and_si256(b, lowBytes), t);
        const __m256i ag = MixLanes(_mm256_and_si256(_mm256_srli_epi32(a, 8), lowBytes),
                                    _mm256_and_si256(_mm256_srli_epi32(b, 8), lowBytes), t);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_or_si256(rb, _mm256_slli_epi32(ag, 8)));
    }
    return true;
}
#endif

// Bilinear along a row of an upright draw, scaled or not, whose pixels all
// lie between the same two frame rows: those are mixed once for the
// columns the span reaches (the frame's edge columns standing in for those
// beyond it), and each pixel then mixes two neighbours of the mix, a third
// of the work. The turned draws mix across first; the two orders differ by
// a rounding step at most. False, having fetched nothing, when the span
// reaches more columns than the mix has room for.
template <Isa ISA>
ROW_BODY bool FetchBilinearLevel(const Frame& f, const Span& s, uint32_t* __restrict out,
                                 uint32_t* __restrict mixed) {
    const int n = s.x1 - s.x0;
    const int lastX = f.w - 1, lastY = f.h - 1;
    const int u = Fixed(s.u - 0.5), v = Fixed(s.v - 0.5), du = Fixed(s.du);
    const int ends[2] = {u >> 16, (u + du * (n - 1)) >> 16};
    const int first = std::min(ends[0], ends[1]), last = std::max(ends[0], ends[1]) + 1;
    if (last - first >= 2 * SCREEN_W) return false;
    const auto tv = static_cast<uint32_t>((v >> 8) & 0xFF);
    const uint32_t* top = f.pixels + ClampIndex(v >> 16, lastY) * f.pitch;
    const uint32_t* bottom = f.pixels + ClampIndex((v >> 16) + 1, lastY) * f.pitch;
    // Columns beyond the frame repeat its edge columns.
    int x = first;
    for (; x <= last && x < 0; ++x) mixed[x - first] = Mix(top[0], bottom[0], tv);
    for (const int inside = std::min(last, lastX); x <= inside; ++x) {
        mixed[x - first] = Mix(top[x], bottom[x], tv);
    }
    for (; x <= last; ++x) mixed[x - first] = Mix(top[lastX], bottom[lastX], tv);
    // Eight loads past the last column may read the padding, never show it.
    std::fill_n(mixed + (last - first + 1), LEVEL_PADDING, 0u);
#if defined(__x86_64__)
    if constexpr (ISA == Isa::AVX2) {
        if (MixLevelByEights(mixed, u, du, first, n, out)) return true;
    }
#endif
    for (int i = 0; i < n; ++i) {
        const int fu = u + du * i;
        const int at = (fu >> 16) - first;
        out[i] = Mix(mixed[at], mixed[at + 1], static_cast<uint32_t>((fu >> 8) & 0xFF));
    }
    return true;
}

// ---- the row loops, chosen once -------------------------------------------

// A body built as a function of its own: for any x86-64, or with AVX2.
template <Isa ISA, auto BODY, typename = std::remove_pointer_t<decltype(BODY)>>
struct Built;

template <auto BODY, typename R, typename... A>
struct Built<Isa::PLAIN, BODY, R(A...)> {
    static R Loop(A... a) { return BODY(a...); }
};

#if defined(__x86_64__)
template <auto BODY, typename R, typename... A>
struct Built<Isa::AVX2, BODY, R(A...)> {
    __attribute__((target("avx2"))) static R Loop(A... a) { return BODY(a...); }
};
#endif

struct RowLoops {
    RowLoop copy, alpha, alphaUntinted, add, addUntinted;
    void (*opaque)(uint32_t*, const uint32_t*, int);
    void (*fetchNearest)(const Frame&, const Span&, uint32_t*);
    void (*fetchBilinear)(const Frame&, const Span&, uint32_t*);
    bool (*fetchBilinearLevel)(const Frame&, const Span&, uint32_t*, uint32_t*);
};

template <Isa ISA>
constexpr RowLoops ROW_LOOPS = {
    Built<ISA, CopyRow>::Loop,
    Built<ISA, AlphaRow>::Loop,
    Built<ISA, AlphaRowUntinted>::Loop,
    Built<ISA, AddRow>::Loop,
    Built<ISA, AddRowUntinted>::Loop,
    Built<ISA, OpaqueRow>::Loop,
    Built<ISA, FetchNearest>::Loop,
    Built<ISA, FetchBilinear>::Loop,
    Built<ISA, FetchBilinearLevel<ISA>>::Loop,
};

// The AVX2 loops where asked for and the processor has them.
const RowLoops* LoopsFor([[maybe_unused]] bool avx2) {
#if defined(__x86_64__)
    __builtin_cpu_init();   // may run before the library's own constructors
    if (avx2 && __builtin_cpu_supports("avx2")) return &ROW_LOOPS<Isa::AVX2>;
#endif
    return &ROW_LOOPS<Isa::PLAIN>;
}

// Chosen as the program starts, in a table rather than by the loader's
// resolvers of target clones: those run before a sanitizer's runtime is
// ready to watch them.
const RowLoops* Rows = LoopsFor(true);

void BlendRow(uint32_t* dst, const uint32_t* src, int n, const Blend& k) {
    const RowLoops& loops = *Rows;
    const bool tinted = (k.r & k.g & k.b) != 255u;
    const bool plain = !tinted && k.strength == 255u;
    if (k.mode == DX_BLENDMODE_ADD) {
        const RowLoop add = tinted ? loops.add : loops.addUntinted;
        if (k.opaque) {
            add(dst, src, n, k);
        } else {
            BlendByRuns(dst, src, n, k, add, false);
        }
    } else if (k.opaque == 0) {
        BlendByRuns(dst, src, n, k, tinted ? loops.alpha : loops.alphaUntinted, plain);
    } else if (k.mode == DX_BLENDMODE_ALPHA) {
        (tinted ? loops.alpha : loops.alphaUntinted)(dst, src, n, k);
    } else if (plain) {
        loops.opaque(dst, src, n);
    } else {
        loops.copy(dst, src, n, k);
    }
}

// Draws one span of a row.
void DrawSpan(const Frame& f, const Span& s, int y, bool bilinear, const Blend& k, Row* row) {
    if (s.x1 <= s.x0) return;
    uint32_t* dst = static_cast<uint32_t*>(S().backBuffer->pixels) + y * SCREEN_W + s.x0;
    // An unscaled, unturned row reads its texels where they lie; placed on
    // whole pixels, its pixel centres fall on texel centres, where bilinear
    // filtering gives the texels themselves.
    const bool upright = s.du == 1.0 && s.dv == 0.0;
    if (upright && s.u - std::floor(s.u) == 0.5 && s.v - std::floor(s.v) == 0.5) bilinear = false;
    if (!bilinear && upright) {
        const int tx = static_cast<int>(std::floor(s.u)), ty = static_cast<int>(std::floor(s.v));
        if (tx >= 0 && ty >= 0 && tx + (s.x1 - s.x0) <= f.w && ty < f.h) {
            BlendRow(dst, f.pixels + static_cast<ptrdiff_t>(ty) * f.pitch + tx, s.x1 - s.x0, k);
            return;
        }
    }
    if (bilinear) {
        if (s.dv != 0.0 || !Rows->fetchBilinearLevel(f, s, row->texel, row->mixed)) {
            Rows->fetchBilinear(f, s, row->texel);
        }
    } else {
        Rows->fetchNearest(f, s, row->texel);
    }
    BlendRow(dst, row->texel, s.x1 - s.x0, k);
}

// ---- where a draw lies on a row -------------------------------------------

// The columns whose pixel centres c satisfy lo <= a + b·c < hi, as a
// half-open range clipped to [x0, x1).
void Narrow(double a, double b, double lo, double hi, int* x0, int* x1) {
    if (b == 0.0) {
        if (!(a >= lo && a < hi)) *x1 = *x0;
        return;
    }
    // The bounds in screen columns, then the pixels either side of them
    // tested at their centres, so that a bound on a centre falls exactly.
    double first = (lo - a) / b, last = (hi - a) / b;
    if (b < 0.0) std::swap(first, last);
    const double limit = 4.0 * SCREEN_W;
    int from = static_cast<int>(std::clamp(std::ceil(first - 0.5), -limit, limit));
    int to = static_cast<int>(std::clamp(std::ceil(last - 0.5), -limit, limit));
    auto inside = [&](int c) {
        const double t = a + b * (c + 0.5);
        return t >= lo && t < hi;
    };
    if (!inside(from) && inside(from + 1)) ++from;
    if (inside(from - 1)) --from;
    if (to > from && !inside(to - 1)) --to;
    if (inside(to)) ++to;
    *x0 = std::max(*x0, from);
    *x1 = std::min(*x1, to);
}

Blend BlendOfState(bool useAlpha) {
    const State& s = S();
    Blend k;
    k.mode = s.draw.blendMode;
    k.strength = s.draw.blendMode == DX_BLENDMODE_NOBLEND ? 255u : s.draw.blendStrength;
    k.r = s.draw.brightR;
    k.g = s.draw.brightG;
    k.b = s.draw.brightB;
    k.opaque = useAlpha ? 0u : 255u;
    return k;
}

Frame FrameOf(const Texture& t, const SDL_Rect& src) {
    return {t.Pixels() + static_cast<ptrdiff_t>(src.y) * t.w + src.x, t.w, src.w, src.h};
}

// A row or column number, held to a range where the conversion is defined.
int Whole(double v) {
    return static_cast<int>(v > -1.0e7 ? (v < 1.0e7 ? v : 1.0e7) : -1.0e7);
}

// The screen rows [*top, *bottom) that rows of centres between y0 and y1
// may hold.
void RowsBetween(double y0, double y1, int* top, int* bottom) {
    *top = std::max(0, Whole(std::floor(y0)));
    *bottom = std::min(SCREEN_H, Whole(std::ceil(y1)));
}

// One triangle of a quad: its corners on the pixel grid and the frame
// texel each shows.
struct Corner {
    double x, y, u, v;
};

// A pixel is the triangle's when its centre lies inside it, or on an edge
// with the inside to its right or below it (a left or top edge): triangles
// sharing an edge never both draw a pixel on it, nor leave it out. With the
// corners on whole pixels every edge sum at a pixel centre is a multiple of
// one half, so "above 0" is ">= 0.25" exactly.
void DrawTriangle(const Frame& f, Corner p0, Corner p1, Corner p2, bool bilinear,
                  const Blend& k, Row* row) {
    double area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
    if (area == 0.0) return;
    if (area < 0.0) {
        std::swap(p1, p2);
        area = -area;
    }
    // The frame point as u = p0.u + uX·(x − p0.x) + uY·(y − p0.y), v likewise.
    const double e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p2.x - p0.x, e2y = p2.y - p0.y;
    const double uX = ((p1.u - p0.u) * e2y - (p2.u - p0.u) * e1y) / area;
    const double uY = ((p2.u - p0.u) * e1x - (p1.u - p0.u) * e2x) / area;
    const double vX = ((p1.v - p0.v) * e2y - (p2.v - p0.v) * e1y) / area;
    const double vY = ((p2.v - p0.v) * e1x - (p1.v - p0.v) * e2x) / area;
    const Corner* edges[3][2] = {{&p0, &p1}, {&p1, &p2}, {&p2, &p0}};
    int top, bottom;
    RowsBetween(std::min({p0.y, p1.y, p2.y}), std::max({p0.y, p1.y, p2.y}), &top, &bottom);
    for (int Y = top; Y < bottom; ++Y) {
        const double yc = Y + 0.5;
        Span span = {0, SCREEN_W, 0, 0, uX, vX};
        for (const auto& edge : edges) {
            const Corner &a = *edge[0], &b = *edge[1];
            // The edge sum along the row: (b − a) × (centre − a).
            const double slope = a.y - b.y;
            const double at0 = (b.x - a.x) * (yc - a.y) - slope * a.x;
            const bool owned = slope > 0.0 || (slope == 0.0 && b.x > a.x);
            Narrow(at0, slope, owned ? 0.0 : 0.25, HUGE_VAL, &span.x0, &span.x1);
        }
        span.u = p0.u + uX * (span.x0 + 0.5 - p0.x) + uY * (yc - p0.y);
        span.v = p0.v + vX * (span.x0 + 0.5 - p0.x) + vY * (yc - p0.y);
        DrawSpan(f, span, Y, bilinear, k, row);
    }
}

}  // namespace

bool BlitStrengthDraws() {
    const State& s = S();
    return s.draw.blendMode == DX_BLENDMODE_NOBLEND || s.draw.blendStrength > 0;
}

void BlitPicture(const Texture& t, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                 bool flip, bool useAlpha) {
    if (!std::isfinite(angle) || !std::isfinite(dst.x) || !std::isfinite(dst.y) ||
        !std::isfinite(dst.w) || !std::isfinite(dst.h))
        return;
    // The draw's rectangle in whole pixels, truncated toward zero, as the
    // SDL's renderers place their copies.
    const double x = std::trunc(dst.x), y = std::trunc(dst.y);
    const double w = std::trunc(dst.w), h = std::trunc(dst.h);
    if (w < 1.0 || h < 1.0) return;
    SDL_RenderFlush(S().renderer);   // text and boxes drawn before this draw
    const Frame frame = FrameOf(t, src);
    const Blend k = BlendOfState(useAlpha);
    const bool bilinear = S().draw.drawMode == DX_DRAWMODE_BILINEAR;
    // A screen point q maps to the frame point
    //   centre(frame) + scale⁻¹ · turn(−angle) · (q − centre(draw)),
    // mirrored across the frame's width when flipped.
    const double cx = x + 0.5 * w, cy = y + 0.5 * h;
    const double sx = src.w / w, sy = src.h / h;
    const double c = angle == 0.0 ? 1.0 : std::cos(angle), s = angle == 0.0 ? 0.0 : std::sin(angle);
    const double mirror = flip ? -1.0 : 1.0;
    // u = u0 + uX·X + uY·Y and v likewise, for screen pixel centres (X, Y).
    const double uX = mirror * c * sx, uY = mirror * s * sx;
    const double vX = -s * sy, vY = c * sy;
    const double u0 = 0.5 * src.w - uX * cx - uY * cy;
    const double v0 = 0.5 * src.h - vX * cx - vY * cy;
    const double reach = angle == 0.0 ? 0.5 * h : 0.5 * std::hypot(w, h);
    int top, bottom;
    RowsBetween(cy - reach, cy + reach, &top, &bottom);
    Row row;
    for (int Y = top; Y < bottom; ++Y) {
        const double yc = Y + 0.5;
        const double ua = u0 + uY * yc, va = v0 + vY * yc;
        Span span = {0, SCREEN_W, 0, 0, uX, vX};
        if (angle == 0.0) {
            // Upright: the columns of the rectangle itself.
            span.x0 = std::max(0, Whole(x));
            span.x1 = std::min(SCREEN_W, Whole(x + w));
        } else {
            Narrow(ua, uX, 0.0, src.w, &span.x0, &span.x1);
            Narrow(va, vX, 0.0, src.h, &span.x0, &span.x1);
        }
        span.u = ua + uX * (span.x0 + 0.5);
        span.v = va + vX * (span.x0 + 0.5);
        DrawSpan(frame, span, Y, bilinear, k, &row);
    }
}

// A quad standing upright (a bar, a gauge, mirrored or not) is one
// rectangle of pixels under one mapping, and its rows need no edge sums.
bool DrawUprightQuad(const Frame& f, const Corner p[4], bool bilinear, const Blend& k,
                     Row* row) {
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) return false;
    const double w = p[1].x - p[0].x, h = p[3].y - p[0].y;
    if (w == 0.0 || h == 0.0) return true;
    int top, bottom;
    RowsBetween(std::min(p[0].y, p[3].y), std::max(p[0].y, p[3].y), &top, &bottom);
    const int x0 = std::max(0, Whole(std::min(p[0].x, p[1].x)));
    const int x1 = std::min(SCREEN_W, Whole(std::max(p[0].x, p[1].x)));
    const double du = f.w / w, dv = f.h / h;
    for (int Y = top; Y < bottom; ++Y) {
        const Span span = {x0, x1, (x0 + 0.5 - p[0].x) * du, (Y + 0.5 - p[0].y) * dv, du, 0.0};
        DrawSpan(f, span, Y, bilinear, k, row);
    }
    return true;
}

void BlitQuad(const Texture& t, const SDL_Rect& src, const float corners[8], bool useAlpha) {
    if (!std::all_of(corners, corners + 8, [](float c) { return std::isfinite(c); })) return;
    SDL_RenderFlush(S().renderer);
    const Frame frame = FrameOf(t, src);
    const Blend k = BlendOfState(useAlpha);
    const bool bilinear = S().draw.drawMode == DX_DRAWMODE_BILINEAR;
    const double w = src.w, h = src.h;
    const Corner p[4] = {{corners[0], corners[1], 0, 0}, {corners[2], corners[3], w, 0},
                         {corners[4], corners[5], w, h}, {corners[6], corners[7], 0, h}};
    Row row;
    if (DrawUprightQuad(frame, p, bilinear, k, &row)) return;
    DrawTriangle(frame, p[0], p[1], p[2], bilinear, k, &row);
    DrawTriangle(frame, p[0], p[2], p[3], bilinear, k, &row);
}

}  // namespace kit

bool HostChooseRowLoops(bool avx2) {
    kit::Rows = kit::LoopsFor(avx2);
    return kit::Rows != &kit::ROW_LOOPS<kit::Isa::PLAIN>;
}
