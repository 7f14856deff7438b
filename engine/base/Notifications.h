// Named engine-wide notifications ("event_come_to_foreground" after the
// graphics context came back). Observers are keyed so they can leave.
#pragma once

#include <functional>
#include <string>

namespace engine {

using NotificationHandler = std::function<void(void* object)>;

void addNotificationObserver(const void* key, const std::string& name, NotificationHandler handler);
void removeNotificationObserver(const void* key);
void postNotification(const std::string& name, void* object = nullptr);

}  // namespace engine
