#include <string>

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/storage/ImageFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SceneTextures : public EngineTest {
protected:
    // A small picture file in the writable folder; its path is its texture's name.
    std::string picture(const std::string& name) {
        const std::string path = host->writablePath() + name;
        Image image{4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)};
        EXPECT_TRUE(savePng(image, path));
        return path;
    }

    Scene* sceneShowing(std::initializer_list<std::string> files) {
        Scene* scene = Scene::create();
        for (const std::string& file : files) scene->addChild(Sprite::create(file));
        return scene;
    }

    static bool cached(const std::string& file) { return TextureCache::getInstance()->textureForKey(file) != nullptr; }
};

TEST_F(SceneTextures, ASceneLeftBehindTakesItsOwnPicturesWithItAndLeavesTheSharedOnes) {
    const std::string first = picture("first.png"), second = picture("second.png"), shared = picture("shared.png");
    Director* director = Director::getInstance();
    director->runWithScene(sceneShowing({first, shared}));
    host->frame();
    Texture* sharedTexture = TextureCache::getInstance()->textureForKey(shared);
    ASSERT_NE(sharedTexture, nullptr);

    // Loaded but held by nobody: kept until a scene is left, not dropped every frame.
    const std::string loose = picture("loose.png");
    TextureCache::getInstance()->addImage(loose);
    host->frames(2);
    EXPECT_TRUE(cached(loose));

    director->replaceScene(sceneShowing({second, shared}));
    host->frame();
    EXPECT_FALSE(cached(first));
    EXPECT_FALSE(cached(loose));
    EXPECT_TRUE(cached(second));
    EXPECT_EQ(TextureCache::getInstance()->textureForKey(shared), sharedTexture) << "kept, not loaded again";
}

TEST_F(SceneTextures, ATransitionKeepsTheOldScenesPicturesUntilItEnds) {
    const std::string first = picture("first.png"), second = picture("second.png");
    Director* director = Director::getInstance();
    director->runWithScene(sceneShowing({first}));
    host->frame();
    director->replaceScene(TransitionFade::create(0.5f, sceneShowing({second})));
    host->frame();
    EXPECT_TRUE(cached(first)) << "the transition still shows the old scene";
    EXPECT_TRUE(host->screenshot(host->writablePath() + "transition.png"));
    host->wait(0.5);
    host->frame();
    EXPECT_FALSE(cached(first));
    EXPECT_TRUE(cached(second));
}

}  // namespace
