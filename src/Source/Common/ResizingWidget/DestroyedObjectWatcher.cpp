/*
 * Connects each newly watched object's destroyed signal to the owner's function.
 */
#include "Source/Common/ResizingWidget/DestroyedObjectWatcher.h"

#include <utility>

namespace Quilvane {

DestroyedObjectWatcher::DestroyedObjectWatcher(std::function<void(QObject*)> onDestroyed)
    : onDestroyed(std::move(onDestroyed))
{
}

void DestroyedObjectWatcher::Watch(QObject* object)
{
    if (object == nullptr || !watched.insert(object).second)
        return;
    QObject::connect(
        object, &QObject::destroyed, &context,
        [this](QObject* gone) {
            // Forgotten first, so that a new object at the same address can be watched again.
            watched.erase(gone);
            onDestroyed(gone);
        },
        Qt::DirectConnection);
}

} // namespace Quilvane
