/*
 * Checks which pictures and sprite sheets stay cached as the Director moves from scene to scene.
 * The tests write small files, build scenes whose sprites hold the textures, and then ask the
 * shared texture and frame caches what is left. A replaced scene goes only when the next frame
 * runs, so every switch is followed by a frame before the caches are asked. The incoming scene is
 * built while the old one still runs, so a picture used by both is held throughout.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SceneTextures : public EngineTest {
protected:
    // A small picture file in the writable folder; its path is its texture's name.
    std::string picture(const std::string& name) {
        // Each file is 4 x 4 pixels of four bytes, 64 bytes all set to 200. The save is checked
        // with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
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

    // Looks the name up without loading it, so asking does not bring back a picture that has gone.
    static bool cached(const std::string& file) { return TextureCache::getInstance()->textureForKey(file) != nullptr; }

    // A sheet of two frames, a.png and b.png, on a picture of its own
    // (sheet.png), both found through the search path.
    std::string sheetOfTwo() {
        // With the folder on the search path the sheet is named without it, so its texture is
        // cached as "sheet.png" and not under the full path as the other pictures are.
        FileUtils::getInstance().addSearchPath(host->writablePath());
        picture("sheet.png");
        // Builds one frame's entry in the plist: untrimmed, unrotated and 2 x 2, so the two frames
        // are opposite corners of the 4 x 4 picture.
        auto frame = [](const char* name, const char* rect) {
            return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
                   "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                   "<key>sourceSize</key><string>{2,2}</string></dict>";
        };
        const std::string plist = host->writablePath() + "sheet.plist";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its name is returned.
        std::ofstream(plist) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                             << "<key>frames</key><dict>" << frame("a.png", "{{0,0},{2,2}}")
                             << frame("b.png", "{{2,2},{2,2}}")
                             << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n";
        return "sheet.plist";
    }

    static Scene* sceneOfFrame(const std::string& frame) {
        Scene* scene = Scene::create();
        scene->addChild(Sprite::createWithSpriteFrameName(frame));
        return scene;
    }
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
    // Only the cache holds this one. Two frames without a switch leave it alone, and the next
    // switch drops it although no scene ever showed it.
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

TEST_F(SceneTextures, ASheetGoesWithTheLastSceneShowingAnyOfItAndComesBackWhenAskedFor) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_EQ(frames->addSpriteFramesWithFile(sheetOfTwo()), 2);
    const std::string sheetPicture = "sheet.png", other = picture("other.png");
    Director* director = Director::getInstance();
    director->runWithScene(sceneOfFrame("a.png"));
    host->frame();

    director->replaceScene(sceneOfFrame("b.png"));
    host->frame();
    // The new scene uses b.png alone, yet a.png is still counted: frames are dropped by the sheet,
    // not one by one.
    EXPECT_EQ(frames->count(), 2u) << "a frame in use keeps its whole sheet";
    EXPECT_TRUE(cached(sheetPicture));

    director->replaceScene(sceneShowing({other}));
    host->frame();
    EXPECT_EQ(frames->count(), 0u);
    EXPECT_FALSE(cached(sheetPicture)) << "its picture goes with it";

    // The lookup by name is enough to bring back both frames and the picture, without another call
    // to add the sheet; a name that no sheet has, like c.png below, gives null.
    ASSERT_NE(frames->spriteFrameByName("a.png"), nullptr) << "asked for again, the sheet is read again";
    EXPECT_EQ(frames->count(), 2u);
    EXPECT_TRUE(cached(sheetPicture));
    EXPECT_EQ(frames->spriteFrameByName("c.png"), nullptr);
}

TEST_F(SceneTextures, ATransitionKeepsTheOldScenesPicturesUntilItEnds) {
    const std::string first = picture("first.png"), second = picture("second.png");
    Director* director = Director::getInstance();
    director->runWithScene(sceneShowing({first}));
    host->frame();
    // Going into the transition is a scene switch too, but the transition holds the old scene
    // until it ends, so first survives this one and goes at the next.
    director->replaceScene(TransitionFade::create(0.5f, sceneShowing({second})));
    host->frame();
    EXPECT_TRUE(cached(first)) << "the transition still shows the old scene";
    EXPECT_TRUE(host->screenshot(host->writablePath() + "transition.png"));
    host->wait(0.5);
    host->frame();
    EXPECT_FALSE(cached(first));
    EXPECT_TRUE(cached(second));
}

// In a window every frame is drawn: the transition draws the old scene once
// into a picture of it and shows that, so the old scene's own pictures go at once.
TEST_F(SceneTextures, ADrawnTransitionLetsTheOldScenesPicturesGoOnceItHasItsPictureOfThem) {
    const std::string first = picture("first.png"), second = picture("second.png");
    Director* director = Director::getInstance();
    // Has to be on before the transition's first frame, since it is in a drawn frame that the old
    // scene is turned into a picture.
    director->setDrawingEnabled(true);
    director->runWithScene(sceneShowing({first}));
    host->frame();
    director->replaceScene(TransitionFade::create(0.5f, sceneShowing({second})));
    host->frame();
    EXPECT_FALSE(cached(first));

    const std::string shot = host->writablePath() + "fading.png";
    ASSERT_TRUE(host->screenshot(shot));
    const std::optional<Image> fading = decodeImageFile(shot);
    ASSERT_TRUE(fading.has_value());
    // Rows are stored from the top, so this is the red byte of the last row's first pixel; in a 4
    // x 4 image it would be 3 * 4 * 4 = 48. The sprites are never positioned and sit centred on
    // the origin, so the bottom left corner is where they show.
    const size_t bottomLeft = static_cast<size_t>(fading->height - 1) * static_cast<size_t>(fading->width) * 4;
    // The file's red is 200, so a limit of 100 leaves room for its alpha and for the part of the
    // fade already gone.
    EXPECT_GT(fading->rgba[bottomLeft], 100) << "the old scene's picture still shows as it fades";
    host->wait(0.5);
    host->frame();
    EXPECT_TRUE(cached(second));
    director->setDrawingEnabled(false);
}

}  // namespace
