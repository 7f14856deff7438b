/*
 * Sizes a layer to the director's window and paints the coloured kind as one quad, from the node's
 * colour and opacity at each draw.
 */
#include "engine/scene/Layer.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
}

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    // Taken once, when the layer is initialised.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    auto* layer = new LayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color) {
    Layer::init();
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(DrawContext& context, const AffineTransform& toWorld) {
    const Size s = getContentSize();
    // Top left, top right, bottom right, bottom left in the layer's own space; each is transformed
    // separately, so a rotated layer still fills its box.
    const Vec2 corners[4] = {toWorld.apply(Vec2(0, s.height)), toWorld.apply(Vec2(s.width, s.height)),
                             toWorld.apply(Vec2(s.width, 0)), toWorld.apply(Vec2(0, 0))};
    const Vec2 uv[4] = {};
    const Color3B c = getColor();
    context.addQuad(0, BlendMode::Alpha, corners, uv, Color4B{c.r, c.g, c.b, getOpacity()});
}

}  // namespace engine
