/*
 * Lays thumbnails out in a grid, each on a checkerboard with its path beneath, and returns the
 * sheet as an encoded PNG. The picture count sets the canvas height, and captionLines breaks each
 * path to the cell's width. Every product passed in must already hold its thumbnail.
 */
#include <algorithm>

#include "output.h"
#include "products.h"
#include "text.h"

namespace {

constexpr int kCell = kThumbnail + 16, kCaption = 30, kColumns = 14, kCaptionPx = 10;

// The path on up to two lines that fit the cell, cut at a slash or space where possible.
std::vector<std::string> captionLines(const std::string& path) {
    const int room = kCell - 6;
    if (captionWidth(path, kCaptionPx) <= room) return {path};
    std::size_t cut = path.size();
    while (cut > 1 && captionWidth(path.substr(0, cut), kCaptionPx) > room) --cut;
    // Searching from cut - 1 keeps the separator on the first line. With cut at 20, a slash at 15
    // moves it to 16, but one at 8 would leave the line too short and is ignored.
    std::size_t nicer = path.find_last_of("/ ", cut - 1);
    if (nicer != std::string::npos && nicer > cut / 2) cut = nicer + 1;
    // A rest still too wide loses its start, so the file name's end stays readable.
    std::string rest = path.substr(cut);
    while (rest.size() > 1 && captionWidth(rest, kCaptionPx) > room) rest = "…" + rest.substr(rest.size() > 4 ? 4 : 1);
    return {path.substr(0, cut), rest};
}

}  // namespace

std::string contactSheet(const std::vector<const Product*>& pictures) {
    // Rounds up, so 15 pictures take (15 + 13) / 14 = 2 rows; an empty list still gets one.
    const int rows = std::max<int>(1, (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + kCaption));
    sheet.flood(hex(0xf4f4f6));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x = static_cast<int>(i % kColumns) * kCell, y = static_cast<int>(i / kColumns) * (kCell + kCaption);
        const Canvas& t = *pictures[i]->thumbnail;
        const int tx = x + (kCell - t.width()) / 2, ty = y + (kCell - t.height()) / 2;
        const float halfW = static_cast<float>(t.width()) / 2, halfH = static_cast<float>(t.height()) / 2;
        const Shape area = roundRect({static_cast<float>(tx) + halfW, static_cast<float>(ty) + halfH}, halfW, halfH, 0);
        sheet.fill(area, kWhite);
        // Odd rows start 8 pixels in, which makes the checks alternate; area clips those that
        // overrun the thumbnail.
        for (int cy = 0; cy < t.height(); cy += 8)
            for (int cx = (cy / 8) % 2 * 8; cx < t.width(); cx += 16)
                sheet.fill(intersect(roundRect({static_cast<float>(tx + cx) + 4.0f, static_cast<float>(ty + cy) + 4.0f}, 4, 4, 0), area), hex(0xd8d8de));
        sheet.draw(t, tx, ty);
        int line = 0;
        for (const auto& text : captionLines(pictures[i]->path))
            drawCaption(sheet, text, x + 3, y + kCell + line++ * (kCaptionPx + 3), kCaptionPx, hex(0x303040));
    }
    return encodePng(sheet);
}
