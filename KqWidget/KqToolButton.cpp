/*
 * Sets up a tool button and ties it to an action by name and as default.
 */
#include "KqWidget/KqToolButton.h"

#include <QAction>

namespace Quilvane {

KqToolButton::KqToolButton(QWidget* parent) : QToolButton(parent)
{
    Init();
    connect(this, &QToolButton::triggered, this, &KqToolButton::OnActionTriggered);
}

KqToolButton::~KqToolButton() = default;

void KqToolButton::Init() {}

void KqToolButton::OnActionTriggered(QAction*) {}

void SetDefaultActionWithName(KqToolButton* button, QAction* action)
{
    if (button == nullptr || action == nullptr)
        return;
    // The name is copied once; a later rename of the action does not reach the button.
    button->setObjectName(action->objectName());
    button->setDefaultAction(action);
}

} // namespace Quilvane
