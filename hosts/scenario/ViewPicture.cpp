#include "ViewPicture.h"

#include "engine/platform/GLView.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ImageFile.h"

using namespace engine;

namespace scenario {

bool saveViewPicture(GLView& view, const std::string& path) {
    Director* director = Director::getInstance();
    DrawContext* context = DrawContext::current();
    Scene* scene = director->getRunningScene();
    Renderer* renderer = view.renderer();
    if (!context || !scene || !renderer) return false;
    context->beginFrame(director->getWinSize(), Color4B{0, 0, 0, 255});
    scene->visit(*context, AffineTransform::identity());
    context->flush();
    std::optional<Image> image = renderer->readPixels();
    context->endFrame();
    return image && savePng(*image, path);
}

}  // namespace scenario
