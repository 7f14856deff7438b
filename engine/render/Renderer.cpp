/*
 * Hands out texture ids from 1 up and reads whole targets through readRows.
 */
#include "engine/render/Renderer.h"

namespace engine {

TextureId newTextureId() {
    static TextureId next = 1;
    return next++;
}

std::optional<Image> Renderer::readPixels() {
    int width = 0, height = 0;
    targetSize(width, height);
    return readRows(0, height);
}

}  // namespace engine
