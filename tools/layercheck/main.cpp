// layercheck ROOT: checks every #include under engine/, app/, screens/ and
// hosts/ against the layer table of ROOT/ARCHITECTURE.md. Exit 0 when all are
// allowed, 1 with one line per fault otherwise, 2 when the table is unreadable.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "IncludeCheck.h"
#include "LayerTable.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: layercheck ROOT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::ifstream doc(root / "ARCHITECTURE.md");
    std::stringstream text;
    text << doc.rdbuf();
    std::string why;
    const auto table = layercheck::parseLayerTable(text.str(), why);
    if (!table) {
        std::fprintf(stderr, "ARCHITECTURE.md: %s\n", why.c_str());
        return 2;
    }
    const auto faults = layercheck::checkIncludes(*table, root, {"engine", "app", "screens", "hosts"});
    for (const auto& fault : faults)
        std::printf("%s:%d: %s (see the layer table in ARCHITECTURE.md)\n", fault.file.c_str(), fault.line,
                    fault.why.c_str());
    if (!faults.empty()) return 1;
    std::printf("every include keeps to the layer table (%zu rows)\n", table->rows.size());
    return 0;
}
