// For the window checks: how many colours a PNG holds, so that a blank
// picture (one colour, whatever its file size) is told from a drawn one.
//   picture_colours FILE.png   prints the count; exit status 1 if unreadable
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "engine/storage/ImageFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_colours FILE.png\n");
        return 2;
    }
    const std::optional<engine::Image> picture = engine::decodeImageFile(argv[1]);
    if (!picture) return 1;  // the decoder has said why
    std::unordered_set<uint32_t> colours;
    for (size_t i = 0; i + 4 <= picture->rgba.size(); i += 4) {
        uint32_t colour = 0;
        std::memcpy(&colour, &picture->rgba[i], 4);
        colours.insert(colour);
    }
    std::printf("%zu\n", colours.size());
    return 0;
}
