#pragma once

#include <QString>

class QObject;

namespace Quilvane {

// The progress display as the core sees it: nested progress levels with a
// text and a percentage. The interface layer implements it and hands it to
// the Library; without one (tests, batch runs) progress shows nowhere.
class ProgressManagerBase {
public:
    virtual ~ProgressManagerBase() = default;

    // Opens a nested level; with pause a running simulation waits while it
    // is shown.
    virtual void BeginLevel(bool pause) = 0;
    // Opens a level that pauses a running simulation, its cancel button shown
    // when asked; answers the display, whose canceled() signal a caller may
    // connect (null for a display without a window).
    virtual QObject* BeginLevelWithCancelOption(bool /*showCancel*/)
    {
        BeginLevel(true);
        return nullptr;
    }
    // Closes the current level, or every level.
    virtual void EndLevel(bool allLevels) = 0;
    virtual bool IsVisible() const = 0;
    // The percentage arrives at most 100.
    virtual void SetProgress(const QString& text, int percent) = 0;
    // The same keeping the text; the display's result.
    virtual int SetProgressValue(int percent) = 0;
    // Whether pending events are to be processed after each change.
    virtual bool IsProcessEventsEnabled() const = 0;
    virtual void SetDisplayMode(int mode) = 0;
};

} // namespace Quilvane
