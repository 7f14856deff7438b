#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"

namespace fuzz {
namespace {

class NullRenderer : public engine::Renderer {
public:
    engine::TextureId createTexture(int width, int height, const uint8_t*) override { return sized(width, height); }
    engine::TextureId createUnfilledTexture(int width, int height) override { return sized(width, height); }
    bool fillRows(engine::TextureId, int, int, const uint8_t*) override { return true; }
    engine::TextureId createTargetTexture(int width, int height) override { return sized(width, height); }
    void destroyTexture(engine::TextureId) override {}
    void setTarget(engine::TextureId) override {}
    void targetSize(int& width, int& height) const override { width = height = 1; }
    void clear(engine::Color4B) override {}
    void setClip(const std::optional<engine::PixelRect>&) override {}
    void drawQuads(engine::TextureId, engine::BlendMode, const engine::QuadVertex*, int) override {}
    std::optional<engine::Image> readRows(int, int) override { return std::nullopt; }
    void present() override {}
    int drawCallsLastFrame() const override { return 0; }

private:
    static engine::TextureId sized(int width, int height) {
        if (width <= 0 || height <= 0) std::abort();  // the cache must never ask for an empty texture
        return engine::newTextureId();
    }
};

void quiet(const char*) {}

// In memory where there is such a folder: rewriting a file on a disk can wait
// for the disk at every input.
char inMemory[] = "/dev/shm/stork-fuzz-XXXXXX";
char onDisk[] = "/tmp/stork-fuzz-XXXXXX";
const char* scratch = nullptr;

// At exit, before the leak check: what the caches hold is dropped, not leaked.
void cleanUp() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::getInstance()->removeAllTextures();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

const std::string& setUpEngine() {
    static const std::string folder = [] {
        engine::setLogOutput(quiet);
        static NullRenderer renderer;
        engine::TextureCache::getInstance()->setRenderer(&renderer);
        scratch = mkdtemp(inMemory);
        if (!scratch) scratch = mkdtemp(onDisk);
        if (!scratch) std::abort();
        std::atexit(cleanUp);
        const std::string made = std::string(scratch) + "/";
        engine::FileUtils::getInstance().setSearchPaths({made});
        engine::FileUtils::getInstance().setWritablePath(made);
        return made;
    }();
    return folder;
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = setUpEngine() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) std::abort();
    // A new input, whatever its size and time stamp: read again, not skipped as known to fail.
    engine::loadFailures().clear();
    return path;
}

}  // namespace fuzz
