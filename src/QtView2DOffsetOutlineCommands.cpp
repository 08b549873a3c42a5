// Offset Pattern Outline in the 2D window.

#include <QMainWindow>

#include "Dialog/DialogExtrudeByLength.h"
#include "ProgramContexts.h"
#include "QtView2D.h"
#include "Source/Ingredient/Library/Library.h"
#include "Source/PatternEditor/Editor/PatternEditor.h"

namespace Quilvane {

void QtView2D::OnExtrudeLine()
{
    PatternEditor* editor = m_PatternEditor;
    if (editor == nullptr)
        return;
    RecordSenderAction();
    QWidget* parent = mainWindow;
    if (auto* window = qobject_cast<QMainWindow*>(mainWindow); window != nullptr && window->centralWidget())
        parent = window->centralWidget();
    {
        DialogExtrudeByLength dialog(ProgramDialogContext(), parent, editor);
        // The hover overlay and the editor's tools keep still while the
        // dialog runs.
        editor->SetExtrudeDialogOpen(true);
        if (dialog.exec() == QDialog::Accepted)
            editor->OffsetPatternOutline(dialog.GetSettings(), dialog.LastPreviewSucceeded());
        else
            editor->ClearSelectionLists();
    }
    Library::GetInstance()->ClearCurrentAction();
    editor->SetExtrudeDialogOpen(false);
    Refresh();
    Redraw3D(false);
}

} // namespace Quilvane
