#pragma once

#include <functional>
#include <set>

#include <QObject>

namespace Quilvane {

// Tells its owner when an object it watches is destroyed, so that stores
// keyed by object addresses drop the entries of dead objects before the
// address can be used again. The connections go with the watcher: an owner
// destroyed first is never called.
class DestroyedObjectWatcher {
public:
    explicit DestroyedObjectWatcher(std::function<void(QObject*)> onDestroyed);
    DestroyedObjectWatcher(const DestroyedObjectWatcher&) = delete;
    DestroyedObjectWatcher& operator=(const DestroyedObjectWatcher&) = delete;

    // Watches the object from now on (once, however often it is asked); null
    // is ignored. The function gets the address of the object being
    // destroyed, which must only be compared, never used.
    void Watch(QObject* object);

private:
    // The receiver of the connections: they end when it is destroyed.
    QObject context;
    std::set<QObject*> watched;
    std::function<void(QObject*)> onDestroyed;
};

} // namespace Quilvane
