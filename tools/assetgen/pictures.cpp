/*
 * Paints a row's picture and packs it with its encoded bytes and a thumbnail, choosing PNG by
 * extension and JPEG otherwise.
 */
#include <algorithm>

#include "art.h"
#include "output.h"
#include "products.h"

Canvas thumbnailOf(const Canvas& picture) {
    // Capped at 1 so small pictures are not enlarged; below, each side stays at least 1 pixel.
    float k = std::min(1.0f, static_cast<float>(kThumbnail) / static_cast<float>(std::max(picture.width(), picture.height())));
    int w = std::max(1, static_cast<int>(static_cast<float>(picture.width()) * k)), h = std::max(1, static_cast<int>(static_cast<float>(picture.height()) * k));
    Canvas t(w, h);
    t.drawScaled(picture, 0, 0, w, h);
    return t;
}

Product pictureFile(const std::string& path, const Canvas& picture) {
    return {path, lowerExtension(path) == "png" ? encodePng(picture) : encodeJpg(picture), thumbnailOf(picture)};
}

Product makePicture(const Row& row) {
    Canvas c(row.width, row.height);
    paintPicture(c, row);
    return pictureFile(row.path, c);
}
