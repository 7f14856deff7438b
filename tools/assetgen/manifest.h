// The asset manifest: one TAB-separated row per file (path, size, kind, colour, notes).
// Reading checks every row; a bad row is a bug in the manifest, reported with its line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"

enum class Family { Picture,
                    Sheet,
                    Particle,
                    Sound };

// A point (w = h = 0) or a rectangle in a picture's own pixels, origin top left, y down.
struct PictureRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool isPoint() const { return w == 0 && h == 0; }
    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
};

// A drawn feature that a rule of the game looks at ("hotspot.tip=12,40" in the notes).
struct Hotspot : PictureRect {
    std::string role;  // tip, nozzle, needle, mask, mouth, soles, liquid, eyes
};

struct Row {
    int line = 0;
    std::string path;
    std::string kind;
    Family family = Family::Picture;
    int width = 0, height = 0;   // pictures; sheets: every frame
    float seconds = 0;           // sounds
    std::optional<Rgba> colour;  // nothing for "-"
    std::string notes;

    // From the notes of sheets, particles and sounds.
    std::string framePattern;  // "apple - %d.png"
    int firstFrame = 0, lastFrame = 0;
    std::string texture;  // asset path of the texture PNG; empty for an embedded one
    std::string anim;     // shrink, open, stitch, cycle
    std::string timbre;
    std::vector<Hotspot> hotspots;         // pictures and sheet frames
    std::optional<PictureRect> paintArea;  // "paint=X,Y,W,H": the rest of the picture stays clear
};

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ManifestError listing every bad line as "NAME:LINE: what is wrong".
std::vector<Row> parseManifest(std::string_view text, const std::string& name);
std::vector<Row> readManifest(const std::string& file);

// Relative, no "..", ".", empty or absolute parts: a path that stays inside the output folder.
bool isSafeRelativePath(std::string_view path);
// The file extension in lower case ("png"), or "" when there is none.
std::string lowerExtension(std::string_view path);
// The first text the notes quote, in "double" or 'single' quotes (an apostrophe inside a
// word does not end it); "" when there is none.
std::string quotedText(std::string_view notes);
// Every text the notes quote, in order.
std::vector<std::string> quotedTexts(std::string_view notes);
// The row's hotspot of that role, if its notes give one.
std::optional<Hotspot> hotspot(const Row& row, std::string_view role);
// Frame names of a sheet: the pattern with each number from first to last.
std::vector<std::string> frameNames(const Row& sheet);
