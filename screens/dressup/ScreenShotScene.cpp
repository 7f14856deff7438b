#include "screens/dressup/ScreenShotScene.h"

#include <string>

#include "app/ChosenMother.h"
#include "app/Config.h"
#include "app/Flow.h"
#include "app/HostBridge.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/PictureReadback.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PictureWrites.h"
#include "screens/dressup/PhotoFile.h"
#include "screens/dressup/StarBurst.h"

using namespace engine;

namespace {

constexpr const char* kClick = "sounds/click.mp3";

}  // namespace

bool ScreenShotScene::init() {
    if (!ScreenLayer::init()) return false;
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { ShowAd(); })}));
    setKeypadEnabled(true);
    game::charSelected = 3;
    buildPhoto();
    build({
        {.member = &backdrop, .name = "backdrop", .file = "last/1.jpg", .at = {0.5f, 0.5f}, .tag = 1},
        {.member = &homeButton, .name = "homeButton", .file = "last/home.png", .at = w(0.08f, 0.877629f) - Vec2(0, 70), .inPoints = true, .z = 14},
        {.member = &rateButton, .name = "rateButton", .file = "main/rateus.png", .at = w(0.08f, 0.77716f) - Vec2(0, 70), .inPoints = true, .z = 14},
        {.member = &moreGamesButton, .name = "moreGamesButton", .file = "main/moregames.png", .at = w(0.08f, 0.67716f) - Vec2(0, 70), .inPoints = true, .z = 14, .scaleX = 0.62f, .scaleY = 0.62f},
    });
    homeButton->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(1, 1.0f), ScaleTo::create(1, 1.1f)})));
    sparkles = addStarBurst(this, kPhotoSparkles, "sparkles");
    setTouchEnabled(true);
    AudioEngine::getInstance()->playEffect("sounds/sparkle.wav");
    return true;
}

void ScreenShotScene::buildPhoto() {
    const std::string path = photoPath();
    TextureCache* cache = TextureCache::getInstance();
    // A new picture lies under the same name on every visit.
    cache->removeTextureForKey(path);
    // The one just taken is shown from its render target while it is read
    // back, so that the tap's frame does not wait for its pixels.
    Texture* taken = pictureBeingRead(path);
    if (taken) {
        cache->addTexture(taken, path);
    } else if (!savedPicture(path) && !FileUtils::getInstance().isFileExist(path)) {
        log("photo: no picture at %s; the backdrop shows alone", path.c_str());
        return;
    }
    // Loaded under the photo's budget first: a refused file stays refused, and
    // the sprite below is left without a picture.
    cache->addImage(path, kLargestPhotoSide);
    build({.member = &photo, .name = "photo", .file = path.c_str(), .at = {0.5f, 0.5f}, .z = 10});
    if (!taken) return;
    // Drawn into in this very frame: a GPU would have to finish that drawing
    // before the frame could use it, so the photo shows from the next one.
    photo->setVisible(false);
    photo->runAction(CallFunc::create([this] { photo->setVisible(true); }));
}

void ScreenShotScene::ShowAd() { host::showInterstitial("mid"); }

void ScreenShotScene::onTouchesBegan(const std::vector<Touch*>& touches) {
    const Vec2 p = touchPoint(touches);
    if (hits(homeButton, p)) {
        AudioEngine::getInstance()->playEffect(kClick);
        flow::moveOn(flow::Move::ScreenShotSceneHome);
    }
    if (hits(rateButton, p)) {
        AudioEngine::getInstance()->playEffect(kClick);
        host::openURL(config::kStorePage);
    }
    if (hits(moreGamesButton, p)) {
        AudioEngine::getInstance()->playEffect(kClick);
        host::openURL(config::kDeveloperPage);
    }
}

void ScreenShotScene::onKeyBackClicked() { flow::back(screenName()); }
