/*
 * Reads the property, values and tolerance of a node expectation, and later compares them with a
 * live node. parseNodeCheck finds the property in kProperties, which says how many values it takes
 * and whether it has a default tolerance, and fills a NodeCheck. mismatch has observe read the
 * same property from the node and compares value by value. The two sides must agree on the number
 * and order of values, so a new property needs a row in the table and a branch in observe.
 */
#include "NodeCheck.h"

#include <cmath>
#include <limits>

#include "Numbers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace scenario {
namespace {

// Measured properties take an optional tolerance; counted ones compare exactly.
constexpr double kDefaultTolerance = 0.001;

// values is how many numbers must follow the name; measured chooses the default tolerance over an
// exact comparison.
struct Property {
    const char* name;
    int values;
    bool measured;
};
constexpr Property kProperties[] = {
    {"visible", 0, false},
    {"hidden", 0, false},
    {"opacity", 1, true},
    {"tag", 1, false},
    {"scale", 1, true},
    {"scalexy", 2, true},
    {"pos", 2, true},
    {"rotation", 1, true},
    {"zorder", 1, false},
    {"flipx", 1, false},
    {"flipy", 1, false},
};

// Gives the values in the order the scenario writes them. known becomes false when the node is of
// a kind without the property, as with a flip on a node that is not a sprite.
std::vector<double> observe(const engine::Node& node, const std::string& property, bool& known) {
    known = true;
    if (property == "visible" || property == "hidden") return {node.isVisible() ? 1.0 : 0.0};
    if (property == "opacity") return {static_cast<double>(node.getOpacity())};
    if (property == "tag") return {static_cast<double>(node.getTag())};
    // scale reads the horizontal scale alone; scalexy reads both.
    if (property == "scale") return {node.getScaleX()};
    if (property == "scalexy") return {node.getScaleX(), node.getScaleY()};
    if (property == "pos") return {node.getPositionX(), node.getPositionY()};
    if (property == "rotation") return {node.getRotation()};
    if (property == "zorder") return {static_cast<double>(node.getLocalZOrder())};
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    known = sprite != nullptr;
    if (!sprite) return {};
    return {(property == "flipx" ? sprite->isFlippedX() : sprite->isFlippedY()) ? 1.0 : 0.0};
}

}  // namespace

bool parseNodeCheck(const std::vector<std::string>& words, NodeCheck& check, std::string& error) {
    if (words.empty()) {
        error =
            "expect node needs a property (visible, hidden, opacity, tag, scale, scalexy, pos, rotation, "
            "zorder, flipx, flipy)";
        return false;
    }
    const Property* property = nullptr;
    for (const Property& p : kProperties)
        if (words[0] == p.name) property = &p;
    if (!property) {
        error = "unknown node property \"" + words[0] + "\"";
        return false;
    }
    const size_t given = words.size() - 1;
    // One word more than wanted is the tolerance: "pos 10 20 0.5" gives 3 words where 2 are
    // wanted, so 0.5 replaces the default 0.001.
    const size_t wanted = static_cast<size_t>(property->values);
    if (given != wanted && given != wanted + 1) {
        error = words[0] + " takes " + std::to_string(wanted) + " value(s) and an optional tolerance";
        return false;
    }
    check = NodeCheck{words[0], {}, property->measured ? kDefaultTolerance : 0};
    for (size_t i = 1; i < words.size(); ++i) {
        // Flips read true or false; everything else is a number.
        const bool flip = check.property == "flipx" || check.property == "flipy";
        double value = 0;
        if (!(flip && i == 1 ? parseValue(words[i], value) : parseNumber(words[i], value))) {
            error = "\"" + words[i] + "\" is not " + (flip && i == 1 ? "true or false" : "a finite number");
            return false;
        }
        // Has to come before the casts below, as converting a double beyond float's range is
        // undefined.
        if (std::fabs(value) > std::numeric_limits<float>::max()) {
            error = "\"" + words[i] + "\" is beyond what a node holds (a float)";
            return false;
        }
        // Node state is float: 88.00009 means the float nearest to it.
        if (i <= wanted)
            check.values.push_back(static_cast<float>(value));
        else
            check.tolerance = value;
    }
    // visible and hidden take no value from the line. Both are observed as 1 or 0 for visibility,
    // so the expected number is set here.
    if (check.property == "hidden") check.values = {0};
    if (check.property == "visible") check.values = {1};
    return true;
}

// Expects a check filled by parseNodeCheck: the loop indexes check.values by what was observed,
// without comparing the sizes.
std::string mismatch(const engine::Node& node, const NodeCheck& check) {
    bool known = false;
    const std::vector<double> seen = observe(node, check.property, known);
    if (!known) return std::string("a ") + node.kind() + ", which has no " + check.property;
    bool same = true;
    for (size_t i = 0; i < seen.size(); ++i) same = same && std::fabs(seen[i] - check.values[i]) <= check.tolerance;
    if (same) return {};
    if (check.property == "visible" || check.property == "hidden") return seen[0] != 0 ? "visible" : "hidden";
    std::string text;
    // Prints the shortest text for each float, so the failure can be compared with what the
    // scenario wrote.
    for (double v : seen) text += (text.empty() ? "" : " ") + floatText(static_cast<float>(v));
    return text;
}

}  // namespace scenario
