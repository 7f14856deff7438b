#include "engine/platform/sdl/TargetRelease.h"

#include <cstring>

#include <SDL_opengl.h>

namespace engine {
namespace {

using AttachTexture = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);

bool drawsWithGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           (std::strcmp(info.name, "opengl") == 0 || std::strcmp(info.name, "opengles2") == 0);
}

AttachTexture attachFunction() {
    if (void* core = SDL_GL_GetProcAddress("glFramebufferTexture2D")) return reinterpret_cast<AttachTexture>(core);
    return reinterpret_cast<AttachTexture>(SDL_GL_GetProcAddress("glFramebufferTexture2DEXT"));
}

// Sets the target, so that SDL binds its framebuffer, and attaches nothing
// there; SDL attaches the next target of that size itself. What was set
// before, its viewport and clip come back.
void detachTarget(SDL_Renderer* renderer, SDL_Texture* target) {
    const AttachTexture attach = attachFunction();
    if (!attach) return;
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetClipRect(renderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (previous == target) previous = nullptr;  // it is set already, and unset after
    if (SDL_SetRenderTarget(renderer, target) != 0) return;
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    SDL_SetRenderTarget(renderer, previous);
    if (!previous) return;  // SDL restores the window's own
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
}

}  // namespace

void destroySdlTexture(SDL_Renderer* renderer, SDL_Texture* texture) {
    int access = 0;
    if (renderer && SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) == 0 &&
        access == SDL_TEXTUREACCESS_TARGET && drawsWithGl(renderer))
        detachTarget(renderer, texture);
    SDL_DestroyTexture(texture);
}

}  // namespace engine
