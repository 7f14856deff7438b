// Reference counting for engine objects.
//
// A Ref starts with one reference owned by its creator. Objects handed out by
// create() functions are autoreleased: the pool drops that reference at the end
// of the frame, so whoever wants to keep the object (a parent node, an array,
// a screen) retains it first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands the creator's reference to the current autorelease pool.
    Ref* autorelease();

    unsigned referenceCount() const { return refs_; }

private:
    unsigned refs_ = 1;
};

// Drained once per frame by the director (and by tests that run no frames).
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Makes a Ref-derived object the way every engine create() does: new, then
// init(args...); on success autoreleased, on failure destroyed and null.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
