// Destroying an SDL texture so that its storage goes with it. SDL's GL
// renderers draw into a target through a framebuffer they keep for its size
// until the renderer goes, and attach each target to it when it is set; a
// target destroyed stays attached, and the driver keeps its storage (2.5 MB
// for the photo's) until another target of that size is drawn into.
#pragma once

#include <SDL.h>

namespace engine {

void destroySdlTexture(SDL_Renderer* renderer, SDL_Texture* texture);

}  // namespace engine
