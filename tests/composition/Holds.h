// What must hold at a moment (the "hold" lines of the table), read once
// before anything plays and judged on the composed frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Frame.h"

namespace composition {

// One thing that does not hold: its class ("covered control", "lying
// hotspot", ...), the node it is about and what was seen.
struct Finding {
    std::string kind;
    std::string node;
    std::string detail;
};

class Hold {
public:
    virtual ~Hold() = default;
    virtual std::vector<Finding> judge(Frame& frame) const = 0;
};

// Null, and why, for words that are not a hold.
std::unique_ptr<Hold> readHold(const std::vector<std::string>& words, std::string& error);

}  // namespace composition
