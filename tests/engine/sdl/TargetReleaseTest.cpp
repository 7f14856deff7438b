// With SDL's GL renderers a render target let go of must leave no framebuffer
// holding it (the driver would keep its storage), and drawing must go on as
// before: into the target set, within its clip, and into the next target of
// the same size.
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include "engine/platform/sdl/SdlRenderer.h"

using namespace engine;

// Mesa's own, once its driver stays loaded (below): a GLES context leaves one
// block of the driver's behind.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:swrast_dri.so\n"; }

namespace {

constexpr int kSize = 40, kOther = 24;

// Mesa unloads its driver with the window, and the blocks it holds, reachable
// only from its own globals, would then count as leaks: it stays loaded.
void keepTheDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string name = info->dlpi_name;
            const std::string suffix = "_dri.so";
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

struct GlWindow {
    explicit GlWindow(const char* driver) {
        if (SDL_VideoInit("offscreen") != 0) return;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        window = SDL_CreateWindow("targets", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (sdl && SDL_GetRendererInfo(sdl, &info) == 0 && std::string(info.name) == driver)
            renderer = std::make_unique<SdlRenderer>(sdl);
        else if (sdl)
            SDL_DestroyRenderer(sdl);
        keepTheDriverLoaded();
    }
    ~GlWindow() {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_VideoQuit();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    }

    // Framebuffers with a colour attachment, looked up by name as SDL keeps its own.
    int framebuffersHoldingATexture() {
        SDL_RenderFlush(renderer->sdl());
        using IsFramebuffer = GLboolean(APIENTRY*)(GLuint);
        using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
        using GetAttachment = void(APIENTRY*)(GLenum, GLenum, GLenum, GLint*);
        auto isFramebuffer = reinterpret_cast<IsFramebuffer>(SDL_GL_GetProcAddress("glIsFramebuffer"));
        auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        auto attachment = reinterpret_cast<GetAttachment>(SDL_GL_GetProcAddress("glGetFramebufferAttachmentParameteriv"));
        auto getInteger = reinterpret_cast<void(APIENTRY*)(GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetIntegerv"));
        GLint bound = 0;
        getInteger(GL_FRAMEBUFFER_BINDING, &bound);
        int holding = 0;
        for (GLuint name = 1; name < 64; ++name) {
            if (!isFramebuffer(name)) continue;
            bind(GL_FRAMEBUFFER, name);
            GLint object = 0;
            attachment(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &object);
            if (object != 0) ++holding;
        }
        bind(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        return holding;
    }

    // A target of that size drawn in one colour, set again afterwards.
    TextureId paintedTarget(int size, Color4B color) {
        const TextureId target = renderer->createTargetTexture(size, size);
        renderer->setTarget(target);
        renderer->clear(color);
        renderer->submit();
        return target;
    }

    void letGo(TextureId target) {
        renderer->destroyTexture(target);
        while (renderer->releaseSpareTexture()) {
        }
    }

    Color4B pixel(int x, int y) {
        const std::optional<Image> rows = renderer->readRows(y, 1);
        if (!rows) return {};
        const uint8_t* p = &rows->rgba[static_cast<size_t>(x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

bool same(Color4B a, Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class TargetRelease : public testing::TestWithParam<const char*> {};

TEST_P(TargetRelease, ATargetLetGoOfStaysInNoFramebufferAndTheNextOfItsSizeDraws) {
    GlWindow gl(GetParam());
    if (!gl.renderer) GTEST_SKIP() << "no " << GetParam() << " renderer offscreen here";
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255};

    // Let go of while set, and while the window is.
    const TextureId set = gl.paintedTarget(kSize, red);
    gl.letGo(set);
    const TextureId unset = gl.paintedTarget(kSize, blue);
    gl.renderer->setTarget(0);
    gl.letGo(unset);
    gl.renderer->submit();
    EXPECT_EQ(gl.framebuffersHoldingATexture(), 0);

    const TextureId next = gl.paintedTarget(kSize, blue);
    EXPECT_TRUE(same(gl.pixel(kSize / 2, kSize / 2), blue));
    gl.renderer->setTarget(0);
    gl.letGo(next);
}

TEST_P(TargetRelease, TheTargetSetAndItsClipStayWhileAnotherIsLetGoOf) {
    GlWindow gl(GetParam());
    if (!gl.renderer) GTEST_SKIP() << "no " << GetParam() << " renderer offscreen here";
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
    const TextureId other = gl.paintedTarget(kSize, red);
    const TextureId drawn = gl.paintedTarget(kOther, red);
    gl.renderer->setClip(PixelRect{0, 0, kOther / 2, kOther});

    gl.letGo(other);
    const float side = kOther;
    const QuadVertex quad[4] = {{0, 0, 0, 0, green}, {side, 0, 1, 0, green}, {side, side, 1, 1, green}, {0, side, 0, 1, green}};
    gl.renderer->drawQuads(0, BlendMode::Alpha, quad, 1);
    gl.renderer->submit();

    EXPECT_EQ(gl.framebuffersHoldingATexture(), 1);  // the one set
    EXPECT_TRUE(same(gl.pixel(2, kOther / 2), green));
    EXPECT_TRUE(same(gl.pixel(kOther - 2, kOther / 2), red));
    gl.renderer->setClip(std::nullopt);
    gl.renderer->setTarget(0);
    gl.letGo(drawn);
}

// A new target is cleared and waited for where it is made (between frames),
// also when it is the storage of one drawn before; the target set stays set.
TEST_P(TargetRelease, ATargetMadeFromASpareIsClearAndTheTargetSetStaysDrawnInto) {
    GlWindow gl(GetParam());
    if (!gl.renderer) GTEST_SKIP() << "no " << GetParam() << " renderer offscreen here";
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255};
    const TextureId spare = gl.paintedTarget(kSize, red);
    gl.renderer->setTarget(0);
    gl.renderer->destroyTexture(spare);  // kept for the next of its size
    const TextureId drawn = gl.paintedTarget(kOther, red);

    const TextureId made = gl.renderer->createTargetTexture(kSize, kSize);
    const float half = kOther / 2.0f;
    const QuadVertex quad[4] = {{0, 0, 0, 0, green}, {half, 0, 1, 0, green}, {half, half, 1, 1, green}, {0, half, 0, 1, green}};
    gl.renderer->drawQuads(0, BlendMode::Alpha, quad, 1);
    gl.renderer->submit();
    EXPECT_TRUE(same(gl.pixel(2, 2), green));
    EXPECT_TRUE(same(gl.pixel(kOther - 2, kOther - 2), red));

    gl.renderer->setTarget(made);
    EXPECT_TRUE(same(gl.pixel(kSize / 2, kSize / 2), Color4B{0, 0, 0, 0}));
    gl.renderer->setTarget(0);
    gl.letGo(made);
    gl.letGo(drawn);
}

INSTANTIATE_TEST_SUITE_P(GlDrivers, TargetRelease, testing::Values("opengl", "opengles2"));

}  // namespace
