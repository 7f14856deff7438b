// A small vector painter: shapes are signed-distance functions (negative inside, in pixels),
// so every edge gets its anti-aliasing from the distance alone and shapes combine with
// min/max. Pixels are premultiplied floats until they are written out.
#pragma once

#include <functional>
#include <vector>

#include "colour.h"

struct SDL_Surface;

struct Pt {
    float x = 0, y = 0;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Shape {
    std::function<float(Pt)> distance;
    Box box;
};

Shape ellipse(Pt centre, float rx, float ry, float angleDeg = 0);
Shape circle(Pt centre, float r);
Shape roundRect(Pt centre, float halfW, float halfH, float radius, float angleDeg = 0);
Shape polygon(std::vector<Pt> points);
Shape capsule(Pt a, Pt b, float r);
// An open line through the points with round ends and joins, r thick on either side.
Shape polyline(std::vector<Pt> points, float r);
Shape star(Pt centre, float outer, float inner, int points, float angleDeg = -90);
Shape heart(Pt centre, float size);

Shape unite(const Shape& a, const Shape& b);
Shape cut(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
// The band of the given width centred on the shape's edge.
Shape ring(const Shape& s, float width);
Shape grown(const Shape& s, float by);

using Paint = std::function<Rgba(Pt)>;
Paint solid(Rgba c);
Paint linear(Pt a, Rgba ca, Pt b, Rgba cb);
Paint radial(Pt centre, float r, Rgba inner, Rgba outer);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Shape& s, const Paint& paint, float opacity = 1.0f);
    void fill(const Shape& s, Rgba c) { fill(s, solid(c)); }
    void stroke(const Shape& s, float width, Rgba c) { fill(ring(s, width), solid(c)); }
    void flood(Rgba c);
    // Clears what lies under the shape (with soft edges).
    void erase(const Shape& s);
    // Source-over of another canvas with its top-left corner at (x, y).
    void draw(const Canvas& src, int x, int y, float opacity = 1.0f);
    // The source shrunk (or grown) by box filtering into the destination rectangle.
    void drawScaled(const Canvas& src, int x, int y, int w, int h);

    Rgba pixel(int x, int y) const;  // straight alpha
    // An RGBA32 surface; the caller frees it. Fully clear pixels are written as 0,0,0,0.
    SDL_Surface* toSurface() const;
    static Canvas fromSurface(SDL_Surface* surface);

private:
    void blend(int x, int y, Rgba premultiplied);
    template <typename Visit>
    void cover(const Shape& s, Visit visit);

    int w_, h_;
    std::vector<Rgba> px_;
};
