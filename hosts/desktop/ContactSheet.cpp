/*
 * Lays pictures out in a grid on one image: each is decoded, shrunk to a fixed thumbnail and laid
 * in its cell with a caption strip beneath it, and the whole is saved as a PNG. Sheet, thumbnails
 * and captions are RGBA images of four bytes a pixel, and drawOver joins them. The first picture
 * that cannot be decoded ends the work before the sheet is written.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <optional>

#include "HostPictures.h"
#include "engine/storage/ImageFile.h"

using engine::Color4B;
using engine::Image;

namespace desktop {
namespace {

// A quarter of the game's 640 x 960 pixels a side.
constexpr int kThumbWidth = 160, kThumbHeight = 240;
constexpr int kCaptionHeight = 26, kGap = 10, kColumns = 6;
constexpr Color4B kPaper{40, 44, 52, 255};

// Each thumbnail pixel the average of the source pixels it covers.
Image shrink(const Image& source, int width, int height) {
    Image out{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The source columns under thumbnail column x: from a picture 640 wide, x = 1 covers
            // columns 4 to 7. The max keeps at least one column when the source is narrower than
            // the thumbnail; otherwise count would be 0 in the division below.
            const int x0 = x * source.width / width, x1 = std::max(x0 + 1, (x + 1) * source.width / width);
            const int y0 = y * source.height / height, y1 = std::max(y0 + 1, (y + 1) * source.height / height);
            unsigned sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += source.rgba[static_cast<size_t>((sy * source.width + sx) * 4 + c)];
            const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 4; ++c) out.rgba[static_cast<size_t>((y * width + x) * 4 + c)] = static_cast<uint8_t>(sum[c] / count);
        }
    return out;
}

Image caption(const std::string& text) {
    // Box and border take the sheet's own paper colour, so the strip shows no edge.
    const BoxStyle style{kThumbWidth, kCaptionHeight, kPaper, kPaper, 0, 0};
    return boxImage(style, {{text, 13, 0.5f, Color4B{235, 235, 235, 255}}});
}

}  // namespace

bool writeContactSheet(const std::vector<SheetPicture>& pictures, const std::string& path) {
    if (pictures.empty()) return false;
    const int columns = std::min(kColumns, static_cast<int>(pictures.size()));
    // Rounded up: 14 pictures in 6 columns need (14 + 5) / 6 = 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const int cellHeight = kThumbHeight + kCaptionHeight;
    Image sheet{kGap + columns * (kThumbWidth + kGap), kGap + rows * (cellHeight + kGap), {}};
    sheet.rgba.resize(static_cast<size_t>(sheet.width * sheet.height * 4));
    const uint8_t paper[4] = {kPaper.r, kPaper.g, kPaper.b, kPaper.a};
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) std::copy_n(paper, 4, &sheet.rgba[i]);
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::optional<Image> picture = engine::decodeImageFile(pictures[i].path);
        if (!picture) return false;
        // Counting from 0, picture 7 of a full-width sheet falls in column 1, row 1: left is 10 +
        // 170 = 180 and top is 10 + 276 = 286.
        const int left = kGap + static_cast<int>(i) % columns * (kThumbWidth + kGap);
        const int top = kGap + static_cast<int>(i) / columns * (cellHeight + kGap);
        drawOver(sheet, shrink(*picture, kThumbWidth, kThumbHeight), left, top);
        drawOver(sheet, caption(pictures[i].caption), left, top + kThumbHeight);
    }
    return engine::savePng(sheet, path);
}

}  // namespace desktop
