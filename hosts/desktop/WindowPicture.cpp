/*
 * Draws the running scene once more through the current draw context and saves the pixels as a
 * PNG.
 */
#include "WindowPicture.h"

#include "engine/platform/sdl/WindowView.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ImageFile.h"

using namespace engine;

namespace desktop {

bool saveWindowPicture(WindowView& view, const std::string& path) {
    Director* director = Director::getInstance();
    DrawContext* context = DrawContext::current();
    Scene* scene = director->getRunningScene();
    if (!context || !scene || !view.renderer()) return false;
    context->beginFrame(director->getWinSize(), Color4B{0, 0, 0, 255});
    scene->visit(*context, AffineTransform::identity());
    context->flush();
    // Read after flush and before endFrame, because SDL does not promise a back buffer's contents
    // once it has been presented.
    std::optional<Image> image = view.renderer()->readPixels();
    context->endFrame();
    return image && savePng(*image, path);
}

}  // namespace desktop
