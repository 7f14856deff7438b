/*
 * Builds image buttons out of child sprites and turns a touch into highlighting and at most one
 * callback. The touch calls act only after claimTouch has succeeded. tracking_ says a touch is
 * owned, while tracked_ is the item under the finger and may be null meanwhile, so a finger can
 * slide off and back on.
 */
#include "engine/scene/Menu.h"

#include "engine/base/RefPtr.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    auto* item = new MenuItemImage();
    item->autorelease();
    item->callback_ = std::move(callback);
    item->normal_ = Sprite::create(normal);
    // An empty name, or one equal to normal, leaves the pointer null, and showImage then falls
    // back to normal_.
    item->selectedImage_ = selected.empty() || selected == normal ? nullptr : Sprite::create(selected);
    item->disabledImage_ = disabled.empty() || disabled == normal ? nullptr : Sprite::create(disabled);
    for (Sprite* image : {item->normal_, item->selectedImage_, item->disabledImage_}) {
        if (!image) continue;
        image->setAnchorPoint(Vec2(0, 0));
        item->addChild(image);
    }
    // The touch area is the normal image's size, whichever image is showing.
    item->setContentSize(item->normal_->getContentSize());
    item->showImage();
    return item;
}

void MenuItemImage::showImage() {
    Sprite* shown = normal_;
    // Disabled outranks selected: a disabled item without a disabled image shows normal_ even
    // while selected_ is true.
    if (!enabled_ && disabledImage_)
        shown = disabledImage_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Sprite* image : {normal_, selectedImage_, disabledImage_})
        if (image) image->setVisible(image == shown);
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    showImage();
}

void MenuItemImage::selected() {
    selected_ = true;
    showImage();
}

void MenuItemImage::unselected() {
    selected_ = false;
    showImage();
}

void MenuItemImage::activate() {
    if (enabled_ && callback_) callback_(this);
}

bool MenuItemImage::containsWorldPoint(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    auto* menu = new Menu();
    menu->init();
    menu->autorelease();
    int z = 0;
    for (MenuItemImage* item : items) menu->addChild(item, z++);
    return menu;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    // Walks the sorted children backwards so that the item drawn last wins an overlap: of items at
    // z 0 and 1, the one at 1.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::claimTouch(Vec2 worldPoint) {
    if (!enabled_ || tracking_) return false;
    // itemAt checks only the item's own flag, so a hidden ancestor has to be ruled out here.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    tracked_ = itemAt(worldPoint);
    if (!tracked_) return false;
    tracking_ = true;
    tracked_->selected();
    return true;
}

void Menu::touchMoved(Vec2 worldPoint) {
    if (!tracking_) return;
    MenuItemImage* now = itemAt(worldPoint);
    if (now == tracked_) return;
    if (tracked_) tracked_->unselected();
    tracked_ = now;
    if (tracked_) tracked_->selected();
}

void Menu::touchEnded(Vec2 worldPoint) {
    if (!tracking_) return;
    // Settles the target at the release point first: a finger lifted away from the items leaves
    // tracked_ null and fires nothing.
    touchMoved(worldPoint);
    tracking_ = false;
    // The callback may replace the scene or remove this menu: the item is held through it.
    const RefPtr<MenuItemImage> item = tracked_;
    // Cleared before activate, so the callback finds the menu idle.
    tracked_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::touchCancelled() {
    if (tracked_) tracked_->unselected();
    tracked_ = nullptr;
    tracking_ = false;
}

}  // namespace engine
