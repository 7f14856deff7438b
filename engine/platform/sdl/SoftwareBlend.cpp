#include "engine/platform/sdl/SoftwareBlend.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine::software_blend {

namespace {

// Pixels taken eight at a time: enough for a run to pay for the test, few
// enough that a picture's soft edges still find whole runs.
constexpr int kRun = 8;

// RGBA32 (ABGR in a word) to XRGB: red and blue change places.
// x * y / 255 for channels, without dividing: in 16 bits, which hold 255 *
// 255 and the rounding, so that the compiler takes eight at a time.
inline Uint32 mul255(Uint32 x, Uint32 y) {
    const auto p = static_cast<Uint16>(static_cast<Uint16>(x) * static_cast<Uint16>(y));
    return static_cast<Uint16>(static_cast<Uint16>(p + 1 + (p >> 8)) >> 8);
}

inline Uint32 swapped(Uint32 s) { return (s & 0xff00u) | ((s & 0xffu) << 16) | ((s >> 16) & 0xffu); }

inline Uint32 copiedBlend(Uint32 s, Uint32 d) {
    const Uint32 alpha = s >> 24;
    if (alpha == 0) return d;
    if (alpha == 255) return 0xff000000u | swapped(s);
    // Two channels at once, shifting by 8 for dividing by 255, as SDL does;
    // its carries between the channels are part of its pixels.
    Uint32 s1 = s & 0xff00ffu;
    s1 = (s1 >> 16) | (s1 << 16);
    s &= 0xff00u;
    Uint32 d1 = d & 0xff00ffu;
    d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xff00ffu;
    const Uint32 dalpha = alpha + ((d >> 24) * (alpha ^ 0xffu) >> 8);
    d &= 0xff00u;
    d = (d + ((s - d) * alpha >> 8)) & 0xff00u;
    return d1 | d | (dalpha << 24);
}

// SDL's blend of its ARGB copy of s onto d: its MMX one, each channel (the
// fourth too) weighted by alpha and the rest by 255 - alpha, each shifted by 8.
inline Uint32 convertedBlend(Uint32 s, Uint32 d) {
    const Uint32 alpha = s >> 24;
    if (alpha == 0) return d;
    const Uint32 argb = (s & 0xff000000u) | swapped(s);
    if (alpha == 255) return argb;
    Uint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 weight = shift == 24 ? 255 : alpha;
        const Uint32 channel = (((argb >> shift) & 0xffu) * weight >> 8) + (((d >> shift) & 0xffu) * (255 - alpha) >> 8);
        out |= std::min(channel, 255u) << shift;
    }
    return out;
}

// SDL's blend of source channels (the colour multiplied in) onto d. SDL
// multiplies by alpha only below 255, but x * 255 / 255 is x: done always,
// without a branch, the compiler turns a run of them into vector code.
inline Uint32 blendChannels(Uint32 r, Uint32 g, Uint32 b, Uint32 a, Uint32 d) {
    r = mul255(r, a);
    g = mul255(g, a);
    b = mul255(b, a);
    r += mul255(255 - a, (d >> 16) & 0xffu);
    g += mul255(255 - a, (d >> 8) & 0xffu);
    b += mul255(255 - a, d & 0xffu);
    // SDL leaves the fourth byte clear here.
    return (r << 16) | (g << 8) | b;
}

inline Uint32 scaledBlend(Uint32 s, Uint32 d) { return blendChannels(s & 0xffu, (s >> 8) & 0xffu, (s >> 16) & 0xffu, s >> 24, d); }

// The alpha of every pixel of the run at s ANDed (all) and ORed (any).
inline void runAlphas(const Uint32* s, Uint32& all, Uint32& any) {
    all = 0xffffffffu;
    any = 0;
    for (int k = 0; k < kRun; ++k) {
        all &= s[k];
        any |= s[k];
    }
    all >>= 24;
    any >>= 24;
}

// Each pixel through blend, but runs of opaque pixels through opaque and of
// clear ones through clear, each stretch of them in one loop the compiler
// turns into vector code.
template <typename Opaque, typename Clear, typename Blend>
inline void blendInRuns(const Uint32* s, Uint32* d, int count, Opaque opaque, Clear clear, Blend blend) {
    int i = 0;
    while (i < count) {
        int end = i;
        Uint32 all = 0, any = 0;
        while (end + kRun <= count && (runAlphas(s + end, all, any), all == 255)) end += kRun;
        if (end > i) {
            for (int k = i; k < end; ++k) d[k] = opaque(s[k], d[k]);
            i = end;
            continue;
        }
        while (end + kRun <= count && (runAlphas(s + end, all, any), any == 0)) end += kRun;
        if (end > i) {
            for (int k = i; k < end; ++k) d[k] = clear(d[k]);
            i = end;
            continue;
        }
        end = std::min(i + kRun, count);
        for (int k = i; k < end; ++k) d[k] = blend(s[k], d[k]);
        i = end;
    }
}

// s's channels with color multiplied in, as SDL multiplies it (only where
// color is not 255, which changes nothing either).
struct Modulated {
    Modulated(Uint32 s, SDL_Color c)
        : r(mul255(s & 0xffu, c.r)), g(mul255((s >> 8) & 0xffu, c.g)), b(mul255((s >> 16) & 0xffu, c.b)), a(mul255(s >> 24, c.a)) {}
    Uint32 r, g, b, a;
};

#ifdef __SSE2__
// mul255 in each of eight 16-bit lanes.
inline __m128i mul255x8(__m128i x, __m128i y) {
    const __m128i p = _mm_mullo_epi16(x, y);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_set1_epi16(1)), _mm_srli_epi16(p, 8)), 8);
}

// Four pixels of an RGBA32 picture with a colour multiplied in, as Modulated:
// their channels in the target's order (blue, green, red, then alpha), 16 bits
// each, two pixels a half; and each pixel's alpha in its three colour lanes,
// 0 in its fourth.
struct ModulatedFour {
    __m128i low, high, lowAlpha, highAlpha;
};

class FourModulator {
public:
    explicit FourModulator(SDL_Color c)
        : color_(_mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b)), alphaColor_(_mm_set1_epi32(c.a)) {}
    ModulatedFour operator()(const Uint32* source) const {
        const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(0xff);
        const __m128i noAlpha = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        const __m128i alpha = mul255x8(_mm_srli_epi32(s, 24), alphaColor_);
        const __m128i alphas = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        s = _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(static_cast<int>(0xff00ff00u))),
                         _mm_or_si128(_mm_and_si128(_mm_srli_epi32(s, 16), low), _mm_slli_epi32(_mm_and_si128(s, low), 16)));
        return {mul255x8(_mm_unpacklo_epi8(s, zero), color_), mul255x8(_mm_unpackhi_epi8(s, zero), color_),
                _mm_and_si128(_mm_unpacklo_epi32(alphas, alphas), noAlpha),
                _mm_and_si128(_mm_unpackhi_epi32(alphas, alphas), noAlpha)};
    }

private:
    __m128i color_, alphaColor_;
};

// The modulated rows four pixels at a time, as far as whole fours go; each
// returns how far. The compiler's own vector code for the scalar loops takes
// about twice as long. SDL leaves the fourth byte clear in both.
int addModulatedFours(const Uint32* source, Uint32* target, int count, SDL_Color c) {
    const FourModulator modulated(c);
    const __m128i rgb = _mm_set1_epi32(0xffffff);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const ModulatedFour m = modulated(source + i);
        auto* out = reinterpret_cast<__m128i*>(target + i);
        const __m128i added = _mm_packus_epi16(mul255x8(m.low, m.lowAlpha), mul255x8(m.high, m.highAlpha));
        // Added with saturation, byte by byte, as SDL clamps each sum at 255.
        _mm_storeu_si128(out, _mm_and_si128(_mm_adds_epu8(added, _mm_loadu_si128(out)), rgb));
    }
    return i;
}

int blendModulatedFours(const Uint32* source, Uint32* target, int count, SDL_Color c) {
    const FourModulator modulated(c);
    const __m128i rgb = _mm_set1_epi32(0xffffff), zero = _mm_setzero_si128(), opaque = _mm_set1_epi16(255);
    const auto blendHalf = [&](__m128i s, __m128i alpha, __m128i d) {
        return _mm_add_epi16(mul255x8(s, alpha), mul255x8(_mm_sub_epi16(opaque, alpha), d));
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const ModulatedFour m = modulated(source + i);
        auto* out = reinterpret_cast<__m128i*>(target + i);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i blended = _mm_packus_epi16(blendHalf(m.low, m.lowAlpha, _mm_unpacklo_epi8(d, zero)),
                                                 blendHalf(m.high, m.highAlpha, _mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(out, _mm_and_si128(blended, rgb));
    }
    return i;
}
#endif

}  // namespace

void blendCopiedRow(const Uint32* source, Uint32* target, int count) {
    blendInRuns(
        source, target, count, [](Uint32 s, Uint32) { return 0xff000000u | swapped(s); }, [](Uint32 d) { return d; },
        copiedBlend);
}

void blendConvertedRow(const Uint32* source, Uint32* target, int count) {
    blendInRuns(
        source, target, count, [](Uint32 s, Uint32) { return 0xff000000u | swapped(s); }, [](Uint32 d) { return d; },
        convertedBlend);
}

void blendModulatedRow(const Uint32* source, Uint32* target, int count, SDL_Color c) {
#ifdef __SSE2__
    const int done = blendModulatedFours(source, target, count, c);
    source += done;
    target += done;
    count -= done;
#endif
    const auto modulated = [c](Uint32 s, Uint32 d) {
        const Modulated m(s, c);
        return blendChannels(m.r, m.g, m.b, m.a, d);
    };
    blendInRuns(
        source, target, count, modulated, [](Uint32 d) { return d & 0xffffffu; },
        modulated);
}

void addModulatedRow(const Uint32* source, Uint32* target, int count, SDL_Color c) {
    int i = 0;
#ifdef __SSE2__
    i = addModulatedFours(source, target, count, c);
#endif
    for (; i < count; ++i) {
        const Modulated s(source[i], c);
        const Uint32 r = mul255(s.r, s.a), g = mul255(s.g, s.a), b = mul255(s.b, s.a);
        const Uint32 d = target[i];
        // SDL leaves the fourth byte clear here.
        target[i] = std::min(r + ((d >> 16) & 0xffu), 255u) << 16 | std::min(g + ((d >> 8) & 0xffu), 255u) << 8 |
                    std::min(b + (d & 0xffu), 255u);
    }
}

void blendScaledRow(const Uint32* source, Uint32* target, int count) {
    blendInRuns(
        source, target, count, [](Uint32 s, Uint32) { return swapped(s); }, [](Uint32 d) { return d & 0xffffffu; }, scaledBlend);
}

}  // namespace engine::software_blend
