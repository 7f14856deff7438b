/*
 * Turns batches of quads into GL draw calls for the screen or a texture. start() builds the
 * program, buffers and white pixel; a failure there leaves program_ at 0, and drawing and texture
 * creation then do nothing. State changes go through small setters that compare with cache_ first,
 * so code that binds or deletes an object directly must mark its cache entry unknown. The current
 * target decides the projection, the scissor origin and the row order of reads, because GL counts
 * screen rows from the bottom.
 */
#include "engine/platform/gles2/Gles2Renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include <EGL/egl.h>

#include "engine/base/Log.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: longer batches go out in pieces.
constexpr int kMaxQuadsPerCall = 16384;
enum Attribute : GLuint { kPosition = 0,
                          kTexCoord = 1,
                          kColor = 2 };

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;  // pixels to clip space: scale xy, offset zw
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log("gles2: shader does not compile: %s", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Gles2Renderer::Gles2Renderer(std::function<void(int&, int&)> screenSize) : screenSize_(std::move(screenSize)) {
    start();
}

Gles2Renderer::~Gles2Renderer() { deleteObjects(); }

// forgetObjects() must run first: the first invalidateState() in start() relies on program_ being
// 0, or it would use a name from the old context.
bool Gles2Renderer::contextRecreated() {
    forgetObjects();
    return start();
}

bool Gles2Renderer::start() {
    context_ = eglGetCurrentContext();
    if (context_ == EGL_NO_CONTEXT) {
        log("gles2: no GL context is current");
        return false;
    }
    // With program_ still 0 this resets only the cache, so uploadTexture() really binds the white
    // texture instead of trusting a stale entry.
    invalidateState();
    if (!loadShaders() || !initQuadDrawing()) {
        deleteObjects();
        return false;
    }
    // This second call finds a program and so sets the buffers, blending and pixel alignment that
    // drawQuads() takes for granted.
    invalidateState();
    applyTarget();  // the screen, until told otherwise
    return true;
}

void Gles2Renderer::forgetObjects() {
    textures_.clear();
    target_ = 0;
    clip_.reset();
    program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
    context_ = nullptr;
}

// Also the clean-up after a half-finished start(), hence the test of each name for 0. Ends in
// forgetObjects() even when nothing may be deleted, which brings ready() back to false.
void Gles2Renderer::deleteObjects() {
    // Only in our own context: the same names may mean other objects elsewhere.
    if (context_ && eglGetCurrentContext() == context_) {
        for (auto& [id, t] : textures_) {
            if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
            glDeleteTextures(1, &t.texture);
        }
        if (white_) glDeleteTextures(1, &white_);
        if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
        if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
        if (program_) glDeleteProgram(program_);
    }
    forgetObjects();
}

// For use whenever GL's real state may differ from cache_. Fixed state is set at once, while
// texture, framebuffer, blend and scissor stay unknown until their setters next run. The vertex
// attribute pointers are not restored here; initQuadDrawing() sets them once per context.
void Gles2Renderer::invalidateState() {
    cache_ = Cache{};
    if (!program_) return;
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

bool Gles2Renderer::loadShaders() {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Locations bound here take effect only at the next link, so these calls must come before
    // glLinkProgram().
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kTexCoord, "a_texCoord");
    glBindAttribLocation(program_, kColor, "a_color");
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("gles2: shaders do not link");
        return false;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    projectionUniform_ = glGetUniformLocation(program_, "u_projection");
    return true;
}

bool Gles2Renderer::initQuadDrawing() {
    // The index pattern never changes, so one fixed buffer serves every batch. The four corners
    // must run in order round the quad, which splits into two triangles: quad 2 has b = 8 and
    // gives 8, 9, 10 and 8, 10, 11. The last quad, 16383, starts at 65532 and ends at 65535, the
    // largest GLushort.
    std::vector<GLushort> indices(static_cast<size_t>(kMaxQuadsPerCall) * 6);
    for (int q = 0; q < kMaxQuadsPerCall; ++q) {
        const auto b = static_cast<GLushort>(q * 4);
        const GLushort quad[6] = {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2),
                                  b, static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // glVertexAttribPointer() records the buffer bound to GL_ARRAY_BUFFER at the time, so
    // vertexBuffer_ is bound first. Later glBufferData() calls replace its contents, not its name,
    // and the pointers stay valid.
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    for (GLuint a : {kPosition, kTexCoord, kColor}) glEnableVertexAttribArray(a);
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    white_ = uploadTexture(1, 1, whitePixel);
    return glGetError() == GL_NO_ERROR && white_ != 0;
}

// Takes pixels, or null for storage with undefined contents. Returns 0 on failure; otherwise the
// new texture is left bound, with cache_ agreeing.
GLuint Gles2Renderer::uploadTexture(int width, int height, const uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    bindTexture(texture);
    // Non-power-of-two sizes need clamping and no mipmaps on GLES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        log("gles2: cannot create a %d x %d texture", width, height);
        glDeleteTextures(1, &texture);
        // Deleting a bound texture unbinds it, and GL may hand the same name out again, so a
        // cached match would wrongly skip the next bind.
        cache_.texture = ~0u;
        return 0;
    }
    return texture;
}

TextureId Gles2Renderer::createTexture(int width, int height, const uint8_t* rgba) {
    if (!ready() || width <= 0 || height <= 0) return 0;
    const GLuint texture = uploadTexture(width, height, rgba);
    if (!texture) return 0;
    const TextureId id = newTextureId();
    textures_[id] = GlTexture{texture, 0, width, height};
    return id;
}

TextureId Gles2Renderer::createUnfilledTexture(int width, int height) {
    return createTexture(width, height, nullptr);  // GL keeps the storage, undefined until filled
}

// Rows must lie wholly inside the texture: with height 100, firstRow 90 takes at most 10 rows.
// rgba holds width * rowCount * 4 bytes.
bool Gles2Renderer::fillRows(TextureId id, int firstRow, int rowCount, const uint8_t* rgba) {
    const GlTexture* t = ready() ? find(id) : nullptr;
    if (!t || firstRow < 0 || rowCount <= 0 || firstRow + rowCount > t->height) return false;
    bindTexture(t->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, t->width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR) {
        log("gles2: cannot fill rows of a %d x %d texture", t->width, t->height);
        return false;
    }
    return true;
}

TextureId Gles2Renderer::createTargetTexture(int width, int height) {
    if (!ready() || width <= 0 || height <= 0) return 0;
    std::vector<uint8_t> transparent(static_cast<size_t>(width) * height * 4, 0);
    const GLuint texture = uploadTexture(width, height, transparent.data());
    if (!texture) return 0;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The new framebuffer was bound without going through the cache, so the entry is made unknown
    // and applyTarget() binds the current target again, on success and failure alike.
    cache_.framebuffer = ~0u;
    applyTarget();
    if (!complete) {
        log("gles2: cannot draw into a %d x %d texture", width, height);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        cache_.texture = ~0u;
        return 0;
    }
    const TextureId id = newTextureId();
    textures_[id] = GlTexture{texture, framebuffer, width, height};
    return id;
}

void Gles2Renderer::destroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // The target must go back to the screen while the entry still exists and before its
    // framebuffer is deleted.
    if (id == target_) setTarget(0);
    if (eglGetCurrentContext() == context_) {
        if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
        glDeleteTextures(1, &it->second.texture);
    }
    if (cache_.texture == it->second.texture) cache_.texture = ~0u;
    textures_.erase(it);
}

const Gles2Renderer::GlTexture* Gles2Renderer::find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

// An unknown id, or a texture without a framebuffer, falls back to the screen.
void Gles2Renderer::setTarget(TextureId target) {
    target_ = find(target) && find(target)->framebuffer ? target : 0;
    applyTarget();
}

// Brings framebuffer, viewport, projection and scissor in line with target_. All but the
// framebuffer are worked out even if the target is the same, since the screen size may have
// changed.
void Gles2Renderer::applyTarget() {
    if (!ready()) return;
    const GlTexture* t = find(target_);
    const GLuint framebuffer = t ? t->framebuffer : 0;
    if (cache_.framebuffer != framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        cache_.framebuffer = framebuffer;
    }
    int w = 0, h = 0;
    targetSize(w, h);
    glViewport(0, 0, w, h);
    // Target pixels, origin top left. The screen shows row 0 at its top; a
    // texture keeps row 0 first, as uploaded pictures do, so it is not flipped.
    const float sy = t ? 2.0f / static_cast<float>(h) : -2.0f / static_cast<float>(h);
    // On a 640 x 960 screen, y = 0 maps to 0 * -2/960 + 1 = 1, the top, and y = 960 to -1. On a
    // texture y = 0 maps to -1, where GL keeps row 0.
    glUniform4f(projectionUniform_, 2.0f / static_cast<float>(w), sy, -1.0f, t ? -1.0f : 1.0f);
    // The scissor's y depends on the target's height and kind, so the clip is worked out anew.
    setClip(clip_);
}

void Gles2Renderer::targetSize(int& width, int& height) const {
    if (const GlTexture* t = find(target_)) {
        width = t->width;
        height = t->height;
    } else {
        screenSize_(width, height);
    }
}

void Gles2Renderer::useScissor(bool on) {
    if (cache_.scissor == static_cast<int>(on)) return;
    if (on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    cache_.scissor = on;
}

void Gles2Renderer::clear(Color4B c) {
    if (!ready()) return;
    // Like the SDL back end: a clear covers the whole target whatever the clip.
    useScissor(false);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    useScissor(clip_.has_value());
}

// The clip is kept even when the renderer is not ready, and applyTarget() gives it again after a
// change of target.
void Gles2Renderer::setClip(const std::optional<PixelRect>& clip) {
    clip_ = clip;
    if (!ready()) return;
    useScissor(clip.has_value());
    if (!clip) return;
    int w = 0, h = 0;
    targetSize(w, h);
    const int width = std::max(0, clip->width), height = std::max(0, clip->height);
    // GL counts scissor rows from the bottom of the screen, from row 0 of a texture.
    const int y = find(target_) ? clip->y : h - (clip->y + height);
    // On a screen 960 high, a clip at y = 100 with height 200 starts at 960 - 300 = 660 from the
    // bottom.
    glScissor(clip->x, y, width, height);
}

void Gles2Renderer::bindTexture(GLuint texture) {
    if (cache_.texture == texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    cache_.texture = texture;
}

void Gles2Renderer::useBlend(BlendMode blend) {
    if (cache_.blend == static_cast<int>(blend)) return;
    // Straight alpha, as SDL blends: additive leaves the target's alpha alone.
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    cache_.blend = static_cast<int>(blend);
}

// Needs the buffers and attribute pointers set by start(). Texture 0 means solid quads; an id no
// longer known draws nothing rather than a white box. v holds four vertices per quad.
void Gles2Renderer::drawQuads(TextureId texture, BlendMode blend, const QuadVertex* v, int quadCount) {
    if (!ready() || quadCount <= 0) return;
    const GlTexture* t = texture ? find(texture) : nullptr;
    if (texture && !t) return;
    bindTexture(t ? t->texture : white_);
    useBlend(blend);
    // Each piece is copied to the start of the buffer, so the same indices from 0 serve it: 40000
    // quads go out as 16384, 16384 and 7232, three draw calls.
    for (int first = 0; first < quadCount; first += kMaxQuadsPerCall) {
        const int count = std::min(kMaxQuadsPerCall, quadCount - first);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * 4 * sizeof(QuadVertex), v + first * 4,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
}

std::optional<Image> Gles2Renderer::readRows(int firstRow, int rowCount) {
    int w = 0, h = 0;
    targetSize(w, h);
    if (!ready() || w <= 0 || firstRow < 0 || rowCount <= 0 || firstRow + rowCount > h) return std::nullopt;
    const size_t row = static_cast<size_t>(w) * 4;
    Image image{w, rowCount, std::vector<uint8_t>(row * rowCount)};
    const bool screen = !find(target_);  // whose rows come bottom first
    // On a screen 960 high, the top 100 rows begin at GL row 960 - 0 - 100 = 860.
    glReadPixels(0, screen ? h - firstRow - rowCount : firstRow, w, rowCount, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        log("gles2: cannot read pixels");
        return std::nullopt;
    }
    // Swaps rows from the outside in; with an odd count, such as 5, row 2 is its own partner and
    // stays.
    if (screen) {
        std::vector<uint8_t> swap(row);
        for (int y = 0; y < rowCount / 2; ++y) {
            uint8_t* top = &image.rgba[y * row];
            uint8_t* bottom = &image.rgba[(rowCount - 1 - y) * row];
            std::memcpy(swap.data(), top, row);
            std::memcpy(top, bottom, row);
            std::memcpy(bottom, swap.data(), row);
        }
    }
    return image;
}

// Moving the count over here keeps drawCallsLastFrame() steady while the next frame is being
// drawn.
void Gles2Renderer::present() {
    // The host swaps the buffers (GLSurfaceView does after every frame).
    lastFrameDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
}

}  // namespace engine
