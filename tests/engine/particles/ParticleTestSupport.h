// Shared by the particle tests: a renderer that records what reaches it, a
// writer of small particle files, and a fixture with an asset folder, a
// texture cache bound to the recorder and a scene the director runs.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/particles/KeptParticleFiles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Compression.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "engine/storage/StorageTestSupport.h"
#include "support/RecordingRenderer.h"

namespace particle_test {

using storage_test::TempDir;
using storage_test::writeFile;

using RecordedQuad = test_support::RecordedQuad;
using RecordingRenderer = test_support::RecordingRenderer;

inline std::vector<uint8_t> pngBytes(int width, int height, const std::string& scratchPath) {
    engine::Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 255)};
    engine::savePng(image, scratchPath);
    return engine::FileUtils::getInstance().getDataFromFile(scratchPath);
}

// Numbers as <real>, everything else as <string>.
struct PlistEntries {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;
};

inline std::string plistText(const PlistEntries& entries) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : entries.numbers) {
        char real[32];  // every digit, so that tiny and huge values arrive as written
        std::snprintf(real, sizeof real, "%.17g", value);
        text += "<key>" + key + "</key><real>" + real + "</real>\n";
    }
    for (const auto& [key, value] : entries.strings) text += "<key>" + key + "</key><string>" + value + "</string>\n";
    return text + "</dict></plist>\n";
}

// A plain, predictable emitter: 120 a second, long-lived, motionless, white,
// 10 points, drawn from "dot.png" beside the file.
inline PlistEntries steadyEmitter() {
    return {{{"maxParticles", 1000}, {"emissionRate", 120}, {"particleLifespan", 10}, {"duration", -1}, {"startParticleSize", 10}, {"finishParticleSize", -1}, {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 1}, {"startColorAlpha", 1}, {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1}, {"finishColorAlpha", 1}, {"blendFuncSource", 770}, {"blendFuncDestination", 771}},
            {{"textureFileName", "dot.png"}}};
}

class ParticleTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        savedSearchPaths_ = files.getSearchPaths();
        files.setSearchPaths({assets.str()});
        // A fresh asset folder, as at a run's start: what earlier tests found
        // missing or broken is forgotten.
        engine::loadFailures().clear();
        engine::TextureCache::getInstance()->setRenderer(&renderer);
        writeFile(assets.str() + "fx/dot.png", dotPng());
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::current().drain();
        engine::forgetKeptParticleFiles();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::TextureCache::getInstance()->setRenderer(nullptr);
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    }

    // The bytes of an 8 x 4 white picture file.
    const std::string& dotPng() {
        if (dot_.empty()) {
            const std::vector<uint8_t> bytes = pngBytes(8, 4, scratch.str() + "dot.png");
            dot_.assign(bytes.begin(), bytes.end());
        }
        return dot_;
    }

    // Writes fx/NAME.plist and makes a system from it.
    engine::ParticleSystem* make(const std::string& name, const PlistEntries& entries) {
        writeFile(assets.str() + "fx/" + name + ".plist", plistText(entries));
        return engine::ParticleSystem::create("fx/" + name + ".plist");
    }

    // Puts the node in a scene and runs it; the first frame only brings the scene in.
    void run(engine::Node* node) {
        scene = engine::Scene::create();
        scene->addChild(node);
        auto* director = engine::Director::getInstance();
        director->startAnimation();
        director->setAnimationInterval(kFrame);
        director->runWithScene(scene);
        director->mainLoop();
    }
    void tick(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop();
    }
    // The quads one frame of the scene sends to the renderer.
    std::vector<RecordedQuad> drawFrame() {
        renderer.quads.clear();
        engine::DrawContext context(&renderer);
        context.beginFrame({640, 960}, {});
        scene->visit(context, engine::AffineTransform::identity());
        context.endFrame();
        return renderer.quads;
    }

    TempDir assets, scratch;
    RecordingRenderer renderer;
    engine::Scene* scene = nullptr;

private:
    std::vector<std::string> savedSearchPaths_;
    std::string dot_;
};

}  // namespace particle_test
