/*
 * Creates the style line panel and keeps it in step with the display of feature lines. Creation
 * and showing are separate steps: the menu action stores the display flag and shows or hides a
 * panel only if CreateStyleLineDialog has already made one.
 */
#include <QPointer>

#include "Dialog/DialogStyleLine.h"
#include "ProgramContexts.h"
#include "QtView3D.h"
#include "Quilvanix.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/Ingredient/Simulate/ClothControllerDisplayState.h"
#include "View2DWidget.h"
#include "View3DWidget.h"

namespace Quilvane {

DialogStyleLine* QtView3D::GetStyleLineDialog() const
{
    return styleLineDialog.data();
}

void QtView3D::CreateStyleLineDialog()
{
    // The panel belongs to the main window: none without one.
    if (mainWindow == nullptr || !styleLineDialog.isNull())
        return;
    styleLineDialog = new DialogStyleLine(ProgramDialogContext(), mainWindow);
    // The callbacks may run long after this method, so they hold QPointers, which turn null when
    // the widget is destroyed, rather than raw pointers that would dangle.
    const QPointer<QWidget> window = mainWindow;
    const QPointer<View3DWidget> view3D = host;
    styleLineDialog->SetPlacementWidgets(
        [window]() -> QWidget* {
            // qobject_cast accepts null, so a destroyed window and one of another class both end
            // in a null widget.
            auto* program = qobject_cast<Quilvanix*>(window.data());
            return program != nullptr ? program->Get2DViewWidget() : nullptr;
        },
        [view3D]() -> QWidget* { return view3D.data(); });
}

void QtView3D::OnShowFeatureLines()
{
    Library* library = Library::GetInstance();
    if (library->GetClothController() == nullptr)
        return;
    ClothControllerDisplayState& display = library->GetClothDisplayState();
    // The flag follows the action's check state and is stored before the panel is looked at, so
    // the lines change even when no panel exists.
    display.ShowStyleLine = IsMainWindowActionChecked("actionShow_Feature_Lines");
    RequestRedraw(false);
    if (styleLineDialog.isNull())
        return;
    if (display.ShowStyleLine)
        styleLineDialog->show();
    else
        styleLineDialog->hide();
}

} // namespace Quilvane
