// Image buttons and the menu that holds them. A touch that begins on an
// enabled, visible item is claimed by its menu (layers never see it); the
// item shows its selected image while the finger is on it and fires when the
// touch ends on it, reporting itself as the sender.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    // Any image name may be empty: the normal image stands in.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
    const char* kind() const override { return "MenuItemImage"; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void selected();
    void unselected();
    void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The finger at this world point is on the item (rotation and scale included).
    bool containsWorldPoint(Vec2 world) const;

private:
    MenuItemImage() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
    void showImage();

    Sprite* normal_ = nullptr;
    Sprite* selectedImage_ = nullptr;
    Sprite* disabledImage_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Layer {
public:
    // Items keep their positions in the menu's space; the menu stands at (0, 0).
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* create() { return create({}); }
    const char* kind() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch tracking, called by the director's dispatcher.
    bool claimTouch(Vec2 worldPoint);
    void touchMoved(Vec2 worldPoint);
    void touchEnded(Vec2 worldPoint);
    void touchCancelled();

private:
    Menu() = default;
    MenuItemImage* itemAt(Vec2 worldPoint) const;

    bool enabled_ = true;
    MenuItemImage* tracked_ = nullptr;  // a child, valid while tracking
    bool tracking_ = false;
};

}  // namespace engine
