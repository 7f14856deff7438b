// The picture of the dressed-up pair that the photo screen shows: the models
// alone, drawn into a transparent texture and saved as a PNG.
#include <string>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "screens/dressup/DressUpScene.h"
#include "screens/dressup/PhotoFile.h"

using namespace engine;

void DressUpScene::takeScreenShot() {
    Director::getInstance()->noteFrameEvent("photo");
    hideAllButTheModels();
    RefPtr<RenderTexture> picture = std::move(photoTarget);
    if (!picture) picture = newPhotoTarget();
    if (!picture || !picture->ensureStorage()) return;  // the engine has logged why
    const std::string path = photoPath();
    picture->begin();
    Director::getInstance()->getRunningScene()->visit();
    picture->end();

    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path))
        log("File doest not exist at path......creating it...");
    else
        log("File alreay exist deleting previous first");
    // The old picture is replaced in one step rather than deleted first, so a
    // failed save leaves the player the last picture rather than none. The
    // PNG is made off the main thread; the photo screen has it from memory.
    picture->saveToFileInBackground(path);
}

void DressUpScene::preparePhotoTarget() {
    if (!photoTarget) photoTarget = newPhotoTarget();
}

RenderTexture* DressUpScene::newPhotoTarget() const {
    return RenderTexture::create(static_cast<int>(windowSize.width), static_cast<int>(windowSize.height));
}

void DressUpScene::hideAllButTheModels() {
    stars->stopAllActions();
    stars->setVisible(false);
    background->setVisible(false);
    if (praisePicture) praisePicture->setVisible(false);
    nextButton->setVisible(false);
    for (Sprite* icon : *childIcons) icon->setVisible(false);
    for (Sprite* icon : *momIcons) icon->setVisible(false);
    childButton->setVisible(false);
    momButton->setVisible(false);
}
