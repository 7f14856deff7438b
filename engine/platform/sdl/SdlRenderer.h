// The Renderer on an SDL_Renderer: a window's hardware renderer or SDL's
// software renderer drawing into a surface. Quads go out through
// SDL_RenderGeometry, one call a batch, but for those drawn clear, which are
// left out, and with the software renderer those it would scale whole past
// the target's edge and, onto a window, upright copies (SoftwareCroppedCopy)
// and the quads it draws as triangles (SoftwareTriangles), render targets
// drawn from readable twins (ReadableTargets).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/platform/sdl/ReadableTargets.h"
#include "engine/platform/sdl/SoftwareCroppedCopy.h"
#include "engine/platform/sdl/SoftwareScreenCopies.h"
#include "engine/platform/sdl/SoftwareTriangles.h"
#include "engine/platform/sdl/SpareTextures.h"
#include "engine/render/Renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Takes ownership of renderer. screen: the surface a software renderer not
    // made for a window draws into, for drawing straight into it (may be null).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* screen = nullptr);
    ~SdlRenderer() override;

    // With a GPU renderer freed textures up to this many bytes are kept: about
    // the pictures of four screens of the game's size.
    static constexpr size_t kSpareTextureBytes = 10'000'000;
    // Replaces the default (none with the software renderer, whose textures
    // come from the heap and reuse its memory anyway); 0 keeps none.
    void keepSpareTextures(size_t budgetBytes);
    size_t spareTextureCount() const { return spares_ ? spares_->count() : 0; }

    TextureId createTexture(int width, int height, const uint8_t* rgba) override;
    TextureId createUnfilledTexture(int width, int height) override;
    bool fillRows(TextureId id, int firstRow, int rowCount, const uint8_t* rgba) override;
    TextureId createTargetTexture(int width, int height) override;
    void destroyTexture(TextureId id) override;
    bool releaseSpareTexture() override;
    void setTarget(TextureId target) override;
    void targetSize(int& width, int& height) const override;
    void clear(Color4B color) override;
    void setClip(const std::optional<PixelRect>& clip) override;
    void drawQuads(TextureId texture, BlendMode blend, const QuadVertex* vertices, int quadCount) override;
    std::optional<Image> readRows(int firstRow, int rowCount) override;
    void submit() override;
    void present() override;
    bool joinsBatches() const override { return !croppedCopy_; }
    int drawCallsLastFrame() const override { return lastFrameDrawCalls_; }

    SDL_Renderer* sdl() const { return renderer_; }

private:
    SDL_Texture* find(TextureId id) const;
    SDL_Texture* make(int width, int height, SDL_TextureAccess access);
    TextureId keep(SDL_Texture* texture);
    void drawGeometry(SDL_Texture* texture, const QuadVertex* vertices, int quadCount);
    void drawCrop(SDL_Texture* texture, const SoftwareCroppedCopy::Crop& crop);
    void drawTriangles(SDL_Texture* texture, const QuadVertex* quad);
    void flushScreenCopies();
    void drawingIntoTarget();
    void warmUp();
    // Waits until llvmpipe's threads have done what was drawn into the current target.
    void waitForDrawing();

    SDL_Renderer* renderer_;
    std::map<TextureId, SDL_Texture*> textures_;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<SoftwareCroppedCopy> croppedCopy_;    // with SDL's software renderer only
    std::unique_ptr<SoftwareScreenCopies> screenCopies_;  // the same
    std::unique_ptr<SoftwareTriangles> triangles_;        // the same
    std::unique_ptr<ReadableTargets> readableTargets_;    // the same
    std::unique_ptr<SpareTextures> spares_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int drawCalls_ = 0;
    int lastFrameDrawCalls_ = 0;
};

}  // namespace engine
