#pragma once

#include <QObject>
#include <QTimer>

namespace Quilvane {

class MainFrameBase;

// Autosaves the document on its interval while it has unsaved changes, also
// when no edit comes: the check after an edit alone would leave the last
// edits before a pause unsaved. The Library keeps the interval and the time
// of the last autosave; this only looks often enough to keep to it.
class AutosaveTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int kCheckIntervalMs = 1000;

    AutosaveTimer(MainFrameBase& frame, QObject* parent);

    void Start();
    void Stop();
    bool IsActive() const { return timer.isActive(); }

    // One look, as the timer takes it: autosaves when the document is
    // modified and the interval has passed, unless the user is in the middle
    // of something (a box, a menu, a drag, a file operation) that the save
    // would run into. True when it saved.
    bool CheckNow();

private:
    MainFrameBase& frame;
    QTimer timer;
};

} // namespace Quilvane
