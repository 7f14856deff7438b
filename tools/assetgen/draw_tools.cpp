// Finding a tool by name, turning it the way the notes say, and the tool kind itself.
#include <cmath>
#include <vector>

#include "hints.h"
#include "tools.h"

namespace {

const std::vector<ToolKind>& allTools() {
    static const std::vector<ToolKind> all = [] {
        std::vector<ToolKind> v(steelTools().begin(), steelTools().end());
        v.insert(v.end(), careTools().begin(), careTools().end());
        return v;
    }();
    return all;
}

const ToolKind* find(const std::string& name) {
    for (const auto& t : allTools())
        if (name == t.name) return &t;
    return nullptr;
}

void instrument(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.capsule(0.5f, 0.05f, 0.5f, 0.6f, 0.08f), kSteel);
    toon(a, f.rect(0.3f, 0.55f, 0.7f, 0.98f, 0.15f), accent);
}

// The angle that points the tool's head (or tail) the way the notes say; 0 when they don't.
float turn(const Art& a, const ToolKind& t) {
    // "drawn needle-down": the file keeps the upright drawing; the game turns it.
    if (a.says({"-down", "drawn upright"})) return 0;
    if (auto d = hintDirection(a.row, t.head)) return std::atan2(d->x, -d->y) * 57.29578f;
    if (auto d = hintDirection(a.row, t.tail)) return std::atan2(-d->x, d->y) * 57.29578f;
    return 0;
}

// Moves the frame so that its unit point `end` stands on `spot`, and shrinks it about that
// point until the tool's body fits in the picture: the middle of its width, where every tool
// is drawn, short of its ends, which are thin (tips, nozzles).
Frame standOn(const Art& a, const Frame& f, Pt end, Pt spot) {
    const Pt at = f.at(end.x, end.y);
    const Frame moved{{f.o.x + spot.x - at.x, f.o.y + spot.y - at.y}, f.U, f.V};
    const float m = a.line();
    Frame g = moved;
    for (float k = 1; k > 0.2f; k -= 0.02f) {
        g = {{spot.x + (moved.o.x - spot.x) * k, spot.y + (moved.o.y - spot.y) * k}, {f.U.x * k, f.U.y * k}, {f.V.x * k, f.V.y * k}};
        bool fits = true;
        for (const Pt c : {g.at(0.3f, 0.1f), g.at(0.7f, 0.1f), g.at(0.3f, 0.9f), g.at(0.7f, 0.9f)})
            fits = fits && c.x >= m && c.y >= m && c.x <= a.w - m && c.y <= a.h - m;
        if (fits) break;
    }
    return g;
}

}  // namespace

Mentions toolMentions(const std::string& text) { return mentions(text, allTools()); }

std::string toolIn(const Art& a) { return choose(a, allTools()); }

float toolAspect(const std::string& name) {
    const ToolKind* t = find(name);
    return !t ? 0.3f : t->aspect > 0 ? t->aspect
                                     : 1.0f;
}

void drawTool(Art& a, const Frame& f, const std::string& name, std::optional<Rgba> accent) {
    const ToolKind* t = find(name);
    if (!t) return instrument(a, f, accent.value_or(hex(0x26a69a)));
    t->draw(a, f, accent.value_or(t->accent));
}

void paintTool(Art& a) {
    const std::string name = toolIn(a);
    const ToolKind* t = find(name);
    // White, grey and silver rows keep the tool's own accent: the tool is white and steel already.
    std::optional<Rgba> accent;
    if (a.row.colour && saturation(*a.row.colour) > 0.15f) accent = a.row.colour;
    const float aspect = t && t->aspect > 0 ? t->aspect : a.w / a.h;
    const float angle = t ? turn(a, *t) : 0;
    Frame f = angle != 0 ? fitFrame(a, aspect, a.line() * 2, angle) : orientFrame(a, aspect, a.line() * 2);
    // Where a rule looks for the working end, the tool's end is drawn.
    const std::optional<Pt> spot = a.spot("tip") ? a.spot("tip") : a.spot("nozzle");
    if (t && spot) f = standOn(a, f, t->end, *spot);
    drawTool(a, f, name, accent);
}
