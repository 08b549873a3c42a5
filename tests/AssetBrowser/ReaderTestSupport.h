#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include "AssetBrowser/FinderFile.h"

namespace QuilvanixTest {

// Lets the finished readers of the service be deleted, as the interface
// thread's event loop would; true when none is left within the time.
inline bool DeleteFinishedReaders(const Quilvane::FinderFile& service, int milliseconds = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (service.GetLiveReaderCount() > 0 && clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return service.GetLiveReaderCount() == 0;
}

} // namespace QuilvanixTest
