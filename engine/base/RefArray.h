// An owned list of Ref objects that retains what it holds: the node arrays
// that screens walk in their touch handlers. The screen holds the array; the
// array holds one reference to each element and drops them with itself.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class RefArray : public Ref {
public:
    static RefArray* createWithCapacity(size_t capacity) {
        auto* array = new RefArray();
        array->items_.reserve(capacity);
        array->autorelease();
        return array;
    }
    ~RefArray() override { removeAll(); }

    void add(T* item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    void removeAt(size_t index) {
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void remove(T* item) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) {
                removeAt(i);
                return;
            }
    }
    void removeAll() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) item->release();
    }
    bool contains(const T* item) const {
        for (T* held : items_)
            if (held == item) return true;
        return false;
    }

    size_t count() const { return items_.size(); }
    T* at(size_t index) const { return items_[index]; }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    RefArray() = default;
    std::vector<T*> items_;
};

}  // namespace engine
