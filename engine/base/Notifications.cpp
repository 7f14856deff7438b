/*
 * Keeps observers in one list in the order they were added; a post calls those with its name, one
 * after another, before it returns.
 */
#include "engine/base/Notifications.h"

#include <vector>

namespace engine {
namespace {

struct Observer {
    const void* key;
    std::string name;
    NotificationHandler handler;
};

std::vector<Observer>& observers() {
    static std::vector<Observer> list;
    return list;
}

}  // namespace

void addNotificationObserver(const void* key, const std::string& name, NotificationHandler handler) {
    observers().push_back({key, name, std::move(handler)});
}

// Takes out every entry under the key, whatever its name.
void removeNotificationObserver(const void* key) {
    auto& list = observers();
    std::erase_if(list, [key](const Observer& o) { return o.key == key; });
}

void postNotification(const std::string& name, void* object) {
    const auto snapshot = observers();  // handlers may add or remove observers
    // An observer removed during the post is still called; one added waits for the next.
    for (const Observer& o : snapshot)
        if (o.name == name) o.handler(object);
}

}  // namespace engine
