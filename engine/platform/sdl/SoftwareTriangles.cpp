#include "engine/platform/sdl/SoftwareTriangles.h"

#include <algorithm>

#include "engine/platform/sdl/SoftwareBlend.h"

namespace engine {

namespace {

bool sameColor(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether SDL's software geometry takes the quad's two triangles (0 1 2, 0 2 3)
// for a rectangle and copies it: its own test, corner by corner.
bool seenAsRectangle(const QuadVertex* q) {
    const int k0 = 0, k1 = 2, k2 = 3;
    const auto x = [&](int k) { return q[k].x; };
    const auto y = [&](int k) { return q[k].y; };
    const int a = x(k0) <= x(k1) && y(k0) <= y(k1) ? (x(k0) <= x(k2) && y(k0) <= y(k2) ? k0 : k2)
                                                   : (x(k1) <= x(k2) && y(k1) <= y(k2) ? k1 : k2);
    const int b = x(k0) >= x(k1) && y(k0) >= y(k1) ? (x(k0) >= x(k2) && y(k0) >= y(k2) ? k0 : k2)
                                                   : (x(k1) >= x(k2) && y(k1) >= y(k2) ? k1 : k2);
    const int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1
                                                               : k2;
    const int c2 = 0 != a && 0 != b ? 0 : 1 != a && 1 != b ? 1
                                                           : 2;
    const auto right = [&](int corner) {
        return (x(a) == x(corner) && y(b) == y(corner)) || (y(a) == y(corner) && x(b) == x(corner));
    };
    return right(c) && right(c2);
}

int cross(int ax, int ay, int bx, int by, int cx, int cy) { return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax); }

// SDL's top-left rule: which edges keep the pixels whose centre lies on them.
bool isTopLeft(int ax, int ay, int bx, int by, bool clockwise) {
    if (clockwise) return (ay == by && ax < bx) || by < ay;
    return (ay == by && bx < ax) || ay < by;
}

// How far ahead the target's rows are fetched, and how wide about a span.
constexpr int kRowsAhead = 2, kPrefetchMargin = 4, kPixelsPerLine = 16;

long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// floor(n / d) for one d > 0 and many n, each without a 64-bit division (some
// ten of them a row were most of a small particle's cost): a double's
// estimate, within one of it for the numbers here, then made exact.
class Divider {
public:
    explicit Divider(long long d) : d_(std::max(d, 1LL)), inverse_(1.0 / static_cast<double>(d_)) {}
    long long floorOf(long long n) const {
        long long q = static_cast<long long>(static_cast<double>(n) * inverse_);
        long long r = n - q * d_;
        while (r < 0) --q, r += d_;
        while (r >= d_) ++q, r -= d_;
        return q;
    }
    long long divisor() const { return d_; }

private:
    long long d_;
    double inverse_;
};

// An edge function's step along a row, with its divider.
struct Edge {
    explicit Edge(long long step) : step(step), byStep(std::abs(step)) {}
    // Narrows the columns [first, last] of x >= 0 to where value + x * step >= 0.
    void keepWhereNotBelow(long long value, long long& first, long long& last) const {
        if (step == 0) {
            if (value < 0) last = first - 1;
        } else if (step > 0) {
            first = std::max(first, -byStep.floorOf(value));
        } else {
            last = std::min(last, byStep.floorOf(value));
        }
    }
    long long step;
    Divider byStep;
};

// A texel coordinate along a row, numerator / area (never negative inside the
// triangle), stepped without dividing: a whole part and what is left over,
// carried into the whole without a branch.
struct Stepped {
    // step's whole part and rest, once for a triangle.
    struct Step {
        Step(long long step, long long area) : whole(floorDiv(step, area)), rest(step - whole * area) {}
        long long whole, rest;
    };
    Stepped(long long numerator, Step step, const Divider& area)
        : value(area.floorOf(numerator)),
          rest(numerator - value * area.divisor()),
          step(step),
          area(area.divisor()),
          restPastArea(step.rest - this->area) {}
    // One step on: zero when the whole part moves one more than step.whole,
    // else all ones. Shifts, not comparisons: the compiler branches on those,
    // and the carries come too irregularly to be foreseen.
    long long notCarried() {
        const long long carried = rest + restPastArea, kept = carried >> 63;
        rest = carried + (area & kept);
        return kept;
    }
    long long value, rest;
    Step step;
    long long area, restPastArea;
};

}  // namespace

bool SoftwareTriangles::takes(SDL_Texture* texture, const QuadVertex* q) const {
    for (int k = 1; k < 4; ++k)
        if (!sameColor(q[0].color, q[k].color)) return false;
    for (int k = 0; k < 4; ++k)
        if (q[k].u < 0.0f || q[k].u > 1.0f || q[k].v < 0.0f || q[k].v > 1.0f) return false;
    // A picture all one texel wide SDL reads past.
    if (q[0].u == q[1].u && q[0].u == q[2].u) return false;
    if (q[0].v == q[1].v && q[0].v == q[2].v) return false;
    if (seenAsRectangle(q)) return false;
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 || format != SDL_PIXELFORMAT_RGBA32 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
    return croppedCopy_.drawsIntoScreen();
}

void SoftwareTriangles::draw(SDL_Texture* texture, const QuadVertex* q) {
    SDL_Surface* screen = croppedCopy_.screenSurface();
    int width = 0, height = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (!screen || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    added_ = mode == SDL_BLENDMODE_ADD;
    color_ = SDL_Color{q[0].color.r, q[0].color.g, q[0].color.b, q[0].color.a};
    SDL_Rect clip{0, 0, screen->w, screen->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect asked{};
        SDL_RenderGetClipRect(renderer_, &asked);
        SDL_IntersectRect(&asked, &clip, &clip);
    }
    // Rounded as SDL queues them: truncated, the target in halves of a pixel.
    Corner corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = Corner{static_cast<int>(q[k].u * static_cast<float>(width)),
                            static_cast<int>(q[k].v * static_cast<float>(height)), static_cast<int>(q[k].x) << 1,
                            static_cast<int>(q[k].y) << 1};
    drawTriangle(corners[0], corners[1], corners[2], pixels, pitch, screen, clip);
    drawTriangle(corners[0], corners[2], corners[3], pixels, pitch, screen, clip);
    SDL_UnlockTexture(texture);
}

void SoftwareTriangles::drawTriangle(Corner c0, Corner c1, Corner c2, const void* texels, int pitch,
                                     SDL_Surface* screen, const SDL_Rect& clip) {
    int area = cross(c0.dx, c0.dy, c1.dx, c1.dy, c2.dx, c2.dy);
    if (area == 0) return;
    const int minX = std::min({c0.dx, c1.dx, c2.dx}), maxX = std::max({c0.dx, c1.dx, c2.dx});
    const int minY = std::min({c0.dy, c1.dy, c2.dy}), maxY = std::max({c0.dy, c1.dy, c2.dy});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    // SDL steps texel coordinates up to their largest included: one less.
    const int sMaxX = std::max({c0.sx, c1.sx, c2.sx}), sMaxY = std::max({c0.sy, c1.sy, c2.sy});
    if (sMaxX > std::min({c0.sx, c1.sx, c2.sx}))
        for (Corner* c : {&c0, &c1, &c2})
            if (c->sx == sMaxX) --c->sx;
    if (sMaxY > std::min({c0.sy, c1.sy, c2.sy}))
        for (Corner* c : {&c0, &c1, &c2})
            if (c->sy == sMaxY) --c->sy;
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    SDL_IntersectRect(&box, &whole, &box);
    SDL_IntersectRect(&box, &clip, &box);

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Each edge function's step along a row and down a column.
    const int stepX[3] = {sign * ((c1.dy - c2.dy) << 1), sign * ((c2.dy - c0.dy) << 1), sign * ((c0.dy - c1.dy) << 1)};
    const int stepY[3] = {sign * ((c2.dx - c1.dx) << 1), sign * ((c0.dx - c2.dx) << 1), sign * ((c1.dx - c0.dx) << 1)};
    const int px = (box.x << 1) + 1, py = (box.y << 1) + 1;
    int rowStart[3] = {sign * cross(c1.dx, c1.dy, c2.dx, c2.dy, px, py), sign * cross(c2.dx, c2.dy, c0.dx, c0.dy, px, py),
                       sign * cross(c0.dx, c0.dy, c1.dx, c1.dy, px, py)};
    const int bias[3] = {isTopLeft(c1.dx, c1.dy, c2.dx, c2.dy, clockwise) ? 0 : -1,
                         isTopLeft(c2.dx, c2.dy, c0.dx, c0.dy, clockwise) ? 0 : -1,
                         isTopLeft(c0.dx, c0.dy, c1.dx, c1.dy, clockwise) ? 0 : -1};
    const long long s20x = c0.sx - c2.sx, s21x = c1.sx - c2.sx, s20y = c0.sy - c2.sy, s21y = c1.sy - c2.sy;
    const int s2AreaX = c2.sx * area, s2AreaY = c2.sy * area;
    const Divider byArea(area);
    const Stepped::Step stepU(stepX[0] * s20x + stepX[1] * s21x, area), stepV(stepX[0] * s20y + stepX[1] * s21y, area);
    const Edge edges[3] = {Edge(stepX[0]), Edge(stepX[1]), Edge(stepX[2])};
    if (box.w > 0) row_.resize(static_cast<size_t>(box.w));
    const auto* picture = static_cast<const Uint32*>(texels);
    const long long texelsPerRow = pitch / static_cast<int>(sizeof(Uint32));
    // A step that carries both the column and the row.
    const long long carriedStep = (stepV.whole + 1) * texelsPerRow + stepU.whole + 1;
    for (int row = 0; row < box.h; ++row) {
        long long first = 0, last = box.w - 1;
        for (int e = 0; e < 3; ++e) edges[e].keepWhereNotBelow(rowStart[e] + bias[e], first, last);
        if (first <= last) {
            const long long w0 = rowStart[0] + first * stepX[0], w1 = rowStart[1] + first * stepX[1];
            Stepped u(w0 * s20x + w1 * s21x + s2AreaX, stepU, byArea), v(w0 * s20y + w1 * s21y + s2AreaY, stepV, byArea);
            const int count = static_cast<int>(last - first + 1);
            // The texel's place in the picture, moved by each step's columns and rows.
            long long at = v.value * texelsPerRow + u.value;
            for (int k = 0; k < count; ++k) {
                row_[static_cast<size_t>(k)] = picture[at];
                at += carriedStep + u.notCarried() - (v.notCarried() & texelsPerRow);
            }
            Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                                    static_cast<ptrdiff_t>(box.y + row) * screen->pitch) +
                          box.x + first;
            // The rows below are on their way by the time they are blended:
            // waiting for the target's memory was half of a particle's cost.
            if (row + kRowsAhead < box.h) {
                const Uint32* below = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(out) +
                                                                      static_cast<ptrdiff_t>(kRowsAhead) * screen->pitch);
                const int from = std::max(-kPrefetchMargin, static_cast<int>(-first));
                const int to = std::min(count + kPrefetchMargin, static_cast<int>(box.w - first));
                for (int k = from; k < to; k += kPixelsPerLine) __builtin_prefetch(below + k, 1);
            }
            if (added_)
                software_blend::addModulatedRow(row_.data(), out, count, color_);
            else
                software_blend::blendModulatedRow(row_.data(), out, count, color_);
        }
        for (int e = 0; e < 3; ++e) rowStart[e] += stepY[e];
    }
}

}  // namespace engine
