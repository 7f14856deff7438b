/*
 * Rasterises shapes onto a canvas of float pixels. Each shape builder returns a distance function
 * plus a box that bounds it; cover walks the box, turns distance into coverage, and fill or erase
 * applies that to the pixels. Paints return straight-alpha colours, which are premultiplied just
 * before blend, and pixel divides the alpha out again on the way to a surface. Combined shapes
 * copy the distance functions they are made from, so the originals need not live on. A box that is
 * too small cuts the shape off, so whoever changes a distance must keep the box in step.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

float dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
Pt sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
float len(Pt a) { return std::sqrt(dot(a, a)); }

Box around(Pt c, float r) { return {c.x - r, c.y - r, c.x + r, c.y + r}; }

// Needs at least one point, as the box starts from the first.
Box boundsOf(const std::vector<Pt>& pts, float pad) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (Pt p : pts) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return {b.x0 - pad, b.y0 - pad, b.x1 + pad, b.y1 + pad};
}

Box join(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Into the shape's own frame: centred and unrotated.
Pt local(Pt p, Pt c, float cosA, float sinA) {
    // Rotates by minus the angle. At 90 degrees an offset of (0, 5) becomes (5, 0); with y running
    // down, positive angles turn shapes clockwise.
    Pt d = sub(p, c);
    return {d.x * cosA + d.y * sinA, -d.x * sinA + d.y * cosA};
}

float segmentDistance(Pt p, Pt a, Pt b) {
    Pt pa = sub(p, a), ba = sub(b, a);
    float baba = dot(ba, ba);
    // h is how far along the segment the nearest point lies, held to its ends. A segment of no
    // length uses h = 0, so a capsule with equal ends is a plain disc.
    float h = baba > 0 ? std::clamp(dot(pa, ba) / baba, 0.0f, 1.0f) : 0.0f;
    return len({pa.x - ba.x * h, pa.y - ba.y * h});
}

Rgba premultiply(Rgba c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

}  // namespace

Shape ellipse(Pt c, float rx, float ry, float angleDeg) {
    const float cosA = std::cos(angleDeg * kDeg), sinA = std::sin(angleDeg * kDeg);
    // Keeps the divisions below finite for a flat ellipse.
    rx = std::max(rx, 0.01f), ry = std::max(ry, 0.01f);
    return {[=](Pt p) {
                // A close approximation of the true distance, exact on the axes.
                Pt q = local(p, c, cosA, sinA);
                float k0 = std::hypot(q.x / rx, q.y / ry);
                float k1 = std::hypot(q.x / (rx * rx), q.y / (ry * ry));
                // With rx 10, ry 5 and a point at (12, 0), k0 is 1.2 and k1 0.12, giving 1.2 * 0.2
                // / 0.12 = 2 pixels outside. At the centre k1 is 0, so the shorter radius stands
                // in.
                return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
            },
            around(c, std::max(rx, ry) + 1)};
}

Shape circle(Pt c, float r) {
    return {[=](Pt p) { return len(sub(p, c)) - r; }, around(c, r + 1)};
}

Shape roundRect(Pt c, float halfW, float halfH, float radius, float angleDeg) {
    const float cosA = std::cos(angleDeg * kDeg), sinA = std::sin(angleDeg * kDeg);
    // A corner cannot be rounder than the shorter half side: halves of 10 and 4 with radius 6 use
    // 4.
    radius = std::clamp(radius, 0.0f, std::min(halfW, halfH));
    return {[=](Pt p) {
                Pt q = local(p, c, cosA, sinA);
                // Measures from an inner rectangle shrunk by the radius, which is taken off again
                // at the end. For halves 10 and 4 and radius 2, the point (10, 0) gives qx 2 and
                // qy -2, so 2 + 0 - 2 = 0, on the edge.
                float qx = std::abs(q.x) - (halfW - radius), qy = std::abs(q.y) - (halfH - radius);
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                return outside + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            angleDeg == 0 ? Box{c.x - halfW - 1, c.y - halfH - 1, c.x + halfW + 1, c.y + halfH + 1}
                          : around(c, std::hypot(halfW, halfH) + 1)};
}

Shape polygon(std::vector<Pt> v) {
    // Taken before v is moved into the lambda; afterwards it would be empty. The same order
    // matters in polyline.
    Box box = boundsOf(v, 1);
    return {[v = std::move(v)](Pt p) {
                float d = dot(sub(p, v[0]), sub(p, v[0]));
                float s = 1.0f;
                // j trails i and starts at the last point, so the closing edge is included and
                // callers need not repeat the first point. d holds squared distances until the
                // final root.
                for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    Pt e = sub(v[j], v[i]), w = sub(p, v[i]);
                    float h = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.0f, 1.0f);
                    Pt b = {w.x - e.x * h, w.y - e.y * h};
                    d = std::min(d, dot(b, b));
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    // Flips the sign for each edge crossed by a horizontal ray from p, so either
                    // winding works and areas crossed an even number of times count as outside.
                    // One end of the height test is inclusive and the other is not, so a shared
                    // corner is not counted twice.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            box};
}

Shape capsule(Pt a, Pt b, float r) {
    return {[=](Pt p) { return segmentDistance(p, a, b) - r; }, boundsOf({a, b}, r + 1)};
}

Shape polyline(std::vector<Pt> pts, float r) {
    Box box = boundsOf(pts, r + 1);
    return {[pts = std::move(pts), r](Pt p) {
                float d = len(sub(p, pts[0]));
                for (std::size_t i = 1; i < pts.size(); ++i) d = std::min(d, segmentDistance(p, pts[i - 1], pts[i]));
                return d - r;
            },
            box};
}

Shape star(Pt c, float outer, float inner, int points, float angleDeg) {
    std::vector<Pt> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate outer and inner. Five points make ten corners 36 degrees apart, and a
        // start of -90 puts the first tip at the top.
        float a = (angleDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(std::move(v));
}

Shape heart(Pt c, float s) {
    // Two lobes and a point, overlapping so their union has no seams.
    Shape lobes = unite(circle({c.x - 0.25f * s, c.y - 0.12f * s}, 0.27f * s),
                        circle({c.x + 0.25f * s, c.y - 0.12f * s}, 0.27f * s));
    return unite(lobes, polygon({{c.x - 0.5f * s, c.y - 0.04f * s},
                                 {c.x + 0.5f * s, c.y - 0.04f * s},
                                 {c.x, c.y + 0.5f * s}}));
}

Shape unite(const Shape& a, const Shape& b) {
    return {[da = a.distance, db = b.distance](Pt p) { return std::min(da(p), db(p)); }, join(a.box, b.box)};
}

Shape cut(const Shape& a, const Shape& b) {
    // Negating b swaps its inside and outside. Cutting only removes, so a's box is still large
    // enough.
    return {[da = a.distance, db = b.distance](Pt p) { return std::max(da(p), -db(p)); }, a.box};
}

Shape intersect(const Shape& a, const Shape& b) {
    // Boxes that lie apart give an inverted box, over which cover loops little or not at all.
    Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
            std::min(a.box.y1, b.box.y1)};
    return {[da = a.distance, db = b.distance](Pt p) { return std::max(da(p), db(p)); }, box};
}

Shape ring(const Shape& s, float width) {
    float h = width / 2;
    // With width 4, h is 2 and the band holds distances from -2 to 2. The box grows by h because
    // half the band lies outside the edge.
    return {[d = s.distance, h](Pt p) { return std::abs(d(p)) - h; },
            {s.box.x0 - h, s.box.y0 - h, s.box.x1 + h, s.box.y1 + h}};
}

Shape grown(const Shape& s, float by) {
    // A negative amount shrinks the shape, and its box with it.
    return {[d = s.distance, by](Pt p) { return d(p) - by; },
            {s.box.x0 - by, s.box.y0 - by, s.box.x1 + by, s.box.y1 + by}};
}

Paint solid(Rgba c) {
    return [c](Pt) { return c; };
}

Paint linear(Pt a, Rgba ca, Pt b, Rgba cb) {
    Pt ab = sub(b, a);
    // The bound avoids 0 / 0 when both points coincide; the position is then 0 everywhere.
    float l2 = std::max(dot(ab, ab), 1e-6f);
    return [=](Pt p) { return mix(ca, cb, std::clamp(dot(sub(p, a), ab) / l2, 0.0f, 1.0f)); };
}

Paint radial(Pt c, float r, Rgba inner, Rgba outer) {
    return [=](Pt p) { return mix(inner, outer, std::clamp(len(sub(p, c)) / std::max(r, 1e-3f), 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0}) {}

void Canvas::blend(int x, int y, Rgba s) {
    // Source-over on premultiplied values: half-opaque white over opaque black gives 0.5 grey with
    // alpha 1. There is no bounds check, so callers clip first.
    Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
    float k = 1.0f - s.a;
    d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
}

// Calls visit(x, y, point, coverage) for every pixel the shape touches.
template <typename Visit>
void Canvas::cover(const Shape& s, Visit visit) {
    // Clipping to the canvas here is what lets visitors index pixels unchecked.
    int x0 = std::max(0, static_cast<int>(std::floor(s.box.x0)));
    int y0 = std::max(0, static_cast<int>(std::floor(s.box.y0)));
    int x1 = std::min(w_, static_cast<int>(std::ceil(s.box.x1)) + 1);
    int y1 = std::min(h_, static_cast<int>(std::ceil(s.box.y1)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Pt p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The distance is taken at the pixel's centre: 0 covers half, -0.5 or less all, 0.5 or
            // more nothing. Coverage therefore reaches half a pixel beyond the edge, which is why
            // the shapes pad their boxes by 1.
            float coverage = std::clamp(0.5f - s.distance(p), 0.0f, 1.0f);
            if (coverage > 0) visit(x, y, p, coverage);
        }
}

void Canvas::fill(const Shape& s, const Paint& paint, float opacity) {
    cover(s, [&](int x, int y, Pt p, float coverage) {
        Rgba c = paint(p);
        // The colour still has straight alpha here, so scaling alpha before premultiplying dims
        // all four channels alike.
        c.a *= coverage * opacity;
        blend(x, y, premultiply(c));
    });
}

void Canvas::erase(const Shape& s) {
    cover(s, [&](int x, int y, Pt, float coverage) {
        Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
        float keep = 1.0f - coverage;
        // Colour must fall with alpha, or the premultiplied pixel would come back too bright from
        // pixel.
        d = {d.r * keep, d.g * keep, d.b * keep, d.a * keep};
    });
}

// Overwrites rather than blends, so a translucent colour also replaces what was there.
void Canvas::flood(Rgba c) { std::fill(px_.begin(), px_.end(), premultiply(c)); }

void Canvas::draw(const Canvas& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.h_; ++sy)
        for (int sx = 0; sx < src.w_; ++sx) {
            int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
            Rgba s = src.px_[static_cast<std::size_t>(sy) * src.w_ + sx];
            blend(dx, dy, {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity});
        }
}

void Canvas::drawScaled(const Canvas& src, int x, int y, int w, int h) {
    const float fx = static_cast<float>(src.w_) / static_cast<float>(w), fy = static_cast<float>(src.h_) / static_cast<float>(h);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            // Each target pixel averages its own block of source pixels: 300 wide into 100 makes
            // fx 3, and dx 1 reads columns 3 to 5. When growing, the max keeps the block one pixel
            // wide, which repeats source pixels.
            int sx0 = static_cast<int>(static_cast<float>(dx) * fx), sx1 = std::max(sx0 + 1, static_cast<int>(static_cast<float>(dx + 1) * fx));
            int sy0 = static_cast<int>(static_cast<float>(dy) * fy), sy1 = std::max(sy0 + 1, static_cast<int>(static_cast<float>(dy + 1) * fy));
            Rgba sum{0, 0, 0, 0};
            for (int sy = sy0; sy < std::min(sy1, src.h_); ++sy)
                for (int sx = sx0; sx < std::min(sx1, src.w_); ++sx) {
                    Rgba s = src.px_[static_cast<std::size_t>(sy) * src.w_ + sx];
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            // Counts just the pixels inside the source. Averaging premultiplied values keeps clear
            // pixels from tinting the edges.
            float n = static_cast<float>((std::min(sy1, src.h_) - sy0) * (std::min(sx1, src.w_) - sx0));
            if (n > 0 && x + dx >= 0 && y + dy >= 0 && x + dx < w_ && y + dy < h_)
                blend(x + dx, y + dy, {sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
}

Rgba Canvas::pixel(int x, int y) const {
    Rgba p = px_[static_cast<std::size_t>(y) * w_ + x];
    // Avoids dividing by zero alpha. Coordinates are not checked.
    if (p.a <= 0) return kClear;
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

SDL_Surface* Canvas::toSurface() const {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < h_; ++y) {
        // Rows are stepped by pitch, which may be larger than 4 * width.
        Uint8* row = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < w_; ++x) {
            Rgba c = pixel(x, y);
            Uint8 a = byte(c.a);
            Uint8* q = row + 4 * x;
            // Tests the rounded alpha, so a pixel of alpha 0.001, which rounds to 0, also loses
            // its colour.
            q[0] = a ? byte(c.r) : 0, q[1] = a ? byte(c.g) : 0, q[2] = a ? byte(c.b) : 0, q[3] = a;
        }
    }
    return out;
}

Canvas Canvas::fromSurface(SDL_Surface* surface) {
    // Works on a converted copy, freed below; the caller keeps the surface passed in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    Canvas c(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* q = row + 4 * x;
            c.px_[static_cast<std::size_t>(y) * c.w_ + x] =
                premultiply({q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f, q[3] / 255.0f});
        }
    }
    SDL_FreeSurface(rgba);
    return c;
}
