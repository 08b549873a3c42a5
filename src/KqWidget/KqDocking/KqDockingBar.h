#pragma once

#include <QDockWidget>
#include <QMap>
#include <QPointer>
#include <QString>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QSpacerItem;
class QVBoxLayout;

namespace Quilvane {

class KqDockWidget;
class KqDockingButton;

// The narrow strip at a side of the main window into which side docks
// collapse: one docking button per dock, shown while that dock is collapsed;
// the bar itself is shown while any of its buttons is. A click on a button
// asks for its dock back; a right-click opens the dock menu.
class KqDockingBar : public QDockWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // The argument is not kept: the bar reaches the window through the
    // installed chrome host.
    explicit KqDockingBar(QWidget* mainWindow);
    ~KqDockingBar() override;

    // A hidden button titled with the dock's title in upper case, under the
    // dock's object name; false for a null dock, an empty title or a dock
    // that has a button already.
    bool AddDockingButton(KqDockWidget* dock);
    // Marks the button of that dock (in)active and refreshes the bar.
    void SetDockingButtonShown(const QString& dockName, bool shown);
    // Separators in the order of the dock names (the first active button
    // has none), the bar's visibility and the flag.
    void UpdateButtons();
    void ResetButtons();
    KqDockingButton* FindDockingButton(const QString& dockName) const;
    KqDockingButton* FindDockingButtonByDock(const KqDockWidget* dock) const;
    bool IsDockingButtonVisible(const QString& dockName) const;
    bool HasVisibleButtons() const { return hasVisibleButtons; }
    void SetHasVisibleButtons(bool value) { hasVisibleButtons = value; }

Q_SIGNALS:
    // The object name of the dock whose button was clicked ("" for a
    // button without a dock).
    void SignalForClickedDockingButton(const QString& dockName);

public Q_SLOTS:
    void OnDockingButtonClicked();
    void OnPopupMode(QPoint globalPosition);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* contents = nullptr;
    QVBoxLayout* layout = nullptr;
    QSpacerItem* spacer = nullptr;
    // A closed button deletes itself; its entry then reads as null.
    QMap<QString, QPointer<KqDockingButton>> buttons;
    bool hasVisibleButtons = false;
};

} // namespace Quilvane
