// The Renderer on OpenGL ES 2, drawing into the context current on the calling
// thread, one the host created (an Android GLSurfaceView's). One shader draws
// every quad: texture times vertex colour; a solid quad samples a white pixel.
// Render targets are textures behind framebuffer objects. GL state is cached
// and set only when it changes.
#pragma once

#include <functional>
#include <map>

#include <GLES2/gl2.h>

#include "engine/render/Renderer.h"

namespace engine {

class Gles2Renderer : public Renderer {
public:
    // screenSize: the pixel size of the default framebuffer, asked when it is drawn to.
    explicit Gles2Renderer(std::function<void(int&, int&)> screenSize);
    ~Gles2Renderer() override;

    // False when the shaders or buffers could not be made (no context, no GLES 2).
    bool ready() const { return program_ != 0; }
    // The old context is gone and a new one is current: forget the old GL
    // objects (never delete them: their names may belong to the new context
    // now), invalidate the cached state, reload the shaders and re-initialise
    // the quad drawing. Textures come back through the texture cache.
    bool contextRecreated();

    TextureId createTexture(int width, int height, const uint8_t* rgba) override;
    TextureId createUnfilledTexture(int width, int height) override;
    bool fillRows(TextureId id, int firstRow, int rowCount, const uint8_t* rgba) override;
    TextureId createTargetTexture(int width, int height) override;
    void destroyTexture(TextureId id) override;
    void setTarget(TextureId target) override;
    void targetSize(int& width, int& height) const override;
    void clear(Color4B color) override;
    void setClip(const std::optional<PixelRect>& clip) override;
    void drawQuads(TextureId texture, BlendMode blend, const QuadVertex* vertices, int quadCount) override;
    std::optional<Image> readRows(int firstRow, int rowCount) override;
    void present() override;
    int drawCallsLastFrame() const override { return lastFrameDrawCalls_; }

private:
    struct GlTexture {
        GLuint texture = 0;
        GLuint framebuffer = 0;  // render targets only
        int width = 0, height = 0;
    };
    // The state last given to GL; ~0 / -1 means unknown (set it next time).
    struct Cache {
        GLuint texture = ~0u, framebuffer = ~0u;
        int blend = -1, scissor = -1;
    };

    bool start();
    void invalidateState();
    bool loadShaders();
    bool initQuadDrawing();
    void forgetObjects();
    void deleteObjects();
    GLuint uploadTexture(int width, int height, const uint8_t* rgba);
    void bindTexture(GLuint texture);
    void useBlend(BlendMode blend);
    void useScissor(bool on);
    void applyTarget();
    const GlTexture* find(TextureId id) const;

    std::function<void(int&, int&)> screenSize_;
    void* context_ = nullptr;  // the EGL context our objects live in
    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLint projectionUniform_ = -1;
    std::map<TextureId, GlTexture> textures_;
    TextureId target_ = 0;
    std::optional<PixelRect> clip_;
    Cache cache_;
    int drawCalls_ = 0;
    int lastFrameDrawCalls_ = 0;
};

}  // namespace engine
