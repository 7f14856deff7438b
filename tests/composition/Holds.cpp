/*
 * Turns the words of a hold into a rule object and judges that rule on composed frames. The first
 * word picks a reader, which takes the remaining words through a shared position and builds the
 * rule; nodes are looked up by name only when the rule is judged. Judging mostly compares counts
 * of opaque or changed pixels with the limits below, and an empty list of findings means the rule
 * holds. The blink rule runs the game on while it judges, so pictures fetched from the frame
 * before that must be copied.
 */
#include "Holds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "PictureColour.h"
#include "Places.h"
#include "engine/render/ImageRegion.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace composition {
namespace {

constexpr float kCoveredShare = 0.05f;  // of a control's box
constexpr float kHiddenShare = 0.05f;   // of a blinking layer
constexpr float kChangedShare = 0.5f;   // of a blinking layer's pixels inside its area
constexpr int kChangedDifference = 48;  // in a colour channel
constexpr double kBlinkWait = 6;        // seconds
constexpr float kBareShare = 0.001f;    // of the frame
constexpr float kBusyShare = 0.1f;      // of the animated node's box
// Fewer pixels than this count as drawing nothing; the early return also keeps the later divisions
// away from zero.
constexpr int kMinLayerPixels = 20;
constexpr float kOffShare = 0.05f;   // of a picture drawn on another
constexpr float kSeenShare = 0.25f;  // of an idle hint's pixels
constexpr int kSeenDifference = 24;  // in a colour channel

// Takes a fraction, not a percentage: 0.123 becomes "12.3 %".
std::string percent(float share) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
    return text;
}

// The same size as the frames that Frame composes. The ground strip in Stands and the row scan in
// Filled write 640 and 960 out again, so they have to change together.
const Rect kScreen(0, 0, 640, 960);

// Cuts a box to the screen: one from x 600 to 700 keeps 600 to 640. A box that lies outside or
// only touches the edge gives an empty Rect, which callers can tell by its size.
Rect onScreen(const Rect& r) {
    const float x0 = std::max(r.minX(), kScreen.minX()), x1 = std::min(r.maxX(), kScreen.maxX());
    const float y0 = std::max(r.minY(), kScreen.minY()), y1 = std::min(r.maxY(), kScreen.maxY());
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

// A node counts as part of its own subtree, and a null node belongs to none.
bool inSubtree(const Node* node, const Node* top) {
    for (; node; node = node->getParent())
        if (node == top) return true;
    return false;
}

// The pictures drawn over node inside box, largest first, each by the share
// it hides of the box (or, given a mask, of the mask's pixels there).
std::string coverers(Frame& frame, const Node* node, const Rect& box, const Image* mask = nullptr) {
    // Draw order decides what can cover: only nodes from this one onwards are looked at. A node
    // missing from the order leaves the loop without work and ends in the general wording below.
    const std::vector<Node*> order = drawOrder(frame.root());
    const auto self = std::find(order.begin(), order.end(), node);
    std::vector<std::pair<float, std::string>> shares;
    for (auto it = self; it != order.end(); ++it) {
        const Node* other = *it;
        // The node's own descendants and its ancestors do not count as covering it, nor do nodes
        // whose box misses the area.
        if (inSubtree(other, node) || inSubtree(node, other) || !other->getWorldBoundingBox().intersectsRect(box))
            continue;
        const Image& alone = frame.alone(other);
        const PixelRect pixels = pixelsOf(alone, box);
        // With a mask only pixels opaque in both pictures count, so a picture over a transparent
        // part of the layer hides nothing of it.
        const int hidden = mask ? countOpaqueInBoth(*mask, alone, pixels) : countOpaque(alone, pixels);
        const int whole = mask ? countOpaque(*mask, pixels) : pixelCount(pixels);
        // With 60 hidden pixels of 200 the share is 0.3. The lower bound of 1 avoids dividing by
        // zero when the mask draws nothing in the box.
        const float share = static_cast<float>(hidden) / static_cast<float>(std::max(1, whole));
        // Half a percent or less is too little to name. A node without a name is reported by its
        // kind.
        if (share > 0.005f) shares.emplace_back(share, other->getName().empty() ? other->kind() : other->getName());
    }
    // Pairs compare by share first, so the largest come first; equal shares fall back to the name.
    std::sort(shares.begin(), shares.end(), std::greater<>());
    std::string out;
    // At most three are named, as in "lid 30.0 %, spoon 5.0 %".
    for (size_t i = 0; i < shares.size() && i < 3; ++i)
        out += (i ? ", " : "") + shares[i].second + " " + percent(shares[i].first);
    // Nothing may have passed the half percent, yet the caller's sentence still needs an ending.
    return out.empty() ? "pictures drawn above it" : out;
}

// clear @a @b ...: each control, and every enabled menu item, free of pictures drawn over it.
class Clear : public Hold {
public:
    explicit Clear(std::vector<std::string> names) : names_(std::move(names)) {}
    // A named control that cannot be used becomes a finding of its own, and the remaining ones are
    // still judged.
    std::vector<Finding> judge(Frame& frame) const override {
        std::vector<Finding> out;
        std::vector<const Node*> controls;
        for (const std::string& name : names_) {
            std::optional<Finding> problem;
            if (const Node* node = drawnNode(frame, name, problem))
                controls.push_back(node);
            else
                out.push_back(*problem);
        }
        // Menu items are found afresh on each judging, so the rule covers whichever ones are in
        // the scene at that moment. Both the item and the menu that is its direct parent must be
        // enabled.
        for (const Node* node : drawOrder(frame.root())) {
            const auto* item = dynamic_cast<const MenuItemImage*>(node);
            const auto* menu = item ? dynamic_cast<const Menu*>(item->getParent()) : nullptr;
            if (menu && menu->isEnabled() && item->isEnabled()) controls.push_back(node);
        }
        for (const Node* node : controls) judgeOne(frame, node, out);
        return out;
    }

private:
    static void judgeOne(Frame& frame, const Node* node, std::vector<Finding>& out) {
        // Only the visible part of the box is measured, so a control partly off the screen is
        // judged by what is left of it. One with nothing left is a finding, since there would be
        // no area to divide by.
        const Rect box = onScreen(node->getWorldBoundingBox());
        if (box.size.width <= 0 || box.size.height <= 0) {
            out.push_back({"covered control", node->getName(), "its box lies off the screen"});
            return;
        }
        const Image& above = frame.above(node);
        const PixelRect pixels = pixelsOf(above, box);
        // Measured against the box and not against the control's own drawing: 300 opaque pixels
        // over a box of 5000 give 0.06, which is over the limit of 0.05.
        const float share = static_cast<float>(countOpaque(above, pixels)) / static_cast<float>(std::max(1, pixelCount(pixels)));
        if (share > kCoveredShare)
            out.push_back({"covered control", node->getName(),
                           percent(share) + " of its box is under " + coverers(frame, node, box)});
    }
    std::vector<std::string> names_;
};

// inside POINT in AREA, inside POINT near POINT D: a drawn feature where its rule looks.
class Inside : public Hold {
public:
    // A distance marks the "near" form; without one the target is an area that the point must lie
    // in.
    Inside(Place point, Place target, std::optional<float> within) : point_(std::move(point)), target_(std::move(target)), within_(within) {}
    std::vector<Finding> judge(Frame& frame) const override {
        const Located p = locatePoint(frame, point_);
        if (p.problem) return {*p.problem};
        // The near form measures to a point of the target, the other form to its whole area.
        const Located t = within_ ? locatePoint(frame, target_) : locateArea(frame, target_);
        if (t.problem) return {*t.problem};
        const Vec2 at = p.centre();
        // A drawn target is tested against the node's picture and not its box, so a point over a
        // transparent corner of the box fails.
        if (target_.kind == Place::Kind::Drawn && !within_) {
            const Node* node = frame.node(target_.node);
            if (drawnAt(frame, node, at)) return {};
            return {{"lying hotspot", point_.node, point_.text() + " at " + describe(at) + " lies off " + target_.text()}};
        }
        // Without a given distance the limit is zero, so being off the area by any amount is a
        // finding.
        const float distance = distanceTo(t.area, at);
        if (distance <= within_.value_or(0)) return {};
        char text[64];
        std::snprintf(text, sizeof text, " at %s lies %.1f pt from ", describe(at).c_str(), distance);
        return {{"lying hotspot", point_.node, point_.text() + text + target_.text() + (within_ ? "" : "'s box")}};
    }

private:
    Place point_, target_;
    std::optional<float> within_;
};

// inside @a drawn in @b drawn: a picture drawn on another stays on it (the
// liquid in its bowl).
class DrawnInside : public Hold {
public:
    DrawnInside(std::string inner, std::string outer) : inner_(std::move(inner)), outer_(std::move(outer)) {}
    std::vector<Finding> judge(Frame& frame) const override {
        // The outer node is looked up only once the inner one is found, so the problem returned is
        // about the first node that failed.
        std::optional<Finding> problem;
        const Node* inner = drawnNode(frame, inner_, problem);
        const Node* outer = inner ? drawnNode(frame, outer_, problem) : nullptr;
        if (!outer) return {*problem};
        const Image& mine = frame.alone(inner);
        // Only the part of the inner picture on the screen is judged; what runs off the edge
        // counts neither for nor against it.
        const PixelRect region = pixelsOf(mine, onScreen(inner->getWorldBoundingBox()));
        const int pixels = countOpaque(mine, region);
        if (pixels < kMinLayerPixels) return {{"lying hotspot", inner_, "draws nothing on the screen"}};
        // The share of the inner picture's pixels with nothing opaque of the outer one at the same
        // place. With 180 of 200 shared it is 0.1, over the limit of 0.05; with 195 shared it is
        // 0.025 and holds.
        const float off = 1 - static_cast<float>(countOpaqueInBoth(mine, frame.alone(outer), region)) / static_cast<float>(pixels);
        if (off <= kOffShare) return {};
        return {{"lying hotspot", inner_, percent(off) + " of what " + inner_ + " draws lies off what " + outer_ + " draws"}};
    }

private:
    std::string inner_, outer_;
};

// near POINT to POINT D: a target reached where the child sees it.
class Near : public Hold {
public:
    Near(Place a, Place b, float most) : a_(std::move(a)), b_(std::move(b)), most_(most) {}
    // If both points have a problem, only the first one's is reported.
    std::vector<Finding> judge(Frame& frame) const override {
        const Located a = locatePoint(frame, a_), b = locatePoint(frame, b_);
        if (a.problem) return {*a.problem};
        if (b.problem) return {*b.problem};
        // The difference runs from the second point to the first, so the signed pair in the
        // message tells which way the first is off. A difference of 3 and 4 is a distance of 5.
        const Vec2 d = a.centre() - b.centre();
        const float distance = std::hypot(d.x, d.y);
        if (distance <= most_) return {};
        char text[128];
        std::snprintf(text, sizeof text, " is %.1f pt from %s (%+.1f, %+.1f; at most %.0f)", distance, b_.text().c_str(), d.x, d.y, most_);
        return {{"missed target", a_.node, a_.text() + text}};
    }

private:
    Place a_, b_;
    float most_;
};

// stands POINT on @node D: standing on the top of what the node draws.
class Stands : public Hold {
public:
    // The limit applies both ways: a point may be that far above the ground's top or below it.
    Stands(Place point, std::string ground, float most) : point_(std::move(point)), ground_(std::move(ground)), most_(most) {}
    std::vector<Finding> judge(Frame& frame) const override {
        const Located p = locatePoint(frame, point_);
        if (p.problem) return {*p.problem};
        std::optional<Finding> problem;
        const Node* ground = drawnNode(frame, ground_, problem);
        if (!ground) return {*problem};
        const Vec2 at = p.centre();
        const Image& alone = frame.alone(ground);
        // A strip 4 points wide around the point, over the full height of the screen: for x 100 it
        // runs from 98 to 102. The ground's top is thus taken under the point itself, which
        // matters for a sloping or uneven picture.
        const std::optional<float> top = topOpaque(alone, pixelsOf(alone, Rect(at.x - 2, 0, 4, 960)));
        // No opaque pixel in the strip means the point is beside the ground, and there is no gap
        // to measure.
        if (!top) return {{"missed target", point_.node, point_.text() + " at " + describe(at) + " is not over anything " + ground_ + " draws"}};
        // World y grows upwards, so a point at 305 over a top at 300 has a gap of 5 and stands
        // above it.
        const float gap = at.y - *top;
        if (std::fabs(gap) <= most_) return {};
        char text[96];
        std::snprintf(text, sizeof text, " stands %.1f pt %s the top of %s (at most %.0f)", std::fabs(gap), gap > 0 ? "above" : "below", ground_.c_str(), most_);
        return {{"missed target", point_.node, point_.text() + text}};
    }

private:
    Place point_;
    std::string ground_;
    float most_;
};

// A layer may blink by its opacity as well as by its visibility, so one faded to zero counts as
// hidden.
bool shown(const Node* node) { return isDrawn(node) && node->getOpacity() > 0; }

// blink @layer in AREA: the layer's frames change what the child sees there.
class Blink : public Hold {
public:
    Blink(std::string layer, Place area) : layer_(std::move(layer)), area_(std::move(area)) {}
    std::vector<Finding> judge(Frame& frame) const override {
        // Looked up without asking that it be drawn, because the layer may well be in its hidden
        // phase when the rule is judged.
        const Node* layer = frame.node(layer_);
        if (!layer) return {{"table", layer_, "no node of that name in the running scene"}};
        const Located area = locateArea(frame, area_);
        if (area.problem) return {*area.problem};
        // These are copies on purpose: advancing the frame clears its caches, and references into
        // them would dangle.
        Image first = frame.whole(), mask, over;
        const bool firstShown = shown(layer);
        // What the layer draws and what lies over it can only be taken while it shows. If it shows
        // now, this is the last chance before the game runs on.
        if (firstShown) mask = frame.alone(layer), over = frame.above(layer);
        const double start = frame.gameTime();
        // Runs the game until the layer changes state once, so that the two pictures hold one
        // frame with it and one without. The wait is counted in game time, and the message below
        // spells out the same 6 seconds as the constant.
        while (shown(layer) == firstShown) {
            if (frame.gameTime() - start > kBlinkWait) return {{"hidden animation", layer_, "neither shows nor hides in 6 s"}};
            frame.advance();
        }
        // The layer started hidden and has just appeared, so its own picture comes from this later
        // frame.
        if (!firstShown) mask = frame.alone(layer), over = frame.above(layer);
        const Image& second = frame.whole();
        // The area was located before the wait, so it is the place as it was in the first frame.
        const PixelRect region = pixelsOf(mask, area.area);
        const int pixels = countOpaque(mask, region);
        if (pixels < kMinLayerPixels)
            return {{"hidden animation", layer_, "draws nothing inside " + area_.text() + " when it shows"}};
        // Both shares are of the layer's own pixels inside the area. With 200 of them, 30 under
        // other pictures give 0.15 and are reported, since the limit is 0.05.
        const float hidden = static_cast<float>(countOpaqueInBoth(mask, over, region)) / static_cast<float>(pixels);
        // Compares the shown and the hidden frame under the layer's pixels only, so movement
        // elsewhere does not count. If 80 of 200 change, 0.4 falls short of the 0.5 needed.
        const float changed = static_cast<float>(countChangedUnder(mask, first, second, region, kChangedDifference)) / static_cast<float>(pixels);
        // The two tests are independent, and one judging can report both.
        std::vector<Finding> out;
        if (hidden > kHiddenShare)
            out.push_back({"hidden animation", layer_, percent(hidden) + " of it inside " + area_.text() + " is under " + coverers(frame, layer, area.area, &mask)});
        if (changed < kChangedShare)
            out.push_back({"hidden animation", layer_, "its frames look the same inside " + area_.text() + ": it changes " + percent(changed) + " of its pixels there"});
        return out;
    }

private:
    std::string layer_;
    Place area_;
};

// plain @a under @b: what @a's picture draws under @b, which animates over it, is one colour.
class Plain : public Hold {
public:
    Plain(std::string ground, std::string animated) : ground_(std::move(ground)), animated_(std::move(animated)) {}
    // Looks at the ground's picture file and not at the composed frame, where the animated node's
    // own drawing would be mixed in.
    std::vector<Finding> judge(Frame& frame) const override {
        std::optional<Finding> problem;
        const Node* ground = drawnNode(frame, ground_, problem);
        const Node* animated = ground ? drawnNode(frame, animated_, problem) : nullptr;
        if (!animated) return {*problem};
        const std::optional<float> busy = busyShareUnder(*ground, animated->getWorldBoundingBox());
        if (!busy) return {{"table", ground_, "shows no picture file to look at"}};
        // Up to a tenth of the box may differ from the ground's commonest colour there before it
        // counts as drawn twice.
        if (*busy <= kBusyShare) return {};
        return {{"hidden animation", animated_, ground_ + "'s own picture already draws " + percent(*busy) + " of " + animated_ + "'s box: the animation shows twice"}};
    }

private:
    std::string ground_, animated_;
};

// hint @glow under @tool: the idle hint shows under the tool the step waits
// for, and the child can see it around the tool.
class Hint : public Hold {
public:
    Hint(std::string glow, std::string tool) : glow_(std::move(glow)), tool_(std::move(tool)) {}
    std::vector<Finding> judge(Frame& frame) const override {
        Node* glow = frame.node(glow_);
        if (!glow) return {{"table", glow_, "no node of that name in the running scene"}};
        // A glow that is not showing has no parent as far as this rule goes, which the message
        // reports as "nowhere".
        const Node* under = shown(glow) ? glow->getParent() : nullptr;
        // The tool must be the glow's direct parent; a glow nested deeper under it is a finding.
        if (!under || under->getName() != tool_)
            return {{"hidden hint", tool_, glow_ + " shows " + (under ? "under " + under->getName() : "nowhere")}};
        // This reference stays valid below, since composing the frame without the glow does not
        // touch the caches.
        const Image& mask = frame.alone(glow);
        const PixelRect region = pixelsOf(mask, onScreen(glow->getWorldBoundingBox()));
        const int pixels = countOpaque(mask, region);
        if (pixels < kMinLayerPixels) return {{"hidden hint", tool_, glow_ + " draws nothing on the screen"}};
        // Compares the frame with and without the glow, so it measures what the glow really adds
        // to the picture. If 60 of its 200 pixels change, 0.3 is enough; 40 give 0.2 and are
        // reported.
        const float seen = static_cast<float>(countChangedUnder(mask, frame.whole(), frame.without(glow), region, kSeenDifference)) / static_cast<float>(pixels);
        if (seen >= kSeenShare) return {};
        return {{"hidden hint", tool_, glow_ + " changes only " + percent(seen) + " of its pixels: it is under " + coverers(frame, glow, glow->getWorldBoundingBox(), &mask)}};
    }

private:
    std::string glow_, tool_;
};

// alike @a @b: an icon and the tool it brings share their main colour.
class Alike : public Hold {
public:
    Alike(std::string a, std::string b) : a_(std::move(a)), b_(std::move(b)) {}
    // Colours come from the nodes' picture files, so neither node has to be visible at this
    // moment.
    std::vector<Finding> judge(Frame& frame) const override {
        const Node *a = frame.node(a_), *b = frame.node(b_);
        // When both are missing, the first is the one reported; the same goes for the picture
        // files below.
        if (!a || !b) return {{"table", a ? b_ : a_, "no node of that name in the running scene"}};
        const std::optional<Hue> ha = mainHue(*a), hb = mainHue(*b);
        if (!ha || !hb) return {{"table", ha ? b_ : a_, "shows no picture file to look at"}};
        if (sameHue(*ha, *hb)) return {};
        return {{"mismatched tool", b_, b_ + " is mainly " + hb->name() + ", " + a_ + " mainly " + ha->name()}};
    }

private:
    std::string a_, b_;
};

// filled: nothing of the frame is left bare.
class Filled : public Hold {
public:
    std::vector<Finding> judge(Frame& frame) const override {
        const Image& whole = frame.whole();
        const PixelRect all = pixelsOf(whole, kScreen);
        // Bare is whatever is not counted as opaque. Of the 614400 pixels of a full frame, the
        // limit of 0.001 lets 614 pass.
        const int bare = pixelCount(all) - countOpaque(whole, all);
        const float share = static_cast<float>(bare) / static_cast<float>(pixelCount(all));
        if (share <= kBareShare) return {};
        return {{"bare screen", "frame", percent(share) + " of the frame shows nothing drawn, " + bareRows(whole)}};
    }

private:
    // Names the span from the first row with a gap to just past the last one; rows in between may
    // be full. Rows 0 to 9 bare give "between y 0 and 10". It is called only once bare pixels are
    // known to exist.
    static std::string bareRows(const Image& whole) {
        int top = -1, bottom = -1;
        for (int y = 0; y < 960; ++y)
            if (countOpaque(whole, pixelsOf(whole, Rect(0, static_cast<float>(y), 640, 1))) < 640) {
                // The top is set once, at the first such row, while the bottom moves on with each
                // later one.
                if (top < 0) top = y;
                bottom = y + 1;
            }
        return "between y " + std::to_string(top) + " and " + std::to_string(bottom);
    }
};

using Reader = std::unique_ptr<Hold> (*)(const std::vector<std::string>&, size_t&, std::string&);

// Like the other readers, moves the position on only when its word is accepted.
bool readNumber(const std::vector<std::string>& w, size_t& next, float& out, std::string& error) {
    char* end = nullptr;
    if (next < w.size()) out = std::strtof(w[next].c_str(), &end);
    // The number must fill its whole word, so "12pt" is refused, as is a negative one. The test
    // for missing words comes first because there would be no word to compare with. The comma sets
    // the message and then returns false, a form used throughout the readers.
    if (next >= w.size() || end != w[next].c_str() + w[next].size() || out < 0) return error = "expected a distance in points", false;
    ++next;
    return true;
}

bool readWord(const std::vector<std::string>& w, size_t& next, const char* word, std::string& error) {
    if (next < w.size() && w[next] == word) return ++next, true;
    return error = std::string("expected \"") + word + "\"", false;
}

// Parses a full place and then accepts only the plain kind, so a role, an offset or a drawn area
// is refused where just a node makes sense.
bool readName(const std::vector<std::string>& w, size_t& next, std::string& out, std::string& error) {
    Place place;
    if (!readPlace(w, next, place, error)) return false;
    if (place.kind != Place::Kind::Node) return error = "expected a plain @name", false;
    out = place.node;
    return true;
}

// Takes names up to the last word. No names at all is valid too: the rule then judges only the
// enabled menu items.
std::unique_ptr<Hold> readClear(const std::vector<std::string>& w, size_t& next, std::string& error) {
    std::vector<std::string> names;
    while (next < w.size()) {
        std::string name;
        if (!readName(w, next, name, error)) return nullptr;
        names.push_back(name);
    }
    return std::make_unique<Clear>(std::move(names));
}

std::unique_ptr<Hold> readInside(const std::vector<std::string>& w, size_t& next, std::string& error) {
    Place point, target;
    if (!readPlace(w, next, point, error)) return nullptr;
    // Looks at the word without taking it, to know which form follows. Anything other than "near"
    // is then read as the "in" form, so the error asks for "in".
    const bool near = next < w.size() && w[next] == "near";
    if (!readWord(w, next, near ? "near" : "in", error) || !readPlace(w, next, target, error)) return nullptr;
    float within = 0;
    if (near && !readNumber(w, next, within, error)) return nullptr;
    // An offset describes a point, which has no area to lie in; after "near" it is allowed.
    if (!near && target.kind == Place::Kind::Offset) return error = "an area is @name, @name ROLE or @name drawn", nullptr;
    // A drawn picture as the first place makes this a comparison of two pictures, which has its
    // own rule and needs only the node names.
    if (point.kind == Place::Kind::Drawn) {
        if (near || target.kind != Place::Kind::Drawn) return error = "what @a draws is only judged inside what @b draws", nullptr;
        return std::make_unique<DrawnInside>(point.node, target.node);
    }
    return std::make_unique<Inside>(point, target, near ? std::optional<float>(within) : std::nullopt);
}

std::unique_ptr<Hold> readNear(const std::vector<std::string>& w, size_t& next, std::string& error) {
    Place a, b;
    float most = 0;
    // The chain reads the words in order and stops at the first that does not fit, so the message
    // is about that word.
    if (!readPlace(w, next, a, error) || !readWord(w, next, "to", error) || !readPlace(w, next, b, error) || !readNumber(w, next, most, error)) return nullptr;
    return std::make_unique<Near>(a, b, most);
}

// Expects the point, "on", the ground's plain name and the distance, in that order.
std::unique_ptr<Hold> readStands(const std::vector<std::string>& w, size_t& next, std::string& error) {
    Place point;
    std::string ground;
    float most = 0;
    if (!readPlace(w, next, point, error) || !readWord(w, next, "on", error) || !readName(w, next, ground, error) || !readNumber(w, next, most, error)) return nullptr;
    return std::make_unique<Stands>(point, ground, most);
}

std::unique_ptr<Hold> readBlink(const std::vector<std::string>& w, size_t& next, std::string& error) {
    std::string layer;
    Place area;
    if (!readName(w, next, layer, error) || !readWord(w, next, "in", error) || !readPlace(w, next, area, error)) return nullptr;
    // The area has to be a box the layer can be cut to, which leaves the node itself or one of its
    // roles.
    if (area.kind == Place::Kind::Offset || area.kind == Place::Kind::Drawn) return error = "a blink's area is @name or @name ROLE", nullptr;
    return std::make_unique<Blink>(layer, area);
}

// The still picture is named first and the one animating over it second; swapping them would
// inspect the wrong picture file.
std::unique_ptr<Hold> readPlain(const std::vector<std::string>& w, size_t& next, std::string& error) {
    std::string ground, animated;
    if (!readName(w, next, ground, error) || !readWord(w, next, "under", error) || !readName(w, next, animated, error)) return nullptr;
    return std::make_unique<Plain>(ground, animated);
}

std::unique_ptr<Hold> readHint(const std::vector<std::string>& w, size_t& next, std::string& error) {
    std::string glow, tool;
    if (!readName(w, next, glow, error) || !readWord(w, next, "under", error) || !readName(w, next, tool, error)) return nullptr;
    return std::make_unique<Hint>(glow, tool);
}

// The two names follow each other with no word between them.
std::unique_ptr<Hold> readAlike(const std::vector<std::string>& w, size_t& next, std::string& error) {
    std::string a, b;
    if (!readName(w, next, a, error) || !readName(w, next, b, error)) return nullptr;
    return std::make_unique<Alike>(a, b);
}

// Takes no words; any that follow are refused by readHold.
std::unique_ptr<Hold> readFilled(const std::vector<std::string>&, size_t&, std::string&) { return std::make_unique<Filled>(); }

}  // namespace

// Each reader takes only the words it needs, and leftovers are checked here once for all of them.
std::unique_ptr<Hold> readHold(const std::vector<std::string>& words, std::string& error) {
    static const std::map<std::string, Reader> readers = {
        {"clear", readClear},
        {"inside", readInside},
        {"near", readNear},
        {"stands", readStands},
        {"blink", readBlink},
        {"plain", readPlain},
        {"hint", readHint},
        {"alike", readAlike},
        {"filled", readFilled},
    };
    // An empty list must not reach words[0], so it is treated like an unknown word.
    const auto it = words.empty() ? readers.end() : readers.find(words[0]);
    if (it == readers.end()) return error = "unknown hold \"" + (words.empty() ? std::string() : words[0]) + "\"", nullptr;
    // Word 0 chose the reader, so reading starts at 1.
    size_t next = 1;
    std::unique_ptr<Hold> hold = it->second(words, next, error);
    // A finished rule with words left over is dropped, so "filled now" fails with the message
    // naming "now".
    if (hold && next < words.size()) return error = "too many words (from \"" + words[next] + "\")", nullptr;
    return hold;
}

}  // namespace composition
