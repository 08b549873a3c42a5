#pragma once

#include "KqWidget/KqParentTitleBar.h"

class QFrame;
class QLabel;
class QToolButton;

namespace Quilvane {

class KqMainDockWidget;

// The title bar of a main dock: the title and the floating, maximise and
// close buttons. The maximise button shows only while the dock floats; a
// double click floats or docks the dock, or maximises and restores it while
// it floats.
class KqMainDockWidgetTitleBar : public KqParentTitleBar {
    Q_OBJECT
public:
    explicit KqMainDockWidgetTitleBar(QWidget* dock);
    ~KqMainDockWidgetTitleBar() override;

    // The icons of the floating and maximise buttons for the flags, and the
    // maximise button shown exactly while the floating flag is set.
    void UpdateIcons();
    void SetFloatingFlag(bool value) { floatingFlag = value; }
    bool GetFloatingFlag() const { return floatingFlag; }
    void SetMaximizedFlag(bool value) { maximizedFlag = value; }
    bool GetMaximizedFlag() const { return maximizedFlag; }
    void SetDoubleClickEnabled(bool value) { doubleClickEnabled = value; }
    void SetTitle(const QString& text);
    QString GetTitle() const;

    void SetCloseButtonVisible(bool visible);
    void SetFloatingButtonVisible(bool visible);
    void SetMaxButtonVisible(bool visible);
    QToolButton* GetFloatingButton() const { return floatingButton; }
    QToolButton* GetMaxButton() const { return maxButton; }
    QToolButton* GetCloseButton() const { return closeButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void FloatingButtonClicked();
    void MaxButtonClicked();
    void CloseButtonClicked();

public Q_SLOTS:
    void OnClickedFloatingButton();
    void OnClickedMaxButton();
    void OnClickedCloseButton();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void OnScaleChangedByRelease() override;
    void OnScaleChangedByShow() override;

private:
    // The 3D dock's view follows its new scale.
    void RescaleViewOf3DDock();

    KqMainDockWidget* dock = nullptr;
    QFrame* frame = nullptr;
    QLabel* titleLabel = nullptr;
    QToolButton* floatingButton = nullptr;
    QToolButton* maxButton = nullptr;
    QToolButton* closeButton = nullptr;
    bool maximizedFlag = false;
    bool floatingFlag = false;
    bool doubleClickEnabled = true;
};

} // namespace Quilvane
