// A node that shows a picture: a whole texture, a sprite frame from the
// frame cache, or (with no picture at all) a solid rectangle of its colour.
// A picture that cannot be loaded leaves a sprite with a 0 x 0 box that draws
// nothing; the loader has logged the file. Its quad is built again only when
// the sprite, its picture or its place in the world changes.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // A solid rectangle once setTextureRect gives it a size.
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;
    const char* kind() const override { return "Sprite"; }

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Without a texture: the size of the solid rectangle.
    void setTextureRect(const Rect& rect);
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }
    Texture* getTexture() const { return frame_ ? frame_->texture() : nullptr; }
    bool hasPicture() const { return static_cast<bool>(frame_); }
    // The part of its box where its picture's pixels draw; the whole box for a
    // solid rectangle and for a frame that is only part of its texture.
    Rect drawnBox() const;

    // Flips mirror the picture inside the same box.
    void setFlippedX(bool flipped) {
        flipX_ = flipped;
        markDrawStale();
    }
    void setFlippedY(bool flipped) {
        flipY_ = flipped;
        markDrawStale();
    }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }

    Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

protected:
    void draw(DrawContext& context, const AffineTransform& toWorld) override;

private:
    WorldQuad buildQuad(const AffineTransform& toWorld) const;

    RefPtr<SpriteFrame> frame_;
    bool solid_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
