#include "engine/render/Renderer.h"

namespace engine {

TextureId newTextureId() {
    static TextureId next = 1;
    return next++;
}

}  // namespace engine
