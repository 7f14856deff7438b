// What every picture painter shares: the row being drawn, a frame that maps a unit box onto
// the canvas, the cartoon fill, the three mothers' looks, and the sub-drawings that several
// kinds reuse (a face, hair, a fruit, a tool).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "manifest.h"
#include "painter.h"
#include "rng.h"

struct Art {
    Art(Canvas& canvas, const Row& row);

    Canvas& c;
    const Row& row;
    Rng rng;
    float w, h;
    Box area;           // what the painter may fill: the canvas, or the row's paint area
    std::string words;  // lower-case path and notes: what keyword choices look at
    std::string name;   // lower-case path
    std::string notes;  // lower-case notes
    std::string stem;   // lower-case file name without its extension
    int number;         // the last number in the file's name, 0 when it has none

    bool has(std::string_view word) const;  // in the path or the notes
    bool hasAny(std::initializer_list<std::string_view> list) const;
    bool namedAny(std::initializer_list<std::string_view> list) const;  // in the path only
    bool says(std::initializer_list<std::string_view> list) const;      // in the notes only
    Rgba colourOr(Rgba fallback) const;
    float line() const;                                   // outline width for this picture's size
    std::optional<Pt> spot(std::string_view role) const;  // a hotspot's point (a rectangle's centre)
    std::optional<Box> spotBox(std::string_view role) const;
};

// Where the text mentions the word first, npos if nowhere. A word must start a word of the
// text ("table" is not in "portable"); one of three letters or fewer must also end one ("car"
// is not in "card"), longer ones may be the start of a longer word ("glow" in "glowing").
std::size_t findWord(std::string_view text, std::string_view word);

// A thing a picture may show, and the words that name it.
struct Choice {
    const char* name;
    std::initializer_list<std::string_view> words;
};

// Every item (with .name and .words) the text mentions, with where it first does, in order.
template <typename Items>
std::vector<std::pair<std::size_t, std::string>> mentions(const std::string& text, const Items& items) {
    std::vector<std::pair<std::size_t, std::string>> found;
    for (const auto& item : items) {
        std::size_t best = std::string::npos;
        for (std::string_view w : item.words) best = std::min(best, findWord(text, w));
        if (best != std::string::npos) found.emplace_back(best, item.name);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    return found;
}

// The item that the notes mention first; failing that, the first in the file's name, then in
// its whole path; "" when none is mentioned. With stemFirst the file's name decides first.
template <typename Items>
std::string choose(const Art& a, const Items& items, bool stemFirst = false) {
    const std::string* order[] = {stemFirst ? &a.stem : &a.notes, stemFirst ? &a.notes : &a.stem, &a.name};
    for (const std::string* text : order)
        if (auto found = mentions(*text, items); !found.empty()) return found.front().second;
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
    Shape circle(float u, float v, float r) const;                               // r in U units
    Shape rect(float u0, float v0, float u1, float v1, float radius = 0) const;  // radius in U units
    Shape poly(std::vector<Pt> unitPoints) const;
    Shape capsule(float u0, float v0, float u1, float v1, float r) const;
    Shape line(std::vector<Pt> unitPoints, float r) const;
    Box box(float u0, float v0, float u1, float v1) const;  // of an upright frame
};

// The paint area (the whole canvas unless the notes give one) less a margin (in pixels).
Frame fillFrame(const Art& a, float margin);
// The largest box of the given aspect (width / height), turned by angleDeg, centred.
Frame fitFrame(const Art& a, float aspect, float margin, float angleDeg = 0);
// The same within an area of the canvas, in pixels.
Frame fitBox(Box area, float aspect, float angleDeg = 0);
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
inline const Rgba kSkin = hex(0xf9cda8);
inline const Rgba kBabySkin = hex(0xffd9c0);
inline const Rgba kSteel = {0.78f, 0.82f, 0.86f, 1};
// Colour for item `number` of a numbered set: the base turned around the colour wheel.
Rgba varied(Rgba base, int number);

enum class Mood { Neutral,
                  Smile,
                  Sad,
                  Closed,
                  Cry,
                  Laugh };
Mood moodOf(const Art& a, Mood fallback);

// Where a face's features go, in pixels: between the eyes, the mouth, and the face's width,
// which sizes them all.
struct FaceLayout {
    Pt eyes, mouth;
    float width;
    Rgba eyeInk = hex(0x3b2626), lipInk = hex(0xb8464f);
};
// The usual places in a face-shaped frame.
FaceLayout faceIn(const Frame& f);
void drawEyes(Art& a, const FaceLayout& face, Mood mood);
void drawMouth(Art& a, const FaceLayout& face, Mood mood);
void drawCheeks(Art& a, const FaceLayout& face);
// Eyes, cheeks, nose and mouth.
void drawFeatures(Art& a, const FaceLayout& face, Mood mood);
void drawNoseAndMouth(Art& a, const FaceLayout& face, Mood mood);
// The face whose eyes stand where a blink's rectangle has them.
FaceLayout faceAround(Box eyes);
// Both eyes in the rectangle a blink covers: at 0.27 and 0.73 of its width, each eye's room
// 0.44 of its width and 0.84 of its height across; whites and lids fill part of it.
struct EyePair {
    Pt left, right;
    float rx, ry;  // the room's radii
};
EyePair eyesIn(Box eyes);
// Open eyes (whites and pupils); a closed lid covers the whites, leaving their rim.
void drawOpenEyes(Art& a, Box eyes);
Shape eyeWhites(Box eyes);
// What must stay clear over a blink's eyes: the rectangle, and the brows' room above it.
Shape eyesClearing(Box eyes);
// Hair keeps out of `clear` (an empty shape keeps nothing clear).
void drawHairBack(Art& a, const Frame& head, const Look& look, const Shape* clear = nullptr);
void drawHairFront(Art& a, const Frame& head, const Look& look, const Shape* clear = nullptr);
// A head in the frame (an ellipse filling it) with ears, features and, given a look, hair.
// Given `eyes` (a blink's rectangle), the head has openings there for the open eyes drawn under it.
void drawHead(Art& a, const Frame& head, const Look* look, Mood mood, bool withMouth = true, const Box* eyes = nullptr);

using Mentions = std::vector<std::pair<std::size_t, std::string>>;
Mentions foodMentions(const std::string& text);
Mentions toolMentions(const std::string& text);
Mentions wearMentions(const std::string& text);

std::string foodIn(const Art& a);                        // apple, banana, strawberry, cherry, juice or ""
Frame foodFrame(const Art& a, const std::string& food);  // the food's own box in the picture
// `eaten` 0 whole to 1 gone: bites taken out, the rest shrinking. Without a colour the food
// has its own.
void drawFood(Art& a, const Frame& f, const std::string& food, float eaten, std::optional<Rgba> colour = std::nullopt);
std::string toolIn(const Art& a);  // the tool a picture's words name, or ""
// The accent colours the tool's coloured parts; without one it keeps its own.
void drawTool(Art& a, const Frame& f, const std::string& tool, std::optional<Rgba> accent = std::nullopt);
float toolAspect(const std::string& tool);  // width / height of its upright box

std::string wearIn(const Art& a);  // a garment or accessory the words name, or ""
void drawWear(Art& a, const Frame& f, const std::string& kind, Rgba colour, bool plain);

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
// The glow under the tool a child should use next (an effect whose notes begin "idle hint").
void paintHintGlow(Art& a);
void paintMisc(Art& a);

// Draws the row's picture by its kind onto the canvas.
void paintPicture(Canvas& c, const Row& row);
