/*
 * Polls once a second whether the Library should autosave this frame's document. Start and Stop
 * only switch the timer; each timeout runs CheckNow, which first rules out a foreign or unmodified
 * document, then user activity, and leaves the due time to the Library.
 */
#include "AutosaveTimer.h"

#include <QApplication>

#include "Source/Common/BusyGuard.h"
#include "Source/GuiBase/MainFrameBase.h"
#include "Source/Ingredient/Library/Library.h"

namespace Quilvane {

AutosaveTimer::AutosaveTimer(MainFrameBase& frame, QObject* parent) : QObject(parent), frame(frame)
{
    timer.setInterval(kCheckIntervalMs);
    connect(&timer, &QTimer::timeout, this, &AutosaveTimer::CheckNow);
}

void AutosaveTimer::Start()
{
    timer.start();
}

void AutosaveTimer::Stop()
{
    timer.stop();
}

bool AutosaveTimer::CheckNow()
{
    Library* library = Library::GetInstance();
    if (library->GetMainFrame() != &frame || !frame.IsDocumentModified())
        return false;
    // Returning here loses nothing: while the timer runs, the next tick asks again.
    if (BusyGuard::IsBusy() || library->IsProgressVisible() || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr || QApplication::mouseButtons() != Qt::NoButton)
        return false;
    // The save lets events run: no input may change the document meanwhile.
    const BusyGuard busy;
    return library->AutosaveIfDue();
}

} // namespace Quilvane
