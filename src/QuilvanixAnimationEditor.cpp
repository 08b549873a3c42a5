// The "Animation Editor" dock at the bottom of the main window.
#include <QWidget>

#include "KqWidget/KqDocking/KqDockWidget.h"
#include "Quilvanix.h"

namespace Quilvane {

void Quilvanix::CreateAnimationEditorDock()
{
    if (animationEditorDock != nullptr)
        return;
    // The dock is the animation editor's frame without the editor's widgets:
    // the program has no animation editor.
    animationEditorDock = new KqDockWidget(this);
    animationEditorDock->setParent(this);
    animationEditorDock->SetObjectNameAndDefaults(QStringLiteral("Animation Editor"));
    animationEditorDock->setMinimumHeight(150);
    animationEditorDock->setMaximumHeight(16777215);
    animationEditorDock->setBaseSize(0, 150);
    animationEditorDock->setTitleBarWidget(new QWidget(this));
    addDockWidget(Qt::BottomDockWidgetArea, animationEditorDock, Qt::Vertical);
    animationEditorDock->hide();
}

} // namespace Quilvane
