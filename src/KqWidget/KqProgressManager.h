#pragma once

#include <deque>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "KqWidget/KqProgressBar.h"
#include "Source/GuiBase/ProgressManagerBase.h"

namespace Quilvane {

// The flags of one open progress level, as they were before it began.
struct ProgressBarStatus {
    bool timerWasRunning = true;
    bool modal = false;
    bool interactionEnabled = true;
};

// Owns the one progress window and the stack of nested progress levels: an
// operation that calls another reporting operation opens and closes its own
// level without losing the outer one. While a modal level is open the 3D
// view's simulation timer is stopped and the views take no input; both come
// back when the level closes. GUI thread only.
class KqProgressManager : public QObject, public ProgressManagerBase {
    Q_OBJECT

public:
    // The parent widget is the frame the window is centred over (may come
    // later through SetParentWidget).
    explicit KqProgressManager(QWidget* parent = nullptr);
    ~KqProgressManager() override;

    void SetParentWidget(QWidget* parent) { parentWidget = parent; }
    QWidget* GetParentWidget() const { return parentWidget; }

    // Opens a level: without a main frame only the level is pushed; with
    // one a new window replaces the old and is shown, modal or not. Nothing
    // in the physical property emulator.
    void Begin(bool modal, bool showCancel = false);
    // Closes the newest level, or every level; the window hides when the
    // last one closes. The widget that had the focus at Begin gets it back,
    // if it still exists.
    void End(bool all);
    // The percentage is capped at 100; nothing without a window. The
    // Library lets pending events run after it while the level is modal.
    void SetProgress(const QString& text, int percent) override;
    // The same without a text; answers the percentage shown.
    int SetProgressValue(int percent) override;

    KqProgressBar* GetProgressBar() const { return bar; }
    bool HasProgressBar() const { return bar != nullptr; }
    bool IsProgressVisible() const;
    // End restores and pops levels only while this is 1.
    void SetEndEnabled(int enabled) { endEnabled = enabled; }
    int GetEndEnabled() const { return endEnabled; }
    // Back to the state after construction: no level, no window.
    void Reset();
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    // The widget that gets the focus back at End; null once it is deleted.
    QWidget* GetFocusWidget() const { return focusWidget; }

    // The descendant of the widget that has the keyboard focus, or null.
    static QWidget* FindFocusWidget(QWidget* parent);

    // ProgressManagerBase, for the Library's progress operations.
    void BeginLevel(bool pause) override { Begin(pause, false); }
    QObject* BeginLevelWithCancelOption(bool showCancel) override
    {
        Begin(true, showCancel);
        return bar;
    }
    void EndLevel(bool allLevels) override { End(allLevels); }
    bool IsVisible() const override { return IsProgressVisible(); }
    bool IsProcessEventsEnabled() const override { return modal; }
    // The display mode is the end-enabled flag.
    void SetDisplayMode(int mode) override { SetEndEnabled(mode); }

private:
    void DeleteBar();

    bool timerWasRunning = true;
    bool modal = false;
    bool interactionEnabled = true;
    int endEnabled = 1;
    std::deque<ProgressBarStatus> levels;
    QPointer<QWidget> parentWidget;
    // Either may be deleted while a level is open (a closed dialog, the
    // main window taking its children along).
    QPointer<QWidget> focusWidget;
    QPointer<KqProgressBar> bar;
};

// The program's one manager: made and handed to the Library at start-up,
// taken away again (before the Library and the windows go) by
// ReleaseProgressManager.
void InstallProgressManager();
void ReleaseProgressManager();
KqProgressManager* GetInstalledProgressManager();

} // namespace Quilvane
