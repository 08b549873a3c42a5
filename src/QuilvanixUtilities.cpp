// Small operations of the main window that the preferences dialog and the
// menus share: check states applied by object name, and scaling a widget
// like one of the view docks.
#include <QAction>

#include "KqWidget/KqMainDockWidget.h"
#include "Quilvanix.h"
#include "Source/Common/ResizingWidget/KqResizingWidget.h"

namespace Quilvane {

namespace {

constexpr int kUnchecked = 0;
constexpr int kChecked = 2;

// Puts the action into the opposite state first, so that the trigger that
// follows lands on the wanted state and its handlers run exactly once.
void TriggerInto(QAction* action, bool checked)
{
    if (action->isChecked() == checked)
        action->setChecked(!checked);
    action->activate(QAction::Trigger);
}

} // namespace

void Quilvanix::ApplyActionStateInList(const QString& objectName, const QVariant& state, const QList<QAction*>& actions)
{
    if (state.toInt() != kChecked)
        return;
    for (QAction* action : actions)
        if (action != nullptr && action->objectName() == objectName)
            TriggerInto(action, true);
}

void Quilvanix::ApplyActionStateByName(const QString& objectName, const QVariant& state)
{
    bool isNumber = false;
    const int value = state.toInt(&isNumber);
    if (!isNumber || (value != kChecked && value != kUnchecked))
        return;
    QList<QAction*> actions;
    CollectShortcutActions(actions);
    for (QAction* action : actions)
        if (action != nullptr && action->objectName() == objectName)
            TriggerInto(action, value == kChecked);
}

void Quilvanix::Rescale2DWindowWidget(QWidget* widget)
{
    RescaleWidgetWith(widget, Get2DWindowDock());
}

void Quilvanix::Rescale3DWindowWidget(QWidget* widget)
{
    RescaleWidgetWith(widget, Get3DWindowDock());
}

void Quilvanix::RescaleWidgetWith(QWidget* widget, const KqResizingWidgetInterface* scale)
{
    if (widget == nullptr)
        return;
    // A widget that carries its own resizer takes the scale's factor; the
    // pass then brings its tree to that factor.
    if (auto* carrier = dynamic_cast<KqResizingWidgetInterface*>(widget); carrier != nullptr && scale != nullptr)
        carrier->CopyScaleFactor(scale);
    KqResizingWidget::ScaleWidgetTree(widget);
}

} // namespace Quilvane
