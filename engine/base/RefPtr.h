// Ownership of a Ref object by type: a RefPtr holds one reference to what it
// points at, taken when it is set or copied and given back when it is reset,
// reassigned or destroyed. Whatever a screen or the director keeps beyond the
// scene graph (a node array, a scene to hand on, the running scene, a touch)
// is held by one, so no retain is paired with a release by hand.
//
//   RefPtr<RefArray<Sprite>> characters = RefArray<Sprite>::createWithCapacity(3);
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Takes a reference of its own: an autoreleased object from create() survives the frame.
    RefPtr(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { reset(); }

    // Takes over the one reference a plain new gave, without a retain of its own.
    static RefPtr adopt(T* created) {
        RefPtr held;
        held.object_ = created;
        return held;
    }

    // By value: a copy first, so assigning what it already holds (or a child
    // of it that only it keeps alive) never releases it too early.
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(object_, nullptr)) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
