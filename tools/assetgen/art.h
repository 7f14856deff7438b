// What every picture painter shares: the row being drawn, a frame that maps a unit box onto
// the canvas, the cartoon fill, the three mothers' looks, and the sub-drawings that several
// kinds reuse (a face, hair, a fruit, a tool).
#pragma once

#include "manifest.h"
#include "painter.h"
#include "rng.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct Art {
    Art(Canvas& canvas, const Row& row);

    Canvas& c;
    const Row& row;
    Rng rng;
    float w, h;
    std::string words;  // lower-case path and notes: what keyword choices look at
    std::string name;   // lower-case path
    int number;         // the last number in the file's name, 0 when it has none

    bool has(std::string_view word) const;  // in the path or the notes
    bool hasAny(std::initializer_list<std::string_view> list) const;
    bool namedAny(std::initializer_list<std::string_view> list) const;  // in the path only
    Rgba colourOr(Rgba fallback) const;
    float line() const;  // outline width for this picture's size
};

// The first item (with .name and .words) that the file's name mentions, else the first
// that its notes mention, else "".
template <typename Items>
std::string choose(const Art& a, const Items& items) {
    for (const auto& item : items)
        if (a.namedAny(item.words)) return item.name;
    for (const auto& item : items)
        if (a.hasAny(item.words)) return item.name;
    return "";
}

// pixel = o + u * U + v * V, for (u, v) in the unit box.
struct Frame {
    Pt o, U, V;

    Pt at(float u, float v) const;
    float lu() const;  // pixels per unit along U
    float lv() const;
    Frame sub(float u0, float v0, float u1, float v1) const;

    Shape ellipse(float u, float v, float ru, float rv) const;
    Shape circle(float u, float v, float r) const;  // r in U units
    Shape rect(float u0, float v0, float u1, float v1, float radius = 0) const;  // radius in U units
    Shape poly(std::vector<Pt> unitPoints) const;
    Shape capsule(float u0, float v0, float u1, float v1, float r) const;
    Shape line(std::vector<Pt> unitPoints, float r) const;
    Box box(float u0, float v0, float u1, float v1) const;  // of an upright frame
};

// The whole canvas less a margin (in pixels).
Frame fillFrame(const Art& a, float margin);
// The largest box of the given aspect (width / height), turned by angleDeg, centred.
Frame fitFrame(const Art& a, float aspect, float margin, float angleDeg = 0);
// As fitFrame, lying on its side when that fills a wide canvas better.
Frame orientFrame(const Art& a, float aspect, float margin);

// Cartoon fill: light-to-dark from top to bottom, a darker outline.
void toon(Art& a, const Shape& s, Rgba colour, float outlineScale = 1.0f);
void gloss(Art& a, const Shape& s, float opacity = 0.35f);

// The file's stem in words ("wound-recovery-careem" -> "wound recovery careem"), or the
// quoted text of the notes when they give one.
std::string labelText(const Row& row);

struct Look {
    Rgba hair, dress;
    int style;  // 0 long, 1 ponytail, 2 curly bun, 3 short bob
};
// 1 to 3 are the three mothers and never change; other numbers give a steady variety.
Look lookOf(int character);
// The mother a picture shows: its number when the picture is of a mother, else 0.
int motherOf(const Art& a);
inline const Rgba kSkin = {0.992f, 0.816f, 0.690f, 1};
inline const Rgba kSteel = {0.78f, 0.82f, 0.86f, 1};
// Colour for item `number` of a numbered set: the base turned around the colour wheel.
Rgba varied(Rgba base, int number);

enum class Mood { Neutral, Smile, Sad, Closed, Cry, Laugh };
Mood moodOf(const Art& a, Mood fallback);
// Eyes, brows, mouth and cheeks in the face area of the frame; `withEyes` false draws the mouth only.
void drawFeatures(Art& a, const Frame& f, Mood mood, bool withEyes = true);
void drawHairBack(Art& a, const Frame& head, const Look& look);
void drawHairFront(Art& a, const Frame& head, const Look& look);

std::string foodIn(const Art& a);  // apple, banana, strawberry, cherry, juice or ""
// `eaten` 0 whole to 1 gone: bites taken out, the rest shrinking.
void drawFood(Art& a, const Frame& f, const std::string& food, float eaten);
std::string toolIn(const Art& a);  // the tool a picture's words name, or ""
void drawTool(Art& a, const Frame& f, const std::string& tool);
float toolAspect(const std::string& tool);  // width / height of its upright box

// One painter per picture kind.
void paintScene(Art& a);
void paintBody(Art& a);
void paintHead(Art& a);
void paintFace(Art& a);
void paintHair(Art& a);
void paintHand(Art& a);
void paintBaby(Art& a);
void paintGarment(Art& a);
void paintAccessory(Art& a);
void paintTool(Art& a);
void paintFood(Art& a);
void paintButton(Art& a);
void paintIcon(Art& a);
void paintBubble(Art& a);
void paintPanel(Art& a);
void paintLabel(Art& a);
void paintDrop(Art& a);
void paintLine(Art& a);
void paintEffect(Art& a);
void paintMisc(Art& a);

// Draws the row's picture by its kind onto the canvas.
void paintPicture(Canvas& c, const Row& row);
