// The composition check: every moment of the table played on a fresh game
// over one asset tree, its frames composed and every hold judged.
#pragma once

#include <string>
#include <vector>

#include "Holds.h"

namespace composition {

struct Options {
    std::string assets;             // the asset tree to judge
    std::string manifest;           // its manifest (hotspots)
    std::string table;              // the table of moments
    std::vector<std::string> only;  // moments to judge; empty: all
    std::string out;                // when given, each moment's composed frame goes there as NAME.png
};

// A known defect: the holds marked with it, and what they found.
struct PendingMark {
    std::string why;
    std::vector<Finding> findings;  // they warn; none: the mark can go
};

struct JudgedMoment {
    std::string name, caption;
    std::vector<Finding> findings;  // they fail
    std::vector<PendingMark> pending;
};

struct Verdict {
    std::string error;  // the table or the manifest could not be read
    std::vector<JudgedMoment> moments;
    // 0 everything holds (pending holds aside), 1 something does not, 2 a bad table.
    int status() const;
    // One line a finding, warnings for pending holds, and a summary.
    std::string report() const;
};

// Screens must be registered first.
Verdict check(const Options& options);

// Where the build keeps its generated tree, manifest and table.
Options defaultOptions();

}  // namespace composition
