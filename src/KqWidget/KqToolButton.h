#pragma once

#include <QToolButton>

#include "Source/Common/ResizingWidget/KqResizingWidgetInterface.h"

class QEvent;
class QMouseEvent;

namespace Quilvane {

// A button of the main window's tool bars; a drop-down button carries a
// menu of alternatives to its default action. After its action fires, the
// keyboard focus goes back to the window's central widget (the view).
class KqToolButton : public QToolButton, public KqResizingWidgetInterface {
    Q_OBJECT
public:
    explicit KqToolButton(QWidget* parent = nullptr);
    ~KqToolButton() override;

    // The theme's tool-button icon size, the button's size at the factor 1.
    std::optional<QSize> GetScalingBaseSize() const override;
    // The style sheet every tool button takes, at the factor 1.
    static QString BuildStyleSheet();

public Q_SLOTS:
    void OnActionTriggered(QAction* action);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Left empty: the hover look ends through the style alone.
    void leaveEvent(QEvent* event) override;

private:
    void Init();
};

// The button takes the action's object name and the action as its default.
void SetDefaultActionWithName(KqToolButton* button, QAction* action);

} // namespace Quilvane
