#pragma once

#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <QWidget>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QLabel;
class QVBoxLayout;

namespace Quilvane {

class KqDockWidget;
class KqPushButton;

// One button of a docking bar: a vertical push button with a collapsed
// dock's title reading upwards, optionally topped by a thin separator line.
// It is shown while it is active, that is while its dock is collapsed.
class KqDockingButton : public QWidget, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    // Every form but the last takes the text as its object name. Only the
    // form with a dock and a text passes the push button's clicks on.
    KqDockingButton(const QIcon& icon, const QString& text, QWidget* parent);
    KqDockingButton(const QString& text, QWidget* parent);
    KqDockingButton(KqDockWidget* dock, const QIcon& icon, const QString& text, QWidget* parent);
    KqDockingButton(KqDockWidget* dock, const QString& text, QWidget* parent);
    explicit KqDockingButton(QWidget* parent);
    ~KqDockingButton() override;

    // Shows or hides the button and keeps the flag.
    void SetActive(bool active);
    bool IsActive() const { return active; }
    // Showing adds the line when there is none, or puts it back on top while
    // the button is on screen; hiding takes it out.
    void ShowSeparator(bool show);
    void AddSeparator();
    void RemoveSeparator();
    bool HasSeparatorShown() const;
    KqPushButton* GetPushButton() const { return pushButton; }
    QString GetText() const;
    // Deletes the line and the push button and the button itself later.
    void Dispose();

Q_SIGNALS:
    void SignalForClickedDockingButton();
    void SignalForPopupMode(QPoint globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LayOut();
    void PassClicksOn();

    KqPushButton* pushButton = nullptr;
    QLabel* separator = nullptr;
    QVBoxLayout* layout = nullptr;
    bool active = false;
    QList<QMetaObject::Connection> passedOn;
};

} // namespace Quilvane
