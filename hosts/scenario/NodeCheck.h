// What `expect node @name ...` compares: one property of a node against the
// values the scenario wrote, within a tolerance for the measured ones.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace scenario {

struct NodeCheck {
    std::string property;        // visible, hidden, opacity, tag, scale, scalexy, pos, rotation, zorder, flipx, flipy
    std::vector<double> values;  // what the scenario expects
    double tolerance = 0;
};

// Reads "PROPERTY VALUES... [TOL]"; false with the reason for a bad one.
bool parseNodeCheck(const std::vector<std::string>& words, NodeCheck& check, std::string& error);
// Empty when the node matches, otherwise what was seen.
std::string mismatch(const engine::Node& node, const NodeCheck& check);

}  // namespace scenario
