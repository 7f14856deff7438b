/*
 * Turns layout rows into sprites, maps touches to design points for box tests, and finds the
 * running screen. A screen must run this init before it builds anything: the window size stored
 * there is what w() multiplies fractions by, and both the row builder and makeSparkles place
 * things through w(). Rows are built in order, so a row can hang its sprite on one that an earlier
 * row stored.
 */
#include "app/ScreenLayer.h"

#include "engine/particles/KeptParticleFiles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

using namespace engine;

void addFlag(StateFields& out, const std::string& name, bool value) {
    out.push_back({name, value ? 1.0 : 0.0, StateField::Kind::Bool});
}
void addCounter(StateFields& out, const std::string& name, int value) {
    out.push_back({name, static_cast<double>(value), StateField::Kind::Int});
}
void addNumber(StateFields& out, const std::string& name, double value) {
    out.push_back({name, value, StateField::Kind::Float});
}

bool ScreenLayer::init() {
    if (!Layer::init()) return false;
    windowSize = Director::getInstance()->getWinSize();
    return true;
}

Sprite* ScreenLayer::build(const SpriteRow& row) {
    // A frame name wins when a row gives both a frame and a file.
    Sprite* sprite = row.frame  ? Sprite::createWithSpriteFrameName(row.frame)
                     : row.file ? Sprite::create(row.file)
                                : Sprite::create();
    if (row.name) sprite->setName(row.name);
    // On a 640 by 960 window, {0.5, 0.25} becomes (320, 240), also when the parent is another
    // sprite.
    sprite->setPosition(row.inPoints ? row.at : w(row.at.x, row.at.y));
    sprite->setAnchorPoint(row.anchor);
    sprite->setFlippedX(row.flipX);
    sprite->setFlippedY(row.flipY);
    sprite->setOpacity(row.opacity);
    sprite->setVisible(row.visible);
    sprite->setScale(row.scaleX, row.scaleY);
    sprite->setRotation(row.rotation);
    if (row.tag) sprite->setTag(*row.tag);
    // The parent member is read only now, so one filled by an earlier row is seen; a member still
    // null falls back to this layer.
    Node* parent = row.parent && *row.parent ? static_cast<Node*>(*row.parent) : this;
    parent->addChild(sprite, row.z);
    if (row.member) *row.member = sprite;
    return sprite;
}

void ScreenLayer::build(std::initializer_list<SpriteRow> rows) {
    for (const SpriteRow& row : rows) build(row);
}

MenuItemImage* ScreenLayer::button(const char* name, const char* file, Vec2 at, std::function<void(Ref*)> onRelease) {
    MenuItemImage* item = MenuItemImage::create(file, file, file, std::move(onRelease));
    item->setName(name);
    item->setPosition(at);
    return item;
}

Vec2 ScreenLayer::touchPoint(const std::vector<Touch*>& touches) {
    // front() on an empty vector is undefined, so an empty set gives (0, 0).
    if (touches.empty()) return {};
    return Director::getInstance()->convertToGL(touches.front()->getLocationInView());
}

bool ScreenLayer::hits(const Node* node, Vec2 p) { return node && node->getBoundingBox().containsPoint(p); }

// A null parent ends the test before the conversion; hits() does the same for a null node.
bool ScreenLayer::hitsIn(const Node* parent, const Node* node, Vec2 designPoint) {
    return parent && hits(node, parent->convertToNodeSpace(designPoint));
}

ParticleSystem* ScreenLayer::makeSparkles(const char* file, float scale, float life, std::optional<float> duration,
                                          int z) {
    // Most screens build theirs from one of two files: read and decoded once a run.
    keepParticleFile(file);
    ParticleSystem* sparkles = ParticleSystem::create(file);
    sparkles->setName("sparkles");
    sparkles->setPosition(w(0.5f, 0.5f));
    sparkles->setScale(scale);
    sparkles->setLife(life);
    if (duration) sparkles->setDuration(*duration);
    sparkles->stopSystem();
    addChild(sparkles, z);
    return sparkles;
}

ScreenLayer* runningScreen() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The cast skips children that are not screens.
    for (Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<ScreenLayer*>(child)) return layer;
    return nullptr;
}
