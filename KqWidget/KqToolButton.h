#pragma once

#include <QToolButton>

namespace Quilvane {

// A button of the main window's tool bars; a drop-down button carries a
// menu of alternatives to its default action.
class KqToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit KqToolButton(QWidget* parent = nullptr);
    ~KqToolButton() override;

public Q_SLOTS:
    void OnActionTriggered(QAction* action);

private:
    void Init();
};

// The button takes the action's object name and the action as its default.
void SetDefaultActionWithName(KqToolButton* button, QAction* action);

} // namespace Quilvane
